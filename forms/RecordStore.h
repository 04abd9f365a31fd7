#pragma once
// The record store of a register: find, insert, update and delete its rows
// under the window's row condition, with the register's rules and steps in one
// transaction, and no widget anywhere. A record window fills a RegistoDados
// from its card and hands it here; tests and batch work hand one in directly,
// so that a register's rules are plain functions tested without a screen.
//
// What every register gets from the store without asking: texts stored with
// "´" for an apostrophe (the card's and its line grids'), every text checked against its column's width in the
// table's catalogue entry (refused with a Portuguese message on both engines,
// never cut or failed by the engine), the user's right to write checked before
// anything is read or written, and a row gone meanwhile reported as such.
//
// The store and the rules read no process-wide state: whoever makes the store
// hands it the context of the work (ContextoRegisto), which reaches every rule
// and step. The record window builds it from the session's services (ServicosFicha);
// tests and batch work build their own.
#include "Direitos.h"
#include "LinhasGrelha.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/sys/Relogio.h"

#include <QDate>
#include <QHash>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>
#include <QVariantMap>
#include <QVector>
#include <functional>
#include <type_traits>

class DbConnection;

// One record as the store writes it: the card's columns and what else the
// register's rules need.
struct RegistoDados {
  bool novo = true;
  // The stored row's identity (colunaId): null for a new one; set by the insert.
  QVariant id;
  // The code as stored (the store applies the apostrophe rule).
  QString codigo;
  // The code the row was found by (an update without identity column finds the row by it).
  QString codigoAntes;
  // The card's columns and their values, in the card's order.
  QStringList colunas;
  QVariantList valores;
  // Values of the card that are no column of the row (flags ...).
  QVariantMap extra;
  // The lines of the card's line grids, by grid name (GrelhaLinhas).
  QHash<QString, LinhasGrelha> linhas;
  // The row as the card read it. When set, an update is refused if a column it
  // writes no longer holds what was read: another workstation (or window)
  // saved the row meanwhile, and writing over it would lose that change.
  QSqlRecord lido;
  // Captions of the columns by their names in lower case, for the messages
  // (the column's name otherwise).
  QHash<QString, QString> legendas;
  // Set by a failed save whose failure is the engine's own (a statement, the
  // transaction or its commit failed) rather than a step that told its reason.
  bool falhaInesperada = false;
  // The error dialog's text for such a failure, where a step names its own
  // (empty: the window's falhaGravar).
  QString textoFalha;
  // Set by a save of the register's own (gravaRegisto) whose row was not
  // written as one: a save not written for its rows (Resultado::Contagem),
  // its text the notice's.
  bool semLinha = false;

  QVariant valor(const QString &coluna) const;
  // Sets a column's value (added at the end when the record has no such column yet).
  void poe(const QString &coluna, const QVariant &v);
  QString texto(const QString &coluna) const { return valor(coluna).toString(); }
};

// Who writes, with what rights, for which company and on what date: what the
// store and a register's rules know of the session.
struct ContextoRegisto {
  // The user at work: his code (stamped in the control columns) and his row's id.
  QString utilizador;
  int idUtilizador = 0;
  // His rights and the session's facts: the store checks exigeEscrita against
  // them; supervisor, cfgEmp and cfgAno are three of his level flags.
  Direitos::Factos factos;
  // His other level flags (a user who is no supervisor grants none he lacks).
  bool activo = false;
  bool todasEmpresas = false;
  bool gereDocumentos = false;
  // The working date (the stamps of the shell's registers) and company (IdEmp).
  // The clock the store's stamps of a moment (and of today) read: the
  // caller's, which outlives the context (the session's, by ContextoSessao); the
  // system's stands only for a context made without a session (tests).
  const Relogio *relogio = &Relogio::sistema();
  QDate dataTrabalho = relogio->hoje();
  // The stamps of the day take the database server's date (the program's
  // sessions: every workstation the same day); left false, the clock above.
  bool dataDoServidor = false;
  QVariant empresa;
  // The key of the row a delete takes, when the window knows it (its in-use
  // check and its steps may then find the row by it rather than by its code).
  QVariant idEliminar;
};

template <class... A> class GanchoRegisto;
// A callable a hook takes: of the connection, the context and A...; or of
// the connection and A..., without the context.
template <class F, class... A>
concept GanchoComContexto = !std::is_same_v<std::decay_t<F>, GanchoRegisto<A...>> &&
                            std::is_invocable_r_v<bool, F &, DbConnection &, const ContextoRegisto &, A...>;
template <class F, class... A>
concept GanchoSemContexto = !std::is_same_v<std::decay_t<F>, GanchoRegisto<A...>> && !GanchoComContexto<F, A...> &&
                            std::is_invocable_r_v<bool, F &, DbConnection &, A...>;

