// The comma-text rule on any line: its fields are those of a plain reading of the rule on the
// decoded text, character by character, a split with a field limit gives the first fields of
// the whole split, and quoting them all gives them back.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "platform/text/AnsiText.h"
#include "platform/text/LineList.h"
#include "tests/support/LineListContent.h"

namespace {

bool IsBlank(char16_t c) { return c >= 0x01 && c <= 0x20; }

std::vector<std::u16string> PlainReading(std::u16string_view line) {
  std::vector<std::u16string> fields;
  std::size_t i = 0;
  const std::size_t n = line.size();
  auto skipBlanks = [&] {
    while (i < n && IsBlank(line[i])) ++i;
  };
  skipBlanks();
  while (i < n) {
    std::u16string field;
    if (line[i] == u'"') {
      for (++i; i < n;) {
        if (line[i] != u'"') {
          field += line[i++];
        } else if (i + 1 < n && line[i + 1] == u'"') {
          field += u'"';
          i += 2;
        } else {
          ++i;
          break;
        }
      }
    } else {
      while (i < n && !IsBlank(line[i]) && line[i] != u',') field += line[i++];
    }
    fields.push_back(field);
    skipBlanks();
    if (i < n && line[i] == u',') {
      if (i == n - 1) fields.emplace_back();
      ++i;
      skipBlanks();
    }
  }
  return fields;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string line = platform::CanonicalAnsi(std::string(reinterpret_cast<const char*>(data), size));
  platform::LineList list;
  list.SetCommaText(line);
  const std::vector<std::string> fields = Lines(list);

  const std::vector<std::u16string> expected = PlainReading(platform::AnsiToUnicode(line));
  FUZZ_CHECK(fields.size() == expected.size());
  for (std::size_t i = 0; i < fields.size(); ++i) FUZZ_CHECK(platform::AnsiToUnicode(fields[i]) == expected[i]);

  for (std::size_t limit = 0; limit <= fields.size() + 1; ++limit) {
    list.SetCommaText(line, static_cast<int>(limit));
    const std::size_t kept = limit < fields.size() ? limit : fields.size();
    FUZZ_CHECK(Lines(list) == std::vector<std::string>(fields.begin(), fields.begin() + kept));
  }

  std::string quoted;
  for (const std::string& field : fields) {
    if (!quoted.empty()) quoted += ',';
    quoted += '"';
    for (char c : field) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    quoted += '"';
  }
  list.SetCommaText(quoted);
  FUZZ_CHECK(Lines(list) == fields);
  return 0;
}
