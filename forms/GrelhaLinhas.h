#pragma once
// A declared editable line grid: the lines of a card typed in place, on a
// LayoutGrid whose unbound rows show a LinhasGrelha. A window states
//  - its column table (ColunaLinha: column, caption, width, kind, editor,
//    when the cell may be edited, value list, totals),
//  - its rules: the check of each value typed (accepted, changed into what the
//    line takes, or refused with a message: a refused value keeps its editor
//    open on what was typed), the pickers of its code columns, the check of a
//    line's removal,
//  - the columns Enter goes through,
// and gets the rest: the Insert and Delete keys, Enter along the line and on
// to the next one, a blank line last where asked (or blank lines filling the
// grid), the marks of changed and typed lines drawn apart, the stamps of a
// change from the record's context, the open editor's value taken before
// the save, and (through NaFicha) the lines read with the card and handed
// whole to its save in RegistoDados::linhas, inside the save's transaction.
#include "LinhasGrelha.h"
#include "RecordWindowConfig.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridEditDelegate.h"

#include <QHash>
#include <QObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <optional>

class LayoutGrid;
class QModelIndex;
class RecordWindow;
struct RegistoDados;

struct ColunaLinha {
  QString coluna;
  QString legenda;
  int largura = 0; // twips; 0: a hidden column
  bool visivel = true;
  GridValueType tipo = GridValueType::Text;
  GridEditKind editor = GridEditKind::None;
  // When a line's cell may be edited (none: whenever the column has an editor).
  std::function<bool(const LinhaGrelha &)> editavelQuando;
  GridValueList valores;
  GridAggregate total = GridAggregate::None;
  QString formato, descricao, prefixo;
  GridAlignment alinhamento = GridAlignment::Left;
  // The cells' own alignment where it differs from the caption's.
  std::optional<GridAlignment> alinhamentoCelulas;
  // The object name of its editor, and the longest text it takes (0: any).
  QString nomeEditor;
  int tamanho = 0;
  // Its editor takes digits, a sign and the separators alone, as a number box does (false: any text).
  bool soNumeros = false;
  // Its editor is a number box showing the cell's value in this format, taking
  // the decimal comma (or a point typed for it) and handing the rules the
  // number typed (empty: the editor of its kind).
  QString formatoEditor;
  // A unit its text editor shows at its right end, outside the text typed (empty: none).
  QString unidadeEditor;

  // A column by key, caption, width (0: hidden), description and group prefix.
  static ColunaLinha De(const QString &coluna, const QString &legenda = QString(), int largura = 0,
                        const QString &descricao = QString(), const QString &prefixo = QString()) {
    ColunaLinha c;
    c.coluna = coluna;
    c.legenda = legenda;
    c.largura = largura;
    c.descricao = descricao;
    c.prefixo = prefixo;
    return c;
  }
  // Edited with that kind of editor, of that object name.
  ColunaLinha &editada(GridEditKind kind, const QString &nome = QString()) {
    editor = kind;
    nomeEditor = nome;
    return *this;
  }
  // Edited in a number box, of that object name, showing its value in that format.
  ColunaLinha &numerica(const QString &formatoCaixa, const QString &nome = QString()) {
    editor = GridEditKind::TextBox;
    nomeEditor = nome;
    formatoEditor = formatoCaixa;
    return *this;
  }
  ColunaLinha &tipada(GridValueType t, const QString &f = QString()) {
    tipo = t;
    formato = f;
    return *this;
  }
  ColunaLinha &oculta() {
    visivel = false;
    return *this;
  }
  ColunaLinha &centrada() {
    alinhamento = GridAlignment::Centre;
    return *this;
  }
  GridColumn Grelha() const;
};

