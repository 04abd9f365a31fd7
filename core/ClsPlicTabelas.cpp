#include "ClsPlicTabelas.h"

#include "core/RotinasLigacao.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"
#include "platform/db/DbConnectionInfo.h"

#include <QSqlQuery>

ClsPlicTabelas::ClsPlicTabelas() {
  static const char *const nomes[NumTabelas] = {
      "Plic",      "PlicVersao",    "PlicAnexo",    "PlicLinha",    "PlicModelo", "PlicAtalho", "PlicLiga",
      "PlicPermi", "PlicViewPermi", "PlicGrupo",    "PlicGrpUsr",   "Users",      "UserLista",  "PlicClass",
      "PlicPasta", "PlicSP",        "PlicProcesso", "PlicEntidade", "Config",     "ConfigBase", "ConfigParam"};
  for (int i = 0; i < NumTabelas; ++i)
    m_nomes[i] = QString::fromLatin1(nomes[i]);
}

ClsPlicTabelas &ClsPlicTabelas::global() {
  static ClsPlicTabelas t;
  return t;
}

QString ClsPlicTabelas::LigacaoDocumentos() const {
  const Sessao &s = Sessao::atual();
  return CV2004RotinasBase::DecifraSenhaLigacao(CV2004RotinasBase::LigacaoComBase(
      s.LigacaoAno.trimmed().isEmpty() ? s.LigacaoPrincipal : s.LigacaoAno, m_bd.trimmed()));
}

void ClsPlicTabelas::setNome(Tabela t, const QString &nome) {
  if (t == Config || t == ConfigBase || t == ConfigParam || t < 0 || t >= NumTabelas)
    return;
  m_nomes[t] = nome;
}

QString ClsPlicTabelas::Nome(DbConnection &cn, Tabela t, QString *erro) const {
  if (t < 0 || t >= NumTabelas)
    return QString();
  // The stored name goes as it was set, quoted whole.
  return Qualifica(cn, m_bd, m_nomes[t], {}, erro, true);
}

QStringList ClsPlicTabelas::BasesProprias(DbConnection &cn) const {
  QStringList bases{cn.databaseName()};
  for (const QString &b : {m_bd.trimmed(), m_principal.trimmed()})
    if (!b.isEmpty() && !bases.contains(b, Qt::CaseInsensitive))
      bases << b;
  return bases;
}

QStringList ClsPlicTabelas::BasesConfiguradas(DbConnection &cn, QString *erro) const {
  QStringList bases = BasesProprias(cn);
  const QString atalhos = Nome(cn, Atalho, erro);
  const QString param = Nome(cn, ConfigParam, erro);
  if (atalhos.isEmpty() || param.isEmpty())
    return {};
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT DISTINCT BDAtalho FROM %1 UNION SELECT ValueCFG FROM %2 WHERE "
                                  "UPPER(TRIM(FieldCFG)) = 'BDPLC'")
                       .arg(atalhos, param))) {
    if (erro)
      *erro = cn.lastError();
    return {};
  }
  while (q.next()) {
    const QString b = q.value(0).toString().trimmed();
    if (!b.isEmpty() && !bases.contains(b, Qt::CaseInsensitive))
      bases << b;
  }
  return bases;
}

QString ClsPlicTabelas::Cita(const DbDialect &d, const QString &nome) {
  QString n = nome;
  n.replace('"', QStringLiteral("\"\""));
  // PostgreSQL folds the unquoted names it was created with to lower case.
  return '"' + (d.isPostgres() ? n.toLower() : n) + '"';
}

QString ClsPlicTabelas::Qualifica(DbConnection &cn, const QString &base, const QString &tabela,
                                  const QStringList &bases, QString *erro, bool tabelaComoEsta) {
  auto falha = [erro](const QString &m) {
    if (erro)
      *erro = m;
    return QString();
  };
  const QString b = base.trimmed();
  const QString t = tabelaComoEsta ? tabela : tabela.trimmed();
  if (!tabelaComoEsta && !DbConnectionInfo::isValidDatabaseName(t))
    return falha(QStringLiteral("NOME DE TABELA INVÁLIDO: %1").arg(tabela));
  if (b.isEmpty() || b.compare(cn.databaseName(), Qt::CaseInsensitive) == 0)
    return Cita(cn.dialect(), t);
  if (!DbConnectionInfo::isValidDatabaseName(b))
    return falha(QStringLiteral("NOME DE BASE DE DADOS INVÁLIDO: %1").arg(base));
  if (!bases.isEmpty()) {
    bool conhecida = false;
    for (const QString &x : bases)
      conhecida = conhecida || x.trimmed().compare(b, Qt::CaseInsensitive) == 0;
    if (!conhecida)
      return falha(QStringLiteral("A BASE DE DADOS %1 NÃO É UMA DAS BASES DE ARQUIVO CONFIGURADAS.").arg(b));
  }
  if (!cn.attach(b))
    return falha(cn.lastError());
  return Cita(cn.dialect(), b) + '.' + Cita(cn.dialect(), t);
}
