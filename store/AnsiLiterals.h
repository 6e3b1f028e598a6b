// The store's own fixed texts, as the code page 932 bytes it compares and returns.
#pragma once

#include <string>

namespace literals {

const std::string& NoHit();               // 該当なし！
const std::string& CatchAllNational();    // 以下に掲載がない場合
const std::string& CatchAllPrefecture();  // 以下に登録がない場合
const std::string& UnknownTownArea();     // （町域不明）
const std::string& ExceptBuildings();     // （次のビルを除く）

}  // namespace literals
