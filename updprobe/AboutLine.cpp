#include "AboutLine.h"

#include <vector>

#include "platform/text/AnsiText.h"

namespace updprobe {
namespace {

struct LineSpan {
  std::size_t start, end;  // end before the line's carriage returns and line feed
};

// The first two lines that hold more than carriage returns; the text ends at a byte 1A.
std::vector<LineSpan> FirstTwoLines(std::string_view about) {
  about = about.substr(0, about.find('\x1A'));
  std::vector<LineSpan> lines;
  for (std::size_t start = 0; start < about.size() && lines.size() < 2;) {
    std::size_t feed = about.find('\n', start);
    std::size_t end = feed == std::string_view::npos ? about.size() : feed;
    std::size_t content = end;
    while (content > start && about[content - 1] == '\r') --content;
    if (about.substr(start, content - start).find_first_not_of('\r') != std::string_view::npos)
      lines.push_back({start, content});
    start = end + 1;
  }
  return lines;
}

}  // namespace

std::string DatabaseLine(int year, int month) {
  std::string y = std::to_string(year), m = std::to_string(month);
  return platform::UnicodeToAnsi(u"郵便番号データ " + std::u16string(y.begin(), y.end()) + u"年" +
                                 std::u16string(m.begin(), m.end()) + u"月版");
}

std::optional<std::string> WithDatabaseLine(std::string_view about, std::string_view ansiLine) {
  std::vector<LineSpan> lines = FirstTwoLines(about);
  if (lines.empty()) return std::nullopt;
  std::string result(about);
  if (lines.size() == 2) return result.replace(lines[1].start, lines[1].end - lines[1].start, ansiLine);
  std::string lineEnd = about.find("\r\n") != std::string_view::npos ? "\r\n" : "\n";
  std::size_t versionEnd = about.find('\n', lines[0].end);
  std::string added = std::string(ansiLine) + lineEnd;
  if (versionEnd == std::string_view::npos) return result.insert(lines[0].end, lineEnd + added);
  return result.insert(versionEnd + 1, added);
}

std::string DatabaseLineOf(std::string_view about) {
  std::vector<LineSpan> lines = FirstTwoLines(about);
  if (lines.size() < 2) return {};
  std::string line(about.substr(lines[1].start, lines[1].end - lines[1].start));
  std::erase(line, '\r');
  return line;
}

}  // namespace updprobe
