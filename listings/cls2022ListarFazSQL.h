#pragma once
// Prepares a listing's SQL: the parameter placeholders "[!T!field:op:label{default}]"
// become conditions, the labels "{label}" take their values, comments go, the
// configuration tokens ("#ANO#", "#USR#", "#BDANO-k#", word blocks), the work
// table tokens "[[F]n]]" and the database aliases ("[[MASTER]]", "[[CTB]]",
// "[[PLIC]]") are replaced, and the command blocks "#[ ... ]#" at the head of
// the text run before the query that follows them.
//
// Values from the caller reach the SQL only through the literal builders
// (quoted texts with the apostrophe rule, ISO dates, plain numbers). Work
// tables are temporary tables of the connection the listing runs on, and
// every block runs inside a savepoint, so that a listing run in a transaction
// that is rolled back leaves nothing behind.
#include "Cls2004ListaParSql.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/Relogio.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

// The working context the builder replaces its tokens from; the caller fills it.
struct ContextoSqlListagem {
  QString utilizador;       // the logged-in user's code ("#USR#", work table names)
  QString ligacaoPrincipal; // the main database's connection string ("[[MASTER]]", "#MASTERBD#", "#BDANO-k#")
  DbTimeouts tempos;
  QString anoTrabalho; // the working year as chosen ("-x-" in configuration mode)
  QString anoActual;   // "#ANO#": the working year, "-xx-" in configuration mode
  int mesActual = 0;   // "#MES#"; 0: today's month
  int empresaId = 0;   // company of the years table
  int appId = 4;
  QString bdCtb;  // "[[CTB]]": the accounting database of the working year
  QString bdPlic; // "[[PLIC]]": the document-management database
  QDate hoje;     // null: today by the clock below
  // The clock of "today" where none is given: the caller's, outliving the
  // context (the program and the listings' manager give the session's); the
  // system's stands only for a context made without a session (tests).
  const Relogio *relogio = &Relogio::sistema();
  QDate dia() const { return hoje.isValid() ? hoje : relogio->hoje(); }
  int mes() const { return mesActual > 0 ? mesActual : dia().month(); }
  // The working date (the day the clerk works on, which he may move away from
  // the clock's): the date stamped on the material requirements; null: dia().
  QDate dataTrabalho;
  QDate diaTrabalho() const { return dataTrabalho.isValid() ? dataTrabalho : dia(); }
  QDate pmcData; // "PMC" date placeholders
  // The working year's money format, which amount parameters ("M") show
  // their value in; empty: the panel's own.
  QString formatoMoeda;
  // The next run number of the configuration row (work tables named by run).
  std::function<int()> numSeqMapa;
  // The accounting-map service of MAPACTB: builds the work table `tabela` of
  // map `codMapa` for the months on the connection; false with its message.
  std::function<bool(DbConnection &cn, const QString &codMapa, const QString &tabela, int doMes, int aoMes,
                     QString &mensagem)>
      mapaCtb;
  int decimaisPvp = 0, decimaisVendas = 0;
  QString pvp[4];
  QString produtoSt[6], clienteSt[6];
};

class cls2022ListarFazSQL {
public:
  explicit cls2022ListarFazSQL(ContextoSqlListagem ctx = {});

  Cls2004ListaParSql *ListaParametros = nullptr;
  // A name for the messages ("Listagem Nº 4100").
  QString MeuNome;
  // The driver's progress: the number of blocks at the start, 1 before each
  // block, and the end (no window needs them; each may stay unset).
  std::function<void(int &)> InicioComandos, PassoComando;
  std::function<void()> FimComandos;

  bool Erros() const { return m_erros; }
  int NumeroTabelas() const { return int(m_tabelas.size()); }
  // Entry i (from 1) of the work tables this builder named.
  QString NomeTabela(int i) const;
  int Uso() const { return m_uso; }
  void setUso(int u) { m_uso = u; }
  const ContextoSqlListagem &contexto() const { return m_ctx; }

