#include "driver/long_options.h"

#include "base/constants.h"
#include "base/error_message.h"
#include "driver/options.h"
#include "modes/error_report.h"
#include "modes/report_format.h"
#include "platform/native_files.h"
#include "platform/program_args.h"

namespace recase {
namespace {

std::string_view NameOf(Mode mode) {
  for (const Option& option : Options())
    if (option.Kind == OptionKind::Mode && option.Mode == mode) return option.Name;
  return "";
}

// A switch of a mode: "-X", or "/X" where it stands first of the parameters
// that are no long options (later, "/X" is a path at the root).
bool IsModeSwitch(std::string_view param, bool first) {
  return param.size() == 2 && (param[0] == '-' || (first && param[0] == '/'));
}

bool IsModeName(std::string_view param) {
  const Option* option = FindLongOption(param);
  return option != nullptr && option->Kind == OptionKind::Mode;
}

// An option that takes a value, as "--name VALUE" or "--name=VALUE"; true
// when params[i] is one, with i moved past the value.
bool ReadValue(const std::vector<std::string_view>& params, std::size_t& i, const Option& option, LongOptions& options,
               std::string& error) {
  const std::string_view param = params[i];
  const std::string_view name = option.Name;
  if (param != name && !(param.starts_with(name) && param.size() > name.size() && param[name.size()] == '='))
    return false;
  std::string value;
  if (param == name && i + 1 < params.size()) value = params[++i];
  if (param != name) value = param.substr(name.size() + 1);
  if (value.empty()) error = std::string(name) + " needs a " + std::string(option.Argument);
  if (option.Values != nullptr) (options.*option.Values).push_back(value);
  else options.*option.Value = value;
  return true;
}

// More than any machine has processors; beyond it --jobs is refused.
constexpr std::size_t kMostJobs = 4096;

// The count of --jobs, a number from 1 to kMostJobs; false for anything else.
bool ReadJobs(const std::string& text, std::size_t& jobs) {
  jobs = 0;
  if (text.empty()) return false;
  for (const char c : text) {
    if (c < '0' || c > '9') return false;
    jobs = jobs * 10 + static_cast<std::size_t>(c - '0');
    if (jobs > kMostJobs) return false;
  }
  return jobs != 0;
}

// The ranges of --lines, each as "FIRST:LAST", into ranges; false with the
// message of the first that is none.
bool ReadLines(const std::vector<std::string>& texts, LineRanges& ranges, std::string& error) {
  for (const std::string& text : texts) {
    LineRange range;
    std::string reason;
    if (!ReadLineRange(text, range, reason)) {
      error = "--lines " + text + ": " + reason;
      return false;
    }
    ranges.Add(range);
  }
  return true;
}

// The long option at params[i], which begins with "--" and is not "--".
bool ReadOption(const std::vector<std::string_view>& params, std::size_t& i, LongOptions& options, std::string& error) {
  const std::string_view param = params[i];
  for (const Option& option : Options())
    if (option.Kind == OptionKind::Value && ReadValue(params, i, option, options, error)) return error.empty();
  const Option* option = FindLongOption(param);
  if (option == nullptr || option->Kind == OptionKind::End) {
    error = "unknown option " + std::string(param);
    return false;
  }
  if (option->Kind == OptionKind::Help) {
    options.Help = true;
    return true;
  }
  if (option->Kind == OptionKind::Flag) {
    options.*option->Flag = true;
    return true;
  }
  if (option->Kind == OptionKind::Version) {
    options.Version = true;
    return true;
  }
  if (options.Mode != Mode::None && options.Mode != option->Mode) {
    error = "only one mode at a time: " + std::string(NameOf(options.Mode)) + " and " + std::string(param);
    return false;
  }
  options.Mode = option->Mode;
  return true;
}

// The switches and files of a mode, in the order given (rest: the
// parameters before "--" that are no long options; files: those after it).
// A help switch wins over a wrong one, as --help does over the files.
bool ReadSwitchesAndFiles(const std::vector<std::string_view>& rest, const std::vector<std::string_view>& files,
                          LongOptions& options, std::string& error) {
  std::string wrong;
  std::string_view rule_switch;  // the switch that set options.Rule
  for (std::size_t at = 0; at < rest.size(); ++at) {
    const std::string_view param = rest[at];
    if (!IsModeSwitch(param, at == 0)) {
      options.Files.emplace_back(param);
      continue;
    }
    const Option* option = FindSwitch(static_cast<unsigned char>(param[1]));
    if (option == nullptr) {
      if (wrong.empty()) wrong = "unknown switch " + std::string(param);
    } else if (option->Kind == OptionKind::Help) {
      options.Help = true;
    } else {
      if (!rule_switch.empty() && options.Rule != option->Rule && wrong.empty())
        wrong = "only one switch at a time: " + std::string(rule_switch) + " and " + std::string(param);
      options.Rule = option->Rule;
      rule_switch = param;
    }
  }
  for (const std::string_view file : files) options.Files.emplace_back(file);
  if (options.Help || wrong.empty()) return true;
  error = wrong;
  return false;
}

}  // namespace

bool ReadLongOptions(const std::vector<std::string_view>& params, LongOptions& options, std::string& error) {
  options = LongOptions{};
  // With a mode anywhere before "--", long options and switches stand
  // anywhere too, as GNU getopt takes them; without one the DOS command line
  // follows the leading long options, and a later "--x" is a file parameter
  // there. --help and --version are asked for wherever they stand.
  bool mode_given = false, help_anywhere = false, version_anywhere = false;
  for (std::size_t i = 0; i < params.size() && params[i] != "--"; ++i) {
    mode_given |= IsModeName(params[i]);
    help_anywhere |= params[i] == "--help";
    version_anywhere |= params[i] == "--version";
  }

  std::vector<std::string_view> rest;  // the switches and the files before "--", in order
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
  if (!options.Format.empty() && !FindOutputFormat(options.Format)) {
    error = "unknown output format " + options.Format + " (" + std::string(kOutputFormatNames) + ")";
    return false;
  }
  if (options.Mode == Mode::None) {
    options.Help |= help_anywhere;
    options.Version |= version_anywhere;
  }
  if (options.Help || options.Version) return true;
  // The lines of a source are a mode's to change alone: the DOS run and the
  // list modes have none of their own.
  const bool takes_lines = options.Mode == Mode::Stdout || options.Mode == Mode::InPlace ||
                           options.Mode == Mode::Check || options.Mode == Mode::Diff;
  if (!options.LinesText.empty() && !takes_lines) {
    error = "--lines goes with --stdout, --in-place, --check or --diff only";
    return false;
  }
  if (!ReadLines(options.LinesText, options.Lines, error)) return false;
  if (options.Mode == Mode::None) return true;
  if (!options.JobsText.empty() && !ReadJobs(options.JobsText, options.Jobs)) {
    error = "--jobs takes a number from 1 to " + std::to_string(kMostJobs) + ", not " + options.JobsText;
    return false;
  }
  // json and files are forms of the lines of --check; the other modes
  // write their text or diff there.
  const OutputFormat format = FindOutputFormat(options.Format).value_or(OutputFormat::Text);
  if ((format == OutputFormat::Json || format == OutputFormat::Files) && options.Mode != Mode::Check) {
    error = "--output-format " + options.Format + " goes with --check only";
    return false;
  }
  const std::vector<std::string_view> after_end(params.begin() + static_cast<std::ptrdiff_t>(i), params.end());
  if (!ReadSwitchesAndFiles(rest, after_end, options, error)) return false;
  if (options.Help) return true;
  if (options.Mode == Mode::CheckList && options.Files.size() > 1) {
    error = "--check-list takes one FILE at most";
    return false;
  }
  if (options.Mode == Mode::Lsp) {
    // The server takes its documents from the client, and each one's list
    // as --which-list finds it unless --words names one.
    if (!options.Files.empty() || !options.StdinName.empty() || !options.Exclude.empty() || !options.Format.empty() ||
        !options.JobsText.empty()) {
      error = "--lsp takes no FILE and no option but --words";
      return false;
    }
    return true;
  }
  const bool file_optional =
      options.Mode == Mode::Stdout || options.Mode == Mode::CheckList || options.Mode == Mode::WhichList;
  if (options.Files.empty() && !file_optional) {
    error = std::string(NameOf(options.Mode)) + " needs a FILE";
    return false;
  }
  return true;
}

ParsedOptions ParseLongOptions(ProgramArgs& args) {
  std::vector<std::string_view> params;
  for (std::size_t i = 1; i <= args.ParamCount(); ++i) params.push_back(args.Param(i));
  ParsedOptions parsed;
  if (!ReadLongOptions(params, parsed.Options, parsed.Error)) parsed.Next = ParsedOptions::Then::Refuse;
  else if (parsed.Options.Help) parsed.Next = ParsedOptions::Then::ShowHelp;
  else if (parsed.Options.Version) parsed.Next = ParsedOptions::Then::ShowVersion;
  else args.DropLeading(parsed.Options.Taken);
  return parsed;
}

// --help and --version go to standard output, as the tools of a Linux system
// show them; a wrong option goes to standard error.
int ShowInPlaceOfRun(const ParsedOptions& parsed) {
  if (parsed.Next == ParsedOptions::Then::Refuse) {
    WriteStandardError(std::string(kErrorPrefix) + parsed.Error + "\n" + kTryHelp + "\n");
    return kStatusTrouble;
  }
  std::string error;
  if (!WriteStandardOutput(parsed.Next == ParsedOptions::Then::ShowHelp ? HelpText() : VersionText(), error)) {
    ReportFileError("standard output", error);
    return kStatusTrouble;
  }
  return kStatusOk;
}

}  // namespace recase
