// A word list as RECASE.DAT gives it: its lines as the file writes them and
// their UpperCopy, node for node, with the index of its words and the
// spelling table built from them. Loaded once and then only read.
#pragma once

#include <cstddef>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/short_string.h"
#include "core/spelling_table.h"
#include "core/text_input.h"
#include "core/word_index.h"
#include "platform/run_failure.h"

namespace recase {

struct WordNode {
  ShortString<kLineCapacity> Line;
  WordNode* Next = nullptr;  // none in the end node
};

class WordList {
 public:
  // The list whose file holds bytes.
  static WordList FromBytes(std::string_view bytes);
  // The list read from fd, which is closed; none, with failure, when a read
  // fails.
  static std::optional<WordList> FromFile(int fd, RunFailure& failure);

  WordList(WordList&&) = default;
  WordList& operator=(WordList&&) = default;

  // The chains of lines, each closed by an empty end node.
  const WordNode* Written() const { return written_; }
  const WordNode* Upper() const { return upper_; }
  const WordIndex& Index() const { return index_; }
  const SpellingTable& Spelling() const { return spelling_; }

 private:
  WordList() = default;
  // False with the error number when a read fails.
  bool Read(TextInput& in, int& error);

  WordNode* written_ = nullptr;
  WordNode* upper_ = nullptr;
  WordIndex index_;
  SpellingTable spelling_;
};

// Calls visit(upper, written, space, length) for every word the lookup can
// find, in the order of the file and from the left of each line: each run of
// 1 to kKeyWordLength - 1 characters other than a space between two spaces,
// and the first kKeyWordLength characters of every longer run after a space.
// upper and written are the nodes of its line; space, the 1-based position of
// the space before it, is the 0-based one of its first character.
template <typename Visit>
void ForEachFindableWord(const WordNode* upper, const WordNode* written, Visit visit) {
  for (; upper->Next != nullptr; upper = upper->Next, written = written->Next) {
    const unsigned char* begin = upper->Line.data();
    const unsigned char* end = begin + upper->Line.size();
    const void* found = std::memchr(begin, ' ', upper->Line.size());
    while (found != nullptr) {
      const auto* space = static_cast<const unsigned char*>(found);
      found = std::memchr(space + 1, ' ', static_cast<std::size_t>(end - space - 1));
      const auto* run_end = found ? static_cast<const unsigned char*>(found) : end;
      const auto length = static_cast<std::size_t>(run_end - space - 1);
      const auto at = static_cast<std::size_t>(space - begin + 1);
      if (length >= kKeyWordLength)
        visit(upper, written, at, kKeyWordLength);
      else if (length != 0 && found != nullptr)
        visit(upper, written, at, length);
    }
  }
}

template <typename Visit>
void ForEachFindableWord(const WordList& list, Visit visit) {
  ForEachFindableWord(list.Upper(), list.Written(), visit);
}

// Loads the list that LocateWordList finds; none, with failure, when there is
// none or it cannot be opened (status 1 and the DOS program's message) or
// read.
std::optional<WordList> LoadWordList(RunFailure& failure);
// The same with the places after the current directory given.
std::optional<WordList> LoadWordListSearching(const std::vector<std::string>& fallbacks, RunFailure& failure);
// Loads the list at path (--words); none, with failure, when it cannot be
// opened (status 1 and "recase: PATH: reason") or read.
std::optional<WordList> LoadNamedWordList(const std::string& path, RunFailure& failure);

}  // namespace recase
