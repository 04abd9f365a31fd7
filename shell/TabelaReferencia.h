#pragma once
// The reference-table pattern on the record-window frame: a small table of
// codes and designations (income types, statuses, categories ...) kept by a
// register whose card has the designation above a "Geral" tab, the record's
// information panel (created, changed, by whom) and the stamps of the user
// and the date on every save, written only by users holding the register's
// right. This is a configuration of the one RecordWindowConfig, not a frame of
// its own: Configuracao() fills the settings every reference table shares and
// the register then adds its own fields, columns and hooks to the result.
#include "RecordWindowConfig.h"

#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <functional>

class GrelhaDetalhe;
class LayoutGrid;

// A grid of lines that belong to the record, on a tab of the card (the
// brackets of an IRS table, ...): read when a record is put on the card, open
// only while the card holds no unsaved change, with its own saved views.
struct LinhasReferencia {
  QString nome = QStringLiteral("GridLinha"); // the grid's object name
  QString quadro = QStringLiteral("FrHorDias");
  QString legenda; // the frame's caption
  int formVistas = 0;
  QString sql;      // without WHERE or ORDER BY
  QString condicao; // with one "?": the value of colunaLigacao of the card's row
  QString colunaLigacao;
  // The condition's value computed from the card's row instead (a mapping to another table's lines).
  std::function<QVariant(RecordWindow &, const QSqlRecord &)> valorLigacao;
  QVector<GridColumn> colunas;
  // The column the lines are sorted by while no saved view is in force (the
  // window's title on the printed page, a table with no groups).
  QString ordem;
};

struct DefinicaoTabelaReferencia {
  QString tabela;
  QString colunaId;
  QString colunaCodigo;
  QString colunaNome; // the designation, in the box EcrTxt_0 above the tabs
  QString titulo;     // window caption and card title
  QString tituloLista;
  int formVistas = 0;
  // The right that writing (save, delete, imports) demands; -1: none.
  int direito = -1;
  DatabaseKind catalogo = DatabaseKind::CompanyYear;
  // The window's connection; empty: the main database.
  QString ligacao;
  // The stamp columns the table carries (Registo, ControloUser, ControloData).
  bool carimbos = true;
  // Caption of the card's first tab.
  QString pastaPrincipal = QStringLiteral("Ge&ral");
  // A register only looked at: no save, no new record, no delete from the
  // window (its rows change only through its import commands).
  bool soConsulta = false;
  // The record's lines, on the first tab under the fields; none when it has no sql.
  LinhasReferencia linhas;
};

namespace TabelaReferencia {

// Caption of the first tab of the income-types kind of card.
QString PastaGeral();
// The lines grid of a window made with LinhasReferencia (nullptr when it has none).
GrelhaDetalhe *Linhas(const RecordWindow &w);
// Reads the lines of the record on the card again.
void CarregaLinhas(RecordWindow &w, bool aplicaVista);
// The centre of the lines' print header: the card's code and description take
// the places of its markers when the lines are printed.
QString CabecalhoLinhas();
// Why a register only looked at deletes nothing.
QString TextoSoConsulta();
// Whether the current user holds the register's right (true for a register without one).
bool PodeEscrever(const RecordWindowConfig &c);
// The settings every reference table shares: titles, store, right, card with
// the designation and the "Geral" tab, the information panel and the stamps
// (a rule run before the register's own, set in cfg.regras afterwards through Regras()).
RecordWindowConfig Configuracao(const DefinicaoTabelaReferencia &d);
// The stamp rule followed by the register's own rule (may be empty).
RecordStoreConfig::Regra Regras(RecordStoreConfig::Regra propria);
// A hook of the layer followed by the register's own (either may be empty).
template <class... A>
std::function<void(A...)> Encadeia(std::function<void(A...)> primeiro, std::function<void(A...)> segundo) {
  if (!primeiro || !segundo)
    return primeiro ? primeiro : segundo;
  return [primeiro, segundo](A... a) {
    primeiro(a...);
    segundo(a...);
  };
}
// Puts the user and the date on a record: ControloUser and ControloData, and Registo when new.
bool Carimba(DbConnection &cn, RegistoDados &r, QString &erro);

} // namespace TabelaReferencia
