// SPDX-FileCopyrightText: The Skarnel developers
// SPDX-License-Identifier: GPL-3.0-or-later
// The number core against the C and C++ libraries, in one binary, on the same
// mix of texts and values the fields hold. At the end it prints the ratios of
// the medians that docs/performance.md records:
//   StrToFloat / std::from_chars, FloatToStr / std::to_chars(general, 15),
//   one Button1Click / the same 14 parses and 8 formats done alone;
// and each operation of the extended arithmetic against the x87 unit's.
//
//   calc_bench --benchmark_repetitions=30 --benchmark_enable_random_interleaving=true
//              --benchmark_report_aggregates_only=true
//
// Interleaving spreads the repetitions of all benchmarks over the same span of
// time, so that other work on the machine weighs on each of them alike.

#include <benchmark/benchmark.h>

#include <array>
#include <cfloat>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

#include "form_run.h"
#include "convert.h"
#include "memory_form.h"

namespace {

using namespace skarnel;

const FormatSettings kDot{U'.'};

// What the fields hold: counts, currents, capacities, spans, chords, weights,
// heights, and results as the calculator writes them.
const std::vector<std::string>& texts() {
  static const std::vector<std::string> t{
      "7",      "20",      "1700",   "1500",    "200",     "1200",   "800",   "180",
      "30",     "12",      "10",     "100",     "8",       "2000",   "6",     "16",
      "1000",   "3000",    "25",     "2400",    "8.26",    "22.5",   "14.5",  "950",
      "2.5",    "0",       "15",     "120",     "7.98",    "159.6",  "5.1",   "1117.2",
      "9.44",   "94.4",    "111.36", "334.08",  "1675.8",  "10080",  "30",    "40",
      "1.43225", "2.03697777777778", "0.000413", "12.3486682808717", "-28.645", "66.08",
      "5.45454545454545", "0.906976744186046",
  };
  return t;
}

// The values those texts stand for, and results with all 17 digits as the
// calculation stores them before they are written.
const std::vector<double>& values() {
  static const std::vector<double> v = [] {
    std::vector<double> out;
    for (const std::string& s : texts()) out.push_back(std::strtod(s.c_str(), nullptr));
    const double full[] = {
        7 * 1.14,           7 * 1.14 * 20,       1700.0 * 60 / 20 / 1000, 1500.0 * 200 / 10000,
        8.26 * 8.26,        1700.0 * 60 / 8.26 / 1000, 10.0 / 180 * 57.29 - 2.0 / 100 * 57.29,
        1000.0 * 60 / 11 / 1000, 650.0 * 60 / 43 / 1000, 1.0 / 3, 1200 / 27.54, 57.29 * 5 / 139,
        11 * 1.04 * 27.692188699617, 6.0 * 57.29 / 176 - 3 * 57.29 / 119, 4.13e-4 * 1.5, 2217.59047106533,
    };
    out.insert(out.end(), std::begin(full), std::end(full));
    return out;
  }();
  return v;
}

// ---------------------------------------------------------------------------
// Text to number.

void BM_StrToFloat(benchmark::State& state) {
  const auto& in = texts();
  for (auto _ : state) {
    for (const std::string& s : in) benchmark::DoNotOptimize(StrToFloat(s, kDot));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(in.size()));
}
BENCHMARK(BM_StrToFloat);

void BM_strtod(benchmark::State& state) {
  const auto& in = texts();
  for (auto _ : state) {
    for (const std::string& s : in) benchmark::DoNotOptimize(std::strtod(s.c_str(), nullptr));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(in.size()));
}
BENCHMARK(BM_strtod);

void BM_from_chars(benchmark::State& state) {
  const auto& in = texts();
  for (auto _ : state) {
    for (const std::string& s : in) {
      double d = 0;
      std::from_chars(s.data(), s.data() + s.size(), d);
      benchmark::DoNotOptimize(d);
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(in.size()));
}
BENCHMARK(BM_from_chars);

// ---------------------------------------------------------------------------
// Number to text.

void BM_FloatToStr(benchmark::State& state) {
  const auto& in = values();
  for (auto _ : state) {
    for (double v : in) benchmark::DoNotOptimize(FloatToStr(v, kDot));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(in.size()));
}
BENCHMARK(BM_FloatToStr);

// The same conversion into a caller's buffer, as the calculation run uses it.
void BM_formatGeneral(benchmark::State& state) {
  const auto& in = values();
  char buffer[kMaxFloatText];
  for (auto _ : state) {
    for (double v : in) {
      benchmark::DoNotOptimize(formatGeneral(v, kDot, buffer));
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(in.size()));
}
BENCHMARK(BM_formatGeneral);

void BM_snprintf_15g(benchmark::State& state) {
  const auto& in = values();
  char buffer[64];
  for (auto _ : state) {
    for (double v : in) {
      benchmark::DoNotOptimize(std::snprintf(buffer, sizeof buffer, "%.15g", v));
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(in.size()));
}
BENCHMARK(BM_snprintf_15g);

void BM_to_chars_general_15(benchmark::State& state) {
  const auto& in = values();
  char buffer[64];
  for (auto _ : state) {
    for (double v : in) {
      benchmark::DoNotOptimize(std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::general, 15));
      benchmark::ClobberMemory();
    }
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(in.size()));
}
BENCHMARK(BM_to_chars_general_15);

// ---------------------------------------------------------------------------
// A whole calculation run, and its conversions alone.

constexpr std::array<Edit, 14> kRead{Edit::Edit1,  Edit::Edit2,  Edit::Edit3,  Edit::Edit8,  Edit::Edit9,
                                     Edit::Edit10, Edit::Edit13, Edit::Edit14, Edit::Edit15, Edit::Edit16,
                                     Edit::Edit17, Edit::Edit18, Edit::Edit19, Edit::Edit20};

struct Case {
  std::array<std::string, 14> inputs;  // in reading order
  std::vector<CheckBox> ticked;
};

// Electric models with wing and EWD, gearboxes, a thrust model: most runs
// write 7 results.
const std::vector<Case>& cases() {
  static const std::vector<Case> c{
      {{"7", "20", "1700", "1500", "200", "1200", "", "180", "30", "20", "100", "12", "10", ""},
       {CheckBox::CheckBox5}},
      {{"8", "10", "2000", "1200", "180", "950", "", "200", "25", "20", "120", "15", "15", "1.5"},
       {CheckBox::CheckBox6}},
      {{"6", "16", "1000", "900", "150", "600", "", "176", "20", "14", "119", "15", "12", ""},
       {CheckBox::CheckBox2, CheckBox::CheckBox1}},
      {{"10", "30", "3000", "1800", "240", "2100", "", "250", "35", "28", "140", "18", "16", "2.03697777777778"},
       {CheckBox::CheckBox7}},
      {{"12", "25", "2400", "2000", "260", "2800", "", "240", "31", "24", "130", "14", "13", ""},
       {CheckBox::CheckBox8, CheckBox::CheckBox1}},
      {{"", "", "", "1400", "210", "1100", "800", "210", "28", "22", "110", "13", "12", ""},
       {CheckBox::CheckBox6}},
      {{"7", "8.26", "1700", "1550", "195", "1350", "", "195", "27", "21", "105", "12.5", "11", "-3"},
       {CheckBox::CheckBox5}},
      {{"9", "22.5", "2200", "1650", "220", "1500", "", "220", "26", "19", "115", "14", "12.5", ""},
       {CheckBox::CheckBox4}},
  };
  return c;
}

MemoryForm prepared(const Case& c) {
  MemoryForm form;
  for (CheckBox b : c.ticked) form.setChecked(b, true);
  for (std::size_t i = 0; i < kRead.size(); ++i) form.setText(kRead[i], c.inputs[i]);
  return form;
}

// Each iteration presses "rechnen" on a window whose 14 inputs are freshly
// typed: a pool of prepared windows is used up one per run and typed anew,
// outside the timing, when it is spent.
constexpr std::size_t kPool = 256;  // few pauses, and still within the caches

void BM_Button1Click(benchmark::State& state) {
  std::vector<MemoryForm> forms;
  for (std::size_t i = 0; i < kPool; ++i) forms.push_back(prepared(cases()[i % cases().size()]));
  std::size_t i = 0;
  for (auto _ : state) {
    if (i == kPool) {
      state.PauseTiming();
      for (std::size_t k = 0; k < kPool; ++k) {
        const Case& c = cases()[k % cases().size()];
        for (std::size_t f = 0; f < kRead.size(); ++f) forms[k].setText(kRead[f], c.inputs[f]);
      }
      i = 0;
      state.ResumeTiming();
    }
    Button1Click(forms[i++], kDot);
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_Button1Click);

// What the pause for retyping the pool adds to each iteration of
// BM_Button1Click: part of its time, not of the run's.
void BM_PauseOnly(benchmark::State& state) {
  std::size_t i = 0;
  for (auto _ : state) {
    if (i == kPool) {
      state.PauseTiming();
      i = 0;
      state.ResumeTiming();
    }
    ++i;
    benchmark::ClobberMemory();
  }
}
BENCHMARK(BM_PauseOnly);

// The same with the typing of the 14 inputs inside the timing.
void BM_Button1ClickWithTyping(benchmark::State& state) {
  std::vector<MemoryForm> forms;
  for (const Case& c : cases()) forms.push_back(prepared(c));
  std::size_t i = 0;
  for (auto _ : state) {
    const Case& c = cases()[i];
    MemoryForm& form = forms[i];
    for (std::size_t f = 0; f < kRead.size(); ++f) form.setText(kRead[f], c.inputs[f]);
    Button1Click(form, kDot);
    benchmark::ClobberMemory();
    i = i + 1 == forms.size() ? 0 : i + 1;
  }
}
BENCHMARK(BM_Button1ClickWithTyping);

// What typing the 14 inputs costs by itself.
void BM_TypingOnly(benchmark::State& state) {
  std::vector<MemoryForm> forms;
  for (const Case& c : cases()) forms.push_back(prepared(c));
  std::size_t i = 0;
  for (auto _ : state) {
    const Case& c = cases()[i];
    MemoryForm& form = forms[i];
    for (std::size_t f = 0; f < kRead.size(); ++f) form.setText(kRead[f], c.inputs[f]);
    benchmark::ClobberMemory();
    i = i + 1 == forms.size() ? 0 : i + 1;
  }
}
BENCHMARK(BM_TypingOnly);

// The same 14 parses and 8 formats (the most a run writes), with nothing
// around them: texts from the case, values from its results.
void BM_14Parses8Formats(benchmark::State& state) {
  struct Work {
    std::array<std::string, 14> texts;
    std::array<double, 8> results;
  };
  std::vector<Work> work;
  for (const Case& c : cases()) {
    MemoryForm form = prepared(c);
    Button1Click(form, kDot);
    Work w;
    for (std::size_t f = 0; f < kRead.size(); ++f) w.texts[f] = c.inputs[f].empty() ? "0" : c.inputs[f];
    std::vector<double> r;
    for (Edit e : {Edit::Edit4, Edit::Edit5, Edit::Edit7, Edit::Edit11, Edit::Edit12, Edit::Edit6, Edit::Edit20}) {
      if (!form.text(e).empty()) r.push_back(StrToFloat(form.text(e), kDot));
    }
    for (std::size_t k = 0; k < w.results.size(); ++k) w.results[k] = r[k % r.size()];
    work.push_back(w);
  }
  char buffer[kMaxFloatText];
  std::size_t i = 0;
  for (auto _ : state) {
    const Work& w = work[i];
    for (const std::string& s : w.texts) benchmark::DoNotOptimize(StrToFloat(s, kDot));
    for (double v : w.results) {
      benchmark::DoNotOptimize(formatGeneral(v, kDot, buffer));
      benchmark::ClobberMemory();
    }
    i = i + 1 == work.size() ? 0 : i + 1;
  }
}
BENCHMARK(BM_14Parses8Formats);

// ---------------------------------------------------------------------------
// The extended arithmetic alone: each operation over 64 operand pairs made of
// the values above (the run's own kind of numbers), done by Extended and, on
// x86, by the x87 unit's long double. Throughput, not latency: the pairs are
// independent.

struct Pairs {
  std::vector<Extended> a, b;
};

const Pairs& extendedPairs() {
  static const Pairs p = [] {
    Pairs out;
    const auto& v = values();
    for (std::size_t i = 0; i < 64; ++i) {
      out.a.emplace_back(v[i % v.size()]);
      out.b.emplace_back(v[(i * 7 + 3) % v.size()] + 1);  // never 0
    }
    return out;
  }();
  return p;
}

template <typename Op>
void extendedOp(benchmark::State& state, Op op) {
  const Pairs& p = extendedPairs();
  for (auto _ : state) {
    for (std::size_t i = 0; i < p.a.size(); ++i) benchmark::DoNotOptimize(op(p.a[i], p.b[i]));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(p.a.size()));
}

void BM_Extended_add(benchmark::State& s) { extendedOp(s, [](Extended x, Extended y) { return x + y; }); }
void BM_Extended_mul(benchmark::State& s) { extendedOp(s, [](Extended x, Extended y) { return x * y; }); }
void BM_Extended_div(benchmark::State& s) { extendedOp(s, [](Extended x, Extended y) { return x / y; }); }
void BM_Extended_store(benchmark::State& s) {
  extendedOp(s, [](Extended x, Extended) { return x.toDouble(); });
}
void BM_Extended_load(benchmark::State& s) {
  const auto& v = values();
  for (auto _ : s) {
    for (std::size_t i = 0; i < 64; ++i) benchmark::DoNotOptimize(Extended(v[i % v.size()]));
  }
  s.SetItemsProcessed(s.iterations() * 64);
}
BENCHMARK(BM_Extended_add);
BENCHMARK(BM_Extended_mul);
BENCHMARK(BM_Extended_div);
BENCHMARK(BM_Extended_store);
BENCHMARK(BM_Extended_load);

#if (defined(__x86_64__) || defined(__i386__)) && LDBL_MANT_DIG == 64
#define SKARNEL_BENCH_X87 1
template <typename Op>
void x87Op(benchmark::State& state, Op op) {
  const Pairs& p = extendedPairs();
  std::vector<long double> a;
  std::vector<long double> b;
  for (std::size_t i = 0; i < p.a.size(); ++i) {
    a.push_back(static_cast<long double>(p.a[i].toDouble()));
    b.push_back(static_cast<long double>(p.b[i].toDouble()));
  }
  for (auto _ : state) {
    for (std::size_t i = 0; i < a.size(); ++i) benchmark::DoNotOptimize(op(a[i], b[i]));
  }
  state.SetItemsProcessed(state.iterations() * static_cast<long>(a.size()));
}

void BM_x87_add(benchmark::State& s) { x87Op(s, [](long double x, long double y) { return x + y; }); }
void BM_x87_mul(benchmark::State& s) { x87Op(s, [](long double x, long double y) { return x * y; }); }
void BM_x87_div(benchmark::State& s) { x87Op(s, [](long double x, long double y) { return x / y; }); }
void BM_x87_store(benchmark::State& s) {
  x87Op(s, [](long double x, long double) { return static_cast<double>(x); });
}
void BM_x87_load(benchmark::State& s) {
  const auto& v = values();
  for (auto _ : s) {
    for (std::size_t i = 0; i < 64; ++i) benchmark::DoNotOptimize(static_cast<long double>(v[i % v.size()]));
  }
  s.SetItemsProcessed(s.iterations() * 64);
}
BENCHMARK(BM_x87_add);
BENCHMARK(BM_x87_mul);
BENCHMARK(BM_x87_div);
BENCHMARK(BM_x87_store);
BENCHMARK(BM_x87_load);
#endif

// ---------------------------------------------------------------------------
// The console report, followed by the ratios of the medians (CPU time).

class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    for (const Run& run : runs) {
      const std::string name = run.run_name.function_name;
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        median_[name] = run.GetAdjustedCPUTime();
      } else if (run.run_type == Run::RT_Iteration && !single_.contains(name)) {
        single_[name] = run.GetAdjustedCPUTime();
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }

  void Finalize() override {
    ConsoleReporter::Finalize();
    const bool medians = !median_.empty();
    const auto& t = medians ? median_ : single_;
    std::printf("\nRatios of %s CPU times (goal in brackets):\n",
                medians ? "median" : "single-run (no repetitions asked for, no medians)");
    ratio(t, "BM_StrToFloat", "BM_from_chars", "StrToFloat / std::from_chars", "< 1");
    ratio(t, "BM_StrToFloat", "BM_strtod", "StrToFloat / strtod", "");
    ratio(t, "BM_FloatToStr", "BM_to_chars_general_15", "FloatToStr / std::to_chars(general, 15)", "< 1");
    ratio(t, "BM_formatGeneral", "BM_to_chars_general_15", "formatGeneral / std::to_chars(general, 15)", "< 1");
    ratio(t, "BM_FloatToStr", "BM_snprintf_15g", "FloatToStr / snprintf(%.15g)", "");
    ratio(t, "BM_Button1Click", "BM_14Parses8Formats", "Button1Click / 14 parses + 8 formats", "<= 1.5");
    ratio(t, "BM_Button1ClickWithTyping", "BM_14Parses8Formats", "typing 14 inputs + Button1Click / the same", "");
    ratio(t, "BM_TypingOnly", "BM_14Parses8Formats", "typing 14 inputs alone / the same", "");
    ratio(t, "BM_PauseOnly", "BM_14Parses8Formats", "pausing for the pool's retyping / the same", "");
#ifdef SKARNEL_BENCH_X87
    for (const char* op : {"add", "mul", "div", "store", "load"}) {
      const std::string ours = std::string("BM_Extended_") + op;
      const std::string x87 = std::string("BM_x87_") + op;
      const std::string label = std::string("Extended ") + op + " / x87 " + op;
      ratio(t, ours.c_str(), x87.c_str(), label.c_str(), "");
    }
#endif
  }

 private:
  static void ratio(const std::map<std::string, double>& t, const char* a, const char* b, const char* label,
                    const char* goal) {
    const auto x = t.find(a);
    const auto y = t.find(b);
    if (x == t.end() || y == t.end() || y->second == 0) return;
    const bool hasGoal = goal[0] != '\0';
    std::printf("  %-45s %6.3f %s%s%s\n", label, x->second / y->second, hasGoal ? "[" : "", goal, hasGoal ? "]" : "");
  }

  std::map<std::string, double> median_;
  std::map<std::string, double> single_;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  return 0;
}
