// A line list's lines as a vector, to compare with the lines a case expects.
#pragma once

#include <string>
#include <vector>

#include "platform/text/LineList.h"

inline std::vector<std::string> Lines(const platform::LineList& list) {
  std::vector<std::string> lines;
  for (int i = 0; i < list.Count(); ++i) lines.emplace_back(list[i]);
  return lines;
}
