// The national file writes a town area too long for one row over several consecutive rows of
// one code: the first row opens a bracket "（" and a later one closes it. These are the runs of
// rows that make one town area each, for every reader of the file that shows or checks whole
// town areas.
#pragma once

#include <string>
#include <vector>

#include "platform/text/LineList.h"

namespace platform {

struct TownAreaRun {
  int first = 0;  // the run's first row
  int count = 1;
  std::string code;  // column 2 of its rows
};

// The runs of the national file's rows, in file order. A row with fewer than nine fields is in
// no run.
std::vector<TownAreaRun> TownAreaRuns(const LineList& nationalRows);

// Column 8 of a run's rows joined: the town area's whole text, as ANSI text.
std::string JoinedTownArea(const LineList& nationalRows, const TownAreaRun& run);

}  // namespace platform
