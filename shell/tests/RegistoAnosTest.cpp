// The processing-year register driven as a user would, on both engines: a
// main database with two companies and their years, the window opened
// through the registry of windows, years typed into the card and the
// toolbar, the card buttons and the side bar used.
#include "core/FormKitSchema.h"
#include "core/RotinasLigacao.h"
#include "core/RotinasMensagem.h"
#include "forms/RecordWindow.h"
#include "forms/RecordWindowTools.h"
#include "forms/RegistoJanelas.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/Money.h"
#include "platform/sys/Relogio.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/ServicosAno.h"
#include "shell/frm2004GabAnos.h"
#include "shell/tests/RegistoJanelaFixture.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGroupBox>
#include <QIcon>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QScopeGuard>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>

namespace {

class RegistoAnosTest : public RegistoJanelaBase {
protected:
  void SetUp() override {
    RegistoJanelaBase::SetUp();
    classesRegistadas << QString::fromLatin1(frm2004GabAnos::Classe);
    if (!conn)
      return;
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, tabelaLayout(), &erro)) << erro.toStdString();
    sessao.DataTrabalho = QDate(2026, 3, 15);
    empresa = criaEmpresa(QStringLiteral("0001"), QStringLiteral("Alfa"));
    outra = criaEmpresa(QStringLiteral("0002"), QStringLiteral("Beta"));
    ClsAppContexto::atual().setEmpresaID(empresa);
    cls2004UserGab::atual().setCodigo(QStringLiteral("ANA"));
    // The user of the window manages processing years.
    cls2004UserGab::atual().RegistarPermissao(QStringLiteral("010010"));
    // No payroll values unless a case hands in its own.
    ServicosAno::definirValoresRecibo({}, {});
  }
  void TearDown() override {
    fecha();
    ServicosAno::reporValoresRecibo();
    RegistoJanelaBase::TearDown();
  }

  void abre() {
    frm2004GabAnos::Regista();
    abreDoRegisto(frm2004GabAnos::Classe, {1000, 600});
  }

  QComboBox *lista(int i) { return controlo<QComboBox>(QStringLiteral("EcrCombo_%1").arg(i)); }
  QDoubleSpinBox *valor(const char *nome) { return controlo<QDoubleSpinBox>(QString::fromLatin1(nome)); }
  QGroupBox *painel() { return controlo<QGroupBox>(QStringLiteral("FrRecibo")); }
  QVariant coluna(int idEmp, const QString &ano, const char *col) {
    return conn->scalar(QStringLiteral("SELECT ") + QString::fromLatin1(col) +
                            QStringLiteral(" FROM AnosInfo WHERE IdEmpCTB = ? AND AnoEmpCtb = ?"),
                        {idEmp, ano});
  }
  int anosDe(int idEmp) {
    return conn->scalar(QStringLiteral("SELECT COUNT(*) FROM AnosInfo WHERE IdEmpCTB = ?"), {idEmp}).toInt();
  }
  // The text a list cell shows, by the year of its row.
  QString celula(const QString &ano, const char *col) {
    LayoutGrid *g = janela->Grelha();
    for (int r = 0; r < g->rowCount(); ++r)
      if (g->value(r, QStringLiteral("AnoEmpCTB")).toString() == ano)
        return g->text(r, QString::fromLatin1(col));
    return QStringLiteral("#sem linha#");
  }

  int empresa = 0, outra = 0;

  // The years 2025 and 2026, the working one, its database holding two reclassified slips.
  void preparaAnoDeTrabalho() {
    criaAno(empresa, QStringLiteral("2025"), 2, true);
    const QString base2026 = criaAno(empresa, QStringLiteral("2026"), 0, true);
    Cls2004Ano::atual().setAno(QStringLiteral("2026"));
    sessao.LigacaoAno = testdb::connectionString(engine(), base2026);
    {
      auto y = DbConnection::open(sessao.LigacaoAno);
      ASSERT_TRUE(y);
      if (!y->tableExists(QStringLiteral("RecibosReclass"))) {
        ASSERT_TRUE(y->exec(QStringLiteral("CREATE TABLE RecibosReclass (NumRecibo INTEGER)")));
      }
      ASSERT_TRUE(y->exec(QStringLiteral("INSERT INTO RecibosReclass (NumRecibo) VALUES (7), (12)")));
    }
  }

  void gravaOutroAno(const QList<ServicosAno::ValoresRecibo> &gravados) {
    // Another year: no panel, its own database box open, the accounting one closed.
    mostra(QStringLiteral("2025"));
    EXPECT_TRUE(painel()->isHidden());
    EXPECT_FALSE(txt(1)->isReadOnly());
    EXPECT_TRUE(txt(2)->isReadOnly());
    EXPECT_FALSE(controlo<QPushButton>(QStringLiteral("btSelBD_0"))->isHidden());
    EXPECT_TRUE(controlo<QPushButton>(QStringLiteral("btSelBD_1"))->isHidden());
    escreve(txt(0), QStringLiteral("fechado"));
    grava();
    EXPECT_TRUE(gravados.isEmpty()) << "another year's save leaves the payroll configuration alone";
    EXPECT_EQ(coluna(empresa, QStringLiteral("2025"), "ObsCTB").toString(), QStringLiteral("fechado"));
  }

  void confirmaPainelDoAnoDeTrabalho() {
    // The working year.
    mostra(QStringLiteral("2026"));
    ASSERT_FALSE(painel()->isHidden());
    guardaImagem(janela, QStringLiteral("anos-ficha-ano-trabalho.png"), engine());
    EXPECT_EQ(controlo<QSpinBox>(QStringLiteral("EcrNumRec_0"))->value(), 40);
    EXPECT_EQ(controlo<QLineEdit>(QStringLiteral("EcrNumRec_1"))->text(), QStringLiteral("12"));
    EXPECT_EQ(controlo<QLineEdit>(QStringLiteral("ModRecibo"))->text(), QStringLiteral("R01"));
    EXPECT_DOUBLE_EQ(valor("LimiteSS")->value(), 5000.0);
    EXPECT_DOUBLE_EQ(valor("SalMinimo")->value(), 870.0);
    EXPECT_DOUBLE_EQ(valor("txIrs")->value(), 3.5);
    EXPECT_DOUBLE_EQ(valor("vIAS")->value(), 522.5);
    EXPECT_TRUE(valor("vIAS")->isReadOnly());
    EXPECT_FALSE(valor("SalMinimo")->isReadOnly());
    EXPECT_TRUE(txt(1)->isReadOnly()) << "the working year's own database is not swapped";
    EXPECT_FALSE(txt(2)->isReadOnly());
    EXPECT_TRUE(controlo<QPushButton>(QStringLiteral("btSelBD_0"))->isHidden());
    EXPECT_FALSE(controlo<QPushButton>(QStringLiteral("btSelBD_1"))->isHidden());
    EXPECT_EQ(janela->Modo(), 3) << "filling the panel is no edit";
  }

  // The panel typed; a failure of the configuration leaves the year as stored and the card as typed.
  void falhaGravacaoDaConfiguracao(ScriptedDialogs &dialogos, QList<ServicosAno::ValoresRecibo> &gravados,
                                   bool &falha) {
    escreve(valor("LimiteSS"), QStringLiteral("6000,25"));
    EXPECT_EQ(janela->Modo(), 1);
    escreve(controlo<QLineEdit>(QStringLiteral("ModRecibo")), QStringLiteral("R02"));
    escreve(txt(2), QStringLiteral("ctb'26"));
    controlo<QDateEdit>(QStringLiteral("EcrData_0"))->setDate(QDate(2026, 2, 1));

    // A failure of the configuration leaves the year as stored and the card as typed.
    falha = true;
    dialogos.answerError(false, QStringLiteral("FALHA AO REGISTAR A FICHA DE DADOS"));
    grava();
    EXPECT_EQ(dialogos.pending(), 0);
    ASSERT_EQ(dialogos.errors().size(), 1);
    EXPECT_TRUE(dialogos.errors().at(0).errorDescription.contains(QStringLiteral("disco cheio")));
    EXPECT_TRUE(gravados.isEmpty());
    EXPECT_EQ(coluna(empresa, QStringLiteral("2026"), "AnoAnterior").toString(), QString());
    EXPECT_EQ(Cls2004Ano::atual().BDAnoAnterior(), QString());
    EXPECT_EQ(txt(2)->text(), QStringLiteral("ctb'26"));
  }

  // Saved once the configuration takes it.
  void gravaConfiguracao(ScriptedDialogs &dialogos, QList<ServicosAno::ValoresRecibo> &gravados, bool &falha) {
    falha = false;
    grava();
    ASSERT_EQ(gravados.size(), 1) << "the configuration is stored once";
    EXPECT_EQ(gravados.at(0).UltimoRecibo, 40);
    EXPECT_EQ(gravados.at(0).ModeloRecibo, QStringLiteral("R02"));
    EXPECT_EQ(gravados.at(0).LimiteMaxSSocial.raw(), 60002500);
    EXPECT_EQ(gravados.at(0).SalarioMinimo.raw(), 8700000);
    EXPECT_EQ(gravados.at(0).SobreTaxaIRS.raw(), 35000);
    EXPECT_EQ(coluna(empresa, QStringLiteral("2026"), "AnoAnterior").toString(), QStringLiteral("ctb´26"));
    EXPECT_EQ(coluna(empresa, QStringLiteral("2026"), "DataRegisto").toString(), QStringLiteral("2026-02-01"));
    EXPECT_EQ(Cls2004Ano::atual().BDAnoAnterior(), QStringLiteral("ctb´26"));
    EXPECT_EQ(Cls2004Ano::atual().DataRegisto(), QDate(2026, 2, 1));
    EXPECT_EQ(dialogos.shown().size(), 1);
  }

  void confirmaValoresFixosDe2016() {
    // In 2016 the minimum wage and the surtax stay as the law fixed them; not in the years around it.
    struct Caso {
      const char *ano;
      bool fixos;
    };
    for (const Caso &c : {Caso{"2015", false}, Caso{"2016", true}, Caso{"2017", false}}) {
      criaAno(empresa, QString::fromLatin1(c.ano), 0, false);
      Cls2004Ano::atual().setAno(QString::fromLatin1(c.ano));
      mostra(QString::fromLatin1(c.ano));
      ASSERT_FALSE(painel()->isHidden()) << c.ano;
      EXPECT_EQ(valor("SalMinimo")->isReadOnly(), c.fixos) << c.ano;
      EXPECT_EQ(valor("txIrs")->isReadOnly(), c.fixos) << c.ano;
      EXPECT_TRUE(valor("vIAS")->isReadOnly()) << c.ano;
    }
  }

  void gravaSemModuloDeSalarios(ScriptedDialogs &dialogos, const QList<ServicosAno::ValoresRecibo> &gravados) {
    // Without the payroll module the working year's card has no panel and saves its row alone.
    ServicosAno::definirValoresRecibo({}, {});
    Cls2004Ano::atual().setAno(QStringLiteral("2026"));
    mostra(QStringLiteral("2026"));
    EXPECT_TRUE(painel()->isHidden());
    escreve(txt(0), QStringLiteral("sem salarios"));
    grava();
    EXPECT_EQ(coluna(empresa, QStringLiteral("2026"), "ObsCTB").toString(), QStringLiteral("sem salarios"));
    EXPECT_EQ(gravados.size(), 1);
    EXPECT_EQ(dialogos.shown().size(), 1);
  }
};

