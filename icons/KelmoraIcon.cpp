/*
 * Gathers the entries directly under the resource folder :/icons into one icon.
 */
#include "KelmoraIcon.h"

#include <QDirIterator>

QIcon KelmoraIcon() {
  QIcon icon;
  for (QDirIterator renderings(QStringLiteral(":/icons")); renderings.hasNext();) icon.addFile(renderings.next());
  return icon;
}
