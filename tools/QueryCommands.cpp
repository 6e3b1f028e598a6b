#include "QueryCommands.h"

#include <limits>
#include <vector>

#include "platform/Utf8.h"
#include "platform/text/AnsiText.h"
#include "store/AnsiLiterals.h"
#include "store/SearchProgram.h"

namespace {

std::vector<std::string> SplitTabs(std::string_view line) {
  std::vector<std::string> fields;
  for (std::size_t start = 0;;) {
    std::size_t tab = line.find('\t', start);
    fields.push_back(Utf8ToAnsi(line.substr(start, tab == std::string_view::npos ? tab : tab - start)));
    if (tab == std::string_view::npos) return fields;
    start = tab + 1;
  }
}

// Every hit, one a line joined by CR LF as the code search joins its lines: the code, a space,
// the hit's text.
std::string FindText(SearchProgram& store, const std::string& query) {
  KeywordHits hits = store.FindKeywords(query, std::numeric_limits<std::size_t>::max());
  std::string lines;
  for (const KeywordHit& hit : hits.first) {
    if (!lines.empty()) lines += "\r\n";
    lines.append(hit.code).append(" ").append(hit.text);
  }
  return lines.empty() ? literals::NoHit() : lines;
}

}  // namespace

std::string AnsiToUtf8(std::string_view ansi) { return platform::UnicodeToUtf8(platform::AnsiToUnicode(ansi)); }

std::string Utf8ToAnsi(std::string_view utf8) { return platform::UnicodeToAnsi(platform::Utf8ToUnicode(utf8)); }

std::optional<std::string> RunQueryCommand(SearchProgram& store, std::string_view utf8Line) {
  if (utf8Line.ends_with('\r')) utf8Line.remove_suffix(1);
  std::vector<std::string> fields = SplitTabs(utf8Line);
  const std::string& command = fields[0];
  if (command == "cities" && fields.size() == 2) return AnsiToUtf8(store.ListCities(fields[1]));
  if (command == "towns" && fields.size() == 2) return AnsiToUtf8(store.ListTownAreas(fields[1]));
  if (command == "code" && fields.size() == 3) return AnsiToUtf8(store.FindPostalCode(fields[1], fields[2]));
  if (command == "addr" && fields.size() == 2) return AnsiToUtf8(store.FindAddresses(fields[1]));
  if (command == "find" && fields.size() == 2) return AnsiToUtf8(FindText(store, fields[1]));
  return std::nullopt;
}
