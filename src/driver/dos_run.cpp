#include "driver/dos_run.h"

#include "files/dos_files.h"
#include "files/source_search.h"
#include "format/convert_file.h"
#include "format/line_pass.h"

namespace recase {

bool RunDos(const WordList& list, CaseRule rule, ParamBlockRecord& params, RunFailure& failure) {
  DosFiles files;
  LinePass pass(list, rule, kLineCapacity);
  SourceSearch search(params);
  while (search.Pending()) {
    FoundSource source;
    if (!search.Next(source)) continue;
    switch (files.Open(source.Path.View(), source.OutputName.View(), failure)) {
      case DosFiles::OpenResult::Failed:
        return false;
      case DosFiles::OpenResult::Skipped:
        break;
      case DosFiles::OpenResult::Opened:
        if (!ConvertFile(pass, files, source.Path.View(), source.OutputName.View(), failure)) return false;
        break;
    }
  }
  return true;
}

}  // namespace recase
