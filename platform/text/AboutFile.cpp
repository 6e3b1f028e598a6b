/*
 * Cuts the bytes into their first two non-empty lines in one pass, keeping each line's place in
 * the raw bytes beside its text; ReadAboutLines passes on only the texts.
 */
#include "AboutFile.h"

#include "platform/FileSystem.h"

namespace platform {
namespace {

constexpr std::size_t kKeptBytes = 511;
constexpr char kEndOfText = '\x1A';
constexpr std::size_t kLines = 2;

}  // namespace

std::vector<AboutLine> AboutLinesOf(std::string_view bytes) {
  std::vector<AboutLine> lines;
  std::optional<AboutLine> current;
  std::size_t kept = 0;
  for (std::size_t i = 0; i < bytes.size() && kept < kKeptBytes && lines.size() < kLines; ++i) {
    char c = bytes[i];
    if (c == kEndOfText) break;
    if (c == '\r') continue;
    // Line feeds use up the limit too, dropped carriage returns do not.
    ++kept;
    if (c == '\n') {
      if (current) lines.push_back(std::move(*current));
      current.reset();
      continue;
    }
    if (!current) current = AboutLine{i, i, {}};
    current->text += c;
    // Counted in raw bytes: "A\rB\n" gives the text "AB" with start 0 and end 3.
    current->end = i + 1;
  }
  if (current && lines.size() < kLines) lines.push_back(std::move(*current));
  return lines;
}

AboutLines ReadAboutLines(const std::filesystem::path& path) {
  AboutLines result;
  Result<std::string> bytes = ReadWholeFile(path);
  if (!bytes) return result;
  std::vector<AboutLine> lines = AboutLinesOf(*bytes);
  if (lines.size() > 0) result.version = std::move(lines[0].text);
  if (lines.size() > 1) result.information = std::move(lines[1].text);
  return result;
}

}  // namespace platform
