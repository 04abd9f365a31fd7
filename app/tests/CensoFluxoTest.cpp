// The staff census as a clerk runs it from "&Mapas" > "&Quadro de Pessoal",
// on both engines, for a company of 12 workers over two establishments: the
// census window before 2010 prepares the company row from the head office,
// saves the contact typed in, calculates the period and writes the Quadro de
// Pessoal file; the windows of the 2010 and the later rules recalculate and
// write the annex A worker pool without asking; the census listings are
// previewed; a worker without NISS fills the error list and no file is written.
#include "MainTestApoio.h"
#include "PreviaTeste.h"
#include "platform/testsupport/AspectoJanela.h"

#include "app/frmMain.h"
#include "core/DialogosFicheiro.h"
#include "declarations/frmQPessoal.h"
#include "declarations/tests/CensoTeste.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"
#include "shell/cls2004UserGab.h"
#include "shell/frmLogo.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <cstdlib>

using namespace mainteste;

namespace {

class CensoFluxo : public ::testing::TestWithParam<DbEngine>, public Base {
protected:
  void SetUp() override {
    if (!testdb::available(GetParam()))
      GTEST_SKIP() << "engine not available";
    if (!montar(GetParam()))
      return;
    if (HasFatalFailure())
      return;
    QString erro;
    ASSERT_TRUE(criaBaseDoCatalogo(*ligacao, DatabaseKind::CompanyYear, &erro)) << erro.toStdString();
    ASSERT_TRUE(CensoTeste::preenche(*ligacao, empresa, erro)) << erro.toStdString();
    for (int p = 1; p <= 3; ++p)
      ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Periodo (NumPeriodo, DescPeriodo) VALUES (?, ?)"),
                                {p, QStringLiteral("Período %1").arg(p)}));
    ASSERT_TRUE(
        ligacao->exec(QStringLiteral("INSERT INTO NatJuridica (CodNatJ, DescNatJ) VALUES ('12', 'Sociedade')")));
    ClsAppContexto &c = ClsAppContexto::atual();
    antes = {c.AppEmpresa(), c.AppEmpNCtr(), c.AppEmpNSS(), c.AppEmpCPostal(), c.AppEmpCAE()};
    ligadoAntes = c.AppLigacao();
    c.setAppEmpresa(QStringLiteral("Exemplo de Software, Lda"));
    c.setAppEmpNCtr(QStringLiteral("503 456 789"));
    c.setAppEmpNSS(QStringLiteral("20012345678"));
    c.setAppEmpCPostal(QStringLiteral("1100-048 LISBOA"));
    c.setAppEmpCAE(QStringLiteral("62010"));
    c.setAppLigacao(true);
    c.setAppEmpID(7);
    Cls2004Ano::atual().setAno(QStringLiteral("2009"));
    registadas << QStringLiteral("frmQPessoal") << QStringLiteral("frmQPBolsa") << QStringLiteral("frmQPBolsa12");
    frmQPessoal::Regista();
    // A clerk holding "Mapa do Q.Pessoal" (76).
    estado = utilizador({76});
    cls2004UserGab::atual().setCodigo(QStringLiteral("RUI"));
    frmMain &m = cria();
    m.resize(1024, 768);
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    m.AjustaMenus(false);
  }
  void TearDown() override {
    CV2004CommonDlg::definirDialogoFicheiro(nullptr);
    ClsAppContexto &c = ClsAppContexto::atual();
    // A skipped test changed nothing and kept nothing to put back.
    if (antes.size() == 5) {
      c.setAppEmpresa(antes[0]);
      c.setAppEmpNCtr(antes[1]);
      c.setAppEmpNSS(antes[2]);
      c.setAppEmpCPostal(antes[3]);
      c.setAppEmpCAE(antes[4]);
    }
    c.setAppLigacao(ligadoAntes);
    desmontar();
  }

  // The census window of the menu entry n, prepared (or, when it is to stay
  // blocked, once it told why under its cover).
  frmQPessoal *abre(int n, const char *legenda, const char *classe, bool bloqueada = false) {
    QAction *a = janela->item(QStringLiteral("mnuQPessoal"), n);
    EXPECT_NE(a, nullptr);
    if (!a)
      return nullptr;
    EXPECT_EQ(a->text(), QString::fromUtf8(legenda));
    EXPECT_TRUE(a->isVisible() && a->isEnabled());
    a->trigger();
    QApplication::processEvents();
    frmQPessoal *w = nullptr;
    for (frmQPessoal *f : janela->findChildren<frmQPessoal *>())
      if (f->objectName() == QLatin1String(classe))
        w = f;
    EXPECT_NE(w, nullptr) << classe;
    if (!w)
      return nullptr;
    EXPECT_NE(qobject_cast<QMdiSubWindow *>(w->parentWidget()), nullptr);
    // The data are prepared 500 ms after the load, behind the cover.
    if (bloqueada) {
      EXPECT_TRUE(QTest::qWaitFor([w] { return w->Bloqueada(); }, 3000)) << classe;
      return w;
    }
    EXPECT_TRUE(QTest::qWaitFor([w] { return w->findChild<QWidget *>(QStringLiteral("FrForm"))->isVisible(); }, 3000));
    EXPECT_FALSE(w->Bloqueada());
    return w;
  }
  static void fecha(frmQPessoal *w) {
    c<QPushButton>(w, QStringLiteral("botao_1"))->click();
    QApplication::processEvents();
    QTest::qWait(0);
  }
  template <class T = QWidget> static T *c(QWidget *w, const QString &nome) {
    T *x = w->findChild<T *>(nome);
    EXPECT_NE(x, nullptr) << nome.toStdString();
    return x;
  }
  static void periodo(frmQPessoal *w, int p) {
    auto *combo = c<QComboBox>(w, QStringLiteral("EcrCombo"));
    const int i = combo->findData(p);
    ASSERT_GE(i, 0);
    combo->setCurrentIndex(i);
  }
  void ficheiro(const QString &caminho) {
    CV2004CommonDlg::definirDialogoFicheiro([caminho](CV2004CommonDlg::PedidoFicheiro &p) {
      p.nomeFicheiro = caminho;
      return true;
    });
  }
  static QList<QByteArray> linhas(const QString &caminho) {
    QFile f(caminho);
    if (!f.open(QIODevice::ReadOnly))
      return {};
    QList<QByteArray> l = f.readAll().split('\n');
    l.removeAll(QByteArray());
    return l;
  }

  // The listings: the error list and the check map, previewed; a listing the company configured runs instead.
  // The worker pools of both rule sets, written from their windows.
  void bolsas(ScriptedDialogs &dialogos);
  void listagens(frmQPessoal *qp, ScriptedDialogs &dialogos) {
    auto *listagens = c<QComboBox>(qp, QStringLiteral("ComboListagens"));
    ASSERT_EQ(listagens->count(), 5);
    listagens->setCurrentIndex(3);
    c<QPushButton>(qp, QStringLiteral("botao_0"))->click();
    const QString erros = textoDaPrevia(qp);
    EXPECT_TRUE(erros.contains(QStringLiteral("Lista de Erros ao Q.Pessoal em Suporte Magnético")))
        << erros.toStdString();
    EXPECT_TRUE(erros.contains(QStringLiteral("Sexo de Eva Martins inválido."))) << erros.toStdString();
    listagens->setCurrentIndex(0);
    qp->findChild<QToolBar *>(QStringLiteral("TBar"))->findChild<QAction *>(QStringLiteral("PREVIEW"))->trigger();
    const QString mapa = textoDaPrevia(qp);
    for (const char *s : {"Mapa de Conferência do Quadro de Pessoal", "Ana Sousa", "Miguel Vaz", "00101"})
      EXPECT_TRUE(mapa.contains(QString::fromUtf8(s))) << s << " in " << mapa.toStdString();
    EXPECT_EQ(dialogos.pending(), 0);
    // A listing the company configured under the number runs in place of the program's own.
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Listagens (NumListagem, TemListagem) VALUES (2020, 1)")));
    frmMain::servicos().abreListagem = [&](frmMain::PedidoListagem &p) { configuradas << p.numero; };
    listagens->setCurrentIndex(4);
    c<QPushButton>(qp, QStringLiteral("botao_0"))->click();
    EXPECT_EQ(configuradas, QList<int>{2020});
    EXPECT_EQ(qp->findChild<frm2004ArPreview *>(), nullptr);
  }

  QList<int> configuradas; // the listings the main window was asked to run
  CensoTeste::Empresa empresa;
  QStringList antes;
  bool ligadoAntes = false;
  QTemporaryDir pasta;
};

