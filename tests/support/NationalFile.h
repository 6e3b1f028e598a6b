// National files for tests, written the way the publisher writes them: 15 columns, text
// columns quoted, code page 932, CR LF.
#pragma once

#include <string>
#include <string_view>
#include <vector>

// Code page 932 bytes of a text given in the source's own encoding.
std::string Ansi(std::u16string_view text);

struct NationalRow {
  std::u16string code, prefecture, city, townArea;
};

// One row as the national file holds it, without its line end.
std::string NationalLine(const NationalRow& row);
// Every row followed by CR LF.
std::string NationalFile(const std::vector<NationalRow>& rows);

// The bundled national file of the repository.
inline constexpr const char* kBundledNationalFile = KELMORA_NATIONAL_FILE;
