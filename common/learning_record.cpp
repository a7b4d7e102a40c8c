/*
 * Stores answers and the state of each idiom in an SQLite database. Open settles whether the file
 * may be used and creates the tables when it is empty; after that the reading methods run plain
 * statements, and the writing methods wrap their steps in a Transaction, which raises the change
 * counter as it commits. Append ties the two tables together: a newly inserted answer also reads,
 * updates and writes back its idiom's row. Errors travel through the RecordError argument,
 * translated from SQLite codes by FromSqlite, and a writer that returns early leaves the rollback
 * to the Transaction's destructor.
 */
#include "common/learning_record.h"

#include <fcntl.h>
#include <sqlite3.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <utility>

#include "common/memory_model.h"

namespace nurariko {
namespace {

// Every wait on another program's lock ends after this: the caller keeps its
// answers and tries again later rather than hang a quit or a window.
constexpr int kBusyTimeoutMs = 200;
constexpr int kSchemaVersion = 1;
// Written when the tables are created and compared by Open, which refuses a database that has
// tables but not this tag.
constexpr const char* kApplicationTag = "nurariko-learning-record";

// Append relies on answer_id being UNIQUE to notice repeats. seq is the rowid, so it follows the
// order of writing, which can differ from answered_at. An added of 0 marks an idiom that was
// imported and not answered since.
constexpr const char* kSchema = R"sql(
CREATE TABLE IF NOT EXISTS meta(key TEXT PRIMARY KEY, value TEXT NOT NULL);
CREATE TABLE IF NOT EXISTS idioms(
  idiom TEXT PRIMARY KEY, reading TEXT NOT NULL, meaning TEXT NOT NULL,
  times_missed INTEGER NOT NULL, times_right INTEGER NOT NULL,
  last_missed INTEGER, last_answered INTEGER,
  stability REAL NOT NULL, difficulty REAL NOT NULL, last_review INTEGER NOT NULL,
  reviews INTEGER NOT NULL, lapses INTEGER NOT NULL, added INTEGER NOT NULL);
CREATE TABLE IF NOT EXISTS answers(
  seq INTEGER PRIMARY KEY, answer_id TEXT NOT NULL UNIQUE, idiom TEXT NOT NULL,
  reading TEXT NOT NULL, meaning TEXT NOT NULL, answered_at INTEGER NOT NULL,
  result INTEGER NOT NULL, mode INTEGER NOT NULL, game_id TEXT NOT NULL);
CREATE INDEX IF NOT EXISTS answers_by_game ON answers(game_id);
CREATE INDEX IF NOT EXISTS answers_by_time ON answers(answered_at);
CREATE INDEX IF NOT EXISTS answers_by_idiom ON answers(idiom);
)sql";

RecordError FromSqlite(int code) {
  // The low byte is the primary code, so an extended code lands in the same case: 517
  // (SQLITE_BUSY_SNAPSHOT) & 0xff is 5, SQLITE_BUSY.
  switch (code & 0xff) {
    case SQLITE_OK:
    case SQLITE_DONE:
    case SQLITE_ROW:
      return RecordError::None;
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
      return RecordError::Busy;
    case SQLITE_READONLY:
    case SQLITE_PERM:
    case SQLITE_AUTH:
      return RecordError::ReadOnly;
    case SQLITE_FULL:
      return RecordError::Full;
    case SQLITE_NOTADB:
    case SQLITE_CORRUPT:
    case SQLITE_FORMAT:
      return RecordError::NotDatabase;
    case SQLITE_CANTOPEN:
      // SQLite's code does not say why the open failed, so errno decides between a protected file
      // and anything else. Open clears errno beforehand so that an older value is not read here.
      return errno == EACCES || errno == EROFS ? RecordError::ReadOnly : RecordError::Other;
    case SQLITE_IOERR:
      return errno == ENOSPC || errno == EDQUOT ? RecordError::Full : RecordError::Other;
    default:
      return RecordError::Other;
  }
}

// One prepared statement, finalised whatever happens.
class Statement {
 public:
  Statement(sqlite3* db, const char* sql) : db_(db) {
    // A failed prepare stays in rc_ and turns the following Bind and Step calls into no-ops, so a
    // caller can chain them and check once at the end.
    rc_ = sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr);
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  bool ok() const { return rc_ == SQLITE_OK || rc_ == SQLITE_ROW || rc_ == SQLITE_DONE; }
  int code() const { return rc_; }
  Statement& Bind(int i, const std::string& text) {
    // SQLITE_TRANSIENT makes SQLite copy the text at once, so a temporary such as the key string
    // in Meta may be gone before Step runs.
    if (ok()) rc_ = sqlite3_bind_text(stmt_, i, text.data(), int(text.size()), SQLITE_TRANSIENT);
    return *this;
  }
  Statement& Bind(int i, std::int64_t value) {
    if (ok()) rc_ = sqlite3_bind_int64(stmt_, i, value);
    return *this;
  }
  Statement& Bind(int i, double value) {
    if (ok()) rc_ = sqlite3_bind_double(stmt_, i, value);
    return *this;
  }
  Statement& Bind(int i, const std::optional<std::int64_t>& value) {
    if (!value) {
      if (ok()) rc_ = sqlite3_bind_null(stmt_, i);
      return *this;
    }
    return Bind(i, *value);
  }
  // True while there is a row; check ok() after the last.
  bool Step() {
    if (!ok()) return false;
    rc_ = sqlite3_step(stmt_);
    return rc_ == SQLITE_ROW;
  }
  // For statements whose rows do not matter: a row and a normal end both count as success.
  bool Run() {
    Step();
    return ok();
  }
  // Needed before each reuse in a loop: SQLite refuses to bind to a statement that has been
  // stepped and not reset. Clearing the bindings keeps a value of the previous round from leaking
  // into the next.
  void Reset() {
    sqlite3_reset(stmt_);
    sqlite3_clear_bindings(stmt_);
    rc_ = SQLITE_OK;
  }
  std::string Text(int i) const {
    // The text is fetched before its length, since fetching may convert the value and change its
    // size. The explicit length keeps any zero byte inside the text; NULL becomes an empty string.
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(stmt_, i));
    return p ? std::string(p, std::size_t(sqlite3_column_bytes(stmt_, i))) : std::string();
  }
  std::int64_t Int(int i) const { return sqlite3_column_int64(stmt_, i); }
  double Real(int i) const { return sqlite3_column_double(stmt_, i); }
  std::optional<std::int64_t> MaybeInt(int i) const {
    // SQLite reads NULL as the integer 0, so the type has to be asked first to keep "no time"
    // apart from time 0.
    if (sqlite3_column_type(stmt_, i) == SQLITE_NULL) return std::nullopt;
    return Int(i);
  }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
  int rc_ = SQLITE_OK;
};