// A hook of the store: a plain function of the connection, the store's
// context and its own arguments (the record, or the code of the row to
// delete), run with no window. One that needs no context may leave it out,
// as the payroll's rules do (the payroll stands below the shell and knows no
// ContextoRegisto): `c.podeEliminar = TiposRendimento::PodeEliminar;`.
template <class... A> class GanchoRegisto {
public:
  GanchoRegisto() = default;
  GanchoRegisto(std::nullptr_t) {}
  template <GanchoComContexto<A...> F> GanchoRegisto(F f) {
    if (!vazia(f))
      m_f = std::move(f);
  }
  template <GanchoSemContexto<A...> F> GanchoRegisto(F f) {
    if (!vazia(f))
      m_f = [f = std::move(f)](DbConnection &cn, const ContextoRegisto &, A... a) mutable { return f(cn, a...); };
  }

  explicit operator bool() const { return static_cast<bool>(m_f); }
  bool operator()(DbConnection &cn, const ContextoRegisto &ctx, A... a) const { return m_f(cn, ctx, a...); }

private:
  // An empty std::function or a null function pointer is no hook.
  template <class F> static bool vazia(const F &f) {
    if constexpr (std::is_constructible_v<bool, const F &>)
      return !static_cast<bool>(f);
    else
      return false;
  }

  std::function<bool(DbConnection &, const ContextoRegisto &, A...)> m_f;
};

struct RecordStoreConfig {
  QString tabela;       // the register's table
  QString colunaCodigo; // code column
  QString colunaNome;   // name column
  // Identity column: when set, a new row's id is read back after the insert
  // and updates find the row by it (so the code itself can be changed).
  QString colunaId;
  // What a look-up by code compares when the code is kept in another table
  // (an SQL expression over the row); empty: colunaCodigo.
  QString expressaoCodigo;
  // An empty code is looked up too (a row stored without a code is found);
  // otherwise an empty code names no row.
  bool procuraCodigoVazio = false;
  // The order of the rows a look-up by code may find ("NumRecibo"): the first of them is the
  // one found; empty: whichever the engine returns first.
  QString ordemProcura;
  // Rows the register sees ("IdEmpCTB = ?" and its values): added to the
  // look-up, the update by code and the delete.
  QString condicao;
  QVariantList valoresCondicao;
  // The catalogue that declares the table: text widths and size checks come from it.
  DatabaseKind catalogo = DatabaseKind::Main;
  // Columns whose texts are cut at their width instead of refused.
  QStringList cortarNaLargura;
  // Set: a text past its column's width fails the save under this heading (the database's refusal, as its
  // window words it), the width's message beneath; empty: the width's message alone.
  QString falhaTamanho;
  // Set: a text past its column's width is a failure of the save (the error dialog, logged), the width's
  // message its description, and falhaTamanho is not put before it.
  bool tamanhoComoFalha = false;
  // Columns whose width only the write itself holds to: their boxes take a text
  // of any length and a longer one fails the save's statement (the save's
  // failure), not refused beforehand.
  QStringList larguraNaEscrita;
  // Columns typed with blanks that are no part of the value (an IBAN in groups
  // of four): stored without them, and measured so.
  QStringList semEspacos;
  // Columns of the record or of its lines whose texts are no user's words (an
  // SQL command, a folder): stored as typed, "'" and all.
  QStringList comoEscritos;

  // What writing the register (save and delete) demands of the user, checked
  // on every write against the context's facts; empty: anyone who opened it.
  Direitos::Exigencia exigeEscrita;
  // The refusal of a user without it; empty: RecordStore::TextoSemDireito().
  QString textoSemDireito;
  // The store's write of a row that touched another number of rows than one,
  // in the register's own words (%1: the number): an insert that wrote none;
  // an update that found none (the row deleted meanwhile elsewhere); an
  // update that found several. Empty: the store's TextoRegistoDesaparecido()
  // for none, and several are written.
  struct TextosContagem {
    QString insercao;
    QString nenhumActualizado;
    QString variosActualizados;
  } textosContagem;
  // With lido, a new row's id (colunaId) read back inside the save's
  // transaction by the code just inserted, the first row that look-up gives,
  // rather than taken from the insert; the insert must then write exactly one
  // row (else textosContagem.insercao). Its failures in the register's words:
  // no row holds the code (may be empty: a stop without a text); the look-up
  // failed (%1: the engine's error). Off: the insert's own id.
  struct IdPeloCodigo {
    bool lido = false;
    QString semLinha;
    QString falhaLeitura;
  } idPeloCodigo;

