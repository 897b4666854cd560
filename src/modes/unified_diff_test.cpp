#include "support/unified_diff.h"

#include <gtest/gtest.h>

#include <string>

namespace recase {
namespace {

// Lines "l1\n" to "lN\n", with the lines named in upper case.
std::string Numbered(int count, std::initializer_list<int> upper = {}) {
  std::string text;
  for (int i = 1; i <= count; ++i) {
    bool up = false;
    for (int u : upper) up |= u == i;
    text += (up ? "L" : "l") + std::to_string(i) + "\n";
  }
  return text;
}

TEST(UnifiedDiff, WritesWhatDiffUWrites) {
  const struct {
    const char* Note;
    std::string Old, New, Diff;
  } cases[] = {
      {"nothing changes", Numbered(5), Numbered(5), ""},
      {"one line, with three of context", Numbered(10), Numbered(10, {5}),
       "--- f.asm\n+++ f.asm\n@@ -2,7 +2,7 @@\n l2\n l3\n l4\n-l5\n+L5\n l6\n l7\n l8\n"},
      {"at the start and the end", Numbered(3), Numbered(3, {1, 3}),
       "--- f.asm\n+++ f.asm\n@@ -1,3 +1,3 @@\n-l1\n+L1\n l2\n-l3\n+L3\n"},
      {"a run of lines", Numbered(4), Numbered(4, {2, 3}),
       "--- f.asm\n+++ f.asm\n@@ -1,4 +1,4 @@\n l1\n-l2\n-l3\n+L2\n+L3\n l4\n"},
      {"six lines apart: one hunk", Numbered(12), Numbered(12, {2, 9}),
       "--- f.asm\n+++ f.asm\n@@ -1,12 +1,12 @@\n l1\n-l2\n+L2\n l3\n l4\n l5\n l6\n l7\n l8\n-l9\n+L9\n"
       " l10\n l11\n l12\n"},
      {"seven lines apart: two hunks", Numbered(14), Numbered(14, {2, 10}),
       "--- f.asm\n+++ f.asm\n@@ -1,5 +1,5 @@\n l1\n-l2\n+L2\n l3\n l4\n l5\n@@ -7,7 +7,7 @@\n l7\n l8\n l9\n"
       "-l10\n+L10\n l11\n l12\n l13\n"},
      {"one line alone", "mov", "MOV",
       "--- f.asm\n+++ f.asm\n@@ -1 +1 @@\n-mov\n\\ No newline at end of file\n+MOV\n\\ No newline at end of file\n"},
      {"a last line without LF as context", "mov\nax", "MOV\nax",
       "--- f.asm\n+++ f.asm\n@@ -1,2 +1,2 @@\n-mov\n+MOV\n ax\n\\ No newline at end of file\n"},
      // diff and patch cut lines at LF only: a CR stays in its line.
      {"CR line ends", "mov\r\nax\rdx\r\n", "MOV\r\nax\rDX\r\n",
       "--- f.asm\n+++ f.asm\n@@ -1,2 +1,2 @@\n-mov\r\n-ax\rdx\r\n+MOV\r\n+ax\rDX\r\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(UnifiedDiff("f.asm", c.Old, c.New), c.Diff) << c.Note;
}

// A name that patch would cut at its tab or line end is quoted in both
// headers, and the time still follows a tab.
TEST(UnifiedDiff, HeadersQuoteANameThatPatchWouldCut) {
  const struct {
    std::string Name, OldTime, NewTime, Headers;
  } cases[] = {
      {"my src/a b.asm", "T1", "T2", "--- my src/a b.asm\tT1\n+++ my src/a b.asm\tT2\n"},
      {"a\tb.asm", "T1", "T2", "--- \"a\\tb.asm\"\tT1\n+++ \"a\\tb.asm\"\tT2\n"},
      {"a\nb.asm", "", "", "--- \"a\\nb.asm\"\n+++ \"a\\nb.asm\"\n"},
  };
  for (const auto& c : cases) EXPECT_EQ(DiffHeaders(c.Name, c.OldTime, c.NewTime), c.Headers) << c.Name;
  EXPECT_EQ(UnifiedDiff("x\"y.asm", "mov\n", "MOV\n"),
            "--- \"x\\\"y.asm\"\n+++ \"x\\\"y.asm\"\n@@ -1 +1 @@\n-mov\n+MOV\n");
}

// diff -u's time: every field at its width, the offset as +HHMM or -HHMM in
// whole minutes.
TEST(UnifiedDiff, TimeTextIsDiffsTime) {
  const struct {
    LocalTime Local;
    std::uint32_t Nanoseconds;
    std::string Text;
  } cases[] = {
      {{2000, 1, 1, 0, 0, 0, 0}, 0, "2000-01-01 00:00:00.000000000 +0000"},
      {{2024, 12, 31, 23, 59, 59, 19800}, 5, "2024-12-31 23:59:59.000000005 +0530"},
      {{1999, 12, 31, 20, 30, 0, -12600}, 999999999, "1999-12-31 20:30:00.999999999 -0330"},
      {{987, 6, 7, 8, 9, 1, -50400}, 120, "0987-06-07 08:09:01.000000120 -1400"},
      // An offset of less than a minute is written as none.
      {{2000, 1, 1, 0, 0, 0, -30}, 0, "2000-01-01 00:00:00.000000000 +0000"},
  };
  for (const auto& c : cases) EXPECT_EQ(TimeText(c.Local, c.Nanoseconds), c.Text) << c.Text;
}

}  // namespace
}  // namespace recase
