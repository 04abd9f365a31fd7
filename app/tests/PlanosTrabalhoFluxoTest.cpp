// A clerk's month of work plans and overtime from the employee menu, on both
// engines: an employee without a plan gets one through "Plano de Trabalho"
// (whole days, mornings and afternoons, the rest of the period completed),
// saved and reopened as saved; a fortnight's overtime is typed for a cost
// centre in "Horas Extras" (more than 24 hours refused); and the
// reclassification then makes the employee's slip with the plan's cost
// centres and the overtime.
#include "PlanosTrabalhoFluxo.h"
#include "ImagensBarra.h"
#include "core/CV2004RotinasFormsBarra.h"
#include "core/RotinasMensagem.h"

#include <QHeaderView>
#include <QMdiArea>
#include <QMdiSubWindow>

using namespace mainteste;
using namespace mainteste::planostrabalho;

namespace mainteste::planostrabalho {

void PlanosTrabalhoFluxo::marcaPlanoDoMes(frmDiarioMov *w, const QList<QDate> &uteis) {
  ScriptedDialogs dialogos;
  LayoutGrid *g = w->Grelha();
  ASSERT_EQ(g->rowCount(), e.inicio.daysTo(e.fim) + 1);
  // As a clerk meets it: every weekday name whole ("QUINTA", never "QUI…"),
  // and every key of the toolbar, none behind its overflow arrow.
  QApplication::processEvents();
  {
    QTreeView *v = g->tableView();
    const int dia = g->columnIndex(QStringLiteral("DIA"));
    ASSERT_GE(dia, 0);
    for (int r = 0; r < qMin(g->rowCount(), 7); ++r) {
      const QModelIndex i = v->model()->index(r, dia);
      const QString nome = i.data(Qt::DisplayRole).toString();
      EXPECT_GE(v->visualRect(i).width(), v->fontMetrics().horizontalAdvance(nome) + 4) << nome.toStdString();
    }
    auto *tb = w->findChild<QToolBar *>(QStringLiteral("TBar"));
    ASSERT_NE(tb, nullptr);
    auto *seta = tb->findChild<QWidget *>(QStringLiteral("qt_toolbar_ext_button"));
    EXPECT_TRUE(!seta || !seta->isVisible())
        << "keys need " << tb->sizeHint().width() << " px, the bar has " << tb->width();
  }
  auto vaiPara = [&](const QDate &d) { g->setCurrentRow(int(e.inicio.daysTo(d))); };
  auto parte = [&](int i) {
    QTest::mouseClick(fluxo::controlo<QRadioButton>(w, QStringLiteral("optPeriodo_%1").arg(i)), Qt::LeftButton);
  };
  // The first working day whole in ADM; the second: the morning in ADM, the afternoon in PROD.
  escolhe(w, "EditCusto", kADM);
  vaiPara(uteis.at(0));
  clica(w, "btMarcar");
  vaiPara(uteis.at(1));
  parte(1);
  clica(w, "btMarcar");
  escolhe(w, "EditCusto", kPROD);
  parte(2);
  clica(w, "btMarcar");
  EXPECT_EQ(w->Modo(), 0);
  // The rest of the month in PROD.
  clica(w, "btTudo");
  EXPECT_EQ(g->text(int(e.inicio.daysTo(uteis.at(1))), QStringLiteral("CCUSTO1")), QStringLiteral("ADM"));
  EXPECT_EQ(g->text(int(e.inicio.daysTo(uteis.at(1))), QStringLiteral("CCUSTO2")), QStringLiteral("PROD"));
  clica(w, "botao_0");
  EXPECT_EQ(w->Modo(), 1);
  EXPECT_TRUE(dialogos.messages().isEmpty()) << dialogos.messages().value(0).text.toStdString();
}

void PlanosTrabalhoFluxo::reabrePlanoGuardado(frmDiarioMov *w, const QList<QDate> &uteis) {
  QStringList esperado;
  for (int i = 0; i < uteis.size(); ++i) {
    const QString d = uteis.at(i).toString(QStringLiteral("dd"));
    if (i == 1)
      esperado << d + QStringLiteral(":1:1") << d + QStringLiteral(":2:2");
    else
      esperado << d + (i == 0 ? QStringLiteral(":0:1") : QStringLiteral(":0:2"));
  }
  EXPECT_EQ(linhasPlano(), esperado);

  // Reopened, the plan reads as saved.
  clica(w, "btSelect");
  ASSERT_EQ(w->Modo(), 2);
  // Each day shown by day and month, held as its whole date.
  EXPECT_EQ(w->Grelha()->text(0, QStringLiteral("DATA")), QLocale().toString(e.inicio, QStringLiteral("dd-MMM")));
  EXPECT_EQ(w->Grelha()->value(0, QStringLiteral("DATA")).toDate(), e.inicio);
  EXPECT_EQ(w->Grelha()->text(int(e.inicio.daysTo(uteis.at(0))), QStringLiteral("CCUSTO2")), QStringLiteral("ADM"));
  EXPECT_EQ(w->Grelha()->text(int(e.inicio.daysTo(uteis.at(2))), QStringLiteral("CCUSTO1")), QStringLiteral("PROD"));
  // The list of the period, refreshed, holds the lines: one row per line, its kind by name.
  w->Tecla(QStringLiteral("LISTAR"))->trigger();
  w->Tecla(QStringLiteral("REFRESCAR"))->trigger();
  QApplication::processEvents();
  EXPECT_GT(w->Lista()->rowCount(), uteis.size());
  QStringList tipos;
  for (int r = 0; r < w->Lista()->rowCount(); ++r)
    if (w->Lista()->value(r, QStringLiteral("IdPessoa")).toInt() == kPessoa &&
        w->Lista()->text(r, QStringLiteral("DtDiario")) == uteis.at(1).toString(QStringLiteral("dd-MM-yyyy")))
      tipos << w->Lista()->text(r, QStringLiteral("TipoLinha")) + QLatin1Char(' ') +
                   w->Lista()->text(r, QStringLiteral("CodCCusto"));
  tipos.sort();
  EXPECT_EQ(tipos, (QStringList{QStringLiteral("Manhã(1) ADM"), QStringLiteral("Tarde(2) PROD")}));
  for (const auto &[chave, legenda] : {std::pair{"IdDiario", "NºMOV"}, std::pair{"NumPessoa", "Código"},
                                       std::pair{"NomePessoa", "Funcionário"}, std::pair{"DuracaoDiaMov", "NºHE"}})
    EXPECT_EQ(w->Lista()->column(QString::fromLatin1(chave)).caption, QString::fromUtf8(legenda)) << chave;
  // Without a saved view the list prints under the pay journal's heading.
  EXPECT_EQ(w->Lista()->printSettings().header1, QStringLiteral("\rDIÁRIO DE REMUNERAÇÕES"));
  EXPECT_EQ(w->Lista()->printSettings().header3, QStringLiteral("Remunerações"));
  w->Tecla(QStringLiteral("FICHA"))->trigger();
  clica(w, "botao_1");
  w->close();
  QApplication::processEvents();
}

void PlanosTrabalhoFluxo::escreveHorasExtra(const QList<QDate> &uteis) {
  // 2. "Horas Extras": PROD from the first working day.
  frmRHextras *h = nullptr;
  {
    ScriptedDialogs dialogos;
    pesquisaHoras(h, kPROD, uteis.at(0));
    if (HasFatalFailure())
      return;
    LayoutGrid *g = h->Grelha();
    int linha = -1;
    for (int r = 0; r < g->rowCount(); ++r)
      if (g->text(r, QStringLiteral("IDP")).toInt() == kPessoa)
        linha = r;
    ASSERT_GE(linha, 0);
    auto horas = [&](int dia, const QString &texto) {
      auto *ed = qobject_cast<QLineEdit *>(reclassificacao::editaCelula(g, linha, frmRHextras::ChaveHoras(dia)));
      ASSERT_NE(ed, nullptr);
      ed->selectAll();
      QTest::keyClicks(ed, texto);
      QTest::keyClick(ed, Qt::Key_Return);
      QApplication::processEvents();
    };
    dialogos.acknowledge(HorasExtra::TextoMaximo());
    horas(2, QStringLiteral("25"));
    EXPECT_EQ(dialogos.messages().size(), 1);
    EXPECT_EQ(h->Modo(), 1);
    if (QWidget *f = QApplication::focusWidget(); qobject_cast<QLineEdit *>(f))
      QTest::keyClick(f, Qt::Key_Escape);
    horas(1, QStringLiteral("3"));
    EXPECT_EQ(h->Modo(), 2);
    clica(h, "btSave");
    EXPECT_EQ(h->Modo(), 0);
  }
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM DiarioMov M INNER JOIN Diario D ON D.IdDiario = M.IdDiario "
                                 "WHERE D.IdPessoa = ? AND M.TipoDiaMov = 1 AND M.IdCCusto = ? AND D.DtDiario = ? AND "
                                 "M.DuracaoDiaMov = 3"),
                  {kPessoa, kPROD, uteis.at(0).toString(Qt::ISODate)}),
            1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Diario WHERE IdPessoa = ? AND DtDiario = ?"),
                  {kPessoa, uteis.at(1).toString(Qt::ISODate)}),
            1);
  h->close();
  QApplication::processEvents();
}

