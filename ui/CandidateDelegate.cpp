/*
 * Gives a cell a drop-down list as its editor when its index carries candidates under
 * CandidatesRole, and leaves the other cells to the base delegate. Each entry shows the formatted
 * code and holds the raw one as its data, which is what goes back to the model.
 */
#include "CandidateDelegate.h"

#include <QComboBox>

#include "AddressListModel.h"

CandidateDelegate::CandidateDelegate(QObject* parent, std::function<QString(const QString&)> formatCode)
    : QStyledItemDelegate(parent), formatCode_(std::move(formatCode)) {}

QWidget* CandidateDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
  QStringList candidates = index.data(TAddressListModel::CandidatesRole).toStringList();
  if (candidates.isEmpty()) return QStyledItemDelegate::createEditor(parent, option, index);
  auto* box = new QComboBox(parent);
  box->setObjectName(QStringLiteral("CandidateBox"));
  box->setAccessibleName(QStringLiteral(u"郵便番号の候補"));
  for (const QString& code : candidates) box->addItem(formatCode_(code), code);
  return box;
}

void CandidateDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  auto* box = qobject_cast<QComboBox*>(editor);
  if (!box) return QStyledItemDelegate::setEditorData(editor, index);
  QString shown = index.data(Qt::EditRole).toString();
  // The search goes by what the entries show, so only a cell text in formatCode_'s form is found.
  // No match gives -1, which becomes entry 0.
  int current = box->findText(shown);  // the picked one, else the first
  box->setCurrentIndex(current < 0 ? 0 : current);
}

void CandidateDelegate::setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const {
  auto* box = qobject_cast<QComboBox*>(editor);
  if (!box) return QStyledItemDelegate::setModelData(editor, model, index);
  model->setData(index, box->currentData(), Qt::EditRole);
}
