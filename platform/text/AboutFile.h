// data/about.dat: its first two lines that are not empty, the version and the database
// information, as ANSI text. The about box shows them; the update checker reads and replaces the
// second. Both read them by this one rule.
#pragma once

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

struct AboutLine {
  std::size_t start, end;  // where the line lies in the file's bytes: from its first kept byte to after its last
  std::string text;        // its kept bytes
};

// The first two lines that are not empty, read as a C run-time text-mode read does on the
// program's home system: carriage returns are dropped and a byte 1A ends the text; of what
// remains, the first 511 bytes are kept. The kept text is cut at runs of line feeds, so empty
// lines never count.
std::vector<AboutLine> AboutLinesOf(std::string_view bytes);

struct AboutLines {
  std::optional<std::string> version, information;
};

// The two lines of the file; a line that is missing, also for want of a readable file, has no value.
AboutLines ReadAboutLines(const std::filesystem::path& path);

}  // namespace platform
