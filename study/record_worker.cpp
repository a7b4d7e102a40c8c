#include "study/record_worker.h"

#include <QMetaObject>
#include <utility>

#include "common/files.h"
#include "common/learning_clock.h"
#include "common/learning_import.h"

namespace nurariko {

RecordWorker::RecordWorker(std::string recordPath, std::string nigatePath, std::string setteiPath, Done done,
                           QObject* parent)
    : QObject(parent),
      path_(std::move(recordPath)),
      nigatePath_(std::move(nigatePath)),
      setteiPath_(std::move(setteiPath)),
      done_(std::move(done)),
      thread_(&RecordWorker::Run, this) {}

RecordWorker::~RecordWorker() {
  {
    std::lock_guard lock(mutex_);
    // Also read by a running job: a first start's import of a long list
    // takes seconds, and the window that closed must not wait for it.
    stopping_ = true;
    jobs_.clear();
  }
  wake_.notify_all();
  thread_.join();
}

void RecordWorker::Post(std::function<void()> job) {
  {
    std::lock_guard lock(mutex_);
    jobs_.push_back(std::move(job));
  }
  wake_.notify_all();
}

bool RecordWorker::Busy() const {
  std::lock_guard lock(mutex_);
  return !jobs_.empty() || running_ > 0;
}

void RecordWorker::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !jobs_.empty(); });
    if (stopping_) return;
    auto job = std::move(jobs_.front());
    jobs_.pop_front();
    ++running_;
    lock.unlock();
    job();
    lock.lock();
    --running_;
  }
}

void RecordWorker::Refresh(bool force) {
  Post([this, force] { Read(force); });
}

void RecordWorker::Read(bool force) {
  RecordSnapshot s;
  s.settings = ReadLearningSettings(setteiPath_);
  s.missing = !SomethingExistsAt(path_);
  std::unique_ptr<LearningRecord> db;
  if (!s.missing) {
    db = LearningRecord::Open(path_, s.error);
    // The one-time import, when no game has run since the list was the record.
    if (db) ImportNigateOnce(*db, nigatePath_, s.error, &stopping_);
    if (stopping_) return;
    s.error = RecordError::None;
    if (!db) db = LearningRecord::Open(path_, s.error, true);
  } else if (SomethingExistsAt(nigatePath_)) {
    db = LearningRecord::Open(path_, s.error);
    if (db) {
      ImportNigateOnce(*db, nigatePath_, s.error, &stopping_);
      if (stopping_) return;
      s.missing = false;
    }
  }
  std::optional<std::uint64_t> change;
  if (db) change = db->ChangeCount(s.error);
  const bool same = readOnce_ && change && change == lastChange_ && s.missing == lastMissing_;
  // Predicted recall moves with time: a forced read shows it anew.
  if (same && !force && s.error == lastError_) return;
  if (db && s.error == RecordError::None) s.idioms = db->Idioms(s.error);
  if (s.error != RecordError::None) s.idioms.clear();
  readOnce_ = true;
  lastChange_ = change;
  lastMissing_ = s.missing;
  lastError_ = s.error;
  s.readAt = UnixNow();
  Answer([this, s] { done_(s); });
}

void RecordWorker::Answer(std::function<void()> job) {
  QPointer<RecordWorker> self(this);
  QMetaObject::invokeMethod(
      this,
      [self, job = std::move(job)] {
        // One look at the pointer: asked twice, the optimiser cannot tell it stays set.
        if (self.data()) job();
      },
      Qt::QueuedConnection);
}

void RecordWorker::Remove(std::vector<std::string> idioms, bool all,
                          std::function<void(RecordError)> failed) {
  Post([this, idioms = std::move(idioms), all, failed = std::move(failed)] {
    RecordError error = RecordError::None;
    auto db = LearningRecord::Open(path_, error);
    const bool ok = db && (all ? db->RemoveAll(error) : db->Remove(idioms, error));
    if (!ok) Answer([failed, error] { failed(error); });
    Read(true);
  });
}

}  // namespace nurariko
