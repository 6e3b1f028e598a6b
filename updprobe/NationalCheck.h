// The checks new national data must pass before it may replace the installed file.
#pragma once

#include <filesystem>
#include <string>

#include "platform/Result.h"

namespace updprobe {

// The candidate must read as the national file does (ANSI text, no byte-order mark, no bytes
// that are not code page 932) and have the published shape, which the store relies on: every
// row has the publisher's 15 fields with a 5-digit municipality code and a 7-digit postal code;
// the code's first two digits name the prefecture (01 北海道 … 47 沖縄県) and the row carries
// that prefecture's own name; all 47 are there, each in one run of rows, in code order. It must
// not repeat rows word for word beyond the few the published file does. Measured against the
// installed file, when there is one that reads, it must hold at least 90 % of its rows (counting
// each distinct row once), never more than the published file's, so what a bad install left
// cannot raise the floor; and it may be at most 150 % of the bundled file's bytes, a bound that
// no installed file moves. Gives the candidate's rows.
platform::Result<int> CheckNationalFile(const std::filesystem::path& candidate, const std::filesystem::path& installed);

// The business file (JIGYOSYO.CSV) must read the same way and have the publisher's 13 fields in
// every row with a 7-digit postal code in the eighth, the same bound on repeated rows and on its
// size against the bundled business file, and at least 90 % of the installed business file's
// rows (counted as for the national file); nothing installed sets no floor.
platform::Result<int> CheckBusinessFile(const std::filesystem::path& candidate, const std::filesystem::path& installed);

// The rows of a national file under the reading rule; -1 when it cannot be read.
int CountRows(const std::filesystem::path& file);

}  // namespace updprobe
