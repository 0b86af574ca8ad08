// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// Random clicks, keys and pastes from a seed that is printed, so that a run
// that fails can be repeated with --seed=N: the program never ends, never
// stops answering, and every box it opens is its error box, which OK closes.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <random>
#include <string>
#include <thread>

#include "driver.h"

namespace skarnel::windows::test {
namespace {

using namespace std::chrono_literals;

// Pieces of what a modeller types or pastes: digits, both separators, an
// exponent, letters, blanks, and the line breaks a paste may carry.
constexpr const wchar_t* kPieces[] = {L"0", L"1",  L"7",    L"20", L"1700", L"9",     L".",
                                      L",", L"E",  L"e400", L"-",  L"+",    L"abc",   L"ü",
                                      L" ", L"\t", L"\r\n", L"\n", L"\r",   L"1E308", L"0,5"};

// The conversion message quotes the field's text held to one line: at most
// 32 characters, a longer text cut with "…".
bool knownMessage(const std::string& text) {
  const std::string convert = "' ist kein gültiger Gleitkommawert.";
  if (text == "Gleitkommaüberlauf.") return true;
  if (text.size() <= convert.size() + 1 || text.front() != '\'' ||
      text.compare(text.size() - convert.size(), convert.size(), convert) != 0)
    return false;
  const std::string quoted = text.substr(1, text.size() - convert.size() - 1);
  const auto characters = std::count_if(quoted.begin(), quoted.end(), [](char c) { return (c & 0xC0) != 0x80; });
  return characters <= 32;
}

TEST(Monkey, RandomClicksKeysAndPastes) {
  const std::uint32_t seed = options().seed;
  std::printf("monkey: seed %u, %d actions (repeat with --seed=%u)\n", seed, options().monkeyActions, seed);
  std::fflush(stdout);
  std::mt19937 random(seed);
  const auto below = [&](int n) { return static_cast<int>(random() % static_cast<std::uint32_t>(n)); };

  Program p;
  RECT client{};
  GetClientRect(p.main(), &client);
  int boxes = 0, clicks = 0, keys = 0, pastes = 0;
  for (int action = 0; action < options().monkeyActions; ++action) {
    SCOPED_TRACE("action " + std::to_string(action) + " of seed " + std::to_string(seed));
    const int kind = below(100);
    if (kind < 35) {
      // Half the clicks on a control of the table, so that fields get the
      // focus and "rechnen" runs often; the others anywhere.
      POINT at{below(client.right), below(client.bottom)};
      if (below(2) == 0) {
        const layout::Control& row =
            layout::kForm1[static_cast<std::size_t>(below(static_cast<int>(layout::kForm1.size())))];
        const RECT r = p.clientRect(p.control(row));
        at = {r.left + below(std::max<LONG>(1, r.right - r.left)), r.top + below(std::max<LONG>(1, r.bottom - r.top))};
      }
      ClientToScreen(p.main(), &at);
      p.clickAt(at);
      ++clicks;
    } else if (kind < 85) {
      switch (below(8)) {
        case 0:
          p.key(VK_TAB);
          break;
        case 1:
          p.key(VK_TAB, false, true);
          break;
        case 2:
          p.key(VK_SPACE);
          break;
        case 3:
          p.key(VK_RETURN);
          break;
        case 4:
          p.key('A', true);
          break;
        case 5:
          p.key(VK_BACK);
          break;
        default:
          p.type(kPieces[below(static_cast<int>(std::size(kPieces)))]);
          break;
      }
      ++keys;
    } else {
      std::wstring text;
      for (int n = below(6); n >= 0; --n) text += kPieces[below(static_cast<int>(std::size(kPieces)))];
      Program::setClipboard(text);
      p.key('V', true);
      ++pastes;
    }
    ASSERT_TRUE(p.alive()) << "the program ended";
    if (auto box = p.messageBox(0ms)) {
      ++boxes;
      EXPECT_EQ(box->caption, "skarnel");
      EXPECT_TRUE(knownMessage(box->text)) << "message: " << box->text;
      p.pressOk(*box);
    }
    if (action % 50 == 49) {
      ASSERT_TRUE(p.responsive(5s)) << "no answer within 5 s";
    }
  }
  ASSERT_TRUE(p.alive()) << "the program ended";
  ASSERT_TRUE(p.responsive(5s)) << "no answer within 5 s";
  // A box opened by a last key or click is answered too.
  std::this_thread::sleep_for(200ms);
  while (auto box = p.messageBox(100ms)) {
    ++boxes;
    EXPECT_EQ(box->caption, "skarnel");
    p.pressOk(*box);
  }
  std::printf("monkey: %d clicks, %d keys, %d pastes, %d error boxes answered\n", clicks, keys, pastes, boxes);
  EXPECT_EQ(p.close(), 0U);
}

}  // namespace
}  // namespace skarnel::windows::test
