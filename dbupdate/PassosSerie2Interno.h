#pragma once
// What the company-year steps' declarations share between their files: the
// step's frame, its columns, its bar, and the data a step moves besides its
// statements (see movimenta).
#include "PassoActualizacao.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <initializer_list>
#include <utility>

class DbConnection;

namespace PassosSerie2::interno {

using Dados = std::function<bool(DbConnection &, QString &)>;
using Movimento = PassoActualizacao::Movimento;

QString s(const char *t);
const SchemaCatalogue &catalogo();
// A step of the update window: its index (its tab from it), caption and marker column.
PassoActualizacao passo(int indice, const char *legenda, const char *tabelaMarca, const char *colunaMarca);
SchemaStep &colunas(SchemaStep &o, const char *tabela, std::initializer_list<const char *> nomes);
// The columns `modelo` numbered from `de` to `ate`.
SchemaStep &numeradas(SchemaStep &o, const char *tabela, const char *modelo, int de, int ate);
// Moves the running step's bar `vezes` times (nothing without a window);
// `toma`: first sets it at 0, so that the step alone moves it from then on.
std::function<bool(DbConnection &, QString &)> avancaBarra(int vezes, bool toma = false);
// A change of the step's own code that tells `feito` that many times (a piece of work done).
std::function<bool(DbConnection &, QString &)> diz(const std::function<void()> &feito, int vezes);
// What a step moves besides its statements: the tables of `reconstruir` rebuilt with their rows first,
// `antes` and `depois` while its marker is missing, `extra` before `depois` on every run.
void movimenta(PassoActualizacao &p, const QStringList &reconstruir, const QStringList &antes = {},
               const QStringList &depois = {}, const Dados &extra = {}, bool soOsQueCabem = false);
// The 2013 income types, stamped with the clerk and the day given; `feito`,
// when given, once the types are added. A failure names its statement in
// `falha`, a type's look-up or INSERT as the structure's change (2).
Dados tiposRendimento2013(const QString &utilizador, const QDate &dia,
                          const std::shared_ptr<PassoActualizacao::FalhaMovimento> &falha = {},
                          const std::function<void()> &feito = {});
// The pay codes' income types by their kind, and the centres' tax number.
QStringList recodificaRendimentos();
// Columns the step adds that the rows already there leave empty.
void semValor(PassoActualizacao &p, std::initializer_list<std::pair<const char *, const char *>> colunas);
// A column the step adds without its declared default.
void semPredefinido(PassoActualizacao &p, const char *tabela, const char *coluna);

// The fourth tab (steps 50 to 55) and its steps from the 2013 rules on (56 to 61).
void passosA4(const SchemaCatalogue &cat, QList<PassoActualizacao> &r);
void passosA4Seguintes(const SchemaCatalogue &cat, QList<PassoActualizacao> &r);

} // namespace PassosSerie2::interno
