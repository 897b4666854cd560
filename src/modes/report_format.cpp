#include "modes/report_format.h"

#include "base/error_message.h"
#include "base/quoted_name.h"
#include "base/utf8.h"

namespace recase {
namespace {

constexpr struct {
  std::string_view Name;
  OutputFormat Format;
} kFormats[] = {
    {"text", OutputFormat::Text},
    {"github", OutputFormat::Github},
    {"json", OutputFormat::Json},
    {"files", OutputFormat::Files},
};

// The title of the commands that mark words, which GitHub shows above the message.
constexpr std::string_view kGithubTitle = "recase";
constexpr std::string_view kArrow = " -> ";
constexpr std::string_view kWordsApart = ", ";
constexpr char kHexDigits[] = "0123456789ABCDEF";

void PutPercent(std::string& out, unsigned char c) {
  out += '%';
  out += kHexDigits[c >> 4];
  out += kHexDigits[c & 15];
}

void PutEscaped(std::string& out, std::string_view text, bool property) {
  for (const char c : text) {
    if (c == '%' || c == '\r' || c == '\n' || (property && (c == ':' || c == ',')))
      PutPercent(out, static_cast<unsigned char>(c));
    else out += c;
  }
}

std::string_view WithoutDotSlash(std::string_view file) {
  while (file.size() > 2 && file.starts_with("./")) file.remove_prefix(2);
  return file;
}

void PutUnicodeEscape(std::string& out, unsigned value) {
  out += "\\u";
  for (int shift = 12; shift >= 0; shift -= 4) out += kHexDigits[(value >> shift) & 15];
}

void PutJsonString(std::string& out, std::string_view bytes) {
  out += '"';
  while (!bytes.empty()) {
    const auto c = static_cast<unsigned char>(bytes[0]);
    const std::size_t n = Utf8Length(bytes);
    if (n == 0) {
      PutUnicodeEscape(out, 0xDC00 + c);
      bytes.remove_prefix(1);
      continue;
    }
    if (c == '"' || c == '\\') {
      out += '\\';
      out += static_cast<char>(c);
    } else if (c < 0x20) {
      PutUnicodeEscape(out, c);
    } else {
      out.append(bytes.substr(0, n));
    }
    bytes.remove_prefix(n);
  }
  out += '"';
}

}  // namespace

std::optional<OutputFormat> FindOutputFormat(std::string_view name) {
  for (const auto& format : kFormats)
    if (format.Name == name) return format.Format;
  return std::nullopt;
}

std::string GithubMessage(std::string_view text) {
  std::string out;
  PutEscaped(out, text, false);
  return out;
}

std::string GithubProperty(std::string_view text) {
  std::string out;
  PutEscaped(out, text, true);
  return out;
}

std::string GithubFileCommand(std::string_view kind, std::string_view file, std::size_t line, std::string_view message,
                              std::size_t column) {
  std::string out = "::" + std::string(kind) + " file=" + GithubProperty(WithoutDotSlash(file));
  if (line != 0) {
    out += ",line=" + std::to_string(line);
    if (column != 0) out += ",col=" + std::to_string(column);
    out += ",title=" + std::string(kGithubTitle);
  }
  return out + "::" + GithubMessage(message) + "\n";
}

std::string FileErrorLine(OutputFormat format, std::string_view file, std::string_view reason) {
  if (format == OutputFormat::Github) return GithubFileCommand(kGithubError, file, 0, reason);
  return FileErrorMessage(file, reason);
}

std::string JsonString(std::string_view bytes) {
  std::string out;
  PutJsonString(out, bytes);
  return out;
}

void ChangeReport::EndLine() {
  if (line_command_.empty()) return;
  out_ += line_command_;
  out_ += '\n';
  line_command_.clear();
}

std::string_view ChangeReport::Of(std::string_view file, std::span<const TextChange> changes) {
  if (format_ == OutputFormat::Text) return lines_.Of(ReportedName(file), changes);
  out_.clear();
  for (const TextChange& change : changes) {
    if (format_ == OutputFormat::Github) {
      // A word of the line under way joins its command.
      if (!line_command_.empty() && change.Line == line_) {
        line_command_ += GithubMessage(kWordsApart);
      } else {
        EndLine();
        line_ = change.Line;
        line_command_ = "::" + std::string(kGithubError) + " file=" + GithubProperty(WithoutDotSlash(file)) +
                        ",line=" + std::to_string(change.Line) + ",col=" + std::to_string(change.Column) +
                        ",title=" + std::string(kGithubTitle) + "::";
      }
      PutEscaped(line_command_, change.Was, false);
      PutEscaped(line_command_, kArrow, false);
      PutEscaped(line_command_, change.Now, false);
    } else if (format_ == OutputFormat::Json) {
      out_ += objects_++ == 0 ? kJsonFirstItem : kJsonNextItem;
      out_ += "{\"file\": ";
      PutJsonString(out_, file);
      out_ += ", \"line\": " + std::to_string(change.Line) + ", \"column\": " + std::to_string(change.Column) +
              ", \"old\": ";
      PutJsonString(out_, change.Was);
      out_ += ", \"new\": ";
      PutJsonString(out_, change.Now);
      out_ += '}';
    }
  }
  return out_;
}

std::string_view ChangeReport::EndFile(std::string_view file, bool changed) {
  out_.clear();
  if (format_ == OutputFormat::Github) EndLine();
  if (format_ == OutputFormat::Files && changed) {
    out_ = ReportedName(file);
    out_ += '\n';
  }
  return out_;
}

std::string_view ChangeReport::End() {
  out_.clear();
  if (format_ == OutputFormat::Json) out_ = objects_ == 0 ? "[]\n" : "\n]\n";
  return out_;
}

bool RunReports::Error(std::string_view file, std::string_view reason) {
  return output_.Say(FileErrorLine(format_, file, reason));
}

void RunReports::ErrorWhatever(std::string_view file, std::string_view reason) {
  output_.SayWhatever(FileErrorLine(format_, file, reason));
}

bool RunReports::Warning(std::string_view file, std::size_t line, std::string_view message) {
  if (quiet_) return !output_.Gone();
  if (format_ == OutputFormat::Github) return output_.Say(GithubFileCommand(kGithubWarning, file, line, message));
  return output_.Say(std::string(kErrorPrefix) + ReportedName(file) + ":" + std::to_string(line) + ": " +
                     std::string(message) + "\n");
}

}  // namespace recase
