/*
 * Builds national and business file bytes from rows and splits such bytes back into lines. Each
 * row is joined as UTF-16 and converted to code page 932 in one go; the CR LF is added after that,
 * as bytes. FileLines undoes only the line ends, so its lines stay in the code page.
 */
#include "NationalFile.h"

#include <algorithm>

#include "platform/text/AnsiText.h"

std::string Ansi(std::u16string_view text) { return platform::UnicodeToAnsi(text); }

std::string NationalLine(const NationalRow& row) {
  return Ansi(u"01101,\"060  \",\"" + row.code + u"\",\"" + row.prefectureKana + u"\",\"" + row.cityKana + u"\",\"" +
              row.townAreaKana + u"\",\"" + row.prefecture + u"\",\"" + row.city + u"\",\"" + row.townArea +
              u"\",0,0,0,0,0,0");
}

std::string NationalFile(const std::vector<NationalRow>& rows) {
  std::string file;
  for (const NationalRow& row : rows) file += NationalLine(row) + "\r\n";
  return file;
}

std::string BusinessLine(const BusinessRow& row) {
  // The column after the code is its first three characters padded to five: 0600001 gives 060 and
  // two spaces.
  return Ansi(u"\"01101\",\"\",\"" + row.name + u"\",\"" + row.prefecture + u"\",\"" + row.city + u"\",\"" +
              row.townArea + u"\",\"" + row.street + u"\",\"" + row.code + u"\",\"" + row.code.substr(0, 3) +
              u"  \",\"\",0,0,0");
}

std::string BusinessFileBytes(const std::vector<BusinessRow>& rows) {
  std::string file;
  for (const BusinessRow& row : rows) file += BusinessLine(row) + "\r\n";
  return file;
}

platform::LineList FileLines(const std::string& fileBytes) {
  platform::LineList lines;
  for (std::size_t start = 0; start < fileBytes.size();) {
    // Without a further CR LF, find gives npos and min turns it into the size, so a last line
    // without an end still counts.
    std::size_t end = std::min(fileBytes.find("\r\n", start), fileBytes.size());
    lines.Add(std::string_view(fileBytes).substr(start, end - start));
    start = end + 2;
  }
  return lines;
}
