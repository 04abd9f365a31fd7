#include "GridDataModel.h"

#include "GridValues.h"

#include <utility>

namespace {
Qt::Alignment toQt(GridAlignment a) {
  switch (a) {
  case GridAlignment::Centre:
    return Qt::AlignHCenter | Qt::AlignVCenter;
  case GridAlignment::Right:
    return Qt::AlignRight | Qt::AlignVCenter;
  case GridAlignment::Left:
    break;
  }
  return Qt::AlignLeft | Qt::AlignVCenter;
}
} // namespace

GridDataModel::GridDataModel(QObject *parent) : QAbstractTableModel(parent), idle_(new QTimer(this)) {
  idle_->setInterval(0);
  connect(idle_, &QTimer::timeout, this, [this] {
    fetchBlock(qMax(blockSize_, 2048));
    if (!source_ || !source_->canFetchMore())
      idle_->stop();
  });
}

void GridDataModel::setIdleFetch(bool on) {
  idleFetch_ = on;
  if (!on)
    idle_->stop();
  else if (source_ && source_->canFetchMore() && !held_)
    idle_->start();
}

void GridDataModel::rowsPainted() {
  if (!std::exchange(held_, false))
    return;
  if (idleFetch_ && source_ && source_->canFetchMore())
    idle_->start();
}

// An idle reading that must read the database again waits for the first
// screen to be painted (a timer would otherwise come first), or for a moment
// when nothing paints the rows.
void GridDataModel::startIdleFetch() {
  idle_->stop();
  held_ = false;
  if (!idleFetch_ || !source_ || !source_->canFetchMore())
    return;
  if (!source_->nextRowsRead()) {
    idle_->start();
    return;
  }
  held_ = true;
  QTimer::singleShot(250, this, [this, s = source_.get()] {
    if (source_.get() == s)
      rowsPainted();
  });
}
GridDataModel::~GridDataModel() = default;

void GridDataModel::setColumns(const QVector<GridColumn> &columns) {
  beginResetModel();
  columns_ = columns;
  remapFields();
  typeRows(0, loaded_);
  endResetModel();
}

void GridDataModel::updateColumn(int i, const GridColumn &c) {
  if (i < 0 || i >= columns_.size())
    return;
  const GridColumn old = columns_.at(i);
  columns_[i] = c;
  columns_[i].dataField = old.dataField;
  if (old.valueType != c.valueType)
    for (int r = 0; r < loaded_; ++r)
      if (!typed_.at(r).isEmpty()) // a row not typed yet takes the new kind when it is
        typed_[r][i] = fieldOf_.at(i) < 0 ? QVariant() : columns_.at(i).typedValue(source_->value(r, fieldOf_.at(i)));
  // Width, position, visibility and filter text change no cell: the views are
  // only told (and groups and totals only recomputed) when what shows changes.
  if (old.caption != c.caption || old.headerAlignment != c.headerAlignment || old.description != c.description)
    emit headerDataChanged(Qt::Horizontal, i, i);
  const bool cells = old.valueType != c.valueType || old.format != c.format || old.aggregate != c.aggregate ||
                     old.totalFormat != c.totalFormat || old.groupPrefix != c.groupPrefix ||
                     old.groupFormat != c.groupFormat || old.textAlignment != c.textAlignment ||
                     old.editKind != c.editKind || old.valueList.count() != c.valueList.count();
  if (cells && loaded_ > 0)
    emit dataChanged(index(0, i), index(loaded_ - 1, i));
}

void GridDataModel::addColumnValues(int i, const QVector<GridValueList::Entry> &entries, int first, int last) {
  if (i < 0 || i >= columns_.size())
    return;
  for (const GridValueList::Entry &e : entries)
    columns_[i].valueList.add(e.value, e.caption, e.icon);
  first = qMax(0, first);
  last = qMin(last, loaded_ - 1);
  if (first <= last)
    emit dataChanged(index(first, i), index(last, i));
}

