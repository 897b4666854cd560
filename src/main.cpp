// recase: rewrites the letter case of MASM reserved words.
#include <new>

#include "common/console.h"
#include "common/interrupt.h"
#include "common/program_args.h"
#include "common/standard_streams.h"
#include "dictionary/word_list.h"
#include "driver/command_line.h"
#include "driver/run_end.h"
#include "files/line_slots.h"
#include "files/source_search.h"
#include "format/convert_file.h"

using namespace recase;

int main(int argc, char** argv) {
  try {
    OpenStandardStreams();
    SetProgramArgs(argc, argv);
    InstallInterruptHandlers();
    ConsoleStart();

    ParseCommandLine();
    LoadWordList();
    TakeLineSlots();

    ClearSearch();
    while (!SearchState.FoundName.empty() || ParamBlock.Current < ParamBlock.Count) {
      if (OpenNextSource()) ConvertFile();
    }
    EndRun(kStatusOk);
  } catch (const std::bad_alloc&) {
    FailRun(kErrorNoMemory, FailPoint::Unknown);
  }
}
