#pragma once
// What one register window states about itself: its store (table, columns,
// row condition, the right to write, rules and steps of the save and the
// delete: RecordStoreConfig), its titles, its card (one declaration per field,
// CampoFicha), its list (the fields shown there, columns of the list alone and
// computed ones), the detail lists of its tabs, the behaviour where registers
// differ (a preset and the few switches a window changes), and the hooks
// through which it adds its own work to the frame. Every hook is optional: a
// register of plain columns needs only its table and its card fields.
#include "CampoFicha.h"
#include "EstadoFicha.h"
#include "RecordStore.h"
#include "TeclasBarra.h"
#include "platform/db/DbDialect.h"
#include "platform/grid/GridColumn.h"

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <functional>
#include <optional>
#include <type_traits>

class DbConnection;
class GrelhaDetalhe;
class LayoutGrid;
class QWidget;
class RecordWindow;

// A hook of the frame: a function that can be set (=) or added to (+=), the
// functions added running in order after those before them.
template <class R, class... A> class Gancho;
template <class... A> class Gancho<void(A...)> {
public:
  Gancho() = default;
  template <class F, class = std::enable_if_t<std::is_invocable_v<F, A...>>> Gancho(F f) : m_f(std::move(f)) {}
  template <class F, class = std::enable_if_t<std::is_invocable_v<F, A...>>> Gancho &operator+=(F f) {
    if (!m_f) {
      m_f = std::move(f);
      return *this;
    }
    m_f = [primeiro = std::move(m_f), segundo = std::function<void(A...)>(std::move(f))](A... a) {
      primeiro(a...);
      segundo(a...);
    };
    return *this;
  }
  void operator()(A... a) const {
    if (m_f)
      m_f(a...);
  }
  explicit operator bool() const { return bool(m_f); }

private:
  std::function<void(A...)> m_f;
};

// The columns of a list or a line grid with their positions stated: those
// without a position of their own (-1) in the order of their declaration, and
// each one given a position at that place among them (the lower first).
QVector<GridColumn> PosicoesPorOmissao(QVector<GridColumn> colunas);

// A list of lines that belong to the record on the card (the brackets of an
// IRS table, the employees using a record ...): a grid with its own saved
// views, read whenever a record is put on the card or the card is emptied, by
// a query whose one "?" takes the value of a column of the card's row (or
// one computed from it), and printed with the window's title and the card's
// code and description.
struct DetalheFicha {
  QString nome = QStringLiteral("GridLinha"); // the grid's object name
  // The tab that holds it. A tab with declared fields gets the grid in a
  // frame under them (quadro, legenda); a tab without fields is filled by it.
  QString pasta;
  QString quadro = QStringLiteral("FrHorDias");
  QString legenda;
  // That frame beside the tab's fields, to their right and as high as they are, instead of under them.
  bool aoLado = false;
  // On a tab it fills, legenda stands above the grid as its title (LblTituloDetalhes).
  bool tituloSemQuadro = false;
  // On a tab without fields too, the grid stands in its frame (quadro, legenda).
  bool sempreEmQuadro = false;
  QString nomeVistas = QStringLiteral("cbViewsMOV"); // object name of its views box
  QString navegador;              // captions of its record navigator under the rows ("Linha:|de"); empty: none
  bool cabecalhosLinhas = false;  // row headers left of its rows, the current line's marked (else none)
  bool colunasFixas = false;      // its columns cannot be dragged to another place (else they can)
  bool cabecalhosNegrito = false; // its column headers in bold
  int formVistas = 0;
  int usoVistas = 0; // the usage its saved views are stored and read under
  QString sql;       // without WHERE or ORDER BY
  // The query written for the engine of the window's connection, where the engines differ.
  std::function<QString(DbEngine)> sqlDoMotor;
  QString condicao;      // with one "?"
  QString colunaLigacao; // the column of the card's row that "?" takes (empty: the record's id)
  // The value of "?" computed from the card's row instead (a mapping to another table's lines).
  // A list of values when the condition has several "?" (the card's employee and the window's dates).
  std::function<QVariant(RecordWindow &, const QSqlRecord &)> valorLigacao;
  // valorLigacao is asked for a new card too, with an empty row (else a new card lists nothing).
  bool ligacaoNaNova = false;
  // The values of every "?" of condicao taken from the window at each read
  // instead, so that a read after the window's own choice changed sees it
  // (the card's employee and the window's period): the card's row is not consulted.
  std::function<QVariantList(RecordWindow &)> valores;
  // Shown in this order: a column given a position of its own moves there,
  // the others keeping their order.
  QVector<GridColumn> colunas;
  // The columns the lines are sorted by while no saved view is in force ("A, B": by A, then B).
  QString ordem;
  // Page titles of its printing while no saved view gives its own; both empty:
  // the card's code and designation, under the window's title.
  QString cabecalho1, cabecalho3;
  // Its grid lines while no saved view gives its own.
  GridLines linhasGrelha = GridLines::All;
  // Its printed pages carry the window's page footer (rodapePaginas); else the window writes none there.
  bool comRodapePaginas = true;
  // Open only while the card holds no unsaved change.
  bool soEmConsulta = true;
  // Its columns built anew as declared whenever a record is put on the card
  // or the card is emptied: a width the user changed lasts while that record shows.
  bool colunasPorRegisto = false;
  // Read when its tab is shown (a tab of its own), not whenever a record is put on the card.
  bool lerAoMostrar = false;
  // Read once as the window opens, after its list, before any record: for the values a new card gives.
  bool lidaNaAbertura = false;
  // Standing on its tab but never read (a list its window switched on nowhere).
  bool nuncaLida = false;
  // ... read again each time its tab is chosen (else once for each record shown).
  bool lerACadaEscolha = false;
  // A list of its own (the record's employees), not the record's lines: the
  // table windows' tools and printing work on it on whichever tab it stands.
  bool listaPropria = false;
  // PREVIEW and IMPRIMIR on the card print it while its tab shows.
  bool imprimivel = true;
  // Tabs of no list of their own (declared names) on which PREVIEW, IMPRIMIR
  // and REFRESCAR print or read again this list; none: only its own tab.
  QStringList tambemNasPastas{};
  // A grouping the user adds hides its column (the group rows show it); off,
  // the grouped column stays in the rows.
  bool agrupadaOculta = true;
  // Text of a failed read.
  QString falhaLeitura = QStringLiteral("FALHA AO PREPARAR GRELHA DE TAXAS");
  // The window's extra-fields screen, when it defines a detail list, puts
  // that list here: the screen's query (every "![I]" and "![i]" the record's
  // id), its columns as the query gives them, and the screen's tab caption
  // and title in place of this list's.
  bool doEcra = false;
  // With doEcra: a new card's markers take -1 and another card holding no record (a delete's) 0; else every
  // card holding no record takes -1.
  bool idMenosUmNaNova = false;
  // With doEcra, of the columns as the query gives them: those the list withholds (neither shown nor offered);
  // none without it. The screen's own list withholds none.
  std::function<bool(const QString &coluna)> colunaRetida;
  // Only the screen's list (with doEcra): without one the list is not made and its tab is hidden; with one
  // its tab shows no header (a side-bar item of the register's reaches it).
  bool soDoEcra = false;
  // The query of each read written for the card's record: given the query and the value the card links it by
  // (valorLigacao's), the statement read (a screen's markers put in as the record's id); empty: as declared.
  std::function<QString(const QString &sql, const QVariant &valor)> sqlDoRegisto;
  // After its rows were read (lines the card edits in place take them over here).
  std::function<void(RecordWindow &, GrelhaDetalhe &)> lido;
};

