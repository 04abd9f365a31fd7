// The payroll reports from their menus on both engines: the processing map
// of March previewed in the clerk's margins, the listings for the bank, the
// IRS and the accountant, the employee statement and the remunerations per
// slip, each dialog with its own captions, its periods reloaded on
// activation, its help and its printing.
#include "TransferenciasFluxo.h"
#include "platform/report/ReportPage.h"

namespace mainteste {

namespace {

// The listings' dialog has its own captions of the employees' and the emission date's frames.
void confirmaMoldurasDasListagens(frmImpRem *rem) {
  QStringList molduras, rotulos;
  for (const QGroupBox *g : rem->findChildren<QGroupBox *>())
    molduras << g->title();
  for (const QLabel *l : rem->findChildren<QLabel *>())
    rotulos << l->text();
  for (const char *m : {"Período ", "Recibos ", "Funcionário ", " Emitida em :", "Listagem "})
    EXPECT_TRUE(molduras.contains(QString::fromUtf8(m))) << m;
  EXPECT_FALSE(molduras.contains(QStringLiteral("Funcionários ")));
  EXPECT_FALSE(molduras.contains(QStringLiteral(" Emitido em :")));
  EXPECT_TRUE(rotulos.contains(QStringLiteral(" Do")));
  EXPECT_FALSE(rotulos.contains(QStringLiteral(" De ")));
}

// The remunerations per slip: "Recibos": "De :" the lowest slip number "a" the highest, in that order.
void confirmaRecibosDeA(frmImpRemRecibos *rr) {
  const QLabel *de = nullptr, *a = nullptr;
  for (const QLabel *l : rr->findChildren<QLabel *>()) {
    if (l->text() == QStringLiteral("De :"))
      de = l;
    else if (l->text() == QStringLiteral("a"))
      a = l;
  }
  ASSERT_TRUE(de && a);
  EXPECT_LT(de->geometry().right(), rr->Recibo[0]->geometry().left());
  EXPECT_LT(rr->Recibo[0]->geometry().right(), a->geometry().left());
  EXPECT_LT(a->geometry().right(), rr->Recibo[1]->geometry().left());
}

} // namespace

TEST_P(TransferenciasFluxo, TheProcessingMapOfTheMonthIsPreviewedFromTheProcessingMenu) {
  ScriptedDialogs dialogos;
  // The clerk's own print margins.
  ContextoImpressao impressao;
  impressao.LeftMargin = 600;
  impressao.TopMargin = 500;
  impressao.RightMargin = 300;
  impressao.BottomMargin = 400;
  ContextoImpressao::definir(&impressao);
  struct Repoe {
    ~Repoe() { ContextoImpressao::definir(nullptr); }
  } repoe;
  // The slips' days, as generation writes them.
  QSqlQuery q;
  ASSERT_TRUE(ligacao->query(q, QStringLiteral("SELECT IdRecibo, IdPessoa, NumRecibo FROM Recibos")));
  while (q.next())
    ASSERT_TRUE(
        ligacao->exec(QStringLiteral("INSERT INTO HorasRecibo (IdRecibo, IdPessoa, NumRecibo) VALUES (?, ?, ?)"),
                      {q.value(0), q.value(1), q.value(2)}));
  janela->clicaMenu(QStringLiteral("mnuOpProcessamento"), 10);
  auto *f = aberta<frmImpProc>();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->windowTitle(), QStringLiteral("Mapa de Processamentos"));
  // The period of the working date's month, whose first day the dates start on once it is left.
  EXPECT_EQ(f->EcrCombo->currentData().toInt(), 3);
  f->EcrCombo->setFocus();
  QTest::keyClick(f->EcrCombo, Qt::Key_Tab);
  EXPECT_EQ(f->Data[0]->date(), QDate(2026, 3, 1));
  f->Data[1]->setDate(QDate(2026, 3, 31));
  const MapaProcessamento::Limites l = f->Limites();
  MapaProcessamento::Mapa m;
  QString erro;
  ASSERT_TRUE(MapaProcessamento::Le(*ligacao, estado.factos(), l, m, erro)) << erro.toStdString();
  // The processed and closed slips of March; the open one is not among them.
  EXPECT_EQ(m.linhas.size(), 4);
  QTest::mouseClick(f->botao[0], Qt::LeftButton);
  frm2004ArPreview *previa = nullptr;
  for (QWidget *t : QApplication::topLevelWidgets())
    if (auto *p = qobject_cast<frm2004ArPreview *>(t))
      previa = p;
  ASSERT_NE(previa, nullptr);
  EXPECT_EQ(previa->windowTitle(), QStringLiteral("Mapa de Processamentos"));
  // The user's top, left and bottom margins; the right one 0.
  ASSERT_TRUE(fluxo::espera([&] { return previa->arv()->pageCount() > 0; }));
  EXPECT_EQ(previa->arv()->document().page.margins, QMargins(600, 500, 0, 400));
  previa->close();
  f->close();