void PlanosTrabalhoFluxo::reclassificaPlanoEHoras() {
  // 3. The reclassification takes both.
  QString registo;
  {
    ScriptedDialogs dialogos;
    dialogos.answer(true, QStringLiteral("Confirma a excução desta operação?"));
    fluxo::modal([&] { janela->clicaMenu(QStringLiteral("mnuOpProcessamento"), 5); },
                 [&](QWidget *f) {
                   escolhe(f, "EcrCombo_2", PlanosTeste::kIdVBR);
                   for (const char *c : {"EcrCombo_4", "EcrCombo_5", "EcrCombo_6"})
                     escolhe(f, c, e.idCodigo[EmpresaTeste::CodHorasExtra]);
                   clica(f, "OKButton");
                   registo = fluxo::controlo<QPlainTextEdit>(f, QStringLiteral("InfoTxt"))->toPlainText();
                   clica(f, "CancelButton");
                 });
  }
  EXPECT_FALSE(registo.contains(QStringLiteral("HORAS POR RECLASSIFICAR!"))) << registo.toStdString();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass WHERE NumPeriodo = ? AND IdPessoa = ?"),
                  {kPeriodo, kPessoa}),
            1);
  for (int cc : {kADM, kPROD})
    EXPECT_GT(conta(QStringLiteral("SELECT COUNT(*) FROM Reclassificado WHERE NumPeriodo = ? AND IdPessoa = ? AND "
                                   "IdCCusto = ? AND IdCodRem = ?"),
                    {kPeriodo, kPessoa, cc, PlanosTeste::kIdVBR}),
              0)
        << cc;
  // The 3 hours count in the three overtime figures (over 0, over 1, beyond 2), all on PROD.
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Reclassificado WHERE NumPeriodo = ? AND IdPessoa = ? AND "
                                 "IdCCusto = ? AND IdCodRem = ?"),
                  {kPeriodo, kPessoa, kPROD, e.idCodigo[EmpresaTeste::CodHorasExtra]}),
            3);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Reclassificado WHERE NumPeriodo = ? AND IdPessoa = ? AND "
                                 "IdCCusto <> ? AND IdCodRem = ?"),
                  {kPeriodo, kPessoa, kPROD, e.idCodigo[EmpresaTeste::CodHorasExtra]}),
            0);
}

void PlanosTrabalhoFluxo::guardaVistaDeUmFuncionario(const QString &numero) {
  frmDiarioMov modelo;
  GridFilterCondition cond;
  cond.op = GridFilterCondition::Equal;
  cond.value = numero;
  modelo.Lista()->setColumnFilterText(QStringLiteral("NumPessoa"), cond.toText());
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Layout (IdForm, UsoLayout, CodUsr, DescLayout, TxtLayout) "
                                           "VALUES (?, 0, ?, 'Só um', ?)"),
                            {frmDiarioMov::VistaLista, cls2004ViewGrelha::UtilizadorSistema(),
                             cls2004ViewGrelha::TextoParaBytes(modelo.Lista()->layoutString())}))
      << ligacao->lastError().toStdString();
}

void PlanosTrabalhoFluxo::confirmaFacesDaJanelaDoPlano(frmDiarioMov *w) {
  EXPECT_FALSE(janela->ToolbarVisible());
  EXPECT_EQ(w->minimumSize(), QSize(703, 502)) << "10545 x 7525 twips";
  EXPECT_EQ(w->ListaVistas()->FormVistas(), frmDiarioMov::VistaLista);
  EXPECT_EQ(w->PeriodoLista().Numero(), kPeriodo);
  // The view applies at the opening: the employee has no lines yet.
  ASSERT_EQ(w->ListaVistas()->Vistas()->count(), 1);
  EXPECT_EQ(w->Lista()->rowCount(), 0);
  // Enter on the list goes on to the next control, as Tab does; it opens no card.
  {
    QWidget *lista = w->Lista()->tableView();
    lista->setFocus();
    QApplication::processEvents();
    ASSERT_TRUE(lista->hasFocus());
    QTest::keyClick(lista, Qt::Key_Return);
    EXPECT_FALSE(lista->hasFocus());
    EXPECT_FALSE(w->FichaVisivel());
  }
  // The list face: the card's keys off, the list's on.
  EXPECT_FALSE(w->FichaVisivel());
  for (const char *k : {"GRAVAR", "ANULAR", "LISTAR"})
    EXPECT_FALSE(w->Tecla(QString::fromLatin1(k))->isEnabled()) << k;
  for (const char *k : {"FICHA", "COLUNAS", "FILTRAR", "LAYOUT", "PREVIEW", "SAIR"})
    EXPECT_TRUE(w->Tecla(QString::fromLatin1(k))->isEnabled()) << k;
  w->Tecla(QStringLiteral("FICHA"))->trigger();
  ASSERT_TRUE(w->FichaVisivel());
  for (const char *k : {"GRAVAR", "FICHA", "COLUNAS", "FILTRAR", "LAYOUT"})
    EXPECT_FALSE(w->Tecla(QString::fromLatin1(k))->isEnabled()) << k;
  for (const char *k : {"LISTAR", "MOVETOP", "IMPRIMIR"})
    EXPECT_TRUE(w->Tecla(QString::fromLatin1(k))->isEnabled()) << k;
}

