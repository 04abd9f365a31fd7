/*
 * Keeps an editable grid in step with a list of lines held in memory: m_linhas holds the data and
 * the grid's rows are a copy made from it. The constructor turns a declaration of columns,
 * switches and rules into callbacks for the grid's edit delegate and for the line keys. A typed
 * value goes from the editor through Aceita and the declared rule into the lines, then back onto
 * the grid; Seguinte or acrescentada then says where Enter leads. While this code writes the grid
 * itself, m_aMostrar is above zero, so that the cell change handler does not take the writing for
 * a user's tick.
 */
#include "GrelhaLinhas.h"

#include "GrelhaDetalhe.h"
#include "RecordStore.h"
#include "RecordWindow.h"
#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/Relogio.h"

#include <QApplication>
#include <QPalette>

#include <QApplication>
#include <QBoxLayout>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QTreeView>
#include <algorithm>

namespace {

// The line keys on a grid's view. A key an open editor let through (it
// reaches the view on its way up) is the editor's, not a line key.
class FiltroTeclas : public QObject {
public:
  // The view is the parent, so the filter lives exactly as long as the view it watches.
  FiltroTeclas(QTreeView *vista, GrelhaLinhas::Teclas t) : QObject(vista), m_vista(vista), m_t(std::move(t)) {
    vista->installEventFilter(this);
    // An input grid's delegate puts its own filter in again once the window
    // is made (its keys before the window's): the line keys come before it.
    QTimer::singleShot(0, this, [this] {
      // Qt asks the filter installed last first; taking this one off and putting it on again, once
      // control is back in the event loop, places it ahead of filters added in the meantime.
      m_vista->removeEventFilter(this);
      m_vista->installEventFilter(this);
    });
  }

  // True swallows the key, false lets the view have it. A command that was not set counts as not
  // handled, so its key goes on to the view.
  bool eventFilter(QObject *o, QEvent *e) override {
    if (o != m_vista || e->type() != QEvent::KeyPress)
      return false;
    const QWidget *foco = QApplication::focusWidget();
    if (foco && foco != m_vista && m_vista->isAncestorOf(foco))
      return false;
    const auto *k = static_cast<QKeyEvent *>(e);
    const auto corre = [](const std::function<void()> &comando) {
      if (!comando)
        return false;
      comando();
      return true;
    };
    if (k->key() == Qt::Key_Delete)
      return corre(m_t.remove);
    // The command itself answers whether it took Enter; when it declines, the key goes on to the
    // view as usual.
    if ((k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) && m_t.enter)
      return m_t.enter();
    if (k->key() != Qt::Key_Insert)
      return false;
    // Ctrl or Alt with Insert is swallowed without inserting. The test stands before the Shift
    // one, so Ctrl+Shift+Insert adds no line either.
    if (m_t.semCtrlAlt && (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier)))
      return true;
    if ((k->modifiers() & Qt::ShiftModifier) && m_t.acrescenta)
      return corre(m_t.acrescenta);
    // Shift+Insert also ends here when no separate append command was given.
    return corre(m_t.insere);
  }

private:
  QTreeView *m_vista;
  GrelhaLinhas::Teclas m_t;
};

// A cell's number box: the value shown in the column's format, a typed
// number read with the decimal comma (a point typed alone is taken for it,
// the points beside a comma for the thousands). Left as it was shown, it hands
// the value it was given, whatever decimals the format shows.
class CaixaNumeroLinha : public QDoubleSpinBox {
public:
  // A QDoubleSpinBox rounds to its decimals and by default stops at 99.99, so both are set wide
  // enough for a Money value; how many decimals are seen depends on the format alone.
  CaixaNumeroLinha(const QString &formato, QWidget *pai) : QDoubleSpinBox(pai), m_formato(formato) {
    setDecimals(4);
    setRange(Money::min().toDouble(), Money::max().toDouble());
    setButtonSymbols(QAbstractSpinBox::NoButtons);
    setAlignment(Qt::AlignRight);
    setFrame(false);
  }
  // The text is read back after setValue so that m_mostrado is exactly what the box displays;
  // Numero compares against it to tell an untouched box from an edited one.
  void Mostra(const Money &m) {
    m_valor = m;
    setValue(m.toDouble());
    m_mostrado = text();
    selectAll();
  }
  // The number as the line's rules read it: its digits, one decimal separator.
  QString Numero() const { return text() == m_mostrado ? m_valor.toString(4) : digitos(text()); }

protected:
  QString textFromValue(double v) const override {
    return CV2004RotinasBase::FormataNumero(Money::fromDouble(v), m_formato);
  }
  // The zero for an unreadable text stays inside the spin box: Numero hands on the typed text
  // itself, so the rules still see what was entered.
  double valueFromText(const QString &texto) const override {
    const std::optional<Money> m = Money::parse(digitos(texto));
    return m ? m->toDouble() : 0.0;
  }
  // Any digits, sign and separators: the line's rules judge the number.
  QValidator::State validate(QString &texto, int &) const override {
    // An empty text matches as well, so the box can be cleared; a text such as 1,2,3 also passes
    // here and reaches the rules.
    static const QRegularExpression numero(QStringLiteral("^[-+]?[0-9., \\x{00A0}]*$"));
    return numero.match(texto).hasMatch() ? QValidator::Acceptable : QValidator::Invalid;
  }
  void fixup(QString &) const override {}
  // No stepping, so the arrow keys and the wheel cannot alter the number.
  StepEnabled stepEnabled() const override { return StepNone; }

private:
  // The thousands' separators out: blanks, and the points beside a decimal comma.
  static QString digitos(QString t) {
    // "1 234.567,5" becomes "1234567,5", while "12.5" has no comma and keeps its point as the
    // decimal one. By the same rule "1.234" is read as one and a fraction, not as a thousand.
    t.remove(QLatin1Char(' ')).remove(QChar(0x00A0));
    if (t.contains(QLatin1Char(',')))
      t.remove(QLatin1Char('.'));
    return t;
  }

