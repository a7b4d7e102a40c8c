// The pair-coded format's expansion written down as plainly as it is
// described: fixed tables, a 256-byte stack, one push and one pop for every
// code taken apart. The yardstick of the archive benchmark and the reference
// the expander's results are compared with. It trusts its input: only
// well-formed blocks.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace nurariko::test {

// Expands every block of `packed` into `out` and returns the number of bytes
// the blocks expand to; bytes beyond `out` are counted but dropped.
inline std::size_t PlainExpand(std::span<const std::byte> packed, std::span<std::byte> out) {
  const auto* in = reinterpret_cast<const unsigned char*>(packed.data());
  const std::size_t size = packed.size();
  unsigned char left[256];
  unsigned char right[256] = {};
  unsigned char stack[256];
  std::size_t p = 0;
  std::size_t o = 0;
  while (p < size) {
    for (int k = 0; k < 256; ++k) left[k] = static_cast<unsigned char>(k);
    int c = 0;
    int n = in[p++];
    for (;;) {
      if (n > 127) {
        c += n - 127;
        n = 0;
      }
      if (c == 256) break;
      for (int i = 0; i <= n; ++i) {
        const unsigned char l = in[p++];
        left[c] = l;
        if (l != c) right[c] = in[p++];
        ++c;
      }
      if (c == 256) break;
      n = in[p++];
    }
    std::uint32_t m = in[p] | in[p + 1] << 8 | in[p + 2] << 16 | static_cast<std::uint32_t>(in[p + 3]) << 24;
    p += 4;
    int depth = 0;
    for (;;) {
      unsigned char x;
      if (depth > 0) {
        x = stack[--depth];
      } else {
        if (m == 0) break;
        --m;
        x = in[p++];
      }
      if (left[x] == x) {
        if (o < out.size()) out[o] = static_cast<std::byte>(x);
        ++o;
      } else {
        stack[depth++] = right[x];
        stack[depth++] = left[x];
      }
    }
  }
  return o;
}

}  // namespace nurariko::test
