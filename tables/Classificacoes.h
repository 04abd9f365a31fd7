#pragma once
// The delete checks of the official classifications: a professional category
// stays while an employee, a pay slip or a reclassified slip holds it; a
// collective instrument while an employee is covered by it. The refusal names
// what uses the record, so the user knows where to look before trying again.
#include "RegistoEmUso.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace Classificacoes {

// A column of another table holding the record's key, and what its rows are
// called in the refusal ("Funcionários").
struct Referencia {
  QString tabela;
  QString coluna;
  QString descricao;
};

// The tables that point to a category and to an instrument.
QList<Referencia> ReferenciasCategoria();
QList<Referencia> ReferenciasIRC();

// The refusal for a record used by `usos` (descriptions, in order).
QString TextoEmUso(const QStringList &usos);

// A delete check (the store's podeEliminar): one EXISTS per referring table in
// one statement, nothing written or locked; false with TextoEmUso() naming every
// kind of row that refers to the record of that code, or with the engine's error.
// A referring table the database lacks refers to nothing.
RegistoEmUso::Verificacao EmUso(const QString &tabela, const QString &colunaId, const QString &colunaCodigo,
                                const QList<Referencia> &por);
// The same check for the record of a key, whatever its code (a blank card's key 0), refused with `recusa` alone.
RegistoEmUso::VerificacaoChave EmUsoPelaChave(const QString &tabela, const QString &colunaId,
                                              const QString &colunaCodigo, const QList<Referencia> &por,
                                              const QString &recusa);

} // namespace Classificacoes