TEST_P(RegistoAnosTest, ListShowsOnlyTheCompanysYearsWithTheTextsOfTheirValues) {
  ScriptedDialogs dialogos;
  criaAno(empresa, QStringLiteral("2024"), 2, false, -1, 1);
  criaAno(empresa, QStringLiteral("2025"), 0, false, -1, 0);
  criaAno(outra, QStringLiteral("2023"), 1, false);
  // A row an older program left half empty.
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE AnosInfo SET EstadoCTB = NULL, MoedaCTB = NULL, LigacaoCTB = NULL, "
                                        "ControloUser = NULL, ControloData = NULL WHERE AnoEmpCtb = '2025'")));
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE AnosInfo SET ControloUser = 'RUI', ControloData = ? WHERE AnoEmpCtb "
                                        "= '2024'"),
                         {QDate(2025, 12, 31)}));
  abre();
  guardaImagem(janela, QStringLiteral("anos-lista.png"), engine());
  EXPECT_EQ(janela->windowTitle(), QStringLiteral("Gestão de Anos de Processamento"));
  EXPECT_FALSE(janela->FichaVisivel()) << "the window opens on its list";
  ASSERT_EQ(janela->Grelha()->rowCount(), 2) << "the other company's year is not listed";
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("AnoEmpCTB")), QStringLiteral("2024")) << "sorted by year";

  struct Caso {
    const char *ano, *coluna, *texto;
  };
  const Caso casos[] = {{"2024", "MoedaCTB", "Euros"},
                        {"2024", "EstadoCTB", "Encerrada"},
                        {"2024", "ControloUser", "RUI"},
                        {"2024", "ControloData", "31-12-2025"},
                        {"2024", "LigacaoCTB", ""},
                        {"2025", "MoedaCTB", "S/Tipo"},
                        {"2025", "EstadoCTB", "S/Tipo"},
                        {"2025", "LigacaoCTB", "(#Inválidos#)"},
                        {"2025", "ControloUser", "(#Inválidos#)"},
                        {"2025", "ControloData", "(#Inválidos#)"}};
  const QString base2024 = coluna(empresa, QStringLiteral("2024"), "LigacaoCTB").toString();
  for (const Caso &c : casos)
    EXPECT_EQ(celula(QString::fromLatin1(c.ano), c.coluna), *c.texto ? QString::fromUtf8(c.texto) : base2024)
        << c.ano << " " << c.coluna;
  struct Cabecalho {
    const char *chave, *legenda;
    bool visivel;
  };
  const Cabecalho cabecalhos[] = {{"IdAnoCTB", "", false},
                                  {"AnoEmpCTB", "ANO", true},
                                  {"MoedaCTB", "Moeda", true},
                                  {"EstadoCTB", "Estado", true},
                                  {"LigacaoCTB", "Base de Dados", true},
                                  {"Registo", "Criado", true}};
  for (const Cabecalho &h : cabecalhos) {
    const GridColumn col = janela->Grelha()->column(QString::fromLatin1(h.chave));
    EXPECT_EQ(col.caption, QString::fromUtf8(h.legenda)) << h.chave;
    EXPECT_EQ(col.visible, h.visivel) << h.chave;
  }
  // Each state and each currency its own picture beside its text, the cell showing it.
  for (const char *chave : {"EstadoCTB", "MoedaCTB"}) {
    const GridValueList itens = janela->Grelha()->column(QString::fromLatin1(chave)).valueList;
    ASSERT_EQ(itens.count(), chave[0] == 'E' ? 4 : 2) << chave;
    for (int e = 0; e < itens.count(); ++e) {
      EXPECT_FALSE(itens.iconFor(e).isNull()) << chave << " " << e;
      for (int outro = 0; outro < e; ++outro)
        EXPECT_NE(itens.iconFor(e).cacheKey(), itens.iconFor(outro).cacheKey()) << chave << " " << e;
    }
  }
  {
    LayoutGrid *g = janela->Grelha();
    const int r = g->findRow(QStringLiteral("AnoEmpCTB"),
                             [](const QVariant &v) { return v.toString() == QLatin1String("2024"); });
    ASSERT_GE(r, 0);
    const QModelIndex estado = g->dataModel()->index(g->dataRow(r), g->columnIndex(QStringLiteral("EstadoCTB")));
    EXPECT_EQ(estado.data(Qt::DecorationRole).value<QIcon>().cacheKey(),
              g->column(QStringLiteral("EstadoCTB")).valueList.iconFor(2).cacheKey());
  }

  // F12 opens the list's year on the card without a question.
  QTest::keyClick(janela->Grelha()->tableView(), Qt::Key_F12);
  ASSERT_TRUE(janela->FichaVisivel());
  EXPECT_EQ(janela->Codigo()->text(), QStringLiteral("2024"));
  EXPECT_EQ(janela->Modo(), 3);
  EXPECT_EQ(lista(0)->currentText(), QStringLiteral("Encerrada"));
  EXPECT_EQ(lista(0)->itemText(3), QStringLiteral("Bloquedada"));
  EXPECT_EQ(lista(1)->currentText(), QStringLiteral("Euros"));
  guardaImagem(janela, QStringLiteral("anos-ficha.png"), engine());
  EXPECT_EQ(dialogos.shown().size(), 0);
}

