// recase: rewrites the letter case of MASM reserved words.
#include <new>
#include <optional>

#include "common/console.h"
#include "common/interrupt.h"
#include "common/process_end.h"
#include "common/program_args.h"
#include "common/run_failure.h"
#include "common/run_signals.h"
#include "common/standard_streams.h"
#include "driver/command_line.h"
#include "driver/dos_run.h"
#include "driver/linux_run.h"
#include "driver/list_run.h"
#include "driver/long_options.h"
#include "driver/which_list.h"

using namespace recase;

int main(int argc, char** argv) {
  try {
    OpenStandardStreams();
    SetProgramArgs(argc, argv);
    ConsoleStart();

    const LongOptions options = ParseLongOptions();
    RunFailure failure;
    if (options.Mode != LinuxMode::None) {
      InstallRunSignalHandlers();
      if (options.Mode == LinuxMode::CheckList) EndRun(RunListCheck(options));
      if (options.Mode == LinuxMode::WhichList) EndRun(RunWhichList(options));
      std::optional<WordList> words;
      if (!options.Words.empty() && !(words = LoadNamedWordList(options.Words, failure))) EndRunWith(failure);
      EndRun(RunLinuxMode(options, words ? &*words : nullptr));
    }

    InstallInterruptHandlers();
    ParamBlockRecord params;
    const CaseRule rule = ParseCommandLine(params);
    const std::optional<WordList> list = LoadRunWordList(options, failure);
    if (!list || !RunDos(*list, rule, params, failure)) EndRunWith(failure);
    EndRun(kStatusOk);
  } catch (const OutOfMemory& out) {
    FailRun(kErrorNoMemory, out.Where);
  } catch (const std::bad_alloc&) {
    FailRun(kErrorNoMemory, FailPoint::Unknown);
  }
}