bool Exec(sqlite3* db, const char* sql, RecordError& error) {
  const int rc = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
  error = FromSqlite(rc);
  return rc == SQLITE_OK;
}

// Returns false in every case, so callers can write "Run() || Fail(...)". A code that maps to None
// becomes Other, so a reported failure is not mistaken for success.
bool Fail(const Statement& s, RecordError& error) {
  error = FromSqlite(s.code());
  if (error == RecordError::None) error = RecordError::Other;
  return false;
}

// A missing key returns nothing and leaves `error` as it was. Callers therefore set it to None
// first and look at it afterwards to tell a missing key from a failed read.
std::optional<std::string> Meta(sqlite3* db, const char* key, RecordError& error) {
  Statement s(db, "SELECT value FROM meta WHERE key = ?");
  s.Bind(1, std::string(key));
  if (s.Step()) return s.Text(0);
  if (!s.ok()) Fail(s, error);
  return std::nullopt;
}

bool SetMeta(sqlite3* db, const char* key, const std::string& value, RecordError& error) {
  Statement s(
      db, "INSERT INTO meta(key, value) VALUES(?, ?) ON CONFLICT(key) DO UPDATE SET value = excluded.value");
  s.Bind(1, std::string(key)).Bind(2, value);
  return s.Run() || Fail(s, error);
}

// Bumped by every change, so readers can tell cheaply whether to read again.
bool CountChange(sqlite3* db, RecordError& error) {
  // The value column is text, so the count goes through an integer and back: '9' becomes '10'.
  // With no row yet it starts at '1'.
  Statement s(db,
              "INSERT INTO meta(key, value) VALUES('changes', '1') ON CONFLICT(key) "
              "DO UPDATE SET value = CAST(CAST(value AS INTEGER) + 1 AS TEXT)");
  return s.Run() || Fail(s, error);
}

