#pragma once
// A record window's card declared as data, one declaration per field: the
// column it shows, its caption, its kind, its place on the card (above the
// tabs, or on a tab's page, alone or inside a frame, on a row and in a pair of
// grid columns), its value list or look-up, and, when the list shows it too,
// its list column. Loading, saving, the list's columns and joins, text widths
// and number formats all derive from it; the frame checks it against the
// schema catalogue before it builds a control.
//
// A declaration returns a typed handle (Controlo<QLineEdit> ...) through which
// the register's code reaches the control on a window; the control's object
// name is the one users and saved views know (EcrTxt_3), given where it
// matters and numbered in its array otherwise.
#include "platform/db/SchemaCatalogue.h"
#include "platform/grid/GridColumn.h"
#include "platform/sys/Money.h"

#include <QDate>
#include <QList>
#include <QPair>
#include <QRect>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>
#include <algorithm>
#include <functional>
#include <initializer_list>
#include <optional>
#include <type_traits>
#include <vector>

class RecordWindow;
class QCheckBox;
class QComboBox;
class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QSpinBox;

// A list column: shown when it has a width; the description, the prefix of
// its group rows and the text of an empty cell when given.
inline GridColumn colunaGrelha(const QString &chave, const QString &legenda = QString(), int largura = 0,
                               const QString &descricao = QString(), const QString &prefixo = QString(),
                               const QString &semValor = QString()) {
  GridColumn c;
  c.key = c.dataField = chave;
  c.caption = legenda;
  c.width = largura;
  c.visible = largura > 0;
  c.description = descricao;
  c.groupPrefix = prefixo;
  if (!semValor.isEmpty())
    c.noValueText = semValor;
  return c;
}

// Where a field sits: above the tabs (no tab), or on a tab's page, directly or
// inside one of its frames, on a row of that grid and from a pair of grid
// columns (caption, box) on, over `colunas` box columns.
//
// A place given in twips (left, top, width, height) stands at exactly that
// geometry on its page, in the designed area the page's grid holds on row
// `linha` over its whole width, alone: no caption at its left (a screen's
// captions are labels of their own). No place in twips: the grid's cell.
struct Lugar {
  QString pasta;
  int linha = 0;
  int par = 0;
  int colunas = 1;
  QString quadro;
  std::optional<QRect> twips{};
};
// On a tab's page.
inline Lugar em(const QString &pasta, int linha, int par = 0, int colunas = 1) {
  return Lugar{pasta, linha, par, colunas, QString()};
}
// Inside a frame (which sits on a tab's page).
inline Lugar noQuadro(const QString &quadro, int linha, int par = 0, int colunas = 1) {
  return Lugar{QString(), linha, par, colunas, quadro};
}
// Above the tabs, or in the body of a card without tabs, on a row.
inline Lugar acima(int linha = 0, int par = 0, int colunas = 1) {
  return Lugar{QString(), linha, par, colunas, QString()};
}
// On a tab's page at its designed geometry in twips, in the designed area on the page's row `linha`.
inline Lugar emTwips(const QString &pasta, int linha, const QRect &twips) {
  return Lugar{pasta, linha, 0, 1, QString(), twips};
}
// Above the tabs at its designed geometry in twips, in the designed area on the top's row `linha`.
inline Lugar acimaEmTwips(int linha, const QRect &twips) {
  return Lugar{QString(), linha, 0, 1, QString(), twips};
}
// A geometry in twips laid out at 15 twips to the pixel, no side under 16 pixels.
inline QRect PixeisDeTwips(const QRect &twips) {
  return QRect(twips.left() / 15, twips.top() / 15, std::max(twips.width() / 15, 16),
               std::max(twips.height() / 15, 16));
}

// A column a look-up gives the list: a column of the looked-up row, or (no
// column) its code and description joined by "-" ("12-Lisboa"; empty when
// either is), read under the list column's key, the name the list's
// statement gives it.
struct ColunaPesquisa {
  QString coluna;
  GridColumn grelha;
};

struct PesquisaLista;

