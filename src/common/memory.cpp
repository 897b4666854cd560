#include "common/memory.h"

#include <new>

#include "common/run_failure.h"

namespace recase {

void* TakeMemory(std::size_t bytes, FailPoint where) {
  void* block = ::operator new(bytes, std::nothrow);
  if (block == nullptr) throw OutOfMemory{where};
  return block;
}

}  // namespace recase
