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
#include "tables/RegistoEmUso.h"

#include <QSqlRecord>
#include <QString>
#include <QVariant>
#include <functional>

class QLabel;
class QWidget;

// The record's lines on the first tab under its fields (the brackets of an IRS table ...).
using LinhasReferencia = DetalheFicha;

struct DefinicaoTabelaReferencia {
  QString tabela{};
  // The key, code and designation (in the box EcrTxt_0 above the tabs); none:
  // the table's name after "Id", "Cod" and "Desc" (IdSeccao, CodSeccao, DescSeccao).
  QString colunaId{};
  QString colunaCodigo{};
  QString colunaNome{};
  // Columns of the table the list holds hidden right after the key (an id
  // the card shows elsewhere), so that the code follows them.
  QStringList colunasOcultas{};
  QString titulo{};                        // window caption and card title
  QString tituloFicha{};                   // the card's title when it differs
  QString tituloLista{};                   // none: "Lista de " and the title
  int larguraMinima = 0, alturaMinima = 0; // the window's least size in twips; 0: the preset's
  // The list's code and designation columns: their descriptions (none:
  // "Código " and "Designação " before doRegisto, "da Secção"), the
  // designation shown or only offered, and the text of an empty one.
  QString doRegisto{};
  QString descricaoCodigo{}, descricaoNome{};
  bool nomeVisivel = true;
  // Their widths in twips (0: 1000 and 4600) and the code's group prefix (none: "Código: ").
  int larguraCodigo = 0;
  QString prefixoCodigo{};
  int larguraNome = 0;
  QString semNome = QStringLiteral("N/D");
  int formVistas = 0;
  // The register's extra fields: their screen's number (RecordWindowConfig::ecraCamposExtra); 0: none;
  // -1: the screen stored under -1, looked up as any other (RecordWindowConfig::camposEmQualquerEcra).
  int ecraCamposExtra = 0;
  // The location of its rules (RecordWindowConfig::localRegras); -1: none.
  int localRegras = -1;
  // The right that writing (save, delete, imports) demands; -1: none.
  int direito = -1;
  DatabaseKind catalogo = DatabaseKind::CompanyYear;
  // The window's connection; empty: the main database.
  QString ligacao{};
  // The stamp columns the table carries (Registo, ControloUser, ControloData).
  bool carimbos = true;
  // Each stamp keeps room for a whole date (the table windows always do).
  bool carimbosComData = false;
  // The record's information turns a stored date into "dd-MM-yyyy" (else it shows it as stored, trimmed).
  bool carimbosDataCurta = false;
  // A new card's two dates (the working date) in the system's short date form (else "dd-MM-yyyy").
  bool carimbosNovoDataSistema = false;
  // The record's information sits above the tabs (else on the first tab's page).
  bool carimbosAcima = false;
  // The record's information takes no focus: Tab and Enter pass it by, as by labels.
  bool carimbosSemFoco = false;
  // Under the record's information a caption-less label the frame's width: in the creation date
  // box's colours while the card is cleared for a new record, in the frame's own while it shows one.
  bool rotuloInfoReg = false;
  // The list's stamps of the last change named short: "User" 700 wide, "Últ. Alteração" 1100.
  bool carimbosAbreviados = false;
  // The list's creation and last-change stamps shown as stored, plain text centred (else read as dates, "dd-MM-yyyy").
  bool carimbosListaComoTexto = false;
  // Caption of the card's first tab.
  QString pastaPrincipal = QStringLiteral("Ge&ral");
  // The side bar's item GERAL (the first tab): its caption, and whether it is
  // offered only while the window's extra fields are active (a card whose
  // first tab holds nothing else worth a step).
  QString legendaGeral = QStringLiteral("Geral");
  bool geralSoComCamposExtra = false;
  // The card's further tabs, after the first (and before the employees').
  QStringList pastas{};
  // A register only looked at: no save, no new record, no delete key (its
  // rows change through its import commands; the list's Delete key deletes a
  // row, with the register's right).
  bool soConsulta = false;
  // The record's lines, on the first tab under the fields; none when it has no sql.
  LinhasReferencia linhas{};
  // The employees of the record (their column named as the key) on a tab
  // "Funcionários" with these saved views; 0: none. That tab is the card's
  // first when pastaPrincipal names it, else it follows the first.
  int vistasFuncionarios = 0;
  // The rows of other tables that refer to the record: its delete is refused
  // while one holds its key (or its code), naming what holds it.
  QList<ReferenciaRegisto> referidoPor{};
  // Description of the list's creation-date column (with doRegisto after it when that is given).
  QString descricaoRegisto = QStringLiteral("Data de Registo");
  // Who may change a stored record's code.
  MudancaCodigo mudancaCodigo = MudancaCodigo::Supervisores;
  // The older code tables' card (preset TabelaCodigos: CAE, legal natures,
  // parishes, employers' associations): no tabs; the code, the designation,
  // an optional flag, the creation date "Registo :" the user may change, and
  // the user and date of the last change under them; the side bar's
  // "Alterar Código". Fields the register adds go on rows from
  // TabelaReferencia::LinhaLivre(), above the record's information.
  bool fichaCodigos = false;
  QString legendaNome = QStringLiteral("Designação :");
  // On that card, the last change of a record shown is read as a date ("yyyy-MM-dd" or "dd-MM-yyyy", an
  // empty one today) and shown in the system's short date form (else as "dd-MM-yyyy", an empty one today).
  bool ultimaAlteracaoDataSistema = false;
  // On that card, the flag of the codes in force (column and caption); empty: none.
  QString colunaActivo{}, legendaActivo{};
  // ... a stored row without its creation date shows the working date in "Registo :" (else no date).
  bool registoVazioNaDataTrabalho = false;
  // The code tables' two numbered listings, run by the main window from the
  // side bar's "Listagem" and "Ficha"; 0: the item is not there.
  int listagemLista = 0, listagemFicha = 0;
  // The table windows' whole pattern (JanelaPadrao): their bar, the tabs
  // following the card's mode, the moves always on and the list group of
  // the group tools alone.
  bool janelaPadrao = false;
  // The columns' dialog of its grids without the SQL command (the windows of a table's lines).
  bool colunasSemSql = false;
  // "Grupos" opens the grouping dialog on the list and the card's grids while they have no rows, too.
  bool gruposSemLinhas = false;
  // The window's number in the listing system: the listings it attaches to
  // the window, open to the user, make the side bar's group "Listagens"; 0: none.
  int formListagens = 0;
};

