// The Segurança Social tables as a clerk holding their rights keeps them,
// from "&Tabelas" > "&Segurança Social" of the real main window, on both
// engines: each record created, found by its code, changed, listed and
// previewed on paper, refused deletion while in use (the refusal naming what
// uses it) and deleted once free. A regime's rates and total: a rate over
// 100 % refused naming its field, and a save that gives the rates to every
// employee of the regime (one who typed his own too, not another regime's).
// The declaration classes chosen among their option
// buttons; the protection systems with their tax number and notes of several
// lines. A record deleted meanwhile by another workstation is reported.
#include "PreviaTeste.h"
#include "TabelaFluxo.h"

#include "employees/EmployeesSchema.h"
#include "forms/RecordStore.h"
#include "forms/RecordWindow.h"
#include "payroll/PayrollSchema.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/DialogService.h"
#include "platform/sys/Money.h"
#include "platform/widgets/ButtonBar.h"
#include "tables/RegistoEmUso.h"
#include "tables/SegSocialSchema.h"
#include "tables/frmTabCRSS.h"
#include "tables/frmTabLinhasSS.h"
#include "tables/frmTabSegSocial.h"

#include <QButtonGroup>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QTabWidget>
#include <QToolButton>

using namespace mainteste;

namespace {

class SegSocialFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    SegSocialSchema::registerSchema();
    EmployeesSchema::registerSchema();
    PayrollSchema::registerSchema();
    frmTabLinhasSS::Regista();
    frmTabCRSS::Regista();
    if (!monta({"SegSocial", "LinhasMapaSS", "CRSS", "Funcionario", "Status", "Recibos", "RecibosReclass",
                "CodRemuneracoes"},
               frmTabSegSocial::Classe, frmTabSegSocial::Regista,
               {frmTabSegSocial::DireitoRegimes, frmTabLinhasSS::DireitoClasses, frmTabCRSS::DireitoSistemas}))
      return;
    if (HasFatalFailure())
      return;
    registadas << QString::fromLatin1(frmTabLinhasSS::Classe) << QString::fromLatin1(frmTabCRSS::Classe);
    exec("INSERT INTO Status (CodStatus, DescStatus) VALUES ('AC', 'Activo')");
  }

  QVariant valor(const char *sql, const QString &codigo) { return ligacao->scalar(QString::fromUtf8(sql), {codigo}); }
  // "11.0000/23.7500": the two rates of an employee.
  std::string taxas(const char *num) {
    const QVariantList n{QString::fromLatin1(num)};
    return (Money::fromVariant(
                ligacao->scalar(QStringLiteral("SELECT TaxaSSPessoa FROM Funcionario WHERE NumPessoa = ?"), n))
                .toSql() +
            QLatin1Char('/') +
            Money::fromVariant(
                ligacao->scalar(QStringLiteral("SELECT TaxaSSEmprPessoa FROM Funcionario WHERE NumPessoa = ?"), n))
                .toSql())
        .toStdString();
  }
  void novo(const QString &codigo, const QString &designacao) {
    carrega("NOVO");
    QTest::keyClicks(tabela->Codigo(), codigo);
    saiCaixa();
    ASSERT_EQ(tabela->Modo(), 6);
    QTest::keyClicks(controlo<QLineEdit>("EcrTxt_0"), designacao);
  }
  // A list column's texts, trimmed.
  std::vector<std::string> lista(const char *c) {
    std::vector<std::string> r = coluna(tabela->Grelha(), c);
    for (std::string &t : r)
      t = QString::fromStdString(t).trimmed().toStdString();
    return r;
  }
  LayoutGrid *detalhe() { return controlo<LayoutGrid>("GridEX1"); }
  // The card's detail tab shown, and its rows' column.
  std::vector<std::string> noDetalhe(const char *c) {
    auto *pastas = controlo<QTabWidget>("EcrTab");
    pastas->setCurrentIndex(pastas->count() - 1);
    QApplication::processEvents();
    std::vector<std::string> r = coluna(detalhe(), c);
    pastas->setCurrentIndex(0);
    return r;
  }
  void contem(const QString &papel, std::initializer_list<const char *> textos) {
    for (const char *s : textos)
      EXPECT_TRUE(papel.contains(QString::fromUtf8(s))) << s << " in " << papel.toStdString();
  }
  // A line break typed in a box of several lines.
  static void escreveLinhas(QPlainTextEdit *caixa, const QStringList &linhas) {
    caixa->setFocus();
    caixa->selectAll();
    for (int i = 0; i < linhas.size(); ++i) {
      if (i > 0)
        QTest::keyClick(caixa, Qt::Key_Return);
      QTest::keyClicks(caixa, linhas.at(i));
    }
  }
  void registaRegimesEFuncionarios();
  void criaRegimeEMostraOsFuncionarios(QDoubleSpinBox *func, QDoubleSpinBox *emp, QDoubleSpinBox *total);
  void mudaAsTaxasDoRegime(ScriptedDialogs &dialogos, QDoubleSpinBox *func, QDoubleSpinBox *total);
  void listaERecusaEliminarEmUso(ScriptedDialogs &dialogos);
};

