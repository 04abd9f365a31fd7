#include "GridEditDelegate.h"

#include "GridDataModel.h"
#include "LayoutGrid.h"

#include "platform/sys/DialogService.h"
#include "platform/sys/Money.h"
#include "platform/widgets/CaixaData.h"

#include <QAbstractProxyModel>
#include <QApplication>
#include <QComboBox>
#include <QHash>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPainter>
#include <QPointer>
#include <QRegularExpression>
#include <QSpinBox>
#include <QStyle>
#include <QTextLayout>
#include <QTimer>
#include <QTreeView>

namespace {

// The list keys of the window (pages, first and last, Escape) belong to the
// input grid while it has the focus: delivered to the grid itself.
struct TeclaDaGrelha : QTreeView {
  static void entrega(QTreeView *v, QKeyEvent *k) { (v->*(&TeclaDaGrelha::keyPressEvent))(k); }
};

bool teclaDaGrelha(const QKeyEvent *k) {
  switch (k->key()) {
  case Qt::Key_Insert:
  case Qt::Key_Delete:
  case Qt::Key_Return:
  case Qt::Key_Enter:
  case Qt::Key_F2:
  case Qt::Key_F12:
  case Qt::Key_PageUp:
  case Qt::Key_PageDown:
  case Qt::Key_Home:
  case Qt::Key_End:
  case Qt::Key_Escape:
  case Qt::Key_F5:
    return true;
  default:
    return false;
  }
}

// Tab, Shift+Tab, Home and End across the shown columns of the current row
// (LineEntry::columnKeys); false for any other key, left to the grid.
bool teclaDeColuna(QTreeView *v, QKeyEvent *k, QEvent::Type tipo) {
  const Qt::KeyboardModifiers outras = k->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier);
  int passo = 0;
  switch (k->key()) {
  case Qt::Key_Tab:
    passo = (k->modifiers() & Qt::ShiftModifier) ? -1 : 1;
    break;
  case Qt::Key_Backtab:
    passo = -1;
    break;
  case Qt::Key_Home:
    passo = -2;
    break;
  case Qt::Key_End:
    passo = 2;
    break;
  default:
    return false;
  }
  if (outras != Qt::NoModifier ||
      ((k->key() == Qt::Key_Home || k->key() == Qt::Key_End) && (k->modifiers() & Qt::ShiftModifier)))
    return false;
  k->accept();
  if (tipo != QEvent::KeyPress)
    return true;
  const QModelIndex atual = v->currentIndex();
  if (!atual.isValid() || !v->model())
    return true;
  // The shown columns in the order they stand.
  const QHeaderView *h = v->header();
  QVector<int> mostradas;
  for (int i = 0; i < h->count(); ++i)
    if (const int c = h->logicalIndex(i); !h->isSectionHidden(c))
      mostradas << c;
  if (mostradas.isEmpty())
    return true;
  const int onde = int(mostradas.indexOf(atual.column()));
  int para = onde;
  if (passo == -2)
    para = 0;
  else if (passo == 2)
    para = int(mostradas.size()) - 1;
  else if (onde < 0)
    para = 0;
  else
    para = qBound(0, onde + passo, int(mostradas.size()) - 1);
  const QModelIndex destino = v->model()->index(atual.row(), mostradas.at(para), atual.parent());
  if (destino.isValid() && destino != atual)
    v->setCurrentIndex(destino);
  return true;
}

// "12.5000" as "12.5", "3.0" as "3".
QString semZeros(QString numero) {
  return numero.contains(QLatin1Char('.')) ? numero.remove(QRegularExpression(QStringLiteral("\\.?0+$"))) : numero;
}

} // namespace

GridEditDelegate::GridEditDelegate(GridDataModel *model, QObject *parent)
    : QStyledItemDelegate(parent), model_(model) {}

