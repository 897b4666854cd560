// recase: rewrites the letter case of MASM reserved words.
#include <new>
#include <optional>

#include "dos/console.h"
#include "dos/dos_run.h"
#include "dos/run_end.h"
#include "driver/command_line.h"
#include "driver/long_options.h"
#include "modes/list_run.h"
#include "modes/lsp_server.h"
#include "modes/mode_run.h"
#include "modes/which_list.h"
#include "platform/interrupt.h"
#include "platform/program_args.h"
#include "platform/run_signals.h"
#include "platform/standard_streams.h"

using namespace recase;

int main(int argc, char** argv) {
  // Outside the try, so that a run that runs out of memory still flushes it.
  std::optional<Console> screen;
  try {
    RunFailure failure;
    const bool streams = OpenStandardStreams(failure);
    ProgramArgs args = HostProgramArgs(argc, argv);
    Console& console = screen.emplace();
    if (!streams) EndRunWith(console, failure);

    const ParsedOptions parsed = ParseLongOptions(args);
    if (parsed.Next != ParsedOptions::Then::Run) EndRun(console, ShowInPlaceOfRun(parsed));
    const LongOptions& options = parsed.Options;
    if (options.Mode == Mode::Lsp) EndRun(console, RunLanguageServer({options.Words, options.Rule}));
    if (options.Mode != Mode::None) {
      InstallRunSignalHandlers();
      const ModeRequest request{
          options.Mode,  options.Rule,    options.StdinName,
          options.Files, options.Exclude, FindOutputFormat(options.Format).value_or(OutputFormat::Text),
          options.Quiet, options.Jobs,    options.Lines};
      if (options.Mode == Mode::CheckList) EndRun(console, RunListCheck(request, options.Words));
      // Without --words each file takes its own list.
      std::optional<WordList> words;
      if (!options.Words.empty() && !(words = LoadModeWordList(options.Words, failure, request.Format)))
        EndRunWith(console, failure);
      if (options.Mode == Mode::WhichList) EndRun(console, RunWhichList(request, options.Words));
      EndRun(console, RunMode(request, words ? &*words : nullptr));
    }

    InstallInterruptHandlers();
    ParamBlockRecord params;
    const std::optional<CaseRule> rule = ParseCommandLine(args, params, console);
    if (!rule) {
      ShowUsage(console);
      EndRun(console, kStatusOk);
    }
    const std::optional<WordList> list = LoadRunWordList(options.Words, failure);
    if (!list || !RunDos(console, *list, *rule, params, failure)) EndRunWith(console, failure);
    EndRun(console, kStatusOk);
  } catch (const OutOfMemory& out) {
    FailRun(screen ? &*screen : nullptr, kErrorNoMemory, out.Where);
  } catch (const std::bad_alloc&) {
    FailRun(screen ? &*screen : nullptr, kErrorNoMemory, FailPoint::Unknown);
  }
}
