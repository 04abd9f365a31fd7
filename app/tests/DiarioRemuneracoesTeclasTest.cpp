// The pay movements' journal and its older screen as the clerk's keys, card
// and side bar find them, on both engines: a new movement not yet typed
// counts as a change on every way off the card, Escape's focus, Enter, F5 and
// letters on the period list, the pay codes offered and what they propose,
// the card's captions and labels, the focus after a save, and the side bar's
// order and pictures.
#include "DiarioRemuneracoesFluxo.h"

#include "forms/JanelaPrincipal.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/cls2004UserGab.h"

#include <QDateEdit>

namespace mainteste {

namespace {

QString rotuloDe(QWidget *dono, const QString &texto) {
  for (QLabel *l : dono->findChildren<QLabel *>())
    if (l->text() == texto)
      return l->text();
  return QString();
}

// A new movement opened on a confirmed day, nothing typed yet: "L&ista",
// F12, LISTAR and closing ask first, Cancel keeping the card; Escape goes to
// "&Gravar". With nothing pending (the card just entered, an employee
// confirmed with no movement) Escape goes to "&Fechar".
TEST_P(DiarioRemuneracoesFluxo, ANewMovementNotYetTypedIsAChangeOnEveryWayOffTheCard) {
  ScriptedDialogs dialogos;
  abre();
  if (HasFatalFailure())
    return;
  const auto escape = [&] {
    QWidget *f = QApplication::focusWidget();
    ASSERT_NE(f, nullptr);
    QTest::keyClick(f, Qt::Key_Escape);
    QApplication::processEvents();
  };
  carrega("NOVO");
  ASSERT_TRUE(tabela->FichaVisivel());
  QTest::qWait(20);
  controlo<QComboBox>("EcrCodigo")->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  escape();
  EXPECT_EQ(QApplication::focusWidget(), tabela->Botao(4)) << "state 3, nothing pending";
  confirmaFuncionario(2);
  escape();
  EXPECT_EQ(QApplication::focusWidget(), tabela->Botao(4)) << "an employee with no movement";
  controlo<QDateEdit>("EcrData_0")->setDate(QDate(2026, 3, 20));
  QApplication::processEvents();
  escape();
  EXPECT_EQ(QApplication::focusWidget(), tabela->Botao(4)) << "state 4, a date not yet confirmed";
  controlo<QDateEdit>("EcrData_0")->setDate(QDate(2026, 3, 9));
  QApplication::processEvents();
  clica("btSel_1");
  ASSERT_EQ(info(), QStringLiteral("NOVA"));
  escape();
  EXPECT_EQ(QApplication::focusWidget(), tabela->Botao(0)) << "a new movement: &Gravar";
  // Through the card's modes the main window's "OPERACAO" panel keeps the window's opening text.
  EXPECT_EQ(JanelaPrincipal::atual()->Painel(QStringLiteral("OPERACAO"))->text(), QStringLiteral("Abertura ..."));
  EXPECT_EQ(tabela->TextoOperacao(), QStringLiteral("Abertura ..."));

  struct Saida {
    const char *como, *texto;
  };
  const Saida saidas[] = {{"L&ista", "Alteração de dados não estão gravadas.\rDeseja Continuar ?"},
                          {"LISTAR", "Alteração de dados não estão gravadas.\rDeseja Continuar ?"},
                          {"F12", "Alterações de dados não estão gravadas. \rDeseja Continuar ?"},
                          {"fechar", "Confirma a saída ?"}};
  for (const Saida &s : saidas) {
    dialogos.answer(false, QString::fromUtf8(s.texto));
    const QString como = QString::fromLatin1(s.como);
    if (como == QLatin1String("L&ista"))
      tabela->Botao(5)->click();
    else if (como == QLatin1String("LISTAR"))
      carrega("LISTAR");
    else if (como == QLatin1String("F12"))
      QTest::keyClick(controlo("EcrCombo_0"), Qt::Key_F12);
    else
      tabela->close();
    QApplication::processEvents();
    EXPECT_EQ(dialogos.pending(), 0) << s.como;
    EXPECT_TRUE(tabela->isVisible() && tabela->FichaVisivel()) << s.como << ": Cancel keeps the card";
    EXPECT_EQ(info(), QStringLiteral("NOVA")) << s.como;
  }
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento")), 0);
}

// Enter on the period list moves the focus on (no card opens) and F5 reads
// nothing again, on both screens; letters typed there jump to no employee's
// code on the older screen.
TEST_P(DiarioRemuneracoesFluxo, EnterF5AndLettersOnThePeriodListAreNoCommandsOfTheWindow) {
  ScriptedDialogs dialogos;
  movimentos({{1, "2026-03-10"}, {2, "2026-03-11"}});
  for (const bool antigo : {false, true}) {
    SCOPED_TRACE(antigo ? "older screen" : "journal");
    if (antigo) {
      // An employee whose code starts with a letter.
      ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE Funcionario SET NumPessoa = 'X1' WHERE IdPessoa = 1")));
      abreAntigo();
    } else {
      abre();
    }
    if (HasFatalFailure())
      return;
    LayoutGrid *g = tabela->Grelha();
    g->fetchAll();
    const int linhas = g->rowCount();
    ASSERT_GE(linhas, 2);
    g->tableView()->setFocus();
    g->setCurrentRow(0);
    QApplication::processEvents();
    QTest::keyClick(g->tableView(), Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_FALSE(tabela->FichaVisivel()) << "Enter opens no card";
    EXPECT_FALSE(g->tableView()->hasFocus()) << "the focus moved on";
    movimentos({{1, antigo ? "2026-03-20" : "2026-03-21"}});
    g->tableView()->setFocus();
    QTest::keyClick(g->tableView(), Qt::Key_F5);
    QApplication::processEvents();
    EXPECT_EQ(g->rowCount(), linhas) << "F5 reads nothing again";
    if (antigo) {
      int x = -1;
      for (int r = 0; r < g->rowCount(); ++r)
        if (g->value(r, QStringLiteral("NumPessoa")).toString().trimmed() == QLatin1String("X1"))
          x = r;
      ASSERT_GE(x, 0);
      const int outra = x == 0 ? 1 : 0;
      g->setCurrentRow(outra);
      QTest::keyClick(g->tableView(), Qt::Key_X);
      QApplication::processEvents();
      EXPECT_EQ(g->currentRow(), outra) << "no jump to the code X1";
    }
    tabela->close();
    QApplication::processEvents();
    EXPECT_EQ(dialogos.pending(), 0);
  }
}

// The pay codes the card offers are those marked 1 for movements, and only a
// code whose ProcMovCodRem is 1 proposes "Envia p/ Recibo": a stored −1 is
// neither.
TEST_P(DiarioRemuneracoesFluxo, OnlyPayCodesMarkedOneAreOfferedAndProposeTheSending) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE CodRemuneracoes SET MovCodRem = -1 WHERE IdCodRem = ?"),
                            {e.idCodigo[EmpresaTeste::CodHorasExtra]}));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE CodRemuneracoes SET ProcMovCodRem = -1 WHERE IdCodRem = ?"),
                            {e.idCodigo[EmpresaTeste::CodAjudasPais]}));
  abre();
  if (HasFatalFailure())
    return;
  carrega("NOVO");
  confirmaFuncionario(2);
  controlo<QDateEdit>("EcrData_0")->setDate(QDate(2026, 3, 9));
  QApplication::processEvents();
  clica("btSel_1");
  ASSERT_EQ(info(), QStringLiteral("NOVA"));
  auto *codigos = controlo<QComboBox>("EcrCombo_0");
  EXPECT_LT(codigos->findData(e.idCodigo[EmpresaTeste::CodHorasExtra]), 0) << "MovCodRem -1 not offered";
  controlo<QCheckBox>("EcrFlag_2")->setChecked(true);
  escolhe("EcrCombo_0", e.idCodigo[EmpresaTeste::CodAjudasPais]);
  EXPECT_FALSE(controlo<QCheckBox>("EcrFlag_2")->isChecked()) << "ProcMovCodRem -1 proposes no sending";
  carrega("ANULAR");
  EXPECT_EQ(dialogos.pending(), 0);
}

