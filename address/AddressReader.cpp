#include "address/AddressReader.h"

namespace address {

std::string_view VerdictWord(Verdict verdict) {
  switch (verdict) {
    case Verdict::Match:
      return "match";
    case Verdict::Ambiguous:
      return "ambiguous";
    case Verdict::City:
      return "city";
    case Verdict::None:
      break;
  }
  return "none";
}

std::string_view ReasonWord(Reason reason) {
  switch (reason) {
    case Reason::None:
      return "";
    case Reason::Unlisted:
      return "unlisted";
    case Reason::NeedsNotes:
      return "needs_notes";
    case Reason::ExtraText:
      return "extra_text";
    case Reason::CodeDiffers:
      return "code_differs";
    case Reason::UnknownCity:
      return "unknown_city";
    case Reason::BadInput:
      return "bad_input";
    case Reason::Latin:
      return "latin";
  }
  return "";
}

class AddressIndex {};

AddressReader::AddressReader(const platform::LineList&, const platform::LineList&)
    : index_(std::make_unique<AddressIndex>()) {}

AddressReader::~AddressReader() = default;

// Reads nothing yet: every address is answered "none" until the indexes land.
Reading AddressReader::Read(std::u16string_view) const { return Reading{.reason = Reason::UnknownCity}; }

std::vector<CodePlace> AddressReader::PlacesOf(std::string_view) const { return {}; }

}  // namespace address
