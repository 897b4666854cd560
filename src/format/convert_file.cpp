#include "format/convert_file.h"

#include <cstdint>
#include <cstring>

#include "common/console.h"
#include "common/constants.h"
#include "common/short_string.h"
#include "common/text_input.h"
#include "files/line_reader.h"
#include "files/line_writer.h"
#include "format/progress.h"

namespace recase {

namespace {
static_assert(kTextBufferSlack >= LinePass::kSlack);

// Converts the lines that stand whole in the block just read, each with its
// CR LF and at most 255 characters, where they stand, and puts them out in
// one piece: a line of such a source comes out as it went in but for the
// case of the listed words. Stops at the first line that must go the usual
// way: one that may open a COMMENT block, has no LF after its CR, is
// longer, or goes on past the block.
void ConvertWholeLines(LinePass& pass, std::uint16_t& line_number) {
  const SourceBlock block = UnreadSourceBytes();
  unsigned char* at = block.Begin;
  for (;;) {
    const auto left = static_cast<std::size_t>(block.End - at);
    const void* found = std::memchr(at, kCR, left < kLineCapacity + 1 ? left : kLineCapacity + 1);
    if (found == nullptr) break;
    auto* cr = static_cast<unsigned char*>(const_cast<void*>(found));
    if (cr + 1 == block.End || cr[1] != kLF) break;
    if (!pass.ConvertInPlace(at, static_cast<std::size_t>(cr - at))) break;
    ShowLineNumber(line_number);
    ++line_number;
    at = cr + 2;
  }
  const auto taken = static_cast<std::size_t>(at - block.Begin);
  PutBytesNow(block.Begin, taken);
  TakeSourceBytes(taken);
}
}  // namespace

void ConvertFile(LinePass& pass, std::string_view source_path, std::string_view output_name) {
  ShowProgressHeader(source_path, output_name);
  pass.StartSource();
  std::uint16_t line_number = 1;  // wraps after 65535, as the row shows it
  Line line;
  LineOverflow rest;
  for (;;) {
    ConvertWholeLines(pass, line_number);
    if (!ReadOneLine(line, rest)) break;
    const ConvertedLine converted = pass.Convert(line.View());
    if (converted.CommentError) ShowCommentError(line_number);
    PutLineNow(converted.Text, rest);
    ShowLineNumber(line_number);
    ++line_number;
  }
  ConsoleLineEnd();
  if (SourceHasLoneLf()) {
    ConsoleWrite(kLoneLfNoteOpen);
    ConsoleWrite(source_path);
    ConsoleWrite(kLoneLfNoteClose);
    ConsoleLineEnd();
  }
  FinishOutput();
}

}  // namespace recase
