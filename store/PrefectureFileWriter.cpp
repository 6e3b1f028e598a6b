/*
 * Writes lists of rows to files in the order they are added, on a thread of its own or on the
 * caller's. Add gathers files until a batch is large enough, and HandOver moves them to batch_,
 * which belongs to whoever writes it while writing_ is set. One mutex and one condition variable
 * carry both signals: batch ready and batch done. After a failure batch_ stays as it is, so that
 * Finish can hand the failed rows back.
 */
#include "PrefectureFileWriter.h"

#include <utility>

#include "platform/FileSystem.h"

// Without a thread the threshold is 0, so the test in Add never holds a file back and each is
// written at once.
PrefectureFileWriter::PrefectureFileWriter(bool onAThread)
    : batchRows_(onAThread ? kBatchRows : 0), thread_(onAThread ? std::thread([this] { Run(); }) : std::thread()) {}

PrefectureFileWriter::PrefectureFileWriter() : PrefectureFileWriter(platform::kFileWritesPayOnAThread) {}

PrefectureFileWriter::~PrefectureFileWriter() {
  if (!thread_.joinable()) return;
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !writing_; });
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

bool PrefectureFileWriter::Add(std::filesystem::path path, platform::LineList& rows) {
  gatheredRows_ += rows.Count();
  gathered_.push_back({std::move(path), std::move(rows)});
  rows = platform::LineList();
  if (!buffers_.empty()) {
    std::swap(rows, buffers_.back());
    buffers_.pop_back();
  }
  if (gatheredRows_ < batchRows_) return true;
  std::unique_lock lock(mutex_);
  // After a failure HandOver must not run: it would empty the batch that failedAt_ points into.
  if (!WaitForThread(lock)) return false;
  HandOver(lock);
  return !failed_;
}

void PrefectureFileWriter::Finish(platform::LineList& rows) {
  std::unique_lock lock(mutex_);
  if (WaitForThread(lock) && !gathered_.empty()) {
    HandOver(lock);
    WaitForThread(lock);
  }
  if (!failure_) return;
  std::swap(rows, batch_[failedAt_].rows);
  std::rethrow_exception(std::exchange(failure_, nullptr));
}

bool PrefectureFileWriter::WaitForThread(std::unique_lock<std::mutex>& lock) {
  changed_.wait(lock, [this] { return !writing_; });
  return !failed_;
}

// Called while no batch is being written: the rows of the files written become buffers to fill.
void PrefectureFileWriter::HandOver(std::unique_lock<std::mutex>& lock) {
  for (File& file : batch_) {
    file.rows.Clear();
    buffers_.push_back(std::move(file.rows));
  }
  batch_ = std::move(gathered_);
  gathered_.clear();
  gatheredRows_ = 0;
  if (!thread_.joinable()) return WriteBatch(lock);
  writing_ = true;
  changed_.notify_all();
}

void PrefectureFileWriter::WriteBatch(std::unique_lock<std::mutex>& lock) {
  lock.unlock();  // the walk leaves batch_ alone until the batch is written
  std::size_t done = 0;
  std::exception_ptr failure;
  for (File& file : batch_) {
    try {
      file.rows.SaveToFile(file.path);
    } catch (...) {  // handed on as it is: only the platform's errors are reported
      failure = std::current_exception();
      break;
    }
    ++done;
  }
  lock.lock();
  // done is both count and index: if the third file of a batch fails, done is 2, written_ grows by
  // 2 and failedAt_ is 2.
  written_ += done;
  if (failure) {
    failed_ = true;
    failure_ = failure;
    failedAt_ = done;
  }
}

void PrefectureFileWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return writing_ || stopping_; });
    if (!writing_) return;
    WriteBatch(lock);
    // Cleared under the same lock that published the results, so a waiter that sees the thread
    // idle also sees failed_.
    writing_ = false;
    changed_.notify_all();
  }
}
