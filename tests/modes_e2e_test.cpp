// The modes run for real: --stdout, --in-place, --check and --diff on
// files with Linux line ends, directories, standard input, faults and kills.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#include <utime.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <thread>
#include <vector>

#include "support/list_folder.h"
#include "support/run_program.h"
#include "support/screen_model.h"
#include "support/seeded_random.h"

namespace recase_test {
namespace {

namespace fs = std::filesystem;

const char kWordList[] = " mov ax add .MODEL END \r\n";

struct TextCase {
  const char* Note;
  std::string In, Out;
  std::string Check;  // what --check writes for the file a.asm
};

std::vector<TextCase> TextCases() {
  // A line of 100 KB whose reserved words run far past the 255th character.
  std::string long_in, long_out, long_check;
  for (std::size_t column = 1; long_in.size() < 100000; column += 9) {
    long_in += "MOV AX,1 ";
    long_out += "mov ax,1 ";
    long_check += "a.asm:1:" + std::to_string(column) + ": MOV -> mov\n";
    long_check += "a.asm:1:" + std::to_string(column + 4) + ": AX -> ax\n";
  }
  return {
      {"LF", "MOV AX\n.model\n", "mov ax\n.MODEL\n",
       "a.asm:1:1: MOV -> mov\na.asm:1:5: AX -> ax\na.asm:2:1: .model -> .MODEL\n"},
      {"CR LF", "MOV AX\r\nend\r\n", "mov ax\r\nEND\r\n",
       "a.asm:1:1: MOV -> mov\na.asm:1:5: AX -> ax\na.asm:2:1: end -> END\n"},
      {"lone CR", "MOV\rAdd\r", "mov\radd\r", "a.asm:1:1: MOV -> mov\na.asm:2:1: Add -> add\n"},
      {"mixed", "MOV\n\r\nAX\rEnd\r\n", "mov\n\r\nax\rEND\r\n",
       "a.asm:1:1: MOV -> mov\na.asm:3:1: AX -> ax\na.asm:4:1: End -> END\n"},
      {"no final line end", "ax\nMOV", "ax\nmov", "a.asm:2:1: MOV -> mov\n"},
      {"a Ctrl-Z is a character", "MOV\x1a\nAX", "mov\x1a\nax", "a.asm:1:1: MOV -> mov\na.asm:2:1: AX -> ax\n"},
      {"100 KB line", long_in + "\n", long_out + "\n", long_check},
      {"nothing to change", "mov ax ; MOV\n", "mov ax ; MOV\n", ""},
  };
}

// Whether b is a with some letters in the other case, and nothing else.
bool SameButLetterCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    const char x = a[i], y = b[i];
    const bool letters = ((x | 0x20) >= 'a' && (x | 0x20) <= 'z') && (x | 0x20) == (y | 0x20);
    if (x != y && !letters) return false;
  }
  return true;
}

// A diff with the times cut from its headers, which then end at the name.
std::string WithoutTimes(const std::string& diff) {
  std::string out;
  for (std::size_t at = 0; at < diff.size();) {
    const std::size_t lf = diff.find('\n', at);
    const std::size_t end = lf == std::string::npos ? diff.size() : lf + 1;
    std::string line = diff.substr(at, end - at);
    const bool header = line.rfind("--- ", 0) == 0 || line.rfind("+++ ", 0) == 0;
    if (header && line.find('\t') != std::string::npos) line = line.substr(0, line.find('\t')) + "\n";
    out += line;
    at = end;
  }
  return out;
}

std::vector<std::string> Entries(const std::string& dir) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(dir)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Runs a shell command in dir; its exit status.
int Shell(const std::string& dir, const std::string& command) {
  const int status = std::system(("cd '" + dir + "' && " + command).c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool Have(const std::string& program) { return Shell("/", "command -v " + program + " >/dev/null 2>&1") == 0; }

TEST(Modes, StdoutWritesTheConvertedTextAndNothingElse) {
  for (const TextCase& c : TextCases()) {
    const ListFolder dir(kWordList);
    dir.Write("a.asm", c.In);
    const RunResult r = dir.Run({"--stdout", "a.asm"});
    EXPECT_EQ(r.Status, 0) << c.Note;
    EXPECT_TRUE(r.Out == c.Out) << c.Note;
    EXPECT_TRUE(SameButLetterCase(c.In, r.Out)) << c.Note;
    EXPECT_EQ(r.Err, "") << c.Note;
    EXPECT_TRUE(dir.Read("a.asm") == c.In) << c.Note;
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"RECASE.DAT", "a.asm"})) << c.Note;
  }
}

TEST(Modes, InPlaceReplacesTheFileWithItsConvertedText) {
  for (const TextCase& c : TextCases()) {
    const ListFolder dir(kWordList);
    dir.Write("a.asm", c.In);
    const RunResult r = dir.Run({"--in-place", "a.asm"});
    EXPECT_EQ(r.Status, 0) << c.Note;
    EXPECT_EQ(r.Out + r.Err, "") << c.Note;
    const std::string now = dir.Read("a.asm");
    EXPECT_TRUE(now == c.Out) << c.Note;
    EXPECT_TRUE(SameButLetterCase(c.In, now)) << c.Note;
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"RECASE.DAT", "a.asm"})) << c.Note;
  }
}

TEST(Modes, CheckListsEveryChangeAndWritesNothing) {
  for (const TextCase& c : TextCases()) {
    const ListFolder dir(kWordList);
    dir.Write("a.asm", c.In);
    const RunResult r = dir.Run({"--check", "a.asm"});
    EXPECT_EQ(r.Status, c.In == c.Out ? 0 : 1) << c.Note;
    EXPECT_TRUE(r.Out == c.Check) << c.Note << ": " << r.Out.substr(0, 300);
    EXPECT_EQ(r.Err, "") << c.Note;
    EXPECT_TRUE(dir.Read("a.asm") == c.In) << c.Note;
  }
}

TEST(Modes, DiffTurnsACopyIntoTheConvertedTextWithPatchAndGitApply) {
  for (const std::string tool : {"patch -p0 -s", "git apply -p0"}) {
    if (!Have(tool.substr(0, tool.find(' ')))) GTEST_SKIP() << tool << " is not installed";
    for (const TextCase& c : TextCases()) {
      const ListFolder dir(kWordList);
      dir.Write("a.asm", c.In);
      const RunResult r = dir.Run({"--diff", "a.asm"});
      EXPECT_EQ(r.Status, c.In == c.Out ? 0 : 1) << c.Note;
      EXPECT_EQ(r.Err, "") << c.Note;
      EXPECT_TRUE(dir.Read("a.asm") == c.In) << c.Note;
      if (c.In == c.Out) {
        EXPECT_EQ(r.Out, "") << c.Note;
        continue;
      }
      EXPECT_EQ(WithoutTimes(r.Out).substr(0, 24), "--- a.asm\n+++ a.asm\n@@ -") << c.Note;
      dir.Write("diff.txt", r.Out);
      EXPECT_EQ(Shell(dir.Path(), tool + " < diff.txt"), 0) << tool << ", " << c.Note;
      EXPECT_TRUE(dir.Read("a.asm") == c.Out) << tool << ", " << c.Note;
    }
  }
}

TEST(Modes, StandardInputForStdout) {
  const ListFolder dir(kWordList);
  dir.Write("in.txt", "MOV AX\n");
  dir.Write("b.asm", "end\n");
  RunOptions from_file;
  from_file.InChild = [] {
    const int fd = open("in.txt", O_RDONLY);
    if (fd < 0 || dup2(fd, STDIN_FILENO) < 0) _exit(126);
  };
  const struct {
    std::vector<std::string> Args;
    std::string Out;
  } cases[] = {
      {{"--stdout"}, "mov ax\n"},
      {{"--stdout", "-"}, "mov ax\n"},
      {{"--stdout", "-u"}, "MOV AX\n"},
      {{"--stdout", "b.asm", "-", "b.asm"}, "END\nmov ax\nEND\n"},
  };
  for (const auto& c : cases) {
    const RunResult r = dir.Run(c.Args, from_file);
    EXPECT_EQ(r.Status, 0) << c.Args.size();
    EXPECT_EQ(r.Out, c.Out) << c.Args.size();
    EXPECT_EQ(r.Err, "") << c.Args.size();
  }
}

// A CI job or a hook puts the mode where it likes: after the files, after
// the switch, or before a "--" that stands where the README shows it.
TEST(Modes, AModeStandsAnywhereBeforeADoubleDash) {
  const struct {
    std::vector<std::string> Args;
    int Status;
    std::string Out;
    std::string File;  // k.asm afterwards
  } cases[] = {
      {{"k.asm", "--check"}, 1, "k.asm:1:1: MOV -> mov\n", "MOV ax\n"},
      {{"-u", "--stdout", "k.asm"}, 0, "MOV AX\n", "MOV ax\n"},
      {{"--stdout", "-u", "--", "k.asm"}, 0, "MOV AX\n", "MOV ax\n"},
      {{"-l", "k.asm", "--diff"}, 1, "--- k.asm\n+++ k.asm\n@@ -1 +1 @@\n-MOV ax\n+mov ax\n", "MOV ax\n"},
      {{"k.asm", "--in-place"}, 0, "", "mov ax\n"},
      {{"k.asm", "--words", "RECASE.DAT", "--check"}, 1, "k.asm:1:1: MOV -> mov\n", "MOV ax\n"},
      // After "--" a long option is a file.
      {{"--check", "k.asm", "--", "--stdout"}, 2, "k.asm:1:1: MOV -> mov\n", "MOV ax\n"},
      // A switch counts after a file too, but not after "--".
      {{"--check", "k.asm", "-u"}, 1, "k.asm:1:5: ax -> AX\n", "MOV ax\n"},
      {{"k.asm", "-u", "--in-place"}, 0, "", "MOV AX\n"},
      {{"--check", "k.asm", "--", "-u"}, 2, "k.asm:1:1: MOV -> mov\n", "MOV ax\n"},
  };
  for (const auto& c : cases) {
    const ListFolder dir(kWordList);
    dir.Write("k.asm", "MOV ax\n");
    const RunResult r = dir.Run(c.Args);
    const std::string what = c.Args[0] + " " + c.Args[1];
    EXPECT_EQ(r.Status, c.Status) << what;
    EXPECT_EQ(WithoutTimes(r.Out), c.Out) << what;
    EXPECT_EQ(dir.Read("k.asm"), c.File) << what;
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"RECASE.DAT", "k.asm"})) << what;
  }
  // Without a mode the DOS command line is as it was: a later "--x" is a file parameter.
  const ListFolder dir(kWordList);
  dir.Write("K.ASM", "MOV ax\r\n");
  const RunResult dos = dir.Run({"k", "--x"});
  EXPECT_EQ(dos.Status, 0);
  EXPECT_EQ(dos.Out, "");
  EXPECT_EQ(dir.Read("K.FMT"), "mov ax\r\n\x1a");
}

