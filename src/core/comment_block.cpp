#include "core/comment_block.h"

#include "base/constants.h"
#include "core/find_substring.h"

namespace recase {
namespace {

constexpr const char* kCommentUpper = "COMMENT";
constexpr const char* kCommentLower = "comment";
constexpr std::string_view BLANK_CHARS = "\t ";
constexpr std::string_view kKeyword = kCommentUpper;
// Every non-empty line is searched for the keyword: its table is made once.
constexpr SkipTable kKeywordSkips = MakeSkipTable(kKeyword);

bool IsBlank(char c) { return BLANK_CHARS.find(c) != std::string_view::npos; }
}  // namespace

CommentDirective FindCommentDirective(std::string_view line, std::string_view upper) {
  CommentDirective directive;
  const std::size_t at = FindSubstring(kKeyword, kKeywordSkips, upper);
  if (at == 0) return directive;
  const std::size_t after = at + kKeyword.size();  // 1-based, right after the keyword
  if (upper.size() < after + 1) return directive;
  if (at > 1 && !IsBlank(upper[at - 2])) return directive;
  if (!IsBlank(upper[after - 1])) return directive;

  directive.Keyword = at;
  directive.Found = CommentDirective::NoDelimiter;
  for (std::size_t i = after - 1; i < line.size(); ++i) {
    if (!IsBlank(line[i])) {
      directive.Found = CommentDirective::Block;
      directive.Delimiter = static_cast<unsigned char>(line[i]);
      break;
    }
  }
  return directive;
}

std::string_view CommentKeyword(CaseRule rule) {
  return rule == CaseRule::Lower ? kCommentLower : kCommentUpper;
}

}  // namespace recase
