// Expansion of the real pictures out of the pair-coded archive, alone and
// beside the format's plain stack expansion.
#include <benchmark/benchmark.h>
#include <time.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "game/archive/qda.h"
#include "tests/archive/plain_expander.h"

namespace nurariko::bench {
namespace {

std::string ReadArchive() {
  std::ifstream in(std::string(NURARIKO_DATA_DIR) + "/data.qda", std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void BM_ExpandPairCodedPictures(benchmark::State& state) {
  const std::string bytes = ReadArchive();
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

struct Packed {
  std::span<const std::byte> bytes;
  std::int32_t unpackedSize;
};

std::vector<std::byte> PlainExpandEntry(const Packed& entry) {
  std::vector<std::byte> out(static_cast<std::size_t>(entry.unpackedSize));
  test::PlainExpand(entry.bytes, out);
  return out;
}

// Both expand every picture into a new buffer of its unpacked size, in turns
// within one process so that a busy moment of the machine falls on both
// alike; "ratio" is how many times faster ExpandPairCoded is.
void BM_ExpandPairCodedAgainstPlainStack(benchmark::State& state) {
  const std::string bytes = ReadArchive();
  const auto archive = std::as_bytes(std::span(bytes.data(), bytes.size()));
  std::vector<Packed> entries;
  for (const QdaEntryInfo& entry : ReadQdaDirectory(archive).entries) {
    entries.push_back({archive.subspan(entry.dataOffset, entry.packedSize), entry.unpackedSize});
  }
  for (const Packed& entry : entries) {
    if (ExpandPairCoded(entry.bytes, entry.unpackedSize) != PlainExpandEntry(entry)) {
      state.SkipWithError("the two expansions differ");
      return;
    }
  }
  // CPU time of this thread: on a shared machine the wall clock also counts
  // the turns of other programs.
  auto cpuSeconds = [] {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return double(now.tv_sec) + double(now.tv_nsec) * 1e-9;
  };
  auto timed = [&](auto expand) {
    const double start = cpuSeconds();
    for (const Packed& entry : entries) {
      auto out = expand(entry);
      benchmark::DoNotOptimize(out.data());
    }
    return cpuSeconds() - start;
  };
  auto ours = [](const Packed& entry) { return ExpandPairCoded(entry.bytes, entry.unpackedSize); };
  double oursSeconds = 0;
  double plainSeconds = 0;
  std::int64_t rounds = 0;
  for (auto _ : state) {
    if (++rounds % 2 == 0) {
      oursSeconds += timed(ours);
      plainSeconds += timed(PlainExpandEntry);
    } else {
      plainSeconds += timed(PlainExpandEntry);
      oursSeconds += timed(ours);
    }
  }
  double unpacked = 0;
  for (const Packed& entry : entries) unpacked += entry.unpackedSize;
  state.counters["ours_MBps"] = unpacked * double(rounds) / oursSeconds / 1e6;
  state.counters["plain_MBps"] = unpacked * double(rounds) / plainSeconds / 1e6;
  state.counters["ratio"] = plainSeconds / oursSeconds;
}
BENCHMARK(BM_ExpandPairCodedAgainstPlainStack)->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
}  // namespace nurariko::bench
