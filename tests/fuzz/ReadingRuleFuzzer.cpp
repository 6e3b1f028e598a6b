// The reading rule on any file: its lines are those of a plain reading of the rule (line ends
// found before the bytes are decoded, not after), each in canonical ANSI text without a line
// break, and writing them and reading them back changes nothing.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "FuzzCheck.h"
#include "platform/Utf8.h"
#include "platform/text/AnsiText.h"
#include "platform/text/LineList.h"
#include "tests/support/LineListContent.h"
#include "tests/support/ScratchFolder.h"

namespace {

// The text cut at CR LF, CR or LF; text after the last line end is a line only if not empty.
template <typename Text>
std::vector<Text> CutLines(const Text& text) {
  std::vector<Text> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::u16string Utf16(std::string_view bytes, bool bigEndian) {
  std::u16string text;
  for (std::size_t i = 0; i + 1 < bytes.size(); i += 2) {
    auto first = static_cast<unsigned char>(bytes[i]), second = static_cast<unsigned char>(bytes[i + 1]);
    text += static_cast<char16_t>(bigEndian ? first << 8 | second : second << 8 | first);
  }
  return text;
}

std::vector<std::string> PlainReading(const std::string& bytes) {
  std::vector<std::string> lines;
  std::u16string text;
  std::string_view view = bytes;
  if (view.starts_with("\xEF\xBB\xBF"))
    text = platform::Utf8ToUnicode(view.substr(3));
  else if (view.starts_with("\xFF\xFE"))
    text = Utf16(view.substr(2), false);
  else if (view.starts_with("\xFE\xFF"))
    text = Utf16(view.substr(2), true);
  else {
    for (const std::string& line : CutLines(bytes)) lines.push_back(platform::CanonicalAnsi(line));
    return lines;
  }
  for (const std::u16string& line : CutLines(text)) lines.push_back(platform::UnicodeToAnsi(line));
  return lines;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const ScratchFolder folder;
  static const std::string path = folder / "file.txt", copy = folder / "copy.txt";
  const std::string bytes(reinterpret_cast<const char*>(data), size);
  // Fresh files each time: truncating a written file makes some file systems flush it at close.
  std::filesystem::remove(path);
  std::filesystem::remove(copy);
  WriteBytes(path, bytes);

  platform::LineList list;
  list.LoadFromFile(path);
  const std::vector<std::string> lines = Lines(list);
  for (const std::string& line : lines) {
    FUZZ_CHECK(platform::IsCanonicalAnsi(line));
    FUZZ_CHECK(line.find_first_of("\r\n") == std::string::npos);
  }
  FUZZ_CHECK(lines == PlainReading(bytes));

  list.SaveToFile(copy);
  platform::LineList again;
  again.LoadFromFile(copy);
  FUZZ_CHECK(Lines(again) == lines);
  return 0;
}
