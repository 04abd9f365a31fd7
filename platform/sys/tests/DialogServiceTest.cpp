#include "platform/sys/DialogService.h"

#include <gtest/gtest.h>

namespace {

// Work run without a screen (nothing installed) never waits: a question is
// answered No, even one of mode 1 that offers "TERMINAR" is not ended.
TEST(DialogServiceTest, WithNothingInstalledQuestionsAreNoAndErrorsOk) {
  DialogService *antes = DialogService::install(nullptr);
  DialogService &servico = DialogService::current();
  MessageRequest pergunta;
  pergunta.text = QStringLiteral("Deseja continuar?");
  pergunta.kind = 3;
  EXPECT_FALSE(servico.message(pergunta));
  ErrorRequest erro;
  erro.message = QStringLiteral("FALHA");
  erro.mode = 1;
  EXPECT_FALSE(servico.error(erro));
  servico.help(nullptr, 7, QStringLiteral("CVQvtHelp"));
  DialogService::install(antes);
}

} // namespace