  QString m_formato;
  Money m_valor;
  QString m_mostrado;
};

} // namespace

void GrelhaLinhas::LigaTeclas(LayoutGrid *grelha, Teclas t) {
  new FiltroTeclas(grelha->tableView(), std::move(t));
}

// A width of zero or less hides the column even when it is declared visible.
GridColumn ColunaLinha::Grelha() const {
  GridColumn g;
  g.key = g.dataField = coluna;
  g.caption = legenda;
  g.width = largura;
  g.visible = visivel && largura > 0;
  g.valueType = tipo;
  g.editKind = editor;
  g.valueList = valores;
  g.aggregate = total;
  g.format = formato;
  g.description = descricao;
  g.groupPrefix = prefixo;
  g.headerAlignment = g.textAlignment = alinhamento;
  // On a number column, Left is read as no alignment chosen: its cells go right and its heading to
  // the centre. Centre or Right stay as declared for both.
  if (tipo == GridValueType::Money || tipo == GridValueType::Number) {
    if (alinhamento == GridAlignment::Left)
      g.textAlignment = GridAlignment::Right;
    if (alinhamento == GridAlignment::Left)
      g.headerAlignment = GridAlignment::Centre;
  }
  // Applied last, so it overrides the number rule above, and only for the cells; it is the one way
  // to get a number column aligned left.
  if (alinhamentoCelulas)
    g.textAlignment = *alinhamentoCelulas;
  return g;
}

QVector<GridColumn> GrelhaLinhas::Colunas(const Declaracao &d) {
  QVector<GridColumn> c;
  for (const ColunaLinha &l : d.colunas)
    c << l.Grelha();
  return PosicoesPorOmissao(std::move(c));
}