void CensoFluxo::bolsas(ScriptedDialogs &dialogos) {
  // The worker pools of both rule sets: recalculated without a question.
  ASSERT_TRUE(
      ligacao->exec(QStringLiteral("UPDATE Funcionario SET NumBenefPessoa = '11223344556' WHERE NumPessoa = '5'")));
  const std::tuple<int, const char *, const char *, const char *> pools[] = {
      {1, "RU - Anexo a) em 2010", "frmQPBolsa", "37,5"}, {2, "RU - Anexo a) em 2011", "frmQPBolsa12", "375"}};
  for (const auto &[n, legenda, classe, pnt] : pools) {
    frmQPessoal *ru = abre(n, legenda, classe);
    ASSERT_NE(ru, nullptr);
    // Opening a worker-pool window keeps the census it finds.
    EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM QPessoal_Trab")).toInt(), 11) << classe;
    EXPECT_EQ(ru->NomeCSV(), QStringLiteral("RU_Bolsa_Trab_503456789.csv"));
    periodo(ru, CensoTeste::kPeriodo);
    const QString csv = pasta.filePath(QString::fromLatin1(classe) + QStringLiteral(".csv"));
    ficheiro(csv);
    // The file written is told by nothing.
    const qsizetype vistos = dialogos.shown().size();
    c<QPushButton>(ru, QStringLiteral("botao_4"))->click();
    EXPECT_EQ(dialogos.shown().size(), vistos) << classe;
    const QList<QByteArray> l = linhas(csv);
    ASSERT_EQ(l.size(), 12) << classe;
    EXPECT_TRUE(l.at(0).startsWith("niss;nome;data_nasc;"));
    bool achou = false;
    for (const QByteArray &x : l)
      achou = achou || (x.contains(QByteArray(";Jo\xe3o Silva;")) && x.contains(QByteArray(";") + pnt + ";"));
    EXPECT_TRUE(achou) << classe;
    EXPECT_EQ(ru->NomeCSV(), QString::fromLatin1(classe) + QStringLiteral(".csv"));
    // The export started its two bars again, and they stood still: none, of five tasks; none, of one record.
    auto *tarefas = c<QProgressBar>(ru, QStringLiteral("TarefaBar"));
    auto *registos = c<QProgressBar>(ru, QStringLiteral("Barra"));
    EXPECT_EQ(std::make_pair(tarefas->value(), tarefas->maximum()), std::make_pair(0, 5)) << classe;
    EXPECT_EQ(std::make_pair(registos->value(), registos->maximum()), std::make_pair(0, 1)) << classe;
    // The progress area stays open over the reference area after the export, its buttons at hand again.
    const auto emCurso = [&] {
      return std::make_pair(c(ru, QStringLiteral("frExecute"))->isVisibleTo(ru),
                            c(ru, QStringLiteral("FrRef"))->isVisibleTo(ru));
    };
    EXPECT_EQ(emCurso(), std::make_pair(true, false)) << classe;
    EXPECT_TRUE(c<QPushButton>(ru, QStringLiteral("botao_4"))->isEnabled()) << classe;
    if (n == 2) {
      // A tax number of eight digits: an information, and no file.
      ClsAppContexto::atual().setAppEmpNCtr(QStringLiteral("50345678"));
      const QString outro = pasta.filePath(QStringLiteral("recusado.csv"));
      ficheiro(outro);
      dialogos.acknowledgeExactly(QStringLiteral("Nº DE Contribuinte [50345678] É INVÁLIDO."), QString(), 1);
      c<QPushButton>(ru, QStringLiteral("botao_4"))->click();
      EXPECT_EQ(dialogos.pending(), 0);
      EXPECT_FALSE(QFile::exists(outro));
      EXPECT_EQ(emCurso(), std::make_pair(true, false));
    }
  }
}

