// Speed of the page computations, the conversions and the batch calculator.
// Targets on a 2-core machine: a page under 2 us, a conversion under 0.5 us,
// the batch mode at least 100,000 cases a second.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "batch/Batch.h"
#include "datecalc/PageComputations.h"
#include "textconv/Conversions.h"

namespace {

using namespace vesk;

// Each loop passes the result to DoNotOptimize, so the result counts as used and the call is not
// optimized away.
void WeekdayPageBench(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(WeekdayPage("2001", "1", "1"));
}
// BENCHMARK registers the function, and the runner repeats it until the timing is stable.
BENCHMARK(WeekdayPageBench);

void DaySpanPageBench(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(DaySpanPage("2000", "1", "1", "2001", "9", "1"));
}
BENCHMARK(DaySpanPageBench);

void DateAfterPageBench(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(DateAfterPage("2001", "1", "1", "0.1"));
}
BENCHMARK(DateAfterPageBench);

void UptimeTextBench(benchmark::State& state) {
    // Adding 1000 on each pass gives every call a new tick count, and std::uint32_t wraps past its
    // maximum instead of overflowing.
    std::uint32_t ticks = 3723999;
    for (auto _ : state) benchmark::DoNotOptimize(UptimeText(ticks += 1000));
}
BENCHMARK(UptimeTextBench);

void IntegerParseBench(benchmark::State& state) {
    const std::string text = "2147483647";
    for (auto _ : state) benchmark::DoNotOptimize(IntegerParse(text));
}
BENCHMARK(IntegerParseBench);

void RealParseBench(benchmark::State& state) {
    // The index cycles through the five texts with a modulo, so the timing averages an integer,
    // decimals, an exponent form and a long fraction.
    const std::vector<std::string> texts = {"2001", "0.1", "1.5e-3", "12345.678901234567", "1e300"};
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(RealParse(texts[i++ % texts.size()]));
}
BENCHMARK(RealParseBench);

void RealToTextBench(benchmark::State& state) {
    // The same cycling feeds whole, fractional, tiny negative, repeating and very large values, so
    // the digit-generation paths are averaged rather than one case timed.
    const std::vector<double> values = {730929, 0.0999999999767169, -1.5e-7, 1.0 / 3, 1e300};
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(RealToText(values[i++ % values.size()]));
}
BENCHMARK(RealToTextBench);

void IntegerToTextBench(benchmark::State& state) {
    // Stepping by 7919 from near the int32 minimum changes the sign and the number of digits from
    // call to call.
    std::int32_t value = -2147483647;
    for (auto _ : state) benchmark::DoNotOptimize(IntegerToText(value += 7919));
}
BENCHMARK(IntegerToTextBench);

void TodayAsTextBench(benchmark::State& state) {
    for (auto _ : state) benchmark::DoNotOptimize(TodayAsText());
}
BENCHMARK(TodayAsTextBench);

// Cases per second of the batch mode's per-line work (JSON in, JSON out).
void BatchLineBench(benchmark::State& state) {
    // The last line has a field that is not a number, so one call in five goes down a different
    // path from the others.
    const std::vector<std::string> lines = {
        R"({"page": "weekday", "fields": ["2001", "1", "1"]})",
        R"({"page": "span", "fields": ["2000", "1", "1", "2001", "9", "1"]})",
        R"({"page": "after", "fields": ["2001", "1", "1", "270"], "separator": "."})",
        R"({"page": "uptime", "fields": ["3723999"]})",
        R"({"page": "weekday", "fields": ["abc", "1", "1"]})",
    };
    std::size_t i = 0;
    for (auto _ : state) benchmark::DoNotOptimize(cli::AnswerBatchLine(lines[i++ % lines.size()]));
    // One item per iteration makes the report read in lines per second, the unit of the batch
    // target.
    state.SetItemsProcessed(static_cast<std::int64_t>(state.iterations()));
}
BENCHMARK(BatchLineBench);

}  // namespace

// Supplies main, which parses the benchmark flags and runs every benchmark registered above.
BENCHMARK_MAIN();
