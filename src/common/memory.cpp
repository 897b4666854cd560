#include "common/memory.h"

#include <new>

#include "common/process_end.h"

namespace recase {

void* TakeMemory(std::size_t bytes, FailPoint where) {
  void* block = ::operator new(bytes, std::nothrow);
  if (block == nullptr) FailRun(kErrorNoMemory, where);
  return block;
}

}  // namespace recase
