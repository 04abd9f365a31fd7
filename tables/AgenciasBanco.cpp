#include "AgenciasBanco.h"

#include "RegistoEmUso.h"
#include "core/RotinasSql.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QVariantList>

namespace AgenciasBanco {

namespace {

const QString kTabela = QStringLiteral("AgenciaBanco");

QString naLinha(int linha) {
  return QStringLiteral("Agências/Balcões, linha %1: ").arg(linha);
}

int largura(const char *coluna) {
  const TableDef *t = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(kTabela);
  const ColumnDef *c = t ? t->column(QString::fromLatin1(coluna)) : nullptr;
  return c ? c->size : 0;
}

bool cabe(const Agencia &a, const QString &texto, const char *coluna, const char *campo, QString &erro) {
  const int max = largura(coluna);
  if (max <= 0 || texto.size() <= max)
    return true;
  erro = naLinha(a.linha) + QStringLiteral("o campo %1 tem %2 caracteres; o máximo é %3.")
                                .arg(QString::fromUtf8(campo))
                                .arg(texto.size())
                                .arg(max);
  return false;
}

QString guardado(const QString &texto) {
  return CV2004RotinasBase::TextoGuardado(texto.trimmed());
}

} // namespace

QString TextoCodigoRepetido() {
  return QStringLiteral("Já existe um registo com este Código de Balcão.");
}

QString TextoBancoEmUso() {
  return QStringLiteral(" Existem registos Associados.\r\r Não pode Eliminar.");
}

QString TextoAgenciaEmUso(const QString &codigo) {
  return QStringLiteral("Não pode eliminar o balcão %1! Existem funcionários associados.").arg(codigo.trimmed());
}

bool EliminaAgencia(DbConnection &cn, int idAgencia, QString &erro) {
  if (!cn.exec(QStringLiteral("DELETE FROM AgenciaBanco WHERE IdAgenciaBanco = ?"), {idAgencia})) {
    erro = cn.lastError();
    return false;
  }
  return true;
}

int EmUso(DbConnection &cn, int idAgencia, QString &erro) {
  if (!cn.tableExists(QStringLiteral("Funcionario")))
    return 0;
  const QVariant usado = cn.scalar(QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM Funcionario WHERE "
                                                  "IdAgenciaBanco = ?) THEN 1 ELSE 0 END"),
                                   {idAgencia});
  if (!usado.isValid()) {
    erro = cn.lastError();
    return -1;
  }
  return usado.toInt() != 0 ? 1 : 0;
}

bool Verifica(DbConnection &cn, int idBanco, const QVector<Agencia> &linhas, const QList<int> &removidas,
              QString &erro) {
  // The stored branches of the bank, as they are now.
  QHash<int, QString> guardadas;
  if (idBanco > 0) {
    QSqlQuery q;
    if (!cn.query(q, QStringLiteral("SELECT IdAgenciaBanco, CodAgenciaBanco FROM AgenciaBanco WHERE IdBanco = ?"),
                  {idBanco})) {
      erro = cn.lastError();
      return false;
    }
    while (q.next())
      guardadas.insert(q.value(0).toInt(), q.value(1).toString().trimmed());
  }
  QHash<QString, int> porCodigo; // code -> the line that has it
  QSet<int> naFicha;
  for (const Agencia &a : linhas) {
    const QString codigo = guardado(a.codigo);
    if (a.id > 0)
      naFicha.insert(a.id);
    if (codigo.isEmpty()) {
      if (a.id > 0) {
        erro = naLinha(a.linha) + QStringLiteral("o balcão tem de ter um código.");
        return false;
      }
      continue; // a blank row
    }
    if (!cabe(a, codigo, "CodAgenciaBanco", "Código Balcão", erro) ||
        !cabe(a, guardado(a.designacao), "DescAgenciaBanco", "Designação", erro))
      return false;
    if (porCodigo.contains(codigo)) {
      erro = naLinha(a.linha) + TextoCodigoRepetido() + QStringLiteral(" (%1)").arg(a.codigo.trimmed());
      return false;
    }
    porCodigo.insert(codigo, a.linha);
    if (a.id > 0 && a.alterada && !guardadas.contains(a.id)) {
      erro = naLinha(a.linha) +
             QStringLiteral("o balcão %1 já não existe; foi eliminado noutro posto.").arg(a.codigo.trimmed());
      return false;
    }
  }
  // A branch stored meanwhile on another workstation keeps its code.
  for (auto it = guardadas.cbegin(); it != guardadas.cend(); ++it)
    if (!naFicha.contains(it.key()) && !removidas.contains(it.key()) && porCodigo.contains(it.value())) {
      erro = naLinha(porCodigo.value(it.value())) + TextoCodigoRepetido() +
             QStringLiteral(" (%1)").arg(CV2004RotinasBase::RepoeApostrofe(QString(it.value())));
      return false;
    }
  for (int id : removidas) {
    if (!guardadas.contains(id))
      continue; // gone already
    const int uso = EmUso(cn, id, erro);
    if (uso != 0) {
      if (uso > 0)
        erro = TextoAgenciaEmUso(CV2004RotinasBase::RepoeApostrofe(QString(guardadas.value(id))));
      return false;
    }
  }
  return true;
}

