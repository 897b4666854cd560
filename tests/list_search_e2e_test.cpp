// Where the modes find each file's word list: the nearest RECASE.DAT
// in the file's folder or above it, then the current directory's, then the
// configuration's and the installed one; --words over all of them, and
// --which-list to show the choice.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "support/list_folder.h"
#include "support/run_program.h"

namespace recase_test {
namespace {

namespace fs = std::filesystem;

// A path as the program shows it: the host's separators, and for an
// absolute one the host's form of it.
std::string Shown(const std::string& path) {
  // Only the Windows run rewrites anything: "/tmp/a" becomes "Z:\tmp\a", while a relative
  // "sub/recase.dat" gets no drive and becomes "sub\recase.dat".
  if (!kTestingWindows) return path;
  std::string windows = path[0] == '/' ? "Z:" + path : path;
  for (char& c : windows)
    if (c == '/') c = '\\';
  return windows;
}

// canonical() resolves symbolic links and throws when the path does not exist, so call this after
// the Tree has made its files and folders.
std::string Absolute(const std::string& path) { return Shown(fs::canonical(path).string()); }

// Makes the parent folders first, so a list can be put anywhere in a new tree. The word is set
// between blanks and the line ends in CR LF.
void PutList(const std::string& path, const std::string& spelling) {
  fs::create_directories(fs::path(path).parent_path());
  WriteFile(path, " " + spelling + " \r\n");
}

// Every list spells mov its own way, so a file's output tells which list it
// took: proj's MOV, proj/sub's Mov, other's mOV (when asked for), mine.dat's
// moV. proj/sub/deep and proj/plain hold none, nor does loose.
struct Tree {
  // Isolated() is given dir, so dir has to be built already; that holds because dir is declared
  // before options.
  explicit Tree(bool other_list = false) : options(Isolated(dir)) {
    PutList(dir / "proj/RECASE.DAT", "MOV");
    PutList(dir / "proj/sub/recase.dat", "Mov");
    // This name is not one the search looks for; a test reaches the list by naming it with
    // --words.
    PutList(dir / "mine.dat", "moV");
    if (other_list) PutList(dir / "other/RECASE.DAT", "mOV");
    // other must exist even without a list, since runs start there. Where PutList has already made
    // it, create_directories changes nothing.
    for (const char* folder : {"other", "loose", "proj/sub/deep", "proj/plain"}) fs::create_directories(dir / folder);
    // The sources are identical, so a difference in output can come only from the list that was
    // taken.
    for (const char* file : {"proj/a.asm", "proj/sub/b.asm", "proj/sub/deep/c.asm", "proj/plain/d.asm", "loose/e.asm"})
      WriteFile(dir / file, "mov\n");
  }
  // Keep this above options: members are initialised in the order they are declared.
  TempDir dir;
  RunOptions options;
};

TEST(ListSearch, EachFileTakesTheNearestList) {
  const struct {
    const char* Note;
    bool OtherList;
    std::string Current;
    std::vector<std::string> Files;
    std::string Out;
  } cases[] = {
      {"files at each level and in folders with none",
       false,
       "proj",
       {"a.asm", "sub/b.asm", "sub/deep/c.asm", "plain/d.asm", "./sub/../plain/d.asm"},
       "MOV\nMov\nMov\nMOV\nMOV\n"},
      {"named from below", false, "proj/sub/deep", {"c.asm", "../../a.asm"}, "Mov\nMOV\n"},
      {"named from another directory without a list",
       false,
       "other",
       {"../proj/sub/deep/c.asm", "../proj/a.asm"},
       "Mov\nMOV\n"},
      {"the nearest list wins over the current directory's", true, "other", {"../proj/sub/deep/c.asm"}, "Mov\n"},
      {"with none above it, the current directory's", true, "other", {"../loose/e.asm", "../proj/a.asm"}, "mOV\nMOV\n"},
  };
  for (const auto& c : cases) {
    Tree tree(c.OtherList);
    std::vector<std::string> args = {"--stdout"};
    args.insert(args.end(), c.Files.begin(), c.Files.end());
    const RunResult r = RunRecase(tree.dir / c.Current, args, tree.options);
    EXPECT_EQ(r.Out, c.Out) << c.Note;
    EXPECT_EQ(r.Err, "") << c.Note;
    EXPECT_EQ(r.Status, 0) << c.Note;
  }
}

TEST(ListSearch, CheckAndInPlaceOverTheTree) {
  Tree tree;
  const std::string proj = tree.dir / "proj";
  const std::string changes =
      "a.asm:1:1: mov -> MOV\nplain/d.asm:1:1: mov -> MOV\nsub/b.asm:1:1: mov -> Mov\n"
      "sub/deep/c.asm:1:1: mov -> Mov\n";
  RunResult r = RunRecase(proj, {"--check", "."}, tree.options);
  EXPECT_EQ(r.Out, changes);
  EXPECT_EQ(r.Err, "recase: 4 of 4 files would change (4 words)\n");
  EXPECT_EQ(r.Status, 1);

  r = RunRecase(proj, {"--in-place", "."}, tree.options);
  EXPECT_EQ(r.Out + r.Err, "recase: 4 files re-cased, 0 left unchanged\n");
  EXPECT_EQ(r.Status, 0);
  const std::map<std::string, std::string> now = {
      {"a.asm", "MOV\n"}, {"sub/b.asm", "Mov\n"}, {"sub/deep/c.asm", "Mov\n"}, {"plain/d.asm", "MOV\n"}};
  for (const auto& [file, text] : now) EXPECT_EQ(ReadFile(proj + "/" + file), text) << file;

  r = RunRecase(proj, {"--check", "."}, tree.options);
  EXPECT_EQ(r.Out + r.Err, "recase: 0 of 4 files would change\n");
  EXPECT_EQ(r.Status, 0);
}

TEST(ListSearch, WordsWinsOverEverySearch) {
  // With a list in other too, the three files would otherwise give MOV, Mov and mOV; three times
  // moV shows that none of those lists was used.
  Tree tree(true);
  const std::vector<std::string> files = {"../proj/a.asm", "../proj/sub/deep/c.asm", "../loose/e.asm"};
  std::vector<std::string> args = {"--words", "../mine.dat", "--stdout"};
  args.insert(args.end(), files.begin(), files.end());
  RunResult r = RunRecase(tree.dir / "other", args, tree.options);
  EXPECT_EQ(r.Out, "moV\nmoV\nmoV\n");
  EXPECT_EQ(r.Status, 0);

  // Index 2 holds --stdout, after --words and its value, so the same files are now asked about.
  // The list is shown as it was typed, not as an absolute path.
  args[2] = "--which-list";
  r = RunRecase(tree.dir / "other", args, tree.options);
  EXPECT_EQ(r.Out, "../proj/a.asm: ../mine.dat\n../proj/sub/deep/c.asm: ../mine.dat\n../loose/e.asm: ../mine.dat\n");
  EXPECT_EQ(r.Status, 0);
}

TEST(ListSearch, StandardInputStartsFromItsNameOrTheCurrentDirectory) {
  // The x.asm names are not in the tree: the folder part of the name alone decides the list.
  // "../plain/x.asm" given from proj/sub therefore takes proj's list, though the current directory
  // has its own.
  const struct {
    std::string Current;
    std::vector<std::string> Args;
    std::string Out;
    std::string Which;  // of --which-list with the same options
  } cases[] = {
      {"proj/sub", {}, "Mov\n", "-: recase.dat\n"},
      {"proj/plain", {}, "MOV\n", "-: PROJ\n"},
      {"proj", {"--stdin-filename", "sub/deep/x.asm"}, "Mov\n", "sub/deep/x.asm: " + Shown("sub/recase.dat") + "\n"},
      {"proj/sub", {"--stdin-filename", "../plain/x.asm"}, "MOV\n", "../plain/x.asm: PROJ\n"},
      {"loose", {"--stdin-filename", "../proj/x.asm"}, "MOV\n", "../proj/x.asm: PROJ\n"},
      {"proj/sub", {"--stdin-filename", "x.asm"}, "Mov\n", "x.asm: recase.dat\n"},
  };
  for (const auto& c : cases) {
    Tree tree;
    RunOptions options = tree.options;
    const std::string input = tree.dir / "in.txt";
    WriteFile(input, "mov\n");
    // The hook from Isolated() is kept and called first by the new one; merely replacing InChild
    // would lose the isolation.
    const auto isolate = options.InChild;
    options.InChild = [isolate, input] {
      isolate();
      // This runs in the child before the program, so the file becomes its standard input. Status
      // 126 on failure cannot pass for the expected 0.
      const int fd = open(input.c_str(), O_RDONLY);
      if (fd < 0 || dup2(fd, STDIN_FILENO) < 0) _exit(126);
    };
    std::vector<std::string> args = {"--stdout"};
    args.insert(args.end(), c.Args.begin(), c.Args.end());
    RunResult r = RunRecase(tree.dir / c.Current, args, options);
    EXPECT_EQ(r.Out, c.Out) << c.Current << " " << args.size();
    EXPECT_EQ(r.Status, 0) << c.Current << " " << args.size();
    // The same options again with the mode swapped, so the list shown and the list used are
    // compared for one and the same case.
    args[0] = "--which-list";
    r = RunRecase(tree.dir / c.Current, args, options);
    std::string which = c.Which;
    // PROJ stands for a path known only once the temporary tree exists. The search is
    // case-sensitive, so the "proj" in "../proj/x.asm" is not touched; cases without the mark are
    // compared as they are.
    const std::size_t proj = which.find("PROJ");
    if (proj != std::string::npos) which.replace(proj, 4, Absolute(tree.dir / "proj/RECASE.DAT"));
    EXPECT_EQ(r.Out, which) << c.Current << " " << args.size();
    EXPECT_EQ(r.Status, 0) << c.Current << " " << args.size();
  }
}

TEST(ListSearch, AnUnreadableNearestListLeavesItsFilesAlone) {
  const struct {
    const char* Note;
    void (*Make)(const std::string& list);
    const char* Reason;
  } cases[] = {
      {"a folder", [](const std::string& list) { fs::create_directory(list); }, "Is a directory"},
      // Such a list would pass every source as it stands.
      {"empty", [](const std::string& list) { WriteFile(list, ""); }, "no word in it can be found"},
      {"words not framed by spaces", [](const std::string& list) { WriteFile(list, "mov\r\n"); },
       "no word in it can be found"},
  };
  for (const auto& c : cases) {
    Tree tree;
    const std::string proj = tree.dir / "proj";
    fs::remove(proj + "/sub/recase.dat");
    c.Make(proj + "/sub/recase.dat");
    const std::string unreadable = Shown("sub/recase.dat") + ": " + c.Reason + "\n";
    RunResult r = RunRecase(proj, {"--in-place", "a.asm", "sub/b.asm", "sub/deep/c.asm", "plain/d.asm"}, tree.options);
    EXPECT_EQ(r.Status, 2) << c.Note;
    EXPECT_EQ(r.Out, "") << c.Note;
    EXPECT_EQ(r.Err, "recase: sub/b.asm: word list " + unreadable + "recase: sub/deep/c.asm: word list " + unreadable +
                         "recase: 2 files re-cased, 0 left unchanged\nrecase: 2 files failed (errors above)\n")
        << c.Note;
    EXPECT_EQ(ReadFile(proj + "/a.asm"), "MOV\n") << c.Note;
    EXPECT_EQ(ReadFile(proj + "/sub/b.asm"), "mov\n") << c.Note;
    EXPECT_EQ(ReadFile(proj + "/sub/deep/c.asm"), "mov\n") << c.Note;
    EXPECT_EQ(ReadFile(proj + "/plain/d.asm"), "MOV\n") << c.Note;
    r = RunRecase(proj, {"--check", "sub/b.asm"}, tree.options);
    EXPECT_EQ(r.Status, 2) << c.Note;
    EXPECT_EQ(r.Out + r.Err, "recase: sub/b.asm: word list " + unreadable) << c.Note;
    // --which-list shows the list all the same.
    r = RunRecase(proj, {"--which-list", "sub/b.asm"}, tree.options);
    EXPECT_EQ(r.Out, "sub/b.asm: " + Shown("sub/recase.dat") + "\n") << c.Note;
    EXPECT_EQ(r.Status, 0) << c.Note;
  }
}

TEST(ListSearch, NoListAnywhereNamesThePlacesLookedIn) {
  Tree tree;
  const std::string loose = Absolute(tree.dir / "loose");
  const std::string other = Absolute(tree.dir / "other");
  const struct {
    std::string Current;
    std::vector<std::string> Args;
    std::string Err;  // up to the places after the current directory
  } cases[] = {
      {"other",
       {"--check", "../loose/e.asm"},
       "recase: ../loose/e.asm: no word list (looked in " + loose + " and the folders above it, " + other + ", "},
      {"loose",
       {"--stdout", "e.asm"},
       "recase: e.asm: no word list (looked in " + loose + " and the folders above it, "},
      {"loose",
       {"--which-list", "e.asm"},
       "recase: e.asm: no word list (looked in " + loose + " and the folders above it, "},
      {"loose", {"--check-list"}, "recase: no word list (looked in " + loose + " and the folders above it, "},
  };
  for (const auto& c : cases) {
    const RunResult r = RunRecase(tree.dir / c.Current, c.Args, tree.options);
    EXPECT_EQ(r.Status, 2) << c.Args[0];
    EXPECT_EQ(r.Out, "") << c.Args[0];
    EXPECT_EQ(r.Err.substr(0, c.Err.size()), c.Err) << c.Args[0];
    // Then the configuration's place and the installed ones.
    if (!kTestingWindows) {
      const std::string bin = fs::canonical(tree.dir / "prefix/bin").string();
      EXPECT_EQ(r.Err.substr(std::min(c.Err.size(), r.Err.size())), tree.dir / "home/.config/recase/RECASE.DAT, " +
                                                                        bin + "/../share/recase/RECASE.DAT, " + bin +
                                                                        "/share/recase/RECASE.DAT)\n")
          << c.Args[0];
    }
  }
  // The DOS run keeps its own message and status.
  WriteFile(tree.dir / "loose/E.ASM", "mov\r\n");
  const RunResult dos = RunRecase(tree.dir / "loose", {"E"}, tree.options);
  EXPECT_EQ(dos.Status, 1);
  EXPECT_EQ(dos.Err, "RECASE.DAT file not found.  Aborting!\r\n");
}

// The search stops at the top of the project that holds the file, so that a
// list planted above it (in a home folder, at the root of a drive) never
// decides what --in-place and CI do.
TEST(ListSearch, TheSearchStopsAtTheTopOfAProject) {
  const struct {
    const char* Note;
    const char* Mark;
    void (*Make)(const fs::path& top);
  } cases[] = {
      {"a .git folder", ".git", [](const fs::path& top) { fs::create_directories(top / ".git"); }},
      {"a .git file, as in a worktree", ".git",
       [](const fs::path& top) { WriteFile(top / ".git", "gitdir: /elsewhere/.git/worktrees/proj\n"); }},
      {"a .hg folder", ".hg", [](const fs::path& top) { fs::create_directories(top / ".hg"); }},
  };
  for (const auto& c : cases) {
    TempDir dir;
    const RunOptions options = Isolated(dir);
    PutList(dir / "RECASE.DAT", "MOV");
    fs::create_directories(dir / "proj/src");
    c.Make(dir / "proj");
    WriteFile(dir / "proj/src/a.asm", "mov\n");
    const std::string looked = "recase: a.asm: no word list (looked in " + Absolute(dir / "proj/src") +
                               " and the folders above it up to " + Absolute(dir / "proj") + " (which holds " + c.Mark +
                               "), ";
    for (const char* mode : {"--in-place", "--check", "--which-list"}) {
      const RunResult r = RunRecase(dir / "proj/src", {mode, "a.asm"}, options);
      EXPECT_EQ(r.Status, 2) << c.Note << " " << mode;
      EXPECT_EQ(r.Out, "") << c.Note << " " << mode;
      EXPECT_EQ(r.Err.substr(0, looked.size()), looked) << c.Note << " " << mode;
      EXPECT_EQ(r.Err.find(Absolute(dir / "RECASE.DAT")), std::string::npos) << c.Note << " " << mode;
    }
    EXPECT_EQ(ReadFile(dir / "proj/src/a.asm"), "mov\n") << c.Note;

    // The top of the project is looked in.
    PutList(dir / "proj/RECASE.DAT", "Mov");
    RunResult r = RunRecase(dir / "proj/src", {"--in-place", "a.asm"}, options);
    EXPECT_EQ(r.Status, 0) << c.Note;
    EXPECT_EQ(ReadFile(dir / "proj/src/a.asm"), "Mov\n") << c.Note;
    r = RunRecase(dir / "proj/src", {"--which-list", "a.asm"}, options);
    EXPECT_EQ(r.Out, "a.asm: " + Absolute(dir / "proj/RECASE.DAT") + "\n") << c.Note;
  }
}

// A list that another user owns, or in a folder that others may write to,
// could have been put there by anybody: it is passed over with a word on
// standard error, and the search goes on above. A sticky folder, as /tmp,
// keeps each user's entries their own.
TEST(ListSearch, AListThatAnotherUserCouldHavePutThereIsPassedOver) {
  RECASE_POSIX_ONLY("owners and permission bits are POSIX's");
  const struct {
    const char* Note;
    uid_t Owner;
    mode_t Folder;
    std::string Took, Err;
  } cases[] = {
      {"owned by another user", 65534, 0755, "MOV\n",
       "recase: sub/a.asm: word list sub/RECASE.DAT skipped: owned by another user\n"},
      {"in a folder others may write to", 0, 0777, "MOV\n",
       "recase: sub/a.asm: word list sub/RECASE.DAT skipped: writable by others\n"},
      {"in a sticky folder others may write to", 0, 01777, "Mov\n", ""},
      {"the user's own", 0, 0755, "Mov\n", ""},
  };
  if (geteuid() != 0) GTEST_SKIP() << "giving a list to another user needs root";
  for (const auto& c : cases) {
    TempDir dir;
    const RunOptions options = Isolated(dir);
    PutList(dir / "RECASE.DAT", "MOV");
    PutList(dir / "sub/RECASE.DAT", "Mov");
    WriteFile(dir / "sub/a.asm", "mov\n");
    ASSERT_EQ(chown((dir / "sub/RECASE.DAT").c_str(), c.Owner, 0), 0) << c.Note;
    ASSERT_EQ(chmod((dir / "sub").c_str(), c.Folder), 0) << c.Note;
    const RunResult r = RunRecase(dir.Path(), {"--stdout", "sub/a.asm", "sub/a.asm"}, options);
    EXPECT_EQ(r.Status, 0) << c.Note;
    EXPECT_EQ(r.Out, c.Took + c.Took) << c.Note;
    EXPECT_EQ(r.Err, c.Err) << c.Note;
    chmod((dir / "sub").c_str(), 0755);
  }
}

TEST(ListSearch, WhichListNamesEachFilesList) {
  Tree tree(true);
  const std::string proj_list = Absolute(tree.dir / "proj/RECASE.DAT");
  // A file that is not there yet (an editor's new buffer) takes the list it would take.
  const RunResult r =
      RunRecase(tree.dir / "proj/sub",
                {"--which-list", "b.asm", "deep", "../a.asm", "../../loose/e.asm", "nothere/x.asm"}, tree.options);
  EXPECT_EQ(r.Out, "b.asm: recase.dat\ndeep/c.asm: recase.dat\n../a.asm: " + proj_list +
                       "\n../../loose/e.asm: recase.dat\nnothere/x.asm: recase.dat\n");
  EXPECT_EQ(r.Err, "");
  EXPECT_EQ(r.Status, 0);
}

// A run over 10,000 files in 1,000 folders, each folder with its own list or
// the one above it, reads each list once.
TEST(ListSearch, EachListIsReadOnceHoweverManyFilesShareIt) {
  RECASE_POSIX_ONLY("it counts the opens with an LD_PRELOAD library");
  // The top of the tree holds a list, and the run is there.
  const ListFolder tree(" MOV \r\n");
  RunOptions options = Isolated(tree);
  const std::string top = fs::canonical(tree.Path()).string();
  std::map<std::string, int> lists;  // each list, and the files that take it
  for (int group = 0; group < 10; ++group) {
    const std::string g = "g" + std::to_string(group);
    if (group % 2 == 0) tree.Write(g + "/RECASE.DAT", " Mov \r\n");
    for (int leaf = 0; leaf < 100; ++leaf) {
      const std::string folder = g + "/d" + std::to_string(leaf);
      const bool own = leaf % 2 == 0;
      if (own) tree.Write(folder + "/RECASE.DAT", " mOv \r\n");
      const std::string list = own ? top + "/" + folder : group % 2 == 0 ? top + "/" + g : top;
      for (int file = 0; file < 10; ++file) tree.Write(folder + "/f" + std::to_string(file) + ".asm", "mov\n");
      lists[list + "/RECASE.DAT"] += 10;
    }
  }
  const std::string log = top + "/opens.txt";
  const auto isolate = options.InChild;
  options.InChild = [isolate, log] {
    isolate();
    // The sanitizer builds want their runtime first; the logger only wraps the opens.
    const char* asan = std::getenv("ASAN_OPTIONS");
    const std::string asan_options = std::string(asan ? asan : "") + ":verify_asan_link_order=0";
    if (setenv("LD_PRELOAD", RECASE_LOG_LIST_OPENS, 1) != 0 || setenv("RECASE_OPEN_LOG", log.c_str(), 1) != 0 ||
        setenv("ASAN_OPTIONS", asan_options.c_str(), 1) != 0)
      _exit(126);
  };
  const RunResult r = tree.Run({"--check", "--quiet", "."}, options);
  EXPECT_EQ(r.Status, 1);
  EXPECT_EQ(r.Err, "");

  std::map<std::string, int> opens;
  std::istringstream logged(ReadFile(log));
  for (std::string line; std::getline(logged, line);) ++opens[line[0] == '/' ? line : top + "/" + line];
  std::map<std::string, int> once;
  for (const auto& [list, files] : lists) once[list] = 1;
  EXPECT_EQ(opens, once);

  // And every file was converted with its own list.
  std::map<std::string, int> taken;
  std::istringstream changes(r.Out);
  for (std::string line; std::getline(changes, line);) {
    const std::string folder = top + "/" + line.substr(0, line.rfind('/'));
    const std::string spelling = line.substr(line.size() - 3);
    const std::string list = spelling == "mOv" ? folder : spelling == "Mov" ? folder.substr(0, folder.rfind('/')) : top;
    ++taken[list + "/RECASE.DAT"];
  }
  EXPECT_EQ(taken, lists);
}

}  // namespace
}  // namespace recase_test
