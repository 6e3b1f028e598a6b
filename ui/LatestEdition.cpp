// The menu command "最新版の確認と更新": runs the update check while the window stays usable.
// The disabled menu item keeps the command from being started twice.
#include <QAction>

#include "Unit1.h"
#include "platform/MessageBox.h"

void TForm1::LatestEdition1Click() {
  LatestEdition1->setEnabled(false);
  switch (updateCheck_ ? updateCheck_() : UpdateCheckResult::Failed) {
    case UpdateCheckResult::Update:
      close();  // the program ends as when the user closes it; the item stays disabled
      return;
    case UpdateCheckResult::Failed:
      platform::ShowMessageBox({Handle(), u"問題が発生したため、「最新版の確認と更新」処理を中止します！", u"エラー",
                                platform::MessageIcon::Error, false});
      break;
    case UpdateCheckResult::NoUpdate:
      break;
  }
  LatestEdition1->setEnabled(true);
}
