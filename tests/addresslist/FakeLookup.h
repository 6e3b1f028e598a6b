// A stand-in for the address reader: readings and places given by the test, and every other
// address read as none, so that tests of the list's handling do not depend on the reader's rules.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "addresslist/Conversion.h"

class FakeLookup : public addresslist::Lookup {
 public:
  std::map<std::u16string, address::Reading, std::less<>> readings;
  std::map<std::string, std::vector<address::CodePlace>, std::less<>> places;

  address::Reading Read(std::u16string_view text) const override {
    auto found = readings.find(text);
    if (found != readings.end()) return found->second;
    address::Reading none;
    none.reason = address::Reason::BadInput;
    return none;
  }
  std::vector<address::CodePlace> PlacesOf(std::string_view sevenDigits) const override {
    auto found = places.find(sevenDigits);
    return found == places.end() ? std::vector<address::CodePlace>{} : found->second;
  }

  // The readings most tests use: one match, one ambiguous with two codes, one city.
  static FakeLookup Sample() {
    FakeLookup lookup;
    lookup.readings[u"東京都千代田区丸の内1-1"] = {
        address::Verdict::Match, address::Reason::None, {"1000005"}, u"東京都", u"千代田区", u"丸の内", u"1-1", u""};
    lookup.readings[u"府中市本町"] = {
        address::Verdict::Ambiguous, address::Reason::None, {"1830027", "7260004"}, u"", u"府中市", u"本町", u"", u""};
    lookup.readings[u"北海道札幌市中央区どこか"] = {address::Verdict::City,
                                                    address::Reason::Unlisted,
                                                    {"0600000"},
                                                    u"北海道",
                                                    u"札幌市中央区",
                                                    u"",
                                                    u"どこか",
                                                    u""};
    lookup.places["1000005"] = {{u"東京都", u"千代田区", u"丸の内", u""}};
    lookup.places["0600000"] = {{u"北海道", u"札幌市中央区", u"", u""}};
    lookup.places["9071801"] = {{u"沖縄県", u"八重山郡与那国町", u"与那国", u""},
                                {u"沖縄県", u"八重山郡与那国町", u"与那国（その他）", u""}};
    return lookup;
  }
};
