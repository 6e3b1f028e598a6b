// The postal data store: loads the national file, splits it into one file per prefecture,
// and answers the window's queries from those files. All texts in and out are ANSI text.
//
// The prefecture files live in a folder of the store's own, made fresh for each store in the
// user's temporary folder (kelmora-prefectures-XXXXXX, mode 0700) and deleted with it: two
// stores never see each other's files, the program folder is only read, and nothing a killed
// run left is ever answered from (the next store deletes what it left).
#pragma once

#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "platform/FileLock.h"
#include "platform/RunFolder.h"
#include "platform/Window.h"
#include "platform/text/LineList.h"
#include "store/BusinessFile.h"
#include "store/KeywordIndex.h"

class SearchProgram {
 public:
  // Reads <program folder>/data/KEN_ALL.CSV and makes the prefecture folder. A failure to read
  // is reported (and a quit requested) here; the store is usable either way. A folder that
  // could not be made is reported with its cause by the first file written to it.
  explicit SearchProgram(platform::WindowHandle owner);
  // The same with the program folder given, for tools and tests.
  SearchProgram(platform::WindowHandle owner, std::filesystem::path baseDir);
  SearchProgram(const SearchProgram&) = delete;
  SearchProgram& operator=(const SearchProgram&) = delete;
  // Deletes the prefecture folder with everything in it.
  ~SearchProgram();

  // Writes <prefecture folder>/<prefecture>.dat for every run of rows of one prefecture and
  // returns the prefecture list text ("A\nB\n"). Call once, right after construction.
  std::string BuildPrefectureFiles();

  // Loads the prefecture's file and lists its cities, one item per run of rows.
  std::string ListCities(std::string prefecture);
  // The town areas of the first run of the city's rows in the loaded prefecture.
  std::string ListTownAreas(std::string city);
  // The code of the first row of the loaded prefecture with this city and town area, or "該当なし！".
  std::string FindPostalCode(std::string city, std::string townArea);
  // Every address with this code, one per line joined by CR LF. A code that no national row has
  // answers with the business rows that have it (address with street part, a space, the name).
  // "該当なし！" when neither has it.
  std::string FindAddresses(std::string code);

  // Starts building the keyword search's index on a thread of its own, once: the national rows
  // and the business file are only read. The store may be used meanwhile.
  void PrepareKeywordSearch();
  // Whether FindKeywords answers at once: the index is built (or its build failed, which
  // FindKeywords then reports). Never waits, so a window may ask on every tick of a timer.
  bool KeywordSearchReady() const;
  // The hits of the ANSI query over the national and business rows, the first `limit` of them
  // with their texts; a call before the index is ready waits for it.
  KeywordHits FindKeywords(std::string query, std::size_t limit);

  // Makes the index on the index's thread; tests hold the build back through it.
  std::function<std::unique_ptr<KeywordIndex>(const platform::LineList& nationalRows,
                                              const platform::LineList& businessRows)>
      MakeKeywordIndex = [](const platform::LineList& nationalRows, const platform::LineList& businessRows) {
        return std::make_unique<KeywordIndex>(nationalRows, businessRows);
      };

  // Rows are split only as far as the highest field read: the national file's town area is
  // field 8, a prefecture file row's field 2. The fields before stay exactly as a whole split
  // gives them.
  static constexpr int kNationalFieldsRead = 9;
  static constexpr int kRowFieldsRead = 3;

  // The folder the prefecture files are written to, and the file of one prefecture in it.
  std::filesystem::path PrefectureFolder() const;
  std::filesystem::path PrefectureFilePath(std::string_view prefecture) const;

  platform::WindowHandle OwnerWindow;
  std::filesystem::path BaseDir;  // native, as the program file's path has it
  // data/ shared while the store lives, so that no update replaces the files under it; a
  // half-done update found there is settled first (platform/DataUpdate.h). Without the lock the
  // store reads on, as it did before any update.
  platform::Result<platform::FileLock> DataLock;
  std::unique_ptr<platform::LineList> NationalRows;
  std::unique_ptr<platform::LineList> PrefectureRows;
  std::unique_ptr<platform::LineList> PrefectureRanges;
  BusinessFile Businesses;  // <program folder>/data/JIGYOSYO.CSV, read on first use

 private:
  static constexpr char kPrefectureFolderPrefix[] = "kelmora-prefectures-";
  platform::Result<platform::RunFolder> prefectureFolder_ = platform::RunFolder::Make(kPrefectureFolderPrefix);
  std::future<std::unique_ptr<KeywordIndex>> keywordIndexBuilt_;
  std::unique_ptr<KeywordIndex> keywordIndex_;
  // The path of the prefecture's file, once it is known that the file may be made there.
  std::filesystem::path WritablePrefectureFilePath(std::string_view prefecture) const;
  void LoadPrefectureFile(std::string_view prefecture);
};