// The behaviours where registers differ, set by a preset (Predefinicao) and
// changed only where a window differs from its preset.
struct Comportamento {
  bool abreSempreNaLista = false;      // open on the list face even when the register is empty
  bool codigoSemEspacosFinais = false; // look-up code keeps leading blanks (else trimmed)
  bool escapeFocaFechar = true;        // Escape with nothing pending: the focus on "&Fechar" (else the key goes on)
  // Escape on the card runs its rule twice, the second time on what the first left, as when the key goes down and
  // again when its character arrives: an undone code then finds the card as read again (a stored record: the
  // focus on "&Fechar"; a code no record has: on "&Gravar" or "&Anular"). Else once.
  bool escapeDuasVezes = false;
  // Escape on the card tells what is pending by the register's own rule (`pendente`), a card emptied for the
  // next choice holding nothing (else by the frame's flags, a card being filled counting as pending).
  bool escapePeloPendente = false;
  // Escape on the card takes a change made only in its lines for nothing pending (the focus on "&Fechar"), the
  // questions on leaving still asking about it (else such a change counts as any other).
  bool escapeLinhasNaoPendentes = false;
  bool fechoPerguntaComGravar = false; // closing asks too when the card shows with Gravar on (mode 6)
  // Each mode gives the main window's "OPERACAO" panel its name ("Consulta Ficha", "Inserir Ficha", ...); else
  // the panel keeps the window's own text ("Abertura ..." from its opening, or what the window sets).
  bool textoOperacaoDosModos = true;
  bool f5RefrescaLista = true;        // F5 on the list face re-reads the list
  bool f5RefrescaDetalhe = false;     // F5 on the card re-reads the detail list shown (else the key goes on)
  bool f12NasLinhasComoLista = false; // F12 from the card's line grid asks TextoAlteracaoLista (else TextoAlteracaoF12)
  // F12 from the card's line grid asks too while "&Gravar" is on with nothing typed (a new record under its code).
  bool f12LinhasPerguntaComGravar = false;
  bool escapeFecha = false; // Escape with nothing pending closes the window, from either face
  // Escape closes the window from any control, the list grid included, whatever the card holds (closing
  // then asks about an unsaved change as it always does). Else the rules above.
  bool escapeFechaSempre = false;
  bool anularFocaLista = false;       // "&Anular" puts the focus on the list grid first (else as focos.anular says)
  bool pesquisaNaFicha = true;        // the card shows the search box ("&Pesquisa :") beside the code
  bool deleteNaJanela = false;        // Delete anywhere on the list face deletes (else only on the grid)
  bool edicaoNaLista = false;         // the list's picture switches editing the table's cells in the list
  bool deletePeloBotaoFicha = false;  // ... only while the card's "&Eliminar" is on, as the card last left it
  bool deleteAntesDaFicha = false;    // ... and, until the card first shows, always (the button as it is built)
  bool vistasDetalheActivas = false;  // the detail tab shown: its views box on, saved views or none
  bool vistasListaComLinhas = false;  // the list's views box on while the list has rows, saved views or none
  bool vistasListaActivas = false;    // the list face: its views box on, saved views or none
  bool moveSempreActivos = false;     // MOVE keys on even with an empty list
  bool letraProcuraCodigo = true;     // A to Z on the list grid moves to a code starting with it
  bool pesquisaFocaCodigo = false;    // a record chosen in the search box puts the focus on the code box
  bool pesquisaPerguntaPerda = true;  // ... on an edited card asks first (else the edits go without a word)
  bool pesquisaPosicionaLista = true; // ... makes its row the list's current row (else the list stays where it was)
  bool movePerguntaPerda = true;      // the move keys on an edited card ask first (else the edits go without a word)
  bool moveLimpaPesquisa = true;      // a move of the list empties the search box's text
  bool notasSeleccionadas = false;    // a box of several lines selects its whole text on focus, none on leaving
  bool ajudaSemComando = false;       // the bar's "Ajuda" does nothing (else it opens the program's help file)
  // Each switch to the list leaves its views box on the bar (and on) only while a saved view is chosen in
  // it (else the box stays on the bar, off while it holds no view).
  bool vistasListaPelaEscolha = false;
  // The list's views box off while the list has no row, saved views or none (else as the settings above give it).
  bool vistasListaSoComLinhas = false;
  // F10 in the code box proposes the next free code (else the key goes on).
  bool f10ProximoCodigo = true;
  // Entering the code change puts the focus on the code box, its text selected.
  bool mudaCodigoFocaCodigo = false;
  bool cartaoOcultaNome = false;   // the card view leaves the name out of the card body (else the code)
  bool cartaoListaVazia = false;   // CARTAO switches to cards even when the list has no rows
  bool cartaoComTitulo = false;    // ... the designation heading each card, two cards to the list's width
  int cartoesPorLinha = 0;         // ... 1 one card, 2 two, to the list's width (0: the cards' own width)
  bool codigoDadoAoGravar = false; // a new record's code is the one its save gives: none need be typed
  // A progress bar ("Barra") beside the card's buttons, shown while a stored record fills the card (to 18)
  // and while the card is saved (to `maximoBarraGravar`), hidden after; else none.
  bool barraProgresso = false;
  bool letraCodigoAPartir = false; // ... to the first code, in the order shown, at or after the letter
  bool escapeFechaLista = true;    // Escape on the list grid closes the window (else it is only swallowed)
  bool escapeFechaNaLista = false; // ... and anywhere on the list face (else only on the grid)
  // ... only while the card left nothing pending (an edit, a new code, a code change or a new record):
  // with one of those the window keeps the key, which then does nothing on the list face.
  bool escapeListaSoSemPendentes = false;
  bool enterAbreLinha = true; // Enter on the list grid opens the card (else the focus moves on, as Tab)
  // Escape on the list grid while a card left a changed code is the card's undo, which does nothing while the
  // list shows (else escapeFechaLista applies).
  bool escapeListaComCodigo = false;
  // The window sees every Enter before its controls: in any of them (the card's buttons, the detail lists,
  // a box of several lines) and with Shift, Ctrl or Alt held too, the focus moves on as Tab (else those
  // keep their own Enter). The list grid follows enterAbreLinha.
  bool enterEmTudo = false;
  bool fichaFocaNome = false;  // turning to the card puts the focus in the designation box (else the code box)
  bool fichaFoca = true;       // turning to the card sets the focus at all, as above (else it is left as it was)
  bool vizinhoAparado = false; // after a delete on the card the neighbour's code is looked up trimmed at both ends
  // ... and with no neighbour, the blank card of "&Novo" (else a look-up of the empty code, which a window may tell).
  bool novoSemVizinho = false;
  // A delete asked on the card and answered Cancel puts the focus on the code box (else it stays where it was).
  bool cancelarEliminarFocaCodigo = false;
  // A save that fails or is refused in the register puts the focus on the code box, where its mode leaves it
  // enabled (else it stays where it was).
  bool falhaGravarFocaCodigo = false;
  // The card's text, amount and list boxes and their captions coloured by the fields' state: enabled,
  // the window's background and the button text (the captions the button text); locked, the button
  // face and the button shadow (the captions the button shadow). Else the style's own disabled look.
  bool coresPorEstado = false;
  bool coresNasLegendas = true;    // with coresPorEstado, the captions coloured too (else left as they are)
  bool coresNasDatas = false;      // ... and the date boxes' background (else the style's own disabled look)
  bool coresNasDatasTexto = false; // ... and their text too (else the style's own)
  bool teclasMoveNaFicha = true;   // Page Up/Down, Ctrl+Home/End on the card walk the list (else they go on)
  // Home and End without Ctrl walk the list too, on either face, from whichever control has the focus
  // (else they go to that control; the list grid walks with them all the same).
  bool homeEndSemCtrl = false;
  // Home and End on the list grid are the list's moves to the first and last record, as the MOVE keys (the
  // search box emptied; else they only move the grid's current row).
  bool homeEndListaMove = false;
  bool f10Grava = false;          // F10 anywhere saves the card while "&Gravar" is on (else F10 goes on)
  bool ajudaGeral = false;        // each activation makes the general help the program's help file
  bool ajudaPrograma = false;     // ... the program's own help file (where another window changed it)
  bool ferramentasEmMenu = false; // grid tools in one drop-down key OPGRELHA (else keys of their own)
  bool separadoresBarra = false;  // the record windows' bar with its separators (one between two groups of keys)
  // With separadoresBarra and ferramentasEmMenu, the drop-down key stands in the group of the keys after the tools,
  // no separator between them (else the tools' keys leave one separator on each side of it).
  bool menuFerramentasNoGrupoSeguinte = false;
  // Its menu, in order: the tools' keys, "" for a separator line, "_" for a
  // disabled line of 20 underscores.
  QStringList menuFerramentas{QStringLiteral("COLUNAS"),  QStringLiteral("AGRUPAR"), QString(),
                              QStringLiteral("PROCURAR"), QStringLiteral("ORDENAR"), QString(),
                              QStringLiteral("FILTRAR")};
  // The list face's OPGRELHA, LAYOUT and views box come on with the list's first row (else they stay on).
  bool ferramentasSoComLinhas = false;
  // The table windows' bar (TeclasBarra::BarraTabela): "Procurar" and "Filtrar"
  // keys of their own, the columns, group box, groups and order in the
  // drop-down "Configurar Lista", the list windows' tips.
  bool barraTabela = false;
  // The drop-down OPGRELHA opens its menu from its arrow only, a click on the button itself does nothing
  // (else a click anywhere on it opens the menu).
  bool menuGrelhaPelaSeta = false;
  // FICHA and LISTAR: only the key to the other face shows (else the key of the face shown is off).
  bool soTeclaOutraFace = false;
  // A database that cannot be reached at the opening: "FALHA AO TENTAR CARREGAR NOVO ECRÃ" and no
  // window (else the window opens empty, told "FALHA NA LIGAÇÃO À BASE DE DADOS").
  bool semLigacaoNaoAbre = false;
  // The list face's Eliminar, grid tools and printing stay on with no row (else they come on with the first).
  bool teclasListaVazia = false;
  // ... the grid tools and printing alone: Eliminar still comes on with the first row.
  bool ferramentasListaVazia = false;
  // The drop-down OPGRELHA stays on with no row too (else only where its tools are in it or on the table bar).
  bool menuGrelhaListaVazia = false;
  // The list face's Eliminar follows the current row's value of this column: on when above 0, else left as
  // it was (a group's row, an empty list). Empty: on whenever the list has rows.
  QString eliminarPelaColuna;
  // On the card the list's keys (REFRESCAR, the tools but FILTRAR, PREVIEW,
  // IMPRIMIR) keep the state the list face gave them (they do nothing there);
  // false: the card turns them off.
  bool teclasListaFicamNaFicha = false;
  // The card's tabs follow its mode: a blank card waiting for its code and a
  // code being changed show the first tab with the tabs closed; any other mode
  // opens them where they are.
  bool separadoresPorModo = false;
  // ... the tab strip alone is closed, the pages keeping what the fields' modes give them (else the whole
  // tab set is closed, every control on its pages with it).
  bool separadoresSoBarra = false;
  // A detail list of the card (its grid, or an editor on its cells) keeps its own keys: the card's moves
  // (Home, End, Page Up and Down, with Ctrl or without) and Escape's rule do not act from it, and such a key
  // an editor leaves goes no further (else they act from an editor, and from a grid that does not keep them).
  bool detalheGuardaTeclas = false;
  // Escape in a detail list of the card, nothing pending: the focus on
  // "&Gravar" when it is on, else on "&Fechar" (else the key goes to the list).
  bool escapeDetalheBotoes = false;
  // Escape in a date box of the card empties its date (the key goes no further).
  bool escapeLimpaData = false;
  // A confirmed delete shows the hourglass until it is refused, fails or has the list read again (else the
  // pointer stays as it is).
  bool ampulhetaAoEliminar = false;
  bool novoAposEliminar = false;  // after a delete: a new card (card face, emptied list), else the row above
  bool novoListaVazia = false;    // ... a delete on the list face that empties it: a new card (else the list)
  bool limpaAposEliminar = false; // after a delete on the card: the card emptied, its code too, the mode kept
  bool eliminaFichaLimpa = false; // ... where Eliminar then (and on a list without rows) asks, and deletes nothing
  // ... the delete going on as for any record under the key 0 such a card holds: the in-use check and the
  // delete's statement reach the rows of that key (none), not those of the empty code.
  bool eliminaLimpaPelaChave = false;
  // A stored record of no code (its key known, on the card or the list's row) is asked about and deleted by
  // its key as any other (else Eliminar does nothing for it).
  bool eliminaSemCodigoPelaChave = false;
  bool eliminaParaAnterior = false; // after a delete on the list: the row before the deleted one (else its place)
  // The pattern's own delete authorisation, for a window that brings none of its own (podeEliminar): every
  // delete of a list with rows is refused with "ROTINA NÃO IMPLEMENTADA" under a stop, before any question.
  bool eliminarPorImplementar = false;
  bool listasNoPrimeiroItem = false; // a value list without a value (new card, value not listed) shows its first item
  bool pesquisasVazias = false;      // ... but a look-up without a value shows none (a key 0 names no row)
  bool repeteListaFalhada = false;   // a failed read of the list offers "TERMINAR" and reads again
  bool repeteListaSemFiltro = false; // ... and reads again without the view's filter (kept for the next read)
  bool repoeApostrofe = false;       // texts are shown with "'" where "´" is stored (else as stored)
  bool releLinhaClicada = false;     // a click on a list row reads that row again from the table
  bool listaSoAposNovo = false;      // a save reads the list again for a new record only; an update leaves it
  bool listaAposGravar = false;      // ... every save reads the whole list again (else an update its own row)
  // A save reads neither the list nor the saved row again: the list shows what it held until it is read
  // (F5, a filter, a delete), and stays on the saved row when it holds it, else on its current row.
  bool listaFicaAposGravar = false;
  // A save leaves the card as typed (else it shows the row read again as stored); the row is read only as
  // the one the next save is checked against, and a line grid's lines are held as stored. For cards without
  // detail lists read from their own tables (other than line grids) or extra fields.
  bool fichaComoEscritaAposGravar = false;
  // ... for an update alone: a new record is shown as read back from the table, as stored.
  bool fichaComoEscritaAposActualizar = false;
  bool perdaOkCancelar = false; // the questions that lose unsaved changes: stop, OK and Cancel (else Sim/Não)
  bool perdaBotaoNao = false;   // ... but the card's "L&ista" button and F12 ask Sim/Não, the focus on "&Não"
  bool codigoMoveLista = false; // a record found by the code typed in the code box puts the list on its row
  bool codigoForaDaListaNoPrimeiro = false; // ... and one the list does not hold puts the list on its first row
  // GRAVAR in change-code mode checks the new code as leaving the code box does, a taken one refused there (else
  // the save goes ahead and the table's unique index refuses a taken code).
  bool codigoNovoVistoAoGravar = true;
  // The card opened from the list with no row, or from a row whose code is empty, shows the number 0 in its
  // code box (else the box stays empty).
  bool fichaSemLinhaNumeroZero = false;
  // While a supervisor changes the code, leaving the code box on any code a record has, the card's
  // own included, is refused (else the card's own code, left as it was, is accepted).
  bool codigoProprioRecusado = false;
  bool moveSemCodigoFica = false; // a move on the card to a list row without a code leaves the card as it was
  // The side bar's list group chosen while the list shows makes the card's group current again (else the list's
  // group stays current).
  bool grupoListaVoltaNaLista = false;
  // A blank card left by a delete, its fields typed into, saves as a change of the record under the key 0 it holds:
  // no row is found, told in the register's text for an update that reached none (else its empty code is refused).
  bool fichaLimpaGravaPelaChave = false;
  // The card's "&Eliminar" open in consultation even while the list has no row.
  bool eliminarFichaSemLinhas = false;
  // ... and so is the toolbar's ELIMINAR (else it needs a row in the list).
  bool eliminarTeclaFichaSemLinhas = false;
  // Where the bar is set for the card (the card brought up, a record shown), the toolbar's ELIMINAR follows the
  // list's rows alone, whatever the mode; the modes still turn it off as they change (else it needs consultation).
  bool eliminarTeclaFichaPelasLinhas = false;
  // The card's delete goes ahead on a stored record it shows while the list has no row (else it deletes nothing).
  bool eliminaNaFichaSemLinhas = false;
  // On a card of a record not yet stored (mode 4), the delete checks the right and asks as for a stored one, then
  // deletes nothing and shows the list's neighbouring record as after a delete (else it does nothing).
  bool eliminaEmInsercao = false;
  // On the list face the record keys (GRAVAR, ANULAR, NOVO, ELIMINAR) stay as the last card mode left them (else
  // the list sets them: save and undo off, new on, delete with rows). Before any card mode, the list's own.
  bool accoesDaFichaNaLista = false;
  // The list's views box on the bar shows only on the list face (else it stays on the card, off).
  bool vistasListaSoNaLista = false;
  // Each time the window comes to the front among the main window's: the list's first row, on the card the code box.
  bool activacaoNoPrimeiro = false;
  // Each time the window comes to the front, not only the first, the list face gives its grid the focus.
  bool activacaoFocaGrelha = false;
  // ... and the card face its code box.
  bool activacaoFocaCodigo = false;
  // On the card, while the tab of a detail list shows: the grid tools and its
  // saved views act on that list, and the MOVE keys too when it fills its tab
  // (a tab of fields moves through the list face's records).
  bool ferramentasNoDetalhe = false;
  // The rules of a save run right after the row and its extra fields, before the register's own steps, and are
  // given the code box's text; off, they run last and are given the code the steps left.
  bool regrasAposCamposExtra = false;
  // ... while the MOVE keys still walk the records (a detail tab's rows are not walked).
  bool moveNosRegistos = false;
  // ... and the MOVE keys stay on while a detail tab shows, its list empty or not.
  bool moveActivosNoDetalhe = false;
  // ... and the MOVE keys walk the detail list shown even where it sits in a frame of its tab.
  bool moveNoDetalheEmQuadro = false;
  // ... and the list's views box is hidden on the card while a detail list shows (else it stays, off).
  bool vistasListaOcultasNaFicha = false;
  // ... and the detail lists' views boxes stand on the bar beside the list's, each shown exactly while the card
  // face shows and on only while its list's tab shows (else each stands over its grid, shown with its tab).
  bool vistasDetalheNaBarra = false;
  // ... and they take the list's place there: with a detail list the card hides the list's views box and
  // shows the detail list's, on whichever tab shows (else the list's stays, off, and the detail's follows
  // its tab as above).
  bool vistasDetalheNoLugarDaLista = false;
  // The window opens maximised unless it fits whole, its frame's title and borders counted, in the main
  // window's area (else its inner size is measured against the area).
  bool maximizaPelaMoldura = false;
  // Several rows share a code (the slips of one employee): the card shows the
  // list row's own record (by colunaId) while the code box holds that row's
  // code, and a save puts the list on the record saved.
  bool codigoPartilhado = false;
  // ... the row's own record only as the card opens from the list (Enter, a double click, the
  // switch to the card); the move keys, a code typed and the undo show the code's first record
  // (RecordStoreConfig::ordemProcura). Else the row's own record whenever its code is looked up.
  bool partilhadoSoAoAbrir = false;
  // The card above the list in one face: the card shows the list's current
  // row (moving away from unsaved changes asks first), the list's tools work
  // while the card holds no change, and there is no face to switch to.
  bool fichaSobreLista = false;
  // A window that opens on its list reads its card's look-ups once it has
  // painted the list's first screen, or when the card is entered before that
  // (a look-up of thousands of employees would hold the first screen back).
  bool pesquisasAposLista = false;
  // A window that opens on its list builds its card (the controls, their
  // look-ups, the detail lists and fichaFeita) once the list's first screen is
  // on the screen, or as soon as anything needs the card before that: its
  // face, a record, a control of it.
  bool fichaAposLista = false;
  // After a delete on the card: the code box alone emptied, as an edit of it,
  // and focused; the other fields keep the deleted record's values until the
  // next look-up.
  bool esvaziaCodigoAposEliminar = false;
  // Anular on a new record reads the list again before the card is prepared anew (else only the card).
  bool anularNovoReleLista = false;
};

