#include "frmTabPadrao.h"

#include "forms/RecordWindow.h"
#include "platform/widgets/ButtonBar.h"

#include <QTabWidget>

#include <algorithm>

namespace frmTabPadrao {

void ItemPasta(RecordWindowConfig &c, const QString &chave, const QString &pasta) {
  c.comandosBarra << RecordWindowConfig::ComandoBarra{c.grupoFicha, chave, pasta, [pasta](RecordWindow &w) {
                                                        QTabWidget *pastas = w.Pastas();
                                                        if (!pastas || w.EmInsercao())
                                                          return;
                                                        for (int i = 0; i < pastas->count(); ++i)
                                                          if (pastas->tabText(i) == pasta && pastas->isTabEnabled(i)) {
                                                            pastas->setCurrentIndex(i);
                                                            pastas->setFocus();
                                                          }
                                                      }};
  // After the card group's own items ("Geral" first).
  c.preparaJanela += [chave, pasta](RecordWindow &w) {
    ButtonBar *barra = w.Barra();
    const QString grupo = w.Config().grupoFicha;
    if (barra && barra->removeItem(grupo, chave))
      barra->addItem(grupo, chave, pasta);
  };
}

void CarimbosComoGuardados(RecordWindowConfig &c, bool visiveis) {
  for (GridColumn &g : c.colunasExtra) {
    if (g.key == QLatin1String("Registo")) {
      g.description = QStringLiteral("Data de Registo Obra");
      g.format = g.groupFormat = QStringLiteral("yyyy-MM-dd");
    } else if (g.key == QLatin1String("ControloUser")) {
      g.caption = QStringLiteral("User");
    } else if (g.key == QLatin1String("ControloData")) {
      g.caption = QStringLiteral("Últ. Alteração");
      g.width = 1200;
      g.format = g.groupFormat = QStringLiteral("yyyy-MM-dd");
    } else {
      continue;
    }
    g.visible = visiveis;
  }
}

} // namespace frmTabPadrao
