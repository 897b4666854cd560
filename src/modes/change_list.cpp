#include "modes/change_list.h"

#include <cstring>

#include "base/constants.h"

namespace recase {
namespace {

constexpr std::string_view kCheckArrow = " -> ";

// The decimal digits of number, ending at end; gives where they begin.
char* DigitsBefore(char* end, std::size_t number) {
  do {
    *--end = static_cast<char>('0' + number % 10);
    number /= 10;
  } while (number != 0);
  return end;
}

char* Put(char* at, std::string_view text) {
  std::memcpy(at, text.data(), text.size());
  return at + text.size();
}

}  // namespace

void AppendChangeLines(std::string& out, std::string_view file, std::span<const TextChange> changes) {
  // Each line is made in place at the end of out, which is grown once for
  // all of them and cut to what they took.
  constexpr std::size_t kNumber = 20;  // the digits of a std::size_t
  std::size_t most = 0;
  for (const TextChange& change : changes)
    most += file.size() + 2 * kNumber + change.Was.size() + change.Now.size() + kCheckArrow.size() + 5;
  const std::size_t start = out.size();
  out.resize(start + most);
  char* at = out.data() + start;
  for (const TextChange& change : changes) {
    char digits[2 * kNumber + 3];
    char* end = digits + sizeof digits;
    *--end = ':';
    end = DigitsBefore(end, change.Column);
    *--end = ':';
    end = DigitsBefore(end, change.Line);
    *--end = ':';
    at = Put(at, file);
    at = Put(at, {end, static_cast<std::size_t>(digits + sizeof digits - end)});
    *at++ = ' ';
    at = Put(at, change.Was);
    at = Put(at, kCheckArrow);
    at = Put(at, change.Now);
    *at++ = '\n';
  }
  out.resize(static_cast<std::size_t>(at - out.data()));
}

}  // namespace recase
