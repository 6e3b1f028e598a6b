// kelmora-query BASEDIR: the store without a window. Splits BASEDIR/data/KEN_ALL.CSV into its
// own prefecture folder in the temporary folder, answers the commands on standard input (see
// QueryCommands.h) one record a line on standard output, and removes that folder at the end.
// Message boxes and quit requests go to standard error; the store stays usable after them, so
// the remaining commands are answered. An error a query passes on is reported the same way,
// with an empty record. When standard output closes (the reader has had enough, as `head` has),
// the remaining commands are not answered: the store is destroyed, which removes its files, and
// the exit code is 3.
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "QueryCommands.h"
#include "platform/Application.h"
#include "platform/Console.h"
#include "platform/ExceptionReport.h"
#include "platform/Exceptions.h"
#include "platform/MessageBox.h"
#include "platform/ProcessSignals.h"
#include "store/SearchProgram.h"

namespace {

constexpr int kOutputClosed = 3;

// False when the record, escaped already, could not be written: standard output is closed or failing.
bool WriteRecord(const std::string& line) {
  std::cout << line << '\n' << std::flush;
  return static_cast<bool>(std::cout);
}

int OutputClosed() {
  std::cerr << "kelmora-query: standard output closed; the remaining commands are not answered\n";
  return kOutputClosed;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::filesystem::path> arguments = platform::ProgramArguments(argc, argv);
  if (arguments.size() != 1) {
    std::cerr
        << "usage: kelmora-query BASEDIR   (commands on standard input: cities, towns, code, addr, find, match)\n";
    return 2;
  }
  // The same bytes in and out on every system: UTF-8, one record a line ended by LF alone.
  platform::UseBinaryStandardStreams();
  std::ios::sync_with_stdio(false);
  platform::MakeWriteSignalsErrors();
  platform::ConsoleApplication application(u"Kelmora");
  platform::SetApplication(&application);

  SearchProgram store(platform::kNoWindow, arguments[0]);
  if (!WriteRecord(platform::EscapeOneLine(AnsiToUtf8(store.BuildPrefectureFiles())))) return OutputClosed();
  QuerySession session{store, nullptr};
  for (std::string line; std::getline(std::cin, line);) {
    std::optional<std::string> answer;
    try {
      answer = RunQueryCommand(session, line);
      if (!answer) std::cerr << "kelmora-query: not a command: " << platform::EscapeOneLine(line) << '\n';
    } catch (const platform::Exception& error) {
      // An error the query passes on is reported as the window reports it, and the tool goes on.
      platform::ShowExceptionReport(error.Message(), platform::kNoWindow);
    }
    if (!WriteRecord(answer.value_or(""))) return OutputClosed();
  }
  return 0;
}
