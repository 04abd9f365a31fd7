// A clerk's bank transfer of March's net pay from the maps menu, on both
// engines: a new transfer for the company's account is previewed and
// registered, its lines are seen and written as PS2 in each of the three
// layouts and as SEPA, it is cancelled and registered again; the slips carry
// and lose their marks accordingly.
#include "TransferenciasFluxo.h"

namespace mainteste {

namespace {} // namespace

void TransferenciasFluxo::registaATransferenciaDoMes(ScriptedDialogs &dialogos, frmExportRecibos *w, int &primeira) {
  LayoutGrid *transferencias = w->Grelha(0);
  EXPECT_EQ(transferencias->rowCount(), 0);
  EXPECT_FALSE(fluxo::controlo<QPushButton>(w, QStringLiteral("cmdExecutar"))->isEnabled());
  // The period of the working date's month.
  auto *periodo = fluxo::controlo<QComboBox>(w, QStringLiteral("EcrCombo_0"));
  EXPECT_EQ(periodo->currentData().toInt(), 3);

  clica(w, "cmdNova");
  auto *conta = fluxo::controlo<QComboBox>(w, QStringLiteral("EcrCombo_1"));
  conta->setCurrentIndex(conta->findData(ids.conta));
  // The account gives its code and its layout (CGD); the period its dates.
  EXPECT_EQ(fluxo::controlo<QLineEdit>(w, QStringLiteral("txtCod"))->text(), "08");
  EXPECT_EQ(fluxo::controlo<QComboBox>(w, QStringLiteral("ListFile"))->currentIndex(), 1);
  // Leaving the period picker gives the period's dates.
  periodo->setFocus();
  QTest::keyClick(periodo, Qt::Key_Tab);
  QApplication::processEvents();
  EXPECT_EQ(fluxo::controlo<QDateEdit>(w, QStringLiteral("txtDataRec_0"))->date(), QDate(2026, 3, 1));
  EXPECT_EQ(fluxo::controlo<QDateEdit>(w, QStringLiteral("txtDataRec_1"))->date(), QDate(2026, 3, 31));
  fluxo::controlo<QDateEdit>(w, QStringLiteral("txtData"))->setDate(QDate(2026, 3, 31));
  // The date boxes show the program's one date form.
  EXPECT_EQ(fluxo::controlo<QDateEdit>(w, QStringLiteral("txtData"))->text(), QStringLiteral("31-03-2026"));
  EXPECT_EQ(fluxo::controlo<QDateEdit>(w, QStringLiteral("txtDataRec_0"))->text(), QStringLiteral("01-03-2026"));

  // The preview shows the three slips and writes nothing.
  clica(w, "cmdSimular");
  EXPECT_EQ(w->Face(), 1);
  ASSERT_EQ(w->Grelha(1)->rowCount(), 3);
  // Without a saved view, the highest slip number first.
  EXPECT_EQ(w->Grelha(1)->value(0, QStringLiteral("NumRecibo")).toInt(), 103);
  EXPECT_EQ(marcas(), "101:0 102:0 103:0 104:0 105:0");
  w->ImprimeGrelha(false);
  for (QWidget *t : QApplication::topLevelWidgets())
    if (auto *x = qobject_cast<frm2004ArPreview *>(t); x && x->isVisible())
      x->close();

  clica(w, "grp_FILTRO");
  dialogos.answer(true, QStringLiteral("Confirma a Transferência"));
  clica(w, "cmdExecutar");
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(transferencias->rowCount(), 1);
  primeira = transferencias->value(0, QStringLiteral("NumExport")).toInt();
  EXPECT_GT(primeira, 0);
  EXPECT_EQ(marcas(), QStringLiteral("101:%1 102:%1 103:%1 104:0 105:0").arg(primeira));
  EXPECT_FALSE(w->ModoNova());
  EXPECT_EQ(w->NumeroMostrado(), primeira);
}

void TransferenciasFluxo::exportaAsLinhasNosTresFormatos(ScriptedDialogs &dialogos, frmExportRecibos *w,
                                                         QTemporaryDir &pasta) {
  // Its lines, previewed as the grid shows them, and its files.
  clica(w, "grp_MOVIMENTOS");
  ASSERT_EQ(w->Grelha(2)->rowCount(), 3);
  auto *previa = w->findChild<QAction *>(QStringLiteral("PREVIEW"));
  ASSERT_NE(previa, nullptr);
  previa->trigger();
  frm2004ArPreview *p = nullptr;
  for (QWidget *t : QApplication::topLevelWidgets())
    if (auto *x = qobject_cast<frm2004ArPreview *>(t); x && x->isVisible())
      p = x;
  ASSERT_NE(p, nullptr);
  p->close();
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  auto *tipo = fluxo::controlo<QComboBox>(w, QStringLiteral("ListFile"));
  const QStringList *golden[] = {&T::Standard, &T::CGD, &T::BCP};
  for (int l = 0; l < 3; ++l) {
    SCOPED_TRACE(l);
    tipo->setCurrentIndex(l);
    const QString caminho = pasta.filePath(QStringLiteral("março%1.PS2").arg(l));
    // The save dialog: its title, its filter and its default extension.
    CV2004CommonDlg::PedidoFicheiro pedido;
    CV2004CommonDlg::definirDialogoFicheiro([&pedido, caminho](CV2004CommonDlg::PedidoFicheiro &p) {
      pedido = p;
      p.nomeFicheiro = caminho;
      return true;
    });
    dialogos.acknowledge(QStringLiteral("Ficheiro Gerado com Sucesso"));
    clica(w, "itm_MOVIMENTOS_EXPORTAR");
    CV2004CommonDlg::definirDialogoFicheiro({});
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_TRUE(pedido.gravar);
    EXPECT_EQ(pedido.titulo, QStringLiteral("Exportar para PS2 "));
    EXPECT_EQ(pedido.extensaoDefeito, QStringLiteral("*.PS"));
    EXPECT_TRUE(pedido.opcoes & CV2004CommonDlg::ConfirmaSubstituir);
    EXPECT_EQ(T::le(caminho), T::ficheiro(*golden[l]));
  }
}

void TransferenciasFluxo::escreveFicheirosEmEscudosESepa(ScriptedDialogs &dialogos, frmExportRecibos *w,
                                                         QTemporaryDir &pasta) {
  // The fourth layout, the escudo one, from the old bank-file window (no menu opens it).
  QWidget *antigo = RegistoJanelas::abre(QString::fromLatin1(frmImpPS2::Classe), janela.get());
  auto *ps2 = qobject_cast<frmImpPS2 *>(antigo);
  if (!ps2 && antigo)
    ps2 = antigo->findChild<frmImpPS2 *>();
  ASSERT_NE(ps2, nullptr);
  // Its employee limits are taken whole when the clerk enters them.
  antigo->show();
  antigo->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(antigo));
  for (QLineEdit *caixa : {ps2->ContaInf, ps2->ContaSup}) {
    caixa->setFocus(Qt::MouseFocusReason);
    QApplication::processEvents();
    EXPECT_EQ(caixa->selectedText(), caixa->text()) << caixa->objectName().toStdString();
  }
  ps2->EcrCombo->setCurrentIndex(ps2->EcrCombo->findData(3));
  ps2->EcrCombo->setFocus();
  QTest::keyClick(ps2->EcrCombo, Qt::Key_Tab);
  ps2->EcrData[1]->setDate(QDate(2026, 3, 31));
  ps2->DtTransf->setDate(QDate(2026, 3, 31));
  ps2->txtNIB->setText(T::NibEmpresa);
  const QString escudos = pasta.filePath(QStringLiteral("escudos.PS2"));
  // No right is asked of the clerk: the file of every slip of the period, Ana's open one too.
  estado = utilizador({66, 72, 73});
  gravaComo(escudos);
  dialogos.acknowledge(QStringLiteral("Ficheiro Gerado"));
  QTest::mouseClick(ps2->botao[1], Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_FALSE(dialogos.messages().isEmpty());
  EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Ficheiro p/ Transferências Bancárias"));
  EXPECT_TRUE(T::le(escudos).startsWith("PS2108000003500010000000000111PTE20260331\r\n"));
  EXPECT_TRUE(T::le(escudos).contains("PS2908000000000000000000000040000000340000"));
  ps2->close();
  estado = utilizador({66, 72, 73, 77});

  const QString sepa = pasta.filePath(QStringLiteral("março.xml"));
  gravaComo(sepa);
  dialogos.acknowledge(QStringLiteral("Ficheiro Gerado com Sucesso"));
  clica(w, "itm_MOVIMENTOS_SEPA");
  EXPECT_EQ(dialogos.pending(), 0);
  const QByteArray xml = T::le(sepa);
  EXPECT_TRUE(xml.contains("<NbOfTxs>3</NbOfTxs>")) << xml.constData();
  EXPECT_TRUE(xml.contains("<CtrlSum>2400.15</CtrlSum>"));
  EXPECT_TRUE(xml.contains("<IBAN>PT50003500010000000000111</IBAN>"));
  EXPECT_TRUE(xml.contains("<Nm>Padaria Central, Lda.</Nm>"));
}

void TransferenciasFluxo::anulaATransferenciaRecusadaEDepoisAceite(ScriptedDialogs &dialogos, frmExportRecibos *w,
                                                                   int primeira) {
  LayoutGrid *transferencias = w->Grelha(0);
  // A cancellation the database refuses: the error dialog, and the transfer and its marks stay whole.
  clica(w, "grp_FILTRO");
  ASSERT_TRUE(ligacao->exec(QStringLiteral("ALTER TABLE ExportDetail RENAME TO ExportDetailFora")));
  dialogos.answer(true, QStringLiteral("Confirma a Anulação da Transferência Bancária"));
  dialogos.answerError(false, QStringLiteral("Recibos em Uso por outro utilizador"));
  clica(w, "cmdAnular");
  ASSERT_TRUE(ligacao->exec(QStringLiteral("ALTER TABLE ExportDetailFora RENAME TO ExportDetail")));
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_FALSE(dialogos.errors().isEmpty());
  EXPECT_EQ(dialogos.errors().last().text, QStringLiteral("Recibos em Uso por outro utilizador"));
  EXPECT_FALSE(dialogos.errors().last().errorDescription.isEmpty());
  EXPECT_EQ(transferencias->rowCount(), 1);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM ExportMaster")).toInt(), 1);
  EXPECT_EQ(marcas(), QStringLiteral("101:%1 102:%1 103:%1 104:0 105:0").arg(primeira));

  // Cancelled: the slips lose their mark; registered again under a new number.
  dialogos.answer(true, QStringLiteral("Confirma a Anulação da Transferência Bancária"));
  clica(w, "cmdAnular");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(transferencias->rowCount(), 0);
  EXPECT_EQ(marcas(), "101:0 102:0 103:0 104:0 105:0");
}

void TransferenciasFluxo::registaDeNovoComOutroNumero(ScriptedDialogs &dialogos, frmExportRecibos *w, int primeira) {
  LayoutGrid *transferencias = w->Grelha(0);
  auto *periodo = fluxo::controlo<QComboBox>(w, QStringLiteral("EcrCombo_0"));
  auto *conta = fluxo::controlo<QComboBox>(w, QStringLiteral("EcrCombo_1"));
  clica(w, "cmdNova");
  // The panel kept what the empty list showed: no period, no account.
  EXPECT_EQ(periodo->currentIndex(), -1);
  conta->setCurrentIndex(conta->findData(ids.conta));
  periodo->setCurrentIndex(periodo->findData(3));
  dialogos.answer(true, QStringLiteral("Confirma a Transferência"));
  clica(w, "cmdExecutar");
  ASSERT_EQ(transferencias->rowCount(), 1);
  const int segunda = transferencias->value(0, QStringLiteral("NumExport")).toInt();
  EXPECT_GT(segunda, primeira);
  EXPECT_EQ(marcas(), QStringLiteral("101:%1 102:%1 103:%1 104:0 105:0").arg(segunda));
  w->close();
}

TEST_P(TransferenciasFluxo, AClerkRegistersWritesCancelsAndRegistersAgainTheMonthsNetPay) {
  ScriptedDialogs dialogos;
  janela->clicaMenu(QStringLiteral("mnuOpMapas"), 11);
  auto *w = aberta<frmExportRecibos>();
  ASSERT_NE(w, nullptr);
  int primeira = 0;
  ASSERT_NO_FATAL_FAILURE(registaATransferenciaDoMes(dialogos, w, primeira));

  QTemporaryDir pasta;
  ASSERT_NO_FATAL_FAILURE(exportaAsLinhasNosTresFormatos(dialogos, w, pasta));
  ASSERT_NO_FATAL_FAILURE(escreveFicheirosEmEscudosESepa(dialogos, w, pasta));

  ASSERT_NO_FATAL_FAILURE(anulaATransferenciaRecusadaEDepoisAceite(dialogos, w, primeira));

  ASSERT_NO_FATAL_FAILURE(registaDeNovoComOutroNumero(dialogos, w, primeira));
}

// After registering, the panel shows the transfer the reloaded list holds
// current: the list is not moved to the new transfer.
TEST_P(TransferenciasFluxo, AfterRegisteringThePanelShowsTheListsCurrentTransfer) {
  ScriptedDialogs dialogos;
  janela->clicaMenu(QStringLiteral("mnuOpMapas"), 11);
  auto *w = aberta<frmExportRecibos>();
  ASSERT_NE(w, nullptr);
  int primeira = 0;
  ASSERT_NO_FATAL_FAILURE(registaATransferenciaDoMes(dialogos, w, primeira));
  ASSERT_NO_FATAL_FAILURE(anulaATransferenciaRecusadaEDepoisAceite(dialogos, w, primeira));
  // An older transfer of other slips stands in the list.
  ASSERT_TRUE(
      ligacao->exec(QStringLiteral("INSERT INTO ExportMaster (NumExport, ContaExport) VALUES (1, ?)"), {ids.conta}));
  LayoutGrid *transferencias = w->Grelha(0);
  // The clerk sorts the list by number, the oldest first.
  transferencias->setSortKeys({GridLayout::Level{QStringLiteral("NumExport"), 1, 0}});
  auto *conta = fluxo::controlo<QComboBox>(w, QStringLiteral("EcrCombo_1"));
  auto *periodo = fluxo::controlo<QComboBox>(w, QStringLiteral("EcrCombo_0"));
  clica(w, "cmdNova");
  conta->setCurrentIndex(conta->findData(ids.conta));
  periodo->setCurrentIndex(periodo->findData(3));
  dialogos.answer(true, QStringLiteral("Confirma a Transferência"));
  clica(w, "cmdExecutar");
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(transferencias->rowCount(), 2);
  const int corrente = transferencias->value(transferencias->currentRow(), QStringLiteral("NumExport")).toInt();
  EXPECT_EQ(corrente, 1) << "the reloaded list's current row, not the new transfer";
  EXPECT_EQ(w->NumeroMostrado(), corrente);
  w->close();
}

// A file that could not be written is refused before the save dialog is
// shown: no name is asked for, no file is made, the transfer keeps no name.
TEST_P(TransferenciasFluxo, ABankFileThatCannotBeWrittenIsRefusedBeforeTheSaveDialog) {
  ScriptedDialogs dialogos;
  janela->clicaMenu(QStringLiteral("mnuOpMapas"), 11);
  auto *w = aberta<frmExportRecibos>();
  ASSERT_NE(w, nullptr);
  clica(w, "cmdNova");
  auto *conta = fluxo::controlo<QComboBox>(w, QStringLiteral("EcrCombo_1"));
  conta->setCurrentIndex(conta->findData(ids.conta));
  auto *periodo = fluxo::controlo<QComboBox>(w, QStringLiteral("EcrCombo_0"));
  periodo->setFocus();
  QTest::keyClick(periodo, Qt::Key_Tab);
  QApplication::processEvents();
  dialogos.answer(true, QStringLiteral("Confirma a Transferência"));
  clica(w, "cmdExecutar");
  ASSERT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(w->Grelha(0)->rowCount(), 1);
  const int numero = w->Grelha(0)->value(0, QStringLiteral("NumExport")).toInt();
  clica(w, "grp_MOVIMENTOS");
  ASSERT_EQ(w->Grelha(2)->rowCount(), 3);

  QTemporaryDir pasta;
  const QString caminho = pasta.filePath(QStringLiteral("recusado.PS2"));
  int pedidos = 0;
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
    ++pedidos;
    p.nomeFicheiro = caminho;
    return true;
  });
  // A NIB is told by its length alone: one of 21 characters whose check digits fail is written without a word;
  // a line whose NIB has not 21 characters is left out with its notice, after the save dialog and before the
  // file is told, and the file pays the others.
  ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE ExportMaster SET NIBExport = '003500010000000000112'")));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE ExportDetail SET NIBExport = '00070000123456789016' WHERE "
                                           "NumRecibo = 102")));
  const QString fora = QStringLiteral("Bruno Lopes\rC/ NIB Incorrecto! Não foi colocado em Ficheiro");
  // A file refused once its lines are gone through: the line's notice still comes first.
  ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE ExportMaster SET DescExport = '8'")));
  dialogos.acknowledge(fora);
  dialogos.acknowledge(QStringLiteral("tem de ter 2 caracteres"));
  clica(w, "itm_MOVIMENTOS_EXPORTAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(pedidos, 1);
  EXPECT_FALSE(QFile::exists(caminho));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE ExportMaster SET DescExport = '08'")));
  pedidos = 0;
  dialogos.acknowledge(fora);
  dialogos.acknowledge(QStringLiteral("Ficheiro Gerado com Sucesso"));
  // The notice comes as its line is read, before the file is written.
  QStringList vistos;
  {
    VeOsAvisos avisos;
    avisos.ve = [&](const MessageRequest &r) {
      vistos << QStringLiteral("%1 %2").arg(r.text, QFile::exists(caminho) ? "escrito" : "por escrever");
    };
    clica(w, "itm_MOVIMENTOS_EXPORTAR");
  }
  EXPECT_EQ(vistos, QStringList({fora + " por escrever", "Ficheiro Gerado com Sucesso escrito"}));
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(pedidos, 1);
  const QByteArray ficheiro = T::le(caminho);
  EXPECT_TRUE(ficheiro.startsWith("PS2108000003500010000000000112EUR")) << ficheiro.constData();
  EXPECT_FALSE(ficheiro.contains("00070000123456789016"));
  EXPECT_EQ(ficheiro.count("PS22"), 2);
  ASSERT_TRUE(
      ligacao->exec(QStringLiteral("UPDATE ExportMaster SET NIBExport = ?, FileExport = NULL"), {T::NibEmpresa}));
  ASSERT_TRUE(
      ligacao->exec(QStringLiteral("UPDATE ExportDetail SET NIBExport = ? WHERE NumRecibo = 102"), {T::NibBruno}));
  ASSERT_TRUE(QFile::remove(caminho));
  pedidos = 0;
  const frmMain::Estado todos = estado;
  struct Caso {
    const char *nome;
    std::function<void()> prepara;
    QString mensagem;
  } casos[] = {
      {"without the right",
       [&] {
         estado = utilizador({66, 72, 73});
       },
       TransferenciasBancarias::SemDireito()},
      {"an ordering NIB of another length",
       [&] { ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE ExportMaster SET NIBExport = '0035'"))); },
       QStringLiteral("NIB da Empresa inválido.")},
      {"the transfer gone meanwhile", [&] { ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM ExportMaster"))); },
       QStringLiteral("Registo da Transferência não encontrado.")},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    estado = todos;
    c.prepara();
    dialogos.acknowledge(c.mensagem);
    clica(w, "itm_MOVIMENTOS_EXPORTAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(pedidos, 0);
    EXPECT_FALSE(QFile::exists(caminho));
    const QVariant nome =
        ligacao->scalar(QStringLiteral("SELECT FileExport FROM ExportMaster WHERE NumExport = ?"), {numero});
    EXPECT_TRUE(nome.toString().isEmpty());
  }
  w->close();
}

void TransferenciasFluxo::abreComVistaGuardada(frmExportRecibos *&w) {
  // A saved view of the slip list that shows the lowest slip number first.
  {
    frmExportRecibos modelo(DbConnection::open(sessao.LigacaoAno, DbTimeouts{}));
    modelo.Grelha(1)->setSortKeys({{QStringLiteral("NumRecibo"), 1}});
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Layout (IdForm, UsoLayout, CodUsr, DescLayout, TxtLayout) "
                                             "VALUES (?, 0, ?, 'Por número', ?)"),
                              {frmExportRecibos::Vistas + 1, cls2004ViewGrelha::UtilizadorSistema(),
                               cls2004ViewGrelha::TextoParaBytes(modelo.Grelha(1)->layoutString())}))
        << ligacao->lastError().toStdString();
  }
  EXPECT_TRUE(janela->ToolbarVisible());
  janela->clicaMenu(QStringLiteral("mnuOpMapas"), 11);
  w = aberta<frmExportRecibos>();
  ASSERT_NE(w, nullptr);
  QApplication::processEvents();
  EXPECT_FALSE(janela->ToolbarVisible());
  EXPECT_EQ(janela->Tag(), QStringLiteral("1"));
}

