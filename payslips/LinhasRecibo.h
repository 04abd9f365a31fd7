#pragma once
// The input lines of one slip as the pay-slip window edits them, written back
// as a whole kind at a time (every stored line of the kind deleted and the
// filled rows inserted again, numbered in grid order), in one transaction that
// first holds the slip's period and checks the slip: only an open slip takes
// new lines, every code must be a code of its kind, a discount's percentage is
// from 0 to 100 and every amount fits its column (a discount's factor and fixed
// value may be negative). The first fault refuses the whole
// save with a message naming the slip and the line; nothing is written then.
// Also the hand-over of an open slip to another employee.
#include "platform/sys/Money.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <functional>

class DbConnection;

namespace LinhasRecibo {

// A remuneration line (kind 0) as the grid holds it.
struct LinhaRemuneracao {
  int linha = 0; // the grid's row, counted from 1 (named in messages)
  int idCodRem = 0;
  QString codigo; // the code's text (named in messages)
  int tipo = 0, valBase = 0, valUnit = 0, valRef = 0;
  Money dias, horas, unitario, global, coeficiente;
  bool descontar = false; // NegRem
  QDate registo, data;
  QString utilizador;
};

// A non-official discount line (kind 1): the discount kind (0 to 4) in VALBASE,
// the percentage in QtDias, the factor in Coeficiente, the fixed value in
// ValorEfectivo.
struct LinhaDesconto {
  int linha = 0;
  int idCodRem = 0;
  QString codigo;
  int tipo = 0;
  Money percentagem, factor, valor;
  QDate registo, data;
  QString utilizador;
};

struct Gravacao {
  int idRecibo = 0;
  bool remuneracoes = false; // rewrite the remuneration lines
  QVector<LinhaRemuneracao> rem;
  bool descontos = false; // rewrite the discount lines
  QVector<LinhaDesconto> desc;
};

// The largest amount a line takes: beyond it a value was stopped at the end of
// the money range, not typed.
Money LimiteColuna();

// The checks of Grava alone, inside the caller's transaction (the slip's
// period held from then on): false with the refusal, naming the slip and line.
bool Verifica(DbConnection &cn, const Gravacao &g, QString &erro);

// Rewrites the kinds marked in g, in one transaction on cn (a savepoint inside
// the caller's). qtDecimais rounds quantities and coefficients, casasMoeda the
// amounts, decimaisFactor a discount's factor; all half to the even digit.
bool Grava(DbConnection &cn, const Gravacao &g, int qtDecimais, int casasMoeda, int decimaisFactor, QString &erro);

// Hands the open slip numRecibo to employee idPessoa: the slip, its header,
// hours, reclassified lines and input lines, in one transaction. A processed or
// closed slip, or an employee that does not exist, is refused. passo, when
// given, is told the number (1 to 5) of each statement as it is run.
bool TrocaFuncionario(DbConnection &cn, int numRecibo, int idPessoa, QString &erro,
                      const std::function<void(int)> &passo = {});

} // namespace LinhasRecibo