class GrelhaLinhas : public QObject {
  Q_OBJECT
public:
  struct Declaracao {
    // The key of its lines in the save's record (empty: the window hands them itself).
    QString nome;
    // The table its lines are written to (LinhasGrelha::tabela).
    QString tabela;
    QVector<ColunaLinha> colunas;
    // What LinhasGrelha keeps apart: the key column, the line number, the
    // stamps, and a blank line last.
    QString chave, numero, colunaUtilizador, colunaData, colunaRegisto;
    bool linhaEmBranco = false;
    // Insert and Delete add and remove lines (false: lines written elsewhere, one at a time).
    bool teclasLinha = true;
    // The Insert and Delete keys on the grid run the line commands (false: they do nothing there, the lines
    // being added and removed by the window's own buttons alone).
    bool teclasNaGrelha = true;
    // An empty cell and a zero amount are alike: confirming either over the other changes nothing.
    bool vazioIgualAZero = false;
    // The columns Enter goes through; after the last editable one of a line,
    // the first of the next line (when there is one). A line left without its
    // key goes on nowhere. A rule may name another cell for one value (Segue).
    QStringList ordemEnter;
    // Insert on the last line adds the new line after it (else before it, as on any other).
    bool insereAposUltima = false;
    // Delete keeps the number of lines: a blank line comes last for the one removed.
    bool removeMantemQuantas = false;
    // A line removed marks the lines changed (alteradas), so the card too (false: for lines whose removal is
    // written at once, the card's mode stays as it was).
    bool removeMarcaAlteradas = true;
    // Shift+Insert adds a blank line at the end (the current line stays), and
    // Insert with Ctrl or Alt held does nothing.
    bool acrescentaComShift = false;
    // Insert without a current line does nothing (else it adds one at the end).
    bool insereSoNumaLinha = false;
    // Insert without a current line puts the new line first (else at the end).
    bool insereSemLinhaNoInicio = false;
    // Insert opens a blank line also while the lines are closed to change (`aberta`).
    bool insereSempre = false;
    // Delete takes a line out also while the lines are closed to change (`aberta`).
    bool removeSempre = false;
    // Up and Down in a text editor take the value as Enter does, then go on
    // editing the same column on the line above or below.
    bool setasNoEditor = false;
    // The columns whose editor Enter closes on its own cell: the value taken,
    // the grid keeping the cell and opening no editor (out of ordemEnter for
    // that key). Tab in their editor takes the value too and moves to the next
    // shown column of the line, opening nothing there (else Tab opens the next
    // cell's editor). Up and Down (setasNoEditor) go on as before.
    QStringList fechaNaCelula;
    // The date boxes check a date as it is typed ("dd-MM-yyyy"): each wrong day,
    // month or year is replaced by today's, an emptied box so becomes today,
    // and the box keeps the focus (false: a day that does not exist is refused
    // with a message and an emptied box is no date).
    bool datasComPartesDeHoje = false;
    // With no cell editor open, Tab and Shift+Tab go to the next or previous
    // shown column of the line, Home and End to its first and last (false: Tab
    // leaves the grid, Home and End go to the first and last line).
    bool teclasColunas = false;
    // A cell editor left by a click elsewhere or by Tab checks its value as
    // Enter does, and a refused value keeps it open with the focus (false: it
    // closes, the cell keeping what it held).
    bool recusaRetemFoco = false;
    // Enter on a check box goes on to the cell after it, as Enter after a typed value.
    bool enterNasCaixas = false;
    // Enter after the last line's last cell goes on to the first line's first.
    bool enterVoltaAoInicio = false;
    // Enter after the last line's last cell adds a line after it (where Insert
    // may) and goes on to its first cell.
    bool enterAcrescenta = false;
    // Columns out of ordemEnter whose Enter goes on as after its last column (to the next line).
    QStringList enterComoUltima;
    // Changed and typed lines drawn apart (false: the cells' own styles only).
    bool marcas = true;
    // The column whose 1 tells a stored line: a changed line is drawn as changed
    // while it holds 1, as typed otherwise, so a line emptied and coded again is
    // typed (empty: a line read from the database is drawn as changed).
    QString colunaGuardada;
    // Blank lines fill the rows the grid shows (at least `minimo`).
    bool encheVista = false;
    // The rows never fewer than a load before showed: a record with fewer
    // lines after one with more keeps the larger count.
    bool nuncaEncolhe = false;
    // The rows a count of their own, in place of encheVista and nuncaEncolhe:
    // the rows that fit when the grid first shows (not counted again when it
    // is made taller), raised by more lines read and by the lines added
    // (Insert, Enter past the last line), never lowered; blank lines fill it.
    bool contagemFixa = false;
    // A key typed in an open cell editor that the window takes first (true:
    // taken, the editor never sees it); none: the editor gets every key.
    std::function<bool(const QKeyEvent &)> teclaDaJanela;
    // The columns whose change stamps a line (empty: any); other changes only mark it.
    QStringList carimbaEm;

