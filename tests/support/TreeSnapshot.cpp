/*
 * Walks a folder tree into a map sorted by relative path, then compares two such maps by path and
 * entry equality. A root that cannot be opened gives an empty snapshot.
 */
#include "TreeSnapshot.h"

#include <sys/stat.h>

#include <filesystem>

namespace fs = std::filesystem;

TreeSnapshot SnapshotTree(const std::string& root, const std::string& skip) {
  TreeSnapshot snapshot;
  std::error_code ignored;
  for (auto it = fs::recursive_directory_iterator(root, ignored); it != fs::recursive_directory_iterator();
       it.increment(ignored)) {
    // The + 1 drops the separator, so root must not end in a slash: under "/t/a", "/t/a/x/y"
    // becomes "x/y".
    std::string relative = it->path().string().substr(root.size() + 1);
    if (!skip.empty() && relative == skip) {
      // Without this the walk would still descend into the skipped folder, as continue passes over
      // only its own entry.
      it.disable_recursion_pending();
      continue;
    }
    struct stat info {};
    if (::lstat(it->path().c_str(), &info) != 0) continue;
    TreeEntry entry{'?', info.st_size, info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec, {}};
    if (S_ISREG(info.st_mode)) entry.type = 'f';
    if (S_ISDIR(info.st_mode)) entry = {'d', 0, 0, {}};  // a folder changes only by its entries, recorded apart
    if (S_ISLNK(info.st_mode)) {
      entry.type = 'l';
      entry.linkTarget = fs::read_symlink(it->path(), ignored).string();
    }
    snapshot[relative] = entry;
  }
  return snapshot;
}

std::string TreeDifference(const TreeSnapshot& before, const TreeSnapshot& after) {
  std::string difference;
  for (const auto& [path, entry] : before) {
    auto found = after.find(path);
    if (found == after.end())
      difference += "- " + path + "\n";
    else if (!(found->second == entry))
      difference += "* " + path + "\n";
  }
  // New paths are unknown to the first loop, so they follow all - and * lines.
  for (const auto& [path, entry] : after)
    if (!before.contains(path)) difference += "+ " + path + "\n";
  return difference;
}
