// The player's learning record, gakushu.sqlite in the player's folder: one
// row per answer the player gave, and each idiom's memory state, which the
// memory model (common/memory_model.h) keeps up to date from those answers.
//
// The game appends from its writer thread, the study book reads, removes and
// clears; a second game may append at the same time. The database's own
// locking keeps them apart (WAL, a short busy timeout, every change one
// transaction), so no program waits long and none loses another's answers.
//
// Idioms are named by their text (UTF-8), never by a catalogue index: the
// record outlives the packs that were switched on when it was written.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nurariko {

inline constexpr const char* kLearningRecordFileName = "gakushu.sqlite";

// Unix seconds, UTC.
using UnixTime = std::int64_t;

enum class AnswerResult : int {
  Right = 0,     // a row spelled it
  Missed = 1,    // a wrong row showed it as the missed idiom
  TimedOut = 2,  // the countdown ended the round before a row spelled it
  Skipped = 3,   // the player moved on before a row spelled it
};
enum class AnswerMode : int { Game = 0, Practice = 1 };

// Right counts as recalled; every other result as not recalled.
constexpr bool Recalled(AnswerResult r) { return r == AnswerResult::Right; }

// One answer, as the player saw the idiom when answering.
struct AnswerRow {
  std::string idiom, reading, meaning;  // UTF-8
  UnixTime answeredAt = 0;
  AnswerResult result = AnswerResult::Right;
  AnswerMode mode = AnswerMode::Game;
  // One per game played (from the first round of a new game to its end; a
  // retried stage stays in its game). Text that sorts in the order games
  // started: "20261219T170512Z-" followed by a random part.
  std::string gameId;
  // Unique for each answer (gameId + "/" + its number in the game): an
  // answer written twice (a pending answer after a crash) counts once.
  std::string answerId;

  bool operator==(const AnswerRow&) const = default;
};

// What the memory model knows of one idiom. Never reviewed: reviews == 0.
struct MemoryState {
  double stability = 0;   // days until predicted recall falls to 0.9
  double difficulty = 0;  // 1 .. 10
  UnixTime lastReview = 0;
  std::uint32_t reviews = 0, lapses = 0;

  bool operator==(const MemoryState&) const = default;
};

// One idiom of the record: the latest texts, its counts (imported counts
// included), and its memory state.
struct IdiomRecord {
  std::string idiom, reading, meaning;  // as last answered (or imported)
  std::uint32_t timesMissed = 0;        // every result but Right
  std::uint32_t timesRight = 0;
  std::optional<UnixTime> lastMissed;  // the latest result that was not Right
  std::optional<UnixTime> lastAnswered;
  // The first answer in this record (nothing for an idiom only imported).
  std::optional<UnixTime> firstAnswered;
  MemoryState memory;
};

// Which answers to read.
struct AnswerQuery {
  std::optional<std::string> gameId;  // only this game's answers
  std::optional<UnixTime> since;      // answeredAt >= since
  std::optional<UnixTime> until;      // answeredAt < until
  std::optional<AnswerMode> mode;
  std::size_t limit = 100000;  // at most this many, newest last
};

// One game as the record knows it.
struct GameSummary {
  std::string gameId;
  AnswerMode mode = AnswerMode::Game;
  UnixTime firstAnswer = 0, lastAnswer = 0;
  std::uint32_t answers = 0, right = 0;
};

// Why the record could not be opened, read or written.
enum class RecordError {
  None,
  NotRegular,   // a FIFO, a device, a folder, or a link (never followed)
  NotDatabase,  // there is a file, but no record of ours (or a damaged one)
  ReadOnly,     // the file or its folder is protected
  Busy,         // another program holds it longer than the short wait
  Full,         // the disk (or the player's quota) is full
  Other,
};

// The player's message for an error, in Japanese, naming the file.
std::string RecordErrorMessage(RecordError error, std::string_view fileName);

class LearningRecord {
 public:
  // Opens (and when there is no file, creates) the record at `path`. Never
  // follows a link, never opens what is no regular file, never deletes or
  // replaces a file that is there. Nothing (and `error` set) when it cannot.
  // `readOnly`: never creates or changes anything.
  static std::unique_ptr<LearningRecord> Open(const std::string& path, RecordError& error,
                                              bool readOnly = false);
  ~LearningRecord();
  LearningRecord(const LearningRecord&) = delete;
  LearningRecord& operator=(const LearningRecord&) = delete;

  // --- reading (each a snapshot of one moment) -------------------------
  // Every idiom of the record, in the order they first came into it.
  std::vector<IdiomRecord> Idioms(RecordError& error) const;
  std::optional<IdiomRecord> Idiom(const std::string& idiom, RecordError& error) const;
  // Answers in the order they were given (answeredAt, then as written).
  std::vector<AnswerRow> Answers(const AnswerQuery& query, RecordError& error) const;
  // Games, newest first; at most `limit`.
  std::vector<GameSummary> Games(std::size_t limit, RecordError& error) const;
  // The latest game (of `mode`, when given), or nothing.
  std::optional<GameSummary> LastGame(std::optional<AnswerMode> mode, RecordError& error) const;
  // Changes whenever anyone commits a change to the record (cheap: re-read
  // only when it differs from last time).
  std::optional<std::uint64_t> ChangeCount(RecordError& error) const;

  // --- writing (each one transaction: all of it, or none) --------------
  // Appends answers in order and moves each idiom's memory state. An answer
  // whose answerId is already there is skipped. The number appended.
  std::optional<std::size_t> Append(const std::vector<AnswerRow>& answers, RecordError& error);
  // Forgets idioms: their answers and their state.
  bool Remove(const std::vector<std::string>& idioms, RecordError& error);
  bool RemoveAll(RecordError& error);
  // The one-time import of an old nigate.tsv: whether it was done before.
  std::optional<bool> Imported(RecordError& error) const;
  // Adds the rows of an old list as starting states (idioms already in the
  // record keep theirs) and marks the import done, in one transaction. Once
  // `stop` is set it gives up between two rows, keeps nothing of the import
  // and returns false with RecordError::Other: a program that is closing
  // need not wait for a long list, which is imported at its next start.
  struct ImportedIdiom {
    std::string idiom, reading, meaning;
    std::uint32_t timesMissed = 0, timesRight = 0;
    std::optional<UnixTime> lastMissed;
  };
  bool Import(const std::vector<ImportedIdiom>& idioms, RecordError& error,
              const std::atomic<bool>* stop = nullptr);

  const std::string& path() const { return path_; }

 private:
  struct Db;
  LearningRecord(std::string path, std::unique_ptr<Db> db);
  std::string path_;
  std::unique_ptr<Db> db_;
};

}  // namespace nurariko