void SegSocialFluxo::registaRegimesEFuncionarios() {
  exec("INSERT INTO SegSocial (CodSegSocial, DescSegSocial, TxFuncSegSocial, TxEmpresaSegSocial) VALUES "
       "('RG', 'Regime geral', 11, 23.75)");
  exec("INSERT INTO SegSocial (CodSegSocial, DescSegSocial, TxFuncSegSocial, TxEmpresaSegSocial) VALUES "
       "('MOE', 'Membros de orgaos estatutarios', 11, 20.3)");
  // Ana kept the regime's rates, Bruno typed his own employee rate, Carla is of another regime.
  exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdStatus, IdSegSocial, TaxaSSPessoa, TaxaSSEmprPessoa) "
       "VALUES ('1', 'Ana Sousa', (SELECT IdStatus FROM Status), (SELECT IdSegSocial FROM SegSocial WHERE "
       "CodSegSocial = 'RG'), 11, 23.75)");
  exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdStatus, IdSegSocial, TaxaSSPessoa, TaxaSSEmprPessoa) "
       "VALUES ('2', 'Bruno Reis', (SELECT IdStatus FROM Status), (SELECT IdSegSocial FROM SegSocial WHERE "
       "CodSegSocial = 'RG'), 9.5, 23.75)");
  exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdStatus, IdSegSocial, TaxaSSPessoa, TaxaSSEmprPessoa) "
       "VALUES ('3', 'Carla Dias', (SELECT IdStatus FROM Status), (SELECT IdSegSocial FROM SegSocial WHERE "
       "CodSegSocial = 'MOE'), 11, 20.3)");
}

