#include "modes/mode_run.h"

#include <algorithm>
#include <atomic>
#include <cstddef>
#include <mutex>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/constants.h"
#include "core/line_pass.h"
#include "modes/file_output.h"
#include "modes/in_place_batch.h"
#include "modes/mode_file.h"
#include "modes/report_format.h"
#include "modes/run_lists.h"
#include "modes/run_output.h"
#include "modes/run_summary.h"
#include "modes/source_walk.h"
#include "platform/native_files.h"
#include "platform/task_pool.h"

namespace recase {
namespace {

// The files the run itself may hold open besides its threads' (standard
// streams, a word list being read, the walk).
constexpr std::size_t kRunDescriptors = 16;
// What a thread converting a file holds open at most: the file, its
// temporary file and a file of its attributes or its folder.
constexpr std::size_t kDescriptorsPerThread = 3;
// Folders flushed at a time at most, each open meanwhile.
constexpr std::size_t kFolderFlushesAtOnce = 64;
// The tasks open at once for each thread: those waiting for their turn to
// tell their output hold it meanwhile.
constexpr std::size_t kFilesPerThread = 4;
// The files of one task at most.
constexpr std::size_t kFilesPerTask = 64;

struct RunState {
  RunState(const ModeRequest& request, OutputOrder& order) : Request(request), Order(order) {}

  const ModeRequest& Request;
  OutputOrder& Order;
  std::atomic<bool> Trouble = false;  // a file could not be read or written
  std::atomic<bool> WouldChange = false;
  std::mutex TallyLock;
  RunTally Tally;
};

void Report(RunState& run, const std::string& file, const std::string& reason) {
  FileOutput output(run.Order, run.Order.Open());
  RunReports reports(run.Request.Format, run.Request.Quiet, output);
  reports.Error(file, reason);
  run.Trouble = true;
  std::lock_guard<std::mutex> hold(run.TallyLock);
  ++run.Tally.Failed;
}

// What became of the folders of files that were written is told whatever
// standard output did; the folder is no file of the run's count.
void ReleaseGroup(RunState& run, FolderGroup& group, RunReports& reports) {
  group.Release([&run, &reports](const std::string& folder, const std::string& reason) {
    reports.ErrorWhatever(folder, reason);
    run.Trouble = true;
  });
}

// Lets go of group where the walk holds it last: its folders' failures are
// told in a place of their own in the run's order.
void ReleaseGroupFromWalk(RunState& run, FolderGroup& group) {
  group.Release([&run](const std::string& folder, const std::string& reason) {
    FileOutput output(run.Order, run.Order.Open());
    RunReports reports(run.Request.Format, run.Request.Quiet, output);
    reports.ErrorWhatever(folder, reason);
    run.Trouble = true;
  });
}

// Converts the file at path, the number'th of the run, telling its output
// through output and counting it in tally.
void ConvertOneFile(RunState& run, LinePass& pass, const std::string& path, std::size_t number, FolderGroup& group,
                    FileOutput& output, RunTally& tally) {
  RunReports reports(run.Request.Format, run.Request.Quiet, output);
  // Nothing more is said once standard output failed.
  if (output.Gone()) {
    ReleaseGroup(run, group, reports);
    return;
  }
  const bool from_input = path == kStandardInputName;
  // The name that reports and diffs show.
  const std::string file = ShownName(path, run.Request.StdinName);
  // Standard input has no place to be replaced: its new text goes to standard output.
  const Mode mode = from_input && run.Request.Kind == Mode::InPlace ? Mode::Stdout : run.Request.Kind;
  const ModeFileOutcome outcome =
      ConvertModeFile(pass, mode, path, file, from_input, run.Request.Lines, group, number, output, reports);
  ReleaseGroup(run, group, reports);
  if (outcome.Trouble) run.Trouble = true;
  if (outcome.WouldChange) run.WouldChange = true;
  if (outcome.Binary) ++tally.Binary;
  else if (outcome.Trouble) ++tally.Failed;
  else ++tally.Done;
  if (!outcome.Trouble && (outcome.WouldChange || outcome.Recased)) ++tally.Changed;
  tally.Words += outcome.Words;
}

void AddTally(RunState& run, const RunTally& tally) {
  std::lock_guard<std::mutex> hold(run.TallyLock);
  run.Tally.Done += tally.Done;
  run.Tally.Changed += tally.Changed;
  run.Tally.Words += tally.Words;
  run.Tally.Binary += tally.Binary;
  run.Tally.Failed += tally.Failed;
}

// A file the walk found, waiting for a thread.
struct WaitingFile {
  std::string Path;
  const LinePass* Pass = nullptr;
  std::size_t Number = 0;  // of the files of the run, in the walk's order
  std::shared_ptr<FolderGroup> Group;
};

// Files that come one after another in the walk, converted on one thread
// one after another with one place in the run's order: a small file costs
// less than the hand-over of a task.
void ConvertFiles(RunState& run, std::vector<WaitingFile>& files, std::size_t place) {
  FileOutput output(run.Order, place);
  RunTally tally;
  for (WaitingFile& waiting : files) {
    // Each file starts from the pass of its list as it was read.
    LinePass own = *waiting.Pass;
    ConvertOneFile(run, own, waiting.Path, waiting.Number, *waiting.Group, output, tally);
    waiting.Group.reset();
  }
  AddTally(run, tally);
}

// The groups of FolderGroup that the walk holds: one for each folder under
// way that gave files, or one for files named in a row.
class WalkGroups {
 public:
  WalkGroups(RunState& run, std::size_t at_once) : run_(run), at_once_(at_once) {}
  ~WalkGroups() { ReleaseAll(); }
  WalkGroups(const WalkGroups&) = delete;
  WalkGroups& operator=(const WalkGroups&) = delete;

