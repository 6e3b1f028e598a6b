/*
 * Groups consecutive rows into one run per town area in a single pass, carrying only whether the
 * last run still waits for its closing bracket. Runs hold row indices, so joining needs the same
 * list, unchanged.
 */
#include "platform/text/TownAreaRows.h"

#include <string_view>

#include "platform/text/AnsiText.h"

namespace platform {

namespace {

constexpr int kTownAreaFields = 9;

// A town area that opens a bracket it does not close goes on in the next rows of its code.
bool LeavesBracketOpen(std::string_view townArea) {
  std::u16string text = AnsiToUnicode(townArea);
  // Only the last opening bracket counts: "（A）（B" is open, "（A）" is not.
  std::size_t open = text.rfind(u'（');
  return open != std::u16string::npos && text.find(u'）', open) == std::u16string::npos;
}

bool ClosesBracket(std::string_view townArea) { return AnsiToUnicode(townArea).find(u'）') != std::u16string::npos; }

}  // namespace

std::vector<TownAreaRun> TownAreaRuns(const LineList& nationalRows) {
  std::vector<TownAreaRun> runs;
  LineList fields;
  bool open = false;
  for (int i = 0; i < nationalRows.Count(); ++i) {
    fields.SetCommaText(nationalRows[i], kTownAreaFields);
    if (fields.Count() < kTownAreaFields) continue;
    // open is set only after a push, so back() exists. A skipped short row breaks the run: with
    // first 4 and count 2, only row 6 continues it.
    if (open && runs.back().code == fields[2] && runs.back().first + runs.back().count == i) {
      ++runs.back().count;
      open = !ClosesBracket(fields[8]);
      continue;
    }
    // The code is copied because the next split replaces what fields holds.
    runs.push_back({i, 1, std::string(fields[2])});
    open = LeavesBracketOpen(fields[8]);
  }
  return runs;
}

std::string JoinedTownArea(const LineList& nationalRows, const TownAreaRun& run) {
  std::string text;
  LineList fields;
  for (int i = run.first; i < run.first + run.count; ++i) {
    fields.SetCommaText(nationalRows[i], kTownAreaFields);
    text += fields[8];
  }
  return text;
}

}  // namespace platform