enum class Predefinicao {
  Registo,          // a register of the main database (users)
  RegistoComPastas, // a register whose card has tabs and opens on its list (companies, years)
  TabelaReferencia, // a table of codes and designations of the working year
  TabelaCodigos,    // the older code tables' card (CAE, legal natures, parishes ...): no tabs
};

// Who may change a stored record's code (the code label's click).
enum class MudancaCodigo { Todos, Supervisores, Ninguem };

struct RecordWindowConfig : RecordStoreConfig {
  // --- Hook types -------------------------------------------------------------
  using Passo = Gancho<void(RecordWindow &)>;
  using AoMudarModo = Gancho<void(RecordWindow &, EstadoFicha::Modo)>;
  using AoCarregar = Gancho<void(RecordWindow &, const QSqlRecord &)>;
  using AoLimpar = Gancho<void(RecordWindow &, const QString &codigo)>;
  using AoLerFicha = Gancho<void(RecordWindow &, RegistoDados &)>;
  using AoGravar = Gancho<void(RecordWindow &, bool novo)>;
  using AoAlterar = Gancho<void(RecordWindow &, QWidget *campo)>;
  using Verificacao = std::function<bool(RecordWindow &)>;
  using Impressao = std::function<void(RecordWindow &, bool directo)>;
  using TeclaPropria = std::function<bool(RecordWindow &, const QString &chave)>;
  using FormatoCodigo = std::function<QString(const QString &)>;
  using CodigoEmFalta = std::function<QString(RecordWindow &, bool apagado)>;
  using Pendente = std::function<bool(const RecordWindow &)>;
  using AoLigar = Gancho<void(RecordWindow &, RecordWindowConfig &)>;

