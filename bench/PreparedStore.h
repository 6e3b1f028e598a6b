// One store that has done its split, kept for the query benchmarks, with what they need to know
// about the files the split wrote. Made on first use and kept until the program ends.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "ScratchData.h"
#include "store/SearchProgram.h"

// Codes looked up by FindAddresses: the first code of the national file, one in central Tokyo,
// and one that lies in three prefectures' ranges.
inline constexpr std::array<const char*, 3> kLookupCodes = {"0600001", "1000005", "9071801"};

struct PrefectureFile {
  std::string name;  // ANSI text, as in the range list
  std::string path;  // native path
  std::string bytes;
};

// The city with the most consecutive rows in one prefecture file, and its last row.
struct CityRun {
  std::string prefecture, city, lastTownArea;  // ANSI text
  int rows = 0;
};

class PreparedStore {
 public:
  static PreparedStore& Get();
  // The prefecture that ListCities is measured on, as ANSI text: 北海道, the largest file.
  static const std::string& ListCitiesPrefecture();

  SearchProgram& Store() { return store_; }
  // Every prefecture file, once each, with the bytes the split wrote.
  const std::vector<PrefectureFile>& Files() const { return files_; }
  const PrefectureFile& File(const std::string& name) const;
  const CityRun& LargestCityRun() const { return largestCityRun_; }
  // The files that FindAddresses reads for code: one for each range line that holds it.
  std::vector<std::string> FilesRead(const std::string& code) const;
  // The folder of the prefecture files and the range list, written out for lookup.py.
  std::string PrefectureFolder() const { return store_.PrefectureFolder().string(); }
  // The file of a prefecture, as the native path the store opens.
  std::string FilePath(const std::string& prefecture) const { return store_.PrefectureFilePath(prefecture).string(); }
  std::string RangeListPath() const { return scratch_ / "ranges.txt"; }

 private:
  PreparedStore();
  void FindLargestCityRun();

  ScratchData scratch_;
  SearchProgram store_;
  std::vector<PrefectureFile> files_;
  CityRun largestCityRun_;
};
