// Temporary directories and whole files, for every kind of test.
#pragma once

#include <string>

namespace recase_test {

// A fresh directory below $TMPDIR (or /tmp), removed with all its contents
// when the object goes.
class TempDir {
 public:
  explicit TempDir(const std::string& base = "");  // base: a directory to make it in
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  const std::string& Path() const { return path_; }
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }

 private:
  std::string path_;
};

// A temporary directory that is the current one while the object lives; the
// previous current directory comes back after it.
class TempCurrentDir {
 public:
  TempCurrentDir();
  ~TempCurrentDir();
  TempCurrentDir(const TempCurrentDir&) = delete;
  TempCurrentDir& operator=(const TempCurrentDir&) = delete;
  const std::string& Path() const { return dir_.Path(); }

 private:
  std::string previous_;
  TempDir dir_;
};

std::string ReadFile(const std::string& path);
// Creates or replaces the file; false when it cannot be written.
bool WriteFile(const std::string& path, const std::string& bytes);
bool FileExists(const std::string& path);  // links that lead nowhere included

}  // namespace recase_test
