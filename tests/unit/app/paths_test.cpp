/*
 * Checks the choice of a base folder from an XDG value, the search for the shipped files relative
 * to the program, and the making of private folders. The last two work on real files: touch and
 * tree build small layouts under relative names, so they land in the working folder.
 */
#include "app/paths.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// Unset, empty and relative values all fall back to home plus the last argument. The home ending
// in a slash must not give a double slash.
TEST(XdgBase, AbsoluteValueElseHomeAndFallback) {
  struct Case {
    const char* value;
    const char* home;
    std::string expected;
  } cases[] = {
      {nullptr, "/home/ann", "/home/ann/.local/share"},
      {"", "/home/ann", "/home/ann/.local/share"},
      {"data", "/home/ann/", "/home/ann/.local/share"},  // relative: ignored
      {"/srv/ann/data", "/home/ann", "/srv/ann/data"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.value != nullptr ? c.value : "(unset)");
    EXPECT_EQ(xdg_base(c.value, c.home, ".local/share"), c.expected);
  }
}

void touch(const fs::path& p) {
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  std::ofstream(p) << "x";
}

// An install tree: PREFIX/bin/prog and PREFIX/share/corvenna/BIN with the
// files named.
std::string tree(const std::string& name, std::initializer_list<const char*> shipped) {
  // Made absolute because the returned program path is the starting point of the search, and
  // "../share/corvenna" is taken from its bin folder.
  const fs::path prefix = fs::absolute(name);
  touch(prefix / "bin" / "prog");
  fs::create_directories(prefix / "share" / "corvenna" / "BIN");
  for (const char* f : shipped) touch(prefix / "share" / "corvenna" / "BIN" / f);
  return (prefix / "bin" / "prog").string();
}

TEST(ShippedFolder, FoundBesideTheBinFolderOnlyWhenComplete) {
  const std::string full = tree("full", {"config.rck", "drovan.inf"});
  EXPECT_EQ(find_shipped_folder(full, "../share/corvenna"),
            (fs::absolute("full") / "share/corvenna/BIN/").string());  // no ".." left
  // Each tree needs a name of its own: files left by an earlier one would make an incomplete
  // folder look complete.
  EXPECT_EQ(find_shipped_folder(tree("noinf", {"config.rck"}), "../share/corvenna"), "");
  EXPECT_EQ(find_shipped_folder(tree("noconfig", {"drovan.inf"}), "../share/corvenna"), "");
  EXPECT_EQ(find_shipped_folder(full, "../share/elsewhere"), "");
  EXPECT_EQ(find_shipped_folder("prog", "../share/corvenna"), "");  // no folder at all
}

TEST(MakeFolders, MakesParentsPrivatelyAndReportsWhatItCannotMake) {
  const std::string deep = fs::absolute("a/b/c/").string();
  ASSERT_TRUE(make_folders(deep));
  EXPECT_TRUE(fs::is_directory(deep));
  struct stat st;
  // A middle folder is looked at, not the last, to show that the parents get mode 0700 too. The
  // mask drops the file type bits from st_mode.
  ASSERT_EQ(stat("a/b", &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0700u);
  EXPECT_TRUE(make_folders(deep));  // already there

  touch("file");
  // A plain file in the way must give false, whether it is the last part of the path or a parent.
  EXPECT_FALSE(make_folders(fs::absolute("file").string()));
  EXPECT_FALSE(make_folders(fs::absolute("file/below").string()));
}

}  // namespace
