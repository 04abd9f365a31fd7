// A page-design listing in its preview window on both engines: the
// parameter screen with a date and a pick list, the run into the report's
// pages, zoom and paging, the mail tags filled per run, the report mailed as
// PDF to a local SMTP stand-in, written as PDF, and the refusals of bad input.
#include "ListaPreviewJanela.h"
#include "core/RotinasFormato.h"
#include "core/Sessao.h"
#include "platform/sys/DialogService.h"

using namespace lista_preview;

namespace {

// The parameters come first: a date and a pick list, Armazém chosen.
void escolheParametros(frm2004ArPreview *janela, frm2004ListaModPrev *ecra) {
  EXPECT_TRUE(janela->mostraFiltro()) << "the parameters come first";
  EXPECT_EQ(janela->windowTitle(), s("Vendas do mês"));
  EXPECT_TRUE(ecra->ModoEmail());
  EXPECT_FALSE(ecra->botao(1)->isVisible()) << "a listing that mails shows Email in place of Imprimir";
  EXPECT_TRUE(ecra->botao(3)->isVisible());
  frm2004ListaFiltro *painel = ecra->painel();
  ASSERT_EQ(painel->filtro().parametros().size(), 2);
  auto *ate = qobject_cast<CaixaData *>(painel->entrada(1));
  auto *tipo = qobject_cast<QComboBox *>(painel->entrada(2));
  ASSERT_TRUE(ate && tipo);
  EXPECT_EQ(ate->date(), QDate(2026, 3, 31));
  tipo->setCurrentIndex(1); // Armazém
}

// The build's bar took one step per band and per object of the design, then hid.
void confereBarraDePassos(DbConnection &cn, frm2004ArPreview *janela, frm2004ListaModPrev *ecra,
                          const QProgressBar *barra, const QSignalSpy &passos) {
  const auto definicao = DefinitionContainer::fromBlock(
      cn.scalar(s("SELECT ConfListagem FROM Listagens WHERE NumListagem = 5200")).toByteArray());
  ASSERT_TRUE(definicao);
  const int objectos = int(DesenhoListagem::le(*definicao).objectos.size());
  EXPECT_EQ(barra->maximum(), 11 + objectos);
  ASSERT_FALSE(passos.isEmpty());
  EXPECT_EQ(passos.last().at(0).toInt(), 11 + objectos);
  EXPECT_EQ(passos.size(), 11 + objectos + 1) << "from 0, a step at a time";
  EXPECT_FALSE(barra->isVisibleTo(ecra));
  EXPECT_FALSE(janela->mostraFiltro());
  EXPECT_TRUE(janela->Toolbar1()->isVisible());
  EXPECT_TRUE(janela->botao(s("EMAIL"))->isVisible());
  EXPECT_FALSE(ecra->frEmail()->isVisible()) << "Visualizar does not open the mail panel";
}

// The page's key hints, each whole in a window 1024 pixels wide and its own tip: seven in
// the entry's preview, where F11 takes no zoom; eight in the stand-alone one, F11 200 %.
void conferePistasDasTeclas(frm2004ArPreview *janela, bool isolada) {
  janela->resize(1024, 700);
  QApplication::processEvents();
  QStringList pistas;
  for (const QLabel *l : janela->StBarView()->findChildren<QLabel *>()) {
    if (!l->isVisible())
      continue;
    pistas << l->text();
    EXPECT_EQ(l->toolTip(), l->text());
    EXPECT_GE(l->width(), l->sizeHint().width()) << l->text().toStdString();
    EXPECT_LE(l->mapTo(janela, QPoint(l->width(), 0)).x(), janela->width()) << l->text().toStdString();
  }
  QStringList esperadas{s("[F12] - Filtro/Ver "), s("[F4] - Maximizar/Restaurar "), s("[F10] - Largura de Página "),
                        s("[F5] - Imprimir  "),   s("[F3] - Conteúdo ON/OFF "),     s("[F11] - 200% "),
                        s("[F9] - 100% "),        s("[F8] - Pág. Inteira ")};
  if (!isolada)
    esperadas.removeAt(5);
  EXPECT_EQ(pistas, esperadas);
  const int antes = janela->arv()->zoom();
  QTest::keyClick(janela->arv(), Qt::Key_F11);
  EXPECT_EQ(janela->arv()->zoom(), isolada ? 200 : antes) << "F11 on the pages";
}

// Paging and zoom, as the user types and clicks them.
void paginaEAmplia(frm2004ArPreview *janela) {
  const int paginas = janela->arv()->pageCount();
  ASSERT_GT(paginas, 1);
  EXPECT_EQ(janela->MaxPag()->text(), QString::number(paginas));
  janela->toolbarClick(s("NEXTPAGE"));
  EXPECT_EQ(janela->NumPag()->text(), s("2"));
  janela->toolbarClick(s("LASTPAGE"));
  EXPECT_EQ(janela->arv()->currentPage(), paginas - 1);
  janela->ListZoom()->setEditText(s("150"));
  janela->applyZoomList();
  EXPECT_EQ(janela->arv()->zoom(), 150);
  janela->ListZoom()->setEditText(s("900"));
  janela->applyZoomList();
  EXPECT_EQ(janela->arv()->zoom(), 10) << "a typed zoom above 800 gives 10 %";
  EXPECT_EQ(janela->ListZoom()->itemText(8), s("Pag.Inteira"));
  janela->ListZoom()->setCurrentIndex(8);
  janela->applyZoomList();
  EXPECT_EQ(janela->arv()->zoom(), ReportPreviewWidget::FitPage);
  EXPECT_EQ(janela->ListZoom()->currentText(), s("Pag.Inteira"));
}

// F5 on the pages prints the listing anew on the printer chosen, with no dialog.
void imprimePorF5(frm2004ArPreview *janela, ScriptedDialogs &dialogos) {
  QTemporaryDir d;
  const QString impresso = d.filePath(s("impressora.pdf"));
  QStringList pedidas;
  const auto antes = frm2004ListaPreview::criaImpressora;
  frm2004ListaPreview::criaImpressora = [&](const QString &nome) {
    pedidas << nome;
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(impresso);
    return p;
  };
  // A print dialog would wait for the user: closed, it leaves the test to fail.
  QTimer guarda;
  guarda.setSingleShot(true);
  QObject::connect(&guarda, &QTimer::timeout, [] {
    if (QWidget *d = QApplication::activeModalWidget())
      d->close();
  });
  guarda.start(3000);
  QTest::keyClick(janela->arv(), Qt::Key_F5);
  guarda.stop();
  frm2004ListaPreview::criaImpressora = antes;
  EXPECT_EQ(pedidas.size(), 1);
  EXPECT_TRUE(dialogos.shown().isEmpty());
  EXPECT_TRUE(desenho_exemplo::textoPdf(impresso).contains(s("Nome59")));
  EXPECT_FALSE(janela->mostraFiltro());
}

// Back to the parameters: the toolbar's EMAIL prints the listing, as
// Imprimir does; "Email [F5]" runs it for mail.
void correParaEmail(frm2004ArPreview *janela, frm2004ListaModPrev *ecra) {
  janela->toolbarClick(s("FILTRAR"));
  EXPECT_TRUE(janela->mostraFiltro());
  QTemporaryDir d;
  QStringList pedidas;
  const auto antes = frm2004ListaPreview::criaImpressora;
  frm2004ListaPreview::criaImpressora = [&](const QString &nome) {
    pedidas << nome;
    auto p = std::make_unique<QPrinter>(QPrinter::HighResolution);
    p->setOutputFormat(QPrinter::PdfFormat);
    p->setOutputFileName(d.filePath(s("impressora.pdf")));
    return p;
  };
  QTest::keyClick(ecra->botao(2), Qt::Key_F5);
  EXPECT_TRUE(pedidas.isEmpty()) << "F5 on the parameter screen does nothing";
  ecra->TBar()->findChild<QAction *>(s("EMAIL"))->trigger();
  frm2004ListaPreview::criaImpressora = antes;
  EXPECT_EQ(pedidas.size(), 1) << "the toolbar's EMAIL prints";
  EXPECT_TRUE(janela->mostraFiltro());
  QSignalSpy carregada(janela->arv(), &ReportPreviewWidget::loadFinished);
  ecra->botao(3)->click();
  ASSERT_TRUE(!carregada.isEmpty() || carregada.wait(30000));
  EXPECT_TRUE(ecra->frEmail()->isVisible());
  EXPECT_EQ(ecra->txtrMail(0)->text(), s("2@exemplo.pt"));
  EXPECT_EQ(ecra->txtrMail(1)->text(), s("chefe@exemplo.pt"));
  EXPECT_EQ(ecra->txtrMail(3)->text(), s("Vendas até 2026-03-31 de ARM"));
  EXPECT_EQ(ecra->MsgEmail()->toPlainText(), s("Segue o mapa de Ana Lopes."));
}

// What the mail server took: the recipients and the listing attached as a PDF.
void confereMensagemEnviada(const SmtpStandIn &smtp) {
  const auto sessoes = smtp.sessions();
  ASSERT_EQ(sessoes.size(), 1u);
  EXPECT_EQ(sessoes.front().recipients, QStringList({s("<2@exemplo.pt>"), s("<chefe@exemplo.pt>")}));
  const QByteArray dados = sessoes.front().data;
  EXPECT_TRUE(dados.contains("vendas_2.pdf"));
  EXPECT_TRUE(dados.contains("Content-Type: application/pdf"));
  EXPECT_TRUE(dados.contains("JVBERi0")) << "the attachment is a PDF (base64 of %PDF-)";
}

} // namespace

