// The work plans' colour mark on a year whose DiarioMov was made without it:
// the overtime register and the reclassification's plan lines work on it as
// it is, and the work-plan window, opened from the employee menu, adds the
// column and gives every line there the mark 0; when it cannot, the clerk is
// told and the window opens all the same. Clearing the whole period and
// changing a locked plan's marks each ask a plain question first; a change of
// marks the database refuses is told through the error dialog with its cause.
#include "PlanosTrabalhoFluxo.h"

#include "core/RotinasEsquema.h"

using namespace mainteste;
using namespace mainteste::planostrabalho;

namespace {

bool temMarca(DbConnection &cn) {
  return CV2004RotinasBase::ExisteCampo(QStringLiteral("StDiaMov"), QStringLiteral("DiarioMov"), cn);
}

TEST_P(PlanosTrabalhoFluxo, TheWorkPlanWindowAddsTheColourMarkWhenItOpens) {
  // The year as made: no colour mark, plan and overtime lines stored without it.
  ASSERT_FALSE(temMarca(*ligacao));
  const int linhas = conta(QStringLiteral("SELECT COUNT(*) FROM DiarioMov"));
  ASSERT_GT(linhas, 0);
  ASSERT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM DiarioMov WHERE TipoDiaMov = 1")), 0);
  // Overtime is searched and saved on it before the plan window was ever opened.
  const QList<QDate> uteis = PlanosTeste::diasUteis(*ligacao, e);
  ASSERT_FALSE(uteis.isEmpty());
  {
    frmRHextras *h = nullptr;
    pesquisaHoras(h, kPROD, uteis.at(0));
    ASSERT_NE(h, nullptr);
    // The first employee the search found on PROD.
    ASSERT_GT(h->Grelha()->text(0, QStringLiteral("IDP")).toInt(), 0);
    escreveHoras(h, 0, 2, QStringLiteral("2"));
    if (HasFatalFailure())
      return;
    ScriptedDialogs dialogos;
    clica(h, "btSave");
    EXPECT_EQ(h->Modo(), 0);
    EXPECT_TRUE(dialogos.messages().isEmpty()) << dialogos.messages().value(0).text.toStdString();
    h->close();
    QApplication::processEvents();
  }
  ASSERT_FALSE(temMarca(*ligacao));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM DiarioMov")), linhas + 1);

  // "Plano de Trabalho" from the menu: the column is there, every line with 0.
  ScriptedDialogs dialogos;
  janela->clicaMenu(QStringLiteral("mnuOpFuncMov"), 1);
  frmDiarioMov *w = aberta<frmDiarioMov>();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(dialogos.errors().isEmpty()) << dialogos.errors().value(0).text.toStdString();
  ASSERT_TRUE(temMarca(*ligacao));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM DiarioMov WHERE StDiaMov = 0")), linhas + 1);
  // A plan saved then carries its marks.
  escolhe(w, "EcrCombo_0", kPeriodo);
  fluxo::controlo<QCheckBox>(w, QStringLiteral("chkActivo"))->setChecked(false);
  escolhe(w, "EcrCombo_1", kPessoa);
  clica(w, "btSelect");
  ASSERT_EQ(w->Modo(), 2);
  escolhe(w, "EditCusto", kADM);
  fluxo::controlo<QRadioButton>(w, QStringLiteral("optSatus_1"))->setChecked(true);
  w->Grelha()->setCurrentRow(int(e.inicio.daysTo(uteis.at(0))));
  clica(w, "btMarcar");
  ASSERT_EQ(w->Modo(), 0);
  EXPECT_TRUE(w->Gravar());
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM DiarioMov M INNER JOIN Diario D ON D.IdDiario = M.IdDiario "
                                 "WHERE D.IdPessoa = ? AND M.TipoDiaMov = 0 AND M.StDiaMov = 1"),
                  {kPessoa}),
            1);
  w->close();
  QApplication::processEvents();

  // Opened again, it leaves the column and its marks as they are.
  janela->clicaMenu(QStringLiteral("mnuOpFuncMov"), 1);
  w = aberta<frmDiarioMov>();
  ASSERT_NE(w, nullptr);
  EXPECT_TRUE(dialogos.errors().isEmpty());
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM DiarioMov WHERE StDiaMov = 1")), 1);
  w->close();
  QApplication::processEvents();
}

// A DiarioMov the window cannot add the column to (a view here): the error
// dialog tells it, and the window opens on its list all the same.
TEST_P(PlanosTrabalhoFluxo, AColourMarkThatCannotBeAddedIsToldAndTheWindowOpens) {
  for (const char *sql : {"CREATE TABLE DiarioMovGuardado AS SELECT * FROM DiarioMov", "DROP TABLE DiarioMov",
                          "CREATE VIEW DiarioMov AS SELECT * FROM DiarioMovGuardado"})
    ASSERT_TRUE(ligacao->exec(QString::fromLatin1(sql))) << ligacao->lastError().toStdString();
  ScriptedDialogs dialogos;
  dialogos.answerError(false, QStringLiteral("FALHA AO ACTUALIZAR BASE DE DADOS"));
  janela->clicaMenu(QStringLiteral("mnuOpFuncMov"), 1);
  frmDiarioMov *w = aberta<frmDiarioMov>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_EQ(dialogos.errors().constFirst().text, QStringLiteral("FALHA AO ACTUALIZAR BASE DE DADOS"));
  EXPECT_FALSE(temMarca(*ligacao));
  EXPECT_EQ(w->Modo(), 1);
  EXPECT_GT(w->Lista()->rowCount(), 0);
  w->close();
  QApplication::processEvents();
}