// The card's captions and its audit labels: who last wrote the movement and
// when (the clerk and the working date on a new one); a movement saved on the
// journal gives the focus to its day.
TEST_P(DiarioRemuneracoesFluxo, TheCardsCaptionsAuditLabelsAndTheFocusAfterASave) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Movimento (IdPessoa, DataMov, IdCodRem, TpUniMov, QtUniMov, "
                                           "ValUniMov, ControloUser, ControloData) VALUES (1, '2026-03-04', ?, 0, 0, "
                                           "5, 'OUTRO', '02-03-2026')"),
                            {e.idCodigo[EmpresaTeste::CodAjudasPais]}));
  const int guardado = conta(QStringLiteral("SELECT MAX(IdMov) FROM Movimento"));
  const auto texto = [&](const char *nome) {
    auto *l = tabela->findChild<QLabel *>(QString::fromLatin1(nome));
    return l ? l->text() : QStringLiteral("(none)");
  };
  const QString hoje = Sessao::atual().DataTrabalho.toString(QStringLiteral("dd-MM-yyyy"));
  for (const bool antigo : {false, true}) {
    SCOPED_TRACE(antigo ? "older screen" : "journal");
    if (antigo)
      abreAntigo();
    else
      abre();
    if (HasFatalFailure())
      return;
    EXPECT_EQ(rotuloDe(tabela, QStringLiteral(" Sub. Refeição :")), QStringLiteral(" Sub. Refeição :"));
    if (antigo) {
      EXPECT_EQ(rotuloDe(tabela, QStringLiteral("Data :")), QStringLiteral("Data :"));
    }
    EXPECT_EQ(rotuloDe(tabela, QStringLiteral("Utilizador :")), QStringLiteral("Utilizador :"));
    EXPECT_EQ(rotuloDe(tabela, QStringLiteral("Última Alteração :")), QStringLiteral("Última Alteração :"));
    if (antigo) {
      novoAntigo(2, "09-03-2026");
    } else {
      mostraLinha(guardado);
      EXPECT_EQ(texto("lblUser_0"), QStringLiteral("OUTRO"));
      EXPECT_EQ(texto("lblUser_1"), QStringLiteral("02-03-2026"));
      novo(2, QDate(2026, 3, 9), EmpresaTeste::CodAjudasPais, 0, 0, 40);
    }
    EXPECT_TRUE(controlo("lblUser_0")->isVisible() && controlo("lblUser_1")->isVisible());
    EXPECT_EQ(texto("lblUser_0"), cls2004UserGab::atual().Codigo());
    EXPECT_EQ(texto("lblUser_1"), hoje);
    if (antigo) {
      escolhe("EcrCombo_0", e.idCodigo[EmpresaTeste::CodAjudasPais]);
      controlo<QDoubleSpinBox>("EcrValor_1")->setValue(40);
    } else {
      // " Registo " on "Outros Dados": a date picker the clerk changes; the save writes the day it is made.
      tabela->Pastas()->setCurrentIndex(1);
      QApplication::processEvents();
      auto *registo = controlo<QDateEdit>("EcrData_1");
      ASSERT_NE(registo, nullptr);
      EXPECT_TRUE(registo->isVisible() && registo->isEnabled() && !registo->isReadOnly());
      registo->setFocus(Qt::TabFocusReason);
      registo->setDate(QDate(2026, 3, 2));
      QApplication::processEvents();
      const RegistoDados r = tabela->DadosFicha();
      EXPECT_TRUE(r.colunas.contains(QStringLiteral("Registo"))) << "a field of the card the save walks";
      tabela->Pastas()->setCurrentIndex(0);
    }
    carrega("GRAVAR");
    QTest::qWait(50);
    EXPECT_EQ(dialogos.pending(), 0);
    if (!antigo) {
      EXPECT_EQ(QApplication::focusWidget(), controlo("EcrData_0")) << "the day after a save";
      EXPECT_EQ(QDate::fromString(
                    ligacao->scalar(QStringLiteral("SELECT Registo FROM Movimento WHERE IdMov <> ?"), {guardado})
                        .toString()
                        .left(10),
                    Qt::ISODate),
                Sessao::atual().relogio->hoje())
          << "the registration date of the save's own day";
    } else {
      // The save's focus on the employee leaves the pay code, and the notes saved empty take its description:
      // a change of the movement, "Alterar Ficha" with the key closed, and closing the window asks.
      EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT ObsMov FROM Movimento WHERE IdMov <> ?"), {guardado})
                    .toString()
                    .trimmed(),
                QString());
      EXPECT_EQ(controlo<QLineEdit>("EcrTxt_0")->text(),
                ligacao
                    ->scalar(QStringLiteral("SELECT DescCodRem FROM CodRemuneracoes WHERE IdCodRem = ?"),
                             {e.idCodigo[EmpresaTeste::CodAjudasPais]})
                    .toString()
                    .trimmed());
      EXPECT_EQ(tabela->TextoOperacao(), QStringLiteral("Alterar Ficha"));
      EXPECT_FALSE(controlo("EcrCodigo")->isEnabled() || controlo("EcrMaskData_0")->isEnabled());
      dialogos.answer(true, QStringLiteral("Confirma a saída ?"));
    }
    ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM Movimento WHERE IdMov <> ?"), {guardado}));
    tabela->close();
    QApplication::processEvents();
    EXPECT_EQ(dialogos.pending(), 0);
  }
}

