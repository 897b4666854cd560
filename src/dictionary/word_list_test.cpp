/*
 * Writes a small list into a temporary current directory, loads it and compares the chains the
 * load leaves with the lines expected. LoadedLines walks WrittenList and UpperList in step and
 * checks on the way that they agree. Both are globals, so a case must be checked before the next
 * load. The death tests run the loader where it finds no list it can read.
 */
#include "dictionary/word_list.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "dictionary/word_list_testing.h"
#include "support/temp_dir.h"

namespace recase {
namespace {

using namespace std::string_literals;

// The lines of the loaded list, after checking what both lists must share:
// one node per line plus an end node that is empty and has no Next, and
// node for node the UpperCopy of the written line.
std::vector<std::string> LoadedLines() {
  std::vector<std::string> lines;
  const WordNode* w = WrittenList;
  const WordNode* u = UpperList;
  for (; w->Next != nullptr; w = w->Next, u = u->Next) {
    EXPECT_NE(u->Next, nullptr) << "UpperList ends before WrittenList";
    // A failed EXPECT_NE does not end the function, so without this return the next step would
    // read through a null u.
    if (u->Next == nullptr) return lines;
    EXPECT_EQ(u->Line.View(), UpperCopy(w->Line).View());
    lines.emplace_back(w->Line.View());
  }
  EXPECT_EQ(u->Next, nullptr) << "UpperList goes on after WrittenList";
  EXPECT_TRUE(w->Line.empty());
  EXPECT_TRUE(u->Line.empty());
  EXPECT_NE(w, u);
  return lines;
}

TEST(LoadWordList, ReadsLinesByTheTextRules) {
  const std::string long_line = " mov " + std::string(295, 'x');
  // A CR takes along an LF right after it: in " mov \r add \r\r\n" the second CR has none and ends
  // " add ", and the third, with its LF, ends an empty line.
  const struct {
    const char* Note;
    std::string File;
    std::vector<std::string> Lines;
  } cases[] = {
      {"empty file", "", {}},
      {"Ctrl-Z first", "\x1a mov \r\n", {}},
      {"CR LF at the end", " mov \r\n add \r\n", {" mov ", " add "}},
      {"CR LF and Ctrl-Z at the end", " mov \r\n\x1a", {" mov "}},
      {"last line without line end", " mov \r\n add", {" mov ", " add"}},
      {"empty line in the middle", " mov \r\n\r\n add \r\n", {" mov ", "", " add "}},
      {"CR alone ends a line", " mov \r add \r\r\n", {" mov ", " add ", ""}},
      {"LF alone is a character", " mov \n add \n", {" mov \n add \n"}},
      {"Ctrl-Z inside a line", " mov\x1a add \r\n", {" mov"}},
      {"300 characters", long_line + "\r\n add \r\n", {long_line.substr(0, 255), " add "}},
      {"any other byte", " \tMov\0\xe9{ \r\n"s, {" \tMov\0\xe9{ "s}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Note);
    LoadWordListFrom(c.File);
    EXPECT_EQ(LoadedLines(), c.Lines);
  }
}

TEST(LoadWordList, UpperListHoldsTheUpperCopy) {
  // E9h becomes C9h, '{' becomes '[' and '|' becomes '\', each 20h less, as for letters; the tab,
  // dot and digits stay.
  LoadWordListFrom(" Mov .386p\t\xe9{| \r\n");
  EXPECT_EQ(UpperList->Line.View(), " MOV .386P\t\xc9[\\ ");
  EXPECT_EQ(WrittenList->Line.View(), " Mov .386p\t\xe9{| ");
}

TEST(LoadWordList, TakesAFileThatDiffersOnlyInCase) {
  recase_test::TempCurrentDir dir;
  recase_test::WriteFile("recase.dat", " mov \r\n");
  LoadWordList();
  EXPECT_EQ(LoadedLines(), std::vector<std::string>{" mov "});
}

TEST(LoadWordListDeathTest, MissingFileEndsTheRunWithStatus1) {
  const char* const message = "^RECASE\\.DAT file not found\\.  Aborting!\r\n$";
  {
    recase_test::TempCurrentDir dir;
    // One letter short of the name, so it must not be taken; the empty fallbacks keep out a list
    // installed elsewhere.
    recase_test::WriteFile("RECASE.DA", " mov \r\n");
    EXPECT_EXIT(LoadWordListSearching({}), testing::ExitedWithCode(kStatusNoWordList), message);
  }
  {
    recase_test::TempCurrentDir dir;
    std::filesystem::create_directory(kWordListName);
    EXPECT_EXIT(LoadWordListSearching({}), testing::ExitedWithCode(kStatusNoWordList), message);
  }
}

}  // namespace
}  // namespace recase
