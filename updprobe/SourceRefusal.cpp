/*
 * Judges a source address by its parsed form: an empty string permits it, a sentence refuses it.
 */
#include "SourceRefusal.h"

#include <QHostAddress>
#include <QUrl>

namespace updprobe {

std::u16string SourceRefusal(const std::string& url) {
  QUrl parsed(QString::fromStdString(url), QUrl::StrictMode);
  if (!parsed.isValid() || parsed.host().isEmpty()) return u"更新元の URL が正しくありません";
  if (parsed.scheme() == "https") return {};
  // No name is looked up here: a host name gives a null address, which is not loopback.
  if (parsed.scheme() == "http" && QHostAddress(parsed.host()).isLoopback()) return {};
  if (parsed.scheme() == "http" && parsed.host() == "localhost") return {};
  return u"更新元の URL は https でなければなりません";
}

}  // namespace updprobe