void PlanosTrabalhoFluxo::confirmaTeclasDaFicha(frmDiarioMov *w, QWidget *centro) {
  // The window's keys on the card: the grid moves, F11 into the grid, Escape to "&Fechar".
  auto *fechar = fluxo::controlo<QPushButton>(w, QStringLiteral("botao_4"));
  ASSERT_NE(fechar, nullptr);
  EXPECT_EQ(fechar->text(), QStringLiteral("&Fechar"));
  EXPECT_EQ(fluxo::controlo<QPushButton>(w, QStringLiteral("botao_5"))->text(), QStringLiteral("L&ista"));
  QWidget *dias = w->Grelha()->tableView();
  w->Grelha()->setCurrentRow(0);
  QTest::keyClick(centro, Qt::Key_PageDown);
  EXPECT_EQ(w->Grelha()->currentRow(), 1);
  QTest::keyClick(centro, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(w->Grelha()->currentRow(), w->Grelha()->rowCount() - 1);
  QTest::keyClick(centro, Qt::Key_F11);
  EXPECT_TRUE(dias->hasFocus());
  QTest::keyClick(dias, Qt::Key_Escape);
  EXPECT_TRUE(fechar->hasFocus());
}

void PlanosTrabalhoFluxo::gravaPlanoPerguntandoAoSair(ScriptedDialogs &dialogos, frmDiarioMov *w, QWidget *centro,
                                                      const QList<QDate> &uteis) {
  escolhe(w, "EditCusto", kADM);
  w->Grelha()->setCurrentRow(int(e.inicio.daysTo(uteis.at(0))));
  clica(w, "btMarcar");
  ASSERT_EQ(w->Modo(), 0);
  // With a change pending, Escape goes to "&Gravar".
  QTest::keyClick(centro, Qt::Key_Escape);
  EXPECT_TRUE(fluxo::controlo<QPushButton>(w, QStringLiteral("botao_0"))->hasFocus());
  // Leaving the changed card asks; Cancel keeps it.
  dialogos.answer(false, QStringLiteral("Deseja Continuar"));
  w->Tecla(QStringLiteral("LISTAR"))->trigger();
  EXPECT_TRUE(w->FichaVisivel());
  // F12 asks in its own words, and closing asks before the changes are left.
  dialogos.answer(false, QStringLiteral("Alterações de dados não estão gravadas. \rDeseja Continuar ?"));
  QTest::keyClick(centro, Qt::Key_F12);
  EXPECT_TRUE(w->FichaVisivel());
  dialogos.answer(false, QStringLiteral("Alterações de dados não estão gravadas. \rConfirma a saída ?"));
  EXPECT_FALSE(w->close());
  EXPECT_TRUE(w->FichaVisivel());
  EXPECT_EQ(w->Modo(), 0);
  // Each of the three under a stop, OK or Cancel, the window's caption above it.
  const QList<ScriptedDialogs::Shown> perguntas = dialogos.messages().mid(dialogos.messages().size() - 3);
  ASSERT_EQ(perguntas.size(), 3);
  for (const ScriptedDialogs::Shown &p : perguntas) {
    EXPECT_EQ(p.kind, CV2004RotinasBase::PerguntaOkCancelar) << p.text.toStdString();
    EXPECT_EQ(p.caption, QStringLiteral("Planos de Trabalho"));
  }
  // The save steps through every day of the period and hides its bar again.
  clica(w, "botao_0");
  EXPECT_EQ(dialogos.pending(), 0);
  auto *barra = w->findChild<QProgressBar *>(QStringLiteral("Barra"));
  ASSERT_NE(barra, nullptr);
  EXPECT_FALSE(barra->isVisible());
  EXPECT_EQ(barra->maximum(), e.inicio.daysTo(e.fim) + 1);
  EXPECT_EQ(barra->value(), barra->maximum());
}

void PlanosTrabalhoFluxo::confirmaListaDepoisDeGravar(frmDiarioMov *w, const QString &numero) {
  // Back on the list, another period chosen in the picker.
  w->Tecla(QStringLiteral("LISTAR"))->trigger();
  ASSERT_FALSE(w->FichaVisivel());
  EXPECT_EQ(w->Barra()->currentGroup(), QStringLiteral("LISTA"));
  // The save leaves the list as it was; refreshed, it keeps the view: the day saved, alone.
  EXPECT_EQ(w->Lista()->rowCount(), 0);
  w->Tecla(QStringLiteral("REFRESCAR"))->trigger();
  QApplication::processEvents();
  ASSERT_EQ(w->Lista()->rowCount(), 1);
  EXPECT_EQ(w->Lista()->text(0, QStringLiteral("NumPessoa")), numero);
  // "Grupos": a grouping chosen closes every group; none left opens the rows.
  {
    RecordWindowTools &f = RecordWindowTools::atual();
    const auto antes = f.agrupar;
    QTreeView *v = w->Lista()->tableView();
    const ButtonBarItem *grupos = w->Barra()->item(QStringLiteral("LISTA"), QStringLiteral("GRUPO"));
    ASSERT_NE(grupos, nullptr);
    f.agrupar = [](LayoutGrid &g, QWidget *) {
      g.addGroup(QStringLiteral("NumPessoa"));
      return true;
    };
    emit w->Barra()->itemClicked(QStringLiteral("LISTA"), *grupos);
    ASSERT_GT(v->model()->rowCount(), 0);
    EXPECT_FALSE(v->isExpanded(v->model()->index(0, 0)));
    f.agrupar = [](LayoutGrid &g, QWidget *) {
      g.clearGroups();
      return true;
    };
    emit w->Barra()->itemClicked(QStringLiteral("LISTA"), *grupos);
    f.agrupar = antes;
    EXPECT_TRUE(w->Lista()->groups().isEmpty());
    EXPECT_EQ(w->Lista()->rowCount(), 1);
  }
}

void PlanosTrabalhoFluxo::escolheOutroPeriodo(frmDiarioMov *w) {
  const int outro = conta(QStringLiteral("SELECT MIN(NumPeriodo) FROM Periodo WHERE NumPeriodo <> ?"), {kPeriodo});
  ASSERT_GT(outro, 0);
  bool escolheu = false;
  QTimer::singleShot(0, w, [&] {
    auto *p = qobject_cast<frmSelPeriodo *>(QApplication::activeModalWidget());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Período de Registo de Planos de Trabalho"));
    for (int i = 0; i < p->GridEX1->rowCount(); ++i)
      if (p->GridEX1->value(i, QStringLiteral("NumPeriodo")).toInt() == outro)
        p->GridEX1->setCurrentRow(i);
    escolheu = true;
    p->botao[0]->click();
  });
  const ButtonBarItem *periodo = w->Barra()->item(QStringLiteral("LISTA"), QStringLiteral("PERIODO"));
  ASSERT_NE(periodo, nullptr);
  emit w->Barra()->itemClicked(QStringLiteral("LISTA"), *periodo);
  QApplication::processEvents();
  ASSERT_TRUE(escolheu);
  EXPECT_EQ(w->PeriodoLista().Numero(), outro);
  // The list's title names the period shown.
  EXPECT_TRUE(fluxo::controlo<QLabel>(w, QStringLiteral("lblTitulo_0"))
                  ->text()
                  .endsWith(QStringLiteral("\r\n%1 - %2").arg(outro).arg(w->PeriodoLista().DESCRICAO().trimmed())));
  const QString ini = w->PeriodoLista().DataInicial().toString(Qt::ISODate);
  const QString fim = w->PeriodoLista().DataFinal().toString(Qt::ISODate);
  EXPECT_EQ(w->Lista()->rowCount(),
            conta(QStringLiteral("SELECT COUNT(*) FROM Diario D LEFT JOIN DiarioMov M ON M.IdDiario = D.IdDiario "
                                 "WHERE D.IdPessoa = ? AND D.DtDiario >= ? AND D.DtDiario <= ?"),
                  {kPessoa, ini, fim}));

  // The picker offers a free range of dates ("Do Dia"): the list then shows the plans of those days.
  const QDate primeiro = QDate::fromString(
      ligacao->scalar(QStringLiteral("SELECT MIN(DtDiario) FROM Diario WHERE IdPessoa = ?"), {kPessoa})
          .toString()
          .left(10),
      Qt::ISODate);
  ASSERT_TRUE(primeiro.isValid());
  bool livre = false;
  QTimer::singleShot(0, w, [&] {
    auto *p = qobject_cast<frmSelPeriodo *>(QApplication::activeModalWidget());
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->frData->isVisible());
    p->chkDatas->setChecked(true);
    p->EsqData->setDate(primeiro);
    p->DirData->setDate(primeiro);
    livre = true;
    p->botao[0]->click();
  });
  emit w->Barra()->itemClicked(QStringLiteral("LISTA"), *periodo);
  QApplication::processEvents();
  ASSERT_TRUE(livre);
  EXPECT_EQ(w->PeriodoLista().Numero(), -1);
  EXPECT_EQ(w->PeriodoLista().DataInicial(), primeiro);
  EXPECT_EQ(w->PeriodoLista().DataFinal(), primeiro);
  EXPECT_EQ(w->Lista()->rowCount(),
            conta(QStringLiteral("SELECT COUNT(*) FROM Diario D LEFT JOIN DiarioMov M ON M.IdDiario = D.IdDiario "
                                 "WHERE D.IdPessoa = ? AND D.DtDiario = ?"),
                  {kPessoa, primeiro.toString(Qt::ISODate)}));
}

} // namespace mainteste::planostrabalho

