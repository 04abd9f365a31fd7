#include "ExecucaoListagem.h"

ExecucaoListagem::ExecucaoListagem(const QString &cadeiaLigacao, const DbTimeouts &tempos, ContextoSqlListagem ctx,
                                   const QString &nome)
    : m_cadeia(cadeiaLigacao), m_tempos(tempos), m_sql(std::move(ctx)), m_nome(nome) {
  m_sql.MeuNome = nome;
}

ExecucaoListagem::~ExecucaoListagem() = default;

bool ExecucaoListagem::Corre(const QString &sql, Cls2004ListaParSql *parametros,
                             const std::function<void(const QSqlQuery &)> &linha, QString &erro) {
  QString falha;
  std::unique_ptr<DbConnection> cn = DbConnection::open(m_cadeia, m_tempos, &falha);
  if (!cn) {
    erro = QStringLiteral("%1: não foi possível abrir a base de dados (%2).").arg(m_nome, falha);
    return false;
  }
  bool ok = false;
  bool aberta = false;
  try {
    m_sql.ListaParametros = parametros;
    QString texto = m_sql.ProcessarSQLFiltro(sql);
    m_sql.SubstituirConfiguracoes(texto);
    m_sql.LigaBases(texto, *cn);
    if (!cn->begin())
      throw ErroListagem(cn->lastError());
    aberta = true;
    m_sql.ProcessarComandos(texto, *cn);
    const QString consulta = m_sql.RetiraComandosSQL(texto);
    QSqlQuery q;
    if (!cn->query(q, consulta)) {
      erro = QStringLiteral("A SQL da %1 falhou na base de dados: %2").arg(m_nome, cn->lastError());
    } else {
      while (q.next())
        if (linha)
          linha(q);
      q.finish();
      ok = true;
    }
  } catch (const ErroListagem &e) {
    erro = QStringLiteral("%1: %2").arg(m_nome, e.mensagem());
  }
  if (aberta)
    cn->rollback();
  return ok;
}