GridEditDelegate *GridEditDelegate::attach(LayoutGrid *grid, LineEntry entry) {
  auto *d = new GridEditDelegate(grid->dataModel(), grid);
  d->grid_ = grid;
  d->entry_ = std::move(entry);
  QTreeView *v = grid->tableView();
  d->view_ = v;
  v->setItemDelegate(d);
  v->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                     QAbstractItemView::AnyKeyPressed);
  v->setSelectionBehavior(QAbstractItemView::SelectItems);
  v->installEventFilter(d);
  // The window watches its controls once they are all made; the grid's keys
  // come before the window's, so the filter goes in again after it.
  QTimer::singleShot(0, d, [v, d] {
    v->removeEventFilter(d);
    v->installEventFilter(d);
  });
  return d;
}

int GridEditDelegate::dataRowOf(const QModelIndex &i) {
  if (auto *proxy = qobject_cast<const QAbstractProxyModel *>(i.model()))
    return proxy->mapToSource(i).row();
  return i.row();
}

QWidget *GridEditDelegate::createEditor(QWidget *parent, const QStyleOptionViewItem &option,
                                        const QModelIndex &index) const {
  const GridColumn &c = model_->column(index.column());
  QWidget *editor = nullptr;
  if (entry_) {
    if (entry_->canEdit && !entry_->canEdit(dataRowOf(index), index.column()))
      return nullptr;
    if (entry_->makeEditor)
      editor = entry_->makeEditor(parent, dataRowOf(index), index.column());
    if (const std::optional<QStringList> itens =
            editor || !entry_->picker ? std::nullopt : entry_->picker(index.column())) {
      auto *box = new QComboBox(parent);
      box->setEditable(true);
      box->setInsertPolicy(QComboBox::NoInsert);
      box->addItem(QString());
      box->addItems(*itens);
      editor = box;
    }
  }
  if (!editor && (c.editKind == GridEditKind::DropDownList || c.editKind == GridEditKind::Combo) &&
      !c.valueList.isEmpty()) {
    auto *box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("EditorLista"));
    for (const GridValueList::Entry &e : c.valueList.entries())
      box->addItem(e.icon, e.caption, e.value);
    // A combo also takes a typed text; a drop-down list only its entries.
    box->setEditable(c.editKind == GridEditKind::Combo);
    editor = box;
  } else if (!editor && c.editKind == GridEditKind::Calendar && clock_) {
    auto *d = new CaixaData(*clock_, parent);
    d->setObjectName(QStringLiteral("EditorData"));
    d->setNomeCampo(c.caption.isEmpty() ? c.key : c.caption);
    if (entry_ && entry_->workingDate)
      d->setDataTrabalho(entry_->workingDate);
    if (entry_ && entry_->mendDate)
      d->setMenda(entry_->mendDate);
    editor = d;
  } else if (!editor) {
    editor = QStyledItemDelegate::createEditor(parent, option, index);
    // An input grid types a number in a text box, as it does in an empty cell:
    // the spin box made for a cell holding one would round what is typed to its
    // own decimals, and the grid's check takes the text typed.
    if (entry_ && (qobject_cast<QSpinBox *>(editor) || qobject_cast<QDoubleSpinBox *>(editor))) {
      delete editor;
      auto *t = new QLineEdit(parent);
      t->setFrame(false);
      editor = t;
    }
  }
  if (editor && entry_ && entry_->editorName)
    if (const QString nome = entry_->editorName(index.column()); !nome.isEmpty())
      editor->setObjectName(nome);
  if (editor && entry_ && entry_->prepare)
    entry_->prepare(editor, dataRowOf(index), index.column());
  return editor;
}

bool GridEditDelegate::editorEvent(QEvent *event, QAbstractItemModel *model, const QStyleOptionViewItem &option,
                                   const QModelIndex &index) {
  if (entry_ && entry_->canEdit && !entry_->canEdit(dataRowOf(index), index.column()))
    return false;
  return QStyledItemDelegate::editorEvent(event, model, option, index);
}