namespace {

TEST_P(PlanosTrabalhoFluxo, AMonthPlannedWithOvertimeThenReclassified) {
  const QList<QDate> uteis = PlanosTeste::diasUteis(*ligacao, e);
  ASSERT_GE(uteis.size(), 3);

  // 1. "Plano de Trabalho": the employee's month.
  frmDiarioMov *w = nullptr;
  abrePlano(w);
  ASSERT_NE(w, nullptr);
  ASSERT_NO_FATAL_FAILURE(marcaPlanoDoMes(w, uteis));
  ASSERT_NO_FATAL_FAILURE(reabrePlanoGuardado(w, uteis));
  ASSERT_NO_FATAL_FAILURE(escreveHorasExtra(uteis));
  reclassificaPlanoEHoras();
}

// A plan whose slip is processed shows, but every change is refused with the
// lock message; that slip's overtime is saved all the same, no right asked.
TEST_P(PlanosTrabalhoFluxo, LockedPlansWriteNothingAndOvertimeIgnoresTheSlip) {
  ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE Recibos SET EstadoRecibo = 1 WHERE IdPessoa = ? AND NumPeriodo = ? "
                                           "AND TipoRecibo = 0"),
                            {kPessoa, kPeriodo}));
  if (conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE IdPessoa = ? AND NumPeriodo = ? AND TipoRecibo = 0"),
            {kPessoa, kPeriodo}) == 0) {
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Recibos (IdRecibo, IdPessoa, NumPeriodo, TipoRecibo, "
                                             "EstadoRecibo) VALUES (9001, ?, ?, 0, 1)"),
                              {kPessoa, kPeriodo}))
        << ligacao->lastError().toStdString();
  }
  const QList<QDate> uteis = PlanosTeste::diasUteis(*ligacao, e);
  frmDiarioMov *w = nullptr;
  abrePlano(w);
  ASSERT_NE(w, nullptr);
  {
    ScriptedDialogs dialogos;
    EXPECT_TRUE(fluxo::controlo<QCheckBox>(w, QStringLiteral("chkRecibo"))->isChecked());
    // The lock is told before the missing cost centre.
    fluxo::controlo<QComboBox>(w, QStringLiteral("EditCusto"))->setCurrentIndex(-1);
    dialogos.acknowledge(QStringLiteral("Recibo já processado e/ou Período Encerrado/Não Activo."));
    clica(w, "btMarcar");
    escolhe(w, "EditCusto", kADM);
    w->Grelha()->setCurrentRow(int(e.inicio.daysTo(uteis.at(0))));
    for (const char *b : {"btMarcar", "btTudo"}) {
      dialogos.acknowledge(QStringLiteral("Recibo já processado e/ou Período Encerrado/Não Activo."));
      clica(w, b);
    }
    EXPECT_EQ(dialogos.messages().size(), 3);
    // Nor is a locked plan's morning edited in place.
    EXPECT_EQ(abreDia(w->Grelha(), int(e.inicio.daysTo(uteis.at(0))), QStringLiteral("CCUSTO1")), nullptr);
    EXPECT_EQ(w->Modo(), 2);
    EXPECT_FALSE(fluxo::controlo<QPushButton>(w, QStringLiteral("botao_0"))->isEnabled());
  }
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Diario WHERE IdPessoa = ?"), {kPessoa}), 0);
  w->close();
  QApplication::processEvents();

  // Overtime on a day of a processed slip (the first line's employee's), by a clerk whose right was withdrawn.
  janela->clicaMenu(QStringLiteral("mnuOpFuncMov"), 2);
  frmRHextras *h = aberta<frmRHextras>();
  ASSERT_NE(h, nullptr);
  const int antes = conta(QStringLiteral("SELECT COUNT(*) FROM DiarioMov WHERE TipoDiaMov = 1"));
  {
    ScriptedDialogs dialogos;
    escolhe(h, "EcrCCusto", kPROD);
    fluxo::controlo<QDateEdit>(h, QStringLiteral("EcrDataIni"))->setDate(uteis.at(0));
    clica(h, "OKButton");
    ASSERT_GT(h->Registo().linhas().size(), 0);
    // The lines after the employees found stay blank for employees added by
    // hand: 20 in all, and a blank line's hours take no typing.
    ASSERT_EQ(h->Grelha()->rowCount(), HorasExtra::LinhasIniciais);
    EXPECT_EQ(h->Grelha()->text(HorasExtra::LinhasIniciais - 1, QStringLiteral("IDP")), QString());
    EXPECT_EQ(reclassificacao::editaCelula(h->Grelha(), HorasExtra::LinhasIniciais - 1, frmRHextras::ChaveHoras(2)),
              nullptr);
    const int pessoa = h->Grelha()->text(0, QStringLiteral("IDP")).toInt();
    ASSERT_TRUE(pessoa == kPessoa ||
                ligacao->exec(QStringLiteral("INSERT INTO Recibos (IdRecibo, IdPessoa, NumPeriodo, "
                                             "TipoRecibo, EstadoRecibo) VALUES (9002, ?, ?, 0, 1)"),
                              {pessoa, kPeriodo}));
    escreveHoras(h, 0, 2, QStringLiteral("2"));
    if (HasFatalFailure())
      return;
    ASSERT_EQ(h->Modo(), 2);
    RegistoJanelas::defineVerificador([] { return Direitos::Factos{}; });
    EXPECT_TRUE(h->Gravar());
    RegistoJanelas::defineVerificador({});
    EXPECT_TRUE(dialogos.messages().isEmpty()) << dialogos.messages().value(0).text.toStdString();
    EXPECT_EQ(h->Modo(), 0);
    h->close();
    QApplication::processEvents();
  }
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM DiarioMov WHERE TipoDiaMov = 1")), antes + 1);
}

