// Whether the program is built for x86, where the scans have their vector
// steps (SSE2 always, AVX2 where the processor has it); the intrinsics come
// with it.
#pragma once

#if defined(__x86_64__) || defined(__i386__)
#include <immintrin.h>
#define RECASE_X86 1
#endif
