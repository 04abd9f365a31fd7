// The work places, analytic centres and cost centres windows as a clerk
// holding their rights uses them, from the menu "&Tabelas" > "Empresa" of the
// real main window, on both engines: each record created (its code cut at
// the catalogue's width), found by its code with its employees, changed,
// listed and previewed on paper, refused deletion while a row of another
// table refers to it and deleted once free. The cost centre's card stores
// its work place and pay codes, 0 for each left empty. Without its right an
// entry opens nothing.
#include "EstruturaFluxo.h"
#include "CamposExtraQueFalham.h"
#include "LarguraDeclarada.h"
#include "MainTestApoio.h"
#include "PreviaTeste.h"

#include "core/FormKitSchema.h"
#include "core/cls2004ViewGrelha.h"
#include "custom/Cls06EFObjCampo.h"
#include "custom/Cls06NovosCampos.h"
#include "custom/CustomSchema.h"
#include "employees/EmployeesSchema.h"
#include "forms/ConstrutorFicha.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordStore.h"
#include "forms/RecordWindow.h"
#include "forms/RecordWindowCampos.h"
#include "forms/RecordWindowTools.h"
#include "listings/ContextoImpressao.h"
#include "payroll/PayrollSchema.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/DialogService.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/cls2004UserGab.h"
#include "shell/tests/RegistoJanelaFixture.h"
#include "tables/EstruturaSchema.h"
#include "tables/RegistoEmUso.h"
#include "tables/TablesSchema.h"
#include "tables/frmTabCAnalitico.h"
#include "tables/frmTabCCusto.h"
#include "tables/frmTabEstabelecimento.h"
#include "tables/frmTabLocalTrab.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QColor>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPalette>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>

using namespace mainteste;

namespace {

// The label on `em` that shows the text `t` (none: null).
QLabel *rotuloComTexto(QWidget *em, const QString &t) {
  for (QLabel *l : em->findChildren<QLabel *>())
    if (l->text() == t)
      return l;
  return nullptr;
}

TEST_P(EstruturaFluxo, AClerkKeepsEachStructureTableFromTheMenu) {
  for (const JanelaEstrutura &j : kJanelas) {
    SCOPED_TRACE(j.classe);
    ScriptedDialogs dialogos;
    const QString codigo = QLatin1String(j.codigo), nome = QLatin1String(j.nome), id = QLatin1String(j.id);
    // A record the employee is in.
    exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('ADM', 'Administracao')")
             .arg(QLatin1String(j.tabela), codigo, nome));
    exec(QStringLiteral("UPDATE Funcionario SET %1 = (SELECT %1 FROM %2 WHERE %3 = 'ADM')")
             .arg(id, QLatin1String(j.tabela), codigo));
    abreDoMenu(j);
    ASSERT_FALSE(janelaAberta->FichaVisivel());
    EXPECT_EQ(lista(j.codigo), std::vector<std::string>{"ADM"});

    // Found by its code, with its employee on the tab "Funcionários".
    mostra(QStringLiteral("ADM"));
    EXPECT_EQ(designacao()->text(), QStringLiteral("Administracao"));
    auto *pastas = controlo<QTabWidget>(QStringLiteral("EcrTab"));
    EXPECT_EQ(pastas->tabText(pastas->count() - 1), QStringLiteral("Funcionários"));
    pastas->setCurrentIndex(pastas->count() - 1);
    QApplication::processEvents();
    ASSERT_EQ(funcionarios()->rowCount(), 1);
    EXPECT_EQ(funcionarios()->text(0, QStringLiteral("NomePessoa")), QStringLiteral("Rui Costa"));
    ASSERT_NE(funcionarios()->recordNavigator(), nullptr);
    EXPECT_EQ(funcionarios()->recordNavigator()->text(), QStringLiteral("Linha: 0 de 1"));
    // Previewed from the card: the employees under the code and designation as typed, blanks and all.
    escreveCaixa(designacao(), QStringLiteral(" Administracao"));
    carrega("PREVIEW");
    const QString ficha = textoDaPrevia();
    EXPECT_TRUE(ficha.contains(QStringLiteral("ADM -   Administracao"))) << ficha.toStdString();
    EXPECT_TRUE(ficha.contains(QStringLiteral("Rui Costa"))) << ficha.toStdString();
    escreveCaixa(designacao(), QStringLiteral("Administracao"));
    carrega("ANULAR");

    // A new one: the code box takes 10 characters.
    carrega("NOVO");
    QTest::keyClicks(janelaAberta->Codigo(), QStringLiteral("PRODUCAO01XY"));
    EXPECT_EQ(janelaAberta->Codigo()->text(), QStringLiteral("PRODUCAO01"));
    saiCaixa();
    ASSERT_EQ(janelaAberta->Modo(), 6);
    QTest::keyClicks(designacao(), QStringLiteral("Producao"));
    carrega("GRAVAR");
    ASSERT_EQ(janelaAberta->Modo(), 3);
    EXPECT_EQ(valor(j, QStringLiteral("PRODUCAO01"), nome).toString(), QStringLiteral("Producao"));
    EXPECT_EQ(valor(j, QStringLiteral("PRODUCAO01"), QStringLiteral("ControloUser")).toString(), QStringLiteral("RUI"));

    // Changed.
    mostra(QStringLiteral("ADM"));
    escreveCaixa(designacao(), QStringLiteral("Administracao Geral"));
    carrega("GRAVAR");
    ASSERT_EQ(janelaAberta->Modo(), 3);
    EXPECT_EQ(valor(j, QStringLiteral("ADM"), nome).toString(), QStringLiteral("Administracao Geral"));

    // In use: refused, naming why; nothing asked, nothing deleted.
    dialogos.acknowledge(RegistoEmUso::TextoEmUso());
    carrega("ELIMINAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(contagem(j), 2);

    // Listed and previewed on paper.
    carrega("LISTAR");
    ASSERT_FALSE(janelaAberta->FichaVisivel());
    EXPECT_EQ(lista(j.codigo), (std::vector<std::string>{"ADM", "PRODUCAO01"}));
    carrega("PREVIEW");
    const QString papel = textoDaPrevia();
    for (const char *s : {"ADM", "Administracao Geral", "PRODUCAO01"})
      EXPECT_TRUE(papel.contains(QString::fromUtf8(s))) << s << " in " << papel.toStdString();

    // Free once the employee has left it: deleted after the question.
    exec(QStringLiteral("UPDATE Funcionario SET %1 = 0").arg(id));
    mostra(QStringLiteral("ADM"));
    dialogos.answer(true, QStringLiteral("Confirma"));
    carrega("ELIMINAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_FALSE(valor(j, QStringLiteral("ADM"), id).isValid());
    EXPECT_EQ(contagem(j), 1);
    janelaAberta->parentWidget()->close();
    QApplication::processEvents();
  }
}

// Each opens in the 1 024 x 768 main window at its own size: as high as its
// twips give with the frame round it, as wide inside it or as its whole
// toolbar, and no smaller on a resize.
// Each activation of every window of the company structure makes the program's help file the current one.
TEST_P(EstruturaFluxo, EachActivationOfAStructureWindowMakesTheProgramsHelpCurrent) {
  sessao.AjudaAplicacao = QStringLiteral("programa.chm");
  for (const JanelaEstrutura &j : kJanelas) {
    SCOPED_TRACE(j.classe);
    DialogService::setCurrentHelpFile(QStringLiteral("geral.chm"));
    abreDoMenu(j);
    auto *sub = qobject_cast<QMdiSubWindow *>(janelaAberta->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(DialogService::currentHelpFile(), QStringLiteral("programa.chm")) << "opened";
    abreDoMenu(&j == &kJanelas[0] ? kJanelas[1] : kJanelas[0]);
    ASSERT_NE(sub->mdiArea()->activeSubWindow(), sub);
    DialogService::setCurrentHelpFile(QStringLiteral("geral.chm"));
    sub->mdiArea()->setActiveSubWindow(sub);
    QApplication::processEvents();
    EXPECT_EQ(DialogService::currentHelpFile(), QStringLiteral("programa.chm")) << "activated again";
    for (QMdiSubWindow *s : sub->mdiArea()->subWindowList())
      s->close();
    QApplication::processEvents();
  }
}

TEST_P(EstruturaFluxo, EachStructureWindowOpensAtItsOwnSize) {
  const int tamanhos[][2] = {{9660, 6990}, {9210, 6765}, {10590, 7100}, {9450, 6850}};
  for (size_t i = 0; i < std::size(kJanelas); ++i) {
    const JanelaEstrutura &j = kJanelas[i];
    SCOPED_TRACE(j.classe);
    abreDoMenu(j);
    auto *sub = qobject_cast<QMdiSubWindow *>(janelaAberta->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_FALSE(sub->isMaximized());
    const QSize moldura = sub->size() - janelaAberta->size();
    const int largura = tamanhos[i][0] / 15, altura = tamanhos[i][1] / 15;
    auto *barra = janelaAberta->findChild<QToolBar *>(QStringLiteral("TBar"));
    ASSERT_NE(barra, nullptr);
    EXPECT_EQ(sub->size(),
              QSize(std::max(largura + moldura.width(), barra->sizeHint().width() + moldura.width()), altura));
    EXPECT_EQ(janelaAberta->minimumSize(), QSize(largura, altura - moldura.height()));
    sub->close();
    QApplication::processEvents();
  }
}

TEST_P(EstruturaFluxo, ACostCentreStoresItsWorkPlaceAndPayCodesAndZeroForEachLeftEmpty) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO LocalTrabalho (CodLocalTrabalho, DescLocalTrabalho) VALUES ('SEDE', 'Sede')");
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem) VALUES ('R01', 'Vencimento', 0)");
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem) VALUES ('F01', 'Ferias', 0)");
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem) VALUES ('D01', 'Sindicato', 1)");
  const JanelaEstrutura &j = kJanelas[2];
  abreDoMenu(j);

