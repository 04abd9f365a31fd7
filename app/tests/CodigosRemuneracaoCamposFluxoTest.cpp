// The pay codes' extra fields (screen 3), from "&Funcionários" >
// "&Remunerações" of the real main window, on both engines: a write that
// fails is told once and the code saved, the fields then off; a reset opens
// every fixed list to a choice; the page takes the screen's caption, an
// unbound date keeps its reset when its query answers no date (the working
// date as it stands at each read), a check box keeps a stored 2, and closing
// the window removes the controls.
#include "CodigosRemuneracaoFluxo.h"

#include "shell/Qvt2004PrincipalRotinas.h"
#include "shell/frmMudaData.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QTest>
#include <QTimer>

using namespace mainteste;

namespace mainteste {

// The pay codes' extra fields (screen 3) are written inside the save: when
// their write fails, the clerk is told once and the pay code is saved
// without them; the fields are then off for the window's life: a later save
// that they could write writes none and tells nothing.
TEST_P(CodigosRemuneracaoFluxo, AFailedExtraFieldSaveIsToldAndThePayCodeIsSaved) {
  ScriptedDialogs dialogos;
  // The companion table refuses an empty second field.
  exec(TabelaCamposQueFalham(QStringLiteral("CodRemuneracoes"), QStringLiteral("IdCodRem")).toUtf8().constData());
  const Cls06EFObjCampo d = EcraCamposQueFalham(QStringLiteral("Outros Campos"));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, ObjEcran) "
                                           "VALUES (3, 0, 1, ?)"),
                            {d.Guarda()}))
      << ligacao->lastError().toStdString();
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  mostra(QStringLiteral("R10"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Outro nome"));
  saiCaixa();
  escreveCaixa(controlo<QLineEdit>("uEcrTxt_1"), QStringLiteral("Nota"));
  saiCaixa();
  dialogos.acknowledge(QStringLiteral("FALHA AO GRAVAR CAMPOS EXTRA:"));
  carrega("GRAVAR");
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(dialogos.errors().isEmpty());
  ASSERT_EQ(dialogos.messages().size(), 1);
  EXPECT_EQ(dialogos.messages().at(0).caption, QStringLiteral("Controlo de Campos Extras."));
  EXPECT_EQ(dialogos.messages().at(0).kind, 4);
  EXPECT_EQ(valor("SELECT DescCodRem FROM CodRemuneracoes WHERE CodRem = ?", QStringLiteral("R10")).toString(),
            QStringLiteral("Outro nome"))
      << "the pay code is saved without its extra fields";
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM u_CodRemuneracoes"), 0);
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Terceiro nome"));
  saiCaixa();
  escreveCaixa(controlo<QLineEdit>("uEcrTxt_2"), QStringLiteral("Preenchida"));
  saiCaixa();
  carrega("GRAVAR");
  QApplication::processEvents();
  EXPECT_EQ(dialogos.messages().size(), 1) << "the failure is told once";
  EXPECT_EQ(valor("SELECT DescCodRem FROM CodRemuneracoes WHERE CodRem = ?", QStringLiteral("R10")).toString(),
            QStringLiteral("Terceiro nome"));
  EXPECT_EQ(contagem("SELECT COUNT(*) FROM u_CodRemuneracoes"), 0) << "the fields are off";
}

// A reset of the extra fields (a new card, a record shown) opens every fixed list to a choice: one the
// screen gives as not editable, and one bound to no column, both built shut.
TEST_P(CodigosRemuneracaoFluxo, AResetOpensEveryFixedListOfTheExtraFields) {
  ScriptedDialogs dialogos;
  exec("CREATE TABLE u_CodRemuneracoes (IdCodRem INTEGER, Tamanho INTEGER)");
  Cls06EFObjCampo d;
  d.Caption[0] = QStringLiteral("Outros Campos");
  for (const char *coluna : {"Tamanho", ""}) {
    CampoEcra c;
    c.Objecto = QStringLiteral("LIST");
    c.Coluna = QString::fromLatin1(coluna);
    c.Lista = QStringLiteral("Pequeno;1;Grande;2;");
    c.Editavel = false;
    c.Esquerda = 1200;
    c.Topo = d.campos.isEmpty() ? 120 : 540;
    c.Largura = 2000;
    c.Altura = 315;
    d.campos << c;
  }
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, ObjEcran) "
                                           "VALUES (3, 0, 1, ?)"),
                            {d.Guarda()}))
      << ligacao->lastError().toStdString();
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  auto *ligada = controlo<QComboBox>("uEcrList_1");
  auto *solta = controlo<QComboBox>("uEcrList_2");
  ASSERT_TRUE(ligada && solta);
  carrega("NOVO");
  EXPECT_TRUE(ligada->isEnabled());
  EXPECT_TRUE(solta->isEnabled());
  EXPECT_EQ(ligada->currentIndex(), 0);
  carrega("ANULAR");
  ligada->setEnabled(false);
  solta->setEnabled(false);
  mostra(QStringLiteral("R10"));
  EXPECT_TRUE(ligada->isEnabled());
  EXPECT_TRUE(solta->isEnabled());
  EXPECT_TRUE(dialogos.errors().isEmpty());
}

