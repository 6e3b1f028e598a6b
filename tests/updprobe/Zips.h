// Postal data for the checker's tests: the bundled national and business files with a few rows
// changed, and zips made of such files.
#pragma once

#include <ctime>
#include <string>
#include <vector>

// The bundled national file as bytes.
std::string BundledNationalFile();

// The bundled file with the town areas of 0600001 and 0600002 renamed to "新北一条西" and
// "新北二条西": new data, the same in every other byte.
std::string ChangedNationalFile();
inline constexpr char16_t kNewTownArea[] = u"新北一条西";  // of 0600001

// The bundled business file as bytes.
std::string BundledBusinessFile();

// The bundled business file with the name of 4100396 changed to kNewBusinessName.
std::string ChangedBusinessFile();
inline constexpr char16_t kNewBusinessName[] = u"富士通　株式会社　沼津新工場";

struct ZipEntry {
  std::string name, bytes;  // for a link, bytes is its target
  std::time_t modified = 0;
  bool link = false;
};
// A zip with the entries, written with libarchive.
void WriteZip(const std::string& path, const std::vector<ZipEntry>& entries);

// 2026-12-01 00:00 in Japan, the time stamp that makes the data "2026年12月版".
inline constexpr std::time_t kDecember2026 = 1796050800;