void GridEditDelegate::setEditorData(QWidget *editor, const QModelIndex &index) const {
  if (entry_ && entry_->primeEditor && entry_->primeEditor(editor, dataRowOf(index), index.column()))
    return;
  const QVariant v = index.data(GridDataModel::TypedValueRole);
  if (auto *box = qobject_cast<QComboBox *>(editor)) {
    // A picker shows the cell's text to type over.
    if (entry_ && box->isEditable()) {
      const QString texto = v.toString();
      box->setEditText(texto.trimmed().isEmpty() && entry_->emptyPickerText
                           ? entry_->emptyPickerText(dataRowOf(index), index.column())
                           : texto);
      return;
    }
    const int i = model_->column(index.column()).valueList.indexOf(v);
    if (i >= 0)
      box->setCurrentIndex(i);
    else if (box->isEditable())
      box->setEditText(v.toString());
    return;
  }
  if (auto *d = qobject_cast<CaixaData *>(editor)) {
    const QDate dia = v.isValid() ? v.toDateTime().date() : QDate();
    d->setDate(dia.isValid() ? dia : d->dataTrabalho());
    return;
  }
  if (auto *t = qobject_cast<QLineEdit *>(editor); t && entry_) {
    // An amount to type over: its digits, no grouping, nothing for zero.
    if (model_->column(index.column()).valueType == GridValueType::Money) {
      const QVariant cell = model_->typedValue(dataRowOf(index), index.column());
      const Money m = cell.metaType() == QMetaType::fromType<Money>() ? cell.value<Money>()
                      : cell.isNull()                                 ? Money()
                                                                      : Money::fromVariant(cell);
      t->setText(m.isZero() ? QString() : semZeros(m.toString(4)));
      t->selectAll();
      return;
    }
    // A number to type over: its digits, no grouping.
    const GridValueType tipo = model_->column(index.column()).valueType;
    if (tipo == GridValueType::Number || tipo == GridValueType::Integer) {
      const QVariant cell = model_->typedValue(dataRowOf(index), index.column());
      t->setText(cell.isNull()                    ? QString()
                 : tipo == GridValueType::Integer ? QString::number(cell.toLongLong())
                                                  : semZeros(QString::number(cell.toDouble(), 'f', 10)));
      t->selectAll();
      return;
    }
  }
  QStyledItemDelegate::setEditorData(editor, index);
}

void GridEditDelegate::setModelData(QWidget *editor, QAbstractItemModel *model, const QModelIndex &index) const {
  // A day that does not exist is refused as the card's date box refuses it,
  // never taken as some other day.
  if (auto *d = qobject_cast<CaixaData *>(editor)) {
    // A box that mends its text keeps the focus on the mended one.
    if (!d->Menda()) {
      accepted_ = false;
      return;
    }
    QString erro;
    if (!d->Verifica(erro)) {
      accepted_ = false;
      if (editor != refused_ || d->text() != refusedText_)
        DialogService::current().message({erro, editor->window()->windowTitle(), 2, 0, editor});
      refused_ = editor;
      refusedText_ = d->text();
      return;
    }
  }
  if (entry_ && entry_->accept) {
    accepted_ = false;
    // The window's own editor's value, or the value of the editor of its kind.
    QVariant valor = entry_->editorValue ? entry_->editorValue(editor) : QVariant();
    if (!valor.isValid()) {
      if (auto *box = qobject_cast<QComboBox *>(editor))
        valor = box->currentText().trimmed();
      else if (auto *t = qobject_cast<QLineEdit *>(editor))
        valor = t->text();
      else if (auto *d = qobject_cast<CaixaData *>(editor))
        valor = d->vazia() ? QVariant(QMetaType::fromType<QDate>()) : QVariant(d->date());
      else
        return;
    }
    row_ = dataRowOf(index);
    column_ = index.column();
    // The value refused at Enter is not checked again when the editor is
    // then left: it is simply not taken.
    if (editor == refused_ && valor.toString() == refusedText_)
      return;
    accepted_ = entry_->accept(row_, column_, valor);
    refused_ = accepted_ ? nullptr : editor;
    refusedText_ = accepted_ ? QString() : valor.toString();
    return;
  }
  if (auto *box = qobject_cast<QComboBox *>(editor)) {
    const bool typed = box->isEditable() && box->currentText() != box->itemText(box->currentIndex());
    model->setData(index, typed ? QVariant(box->currentText()) : box->currentData(), Qt::EditRole);
    return;
  }
  if (auto *d = qobject_cast<CaixaData *>(editor)) {
    model->setData(index, d->vazia() ? QVariant() : QVariant(d->date().toString(QStringLiteral("yyyy-MM-dd"))),
                   Qt::EditRole);
    return;
  }
  QStyledItemDelegate::setModelData(editor, model, index);
}

