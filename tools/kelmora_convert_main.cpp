// kelmora-convert: an address list converted as the list window converts it, for scripts.
// Exit codes: 0 written; 1 a code page 932 save refused (the rows on standard error); 2 bad
// arguments or a file that could not be read or written.
#include <iostream>

#include "ConvertOptions.h"
#include "addresslist/Conversion.h"
#include "addresslist/TableWriting.h"
#include "platform/Application.h"
#include "platform/Console.h"
#include "platform/FileSystem.h"
#include "platform/Utf8.h"
#include "store/SearchProgram.h"

namespace {

// Gives main its exit code along with the message, so a failing step can be reported and left in
// one return.
int Fail(const std::string& what) {
  std::cerr << "kelmora-convert: " << what << '\n';
  return 2;
}

std::string PathUtf8(const std::filesystem::path& path) { return platform::UnicodeToUtf8(platform::PathText(path)); }

}  // namespace

// Everything that can refuse the job comes before the write: arguments, the overwrite check,
// reading and encoding. A return from any of these leaves the output file as it was.
int main(int argc, char** argv) {
  platform::UseBinaryStandardStreams();
  ConvertOptions options;
  try {
    options = ParseConvertOptions(platform::ProgramArguments(argc, argv));
  } catch (const std::invalid_argument& error) {
    std::cerr << "kelmora-convert: " << error.what() << '\n' << kConvertUsage;
    return 2;
  }
  // The error code overload does not throw when the output does not exist yet; it returns false
  // and the conversion goes on.
  std::error_code same;
  if (std::filesystem::equivalent(options.input, options.output, same))
    return Fail("the output would overwrite the input: " + PathUtf8(options.output));
  platform::Result<std::string> bytes = platform::ReadWholeFile(options.input);
  if (!bytes) return Fail(PathUtf8(options.input) + ": " + platform::UnicodeToUtf8(bytes.Reason()));

  platform::ConsoleApplication application(u"Kelmora");
  platform::SetApplication(&application);
  SearchProgram store(platform::kNoWindow, options.baseDir);
  // Built from the store's rows and declared after the store, so it is destroyed first.
  addresslist::ReaderLookup lookup(
      std::make_unique<address::AddressReader>(*store.NationalRows, store.Businesses.Rows()));
  addresslist::Table table = addresslist::ParseTable(addresslist::DecodeTableBytes(*bytes).text);
  // An empty table has no heading to skip. Otherwise conversion starts at row 1 and the heading
  // goes through OutputRows.
  bool header = options.header && !table.empty();
  std::vector<addresslist::RowResult> results =
      addresslist::ConvertRows(lookup, table, header ? 1 : 0, options.columns);
  addresslist::CsvFile csv =
      addresslist::EncodeCsv(addresslist::OutputRows(table, header, results, options.output_), options.encoding);
  if (!csv.lacking.empty()) {
    // Rows are held from 0 and reported from 1, so index 4 is printed as row 5.
    for (const addresslist::LackingRow& row : csv.lacking)
      std::cerr << "kelmora-convert: row " << row.row + 1
                << " holds characters code page 932 lacks: " << platform::UnicodeToUtf8(row.characters) << '\n';
    return 1;
  }
  platform::Result<> written = platform::WriteWholeFile(options.output, csv.bytes);
  if (!written) return Fail(PathUtf8(options.output) + ": " + platform::UnicodeToUtf8(written.Reason()));
  return 0;
}
