#include "QueryCommands.h"

#include <charconv>
#include <limits>
#include <vector>

#include "platform/MessageBox.h"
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

// A whole number of at least one, or nothing.
std::optional<std::size_t> Limit(std::string_view text) {
  std::size_t limit = 0;
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), limit);
  if (error != std::errc{} || end != text.data() + text.size() || limit == 0) return std::nullopt;
  return limit;
}

// The first `limit` hits as the keyword window lists them, one a line joined by CR LF as the code
// search joins its lines: the code, a space, the hit's text; when there are more, the window's
// count line last.
std::string FindText(SearchProgram& store, const std::string& query, std::size_t limit) {
  KeywordHits hits = store.FindKeywords(query, limit);
  std::string lines;
  for (const KeywordHit& hit : hits.first) {
    if (!lines.empty()) lines += "\r\n";
    lines.append(hit.code).append(" ").append(hit.text);
  }
  if (hits.total > hits.first.size()) lines.append("\r\n").append(hits.ShownOfTotal());
  return lines.empty() ? literals::NoHit() : lines;
}

// VERDICT, CODES, PREFECTURE, CITY, TOWNAREA, REST, REASON and NAME, each escaped, joined by TAB.
std::string MatchLine(QuerySession& session, std::string_view utf8Text) {
  if (!session.reader)
    session.reader =
        std::make_unique<address::AddressReader>(*session.store.NationalRows, session.store.Businesses.Rows());
  address::Reading reading = session.reader->Read(platform::Utf8ToUnicode(utf8Text));
  std::string codes;
  for (const std::string& code : reading.codes) codes.append(codes.empty() ? "" : ",").append(code);
  std::string line;
  for (std::string_view field :
       {std::string(address::VerdictWord(reading.verdict)), codes, platform::UnicodeToUtf8(reading.prefecture),
        platform::UnicodeToUtf8(reading.city), platform::UnicodeToUtf8(reading.townArea),
        platform::UnicodeToUtf8(reading.rest), std::string(address::ReasonWord(reading.reason)),
        platform::UnicodeToUtf8(reading.name)})
    line.append(line.empty() ? "" : "\t").append(platform::EscapeOneLine(field));
  return line;
}

}  // namespace

std::string AnsiToUtf8(std::string_view ansi) { return platform::UnicodeToUtf8(platform::AnsiToUnicode(ansi)); }

std::string Utf8ToAnsi(std::string_view utf8) { return platform::UnicodeToAnsi(platform::Utf8ToUnicode(utf8)); }

std::optional<std::string> RunQueryCommand(QuerySession& session, std::string_view utf8Line) {
  if (utf8Line.ends_with('\r')) utf8Line.remove_suffix(1);
  // The text is read whole, TABs and all, and undecoded: the reader judges what it holds.
  constexpr std::string_view kMatch = "match\t";
  if (utf8Line.starts_with(kMatch)) return MatchLine(session, utf8Line.substr(kMatch.size()));
  std::vector<std::string> fields = SplitTabs(utf8Line);
  const std::string& command = fields[0];
  SearchProgram& store = session.store;
  std::optional<std::string> answer;
  if (command == "cities" && fields.size() == 2) answer = AnsiToUtf8(store.ListCities(fields[1]));
  if (command == "towns" && fields.size() == 2) answer = AnsiToUtf8(store.ListTownAreas(fields[1]));
  if (command == "code" && fields.size() == 3) answer = AnsiToUtf8(store.FindPostalCode(fields[1], fields[2]));
  if (command == "addr" && fields.size() == 2) answer = AnsiToUtf8(store.FindAddresses(fields[1]));
  if (command == "find" && fields.size() == 2)
    answer = AnsiToUtf8(FindText(store, fields[1], std::numeric_limits<std::size_t>::max()));
  if (command == "find" && fields.size() == 3) {
    if (std::optional<std::size_t> limit = Limit(fields[2])) answer = AnsiToUtf8(FindText(store, fields[1], *limit));
  }
  if (answer) return platform::EscapeOneLine(*answer);
  return std::nullopt;
}