  // The card's two columns: the flag, the work place, the observations and the
  // holiday links at the left; the ten links, one under the other, at the right.
  carrega("NOVO");
  {
    auto *associadas = controlo<QGroupBox>(QStringLiteral("FrRemCC"));
    auto *ferias = controlo<QGroupBox>(QStringLiteral("FrRemCCF"));
    ASSERT_TRUE(associadas && ferias);
    QWidget *pagina = associadas->parentWidget();
    const auto area = [pagina](QWidget *w) { return QRect(w->mapTo(pagina, QPoint(0, 0)), w->size()); };
    const QRect direita = area(associadas);
    for (const QString &nome : {QStringLiteral("EcrFlag_1"), QStringLiteral("EcrCombo_1"), QStringLiteral("EcrTxt_2"),
                                QStringLiteral("FrRemCCF")})
      EXPECT_LT(area(controlo(nome)).right(), direita.left()) << nome.toStdString();
    EXPECT_LE(direita.top(), area(controlo(QStringLiteral("EcrFlag_1"))).top());
    // The work place and the observations each under a plain heading, in no frame: only the links are framed.
    for (const auto &[nome, titulo] :
         {std::pair{"EcrCombo_1", " Informação do Local de Trabalho "}, std::pair{"EcrTxt_2", " Observações "}}) {
      QWidget *caixa = controlo(QString::fromLatin1(nome));
      EXPECT_EQ(ConstrutorFicha::Legenda(caixa), nullptr) << nome;
      for (QWidget *acima = caixa->parentWidget(); acima && acima != pagina; acima = acima->parentWidget()) {
        EXPECT_EQ(qobject_cast<QGroupBox *>(acima), nullptr) << nome;
      }
      QLabel *cabecalho = rotuloComTexto(pagina, QString::fromUtf8(titulo));
      ASSERT_TRUE(cabecalho && cabecalho->isVisible()) << nome;
      const QRect sobre = area(cabecalho), dela = area(caixa);
      EXPECT_TRUE(sobre.bottom() <= dela.top() && sobre.left() < dela.right() && dela.left() < sobre.right()) << nome;
    }
    for (int n = 2; n < 11; ++n)
      EXPECT_LT(area(controlo(QStringLiteral("EcrCombo_%1").arg(n))).top(),
                area(controlo(QStringLiteral("EcrCombo_%1").arg(n + 1))).top())
          << n;
    if (qEnvironmentVariableIsSet("QV_FOTO")) {
      EXPECT_TRUE(janelaAberta->window()->grab().save(QStringLiteral("/tmp/h7/ccusto.png")));
    }
  }

  // Saved untouched: inactive, no work place, no pay code; 0 in every link, never none.
  escreveCaixa(janelaAberta->Codigo(), QStringLiteral("CC1"));
  saiCaixa();
  ASSERT_EQ(janelaAberta->Modo(), 6);
  QTest::keyClicks(designacao(), QStringLiteral("Fabrico"));
  carrega("GRAVAR");
  ASSERT_EQ(janelaAberta->Modo(), 3);
  QStringList ligacoes{QStringLiteral("IdLocalTrabalho"), QStringLiteral("ActivoCCusto")};
  for (int i = 1; i <= 10; ++i)
    ligacoes << QStringLiteral("IdRemCC%1").arg(i);
  for (int i = 1; i <= 3; ++i)
    ligacoes << QStringLiteral("IdRemCCF%1").arg(i);
  for (const QString &c : ligacoes) {
    const QVariant v = valor(j, QStringLiteral("CC1"), c);
    EXPECT_FALSE(v.isNull()) << c.toStdString();
    EXPECT_EQ(v.toInt(), 0) << c.toStdString();
  }

  // The pay-code combos offer remuneration codes only.
  auto *rem1 = controlo<QComboBox>(QStringLiteral("EcrCombo_2"));
  QStringList itens;
  for (int i = 0; i < rem1->count(); ++i)
    itens << rem1->itemText(i);
  EXPECT_EQ(itens, (QStringList{QString(), QStringLiteral("F01"), QStringLiteral("R01")}));

