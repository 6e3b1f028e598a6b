/*
 * Makes a randomly named folder for one test and removes it with the object, and reads, writes and
 * looks up files by UTF-8 path. The constructor either leaves path_ naming a folder it has just
 * created or throws, so the destructor deletes nothing that was there before. The file helpers
 * keep no state and work on paths outside the folder too.
 */
#include "ScratchFolder.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <stdexcept>

namespace fs = std::filesystem;

// A new folder of the user's alone (0700, as mkdtemp makes it) in $TMPDIR or /tmp, or in the
// folder that GetTempPathW names on Windows.
ScratchFolder::ScratchFolder() {
  fs::path base = fs::temp_directory_path();
  std::random_device seed;
  std::mt19937_64 random(seed());
  for (int tries = 0; path_.empty(); ++tries) {
    fs::path candidate = base / ("kelmora-test-" + std::to_string(random() % 1000000000));
    std::error_code error;
    // create_directory returns false without an error when the folder already exists; the loop
    // then draws another name instead of sharing it. A real error throws at once, and so does the
    // 102nd clash, when tries is 101.
    if (fs::create_directory(candidate, error)) {
      fs::permissions(candidate, fs::perms::owner_all, fs::perm_options::replace);
      path_ = candidate.string();
    } else if (error || tries > 100) {
      throw std::runtime_error("cannot create a scratch folder in " + base.string());
    }
  }
}

ScratchFolder::~ScratchFolder() {
  // The error_code overloads keep the destructor from throwing. In the loop a folder gets its
  // permissions back before increment descends into it; symbolic links are left out, since
  // changing permissions through one would reach its target.
  std::error_code ignored;
  // Give back permissions a test may have taken away, so that everything can be removed.
  for (auto it = fs::recursive_directory_iterator(path_, ignored); it != fs::recursive_directory_iterator();
       it.increment(ignored))
    if (it->is_directory(ignored) && !it->is_symlink(ignored))
      fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::replace, ignored);
  fs::permissions(path_, fs::perms::owner_all, fs::perm_options::replace, ignored);
  fs::remove_all(path_, ignored);
}

std::string ScratchFolder::operator/(std::string_view relative) const { return path_ + "/" + std::string(relative); }

std::filesystem::path Utf8Path(std::string_view utf8) { return fs::path(std::u8string(utf8.begin(), utf8.end())); }

void WriteBytes(const std::string& path, std::string_view bytes) {
  std::filesystem::create_directories(Utf8Path(path).parent_path());
  std::ofstream out(Utf8Path(path), std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  // A file that could not be opened is noticed here too, as writing to it leaves the stream
  // failed.
  if (!out) throw std::runtime_error("cannot write " + path);
}

std::string ReadBytes(const std::string& path) {
  std::ifstream in(Utf8Path(path), std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

bool Exists(const std::string& path) {
  std::error_code ignored;
  // symlink_status does not follow a link, so a link whose target is gone still exists here. A
  // failed lookup counts as absent.
  return std::filesystem::exists(std::filesystem::symlink_status(Utf8Path(path), ignored));
}
