// The error reporter's texts by phase, as the update window writes them to
// its log or shows them on their own.
#include "dbupdate/MotorActualizacao.h"

#include <QStringList>
#include <gtest/gtest.h>

namespace {

// The error reporter's texts by phase: in a run, the log lines; on its own,
// the dialog's text; only after the commit may the step go on.
TEST(frmActBDRelato, EachPhaseIsReportedWithItsTextAndTag) {
  using MotorActualizacao::Fase;
  struct Caso {
    Fase fase;
    QStringList linhas;
    const char *dialogo;
    bool continua;
  };
  const QString sql = QStringLiteral("ALTER TABLE X ADD Y INT NULL");
  const Caso casos[] = {
      {Fase::Criar,
       {"Erro!", "TAB:(" + sql + ")", "--->falhou"},
       "Problemas ao criar a estrutura das Tabelas: ",
       false},
      {Fase::Modificar,
       {"Erro!", "DEF:(" + sql + ")", "--->falhou"},
       "Problemas ao modificar a estrutura das Tabelas: ",
       false},
      {Fase::Actualizar, {"Erro!", "ACT:(" + sql + ")", "--->falhou"}, "Problemas ao Actualizar as Tabelas: ", false},
      // A failure an update hands over (the declaration steps): its message is the statement.
      {Fase::Entregue,
       {"Erro!", "TAB:(" + sql + ")", "--->falhou"},
       "Problemas ao criar a estrutura das Tabelas: ",
       false},
      {Fase::Concluir,
       {"Ok sob Reserva!", "UPD:(" + sql + ")", "--->falhou"},
       "NÃO ACTUALIZOU MAS PODE CONTINUAR: ",
       true},
  };
  for (const Caso &c : casos) {
    const auto lote = MotorActualizacao::relato(c.fase, sql, QStringLiteral("falhou"), true);
    EXPECT_EQ(lote.linhas, c.linhas) << int(c.fase);
    EXPECT_EQ(lote.continua, c.continua) << int(c.fase);
    const auto so = MotorActualizacao::relato(c.fase, sql, QStringLiteral("falhou"), false);
    EXPECT_TRUE(so.linhas.isEmpty());
    EXPECT_EQ(so.dialogo, QString::fromUtf8(c.dialogo) + sql) << int(c.fase);
  }
  // The automatic updates' words, and the text after the commit of the main database and those updates.
  EXPECT_EQ(MotorActualizacao::prefixoMensagem(Fase::Criar), QStringLiteral("CREATE: "));
  EXPECT_EQ(MotorActualizacao::prefixoMensagem(Fase::Modificar), QStringLiteral("DEFAULT: "));
  EXPECT_EQ(MotorActualizacao::prefixoMensagem(Fase::Actualizar), QStringLiteral("UPDATE : "));
  EXPECT_EQ(MotorActualizacao::textoFase(Fase::Concluir, true),
            QStringLiteral("NÃO ACTUALIZOU, SEM PROBLEMAS PODE CONTINUAR: "));
}

} // namespace
