// Expansion of the real pictures out of the pair-coded archive.
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <benchmark/benchmark.h>

#include "game/archive/qda.h"

namespace nurariko::bench {
namespace {

void BM_ExpandPairCodedPictures(benchmark::State& state) {
  std::ifstream in(std::string(NURARIKO_DATA_DIR) + "/data.qda", std::ios::binary);
  const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  const auto archive = std::as_bytes(std::span(bytes.data(), bytes.size()));
  const QdaDirectory directory = ReadQdaDirectory(archive);
  std::int64_t unpacked = 0;
  for (auto _ : state) {
    for (const auto& entry : directory.entries) {
      auto data = ReadQdaEntry(archive, entry.name);
      unpacked += std::int64_t(data.size());
      benchmark::DoNotOptimize(data.data());
    }
  }
  state.SetBytesProcessed(unpacked);
  state.counters["pictures"] = double(directory.entries.size());
}
BENCHMARK(BM_ExpandPairCodedPictures)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nurariko::bench
