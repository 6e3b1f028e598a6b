// The two text rules that touch every byte, alone, on bytes already in memory: what they cost
// by themselves, to set beside the store's figures and their floors.
//   CanonicalCheck/NationalFile     the code page 932 check of the whole national file
//   CommaSplit/NationalFile         every national row split as far as the split reads it
//   CanonicalCheck/ListCitiesFile   the same check of 北海道.dat
//   CommaSplit/ListCitiesFile       every row of 北海道.dat split as far as ListCities reads it
#include <benchmark/benchmark.h>

#include "PreparedStore.h"
#include "RawFiles.h"
#include "platform/text/AnsiText.h"
#include "platform/text/LineList.h"
#include "store/SearchProgram.h"

namespace {

void CheckBytes(benchmark::State& state, const std::string& bytes) {
  for (auto _ : state) benchmark::DoNotOptimize(platform::IsCanonicalAnsi(bytes));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}

void SplitRows(benchmark::State& state, const std::string& path, int fieldsRead) {
  platform::LineList rows, fields;
  rows.LoadFromFile(path);
  for (auto _ : state)
    for (int i = 0; i < rows.Count(); ++i) {
      fields.SetCommaText(rows[i], fieldsRead);
      benchmark::DoNotOptimize(fields.Count());
    }
  state.SetLabel(std::to_string(rows.Count()) + " rows");
}

void BM_CheckNationalFile(benchmark::State& state) {
  static const std::string bytes = ReadRaw(KELMORA_NATIONAL_FILE);
  CheckBytes(state, bytes);
}
BENCHMARK(BM_CheckNationalFile)->Name("CanonicalCheck/NationalFile")->Unit(benchmark::kMillisecond);

void BM_SplitNationalRows(benchmark::State& state) {
  SplitRows(state, KELMORA_NATIONAL_FILE, SearchProgram::kNationalFieldsRead);
}
BENCHMARK(BM_SplitNationalRows)->Name("CommaSplit/NationalFile")->Unit(benchmark::kMillisecond);

void BM_CheckListCitiesFile(benchmark::State& state) {
  CheckBytes(state, PreparedStore::Get().File(PreparedStore::ListCitiesPrefecture()).bytes);
}
BENCHMARK(BM_CheckListCitiesFile)->Name("CanonicalCheck/ListCitiesFile")->Unit(benchmark::kMicrosecond);

void BM_SplitListCitiesRows(benchmark::State& state) {
  SplitRows(state, PreparedStore::Get().FilePath(PreparedStore::ListCitiesPrefecture()), SearchProgram::kRowFieldsRead);
}
BENCHMARK(BM_SplitListCitiesRows)->Name("CommaSplit/ListCitiesFile")->Unit(benchmark::kMicrosecond);

}  // namespace