TEST_P(ListaPreview, TheClerkPreviewsZoomsPagesMailsAndWritesTheListing) {
  ScriptedDialogs dialogos;
  frm2004ListaModPrev *ecra = abre();
  ASSERT_TRUE(ecra);
  ASSERT_NO_FATAL_FAILURE(escolheParametros(janela, ecra));

  // The build's bar: one step per band and per object of the design, then hidden.
  auto *barra = ecra->findChild<QProgressBar *>(s("Barra"));
  ASSERT_TRUE(barra);
  QSignalSpy passos(barra, &QProgressBar::valueChanged);
  ASSERT_TRUE(corre(ecra, ecra->botao(0)));
  ASSERT_NO_FATAL_FAILURE(confereBarraDePassos(*conn, janela, ecra, barra, passos));
  conferePistasDasTeclas(janela, false);
  ASSERT_NO_FATAL_FAILURE(paginaEAmplia(janela));
  const QString texto = [&] {
    QTemporaryDir d;
    QString erro;
    const QString pdf = d.filePath(s("mapa.pdf"));
    EXPECT_TRUE(ecra->ExportPDF(pdf, erro)) << erro.toStdString();
    return desenho_exemplo::textoPdf(pdf);
  }();
  EXPECT_TRUE(texto.contains(s("Nome59")));
  EXPECT_FALSE(texto.contains(s("Tarde"))) << "the date limit keeps the April row out";
  imprimePorF5(janela, dialogos);
  EXPECT_FALSE(texto.contains(s("Ana "))) << "the pick list keeps the shop's row out";
  ASSERT_NO_FATAL_FAILURE(correParaEmail(janela, ecra));

  SmtpStandIn smtp;
  servidor(smtp.port());
  dialogos.answer(true, s("Confirma o envio deste email?"));
  const qsizetype antes = dialogos.shown().size();
  QTest::mouseClick(ecra->frEmail()->findChild<QPushButton *>(s("btSendMail0")), Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(dialogos.errors().isEmpty());
  EXPECT_EQ(dialogos.shown().size(), antes + 1) << "the question alone: a send the server took says nothing";
  ASSERT_NO_FATAL_FAILURE(confereMensagemEnviada(smtp));
  EXPECT_TRUE(ficheiros(envios.path()).isEmpty()) << "the mail's files go with their folder";
  EXPECT_FALSE(ecra->frEmail()->isVisible());
}

// "Editar email" hands the panel's texts and the listing as a PDF named after
// its attachment to the user's mail client, hides the panel and keeps the
// files while the window is open; a client that cannot be started is told.
TEST_P(ListaPreview, TheStandAlonePreviewHintsTheF11Key) {
  ScriptedDialogs dialogos;
  auto *ecra = abreCom([&](cls2023ListaVer &v, Cls2004ListaParSql *&p) {
    return v.MostrarListagem(nullptr, 5200, p, false, conn.get(), false, QString(), QString(), false, true);
  });
  ASSERT_TRUE(ecra);
  ASSERT_NO_FATAL_FAILURE(escolheParametros(janela, ecra));
  ASSERT_TRUE(corre(ecra, ecra->botao(0)));
  conferePistasDasTeclas(janela, true);
  janela->close();
}

// A listing without parameters says so (in the entry's own words there), and
// an amount shows in the working year's money format.
TEST_P(ListaPreview, NoParametersAreToldAndAnAmountTakesTheYearsFormat) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(conn->exec(
      s("INSERT INTO Listagens (NumListagem, DescListagem, TodosListagem, TemListagem, "
        "ConfListagem) VALUES (5206, 'Simples', 1, 1, ?), (5207, 'Valores', 1, 1, ?)"),
      {desenho_exemplo::definicao(5206, s("Simples"), s("SELECT Seccao, Nome FROM Vendas"),
                                  {s("Seccao"), s("Nome"), QString(), QString(), QString()}),
       desenho_exemplo::definicao(5207, s("Valores"),
                                  s("SELECT Seccao, Nome FROM Vendas WHERE Valor > [!M!Valor:>:Mínimo{1234.5}]"),
                                  {s("Seccao"), s("Nome"), QString(), QString(), QString()})}));
  for (const auto &[isolada, aviso] :
       {std::pair{false, "Não tem definidos parametros de seleção"}, std::pair{true, "LISTAGEM SEM PARÂMETROS"}}) {
    SCOPED_TRACE(isolada ? "stand-alone" : "entry");
    auto *ecra = abreCom([&, isolada = isolada](cls2023ListaVer &v, Cls2004ListaParSql *&p) {
      return v.MostrarListagem(nullptr, 5206, p, false, conn.get(), false, QString(), QString(), false, isolada);
    });
    ASSERT_TRUE(ecra);
    EXPECT_EQ(ecra->lblMsg()->text(), QString::fromUtf8(aviso));
    janela->close();
  }
  frm2004ListaPreview::Instala([] {
    frm2004ListaPreview::Contextos c;
    c.sql.utilizador = c.relatorio.utilizador = s("ANA");
    c.formatoMoeda = s("#,##0.000");
    return c;
  });
  auto *ecra = abreCom([&](cls2023ListaVer &v, Cls2004ListaParSql *&p) {
    return v.MostrarListagem(nullptr, 5207, p, false, conn.get());
  });
  ASSERT_TRUE(ecra);
  auto *valor = qobject_cast<QLineEdit *>(ecra->painel()->entrada(1));
  ASSERT_TRUE(valor);
  EXPECT_EQ(valor->text(),
            CV2004RotinasBase::FormataNumero(CV2004RotinasBase::ValorDeTexto(s("1234.5")), s("#,##0.000")));
  EXPECT_NE(valor->text(),
            CV2004RotinasBase::FormataNumero(CV2004RotinasBase::ValorDeTexto(s("1234.5")), s("#,##0.00")));
  janela->close();
  // The entry's preview describes the amount as the SQL takes it, the
  // stand-alone preview in the system's form.
  for (const auto &[isolada, descricao] : {std::pair{false, "Mínimo[1234.5] "}, std::pair{true, "Mínimo[1234,5] "}}) {
    SCOPED_TRACE(isolada ? "stand-alone" : "entry");
    auto *e = abreCom([&, isolada = isolada](cls2023ListaVer &v, Cls2004ListaParSql *&p) {
      return v.MostrarListagem(nullptr, 5207, p, false, conn.get(), false, QString(), QString(), false, isolada);
    });
    ASSERT_TRUE(e);
    EXPECT_EQ(e->painel()->descricao(), s(descricao));
    janela->close();
  }
}

