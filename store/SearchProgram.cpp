#include "SearchProgram.h"

#include <cerrno>
#include <chrono>
#include <vector>

#include "AnsiLiterals.h"
#include "FatalExceptionReport.h"
#include "PrefectureFileWriter.h"
#include "platform/DataUpdate.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/text/AnsiPath.h"
#include "platform/text/AnsiText.h"
#include "platform/text/TextRules.h"

using platform::LineList;

namespace {

// A prefecture name comes from the national file and becomes a file name: it must not reach
// outside the prefectures folder, nor be cut short by a NUL.
bool IsPlainFileName(std::string_view name) {
  for (std::size_t pos = 0; pos < name.size(); pos += platform::CharLength(name, pos)) {
    char c = name[pos];
    if (c == '/' || c == '\\' || c == '\0') return false;
  }
  return true;
}

// How long the store waits for an update that replaces data/ to end before it reads anyway.
constexpr std::chrono::seconds kDataWait(30);

}  // namespace

SearchProgram::SearchProgram(platform::WindowHandle owner)
    : SearchProgram(owner, platform::ExtractFileDir(platform::ProgramFileName())) {}

SearchProgram::SearchProgram(platform::WindowHandle owner, std::filesystem::path baseDir)
    : OwnerWindow(owner),
      BaseDir(std::move(baseDir)),
      DataLock(platform::LockDataForReading(BaseDir / "data", kDataWait)),
      NationalRows(std::make_unique<LineList>()),
      PrefectureRows(std::make_unique<LineList>()),
      PrefectureRanges(std::make_unique<LineList>()),
      Businesses(platform::FileToRead(BaseDir / "data", "JIGYOSYO.CSV")) {
  try {
    NationalRows->LoadFromFile(platform::FileToRead(BaseDir / "data", "KEN_ALL.CSV"));
  } catch (const platform::Exception& error) {
    ShowFatalExceptionReport(error, platform::kNoWindow);
  }
}

// The prefecture folder goes after the lists, with the member that holds it.
SearchProgram::~SearchProgram() {
  if (keywordIndexBuilt_.valid()) keywordIndexBuilt_.wait();  // it reads the national rows
  NationalRows.reset();
  PrefectureRows.reset();
  PrefectureRanges.reset();
}

// One that could not be made is named by its pattern in the messages of the files it would hold.
std::filesystem::path SearchProgram::PrefectureFolder() const {
  return prefectureFolder_ ? prefectureFolder_->Path() : platform::RunFolder::Pattern(kPrefectureFolderPrefix);
}

// The one path built from the data: the prefecture's name is converted from ANSI.
std::filesystem::path SearchProgram::PrefectureFilePath(std::string_view prefecture) const {
  return PrefectureFolder() / platform::PathFromAnsi(std::string(prefecture) + ".dat");
}

std::filesystem::path SearchProgram::WritablePrefectureFilePath(std::string_view prefecture) const {
  std::filesystem::path path = PrefectureFilePath(prefecture);
  if (!IsPlainFileName(prefecture)) throw platform::EFCreateError(path, EINVAL);
  if (!prefectureFolder_) throw platform::EFCreateError(path, prefectureFolder_.Error());
  return path;
}

void SearchProgram::LoadPrefectureFile(std::string_view prefecture) {
  std::filesystem::path path = PrefectureFilePath(prefecture);
  if (!IsPlainFileName(prefecture)) throw platform::EFOpenError(path, EINVAL);
  if (!prefectureFolder_) throw platform::EFOpenError(path, prefectureFolder_.Error());
  PrefectureRows->LoadFromFile(path);
}

std::string SearchProgram::BuildPrefectureFiles() {
  LineList fields;
  std::string lowest, highest, current, listText;
  // The prefectures' files are written while the walk over the national rows goes on. A file
  // that fails stops the walk at its own prefecture all the same: the names, range lines and rows
  // after it are dropped, its rows come back, and its range line stays the last.
  PrefectureFileWriter writer;
  struct Closed {
    std::size_t listTextEnd;  // the list text up to its name
    int ranges;               // the range lines up to its own
  };
  std::vector<Closed> closed;  // one for each file handed to the writer
  bool lastRangeAdded = false;
  auto finishWrites = [&] {
    try {
      writer.Finish(*PrefectureRows);
    } catch (const platform::Exception&) {
      const Closed& failed = closed[writer.Written()];
      listText.resize(failed.listTextEnd);
      LineList kept;
      for (int r = 0; r < failed.ranges; ++r) kept.AddCanonical((*PrefectureRanges)[r]);
      *PrefectureRanges = std::move(kept);
      lastRangeAdded = true;
      throw;
    }
  };
  try {
    try {
      for (int i = 0; i < NationalRows->Count(); ++i) {
        fields.SetCommaTextInPlace((*NationalRows)[i], kNationalFieldsRead);  // the rows stay as they are
        std::string_view code = fields[2];
        std::string_view prefecture = fields[6];
        if (!platform::SameText(current, prefecture)) {
          if (i > 0) {
            std::filesystem::path path = WritablePrefectureFilePath(current);
            PrefectureRanges->Add(lowest + "," + highest + "," + current);
            closed.push_back({listText.size(), PrefectureRanges->Count()});
            if (!writer.Add(std::move(path), *PrefectureRows)) finishWrites();  // leaves the rows empty
            lowest.clear();
            highest.clear();
          }
          current = prefecture;
          listText += current;
          listText += '\n';
        }
        if (lowest.empty() && highest.empty()) {
          lowest = code;
          highest = code;
        } else {
          if (lowest > code) lowest = code;
          if (highest < code) highest = code;
        }
        // Most town areas hold no catch-all text: they go in as they stand, without a copy.
        std::string_view townArea = fields[8];
        std::string replaced;
        if (townArea.find(literals::CatchAllNational()) != std::string_view::npos)
          townArea = replaced =
              platform::ReplaceAll(townArea, literals::CatchAllNational(), literals::CatchAllPrefecture());
        PrefectureRows->AddCanonicalJoined({code, fields[7], townArea});
      }
      finishWrites();
      PrefectureRows->SaveToFile(WritablePrefectureFilePath(current));
    } catch (const platform::Exception&) {
      finishWrites();  // a file handed to the writer failed first: its error is the one reported
      throw;
    }
  } catch (const platform::Exception& error) {
    ShowFatalExceptionReport(error, platform::kNoWindow);
  }
  if (!lastRangeAdded) PrefectureRanges->Add(lowest + "," + highest + "," + current);
  return listText;
}