    // The columns where every value accepted tells the lines changed, the one they held too (empty: a change only).
    QStringList alteraSempreEm;

    // A value typed or chosen: true to take it (the rule may change it, and
    // set other cells with Poe), false with the message that refuses it.
    std::function<bool(GrelhaLinhas &, int linha, const QString &coluna, QVariant &valor, QString &erro)> aceita;
    // The picker of a code column: its entries after an empty one; nothing for the column's own editor.
    std::function<std::optional<QStringList>(const QString &coluna)> lista;
    // The text a picker opens on over an empty cell of the line; none: empty.
    std::function<QString(const GrelhaLinhas &, int linha, const QString &coluna)> textoInicial;
    // Whether a line may go (the rule asks or explains); none: any line.
    std::function<bool(GrelhaLinhas &, int linha)> podeRemover;
    // Whether Insert may open a line now; none: whenever the lines may change.
    std::function<bool(GrelhaLinhas &)> podeInserir;
    // A line put in by Insert, or taken out by Delete (its place before), for
    // a window whose own record of the lines follows them.
    std::function<void(GrelhaLinhas &, int linha)> inserida, removida;
    // A cell's own style (one of `estilos`), drawn under the line's marks.
    std::function<QString(const GrelhaLinhas &, int linha, const QString &coluna)> estiloCelula;
    // The styles, the marks' own ("INSERTLIN", "UPDATELIN") among them when they differ from the grid's.
    QHash<QString, GridEditDelegate::LineEntry::Style> estilos;
    // A cell's own font; none: the grid's.
    std::function<std::optional<QFont>(const GrelhaLinhas &, int linha, const QString &coluna)> fonte;
    // A read line as the grid takes it (texts restored, values typed).
    std::function<void(QVariantMap &)> lida;
    // Whether the lines may change at all (editors, Insert, Delete); none: always.
    std::function<bool()> aberta;
    // Activa(false) leaves the grid read-only (it still scrolls and moves, in
    // the button-face colour) instead of disabling it.
    bool fechadaSoLeitura = false;
    // The lines a card reads itself (NaFicha), in place of its detail list's rows.
    std::function<QVector<QVariantMap>(RecordWindow &)> le;
    // The fewest lines shown, blank ones filling the rest (read when the lines are).
    std::function<int()> minimo;
  };

  // Puts the lines on the grid (with comColunas, the table's columns too).
  GrelhaLinhas(LayoutGrid *grelha, Declaracao d, bool comColunas, QObject *pai = nullptr);

  LayoutGrid *Grelha() const { return m_grelha; }
  const Declaracao &Definicao() const { return m_d; }
  const LinhasGrelha &Linhas() const { return m_linhas; }
  const LinhaGrelha &Linha(int i) const { return m_linhas.Linha(i); }
  int Quantas() const { return m_linhas.Quantas(); }
  // The current line (-1: none).
  int Actual() const;
  // The grid or one of its cell editors holds the focus.
  bool TemFoco() const;
  // The lines read from the database (the blank and typed ones left out).
  int Lidas() const;

  // Who stamps a change (the record's context), the title and parent of the rules' messages.
  std::function<CarimboLinha()> carimbo;
  QString titulo;
  QPointer<QWidget> janela;
  // F12 on the grid.
  std::function<void()> aLista;

  // The lines of the record window's card: stamped by its context, a change
  // changes the card, F12 goes to its list, the rules' messages under its title.
  void Liga(RecordWindow &w, const QString &titulo);

