// The designer's test window on both engines: the design it is given run as
// written, its own toolbar, keys and exports, and the caller's filter that no
// window sets.
#include "ExecucaoListagem.h"
#include "ListaPreviewJanela.h"

#include <QHelpEvent>
#include <QToolTip>

using namespace lista_preview;

// The designer's test of the design it holds: the defaults as written, no
// mail, no printer choice; a design without a valid record cannot run.
TEST_P(ListaPreview, TheDesignersTestRunsTheDesignItIsGiven) {
  ScriptedDialogs dialogos;
  const QByteArray definicao = desenho_exemplo::definicao(
      77, s("Ensaio"),
      s("SELECT Seccao, Categoria, Nome, Valor, Codigo FROM Vendas WHERE [!T!Seccao:=:Secção{LOJA}] "
        "AND [!T!Nome:<>:Excepto{P:1}] /* <#EMAIL#> a@b.pt <#/EMAIL#> */"),
      {s("Seccao"), s("Categoria"), s("Nome"), s("Valor"), s("Codigo")});
  // The time-out shown is the report time-out last chosen (30 at the least).
  const int tempoAntes = ExecucaoListagem::TempoRelatorio();
  const auto repoeTempo = qScopeGuard([&] { ExecucaoListagem::TempoRelatorio() = tempoAntes; });
  ExecucaoListagem::TempoRelatorio() = 60;
  janela = frm2004ListaNewTeste::Abre(nullptr, 77, definicao, *conn);
  ASSERT_TRUE(janela);
  auto *ecra = qobject_cast<frm2004ListaModPrev *>(janela->paginaFiltro());
  ASSERT_TRUE(ecra);
  EXPECT_EQ(ecra->findChild<QSpinBox *>(s("TmpCn"))->value(), 60);
  EXPECT_EQ(janela->windowModality(), Qt::ApplicationModal);
  EXPECT_FALSE(ecra->ModoEmail());
  EXPECT_TRUE(ecra->TBar()->findChild<QAction *>(s("VISUALIZAR")));
  EXPECT_FALSE(ecra->ListaPrinters()->isVisible());
  EXPECT_EQ(qobject_cast<QLineEdit *>(ecra->painel()->entrada(2))->text(), s("P:1")) << "shown as written";
  EXPECT_EQ(aspecto::verifica(janela, s("frm2004ListaNewTeste")), QStringList());
  // The test window's own captions.
  QStringList rotulos;
  for (const QLabel *l : ecra->findChildren<QLabel *>())
    rotulos << l->text();
  for (const char *r : {" Listagem Nº ", " Versão : ", "de", " Emissão : ", " T.Ligação : ", "Seg."})
    EXPECT_TRUE(rotulos.contains(QString::fromUtf8(r))) << r;
  EXPECT_EQ(ecra->botao(1)->text(), s("&Imprimir"));
  ASSERT_TRUE(corre(ecra, ecra->botao(0)));
  EXPECT_EQ(aspecto::verifica(janela, s("frm2004ListaNewTeste (mapa)")), QStringList());
  // The pages' toolbar of the test: no print-all or about button, its own tips, no key hints,
  // and none of the viewer's zoom or print keys.
  EXPECT_FALSE(janela->botao(s("IMPRIMIR"))->isVisible());
  EXPECT_FALSE(janela->botao(s("ABOUT")));
  EXPECT_EQ(janela->botao(s("PRINT"))->toolTip(), s("Imprimir"));
  const auto dicaMostrada = [](QWidget *b) {
    QHelpEvent pedido(QEvent::ToolTip, QPoint(2, 2), b->mapToGlobal(QPoint(2, 2)));
    QApplication::sendEvent(b, &pedido);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
  };
  for (const char *chave : {"ZOOM-", "ZOOM+", "HELP", "SAIR"})
    EXPECT_EQ(dicaMostrada(janela->Toolbar1()->widgetForAction(janela->botao(s(chave)))), QString()) << chave;
  QToolTip::hideText();
  EXPECT_FALSE(janela->StBarView()->isVisible());
  const int zoom = janela->arv()->zoom();
  for (const Qt::Key tecla : {Qt::Key_F8, Qt::Key_F9, Qt::Key_F10, Qt::Key_F11})
    QTest::keyClick(janela->arv(), tecla);
  EXPECT_EQ(janela->arv()->zoom(), zoom) << "no zoom keys";
  QTemporaryDir d;
  QString erro;
  ASSERT_TRUE(ecra->ExportPDF(d.filePath(s("e.pdf")), erro)) << erro.toStdString();
  const QString texto = desenho_exemplo::textoPdf(d.filePath(s("e.pdf")));
  EXPECT_TRUE(texto.contains(s("Ensaio")) && texto.contains(s("Ana"))) << texto.toStdString();
  EXPECT_FALSE(texto.contains(s("Nome01")));

  // The export menu writes straight to the file the user names, with the
  // test window's own dialog and texts, never the export window.
  bool janelaExportacao = false;
  frm2004ArPreview::setExportHandler([&](const frm2004ArPreview::ExportRequest &) { janelaExportacao = true; });
  auto *menu = janela->findChild<QMenu *>(s("EXPORTMENU"));
  ASSERT_TRUE(menu);
  EXPECT_EQ(menu->findChild<QAction *>(s("TXT"))->text(), s("Documento &Texto(;)"));
  EXPECT_EQ(menu->findChild<QAction *>(s("TXT2"))->text(), s("Documento Texto Plano"));
  EXPECT_EQ(menu->actions().first()->text(), s("Microsoft &Excel"));
  QStringList dialogosVistos;
  QString resposta;
  const frm2004ListaModPrev::EscolheFicheiro escolha = frm2004ListaModPrev::escolheFicheiro();
  frm2004ListaModPrev::escolheFicheiro() = [&](QWidget *, const QString &t, const QString &f) {
    dialogosVistos << t + s(" | ") + f;
    return resposta;
  };
  struct Caso {
    const char *chave, *escolhido, *escrito, *dialogo;
  };
  for (const Caso &c : {Caso{"EXCEL", "t.xls", "t.xls", "Export to Excel | Excel Format (*.xls)"},
                        Caso{"PDF", "t.pdf", "t.pdf", "Export to PDF | Portable Document Format (*.PDF)"},
                        Caso{"HTML", "mapa.HTM", "mapa.html", "Export to HTML | Hyper Text Mark-Up Language (*.HTM)"},
                        Caso{"HTML", "a.HTM.HTM", "a.HTM.html", "Export to HTML | Hyper Text Mark-Up Language (*.HTM)"},
                        Caso{"RTF", "t.rtf", "t.rtf", "Export to RTF | Rich Text Format (*.RTF)"},
                        Caso{"TXT", "t.txt", "t.txt", "Exportar para TXT | Ficheiro de Texto(*.txt)"},
                        Caso{"TXT2", "u.txt", "u.txt", "Exportar para TXT | Ficheiro de Texto(*.txt)"}}) {
    dialogosVistos.clear();
    resposta = d.filePath(s(c.escolhido));
    menu->findChild<QAction *>(s(c.chave))->trigger();
    EXPECT_EQ(dialogosVistos, QStringList{s(c.dialogo)}) << c.chave;
    EXPECT_TRUE(QFileInfo(d.filePath(s(c.escrito))).size() > 0) << c.chave << " " << c.escrito;
  }
  // A cancelled dialog writes nothing.
  const QStringList antes = ficheiros(d.path());
  resposta.clear();
  menu->findChild<QAction *>(s("PDF"))->trigger();
  EXPECT_EQ(ficheiros(d.path()), antes);
  EXPECT_FALSE(janelaExportacao);
  frm2004ArPreview::setExportHandler({});
  frm2004ListaModPrev::escolheFicheiro() = escolha;

  janela->toolbarClick(s("FILTRAR"));
  EXPECT_TRUE(janela->mostraFiltro());
  janela->close();

  janela = frm2004ListaNewTeste::Abre(nullptr, 77, QByteArray("lixo"), *conn);
  ecra = qobject_cast<frm2004ListaModPrev *>(janela->paginaFiltro());
  EXPECT_EQ(ecra->lblMsg()->text(), s("LISTAGEM INVÁLIDA/NÃO RECONHECIDA"));
  EXPECT_FALSE(ecra->botao(0)->isEnabled());
  EXPECT_FALSE(ecra->TBar()->findChild<QAction *>(s("VISUALIZAR"))->isEnabled());
  EXPECT_TRUE(ecra->botao(2)->isEnabled());
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

// A design whose SQL waits for its caller's filter ("[$$]") lists no row,
// in the designer's test and in the entry's run alike: no window sets one.
TEST_P(ListaPreview, TheDesignersTestGivesTheCallersFilterNoRow) {
  ScriptedDialogs dialogos;
  const QByteArray definicao = desenho_exemplo::definicao(
      78, s("Filtro"), s("SELECT Seccao, Categoria, Nome, Valor, Codigo FROM Vendas WHERE [$$]"),
      {s("Seccao"), s("Categoria"), s("Nome"), s("Valor"), s("Codigo")});
  janela = frm2004ListaNewTeste::Abre(nullptr, 78, definicao, *conn);
  ASSERT_TRUE(janela);
  auto *ecra = qobject_cast<frm2004ListaModPrev *>(janela->paginaFiltro());
  ASSERT_TRUE(ecra);
  ASSERT_TRUE(corre(ecra, ecra->botao(0)));
  QTemporaryDir d;
  QString erro;
  ASSERT_TRUE(ecra->ExportPDF(d.filePath(s("t.pdf")), erro)) << erro.toStdString();
  const QString teste = desenho_exemplo::textoPdf(d.filePath(s("t.pdf")));
  EXPECT_TRUE(teste.contains(s("Filtro"))) << teste.toStdString();
  EXPECT_FALSE(teste.contains(s("Ana"))) << teste.toStdString();
  janela->close();

  ASSERT_TRUE(
      conn->exec(s("UPDATE Listagens SET ConfListagem = ? WHERE NumListagem = 5200"),
                 {desenho_exemplo::definicao(5200, s("Filtro"),
                                             s("SELECT Seccao, Categoria, Nome, Valor, Codigo FROM Vendas "
                                               "WHERE [$$]"),
                                             {s("Seccao"), s("Categoria"), s("Nome"), s("Valor"), s("Codigo")})}));
  ecra = abre();
  ASSERT_TRUE(ecra);
  ASSERT_TRUE(corre(ecra, ecra->botao(0)));
  ASSERT_TRUE(ecra->ExportPDF(d.filePath(s("e.pdf")), erro)) << erro.toStdString();
  EXPECT_FALSE(desenho_exemplo::textoPdf(d.filePath(s("e.pdf"))).contains(s("Ana")));
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

// Each command of the designer's test, Fechar too, keeps the time-out it
// shows as the reports' one, so the next test window shows it; Escape closes
// the window on neither face.
TEST_P(ListaPreview, TheDesignersTestKeepsItsTimeOutAtEachCommandAndEscapeLeavesItOpen) {
  ScriptedDialogs dialogos;
  const QByteArray definicao =
      desenho_exemplo::definicao(79, s("Tempo"), s("SELECT Seccao, Categoria, Nome, Valor, Codigo FROM Vendas"),
                                 {s("Seccao"), s("Categoria"), s("Nome"), s("Valor"), s("Codigo")});
  const int tempoAntes = ExecucaoListagem::TempoRelatorio();
  const auto repoeTempo = qScopeGuard([&] { ExecucaoListagem::TempoRelatorio() = tempoAntes; });
  ExecucaoListagem::TempoRelatorio() = 60;
  janela = frm2004ListaNewTeste::Abre(nullptr, 79, definicao, *conn);
  ASSERT_TRUE(janela);
  auto *ecra = qobject_cast<frm2004ListaModPrev *>(janela->paginaFiltro());
  ASSERT_TRUE(ecra);
  QTest::keyClick(ecra->botao(2), Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(janela) << "Escape on the parameters";
  EXPECT_TRUE(janela->mostraFiltro());
  ASSERT_TRUE(corre(ecra, ecra->botao(0)));
  QTest::keyClick(janela->arv(), Qt::Key_Escape);
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  ASSERT_TRUE(janela) << "Escape on the pages";
  EXPECT_FALSE(janela->mostraFiltro());
  janela->toolbarClick(s("FILTRAR"));
  ecra->findChild<QSpinBox *>(s("TmpCn"))->setValue(77);
  ecra->botao(2)->click();
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(janela) << "Fechar closes it";
  EXPECT_EQ(ExecucaoListagem::TempoRelatorio(), 77);
  janela = frm2004ListaNewTeste::Abre(nullptr, 79, definicao, *conn);
  ASSERT_TRUE(janela);
  ecra = qobject_cast<frm2004ListaModPrev *>(janela->paginaFiltro());
  EXPECT_EQ(ecra->findChild<QSpinBox *>(s("TmpCn"))->value(), 77) << "the next test window shows it";
  janela->close();
  EXPECT_TRUE(dialogos.shown().isEmpty());
}
