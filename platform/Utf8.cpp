/*
 * Converts between UTF-8 and UTF-16 one code point at a time, each decoded and then encoded before
 * the next is read. Malformed input never stops a conversion: it is replaced, and reading goes on
 * behind it.
 */
#include "Utf8.h"

namespace platform {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

void AppendUnicode(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out += static_cast<char16_t>(c);
  } else {
    // U+1F600 leaves 0xF600 here, which gives the pair 0xD83D, 0xDE00.
    c -= 0x10000;
    out += static_cast<char16_t>(0xD800 + (c >> 10));
    out += static_cast<char16_t>(0xDC00 + (c & 0x3FF));
  }
}

// Decodes one sequence at utf8[pos]; returns the code point and sets length.
char32_t DecodeSequence(std::string_view utf8, std::size_t pos, std::size_t& length) {
  auto lead = static_cast<unsigned char>(utf8[pos]);
  // Stays 1 on every failure, so the caller steps over the lead byte alone and tries the next byte
  // afresh.
  length = 1;
  if (lead < 0x80) return lead;
  // 0xC0 and 0xC1 could only begin overlong forms, and leads above 0xF4 would pass U+10FFFF.
  int extra = lead >= 0xF0 && lead <= 0xF4   ? 3
              : lead >= 0xE0 && lead <= 0xEF ? 2
              : lead >= 0xC2 && lead <= 0xDF ? 1
                                             : -1;
  // pos + extra is the index of the sequence's last byte, so a sequence cut off by the end is
  // refused before it is read.
  if (extra < 0 || pos + extra >= utf8.size()) return kReplacement;
  // Keeps the lead's payload bits: the mask is 0x1F, 0x0F or 0x07 for 1, 2 or 3 further bytes.
  char32_t c = lead & (0x3F >> extra);
  for (int i = 1; i <= extra; ++i) {
    auto next = static_cast<unsigned char>(utf8[pos + i]);
    if ((next & 0xC0) != 0x80) return kReplacement;
    c = c << 6 | (next & 0x3F);
  }
  bool overlong = (extra == 2 && c < 0x800) || (extra == 3 && c < 0x10000);
  if (overlong || c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) return kReplacement;
  length = static_cast<std::size_t>(extra) + 1;
  return c;
}

}  // namespace

std::u16string Utf8ToUnicode(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  for (std::size_t pos = 0, length = 0; pos < utf8.size(); pos += length)
    AppendUnicode(out, DecodeSequence(utf8, pos, length));
  return out;
}

std::string UnicodeToUtf8(std::u16string_view text) {
  std::string out;
  // Three bytes per unit is the most needed, as a surrogate pair takes four for two units.
  out.reserve(text.size() * 3);
  for (std::size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // The increment consumes the low half, so the loop does not meet it again as unpaired.
      c = 0x10000 + ((c - 0xD800) << 10) + (text[++i] - 0xDC00);
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kReplacement;
    }
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | c >> 6);
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | c >> 12);
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | c >> 18);
      out += static_cast<char>(0x80 | (c >> 12 & 0x3F));
      out += static_cast<char>(0x80 | (c >> 6 & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

}  // namespace platform
