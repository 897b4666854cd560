#include "common/short_string.h"

#include <gtest/gtest.h>

#include <string>

namespace recase {
namespace {

TEST(ShortString, AssignKeepsTheFirstNCharacters) {
  ShortString<5> s("abcdefgh");
  EXPECT_EQ(s.View(), "abcde");
  s = ShortString<3>("xy");
  EXPECT_EQ(s.View(), "xy");
  ShortString<3> narrow = ShortString<10>("0123456789");
  EXPECT_EQ(narrow.View(), "012");
}

TEST(ShortString, AnyByteIsACharacter) {
  const std::string bytes("\0\x1a\r\n\xff", 5);
  ShortString<10> s(bytes);
  EXPECT_EQ(s.size(), 5u);
  EXPECT_EQ(s.View(), bytes);
}

TEST(ShortString, JoiningKeepsAtMost255) {
  const std::string a(200, 'a'), b(100, 'b');
  Line joined = Join(a, b);
  EXPECT_EQ(joined.size(), 255u);
  EXPECT_EQ(joined.View(), a + std::string(55, 'b'));
  ShortString<4> small("ab");
  small.Append("cdef");
  EXPECT_EQ(small.View(), "abcd");
  small.Append('z');
  EXPECT_EQ(small.View(), "abcd");
}

TEST(ShortString, SubGivesFewerPastTheEnd) {
  const ShortString<10> s("abcdef");
  const struct {
    std::size_t From, Count;
    std::string_view Expected;
  } cases[] = {
      {1, 3, "abc"}, {4, 10, "def"}, {6, 1, "f"}, {7, 1, ""}, {0, 2, ""}, {2, 0, ""},
  };
  for (const auto& c : cases) EXPECT_EQ(s.Sub(c.From, c.Count), c.Expected) << c.From << "," << c.Count;
}

TEST(ShortString, EqualityIsLengthAndBytes) {
  EXPECT_TRUE(ShortString<5>("ab") == ShortString<9>("ab"));
  EXPECT_FALSE(ShortString<5>("ab") == ShortString<5>("abc"));
  EXPECT_FALSE(ShortString<5>("ab") == ShortString<5>("aB"));
  EXPECT_TRUE(ShortString<5>(std::string("a\0", 2)) == std::string_view("a\0", 2));
}

TEST(UpperCopy, LowersEveryByteFrom0x61) {
  const struct {
    std::string In, Expected;
  } cases[] = {
      {"mov ax,@Data", "MOV AX,@DATA"},
      {"{|}~\x7f", "[\\]^_"},
      {"\x80\xff\xe9", "\x60\xdf\xc9"},
      {std::string("\0\x60\x41", 3), std::string("\0\x60\x41", 3)},
  };
  for (const auto& c : cases) EXPECT_EQ(UpperCopy(Line(c.In)).View(), c.Expected) << c.In;
}

TEST(UpperCopy, InPlaceGivesTheSameForEveryByteAtEveryPlace) {
  // Every byte value at every position of lines of every length mod 8, so
  // that each stands both in a block of eight and in the rest.
  for (std::size_t length = 247; length <= 255; ++length) {
    for (std::size_t shift = 0; shift < 8; ++shift) {
      std::string text(length, '\0');
      for (std::size_t i = 0; i < length; ++i) text[i] = static_cast<char>((i * 7 + shift) & 0xFF);
      const Line source(text);
      Line copy;
      SetUpperCopy(copy, source);
      EXPECT_EQ(copy.View(), UpperCopy(source).View()) << length << " " << shift;
      Line in_place(text);
      SetUpperCopy(in_place, in_place);
      EXPECT_EQ(in_place.View(), UpperCopy(source).View()) << length << " " << shift;
    }
  }
}

TEST(CharPos, FirstOccurrenceFromOne) {
  EXPECT_EQ(CharPos(';', Line("a;b;")), 2u);
  EXPECT_EQ(CharPos(';', Line("ab")), 0u);
  EXPECT_EQ(CharPos(';', Line("")), 0u);
  EXPECT_EQ(CharPos('a', Line("A")), 0u);
  EXPECT_EQ(CharPos('\0', Line(std::string("x\0", 2))), 2u);
}

TEST(TokenChars, ExactlyThe39Characters) {
  std::string members;
  for (int c = 0; c < 256; ++c)
    if (IsTokenChar(static_cast<unsigned char>(c))) members += static_cast<char>(c);
  EXPECT_EQ(members, "%.0123456789?ABCDEFGHIJKLMNOPQRSTUVWXYZ");
}

}  // namespace
}  // namespace recase