void TransferenciasFluxo::confirmaBarraTamanhoETeclas(frmExportRecibos *w) {
  // Every key of the toolbar shows: none behind the overflow arrow.
  {
    auto *tb = w->findChild<QToolBar *>(QStringLiteral("TBar"));
    ASSERT_NE(tb, nullptr);
    auto *seta = tb->findChild<QWidget *>(QStringLiteral("qt_toolbar_ext_button"));
    EXPECT_TRUE(!seta || !seta->isVisible())
        << "keys need " << tb->sizeHint().width() << " px, the bar has " << tb->width();
  }
  // 11600 x 6800 twips, centred in the main window's area, which has room for it.
  EXPECT_EQ(w->minimumSize(), QSize(774, 454));
  QApplication::processEvents();
  // (or as large as its contents need, when they need more)
  EXPECT_EQ(w->size(), w->minimumSize().expandedTo(w->minimumSizeHint()));
  auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
  ASSERT_NE(sub, nullptr);
  const QSize area = sub->mdiArea()->viewport()->size();
  EXPECT_FALSE(sub->isMaximized());
  EXPECT_NEAR(sub->x(), (area.width() - sub->width()) / 2, 1);
  EXPECT_NEAR(sub->y(), (area.height() - sub->height()) / 2, 1);
  for (int f = 0; f < 3; ++f)
    EXPECT_EQ(w->Grelha(f)->groupByBox()->hint(),
              QStringLiteral("Arraste para este local a coluna pela qual pretende agrupar a informação."));
  for (const char *k : {"REFRESCAR", "COLUNAS", "AGRUPAR", "FILTRAR", "PROCURAR", "ORDENAR", "PREVIEW", "IMPRIMIR",
                        "LAYOUT", "MOVETOP", "MOVEBOTTOM", "HELP", "SAIR"})
    EXPECT_NE(w->findChild<QAction *>(QString::fromLatin1(k)), nullptr) << k;
  EXPECT_EQ(w->findChild<QAction *>(QStringLiteral("GRAVAR")), nullptr);
}

