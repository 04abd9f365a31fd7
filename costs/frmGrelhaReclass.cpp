/*
 * Gives the grid windows of the reclassified lines their common parts: the side bar, the moves
 * along the rows with the closing, and the number formats. The side bar hands a clicked item's key
 * to the window's own handler, which can pass the movement keys back to Movimento.
 */
#include "frmGrelhaReclass.h"

#include "core/CV2004RotinasFormsBarra.h"
#include "forms/JanelaPrincipal.h"
#include "payroll/ConfigBase.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/Cls2004Ano.h"

namespace frmGrelhaReclass {

ButtonBar *BarraLateral(QWidget *janela, const QString &grupo, const QString &legenda,
                        const QVector<QPair<QString, QString>> &itens, std::function<void(const QString &)> accao) {
  auto *b = new ButtonBar(janela);
  b->setObjectName(QStringLiteral("BTBar"));
  // Each item shows the main window's shared side-bar picture of its key.
  b->setIconsByItemKey(true);
  b->addGroup(grupo, legenda);
  for (const auto &[chave, texto] : itens)
    b->addItem(grupo, chave, texto);
  CV2004RotinasForms::ConfiguraButtonBar(janela, b);
  b->setCurrentGroup(grupo);
  // The handler is moved into the connection, which keeps it alive after this function returns;
  // with janela as context, the connection ends when the window is destroyed.
  QObject::connect(b, &ButtonBar::itemClicked, janela,
                   [accao = std::move(accao)](const QString &, const ButtonBarItem &item) { accao(item.key); });
  b->setFixedWidth(160);
  return b;
}

bool Movimento(QWidget &janela, LayoutGrid &g, const QString &chave) {
  if (chave == QLatin1String("MOVETOP"))
    g.moveFirst();
  else if (chave == QLatin1String("MOVEPREV"))
    g.movePrevious();
  else if (chave == QLatin1String("MOVENEXT"))
    g.moveNext();
  else if (chave == QLatin1String("MOVEBOTTOM"))
    g.moveLast();
  else if (chave == QLatin1String("SAIR"))
    (janela.parentWidget() && janela.parentWidget()->inherits("QMdiSubWindow") ? janela.parentWidget() : &janela)
        ->close();
  else
    return false;
  return true;
}

QString FormatoNumero(bool percentagem) {
  const QString base =
      percentagem ? ConfigBase::daSessao().PercentagemFormato() : Cls2004Ano::atual().FormatoMoedaMostrado();
  // The blank sections go last because a format's sections count by position. With no format
  // configured the result is "#,##0.00; ; ".
  return (base.isEmpty() ? QStringLiteral("#,##0.00") : base) + QStringLiteral("; ; ");
}

void Acompanha(QWidget *janela, const QString &modulo, const QString &operacao, bool paineis) {
  JanelaPrincipal::AcompanhaJanela(janela, modulo, operacao, paineis);
}

} // namespace frmGrelhaReclass
