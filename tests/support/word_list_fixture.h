// For the conversion tests: a small word list, loaded once, and the case
// rules with their names.
#pragma once

#include <string>

#include "base/case_rule.h"
#include "core/word_list.h"

namespace recase {
namespace conversion_fixture {

// The list the conversion tests convert with: instructions in small letters,
// MASM's own words in capitals, one word (Sub) in mixed case, words that
// stand inside the names of the token tests, and the directives whose
// operand is text.
inline constexpr const char* kWordList =
    " mov ax add db dup a .b Sub \r\n"
    " .MODEL SMALL .DATA .CODE END PROC ENDP .386P \r\n"
    " str LENGTH var X .SIZE @data \r\n"
    " INCLUDE INCLUDELIB TITLE SUBTITLE SUBTTL %OUT ECHO \r\n";

inline constexpr CaseRule kRules[] = {CaseRule::AsListed, CaseRule::Upper, CaseRule::Lower};

inline std::string RuleName(CaseRule rule) {
  return rule == CaseRule::AsListed ? "no switch" : rule == CaseRule::Upper ? "U" : "L";
}

// The word list kWordList, loaded once per process.
inline const WordList& TestList() {
  static const WordList list = WordList::FromBytes(kWordList);
  return list;
}

}  // namespace conversion_fixture
}  // namespace recase
