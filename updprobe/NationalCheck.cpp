#include "NationalCheck.h"

#include <algorithm>
#include <array>
#include <bitset>
#include <functional>
#include <string_view>
#include <system_error>
#include <vector>

#include "platform/Exceptions.h"
#include "platform/FileSystem.h"
#include "platform/text/AnsiText.h"
#include "platform/text/LineList.h"
#include "platform/text/MarkedText.h"

namespace updprobe {
namespace {

constexpr int kFields = 15, kMunicipalityField = 0, kCodeField = 2, kPrefectureField = 6;
constexpr int kPrefectures = 47;
constexpr int kBusinessFields = 13, kBusinessCodeField = 7;

// The files bundled with this version, as published: their rows and bytes. The rows a new
// file must reach are counted from the installed file's rows but never from more than these, so
// a file that an earlier version let in, or that was copied in by hand, cannot lock out the
// genuine data. Its size is bounded by these alone: a bound that grew with each installed file
// would let successive files each a little under it grow without end.
constexpr long long kPublishedRows = 124495, kPublishedBytes = 12235611;
constexpr long long kPublishedBusinessRows = 22428, kPublishedBusinessBytes = 2551116;
constexpr long long kLeastRowShare = 90;   // per cent of the rows of the installed file
constexpr long long kMostSizeShare = 150;  // per cent of the bytes of the bundled file
// The published file repeats a few rows word for word (about 3 in 1,000); far more than that
// is data copied over itself.
constexpr long long kMostRepeatsPerMille = 10;

// The prefectures in code order (01 北海道 … 47 沖縄県), as the national file names them. The
// store names a file after each, so no other name may come in.
constexpr std::array<std::u16string_view, kPrefectures> kPrefectureNames = {
    u"北海道", u"青森県", u"岩手県", u"宮城県",   u"秋田県", u"山形県",   u"福島県", u"茨城県", u"栃木県", u"群馬県",
    u"埼玉県", u"千葉県", u"東京都", u"神奈川県", u"新潟県", u"富山県",   u"石川県", u"福井県", u"山梨県", u"長野県",
    u"岐阜県", u"静岡県", u"愛知県", u"三重県",   u"滋賀県", u"京都府",   u"大阪府", u"兵庫県", u"奈良県", u"和歌山県",
    u"鳥取県", u"島根県", u"岡山県", u"広島県",   u"山口県", u"徳島県",   u"香川県", u"愛媛県", u"高知県", u"福岡県",
    u"佐賀県", u"長崎県", u"熊本県", u"大分県",   u"宮崎県", u"鹿児島県", u"沖縄県"};

// The same names as the ANSI text the rows hold; index 0 is prefecture 01.
const std::vector<std::string>& AnsiPrefectureNames() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> ansi;
    for (std::u16string_view name : kPrefectureNames) ansi.push_back(platform::UnicodeToAnsi(name));
    return ansi;
  }();
  return names;
}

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

platform::Failure Failed(std::u16string reason) { return platform::Failure{std::move(reason)}; }

std::u16string Number(long long number) {
  std::string digits = std::to_string(number);
  return std::u16string(digits.begin(), digits.end());
}

std::u16string RowText(int index) { return Number(index + 1); }

std::u16string Quoted(int prefecture) { return u"「" + std::u16string(kPrefectureNames[prefecture - 1]) + u"」"; }

// Rows repeated word for word beyond the first of each. Rows are told apart by their hashes:
// sorting them is cheaper than a set of the rows, and a chance collision among the rows of a
// data file would count one repeat too many.
long long Repeats(const platform::LineList& lines) {
  std::vector<std::size_t> rowHashes;
  rowHashes.reserve(static_cast<std::size_t>(lines.Count()));
  for (int i = 0; i < lines.Count(); ++i) rowHashes.push_back(std::hash<std::string_view>{}(lines[i]));
  std::sort(rowHashes.begin(), rowHashes.end());
  return lines.Count() - (std::unique(rowHashes.begin(), rowHashes.end()) - rowHashes.begin());
}