void TransferenciasFluxo::confirmaVistaDasTransferenciasEPreencheNova(frmExportRecibos *w) {
  auto tecla = [w](const char *k) { return w->findChild<QAction *>(QString::fromLatin1(k)); };
  // Face 0 without saved views: newest transfer date first, two fixed columns.
  ASSERT_NE(w->Detalhe(), nullptr);
  EXPECT_EQ(w->Detalhe()->FormVistas(), 19100);
  const QVector<GridLayout::Level> recentes{{QStringLiteral("DataExport"), -1}};
  EXPECT_EQ(w->Grelha(0)->sortKeys(), recentes);
  EXPECT_EQ(w->Grelha(0)->frozenColumns(), 2);
  tecla("AGRUPAR")->trigger();
  EXPECT_TRUE(w->Grelha(0)->groupByBoxVisible());
  EXPECT_TRUE(tecla("AGRUPAR")->isChecked());

  clica(w, "cmdNova");
  // The code and the employee limits are taken whole when the clerk clicks into them.
  for (const char *nome : {"txtCod", "txtFunc_0", "txtFunc_1"}) {
    auto *caixa = fluxo::controlo<QLineEdit>(w, QString::fromLatin1(nome));
    if (caixa->text().isEmpty())
      caixa->setText(QStringLiteral("12"));
    QTest::mouseClick(caixa, Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_EQ(caixa->selectedText(), caixa->text()) << nome;
  }
  fluxo::controlo<QLineEdit>(w, QStringLiteral("txtFunc_0"))->clear();
  auto *conta = fluxo::controlo<QComboBox>(w, QStringLiteral("EcrCombo_1"));
  conta->setCurrentIndex(conta->findData(ids.conta));
  fluxo::controlo<QDateEdit>(w, QStringLiteral("txtDataRec_0"))->setDate(QDate(2026, 3, 1));
  fluxo::controlo<QDateEdit>(w, QStringLiteral("txtDataRec_1"))->setDate(QDate(2026, 3, 31));
}

void TransferenciasFluxo::filtraRecibosPeloValorMostrado(frmExportRecibos *w) {
  auto tecla = [w](const char *k) { return w->findChild<QAction *>(QString::fromLatin1(k)); };
  // The slip list opens under its saved view, and its filter selects by the amount shown.
  clica(w, "cmdSimular");
  ASSERT_EQ(w->Face(), 1);
  EXPECT_EQ(w->Detalhe()->FormVistas(), 19101);
  EXPECT_EQ(w->Detalhe()->Vistas()->count(), 1);
  LayoutGrid *recibos = w->Grelha(1);
  ASSERT_EQ(recibos->rowCount(), 3);
  EXPECT_EQ(recibos->value(0, QStringLiteral("NumRecibo")).toInt(), 101);
  EXPECT_FALSE(recibos->groupByBoxVisible());
  RecordWindowTools::atual().filtrar = [](LayoutGrid &g, QWidget *) {
    g.clearFilterTexts();
    GridFilterCondition cond;
    cond.op = GridFilterCondition::Greater;
    cond.value = QStringLiteral("700");
    g.setColumnFilterText(QStringLiteral("TotalReceber"), cond.toText());
    return true;
  };
  tecla("FILTRAR")->trigger();
  RecordWindowTools::atual() = RecordWindowTools::padrao();
  ASSERT_EQ(recibos->rowCount(), 2);
  EXPECT_EQ(recibos->value(0, QStringLiteral("NumRecibo")).toInt(), 102);
  EXPECT_EQ(recibos->value(1, QStringLiteral("NumRecibo")).toInt(), 103);
}

void TransferenciasFluxo::registaEAgrupaTransferencias(ScriptedDialogs &dialogos, frmExportRecibos *w) {
  // Registering advances the bar twice a slip.
  clica(w, "grp_FILTRO");
  ASSERT_EQ(w->Face(), 0);
  auto *barra = fluxo::controlo<QProgressBar>(w, QStringLiteral("Progresso"));
  QSignalSpy avancos(barra, &QProgressBar::valueChanged);
  dialogos.answer(true, QStringLiteral("Confirma a Transferência"));
  clica(w, "cmdExecutar");
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(w->Grelha(0)->rowCount(), 1);
  ASSERT_GE(avancos.count(), 2);
  EXPECT_EQ(avancos.last().at(0).toInt(), 6);
  EXPECT_EQ(barra->maximum(), 6);
  EXPECT_FALSE(barra->isVisible());

  // Grouped by file type or by payment kind, a group row names what it groups.
  for (const auto &[chave, grupo] :
       {std::pair{"TpFileExport", "Exportação: CGD - PS2"}, std::pair{"CRefExport", "Pagamento: Salários"}}) {
    LayoutGrid *g = w->Grelha(0);
    g->setGroups({{QString::fromLatin1(chave), 1}});
    QAbstractItemModel *m = g->tableView()->model();
    ASSERT_EQ(m->rowCount(), 1) << chave;
    QStringList textos;
    for (int c = 0; c < m->columnCount(); ++c)
      textos << m->index(0, c).data().toString();
    EXPECT_TRUE(textos.contains(QString::fromUtf8(grupo))) << textos.join(QLatin1Char('|')).toStdString();
    g->clearGroups();
  }
}

void TransferenciasFluxo::correListagensDaTransferencia(ScriptedDialogs &dialogos, frmExportRecibos *w) {
  // The transfer listings run with parameter 1 = the transfer at the current row.
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Listagens (NumListagem, NomeMenuListagem, MenuListagem, "
                                           "TodosListagem, TemListagem, ConfListagem) VALUES (28000, "
                                           "'Transferências', 0, 1, 1, 'pagina')")));
  QList<std::pair<int, QVariant>> listagens;
  cls2023ListaVer::servidores().pagina = [&](PedidoServico &p, QString &) {
    listagens.append({p.numero, p.parametros ? p.parametros->LerParametro(1, QString()) : QVariant()});
    return true;
  };
  const int transferencia = w->Grelha(0)->value(0, QStringLiteral("NumExport")).toInt();
  ASSERT_GT(transferencia, 0);
  clica(w, "itm_FILTRO_LISTAGEM");
  cls2023ListaVer::servidores().pagina = {};
  ASSERT_EQ(listagens.size(), 1);
  EXPECT_EQ(listagens[0].first, 28000);
  EXPECT_EQ(listagens[0].second.toInt(), transferencia);
  dialogos.acknowledge(QStringLiteral("TEM DE CONFIGURAR/IMPORTAR A LISTAGEM Nº 28200"));
  clica(w, "itm_FILTRO_CARTA2");
  EXPECT_EQ(dialogos.pending(), 0);
}

