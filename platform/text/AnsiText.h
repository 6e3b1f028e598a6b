// ANSI text is code page 932 (Shift_JIS as Windows has it) in a std::string; decoded text is
// UTF-16. These are the two conversions between them, and the character walk over ANSI text
// that the text rules need to stay on character boundaries.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// What a character that code page 932 cannot represent becomes.
inline constexpr char kAnsiDefaultChar = '?';

// What a byte sequence that is not valid code page 932 decodes to: KATAKANA MIDDLE DOT, the
// code page's own default character, which encodes back to itself (0x81 0x45), so decoding
// what an encode of a decode gave changes nothing.
inline constexpr char16_t kInvalidAnsiChar = u'\u30FB';

std::u16string AnsiToUnicode(std::string_view ansi);
std::string UnicodeToAnsi(std::u16string_view text);

// The same bytes as UnicodeToAnsi(AnsiToUnicode(ansi)), without the UTF-16 detour: the form
// every line of a line list is kept in. Returns ansi itself when it is already that form.
std::string CanonicalAnsi(std::string ansi);
bool IsCanonicalAnsi(std::string_view ansi);

// True for a byte that starts a two-byte character of code page 932.
inline bool IsLeadByte(unsigned char byte) { return (byte >= 0x81 && byte <= 0x9F) || (byte >= 0xE0 && byte <= 0xFC); }

// Length in bytes of the character at text[pos] of canonical ANSI text.
inline std::size_t CharLength(std::string_view text, std::size_t pos) {
  return IsLeadByte(static_cast<unsigned char>(text[pos])) && pos + 1 < text.size() ? 2 : 1;
}

}  // namespace platform