namespace TabelaReferencia {

// Caption of the first tab of the income-types kind of card.
QString PastaGeral();
// Caption of the employees' tab.
QString PastaFuncionarios();
// The information panel of the card: created, changed, by whom (text boxes or labels).
struct PainelInfo {
  Controlo<QWidget> criado, actualizado, utilizador;
  // A stored record whose last change's date is empty (or NULL) shows today's (else blank).
  bool actualizadoVazioHoje = false;
  // A stored record's last change is read as a date and shown in the system's short date form, an empty one as
  // today's.
  bool actualizadoDataSistema = false;
};
// The information panel shows the stamps as stored (linha), or on a new card
// (no linha) the working date and the user who will save it. It is read-only
// and bound to no column, so a save never writes it back; the stamp rule does.
// With textoGuardado a stored date shows as stored ("yyyy-MM-dd"), else as "dd-MM-yyyy".
void MostraInfo(RecordWindow &w, const PainelInfo &p, const QSqlRecord *linha, bool textoGuardado = false);
// The band behind the information panel (lblInfoReg) in the colours of the box `caixa`, its base and text, as on
// a new card; none: in its frame's own, as on a stored record.
void CoresInfoReg(QLabel *rotulo, const QWidget *caixa);
// A card read again after an update, or left as typed by it, shows, as its last change, the working date the
// save stamped, as "dd-MM-yyyy" (a card read otherwise shows the panel's own form).
void DataTrabalhoAposActualizar(RecordWindowConfig &c, const PainelInfo &p);
// The first card row free for a register's own fields on the code tables' card.
int LinhaLivre(const DefinicaoTabelaReferencia &d);
// The list column of the designation (the layer's EcrTxt_0), for a register's own caption and width.
GridColumn &Designacao(RecordWindowConfig &c);
// A list column of a stamp date (Registo, ControloData), as every list shows it: "dd-MM-yyyy".
GridColumn &ColunaData(GridColumn &c);
// The tab of the employees whose column `coluna` holds the record's id
// ("Lista de Funcionários": number, name, situation), on the tab `pasta`.
DetalheFicha Funcionarios(const QString &coluna, int formVistas, const QString &pasta = QString());
// Why a register only looked at deletes nothing.
QString TextoSoConsulta();
// The notice of a numbered listing the company has not installed.
QString TextoSemListagem(int numero);
// Runs the numbered listing through the main window; when the company has not
// installed it, the notice `semListagem` (TextoSemListagem when empty) under
// `titulo`, and false.
bool ActivaListagem(int numero, QWidget *dono, const QString &titulo, const QString &semListagem = QString(),
                    const QVariantList &parametros = {});
// Runs the listing for the record on the card, or the list's current row:
// its code and designation, and the working date twice ("yyyy-MM-dd"); a
// listing that does not run is told by its reason, a stop under the window's title.
void ExecutaListagem(RecordWindow &w, int numero);
// Whether the current user holds the register's right (true for a register without one).
bool PodeEscrever(const RecordWindowConfig &c);
// The table windows' whole pattern on a configuration: the bar with the
// drop-down "Configurar Lista" (Comportamento::barraTabela), the tabs closed
// while a blank card waits for its code (separadoresPorModo), the four moves
// on whatever the list holds (moveSempreActivos), the list group's items
// "Grupos", "Abrir Grupos" and "Fechar Grupos", Delete anywhere on the list
// face (deleteNaJanela), and the code label's tip and the search box's label
// as those windows give them. (Through the definition's janelaPadrao the
// record's information frame is "Info" too, and its employees' tab is read
// when it shows.)
void JanelaPadrao(RecordWindowConfig &c);
// The settings every reference table shares: titles, store, right, card with
// the designation and the "Geral" tab, the information panel and the stamps
// (a rule run before the register's own, set in cfg.regras afterwards through Regras()),
// with the definition's defaults for what it leaves empty.
RecordWindowConfig Configuracao(const DefinicaoTabelaReferencia &d);
// The table windows' own stops for a save whose write touched no row or
// several, or an insert that wrote none, titled "Gravar Ficha de dados".
void FalhasContagem(RecordWindowConfig &c);
// A new record's key read back by its code inside the save, as the table
// windows read it, with their stops "Falha ao Obter ID do Registo actual" (no
// row holds the code) and "Falha ao pesquisar ID do Registo." with the error
// in brackets on a second line, titled "Gravar Ficha de dados".
void IdPeloCodigo(RecordWindowConfig &c);
// The table windows' own texts where they differ from the frame's, set after
// the register's in-use check: that check's refusal is "Não pode eliminar
// registo! Existem registos associados." alone (the uses it names are not
// told), an information notice under the window's title; a failure to read
// the uses keeps its error. With them, the count stops of FalhasContagem.
void TextosTabela(RecordWindowConfig &c);
// The stamp rule followed by the register's own rule (may be empty).
// The code tables' card (dataTrabalho) stamps the working date; the others the day's date. Without
// criacao a new record's Registo is left to the register (its card never writes it). Without
// utilizadorNaActualizacao an update keeps the stored ControloUser (a new record takes the saving user).
RecordStoreConfig::Regra Regras(const RecordStoreConfig &loja, RecordStoreConfig::Regra propria,
                                bool dataTrabalho = false, bool criacao = true, bool utilizadorNaActualizacao = true);
// The day a save stamps: the working date when the register stamps it, else the
// database server's date (ctx.dataDoServidor), else the context's clock.
QDate DiaCarimbo(DbConnection &cn, const ContextoRegisto &ctx, bool dataTrabalho);
// Puts the user and the date on a record: ControloUser (on an update only with utilizadorNaActualizacao) and
// ControloData, and Registo when new.
void Carimba(DbConnection &cn, const RecordStoreConfig &loja, const ContextoRegisto &ctx, RegistoDados &r,
             bool dataTrabalho, bool criacao, bool utilizadorNaActualizacao = true);

} // namespace TabelaReferencia
