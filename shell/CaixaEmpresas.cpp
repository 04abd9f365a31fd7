#include "CaixaEmpresas.h"

#include "core/RotinasLigacao.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>
#include <QSqlQuery>

namespace CaixaEmpresas {

bool Preenche(QComboBox *caixa, qint64 escolhida) {
  const QSignalBlocker bloqueio(caixa);
  caixa->clear();
  const Sessao &s = Sessao::atual();
  QString erro;
  auto cn = DbConnection::open(CV2004RotinasBase::DecifraSenhaLigacao(s.LigacaoPrincipal),
                               DbTimeouts{s.TempoLigacao, s.TempoComando}, &erro);
  QSqlQuery q;
  if (!cn || !cn->query(q, QStringLiteral("SELECT IdEmp, CodEmp, NomeEmp FROM Empresas ORDER BY CodEmp"))) {
    QString msg = QStringLiteral("FALHA AO LER AS EMPRESAS");
    CV2004RotinasBase::MostraErro(msg, 0, 0, cn ? cn->lastError() : erro);
    return false;
  }
  while (q.next())
    caixa->addItem(q.value(1).toString().trimmed() + QStringLiteral(" - ") + q.value(2).toString().trimmed(),
                   q.value(0).toLongLong());
  caixa->setCurrentIndex(caixa->findData(escolhida));
  return true;
}

bool EmpresaOrigem(const QCheckBox *outra, const QComboBox *caixa, qint64 propria, qint64 &empresa) {
  if (!outra->isChecked()) {
    empresa = propria;
    return true;
  }
  if (caixa->currentIndex() < 0)
    return false;
  empresa = caixa->currentData().toLongLong();
  return true;
}

} // namespace CaixaEmpresas