  // The listings for the bank, the IRS and the accountant, each previewed from its dialog.
  janela->clicaMenu(QStringLiteral("mnuOpMapas"), 10);
  auto *rem = aberta<frmImpRem>();
  ASSERT_NE(rem, nullptr);
  EXPECT_EQ(rem->windowTitle(), QStringLiteral("Mapas/Listagens de Salários"));
  confirmaMoldurasDasListagens(rem);
  rem->Data[0]->setDate(QDate(2026, 3, 1));
  rem->Data[1]->setDate(QDate(2026, 3, 31));
  const char *titulos[] = {"Remunerações no Período", "Vencimentos do Período", "Retenções de I.R.S"};
  for (int i = 0; i < 3; ++i) {
    rem->Listagem[i]->setChecked(true);
    QTest::mouseClick(rem->botao[0], Qt::LeftButton);
    frm2004ArPreview *p = nullptr;
    for (QWidget *t : QApplication::topLevelWidgets())
      if (auto *x = qobject_cast<frm2004ArPreview *>(t); x && x->isVisible())
        p = x;
    ASSERT_NE(p, nullptr) << i;
    EXPECT_EQ(p->windowTitle(), QString::fromUtf8(titulos[i]));
    p->close();
    QApplication::processEvents();
  }
  rem->close();

