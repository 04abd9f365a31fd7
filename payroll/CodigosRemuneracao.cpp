#include "CodigosRemuneracao.h"

#include "platform/db/DbConnection.h"
#include "tables/RegistoEmUso.h"

#include <QSqlQuery>
#include <QStringList>
#include <QVariantList>

namespace CodigosRemuneracao {

QList<ReferenciaRegisto> Usos() {
  const auto uso = [](const char *tabela, const char *coluna, const char *nome, bool porCodigo = false) {
    return ReferenciaRegisto{QString::fromLatin1(tabela), QString::fromLatin1(coluna), QString::fromUtf8(nome),
                             porCodigo};
  };
  return {
      uso("Remuneracoes", "IdCodRem", "remunerações fixas de funcionários"),
      uso("Descontos", "IdCodRem", "descontos fixos de funcionários"),
      uso("RemReciboRecl", "IdCodRem", "linhas de recibos"),
      uso("LinhasRecibos", "CodRemLinha", "linhas de recibos processados", true),
      uso("Reclassificado", "IdCodRem", "linhas reclassificadas"),
      uso("Movimento", "IdCodRem", "movimentos diários"),
      uso("PremioLin", "IdRem", "prémios"),
  };
}

bool PodeEliminar(DbConnection &cn, const QString &codigo, QString &motivo) {
  static const RegistoEmUso::Verificacao emUso =
      RegistoEmUso::Referido(QStringLiteral("CodRemuneracoes"), QStringLiteral("IdCodRem"), QStringLiteral("CodRem"),
                             Usos(), RegistoEmUso::TextoEmUso());
  return emUso(cn, codigo, motivo);
}

QString PerguntaRemocao() {
  return QStringLiteral("Confirma a remoção desta remuneração a todos os funcionários?");
}

bool RemoveDeTodos(DbConnection &cn, int idCodRem, QString &erro) {
  // Two statements on their own: a failure of the second leaves the first done.
  for (const char *tabela : {"Remuneracoes", "Descontos"})
    if (!cn.exec(QStringLiteral("DELETE FROM %1 WHERE IdCodRem = ?").arg(QLatin1String(tabela)), {idCodRem})) {
      erro = cn.lastError();
      return false;
    }
  return true;
}

} // namespace CodigosRemuneracao