// The plan window's choice of period and employee, the part of the day the
// option buttons set, and its listings: the fixed ones and those attached to
// window 7, each telling the clerk when it is not there to run.
TEST_P(PlanosTrabalhoFluxo, ThePlanWindowsListingsAndPartOfTheDay) {
  ListingsSchema::registerSchema();
  QString erro;
  for (const char *t : {"Listagens", "UserLista"})
    ASSERT_TRUE(SchemaCatalogue::ensureTable(
        *ligacao, *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QString::fromLatin1(t)), &erro))
        << erro.toStdString();
  for (const auto &[num, nome, form] : {std::tuple{31, "Mapa de Planos", 7}, std::tuple{32, "Dos Recibos", 3}})
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Listagens (NumListagem, NomeMenuListagem, FormListagem, "
                                             "TodosListagem) VALUES (?, ?, ?, 1)"),
                              {num, QString::fromLatin1(nome), form}))
        << ligacao->lastError().toStdString();
  // A chart attached to this window, with the chart components loaded: the window offers listings only.
  ASSERT_TRUE(
      ligacao->exec(QStringLiteral("INSERT INTO Graficos (NumGraf, MenuGraf, DescMenuGraf, FormGraf, TodosGraf) "
                                   "VALUES (5, '1', 'Horas por mês', 7, 1)")))
      << ligacao->lastError().toStdString();
  const bool graficosAntes = CV2004RotinasForms::GraficosDisponiveis();
  CV2004RotinasForms::GraficosDisponiveis() = true;
  janela->clicaMenu(QStringLiteral("mnuOpFuncMov"), 1);
  CV2004RotinasForms::GraficosDisponiveis() = graficosAntes;
  frmDiarioMov *w = aberta<frmDiarioMov>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->Barra()->group(QStringLiteral("VERGRAF")), nullptr);
  QStringList textos;
  for (QLabel *l : w->findChildren<QLabel *>())
    textos << l->text();
  EXPECT_TRUE(textos.contains(QStringLiteral("Período :")));
  EXPECT_TRUE(textos.contains(QStringLiteral("Func.:")));
  auto *parte = fluxo::controlo<QComboBox>(w, QStringLiteral("EcrPeriodo"));
  ASSERT_EQ(parte->count(), 3);
  EXPECT_EQ(QStringList({parte->itemText(0), parte->itemText(1), parte->itemText(2)}),
            QStringList({QStringLiteral("Todo o Dia"), QStringLiteral("Manhã"), QStringLiteral("Tarde")}));
  EXPECT_EQ(parte->currentIndex(), 0);
  fluxo::controlo<QRadioButton>(w, QStringLiteral("optPeriodo_2"))->setChecked(true);
  EXPECT_EQ(parte->currentIndex(), 2);
  fluxo::controlo<QRadioButton>(w, QStringLiteral("optPeriodo_0"))->setChecked(true);
  EXPECT_EQ(parte->currentIndex(), 0);

  const ButtonBarGroup *grupo = w->Barra()->group(QStringLiteral("CFGMAPA"));
  ASSERT_NE(grupo, nullptr);
  EXPECT_EQ(grupo->caption, QStringLiteral("Listagens"));
  ASSERT_EQ(grupo->items.size(), 1);
  EXPECT_EQ(grupo->items.at(0).key, QStringLiteral("CFG1"));
  EXPECT_EQ(grupo->items.at(0).caption, QStringLiteral("Mapa de Planos"));
  EXPECT_EQ(grupo->items.at(0).tag, 31);
  // Taken away meanwhile: the clerk is told to import it.
  ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM Listagens WHERE NumListagem = 31")));
  {
    ScriptedDialogs dialogos;
    dialogos.acknowledge(QStringLiteral("Importar/Configurar as Listagem Nº31"));
    emit w->Barra()->itemClicked(QStringLiteral("CFGMAPA"), grupo->items.at(0));
    QApplication::processEvents();
    ASSERT_EQ(dialogos.messages().size(), 1);
    EXPECT_EQ(dialogos.messages().at(0).caption, QStringLiteral("Corvalume - Zeruvido de Informação Lda"));
    EXPECT_EQ(dialogos.messages().at(0).kind, 1);
    // The list's listing of the plans, not installed.
    dialogos.acknowledge(QStringLiteral("Tem activar ou configurar a listagem nº20810"));
    const ButtonBarItem *mapa = w->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("MAPAMOV"));
    ASSERT_NE(mapa, nullptr);
    emit w->Barra()->itemClicked(QStringLiteral("FICHA"), *mapa);
    QApplication::processEvents();
    ASSERT_EQ(dialogos.messages().size(), 2);
    EXPECT_EQ(dialogos.messages().at(1).caption, QStringLiteral("Planos de Trabalho"));
    EXPECT_EQ(dialogos.messages().at(1).kind, 2);
  }
  // Installed, the list's listing takes every employee of the list's period,
  // and a listing of the bar group the list row's employee, the card's period
  // (today while none is chosen there) and the working year.
  {
    ServidorListagemTeste servidor;
    Cls2004Ano::atual().setAno(QStringLiteral("2026"));
    const QByteArray desenho =
        desenho_exemplo::definicao(20810, QStringLiteral("Planos"), QStringLiteral("SELECT NumPessoa FROM Funcionario"),
                                   {{}, {}, QStringLiteral("NumPessoa"), {}, {}});
    for (int num : {20810, 31})
      ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Listagens (NumListagem, NomeMenuListagem, FormListagem, "
                                               "TodosListagem, TemListagem, ConfListagem) VALUES (?, 'Planos', 7, 1, "
                                               "1, ?)"),
                                {num, desenho}))
          << ligacao->lastError().toStdString();
    const ButtonBarItem *mapa = w->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("MAPAMOV"));
    ASSERT_NE(mapa, nullptr);
    emit w->Barra()->itemClicked(QStringLiteral("FICHA"), *mapa);
    emit w->Barra()->itemClicked(QStringLiteral("CFGMAPA"), grupo->items.at(0));
    QApplication::processEvents();
    ASSERT_EQ(servidor.pedidos.size(), 2);
    const QString dia = QStringLiteral("yyyy-MM-dd");
    EXPECT_EQ(servidor.pedidos.at(0).numero, 20810);
    EXPECT_EQ(servidor.pedidos.at(0).parametros,
              (QStringList{QString(), QStringLiteral("ZZZZ"), w->PeriodoLista().DataInicial().toString(dia),
                           w->PeriodoLista().DataFinal().toString(dia)}));
    const QString hoje = Sessao::atual().relogio->hoje().toString(dia);
    EXPECT_EQ(servidor.pedidos.at(1).numero, 31);
    EXPECT_EQ(servidor.pedidos.at(1).parametros.mid(2),
              (QStringList{hoje, hoje, QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31")}));
  }
  w->close();
  QApplication::processEvents();
}

// "IMPRIMIR" on the card prints the plan grid's own rows, as it holds them,
// through the print dialog (here to a PDF); cancelled, nothing prints.
// "PREVIEW" on the card opens nothing.
// The side bar's large icons are the main window's shared pictures of their
// keys, a listing of any kind showing that of a configured one; the keys the
// shared pictures lack show none.
TEST_P(PlanosTrabalhoFluxo, ThePlanWindowsSideBarShowsTheSharedPictures) {
  ListingsSchema::registerSchema();
  QString erro;
  for (const char *t : {"Listagens", "UserLista"})
    ASSERT_TRUE(SchemaCatalogue::ensureTable(
        *ligacao, *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QString::fromLatin1(t)), &erro))
        << erro.toStdString();
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Listagens (NumListagem, NomeMenuListagem, FormListagem, "
                                           "TodosListagem, TemListagem) VALUES (41, 'Simples', 7, 1, 0), "
                                           "(42, 'Comando', 7, 1, 2), (43, 'Sem tipo', 7, 1, NULL)")))
      << ligacao->lastError().toStdString();
  janela->clicaMenu(QStringLiteral("mnuOpFuncMov"), 1);
  frmDiarioMov *w = aberta<frmDiarioMov>();
  ASSERT_NE(w, nullptr);
  using namespace imagensbarra;
  EXPECT_EQ(Linhas(ImagensDaBarra(*w->Barra(), {"FICHA", "LISTA", "CFGMAPA"})),
            Linhas({"FICHA/MAPAMOV LISTAGEM", "LISTA/PERIODO PERIODO", "LISTA/GRUPO GRUPO shared",
                    "LISTA/ABRIR ABRIR shared", "LISTA/FECHAR FECHAR shared", "LISTA/LISTAGEM LISTAGEM",
                    "CFGMAPA/CFG1 VERCFG shared", "CFGMAPA/CFG2 VERCFG shared", "CFGMAPA/CFG3 VERCFG shared"}));
}

