#include "driver/long_options.h"

#include "common/constants.h"
#include "common/linux_files.h"
#include "common/process_end.h"
#include "common/program_args.h"
#include "common/short_string.h"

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
    {"--which-list", LinuxMode::WhichList},
};
constexpr std::string_view kWordsOption = "--words";
constexpr std::string_view kStdinFilenameOption = "--stdin-filename";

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

bool IsModeName(std::string_view param) {
  for (const ModeName& m : kModeNames)
    if (param == m.Name) return true;
  return false;
}

// An option that takes a value, as "--name VALUE" or "--name=VALUE"; true
// when params[i] is one, with i moved past the value.
bool ReadValue(const std::vector<std::string_view>& params, std::size_t& i, std::string_view name,
               std::string& value, std::string& error) {
  const std::string_view param = params[i];
  if (param != name && !(param.starts_with(name) && param.size() > name.size() && param[name.size()] == '='))
    return false;
  value.clear();
  if (param == name && i + 1 < params.size()) value = params[++i];
  if (param != name) value = param.substr(name.size() + 1);
  if (value.empty()) error = std::string(name) + " needs a " + (name == kWordsOption ? "FILE" : "NAME");
  return true;
}

// The long option at params[i], which begins with "--" and is not "--".
bool ReadOption(const std::vector<std::string_view>& params, std::size_t& i, LongOptions& options,
                std::string& error) {
  const std::string_view param = params[i];
  if (param == kHelpLong) {
    options.Help = true;
    return true;
  }
  if (param == kVersionLong) {
    options.Version = true;
    return true;
  }
  if (ReadValue(params, i, kWordsOption, options.Words, error) ||
      ReadValue(params, i, kStdinFilenameOption, options.StdinName, error))
    return error.empty();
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
  return true;
}

// --help (the usage text and the lines of the Linux modes) or --version (the
// first line) on standard output, as the tools of a Linux system show them.
[[noreturn]] void ShowHelpOrVersion(bool help) {
  std::string text = std::string(kUsageLines[0]) + "\n";
  if (help) {
    text.clear();
    for (const char* line : kUsageLines) text += std::string(line) + "\n";
    for (const char* line : kLongUsageLines) text += std::string(line) + "\n";
  }
  std::string error;
  if (!WriteStandardOutput(text, error)) {
    ReportFileError("standard output", error);
    EndRun(kStatusLinuxTrouble);
  }
  EndRun(kStatusOk);
}

}  // namespace

bool ReadLongOptions(const std::vector<std::string_view>& params, LongOptions& options, std::string& error) {
  options = LongOptions{};
  // With a mode anywhere before "--", long options stand anywhere too, as
  // GNU getopt takes them; without one the DOS command line follows the
  // leading long options, and a later "--x" is a file parameter there.
  bool mode_given = false;
  for (std::size_t i = 0; i < params.size() && params[i] != "--"; ++i) mode_given |= IsModeName(params[i]);

  std::vector<std::string_view> rest;  // the switch and the files, in order
  std::size_t i = 0;
  std::size_t leading = params.size();  // the long options before the first other parameter
  for (; i < params.size(); ++i) {
    const std::string_view param = params[i];
    if (param == "--") {
      ++i;
      break;
    }
    if (param.starts_with("--")) {
      if (!ReadOption(params, i, options, error)) return false;
      continue;
    }
    if (leading == params.size()) leading = i;
    if (!mode_given) break;
    rest.push_back(param);
  }
  options.Taken = leading < i ? leading : i;
  if (options.Mode == LinuxMode::None || options.Help || options.Version) return true;
  rest.insert(rest.end(), params.begin() + static_cast<std::ptrdiff_t>(i), params.end());

  std::size_t file = 0;
  if (!rest.empty() && rest[0].size() == 2 && (rest[0][0] == '-' || rest[0][0] == '/')) {
    if (!ReadSwitch(rest[0], options)) {
      error = "unknown switch " + std::string(rest[0]);
      return false;
    }
    file = 1;
  }
  for (; file < rest.size(); ++file) options.Files.emplace_back(rest[file]);
  if (options.Mode == LinuxMode::CheckList && options.Files.size() > 1) {
    error = "--check-list takes one FILE at most";
    return false;
  }
  const bool file_optional = options.Mode == LinuxMode::Stdout || options.Mode == LinuxMode::CheckList ||
                             options.Mode == LinuxMode::WhichList;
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
  if (options.Help || options.Version) ShowHelpOrVersion(options.Help);
  DropLeadingParams(options.Taken);
  return options;
}

}  // namespace recase
