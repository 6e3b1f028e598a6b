/*
 * Makes a uniquely named folder, fills it with copies of the two data files, and deletes it on
 * destruction.
 */
#include "ScratchData.h"

#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <system_error>

ScratchData::ScratchData() {
  const char* tmp = std::getenv("TMPDIR");
  std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/kelmora-bench-XXXXXX";
  // mkdtemp replaces the X's in place, so pattern holds the real name afterwards.
  if (!mkdtemp(pattern.data())) throw std::system_error(errno, std::generic_category(), "mkdtemp");
  path_ = pattern;
  std::filesystem::create_directory(*this / "data");
  std::filesystem::copy_file(KELMORA_NATIONAL_FILE, *this / "data/KEN_ALL.CSV");
  std::filesystem::copy_file(KELMORA_BUSINESS_FILE, *this / "data/JIGYOSYO.CSV");
}

ScratchData::~ScratchData() {
  // With an error code, a failed removal does not throw from the destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

std::string ScratchData::operator/(std::string_view relative) const { return path_ + "/" + std::string(relative); }