// A line's style is filled under the cell here: a grid whose lines come from
// a style sheet draws no item background of its own.
void GridEditDelegate::paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const {
  QStyleOptionViewItem o(option);
  initStyleOption(&o, index);
  if (entry_ && !(option.state & QStyle::State_Selected) && o.backgroundBrush.style() != Qt::NoBrush)
    painter->fillRect(option.rect, o.backgroundBrush);
  const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
  if (!drawLineOfText(painter, o, style))
    style->drawControl(QStyle::CE_ItemViewItem, &o, painter, option.widget);
}

namespace {

// Lines of a text as the common style lays an item's text out, its glyphs
// kept to be drawn (a layout otherwise lets them go and shapes the text anew
// to draw it).
void dispoeTexto(QTextLayout &texto, int largura) {
  qreal altura = 0;
  texto.setCacheEnabled(true);
  texto.beginLayout();
  for (QTextLine linha = texto.createLine(); linha.isValid(); linha = texto.createLine()) {
    linha.setLineWidth(largura);
    linha.setPosition(QPointF(0, altura));
    altura += linha.height();
  }
  texto.endLayout();
}

} // namespace

// The common style shapes an item's text four times to draw it (measured for
// the item's layout, laid out to see whether it must be cut with "…", laid
// out once more and shaped again to be drawn): a cell of one line of text is
// shaped once here, cut only when it does not fit, and drawn where and as the
// style draws it (the same rectangle, clip, pen, cut and position); the rest
// of the cell (background, check, icon) is the style's own. Only for the
// style whose item drawing this is; anything else is left to the style.
bool GridEditDelegate::drawLineOfText(QPainter *p, const QStyleOptionViewItem &o, const QStyle *style) const {
  // The style's placing of an item's text as the toolkit's 6.4 series does it;
  // under another series the style draws the whole cell.
  static const bool serieConferida = QByteArray(qVersion()).startsWith("6.4.");
  if (!serieConferida || o.text.isEmpty() || !style || qstrcmp(style->metaObject()->className(), "QFusionStyle") != 0 ||
      (o.features & QStyleOptionViewItem::WrapText) || (o.state & (QStyle::State_HasFocus | QStyle::State_Editing)) ||
      !o.showDecorationSelected ||
      (o.decorationPosition != QStyleOptionViewItem::Left && o.decorationPosition != QStyleOptionViewItem::Right) ||
      o.text.contains(QChar(0x9c)))
    return false;
  QStyleOptionViewItem semTexto(o);
  semTexto.text.clear();
  const int margem = style->proxy()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, o.widget) + 1;
  const QRect caixa =
      style->proxy()->subElementRect(QStyle::SE_ItemViewItemText, &semTexto, o.widget).adjusted(margem, 0, -margem, 0);
  QTextOption opcao;
  opcao.setWrapMode(QTextOption::ManualWrap);
  opcao.setTextDirection(o.direction);
  opcao.setAlignment(QStyle::visualAlignment(o.direction, o.displayAlignment));
  QTextLayout texto(o.text, o.font);
  texto.setTextOption(opcao);
  dispoeTexto(texto, caixa.width());
  if (texto.lineCount() != 1)
    return false;
  const QTextLine linha = texto.lineAt(0);
  const QRect lugar =
      QStyle::alignedRect(Qt::LayoutDirectionAuto, o.displayAlignment, texto.boundingRect().size().toSize(), caixa);
  // A line above the cell's text (a row lower than its font) draws nothing there.
  if (linha.height() + lugar.top() <= caixa.top() || linha.textStart() != 0 || linha.textLength() != o.text.size())
    return false;
  style->drawControl(QStyle::CE_ItemViewItem, &semTexto, p, o.widget);
  p->save();
  // Narrowed to the cell, as the style does, inside whatever the caller clips.
  p->setClipRect(o.rect, p->hasClipping() ? Qt::IntersectClip : Qt::ReplaceClip);
  QPalette::ColorGroup grupo = o.state & QStyle::State_Enabled ? QPalette::Normal : QPalette::Disabled;
  if (grupo == QPalette::Normal && !(o.state & QStyle::State_Active))
    grupo = QPalette::Inactive;
  p->setPen(o.palette.color(grupo, o.state & QStyle::State_Selected ? QPalette::HighlightedText : QPalette::Text));
  const QPointF posicao(caixa.x(), lugar.top());
  if (linha.naturalTextWidth() > caixa.width()) {
    QTextLayout cortado(QFontMetrics(o.font).elidedText(o.text, o.textElideMode, caixa.width()), o.font);
    cortado.setTextOption(opcao);
    dispoeTexto(cortado, caixa.width());
    cortado.draw(p, posicao);
  } else {
    texto.draw(p, posicao);
  }
  p->restore();
  return true;
}

