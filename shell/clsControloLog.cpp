#include "clsControloLog.h"

#include "ClsAppContexto.h"
#include "clsMasterLog.h"
#include "core/RotinasEsquema.h"

bool clsControloLog::escreve(qint16 local, qint32 idRef, qint16 estado, const QString &desc, const QString &valor,
                             const QString &obs) {
  return clsMasterLog::Escreve(m_AdoCn, local, idRef, estado, desc, valor, obs, m_status, m_Message);
}

bool clsControloLog::LogListagem(qint16 Operacao, qint32 Numero, const QString &Notas, const QString &Observacoes) {
  return escreve(14, Numero, Operacao, Notas, QString::number(CV2004RotinasBase::TipoTabelaListagens()), Observacoes);
}

bool clsControloLog::LogEspecial(qint16 Operacao, const QString &Notas, const QString &Observacoes) {
  const qint32 versao =
      ClsAppContexto::VersaoMaior * 10000 + ClsAppContexto::VersaoMenor * 1000 + ClsAppContexto::VersaoRevisao;
  return escreve(7, versao, Operacao, Notas, QStringLiteral("0"), Observacoes);
}

bool clsControloLog::LogUserAlterouSenha(qint32 UserID, const QString &Notas) {
  return escreve(15, UserID, 5, Notas, QStringLiteral("0"), QStringLiteral("Senha modificada"));
}

bool clsControloLog::LogUserEliminado(qint32 UserID, const QString &Notas) {
  return escreve(15, UserID, 6, Notas, QStringLiteral("0"), QStringLiteral("Utizador foi eliminado"));
}

bool clsControloLog::LogUserEditar(qint32 UserID, qint16 iAtivo, qint16 iLivre, const QString &sEmail,
                                   const QString &sCodUser, const QString &Permissoes) {
  const QString valor = QString::number(iAtivo * 10 + iLivre);
  const QString p = Permissoes.leftJustified(1000, QLatin1Char(' '), true);
  for (qint16 parte = 0; parte < 4; ++parte)
    if (!escreve(15, UserID, parte, sCodUser, valor, p.mid(parte * 250, 250)))
      return false;
  const QString obs = (QStringLiteral("%1").arg(iAtivo, 2, 10, QLatin1Char('0')) +
                       QStringLiteral("%1").arg(iLivre, 2, 10, QLatin1Char('0')) + sEmail)
                          .left(250);
  return escreve(15, UserID, 4, sCodUser, valor, obs);
}
