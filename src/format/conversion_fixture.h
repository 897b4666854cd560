// For the format tests: a working directory that holds a small word list, and
// whole sources converted there the way a run converts them.
#pragma once

#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <sstream>
#include <string>
#include <vector>

#include "common/console.h"
#include "dictionary/word_list.h"
#include "driver/command_line.h"
#include "files/line_slots.h"
#include "files/source_search.h"
#include "format/convert_file.h"

namespace recase {
namespace conversion_fixture {

// The list the format tests convert with: instructions in small letters,
// MASM's own words in capitals, and one word (Sub) in mixed case.
inline constexpr const char* kWordList =
    " mov ax add db dup a .b Sub \r\n"
    " .MODEL SMALL .DATA .CODE END PROC ENDP .386P \r\n";

enum class Switch { None, U, L };

inline void SetSwitch(Switch s) {
  UpperAll = s == Switch::U;
  LowerAll = s == Switch::L;
}

inline std::string SwitchName(Switch s) {
  return s == Switch::None ? "no switch" : s == Switch::U ? "U" : "L";
}

inline std::string ReadAll(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream all;
  all << in.rdbuf();
  return all.str();
}

inline void WriteAll(const std::string& path, const std::string& bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// The working directory of this test process, removed when the process ends.
struct WorkDir {
  std::string Path;
  WorkDir() {
    const char* base = std::getenv("TMPDIR");
    std::string pattern = std::string(base && *base ? base : "/tmp") + "/recase-format-XXXXXX";
    if (mkdtemp(pattern.data()) == nullptr) std::abort();
    Path = pattern;
    std::filesystem::current_path(Path);
  }
  ~WorkDir() {
    std::error_code ignored;
    std::filesystem::remove_all(Path, ignored);
  }
};

// Enters the working directory and loads the word list, once per process.
inline void PrepareRun() {
  static WorkDir dir;
  static bool loaded = false;
  if (loaded) return;
  WriteAll("RECASE.DAT", kWordList);
  LoadWordList();
  TakeLineSlots();
  loaded = true;
}

struct Converted {
  std::string Output;  // the .FMT file
  std::string Screen;  // every byte written to the console
};

// Converts source as the file TEST.ASM, as a run with the parameter TEST
// would, and returns what reached the output and the screen.
inline Converted ConvertSource(const std::string& source, Switch s) {
  PrepareRun();
  WriteAll("TEST.ASM", source);
  SetSwitch(s);
  static ParamString param;
  param = ParamString("TEST");
  ParamBlock.Count = 1;
  ParamBlock.Current = 0;
  ParamBlock.Items[1] = &param;
  ClearSearch();

  const int screen = open("screen", O_WRONLY | O_CREAT | O_TRUNC, 0600);
  EXPECT_GE(screen, 0);
  ConsoleUseDescriptor(screen, 80);
  const bool opened = OpenNextSource();
  EXPECT_TRUE(opened);
  if (opened) ConvertFile();
  EXPECT_EQ(ConsoleFlushAll(), 0);
  ConsoleUseDescriptor(STDERR_FILENO, 80);
  close(screen);
  return {ReadAll("TEST.FMT"), ReadAll("screen")};
}

// The lines, each followed by CR LF.
inline std::string Lines(const std::vector<std::string>& lines) {
  std::string all;
  for (const std::string& line : lines) all += line + "\r\n";
  return all;
}

// The numbers the progress row showed, in order: each stands in a field of six
// characters followed by six backspaces.
inline std::vector<unsigned> ShownNumbers(const std::string& screen) {
  const std::string back(6, '\b');
  std::vector<unsigned> numbers;
  for (std::size_t at = screen.find(back); at != std::string::npos; at = screen.find(back, at + 6)) {
    if (at < 6) break;
    numbers.push_back(static_cast<unsigned>(std::stoul(screen.substr(at - 6, 6))));
  }
  return numbers;
}

}  // namespace conversion_fixture
}  // namespace recase
