/*
 * Supplies the referring columns and hands them to RegistoEmUso, which does the checking itself. A
 * caller takes a list from one of the Referencias functions and passes it to EmUso() or
 * EmUsoPelaChave() with the table and its key and code columns.
 */
#include "Classificacoes.h"

#include "platform/db/DbConnection.h"

#include <QStringList>
#include <QVariantList>

namespace Classificacoes {

QList<Referencia> ReferenciasCategoria() {
  // Reclassificado.IdCategoria is not one of them: those lines keep the
  // analytic centre in it.
  return {{QStringLiteral("Funcionario"), QStringLiteral("IdCategoria"), QStringLiteral("Funcionários")},
          {QStringLiteral("Recibos"), QStringLiteral("IdCategoria"), QStringLiteral("Recibos de vencimento")},
          {QStringLiteral("RecibosReclass"), QStringLiteral("IdCategoria"), QStringLiteral("Recibos reclassificados")}};
}

QList<Referencia> ReferenciasIRC() {
  return {{QStringLiteral("Funcionario"), QStringLiteral("IdIRC"), QStringLiteral("Funcionários")}};
}

QString TextoEmUso(const QStringList &usos) {
  return RegistoEmUso::TextoEmUso(usos);
}

RegistoEmUso::Verificacao EmUso(const QString &tabela, const QString &colunaId, const QString &colunaCodigo,
                                const QList<Referencia> &por) {
  // Copied field by field because RegistoEmUso takes its own ReferenciaRegisto; the order of por
  // is kept, and an empty por gives an empty list.
  QList<ReferenciaRegisto> referencias;
  for (const Referencia &r : por)
    referencias << ReferenciaRegisto{r.tabela, r.coluna, r.descricao};
  return RegistoEmUso::Referido(tabela, colunaId, colunaCodigo, referencias);
}

RegistoEmUso::VerificacaoChave EmUsoPelaChave(const QString &tabela, const QString &colunaId,
                                              const QString &colunaCodigo, const QList<Referencia> &por,
                                              const QString &recusa) {
  // The same conversion as in EmUso(), with recusa passed on for the refusal.
  QList<ReferenciaRegisto> referencias;
  for (const Referencia &r : por)
    referencias << ReferenciaRegisto{r.tabela, r.coluna, r.descricao};
  return RegistoEmUso::ReferidoPelaChave(tabela, colunaId, colunaCodigo, referencias, recusa);
}

} // namespace Classificacoes
