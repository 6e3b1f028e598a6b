#include "NationalCheck.h"

#include <algorithm>
#include <bitset>
#include <string_view>

#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/text/AnsiText.h"
#include "platform/text/LineList.h"
#include "platform/text/MarkedText.h"

namespace updprobe {
namespace {

constexpr int kFields = 15, kMunicipalityField = 0, kCodeField = 2, kPrefectureField = 6;
constexpr int kPrefectures = 47;
constexpr int kLeastShare = 90;  // per cent of the installed rows

bool Digits(std::string_view text, std::size_t count) {
  return text.size() == count && std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; });
}

// True when every character decodes: a byte sequence outside code page 932 decodes to the
// code page's default character, which is valid only where it stands for itself.
bool IsValidAnsi(std::string_view text) {
  if (platform::IsCanonicalAnsi(text)) return true;
  for (std::size_t pos = 0; pos < text.size();) {
    std::size_t length = platform::CharLength(text, pos);
    std::string_view character = text.substr(pos, length);
    if (character != "\x81\x45" &&
        platform::AnsiToUnicode(character).find(platform::kInvalidAnsiChar) != std::u16string::npos)
      return false;
    pos += length;
  }
  return true;
}

NationalCheck Failed(std::u16string reason) { return {false, std::move(reason), 0}; }

std::u16string RowText(int index) {
  std::string number = std::to_string(index + 1);
  return std::u16string(number.begin(), number.end());
}

}  // namespace

int CountRows(const std::filesystem::path& file) {
  platform::LineList lines;
  try {
    lines.LoadFromFile(file);
  } catch (const platform::Exception&) {
    return -1;
  }
  return lines.Count();
}

NationalCheck CheckNationalFile(const std::filesystem::path& candidate, const std::filesystem::path& installed) {
  std::string bytes;
  if (platform::ReadWholeFile(candidate, bytes) != 0) return Failed(u"新しいデータを読めません");
  if (platform::FindByteOrderMark(bytes).encoding != platform::TextEncoding::Ansi)
    return Failed(u"新しいデータがシフトJISのテキストではありません（BOM があります）");
  if (!IsValidAnsi(bytes)) return Failed(u"新しいデータにシフトJISでない文字があります");
  bytes = {};

  platform::LineList lines, fields;
  try {
    lines.LoadFromFile(candidate);
  } catch (const platform::Exception&) {
    return Failed(u"新しいデータを読めません");
  }
  std::bitset<kPrefectures + 1> prefectures;
  for (int i = 0; i < lines.Count(); ++i) {
    fields.SetCommaText(lines[i]);
    if (fields.Count() != kFields)
      return Failed(u"新しいデータの " + RowText(i) + u" 行目の項目が 15 個ではありません");
    std::string_view municipality = fields[kMunicipalityField];
    int prefecture = Digits(municipality, 5) ? (municipality[0] - '0') * 10 + (municipality[1] - '0') : 0;
    if (prefecture < 1 || prefecture > kPrefectures || fields[kPrefectureField].empty())
      return Failed(u"新しいデータの " + RowText(i) + u" 行目の都道府県が正しくありません");
    if (!Digits(fields[kCodeField], 7))
      return Failed(u"新しいデータの " + RowText(i) + u" 行目の郵便番号が7桁の数字ではありません");
    prefectures.set(static_cast<std::size_t>(prefecture));
  }
  if (static_cast<int>(prefectures.count()) != kPrefectures)
    return Failed(u"新しいデータに47都道府県がそろっていません");
  int installedRows = CountRows(installed);
  if (installedRows > 0 &&
      static_cast<long long>(lines.Count()) * 100 < static_cast<long long>(installedRows) * kLeastShare)
    return Failed(u"新しいデータの件数が今のデータより大幅に少なくなっています");
  return {true, {}, lines.Count()};
}

}  // namespace updprobe