// The declaration is moved into m_d and its line rules are copied into m_linhas, which works on
// its own copy from then on. Without a parent given, the grid owns this object.
GrelhaLinhas::GrelhaLinhas(LayoutGrid *grelha, Declaracao d, bool comColunas, QObject *pai)
    : QObject(pai ? pai : grelha), m_grelha(grelha), m_d(std::move(d)) {
  for (const ColunaLinha &c : m_d.colunas)
    m_linhas.colunas << c.coluna;
  m_linhas.tabela = m_d.tabela;
  m_linhas.chave = m_d.chave;
  m_linhas.numero = m_d.numero;
  m_linhas.colunaUtilizador = m_d.colunaUtilizador;
  m_linhas.colunaData = m_d.colunaData;
  m_linhas.colunaRegisto = m_d.colunaRegisto;
  m_linhas.linhaEmBranco = m_d.linhaEmBranco;
  m_linhas.mantemQuantas = m_d.removeMantemQuantas;
  m_linhas.carimbaEm = m_d.carimbaEm;
  m_linhas.vazioIgualAZero = m_d.vazioIgualAZero;
  // NaFicha passes false here, because it has already put the same columns into the window's
  // configuration.
  if (comColunas)
    grelha->setColumns(Colunas(m_d));
  grelha->setIdleFetch(false);

  GridEditDelegate::LineEntry e;
  // The delegate speaks in column indexes and the rules in column keys; chaveDe translates in each
  // of these callbacks.
  e.canEdit = [this](int linha, int c) { return Editavel(linha, chaveDe(c)); };
  e.picker = [this](int c) -> std::optional<QStringList> { return m_d.lista ? m_d.lista(chaveDe(c)) : std::nullopt; };
  if (m_d.textoInicial)
    e.emptyPickerText = [this](int linha, int c) { return m_d.textoInicial(*this, linha, chaveDe(c)); };
  e.editorName = [this](int c) {
    const ColunaLinha *l = coluna(chaveDe(c));
    return l ? l->nomeEditor : QString();
  };
  // Only a column with formatoEditor gets a number box. The next two callbacks recognise it by
  // dynamic_cast, as the class has no Q_OBJECT, and answer false or an empty value for other
  // editors.
  e.makeEditor = [this](QWidget *pai, int, int c) -> QWidget * {
    const ColunaLinha *l = coluna(chaveDe(c));
    return l && !l->formatoEditor.isEmpty() ? new CaixaNumeroLinha(l->formatoEditor, pai) : nullptr;
  };
  e.primeEditor = [this](QWidget *editor, int linha, int c) {
    auto *n = dynamic_cast<CaixaNumeroLinha *>(editor);
    if (!n || linha < 0 || linha >= Quantas())
      return false;
    // Primed from the line and not from the grid's cell, so the box receives the amount itself
    // rather than a formatted text.
    n->Mostra(m_linhas.Linha(linha).quantia(chaveDe(c)));
    return true;
  };
  e.editorValue = [](QWidget *editor) {
    auto *n = dynamic_cast<CaixaNumeroLinha *>(editor);
    return n ? QVariant(n->Numero()) : QVariant();
  };
  e.prepare = [this](QWidget *editor, int, int c) {
    const ColunaLinha *l = coluna(chaveDe(c));
    auto *t = qobject_cast<QLineEdit *>(editor);
    if (t && l && l->tamanho > 0)
      t->setMaxLength(l->tamanho);
    if (t && l && l->soNumeros)
      t->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("-?[0-9., ]*")), t));
    // The unit is a label laid over the right end of the editor, which owns it; the text margin
    // keeps what is typed from running under it.
    if (t && l && !l->unidadeEditor.isEmpty()) {
      auto *unidade = new QLabel(l->unidadeEditor, t);
      unidade->setObjectName(QStringLiteral("UnidadeEditor"));
      auto *h = new QHBoxLayout(t);
      h->setContentsMargins(0, 0, 2, 0);
      h->addStretch(1);
      h->addWidget(unidade);
      t->setTextMargins(0, 0, unidade->sizeHint().width() + 2, 0);
    }
    // Lets eventFilter below catch Up and Down before the editor uses them.
    if (t && m_d.setasNoEditor)
      t->installEventFilter(this);
  };
  e.accept = [this](int linha, int c, const QVariant &valor) { return Aceita(linha, chaveDe(c), valor); };
  // Seguinte is asked first, and only when it finds no cell may acrescentada add a line. A column
  // of -1 tells the delegate there is nowhere to go.
  e.next = [this](int linha, int c) {
    QPair<int, QString> s = Seguinte(linha, chaveDe(c));
    if (s.second.isEmpty())
      s = acrescentada(linha, chaveDe(c));
    return qMakePair(s.first, s.second.isEmpty() ? -1 : m_grelha->dataModel()->columnIndex(s.second));
  };
  e.open = [this](int linha, int c) { abre(linha, chaveDe(c)); };
  e.rowStyle = [this](int linha) { return EstiloLinha(linha); };
  if (m_d.estiloCelula)
    e.cellStyle = [this](int linha, int c) { return m_d.estiloCelula(*this, linha, chaveDe(c)); };
  if (m_d.fonte)
    e.cellFont = [this](int linha, int c) { return m_d.fonte(*this, linha, chaveDe(c)); };
  e.styles = m_d.estilos;
  // EstiloLinha answers with these two names, so both must exist; styles declared under the same
  // names are kept.
  if (!e.styles.contains(QStringLiteral("INSERTLIN")))
    e.styles.insert(QStringLiteral("INSERTLIN"), {QPalette::Midlight, QPalette::ButtonText});
  if (!e.styles.contains(QStringLiteral("UPDATELIN")))
    e.styles.insert(QStringLiteral("UPDATELIN"), {QPalette::ToolTipBase, QPalette::ToolTipText});
  e.toList = [this] {
    if (aLista)
      aLista();
  };
  e.focused = [this] { emit focada(); };
  e.workingDate = [this] { return agora().data; };
  if (m_d.datasComPartesDeHoje)
    e.mendDate = [](QString &texto) { return CV2004RotinasBase::ValidaData(texto, Sessao::atual().relogio->hoje()); };
  // The window's own handler comes first; tabNaCelula sees the key only when that handler is
  // absent or declines it.
  if (m_d.teclaDaJanela || !m_d.fechaNaCelula.isEmpty())
    e.windowKey = [this](const QKeyEvent &k) { return (m_d.teclaDaJanela && m_d.teclaDaJanela(k)) || tabNaCelula(k); };
  e.columnKeys = m_d.teclasColunas;
  e.refusedKeepsFocus = m_d.recusaRetemFoco;
  m_editor = GridEditDelegate::attach(grelha, std::move(e));
  m_editor->setClock(*Sessao::atual().relogio);
  Teclas t;
  // The switch is read at each key press. While it is off, Insert and Delete do nothing, but the
  // key filter still swallows them because a command is set.
  t.insere = [this] {
    if (m_d.teclasNaGrelha)
      InsereLinha();
  };
  if (m_d.acrescentaComShift)
    t.acrescenta = [this] {
      if (m_d.teclasNaGrelha)
        InsereLinha(true);
    };
  t.remove = [this] {
    if (m_d.teclasNaGrelha)
      RemoveLinha();
  };
  t.semCtrlAlt = m_d.acrescentaComShift;
  if (m_d.enterNasCaixas)
    t.enter = [this] { return enterNaCaixa(); };
  LigaTeclas(grelha, std::move(t));
  // The viewport is watched for its first Show, when the rows that fit are counted.
  if (m_d.contagemFixa)
    grelha->tableView()->viewport()->installEventFilter(this);
  // A check box is ticked in place: the tick goes through the rules like a typed value.
  connect(grelha->dataModel(), &QAbstractItemModel::dataChanged, this,
          [this](const QModelIndex &de, const QModelIndex &) { marcada(de); });
  // Binds the grid to the declared columns with no lines yet, ready for the first Carrega.
  mostra(-1, QString());
}

