#include "FormFont.h"

#include <QStringList>

namespace {

// Stand-ins in order of preference: the IPA face of the same build, then the Japanese faces that
// Windows itself has, so that a system without the design font still shows Japanese.
QFont DesignFont(const QString& family, const QString& standIn) {
  for (const QString& face :
       {standIn, QStringLiteral("Yu Gothic UI"), QStringLiteral("Meiryo UI"), QStringLiteral("MS UI Gothic")})
    if (!QFont::substitutes(family).contains(face)) QFont::insertSubstitution(family, face);
  QFont font(family);
  font.setPixelSize(12);
  return font;
}

}  // namespace

QFont FormFont() { return DesignFont(QStringLiteral(u"ＭＳ Ｐゴシック"), QStringLiteral("IPAPGothic")); }

QFont CodeEntryFont() { return DesignFont(QStringLiteral(u"ＭＳ ゴシック"), QStringLiteral("IPAGothic")); }
