#include "PrefectureFileWriter.h"

#include <cassert>
#include <utility>

PrefectureFileWriter::PrefectureFileWriter() : thread_([this] { Run(); }) {}

PrefectureFileWriter::~PrefectureFileWriter() {
  {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return !writing_; });
    stopping_ = true;
  }
  changed_.notify_all();
  thread_.join();
}

void PrefectureFileWriter::Start(std::filesystem::path path, platform::LineList& rows) {
  {
    std::lock_guard lock(mutex_);
    assert(!writing_);
    path_ = std::move(path);
    std::swap(rows_, rows);
    rows.Clear();
    failure_ = nullptr;
    writing_ = true;
  }
  changed_.notify_all();
}

void PrefectureFileWriter::Wait(platform::LineList& rows) {
  std::unique_lock lock(mutex_);
  changed_.wait(lock, [this] { return !writing_; });
  if (!failure_) return;
  std::swap(rows_, rows);
  std::rethrow_exception(std::exchange(failure_, nullptr));
}

void PrefectureFileWriter::Run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    changed_.wait(lock, [this] { return writing_ || stopping_; });
    if (!writing_) return;
    lock.unlock();
    std::exception_ptr failure;
    try {
      rows_.SaveToFile(path_);  // the caller leaves path_ and rows_ alone while writing_ is set
    } catch (...) {             // handed on as it is: only the platform's errors are reported
      failure = std::current_exception();
    }
    lock.lock();
    failure_ = failure;
    writing_ = false;
    changed_.notify_all();
  }
}
