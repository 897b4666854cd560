// recase: rewrites the letter case of MASM reserved words.
#include <new>

#include "common/console.h"
#include "common/interrupt.h"
#include "common/process_end.h"
#include "common/program_args.h"
#include "common/standard_streams.h"
#include "driver/command_line.h"
#include "driver/dos_run.h"
#include "driver/linux_run.h"
#include "driver/list_run.h"
#include "driver/long_options.h"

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
    ParamBlockRecord params;
    const CaseRule rule = ParseCommandLine(params);
    const WordList list = LoadRunWordList(options);
    EndRun(RunDos(list, rule, params));
  } catch (const std::bad_alloc&) {
    FailRun(kErrorNoMemory, FailPoint::Unknown);
  }
}
