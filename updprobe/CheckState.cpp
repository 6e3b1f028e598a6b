#include "CheckState.h"

#include <cstdlib>
#include <fstream>
#include <system_error>

namespace updprobe {
namespace {

// Values are single lines: a line end inside one (a hostile header) would forge another entry.
std::string OneLine(std::string value) {
  for (char& c : value)
    if (c == '\r' || c == '\n') c = ' ';
  return value;
}

}  // namespace

CheckState LoadCheckState(const std::filesystem::path& file) {
  CheckState state;
  std::ifstream in(file);
  for (std::string line; std::getline(in, line);) {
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
    else if (name == "outcome")
      state.outcome = value;
  }
  return state;
}

void SaveCheckState(const std::filesystem::path& file, const CheckState& state) {
  std::filesystem::path fresh = file;
  fresh += ".new";
  {
    std::ofstream out(fresh, std::ios::trunc);
    out << "url=" << OneLine(state.url) << "\nchecked=" << state.checked << "\netag=" << OneLine(state.etag)
        << "\nlast_modified=" << OneLine(state.lastModified) << "\noutcome=" << OneLine(state.outcome) << "\n";
    if (!out.flush()) return;
  }
  std::error_code ignored;
  std::filesystem::rename(fresh, file, ignored);
}

}  // namespace updprobe
