// Where new postal data comes from.
#pragma once

#include <filesystem>
#include <string>

namespace updprobe {

inline constexpr char kDefaultSource[] = "https://www.post.japanpost.jp/zipcode/dl/kogaki/zip/ken_all.zip";
inline constexpr char kDefaultBusinessSource[] = "https://www.post.japanpost.jp/zipcode/dl/jigyosyo/zip/jigyosyo.zip";

// KELMORA_UPDATE_URL when set, else the url= line of sub_program/updprobe.conf, else the
// publisher's national zip.
std::string SourceUrl(const std::filesystem::path& programFolder);

// The business file's zip: KELMORA_BUSINESS_URL when set, else the business_url= line of
// sub_program/updprobe.conf, else the publisher's business zip while the national file comes from
// the publisher too. A national source of one's own (a mirror) without a business source of its
// own gives none: empty, and the business file is then not checked.
std::string BusinessSourceUrl(const std::filesystem::path& programFolder);

}  // namespace updprobe
