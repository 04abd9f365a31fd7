#include "RegrasAnos.h"

#include "ServicosAno.h"
#include "core/RotinasSql.h"
#include "platform/db/DbConnection.h"

#include <QDate>

namespace RegrasAnos {

QString CodigoAno(const QString &texto) {
  bool ok = false;
  const int ano = texto.trimmed().toInt(&ok);
  // "0000" is a code like any other: the card stores the year it shows.
  if (!ok || ano < 0 || ano > 9999)
    return QString();
  return QStringLiteral("%1").arg(ano, 4, 10, QLatin1Char('0'));
}

QString TextoAnoRepetido(const QString &ano) {
  return QStringLiteral("O ano %1 já existe nesta empresa.").arg(ano);
}

// Inside the save's transaction: another workstation may have stored the
// same year for the company since the code was looked up.
bool Regras(DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r, QString &erro) {
  const QString ano = CodigoAno(r.codigo);
  const QVariant outros =
      cn.scalar(QStringLiteral("SELECT COUNT(*) FROM AnosInfo WHERE IdEmpCTB = ? AND AnoEmpCTB = ? AND IdAnoCTB <> ?"),
                {ctx.empresa, ano, r.novo ? 0 : r.id.toLongLong()});
  if (!outros.isValid())
    erro = cn.lastError();
  else if (outros.toInt() > 0)
    erro = TextoAnoRepetido(ano);
  return outros.isValid() && outros.toInt() == 0;
}

// After the row: its company (a new row) and the stamps of the change.
bool GravaControlo(DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r, QString &erro) {
  const qint64 id = r.id.toLongLong();
  if (id <= 0) {
    erro = QStringLiteral("IDENTIFICAÇÃO INTERNA IGUAL A ZERO");
    return false;
  }
  const QDate hoje = ctx.dataTrabalho;
  QStringList sets{QStringLiteral("ControloUser = ?"), QStringLiteral("ControloData = ?")};
  QVariantList valores{CV2004RotinasBase::TextoGuardado(ctx.utilizador), hoje};
  if (r.novo) {
    sets << QStringLiteral("IdEmpCTB = ?") << QStringLiteral("Registo = ?");
    valores << ctx.empresa << hoje;
  }
  valores << id;
  if (cn.exec(QStringLiteral("UPDATE AnosInfo SET ") + sets.join(QStringLiteral(", ")) +
                  QStringLiteral(" WHERE IdAnoCTB = ?"),
              valores))
    return true;
  erro = cn.lastError();
  return false;
}

// The working year's payroll values, stored last: when they fail, the row
// is not stored either.
bool GravaValoresRecibo(DbConnection &, RegistoDados &r, QString &erro) {
  if (!r.extra.contains(QStringLiteral("ValoresRecibo")))
    return true;
  return ServicosAno::gravaValoresRecibo()(
      r.extra.value(QStringLiteral("ValoresRecibo")).value<ServicosAno::ValoresRecibo>(), erro);
}

} // namespace RegrasAnos
