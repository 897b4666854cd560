#include "fuzz_support.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <new>

#include "common/memory.h"
#include "dictionary/word_list.h"
#include "driver/command_line.h"
#include "common/process_end.h"

namespace recase_fuzz {
namespace {
std::string WorkDir;
std::vector<void*> InputBlocks;

void RemoveWorkDir() {
  std::error_code ignored;
  std::filesystem::remove_all(WorkDir, ignored);
}
}  // namespace

void EnterWorkDir(int* argc, char*** argv) {
  // The corpus directories, the inputs and the paths of these flags.
  static const std::string_view kPathFlags[] = {"-artifact_prefix=", "-exact_artifact_path=", "-dict=",
                                                "-seed_inputs=", "-features_dir=", "-merge_control_file="};
  static std::vector<std::string> args;
  static std::vector<char*> pointers;
  const std::string here = std::filesystem::current_path().string() + "/";
  bool has_prefix = false;
  for (int i = 0; i < *argc; ++i) {
    std::string arg = (*argv)[i];
    if (i > 0 && arg[0] != '-' && arg[0] != '/') arg = here + arg;
    for (std::string_view flag : kPathFlags) {
      if (arg.compare(0, flag.size(), flag) != 0) continue;
      if (arg.size() > flag.size() && arg[flag.size()] != '/') arg.insert(flag.size(), here);
      has_prefix |= flag == kPathFlags[0];
    }
    args.push_back(arg);
  }
  if (!has_prefix) args.push_back("-artifact_prefix=" + here);
  for (std::string& arg : args) pointers.push_back(arg.data());
  pointers.push_back(nullptr);
  *argc = static_cast<int>(args.size());
  *argv = pointers.data();

  const char* tmp = std::getenv("TMPDIR");
  std::string base = access("/dev/shm", W_OK) == 0 ? "/dev/shm" : tmp && *tmp ? tmp : "/tmp";
  std::string pattern = base + "/recase-fuzz-XXXXXX";
  if (mkdtemp(pattern.data()) == nullptr || chdir(pattern.c_str()) != 0) {
    std::perror("recase fuzz: working directory");
    std::exit(1);
  }
  WorkDir = pattern;
  std::atexit(RemoveWorkDir);
}

void KeepMemory() { InputBlocks.clear(); }

void ReleaseInputMemory() {
  for (void* block : InputBlocks) ::operator delete(block);
  InputBlocks.clear();
}

void WriteWholeFile(const char* name, std::string_view bytes) {
  const int fd = open(name, O_WRONLY | O_CREAT | O_TRUNC, 0600);
  FUZZ_CHECK(fd >= 0, "cannot create %s", name);
  std::size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = write(fd, bytes.data() + done, bytes.size() - done);
    FUZZ_CHECK(n > 0, "cannot write %s", name);
    done += static_cast<std::size_t>(n);
  }
  close(fd);
}

std::string ReadWholeFile(const char* name) {
  const int fd = open(name, O_RDONLY);
  FUZZ_CHECK(fd >= 0, "cannot open %s", name);
  std::string all;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t n = read(fd, buffer, sizeof buffer);
    FUZZ_CHECK(n >= 0, "cannot read %s", name);
    if (n == 0) break;
    all.append(buffer, static_cast<std::size_t>(n));
  }
  close(fd);
  return all;
}

std::vector<TextLine> TextLines(std::string_view text) {
  const std::size_t end = std::min(text.find('\x1a'), text.size());
  std::vector<TextLine> lines;
  std::size_t at = 0;
  while (at < end) {
    std::size_t cr = text.find('\r', at);
    if (cr > end) cr = end;
    lines.push_back({at, cr - at});
    at = cr;
    if (at < end) {
      ++at;
      if (at < end && text[at] == '\n') ++at;
    }
  }
  return lines;
}

SplitInput Split(const unsigned char* data, std::size_t size) {
  SplitInput split;
  if (size < 3) return split;
  split.Switch = static_cast<char>(data[0]);
  const std::size_t wanted = static_cast<std::size_t>(data[1]) << 8 | data[2];
  const std::size_t first = std::min(wanted, size - 3);
  const char* bytes = reinterpret_cast<const char*>(data);
  split.First = std::string_view(bytes + 3, first);
  split.Rest = std::string_view(bytes + 3 + first, size - 3 - first);
  return split;
}

void SetSwitch(char s) {
  recase::UpperAll = s == 'U';
  recase::LowerAll = s == 'L';
}

SplitInput LoadInputWordList(const unsigned char* data, std::size_t size) {
  const SplitInput input = Split(data, size);
  ReleaseInputMemory();
  WriteWholeFile(recase::kWordListName, input.First);
  recase::LoadWordList();
  SetSwitch(input.Switch);
  return input;
}

}  // namespace recase_fuzz

namespace recase {

void* TakeMemory(std::size_t bytes, FailPoint where) {
  void* block = ::operator new(bytes, std::nothrow);
  if (block == nullptr) FailRun(kErrorNoMemory, where);
  recase_fuzz::InputBlocks.push_back(block);
  return block;
}

void EndRun(int status) {
  std::fprintf(stderr, "recase fuzz: the input ended the run with status %d\n", status);
  std::abort();
}

void FailRun(int error, FailPoint where) {
  std::fprintf(stderr, "recase fuzz: the input failed the run with error %d at %08X\n", error,
               static_cast<unsigned>(where));
  std::abort();
}

std::string RuntimeErrorReport(int, FailPoint) { return {}; }

}  // namespace recase