// Why the file repeats too many rows, or empty.
std::u16string TooManyRepeats(long long rows, long long repeats) {
  if (repeats * 1000 <= rows * kMostRepeatsPerMille) return {};
  return u"新しいデータに同じ内容の行が多すぎます（" + Number(repeats) + u" 行）";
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

namespace {

// The reading rule both files share: ANSI text without a byte-order mark, every character of
// code page 932, cut into lines as the store cuts them. Empty when lines holds the file, else
// why not.
std::u16string ReadCandidate(const std::filesystem::path& candidate, long long mostBytes, platform::LineList& lines) {
  // The size first: a file far too large is not read at all.
  std::error_code error;
  std::uintmax_t size = std::filesystem::file_size(candidate, error);
  if (!error && size > static_cast<std::uintmax_t>(mostBytes))
    return u"新しいデータが今のデータより大幅に大きくなっています";
  platform::Result<std::string> read = platform::ReadWholeFile(candidate);
  if (!read) return u"新しいデータを読めません";
  std::string& bytes = *read;
  if (static_cast<long long>(bytes.size()) > mostBytes) return u"新しいデータが今のデータより大幅に大きくなっています";
  if (platform::FindByteOrderMark(bytes).encoding != platform::TextEncoding::Ansi)
    return u"新しいデータがシフトJISのテキストではありません（BOM があります）";
  if (!IsValidAnsi(bytes)) return u"新しいデータにシフトJISでない文字があります";
  bytes = {};
  try {
    lines.LoadFromFile(candidate);
  } catch (const platform::Exception&) {
    return u"新しいデータを読めません";
  }
  return {};
}

}  // namespace

platform::Result<int> CheckNationalFile(const std::filesystem::path& candidate,
                                        const std::filesystem::path& installed) {
  platform::LineList lines, fields;
  if (std::u16string unread = ReadCandidate(candidate, kPublishedBytes * kMostSizeShare / 100, lines); !unread.empty())
    return Failed(unread);
  const std::vector<std::string>& names = AnsiPrefectureNames();
  std::bitset<kPrefectures + 1> prefectures;
  int previous = 0;
  for (int i = 0; i < lines.Count(); ++i) {
    fields.SetCommaText(lines[i]);
    if (fields.Count() != kFields)
      return Failed(u"新しいデータの " + RowText(i) + u" 行目の項目が 15 個ではありません");
    std::string_view municipality = fields[kMunicipalityField];
    int prefecture = Digits(municipality, 5) ? (municipality[0] - '0') * 10 + (municipality[1] - '0') : 0;
    if (prefecture < 1 || prefecture > kPrefectures)
      return Failed(u"新しいデータの " + RowText(i) + u" 行目の都道府県が正しくありません");
    if (fields[kPrefectureField] != names[static_cast<std::size_t>(prefecture - 1)])
      return Failed(u"新しいデータの " + RowText(i) + u" 行目の都道府県名が" + Quoted(prefecture) + u"ではありません");
    if (!Digits(fields[kCodeField], 7))
      return Failed(u"新しいデータの " + RowText(i) + u" 行目の郵便番号が7桁の数字ではありません");
    // Each prefecture is one run of rows, the runs in code order: the store writes one file per run.
    if (prefecture < previous) {
      if (prefectures.test(static_cast<std::size_t>(prefecture)))
        return Failed(u"新しいデータの " + RowText(i) + u" 行目で" + Quoted(prefecture) +
                      u"の行が2か所に分かれています");
      return Failed(u"新しいデータの " + RowText(i) + u" 行目の都道府県がコードの順に並んでいません");
    }
    previous = prefecture;
    prefectures.set(static_cast<std::size_t>(prefecture));
  }
  if (static_cast<int>(prefectures.count()) != kPrefectures)
    return Failed(u"新しいデータに47都道府県がそろっていません");
  long long rows = lines.Count(), repeats = Repeats(lines);
  if (std::u16string repeated = TooManyRepeats(rows, repeats); !repeated.empty()) return Failed(repeated);
  long long installedRows = CountRows(installed);
  long long leastRows = std::min(installedRows, kPublishedRows) * kLeastRowShare;
  if (installedRows > 0 && (rows - repeats) * 100 < leastRows)
    return Failed(u"新しいデータの件数が今のデータより大幅に少なくなっています");
  return lines.Count();
}

platform::Result<int> CheckBusinessFile(const std::filesystem::path& candidate,
                                        const std::filesystem::path& installed) {
  platform::LineList lines, fields;
  if (std::u16string unread = ReadCandidate(candidate, kPublishedBusinessBytes * kMostSizeShare / 100, lines);
      !unread.empty())
    return Failed(unread);
  if (lines.Count() == 0) return Failed(u"新しいデータに行がありません");
  for (int i = 0; i < lines.Count(); ++i) {
    fields.SetCommaText(lines[i]);
    if (fields.Count() != kBusinessFields)
      return Failed(u"新しいデータの " + RowText(i) + u" 行目の項目が 13 個ではありません");
    if (!Digits(fields[kBusinessCodeField], 7))
      return Failed(u"新しいデータの " + RowText(i) + u" 行目の郵便番号が7桁の数字ではありません");
  }
  long long rows = lines.Count(), repeats = Repeats(lines);
  if (std::u16string repeated = TooManyRepeats(rows, repeats); !repeated.empty()) return Failed(repeated);
  long long installedRows = CountRows(installed);
  if (installedRows > 0 && (rows - repeats) * 100 < std::min(installedRows, kPublishedBusinessRows) * kLeastRowShare)
    return Failed(u"新しいデータの件数が今のデータより大幅に少なくなっています");
  return lines.Count();
}

}  // namespace updprobe