// A look-up: the field stores the key of a row of another table and shows its
// description (and code); the list shows the description through a join, and
// any other columns of the row declared on it, also of a look-up joined
// through its row.
struct PesquisaCampo {
  // How a row reads in the look-up.
  enum class Texto {
    CodigoTracoDescricao,  // "code - description" (a row missing either reads empty)
    CodigoEntreParenteses, // "(code) description", as TextoCombo writes it
    SoDescricao,           // the description alone; the rows still in the order of their codes
  };
  QString tabela;
  QString chave;
  QString codigo; // empty: the description alone
  QString descricao;
  Texto texto = Texto::CodigoTracoDescricao;
  // The item data role under which each row of the look-up keeps its code.
  static constexpr int PapelCodigo = Qt::UserRole + 2; // (+1 marks a stored value outside the rows)
  // What its list column shows: the row's description or code through the join, or the stored value itself.
  enum class NaLista { Descricao, Codigo, Guardado };
  NaLista naLista = NaLista::Descricao;

  // The columns it gives the list besides the field's own (naLista), in their order.
  QVector<ColunaPesquisa> colunasLista{};
  // Look-ups the list joins through this one's row (a contract's type through the contract).
  std::vector<PesquisaLista> atraves{};
  // The rows' own query (key, code, description, in their order) in place of
  // the table's columns; empty: key, code and description of the table, by code.
  QString linhas{};

  // The text of a row of code and description (either may be null).
  QString TextoLinha(const QVariant &cod, const QVariant &desc) const;

  // A column of the looked-up row in the list, under its own name; its
  // position (GridColumn::position) pins its place among the list's columns.
  // The references these return hold until the next declaration on this look-up.
  GridColumn &colunaNaLista(const QString &coluna, const QString &legenda, int largura,
                            const QString &descricao = QString(), const QString &prefixo = QString(),
                            const QString &semValor = QString());
  // The row's code and description joined by "-", under the key given.
  GridColumn &codigoDescricaoNaLista(const QString &chave, const QString &legenda, int largura,
                                     const QString &descricao = QString(), const QString &prefixo = QString(),
                                     const QString &semValor = QString());
  // The look-up of the row of `p` whose key this row's column `coluna` holds.
  PesquisaCampo &juntaAtraves(const QString &coluna, const PesquisaCampo &p);
};

// A look-up the list joins by a column of the row it hangs from (the
// register's row, or a look-up's row in its atraves) without a field of its own.
struct PesquisaLista {
  QString coluna;
  PesquisaCampo pesquisa;
};

// The text a look-up shows for its row: "(" + code + ") " when the code part
// is shown and the code, trimmed, is not empty; then the description when it
// is shown and, trimmed, not empty; the whole trimmed at both ends. So branch
// 0012 Centro reads "(0012) Centro", a row of no code its description alone.
QString TextoCombo(const QString &codigo, const QString &descricao, bool comCodigo, bool comDescricao = true);

// The tables the record windows work on: the program's declarations and,
// where a table is not one of them (a table the office added to its database
// itself), the table as the window that opens it read it from the database:
// its columns' kinds, widths and key as they are stored (a table read with no
// columns is forgotten).
namespace TabelasFicha {
const TableDef *tabela(DatabaseKind catalogo, const QString &nome);
void lida(DatabaseKind catalogo, const TableDef &t);
} // namespace TabelasFicha

// When and how a field takes a column of the row a look-up holds
// (Declaracao::calculadoDe with a column): at the moments of `quando`, the
// value trimmed, without marking the card changed; `semLinha` while the
// look-up holds no row (none chosen, or a key no row has; empty: the field is
// left as it is); `falhaLeitura` told when the row cannot be read (the fields
// are then left as they are). The fields taken from one look-up share one read.
struct CalculoPesquisa {
  enum Momento : unsigned {
    AoMudar = 1,   // the user changes the look-up
    AoMostrar = 2, // a record is put on the card
    AoSair = 4,    // the focus leaves the look-up, changed or not (not to its own list, nor to another window)
    AoLimpar = 8,  // the card is emptied for a new record (a field computed by its calculo only)
  };
  unsigned quando = AoMudar;
  QString semLinha{}, falhaLeitura{};
};