namespace {

// Whether the style sizes both options alike: the parts of an option the
// common style reads to size an item (its text and font, the height of its
// metrics, which of text, icon and check it has, the icon's size and place,
// the direction, the width a wrapped text takes) are the same. Its state,
// colours, alignments, place and widget only say how and where it is drawn.
bool medidaIgual(const QStyleOptionViewItem &a, const QStyleOptionViewItem &b) {
  return a.text == b.text && a.features == b.features &&
         (!(a.features & QStyleOptionViewItem::WrapText) || a.rect.size() == b.rect.size()) && a.font == b.font &&
         QFontMetrics(a.font).fontDpi() == QFontMetrics(b.font).fontDpi() &&
         a.fontMetrics.fontDpi() == b.fontMetrics.fontDpi() && a.fontMetrics.height() == b.fontMetrics.height() &&
         a.direction == b.direction && a.decorationPosition == b.decorationPosition &&
         a.decorationSize == b.decorationSize;
}

// Each column's last measure: the option measured and its size, kept with
// the style that measured it (and gone with it). The grids' views (a list and
// its frozen columns, a list opened again) measure the same first row.
struct Medida {
  QStyleOptionViewItem opcao;
  QSize tamanho;
};
class MedidasDoEstilo : public QObject {
public:
  explicit MedidasDoEstilo(QObject *estilo) : QObject(estilo) { setObjectName(QStringLiteral("MedidasDasGrelhas")); }
  QHash<int, Medida> porColuna;
};

QHash<int, Medida> &medidasDe(const QStyle *estilo) {
  static QPointer<MedidasDoEstilo> ultimas;
  if (!ultimas || ultimas->parent() != estilo) {
    auto *q = const_cast<QStyle *>(estilo);
    ultimas = static_cast<MedidasDoEstilo *>(
        q->findChild<QObject *>(QStringLiteral("MedidasDasGrelhas"), Qt::FindDirectChildrenOnly));
    if (!ultimas)
      ultimas = new MedidasDoEstilo(q);
  }
  return ultimas->porColuna;
}

} // namespace

