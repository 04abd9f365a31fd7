#pragma once
// One run of a listing's SQL: on a connection of its own, inside a
// transaction that is rolled back at its end, so that its command blocks and
// work tables change nothing in the database and no other window or
// workstation sees them.
#include "cls2022ListarFazSQL.h"

#include <QSqlQuery>
#include <functional>
#include <memory>

class ExecucaoListagem {
public:
  // `nome` names the listing in the messages ("Listagem Nº 4100").
  ExecucaoListagem(const QString &cadeiaLigacao, const DbTimeouts &tempos, ContextoSqlListagem ctx,
                   const QString &nome);
  ~ExecucaoListagem();

  cls2022ListarFazSQL &construtor() { return m_sql; }
  // Prepares the SQL (placeholders, tokens, command blocks) and opens its
  // query; `linha` receives each row. False with a Portuguese message naming
  // the listing; the transaction is rolled back either way.
  bool Corre(const QString &sql, Cls2004ListaParSql *parametros, const std::function<void(const QSqlQuery &)> &linha,
             QString &erro, QStringList *colunas = nullptr);
  // The first statement of the text (command blocks included) that would end
  // or open a transaction ("COMMIT", "ROLLBACK"...), in capitals; empty when
  // none. A run refuses such a text: it must stay inside its transaction.
  static QString TerminaTransaccao(const QString &sql);
  bool Erros() const { return m_sql.Erros(); }
  // Values bound, in order, to the "?" of the query the next runs open (a
  // chart's parameters); none by default.
  void setValores(QVariantList valores) { m_valores = std::move(valores); }

private:
  QString m_cadeia;
  DbTimeouts m_tempos;
  cls2022ListarFazSQL m_sql;
  QString m_nome;
  QVariantList m_valores;
};
