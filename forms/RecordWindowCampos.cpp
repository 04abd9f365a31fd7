#include "RecordWindowCampos.h"

#include "RecordStore.h"
#include "core/RotinasFormato.h"
#include "core/RotinasSql.h"
#include "core/Sessao.h"
#include "platform/grid/GridColumn.h"
#include "platform/widgets/CaixaData.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTextCursor>
#include <QtMath>
#include <cmath>

#include <algorithm>

void TipoCampo::limpa(const CampoFicha &c, QWidget *w, bool) const {
  poe(c, w, QVariant());
}

namespace {

// The width of a text column in the catalogue (0 when it has none).
int larguraColuna(const CampoFicha &c, const RecordStoreConfig &loja) {
  if (loja.larguraNaEscrita.contains(c.coluna, Qt::CaseInsensitive))
    return 0; // the write holds it to its width
  const ColumnDef *d = c.coluna.isEmpty() ? nullptr : RecordStore::Coluna(loja.catalogo, loja.tabela, c.coluna);
  return d && d->type == ColumnType::Text && d->size > 0 ? d->size : 0;
}

// A text box shortened while it cannot be typed into (CampoFicha::encurta):
// it keeps the whole value given or typed, and shows it shortened to its room
// with "…" and the whole in its tip while it is read-only or disabled, so
// what it holds is never the shortened text.
class CaixaEncurtada : public QLineEdit {
public:
  explicit CaixaEncurtada(QWidget *pai) : QLineEdit(pai) {
    connect(this, &QLineEdit::textChanged, this, [this](const QString &t) {
      if (m_aEncurtar)
        return;
      m_inteiro = t;
      mostra();
    });
  }
  const QString &inteiro() const { return m_inteiro; }
  // Whether the text changes only because it is being shortened or restored.
  bool aEncurtar() const { return m_aEncurtar; }

protected:
  void resizeEvent(QResizeEvent *e) override {
    QLineEdit::resizeEvent(e);
    mostra();
  }
  void changeEvent(QEvent *e) override {
    QLineEdit::changeEvent(e);
    switch (e->type()) {
    case QEvent::EnabledChange:
    case QEvent::ReadOnlyChange:
    case QEvent::FontChange:
    case QEvent::StyleChange:
      mostra();
      break;
    default:
      break;
    }
  }

private:
  void mostra() {
    QString texto = m_inteiro;
    if (isReadOnly() || !isEnabled()) {
      QStyleOptionFrame o;
      initStyleOption(&o);
      const QMargins m = textMargins();
      // The line edit keeps two pixels each side of its text.
      const int tem = style()->subElementRect(QStyle::SE_LineEditContents, &o, this).width() - m.left() - m.right() - 4;
      texto = fontMetrics().elidedText(m_inteiro, Qt::ElideRight, std::max(0, tem));
    }
    const bool encurtado = texto != m_inteiro;
    if (encurtado || m_dica) {
      setToolTip(encurtado ? m_inteiro : QString());
      m_dica = encurtado;
    }
    if (texto == text())
      return;
    m_aEncurtar = true;
    setText(texto);
    setCursorPosition(0);
    m_aEncurtar = false;
  }