void TransferenciasFluxo::agrupaLinhasDaTransferencia(frmExportRecibos *w) {
  // The lines, by name from Z to A; the grid's group opens on the face shown.
  clica(w, "grp_MOVIMENTOS");
  ASSERT_EQ(w->Face(), 2);
  EXPECT_EQ(w->Detalhe()->FormVistas(), 19102);
  LayoutGrid *linhas = w->Grelha(2);
  ASSERT_EQ(linhas->rowCount(), 3);
  const QVector<GridLayout::Level> porNome{{QStringLiteral("NomePessoa"), -1}};
  EXPECT_EQ(linhas->sortKeys(), porNome);
  EXPECT_GE(linhas->value(0, QStringLiteral("NomePessoa")).toString(),
            linhas->value(2, QStringLiteral("NomePessoa")).toString());
  clica(w, "grp_LISTA");
  EXPECT_EQ(w->Face(), 2);
  EXPECT_NE(w->findChild<QAbstractButton *>(QStringLiteral("itm_LISTA_FECHAR")), nullptr);
  // "Grupos" confirmed: the groups are made and all of them shown collapsed.
  RecordWindowTools::atual().agrupar = [](LayoutGrid &g, QWidget *) {
    g.setGroups({{QStringLiteral("NomePessoa"), 1}});
    return true;
  };
  clica(w, "itm_LISTA_GRUPO");
  ASSERT_EQ(linhas->groups().size(), 1);
  QTreeView *vista = linhas->tableView();
  ASSERT_GT(vista->model()->rowCount(), 0);
  for (int r = 0; r < vista->model()->rowCount(); ++r)
    EXPECT_FALSE(vista->isExpanded(vista->model()->index(r, 0))) << r;
  // Confirmed without groups: the lines are read again, ungrouped.
  RecordWindowTools::atual().agrupar = [](LayoutGrid &g, QWidget *) {
    g.clearGroups();
    return true;
  };
  clica(w, "itm_LISTA_GRUPO");
  RecordWindowTools::atual() = RecordWindowTools::padrao();
  EXPECT_TRUE(linhas->groups().isEmpty());
  EXPECT_EQ(linhas->rowCount(), 3);
}

