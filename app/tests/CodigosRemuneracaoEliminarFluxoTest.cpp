// A pay code's delete and save as a clerk meets them from "&Funcionários" > "&Remunerações" of the real main
// window, on both engines: a code another workstation deleted meanwhile, a code emptied before a save, and
// the removal of a code from every employee that fails half-way.
#include "CodigosRemuneracaoFluxo.h"

using namespace mainteste;

namespace {

class CodigosRemuneracaoEliminar : public CodigosRemuneracaoFluxo {};

// The dialogs of the tests, each noted with whether the hourglass was on while it showed.
class DialogosComPonteiro : public ScriptedDialogs {
public:
  QStringList ampulheta, normal; // the texts shown under each pointer
  bool message(const MessageRequest &r) override {
    nota(r.text);
    return ScriptedDialogs::message(r);
  }
  bool error(const ErrorRequest &r) override {
    nota(r.message);
    return ScriptedDialogs::error(r);
  }

private:
  void nota(const QString &texto) {
    const QCursor *c = QGuiApplication::overrideCursor();
    (c && c->shape() == Qt::WaitCursor ? ampulheta : normal) << texto;
  }
};

// A delete runs under the hourglass from its confirmed question on, the rules' own question included; the
// pointer is back before a refusal or a failure is told, and after every way out.
TEST_P(CodigosRemuneracaoEliminar, AConfirmedDeleteRunsUnderTheHourglassAndEveryWayOutRestoresThePointer) {
  exec("INSERT INTO Regra (LocalRegra, OrdemRegra, DescRegra, ActivaRegra, UsoRegra, TSQLRegra, TipoResRegra, "
       "ResultRegra, FalhaRegra, MsgRegra, OkRegra, ErrRegra, SNRegra) VALUES (2, 1, 'Apagar código', 1, 3, "
       "'SELECT * FROM CodRemuneracoes WHERE CodRem = ![C]', 0, 0, 2, 'Em uso', 1, 0, 0)");
  DialogosComPonteiro dialogos;
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  mostra(QStringLiteral("R10"));
  const QString confirma = QStringLiteral("Confirma eliminação deste registo.");
  const QString regra = QStringLiteral("Apagar código\r\nEm uso\r\nContinua?");
  const QString recusa = QStringLiteral("Regras impostas não cumpridas.");
  // The question refused: nothing under the hourglass.
  dialogos.answer(false, confirma);
  carrega("ELIMINAR");
  // Confirmed, the rule's question refused: the rule asks under the hourglass, its refusal is told without it.
  dialogos.answer(true, confirma).answer(false, regra).acknowledge(recusa);
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CodRemuneracoes WHERE CodRem = 'R10'"), 1);
  // Confirmed twice and refused by the database: its failure told without the hourglass.
  if (GetParam() == DbEngine::SQLite) {
    exec("CREATE TRIGGER RecusaEliminar BEFORE DELETE ON CodRemuneracoes BEGIN SELECT RAISE(ABORT, 'recusado'); END");
  } else {
    exec("CREATE OR REPLACE FUNCTION RecusaEliminar() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'recusado'; END $$ "
         "LANGUAGE plpgsql");
    exec("CREATE TRIGGER RecusaEliminar BEFORE DELETE ON CodRemuneracoes FOR EACH ROW EXECUTE FUNCTION "
         "RecusaEliminar()");
  }
  const QString falha = QStringLiteral("FALHA INESPERADA AO ELIMINAR REGISTO");
  dialogos.answer(true, confirma).answer(true, regra).answerError(false, falha);
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CodRemuneracoes WHERE CodRem = 'R10'"), 1);
  // Done: the pointer back once the list is read again.
  exec(GetParam() == DbEngine::SQLite ? "DROP TRIGGER RecusaEliminar"
                                      : "DROP TRIGGER RecusaEliminar ON CodRemuneracoes");
  dialogos.answer(true, confirma).answer(true, regra);
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(QGuiApplication::overrideCursor(), nullptr);
  EXPECT_EQ(dialogos.normal, (QStringList{confirma, confirma, recusa, confirma, falha, confirma}));
  EXPECT_EQ(dialogos.ampulheta, (QStringList{regra, regra, regra}));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CodRemuneracoes WHERE CodRem = 'R10'"), 0);
}

// A pay code deleted from another workstation while its card was shown: the delete asks as ever and
// removes nothing more; the card is left blank.
TEST_P(CodigosRemuneracaoEliminar, ADeleteOfACodeDeletedElsewhereAsksAndLeavesTheCardBlank) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  mostra(QStringLiteral("R10"));
  const int codigos = contagem("SELECT COUNT(*) FROM CodRemuneracoes") - 1;
  exec("DELETE FROM CodRemuneracoes WHERE CodRem = 'R10'");
  dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0) << "the question comes";
  for (const auto &m : dialogos.messages())
    EXPECT_NE(m.text, QStringLiteral("O registo já não existe."));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CodRemuneracoes"), codigos);
  EXPECT_TRUE(tabela->Codigo()->text().isEmpty());
}

