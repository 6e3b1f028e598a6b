// Where new postal data comes from.
#pragma once

#include <filesystem>
#include <string>

namespace updprobe {

inline constexpr char kDefaultSource[] = "https://www.post.japanpost.jp/zipcode/dl/kogaki/zip/ken_all.zip";

// KELMORA_UPDATE_URL when set, else the url= line of sub_program/updprobe.conf, else the
// publisher's national zip.
std::string SourceUrl(const std::filesystem::path& programFolder);

// Empty when the checker may fetch from url, else why not: only https, and plain http to this
// machine itself (a local mirror, tests), since the data must not be changed on its way.
std::u16string SourceRefusal(const std::string& url);

}  // namespace updprobe
