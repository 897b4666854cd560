#include "dos/convert_file.h"

#include <cstdint>
#include <cstring>

#include "base/constants.h"
#include "base/short_string.h"
#include "core/line_run.h"
#include "core/text_input.h"
#include "dos/progress.h"

namespace recase {

namespace {

constexpr const char* kLoneLfNoteOpen = "Note: ";
constexpr const char* kLoneLfNoteClose =
    " has Linux line ends (LF alone); read as long lines. Try recase --in-place or --stdout.";
static_assert(kTextBufferSlack >= LinePass::kSlack && kTextBufferSlack >= kLineRunReach);

// Converts the lines that stand whole in the block just read, each with its
// CR LF and at most 255 characters, from the block into their place in the
// writer's buffer: a line of such a source comes out as it went in but for
// the case of the listed words. Lines of code go through in runs, the lines
// of a COMMENT block one by one. Stops at the first line that must go the
// usual way: one that may open a COMMENT block, has no LF after its CR, is
// longer, goes on past the block, or would fill the writer's buffer. False,
// with failure, when a write fails or the screen stops.
bool ConvertWholeLines(LinePass& pass, LineReader& reader, LineWriter& writer, ProgressRow& progress,
                       std::uint16_t& line_number, RunFailure& failure) {
  const SourceBlock block = reader.Unread();
  const unsigned char* at = block.Begin;
  for (;;) {
    if (pass.State() == CommentState::Code) {
      const std::size_t left = static_cast<std::size_t>(block.End - at);
      const std::size_t room = writer.RoomLeft(kLineRunReach);
      unsigned char* out = writer.Room(0, kLineRunReach);
      const LineRun run = ConvertLineRun(pass.Spelling(), pass.Rule(), LineEnds::Dos, at, left < room ? left : room,
                                         out, nullptr);
      if (run.Lines != 0) {
        if (!writer.TakeRoom(run.Bytes, failure)) return false;
        at += run.Bytes;
        if (!progress.ShowLineNumbers(line_number, run.Lines)) {
          failure = progress.Screen().Failure();
          return false;
        }
      }
    }
    // The next line on its own, as the run stopped before it.
    const long length = WholeLineLength(at, static_cast<std::size_t>(block.End - at));
    if (length < 0) break;
    const auto n = static_cast<std::size_t>(length);
    unsigned char* out = writer.Room(n + 2, LinePass::kSlack);
    if (out == nullptr) break;
    detail::CopyBytes<kLineCapacity + 2>(out, at, n + 2);
    if (!pass.ConvertInto(at, n, out)) break;
    if (!writer.TakeRoom(n + 2, failure)) return false;
    if (!progress.ShowLineNumber(line_number)) {
      failure = progress.Screen().Failure();
      return false;
    }
    ++line_number;
    at += n + 2;
  }
  reader.Take(static_cast<std::size_t>(at - block.Begin));
  return true;
}
}  // namespace

bool ConvertFile(LinePass& pass, DosFiles& files, ProgressRow& progress, std::string_view source_path,
                 std::string_view output_name, RunFailure& failure) {
  LineReader& reader = files.Reader();
  LineWriter& writer = files.Writer();
  Console& console = progress.Screen();
  if (!progress.ShowHeader(source_path, output_name)) {
    failure = console.Failure();
    return false;
  }
  pass.StartSource();
  std::uint16_t line_number = 1;  // wraps after 65535, as the row shows it
  Line line;
  LineOverflow rest;
  for (;;) {
    if (!ConvertWholeLines(pass, reader, writer, progress, line_number, failure)) return false;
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
  return files.Finish(failure);
}

}  // namespace recase
