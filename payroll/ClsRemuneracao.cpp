#include "ClsRemuneracao.h"

#include "LeituraValores.h"
#include "platform/db/DbConnection.h"

#include <QSqlRecord>
#include <stdexcept>

using namespace LeituraValores;

bool ClsRemuneracao::LoadInfo(int idCodRem, const QString &codigo, int modo) {
  falhou_ = existe_ = false;
  mensagem_.clear();
  codigo_.clear();
  descricao_.clear();
  id_ = 0;
  if (!cn_) {
    mensagem_ = QStringLiteral("Falha na pesquisa:sem ligação à base de dados do ano.");
    falhou_ = true;
    return false;
  }
  QSqlQuery q;
  bool ok = false;
  if (modo == 1) {
    ok = cn_->query(q, QStringLiteral("SELECT * FROM CodRemuneracoes WHERE IdCodRem = ?"), {idCodRem});
  } else {
    // Codes are stored with each apostrophe as "´".
    QString cod = codigo;
    cod.replace(QLatin1Char('\''), QChar(0x00B4));
    ok = cn_->query(q, QStringLiteral("SELECT * FROM CodRemuneracoes WHERE CodRem = ?"), {cod});
  }
  if (!ok) {
    mensagem_ = QStringLiteral("Falha na pesquisa:") + cn_->lastError();
    falhou_ = true;
    return false;
  }
  if (!q.next())
    return false;
  const QSqlRecord r = q.record();
  auto c = [&r](const char *n) { return campo(r, QString::fromLatin1(n)); };
  id_ = inteiro(c("IdCodRem"));
  codigo_ = texto(c("CodRem"));
  descricao_ = texto(c("DescCodRem"));
  tipo_ = inteiro(c("TipoCodRem"));
  coeficiente_ = decimal(c("Coeficiente"));
  unidadeBase_ = inteiro(c("VALBASE"));
  unidadeDivisor_ = inteiro(c("VALUNIT"));
  unidadeFactor_ = inteiro(c("VALREF"));
  divisorFixo_ = decimal(c("DivisorRem"));
  valorRemuneracao_ = decimal(c("ValorRem"));
  notEditValUnit_ = inteiro(c("FLAG1"));
  existe_ = true;
  return true;
}

Money ClsRemuneracao::ValorRemuneracaoNaFicha(int idPessoa) {
  existeNaFicha_ = false;
  if (!cn_)
    return Money();
  QSqlQuery q;
  if (!cn_->query(
          q, QStringLiteral("SELECT ValorRem FROM Remuneracoes WHERE IdCodRem = ? AND IdPessoa = ? ORDER BY IdRem"),
          {id_, idPessoa}))
    throw std::runtime_error(cn_->lastError().toStdString());
  if (!q.next())
    return Money();
  existeNaFicha_ = true;
  return decimal(q.value(0));
}
