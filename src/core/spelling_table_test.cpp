#include "core/spelling_table.h"

#include <gtest/gtest.h>

#include <cstring>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "base/short_string.h"
#include "core/scan_masks.h"
#include "core/word_index.h"
#include "core/word_list.h"
#include "core/word_lookup.h"
#include "support/seeded_random.h"

namespace recase {
namespace {

constexpr CaseRule kRules[] = {CaseRule::AsListed, CaseRule::Upper, CaseRule::Lower};

// A list of lines of eight random words each, of 2 to 1 + longest
// characters, some beginning with a small letter; the words go to words.
std::string RandomWords(unsigned seed, int lines, unsigned longest, std::vector<std::string>& words) {
  recase_test::SeededRandom random{seed};
  std::string file;
  for (int line = 0; line < lines; ++line) {
    std::string text = " ";
    for (int w = 0; w < 8; ++w) {
      std::string word;
      for (unsigned c = 0, len = 2 + random.Below(longest); c < len; ++c)
        word += "ABCDEFGHIJKLMNOPQRSTUVWXYZ_@"[random.Below(28)];
      if (word[0] >= 'A' && word[0] <= 'Z' && random.Percent(50)) word[0] = static_cast<char>(word[0] | 0x20);
      words.push_back(word);
      text += word + " ";
    }
    file += text + "\r\n";
  }
  return file;
}

// What Respell makes of a copy of token, padded to its reach with 'z': the
// spelling and the padding after it, or "" when the list does not hold it.
// Where the processor has AVX2, its 32-byte step must give the same.
std::string Respelled(const SpellingTable& table, const std::string& token, CaseRule rule) {
  std::string from = token + std::string(kRespellReach, 'z');
  std::string to = from.substr(0, kRespellReach) + std::string(token.size(), '#');
  auto* out = reinterpret_cast<unsigned char*>(to.data());
  const auto* in = reinterpret_cast<const unsigned char*>(from.data());
  const bool found = table.Respell(in, out, token.size(), rule);
#if RECASE_SPELL_WIDE
  if (BestScanLevel() == ScanLevel::Avx2) {
    std::string wide = from.substr(0, kRespellReach) + std::string(token.size(), '#');
    const bool wide_found =
        table.For(rule).RespellWide(in, reinterpret_cast<unsigned char*>(wide.data()), token.size());
    EXPECT_EQ(wide_found, found) << "found in 32-byte steps: " << token;
    EXPECT_EQ(wide, to) << "spelled in 32-byte steps: " << token;
  }
#endif
  EXPECT_EQ(to.substr(kRespellReach), std::string(token.size(), '#')) << "written past its reach: " << token;
  if (!found) {
    EXPECT_EQ(to.substr(0, kRespellReach), from.substr(0, kRespellReach)) << "not found, yet changed: " << token;
    return "";
  }
  return to.substr(0, kRespellReach);
}

std::string Respelled(const WordList& list, const std::string& token, CaseRule rule) {
  return Respelled(list.Spelling(), token, rule);
}

void TakeOut(SpellingTable& table, const std::string& word) {
  table.TakeOut(reinterpret_cast<const unsigned char*>(word.data()), word.size());
}

std::string Upper(std::string word) {
  for (char& c : word)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 0x20);
  return word;
}

TEST(SpellingTable, GivesTheLookupsSpellingAndKeepsTheBytesAfter) {
  const WordList list =
      WordList::FromBytes(" mov Sub .386P @data @FileName AX\tbx \r\n MOV add_Loop $x ThisIsNineteenChars+more \r\n");
  const struct {
    std::string Token, None, Upper, Lower;  // "" where the table holds no such token
  } rows[] = {
      {"Mov", "mov", "MOV", "mov"},
      {"sub", "Sub", "SUB", "Sub"},
      {".386p", ".386P", ".386P", ".386p"},
      {"@DATA", "@data", "@data", "@data"},  // U keeps a predefined symbol as listed
      {"@filename", "@FileName", "@FileName", "@FileName"},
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
    EXPECT_EQ(Respelled(list, row.Token, CaseRule::AsListed), row.None.empty() ? "" : row.None + pad) << row.Token;
    EXPECT_EQ(Respelled(list, row.Token, CaseRule::Upper), row.Upper.empty() ? "" : row.Upper + pad) << row.Token;
    EXPECT_EQ(Respelled(list, row.Token, CaseRule::Lower), row.Lower.empty() ? "" : row.Lower + pad) << row.Token;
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
    const WordList loaded = WordList::FromBytes(file);
    for (int t = 0; t < 200; ++t) {
      std::string token;
      if (!words.empty() && random.Percent(60)) {
        // A list word, or its first characters, in any case.
        const std::string& word = words[random.Below(static_cast<unsigned>(words.size()))];
        const std::size_t take =
            random.Percent(70) ? word.size() : 1 + random.Below(static_cast<unsigned>(word.size()));
        for (std::size_t i = 0; i < take; ++i) {
          const unsigned char c = static_cast<unsigned char>(word[i]);
          token += static_cast<char>(c >= 'A' && c <= 'Z' && random.Percent(50) ? c + 32 : c);
        }
      } else {
        for (unsigned c = 0, len = 1 + random.Below(20); c < len; ++c)
          token += token_chars[random.Below(static_cast<unsigned>(token_chars.size()))];
      }
      bool all_token_chars = !token.empty() && token.size() <= kKeyWordLength;
      for (char c : token) all_token_chars &= IsTokenChar(static_cast<unsigned char>(c));
      if (!all_token_chars) continue;
      Line upper;
      upper.Assign(token);
      upper = UpperCopy(upper);
      WordPlace place;
      const bool in_index = loaded.Index().Find(upper.View(), place);
      for (CaseRule rule : kRules) {
        const std::string got = Respelled(loaded, token, rule);
        ++tried;
        ASSERT_EQ(!got.empty(), in_index) << "token '" << token << "', list:\n" << file;
        if (!in_index) continue;
        ++found;
        KeyString key;
        ASSERT_EQ(got.substr(0, token.size()), std::string(LookupToken(loaded, token, rule, key)))
            << "token '" << token << "', rule " << static_cast<int>(rule) << ", list:\n"
            << file;
      }
    }
  }
  // The generator must reach both answers.
  EXPECT_GT(found, tried / 10);
  EXPECT_LT(found, tried * 9 / 10);
}

// A list of thousands of words fills buckets past their homes: every word
// is still found and spelled as the lookup spells it, and tokens next to
// them are not found.
TEST(SpellingTable, AFullTableFindsEveryWordAndNoOther) {
  std::vector<std::string> words;
  const std::string file = RandomWords(99, 500, 8, words);
  const WordList list = WordList::FromBytes(file);
  KeyString key;
  for (const std::string& word : words) {
    for (CaseRule rule : kRules) {
      ASSERT_EQ(Respelled(list, word, rule).substr(0, word.size()), std::string(LookupToken(list, word, rule, key)))
          << word;
      ASSERT_EQ(Respelled(list, word + "9", rule), "") << word << "9";
    }
  }
}

// A copy with words taken out finds none of them, in any case spelling,
// long or short, and respells the others as the list's table does, which
// stays as it was.
TEST(SpellingTable, ACopyFindsNoWordTakenOutOfItAndTheRestAsBefore) {
  const WordList list = WordList::FromBytes(" mov Sub .386P @data AX ThisIsNineteenChars ThisIsNineteenCharZ \r\n");
  SpellingTable copy;
  copy.CopyFrom(list.Spelling());
  TakeOut(copy, "MOV");
  TakeOut(copy, "@Data");  // in any case
  TakeOut(copy, "THISISNINETEENCHARS");
  TakeOut(copy, "CMP");  // no word of the list
  const struct {
    std::string Token;
    bool Out;  // taken out of the copy
  } rows[] = {
      {"mov", true},
      {"MOV", true},
      {"Mov", true},
      {"mOv", true},
      {"@DATA", true},
      {"thisisnineteenchars", true},
      {"THISISNINETEENCHARS", true},
      {"ThisIsNineteenChars", true},
      // A long word that begins as a taken out one does.
      {"thisisnineteencharz", false},
      {"sub", false},
      {".386p", false},
      {"ax", false},
  };
  for (const auto& row : rows)
    for (CaseRule rule : kRules) {
      const std::string listed = Respelled(list, row.Token, rule);
      ASSERT_NE(listed, "") << row.Token;
      EXPECT_EQ(Respelled(copy, row.Token, rule), row.Out ? "" : listed) << row.Token;
    }
  EXPECT_EQ(Respelled(copy, "cmp", CaseRule::Upper), "");
}

// Thousands of words, short and long, fill buckets past their homes: with
// every other word taken out of one copy and the rest out of another, each
// word is found in the copy that keeps it, spelled as the list's table
// spells it, and in no other; the list's table still finds them all.
TEST(SpellingTable, WordsPastOnesTakenOutAreStillFound) {
  std::vector<std::string> words;
  const std::string file = RandomWords(331, 600, 18, words);
  const WordList list = WordList::FromBytes(file);
  std::vector<std::string> before[std::size(kRules)];
  for (std::size_t r = 0; r < std::size(kRules); ++r)
    for (const std::string& word : words) before[r].push_back(Respelled(list, word, kRules[r]));
  SpellingTable copies[2];
  std::set<std::string> out[2];
  for (int half = 0; half < 2; ++half) {
    copies[half].CopyFrom(list.Spelling());
    for (std::size_t i = static_cast<std::size_t>(half); i < words.size(); i += 2) {
      TakeOut(copies[half], words[i]);
      out[half].insert(Upper(words[i]));
    }
  }
  const auto taken = [&](int half, const std::string& word) { return out[half].count(Upper(word)) != 0; };
  for (std::size_t r = 0; r < std::size(kRules); ++r)
    for (std::size_t i = 0; i < words.size(); ++i) {
      ASSERT_NE(before[r][i], "") << words[i];
      ASSERT_EQ(Respelled(list, words[i], kRules[r]), before[r][i]) << words[i];
      for (int half = 0; half < 2; ++half)
        ASSERT_EQ(Respelled(copies[half], words[i], kRules[r]), taken(half, words[i]) ? "" : before[r][i])
            << words[i] << " in copy " << half;
    }
}

}  // namespace
}  // namespace recase
