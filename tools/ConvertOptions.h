// The command line of kelmora-convert: the same choices the list window offers, with the
// window's defaults, so that the same choices give the same bytes.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "addresslist/Output.h"
#include "addresslist/TableWriting.h"

struct ConvertOptions {
  std::filesystem::path baseDir, input, output;
  bool header = false;
  addresslist::Columns columns;  // addresses default to the first column, codes likewise
  addresslist::OutputOptions output_;
  addresslist::CsvEncoding encoding = addresslist::CsvEncoding::Utf8WithMark;
};

inline constexpr const char* kConvertUsage =
    "usage: kelmora-convert BASEDIR INPUT OUTPUT [--header] [--direction address|code|check]\n"
    "         [--address N[,N...]] [--code N] [--columns "
    "code,verdict,reason,agreement,prefecture,city,town,rest,name]\n"
    "         [--code-form digits|hyphen|mark] [--new-only] [--encoding utf8|cp932]\n"
    "  columns count from 1; the defaults are the list window's\n";

// The options of the arguments after the program's name; throws std::invalid_argument with
// what is wrong.
ConvertOptions ParseConvertOptions(const std::vector<std::filesystem::path>& arguments);
