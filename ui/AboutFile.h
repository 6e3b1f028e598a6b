// data/about.dat: its first two lines that are not empty, the version and the database
// information, as ANSI text. A line that is missing, also for want of a readable file, has no value.
#pragma once

#include <optional>
#include <string>

struct AboutLines {
  std::optional<std::string> version, information;
};

// Reads the file as a C run-time text-mode read does on the program's home system: carriage
// returns are dropped and a byte 1A ends the text; of what remains, the first 511 bytes are
// kept. The kept text is cut at runs of line feeds, so empty lines never count.
AboutLines ReadAboutLines(const char* path);
