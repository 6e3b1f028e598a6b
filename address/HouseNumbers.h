// The numbers after a town area: 丁目, 番地, 号 and 地割 as written with their units or joined by
// hyphens and の, a building's floor, read from the folded text the reader matched names in.
#pragma once

#include <string>
#include <string_view>

#include "address/TownAreaNotes.h"

namespace address {

// foldedRest: the folded text after the town area. A space ends the numbers (1-1-1 2F). Sets
// every field but rest and before, which the caller owns.
AddressNumbers ReadHouseNumbers(std::u16string_view foldedRest);

// Text in the national file's form for the notes' names: ASCII as full-width.
std::u16string FullWidth(std::u16string_view text);

}  // namespace address