TEST_P(RegistoAnosTest, NewYearIsSavedForTheCompanyAndEditsKeepItsCreation) {
  ScriptedDialogs dialogos;
  criaAno(outra, QStringLiteral("2026"), 0, false);
  abre();
  EXPECT_EQ(janela->Grelha()->rowCount(), 0);
  // An empty list: the card proposes the working date's year, not the clock's.
  tecla("FICHA")->trigger();
  ASSERT_TRUE(janela->FichaVisivel());
  EXPECT_EQ(janela->Codigo()->text(), QStringLiteral("2026"));
  EXPECT_EQ(janela->Modo(), 4);
  EXPECT_TRUE(janela->EmInsercao()) << "the other company's 2026 is not this company's";
  EXPECT_EQ(lista(0)->currentText(), QStringLiteral("Aberta"));
  EXPECT_EQ(lista(1)->currentText(), QStringLiteral("Euros"));
  EXPECT_EQ(txt(3)->text(), QStringLiteral("#,##0.00:2"));
  EXPECT_EQ(txt(4)->text(), QStringLiteral("#,##0.000"));
  EXPECT_EQ(controlo<QDateEdit>(QStringLiteral("EcrData_0"))->date(), QDate(2026, 3, 15));
  EXPECT_TRUE(painel()->isHidden());

  // The code typed as a user would: the year is looked up and a new card keeps it.
  escreve(janela->Codigo(), QStringLiteral("2026"));
  sai();
  ASSERT_EQ(janela->Modo(), 6);
  QTest::keyClicks(txt(0), QStringLiteral("Ano d'arranque"));
  escreve(txt(1), QStringLiteral("qv_2026"));
  grava();
  EXPECT_EQ(dialogos.shown().size(), 0);
  ASSERT_EQ(anosDe(empresa), 1);
  EXPECT_EQ(coluna(empresa, QStringLiteral("2026"), "ObsCTB").toString(), QStringLiteral("Ano d´arranque"));
  EXPECT_EQ(coluna(empresa, QStringLiteral("2026"), "LigacaoCTB").toString(), QStringLiteral("qv_2026"));
  EXPECT_EQ(coluna(empresa, QStringLiteral("2026"), "MoedaCTB").toInt(), 1);
  EXPECT_EQ(coluna(empresa, QStringLiteral("2026"), "EstadoCTB").toInt(), 0);
  EXPECT_EQ(coluna(empresa, QStringLiteral("2026"), "DataRegisto").toString(), QStringLiteral("2026-03-15"));
  EXPECT_EQ(coluna(empresa, QStringLiteral("2026"), "Registo").toDate(), QDate(2026, 3, 15));
  EXPECT_EQ(coluna(empresa, QStringLiteral("2026"), "ControloData").toDate(), QDate(2026, 3, 15));
  EXPECT_EQ(coluna(empresa, QStringLiteral("2026"), "ControloUser").toString(), QStringLiteral("ANA"));
  EXPECT_EQ(janela->IdRegisto().toLongLong(), coluna(empresa, QStringLiteral("2026"), "IdAnoCTB").toLongLong());
  EXPECT_EQ(janela->Modo(), 3);
  EXPECT_EQ(janela->Grelha()->rowCount(), 1);
  EXPECT_EQ(anosDe(outra), 1);

  // An edit on another working day, by another user in a window of his own:
  // the change is stamped, the creation stays.
  sessao.DataTrabalho = QDate(2026, 4, 2);
  cls2004UserGab::atual().setCodigo(QStringLiteral("RUI"));
  fecha();
  abre();
  tecla("FICHA")->trigger();
  escreve(janela->Codigo(), QStringLiteral("2026"));
  sai();
  ASSERT_EQ(janela->Modo(), 3);
  escreve(txt(1), QStringLiteral("qv'2026"));
  lista(0)->setFocus();
  QTest::keyClick(lista(0), Qt::Key_Down); // "Pendente"
  tecla("GRAVAR")->trigger();
  EXPECT_EQ(coluna(empresa, QStringLiteral("2026"), "LigacaoCTB").toString(), QStringLiteral("qv´2026"));
  EXPECT_EQ(coluna(empresa, QStringLiteral("2026"), "EstadoCTB").toInt(), 1);
  EXPECT_EQ(coluna(empresa, QStringLiteral("2026"), "ControloData").toDate(), QDate(2026, 4, 2));
  EXPECT_EQ(coluna(empresa, QStringLiteral("2026"), "ControloUser").toString(), QStringLiteral("RUI"));
  EXPECT_EQ(coluna(empresa, QStringLiteral("2026"), "Registo").toDate(), QDate(2026, 3, 15));
  EXPECT_EQ(anosDe(empresa), 1);

  // A new card given a year the company has loads that year instead of inserting it.
  tecla("NOVO")->trigger();
  EXPECT_EQ(janela->Codigo()->text(), QStringLiteral("0000"));
  escreve(janela->Codigo(), QStringLiteral("2026"));
  sai();
  EXPECT_EQ(janela->Modo(), 3);
  EXPECT_EQ(txt(0)->text(), QStringLiteral("Ano d´arranque"));
  // A short code is the same year written in four digits.
  tecla("NOVO")->trigger();
  escreve(janela->Codigo(), QStringLiteral("27"));
  sai();
  EXPECT_EQ(janela->Modo(), 6);
  EXPECT_EQ(janela->Codigo()->text(), QStringLiteral("0027"));
  // The year "0000" the card shows is stored as typed, as any other year.
  tecla("NOVO")->trigger();
  escreve(janela->Codigo(), QStringLiteral("0000"));
  sai();
  QTest::keyClicks(txt(0), QStringLiteral("nenhum"));
  grava();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(anosDe(empresa), 2);
  EXPECT_EQ(coluna(empresa, QStringLiteral("0000"), "ObsCTB").toString(), QStringLiteral("nenhum"));
  ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM AnosInfo WHERE AnoEmpCtb = '0000'")));

  // A year another workstation stored meanwhile is refused inside the save.
  tecla("ANULAR")->trigger();
  tecla("NOVO")->trigger();
  escreve(janela->Codigo(), QStringLiteral("2030"));
  sai();
  QTest::keyClicks(txt(0), QStringLiteral("deste posto"));
  criaAno(empresa, QStringLiteral("2030"), 0, false);
  dialogos.acknowledge(frm2004GabAnos::TextoAnoRepetido(QStringLiteral("2030")));
  grava();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(
      conn->scalar(QStringLiteral("SELECT COUNT(*) FROM AnosInfo WHERE IdEmpCTB = ? AND AnoEmpCtb = '2030'"), {empresa})
          .toInt(),
      1);
  EXPECT_EQ(coluna(empresa, QStringLiteral("2030"), "ObsCTB").toString(), QString());
  EXPECT_EQ(txt(0)->text(), QStringLiteral("deste posto")) << "the card keeps what was typed";
}

