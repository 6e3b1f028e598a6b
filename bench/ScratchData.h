// A fresh folder under the temporary folder that holds data/KEN_ALL.CSV and data/JIGYOSYO.CSV,
// copies of the national and the business file, as a program folder would. Removed with
// everything in it at the end.
#pragma once

#include <string>
#include <string_view>

class ScratchData {
 public:
  ScratchData();
  ScratchData(const ScratchData&) = delete;
  ScratchData& operator=(const ScratchData&) = delete;
  ~ScratchData();

  // The folder, an ASCII path: the same text as native path and as ANSI text.
  const std::string& Path() const { return path_; }
  // Path() + "/" + relative.
  std::string operator/(std::string_view relative) const;

 private:
  std::string path_;
};