// A code emptied in change-code mode and saved from the toolbar (the box's own check never ran) is refused
// and the row keeps its code.
TEST_P(CodigosRemuneracaoEliminar, AnEmptiedCodeIsRefusedOnSaveAndTheRowKeepsItsCode) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  mostra(QStringLiteral("R10"));
  QTest::mouseClick(controlo<QLabel>("lblCodigo"), Qt::LeftButton);
  ASSERT_EQ(tabela->Modo(), 2);
  tabela->Codigo()->clear();
  dialogos.acknowledge(QStringLiteral("O código não pode ficar vazio."));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CodRemuneracoes WHERE CodRem = 'R10'"), 1);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM CodRemuneracoes WHERE CodRem = ''"), 0);
}

// The removal's two deletes are independent: when the deductions' fails, the
// owner is told, the remunerations stay removed, and a second click removes
// the rest once the database lets it.
TEST_P(CodigosRemuneracaoEliminar, ARemovalThatFailsHalfWayIsToldAndASecondOneEndsIt) {
  ScriptedDialogs dialogos;
  const int id = idRem(QStringLiteral("R10"));
  ligacao->exec(QStringLiteral("INSERT INTO Remuneracoes (IdPessoa, IdCodRem) VALUES (?, ?)"), {idPessoa("7"), id});
  ligacao->exec(QStringLiteral("INSERT INTO Descontos (IdPessoa, IdCodRem) VALUES (?, ?)"), {idPessoa("9"), id});
  if (GetParam() == DbEngine::SQLite) {
    exec("CREATE TRIGGER RecusaRemover BEFORE DELETE ON Descontos BEGIN SELECT RAISE(ABORT, 'recusado'); END");
  } else {
    exec("CREATE OR REPLACE FUNCTION RecusaRemover() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'recusado'; END $$ "
         "LANGUAGE plpgsql");
    exec("CREATE TRIGGER RecusaRemover BEFORE DELETE ON Descontos FOR EACH ROW EXECUTE FUNCTION RecusaRemover()");
  }
  estado.Codigo = QStringLiteral("VIRI");
  estado.Supervisor = true;
  cls2004UserGab::atual().setCodigo(estado.Codigo);
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  mostra(QStringLiteral("R10"));
  LayoutGrid *usam = funcionarios();
  ASSERT_EQ(usam->rowCount(), 2);
  QPushButton *remove = controlo<QPushButton>("btDelRem");
  ASSERT_TRUE(remove && !remove->isHidden());
  const QString pergunta = CodigosRemuneracao::PerguntaRemocao();
  dialogos.answer(true, pergunta).answerError(false, QStringLiteral("Falha ao remover remuneração:"));
  QTest::mouseClick(remove, Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(dialogos.errors().last().text.contains(QStringLiteral("recusado"))) << "with the database's reason";
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM Remuneracoes"), 0) << "the first delete stays done";
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM Descontos"), 1);
  exec(GetParam() == DbEngine::SQLite ? "DROP TRIGGER RecusaRemover" : "DROP TRIGGER RecusaRemover ON Descontos");
  dialogos.answer(true, pergunta);
  QTest::mouseClick(remove, Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM Descontos"), 0);
  EXPECT_EQ(usam->rowCount(), 0);
}

QV_INSTANTIATE_DB_TEST(CodigosRemuneracaoEliminar);

} // namespace