// A tree view measures its first row at every layout of its rows (its height
// is every row's), and a list's frozen columns measure it too: the same cell
// measured again alike takes the style's size of before, without laying its
// texts out once more. Only for the style whose item sizing reads no more
// than the option.
QSize GridEditDelegate::sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const {
  const QVariant dado = index.data(Qt::SizeHintRole);
  if (dado.isValid())
    return qvariant_cast<QSize>(dado);
  QStyleOptionViewItem o(option);
  initStyleOption(&o, index);
  const QStyle *style = option.widget ? option.widget->style() : QApplication::style();
  if ((o.features & QStyleOptionViewItem::WrapText) && dobra(index)) {
    // As high as its lines at the column's width, up to the column's count of them.
    if (const auto *v = qobject_cast<const QTreeView *>(option.widget))
      o.rect = QRect(0, 0, v->header()->sectionSize(index.column()), std::max(o.rect.height(), 1));
    QSize s = style->sizeFromContents(QStyle::CT_ItemViewItem, &o, QSize(), option.widget);
    QStyleOptionViewItem umaLinha(o);
    umaLinha.features &= ~QStyleOptionViewItem::WrapText;
    const int alta = style->sizeFromContents(QStyle::CT_ItemViewItem, &umaLinha, QSize(), option.widget).height();
    s.setHeight(
        std::min(s.height(), alta + (model_->column(index.column()).wrapLines - 1) * o.fontMetrics.lineSpacing()));
    return s;
  }
  if (qstrcmp(style->metaObject()->className(), "QFusionStyle") != 0)
    return style->sizeFromContents(QStyle::CT_ItemViewItem, &o, QSize(), option.widget);
  Medida &m = medidasDe(style)[index.column()];
  if (m.tamanho.isValid() && medidaIgual(m.opcao, o))
    return m.tamanho;
  m.tamanho = style->sizeFromContents(QStyle::CT_ItemViewItem, &o, QSize(), option.widget);
  m.opcao = o;
  return m.tamanho;
}

bool GridEditDelegate::dobra(const QModelIndex &i) const {
  return model_ && i.column() >= 0 && i.column() < model_->columns().size() && model_->column(i.column()).wrapLines > 0;
}

void GridEditDelegate::initStyleOption(QStyleOptionViewItem *o, const QModelIndex &i) const {
  QStyledItemDelegate::initStyleOption(o, i);
  // Where the grid wraps for a column of its own, only that column wraps.
  if (o->features & QStyleOptionViewItem::WrapText)
    if (const auto *v = qobject_cast<const QTreeView *>(o->widget); v && v->wordWrap() && !dobra(i))
      o->features &= ~QStyleOptionViewItem::WrapText;
  if (!entry_)
    return;
  const int row = dataRowOf(i);
  const auto aplica = [&](const QString &nome) {
    const auto s = entry_->styles.constFind(nome);
    if (nome.isEmpty() || s == entry_->styles.constEnd())
      return;
    o->backgroundBrush = s->backColour ? QBrush(*s->backColour) : o->palette.brush(s->back);
    if (s->textColour)
      o->palette.setColor(QPalette::Text, *s->textColour);
    else if (s->text)
      o->palette.setBrush(QPalette::Text, o->palette.brush(*s->text));
  };
  if (entry_->cellFont)
    if (const std::optional<QFont> f = entry_->cellFont(row, i.column())) {
      o->font = *f;
      o->fontMetrics = QFontMetrics(*f);
    }
  if (entry_->cellStyle)
    aplica(entry_->cellStyle(row, i.column()));
  if (entry_->rowStyle)
    aplica(entry_->rowStyle(row));
}