// A report that fails as it builds is told by the report and then in the
// window's own words, its description in brackets.
TEST_P(ListaPreview, AReportThatFailsAsItBuildsIsToldInTheWindowsWords) {
  ScriptedDialogs dialogos;
  auto definicao = DefinitionContainer::fromBlock(
      conn->scalar(s("SELECT ConfListagem FROM Listagens WHERE NumListagem = 5200")).toByteArray());
  ASSERT_TRUE(definicao && definicao->entry(s("E13")));
  definicao->entry(s("E13"))->texts.insert(s("Seccao"), s("11"));
  ASSERT_TRUE(conn->exec(s("UPDATE Listagens SET ConfListagem = ? WHERE NumListagem = 5200"), {definicao->toBlock()}));
  frm2004ListaModPrev *ecra = abre();
  ASSERT_TRUE(ecra);
  dialogos.answerError(false, s("ERRO AO PREPARAR/CONFIGURAR A LISTAGEM"));
  dialogos.acknowledge(s("Falha ao produzir o mapa ou listagem.\r(O objecto "));
  QTest::mouseClick(ecra->botao(0), Qt::LeftButton);
  QTest::qWait(200);
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.shown().size(), 2);
  EXPECT_TRUE(dialogos.shown().last().text.endsWith(s("está numa secção que não existe.)")))
      << dialogos.shown().last().text.toStdString();
}

TEST_P(ListaPreview, EditarEmailComposesTheMessageInTheUsersMailClient) {
  ScriptedDialogs dialogos;
  frm2004ListaModPrev *ecra = abre();
  ASSERT_TRUE(ecra);
  ASSERT_TRUE(corre(ecra, ecra->botao(3)));
  ASSERT_TRUE(ecra->frEmail()->isVisible());
  // The frame's own close button hides it; EMAIL brings it back.
  auto *fechaEmail = ecra->frEmail()->findChild<QPushButton *>(s("btExitEmail"));
  ASSERT_TRUE(fechaEmail);
  QTest::mouseClick(fechaEmail, Qt::LeftButton);
  EXPECT_FALSE(ecra->frEmail()->isVisible());
  EXPECT_FALSE(ecra->FrSombra()->isVisible());
  janela->toolbarClick(s("EMAIL"));
  ASSERT_TRUE(ecra->frEmail()->isVisible());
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
  ecra->txtrMail(2)->setText(s("arquivo@exemplo.pt"));
  QTest::mouseClick(ecra->frEmail()->findChild<QPushButton *>(s("btSendMail1")), Qt::LeftButton);
  EXPECT_TRUE(dialogos.shown().isEmpty()) << "nothing is asked: the user sends it from his client";
  EXPECT_FALSE(ecra->frEmail()->isVisible());
  QFile f(argumentos);
  ASSERT_TRUE(f.open(QIODevice::ReadOnly));
  const QStringList a = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
  EXPECT_EQ(a.mid(0, 11),
            (QStringList{s("--utf8"), s("--to"), s("1@exemplo.pt"), s("--cc"), s("chefe@exemplo.pt"), s("--bcc"),
                         s("arquivo@exemplo.pt"), s("--subject"), s("Vendas até 2026-03-31 de LOJA"), s("--body"),
                         s("Segue o mapa de Ana Lopes.")}))
      << a.join(s(" | ")).toStdString();
  ASSERT_GE(a.size(), 13);
  EXPECT_EQ(a.at(11), s("--attach"));
  EXPECT_TRUE(a.at(12).endsWith(s("/vendas_1.pdf"))) << a.at(12).toStdString();
  QFile pdf(a.at(12));
  ASSERT_TRUE(pdf.open(QIODevice::ReadOnly)) << "the client reads the attachment after it has the message";
  EXPECT_TRUE(pdf.read(5) == "%PDF-");
  EXPECT_TRUE(QFile::exists(a.at(12).chopped(4) + s(".txt")));

  // A client that cannot be started: told, and the panel hides.
  Cls07Email::Programa() = pasta.filePath(s("sem-programa"));
  janela->toolbarClick(s("EMAIL"));
  ASSERT_TRUE(ecra->frEmail()->isVisible());
  dialogos.acknowledge(s("(M-001)ENVIO MAIL:"));
  QTest::mouseClick(ecra->frEmail()->findChild<QPushButton *>(s("btSendMail1")), Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.shown().size(), 1);
}