  // A configuration with the defaults of a preset.
  static RecordWindowConfig De(Predefinicao p);

  // --- Titles --------------------------------------------------------------
  QString titulo;      // title of the window's questions and notices, status panel "MODULO"
  QString legenda;     // window caption
  QString tituloFicha; // card title (LblTitulo_1)
  QString tituloLista; // list title (LblTitulo_0)
  // A window's own frame in the list's title row, between the filter mark and
  // LblTitulo_0 (made with the list face, its parent given); none by default.
  std::function<QWidget *(QWidget *dono)> quadroTituloLista;
  // With comp.barraProgresso: the progress bar's maximum while the card is saved; empty: 5.
  std::function<int(RecordWindow &)> maximoBarraGravar;
  int larguraMinima = 11500; // twips
  // The toolbar's saved-views box this wide (twips); 0: at least 180 pixels, as its views' names need.
  int larguraVistas = 0;
  int alturaMinima = 8000; // twips
  // Width of the side bar (the window's left column) in twips, its frame 90
  // twips wider; 0: the frame is 150 pixels wide.
  int larguraBarra = 0;

  // --- Register (the store's table, code, name, id and row condition) --------
  // What the search box lists (its entries give the code); empty: the codes.
  QString colunaPesquisa;
  // Connection string of the window's own connection; empty: the main database.
  QString ligacao;
  // The table and the card's columns taken as declared, whether the database holds them or not (a screen
  // the office defines itself): the table may be empty or unknown and the fields' columns are not checked
  // against it; the window opens its connection all the same, and a statement over a table or a column the
  // database lacks fails as it runs and is told as any failed read or save is. A row that lacks a bound
  // field's column cannot be shown: the look-up fails, told, and the card keeps what it showed. Off: the
  // window must name a declared table and its fields that table's columns.
  bool colunasComoDeclaradas = false;
  // Saved views of the list (table Layout): the window's view form number; 0 none.
  int formVistas = 0;
  // ... and the usage they are stored and read under.
  int usoVistas = 0;
  // Extra fields of the register (a user screen over the companion table "u_" + the table, keyed by the
  // identity column): the screen's number; 0: the window has none. Read with the card, reset with a new one,
  // written inside the save's transaction, whose failure rolls the save back.
  int ecraCamposExtra = 0;
  // The screen is looked up whatever its number, -1 among them (a window whose screen is stored under -1);
  // its tab goes at this index among the card's tabs (-1: after them).
  bool camposEmQualquerEcra = false;
  int pastaCamposExtra = -1;
  // The window's database is one the screens' table Ecran belongs in (a year's): a database without it
  // is told as a failed load of the extra fields. Off (a database of another kind, the documents'): a
  // database without it simply has no screen.
  bool ecranNaLigacao = true;
  // A change of an extra field marks the card changed as one of its own fields does (else it marks nothing).
  bool camposExtraMarcamFicha = true;
  // Closing the window (once the clerk let it close) destroys the extra fields' controls through their
  // object; off, they go with the window.
  bool camposExtraRemovidosAoFechar = true;
  // The location of the window's rules (table Regra, cls06Regra): run when a
  // record is shown, inside the save's and the delete's transactions (a
  // refusal rolls them back, extra fields included) and after a committed
  // save; -1: the window runs none.
  int localRegras = -1;
  // The rules are looked up at localRegras whatever its number, -1 among them (a window whose rules are
  // stored under -1), and a delete's rules run before the register's own delete steps.
  bool regrasEmQualquerLocal = false;
  // How the window tells what its rules said, where a register's own forms differ.
  struct AvisosRegras {
    // A refused save whose rules collected no message.
    QString recusaGravar = QStringLiteral("Regras definidas não cumpridas.");
    // The kind of the collected messages of a refused save, and of the rules'
    // error told after a save (refused, or after the commit).
    int tipoMensagensRecusa = 1;
    int tipoErroGravar = 1;
    // The after-save pass's messages told only when it answers no.
    bool aposGravarSoRecusa = false;
    // The read pass's messages told only when it answers no.
    bool aoLerSoRecusa = false;
    // The rules of a delete run (operation 3).
    bool naEliminacao = true;
  } avisosRegras;
  MudancaCodigo mudancaCodigo = MudancaCodigo::Todos;