// "-" is standard input in every mode, named by --stdin-filename where given.
TEST(Modes, StandardInputInEveryModeAndItsName) {
  const struct {
    std::vector<std::string> Args;
    int Status;
    std::string Out, Err;
  } cases[] = {
      {{"--check", "-"}, 1, "-:1:1: MOV -> mov\n-:3:1: End -> END\n", ""},
      {{"--check", "--stdin-filename", "src/a b.asm", "-"},
       1,
       "src/a b.asm:1:1: MOV -> mov\nsrc/a b.asm:3:1: End -> END\n",
       ""},
      {{"--check", "-u", "-", "--stdin-filename=x.asm"}, 1, "x.asm:1:5: ax -> AX\nx.asm:3:1: End -> END\n", ""},
      {{"--stdout", "--stdin-filename", "x.asm"}, 0, "mov ax\nnop\nEND\n", ""},
      // Standard input cannot be replaced: --in-place writes its new text out.
      {{"--in-place", "-"}, 0, "mov ax\nnop\nEND\n", ""},
      {{"--diff", "--stdin-filename", "x.asm", "-"},
       1,
       "--- x.asm\n+++ x.asm\n@@ -1,3 +1,3 @@\n-MOV ax\n+mov ax\n nop\n-End\n+END\n",
       ""},
  };
  for (const auto& c : cases) {
    const ListFolder dir(kWordList);
    dir.Write("in.txt", "MOV ax\nnop\nEnd\n");
    RunOptions from_file;
    from_file.InChild = [] {
      const int fd = open("in.txt", O_RDONLY);
      if (fd < 0 || dup2(fd, STDIN_FILENO) < 0) _exit(126);
    };
    const RunResult r = dir.Run(c.Args, from_file);
    const std::string what = c.Args[0] + " " + c.Args[1];
    EXPECT_EQ(r.Status, c.Status) << what;
    EXPECT_EQ(r.Err, c.Err) << what;
    EXPECT_EQ(WithoutTimes(r.Out), c.Out) << what;
    EXPECT_EQ(dir.Read("in.txt"), "MOV ax\nnop\nEnd\n") << what;
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"RECASE.DAT", "in.txt"})) << what;
  }
}

// A binary file is named and left alone in every mode, and the run goes on;
// a DOS source padded with NULs is a source, its padding kept.
TEST(Modes, ABinaryFileIsLeftAsItIs) {
  using namespace std::string_literals;
  const std::string elf = ReadFile("/bin/sh");
  ASSERT_GT(elf.size(), 1000u);
  const std::string middle = "MOV ax\n\0MOV\n"s;
  const std::string padded = "MOV ax\r\n\x1a"s + std::string(117, '\0');
  const std::string padded_new = "mov ax\r\n\x1a"s + std::string(117, '\0');
  const std::string err =
      "recase: elf.asm: binary file (NUL bytes), left as it is\n"
      "recase: middle.asm: binary file (NUL bytes), left as it is\n";
  const std::string binary = "recase: 2 files left alone (binary)\n";
  const struct {
    const char* Mode;
    std::string Out;
    std::string Summary;
  } cases[] = {
      {"--stdout", padded_new + "mov\n", ""},
      {"--in-place", "", "recase: 2 files re-cased, 0 left unchanged\n" + binary},
      {"--check", "padded.asm:1:1: MOV -> mov\nz.asm:1:1: MOV -> mov\n",
       "recase: 2 of 2 files would change (2 words)\n" + binary},
      {"--diff",
       "--- padded.asm\n+++ padded.asm\n@@ -1,2 +1,2 @@\n-MOV ax\r\n+mov ax\r\n \x1a"s + std::string(117, '\0') +
           "\n\\ No newline at end of file\n--- z.asm\n+++ z.asm\n@@ -1 +1 @@\n-MOV\n+mov\n",
       "recase: 2 of 2 files would change\n" + binary},
  };
  for (const auto& c : cases) {
    const ListFolder dir(kWordList);
    dir.Write("elf.asm", elf);
    dir.Write("middle.asm", middle);
    dir.Write("padded.asm", padded);
    dir.Write("z.asm", "MOV\n");
    const RunResult r = dir.Run({c.Mode, "elf.asm", "middle.asm", "padded.asm", "z.asm"});
    EXPECT_EQ(r.Status, 2) << c.Mode;
    EXPECT_EQ(r.Err, err + c.Summary) << c.Mode;
    EXPECT_TRUE(WithoutTimes(r.Out) == c.Out) << c.Mode << ": " << r.Out;
    const bool in_place = std::string(c.Mode) == "--in-place";
    EXPECT_TRUE(dir.Read("elf.asm") == elf) << c.Mode;
    EXPECT_TRUE(dir.Read("middle.asm") == middle) << c.Mode;
    EXPECT_TRUE(dir.Read("padded.asm") == (in_place ? padded_new : padded)) << c.Mode;
    EXPECT_EQ(dir.Read("z.asm"), in_place ? "mov\n" : "MOV\n") << c.Mode;
  }
  // Standard input likewise, under the name it is given.
  for (const char* mode : {"--stdout", "--in-place", "--check", "--diff"}) {
    const ListFolder dir(kWordList);
    dir.Write("in.bin", middle);
    RunOptions from_file;
    from_file.InChild = [] {
      const int fd = open("in.bin", O_RDONLY);
      if (fd < 0 || dup2(fd, STDIN_FILENO) < 0) _exit(126);
    };
    const RunResult r = dir.Run({mode, "--stdin-filename", "x.asm", "-"}, from_file);
    EXPECT_EQ(r.Status, 2) << mode;
    EXPECT_EQ(r.Err, "recase: x.asm: binary file (NUL bytes), left as it is\n") << mode;
    EXPECT_EQ(r.Out, "") << mode;
  }
}

// The ends that DOS sources really have: the NUL padding broken by a CR or
// followed by line ends and Ctrl-Z bytes, and once an editor has saved it, a
// line end after it. Each is a source in every mode, and its padding passes
// as it is.
TEST(Modes, APaddedDosSourceIsASource) {
  using namespace std::string_literals;
  const struct {
    const char* Note;
    std::string Tail;  // after the last line
  } cases[] = {
      {"CR LF, NULs, CR LF CR LF, Ctrl-Z bytes", std::string(13, '\0') + "\r\n\r\n" + std::string(123, '\x1a')},
      {"NULs, CR LF, Ctrl-Z", std::string(10, '\0') + "\r\n\x1a"},
      {"NULs broken by a CR", "\0\0\0\r\0\0"s},
      {"saved by Vim", "\x1a"s + std::string(117, '\0') + "\n"},
  };
  const std::string in = "MOV AX,BX\r\nEND\r\n", out = "mov ax,BX\r\nEND\r\n";
  for (const auto& c : cases) {
    const struct {
      const char* Mode;
      int Status;
      std::string Out, File;
    } modes[] = {
        {"--check", 1, "a.asm:1:1: MOV -> mov\na.asm:1:5: AX -> ax\n", in + c.Tail},
        {"--stdout", 0, out + c.Tail, in + c.Tail},
        {"--in-place", 0, "", out + c.Tail},
    };
    for (const auto& m : modes) {
      const ListFolder dir(kWordList);
      dir.Write("a.asm", in + c.Tail);
      const RunResult r = dir.Run({m.Mode, "a.asm"});
      EXPECT_EQ(r.Status, m.Status) << c.Note << " " << m.Mode;
      EXPECT_EQ(r.Err, "") << c.Note << " " << m.Mode;
      EXPECT_TRUE(r.Out == m.Out) << c.Note << " " << m.Mode << ": " << r.Out;
      EXPECT_TRUE(dir.Read("a.asm") == m.File) << c.Note << " " << m.Mode;
    }
    // The DOS run's own output of the source, padding and all, is a source
    // that needs no change.
    const ListFolder dos(kWordList);
    dos.Write("A.ASM", in + c.Tail);
    ASSERT_EQ(dos.Run({"A"}).Status, 0) << c.Note;
    const std::string fmt = dos.Read("A.FMT");
    const RunResult check = dos.Run({"--check", "A.FMT"});
    EXPECT_EQ(check.Status, 0) << c.Note;
    EXPECT_EQ(check.Out + check.Err, "") << c.Note;
    const RunResult piped = dos.Run({"--stdout", "A.FMT"});
    EXPECT_EQ(piped.Status, 0) << c.Note;
    EXPECT_TRUE(piped.Out == fmt) << c.Note << ": " << piped.Out;
  }
}

