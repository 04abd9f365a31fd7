// The preview window's outputs on both engines: the window opened at its size
// and place and its pages printed on the printer chosen, the issue date kept
// on closing, the listing written to its file in the writer's window, the
// export window's packs and mails, and an empty page range refused.
#include "ListaPreviewJanela.h"
#include "core/RotinasFormato.h"
#include "platform/sys/DialogService.h"

#include <QCursor>
#include <QMainWindow>

using namespace lista_preview;

// The window opens at its own size on its parameters, with the normal
// pointer, its toolbar's pictures and the printer asked for; the page keys
// stay with the parameter controls there. A run shows the hourglass until
// the pages are in; the pages' toolbar stands in its groups and prints on
// the printer chosen (the default one when the workstation says so).
TEST_P(ListaPreview, TheWindowOpensAtItsSizeAndItsPagesPrintOnThePrinterChosen) {
  ScriptedDialogs dialogos;
  PrinterList::setFixed({s("Balcão"), s("Escritório")}, s("Balcão"));
  QPixmap vermelho(16, 16);
  vermelho.fill(Qt::red);
  CV2004RotinasBase::ListaImgGlobal().insert(s("PREVIEW"), QIcon(vermelho));
  QTemporaryDir d;
  QStringList pedidas;
  const auto antes = frm2004ListaPreview::criaImpressora;
  const auto repoe = qScopeGuard([&] {
    PrinterList::reset();
    CV2004RotinasBase::ListaImgGlobal().remove(s("PREVIEW"));
    frm2004ListaPreview::criaImpressora = antes;
  });
  frm2004ListaPreview::criaImpressora = [&](const QString &nome) {
    pedidas << nome;
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(d.filePath(s("%1.pdf").arg(pedidas.size())));
    return p;
  };
  struct Caso {
    const char *pedida;
    bool padrao;
    const char *lista, *impressa;
    bool isolada = false;
  };
  // The stand-alone preview keeps its list of printers open and showing the
  // one asked for, even where the default printer is the one used.
  for (const Caso &caso :
       {Caso{"Escritório", false, "Escritório", "Escritório"}, Caso{"Sem Tal Impressora", false, "Balcão", "Balcão"},
        Caso{"Escritório", true, "Balcão", ""}, Caso{"Escritório", true, "Escritório", "", true}}) {
    SCOPED_TRACE(caso.pedida);
    frm2004ListaPreview::Instala([&caso] {
      frm2004ListaPreview::Contextos c;
      c.sql.utilizador = c.relatorio.utilizador = s("ANA");
      c.impressoraPadrao = caso.padrao;
      return c;
    });
    auto *ecra = abreCom([&](cls2023ListaVer &v, Cls2004ListaParSql *&p) {
      return v.MostrarListagem(nullptr, 5200, p, false, conn.get(), false, s(caso.pedida), QString(), false,
                               caso.isolada);
    });
    ASSERT_TRUE(ecra);
    EXPECT_EQ(ecra->ListaPrinters()->isEnabled(), !caso.padrao || caso.isolada);
    // 10 600 by 7 000 twips, at 15 to a pixel.
    EXPECT_EQ(janela->minimumSize(), QSize(707, 467));
    EXPECT_EQ(janela->size(), QSize(707, 467));
    EXPECT_EQ(janela->cursor().shape(), Qt::ArrowCursor) << "the parameters wait with the normal pointer";
    EXPECT_FALSE(ecra->TBar()->findChild<QAction *>(s("PREVIEW"))->icon().isNull());
    EXPECT_EQ(ecra->ListaPrinters()->currentText(), s(caso.lista));

    auto *tipo = qobject_cast<QComboBox *>(ecra->painel()->entrada(2));
    ASSERT_TRUE(tipo);
    tipo->setCurrentIndex(0);
    tipo->setFocus();
    QTest::keyClick(tipo, Qt::Key_PageDown);
    EXPECT_EQ(tipo->currentIndex(), 1) << "Page Down is the list's";
    QTest::keyClick(tipo, Qt::Key_PageUp);
    EXPECT_EQ(tipo->currentIndex(), 0);
    QTest::keyClick(tipo, Qt::Key_F11);
    QTest::keyClick(tipo, Qt::Key_F3);
    EXPECT_NE(janela->arv()->zoom(), 200) << "the zoom keys are the pages'";
    EXPECT_FALSE(janela->arv()->isContentsVisible());

    bool ampulheta = false;
    QObject::connect(ecra, &frm2004ListaModPrev::relatorioInicio, ecra,
                     [&] { ampulheta = janela->cursor().shape() == Qt::WaitCursor; });
    ASSERT_TRUE(corre(ecra, ecra->botao(0)));
    EXPECT_TRUE(ampulheta);
    EXPECT_EQ(janela->cursor().shape(), Qt::ArrowCursor);
    // The pages' toolbar, its groups apart ("|" a separator), and its tips.
    QStringList botoes;
    for (const QAction *a : janela->Toolbar1()->actions())
      botoes << (a->isSeparator() ? s("|") : a->objectName());
    EXPECT_EQ(botoes.join(u' '), s("CONTEUDOS FILTRAR | | IMPRIMIR PRINT SETUP | | ZOOM- ZOOM+ | ZOOM | | FIRSTPAGE "
                                   "PREVIEWPAGE | NUMPAG | NEXTPAGE LASTPAGE | | EXPORT | EMAIL ABOUT HELP SAIR"));
    for (const auto &[chave, dica] : {std::pair{"CONTEUDOS", "Campos de Agrupamento (On/Off)"},
                                      {"FILTRAR", "Mudar para Ecrã de Filtro"},
                                      {"IMPRIMIR", "Imprimir Tudo"},
                                      {"PRINT", "Imprimir c/ Ecrã Páginas"},
                                      {"SETUP", "Configuar Página"},
                                      {"FIRSTPAGE", "1ª Página"},
                                      {"PREVIEWPAGE", "Página Anterior"},
                                      {"NEXTPAGE", "Página Seguinte"},
                                      {"LASTPAGE", "Última Página"},
                                      {"EXPORT", "Exportar Documento"},
                                      {"ABOUT", "Ajuda"},
                                      {"SAIR", "Regressar a Filtro"}})
      EXPECT_EQ(janela->botao(s(chave))->toolTip(), s(dica)) << chave;
    // The buttons the window gives no tip show none (a button with one shows it).
    const auto dicaMostrada = [](QWidget *b) {
      QHelpEvent pedido(QEvent::ToolTip, QPoint(2, 2), b->mapToGlobal(QPoint(2, 2)));
      QApplication::sendEvent(b, &pedido);
      return QToolTip::isVisible() ? QToolTip::text() : QString();
    };
    for (const char *chave : {"ZOOM-", "ZOOM+", "HELP"})
      EXPECT_EQ(dicaMostrada(janela->Toolbar1()->widgetForAction(janela->botao(s(chave)))), QString()) << chave;
    EXPECT_EQ(dicaMostrada(janela->Toolbar1()->widgetForAction(janela->botao(s("FIRSTPAGE")))), s("1ª Página"));
    QToolTip::hideText();

    // A zoom picked from the list gives the keys back to the pages.
    janela->ListZoom()->setCurrentIndex(3);
    emit janela->ListZoom()->activated(3);
    EXPECT_EQ(janela->arv()->zoom(), 100);
    EXPECT_EQ(janela->focusWidget(), janela->arv());

    pedidas.clear();
    ASSERT_TRUE(corre(ecra, ecra->botao(0)));
    ASSERT_EQ(pedidas, QStringList{s(caso.impressa)});
    QFile::remove(d.filePath(s("1.pdf")));
    janela->toolbarClick(s("IMPRIMIR"));
    EXPECT_TRUE(desenho_exemplo::textoPdf(d.filePath(s("1.pdf"))).contains(s("Vendas do mês")))
        << "Imprimir Tudo prints the pages there, with no dialog";
    EXPECT_TRUE(dialogos.shown().isEmpty());
    janela->close();
    pedidas.clear();
  }
}