TEST_P(CensoFluxo, TheClerkWritesTheQuadroDePessoalAndTheWorkerPoolsFromTheMenu) {
  ScriptedDialogs dialogos;
  frmQPessoal *qp = abre(0, "Anterior a 2010", "frmQPessoal");
  ASSERT_NE(qp, nullptr);
  EXPECT_EQ(qp->windowTitle(), QStringLiteral("Quadro de Pessoal 2008 (DGEEP Prg. Qp-Val. 1.03)"));
  // The company row was made and took the head office's address.
  EXPECT_EQ(c<QLineEdit>(qp, QStringLiteral("EcrTxt_1"))->text(), QStringLiteral("Rua Augusta 10"));
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT MoradaEmp FROM QPessoal WHERE IdEmp = 1")).toString(),
            QStringLiteral("Rua Augusta 10"));
  // The clerk types the contact and the legal nature. "Guardar Dados" saved
  // the head office at the load and stays off until the next load.
  auto *guardar = c<QPushButton>(qp, QStringLiteral("botao_3"));
  EXPECT_FALSE(guardar->isEnabled());
  QTest::keyClicks(c<QLineEdit>(qp, QStringLiteral("EcrTxt_11")), QStringLiteral("Maria Contabilista"));
  EXPECT_FALSE(guardar->isEnabled());
  QTest::keyClicks(c<QLineEdit>(qp, QStringLiteral("EcrTxt_12")), QStringLiteral("912345678"));
  auto *natureza = c<QComboBox>(qp, QStringLiteral("cvCombo_0"));
  natureza->setCurrentIndex(natureza->findData(QStringLiteral("12")));
  periodo(qp, CensoTeste::kPeriodo);
  // "Guardar e Calcular Mapa" saves them and calculates the period.
  dialogos.answer(true, QStringLiteral("CONFIRMA A EXECUÇÃO DE CALCULOS"));
  dialogos.acknowledge(QStringLiteral("CALCULOS CONCLUÍDOS COM SUCESSO"));
  c<QPushButton>(qp, QStringLiteral("botao_2"))->click();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT ContactoNomeEmp FROM QPessoal")).toString(),
            QStringLiteral("Maria Contabilista"));
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM QPessoal_Trab")).toInt(), 11);
  EXPECT_EQ(c<QLineEdit>(qp, QStringLiteral("EcrNTrab"))->text(), QStringLiteral("11"));

  // "Criar Ficheiro QP-DETEFP": the question, the calculation, the file.
  const QString ficheiroQP = pasta.filePath(QStringLiteral("503456789_2009.txt"));
  ficheiro(ficheiroQP);
  dialogos.answer(true, QStringLiteral("CONFIRMA A CRIAÇÃO DE FICHEIROS PARA DETEFP"));
  dialogos.acknowledge(QStringLiteral("FICHEIROS CRIADOS COM SUCESSO."));
  c<QPushButton>(qp, QStringLiteral("botao_4"))->click();
  EXPECT_EQ(dialogos.pending(), 0);
  const QList<QByteArray> registos = linhas(ficheiroQP);
  ASSERT_EQ(registos.size(), 1 + 1 + 2 + 3 + 11);
  const QHash<QByteArray, int> comprimentos{{"00", 309}, {"10", 307}, {"20", 258}, {"30", 32}, {"40", 146}};
  for (const QByteArray &l : registos)
    EXPECT_EQ(l.size() - 1, comprimentos.value(l.left(2))) << l.constData();
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT ControloUser FROM QPessoal")).toString(), QStringLiteral("RUI"));

  // A worker whose sex is neither 1 nor 2: the error list names him, and the file is written with the field's fill;
  // the count is told under the information sign.
  ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE Funcionario SET SexoPessoa = 3 WHERE NumPessoa = '5'")));
  QFile::remove(ficheiroQP);
  ficheiro(ficheiroQP);
  dialogos.answer(true, QStringLiteral("CONFIRMA A CRIAÇÃO DE FICHEIROS PARA DETEFP"));
  dialogos.acknowledgeExactly(QStringLiteral("FORAM DETECTADOS 1 ERROS. \rVerifique situação através da listagem."),
                              qp->windowTitle(), 1);
  c<QPushButton>(qp, QStringLiteral("botao_4"))->click();
  EXPECT_EQ(dialogos.pending(), 0);
  const QList<QByteArray> comErro = linhas(ficheiroQP);
  ASSERT_EQ(comErro.size(), registos.size());
  for (const QByteArray &l : comErro)
    EXPECT_EQ(l.size() - 1, comprimentos.value(l.left(2))) << l.constData();
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT ControloUser FROM QPessoal")).toString(),
            QStringLiteral("ERRO-SYS"));
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT DescErro FROM QPessoal_Erros")).toString(),
            QStringLiteral("TRABALHADOR[5]Sexo de Eva Martins inválido."));

  ASSERT_NO_FATAL_FAILURE(listagens(qp, dialogos));

  // A run whose save dialog is cancelled tells nothing more and writes no file, but has emptied the error list:
  // the list the error listing reads no longer holds the run before's.
  QFile::remove(ficheiroQP);
  CV2004CommonDlg::definirDialogoFicheiro([](CV2004CommonDlg::PedidoFicheiro &) { return false; });
  dialogos.answer(true, QStringLiteral("CONFIRMA A CRIAÇÃO DE FICHEIROS PARA DETEFP"));
  const qsizetype vistas = dialogos.messages().size();
  c<QPushButton>(qp, QStringLiteral("botao_4"))->click();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.messages().size(), vistas + 1) << "the question only";
  EXPECT_FALSE(QFile::exists(ficheiroQP));
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM QPessoal_Erros")).toInt(), 0);

  bolsas(dialogos);
}