// The transfer window keeps the record windows' ways: the main toolbar hidden
// while it is open, each face under its saved views (19100 plus the face) or
// its default order, the grid tools on the face shown (the slip list filtered
// by the amount it shows), the button bar's groups, the progress of
// registering, and the employee limits retyped whole.
TEST_P(TransferenciasFluxo, TheTransferWindowKeepsTheRecordWindowsToolsViewsAndBar) {
  ScriptedDialogs dialogos;
  frmExportRecibos *w = nullptr;
  ASSERT_NO_FATAL_FAILURE(abreComVistaGuardada(w));
  ASSERT_NO_FATAL_FAILURE(confirmaBarraTamanhoETeclas(w));

  ASSERT_NO_FATAL_FAILURE(confirmaVistaDasTransferenciasEPreencheNova(w));

  ASSERT_NO_FATAL_FAILURE(filtraRecibosPeloValorMostrado(w));

  ASSERT_NO_FATAL_FAILURE(registaEAgrupaTransferencias(dialogos, w));

  ASSERT_NO_FATAL_FAILURE(correListagensDaTransferencia(dialogos, w));

  ASSERT_NO_FATAL_FAILURE(agrupaLinhasDaTransferencia(w));

  QPointer<frmExportRecibos> fechada(w);
  w->close();
  ASSERT_TRUE(fluxo::espera([&] { return fechada.isNull(); }));
  EXPECT_TRUE(janela->ToolbarVisible());
  EXPECT_EQ(janela->Tag(), QStringLiteral("0"));
}

