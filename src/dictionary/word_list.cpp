#include "dictionary/word_list.h"

#include "common/console.h"
#include "common/host_files.h"
#include "common/memory.h"
#include "common/text_input.h"
#include "dictionary/word_index.h"
#include "common/process_end.h"

namespace recase {

WordList WrittenList = nullptr;
WordList UpperList = nullptr;

namespace {
// Too large for the stack.
TextInput WordListInput;

WordNode* TakeNode() { return TakeBlock<WordNode>(FailPoint::WordListNode); }
}  // namespace

void LoadWordList() {
  int error = 0;
  const int fd = OpenForReading(kWordListName, error);
  if (fd < 0) {
    ConsoleWrite(kWordListName);
    ConsoleWrite(kWordListMissing);
    ConsoleLineEnd();
    EndRun(kStatusNoWordList);
  }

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
}

}  // namespace recase
