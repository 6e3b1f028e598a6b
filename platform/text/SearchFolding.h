// The one reading of text that the keyword search and the address reader share: two texts a
// reader takes for the same fold to the same text.
//
// Each character folds by a table generated at build time (tools/gen_fold_tables.py):
// - width and compatibility forms as NFKC folds them (ﾏﾙﾉｳﾁ and マルノウチ, １ and 1, Ａ and A,
//   ㈱ and (株), compatibility ideographs and radicals to the unified kanji); Latin to lower case;
// - hiragana to katakana, and a kana with a sound mark to the kana and the combining mark (ガ to
//   カ U+3099, ﾊﾟ to ハ U+309A; ゛ and ﾞ are the combining mark): the kana typed before its mark,
//   as in ｶﾞ, is a prefix of it;
// - every hyphen, dash and minus (- ‐ ‑ ‒ – — ― − － ﹣) to "-"; the wave dashes 〜 and ～ to "~";
// - ヶ and ヵ to ガ (霞ヶ関 and 霞が関);
// - old and variant kanji to one form, the national file's where it writes one (髙 and 高, 﨑 and
//   崎, 澤 and 沢): Japanese old and new forms and JIS variants only, each folding straight to
//   its form, never through a third kanji; variation selectors are dropped.
// And by the character before it, never the one after:
// - after a kanji, ケ as ヶ, ッ as ツ, 之 as ノ (霞ケ関, 四ッ谷, 丸之内 as 霞が関, 四つ谷, 丸の内; の and
//   つ are ノ and ツ already as hiragana); ゲ, which folds to ケ and its mark, as ｹ then ﾞ;
// - after a digit, ー and ｰ as "-" (100ー0001, ３ー３).
// So the fold of a text's prefix is a prefix of the text's fold: a word typed a character at a
// time never loses a hit on the way. Rules that look ahead (ー or の between digits, センター)
// belong to their reader, not here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace platform {

// Appends text folded to out. Each call folds one text: what out holds already is not what comes
// before it. With origins, appends for each unit appended the index in text of the unit it comes
// from (one unit may give several, as ㈱ gives "(株)", or none, as a variation selector).
void AppendSearchFolded(std::u16string_view text, std::u16string& out, std::vector<std::uint32_t>* origins = nullptr);
std::u16string SearchFolded(std::u16string_view text);

// Appends the forms of a text that a search index holds for it: the fold without its spaces
// (ASCII and full-width), since a name typed with or without them is the same name; and, where a
// character folds by the one before it (霞ケ関), separator and the fold that ignores what comes
// before each character, so that a term starting at that character (ケ関) finds the text too.
void AppendIndexedForms(std::u16string_view text, char16_t separator, std::u16string& out);

// One character at a time, for a reader with rules of its own. c is a code point.
bool IsKanji(char32_t c);          // a CJK ideograph or 々
char32_t KanjiFolded(char32_t c);  // the form a kanji's variants fold to; c when it has none
bool IsHyphen(char32_t c);         // folds to "-" wherever it stands (ー only after a digit)

}  // namespace platform