// The window opens at its size also where a larger font makes its key hints
// wider than it.
TEST_P(ListaPreview, TheWindowOpensAtItsSizeAlsoWhereItsKeyHintsAreWider) {
  PrinterList::setFixed({s("Balcão")}, s("Balcão"));
  const QFont letra = QApplication::font();
  const auto repoe = qScopeGuard([&] {
    QApplication::setFont(letra);
    PrinterList::reset();
  });
  QFont grande = letra;
  grande.setPointSize(20);
  QApplication::setFont(grande);
  auto *ecra = abreCom([&](cls2023ListaVer &v, Cls2004ListaParSql *&p) {
    return v.MostrarListagem(nullptr, 5200, p, false, conn.get(), false, s("Balcão"), QString(), false, true);
  });
  ASSERT_TRUE(ecra);
  auto *pistas = janela->StBarView()->findChild<QWidget *>(s("Pistas"));
  ASSERT_TRUE(pistas);
  ASSERT_GT(pistas->sizeHint().width(), 707);
  EXPECT_EQ(janela->size(), QSize(707, 467));
  janela->close();
}

// The window stands at the halves of what the main window's inner area
// leaves around its least size (10 600 x 7 000 twips, 707 x 467 pixels); each
// command, Fechar too, keeps the issue date shown for the reports that print it.
TEST_P(ListaPreview, TheWindowStandsByTheMainWindowsAreaAndFecharKeepsTheIssueDate) {
  ScriptedDialogs dialogos;
  QMainWindow principal;
  principal.setCentralWidget(new QWidget);
  principal.setGeometry(200, 150, 1200, 900);
  principal.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&principal));
  const QSize area = principal.centralWidget()->size();
  frm2004ListaModPrev *ecra = abre();
  ASSERT_TRUE(ecra);
  EXPECT_EQ(janela->pos(), QPoint((area.width() - 707) / 2, (area.height() - 467) / 2));
  CV2004RotinasBase::DataEmissao(true, QDate(2026, 1, 1));
  ecra->DtEmi()->setDate(QDate(2026, 5, 17));
  QTest::mouseClick(ecra->botao(2), Qt::LeftButton);
  EXPECT_EQ(CV2004RotinasBase::DataEmissao(false), QDate(2026, 5, 17));
  EXPECT_TRUE(janela.isNull() || !janela->isVisible());
  EXPECT_EQ(dialogos.pending(), 0);
}