  // --- Card ----------------------------------------------------------------
  FichaDeclarada ficha;
  QVector<DetalheFicha> detalhes;

  // --- List ----------------------------------------------------------------
  // Columns of the table the list holds hidden right after the id (an id the
  // card shows elsewhere), read with the row.
  QStringList colunasOcultasLista;
  // Besides the id and code columns and the fields declared naLista: columns
  // of the list alone (the stamps ...) and computed ones, in the list's order
  // after the fields.
  QVector<GridColumn> colunasExtra;
  // Look-ups the list joins without a field of the card (PesquisaCampo::colunaNaLista
  // declares the columns each gives the list).
  QVector<PesquisaLista> pesquisasLista;
  PesquisaCampo &pesquisaNaLista(const QString &coluna, const PesquisaCampo &p);
  // A column of the list alone, read from the table.
  GridColumn &colunaLista(const QString &chave, const QString &legenda, int largura,
                          const QString &descricao = QString(), const QString &prefixo = QString(),
                          const QString &semValor = QString());
  // A column computed by an SQL expression over the table's row (with a list
  // query of the register's own, sqlLista, the expression its filter tests).
  GridColumn &colunaCalculada(const QString &chave, const QString &legenda, int largura, const QString &expressao);
  // The code of the list's row `linha` made of its columns (a code of two
  // columns): the list then holds no code column of its own, and its rows are
  // shown, moved to, deleted and found for the card by this code; unset: the
  // list's code column.
  std::function<QString(const LayoutGrid &, int linha)> codigoDaLinha;
  // The code column of the list (caption "Código" unless changed).
  GridColumn codigoLista =
      colunaGrelha(QString(), QStringLiteral("Código"), 1000, QString(), QStringLiteral("Código: "));
  // The list's query without WHERE or ORDER BY; empty: derived from the declarations.
  QString sqlLista;
  // The derived query reads only the id, the code and the columns the list shows or offers
  // (a wide row whose card reads its record by its code), not the whole row.
  bool listaSoColunasMostradas = false;
  // Page titles of the list's printing while no saved view gives its own.
  QString cabecalho1Lista, cabecalho3Lista;
  // The right part of every page's footer when the list or a list of the card
  // prints (the report's page tokens inside), whatever view is in force;
  // empty: the printout's own page number.
  QString rodapePaginas;
  // Positions of the list (hidden ones included) kept in place when it scrolls
  // sideways while no saved view gives its own.
  int colunasFixasLista = 0;
  // The column the list is sorted by while no saved view gives its order; empty: the code.
  QString colunaOrdemLista;
  // The list's id column as a register declares it (caption, width); unset: hidden, without a caption.
  std::optional<GridColumn> colunaIdLista;
  // The list's columns as the grid shows them (id, code, fields and the
  // columns of their look-ups, those of the list's own look-ups, extra), and
  // the query that reads them: each look-up joined once, under an alias of
  // its own, a look-up joined through another after it.
  QVector<GridColumn> ColunasLista() const;
  QString SqlLista() const;
  // What is wrong with the list's declarations (empty: nothing): a look-up's
  // table or column the catalogue does not have, two columns the derived
  // query would read under one name.
  QString ErroLista() const;
  // The register's columns a list of its shown columns only reads (id, code, fields shown, extra ones).
  QStringList colunasDaTabela() const;