TEST_P(ListaPreview, EachRunFillsTheMailTextsFromTheDefinition) {
  ScriptedDialogs dialogos;
  frm2004ListaModPrev *ecra = abre();
  ASSERT_TRUE(ecra);
  auto *tipo = qobject_cast<QComboBox *>(ecra->painel()->entrada(2));
  ASSERT_TRUE(corre(ecra, ecra->botao(3)));
  EXPECT_EQ(ecra->txtrMail(0)->text(), s("1@exemplo.pt"));
  EXPECT_EQ(ecra->txtrMail(3)->text(), s("Vendas até 2026-03-31 de LOJA"));
  // The panel stands centred over the pages, its shadow below and to the
  // right of it, as the window is resized too; EMAIL hides and shows both.
  for (const QSize tamanho : {janela->size(), QSize(1000, 720)}) {
    janela->resize(tamanho);
    QApplication::processEvents();
    ASSERT_TRUE(ecra->frEmail()->isVisible() && ecra->FrSombra()->isVisible());
    EXPECT_LE((ecra->frEmail()->geometry().center() - janela->rect().center()).manhattanLength(), 2);
    EXPECT_EQ(ecra->FrSombra()->geometry(), ecra->frEmail()->geometry().translated(4, 4));
  }
  for (const bool visivel : {false, true}) {
    janela->toolbarClick(s("EMAIL"));
    EXPECT_EQ(ecra->frEmail()->isVisible(), visivel);
    EXPECT_EQ(ecra->FrSombra()->isVisible(), visivel);
  }
  // F12 and FILTRAR go back to the parameters alike: the panel and its
  // shadow go with the pages, and the parameters are enabled.
  auto *frMapa = ecra->findChild<QFrame *>(s("frMapa"));
  ASSERT_TRUE(frMapa);
  for (const bool f12 : {true, false}) {
    SCOPED_TRACE(f12 ? "F12" : "FILTRAR");
    if (!f12) {
      ASSERT_TRUE(corre(ecra, ecra->botao(3)));
    }
    ASSERT_TRUE(ecra->frEmail()->isVisible());
    if (f12)
      QTest::keyClick(janela->arv(), Qt::Key_F12);
    else
      janela->toolbarClick(s("FILTRAR"));
    ASSERT_TRUE(janela->mostraFiltro());
    EXPECT_FALSE(ecra->frEmail()->isVisibleTo(janela) || ecra->FrSombra()->isVisibleTo(janela));
    EXPECT_TRUE(frMapa->isEnabled());
  }
  tipo->setCurrentIndex(1);
  ASSERT_TRUE(corre(ecra, ecra->botao(3)));
  EXPECT_EQ(ecra->txtrMail(0)->text(), s("2@exemplo.pt")) << "the second run is not left with the first values";
  EXPECT_EQ(ecra->txtrMail(3)->text(), s("Vendas até 2026-03-31 de ARM"));
  EXPECT_EQ(ecra->textosRun().anexo, s("vendas_2"));
  janela->close();

  // Asked to mail its pages as they load, the window exports them at once and
  // fills no mail texts of its own.
  QList<frm2004ArPreview::ExportRequest> pedidos;
  frm2004ArPreview::setExportHandler([&pedidos](const frm2004ArPreview::ExportRequest &r) { pedidos << r; });
  ecra = abreCom([this](cls2023ListaVer &v, Cls2004ListaParSql *&p) {
    return v.MostrarListagem(nullptr, 5200, p, false, conn.get(), false, QString(), QString(), false, false, false,
                             QString(), true);
  });
  ASSERT_TRUE(ecra);
  const bool correu = corre(ecra, ecra->botao(3));
  frm2004ArPreview::setExportHandler({});
  ASSERT_TRUE(correu);
  ASSERT_EQ(pedidos.size(), 1);
  EXPECT_EQ(pedidos.first().TipoExport, s("PDF"));
  EXPECT_EQ(ecra->txtrMail(0)->text(), QString());
  EXPECT_EQ(ecra->txtrMail(3)->text(), QString());
  // "SAIR" ("Regressar a Filtro") closes the window from the pages too.
  janela->toolbarClick(s("SAIR"));
  EXPECT_FALSE(janela && janela->isVisible());
}

// A listing shown at once stays on its pages: no FILTRAR, no F12 hint, F12
// does nothing.
TEST_P(ListaPreview, AListingShownAtOnceHasNoWayBackToItsParameters) {
  ScriptedDialogs dialogos;
  ContextoListagem c;
  c.utilizador = s("ANA");
  c.ligacaoAno = testdb::connectionString(engine(), dbName);
  cls2023ListaVer v(c);
  Cls2004ListaParSql *p = &parametros;
  ASSERT_TRUE(v.MostrarListagem(nullptr, 5200, p, true, conn.get())) << v.MsgErro().toStdString();
  janela = frm2004ListaPreview::UltimaJanela();
  ASSERT_TRUE(janela);
  QSignalSpy carregada(janela->arv(), &ReportPreviewWidget::loadFinished);
  ASSERT_TRUE(carregada.wait(30000));
  EXPECT_FALSE(janela->mostraFiltro());
  EXPECT_FALSE(janela->botao(s("FILTRAR"))->isVisible());
  const auto *pista = janela->StBarView()->findChild<QLabel *>(s("Pista_0"));
  ASSERT_TRUE(pista);
  EXPECT_FALSE(pista->isVisibleTo(janela->StBarView()));
  QTest::keyClick(janela, Qt::Key_F12);
  EXPECT_FALSE(janela->mostraFiltro());
}

// The listing's design with its property record changed as the designer would save it.
QByteArray comPropriedades(const QByteArray &bloco, const std::function<void(cls2004ListaProp &)> &muda) {
  auto d = DefinitionContainer::fromBlock(bloco);
  EXPECT_TRUE(d);
  if (!d)
    return {};
  cls2004ListaProp p;
  EXPECT_TRUE(p.LoadDadosListagem(*d));
  muda(p);
  p.SaveDadosListagem(*d, s("Listagens"));
  return d->toBlock();
}

