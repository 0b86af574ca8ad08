// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The pack that drives the model. NiCd/NiMH cells are computed as they
// always were: a voltage per cell from a table of currents, 6 to 12 cells.
// Lithium cells sag in proportion to the current through each of them:
//   V = S * (V_nominal - (I / P) * R_cell)
// for S cells in series, P strings in parallel, the pack's current I and
// the resistance R_cell of one cell.

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>

namespace skarnel {

enum class Chemistry : std::uint8_t { NiCdNiMH, LiPo, LiFePO4, LiIon };
inline constexpr std::size_t kChemistryCount = 4;

struct ChemistryFigures {
  // Per cell: the nominal voltage in tenths of a volt (exactly as printed),
  // and the resistance a pack is computed with unless its own is given, mΩ
  // (the guide says where each comes from).
  int nominalTenths = 0;
  double cellResistance = 0;
};
// Indexed by Chemistry; NiCd/NiMH has no figures of this model.
inline constexpr std::array<ChemistryFigures, kChemistryCount> kChemistryFigures{{
    {0, 0},
    {37, 5},
    {33, 30},
    {36, 30},
}};
[[nodiscard]] constexpr const ChemistryFigures& figuresOf(Chemistry c) {
  return kChemistryFigures[static_cast<std::size_t>(c)];
}
[[nodiscard]] constexpr bool isLithium(Chemistry c) { return c != Chemistry::NiCdNiMH; }

// A lithium pack takes 1 to 12 cells in series and any number of strings
// in parallel up to this.
inline constexpr int kMostSeries = 12;
inline constexpr int kMostParallel = 99;

// The share of the capacity a flight is planned with, percent: landing with
// a fifth left keeps lithium cells above their floor.
inline constexpr double kUsableShare = 80;

// Cells in series and strings in parallel, as modellers write them.
struct SeriesParallel {
  int series = 0;
  int parallel = 1;
  friend constexpr bool operator==(SeriesParallel, SeriesParallel) = default;
};

// Reads "3", "3S", "3S2P" (either case, blanks around the figures allowed);
// none for anything else, a zero count of strings or more than kMostParallel
// or kMostSeries. "0" and "" read as no cells, as an empty field does.
[[nodiscard]] std::optional<SeriesParallel> readSeriesParallel(std::string_view text);

}  // namespace skarnel
