#pragma once
// The side button bar of the record windows: its icons, the listing and chart
// groups of the window, and the placeholders of a grid's print headers.
#include <QHash>
#include <QIcon>
#include <QString>
#include <functional>

class ButtonBar;
class DbConnection;
class LayoutGrid;
class QWidget;

namespace CV2004RotinasForms {

// The icon keys every bar gets, in order.
const QStringList &ChavesIcones();
// The main window's image list (BarImgGlobal): pictures by key, filled by the
// main window at start.
QHash<QString, QIcon> &BarImgGlobal();
// Whether the chart components loaded at start-up (set by the start routine).
bool &GraficosDisponiveis();
// Opens chart `numero` over the window whose side bar offers it (installed by
// the charts' windows, which check the user's right where the chart opens);
// none installed: the bar's chart items do nothing.
std::function<void(QWidget *janela, int numero)> &AbreGrafico();

// Loads the icons of ChavesIcones() from BarImgGlobal into the bar (or the
// window's BTBar). A key BarImgGlobal lacks leaves the bar without it.
void ConfiguraButtonBar(QWidget *janela, ButtonBar *barra = nullptr);
// Adds the groups "CFGMAPA" (listings) and, with comGraficos, "VERGRAF" (charts) of the window
// number for the current user. A number below 1 does nothing.
void CarregaListagensForm(QWidget *janela, qint32 numeroJanela, DbConnection &ligacao, bool comGraficos = true);
// Header texts 1 and 3 of the grid's print settings with their placeholders replaced.
void PreencheCabecalhoImpressao(LayoutGrid *grelha, const QString &codigo, const QString &descricao,
                                const QString &outro);
// "«[CODIGO]»", "«[DESCRICAO]»" (with or without accents, any case) and
// "«[OUTRO]»" replaced by the values; any other name by "???".
QString SubstituiMarcadores(const QString &texto, const QString &codigo, const QString &descricao,
                            const QString &outro);

} // namespace CV2004RotinasForms
