/*
 * Makes, finds and replaces one line in the bytes of a small text file. The work is done on ANSI
 * bytes at the offsets that AboutLinesOf reports, so the rest of the text is never decoded or
 * rewritten.
 */
#include "AboutLine.h"

#include <vector>

#include "platform/FileSystem.h"
#include "platform/text/AboutFile.h"
#include "platform/text/AnsiText.h"

namespace updprobe {

std::string DatabaseLine(int year, int month) {
  // The digits are plain ASCII, so copying them char by char into UTF-16 is exact.
  std::string y = std::to_string(year), m = std::to_string(month);
  return platform::UnicodeToAnsi(u"郵便番号データ " + std::u16string(y.begin(), y.end()) + u"年" +
                                 std::u16string(m.begin(), m.end()) + u"月版");
}

std::optional<std::string> WithDatabaseLine(std::string_view about, std::string_view ansiLine) {
  std::vector<platform::AboutLine> lines = platform::AboutLinesOf(about);
  if (lines.empty()) return std::nullopt;
  std::string result(about);
  if (lines.size() == 2) return result.replace(lines[1].start, lines[1].end - lines[1].start, ansiLine);
  // One CRLF anywhere makes the added line end in CRLF too.
  std::string lineEnd = about.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
  std::size_t versionEnd = about.find('\n', lines[0].end);
  std::string added = std::string(ansiLine) + lineEnd;
  // The version line ends the file without a line end, so one goes in first: "V1" becomes "V1",
  // line end, new line, line end.
  if (versionEnd == std::string_view::npos) return result.insert(lines[0].end, lineEnd + added);
  return result.insert(versionEnd + 1, added);
}

std::string DatabaseLineOf(std::string_view about) {
  std::vector<platform::AboutLine> lines = platform::AboutLinesOf(about);
  return lines.size() < 2 ? std::string() : lines[1].text;
}

std::u16string InstalledDataLine(const std::filesystem::path& programFolder) {
  platform::Result<std::string> about = platform::ReadWholeFile(programFolder / "data" / "about.dat");
  if (!about) return {};
  return platform::AnsiToUnicode(DatabaseLineOf(*about));
}

}  // namespace updprobe
