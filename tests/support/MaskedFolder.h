// Reports name a store's prefecture folder, whose last six characters differ in every run:
// written as XXXXXX, a report can be compared with a fixed text.
#pragma once

#include <algorithm>
#include <string>

inline std::string MaskPrefectureFolders(std::string text) {
  const std::string prefix = "kelmora-prefectures-";
  for (std::size_t at = 0; (at = text.find(prefix, at)) != std::string::npos; at += prefix.size())
    text.replace(at + prefix.size(), std::min<std::size_t>(6, text.size() - at - prefix.size()), "XXXXXX");
  return text;
}