// How a listing starts: the caller's run at once (unless the listing refuses
// it) on its pages with no way back, the listing's own flag with FILTRAR
// kept and its parameters hidden until the user goes back to them; a run at
// once refused for a caller's value stays on its pages.
TEST_P(ListaPreview, ARunAtOnceStartsAsTheCallerAndTheListingAsk) {
  ScriptedDialogs dialogos;
  const QByteArray original =
      conn->scalar(s("SELECT ConfListagem FROM Listagens WHERE NumListagem = 5200")).toByteArray();
  struct Caso {
    int autoVer, autoVerDisable;
    bool ver, corre, regresso;
  };
  for (const Caso &c : {Caso{0, 1, true, false, true}, Caso{1, 0, false, true, true}, Caso{1, 1, true, true, false}}) {
    SCOPED_TRACE(testing::Message() << c.autoVer << c.autoVerDisable << c.ver);
    ASSERT_TRUE(conn->exec(s("UPDATE Listagens SET ConfListagem = ? WHERE NumListagem = 5200"),
                           {comPropriedades(original, [&c](cls2004ListaProp &p) {
                             p.setAutoVer(c.autoVer);
                             p.setAutoVerDisable(c.autoVerDisable);
                           })}));
    auto *ecra = abreCom([&](cls2023ListaVer &v, Cls2004ListaParSql *&p) {
      return v.MostrarListagem(nullptr, 5200, p, c.ver, conn.get());
    });
    ASSERT_TRUE(ecra);
    auto *frMapa = ecra->findChild<QFrame *>(s("frMapa"));
    ASSERT_TRUE(frMapa);
    EXPECT_EQ(janela->mostraFiltro(), c.regresso) << "the caller's run at once starts on the pages";
    EXPECT_EQ(frMapa->isVisible(), !c.corre) << "no parameters show while a run at once waits";
    QSignalSpy carregada(janela->arv(), &ReportPreviewWidget::loadFinished);
    EXPECT_EQ(carregada.wait(c.corre ? 30000 : 300), c.corre);
    if (!c.corre) {
      ASSERT_TRUE(corre(ecra, ecra->botao(0)));
    }
    EXPECT_FALSE(janela->mostraFiltro());
    EXPECT_EQ(janela->botao(s("FILTRAR"))->isVisible(), c.regresso);
    QTest::keyClick(janela->arv(), Qt::Key_F12);
    EXPECT_EQ(janela->mostraFiltro(), c.regresso);
    if (c.regresso) {
      EXPECT_TRUE(frMapa->isVisible()) << "back on the parameters, they show";
    }
    janela->close();
  }

  // A caller's date that names no day, in either mode: told, and the run at
  // once stays on its pages with no way back, as any run that cannot start.
  ASSERT_TRUE(conn->exec(s("UPDATE Listagens SET ConfListagem = ? WHERE NumListagem = 5200"), {original}));
  parametros.InserirParametro(1, s("31-02-2026"));
  for (const bool isolada : {false, true}) {
    SCOPED_TRACE(isolada ? "stand-alone" : "entry");
    dialogos.clear();
    dialogos.acknowledge(s("«Até»"));
    auto *ecra = abreCom([&](cls2023ListaVer &v, Cls2004ListaParSql *&p) {
      return v.MostrarListagem(nullptr, 5200, p, true, conn.get(), false, QString(), QString(), false, isolada);
    });
    ASSERT_TRUE(ecra);
    QTest::qWait(50);
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_FALSE(janela->mostraFiltro());
    EXPECT_FALSE(janela->botao(s("FILTRAR"))->isVisible());
    EXPECT_FALSE(ecra->findChild<QFrame *>(s("frMapa"))->isEnabled());
    EXPECT_FALSE(janela->arv()->isLoaded());
    janela->close();
  }
}

