// start_probe: the program that the start tests start, on both systems. It writes its current
// folder and $KELMORA_MARK, a line each, into the file that $KELMORA_PROBE_OUT names, which
// appears whole or not at all.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

int main() {
  const char* out = std::getenv("KELMORA_PROBE_OUT");
  if (!out) return 2;
  const char* mark = std::getenv("KELMORA_MARK");
  std::u8string folder = std::filesystem::current_path().u8string();
  std::filesystem::path part = std::string(out) + ".part";
  {
    std::ofstream file(part, std::ios::binary);
    file << std::string(folder.begin(), folder.end()) << "\n" << (mark ? mark : "") << "\n";
  }
  std::filesystem::rename(part, out);
  return 0;
}
