/*
 * Supplies the tests with postal data: the two bundled files as byte strings, variants with chosen
 * texts replaced, and zips written from entries held in memory. Each variant edits its own copy of
 * the cached file: it finds a row by its quoted code, counts quotes to reach the field and puts in
 * text converted by Ansi. A code that is not found throws, so no test goes on with unchanged data.
 */
#include "Zips.h"

#include <archive.h>
#include <archive_entry.h>

#include <memory>
#include <stdexcept>

#include "tests/support/NationalFile.h"
#include "tests/support/ScratchFolder.h"

std::string BundledNationalFile() {
  // Read once, at the first call; callers get copies, so their edits never reach the cached bytes.
  static const std::string bytes = ReadBytes(kBundledNationalFile);
  return bytes;
}

std::string ChangedNationalFile() {
  std::string bytes = BundledNationalFile();
  const std::pair<std::string, std::u16string> changes[] = {{"0600001", kNewTownArea}, {"0600002", u"新北二条西"}};
  for (const auto& [code, townArea] : changes) {
    // Searched anew for each change, since the one before may have shifted the rows.
    std::size_t row = bytes.find("\"" + code + "\"");
    if (row == std::string::npos) throw std::logic_error("no row for a code the tests change");
    // The town area is the sixth quoted text after the code's.
    std::size_t start = row + code.size() + 2;
    // Five whole texts take ten quotes, so the eleventh opens the sixth.
    for (int quote = 0; quote < 11; ++quote) start = bytes.find('"', start) + 1;
    std::size_t end = bytes.find('"', start);
    bytes.replace(start, end - start, Ansi(townArea));
  }
  return bytes;
}

std::string BundledBusinessFile() {
  static const std::string bytes = ReadBytes(kBundledBusinessFile);
  return bytes;
}

std::string ChangedBusinessFile() {
  std::string bytes = BundledBusinessFile();
  std::size_t code = bytes.find(",\"4100396\",");
  if (code == std::string::npos) throw std::logic_error("no row for the code the tests change");
  // The name is the third quoted text of the row.
  std::size_t start = bytes.rfind('\n', code) + 1;
  // Two whole texts take four quotes, so the fifth opens the third.
  for (int quote = 0; quote < 5; ++quote) start = bytes.find('"', start) + 1;
  std::size_t end = bytes.find('"', start);
  bytes.replace(start, end - start, Ansi(kNewBusinessName));
  return bytes;
}

void WriteZip(const std::string& path, const std::vector<ZipEntry>& entries) {
  std::unique_ptr<archive, decltype(&archive_write_free)> zip(archive_write_new(), archive_write_free);
  archive_write_set_format_zip(zip.get());
  if (archive_write_open_filename(zip.get(), path.c_str()) != ARCHIVE_OK) throw std::runtime_error("cannot write zip");
  for (const ZipEntry& entry : entries) {
    std::unique_ptr<archive_entry, decltype(&archive_entry_free)> header(archive_entry_new(), archive_entry_free);
    archive_entry_set_pathname(header.get(), entry.name.c_str());
    archive_entry_set_filetype(header.get(), entry.link ? AE_IFLNK : AE_IFREG);
    archive_entry_set_perm(header.get(), 0644);
    if (entry.link) archive_entry_set_symlink(header.get(), entry.bytes.c_str());
    // A link's target sits in its header; it has no data, hence size 0.
    archive_entry_set_size(header.get(), entry.link ? 0 : static_cast<la_int64_t>(entry.bytes.size()));
    archive_entry_set_mtime(header.get(), entry.modified, 0);
    archive_write_header(zip.get(), header.get());
    if (!entry.link) archive_write_data(zip.get(), entry.bytes.data(), entry.bytes.size());
  }
  archive_write_close(zip.get());
}
