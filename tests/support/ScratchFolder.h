// A fresh folder under the temporary folder, removed with everything in it at the end.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

class ScratchFolder {
 public:
  ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;
  ~ScratchFolder();

  const std::string& Path() const { return path_; }
  // Path() + "/" + relative.
  std::string operator/(std::string_view relative) const;

 private:
  std::string path_;
};

// A path given as UTF-8 text, as the tests write them: a plain std::string would be read in the
// ANSI code page on Windows.
std::filesystem::path Utf8Path(std::string_view utf8);

// Whole-file helpers for paths given as UTF-8 text.
void WriteBytes(const std::string& path, std::string_view bytes);
std::string ReadBytes(const std::string& path);
bool Exists(const std::string& path);