void SegSocialFluxo::criaRegimeEMostraOsFuncionarios(QDoubleSpinBox *func, QDoubleSpinBox *emp, QDoubleSpinBox *total) {
  // Created: the code takes four characters, the total follows the rates, the notes keep their lines.
  novo(QStringLiteral("PENSX"), QStringLiteral("Pensionistas"));
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("PENS"));
  EXPECT_EQ(total->value(), 0.0);
  EXPECT_FALSE(total->isEnabled());
  escreveCaixa(func, QStringLiteral("7,5"));
  escreveCaixa(emp, QStringLiteral("16,4"));
  EXPECT_DOUBLE_EQ(total->value(), 23.9);
  // The notes stop at their 150 characters.
  auto *notas = controlo<QPlainTextEdit>("EcrTxt_1");
  escreveLinhas(notas, {QString(160, QLatin1Char('x'))});
  EXPECT_EQ(notas->toPlainText(), QString(150, QLatin1Char('x')));
  escreveLinhas(notas, {QStringLiteral("Reformados"), QStringLiteral("a trabalhar")});
  escreveCaixa(controlo<QLineEdit>("EcrTxt_2"), QStringLiteral("S07"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(
      Money::fromVariant(valor("SELECT TxTotal FROM SegSocial WHERE CodSegSocial = ?", QStringLiteral("PENS"))).toSql(),
      QStringLiteral("23.9000"));
  EXPECT_EQ(valor("SELECT DescDetalhada FROM SegSocial WHERE CodSegSocial = ?", QStringLiteral("PENS")).toString(),
            QStringLiteral("Reformados\na trabalhar"));
  EXPECT_EQ(valor("SELECT CTB1SegSocial FROM SegSocial WHERE CodSegSocial = ?", QStringLiteral("PENS")).toString(),
            QStringLiteral("S07"));
  EXPECT_EQ(noDetalhe("NomePessoa"), std::vector<std::string>{});

  // Found by its code: the total from the rates, its employees on their tab.
  mostra(QStringLiteral("RG"));
  EXPECT_DOUBLE_EQ(total->value(), 34.75);
  EXPECT_EQ(noDetalhe("NomePessoa"), (std::vector<std::string>{"Ana Sousa", "Bruno Reis"}));
}

void SegSocialFluxo::mudaAsTaxasDoRegime(ScriptedDialogs &dialogos, QDoubleSpinBox *func, QDoubleSpinBox *total) {
  // A rate over 100 % is saved as typed, without a question, and handed on.
  const auto vistas = dialogos.shown().size();
  escreveCaixa(func, QStringLiteral("150"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(dialogos.shown().size(), vistas);
  EXPECT_EQ(taxas("1"), "150.0000/23.7500");
  EXPECT_EQ(
      Money::fromVariant(valor("SELECT TxFuncSegSocial FROM SegSocial WHERE CodSegSocial = ?", QStringLiteral("RG")))
          .toSql(),
      QStringLiteral("150.0000"));

  // Changed: Ana and Bruno, who had typed his own rate, get the new ones; Carla, of another regime, keeps hers.
  escreveCaixa(func, QStringLiteral("12,5"));
  EXPECT_DOUBLE_EQ(total->value(), 36.25);
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(taxas("1"), "12.5000/23.7500");
  EXPECT_EQ(taxas("2"), "12.5000/23.7500");
  EXPECT_EQ(taxas("3"), "11.0000/20.3000");
  EXPECT_EQ(
      Money::fromVariant(valor("SELECT TxTotal FROM SegSocial WHERE CodSegSocial = ?", QStringLiteral("RG"))).toSql(),
      QStringLiteral("36.2500"));

  // Its employees printed from the card, on their tab.
  controlo<QTabWidget>("EcrTab")->setCurrentIndex(1);
  carrega("PREVIEW");
  contem(textoDaPrevia(), {"Ana Sousa", "Bruno Reis", "RG", "Regime geral"});
}

void SegSocialFluxo::listaERecusaEliminarEmUso(ScriptedDialogs &dialogos) {
  // Listed with the rates in the year's percentage format (a zero rate blank) and previewed.
  exec("INSERT INTO SegSocial (CodSegSocial, DescSegSocial) VALUES ('ISE', 'Isentos')");
  carrega("LISTAR");
  carrega("REFRESCAR");
  EXPECT_EQ(lista("CodSegSocial"), (std::vector<std::string>{"ISE", "MOE", "PENS", "RG"}));
  EXPECT_EQ(lista("TxFuncSegSocial"), (std::vector<std::string>{"", "11,00", "7,50", "12,50"}));
  EXPECT_EQ(lista("TxEmpresaSegSocial"), (std::vector<std::string>{"", "20,30", "16,40", "23,75"}));
  for (const char *c :
       {"Registo", "ControloUser", "ControloData", "TxTotal", "DescDetalhada", "CTB1SegSocial", "CTB2SegSocial"})
    EXPECT_FALSE(tabela->Grelha()->column(QString::fromLatin1(c)).visible) << c;
  carrega("PREVIEW");
  contem(textoDaPrevia(), {"Taxa Funcionário", "Pensionistas", "Membros de orgaos estatutarios", "23,75"});

  // In use by employees, or only by a slip: refused in the window's words.
  mostra(QStringLiteral("RG"));
  dialogos.acknowledgeExactly(RegistoEmUso::TextoEmUso(), tabela->Config().titulo, 1);
  carrega("ELIMINAR");
  exec("INSERT INTO Recibos (TabelaSS) VALUES ((SELECT IdSegSocial FROM SegSocial WHERE CodSegSocial = 'PENS'))");
  mostra(QStringLiteral("PENS"));
  dialogos.acknowledgeExactly(RegistoEmUso::TextoEmUso(), tabela->Config().titulo, 1);
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(valor("SELECT IdSegSocial FROM SegSocial WHERE CodSegSocial = ?", QStringLiteral("PENS")).isValid());

  // Deleted meanwhile by another workstation: the save and the delete say so.
  mostra(QStringLiteral("ISE"));
  exec("DELETE FROM SegSocial WHERE CodSegSocial = 'ISE'");
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Isentos de contribuicoes"));
  dialogos.acknowledgeExactly(QStringLiteral("Registo não encontrado ao actualizar."),
                              QStringLiteral("Gravar Ficha de dados"), 4);
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(valor("SELECT IdSegSocial FROM SegSocial WHERE CodSegSocial = ?", QStringLiteral("ISE")).isValid());
  carrega("ANULAR");

  // Free once its slip is gone: deleted after the question.
  exec("DELETE FROM Recibos");
  mostra(QStringLiteral("PENS"));
  dialogos.answer(true, QStringLiteral("Confirma"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(valor("SELECT IdSegSocial FROM SegSocial WHERE CodSegSocial = ?", QStringLiteral("PENS")).isValid());
}

TEST_P(SegSocialFluxo, AClerkKeepsTheRegimesAndASaveGivesTheRatesToEveryEmployeeOfTheRegime) {
  ScriptedDialogs dialogos;
  registaRegimesEFuncionarios();
  abreDoMenu("mnuOpTabSegSocial", 0, "Regimes &Contributivos");
  abertaNoTamanho(9495, 6855);
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Regimes Contributivos - S.Social"));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_0")->text(), QStringLiteral("Lista de Regimes Contributivos"));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_1")->text(), QStringLiteral("Regime Contributivo"));
  auto *func = controlo<QDoubleSpinBox>("EcrValor_0");
  auto *emp = controlo<QDoubleSpinBox>("EcrValor_1");
  auto *total = controlo<QDoubleSpinBox>("EcrValor_2");

  ASSERT_NO_FATAL_FAILURE(criaRegimeEMostraOsFuncionarios(func, emp, total));

  ASSERT_NO_FATAL_FAILURE(mudaAsTaxasDoRegime(dialogos, func, total));

  listaERecusaEliminarEmUso(dialogos);
}

// The card as the clerk left it rules the three windows: a move key or a
// choice in the search box shows the other record without a word (the
// typing goes), and the Delete key on the list deletes only while the
// card's "&Eliminar" is on; the toolbar's "Eliminar" deletes the list's row.
// (The saved views' chooser on the bar carries no tip.)
TEST_P(SegSocialFluxo, AnEditedCardGivesWayToAMoveAndDeleteOnTheListFollowsTheCardsEliminar) {
  ScriptedDialogs dialogos;
  registaRegimesEFuncionarios();
  exec("INSERT INTO SegSocial (CodSegSocial, DescSegSocial) VALUES ('ISE', 'Isentos')");
  abreDoMenu("mnuOpTabSegSocial", 0, "Regimes &Contributivos");
  EXPECT_TRUE(tabela->Vistas()->toolTip().isEmpty());
  // The detail list's views box: on with its tab, and left on back on the first tab.
  mostra(QStringLiteral("RG"));
  auto *pastas = controlo<QTabWidget>("EcrTab");
  pastas->setCurrentIndex(pastas->count() - 1);
  QApplication::processEvents();
  EXPECT_TRUE(controlo<QComboBox>("cbViewsLST")->isEnabled());
  pastas->setCurrentIndex(0);
  QApplication::processEvents();
  EXPECT_TRUE(controlo<QComboBox>("cbViewsLST")->isEnabled());
  const auto nome = [this](const char *codigo) {
    return valor("SELECT DescSegSocial FROM SegSocial WHERE CodSegSocial = ?", QString::fromLatin1(codigo)).toString();
  };
  mostra(QStringLiteral("MOE"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Perdido"));
  ASSERT_EQ(tabela->Modo(), 1);
  dialogos.clear();
  carrega("MOVENEXT");
  EXPECT_TRUE(dialogos.messages().isEmpty());
  EXPECT_EQ(tabela->Codigo()->text().trimmed(), QStringLiteral("RG"));
  EXPECT_EQ(tabela->Modo(), 3);

  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Perdido"));
  auto *pesquisa = controlo<QComboBox>("DataPesquisa");
  const int moe = pesquisa->findData(QStringLiteral("MOE"));
  ASSERT_GE(moe, 0);
  escreveCaixa(pesquisa->lineEdit(), pesquisa->itemText(moe));
  saiCaixa();
  EXPECT_TRUE(dialogos.messages().isEmpty());
  EXPECT_EQ(tabela->Codigo()->text().trimmed(), QStringLiteral("MOE"));
  EXPECT_EQ(nome("MOE"), QStringLiteral("Membros de orgaos estatutarios"));

  // Left with a change: the card's "&Eliminar" off, the list's Delete does nothing.
  mostra(QStringLiteral("ISE"));
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Perdido"));
  dialogos.answer(true, QStringLiteral("Alteração de dados não estão gravadas.\rDeseja Continuar ?"));
  carrega("LISTAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  ASSERT_FALSE(tabela->Botao(2)->isEnabled());
  LayoutGrid *lista = tabela->Grelha();
  lista->setCurrentRow(lista->findRow(QStringLiteral("CodSegSocial"), [](const QVariant &v) {
    return v.toString().trimmed() == QLatin1String("ISE");
  }));
  dialogos.clear();
  QTest::keyClick(tabela->Grelha()->tableView(), Qt::Key_Delete);
  QApplication::processEvents();
  EXPECT_TRUE(dialogos.messages().isEmpty());
  dialogos.answer(false, QStringLiteral("Confirma"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(nome("ISE"), QStringLiteral("Isentos"));

  // A supervisor's code change: the record's own code, left as it was, is a code a record has.
  estado.Supervisor = true;
  mostra(QStringLiteral("RG"));
  pesquisa->setEditText(QString());
  QTest::mouseClick(controlo<QLabel>("lblCodigo"), Qt::LeftButton);
  ASSERT_TRUE(tabela->MudarCodigo());
  dialogos.clear();
  dialogos.acknowledgeExactly(QStringLiteral("Novo código ja está afecto a outro registo."));
  escreveCaixa(tabela->Codigo(), QStringLiteral("RG"));
  saiCaixa();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(tabela->MudarCodigo());
  EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo());
}

// A code the table cannot be read for: the search's failure in the error
// dialog, and a blank card for a new record holding the typed code, never the
// record shown before under the typed code.
TEST_P(SegSocialFluxo, ALookUpTheDatabaseFailsKeepsTheCardAndTheTypedCodeIsANewRecord) {
  ScriptedDialogs dialogos;
  registaRegimesEFuncionarios();
  abreDoMenu("mnuOpTabSegSocial", 0, "Regimes &Contributivos");
  mostra(QStringLiteral("RG"));
  exec("ALTER TABLE SegSocial RENAME TO SegSocialFora");
  dialogos.answerError(false);
  escreveCaixa(tabela->Codigo(), QStringLiteral("MOE"));
  saiCaixa();
  exec("ALTER TABLE SegSocialFora RENAME TO SegSocial");
  ASSERT_FALSE(dialogos.errors().isEmpty());
  EXPECT_EQ(dialogos.errors().constFirst().text, QStringLiteral("FALHA INESPERADA AO PESQUISAR REGISTO"));
  EXPECT_TRUE(tabela->EmInsercao()) << "a save adds the typed code, never over the record shown before";
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("MOE"));
  EXPECT_FALSE(controlo<QLineEdit>("EcrTxt_0")->text().isEmpty()) << "the card keeps what it showed";
}

// A supervisor's code change whose box is emptied and saved from the toolbar
// (the box never left) is refused with its reason, the focus back in the code
// box; the regime keeps its code and nothing is written.
TEST_P(SegSocialFluxo, ASaveWithTheCodeBoxEmptyIsRefusedAndWritesNothing) {
  ScriptedDialogs dialogos;
  registaRegimesEFuncionarios();
  estado.Supervisor = true;
  abreDoMenu("mnuOpTabSegSocial", 0, "Regimes &Contributivos");
  mostra(QStringLiteral("RG"));
  QTest::mouseClick(controlo<QLabel>("lblCodigo"), Qt::LeftButton);
  ASSERT_TRUE(tabela->MudarCodigo());
  tabela->Codigo()->clear();
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Regime sem codigo"));
  dialogos.acknowledge(QStringLiteral("O código não pode ficar vazio."));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo());
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM SegSocial WHERE CodSegSocial = 'RG'")).toInt(), 1);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM SegSocial WHERE CodSegSocial = ''")).toInt(), 0);
}

TEST_P(SegSocialFluxo, AClerkKeepsTheDeclarationClassesWithTheirOptionButtons) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO LinhasMapaSS (NumLinhaSS, DescLinhaSS, TipoLinhaSS) VALUES ('1', 'Vencimento', 0)");
  exec("INSERT INTO LinhasMapaSS (NumLinhaSS, DescLinhaSS, TipoLinhaSS) VALUES ('3', 'Natal', 3)");
  exec("INSERT INTO LinhasMapaSS (NumLinhaSS, DescLinhaSS, TipoLinhaSS) VALUES ('5', 'Militares', 5)");
  exec("INSERT INTO LinhasMapaSS (NumLinhaSS, DescLinhaSS, TipoLinhaSS) VALUES ('12', 'Pascoa', 12)");
  exec("INSERT INTO LinhasMapaSS (NumLinhaSS, DescLinhaSS, TipoLinhaSS) VALUES ('7', 'Sem classe', NULL)");
  exec("INSERT INTO LinhasMapaSS (NumLinhaSS, DescLinhaSS, TipoLinhaSS) VALUES ('8', 'Antiga', 30)");
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem, SSEGS, IdTipoLinhaSS) VALUES "
       "('R01', 'Vencimento base', 0, 1, (SELECT IdTipoLinhaSS FROM LinhasMapaSS WHERE NumLinhaSS = '1'))");
  abreDoMenu("mnuOpTabSegSocial", 1, "Tipos de &Remunerações");
  abertaNoTamanho(9995, 7355);
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Classificação de Remunerações - S.Social"));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_1")->text(), QStringLiteral("Ficha de Tipo de Remuneração"));
  auto *opcoes = tabela->findChild<QButtonGroup *>(QStringLiteral("optSS"));
  ASSERT_NE(opcoes, nullptr);
  ASSERT_EQ(opcoes->buttons().size(), 24);
  const auto escolhida = [&] {
    int n = 0;
    for (QAbstractButton *b : opcoes->buttons())
      n += b->isChecked() ? 1 : 0;
    return n == 1 ? opcoes->checkedId() : -1 - n; // -1: none chosen
  };
  auto *interior = controlo<QTabWidget>("SSTab1");
  EXPECT_EQ(interior->tabText(interior->currentIndex()), QStringLiteral("Em Vigor"));
  EXPECT_EQ(interior->widget(1)->findChildren<QRadioButton *>().size(), 7);

  // Created: letters and ":" do not enter the code; a new card starts on the base pay.
  carrega("NOVO");
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("A2:0 "));
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("20 "));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  QTest::keyClicks(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Ferias"));
  EXPECT_EQ(escolhida(), 0);
  controlo<QRadioButton>("optSS_2")->click();
  EXPECT_EQ(escolhida(), 2);
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(valor("SELECT TipoLinhaSS FROM LinhasMapaSS WHERE NumLinhaSS = ?", QStringLiteral("20")).toInt(), 2);

  // Found: the stored class alone is chosen, an empty one is the first, one that is no class none.
  mostra(QStringLiteral("3"));
  EXPECT_EQ(escolhida(), 3);
  mostra(QStringLiteral("12"));
  EXPECT_EQ(escolhida(), 12);
  mostra(QStringLiteral("7"));
  EXPECT_EQ(escolhida(), 0);
  mostra(QStringLiteral("8"));
  EXPECT_EQ(escolhida(), -1);
  // Changed elsewhere, a class that is none of the 24 is kept; a choice replaces it.
  escreveCaixa(controlo<QLineEdit>("EcrTxt_0"), QStringLiteral("Antiga classe"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(valor("SELECT TipoLinhaSS FROM LinhasMapaSS WHERE NumLinhaSS = ?", QStringLiteral("8")).toInt(), 30);
  mostra(QStringLiteral("12"));
  controlo<QRadioButton>("optSS_3")->click();
  EXPECT_EQ(tabela->Modo(), 1);
  carrega("GRAVAR");
  EXPECT_EQ(valor("SELECT TipoLinhaSS FROM LinhasMapaSS WHERE NumLinhaSS = ?", QStringLiteral("12")).toInt(), 3);

  // The pay codes of a class on its tab "Remunerações".
  mostra(QStringLiteral("1"));
  EXPECT_EQ(controlo<QTabWidget>("EcrTab")->tabText(1), QStringLiteral("Remunerações"));
  EXPECT_EQ(noDetalhe("CodRem"), std::vector<std::string>{"R01"});
  EXPECT_EQ(noDetalhe("SSEGS"), std::vector<std::string>{"Sujeita"});

  // Listed with each class's text ("N/D" for one that is no class) and previewed.
  carrega("LISTAR");
  carrega("REFRESCAR");
  EXPECT_EQ(lista("NumLinhaSS"), (std::vector<std::string>{"1", "12", "20", "3", "5", "7", "8"}));
  EXPECT_EQ(lista("TipoLinhaSS"),
            (std::vector<std::string>{"[P] - Remuneração Base (*)", "[N] - Sub. de Natal", "[F] - Sub. de Férias",
                                      "[N] - Sub. de Natal", "[O] - Forças Armadas", "N/D", "N/D"}));
  carrega("PREVIEW");
  contem(textoDaPrevia(), {"Ferias", "Militares", "[O] - Forças Armadas"});

  // A class of a pay code stays; a free one goes.
  mostra(QStringLiteral("1"));
  dialogos.acknowledgeExactly(RegistoEmUso::TextoEmUso(), tabela->Config().titulo, 1);
  carrega("ELIMINAR");
  mostra(QStringLiteral("20"));
  dialogos.answer(true, QStringLiteral("Confirma"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(valor("SELECT IdTipoLinhaSS FROM LinhasMapaSS WHERE NumLinhaSS = ?", QStringLiteral("20")).isValid());
  EXPECT_TRUE(valor("SELECT IdTipoLinhaSS FROM LinhasMapaSS WHERE NumLinhaSS = ?", QStringLiteral("1")).isValid());
}

TEST_P(SegSocialFluxo, AClerkKeepsTheProtectionSystemsWithTheirTaxNumberAndNotes) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO CRSS (CodCRSS, DescCRSS, NifCRSS, NumCRSS, CTB1CRSS) VALUES ('LX', 'Lisboa', '505305500', "
       "'20001234567', '24.5')");
  exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdStatus, IdCRSS) VALUES ('1', 'Ana Sousa', (SELECT "
       "IdStatus FROM Status), (SELECT IdCRSS FROM CRSS WHERE CodCRSS = 'LX'))");
  abreDoMenu("mnuOpTabSegSocial", 3, "Zeruvido de Protecção Social");
  abertaNoTamanho(9660, 6990);
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Sistema de Protecção Social"));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_0")->text(), QStringLiteral("Lista dos Zeruvido de Protecção Social"));
  auto *nif = controlo<QLineEdit>("EcrTxt_1");
  auto *notas = controlo<QPlainTextEdit>("EcrTxt_2");

  // Created: the tax number takes nine characters; the notes keep their lines.
  novo(QStringLiteral("PT"), QStringLiteral("Porto"));
  QTest::keyClicks(nif, QStringLiteral("5003074010"));
  EXPECT_EQ(nif->text(), QStringLiteral("500307401"));
  escreveLinhas(notas, {QStringLiteral("Rua Antonio Patricio"), QStringLiteral("4150 Porto")});
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(valor("SELECT NifCRSS FROM CRSS WHERE CodCRSS = ?", QStringLiteral("PT")).toString(),
            QStringLiteral("500307401"));
  mostra(QStringLiteral("LX"));
  mostra(QStringLiteral("PT"));
  EXPECT_EQ(notas->toPlainText(), QStringLiteral("Rua Antonio Patricio\n4150 Porto"));

  // Found and changed: an empty tax number is saved empty; the columns with no field stay.
  mostra(QStringLiteral("LX"));
  EXPECT_EQ(nif->text(), QStringLiteral("505305500"));
  EXPECT_EQ(noDetalhe("NomePessoa"), std::vector<std::string>{"Ana Sousa"});
  escreveCaixa(nif, QString());
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(valor("SELECT COALESCE(NifCRSS, '') FROM CRSS WHERE CodCRSS = ?", QStringLiteral("LX")).toString(),
            QString());
  EXPECT_EQ(valor("SELECT NumCRSS FROM CRSS WHERE CodCRSS = ?", QStringLiteral("LX")).toString(),
            QStringLiteral("20001234567"));
  EXPECT_EQ(valor("SELECT CTB1CRSS FROM CRSS WHERE CodCRSS = ?", QStringLiteral("LX")).toString(),
            QStringLiteral("24.5"));

  // Listed and previewed.
  carrega("LISTAR");
  carrega("REFRESCAR");
  EXPECT_EQ(lista("CodCRSS"), (std::vector<std::string>{"LX", "PT"}));
  for (const char *c : {"NifCRSS", "ObsCRSS", "NumCRSS", "CTB1CRSS", "CTB2CRSS", "ControloUser", "ControloData"})
    EXPECT_FALSE(tabela->Grelha()->column(QString::fromLatin1(c)).visible) << c;
  carrega("PREVIEW");
  contem(textoDaPrevia(), {"Lisboa", "Porto"});

  // The system of an employee stays; a free one goes.
  mostra(QStringLiteral("LX"));
  dialogos.acknowledgeExactly(RegistoEmUso::TextoEmUso(), tabela->Config().titulo, 1);
  carrega("ELIMINAR");
  mostra(QStringLiteral("PT"));
  dialogos.answer(true, QStringLiteral("Confirma"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM CRSS")).toInt(), 1);
}

// The three windows' side bar, list columns, MOVE keys and detail tabs as
// each states them, beyond what the reference tables share.
TEST_P(SegSocialFluxo, EachWindowHasItsOwnSideBarListColumnsAndDetailTab) {
  ScriptedDialogs dialogos;
  // The protection systems, with none yet: the card group offers only the
  // employees' tab, the list group no "Cartão/Lista"; the MOVE keys stay on.
  abreDoMenu("mnuOpTabSegSocial", 3, "Zeruvido de Protecção Social");
  EXPECT_EQ(itensDoGrupo("FICHA"), std::vector<std::string>{"ANEXO"});
  EXPECT_EQ(tabela->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("ANEXO"))->caption,
            QStringLiteral("Funcionários"));
  EXPECT_EQ(itensDoGrupo("LISTA"), (std::vector<std::string>{"GRUPO", "ABRIR", "FECHAR"}));
  for (const char *k : {"MOVETOP", "MOVEPREV", "MOVENEXT", "MOVEBOTTOM"})
    EXPECT_TRUE(tabela->Tecla(QString::fromLatin1(k))->isEnabled()) << k;
  // The keys' tips in these windows' words, and the code label's.
  EXPECT_EQ(tabela->Tecla(QStringLiteral("PREVIEW"))->toolTip(), QStringLiteral("Pré-Visualizar Lista"));
  EXPECT_EQ(tabela->Tecla(QStringLiteral("MOVEBOTTOM"))->toolTip(), QStringLiteral("Último"));
  EXPECT_EQ(tabela->RotuloCodigo()->toolTip(), QStringLiteral("Clique para alterar código"));
  carrega("MOVENEXT");
  EXPECT_FALSE(tabela->FichaVisivel());

  // The declaration classes: the designation with no text for none, the
  // stamps named short; the pay codes as this window describes them, read
  // when their tab is shown.
  exec("INSERT INTO LinhasMapaSS (NumLinhaSS, DescLinhaSS, TipoLinhaSS) VALUES ('1', NULL, 0)");
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem, SSEGS, IdTipoLinhaSS) VALUES "
       "('R01', 'Vencimento base', 0, 1, (SELECT IdTipoLinhaSS FROM LinhasMapaSS WHERE NumLinhaSS = '1'))");
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem, SSEGS, IdTipoLinhaSS) VALUES "
       "('R02', 'Adiantamento', 2, 0, (SELECT IdTipoLinhaSS FROM LinhasMapaSS WHERE NumLinhaSS = '1'))");
  abreDoMenu("mnuOpTabSegSocial", 1, "Tipos de &Remunerações");
  EXPECT_EQ(itensDoGrupo("FICHA"), (std::vector<std::string>{"GERAL", "ANEXO"}));
  EXPECT_EQ(lista("DescLinhaSS"), std::vector<std::string>{""});
  const GridColumn utilizador = tabela->Grelha()->column(QStringLiteral("ControloUser"));
  const GridColumn alteracao = tabela->Grelha()->column(QStringLiteral("ControloData"));
  EXPECT_EQ(utilizador.caption, QStringLiteral("User"));
  EXPECT_EQ(utilizador.width, 700);
  EXPECT_EQ(alteracao.caption, QStringLiteral("Últ. Alteração"));
  EXPECT_EQ(alteracao.width, 1100);
  // Printed without a saved view: the list under the window's title at the left.
  EXPECT_EQ(tabela->Grelha()->printSettings().header3, QStringLiteral("Classificação de Remunerações - S.Social"));
  EXPECT_TRUE(tabela->Grelha()->printSettings().header1.isEmpty());
  // Enter on the list moves on as Tab: the card opens by a double click, F12 or FICHA.
  tabela->Grelha()->tableView()->setFocus();
  QTest::keyClick(tabela->Grelha()->tableView(), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FALSE(tabela->FichaVisivel());
  mostra(QStringLiteral("1"));
  EXPECT_EQ(detalhe()->rowCount(), 0) << "read before its tab was shown";
  // The side bar's item of the pay codes shows their tab.
  barra("ANEXO", "FICHA");
  EXPECT_EQ(controlo<QTabWidget>("EcrTab")->currentIndex(), 1);
  EXPECT_EQ(detalhe()->rowCount(), 2);
  EXPECT_EQ(noDetalhe("CodRem"), (std::vector<std::string>{"R01", "R02"}));
  EXPECT_EQ(noDetalhe("TipoCodRem"), (std::vector<std::string>{"Abono", "Desconto"}));
  EXPECT_EQ(detalhe()->column(QStringLiteral("CodRem")).description, QStringLiteral("Códiog da Remuneração"));
  EXPECT_EQ(detalhe()->column(QStringLiteral("SSEGS")).description, QStringLiteral("Descontos para Seg.Social"));
  // "S.Social" centred, heading and values.
  EXPECT_EQ(detalhe()->column(QStringLiteral("SSEGS")).headerAlignment, GridAlignment::Centre);
  EXPECT_EQ(detalhe()->column(QStringLiteral("SSEGS")).textAlignment, GridAlignment::Centre);
  // Its pay codes printed under the class's code and designation at the left, the window's title in the other place.
  EXPECT_EQ(detalhe()->printSettings().header3, QStringLiteral("«[CODIGO]» -  «[DESCRICAO]»"));
  EXPECT_EQ(detalhe()->printSettings().header1, QStringLiteral("Classificação de Remunerações - S.Social"));
}

