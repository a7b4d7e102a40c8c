// Entry names at the tool's edge: UTF-8 on the command line and on screen,
// Shift-JIS (code page 932) inside the archive.
#pragma once

#include <string>
#include <string_view>

namespace nurariko::qdatool {

// A name as typed, in archive form. "\xHH" stands for the byte HH and "\\"
// for one backslash, so that every name `list` prints can be typed back.
// Throws std::runtime_error for text that is not UTF-8, a character that
// code page 932 cannot hold, or a broken escape.
std::string TypedNameToArchive(std::string_view typed);
// A file's own name in archive form; a backslash in it is just a backslash.
std::string FileNameToArchive(std::string_view fileName);
// A stored name as `list` prints it: UTF-8, with "\xHH" for every byte that
// is no character of code page 932 (or would not read back as the same
// bytes, or is a control byte) and "\\" for a backslash.
std::string PrintableName(std::string_view stored);

}  // namespace nurariko::qdatool
