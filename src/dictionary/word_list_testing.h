// For the dictionary's tests: loading a word list written on the spot.
#pragma once

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <string_view>

#include "common/constants.h"
#include "dictionary/word_list.h"

namespace recase {

// A fresh temporary directory that is the current directory while the
// object lives; the previous one is restored and the directory removed.
class TempCurrentDir {
 public:
  TempCurrentDir() : previous_(std::filesystem::current_path()) {
    std::random_device seed;
    do {
      path_ = std::filesystem::temp_directory_path() / ("recase-dict-" + std::to_string(seed()));
    } while (!std::filesystem::create_directory(path_));
    std::filesystem::current_path(path_);
  }
  ~TempCurrentDir() {
    std::error_code ignored;
    std::filesystem::current_path(previous_, ignored);
    std::filesystem::remove_all(path_, ignored);
  }
  TempCurrentDir(const TempCurrentDir&) = delete;
  TempCurrentDir& operator=(const TempCurrentDir&) = delete;

  void Write(const std::string& name, std::string_view bytes) const {
    std::ofstream(path_ / name, std::ios::binary).write(bytes.data(), bytes.size());
  }

 private:
  std::filesystem::path previous_;
  std::filesystem::path path_;
};

// Loads bytes as the word list, read from a temporary current directory.
inline void LoadWordListFrom(std::string_view bytes) {
  TempCurrentDir dir;
  dir.Write(kWordListName, bytes);
  LoadWordList();
}

}  // namespace recase