// The window opens at its least size, 10545 by 7525 twips widened to its
// layout's and its toolbar's, centred in the main window's area when the area
// holds it, and maximised in an area too small for it.
TEST_P(PlanosTrabalhoFluxo, ThePlanWindowOpensCentredOrMaximisedInASmallArea) {
  for (const QSize tamanho : {QSize(1200, 800), QSize(800, 600)}) {
    janela->resize(tamanho);
    QApplication::processEvents();
    QMdiArea *area = janela->findChild<QMdiArea *>();
    ASSERT_NE(area, nullptr);
    janela->clicaMenu(QStringLiteral("mnuOpFuncMov"), 1);
    QPointer<frmDiarioMov> w = aberta<frmDiarioMov>();
    ASSERT_NE(w, nullptr);
    auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
    ASSERT_NE(sub, nullptr);
    QApplication::processEvents();
    const QSize menor = QSize(703, 502).expandedTo(w->minimumSizeHint());
    auto *barra = w->findChild<QToolBar *>(QStringLiteral("TBar"));
    ASSERT_NE(barra, nullptr);
    if (tamanho.width() == 1200) {
      ASSERT_LT(menor.width(), area->viewport()->width());
      EXPECT_FALSE(sub->isMaximized());
      EXPECT_EQ(w->height(), menor.height());
      EXPECT_GE(w->width(), menor.width());
      auto *seta = barra->findChild<QWidget *>(QStringLiteral("qt_toolbar_ext_button"));
      EXPECT_TRUE(!seta || !seta->isVisible()) << "as wide as its whole toolbar";
      const QSize folga = area->viewport()->size() - sub->size();
      EXPECT_EQ(sub->pos(), QPoint(folga.width() / 2, folga.height() / 2));
    } else {
      ASSERT_GT(menor.width(), area->viewport()->width());
      EXPECT_TRUE(sub->isMaximized());
    }
    w->close();
    ASSERT_TRUE(QTest::qWaitFor([&] { return w.isNull(); }, 2000));
  }
}

TEST_P(PlanosTrabalhoFluxo, ThePlanGridPrintsTheRowsItHolds) {
  const QList<QDate> uteis = PlanosTeste::diasUteis(*ligacao, e);
  ASSERT_FALSE(uteis.isEmpty());
  frmDiarioMov *w = nullptr;
  abrePlano(w);
  ASSERT_NE(w, nullptr);
  LayoutGrid *g = w->Grelha();
  if (QAction *ficha = w->Tecla(QStringLiteral("FICHA")); ficha && ficha->isEnabled())
    ficha->trigger();
  ASSERT_TRUE(w->FichaVisivel());
  const int r0 = int(e.inicio.daysTo(uteis.at(0)));
  escolhe(w, "EditCusto", kPROD);
  g->setCurrentRow(r0);
  clica(w, "btMarcar");
  ASSERT_EQ(g->text(r0, QStringLiteral("CCUSTO1")), QStringLiteral("PROD"));

  // The rows in memory, the unsaved day among them, as the report reads them.
  const QList<QVariantMap> linhas = ImpressaoGrelha::LinhasDaGrelha(*g);
  ASSERT_EQ(linhas.size(), g->rowCount());
  auto rpt = std::make_shared<ar2004Mapas>(*g);
  rpt->LinhasEmMemoria(linhas);
  const ReportDocument doc = rpt->run();
  QStringList textos;
  for (const ReportPage &p : doc.pages)
    textos << p.texts();
  EXPECT_TRUE(textos.contains(QStringLiteral("PROD")));
  EXPECT_TRUE(textos.contains(g->text(r0, QStringLiteral("DIA")))) << g->text(r0, QStringLiteral("DIA")).toStdString();

  QTemporaryDir dir;
  const QString pdf = dir.filePath(QStringLiteral("plano.pdf"));
  const auto imprime = [&](bool aceita) {
    bool viuDialogo = false;
    QTimer::singleShot(0, [&] {
      auto *d = qobject_cast<QPrintDialog *>(QApplication::activeModalWidget());
      ASSERT_NE(d, nullptr);
      viuDialogo = true;
      d->printer()->setOutputFormat(QPrinter::PdfFormat);
      d->printer()->setOutputFileName(pdf);
      d->done(aceita ? QDialog::Accepted : QDialog::Rejected);
    });
    QAction *a = w->Tecla(QStringLiteral("IMPRIMIR"));
    ASSERT_NE(a, nullptr);
    ASSERT_TRUE(a->isEnabled());
    a->trigger();
    QApplication::processEvents();
    EXPECT_TRUE(viuDialogo);
  };
  ScriptedDialogs dialogos;
  imprime(false);
  EXPECT_FALSE(QFileInfo::exists(pdf));
  imprime(true);
  EXPECT_GT(QFileInfo(pdf).size(), 0);
  EXPECT_EQ(dialogos.messages().size(), 0);
  if (QAction *p = w->Tecla(QStringLiteral("PREVIEW")); p && p->isEnabled()) {
    p->trigger();
    QApplication::processEvents();
  }
  for (QWidget *t : QApplication::topLevelWidgets())
    EXPECT_EQ(qobject_cast<frm2004ArPreview *>(t), nullptr);
  EXPECT_EQ(w->findChild<frm2004ArPreview *>(), nullptr);
  dialogos.answer(true, QStringLiteral("Alterações de dados não estão gravadas."));
  w->close();
  QApplication::processEvents();
}

