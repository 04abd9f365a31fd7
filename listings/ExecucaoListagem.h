#pragma once
// The one road every listing's SQL takes (previews and reports, the grid
// viewers, charts, the manager's and the designer's tests, page-design
// labels, direct print and write, the SQL console's query box).
//
// Each run opens a connection of its own (on PostgreSQL under the listings'
// login of the connection string, refused when that login could reach past
// the database: README, "Utilizador das listagens"), opens one transaction,
// switches the connection's guard on (the engine itself refuses whatever
// would end that transaction, change whom it runs as, attach a database or
// write an engine setting, and stops a statement past the time-out), runs
// the command blocks and the query, reads the query's rows into memory and
// rolls the transaction back before any of them is handed on. Nothing a
// listing does survives it, whatever its text.
#include "cls2022ListarFazSQL.h"

#include <QSqlQuery>
#include <functional>
#include <memory>
#include <utility>

class LeituraDireta;

class ExecucaoListagem {
public:
  // `nome` names the listing in the messages ("Listagem Nº 4100").
  ExecucaoListagem(const QString &cadeiaLigacao, const DbTimeouts &tempos, ContextoSqlListagem ctx,
                   const QString &nome);
  ~ExecucaoListagem();

  cls2022ListarFazSQL &construtor() { return m_sql; }
  // Prepares the SQL (placeholders, tokens, command blocks) and opens its
  // query; `linha` receives each row, once the transaction is rolled back.
  // False with a Portuguese message naming the listing. `preparado`, when
  // given, receives the SQL as far as its preparation got.
  bool Corre(const QString &sql, Cls2004ListaParSql *parametros, const std::function<void(const QSqlQuery &)> &linha,
             QString &erro, QStringList *colunas = nullptr, QString *preparado = nullptr);

  // The rows of a run, read into memory.
  struct Linhas {
    QStringList colunas;
    QList<QMetaType> tipos; // each column's, as the engine gave it
    QList<QVariantList> valores;
    // The engine's own code when the query failed in the database.
    QString codigoErro;
  };
  // The road for a text that is not a listing's (the console's query box, a
  // label's query): no tokens, no command blocks; `valores` bound to its
  // "?" places.
  static bool CorreTexto(const QString &cadeiaLigacao, const DbTimeouts &tempos, const QString &nome,
                         const QString &sql, const QVariantList &valores, Linhas &linhas, QString &erro);
  // The road in its general form: `prepara` runs on the road's connection
  // inside its guarded transaction (command blocks and the like) and gives
  // the query to read, or throws ErroListagem; `liga` runs before the
  // transaction opens (the attachments the text names).
  static bool Estrada(const QString &cadeiaLigacao, const DbTimeouts &tempos, const QString &nome,
                      const std::function<QString(DbConnection &)> &prepara, const QVariantList &valores,
                      Linhas &linhas, QString &erro, const std::function<void(DbConnection &)> &liga = {});

  // A run of the road whose rows are read as they are wanted (a grid's first
  // screen shows before the rest is read): the connection, its transaction
  // and its guard stay while rows are left, and the transaction is rolled
  // back as soon as the last row is read, or when the reading is dropped.
  // On PostgreSQL the query is read through a cursor of the transaction (the
  // library would otherwise hold the whole result before the first row);
  // a text the server will not take as a cursor's is read whole.
  class Leitura {
  public:
    ~Leitura();
    Leitura(const Leitura &) = delete;
    Leitura &operator=(const Leitura &) = delete;
    // The rows read so far, with the result's columns and their types.
    const Linhas &linhas() const { return m_linhas; }
    Linhas &linhas() { return m_linhas; }
    // Reads up to `n` more rows; how many came.
    int Le(int n);
    // Rows are left to read (the transaction is still open, or rows it read
    // ahead, or why it stopped, are still to give).
    bool Aberta() const { return m_cn != nullptr || m_adiante || !m_prontas.isEmpty() || !m_erroAdiante.isEmpty(); }
    // Why the rows stopped before their end (a message naming the listing),
    // told once; empty when they did not.
    QString TomaErro() { return std::exchange(m_erro, QString()); }