struct CampoFicha {
  enum class Tipo {
    Texto,    // QLineEdit (EcrTxt_n)
    Senha,    // QLineEdit shown as a password, bound to no column
    Lista,    // QComboBox of a fixed value list; the stored value is the item's position
    Pesquisa, // QComboBox of the rows of another table; the stored value is the row's key
    Caixa,    // QCheckBox; its caption is the box's own text
    Valor,    // QDoubleSpinBox with `casas` decimals (amounts, rates, quantities)
    Inteiro,  // QSpinBox
    Data,     // QDateEdit with a calendar
    Titulo,   // a bold caption over the page's whole width
    Notas,    // QPlainTextEdit (EcrTxt_n): a text of several lines, kept with its line breaks
    Rotulo,   // QLabel showing a text (lblUser_n): never typed into
  };
  QString nome;    // object name (EcrTxt_3, EcrList_0, chkSenha ...); empty: the next of its array
  QString coluna;  // the column it shows; empty: bound to none
  QString legenda; // caption at its left (a check box: its text)
  Tipo tipo = Tipo::Texto;
  Lugar lugar;
  QStringList itens; // value list of a Lista
  // The numbers a Lista stores for its items, in their order; none: each item's position.
  QVector<int> valoresItens;
  int valorItem(int n) const { return n < valoresItens.size() ? valoresItens.at(n) : n; }
  // The SQL whose rows give (value, caption) of a Lista, read when the card is built.
  QString consulta;
  PesquisaCampo pesquisa;
  int casas = 2; // decimals of a Valor
  // The number format a Valor shows ("#,##0.00": groups and two decimals); empty: `casas` decimals, no groups.
  QString formato;
  // The picture a Valor shows while it is not being edited ("#0"); being edited, and as its value, the full number.
  QString formatoSemFoco;
  double minimo = 0;
  double maximo = 999999999.0;
  QString sufixo;              // after a value (" %")
  QString legendaDepois;       // a caption at the box's right, closing the one at its left
  int colunasLegenda = 1;      // grid columns its caption at its left takes from its pair on, the box after them
  QString botao;               // object name of a "..." button at the box's right
  bool botaoBaseDados = false; // the button chooses a database of the server into the box
  bool oculto = false;         // built but not shown
  // Its caption laid out as a label at its left; false: the caption only names
  // the field (messages, the list), the box standing alone under its band's title.
  bool rotuloNaFicha = true;
  // A check box's caption as a label of this name at its left, the box
  // without a text of its own: the label three-dimensional (raised), flat on
  // the button face while the box has the focus. Empty: the caption is the
  // box's own text.
  QString rotuloCaixa;
  bool soLeitura = false;                // shown from its column, never written back
  bool segueModo = true;                 // enabled and disabled with the card mode (else only watched)
  bool vigiado = true;                   // its changes mark the card changed (else the register's own code follows it)
  QVariant valorNovo;                    // the value of a new record's card (a list: the value of the item)
  std::optional<GridColumn> colunaLista; // its column in the list, when shown there
  int indice = -1;                       // position among the card's fields
  // What a list or look-up with nothing chosen stores (-1, 0, ""); none: no value.
  QVariant semEscolha;
  int largura = 0; // characters a text or notes box takes on the card when fewer than its column's
  // A list or look-up drawn as a code box this wide (twips) with its row's
  // description in a read-only box beside it (named as the list, "_Desc"
  // after); a read list's consulta then gives value, code and description. 0: one box.
  int larguraCodigo = 0;
  // The box's own width on the card, in twips (15 to the pixel), at the left of its cell; 0: the cell's.
  int larguraTwips = 0;
  // A text box that, while it cannot be typed into, shows a value longer than
  // its room shortened with "…" and the whole in its tip; it holds, and the
  // store writes, the whole value.
  bool encurta = false;
  // A box of several lines where Enter moves to the next field, as in a one-line box, instead of breaking the line.
  bool enterSegue = false;
  // A new record's card leaves it as the card last showed it, instead of emptying it.
  bool mantemNoNovo = false;
  // What a date box holding no date stores, when valid (a text); none: no value (NULL).
  QVariant semData;
  // A date box where a date typed only in part is emptied on leaving, instead
  // of completed from the working date (CaixaData::setParcialVazia).
  bool parcialVazia = false;
  // A date box that always holds a date, its first one a date like any other
  // (CaixaData::setSempreData); by default that first date is no date.
  bool sempreData = false;
  // Shown with "'" where "´" is stored, whatever the window's own setting (RecordWindowConfig: repoeApostrofe).
  bool repoeApostrofe = false;