// The extra fields' page carries the caption of the screen's first tab as the screen gives it, an empty one
// among them; closing the window from "&Fechar" destroys the fields' controls at once.
TEST_P(CodigosRemuneracaoFluxo, TheExtraFieldsPageTakesTheScreensCaptionAndClosingRemovesItsControls) {
  ScriptedDialogs dialogos;
  exec(TabelaCamposQueFalham(QStringLiteral("CodRemuneracoes"), QStringLiteral("IdCodRem")).toUtf8().constData());
  for (const QString &legenda : {QStringLiteral("Dados do código"), QString()}) {
    SCOPED_TRACE(legenda.toStdString());
    exec("DELETE FROM Ecran");
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, ObjEcran) "
                                             "VALUES (3, 0, 1, ?)"),
                              {EcraCamposQueFalham(legenda).Guarda()}))
        << ligacao->lastError().toStdString();
    abreDoMenu("mnuOpFunc", 1, "&Remunerações");
    ASSERT_TRUE(tabela);
    auto *pagina = controlo<QFrame>("frCampos");
    ASSERT_NE(pagina, nullptr);
    const int pasta = pastas()->indexOf(pagina);
    ASSERT_GE(pasta, 0);
    EXPECT_EQ(pastas()->tabText(pasta), legenda);
    EXPECT_TRUE(pastas()->isTabVisible(pasta));
    QPointer<QLineEdit> nota = controlo<QLineEdit>("uEcrTxt_1");
    ASSERT_TRUE(nota);
    QPointer<RecordWindow> janela = tabela;
    QTest::mouseClick(controlo<QPushButton>("botao_4"), Qt::LeftButton);
    EXPECT_TRUE(janela) << "the window is still there";
    EXPECT_TRUE(nota.isNull()) << "the controls went when it closed";
    EXPECT_FALSE(janela && janela->CamposExtra() && janela->CamposExtra()->CamposActivos());
    QApplication::processEvents();
  }
  EXPECT_TRUE(dialogos.errors().isEmpty());
  EXPECT_EQ(dialogos.pending(), 0);
}

