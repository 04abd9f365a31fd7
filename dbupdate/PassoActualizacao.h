#pragma once
// One update step of the update windows, declared as data: its number (the
// run order), its caption, the tab and group it shows in, what it adds (the
// catalogue's own declarations, by name, as a SchemaStep) and, for a step
// whose statements the catalogue cannot probe (data only), a marker column
// that exists once the step ran. The database carries no record of what ran:
// a step is needed exactly while the database lacks what it adds.
#include "platform/db/SchemaCatalogue.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class DbConnection;

struct PassoActualizacao {
  int indice = 0;
  QString legenda;
  int separador = 0; // the tab, from 0
  // Steps of one group run together; a run never mixes groups.
  int grupo = 0;
  SchemaStep operacoes{0, QString()};
  // The marker (table and column) of a step with data statements.
  QString tabelaMarca;
  QString colunaMarca;
  // The column whose absence offers the step: while it (or its table) is
  // missing the step is needed, once it is there the step is done, whatever
  // else of the step the year holds. Empty: the step is needed while
  // anything it adds is missing.
  QString tabelaOferta;
  QString colunaOferta;
  // Reference data the step loads after its statements, inside its
  // transaction (the tables shipped with the program); false with the reason
  // undoes the whole step.
  std::function<bool(DbConnection &, QString &)> dados;
  // The step's own data moves, inside its transaction, given what the probe
  // found missing (its names: "coluna Recibos.ObsMapaSS", "tabela Conta"), so
  // that a column or table that was there keeps its values. `antes` runs
  // before the statements (the values of a column the step drops, moved or
  // given up), `preenche` after them, before `dados` (the new columns filled).
  using Movimento = std::function<bool(DbConnection &, const QStringList &faltava, QString &)>;
  Movimento antes;
  Movimento preenche;
  // Where `preenche` (or `antes`) fails, what it names of the failure: the
  // phase (1 the structure, 2 a change to it, 3 the data) and the statement
  // the report shows;
  // reset before each run. Without it, or with no statement, the failure is the data
  // phase's with the step's caption.
  struct FalhaMovimento {
    int fase = 3;
    QString instrucao;
  };
  std::shared_ptr<FalhaMovimento> falhaPreenche;
  // A step offered by its marker that has no work of its own: running it
  // changes nothing, tells the user it is not active and counts as done.
  bool semRotina = false;
  // A probe that cannot be made is taken for a need: the step's statements
  // all run, and the first that fails is told by its phase (the automatic
  // updates, whose marker probe fails for any reason). Otherwise the probe's
  // failure is told as such and nothing runs.
  bool sondaFalhadaPrecisa = false;
  // What the step tells the user once it committed (the older steps' own
  // notices); empty for a step that says nothing beyond the log.
  QString concluido;
  // Its message kind: 0 a plain notice (OK, no sign), 1 under the information sign.
  int tipoConcluido = 0;
  // The progress bar's length while the step runs, where the step has one of
  // its own (0: the count of its statements; -1: the step shows no bar).
  int barra = 0;
  // The step shows its bar and never moves it.
  bool barraParada = false;
  // The step moves its bar once per table its operations touch in turn (a
  // table made, or a table's columns added), not once per statement.
  bool barraPorTabela = false;
  // The step moves its bar once after each of its operations, whatever the
  // operation found to do.
  bool barraPorOperacao = false;
  // The columns the step drops go in its data phase, once their values are copied: a drop that fails is told
  // as the data's ("ACTUALIZAR:"), not the structure's.
  bool apagaNosDados = false;
};

namespace PassosActualizacao {
// The group of a company-database step: the older steps (0 to 27) and the newer ones.
int grupoEmpresa(int indice);
// The one-line progress text of the window a step runs in (lblTexto): a step
// that spells out what it is doing shows it there; nothing without a window.
void defineEvolucao(std::function<void(const QString &)> mostra);
void mostraEvolucao(const QString &texto);
// The progress bar of the window a step runs in, for a step that counts its
// rows on it itself: its length, its value, one more (up to the length),
// shown or hidden; nothing without a window. Once a step has set it so, the
// window no longer moves it per statement for the rest of that step.
struct BarraPasso {
  std::function<void(int)> maximo;
  std::function<void(int)> valor;
  std::function<void()> avanca;
  std::function<void(bool)> mostra;
};
void defineBarra(BarraPasso barra);
void barraMaximo(int maximo);
void barraValor(int valor);
void barraAvanca();
void barraMostra(bool visivel);
} // namespace PassosActualizacao
