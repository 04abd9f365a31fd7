#pragma once
// The chart manager: the charts of the working year on a list and a card
// (name, version, date, type, menu and screen placement, for everyone or the
// users ticked in its user list, its SQL behind the supervisor's gate), on the
// record-window frame. The save writes the row, the enciphered definition and the
// access lines in one transaction. From here a chart is shown, exported as a
// .GRF with its .G0F and imported from them.
#include <QString>
#include <QStringList>

class QChart;
class RecordWindow;
struct RecordWindowConfig;

namespace frm08GrafGestor {

inline constexpr char Classe[] = "frm08GrafGestor";

RecordWindowConfig Configuracao();
void Regista();

// The card's user list for chart `numero` (0: a new chart): every user of
// the program, those granted the chart ticked. False when it could not be read whole.
bool CarregarUtilizadores(RecordWindow &w, int numero);
// The SQL on the card.
QString SQL(RecordWindow &w);
// The card copied into the chart's definition (the SQL editor and the
// properties work on it); the card is not marked changed.
void PrepararDefinicao(RecordWindow &w);
// "Editar T-SQL": the chart's SQL editor over the definition (a supervisor
// only; the chart's password first when it has one or allows no free
// editing); OK puts the command on the card and marks it changed.
bool EditarSQL(RecordWindow &w);
// "Propriedades": the chart's authorship and permissions, kept on the card until it is saved.
void Propriedades(RecordWindow &w);
// "Visualizar/Editar Gráfico": the chart of the card (or of the list's row) in
// the viewer; "Editar Configurações" the same in edit mode.
void VerGrafico(RecordWindow &w, bool editar = false);
// "Limpar Configurações": the card's samples back to the default look with
// the sample content; the card is not marked changed.
void LimparConfiguracoes(RecordWindow &w);
// The card's graph sample filled with "Vendas de material", its pie sample
// with "Vendas por Cidade" (no command runs them); the card is not marked changed.
void CreateSimpleBarGraph(RecordWindow &w);
void CreateSimplePie(RecordWindow &w);
// The look the viewer kept for the card's chart (edit mode), after the
// question; the card is marked changed. False when none is offered or taken.
bool CarregarUltimaConfiguracao(RecordWindow &w);
// "Configurar Menu": the main window's menus built again, and the notice.
void ConfigurarMenu(RecordWindow &w);
// "Importar um Pack de Listagens" / "Exportar Pack Listagens": the listing manager's pack dialogs.
void AbrirPack(RecordWindow &w, bool exportar);
// The card's sample of chart type `tipo` (0 the graph, 1 the pie).
QChart *Amostra(RecordWindow &w, int tipo);
// "Exportar Gráfico": the saved chart of the card to `caminho` (.GRF; empty: the save dialog).
bool ExportarGrafico(RecordWindow &w, const QString &caminho = QString());
// "Importar Gráfico": the import window over the main window (a supervisor
// only); given files are imported at once, in one transaction, a number that
// exists asking.
bool ImportarGraficos(RecordWindow &w, const QStringList &ficheiros = {});

} // namespace frm08GrafGestor