  // The hooks (GanchoRegisto): bool(DbConnection &, const ContextoRegisto &,
  // RegistoDados &, QString &erro) for a save, bool(DbConnection &, const
  // ContextoRegisto &, const QString &codigo, QString &erro) for a delete; the
  // context may be left out.
  using Regra = GanchoRegisto<RegistoDados &, QString &>;
  using PassoEliminacao = GanchoRegisto<const QString &, QString &>;
  // The register's rules, inside the save transaction; false with a message: nothing is written.
  Regra regras;
  // Replaces the store's own write of the record's columns (insert or update).
  Regra gravaRegisto;
  // Further steps of the same transaction, in order, after the row is written
  // (RegistoDados::id holds a new row's id).
  QVector<Regra> passosGravacao;
  // In-use check before a delete: false with the reason refuses it.
  PassoEliminacao podeEliminar;
  // An in-use check that could not be read (false with the engine's error left
  // on the connection) ends the delete as a failure (Falhou), before the
  // question and inside the delete's transaction alike; otherwise it refuses.
  bool emUsoFalhaComoErro = false;
  // Steps of the delete's transaction, run before the row itself is deleted.
  QVector<PassoEliminacao> passosEliminacao;
};

class RecordStore {
public:
  // How a write ended: written; refused by a rule, a right or a size check
  // (the message says why, for the user); failed (the engine's error); or
  // not written because the row's write touched no row or several (the
  // message is the register's textosContagem).
  enum class Resultado { Feito, Recusado, Falhou, Contagem };

  RecordStore(DbConnection &cn, RecordStoreConfig cfg, ContextoRegisto contexto)
      : m_cn(cn), m_cfg(std::move(cfg)), m_ctx(std::move(contexto)) {}

  const ContextoRegisto &Contexto() const { return m_ctx; }
  // The context of the next writes (a window refreshes it before each one, so
  // a right taken away or a working date changed meanwhile counts).
  void setContexto(ContextoRegisto contexto) { m_ctx = std::move(contexto); }

  // The row of that code (as stored) under the row condition. False with an
  // empty erro: no such row; with erro: the read failed.
  bool Procura(const QString &codigo, QSqlRecord *linha, QString *erro = nullptr) const;
  // The row of that identity (colunaId) under the row condition, the same way.
  bool ProcuraId(const QVariant &id, QSqlRecord *linha, QString *erro = nullptr) const;
  // Rules, the row and every step in one transaction; on any refusal or
  // failure nothing is written and r.id keeps its value.
  Resultado Grava(RegistoDados &r, QString &erro) const;
  // The right and the in-use check, without writing.
  Resultado PodeEliminar(const QString &codigo, QString &motivo) const;
  // The right, the in-use check, then the steps and the row in one transaction.
  // With the row's id (colunaId) the row itself is deleted, never another
  // row that shares its code (tables of several editions share codes).
  // passoFalhou, when given, tells a failure of one of the register's own
  // steps (its text then the step's) from one of the engine.
  Resultado Elimina(const QString &codigo, QString &erro, const QVariant &id = QVariant(),
                    bool *passoFalhou = nullptr) const;

  // Every text of the record within its column's catalogue width and free of
  // NUL characters, every date of a date column a real one; the columns to cut
  // are cut there. Refused alike on both engines, naming the column.
  // The lines of its line grids alike, each value against its column in the
  // lines' own table (LinhasGrelha::tabela), naming the line.
  bool VerificaTamanhos(RegistoDados &r, QString &erro) const;
  // The catalogue's entry of a column of the table (null when it declares none).
  const ColumnDef *Coluna(const QString &nome) const;
  static const ColumnDef *Coluna(DatabaseKind catalogo, const QString &tabela, const QString &nome);

  static QString TextoSemDireito();
  static QString TextoRegistoDesaparecido();
  // The refusal of a save over a row changed since it was read; `alteracoes`
  // names each column changed and its value now.
  static QString TextoRegistoAlterado(const QStringList &alteracoes, const QString &quem = QString());

private:
  bool podeEscrever() const;
  Resultado confereLido(const RegistoDados &r, QString &erro) const;
  Resultado recusaEmUso(QString &motivo) const;
  Resultado gravaColunas(RegistoDados &r, QString &erro) const;
  Resultado insereLendoId(RegistoDados &r, const QString &sql, const QVariantList &valores, QString &erro) const;
  QString comCondicao(const QString &sql, QVariantList &valores) const;
  // trava: the row is locked against other writers until the transaction ends; ordem: the rows'
  // order, the first found.
  bool procuraPor(const QString &coluna, const QVariant &valor, QSqlRecord *linha, QString *erro, bool trava = false,
                  const QString &ordem = QString()) const;

  DbConnection &m_cn;
  RecordStoreConfig m_cfg;
  ContextoRegisto m_ctx;
};
