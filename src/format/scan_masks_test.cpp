#include "format/scan_masks.h"

#include <gtest/gtest.h>

#include <string>

#include "common/short_string.h"
#include "support/seeded_random.h"

namespace recase {
namespace {

ScanMasks Written(const unsigned char* bytes) {
  ScanMasks masks;
  for (std::size_t i = 0; i < kMaskBytes; ++i) {
    const std::uint64_t bit = std::uint64_t{1} << i;
    const unsigned char c = bytes[i];
    if (std::string_view(TOKEN_CHARS).find(static_cast<char>(c)) != std::string_view::npos ||
        (c >= 'a' && c <= 'z'))
      masks.Token |= bit;
    if ((masks.Token & bit) != 0 && c != '.') masks.GoesOn |= bit;
    if (c == ';' || c == '\'' || c == '"') masks.Tail |= bit;
  }
  return masks;
}

// Both ways of finding the masks, on every byte value in every position and
// on random blocks, against the classes written out.
TEST(ScanMasks, VectorAndPlainAgreeWithTheClasses) {
  unsigned char block[kMaskBytes];
  auto expect = [&](const char* what) {
    const ScanMasks want = Written(block);
    for (const ScanMasks& got : {MasksOf(block), MasksOfPlain(block)}) {
      ASSERT_EQ(got.Token, want.Token) << what;
      ASSERT_EQ(got.GoesOn, want.GoesOn) << what;
      ASSERT_EQ(got.Tail, want.Tail) << what;
    }
  };
  for (int c = 0; c < 256; ++c) {
    for (std::size_t i = 0; i < kMaskBytes; ++i) block[i] = static_cast<unsigned char>((c + i) & 0xFF);
    expect("every byte value");
  }
  recase_test::SeededRandom random{7};
  for (int n = 0; n < 2000; ++n) {
    for (unsigned char& b : block) b = static_cast<unsigned char>(random.Next());
    expect("random bytes");
  }
}

TEST(ScanMasks, CommentGateLetsEveryCommPass) {
  const struct {
    std::string Text;
    bool May;
  } rows[] = {
      {"", false},
      {"COM", false},
      {"COMM", true},
      {"comment x", true},
      {"xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxCoMm", true},  // at the end, past a step of 16
      {"xxxxxxxxxxxxCOMM", true},                              // at the end of the first step
      {"xxxxxxxxxxxxxCOMM", true},                             // across two steps
      {"CO MM", false},
      {"C\x0fMM", false},  // 'O' without bit 5 is no 'o'
      {"\x03" "OMM", false},
      {"xxxxxxxxxxxxxxxxxxxxCOM", false},
  };
  for (const auto& row : rows) {
    // What follows the text must not count: a COMM just past its end.
    const std::string padded = row.Text + "MM" + std::string(kCommentGateReach, 'M');
    const auto* bytes = reinterpret_cast<const unsigned char*>(padded.data());
    EXPECT_EQ(MayHoldComment(bytes, row.Text.size()), row.May) << row.Text;
    EXPECT_EQ(MayHoldCommentPlain(bytes, row.Text.size()), row.May) << row.Text;
  }
  recase_test::SeededRandom random{11};
  const char letters[] = "cCoOmMeE x";
  for (int n = 0; n < 20000; ++n) {
    std::string text;
    for (unsigned i = 0, len = random.Below(40); i < len; ++i) text += letters[random.Below(10)];
    const std::string padded = text + std::string(kCommentGateReach, 'm');
    const auto* bytes = reinterpret_cast<const unsigned char*>(padded.data());
    std::string upper = text;
    for (char& c : upper) c = static_cast<char>(UpperByte(static_cast<unsigned char>(c)));
    const bool has = upper.find("COMM") != std::string::npos;
    ASSERT_EQ(MayHoldComment(bytes, text.size()), has) << text;
    ASSERT_EQ(MayHoldCommentPlain(bytes, text.size()), has) << text;
  }
}

}  // namespace
}  // namespace recase
