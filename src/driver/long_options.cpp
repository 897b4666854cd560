#include "driver/long_options.h"

#include "common/constants.h"
#include "common/linux_files.h"
#include "common/process_end.h"
#include "common/program_args.h"
#include "common/short_string.h"
#include "driver/command_line.h"

namespace recase {
namespace {

struct ModeName {
  std::string_view Name;
  LinuxMode Mode;
};
constexpr ModeName kModeNames[] = {
    {"--stdout", LinuxMode::Stdout},
    {"--in-place", LinuxMode::InPlace},
    {"--check", LinuxMode::Check},
    {"--diff", LinuxMode::Diff},
    {"--check-list", LinuxMode::CheckList},
};
constexpr std::string_view kWordsOption = "--words";

std::string_view NameOf(LinuxMode mode) {
  for (const ModeName& m : kModeNames)
    if (m.Mode == mode) return m.Name;
  return "";
}

// The DOS switch, where one stands first among the rest: false for one that
// is not known.
bool ReadSwitch(std::string_view param, LongOptions& options) {
  const unsigned char letter = AsciiUpper(static_cast<unsigned char>(param[1]));
  if (letter == 'U') options.Rule = CaseRule::Upper;
  else if (letter == 'L') options.Rule = CaseRule::Lower;
  else if (letter == '?' || letter == 'H') options.Help = true;
  else return false;
  return true;
}

}  // namespace

bool ReadLongOptions(const std::vector<std::string_view>& params, LongOptions& options, std::string& error) {
  options = LongOptions{};
  std::size_t i = 0;
  for (; i < params.size() && params[i].substr(0, 2) == "--"; ++i) {
    const std::string_view param = params[i];
    if (param == "--") {
      ++i;
      break;
    }
    if (param == kHelpLong) {
      options.Help = true;
      continue;
    }
    if (param == kVersionLong) {
      options.Version = true;
      continue;
    }
    if (param == kWordsOption || param.starts_with("--words=")) {
      // The FILE is the next parameter, or follows the '='.
      options.Words.clear();
      if (param == kWordsOption && i + 1 < params.size()) options.Words = params[++i];
      if (param != kWordsOption) options.Words = param.substr(kWordsOption.size() + 1);
      if (options.Words.empty()) {
        error = "--words needs a FILE";
        return false;
      }
      continue;
    }
    LinuxMode mode = LinuxMode::None;
    for (const ModeName& m : kModeNames)
      if (param == m.Name) mode = m.Mode;
    if (mode == LinuxMode::None) {
      error = "unknown option " + std::string(param);
      return false;
    }
    if (options.Mode != LinuxMode::None && options.Mode != mode) {
      error = "only one mode at a time: " + std::string(NameOf(options.Mode)) + " and " + std::string(param);
      return false;
    }
    options.Mode = mode;
  }
  options.Taken = i;
  if (options.Mode == LinuxMode::None || options.Help || options.Version) return true;

  if (i < params.size() && params[i].size() == 2 && (params[i][0] == '-' || params[i][0] == '/')) {
    if (!ReadSwitch(params[i], options)) {
      error = "unknown switch " + std::string(params[i]);
      return false;
    }
    ++i;
  }
  for (; i < params.size(); ++i) options.Files.emplace_back(params[i]);
  if (options.Mode == LinuxMode::CheckList && options.Files.size() > 1) {
    error = "--check-list takes one FILE at most";
    return false;
  }
  const bool file_optional = options.Mode == LinuxMode::Stdout || options.Mode == LinuxMode::CheckList;
  if (options.Files.empty() && !file_optional && !options.Help) {
    error = std::string(NameOf(options.Mode)) + " needs a FILE";
    return false;
  }
  return true;
}

LongOptions ParseLongOptions() {
  std::vector<std::string_view> params;
  for (std::size_t i = 1; i <= ProgramParamCount(); ++i) params.push_back(ProgramParam(i));
  LongOptions options;
  std::string error;
  if (!ReadLongOptions(params, options, error)) {
    WriteStandardError(std::string(kLinuxErrorPrefix) + error + "\n" + kLinuxTryHelp + "\n");
    EndRun(kStatusLinuxTrouble);
  }
  if (options.Help) ShowUsage(true);
  if (options.Version) ShowVersion();
  DropLeadingParams(options.Taken);
  return options;
}

}  // namespace recase
