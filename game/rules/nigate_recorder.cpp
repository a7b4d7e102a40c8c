#include "game/rules/nigate_recorder.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>

#include <exception>
#include <optional>
#include <system_error>
#include <utility>

#include "common/files.h"

namespace nurariko {
namespace {

// The list now in the file: empty when there is no file yet, nothing when a
// file is there but cannot be read or understood. Such a file may be the
// player's own work and is left as it is.
std::optional<std::vector<NigateEntry>> CurrentList(const std::string& path) {
  if (::access(path.c_str(), F_OK) != 0) return std::vector<NigateEntry>{};
  const auto bytes = ReadFileBounded(path, kTextFileCap);
  if (!bytes) return std::nullopt;
  return ParseNigateList(*bytes);
}

// Results that come soon after one another are written together.
constexpr std::chrono::milliseconds kGatherTime(1000);

// The writer gives way to the game thread whenever both want the processor.
void LowerThisThreadsPriority() { ::setpriority(PRIO_PROCESS, id_t(::syscall(SYS_gettid)), 10); }

}  // namespace

NigateRecorder::NigateRecorder(std::string path, Clock clock) : path_(std::move(path)), clock_(std::move(clock)) {}

NigateRecorder::~NigateRecorder() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_one();
  if (thread_.joinable()) thread_.join();
}

void NigateRecorder::Add(StudyResult::Kind kind, std::string idiom, std::string reading, std::string meaning) {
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
    // Read again before every write: the study program may have removed rows meanwhile.
    auto entries = CurrentList(path_);
    if (!entries) return;
    ApplyStudyResults(*entries, results);
    CapNigateList(*entries);
    WriteFileAtomically(path_, FormatNigateList(*entries));
  } catch (const std::exception&) {
    // A folder or file the player made read-only stays as it is; play goes on.
  }
}

}  // namespace nurariko
