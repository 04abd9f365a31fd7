#pragma once
// What one register window states about itself: its store (table, columns,
// row condition, the right to write, rules and steps of the save and the
// delete: RecordStoreConfig), its titles, its card (CampoFicha), how its list
// looks, the switches where registers differ in behaviour, and the hooks
// through which it adds its own work to the frame (card load and clear, field
// events, detail lists, extra side-bar commands). Every hook is optional: a
// register of plain columns needs only its table, its card fields and its
// list columns.
#include "CampoFicha.h"
#include "RecordStore.h"
#include "platform/grid/GridColumn.h"

#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>
#include <functional>

class DbConnection;
class RecordWindow;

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

struct RecordWindowConfig : RecordStoreConfig {
  // --- Titles --------------------------------------------------------------
  QString titulo;            // title of the window's questions and notices, status panel "MODULO"
  QString legenda;           // window caption
  QString tituloFicha;       // card title (LblTitulo_1)
  QString tituloLista;       // list title (LblTitulo_0)
  int larguraMinima = 11500; // twips
  int alturaMinima = 8000;   // twips

  // --- Register (the store's table, code, name, id and row condition) --------
  // What the search box lists (its entries give the code); empty: the codes.
  QString colunaPesquisa;
  // Connection string of the window's own connection; empty: the main database.
  QString ligacao;
  // Saved views of the list (table Layout): the window's view form number; 0 none.
  int formVistas = 0;

  // --- Card ----------------------------------------------------------------
  // The card's fields, built by the frame inside FrFicha before preparaJanela
  // runs (widths and size checks from the table's catalogue entry).
  FichaDeclarada ficha;

  // --- List ----------------------------------------------------------------
  QVector<GridColumn> colunasLista;
  // The list's query without WHERE or ORDER BY; empty: "SELECT * FROM <tabela>".
  QString sqlLista;
  // Page titles of the list's printing while no saved view gives its own.
  QString cabecalho1Lista, cabecalho3Lista;
  // A failed read of the list offers "TERMINAR" and reads again until it works or the user ends.
  bool repeteListaFalhada = false;

  // --- Switches: where two registers differ in behaviour ---------------------
  bool abreSempreNaLista = false;      // open on the list face even when the register is empty
  bool codigoSemEspacosFinais = false; // look-up code keeps leading blanks (else trimmed)
  bool escapeFocaFechar = true;        // Escape with nothing pending: the focus on "&Fechar" (else the key goes on)
  bool fechoPerguntaComGravar = false; // closing asks too when the card shows with Gravar on (mode 6)
  bool f5RefrescaLista = true;         // F5 on the list face re-reads the list
  bool deleteNaJanela = false;         // Delete anywhere on the list face deletes (else only on the grid)
  bool moveSempreActivos = false;      // MOVE keys on even with an empty list
  bool releAposGravar = false;         // after a successful save the record is read back by code
  bool letraProcuraCodigo = true;      // A to Z on the list grid moves to a code starting with it
  bool ferramentasEmMenu = false;      // grid tools in one drop-down key OPGRELHA (else keys of their own)
  bool novoAposEliminar = false;       // after a delete: a new card (card face, emptied list), else the row above
  bool aparaTextos = false;            // texts put on the card lose their surrounding blanks
  bool listasNoPrimeiroItem = false;   // a value list without a value (new card, value not listed) shows its first item
  QString textoCodigoVazio = QStringLiteral("O código não pode ficar vazio."); // a save without a code
  QString legendaGrupoLista = QStringLiteral("Lista");                         // caption of the side bar's list group
  // Items of the list group: CARTAO, GRUPO, ABRIR, FECHAR (extra ones through comandosBarra).
  QStringList itensLista{QStringLiteral("CARTAO"), QStringLiteral("GRUPO"), QStringLiteral("ABRIR"),
                         QStringLiteral("FECHAR")};
  // Control arrays the frame watches for changes and enables with the card
  // mode, and arrays it only watches.
  QStringList arraysActivados{QStringLiteral("EcrTxt"), QStringLiteral("EcrData"), QStringLiteral("EcrValor"),
                              QStringLiteral("EcrFlag"), QStringLiteral("EcrCombo")};
  QStringList arraysVigiados{QStringLiteral("EcrNum"), QStringLiteral("EcrList")};

  // --- Hooks ---------------------------------------------------------------
  // The code as stored, looked up and compared, from the trimmed text ("25" -> "0025"); empty: no code.
  std::function<QString(const QString &)> formataCodigo;
  // The code of a card given none: opened from a list row without one (false), or an emptied code box (true).
  std::function<QString(RecordWindow &, bool apagado)> codigoEmFalta;
  // Builds the card's fields inside FrFicha (window.Ficha()); each input that
  // is saved names its column in the dynamic property "Tag".
  std::function<void(RecordWindow &)> preparaJanela;
  // After a card mode was applied (controls of the register's own that follow the mode, such as tabs).
  std::function<void(RecordWindow &, int modo)> modoDefinido;
  // After the toolbar keys were set for the face shown (keys that follow the register's own state).
  std::function<void(RecordWindow &)> botoesDefinidos;
  // The window's first activation (data combos that fill their lists, ...).
  std::function<void(RecordWindow &)> primeiraActivacao;
  // After the frame put a stored row on the card (tagged fields filled), with
  // change tracking still off.
  std::function<void(RecordWindow &, const QSqlRecord &)> carregaFicha;
  // After the frame emptied the card for a new record.
  std::function<void(RecordWindow &, const QString &codigo)> limpaFicha;
  // Shows what belongs to the record on the card (detail lists, child-line grids).
  std::function<void(RecordWindow &)> carregaDetalhe;
  // Asked before saving; false: nothing is saved (the hook tells the user why).
  std::function<bool(RecordWindow &)> operacaoPermitida;
  // Adds to the record the frame read from the card's tagged fields what the
  // store's rules and steps need besides (RegistoDados::extra, computed columns).
  std::function<void(RecordWindow &, RegistoDados &)> dadosFicha;
  // After the save committed, before the list is re-read (objects in memory that follow the record).
  std::function<void(RecordWindow &, bool novo)> aposGravar;
  // A watched card field changed (change tracking on).
  std::function<void(RecordWindow &, QWidget *campo)> campoAlterado;
  // PREVIEW (false) and IMPRIMIR (true) of its own; without it the list grid is printed.
  std::function<void(RecordWindow &, bool directo)> imprimeLista;
  // A toolbar key or side-bar item the register takes over while its own state
  // asks for it (a grid of the card's own, ...): true when it handled the key,
  // and the frame then does nothing more; without it the frame acts alone.
  std::function<bool(RecordWindow &, const QString &chave)> accaoPropria;

  // Extra side-bar commands: an item of the card group ("FICHA") or of the list group ("LISTA").
  struct ComandoBarra {
    QString grupo;
    QString chave;
    QString legenda;
    std::function<void(RecordWindow &)> accao;
  };
  QVector<ComandoBarra> comandosBarra;
};
