#pragma once
// The update engine. A step's need is read from the database's own catalogue
// (PostgreSQL's information_schema and pg_indexes, SQLite's sqlite_master and
// pragma_table_info), never by a query that fails, which would abort an open
// PostgreSQL transaction; a probe that cannot be made is told as such and is
// not taken for a need, unless the step asks for that (the automatic updates,
// which run whenever their marker cannot be found). A step runs whole in one transaction under the
// database's lock (an advisory lock on PostgreSQL, the writer's lock on
// SQLite), is probed again under it, so that two workstations never both run
// it, never drops a column that holds values, and counts as done only once it
// commits. The log says what each step did.
#include "PassoActualizacao.h"

#include <QString>
#include <QStringList>
#include <functional>

class DbConnection;

namespace MotorActualizacao {

enum class Estado { Feito, Necessario, Falhou };

struct Sondagem {
  Estado estado = Estado::Feito;
  QStringList falta; // what the database lacks, for the log: "coluna Funcionario.FotoPessoa"
  QString erro;      // why the probe could not be made
};

// What the step still needs on the connected database of the catalogue's kind.
Sondagem sonda(DbConnection &c, const SchemaCatalogue &cat, const PassoActualizacao &p);

// The phase of a step in which a statement failed: 1 the tables and columns made, 2 the structure changed
// (indexes, defaults, storage), 3 the data filled and the commit, 4 what follows the commit (reported, the
// step stays done); 0 the step's frame (its lock, its probe); -1 a failure an update handed over as its own
// message (the update window's declaration steps), told as a failure to make the tables.
enum class Fase { Entregue = -1, Quadro = 0, Criar = 1, Modificar = 2, Actualizar = 3, Concluir = 4 };

struct Resultado {
  bool ok = false;
  bool jaFeito = false; // another workstation had done it meanwhile
  QStringList feito;    // what the step added
  QString erro;
  Fase fase = Fase::Quadro;
  QString instrucao; // the statement that failed, where one did
};

// The log's tag of a failure's phase: "TAB:(", "DEF:(", "ACT:(", "UPD:("; empty for the step's frame.
QString etiqueta(Fase f);
// The text put before the failing statement in a failure's report: "Problemas ao criar a estrutura das
// Tabelas: " and its kin; after the commit the update window's "NÃO ACTUALIZOU MAS PODE CONTINUAR: " or,
// for the automatic updates and the main database (`objecto`), "NÃO ACTUALIZOU, SEM PROBLEMAS PODE
// CONTINUAR: ". The step's frame takes the data phase's text.
QString textoFase(Fase f, bool objecto = false);
// The short word of the automatic updates' message, before the error: "CREATE: ", "DEFAULT: ", "UPDATE : ".
QString prefixoMensagem(Fase f);

// How the update window reports a failure of phase `f` (its error reporter): in a run (`lote`) as log
// lines, on its own as the error dialog's text; whether the step may go on (phase 4 only) and whether
// the failure is told at all (not in the frame's phase 0, whose caller tells it).
struct Relato {
  QStringList linhas;
  QString dialogo;
  bool continua = false;
};
Relato relato(Fase f, const QString &instrucao, const QString &erro, bool lote);

// Runs the step in a transaction of its own; nothing is left of it on failure.
// `avanca`, when given, is called after each statement and after the step's fills.
Resultado executa(DbConnection &c, const SchemaCatalogue &cat, const PassoActualizacao &p,
                  const std::function<void()> &avanca = {});

// Takes the database's lock for the open transaction: an advisory lock named
// by `chave` on PostgreSQL, the writer's lock of the file on SQLite.
bool bloqueia(DbConnection &c, const QString &chave, QString &erro);

// Catalogue facts with the failure of the query told apart from an absence.
// False when the catalogue could not be read (the reason in c.lastError()).
bool tabelaExiste(DbConnection &c, const QString &tabela, bool &existe);
bool colunasDe(DbConnection &c, const QString &tabela, QStringList &colunas);
bool indiceExiste(DbConnection &c, const QString &indice, bool &existe);

} // namespace MotorActualizacao
