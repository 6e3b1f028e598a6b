#include "KeywordForm.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QStyledItemDelegate>
#include <QTimer>
#include <QToolButton>
#include <QWindow>

#include "AnsiQString.h"
#include "FormFont.h"
#include "RunHandler.h"
#include "WindowPlacement.h"

namespace {

// 1000005 as 100-0005.
QString CodeWithHyphen(const std::string& code) {
  QString text = QString::fromStdString(code);
  return text.left(3) + u'-' + text.mid(3);
}

// Hits as wide as the list and no wider: a long one ends in "…" at the list's edge. A list
// lays an item out at least as wide as itself, so it asks for no width of its own.
class ListWideHitDelegate : public QStyledItemDelegate {
 public:
  using QStyledItemDelegate::QStyledItemDelegate;
  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    return {0, QStyledItemDelegate::sizeHint(option, index).height()};
  }
};

}  // namespace

TKeywordForm::TKeywordForm(QWidget* Owner, SearchProgram& searcher, std::function<void(const QString&)> showCode)
    : QDialog(Owner), searcher_(searcher), showCode_(std::move(showCode)) {
  setObjectName(QStringLiteral("KeywordForm"));
  setWindowTitle(QStringLiteral(u"キーワードで探す"));
  setFont(FormFont());
  setModal(false);
  // A window of its own, not a dialog kept above the main window: showing a hit brings the main
  // window, with its answer, in front of it. The program still ends with the main window.
  setWindowFlags(Qt::Window);
  setAttribute(Qt::WA_QuitOnClose, false);
  resize(600, 420);

  queryLabel = new QLabel(QStringLiteral(u"キーワード(&K)："), this);
  queryLabel->setObjectName(QStringLiteral("queryLabel"));
  queryEdit = new QLineEdit(this);
  queryEdit->setObjectName(QStringLiteral("queryEdit"));
  queryEdit->setPlaceholderText(QStringLiteral(u"住所・よみ・事業所名・郵便番号の一部（スペースで区切って絞り込み）"));
  queryEdit->setClearButtonEnabled(true);
  queryLabel->setBuddy(queryEdit);
  queryEdit->setAccessibleDescription(queryEdit->placeholderText());
  // The clear button is the entry's own, made for its action: both are named here.
  QAction* clearQuery = queryEdit->findChild<QAction*>();
  clearQuery->setText(QStringLiteral(u"キーワードのクリア"));
  clearQuery->setToolTip(clearQuery->text());
  for (QToolButton* button : queryEdit->findChildren<QToolButton*>()) button->setAccessibleName(clearQuery->text());

  hitsLabel = new QLabel(QStringLiteral(u"検索結果(&R)："), this);
  hitsLabel->setObjectName(QStringLiteral("hitsLabel"));
  hitList = new QListWidget(this);
  hitList->setObjectName(QStringLiteral("hitList"));
  hitList->setSelectionMode(QAbstractItemView::ExtendedSelection);
  hitList->setUniformItemSizes(true);
  // A hit wider than the list ends in "…"; its tooltip and accessible description hold it whole.
  hitList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  hitList->setTextElideMode(Qt::ElideRight);
  hitList->setItemDelegate(new ListWideHitDelegate(hitList));
  hitsLabel->setBuddy(hitList);
  // A list view gives screen readers no label relation of its own: it carries the label's text.
  hitList->setAccessibleName(QStringLiteral(u"検索結果(R)："));
  countLabel = new QLabel(this);
  countLabel->setObjectName(QStringLiteral("countLabel"));
  hitList->setAccessibleDescription(QString());

  showButton = new QPushButton(QStringLiteral(u"郵便番号から住所を表示(&S)"), this);
  showButton->setObjectName(QStringLiteral("showButton"));
  copyButton = new QPushButton(QStringLiteral(u"選択した結果のコピー(&C)"), this);
  copyButton->setObjectName(QStringLiteral("copyButton"));
  closeButton = new QPushButton(QStringLiteral(u"閉じる"), this);
  closeButton->setObjectName(QStringLiteral("closeButton"));
  for (QPushButton* button : {showButton, copyButton, closeButton}) button->setAutoDefault(false);

  // Ctrl+C in the list copies the selected hits; in the entry it copies the entry's text.
  copyAction = new QAction(QStringLiteral(u"コピー(&C)"), hitList);
  copyAction->setObjectName(QStringLiteral("copyAction"));
  copyAction->setShortcut(QKeySequence::Copy);
  copyAction->setShortcutContext(Qt::WidgetShortcut);
  hitList->addAction(copyAction);
  hitList->setContextMenuPolicy(Qt::ActionsContextMenu);

  indexWait_ = new QTimer(this);
  indexWait_->setInterval(kIndexPollMilliseconds);

  auto* layout = new QGridLayout(this);
  layout->addWidget(queryLabel, 0, 0);
  layout->addWidget(queryEdit, 0, 1);
  auto* countRow = new QHBoxLayout;
  countRow->addWidget(hitsLabel);
  countRow->addStretch();
  countRow->addWidget(countLabel);
  layout->addLayout(countRow, 1, 0, 1, 2);
  layout->addWidget(hitList, 2, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(showButton);
  buttons->addWidget(copyButton);
  buttons->addStretch();
  buttons->addWidget(closeButton);
  layout->addLayout(buttons, 3, 0, 1, 2);
  setTabOrder(queryEdit, hitList);
  setTabOrder(hitList, showButton);
  setTabOrder(showButton, copyButton);
  setTabOrder(copyButton, closeButton);

  auto on = [this](auto* sender, auto signal, void (TKeywordForm::*handler)()) {
    connect(sender, signal, this,
            [this, handler] { RunHandler([this, handler] { (this->*handler)(); }, platform::kNoWindow); });
  };
  on(queryEdit, &QLineEdit::textChanged, &TKeywordForm::Search);
  on(indexWait_, &QTimer::timeout, &TKeywordForm::Search);
  on(hitList, &QListWidget::itemActivated, &TKeywordForm::ShowSelectedCode);
  on(showButton, &QPushButton::clicked, &TKeywordForm::ShowSelectedCode);
  on(copyButton, &QPushButton::clicked, &TKeywordForm::CopyHits);
  on(copyAction, &QAction::triggered, &TKeywordForm::CopyHits);
  connect(closeButton, &QPushButton::clicked, this, &QDialog::close);
  connect(hitList, &QListWidget::itemSelectionChanged, this, &TKeywordForm::UpdateButtons);
  queryEdit->installEventFilter(this);
  hitList->installEventFilter(this);
  UpdateButtons();
  searcher_.PrepareKeywordSearch();
}

void TKeywordForm::Search() {
  indexWait_->stop();
  hitList->clear();
  QString query = queryEdit->text();
  if (query.trimmed().isEmpty()) {
    countLabel->clear();
    UpdateButtons();
    return;
  }
  searcher_.PrepareKeywordSearch();  // again after a build that failed
  if (!searcher_.KeywordSearchReady()) {
    countLabel->setText(QStringLiteral(u"索引を作成中…"));
    hitList->setAccessibleDescription(countLabel->text());
    indexWait_->start();
    UpdateButtons();
    return;
  }
  KeywordHits hits = searcher_.FindKeywords(ToAnsi(query), kMaxShown);
  for (const KeywordHit& hit : hits.first) {
    QString text = CodeWithHyphen(hit.code) + QStringLiteral("  ") + FromAnsi(hit.text);
    auto* item = new QListWidgetItem(text, hitList);
    item->setData(Qt::UserRole, QString::fromStdString(hit.code));
    item->setToolTip(text);
    item->setData(Qt::AccessibleDescriptionRole, text);
  }
  if (hits.total == 0)
    countLabel->setText(QStringLiteral(u"該当するデータが見つかりませんでした！"));
  else if (hits.total > hits.first.size())
    countLabel->setText(FromAnsi(hits.ShownOfTotal()));
  else
    countLabel->setText(QStringLiteral(u"%1 件").arg(hits.total));
  hitList->setAccessibleDescription(countLabel->text());
  if (hitList->count() > 0) hitList->setCurrentRow(0);
  UpdateButtons();
}

bool TKeywordForm::WaitsForIndex() const { return indexWait_->isActive(); }

void TKeywordForm::ShowSelectedCode() {
  QListWidgetItem* item = hitList->currentItem();
  if (!item) return;
  showCode_(item->data(Qt::UserRole).toString());
}

void TKeywordForm::CopyHits() {
  QStringList lines;
  for (int row = 0; row < hitList->count(); ++row)
    if (hitList->item(row)->isSelected()) lines << hitList->item(row)->text();
  if (lines.isEmpty()) return;
  QGuiApplication::clipboard()->setText(lines.join(u'\n') + u'\n');
}

void TKeywordForm::UpdateButtons() {
  showButton->setEnabled(hitList->currentItem() != nullptr);
  copyButton->setEnabled(!hitList->selectedItems().isEmpty());
}

void TKeywordForm::setVisible(bool visible) {
  if (visible && !isVisible() && parentWidget()) {
    if (!placed_) move(BesideOwner().topLeft());  // a window once moved is not centred over its owner again
    placed_ = true;
    create();
    windowHandle()->setTransientParent(nullptr);  // else it is kept above its owner
  }
  QDialog::setVisible(visible);
}

// Before this window is first shown its frame is not known: it is taken to be as wide as the
// owner's.
QRect TKeywordForm::BesideOwner() const {
  QWidget* owner = parentWidget()->window();
  QSize frame = isVisible() ? frameGeometry().size() : size() + owner->frameGeometry().size() - owner->size();
  return PlaceBeside(owner->frameGeometry(), frame, owner->screen()->availableGeometry());
}

// The entry passes the keys that move through the list to it, and Return shows the hit. The
// list would copy only its current item itself: its copy key is the copy command's.
bool TKeywordForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == hitList && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    copyAction->trigger();
    return true;
  }
  if (watched == queryEdit && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
        QApplication::sendEvent(hitList, event);
        return true;
      case Qt::Key_Return:
      case Qt::Key_Enter:
        RunHandler([this] { ShowSelectedCode(); }, platform::kNoWindow);
        return true;
      default:
        break;
    }
  }
  return QDialog::eventFilter(watched, event);
}
