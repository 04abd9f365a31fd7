#include "RegistoBaseDados.h"

#include "core/RotinasLigacao.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"

#include <QSqlQuery>

namespace RegistoBaseDados {

namespace {

const QString kSemLigacao = QStringLiteral("Não foi possível estabelecer a ligação à Base de Dados.");
const QString kSemLinha = QStringLiteral("A linha de configuração não ficou registada.");

DbTimeouts tempos() {
  const Sessao &s = Sessao::atual();
  return DbTimeouts{s.TempoLigacao, s.TempoComando};
}

} // namespace

bool EscreveRegisto(DbConnection &c, const QString &ano, qint64 empresa, QString &erro) {
  const QString emp = QString::number(empresa);
  DbTransaction tx(c);
  if (!tx.isOpen()) {
    erro = c.lastError();
    return false;
  }
  const QVariant existe = c.scalar(QStringLiteral("SELECT COUNT(*) FROM ConfigBase WHERE IdConf = 1"));
  if (!existe.isValid()) {
    erro = c.lastError();
    return false;
  }
  const bool ok =
      existe.toInt() > 0
          ? c.exec(QStringLiteral("UPDATE ConfigBase SET FormatoBasePrecoUnitario = ?, FormatoBaseQuantidade = ? "
                                  "WHERE IdConf = 1"),
                   {ano, emp})
          : c.exec(QStringLiteral("INSERT INTO ConfigBase (IdConf, FormatoBasePrecoUnitario, FormatoBaseQuantidade) "
                                  "VALUES (1, ?, ?)"),
                   {ano, emp});
  if (!ok) {
    erro = c.lastError();
    return false;
  }
  if (c.scalar(QStringLiteral("SELECT COUNT(*) FROM ConfigBase WHERE IdConf = 1 AND FormatoBasePrecoUnitario = ? "
                              "AND FormatoBaseQuantidade = ?"),
               {ano, emp})
          .toInt() != 1) {
    erro = kSemLinha;
    return false;
  }
  if (!tx.commit()) {
    erro = c.lastError();
    return false;
  }
  return true;
}

bool RegistaBaseDados(const QString &base, const QString &ano, qint64 empresa, QString &mensagem,
                      const QString &ligacaoPrincipal) {
  const QString principal = CV2004RotinasBase::DecifraSenhaLigacao(
      ligacaoPrincipal.isEmpty() ? Sessao::atual().LigacaoPrincipal : ligacaoPrincipal);
  const QString nome = base.trimmed();
  mensagem = kSemLigacao;
  // A name is only ever a database of the installation: never a path or a
  // string that opens something else, and never created by the attempt.
  if (!DbConnectionInfo::isValidDatabaseName(nome))
    return false;
  auto cn = DbConnection::open(CV2004RotinasBase::LigacaoComBase(principal, nome), tempos());
  if (!cn || !cn->tableExists(QStringLiteral("ConfigBase")))
    return false;

  const QString emp = QString::number(empresa);
  const QString outraEmpresa =
      QStringLiteral("A Base de Dados %1 está registada noutra empresa e não pode ser registada nesta.").arg(nome);
  // Whose is it now? The pair already in the database...
  {
    QSqlQuery q;
    if (!cn->query(q, QStringLiteral("SELECT FormatoBaseQuantidade FROM ConfigBase WHERE IdConf = 1")))
      return false;
    if (q.next()) {
      const QString dono = q.value(0).toString().trimmed();
      if (!dono.isEmpty() && dono != emp) {
        mensagem = outraEmpresa;
        return false;
      }
    }
  }
  // ...and the years of other companies that name it.
  {
    auto principalCn = DbConnection::open(principal, tempos());
    if (!principalCn)
      return false;
    const QVariant n = principalCn->scalar(
        QStringLiteral("SELECT COUNT(*) FROM AnosInfo WHERE LOWER(TRIM(LigacaoCTB)) = LOWER(?) AND IdEmpCTB <> ?"),
        {nome, empresa});
    if (!n.isValid())
      return false;
    if (n.toInt() > 0) {
      mensagem = outraEmpresa;
      return false;
    }
  }
  QString erro;
  // Only a write that ran and left no row is told as such; a refused
  // statement ends as every other failure does.
  if (!EscreveRegisto(*cn, ano.trimmed(), empresa, erro)) {
    if (erro == kSemLinha)
      mensagem = QStringLiteral("Falha ao Registar a Base de Dados");
    return false;
  }
  mensagem = QStringLiteral("Base de Dados Registada com Sucesso.");
  return true;
}

bool UltimoReciboSistema(qint64 &numero, QString &erro, const QString &ligacaoAno) {
  const QString lig = ligacaoAno.isEmpty() ? Sessao::atual().LigacaoAno : ligacaoAno;
  auto cn = DbConnection::open(lig, tempos(), &erro);
  if (!cn)
    return false;
  QSqlQuery q;
  if (!cn->query(q, QStringLiteral("SELECT MAX(NumRecibo) AS Maior FROM RecibosReclass")) || !q.next()) {
    erro = cn->lastError();
    return false;
  }
  numero = q.value(0).isNull() ? 0 : q.value(0).toLongLong();
  return true;
}

} // namespace RegistoBaseDados
