#include "support/temp_dir.h"

#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace recase_test {

namespace {
#ifdef _WIN32
// Windows has no mkdtemp: a random name, made only if it is new. TMPDIR is
// not Windows's: its temporary directory comes from TMP or TEMP.
char* MakeTempDir(char* pattern) {
  std::string name(pattern);
  std::random_device seed;
  std::mt19937 random(seed());
  const char* letters = "abcdefghijklmnopqrstuvwxyz0123456789";
  for (int tries = 0; tries < 100; ++tries) {
    for (std::size_t i = name.size() - 6; i < name.size(); ++i) name[i] = letters[random() % 36];
    std::error_code error;
    if (std::filesystem::create_directory(name, error)) {
      name.copy(pattern, name.size());
      return pattern;
    }
  }
  return nullptr;
}
std::string DefaultTempBase() { return std::filesystem::temp_directory_path().string(); }
int ChangeMode(const std::filesystem::path& path, int mode) { return _wchmod(path.c_str(), mode); }
#else
char* MakeTempDir(char* pattern) { return mkdtemp(pattern); }
std::string DefaultTempBase() {
  const char* tmp = std::getenv("TMPDIR");
  return tmp && *tmp ? tmp : "/tmp";
}
int ChangeMode(const std::filesystem::path& path, mode_t mode) { return chmod(path.c_str(), mode); }
#endif
}  // namespace

TempDir::TempDir(const std::string& base) {
  const std::string where = !base.empty() ? base : DefaultTempBase();
  std::string pattern = where + "/recase-test-XXXXXX";
  if (MakeTempDir(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed in " + where);
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ignored;
  // Tests may take permissions away; give them back so that all can go.
  for (auto it = std::filesystem::recursive_directory_iterator(path_, ignored);
       it != std::filesystem::recursive_directory_iterator(); it.increment(ignored)) {
    if (it->is_directory(ignored) && !it->is_symlink(ignored)) ChangeMode(it->path(), 0700);
  }
  ChangeMode(path_, 0700);
  std::filesystem::remove_all(path_, ignored);
}

TempCurrentDir::TempCurrentDir() : previous_(std::filesystem::current_path().string()) {
  std::filesystem::current_path(dir_.Path());
}

TempCurrentDir::~TempCurrentDir() {
  std::error_code ignored;
  std::filesystem::current_path(previous_, ignored);
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

bool WriteFile(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  out.close();
  return !out.fail();
}

bool FileExists(const std::string& path) {
  std::error_code error;
  return std::filesystem::symlink_status(path, error).type() != std::filesystem::file_type::not_found && !error;
}

}  // namespace recase_test
