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

#include "AnsiQString.h"
#include "FormFont.h"
#include "RunHandler.h"

namespace {

// 1000005 as 100-0005.
QString CodeWithHyphen(const std::string& code) {
  QString text = QString::fromStdString(code);
  return text.left(3) + u'-' + text.mid(3);
}

}  // namespace

TKeywordForm::TKeywordForm(QWidget* Owner, SearchProgram& searcher, std::function<void(const QString&)> showCode)
    : QDialog(Owner), searcher_(searcher), showCode_(std::move(showCode)) {
  setObjectName(QStringLiteral("KeywordForm"));
  setWindowTitle(QStringLiteral(u"キーワードで探す"));
  setFont(FormFont());
  setModal(false);
  resize(600, 420);

  Label1 = new QLabel(QStringLiteral(u"キーワード(&K)："), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Edit1 = new QLineEdit(this);
  Edit1->setObjectName(QStringLiteral("Edit1"));
  Edit1->setPlaceholderText(QStringLiteral(u"住所・よみ・事業所名・郵便番号の一部（スペースで区切って絞り込み）"));
  Edit1->setClearButtonEnabled(true);
  Label1->setBuddy(Edit1);
  Edit1->setAccessibleDescription(Edit1->placeholderText());

  Label2 = new QLabel(QStringLiteral(u"検索結果(&R)："), this);
  Label2->setObjectName(QStringLiteral("Label2"));
  ListBox1 = new QListWidget(this);
  ListBox1->setObjectName(QStringLiteral("ListBox1"));
  ListBox1->setSelectionMode(QAbstractItemView::ExtendedSelection);
  ListBox1->setUniformItemSizes(true);
  Label2->setBuddy(ListBox1);
  // A list view gives screen readers no label relation of its own: it carries the label's text.
  ListBox1->setAccessibleName(QStringLiteral(u"検索結果(R)："));
  Label3 = new QLabel(this);  // how many hits there are
  Label3->setObjectName(QStringLiteral("Label3"));
  ListBox1->setAccessibleDescription(QString());

  Button1 = new QPushButton(QStringLiteral(u"郵便番号から住所を表示(&S)"), this);
  Button1->setObjectName(QStringLiteral("Button1"));
  Button2 = new QPushButton(QStringLiteral(u"選択した結果のコピー(&C)"), this);
  Button2->setObjectName(QStringLiteral("Button2"));
  Button3 = new QPushButton(QStringLiteral(u"閉じる"), this);
  Button3->setObjectName(QStringLiteral("Button3"));
  for (QPushButton* button : {Button1, Button2, Button3}) button->setAutoDefault(false);

  // Ctrl+C in the list copies the selected hits; in the entry it copies the entry's text.
  EditCopy1 = new QAction(QStringLiteral(u"コピー(&C)"), ListBox1);
  EditCopy1->setObjectName(QStringLiteral("EditCopy1"));
  EditCopy1->setShortcut(QKeySequence::Copy);
  EditCopy1->setShortcutContext(Qt::WidgetShortcut);
  ListBox1->addAction(EditCopy1);
  ListBox1->setContextMenuPolicy(Qt::ActionsContextMenu);

  auto* layout = new QGridLayout(this);
  layout->addWidget(Label1, 0, 0);
  layout->addWidget(Edit1, 0, 1);
  auto* countRow = new QHBoxLayout;
  countRow->addWidget(Label2);
  countRow->addStretch();
  countRow->addWidget(Label3);
  layout->addLayout(countRow, 1, 0, 1, 2);
  layout->addWidget(ListBox1, 2, 0, 1, 2);
  auto* buttons = new QHBoxLayout;
  buttons->addWidget(Button1);
  buttons->addWidget(Button2);
  buttons->addStretch();
  buttons->addWidget(Button3);
  layout->addLayout(buttons, 3, 0, 1, 2);
  setTabOrder(Edit1, ListBox1);
  setTabOrder(ListBox1, Button1);
  setTabOrder(Button1, Button2);
  setTabOrder(Button2, Button3);

  auto on = [this](auto* sender, auto signal, void (TKeywordForm::*handler)()) {
    connect(sender, signal, this,
            [this, handler] { RunHandler([this, handler] { (this->*handler)(); }, platform::kNoWindow); });
  };
  on(Edit1, &QLineEdit::textChanged, &TKeywordForm::Edit1Change);
  on(ListBox1, &QListWidget::itemActivated, &TKeywordForm::ShowSelectedCode);
  on(Button1, &QPushButton::clicked, &TKeywordForm::ShowSelectedCode);
  on(Button2, &QPushButton::clicked, &TKeywordForm::CopyHits);
  on(EditCopy1, &QAction::triggered, &TKeywordForm::CopyHits);
  connect(Button3, &QPushButton::clicked, this, &QDialog::close);
  connect(ListBox1, &QListWidget::itemSelectionChanged, this, &TKeywordForm::UpdateButtons);
  Edit1->installEventFilter(this);
  ListBox1->installEventFilter(this);
  UpdateButtons();
  searcher_.PrepareKeywordSearch();
}

void TKeywordForm::Edit1Change() {
  ListBox1->clear();
  QString query = Edit1->text();
  if (query.trimmed().isEmpty()) {
    Label3->clear();
    UpdateButtons();
    return;
  }
  KeywordHits hits = searcher_.FindKeywords(ToAnsi(query), kMaxShown);
  for (const KeywordHit& hit : hits.first) {
    auto* item = new QListWidgetItem(CodeWithHyphen(hit.code) + QStringLiteral("  ") + FromAnsi(hit.text), ListBox1);
    item->setData(Qt::UserRole, QString::fromStdString(hit.code));
  }
  if (hits.total == 0)
    Label3->setText(QStringLiteral(u"該当するデータが見つかりませんでした！"));
  else if (hits.total > hits.first.size())
    Label3->setText(QStringLiteral(u"%1 件中、先頭の %2 件を表示").arg(hits.total).arg(hits.first.size()));
  else
    Label3->setText(QStringLiteral(u"%1 件").arg(hits.total));
  ListBox1->setAccessibleDescription(Label3->text());
  if (ListBox1->count() > 0) ListBox1->setCurrentRow(0);
  UpdateButtons();
}

void TKeywordForm::ShowSelectedCode() {
  QListWidgetItem* item = ListBox1->currentItem();
  if (!item) return;
  showCode_(item->data(Qt::UserRole).toString());
}

void TKeywordForm::CopyHits() {
  QStringList lines;
  for (int row = 0; row < ListBox1->count(); ++row)
    if (ListBox1->item(row)->isSelected()) lines << ListBox1->item(row)->text();
  if (lines.isEmpty()) return;
  QGuiApplication::clipboard()->setText(lines.join(u'\n') + u'\n');
}

void TKeywordForm::UpdateButtons() {
  Button1->setEnabled(ListBox1->currentItem() != nullptr);
  Button2->setEnabled(!ListBox1->selectedItems().isEmpty());
}

// The entry passes the keys that move through the list to it, and Return shows the hit. The
// list would copy only its current item itself: its copy key is the copy command's.
bool TKeywordForm::eventFilter(QObject* watched, QEvent* event) {
  if (watched == ListBox1 && event->type() == QEvent::KeyPress &&
      static_cast<QKeyEvent*>(event)->matches(QKeySequence::Copy)) {
    EditCopy1->trigger();
    return true;
  }
  if (watched == Edit1 && event->type() == QEvent::KeyPress) {
    auto* key = static_cast<QKeyEvent*>(event);
    switch (key->key()) {
      case Qt::Key_Up:
      case Qt::Key_Down:
      case Qt::Key_PageUp:
      case Qt::Key_PageDown:
        QApplication::sendEvent(ListBox1, event);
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