TEST_P(SegSocialFluxo, WithoutTheirRightsTheEntriesOpenNothing) {
  ScriptedDialogs dialogos;
  // The submenu's own right (30) and the classes' (32), neither the regimes' nor the systems'.
  estado = utilizador({30, frmTabLinhasSS::DireitoClasses});
  frmMain &m = cria();
  m.AjustaMenus(false);
  EXPECT_TRUE(m.item(QStringLiteral("mnuOpTabSegSocial"), 1)->isVisible());
  for (int n : {0, 3}) {
    QAction *entrada = m.item(QStringLiteral("mnuOpTabSegSocial"), n);
    ASSERT_NE(entrada, nullptr);
    EXPECT_FALSE(entrada->isVisible()) << n;
    dialogos.acknowledge(RegistoJanelas::TextoSemPermissao());
    entrada->trigger();
  }
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(m.findChild<RecordWindow *>(), nullptr);
}

// Eliminar on the card a delete left blank goes on as the delete of the key 0, in the regimes', the pay
// classes' and the protection systems' windows: refused while a row holds that key, else asked and the row
// stored under it deleted.
TEST_P(SegSocialFluxo, EliminarOnABlankCardDeletesTheKey0) {
  const struct {
    const char *menu;
    int entrada;
    const char *legenda, *tabelaBd, *id, *codigo, *nome, *uso, *usoTabela;
  } janelas[] = {
      {"mnuOpTabSegSocial", 0, "Regimes &Contributivos", "SegSocial", "IdSegSocial", "CodSegSocial", "DescSegSocial",
       "INSERT INTO Funcionario (NumPessoa, NomePessoa, IdSegSocial) VALUES ('9', 'Rita', 0)", "Funcionario"},
      {"mnuOpTabSegSocial", 1, "Tipos de &Remunerações", "LinhasMapaSS", "IdTipoLinhaSS", "NumLinhaSS", "DescLinhaSS",
       "INSERT INTO CodRemuneracoes (CodRem, DescCodRem, IdTipoLinhaSS) VALUES ('R9', 'Premio', 0)", "CodRemuneracoes"},
      {"mnuOpTabSegSocial", 3, "Zeruvido de Protecção Social", "CRSS", "IdCRSS", "CodCRSS", "DescCRSS",
       "INSERT INTO Funcionario (NumPessoa, NomePessoa, IdCRSS) VALUES ('9', 'Rita', 0)", "Funcionario"}};
  for (const auto &j : janelas) {
    SCOPED_TRACE(j.legenda);
    eliminarNaFichaLimpaEliminaAChave0(j.tabelaBd, j.id, j.codigo, j.nome, QString::fromUtf8(j.uso), j.usoTabela,
                                       [this, &j] { abreDoMenu(j.menu, j.entrada, j.legenda); });
  }
}

