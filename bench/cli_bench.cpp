// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The command line's CSV mode against the bare calculation over the same
// models: how much reading, typing into the controller and writing rows cost
// beside the run itself. Both count models per second.

#include <benchmark/benchmark.h>

#include <array>
#include <istream>
#include <ostream>
#include <sstream>
#include <streambuf>
#include <string>
#include <string_view>
#include <vector>

#include "form_run.h"
#include "command.h"
#include "form_actions.h"
#include "memory_form.h"
#include "model_names.h"

namespace skarnel {
namespace {

// Electric models with wing and EWD, one thrust model; in the order of
// names::kInputs, then the class.
struct Model {
  std::array<std::string_view, names::kInputs.size()> inputs;
  std::string_view climbClass;
  bool thrust;
};
constexpr std::array<Model, 6> kModels{{
    {{"7", "20", "1700", "", "1500", "200", "1200", "180", "30", "20", "100", "12", "10"}, "very_good", false},
    {{"8", "10", "2000", "", "1200", "180", "950", "200", "25", "20", "120", "15", "15"}, "good", false},
    {{"6", "16", "1000", "", "900", "150", "600", "176", "20", "14", "119", "15", "12"}, "extreme", false},
    {{"10", "30", "3000", "", "1800", "240", "2100", "250", "35", "28", "140", "18", "16"}, "moderate", false},
    {{"", "", "", "800", "1400", "210", "1100", "210", "28", "22", "110", "13", "12"}, "good", true},
    {{"9", "22.5", "2200", "", "1650", "220", "1500", "220", "26", "19", "115", "14", "12.5"}, "strong", false},
}};
constexpr std::size_t kRows = 1000;

std::string csv() {
  std::string out = "class,mode";
  for (const names::NamedField& f : names::kInputs) out += "," + std::string(f.name);
  out += '\n';
  for (std::size_t r = 0; r < kRows; ++r) {
    const Model& m = kModels[r % kModels.size()];
    out += std::string(m.climbClass) + (m.thrust ? ",thrust" : ",electric");
    for (const std::string_view v : m.inputs) out += "," + std::string(v);
    out += '\n';
  }
  return out;
}

// The file in memory, read in place as a file's buffer would be; and an
// output that counts what it is given, as a pipe takes it: neither copies
// nor grows a buffer, which would be the benchmark's cost, not the CSV mode's.
class Source final : public std::streambuf {
 public:
  explicit Source(std::string& text) { setg(text.data(), text.data(), text.data() + text.size()); }
};
class Sink final : public std::streambuf {
 public:
  std::size_t written = 0;

 protected:
  std::streamsize xsputn(const char* /*s*/, std::streamsize n) override {
    written += static_cast<std::size_t>(n);
    return n;
  }
  int_type overflow(int_type c) override {
    ++written;
    return c;
  }
};

void BM_CsvRows(benchmark::State& state) {
  std::string input = csv();
  const std::array<std::string_view, 2> words{"--csv", "-"};
  const cli::Environment env;
  for (auto _ : state) {
    Source source(input);
    std::istream in(&source);
    Sink sink;
    std::ostream out(&sink);
    std::ostringstream err;
    benchmark::DoNotOptimize(cli::run(words, in, out, err, env));
    benchmark::DoNotOptimize(sink.written);
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kRows));
}
BENCHMARK(BM_CsvRows)->Unit(benchmark::kMillisecond);

// The same models typed into a window in memory and calculated: the texts
// read and the results written, nothing else.
void BM_BareRows(benchmark::State& state) {
  const FormatSettings dot{U'.'};
  MemoryForm form;
  for (auto _ : state) {
    for (std::size_t r = 0; r < kRows; ++r) {
      const Model& m = kModels[r % kModels.size()];
      for (std::size_t i = 0; i < names::kInputs.size(); ++i) form.setText(names::kInputs[i].field, m.inputs[i]);
      selectClimbClass(form, *names::classNamed(m.climbClass));
      Button1Click(form, dot);
      benchmark::DoNotOptimize(form.text(Edit::Edit6).size());
    }
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations() * kRows));
}
BENCHMARK(BM_BareRows)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace skarnel

BENCHMARK_MAIN();