bool Grava(DbConnection &cn, int idBanco, const QVector<Agencia> &linhas, const QList<int> &removidas,
           const QString &utilizador, const QDate &data, QString &erro) {
  if (idBanco <= 0) {
    erro = QStringLiteral("O registo já não existe.");
    return false;
  }
  const QDate &hoje = data;
  for (int id : removidas)
    if (!cn.exec(QStringLiteral("DELETE FROM AgenciaBanco WHERE IdAgenciaBanco = ? AND IdBanco = ?"), {id, idBanco})) {
      erro = cn.lastError();
      return false;
    }
  QVector<Agencia> alteradas, novas;
  for (const Agencia &a : linhas) {
    if (guardado(a.codigo).isEmpty() || !a.alterada)
      continue;
    (a.id > 0 ? alteradas : novas) << a;
  }
  // Changed codes may trade places between two branches: each changed branch
  // first takes a code of its own (its id), so the unique code holds at every
  // statement.
  for (const Agencia &a : alteradas)
    if (!cn.exec(QStringLiteral("UPDATE AgenciaBanco SET CodAgenciaBanco = ? WHERE IdAgenciaBanco = ? AND IdBanco = ?"),
                 {QStringLiteral("#%1").arg(a.id), a.id, idBanco})) {
      erro = cn.lastError();
      return false;
    }
  for (const Agencia &a : alteradas) {
    QSqlQuery q;
    if (!cn.query(q,
                  QStringLiteral("UPDATE AgenciaBanco SET CodAgenciaBanco = ?, DescAgenciaBanco = ?, ControloUser = ?, "
                                 "ControloData = ? WHERE IdAgenciaBanco = ? AND IdBanco = ?"),
                  {guardado(a.codigo), guardado(a.designacao), utilizador, hoje, a.id, idBanco})) {
      erro = cn.lastError();
      return false;
    }
    if (q.numRowsAffected() == 0) {
      erro = naLinha(a.linha) +
             QStringLiteral("o balcão %1 já não existe; foi eliminado noutro posto.").arg(a.codigo.trimmed());
      return false;
    }
  }
  for (const Agencia &a : novas)
    if (!cn.exec(QStringLiteral("INSERT INTO AgenciaBanco (IdBanco, CodAgenciaBanco, DescAgenciaBanco, Registo, "
                                "ControloUser, ControloData) VALUES (?, ?, ?, ?, ?, ?)"),
                 {idBanco, guardado(a.codigo), guardado(a.designacao), a.registo.isValid() ? a.registo : hoje,
                  utilizador, hoje})) {
      erro = cn.lastError();
      return false;
    }
  return true;
}

bool PodeEliminarBanco(DbConnection &cn, const QString &codigo, QString &motivo) {
  struct Uso {
    const char *tabela;
    const char *existe;
  };
  // The bank's employees, the employees of its branches and its accounts.
  static const Uso usos[] = {
      {"Funcionario",
       "EXISTS (SELECT 1 FROM Funcionario AS F INNER JOIN Banco AS B ON F.IdBanco = B.IdBanco WHERE B.CodBanco = ?)"},
      {"Funcionario",
       "EXISTS (SELECT 1 FROM Funcionario AS F INNER JOIN AgenciaBanco AS A ON F.IdAgenciaBanco = A.IdAgenciaBanco "
       "INNER JOIN Banco AS B ON A.IdBanco = B.IdBanco WHERE B.CodBanco = ?)"},
      {"Conta",
       "EXISTS (SELECT 1 FROM Conta AS C INNER JOIN Banco AS B ON C.IdBancoConta = B.IdBanco WHERE B.CodBanco = ?)"},
  };
  QStringList casos;
  QVariantList valores;
  for (const Uso &u : usos) {
    if (!cn.tableExists(QString::fromLatin1(u.tabela)) ||
        (QByteArray(u.existe).contains("AgenciaBanco") && !cn.tableExists(kTabela)))
      continue;
    casos << QStringLiteral("CASE WHEN %1 THEN 1 ELSE 0 END").arg(QString::fromLatin1(u.existe));
    valores << codigo;
  }
  if (casos.isEmpty())
    return true;
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT ") + casos.join(QStringLiteral(" + ")), valores) || !q.next()) {
    motivo = cn.lastError();
    return false;
  }
  if (q.value(0).toInt() != 0) {
    motivo = TextoBancoEmUso();
    return false;
  }
  return true;
}

bool EliminaDoBanco(DbConnection &cn, const QString &codigo, QString &erro) {
  if (!cn.exec(QStringLiteral("DELETE FROM AgenciaBanco WHERE IdBanco IN (SELECT IdBanco FROM Banco WHERE "
                              "CodBanco = ?)"),
               {codigo})) {
    erro = cn.lastError();
    return false;
  }
  return true;
}

} // namespace AgenciasBanco
