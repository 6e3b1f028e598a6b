// The keyword search over the national and the business rows: a row hits when every term of
// the query (split at ASCII and full-width spaces) occurs in one of its texts, both sides
// folded as platform/text/SearchFolding.h folds them; the texts without their spaces, so that a
// name typed with or without them hits. A national row's texts are its address
// as the code search shows it and its reading (the three kana columns); a business row's are
// its address with the street part and its name. A term of digits and hyphens also matches the
// codes that start with its digits (`100-00`, `1000005`). A town area that runs over several rows
// of the national file is one hit; there is one hit per code and address text. Hits come in code
// order, national first; when a term of digits is given, the hits that its digits found by their
// code come before those found by their texts only.
//
// The index (GramIndex) keeps the entries of each character, pair and triple of characters: a
// query reads the shortest lists of its terms' grams, narrows them by the next ones while that is
// cheaper than comparing, and compares the texts only where the lists alone cannot tell.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "GramIndex.h"
#include "platform/text/LineList.h"

struct KeywordHit {
  std::string code;  // seven digits
  std::string text;  // ANSI: the address; for a business the address with the street part, a space, the name
};

struct KeywordHits {
  std::size_t total = 0;          // every hit
  std::vector<KeywordHit> first;  // the first ones, as many as asked for

  // ANSI: what a list of the first hits says of the others ("344 件中、先頭の 200 件を表示").
  std::string ShownOfTotal() const;
};

class KeywordIndex {
 public:
  KeywordIndex(const platform::LineList& nationalRows, const platform::LineList& businessRows);

  // The hits of an ANSI query; the first `limit` of them with their texts.
  KeywordHits Find(std::string_view query, std::size_t limit) const;

  // The entries as indexed, in code order, national first: each one's hit and its folded texts,
  // separated by LF. What a query finds is what a scan of these finds.
  std::size_t EntryCount() const { return entries_.size() - 1; }
  KeywordHit Hit(std::size_t entry) const;
  std::u16string_view Folded(std::size_t entry) const;

 private:
  struct Entry {
    std::uint32_t code;         // the seven digits as a number
    std::uint32_t textStart;    // in texts_; the next entry's start ends it
    std::uint32_t foldedStart;  // in folded_, the same
  };
  struct Record;
  struct Condition;
  struct Selection;
  void AddNational(const platform::LineList& rows);
  void AddBusinesses(const platform::LineList& rows);
  void AddGroup(std::vector<Record>& records);
  std::string_view Text(std::size_t entry) const;
  std::vector<std::uint64_t> DigitsTermBits(std::u16string_view term, std::uint32_t (&runs)[2][2]) const;
  Selection Select(std::vector<Condition> conditions) const;

  std::vector<Entry> entries_;  // national, then business, each in code order; one past the end
  std::size_t nationalCount_ = 0;
  std::string texts_;
  std::u16string folded_;  // each entry's texts folded, separated by LF
  std::unique_ptr<GramIndex> grams_;
};
