// The town-area notes on any national rows: the runs of rows that make one town area cover the
// rows in order; any town area reads without a crash; its name and printed text come from its
// own text; and a note that is not read never lets an address in or out.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "address/TownAreaNotes.h"
#include "platform/text/AnsiText.h"
#include "platform/text/LineList.h"
#include "platform/text/TownAreaRows.h"

namespace {

void CheckTownArea(std::u16string_view text, std::u16string_view city, const address::AddressNumbers& numbers) {
  address::TownArea townArea(text, city);
  const std::u16string& name = townArea.Name();
  FUZZ_CHECK(text.substr(0, name.size()) == name);
  FUZZ_CHECK(townArea.Printed() == name || townArea.Printed() == text);
  if (townArea.CatchAllKind() != address::CatchAll::None) FUZZ_CHECK(townArea.Printed().empty());
  for (const address::AddressNumbers& each : {numbers, address::AddressNumbers{}}) {
    address::Fit fit = townArea.FitOf(each);
    if (!townArea.NoteRead()) FUZZ_CHECK(fit == address::Fit::CannotTell);
  }
  const address::TownArea* siblings[] = {&townArea, &townArea};
  FUZZ_CHECK(address::FitsOf(siblings, numbers).size() == 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string bytes(reinterpret_cast<const char*>(data), size);

  // The bytes as national rows: every row in at most one run, the runs in order.
  platform::LineList rows;
  std::size_t start = 0;
  for (std::size_t end; (end = bytes.find('\n', start)) != std::string::npos; start = end + 1) {
    rows.Add(platform::CanonicalAnsi(bytes.substr(start, end - start)));
  }
  rows.Add(platform::CanonicalAnsi(bytes.substr(start)));
  int next = 0;
  for (const platform::TownAreaRun& run : platform::TownAreaRuns(rows)) {
    FUZZ_CHECK(run.first >= next && run.count >= 1 && run.first + run.count <= rows.Count());
    next = run.first + run.count;
    platform::JoinedTownArea(rows, run);
  }

  // The first line as a town area, the rest as the text around it; the first bytes as numbers.
  const std::u16string text = platform::AnsiToUnicode(bytes);
  const std::size_t lineEnd = std::min(text.find(u'\n'), text.size());
  const std::u16string_view townArea = std::u16string_view(text).substr(0, lineEnd);
  const std::u16string_view around = std::u16string_view(text).substr(lineEnd);
  auto number = [&](std::size_t i) { return i < size ? data[i] % 40 : 0; };
  address::AddressNumbers numbers{.chome = number(0),
                                  .banchi = number(1) * 40 + number(2),
                                  .chiwari = number(3),
                                  .unlabeled = {number(4), number(5), number(6)},
                                  .floor = number(7),
                                  .basement = number(8) % 2 == 1,
                                  .namesBuilding = number(9) % 2 == 1,
                                  .rest = around,
                                  .before = around};
  CheckTownArea(townArea, around, numbers);
  return 0;
}
