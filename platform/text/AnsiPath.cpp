/*
 * Builds the path from decoded UTF-16, not from the ANSI bytes.
 */
#include "AnsiPath.h"

#include "AnsiText.h"

namespace platform {

std::filesystem::path PathFromAnsi(std::string_view ansiName) { return std::filesystem::path(AnsiToUnicode(ansiName)); }

}  // namespace platform
