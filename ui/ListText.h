// A list text as the items of a drop-down list.
#pragma once

#include <QString>
#include <QStringList>

// The lines of text: a line ends at LF, CR or CR LF, and a line end at the very end of the text
// adds no empty line ("A\nB\n" gives A and B; "A\n\n" gives A and an empty line).
QStringList TextLines(const QString& text);
