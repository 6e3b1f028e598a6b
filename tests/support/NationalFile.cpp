#include "NationalFile.h"

#include "platform/text/AnsiText.h"

std::string Ansi(std::u16string_view text) { return platform::UnicodeToAnsi(text); }

std::string NationalLine(const NationalRow& row) {
  return Ansi(u"01101,\"060  \",\"" + row.code + u"\",\"ﾎｯｶｲﾄﾞｳ\",\"ｻｯﾎﾟﾛｼ\",\"ｷﾀ\",\"" + row.prefecture + u"\",\"" +
              row.city + u"\",\"" + row.townArea + u"\",0,0,0,0,0,0");
}

std::string NationalFile(const std::vector<NationalRow>& rows) {
  std::string file;
  for (const NationalRow& row : rows) file += NationalLine(row) + "\r\n";
  return file;
}
