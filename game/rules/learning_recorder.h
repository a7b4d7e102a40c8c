// Writes the answers into the learning record on a thread of its own, so
// that no Tick waits for the disk or another program's lock. Answers that
// come within a second of one another, or while a write runs, are written
// together. What cannot be written yet stays in memory and is tried again;
// what is still unwritten at the end goes to the pending file beside the
// record, which the next start writes first.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/learning_clock.h"
#include "common/learning_record.h"
#include "game/core/study_result_sink.h"

namespace nurariko {

class LearningRecorder final : public StudyResultSink {
 public:
  using Clock = std::function<UnixTime()>;

  // `nigatePath`: an old list to import once (empty: none).
  LearningRecorder(std::string path, std::string nigatePath, AnswerMode mode, Clock clock = UnixNow);
  ~LearningRecorder() override;
  LearningRecorder(const LearningRecorder&) = delete;
  LearningRecorder& operator=(const LearningRecorder&) = delete;

  void Add(AnswerResult result, std::string idiom, std::string reading, std::string meaning) override;
  void StartNewGame() override;
  void Flush() override;
  std::optional<std::string> TakeMessage() override;

  // The game the next answer belongs to.
  std::string GameId() const;

 private:
  void Run();
  bool WriteSome(std::unique_lock<std::mutex>& lock);
  void Report(RecordError error);

  const std::string path_, nigatePath_;
  const AnswerMode mode_;
  const Clock clock_;
  std::unique_ptr<LearningRecord> record_;  // the writer thread's alone
  bool imported_ = false;

  mutable std::mutex mutex_;
  std::condition_variable wake_, idle_;
  std::vector<AnswerRow> pending_;
  std::string gameId_;
  std::uint64_t answerNumber_ = 0;
  bool writing_ = false, failing_ = false;
  int flushes_ = 0;
  bool stopping_ = false;
  std::uint64_t attempts_ = 0;  // writes tried so far
  bool hadPendingFile_ = false;
  int reported_ = 0;  // kinds of trouble said so far: each is said once
  std::optional<std::string> message_;
  std::thread thread_;
};

// "20261219T170512Z-" and eight random hexadecimal digits.
std::string NewGameId(UnixTime now);

}  // namespace nurariko
