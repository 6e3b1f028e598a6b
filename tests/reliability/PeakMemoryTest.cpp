// kelmora-query on a national file of 100 MB stays within three times the file's size in memory.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "platform/Utf8.h"
#include "platform/text/AnsiText.h"
#include "tests/support/NationalFile.h"
#include "tests/support/ScopedEnvironment.h"
#include "tests/support/ScratchFolder.h"

namespace {

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kInstrumentedAllocator = true;
#elif defined(__has_feature)
constexpr bool kInstrumentedAllocator = __has_feature(address_sanitizer);
#else
constexpr bool kInstrumentedAllocator = false;
#endif

constexpr std::size_t kFileSize = 100'000'000;
constexpr int kRowsPerPrefecture = kFileSize / 120 / 47 + 1;

std::string Prefecture(int p) { return Ansi(u"県") + std::to_string(p); }
std::string Code(int p, int r) { return std::to_string(1000000 + p * 20000 + r % 20000).substr(0, 7); }

// 47 prefectures in runs of rows that look like the publisher's, up to kFileSize bytes. Made in
// a child of its own: a child inherits its parent's peak memory, so the test process must stay
// small before it starts the program.
void WriteLargeFile(const std::string& path) {
  pid_t child = ::fork();
  if (child == 0) {
    const std::string head = "01101,\"060  \",\"", kana = Ansi(u"\",\"ﾎｯｶｲﾄﾞｳ\",\"ｻｯﾎﾟﾛｼﾁｭｳｵｳｸ\",\"ｷﾀ1ｼﾞｮｳﾆｼ\",\"");
    const std::string tail =
        "\",\"" + Ansi(u"札幌市中央区") + "\",\"" + Ansi(u"北一条西（次のビルを除く）") + "\",0,0,0,0,0,0\r\n";
    std::string bytes;
    bytes.reserve(kFileSize + 4096);
    for (int p = 0; bytes.size() < kFileSize; ++p)
      for (int r = 0; r < kRowsPerPrefecture && bytes.size() < kFileSize; ++r)
        bytes += head + Code(p, r) + kana + Prefecture(p) + tail;
    WriteBytes(path, bytes);
    std::_Exit(0);
  }
  int status = 0;
  ::waitpid(child, &status, 0);
}

TEST(PeakMemory, KelmoraQueryOnA100MegabyteFileStaysWithinThreeTimesItsSize) {
  if (kInstrumentedAllocator) GTEST_SKIP() << "the address sanitizer's allocator keeps freed memory and redzones";
  ScratchFolder program, io, temp;
  ScopedEnvironment environment;  // the run's prefecture folder goes to temp
  environment.Set("XDG_RUNTIME_DIR", temp.Path());
  environment.Set("TMPDIR", temp.Path());
  WriteLargeFile(program / "data/KEN_ALL.CSV");
  const auto size = static_cast<long long>(std::filesystem::file_size(program / "data/KEN_ALL.CSV"));
  ASSERT_GE(size, static_cast<long long>(kFileSize));
  WriteBytes(io / "in.txt", "addr\t" + Code(20, 7) + "\n");

  pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    int in = ::open((io / "in.txt").c_str(), O_RDONLY),
        out = ::open((io / "out.txt").c_str(), O_WRONLY | O_CREAT, 0600);
    if (in < 0 || out < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0) std::_Exit(126);
    ::execl(KELMORA_QUERY, KELMORA_QUERY, program.Path().c_str(), static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  int status = 0;
  rusage usage{};
  ASSERT_EQ(::wait4(child, &status, 0, &usage), child);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);

  // The prefecture list, then the answer, in UTF-8.
  const std::string out = ReadBytes(io / "out.txt");
  const std::string address = Prefecture(20) + Ansi(u"札幌市中央区北一条西");
  EXPECT_EQ(out.substr(out.find('\n') + 1), platform::UnicodeToUtf8(platform::AnsiToUnicode(address)) + "\n");
  const long long peak = static_cast<long long>(usage.ru_maxrss) * 1024;
  EXPECT_LE(peak, 3 * size) << "peak " << peak / 1'000'000 << " MB for a file of " << size / 1'000'000 << " MB";
  RecordProperty("peak_rss_mb", std::to_string(peak / 1'000'000));
  EXPECT_TRUE(std::filesystem::is_empty(temp.Path())) << "the prefecture folder is gone";
}

}  // namespace
