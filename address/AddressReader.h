// The address reader: one free-form address as people write it (full- or half-width, kanji or
// digit numbers, the prefecture or 郡 left out, a 〒 code in front, a building after it) read
// against the national and business files into a prefecture, a city, a town area and a code,
// with an honest verdict: one code only when nothing else could be meant.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/text/LineList.h"

namespace address {

enum class Verdict { Match, Ambiguous, City, None };
// Why a reading is not a match; None for a match.
enum class Reason { None, Unlisted, NeedsNotes, ExtraText, CodeDiffers, UnknownCity, BadInput, Latin };
std::string_view VerdictWord(Verdict);  // "match" "ambiguous" "city" "none"
std::string_view ReasonWord(
    Reason);  // "" "unlisted" "needs_notes" "extra_text" "code_differs" "unknown_city" "bad_input" "latin"

struct Reading {
  Verdict verdict = Verdict::None;
  Reason reason = Reason::None;
  std::vector<std::string> codes;             // seven ASCII digits each; for City the catch-all candidate if any
  std::u16string prefecture, city, townArea;  // as the national file writes them
  std::u16string rest;                        // the text after the town area, as typed
  std::u16string name;                        // the business or building whose own code it is
};

// One address that carries a code (the reverse direction).
struct CodePlace {
  std::u16string prefecture, city, townArea;  // catch-all town areas come out empty
  std::u16string name;                        // a business's name, for a business code
};

class AddressIndex;
class BusinessNames;

class AddressReader {
 public:
  // From the national and business files' rows as the store holds them (platform::LineList of
  // ANSI lines). Building is done once; Read/PlacesOf are const and safe to call from a worker
  // thread.
  AddressReader(const platform::LineList& nationalRows, const platform::LineList& businessRows);
  ~AddressReader();
  AddressReader(const AddressReader&) = delete;
  AddressReader& operator=(const AddressReader&) = delete;

  Reading Read(std::u16string_view address) const;
  std::vector<CodePlace> PlacesOf(std::string_view sevenDigits) const;

 private:
  std::unique_ptr<const AddressIndex> index_;
  std::unique_ptr<const BusinessNames> businesses_;  // the business file's names and boxes by place
};

}  // namespace address