// The exporter is not started without its program; a year not connected is only told, and the start goes on
// (here to the missing program).
TEST_P(CensoFluxo, TheExporterIsNotStartedWithoutItsProgramAndAMissingYearIsOnlyTold) {
  ScriptedDialogs dialogos;
  frmQPessoal *ru = abre(2, "RU - Anexo a) em 2011", "frmQPBolsa12");
  ASSERT_NE(ru, nullptr);
  ru->pastaPrograma = pasta.path();
  dialogos.acknowledge(QStringLiteral("Ficheiro: RU_Qvt.exe não existe!"));
  ru->ExecutarExportadorRU();
  EXPECT_EQ(dialogos.pending(), 0);
  ClsAppContexto::atual().setAppLigacao(false);
  dialogos.acknowledge(QStringLiteral("Não Existe ano de trabalho seleccionado."));
  dialogos.acknowledge(QStringLiteral("Ficheiro: RU_Qvt.exe não existe!"));
  ru->ExecutarExportadorRU();
  EXPECT_EQ(dialogos.pending(), 0);
}

// The three windows as a new user meets them once prepared, in the 1 024 x 768 main window.
TEST_P(CensoFluxo, EachWindowFitsItsCaptionsAndTheScreen) {
  ScriptedDialogs dialogos;
  const std::pair<const char *, const char *> janelas[] = {{"Anterior a 2010", "frmQPessoal"},
                                                           {"RU - Anexo a) em 2010", "frmQPBolsa"},
                                                           {"RU - Anexo a) em 2011", "frmQPBolsa12"}};
  for (int n = 0; n < 3; ++n) {
    frmQPessoal *w = abre(n, janelas[n].first, janelas[n].second);
    ASSERT_NE(w, nullptr);
    qobject_cast<QMdiSubWindow *>(w->parentWidget())->showMaximized();
    QApplication::processEvents();
    const QStringList faltas = aspecto::verifica(w, QString::fromLatin1(janelas[n].second));
    EXPECT_TRUE(faltas.isEmpty()) << faltas.join(QLatin1Char('\n')).toStdString();
  }
}