// A design whose record holds no number is not recognised: the stored title,
// the notice (the stand-alone preview's own), nothing that runs or prints,
// and Escape closes.
TEST_P(ListaPreview, ADesignWithoutANumberIsNotRecognisedAndOnlyCloses) {
  ScriptedDialogs dialogos;
  // Two designs without a number: one with a stored title, one without; the
  // caption is the title label's text either way.
  for (const auto &[numero, titulo] : {std::pair{5202, "Sem número"}, {5203, ""}})
    ASSERT_TRUE(conn->exec(
        s("INSERT INTO Listagens (NumListagem, DescListagem, TodosListagem, TemListagem, "
          "ConfListagem) VALUES (?, 'Sem número', 1, 1, ?)"),
        {numero, desenho_exemplo::definicao(0, s(titulo), s(kSql),
                                            {s("Seccao"), s("Categoria"), s("Nome"), s("Valor"), s("Codigo")})}));
  int impressas = 0;
  const auto antes = frm2004ListaPreview::criaImpressora;
  const auto repoe = qScopeGuard([&] { frm2004ListaPreview::criaImpressora = antes; });
  frm2004ListaPreview::criaImpressora = [&](const QString &nome) {
    ++impressas;
    return antes(nome);
  };
  struct Caso {
    bool isolada;
    int numero;
    const char *titulo, *aviso;
  };
  for (const auto &[isolada, numero, titulo, aviso] :
       {Caso{true, 5202, "Sem número", "LISTAGEM INVÁLIDA/NÃO RECONHECIDA"},
        Caso{false, 5202, "Sem número", "LISTAGEM INVÁLIDA/NÃO RECONHECIDA/NÃO AUTORIZADA"},
        Caso{true, 5203, "", "LISTAGEM INVÁLIDA/NÃO RECONHECIDA"},
        Caso{false, 5203, "", "LISTAGEM INVÁLIDA/NÃO RECONHECIDA/NÃO AUTORIZADA"}}) {
    SCOPED_TRACE(numero);
    SCOPED_TRACE(isolada);
    auto *ecra = abreCom([&, isolada = isolada, numero = numero](cls2023ListaVer &v, Cls2004ListaParSql *&p) {
      return v.MostrarListagem(nullptr, numero, p, true, conn.get(), false, QString(), QString(), false, isolada);
    });
    ASSERT_TRUE(ecra);
    EXPECT_EQ(ecra->lblMsg()->text(), s(aviso));
    EXPECT_TRUE(ecra->lblMsg()->isVisibleTo(ecra));
    EXPECT_EQ(ecra->lblTitulo()->text(), s(titulo));
    EXPECT_EQ(janela->windowTitle(), ecra->lblTitulo()->text()) << "the caption is the title label's text";
    for (int i : {0, 1})
      EXPECT_FALSE(ecra->botao(i)->isEnabled()) << i;
    EXPECT_FALSE(ecra->DtEmi()->isEnabled());
    EXPECT_FALSE(ecra->findChild<QSpinBox *>(s("TmpCn"))->isEnabled());
    for (const char *k : {"PREVIEW", "IMPRIMIR"})
      EXPECT_FALSE(ecra->TBar()->findChild<QAction *>(s(k))->isEnabled()) << k;
    // The about box still answers.
    QString sobre;
    QTimer::singleShot(0, [&sobre] {
      if (QWidget *caixa = QApplication::activeModalWidget()) {
        sobre = caixa->objectName();
        caixa->close();
      }
    });
    ecra->findChild<QPushButton *>(s("btAbout"))->click();
    EXPECT_EQ(sobre, s("frm2004ListaSobre"));
    QTest::qWait(50);
    EXPECT_TRUE(janela->mostraFiltro()) << "nothing runs at once";
    for (auto tecla : {Qt::Key_F12, Qt::Key_F5})
      QTest::keyClick(ecra->botao(2), tecla);
    EXPECT_TRUE(janela->mostraFiltro());
    EXPECT_FALSE(janela->arv()->isLoaded());
    EXPECT_EQ(impressas, 0);
    EXPECT_TRUE(ecra->botao(2)->isEnabled());
    QTest::keyClick(ecra->botao(2), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_FALSE(janela) << "Escape closes it";
  }
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

TEST_P(ListaPreview, BadInputIsToldAndNothingIsHalfDone) {
  ScriptedDialogs dialogos;
  // A caller's date that names no day, then one that is no date: a message, no run.
  for (const char *data : {"31-02-2026", "amanhã"}) {
    parametros.InserirParametro(1, s(data));
    frm2004ListaModPrev *ecra = abre();
    ASSERT_TRUE(ecra);
    dialogos.acknowledge(s("«Até»"));
    ecra->botaoClick(0);
    EXPECT_EQ(dialogos.pending(), 0) << data;
    EXPECT_TRUE(janela->mostraFiltro());
    EXPECT_FALSE(janela->arv()->isLoaded());
    EXPECT_FALSE(ecra->findChild<QFrame *>(s("frMapa"))->isEnabled()) << "left disabled, as any run that fails";
    janela->close();
  }
  EXPECT_TRUE(dialogos.messages().at(0).text.contains(s("não existe")));
  EXPECT_TRUE(dialogos.messages().at(1).text.contains(s("tem de ser uma data")));
  parametros.InserirParametro(1, s("2026-02-28"));
  frm2004ListaModPrev *ecra = abre();
  ASSERT_TRUE(ecra);
  ASSERT_TRUE(corre(ecra, ecra->botao(3)));
  // A folder that cannot be written: a message, no file.
  QString erro;
  EXPECT_FALSE(ecra->ExportPDF(s("/sem/pasta/mapa.pdf"), erro));
  EXPECT_FALSE(erro.isEmpty());
  EXPECT_FALSE(QFile::exists(s("/sem/pasta/mapa.pdf")));
  // A server that refuses: the failure is told, never a success, and the files still go.
  const auto semSucesso = [&dialogos] {
    for (const auto &m : dialogos.messages())
      EXPECT_FALSE(m.text.contains(s("enviado")) || m.text.contains(s("sucesso"))) << m.text.toStdString();
  };
  dialogos.clear();
  servidor(SmtpStandIn::closedPort());
  dialogos.answer(true, s("Confirma")).answerError(false, s("não enviada"));
  EXPECT_FALSE(ecra->EnviaEmail());
  EXPECT_EQ(dialogos.pending(), 0);
  semSucesso();
  EXPECT_TRUE(ecra->frEmail()->isVisible()) << "the panel stays for another try";
  EXPECT_TRUE(ficheiros(envios.path()).isEmpty());
  // A recipient the server refuses is a failure too.
  SmtpStandInOptions o;
  o.rejectRecipients = {s("<1@exemplo.pt>")};
  SmtpStandIn recusa(o);
  servidor(recusa.port());
  dialogos.clear();
  dialogos.answer(true, s("Confirma")).answerError(false, s("não enviada"));
  EXPECT_FALSE(ecra->EnviaEmail());
  EXPECT_EQ(dialogos.pending(), 0);
  semSucesso();
  // A mail folder that cannot be made: told, nothing sent.
  frm2004ListaModPrev::pastaEnvios() = s("/sem/pasta");
  dialogos.clear();
  dialogos.answer(true, s("Confirma")).acknowledge(s("Enviar Mail: Não foi possível criar a pasta temporária"));
  EXPECT_FALSE(ecra->EnviaEmail());
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(recusa.sessions().size(), 1u);
  frm2004ListaModPrev::pastaEnvios() = envios.path();
  // Answering No sends nothing.
  dialogos.clear();
  dialogos.answer(false, s("Confirma"));
  EXPECT_FALSE(ecra->EnviaEmail());
  EXPECT_EQ(recusa.sessions().size(), 1u);
  EXPECT_TRUE(ficheiros(envios.path()).isEmpty());
}

// The entry's requests: run at once, modal, and mailed as soon as the pages
// are in (the export's direct mail receives the PDF).
TEST_P(ListaPreview, TheEntrysRequestsAreServedByTheWindow) {
  ScriptedDialogs dialogos;
  QList<frm2004ArPreview::ExportRequest> pedidos;
  int paginas = 0;
  frm2004ArPreview::setExportHandler([&pedidos, &paginas](const frm2004ArPreview::ExportRequest &r) {
    pedidos << r;
    paginas = r.Folhas->pageCount();
  });
  ContextoListagem c;
  c.utilizador = s("ANA");
  c.ligacaoAno = testdb::connectionString(engine(), dbName);
  cls2023ListaVer v(c);
  Cls2004ListaParSql *p = &parametros;
  bool fechada = false;
  aoMostrarModal(
      [](frm2004ArPreview *w) {
        EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
        // Asked at once, the window starts on its pages; the run waits for it to show.
        EXPECT_FALSE(w->mostraFiltro());
        EXPECT_FALSE(w->botao(s("FILTRAR"))->isVisible());
        EXPECT_EQ(w->MaxPag()->text(), s("<Ler>"));
        QSignalSpy carregada(w->arv(), &ReportPreviewWidget::loadFinished);
        ASSERT_TRUE(carregada.wait(30000));
        EXPECT_FALSE(w->mostraFiltro());
      },
      fechada);
  ASSERT_TRUE(v.MostrarListagem(nullptr, 5200, p, true, conn.get(), false, QString(), QString(), true, false, false,
                                s("vendas"), true))
      << v.MsgErro().toStdString();
  EXPECT_TRUE(fechada) << "a modal preview holds the call until it is closed";
  frm2004ArPreview::setExportHandler({});
  ASSERT_EQ(pedidos.size(), 1);
  EXPECT_EQ(pedidos.first().TipoExport, s("PDF"));
  EXPECT_TRUE(pedidos.first().Directo);
  EXPECT_EQ(pedidos.first().NomeFicheiro, s("vendas"));
  EXPECT_GT(paginas, 0);
}

TEST_P(ListaPreview, AModelessPreviewHasNoOwnerAndAModalOneStandsOverItsOwnerUntilClosed) {
  QWidget dono;
  ContextoListagem c;
  c.utilizador = s("ANA");
  c.ligacaoAno = testdb::connectionString(engine(), dbName);
  for (const bool modal : {false, true}) {
    cls2023ListaVer v(c);
    Cls2004ListaParSql *p = &parametros;
    bool fechada = false;
    if (modal)
      aoMostrarModal(
          [&dono](frm2004ArPreview *w) {
            EXPECT_EQ(w->parentWidget(), &dono);
            EXPECT_EQ(w->windowModality(), Qt::ApplicationModal);
          },
          fechada);
    ASSERT_TRUE(v.MostrarListagem(&dono, 5200, p, false, conn.get(), false, QString(), QString(), modal))
        << v.MsgErro().toStdString();
    janela = frm2004ListaPreview::UltimaJanela();
    if (modal) {
      EXPECT_TRUE(fechada) << "the call returns once the window is closed";
      EXPECT_FALSE(janela && janela->isVisible());
      continue;
    }
    ASSERT_TRUE(janela);
    EXPECT_TRUE(janela->isVisible()) << "a modeless window returns at once";
    EXPECT_EQ(janela->parentWidget(), nullptr);
    EXPECT_EQ(janela->windowModality(), Qt::NonModal);
    janela->close();
  }
}

// The window hears the running report: its build's progress, its rows and
// pages; and the first row's mail settings reach it (a file by its name only).
TEST_P(ListaPreview, TheWindowHearsTheRunningReportAndTakesTheFirstRowsMail) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(
      conn->exec(s("INSERT INTO Listagens (NumListagem, DescListagem, TodosListagem, TemListagem, ConfListagem) "
                   "VALUES (5201, 'Correio', 1, 1, ?)"),
                 {desenho_exemplo::definicao(5201, s("Correio"),
                                             s("SELECT Nome, '' AS EmailDestino, ' a/../mapa.pdf ' AS FicheiroDestino, "
                                               "'Assunto' AS EmailAssunto, 'Notas' AS EmailNotas FROM Vendas "
                                               "WHERE Tipo = 2 ORDER BY Nome"),
                                             {QString(), QString(), s("Nome"), QString(), QString()})}));
  ContextoListagem c;
  c.utilizador = s("ANA");
  c.ligacaoAno = testdb::connectionString(engine(), dbName);
  cls2023ListaVer v(c);
  Cls2004ListaParSql *p = &parametros;
  // An empty address mails nothing: no export is asked of the pages.
  QList<frm2004ArPreview::ExportRequest> pedidos;
  frm2004ArPreview::setExportHandler([&pedidos](const frm2004ArPreview::ExportRequest &r) { pedidos << r; });
  ASSERT_TRUE(v.MostrarListagem(nullptr, 5201, p, false, conn.get())) << v.MsgErro().toStdString();
  janela = frm2004ListaPreview::UltimaJanela();
  ASSERT_TRUE(janela);
  auto *ecra = qobject_cast<frm2004ListaModPrev *>(janela->paginaFiltro());
  ASSERT_TRUE(ecra);
  QSignalSpy abre(ecra, &frm2004ListaModPrev::barraAbre), avanca(ecra, &frm2004ListaModPrev::barraAvanca),
      fecha(ecra, &frm2004ListaModPrev::barraFecha), linhas(ecra, &frm2004ListaModPrev::linhaLida),
      paginas(ecra, &frm2004ListaModPrev::paginaFeita), inicio(ecra, &frm2004ListaModPrev::relatorioInicio),
      fim(ecra, &frm2004ListaModPrev::relatorioFim);
  bool contando = false;
  QObject::connect(ecra, &frm2004ListaModPrev::paginaFeita, ecra, [&] { contando = ecra->frCnt()->isVisibleTo(ecra); });
  ASSERT_TRUE(corre(ecra, ecra->botao(0)));
  EXPECT_TRUE(contando) << "the counters show during the run";
  ASSERT_EQ(abre.size(), 1);
  int passos = 0;
  for (const auto &a : avanca)
    passos += a.first().toInt();
  EXPECT_GT(abre.first().first().toInt(), 11);
  EXPECT_EQ(passos, abre.first().first().toInt());
  EXPECT_EQ(fecha.size(), 1);
  EXPECT_EQ(inicio.size(), 1);
  EXPECT_EQ(fim.size(), 1);
  EXPECT_EQ(linhas.size(), 61);
  EXPECT_GT(janela->arv()->pageCount(), 1);
  EXPECT_EQ(paginas.size(), janela->arv()->pageCount());
  // The run's counters: shown while it runs, their last figures kept after.
  EXPECT_FALSE(ecra->frCnt()->isVisibleTo(ecra));
  EXPECT_EQ(ecra->Conta()->text(), s("61"));
  EXPECT_EQ(ecra->nPage()->text(), QString::number(janela->arv()->pageCount()));
  const QStringList rotulos = [&] {
    QStringList r;
    for (const QLabel *l : ecra->frCnt()->findChildren<QLabel *>())
      r << l->text();
    return r;
  }();
  EXPECT_TRUE(rotulos.contains(s("Pág. -  Linhas")) && rotulos.contains(s(" Lin/Pag")))
      << rotulos.join('|').toStdString();
  EXPECT_EQ(janela->MailAdress(), QString());
  frm2004ArPreview::setExportHandler({});
  EXPECT_FALSE(janela->UsoMail()) << "an empty address never sets the mail";
  EXPECT_TRUE(pedidos.isEmpty());
  EXPECT_EQ(janela->Ficheiro(), s("a_.._mapa.pdf"));
  EXPECT_EQ(ecra->MailAssunto(), s("Assunto"));
  EXPECT_EQ(ecra->MailNotas(), s("Notas"));
  EXPECT_TRUE(ecra->MailPersonaliza());
  // A later run whose report has no first row mails nothing personalised.
  ASSERT_TRUE(conn->exec(s("DELETE FROM Vendas WHERE Tipo = 2")));
  QTest::keyClick(janela, Qt::Key_F12);
  ASSERT_TRUE(janela->mostraFiltro());
  ASSERT_TRUE(corre(ecra, ecra->botao(0)));
  EXPECT_FALSE(ecra->MailPersonaliza());
}

// The entry's preview takes its opener's mail request and the first row's
// mail settings; the stand-alone preview takes neither and keeps the file
// name it was given.
TEST_P(ListaPreview, OnlyTheEntrysPreviewTakesTheMailOfItsOpenerAndOfTheFirstRow) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(
      conn->exec(s("INSERT INTO Listagens (NumListagem, DescListagem, TodosListagem, TemListagem, ConfListagem) "
                   "VALUES (5204, 'Correio', 1, 1, ?)"),
                 {desenho_exemplo::definicao(5204, s("Correio"),
                                             s("SELECT Nome, 'ana@exemplo.pt' AS EmailDestino, 'linha.pdf' AS "
                                               "FicheiroDestino FROM Vendas WHERE Tipo = 2 ORDER BY Nome"),
                                             {QString(), QString(), s("Nome"), QString(), QString()})}));
  for (const auto &[isolada, ficheiro, endereco] :
       {std::tuple{false, "linha.pdf", "ana@exemplo.pt"}, std::tuple{true, "dado", ""}}) {
    SCOPED_TRACE(isolada ? "stand-alone" : "entry");
    QList<frm2004ArPreview::ExportRequest> pedidos;
    frm2004ArPreview::setExportHandler([&pedidos](const frm2004ArPreview::ExportRequest &r) { pedidos << r; });
    auto *ecra = abreCom([&, isolada = isolada](cls2023ListaVer &v, Cls2004ListaParSql *&p) {
      return v.MostrarListagem(nullptr, 5204, p, false, conn.get(), false, QString(), QString(), false, isolada, false,
                               s("dado"), true);
    });
    const bool correu = ecra && corre(ecra, ecra->botao(0));
    frm2004ArPreview::setExportHandler({});
    ASSERT_TRUE(correu);
    EXPECT_EQ(janela->UsoMail(), !isolada);
    EXPECT_EQ(pedidos.size(), isolada ? 0 : 1) << "the pages mailed as they load";
    EXPECT_EQ(janela->Ficheiro(), s(ficheiro));
    EXPECT_EQ(janela->MailAdress(), s(endereco));
    janela->close();
  }
}

