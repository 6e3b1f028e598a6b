/*
 * Turns the program's arguments into a ConvertOptions in one pass and throws std::invalid_argument
 * at the first thing it cannot accept. Options with a fixed set of words are looked up in a map as
 * they are met. The column lists are only remembered as text and resolved after the loop, because
 * the default output columns depend on the direction, which may come later on the line. Column
 * numbers count from 1 outside and from 0 inside.
 */
#include "ConvertOptions.h"

#include <map>
#include <stdexcept>

#include "platform/FileSystem.h"
#include "platform/Utf8.h"

namespace {

std::string Utf8(const std::filesystem::path& argument) {
  return platform::UnicodeToUtf8(platform::PathText(argument));
}

// "2,3" as columns 1 and 2 counted from 0.
std::vector<int> ColumnNumbers(const std::string& text) {
  std::vector<int> columns;
  std::size_t start = 0;
  // The comparison includes the end of the text, so a trailing comma leaves one more, empty piece,
  // which is refused below. For "2,3" start goes 0, 2, 4 and the loop stops at 4 > 3.
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    std::string number = text.substr(start, end - start);
    // At most four digits keeps std::stoi within range: 9999 is the largest number taken, and
    // "10000" is refused by its length. Zero passes the digit test and is refused as less than 1.
    if (number.empty() || number.size() > 4 || number.find_first_not_of("0123456789") != std::string::npos ||
        std::stoi(number) < 1)
      throw std::invalid_argument("not a column number: " + number);
    columns.push_back(std::stoi(number) - 1);
    start = end + 1;
  }
  return columns;
}

// Looks the text up exactly, case included; the option's name serves only the error message.
template <class Value>
Value Choice(const std::map<std::string, Value>& choices, const std::string& option, const std::string& text) {
  auto found = choices.find(text);
  if (found == choices.end()) throw std::invalid_argument(option + ": not a choice: " + text);
  return found->second;
}

std::vector<addresslist::OutputColumn> OutputColumns(const std::string& text) {
  using enum addresslist::OutputColumn;
  static const std::map<std::string, addresslist::OutputColumn> names = {{"code", Code},
                                                                         {"verdict", Verdict},
                                                                         {"reason", Reason},
                                                                         {"agreement", Agreement},
                                                                         {"prefecture", Prefecture},
                                                                         {"city", City},
                                                                         {"town", TownArea},
                                                                         {"rest", Rest},
                                                                         {"name", Name}};
  std::vector<addresslist::OutputColumn> columns;
  std::size_t start = 0;
  // Names keep the order given, and a name given twice yields its column twice. An empty name, as
  // in "code,,city", is no key of the map and throws.
  while (start <= text.size()) {
    std::size_t end = text.find(',', start);
    if (end == std::string::npos) end = text.size();
    columns.push_back(Choice(names, "--columns", text.substr(start, end - start)));
    start = end + 1;
  }
  return columns;
}

}  // namespace

ConvertOptions ParseConvertOptions(const std::vector<std::filesystem::path>& arguments) {
  ConvertOptions options;
  std::vector<std::filesystem::path> paths;
  std::string columnNames, address, code;
  for (std::size_t i = 0; i < arguments.size(); ++i) {
    std::string argument = Utf8(arguments[i]);
    // Takes the next argument as the option's value by moving i forward, so the loop does not see
    // it again. Whatever follows is taken, even a text that starts with "--". Call it once per
    // option.
    auto value = [&]() -> std::string {
      if (i + 1 >= arguments.size()) throw std::invalid_argument(argument + " needs a value");
      return Utf8(arguments[++i]);
    };
    if (argument == "--header") {
      options.header = true;
    } else if (argument == "--new-only") {
      options.output_.withInput = false;
    } else if (argument == "--direction") {
      options.columns.direction = Choice<addresslist::Direction>({{"address", addresslist::Direction::AddressToCode},
                                                                  {"code", addresslist::Direction::CodeToAddress},
                                                                  {"check", addresslist::Direction::CheckCode}},
                                                                 argument, value());
    } else if (argument == "--address") {
      address = value();
    } else if (argument == "--code") {
      code = value();
    } else if (argument == "--columns") {
      columnNames = value();
    } else if (argument == "--code-form") {
      options.output_.codeForm = Choice<addresslist::CodeForm>({{"digits", addresslist::CodeForm::Digits},
                                                                {"hyphen", addresslist::CodeForm::Hyphen},
                                                                {"mark", addresslist::CodeForm::Mark}},
                                                               argument, value());
    } else if (argument == "--encoding") {
      options.encoding = Choice<addresslist::CsvEncoding>(
          {{"utf8", addresslist::CsvEncoding::Utf8WithMark}, {"cp932", addresslist::CsvEncoding::Cp932}}, argument,
          value());
    } else if (argument.starts_with("--")) {
      throw std::invalid_argument("unknown option: " + argument);
    } else {
      // The path is kept as it came; the UTF-8 copy is only for comparing with option names.
      paths.push_back(arguments[i]);
    }
  }
  if (paths.size() != 3) throw std::invalid_argument("BASEDIR, INPUT and OUTPUT are needed");
  options.baseDir = paths[0];
  options.input = paths[1];
  options.output = paths[2];
  // An empty value counts as an option not given, here and for --code and --columns below.
  options.columns.address = address.empty() ? std::vector<int>{0} : ColumnNumbers(address);
  if (!code.empty()) {
    std::vector<int> numbers = ColumnNumbers(code);
    // A list is parsed first, so "2,3" gets this message and not the one about a bad number.
    if (numbers.size() != 1) throw std::invalid_argument("--code takes one column");
    options.columns.code = numbers[0];
  } else {
    options.columns.code = 0;
  }
  // Columns named by the user are not checked against the direction; only the default set follows
  // from it.
  options.output_.columns =
      columnNames.empty() ? addresslist::ColumnsOf(options.columns.direction) : OutputColumns(columnNames);
  return options;
}
