// recase: rewrites the letter case of MASM reserved words.
#include <new>

#include "common/console.h"
#include "common/interrupt.h"
#include "common/process_end.h"
#include "common/program_args.h"
#include "common/standard_streams.h"
#include "driver/command_line.h"
#include "driver/linux_run.h"
#include "driver/list_run.h"
#include "driver/long_options.h"
#include "files/line_slots.h"
#include "files/source_search.h"
#include "format/convert_file.h"
#include "format/line_pass.h"

using namespace recase;

int main(int argc, char** argv) {
  try {
    OpenStandardStreams();
    SetProgramArgs(argc, argv);
    ConsoleStart();

    const LongOptions options = ParseLongOptions();
    if (options.Mode != LinuxMode::None) {
      IgnoreWriteSignals();
      if (options.Mode == LinuxMode::CheckList) EndRun(RunListCheck(options));
      const WordList list = LoadRunWordList(options);
      EndRun(RunLinuxMode(options, list));
    }

    InstallInterruptHandlers();
    const CaseRule rule = ParseCommandLine();
    const WordList list = LoadRunWordList(options);
    TakeLineSlots();
    LinePass pass(list, rule, kLineCapacity);

    ClearSearch();
    while (!SearchState.FoundName.empty() || ParamBlock.Current < ParamBlock.Count) {
      if (OpenNextSource(ParamBlock)) ConvertFile(pass, ParamBlock.CurrentItem(), OutputName.View());
    }
    EndRun(kStatusOk);
  } catch (const std::bad_alloc&) {
    FailRun(kErrorNoMemory, FailPoint::Unknown);
  }
}