// Vim and Neovim, saving a padded source, add a line end after the padding,
// in the line ends they take the file to have; the file stays a source.
TEST(Modes, APaddedSourceSavedByVimIsASource) {
  using namespace std::string_literals;
  const std::string padding = "\x1a"s + std::string(117, '\0');
  const std::string in = "MOV AX,BX\r\nEND\r\n" + padding, out = "mov ax,BX\r\nEND\r\n" + padding;
  const struct {
    const char* Program;
    std::string Command;
    const char* LineEnd;
  } editors[] = {
      // Vi-compatible, Vim knows no DOS line ends.
      {"vim", "vim -es -u NONE -i NONE", "\n"},
      {"vim", "vim -es -u DEFAULTS -i NONE", "\r\n"},
      {"nvim", "nvim -es -u NONE -i NONE", "\r\n"},
  };
  bool ran = false;
  for (const auto& e : editors) {
    if (!Have(e.Program)) continue;
    ran = true;
    const ListFolder dir(kWordList);
    dir.Write("a.asm", in);
    ASSERT_EQ(Shell(dir.Path(), e.Command + " -c w -c q a.asm </dev/null >/dev/null 2>&1"), 0) << e.Command;
    ASSERT_TRUE(dir.Read("a.asm") == in + e.LineEnd) << e.Command << " saved: " << dir.Read("a.asm");
    const RunResult check = dir.Run({"--check", "a.asm"});
    EXPECT_EQ(check.Status, 1) << e.Command;
    EXPECT_EQ(check.Out, "a.asm:1:1: MOV -> mov\na.asm:1:5: AX -> ax\n") << e.Command;
    EXPECT_EQ(check.Err, "") << e.Command;
    const RunResult in_place = dir.Run({"--in-place", "a.asm"});
    EXPECT_EQ(in_place.Status, 0) << e.Command;
    EXPECT_EQ(in_place.Out + in_place.Err, "") << e.Command;
    EXPECT_TRUE(dir.Read("a.asm") == out + e.LineEnd) << e.Command;
  }
  if (!ran) GTEST_SKIP() << "neither vim nor nvim is installed";
}

// A NUL counts against the bytes after it in the first 64 KiB, and only
// there.
TEST(Modes, TheFirst64KiBTellABinaryFile) {
  using namespace std::string_literals;
  const std::size_t block = 1 << 16;
  const std::string head = "MOV\n\0"s;
  const struct {
    const char* Note;
    std::string Bytes;
    bool Binary;
  } cases[] = {
      {"a letter as the block's last byte", head + std::string(block - head.size() - 1, ' ') + "x", true},
      {"a letter just past the block", head + std::string(block - head.size(), ' ') + "x", false},
  };
  const std::string refused = "recase: a.asm: binary file (NUL bytes), left as it is\n";
  for (const auto& c : cases) {
    const std::string converted = "mov" + c.Bytes.substr(3);
    const struct {
      const char* Mode;
      int Status;
      std::string Out, File;
    } modes[] = {
        {"--check", 1, "a.asm:1:1: MOV -> mov\n", c.Bytes},
        {"--stdout", 0, converted, c.Bytes},
        {"--in-place", 0, "", converted},
    };
    for (const auto& m : modes) {
      const ListFolder dir(kWordList);
      dir.Write("a.asm", c.Bytes);
      const RunResult r = dir.Run({m.Mode, "a.asm"});
      EXPECT_EQ(r.Status, c.Binary ? 2 : m.Status) << c.Note << " " << m.Mode;
      EXPECT_EQ(r.Err, c.Binary ? refused : "") << c.Note << " " << m.Mode;
      EXPECT_TRUE(r.Out == (c.Binary ? "" : m.Out)) << c.Note << " " << m.Mode;
      EXPECT_TRUE(dir.Read("a.asm") == (c.Binary ? c.Bytes : m.File)) << c.Note << " " << m.Mode;
    }
  }
}

// A reader that goes away ends the run without a word, as it ends cat: by
// SIGPIPE, which the shell shows as 141 (the Windows build exits with 141).
TEST(Modes, AClosedPipeEndsTheRunQuietly) {
  const ListFolder dir(kWordList);
  std::string big;
  while (big.size() < 400000) big += "MOV AX\n";
  dir.Write("big.asm", big);
  const struct {
    const char* Mode;
    std::string First;
  } cases[] = {
      {"--check", "big.asm:1:1: MOV -> mov"},
      {"--stdout", "mov ax"},
      {"--diff", "--- big.asm"},
  };
  for (const auto& c : cases) {
    const std::string command = "bash -c '\"$0\" " + std::string(c.Mode) +
                                " big.asm 2>err.txt | head -1 >out.txt; echo ${PIPESTATUS[0]} >status.txt' " +
                                RECASE_BINARY;
    ASSERT_EQ(Shell(dir.Path(), command), 0) << c.Mode;
    EXPECT_EQ(dir.Read("out.txt").substr(0, c.First.size()), c.First) << c.Mode;
    EXPECT_EQ(dir.Read("err.txt"), "") << c.Mode;
    EXPECT_EQ(dir.Read("status.txt"), "141\n") << c.Mode;
  }
}

// Standard output and standard error sent to one pipe with a slow reader:
// each message stands after the output that came before it, though that
// output is still waiting to be written when the next file is read.
TEST(Modes, OutputAndMessagesKeepTheirOrderInOnePipe) {
  // 4 KiB every millisecond.
  const std::string slow_reader =
      "while (sysread(STDIN, \\$b, 4096)) { print "
      "\\$b; select(undef, undef, undef, 0.001) }";
  RECASE_POSIX_ONLY("a shell pipe");
  const ListFolder dir(kWordList);
  std::string big, big_converted, big_check;
  for (std::size_t line = 1; big.size() < (600 << 10); ++line) {
    big += "MOV AX\n";
    big_converted += "mov ax\n";
    big_check +=
        "big.asm:" + std::to_string(line) + ":1: MOV -> mov\n" + "big.asm:" + std::to_string(line) + ":5: AX -> ax\n";
  }
  dir.Write("big.asm", big);
  dir.Write("open.asm", "ADD\nCOMMENT  \nMOV\n");
  const std::string missing = "recase: missing.asm: No such file or directory\n";
  const std::string open_error = "recase: open.asm:2: COMMENT without a delimiter\n";
  const struct {
    const char* Mode;
    std::string Both;
  } cases[] = {
      {"--stdout", big_converted + missing + open_error + "add\nCOMMENT  \nmov\n"},
      {"--check", big_check + missing + open_error + "open.asm:1:1: ADD -> add\nopen.asm:3:1: MOV -> mov\n" +
                      "recase: 2 of 2 files would change (" + std::to_string(2 * (big_converted.size() / 7) + 2) +
                      " words)\nrecase: 1 file failed (errors above)\n"},
  };
  for (const auto& c : cases) {
    const std::string command = "bash -c '\"$0\" " + std::string(c.Mode) +
                                " big.asm missing.asm open.asm 2>&1 | perl -e \"" + slow_reader + "\" >both.txt' " +
                                RECASE_BINARY;
    ASSERT_EQ(Shell(dir.Path(), command), 0) << c.Mode;
    EXPECT_TRUE(dir.Read("both.txt") == c.Both) << c.Mode;
  }
}

// A failed write of standard output is told once, and nothing more is said
// of the files after it; a reader gone while SIGPIPE is ignored is such a
// failure.
TEST(Modes, AFailedWriteOfStandardOutputIsToldOnce) {
  RECASE_POSIX_ONLY("/dev/full and SIGPIPE");
  const ListFolder dir(kWordList);
  std::string big;
  while (big.size() < (2 << 20)) big += "MOV AX\n";
  dir.Write("big.asm", big);
  RunOptions full;
  full.InChild = [] {
    const int fd = open("/dev/full", O_WRONLY);
    if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0) _exit(126);
  };
  const std::string big_path = dir / "big.asm";
  RunOptions full_from_big = full;
  full_from_big.InChild = [big_path] {
    const int out = open("/dev/full", O_WRONLY), in = open(big_path.c_str(), O_RDONLY);
    if (out < 0 || in < 0 || dup2(out, STDOUT_FILENO) < 0 || dup2(in, STDIN_FILENO) < 0) _exit(126);
  };
  for (const char* mode : {"--stdout", "--check", "--diff", "--in-place"}) {
    // --in-place writes standard input's text to standard output.
    const bool in_place = std::string(mode) == "--in-place";
    const RunResult r =
        in_place ? dir.Run({mode, "-", "missing.asm"}, full_from_big) : dir.Run({mode, "big.asm", "missing.asm"}, full);
    EXPECT_EQ(r.Status, 2) << mode;
    EXPECT_EQ(r.Err, "recase: standard output: No space left on device\n") << mode;
  }
  dir.Write("big.asm", big);
  for (const char* mode : {"--stdout", "--check"}) {
    const std::string command = "bash -c 'trap \"\" PIPE; \"$0\" " + std::string(mode) +
                                " big.asm missing.asm 2>err.txt | head -c 1 >/dev/null; echo "
                                "${PIPESTATUS[0]} >status.txt' " +
                                RECASE_BINARY;
    ASSERT_EQ(Shell(dir.Path(), command), 0) << mode;
    EXPECT_EQ(dir.Read("err.txt"), "recase: standard output: Broken pipe\n") << mode;
    EXPECT_EQ(dir.Read("status.txt"), "2\n") << mode;
  }
}

// src/ with sources at two depths, a hidden directory and file, a name that
// is no source, and a file given as it stands beside the directory.
struct TreeFile {
  const char* Path;
  const char* Text;
  const char* Converted;  // by --in-place src top.s
};
const TreeFile kTree[] = {
    {"src/main.asm", "MOV AX\nmov ax\n", "mov ax\nmov ax\n"},
    {"src/lib/io.INC", "End\n", "END\n"},
    {"src/lib/ok.asm", "mov\n", "mov\n"},
    {"src/.git/x.asm", "MOV\n", "MOV\n"},
    {"src/.hidden.asm", "MOV\n", "MOV\n"},
    {"src/notes.txt", "MOV\n", "MOV\n"},
    {"top.s", "ADD\n", "add\n"},
};

