#include "support/address_space.h"

#ifndef _WIN32
#include <sys/resource.h>
#include <unistd.h>

#include <cstdio>
#endif

namespace recase_test {

bool LimitAddressSpace(std::size_t margin) {
#ifdef _WIN32
  (void)margin;
  return false;
#else
  long pages = 0;
  std::FILE* statm = std::fopen("/proc/self/statm", "r");
  if (statm == nullptr) return false;
  const bool read = std::fscanf(statm, "%ld", &pages) == 1;
  std::fclose(statm);
  if (!read) return false;
  const rlim_t size = static_cast<rlim_t>(pages) * sysconf(_SC_PAGESIZE) + margin;
  const rlimit limit{size, size};
  return setrlimit(RLIMIT_AS, &limit) == 0;
#endif
}

}  // namespace recase_test