  // The statement refuses limits without a period, and previews those of March.
  janela->clicaMenu(QStringLiteral("mnuOpFunc"), 15);
  auto *extracto = aberta<frmImpExtractoFunc>();
  ASSERT_NE(extracto, nullptr);
  dialogos.acknowledge(QStringLiteral("Limites incorrectos ou não seleccionados."));
  QTest::mouseClick(extracto->botao[0], Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  extracto->EcrCombo[1]->setCurrentIndex(extracto->EcrCombo[1]->findData(3));
  QTest::mouseClick(extracto->botao[0], Qt::LeftButton);
  frm2004ArPreview *pe = nullptr;
  for (QWidget *t : QApplication::topLevelWidgets())
    if (auto *x = qobject_cast<frm2004ArPreview *>(t); x && x->isVisible())
      pe = x;
  ASSERT_NE(pe, nullptr);
  EXPECT_EQ(pe->windowTitle(), QStringLiteral("Extracto de Funcionários"));
  pe->close();
  extracto->close();

  // The remunerations per slip of March.
  janela->clicaMenu(QStringLiteral("mnuOpProcessamento"), 9);
  auto *rr = aberta<frmImpRemRecibos>();
  ASSERT_NE(rr, nullptr);
  ASSERT_NO_FATAL_FAILURE(confirmaRecibosDeA(rr));
  rr->EcrCombo->setCurrentIndex(rr->EcrCombo->findData(3));
  QTest::mouseClick(rr->botao[0], Qt::LeftButton);
  frm2004ArPreview *pr = nullptr;
  for (QWidget *t : QApplication::topLevelWidgets())
    if (auto *x = qobject_cast<frm2004ArPreview *>(t); x && x->isVisible())
      pr = x;
  ASSERT_NE(pr, nullptr);
  EXPECT_EQ(pr->windowTitle(), QStringLiteral("Lista de Remunerações por Recibo"));
  pr->close();
  rr->close();
  EXPECT_EQ(dialogos.pending(), 0);
}

// The emission date and the listings' limits line are written in the workstation's short date form.
TEST_P(TransferenciasFluxo, TheEmissionDateAndTheLimitsDatesPrintInTheShortDateForm) {
  ScriptedDialogs dialogos;
  const QLocale sistema = QLocale::system();
  const auto curta = [&](const QDate &d) { return sistema.toString(d, QLocale::ShortFormat); };
  const QDate emissao(2026, 3, 31);
  ASSERT_NE(curta(emissao), QStringLiteral("31-03-2026")) << "a workstation whose short form is the fixed one";
  janela->clicaMenu(QStringLiteral("mnuOpMapas"), 10);
  auto *rem = aberta<frmImpRem>();
  ASSERT_NE(rem, nullptr);
  rem->Data[0]->setDate(QDate(2026, 3, 1));
  rem->Data[1]->setDate(QDate(2026, 3, 31));
  rem->DataEmi->setDate(emissao);
  rem->Listagem[0]->setChecked(true);
  QTest::mouseClick(rem->botao[0], Qt::LeftButton);
  frm2004ArPreview *p = nullptr;
  for (QWidget *t : QApplication::topLevelWidgets())
    if (auto *x = qobject_cast<frm2004ArPreview *>(t); x && x->isVisible())
      p = x;
  ASSERT_NE(p, nullptr);
  ASSERT_TRUE(fluxo::espera([&] { return p->arv()->pageCount() > 0; }));
  QStringList textos;
  for (const ReportPage &pagina : p->arv()->document().pages)
    for (const ReportPrimitive &x : pagina.primitives)
      textos << x.text;
  EXPECT_TRUE(textos.contains(QStringLiteral("Emitido em ") + curta(emissao))) << textos.join('|').toStdString();
  const QString limites = QStringLiteral(" Emitidos de [%1] a [%2]").arg(curta(QDate(2026, 3, 1)), curta(emissao));
  EXPECT_TRUE(textos.join('|').contains(limites)) << textos.join('|').toStdString();
  p->close();
  rem->close();
  // The other dialogs hand their reports the same form.
  janela->clicaMenu(QStringLiteral("mnuOpProcessamento"), 10);
  auto *proc = aberta<frmImpProc>();
  ASSERT_NE(proc, nullptr);
  proc->DataEmi->setDate(emissao);
  EXPECT_EQ(proc->Limites().dataEmissao, curta(emissao));
  proc->close();
  janela->clicaMenu(QStringLiteral("mnuOpFunc"), 15);
  auto *extracto = aberta<frmImpExtractoFunc>();
  ASSERT_NE(extracto, nullptr);
  extracto->DataEmi->setDate(emissao);
  EXPECT_EQ(extracto->Limites().dataEmissao, curta(emissao));
  extracto->close();
  janela->clicaMenu(QStringLiteral("mnuOpProcessamento"), 9);
  auto *rr = aberta<frmImpRemRecibos>();
  ASSERT_NE(rr, nullptr);
  rr->DataEmi->setDate(emissao);
  EXPECT_EQ(rr->Limites().dataEmissao, curta(emissao));
  rr->close();
  EXPECT_EQ(dialogos.pending(), 0);
}

void TransferenciasFluxo::escolhePeriodoNosMapas(QMdiArea *mdi, frmImpRem *rem, frmImpProc *proc) {
  // Going through the rows of the listings' picker leaves the dates; leaving it gives the period's first day.
  // The processing map takes it at each change as well.
  for (frmImpProc *d : {static_cast<frmImpProc *>(rem), proc}) {
    activa(mdi, d);
    const bool aCadaEscolha = d == proc;
    SCOPED_TRACE(aCadaEscolha);
    d->Data[0]->setDate(QDate(2026, 1, 15));
    d->EcrCombo->setCurrentIndex(-1);
    d->EcrCombo->setCurrentIndex(d->EcrCombo->findData(3));
    EXPECT_EQ(d->Data[0]->date(), aCadaEscolha ? QDate(2026, 3, 1) : QDate(2026, 1, 15));
    d->EcrCombo->setFocus();
    QTest::keyClick(d->EcrCombo, Qt::Key_Tab);
    QApplication::processEvents();
    EXPECT_EQ(d->Data[0]->date(), QDate(2026, 3, 1));
    // The employee limits are retyped whole.
    for (QLineEdit *caixa : d->Func) {
      caixa->setFocus(Qt::MouseFocusReason);
      QApplication::processEvents();
      EXPECT_EQ(caixa->selectedText(), caixa->text()) << caixa->objectName().toStdString();
    }
  }
}

void TransferenciasFluxo::recarregaPeriodosECentraOsMapas(QMdiArea *mdi, frmImpRem *rem, frmImpProc *proc,
                                                          frmImpExtractoFunc *extracto, frmImpRemRecibos *rr,
                                                          frmImpPS2 *ps2) {
  // April gets a period and a slip meanwhile; May a period without slips.
  ASSERT_TRUE(ligacao->exec(QStringLiteral(
      "INSERT INTO Periodo (NumPeriodo, DescPeriodo, DtIniPeriodo, DtFimPeriodo, ActivoPeriodo, AbertoPeriodo) "
      "VALUES (4, 'ABRIL', '2026-04-01', '2026-04-30', 1, 1), (5, 'MAIO', '2026-05-01', '2026-05-31', 1, 1)")));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE Recibos SET NumPeriodo = 4 WHERE NumRecibo = 105")));
  const struct {
    QWidget *janela;
    QComboBox *picker;
    bool recarrega;
    int escolhido;
  } casos[] = {{rem, rem->EcrCombo, true, 3},
               {extracto, extracto->EcrCombo[0], true, 0},
               {extracto, extracto->EcrCombo[1], true, 3},
               {rr, rr->EcrCombo, true, 0},
               {proc, proc->EcrCombo, false, 3},
               {ps2, ps2->EcrCombo, true, 0}};
  for (const auto &c : casos) {
    SCOPED_TRACE(c.picker->objectName().toStdString() + " of " + c.janela->objectName().toStdString());
    activa(mdi, c.janela);
    EXPECT_EQ(c.picker->findData(4) >= 0, c.recarrega);
    // The old bank-file window offers every period, the others those that have slips.
    EXPECT_EQ(c.picker->findData(5) >= 0, c.picker == ps2->EcrCombo);
    EXPECT_EQ(c.picker->currentIndex() < 0 ? 0 : c.picker->currentData().toInt(), c.escolhido);
  }
  // Each dialog as large as its contents, centred in the main window's area.
  for (QWidget *d : std::initializer_list<QWidget *>{rem, proc, extracto, rr, ps2}) {
    auto *sub = qobject_cast<QMdiSubWindow *>(d->parentWidget());
    ASSERT_NE(sub, nullptr);
    SCOPED_TRACE(d->objectName().toStdString());
    EXPECT_FALSE(sub->isMaximized());
    EXPECT_EQ(d->size(), d->size().expandedTo(d->minimumSizeHint()));
    const QSize area = mdi->viewport()->size();
    EXPECT_NEAR(sub->x(), (area.width() - sub->width()) / 2, 1);
    EXPECT_NEAR(sub->y(), (area.height() - sub->height()) / 2, 1);
  }
}

void TransferenciasFluxo::mostraImagensEArrumaAsMolduras(QMdiArea *mdi, frmImpRem *rem, frmImpProc *proc,
                                                         frmImpExtractoFunc *extracto, frmImpRemRecibos *rr,
                                                         frmImpPS2 *ps2) {
  const struct {
    QWidget *janela, *moldura;
    bool sempreCentrada;
    const char *visualizar; // the key that previews
  } casos[] = {{rem, rem->Moldura, true, "PREVIEW"},
               {proc, proc->Moldura, true, "PREVIEW"},
               {ps2, ps2->Moldura, true, "PREVIEW"},
               {extracto, extracto->Moldura, false, "PREVIEW"},
               {rr, rr->Moldura, false, "VISUALIZAR"}};
  for (const auto &c : casos) {
    SCOPED_TRACE(c.janela->objectName().toStdString());
    // Every key of the toolbar shows the picture of its image key; the remunerations' preview key PREVIEW's.
    auto *barra = c.janela->findChild<QToolBar *>(QStringLiteral("TBar"));
    ASSERT_NE(barra, nullptr);
    ASSERT_EQ(barra->actions().size(), 4);
    for (QAction *a : barra->actions()) {
      const QString imagem =
          a->objectName() == QLatin1String(c.visualizar) ? QStringLiteral("PREVIEW") : a->objectName();
      EXPECT_FALSE(a->icon().isNull()) << a->objectName().toStdString();
      EXPECT_EQ(a->icon().cacheKey(), IconesTeclas::Icone(imagem).cacheKey()) << a->objectName().toStdString();
    }
    EXPECT_EQ(barra->toolButtonStyle(), Qt::ToolButtonIconOnly);

    // Enlarged, the frame keeps its size: centred below the toolbar, or kept at the left under it.
    auto *sub = qobject_cast<QMdiSubWindow *>(c.janela->parentWidget());
    ASSERT_NE(sub, nullptr);
    activa(mdi, c.janela);
    const QRect antes = c.moldura->geometry();
    const auto confirma = [&](bool centrada) {
      QApplication::processEvents();
      const QRect m = c.moldura->geometry();
      const int topo = barra->geometry().bottom();
      EXPECT_EQ(m.size(), antes.size());
      if (centrada) {
        EXPECT_NEAR(m.center().x(), c.janela->rect().center().x(), 2);
        EXPECT_NEAR(m.center().y(), (topo + c.janela->height()) / 2, 8);
      } else {
        EXPECT_EQ(m.topLeft(), antes.topLeft());
      }
    };
    sub->resize(sub->size() + QSize(240, 160));
    {
      SCOPED_TRACE("enlarged");
      confirma(c.sempreCentrada);
    }
    sub->showMaximized();
    {
      SCOPED_TRACE("maximised");
      confirma(true);
    }
    sub->showNormal();
    {
      SCOPED_TRACE("normal again");
      confirma(c.sempreCentrada);
    }
  }
  ps2->parentWidget()->close();
}

void TransferenciasFluxo::abreAjudaDasBarras(ScriptedDialogs &dialogos, QMdiArea *mdi, frmImpExtractoFunc *extracto,
                                             frmImpRemRecibos *rr) {
  // Help from the statement's and the remunerations' toolbars.
  for (QWidget *d : {static_cast<QWidget *>(extracto), static_cast<QWidget *>(rr)}) {
    activa(mdi, d);
    auto *ajuda = d->findChild<QAction *>(QStringLiteral("HELP"));
    ASSERT_NE(ajuda, nullptr) << d->objectName().toStdString();
    EXPECT_EQ(ajuda->text(), "Ajuda");
    const qsizetype antes = dialogos.helps().size();
    ajuda->trigger();
    EXPECT_EQ(dialogos.helps().size(), antes + 1) << d->objectName().toStdString();
  }
}

void TransferenciasFluxo::imprimeDirectoNaImpressora(ScriptedDialogs &dialogos, QMdiArea *mdi, frmImpRem *rem,
                                                     frmImpProc *proc, frmImpExtractoFunc *extracto,
                                                     frmImpRemRecibos *rr) {
  // Printed: the bank listing goes to the printer, no preview is opened, the dialog stays open.
  QList<ReportDocument> impressos;
  ImpressaoRecibos::definirImpressora([&impressos](const ReportDocument &d, QString &) {
    impressos << d;
    return true;
  });
  struct Repoe {
    ~Repoe() { ImpressaoRecibos::definirImpressora({}); }
  } repoe;
  activa(mdi, rem);
  rem->Data[1]->setDate(QDate(2026, 3, 31));
  rem->Listagem[1]->setChecked(true);
  QTest::mouseClick(rem->botao[1], Qt::LeftButton);
  ASSERT_EQ(impressos.size(), 1);
  EXPECT_EQ(impressos.first().caption, QStringLiteral("Vencimentos do Período"));
  ASSERT_GT(impressos.first().pageCount(), 0);
  EXPECT_TRUE(impressos.first().pages.first().texts().join(QLatin1Char('\n')).contains(QStringLiteral("Bruno Lopes")));
  for (QWidget *t : QApplication::topLevelWidgets())
    EXPECT_FALSE(qobject_cast<frm2004ArPreview *>(t) && t->isVisible());
  EXPECT_TRUE(rem->isVisible());
  // The remunerations' toolbar key prints as its button does.
  activa(mdi, rr);
  rr->EcrCombo->setCurrentIndex(rr->EcrCombo->findData(3));
  rr->findChild<QAction *>(QStringLiteral("IMPRIMIR"))->trigger();
  ASSERT_EQ(impressos.size(), 2);
  EXPECT_GT(impressos.last().pageCount(), 0);
  EXPECT_EQ(dialogos.pending(), 0);
  for (QWidget *d : {static_cast<QWidget *>(rem), static_cast<QWidget *>(proc), static_cast<QWidget *>(extracto),
                     static_cast<QWidget *>(rr)})
    d->close();
}

// The report dialogs offer the periods that have slips as they are when the
// dialog is activated again, keep the period chosen, take the period's first
// day only when the picker is left, select the employee limits whole, show
// their toolbar keys as pictures, keep their frame's size (centred, or at the
// left) as the window is enlarged or maximised, open the help and print
// straight to the printer.
TEST_P(TransferenciasFluxo, TheReportDialogsReloadTheirPeriodsOfferHelpAndPrint) {
  ScriptedDialogs dialogos;
  auto *mdi = janela->findChild<QMdiArea *>();
  ASSERT_NE(mdi, nullptr);
  janela->clicaMenu(QStringLiteral("mnuOpMapas"), 10);
  auto *rem = aberta<frmImpRem>();
  ASSERT_NE(rem, nullptr);
  janela->clicaMenu(QStringLiteral("mnuOpProcessamento"), 10);
  frmImpProc *proc = nullptr;
  for (QMdiSubWindow *sub : mdi->subWindowList())
    if (auto *f = qobject_cast<frmImpProc *>(sub->widget()); f && !qobject_cast<frmImpRem *>(f))
      proc = f;
  ASSERT_NE(proc, nullptr);

  escolhePeriodoNosMapas(mdi, rem, proc);

  janela->clicaMenu(QStringLiteral("mnuOpFunc"), 15);
  auto *extracto = aberta<frmImpExtractoFunc>();
  ASSERT_NE(extracto, nullptr);
  janela->clicaMenu(QStringLiteral("mnuOpProcessamento"), 9);
  auto *rr = aberta<frmImpRemRecibos>();
  ASSERT_NE(rr, nullptr);
  // No menu opens the old bank-file window: it is put among the main window's children as they are.
  auto *ps2 = qobject_cast<frmImpPS2 *>(RegistoJanelas::abre(QString::fromLatin1(frmImpPS2::Classe), janela.get()));
  ASSERT_NE(ps2, nullptr);
  mdi->addSubWindow(ps2)->show();
  activa(mdi, ps2);
  extracto->EcrCombo[1]->setCurrentIndex(extracto->EcrCombo[1]->findData(3));

  ASSERT_NO_FATAL_FAILURE(recarregaPeriodosECentraOsMapas(mdi, rem, proc, extracto, rr, ps2));

  ASSERT_NO_FATAL_FAILURE(mostraImagensEArrumaAsMolduras(mdi, rem, proc, extracto, rr, ps2));

  ASSERT_NO_FATAL_FAILURE(abreAjudaDasBarras(dialogos, mdi, extracto, rr));

  ASSERT_NO_FATAL_FAILURE(imprimeDirectoNaImpressora(dialogos, mdi, rem, proc, extracto, rr));
}

} // namespace mainteste
