#include "FormFont.h"

#include <QStringList>

namespace {

QFont DesignFont(const QString& family, const QString& standIn) {
  if (!QFont::substitutes(family).contains(standIn)) QFont::insertSubstitution(family, standIn);
  QFont font(family);
  font.setPixelSize(12);
  return font;
}

}  // namespace

QFont FormFont() { return DesignFont(QStringLiteral(u"ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")); }

QFont CodeEntryFont() { return DesignFont(QStringLiteral(u"ＭＳ ゴシック"), QStringLiteral("IPAGothic")); }
