#include "NationalArchive.h"

#include <archive.h>
#include <archive_entry.h>

#include <algorithm>
#include <cctype>
#include <fstream>
#include <memory>
#include <system_error>

#include "platform/FileSystem.h"

namespace updprobe {
namespace {

constexpr la_int64_t kMostBytes = la_int64_t{256} << 20;

// The one of names that the entry's file name is, in any case; empty when none.
std::string DataFileName(std::string name, const std::vector<std::string>& names) {
  std::size_t slash = name.find_last_of("/\\");
  if (slash != std::string::npos) name.erase(0, slash + 1);
  std::transform(name.begin(), name.end(), name.begin(), [](unsigned char c) { return std::toupper(c); });
  return std::find(names.begin(), names.end(), name) != names.end() ? name : std::string();
}

std::u16string Ascii(const std::string& text) { return std::u16string(text.begin(), text.end()); }

using Reader = std::unique_ptr<archive, decltype(&archive_read_free)>;

// Copies the current entry's data to out; false when the archive breaks off or is too big.
bool CopyEntry(archive* zip, std::ofstream& out) {
  la_int64_t total = 0;
  const void* block;
  size_t size;
  la_int64_t offset;
  for (;;) {
    int result = archive_read_data_block(zip, &block, &size, &offset);
    if (result == ARCHIVE_EOF) return static_cast<bool>(out.flush());
    if (result != ARCHIVE_OK) return false;
    total += static_cast<la_int64_t>(size);
    if (total > kMostBytes || offset < 0) return false;
    out.seekp(offset);
    out.write(static_cast<const char*>(block), static_cast<std::streamsize>(size));
    if (!out) return false;
  }
}

}  // namespace

platform::Result<ExtractedEntry> ExtractDataFile(const std::filesystem::path& zip,
                                                 const std::vector<std::string>& names,
                                                 const std::filesystem::path& out) {
  // Read whole (the download is at most 64 MiB), so that the native path never meets
  // libarchive's narrow or wide file names.
  std::error_code error;
  std::uintmax_t size = std::filesystem::file_size(zip, error);
  if (!error && size > static_cast<std::uintmax_t>(kMostZipBytes))
    return platform::Failure{u"zip ファイルが大きすぎます"};
  platform::Result<std::string> bytes = platform::ReadWholeFile(zip);
  if (!bytes || bytes->size() > static_cast<std::size_t>(kMostZipBytes))
    return platform::Failure{u"zip ファイルを開けません"};
  Reader reader(archive_read_new(), archive_read_free);
  archive_read_support_format_zip(reader.get());
  if (archive_read_open_memory(reader.get(), bytes->data(), bytes->size()) != ARCHIVE_OK)
    return platform::Failure{u"zip ファイルを開けません"};
  archive_entry* entry;
  std::string notAFile;  // a wanted name on a link or a folder
  for (int result; (result = archive_read_next_header(reader.get(), &entry)) != ARCHIVE_EOF;) {
    if (result != ARCHIVE_OK && result != ARCHIVE_WARN) return platform::Failure{u"zip ファイルが壊れています"};
    const char* name = archive_entry_pathname(entry);
    std::string found = name ? DataFileName(name, names) : std::string();
    if (found.empty()) continue;
    ExtractedEntry extraction{found, {}};
    if (archive_entry_mtime_is_set(entry)) extraction.modified = archive_entry_mtime(entry);
    if (out.empty()) return extraction;
    if (archive_entry_filetype(entry) != AE_IFREG) {
      notAFile = found;
      continue;
    }
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    if (file && CopyEntry(reader.get(), file)) return extraction;
    file.close();
    std::error_code ignored;
    std::filesystem::remove(out, ignored);
    return platform::Failure{u"zip ファイルの " + Ascii(found) + u" を取り出せません（壊れているか、大きすぎます）"};
  }
  if (!notAFile.empty())
    return platform::Failure{u"zip ファイルの " + Ascii(notAFile) + u" がファイルではありません（リンクなど）"};
  // "zip ファイルに KEN_ALL.CSV がありません", or "… KEN_ALL.CSV も JIGYOSYO.CSV もありません"
  std::u16string wanted;
  for (const std::string& name : names) wanted += Ascii(name) + (names.size() > 1 ? u" も" : u" が");
  return platform::Failure{u"zip ファイルに " + wanted + u"ありません"};
}

}  // namespace updprobe