std::string SearchProgram::ListCities(std::string prefecture) {
  LineList fields;
  try {
    LoadPrefectureFile(prefecture);
  } catch (const platform::Exception& error) {
    ShowFatalExceptionReport(error, OwnerWindow);
  }
  std::string previous, result;
  for (int i = 0; i < PrefectureRows->Count(); ++i) {
    fields.SetCommaText((*PrefectureRows)[i], kRowFieldsRead);
    std::string_view city = fields[1];
    if (!platform::SameText(city, previous)) {
      previous = city;
      result += city;
      result += '\n';
    }
  }
  return result;
}

std::string SearchProgram::ListTownAreas(std::string city) {
  LineList fields;
  std::string result;
  bool found = false;
  for (int i = 0; i < PrefectureRows->Count(); ++i) {
    fields.SetCommaText((*PrefectureRows)[i], kRowFieldsRead);
    if (platform::SameText(fields[1], city)) {
      found = true;
      result += fields[2];
      result += '\n';
    } else if (found) {
      break;
    }
  }
  return result;
}

std::string SearchProgram::FindPostalCode(std::string city, std::string townArea) {
  LineList fields;
  std::string result;
  for (int i = 0; i < PrefectureRows->Count(); ++i) {
    fields.SetCommaText((*PrefectureRows)[i], kRowFieldsRead);
    if (platform::SameText(fields[1], city) && platform::SameText(fields[2], townArea)) {
      result = fields[0];
      break;
    }
  }
  return result.empty() ? literals::NoHit() : result;
}

std::string SearchProgram::FindAddresses(std::string code) {
  LineList rangeFields, rowFields;
  std::string result;
  bool first = true;
  try {
    for (int r = 0; r < PrefectureRanges->Count(); ++r) {
      rangeFields.SetCommaText((*PrefectureRanges)[r]);
      std::string_view lowest = rangeFields[0], highest = rangeFields[1], prefecture = rangeFields[2];
      if (code < lowest || code > highest) continue;
      LoadPrefectureFile(prefecture);
      for (int i = 0; i < PrefectureRows->Count(); ++i) {
        // The code alone decides; the rest of the row is split only for a match.
        rowFields.SetCommaText((*PrefectureRows)[i], 1);
        if (!platform::SameText(rowFields[0], code)) continue;
        rowFields.SetCommaText((*PrefectureRows)[i], kRowFieldsRead);
        // Both fields first: a row without a town area must add no part of a line.
        std::string_view city = rowFields[1], townArea = rowFields[2];
        if (!first) result += "\r\n";
        first = false;
        result.append(prefecture).append(city).append(townArea);
      }
    }
  } catch (const platform::Exception& error) {
    ShowFatalExceptionReport(error, OwnerWindow);
  }
  result = platform::ReplaceAll(result, literals::CatchAllPrefecture(), literals::UnknownTownArea());
  result = platform::ReplaceAll(result, literals::ExceptBuildings(), "");
  if (result.empty()) result = Businesses.FindAddresses(code);
  return result.empty() ? literals::NoHit() : result;
}

void SearchProgram::PrepareKeywordSearch() {
  if (keywordIndex_ || keywordIndexBuilt_.valid()) return;
  keywordIndexBuilt_ = std::async(std::launch::async,
                                  [this, make = MakeKeywordIndex] { return make(*NationalRows, Businesses.Rows()); });
}

bool SearchProgram::KeywordSearchReady() const {
  return keywordIndex_ || (keywordIndexBuilt_.valid() &&
                           keywordIndexBuilt_.wait_for(std::chrono::seconds(0)) == std::future_status::ready);
}

KeywordHits SearchProgram::FindKeywords(std::string query, std::size_t limit) {
  PrepareKeywordSearch();
  if (!keywordIndex_) keywordIndex_ = keywordIndexBuilt_.get();
  return keywordIndex_->Find(query, limit);
}
