// The keyword search over the national and the business rows: a row hits when every term of
// the query (split at ASCII and full-width spaces) occurs in one of its texts, both sides
// folded as platform/text/SearchFolding.h folds them; the texts without their spaces, so that a
// name typed with or without them hits. A national row's texts are its address
// as the code search shows it and its reading (the three kana columns); a business row's are
// its address with the street part and its name. A term of digits and hyphens only matches the
// codes that start with its digits. A town area that runs over several rows of the national
// file is one hit; there is one hit per code and address text, in code order, national first.
//
// The index keeps, for every character, the hits whose texts hold it: a query reads the
// shortest of its terms' lists, narrows it by the next ones, and compares the few that are left.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/LineList.h"

struct KeywordHit {
  std::string code;  // seven digits
  std::string text;  // ANSI: the address; for a business the address with the street part, a space, the name
};

struct KeywordHits {
  std::size_t total = 0;          // every hit
  std::vector<KeywordHit> first;  // the first ones, as many as asked for
};

class KeywordIndex {
 public:
  KeywordIndex(const platform::LineList& nationalRows, const platform::LineList& businessRows);

  // The hits of an ANSI query; the first `limit` of them with their texts.
  KeywordHits Find(std::string_view query, std::size_t limit) const;

 private:
  struct Entry {
    std::uint32_t code;         // the seven digits as a number
    std::uint32_t textStart;    // in texts_; the next entry's start ends it
    std::uint32_t foldedStart;  // in folded_, the same
  };
  struct Record;
  void AddNational(const platform::LineList& rows);
  void AddBusinesses(const platform::LineList& rows);
  void AddGroup(std::vector<Record>& records);
  void IndexCharacters();
  std::string_view Text(std::size_t entry) const;
  std::u16string_view Folded(std::size_t entry) const;

  std::vector<Entry> entries_;  // national, then business, each in code order; one past the end
  std::size_t nationalCount_ = 0;
  std::string texts_;
  std::u16string folded_;  // each entry's texts folded, separated by LF
  // For each UTF-16 unit, the entries whose folded texts hold it: its list in lists_ starts at
  // listStart_[c] and ends at listStart_[c + 1]; listCount_[c] entries.
  std::vector<std::uint32_t> listStart_;
  std::vector<std::uint32_t> listCount_;
  std::vector<std::uint8_t> lists_;
};