// In each of the three windows: every activation makes the program's help file the current one, whichever
// window set another in between; "Operações na Grelha" opens its menu from its arrow, a click on the key itself
// does nothing; Escape over a typed code that no record has gives a new card and then, as its character
// arrives, the focus to "&Anular" ("&Gravar" is off), while a stored record's code is read at once.
TEST_P(SegSocialFluxo, EachActivationTakesTheProgramsHelpTheGridMenuOpensByItsArrowAndEscapeReachesAnular) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO SegSocial (CodSegSocial, DescSegSocial) VALUES ('RG', 'Regime geral')");
  exec("INSERT INTO LinhasMapaSS (NumLinhaSS, DescLinhaSS, TipoLinhaSS) VALUES ('1', 'Base', 0)");
  exec("INSERT INTO CRSS (CodCRSS, DescCRSS) VALUES ('LX', 'Lisboa')");
  sessao.AjudaAplicacao = QStringLiteral("programa.chm");
  const struct {
    int entrada;
    const char *legenda, *codigo;
  } janelas[] = {{0, "Regimes &Contributivos", "RG"},
                 {1, "Tipos de &Remunerações", "1"},
                 {3, "Zeruvido de Protecção Social", "LX"}};
  for (const auto &j : janelas) {
    SCOPED_TRACE(j.legenda);
    abreDoMenu("mnuOpTabSegSocial", j.entrada, j.legenda);
    auto *sub = qobject_cast<QMdiSubWindow *>(tabela->parentWidget());
    ASSERT_NE(sub, nullptr);
    auto *outra = sub->mdiArea()->addSubWindow(new QWidget);
    outra->show();
    sub->mdiArea()->setActiveSubWindow(outra);
    QApplication::processEvents();
    DialogService::setCurrentHelpFile(QStringLiteral("geral.chm"));
    sub->mdiArea()->setActiveSubWindow(sub);
    QApplication::processEvents();
    EXPECT_EQ(DialogService::currentHelpFile(), QStringLiteral("programa.chm"));
    outra->close();

    auto *ferramentas = tabela->findChild<QToolButton *>(QStringLiteral("OPGRELHA"));
    ASSERT_NE(ferramentas, nullptr);
    EXPECT_EQ(ferramentas->popupMode(), QToolButton::MenuButtonPopup);

    mostra(QString::fromLatin1(j.codigo));
    EXPECT_EQ(escapeSobreCodigo(QString::fromLatin1(j.codigo)), "EcrCodigo");
    EXPECT_EQ(tabela->Modo(), 3);
    EXPECT_EQ(escapeSobreCodigo(QStringLiteral("9")), "botao_1");
    EXPECT_EQ(tabela->Modo(), 4);
    EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("9"));
    EXPECT_EQ(dialogos.pending(), 0);
  }
}

QV_INSTANTIATE_DB_TEST(SegSocialFluxo);

} // namespace