// A listing written to a file by the entry: the writer's window shows under
// the listing's title, its bar follows the design's build, the pages go to
// the file and the window goes; a listing that cannot be built names no title
// and writes nothing.
// The writer's caption and the pointer at each error dialog: what the clerk saw while the listing was built.
class DialogosDoEscritor : public ScriptedDialogs {
public:
  QStringList legendas;
  QList<bool> ampulheta;
  bool error(const ErrorRequest &request) override {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *j = qobject_cast<frm07WriteNow *>(w); j && j->isVisible())
        legendas << j->windowTitle();
    ampulheta << (QApplication::overrideCursor() && QApplication::overrideCursor()->shape() == Qt::WaitCursor);
    return ScriptedDialogs::error(request);
  }
};

TEST_P(ListaPreview, TheEntryWritesTheListingToItsFileInTheWritersWindow) {
  DialogosDoEscritor dialogos;
  QTemporaryDir d;
  ContextoListagem c;
  c.utilizador = s("ANA");
  c.ligacaoAno = testdb::connectionString(engine(), dbName);
  struct Visto {
    QStringList legendas;
    int maximo = -1;
    bool visivel = false;
    QString ajuda; // the application's help file once the window is active
  } visto;
  frm2004ArPreview::setProgramHelpFile(s("programa.chm"));
  DialogService::setCurrentHelpFile(s("geral.chm"));
  // What the window showed while it worked: its captions and its bar.
  auto *vigia = new QTimer;
  vigia->setInterval(1);
  QObject::connect(vigia, &QTimer::timeout, vigia, [&visto] {
    for (QWidget *w : QApplication::topLevelWidgets())
      if (auto *j = qobject_cast<frm07WriteNow *>(w); j && j->isVisible() && !visto.visivel) {
        visto.visivel = true;
        QApplication::setActiveWindow(j);
        visto.ajuda = DialogService::currentHelpFile();
        visto.legendas << j->windowTitle();
        QObject::connect(j, &QWidget::windowTitleChanged, j, [&visto](const QString &t) { visto.legendas << t; });
        QProgressBar *barra = j->barra;
        QObject::connect(barra, &QProgressBar::valueChanged, j,
                         [&visto, barra] { visto.maximo = std::max(visto.maximo, barra->maximum()); });
      }
  });
  vigia->start();
  const QString pdf = d.filePath(s("vendas.pdf"));
  {
    cls2023ListaVer v(c);
    Cls2004ListaParSql *p = &parametros;
    EXPECT_TRUE(
        v.MostrarListagem(nullptr, 5200, p, false, conn.get(), false, QString(), QString(), false, false, true, pdf))
        << v.MsgErro().toStdString();
  }
  EXPECT_TRUE(visto.visivel);
  EXPECT_EQ(visto.ajuda, s("programa.chm")) << "active, the window sets the program's help file";
  frm2004ArPreview::setProgramHelpFile(QString());
  DialogService::setCurrentHelpFile(QString());
  EXPECT_EQ(visto.legendas, (QStringList{s("Pré-Visualização de Mapas"), s("Vendas do mês")}));
  EXPECT_GE(visto.maximo, 11) << "a step for each band and object of the design";
  const QString texto = desenho_exemplo::textoPdf(pdf);
  EXPECT_TRUE(texto.contains(s("Vendas do mês"))) << texto.toStdString();
  EXPECT_FALSE(texto.contains(s("Tarde"))) << "the listing's date limit holds in the file too";

  // A file that cannot be written is told, the window goes all the same.
  dialogos.answerError(false, s("FALHA AO ESCREVER O FICHEIRO PDF"));
  {
    cls2023ListaVer v(c);
    Cls2004ListaParSql *p = &parametros;
    EXPECT_FALSE(v.MostrarListagem(nullptr, 5200, p, false, conn.get(), false, QString(), QString(), false, false, true,
                                   d.filePath(s("sem/pasta/vendas.pdf"))));
  }
  EXPECT_EQ(dialogos.pending(), 0);
  for (QWidget *w : QApplication::topLevelWidgets())
    EXPECT_FALSE(qobject_cast<frm07WriteNow *>(w) && w->isVisible()) << "the writer's window is gone";
  dialogos.clear();

  // A design whose record names no listing: the caption says so and no file is written.
  ASSERT_TRUE(
      conn->exec(s("UPDATE Listagens SET ConfListagem = ? WHERE NumListagem = 5200"),
                 {desenho_exemplo::definicao(0, s("Vendas do mês"), s(kSql),
                                             {s("Seccao"), s("Categoria"), s("Nome"), s("Valor"), s("Codigo")})}));
  const QString semNumero = d.filePath(s("sem-numero.pdf"));
  visto = {};
  {
    cls2023ListaVer v(c);
    Cls2004ListaParSql *p = &parametros;
    EXPECT_FALSE(v.MostrarListagem(nullptr, 5200, p, false, conn.get(), false, QString(), QString(), false, false, true,
                                   semNumero));
    EXPECT_TRUE(v.MsgErro().contains(s("não tem o número da listagem"))) << v.MsgErro().toStdString();
  }
  EXPECT_FALSE(QFile::exists(semNumero));
  EXPECT_TRUE(visto.visivel);
  EXPECT_EQ(visto.legendas.value(visto.legendas.size() - 1), s("ERRO"));

  // A listing whose query cannot run is told as the writer's build failure: no file, the reason given back.
  ASSERT_TRUE(
      conn->exec(s("UPDATE Listagens SET ConfListagem = ? WHERE NumListagem = 5200"),
                 {desenho_exemplo::definicao(5200, s("Vendas do mês"), s("SELECT * FROM TabelaQueNaoHa"),
                                             {s("Seccao"), s("Categoria"), s("Nome"), s("Valor"), s("Codigo")})}));
  const QString semTabela = d.filePath(s("sem-tabela.pdf"));
  visto = {};
  dialogos.answerError(false, s("FALHA AO CONSTRUIR LISTAGEM"));
  {
    cls2023ListaVer v(c);
    Cls2004ListaParSql *p = &parametros;
    EXPECT_FALSE(v.MostrarListagem(nullptr, 5200, p, false, conn.get(), false, QString(), QString(), false, false, true,
                                   semTabela));
    EXPECT_FALSE(v.MsgErro().isEmpty());
  }
  EXPECT_FALSE(QFile::exists(semTabela));
  EXPECT_EQ(dialogos.pending(), 0) << "the build's failure told under the writer's own caption";
  // The listing's query ran under its title and the hourglass.
  EXPECT_EQ(dialogos.legendas.value(dialogos.legendas.size() - 1), s("Vendas do mês"));
  EXPECT_TRUE(dialogos.ampulheta.value(dialogos.ampulheta.size() - 1));
  dialogos.clear();

  // A definition that cannot be read: no file, the reason given back.
  ASSERT_TRUE(conn->exec(s("UPDATE Listagens SET ConfListagem = ? WHERE NumListagem = 5200"), {QByteArray("{")}));
  const QString nenhum = d.filePath(s("nenhum.pdf"));
  visto = {};
  dialogos.answerError(false, s("FALHA A CARREGAR DADOS DA LISTAGEM"));
  {
    cls2023ListaVer v(c);
    Cls2004ListaParSql *p = &parametros;
    EXPECT_FALSE(v.MostrarListagem(nullptr, 5200, p, false, conn.get(), false, QString(), QString(), false, false, true,
                                   nenhum));
    EXPECT_FALSE(v.MsgErro().isEmpty());
  }
  delete vigia;
  EXPECT_FALSE(QFile::exists(nenhum));
  EXPECT_EQ(dialogos.pending(), 0) << "the load's failure told in the writer";
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_TRUE(dialogos.errors().constLast().errorDescription.contains(s("a definição não pode ser lida")));
}

