// The line list: an ordered list of text lines, unsorted, duplicates allowed, that is read from
// and written to text files and holds the fields of a split line.
//
// Lines are decoded text; they are kept here as the ANSI text they convert to, which is the
// only form in which any of them is ever compared, written or handed on. Reading a file keeps
// its bytes as they are when they already are that form (the usual case), so the national file
// is held once, in one block, with an index of its lines.
#pragma once

#include <cstddef>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/FileBytes.h"

namespace platform {

class LineList {
 public:
  int Count() const { return static_cast<int>(lines_.size()); }

  // The line at index as ANSI text; throws EStringListError outside 0..Count()-1. The view
  // lasts until the list next changes.
  std::string_view operator[](int index) const {
    if (index < 0 || index >= Count()) ThrowIndexError(index);
    const Span& line = lines_[static_cast<std::size_t>(index)];
    return std::string_view(Base() + line.start, line.length);
  }

  // Appends a line given as ANSI text.
  void Add(std::string_view ansi);
  // The same for text already in the form lines are kept in: lines and fields of line lists,
  // joined by ASCII text or passed through ReplaceAll with patterns in that form. Spares the
  // check of every byte; builds with assertions still check.
  void AddCanonical(std::string_view canonicalAnsi);
  // The same for fields in that form (none of them a view into this list), joined by commas
  // into one line: no line is built first, and the national file's split adds each row so.
  void AddCanonicalJoined(std::initializer_list<std::string_view> canonicalFields);
  void Clear();

  // Reading rule: replaces the content with the lines of the file. A byte-order mark chooses
  // UTF-8, UTF-16 LE or UTF-16 BE and is dropped; without one the file is ANSI text. A line ends
  // at CR LF, CR or LF; a line end at the end of the file adds no empty line. Throws EFOpenError
  // if the file cannot be read; the list then keeps its content.
  void LoadFromFile(const std::filesystem::path& path);

  // Writing rule: creates or overwrites the file with every line followed by CR LF, in ANSI
  // text, with no mark. Throws EFCreateError if the file cannot be created, EWriteError if its
  // bytes cannot all be written.
  void SaveToFile(const std::filesystem::path& path) const;

  // Comma-text rule: replaces the content with the fields of line, which must be canonical
  // ANSI text (a line of a line list always is). With a limit, the split stops after that many
  // fields: those are the same as the first fields of a whole split.
  void SetCommaText(std::string_view line, int fieldLimit = std::numeric_limits<int>::max());
  // The same for a line that stays where it is, unchanged, while the fields are read (a line of
  // another list that is not changed meanwhile): the fields are views into the line itself, and
  // the line is not copied.
  void SetCommaTextInPlace(std::string_view line, int fieldLimit = std::numeric_limits<int>::max());

 private:
  struct Span {
    std::size_t start, length;
  };
  // Where the lines are: a line split in place, else the file as read, else text_.
  const char* Base() const {
    if (!inPlace_.empty()) return inPlace_.data();
    return file_.Empty() ? text_.data() : file_.Data();
  }
  std::string_view Text() const {
    if (!inPlace_.empty()) return inPlace_;
    return file_.Empty() ? std::string_view(text_) : file_.View();
  }
  // Brings the lines into text_, so that lines can be added.
  void TakeOwnCopy();
  // The spans of the fields of line, and field_; the spans count from the start of line.
  void SplitFields(std::string_view line, int fieldLimit);
  // Keeps the line split (and field_ after it) in text_.
  void KeepCopyOf(std::string_view line);
  void IndexLines();
  [[noreturn]] void ThrowIndexError(int index) const;

  std::string text_;          // each line; after Add, followed by CR LF; after a split, the line split
  FileBytes file_;            // instead of text_: a file's bytes kept as they were read
  std::string_view inPlace_;  // instead of both: a line split in place
  std::vector<Span> lines_;
  bool savedForm_ = true;  // Text() is exactly what SaveToFile writes
  std::string field_;      // scratch for SetCommaText: the values of fields with doubled quotes
};

}  // namespace platform