  QString m_inteiro;
  bool m_aEncurtar = false, m_dica = false;
};

class Texto : public TipoCampo {
public:
  QWidget *cria(const CampoFicha &c, QWidget *pai, const RecordStoreConfig &loja) const override {
    QLineEdit *e = c.encurta ? new CaixaEncurtada(pai) : new QLineEdit(pai);
    if (c.tipo == CampoFicha::Tipo::Senha)
      e->setEchoMode(QLineEdit::Password);
    const int coluna = larguraColuna(c, loja);
    const int largura = c.largura > 0 && (coluna == 0 || c.largura < coluna) ? c.largura : coluna;
    // A column stored without its blanks (an IBAN) takes one typed after every four characters.
    if (largura > 0)
      e->setMaxLength(loja.semEspacos.contains(c.coluna, Qt::CaseInsensitive) ? largura + largura / 4 : largura);
    if (c.soLeitura)
      e->setReadOnly(true);
    return e;
  }
  QVariant valor(const CampoFicha &, QWidget *w) const override {
    if (auto *e = dynamic_cast<CaixaEncurtada *>(w))
      return e->inteiro();
    return static_cast<QLineEdit *>(w)->text();
  }
  void poe(const CampoFicha &, QWidget *w, const QVariant &v) const override {
    static_cast<QLineEdit *>(w)->setText(v.toString());
  }
  void vigia(QWidget *w, QObject *dono, std::function<void()> f) const override {
    // Shortening a text, or giving it back whole, changes no value.
    auto *encurtada = dynamic_cast<CaixaEncurtada *>(w);
    QObject::connect(static_cast<QLineEdit *>(w), &QLineEdit::textChanged, dono, [encurtada, f = std::move(f)] {
      if (!encurtada || !encurtada->aEncurtar())
        f();
    });
  }
};

class Notas : public TipoCampo {
public:
  QWidget *cria(const CampoFicha &c, QWidget *pai, const RecordStoreConfig &loja) const override {
    auto *e = new QPlainTextEdit(pai);
    e->setTabChangesFocus(true);
    // A box of a few lines: it scrolls rather than taking the card's room.
    e->setMinimumHeight(3 * e->fontMetrics().lineSpacing());
    e->setMaximumHeight(4 * e->fontMetrics().lineSpacing() + 2 * e->frameWidth() + 8);
    // No longer than its column, or than the characters declared when fewer:
    // what is typed or pasted past them is cut.
    const int coluna = larguraColuna(c, loja);
    if (const int largura = c.largura > 0 && (coluna == 0 || c.largura < coluna) ? c.largura : coluna; largura > 0)
      QObject::connect(e, &QPlainTextEdit::textChanged, e, [e, largura] {
        const QString t = e->toPlainText();
        if (t.size() <= largura)
          return;
        QTextCursor cursor = e->textCursor();
        const int posicao = std::min(cursor.position(), largura);
        e->setPlainText(t.left(largura));
        cursor = e->textCursor();
        cursor.setPosition(posicao);
        e->setTextCursor(cursor);
      });
    return e;
  }
  QVariant valor(const CampoFicha &, QWidget *w) const override {
    return static_cast<QPlainTextEdit *>(w)->toPlainText();
  }
  void poe(const CampoFicha &, QWidget *w, const QVariant &v) const override {
    static_cast<QPlainTextEdit *>(w)->setPlainText(v.toString());
  }
  void vigia(QWidget *w, QObject *dono, std::function<void()> f) const override {
    QObject::connect(static_cast<QPlainTextEdit *>(w), &QPlainTextEdit::textChanged, dono, std::move(f));
  }
};

// Marks the item that holds a stored value no row of the list has.
constexpr int kGuardado = Qt::UserRole + 1;

// The items of earlier records' values outside the list.
void tiraGuardados(QComboBox *e) {
  for (int i = e->count() - 1; i >= 0; --i)
    if (e->itemData(i, kGuardado).toBool())
      e->removeItem(i);
}

// A card's list as wide as a short entry (or the characters the field
// declares), not as its longest: a card's columns are not set by one long
// description. It measures what QComboBox::AdjustToMinimumContentsLengthWithIcon
// gives and takes that policy when first shown: the policy makes the list's
// drop-down at once, and a card of forty lists would make them all on
// opening, most of them on tabs the clerk never opens.
class ListaFicha : public QComboBox {
public:
  ListaFicha(int caracteres, QWidget *pai) : QComboBox(pai), m_caracteres(caracteres) {
    setMinimumContentsLength(caracteres);
  }
  QSize sizeHint() const override { return m_ajustada ? QComboBox::sizeHint() : medida(); }
  QSize minimumSizeHint() const override { return m_ajustada ? QComboBox::minimumSizeHint() : medida(); }

protected:
  bool event(QEvent *e) override {
    if (e->type() == QEvent::Show && !m_ajustada) {
      m_ajustada = true;
      setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    }
    return QComboBox::event(e);
  }

private:
  // The policy's measure: the characters' width and an icon's, on a line of text or an icon.
  QSize medida() const {
    const QFontMetrics fm = fontMetrics();
    const QSize icone = iconSize();
    const QSize conteudo(m_caracteres * fm.horizontalAdvance(QLatin1Char('X')) + icone.width() + 4,
                         std::max(std::max(qCeil(QFontMetricsF(fm).height()), 14) + 2, icone.height() + 2));
    QStyleOptionComboBox opcao;
    initStyleOption(&opcao);
    return style()->sizeFromContents(QStyle::CT_ComboBox, &opcao, conteudo, this);
  }
  int m_caracteres;
  bool m_ajustada = false;
};

// Fixed lists (the stored value is the item's position), read lists and
// look-ups (the stored value is the row's key).
class Escolha : public TipoCampo {
public:
  QWidget *cria(const CampoFicha &c, QWidget *pai, const RecordStoreConfig &) const override {
    auto *l = new ListaFicha(c.largura > 0 ? c.largura : 12, pai);
    for (int n = 0; n < c.itens.size(); ++n)
      l->addItem(c.itens.at(n), c.valorItem(n));
    // The rows of look-ups and read lists come once every control is made, all of them in one go.
    return l;
  }
  QVariant valor(const CampoFicha &c, QWidget *w) const override {
    auto *e = static_cast<QComboBox *>(w);
    if (e->currentData().isValid())
      return e->currentData();
    if (e->isEditable() && !e->currentText().isEmpty())
      return e->currentText();
    // Nothing chosen: what the register stores for it (never an empty text in a number column).
    return c.semEscolha;
  }
  void poe(const CampoFicha &c, QWidget *w, const QVariant &v) const override {
    auto *e = static_cast<QComboBox *>(w);
    tiraGuardados(e);
    int i = v.isNull() ? -1 : e->findData(v);
    if (i < 0 && !v.isNull())
      i = e->findText(v.toString());
    bool numero = false;
    const int posicao = v.toInt(&numero);
    if (i < 0 && numero && !c.itens.isEmpty()) // a fixed list's position stored as a text
      i = e->findData(posicao);
    e->setCurrentIndex(i);
    if (i < 0)
      ValorForaDaLista(c, w, v);
    MostraDescricao(e);
  }
  void limpa(const CampoFicha &, QWidget *w, bool listas) const override {
    auto *e = static_cast<QComboBox *>(w);
    tiraGuardados(e);
    e->setCurrentIndex(listas ? 0 : -1);
    MostraDescricao(e);
  }
  void vigia(QWidget *w, QObject *dono, std::function<void()> f) const override {
    auto *e = static_cast<QComboBox *>(w);
    QObject::connect(e, &QComboBox::currentIndexChanged, dono, f);
    if (e->isEditable())
      QObject::connect(e, &QComboBox::editTextChanged, dono, f);
  }
  void colunaLista(const CampoFicha &c, GridColumn &g) const override {
    if (c.tipo == CampoFicha::Tipo::Pesquisa) {
      // The row's description or code through the join, or the stored value as it is.
      if (c.pesquisa.naLista != PesquisaCampo::NaLista::Guardado)
        g.dataField = c.coluna + QStringLiteral("_Desc");
      return;
    }
    if (g.valueList.isEmpty())
      for (int i = 0; i < c.itens.size(); ++i)
        g.valueList.add(c.valorItem(i), c.itens.at(i));
    g.valueType = GridValueType::Integer;
    g.editKind = GridEditKind::DropDownList;
  }
};

class Caixa : public TipoCampo {
public:
  QWidget *cria(const CampoFicha &c, QWidget *pai, const RecordStoreConfig &) const override {
    auto *w = new QCheckBox(c.rotuloCaixa.isEmpty() ? c.legenda : QString(), pai);
    // Never narrower than its caption: the card grows instead of cutting it.
    w->setMinimumWidth(w->sizeHint().width());
    // The grey state is one a stored 2 shows; once the box leaves it, the
    // user's clicks only tick and clear it.
    QObject::connect(w, &QCheckBox::stateChanged, w, [w](int estado) {
      if (estado != Qt::PartiallyChecked)
        w->setTristate(false);
    });
    return w;
  }
  QVariant valor(const CampoFicha &, QWidget *w) const override {
    const auto *b = static_cast<QCheckBox *>(w);
    return b->checkState() == Qt::PartiallyChecked ? 2 : b->isChecked() ? 1 : 0;
  }
  // The stored number without its sign, to the nearest whole (halves to the
  // even one): 0 clear, 2 grey, any other ticked (so -1 shows ticked).
  void poe(const CampoFicha &, QWidget *w, const QVariant &v) const override {
    auto *b = static_cast<QCheckBox *>(w);
    const double n = std::nearbyint(std::fabs(v.toDouble()));
    if (n == 2) {
      b->setCheckState(Qt::PartiallyChecked);
      return;
    }
    b->setTristate(false);
    b->setChecked(n != 0);
  }
  void vigia(QWidget *w, QObject *dono, std::function<void()> f) const override {
    QObject::connect(static_cast<QCheckBox *>(w), &QCheckBox::stateChanged, dono, [f = std::move(f)](int) { f(); });
  }
  void colunaLista(const CampoFicha &, GridColumn &g) const override { g.valueType = GridValueType::Boolean; }
  bool legendaAEsquerda() const override { return false; }
};

// A number box that shows its value in a picture while it is not being
// edited and the number at its decimals while it is; its value stays that
// number either way, so leaving it as shown changes nothing. A value put in
// with more decimals than the box holds (an amount stored at four) is kept
// whole and written back as put while the box still holds it as put.
class CaixaValorSemFoco : public QDoubleSpinBox {
public:
  CaixaValorSemFoco(const QString &formato, QWidget *pai) : QDoubleSpinBox(pai), m_formato(formato) {}

