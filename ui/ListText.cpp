/*
 * Cuts the text into lines in a single pass.
 */
#include "ListText.h"

QStringList TextLines(const QString& text) {
  QStringList lines;
  qsizetype start = 0;
  for (qsizetype pos = 0; pos < text.size(); ++pos) {
    QChar c = text[pos];
    if (c != u'\n' && c != u'\r') continue;
    lines.append(text.mid(start, pos - start));
    // Skips the LF of a CR LF, so "A\r\nB" gives A and B with no empty line between.
    if (c == u'\r' && pos + 1 < text.size() && text[pos + 1] == u'\n') ++pos;
    start = pos + 1;
  }
  if (start < text.size()) lines.append(text.mid(start));
  return lines;
}
