#include "driver/dos_run.h"

#include "files/dos_files.h"
#include "files/source_search.h"
#include "format/convert_file.h"
#include "format/line_pass.h"

namespace recase {

int RunDos(const WordList& list, CaseRule rule, ParamBlockRecord& params) {
  DosFiles files;
  LinePass pass(list, rule, kLineCapacity);
  SourceSearch search(params);
  while (search.Pending()) {
    FoundSource source;
    if (search.Next(source) && files.Open(source.Path.View(), source.OutputName.View()))
      ConvertFile(pass, files, source.Path.View(), source.OutputName.View());
  }
  return kStatusOk;
}

}  // namespace recase
