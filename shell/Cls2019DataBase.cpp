#include "Cls2019DataBase.h"

#include "core/RotinasLigacao.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>

namespace {

const QString kFormato = QStringLiteral("yyyy-MM-dd HH:mm:ss");

QString texto(const QVariant &v) {
  if (v.isNull())
    return QString();
  if (v.typeId() == QMetaType::QDateTime)
    return v.toDateTime().toString(kFormato);
  return v.toString().trimmed();
}

} // namespace

bool Cls2019DataBase::ObterDados(const QString &ligacao, const int &tempoLigacao, const int &tempoComando,
                                 const QString &base) {
  limpar();
  QString erro;
  auto cn = DbConnection::open(ligacao, DbTimeouts{tempoLigacao, tempoComando}, &erro);
  if (!cn)
    return falha(QStringLiteral("ERRO OBTER DADOS:"), erro);
  DbConnection &c = *cn;
  if (base.trimmed().isEmpty()) {
    // A string that names no database: nothing to tell, and nothing wrong either.
    if (!CV2004RotinasBase::BaseDaLigacao(ligacao, m_NomeBD)) {
      m_NomeBD.clear();
      return false;
    }
  } else {
    m_NomeBD = base;
  }
  const QString nome = m_NomeBD.trimmed();
  const bool pg = !c.dialect().databasesAreFiles(); // a schema on the server

  if (!lerServidor(c))
    return false;

  if (!DbConnectionInfo::isValidDatabaseName(nome) || !c.databaseExists(nome))
    return falha(QStringLiteral("ERRO INFO(A):"), QStringLiteral("A Base de Dados \"%1\" não existe.").arg(nome));

  const QString ficheiro = pg ? QString() : c.info().sqliteFileFor(nome);
  // Last change: the file's on SQLite; PostgreSQL keeps no such date.
  if (!pg)
    m_UltimaAlteracao = QFileInfo(ficheiro).lastModified().toString(kFormato);
  return lerFicheiros(c, nome, ficheiro) && lerCopia(c, nome);
}

// Every fact back at its start value.
void Cls2019DataBase::limpar() {
  const QString nenhum = QStringLiteral("(none)");
  m_SQLVersion = m_SQLProductLevel = m_SQLEdition = m_SQLProductVersion = m_SQLDescription = nenhum;
  m_SQLExpress = true;
  m_UltimaAlteracao.clear();
  m_FicheiroDados.clear();
  m_FicheiroLog.clear();
  m_SizeBytesDados = m_SizeBytesLog = 0;
  m_DataCriacao.clear();
  m_Collation = nenhum;
  m_DataBackup.clear();
  m_FicheiroBackup.clear();
  m_NomeBD.clear();
  m_Erro = 0;
  m_Mensagem.clear();
}

bool Cls2019DataBase::falha(const QString &prefixo, const QString &erro) {
  m_Erro = -1;
  m_Mensagem = prefixo + erro;
  return false;
}

// The server: its version, edition and description.
bool Cls2019DataBase::lerServidor(DbConnection &c) {
  const DbDialect &d = c.dialect();
  QSqlQuery q;
  if (!c.query(q, d.versionQuery()))
    return falha(QStringLiteral("ERRO INFO(S):"), c.lastError());
  if (q.next()) {
    const QString versao = texto(q.value(0));
    m_SQLProductVersion = versao;
    m_SQLVersion = d.engineName() + ' ' + versao.section('.', 0, 0);
    m_SQLEdition = d.editionName();
    m_SQLProductLevel = versao.section(' ', 0, 0);
    m_SQLDescription = texto(q.value(1));
    m_SQLExpress = m_SQLEdition.toUpper().contains(QStringLiteral("EXPRESS"));
  }
  return true;
}

// Files, size, creation and collation.
bool Cls2019DataBase::lerFicheiros(DbConnection &c, const QString &nome, const QString &ficheiro) {
  const bool pg = !c.dialect().databasesAreFiles();
  if (pg) {
    const QVariant tamanho = c.scalar(
        QStringLiteral("SELECT COALESCE(SUM(pg_total_relation_size(c.oid)), 0) FROM pg_class c "
                       "JOIN pg_namespace n ON n.oid = c.relnamespace WHERE n.nspname = LOWER(?) AND c.relkind = 'r'"),
        {nome});
    if (!tamanho.isValid())
      return falha(QStringLiteral("ERRO INFO(G):"), c.lastError());
    m_SizeBytesDados = tamanho.toDouble();
    m_FicheiroDados = c.info().cluster + QStringLiteral(" / ") + nome.toLower();
    const QVariant colacao =
        c.scalar(QStringLiteral("SELECT datcollate FROM pg_database WHERE datname = current_database()"));
    if (!colacao.isValid())
      return falha(QStringLiteral("ERRO INFO(G):"), c.lastError());
    m_Collation = texto(colacao);
  } else {
    const QFileInfo f(ficheiro);
    m_FicheiroDados = f.absoluteFilePath();
    m_SizeBytesDados = double(f.size());
    const QFileInfo diario(ficheiro + QStringLiteral("-journal"));
    if (diario.exists()) {
      m_FicheiroLog = diario.absoluteFilePath();
      m_SizeBytesLog = double(diario.size());
    }
    m_Collation = QStringLiteral("BINARY");
    const QDateTime nascido = f.birthTime();
    if (nascido.isValid())
      m_DataCriacao = nascido.toString(kFormato);
  }
  // Creation: the schema record's date, where the database has one.
  {
    const QVariant criada = SchemaCatalogue::storedCreationDate(c, nome);
    if (criada.isValid() && !criada.isNull() && !texto(criada).isEmpty())
      m_DataCriacao = texto(criada).left(19);
  }
  return true;
}

// Newest backup: the newest file of this database in the backup folder.
bool Cls2019DataBase::lerCopia(DbConnection &c, const QString &nome) {
  const bool pg = !c.dialect().databasesAreFiles();
  const QString pasta = CV2004RotinasBase::LerFicheiroInstalacao(QStringLiteral("BACKUP"), QString());
  if (!pasta.isEmpty() && QFileInfo(pasta).isDir()) {
    QFileInfo maisRecente;
    for (const QFileInfo &f : QDir(pasta).entryInfoList(QDir::Files | QDir::Hidden))
      if (f.fileName().startsWith(nome, Qt::CaseInsensitive) &&
          (!maisRecente.exists() || f.lastModified() > maisRecente.lastModified()))
        maisRecente = f;
    if (maisRecente.exists()) {
      m_DataBackup = maisRecente.lastModified().toString(kFormato);
      m_FicheiroBackup = maisRecente.absoluteFilePath();
    }
  }
  if (m_DataBackup.isEmpty() && pg) {
    // With WAL archiving on, the last archived segment is the newest copy the server made.
    QSqlQuery q;
    if (!c.query(q, QStringLiteral("SELECT current_setting('archive_mode'), last_archived_time, last_archived_wal "
                                   "FROM pg_stat_archiver")))
      return falha(QStringLiteral("ERRO INFO(B):"), c.lastError());
    if (q.next() && texto(q.value(0)) != QLatin1String("off") && !q.value(1).isNull()) {
      m_DataBackup = q.value(1).toDateTime().toString(kFormato);
      m_FicheiroBackup = QStringLiteral("WAL ") + texto(q.value(2));
    }
  }
  return true;
}