bool GridEditDelegate::eventFilter(QObject *obj, QEvent *ev) {
  if (entry_ && view_ && obj == view_.data())
    return gridKey(obj, ev);
  auto *editor = qobject_cast<QWidget *>(obj);
  if (entry_ && editor && ev->type() == QEvent::FocusIn && entry_->focused)
    entry_->focused();
  // Left with a date its box had to mend: the editor stays open on it.
  if (auto *d = qobject_cast<CaixaData *>(obj); d && d->mendaTexto() && ev->type() == QEvent::FocusOut &&
                                                static_cast<QFocusEvent *>(ev)->reason() != Qt::PopupFocusReason &&
                                                !QApplication::activePopupWidget() && !d->Menda()) {
    QPointer<CaixaData> caixa(d);
    QTimer::singleShot(0, d, [caixa] {
      if (caixa)
        caixa->setFocus();
    });
    return true;
  }
  if (entry_ && editor && ev->type() == QEvent::FocusOut && entry_->refusedKeepsFocus && entry_->accept &&
      editorLeft(editor, static_cast<QFocusEvent *>(ev)))
    return true;
  if (entry_ && editor && ev->type() == QEvent::KeyPress && entry_->windowKey &&
      entry_->windowKey(*static_cast<QKeyEvent *>(ev)))
    return true;
  if (entry_ && editor && ev->type() == QEvent::KeyPress && entry_->accept) {
    const int tecla = static_cast<QKeyEvent *>(ev)->key();
    if (tecla == Qt::Key_Return || tecla == Qt::Key_Enter)
      return editorKey(editor, ev);
    // Tab leaves the editor as a click elsewhere does: a refused value keeps it.
    if (entry_->refusedKeepsFocus && (tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab)) {
      QPointer<QWidget> guarda(editor);
      accepted_ = false;
      refused_ = nullptr;
      emit commitData(editor);
      if (guarda && accepted_)
        emit closeEditor(editor, tecla == Qt::Key_Tab ? QAbstractItemDelegate::EditNextItem
                                                      : QAbstractItemDelegate::EditPreviousItem);
      else if (guarda)
        editor->setFocus();
      return true;
    }
  }
  return QStyledItemDelegate::eventFilter(obj, ev);
}

namespace {

// Until it is taken away, the presses of the click that took the focus from a
// refused editor: the control clicked does nothing with it.
class CliqueRetido : public QObject {
public:
  explicit CliqueRetido(QWidget *editor) : QObject(editor), editor_(editor) { qApp->installEventFilter(this); }
  bool eventFilter(QObject *obj, QEvent *ev) override {
    if (ev->type() != QEvent::MouseButtonPress && ev->type() != QEvent::MouseButtonDblClick)
      return false;
    auto *w = qobject_cast<QWidget *>(obj);
    return w && editor_ && w != editor_ && !editor_->isAncestorOf(w);
  }

private:
  QPointer<QWidget> editor_;
};

} // namespace

// The focus leaving an editor for another control of the window runs its
// check; a value refused keeps the editor open with the focus, its text as
// typed, and the click that took the focus does nothing. The focus going to
// the editor's own parts, to a pop-up or to another window (the check's own
// message) is no leaving.
bool GridEditDelegate::editorLeft(QWidget *editor, QFocusEvent *ev) {
  if (ev->reason() == Qt::PopupFocusReason || ev->reason() == Qt::ActiveWindowFocusReason ||
      QApplication::activePopupWidget())
    return ev->reason() == Qt::ActiveWindowFocusReason;
  QWidget *destino = QApplication::focusWidget();
  if (destino && (destino == editor || editor->isAncestorOf(destino)))
    return false;
  if (!destino || destino->window() != editor->window())
    return true;
  QPointer<QWidget> guarda(editor);
  accepted_ = false;
  refused_ = nullptr; // checked again, its message with it
  emit commitData(editor);
  if (!guarda)
    return true;
  if (accepted_) {
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
    return true;
  }
  auto *retido = new CliqueRetido(editor);
  QPointer<QObject> r(retido);
  QTimer::singleShot(0, editor, [guarda, r] {
    delete r.data();
    if (!guarda)
      return;
    guarda->setFocus(Qt::OtherFocusReason);
    if (auto *box = qobject_cast<QComboBox *>(guarda.data()); box && box->lineEdit())
      box->lineEdit()->selectAll();
    else if (auto *t = qobject_cast<QLineEdit *>(guarda.data()))
      t->selectAll();
  });
  return true;
}