// The listing's file-name tag names the pages' file in the entry's preview,
// with a text parameter as typed and cleaned as every file name is (":" gone,
// "&" made "_"); the stand-alone preview keeps the name it was given.
TEST_P(ListaPreview, OnlyTheEntrysPreviewNamesItsFileFromTheListingsTag) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(
      conn->exec(s("INSERT INTO Listagens (NumListagem, DescListagem, TodosListagem, TemListagem, ConfListagem) "
                   "VALUES (5203, 'Ficheiro', 1, 1, ?)"),
                 {desenho_exemplo::definicao(5203, s("Ficheiro"),
                                             s("SELECT Nome FROM Vendas WHERE [!T!Nome:<>:Excepto{O'x}] "
                                               "/* <#FILE#> vendas: {Excepto}&B <#/FILE#> */ ORDER BY Nome"),
                                             {QString(), QString(), s("Nome"), QString(), QString()})}));
  for (const auto &[isolada, esperado] : {std::pair{false, "vendas O'x_B"}, std::pair{true, "dado"}}) {
    SCOPED_TRACE(isolada ? "stand-alone" : "entry");
    auto *ecra = abreCom([&, isolada = isolada](cls2023ListaVer &v, Cls2004ListaParSql *&p) {
      return v.MostrarListagem(nullptr, 5203, p, false, conn.get(), false, QString(), QString(), false, isolada, false,
                               s("dado"));
    });
    ASSERT_TRUE(ecra);
    ASSERT_TRUE(corre(ecra, ecra->botao(0)));
    EXPECT_EQ(janela->Ficheiro(), s(esperado));
    janela->close();
  }
}

