/*
 * Reads the start of a small text file and takes its first two non-empty lines; a file that cannot
 * be opened leaves both without a value.
 */
#include "AboutFile.h"

#include <cstdio>

namespace {

constexpr std::size_t kKeptBytes = 511;
constexpr char kEndOfText = '\x1A';

}  // namespace

AboutLines ReadAboutLines(const char* path) {
  AboutLines result;
  std::FILE* file = std::fopen(path, "rb");
  if (!file) return result;
  std::string text;
  // The size is tested before a byte is read, and dropped carriage returns do not count towards
  // it.
  for (int c; text.size() < kKeptBytes && (c = std::fgetc(file)) != EOF && c != kEndOfText;)
    if (c != '\r') text += static_cast<char>(c);
  std::fclose(file);

  std::optional<std::string>* next[] = {&result.version, &result.information};
  std::size_t found = 0, pos = 0;
  // For "\n1.0\n\nDB" pos goes to 1 and then 6, giving "1.0" and "DB".
  while (found < 2) {
    pos = text.find_first_not_of('\n', pos);
    if (pos == std::string::npos) break;
    std::size_t end = text.find('\n', pos);
    if (end == std::string::npos) end = text.size();
    *next[found++] = text.substr(pos, end - pos);
    pos = end;
  }
  return result;
}
