// The program's own threads on POSIX: each starts with every signal held,
// so that signals come to the run's own thread as they would without it.
#pragma once

#include <pthread.h>

#include <cstddef>

namespace recase {

// Starts run(context) on a thread with a stack of stack_bytes; false where
// no thread can be had.
bool StartQuietThread(void* (*run)(void*), void* context, std::size_t stack_bytes, pthread_t& thread);

}  // namespace recase