  // Behaviour declared on the field, applied by the frame whenever a record is
  // put on the card, the card is emptied, its mode changes or a field changes.
  // Enabled (with the card's mode) and shown only while these hold.
  std::function<bool(const RecordWindow &)> activoSe, visivelSe;
  bool limpaInactivo = false; // emptied when it becomes disabled by activoSe (no change of its own)
  // With activoSe, when 0 or more: a change of the card's mode enables or
  // disables it with the others whatever its condition, which applies again
  // when the card is filled or cleared and when the field of this index changes.
  int activoPeloModoDe = -1;
  QVariant valorInactivo; // ... given this value instead of emptied, when valid
  // Recomputed when the user changes one of these fields (indices): its new value, or none to leave it.
  QVector<int> calculadoDe;
  std::function<QVariant(const RecordWindow &)> calculo;
  // Besides the user's change (CalculoPesquisa::AoMudar), the moments calculo
  // also runs: a record put on the card (AoMostrar, before the register's own
  // reading) and a new card emptied (AoLimpar, after its declared values);
  // neither marks the card changed.
  unsigned calculoQuando = CalculoPesquisa::AoMudar;
  // The column of the row of the look-up calculadoDe.first() that this field takes, when and how.
  QString colunaDaPesquisa;
  CalculoPesquisa daPesquisa;
  std::function<void(RecordWindow &)> aoMudar; // the user changed it

  // The control array the field's name is numbered in.
  QString array() const;
  // Whether the store writes it.
  bool gravado() const {
    return !coluna.isEmpty() && !soLeitura && tipo != Tipo::Titulo && tipo != Tipo::Senha && tipo != Tipo::Rotulo;
  }
};

// A frame (QGroupBox, or a plain area under its heading with semMoldura) on a
// tab's page, placed on a row of the page's grid from grid column `coluna`
// over `colunas` columns (the whole width unless told: frames side by side
// share a row); its fields use its own grid.
struct QuadroFicha {
  QString nome;
  QString pasta;
  int linha = 0;
  QString titulo;
  int coluna = 0;
  int colunas = 4;
  int linhas = 1; // the page's rows it stands over (a frame beside others)
  // The title drawn as a bar across the frame's top, in the active title's colours (else the frame's own title).
  bool tituloEmBarra = false;
  // No frame drawn: the title is a plain heading over the fields (else the frame's own title).
  bool semMoldura = false;
};

// A typed handle of a declared control: the control itself on a given window.
// Its values come typed (defined in RecordWindow.h, each for the kinds it names).
template <class W> struct Controlo {
  int indice = -1;
  W *em(const RecordWindow &w) const; // defined in RecordWindow.h
  bool valido() const { return indice >= 0; }
  // The value as the store writes it (a list or look-up with nothing chosen:
  // the value it keeps from the stored row, else its semEscolha), and a value put in.
  QVariant valor(const RecordWindow &w) const;
  void poe(const RecordWindow &w, const QVariant &v) const;
  // An amount or rate (valor): exact, never through a double.
  Money quantia(const RecordWindow &w) const;
  void poeQuantia(const RecordWindow &w, const Money &m) const;
  // The key of a look-up's chosen row (0 for none).
  qint64 id(const RecordWindow &w) const;
  // A date box's date (null for none).
  QDate data(const RecordWindow &w) const;
  // A check box ticked.
  bool marcada(const RecordWindow &w) const;
  // The same control taken as a plain widget (a text box or a label alike).
  template <class O>
  requires(std::is_same_v<O, QWidget> && !std::is_same_v<O, W>) operator Controlo<O>() const {
    return Controlo<O>{indice};
  }
};

// The list column of a field, declared with it: caption and width, the
// description (the caption when none), the text of an empty cell and the
// prefix of its group rows (the caption and ": " when none).
struct ColunaNaLista {
  QString legenda{};
  int largura = 0;
  QString descricao{}, semValor{}, prefixo{};
};

