// Which sources the checker fetches from.
#pragma once

#include <string>

namespace updprobe {

// Empty when the checker may fetch from url, else why not: only https, and plain http to this
// machine itself (a local mirror, tests), since the data must not be changed on its way.
std::u16string SourceRefusal(const std::string& url);

}  // namespace updprobe