TEST_P(RegistoAnosTest, CodeChangeIsRefusedOntoAnotherStoredYearAndDeleteTakesOnlyThatRow) {
  ScriptedDialogs dialogos;
  criaAno(empresa, QStringLiteral("2023"), 2, false);
  criaAno(empresa, QStringLiteral("2024"), 2, false);
  criaAno(empresa, QStringLiteral("2025"), 0, false);
  criaAno(outra, QStringLiteral("2027"), 0, false);
  abre();
  mostra(QStringLiteral("2024"));
  janela->ClickCodigo();
  ASSERT_EQ(janela->Modo(), 2);
  struct Caso {
    const char *codigo;
    bool recusado;
  };
  const Caso casos[] = {{"2025", true}, {"2023", true}, {"2024", false}, {"2027", false}};
  for (const Caso &c : casos) {
    if (c.recusado)
      dialogos.acknowledge(QStringLiteral("Novo código ja está afecto a outro registo."));
    escreve(janela->Codigo(), QString::fromLatin1(c.codigo));
    sai();
    QApplication::processEvents();
    EXPECT_EQ(dialogos.pending(), 0) << c.codigo;
    EXPECT_EQ(janela->Codigo()->hasFocus(), c.recusado) << c.codigo;
  }
  // 2027 is only the other company's: this year takes it.
  grava();
  EXPECT_EQ(coluna(empresa, QStringLiteral("2027"), "EstadoCTB").toInt(), 2);
  EXPECT_FALSE(coluna(empresa, QStringLiteral("2024"), "IdAnoCTB").isValid());
  EXPECT_EQ(anosDe(empresa), 3);
  EXPECT_EQ(anosDe(outra), 1);

  // Back to the list without a question (nothing pending); delete the current row.
  tecla("LISTAR")->trigger();
  ASSERT_FALSE(janela->FichaVisivel());
  janela->Grelha()->setCurrentRow(1); // 2025
  ASSERT_EQ(janela->ValorColunaLista(QStringLiteral("AnoEmpCTB")), QStringLiteral("2025"));
  dialogos.answer(false, QStringLiteral("Confirma a eliminação deste registo?"));
  tecla("ELIMINAR")->trigger();
  EXPECT_EQ(anosDe(empresa), 3);
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  QTest::keyClick(janela->Grelha()->tableView(), Qt::Key_Delete);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.messages().constLast().kind, CV2004RotinasBase::PerguntaOkCancelarAviso);
  EXPECT_EQ(anosDe(empresa), 2);
  EXPECT_FALSE(coluna(empresa, QStringLiteral("2025"), "IdAnoCTB").isValid());
  EXPECT_EQ(anosDe(outra), 1) << "the other company's rows stay";
  EXPECT_EQ(janela->ValorColunaLista(QStringLiteral("AnoEmpCTB")), QStringLiteral("2023")) << "the row above";
  // Deleting every row ends on a new, empty card.
  for (int i = 0; i < 2; ++i) {
    dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
    tecla("ELIMINAR")->trigger();
  }
  EXPECT_EQ(anosDe(empresa), 0);
  EXPECT_TRUE(janela->FichaVisivel());
  EXPECT_TRUE(janela->EmInsercao());
  EXPECT_EQ(janela->Codigo()->text(), QStringLiteral("0000"));
  EXPECT_EQ(dialogos.pending(), 0);
}

