// Where a streamed conversion takes its bytes from: a file, a standard
// stream, or bytes in memory.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace recase {

class ByteSource {
 public:
  virtual ~ByteSource() = default;
  // Up to n bytes into to; got is 0 at the end.
  virtual bool Read(unsigned char* to, std::size_t n, std::size_t& got, std::string& error) = 0;
  // Whether Seek may be asked: the source can be read again from any offset.
  virtual bool CanSeek() const = 0;
  // The next Read goes on from offset, counted from the source's first byte.
  virtual bool Seek(std::uint64_t offset, std::string& error) = 0;
};

// An open file or a standard stream, which it does not close.
class DescriptorSource final : public ByteSource {
 public:
  explicit DescriptorSource(int fd);
  bool Read(unsigned char* to, std::size_t n, std::size_t& got, std::string& error) override;
  bool CanSeek() const override { return seekable_; }
  bool Seek(std::uint64_t offset, std::string& error) override;

 private:
  int fd_;
  bool seekable_;
};

// Bytes in memory, which must outlive it, given at most chunk bytes a read
// (as a pipe gives them); it cannot seek unless told it may.
class MemorySource final : public ByteSource {
 public:
  explicit MemorySource(std::string_view bytes, std::size_t chunk = ~std::size_t{0}, bool seekable = true)
      : bytes_(bytes), chunk_(chunk), seekable_(seekable) {}
  bool Read(unsigned char* to, std::size_t n, std::size_t& got, std::string& error) override;
  bool CanSeek() const override { return seekable_; }
  bool Seek(std::uint64_t offset, std::string& error) override;

 private:
  std::string_view bytes_;
  std::size_t chunk_;
  bool seekable_;
  std::size_t at_ = 0;
};

}  // namespace recase
