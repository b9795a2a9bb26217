#include <benchmark/benchmark.h>

#include <string>

#include "data/csv.h"

namespace {

// One line of many values after a short header: the reading must stay linear in the line's length.
void BM_ReadWideLine(benchmark::State& state) {
    std::string text = "a,b,c\n";
    for (std::int64_t i = 0; i < state.range(0); ++i) text += (i ? ",v" : "v");
    text += "\n";
    csvpp::CSV csv;
    csv.set(text);
    for (auto _ : state) {
        auto rows = csv.read();
        benchmark::DoNotOptimize(rows);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_ReadWideLine)->RangeMultiplier(10)->Range(10000, 2000000)->Complexity()->Unit(benchmark::kMillisecond);

}  // namespace
