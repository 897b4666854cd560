// The long options of the Linux modes. With a mode they stand anywhere up
// to a "--", before or after the switch and the files; without one they
// stand first, and the run is the DOS run of what follows them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/case_rule.h"

namespace recase {

enum class LinuxMode : std::uint8_t { None, Stdout, InPlace, Check, Diff, CheckList, WhichList };

struct LongOptions {
  LinuxMode Mode = LinuxMode::None;
  bool Help = false;
  bool Version = false;
  std::size_t Taken = 0;  // without a mode: the leading long options, "--" included
  std::string Words;      // --words: the list to use, and no other
  std::string StdinName;  // --stdin-filename: standard input's name in reports
  // With a mode: the switch that follows the options, and the files.
  CaseRule Rule = CaseRule::AsListed;
  std::vector<std::string> Files;
};

// Reads params (the program's parameters from the first); false with the
// message, without its "recase: ", when they do not fit.
bool ReadLongOptions(const std::vector<std::string_view>& params, LongOptions& options, std::string& error);

// The long options of the program's own parameters, which leave the rest to
// the DOS command line. Shows the usage or the version when asked; a wrong
// option ends the run with status 2.
LongOptions ParseLongOptions();

}  // namespace recase
