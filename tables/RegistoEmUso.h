#pragma once
// The in-use check of a reference table's delete: a record stays while any
// row of the tables that refer to it (the employees' section, regime,
// schedule ...) holds its key. The check asks whether such a row exists; it
// writes nothing and locks nothing, so it may run before the delete's
// question as well as inside the delete's transaction.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

class DbConnection;

// A column of another table that holds the key of a reference table's rows.
// `descricao` names the referring rows in the refusal; empty, the table's
// usual name (NomeTabela) does. With `porCodigo` the column holds the
// record's code as text (the staff census's parish), not its key.
struct ReferenciaRegisto {
  QString tabela;
  QString coluna;
  QString descricao = QString();
  bool porCodigo = false;
};

namespace RegistoEmUso {

// The refusal the user reads; with the names of what uses the record, the
// refusal followed by "Em uso em: Funcionários, Recibos de vencimento.".
QString TextoEmUso();
QString TextoEmUso(const QStringList &usos);

// What the user calls the rows of a table that may refer to a record
// ("Funcionario": "Funcionários"); the table's own name when it has none.
QString NomeTabela(const QString &tabela);

// A delete check (the store's podeEliminar): false, with TextoEmUso() naming
// every kind of row that does in motivo, while a row of one of `por` refers to the record of that code in
// `tabela` (key `colunaId`, code `colunaCodigo`); false with the engine's
// error when it cannot be read. A referring table the database lacks refers
// to nothing. The names are the register's own, never the user's. With
// `recusa`, a window's own refusal, that text alone is the motivo.
using Verificacao = std::function<bool(DbConnection &, const QString &codigo, QString &motivo)>;
Verificacao Referido(const QString &tabela, const QString &colunaId, const QString &colunaCodigo,
                     const QList<ReferenciaRegisto> &por, const QString &recusa = QString());
// The same check for the record of key `id` in `tabela`, whatever its code (none, or one shared).
using VerificacaoChave = std::function<bool(DbConnection &, const QVariant &id, QString &motivo)>;
VerificacaoChave ReferidoPelaChave(const QString &tabela, const QString &colunaId, const QString &colunaCodigo,
                                   const QList<ReferenciaRegisto> &por, const QString &recusa = QString());

// A code that other tables hold as text (the establishments' CAE code), not
// as the row's key: a rename must carry them along. Run inside the save's
// transaction, before the row is written: when the stored row of that id
// has another code than `codigoNovo` (as stored), every row of `por` holding
// the old code takes the new one. False with the engine's error.
using RenomeiaCodigo =
    std::function<bool(DbConnection &, const QVariant &id, const QString &codigoNovo, QString &erro)>;
RenomeiaCodigo CodigoEmTexto(const QString &tabela, const QString &colunaId, const QString &colunaCodigo,
                             const QList<ReferenciaRegisto> &por);

} // namespace RegistoEmUso
