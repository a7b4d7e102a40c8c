#include "game/rules/learning_recorder.h"

#include <sys/resource.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <ctime>
#include <exception>
#include <filesystem>
#include <random>
#include <system_error>
#include <utility>

#include "common/learning_import.h"
#include "common/learning_pending.h"

namespace nurariko {
namespace {

// Answers that come soon after one another are written together.
constexpr std::chrono::milliseconds kGatherTime(1000);
// A record that could not be written is tried again this often.
constexpr std::chrono::milliseconds kRetryTime(2000);

// The writer gives way to the game thread whenever both want the processor.
void LowerThisThreadsPriority() { ::setpriority(PRIO_PROCESS, id_t(::syscall(SYS_gettid)), 10); }

int Bit(RecordError e) { return 1 << int(e); }

}  // namespace

std::string NewGameId(UnixTime now) {
  const std::time_t t = std::time_t(now);
  std::tm utc{};
  ::gmtime_r(&t, &utc);
  char stamp[32];
  std::strftime(stamp, sizeof stamp, "%Y%m%dT%H%M%SZ-", &utc);
  static thread_local std::mt19937 random{std::random_device{}()};
  char tail[16];
  std::snprintf(tail, sizeof tail, "%08x", unsigned(random()));
  return std::string(stamp) + tail;
}

LearningRecorder::LearningRecorder(std::string path, std::string nigatePath, AnswerMode mode, Clock clock)
    : path_(std::move(path)),
      nigatePath_(std::move(nigatePath)),
      mode_(mode),
      clock_(std::move(clock)),
      gameId_(NewGameId(clock_())) {
  try {
    thread_ = std::thread(&LearningRecorder::Run, this);
  } catch (const std::system_error&) {
    message_ = RecordErrorMessage(RecordError::Other, std::filesystem::path(path_).filename().string());
  }
}

LearningRecorder::~LearningRecorder() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (thread_.joinable()) thread_.join();
}

void LearningRecorder::Add(AnswerResult result, std::string idiom, std::string reading, std::string meaning) {
  {
    std::lock_guard lock(mutex_);
    AnswerRow a{std::move(idiom),
                std::move(reading),
                std::move(meaning),
                clock_(),
                result,
                mode_,
                gameId_,
                gameId_ + "/" + std::to_string(++answerNumber_)};
    pending_.push_back(std::move(a));
  }
  wake_.notify_all();
}

void LearningRecorder::StartNewGame() {
  std::lock_guard lock(mutex_);
  gameId_ = NewGameId(clock_());
  answerNumber_ = 0;
}

std::string LearningRecorder::GameId() const {
  std::lock_guard lock(mutex_);
  return gameId_;
}

void LearningRecorder::Flush() {
  std::unique_lock lock(mutex_);
  if (!thread_.joinable()) return;
  ++flushes_;
  const std::uint64_t start = attempts_;
  wake_.notify_all();
  // Either all is written, or an attempt that began after this call has failed.
  idle_.wait(lock, [&] { return (pending_.empty() && !writing_) || attempts_ >= start + 2; });
  --flushes_;
}

std::optional<std::string> LearningRecorder::TakeMessage() {
  std::unique_lock lock(mutex_, std::try_to_lock);
  if (!lock.owns_lock() || !message_) return std::nullopt;
  return std::exchange(message_, std::nullopt);
}

void LearningRecorder::Report(RecordError error) {
  if (error == RecordError::None || (reported_ & Bit(error)) != 0) return;
  reported_ |= Bit(error);
  message_ = RecordErrorMessage(error, std::filesystem::path(path_).filename().string()) +
             "結果はこのゲームの間は覚えておき、書き込めるようになったら書き込みます。";
}

bool LearningRecorder::WriteSome(std::unique_lock<std::mutex>& lock) {
  std::vector<AnswerRow> batch = pending_;
  writing_ = true;
  lock.unlock();
  RecordError error = RecordError::None;
  if (!record_) record_ = LearningRecord::Open(path_, error);
  if (record_ && !imported_ && !nigatePath_.empty())
    imported_ = ImportNigateOnce(*record_, nigatePath_, error);
  bool written = batch.empty();
  if (record_ && !batch.empty()) {
    written = record_->Append(batch, error).has_value();
    // A record replaced under us (or damaged) is opened afresh next time.
    if (!written && error != RecordError::Busy) record_.reset();
  }
  if (written && hadPendingFile_) {
    try {
      WritePendingAnswers(path_, {});
      hadPendingFile_ = false;
    } catch (const std::exception&) {
      // Left for the next start: its answers are known and count once.
    }
  }
  lock.lock();
  writing_ = false;
  ++attempts_;
  if (written) pending_.erase(pending_.begin(), pending_.begin() + std::ptrdiff_t(batch.size()));
  failing_ = !written;
  Report(error);
  idle_.notify_all();
  return written;
}

void LearningRecorder::Run() {
  LowerThisThreadsPriority();
  // What an earlier run could not write comes first.
  std::vector<AnswerRow> earlier = ReadPendingAnswers(path_);
  std::unique_lock lock(mutex_);
  hadPendingFile_ = !earlier.empty();
  pending_.insert(pending_.begin(), earlier.begin(), earlier.end());
  // Opening (and the one-time import) happen at once, not with the first answer.
  WriteSome(lock);
  for (;;) {
    wake_.wait(lock, [&] { return stopping_ || !pending_.empty(); });
    if (pending_.empty()) break;  // stopping, nothing left
    if (!stopping_)
      wake_.wait_for(lock, failing_ ? kRetryTime : kGatherTime, [&] { return stopping_ || flushes_ > 0; });
    const bool written = WriteSome(lock);
    if (!written && stopping_) break;  // one last try at the end, then the pending file
  }
  if (pending_.empty()) return;
  std::vector<AnswerRow> left = std::move(pending_);
  lock.unlock();
  try {
    WritePendingAnswers(path_, left);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "ぬらりこ: %zu回分の解答を学習記録に書き込めませんでした：%s\n", left.size(),
                 e.what());
  }
}

}  // namespace nurariko
