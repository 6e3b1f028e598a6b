/*
 * Shows a download and the installation after it in one dialog, built on first use. Both phases
 * reach it through Dialog(), and Finished() destroys it.
 */
#include "Progress.h"

#include <QProgressDialog>

namespace updprobe {

WindowProgress::WindowProgress() = default;
WindowProgress::~WindowProgress() = default;

QProgressDialog& WindowProgress::Dialog() {
  if (!dialog_) {
    dialog_ = std::make_unique<QProgressDialog>(QStringLiteral(u"郵便番号データをダウンロードしています…"),
                                                QStringLiteral(u"キャンセル"), 0, 0);
    dialog_->setWindowTitle(QStringLiteral(u"Kelmora - 郵便番号データの更新"));
    dialog_->setMinimumDuration(0);
    // Without these two, the dialog would reset and hide itself on reaching its maximum, before
    // Installing() could reuse it.
    dialog_->setAutoReset(false);
    dialog_->setAutoClose(false);
    QObject::connect(dialog_.get(), &QProgressDialog::canceled, [this] {
      // onCancel is read at the moment of the cancel, so it may be set after the dialog exists.
      if (onCancel) onCancel();
    });
    dialog_->show();
  }
  return *dialog_;
}

void WindowProgress::Downloading(std::int64_t received, std::int64_t total) {
  QProgressDialog& dialog = Dialog();
  // The bar counts kibibytes, so that a size above 2 GiB would still fit its int range.
  dialog.setMaximum(total > 0 ? static_cast<int>(total / 1024) : 0);
  // With an unknown total, maximum and value are both 0, which Qt draws as a busy bar.
  dialog.setValue(total > 0 ? static_cast<int>(received / 1024) : 0);
}

void WindowProgress::Installing() {
  QProgressDialog& dialog = Dialog();
  dialog.setLabelText(QStringLiteral(u"新しい郵便番号データを入れています…"));
  dialog.setMaximum(0);
  dialog.setValue(0);
}

void WindowProgress::Finished() { dialog_.reset(); }

}  // namespace updprobe