// The export menu of the preview opens the export window installed by the
// application: the chosen pages go to a file in the program's folder, packed
// and mailed; an unwritable target says so and leaves the window open.
TEST_P(ListaPreview, TheExportWindowWritesPacksAndMailsThePages) {
  ScriptedDialogs dialogos;
  QTemporaryDir pasta;
  ASSERT_TRUE(pasta.isValid());
  const QString antes = Sessao::atual().PastaInstalacao;
  Sessao::atual().PastaInstalacao = pasta.path();
  frm07Export::Instala();
  ContextoListagem c;
  c.utilizador = s("ANA");
  c.ligacaoAno = testdb::connectionString(engine(), dbName);
  cls2023ListaVer v(c);
  Cls2004ListaParSql *p = &parametros;
  ASSERT_TRUE(v.MostrarListagem(nullptr, 5200, p, false, conn.get())) << v.MsgErro().toStdString();
  janela = frm2004ListaPreview::UltimaJanela();
  ASSERT_TRUE(janela);
  auto *ecra = qobject_cast<frm2004ListaModPrev *>(janela->paginaFiltro());
  ASSERT_TRUE(ecra);
  ASSERT_TRUE(corre(ecra, ecra->botao(0)));
  ASSERT_GT(janela->arv()->pageCount(), 0);
  janela->setFicheiro(s("vendas"));
  desenho_exemplo::ClienteEmail cliente;
  // An old archive of the same name is replaced whole.
  {
    QFile velho(pasta.filePath(s("vendas.zip")));
    ASSERT_TRUE(velho.open(QIODevice::WriteOnly));
    velho.write("velho");
  }
  bool visto = false;
  QTimer::singleShot(0, [&] {
    auto *d = qobject_cast<frm07Export *>(QApplication::activeModalWidget());
    ASSERT_TRUE(d) << "the export window opens";
    visto = true;
    EXPECT_EQ(d->windowTitle(), s("Exportar"));
    EXPECT_EQ(d->lblTitulo->text(), s("EXPORTAR FICHEIRO PDF (*.PDF)"));
    EXPECT_EQ(d->Ficheiro, pasta.filePath(s("vendas.pdf")));
    EXPECT_TRUE(d->Confirmar->isEnabled());
    EXPECT_EQ(d->PagSup->value(), janela->arv()->pageCount());
    d->optActual->setChecked(true);
    d->ChkZIP->setChecked(true);
    d->chkMail->setChecked(true);
    desenho_exemplo::escolheEndereco(*d, s("dest@exemplo.pt"));
    QTest::mouseClick(d->Confirmar, Qt::LeftButton);
    EXPECT_TRUE(d->ok);
    if (d->isVisible())
      d->reject();
  });
  janela->toolbarClick(s("PDF"));
  ASSERT_TRUE(visto);
  EXPECT_EQ(ficheiros(pasta.path()), QStringList{s("vendas.zip")}) << "the PDF is packed, the old archive replaced";
  EXPECT_GT(QFileInfo(pasta.filePath(s("vendas.zip"))).size(), 5);
  const auto mensagens = cliente.mensagens();
  ASSERT_EQ(mensagens.size(), 1);
  EXPECT_EQ(mensagens[0],
            (QStringList{s("--utf8"), s("--to"), s("dest@exemplo.pt"), s("--subject"), s(" ENVIAR vendas.zip"),
                         s("--body"), s("Documento em anexo"), s("--attach"), pasta.filePath(s("vendas.zip"))}));

  // A folder that cannot be written: the failure is told and the window stays.
  janela->setFicheiro(s("/sem/pasta/vendas"));
  dialogos.answerError(false, s("FALHA AO EXPORTAR FICHEIRO"));
  visto = false;
  QTimer::singleShot(0, [&] {
    auto *d = qobject_cast<frm07Export *>(QApplication::activeModalWidget());
    ASSERT_TRUE(d);
    visto = true;
    QTest::mouseClick(d->Confirmar, Qt::LeftButton);
    EXPECT_FALSE(d->ok);
    EXPECT_TRUE(d->isVisible()) << "the window stays for another try";
    EXPECT_TRUE(d->Confirmar->isEnabled());
    d->reject();
  });
  janela->toolbarClick(s("PDF"));
  EXPECT_TRUE(visto);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(cliente.mensagens().size(), 1) << "nothing more is sent";

  // A message the client did not take is told; the export is done, the file written kept.
  janela->setFicheiro(s("vendas2"));
  const QString programa = Cls07Email::Programa();
  Cls07Email::Programa() = pasta.filePath(s("sem-programa"));
  dialogos.acknowledge(s("(M-001)ENVIO MAIL:"));
  visto = false;
  QTimer::singleShot(0, [&] {
    auto *d = qobject_cast<frm07Export *>(QApplication::activeModalWidget());
    ASSERT_TRUE(d);
    visto = true;
    d->optActual->setChecked(true);
    d->ChkZIP->setChecked(false);
    d->chkMail->setChecked(true);
    desenho_exemplo::escolheEndereco(*d, s("sem-arroba"));
    QTest::mouseClick(d->Confirmar, Qt::LeftButton);
    EXPECT_TRUE(d->ok) << "a failed mail is told, and the export is done all the same";
    EXPECT_FALSE(d->isVisible());
    if (d->isVisible())
      d->reject();
  });
  janela->toolbarClick(s("PDF"));
  EXPECT_TRUE(visto);
  EXPECT_TRUE(QFile::exists(pasta.filePath(s("vendas2.pdf"))));
  EXPECT_EQ(dialogos.pending(), 0);
  Cls07Email::Programa() = programa;
  EXPECT_EQ(cliente.mensagens().size(), 1);
  frm2004ArPreview::setExportHandler({});
  Sessao::atual().PastaInstalacao = antes;
}