// Takes a tick made in the grid to the rules. Changes made by mostra, mostraLinha or Carimba
// arrive here too and are dropped by the m_aMostrar test.
void GrelhaLinhas::marcada(const QModelIndex &celula) {
  if (m_aMostrar)
    return;
  const int linha = celula.row();
  const QString chave = chaveDe(celula.column());
  const ColunaLinha *c = coluna(chave);
  if (!c || c->editor != GridEditKind::CheckBox || linha < 0 || linha >= Quantas())
    return;
  const QVariant v = m_grelha->dataModel()->typedValue(linha, celula.column()).toBool();
  // Both sides are compared as booleans, so a line holding null or 0 equals an unticked box, and a
  // change signal that alters no tick does not reach the rules.
  if (v == QVariant(m_linhas.Linha(linha).valor(chave).toBool()))
    return;
  if (!Editavel(linha, chave) || !Aceita(linha, chave, v))
    mostraLinha(linha); // refused: the box shows the line's value again
}

// Stands in for the editor's Enter on a check box, which has no editor open. It returns true,
// swallowing the key, even when there is no next cell; and as it asks only Seguinte, it adds no
// line at the end.
bool GrelhaLinhas::enterNaCaixa() {
  const int linha = Actual();
  const QString chave = m_grelha->currentColumnKey();
  const ColunaLinha *c = coluna(chave);
  if (linha < 0 || !c || c->editor != GridEditKind::CheckBox || !Editavel(linha, chave))
    return false;
  const QPair<int, QString> s = Seguinte(linha, chave);
  if (!s.second.isEmpty())
    abre(s.first, s.second);
  return true;
}

// The cell Enter leads to made current and opened; a check box only made current.
void GrelhaLinhas::abre(int linha, const QString &chave) {
  if (linha < 0 || linha >= m_grelha->dataModel()->rowCount())
    return;
  QTreeView *v = m_grelha->tableView();
  v->setFocus();
  m_grelha->setCurrentColumn(chave);
  m_grelha->setCurrentRow(linha);
  const ColunaLinha *c = coluna(chave);
  if (!c || c->editor != GridEditKind::CheckBox)
    v->edit(v->currentIndex());
}

// The pointer goes into m_d.colunas, so it must not be kept across MudaColunas, which replaces
// that list.
const ColunaLinha *GrelhaLinhas::coluna(const QString &chave) const {
  for (const ColunaLinha &c : m_d.colunas)
    if (c.coluna == chave)
      return &c;
  return nullptr;
}

QString GrelhaLinhas::chaveDe(int indice) const {
  return m_grelha->dataModel()->column(indice).key;
}

// Until a source for the stamp is set, by Liga for instance, this gives a default one.
CarimboLinha GrelhaLinhas::agora() const {
  return carimbo ? carimbo() : CarimboLinha{};
}

// The grid counts rows as shown, the lines by their data row, so the index is translated; -1 means
// no current row or a row that is no line.
int GrelhaLinhas::Actual() const {
  const int r = m_grelha->currentRow();
  const int l = r < 0 ? -1 : m_grelha->dataRow(r);
  return l >= 0 && l < Quantas() ? l : -1;
}

bool GrelhaLinhas::TemFoco() const {
  const QWidget *foco = QApplication::focusWidget();
  return foco && (foco == m_grelha || m_grelha->isAncestorOf(foco));
}

int GrelhaLinhas::Lidas() const {
  int n = 0;
  for (int i = 0; i < Quantas(); ++i)
    n += m_linhas.Linha(i).lida ? 1 : 0;
  return n;
}

// The grid's rows made again from the lines, the current cell kept.
void GrelhaLinhas::mostra(int linhaActual, const QString &colunaActual) {
  // A counter and not a flag, so a nested redraw does not lift the guard early. Each increment
  // needs its decrement, so there must be no return in between.
  ++m_aMostrar;
  m_grelha->clearSortKeys(); // a line stays where it is typed
  m_grelha->setUnbound(m_linhas.colunas);
  for (int i = 0; i < Quantas(); ++i)
    m_grelha->appendRow(m_linhas.Valores(i));
  if (!colunaActual.isEmpty())
    m_grelha->setCurrentColumn(colunaActual);
  // Removing the last of five lines asks for index 4 with four left; the limit puts the current
  // row on 3.
  if (linhaActual >= 0 && Quantas() > 0)
    m_grelha->setCurrentRow(qMin(linhaActual, Quantas() - 1));
  --m_aMostrar;
}

// Writes one line in place, without rebuilding the grid as mostra does. It first appends rows the
// grid lacks, so it suits changed lines and lines added at the end; a line inserted in the middle
// or removed needs mostra.
void GrelhaLinhas::mostraLinha(int linha) {
  GridDataModel *m = m_grelha->dataModel();
  ++m_aMostrar;
  while (m->rowCount() < Quantas())
    m_grelha->appendRow(m_linhas.Valores(m->rowCount()));
  if (linha >= 0 && linha < m->rowCount())
    for (int c = 0; c < m_linhas.colunas.size(); ++c) {
      const int k = m->columnIndex(m_linhas.colunas.at(c));
      // A column of the lines that the grid does not have is skipped.
      if (k >= 0)
        m->setData(m->index(linha, k), m_linhas.Linha(linha).valor(m_linhas.colunas.at(c)), Qt::EditRole);
    }
  --m_aMostrar;
  m_grelha->tableView()->viewport()->update();
}

