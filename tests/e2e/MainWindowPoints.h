// Where a person clicks in Kelmora's main window: the centres of the controls in its client
// area, which lies below the menu bar (the window's height less kClientHeight).
#pragma once

struct Point {
  int x, y;
};
inline constexpr Point kPostalCodeSearch{40, 210};  // RadioButton2
inline constexpr Point kPostalCode{123, 232};       // Edit1
inline constexpr Point kSearch{64, 288};            // Button1
inline constexpr Point kCopy{532, 438};             // Button2
inline constexpr int kClientHeight = 466;