// A write transaction that rolls back unless committed. IMMEDIATE takes the
// write lock at once, so two writers never both read a state and then collide.
class Transaction {
 public:
  Transaction(sqlite3* db, RecordError& error) : db_(db) { began_ = Exec(db, "BEGIN IMMEDIATE", error); }
  ~Transaction() {
    // Also reached after a failed COMMIT, because done_ is then still false; the connection is not
    // left inside an open transaction.
    if (began_ && !done_) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
  }
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  bool began() const { return began_; }
  bool Commit(RecordError& error) {
    // Counted inside the transaction, so the counter and the change it announces become visible
    // together or not at all.
    if (!CountChange(db_, error)) return false;
    done_ = Exec(db_, "COMMIT", error);
    return done_;
  }

 private:
  sqlite3* db_;
  bool began_ = false, done_ = false;
};

// Reads by position: the indexes follow the order of kIdiomColumns, and both must change together.
IdiomRecord IdiomFrom(const Statement& s) {
  IdiomRecord r;
  r.idiom = s.Text(0);
  r.reading = s.Text(1);
  r.meaning = s.Text(2);
  r.timesMissed = std::uint32_t(s.Int(3));
  r.timesRight = std::uint32_t(s.Int(4));
  r.lastMissed = s.MaybeInt(5);
  r.lastAnswered = s.MaybeInt(6);
  r.memory = MemoryState{s.Real(7), s.Real(8), s.Int(9), std::uint32_t(s.Int(10)), std::uint32_t(s.Int(11))};
  // Import stores 0 for an idiom that has no answer in this record yet; firstAnswered then stays
  // empty.
  if (s.Int(12) > 0) r.firstAnswered = s.Int(12);
  return r;
}

constexpr const char* kIdiomColumns =
    "idiom, reading, meaning, times_missed, times_right, last_missed, last_answered, stability, difficulty, "
    "last_review, reviews, lapses, added";

// Inserts or overwrites the whole row, except that `added` is replaced only while it is 0. An
// imported idiom (0) first answered at 1700000000 takes that time, and an answer at 1700086400
// leaves it alone. The update also keeps the rowid, on which the order of Idioms rests.
bool PutIdiom(sqlite3* db, const IdiomRecord& r, std::int64_t added, RecordError& error) {
  Statement s(
      db,
      "INSERT INTO idioms(idiom, reading, meaning, times_missed, times_right, last_missed, last_answered, "
      "stability, difficulty, last_review, reviews, lapses, added) VALUES(?,?,?,?,?,?,?,?,?,?,?,?,?) "
      "ON CONFLICT(idiom) DO UPDATE SET reading = excluded.reading, meaning = excluded.meaning, "
      "times_missed = excluded.times_missed, times_right = excluded.times_right, "
      "last_missed = excluded.last_missed, last_answered = excluded.last_answered, "
      "stability = excluded.stability, difficulty = excluded.difficulty, "
      "last_review = excluded.last_review, reviews = excluded.reviews, lapses = excluded.lapses, "
      "added = CASE WHEN idioms.added = 0 THEN excluded.added ELSE idioms.added END");
  s.Bind(1, r.idiom).Bind(2, r.reading).Bind(3, r.meaning);
  s.Bind(4, std::int64_t(r.timesMissed)).Bind(5, std::int64_t(r.timesRight));
  s.Bind(6, r.lastMissed).Bind(7, r.lastAnswered);
  s.Bind(8, r.memory.stability).Bind(9, r.memory.difficulty).Bind(10, r.memory.lastReview);
  s.Bind(11, std::int64_t(r.memory.reviews)).Bind(12, std::int64_t(r.memory.lapses)).Bind(13, added);
  return s.Run() || Fail(s, error);
}

// Stays at 4294967295 instead of wrapping to 0, which would wipe out the count.
std::uint32_t Plus1(std::uint32_t n) { return n == UINT32_MAX ? n : n + 1; }