// The side bar: "Período" first in "Consulta", the movements' extract and
// listing under a listing's picture, every configured listing under that of
// a configured one.
TEST_P(DiarioRemuneracoesFluxo, TheSideBarsOrderAndPictures) {
  for (const char *l : {"20900", "20950"})
    ASSERT_TRUE(
        ligacao->exec(QStringLiteral("INSERT INTO Listagens (NumListagem, NomeMenuListagem, FormListagem, "
                                     "TodosListagem, TemListagem) VALUES (?, 'Mapa', 6, 1, ?)"),
                      {QString::fromLatin1(l).toInt(), QString::fromLatin1(l) == QLatin1String("20900") ? 0 : 2}))
        << ligacao->lastError().toStdString();
  for (const bool antigo : {false, true}) {
    SCOPED_TRACE(antigo ? "older screen" : "journal");
    if (antigo)
      abreAntigo();
    else
      abre();
    if (HasFatalFailure())
      return;
    ButtonBar *barra = tabela->Barra();
    const ButtonBarGroup *lista = barra->group(QStringLiteral("LISTA"));
    ASSERT_NE(lista, nullptr);
    QStringList chaves;
    for (const ButtonBarItem &i : lista->items)
      chaves << i.key;
    EXPECT_EQ(chaves, antigo ? QStringList({"CARTAO", "GRUPO", "ABRIR", "FECHAR", "LISTAGEM"})
                             : QStringList({"DATA", "GRUPO", "ABRIR", "FECHAR", "LISTAGEM"}));
    const auto icone = [&](const char *grupo, const char *chave) {
      for (const ButtonBarItem &i : barra->group(QString::fromLatin1(grupo))->items)
        if (i.key == QLatin1String(chave))
          return i.iconKey;
      return QStringLiteral("?");
    };
    EXPECT_EQ(icone("FICHA", "MAPAMOV"), QStringLiteral("LISTAGEM"));
    EXPECT_EQ(icone("LISTA", "LISTAGEM"), QStringLiteral("LISTAGEM"));
    EXPECT_TRUE(barra->hasIcon(QStringLiteral("LISTAGEM")));
    ASSERT_NE(barra->group(QStringLiteral("CFGMAPA")), nullptr);
    EXPECT_EQ(icone("CFGMAPA", "CFG1"), QStringLiteral("VERCFG"));
    EXPECT_EQ(icone("CFGMAPA", "CFG2"), QStringLiteral("VERCFG"));
    tabela->close();
    QApplication::processEvents();
  }
}

} // namespace

} // namespace mainteste
