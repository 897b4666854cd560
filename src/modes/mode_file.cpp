#include "modes/mode_file.h"

#include <string_view>

#include "base/constants.h"
#include "core/spelling_table.h"
#include "modes/binary_file.h"
#include "modes/diff_stream.h"
#include "modes/in_place_batch.h"
#include "modes/own_names.h"
#include "modes/text_stream.h"
#include "modes/unified_diff.h"
#include "platform/byte_source.h"
#include "platform/native_files.h"

namespace recase {
namespace {

constexpr const char* kCommentWithoutDelimiter = "COMMENT without a delimiter";
constexpr const char* kBinaryFileLeft = "binary file (NUL bytes), left as it is";

class ModeFile {
 public:
  ModeFile(const std::string& file, const LineRanges& lines, RunReports& reports, FileOutput& output,
           ModeFileOutcome& outcome)
      : file_(file), lines_(lines), reports_(reports), output_(output), outcome_(outcome) {}

  // What a piece of the stream changes on the lines the run may change.
  void Restrict(StreamPiece& piece) { lines_.Restrict(piece); }

  void Report(const std::string& reason) { Report(file_, reason); }
  void Report(std::string_view file, const std::string& reason) {
    reports_.Error(file, reason);
    outcome_.Trouble = true;
  }
  bool Emit(std::string_view bytes) { return output_.Emit(bytes); }
  // The objects of a JSON array join those of the files before this one.
  bool EmitChanges(std::string_view bytes) {
    if (reports_.Format() != OutputFormat::Json || !bytes.starts_with(kJsonFirstItem)) return Emit(bytes);
    const std::string later = std::string(kJsonNextItem) + std::string(bytes.substr(kJsonFirstItem.size()));
    return output_.EmitJoined(bytes, later);
  }
  void ReportCommentErrors(const StreamPiece& piece) {
    for (std::size_t line : piece.CommentErrors) reports_.Warning(file_, line, kCommentWithoutDelimiter);
  }
  const std::string& File() const { return file_; }
  ModeFileOutcome& Outcome() { return outcome_; }
  ChangeReport& Changes() { return reports_.Changes(); }