// A text box of a frame's row (FichaDeclarada::quadro with rows): its column,
// caption (none: the box alone) and control name, and the box columns it
// spans; and, given with it, its list column. Its row and pair are its place
// in the frame's rows.
struct CaixaTexto {
  CaixaTexto(const QString &coluna, const QString &legenda, const QString &nome, int colunas = 1)
      : coluna(coluna), legenda(legenda), nome(nome), colunas(colunas) {}
  CaixaTexto(const CaixaTexto &caixa, const ColunaNaLista &naLista) : CaixaTexto(caixa) { lista = naLista; }
  QString coluna, legenda, nome;
  int colunas = 1;
  std::optional<ColunaNaLista> lista;
};

// The list column of a field declared before (FichaDeclarada::naLista), one
// row of a table: the field's column, then as ColunaNaLista.
struct ColunaDoCampo {
  QString coluna{}, legenda{};
  int largura = 0;
  QString descricao{}, semValor{}, prefixo{};
};

// The places of a frame's fields declared one by one: quadro(linha, par, colunas).
struct LugarQuadro {
  QString quadro;
  Lugar operator()(int linha, int par = 0, int colunas = 1) const { return noQuadro(quadro, linha, par, colunas); }
};

struct FichaDeclarada;

// The look-ups and read lists whose rows could not be read: the control's name and the failure's text.
using FalhasPesquisa = QList<QPair<QString, QString>>;