// Another workstation deleted or changed the year since the card showed it:
// the save says so, writes nothing and the card keeps what was typed.
TEST_P(RegistoAnosTest, ASaveOverAYearDeletedOrChangedElsewhereIsRefused) {
  struct Caso {
    const char *sql;
    bool apagado;
  };
  const Caso casos[] = {
      {"DELETE FROM AnosInfo WHERE AnoEmpCtb = '2024'", true},
      {"UPDATE AnosInfo SET ObsCTB = 'outro posto' WHERE AnoEmpCtb = '2024'", false},
  };
  for (const Caso &c : casos) {
    ScriptedDialogs dialogos;
    ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM AnosInfo")));
    criaAno(empresa, QStringLiteral("2024"), 2, false);
    abre();
    mostra(QStringLiteral("2024"));
    escreve(txt(0), QStringLiteral("deste posto"));
    ASSERT_TRUE(conn->exec(QString::fromUtf8(c.sql)));
    if (c.apagado)
      dialogos.answerError(false, QStringLiteral("FALHA AO REGISTAR A FICHA DE DADOS"));
    else
      dialogos.acknowledge(QStringLiteral("O registo foi alterado noutro posto de trabalho"));
    grava();
    EXPECT_EQ(dialogos.pending(), 0) << c.sql;
    if (c.apagado) {
      ASSERT_EQ(dialogos.errors().size(), 1);
      EXPECT_TRUE(dialogos.errors().at(0).errorDescription.contains(QStringLiteral("O registo já não existe.")));
    }
    EXPECT_EQ(anosDe(empresa), c.apagado ? 0 : 1) << "nothing inserted in its place";
    EXPECT_NE(coluna(empresa, QStringLiteral("2024"), "ObsCTB").toString(), QStringLiteral("deste posto"));
    EXPECT_EQ(txt(0)->text(), QStringLiteral("deste posto"));
    fecha();
  }
}

TEST_P(RegistoAnosTest, LeavingTheCardAsksOnlyWhenChangesArePending) {
  criaAno(empresa, QStringLiteral("2025"), 0, false);
  abre();
  struct Caso {
    const char *como; // F12, LISTAR or the card's "L&ista"
    bool alterado, resposta;
  };
  const Caso casos[] = {{"F12", false, false},    {"F12", true, false},    {"F12", true, true},
                        {"LISTAR", false, false}, {"LISTAR", true, false}, {"botao_5", true, true}};
  for (const Caso &c : casos) {
    ScriptedDialogs dialogos;
    mostra(QStringLiteral("2025"));
    if (c.alterado)
      escreve(txt(0), QStringLiteral("nota"));
    if (c.alterado)
      dialogos.answer(c.resposta, QString::fromUtf8(QByteArray(c.como) == "F12" ? "Alterações de dados não"
                                                                                : "Alteração de dados não"));
    if (QByteArray(c.como) == "F12")
      QTest::keyClick(txt(0), Qt::Key_F12);
    else if (QByteArray(c.como) == "LISTAR")
      tecla("LISTAR")->trigger();
    else
      QTest::mouseClick(controlo<QPushButton>(QString::fromLatin1(c.como)), Qt::LeftButton);
    EXPECT_EQ(dialogos.shown().size(), c.alterado ? 1 : 0) << c.como;
    if (c.alterado) {
      EXPECT_EQ(dialogos.messages().at(0).kind, CV2004RotinasBase::PerguntaOkCancelar) << "a stop, OK or Cancel";
      EXPECT_EQ(dialogos.messages().at(0).caption, QStringLiteral("Gestão de Anos de Processamento"));
    }
    EXPECT_EQ(janela->FichaVisivel(), c.alterado && !c.resposta) << c.como;
    if (c.alterado && !c.resposta) {
      EXPECT_EQ(txt(0)->text(), QStringLiteral("nota")) << "Cancel keeps the edits";
    }
    if (janela->FichaVisivel())
      tecla("ANULAR")->trigger();
  }
  EXPECT_EQ(coluna(empresa, QStringLiteral("2025"), "ObsCTB").toString(), QString());
}

// The side bar's "Lista": on the list it leaves "Ficha" current and nothing else happens; on an unchanged card it
// shows the list with "Lista" current; on an edited card Cancel to the question keeps the card under "Ficha".
TEST_P(RegistoAnosTest, TheListGroupLeavesTheCardGroupCurrentUnlessItShowsTheList) {
  criaAno(empresa, QStringLiteral("2025"), 0, false);
  abre();
  ButtonBar *barra = janela->Barra();
  const auto lista = [&] {
    QTest::mouseClick(barra->findChild<QWidget *>(ButtonBar::groupButtonName(QStringLiteral("LISTA"))), Qt::LeftButton);
    QApplication::processEvents();
  };
  ScriptedDialogs dialogos;
  ASSERT_FALSE(janela->FichaVisivel());
  lista();
  EXPECT_FALSE(janela->FichaVisivel());
  EXPECT_EQ(barra->currentGroup(), QStringLiteral("FICHA")) << "chosen on the list";

  mostra(QStringLiteral("2025"));
  lista();
  EXPECT_FALSE(janela->FichaVisivel());
  EXPECT_EQ(barra->currentGroup(), QStringLiteral("LISTA")) << "the list shown from an unchanged card";

  mostra(QStringLiteral("2025"));
  escreve(txt(0), QStringLiteral("nota"));
  dialogos.answer(false, QStringLiteral("Alteração de dados não"));
  lista();
  EXPECT_EQ(dialogos.shown().size(), 1);
  EXPECT_TRUE(janela->FichaVisivel());
  EXPECT_EQ(barra->currentGroup(), QStringLiteral("FICHA")) << "Cancel keeps the card";
  EXPECT_EQ(txt(0)->text(), QStringLiteral("nota"));
  tecla("ANULAR")->trigger();
}

// Each time the window comes back to the front on its list, the focus goes to the list, wherever it was left;
// on the card it stays where the user left it.
TEST_P(RegistoAnosTest, ComingBackToTheListPutsTheFocusInTheGrid) {
  criaAno(empresa, QStringLiteral("2025"), 0, false);
  abre();
  ASSERT_FALSE(janela->FichaVisivel());
  QWidget outra;
  outra.resize(200, 100);
  const auto voltaDeOutra = [&] {
    outra.show();
    outra.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&outra));
    janela->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(janela));
    QApplication::processEvents();
  };
  QComboBox *vistas = janela->Vistas();
  vistas->setFocus();
  ASSERT_TRUE(vistas->hasFocus());
  ASSERT_NO_FATAL_FAILURE(voltaDeOutra());
  EXPECT_TRUE(janela->Grelha()->tableView()->hasFocus());

  mostra(QStringLiteral("2025"));
  txt(0)->setFocus();
  ASSERT_TRUE(txt(0)->hasFocus());
  ASSERT_NO_FATAL_FAILURE(voltaDeOutra());
  EXPECT_TRUE(txt(0)->hasFocus()) << "the card keeps its focus";
}

