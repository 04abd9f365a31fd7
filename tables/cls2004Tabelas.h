#pragma once
// Copies one table at a time from an origin connection to a destination
// connection, each of either engine (SQLite or PostgreSQL, in any direction).
// The import and export of tables, the reference-table updates and the opening
// of a new year from the previous one call it.
//
// Use: set AdoOri, AdoDest (and TipoBDOri/TipoBDDest, ObjBarra when there is
// one), then call OperacaoTabela once per table. A False answer leaves the
// reason in MsgErro and the destination exactly as it was before the call: each
// operation runs in a transaction of its own on the destination (a savepoint
// when the caller already opened one, so a caller that wants several tables all
// or nothing still rolls back its own transaction).
//
// Table and column names must be plain identifiers; a name that is not is
// refused before any statement runs. Row values always travel as bound
// parameters, so texts, amounts, dates and binary values arrive unchanged.
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

class cls2004Tabelas {
public:
  enum Operacao {
    CopiarTabelaCompleta = 0, // drop the destination, create it from the origin's columns, copy the rows
    CopiarSoEstrutura = 1,    // drop the destination and create it from the origin's columns
    AcrescentarLinhas = 2,    // add the rows; the destination must have every origin column
    InserirLinhas = 3         // add the rows through the columns both tables have
  };

  cls2004Tabelas() = default;

  DbConnection *AdoOri() const { return ori_; }
  void setAdoOri(DbConnection *c) { ori_ = c; }
  DbConnection *AdoDest() const { return dest_; }
  void setAdoDest(DbConnection *c) { dest_ = c; }
  // Kinds the caller declares (0 file database, 1 server); the engine of each
  // connection is what decides how the copy is written.
  int TipoBDOri() const { return tipoOri_; }
  void setTipoBDOri(int t) { tipoOri_ = t; }
  int TipoBDDest() const { return tipoDest_; }
  void setTipoBDDest(int t) { tipoDest_ = t; }
  // A progress bar or any object with the properties minimum, maximum, value
  // and visible; nullptr for none.
  void setObjBarra(QObject *barra) { barra_ = barra; }
  QString MsgErro() const { return msgErro_; }
  void setMsgErro(const QString &m) { msgErro_ = m; }

  // sFiltroOrigem is a condition written by the program (never text typed by a
  // user) placed after WHERE on the origin; the values it compares go as "?"
  // in valoresFiltro. ChaveID names a destination column that operation 3
  // leaves to the destination (the destination numbers it). Never throws.
  bool OperacaoTabela(const QString &sOrigem, const QString &sDestino, int TipoOperacao,
                      const QString &sFiltroOrigem = QString(), const QString &ChaveID = QString(),
                      const QVariantList &valoresFiltro = {});

  // Names of the origin columns the last operation 3 left out.
  QStringList ColunasExcluidas() const { return colunasExcluidas_; }

  // A name that may be written into a statement: a letter or "_", then
  // letters, digits and "_".
  static bool NomeValido(const QString &nome);

private:
  struct Coluna {
    QString nome;
    ColumnType tipo = ColumnType::Text;
    int tamanho = 0;
    int escala = 0;
    bool identidade = false;
  };

  bool CopiarTabela(const QString &origem, const QString &destino, const QString &filtro, const QVariantList &valores);
  bool CopiarEstrutura(const QString &origem, const QString &destino);
  bool AcrescentarRegistos(const QString &origem, const QString &destino, const QString &filtro,
                           const QVariantList &valores);
  bool InserirRegistos(const QString &origem, const QString &destino, const QString &filtro,
                       const QVariantList &valores, const QString &chaveID);

  // Reads the origin's columns; False with the reason in *erro.
  bool ColunasTabela(DbConnection &c, const QString &tabela, QList<Coluna> &out, QString *erro) const;
  bool CriarTabelaDestino(const QList<Coluna> &colunas, const QString &destino);
  void EliminarTabelaDestino(const QString &destino);
  bool ColunaIncluida(const QString &coluna) const;
  // Reads the origin rows and inserts the chosen columns into the destination
  // in batches. `incluir` has one flag per origin column.
  bool TransferirLinhas(const QString &origem, const QString &destino, const QList<Coluna> &colunas,
                        const QList<bool> &incluir, const QString &filtro, const QVariantList &valores, QString *erro);
  // Moves the destination's identity counters past the copied keys.
  bool AcertarIdentidades(const QString &destino, QString *erro);
  QString SelectOrigem(const QList<Coluna> &colunas, const QString &origem, const QString &filtro) const;
  bool MesmaTabela(const QString &origem, const QString &destino) const;

  void IniciarProgresso(int maximo);
  void AvancarProgresso(int passo);
  void TerminarProgresso();

  DbConnection *ori_ = nullptr;
  DbConnection *dest_ = nullptr;
  int tipoOri_ = 0;
  int tipoDest_ = 0;
  QPointer<QObject> barra_;
  QString msgErro_;
  QStringList colunasExcluidas_;
};
