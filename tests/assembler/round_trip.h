// What the round-trip tests share: the assembler, a tree of sources
// converted in each of the program's ways, and the objects compared.
#pragma once

#include <map>
#include <string>
#include <vector>

namespace recase_test {

// Whether the assembler was built; if not, why.
bool HaveAssembler();
const char* WhyNoAssembler();
#define RECASE_NEEDS_ASSEMBLER() \
  if (!::recase_test::HaveAssembler()) GTEST_SKIP() << ::recase_test::WhyNoAssembler()

struct SourceFile {
  std::string Name;  // a DOS name, so that the DOS run can find it
  std::string Text;
};
using SourceTree = std::vector<SourceFile>;

// The files of the tree, read from the source directory (paths below it).
SourceTree ReadTree(const std::vector<std::string>& paths);

struct Assembly {
  std::map<std::string, std::string> Objects;  // by source name; COFF time stamps zeroed
  std::string Messages;                        // the assembler's, when it failed
  bool Ok = false;
};

// Assembles the named sources of the tree in a directory of their own, the
// tree's other files beside them (the includes), with the options.
Assembly Assemble(const SourceTree& tree, const std::vector<std::string>& sources,
                  const std::vector<std::string>& options);

enum class Way { DosRun, Stdout, InPlace };

struct Conversion {
  Way How = Way::DosRun;
  std::string List;    // the word list's path
  std::string Switch;  // "", "-u" or "-l"
};

// Every conversion of the ways: each bundled list under each switch.
std::vector<Conversion> Conversions(const std::vector<Way>& ways);
std::string Describe(const Conversion& conversion);

struct Converted {
  SourceTree Tree;
  std::string Error;  // why a run failed; empty when all went well
};

// The tree converted: through the DOS run (each file given CR LF line ends,
// NAME.FMT renamed back to NAME), --stdout file by file, or --in-place on
// the tree's directory.
Converted Convert(const SourceTree& tree, const Conversion& conversion);

// Whether a converted text spells a word of the original otherwise; the
// line ends and the closing Ctrl-Z of the DOS run do not count.
bool Respelled(const std::string& original, const std::string& converted);

// Where two objects first differ, for a failure message.
std::string FirstDifference(const std::string& expected, const std::string& actual);

}  // namespace recase_test