  // The lines read for the card.
  void Carrega(const QVector<QVariantMap> &lidas);
  // The lines left on a card as typed by its save: held as now stored, drawn unchanged.
  void Gravadas();
  // The columns declared anew (captions that follow the data), the lines shown again.
  void MudaColunas(const QVector<ColunaLinha> &colunas);
  // The rows the grid read (bound rows) become its lines.
  void CarregaDaGrelha();
  // A cell set by a rule; shown at once.
  void Poe(int linha, const QString &coluna, const QVariant &v);
  // The line back to a blank one.
  void Limpa(int linha);
  // The line's change stamps (user, date; its creation date when new) set, the line not marked changed.
  void Carimba(int linha);
  // The keys' actions: a blank line before the current one (noFim: after the
  // last, the current line kept), the current line removed.
  void InsereLinha(bool noFim = false);
  void RemoveLinha();
  // The value of an open editor handed to the rules as leaving the cell hands
  // it, the editor closed (what a save does first: GRAVAR from the toolbar
  // moves no focus). A value the rules refuse is not taken.
  void TomaEditor();
  // The grid open to input or closed.
  void Activa(bool activa);
  // A typed value, as Enter hands it to the grid: the rules, then the line.
  bool Aceita(int linha, const QString &coluna, const QVariant &valor);
  // Where Enter leads after a value of that cell was accepted (column empty: nowhere).
  QPair<int, QString> Seguinte(int linha, const QString &coluna) const;
  // Called by `aceita`: the cell Enter leads to after the value it takes, in
  // place of the declared order (column empty: nowhere). A check box it leads
  // to is made current, not opened: it is ticked in place.
  void Segue(int linha, const QString &coluna);
  // The lines handed to a save's record, under the declaration's name.
  void Entrega(RegistoDados &r) const;
  bool Editavel(int linha, const QString &coluna) const;
  // "Default", "UPDATELIN" (a stored line changed) or "INSERTLIN" (a typed line).
  QString EstiloLinha(int linha) const;

  // The record window's lines of detail list `detalhe`: its columns declared,
  // the grid made with the window, its lines read with the card and handed
  // to the save under d.nome (when it has one). The handle gives the grid once the window is made.
  using NaJanela = std::shared_ptr<QPointer<GrelhaLinhas>>;
  static NaJanela NaFicha(RecordWindowConfig &c, int detalhe, const Declaracao &d);
  // Lines on a page of their own: the grid (named `nome`, with the
  // declaration's columns) made in `pagina` and placed under what its layout
  // holds, taking the room left (a page without a layout gets one).
  static GrelhaLinhas *NaPagina(QWidget *pagina, const QString &nome, Declaracao d, QObject *dono = nullptr);
  static QVector<GridColumn> Colunas(const Declaracao &d);

  // The line keys of a grid, held by the grid itself (not by one of its open
  // editors): Insert, Shift+Insert and Delete run these commands. A list whose
  // lines are written elsewhere (a dialog, a deletion) takes them alone.
  struct Teclas {
    std::function<void()> insere;
    // Shift+Insert; none: as Insert.
    std::function<void()> acrescenta;
    std::function<void()> remove;
    // Insert with Ctrl or Alt held does nothing.
    bool semCtrlAlt = false;
    // Enter on the grid: true when it took the key (none: the grid's own Enter).
    std::function<bool()> enter;
  };
  static void LigaTeclas(LayoutGrid *grelha, Teclas t);

signals:
  // The lines changed (the card is changed by it).
  void alteradas();
  void focada();

private:
  const ColunaLinha *coluna(const QString &chave) const;
  QString chaveDe(int indice) const;
  void mostra(int linhaActual, const QString &colunaActual);
  void mostraLinha(int linha);
  void abre(int linha, const QString &coluna);
  void marcada(const QModelIndex &celula);
  bool enterNaCaixa();
  QPair<int, QString> acrescentada(int linha, const QString &coluna);
  QString seguinteNaLinha(int linha, const QString &coluna) const;
  bool fechaALinha(const QString &coluna) const;
  bool tabNaCelula(const QKeyEvent &k);
  CarimboLinha agora() const;
  int linhasVisiveis() const;
  void contaAsQueCabem();
  bool eventFilter(QObject *o, QEvent *e) override;

  // Where the value being accepted leads Enter (Segue).
  struct Salto {
    int deLinha;
    QString deColuna;
    int linha;
    QString coluna;
  };
  std::optional<Salto> m_salto;
  QPair<int, QString> m_aAceitar{-1, QString()};
  // Up (-1) or Down (+1) pressed in an editor: where its value leads.
  int m_passo = 0;
  // The grid is being filled from the lines (not ticked by the clerk).
  int m_aMostrar = 0;
  // Closed to input by Activa(false) while the grid stays enabled (fechadaSoLeitura).
  bool m_soLeitura = false;
  int m_maisLinhas = 0; // the most rows a load has shown (nuncaEncolhe)
  int m_contagem = 0;   // the rows' own count (contagemFixa)
  bool m_contada = false;

  LayoutGrid *m_grelha;
  Declaracao m_d;
  LinhasGrelha m_linhas;
  GridEditDelegate *m_editor = nullptr;
};
