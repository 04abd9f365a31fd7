#include "clsAnoAbt.h"

#include "Cls2004Ano.h"
#include "ClsAppContexto.h"
#include "RotinasAnoNovo.h"
#include "core/RotinasLigacao.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"

#include <QSqlQuery>

namespace {

DbTimeouts tempos() {
  const Sessao &s = Sessao::atual();
  return DbTimeouts{s.TempoLigacao, s.TempoComando};
}

} // namespace

clsAnoAbt::clsAnoAbt()
    : m_EmpresaID(ClsAppContexto::atual().EmpresaID()), m_Ano(Cls2004Ano::atual().Ano()),
      m_LigacaoPrincipal(Sessao::atual().LigacaoPrincipal), m_LigacaoAno(Sessao::atual().LigacaoAno) {}

bool clsAnoAbt::falha(const QString &m) {
  m_MsgErro = m;
  return false;
}

bool clsAnoAbt::CarregaAnos(qint64 empresa, QList<AnoRegistado> &anos, int &escolhido) {
  anos.clear();
  escolhido = -1;
  QString erro;
  auto cn = DbConnection::open(CV2004RotinasBase::DecifraSenhaLigacao(m_LigacaoPrincipal), tempos(), &erro);
  if (!cn)
    return falha(erro);
  QSqlQuery q;
  if (!cn->query(q, QStringLiteral("SELECT IdAnoCTB, AnoEmpCtb FROM AnosInfo WHERE IdEmpCTB = ? ORDER BY AnoEmpCtb"),
                 {empresa}))
    return falha(cn->lastError());
  const QString trabalho = m_Ano.trimmed();
  while (q.next()) {
    const QString a = q.value(1).toString().trimmed();
    if (a.compare(trabalho, Qt::CaseInsensitive) == 0)
      continue;
    anos.append({a, q.value(0).toLongLong()});
    if (a < trabalho)
      escolhido = int(anos.size()) - 1;
  }
  return true;
}

bool clsAnoAbt::LimparHistorico(DbConnection &c) {
  bool ok = false;
  const int ano = m_Ano.trimmed().toInt(&ok);
  QString erro;
  auto falhaLigacao = [&](const QString &e) {
    return falha(QStringLiteral("FALHA NA LIGAÇÃO À BASE DE DADOS") + QChar('\n') + e);
  };
  auto passo = [this](int feitos) {
    if (OnPasso)
      OnPasso(feitos);
  };
  passo(0);
  // The periods' dates take the working year: one that is no year fails here.
  if (!ok || ano < 1 || ano > 9999)
    return falhaLigacao(QStringLiteral("O ano de trabalho \"%1\" não é um ano.").arg(m_Ano));
  if (!RotinasAnoNovo::RolaPeriodos(c, ano, erro))
    return falhaLigacao(erro);
  passo(1);
  int feitos = 1;
  if (!RotinasAnoNovo::LimpaMovimentos(c, erro, [&] { passo(++feitos); }))
    return falhaLigacao(erro);
  if (!c.exec(QStringLiteral("UPDATE ConfigBase SET NumUltRecibo = 0 WHERE IdConf = 1")))
    return falhaLigacao(c.lastError());
  passo(PassosRolagem);
  return true;
}

bool clsAnoAbt::ExecutarAbertura() {
  m_MsgErro.clear();
  std::unique_ptr<DbConnection> origem;
  QString erro;
  if (m_CopiarAno) {
    qint64 empresaOrigem = m_EmpresaID;
    if (m_OutraEmpresa) {
      if (m_EmpresaOrigemID < 0)
        return falha(QStringLiteral("EMPRESA ORIGEM NÃO ESTÁ SELECCIONADA"));
      empresaOrigem = m_EmpresaOrigemID;
    }
    if (m_AnoOrigem.trimmed().isEmpty())
      return falha(QStringLiteral("ANO ORIGEM NÃO ESTÁ SELECCIONADO"));
    QString base;
    {
      auto cp = DbConnection::open(CV2004RotinasBase::DecifraSenhaLigacao(m_LigacaoPrincipal), tempos(), &erro);
      if (!cp)
        return falha(QStringLiteral("Não foi possível estabelecer a ligação à Base de Dados.") + QChar('\n') + erro);
      QSqlQuery q;
      if (!cp->query(q, QStringLiteral("SELECT LigacaoCTB FROM AnosInfo WHERE IdEmpCTB = ? AND TRIM(AnoEmpCtb) = ?"),
                     {empresaOrigem, m_AnoOrigem.trimmed()}) ||
          !q.next())
        return falha(QStringLiteral("ANO NÃO ENCONTRADO OU NÃO SELECCIONADO"));
      base = q.value(0).toString().trimmed();
    }
    QString baseAno;
    CV2004RotinasBase::BaseDaLigacao(m_LigacaoAno, baseAno);
    // Copying a database onto itself would empty every table it copies.
    if (base.compare(baseAno.trimmed(), Qt::CaseInsensitive) == 0)
      return falha(QStringLiteral("O ano de origem usa a Base de Dados do ano de trabalho. Escolha outro ano."));
    if (DbConnectionInfo::isValidDatabaseName(base))
      origem = DbConnection::open(CV2004RotinasBase::LigacaoComBase(m_LigacaoAno, base), tempos(), &erro);
    if (!origem)
      return falha(QStringLiteral("A Base de Dados de origem %1 não está acessível.").arg(base) + QChar('\n') + erro);
  }

  auto destino = DbConnection::open(m_LigacaoAno, tempos(), &erro);
  if (!destino)
    return falha(QStringLiteral("FALHA NA LIGAÇÃO À BASE DE DADOS") + QChar('\n') + erro);
  DbTransaction tx(*destino);
  if (!tx.isOpen())
    return falha(QStringLiteral("FALHA NA LIGAÇÃO À BASE DE DADOS") + QChar('\n') + destino->lastError());
  if (origem && !RotinasAnoNovo::CopiarTabelas(RotinasAnoNovo::TabelasAbertura(), *destino, *origem, erro, OnTabela,
                                               OnAvisoCopia, BarraCopia))
    return falha(erro);
  if (!LimparHistorico(*destino))
    return false;
  if (!tx.commit())
    return falha(QStringLiteral("FALHA NA LIGAÇÃO À BASE DE DADOS") + QChar('\n') + destino->lastError());
  return true;
}