// Expects these eight columns first. The query in Answers yields a ninth, seq, which serves only
// for sorting.
AnswerRow AnswerFrom(const Statement& s) {
  AnswerRow a;
  a.answerId = s.Text(0);
  a.idiom = s.Text(1);
  a.reading = s.Text(2);
  a.meaning = s.Text(3);
  a.answeredAt = s.Int(4);
  // Keeps the cast within the enum whatever the file holds: a stored 7 reads as 3, Skipped.
  a.result = AnswerResult(std::clamp<std::int64_t>(s.Int(5), 0, 3));
  a.mode = s.Int(6) == 1 ? AnswerMode::Practice : AnswerMode::Game;
  a.gameId = s.Text(7);
  return a;
}

}  // namespace

// Owns the connection. SQLite usually hands out a handle even when opening fails, and it must be
// closed too; closing null does nothing.
struct LearningRecord::Db {
  sqlite3* db = nullptr;
  ~Db() { sqlite3_close_v2(db); }
};

std::string RecordErrorMessage(RecordError error, std::string_view fileName) {
  const std::string file(fileName);
  switch (error) {
    case RecordError::None:
      return {};
    case RecordError::NotRegular:
      return "学習記録 " + file + " は普通のファイルではない (リンク・デバイスなど) ため使えません。";
    case RecordError::NotDatabase:
      return "学習記録 " + file +
             " は学習記録のデータベースではないか、壊れています。ファイルはそのまま残します。";
    case RecordError::ReadOnly:
      return "学習記録 " + file + " に書き込めません (書き込みが禁止されています)。";
    case RecordError::Busy:
      return "学習記録 " + file + " は別のプログラムが使用中です。";
    case RecordError::Full:
      return "ディスクがいっぱいのため学習記録 " + file + " に書き込めません。";
    case RecordError::Other:
      break;
  }
  // Reached for Other, and for a value outside the enum.
  return "学習記録 " + file + " を読み書きできませんでした。";
}

LearningRecord::LearningRecord(std::string path, std::unique_ptr<Db> db)
    : path_(std::move(path)), db_(std::move(db)) {}
// Defined here because Db is complete only in this file, and unique_ptr needs the complete type to
// delete it.
LearningRecord::~LearningRecord() = default;

std::unique_ptr<LearningRecord> LearningRecord::Open(const std::string& path, RecordError& error,
                                                     bool readOnly) {
  error = RecordError::None;
  // Checked before the database opens it: opening a FIFO would block, and a
  // link may lead anywhere. A file made between this test and the open is
  // still opened without following a link.
  struct stat st;
  // lstat looks at a link itself, not at its target. When nothing is at the path the test is
  // passed over, and the open below may create the file.
  if (::lstat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) {
    error = RecordError::NotRegular;
    return nullptr;
  }
  auto db = std::make_unique<Db>();
  // NOMUTEX leaves out the connection's own locking, so one LearningRecord must not be used by two
  // threads at the same time; separate threads need separate objects.
  const int flags = (readOnly ? SQLITE_OPEN_READONLY : SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE) |
                    SQLITE_OPEN_NOFOLLOW | SQLITE_OPEN_NOMUTEX;
  errno = 0;
  int rc = sqlite3_open_v2(path.c_str(), &db->db, flags, nullptr);
  if (rc != SQLITE_OK) {
    error = FromSqlite(rc);
    if (error == RecordError::None) error = RecordError::Other;
    return nullptr;
  }
  sqlite3_busy_timeout(db->db, kBusyTimeoutMs);
  sqlite3_extended_result_codes(db->db, 0);
  // Reading the schema is the first touch of the file: a file that is no
  // database says so here, and nothing has been written to it.
  bool empty = false;
  {
    // Finished before the journal mode changes: an open statement would keep
    // its read transaction, and WAL cannot be turned on inside one.
    Statement probe(db->db, "SELECT count(*) FROM sqlite_schema");
    if (!probe.Step()) {
      Fail(probe, error);
      return nullptr;
    }
    // True for a file just created and also for an existing one without tables; unless opened
    // read-only, either gets the schema below.
    empty = probe.Int(0) == 0;
  }
  if (!empty) {
    RecordError metaError = RecordError::None;
    const auto tag = Meta(db->db, "application", metaError);
    // A foreign database ends here too: it has no meta table or no such tag. Only Busy is passed
    // on as itself, since it may clear up and says nothing about the contents.
    if (!tag || *tag != kApplicationTag) {
      error = metaError == RecordError::Busy ? RecordError::Busy : RecordError::NotDatabase;
      return nullptr;
    }
  }
  if (!readOnly) {
    // WAL lets the study book read while a game writes. It needs a write to
    // the file, which a protected file refuses: then it stays a reader.
    RecordError walError = RecordError::None;
    Exec(db->db, "PRAGMA journal_mode=WAL", walError);
    // In WAL mode NORMAL does not sync at every commit: a power cut may lose the latest commits
    // but does not damage the database.
    Exec(db->db, "PRAGMA synchronous=NORMAL", error);
    if (empty) {
      // Two programs may both have found the file empty. The second waits for the lock and then
      // repeats the steps without harm, since the tables are made IF NOT EXISTS and SetMeta
      // overwrites with the same values.
      Transaction t(db->db, error);
      if (!t.began() || !Exec(db->db, kSchema, error) ||
          !SetMeta(db->db, "application", kApplicationTag, error) ||
          !SetMeta(db->db, "schema", std::to_string(kSchemaVersion), error) || !t.Commit(error))
        return nullptr;
    }
    error = RecordError::None;
  }
  return std::unique_ptr<LearningRecord>(new LearningRecord(path, std::move(db)));
}