// "Limpar todo o período" and, on a locked plan, "Modificar marcas de cor"
// ask their question (Yes the button Enter takes); No leaves everything as it
// was, and the marks that cannot be written are told with the cause apart.
TEST_P(PlanosTrabalhoFluxo, ClearingThePeriodAndALockedPlansMarksAskAPlainQuestion) {
  const QList<QDate> uteis = PlanosTeste::diasUteis(*ligacao, e);
  ASSERT_FALSE(uteis.isEmpty());
  const int linha = int(e.inicio.daysTo(uteis.at(0)));
  frmDiarioMov *w = nullptr;
  abrePlano(w);
  ASSERT_NE(w, nullptr);
  escolhe(w, "EditCusto", kADM);
  w->Grelha()->setCurrentRow(linha);
  clica(w, "btMarcar");
  ASSERT_EQ(w->Modo(), 0);
  const QString manha = w->Grelha()->text(linha, QStringLiteral("CCUSTO1"));
  ASSERT_FALSE(manha.isEmpty());
  const struct {
    bool sim;
    const char *depois;
  } limpezas[] = {{false, "kept"}, {true, "cleared"}};
  for (const auto &c : limpezas) {
    ScriptedDialogs dialogos;
    dialogos.answer(c.sim, QStringLiteral("Confirma a limpeza de todo o período"));
    clica(w, "btClear");
    EXPECT_EQ(dialogos.pending(), 0) << c.depois;
    ASSERT_EQ(dialogos.messages().size(), 1) << c.depois;
    EXPECT_EQ(dialogos.messages().constFirst().kind, 3) << c.depois;
    EXPECT_EQ(dialogos.messages().constFirst().caption, QStringLiteral("Plano de Trabalho")) << c.depois;
    EXPECT_EQ(w->Grelha()->text(linha, QStringLiteral("CCUSTO1")), c.sim ? QString() : manha) << c.depois;
  }
  // A plan saved, then its slip processed: the marks alone can still change.
  w->Grelha()->setCurrentRow(linha);
  clica(w, "btMarcar");
  ASSERT_TRUE(w->Gravar());
  ASSERT_EQ(w->Modo(), 1);
  w->close();
  QApplication::processEvents();
  ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE Recibos SET EstadoRecibo = 1 WHERE IdPessoa = ? AND NumPeriodo = ? "
                                           "AND TipoRecibo = 0"),
                            {kPessoa, kPeriodo}));
  if (conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE IdPessoa = ? AND NumPeriodo = ? AND TipoRecibo = 0"),
            {kPessoa, kPeriodo}) == 0) {
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Recibos (IdRecibo, IdPessoa, NumPeriodo, TipoRecibo, "
                                             "EstadoRecibo) VALUES (9001, ?, ?, 0, 1)"),
                              {kPessoa, kPeriodo}))
        << ligacao->lastError().toStdString();
  }
  const QString marcadas = QStringLiteral("SELECT COUNT(*) FROM DiarioMov M INNER JOIN Diario D ON D.IdDiario = "
                                          "M.IdDiario WHERE D.IdPessoa = ? AND M.StDiaMov = 1");
  ASSERT_EQ(conta(marcadas, {kPessoa}), 0);
  // The closed window goes before the menu opens the plan again.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  abrePlano(w);
  ASSERT_NE(w, nullptr);
  fluxo::controlo<QRadioButton>(w, QStringLiteral("optSatus_1"))->setChecked(true);
  for (bool sim : {false, true}) {
    ScriptedDialogs dialogos;
    dialogos.answer(sim, QStringLiteral("Confirma a alteração de cor no plano de trabalho?"));
    clica(w, "btClearCor");
    EXPECT_EQ(dialogos.pending(), 0) << sim;
    ASSERT_EQ(dialogos.messages().size(), 1) << sim;
    EXPECT_EQ(dialogos.messages().constFirst().kind, 3) << sim;
    EXPECT_EQ(dialogos.messages().constFirst().caption, QStringLiteral("Planos de Trabalho")) << sim;
    EXPECT_TRUE(dialogos.errors().isEmpty()) << sim;
    const int depois = conta(marcadas, {kPessoa});
    EXPECT_TRUE(sim ? depois > 0 : depois == 0) << sim << " " << depois;
    EXPECT_EQ(w->Modo(), 2) << sim;
  }
  // The marks cannot be written: the error dialog's message is the notice
  // alone, the database's words its description.
  ASSERT_TRUE(ligacao->exec(QStringLiteral("ALTER TABLE DiarioMov DROP COLUMN StDiaMov")))
      << ligacao->lastError().toStdString();
  {
    ScriptedDialogs dialogos;
    dialogos.answer(true, QStringLiteral("Confirma a alteração de cor no plano de trabalho?"));
    dialogos.answerError(false, QStringLiteral("FALHA AO ACTUALIZAR MARCAS DE COR"));
    clica(w, "btClearCor");
    EXPECT_EQ(dialogos.pending(), 0);
    ASSERT_EQ(dialogos.errors().size(), 1);
    EXPECT_EQ(dialogos.errors().constFirst().text.toStdString(), "FALHA AO ACTUALIZAR MARCAS DE COR");
    EXPECT_FALSE(dialogos.errors().constFirst().errorDescription.isEmpty());
    EXPECT_EQ(w->Modo(), 2);
  }
  w->close();
  QApplication::processEvents();
}

} // namespace
