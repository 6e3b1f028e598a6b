/*
 * Replaces the running program within the same process, so control comes back only with the reason
 * it failed.
 */
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/RunInPlace.h"

namespace platform {

Failure RunInPlace(const std::filesystem::path& program, const std::vector<std::filesystem::path>& arguments) {
  std::vector<std::string> texts{program.native()};
  for (const std::filesystem::path& argument : arguments) texts.push_back(argument.native());
  // These pointers lead into texts, which must not change before execv.
  std::vector<char*> argv;
  for (std::string& text : texts) argv.push_back(text.data());
  argv.push_back(nullptr);
  ::execv(argv[0], argv.data());
  return Failure{errno};
}

}  // namespace platform
