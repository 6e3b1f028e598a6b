// The folding of the keyword search: two texts a reader takes for the same fold to the same
// text. Width forms fold as NFKC folds them (ﾏﾙﾉｳﾁ and マルノウチ, １ and 1, Ａ and A), hiragana to
// katakana, Latin letters to lower case; and between two kanji ヶ, ヵ, ケ and が (霞ヶ関, 霞が関)
// to ヶ, ノ, の and 之 (丸ノ内, 丸の内) to ノ. Searching folds both the texts and the query.
#pragma once

#include <string>
#include <string_view>

namespace platform {

// Appends text folded to out. Each call folds one text: kanji on either side of it do not count.
void AppendSearchFolded(std::u16string_view text, std::u16string& out);
std::u16string SearchFolded(std::u16string_view text);

}  // namespace platform
