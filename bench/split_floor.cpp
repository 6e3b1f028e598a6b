// The I/O floor of the split: split_floor BASEDIR maps BASEDIR/data/KEN_ALL.CSV, writes each
// prefecture's rows as the split writes them (code, city, town area, CR LF) into
// BASEDIR/data/prefectures with writev straight from the mapping, and deletes the folder again.
// No decoding, no copy, no list: what any split must at least pay for reading and writing.
#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <sys/uio.h>
#include <unistd.h>

#include <climits>
#include <cstdio>
#include <string>
#include <string_view>
#include <vector>

namespace {

std::string_view Unquoted(std::string_view field) {
  if (field.size() >= 2 && field.front() == '"' && field.back() == '"') return field.substr(1, field.size() - 2);
  return field;
}

bool WriteAll(const std::string& path, std::vector<iovec>& pieces) {
  int file = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
  if (file < 0) return false;
  bool ok = true;
  for (std::size_t first = 0; first < pieces.size() && ok;) {
    int count = static_cast<int>(std::min<std::size_t>(IOV_MAX, pieces.size() - first));
    ssize_t put = ::writev(file, &pieces[first], count);
    std::size_t left = put < 0 ? 0 : static_cast<std::size_t>(put);
    ok = put >= 0;
    // A short write leaves the rest of a piece: go on from there.
    while (ok && left > 0 && first < pieces.size()) {
      if (left >= pieces[first].iov_len) {
        left -= pieces[first++].iov_len;
      } else {
        pieces[first].iov_base = static_cast<char*>(pieces[first].iov_base) + left;
        pieces[first].iov_len -= left;
        left = 0;
      }
    }
  }
  return ::close(file) == 0 && ok;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const std::string data = std::string(argv[1]) + "/data";
  const std::string folder = data + "/prefectures";
  int national = ::open((data + "/KEN_ALL.CSV").c_str(), O_RDONLY | O_CLOEXEC);
  struct stat info {};
  if (national < 0 || ::fstat(national, &info) != 0) return 1;
  const auto size = static_cast<std::size_t>(info.st_size);
  void* mapped = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE | MAP_POPULATE, national, 0);
  if (mapped == MAP_FAILED || ::mkdir(folder.c_str(), 0777) != 0) return 1;
  const std::string_view text(static_cast<const char*>(mapped), size);

  static char comma[] = ",", lineEnd[] = "\r\n";
  std::vector<iovec> pieces;
  std::vector<std::string> written;
  std::string_view current;
  auto flush = [&] {
    if (pieces.empty()) return true;
    written.push_back(folder + "/" + std::string(current) + ".dat");
    bool ok = WriteAll(written.back(), pieces);
    pieces.clear();
    return ok;
  };
  for (std::size_t start = 0; start < size;) {
    std::size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = size;
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    start = end + 1;
    std::string_view fields[9];
    std::size_t at = 0;
    for (std::string_view& field : fields) {
      std::size_t comma = std::min(line.find(',', at), line.size());
      field = Unquoted(line.substr(std::min(at, line.size()), comma - std::min(at, line.size())));
      at = comma + 1;
    }
    if (fields[6] != current) {
      if (!flush()) return 1;
      current = fields[6];
    }
    for (std::string_view piece : {fields[2], std::string_view(comma, 1), fields[7], std::string_view(comma, 1),
                                   fields[8], std::string_view(lineEnd, 2)})
      pieces.push_back({const_cast<char*>(piece.data()), piece.size()});
  }
  if (!flush()) return 1;
  std::printf("%zu\n", written.size());
  for (const std::string& path : written) ::unlink(path.c_str());
  return ::rmdir(folder.c_str()) == 0 ? 0 : 1;
}
