/*
 * Resolves the two download addresses through one lookup, environment before configuration file.
 * The business address also depends on which national address results.
 */
#include "Source.h"

#include <cstdlib>
#include <fstream>

namespace updprobe {

namespace {

// The value of variable, else of the line "key=" in sub_program/updprobe.conf; empty when neither.
std::string Setting(const std::filesystem::path& programFolder, const char* variable, const std::string& key) {
  if (const char* value = std::getenv(variable); value && *value) return value;
  std::ifstream conf(programFolder / "sub_program" / "updprobe.conf");
  for (std::string line; std::getline(conf, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // The key must open the line, so "url" does not match "business_url=". An entry without a
    // value is passed over.
    if (line.starts_with(key + "=") && line.size() > key.size() + 1) return line.substr(key.size() + 1);
  }
  return {};
}

}  // namespace

std::string SourceUrl(const std::filesystem::path& programFolder) {
  std::string url = Setting(programFolder, "KELMORA_UPDATE_URL", "url");
  return url.empty() ? kDefaultSource : url;
}

std::string BusinessSourceUrl(const std::filesystem::path& programFolder) {
  std::string url = Setting(programFolder, "KELMORA_BUSINESS_URL", "business_url");
  // The resolved addresses are compared, so setting the national source explicitly to the
  // publisher's own address still brings in the business default.
  if (url.empty() && SourceUrl(programFolder) == kDefaultSource) return kDefaultBusinessSource;
  return url;
}

}  // namespace updprobe