  // Active, at the head office, with its pay code and a holiday code; remarks cut at 50 (Enter moves on).
  controlo<QCheckBox>(QStringLiteral("EcrFlag_1"))->click();
  escolhe(controlo<QComboBox>(QStringLiteral("EcrCombo_1")), QStringLiteral("SEDE"));
  escolhe(controlo<QComboBox>(QStringLiteral("EcrCombo_4")), QStringLiteral("R01"));
  escolhe(controlo<QComboBox>(QStringLiteral("EcrCombo_13")), QStringLiteral("F01"));
  auto *obs = controlo<QPlainTextEdit>(QStringLiteral("EcrTxt_2"));
  QTest::keyClicks(obs, QStringLiteral("Loja"));
  QTest::keyClick(obs, Qt::Key_Return);
  QTest::keyClicks(obs, QString(60, QLatin1Char('x')));
  carrega("GRAVAR");
  ASSERT_EQ(janelaAberta->Modo(), 3);
  const auto idRem = [this](const char *cod) {
    return ligacao
        ->scalar(QStringLiteral("SELECT IdCodRem FROM CodRemuneracoes WHERE CodRem = ?"), {QString::fromLatin1(cod)})
        .toInt();
  };
  EXPECT_EQ(valor(j, QStringLiteral("CC1"), QStringLiteral("ActivoCCusto")).toInt(), 1);
  EXPECT_EQ(valor(j, QStringLiteral("CC1"), QStringLiteral("IdLocalTrabalho")).toInt(),
            ligacao->scalar(QStringLiteral("SELECT IdLocalTrabalho FROM LocalTrabalho")).toInt());
  EXPECT_EQ(valor(j, QStringLiteral("CC1"), QStringLiteral("IdRemCC3")).toInt(), idRem("R01"));
  EXPECT_EQ(valor(j, QStringLiteral("CC1"), QStringLiteral("IdRemCCF2")).toInt(), idRem("F01"));
  EXPECT_EQ(valor(j, QStringLiteral("CC1"), QStringLiteral("IdRemCC1")).toInt(), 0);
  EXPECT_EQ(valor(j, QStringLiteral("CC1"), QStringLiteral("ObsCCusto")).toString(),
            QStringLiteral("Loja") + QString(46, QLatin1Char('x')));

  // Shown again as stored; the list names the work place.
  mostra(QStringLiteral("CC1"));
  EXPECT_TRUE(controlo<QCheckBox>(QStringLiteral("EcrFlag_1"))->isChecked());
  EXPECT_EQ(controlo<QComboBox>(QStringLiteral("EcrCombo_4"))->currentText(), QStringLiteral("R01"));
  EXPECT_EQ(controlo<QLineEdit>(QStringLiteral("EcrCombo_4_Desc"))->text(), QStringLiteral("Vencimento"));
  EXPECT_EQ(controlo<QComboBox>(QStringLiteral("EcrCombo_2"))->currentText(), QString());
  EXPECT_EQ(controlo<QLineEdit>(QStringLiteral("EcrCombo_2_Desc"))->text(), QString());
  carrega("LISTAR");
  EXPECT_EQ(lista("DescLocalTrabalho"), std::vector<std::string>{"Sede"});

  // The head office is in use by the cost centre; the cost centre by a contract alone.
  exec("INSERT INTO Contrato (IdCCusto) VALUES ((SELECT IdCCusto FROM CCusto))");
  mostra(QStringLiteral("CC1"));
  dialogos.acknowledge(RegistoEmUso::TextoEmUso());
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(contagem(j), 1);
  janelaAberta->parentWidget()->close();
  abreDoMenu(kJanelas[0]);
  mostra(QStringLiteral("SEDE"));
  dialogos.acknowledge(RegistoEmUso::TextoEmUso());
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(contagem(kJanelas[0]), 1);
}

// The cost centre's work place and pay codes: each a code box of its width
// (900 twips for the work place and the holiday codes, 1200 for the others)
// with the description of its entry in a read-only box right beside it,
// following a choice, a filling and a clearing.
TEST_P(EstruturaFluxo, ACostCentresListsAreACodeBoxOfTheirWidthWithTheDescriptionBeside) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem) VALUES ('R01', 'Vencimento', 0)");
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem) VALUES ('F01', 'Ferias', 0)");
  exec("INSERT INTO CCusto (CodCCusto, DescCCusto, IdRemCC3) VALUES ('CC1', 'Fabrico', "
       "(SELECT IdCodRem FROM CodRemuneracoes WHERE CodRem = 'R01'))");
  abreDoMenu(kJanelas[2]);
  carrega("NOVO");
  auto *rem1 = controlo<QComboBox>(QStringLiteral("EcrCombo_2"));
  QStringList descricoes;
  for (int i = 0; i < rem1->count(); ++i)
    descricoes << rem1->itemData(i, PapelDescricao).toString();
  EXPECT_EQ(descricoes, (QStringList{QString(), QStringLiteral("Ferias"), QStringLiteral("Vencimento")}));
  for (const auto &[n, largura] : {std::pair{1, 60}, std::pair{2, 80}, std::pair{11, 80}, std::pair{12, 60}}) {
    auto *codigo = controlo<QComboBox>(QStringLiteral("EcrCombo_%1").arg(n));
    auto *descricao = controlo<QLineEdit>(QStringLiteral("EcrCombo_%1_Desc").arg(n));
    ASSERT_TRUE(codigo && descricao) << n;
    EXPECT_EQ(codigo->width(), largura) << n;
    EXPECT_EQ(descricao->geometry().left(), codigo->geometry().right() + 1) << n;
    EXPECT_LE(std::abs(descricao->geometry().center().y() - codigo->geometry().center().y()), 1) << n;
    EXPECT_TRUE(descricao->isReadOnly() && descricao->focusPolicy() == Qt::NoFocus) << n;
  }
  const auto desc = [this](int n) { return controlo<QLineEdit>(QStringLiteral("EcrCombo_%1_Desc").arg(n))->text(); };
  mostra(QStringLiteral("CC1"));
  EXPECT_EQ(controlo<QComboBox>(QStringLiteral("EcrCombo_4"))->currentText(), QStringLiteral("R01"));
  EXPECT_EQ(desc(4), QStringLiteral("Vencimento")) << "filled";
  EXPECT_EQ(desc(2), QString());
  escolhe(controlo<QComboBox>(QStringLiteral("EcrCombo_2")), QStringLiteral("F01"));
  EXPECT_EQ(desc(2), QStringLiteral("Ferias")) << "chosen";
  carrega("ANULAR");
  EXPECT_EQ(desc(2), QString()) << "read again";
  carrega("NOVO");
  EXPECT_EQ(desc(4), QString()) << "cleared";
}