// The form as it is laid out: its captions as they stand (their leading
// blanks too, the money boxes' "Euro"), the buttons in one column with Close,
// which is the window's and not the form's, at its foot level with the
// listings area's bottom, the progress area at the reference area's place,
// and the name and tax number boxes out of the tab order.
TEST_P(CensoFluxo, TheFormsCaptionsButtonsAndTabOrderStandAsTheFormHasThem) {
  ScriptedDialogs dialogos;
  const std::pair<const char *, const char *> janelas[] = {{"Anterior a 2010", "frmQPessoal"},
                                                           {"RU - Anexo a) em 2010", "frmQPBolsa"}};
  frmQPessoal *qp = nullptr;
  for (int n = 0; n < 2; ++n) {
    const char *classe = janelas[n].second;
    frmQPessoal *w = abre(n, janelas[n].first, classe);
    ASSERT_NE(w, nullptr);
    if (n == 0)
      qp = w;
    qobject_cast<QMdiSubWindow *>(w->parentWidget())->showMaximized();
    QApplication::processEvents();
    QStringList textos;
    for (QLabel *l : w->findChildren<QLabel *>())
      textos << l->text();
    const bool qp = n == 0;
    for (const char *t : {" Período :", " Emitido em :", " Nº Total de Trabalhadores : ", " Tarefas a Executar :",
                          " Registos em Processamento :", " Nº Estab.: ", " Nº Estab/IRCT ", " Nº Trabalhadores ",
                          " Empresa", " NºCtr.", " CAE :", " Distrito", " Concelho", " Capital Social"})
      EXPECT_EQ(
          textos.contains(QString::fromUtf8(t)),
          qp || (std::string(t) != " Distrito" && std::string(t) != " Concelho" && std::string(t) != " Capital Social"))
          << classe << " [" << t << "]";
    EXPECT_EQ(textos.count(QStringLiteral("Euro")), qp ? 2 : 0) << classe;
    // The postal locality and the activity have no caption: each stands beside its code.
    EXPECT_FALSE(textos.contains(QStringLiteral(" Localidade Postal")) ||
                 textos.contains(QStringLiteral(" Actividade")));
    auto caixaDe = [](QWidget *janela, const char *coluna) {
      for (QLineEdit *e : janela->findChildren<QLineEdit *>())
        if (e->property("coluna").toString() == QLatin1String(coluna))
          return e;
      return static_cast<QLineEdit *>(nullptr);
    };

    QWidget *form = c(w, QStringLiteral("FrForm"));
    auto em = [w](QWidget *x) { return QRect(x->mapTo(w, QPoint(0, 0)), x->size()); };
    auto *fechar = c<QPushButton>(w, QStringLiteral("botao_1"));
    EXPECT_FALSE(form->isAncestorOf(fechar)) << classe;
    const QRect f = em(fechar);
    int acima = -1;
    for (const char *b : {"botao_0", "botao_2", "botao_3", "botao_4"}) {
      const QRect r = em(c(w, QString::fromLatin1(b)));
      EXPECT_EQ(r.left(), f.left()) << classe << " " << b;
      EXPECT_GT(r.top(), acima) << classe << " " << b;
      acima = r.top();
      EXPECT_LE(r.bottom(), f.top()) << classe << " " << b;
    }
    EXPECT_EQ(f.bottom(), em(c(w, QStringLiteral("frImp"))).bottom()) << classe;
    EXPECT_TRUE(fechar->isVisible() && fechar->isEnabled()) << classe;
    for (const auto &[codigo, vizinho] :
         {std::pair{"CpostalEmp", "LPostalEmp"}, std::pair{"CAEEmp", "ActividadeEmp"}}) {
      QLineEdit *a = caixaDe(w, codigo), *b = caixaDe(w, vizinho);
      ASSERT_TRUE(a && b) << classe << " " << codigo;
      EXPECT_EQ(em(a).top(), em(b).top()) << classe << " " << vizinho;
      EXPECT_LT(em(a).right(), em(b).left()) << classe << " " << vizinho;
    }

    // A run shows its progress where the reference area stood; Close follows the listings area.
    QWidget *ref = c(w, QStringLiteral("FrRef"));
    QWidget *execucao = c(w, QStringLiteral("frExecute"));
    const QPoint lugar = em(ref).topLeft();
    ref->hide();
    execucao->show();
    QApplication::processEvents();
    EXPECT_EQ(em(execucao).topLeft(), lugar) << classe;
    EXPECT_EQ(em(fechar).bottom(), em(c(w, QStringLiteral("frImp"))).bottom()) << classe;
    execucao->hide();
    ref->show();
    QApplication::processEvents();

    // The company's name and tax number are shown only: disabled, locked, out of the tab order.
    for (const char *b : {"EcrTxt_0", "EcrTxt_6"}) {
      auto *caixa = c<QLineEdit>(w, QString::fromLatin1(b));
      EXPECT_EQ(caixa->focusPolicy(), Qt::NoFocus) << classe << " " << b;
      EXPECT_FALSE(caixa->isEnabled()) << classe << " " << b;
      EXPECT_TRUE(caixa->isReadOnly()) << classe << " " << b;
    }
    // The toolbar's keys show the program's pictures of their keys.
    for (const char *chave : {"PREVIEW", "IMPRIMIR", "HELP", "SAIR"}) {
      auto *a = c<QToolBar>(w, QStringLiteral("TBar"))->findChild<QAction *>(QString::fromLatin1(chave));
      ASSERT_NE(a, nullptr) << classe << " " << chave;
      EXPECT_FALSE(a->icon().isNull()) << classe << " " << chave;
      EXPECT_EQ(a->icon().cacheKey(), CV2004RotinasBase::ListaImgGlobal().value(QString::fromLatin1(chave)).cacheKey())
          << classe << " " << chave;
    }
    for (QPushButton *b : w->findChildren<QPushButton *>())
      EXPECT_FALSE(b->isDefault() || b->autoDefault()) << classe;
  }
  // A company box reached selects its whole text, for typing over.
  auto *contacto = c<QLineEdit>(qp, QStringLiteral("EcrTxt_11"));
  contacto->setText(QStringLiteral("Maria Contabilista"));
  c(qp, QStringLiteral("EcrTxt_12"))->setFocus();
  QApplication::processEvents();
  ASSERT_FALSE(contacto->hasSelectedText());
  contacto->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  ASSERT_TRUE(contacto->hasFocus());
  EXPECT_EQ(contacto->selectedText(), QStringLiteral("Maria Contabilista"));
  // The money is grouped in thousands, the year is not.
  auto *capital = c<QDoubleSpinBox>(qp, QStringLiteral("EcrValor_0"));
  auto *ano = c<QDoubleSpinBox>(qp, QStringLiteral("EcrValor_5"));
  capital->setValue(1234567.5);
  ano->setValue(1987);
  EXPECT_TRUE(capital->text().contains(capital->locale().groupSeparator())) << capital->text().toStdString();
  EXPECT_EQ(ano->text(), QStringLiteral("1987"));
}

