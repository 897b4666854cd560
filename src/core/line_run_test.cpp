#include "core/line_run.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/constants.h"
#include "base/short_string.h"
#include "core/file_names.h"
#include "core/line_pass.h"
#include "core/word_list.h"
#include "core/scan_masks.h"
#include "support/scan_levels.h"
#include "support/seeded_random.h"
#include "support/word_list_fixture.h"

namespace recase {
namespace {

using conversion_fixture::kRules;
using conversion_fixture::RuleName;
using conversion_fixture::TestList;

struct Converted {
  LineRun Run;
  std::string Text;  // of the lines converted
  std::vector<RunChange> Changes;
};

Converted RunOf(const std::string& text, LineEnds ends, CaseRule rule, ScanLevel level) {
  std::vector<unsigned char> in(text.begin(), text.end());
  in.resize(text.size() + kLineRunReach, 'x');  // what follows must not count
  std::vector<unsigned char> out(in.size(), '?');
  Converted converted;
  converted.Run = ConvertLineRun(TestList().Spelling(), rule, ends, in.data(), text.size(), out.data(),
                                 &converted.Changes, {}, level);
  converted.Text.assign(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(converted.Run.Bytes));
  return converted;
}

// The lines of text by the rule of ends, each with the length of its end,
// up to a DOS CR without an LF after it, which no run takes.
struct SplitLine {
  std::string Text;
  std::size_t End = 0;
};

std::vector<SplitLine> Lines(const std::string& text, LineEnds ends) {
  std::vector<SplitLine> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const bool cr = text[i] == '\r', lf_next = i + 1 < text.size() && text[i + 1] == '\n';
    std::size_t end = 0;
    if (ends == LineEnds::Dos) {
      if (cr && !lf_next) break;
      end = cr ? 2 : 0;
    } else {
      end = cr ? (lf_next ? 2 : 1) : text[i] == '\n' ? 1 : 0;
    }
    if (end == 0) continue;
    lines.push_back({text.substr(start, i - start), end});
    i += end - 1;
    start = i + 1;
  }
  return lines;
}

bool HoldsComm(const std::string& line) {
  std::string upper = line;
  for (char& c : upper) c = static_cast<char>(UpperByte(static_cast<unsigned char>(c)));
  return upper.find("COMM") != std::string::npos;
}

// What the run must give: the lines the line pass converts one by one, up
// to the first it must take on its own, with the changes it reports.
Converted Expected(const std::string& text, LineEnds ends, CaseRule rule, ScanLevel level) {
  LinePass pass(TestList(), rule, kLineCapacity, kDosRules, level);
  pass.ReportChanges(true);
  Converted expected;
  for (const SplitLine& line : Lines(text, ends)) {
    if (HoldsComm(line.Text) || (ends == LineEnds::Dos && line.Text.size() > kLineCapacity)) break;
    expected.Text += pass.Convert(line.Text).Text;
    for (const LineChange& change : pass.Changes()) {
      const std::size_t at = expected.Run.Bytes + change.Column - 1;
      expected.Changes.push_back({expected.Run.Lines, change.Column, at, change.Was.size()});
    }
    expected.Text += text.substr(expected.Run.Bytes + line.Text.size(), line.End);
    expected.Run.Bytes += line.Text.size() + line.End;
    ++expected.Run.Lines;
  }
  return expected;
}

using recase_test::ScanLevels;

void ExpectAsLinePass(const std::string& text, LineEnds ends, const std::string& what) {
  for (ScanLevel level : ScanLevels()) {
    for (CaseRule rule : kRules) {
      const Converted want = Expected(text, ends, rule, level);
      const Converted got = RunOf(text, ends, rule, level);
      const std::string where = what + " under " + RuleName(rule) + ", level " +
                                std::to_string(static_cast<int>(level)) + (ends == LineEnds::Dos ? ", DOS" : ", modes");
      ASSERT_EQ(got.Run.Bytes, want.Run.Bytes) << where;
      ASSERT_EQ(got.Run.Lines, want.Run.Lines) << where;
      ASSERT_EQ(got.Text, want.Text) << where;
      ASSERT_EQ(got.Changes.size(), want.Changes.size()) << where;
      for (std::size_t i = 0; i < got.Changes.size(); ++i) {
        EXPECT_EQ(got.Changes[i].Line, want.Changes[i].Line) << where << ", change " << i;
        EXPECT_EQ(got.Changes[i].Column, want.Changes[i].Column) << where << ", change " << i;
        EXPECT_EQ(got.Changes[i].Offset, want.Changes[i].Offset) << where << ", change " << i;
        EXPECT_EQ(got.Changes[i].Length, want.Changes[i].Length) << where << ", change " << i;
      }
    }
  }
}

std::string Pad(std::size_t n) { return std::string(n, ' '); }

// Where a run stops, and that the lines before it come out as the line
// pass gives them.
TEST(LineRun, StopsBeforeALineItCannotTakeAndConvertsTheRest) {
  const struct {
    std::string Text;
    LineEnds Ends;
    std::size_t Bytes, Lines;
  } rows[] = {
      {"", LineEnds::Dos, 0, 0},
      {"MOV AX,1\r\nADD ax,2\r\n", LineEnds::Dos, 20, 2},
      {"MOV AX,1\r\nADD ax,2", LineEnds::Dos, 10, 1},         // the last line has no end
      {"MOV AX,1\r\nADD ax,2\r", LineEnds::Dos, 10, 1},       // its LF may be still to come
      {"MOV AX,1\rADD ax,2\r\n", LineEnds::Dos, 0, 0},        // a CR alone is no DOS line end
      {"MOV AX\nADD ax ; x\nMOV\r\n", LineEnds::Dos, 23, 1},  // an LF alone is a character
      {"mov ax\r\nx Comment *\r\nmov\r\n", LineEnds::Dos, 8, 1},
      {"mov ax ; a comment\r\nmov\r\n", LineEnds::Dos, 0, 0},  // "comm" in a tail too
      {"mov ax,1\nADD\r\nSUB\rDb\n", LineEnds::Modes, 21, 4},
      {"MOV\r", LineEnds::Modes, 4, 1},  // the caller holds whole lines
      {"MOV\n\n\r\n\rx", LineEnds::Modes, 8, 4},
      {"MOV\ncomm\nMOV\n", LineEnds::Modes, 4, 1},
      {"mov " + Pad(251) + "\r\nmov\r\n", LineEnds::Dos, 262, 2},  // 255 characters
      {"mov " + Pad(252) + "\r\nmov\r\n", LineEnds::Dos, 0, 0},
      {"mov " + Pad(300) + "\nmov\n", LineEnds::Modes, 309, 2},
      {"mov" + Pad(58) + "COM\r\nMENT\r\n", LineEnds::Dos, 72, 2},  // no COMM in a line
      {"mov" + Pad(58) + "COMM\r\nmov\r\n", LineEnds::Dos, 0, 0},   // across two windows
      {"mov" + Pad(59) + "cOmM x\r\nmov\r\n", LineEnds::Dos, 0, 0},
      {"mov" + Pad(60) + "comm x\r\nmov\r\n", LineEnds::Dos, 0, 0},
  };
  for (const auto& row : rows) {
    for (ScanLevel level : ScanLevels()) {
      const Converted got = RunOf(row.Text, row.Ends, CaseRule::AsListed, level);
      EXPECT_EQ(got.Run.Bytes, row.Bytes) << "[" << row.Text << "] level " << static_cast<int>(level);
      EXPECT_EQ(got.Run.Lines, row.Lines) << "[" << row.Text << "] level " << static_cast<int>(level);
    }
    ExpectAsLinePass(row.Text, row.Ends, "[" + row.Text + "]");
  }
}

// The rules of the line pass that a run keeps, each where a line or a token
// meets the end of a window.
TEST(LineRun, KeepsTheLinePassRulesAcrossWindows) {
  const std::string lines[] = {
      "\tMOV\tAX,DUP ; mov ax 'x'",
      "db 'mov' , \"ADD\" mov",
      "INCLUDE Mov.inc ; MOV",  // the operand passes as it stands
      "include: mov ax",        // a label
      "  %out mov ax",
      "x title mov",  // not the first token
      "mov [bx].b,(x).b ; a.b",
      "a.b .b ..b",
      "abcdefghijklmnopqrstuvwxyz mov",  // longer than any word
      "@DATA .model Small",
      "sub" + Pad(70) + "sub",
  };
  for (LineEnds ends : {LineEnds::Dos, LineEnds::Modes}) {
    for (const std::string& line : lines) {
      // Each line from every place of a window, after a line that fills the rest.
      for (std::size_t shift = 0; shift < kMaskBytes + 2; ++shift) {
        const std::string text = "mov" + Pad(shift) + "\r\n" + line + "\r\n" + line + "\r\n";
        ExpectAsLinePass(text, ends, "[" + line + "] shifted " + std::to_string(shift));
      }
    }
  }
}

// Where no word begins with a digit, numbers are not looked up; where one
// does, such a token is.
TEST(LineRun, ATokenThatBeginsWithADigitIsLookedUpWhereAWordDoes) {
  const WordList list = WordList::FromBytes(" 3DNow mov \r\n");
  const std::string text = "3dnow MOV 3dnowx 33 x3dnow\r\n";
  for (ScanLevel level : ScanLevels()) {
    std::vector<unsigned char> in(text.begin(), text.end()), out(text.size() + kLineRunReach);
    in.resize(text.size() + kLineRunReach);
    const LineRun run = ConvertLineRun(list.Spelling(), CaseRule::AsListed, LineEnds::Dos, in.data(), text.size(),
                                       out.data(), nullptr, {}, level);
    EXPECT_EQ(run.Bytes, text.size());
    EXPECT_EQ(std::string(out.begin(), out.begin() + static_cast<std::ptrdiff_t>(text.size())),
              "3DNow mov 3dnowx 33 x3dnow\r\n");
  }
}

// A source's names taken out of a copy of the table: the run with the copy
// writes them as they stand, respells the other words, and still takes a
// name spelled like a text directive for no directive, as the run that
// looks each one up among the names does; with the changes noted or not.
TEST(LineRun, NamesOutOfTheTableStandAsThoughLookedUp) {
  FileNames names;
  for (const std::string word : {"mov", "Include", "%out"})
    names.Add(TestList().Spelling(), reinterpret_cast<const unsigned char*>(word.data()), word.size());
  SpellingTable copy;
  copy.CopyFrom(TestList().Spelling());
  names.TakeOutOf(copy);
  const struct {
    std::string Text, Upper;  // converted under U
  } rows[] = {
      {"Mov Ax,1\n", "Mov AX,1\n"},
      {"mOV ax\nadd\n", "mOV AX\nADD\n"},
      {"include Sub, mov\n", "include SUB, mov\n"},  // a name, so no directive
      {"% include mov db\n", "% include mov DB\n"},
      {"%out mov, db\n", "%out mov, DB\n"},
      {"% echo mov\n", "% ECHO mov\n"},
      {"title Mov, Ax\n", "TITLE Mov, Ax\n"},
  };
  for (const auto& row : rows)
    for (ScanLevel level : ScanLevels())
      for (const bool noted : {false, true}) {
        std::vector<unsigned char> in(row.Text.begin(), row.Text.end());
        in.resize(row.Text.size() + kLineRunReach, 'x');
        std::vector<unsigned char> looked_up(in.size(), '?'), taken_out(in.size(), '?');
        std::vector<RunChange> looked_up_changes, taken_out_changes;
        const LineRun by_names =
            ConvertLineRun(TestList().Spelling(), CaseRule::Upper, LineEnds::Modes, in.data(), row.Text.size(),
                           looked_up.data(), noted ? &looked_up_changes : nullptr, {&names, false, false}, level);
        const LineRun by_copy =
            ConvertLineRun(copy, CaseRule::Upper, LineEnds::Modes, in.data(), row.Text.size(), taken_out.data(),
                           noted ? &taken_out_changes : nullptr, {&names, false, true}, level);
        const std::string where = "[" + row.Text + "] level " + std::to_string(static_cast<int>(level));
        ASSERT_EQ(by_copy.Bytes, row.Text.size()) << where;
        EXPECT_EQ(by_names.Bytes, by_copy.Bytes) << where;
        EXPECT_EQ(std::string(taken_out.begin(), taken_out.begin() + static_cast<std::ptrdiff_t>(row.Text.size())),
                  row.Upper)
            << where;
        EXPECT_EQ(std::string(looked_up.begin(), looked_up.begin() + static_cast<std::ptrdiff_t>(row.Text.size())),
                  row.Upper)
            << where;
        ASSERT_EQ(taken_out_changes.size(), looked_up_changes.size()) << where;
        for (std::size_t i = 0; i < taken_out_changes.size(); ++i) {
          EXPECT_EQ(taken_out_changes[i].Offset, looked_up_changes[i].Offset) << where;
          EXPECT_EQ(taken_out_changes[i].Length, looked_up_changes[i].Length) << where;
          EXPECT_EQ(taken_out_changes[i].Line, looked_up_changes[i].Line) << where;
          EXPECT_EQ(taken_out_changes[i].Column, looked_up_changes[i].Column) << where;
        }
      }
}

// Random sources of words, names, tails, directives and line ends.
TEST(LineRun, RandomSourcesComeOutAsFromTheLinePass) {
  const char* pieces[] = {"mov", "MOV", "Ax",    "sub",  "SUB",     "db",    "dup",  ".b",
                          "a",   "X",   "@data", "var",  "include", "Title", "%out", "echo",
                          ":",   ",",   " ",     "\t",   "[",       "]",     "(",    ")",
                          ".",   "..",  ";",     "'",    "\"",      "x1",    "123",  "abcdefghijklmnopqrstu",
                          "COM", "m",   "\r\n",  "\r\n", "\n",      "\r",    "\x1a", "\x80"};
  recase_test::SeededRandom random{25};
  for (int round = 0; round < 1500; ++round) {
    std::string text;
    for (unsigned i = 0, count = random.Below(120); i < count; ++i) text += pieces[random.Below(std::size(pieces))];
    text += "\r\n";
    const LineEnds ends = random.Percent(50) ? LineEnds::Dos : LineEnds::Modes;
    ExpectAsLinePass(text, ends, "round " + std::to_string(round));
    if (HasFatalFailure()) return;
  }
}

}  // namespace
}  // namespace recase
