// The small window that shows a download and an installation with a cancel button. It appears
// only once there is something to download, never for a check that finds nothing new.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

class QProgressDialog;

namespace updprobe {

class Progress {
 public:
  virtual ~Progress() = default;
  // total < 0 when the size is not known.
  virtual void Downloading(std::int64_t received, std::int64_t total) = 0;
  virtual void Installing() = 0;
  // After this, cancel is no longer offered.
  virtual void Finished() = 0;

  // Called when the user cancels.
  std::function<void()> onCancel;
};

// No window: for runs without a display and for the command line.
class NoProgress : public Progress {
 public:
  void Downloading(std::int64_t, std::int64_t) override {}
  void Installing() override {}
  void Finished() override {}
};

// A Qt progress dialog; needs a QApplication.
class WindowProgress : public Progress {
 public:
  WindowProgress();
  ~WindowProgress() override;
  void Downloading(std::int64_t received, std::int64_t total) override;
  void Installing() override;
  void Finished() override;

 private:
  QProgressDialog& Dialog();
  std::unique_ptr<QProgressDialog> dialog_;
};

}  // namespace updprobe