  // --- Behaviour -----------------------------------------------------------
  Comportamento comp;
  // The frame's texts a register states where its own differ (the refused
  // right is the store's textoSemDireito, the in-use refusal its podeEliminar's).
  struct Textos {
    QString falhaGravar = QStringLiteral("FALHA AO GRAVAR OS DADOS");     // the engine failed a save
    QString falhaEliminar = QStringLiteral("FALHA AO ELIMINAR OS DADOS"); // the engine failed a delete
    QString falhaLer = QStringLiteral("FALHA AO LER O REGISTO");          // the look-up of a record failed
    // The list could not be read; none: "FALHA A LISTAR " and the window's title;
    // an empty text: the error's number and description alone.
    std::optional<QString> falhaLista;
    // ... when read again after a save; none: as falhaLista says.
    std::optional<QString> falhaListaAposGravar;
    // A stored position no item of a fixed list has: "Valor n no campo <column> é inválido!"
    // (the text's %1 the value, %2 the column).
    bool avisaValorInvalido = false;
    // ... the value the register stores for nothing chosen (its semEscolha) told too, at each reading.
    bool avisaSemEscolha = false;
    // ... told as its list is read, the members after it still to fill (else once the whole card is filled).
    bool avisaValorInvalidoAoLer = false;
    QString valorInvalido = QStringLiteral("Valor %1 no campo %2 é inválido!");
    QString tituloValorInvalido; // its caption; empty: the application's title
    // When set, a failure inside the save's transaction is a stop notice of the
    // failure's own text under this title (an empty text: the failing step told
    // the user itself), and only the engine's own failures (the record's
    // falhaInesperada) the error dialog with falhaGravar; otherwise every
    // failure is that error dialog.
    QString tituloFalhaGravar;
    // When set, a save not written for the number of rows its write touched
    // (the store's textosContagem) is a notice of that text under this
    // title, whatever tituloFalhaGravar says of other failures.
    QString tituloFalhaContagem;
    // The kind of that notice (stop, unless the window says otherwise).
    int tipoFalhaContagem = 4;
    // When set, a failure of one of the delete's own steps is a stop notice
    // of the step's text under this title; the engine's failures stay the
    // error dialog with falhaEliminar.
    QString tituloFalhaEliminar;
    // The notice refusing a delete: its title (empty: the window's) and kind.
    QString tituloRecusaEliminar;
    int tipoRecusaEliminar = 2;
    // A delete with no stored record to delete: a stop notice of this text
    // under its title (an empty text: nothing is said).
    QString nadaEliminar;
    QString tituloNadaEliminar;
    // The kind of the notice refusing a save without a code.
    int tipoCodigoVazio = 2;
    // The kind of the notice of a save the register refused with its reason.
    int tipoRecusaGravar = 2;
    // When set, each look-up or read list of the card whose rows could not be
    // read is told, in the order of its control's name and number, by a
    // notice of the failure's text under this title, of kind
    // tipoFalhaPesquisa (1 information, 4 stop); the window opens all the
    // same. A "%1" in it takes the look-up's table. With names in
    // pesquisasAvisadas, only the controls of those names are told.
    QString tituloFalhaPesquisa;
    int tipoFalhaPesquisa = 1;
    QStringList pesquisasAvisadas;
  } textos;
  QString legendaCodigo = QStringLiteral("Código"); // the code box's label (lblCodigo)
  // The card's six buttons (Gravar, Anular, Eliminar, Novo, Fechar, Lista by index): the captions they take
  // where one is given (else "&Gravar", "&Anular", "&Eliminar", "&Novo", "&Fechar", "L&ista"), and the order
  // they stand in, by index (else that order).
  QStringList legendasBotoes;
  QList<int> ordemBotoes;
  QString dicaCodigo; // its tool tip; empty: none
  // The most characters the code box takes; 0: as many as a text code column holds (any for another column).
  int limiteCodigo = 0;
  // The code box and its label at these twips (left, top, width, height) in
  // the card's designed area above the tabs (row 0, Lugar::twips) instead of
  // the code row; none: in the code row.
  std::optional<QRect> codigoEmTwips, legendaCodigoEmTwips;
  QString legendaPesquisa = QStringLiteral("&Pesquisa :");                     // the search box's label (LblPesquisa)
  QString textoCodigoVazio = QStringLiteral("O código não pode ficar vazio."); // a save without a code
  // The error dialog's text when the window's database cannot be reached at the opening.
  QString textoFalhaLigacao = QStringLiteral("FALHA NA LIGAÇÃO À BASE DE DADOS");
  QString textoConfirmaEliminar = QStringLiteral("Confirma a eliminação deste registo?"); // asked before a delete
  // Its kind (3 Sim/Não; CV2004RotinasBase::PerguntaOkCancelarAviso OK/Cancelar under the exclamation sign ...).
  int tipoConfirmaEliminar = 3;
  // Its caption; none: the window's message caption (an empty text: no caption).
  std::optional<QString> tituloConfirmaEliminar;
  // The card's field (its declaration's Controlo::indice) that takes the focus
  // after GRAVAR, ANULAR, NOVO and a delete asked on the card (refused or
  // done), where the register gives it to a field; -1 (or a field shut): the code box.
  struct Focos {
    int gravar = -1, anular = -1, novo = -1, eliminar = -1;
  } focos;
  QString legendaGrupoLista = QStringLiteral("Lista"); // caption of the side bar's list group
  // The side bar's group keys: the card's (and its caption) and the list's; the
  // list's grid items (CARTAO ...) in a third group of their own when
  // `grupoGrelha` is given, and the list's group first when `listaPrimeiro`.
  QString grupoFicha = QStringLiteral("FICHA");
  QString legendaGrupoFicha = QStringLiteral("Ficha");
  QString grupoLista = QStringLiteral("LISTA");
  QString grupoGrelha, legendaGrupoGrelha;
  bool listaPrimeiro = false;
  // Items of the list group: CARTAO, GRUPO, ABRIR, FECHAR (extra ones through comandosBarra, in
  // this order when named here too).
  // A toolbar of the window's own: its keys in order ("" a separator), OPGRELHA
  // a drop-down holding the keys of menuGrelha in theirs; empty: the preset's bar.
  std::vector<TeclasBarra::Tecla> barraPropria, menuGrelha;
  QStringList itensLista{QStringLiteral("CARTAO"), QStringLiteral("GRUPO"), QStringLiteral("ABRIR"),
                         QStringLiteral("FECHAR")};
  // The keys of the main window's shared side-bar pictures the bar takes in place of its own (a key the
  // shared ones lack leaves that picture out); empty: every shared picture.
  QStringList imagensPartilhadasBarra;