// A company without processing years: its list shows the grid tools, printing, the views box and the keys to
// the card on, as with years.
TEST_P(RegistoAnosTest, AnEmptyListKeepsItsToolsPrintingAndViewsBoxOn) {
  criaAno(outra, QStringLiteral("2025"), 0, false);
  abre();
  ASSERT_FALSE(janela->FichaVisivel());
  ASSERT_EQ(janela->Grelha()->rowCount(), 0);
  for (const char *k : {"NOVO", "FICHA", "REFRESCAR", "COLUNAS", "AGRUPAR", "PROCURAR", "FILTRAR", "ORDENAR", "PREVIEW",
                        "IMPRIMIR", "LAYOUT"})
    EXPECT_TRUE(tecla(k)->isEnabled()) << k;
  for (const char *k : {"GRAVAR", "ANULAR", "LISTAR"})
    EXPECT_FALSE(tecla(k)->isEnabled()) << k;
  QComboBox *vistas = janela->Vistas();
  ASSERT_EQ(vistas->count(), 0) << "no saved view";
  EXPECT_TRUE(vistas->isVisible());
  EXPECT_TRUE(vistas->isEnabled());
  // The list shown again from a card changes none of it.
  QTest::keyClick(janela->Grelha(), Qt::Key_F12);
  ASSERT_TRUE(janela->FichaVisivel());
  EXPECT_FALSE(vistas->isEnabled());
  tecla("LISTAR")->trigger();
  ASSERT_FALSE(janela->FichaVisivel());
  for (const char *k : {"COLUNAS", "AGRUPAR", "PROCURAR", "ORDENAR", "PREVIEW", "IMPRIMIR"})
    EXPECT_TRUE(tecla(k)->isEnabled()) << k;
  EXPECT_TRUE(vistas->isEnabled());
}

// The move keys, Page Up/Down, Ctrl+Home/End and the search box show another
// year at once: an edit on the card goes without a question.
TEST_P(RegistoAnosTest, MovingToAnotherYearDropsTheEditsWithoutAQuestion) {
  criaAno(empresa, QStringLiteral("2024"), 0, false);
  criaAno(empresa, QStringLiteral("2025"), 0, false);
  abre();
  const char *modos[] = {"MOVENEXT", "MOVEPREV", "PageDown", "PageUp", "CtrlEnd", "CtrlHome", "pesquisa"};
  for (const char *m : modos) {
    ScriptedDialogs dialogos;
    mostra(QStringLiteral("2025"));
    const QString antes = janela->Codigo()->text();
    escreve(txt(0), QStringLiteral("nota"));
    const QByteArray modo(m);
    if (modo.startsWith("MOVE")) {
      tecla(m)->trigger();
    } else if (modo == "PageDown" || modo == "PageUp") {
      QTest::keyClick(txt(0), modo == "PageDown" ? Qt::Key_PageDown : Qt::Key_PageUp);
    } else if (modo.startsWith("Ctrl")) {
      QTest::keyClick(txt(0), modo == "CtrlEnd" ? Qt::Key_End : Qt::Key_Home, Qt::ControlModifier);
    } else {
      auto *pesquisa = controlo<QComboBox>(QStringLiteral("DataPesquisa"));
      pesquisa->setFocus();
      pesquisa->setEditText(QStringLiteral("2024"));
      txt(0)->setFocus();
      QCoreApplication::processEvents();
    }
    EXPECT_EQ(dialogos.shown().size(), 0) << m;
    EXPECT_NE(txt(0)->text(), QStringLiteral("nota")) << m;
    EXPECT_FALSE(janela->DadosAlterados()) << m << " from " << antes.toStdString();
  }
  EXPECT_EQ(coluna(empresa, QStringLiteral("2025"), "ObsCTB").toString(), QString());
}

// A move on the card onto a list row without a year leaves the card as it was.
TEST_P(RegistoAnosTest, AMoveOntoAListRowWithoutAYearLeavesTheCard) {
  criaAno(empresa, QStringLiteral("2024"), 0, false);
  criaAno(empresa, QStringLiteral("2025"), 0, false);
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO AnosInfo (IdEmpCTB, AnoEmpCtb, ObsCTB) VALUES (?, '', 'sem ano')"),
                         {empresa}));
  abre();
  ScriptedDialogs dialogos;
  mostra(QStringLiteral("2025"));
  LayoutGrid *g = janela->Grelha();
  int vazio = -1;
  for (int r = 0; r < g->rowCount(); ++r)
    if (g->value(r, QStringLiteral("AnoEmpCTB")).toString().trimmed().isEmpty())
      vazio = r;
  ASSERT_GE(vazio, 0);
  g->setCurrentRow(vazio == 0 ? 1 : vazio - 1);
  tecla(vazio == 0 ? "MOVEPREV" : "MOVENEXT")->trigger();
  EXPECT_EQ(g->currentRow(), vazio);
  EXPECT_EQ(janela->Codigo()->text(), QStringLiteral("2025"));
  EXPECT_EQ(janela->Modo(), 3);
  EXPECT_FALSE(janela->EmInsercao());
  EXPECT_EQ(dialogos.shown().size(), 0);
}

// "Pré-Visualizar Impressão" and "Imprimir" do nothing, on the list (where they stand enabled) or the card:
// the years' list is neither previewed nor printed.
TEST_P(RegistoAnosTest, PreviewAndPrintDoNothing) {
  ScriptedDialogs dialogos;
  ASSERT_NO_FATAL_FAILURE(preparaAnoDeTrabalho());
  int impressoes = 0;
  RecordWindowTools &f = RecordWindowTools::atual();
  const RecordWindowTools antes = f;
  auto repoe = qScopeGuard([&] { RecordWindowTools::atual() = antes; });
  f.preVisualiza = [&](const LayoutGrid &, const QString &, const QVariantList &, const QString &, QWidget *) {
    ++impressoes;
  };
  f.imprime = [&](const LayoutGrid &, const QString &, const QVariantList &, const QString &, QString *) {
    ++impressoes;
    return true;
  };
  abre();
  ASSERT_FALSE(janela->FichaVisivel());
  for (const char *k : {"PREVIEW", "IMPRIMIR"}) {
    ASSERT_TRUE(tecla(k)->isEnabled()) << k;
    tecla(k)->trigger();
  }
  mostra(QStringLiteral("2026"));
  for (const char *k : {"PREVIEW", "IMPRIMIR"})
    tecla(k)->trigger();
  EXPECT_EQ(impressoes, 0);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
  EXPECT_EQ(dialogos.shown().size(), 0);
}

