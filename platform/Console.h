// What a console program takes from the system: its arguments as native paths, and standard
// streams that pass bytes through as they are.
#pragma once

#include <filesystem>
#include <vector>

namespace platform {

// The program's arguments after its own name, as native paths: on Windows from the UTF-16
// command line, so that a folder name outside the ANSI code page comes through whole. argc and
// argv are not read there: call it before anything (QApplication) takes arguments out of argv, so
// that both systems give the same list.
std::vector<std::filesystem::path> ProgramArguments(int argc, char** argv);

// Standard input, output and error in binary mode: no CR LF translation, so that a program
// reads and writes the same bytes on every system.
void UseBinaryStandardStreams();

// For a program with windows that also answers on the command line (the update checker):
// standard output and error go to the console of the program that started it, when they go
// nowhere else. POSIX: nothing to do, the streams are inherited. Windows: a program built
// without a console of its own attaches to its parent's, unless standard output already goes to
// a file, a pipe or a console; the streams it reopens there are in text mode, so call this before
// UseBinaryStandardStreams.
void UseParentConsole();

}  // namespace platform