void MakeTree(const ListFolder& dir) {
  for (const char* sub : {"src", "src/lib", "src/.git"}) fs::create_directory(dir / sub);
  for (const TreeFile& file : kTree) dir.Write(file.Path, file.Text);
}

TEST(Modes, ADirectoryIsWalkedForItsSources) {
  const struct {
    std::vector<std::string> Args;
    int Status;
    std::string Out;
    std::string Err;  // the summary of a directory
  } cases[] = {
      {{"--check", "src", "top.s"},
       1,
       "src/lib/io.INC:1:1: End -> END\nsrc/main.asm:1:1: MOV -> mov\nsrc/main.asm:1:5: AX -> ax\n"
       "top.s:1:1: ADD -> add\n",
       "recase: 3 of 4 files would change (4 words)\n"},
      {{"--stdout", "src/"}, 0, "END\nmov\nmov ax\nmov ax\n", ""},
      {{"--in-place", "src", "top.s"}, 0, "", "recase: 3 files re-cased, 1 left unchanged\n"},
      {{"--diff", "src/lib"},
       1,
       "--- src/lib/io.INC\n+++ src/lib/io.INC\n@@ -1 +1 @@\n-End\n+END\n",
       "recase: 1 of 2 files would change\n"},
  };
  for (const auto& c : cases) {
    const ListFolder dir(kWordList);
    MakeTree(dir);
    const RunResult r = dir.Run(c.Args);
    EXPECT_EQ(r.Status, c.Status) << c.Args[0];
    EXPECT_EQ(WithoutTimes(r.Out), c.Out) << c.Args[0];
    EXPECT_EQ(r.Err, c.Err) << c.Args[0];
    const bool in_place = c.Args[0] == "--in-place";
    for (const TreeFile& file : kTree)
      EXPECT_EQ(dir.Read(file.Path), in_place ? file.Converted : file.Text) << c.Args[0] << " " << file.Path;
  }
}

TEST(Modes, AnUnreadableFileIsReportedAndTheOthersAreDone) {
  RECASE_POSIX_ONLY("it runs the program as another user, which wine will not do in this user's prefix");
  const std::string failed = "recase: 2 files failed (errors above)\n";
  const struct {
    const char* Mode;
    int Status;
    std::string Out;
    std::string Summary;
  } cases[] = {
      {"--stdout", 2, "mov\nadd\n", ""},
      {"--in-place", 2, "", "recase: 2 files re-cased, 0 left unchanged\n" + failed},
      {"--check", 2, "a.asm:1:1: MOV -> mov\nc.asm:1:1: ADD -> add\n",
       "recase: 2 of 2 files would change (2 words)\n" + failed},
      {"--diff", 2, "--- a.asm\n+++ a.asm\n@@ -1 +1 @@\n-MOV\n+mov\n--- c.asm\n+++ c.asm\n@@ -1 +1 @@\n-ADD\n+add\n",
       "recase: 2 of 2 files would change\n" + failed},
  };
  for (const auto& c : cases) {
    const ListFolder dir(kWordList);
    const RunOptions options = WithoutPrivileges(dir);
    dir.Write("a.asm", "MOV\n");
    dir.Write("b.asm", "MOV\n");
    dir.Write("c.asm", "ADD\n");
    for (const char* name : {"a.asm", "c.asm"}) GiveToUnprivileged(dir / name);
    chmod((dir / "b.asm").c_str(), 0);
    const RunResult r = dir.Run({c.Mode, "a.asm", "b.asm", "none.asm", "c.asm"}, options);
    EXPECT_EQ(r.Status, c.Status) << c.Mode;
    EXPECT_EQ(WithoutTimes(r.Out), c.Out) << c.Mode;
    EXPECT_EQ(r.Err, "recase: b.asm: Permission denied\nrecase: none.asm: No such file or directory\n" + c.Summary)
        << c.Mode;
    const bool in_place = std::string(c.Mode) == "--in-place";
    EXPECT_EQ(dir.Read("a.asm"), in_place ? "mov\n" : "MOV\n") << c.Mode;
    EXPECT_EQ(dir.Read("c.asm"), in_place ? "add\n" : "ADD\n") << c.Mode;
    chmod((dir / "b.asm").c_str(), 0644);
    EXPECT_EQ(dir.Read("b.asm"), "MOV\n") << c.Mode;
  }
}

TEST(Modes, WrongOptionsEndTheRunBeforeAnythingIsRead) {
  const struct {
    std::vector<std::string> Args;
    std::string Err;
  } cases[] = {
      {{"--xyz", "a.asm"}, "recase: unknown option --xyz\n"},
      {{"--check", "--diff", "a.asm"}, "recase: only one mode at a time: --check and --diff\n"},
      {{"--stdout", "--in-place", "a.asm"}, "recase: only one mode at a time: --stdout and --in-place\n"},
      {{"--in-place", "-x", "a.asm"}, "recase: unknown switch -x\n"},
      {{"--in-place"}, "recase: --in-place needs a FILE\n"},
  };
  for (const auto& c : cases) {
    TempDir dir;  // no word list: it is never looked for
    WriteFile(dir / "a.asm", "MOV\n");
    const RunResult r = RunRecase(dir.Path(), c.Args);
    EXPECT_EQ(r.Status, 2) << c.Err;
    EXPECT_EQ(r.Err, c.Err + "Try 'recase --help' for more information.\n");
    EXPECT_EQ(r.Out, "");
    EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"a.asm"});
    EXPECT_EQ(ReadFile(dir / "a.asm"), "MOV\n");
  }
}

TEST(Modes, DoubleDashBeforeAFileThatLooksLikeAnOption) {
  const struct {
    const char* Mode;
    std::string Out, File;
  } cases[] = {
      {"--stdout", "mov\n", "MOV\n"},
      {"--in-place", "", "mov\n"},
      {"--check", "--x.asm:1:1: MOV -> mov\n", "MOV\n"},
      {"--diff", "--- --x.asm\n+++ --x.asm\n@@ -1 +1 @@\n-MOV\n+mov\n", "MOV\n"},
  };
  for (const auto& c : cases) {
    const ListFolder dir(kWordList);
    dir.Write("--x.asm", "MOV\n");
    const RunResult r = dir.Run({c.Mode, "--", "--x.asm"});
    EXPECT_EQ(r.Err, "") << c.Mode;
    EXPECT_EQ(WithoutTimes(r.Out), c.Out) << c.Mode;
    EXPECT_EQ(dir.Read("--x.asm"), c.File) << c.Mode;
  }
}

// --help and --version go to standard output with LF, as a Linux tool's do;
// a failed write is an error.
TEST(Modes, HelpAndVersionOnStandardOutput) {
  TempDir dir;
  const RunResult help = RunRecase(dir.Path(), {"--help"});
  EXPECT_EQ(help.Status, 0);
  EXPECT_EQ(help.Err, "");
  EXPECT_EQ(help.Out,
            "RECASE v1.1 - Convert assembly language instructions to lower case,\n"
            "       If MASM-peculiar reserved words, convert to upper case\n"
            "Usage:  RECASE [[-][/]U][L] file1[.typ]\n"
            "Switches:\n"
            " -u, -U, /u, or /U : uppercase ALL reserved words\n"
            " -l, -L, /l, or /L : lowercase MASM reserved words and ASM instructions\n"
            "Source filename file1 will be forced to .ASM if no type is given.\n"
            "Formatted output filename forced to FILE1.FMT\n"
            "Wildcards may be used for file1.typ\n"
            "Linux modes: files or directories, with switches and long options anywhere\n"
            " --stdout [FILE]... : write the converted files (or standard input) to stdout\n"
            " --in-place FILE... : replace each file that would change, atomically\n"
            " --check FILE...    : list every change as FILE:LINE:COLUMN: OLD -> NEW\n"
            " --diff FILE...     : show what would change as a unified diff\n"
            " --check-list [FILE]: report every fault of the word list, or of FILE\n"
            " --which-list [FILE]...: show the word list each file (or standard input) takes\n"
            " --lsp              : serve editors as a language server on stdin and stdout\n"
            " --words FILE       : take FILE as the word list, with or without a mode\n"
            " --stdin-filename NAME: the name of standard input (-) in reports and diffs\n"
            " --exclude GLOB     : skip what GLOB matches (name or path) in a directory walk\n"
            " --output-format FORMAT: the form of reports: text, github, json or files\n"
            " --quiet            : say only errors: no warning, no summary\n"
            " --lines FIRST:LAST : change or report only lines FIRST to LAST (from 1)\n"
            " --jobs N           : convert N files at once (default: one for each processor)\n"
            " --help             : show this text; -? and -h: the usage text on the screen\n"
            " --version          : show the program's name and version\n"
            " --                 : ends the long options; with a mode, the switches too\n"
            "Status: 0 fine, 1 --check or --diff found changes, 2 trouble with a file\n");
  // Also after a file, with or without a mode; nothing is converted.
  WriteFile(dir / "a.asm", "MOV\n");
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--check", "--help"}, std::vector<std::string>{"--stdout", "-?", "a.asm"},
        std::vector<std::string>{"a.asm", "--help"}, std::vector<std::string>{"--check", "a.asm", "--help"},
        std::vector<std::string>{"--check", "a.asm", "-h"}}) {
    const RunResult r = RunRecase(dir.Path(), args);
    EXPECT_EQ(r.Status, 0) << args[0] << " " << args[1];
    EXPECT_EQ(r.Out, help.Out) << args[0] << " " << args[1];
    EXPECT_EQ(r.Err, "") << args[0] << " " << args[1];
  }
  EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"a.asm"});
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--version"}, std::vector<std::string>{"a.asm", "--version"}}) {
    const RunResult version = RunRecase(dir.Path(), args);
    EXPECT_EQ(version.Status, 0);
    EXPECT_EQ(version.Out, "RECASE v1.1\n");
    EXPECT_EQ(version.Err, "");
  }
  EXPECT_EQ(Entries(dir.Path()), std::vector<std::string>{"a.asm"});

  RECASE_POSIX_ONLY("/dev/full");
  RunOptions full;
  full.InChild = [] {
    const int fd = open("/dev/full", O_WRONLY);
    if (fd < 0 || dup2(fd, STDOUT_FILENO) < 0) _exit(126);
  };
  for (const char* option : {"--help", "--version"}) {
    const RunResult r = RunRecase(dir.Path(), {option}, full);
    EXPECT_EQ(r.Status, 2) << option;
    EXPECT_EQ(r.Err, "recase: standard output: No space left on device\n") << option;
  }
}

