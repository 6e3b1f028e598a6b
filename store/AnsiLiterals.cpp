/*
 * Defines one accessor per fixed text, each returning a reference to a string that lives until the
 * program ends.
 */
#include "AnsiLiterals.h"

#include "platform/text/AnsiText.h"

namespace literals {

// The function-local static converts on the first call, once even with several threads.
#define ANSI_LITERAL(name, text)                                   \
  const std::string& name() {                                      \
    static const std::string ansi = platform::UnicodeToAnsi(text); \
    return ansi;                                                   \
  }

ANSI_LITERAL(NoHit, u"該当なし！")
ANSI_LITERAL(CatchAllNational, u"以下に掲載がない場合")
ANSI_LITERAL(CatchAllPrefecture, u"以下に登録がない場合")
ANSI_LITERAL(UnknownTownArea, u"（町域不明）")
ANSI_LITERAL(ExceptBuildings, u"（次のビルを除く）")

}  // namespace literals