// The card's tab strip is closed on its first tab while a year waits for its code or has its code changed,
// the working year's payroll values with it during a code change; every other mode opens them again, the
// working year's database box among the text boxes (read-only, so that it is read and not typed into).
// "Ajuda" does nothing, on the list or the card.
TEST_P(RegistoAnosTest, TheTabStripFollowsTheModesAndHelpDoesNothing) {
  ScriptedDialogs dialogos;
  ASSERT_NO_FATAL_FAILURE(preparaAnoDeTrabalho());
  ServicosAno::ValoresRecibo config{40,
                                    QStringLiteral("R01"),
                                    Money::fromInt(5000),
                                    Money::fromInt(870),
                                    Money::fromRaw(35000),
                                    Money::fromRaw(5225000)};
  ServicosAno::definirValoresRecibo([&] { return config; },
                                    [](const ServicosAno::ValoresRecibo &, QString &) { return true; });
  abre();
  const auto ajudas = [&] {
    int n = 0;
    for (const auto &d : dialogos.shown())
      n += d.what == ScriptedDialogs::Shown::Help;
    return n;
  };
  tecla("HELP")->trigger();
  mostra(QStringLiteral("2026"));
  tecla("HELP")->trigger();
  EXPECT_EQ(ajudas(), 0);
  EXPECT_EQ(janela->Modo(), 3);

  QTabBar *strip = janela->Pastas()->tabBar();
  const auto aberto = [&](int modo) {
    SCOPED_TRACE(modo);
    EXPECT_EQ(janela->Modo(), modo);
    const bool fechado = modo == 2 || modo == 4;
    EXPECT_EQ(strip->isEnabled(), !fechado);
    if (fechado) {
      EXPECT_EQ(janela->Pastas()->currentIndex(), 0);
    }
    EXPECT_EQ(txt(0)->isEnabled(), !fechado);
  };
  aberto(3);
  EXPECT_TRUE(painel()->isEnabled());
  EXPECT_TRUE(txt(1)->isEnabled() && txt(1)->isReadOnly()) << "the working year's database box";
  janela->ClickCodigo();
  aberto(2);
  EXPECT_FALSE(painel()->isEnabled()) << "the payroll values wait while the code changes";
  tecla("ANULAR")->trigger();
  aberto(3);
  EXPECT_TRUE(painel()->isEnabled());
  EXPECT_TRUE(txt(1)->isEnabled() && txt(1)->isReadOnly());
  tecla("NOVO")->trigger();
  aberto(4);
  tecla("ANULAR")->trigger();
  EXPECT_EQ(dialogos.pending(), 0);
}

// The numeric box and the "MOEDA: Euros" box belong to no column, yet are on
// the card: 0 and unticked on a new card, and a click counts as a change.
TEST_P(RegistoAnosTest, TheUnboundBoxesAreOnTheCardAndAClickIsAChange) {
  criaAno(empresa, QStringLiteral("2025"), 0, false);
  abre();
  ScriptedDialogs dialogos;
  mostra(QStringLiteral("2025"));
  auto *euros = controlo<QCheckBox>(QStringLiteral("EcrFlag_0"));
  auto *valor = controlo<QWidget>(QStringLiteral("EcrValor_0"));
  EXPECT_TRUE(euros->isVisible());
  EXPECT_TRUE(valor->isVisible());
  EXPECT_EQ(euros->text(), QStringLiteral("MOEDA: Euros"));
  EXPECT_FALSE(janela->DadosAlterados());
  QTest::mouseClick(euros, Qt::LeftButton);
  EXPECT_TRUE(janela->DadosAlterados());
  tecla("ANULAR")->trigger();
  EXPECT_EQ(dialogos.pending(), 0);
}