// Whole rows only: a height of 205 with rows of 20 gives 10. The lower limit of 1 avoids a
// division by zero.
int GrelhaLinhas::linhasVisiveis() const {
  return m_grelha->tableView()->viewport()->height() / std::max(m_grelha->rowHeight(), 1);
}

// The rows that fit the grid as it first shows, measured on a row as it is
// drawn: the lines filled up to them with blank ones.
void GrelhaLinhas::contaAsQueCabem() {
  QTreeView *v = m_grelha->tableView();
  const int linha = Actual();
  const QString coluna = m_grelha->currentColumnKey();
  // A row must exist to be measured, so an empty list gets one blank line first. The current cell
  // was noted above, before this redraw.
  if (Quantas() == 0) {
    m_linhas.Insere(0);
    mostra(-1, QString());
  }
  const int altura = m_grelha->rowHeight() > 0 ? m_grelha->rowHeight() : v->sizeHintForRow(0);
  // The count can only grow, and Carrega later uses it as its minimum, so a new record keeps at
  // least as many rows.
  m_contagem = std::max(m_contagem, v->viewport()->height() / std::max(altura, 1));
  while (Quantas() < m_contagem)
    m_linhas.Insere(Quantas());
  mostra(linha, coluna);
}

void GrelhaLinhas::Carrega(const QVector<QVariantMap> &lidas) {
  QVector<QVariantMap> l = lidas;
  // The declared hook may change the rows as they come in; it works on the local copy, not on the
  // caller's.
  if (m_d.lida)
    for (QVariantMap &m : l)
      m_d.lida(m);
  if (m_d.contagemFixa) {
    // The largest of the earlier count, the present lines and those read. With 12 rows counted,
    // reading 3 keeps 12, reading 20 raises it to 20, and reading 5 afterwards stays at 20.
    m_contagem = std::max({m_contagem, Quantas(), int(l.size())});
    m_linhas.minimo = std::max(m_d.minimo ? m_d.minimo() : 0, m_contagem);
    m_linhas.Carrega(l);
    mostra(-1, QString());
    return;
  }
  m_linhas.minimo = std::max(m_d.minimo ? m_d.minimo() : 0, m_d.encheVista ? linhasVisiveis() : 0);
  // m_maisLinhas remembers the greatest number reached so far, so a shorter read is filled up to
  // it.
  if (m_d.nuncaEncolhe) {
    m_maisLinhas = std::max({m_maisLinhas, m_linhas.minimo, int(l.size())});
    m_linhas.minimo = m_maisLinhas;
  }
  m_linhas.Carrega(l);
  mostra(-1, QString());
}

void GrelhaLinhas::Gravadas() {
  m_linhas.Gravadas();
  mostra(m_grelha->currentRow(), m_grelha->currentColumnKey());
}

// The lines' column list must match the declared one, since mostra binds the grid and fills its
// rows by it. The lines themselves are not read again.
void GrelhaLinhas::MudaColunas(const QVector<ColunaLinha> &colunas) {
  m_d.colunas = colunas;
  m_linhas.colunas.clear();
  for (const ColunaLinha &c : m_d.colunas)
    m_linhas.colunas << c.coluna;
  m_grelha->setColumns(Colunas(m_d));
  mostra(-1, QString());
}

// Turns rows the grid read by itself into lines. They are all fetched first, as the grid may hold
// only part of them, and all copied before Carrega, whose redraw replaces the grid's rows.
void GrelhaLinhas::CarregaDaGrelha() {
  m_grelha->fetchAll();
  QVector<QVariantMap> lidas;
  for (int r = 0; r < m_grelha->rowCount(); ++r) {
    QVariantMap m;
    for (const QString &c : m_linhas.colunas)
      m.insert(c, m_grelha->value(r, c));
    lidas << m;
  }
  Carrega(lidas);
}

// Sets a value without asking the declared rule and without emitting alteradas. A rule running
// inside Aceita can fill other cells this way; Aceita compares with the line as it was before the
// rule.
void GrelhaLinhas::Poe(int linha, const QString &coluna, const QVariant &v) {
  m_linhas.Poe(linha, coluna, v);
  mostraLinha(linha);
}

void GrelhaLinhas::Carimba(int linha) {
  m_linhas.Carimba(linha, agora());
  // Only the stamps' cells shown anew: an editor open on the line keeps its text.
  GridDataModel *m = m_grelha->dataModel();
  if (linha < 0 || linha >= m->rowCount())
    return;
  ++m_aMostrar;
  for (const QString &c : {m_d.colunaUtilizador, m_d.colunaData, m_d.colunaRegisto})
    if (const int k = c.isEmpty() ? -1 : m->columnIndex(c); k >= 0)
      m->setData(m->index(linha, k), m_linhas.Linha(linha).valor(c), Qt::EditRole);
  --m_aMostrar;
}

void GrelhaLinhas::Limpa(int linha) {
  const bool muda = m_linhas.Limpa(linha);
  mostraLinha(linha);
  if (muda)
    emit alteradas();
}

// An undeclared aberta counts as open. The line's range is tested before editavelQuando is called,
// because that condition reads the line.
bool GrelhaLinhas::Editavel(int linha, const QString &chave) const {
  const ColunaLinha *c = coluna(chave);
  if (!c || c->editor == GridEditKind::None || m_soLeitura || linha < 0 || linha >= Quantas() ||
      (m_d.aberta && !m_d.aberta()))
    return false;
  return !c->editavelQuando || c->editavelQuando(m_linhas.Linha(linha));
}

