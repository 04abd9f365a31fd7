#pragma once
// A row of the Segurança Social file's declared remuneration, and a company, for the tests that build records with
// no database.
#include "declarations/FicheiroSS.h"

namespace fichss {

// A worker's row of the general regime, 11 % and 23.75 %, in establishment 0012.
inline FicheiroSS::Linha linhaDe(const char *niss, const char *valor, int classe = 0) {
  FicheiroSS::Linha l;
  l.estab = QStringLiteral("0012");
  l.codTaxa = QStringLiteral("000");
  l.taxaFunc = Money::fromInt(11);
  l.taxaEmp = Money::parse(QStringLiteral("23.75")).value();
  l.niss = QString::fromLatin1(niss);
  l.numPessoa = l.niss.right(3);
  l.nome = QStringLiteral("Trabalhador ") + l.niss;
  l.dtNasc = QStringLiteral("1980-05-17");
  l.classe = classe;
  l.totalSujeito = Money::parse(QString::fromLatin1(valor)).value();
  l.diasRem = l.diasMensais = l.dias1 = Money::fromInt(30);
  return l;
}

inline const FicheiroSS::Empresa kPadaria{QStringLiteral("20001234568"), QStringLiteral("501234560"),
                                          QStringLiteral("Padaria"), 2026};

} // namespace fichss
