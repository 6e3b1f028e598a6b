// Writes the prefecture files of the split on a thread of its own, one at a time, while the walk
// over the national rows goes on with the next prefecture. Each file costs the system a few
// calls, which under Wine are round trips to its server (about a third of a millisecond a file,
// as long as the walk over a small prefecture's rows); here they overlap the walk.
#pragma once

#include <condition_variable>
#include <exception>
#include <filesystem>
#include <mutex>
#include <thread>

#include "platform/text/LineList.h"

class PrefectureFileWriter {
 public:
  PrefectureFileWriter();
  PrefectureFileWriter(const PrefectureFileWriter&) = delete;
  PrefectureFileWriter& operator=(const PrefectureFileWriter&) = delete;
  // Waits for the file being written, if any.
  ~PrefectureFileWriter();

  // Starts writing rows to path by the writing rule. rows is left empty: it takes the buffer of
  // the file written before, so that filling it again costs no new memory. The file started
  // before must have been waited for.
  void Start(std::filesystem::path path, platform::LineList& rows);
  // Waits until the file started last is written. When it could not be, its rows are handed back
  // into rows and its error (EFCreateError, EWriteError) is thrown, once: a later call, like one
  // before any file was started, returns at once.
  void Wait(platform::LineList& rows);

 private:
  void Run();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::filesystem::path path_;
  platform::LineList rows_;  // the rows being written, then the buffer kept for the next file
  bool writing_ = false;
  bool stopping_ = false;
  std::exception_ptr failure_;
  std::thread thread_;  // started last, once the members it uses are made
};
