#include "modes/unified_diff.h"

#include <cstdio>

#include "base/quoted_name.h"

namespace recase {
namespace {

constexpr std::string_view kNoNewline = "\\ No newline at end of file\n";
constexpr std::size_t kTimeTextCapacity = 128;
constexpr long kSecondsPerMinute = 60;
constexpr long kMinutesPerHour = 60;

}  // namespace

void AppendDiffLine(std::string& out, char mark, std::string_view line) {
  out += mark;
  out += line;
  if (line.empty() || line.back() != '\n') {
    out += '\n';
    out += kNoNewline;
  }
}

std::string DiffRange(std::size_t first, std::size_t count) {
  std::string range = std::to_string(first);
  if (count != 1) range += "," + std::to_string(count);
  return range;
}

std::string DiffHeaders(std::string_view name, std::string_view old_time, std::string_view new_time) {
  const std::string quoted = QuotedName(name);
  const auto line = [&](std::string_view mark, std::string_view time) {
    return std::string(mark) + quoted + (time.empty() ? "" : "\t" + std::string(time)) + "\n";
  };
  return line("--- ", old_time) + line("+++ ", new_time);
}

std::string TimeText(const FileTime& time) {
  LocalTime local;
  return LocalTimeOf(time, local) ? TimeText(local, time.Nanoseconds) : "";
}

std::string TimeText(const LocalTime& local, std::uint32_t nanoseconds) {
  // The offset in whole minutes, as +HHMM or -HHMM.
  const long offset_minutes = local.OffsetSeconds / kSecondsPerMinute;
  const long offset = offset_minutes < 0 ? -offset_minutes : offset_minutes;
  char text[kTimeTextCapacity];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:%02d:%02d.%09u %c%02ld%02ld", local.Year, local.Month,
                local.Day, local.Hour, local.Minute, local.Second, static_cast<unsigned>(nanoseconds),
                offset_minutes < 0 ? '-' : '+', offset / kMinutesPerHour, offset % kMinutesPerHour);
  return text;
}

}  // namespace recase