// The window's keys as a clerk meets them: Enter goes on to the next box, Esc
// in a box goes to "&Fechar" and Esc in a grid closes the window; a list whose
// statement fails is told in the error dialog with the statement and logged,
// the window kept open.
TEST_P(TransferenciasFluxo, EnterGoesOnEscGoesToCloseAndAFailedListIsTold) {
  ScriptedDialogs dialogos;
  janela->clicaMenu(QStringLiteral("mnuOpMapas"), 11);
  auto *w = aberta<frmExportRecibos>();
  ASSERT_NE(w, nullptr);
  QApplication::processEvents();
  // No transfer yet: the panel as reset, only a new transfer to start.
  ASSERT_EQ(w->Grelha(0)->rowCount(), 0);
  for (const char *nome : {"cmdExecutar", "cmdAnular", "cmdSimular"})
    EXPECT_FALSE(fluxo::controlo<QAbstractButton>(w, QString::fromLatin1(nome))->isEnabled()) << nome;
  EXPECT_TRUE(fluxo::controlo<QAbstractButton>(w, QStringLiteral("cmdNova"))->isEnabled());

  clica(w, "cmdNova");
  auto *codigo = fluxo::controlo<QLineEdit>(w, QStringLiteral("txtCod"));
  codigo->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(codigo->hasFocus());
  QTest::keyClick(codigo, Qt::Key_Return);
  EXPECT_FALSE(codigo->hasFocus()) << "Enter goes on as Tab does";
  codigo->setFocus();
  QApplication::processEvents();
  QTest::keyClick(codigo, Qt::Key_Escape);
  EXPECT_TRUE(fluxo::controlo<QWidget>(w, QStringLiteral("cmdFechar"))->hasFocus());

  // The transfers' statement failing: the error dialog with the statement,
  // the database's own error beside it and the entry in the log; the window stays.
  const auto falhaLogada = [&](const QString &comeco) {
    ASSERT_FALSE(dialogos.errors().isEmpty());
    const ScriptedDialogs::Shown e = dialogos.errors().constLast();
    EXPECT_TRUE(e.text.startsWith(QStringLiteral("Comando SQL inválido.\n") + comeco)) << e.text.toStdString();
    EXPECT_FALSE(e.errorDescription.isEmpty());
    QFile log(CV2004RotinasBase::FicheiroLogErros());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains(comeco.toLatin1()));
  };
  QFile::remove(CV2004RotinasBase::FicheiroLogErros());
  ASSERT_TRUE(ligacao->exec(QStringLiteral("ALTER TABLE ExportMaster RENAME TO ExportMasterFora")));
  dialogos.answerError(false, QStringLiteral("Comando SQL inválido."));
  w->findChild<QAction *>(QStringLiteral("REFRESCAR"))->trigger();
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(dialogos.messages().isEmpty());
  falhaLogada(QStringLiteral("SELECT * FROM (SELECT E.*, C.CodConta, C.DescConta FROM ExportMaster E"));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("ALTER TABLE ExportMasterFora RENAME TO ExportMaster")));
  // So does the slips' statement of a new transfer's preview.
  ASSERT_TRUE(ligacao->exec(QStringLiteral("ALTER TABLE ResumoRecibo RENAME TO ResumoReciboFora")));
  dialogos.answerError(false, QStringLiteral("Comando SQL inválido."));
  clica(w, "cmdSimular");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(dialogos.messages().isEmpty());
  falhaLogada(QStringLiteral("SELECT * FROM (SELECT P.NomePessoa, R.Registo"));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("ALTER TABLE ResumoReciboFora RENAME TO ResumoRecibo")));
  clica(w, "grp_FILTRO");
  ASSERT_EQ(w->Face(), 0);

  QPointer<frmExportRecibos> fechada(w);
  QTreeView *grelha = w->Grelha(0)->tableView();
  grelha->setFocus();
  QApplication::processEvents();
  QTest::keyClick(grelha, Qt::Key_Escape);
  EXPECT_TRUE(fluxo::espera([&] { return fechada.isNull(); })) << "Esc in a grid closes the window";
}

// A year database out of reach when the clerk opens the window from the maps
// menu: the opening ends with the main window's "FALHA AO TENTAR CARREGAR NOVO
// ECRÃ" and the reason, told once, and no transfer window stays open.
TEST_P(TransferenciasFluxo, AYearDatabaseOutOfReachEndsTheOpeningAndOpensNoWindow) {
  ScriptedDialogs dialogos;
  const QString contadas = janela->Tag();
  const QString ano = sessao.LigacaoAno;
  sessao.LigacaoAno = QStringLiteral("Provider=Nenhum;DATABASE=inexistente");
  dialogos.answerError(false, QStringLiteral("FALHA AO TENTAR CARREGAR NOVO ECRÃ"));
  janela->clicaMenu(QStringLiteral("mnuOpMapas"), 11);
  QApplication::processEvents();
  sessao.LigacaoAno = ano;
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(dialogos.messages().isEmpty()) << "no stop box of its own";
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_TRUE(dialogos.errors().constFirst().text.startsWith(QStringLiteral("FALHA AO TENTAR CARREGAR NOVO ECRÃ")));
  EXPECT_FALSE(dialogos.errors().constFirst().errorDescription.isEmpty()) << "the reason told";
  EXPECT_EQ(janela->findChild<frmExportRecibos *>(), nullptr);
  EXPECT_TRUE(janela->ToolbarVisible());
  EXPECT_EQ(janela->Tag(), contadas) << "no child window counted";
}

// The amounts of the three faces in the working year's money format, a zero
// or negative amount blank.
TEST_P(TransferenciasFluxo, TheAmountsShowTheYearsMoneyFormat) {
  Cls2004Ano::atual().setFormatoMoeda(QStringLiteral("#,##0.000:3"));
  const QString formato = Cls2004Ano::atual().FormatoMoedaMostrado() + QStringLiteral("; ; ");
  ASSERT_EQ(formato, QStringLiteral("#,##0.000; ; "));
  ScriptedDialogs dialogos;
  janela->clicaMenu(QStringLiteral("mnuOpMapas"), 11);
  auto *w = aberta<frmExportRecibos>();
  ASSERT_NE(w, nullptr);
  const std::pair<int, const char *> dinheiro[] = {{0, "TotalExport"}, {1, "TotalReceber"},    {1, "TAbonos"},
                                                   {1, "TDescontos"},  {1, "TotalNaoOficial"}, {2, "ValorExport"}};
  for (const auto &[face, chave] : dinheiro)
    EXPECT_EQ(w->Grelha(face)->column(QString::fromLatin1(chave)).format, formato) << chave;
  int primeira = 0;
  ASSERT_NO_FATAL_FAILURE(registaATransferenciaDoMes(dialogos, w, primeira));
  LayoutGrid *transferencias = w->Grelha(0);
  ASSERT_GT(transferencias->rowCount(), 0);
  // The month's net pay with the year's three decimals.
  const QString total = transferencias->text(0, QStringLiteral("TotalExport"));
  EXPECT_TRUE(QRegularExpression(QStringLiteral("^[0-9., ]*[0-9][.,][0-9]{3}$")).match(total).hasMatch())
      << total.toStdString();
  w->close();
}

INSTANTIATE_TEST_SUITE_P(Engines, TransferenciasFluxo, ::testing::Values(DbEngine::SQLite, DbEngine::PostgreSQL),
                         [](const ::testing::TestParamInfo<DbEngine> &i) {
                           return testdb::engineName(i.param).toStdString();
                         });