 private:
  const std::string& file_;
  LineFilter lines_;
  RunReports& reports_;
  FileOutput& output_;
  ModeFileOutcome& outcome_;
};

void ToStandardOutput(ModeFile& run, TextStream& stream) {
  StreamPiece piece;
  std::string error;
  while (stream.Next(piece, error)) {
    run.Restrict(piece);
    run.ReportCommentErrors(piece);
    run.Outcome().Recased |= piece.Changed();
    if (!run.Emit(piece.New)) return;
  }
  if (!error.empty()) run.Report(error);
}

void Check(ModeFile& run, TextStream& stream) {
  StreamPiece piece;
  std::string error;
  while (stream.Next(piece, error)) {
    run.Restrict(piece);
    run.ReportCommentErrors(piece);
    run.Outcome().WouldChange |= piece.Changed();
    run.Outcome().Words += piece.Changes.size();
    if (!run.EmitChanges(run.Changes().Of(run.File(), piece.Changes))) return;
  }
  // What a file's last line or its name gives comes before any error of it.
  if (!run.Emit(run.Changes().EndFile(run.File(), run.Outcome().WouldChange && error.empty()))) return;
  if (!error.empty()) run.Report(error);
}

void Diff(ModeFile& run, TextStream& stream, const std::string& path, bool from_input) {
  PathFacts facts;
  std::string ignored;
  const FileTime old_time = from_input                       ? StandardInputModified()
                            : StatPath(path, facts, ignored) ? facts.Modified
                                                             : CurrentTime();
  // The new text's time is taken when the first hunk is written, as diff -u
  // would show a file just written.
  DiffStream diff([&] { return DiffHeaders(run.File(), TimeText(old_time), TimeText(CurrentTime())); },
                  [&](std::string_view bytes) { return run.Emit(bytes); });
  StreamPiece piece;
  std::string error;
  // A diff cut short by its scratch file is told as the file's failure.
  const auto stopped = [&] {
    if (!diff.Error().empty()) run.Report(diff.Error());
  };
  while (stream.Next(piece, error)) {
    run.Restrict(piece);
    run.ReportCommentErrors(piece);
    if (!diff.Add(piece.Old, piece.New)) return stopped();
  }
  if (!error.empty()) {
    run.Report(error);
    return;
  }
  if (!diff.Finish()) return stopped();
  run.Outcome().WouldChange |= diff.Changed();
}

// Copies the first n bytes of source, whose next read is to begin at resume, to place.
bool CopyStart(ByteSource& source, std::uint64_t n, std::uint64_t resume, InPlaceFile& place, std::string& error) {
  if (!source.Seek(0, error)) return false;
  unsigned char block[1 << 16];
  while (n != 0) {
    std::size_t got = 0;
    const std::size_t ask = n < sizeof block ? static_cast<std::size_t>(n) : sizeof block;
    if (!source.Read(block, ask, got, error)) return false;
    if (got == 0) {
      error = "changed while it was read";
      return false;
    }
    if (!place.Write({reinterpret_cast<const char*>(block), got}, error)) return false;
    n -= got;
  }
  return source.Seek(resume, error);
}

// fd, the file's descriptor, is closed before the new text takes the file's
// place where the system renames over no file that is open (Windows); else
// after it, so that the old file's removal comes at that close, not inside
// the rename, which holds its folder meanwhile against every other create
// and rename there.
void InPlace(ModeFile& run, TextStream& stream, ByteSource& source, const std::string& path, InPlaceFile& place,
             int& fd) {
  // A file that would not change is left alone: its temporary file is made
  // at the first change, and takes what came before it from the file.
  bool writing = false;
  StreamPiece piece;
  std::string error;
  while (stream.Next(piece, error)) {
    run.Restrict(piece);
    run.ReportCommentErrors(piece);
    if (!writing) {
      if (!piece.Changed()) continue;
      if (!place.Begin(path, error)) break;
      writing = true;
      if (piece.Offset != 0 && !CopyStart(source, piece.Offset, stream.SourceOffset(), place, error)) break;
    }
    if (!place.Write(piece.New, error)) break;
  }
  if (!kRenamesOverOpenFiles) {
    CloseDescriptor(fd);
    fd = -1;
  }
  if (error.empty() && writing && place.End(error)) {
    run.Outcome().Recased = true;
    return;
  }
  if (writing) place.Abandon();
  if (!error.empty()) run.Report(error);
}

}  // namespace

ModeFileOutcome ConvertModeFile(LinePass& pass, Mode mode, const std::string& path, const std::string& file,
                                bool from_input, const LineRanges& lines, FolderGroup& folders, std::size_t number,
                                FileOutput& output, RunReports& reports) {
  ModeFileOutcome outcome;
  ModeFile run(file, lines, reports, output, outcome);
  std::string error;
  int fd = from_input ? kStandardInputFd : OpenForReadingAt(path, error);
  if (fd < 0) {
    run.Report(error);
    return outcome;
  }
  // What the file is before any of it is read, to tell at its rename
  // whether another program changed it meanwhile (where it cannot be told,
  // it is taken as changed).
  FileIdentity opened{};
  if (mode == Mode::InPlace) IdentityOfDescriptor(fd, opened);
  DescriptorSource source(fd);
  // The names the file defines are known before its first line is converted.
  HeldSource held;
  FileNames defined;
  if (pass.Rules().OwnNames && !ReadDefinitions(pass.ListSpelling(), source, held, defined, error)) {
    run.Report(error);
    if (!from_input) CloseDescriptor(fd);
    return outcome;
  }
  ByteSource& text = held.Holds() ? static_cast<ByteSource&>(held) : source;
  const bool check = mode == Mode::Check;
  // A source that defines names of the list is respelled with a table that
  // has none of them, so that its words need not be looked for among them.
  SpellingTable own_spelling;
  TextStream stream(pass, text, check);
  pass.AddNames(defined);
  if (!defined.Empty()) {
    own_spelling.CopyFrom(pass.ListSpelling());
    pass.Names().TakeOutOf(own_spelling);
    pass.RespellWithout(own_spelling);
  }
  // A binary file is told before anything of it is written.
  if (!stream.Prime(kBinaryTestSize, error)) run.Report(error);
  else if (IsBinaryFile(stream.Held())) {
    run.Report(kBinaryFileLeft);
    outcome.Binary = true;
  } else switch (mode) {
      case Mode::Stdout: ToStandardOutput(run, stream); break;
      case Mode::Check: Check(run, stream); break;
      case Mode::Diff: Diff(run, stream, path, from_input); break;
      case Mode::InPlace: {
        InPlaceFile place(folders, opened, number);
        InPlace(run, stream, text, path, place, fd);
        break;
      }
      case Mode::None:
      case Mode::CheckList:
      case Mode::WhichList:
      case Mode::Lsp: break;
    }
  pass.RespellWithList();
  if (!from_input && fd >= 0) CloseDescriptor(fd);
  outcome.OutputGone = reports.Output().Gone();
  return outcome;
}

}  // namespace recase