// The entry's preview counts among the main window's open windows from its
// load to its unload (the stand-alone preview does not); its EMAIL key has no
// tip; its about box stands over the main window, not over the preview; each
// activation makes the general help file current.
TEST_P(ListaPreview, TheEntrysPreviewCountsAmongTheOpenWindowsAndItsAboutBoxIsTheMainWindows) {
  ScriptedDialogs dialogos;
  int abertas = 0;
  frm2004ListaModPrev::ContaJanelas() = [&abertas](int delta) { abertas += delta; };
  for (const bool isolada : {false, true}) {
    SCOPED_TRACE(isolada ? "stand-alone" : "entry");
    auto *ecra = abreCom([&](cls2023ListaVer &v, Cls2004ListaParSql *&p) {
      return v.MostrarListagem(nullptr, 5200, p, false, conn.get(), false, QString(), QString(), false, isolada);
    });
    ASSERT_TRUE(ecra);
    EXPECT_EQ(abertas, isolada ? 0 : 1);
    EXPECT_TRUE(ecra->TBar()->findChild<QAction *>(s("EMAIL"))->toolTip().isEmpty());
    // Each activation makes the general help file the current one.
    Sessao::atual().AjudaGeral = s("geral.chm");
    DialogService::setCurrentHelpFile(s("outro.chm"));
    janela->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(janela));
    EXPECT_EQ(DialogService::currentHelpFile(), s("geral.chm"));
    QWidget *dono = janela;
    QTimer::singleShot(0, [&dono] {
      if (QWidget *caixa = QApplication::activeModalWidget()) {
        dono = caixa->parentWidget();
        caixa->close();
      }
    });
    ecra->findChild<QPushButton *>(s("btAbout"))->click();
    EXPECT_EQ(dono, nullptr) << "no owner of its own: over the main window";
    janela->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    janela = nullptr;
    EXPECT_EQ(abertas, 0);
  }
  frm2004ListaModPrev::ContaJanelas() = nullptr;
}

QV_INSTANTIATE_DB_TEST(ListaPreview);

TEST(ListaPreviewImagem, ThePictureFitsItsBoxKeepingItsProportions) {
  const QRect caixa(100, 200, 1860, 1260);
  const struct {
    QSize imagem;
    QRect esperado;
  } casos[] = {
      {{600, 400}, {100 + 30 + 630, 200 + 30 + 430, 600, 400}},   // smaller: its own size
      {{3600, 1200}, {100 + 30 + 30, 200 + 30 + 330, 1800, 600}}, // wider: by the width's factor
      {{900, 2400}, {100 + 30 + 705, 200 + 30 + 30, 450, 1200}},  // taller: by the height's factor
      {{1861, 601}, {100 + 30 + 30, 200 + 30 + 339, 1800, 581}},  // odd room: the half truncated
  };
  for (const auto &c : casos)
    EXPECT_EQ(frm2004ListaModPrev::AjustaImagem(c.imagem, caixa), c.esperado) << c.imagem.width();
  // The stand-alone preview's own factor: 1 - (2400 - 1860 + 60) / 1800 for a
  // picture 2400 wide; at twice the box's size it reaches zero and the picture fits.
  EXPECT_EQ(frm2004ListaModPrev::AjustaImagem({2400, 600}, caixa, true),
            QRect(100 + 30 + 130, 200 + 30 + 430, 1600, 400));
  EXPECT_EQ(frm2004ListaModPrev::AjustaImagem({3600, 1200}, caixa, true), casos[1].esperado);
  EXPECT_EQ(frm2004ListaModPrev::AjustaImagem({600, 400}, caixa, true), casos[0].esperado);
}
