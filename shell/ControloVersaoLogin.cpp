#include "ControloVersaoLogin.h"

#include "Utilizadores.h"
#include "core/RotinasMensagem.h"
#include "platform/db/DbConnection.h"

namespace ControloVersaoLogin {

namespace {

bool passo(DbConnection &c, const QString &tabela, const QString &coluna, const QString &tipo, const QString &valor,
           const QString &prefixo, QString &mensagem) {
  if (c.columnExists(tabela, coluna))
    return true;
  DbTransaction tx(c);
  if (c.exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3").arg(tabela, coluna, tipo)) &&
      c.exec(QStringLiteral("UPDATE %1 SET %2 = %3").arg(tabela, coluna, valor)) && tx.commit())
    return true;
  mensagem = prefixo + c.lastError();
  return false;
}

} // namespace

bool ActualizaEmpresasAnos(DbConnection &c, QString &mensagem) {
  const QString versao = QStringLiteral("Controlo Versão:");
  const QString taxonomia = QStringLiteral("Controlo Taxonomia:");
  return passo(c, QStringLiteral("Empresas"), QStringLiteral("ActivaEmp"), QStringLiteral("SMALLINT DEFAULT 1"),
               QStringLiteral("1"), versao, mensagem) &&
         passo(c, QStringLiteral("AnosInfo"), QStringLiteral("TaxonomiaAno"), QStringLiteral("SMALLINT DEFAULT 0"),
               QStringLiteral("0"), taxonomia, mensagem) &&
         passo(c, QStringLiteral("Empresas"), QStringLiteral("TaxonomiaEmp"), QStringLiteral("SMALLINT DEFAULT 0"),
               QStringLiteral("0"), taxonomia, mensagem);
}

bool ActualizaUtilizadores(DbConnection &c) {
  DbTransaction tx(c);
  // A table that already has some of the columns gets the others, instead of
  // being refused at every log-in.
  const struct {
    const char *coluna, *tipo;
  } colunas[] = {{"ActivoUsr", "SMALLINT DEFAULT 0"}, {"LivrePwdUsr", "SMALLINT DEFAULT 0"},
                 {"EmailUsr", "VARCHAR(100)"},        {"ObsUsr", "VARCHAR(250)"},
                 {"Ctrl1Usr", "VARCHAR(20)"},         {"MudarSenhaUsr", "SMALLINT DEFAULT 0"}};
  bool ok = true;
  for (const auto &col : colunas) {
    const QString nome = QLatin1String(col.coluna);
    if (!c.columnExists(QStringLiteral("Users"), nome))
      ok = ok && c.exec(QStringLiteral("ALTER TABLE Users ADD COLUMN %1 %2").arg(nome, QLatin1String(col.tipo)));
  }
  ok = ok && c.exec(QStringLiteral("UPDATE Users SET ActivoUsr = 1, LivrePwdUsr = 1, Ctrl1Usr = 'OFF'"));
  QStringList codigos;
  if (ok) {
    QSqlQuery q;
    ok = c.query(q, QStringLiteral("SELECT CodUsr FROM Users"));
    while (ok && q.next())
      codigos << q.value(0).toString().trimmed();
  }
  for (const QString &cod : codigos)
    ok = ok && c.exec(QStringLiteral("UPDATE Users SET Ctrl1Usr = ? WHERE CodUsr = ?"),
                      {Utilizadores::ControloUtilizador(cod), cod});
  if (ok && tx.commit())
    return true;
  const QString erro = c.lastError();
  tx.rollback();
  QString msg = QStringLiteral("FALHA AO ACTUALIZAR UTILIZADORES");
  CV2004RotinasBase::MostraErro(msg, 0, 0, erro);
  return false;
}

} // namespace ControloVersaoLogin
