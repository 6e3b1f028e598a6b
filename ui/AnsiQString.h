// Texts between the controls (QString) and the store and data files (ANSI text).
#pragma once

#include <QString>
#include <string>
#include <string_view>

#include "platform/text/AnsiText.h"

inline std::string ToAnsi(const QString& text) { return platform::UnicodeToAnsi(text.toStdU16String()); }
inline QString FromAnsi(std::string_view ansi) { return QString::fromStdU16String(platform::AnsiToUnicode(ansi)); }