// Each window opens, from its menu entry, at the size its frames ask, centred
// in the main window's area when that size fits it (the whole data form shows
// once its data are prepared), and maximised when it does not.
TEST_P(CensoFluxo, EachWindowOpensCentredAsLargeAsItsContentsOrMaximisedWhenTheyDoNotFit) {
  ScriptedDialogs dialogos;
  const std::pair<const char *, const char *> janelas[] = {{"Anterior a 2010", "frmQPessoal"},
                                                           {"RU - Anexo a) em 2010", "frmQPBolsa"},
                                                           {"RU - Anexo a) em 2011", "frmQPBolsa12"}};
  auto *area = janela->findChild<QMdiArea *>(QStringLiteral("mdiArea"));
  ASSERT_NE(area, nullptr);
  for (int n = 0; n < 3; ++n) {
    const char *classe = janelas[n].second;
    frmQPessoal *w = abre(n, janelas[n].first, classe);
    ASSERT_NE(w, nullptr);
    QApplication::processEvents();
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_FALSE(sub->isMaximized()) << classe;
    const QSize minimo = w->minimumSizeHint();
    EXPECT_GE(w->width(), minimo.width()) << classe;
    EXPECT_GE(w->height(), minimo.height()) << classe;
    auto *form = w->findChild<QWidget *>(QStringLiteral("FrForm"));
    EXPECT_TRUE(w->rect().contains(QRect(form->mapTo(w, QPoint(0, 0)), form->size()))) << classe;
    EXPECT_GE(form->height(), form->minimumSizeHint().height()) << classe;
    EXPECT_GE(form->width(), form->minimumSizeHint().width()) << classe;
    const QRect espaco = area->viewport()->rect();
    EXPECT_TRUE(espaco.contains(sub->geometry())) << classe;
    // Centred: as much room on either side, to the pixel the halving drops.
    const QRect g = sub->geometry();
    EXPECT_LE(std::abs(g.left() - (espaco.width() - g.right() - 1)), 1) << classe;
    EXPECT_LE(std::abs(g.top() - (espaco.height() - g.bottom() - 1)), 1) << classe;
    fecha(w);
  }
  // In the main window at its smallest the census window before 2010, the
  // largest, does not fit: it opens maximised.
  janela->resize(janela->minimumSize().expandedTo(QSize(1, 1)));
  QApplication::processEvents();
  frmQPessoal *qp = abre(0, janelas[0].first, janelas[0].second);
  ASSERT_NE(qp, nullptr);
  QApplication::processEvents();
  auto *sub = qobject_cast<QMdiSubWindow *>(qp->parentWidget());
  ASSERT_NE(sub, nullptr);
  EXPECT_TRUE(sub->isMaximized()) << area->viewport()->width() << "x" << area->viewport()->height();
  EXPECT_EQ(sub->geometry(), area->viewport()->rect());
}

