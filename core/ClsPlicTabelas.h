#pragma once
// The names of the document database's tables as SQL on another database's
// connection writes them. The one object of the program keeps the document
// database's name (BD) and each table's name; a name read through a
// connection comes qualified with that database (bare while BD is empty or is
// the connection's own database), both parts quoted.
//
// Every name of another database that reaches SQL goes through Qualifica:
// the database must be a plain name, one of those configured, and reachable
// (attached on SQLite, an existing schema on PostgreSQL).
#include <QString>
#include <QStringList>

class DbConnection;
class DbDialect;

class ClsPlicTabelas {
public:
  ClsPlicTabelas();
  // The program's one object.
  static ClsPlicTabelas &global();

  void setBD(const QString &bd) { m_bd = bd; }
  QString BD() const { return m_bd; }
  // The connection text that reaches the document database: the session's
  // year database (its main one without a year) with BD as its database.
  QString LigacaoDocumentos() const;
  // The program's main database (where the employee registry lives), as the start sets it.
  void setBasePrincipal(const QString &bd) { m_principal = bd; }
  QString BasePrincipal() const { return m_principal; }

  // The stored names, as set (bare).
  enum Tabela {
    Arquivo,
    Versao,
    Anexo,
    Desenhos,
    Modelo,
    Atalho,
    Ligacoes,
    Permissoes,
    ViewPermi,
    Grupo,
    GrupoUser,
    User,
    UserLista,
    Class,
    Pasta,
    Separador,
    Processo,
    Entidade,
    Config,
    ConfigBase,
    ConfigParam,
    NumTabelas
  };
  QString NomeSimples(Tabela t) const { return m_nomes[t]; }
  // Replaces a stored name unchanged; Config, ConfigBase and ConfigParam keep theirs.
  void setNome(Tabela t, const QString &nome);

  // The table qualified for SQL run on `cn`, or an empty text with the reason
  // in *erro when the document database cannot be reached from there.
  QString Nome(DbConnection &cn, Tabela t, QString *erro = nullptr) const;

  // The table `tabela` of database `base` for SQL run on `cn`: bare when
  // `base` (trimmed) is empty or the connection's own database; otherwise
  // quoted "base"."tabela" once `base` proved a plain name, one of `bases`
  // (compared without regard to case; an empty list admits any), and
  // reachable from `cn`. An empty text with the Portuguese reason otherwise.
  // A name of another database is reachable only outside a transaction the
  // first time on SQLite (an attachment cannot start inside one). With
  // `tabelaComoEsta` the table's name is taken as it stands, untrimmed and
  // unchecked (quoted whole); otherwise it must be a plain name too.
  static QString Qualifica(DbConnection &cn, const QString &base, const QString &tabela, const QStringList &bases,
                           QString *erro = nullptr, bool tabelaComoEsta = false);
  static QString Cita(const DbDialect &d, const QString &nome);

  // The databases the program itself names: the connection's own, the
  // document database and the main database.
  QStringList BasesProprias(DbConnection &cn) const;
  // Those and the databases the document management is configured to reach:
  // every database a shortcut names (BDAtalho) and the archive database new
  // contents go to (the setting BDPLC). Empty with the reason in *erro when
  // they cannot be read.
  QStringList BasesConfiguradas(DbConnection &cn, QString *erro = nullptr) const;

private:
  QString m_bd, m_principal;
  QString m_nomes[NumTabelas];
};