  // The group of source, held once more for it.
  std::shared_ptr<FolderGroup> For(const WalkedSource& source) {
    // The walk is past a folder deeper than source's, or beside it, and
    // past the files named before a directory.
    while (!open_.empty() && (open_.back().Depth > source.Depth ||
                              (open_.back().Depth == source.Depth && open_.back().Folder != source.Folder) ||
                              (source.Depth > 0 && open_.back().Depth == 0) ||
                              (source.Depth == 0 && open_.back().Files == kNamedFilesPerGroup)))
      Pop();
    if (open_.empty() || open_.back().Folder != source.Folder || open_.back().Depth != source.Depth) {
      open_.push_back({source.Folder, source.Depth, 0, std::make_shared<FolderGroup>(at_once_)});
      open_.back().Group->Hold();
    }
    Open& top = open_.back();
    ++top.Files;
    top.Group->Hold();
    return top.Group;
  }
  void ReleaseAll() {
    while (!open_.empty()) Pop();
  }

 private:
  struct Open {
    std::size_t Folder, Depth, Files;
    std::shared_ptr<FolderGroup> Group;
  };
  void Pop() {
    ReleaseGroupFromWalk(run_, *open_.back().Group);
    open_.pop_back();
  }

  RunState& run_;
  const std::size_t at_once_;
  std::vector<Open> open_;
};

// A summary ends a run that was given a directory or more than one file.
bool WantsSummary(const ModeRequest& request) {
  if (request.Quiet || (request.Kind != Mode::Check && request.Kind != Mode::Diff && request.Kind != Mode::InPlace))
    return false;
  if (request.Files.size() > 1) return true;
  PathFacts facts;
  std::string ignored;
  return request.Files.size() == 1 && request.Files[0] != kStandardInputName &&
         StatPath(request.Files[0], facts, ignored) && facts.IsDirectory;
}

// The threads that convert files: as many as --jobs asks, else one for each
// processor the run may use, as far as the limit of open files allows, and
// no more than there are files where only files are named.
std::size_t ThreadsFor(const ModeRequest& request, const std::vector<std::string>& paths, std::size_t room) {
  const std::size_t asked = request.Jobs != 0 ? request.Jobs : UsableProcessors();
  std::size_t files = paths.size();
  if (files < asked)
    for (const std::string& path : paths) {
      PathFacts facts;
      std::string ignored;
      if (path != kStandardInputName && StatPath(path, facts, ignored) && facts.IsDirectory) files = asked;
    }
  return std::max<std::size_t>(1, std::min({asked, room / (kDescriptorsPerThread + 1), files}));
}

}  // namespace

int RunMode(const ModeRequest& request, const WordList* words) {
  KeepFreedMemory();
  const std::size_t limit = OpenFileLimit();
  const std::size_t room = limit > kRunDescriptors ? limit - kRunDescriptors : 1;
  std::vector<std::string> paths = request.Files;
  if (paths.empty()) paths.push_back(kStandardInputName);
  const std::size_t threads = ThreadsFor(request, paths, room);
  const std::size_t left = room > threads * kDescriptorsPerThread ? room - threads * kDescriptorsPerThread : 2;
  RunOutput output;
  RunReports reports(request.Format, request.Quiet, output);
  OutputOrder order(output, threads * kFilesPerThread);
  RunState run{request, order};
  RunLists lists(request.Rule, request.StdinName, words);
  const bool summary = WantsSummary(request);
  {
    TaskPool pool(threads);
    // Each thread and the walk may flush a group's folders at the same time.
    WalkGroups groups(run, std::max<std::size_t>(1, std::min(kFolderFlushesAtOnce, left / (threads + 1))));
    // The files found and not yet given: they go to the pool as soon as a
    // thread waits for work, else kFilesPerTask at a time; without threads
    // each file is done as soon as it is found.
    std::vector<WaitingFile> waiting;
    const std::size_t per_task = pool.Threads() == 0 ? 1 : kFilesPerTask;
    const auto give = [&] {
      if (waiting.empty()) return;
      pool.Give(
          [&run, files = std::move(waiting), place = order.Open()]() mutable { ConvertFiles(run, files, place); });
      waiting = {};
      waiting.reserve(per_task);
    };
    std::size_t files = 0;
    SourceWalk walk(paths, request.Exclude);
    WalkedSource source;
    while (walk.Next(source)) {
      // Nothing more is said once standard output failed, and no file is
      // replaced after a failed write of standard input's text.
      if (output.Gone() || (request.Kind == Mode::InPlace && !output.Settle())) break;
      if (!source.Error.empty()) {
        give();
        Report(run, source.Path, source.Error);
        continue;
      }
      std::string reason;
      const LinePass* pass = lists.PassFor(source.Path, reason);
      if (!pass) {
        give();
        Report(run, ShownName(source.Path, request.StdinName), reason);
        continue;
      }
      std::shared_ptr<FolderGroup> group = groups.For(source);
      // Standard input is read here, once every file before it is told, so
      // that whether its text could be written is known before the next
      // file is replaced.
      if (source.Path == kStandardInputName) {
        give();
        pool.Wait();
        LinePass own = *pass;
        FileOutput own_output(order, order.Open());
        RunTally tally;
        ConvertOneFile(run, own, source.Path, files++, *group, own_output, tally);
        AddTally(run, tally);
        continue;
      }
      waiting.push_back({std::move(source.Path), pass, files++, std::move(group)});
      if (waiting.size() >= per_task || pool.Hungry()) give();
    }
    give();
    // The last file of a group to end flushes its folders.
    groups.ReleaseAll();
    pool.Wait();
  }
  if (request.Kind == Mode::Check) {
    reports.Changes().Follow(order.Joined());
    output.Emit(reports.Changes().End());
  }
  if (!output.Settle()) run.Trouble = true;
  if (summary) output.Say(SummaryText(request.Kind, run.Tally));
  if (run.Trouble) return kStatusTrouble;
  return run.WouldChange ? kStatusWouldChange : kStatusOk;
}

}  // namespace recase