// A cost centre written elsewhere: an active flag of -1 shows ticked and is
// saved as 1, a link left NULL shows no code and is saved as 0, and the
// columns the card does not hold (the holiday links 4 and 5, the accounting
// codes, the creation date) stay as they were.
TEST_P(EstruturaFluxo, AStoredCostCentreIsSavedBackWithItsFlagAsOneItsEmptyLinksAsZeroAndTheRestKept) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem) VALUES ('R01', 'Vencimento', 0)");
  const int r01 = ligacao->scalar(QStringLiteral("SELECT IdCodRem FROM CodRemuneracoes")).toInt();
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO CCusto (CodCCusto, DescCCusto, ActivoCCusto, IdRemCC1, "
                                           "IdRemCC4, IdRemCCF4, IdRemCCF5, CTB1CCusto, CTB2CCusto, Registo) "
                                           "VALUES ('CC1', 'Fabrico', -1, ?, NULL, ?, ?, '621', '712', ?)"),
                            {r01, r01, r01, QDate(2019, 3, 4)}))
      << ligacao->lastError().toStdString();
  const JanelaEstrutura &j = kJanelas[2];
  const QString registo = valor(j, QStringLiteral("CC1"), QStringLiteral("Registo")).toString();
  abreDoMenu(j);
  mostra(QStringLiteral("CC1"));
  EXPECT_TRUE(controlo<QCheckBox>(QStringLiteral("EcrFlag_1"))->isChecked());
  EXPECT_EQ(controlo<QComboBox>(QStringLiteral("EcrCombo_2"))->currentText(), QStringLiteral("R01"));
  EXPECT_EQ(controlo<QLineEdit>(QStringLiteral("EcrCombo_2_Desc"))->text(), QStringLiteral("Vencimento"));
  EXPECT_EQ(controlo<QComboBox>(QStringLiteral("EcrCombo_5"))->currentText(), QString());
  escreveCaixa(designacao(), QStringLiteral("Fabrico Norte"));
  carrega("GRAVAR");
  ASSERT_EQ(janelaAberta->Modo(), 3);
  EXPECT_EQ(dialogos.pending(), 0);
  const auto guardado = [&](const char *coluna) {
    return valor(j, QStringLiteral("CC1"), QString::fromLatin1(coluna));
  };
  EXPECT_EQ(guardado("DescCCusto").toString(), QStringLiteral("Fabrico Norte"));
  EXPECT_EQ(guardado("ActivoCCusto").toInt(), 1);
  EXPECT_EQ(guardado("IdRemCC1").toInt(), r01);
  const QVariant vazio = guardado("IdRemCC4");
  EXPECT_FALSE(vazio.isNull());
  EXPECT_EQ(vazio.toInt(), 0);
  EXPECT_EQ(guardado("IdRemCCF4").toInt(), r01);
  EXPECT_EQ(guardado("IdRemCCF5").toInt(), r01);
  EXPECT_EQ(guardado("CTB1CCusto").toString(), QStringLiteral("621"));
  EXPECT_EQ(guardado("CTB2CCusto").toString(), QStringLiteral("712"));
  EXPECT_EQ(guardado("Registo").toString(), registo);
}

// With its extra-fields screen (2 for establishments, 4 for cost centres), the screen's tab comes before the
// employees' one; the side bar's items show each of them, and the employees are read on theirs.
TEST_P(EstruturaFluxo, TheExtraFieldsTabComesBeforeTheEmployeesTab) {
  CustomSchema::registerSchema();
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::ensureTable(
      *ligacao, *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("Ecran")), &erro))
      << erro.toStdString();
  const struct {
    int janela, ecra;
    QStringList pastas;
  } casos[] = {{2, 4, {QStringLiteral("Ge&ral"), QStringLiteral("Outros Dados"), QStringLiteral("Funcionários")}},
               {3,
                2,
                {QStringLiteral("Ge&ral"), QStringLiteral("Q.Pessoal/S.Social"), QStringLiteral("Outros Dados"),
                 QStringLiteral("Funcionários")}}};
  for (const auto &caso : casos) {
    const JanelaEstrutura &j = kJanelas[caso.janela];
    SCOPED_TRACE(j.classe);
    const QString tabela = QLatin1String(j.tabela), id = QLatin1String(j.id);
    exec(TabelaCamposQueFalham(tabela, id));
    ASSERT_TRUE(
        ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, TabelaEcran, "
                                     "ObjEcran) VALUES (?, 1, 1, ?, ?)"),
                      {caso.ecra, tabela, EcraCamposQueFalham(QStringLiteral("Outros Dados"), tabela, id).Guarda()}))
        << ligacao->lastError().toStdString();
    exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('ADM', 'Administracao')")
             .arg(tabela, QLatin1String(j.codigo), QLatin1String(j.nome)));
    exec(QStringLiteral("UPDATE Funcionario SET %1 = (SELECT %1 FROM %2 WHERE %3 = 'ADM')")
             .arg(id, tabela, QLatin1String(j.codigo)));
    abreDoMenu(j);
    mostra(QStringLiteral("ADM"));
    auto *pastas = controlo<QTabWidget>(QStringLiteral("EcrTab"));
    ASSERT_NE(pastas, nullptr);
    QStringList vistas;
    for (int i = 0; i < pastas->count(); ++i)
      vistas << pastas->tabText(i);
    EXPECT_EQ(vistas, caso.pastas);
    const auto clica = [&](const char *chave) {
      const ButtonBarItem *item = janelaAberta->Barra()->item(QStringLiteral("FICHA"), QString::fromLatin1(chave));
      ASSERT_NE(item, nullptr) << chave;
      emit janelaAberta->Barra()->itemClicked(QStringLiteral("FICHA"), *item);
      QApplication::processEvents();
    };
    clica("OUTROS");
    EXPECT_EQ(pastas->tabText(pastas->currentIndex()), QStringLiteral("Outros Dados"));
    clica("ANEXO");
    EXPECT_EQ(pastas->tabText(pastas->currentIndex()), QStringLiteral("Funcionários"));
    ASSERT_EQ(funcionarios()->rowCount(), 1);
    EXPECT_EQ(funcionarios()->text(0, QStringLiteral("NomePessoa")), QStringLiteral("Rui Costa"));
    carrega("SAIR");
    QApplication::processEvents();
  }
}

// The employees' tab turns its views box on, though the list has no saved view yet.
TEST_P(EstruturaFluxo, TheEmployeesTabTurnsItsViewsBoxOnWithoutSavedViews) {
  // Work places, cost centres, establishments (the analytic centres' window has no such rule).
  for (const int i : {0, 2, 3}) {
    const JanelaEstrutura &j = kJanelas[i];
    SCOPED_TRACE(j.classe);
    exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('ADM', 'Administracao')")
             .arg(QLatin1String(j.tabela), QLatin1String(j.codigo), QLatin1String(j.nome)));
    abreDoMenu(j);
    mostra(QStringLiteral("ADM"));
    auto *pastas = controlo<QTabWidget>(QStringLiteral("EcrTab"));
    ASSERT_NE(pastas, nullptr);
    pastas->setCurrentIndex(pastas->count() - 1);
    QApplication::processEvents();
    auto *detalhe = janelaAberta->findChild<GrelhaDetalhe *>();
    ASSERT_NE(detalhe, nullptr);
    ASSERT_EQ(detalhe->Vistas()->count(), 0);
    EXPECT_TRUE(detalhe->Vistas()->isEnabled());
    carrega("SAIR");
    QApplication::processEvents();
  }
}

// The list's views box stays on its bar only while a saved view is chosen in it: without one it is gone when the
// window opens and after each return from the card; with one it is there and on.
TEST_P(EstruturaFluxo, TheListsViewsBoxIsOnItsBarOnlyWithASavedViewChosen) {
  for (const int i : {0, 2, 3}) {
    const JanelaEstrutura &j = kJanelas[i];
    SCOPED_TRACE(j.classe);
    exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('ADM', 'Administracao')")
             .arg(QLatin1String(j.tabela), QLatin1String(j.codigo), QLatin1String(j.nome)));
    abreDoMenu(j);
    QAction *vistas = janelaAberta->Tecla(QStringLiteral("COMBO"));
    ASSERT_NE(vistas, nullptr);
    ASSERT_EQ(janelaAberta->Vistas()->count(), 0);
    EXPECT_FALSE(vistas->isVisible()) << "on opening";
    mostra(QStringLiteral("ADM"));
    carrega("LISTAR");
    ASSERT_FALSE(janelaAberta->FichaVisivel());
    EXPECT_FALSE(vistas->isVisible()) << "back from the card";
    EXPECT_FALSE(janelaAberta->Vistas()->isEnabled());
    // A saved view of the list, chosen when the window opens again.
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Layout (IdForm, UsoLayout, CodUsr, DescLayout, TxtLayout) "
                                             "VALUES (?, 0, ?, 'Todos', ?)"),
                              {janelaAberta->Config().formVistas, cls2004ViewGrelha::UtilizadorSistema(),
                               cls2004ViewGrelha::TextoParaBytes(janelaAberta->Grelha()->layoutString())}))
        << ligacao->lastError().toStdString();
    carrega("SAIR");
    QApplication::processEvents();
    abreDoMenu(j);
    vistas = janelaAberta->Tecla(QStringLiteral("COMBO"));
    ASSERT_EQ(janelaAberta->Vistas()->currentText(), QStringLiteral("Todos"));
    EXPECT_TRUE(vistas->isVisible()) << "on opening";
    EXPECT_TRUE(janelaAberta->Vistas()->isEnabled());
    mostra(QStringLiteral("ADM"));
    carrega("LISTAR");
    EXPECT_TRUE(vistas->isVisible()) << "back from the card";
    EXPECT_TRUE(janelaAberta->Vistas()->isEnabled());
    carrega("SAIR");
    QApplication::processEvents();
  }
}

