// The notes that the national file writes in brackets after a town area's name, read into the
// name the town area answers to and a rule that the numbers of an address are checked against.
//
// A town area too long for one row goes on in the next rows of its code (platform/text/
// TownAreaRows.h finds those runs); its text here is the rows' column 8 joined.
//
// Read (digits full-width as the file writes them, or ASCII):
// - the catch-alls, never a name: 以下に掲載がない場合, 〇〇の次に番地がくる場合 (also with the 番地 it
//   takes: 〇〇の次に４２７番地以降がくる場合), and 〇〇一円 where 〇〇 names the municipality (a town
//   area named just 一円 is a real place);
// - ranges and lists of 丁目, 番地 (or 番), 号 and 地割: １～１９丁目, ４丁目, １・３・５番地,
//   １～５番地、７番地, １、２丁目 (a number without a unit takes the next one's), ５００番地以上,
//   ３番地以下, ４２７番地以降, 第１地割～第５地割, and a 丁目 with its 番地 (１丁目１～１３番地);
// - a range of 地割 at the end of the name itself (種市第１５地割～第２１地割（鹿糠、小路合）): the
//   name is what stands before it, and the 地割 limit it besides its note;
// - the kind of number alone: （丁目）, （番地）, （無番地）;
// - the rest of a town area: （その他）, （上記以外）, decided against its siblings (FitsOf);
// - exclusions: （…を除く）, and 「…を除く」 or 「…」を除く after one item (下久保「１７４を除く」); a
//   quoted part of another form narrows its item in a way not read (東堀川通塩小路下る「５－３」):
//   an address the item itself does not take, it does not take either, any other it cannot tell;
// - names the code covers: （Ａ、Ｂ、Ｃ）, each found at the start of the text after the town area
//   (a leading 大字, 字 or 地割 skipped) or at the end of the text before it, mixed freely with
//   numbers; where the address names one of them, it is none of the others. Kyoto's street
//   directions (（烏丸通松原下る、烏丸通万寿寺上る）) are compared with the address's street however
//   either is written (烏丸松原下ル; StreetDirections.h);
// - buildings: （次のビルを除く）, the town area less the buildings with codes of their own; a
//   floor （１階） or （地階・階層不明） after a building's name, also written after a note of
//   the building's own (名駅ミッドランドスクエア（高層棟）１階).
// Any other note (番地 with a branch number or a letter, ５３５－１ or １２３－イ; words about
// numbers this code does not know; text after the closing bracket; a bracket never closed) gives
// CannotTell for every address, so that the reader never trusts it.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace address {

// Whether an address may carry a town area's code, as far as its note decides.
enum class Fit {
  Allowed,
  NotAllowed,
  CannotTell,  // the note is about things the address does not say
};

// What the reader found in the address around the town area.
struct AddressNumbers {
  // Numbers written with their unit: 丁目 or 丁, 番地 or 番, 号, 地割.
  std::optional<int> chome{}, banchi{}, go{}, chiwari{};
  // Numbers joined by hyphens or の with no unit written ("5-1-3"), in order. A note counts them
  // as its own units: the first is the 丁目 of a note on 丁目, the 番地 of a note on 番地.
  std::vector<int> unlabeled{};
  std::optional<int> floor{};  // 階 or F above ground
  bool basement = false;       // 地下, B1, 地階
  // The text names one of the buildings that have codes of their own in this town area.
  bool namesBuilding = false;
  // The text after the town area, and the text between the city and the town area (where Kyoto
  // writes its street directions), in the national file's form (full-width): for notes that
  // name the parts a code covers.
  std::u16string_view rest{}, before{};
  // The street description the address writes, as StreetKey gives it; empty for none.
  std::u16string_view street{};
};

// What a town area of a catch-all row stands for.
enum class CatchAll {
  None,           // a real town area
  Unlisted,       // 以下に掲載がない場合: every address the other rows do not list
  NumberFollows,  // 〇〇の次に番地がくる場合: the municipality's name followed directly by a number;
                  // its note, when it names the 番地 it takes, is checked like any other
  Whole,          // 〇〇一円: the whole municipality
};

class NoteRule;

// One town area's text read: its name, its note and what to print.
class TownArea {
 public:
  // merged: column 8 over the town area's rows; city: column 7, which 〇〇一円 is checked against.
  TownArea(std::u16string_view merged, std::u16string_view city);
  ~TownArea();
  TownArea(TownArea&&) noexcept;
  TownArea& operator=(TownArea&&) noexcept;

  CatchAll CatchAllKind() const { return catchAll_; }
  // The name before the note (大通西 for 大通西（１～１９丁目）, the building's name for a
  // floor); empty for a catch-all.
  const std::u16string& Name() const { return name_; }
  // The note without its brackets (for NumberFollows the 番地 it takes); empty without one.
  const std::u16string& Note() const { return note_; }
  // The town area as an answer prints it: the name without a note that limits numbers or
  // names, a building's floor kept (丸の内ＪＰタワー（１階）); empty for a catch-all.
  const std::u16string& Printed() const { return floorPrinted_.empty() ? name_ : floorPrinted_; }
  // A floor of a building, or its basement and unknown floors.
  bool IsBuildingFloor() const;
  // （次のビルを除く）: the town area less its buildings of their own codes.
  bool ExceptsBuildings() const;
  // （その他）: whatever its siblings do not take.
  bool IsRest() const;
  // False for a note of a form this code does not read: every address is CannotTell.
  bool NoteRead() const;
  // Whether the note counts 丁目 first, so that a hyphen chain's first number is a 丁目.
  bool CountsChome() const;
  // Whether the note lists street descriptions and nothing else, and whether it names the
  // address's street.
  bool ListsOnlyStreets() const;
  bool NamesStreet(const AddressNumbers& numbers) const;

  // This town area's note alone; a rest note is CannotTell here (see FitsOf). A catch-all's
  // fit says only what its note says: Allowed but for the 番地 a NumberFollows row names.
  Fit FitOf(const AddressNumbers& numbers) const;

 private:
  void LimitByChiwariInName();
  const NoteRule& Rule() const;

  CatchAll catchAll_ = CatchAll::None;
  std::u16string name_, note_, floorPrinted_;
  std::unique_ptr<const NoteRule> rule_;  // none for a town area without a note: every address fits
};

// The town areas of one city that share a name, decided together: a rest note is Allowed where
// every sibling is NotAllowed, NotAllowed where one is Allowed, CannotTell otherwise. One Fit per
// town area, in order. Where one sibling's note names the address's street, a sibling whose note
// lists only other streets is NotAllowed: Kyoto's towns of one name tell their blocks apart so.
// The numbers decide only where no sibling is CannotTell; otherwise every sibling that is not
// NotAllowed remains a candidate.
std::vector<Fit> FitsOf(std::span<const TownArea* const> siblings, const AddressNumbers& numbers);

}  // namespace address
