// Text encodings. Inside the programs text is UTF-8 (idiom texts UTF-16);
// files from the Windows version are Shift-JIS (code page 932).
// Invalid input never fails: it is replaced (U+FFFD, or '?' in CP932).
#pragma once

#include <string>
#include <string_view>

namespace nurariko {

std::u16string Utf8ToUtf16(std::string_view utf8);
std::string Utf16ToUtf8(std::u16string_view utf16);
std::string Cp932ToUtf8(std::string_view cp932);
std::string Utf8ToCp932(std::string_view utf8);
bool IsValidUtf8(std::string_view bytes);

// Characters as a player counts them: a surrogate pair (a character outside
// the basic plane, as 𠮟 or 𠮷) is one character, not two UTF-16 units.
std::size_t CharacterCount(std::u16string_view text);
// The character at a position counted so, whole; empty past the end.
std::u16string CharacterAt(std::u16string_view text, std::size_t position);

// The system-code-page rule for reading a text file: bytes that are valid
// UTF-8 (a byte-order mark is dropped) are UTF-8, anything else is CP932.
std::string DecodeTextFile(std::string_view bytes);

}  // namespace nurariko