// What a declaration returns: further settings of the field, and its handle.
template <class W> class Declaracao {
public:
  Declaracao(FichaDeclarada &f, int i) : m_f(&f), m_i(i) {}
  CampoFicha &campo() const;
  operator Controlo<W>() const { return Controlo<W>{m_i}; }
  template <class O>
  requires(std::is_same_v<O, QWidget> && !std::is_same_v<O, W>) operator Controlo<O>() const {
    return Controlo<O>{m_i};
  }
  Controlo<W> controlo() const { return Controlo<W>{m_i}; }

  Declaracao &nome(const QString &n) {
    campo().nome = n;
    return *this;
  }
  Declaracao &itens(const QStringList &l) {
    campo().itens = l;
    return *this;
  }
  // Each item stored as its own number rather than its position.
  Declaracao &valoresItens(const QVector<int> &v) {
    campo().valoresItens = v;
    return *this;
  }
  // The SQL whose rows give (key, caption) of a read list; nothing chosen stores what a look-up's does.
  Declaracao &consulta(const QString &sql);
  Declaracao &casas(int n) {
    campo().casas = n;
    return *this;
  }
  // Decimals and thousands groups as the format text gives them.
  Declaracao &formato(const QString &f) {
    campo().formato = f;
    const qsizetype ponto = f.indexOf(QLatin1Char('.'));
    campo().casas = ponto < 0 ? 0 : int(f.size() - ponto - 1);
    return *this;
  }
  // Out of focus the box shows its value in this picture; its value and the text being edited keep its decimals.
  Declaracao &formatoSemFoco(const QString &f) {
    campo().formatoSemFoco = f;
    return *this;
  }
  Declaracao &limites(double min, double max) {
    campo().minimo = min;
    campo().maximo = max;
    return *this;
  }
  Declaracao &sufixo(const QString &s) {
    campo().sufixo = s;
    return *this;
  }
  Declaracao &legendaDepois(const QString &s) {
    campo().legendaDepois = s;
    return *this;
  }
  // Its caption over this many grid columns of its row (a long caption that would widen its own column).
  Declaracao &colunasLegenda(int n) {
    campo().colunasLegenda = std::max(n, 1);
    return *this;
  }
  Declaracao &botao(const QString &nomeBotao, bool baseDados = false) {
    campo().botao = nomeBotao;
    campo().botaoBaseDados = baseDados;
    return *this;
  }
  Declaracao &oculto() {
    campo().oculto = true;
    return *this;
  }
  // No label at its left (CampoFicha::rotuloNaFicha).
  Declaracao &semRotulo() {
    campo().rotuloNaFicha = false;
    return *this;
  }
  // A check box captioned by a label of this name beside it (CampoFicha::rotuloCaixa).
  Declaracao &rotuloAoLado(const QString &nomeRotulo) {
    campo().rotuloCaixa = nomeRotulo;
    return *this;
  }
  Declaracao &soLeitura() {
    campo().soLeitura = true;
    return *this;
  }
  // A date box holding no date stores this text (CampoFicha::semData).
  Declaracao &semData(const QString &texto) {
    campo().semData = texto;
    return *this;
  }
  // A date typed only in part is emptied on leaving (CampoFicha::parcialVazia).
  Declaracao &parcialVazia() {
    campo().parcialVazia = true;
    return *this;
  }
  // The date box always holds a date (CampoFicha::sempreData).
  Declaracao &sempreData() {
    campo().sempreData = true;
    return *this;
  }
  // Shown with "'" where "´" is stored (CampoFicha::repoeApostrofe).
  Declaracao &repoeApostrofe() {
    campo().repoeApostrofe = true;
    return *this;
  }
  Declaracao &soVigiado() {
    campo().segueModo = false;
    return *this;
  }
  // Neither watched nor enabled by the frame: the register's own code looks after it.
  Declaracao &proprio() {
    campo().segueModo = campo().vigiado = false;
    return *this;
  }
  Declaracao &valorNovo(const QVariant &v) {
    campo().valorNovo = v;
    return *this;
  }
  // What it stores while nothing is chosen (a list: -1, a look-up: 0, a code: "").
  Declaracao &semEscolha(const QVariant &v) {
    campo().semEscolha = v;
    return *this;
  }
  // The code in a box `twips` wide and the description beside it (CampoFicha::larguraCodigo).
  Declaracao &codigoEDescricao(int twips) {
    campo().larguraCodigo = twips;
    return *this;
  }
  // The box `twips` wide on the card (CampoFicha::larguraTwips).
  Declaracao &larguraNaFicha(int twips) {
    campo().larguraTwips = twips;
    return *this;
  }
  // At most n characters on the card (its column may hold more).
  Declaracao &largura(int n) {
    campo().largura = n;
    return *this;
  }
  // Shown shortened with "…", whole in its tip, while it cannot be typed into and has not the room.
  // Enter moves to the next field (a box of several lines that takes no line break from it).
  Declaracao &enterSegue() {
    campo().enterSegue = true;
    return *this;
  }
  Declaracao &encurtado() {
    campo().encurta = true;
    return *this;
  }
  // Enabled only while the condition holds; limpa: emptied when it stops holding.
  Declaracao &activoSe(std::function<bool(const RecordWindow &)> condicao, bool limpa = false) {
    campo().activoSe = std::move(condicao);
    campo().limpaInactivo = limpa;
    return *this;
  }
  // With activoSe: the card's modes enable and disable it whatever its
  // condition, which only the card's filling and clearing and a change of the
  // field `origem` apply.
  Declaracao &activoPeloModo(int origem) {
    campo().activoPeloModoDe = origem;
    return *this;
  }
  // With activoSe: given the value v (no change of its own) when its condition stops holding.
  Declaracao &inactivoCom(const QVariant &v) {
    campo().limpaInactivo = true;
    campo().valorInactivo = v;
    return *this;
  }
  Declaracao &visivelSe(std::function<bool(const RecordWindow &)> condicao) {
    campo().visivelSe = std::move(condicao);
    return *this;
  }
  // Recomputed by calculo when the user changes one of the fields of origens.
  template <class... O>
  Declaracao &calculadoDe(std::function<QVariant(const RecordWindow &)> calculo, Controlo<O>... origens) {
    campo().calculadoDe = {origens.indice...};
    campo().calculo = std::move(calculo);
    return *this;
  }
  // The computed value also when a record is shown or a new card emptied (CalculoPesquisa::AoMostrar, AoLimpar),
  // or when the focus leaves its first origin, a look-up, changed or not (AoSair).
  Declaracao &calculadoAo(unsigned momentos) {
    campo().calculoQuando |= momentos;
    return *this;
  }
  // Takes the column `coluna` of the row the look-up `pesquisa` holds, when and as `como` states.
  Declaracao &calculadoDe(Controlo<QComboBox> pesquisa, const QString &coluna, const CalculoPesquisa &como = {}) {
    campo().calculadoDe = {pesquisa.indice};
    campo().colunaDaPesquisa = coluna;
    campo().daPesquisa = como;
    return *this;
  }
  // Runs when the user changes the field.
  Declaracao &aoMudar(std::function<void(RecordWindow &)> f) {
    campo().aoMudar = std::move(f);
    return *this;
  }
  // Shown in the list too, as this column (key and data field: the field's column).
  Declaracao &naLista(const QString &legenda, int largura, const QString &descricao = QString(),
                      const QString &prefixo = QString(), const QString &semValor = QString());
  // The same, with the defaults of ColunaNaLista for what it leaves empty.
  Declaracao &naLista(const ColunaNaLista &l) {
    return naLista(l.legenda, l.largura, l.descricao.isEmpty() ? l.legenda : l.descricao,
                   l.prefixo.isEmpty() ? l.legenda + QStringLiteral(": ") : l.prefixo, l.semValor);
  }
  // Offered by the list's column dialog, hidden until shown.
  Declaracao &naListaOculta(const QString &legenda, int largura, const QString &descricao = QString(),
                            const QString &prefixo = QString(), const QString &semValor = QString()) {
    naLista(legenda, largura, descricao, prefixo, semValor);
    campo().colunaLista->visible = false;
    return *this;
  }
  // A look-up's declaration of the list columns it gives (PesquisaCampo::colunaNaLista ...).
  PesquisaCampo &pesquisa() { return campo().pesquisa; }
  // Changes made to the list column declared with naLista (format, type, value list ...).
  GridColumn &colunaLista() { return *campo().colunaLista; }

private:
  FichaDeclarada *m_f;
  int m_i;
};

