#include "RotinasEsquema.h"

#include "platform/db/SchemaCatalogue.h"

#include "RotinasLigacao.h"
#include "RotinasMensagem.h"
#include "RotinasSql.h"

#include "platform/db/DbConnection.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

namespace {

// Runs a step so that its failure cannot abort the caller's open transaction
// (PostgreSQL aborts a transaction at its first error): inside a savepoint
// when a transaction is open, directly otherwise, so that no transaction of
// ours disturbs a caller's cursor. `manter` keeps what the step did.
template <typename Passo> bool resguardado(DbConnection &c, bool manter, Passo &&passo) {
  if (c.transactionDepth() == 0)
    return passo();
  DbTransaction tx(c);
  if (!tx.isOpen())
    return false;
  const bool ok = passo();
  if (ok && manter)
    return tx.commit();
  tx.rollback();
  return ok;
}

// Runs a read-only statement and hands the open query to `ler`. False when it fails.
template <typename Ler> bool sonda(DbConnection &c, const QString &sql, const QVariantList &parametros, Ler &&ler) {
  return resguardado(c, false, [&] {
    QSqlQuery q;
    return c.query(q, sql, parametros) && ler(q);
  });
}

// A drop runs inside its own savepoint when the caller holds a transaction,
// so that a missing table cannot end the caller's transaction.
bool apaga(DbConnection &c, const QString &tipo, const QString &nome) {
  return resguardado(c, true, [&] { return c.exec(QStringLiteral("DROP %1 %2").arg(tipo, nome)); });
}

// A decimal run plus one, keeping at least its width: "0009" -> "0010", "99" -> "100".
QString somaUm(QString digitos) {
  for (qsizetype i = digitos.size() - 1; i >= 0; --i) {
    if (digitos.at(i) != QLatin1Char('9')) {
      digitos[i] = QChar(digitos.at(i).unicode() + 1);
      return digitos;
    }
    digitos[i] = QLatin1Char('0');
  }
  return QLatin1Char('1') + digitos;
}

QString textoDataHora(const QVariant &v) {
  QDateTime dt;
  if (v.typeId() == QMetaType::QDateTime) {
    dt = v.toDateTime();
  } else {
    QString s = v.toString().trimmed();
    dt = QDateTime::fromString(s.left(19), QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
      dt = QDateTime::fromString(s.left(19).replace(QLatin1Char('T'), QLatin1Char(' ')),
                                 QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    if (!dt.isValid())
      return s.left(19);
  }
  return dt.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
}

} // namespace

namespace CV2004RotinasBase {

bool ExisteCampo(const QString &campo, const QString &tabela, DbConnection &ligacao) {
  const QString sql = ligacao.dialect().limit(QStringLiteral("SELECT %1.%2 FROM %1").arg(tabela, campo), 1);
  return sonda(ligacao, sql, {}, [](QSqlQuery &) { return true; });
}

bool ExisteTabela(const QString &tabela, DbConnection &ligacao) {
  const QString sql = ligacao.dialect().limit(QStringLiteral("SELECT * FROM %1").arg(tabela), 1);
  return sonda(ligacao, sql, {}, [](QSqlQuery &) { return true; });
}

bool ContaRegistos(const QString &origem, DbConnection &ligacao) {
  return sonda(ligacao, QStringLiteral("SELECT COUNT(*) AS Contador FROM %1").arg(origem), {},
               [](QSqlQuery &q) { return q.next() && q.value(0).toLongLong() > 0; });
}

bool ApagaTabela(const QString &tabela, DbConnection &ligacao) {
  return apaga(ligacao, QStringLiteral("TABLE"), tabela);
}

bool ApagaVista(const QString &vista, DbConnection &ligacao) {
  return apaga(ligacao, QStringLiteral("VIEW"), vista);
}

QString ProximoCodigo(DbConnection &ligacao, const QString &tabela, const QString &campo, const QString &prefixo) {
  // The prefix is matched in its stored form and, as the codes were always
  // compared, without regard to letter case.
  QString padrao = prefixo;
  padrao.replace(QLatin1Char('\''), QChar(0x00B4));
  padrao += QLatin1Char('%');
  const DbDialect &d = ligacao.dialect();
  const QString sql =
      QStringLiteral("SELECT MAX(%1) AS Maior FROM %2 WHERE %3 ?").arg(campo, tabela, d.caseInsensitiveLike(campo));
  QVariant maior;
  if (!sonda(ligacao, sql, {padrao},
             [&](QSqlQuery &q) {
               if (q.next())
                 maior = q.value(0);
               return true;
             }) ||
      maior.isNull())
    return prefixo;
  const QString codigo = maior.toString().trimmed();
  if (codigo.isEmpty())
    return prefixo;
  qsizetype inicio = codigo.size();
  while (inicio > 0 && codigo.at(inicio - 1) >= QLatin1Char('0') && codigo.at(inicio - 1) <= QLatin1Char('9'))
    --inicio;
  if (inicio == codigo.size())
    return codigo + QLatin1Char('1');
  return codigo.left(inicio) + somaUm(codigo.mid(inicio));
}

qint16 TipoTabelaListagens() {
  return 1;
}

QString TabelaListagensBase(const QString &base) {
  if (base.trimmed().isEmpty())
    return QStringLiteral("Listagens");
  return TabelaNaBase(base, QStringLiteral("Listagens"));
}

QString TabelaUserLista(const QString &base) {
  if (base.trimmed().isEmpty())
    return QStringLiteral("UserLista");
  return TabelaNaBase(base, QStringLiteral("UserLista"));
}

bool InfoServidorBackup(const QString &base, DbConnection &ligacao, QString &nome, QString &data, QString &dispositivo,
                        QString &localizacao, bool &criadaSemBackup) {
  criadaSemBackup = false;
  auto falha = [](const QString &descricao) {
    QString mensagem = QStringLiteral("VERIFICAR BACKUP DA BASEDADOS");
    MostraErro(mensagem, 0, 0, descricao);
    return false;
  };

  // The engine's own version text stands where the server's was read.
  {
    QSqlQuery q;
    const QString sql = ligacao.dialect().versionQuery();
    if (!ligacao.query(q, sql))
      return falha(ligacao.lastError());
    if (!q.next()) {
      nome = QStringLiteral("#NONE#");
      data = QStringLiteral("1900-01-01 00:00");
      dispositivo = QStringLiteral("#NONE#");
      localizacao = QStringLiteral("#NONE#");
      return true;
    }
  }

  // The newest copy that the office's backup routine left in the backup folder.
  const QString pasta = LerFicheiroInstalacao(QStringLiteral("BACKUP"), QString());
  if (!base.trimmed().isEmpty() && !pasta.isEmpty() && QFileInfo(pasta).isDir()) {
    QFileInfo maisRecente;
    const QFileInfoList ficheiros = QDir(pasta).entryInfoList(QDir::Files | QDir::Hidden, QDir::Time);
    for (const QFileInfo &f : ficheiros) {
      if (!f.fileName().startsWith(base.trimmed(), Qt::CaseInsensitive))
        continue;
      if (!maisRecente.exists() || f.lastModified() > maisRecente.lastModified())
        maisRecente = f;
    }
    if (maisRecente.exists()) {
      nome = maisRecente.fileName();
      data = maisRecente.lastModified().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
      dispositivo = QStringLiteral("#NONE#");
      localizacao = maisRecente.absoluteFilePath();
      return true;
    }
  }

  nome = QStringLiteral("#Sem Backup#");
  data = QStringLiteral("1900-01-01 00:00:00");
  dispositivo = QStringLiteral("#NONE#");
  localizacao = QStringLiteral("#NONE#");

  // Never backed up: created when? A database that is not there has no date.
  const QString b = base.trimmed();
  if (!DbConnectionInfo::isValidDatabaseName(b) || !ligacao.databaseExists(b))
    return true;
  const QVariant criada = SchemaCatalogue::storedCreationDate(ligacao, b);
  if (criada.isValid()) {
    nome = QStringLiteral("#Criada/Sem Backup#");
    if (!criada.toString().isEmpty())
      data = textoDataHora(criada);
    criadaSemBackup = true;
  }
  return true;
}

} // namespace CV2004RotinasBase