// The one way in for a typed value or a tick. False means it was refused and the line did not take
// it.
bool GrelhaLinhas::Aceita(int linha, const QString &coluna, const QVariant &valor) {
  if (linha < 0 || linha >= Quantas())
    return false;
  QVariant v = valor;
  QString erro;
  // The line as it was: what the rules set besides the value counts as its change too.
  const LinhaGrelha antes = m_linhas.Linha(linha);
  const bool eraAlterada = m_linhas.Alteradas();
  // A jump asked for by an earlier value must not steer this Enter. The cell is noted so that
  // Segue, called from inside the rule, knows where the jump starts.
  m_salto.reset();
  m_aAceitar = {linha, coluna};
  // The rule may replace the value through v. Refusing with an empty erro is silent; otherwise the
  // text is shown as a message.
  if (m_d.aceita && !m_d.aceita(*this, linha, coluna, v, erro)) {
    if (!erro.isEmpty())
      CV2004RotinasBase::Mensagem(erro, titulo, 1, 0, janela);
    return false;
  }
  const bool mudou = m_linhas.Aceita(linha, coluna, v, agora(), antes);
  mostraLinha(linha);
  // Besides a changed value, the signal goes out when the lines' changed state flipped, as a rule
  // can cause through Poe, and for columns listed as counting on each acceptance. The grid is
  // already up to date by then.
  if (mudou || m_linhas.Alteradas() != eraAlterada || m_d.alteraSempreEm.contains(coluna))
    emit alteradas();
  return true;
}

// Meant to be called from a rule while Aceita runs: the jump holds only for Enter from the cell
// being accepted.
void GrelhaLinhas::Segue(int linha, const QString &coluna) {
  m_salto = Salto{m_aAceitar.first, m_aAceitar.second, linha, coluna};
}

// Lines without a name are not handed over. The copy also says whether they were open for editing
// at that moment.
void GrelhaLinhas::Entrega(RegistoDados &r) const {
  if (m_d.nome.isEmpty())
    return;
  LinhasGrelha l = Linhas();
  l.abertas = !m_d.aberta || m_d.aberta();
  r.linhas.insert(m_d.nome, l);
}

QPair<int, QString> GrelhaLinhas::Seguinte(int linha, const QString &coluna) const {
  // Set only while eventFilter passes on an arrow key: the same column one line up or down, and
  // nowhere beyond the first or last line.
  if (m_passo != 0) {
    const int alvo = linha + m_passo;
    return alvo >= 0 && alvo < Quantas() ? qMakePair(alvo, coluna) : qMakePair(linha, QString());
  }
  if (m_salto && m_salto->deLinha == linha && m_salto->deColuna == coluna)
    return {m_salto->linha, m_salto->coluna};
  if (m_d.fechaNaCelula.contains(coluna))
    return {linha, QString()};
  // Enter on a blank line does not lead on, so blank lines are not walked through one by one.
  if (linha < 0 || linha >= Quantas() || m_linhas.Vazia(linha))
    return {linha, QString()};
  const QStringList &ordem = m_d.ordemEnter;
  if (const QString c = seguinteNaLinha(linha, coluna); !c.isEmpty())
    return {linha, c};
  if (!fechaALinha(coluna))
    return {linha, QString()};
  int proxima = linha + 1;
  if (proxima >= Quantas()) {
    if (!m_d.enterVoltaAoInicio)
      return {linha, QString()};
    proxima = 0;
  }
  // Only this one line is tried; if none of its cells can be edited, the search ends rather than
  // going further down.
  for (const QString &c : ordem)
    if (Editavel(proxima, c))
      return {proxima, c};
  return {linha, QString()};
}

// Enter leaving the last line's last cell: a line added after it, its first cell next.
// The cell of the Enter order after this one that the line lets edit (empty: none).
QString GrelhaLinhas::seguinteNaLinha(int linha, const QString &coluna) const {
  const QStringList &ordem = m_d.ordemEnter;
  // A column outside the order gives indexOf -1, so i starts at 0 and the loop does not run: such
  // a column has no next cell.
  for (qsizetype i = ordem.indexOf(coluna) + 1; i > 0 && i < ordem.size(); ++i)
    if (Editavel(linha, ordem.at(i)))
      return ordem.at(i);
  return QString();
}

// Whether Enter with no cell after this one goes on to the next line.
bool GrelhaLinhas::fechaALinha(const QString &coluna) const {
  return m_d.ordemEnter.contains(coluna) || m_d.enterComoUltima.contains(coluna);
}

// Adds a line when Enter leaves the last cell of the last line, and answers with the new line's
// first editable cell. An arrow key, a blank last line, a closed window or a refusing podeInserir
// prevents it.
QPair<int, QString> GrelhaLinhas::acrescentada(int linha, const QString &coluna) {
  const QStringList &ordem = m_d.ordemEnter;
  if (!m_d.enterAcrescenta || m_passo != 0 || linha != Quantas() - 1 || m_linhas.Vazia(linha) || !m_d.teclasLinha ||
      m_d.fechaNaCelula.contains(coluna) || (m_d.aberta && !m_d.aberta()) ||
      (m_d.podeInserir && !m_d.podeInserir(*this)))
    return {linha, QString()};
  // Only the line's last cell adds a line (not a cell a rule sent nowhere).
  if (!seguinteNaLinha(linha, coluna).isEmpty() || !fechaALinha(coluna))
    return {linha, QString()};
  const int nova = m_linhas.Insere(Quantas());
  // The hook fills the new line before the final redraw and before Editavel is asked, so its
  // values count in both.
  if (m_d.inserida)
    m_d.inserida(*this, nova);
  mostraLinha(nova);
  for (const QString &c : ordem)
    if (Editavel(nova, c))
      return {nova, c};
  return {linha, QString()};
}

