// Kyoto's street directions (烏丸通松原下る, 三条通烏丸東入ル): where an address writes them, and
// the one form in which an address's description and a note's are compared.
#pragma once

#include <string>
#include <string_view>

namespace address {

// Where the last street direction in folded text ends, or 0.
std::size_t AfterStreetDirections(std::u16string_view folded);

// The street description of folded text up to its last direction, in one form: 通 and 通り
// dropped, and the endings of 上る, 下ル, 上がる and 入る (烏丸通松原下る and 烏丸松原下ル are one
// description). Empty for text without a direction.
std::u16string StreetKey(std::u16string_view folded);

}  // namespace address