// Escape on the card: with nothing pending it reaches the focused control;
// with an edit pending the window takes it and puts the focus on "&Gravar".
TEST_P(RegistoAnosTest, EscapeReachesTheControlOnlyWhenNothingIsPending) {
  criaAno(empresa, QStringLiteral("2025"), 0, false);
  abre();
  mostra(QStringLiteral("2025"));
  // A key the window takes comes back accepted; one it passes on is left
  // unaccepted by the box, which has no use for Escape.
  const auto escape = [&] {
    txt(0)->setFocus();
    QKeyEvent k(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QApplication::sendEvent(txt(0), &k);
    return k.isAccepted();
  };
  EXPECT_FALSE(escape()) << "nothing pending: passed on";
  EXPECT_TRUE(txt(0)->hasFocus());
  escreve(txt(0), QStringLiteral("nota"));
  EXPECT_TRUE(escape()) << "an edit pending: taken by the window";
  EXPECT_TRUE(controlo<QPushButton>(QStringLiteral("botao_0"))->hasFocus());
  tecla("ANULAR")->trigger();
}

TEST_P(RegistoAnosTest, WorkingYearCardShowsAndSavesThePayrollValues) {
  ScriptedDialogs dialogos;
  ASSERT_NO_FATAL_FAILURE(preparaAnoDeTrabalho());
  // The payroll module's configuration, as the fake hook keeps it.
  ServicosAno::ValoresRecibo config{40,
                                    QStringLiteral("R01"),
                                    Money::fromInt(5000),
                                    Money::fromInt(870),
                                    Money::fromRaw(35000),
                                    Money::fromRaw(5225000)};
  QList<ServicosAno::ValoresRecibo> gravados;
  bool falha = false;
  ServicosAno::definirValoresRecibo([&] { return config; },
                                    [&](const ServicosAno::ValoresRecibo &v, QString &erro) {
                                      if (falha) {
                                        erro = QStringLiteral("ERRO AO GRAVAR CONFIGURAÇÕES: disco cheio");
                                        return false;
                                      }
                                      gravados << v;
                                      config = v;
                                      return true;
                                    });
  abre();
  gravaOutroAno(gravados);
  ASSERT_NO_FATAL_FAILURE(confirmaPainelDoAnoDeTrabalho());
  ASSERT_NO_FATAL_FAILURE(falhaGravacaoDaConfiguracao(dialogos, gravados, falha));
  ASSERT_NO_FATAL_FAILURE(gravaConfiguracao(dialogos, gravados, falha));
  ASSERT_NO_FATAL_FAILURE(confirmaValoresFixosDe2016());
  gravaSemModuloDeSalarios(dialogos, gravados);
}

// The working year's database that cannot be read is reported by the card, which shows no highest slip
// number for it and still the year's payroll values.
TEST_P(RegistoAnosTest, AWorkingYearDatabaseThatCannotBeReadIsReportedOnTheCard) {
  ScriptedDialogs dialogos;
  ASSERT_NO_FATAL_FAILURE(preparaAnoDeTrabalho());
  const ServicosAno::ValoresRecibo config{40,
                                          QStringLiteral("R01"),
                                          Money::fromInt(5000),
                                          Money::fromInt(870),
                                          Money::fromRaw(35000),
                                          Money::fromRaw(5225000)};
  ServicosAno::definirValoresRecibo([&] { return config; },
                                    [](const ServicosAno::ValoresRecibo &, QString &) { return true; });
  {
    auto y = DbConnection::open(sessao.LigacaoAno);
    ASSERT_TRUE(y);
    ASSERT_TRUE(y->exec(QStringLiteral("DROP TABLE RecibosReclass")));
  }
  abre();
  dialogos.answerError(false, QStringLiteral("FALHA AO LER O REGISTO"));
  mostra(QStringLiteral("2026"));
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_FALSE(dialogos.errors().first().errorDescription.isEmpty());
  ASSERT_FALSE(painel()->isHidden());
  EXPECT_EQ(controlo<QLineEdit>(QStringLiteral("EcrNumRec_1"))->text(), QString()) << "no number for what was not read";
  EXPECT_EQ(controlo<QSpinBox>(QStringLiteral("EcrNumRec_0"))->value(), 40);
  EXPECT_EQ(controlo<QLineEdit>(QStringLiteral("ModRecibo"))->text(), QStringLiteral("R01"));
}

// The years a card starts on: an empty list opens the working date's year; an
// emptied code box the calendar year of the clock; a search that finds no year
// says so and empties the box.
TEST_P(RegistoAnosTest, ACardStartsOnTheWorkingYearOrTheClocksAndASearchMissIsTold) {
  ScriptedDialogs dialogos;
  static const RelogioFixo relogio(QDateTime(QDate(2031, 6, 1), QTime(10, 0)));
  const Relogio *antes = sessao.relogio;
  sessao.relogio = &relogio;
  abre();
  tecla("FICHA")->trigger();
  ASSERT_TRUE(janela->FichaVisivel());
  EXPECT_EQ(janela->Codigo()->text(), QStringLiteral("2026")) << "the working date's year";
  EXPECT_TRUE(janela->EmInsercao());
  escreve(janela->Codigo(), QString());
  sai();
  EXPECT_EQ(janela->Codigo()->text(), QStringLiteral("2031")) << "the clock's year, not the working date's";
  EXPECT_EQ(janela->Modo(), 4) << "a blank card waiting for its year";

  auto *pesquisa = janela->Pesquisa();
  ASSERT_TRUE(pesquisa->isVisible());
  dialogos.acknowledge(QStringLiteral("Registo não encontrado."));
  escreve(pesquisa, QStringLiteral("nenhum"));
  sai();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(pesquisa->currentText().isEmpty());
  EXPECT_EQ(janela->Codigo()->text(), QStringLiteral("2031"));
  sessao.relogio = antes;
}

TEST_P(RegistoAnosTest, DatabaseIsRegisteredOnlyFromASavedCard) {
  ScriptedDialogs dialogos;
  const QString base = criaAno(empresa, QStringLiteral("2025"), 0, true);
  {
    auto y = DbConnection::open(testdb::connectionString(engine(), base));
    ASSERT_TRUE(y);
    ASSERT_TRUE(y->exec(QStringLiteral("UPDATE ConfigBase SET FormatoBasePrecoUnitario = '1999'")));
  }
  abre();
  mostra(QStringLiteral("2025"));
  auto *registar =
      controlo<QAbstractButton>(ButtonBar::itemButtonName(QStringLiteral("FICHA"), QStringLiteral("REGISTAR")));
  ASSERT_NE(registar, nullptr);
  escreve(txt(0), QStringLiteral("por gravar"));
  dialogos.acknowledge(frm2004GabAnos::TextoGravarPrimeiro());
  QTest::mouseClick(registar, Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.messages().constLast().kind, 0) << "OK only, no icon";
  EXPECT_EQ(dialogos.messages().constLast().caption, CV2004RotinasBase::TituloMensagem());
  auto y = DbConnection::open(testdb::connectionString(engine(), base));
  ASSERT_TRUE(y);
  EXPECT_EQ(y->scalar(QStringLiteral("SELECT FormatoBasePrecoUnitario FROM ConfigBase")).toString(),
            QStringLiteral("1999"))
      << "nothing registered";

  grava();
  dialogos.acknowledge(QStringLiteral("Base de Dados Registada com Sucesso."));
  QTest::mouseClick(registar, Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(y->scalar(QStringLiteral("SELECT FormatoBasePrecoUnitario FROM ConfigBase")).toString(),
            QStringLiteral("2025"));
  EXPECT_EQ(y->scalar(QStringLiteral("SELECT FormatoBaseQuantidade FROM ConfigBase")).toString(),
            QString::number(empresa));
  EXPECT_EQ(dialogos.messages().constLast().kind, 1) << "an information notice";
  EXPECT_EQ(dialogos.messages().constLast().caption, QStringLiteral("Corvalume - Zeruvido de Informação Lda"));

  // A database that cannot take the registration: a plain box, OK only.
  ASSERT_TRUE(y->exec(QStringLiteral("DROP TABLE ConfigBase")));
  dialogos.acknowledge(QStringLiteral("Não foi possível estabelecer a ligação à Base de Dados."));
  QTest::mouseClick(registar, Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.messages().constLast().kind, 0);
}

TEST_P(RegistoAnosTest, SavingTheWorkingYearReachesItsDatabaseAndASaveStandsWhenItCannot) {
  ScriptedDialogs dialogos;
  preparaAnoDeTrabalho();
  abre();
  mostra(QStringLiteral("2026"));
  const QString alcancavel = sessao.LigacaoAno;
  sessao.LigacaoAno = CV2004RotinasBase::LigacaoComBase(alcancavel, QStringLiteral("qv_ano_sem_base"));
  escreve(txt(0), QStringLiteral("sem base"));
  dialogos.acknowledge(QStringLiteral("(CTB) - Falha ao criar Ligação para VIEWS na Base de Dados.\r("));
  grava();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.messages().size(), 1);
  EXPECT_EQ(dialogos.messages().at(0).kind, 4) << "a stop notice";
  EXPECT_EQ(dialogos.messages().at(0).caption, QStringLiteral("Gestão de Anos de Processamento"));
  EXPECT_EQ(coluna(empresa, QStringLiteral("2026"), "ObsCTB").toString(), QStringLiteral("sem base"))
      << "the save stands";

  // Another year's save, and a reachable working year's, say nothing.
  sessao.LigacaoAno = alcancavel;
  escreve(txt(0), QStringLiteral("com base"));
  grava();
  mostra(QStringLiteral("2025"));
  sessao.LigacaoAno = CV2004RotinasBase::LigacaoComBase(alcancavel, QStringLiteral("qv_ano_sem_base"));
  escreve(txt(0), QStringLiteral("outro ano"));
  grava();
  EXPECT_EQ(dialogos.messages().size(), 1);
  EXPECT_EQ(coluna(empresa, QStringLiteral("2025"), "ObsCTB").toString(), QStringLiteral("outro ano"));
  sessao.LigacaoAno = alcancavel;
}

QV_INSTANTIATE_DB_TEST(RegistoAnosTest);

} // namespace