// A cost centre's extra fields (screen 4) whose write fails (the companion
// table refuses an empty second field): the stop under the extra fields'
// caption over the main window, and the cost centre saved without them.
TEST_P(EstruturaFluxo, ACostCentresExtraFieldsThatCannotBeWrittenAreToldAndTheCentreIsSaved) {
  CustomSchema::registerSchema();
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::ensureTable(
      *ligacao, *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("Ecran")), &erro))
      << erro.toStdString();
  exec(TabelaCamposQueFalham(QStringLiteral("CCusto"), QStringLiteral("IdCCusto")));
  Cls06EFObjCampo d =
      EcraCamposQueFalham(QStringLiteral("Outros Dados"), QStringLiteral("CCusto"), QStringLiteral("IdCCusto"));
  // The first box in the system's button colours, the second in red on the window's background.
  d.campos[0].Cor = 0x80000012;
  d.campos[0].CorFundo = 0x8000000F;
  d.campos[1].Cor = 0x0000FF;
  d.campos[1].CorFundo = 0x80000005;
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, TabelaEcran, "
                                           "ObjEcran) VALUES (4, 1, 1, 'CCusto', ?)"),
                            {d.Guarda()}))
      << ligacao->lastError().toStdString();
  exec("INSERT INTO CCusto (CodCCusto, DescCCusto) VALUES ('CC1', 'Fabrico')");
  ScriptedDialogs dialogos;
  const JanelaEstrutura &j = kJanelas[2];
  abreDoMenu(j);
  mostra(QStringLiteral("CC1"));
  {
    const QPalette sistema = QApplication::palette();
    const QPalette nota = controlo<QLineEdit>(QStringLiteral("uEcrTxt_1"))->palette();
    const QPalette falta = controlo<QLineEdit>(QStringLiteral("uEcrTxt_2"))->palette();
    EXPECT_EQ(nota.color(QPalette::Text), sistema.color(QPalette::ButtonText));
    EXPECT_EQ(nota.color(QPalette::Base), sistema.color(QPalette::Button));
    EXPECT_EQ(falta.color(QPalette::Text), QColor(255, 0, 0));
    EXPECT_EQ(falta.color(QPalette::Base), sistema.color(QPalette::Base));
  }
  escreveCaixa(designacao(), QStringLiteral("Fabrico Norte"));
  saiCaixa();
  escreveCaixa(controlo<QLineEdit>(QStringLiteral("uEcrTxt_1")), QStringLiteral("Nota"));
  saiCaixa();
  dialogos.acknowledge(QStringLiteral("FALHA AO GRAVAR CAMPOS EXTRA:"));
  carrega("GRAVAR");
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.messages().size(), 1) << "the save tells nothing of its own";
  EXPECT_EQ(dialogos.messages().at(0).caption, QStringLiteral("Controlo de Campos Extras."));
  EXPECT_EQ(dialogos.messages().at(0).kind, 4);
  EXPECT_EQ(dialogos.messages().at(0).owner.data(), janela.get());
  EXPECT_EQ(valor(j, QStringLiteral("CC1"), QStringLiteral("DescCCusto")).toString(), QStringLiteral("Fabrico Norte"));
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM u_CCusto")).toInt(), 0);
  EXPECT_EQ(janelaAberta->Modo(), 3);
}

// The list of every window reads the creation date as day-month-year, on
// the grid and on paper, whether the engine keeps it as a date and time or
// as text; so does the date of a record the window creates today. The
// establishments' list shows its dates as stored, year first.
TEST_P(EstruturaFluxo, TheListsShowTheCreationDateAsDayMonthYearTheEstablishmentsAsStored) {
  for (const JanelaEstrutura &j : kJanelas) {
    SCOPED_TRACE(j.classe);
    ScriptedDialogs dialogos;
    exec(QStringLiteral("INSERT INTO %1 (%2, %3, Registo, ControloData) VALUES ('VELHO', 'Antigo', '2026-03-05', "
                        "'2026-04-07')")
             .arg(QLatin1String(j.tabela), QLatin1String(j.codigo), QLatin1String(j.nome)));
    abreDoMenu(j);
    carrega("NOVO");
    escreveCaixa(janelaAberta->Codigo(), QStringLiteral("NOVO"));
    saiCaixa();
    QTest::keyClicks(designacao(), QStringLiteral("Recente"));
    carrega("GRAVAR");
    ASSERT_EQ(janelaAberta->Modo(), 3);
    carrega("LISTAR");
    // The establishments show them as stored.
    const bool guardada = &j == &kJanelas[3];
    const QString formato = guardada ? QStringLiteral("yyyy-MM-dd") : QStringLiteral("dd-MM-yyyy");
    const QString hoje = QDate::currentDate().toString(formato);
    const QString velho = QDate(2026, 3, 5).toString(formato), mudado = QDate(2026, 4, 7).toString(formato);
    ASSERT_EQ(lista(j.codigo), (std::vector<std::string>{"NOVO", "VELHO"}));
    EXPECT_EQ(lista("Registo"), (std::vector<std::string>{hoje.toStdString(), velho.toStdString()}));
    EXPECT_EQ(lista("ControloData"), (std::vector<std::string>{hoje.toStdString(), mudado.toStdString()}));
    // On paper where the page has room for the column (the wider lists end before it).
    carrega("PREVIEW");
    const QString papel = textoDaPrevia();
    if (!guardada) {
      EXPECT_FALSE(papel.contains(QStringLiteral("2026-03-05"))) << papel.toStdString();
    }
    EXPECT_FALSE(papel.contains(QStringLiteral("00:00"))) << papel.toStdString();
    if (&j == &kJanelas[0] || &j == &kJanelas[1]) {
      for (const QString &s : {QStringLiteral("05-03-2026"), hoje})
        EXPECT_TRUE(papel.contains(s)) << s.toStdString() << " in " << papel.toStdString();
    }
    janelaAberta->parentWidget()->close();
    QApplication::processEvents();
  }
}

