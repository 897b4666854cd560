#include "modes/list_finder.h"

#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

namespace recase {
namespace {

std::string Folded(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

// A tree of POSIX paths that counts how often each folder is looked at.
class FakeFolders final : public ListFolders {
 public:
  FakeFolders(std::string current, std::set<std::string> entries)
      : current_(std::move(current)), entries_(std::move(entries)) {}

  std::string Absolute(const std::string& path) override {
    std::vector<std::string> parts;
    const std::string whole = path[0] == '/' ? path : current_ + "/" + path;
    for (std::size_t at = 0; at <= whole.size();) {
      std::size_t end = whole.find('/', at);
      if (end == std::string::npos) end = whole.size();
      const std::string part = whole.substr(at, end - at);
      if (part == ".." && !parts.empty()) parts.pop_back();
      else if (!part.empty() && part != "." && part != "..") parts.push_back(part);
      at = end + 1;
    }
    std::string folder;
    for (const std::string& part : parts) folder += "/" + part;
    return folder.empty() ? "/" : folder;
  }
  std::string Parent(const std::string& folder) override {
    if (folder == "/") return "";
    const std::size_t slash = folder.rfind('/');
    return slash == 0 ? "/" : folder.substr(0, slash);
  }
  std::string Join(const std::string& folder, std::string_view name) override {
    return folder.ends_with('/') ? folder + std::string(name) : folder + "/" + std::string(name);
  }
  std::string EntryInAnyCase(const std::string& folder, std::string_view name) override {
    ++looks[folder];
    if (entries_.count(Join(folder, name))) return std::string(name);
    for (const std::string& entry : entries_) {  // in byte order: the lowest first
      if (entry.size() != Join(folder, name).size() || entry.rfind(Join(folder, ""), 0) != 0) continue;
      std::string last = entry.substr(entry.size() - name.size());
      if (Folded(last) == Folded(std::string(name))) return last;
    }
    return "";
  }
  bool Exists(const std::string& path) override { return entries_.count(path) != 0; }

  std::map<std::string, int> looks;

 private:
  std::string current_;
  std::set<std::string> entries_;
};

const std::vector<std::string> kFallbacks = {"/home/u/.config/recase/RECASE.DAT", "/usr/share/recase/RECASE.DAT"};

TEST(ListFinder, TheNearestListDecides) {
  const std::set<std::string> tree = {"/p/RECASE.DAT",       "/p/a/recase.dat", "/p/a/b/c/Recase.Dat",
                                      "/p/a/b/c/RECASE.dat", "/q/RECASE.DAT",   "/usr/share/recase/RECASE.DAT"};
  const struct {
    std::string Current, Folder, Path;
  } cases[] = {
      {"/p", ".", "RECASE.DAT"},
      {"/p", "a", "a/recase.dat"},
      {"/p", "a/b", "a/recase.dat"},        // a folder with none takes the one above
      {"/p", "a/b/c", "a/b/c/RECASE.dat"},  // of two spellings the lowest in byte order
      {"/p/a/b", ".", "/p/a/recase.dat"},   // above the current directory: absolute
      {"/p/a/b", "..", "/p/a/recase.dat"},
      {"/p/a/b", "../../x/..", "/p/RECASE.DAT"},
      {"/q", "/p/a/b", "/p/a/recase.dat"},
      {"/p/a", "/r/s", "recase.dat"},                      // none above: the current directory's
      {"/p/a/b", "/r/s", "/usr/share/recase/RECASE.DAT"},  // but not those above it
      {"/r", "/r/s", "/usr/share/recase/RECASE.DAT"},      // then the first place after it that holds one
  };
  for (const auto& c : cases) {
    FakeFolders folders(c.Current, tree);
    ListFinder finder(folders, kFallbacks);
    const FoundList& found = finder.ForFolder(c.Folder);
    EXPECT_EQ(found.Path, c.Path) << c.Current << " " << c.Folder;
    EXPECT_EQ(found.Looked, "") << c.Current << " " << c.Folder;
  }
}

TEST(ListFinder, NoListNamesThePlacesLookedIn) {
  const struct {
    std::string Current, Folder, Looked;
  } cases[] = {
      {"/w", "src", "/w/src and the folders above it, " + kFallbacks[0] + ", " + kFallbacks[1]},
      {"/w", ".", "/w and the folders above it, " + kFallbacks[0] + ", " + kFallbacks[1]},
      {"/w/x", "/v", "/v and the folders above it, /w/x, " + kFallbacks[0] + ", " + kFallbacks[1]},
      {"/w", "/", "/, /w, " + kFallbacks[0] + ", " + kFallbacks[1]},
  };
  for (const auto& c : cases) {
    FakeFolders folders(c.Current, {"/w/x/y/RECASE.DAT"});
    ListFinder finder(folders, kFallbacks);
    const FoundList& found = finder.ForFolder(c.Folder);
    EXPECT_EQ(found.Path, "") << c.Folder;
    EXPECT_EQ(found.Looked, c.Looked) << c.Folder;
  }
}

TEST(ListFinder, TheSearchStopsAtTheTopOfAProject) {
  // Lists planted at the root and above the projects g, h (Mercurial) and k,
  // and one in k's top.
  const std::set<std::string> tree = {"/RECASE.DAT", "/w/RECASE.DAT",   "/w/g/.git", "/w/h/.hg",
                                      "/w/k/.git",   "/w/k/RECASE.DAT", "/q/p/.git"};
  const std::string after = ", " + kFallbacks[0] + ", " + kFallbacks[1];
  const struct {
    std::string Current, Folder, Path, Looked;
  } cases[] = {
      {"/x", "/w/g/src/deep", "", "/w/g/src/deep and the folders above it up to /w/g (which holds .git), /x" + after},
      {"/x", "/w/g", "", "/w/g (which holds .git), /x" + after},
      {"/x", "/w/h/a", "", "/w/h/a and the folders above it up to /w/h (which holds .hg), /x" + after},
      {"/x", "/w/k/src", "/w/k/RECASE.DAT", ""},  // the top itself is looked in
      {"/x", "/w/other", "/w/RECASE.DAT", ""},    // outside a project, up to the root
      // Inside the project the current directory is among the folders looked in.
      {"/w/g/src", "deep", "", "/w/g/src/deep and the folders above it up to /w/g (which holds .git)" + after},
      // Above it, it is not, and its own list is taken after the search.
      {"/q", "p/src", "", "/q/p/src and the folders above it up to /q/p (which holds .git), /q" + after},
      {"/w", "g/src", "RECASE.DAT", ""},
  };
  for (const auto& c : cases) {
    FakeFolders folders(c.Current, tree);
    ListFinder finder(folders, kFallbacks);
    const FoundList& found = finder.ForFolder(c.Folder);
    EXPECT_EQ(found.Path, c.Path) << c.Current << " " << c.Folder;
    EXPECT_EQ(found.Looked, c.Looked) << c.Current << " " << c.Folder;
  }
}

TEST(ListFinder, EachFolderIsLookedAtOnce) {
  FakeFolders folders("/t", {"/t/RECASE.DAT", "/t/a/b/RECASE.DAT"});
  ListFinder finder(folders, kFallbacks);
  const struct {
    std::string File, Path;
  } files[] = {
      {"a/b/c/x.asm", "a/b/RECASE.DAT"}, {"a/b/c/y.asm", "a/b/RECASE.DAT"}, {"a/b/z.asm", "a/b/RECASE.DAT"},
      {"a/w.asm", "RECASE.DAT"},         {"./a/../a/v.asm", "RECASE.DAT"},  {"/t/a/b/c/u.asm", "a/b/RECASE.DAT"},
      {"d/e/s.asm", "RECASE.DAT"},       {"t.asm", "RECASE.DAT"},
  };
  for (const auto& f : files) EXPECT_EQ(finder.ForFile(f.File).Path, f.Path) << f.File;
  EXPECT_EQ(folders.looks, (std::map<std::string, int>{
                               {"/t", 1}, {"/t/a", 1}, {"/t/a/b", 1}, {"/t/a/b/c", 1}, {"/t/d", 1}, {"/t/d/e", 1}}));
}

// A list is trusted as git trusts a repository: the user's own or root's, in
// a folder where nobody else may change the entries, or only their own.
TEST(ListFinder, DistrustsAListThatAnotherUserCouldHavePutThere) {
  const struct {
    const char* Note;
    ListOwnership Facts;
    std::string Why;
  } cases[] = {
      {"the user's own", {.ListKnown = true, .OwnedByUser = true}, ""},
      {"root's", {.ListKnown = true, .OwnedByRoot = true}, ""},
      {"another user's", {.ListKnown = true}, "owned by another user"},
      {"another user's, in a folder others may write to",
       {.ListKnown = true, .OthersMayWrite = true},
       "owned by another user"},
      {"in a folder others may write to",
       {.ListKnown = true, .OwnedByUser = true, .OthersMayWrite = true},
       "writable by others"},
      {"in a sticky folder others may write to",
       {.ListKnown = true, .OwnedByUser = true, .OthersMayWrite = true, .Sticky = true},
       ""},
      // A list that cannot be looked at is not held to be anybody's.
      {"of no known owner", {}, ""},
      {"of no known owner, in a folder others may write to", {.OthersMayWrite = true}, "writable by others"},
  };
  for (const auto& c : cases) EXPECT_EQ(Distrust(c.Facts), c.Why) << c.Note;
}

}  // namespace
}  // namespace recase