// A worker-pool window that finds the worker table in the census layout lays
// it out anew, as a new year has it, its rows lost, and works as usual; the
// census window before 2010 keeps the table as it is. A table that cannot be
// laid out anew leaves the window blocked with the database's reason, only
// Close and the toolbar at hand, and the table untouched.
TEST_P(CensoFluxo, TheWorkerPoolWindowsLayAnOlderWorkerTableOutAnewOrStayBlockedWithTheReason) {
  ScriptedDialogs dialogos;
  const auto censo = [this] {
    ASSERT_TRUE(ligacao->exec(QStringLiteral("DROP TABLE QPessoal_Trab")));
    ASSERT_TRUE(ligacao->exec(QStringLiteral(
        "CREATE TABLE QPessoal_Trab (IdEmp INTEGER, IdEstabTrab INTEGER, IdIRCTTrab INTEGER, IdTrab INTEGER, "
        "RemBase NUMERIC(19,4), RemPremio NUMERIC(19,4), RemExtra NUMERIC(19,4), RemIrreg NUMERIC(19,4), "
        "HorasNormais NUMERIC(19,4), HorasExtra NUMERIC(19,4), PTN NUMERIC(19,4), ControloBase SMALLINT, "
        "NLinhaTrab INTEGER, Registo VARCHAR(10), ControloData VARCHAR(10), ControloUser VARCHAR(10))")));
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO QPessoal_Trab (IdEmp, IdTrab, RemBase) VALUES (1, 1, 900)")));
  };
  const auto minusculas = [](QStringList l) {
    for (QString &x : l)
      x = x.toLower();
    return l;
  };
  const TableDef *declarada = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("QPessoal_Trab"));
  ASSERT_NE(declarada, nullptr);
  QStringList colunasNovas;
  for (const ColumnDef &col : declarada->columns)
    colunasNovas << col.name.toLower();
  const auto conta = [this] { return ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM QPessoal_Trab")).toInt(); };

  ASSERT_NO_FATAL_FAILURE(censo());
  frmQPessoal *qp = abre(0, "Anterior a 2010", "frmQPessoal");
  ASSERT_NE(qp, nullptr);
  EXPECT_FALSE(ligacao->columnExists(QStringLiteral("QPessoal_Trab"), QStringLiteral("horas_remun_Out")));
  EXPECT_EQ(conta(), 1);
  fecha(qp);

  const std::pair<const char *, const char *> pools[] = {{"RU - Anexo a) em 2010", "frmQPBolsa"},
                                                         {"RU - Anexo a) em 2011", "frmQPBolsa12"}};
  for (int n = 1; n <= 2; ++n) {
    const char *classe = pools[n - 1].second;
    ASSERT_NO_FATAL_FAILURE(censo());
    const qsizetype vistas = dialogos.shown().size();
    frmQPessoal *ru = abre(n, pools[n - 1].first, classe);
    ASSERT_NE(ru, nullptr);
    EXPECT_EQ(dialogos.shown().size(), vistas) << classe << ": the table is laid out without a word";
    EXPECT_EQ(minusculas(ligacao->columns(QStringLiteral("QPessoal_Trab"))), colunasNovas) << classe;
    EXPECT_EQ(conta(), 0) << classe;
    // The calculation fills the table laid out anew.
    periodo(ru, CensoTeste::kPeriodo);
    dialogos.answer(true, QStringLiteral("Confirma o processamento da Bolsa Trabalhadores"));
    dialogos.acknowledge(QStringLiteral("CALCULOS CONCLUÍDOS COM SUCESSO"));
    c<QPushButton>(ru, QStringLiteral("botao_2"))->click();
    EXPECT_EQ(dialogos.pending(), 0) << classe;
    EXPECT_EQ(conta(), 11) << classe;
    // The columns the pool leaves unwritten hold no value of their own.
    EXPECT_EQ(ligacao
                  ->scalar(QStringLiteral("SELECT COUNT(*) FROM QPessoal_Trab WHERE RemBase IS NULL AND "
                                          "ControloBase IS NULL AND CodEstabTrab IS NULL"))
                  .toInt(),
              11)
        << classe;
    fecha(ru);
  }

  // Something the window cannot drop as a table stands under the worker table's name.
  ASSERT_TRUE(ligacao->exec(QStringLiteral("DROP TABLE QPessoal_Trab")));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("CREATE VIEW QPessoal_Trab AS SELECT 1 AS IdEmp, 5 AS IdTrab")));
  const qsizetype vistas = dialogos.shown().size();
  frmQPessoal *ru = abre(1, "RU - Anexo a) em 2010", "frmQPBolsa", true);
  ASSERT_NE(ru, nullptr);
  const QString capa = c<QLabel>(ru, QStringLiteral("Label2"))->text();
  EXPECT_TRUE(capa.startsWith(QStringLiteral("FALHA ALTERAR TABELA:"))) << capa.toStdString();
  EXPECT_GT(capa.size(), QStringLiteral("FALHA ALTERAR TABELA:").size()) << "the database's reason follows";
  EXPECT_EQ(dialogos.shown().size(), vistas) << "told under the cover only";
  EXPECT_FALSE(c(ru, QStringLiteral("FrForm"))->isVisible());
  EXPECT_FALSE(c(ru, QStringLiteral("FrForm"))->isEnabled());
  EXPECT_TRUE(c(ru, QStringLiteral("frTapa"))->isVisible());
  auto *fechar = c<QPushButton>(ru, QStringLiteral("botao_1"));
  EXPECT_TRUE(fechar->isVisible() && fechar->isEnabled());
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT IdTrab FROM QPessoal_Trab")).toInt(), 5);
  fecha(ru);
  EXPECT_TRUE(janela->findChildren<frmQPessoal *>().isEmpty());
}

// A year database out of reach when a census window opens: the opening ends
// with the main window's "FALHA AO TENTAR CARREGAR NOVO ECRÃ" and the reason,
// and no window stays open (none blocked under a cover asking for the update).
TEST_P(CensoFluxo, AYearDatabaseOutOfReachEndsTheOpeningAndOpensNoWindow) {
  const QString contadas = janela->Tag();
  const QString ano = sessao.LigacaoAno;
  for (int n = 0; n <= 2; ++n) {
    SCOPED_TRACE(n);
    ScriptedDialogs dialogos;
    sessao.LigacaoAno = QStringLiteral("Provider=Nenhum;DATABASE=inexistente");
    dialogos.answerError(false, QStringLiteral("FALHA AO TENTAR CARREGAR NOVO ECRÃ"));
    janela->item(QStringLiteral("mnuQPessoal"), n)->trigger();
    QApplication::processEvents();
    // Past the preparation's 500 ms: nothing is left to prepare.
    QTest::qWait(700);
    sessao.LigacaoAno = ano;
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_TRUE(dialogos.messages().isEmpty());
    ASSERT_EQ(dialogos.errors().size(), 1);
    EXPECT_TRUE(dialogos.errors().constFirst().text.startsWith(QStringLiteral("FALHA AO TENTAR CARREGAR NOVO ECRÃ")));
    EXPECT_FALSE(dialogos.errors().constFirst().errorDescription.isEmpty()) << "the reason told";
    EXPECT_TRUE(janela->findChildren<frmQPessoal *>().isEmpty());
    EXPECT_TRUE(janela->ToolbarVisible());
    EXPECT_EQ(janela->Tag(), contadas) << "no child window counted";
  }
}