// The SEPA file of a year without the company table, or with one lacking NIF,
// makes the table before the company row is written; a table that cannot be
// made ("CRIAR TABELA SEPA") or a row that cannot be written ("REGISTAR EMPRESA
// SEPA") is told in the error dialog, which logs it, and no file is asked for.
TEST_P(TransferenciasFluxo, TheSepaCompanyTableIsMadeWhenMissingAndAFailureIsToldInTheLoggedErrorDialog) {
  ScriptedDialogs dialogos;
  janela->clicaMenu(QStringLiteral("mnuOpMapas"), 11);
  auto *w = aberta<frmExportRecibos>();
  ASSERT_NE(w, nullptr);
  int primeira = 0;
  ASSERT_NO_FATAL_FAILURE(registaATransferenciaDoMes(dialogos, w, primeira));
  clica(w, "grp_MOVIMENTOS");
  ASSERT_EQ(w->Grelha(2)->rowCount(), 3);
  int pedidos = 0;
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &) {
    ++pedidos;
    return false;
  });
  const struct {
    const char *caso;
    QStringList antes; // EmpSEPA as the year has it
    const char *falha; // the error dialog's text; none: the row written and the file asked for
    QStringList depois;
  } casos[] = {
      {"no table", {}, nullptr, {}},
      {"a table without NIF",
       {QStringLiteral("CREATE TABLE EmpSEPA (Id INTEGER, Nome VARCHAR(50))"),
        QStringLiteral("INSERT INTO EmpSEPA (Id, Nome) VALUES (1, 'Antiga')")},
       nullptr,
       {}},
      {"a view in its place",
       {QStringLiteral("CREATE VIEW EmpSEPA AS SELECT 1 AS Id")},
       "CRIAR TABELA SEPA",
       {QStringLiteral("DROP VIEW EmpSEPA")}},
      {"a table whose row cannot be written",
       {QStringLiteral("CREATE TABLE EmpSEPA (Id INTEGER, NIF VARCHAR(50))")},
       "REGISTAR EMPRESA SEPA",
       {}},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.caso);
    ASSERT_TRUE(ligacao->exec(QStringLiteral("DROP TABLE IF EXISTS EmpSEPA")));
    for (const QString &sql : c.antes)
      ASSERT_TRUE(ligacao->exec(sql)) << sql.toStdString();
    pedidos = 0;
    QFile::remove(CV2004RotinasBase::FicheiroLogErros());
    const qsizetype erros = dialogos.errors().size();
    if (c.falha)
      dialogos.answerError(false, QString::fromLatin1(c.falha));
    clica(w, "itm_MOVIMENTOS_SEPA");
    EXPECT_EQ(dialogos.pending(), 0);
    if (!c.falha) {
      EXPECT_EQ(dialogos.errors().size(), erros);
      EXPECT_EQ(pedidos, 1);
      EXPECT_EQ(ligacao->columns(QStringLiteral("EmpSEPA")).join(QLatin1Char(',')).toLower(),
                "id,nome,morada,cpostal,nif,pais");
      EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT Nome FROM EmpSEPA")).toString(),
                QStringLiteral("Padaria Central, Lda."));
      EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM EmpSEPA")).toInt(), 1);
      continue;
    }
    EXPECT_EQ(pedidos, 0);
    ASSERT_EQ(dialogos.errors().size(), erros + 1);
    EXPECT_EQ(dialogos.errors().last().text, QString::fromLatin1(c.falha));
    EXPECT_FALSE(dialogos.errors().last().errorDescription.isEmpty());
    QFile log(CV2004RotinasBase::FicheiroLogErros());
    ASSERT_TRUE(log.open(QIODevice::ReadOnly));
    EXPECT_TRUE(log.readAll().contains(c.falha));
    for (const QString &sql : c.depois)
      ASSERT_TRUE(ligacao->exec(sql)) << sql.toStdString();
  }
  w->close();
}

// An older year whose transfer lines lack the IBAN columns, opened by the
// clerk from the maps menu: the window adds them, the lines there with 0,
// empty and empty, and shows them on the lines' face; opened again, it
// changes nothing.
TEST_P(TransferenciasFluxo, AnOlderYearOpenedFromTheMenuGetsTheLinesIbanColumns) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(ligacao->exec(QStringLiteral("DROP TABLE ExportDetail")));
  ASSERT_TRUE(ligacao->exec(
      QStringLiteral("CREATE TABLE ExportDetail (NumRecibo INTEGER NOT NULL PRIMARY KEY, NumExport INTEGER DEFAULT 0, "
                     "IdPessoa INTEGER DEFAULT 0, NIBExport VARCHAR(30), ValorExport NUMERIC(19,4) DEFAULT 0, "
                     "ControloData VARCHAR(10), ControloUser VARCHAR(10), Registo VARCHAR(10))")));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO ExportDetail (NumRecibo, NumExport, IdPessoa, NIBExport, "
                                           "ValorExport) VALUES (101, 3, ?, ?, 650)"),
                            {ids.ana, T::NibAna}));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO ExportMaster (NumExport, ContaExport, FuncExport, "
                                           "TotalExport) VALUES (3, ?, 1, 650)"),
                            {ids.conta}));
  const auto linha = [&] {
    QSqlQuery q;
    EXPECT_TRUE(ligacao->query(
        q, QStringLiteral("SELECT TemIBANExport, IBANExport, SwiftExport FROM ExportDetail WHERE NumRecibo = 101")));
    if (!q.next())
      return QStringLiteral("none");
    QStringList r;
    for (int i = 0; i < 3; ++i)
      r << (q.value(i).isNull() ? QStringLiteral("null") : q.value(i).toString());
    return r.join(QLatin1Char('|'));
  };
  const struct {
    const char *vez;
    const char *linha; // the old line once the window is open
  } aberturas[] = {{"first opening", "0||"}, {"second opening", "1|PT50003300004531234567815|BCOMPTPL"}};
  for (const auto &a : aberturas) {
    SCOPED_TRACE(a.vez);
    janela->clicaMenu(QStringLiteral("mnuOpMapas"), 11);
    auto *w = aberta<frmExportRecibos>();
    ASSERT_NE(w, nullptr);
    QPointer<frmExportRecibos> aberto(w);
    EXPECT_TRUE(dialogos.errors().isEmpty());
    EXPECT_EQ(linha(), QLatin1String(a.linha));
    clica(w, "grp_MOVIMENTOS");
    QTest::qWait(100);
    ASSERT_EQ(w->Grelha(2)->rowCount(), 1);
    EXPECT_EQ(w->Grelha(2)->value(0, QStringLiteral("IBANExport")).toString(),
              QString::fromLatin1(a.linha).section(QLatin1Char('|'), 1, 1));
    QTest::qWait(1100);
    ASSERT_FALSE(aberto.isNull()) << "the window stays open";
    w->close();
    ASSERT_TRUE(fluxo::espera([&] { return aberto.isNull(); }));
    ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE ExportDetail SET TemIBANExport = 1, IBANExport = "
                                             "'PT50003300004531234567815', SwiftExport = 'BCOMPTPL'")));
  }
}