struct FichaDeclarada {
  QVector<CampoFicha> campos;
  QVector<QuadroFicha> quadros;
  QString nomePastas = QStringLiteral("EcrTab"); // object name of the tab widget
  QStringList pastas;                            // captions of the tabs, in order
  bool paginasComScroll = false;                 // a page scrolls when the window is smaller than its fields
  // Tabs shown only while their condition holds (pastaVisivelSe).
  QVector<QPair<QString, std::function<bool(const RecordWindow &)>>> pastasCondicionadas;
  // What the lists and look-ups declared from here on store while nothing is
  // chosen (their semEscolha unless they state their own); none: no value.
  QVariant semEscolhaLista, semEscolhaPesquisa;
  // Told after each look-up (or read list) of the card has its rows, with how
  // many have them so far: a window that shows the reading's progress.
  std::function<void(int)> pesquisaLida;

  bool vazia() const { return campos.isEmpty(); }
  // Columns naLista gave that no field declared before shows.
  QStringList listaSemCampo;

  Declaracao<QLineEdit> texto(const QString &coluna, const QString &legenda, const Lugar &l = {}) {
    return poe<QLineEdit>(CampoFicha::Tipo::Texto, coluna, legenda, l);
  }
  // A text of several lines (notes), no longer than its column.
  Declaracao<QPlainTextEdit> notas(const QString &coluna, const QString &legenda, const Lugar &l = {}) {
    return poe<QPlainTextEdit>(CampoFicha::Tipo::Notas, coluna, legenda, l);
  }
  Declaracao<QLineEdit> senha(const QString &nome, const QString &legenda, const Lugar &l = {}) {
    return poe<QLineEdit>(CampoFicha::Tipo::Senha, QString(), legenda, l).nome(nome);
  }
  // A fixed value list, stored as the item's position.
  Declaracao<QComboBox> lista(const QString &coluna, const QString &legenda, const QStringList &itens,
                              const Lugar &l = {}) {
    return poe<QComboBox>(CampoFicha::Tipo::Lista, coluna, legenda, l).itens(itens);
  }
  // A look-up of another table's rows, stored as the row's key.
  Declaracao<QComboBox> pesquisa(const QString &coluna, const QString &legenda, const PesquisaCampo &p,
                                 const Lugar &l = {}) {
    auto d = poe<QComboBox>(CampoFicha::Tipo::Pesquisa, coluna, legenda, l);
    d.campo().pesquisa = p;
    return d;
  }
  Declaracao<QCheckBox> caixa(const QString &coluna, const QString &legenda, const Lugar &l = {}) {
    return poe<QCheckBox>(CampoFicha::Tipo::Caixa, coluna, legenda, l);
  }
  Declaracao<QDoubleSpinBox> valor(const QString &coluna, const QString &legenda, int casas, const Lugar &l = {}) {
    return poe<QDoubleSpinBox>(CampoFicha::Tipo::Valor, coluna, legenda, l).casas(casas);
  }
  Declaracao<QSpinBox> inteiro(const QString &coluna, const QString &legenda, const Lugar &l = {}) {
    return poe<QSpinBox>(CampoFicha::Tipo::Inteiro, coluna, legenda, l);
  }
  Declaracao<QDateEdit> data(const QString &coluna, const QString &legenda, const Lugar &l = {}) {
    return poe<QDateEdit>(CampoFicha::Tipo::Data, coluna, legenda, l);
  }
  Declaracao<QLabel> titulo(const QString &legenda, const Lugar &l) {
    return poe<QLabel>(CampoFicha::Tipo::Titulo, QString(), legenda, l);
  }
  // A label beside its caption showing a text: its column as read, or what the window puts in; never written back.
  Declaracao<QLabel> rotulo(const QString &coluna, const QString &legenda, const Lugar &l = {}) {
    return poe<QLabel>(CampoFicha::Tipo::Rotulo, coluna, legenda, l);
  }
  // A frame on a tab's page; the places of the fields declared in it one by one.
  LugarQuadro quadro(const QString &nome, const QString &pasta, int linha, const QString &tituloQuadro, int coluna = 0,
                     int colunas = 4, int linhas = 1) {
    quadros << QuadroFicha{nome, pasta, linha, tituloQuadro, coluna, colunas, linhas};
    return LugarQuadro{nome};
  }
  // A frame and its rows of text boxes: each row on the frame's next row, each
  // box on its row's next pair, as texto(...).nome(...) declares it, with its
  // list column when given.
  LugarQuadro quadro(const QString &nome, const QString &pasta, int linha, const QString &tituloQuadro,
                     std::initializer_list<std::initializer_list<CaixaTexto>> linhas);
  // The tab `pasta` shown only while the condition holds, as a field's visivelSe.
  void pastaVisivelSe(const QString &pasta, std::function<bool(const RecordWindow &)> condicao) {
    pastasCondicionadas.append({pasta, std::move(condicao)});
  }
  // The list columns of fields declared before, as their naLista would; a
  // column no field shows fails Completa.
  void naLista(std::initializer_list<ColunaDoCampo> colunas);

