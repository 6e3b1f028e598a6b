/*
 * Serves a shared, read-only table and the conversion's results as one flat grid, with the input's
 * columns first and the result columns after them. Results sit beside the table, matched by
 * position to the rows after the header, so a change of table, header or direction drops them.
 * Cells are made on demand through the same output routine that builds the full output. A user's
 * pick among several codes is written into the row's result, while a separate copy of the
 * candidates keeps the choice open.
 */
#include "AddressListModel.h"

#include <algorithm>

void TAddressListModel::SetTable(std::shared_ptr<const addresslist::Table> table, bool header) {
  beginResetModel();
  table_ = std::move(table);
  // An empty table never counts as having a header, which keeps rowCount from reaching -1. The
  // table pointer itself must not be null.
  header_ = header && !table_->empty();
  width_ = 0;
  // The longest row sets the width, so rows of 2, 5 and 3 cells give 5 input columns and the short
  // rows show empty cells at the end.
  for (const addresslist::Row& row : *table_) width_ = std::max(width_, static_cast<int>(row.size()));
  results_.clear();
  candidates_.clear();
  endResetModel();
  emit ResultsChanged();
}

void TAddressListModel::SetHeader(bool header) { SetTable(table_, header); }

void TAddressListModel::SetDirection(addresslist::Direction direction) {
  beginResetModel();
  direction_ = direction;
  columns_ = addresslist::ColumnsOf(direction);
  results_.clear();
  candidates_.clear();
  endResetModel();
  emit ResultsChanged();
}

void TAddressListModel::SetCodeForm(addresslist::CodeForm form) {
  codeForm_ = form;
  if (rowCount() > 0) emit dataChanged(index(0, width_), index(rowCount() - 1, columnCount() - 1));
}

void TAddressListModel::SetResults(std::vector<addresslist::RowResult> results) {
  results_ = std::move(results);
  candidates_.clear();
  // Copied before any pick, because setData cuts a result's codes down to the one chosen.
  for (const addresslist::RowResult& result : results_) candidates_.push_back(result.reading.codes);
  if (rowCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  emit ResultsChanged();
}

addresslist::Table TAddressListModel::Output(const addresslist::OutputOptions& options) const {
  return addresslist::OutputRows(*table_, header_, results_, options);
}

int TAddressListModel::rowCount(const QModelIndex& parent) const {
  if (parent.isValid()) return 0;
  return static_cast<int>(table_->size()) - (header_ ? 1 : 0);
}

int TAddressListModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : width_ + static_cast<int>(columns_.size());
}

const addresslist::RowResult* TAddressListModel::ResultOf(int row) const {
  // Null for a row that has no result, as after a cancelled conversion; a negative row becomes a
  // huge index and gives null too.
  return static_cast<std::size_t>(row) < results_.size() ? &results_[static_cast<std::size_t>(row)] : nullptr;
}

QVariant TAddressListModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid()) return {};
  const addresslist::RowResult* result = ResultOf(index.row());
  if (role == NeedsLookRole) return QStringLiteral("%1").arg(result && addresslist::NeedsLook(*result) ? 1 : 0);
  if (role == CandidatesRole) {
    QStringList codes;
    // The verdict stays Ambiguous after a pick, so the list is still offered and the user can pick
    // again.
    if (result && result->reading.verdict == address::Verdict::Ambiguous &&
        direction_ != addresslist::Direction::CodeToAddress)
      for (const std::string& code : candidates_[static_cast<std::size_t>(index.row())])
        codes << QString::fromStdString(code);
    return codes;
  }
  if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::AccessibleTextRole) return {};
  const addresslist::Row& row = (*table_)[InputRow(index.row())];
  if (index.column() < width_) {
    auto column = static_cast<std::size_t>(index.column());
    return column < row.size() ? ListText(row[column]) : QString();
  }
  if (!result) return QString();
  // One row of the output with only this column: the same cell text as the copy and the save.
  addresslist::OutputOptions options{{columns_[static_cast<std::size_t>(index.column() - width_)]}, codeForm_, false};
  addresslist::Table one = addresslist::OutputRows({row}, false, {*result}, options);
  return ListText(one[0][0]);
}

QVariant TAddressListModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (role != Qt::DisplayRole) return {};
  // With a header, the first data row is numbered 2.
  if (orientation == Qt::Vertical) return section + 1 + (header_ ? 1 : 0);  // the input's own row number
  if (section >= width_)
    return ListText(addresslist::ColumnTitle(columns_[static_cast<std::size_t>(section - width_)]));
  if (header_ && static_cast<std::size_t>(section) < (*table_)[0].size())
    return ListText((*table_)[0][static_cast<std::size_t>(section)]);
  return QStringLiteral(u"列%1").arg(section + 1);
}

Qt::ItemFlags TAddressListModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags flags = QAbstractTableModel::flags(index);
  if (index.isValid() && index.column() >= width_ &&
      columns_[static_cast<std::size_t>(index.column() - width_)] == addresslist::OutputColumn::Code &&
      !data(index, CandidatesRole).toStringList().isEmpty())
    flags |= Qt::ItemIsEditable;
  return flags;
}

bool TAddressListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (role != Qt::EditRole || !(flags(index) & Qt::ItemIsEditable)) return false;
  std::string code = value.toString().toStdString();
  const std::vector<std::string>& candidates = candidates_[static_cast<std::size_t>(index.row())];
  // Only a code from the row's own candidates is accepted; other text leaves the result as it was.
  if (std::find(candidates.begin(), candidates.end(), code) == candidates.end()) return false;
  addresslist::RowResult& result = results_[static_cast<std::size_t>(index.row())];
  result.reading.codes = {code};
  result.picked = true;
  // The whole row is announced, since the pick can alter other result cells and the needs-look
  // value as well.
  emit dataChanged(this->index(index.row(), 0), this->index(index.row(), columnCount() - 1));
  emit ResultsChanged();
  return true;
}