bool HasTemporaryFile(const std::string& dir) {
  for (const std::string& name : Entries(dir))
    if (name.rfind(".recase-", 0) == 0) return true;
  return false;
}

TEST(InPlace, AnUnchangedFileIsNotTouchedAndPermissionsStay) {
  const ListFolder dir(kWordList);
  dir.Write("same.asm", "mov ax\n");
  dir.Write("exec.asm", "MOV\n");
  dir.Write("group.asm", "MOV\n");
  chmod((dir / "exec.asm").c_str(), 0751);
  chmod((dir / "group.asm").c_str(), 0640);
  const utimbuf old_times{946684800, 946684800};  // 2000-01-01
  for (const char* name : {"same.asm", "exec.asm"}) utime((dir / name).c_str(), &old_times);
  const RunResult r = dir.Run({"--in-place", "same.asm", "exec.asm", "group.asm"});
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out + r.Err, "recase: 2 files re-cased, 1 left unchanged\n");
  struct stat same {
  }, exec{}, group{};
  stat((dir / "same.asm").c_str(), &same);
  stat((dir / "exec.asm").c_str(), &exec);
  stat((dir / "group.asm").c_str(), &group);
  EXPECT_EQ(same.st_mtime, 946684800);
  EXPECT_NE(exec.st_mtime, 946684800);
  // Windows keeps no permission bits but read-only, which a file keeps on
  // its own (the Windows table): wine gives the new file those of its umask.
  if (!kTestingWindows) {
    EXPECT_EQ(exec.st_mode & 07777, 0751u);
    EXPECT_EQ(group.st_mode & 07777, 0640u);
  }
  EXPECT_EQ(dir.Read("exec.asm"), "mov\n");
  EXPECT_FALSE(HasTemporaryFile(dir.Path()));
}

TEST(InPlace, ALinkStaysALink) {
  RECASE_POSIX_ONLY("wine shows a Unix symbolic link as the file it leads to");
  const ListFolder dir(kWordList);
  fs::create_directory(dir / "real");
  dir.Write("real/target.asm", "MOV\n");
  fs::create_symlink("real/target.asm", dir / "link.asm");
  const RunResult r = dir.Run({"--in-place", "link.asm"});
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Err, "");
  EXPECT_TRUE(fs::is_symlink(dir / "link.asm"));
  EXPECT_EQ(fs::read_symlink(dir / "link.asm"), "real/target.asm");
  EXPECT_EQ(dir.Read("real/target.asm"), "mov\n");
  EXPECT_FALSE(HasTemporaryFile(dir.Path()) || HasTemporaryFile(dir / "real"));
}

TEST(InPlace, AHardLinkedFileIsRefused) {
  const ListFolder dir(kWordList);
  dir.Write("one.asm", "MOV\n");
  ASSERT_EQ(link((dir / "one.asm").c_str(), (dir / "two.asm").c_str()), 0);
  const RunResult r = dir.Run({"--in-place", "one.asm"});
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(r.Err, "recase: one.asm: has 2 hard links; not rewritten\n");
  EXPECT_EQ(dir.Read("one.asm"), "MOV\n");
  EXPECT_EQ(dir.Read("two.asm"), "MOV\n");
  EXPECT_FALSE(HasTemporaryFile(dir.Path()));
}

TEST(InPlace, AFailedWriteLeavesTheOriginalAndNoTemporaryFile) {
  RECASE_POSIX_ONLY(
      "it runs the program as another user, which wine will not do in this user's prefix, with a file size limit "
      "(RLIMIT_FSIZE)");
  std::string big;
  while (big.size() < 200000) big += "MOV AX,1\n";
  const struct {
    const char* Why;
    bool ReadOnlyDirectory;
    rlim_t FileLimit;
    std::string Err;
    std::string Summary;
  } cases[] = {
      {"a full disk", false, 100000, "recase: big.asm: File too large\n",
       "recase: 1 file re-cased, 0 left unchanged\nrecase: 1 file failed (errors above)\n"},
      {"a read-only directory", true, RLIM_INFINITY,
       "recase: big.asm: cannot create a temporary file in .: Permission denied\n",
       "recase: 2 files failed (errors above)\n"},
  };
  for (const auto& c : cases) {
    TempDir dir;
    RunOptions options = WithoutPrivileges(dir);
    fs::create_directory(dir / "work");
    WriteFile(dir / "work/RECASE.DAT", kWordList);
    WriteFile(dir / "work/big.asm", big);
    WriteFile(dir / "work/small.asm", "MOV\n");
    for (const char* name : {"work/big.asm", "work/small.asm"}) GiveToUnprivileged(dir / name);
    // A folder that others may write would have its list skipped.
    if (!c.ReadOnlyDirectory) GiveToUnprivileged(dir / "work");
    chmod((dir / "work").c_str(), c.ReadOnlyDirectory ? 0555 : 0755);
    const auto drop = options.InChild;
    const rlim_t limit = c.FileLimit;
    options.InChild = [drop, limit] {
      const rlimit fsize{limit, limit};
      if (setrlimit(RLIMIT_FSIZE, &fsize) != 0) _exit(126);
      if (drop) drop();
    };
    const RunResult r = RunRecase(dir / "work", {"--in-place", "big.asm", "small.asm"}, options);
    EXPECT_EQ(r.Status, 2) << c.Why;
    const std::string small_err =
        c.ReadOnlyDirectory ? "recase: small.asm: cannot create a temporary file in .: Permission denied\n" : "";
    EXPECT_EQ(r.Err, c.Err + small_err + c.Summary) << c.Why;
    EXPECT_TRUE(ReadFile(dir / "work/big.asm") == big) << c.Why;
    EXPECT_EQ(ReadFile(dir / "work/small.asm"), c.ReadOnlyDirectory ? "MOV\n" : "mov\n") << c.Why;
    EXPECT_FALSE(HasTemporaryFile(dir / "work")) << c.Why;
  }
}

// A file that nobody may write by its bits is refused, also when the run is
// root's, whom the system would let replace it; the others are done.
TEST(InPlace, AReadOnlyFileIsRefusedAmongWritableOnes) {
  const ListFolder dir(kWordList);
  fs::create_directory(dir / "src");
  const struct {
    const char* Name;
    unsigned Mode;
    bool Refused;
  } files[] = {
      {"src/a.asm", 0644, false},
      {"src/b.asm", 0444, true},
      {"src/c.asm", 0400, true},
      // POSIX only: the owner may not write it, but others may; write alone.
      {"src/d.asm", 0604, false},
      {"src/e.asm", 0200, false},
  };
  const std::size_t count = kTestingWindows ? 3 : std::size(files);
  std::string err;
  for (std::size_t i = 0; i < count; ++i) {
    const auto& f = files[i];
    dir.Write(f.Name, "MOV\n");
    chmod((dir / f.Name).c_str(), f.Mode);
    if (f.Refused) err += "recase: " + std::string(f.Name) + ": Permission denied\n";
  }
  const RunResult r = dir.Run({"--in-place", "src"});
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(r.Err, err + "recase: " + std::to_string(count - 2) + (count == 3 ? " file" : " files") +
                       " re-cased, 0 left unchanged\nrecase: 2 files failed (errors above)\n");
  for (std::size_t i = 0; i < count; ++i) {
    const auto& f = files[i];
    struct stat st {};
    stat((dir / f.Name).c_str(), &st);
    if (!kTestingWindows) {
      EXPECT_EQ(st.st_mode & 07777, f.Mode) << f.Name;
    }
    chmod((dir / f.Name).c_str(), 0644);
    EXPECT_EQ(dir.Read(f.Name), f.Refused ? "MOV\n" : "mov\n") << f.Name;
  }
  EXPECT_FALSE(HasTemporaryFile(dir / "src"));
}

TEST(InPlace, ADirectoryThatTakesNoTemporaryFileIsNamed) {
  RECASE_POSIX_ONLY("it runs the program as another user, which wine will not do in this user's prefix");
  const ListFolder dir(kWordList);
  const RunOptions options = WithoutPrivileges(dir);
  fs::create_directory(dir / "locked dir");
  dir.Write("locked dir/a.asm", "MOV\n");
  dir.Write("b.asm", "MOV\n");
  GiveToUnprivileged(dir / "locked dir/a.asm");
  GiveToUnprivileged(dir / "b.asm");
  chmod((dir / "locked dir").c_str(), 0555);
  const RunResult r = dir.Run({"--in-place", "locked dir/a.asm", "b.asm"}, options);
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(r.Err,
            "recase: locked dir/a.asm: cannot create a temporary file in locked dir: Permission denied\n"
            "recase: 1 file re-cased, 0 left unchanged\nrecase: 1 file failed (errors above)\n");
  EXPECT_EQ(dir.Read("locked dir/a.asm"), "MOV\n");
  EXPECT_EQ(dir.Read("b.asm"), "mov\n");
  chmod((dir / "locked dir").c_str(), 0755);
}