  void poeInteiro(const Money &m) {
    m_inteiro = m;
    m_aPor = true;
    setValue(m.toDouble());
    m_aPor = false;
    m_posto = value();
  }
  // The value put, where the box's decimals cut it and it still holds it as put.
  std::optional<Money> inteiro() const {
    if (!m_inteiro || (!m_aPor && value() != m_posto))
      return std::nullopt;
    const std::optional<Money> mostrado = Money::parse(QString::number(value(), 'f', decimals()));
    return mostrado && *mostrado == *m_inteiro ? std::nullopt : m_inteiro;
  }

protected:
  QString textFromValue(double v) const override {
    if (hasFocus())
      return QDoubleSpinBox::textFromValue(v);
    // The value put shows whole in the picture, as a list shows it.
    const bool posto = m_inteiro && (m_aPor || v == m_posto);
    return CV2004RotinasBase::FormataNumero(posto ? *m_inteiro : Money::fromDouble(v), m_formato);
  }
  // The shown picture read back is the value it shows, not the rounded number.
  double valueFromText(const QString &texto) const override {
    if (!hasFocus() && texto == textFromValue(value()))
      return value();
    return QDoubleSpinBox::valueFromText(texto);
  }
  void focusInEvent(QFocusEvent *e) override {
    setValue(value()); // the number to edit
    QDoubleSpinBox::focusInEvent(e);
  }
  void focusOutEvent(QFocusEvent *e) override {
    QDoubleSpinBox::focusOutEvent(e);
    setValue(value()); // the picture again
  }

private:
  QString m_formato;
  std::optional<Money> m_inteiro;
  double m_posto = 0;
  bool m_aPor = false;
};

class Valor : public TipoCampo {
public:
  QWidget *cria(const CampoFicha &c, QWidget *pai, const RecordStoreConfig &) const override {
    auto *v = c.formatoSemFoco.isEmpty() ? new QDoubleSpinBox(pai) : new CaixaValorSemFoco(c.formatoSemFoco, pai);
    v->setDecimals(c.casas);
    v->setGroupSeparatorShown(c.formato.contains(QLatin1Char(',')));
    v->setRange(c.minimo, c.maximo);
    v->setSuffix(c.sufixo);
    v->setAlignment(Qt::AlignRight);
    return v;
  }
  // Exact decimal text for NUMERIC columns, at the box's decimals (a box of a picture: as put, while left so).
  QVariant valor(const CampoFicha &, QWidget *w) const override {
    auto *e = static_cast<QDoubleSpinBox *>(w);
    if (const auto *f = dynamic_cast<const CaixaValorSemFoco *>(e))
      if (const std::optional<Money> m = f->inteiro())
        return m->toSql();
    return QString::number(e->value(), 'f', e->decimals());
  }
  void poe(const CampoFicha &, QWidget *w, const QVariant &v) const override {
    auto *e = static_cast<QDoubleSpinBox *>(w);
    // Read as an amount first, so that the box gets the stored decimal value rounded once.
    const std::optional<Money> m = v.isNull() ? std::optional<Money>(Money()) : Money::parse(v.toString().trimmed());
    if (auto *f = dynamic_cast<CaixaValorSemFoco *>(e))
      f->poeInteiro(m.value_or(Money()));
    else
      e->setValue(m ? m->toDouble() : 0.0);
  }
  void vigia(QWidget *w, QObject *dono, std::function<void()> f) const override {
    QObject::connect(static_cast<QDoubleSpinBox *>(w), &QDoubleSpinBox::valueChanged, dono, std::move(f));
  }
  void colunaLista(const CampoFicha &c, GridColumn &g) const override {
    if (g.valueType == GridValueType::Text)
      g.valueType = GridValueType::Number;
    if (g.format.isEmpty())
      g.format = QStringLiteral("#,##0.") + QString(c.casas, QLatin1Char('0'));
    g.textAlignment = g.headerAlignment = GridAlignment::Right;
  }
};

class Inteiro : public TipoCampo {
public:
  QWidget *cria(const CampoFicha &c, QWidget *pai, const RecordStoreConfig &) const override {
    auto *v = new QSpinBox(pai);
    v->setRange(int(c.minimo), int(c.maximo));
    v->setAlignment(Qt::AlignRight);
    return v;
  }
  QVariant valor(const CampoFicha &, QWidget *w) const override { return static_cast<QSpinBox *>(w)->value(); }
  void poe(const CampoFicha &, QWidget *w, const QVariant &v) const override {
    static_cast<QSpinBox *>(w)->setValue(v.toInt());
  }
  void vigia(QWidget *w, QObject *dono, std::function<void()> f) const override {
    QObject::connect(static_cast<QSpinBox *>(w), &QSpinBox::valueChanged, dono, std::move(f));
  }
  void colunaLista(const CampoFicha &, GridColumn &g) const override {
    g.valueType = GridValueType::Integer;
    g.textAlignment = g.headerAlignment = GridAlignment::Right;
  }
};

class Data : public TipoCampo {
public:
  // The cards' date box: its first date is no date (an empty box, stored as none); a typed date that does
  // not exist is refused naming the field.
  QWidget *cria(const CampoFicha &c, QWidget *pai, const RecordStoreConfig &) const override {
    auto *d = new CaixaData(*Sessao::atual().relogio, pai);
    d->setNomeCampo(c.legenda);
    d->setParcialVazia(c.parcialVazia);
    d->setSempreData(c.sempreData);
    return d;
  }
  QVariant valor(const CampoFicha &c, QWidget *w) const override {
    auto *e = static_cast<QDateEdit *>(w);
    return e->date().isValid() && (c.sempreData || e->date() != e->minimumDate())
               ? QVariant(CV2004RotinasBase::DataISO(e->date()))
               : c.semData;
  }
  void poe(const CampoFicha &, QWidget *w, const QVariant &v) const override {
    auto *e = static_cast<QDateEdit *>(w);
    // No date (a null, or the empty text a trimmed SQLite null becomes) shows
    // the box empty: an invalid date would leave the last record's date in it.
    // A date kept as text may be written either way round, "yyyy-MM-dd" or
    // "dd-MM-yyyy": both show their day, so a save does not lose it.
    const QString texto = v.isNull() ? QString() : v.toString().trimmed().left(10);
    QDate d = QDate::fromString(texto, Qt::ISODate);
    if (!d.isValid())
      d = QDate::fromString(texto, QStringLiteral("dd-MM-yyyy"));
    e->setDate(d.isValid() ? d : e->minimumDate());
  }
  void vigia(QWidget *w, QObject *dono, std::function<void()> f) const override {
    QObject::connect(static_cast<QDateEdit *>(w), &QDateEdit::dateChanged, dono, std::move(f));
  }
  void colunaLista(const CampoFicha &, GridColumn &g) const override { g.valueType = GridValueType::Date; }
};

class Titulo : public TipoCampo {
public:
  QWidget *cria(const CampoFicha &c, QWidget *pai, const RecordStoreConfig &) const override {
    auto *l = new QLabel(c.legenda, pai);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
  }
  QVariant valor(const CampoFicha &, QWidget *) const override { return {}; }
  void poe(const CampoFicha &, QWidget *, const QVariant &) const override {}
  void limpa(const CampoFicha &, QWidget *, bool) const override {}
  void vigia(QWidget *, QObject *, std::function<void()>) const override {}
  bool legendaAEsquerda() const override { return false; }
};

// A text shown beside its caption, never typed into: the window puts it in.
class Rotulo : public TipoCampo {
public:
  QWidget *cria(const CampoFicha &, QWidget *pai, const RecordStoreConfig &) const override {
    auto *l = new QLabel(pai);
    l->setTextInteractionFlags(Qt::NoTextInteraction);
    return l;
  }
  QVariant valor(const CampoFicha &, QWidget *w) const override { return static_cast<QLabel *>(w)->text(); }
  void poe(const CampoFicha &, QWidget *w, const QVariant &v) const override {
    static_cast<QLabel *>(w)->setText(v.toString());
  }
  void vigia(QWidget *, QObject *, std::function<void()>) const override {}
};

} // namespace

