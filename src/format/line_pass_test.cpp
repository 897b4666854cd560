/*
 * Runs single lines through ConvertLine, SplitTail and ScanToken and compares the results with
 * written-out expectations. The ConvertLine tests go through ExpectLines, which loads the
 * fixture's word list and converts each line under the three switch settings. The SplitTail and
 * ScanToken tests work on shared line state instead, so they set CurrentLine and the other
 * variables themselves before a call and read the results from there afterwards.
 */
#include "format/line_pass.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "format/conversion_fixture.h"
#include "format/line_state.h"

namespace recase {
namespace {

using conversion_fixture::Switch;

std::string Repeat(const std::string& text, std::size_t times) {
  std::string all;
  for (std::size_t i = 0; i < times; ++i) all += text;
  return all;
}

// The line under each switch, with the list of conversion_fixture.h.
struct LineCase {
  // In is the source line; the others are the whole line expected with no switch, with U and with
  // L.
  std::string In, None, Upper, Lower;
};

void ExpectLines(const std::vector<LineCase>& cases) {
  conversion_fixture::PrepareRun();
  for (const LineCase& c : cases) {
    for (Switch s : {Switch::None, Switch::U, Switch::L}) {
      // ConvertLine takes no switch argument, so the global switches must be set before the call.
      conversion_fixture::SetSwitch(s);
      const std::string& expected = s == Switch::None ? c.None : s == Switch::U ? c.Upper : c.Lower;
      EXPECT_EQ(ConvertLine(Line(c.In)).View(), expected)
          << "line [" << c.In << "] under " << conversion_fixture::SwitchName(s);
    }
  }
}

// The sub and End rows tell the switches apart. Under L the mixed-case entry Sub keeps its listed
// form, while the capital entry END becomes end. MOVE and MO stay as they are because a token must
// match a listed word in full.
TEST(ConvertLine, RespellsListedTokensUnderEachSwitch) {
  ExpectLines({
      // data is a token of its own: the at sign separates, and .DATA is another word.
      {"start:  MOV AX,@data   ; Set DS", "start:  mov ax,@data   ; Set DS",
       "start:  MOV AX,@data   ; Set DS", "start:  mov ax,@data   ; Set DS"},
      {".model small", ".MODEL SMALL", ".MODEL SMALL", ".model small"},
      {"sub ax, Foo", "Sub ax, Foo", "SUB AX, Foo", "Sub ax, Foo"},
      {"End", "END", "END", "end"},
      {".386p", ".386P", ".386P", ".386p"},
      {"A.B", "a.b", "A.B", "a.b"},
      {"MOV_AX", "mov_ax", "MOV_AX", "mov_ax"},
      {"DB 10 DUP (?)", "db 10 dup (?)", "DB 10 DUP (?)", "db 10 dup (?)"},
      {"MOVE AX,MO", "MOVE ax,MO", "MOVE AX,MO", "MOVE ax,MO"},
      {"", "", "", ""},
  });
}

// Nothing after the opening mark is converted, even beyond a closing quote: in DB 'MOV', MOV the
// last MOV keeps its capitals while DB becomes db.
TEST(ConvertLine, TailFromTheFirstSemicolonOrQuotePassesUnchanged) {
  ExpectLines({
      {"MOV AX ; MOV AX", "mov ax ; MOV AX", "MOV AX ; MOV AX", "mov ax ; MOV AX"},
      {"; MOV AX", "; MOV AX", "; MOV AX", "; MOV AX"},
      {"MOV AX;", "mov ax;", "MOV AX;", "mov ax;"},
      {"DB 'MOV', MOV", "db 'MOV', MOV", "DB 'MOV', MOV", "db 'MOV', MOV"},
      {"DB \"MOV\", MOV", "db \"MOV\", MOV", "DB \"MOV\", MOV", "db \"MOV\", MOV"},
      {"DB \"A;B\" ; MOV", "db \"A;B\" ; MOV", "DB \"A;B\" ; MOV", "db \"A;B\" ; MOV"},
      // The first quote mark of either kind opens the tail; none is paired.
      {"DB 'it\"s', MOV", "db 'it\"s', MOV", "DB 'it\"s', MOV", "db 'it\"s', MOV"},
      {"MOV ; don't MOV", "mov ; don't MOV", "MOV ; don't MOV", "mov ; don't MOV"},
  });
}

TEST(SplitTail, TakesTheFirstTailCharacterWhereverItStands) {
  // The fillers hold the three tail characters with the high bit set, and a
  // NUL, which a search of several characters at a time must not mistake.
  const std::string filler{'m', 'o', 'v', ' ', 'a', 'x', ',', '\xBB', '\xA7', '\xA2', '\0', 'Z', '9'};
  for (char mark : {';', '\'', '"'}) {
    // Positions 0 to 40 put the mark on both sides of offsets 8, 16 and 32, where a search in
    // blocks would go from one step to the next.
    for (std::size_t at = 0; at <= 40; ++at) {
      std::string code;
      // The filler has 13 characters, so its repeats shift against such steps: offset 16 takes
      // filler[3], a blank.
      for (std::size_t i = 0; i < at; ++i) code += filler[i % filler.size()];
      // The three marks follow again, so a split at any later one gives a wrong tail.
      const std::string line = code + mark + "x;'\"";
      CurrentLine = Line(line);
      Tail.Clear();
      SplitTail();
      EXPECT_EQ(CurrentLine.View(), code) << mark << " at " << at;
      EXPECT_EQ(Tail.View(), line.substr(at)) << mark << " at " << at;
      // The same code without a mark must stay whole; at 0 this is the empty line.
      CurrentLine = Line(code);
      Tail.Clear();
      SplitTail();
      EXPECT_EQ(CurrentLine.View(), code) << "no tail, " << at << " characters";
      EXPECT_TRUE(Tail.empty()) << "no tail, " << at << " characters";
    }
  }
}

// The braces would become brackets if capitals were made by clearing a bit in every byte. The "AX"
// after \xff is a separate literal because A is a hex digit and would join the escape. The NUL
// rows give their length, 6, since the literal would otherwise end at the NUL.
TEST(ConvertLine, CharactersBetweenTokensComeFromTheSource) {
  ExpectLines({
      {"MOV {|}~\x7f AX", "mov {|}~\x7f ax", "MOV {|}~\x7f AX", "mov {|}~\x7f ax"},
      {"{mov}", "{mov}", "{MOV}", "{mov}"},
      {"MOV\x80\xe9\xff" "AX", "mov\x80\xe9\xff" "ax", "MOV\x80\xe9\xff" "AX", "mov\x80\xe9\xff" "ax"},
      {"\tMOV\tAX", "\tmov\tax", "\tMOV\tAX", "\tmov\tax"},
      {std::string("MOV\0AX", 6), std::string("mov\0ax", 6), std::string("MOV\0AX", 6),
       std::string("mov\0ax", 6)},
  });
}

TEST(ConvertLine, LongLinesAndLongTokens) {
  const std::string a100(100, 'A'), b101(101, 'b'), x200(200, 'x'), q255(255, 'q');
  // 63 times 4 characters plus the last 3 make 255, so the first two rows and q255 test lines of
  // that length, from 128 short tokens down to a single one.
  ExpectLines({
      {Repeat("MOV ", 63) + "AX;", Repeat("mov ", 63) + "ax;", Repeat("MOV ", 63) + "AX;",
       Repeat("mov ", 63) + "ax;"},
      {Repeat("A.B ", 63) + "A.B", Repeat("a.b ", 63) + "a.b", Repeat("A.B ", 63) + "A.B",
       Repeat("a.b ", 63) + "a.b"},
      // Tokens longer than Token holds pass as they stand; the '.' still ends one.
      {a100 + " MOV", a100 + " mov", a100 + " MOV", a100 + " mov"},
      {b101 + " MOV", b101 + " mov", b101 + " MOV", b101 + " mov"},
      {"MOV " + x200 + ".B", "mov " + x200 + ".b", "MOV " + x200 + ".B", "mov " + x200 + ".b"},
      {q255, q255, q255, q255},
  });
}

TEST(ScanToken, TakesOneTokenWithADotOnlyAtItsStart) {
  const struct {
    std::string Code;
    std::vector<std::string> Tokens;
    std::string Between;
  } cases[] = {
      {".MODEL small", {".MODEL", "small"}, " "},
      {"A.B", {"A", ".B"}, ""},
      {"1.5", {"1", ".5"}, ""},
      {"...", {".", ".", "."}, ""},
      {"my_var", {"my", "var"}, "_"},
      {"mov ax,@data", {"mov", "ax", "data"}, " ,@"},
      {"db 10 dup (?)", {"db", "10", "dup", "?"}, "   ()"},
      {"%OUT x?y$z&w", {"%OUT", "x?y", "z", "w"}, " $&"},
  };
  conversion_fixture::PrepareRun();
  for (const auto& c : cases) {
    CurrentLine = Line(c.Code);
    // UpperLine must match CurrentLine, as the loop below uses it to tell where a token starts.
    UpperLine = UpperCopy(CurrentLine);
    CodeOut.Clear();
    std::vector<std::string> tokens;
    std::string between;
    Column = 1;
    // Stands in for the line scan: ScanToken is called at token characters and the rest is
    // collected in between. For A.B, Column goes from 1 to 2 after A and to 4 after .B, which ends
    // the loop.
    while (Column <= CurrentLine.size()) {
      if (IsTokenChar(UpperLine[Column - 1])) {
        const std::size_t before = Column;
        ScanToken();
        // Stops the test if Column did not move, which would otherwise loop forever.
        ASSERT_GT(Column, before) << c.Code;
        tokens.emplace_back(Token.View());
      } else {
        between += static_cast<char>(CurrentLine[Column - 1]);
        ++Column;
      }
    }
    EXPECT_EQ(tokens, c.Tokens) << c.Code;
    EXPECT_EQ(between, c.Between) << c.Code;
  }
}

}  // namespace
}  // namespace recase