// The cost centres' list names each centre's work place and the codes of
// its pay codes, an empty cell for an empty link or a code gone; on the card
// a slot whose stored link is no remuneration code is red until a code is
// chosen, and the work place's combo never is.
TEST_P(EstruturaFluxo, ACostCentreListsItsPayCodesAndMarksALinkToNoRemunerationRed) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO LocalTrabalho (CodLocalTrabalho, DescLocalTrabalho) VALUES ('SEDE', 'Sede')");
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem) VALUES ('R01', 'Vencimento', 0)");
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem) VALUES ('F01', 'Ferias', 0)");
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem) VALUES ('D01', 'Sindicato', 1)");
  const auto id = [this](const char *cod) {
    return ligacao
        ->scalar(QStringLiteral("SELECT IdCodRem FROM CodRemuneracoes WHERE CodRem = ?"), {QString::fromLatin1(cod)})
        .toInt();
  };
  // CC1: R01 first, a discount second, a code long gone fifth, R01 eighth, F01 for holidays.
  exec(QStringLiteral("INSERT INTO CCusto (CodCCusto, DescCCusto, ActivoCCusto, IdLocalTrabalho, IdRemCC1, IdRemCC2, "
                      "IdRemCC5, IdRemCC8, IdRemCCF1) VALUES ('CC1', 'Fabrico', 1, (SELECT IdLocalTrabalho FROM "
                      "LocalTrabalho), %1, %2, 999, %1, %3)")
           .arg(id("R01"))
           .arg(id("D01"))
           .arg(id("F01")));
  // CC2: no work place, no link, inactive; a work place gone.
  exec("INSERT INTO CCusto (CodCCusto, DescCCusto, IdLocalTrabalho) VALUES ('CC2', 'Loja', 77)");
  const JanelaEstrutura &j = kJanelas[2];
  abreDoMenu(j);

  LayoutGrid *g = janelaAberta->Grelha();
  // The code 900 wide, its groups "Código : ", the designation 3000.
  EXPECT_EQ(mainteste::LarguraDeclarada(*janelaAberta, QStringLiteral("CodCCusto")), 900);
  EXPECT_EQ(g->column(QStringLiteral("CodCCusto")).groupPrefix, QStringLiteral("Código : "));
  EXPECT_EQ(mainteste::LarguraDeclarada(*janelaAberta, QStringLiteral("DescCCusto")), 3000);
  EXPECT_EQ(lista("CodCCusto"), (std::vector<std::string>{"CC1", "CC2"}));
  EXPECT_EQ(lista("DescLocalTrabalho"), (std::vector<std::string>{"Sede", ""}));
  EXPECT_EQ(lista("REM1"), (std::vector<std::string>{"R01", ""}));
  EXPECT_EQ(lista("REM2"), (std::vector<std::string>{"D01", ""}));
  EXPECT_EQ(lista("REM5"), (std::vector<std::string>{"", ""}));
  EXPECT_EQ(lista("REM8"), (std::vector<std::string>{"R01", ""}));
  EXPECT_EQ(lista("REM11"), (std::vector<std::string>{"F01", ""}));
  EXPECT_EQ(lista("ActivoCCusto"), (std::vector<std::string>{"Sim", "Não"}));
  // Shown by default, in this order: code, designation, place, active, R.1 to R.7, creation date.
  const char *const mostradas[] = {
      "CodCCusto", "DescCCusto", "DescLocalTrabalho", "ActivoCCusto", "REM1", "REM2", "REM3", "REM4", "REM5", "REM6",
      "REM7",      "Registo"};
  int antes = -1;
  for (const char *c : mostradas) {
    const GridColumn col = g->column(QString::fromLatin1(c));
    EXPECT_TRUE(col.visible) << c;
    EXPECT_GT(col.position, antes) << c;
    antes = col.position;
  }
  for (const char *c : {"ControloUser", "ControloData", "REM8", "REM10", "REM11", "REM13"})
    EXPECT_FALSE(g->column(QString::fromLatin1(c)).visible) << c;
  EXPECT_EQ(g->column(QStringLiteral("REM7")).caption, QStringLiteral("R.7"));
  EXPECT_EQ(g->column(QStringLiteral("REM13")).caption, QStringLiteral("RF.3"));
  EXPECT_EQ(g->column(QStringLiteral("REM11")).description, QStringLiteral("Remuneração Férias 1 - Associada"));
  EXPECT_EQ(g->column(QStringLiteral("ActivoCCusto")).editKind, GridEditKind::CheckBox);

  const auto vermelho = [this](int n) {
    return controlo<QComboBox>(QStringLiteral("EcrCombo_%1").arg(n))
        ->property(frmTabCCusto::PropriedadeInvalido)
        .toBool();
  };
  mostra(QStringLiteral("CC1"));
  EXPECT_FALSE(vermelho(2)) << "R01";
  EXPECT_TRUE(vermelho(3)) << "a discount";
  EXPECT_TRUE(vermelho(6)) << "a code gone";
  EXPECT_FALSE(vermelho(4)) << "an empty slot";
  EXPECT_FALSE(vermelho(12)) << "F01";
  EXPECT_EQ(janelaAberta->Modo(), 3) << "marking changed nothing";
  // A remuneration code chosen clears the mark; the one left red is kept as stored, and stays red.
  escolhe(controlo<QComboBox>(QStringLiteral("EcrCombo_3")), QStringLiteral("F01"));
  EXPECT_FALSE(vermelho(3));
  EXPECT_TRUE(vermelho(6));
  carrega("GRAVAR");
  ASSERT_EQ(janelaAberta->Modo(), 3);
  EXPECT_EQ(valor(j, QStringLiteral("CC1"), QStringLiteral("IdRemCC2")).toInt(), id("F01"));
  EXPECT_EQ(valor(j, QStringLiteral("CC1"), QStringLiteral("IdRemCC5")).toInt(), 999);
  EXPECT_EQ(valor(j, QStringLiteral("CC1"), QStringLiteral("IdRemCC8")).toInt(), id("R01"));
  for (int n = 2; n <= 14; ++n)
    EXPECT_EQ(vermelho(n), n == 6) << n;

  // The work place's combo is never marked, even with a place gone; a new card has no mark.
  mostra(QStringLiteral("CC2"));
  EXPECT_FALSE(vermelho(1));
  exec(QStringLiteral("UPDATE CCusto SET IdRemCC10 = %1 WHERE CodCCusto = 'CC2'").arg(id("D01")));
  mostra(QStringLiteral("CC1"));
  mostra(QStringLiteral("CC2"));
  EXPECT_TRUE(vermelho(11));
  carrega("NOVO");
  for (int n = 2; n <= 14; ++n)
    EXPECT_FALSE(vermelho(n)) << n;
}

TEST_P(EstruturaFluxo, AnAnalyticCentreKeepsItsAccountingCodesAndStaysWhileAMovementCarriesIt) {
  ScriptedDialogs dialogos;
  const JanelaEstrutura &j = kJanelas[1];
  abreDoMenu(j);
  carrega("NOVO");
  escreveCaixa(janelaAberta->Codigo(), QStringLiteral("CA1"));
  saiCaixa();
  QTest::keyClicks(designacao(), QStringLiteral("Loja"));
  QTest::keyClicks(controlo<QLineEdit>(QStringLiteral("EcrTxt_2")), QStringLiteral("6221-LOJA-NORTE-XXXXXX"));
  QTest::keyClicks(controlo<QLineEdit>(QStringLiteral("EcrTxt_3")), QStringLiteral("B7"));
  carrega("GRAVAR");
  ASSERT_EQ(janelaAberta->Modo(), 3);
  EXPECT_EQ(valor(j, QStringLiteral("CA1"), QStringLiteral("CTB1CentroAnalitico")).toString(),
            QStringLiteral("6221-LOJA-NORTE-XXXX"));
  EXPECT_EQ(valor(j, QStringLiteral("CA1"), QStringLiteral("CTB2CentroAnalitico")).toString(), QStringLiteral("B7"));
  exec("INSERT INTO Movimento (IdPessoa, IdCAnalitico) VALUES (1, (SELECT IdCentroAnalitico FROM CentroAnalitico))");
  dialogos.acknowledge(RegistoEmUso::TextoEmUso());
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(contagem(j), 1);
}

