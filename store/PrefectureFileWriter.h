// Writes the prefecture files of the split, where that pays on a thread of its own while the
// walk over the national rows goes on. Each file costs the system a few calls, which under Wine
// are round trips to its server (about a third of a millisecond a file, as long as the walk over
// a small prefecture's rows); there the thread overlaps them with the walk. The files go to the
// thread in batches of some thousand rows, not one by one: each hand-over costs both threads a
// sleep and a wake-up, which on a busy machine means waiting for a turn on a processor again.
// On Linux a file costs less than that, and each is written at once, on the walk's thread.
#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <filesystem>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/text/LineList.h"

class PrefectureFileWriter {
 public:
  // Rows a batch gathers before it goes to the thread: about a tenth of the national file.
  static constexpr int kBatchRows = 12000;

  // onAThread: whether files are written on a thread of their own; by default where that pays.
  explicit PrefectureFileWriter(bool onAThread);
  PrefectureFileWriter();
  PrefectureFileWriter(const PrefectureFileWriter&) = delete;
  PrefectureFileWriter& operator=(const PrefectureFileWriter&) = delete;
  // Waits for the batch being written, if any; files still gathered are not written.
  ~PrefectureFileWriter();

  // Takes the file (rows to be written to path by the writing rule) and writes it, or gathers it
  // into the batch for the thread and hands the batch over once it is large enough. rows is
  // left empty, with the buffer of a file written before where there is one, so that filling it
  // again costs no new memory. Returns false once it finds that a file could not be written (on
  // a thread, as it hands the next batch over): Finish then says which. From then on no file is
  // written.
  bool Add(std::filesystem::path path, platform::LineList& rows);
  // Hands over what is gathered and waits until every file is written. When one could not be,
  // the files after it are not written, its rows are handed back into rows, Written() counts
  // the files written before it, and its error (EFCreateError, EWriteError) is thrown, once: a
  // later call returns at once.
  void Finish(platform::LineList& rows);
  // The files written, in the order they were added.
  std::size_t Written() const { return written_; }

 private:
  struct File {
    std::filesystem::path path;
    platform::LineList rows;
  };
  // Waits until the thread is idle; false once a file has failed.
  bool WaitForThread(std::unique_lock<std::mutex>& lock);
  // Gives the gathered files to the thread, or writes them here where there is none.
  void HandOver(std::unique_lock<std::mutex>& lock);
  // Writes the batch in order up to the first file that fails, the lock released meanwhile.
  void WriteBatch(std::unique_lock<std::mutex>& lock);
  void Run();

  const int batchRows_;
  std::vector<File> gathered_;               // the walk's own
  int gatheredRows_ = 0;                     // the walk's own
  std::vector<platform::LineList> buffers_;  // the walk's own: rows of files written, emptied

  std::mutex mutex_;
  std::condition_variable changed_;
  std::vector<File> batch_;  // the files being written, then the files written
  bool writing_ = false;
  bool stopping_ = false;
  bool failed_ = false;
  std::exception_ptr failure_;  // until Finish throws it
  std::size_t failedAt_ = 0;    // the file of the batch that failed
  std::size_t written_ = 0;
  std::thread thread_;  // started last, once the members it uses are made; none without one
};
