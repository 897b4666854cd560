#include "core/name_definitions.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/word_list.h"
#include "support/scan_levels.h"
#include "support/seeded_random.h"

namespace recase {
namespace {

// Words a source may define, and words that define.
const WordList& Words() {
  static const WordList list = WordList::FromBytes(
      " out k6 rbx es ax mov push echo title length mask size c include \r\n"
      " LABEL PROC MACRO NEAR BYTE WORD DW EQU PTR PUBLIC EXTRN EXTERNDEF OPTION \r\n");
  return list;
}

const std::string kLookedFor[] = {"OUT",   "K6",     "RBX",  "ES",   "AX", "MOV",  "PUSH",   "ECHO",
                                  "TITLE", "LENGTH", "MASK", "SIZE", "C",  "PROC", "INCLUDE"};

std::vector<std::string> NamesAt(ScanLevel level, const std::string& text, std::size_t piece) {
  DefinitionScan scan(Words().Spelling(), level);
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  if (piece == 0) piece = text.size() + 1;
  for (std::size_t at = 0; at < text.size(); at += piece) scan.Feed(bytes + at, std::min(piece, text.size() - at));
  scan.End();
  std::vector<std::string> found;
  for (const std::string& word : kLookedFor)
    if (scan.Names().Has(reinterpret_cast<const unsigned char*>(word.data()), word.size())) found.push_back(word);
  return found;
}

// The names found at every level of the scan, which must agree.
std::vector<std::string> NamesOf(const std::string& text, std::size_t piece = 0) {
  std::vector<std::string> found = NamesAt(ScanLevel::Plain, text, piece);
  for (ScanLevel level : recase_test::ScanLevels())
    EXPECT_EQ(NamesAt(level, text, piece), found) << "level " << static_cast<int>(level) << ": " << text;
  return found;
}

TEST(DefinitionScan, FindsEachFormOfDefinition) {
  const struct {
    std::string Text;
    std::vector<std::string> Names;  // in the order of kLookedFor
  } cases[] = {
      {"OUT:\n", {"OUT"}},
      {"  out:: mov ax, 1\n", {"OUT"}},
      {"K6 LABEL BYTE\n", {"K6"}},
      {"RBX DW ?\n", {"RBX"}},
      {"Echo PROC NEAR\n", {"ECHO"}},
      {"TITLE DW 1\n", {"TITLE"}},
      {"size = 4\n", {"SIZE"}},
      {"Length\tequ 27\n", {"LENGTH"}},
      {"PUBLIC out, Mask\n", {"OUT", "MASK"}},
      {"EXTRN k6:NEAR, rbx:WORD\n", {"K6", "RBX"}},
      {"EXTERNDEF C echo:PROC\n", {"ECHO"}},
      {"externdef pascal mask\n", {"MASK"}},
      // Directives are told in any case, digits included, and only whole.
      {"K6 real10 1.0\n", {"K6"}},
      {"Rbx XmmWord ?\n", {"RBX"}},
      {"Mask TextEqu <1>\n", {"MASK"}},
      // Not definitions.
      {"ES:\n", {}},
      {"@@:\n", {}},
      {"push word ptr [bx]\n", {}},
      {"OPTION PROC:PRIVATE\n", {}},
      {"mov ax, out\n", {}},
      {"size == 4\n", {}},
      {"mov, PROC\n", {}},
      {"Include Macro.inc\n", {}},
      {"include proc\n", {}},
      {"; out:\n", {}},
      {"db 'x' ; out:\n", {}},
      {"mov ax, 1 ; RBX DW ?\n", {}},
      {"K6 REAL1 1\n", {}},
      {"K6 DWORDS 1\n", {}},
      {"EXTERNDEFS out\n", {}},
      {"extrns out\n", {}},
  };
  for (const auto& c : cases) EXPECT_EQ(NamesOf(c.Text), c.Names) << c.Text;
}

TEST(DefinitionScan, SkipsCommentBlocksAsTheModesTellThem) {
  const struct {
    std::string Text;
    std::vector<std::string> Names;
  } cases[] = {
      {"comment ~\nOUT:\n~\nK6 LABEL BYTE\n", {"K6"}},
      // The line after the closing one is code, with no directive looked for.
      {"comment ~\n~\ncomment ! out:\nRBX DW ?\n", {"RBX"}},
      // A one-line block ends with its line.
      {"comment ! one line !\nOUT:\n", {"OUT"}},
      {"comment ! two\nOUT:\n!\n", {}},
      // Lines end at LF, CR LF or a lone CR.
      {"comment ~\r\n~\r\nOUT:\rK6 LABEL BYTE", {"OUT", "K6"}},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(NamesOf(c.Text), c.Names) << c.Text;
    // Fed a byte at a time, a CR LF split between two pieces.
    EXPECT_EQ(NamesOf(c.Text, 1), c.Names) << c.Text << ", a byte at a time";
  }
}

TEST(DefinitionScan, LooksAtTheStartOfALongLine) {
  const std::string far(kDefinitionReach, ' ');
  EXPECT_EQ(NamesOf("OUT: " + far + "x\nK6 LABEL BYTE\n"), (std::vector<std::string>{"OUT", "K6"}));
  EXPECT_EQ(NamesOf(far + "OUT:\n"), std::vector<std::string>{});
  // A block's delimiter far out on a long line closes it.
  EXPECT_EQ(NamesOf("comment ~\n" + far + "~\nOUT:\n", 100), std::vector<std::string>{"OUT"});
}

TEST(DefinitionScan, FindsALineWhereverItFallsInTheWindowsAndPieces) {
  // Each line is put after a filler line that moves it through the 64-byte
  // windows the scan classifies, so that its start, its first token, its
  // COMMENT and its line end each fall at a window's end; fed whole and in
  // pieces that cut it anywhere, a CR LF between two of them included.
  const struct {
    std::string Lines;
    std::vector<std::string> Names;
  } cases[] = {
      {"OUT:\r\nK6 LABEL BYTE\r\nPUSH:\n", {"OUT", "K6", "PUSH"}},
      {"        RBX     DW      ?\nPUSH:\n", {"RBX", "PUSH"}},
      {"mov ax, out\rsize = 4\rPUSH:\n", {"PUSH", "SIZE"}},
      {"\r\rOUT:\r\r\nPUSH:", {"OUT", "PUSH"}},
      {"comment ~ out:\r\nK6 LABEL BYTE\r\n~ RBX DW ?\r\nMask EQU 1\r\nPUSH:\n", {"PUSH", "MASK"}},
      // A COMMENT in a ; comment opens a block too, closed by its o.
      {"; Comment out:\nEcho PROC NEAR\nPUSH:\nMask EQU 1\n", {"PUSH", "MASK"}},
  };
  for (const auto& c : cases)
    for (std::size_t filler = 0; filler < 2 * kMaskBytes + 8; ++filler) {
      const std::string text = std::string(filler, ';') + "\r\n" + c.Lines;
      for (std::size_t piece : {std::size_t{0}, std::size_t{1}, std::size_t{7}, kMaskBytes - 1, kMaskBytes + 3})
        EXPECT_EQ(NamesOf(text, piece), c.Names) << c.Lines << " after " << filler << " bytes, in pieces of " << piece;
    }
}

TEST(DefinitionScan, TellsALongLineByItsStartWhereverItEnds) {
  // A line longer than the scan looks at, ended where the bytes fed end, a
  // window's worth before that or well inside them.
  const std::string far(kDefinitionReach + 100, ' ');
  for (std::size_t after : {std::size_t{0}, std::size_t{10}, 2 * kMaskBytes, std::size_t{1000}}) {
    const std::string tail = "\r\n" + std::string(after, ';');
    EXPECT_EQ(NamesOf("OUT: " + far + "x" + tail), std::vector<std::string>{"OUT"}) << after;
    EXPECT_EQ(NamesOf(far + "OUT:" + tail), std::vector<std::string>{}) << after;
    EXPECT_EQ(NamesOf("comment ~" + far + "\r\nOUT:\r\n" + far + "~\r\nK6 LABEL BYTE" + tail),
              std::vector<std::string>{"K6"})
        << after;
  }
}

// Random texts of definitions, blocks and line ends: fed in pieces of any
// size, they give the names that the text fed whole gives.
TEST(DefinitionScan, RandomTextsInPiecesGiveTheNamesOfTheWhole) {
  const char* const pieces[] = {
      "OUT", ":",      " ",     "\t",        "K6",   "LABEL",    "DW",         "ptr",
      "=",   "PUBLIC", "EXTRN", "mov",       "ax",   ",",        ";",          "'",
      "\n",  "\r\n",   "\r",    "comment ~", "~",    "comment ", "Length",     "equ",
      "C",   "x.",     "size",  "Echo",      "PROC", "Proc:",    "          ", "aaaaaaaaaaaaaaaaaaaaaaaaaaaaaa"};
  recase_test::SeededRandom random{33};
  for (int n = 0; n < 2000; ++n) {
    std::string text;
    for (unsigned i = 0, count = random.Below(120); i < count; ++i) text += pieces[random.Below(std::size(pieces))];
    const std::size_t piece = 1 + random.Below(2 * kMaskBytes);
    ASSERT_EQ(NamesOf(text, piece), NamesOf(text)) << text << "\nin pieces of " << piece;
  }
}

}  // namespace
}  // namespace recase
