#pragma once
// The prizes of the "Reclassificação de Prémios": one prize per employee and
// period (Premio), made of lines (PremioLin) of the pay codes of the
// employee's prize class, each with a cost centre, an analytic centre, a
// quantity and a unit value. The pay run folds the lines into the slip of the
// cost-centre mode; processing and closing the slip follow them.
//
// A save writes the header once (its id from its own insert) and replaces the
// lines, all in one transaction. Inside it the employee, the period, the
// prize's own state (changed only while 0 "Aberto" or 3 "N/D") and the
// employee's normal slip of the period (not processed or closed) are read
// with a SELECT. A line keeps the pay code it was given, even one that is no
// longer of the employee's prize class (the pay run passes such a line by). A
// refusal writes nothing.
#include "platform/sys/Money.h"
#include "platform/sys/Relogio.h"

#include <QList>
#include <QString>
#include <QVariant>

class DbConnection;

namespace PremiosFuncionario {

// The slip states a prize carries (EstadoRecibo) and the slip kinds (TipoRecibo).
enum Estado { Aberto = 0, Processado = 1, Encerrado = 2, SemEstado = 3 };
enum Tipo { Normal = 0, Extra = 1, SemTipo = 2 };

struct Linha {
  int idRem = 0; // 0: a blank line, not saved
  int idCC = 0;
  int idCA = 0;
  Money quantidade;
  Money valorUnitario;
  Money valor() const;
};

struct Premio {
  QVariant id; // IdPremio; null for a new prize
  int numPeriodo = 0;
  int idPessoa = 0;
  int tipoRecibo = SemTipo;
  int estadoRecibo = SemEstado;
  int idRecibo = 0;
  QList<Linha> linhas;
  Money total() const;
};

struct Contexto {
  QString utilizador;
  // The caller's, outliving the context: the window gives its record context's;
  // the system's stands only for a context made without a session (tests).
  const Relogio *relogio = &Relogio::sistema();
};

enum class Resultado { Feito, Recusado, Falhou };

// The start of the failure text when the new prize's insert gives no key back.
QString TextoFalhaId();
QString TextoBloqueado();

// The employee's prize of the period (the first one when several were made
// before the rule held): false with an empty erro when there is none.
bool Procura(DbConnection &cn, int idPessoa, int numPeriodo, Premio &p, QString &erro);
// A pay code of an employee's prize class, with the class's unit price.
struct CodigoClasse {
  int id = 0; // IdCodRem
  QString codigo, descricao;
  Money preco;
};
// The remuneration codes (never a deduction) of the employee's prize class,
// in code order. Empty when he has no class or his class no longer exists.
bool CodigosDaClasse(DbConnection &cn, int idPessoa, QList<CodigoClasse> &codigos, QString &erro);
// Header and lines in one transaction; on any refusal or failure nothing is
// written and p.id keeps its value.
Resultado Grava(DbConnection &cn, const Contexto &ctx, Premio &p, QString &erro);

} // namespace PremiosFuncionario