  // One placeholder from position ini (1-based). False at the end of the
  // placeholders; ini becomes the position of "[!" found (0 when none), fim
  // that of its closing "]".
  struct Campo {
    QString campo, tipo = QStringLiteral("-"), etiqueta, valor, oper;
    int ini = 1, fim = 0;
  };
  static bool CalculaCampo(const QString &sql, Campo &c);
  // Fills the placeholders and labels without a dialog.
  QString ProcessarSQLFiltro(const QString &sql) const;
  // The text a placeholder writes after its operator, and the value its
  // label receives, for the value `valor` (already resolved).
  struct Preenchimento {
    QString sql, etiqueta;
    bool temEtiqueta = true;
  };
  Preenchimento Preenche(const Campo &c, const QString &valor, bool doChamador) const;
  // The value a placeholder's default gives without a dialog.
  QString ValorDefeito(const Campo &c) const;
  static void InsereValorCmdSQL(QString &sql, const QString &etiqueta, const QString &valor);
  static QString RetiraComentarios(const QString &s);
  // The query to open: comments removed, everything up to the end of the last
  // command block cut, "[$$]" replaced by the list's filter.
  QString RetiraComandosSQL(const QString &sql) const;
  static int ContaComandos(const QString &sql);

  // Configuration tokens and word blocks.
  QString SubstituirConfiguracoes(QString &sql) const;
  // Work-table tokens and database aliases (the first step of the driver).
  void SubstituirTabelasEBases(QString &sql, DbConnection &cn);
  // Runs the command blocks on the connection; sql comes back with its tokens
  // and aliases resolved. Erros() tells whether a block failed.
  void ProcessarComandos(QString &sql, DbConnection &cn);
  // Attaches the databases the text names through its aliases and its
  // earlier-year tokens (SQLite attaches only outside a transaction).
  void LigaBases(const QString &sql, DbConnection &cn) const;
  void DropTables(DbConnection &cn) const;
  void InicializaSequencia();
  void CopiaTabelas(const cls2022ListarFazSQL &outro);

  // The whole preparation without a dialog: placeholders, configuration
  // tokens, command blocks; the query to open, or an ErroListagem.
  QString Prepara(const QString &sql, DbConnection &cn);

private:
  QString nomeTabela(int n, int sequencia) const;
  // A statement of a block inside a savepoint: a failure leaves the
  // connection's transaction usable.
  bool executaProtegido(DbConnection &cn, const QString &sql, QString &erro, const QVariantList &valores = {}) const;
  // The row commands: each reads its query, writes the work table one
  // statement a row, and tells its own failure (the run goes on).
  void ProcessarRepeticao(const QString &consulta, const QString &argumento, DbConnection &cn);
  void ProcessarNumeracao(const QString &consulta, const QString &argumento, DbConnection &cn);
  void ProcessarDescritivoEncomenda(const QString &consulta, const QString &argumento, DbConnection &cn);
  // The day runs of each key of a dated table, as one text per key.
  void ProcessarPlano(const QString &bloco, DbConnection &cn);
  void ProcessarRecursos(const QString &bloco, DbConnection &cn);
  void ProcessarResumo(const QString &bloco, DbConnection &cn, bool &terminar);
  void ProcessarProducao(const QString &bloco, DbConnection &cn, bool &terminar);
  bool ProcessarMapaCtb(const QString &argumento, DbConnection &cn);
  // Dated rows into periods, and optionally a day list per entity and month.
  void ProcessarSeqDatas(const QString &bloco, DbConnection &cn);
  void ProcessarResumoDatas(const QString &destino, const QString &resumo, DbConnection &cn);

public:
  // A run of days as PLANO writes it ("3 a 7 mai", "30 dez 2025 a 2 jan 2026", "12 jun").
  static QString TextoIntervaloDatas(const QDate &primeiro, const QDate &ultimo, int anoReferencia);

private:
  QString substituirBasesAnuais(const QString &sql) const;
  QString valorAlias(const QString &chave) const;
  void executaBloco(const QString &bloco, DbConnection &cn, bool &terminar);

  ContextoSqlListagem m_ctx;
  bool m_erros = false;
  int m_uso = 0;
  int m_sequencia = 0;
  QStringList m_tabelas;
  mutable QStringList m_basesAnuais;

protected:
  // The document-management alias "[[PLIC]]" (the grid viewer's builder has none).
  bool m_aliasPlic = true;
};

// The builder of the grid viewer of data-grid listings: the same language,
// without the document-management alias.
class cls2004ListaFazSQL : public cls2022ListarFazSQL {
public:
  explicit cls2004ListaFazSQL(ContextoSqlListagem ctx = {}) : cls2022ListarFazSQL(std::move(ctx)) {
    m_aliasPlic = false;
  }
};
