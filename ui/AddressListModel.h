// The rows of an address list for the list window's table: the input's columns, then the new
// columns of the conversion. The verdict and the reason are words, never a colour alone. The
// code cell of a row with several candidates can be edited: the user picks one of them.
#pragma once

#include <QAbstractTableModel>
#include <memory>

#include "addresslist/Output.h"

// A text of the list for a control.
inline QString ListText(std::u16string_view text) {
  return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size()));
}

class TAddressListModel : public QAbstractTableModel {
  Q_OBJECT

 public:
  // The candidate codes of a row (as QStringList of seven digits), empty when there is no choice.
  static constexpr int CandidatesRole = Qt::UserRole + 1;
  // "1" for a row that needs a look, "0" for one that does not: the filter's role.
  static constexpr int NeedsLookRole = Qt::UserRole + 2;

  using QAbstractTableModel::QAbstractTableModel;

  // A new table; the results are cleared.
  void SetTable(std::shared_ptr<const addresslist::Table> table, bool header);
  void SetHeader(bool header);
  void SetDirection(addresslist::Direction direction);
  void SetCodeForm(addresslist::CodeForm form);
  // The results of the rows after the header, in order; fewer when a conversion was cancelled.
  void SetResults(std::vector<addresslist::RowResult> results);

  const addresslist::Table& Rows() const { return *table_; }
  bool Header() const { return header_; }
  const std::vector<addresslist::RowResult>& Results() const { return results_; }
  addresslist::Table Output(const addresslist::OutputOptions& options) const;

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role) const override;
  QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  // Picking a candidate: the value is its seven digits.
  bool setData(const QModelIndex& index, const QVariant& value, int role) override;

 signals:
  void ResultsChanged();

 private:
  std::size_t InputRow(int row) const { return static_cast<std::size_t>(row) + (header_ ? 1 : 0); }
  int InputWidth() const;
  const addresslist::RowResult* ResultOf(int row) const;

  std::shared_ptr<const addresslist::Table> table_ = std::make_shared<addresslist::Table>();
  bool header_ = false;
  int width_ = 0;
  addresslist::Direction direction_ = addresslist::Direction::AddressToCode;
  std::vector<addresslist::OutputColumn> columns_ = addresslist::ColumnsOf(direction_);
  addresslist::CodeForm codeForm_ = addresslist::CodeForm::Hyphen;
  std::vector<addresslist::RowResult> results_;
  std::vector<std::vector<std::string>> candidates_;  // each result's codes as the reader gave them
};
