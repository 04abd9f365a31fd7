// The print filter window on both engines, driven as a clerk drives it: a
// range of slips, the duplicates only, a model whose printer is installed
// under another letter case; "Visualizar" previews exactly those slips and
// "Imprimir" prints them on that printer; Enter moves on and never runs a
// command, Escape goes to "Fechar".
#include "ImpressaoFixture.h"
#include "core/DialogosFicheiro.h"
#include "core/Sessao.h"
#include "payroll/ConfigBase.h"
#include "payslips/ImpressaoRecibos.h"
#include "payslips/ImpressaoRecibosJanelas.h"
#include "payslips/frmFiltraImpressao.h"
#include "platform/report/frm2004ArPreview.h"
#include "platform/sys/PrinterList.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "shell/ClsAppContexto.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiArea>
#include <QPixmap>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTest>
#include <QToolBar>

namespace {

class FiltroImpressaoTest : public ImpressaoTest {
protected:
  void TearDown() override {
    ImpressaoRecibos::definirImpressora({});
    PrinterList::reset();
    QList<QPointer<QWidget>> janelas;
    for (QWidget *w : QApplication::topLevelWidgets())
      if (qobject_cast<frm2004ArPreview *>(w) || qobject_cast<frmFiltraImpressao *>(w))
        janelas << w;
    for (const QPointer<QWidget> &w : janelas)
      delete w.data();
    ImpressaoTest::TearDown();
  }
  template <class T> T *filho(QWidget *w, const char *nome) {
    T *c = w->findChild<T *>(QString::fromLatin1(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
  }
  void escreve(QWidget *w, const char *caixa, const QString &texto) {
    auto *e = filho<QLineEdit>(w, caixa);
    e->setFocus();
    e->selectAll();
    QTest::keyClicks(e, texto);
    QTest::keyClick(e, Qt::Key_Return);
    QApplication::processEvents();
  }
  static QStringList textos(const ReportDocument &d) {
    QStringList t;
    for (const ReportPage &p : d.pages)
      t << p.texts().join(QLatin1Char('\n'));
    return t;
  }
  void escolheModelo(QWidget *w, const char *codigo) {
    auto *modelos = filho<QComboBox>(w, "EcrComboMod");
    const int i = modelos->findData(QString::fromLatin1(codigo));
    ASSERT_GE(i, 0) << codigo;
    modelos->setCurrentIndex(i);
    emit modelos->activated(i);
  }
  // The preview "Visualizar" opens (the one before it closed).
  frm2004ArPreview *visualiza(QWidget *w) {
    for (QWidget *t : QApplication::topLevelWidgets())
      if (auto *p = qobject_cast<frm2004ArPreview *>(t))
        delete p;
    QTest::mouseClick(filho<QPushButton>(w, "botao_0"), Qt::LeftButton);
    frm2004ArPreview *preview = nullptr;
    for (QWidget *t : QApplication::topLevelWidgets())
      if (auto *p = qobject_cast<frm2004ArPreview *>(t))
        preview = p;
    QApplication::processEvents(); // the preview lays the pages out
    return preview;
  }
};

TEST_P(FiltroImpressaoTest, ARangeIsPreviewedAndPrintedAsChosen) {
  PrinterList::setFixed({QStringLiteral("Laser Sala"), QStringLiteral("Jacto")}, QStringLiteral("Jacto"));
  exec(QStringLiteral("UPDATE Modelos SET ImpressoraModelo = 'LASER SALA' WHERE CodModelo = 'RECCURTO'"));
  // The program's image list: each toolbar key takes its picture.
  QPixmap vermelho(16, 16);
  vermelho.fill(Qt::red);
  const QStringList chaves{QStringLiteral("PREVIEW"), QStringLiteral("IMPRIMIR"), QStringLiteral("SAIR"),
                           QStringLiteral("HELP")};
  for (const QString &k : chaves)
    CV2004RotinasBase::ListaImgGlobal().insert(k, QIcon(vermelho));
  const auto semImagens = qScopeGuard([&] {
    for (const QString &k : chaves)
      CV2004RotinasBase::ListaImgGlobal().remove(k);
  });
  const QList<Esperado> todos = esperados();
  QWidget *janela = ImpressaoRecibos::abreFiltro(*conn, 3, QStringLiteral(" MARÇO "));
  ASSERT_NE(janela, nullptr);
  auto *w = qobject_cast<frmFiltraImpressao *>(janela);
  QApplication::processEvents();
  for (QAction *a : {w->TeclaPreview(), w->TeclaImprimir(), w->TeclaSair(), w->TeclaAjuda()})
    EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Imprimir Recibos do Período 3 - MARÇO"));
  EXPECT_EQ(filho<QLineEdit>(w, "EcrTxt_0")->text(), QString::number(todos.first().numero));
  EXPECT_EQ(filho<QLineEdit>(w, "EcrTxt_1")->text(), QString::number(todos.last().numero));
  auto *listPrinters = filho<QComboBox>(w, "ListPrinters");
  EXPECT_EQ(listPrinters->currentText(), QStringLiteral("Jacto"));

  // Slips 3 to 5, duplicates, the short model: its printer comes with it.
  escreve(w, "EcrTxt_0", QString::number(todos.at(2).numero));
  EXPECT_TRUE(filho<QLineEdit>(w, "EcrTxt_1")->hasFocus()) << "Enter moves on";
  escreve(w, "EcrTxt_1", QString::number(todos.at(4).numero) + QStringLiteral("A"));
  QTest::mouseClick(filho<QRadioButton>(w, "OptVias_2"), Qt::LeftButton, {}, QPoint(8, 8));
  auto *modelos = filho<QComboBox>(w, "EcrComboMod");
  const int curto = modelos->findData(QStringLiteral("RECCURTO"));
  ASSERT_GE(curto, 0);
  modelos->setCurrentIndex(curto);
  emit modelos->activated(curto);
  EXPECT_EQ(listPrinters->currentText(), QStringLiteral("Laser Sala"));
  EXPECT_EQ(QApplication::topLevelWidgets().size(), QApplication::topLevelWidgets().size());
  for (QWidget *t : QApplication::topLevelWidgets())
    EXPECT_EQ(qobject_cast<frm2004ArPreview *>(t), nullptr) << "Enter ran no command";

  QTest::mouseClick(filho<QPushButton>(w, "botao_0"), Qt::LeftButton);
  frm2004ArPreview *preview = nullptr;
  for (QWidget *t : QApplication::topLevelWidgets())
    if (auto *p = qobject_cast<frm2004ArPreview *>(t))
      preview = p;
  ASSERT_NE(preview, nullptr);
  QApplication::processEvents(); // the preview lays the pages out
  EXPECT_EQ(preview->arv()->document().printerName, QStringLiteral("Laser Sala"))
      << "the preview's pages print on the printer chosen";
  const QStringList vistas = textos(preview->arv()->document());
  ASSERT_EQ(vistas.size(), 3);
  for (int i = 0; i < 3; ++i) {
    EXPECT_TRUE(vistas.at(i).contains(todos.at(2 + i).nome));
    EXPECT_TRUE(vistas.at(i).contains(QStringLiteral("DUPLICADO")));
    EXPECT_FALSE(vistas.at(i).contains(QStringLiteral("ORIGINAL")));
    EXPECT_TRUE(vistas.at(i).contains(euros(todos.at(2 + i).liquido)));
  }

  QList<ReportDocument> impressos;
  ImpressaoRecibos::definirImpressora([&impressos](const ReportDocument &d, QString &) {
    impressos << d;
    return true;
  });
  QTest::mouseClick(filho<QPushButton>(w, "botao_1"), Qt::LeftButton);
  ASSERT_EQ(impressos.size(), 1);
  EXPECT_EQ(impressos.first().printerName, QStringLiteral("Laser Sala"));
  EXPECT_EQ(textos(impressos.first()), vistas);
  EXPECT_TRUE(w->isVisible()) << "the window stays open with its choices";
  // The toolbar's keys do what the buttons do.
  w->TeclaImprimir()->trigger();
  ASSERT_EQ(impressos.size(), 2);
  EXPECT_EQ(textos(impressos.last()), vistas);

  // Escape goes to "Fechar".
  filho<QLineEdit>(w, "EcrTxt_3")->setFocus();
  QTest::keyClick(filho<QLineEdit>(w, "EcrTxt_3"), Qt::Key_Escape);
  EXPECT_EQ(w->focusWidget(), filho<QPushButton>(w, "botao_2"));
  w->TeclaSair()->trigger();
  EXPECT_FALSE(w->isVisible());
}

// With the workstation's "Utiliza a Impressora por defeito" on, the slips
// keep the system's default printer: neither the printer the box shows nor
// the model's own is applied, to the preview's pages or to a print.
TEST_P(FiltroImpressaoTest, WithTheWorkstationsDefaultPrinterOnTheChosenOneHasNoEffect) {
  PrinterList::setFixed({QStringLiteral("Laser Sala"), QStringLiteral("Jacto")}, QStringLiteral("Jacto"));
  exec(QStringLiteral("UPDATE Modelos SET ImpressoraModelo = 'LASER SALA' WHERE CodModelo = 'RECCURTO'"));
  const bool antes = Sessao::atual().ImpressaoDirecta;
  const auto repoe = qScopeGuard([antes] { Sessao::atual().ImpressaoDirecta = antes; });
  for (const bool defeito : {false, true}) {
    SCOPED_TRACE(defeito);
    Sessao::atual().ImpressaoDirecta = defeito;
    QWidget *w = ImpressaoRecibos::abreFiltro(*conn, 3, QStringLiteral("MARÇO"));
    ASSERT_NE(w, nullptr);
    QApplication::processEvents();
    escolheModelo(w, "RECCURTO");
    EXPECT_EQ(filho<QComboBox>(w, "ListPrinters")->currentText(), QStringLiteral("Laser Sala"));
    const QString esperada = defeito ? QString() : QStringLiteral("Laser Sala");
    frm2004ArPreview *preview = visualiza(w);
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->arv()->document().printerName, esperada);
    QList<ReportDocument> impressos;
    ImpressaoRecibos::definirImpressora([&impressos](const ReportDocument &d, QString &) {
      impressos << d;
      return true;
    });
    QTest::mouseClick(filho<QPushButton>(w, "botao_1"), Qt::LeftButton);
    ImpressaoRecibos::definirImpressora({});
    ASSERT_EQ(impressos.size(), 1);
    EXPECT_EQ(impressos.first().printerName, esperada);
    delete preview;
    delete w;
  }
}

// The two fixed slips' company block: the standard one every item of the
// current company, its second name line under its name; the special one the
// second name line, telephone and registry office of the installation's own
// company (the accounting office), the name and tax number of the current one.
TEST_P(FiltroImpressaoTest, TheFixedSlipsTakeTheirCompanyBlockFromTheCompanyOrTheInstallation) {
  ClsAppContexto &a = ClsAppContexto::atual();
  const QStringList antes{a.AppEmpObs(),  a.AppEmpTelefone(),   a.AppEmpConservatoria(),
                          a.EmpresaObs(), a.EmpresaTelefones(), a.EmpresaConservatoria()};
  const auto repoe = qScopeGuard([&a, antes] {
    a.setAppEmpObs(antes[0]);
    a.setAppEmpTelefone(antes[1]);
    a.setAppEmpConservatoria(antes[2]);
    a.setEmpresaObs(antes[3]);
    a.setEmpresaTelefones(antes[4]);
    a.setEmpresaConservatoria(antes[5]);
  });
  const QStringList empresa{QStringLiteral("Serralharia e Caldeiraria"), QStringLiteral("229 000 111"),
                            QStringLiteral("C.R.C. Maia 4411")};
  const QStringList instalacao{QStringLiteral("Gabinete de Contabilidade Central"), QStringLiteral("213 000 222"),
                               QStringLiteral("C.R.C. Lisboa 9922")};
  a.setAppEmpObs(empresa[0]);
  a.setAppEmpTelefone(empresa[1]);
  a.setAppEmpConservatoria(empresa[2]);
  a.setEmpresaObs(instalacao[0]);
  a.setEmpresaTelefones(instalacao[1]);
  a.setEmpresaConservatoria(instalacao[2]);
  QWidget *w = ImpressaoRecibos::abreFiltro(*conn, 3, QStringLiteral("MARÇO"));
  ASSERT_NE(w, nullptr);
  QApplication::processEvents();
  for (const char *modelo : {"RECIBO", "ESPECIAL"}) {
    SCOPED_TRACE(modelo);
    ASSERT_NO_FATAL_FAILURE(escolheModelo(w, modelo));
    frm2004ArPreview *preview = visualiza(w);
    ASSERT_NE(preview, nullptr);
    const QStringList paginas = textos(preview->arv()->document());
    ASSERT_FALSE(paginas.isEmpty());
    const bool especial = QLatin1String(modelo) == QLatin1String("ESPECIAL");
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(paginas.first().contains(empresa[i]), !especial) << empresa[i].toStdString();
      EXPECT_EQ(paginas.first().contains(instalacao[i]), especial) << instalacao[i].toStdString();
    }
    delete preview;
  }
  delete w;
}

// The model chosen in the window is removed from the register before the
// clerk prints (another workstation): both commands name it in the error
// dialog and nothing is shown or printed.
TEST_P(FiltroImpressaoTest, AModelNoLongerRegisteredIsNamedAndNothingIsPrinted) {
  QWidget *janela = ImpressaoRecibos::abreFiltro(*conn, 3, QStringLiteral("MARÇO"));
  ASSERT_NE(janela, nullptr);
  auto *w = qobject_cast<frmFiltraImpressao *>(janela);
  auto *modelos = filho<QComboBox>(w, "EcrComboMod");
  const int curto = modelos->findData(QStringLiteral("RECCURTO"));
  ASSERT_GE(curto, 0);
  modelos->setCurrentIndex(curto);
  emit modelos->activated(curto);
  exec(QStringLiteral("DELETE FROM Modelos WHERE CodModelo = 'RECCURTO'"));
  int impressos = 0;
  ImpressaoRecibos::definirImpressora([&impressos](const ReportDocument &, QString &) {
    ++impressos;
    return true;
  });
  ScriptedDialogs dialogos;
  dialogos.answerError(false, QStringLiteral("[RECCURTO]MODELO DE IMPRESSÃO NÃO REGISTADO"));
  dialogos.answerError(false, QStringLiteral("[RECCURTO]MODELO DE IMPRESSÃO NÃO REGISTADO"));
  QTest::mouseClick(filho<QPushButton>(w, "botao_0"), Qt::LeftButton);
  QTest::mouseClick(filho<QPushButton>(w, "botao_1"), Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.errors().size(), 2);
  EXPECT_EQ(dialogos.errors().first().text, QStringLiteral("[RECCURTO]MODELO DE IMPRESSÃO NÃO REGISTADO"));
  EXPECT_EQ(impressos, 0);
  for (QWidget *t : QApplication::topLevelWidgets())
    EXPECT_EQ(qobject_cast<frm2004ArPreview *>(t), nullptr);
}

// Opened again, the window gives way to a fresh one; it stands at its
// remembered size centred in the main window's client area (below the main
// window's bars, not over the whole main window), or maximised when that area
// is smaller than it; its "HELP" key opens the help.
TEST_P(FiltroImpressaoTest, OneWindowCentredInTheMainWindowsAreaWithItsHelpKey) {
  QMainWindow principal;
  auto *barras = new QToolBar(&principal);
  barras->setFixedHeight(200);
  principal.addToolBar(barras);
  auto *area = new QMdiArea(&principal);
  principal.setCentralWidget(area);
  principal.resize(1000, 800);
  principal.move(40, 30);
  auto *dono = new QWidget;
  area->addSubWindow(dono);
  principal.show();
  QApplication::processEvents();
  QPointer<QWidget> primeira = ImpressaoRecibos::abreFiltro(*conn, 3, QStringLiteral("MARÇO"), dono);
  ASSERT_FALSE(primeira.isNull());
  QWidget *segunda = ImpressaoRecibos::abreFiltro(*conn, 0, QStringLiteral("ANO"), dono);
  ASSERT_NE(segunda, nullptr);
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_TRUE(primeira.isNull()) << "the older window is gone";
  int abertas = 0;
  for (QWidget *t : QApplication::topLevelWidgets())
    abertas += qobject_cast<frmFiltraImpressao *>(t) && t->isVisible();
  EXPECT_EQ(abertas, 1);
  EXPECT_EQ(segunda->windowTitle(), QStringLiteral("Imprimir Recibos do Período 0 - ANO"));
  EXPECT_FALSE(segunda->isMaximized());
  EXPECT_EQ(segunda->size(), QSize(7530 / 15, 5540 / 15).expandedTo(segunda->minimumSize()));
  const QRect cliente(area->viewport()->mapToGlobal(QPoint(0, 0)), area->viewport()->size());
  const QPoint centro = segunda->geometry().center() - cliente.center();
  EXPECT_LE(centro.manhattanLength(), 4) << centro.x() << "," << centro.y();

  // A model without a printer, one not registered, one whose printer is not
  // installed here: the default printer is offered.
  PrinterList::setFixed({QStringLiteral("Laser Sala"), QStringLiteral("Jacto")}, QStringLiteral("Jacto"));
  exec(QStringLiteral("UPDATE Modelos SET ImpressoraModelo = NULL WHERE CodModelo = 'RECCURTO'"));
  exec(QStringLiteral("UPDATE Modelos SET ImpressoraModelo = 'Matricial' WHERE CodModelo = 'RECIBO'"));
  auto *f = qobject_cast<frmFiltraImpressao *>(segunda);
  for (const char *m : {"RECCURTO", "NAOHA", "RECIBO"})
    EXPECT_EQ(f->ImpressoraDoModelo(QString::fromLatin1(m)), QStringLiteral("Jacto")) << m;

  ScriptedDialogs dialogos;
  f->TeclaAjuda()->trigger();
  EXPECT_EQ(dialogos.helps().size(), 1);

  // The main window is taller than the window, its client area is not.
  principal.resize(1000, 560);
  QApplication::processEvents();
  ASSERT_LT(area->viewport()->height(), 5540 / 15);
  auto *pequena = qobject_cast<frmFiltraImpressao *>(ImpressaoRecibos::abreFiltro(*conn, 3, QString(), dono));
  ASSERT_NE(pequena, nullptr);
  EXPECT_TRUE(pequena->isMaximized());
  pequena->close();
}

TEST(FiltroImpressao, NumberBoxes) {
  struct Caso {
    const char *texto;
    int numero;
  } const casos[] = {{"12A", 12}, {"A1", 0}, {"", 0}, {" 7 ", 7}, {"12,5", 12}, {"13.5", 14}, {"-3", -3}};
  for (const Caso &c : casos)
    EXPECT_EQ(frmFiltraImpressao::NumeroDe(QString::fromLatin1(c.texto)), c.numero) << c.texto;
}

// A choice that holds no slip: an empty preview and nothing printed, with no notice either way; a blank
// model with none configured is named as a model that is not registered.
TEST_P(FiltroImpressaoTest, AChoiceWithoutSlipsPreviewsEmptyAndPrintsNothingUnasked) {
  PedidoImpressao p;
  p.Periodo = 5;
  QList<ReportDocument> impressos;
  ImpressaoRecibos::definirImpressora([&impressos](const ReportDocument &d, QString &) {
    impressos << d;
    return true;
  });
  const auto repoe = qScopeGuard([] { ImpressaoRecibos::definirImpressora({}); });
  ScriptedDialogs dialogos;
  EXPECT_TRUE(ImpressaoRecibos::preview(*conn, p, QStringLiteral("RECIBO")));
  QPointer<frm2004ArPreview> preview;
  for (QWidget *t : QApplication::topLevelWidgets())
    if (auto *v = qobject_cast<frm2004ArPreview *>(t))
      preview = v;
  ASSERT_FALSE(preview.isNull());
  QApplication::processEvents();
  EXPECT_EQ(textos(preview->arv()->document()).join(QString()).trimmed(), QString());
  preview->close();
  EXPECT_TRUE(ImpressaoRecibos::imprime(*conn, p, QStringLiteral("RECIBO"), QString()));
  EXPECT_TRUE(impressos.isEmpty());
  EXPECT_TRUE(dialogos.messages().isEmpty());
}

// The print filter and the e-mail window propose the year's configured model: none when it names no model of
// the register (the job then names the configured one as not registered), never another in its place.
TEST_P(FiltroImpressaoTest, TheModelPickersProposeTheYearsConfiguredModelAndNoOther) {
  ConfigBase &config = ConfigBase::daSessao();
  const QString antes = config.ModeloRecibo();
  const auto repoe = qScopeGuard([&] {
    config.setModeloRecibo(antes);
    ImpressaoRecibos::definirImpressora({});
  });
  int impressos = 0;
  ImpressaoRecibos::definirImpressora([&impressos](const ReportDocument &, QString &) {
    ++impressos;
    return true;
  });
  const struct {
    const char *configurado;
    const char *proposto; // empty: no model chosen
  } casos[] = {{"RECCURTO", "RECCURTO"}, {" ESPECIAL ", "ESPECIAL"}, {"", ""}, {"NAOHA", ""}};
  for (const auto &c : casos) {
    SCOPED_TRACE(c.configurado);
    config.setModeloRecibo(QString::fromLatin1(c.configurado));
    const QString proposto = QString::fromLatin1(c.proposto);
    auto *w = qobject_cast<frmFiltraImpressao *>(ImpressaoRecibos::abreFiltro(*conn, 3, QStringLiteral("MARÇO")));
    ASSERT_NE(w, nullptr);
    auto *modelos = filho<QComboBox>(w, "EcrComboMod");
    ASSERT_GT(modelos->findData(QStringLiteral("RECBASE")), -1);
    EXPECT_EQ(modelos->currentIndex(), proposto.isEmpty() ? -1 : modelos->findData(proposto));
    if (QString::fromLatin1(c.configurado) == QLatin1String("NAOHA")) {
      ScriptedDialogs dialogos;
      dialogos.answerError(false, QStringLiteral("[NAOHA]MODELO DE IMPRESSÃO NÃO REGISTADO"));
      QTest::mouseClick(filho<QPushButton>(w, "botao_1"), Qt::LeftButton);
      EXPECT_EQ(dialogos.pending(), 0);
      EXPECT_EQ(impressos, 0);
    }
    delete w;
    bool visto = false;
    quandoAbrir([&](QWidget *m) {
      visto = true;
      auto *e = m->findChild<QComboBox *>(QStringLiteral("EcrComboMod"));
      EXPECT_NE(e, nullptr);
      if (e) {
        EXPECT_EQ(e->currentIndex(), proposto.isEmpty() ? -1 : e->findData(proposto));
      }
      m->findChild<QAction *>(QStringLiteral("SAIR"))->trigger();
    });
    ImpressaoRecibos::abreEmail(*conn, 3, QStringLiteral("MARÇO"), 0);
    EXPECT_TRUE(visto);
  }
}

QV_INSTANTIATE_DB_TEST(FiltroImpressaoTest);

} // namespace
