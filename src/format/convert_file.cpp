#include "format/convert_file.h"

#include <cstdint>

#include "common/console.h"
#include "common/constants.h"
#include "common/short_string.h"
#include "common/text_input.h"
#include "files/line_reader.h"
#include "files/line_writer.h"
#include "format/progress.h"

namespace recase {

void ConvertFile(LinePass& pass, std::string_view source_path, std::string_view output_name) {
  ShowProgressHeader(source_path, output_name);
  pass.StartSource();
  std::uint16_t line_number = 1;  // wraps after 65535, as the row shows it
  LineOverflow rest;
  while (const Line* line = NextLine(rest)) {
    const ConvertedLine converted = pass.Convert(line->View());
    if (converted.CommentError) ShowCommentError(line_number);
    PutLine(converted.Text, rest);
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