// A code that cannot be looked up is told, and the card keeps what it showed,
// the typed code a new record: a save adds it and leaves the record shown before.
TEST_P(EstruturaFluxo, ACodeThatCannotBeReadLeavesTheCardAsItWas) {
  ScriptedDialogs dialogos;
  const JanelaEstrutura &j = kJanelas[1];
  abreDoMenu(j);
  carrega("NOVO");
  escreveCaixa(janelaAberta->Codigo(), QStringLiteral("CA1"));
  saiCaixa();
  QTest::keyClicks(designacao(), QStringLiteral("Loja"));
  carrega("GRAVAR");
  ASSERT_EQ(janelaAberta->Modo(), 3);
  exec("ALTER TABLE CentroAnalitico RENAME TO CentroAnaliticoFora");
  dialogos.answerError(false);
  escreveCaixa(janelaAberta->Codigo(), QStringLiteral("CA2"));
  saiCaixa();
  exec("ALTER TABLE CentroAnaliticoFora RENAME TO CentroAnalitico");
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_EQ(dialogos.errors().constFirst().text, QStringLiteral("FALHA INESPERADA AO PESQUISAR REGISTO"));
  EXPECT_EQ(designacao()->text(), QStringLiteral("Loja"));
  EXPECT_EQ(janelaAberta->Modo(), 6);
  escreveCaixa(designacao(), QStringLiteral("Armazem"));
  carrega("GRAVAR");
  EXPECT_EQ(contagem(j), 2);
  EXPECT_EQ(ligacao
                ->scalar(QStringLiteral("SELECT DescCentroAnalitico FROM CentroAnalitico WHERE "
                                        "CodCentroAnalitico = 'CA1'"))
                .toString(),
            QStringLiteral("Loja"));
}

// The work places, cost centres and establishments: a code found on the card
// that the list does not hold (another workstation added it) puts the list
// on its first row, so the next move key starts from there. The arrow of
// "Configurar Lista" opens its menu; the button itself opens nothing.
TEST_P(EstruturaFluxo, ACodeTheListDoesNotHoldPutsTheListOnItsFirstRowAndOnlyTheArrowOpensTheGridMenu) {
  for (const JanelaEstrutura &j : {kJanelas[0], kJanelas[2], kJanelas[3]}) {
    SCOPED_TRACE(j.classe);
    for (const char *codigo : {"A01", "A02"})
      exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('%4', 'Casa %4')")
               .arg(QLatin1String(j.tabela), QLatin1String(j.codigo), QLatin1String(j.nome), QLatin1String(codigo)));
    abreDoMenu(j);
    // "Configurar Lista": its arrow opens the grid tools' menu, a click on the button itself nothing.
    auto *ferramentas = janelaAberta->findChild<QToolButton *>(QStringLiteral("OPGRELHA"));
    ASSERT_NE(ferramentas, nullptr);
    EXPECT_EQ(ferramentas->popupMode(), QToolButton::MenuButtonPopup);
    mostra(QStringLiteral("A02"));
    EXPECT_EQ(janelaAberta->Grelha()->currentRow(), 1);
    exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('Z99', 'Fora')")
             .arg(QLatin1String(j.tabela), QLatin1String(j.codigo), QLatin1String(j.nome)));
    mostra(QStringLiteral("Z99"));
    EXPECT_EQ(designacao()->text(), QStringLiteral("Fora"));
    EXPECT_EQ(lista(j.codigo).size(), 2u);
    EXPECT_EQ(janelaAberta->Grelha()->currentRow(), 0);
    janelaAberta->parentWidget()->close();
    QApplication::processEvents();
  }
}

// Work places, cost centres and establishments: "Grupos" opens the grouping dialog on a list without rows,
// from the drop-down and from the side bar; a move of the list keeps the search box's text.
TEST_P(EstruturaFluxo, GroupsOpensOnAnEmptyListAndAMoveKeepsTheSearchText) {
  int vezes = 0;
  RecordWindowTools::atual().agrupar = [&](LayoutGrid &g, QWidget *) {
    EXPECT_EQ(g.objectName(), QStringLiteral("GridDados"));
    ++vezes;
    return false;
  };
  for (const JanelaEstrutura &j : {kJanelas[0], kJanelas[2], kJanelas[3]}) {
    SCOPED_TRACE(j.classe);
    vezes = 0;
    abreDoMenu(j);
    ASSERT_FALSE(janelaAberta->FichaVisivel());
    ASSERT_EQ(janelaAberta->Grelha()->rowCount(), 0);
    auto *opcoes = janelaAberta->BarraTeclas()->findChild<QToolButton *>(QStringLiteral("OPGRELHA"));
    ASSERT_TRUE(opcoes && opcoes->menu());
    QAction *grupos = nullptr;
    for (QAction *a : opcoes->menu()->actions())
      if (a->objectName() == QLatin1String("GRUPOS"))
        grupos = a;
    ASSERT_NE(grupos, nullptr);
    grupos->trigger();
    QApplication::processEvents();
    EXPECT_EQ(vezes, 1) << "the drop-down's Grupos";
    const ButtonBarItem *item = janelaAberta->Barra()->item(QStringLiteral("LISTA"), QStringLiteral("GRUPO"));
    ASSERT_NE(item, nullptr);
    emit janelaAberta->Barra()->itemClicked(QStringLiteral("LISTA"), *item);
    QApplication::processEvents();
    EXPECT_EQ(vezes, 2) << "the side bar's Grupos";
    janelaAberta->parentWidget()->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    for (const char *codigo : {"A01", "A02"})
      exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('%4', 'Casa %4')")
               .arg(QLatin1String(j.tabela), QLatin1String(j.codigo), QLatin1String(j.nome), QLatin1String(codigo)));
    abreDoMenu(j);
    mostra(QStringLiteral("A01"));
    auto *pesquisa = controlo<QComboBox>(QStringLiteral("DataPesquisa"));
    ASSERT_NE(pesquisa, nullptr);
    pesquisa->setEditText(QStringLiteral("Casa"));
    // Where the employees share the first tab, the moves walk them and not the list.
    QTabWidget *pastas = janelaAberta->Pastas();
    if (pastas && pastas->count() > 1 && !pastas->widget(0)->isAncestorOf(funcionarios())) {
      pastas->setCurrentIndex(0);
      janelaAberta->Codigo()->setFocus();
      QTest::keyClick(janelaAberta->Codigo(), Qt::Key_PageDown);
      QApplication::processEvents();
      EXPECT_EQ(janelaAberta->Codigo()->text().trimmed(), QStringLiteral("A02"));
      EXPECT_EQ(pesquisa->currentText(), QStringLiteral("Casa"));
    }
    janelaAberta->parentWidget()->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    exec(QStringLiteral("DELETE FROM ") + QLatin1String(j.tabela));
  }
}