int GridDataModel::columnIndex(const QString &key) const {
  for (int i = 0; i < columns_.size(); ++i)
    if (columns_.at(i).key.compare(key, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

void GridDataModel::remapFields() {
  fieldOf_.clear();
  for (const GridColumn &c : columns_) {
    int f = -1;
    if (source_) {
      f = source_->fieldIndex(c.dataField.isEmpty() ? c.key : c.dataField);
      if (f < 0 && !c.dataField.isEmpty())
        f = source_->fieldIndex(c.key);
    }
    fieldOf_.append(f);
  }
}

// Rows are typed when first asked for (painted, sorted, searched ...), not
// when read: a list of many rows reads them without typing those nobody looks at.
void GridDataModel::typeRows(int from, int to) {
  if (typed_.size() < to)
    typed_.resize(to);
  for (int r = from; r < to; ++r)
    typed_[r].clear();
}

const QVector<QVariant> &GridDataModel::typedRow(int r) const {
  QVector<QVariant> &row = typed_[r];
  const int nc = int(columns_.size());
  if (!row.isEmpty() || nc == 0)
    return row;
  row.resize(nc);
  if (const QVariant *cells = source_->cells(r)) {
    for (int c = 0; c < nc; ++c)
      if (const int f = fieldOf_.at(c); f >= 0)
        row[c] = columns_.at(c).typedValue(cells[f]);
  } else {
    for (int c = 0; c < nc; ++c)
      if (const int f = fieldOf_.at(c); f >= 0)
        row[c] = columns_.at(c).typedValue(source_->value(r, f));
  }
  return row;
}

void GridDataModel::setSource(std::unique_ptr<GridRowSource> source) {
  beginResetModel();
  source_ = std::move(source);
  typed_.clear();
  loaded_ = 0;
  remapFields();
  if (source_) {
    if (source_->canFetchMore())
      source_->fetchMore(blockSize_);
    source_->takeChangedRows(); // nothing was shown yet
    loaded_ = source_->rowCount();
    typeRows(0, loaded_);
  }
  endResetModel();
  if (source_)
    if (const QString e = source_->takeReadError(); !e.isEmpty())
      emit readFailed(e);
  startIdleFetch();
}

int GridDataModel::fetchBlock(int rows) {
  if (!source_ || !source_->canFetchMore())
    return 0;
  const int before = loaded_;
  const int got = source_->fetchMore(rows);
  afterRead(before);
  return got;
}

void GridDataModel::afterRead(int before) {
  const int changed = source_->takeChangedRows();
  const QString error = source_->takeReadError();
  if (changed < 0) {
    // Rows shown are gone: every row is taken again.
    beginResetModel();
    loaded_ = source_->rowCount();
    typed_.clear();
    typeRows(0, loaded_);
    endResetModel();
  } else {
    if (changed > 0) {
      typeRows(0, changed);
      emit dataChanged(index(0, 0), index(changed - 1, qMax(0, int(columns_.size()) - 1)));
    }
    const int now = source_->rowCount();
    if (now > before) {
      beginInsertRows(QModelIndex(), before, now - 1);
      loaded_ = now;
      typeRows(before, loaded_);
      endInsertRows();
    }
  }
  if (!error.isEmpty())
    emit readFailed(error);
}

void GridDataModel::fetchAll() {
  if (!source_ || !source_->canFetchMore())
    return;
  // One insertion for the rest, so that proxies above re-sort once.
  const int before = loaded_;
  while (source_->canFetchMore())
    if (source_->fetchMore(8192) <= 0)
      break;
  afterRead(before);
}

bool GridDataModel::canFetchMore(const QModelIndex &parent) const {
  return !parent.isValid() && source_ && source_->canFetchMore();
}

// Views ask for more rows whenever they lay out theirs, wanted or not: rows
// that need another read of the database wait for the idle reading, which
// comes as soon as the screen is shown.
void GridDataModel::fetchMore(const QModelIndex &parent) {
  if (parent.isValid() || !source_)
    return;
  if (idleFetch_ && source_->nextRowsRead()) {
    if (!idle_->isActive() && !held_)
      idle_->start();
    return;
  }
  fetchBlock(blockSize_);
}

QVariant GridDataModel::typedValue(int row, int col) const {
  return typedValueRef(row, col);
}

const QVariant &GridDataModel::typedValueRef(int row, int col) const {
  static const QVariant nenhum;
  if (row < 0 || row >= loaded_ || col < 0 || col >= columns_.size())
    return nenhum;
  return typedRow(row).at(col);
}

QVariant GridDataModel::typedCell(int row, int col) const {
  if (row < 0 || row >= loaded_ || col < 0 || col >= columns_.size())
    return QVariant();
  if (!typed_.at(row).isEmpty())
    return typed_.at(row).at(col);
  const int f = fieldOf_.at(col);
  if (f < 0)
    return QVariant();
  const QVariant *cells = source_->cells(row);
  return columns_.at(col).typedValue(cells ? cells[f] : source_->value(row, f));
}

QString GridDataModel::displayText(int row, int col) const {
  if (col < 0 || col >= columns_.size())
    return QString();
  return columns_.at(col).displayText(typedValue(row, col));
}

int GridDataModel::appendRow(const QVariantList &values) {
  if (!source_ || !source_->isEditable())
    return -1;
  const int row = loaded_;
  beginInsertRows(QModelIndex(), row, row);
  source_->appendRow(values);
  loaded_ = source_->rowCount();
  typeRows(row, loaded_);
  endInsertRows();
  return row;
}

bool GridDataModel::removeRow(int row) {
  if (!source_ || !source_->isEditable() || row < 0 || row >= loaded_)
    return false;
  beginRemoveRows(QModelIndex(), row, row);
  source_->removeRow(row);
  typed_.removeAt(row);
  loaded_ = source_->rowCount();
  endRemoveRows();
  return true;
}

int GridDataModel::rowCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : loaded_;
}

int GridDataModel::columnCount(const QModelIndex &parent) const {
  return parent.isValid() ? 0 : int(columns_.size());
}

QVariant GridDataModel::data(const QModelIndex &index, int role) const {
  if (!index.isValid() || index.row() >= loaded_ || index.column() >= columns_.size())
    return QVariant();
  return cellData(index.row(), index.column(), role);
}

// The roles a delegate asks for at once (its font, alignment, colours, check,
// icon and text) answered in one call, the cell looked up once.
void GridDataModel::multiData(const QModelIndex &index, QModelRoleDataSpan roles) const {
  const bool celula = index.isValid() && index.row() < loaded_ && index.column() < columns_.size();
  for (QModelRoleData &d : roles)
    if (celula)
      d.setData(cellData(index.row(), index.column(), d.role()));
    else
      d.clearData();
}

QVariant GridDataModel::cellData(int row, int col, int role) const {
  const GridColumn &c = columns_.at(col);
  if (role == RawValueRole) // as read, without typing the row
    return fieldOf_.at(col) < 0 ? QVariant() : source_->value(row, fieldOf_.at(col));
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(toQt(c.textAlignment));
  const QVariant &v = typedRow(row).at(col);
  switch (role) {
  case Qt::DisplayRole:
    if (c.editKind == GridEditKind::CheckBox && c.valueList.isEmpty())
      return QVariant();
    return c.displayText(v);
  case Qt::EditRole:
  case TypedValueRole:
    return v;
  case Qt::DecorationRole:
    return c.valueList.isEmpty() ? QVariant() : QVariant(c.valueList.iconFor(v));
  case Qt::CheckStateRole:
    if (c.editKind == GridEditKind::CheckBox)
      return GridValues::normalise(v, GridValueType::Boolean).toBool() ? Qt::Checked : Qt::Unchecked;
    return QVariant();
  default:
    return QVariant();
  }
}

void GridDataModel::setCellWriter(CellWriter write, const QStringList &fields) {
  writer_ = std::move(write);
  writerFields_ = writer_ ? fields : QStringList();
}

bool GridDataModel::writable(int col) const {
  const int f = fieldOf_.value(col, -1);
  return writer_ && source_ && f >= 0 && writerFields_.contains(source_->fieldNames().value(f), Qt::CaseInsensitive);
}

bool GridDataModel::setData(const QModelIndex &index, const QVariant &value, int role) {
  if (index.isValid() && index.row() < loaded_ && role == Qt::EditRole && source_ && !source_->isEditable() &&
      writable(index.column())) {
    const QString field = source_->fieldNames().value(fieldOf_.value(index.column()));
    return writer_(index.row(), field, value) && refreshRow(index.row(), {{field, value}});
  }
  if (!index.isValid() || !source_ || !source_->isEditable() || index.row() >= loaded_)
    return false;
  const int f = fieldOf_.value(index.column(), -1);
  if (f < 0)
    return false;
  QVariant raw = value;
  if (role == Qt::CheckStateRole)
    raw = value.toInt() == Qt::Checked ? 1 : 0;
  else if (role != Qt::EditRole)
    return false;
  if (!source_->setValue(index.row(), f, raw))
    return false;
  // Every column showing that field is typed again.
  typedRow(index.row());
  for (int c = 0; c < columns_.size(); ++c)
    if (fieldOf_.at(c) == f) {
      typed_[index.row()][c] = columns_.at(c).typedValue(raw);
      emit dataChanged(this->index(index.row(), c), this->index(index.row(), c));
    }
  return true;
}

QVariant GridDataModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || section < 0 || section >= columns_.size())
    return QAbstractTableModel::headerData(section, orientation, role);
  const GridColumn &c = columns_.at(section);
  if (role == Qt::DisplayRole)
    return c.caption;
  if (role == Qt::TextAlignmentRole)
    return QVariant::fromValue(toQt(c.headerAlignment));
  if (role == Qt::ToolTipRole)
    return c.description;
  if (role == Qt::DecorationRole && !c.headerIcon.isNull())
    return c.headerIcon;
  return QVariant();
}

Qt::ItemFlags GridDataModel::flags(const QModelIndex &index) const {
  Qt::ItemFlags f = QAbstractTableModel::flags(index);
  if (index.isValid() && writable(index.column()))
    return f | Qt::ItemIsEditable;
  if (!index.isValid() || !source_ || !source_->isEditable())
    return f;
  const GridColumn &c = columns_.at(index.column());
  if (c.editKind == GridEditKind::CheckBox)
    f |= Qt::ItemIsUserCheckable;
  else if (c.editKind != GridEditKind::None)
    f |= Qt::ItemIsEditable;
  return f;
}

bool GridDataModel::refreshRow(int row, const QVariantMap &byField) {
  if (!source_ || row < 0 || row >= loaded_)
    return false;
  const QStringList fields = source_->fieldNames();
  QVariantList values;
  for (int f = 0; f < fields.size(); ++f) {
    const auto it = byField.find(fields.at(f));
    values << (it != byField.end() ? it.value() : source_->value(row, f));
  }
  if (!source_->replaceRow(row, values))
    return false;
  if (row < typed_.size())
    typed_[row].clear(); // typed again when next asked for
  emit dataChanged(index(row, 0), index(row, qMax(0, int(columns_.size()) - 1)));
  return true;
}
