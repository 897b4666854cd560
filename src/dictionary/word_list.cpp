#include "dictionary/word_list.h"

#include "common/console.h"
#include "common/host_files.h"
#include "common/linux_files.h"
#include "common/memory.h"
#include "common/process_end.h"
#include "common/text_input.h"
#include "dictionary/list_places.h"
#include "dictionary/spelling_table.h"
#include "dictionary/word_index.h"

namespace recase {

WordList WrittenList = nullptr;
WordList UpperList = nullptr;

namespace {
// Too large for the stack.
TextInput WordListInput;
std::string LoadedPath;

WordNode* TakeNode() { return TakeBlock<WordNode>(FailPoint::WordListNode); }

[[noreturn]] void ReportNoWordList() {
  ConsoleWrite(kWordListName);
  ConsoleWrite(kWordListMissing);
  ConsoleLineEnd();
  EndRun(kStatusNoWordList);
}

void LoadFrom(int fd) {
  int error = 0;
  WordNode* w = TakeNode();
  WrittenList = w;
  WordNode* u = TakeNode();
  *u = *w;
  UpperList = u;

  StartTextInput(WordListInput, fd);
  LineOverflow ignored;  // the list keeps only the first 255 characters of a line
  for (;;) {
    const ReadResult result = ReadTextLine(WordListInput, w->Line, ignored, error);
    if (result == ReadResult::Ended) break;
    if (result == ReadResult::Failed) FailRun(error, FailPoint::WordListRead);
    w->Next = TakeNode();
    u->Line = UpperCopy(w->Line);
    w = w->Next;
    u->Next = TakeNode();
    u = u->Next;
  }
  // The last two nodes taken become the end nodes.
  w->Line.Clear();
  w->Next = nullptr;
  *u = *w;

  CloseFile(fd, error);  // a failure to close changes nothing for the run
  BuildWordIndex();
  BuildSpellingTable();
}
}  // namespace

void LoadWordList() { LoadWordListSearching(WordListFallbacks()); }

void LoadWordListSearching(const std::vector<std::string>& fallbacks) {
  WordListPlace place;
  if (!LocateWordList(fallbacks, place)) ReportNoWordList();
  int dos_error = 0;
  std::string error;
  const int fd = place.InCurrentDirectory ? OpenForReading(kWordListName, dos_error)
                                          : OpenForReadingAt(place.Path, error);
  // A list that stands somewhere but cannot be read is the user's list all
  // the same: no other place is tried for it.
  if (fd < 0) ReportNoWordList();
  LoadedPath = place.Path;
  LoadFrom(fd);
}

void LoadNamedWordList(const std::string& path) {
  std::string error;
  const int fd = OpenForReadingAt(path, error);
  if (fd < 0) {
    ReportFileError(path, error);
    EndRun(kStatusNoWordList);
  }
  LoadedPath = path;
  LoadFrom(fd);
}

const std::string& LoadedWordListPath() { return LoadedPath; }

}  // namespace recase