  private:
    friend class ExecucaoListagem;
    struct Bloco;
    Leitura();
    void termina();
    int LeCursor(int n);
    void tomaProntas(Bloco &b);
    std::unique_ptr<Bloco> PedeBloco(int n, QString &erro);
    std::unique_ptr<Bloco> PedeAdiante(int n);

    std::unique_ptr<DbConnection> m_cn;
    QSqlQuery m_q;
    std::unique_ptr<LeituraDireta> m_direta; // SQLite: the rest of m_q's rows

    bool m_cursor = false; // PostgreSQL: the rows come by FETCH
    // PostgreSQL, after the first block: the cursor's next block is asked
    // while the rows of the one asked for are made into values (on a thread
    // of their own), and its rows are made while the program goes on; they
    // are given at the next call. A failure of that block is told then.
    std::unique_ptr<Bloco> m_adiante;
    QList<QVariantList> m_prontas; // rows made and not given yet
    QString m_erroAdiante;
    bool m_primeira = true; // the first block (the first screen) reads nothing ahead
    int m_segundos = 0;
    QString m_nome, m_erro;
    Linhas m_linhas;
  };
  // The road as Estrada runs it, reading the first `primeiras` rows before
  // it returns (a query that fails at its start fails here, with its
  // message); null with the message when the run failed.
  static std::unique_ptr<Leitura> EstradaAberta(const QString &cadeiaLigacao, const DbTimeouts &tempos,
                                                const QString &nome,
                                                const std::function<QString(DbConnection &)> &prepara,
                                                const QVariantList &valores, int primeiras, QString &erro,
                                                const std::function<void(DbConnection &)> &liga = {});

  // The road kept open for many short queries (a page design's query
  // labels): one connection, checked once, each query in a transaction of
  // its own, rolled back before its rows are handed on, so that nothing is
  // held between two of them.
  class Sessao {
  public:
    Sessao(const QString &cadeiaLigacao, const DbTimeouts &tempos, const QString &nome);
    ~Sessao();
    bool Consulta(const QString &sql, const QVariantList &valores, Linhas &linhas, QString &erro);
    // The session's connection, opened and checked at the first call; null
    // with the reason when it could not be (not tried again).
    DbConnection *Ligacao(QString &erro);

  private:
    QString m_cadeia;
    DbTimeouts m_tempos;
    QString m_nome;
    std::unique_ptr<DbConnection> m_cn;
    QString m_falha; // why the connection did not open: not tried again
  };

  // Whether the road may run as the connection's login: on PostgreSQL it
  // must be no superuser, make no roles and belong to none of the roles that
  // reach server programs, server files or other sessions. False with the
  // message naming the README's section.
  static bool VerificaUtilizador(DbConnection &cn, QString &erro);
  // The connection string the road opens: the listings' login in place of
  // the program's, where the string names one.
  static QString CadeiaEstrada(const QString &cadeiaLigacao);

  // A first reading of the text, for a message before anything runs: the
  // first statement (command blocks included) that would end or open a
  // transaction or change whom it runs as ("COMMIT", "SET ROLE"...), in
  // capitals; empty when none. The engine's guard refuses them whatever this
  // reading finds.
  static QString TerminaTransaccao(const QString &sql);
  // The report time-out last chosen while the program runs (seconds; 0
  // until a report run sets it), which other windows show.
  static int &TempoRelatorio();
  bool Erros() const { return m_sql.Erros(); }
  // Values bound, in order, to the "?" of the query the next runs open (a
  // chart's parameters); none by default.
  void setValores(QVariantList valores) { m_valores = std::move(valores); }
  // The runs take the session's connection (a chart drawn again in its
  // window) instead of opening one of their own; each run is still one
  // transaction of its own, rolled back. The session outlives the runs.
  void setSessao(Sessao *sessao) { m_sessao = sessao; }

private:
  QString m_cadeia;
  DbTimeouts m_tempos;
  cls2022ListarFazSQL m_sql;
  QString m_nome;
  QVariantList m_valores;
  Sessao *m_sessao = nullptr;
};