std::vector<IdiomRecord> LearningRecord::Idioms(RecordError& error) const {
  error = RecordError::None;
  std::vector<IdiomRecord> out;
  Statement s(db_->db, (std::string("SELECT ") + kIdiomColumns + " FROM idioms ORDER BY rowid").c_str());
  while (s.Step()) out.push_back(IdiomFrom(s));
  // The loop ends both at the last row and on a failure. After a failure the rows read so far are
  // still returned, so callers must look at `error` and not only at the list.
  if (!s.ok()) Fail(s, error);
  return out;
}

std::optional<IdiomRecord> LearningRecord::Idiom(const std::string& idiom, RecordError& error) const {
  error = RecordError::None;
  Statement s(db_->db, (std::string("SELECT ") + kIdiomColumns + " FROM idioms WHERE idiom = ?").c_str());
  s.Bind(1, idiom);
  if (s.Step()) return IdiomFrom(s);
  if (!s.ok()) Fail(s, error);
  return std::nullopt;
}

std::vector<AnswerRow> LearningRecord::Answers(const AnswerQuery& q, RecordError& error) const {
  error = RecordError::None;
  // The newest `limit` answers, returned oldest first.
  Statement s(
      db_->db,
      "SELECT * FROM (SELECT answer_id, idiom, reading, meaning, answered_at, result, mode, game_id, seq "
      "FROM answers WHERE (?1 IS NULL OR game_id = ?1) AND (?2 IS NULL OR answered_at >= ?2) "
      "AND (?3 IS NULL OR answered_at < ?3) AND (?4 IS NULL OR mode = ?4) "
      "ORDER BY answered_at DESC, seq DESC LIMIT ?5) ORDER BY answered_at, seq");
  // A parameter left unbound is NULL, which makes its "IS NULL OR" test true and switches that
  // filter off.
  if (q.gameId) s.Bind(1, *q.gameId);
  s.Bind(2, q.since).Bind(3, q.until);
  if (q.mode) s.Bind(4, std::int64_t(*q.mode));
  // SQLite takes a negative LIMIT as no limit at all, and a huge size_t would turn negative in the
  // cast: the largest one would become -1.
  s.Bind(5, std::int64_t(std::min<std::size_t>(q.limit, INT64_MAX)));
  std::vector<AnswerRow> out;
  while (s.Step()) out.push_back(AnswerFrom(s));
  if (!s.ok()) Fail(s, error);
  return out;
}

