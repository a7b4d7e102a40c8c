#include "game/core/save_record.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <initializer_list>

namespace nurariko {
namespace {

using Image = std::array<std::byte, SaveRecord::kSize>;

// Little-endian field writer over the record image; padding stays zero.
class Writer {
 public:
  explicit Writer(Image& image) : image_(image) {}
  void Skip(std::size_t n) { at_ += n; }
  void U8(std::uint8_t v) { image_[at_++] = std::byte(v); }
  void I32(std::int32_t v) {
    const auto u = std::uint32_t(v);
    for (int i = 0; i < 4; ++i) U8(std::uint8_t(u >> (8 * i)));
  }
  void Object(const SavedObject& o) {
    for (std::int32_t v : {o.X, o.Y, o.VX, o.VY, o.Angle}) I32(v);
    U8(o.Active);
    Skip(3);
    I32(o.Mode);
  }
  std::size_t At() const { return at_; }

 private:
  Image& image_;
  std::size_t at_ = 0;
};

class Reader {
 public:
  explicit Reader(const Image& image) : image_(image) {}
  void Skip(std::size_t n) { at_ += n; }
  std::uint8_t U8() { return std::uint8_t(image_[at_++]); }
  std::int32_t I32() {
    std::uint32_t u = 0;
    for (int i = 0; i < 4; ++i) u |= std::uint32_t(U8()) << (8 * i);
    return std::int32_t(u);
  }
  SavedObject Object() {
    SavedObject o;
    for (std::int32_t* v : {&o.X, &o.Y, &o.VX, &o.VY, &o.Angle}) *v = I32();
    o.Active = U8();
    Skip(3);
    o.Mode = I32();
    return o;
  }

 private:
  const Image& image_;
  std::size_t at_ = 0;
};

// One layout for both directions: Field(io, value) writes or reads in the
// record's order, so the offsets cannot drift apart.
void Field(Writer& w, const std::int32_t& v) { w.I32(v); }
void Field(Writer& w, const std::uint8_t& v) { w.U8(v); }
void Field(Writer& w, const SavedObject& v) { w.Object(v); }
void Field(Reader& r, std::int32_t& v) { v = r.I32(); }
void Field(Reader& r, std::uint8_t& v) { v = r.U8(); }
void Field(Reader& r, SavedObject& v) { v = r.Object(); }

template <typename IO, typename T, std::size_t N>
void Field(IO& io, std::array<T, N>& a) {
  for (auto& v : a) Field(io, v);
}
template <typename T, std::size_t N>
void Field(Writer& w, const std::array<T, N>& a) {
  for (const auto& v : a) Field(w, v);
}

template <typename IO, typename Record>
void Layout(IO& io, Record& r) {
  Field(io, r.Ball);              // 0
  Field(io, r.Shark);             // 224
  Field(io, r.AnswerCount);       // 252
  Field(io, r.RoundIdiomIndex);   // 256
  Field(io, r.BallCharPos);       // 264
  Field(io, r.SlotBall);          // 296
  Field(io, r.BuiltinUsed);       // 328
  io.Skip(2);                     // 498
  Field(io, r.BuiltinUsedCount);  // 500
  Field(io, r.RowResult);         // 504
  Field(io, r.RowMatch);          // 512
  Field(io, r.Score);             // 520
  Field(io, r.HighScore);         // 524
  Field(io, r.CountdownElapsed);  // 528
  Field(io, r.CountdownTicks);    // 532
  Field(io, r.CorrectCount);      // 536
  Field(io, r.Streak);            // 540
  Field(io, r.Health);            // 544
  Field(io, r.Stage);             // 548
  Field(io, r.StageCleared);      // 552
  io.Skip(3);                     // 553
  Field(io, r.StageStartScore);   // 556
  Field(io, r.StageStartHealth);  // 560
}

template <typename T, std::size_t N>
bool AllWithin(const std::array<T, N>& a, T low, T high) {
  return std::all_of(a.begin(), a.end(), [&](T v) { return v >= low && v <= high; });
}

}  // namespace

std::array<std::byte, SaveRecord::kSize> PackSaveRecord(const SaveRecord& r) {
  Image image{};
  Writer w(image);
  Layout(w, r);
  assert(w.At() == SaveRecord::kSize);
  return image;
}

void UnpackSaveRecord(std::span<const std::byte> bytes, SaveRecord& into) {
  // The bytes read replace the start of the record's image, the rest keeps
  // what was there: a short file overwrites only the fields (or the low bytes
  // of the field) it reaches.
  Image image = PackSaveRecord(into);
  std::memcpy(image.data(), bytes.data(), std::min(bytes.size(), image.size()));
  Reader r(image);
  Layout(r, into);
}

bool HasUsableSavedGame(const SaveRecord& r) {
  if (r.CorrectCount < 0) return false;
  // Values that address the game's arrays. An index of 170 or more names an
  // added idiom, rebuilt from tuika.ini, so only negatives are out of range.
  const bool inRange = r.AnswerCount >= 0 && r.AnswerCount <= 8 &&
                       AllWithin(r.RoundIdiomIndex, 0, INT32_MAX) && AllWithin(r.BallCharPos, 0, 7) &&
                       AllWithin(r.SlotBall, -1, 7);
  if (!inRange) return false;
  // A pool count below its flags would leave the question draw searching for
  // an unasked idiom that does not exist.
  const auto asked =
      std::count_if(r.BuiltinUsed.begin(), r.BuiltinUsed.end(), [](std::uint8_t f) { return f != 0; });
  return r.BuiltinUsedCount == asked;
}

}  // namespace nurariko
