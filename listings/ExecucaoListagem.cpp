#include "ExecucaoListagem.h"

#include <QRegularExpression>
#include <QSqlRecord>

ExecucaoListagem::ExecucaoListagem(const QString &cadeiaLigacao, const DbTimeouts &tempos, ContextoSqlListagem ctx,
                                   const QString &nome)
    : m_cadeia(cadeiaLigacao), m_tempos(tempos), m_sql(std::move(ctx)), m_nome(nome) {
  m_sql.MeuNome = nome;
}

ExecucaoListagem::~ExecucaoListagem() = default;

bool ExecucaoListagem::Corre(const QString &sql, Cls2004ListaParSql *parametros,
                             const std::function<void(const QSqlQuery &)> &linha, QString &erro, QStringList *colunas) {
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
    if (const QString fim = TerminaTransaccao(texto); !fim.isEmpty()) {
      erro = QStringLiteral("%1: o comando \"%2\" terminaria a transacção da listagem e não é permitido.")
                 .arg(m_nome, fim);
      return false;
    }
    m_sql.LigaBases(texto, *cn);
    if (!cn->begin())
      throw ErroListagem(cn->lastError());
    aberta = true;
    m_sql.ProcessarComandos(texto, *cn);
    const QString consulta = m_sql.RetiraComandosSQL(texto);
    QSqlQuery q;
    if (!cn->query(q, consulta, m_valores)) {
      erro = QStringLiteral("A SQL da %1 falhou na base de dados: %2").arg(m_nome, cn->lastError());
    } else {
      if (colunas) {
        const QSqlRecord r = q.record();
        for (int i = 0; i < r.count(); ++i)
          colunas->append(r.fieldName(i));
      }
      while (linha && q.next())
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

QString ExecucaoListagem::TerminaTransaccao(const QString &sql) {
  // Statements end at ";" and at the edges of command blocks ("#[", "]#"),
  // outside quotes and comments; each one's first word (and the second for
  // "ROLLBACK TO", which stays inside, and "START TRANSACTION") decides.
  QStringList inicios;
  QString actual;
  QChar aspa;
  for (qsizetype i = 0; i < sql.size(); ++i) {
    const QChar c = sql.at(i);
    if (!aspa.isNull()) {
      if (c == aspa)
        aspa = QChar();
      continue;
    }
    if (c == QLatin1Char('\'') || c == QLatin1Char('"')) {
      aspa = c;
      actual += QLatin1Char(' ');
      continue;
    }
    if (c == QLatin1Char('-') && sql.mid(i, 2) == QLatin1String("--")) {
      const qsizetype fim = sql.indexOf(QLatin1Char('\n'), i);
      i = fim < 0 ? sql.size() : fim;
      actual += QLatin1Char(' ');
      continue;
    }
    if (c == QLatin1Char('/') && sql.mid(i, 2) == QLatin1String("/*")) {
      const qsizetype fim = sql.indexOf(QLatin1String("*/"), i + 2);
      i = fim < 0 ? sql.size() : fim + 1;
      actual += QLatin1Char(' ');
      continue;
    }
    const bool bloco = (c == QLatin1Char('#') && sql.mid(i, 2) == QLatin1String("#[")) ||
                       (c == QLatin1Char(']') && sql.mid(i, 2) == QLatin1String("]#"));
    if (c == QLatin1Char(';') || bloco) {
      inicios << actual;
      actual.clear();
      if (bloco)
        ++i;
      continue;
    }
    actual += c;
  }
  inicios << actual;
  static const QRegularExpression palavras(QStringLiteral("^\\s*([A-Za-z]+)(?:\\s+([A-Za-z]+))?"));
  for (const QString &t : inicios) {
    const auto m = palavras.match(t);
    if (!m.hasMatch())
      continue;
    const QString a = m.captured(1).toUpper(), b = m.captured(2).toUpper();
    if (a == QLatin1String("ROLLBACK") && b == QLatin1String("TO"))
      continue;
    if ((a == QLatin1String("START") || a == QLatin1String("PREPARE")) && b != QLatin1String("TRANSACTION"))
      continue;
    for (const char *k : {"COMMIT", "ROLLBACK", "END", "BEGIN", "ABORT", "START", "RELEASE", "PREPARE"})
      if (a == QLatin1String(k))
        return a;
  }
  return QString();
}
