// Converting the rows of a table through the address reader: the address in one or several
// columns to its code, a code to its places, or a code checked against the address beside it.
// Every row gets a result; a row that cannot be read keeps its text and says why.
#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "TableText.h"
#include "address/AddressReader.h"

namespace addresslist {

// What the conversion asks: the reader itself, or a stand-in in tests.
class Lookup {
 public:
  virtual ~Lookup() = default;
  virtual address::Reading Read(std::u16string_view address) const = 0;
  virtual std::vector<address::CodePlace> PlacesOf(std::string_view sevenDigits) const = 0;
};

class ReaderLookup : public Lookup {
 public:
  explicit ReaderLookup(std::unique_ptr<const address::AddressReader> reader) : reader_(std::move(reader)) {}
  address::Reading Read(std::u16string_view address) const override { return reader_->Read(address); }
  std::vector<address::CodePlace> PlacesOf(std::string_view sevenDigits) const override {
    return reader_->PlacesOf(sevenDigits);
  }

 private:
  std::unique_ptr<const address::AddressReader> reader_;
};

enum class Direction { AddressToCode, CodeToAddress, CheckCode };

// Which columns (from 0) hold what. Several address columns are joined with a space between
// their texts, in the order given.
struct Columns {
  Direction direction = Direction::AddressToCode;
  std::vector<int> address;
  int code = -1;
};

// Whether the code in the table agrees with the address beside it.
enum class Agreement { NotAsked, Agrees, Differs, Undecided };

struct RowResult {
  address::Reading reading;  // for a code, its places: one place a match, several ambiguous
  Agreement agreement = Agreement::NotAsked;
  bool picked = false;  // the user chose reading.codes[0] among the candidates
};

// The seven ASCII digits of a code as people write it: 1000005, 100-0005, 〒100-0005, full-width
// digits, spaces around it, or six digits where a spreadsheet dropped the leading 0.
std::optional<std::string> SevenDigits(std::u16string_view text);

// The address of a row: its address columns' texts, joined by a space; missing cells are empty.
std::u16string AddressOf(const Row& row, const std::vector<int>& columns);

RowResult ConvertRow(const Lookup& lookup, const Row& row, const Columns& columns);

// Converts the rows from `first` on (1 to leave a header row out), on a few threads; the results
// are those of ConvertRow row by row, in the table's order. keepGoing is asked, on the calling
// thread, every kRowsPerStep rows with the count done; when it answers false the conversion stops
// there and what was done so far is returned. lookup is called from several threads at once.
inline constexpr std::size_t kRowsPerStep = 256;
std::vector<RowResult> ConvertRows(const Lookup& lookup, const Table& table, std::size_t first, const Columns& columns,
                                   const std::function<bool(std::size_t done)>& keepGoing = {});

// The Japanese words of the window and of the saved table.
std::u16string_view VerdictText(const RowResult& result);  // 一致 候補あり 市区町村まで 不明, 選択済み
std::u16string_view ReasonText(address::Reason reason);
std::u16string_view AgreementText(Agreement agreement);  // 一致 不一致 判定できず

// Whether a row needs a look: anything but a match, or a code that does not agree.
bool NeedsLook(const RowResult& result);

// How many rows have each verdict (indexed by address::Verdict), and, when codes were checked,
// each agreement (indexed by Agreement).
struct Counts {
  std::array<std::size_t, 4> verdicts{};
  std::array<std::size_t, 4> agreements{};
  std::size_t picked = 0;
};
Counts CountResults(const std::vector<RowResult>& results);

}  // namespace addresslist
