/*
 * Picks the download address from the environment, the configuration file or the built-in default,
 * and separately judges whether an address may be fetched from.
 */
#include "Source.h"

#include <QHostAddress>
#include <QUrl>
#include <cstdlib>
#include <fstream>

namespace updprobe {

std::string SourceUrl(const std::filesystem::path& programFolder) {
  if (const char* url = std::getenv("KELMORA_UPDATE_URL"); url && *url) return url;
  std::ifstream conf(programFolder / "sub_program" / "updprobe.conf");
  for (std::string line; std::getline(conf, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // A bare "url=" is skipped, so the search goes on to later lines and then the default.
    if (line.starts_with("url=") && line.size() > 4) return line.substr(4);
  }
  return kDefaultSource;
}

std::u16string SourceRefusal(const std::string& url) {
  QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
  if (!parsed.isValid() || parsed.host().isEmpty()) return u"更新元の URL が正しくありません";
  if (parsed.scheme() == "https") return {};
  if (parsed.scheme() == "http" && QHostAddress(parsed.host()).isLoopback()) return {};
  if (parsed.scheme() == "http" && parsed.host() == "localhost") return {};
  return u"更新元の URL は https でなければなりません";
}

}  // namespace updprobe
