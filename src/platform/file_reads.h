// Reading a file or a standard stream a block at a time, for the streamed
// modes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace recase {

// Up to n bytes of fd into to; got is 0 at its end. A read that a signal
// breaks off is made again.
bool ReadSomeFrom(int fd, void* to, std::size_t n, std::size_t& got, std::string& error);

// Whether fd is a regular file, whose reads may go back.
bool IsRegularFileDescriptor(int fd);

// The next read of fd, a regular file, begins at offset.
bool SeekDescriptor(int fd, std::uint64_t offset, std::string& error);

}  // namespace recase
