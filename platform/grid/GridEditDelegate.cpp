#include "GridEditDelegate.h"

#include "GridDataModel.h"

#include <QComboBox>
#include <QDateEdit>

GridEditDelegate::GridEditDelegate(GridDataModel *model, QObject *parent)
    : QStyledItemDelegate(parent), model_(model) {}

QWidget *GridEditDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const {
  const GridColumn &c = model_->column(index.column());
  if ((c.editKind == GridEditKind::DropDownList || c.editKind == GridEditKind::Combo) && !c.valueList.isEmpty()) {
    auto *box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("EditorLista"));
    for (const GridValueList::Entry &e : c.valueList.entries())
      box->addItem(e.icon, e.caption, e.value);
    // A combo also takes a typed text; a drop-down list only its entries.
    box->setEditable(c.editKind == GridEditKind::Combo);
    return box;
  }
  if (c.editKind == GridEditKind::Calendar) {
    auto *d = new QDateEdit(parent);
    d->setObjectName(QStringLiteral("EditorData"));
    d->setCalendarPopup(true);
    d->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
    return d;
  }
  return QStyledItemDelegate::createEditor(parent, option, index);
}

void GridEditDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const {
  const QVariant v = index.data(GridDataModel::TypedValueRole);
  if (auto *box = qobject_cast<QComboBox *>(editor)) {
    const int i = model_->column(index.column()).valueList.indexOf(v);
    if (i >= 0)
      box->setCurrentIndex(i);
    else if (box->isEditable())
      box->setEditText(v.toString());
    return;
  }
  if (auto *d = qobject_cast<QDateEdit *>(editor)) {
    d->setDate(v.isValid() ? v.toDateTime().date() : QDate::currentDate());
    return;
  }
  QStyledItemDelegate::setEditorData(editor, index);
}

void GridEditDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const {
  if (auto *box = qobject_cast<QComboBox *>(editor)) {
    const bool typed = box->isEditable() && box->currentText() != box->itemText(box->currentIndex());
    model->setData(index, typed ? QVariant(box->currentText()) : box->currentData(), Qt::EditRole);
    return;
  }
  if (auto *d = qobject_cast<QDateEdit *>(editor)) {
    model->setData(index, d->date().toString(QStringLiteral("yyyy-MM-dd")), Qt::EditRole);
    return;
  }
  QStyledItemDelegate::setModelData(editor, model, index);
}