// The old and the new texts of the files that a killed run replaces in src/.
struct KilledRunFiles {
  explicit KilledRunFiles(int files) {
    for (int i = 0; i < files; ++i) {
      std::string in, out;
      while (in.size() < 8000) {
        in += "MOV AX," + std::to_string(i) + "\n";
        out += "mov ax," + std::to_string(i) + "\n";
      }
      Old.push_back(in);
      New.push_back(out);
    }
  }
  static std::string Name(int i) { return "src/f" + std::to_string(100 + i) + ".asm"; }
  void WriteOld(const ListFolder& dir) const {
    for (std::size_t i = 0; i < Old.size(); ++i) dir.Write(Name(static_cast<int>(i)), Old[i]);
  }
  std::vector<std::string> Old, New;
};

std::vector<std::string> TemporaryFiles(const std::string& dir) {
  std::vector<std::string> found;
  for (const std::string& name : Entries(dir))
    if (name.rfind(".recase-", 0) == 0) found.push_back(name);
  return found;
}

// A run over several files is killed (by a preloaded library) at each step of
// replacing them: for each file the temporary file made, each write to it,
// its fsync, its close, the rename, and just after the rename; the files are
// one batch, whose temporary files are all written before any is flushed and
// all flushed before any is renamed, and so few that they are renamed one
// after another. Every file holds all of its old text or
// all of its new text, a kill leaves at most the temporary files of the
// batch's files not yet renamed, and the next run passes over them and
// finishes the work.
TEST(InPlace, AKillAtEveryStepLeavesEveryFileOldOrNew) {
  RECASE_POSIX_ONLY("the kills come from a preloaded library; the random kills below stand for them");
  const int kFiles = 4;
  const KilledRunFiles files(kFiles);
  std::vector<bool> new_counts_seen(kFiles + 1);
  int killed = 0;
  bool killed_between_write_and_rename = false;
  for (int step = 1;; ++step) {
    ASSERT_LT(step, 100) << "the run is still killed after " << step << " steps";
    const ListFolder dir(kWordList);
    files.WriteOld(dir);
    RunOptions options;
    options.InChild = [step] {
      // The sanitizer builds want their runtime first; the hook only wraps calls.
      const char* asan = std::getenv("ASAN_OPTIONS");
      const std::string asan_options = std::string(asan ? asan : "") + ":verify_asan_link_order=0";
      if (setenv("LD_PRELOAD", RECASE_KILL_AT_STEP, 1) != 0 ||
          setenv("RECASE_TEST_KILL_AT_STEP", std::to_string(step).c_str(), 1) != 0 ||
          setenv("ASAN_OPTIONS", asan_options.c_str(), 1) != 0)
        _exit(126);
    };
    // Quiet: how many files a killed run's successor finds to change varies.
    // One file after another, so that each step falls at the same place in
    // every run and a kill lands between any two renames.
    const RunResult r = dir.Run({"--in-place", "--quiet", "--jobs", "1", "src"}, options);
    const std::string what = "killed at step " + std::to_string(step);
    if (r.Signal != SIGKILL) {
      // Past the last step: the run did all of it.
      EXPECT_EQ(r.Status, 0) << what;
      EXPECT_EQ(r.Out + r.Err, "") << what;
      for (int i = 0; i < kFiles; ++i) EXPECT_TRUE(dir.Read(KilledRunFiles::Name(i)) == files.New[i]) << i;
      break;
    }
    ++killed;
    int new_count = 0;
    for (int i = 0; i < kFiles; ++i) {
      const std::string text = dir.Read(KilledRunFiles::Name(i));
      EXPECT_TRUE(text == files.Old[i] || text == files.New[i]) << what << ": file " << i << " is torn";
      new_count += text == files.New[i];
    }
    new_counts_seen[new_count] = true;
    // The files are one batch: each has at most one temporary file, gone
    // once it is renamed over the file.
    const std::vector<std::string> left = TemporaryFiles(dir / "src");
    EXPECT_LE(left.size() + static_cast<std::size_t>(new_count), static_cast<std::size_t>(kFiles)) << what;
    for (const std::string& temporary : left)
      for (int i = 0; i < kFiles; ++i)
        if (dir.Read("src/" + temporary) == files.New[i] && dir.Read(KilledRunFiles::Name(i)) == files.Old[i])
          killed_between_write_and_rename = true;

    // The next run passes over what the kill left and finishes the work.
    const RunResult next = dir.Run({"--in-place", "--quiet", "src"});
    EXPECT_EQ(next.Status, 0) << what;
    EXPECT_EQ(next.Out + next.Err, "") << what;
    for (int i = 0; i < kFiles; ++i)
      EXPECT_TRUE(dir.Read(KilledRunFiles::Name(i)) == files.New[i]) << what << ": " << i;
    EXPECT_EQ(TemporaryFiles(dir / "src"), left) << what;
    const RunResult check = dir.Run({"--check", "src"});
    EXPECT_EQ(check.Status, 0) << what;
    EXPECT_EQ(check.Out + check.Err, "recase: 0 of " + std::to_string(kFiles) + " files would change\n") << what;
  }
  // Each file has at least six steps, and a kill fell before and after each rename.
  EXPECT_GE(killed, kFiles * 6);
  for (int count = 0; count <= kFiles; ++count)
    EXPECT_TRUE(new_counts_seen[count]) << "no kill left " << count << " files replaced";
  EXPECT_TRUE(killed_between_write_and_rename) << "no kill left a whole temporary file before its rename";
}

// Runs over many files are killed at random moments: every file holds all of
// its old text or all of its new text, and what a kill leaves behind is a
// hidden temporary file that the next run passes over. Where no library can
// be preloaded (the Windows build under wine) this stands for the kills at
// every step above.
TEST(InPlace, AKillAtARandomMomentLeavesEveryFileOldOrNew) {
  if (!kTestingWindows) GTEST_SKIP() << "Windows only: the POSIX build is killed at every step above";
  const ListFolder dir(kWordList);
  const int kFiles = 12;
  const KilledRunFiles files(kFiles);
  // How long a whole run takes here, so that the kills fall all over it.
  files.WriteOld(dir);
  const auto start = std::chrono::steady_clock::now();
  ASSERT_EQ(dir.Run({"--in-place", "src"}).Status, 0);
  const auto run_us = std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start);
  const unsigned span_us = static_cast<unsigned>(run_us.count()) + 1;

  // Kills that come after a run has ended do not count: rounds go on until
  // 40 have come while a run was under way.
  SeededRandom random{20261222};
  int killed = 0, torn = 0, replaced = 0;
  for (int round = 0; round < 400 && killed < 40; ++round) {
    files.WriteOld(dir);
    RunOptions options;
    const unsigned delay_us = random.Below(span_us);
    options.WhileRunning = [delay_us](int pid) {
      std::this_thread::sleep_for(std::chrono::microseconds(delay_us));
      kill(pid, SIGKILL);
    };
    killed += dir.Run({"--in-place", "src"}, options).Signal == SIGKILL;
    for (int i = 0; i < kFiles; ++i) {
      const std::string text = dir.Read(KilledRunFiles::Name(i));
      if (text == files.New[i]) ++replaced;
      if (text != files.Old[i] && text != files.New[i]) ++torn;
    }
  }
  EXPECT_EQ(torn, 0);
  EXPECT_EQ(killed, 40) << "a whole run takes " << span_us << " us";
  EXPECT_GT(replaced, 0) << "no kill came late enough for a file to be replaced";
  // A run to the end passes over what the kills left and finishes the work.
  const RunResult r = dir.Run({"--in-place", "--quiet", "src"});
  EXPECT_EQ(r.Status, 0);
  EXPECT_EQ(r.Out + r.Err, "");
  for (int i = 0; i < kFiles; ++i) EXPECT_TRUE(dir.Read(KilledRunFiles::Name(i)) == files.New[i]) << i;
  for (const std::string& name : Entries(dir / "src"))
    EXPECT_TRUE(name.rfind(".recase-", 0) == 0 || (name.size() == 8 && name[0] == 'f')) << name;
  EXPECT_EQ(dir.Run({"--check", "src"}).Out, "");
}

// Every other signal that ends a process unless it is caught, sent (by the
// preloaded library) while the run holds temporary files: each is removed,
// every file holds its old or its new text, and the run ends by the signal.
// SIGXFSZ alone is ignored, so that a file past the size limit is a failed
// write: the run goes on to its end.
TEST(InPlace, EverySignalThatEndsTheRunRemovesItsTemporaryFiles) {
  RECASE_POSIX_ONLY("the signals come from a preloaded library");
  struct Case {
    int Signal;
    bool EndsTheRun;
  };
  const Case cases[] = {
      {SIGQUIT, true},  {SIGXCPU, true},  {SIGALRM, true},  {SIGVTALRM, true}, {SIGPROF, true},
      {SIGUSR1, true},  {SIGUSR2, true},  {SIGPOLL, true},  {SIGPWR, true},    {SIGSTKFLT, true},
      {SIGRTMIN, true}, {SIGRTMAX, true}, {SIGXFSZ, false},
  };
  const int kFiles = 4;
  const KilledRunFiles files(kFiles);
  for (const Case& c : cases) {
    // The first temporary file just made, one being written, and one flushed
    // with another renamed before it.
    for (int step : {1, 6, 15}) {
      const ListFolder dir(kWordList);
      files.WriteOld(dir);
      RunOptions options;
      options.InChild = [step, &c] {
        const char* asan = std::getenv("ASAN_OPTIONS");
        const std::string asan_options = std::string(asan ? asan : "") + ":verify_asan_link_order=0";
        const rlimit no_core{0, 0};
        signal(c.Signal, SIG_DFL);
        if (setrlimit(RLIMIT_CORE, &no_core) != 0 || setenv("LD_PRELOAD", RECASE_KILL_AT_STEP, 1) != 0 ||
            setenv("RECASE_TEST_KILL_AT_STEP", std::to_string(step).c_str(), 1) != 0 ||
            setenv("RECASE_TEST_KILL_SIGNAL", std::to_string(c.Signal).c_str(), 1) != 0 ||
            setenv("ASAN_OPTIONS", asan_options.c_str(), 1) != 0)
          _exit(126);
      };
      const RunResult r = dir.Run({"--in-place", "--quiet", "src"}, options);
      const std::string what = std::string(strsignal(c.Signal)) + " at step " + std::to_string(step);
      if (c.EndsTheRun) {
        EXPECT_EQ(r.Signal, c.Signal) << what << ": status " << r.Status;
      } else {
        EXPECT_EQ(r.Status, 0) << what;
        for (int i = 0; i < kFiles; ++i) EXPECT_TRUE(dir.Read(KilledRunFiles::Name(i)) == files.New[i]) << what;
      }
      EXPECT_EQ(r.Out + r.Err, "") << what;
      EXPECT_EQ(TemporaryFiles(dir / "src"), std::vector<std::string>{}) << what;
      EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"RECASE.DAT", "src"})) << what;
      for (int i = 0; i < kFiles; ++i) {
        const std::string text = dir.Read(KilledRunFiles::Name(i));
        EXPECT_TRUE(text == files.Old[i] || text == files.New[i]) << what << ": file " << i << " is torn";
      }
    }
  }
}