// An unbound date filled by its query shows the answer when it is a date; when the query answers no row the
// date keeps its reset: the working date, or blank for a date with a check box.
TEST_P(CodigosRemuneracaoFluxo, AnUnboundDateWhoseQueryAnswersNothingKeepsTheWorkingDate) {
  ScriptedDialogs dialogos;
  exec("CREATE TABLE u_CodRemuneracoes (IdCodRem INTEGER)");
  Cls06EFObjCampo d;
  d.Caption[0] = QStringLiteral("Datas");
  struct Caso {
    const char *sql;
    bool caixa;
  };
  const Caso casos[] = {{"SELECT DescCodRem FROM CodRemuneracoes WHERE IdCodRem = ![I] + 1000", false},
                        {"SELECT '2024-03-15'", false},
                        {"SELECT DescCodRem FROM CodRemuneracoes WHERE IdCodRem = ![I] + 1000", true}};
  for (const Caso &k : casos) {
    CampoEcra c;
    c.Objecto = QStringLiteral("DATA");
    c.FieldSQL = QString::fromLatin1(k.sql);
    c.CheckBox = k.caixa;
    c.Esquerda = 1200;
    c.Topo = 120 + 420 * int(d.campos.size());
    c.Largura = 1600;
    c.Altura = 315;
    d.campos << c;
  }
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, ObjEcran) "
                                           "VALUES (3, 0, 1, ?)"),
                            {d.Guarda()}))
      << ligacao->lastError().toStdString();
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  mostra(QStringLiteral("R10"));
  auto *vazia = controlo<QDateEdit>("uEcrData_1");
  auto *respondida = controlo<QDateEdit>("uEcrData_2");
  auto *comCaixa = controlo<QDateEdit>("uEcrData_3");
  ASSERT_TRUE(vazia && respondida && comCaixa);
  EXPECT_EQ(vazia->date(), Sessao::atual().DataTrabalho);
  EXPECT_EQ(vazia->text(), Sessao::atual().DataTrabalho.toString(vazia->displayFormat()));
  EXPECT_EQ(respondida->date(), QDate(2024, 3, 15));
  EXPECT_EQ(comCaixa->date(), comCaixa->minimumDate());
  EXPECT_EQ(comCaixa->text(), comCaixa->specialValueText()) << "blank";
  // "&Data de Trabalho" (registered as at start-up) changes the working date with the card open: the next
  // record read resets to the new one.
  Qvt2004Principal::RegistaJanelasArranque();
  const QDate nova = Sessao::atual().DataTrabalho.addDays(40);
  QTimer::singleShot(0, [nova] {
    auto *f = qobject_cast<frmMudaData *>(QApplication::activeModalWidget());
    ASSERT_NE(f, nullptr);
    f->EcrDataLanc()->setFocus();
    f->EcrDataLanc()->setCursorPosition(0);
    QTest::keyClicks(f->EcrDataLanc(), nova.toString(QStringLiteral("ddMMyyyy")));
    QTest::mouseClick(f->cmdOK(), Qt::LeftButton);
  });
  QAction *mudaData = janela->item(QStringLiteral("mnuGeralOp"), 3);
  ASSERT_NE(mudaData, nullptr);
  EXPECT_EQ(mudaData->text(), QStringLiteral("&Data de Trabalho"));
  mudaData->trigger();
  QApplication::processEvents();
  ASSERT_EQ(Sessao::atual().DataTrabalho, nova);
  janela->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem) VALUES ('R20', 'Subsidio', 0)");
  mostra(QStringLiteral("R20"));
  EXPECT_EQ(vazia->date(), nova);
  EXPECT_EQ(respondida->date(), QDate(2024, 3, 15));
  EXPECT_TRUE(dialogos.errors().isEmpty());
}

// A check box stored as a value other than 0 or 1 (2, written elsewhere) shows greyed, and a save of the pay
// code writes it back as it was read; ticked by the clerk, it is written 1.
TEST_P(CodigosRemuneracaoFluxo, AStoredCheckBoxOfTwoShowsGreyedAndIsWrittenBackAsRead) {
  ScriptedDialogs dialogos;
  exec("CREATE TABLE u_CodRemuneracoes (IdCodRem INTEGER, Activo SMALLINT)");
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO u_CodRemuneracoes (IdCodRem, Activo) VALUES (?, 2)"),
                            {idRem(QStringLiteral("R10"))}));
  Cls06EFObjCampo d;
  d.Caption[0] = QStringLiteral("Outros Campos");
  CampoEcra c;
  c.Objecto = QStringLiteral("FLAG");
  c.Coluna = QStringLiteral("Activo");
  c.texto = QStringLiteral("Activo");
  c.Esquerda = 1200;
  c.Topo = 120;
  c.Largura = 1600;
  c.Altura = 315;
  d.campos << c;
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, ObjEcran) "
                                           "VALUES (3, 0, 1, ?)"),
                            {d.Guarda()}))
      << ligacao->lastError().toStdString();
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  mostra(QStringLiteral("R10"));
  auto *activo = controlo<QCheckBox>("uEcrFlag_1");
  ASSERT_NE(activo, nullptr);
  EXPECT_EQ(activo->checkState(), Qt::PartiallyChecked);
  const char *lido = "SELECT Activo FROM u_CodRemuneracoes";
  for (const auto &[nome, esperado] : {std::pair{"Outro nome", 2}, std::pair{"Terceiro nome", 1}}) {
    SCOPED_TRACE(nome);
    if (esperado == 1) {
      // From greyed a click ticks it; from then on it is a plain box: unticked, then ticked again.
      for (const Qt::CheckState estado : {Qt::Checked, Qt::Unchecked, Qt::Checked}) {
        activo->click();
        EXPECT_EQ(activo->checkState(), estado);
      }
    }
    escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QString::fromLatin1(nome));
    saiCaixa();
    carrega("GRAVAR");
    QApplication::processEvents();
    EXPECT_EQ(valor("SELECT DescCodRem FROM CodRemuneracoes WHERE CodRem = ?", QStringLiteral("R10")).toString(),
              QString::fromLatin1(nome));
    EXPECT_EQ(contagem(lido), esperado);
  }
  mostra(QStringLiteral("R10"));
  EXPECT_EQ(activo->checkState(), Qt::Checked);
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

} // namespace mainteste