// A morning's cost centre chosen in the day grid itself marks the plan
// changed and is saved; a save that fails on one day writes nothing and keeps
// the card as typed, to be saved again.
TEST_P(PlanosTrabalhoFluxo, AMorningChosenInTheGridIsSavedAfterAFailedSave) {
  const QList<QDate> uteis = PlanosTeste::diasUteis(*ligacao, e);
  ASSERT_GE(uteis.size(), 2);
  // Lines in PROD are refused while the trigger stands.
  const bool sqlite = ligacao->dialect().isSQLite();
  ASSERT_TRUE(ligacao->exec(
      sqlite ? QStringLiteral("CREATE TRIGGER RecusaProd BEFORE INSERT ON DiarioMov WHEN NEW.IdCCusto = 2 BEGIN "
                              "SELECT RAISE(ABORT, 'centro recusado'); END")
             : QStringLiteral("CREATE FUNCTION recusa_prod() RETURNS trigger AS $$ BEGIN IF NEW.IdCCusto = 2 THEN "
                              "RAISE EXCEPTION 'centro recusado'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql")))
      << ligacao->lastError().toStdString();
  if (!sqlite) {
    ASSERT_TRUE(ligacao->exec(QStringLiteral("CREATE TRIGGER RecusaProd BEFORE INSERT ON DiarioMov FOR EACH ROW "
                                             "EXECUTE FUNCTION recusa_prod()")))
        << ligacao->lastError().toStdString();
  }
  frmDiarioMov *w = nullptr;
  abrePlano(w);
  ASSERT_NE(w, nullptr);
  LayoutGrid *g = w->Grelha();
  const int r0 = int(e.inicio.daysTo(uteis.at(0))), r1 = int(e.inicio.daysTo(uteis.at(1)));
  {
    ScriptedDialogs dialogos;
    escolhe(w, "EditCusto", kADM);
    g->setCurrentRow(r0);
    clica(w, "btMarcar");
    ASSERT_EQ(w->Modo(), 0);
    // The second day's morning typed in place; only that marks nothing else.
    auto *cb = qobject_cast<QComboBox *>(abreDia(g, r1, QStringLiteral("CCUSTO1")));
    ASSERT_NE(cb, nullptr);
    cb->setCurrentIndex(cb->findText(QStringLiteral("PROD")));
    QTest::keyClick(cb, Qt::Key_Return);
    QApplication::processEvents();
    EXPECT_EQ(g->text(r1, QStringLiteral("CCUSTO1")), QStringLiteral("PROD"));
    ASSERT_EQ(w->Modo(), 0);
    dialogos.acknowledge(QStringLiteral("centro recusado"));
    clica(w, "botao_0");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(w->Modo(), 0);
    EXPECT_EQ(g->text(r0, QStringLiteral("CCUSTO1")), QStringLiteral("ADM"));
    EXPECT_EQ(g->text(r1, QStringLiteral("CCUSTO1")), QStringLiteral("PROD"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Diario WHERE IdPessoa = ?"), {kPessoa}), 0);
    EXPECT_EQ(ligacao->transactionDepth(), 0);
  }
  ASSERT_TRUE(ligacao->exec(sqlite ? QStringLiteral("DROP TRIGGER RecusaProd")
                                   : QStringLiteral("DROP TRIGGER RecusaProd ON DiarioMov")));
  {
    ScriptedDialogs dialogos;
    clica(w, "botao_0");
    EXPECT_TRUE(dialogos.messages().isEmpty()) << dialogos.messages().value(0).text.toStdString();
    EXPECT_EQ(w->Modo(), 1);
  }
  const QString d0 = uteis.at(0).toString(QStringLiteral("dd")), d1 = uteis.at(1).toString(QStringLiteral("dd"));
  EXPECT_EQ(linhasPlano(), (QStringList{d0 + QStringLiteral(":0:1"), d1 + QStringLiteral(":1:2")}));
  w->close();
  QApplication::processEvents();
}

// The day grid's centres' columns are 700 twips wide and the marks' 400, the
// grid widening a centre's only as far as its caption or its codes need (a
// cost-centre code and a check box fit at those widths).
TEST_P(PlanosTrabalhoFluxo, TheDayGridsCentresAndMarksTakeTheirWidths) {
  frmDiarioMov *w = nullptr;
  abrePlano(w);
  ASSERT_NE(w, nullptr);
  LayoutGrid *g = w->Grelha();
  for (const char *coluna : {"ComFT", "ComFE", "ComHE", "ComCC"})
    EXPECT_EQ(g->column(QString::fromLatin1(coluna)).width, 400) << coluna;
  for (const char *coluna : {"CCUSTO1", "CCUSTO2", "CCUSTO_HE"}) {
    EXPECT_GE(g->column(QString::fromLatin1(coluna)).width, 700) << coluna;
    EXPECT_LT(g->column(QString::fromLatin1(coluna)).width, 900) << coluna;
  }
  w->close();
}

// The day grid's look and its one editor: a day off (a weekend, a date of
// the company calendar) is grey whole, a morning or afternoon takes the
// colour of its mark ("s/ FL" red, "FL ?" light cyan, "FL" none); only the
// morning opens an editor, the cost-centre list, and only while a plan is shown.
// F12 in a day cell's editor stays with the editor: nothing asked, the face unchanged.
void f12NoEditor(frmDiarioMov *w, QWidget *editor, const ScriptedDialogs &dialogos) {
  const auto vistas = dialogos.shown().size();
  const bool ficha = w->FichaVisivel();
  auto *pastas = fluxo::controlo<QTabWidget>(w, QStringLiteral("Pastas"));
  ASSERT_NE(pastas, nullptr);
  const int pasta = pastas->currentIndex();
  QTest::keyClick(editor, Qt::Key_F12);
  EXPECT_EQ(w->FichaVisivel(), ficha);
  EXPECT_EQ(pastas->currentIndex(), pasta);
  EXPECT_EQ(dialogos.shown().size(), vistas);
}

TEST_P(PlanosTrabalhoFluxo, TheDayGridGreysDaysOffAndColoursTheHalvesByTheirMarks) {
  const QList<QDate> uteis = PlanosTeste::diasUteis(*ligacao, e);
  ASSERT_GE(uteis.size(), 3);
  QDate folga;
  for (QDate d = e.inicio; d <= e.fim && !folga.isValid(); d = d.addDays(1))
    if (d.dayOfWeek() >= 6)
      folga = d;
  ASSERT_TRUE(folga.isValid());
  // A weekday of the company calendar is a day off too.
  const QDate feriado = uteis.at(2);
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO CalendarioEmpresa (sData, DiaSemData, TipoData, DescData, "
                                           "SiglaData) VALUES (?, ?, 2, 'Dia da empresa', 'E')"),
                            {feriado.toString(Qt::ISODate), feriado.dayOfWeek() % 7 + 1}))
      << ligacao->lastError().toStdString();
  frmDiarioMov *w = nullptr;
  abrePlano(w);
  ASSERT_NE(w, nullptr);
  LayoutGrid *g = w->Grelha();
  const auto linha = [&](const QDate &d) { return int(e.inicio.daysTo(d)); };
  ScriptedDialogs dialogos;
  const auto marca = [&](int cor, int parte, const QDate &d) {
    fluxo::controlo<QRadioButton>(w, QStringLiteral("optSatus_%1").arg(cor))->click();
    fluxo::controlo<QRadioButton>(w, QStringLiteral("optPeriodo_%1").arg(parte))->click();
    g->setCurrentRow(linha(d));
    clica(w, "btMarcar");
  };
  // The columns' tips: the date, the day and the centres', none on the marks.
  for (const auto &[coluna, dica] :
       {std::pair{"DATA", "Data do Registo"}, std::pair{"DIA", "Dia da Semana"},
        std::pair{"CCUSTO1", "Centro de Custo de Manhã"}, std::pair{"CCUSTO2", "Centro de Custo de tarde"},
        std::pair{"CCUSTO_HE", "CENTRO DE CUSTO"}, std::pair{"ComFT", ""}, std::pair{"ComFE", ""},
        std::pair{"ComHE", ""}, std::pair{"ComCC", ""}})
    EXPECT_EQ(g->column(QString::fromLatin1(coluna)).description, QString::fromUtf8(dica)) << coluna;
  // The cost centre chosen by its code shows its description beside it.
  auto *descricao = fluxo::controlo<QLineEdit>(w, QStringLiteral("EditCustoDesc"));
  ASSERT_NE(descricao, nullptr);
  escolhe(w, "EditCusto", kPROD);
  EXPECT_NE(descricao->text(), QStringLiteral("Administração"));
  escolhe(w, "EditCusto", kADM);
  EXPECT_EQ(descricao->text(), QStringLiteral("Administração"));
  EXPECT_TRUE(descricao->isReadOnly());
  marca(1, 1, uteis.at(0)); // the morning, "s/ FL"
  marca(2, 2, uteis.at(1)); // the afternoon, "FL ?"
  marca(0, 0, feriado);     // a whole day off planned, "FL"
  EXPECT_TRUE(dialogos.messages().isEmpty()) << dialogos.messages().value(0).text.toStdString();
  // The record navigator under the days follows the current day.
  ASSERT_NE(g->recordNavigator(), nullptr);
  EXPECT_TRUE(g->recordNavigator()->isVisibleTo(g));
  EXPECT_EQ(g->recordNavigator()->text(),
            QStringLiteral("Linha: %1 de %2").arg(linha(feriado) + 1).arg(e.inicio.daysTo(e.fim) + 1));

  // The colour a cell is painted on.
  QTreeView *v = g->tableView();
  const auto fundo = [&](int r, const char *coluna) {
    const QModelIndex i = v->model()->index(r, g->columnIndex(QString::fromLatin1(coluna)));
    QStyleOptionViewItem o;
    o.initFrom(v);
    o.state &= ~QStyle::State_Selected;
    o.rect = QRect(0, 0, 40, 20);
    QImage imagem(o.rect.size(), QImage::Format_ARGB32);
    imagem.fill(Qt::transparent);
    QPainter p(&imagem);
    v->itemDelegateForIndex(i)->paint(&p, o, i);
    p.end();
    return imagem.pixel(1, 1);
  };
  const QPalette &cores = v->palette();
  for (const QDate &d : {folga, feriado})
    for (const char *c : {"DATA", "DIA", "CCUSTO1", "CCUSTO2", "ComFT"})
      EXPECT_EQ(fundo(linha(d), c), cores.color(QPalette::Button).rgba())
          << d.toString(Qt::ISODate).toStdString() << " " << c;
  // "s/ FL" on red, "FL ?" on light cyan, whatever the desktop's colours.
  EXPECT_EQ(fundo(linha(uteis.at(0)), "CCUSTO1"), QColor(255, 0, 0).rgba());
  EXPECT_EQ(fundo(linha(uteis.at(1)), "CCUSTO2"), QColor(128, 255, 255).rgba());
  EXPECT_NE(fundo(linha(uteis.at(0)), "CCUSTO2"), QColor(255, 0, 0).rgba()) << "the afternoon has no mark";
  EXPECT_NE(fundo(linha(uteis.at(1)), "DATA"), cores.color(QPalette::Button).rgba());
  EXPECT_EQ(g->text(linha(feriado), QStringLiteral("CCUSTO1")), QStringLiteral("ADM"));
  // The styles by name, as the grid draws them.
  GrelhaLinhas *dias = w->Dias();
  ASSERT_NE(dias, nullptr);
  const auto estilo = [&](const QDate &d, const char *coluna) {
    return dias->Definicao().estiloCelula(*dias, linha(d), QString::fromLatin1(coluna));
  };
  EXPECT_EQ(estilo(uteis.at(0), "CCUSTO1"), QStringLiteral("VERM"));
  EXPECT_EQ(estilo(uteis.at(0), "CCUSTO2"), QStringLiteral("NORMAL")) << "an afternoon without a mark";
  EXPECT_EQ(estilo(uteis.at(1), "CCUSTO2"), QStringLiteral("AZUL"));
  EXPECT_EQ(estilo(feriado, "CCUSTO1"), QStringLiteral("OFF"));

  // Only the morning opens an editor: the list of the cost centres.
  for (const char *c : {"DATA", "CCUSTO2", "CCUSTO_HE", "ComFT", "ComCC"})
    EXPECT_EQ(abreDia(g, linha(uteis.at(0)), QString::fromLatin1(c)), nullptr) << c;
  auto *cb = qobject_cast<QComboBox *>(abreDia(g, linha(uteis.at(0)), QStringLiteral("CCUSTO1")));
  ASSERT_NE(cb, nullptr);
  EXPECT_EQ(cb->objectName(), QStringLiteral("EditManha"));
  EXPECT_GE(cb->findText(QStringLiteral("PROD")), 0);
  f12NoEditor(w, cb, dialogos);
  QTest::keyClick(cb, Qt::Key_Escape);
  QApplication::processEvents();
  // A marked morning emptied in its cell keeps its mark's colour.
  cb = qobject_cast<QComboBox *>(abreDia(g, linha(uteis.at(0)), QStringLiteral("CCUSTO1")));
  ASSERT_NE(cb, nullptr);
  cb->setCurrentIndex(-1);
  QTest::keyClick(cb, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_EQ(g->text(linha(uteis.at(0)), QStringLiteral("CCUSTO1")), QString());
  EXPECT_EQ(estilo(uteis.at(0), "CCUSTO1"), QStringLiteral("VERM"));
  EXPECT_EQ(fundo(linha(uteis.at(0)), "CCUSTO1"), QColor(255, 0, 0).rgba());
  // The day grid's header is 285 twips high.
  EXPECT_EQ(g->headerHeight(), 285 / 15);
  EXPECT_EQ(v->header()->height(), 285 / 15);
  // "Anular": the grid empties and waits for the next choice.
  clica(w, "botao_1");
  EXPECT_EQ(w->Modo(), 1);
  EXPECT_EQ(g->rowCount(), 0);
  EXPECT_EQ(g->recordNavigator()->text(), QStringLiteral("Linha: 0 de 0"));
  w->close();
  QApplication::processEvents();
}

// The work-plan window as the record windows are: the main toolbar hidden
// while it is open, its keys as the face shown allows, the question before a
// changed card is left, the list under saved views of form 6500 and its
// period chosen in the period picker, and a save that shows its progress.
// A working date in no period: the list and the card's picker take the
// period with the highest number; the day label shows its design text until
// a day is made current.
// The cost centres' list that cannot be read is told, and the window opens.
TEST_P(PlanosTrabalhoFluxo, AnUnreadableCostCentreListIsToldAndTheWindowOpens) {
  ASSERT_TRUE(ligacao->exec(QStringLiteral("ALTER TABLE CCusto RENAME TO CCustoFora")));
  ScriptedDialogs dialogos;
  // The cost centres' list first; the list of plans, which reads them too, tells its own failure after it.
  dialogos.acknowledge().acknowledge();
  janela->clicaMenu(QStringLiteral("mnuOpFuncMov"), 1);
  frmDiarioMov *w = aberta<frmDiarioMov>();
  ASSERT_TRUE(ligacao->exec(QStringLiteral("ALTER TABLE CCustoFora RENAME TO CCusto")));
  ASSERT_NE(w, nullptr);
  ASSERT_FALSE(dialogos.messages().isEmpty());
  EXPECT_EQ(dialogos.messages().at(0).caption, QStringLiteral("Corvalume - Zeruvido de Informação Lda"));
  EXPECT_EQ(dialogos.messages().at(0).kind, 1);
  EXPECT_TRUE(dialogos.messages().at(0).text.contains(QStringLiteral("CCusto"), Qt::CaseInsensitive))
      << dialogos.messages().at(0).text.toStdString();
  EXPECT_EQ(fluxo::controlo<QComboBox>(w, QStringLiteral("EditCusto"))->count(), 0);
  w->close();
}

TEST_P(PlanosTrabalhoFluxo, AWorkingDateInNoPeriodTakesTheLastPeriod) {
  sessao.DataTrabalho = QDate(2031, 7, 1);
  const int ultimo = ligacao->scalar(QStringLiteral("SELECT MAX(NumPeriodo) FROM Periodo")).toInt();
  ASSERT_GT(ultimo, 0);
  janela->clicaMenu(QStringLiteral("mnuOpFuncMov"), 1);
  frmDiarioMov *w = aberta<frmDiarioMov>();
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(w->PeriodoLista().Numero(), ultimo);
  EXPECT_EQ(fluxo::controlo<QComboBox>(w, QStringLiteral("EcrCombo_0"))->currentData().toInt(), ultimo);
  EXPECT_EQ(fluxo::controlo<QLabel>(w, QStringLiteral("lblMsgDia"))->text(), QStringLiteral("Segunda, 22-12-2005"));
  w->close();
}

TEST_P(PlanosTrabalhoFluxo, TheWorkPlanWindowKeepsTheRecordWindowsWays) {
  const QList<QDate> uteis = PlanosTeste::diasUteis(*ligacao, e);
  ASSERT_GE(uteis.size(), 1);
  // A saved view of the list that keeps the employee's lines alone.
  const QString numero =
      ligacao->scalar(QStringLiteral("SELECT NumPessoa FROM Funcionario WHERE IdPessoa = ?"), {kPessoa}).toString();
  ASSERT_NO_FATAL_FAILURE(guardaVistaDeUmFuncionario(numero));
  EXPECT_TRUE(janela->ToolbarVisible());
  frmDiarioMov *w = nullptr;
  abrePlano(w);
  ASSERT_NE(w, nullptr);
  ASSERT_NO_FATAL_FAILURE(confirmaFacesDaJanelaDoPlano(w));
  QWidget *centro = fluxo::controlo<QComboBox>(w, QStringLiteral("EditCusto"));
  ASSERT_NO_FATAL_FAILURE(confirmaTeclasDaFicha(w, centro));

  ScriptedDialogs dialogos;
  ASSERT_NO_FATAL_FAILURE(gravaPlanoPerguntandoAoSair(dialogos, w, centro, uteis));
  ASSERT_NO_FATAL_FAILURE(confirmaListaDepoisDeGravar(w, numero));
  ASSERT_NO_FATAL_FAILURE(escolheOutroPeriodo(w));
  // Escape on the list closes the window; once it is gone the toolbar shows again.
  janela->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(janela.get()));
  QTest::keyClick(w->Lista()->tableView(), Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return janela->ToolbarVisible(); }, 2000));
}

QV_INSTANTIATE_DB_TEST(PlanosTrabalhoFluxo);

} // namespace
