// kelmora-query on a national file of 100 MB stays within three times the file's size in memory,
// and the keyword search's index on the bundled files adds at most 40 MB to its peak.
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

struct QueryRun {
  int exitCode = -1;
  long long peakBytes = 0;
};

// kelmora-query on the program folder with standard input and output from and to files.
QueryRun RunKelmoraQuery(const std::string& programFolder, const std::string& input, const std::string& output) {
  pid_t child = ::fork();
  if (child < 0) return {};
  if (child == 0) {
    int in = ::open(input.c_str(), O_RDONLY), out = ::open(output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
    if (in < 0 || out < 0 || ::dup2(in, 0) < 0 || ::dup2(out, 1) < 0) std::_Exit(126);
    ::execl(KELMORA_QUERY, KELMORA_QUERY, programFolder.c_str(), static_cast<char*>(nullptr));
    std::_Exit(127);
  }
  int status = 0;
  rusage usage{};
  if (::wait4(child, &status, 0, &usage) != child || !WIFEXITED(status)) return {};
  return {WEXITSTATUS(status), static_cast<long long>(usage.ru_maxrss) * 1024};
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

  QueryRun run = RunKelmoraQuery(program.Path(), io / "in.txt", io / "out.txt");
  EXPECT_EQ(run.exitCode, 0);

  // The prefecture list, then the answer, in UTF-8.
  const std::string out = ReadBytes(io / "out.txt");
  const std::string address = Prefecture(20) + Ansi(u"札幌市中央区北一条西");
  EXPECT_EQ(out.substr(out.find('\n') + 1), platform::UnicodeToUtf8(platform::AnsiToUnicode(address)) + "\n");
  const long long peak = run.peakBytes;
  EXPECT_LE(peak, 3 * size) << "peak " << peak / 1'000'000 << " MB for a file of " << size / 1'000'000 << " MB";
  RecordProperty("peak_rss_mb", std::to_string(peak / 1'000'000));
  EXPECT_TRUE(std::filesystem::is_empty(temp.Path())) << "the prefecture folder is gone";
}

TEST(PeakMemory, TheKeywordIndexOfTheBundledFilesAddsAtMost40Megabytes) {
  if (kInstrumentedAllocator) GTEST_SKIP() << "the address sanitizer's allocator keeps freed memory and redzones";
  ScratchFolder program, io, temp;
  ScopedEnvironment environment;
  environment.Set("XDG_RUNTIME_DIR", temp.Path());
  environment.Set("TMPDIR", temp.Path());
  std::filesystem::create_directory(program / "data");
  std::filesystem::copy_file(kBundledNationalFile, program / "data/KEN_ALL.CSV");
  std::filesystem::copy_file(kBundledBusinessFile, program / "data/JIGYOSYO.CSV");
  WriteBytes(io / "split.txt", "addr\t1000005\n");
  WriteBytes(io / "find.txt", "addr\t1000005\nfind\t丸\nfind\tまるのうち\n");

  QueryRun split = RunKelmoraQuery(program.Path(), io / "split.txt", io / "split.out");
  QueryRun find = RunKelmoraQuery(program.Path(), io / "find.txt", io / "find.out");
  EXPECT_EQ(split.exitCode, 0);
  EXPECT_EQ(find.exitCode, 0);
  EXPECT_NE(ReadBytes(io / "find.out").find("1000005 東京都千代田区丸の内"), std::string::npos) << "the index answered";
  EXPECT_LE(find.peakBytes - split.peakBytes, 40'000'000LL)
      << "peak " << find.peakBytes / 1'000'000 << " MB with the index, " << split.peakBytes / 1'000'000
      << " MB without";
  RecordProperty("keyword_index_peak_growth_mb", std::to_string((find.peakBytes - split.peakBytes) / 1'000'000));
}

}  // namespace
