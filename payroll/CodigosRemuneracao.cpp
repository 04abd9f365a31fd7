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

int ContaFuncionarios(DbConnection &cn, int idCodRem, QString &erro) {
  const QVariant n = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM (SELECT IdPessoa FROM Remuneracoes WHERE "
                                              "IdCodRem = ? UNION SELECT IdPessoa FROM Descontos WHERE IdCodRem = ?) "
                                              "AS R"),
                               {idCodRem, idCodRem});
  if (!n.isValid()) {
    erro = cn.lastError();
    return -1;
  }
  return n.toInt();
}

QString PerguntaRemocao() {
  return QStringLiteral("Confirma a remoção desta remuneração a todos os funcionários?");
}

bool RemoveDeTodos(DbConnection &cn, int idCodRem, int &funcionarios, QString &erro) {
  funcionarios = 0;
  DbTransaction t(cn);
  if (!t.isOpen()) {
    erro = cn.lastError();
    return false;
  }
  const int n = ContaFuncionarios(cn, idCodRem, erro);
  if (n < 0)
    return false;
  for (const char *tabela : {"Remuneracoes", "Descontos"})
    if (!cn.exec(QStringLiteral("DELETE FROM %1 WHERE IdCodRem = ?").arg(QLatin1String(tabela)), {idCodRem})) {
      erro = cn.lastError();
      return false;
    }
  if (!t.commit()) {
    erro = cn.lastError();
    return false;
  }
  funcionarios = n;
  return true;
}

} // namespace CodigosRemuneracao
