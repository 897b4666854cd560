#include "dictionary/spelling_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "common/short_string.h"
#include "dictionary/word_index.h"
#include "dictionary/word_list_testing.h"
#include "dictionary/word_lookup.h"
#include "support/seeded_random.h"

namespace recase {
namespace {

constexpr CaseRule kRules[] = {CaseRule::AsListed, CaseRule::Upper, CaseRule::Lower};

// What RespellToken writes for token, padded to its reach with 'z': the
// spelling and the padding after it, or "" when it writes nothing.
std::string Respelled(const std::string& token, CaseRule rule) {
  std::string from = token + std::string(kRespellReach, 'z');
  std::string to(from.size(), '#');
  auto* out = reinterpret_cast<unsigned char*>(to.data());
  if (!RespellToken(reinterpret_cast<const unsigned char*>(from.data()), out, token.size(), rule)) {
    EXPECT_EQ(to, std::string(from.size(), '#')) << "written though not found: " << token;
    return "";
  }
  return to.substr(0, kRespellReach);
}

TEST(SpellingTable, GivesTheLookupsSpellingAndKeepsTheBytesAfter) {
  LoadWordListFrom(" mov Sub .386P @data AX\tbx \r\n MOV add_Loop $x ThisIsNineteenChars+more \r\n");
  const struct {
    std::string Token, None, Upper, Lower;  // "" where the table holds no such token
  } rows[] = {
      {"Mov", "mov", "MOV", "mov"},
      {"sub", "Sub", "SUB", "Sub"},
      {".386p", ".386P", ".386P", ".386p"},
      {"@DATA", "@data", "@DATA", "@data"},
      {"add_loop", "add_Loop", "ADD_LOOP", "add_Loop"},
      {"$X", "$x", "$X", "$x"},
      {"thisisnineteenchars", "ThisIsNineteenChars", "THISISNINETEENCHARS", "ThisIsNineteenChars"},
      {"ax", "", "", ""},  // a tab is no space: "AX\tbx" is one run
      {"add", "", "", ""},
      {"movs", "", "", ""},
      {"mo", "", "", ""},
  };
  for (const auto& row : rows) {
    const std::string pad = std::string(kRespellReach - row.Token.size(), 'z');
    EXPECT_EQ(Respelled(row.Token, CaseRule::AsListed), row.None.empty() ? "" : row.None + pad) << row.Token;
    EXPECT_EQ(Respelled(row.Token, CaseRule::Upper), row.Upper.empty() ? "" : row.Upper + pad) << row.Token;
    EXPECT_EQ(Respelled(row.Token, CaseRule::Lower), row.Lower.empty() ? "" : row.Lower + pad) << row.Token;
  }
}

// Random lists and tokens: the table answers as the lookup does for every
// token of 1 to 19 token characters, and finds exactly what the index finds.
TEST(SpellingTable, AgreesWithTheLookupOnRandomListsAndTokens) {
  recase_test::SeededRandom random{20261222};
  // Token characters in both cases, with a blank, a tab, a DEL and a byte
  // that folds to a small letter among them for the lists.
  const std::string token_chars = "$%.09?@AZaz_MmOoVv";
  const std::string list_chars = token_chars + " \t\x7f\x84,";
  int found = 0, tried = 0;
  for (int list = 0; list < 300; ++list) {
    std::string file;
    std::vector<std::string> words;
    for (int line = 0, lines = 1 + random.Below(6); line < lines; ++line) {
      std::string text = " ";
      for (int w = 0, n = random.Below(8); w < n; ++w) {
        std::string word;
        for (unsigned c = 0, len = 1 + random.Below(random.Percent(20) ? 24 : 5); c < len; ++c)
          word += list_chars[random.Below(static_cast<unsigned>(list_chars.size()))];
        words.push_back(word);
        text += word + (random.Percent(90) ? " " : "");
      }
      file += text + "\r\n";
    }
    LoadWordListFrom(file);
    for (int t = 0; t < 200; ++t) {
      std::string token;
      if (!words.empty() && random.Percent(60)) {
        // A list word, or its first characters, in any case.
        const std::string& word = words[random.Below(static_cast<unsigned>(words.size()))];
        const std::size_t take = random.Percent(70) ? word.size() : 1 + random.Below(static_cast<unsigned>(word.size()));
        for (std::size_t i = 0; i < take; ++i) {
          const unsigned char c = static_cast<unsigned char>(word[i]);
          token += static_cast<char>(c >= 'A' && c <= 'Z' && random.Percent(50) ? c + 32 : c);
        }
      } else {
        for (unsigned c = 0, len = 1 + random.Below(20); c < len; ++c)
          token += token_chars[random.Below(static_cast<unsigned>(token_chars.size()))];
      }
      bool all_token_chars = !token.empty() && token.size() <= kLongestListedToken;
      for (char c : token) all_token_chars &= IsTokenChar(static_cast<unsigned char>(c));
      if (!all_token_chars) continue;
      Line upper;
      upper.Assign(token);
      upper = UpperCopy(upper);
      WordPlace place;
      const bool in_index = FindWordPlace(upper.View(), place);
      for (CaseRule rule : kRules) {
        const std::string got = Respelled(token, rule);
        ++tried;
        ASSERT_EQ(!got.empty(), in_index) << "token '" << token << "', list:\n" << file;
        if (!in_index) continue;
        ++found;
        ASSERT_EQ(got.substr(0, token.size()), std::string(LookupToken(token, rule)))
            << "token '" << token << "', rule " << static_cast<int>(rule) << ", list:\n" << file;
      }
    }
  }
  // The generator must reach both answers.
  EXPECT_GT(found, tried / 10);
  EXPECT_LT(found, tried * 9 / 10);
}

}  // namespace
}  // namespace recase
