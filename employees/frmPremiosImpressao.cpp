// The prize window's printing: PREVIEW shows the list of the period's prizes,
// or on the card the prize's lines titled with its slip and employee;
// IMPRIMIR prints the list.
#include "frmPremios.h"

#include "core/RotinasMensagem.h"
#include "forms/GrelhaLinhas.h"
#include "forms/RecordWindow.h"
#include "listings/ImpressaoGrelha.h"
#include "listings/frm2004Preview.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"

#include <QLineEdit>

namespace frmPremios {

void Imprime(RecordWindow &w, GrelhaLinhas *linhas, const QString &recibo, bool directo) {
  if (!w.FichaVisivel()) {
    if (w.Grelha()->rowCount() == 0)
      return;
    if (directo) {
      // The list grid prints itself, with its page on every page's footer.
      w.Grelha()->fetchAll();
      QString erro;
      if (!ImpressaoGrelha::ImprimeLinhasSemDialogo(*w.Grelha(), &erro, frm2004Preview::RodapePaginas()) &&
          !erro.isEmpty())
        CV2004RotinasBase::Mensagem(erro, w.windowTitle(), 2, 0, &w);
      return;
    }
    auto *p = new frm2004Preview(w.Grelha(), &w, frm2004Preview::RodapePaginas());
    p->setAttribute(Qt::WA_DeleteOnClose);
    p->setWindowTitle(QStringLiteral("Pré-Visualizar Lista de Recibos"));
    p->show();
    return;
  }
  if (directo || !linhas)
    return;
  LayoutGrid *g = linhas->Grelha();
  GridLayout::Print &impressao = g->printSettings();
  impressao.header1 = QStringLiteral("\nReclassificações");
  impressao.header3 = QStringLiteral("RECLASSIFICAÇÕES DE RECIBOS");
  const QString numero = recibo.isEmpty() ? QStringLiteral("0") : recibo;
  const QString nome = w.Ligacao()
                           ? w.Ligacao()
                                 ->scalar(QStringLiteral("SELECT NomePessoa FROM Funcionario WHERE NumPessoa = ?"),
                                          {w.Codigo()->text().trimmed()})
                                 .toString()
                                 .trimmed()
                           : QString();
  g->setTag(QStringLiteral("Recibo Nº %1 do Funcionário %2 - %3").arg(numero, w.Codigo()->text().trimmed(), nome));
  auto *p = new frm2004Preview(g, &w, frm2004Preview::RodapePaginas());
  p->setAttribute(Qt::WA_DeleteOnClose);
  p->setWindowTitle(QStringLiteral("Pré-Visualizar Reclassificações"));
  p->show();
}

} // namespace frmPremios