// SIGINT, SIGTERM and SIGHUP at moments spread over a long --in-place run:
// the run removes its temporary file and ends by the signal, and the source
// holds its old or its new text.
TEST(InPlace, ASignalRemovesTheTemporaryFileAndEndsTheRun) {
  RECASE_POSIX_ONLY("wine turns only SIGINT into a console event; the others end it at once");
  const ListFolder dir(kWordList);
  std::string old_text, new_text;
  while (old_text.size() < 6000000) {
    old_text += "MOV AX,1 ; a line of the source\n";
    new_text += "mov ax,1 ; a line of the source\n";
  }
  // The run's length here, so that the signals fall all over it: the
  // shortest of three, since a run slowed by a busy machine would put the
  // later moments past the end of the others.
  auto run_us = std::chrono::microseconds::max();
  for (int time = 0; time < 3; ++time) {
    dir.Write("big.asm", old_text);
    const auto start = std::chrono::steady_clock::now();
    ASSERT_EQ(dir.Run({"--in-place", "big.asm"}).Status, 0);
    run_us = std::min(run_us,
                      std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() - start));
    ASSERT_TRUE(dir.Read("big.asm") == new_text);
  }

  const int kMoments = 8;
  const int signals[] = {SIGINT, SIGTERM, SIGHUP};
  for (int which = 0; which < 3; ++which) {
    const int sig = signals[which];
    int ended_by_it = 0;
    for (int moment = 0; moment < kMoments; ++moment) {
      dir.Write("big.asm", old_text);
      RunOptions options;
      // A job started in the background would inherit these ignored, and keep them so.
      options.InChild = [] {
        for (int s : {SIGINT, SIGTERM, SIGHUP}) signal(s, SIG_DFL);
      };
      // Over the first half of a run: on a busy machine a run may take less
      // than the ones measured, and one that ends before its signal says
      // nothing of it.
      const auto delay = run_us * (moment * 3 + which + 1) / (kMoments * 6);
      options.WhileRunning = [delay, sig](int pid) {
        std::this_thread::sleep_for(delay);
        kill(pid, sig);
      };
      const RunResult r = dir.Run({"--in-place", "big.asm"}, options);
      const std::string what = std::string(strsignal(sig)) + " after " + std::to_string(delay.count()) + " us";
      EXPECT_TRUE(r.Signal == sig || r.Status == 0) << what << ": status " << r.Status << ", signal " << r.Signal;
      EXPECT_EQ(r.Out + r.Err, "") << what;
      ended_by_it += r.Signal == sig;
      EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"RECASE.DAT", "big.asm"})) << what;
      const std::string now = dir.Read("big.asm");
      EXPECT_TRUE(now == old_text || now == new_text) << what;
    }
    // Enough signals fell within a run for the moments to mean something.
    EXPECT_GE(ended_by_it, kMoments / 4) << strsignal(sig) << ": a whole run takes " << run_us.count() << " us";
  }
}

// The Windows build meets Ctrl-C (which wine makes of SIGINT) while its
// temporary file is there: the file goes, and the run ends with the status
// of Ctrl-C, STATUS_CONTROL_C_EXIT (wine's shell sees its low byte). The
// POSIX build is tried at many moments above.
TEST(InPlace, CtrlCWhileTheTemporaryFileIsWrittenRemovesIt) {
  if (!kTestingWindows) GTEST_SKIP() << "Windows only: the POSIX build has the signal test above";
  const ListFolder dir(kWordList);
  std::string old_text, new_text;
  while (old_text.size() < 30000000) {
    old_text += "MOV AX,1 ; a line of the source\n";
    new_text += "mov ax,1 ; a line of the source\n";
  }
  dir.Write("big.asm", old_text);
  RunOptions options;
  bool seen = false;
  options.WhileRunning = [&](int pid) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!seen && std::chrono::steady_clock::now() < deadline) {
      seen = HasTemporaryFile(dir.Path());
      if (!seen) std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    kill(pid, SIGINT);
  };
  const RunResult r = dir.Run({"--in-place", "big.asm"}, options);
  ASSERT_TRUE(seen) << "no temporary file was seen";
  EXPECT_EQ(r.Status, 0x3a);  // STATUS_CONTROL_C_EXIT, 0xC000013A
  EXPECT_EQ(r.Out + r.Err, "");
  EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"RECASE.DAT", "big.asm"}));
  const std::string now = dir.Read("big.asm");
  EXPECT_TRUE(now == old_text || now == new_text);
}

TEST(Modes, DiffOfATreeAppliedToACopyGivesTheInPlaceResult) {
  for (const std::string tool : {"patch -p0 -s", "git apply -p0"}) {
    if (!Have(tool.substr(0, tool.find(' ')))) GTEST_SKIP() << tool << " is not installed";
    const ListFolder patched(kWordList), in_place(kWordList);
    MakeTree(patched);
    MakeTree(in_place);
    const RunResult diff = RunRecase(patched.Path(), {"--diff", "-u", "src", "top.s"});
    EXPECT_EQ(diff.Status, 1);
    WriteFile(patched / "diff.txt", diff.Out);
    EXPECT_EQ(Shell(patched.Path(), tool + " < diff.txt"), 0) << tool;
    EXPECT_EQ(RunRecase(in_place.Path(), {"--in-place", "-u", "src", "top.s"}).Status, 0);
    for (const TreeFile& file : kTree)
      EXPECT_EQ(ReadFile(patched / file.Path), ReadFile(in_place / file.Path)) << tool << ": " << file.Path;
    EXPECT_EQ(ReadFile(in_place / "src/main.asm"), "MOV AX\nMOV AX\n");
  }
}

// The headers are diff -u's: the name, a tab, the time. patch takes a name
// with blanks whole, also where a directory has the name of its first word.
TEST(Modes, DiffHeadersCarryTimesAndNamesWithBlanksApply) {
  for (const std::string tool : {"patch -p0 -s", "git apply -p0"}) {
    if (!Have(tool.substr(0, tool.find(' ')))) GTEST_SKIP() << tool << " is not installed";
    const ListFolder dir(kWordList);
    fs::create_directory(dir / "a");
    fs::create_directory(dir / "my src");
    const char* names[] = {"a b.asm", "my src/x y z.inc", "a/b.asm"};
    for (const char* name : names) dir.Write(name, "MOV ax\n");
    const utimbuf old_times{946684800, 946684800};  // 2000-01-01 00:00:00 UTC
    utime((dir / "a b.asm").c_str(), &old_times);
    RunOptions in_utc, in_india;
    in_utc.InChild = [] { setenv("TZ", "UTC0", 1); };
    in_india.InChild = [] { setenv("TZ", "IST-5:30", 1); };
    const RunResult r = dir.Run({"--diff", "a b.asm", "my src"}, in_utc);
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(r.Out.substr(0, r.Out.find('\n')), "--- a b.asm\t2000-01-01 00:00:00.000000000 +0000");
    if (!kTestingWindows) {  // which writes UTC
      const std::string india = dir.Run({"--diff", "a b.asm"}, in_india).Out;
      EXPECT_EQ(india.substr(0, india.find('\n')), "--- a b.asm\t2000-01-01 05:30:00.000000000 +0530");
    }
    // After the name and its tab: "YYYY-MM-DD HH:MM:SS.NNNNNNNNN +ZZZZ".
    const std::string shape = "dddd-dd-dd dd:dd:dd.ddddddddd +dddd";
    int headers = 0;
    for (std::size_t at = 0; at < r.Out.size(); at = r.Out.find('\n', at) + 1) {
      const std::string line = r.Out.substr(at, r.Out.find('\n', at) - at);
      if (line.rfind("--- ", 0) != 0 && line.rfind("+++ ", 0) != 0) continue;
      ++headers;
      const std::string name = line.substr(4, line.find('\t') - 4);
      EXPECT_TRUE(name == "a b.asm" || name == "my src/x y z.inc") << line;
      const std::string time = line.substr(line.find('\t') + 1);
      bool shaped = time.size() == shape.size();
      for (std::size_t i = 0; shaped && i < shape.size(); ++i)
        shaped = shape[i] == 'd' ? time[i] >= '0' && time[i] <= '9'
                                 : time[i] == shape[i] || (shape[i] == '+' && time[i] == '-');
      EXPECT_TRUE(shaped) << line;
    }
    EXPECT_EQ(headers, 4);
    dir.Write("diff.txt", r.Out);
    EXPECT_EQ(Shell(dir.Path(), tool + " < diff.txt"), 0) << tool;
    EXPECT_EQ(dir.Read("a b.asm"), "mov ax\n") << tool;
    EXPECT_EQ(dir.Read("my src/x y z.inc"), "mov ax\n") << tool;
    EXPECT_EQ(dir.Read("a/b.asm"), "MOV ax\n") << tool;
    EXPECT_EQ(Entries(dir.Path()), (std::vector<std::string>{"RECASE.DAT", "a", "a b.asm", "diff.txt", "my src"}))
        << tool;
  }
}

