// The fonts of the forms. The design font "ＭＳ Ｐゴシック", 12 pixels high, is a Windows one;
// where it is missing, IPA P Gothic, a proportional Japanese Gothic of the same build, stands
// in, so that the designed positions and sizes still fit, and after it the Japanese faces of
// Windows.
#pragma once

#include <QFont>

QFont FormFont();

// The postal code entry's font: the design font's fixed-pitch sibling "ＭＳ ゴシック" (IPA
// Gothic stands in). Its digits are half a kanji wide, as the design font's are, so seven of
// them fit the designed entry; IPA P Gothic's digits are a quarter wider and would not.
QFont CodeEntryFont();