  // --- Hooks ---------------------------------------------------------------
  // The code as stored, looked up and compared, from the trimmed text ("25" -> "0025"); empty: no code.
  FormatoCodigo formataCodigo;
  // The code of a card given none: opened from a list row without one (false), or an emptied code box (true).
  CodigoEmFalta codigoEmFalta;
  // A code typed or picked, the box left: when set and true, the card stays as
  // it is and the window opens the record itself (else the record is looked up).
  std::function<bool(RecordWindow &, const QString &codigo)> codigoEscolhido;
  // Right after the window's connection opened, before ligada: what the window finds of its table on the
  // connection and takes out of its own declarations, the card and the list not yet built (a column the year
  // lacks); not run without a connection.
  AoLigar declaracaoNaLigacao;
  // Right after the window's connection opened, before anything is read (the automatic updates a window runs
  // as it opens); not run without a connection.
  Passo ligada;
  // After the declared card was built, before the list is read (what the declarations cannot say).
  Passo preparaJanela;
  // After the card's controls were built and preparaJanela ran: the card's own
  // parts (with comp.fichaAposLista, when the card is built, after the list's
  // first screen).
  Passo fichaFeita;
  // With comp.fichaAposLista: before the card is built over the list on the screen (a cover shown meanwhile).
  Passo antesDaFicha;
  // After the card's look-ups got their rows (a look-up narrowed by the window's own condition).
  Passo pesquisasLidas;
  // Before the list face gives way to the card, whatever leads there: false leaves the list shown (without it
  // the card always opens).
  std::function<bool(RecordWindow &)> podeAbrirFicha;
  // After a card mode was applied (controls of the register's own that follow the mode, such as tabs).
  AoMudarModo modoDefinido;
  // Before each read of the list (value lists of its columns read afresh).
  Passo antesDaLista;
  // After the toolbar keys were set for the face shown (keys that follow the register's own state).
  Passo botoesDefinidos;
  // The window's first activation (data combos that fill their lists, ...).
  Passo primeiraActivacao;
  // After the frame put a stored row on the card, with change tracking still off.
  AoCarregar carregaFicha;
  // After the frame emptied the card for a new record.
  AoLimpar limpaFicha;
  // Whether leaving the card (the list, F12, closing) would lose what it holds,
  // where the register keeps its own flags; without it the frame's flags (and
  // fechoPerguntaComGravar on closing) decide.
  Pendente pendente;
  // Asked before saving; false: nothing is saved (the hook tells the user why).
  Verificacao operacaoPermitida;
  // The record on the card may be changed (null: always); while it answers
  // false, a change of a field or a line does not mark the card changed.
  Verificacao fichaAlteravel;
  // Adds to the record read from the declared fields what the store's rules
  // and steps need besides (RegistoDados::extra, computed columns).
  AoLerFicha dadosFicha;
  // After the save committed, before the list is re-read.
  AoGravar aposGravar;
  // After a save that wrote nothing, once its transaction is rolled back, before the frame tells its own
  // refusal (what the register's own steps left to tell).
  Passo gravacaoRecusada;
  // Enter or a double-click on a row of the list; without it the card opens.
  Passo abreLinha;
  // A field changed (change tracking on).
  AoAlterar campoAlterado;
  // PREVIEW (false) and IMPRIMIR (true) of its own; without it the list grid (or the detail list shown) is printed.
  Impressao imprimeLista;
  // PREVIEW on the card of its own (the list and IMPRIMIR as without it).
  Impressao previaFicha;
  // The moves of the card face (first 0, previous 1, next 2, last 3) through rows of the register's own (a
  // detail list); without it the card walks the list's rows.
  std::function<void(RecordWindow &, int posicao)> moveNaFicha;
  // A toolbar key or side-bar item the register takes over while its own state
  // asks for it: true when it handled the key, and the frame then does nothing more.
  TeclaPropria accaoPropria;

  // Extra side-bar commands: an item of the card group (grupoFicha), of the list group (grupoLista) or of the
  // grid's (grupoGrelha).
  struct ComandoBarra {
    QString grupo;
    QString chave;
    QString legenda;
    std::function<void(RecordWindow &)> accao;
  };
  QVector<ComandoBarra> comandosBarra;
};