// Pages out of the range chosen write nothing and answer failure, the bar
// left where it stopped; a document's export switches between its recipients
// and its attachments, which cannot be loaded here.
TEST_P(ListaPreview, AnEmptyPageRangeIsAFailureAndADocumentShowsItsAttachments) {
  ScriptedDialogs dialogos;
  QTemporaryDir pasta;
  frm2004ListaModPrev *ecra = abre();
  ASSERT_TRUE(ecra);
  ASSERT_TRUE(corre(ecra, ecra->botao(0)));
  const int paginas = janela->arv()->pageCount();
  ASSERT_GE(paginas, 1);
  frm2004ArPreview::ExportRequest pedido;
  pedido.Folhas = janela->arv();
  pedido.TipoExport = s("pdf");
  pedido.NomeFicheiro = pasta.filePath(s("mapa"));
  pedido.PagActual = paginas + 1;
  struct Caso {
    const char *nome;
    std::function<void(frm07Export &)> escolhe;
  };
  const Caso casos[] = {{"de 2 a 1",
                         [](frm07Export &d) {
                           d.optDe->setChecked(true);
                           d.PagInf->setValue(2);
                           d.PagSup->setValue(1);
                         }},
                        {"página actual fora do mapa", [](frm07Export &d) { d.optActual->setChecked(true); }}};
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    frm07Export d(pedido, janela);
    EXPECT_FALSE(d.Barra->isVisibleTo(&d));
    c.escolhe(d);
    dialogos.answerError(false, s("FALHA AO EXPORTAR FICHEIRO"));
    EXPECT_FALSE(d.ExportarDocumento());
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_FALSE(QFile::exists(pasta.filePath(s("mapa.pdf"))));
    EXPECT_TRUE(d.Barra->isVisibleTo(&d)) << "the bar stays on the step that failed";
    EXPECT_EQ(d.Barra->value(), 100);
  }
  // The whole range is written; the bar goes.
  {
    frm07Export d(pedido, janela);
    d.optDe->setChecked(true);
    d.PagInf->setValue(0);
    d.PagSup->setValue(99);
    EXPECT_TRUE(d.ExportarDocumento());
    EXPECT_FALSE(d.Barra->isVisibleTo(&d));
    EXPECT_TRUE(QFile::exists(pasta.filePath(s("mapa.pdf"))));
  }

  // Without a document the recipients alone; with one, the switch.
  {
    frm07Export d(pedido, janela);
    EXPECT_FALSE(d.OptVer[0]->isVisibleTo(&d));
    EXPECT_TRUE(d.frDestinatarios->isVisibleTo(&d));
  }
  pedido.DocID = 7;
  frm07Export d(pedido, janela);
  EXPECT_TRUE(d.OptVer[1]->isVisibleTo(&d));
  EXPECT_TRUE(d.frDestinatarios->isVisibleTo(&d));
  EXPECT_FALSE(d.frAnexos->isVisibleTo(&d));
  d.OptVer[1]->setChecked(true);
  EXPECT_TRUE(d.frAnexos->isVisibleTo(&d));
  EXPECT_FALSE(d.frDestinatarios->isVisibleTo(&d));
  d.show();
  dialogos.acknowledge(s("Rotina não implementada nesta aplicação!"));
  QTest::mouseClick(d.BtGetFiles, Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(d.ListaAnexos->count(), 0);
}

