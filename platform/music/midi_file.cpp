#include "platform/music/midi_file.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "common/files.h"

namespace nurariko {

namespace {

// A cursor over bytes that turns every read past the end into a failure.
class Reader {
 public:
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}
  bool AtEnd() const { return pos_ >= bytes_.size(); }
  std::size_t Left() const { return bytes_.size() - pos_; }
  bool Skip(std::size_t n) {
    if (n > Left()) return false;
    pos_ += n;
    return true;
  }
  std::optional<std::uint32_t> Big(int n) {
    if (std::size_t(n) > Left()) return std::nullopt;
    std::uint32_t v = 0;
    for (int i = 0; i < n; ++i) v = v << 8 | std::uint8_t(bytes_[pos_++]);
    return v;
  }
  // A variable-length quantity: at most four bytes, seven bits each.
  std::optional<std::uint32_t> Vlq() {
    std::uint32_t v = 0;
    for (int i = 0; i < 4; ++i) {
      const auto b = Big(1);
      if (!b) return std::nullopt;
      v = v << 7 | (*b & 0x7F);
      if (!(*b & 0x80)) return v;
    }
    return std::nullopt;
  }
  std::string_view Take(std::size_t n) {
    n = std::min(n, Left());
    const auto part = bytes_.substr(pos_, n);
    pos_ += n;
    return part;
  }

 private:
  std::string_view bytes_;
  std::size_t pos_ = 0;
};

struct TrackFacts {
  std::uint64_t notesEndTick = 0;
  bool hasNote = false;
};

// Tempo changes in the order of their ticks; at one tick the last one counts.
using TempoMap = std::vector<std::pair<std::uint64_t, std::uint32_t>>;

// What the checker and the synthesiser spend follows what is accepted, not
// what the file holds: far above any real piece (a long orchestral file has
// some tens of thousands of notes and a few hundred tempo changes).
struct EventBudget {
  std::size_t events = kMidiEventCap;
  std::size_t tempos = kMidiTempoChangeCap;
  bool exceeded = false;
};

// Walks one track's events; a fault ends the track where it stands, as a
// synthesiser would stop playing it there.
TrackFacts ReadTrack(std::string_view track, TempoMap& tempos, EventBudget& budget) {
  Reader r(track);
  TrackFacts facts;
  std::uint64_t tick = 0;
  int sounding = 0;
  std::uint8_t running = 0;
  while (!r.AtEnd()) {
    const auto delta = r.Vlq();
    const auto first = delta ? r.Big(1) : std::nullopt;
    if (!first) break;
    if (budget.events == 0) {
      budget.exceeded = true;
      break;
    }
    --budget.events;
    tick += *delta;
    std::uint8_t status = std::uint8_t(*first);
    if (status == 0xFF) {  // meta event
      const auto type = r.Big(1);
      const auto length = type ? r.Vlq() : std::nullopt;
      if (!length || *length > r.Left()) break;
      if (*type == 0x51 && *length == 3) {
        if (budget.tempos == 0) {
          budget.exceeded = true;
          break;
        }
        --budget.tempos;
        tempos.emplace_back(tick, *Reader(r.Take(3)).Big(3));
      } else {
        r.Skip(*length);
      }
      if (*type == 0x2F) break;  // end of track
      continue;
    }
    if (status == 0xF0 || status == 0xF7) {  // system exclusive
      const auto length = r.Vlq();
      if (!length || !r.Skip(*length)) break;
      continue;
    }
    std::optional<std::uint32_t> data1;
    if (status & 0x80) {
      if (status > 0xEF) break;  // no other system message belongs in a file
      running = status;
      data1 = r.Big(1);
    } else {
      if (!running) break;
      data1 = *first;
      status = running;
    }
    const int kind = status >> 4;
    const bool twoBytes = kind != 0xC && kind != 0xD;
    const auto data2 = twoBytes ? r.Big(1) : std::optional<std::uint32_t>(0);
    if (!data1 || !data2) break;
    const bool noteOn = kind == 0x9 && *data2 > 0;
    const bool noteOff = kind == 0x8 || (kind == 0x9 && *data2 == 0);
    if (noteOn) {
      facts.hasNote = true;
      ++sounding;
    }
    if (noteOn || noteOff) facts.notesEndTick = std::max(facts.notesEndTick, tick);
    if (noteOff && sounding > 0) --sounding;
  }
  // Notes never released sound until the track ends.
  if (sounding > 0) facts.notesEndTick = std::max(facts.notesEndTick, tick);
  return facts;
}

// Milliseconds from the start to `tick` under the tempo changes; 120 beats a
// minute until the first. A negative division counts SMPTE frames instead.
double TickToMs(std::uint64_t tick, std::int16_t division, const TempoMap& tempos) {
  if (division < 0) {
    const int framesPerSecond = -(division >> 8);
    const int ticksPerFrame = division & 0xFF;
    return double(tick) * 1000.0 / (framesPerSecond * std::max(ticksPerFrame, 1));
  }
  double ms = 0;
  std::uint64_t at = 0;
  std::uint32_t usPerBeat = 500000;
  for (const auto& [changeAt, tempo] : tempos) {
    if (changeAt >= tick) break;
    ms += double(changeAt - at) * usPerBeat / 1000.0 / division;
    at = changeAt;
    usPerBeat = tempo;
  }
  return ms + double(tick - at) * usPerBeat / 1000.0 / division;
}

}  // namespace

std::optional<std::uint32_t> MidiNotesEndMs(std::string_view bytes) {
  Reader r(bytes);
  const auto magic = r.Big(4), length = r.Big(4);
  if (!magic || *magic != 0x4D546864u /* MThd */ || !length || *length < 6 || *length > r.Left()) return {};
  const auto format = r.Big(2), tracks = r.Big(2), division = r.Big(2);
  if (*format > 2 || *tracks == 0 || *division == 0) return {};
  const auto divisionSigned = std::int16_t(std::uint16_t(*division));
  if (divisionSigned < 0 && ((-(divisionSigned >> 8)) <= 0 || (divisionSigned & 0xFF) == 0)) return {};
  r.Skip(*length - 6);

  TempoMap tempos;
  EventBudget budget;
  std::vector<TrackFacts> found;
  while (r.Left() >= 8 && found.size() < *tracks && !budget.exceeded) {
    const auto id = *r.Big(4);
    const auto size = *r.Big(4);
    // A last track cut short is read as far as it goes.
    const std::string_view chunk = r.Take(size);
    if (id == 0x4D54726Bu /* MTrk */) found.push_back(ReadTrack(chunk, tempos, budget));
  }
  // Refused whole: a piece cut at the budget would end somewhere in its middle.
  if (budget.exceeded) return {};
  std::stable_sort(tempos.begin(), tempos.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  std::uint64_t endTick = 0;
  bool hasNote = false;
  for (const TrackFacts& t : found) {
    hasNote = hasNote || t.hasNote;
    endTick = std::max(endTick, t.notesEndTick);
  }
  if (!hasNote) return {};
  const double ms = TickToMs(endTick, divisionSigned, tempos);
  // Notes that all end at the start sound for no time at all: like no note.
  if (ms > double(UINT32_MAX) || std::llround(ms) == 0) return {};
  return std::uint32_t(std::llround(ms));
}

std::optional<MidiPiece> ReadMidiFile(const std::string& path) {
  if (path.empty()) return {};
  auto bytes = ReadFileBounded(path, kMidiFileCap);
  if (!bytes) return {};
  const auto end = MidiNotesEndMs(*bytes);
  if (!end) return {};
  return MidiPiece{std::move(*bytes), *end};
}

}  // namespace nurariko
