#include "frmRegistoPeriodo.h"

#include "core/Sessao.h"
#include "payroll/clsPeriodo.h"
#include "payroll/frmSelPeriodo.h"
#include "platform/db/DbConnection.h"
#include "shell/RecordWindow.h"

#include <QLineEdit>
#include <QSqlRecord>

namespace frmRegistoPeriodo {

void PeriodoDoDia(clsPeriodo &p, DbConnection *cn) {
  p.setAdoCn(cn);
  const QDate hoje = Sessao::atual().DataTrabalho.isValid() ? Sessao::atual().DataTrabalho : QDate::currentDate();
  p.Limpa(hoje);
  p.CarregaPeriodo(hoje);
}

bool EscolhePeriodo(RecordWindow &w, clsPeriodo &p, bool datas, const QString &titulo) {
  frmSelPeriodo d(&w);
  d.AdoCn = w.Ligacao();
  d.Periodo = &p;
  d.DatasOFF = !datas;
  d.Titulo = titulo;
  d.exec();
  return d.OkResult;
}

void NumeroDoFuncionario(RecordWindow &w, const QSqlRecord &linha) {
  if (w.Ligacao())
    w.Codigo()->setText(w.Ligacao()
                            ->scalar(QStringLiteral("SELECT NumPessoa FROM Funcionario WHERE IdPessoa = ?"),
                                     {linha.value(QStringLiteral("IdPessoa"))})
                            .toString()
                            .trimmed());
}

} // namespace frmRegistoPeriodo
