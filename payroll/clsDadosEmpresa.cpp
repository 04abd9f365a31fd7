/*
 * Counts the calendar days, the working days and the company's calendar entries between two dates.
 * CarregaDadosEmpresa reads the company calendar first, because the working days are the period's
 * count less the entries that fall on a working day. The counts are zeroed at the start, so a
 * failure leaves 0 with the reason in msgErro_.
 */
#include "clsDadosEmpresa.h"

#include "LeituraValores.h"
#include "PayrollContext.h"
#include "core/RotinasSalarios.h"
#include "platform/db/DbConnection.h"

using namespace LeituraValores;

clsDadosEmpresa::clsDadosEmpresa(const PayrollContext &ctx) : ctx_(&ctx), cn_(ctx.AdoCn) {}

bool clsDadosEmpresa::CarregaDadosEmpresa(const QDate &primeiro, const QDate &ultimo) {
  inicioPer_ = primeiro;
  fimPer_ = ultimo;
  diasReais_ = diasUteis_ = diasOutros_ = diasFeriado_ = 0;
  diasCalendario_.clear();
  if (!cn_) {
    msgErro_ = QStringLiteral("Sem ligação à base de dados do ano.");
    return false;
  }
  QSqlQuery q;
  if (!cn_->query(
          q,
          QStringLiteral("SELECT IdData, sData, TipoData FROM CalendarioEmpresa WHERE sData >= ? AND sData <= ? "
                         "ORDER BY sData"),
          {textoData(primeiro), textoData(ultimo)})) {
    msgErro_ = cn_->lastError();
    return false;
  }
  const QString semana = ctx_->Omissao.WorkWeek();
  const QString util = ctx_->Omissao.Workday();
  int paragens = 0;
  int feriados = 0;
  while (q.next()) {
    const int tipo = inteiro(q.value(2));       // TipoData
    const QString diaTexto = texto(q.value(1)); // sData
    diasCalendario_.insert(diaTexto);
    const QDate dia = textoParaData(diaTexto);
    // A fresh copy for each day, so semana stays as read whatever the call does with its argument.
    QString mascara = semana;
    // An entry on a day off stays in diasCalendario_ but enters neither count.
    if (!Qvt2004Calendario::DiaUtil(dia, mascara, util))
      continue;
    if (tipo == 2)
      ++paragens;
    else if (tipo == 1)
      ++feriados;
  }
  diasFeriado_ = paragens;
  diasOutros_ = feriados;
  QString semanaUtil = QStringLiteral("0111110");
  // With 22 from DiasUteisPeriodo and one counted entry of each type, 20 remain.
  diasUteis_ = CV2004RotinasQvt::DiasUteisPeriodo(primeiro, ultimo, semanaUtil) - diasFeriado_ - diasOutros_;
  diasReais_ = CV2004RotinasQvt::DiasPeriodo(primeiro, ultimo);
  return true;
}
