/*
 * Keeps the state of the update check as a text of name=value lines. Saving writes every field,
 * and loading starts from the defaults and overwrites those it finds, so a missing or unreadable
 * file simply yields the default state. A new field needs a line in both functions.
 */
#include "CheckState.h"

#include <cstdlib>
#include <sstream>

#include "DurableFile.h"
#include "platform/OwnedFile.h"

namespace updprobe {
namespace {

// Values are single lines: a line end inside one (a hostile header) would forge another entry.
std::string OneLine(std::string value) {
  // Replaces each line-end character by a space, so the value's length stays the same.
  for (char& c : value)
    if (c == '\r' || c == '\n') c = ' ';
  return value;
}

}  // namespace

CheckState LoadCheckState(const std::filesystem::path& file) {
  CheckState state;
  std::string bytes;
  if (platform::ReadOwnedFile(file.parent_path(), file.filename(), bytes) != 0) return state;
  std::istringstream in(bytes);
  for (std::string line; std::getline(in, line);) {
    // Splits at the first equals sign, so later ones stay in the value: "etag=a=b" gives "a=b".
    // Lines without one and unknown names are skipped, and a repeated name takes its last value.
    std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    std::string name = line.substr(0, equals), value = line.substr(equals + 1);
    if (name == "url")
      state.url = value;
    else if (name == "checked")
      state.checked = std::strtoll(value.c_str(), nullptr, 10);
    else if (name == "etag")
      state.etag = value;
    else if (name == "last_modified")
      state.lastModified = value;
    else if (name == "ready")
      state.ready = value == "1";
    else if (name == "ready_etag")
      state.readyEtag = value;
    else if (name == "ready_last_modified")
      state.readyLastModified = value;
    else if (name == "outcome")
      state.outcome = value;
  }
  return state;
}

void SaveCheckState(const std::filesystem::path& file, const CheckState& state) {
  std::filesystem::path fresh = file;
  fresh += ".new";
  std::ostringstream out;
  out << "url=" << OneLine(state.url) << "\nchecked=" << state.checked << "\netag=" << OneLine(state.etag)
      << "\nlast_modified=" << OneLine(state.lastModified) << "\nready=" << (state.ready ? 1 : 0)
      << "\nready_etag=" << OneLine(state.readyEtag) << "\nready_last_modified=" << OneLine(state.readyLastModified)
      << "\noutcome=" << OneLine(state.outcome) << "\n";
  // The new text replaces the old file only after it was written without error; if writing fails,
  // the previous state stays in place.
  if (WriteDurably(fresh, out.str()) == 0) RenameDurably(fresh, file);
}

}  // namespace updprobe
