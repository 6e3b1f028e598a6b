/*
 * Splits the national file once, on the first Get(), and keeps the store and a copy of what it
 * wrote. The range list left by the split names the prefecture files to read back; those files are
 * then walked for the longest city run. Later calls only look things up.
 */
#include "PreparedStore.h"

#include <algorithm>
#include <stdexcept>

#include "RawFiles.h"
#include "SilentServices.h"
#include "platform/FileSystem.h"
#include "platform/text/AnsiText.h"
#include "platform/text/LineList.h"

PreparedStore& PreparedStore::Get() {
  static PreparedStore prepared;
  return prepared;
}

PreparedStore::PreparedStore() : store_(platform::kNoWindow, scratch_.Path()) {
  int reportsBefore = ReportsShown();
  store_.BuildPrefectureFiles();
  // The count is compared with its value before the split, so earlier reports do not matter.
  if (ReportsShown() != reportsBefore) throw std::runtime_error("the split of the national file reported a failure");

  platform::LineList fields;
  for (int r = 0; r < store_.PrefectureRanges->Count(); ++r) {
    fields.SetCommaText((*store_.PrefectureRanges)[r]);
    std::string name(fields[2]);
    bool known = std::any_of(files_.begin(), files_.end(), [&](const PrefectureFile& f) { return f.name == name; });
    // A prefecture can have several range lines; only the first adds its file.
    if (known) continue;
    std::string path = FilePath(name);
    files_.push_back({name, path, ReadRaw(path)});
  }
  store_.PrefectureRanges->SaveToFile(RangeListPath());
  FindLargestCityRun();
}

const std::string& PreparedStore::ListCitiesPrefecture() {
  static const std::string name = platform::UnicodeToAnsi(u"北海道");
  return name;
}

const PrefectureFile& PreparedStore::File(const std::string& name) const {
  for (const PrefectureFile& file : files_)
    if (file.name == name) return file;
  throw std::runtime_error("no prefecture file " + name);
}

std::vector<std::string> PreparedStore::FilesRead(const std::string& code) const {
  std::vector<std::string> paths;
  platform::LineList fields;
  for (int r = 0; r < store_.PrefectureRanges->Count(); ++r) {
    fields.SetCommaText((*store_.PrefectureRanges)[r]);
    // Text comparison with both ends included; a code inside two ranges gives two paths.
    if (code >= fields[0] && code <= fields[1]) paths.push_back(File(std::string(fields[2])).path);
  }
  return paths;
}

void PreparedStore::FindLargestCityRun() {
  platform::LineList rows, fields;
  for (const PrefectureFile& file : files_) {
    rows.LoadFromFile(file.path);
    std::string city;
    int length = 0;
    for (int i = 0; i < rows.Count(); ++i) {
      fields.SetCommaText(rows[i]);
      length = (i > 0 && fields[1] == city) ? length + 1 : 1;
      city = fields[1];
      // Cities A, A, B give lengths 1, 2, 1. The entry is rewritten as a run grows, so it ends on
      // the last row's town area; on a tie the earlier run stays.
      if (length > largestCityRun_.rows) largestCityRun_ = {file.name, city, std::string(fields[2]), length};
    }
  }
}