// The right is the menu entry's: the window's operations ask none of their own, so a clerk whose right is
// taken away while the window is open still saves and calculates in it.
TEST_P(CensoFluxo, TheOperationsAskNoRightOfTheirOwn) {
  ScriptedDialogs dialogos;
  frmQPessoal *qp = abre(0, "Anterior a 2010", "frmQPessoal");
  ASSERT_NE(qp, nullptr);
  periodo(qp, CensoTeste::kPeriodo);
  estado = utilizador({});
  QTest::keyClicks(c<QLineEdit>(qp, QStringLiteral("EcrTxt_11")), QStringLiteral("Maria"));
  dialogos.answer(true, QStringLiteral("CONFIRMA A EXECUÇÃO DE CALCULOS"));
  dialogos.acknowledge(QStringLiteral("CALCULOS CONCLUÍDOS COM SUCESSO"));
  c<QPushButton>(qp, QStringLiteral("botao_2"))->click();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.shown().size(), 2u);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM QPessoal_Trab")).toInt(), 11);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT ContactoNomeEmp FROM QPessoal")).toString(),
            QStringLiteral("Maria"));
}

// Each census window counts among the main window's child windows: the main
// toolbar comes back when the last one closes. Every activation reads the
// periods with slips again, the chosen one staying chosen.
TEST_P(CensoFluxo, TheWindowsCountAmongTheChildWindowsAndReadThePeriodsAtEachActivation) {
  ScriptedDialogs dialogos;
  EXPECT_TRUE(janela->ToolbarVisible());
  frmQPessoal *qp = abre(0, "Anterior a 2010", "frmQPessoal");
  ASSERT_NE(qp, nullptr);
  EXPECT_FALSE(janela->ToolbarVisible());
  auto *periodos = c<QComboBox>(qp, QStringLiteral("EcrCombo"));
  const int antes = periodos->count();
  const int outro = 2;
  ASSERT_LT(periodos->findData(outro), 0);
  periodo(qp, CensoTeste::kPeriodo);
  frmQPessoal *ru = abre(1, "RU - Anexo a) em 2010", "frmQPBolsa");
  ASSERT_NE(ru, nullptr);
  EXPECT_EQ(janela->Tag(), QStringLiteral("2"));

  // A slip of another period, and one of a negative period, made meanwhile.
  for (int p : {outro, -1})
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Recibos (IdPessoa, NumPeriodo) VALUES (1, ?)"), {p}))
        << ligacao->lastError().toStdString();
  auto *sub = qobject_cast<QMdiSubWindow *>(qp->parentWidget());
  sub->mdiArea()->setActiveSubWindow(sub);
  QApplication::processEvents();
  EXPECT_EQ(periodos->count(), antes + 1);
  EXPECT_GE(periodos->findData(outro), 0);
  EXPECT_LT(periodos->findData(-1), 0);
  EXPECT_EQ(periodos->currentData().toInt(), CensoTeste::kPeriodo);

  // The first closed leaves the toolbar hidden; the last brings it back.
  // Each close fills the company panel behind the windows again.
  auto *empresaPainel = janela->Logo()->findChild<QLabel *>(QStringLiteral("lblEmpresa"));
  ASSERT_NE(empresaPainel, nullptr);
  estado.AppEmpresa = QStringLiteral("Exemplo Renomeada, Lda");
  EXPECT_NE(empresaPainel->text(), estado.AppEmpresa);
  c<QPushButton>(qp, QStringLiteral("botao_1"))->click();
  QApplication::processEvents();
  QTest::qWait(0);
  EXPECT_FALSE(janela->ToolbarVisible());
  EXPECT_EQ(janela->Tag(), QStringLiteral("1"));
  EXPECT_EQ(empresaPainel->text(), estado.AppEmpresa);
  c<QPushButton>(ru, QStringLiteral("botao_1"))->click();
  QApplication::processEvents();
  QTest::qWait(0);
  EXPECT_TRUE(janela->ToolbarVisible());
  EXPECT_EQ(janela->Tag(), QStringLiteral("0"));
}

// Enter moves on as Tab does from a text box, a number box and a list, and
// never clicks a button.
TEST_P(CensoFluxo, EnterMovesToTheNextControlFromEveryKindOfBox) {
  ScriptedDialogs dialogos;
  frmQPessoal *qp = abre(0, "Anterior a 2010", "frmQPessoal");
  ASSERT_NE(qp, nullptr);
  qobject_cast<QMdiSubWindow *>(qp->parentWidget())->showMaximized();
  QApplication::processEvents();
  for (const char *nome : {"EcrTxt_11", "EcrValor_0", "cvCombo_0", "DTEmi"}) {
    QWidget *caixa = c(qp, QString::fromLatin1(nome));
    caixa->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(caixa->hasFocus() || caixa->isAncestorOf(QApplication::focusWidget())) << nome;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QApplication::processEvents();
    QWidget *agora = QApplication::focusWidget();
    EXPECT_TRUE(agora && agora != caixa && !caixa->isAncestorOf(agora)) << nome;
  }
  // On a button Enter moves on too, and clicks nothing.
  c<QPushButton>(qp, QStringLiteral("botao_2"))->setFocus();
  QTest::keyClick(c<QPushButton>(qp, QStringLiteral("botao_2")), Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_TRUE(dialogos.shown().isEmpty());
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM QPessoal_Trab")).toInt(), 0);
}

INSTANTIATE_TEST_SUITE_P(Engines, CensoFluxo, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL),
                         [](const ::testing::TestParamInfo<DbEngine> &i) {
                           return testdb::engineName(i.param).toStdString();
                         });

} // namespace
