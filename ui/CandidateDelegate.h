// The editor of a code cell with several candidates: a list of them to choose from, opened with
// F2 or a double click, moved with the arrow keys and taken with Enter.
#pragma once

#include <QStyledItemDelegate>
#include <functional>

class CandidateDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  // formatCode shows a candidate's seven digits in the table's code form.
  CandidateDelegate(QObject* parent, std::function<QString(const QString&)> formatCode);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;

 private:
  std::function<QString(const QString&)> formatCode_;
};