// A run whose report cannot be built or started is told and leaves the
// parameters disabled, as the run left them; the caller's run at once stays
// on its pages, with no way back. A value refused does the same
// (ListaPreview.ARunAtOnceStartsAsTheCallerAndTheListingAsk).
TEST_P(ListaPreview, AFailedRunLeavesTheParametersDisabledAndARunAtOnceOnItsPages) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(conn->exec(
      s("UPDATE Listagens SET ConfListagem = ? WHERE NumListagem = 5200"),
      {desenho_exemplo::definicao(5200, s("Falha"), s("SELECT Seccao, Categoria, Nome, Valor, Codigo FROM SemTabela"),
                                  {s("Seccao"), s("Categoria"), s("Nome"), s("Valor"), s("Codigo")})}));
  for (const bool aoAbrir : {false, true}) {
    SCOPED_TRACE(aoAbrir ? "at once" : "Visualizar");
    dialogos.clear();
    dialogos.answerError(false);
    auto *ecra = abreCom([&](cls2023ListaVer &v, Cls2004ListaParSql *&p) {
      return v.MostrarListagem(nullptr, 5200, p, aoAbrir, conn.get());
    });
    ASSERT_TRUE(ecra);
    if (aoAbrir)
      QTest::qWait(100);
    else
      ecra->botaoClick(0);
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_FALSE(dialogos.shown().isEmpty()) << "told";
    EXPECT_FALSE(ecra->findChild<QFrame *>(s("frMapa"))->isEnabled());
    EXPECT_EQ(janela->mostraFiltro(), !aoAbrir);
    EXPECT_FALSE(janela->arv()->isLoaded());
    if (aoAbrir) {
      EXPECT_FALSE(janela->botao(s("FILTRAR"))->isVisible());
    }
    janela->close();
  }
}

