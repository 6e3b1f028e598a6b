// Windows command lines, for the Win32 back end and the tests that start programs on Windows.
#pragma once

#include <string>

namespace platform {

// One argument of a command line, quoted so that CommandLineToArgvW and the C run-time give it
// back whole: backslashes double only where a quote follows them.
std::wstring QuotedArgument(const std::wstring& argument);

}  // namespace platform
