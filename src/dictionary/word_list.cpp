#include "dictionary/word_list.h"

#include <memory>

#include "common/console.h"
#include "common/host_files.h"
#include "common/linux_files.h"
#include "common/memory.h"
#include "common/process_end.h"
#include "dictionary/list_places.h"

namespace recase {

namespace {

WordNode* TakeNode() { return TakeBlock<WordNode>(FailPoint::WordListNode); }

[[noreturn]] void ReportNoWordList() {
  ConsoleWrite(kWordListName);
  ConsoleWrite(kWordListMissing);
  ConsoleLineEnd();
  EndRun(kStatusNoWordList);
}

}  // namespace

void WordList::Read(TextInput& in) {
  int error = 0;
  WordNode* w = TakeNode();
  written_ = w;
  WordNode* u = TakeNode();
  *u = *w;
  upper_ = u;

  LineOverflow ignored;  // the list keeps only the first 255 characters of a line
  for (;;) {
    const ReadResult result = ReadTextLine(in, w->Line, ignored, error);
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

  index_.Build(upper_, written_);
  spelling_.Build(*this);
}

WordList WordList::FromBytes(std::string_view bytes) {
  // Too large for the stack.
  const auto in = std::make_unique<TextInput>();
  StartTextInput(*in, bytes);
  WordList list;
  list.Read(*in);
  return list;
}

WordList WordList::FromFile(int fd) {
  const auto in = std::make_unique<TextInput>();
  StartTextInput(*in, fd);
  WordList list;
  list.Read(*in);
  int error = 0;
  CloseFile(fd, error);  // a failure to close changes nothing for the run
  return list;
}

WordList LoadWordList() { return LoadWordListSearching(WordListFallbacks()); }

WordList LoadWordListSearching(const std::vector<std::string>& fallbacks) {
  WordListPlace place;
  if (!LocateWordList(fallbacks, place)) ReportNoWordList();
  int dos_error = 0;
  std::string error;
  const int fd = place.InCurrentDirectory ? OpenForReading(kWordListName, dos_error)
                                          : OpenForReadingAt(place.Path, error);
  // A list that stands somewhere but cannot be read is the user's list all
  // the same: no other place is tried for it.
  if (fd < 0) ReportNoWordList();
  return WordList::FromFile(fd);
}

WordList LoadNamedWordList(const std::string& path) {
  std::string error;
  const int fd = OpenForReadingAt(path, error);
  if (fd < 0) {
    ReportFileError(path, error);
    EndRun(kStatusNoWordList);
  }
  return WordList::FromFile(fd);
}

}  // namespace recase
