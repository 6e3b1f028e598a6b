#include "LineList.h"

#include <algorithm>
#include <bit>
#include <cassert>
#include <cstring>

#include "AnsiText.h"
#include "ByteBlocks.h"
#include "MarkedText.h"
#include "platform/Exceptions.h"
#include "platform/FileSystem.h"

namespace platform {
namespace {

constexpr std::string_view kLineEnd = "\r\n";

bool IsBlank(char c) { return c >= 0x01 && c <= 0x20; }

// Lambdas, not functions, so that each search is compiled with its test inline.
constexpr auto IsLineEnd = [](blocks::Block block) { return (block == '\r') | (block == '\n'); };
constexpr auto IsQuote = [](blocks::Block block) { return block == '"'; };
// A blank or the delimiter.
constexpr auto EndsUnquotedField = [](blocks::Block block) {
  return (blocks::Block(block - 1) < 0x20) | (block == ',');
};

}  // namespace

void LineList::ThrowIndexError(int index) const { throw EStringListError(index, Count()); }

void LineList::Add(std::string_view ansi) {
  if (IsCanonicalAnsi(ansi))
    AddCanonical(ansi);
  else
    AddCanonical(CanonicalAnsi(std::string(ansi)));
}

void LineList::AddCanonical(std::string_view canonicalAnsi) { AddCanonicalJoined({canonicalAnsi}); }

void LineList::AddCanonicalJoined(std::initializer_list<std::string_view> canonicalFields) {
  if (!inPlace_.empty() || !file_.Empty()) TakeOwnCopy();
  std::size_t start = text_.size();
  bool first = true;
  for (std::string_view field : canonicalFields) {
    assert(IsCanonicalAnsi(field));
    if (!first) text_ += ',';
    first = false;
    text_ += field;
  }
  lines_.push_back({start, text_.size() - start});
  text_ += '\r';  // a character at a time: a short copy costs a call on some systems
  text_ += '\n';
}

void LineList::Clear() {
  text_.clear();
  file_ = {};
  inPlace_ = {};
  lines_.clear();
  savedForm_ = true;
}

// The spans stay as they are: they count from the start of the text wherever it is.
void LineList::TakeOwnCopy() {
  text_.assign(Text());
  file_ = {};
  inPlace_ = {};
}

void LineList::LoadFromFile(const std::filesystem::path& path) {
  Result<FileBytes> read = ReadWholeFileBytes(path);
  if (!read) throw EFOpenError(path, read.Error());
  FileBytes& bytes = *read;
  MarkedText text = FindByteOrderMark(bytes.View());
  inPlace_ = {};
  // Without a mark the bytes usually are canonical already: they are kept as they were read.
  if (text.encoding == TextEncoding::Ansi && IsCanonicalAnsi(text.body)) {
    file_ = std::move(bytes);
    text_.clear();
  } else {
    text_ = text.encoding == TextEncoding::Ansi ? CanonicalAnsi(std::string(text.body))
                                                : UnicodeToAnsi(DecodeMarkedText(text));
    file_ = {};
  }
  IndexLines();
}

// Finds the CRs and LFs 64 bytes at a time; an LF right after a CR belongs to it.
void LineList::IndexLines() {
  lines_.clear();
  savedForm_ = true;
  const std::string_view text = Text();
  const auto* bytes = reinterpret_cast<const unsigned char*>(text.data());
  const std::size_t size = text.size();
  std::size_t lineStart = 0;
  for (std::size_t chunk = 0; chunk < size; chunk += blocks::kMaskSize) {
    for (std::uint64_t ends = blocks::Mask64(bytes, chunk, size, IsLineEnd); ends != 0; ends &= ends - 1) {
      std::size_t end = chunk + static_cast<std::size_t>(std::countr_zero(ends));
      if (end < lineStart) continue;  // the LF of a CR LF
      lines_.push_back({lineStart, end - lineStart});
      bool crLf = bytes[end] == '\r' && end + 1 < size && bytes[end + 1] == '\n';
      if (!crLf) savedForm_ = false;  // a CR or an LF alone
      lineStart = end + (crLf ? 2 : 1);
    }
  }
  if (lineStart < size) {  // the last line, without a line end
    lines_.push_back({lineStart, size - lineStart});
    savedForm_ = false;
  }
}

void LineList::SaveToFile(const std::filesystem::path& path) const {
  std::string built;
  if (!savedForm_) {
    for (const Span& line : lines_) {
      built.append(Text().substr(line.start, line.length));
      built += kLineEnd;
    }
  }
  Result<> written = WriteWholeFile(path, savedForm_ ? Text() : std::string_view(built));
  if (!written && written.Step() == FailedStep::Create) throw EFCreateError(path, written.Error());
  if (!written) throw EWriteError(path, written.Error());
}

// Works on the bytes: a blank, the delimiter and the quote are single-byte characters that no
// two-byte character of canonical ANSI text contains, so every byte found is a whole character.
// Each field is kept where it stands in the line (or in a copy of it); a quoted field with a
// doubled quote is the one field that differs from its bytes, and its value follows the copy.
void LineList::SplitFields(std::string_view line, int fieldLimit) {
  const auto* bytes = reinterpret_cast<const unsigned char*>(line.data());
  const std::size_t n = line.size();
  const auto limit = static_cast<std::size_t>(std::max(fieldLimit, 0));
  lines_.clear();
  field_.clear();
  std::size_t pos = 0;
  auto skipBlanks = [&] {
    while (pos < n && IsBlank(static_cast<char>(bytes[pos]))) ++pos;
  };
  auto find = [&](auto found) { return blocks::FindFirst(bytes, pos, n, found); };
  skipBlanks();
  while (pos < n && lines_.size() < limit) {
    if (bytes[pos] == '"') {
      std::size_t start = ++pos;
      std::size_t quote = find(IsQuote);
      auto doubled = [&] { return quote + 1 < n && bytes[quote + 1] == '"'; };
      if (doubled()) {  // a doubled quote stands for one
        std::size_t valueStart = n + field_.size();
        do {
          field_.append(line, pos, quote - pos).push_back('"');
          pos = quote + 2;
          quote = find(IsQuote);
        } while (doubled());
        field_.append(line, pos, quote - pos);
        lines_.push_back({valueStart, n + field_.size() - valueStart});
      } else {
        lines_.push_back({start, quote - start});
      }
      pos = std::min(quote + 1, n);  // past the closing quote, or at the end of an unterminated field
    } else {
      std::size_t start = pos;
      pos = find(EndsUnquotedField);
      lines_.push_back({start, pos - start});
    }
    skipBlanks();
    if (pos < n && bytes[pos] == ',') {
      if (pos == n - 1 && lines_.size() < limit) lines_.push_back({n, 0});
      ++pos;
      skipBlanks();
    }
  }
}

void LineList::SetCommaText(std::string_view line, int fieldLimit) {
  SplitFields(line, fieldLimit);
  KeepCopyOf(line);
}

void LineList::SetCommaTextInPlace(std::string_view line, int fieldLimit) {
  SplitFields(line, fieldLimit);
  if (!field_.empty()) return KeepCopyOf(line);  // the values of doubled quotes follow a copy
  text_.clear();
  file_ = {};
  inPlace_ = line;
  savedForm_ = false;
}

void LineList::KeepCopyOf(std::string_view line) {
  text_.assign(line);
  if (!field_.empty()) text_ += field_;
  file_ = {};
  inPlace_ = {};
  savedForm_ = false;  // text_ holds the whole line, not the fields with line ends
}

}  // namespace platform
