#include "core/file_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/word_list.h"

namespace recase {
namespace {

const WordList& Words() {
  static const WordList list = WordList::FromBytes(" mov LENGTH MASK OPTION ECHO \r\n");
  return list;
}

const unsigned char* Bytes(const std::string& text) { return reinterpret_cast<const unsigned char*>(text.data()); }

TEST(FileNames, NoKeywordItemsGiveTheirListedWords) {
  const struct {
    std::string Line;
    std::vector<std::string> Names;  // of those looked for
  } cases[] = {
      {"OPTION NOKEYWORD:<Length>", {"LENGTH"}},
      {"option casemap:none, nokeyword:< mask ,Echo>, proc:private", {"MASK", "ECHO"}},
      {"  Option  NoKeyWord : <MOV>", {"MOV"}},
      // Words the list lacks are never respelled: not kept.
      {"OPTION NOKEYWORD:<Foo, Length>", {"LENGTH"}},
      {"OPTION CASEMAP:NONE", {}},
      {"OPTIONS NOKEYWORD:<Length>", {}},
      {"mov NOKEYWORD:<Length>", {}},
      {"OPTION NOKEYWORD <Length>", {}},
      {"OPTION NOKEYWORD:Length", {}},
  };
  const std::string looked_for[] = {"length", "MASK", "echo", "Mov", "OPTION", "Foo"};
  for (const auto& c : cases) {
    FileNames names;
    NoteNoKeywords(Bytes(c.Line), c.Line.size(), Words().Spelling(), names);
    std::vector<std::string> found;
    for (const std::string& word : looked_for)
      if (names.Has(Bytes(word), word.size())) {
        std::string upper = word;
        for (char& ch : upper) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 0x20 : ch);
        found.push_back(upper);
      }
    std::vector<std::string> expected = c.Names;
    std::sort(expected.begin(), expected.end());
    std::sort(found.begin(), found.end());
    EXPECT_EQ(found, expected) << c.Line;
  }
}

TEST(FileNames, OptionIsTheFirstTokenOnly) {
  for (const std::string line : {"OPTION", "\toption casemap:none"})
    EXPECT_TRUE(BeginsWithOption(Bytes(line), line.size())) << line;
  for (const std::string line : {"OPTIONS", "x OPTION", "", "OPT"})
    EXPECT_FALSE(BeginsWithOption(Bytes(line), line.size())) << line;
}

TEST(FileNames, MergedSetsHoldBoth) {
  FileNames a, b;
  a.Add(Words().Spelling(), Bytes("mask"), 4);
  b.Add(Words().Spelling(), Bytes("Length"), 6);
  b.Add(Words().Spelling(), Bytes("MASK"), 4);
  a.Merge(b);
  EXPECT_TRUE(a.Has(Bytes("MASK"), 4));
  EXPECT_TRUE(a.Has(Bytes("length"), 6));
  EXPECT_FALSE(a.Has(Bytes("LENGT"), 5));
}

TEST(FileNames, HoldsEveryWordAddedPastItsFirstSlots) {
  // Enough words to make the set grow more than once, some of the longest.
  std::string bytes;
  std::vector<std::string> words;
  for (int i = 0; i < 300; ++i) {
    std::string word = "w" + std::to_string(i);
    if (i % 7 == 0) word.append(kKeyWordLength - word.size(), 'x');
    words.push_back(word);
    bytes += " " + word + " \r\n";
  }
  const WordList list = WordList::FromBytes(bytes);
  FileNames odd, even;
  for (std::size_t i = 0; i < words.size(); ++i)
    (i % 2 == 0 ? even : odd).Add(list.Spelling(), Bytes(words[i]), words[i].size());
  even.Merge(odd);
  for (const std::string& word : words) {
    std::string upper = word;
    for (char& ch : upper) ch = static_cast<char>(ch >= 'a' && ch <= 'z' ? ch - 0x20 : ch);
    EXPECT_TRUE(even.Has(Bytes(upper), upper.size())) << upper;
    EXPECT_EQ(odd.Has(Bytes(word), word.size()), (&word - words.data()) % 2 == 1) << word;
  }
  for (const std::string miss : {"w300", "w1x", "w0", "W29X"}) EXPECT_FALSE(even.Has(Bytes(miss), miss.size())) << miss;
  even.Clear();
  EXPECT_TRUE(even.Empty());
  EXPECT_FALSE(even.Has(Bytes(words[1]), words[1].size()));
}

TEST(FileNames, TellsWordsOfEveryLengthInAnyCase) {
  // One word of each length up to nine, and a longer one that begins with
  // the eight-letter word: each is found by its own length and letters only.
  const std::string added[] = {"a", "b2", "c@d", "$EF_", "Ghijk", "lm?nop", "QRSTUVW", "x.yz0189", "x.yz0189A", "ab"};
  std::string bytes;
  for (const std::string& word : added) bytes += " " + word + " \r\n";
  const WordList list = WordList::FromBytes(bytes);
  FileNames names;
  for (const std::string& word : added) names.Add(list.Spelling(), Bytes(word), word.size());
  const struct {
    std::string Token;
    bool Held;
  } cases[] = {
      {"A", true},
      {"B2", true},
      {"C@D", true},
      {"$ef_", true},
      {"gHIJK", true},
      {"LM?NOP", true},
      {"qrstuvw", true},
      {"X.YZ0189", true},
      {"x.yz0189a", true},
      {"AB", true},
      {"abc", false},
      {"C@", false},
      {"$EF", false},
      {"GHIJ", false},
      {"ghijkl", false},
      {"lm?no", false},
      {"QRSTUV", false},
      {"x.yz018", false},
      {"x.yz0189Ab", false},
      // Only letters have a case: '@' is not '`', nor '$' a control byte.
      {"c`d", false},
      {std::string("\x04") + "EF_", false},
  };
  for (const auto& c : cases) EXPECT_EQ(names.Has(Bytes(c.Token), c.Token.size()), c.Held) << c.Token;
}

}  // namespace
}  // namespace recase
