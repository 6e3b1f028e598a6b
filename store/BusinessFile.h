// The business postal code file, data/JIGYOSYO.CSV: the codes Japan Post gives single
// businesses and post-office boxes, 13 columns a row. The file is optional: without it (or when
// it cannot be read) there are no business rows and everything else works as before. It is
// read once, on first use, so that the program's start does not wait for it; any thread may
// ask for it.
#pragma once

#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>

#include "platform/text/LineList.h"

class BusinessFile {
 public:
  explicit BusinessFile(std::filesystem::path path) : path_(std::move(path)) {}

  // The rows, read on the first call; empty when the file is missing or unreadable.
  const platform::LineList& Rows() const;

  // Every row with this code as its answer line, joined by CR LF; empty when none has it.
  std::string FindAddresses(std::string_view code) const;

  // The fields read of a row: up to the code (field 7).
  static constexpr int kFieldsRead = 8;
  // A row's answer line: prefecture, city, town area and street part, one space, the name.
  static std::string AnswerLine(const platform::LineList& fields);
  // Its address alone: prefecture, city, town area and street part.
  static std::string Address(const platform::LineList& fields);

 private:
  std::filesystem::path path_;
  mutable std::once_flag loaded_;
  mutable platform::LineList rows_;
};
