// replace_files: the file system's own cost of what --in-place does to each
// file, for the benchmarks: every file under DIR is copied into a new file
// beside it and renamed over the original, with no flush at all.
//
//   replace_files DIR      prints the seconds it took
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <system_error>
#include <vector>

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: replace_files DIR\n");
    return 2;
  }
  std::vector<std::filesystem::path> files;
  std::error_code error;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(argv[1], error))
    if (entry.is_regular_file()) files.push_back(entry.path());
  if (error) {
    std::fprintf(stderr, "replace_files: %s: %s\n", argv[1], error.message().c_str());
    return 2;
  }
  const auto start = std::chrono::steady_clock::now();
  for (const std::filesystem::path& file : files) {
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::filesystem::path temporary = file;
    temporary += ".replace";
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    out << bytes;
    out.close();
    if (!in || !out) {
      std::fprintf(stderr, "replace_files: %s: cannot copy\n", file.c_str());
      return 2;
    }
    std::filesystem::rename(temporary, file, error);
    if (error) {
      std::fprintf(stderr, "replace_files: %s: %s\n", file.c_str(), error.message().c_str());
      return 2;
    }
  }
  const std::chrono::duration<double> took = std::chrono::steady_clock::now() - start;
  std::printf("%.3f\n", took.count());
  return 0;
}
