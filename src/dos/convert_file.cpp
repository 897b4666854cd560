#include "dos/convert_file.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "base/constants.h"
#include "base/short_string.h"
#include "core/text_input.h"
#include "dos/progress.h"
#include "dos/whole_lines.h"

namespace recase {

namespace {

constexpr const char* kLoneLfNoteOpen = "Note: ";
constexpr const char* kLoneLfNoteClose =
    " has Linux line ends (LF alone); read as long lines. Try recase --in-place or --stdout.";

// Shows count line numbers from line_number on; false, with failure, once
// the screen has stopped.
bool ShowLines(ProgressRow& progress, std::uint16_t& line_number, std::size_t count, RunFailure& failure) {
  if (count == 0 || progress.ShowLineNumbers(line_number, count)) return true;
  failure = progress.Screen().Failure();
  return false;
}

// Puts the n bytes of whole lines at converted into the writer and shows
// their numbers, as converting them in the writer's buffer would: the line
// that fills the buffer is written before its number is shown, so that a
// failed write leaves the screen as it would be then.
bool PutWholeLines(const unsigned char* converted, std::size_t n, std::size_t lines, LineWriter& writer,
                   ProgressRow& progress, std::uint16_t& line_number, RunFailure& failure) {
  while (n != 0) {
    const std::size_t room = writer.RoomLeft(0);
    std::size_t before = n;
    if (n >= room) {
      // Each line ends with CR LF and holds no other CR.
      before = room > 2 ? room - 2 : 0;
      while (before != 0 && converted[before - 1] != kCR) --before;
      if (before != 0) ++before;
    }
    // The lines are counted on the shorter side of the cut.
    std::size_t before_lines = lines;
    if (before != n && before <= n / 2) {
      before_lines = static_cast<std::size_t>(std::count(converted, converted + before, kCR));
    } else if (before != n) {
      before_lines = lines - static_cast<std::size_t>(std::count(converted + before, converted + n, kCR));
    }
    std::memcpy(writer.Room(0, 0), converted, before);
    if (!writer.TakeRoom(before, failure) || !ShowLines(progress, line_number, before_lines, failure)) return false;
    converted += before;
    n -= before;
    lines -= before_lines;
    if (n == 0) break;
    const auto length =
        static_cast<std::size_t>(static_cast<const unsigned char*>(std::memchr(converted, kCR, n)) - converted);
    if (!writer.PutLine({reinterpret_cast<const char*>(converted), length}, LineOverflow{}, failure) ||
        !ShowLines(progress, line_number, 1, failure))
      return false;
    converted += length + 2;
    n -= length + 2;
    --lines;
  }
  return true;
}

// Puts the lines of a part that a worker converted into the writer, with
// the screen as converting them here would have shown it.
bool PutPart(const BlockParts::Part& part, const LineReader& reader, LineWriter& writer, ProgressRow& progress,
             std::uint16_t& line_number, RunFailure& failure) {
  std::size_t at = 0;
  for (const UsualLine& usual : part.Usual) {
    if (!PutWholeLines(part.Out + at, usual.At - at, usual.LinesBefore, writer, progress, line_number, failure))
      return false;
    if (usual.CommentError && !progress.ShowCommentError(line_number)) {
      failure = progress.Screen().Failure();
      return false;
    }
    const LineOverflow rest{usual.Rest == 0 ? 0 : reader.OffsetOf(part.Begin + usual.At + usual.Length), usual.Rest};
    if (!writer.PutLine({reinterpret_cast<const char*>(part.Out + usual.At), usual.Length}, rest, failure) ||
        !ShowLines(progress, line_number, 1, failure))
      return false;
    at = usual.Next;
  }
  return PutWholeLines(part.Out + at, part.Bytes - at, part.LinesAfter, writer, progress, line_number, failure);
}

// Converts the lines that stand whole in the block just read, each with its
// CR LF and at most 255 characters, from the block into their place in the
// writer's buffer, or takes them as a worker converted them: a line of such
// a source comes out as it went in but for the case of the listed words.
// Stops at the first line that must go the usual way (see
// ConvertWholeLines) or would fill the writer's buffer. False, with
// failure, when a write fails or the screen stops.
bool ConvertBlockLines(LinePass& pass, LineReader& reader, LineWriter& writer, ProgressRow& progress,
                       BlockParts& parts, std::uint16_t& line_number, RunFailure& failure) {
  const SourceBlock block = reader.Unread();
  parts.Cut(reader);
  const unsigned char* at = block.Begin;
  for (;;) {
    const unsigned char* next = parts.NextBegin();
    if (next == at) {
      // A part is taken where no COMMENT block is open before it, as its
      // worker took it to be; else the run converts it itself.
      const BlockParts::Part& part = parts.Take();
      if (pass.State() == CommentState::Code) {
        if (!PutPart(part, reader, writer, progress, line_number, failure)) return false;
        at += part.Bytes;
        pass.Resume(part.State, part.Delimiter);
      }
      continue;
    }
    const auto left = static_cast<std::size_t>((next != nullptr ? next : block.End) - at);
    const std::size_t room = writer.RoomLeft(LinePass::kSlack);
    if (room == 0) break;
    const LineRun run = ConvertWholeLines(pass, at, left < room ? left : room, writer.Room(0, LinePass::kSlack));
    if (run.Lines == 0) break;
    if (!writer.TakeRoom(run.Bytes, failure)) return false;
    at += run.Bytes;
    if (!ShowLines(progress, line_number, run.Lines, failure)) return false;
  }
  reader.Take(static_cast<std::size_t>(at - block.Begin));
  return true;
}

}  // namespace

bool ConvertFile(LinePass& pass, DosFiles& files, ProgressRow& progress, BlockParts& parts,
                 std::string_view source_path, std::string_view output_name, RunFailure& failure) {
  LineReader& reader = files.Reader();
  LineWriter& writer = files.Writer();
  Console& console = progress.Screen();
  if (!progress.ShowHeader(source_path, output_name)) {
    failure = console.Failure();
    return false;
  }
  // The workers may be reading the source, and converting from the
  // reader's block, until the conversion ends, whatever ends it.
  struct DropParts {
    BlockParts& Parts;
    ~DropParts() { Parts.Drop(); }
  } drop{parts};
  pass.StartSource();
  std::uint16_t line_number = 1;  // wraps after 65535, as the row shows it
  Line line;
  LineOverflow rest;
  for (;;) {
    if (!ConvertBlockLines(pass, reader, writer, progress, parts, line_number, failure)) return false;
    const ReadResult read = reader.ReadLine(line, rest, failure);
    if (read == ReadResult::Failed) return false;
    if (read == ReadResult::Ended) break;
    const ConvertedLine converted = pass.Convert(line.View());
    if (converted.CommentError && !progress.ShowCommentError(line_number)) {
      failure = console.Failure();
      return false;
    }
    if (!writer.PutLine(converted.Text, rest, failure)) return false;
    if (!progress.ShowLineNumber(line_number)) {
      failure = console.Failure();
      return false;
    }
    ++line_number;
  }
  console.LineEnd();
  if (reader.HasLoneLf()) {
    console.Write(kLoneLfNoteOpen);
    console.Write(source_path);
    console.Write(kLoneLfNoteClose);
    console.LineEnd();
  }
  if (console.Stopped()) {
    failure = console.Failure();
    return false;
  }
  parts.Drop();
  return files.Finish(failure);
}

}  // namespace recase