// Only a changed line that is not blank is marked. Whether it counts as stored comes from its lida
// flag or, when colunaGuardada is declared, from that column holding 1.
QString GrelhaLinhas::EstiloLinha(int linha) const {
  if (!m_d.marcas || linha < 0 || linha >= Quantas() || m_linhas.Vazia(linha) || !m_linhas.Linha(linha).alterada)
    return QStringLiteral("Default");
  const LinhaGrelha &l = m_linhas.Linha(linha);
  const bool guardada = m_d.colunaGuardada.isEmpty() ? l.lida : l.valor(m_d.colunaGuardada).toInt() == 1;
  return guardada ? QStringLiteral("UPDATELIN") : QStringLiteral("INSERTLIN");
}

void GrelhaLinhas::InsereLinha(bool noFim) {
  // insereSempre lifts only the test for an open window; a disabled or read-only grid and
  // podeInserir still prevent the insertion.
  if (!m_grelha->isEnabled() || m_soLeitura || !m_d.teclasLinha || (!m_d.insereSempre && m_d.aberta && !m_d.aberta()) ||
      (m_d.podeInserir && !m_d.podeInserir(*this)))
    return;
  const int actual = Actual();
  if (actual < 0 && !noFim && m_d.insereSoNumaLinha)
    return;
  const bool aposUltima = m_d.insereAposUltima && actual == Quantas() - 1;
  const bool primeira = actual < 0 && !noFim && m_d.insereSemLinhaNoInicio;
  const int nova = m_linhas.Insere(primeira ? 0 : noFim || actual < 0 || aposUltima ? Quantas() : actual);
  if (m_d.inserida)
    m_d.inserida(*this, nova);
  // The new line's key, or its first cell; a hidden key leaves the column where it is.
  QString chave = m_d.chave.isEmpty() ? m_d.ordemEnter.value(0) : m_d.chave;
  if (const ColunaLinha *c = coluna(chave); noFim || !c || !c->visivel || c->largura <= 0)
    chave = m_grelha->currentColumnKey();
  // A line appended at the end leaves the current cell where it was; an inserted one becomes
  // current.
  mostra(noFim ? actual : nova, chave);
  m_grelha->tableView()->setFocus();
}

void GrelhaLinhas::RemoveLinha() {
  const int actual = Actual();
  if (!m_grelha->isEnabled() || m_soLeitura || !m_d.teclasLinha || (!m_d.removeSempre && m_d.aberta && !m_d.aberta()) ||
      actual < 0)
    return;
  // The blank line to type in stays.
  if (m_d.linhaEmBranco && actual == Quantas() - 1 && m_linhas.Vazia(actual) && !m_linhas.Linha(actual).lida)
    return;
  if (m_d.podeRemover && !m_d.podeRemover(*this, actual))
    return;
  const bool muda = m_linhas.Remove(actual);
  // The line is already gone here: the index given to the hook now belongs to the line that
  // followed it, if there is one.
  if (m_d.removida)
    m_d.removida(*this, actual);
  // The same index is asked for again, so the following line becomes current; after the last line
  // mostra falls back to the one before.
  mostra(actual, m_grelha->currentColumnKey());
  if (muda && m_d.removeMarcaAlteradas)
    emit alteradas();
}

// The open editor left as leaving its cell leaves it: the value handed to the
// rules, the editor closed, a refused value not taken.
void GrelhaLinhas::TomaEditor() {
  QTreeView *v = m_grelha->tableView();
  // Handing the value over runs the rules, which may destroy the editor; the QPointer then turns
  // null and the close below is skipped.
  QPointer<QWidget> editor = v->indexWidget(v->currentIndex());
  if (!editor)
    return;
  emit m_editor->commitData(editor);
  if (editor)
    emit m_editor->closeEditor(editor, QAbstractItemDelegate::NoHint);
}