// Enter takes the value and, when it was accepted, opens the cell the checks
// name next; a refused value is kept out of the line and the editor stays
// open on it, its text selected to be typed again.
bool GridEditDelegate::editorKey(QWidget *editor, QEvent *) {
  QPointer<QWidget> guarda(editor);
  accepted_ = false;
  refused_ = nullptr;
  emit commitData(editor);
  const bool aceite = accepted_;
  const int linha = row_, coluna = column_;
  if (!aceite && guarda) {
    if (auto *box = qobject_cast<QComboBox *>(editor); box && box->lineEdit())
      box->lineEdit()->selectAll();
    else if (auto *t = qobject_cast<QLineEdit *>(editor))
      t->selectAll();
    else if (auto *n = qobject_cast<QAbstractSpinBox *>(editor))
      n->selectAll();
    editor->setFocus();
    return true;
  }
  if (guarda)
    emit closeEditor(editor, QAbstractItemDelegate::NoHint);
  if (aceite && entry_->next) {
    const QPair<int, int> proxima = entry_->next(linha, coluna);
    if (proxima.second >= 0) {
      QPointer<GridEditDelegate> eu(this);
      QTimer::singleShot(0, grid_, [eu, proxima] {
        if (eu)
          eu->openCell(proxima.first, proxima.second);
      });
    }
  }
  return true;
}

// The keys of an input grid: Insert and Delete act on lines, Enter opens the
// cell, F12 goes to the list; the window's own keys stand aside.
bool GridEditDelegate::gridKey(QObject *obj, QEvent *ev) {
  if (ev->type() == QEvent::FocusIn) {
    if (entry_->focused)
      entry_->focused();
    return false;
  }
  if (ev->type() != QEvent::KeyPress && ev->type() != QEvent::ShortcutOverride)
    return false;
  auto *k = static_cast<QKeyEvent *>(ev);
  auto *v = qobject_cast<QTreeView *>(obj);
  if (v && QApplication::focusWidget() == v && entry_->columnKeys && teclaDeColuna(v, k, ev->type()))
    return true;
  if (!v || QApplication::focusWidget() != v || !teclaDaGrelha(k))
    return false;
  // The window's shortcuts on these keys (pages, first and last record...)
  // give way, and the key goes no further: the window's filters are on the
  // grid's parents too.
  k->accept();
  if (ev->type() == QEvent::ShortcutOverride)
    return true;
  const auto chama = [](const std::function<void()> &f) {
    if (f)
      f();
  };
  switch (k->key()) {
  case Qt::Key_Insert:
    chama(entry_->insertLine);
    break;
  case Qt::Key_Delete:
    chama(entry_->removeLine);
    break;
  case Qt::Key_Return:
  case Qt::Key_Enter:
  case Qt::Key_F2:
    v->edit(v->currentIndex());
    break;
  case Qt::Key_F12:
    chama(entry_->toList);
    break;
  default: // pages, first and last, Escape, F5: the grid's own
    TeclaDaGrelha::entrega(v, k);
    k->accept();
    break;
  }
  return true;
}

void GridEditDelegate::openCell(int row, int column) {
  if (!entry_ || !grid_)
    return;
  if (entry_->open) {
    entry_->open(row, column);
    return;
  }
  if (row < 0 || row >= model_->rowCount())
    return;
  QTreeView *v = grid_->tableView();
  v->setFocus();
  grid_->setCurrentColumn(model_->column(column).key);
  grid_->setCurrentRow(row);
  v->edit(v->currentIndex());
}
