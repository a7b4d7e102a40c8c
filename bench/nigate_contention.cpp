// The writers of the contention measure (bench/nigate-contention.sh), each
// through the same calls as the program it stands for:
//   nigate_contention game NIGATE_TSV SECONDS SEED
//     the game's recorder: two missed idioms every 100 ms (a skipped round),
//     written in one batch a second; prints how many results it made.
//   nigate_contention remove NIGATE_TSV SECONDS
//     the study book: adds a marker row, then removes it, over and over;
//     prints how many removals it made.
// Built with -DNURARIKO_UNLOCKED against the older common library, whose
// read-modify-rename took no lock, to measure what the lock mends.
#include <chrono>
#include <iostream>
#include <random>
#include <string>
#include <thread>

#include "common/files.h"
#include "common/nigate_list.h"
#ifndef NURARIKO_UNLOCKED
#include "common/nigate_file.h"
#endif

namespace {

using Entries = std::vector<nurariko::NigateEntry>;
using Clock = std::chrono::steady_clock;

template <typename Change>
void Rewrite(const std::string& path, Change change) {
#ifdef NURARIKO_UNLOCKED
  std::optional<Entries> entries = Entries{};
  if (nurariko::SomethingExistsAt(path)) {
    const auto bytes = nurariko::ReadFileBounded(path, nurariko::kTextFileCap);
    entries = bytes ? nurariko::ParseNigateList(*bytes) : std::nullopt;
  }
  if (!entries) return;
  change(*entries);
  nurariko::CapNigateList(*entries);
  nurariko::WriteFileAtomically(path, nurariko::FormatNigateList(*entries));
#else
  nurariko::UpdateNigateFile(path, change);
#endif
}

int Game(const std::string& path, Clock::time_point end, unsigned seed) {
  std::mt19937 random(seed);
  std::vector<nurariko::StudyResult> batch;
  int made = 0;
  auto nextWrite = Clock::now() + std::chrono::seconds(1);
  while (Clock::now() < end || !batch.empty()) {
    if (Clock::now() < end) {
      for (int i = 0; i < 2; ++i)
        batch.push_back({nurariko::StudyResult::Kind::Missed, "熟語" + std::to_string(random() % 300), "よみ",
                         "意味", nurariko::UtcNowIso8601()});
      made += 2;
    }
    if (Clock::now() >= nextWrite || Clock::now() >= end) {
      Rewrite(path, [&](Entries& e) { nurariko::ApplyStudyResults(e, batch); });
      batch.clear();
      nextWrite = Clock::now() + std::chrono::seconds(1);
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
  }
  return made;
}

int Remove(const std::string& path, Clock::time_point end) {
  std::mt19937 random(1);
  std::uniform_int_distribution<int> pause(5, 40);
  int removals = 0;
  while (Clock::now() < end) {
    const std::string marker = "削除" + std::to_string(removals);
    Rewrite(path, [&](Entries& e) {
      e.push_back({marker, "さくじょ", "消される行", 1, 0, "2000-01-01T00:00:00Z"});
    });
    std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
    Rewrite(path,
            [&](Entries& e) { std::erase_if(e, [&](const auto& row) { return row.idiom == marker; }); });
    ++removals;
    std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
  }
  return removals;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string mode = argc > 1 ? argv[1] : "";
  if (!((mode == "game" && argc == 5) || (mode == "remove" && argc == 4))) {
    std::cerr << "usage: nigate_contention game NIGATE_TSV SECONDS SEED | remove NIGATE_TSV SECONDS\n";
    return 2;
  }
  const auto end = Clock::now() + std::chrono::seconds(std::stoi(argv[3]));
  std::cout << (mode == "game" ? Game(argv[2], end, unsigned(std::stoul(argv[4]))) : Remove(argv[2], end))
            << '\n';
}
