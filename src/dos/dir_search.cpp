#include "dos/dir_search.h"

#include <algorithm>

#include "base/memory.h"
#include "base/short_string.h"
#include "platform/dos_file_access.h"

namespace recase {
namespace {
constexpr std::size_t kFirstListCapacity = 64;

bool ComesBefore(const DosName& a, const DosName& b) {
  const std::size_t n = std::min(a.size(), b.size());
  for (std::size_t i = 0; i < n; ++i) {
    const unsigned char fa = AsciiUpper(a[i]), fb = AsciiUpper(b[i]);
    if (fa != fb) return fa < fb;
  }
  if (a.size() != b.size()) return a.size() < b.size();
  return a.View() < b.View();  // names that differ in case only, in a fixed order
}

}  // namespace

void DirSearch::Take(std::string_view name) {
  if (count_ == capacity_) {
    const std::size_t grown = capacity_ == 0 ? kFirstListCapacity : 2 * capacity_;
    DosName* block = TakeArray<DosName>(grown, FailPoint::DirectorySearch);
    std::copy(matches_, matches_ + count_, block);
    matches_ = block;
    capacity_ = grown;
  }
  matches_[count_++] = DosName(name);
}

int DirSearch::First(HostNames& names, std::string_view pattern, DosName& name) {
  count_ = 0;
  next_ = 0;
  const std::size_t cut = pattern.find_last_of(kPathSeparators);
  const std::string_view directory = cut == std::string_view::npos ? std::string_view(".") : pattern.substr(0, cut + 1);
  const std::string_view file_pattern = cut == std::string_view::npos ? pattern : pattern.substr(cut + 1);
  char host_directory[kHostPathCapacity];
  if (!ResolveHostPath(names, directory, host_directory) || !ListMatchingFiles(host_directory, file_pattern, *this))
    return kErrorPathNotFound;
  std::sort(matches_, matches_ + count_, ComesBefore);
  return Next(name);
}

int DirSearch::Next(DosName& name) {
  if (next_ >= count_) return kErrorNoMoreFiles;
  name = matches_[next_++];
  return 0;
}

}  // namespace recase
