// The address reader over a mixed list of 100,000 addresses (bench/address_lines.py, made from
// the bundled national file), beside a plain matcher:
//   AddressReaderBuild   building the reader's indexes from the rows in memory
//   AddressToCode        reading every address of the list on one thread; the time is for the
//                        whole list, the counter rows_per_s
//   AddressListToCode    the same list as a table of one column converted by ConvertRows, the
//                        whole job of the list window and kelmora-convert, on its worker threads
//   CodeToAddress        the places of 100,000 codes of the national file, the same way
//   PythonAddressMatch   bench/address_match.py over the same list: NFKC and the longest
//                        prefecture and city prefix only (reading and preparing left out)
//   KelmoraQueryMatch    kelmora-query answering one match: its peak resident size beside
//                        KelmoraQuerySplit's is what the reader costs in memory
#include <benchmark/benchmark.h>

#include <fstream>

#include "ChildBenchmarks.h"
#include "ChildProcess.h"
#include "PreparedStore.h"
#include "ScratchData.h"
#include "address/AddressReader.h"
#include "addresslist/Conversion.h"
#include "platform/Utf8.h"

namespace {

const std::string kScripts = KELMORA_BENCH_SCRIPTS;
constexpr int kAddresses = 100000;

// The list's folder, made once.
const ScratchData& ListFolder() {
  static const ScratchData folder;
  static const bool written = RunChild({KELMORA_PYTHON, kScripts + "/address_lines.py", KELMORA_NATIONAL_FILE,
                                        std::to_string(kAddresses), folder / "addresses.txt"},
                                       "/dev/null", "/dev/null")
                                  .Succeeded();
  if (!written) throw std::runtime_error("address_lines.py failed");
  return folder;
}

const std::vector<std::u16string>& Addresses() {
  static const std::vector<std::u16string> addresses = [] {
    std::vector<std::u16string> lines;
    std::ifstream in(ListFolder() / "addresses.txt");
    for (std::string line; std::getline(in, line);) lines.push_back(platform::Utf8ToUnicode(line));
    return lines;
  }();
  return addresses;
}

const address::AddressReader& Reader() {
  SearchProgram& store = PreparedStore::Get().Store();
  static const address::AddressReader reader(*store.NationalRows, store.Businesses.Rows());
  return reader;
}

void BM_AddressReaderBuild(benchmark::State& state) {
  SearchProgram& store = PreparedStore::Get().Store();
  const platform::LineList& businesses = store.Businesses.Rows();
  for (auto _ : state) address::AddressReader reader(*store.NationalRows, businesses);
}
BENCHMARK(BM_AddressReaderBuild)->Name("AddressReaderBuild")->Unit(benchmark::kMillisecond);

void BM_AddressToCode(benchmark::State& state) {
  const address::AddressReader& reader = Reader();
  const std::vector<std::u16string>& addresses = Addresses();
  for (auto _ : state)
    for (const std::u16string& line : addresses) benchmark::DoNotOptimize(reader.Read(line));
  state.counters["rows_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * addresses.size()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AddressToCode)->Name("AddressToCode")->Unit(benchmark::kMillisecond);

void BM_AddressListToCode(benchmark::State& state) {
  SearchProgram& store = PreparedStore::Get().Store();
  static const addresslist::ReaderLookup lookup(
      std::make_unique<const address::AddressReader>(*store.NationalRows, store.Businesses.Rows()));
  addresslist::Table table;
  for (const std::u16string& line : Addresses()) table.push_back({line});
  const addresslist::Columns columns{addresslist::Direction::AddressToCode, {0}, -1};
  for (auto _ : state) benchmark::DoNotOptimize(addresslist::ConvertRows(lookup, table, 0, columns));
  state.counters["rows_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * table.size()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_AddressListToCode)->Name("AddressListToCode")->UseRealTime()->Unit(benchmark::kMillisecond);

void BM_CodeToAddress(benchmark::State& state) {
  const address::AddressReader& reader = Reader();
  const platform::LineList& rows = *PreparedStore::Get().Store().NationalRows;
  std::vector<std::string> codes;
  for (int i = 0; static_cast<int>(codes.size()) < kAddresses; i = (i + 7) % rows.Count())
    codes.emplace_back(rows[i].substr(rows[i].find(",\"", rows[i].find(",\"") + 2) + 2, 7));
  for (auto _ : state)
    for (const std::string& code : codes) benchmark::DoNotOptimize(reader.PlacesOf(code));
  state.counters["rows_per_s"] =
      benchmark::Counter(static_cast<double>(state.iterations() * codes.size()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_CodeToAddress)->Name("CodeToAddress")->Unit(benchmark::kMillisecond);

void BM_PythonAddressMatch(benchmark::State& state) {
  Addresses();  // the list is written first
  ReportScriptSeconds(
      state, {KELMORA_PYTHON, kScripts + "/address_match.py", KELMORA_NATIONAL_FILE, ListFolder() / "addresses.txt"});
}
BENCHMARK(BM_PythonAddressMatch)->Name("PythonAddressMatch")->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_KelmoraQueryMatch(benchmark::State& state) { ReportQueryPeak(state, "match\t東京都千代田区丸の内1-1-1\n"); }
BENCHMARK(BM_KelmoraQueryMatch)
    ->Name("KelmoraQueryMatch")
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond)
    ->ComputeStatistics("max", Largest);

}  // namespace