const TipoCampo &TipoCampo::De(CampoFicha::Tipo t) {
  static const Texto texto;
  static const Notas notas;
  static const Escolha escolha;
  static const Caixa caixa;
  static const Valor valor;
  static const Inteiro inteiro;
  static const Data data;
  static const Titulo titulo;
  static const Rotulo rotulo;
  // In the order of CampoFicha::Tipo.
  static const TipoCampo *const tipos[] = {&texto,   &texto, &escolha, &escolha, &caixa, &valor,
                                           &inteiro, &data,  &titulo,  &notas,   &rotulo};
  return *tipos[int(t)];
}

bool ValorForaDaLista(const CampoFicha &c, QWidget *w, const QVariant &v) {
  auto *e = qobject_cast<QComboBox *>(w);
  if (!e || v.isNull() || v.toString().trimmed().isEmpty() || e->currentIndex() >= 0)
    return false;
  if (c.semEscolha.isValid() && v.toString().trimmed() == c.semEscolha.toString().trimmed())
    return false;
  // A look-up's key 0 names no row.
  if (c.tipo == CampoFicha::Tipo::Pesquisa && v.toString().trimmed() == QStringLiteral("0"))
    return false;
  const bool fixa = c.tipo == CampoFicha::Tipo::Lista && c.consulta.isEmpty();
  if (!fixa) {
    e->addItem(v.toString().trimmed(), v);
    e->setItemData(e->count() - 1, true, kGuardado);
    e->setCurrentIndex(e->count() - 1);
  }
  return true;
}

void LigaDescricao(QComboBox *l, QLineEdit *d) {
  if (!l || !d)
    return;
  l->setProperty("qv_descricao", QVariant::fromValue<QObject *>(d));
  QObject::connect(l, &QComboBox::currentIndexChanged, d, [l] { MostraDescricao(l); });
  QObject::connect(l->model(), &QAbstractItemModel::dataChanged, d, [l] { MostraDescricao(l); });
  QObject::connect(l->model(), &QAbstractItemModel::rowsRemoved, d, [l] { MostraDescricao(l); });
}

void MostraDescricao(QComboBox *l) {
  auto *d = l ? qobject_cast<QLineEdit *>(l->property("qv_descricao").value<QObject *>()) : nullptr;
  if (!d)
    return;
  const int i = l->currentIndex();
  d->setText(i >= 0 ? l->itemData(i, PapelDescricao).toString() : QString());
  d->setCursorPosition(0);
}

bool MostraValorGuardado(const QComboBox *l) {
  return l && l->currentIndex() >= 0 && l->itemData(l->currentIndex(), kGuardado).toBool();
}