// Builds the summaries from the answers alone. result = 0 is Right, so the sum counts right
// answers: results 0, 2, 0 give 2 of 3. max(mode) makes a game Practice as soon as one of its
// answers is. Newest means written last, by the game's first seq, not by the clock.
std::vector<GameSummary> LearningRecord::Games(std::size_t limit, RecordError& error) const {
  error = RecordError::None;
  Statement s(db_->db,
              "SELECT game_id, max(mode), min(answered_at), max(answered_at), count(*), sum(result = 0) "
              "FROM answers GROUP BY game_id ORDER BY min(seq) DESC LIMIT ?");
  s.Bind(1, std::int64_t(std::min<std::size_t>(limit, INT64_MAX)));
  std::vector<GameSummary> out;
  while (s.Step())
    out.push_back({s.Text(0), s.Int(1) == 1 ? AnswerMode::Practice : AnswerMode::Game, s.Int(2), s.Int(3),
                   std::uint32_t(s.Int(4)), std::uint32_t(s.Int(5))});
  if (!s.ok()) Fail(s, error);
  return out;
}

// Finds the game of the answer written last, then sums up that whole game. `mode` filters only the
// first step, so the counts cover every answer with that game id.
std::optional<GameSummary> LearningRecord::LastGame(std::optional<AnswerMode> mode,
                                                    RecordError& error) const {
  error = RecordError::None;
  Statement s(db_->db,
              "SELECT game_id FROM answers WHERE (?1 IS NULL OR mode = ?1) ORDER BY seq DESC LIMIT 1");
  if (mode) s.Bind(1, std::int64_t(*mode));
  if (!s.Step()) {
    if (!s.ok()) Fail(s, error);
    return std::nullopt;
  }
  const std::string id = s.Text(0);
  Statement g(db_->db,
              "SELECT max(mode), min(answered_at), max(answered_at), count(*), sum(result = 0) FROM answers "
              "WHERE game_id = ?");
  g.Bind(1, id);
  // An aggregate without GROUP BY gives one row even when nothing matches, so having no row here
  // means an error.
  if (!g.Step()) {
    Fail(g, error);
    return std::nullopt;
  }
  return GameSummary{id,
                     g.Int(0) == 1 ? AnswerMode::Practice : AnswerMode::Game,
                     g.Int(1),
                     g.Int(2),
                     std::uint32_t(g.Int(3)),
                     std::uint32_t(g.Int(4))};
}

std::optional<std::uint64_t> LearningRecord::ChangeCount(RecordError& error) const {
  error = RecordError::None;
  const auto value = Meta(db_->db, "changes", error);
  if (error != RecordError::None) return std::nullopt;
  // A missing counter reads as 0; nothing is returned only for a failed read.
  return value ? std::stoull(*value) : 0;
}

std::optional<std::size_t> LearningRecord::Append(const std::vector<AnswerRow>& answers, RecordError& error) {
  error = RecordError::None;
  Transaction t(db_->db, error);
  if (!t.began()) return std::nullopt;
  // Declared after the transaction and so destroyed before it: the statement is finalised by the
  // time a rollback runs.
  Statement insert(
      db_->db,
      "INSERT OR IGNORE INTO answers(answer_id, idiom, reading, meaning, answered_at, result, mode, "
      "game_id) VALUES(?,?,?,?,?,?,?,?)");
  std::size_t appended = 0;
  for (const auto& a : answers) {
    insert.Reset();
    insert.Bind(1, a.answerId).Bind(2, a.idiom).Bind(3, a.reading).Bind(4, a.meaning);
    insert.Bind(5, a.answeredAt)
        .Bind(6, std::int64_t(a.result))
        .Bind(7, std::int64_t(a.mode))
        .Bind(8, a.gameId);
    if (!insert.Run()) return Fail(insert, error), std::nullopt;
    // OR IGNORE reports success for a repeated answerId too; only the change count of 0 shows it.
    // Skipping the rest keeps the idiom's counts and memory from moving twice for one answer.
    if (sqlite3_changes(db_->db) == 0) continue;  // written before
    ++appended;
    // Read through the same connection, so it sees what earlier rows of this batch wrote: two
    // misses of one idiom take timesMissed from 0 to 1 to 2.
    auto r = Idiom(a.idiom, error);
    if (error != RecordError::None) return std::nullopt;
    if (!r) r = IdiomRecord{};
    r->idiom = a.idiom;
    r->reading = a.reading;
    r->meaning = a.meaning;
    const bool recalled = Recalled(a.result);
    if (recalled) {
      r->timesRight = Plus1(r->timesRight);
    } else {
      r->timesMissed = Plus1(r->timesMissed);
      // Answers can arrive late, from the pending file or a second game, so the time only moves
      // forward: with 2000 stored, an answer at 1500 leaves 2000. An empty time takes the answer's
      // own.
      r->lastMissed = std::max(r->lastMissed.value_or(a.answeredAt), a.answeredAt);
    }
    r->lastAnswered = std::max(r->lastAnswered.value_or(a.answeredAt), a.answeredAt);
    // Starts from the state left by the previous answer, so the order of `answers` is the order in
    // which the model sees them.
    r->memory = NextMemoryState(r->memory, recalled, a.answeredAt);
    // The answer's time goes in as `added`, where it takes effect only for a new idiom or one that
    // was just imported.
    if (!PutIdiom(db_->db, *r, a.answeredAt, error)) return std::nullopt;
  }
  if (!t.Commit(error)) return std::nullopt;
  return appended;
}

