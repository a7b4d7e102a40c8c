// The study book's reader and writer of the learning record, on a thread of
// its own: the window never waits for the file or another program's lock.
// Results come back on the window's thread through `done`, or through the
// answer of whoever asked (the tab 学習の記録, the test sheets' sources).
#pragma once

#include <QObject>
#include <QPointer>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "common/learning_record.h"
#include "common/learning_schedule.h"

namespace nurariko {

// How long a window waits before it looks at the record again: another
// program's lock, or a game writing meanwhile.
inline constexpr int kRecordLookAgainMs = 2000;

struct RecordSnapshot {
  bool missing = false;  // no record yet
  RecordError error = RecordError::None;
  std::vector<IdiomRecord> idioms;
  UnixTime readAt = 0;
  LearningSettings settings;
};

class RecordWorker : public QObject {
  Q_OBJECT

 public:
  using Done = std::function<void(const RecordSnapshot&)>;
  RecordWorker(std::string recordPath, std::string nigatePath, std::string setteiPath, Done done,
               QObject* parent = nullptr);
  ~RecordWorker() override;

  // Reads the record again if anyone changed it since the last read (or `force`).
  void Refresh(bool force = false);
  // Forgets these idioms (all of them when `all`); a failure is said through `failed`.
  void Remove(std::vector<std::string> idioms, bool all, std::function<void(RecordError)> failed);
  // Runs `read` on the worker's thread, after the jobs asked before it, and
  // hands what it returns to `answer` on the window's thread, unless
  // `receiver` is gone by then. `read` touches no window's object.
  template <typename Result>
  void Ask(QObject* receiver, std::function<Result()> read, std::function<void(Result)> answer) {
    Post([this, receiver = QPointer<QObject>(receiver), read = std::move(read), answer = std::move(answer)] {
      auto result = std::make_shared<Result>(read());
      if (stopping_) return;
      Answer([receiver, answer, result] {
        if (receiver.data()) answer(std::move(*result));
      });
    });
  }
  // Jobs queued and not yet done (tests).
  bool Busy() const;

 private:
  void Post(std::function<void()> job);
  // Runs `job` on the window's thread, unless the worker is gone by then.
  void Answer(std::function<void()> job);
  void Run();
  void Read(bool force);

  const std::string path_, nigatePath_, setteiPath_;
  const Done done_;
  std::optional<std::uint64_t> lastChange_;
  bool lastMissing_ = false, readOnce_ = false;
  RecordError lastError_ = RecordError::None;

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void()>> jobs_;
  int running_ = 0;
  std::atomic<bool> stopping_{false};  // set under the mutex, read by a running job without it
  std::thread thread_;
};

}  // namespace nurariko
