// The study book's side of the contention measure (bench/nigate-contention.sh):
// adds a marker row, then removes it, over and over, through the same path
// the study book's 選んだ行を削除 takes, while games write their results.
// Prints how many removals it made. Built with -DNURARIKO_UNLOCKED for the
// older read-modify-rename without a lock, to measure what the lock mends.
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

template <typename Change>
void Rewrite(const std::string& path, Change change) {
#ifdef NURARIKO_UNLOCKED
  auto entries = nurariko::ReadNigateFile(path);
  change(entries);
  nurariko::WriteFileAtomically(path, nurariko::FormatNigateList(entries));
#else
  nurariko::UpdateNigateFile(path, change);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: nigate_contention NIGATE_TSV SECONDS\n";
    return 2;
  }
  const std::string path = argv[1];
  const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(std::stoi(argv[2]));
  std::mt19937 random(1);
  std::uniform_int_distribution<int> pause(5, 40);
  int removals = 0;
  while (std::chrono::steady_clock::now() < end) {
    const std::string marker = "削除" + std::to_string(removals);
    Rewrite(path, [&](Entries& e) { e.push_back({marker, "さくじょ", "消される行", 1, 0, "2000-01-01T00:00:00Z"}); });
    std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
    Rewrite(path, [&](Entries& e) { std::erase_if(e, [&](const auto& row) { return row.idiom == marker; }); });
    ++removals;
    std::this_thread::sleep_for(std::chrono::milliseconds(pause(random)));
  }
  std::cout << removals << '\n';
}
