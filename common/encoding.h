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

// The system-code-page rule for reading a text file: bytes that are valid
// UTF-8 (a byte-order mark is dropped) are UTF-8, anything else is CP932.
std::string DecodeTextFile(std::string_view bytes);

}  // namespace nurariko
