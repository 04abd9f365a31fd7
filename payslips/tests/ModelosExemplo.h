#pragma once
// Three print models a company keeps beside the two the year starts with, for
// the tests that print: "RECIBO" (integrated, the standard slip), "RECCURTO"
// (the short configurable slip) and "RECPAGINA" (the full-page one), each with
// margins of 560 twips and no printer of its own.
#include "payslips/ModelosRecibo.h"
#include "platform/db/DbConnection.h"

#include <QString>
#include <QVariantList>

inline bool semeiaModelosExemplo(DbConnection &c) {
  struct Exemplo {
    const char *codigo, *descricao;
    int tipo;
  } const exemplos[] = {{"RECIBO", "Recibo de vencimento", 0},
                        {"RECCURTO", "Recibo configurável curto", 1},
                        {"RECPAGINA", "Recibo configurável de página inteira", 2}};
  for (const Exemplo &e : exemplos) {
    const QString conf = e.tipo > 0 ? QString::fromUtf8(ModelosRecibo::Definicao(e.tipo).toBlock()) : QString();
    if (!c.exec(QStringLiteral("INSERT INTO Modelos (CodModelo, DescModelo, TipoModelo, MTopModelo, MInfModelo, "
                               "MEsqModelo, MDirModelo, ImpressoraModelo, ConfModelo) VALUES (?, ?, ?, 560, 560, "
                               "560, 560, '', ?)"),
                {QString::fromLatin1(e.codigo), QString::fromUtf8(e.descricao), e.tipo,
                 ModelosRecibo::BlocoGuardado(conf)}))
      return false;
  }
  return true;
}
