/*
 * Turns the digits at the head of an address's remaining text into labelled numbers, and widens
 * ASCII text. One pass from the front reads number, unit and join in turn and stops at the first
 * character that fits none of them; floor and basement are then looked for in the whole text. The
 * text must already be folded, as only half-width digits and a lower-case b are reckoned with.
 */
#include "address/HouseNumbers.h"

#include "address/AddressIndex.h"
#include "address/MatchText.h"

namespace address {
namespace {

enum class Unit { None, Chome, Banchi, Go, Chiwari };

// The unit at the start of text, and its length.
Unit UnitAt(std::u16string_view text, std::size_t& length) {
  // Longer words stand before their own beginnings: with 丁 ahead of 丁目, the 目 would be left over
  // and end the reading.
  const std::pair<std::u16string_view, Unit> kUnits[] = {
      {u"丁目", Unit::Chome}, {u"丁", Unit::Chome}, {u"番地", Unit::Banchi},
      {u"番", Unit::Banchi},  {u"号", Unit::Go},    {u"地割", Unit::Chiwari},
  };
  for (const auto& [word, unit] : kUnits) {
    if (text.starts_with(word)) {
      length = word.size();
      return unit;
    }
  }
  length = 0;
  return Unit::None;
}

// A number with no unit after one with a unit counts as the next unit: 1番地の2 is 番地 1, 号 2.
Unit After(Unit unit) {
  switch (unit) {
    case Unit::Chome:
    case Unit::Chiwari:
      return Unit::Banchi;
    case Unit::Banchi:
      return Unit::Go;
    default:
      return Unit::None;
  }
}

}  // namespace

AddressNumbers ReadHouseNumbers(std::u16string_view text) {
  AddressNumbers numbers;
  std::size_t i = text.starts_with(u'第') ? 1 : 0;
  Unit last = Unit::None;
  bool labelled = false;
  while (i < text.size() && IsDigit(text[i])) {
    int value = 0;
    std::size_t digits = 0;
    // Digits past the sixth are consumed but not added, so value stays below 1,000,000 and cannot
    // overflow.
    for (; i < text.size() && IsDigit(text[i]); ++i, ++digits)
      if (digits < 6) value = value * 10 + (text[i] - u'0');
    std::size_t length = 0;
    Unit unit = UnitAt(text.substr(i), length);
    i += length;
    // 1丁目2-3 gives chome 1, banchi 2, go 3; a fourth number would get None and be dropped, since
    // unlabeled takes numbers only before the first unit.
    if (unit == Unit::None && labelled) unit = After(last);
    labelled = labelled || length > 0;
    switch (unit) {
      case Unit::Chome:
        numbers.chome = value;
        break;
      case Unit::Banchi:
        numbers.banchi = value;
        break;
      case Unit::Go:
        numbers.go = value;
        break;
      case Unit::Chiwari:
        numbers.chiwari = value;
        break;
      case Unit::None:
        if (!labelled) numbers.unlabeled.push_back(value);
        break;
    }
    last = unit;
    if (i < text.size() && (text[i] == u'-' || text[i] == u'ノ')) ++i;
    if (i < text.size() && text[i] == u'第') ++i;
  }
  int floor = FloorOf(text);
  if (floor > 0) numbers.floor = floor;
  std::size_t basement = text.find(u'b');
  numbers.basement =
      text.find(u"地下") != std::u16string_view::npos || text.find(u"地階") != std::u16string_view::npos ||
      (basement != std::u16string_view::npos && basement + 1 < text.size() && IsDigit(text[basement + 1]));
  return numbers;
}

std::u16string FullWidth(std::u16string_view text) {
  std::u16string wide(text);
  // The range ! to ~ moves by a fixed offset, 1 (0x31) to １ (0xFF11); a space stays as it is.
  for (char16_t& c : wide)
    if (c > u' ' && c < u'\x7F') c = static_cast<char16_t>(c + 0xFEE0);
  return wide;
}

}  // namespace address
