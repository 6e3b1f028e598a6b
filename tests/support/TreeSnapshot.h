// What a folder tree holds, to prove that a run created, changed or deleted nothing in it.
#pragma once

#include <map>
#include <string>

struct TreeEntry {
  char type;  // 'f' file, 'd' folder, 'l' link, '?' other
  long long size;
  long long modifiedNs;
  std::string linkTarget;
  bool operator==(const TreeEntry&) const = default;
};

// Every path under root, relative to it, with its type, size and modification time (folders by
// type alone); links are recorded, not followed. A folder named by skip (relative to root) is left out with its
// content.
using TreeSnapshot = std::map<std::string, TreeEntry>;
TreeSnapshot SnapshotTree(const std::string& root, const std::string& skip = "");

// The paths that differ between two snapshots, one a line, marked + (new), - (gone) or * (changed).
std::string TreeDifference(const TreeSnapshot& before, const TreeSnapshot& after);