bool LearningRecord::Remove(const std::vector<std::string>& idioms, RecordError& error) {
  error = RecordError::None;
  Transaction t(db_->db, error);
  if (!t.began()) return false;
  Statement answers(db_->db, "DELETE FROM answers WHERE idiom = ?");
  Statement state(db_->db, "DELETE FROM idioms WHERE idiom = ?");
  // An idiom that is not in the record deletes nothing and is no error. A failure at any idiom
  // rolls back those before it as well.
  for (const auto& idiom : idioms) {
    answers.Reset();
    state.Reset();
    answers.Bind(1, idiom);
    state.Bind(1, idiom);
    if (!answers.Run()) return Fail(answers, error);
    if (!state.Run()) return Fail(state, error);
  }
  return t.Commit(error);
}

bool LearningRecord::RemoveAll(RecordError& error) {
  error = RecordError::None;
  Transaction t(db_->db, error);
  // The meta table stays: the file keeps its tag, the counter goes on rising, and the import mark
  // prevents the old list from coming back at the next start.
  return t.began() && Exec(db_->db, "DELETE FROM answers; DELETE FROM idioms;", error) && t.Commit(error);
}

std::optional<bool> LearningRecord::Imported(RecordError& error) const {
  error = RecordError::None;
  const auto value = Meta(db_->db, "nigate_imported", error);
  if (error != RecordError::None) return std::nullopt;
  // Only the presence of the mark counts, not its number: an import of an empty list stores "0"
  // and is done all the same.
  return value.has_value();
}

bool LearningRecord::Import(const std::vector<ImportedIdiom>& idioms, RecordError& error,
                            const std::atomic<bool>* stop) {
  error = RecordError::None;
  Transaction t(db_->db, error);
  if (!t.began()) return false;
  // Checked again inside the transaction: a second program may have imported meanwhile.
  const auto done = Meta(db_->db, "nigate_imported", error);
  if (error != RecordError::None) return false;
  // Someone else's import counts as success: none of the rows are added, and the caller gets true.
  if (done) return t.Commit(error);
  for (const auto& i : idioms) {
    // Left uncommitted, the transaction rolls the rows so far back.
    if (stop && stop->load(std::memory_order_relaxed)) return error = RecordError::Other, false;
    RecordError lookup = RecordError::None;
    // One test catches both an idiom already known, which keeps its state, and a failed lookup,
    // which must end the import instead of passing for an unknown idiom.
    if (Idiom(i.idiom, lookup) || lookup != RecordError::None) {
      if (lookup != RecordError::None) return error = lookup, false;
      continue;
    }
    IdiomRecord r;
    r.idiom = i.idiom;
    r.reading = i.reading;
    r.meaning = i.meaning;
    r.timesMissed = i.timesMissed;
    r.timesRight = i.timesRight;
    r.lastMissed = i.lastMissed;
    // The last miss is the only date an imported row carries, so it also stands as the last
    // answer; without one both stay empty.
    r.lastAnswered = i.lastMissed;
    r.memory = ImportedMemoryState(i.lastMissed);
    // The 0 marks the row as imported, until the first Append for this idiom puts in a real time.
    if (!PutIdiom(db_->db, r, 0, error)) return false;
  }
  // The number stored is the length of the list, skipped idioms included: 10 rows of which 3 were
  // known store "10".
  return SetMeta(db_->db, "nigate_imported", std::to_string(idioms.size()), error) && t.Commit(error);
}

}  // namespace nurariko