// The walk of "." names its files without "./", which git apply refuses as
// an invalid path, so its diff applies in a git work tree.
TEST(Modes, DiffOfTheCurrentDirectoryAppliesWithGitApply) {
  if (!Have("git")) GTEST_SKIP() << "git is not installed";
  const ListFolder dir(kWordList);
  dir.Write("a.asm", "MOV ax\n").Write("lib/b.inc", "End\n");
  ASSERT_EQ(Shell(dir.Path(), "git init -q ."), 0);
  const RunResult r = dir.Run({"--diff", "."});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "recase: 2 of 2 files would change\n");
  EXPECT_EQ(WithoutTimes(r.Out),
            "--- a.asm\n+++ a.asm\n@@ -1 +1 @@\n-MOV ax\n+mov ax\n"
            "--- lib/b.inc\n+++ lib/b.inc\n@@ -1 +1 @@\n-End\n+END\n");
  dir.Write(".git/recase.diff", r.Out);
  EXPECT_EQ(Shell(dir.Path(), "git apply -p0 .git/recase.diff"), 0);
  EXPECT_EQ(dir.Read("a.asm"), "mov ax\n");
  EXPECT_EQ(dir.Read("lib/b.inc"), "END\n");
}

// A name that holds a tab, a line end, a '"' or a '\' stands in double
// quotes with C's escapes in the headers, as GNU diff and git write it, and
// patch and git apply take it whole.
TEST(Modes, DiffQuotesNamesThatPatchWouldCut) {
  RECASE_POSIX_ONLY("Windows allows none of these characters in a name");
  for (const std::string tool : {"patch -p0 -s", "git apply -p0"}) {
    if (!Have(tool.substr(0, tool.find(' ')))) GTEST_SKIP() << tool << " is not installed";
    const ListFolder dir(kWordList);
    const struct {
      std::string Name, Header;
    } names[] = {
        {"a\tb.asm", "\"a\\tb.asm\""},
        {"line\nend.asm", "\"line\\nend.asm\""},
        {"say \"hi\".asm", "\"say \\\"hi\\\".asm\""},
        {"back\\slash.asm", "\"back\\\\slash.asm\""},
    };
    std::vector<std::string> args{"--diff"};
    std::string expected;
    for (const auto& name : names) {
      dir.Write(name.Name, "MOV\n");
      args.push_back(name.Name);
      expected += "--- " + name.Header + "\n+++ " + name.Header + "\n@@ -1 +1 @@\n-MOV\n+mov\n";
    }
    const RunResult r = dir.Run(args);
    EXPECT_EQ(r.Status, 1);
    EXPECT_EQ(WithoutTimes(r.Out), expected);
    dir.Write("diff.txt", r.Out);
    EXPECT_EQ(Shell(dir.Path(), tool + " < diff.txt"), 0) << tool;
    for (const auto& name : names) EXPECT_EQ(dir.Read(name.Name), "mov\n") << tool << ": " << name.Header;
    EXPECT_EQ(Entries(dir.Path()).size(), 2 + std::size(names)) << tool;  // RECASE.DAT, diff.txt: nothing else made
  }
}

// A link in a walked tree is not followed, whatever it leads to: a source
// linked in is converted once, where it stands, and a link that leads
// nowhere is no trouble. A link given by name is followed.
TEST(Modes, AWalkLeavesLinksOut) {
  RECASE_POSIX_ONLY("wine shows the host's symbolic links as what they lead to");
  const ListFolder dir(kWordList);
  dir.Write("src/a.asm", "MOV\n").Write("outside/o.asm", "MOV\n");
  fs::create_symlink("a.asm", dir / "src/link.asm");
  fs::create_symlink("../outside", dir / "src/out");
  fs::create_symlink("nowhere.asm", dir / "src/gone.asm");

  const RunResult check = dir.Run({"--check", "src"});
  EXPECT_EQ(check.Status, 1);
  EXPECT_EQ(check.Out, "src/a.asm:1:1: MOV -> mov\n");
  EXPECT_EQ(check.Err, "recase: 1 of 1 file would change (1 word)\n");
  const RunResult named = dir.Run({"--check", "src/link.asm", "src/out"});
  EXPECT_EQ(named.Out, "src/link.asm:1:1: MOV -> mov\nsrc/out/o.asm:1:1: MOV -> mov\n");

  if (Have("patch")) {
    const RunResult diff = dir.Run({"--diff", "src"});
    EXPECT_EQ(diff.Status, 1);
    dir.Write("diff.txt", diff.Out);
    EXPECT_EQ(Shell(dir.Path(), "patch -p0 -s < diff.txt"), 0);
    EXPECT_EQ(dir.Read("src/a.asm"), "mov\n");
    EXPECT_EQ(dir.Read("outside/o.asm"), "MOV\n");
    EXPECT_EQ(Entries(dir / "src"), (std::vector<std::string>{"a.asm", "gone.asm", "link.asm", "out"}));
    EXPECT_TRUE(fs::is_symlink(dir / "src/link.asm"));
  }
}

TEST(Modes, ExcludeLeavesPartsOfAWalkOut) {
  const ListFolder dir(kWordList);
  for (const char* name : {"src/a.asm", "src/io.mac", "src/vendor/v.asm", "src/vendor/sub/w.inc", "src/lib/vendor.asm"})
    dir.Write(name, "MOV\n");
  const struct {
    std::vector<std::string> Args;
    std::string Out;
  } cases[] = {
      {{"--check", "src", "--exclude", "vendor/*", "--exclude", "*.mac"},
       "src/a.asm:1:1: MOV -> mov\nsrc/lib/vendor.asm:1:1: MOV -> mov\n"},
      {{"--exclude=vendor*", "--check", "src"}, "src/a.asm:1:1: MOV -> mov\nsrc/io.mac:1:1: MOV -> mov\n"},
      // A file given is taken, whatever matches it.
      {{"--check", "--exclude", "*.mac", "src/io.mac"}, "src/io.mac:1:1: MOV -> mov\n"},
      {{"--which-list", "--exclude", "*", "src", "src/a.asm"}, "src/a.asm: RECASE.DAT\n"},
  };
  for (const auto& c : cases) {
    // --quiet: no summary, so that any message at all is a fault.
    std::vector<std::string> args = c.Args;
    args.push_back("--quiet");
    const RunResult r = dir.Run(args);
    EXPECT_EQ(r.Out, c.Out) << c.Args[1] << " " << c.Args[2];
    EXPECT_EQ(r.Err, "") << c.Args[1] << " " << c.Args[2];
  }
  const RunResult in_place = dir.Run({"--in-place", "src", "--exclude", "vendor"});
  EXPECT_EQ(in_place.Status, 0);
  EXPECT_EQ(dir.Read("src/a.asm"), "mov\n");
  EXPECT_EQ(dir.Read("src/vendor/v.asm"), "MOV\n");
  EXPECT_EQ(dir.Read("src/vendor/sub/w.inc"), "MOV\n");
  EXPECT_EQ(dir.Read("src/lib/vendor.asm"), "mov\n");
}

TEST(Modes, VimFiltersABufferThroughStdout) {
  if (!Have("vim")) GTEST_SKIP() << "vim is not installed";
  const ListFolder dir(kWordList);
  dir.Write("a.asm", "start:  MOV AX,1   ; MOV\n        .model\n");
  const std::string command = "vim -es -u NONE -i NONE -c '%!" + std::string(RECASE_BINARY) +
                              " --stdout' -c 'wq' a.asm </dev/null >/dev/null 2>&1";
  EXPECT_EQ(Shell(dir.Path(), command), 0);
  EXPECT_EQ(dir.Read("a.asm"), "start:  mov ax,1   ; MOV\n        .MODEL\n");
}

// The DOS run reads LF alone as a character; it says so once per file.
TEST(DosRun, ASourceWithLinuxLineEndsGetsANote) {
  std::string boundary(65535, 'x');
  boundary[65534] = '\r';  // the LF after it begins the next block of the reader
  boundary += "\nMOV\r\n";
  const struct {
    const char* Note;
    std::string Source;
    bool Noted;
  } cases[] = {
      {"LF alone", "MOV\nAX\n", true},
      {"one LF alone among CR LF", "MOV\r\nAX\nEND\r\n", true},
      {"CR LF only", "MOV\r\nAX\r\n", false},
      {"CR LF across two blocks", boundary, false},
      {"an LF after the Ctrl-Z", "MOV\r\n\x1a\n", false},
  };
  for (const auto& c : cases) {
    const ListFolder dir(kWordList);
    dir.Write("A.ASM", c.Source);
    dir.Write("B.ASM", "MOV\r\n");
    const RunResult r = dir.Run({"*.ASM"});
    EXPECT_EQ(r.Status, 0) << c.Note;
    const std::vector<std::string> rows = ScreenRows(r.Err, 200);
    ASSERT_EQ(rows.size(), c.Noted ? 3u : 2u) << c.Note;
    if (c.Noted) {
      EXPECT_EQ(rows[1],
                "Note: A.ASM has Linux line ends (LF alone); read as long lines. Try recase --in-place or --stdout.")
          << c.Note;
    }
    EXPECT_EQ(rows.back(), "Converting B.ASM => B.FMT, Processing line:      1") << c.Note;
  }
}

}  // namespace
}  // namespace recase_test
