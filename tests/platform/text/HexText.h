// A number as four hexadecimal digits, for the codec tests' failure messages.
#pragma once

#include <cstdio>
#include <string>

inline std::string Hex(unsigned value) {
  char buffer[8];
  std::snprintf(buffer, sizeof buffer, "%04X", value);
  return buffer;
}
