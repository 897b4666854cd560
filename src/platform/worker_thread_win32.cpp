#include "platform/worker_thread.h"

namespace recase {

int ThreadsAtOnce() { return 1; }

struct WorkerThread::Thread {};

WorkerThread::WorkerThread() = default;
WorkerThread::~WorkerThread() = default;

bool WorkerThread::RunsBeside() { return false; }

void WorkerThread::Start(void (*task)(void*), void* context) { task(context); }

void WorkerThread::Wait() {}

}  // namespace recase
