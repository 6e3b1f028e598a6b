/*
 * Reads and writes the checker's memory as "name=value" lines. Loading starts from an empty state
 * and fills in the names it knows, so missing entries keep their defaults and unknown ones are
 * ignored. Saving writes both sources with the same names, told apart only by the prefix.
 */
#include "CheckState.h"

#include <cstdlib>
#include <sstream>
#include <utility>

#include "platform/DurableFile.h"
#include "platform/OwnedFile.h"

namespace updprobe {
namespace {

// Values are single lines: a line end inside one (a hostile header) would forge another entry.
std::string OneLine(std::string value) {
  for (char& c : value)
    if (c == '\r' || c == '\n') c = ' ';
  return value;
}

constexpr char kBusiness[] = "business_";

}  // namespace

CheckState LoadCheckState(const std::filesystem::path& file) {
  CheckState state;
  platform::Result<std::string> bytes = platform::ReadOwnedFile(file.parent_path(), file.filename());
  if (!bytes) return state;
  std::istringstream in(*bytes);
  for (std::string line; std::getline(in, line);) {
    std::size_t equals = line.find('=');
    if (equals == std::string::npos) continue;
    // Only the first '=' separates, so a URL with a query such as "?a=b" stays whole in the value.
    std::string name = line.substr(0, equals), value = line.substr(equals + 1);
    if (name == "checked") {
      // Text that is not a number gives 0, a check long past.
      state.checked = std::strtoll(value.c_str(), nullptr, 10);
      continue;
    }
    // The source is chosen before the prefix is cut off, since the bare name no longer tells which
    // file it belongs to. "business_etag" selects business, then loses 9 characters (sizeof counts
    // the terminating null too) and is matched as "etag".
    SourceState& source = name.starts_with(kBusiness) ? state.business : state.national;
    if (name.starts_with(kBusiness)) name.erase(0, sizeof kBusiness - 1);
    if (name == "url")
      source.url = value;
    else if (name == "etag")
      source.etag = value;
    else if (name == "last_modified")
      source.lastModified = value;
    else if (name == "program")
      source.program = value;
    else if (name == "ready")
      source.ready = value == "1";
    else if (name == "ready_etag")
      source.readyEtag = value;
    else if (name == "ready_last_modified")
      source.readyLastModified = value;
    else if (name == "outcome")
      source.outcome = value;
  }
  return state;
}

void SaveCheckState(const std::filesystem::path& file, const CheckState& state) {
  std::filesystem::path fresh = file;
  // Appended to the file name, giving "updprobe.state.new" in the same folder, so the rename stays
  // within one file system.
  fresh += ".new";
  std::ostringstream out;
  out << "checked=" << state.checked << "\n";
  // The national entries get an empty prefix; a name written here must match one compared in
  // LoadCheckState.
  for (const auto& [prefix, source] : {std::pair("", &state.national), std::pair(kBusiness, &state.business)})
    out << prefix << "url=" << OneLine(source->url) << "\n"
        << prefix << "etag=" << OneLine(source->etag) << "\n"
        << prefix << "last_modified=" << OneLine(source->lastModified) << "\n"
        << prefix << "program=" << OneLine(source->program) << "\n"
        << prefix << "ready=" << (source->ready ? 1 : 0) << "\n"
        << prefix << "ready_etag=" << OneLine(source->readyEtag) << "\n"
        << prefix << "ready_last_modified=" << OneLine(source->readyLastModified) << "\n"
        << prefix << "outcome=" << OneLine(source->outcome) << "\n";
  // A state that is not saved costs one more check, no more.
  if (platform::WriteDurably(fresh, out.str())) static_cast<void>(platform::RenameDurably(fresh, file));
}

}  // namespace updprobe