// The mail markers of a run: the user's two in every preview; the
// accounting file's two only in the entry's own, the stand-alone preview
// leaving them as they stand.
TEST_P(ListaPreview, TheStandAloneRunReplacesOnlyTheUsersMailMarkers) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(conn->exec(
      s("INSERT INTO Listagens (NumListagem, DescListagem, TodosListagem, TemListagem, ConfListagem) "
        "VALUES (5206, 'Marcas', 1, 1, ?)"),
      {desenho_exemplo::definicao(5206, s("Marcas"),
                                  s("SELECT Seccao, Categoria, Nome, Valor, Codigo FROM Vendas "
                                    "/* <#EMAIL#> ![EMAIL];![TO_SAFT] | ![CC_SAFT] || De ![USER] | m | Seccao "
                                    "<#/EMAIL#> */"),
                                  {s("Seccao"), s("Categoria"), s("Nome"), s("Valor"), s("Codigo")})}));
  frm2004ListaPreview::Instala([] {
    frm2004ListaPreview::Contextos c;
    c.sql.utilizador = c.relatorio.utilizador = s("ANA");
    c.relatorio.nomeUtilizador = s("Ana Lopes");
    c.emailUtilizador = s("ana@exemplo.pt");
    c.emailToSaft = s("saft@exemplo.pt");
    c.emailCcSaft = s("copia@exemplo.pt");
    return c;
  });
  for (const auto &[isolada, para, copia] : {std::tuple{false, "ana@exemplo.pt;saft@exemplo.pt", "copia@exemplo.pt"},
                                             std::tuple{true, "ana@exemplo.pt;![TO_SAFT]", "![CC_SAFT]"}}) {
    SCOPED_TRACE(isolada ? "stand-alone" : "entry");
    auto *ecra = abreCom([&, isolada = isolada](cls2023ListaVer &v, Cls2004ListaParSql *&p) {
      return v.MostrarListagem(nullptr, 5206, p, false, conn.get(), false, QString(), QString(), false, isolada);
    });
    ASSERT_TRUE(ecra);
    ASSERT_TRUE(corre(ecra, ecra->botao(3)));
    EXPECT_EQ(ecra->txtrMail(0)->text(), s(para));
    EXPECT_EQ(ecra->txtrMail(1)->text(), s(copia));
    EXPECT_EQ(ecra->txtrMail(3)->text(), s("De Ana Lopes"));
    janela->close();
  }
}