  // Names the fields declared without one (the next free index of their
  // array) and checks the declarations against the table's catalogue entry:
  // every column and look-up exists, no two controls share a name or a
  // place. False with the field named in erro. With comoDeclaradas the table
  // and the fields' columns are taken as declared: an empty or unknown table
  // is no fault, nor a column the table lacks (look-ups are still checked).
  bool Completa(DatabaseKind catalogo, const QString &tabela, QString &erro, bool comoDeclaradas = false);
  // The tab that holds a field (a frame's tab for a field in a frame).
  QString pastaDe(const CampoFicha &c) const;

private:
  template <class W>
  Declaracao<W> poe(CampoFicha::Tipo tipo, const QString &coluna, const QString &legenda, const Lugar &l) {
    CampoFicha c;
    c.tipo = tipo;
    c.coluna = coluna;
    c.legenda = legenda;
    c.lugar = l;
    c.indice = int(campos.size());
    if (tipo == CampoFicha::Tipo::Lista)
      c.semEscolha = semEscolhaLista;
    else if (tipo == CampoFicha::Tipo::Pesquisa)
      c.semEscolha = semEscolhaPesquisa;
    campos << c;
    return Declaracao<W>(*this, c.indice);
  }
};

template <class W> CampoFicha &Declaracao<W>::campo() const {
  return m_f->campos[m_i];
}

template <class W> Declaracao<W> &Declaracao<W>::consulta(const QString &sql) {
  campo().consulta = sql;
  campo().semEscolha = m_f->semEscolhaPesquisa;
  return *this;
}

template <class W>
Declaracao<W> &Declaracao<W>::naLista(const QString &legenda, int largura, const QString &descricao,
                                      const QString &prefixo, const QString &semValor) {
  CampoFicha &c = campo();
  c.colunaLista = colunaGrelha(c.coluna, legenda, largura, descricao, prefixo, semValor);
  return *this;
}