// Tab in the editor of a column that closes on its cell: the value taken as
// leaving the cell takes it, the editor closed, the next shown column of the
// line made current with no editor open. Any other key is left to the editor.
bool GrelhaLinhas::tabNaCelula(const QKeyEvent &k) {
  // The keypad modifier is ignored, while Tab with Shift, Ctrl or Alt is left alone.
  if (k.key() != Qt::Key_Tab || (k.modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier)
    return false;
  QTreeView *v = m_grelha->tableView();
  const QModelIndex atual = v->currentIndex();
  if (!atual.isValid() || !v->indexWidget(atual) || !m_d.fechaNaCelula.contains(chaveDe(atual.column())))
    return false;
  TomaEditor();
  const QHeaderView *h = v->header();
  // Walks the columns in the order shown, which may differ from their indexes once moved, and
  // skips hidden ones. After the last shown column the current cell stays.
  for (int i = h->visualIndex(atual.column()) + 1; i > 0 && i < h->count(); ++i)
    if (const int c = h->logicalIndex(i); !h->isSectionHidden(c)) {
      v->setCurrentIndex(v->model()->index(atual.row(), c, atual.parent()));
      break;
    }
  v->setFocus();
  return true;
}

// Up and Down in an editor: its value taken as Enter takes it, on to the line above or below.
bool GrelhaLinhas::eventFilter(QObject *o, QEvent *e) {
  if (e->type() == QEvent::Show && m_d.contagemFixa && !m_contada && o == m_grelha->tableView()->viewport()) {
    // Counted once the grid is laid out as shown.
    m_contada = true;
    QTimer::singleShot(0, this, [this] { contaAsQueCabem(); });
    return false;
  }
  if (e->type() == QEvent::KeyPress) {
    const auto *k = static_cast<QKeyEvent *>(e);
    if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) && k->modifiers() == Qt::NoModifier) {
      // sendEvent delivers the Enter before it returns, so Seguinte sees the step during that call
      // only. It must be back at 0 afterwards, or the next real Enter would move like an arrow.
      // The Enter passes this filter again and falls through, being no arrow key.
      m_passo = k->key() == Qt::Key_Up ? -1 : 1;
      QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
      QCoreApplication::sendEvent(o, &enter);
      m_passo = 0;
      return true;
    }
  }
  return QObject::eventFilter(o, e);
}

// Either the whole grid is disabled or, with fechadaSoLeitura, it stays enabled and only
// m_soLeitura blocks editing, inserting and removing; the button colour as background then shows
// that it is closed.
void GrelhaLinhas::Activa(bool activa) {
  if (!m_d.fechadaSoLeitura) {
    m_grelha->setEnabled(activa);
    return;
  }
  m_soLeitura = !activa;
  QWidget *v = m_grelha->tableView()->viewport();
  QPalette p = v->palette();
  p.setColor(QPalette::Base, QApplication::palette().color(activa ? QPalette::Base : QPalette::Button));
  v->setPalette(p);
}

void GrelhaLinhas::Liga(RecordWindow &w, const QString &tituloJanela) {
  titulo = tituloJanela;
  janela = &w;
  // This local pointer hides the member of the same name so that the lambdas below can capture it
  // by value.
  RecordWindow *janela = &w;
  // The store is looked up at each stamp, so user and working date are those of that moment; a
  // window without a store gives an empty stamp.
  carimbo = [janela] {
    const RecordStore *loja = janela->Loja();
    return loja ? CarimboLinha{loja->Contexto().utilizador, loja->Contexto().dataTrabalho} : CarimboLinha{};
  };
  aLista = [janela] { janela->ListaDasLinhas(); };
  connect(this, &GrelhaLinhas::alteradas, janela, &RecordWindow::MarcarLinhasAlteradas);
}

// Makes a grid on the page and the lines object over it. A page with a box or grid layout gets the
// grid added to that layout; a page without one is given a vertical layout.
GrelhaLinhas *GrelhaLinhas::NaPagina(QWidget *pagina, const QString &nome, Declaracao d, QObject *dono) {
  auto *g = new LayoutGrid(pagina);
  g->setObjectName(nome);
  if (auto *caixa = qobject_cast<QBoxLayout *>(pagina->layout()))
    caixa->addWidget(g, 1);
  else if (auto *grelha = qobject_cast<QGridLayout *>(pagina->layout())) {
    // The lines take the room the page has left: the page's own spare row
    // under its fields gives it up.
    const int linha = grelha->rowCount();
    for (int r = 0; r < linha; ++r)
      grelha->setRowStretch(r, 0);
    grelha->addWidget(g, linha, 0, 1, qMax(1, grelha->columnCount()));
    grelha->setRowStretch(linha, 1);
  } else
    (new QVBoxLayout(pagina))->addWidget(g, 1);
  return new GrelhaLinhas(g, std::move(d), true, dono);
}

// Runs before the window exists, so it only adds hooks to the configuration. The returned handle
// is shared with them and stays null until preparaJanela makes the object; callers must test it.
GrelhaLinhas::NaJanela GrelhaLinhas::NaFicha(RecordWindowConfig &c, int detalhe, const Declaracao &d) {
  auto h = std::make_shared<QPointer<GrelhaLinhas>>();
  DetalheFicha &f = c.detalhes[detalhe];
  f.colunas = Colunas(d);
  f.lido = [h, le = d.le](RecordWindow &w, GrelhaDetalhe &) {
    if (!*h)
      return;
    // With a reader declared the lines come from it; otherwise they are taken from the rows the
    // grid has read.
    if (le)
      (*h)->Carrega(le(w));
    else
      (*h)->CarregaDaGrelha();
  };
  const QString titulo = c.titulo;
  c.preparaJanela += [h, d, detalhe, titulo](RecordWindow &w) {
    GrelhaDetalhe *g = w.Detalhe(detalhe);
    if (!g)
      return;
    // The window is the parent, so the object ends with it and the QPointer in the handle becomes
    // null by itself.
    auto *l = new GrelhaLinhas(g->Grelha(), d, false, &w);
    l->Liga(w, titulo);
    *h = l;
  };
  if (!d.nome.isEmpty())
    c.dadosFicha += [h](RecordWindow &, RegistoDados &r) {
      if (*h)
        (*h)->Entrega(r);
    };
  return h;
}