// The attachment's name, filled with the clerk's values, never leads out of
// the mail's own folder: what cannot stand in a file name becomes "_".
TEST_P(ListaPreview, TheMailsAttachmentNameStaysInsideItsOwnFolder) {
  ScriptedDialogs dialogos;
  QString sql = s(kSql);
  sql.replace(s("vendas_{Tipo}"), s("../vendas: {Tipo}"));
  ASSERT_TRUE(
      conn->exec(s("UPDATE Listagens SET ConfListagem = ? WHERE NumListagem = 5200"),
                 {desenho_exemplo::definicao(5200, s("Vendas do mês"), sql,
                                             {s("Seccao"), s("Categoria"), s("Nome"), s("Valor"), s("Codigo")})}));
  QTemporaryDir pasta;
  const QString argumentos = pasta.filePath(s("argumentos.txt")), programa = pasta.filePath(s("cliente.sh"));
  {
    QFile f(programa);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(s("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1'\n").arg(argumentos).toUtf8());
    f.close();
    f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
  }
  const QString antes = Cls07Email::Programa();
  const auto repoe = qScopeGuard([&] { Cls07Email::Programa() = antes; });
  Cls07Email::Programa() = programa;
  frm2004ListaModPrev *ecra = abre();
  ASSERT_TRUE(ecra);
  ASSERT_TRUE(corre(ecra, ecra->botao(3)));
  QTest::mouseClick(ecra->frEmail()->findChild<QPushButton *>(s("btSendMail1")), Qt::LeftButton);
  QFile f(argumentos);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList a = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  const qsizetype i = a.indexOf(s("--attach"));
  ASSERT_TRUE(i >= 0 && i + 1 < a.size()) << a.join(s(" | ")).toStdString();
  const QFileInfo anexo(a.at(i + 1));
  EXPECT_EQ(anexo.fileName(), s(".._vendas_ 1.pdf"));
  EXPECT_TRUE(anexo.exists());
  EXPECT_FALSE(QFile::exists(anexo.dir().filePath(s("../vendas_ 1.pdf"))));
  janela->close();
}
