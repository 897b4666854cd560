// The end-to-end tests' folder: a temporary directory that holds a word list
// (RECASE.DAT) and the files a test writes into it from strings, where the
// program runs.
#pragma once

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "support/run_program.h"
#include "support/temp_dir.h"

namespace recase_test {

class ListFolder : public TempDir {
 public:
  // list: the bytes of RECASE.DAT, written as they are.
  explicit ListFolder(const std::string& list) { Write("RECASE.DAT", list); }

  // Writes a file from a string, making the folders on its way; the folder
  // again, so that a test can write several in a row.
  const ListFolder& Write(const std::string& name, const std::string& bytes) const {
    const std::filesystem::path path = *this / name;
    if (path.has_parent_path()) std::filesystem::create_directories(path.parent_path());
    if (!WriteFile(path.string(), bytes)) throw std::runtime_error("cannot write " + path.string());
    return *this;
  }
  std::string Read(const std::string& name) const { return ReadFile(*this / name); }

  // Runs the program with args in the folder.
  RunResult Run(const std::vector<std::string>& args, const RunOptions& options = {}) const {
    return RunRecase(Path(), args, options);
  }
};

}  // namespace recase_test
