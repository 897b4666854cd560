// The reports of the modes as the tools that read them take them: --check's
// JSON read by Python's json module, its workflow commands read by the
// grammar GitHub documents, its list of files; the summary that ends a run
// on many files, and --quiet.
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <algorithm>
#include <cstdlib>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/list_folder.h"
#include "support/run_program.h"

namespace recase_test {
namespace {

const char kWordList[] = " mov ax %OUT \r\n";

int Shell(const std::string& dir, const std::string& command) {
  const int status = std::system(("cd '" + dir + "' && " + command).c_str());
  return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

bool HavePython() { return Shell("/", "command -v python3 >/dev/null 2>&1") == 0; }

std::string Hex(const std::string& bytes) {
  static const char digits[] = "0123456789abcdef";
  std::string hex;
  for (const char c : bytes) {
    hex += digits[static_cast<unsigned char>(c) >> 4];
    hex += digits[static_cast<unsigned char>(c) & 15];
  }
  return hex;
}

// Python's reading of the JSON of json_file: a line for each object, its
// file's bytes (as os.fsencode gives them back) in hexadecimal, then its
// line, column, old and new; "not JSON" and why when it is not an array of
// objects with exactly those keys and types.
std::string PythonReads(const ListFolder& dir, const std::string& json_file) {
  const std::string script =
      "import json, os, sys\n"
      "out = open('python.txt', 'w')\n"
      "try:\n"
      "    data = json.load(open(sys.argv[1], encoding='utf-8'))\n"
      "    assert isinstance(data, list)\n"
      "    for o in data:\n"
      "        assert sorted(o) == ['column', 'file', 'line', 'new', 'old'], sorted(o)\n"
      "        assert type(o['line']) is int and type(o['column']) is int\n"
      "        out.write('%s %d %d %s %s\\n' % (os.fsencode(o['file']).hex(), o['line'], o['column'], o['old'],"
      " o['new']))\n"
      "except Exception as e:\n"
      "    out.write('not JSON: %r\\n' % e)\n";
  dir.Write("read.py", script);
  if (Shell(dir.Path(), "python3 read.py '" + json_file + "'") != 0) return "python3 failed";
  return dir.Read("python.txt");
}

TEST(Reports, JsonIsOneArrayThatPythonReads) {
  RECASE_POSIX_ONLY("names with control characters and bytes that are not UTF-8");
  if (!HavePython()) GTEST_SKIP() << "python3 is not installed";
  const ListFolder dir(kWordList);
  // Every name has its own trouble for JSON: a quote, a backslash, a tab, a
  // LF, a Latin-1 byte, UTF-8; the last has nothing to change.
  const std::vector<std::string> names = {"q\"b\\s.asm", "tab\there.asm",         "new\nline.asm",
                                          "caf\xe9.asm", "\xc3\xa9t\xc3\xa9.asm", "a,b:c.asm"};
  for (const std::string& name : names) dir.Write("src/" + name, "MOV AX\n%out x\n");
  dir.Write("src/same.asm", "mov ax\n");
  RunResult r = dir.Run({"--check", "--output-format", "json", "src"});
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "recase: 6 of 7 files would change (18 words)\n");
  dir.Write("out.json", r.Out);
  std::vector<std::string> walked = names;
  std::sort(walked.begin(), walked.end());
  std::string expected;
  for (const std::string& name : walked) {
    const std::string file = Hex("src/" + name);
    expected += file + " 1 1 MOV mov\n" + file + " 1 5 AX ax\n" + file + " 2 1 %out %OUT\n";
  }
  EXPECT_EQ(PythonReads(dir, "out.json"), expected) << r.Out;

  // Nothing to change, and a file that cannot be read: still one array.
  r = dir.Run({"--check", "--output-format=json", "src/same.asm", "missing.asm"});
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(r.Out, "[]\n");
  EXPECT_EQ(r.Err,
            "recase: missing.asm: No such file or directory\nrecase: 0 of 1 file would change\n"
            "recase: 1 file failed (errors above)\n");
  dir.Write("empty.json", r.Out);
  EXPECT_EQ(PythonReads(dir, "empty.json"), "");
}

// A workflow command as GitHub reads it: "::" KIND, a blank and properties
// KEY=VALUE apart by commas, "::", the message; in a value "%25", "%0D",
// "%0A", "%3A" and "%2C" stand for "%", CR, LF, ":" and ",", in the message
// the first three. A raw "%" that begins none of them, or a raw ":" or ","
// in a value, would be read otherwise: such a line is not taken.
struct Command {
  std::string Kind, Message;
  std::map<std::string, std::string> Properties;
};

bool Unescape(const std::string& raw, bool property, std::string& text) {
  static const std::map<std::string, char> escapes = {
      {"%25", '%'}, {"%0D", '\r'}, {"%0A", '\n'}, {"%3A", ':'}, {"%2C", ','}};
  text.clear();
  for (std::size_t i = 0; i < raw.size(); ++i) {
    if (raw[i] == '\r' || (property && (raw[i] == ':' || raw[i] == ','))) return false;
    if (raw[i] != '%') {
      text += raw[i];
      continue;
    }
    const auto escape = escapes.find(raw.substr(i, 3));
    if (escape == escapes.end() || (!property && (escape->second == ':' || escape->second == ','))) return false;
    text += escape->second;
    i += 2;
  }
  return true;
}

bool ReadCommand(const std::string& line, Command& command) {
  if (!line.starts_with("::")) return false;
  const std::size_t end = line.find("::", 2);
  if (end == std::string::npos) return false;
  const std::string head = line.substr(2, end - 2);
  const std::size_t blank = head.find(' ');
  command = {};
  command.Kind = head.substr(0, blank);
  if (blank != std::string::npos) {
    std::istringstream properties(head.substr(blank + 1));
    for (std::string property; std::getline(properties, property, ',');) {
      const std::size_t equals = property.find('=');
      if (equals == std::string::npos) return false;
      std::string value;
      if (!Unescape(property.substr(equals + 1), true, value)) return false;
      command.Properties[property.substr(0, equals)] = value;
    }
  }
  return Unescape(line.substr(end + 2), false, command.Message);
}

// Each line of text that begins with "::", read; a line that does not
// read is a failure.
std::vector<Command> Commands(const std::string& text) {
  std::vector<Command> commands;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (!line.starts_with("::")) continue;
    Command command;
    EXPECT_TRUE(ReadCommand(line, command)) << line;
    commands.push_back(command);
  }
  return commands;
}

using Properties = std::map<std::string, std::string>;

TEST(Reports, GithubCommandsReadAsTheirGrammarSays) {
  RECASE_POSIX_ONLY("a directory name with a LF");
  const ListFolder dir(kWordList);
  dir.Write("a,b:c.asm", "start:  MOV AX,1\n  Mov ax\n");
  dir.Write("open.asm", "COMMENT  \n");
  dir.Write("p.asm", "%out 100%\n");
  // A word list that cannot be read, in a folder whose name has a "%" and a
  // LF, makes a message with both.
  dir.Write("odd%\ndir/x.asm", "MOV\n");
  std::filesystem::create_directory(dir / "odd%\ndir/recase.dat");
  const RunResult r = dir.Run({"--check", "--output-format", "github", "."});
  EXPECT_EQ(r.Status, 2);
  const std::vector<Command> out = Commands(r.Out), err = Commands(r.Err);
  ASSERT_EQ(out.size(), 3u) << r.Out;
  // One command a line, at its first word, with all of the line's words.
  EXPECT_EQ(out[0].Kind, "error");
  EXPECT_EQ(out[0].Properties, (Properties{{"file", "a,b:c.asm"}, {"line", "1"}, {"col", "9"}, {"title", "recase"}}));
  EXPECT_EQ(out[0].Message, "MOV -> mov, AX -> ax");
  EXPECT_EQ(out[1].Properties, (Properties{{"file", "a,b:c.asm"}, {"line", "2"}, {"col", "3"}, {"title", "recase"}}));
  EXPECT_EQ(out[1].Message, "Mov -> mov");
  EXPECT_EQ(out[2].Properties, (Properties{{"file", "p.asm"}, {"line", "1"}, {"col", "1"}, {"title", "recase"}}));
  EXPECT_EQ(out[2].Message, "%out -> %OUT");
  ASSERT_EQ(err.size(), 2u) << r.Err;
  EXPECT_EQ(err[0].Kind, "error");
  EXPECT_EQ(err[0].Properties, (Properties{{"file", "odd%\ndir/x.asm"}}));
  EXPECT_EQ(err[0].Message, "word list odd%\ndir/recase.dat: Is a directory");
  EXPECT_EQ(err[1].Kind, "warning");
  EXPECT_EQ(err[1].Properties, (Properties{{"file", "open.asm"}, {"line", "1"}, {"title", "recase"}}));
  EXPECT_EQ(err[1].Message, "COMMENT without a delimiter");
  // The summary stays text, after the commands.
  EXPECT_TRUE(r.Err.ends_with("\nrecase: 2 of 3 files would change (4 words)\nrecase: 1 file failed (errors above)\n"))
      << r.Err;
}

// In the other modes github changes the messages alone, a --words list's
// among them.
TEST(Reports, GithubMessagesInEveryMode) {
  const struct {
    const char* Mode;
    std::string Out;
    std::string Summary;
  } cases[] = {
      {"--stdout", "mov\n", ""},
      {"--diff", "--- k.asm\n+++ k.asm\n@@ -1 +1 @@\n-MOV\n+mov\n",
       "recase: 1 of 1 file would change\nrecase: 1 file failed (errors above)\n"},
      {"--in-place", "", "recase: 1 file re-cased, 0 left unchanged\nrecase: 1 file failed (errors above)\n"},
  };
  for (const auto& c : cases) {
    const ListFolder dir(kWordList);
    dir.Write("k.asm", "MOV\n");
    const RunResult r = dir.Run({c.Mode, "--output-format=github", "missing,1.asm", "k.asm"});
    EXPECT_EQ(r.Status, 2) << c.Mode;
    std::string out = r.Out;
    // The diff's headers end in times.
    for (std::size_t tab; (tab = out.find('\t')) != std::string::npos;) out.erase(tab, out.find('\n', tab) - tab);
    EXPECT_EQ(out, c.Out) << c.Mode;
    EXPECT_EQ(r.Err, "::error file=missing%2C1.asm::No such file or directory\n" + c.Summary) << c.Mode;
  }
  // A --words list that cannot be used is marked, and no file is read.
  const struct {
    const char* List;
    std::string Err;
  } lists[] = {
      {"none,1.dat", "::error file=none%2C1.dat::No such file or directory\n"},
      {"empty,1.dat", "::error file=empty%2C1.dat::no word in it can be found\n"},
  };
  for (const auto& l : lists) {
    for (const auto& c : cases) {
      const ListFolder dir(kWordList);
      dir.Write("k.asm", "MOV\n").Write("empty,1.dat", "");
      const RunResult r = dir.Run({c.Mode, "--output-format=github", "--words", l.List, "k.asm"});
      EXPECT_EQ(r.Status, 2) << c.Mode << " " << l.List;
      EXPECT_EQ(r.Out, "") << c.Mode << " " << l.List;
      EXPECT_EQ(r.Err, l.Err) << c.Mode << " " << l.List;
      EXPECT_EQ(dir.Read("k.asm"), "MOV\n") << c.Mode << " " << l.List;
    }
  }
}

// --check-list marks each fault of a list where it stands.
TEST(Reports, GithubInTheCheckOfAList) {
  const ListFolder dir(kWordList);
  dir.Write("w,1.dat", " mov MOV ax \r\n");
  RunResult r = dir.Run({"--check-list", "--output-format=github", "w,1.dat"});
  EXPECT_EQ(r.Status, 1);
  const std::vector<Command> commands = Commands(r.Out);
  ASSERT_EQ(commands.size(), 1u) << r.Out;
  EXPECT_EQ(commands[0].Kind, "error");
  EXPECT_EQ(commands[0].Properties,
            (Properties{{"file", "w,1.dat"}, {"line", "1"}, {"col", "6"}, {"title", "recase"}}));
  EXPECT_EQ(commands[0].Message, "'MOV' is hidden by 'mov' at 1:2, which the lookup finds first");
  EXPECT_TRUE(r.Out.ends_with("\nw,1.dat: 2 words can be found\n")) << r.Out;
  r = dir.Run({"--check-list", "--output-format=github", "none,1.dat"});
  EXPECT_EQ(r.Status, 2);
  EXPECT_EQ(r.Err, "::error file=none%2C1.dat::No such file or directory\n");
}

// Each format ends with the statuses of text: 0 for sources in style, 1
// when a word would change, 2 when a file was refused, whatever the others.
TEST(Reports, EveryFormatEndsWithTheSameStatuses) {
  const std::string json_change =
      "[\n{\"file\": \"k.asm\", \"line\": 1, \"column\": 1, \"old\": \"MOV\", \"new\": \"mov\"}\n]\n";
  const struct {
    const char* Format;
    std::string Clean, Change, Refused;  // the output for 0 and for 1 and 2; what says bin,1.asm is refused
  } formats[] = {
      {"text", "", "k.asm:1:1: MOV -> mov\n", "recase: bin,1.asm: binary file (NUL bytes), left as it is\n"},
      {"github", "", "::error file=k.asm,line=1,col=1,title=recase::MOV -> mov\n",
       "::error file=bin%2C1.asm::binary file (NUL bytes), left as it is\n"},
      {"json", "[]\n", json_change, "recase: bin,1.asm: binary file (NUL bytes), left as it is\n"},
      {"files", "", "k.asm\n", "recase: bin,1.asm: binary file (NUL bytes), left as it is\n"},
  };
  for (const auto& f : formats) {
    const ListFolder dir(kWordList);
    dir.Write("same.asm", "mov\n").Write("k.asm", "MOV\n").Write("bin,1.asm", std::string("MOV\0x", 5));
    RunResult r = dir.Run({"--check", "--output-format", f.Format, "same.asm"});
    EXPECT_EQ(r.Status, 0) << f.Format;
    EXPECT_EQ(r.Out, f.Clean) << f.Format;
    EXPECT_EQ(r.Err, "") << f.Format;
    r = dir.Run({"--check", "--output-format", f.Format, "same.asm", "k.asm"});
    EXPECT_EQ(r.Status, 1) << f.Format;
    EXPECT_EQ(r.Out, f.Change) << f.Format;
    EXPECT_EQ(r.Err, "recase: 1 of 2 files would change (1 word)\n") << f.Format;
    r = dir.Run({"--check", "--output-format", f.Format, "same.asm", "bin,1.asm", "k.asm"});
    EXPECT_EQ(r.Status, 2) << f.Format;
    EXPECT_EQ(r.Out, f.Change) << f.Format;
    EXPECT_EQ(r.Err, f.Refused + "recase: 1 of 2 files would change (1 word)\nrecase: 1 file left alone (binary)\n")
        << f.Format;
    EXPECT_EQ(dir.Read("k.asm"), "MOV\n") << f.Format;
  }
}

TEST(Reports, FilesListsExactlyTheFilesThatWouldChange) {
  const struct {
    std::vector<std::string> Args;
    int Status;
    std::string Out;
  } cases[] = {
      {{"."}, 1, "a.asm\nsub/c.inc\n"},
      {{"b.asm", "sub/c.inc", "a.asm"}, 1, "sub/c.inc\na.asm\n"},
      {{"b.asm"}, 0, ""},
      // A file that could not be read is no file that would change.
      {{"b.asm", "missing.asm", "a.asm"}, 2, "a.asm\n"},
  };
  for (const auto& c : cases) {
    const ListFolder dir(kWordList);
    dir.Write("a.asm", "MOV ax\n").Write("b.asm", "mov ax\n").Write("sub/c.inc", "AX\n");
    std::vector<std::string> args = {"--check", "--output-format", "files"};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    const RunResult r = dir.Run(args);
    EXPECT_EQ(r.Status, c.Status) << c.Args[0];
    EXPECT_EQ(r.Out, c.Out) << c.Args[0];
  }
}

TEST(Reports, ASummaryEndsARunOnManyFilesOrADirectory) {
  const struct {
    std::vector<std::string> Args;
    std::string Err;
  } cases[] = {
      {{"--check", "k.asm"}, ""},
      {{"--check", "one"}, "recase: 1 of 1 file would change (1 word)\n"},
      {{"--check", "k.asm", "one/j.asm", "same.asm"}, "recase: 2 of 3 files would change (3 words)\n"},
      {{"--diff", "same.asm", "one"}, "recase: 1 of 2 files would change\n"},
      {{"--diff", "one"}, "recase: 1 of 1 file would change\n"},
      {{"--stdout", "k.asm", "one"}, ""},
      {{"--in-place", "k.asm"}, ""},
      {{"--in-place", "k.asm", "same.asm"}, "recase: 1 file re-cased, 1 left unchanged\n"},
      {{"--in-place", "one", "k.asm"}, "recase: 2 files re-cased, 0 left unchanged\n"},
      {{"--in-place", "same.asm", "-"}, "recase: 0 files re-cased, 2 left unchanged\n"},
  };
  for (const auto& c : cases) {
    const ListFolder dir(kWordList);
    dir.Write("k.asm", "MOV AX\n").Write("one/j.asm", "Mov\n").Write("same.asm", "mov\n");
    const RunResult r = dir.Run(c.Args);
    EXPECT_EQ(r.Err, c.Err) << c.Args[0] << " " << c.Args[1];
  }
}

// --quiet leaves the errors alone, and the output.
TEST(Reports, QuietSaysOnlyErrors) {
  for (const char* format : {"text", "github"}) {
    const ListFolder dir(kWordList);
    dir.Write("open.asm", "MOV\nCOMMENT  \n").Write("k.asm", "MOV\n");
    const RunResult loud = dir.Run({"--check", "--output-format", format, "open.asm", "missing.asm", "k.asm"});
    const RunResult quiet =
        dir.Run({"--check", "--quiet", "--output-format", format, "open.asm", "missing.asm", "k.asm"});
    EXPECT_EQ(quiet.Status, 2) << format;
    EXPECT_EQ(quiet.Out, loud.Out) << format;
    const std::string error = format == std::string("text") ? "recase: missing.asm: No such file or directory\n"
                                                            : "::error file=missing.asm::No such file or directory\n";
    EXPECT_EQ(quiet.Err, error) << format;
    EXPECT_NE(loud.Err.find("COMMENT without a delimiter"), std::string::npos) << format;
    EXPECT_TRUE(
        loud.Err.ends_with("recase: 2 of 2 files would change (2 words)\nrecase: 1 file failed (errors above)\n"))
        << format << ": " << loud.Err;
  }
  // --diff and --in-place likewise, which still do their work.
  for (const std::string mode : {"--diff", "--in-place"}) {
    const ListFolder dir(kWordList);
    dir.Write("open.asm", "MOV\nCOMMENT  \n").Write("k.asm", "MOV\n");
    const RunResult r = dir.Run({mode, "--quiet", "open.asm", "missing.asm", "k.asm"});
    EXPECT_EQ(r.Status, 2) << mode;
    EXPECT_EQ(r.Err, "recase: missing.asm: No such file or directory\n") << mode;
    EXPECT_EQ(r.Out.empty(), mode == "--in-place") << mode;
    EXPECT_EQ(dir.Read("k.asm"), mode == "--in-place" ? "mov\n" : "MOV\n") << mode;
  }
}

// A name that holds a line end or a tab is quoted with C's escapes in every
// report of text, so that it cannot pass for a line or a name of its own.
TEST(Reports, NamesWithControlCharactersAreQuoted) {
  RECASE_POSIX_ONLY("names with a line end");
  const struct {
    std::vector<std::string> Args;
    int Status;
    std::string Out, Err;
  } cases[] = {
      {{"--check", "a\nb.asm"}, 1, "\"a\\nb.asm\":1:1: MOV -> mov\n", ""},
      {{"--check", "--output-format", "files", "a\nb.asm", "t\tab.asm"},
       1,
       "\"a\\nb.asm\"\n",
       "recase: 1 of 2 files would change (1 word)\n"},
      {{"--check", "x\ny.asm"}, 2, "", "recase: \"x\\ny.asm\": No such file or directory\n"},
      {{"--stdout", "bin\t.asm"}, 2, "", "recase: \"bin\\t.asm\": binary file (NUL bytes), left as it is\n"},
      {{"--which-list", "t\tab.asm"}, 0, "\"t\\tab.asm\": RECASE.DAT\n", ""},
  };
  for (const auto& c : cases) {
    const ListFolder dir(kWordList);
    dir.Write("a\nb.asm", "MOV\n").Write("t\tab.asm", "mov\n").Write("bin\t.asm", std::string("MOV\0x", 5));
    const RunResult r = dir.Run(c.Args);
    EXPECT_EQ(r.Status, c.Status) << c.Args[1];
    EXPECT_EQ(r.Out, c.Out) << c.Args[1];
    EXPECT_EQ(r.Err, c.Err) << c.Args[1];
  }
}

TEST(Reports, AWrongFormatEndsTheRunBeforeAnythingIsRead) {
  const struct {
    std::vector<std::string> Args;
    std::string Err;
  } cases[] = {
      {{"--check", "--output-format", "xml", "k.asm"},
       "recase: unknown output format xml (text, github, json, files)\n"},
      {{"--in-place", "--output-format=json", "k.asm"}, "recase: --output-format json goes with --check only\n"},
      {{"--diff", "k.asm", "--output-format", "files"}, "recase: --output-format files goes with --check only\n"},
  };
  for (const auto& c : cases) {
    const ListFolder dir(kWordList);
    dir.Write("k.asm", "MOV\n");
    const RunResult r = dir.Run(c.Args);
    EXPECT_EQ(r.Status, 2) << c.Err;
    EXPECT_EQ(r.Out, "") << c.Err;
    EXPECT_EQ(r.Err, c.Err + "Try 'recase --help' for more information.\n");
    EXPECT_EQ(dir.Read("k.asm"), "MOV\n") << c.Err;
  }
}

}  // namespace
}  // namespace recase_test
