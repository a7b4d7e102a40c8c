// Writes the results of the rounds into nigate.tsv on a thread of its own, so
// that no Tick waits for the disk. Results that come within a second of one
// another, or while a write runs, are written together.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "common/nigate_list.h"
#include "game/core/study_result_sink.h"

namespace nurariko {

class NigateRecorder final : public StudyResultSink {
 public:
  using Clock = std::function<std::string()>;  // now, ISO 8601 UTC

  explicit NigateRecorder(std::string path, Clock clock = UtcNowIso8601);
  // Writes what is still pending before it returns.
  ~NigateRecorder() override;
  NigateRecorder(const NigateRecorder&) = delete;
  NigateRecorder& operator=(const NigateRecorder&) = delete;

  // Cheap: stamps the result and hands it to the writer.
  void Add(StudyResult::Kind kind, std::string idiom, std::string reading, std::string meaning) override;
  // Returns once every result added so far is written (or could not be).
  void Flush() override;

 private:
  void Run();
  void Write(const std::vector<StudyResult>& results) const;

  const std::string path_;
  const Clock clock_;
  std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::vector<StudyResult> pending_;
  bool writing_ = false;
  int flushes_ = 0;  // callers of Flush waiting: write without gathering more
  bool stopping_ = false;
  std::thread thread_;  // started with the first result
};

}  // namespace nurariko