// Escape on the list after the card was left with its code changed is the
// card's undo, with nothing to act on: the window asks nothing and stays.
TEST_P(EstruturaFluxo, EscapeInTheListAfterAChangedCodeDoesNothing) {
  for (const JanelaEstrutura &j : {kJanelas[0], kJanelas[2], kJanelas[3]}) {
    SCOPED_TRACE(j.classe);
    ScriptedDialogs dialogos;
    exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('A01', 'Casa')")
             .arg(QLatin1String(j.tabela), QLatin1String(j.codigo), QLatin1String(j.nome)));
    abreDoMenu(j);
    mostra(QStringLiteral("A01"));
    janelaAberta->Codigo()->setFocus();
    QTest::keyClicks(janelaAberta->Codigo(), QStringLiteral("7"));
    dialogos.answer(true, QStringLiteral("Alteração de dados não estão gravadas."));
    carrega("LISTAR");
    ASSERT_EQ(dialogos.pending(), 0);
    ASSERT_FALSE(janelaAberta->FichaVisivel());
    dialogos.clear();
    QPointer<RecordWindow> lista = janelaAberta;
    QTreeView *v = janelaAberta->Grelha()->tableView();
    v->setFocus();
    QTest::keyClick(v, Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_TRUE(dialogos.shown().isEmpty()) << "nothing asked";
    ASSERT_FALSE(lista.isNull());
    EXPECT_TRUE(janelaAberta->isVisible()) << "the window stays";
    dialogos.answer(true, QStringLiteral("Confirma a saída"));
    janelaAberta->parentWidget()->close();
    QApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    exec(QStringLiteral("DELETE FROM ") + QLatin1String(j.tabela));
  }
}

// The analytic and cost centres: each switch to the list offers "Novo" and
// "Eliminar" (the window asks no right of its own), even on an empty list;
// on the card the mode sets them: off on a new card, on a record shown.
TEST_P(EstruturaFluxo, EachSwitchToTheListOffersNewAndDeleteAndTheCardsModeSetsThem) {
  for (const JanelaEstrutura &j : {kJanelas[1], kJanelas[2]}) {
    SCOPED_TRACE(j.classe);
    abreDoMenu(j);
    ASSERT_FALSE(janelaAberta->FichaVisivel());
    const auto teclas = [&] {
      return std::pair(janelaAberta->Tecla(QStringLiteral("NOVO"))->isEnabled(),
                       janelaAberta->Tecla(QStringLiteral("ELIMINAR"))->isEnabled());
    };
    EXPECT_EQ(teclas(), std::pair(true, true)) << "an empty list";
    carrega("FICHA");
    EXPECT_EQ(janelaAberta->Modo(), 4);
    EXPECT_EQ(teclas(), std::pair(false, false));
    exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('ADM', 'Administracao')")
             .arg(QLatin1String(j.tabela), QLatin1String(j.codigo), QLatin1String(j.nome)));
    carrega("LISTAR");
    EXPECT_EQ(teclas(), std::pair(true, true));
    carrega("REFRESCAR");
    carrega("FICHA");
    EXPECT_EQ(janelaAberta->Modo(), 3);
    EXPECT_EQ(teclas(), std::pair(true, true));
    janelaAberta->parentWidget()->close();
    QApplication::processEvents();
  }
}

// Each structure window's "Info" frame carries a caption-less label
// its width: in the colours of a box while the card is cleared for a new
// record, in the frame's own while it shows a stored one.
TEST_P(EstruturaFluxo, TheInfoFramesLabelMarksANewCardApartFromAStoredRecord) {
  for (const JanelaEstrutura &j : kJanelas) {
    SCOPED_TRACE(j.classe);
    exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('ADM', 'Administracao')")
             .arg(QLatin1String(j.tabela), QLatin1String(j.codigo), QLatin1String(j.nome)));
    abreDoMenu(j);
    mostra(QStringLiteral("ADM"));
    auto *rotulo = controlo<QLabel>(QStringLiteral("lblInfoReg"));
    auto *quadro = controlo<QGroupBox>(QStringLiteral("FrInfo"));
    ASSERT_TRUE(rotulo && quadro);
    EXPECT_TRUE(rotulo->text().isEmpty());
    EXPECT_EQ(rotulo->palette().color(QPalette::Window), quadro->palette().color(QPalette::Window));
    carrega("NOVO");
    EXPECT_EQ(rotulo->palette().color(QPalette::Window), janelaAberta->palette().color(QPalette::Base));
    // ... which are those the creation date's label is drawn in (while the card is open to typing).
    auto *criado = controlo<QLabel>(QStringLiteral("InfoTxt_0"));
    ASSERT_NE(criado, nullptr);
    EXPECT_TRUE(criado->autoFillBackground());
    const QPalette &cores = criado->palette();
    EXPECT_EQ(rotulo->palette().color(QPalette::Window), cores.color(QPalette::Active, criado->backgroundRole()));
    EXPECT_EQ(rotulo->palette().color(QPalette::WindowText), cores.color(QPalette::Active, criado->foregroundRole()));
    EXPECT_NE(rotulo->palette().color(QPalette::Window), quadro->palette().color(QPalette::Window));
    janelaAberta->parentWidget()->close();
    QApplication::processEvents();
  }
}

TEST_P(EstruturaFluxo, WithoutItsRightAnEntryOpensNothing) {
  for (const JanelaEstrutura &j : kJanelas) {
    SCOPED_TRACE(j.classe);
    ScriptedDialogs dialogos;
    QSet<int> outros;
    for (const JanelaEstrutura &k : kJanelas)
      if (k.direito != j.direito)
        outros << k.direito;
    estado = utilizador(outros);
    frmMain &m = principal();
    m.AjustaMenus(false);
    QAction *entrada = m.item(QStringLiteral("mnuOpTabEmp"), j.entrada);
    ASSERT_NE(entrada, nullptr);
    EXPECT_FALSE(entrada->isVisible());
    dialogos.acknowledge(RegistoJanelas::TextoSemPermissao());
    entrada->trigger();
    QApplication::processEvents();
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(m.findChild<RecordWindow *>(), nullptr);
  }
}

// The work places', cost and analytic centres' and establishments' windows
// left open once the user's right to their menu entry is gone (a change of
// user, say) save and delete nothing.
TEST_P(EstruturaFluxo, TheStructureWindowsSaveAndDeleteNothingOnceTheirRightIsGone) {
  for (const JanelaEstrutura *j : {&kJanelas[0], &kJanelas[1], &kJanelas[2], &kJanelas[3]}) {
    SCOPED_TRACE(j->classe);
    ScriptedDialogs dialogos;
    exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES ('X1', 'Antes')")
             .arg(QLatin1String(j->tabela), QLatin1String(j->codigo), QLatin1String(j->nome)));
    const frmMain::Estado antes = estado;
    abreDoMenu(*j);
    mostra(QStringLiteral("X1"));
    QSet<int> outros;
    for (const JanelaEstrutura &k : kJanelas)
      if (k.direito != j->direito)
        outros << k.direito;
    estado = utilizador(outros);
    escreveCaixa(designacao(), QStringLiteral("Depois"));
    dialogos.acknowledge(RecordStore::TextoSemDireito());
    carrega("GRAVAR");
    EXPECT_EQ(valor(*j, QStringLiteral("X1"), QString::fromLatin1(j->nome)).toString(), QStringLiteral("Antes"));
    carrega("ANULAR");
    dialogos.acknowledge(RecordStore::TextoSemDireito());
    carrega("ELIMINAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(contagem(*j), 1);
    estado = antes;
  }
}

QV_INSTANTIATE_DB_TEST(EstruturaFluxo);

} // namespace
