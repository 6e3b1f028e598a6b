// National files for tests, written the way the publisher writes them: 15 columns, text
// columns quoted, code page 932, CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/text/LineList.h"

// Code page 932 bytes of a text given in the source's own encoding.
std::string Ansi(std::u16string_view text);

// The reading columns hold the publisher's half-width katakana; tests that search by reading
// give their own.
struct NationalRow {
  std::u16string code, prefecture, city, townArea;
  std::u16string prefectureKana = u"ﾎｯｶｲﾄﾞｳ", cityKana = u"ｻｯﾎﾟﾛｼ", townAreaKana = u"ｷﾀ";
};

// One row as the national file holds it, without its line end.
std::string NationalLine(const NationalRow& row);
// Every row followed by CR LF.
std::string NationalFile(const std::vector<NationalRow>& rows);

// Business files, written the same way: 13 columns, the last three bare digits.
struct BusinessRow {
  std::u16string code, name, prefecture, city, townArea, street;
};
std::string BusinessLine(const BusinessRow& row);
std::string BusinessFileBytes(const std::vector<BusinessRow>& rows);

// A file's bytes as the store holds them: its lines without their CR LF ends.
platform::LineList FileLines(const std::string& fileBytes);

// The bundled national and business files of the repository.
inline constexpr const char* kBundledNationalFile = KELMORA_NATIONAL_FILE;
inline constexpr const char* kBundledBusinessFile = KELMORA_BUSINESS_FILE;
