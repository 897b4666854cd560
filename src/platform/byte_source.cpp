#include "platform/byte_source.h"

#include <cstring>

#include "platform/file_reads.h"

namespace recase {

DescriptorSource::DescriptorSource(int fd) : fd_(fd), seekable_(IsRegularFileDescriptor(fd)) {}

bool DescriptorSource::Read(unsigned char* to, std::size_t n, std::size_t& got, std::string& error) {
  return ReadSomeFrom(fd_, to, n, got, error);
}

bool DescriptorSource::Seek(std::uint64_t offset, std::string& error) {
  return SeekDescriptor(fd_, offset, error);
}

bool MemorySource::Read(unsigned char* to, std::size_t n, std::size_t& got, std::string&) {
  got = bytes_.size() - at_;
  if (got > n) got = n;
  if (got > chunk_) got = chunk_;
  if (got != 0) std::memcpy(to, bytes_.data() + at_, got);
  at_ += got;
  return true;
}

bool MemorySource::Seek(std::uint64_t offset, std::string& error) {
  if (!seekable_ || offset > bytes_.size()) {
    error = "cannot seek";
    return false;
  }
  at_ = static_cast<std::size_t>(offset);
  return true;
}

}  // namespace recase