// Transfer lines that cannot take the IBAN columns (a view in the table's
// place): the error dialog says "FALHA ACTUALIZAR:" and the statement that
// failed, nothing is changed, and the window, opened whole, closes itself a
// second later, the main window's count and toolbar as they were.
TEST_P(TransferenciasFluxo, AFailedUpgradeOfTheLinesIsToldAndTheWindowClosesItself) {
  ScriptedDialogs dialogos;
  const QString contadas = janela->Tag();
  ASSERT_TRUE(ligacao->exec(QStringLiteral("ALTER TABLE ExportDetail RENAME TO ExportDetailFora")));
  ASSERT_TRUE(ligacao->exec(
      QStringLiteral("CREATE VIEW ExportDetail AS SELECT NumRecibo, NumExport, ValorExport FROM ExportDetailFora")));
  QFile::remove(CV2004RotinasBase::FicheiroLogErros());
  dialogos.answerError(false, QStringLiteral("FALHA ACTUALIZAR:"));
  janela->clicaMenu(QStringLiteral("mnuOpMapas"), 11);
  auto *w = aberta<frmExportRecibos>();
  ASSERT_NE(w, nullptr);
  QPointer<frmExportRecibos> aberto(w);
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_EQ(dialogos.errors().constFirst().text,
            QStringLiteral("FALHA ACTUALIZAR:ALTER TABLE ExportDetail ADD COLUMN IBANExport VARCHAR(30)"));
  EXPECT_FALSE(dialogos.errors().constFirst().errorDescription.isEmpty());
  EXPECT_EQ(w->Face(), 0) << "the opening goes on";
  EXPECT_EQ(fluxo::controlo<QLabel>(w, QStringLiteral("lblFace_0"))->text(), QStringLiteral("LISTA DE TRANSFERÊNCIAS"));
  EXPECT_TRUE(fluxo::espera([&] { return aberto.isNull(); }, 3000)) << "closed a second after opening";
  EXPECT_EQ(janela->findChild<frmExportRecibos *>(), nullptr);
  EXPECT_TRUE(janela->ToolbarVisible());
  EXPECT_EQ(janela->Tag().toInt(), contadas.toInt()) << "the window no longer counted";
  EXPECT_FALSE(ligacao->columnExists(QStringLiteral("ExportDetailFora"), QStringLiteral("IBANExport")));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("DROP VIEW ExportDetail")));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("ALTER TABLE ExportDetailFora RENAME TO ExportDetail")));
}

// The old bank-file window tells each slip left out for its NIB as it is gone through, before the file is written,
// so the notices come even when the file then cannot be written.
TEST_P(TransferenciasFluxo, TheOldBankFileTellsEachNIBLeftOutBeforeTheFileIsWritten) {
  ScriptedDialogs dialogos;
  QWidget *antigo = RegistoJanelas::abre(QString::fromLatin1(frmImpPS2::Classe), janela.get());
  auto *ps2 = qobject_cast<frmImpPS2 *>(antigo);
  if (!ps2 && antigo)
    ps2 = antigo->findChild<frmImpPS2 *>();
  ASSERT_NE(ps2, nullptr);
  antigo->show();
  antigo->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(antigo));
  QApplication::processEvents();
  // Each limits row reads "De :" before its lower box and its "a" between the two boxes.
  const auto rotuloAntes = [ps2](QWidget *caixa, const QString &texto) {
    const QRect c(caixa->mapTo(ps2, QPoint(0, 0)), caixa->size());
    for (QLabel *r : ps2->findChildren<QLabel *>()) {
      const QRect g(r->mapTo(ps2, QPoint(0, 0)), r->size());
      if (r->text() == texto && r->isVisible() && g.right() <= c.left() && g.center().y() >= c.top() &&
          g.center().y() <= c.bottom())
        return true;
    }
    return false;
  };
  EXPECT_TRUE(rotuloAntes(ps2->ContaInf, QStringLiteral("De :")));
  EXPECT_TRUE(rotuloAntes(ps2->ContaSup, QStringLiteral(" a")));
  EXPECT_TRUE(rotuloAntes(ps2->EcrData[0], QStringLiteral("De :")));
  EXPECT_TRUE(rotuloAntes(ps2->EcrData[1], QStringLiteral("a")));
  ps2->EcrCombo->setCurrentIndex(ps2->EcrCombo->findData(3));
  ps2->EcrData[0]->setDate(QDate(2026, 3, 1));
  ps2->EcrData[1]->setDate(QDate(2026, 3, 31));
  ps2->DtTransf->setDate(QDate(2026, 3, 31));
  ps2->txtNIB->setText(T::NibEmpresa);
  ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE Funcionario SET NIBContaBancoPessoa = '00330000453123456781' WHERE "
                                           "IdPessoa = ?"),
                            {ids.ana}));
  const QString fora = QStringLiteral("Ana Conceição\rC/ NIB Incorrecto! Não foi colocado em Ficheiro");
  QTemporaryDir pasta;
  const struct {
    const char *nome;
    QString caminho;
    QString fim;
  } casos[] = {{"a folder that does not exist", pasta.filePath(QStringLiteral("nenhuma/antigo.PS2")), QString()},
               {"written", pasta.filePath(QStringLiteral("antigo.PS2")), QStringLiteral("Ficheiro Gerado")}};
  for (const auto &c : casos) {
    SCOPED_TRACE(c.nome);
    // The save dialog: its title, its filter and its default extension.
    CV2004CommonDlg::PedidoFicheiro pedido;
    CV2004CommonDlg::definirDialogoFicheiro([&pedido, caminho = c.caminho](CV2004CommonDlg::PedidoFicheiro &p) {
      pedido = p;
      p.nomeFicheiro = caminho;
      return true;
    });
    dialogos.acknowledgeExactly(fora).acknowledgeExactly(fora).acknowledge(c.fim);
    QStringList vistos;
    {
      VeOsAvisos avisos;
      avisos.ve = [&](const MessageRequest &r) {
        vistos << (r.text == fora ? QStringLiteral("NIB") : QStringLiteral("fim")) +
                      (QFile::exists(c.caminho) ? QStringLiteral(" escrito") : QStringLiteral(" por escrever"));
      };
      QTest::mouseClick(ps2->botao[1], Qt::LeftButton);
    }
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(vistos, QStringList({"NIB por escrever", "NIB por escrever",
                                   c.fim.isEmpty() ? "fim por escrever" : "fim escrito"}));
    EXPECT_TRUE(pedido.gravar);
    EXPECT_EQ(pedido.titulo, QStringLiteral("Exportar para PS2 "));
    EXPECT_EQ(pedido.extensaoDefeito, QStringLiteral("*.PS"));
    EXPECT_TRUE(pedido.opcoes & CV2004CommonDlg::ConfirmaSubstituir);
  }
  CV2004CommonDlg::definirDialogoFicheiro({});
  ps2->close();
}

} // namespace mainteste
