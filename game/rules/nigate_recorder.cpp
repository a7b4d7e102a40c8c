#include "game/rules/nigate_recorder.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <exception>
#include <system_error>
#include <utility>

#include "common/nigate_file.h"

namespace nurariko {
namespace {

// Results that come soon after one another are written together.
constexpr std::chrono::milliseconds kGatherTime(1000);

// The writer gives way to the game thread whenever both want the processor.
void LowerThisThreadsPriority() { ::setpriority(PRIO_PROCESS, id_t(::syscall(SYS_gettid)), 10); }

}  // namespace

NigateRecorder::NigateRecorder(std::string path, Clock clock)
    : path_(std::move(path)), clock_(std::move(clock)) {}

NigateRecorder::~NigateRecorder() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void NigateRecorder::Add(StudyResult::Kind kind, std::string idiom, std::string reading,
                         std::string meaning) {
  StudyResult result{kind, std::move(idiom), std::move(reading), std::move(meaning),
                     kind == StudyResult::Kind::Missed ? clock_() : std::string()};
  {
    std::lock_guard lock(mutex_);
    if (!thread_.joinable()) {
      try {
        thread_ = std::thread(&NigateRecorder::Run, this);
      } catch (const std::system_error&) {
        return;  // no thread to write with: the list simply misses this result
      }
    }
    pending_.push_back(std::move(result));
  }
  wake_.notify_one();
}

void NigateRecorder::Flush() {
  std::unique_lock lock(mutex_);
  ++flushes_;
  wake_.notify_one();
  idle_.wait(lock, [&] { return !thread_.joinable() || (pending_.empty() && !writing_); });
  --flushes_;
}

void NigateRecorder::Run() {
  LowerThisThreadsPriority();
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !pending_.empty(); });
    if (pending_.empty()) break;  // stopping, nothing left
    wake_.wait_for(lock, kGatherTime, [&] { return stopping_ || flushes_ > 0; });
    std::vector<StudyResult> batch = std::move(pending_);
    pending_.clear();
    writing_ = true;
    lock.unlock();
    Write(batch);
    lock.lock();
    writing_ = false;
    idle_.notify_all();
  }
  idle_.notify_all();
}

void NigateRecorder::Write(const std::vector<StudyResult>& results) const {
  try {
    // From the file as it is under the lock: a second game or the study book may have changed it meanwhile.
    UpdateNigateFile(path_, [&](std::vector<NigateEntry>& entries) { ApplyStudyResults(entries, results); });
  } catch (const std::exception&) {
    // A folder or file the player protected, or one too large to read, stays as it is; play goes on.
  }
}

}  // namespace nurariko
