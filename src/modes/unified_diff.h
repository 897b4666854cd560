// What a conversion would change, as `diff -u` writes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/native_files.h"

namespace recase {

// The lines of context around each change, in both diffs of the modes.
inline constexpr std::size_t kDiffContext = 3;

// Appends line (with its LF where it has one) after mark, and diff's note
// where the line has no LF.
void AppendDiffLine(std::string& out, char mark, std::string_view line);
// "5" for one line, "5,3" for more, as diff writes a range.
std::string DiffRange(std::size_t first, std::size_t count);

// The header lines of a diff of the file name: "--- NAME" and "+++ NAME",
// the name quoted where a tab, a line end, a '"' or a '\' would cut or
// mislead patch and git apply (QuotedName), each line with a tab and its time
// after it where one is given.
std::string DiffHeaders(std::string_view name, std::string_view old_time, std::string_view new_time);

// "YYYY-MM-DD HH:MM:SS.NNNNNNNNN +ZZZZ", as diff -u writes a file's time:
// the local time and its offset from UTC (on Windows: UTC, "+0000"). Empty
// when the system cannot tell the local time.
std::string TimeText(const FileTime& time);
// The same of a local time and the nanoseconds of its second.
std::string TimeText(const LocalTime& local, std::uint32_t nanoseconds);

}  // namespace recase
