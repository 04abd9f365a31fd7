// The marking of an employee's absences as a clerk holding the right does it,
// from "Marcação de F&altas" of the real main window, on both engines: the
// days of a month clicked on the calendar and saved, a save refused naming the
// day when the period was closed meanwhile, a period of 45 days drawn in its
// three months with a company holiday marked and an absence on a holiday
// edited and kept; then the pay run discounts the month's days to the cent.
#include "FaltasFluxo.h"

#include <QTimeEdit>

using namespace mainteste;

namespace mainteste {

// The absences window from its menu entry, on the list face of the period of the working date (15 March 2026).
void FaltasFluxo::abreMarcacaoNoPeriodoDoDia(frmMain &m) {
  ASSERT_TRUE(m.isActiveWindow());
  janelaFaltas = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(janelaFaltas, nullptr);
  ASSERT_NE(qobject_cast<QMdiSubWindow *>(janelaFaltas->parentWidget()), nullptr);
  EXPECT_EQ(janelaFaltas->objectName(), QStringLiteral("frmFaltas2006"));
  EXPECT_EQ(janelaFaltas->windowTitle(), QStringLiteral("Faltas de Funcionários"));
  // The period of the working date (15 March 2026), on the list face.
  EXPECT_FALSE(janelaFaltas->FichaVisivel());
  EXPECT_EQ(frmFaltas2006::Periodo(*janelaFaltas)->Numero(), 3);
}

// A new day of employee 1 whose calendar waits for a type; then the type, the flags and the Balanço Social
// class the marked days take.
void FaltasFluxo::escolheTipoDaMarcacao(ScriptedDialogs &dialogos) {
  // Without a type the calendar does not open.
  novoDia(janelaFaltas, 1);
  ASSERT_FALSE(HasFatalFailure());
  dialogos.acknowledge(QStringLiteral("Tem de seleccionar o tipo de Falta."));
  botaoCalendario()->click();
  EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Marcar Faltas no Calendário."));
  escolheLista(no<QComboBox>(janelaFaltas, "EcrCombo_0"), 1);
  no<QCheckBox>(janelaFaltas, "EcrFlag_0")->setChecked(true);
  no<QCheckBox>(janelaFaltas, "EcrFlag_1")->setChecked(true);
  // The Balanço Social class the marked days take.
  auto *balanco = no<QComboBox>(janelaFaltas, "EcrCombo_1");
  escolheLista(balanco, 7);
}

// A day marked while another user closes the period: refused naming the day, nothing written.
void FaltasFluxo::recusaDiaDePeriodoFechado(ScriptedDialogs &dialogos) {
  const int antes = ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Faltas")).toInt();
  dialogos.acknowledge(QStringLiteral("O dia 18-03-2026 pertence a um período fechado"));
  noCalendario([&](frmMarcaDiasCal *cal) {
    EXPECT_EQ(cal->lblDescMes[0]->text(), QStringLiteral("Março"));
    EXPECT_EQ(cal->CtrDay2[0], nullptr) << "two months: no third block";
    clica(cal, QDate(2026, 3, 18));
    EXPECT_TRUE(cal->botao[0]->isEnabled());
    ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE Periodo SET AbertoPeriodo = 0 WHERE NumPeriodo = 3")));
    cal->botao[0]->click();
    EXPECT_TRUE(cal->isVisible());
    ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE Periodo SET AbertoPeriodo = 1 WHERE NumPeriodo = 3")));
  });
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Faltas")).toInt(), antes);
}

// Two days of March marked by clicks and saved.
void FaltasFluxo::marcaDoisDiasDeMarco() {
  noCalendario([&](frmMarcaDiasCal *cal) {
    clica(cal, QDate(2026, 3, 16));
    clica(cal, QDate(2026, 3, 17));
    clica(cal, QDate(2026, 3, 19));
    clica(cal, QDate(2026, 3, 19)); // marked and unmarked again: nothing
    EXPECT_EQ(cal->Marcacao().AspectoDia(cal->Marcacao().IndiceDia(QDate(2026, 3, 16))).legenda, QStringLiteral("A"));
    cal->botao[0]->click();
    EXPECT_TRUE(cal->bOk);
  });
  EXPECT_EQ(faltas("2026-03-01", "2026-03-31"),
            (QStringList{QStringLiteral("2026-03-16 t1 d1 j0 s1 RUI"), QStringLiteral("2026-03-17 t1 d1 j0 s1 RUI")}));
  EXPECT_EQ(diasDe(janelaFaltas)->rowCount(), 2);
  EXPECT_EQ(
      ligacao
          ->scalar(QStringLiteral("SELECT MIN(IdBalancoSocial) * 100 + MAX(IdBalancoSocial) FROM Faltas "
                                  "WHERE IdPessoa = 1 AND DataFalta >= '2026-03-01' AND DataFalta <= '2026-03-31'"))
          .toInt(),
      707);
}

// The winter period of 45 days, chosen in the period picker of the side bar's "Período" (the card holds
// the marking's unsaved choices, so its "Mudar o Período" is off).
void FaltasFluxo::escolhePeriodoDeInverno() {
  bool escolheu = false;
  QTimer::singleShot(0, janelaFaltas, [&] {
    auto *p = qobject_cast<frmSelPeriodo *>(QApplication::activeModalWidget());
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->windowTitle(), QStringLiteral("Seleccionar Período ou Datas"));
    EXPECT_TRUE(p->frData->isVisible());
    EXPECT_EQ(p->GridEX1->value(p->GridEX1->currentRow(), QStringLiteral("NumPeriodo")).toInt(), 3);
    for (int i = 0; i < p->GridEX1->rowCount(); ++i)
      if (p->GridEX1->value(i, QStringLiteral("NumPeriodo")).toInt() == 13)
        p->GridEX1->setCurrentRow(i);
    escolheu = true;
    p->botao[0]->click();
  });
  EXPECT_FALSE(no<QPushButton>(janelaFaltas, "botao_7")->isEnabled());
  EXPECT_TRUE(no<QCheckBox>(janelaFaltas, "EcrFlag_1")->isChecked());
  {
    const ButtonBarItem *item = janelaFaltas->Barra()->item(QStringLiteral("LISTA"), QStringLiteral("DATA"));
    ASSERT_NE(item, nullptr);
    emit janelaFaltas->Barra()->itemClicked(QStringLiteral("LISTA"), *item);
  }
  ASSERT_TRUE(escolheu);
  EXPECT_EQ(frmFaltas2006::Periodo(*janelaFaltas)->Numero(), 13);
  EXPECT_TRUE(no<QLabel>(janelaFaltas, "LblTitulo_1")->text().startsWith(QStringLiteral(" Período: 13 - INVERNO")));
  // In another period the employee is confirmed again: his first day of it (27 January) on the card, whose
  // choices the marking takes.
  EXPECT_EQ(diasDe(janelaFaltas)->rowCount(), 0);
  no<QPushButton>(janelaFaltas, "btSel_0")->click();
  assenta();
  EXPECT_EQ(no<QDateEdit>(janelaFaltas, "EcrData_0")->date(), QDate(2026, 1, 27));
  no<QCheckBox>(janelaFaltas, "EcrFlag_1")->setChecked(true);
}

// The winter period's three months on the calendar: a day before the period refused, a company holiday
// marked, and the absence on the holiday of 27 January edited and kept.
void FaltasFluxo::marcaTresMesesDoInverno(ScriptedDialogs &dialogos) {
  noCalendario([&](frmMarcaDiasCal *cal) {
    // Three months, each in its own block.
    ASSERT_NE(cal->CtrDay2[0], nullptr);
    EXPECT_TRUE(cal->FrMes[2]->isVisible());
    // Still within the screen of 1024 x 768.
    EXPECT_LE(cal->frameGeometry().width(), 1024);
    EXPECT_LE(cal->frameGeometry().height(), 768);
    EXPECT_EQ(cal->lblDescMes[0]->text(), QStringLiteral("Janeiro"));
    EXPECT_EQ(cal->lblDescMes[1]->text(), QStringLiteral("Fevereiro"));
    EXPECT_EQ(cal->lblDescMes[2]->text(), QStringLiteral("Março"));
    EXPECT_EQ(cal->CtrDay0[42]->text(), QStringLiteral("1"));
    EXPECT_EQ(cal->CtrDay2[4]->text(), QStringLiteral("5"));
    EXPECT_EQ(cal->Celula(QDate(2026, 3, 5)), cal->CtrDay2[4]);
    // 19 January, the day before the period, is laid out in the fourth week's Monday and cannot be marked.
    {
      QCheckBox *v = cal->CtrDay0[22];
      EXPECT_EQ(v->text(), QStringLiteral("19"));
      EXPECT_FALSE(v->isEnabled());
      QTest::mouseClick(v, Qt::LeftButton);
      EXPECT_FALSE(cal->Marcacao().Alterado());
      EXPECT_FALSE(cal->botao[0]->isEnabled());
    }
    clica(cal, QDate(2026, 1, 20));
    clica(cal, QDate(2026, 1, 20)); // marked and unmarked
    clica(cal, QDate(2026, 1, 21));
    clica(cal, QDate(2026, 2, 17)); // Carnival, a company holiday
    clica(cal, QDate(2026, 3, 4));
    EXPECT_EQ(cal->Marcacao().AspectoDia(cal->Marcacao().IndiceDia(QDate(2026, 2, 17))).legenda, QStringLiteral("?/A"));
    // The day selected is framed and keeps its colour (a new absence's orange).
    const QColor novas(255, 128, 0);
    ASSERT_NO_FATAL_FAILURE(confereMoldura(cal, QDate(2026, 3, 4), novas));
    // The absence on the holiday of 27 January: selected, made justified, registered.
    clica(cal, QDate(2026, 1, 27), Qt::RightButton);
    // The frame goes with it to January; the day left in March shows its colour, no highlight.
    ASSERT_NO_FATAL_FAILURE(confereMoldura(cal, QDate(2026, 1, 27), QColor(0, 255, 255)));
    EXPECT_EQ(coresDoDia(cal, QDate(2026, 3, 4)), (QList<QColor>{novas, novas}));
    EXPECT_TRUE(cal->lblFerias->isVisible());
    EXPECT_TRUE(cal->frFalta->isVisible());
    // Tab walks the days from the one right-clicked, out of January into February's block, selecting
    // each day it enters, and Shift+Tab back again.
    {
      const MarcacaoFaltas &mf = cal->Marcacao();
      ASSERT_TRUE(activa(cal));
      ASSERT_EQ(cal->focusWidget(), cal->Celula(QDate(2026, 1, 27)));
      for (int i = 0; i < 5; ++i)
        QTest::keyClick(cal->focusWidget(), Qt::Key_Tab);
      ASSERT_EQ(cal->focusWidget(), cal->Celula(QDate(2026, 2, 1)));
      EXPECT_EQ(cal->DiaSeleccionado(), mf.IndiceDia(QDate(2026, 2, 1)));
      EXPECT_EQ(cal->lblDia->text(), diaCurto(QDate(2026, 2, 1)));
      EXPECT_FALSE(cal->lblFerias->isVisible());
      ASSERT_NO_FATAL_FAILURE(confereMoldura(cal, QDate(2026, 2, 1), QColor(192, 192, 192)));
      for (int i = 0; i < 5; ++i)
        QTest::keyClick(cal->focusWidget(), Qt::Key_Tab, Qt::ShiftModifier);
      ASSERT_EQ(cal->focusWidget(), cal->Celula(QDate(2026, 1, 27)));
      EXPECT_EQ(cal->DiaSeleccionado(), mf.IndiceDia(QDate(2026, 1, 27)));
      EXPECT_EQ(cal->lblDia->text(), diaCurto(QDate(2026, 1, 27)));
      EXPECT_TRUE(cal->lblFerias->isVisible());
    }
    cal->EcrFlag[2]->click();
    cal->EcrCombo0->setCurrentIndex(cal->EcrCombo0->findData(2));
    EXPECT_TRUE(cal->bt[0]->isEnabled());
    // Its Balanço Social class, on the tab "Outros" (the tab shown is the one enabled).
    EXPECT_FALSE(cal->EcrCombo1->isEnabled());
    cal->EcrTab->setCurrentIndex(1);
    ASSERT_TRUE(cal->EcrCombo1->isEnabled());
    ASSERT_EQ(cal->EcrCombo1->count(), 2);
    EXPECT_EQ(cal->EcrCombo1->itemText(0), QStringLiteral("D - Doença"));
    cal->EcrCombo1->setCurrentIndex(cal->EcrCombo1->findData(9));
    EXPECT_FALSE(cal->EcrFlag[0]->isEnabled());
    cal->bt[0]->click();
    EXPECT_EQ(cal->Marcacao().Dia(cal->Marcacao().IndiceDia(QDate(2026, 1, 27))).idBalanco, 9);
    cal->botao[0]->click();
    EXPECT_TRUE(cal->bOk);
  });
  EXPECT_EQ(faltas("2026-01-01", "2026-03-15"),
            (QStringList{QStringLiteral("2026-01-21 t1 d1 j0 s1 RUI"), QStringLiteral("2026-01-27 t2 d1 j1 s0 RUI"),
                         QStringLiteral("2026-02-17 t1 d1 j0 s0 RUI"), QStringLiteral("2026-03-04 t1 d1 j0 s1 RUI")}));
  EXPECT_TRUE(dialogos.messages().size() == 2);
  EXPECT_EQ(ligacao
                ->scalar(QStringLiteral("SELECT IdBalancoSocial FROM Faltas WHERE IdPessoa = 1 AND DataFalta = "
                                        "'2026-01-27'"))
                .toInt(),
            9);
}

// The pay run of March: the three discounted days of March come off at the
// hourly discount of employee 1 (4 439,01 x 12 / (52 x 5 x 8) = 25,61), and
// the meal allowance (6,00 a day) is paid for 22 - 3 working days.
void FaltasFluxo::confirmaDescontosDeMarco() {
  processaMarco();
  ASSERT_FALSE(HasFatalFailure());
  QSqlQuery q;
  ASSERT_TRUE(ligacao->query(q, QStringLiteral("SELECT L.CodRemLinha, L.ValorRem, L.DiasRem FROM LinhasRecibos L JOIN "
                                               "Recibos R ON R.IdRecibo = L.IdRecibo WHERE R.IdPessoa = 1 AND "
                                               "L.CodRemLinha IN ('F', 'SR') ORDER BY L.CodRemLinha")));
  QStringList linhas;
  while (q.next())
    linhas << QStringLiteral("%1 %2 %3d")
                  .arg(q.value(0).toString().trimmed(), Money::fromVariant(q.value(1)).toString(2),
                       Money::fromVariant(q.value(2)).toString(0));
  EXPECT_EQ(linhas, (QStringList{QStringLiteral("F 614.64 3d"), QStringLiteral("SR 114.00 19d")}));
}

} // namespace mainteste

namespace {

TEST_P(FaltasFluxo, AClerkMarksAMonthAndAThreeMonthPeriodAndThePayRunDiscountsTheDays) {
  ScriptedDialogs dialogos;
  frmMain &m = principal();
  ASSERT_NO_FATAL_FAILURE(abreMarcacaoNoPeriodoDoDia(m));
  ASSERT_NO_FATAL_FAILURE(escolheTipoDaMarcacao(dialogos));
  ASSERT_NO_FATAL_FAILURE(recusaDiaDePeriodoFechado(dialogos));
  ASSERT_NO_FATAL_FAILURE(marcaDoisDiasDeMarco());
  ASSERT_NO_FATAL_FAILURE(escolhePeriodoDeInverno());
  ASSERT_NO_FATAL_FAILURE(marcaTresMesesDoInverno(dialogos));
  ASSERT_NO_FATAL_FAILURE(confirmaDescontosDeMarco());
}

} // namespace

namespace mainteste {

// The absences card from the menu, a new day of employee 1 on 10 March checked, and its fields.
void FaltasFluxo::abreCartaoDeFaltas(frmMain &m, RecordWindow *&cartao, CamposFalta &c) {
  cartao = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(cartao, nullptr);
  EXPECT_EQ(frmFaltas2006::Tabela(*cartao), RegistoDias::Tabela::Faltas);
  novoDia(cartao, 1, QDate(2026, 3, 10));
  ASSERT_FALSE(HasFatalFailure());
  EXPECT_TRUE(cartao->Botao(0)->isEnabled());
  EXPECT_FALSE(no<QPushButton>(cartao, "btNova")->isEnabled()) << "no day on the card yet";
  c.data = no<QDateEdit>(cartao, "EcrData_0");
  c.tipo = no<QComboBox>(cartao, "EcrCombo_0");
  c.duracao = no<QComboBox>(cartao, "EcrOpt");
  c.horas = no<QDoubleSpinBox>(cartao, "EcrValor_0");
  c.inicio = no<QLineEdit>(cartao, "EcrHora_0");
  c.flag[0] = no<QCheckBox>(cartao, "EcrFlag_0");
  c.flag[1] = no<QCheckBox>(cartao, "EcrFlag_1");
  c.flag[2] = no<QCheckBox>(cartao, "EcrFlag_2");
  EXPECT_EQ(no<QLineEdit>(cartao, "EcrTxt_0")->maxLength(), 250) << "the observations the card takes";
}

void FaltasFluxo::gravaQuatroHorasEUmDiaJustificado(RecordWindow *cartao, const CamposFalta &c,
                                                    ScriptedDialogs &dialogos) {
  QDateEdit *data = c.data;
  QComboBox *tipo = c.tipo, *duracao = c.duracao;
  QDoubleSpinBox *horas = c.horas;
  QLineEdit *inicio = c.inicio;
  QCheckBox *const *flag = c.flag;
  // Four hours of an unjustified absence on Tuesday 10 March; nine hours are asked about and declined first.
  // A whole day proposes the schedule's hours of the day (8) and leaves the start empty (no spans).
  EXPECT_EQ(data->date(), QDate(2026, 3, 10));
  EXPECT_EQ(horas->value(), 8.0);
  EXPECT_TRUE(inicio->text().isEmpty());
  EXPECT_FALSE(horas->isEnabled()) << "a whole day's hours are the schedule's";
  escolheLista(tipo, 1);
  duracao->setCurrentIndex(1);
  QApplication::processEvents();
  ASSERT_TRUE(horas->isEnabled());
  EXPECT_EQ(horas->value(), 8.0) << "the whole day's hours are the starting point";
  escreveCaixa(horas, QStringLiteral("9"));
  flag[0]->click();
  flag[1]->click();
  const int antes = ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Faltas")).toInt();
  dialogos.answer(false, QStringLiteral("Confirma o registo desta falta?"));
  cartao->Botao(0)->click();
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Faltas")).toInt(), antes);
  escreveCaixa(horas, QStringLiteral("4"));
  // The start is a time picker with its tick box in the place of the stored text, which stays hidden: cleared, no
  // start; ticked, the time typed in as the clerk does ("27:90" is no time of day), written "hh:mm".
  auto *marca = no<QCheckBox>(cartao, "EcrHoraMarca");
  auto *hora = no<QTimeEdit>(cartao, "EcrHoraInicio");
  EXPECT_EQ(hora->displayFormat(), QStringLiteral("HH:mm"));
  EXPECT_FALSE(inicio->isVisible());
  EXPECT_TRUE(marca->isVisible() && marca->isEnabled());
  EXPECT_FALSE(marca->isChecked());
  EXPECT_FALSE(hora->isEnabled());
  marca->click();
  ASSERT_TRUE(hora->isEnabled());
  {
    QWidget *texto = hora->findChild<QLineEdit *>();
    ASSERT_NE(texto, nullptr);
    QTest::mouseClick(texto, Qt::LeftButton, {}, QPoint(2, texto->height() / 2));
    QTest::keyClicks(hora, QStringLiteral("2790"));
    EXPECT_TRUE(hora->time().isValid()) << "a picker holds times of day only";
    QTest::keyClick(hora, Qt::Key_Up);
    QTest::keyClicks(hora, QStringLiteral("1015"));
  }
  EXPECT_EQ(hora->time(), QTime(10, 15));
  EXPECT_EQ(inicio->text(), QStringLiteral("10:15"));
  cartao->Botao(0)->click();
  EXPECT_GT(idDe(cartao), 0);
  EXPECT_EQ(
      ligacao->scalar(QStringLiteral("SELECT HrIniFalta FROM Faltas WHERE IdFalta = %1").arg(idDe(cartao))).toString(),
      QStringLiteral("10:15"));
  cartao->RelerRegistoActual();
  EXPECT_TRUE(marca->isChecked());
  EXPECT_EQ(hora->time(), QTime(10, 15)) << "the stored start read back on the picker";
  EXPECT_EQ(cartao->Modo(), int(EstadoFicha::Modo::Consulta));
  // The saved day's stamps in their labels, as stored.
  auto *quem = no<QLabel>(cartao, "lblUser_0");
  auto *quando = no<QLabel>(cartao, "lblUser_1");
  EXPECT_EQ(quem->text(), QStringLiteral("RUI"));
  EXPECT_EQ(quando->text(),
            ligacao->scalar(QStringLiteral("SELECT ControloData FROM Faltas WHERE IdFalta = %1").arg(idDe(cartao)))
                .toString()
                .trimmed());
  EXPECT_FALSE(quando->text().isEmpty());
  exec("UPDATE Faltas SET ControloUser = ' ANA ' WHERE ControloUser = 'RUI'");
  cartao->RelerRegistoActual();
  EXPECT_EQ(quem->text(), QStringLiteral("ANA")) << "a stored user shows trimmed";
  exec("UPDATE Faltas SET ControloUser = 'RUI' WHERE ControloUser = ' ANA '");
  cartao->RelerRegistoActual();
  // A justified whole day on Wednesday, its meal allowance lost too.
  tecla(cartao, "NOVO");
  EXPECT_EQ(idDe(cartao), 0);
  EXPECT_FALSE(cartao->Botao(0)->isEnabled()) << "a new day waits for its date to be checked";
  verificaDia(cartao, QDate(2026, 3, 11));
  escolheLista(tipo, 2);
  duracao->setCurrentIndex(0);
  flag[1]->setChecked(true);
  flag[2]->click();
  cartao->Botao(0)->click();
  EXPECT_EQ(diasDe(cartao)->rowCount(), 2);
  EXPECT_EQ(faltas("2026-03-01", "2026-03-31"),
            (QStringList{QStringLiteral("2026-03-10 t1 d1 j0 s1 RUI"), QStringLiteral("2026-03-11 t2 d0 j1 s1 RUI")}));
  EXPECT_EQ(ligacao
                ->scalar(QStringLiteral("SELECT CAST(NumHorasFalta AS INTEGER) * 10 + DuracaoFalta FROM Faltas WHERE "
                                        "IdPessoa = 1 AND DataFalta = '2026-03-10'"))
                .toInt(),
            41);
}

void FaltasFluxo::gravaEEliminaSegundaFaltaDoDia(RecordWindow *cartao, const CamposFalta &c,
                                                 ScriptedDialogs &dialogos) {
  QDateEdit *data = c.data;
  QComboBox *tipo = c.tipo;
  // A second absence on the day shown, then deleted from the card.
  auto *nova = no<QPushButton>(cartao, "btNova");
  ASSERT_TRUE(nova->isEnabled());
  nova->click();
  EXPECT_EQ(idDe(cartao), 0);
  EXPECT_EQ(data->date(), QDate(2026, 3, 11));
  escolheLista(tipo, 2);
  cartao->Botao(0)->click();
  EXPECT_EQ(diasDe(cartao)->rowCount(), 3);
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  cartao->Botao(2)->click();
  EXPECT_EQ(diasDe(cartao)->rowCount(), 2);
  assenta();
  // The card goes on with the first day left in his list.
  EXPECT_EQ(idDe(cartao), diasDe(cartao)->value(0, QStringLiteral("IdFalta")).toLongLong());
  EXPECT_EQ(data->date(), QDate(2026, 3, 10));
  EXPECT_EQ(cartao->Modo(), int(EstadoFicha::Modo::Consulta));
}

void FaltasFluxo::recusaDiasSemTipoOuJaMarcados(RecordWindow *cartao, const CamposFalta &c, ScriptedDialogs &dialogos) {
  QComboBox *tipo = c.tipo;
  QCheckBox *const *flag = c.flag;
  // A Saturday without a type: told as information, and the meal allowance the clerk ticked is cleared.
  tecla(cartao, "NOVO");
  verificaDia(cartao, QDate(2026, 3, 14));
  tipo->setCurrentIndex(-1);
  flag[1]->setChecked(true);
  dialogos.acknowledgeExactly(QStringLiteral("Tem de seleccionar o tipo de falta."),
                              QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
  cartao->Botao(0)->click();
  EXPECT_FALSE(flag[1]->isChecked());
  EXPECT_EQ(diasDe(cartao)->rowCount(), 2);
  tecla(cartao, "ANULAR");
  assenta();

  // A new absence on a day of the company calendar, or on one of his holidays, is asked about; "&Não" leaves the
  // day unopened, so nothing can be saved on it.
  exec("INSERT INTO CalendarioEmpresa (sData, TipoData, DescData, SiglaData) VALUES ('2026-03-19', 2, 'Paragem', "
       "'P')");
  exec("INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria, NumHorasFeria) VALUES (1, '2026-03-20', 0, 0)");
  tecla(cartao, "NOVO");
  dialogos.answer(false, QStringLiteral("Dia marcado com dia de paragem no calendário da empresa!"));
  verificaDia(cartao, QDate(2026, 3, 19));
  EXPECT_FALSE(tipo->isEnabled());
  EXPECT_FALSE(cartao->Botao(0)->isEnabled());
  dialogos.answer(false, QStringLiteral("O funcionário tem férias marcadas no dia 20-03-2026."));
  verificaDia(cartao, QDate(2026, 3, 20));
  EXPECT_FALSE(cartao->Botao(0)->isEnabled());
  tecla(cartao, "GRAVAR");
  EXPECT_EQ(diasDe(cartao)->rowCount(), 2);
  exec("DELETE FROM CalendarioEmpresa WHERE sData = '2026-03-19'");
  exec("DELETE FROM Ferias WHERE sData = '2026-03-20'");
  tecla(cartao, "ANULAR");
}

void FaltasFluxo::marcaCincoDiasDeFerias(frmMain &m, RecordWindow *cartao, RecordWindow *&ferias,
                                         ScriptedDialogs &dialogos) {
  // Five holiday days on the holidays card; a Saturday is refused.
  ferias = abreDias(m, 10, "Registo de Fér&ias");
  ASSERT_NE(ferias, nullptr);
  ASSERT_NE(ferias, cartao);
  EXPECT_EQ(ferias->objectName(), QStringLiteral("frmFerias2006"));
  EXPECT_EQ(ferias->findChild<QComboBox *>(QStringLiteral("EcrCombo_0")), nullptr);
  {
    // The years a new card proposes: the one before the working year, and the working year.
    const QString ano = Cls2004Ano::atual().Ano();
    Cls2004Ano::atual().setAno(QStringLiteral("2027"));
    novoDia(ferias, 1, QDate(2026, 3, 28));
    Cls2004Ano::atual().setAno(ano);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_EQ(no<QSpinBox>(ferias, "EcrValor_1")->value(), 2026);
    EXPECT_EQ(no<QSpinBox>(ferias, "EcrValor_2")->value(), 2027);
  }
  dialogos.acknowledge(QStringLiteral("Não pode Marcar Férias aos Fins-de-Semana."));
  ferias->Botao(0)->click();
  // The five days marked on the month calendar opened at the card's date: the Saturday after them is refused,
  // and a day marked and unmarked again writes nothing.
  tecla(ferias, "ANULAR");
  verificaDia(ferias, QDate(2026, 3, 23));
  janelaFaltas = ferias;
  noFeriasCalendario([&](frmMarcaFerias *cal) {
    EXPECT_EQ(cal->windowTitle(), QStringLiteral("Marcação de Férias"));
    EXPECT_EQ(cal->lblDescMes[0]->text(), QStringLiteral("Março"));
    EXPECT_TRUE(cal->lblInfoPessoa->text().startsWith(QStringLiteral("Funcionário:1\n")));
    EXPECT_FALSE(cal->Botao[0]->isEnabled());
    const int antes = cal->NDias->text().toInt();
    for (int dia : {23, 24, 25, 26, 27, 28, 30, 30})
      clicaDia(cal, QDate(2026, 3, dia));
    EXPECT_EQ(cal->NDias->text().toInt(), antes + 5);
    int g = 0, c = 0;
    ASSERT_TRUE(cal->Celula(QDate(2026, 3, 23), &g, &c));
    EXPECT_EQ(cal->CtrDay[g][c]->text(), QStringLiteral("F"));
    EXPECT_EQ(cal->CtrDay[g][c]->toolTip(), QStringLiteral("Dia de Férias Marcado"));
    ASSERT_TRUE(cal->Botao[0]->isEnabled());
    cal->Botao[0]->click();
    EXPECT_FALSE(cal->Botao[0]->isEnabled());
    EXPECT_EQ(cal->CtrDay[g][c]->toolTip(), QStringLiteral("Férias de dia completo"));
  });
  EXPECT_EQ(diasDe(ferias)->rowCount(), 5);
}

void FaltasFluxo::marcaFeriasAGrupo(RecordWindow *ferias, ScriptedDialogs &dialogos) {
  // "Marcar Férias a Grupo": 31 March for employees 30 to 32, chosen by number, half a day each.
  bool grupo = false;
  QTimer::singleShot(0, ferias, [&] {
    auto *cal = qobject_cast<frmMarcaFerias *>(QApplication::activeModalWidget());
    ASSERT_NE(cal, nullptr);
    grupo = true;
    EXPECT_EQ(cal->lblInfoPessoa->text(), QStringLiteral("Marcação de Férias\nGrupo de Funcionários"));
    EXPECT_TRUE(cal->FrHoras->isVisible());
    // It opens at the first month of the periods.
    EXPECT_EQ(cal->lblDescMes[0]->text(), QStringLiteral("Janeiro"));
    int g = 0, c = 0;
    for (int i = 0; i < 12 && !cal->Celula(QDate(2026, 3, 31), &g, &c); ++i)
      cal->Botao[3]->click();
    clicaDia(cal, QDate(2026, 3, 31));
    cal->EcrOpt[1]->click();
    cal->EcrValor[0]->setValue(4);
    cal->Botao[5]->click();
    cal->EcrInf[0]->setText(QStringLiteral("30"));
    cal->EcrSup[0]->setText(QStringLiteral("32"));
    cal->Botao[7]->click();
    EXPECT_EQ(cal->GridTemp->rowCount(), 3);
    cal->btSel[0]->click();
    cal->Botao[6]->click();
    cal->Botao[0]->click();
    dialogos.acknowledge(QStringLiteral("Processo concluído com sucesso."));
    cal->Botao[8]->click();
    if (cal->isVisible())
      cal->Botao[1]->click();
  });
  {
    const ButtonBarItem *item = ferias->Barra()->item(QStringLiteral("LISTA"), QStringLiteral("VARIOS"));
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->caption, QStringLiteral("Marcar Férias a Grupo"));
    emit ferias->Barra()->itemClicked(QStringLiteral("LISTA"), *item);
  }
  EXPECT_TRUE(grupo);
  EXPECT_EQ(ligacao
                ->scalar(QStringLiteral("SELECT COUNT(*) FROM Ferias E JOIN Funcionario F ON F.IdPessoa = E.IdPessoa "
                                        "WHERE E.sData = '2026-03-31' AND E.DuracaoFeria = 1 AND F.NumPessoa IN "
                                        "('30', '31', '32')"))
                .toInt(),
            3);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Ferias WHERE sData = '2026-03-31'")).toInt(), 3);
  EXPECT_EQ(ligacao
                ->scalar(QStringLiteral("SELECT COUNT(*) FROM Ferias WHERE IdPessoa = 1 AND sData >= '2026-03-01' AND "
                                        "AnoReferente = 2025 AND AnoProcessamento = 2026 AND DuracaoFeria = 0"))
                .toInt(),
            5);
}

void FaltasFluxo::alteraFaltaSemGravar(RecordWindow *cartao, const CamposFalta &c) {
  QDateEdit *data = c.data;
  QDoubleSpinBox *horas = c.horas;
  // The absences window holds a change of the 10 March absence, not saved before the pay run.
  tecla(cartao, "LISTAR");
  // His row of 10 March (another employee is absent that day too).
  {
    LayoutGrid *lista = cartao->Grelha();
    lista->fetchAll();
    int linha = -1;
    for (int r = 0; r < lista->rowCount() && linha < 0; ++r)
      if (lista->value(r, QStringLiteral("IdPessoa")).toInt() == 1 &&
          lista->value(r, QStringLiteral("DataFalta")).toString().startsWith(QLatin1String("2026-03-10")))
        linha = r;
    ASSERT_GE(linha, 0);
    lista->setCurrentRow(linha);
  }
  tecla(cartao, "FICHA");
  no<QPushButton>(cartao, "btSel_0")->click();
  assenta();
  ASSERT_EQ(data->date(), QDate(2026, 3, 10));
  ASSERT_TRUE(horas->isEnabled());
  escreveCaixa(horas, QStringLiteral("2"));
  ASSERT_TRUE(cartao->DadosAlterados());
}

void FaltasFluxo::confirmaReciboDoMenu(frmMain &m, ScriptedDialogs &dialogos) {
  // The pay run of March, from the menu.
  processaDoMenu(m, dialogos);
  ASSERT_FALSE(HasFatalFailure());
  QSqlQuery q;
  ASSERT_TRUE(
      ligacao->query(q, QStringLiteral("SELECT L.CodRemLinha, L.ValorRem FROM LinhasRecibos L JOIN Recibos R ON "
                                       "R.IdRecibo = L.IdRecibo WHERE R.IdPessoa = 1 AND L.CodRemLinha IN "
                                       "('F', 'SR') ORDER BY L.CodRemLinha")));
  QStringList linhas;
  while (q.next())
    linhas << QStringLiteral("%1 %2").arg(q.value(0).toString().trimmed(), Money::fromVariant(q.value(1)).toString(2));
  // 4 hours at 25,61; the meal allowance (6,00) for 22 working days less the two absences and the five holidays.
  EXPECT_EQ(linhas, (QStringList{QStringLiteral("F 102.44"), QStringLiteral("SR 90.00")}))
      << faltas("2026-03-01", "2026-03-31").join(QLatin1Char('|')).toStdString() << " recibos "
      << ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE IdPessoa = 1")).toInt() << " estado "
      << ligacao->scalar(QStringLiteral("SELECT MIN(EstadoRecibo) FROM Recibos WHERE IdPessoa = 1")).toInt();
  EXPECT_EQ(ligacao
                ->scalar(QStringLiteral("SELECT CAST(H.DiasFerias AS INTEGER) FROM HorasRecibo H JOIN Recibos R ON "
                                        "R.IdRecibo = H.IdRecibo WHERE R.IdPessoa = 1 AND R.NumPeriodo = 3"))
                .toInt(),
            5);
}

void FaltasFluxo::abreAnaliseDeAbsentismo(frmMain &m, frmImpResumoFaltas *&dialogo) {
  // The absenteeism analysis of March, from its menu entry, previewed: the card's 4 hours of FI and 8 of FJR
  // join the company's own 8 of each (the summary's hand-computed figures are the engine test's).
  QAction *analise = m.item(QStringLiteral("mnuOpMapas"), 16);
  ASSERT_NE(analise, nullptr);
  EXPECT_EQ(analise->text(), QStringLiteral("Mapa Mensal de &Absentismo"));
  analise->trigger();
  QApplication::processEvents();
  dialogo = m.findChild<frmImpResumoFaltas *>();
  ASSERT_NE(dialogo, nullptr);
  // Enter moves on to the next field; Escape puts the focus on "&Fechar" and closes nothing.
  dialogo->DataEmi->setFocus();
  QTest::keyClick(dialogo->DataEmi, Qt::Key_Return);
  EXPECT_NE(dialogo->window()->focusWidget(), dialogo->DataEmi);
  QTest::keyClick(dialogo->window()->focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(dialogo->window()->focusWidget(), dialogo->botao[2]);
  EXPECT_TRUE(dialogo->isVisible());
  {
    // In a main window larger than it: its own size, centred; in a smaller one ZOOM maximises it.
    auto *sub = qobject_cast<QMdiSubWindow *>(dialogo->parentWidget());
    ASSERT_NE(sub, nullptr);
    QWidget *area = sub->parentWidget();
    EXPECT_FALSE(sub->isMaximized());
    EXPECT_EQ(sub->x(), (area->width() - sub->width()) / 2);
    EXPECT_EQ(sub->y(), (area->height() - sub->height()) / 2);
    const QSize antes = m.size();
    m.setMinimumSize(0, 0);
    m.resize(dialogo->TamanhoNormal().width() / 2, antes.height());
    QApplication::processEvents();
    ASSERT_LT(area->width(), dialogo->TamanhoNormal().width());
    dialogo->TBar->findChild<QAction *>(QStringLiteral("ZOOM"))->trigger();
    EXPECT_TRUE(sub->isMaximized());
    m.resize(antes);
    QApplication::processEvents();
    dialogo->TBar->findChild<QAction *>(QStringLiteral("ZOOM"))->trigger();
    EXPECT_FALSE(sub->isMaximized());
  }
  dialogo->EcrCombo->setCurrentIndex(0);
  EXPECT_EQ(dialogo->dtinf->text(), QStringLiteral("2026-03-01"));
  dialogo->TBar->findChild<QAction *>(QStringLiteral("VISUALIZAR"))->trigger();
}

void FaltasFluxo::imprimeAnaliseDeAbsentismo(frmImpResumoFaltas *dialogo) {
  // The preview is a window of its own, which stays open once the dialog is closed.
  QPointer<frm2004ArPreview> solta;
  for (int i = 0; i < 300 && solta.isNull(); ++i) {
    for (QWidget *t : QApplication::topLevelWidgets())
      if (auto *p = qobject_cast<frm2004ArPreview *>(t))
        solta = p;
    if (solta.isNull())
      QTest::qWait(10);
  }
  ASSERT_FALSE(solta.isNull());
  EXPECT_EQ(solta->parentWidget(), nullptr);
  // Printed: the same map on paper (a PDF printer stands in for the default one).
  {
    QTemporaryDir pasta;
    const QString pdf = pasta.filePath(QStringLiteral("absentismo.pdf"));
    QPrinter impressora(QPrinter::HighResolution);
    impressora.setOutputFormat(QPrinter::PdfFormat);
    impressora.setOutputFileName(pdf);
    EXPECT_TRUE(dialogo->Imprime(impressora));
    EXPECT_GT(QFileInfo(pdf).size(), 0);
  }
  QPointer<frmImpResumoFaltas> fechado(dialogo);
  dialogo->TBar->findChild<QAction *>(QStringLiteral("SAIR"))->trigger();
  QApplication::processEvents();
  EXPECT_TRUE(fechado.isNull() || !fechado->isVisible());
  ASSERT_FALSE(solta.isNull());
  EXPECT_TRUE(solta->isVisible());
  {
    QWidget leitor;
    solta->setParent(&leitor, solta->windowFlags());
    const QString previa = textoDaPrevia(&leitor);
    // Employee 35, gone before the period but of a status that gives slips, has his slip and his absences count.
    for (const char *t : {"ABSENTISMO DE MARÇO de 2026", "|FI|Falta injustificada|20,00|20,00|",
                          "|FJR|Falta justificada remunerada|19,00|"})
      EXPECT_TRUE(previa.contains(QString::fromUtf8(t))) << t << "\n" << previa.toStdString();
  }
}

void FaltasFluxo::recusaAlteracoesDepoisDoRecibo(RecordWindow *cartao, RecordWindow *ferias,
                                                 ScriptedDialogs &dialogos) {
  // The absences window opened before the slip was processed: its save is refused, nothing changes.
  dialogos.acknowledge(QStringLiteral("Não pode Alterar/Gravar Datas de Falta."));
  tecla(cartao, "GRAVAR");
  EXPECT_EQ(ligacao
                ->scalar(QStringLiteral("SELECT CAST(NumHorasFalta AS INTEGER) FROM Faltas WHERE IdPessoa = 1 AND "
                                        "DataFalta = '2026-03-10'"))
                .toInt(),
            4);
  dialogos.answer(true, QStringLiteral("Alteração de dados não estão gravadas."));
  tecla(ferias, "LISTAR");
  // Refused before it is asked.
  dialogos.acknowledgeExactly(QStringLiteral("Existem Registos de Recibos Associados.\rRecibos Processados ou "
                                             "Encerrados neste Período.\r\rNão pode Eliminar Férias."),
                              QStringLiteral("Férias de Funcionários"), 4);
  ferias->Grelha()->setCurrentRow(0);
  tecla(ferias, "ELIMINAR");
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Ferias WHERE IdPessoa = 1 AND sData >= '2026-03-01'"))
                .toInt(),
            5);
  // Opened again, the employee's card offers no change, and says why.
  for (int r = 0; r < ferias->Grelha()->rowCount(); ++r)
    if (ferias->Grelha()->value(r, QStringLiteral("IdPessoa")).toInt() == 1)
      ferias->Grelha()->setCurrentRow(r);
  tecla(ferias, "FICHA");
  ASSERT_TRUE(ferias->FichaVisivel());
  dialogos.acknowledge(QStringLiteral("Funcionário com recibos processados."));
  no<QPushButton>(ferias, "btSel_0")->click();
  assenta();
  EXPECT_FALSE(frmFaltas2006::PeriodoEditavel(*ferias));
  EXPECT_FALSE(ferias->Botao(0)->isEnabled());
  EXPECT_FALSE(ferias->Tecla(QStringLiteral("ELIMINAR"))->isEnabled());
  EXPECT_FALSE(ferias->Tecla(QStringLiteral("NOVO"))->isEnabled());
  EXPECT_TRUE(no<QCheckBox>(ferias, "EcrRecibo")->isChecked());
}

void FaltasFluxo::bloqueiaMarcoProcessado(RecordWindow *ferias, ScriptedDialogs &dialogos) {
  // On the month calendar the processed March is locked: a click on a free day or on a holiday changes nothing.
  janelaFaltas = ferias;
  noFeriasCalendario([&](frmMarcaFerias *cal) {
    const QString antes = cal->NDias->text();
    for (int dia : {17, 23})
      clicaDia(cal, QDate(2026, 3, dia));
    EXPECT_FALSE(cal->Botao[0]->isEnabled());
    EXPECT_EQ(cal->NDias->text(), antes);
  });
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Ferias WHERE IdPessoa = 1 AND sData >= '2026-03-01'"))
                .toInt(),
            5);
  // April, not processed, takes changes again; back in March they are refused.
  // After another period the employee is confirmed again.
  escolhePeriodo(4);
  no<QPushButton>(ferias, "btSel_0")->click();
  assenta();
  EXPECT_TRUE(frmFaltas2006::PeriodoEditavel(*ferias));
  escolhePeriodo(3);
  dialogos.acknowledge(QStringLiteral("Funcionário com recibos processados."));
  no<QPushButton>(ferias, "btSel_0")->click();
  assenta();
  EXPECT_FALSE(frmFaltas2006::PeriodoEditavel(*ferias));
}

} // namespace mainteste

namespace {

// The one-day cards of the absences and holidays windows, from the menu: an
// unjustified absence of 4 hours and a justified day on the absences card,
// five holiday days on the holidays card; the pay run of March, generated and
// processed from the menu, discounts the hours and the meal allowance of both
// days and counts the holidays; once the
// slip is processed, a window opened before refuses the save and one opened
// after offers no save at all.
TEST_P(FaltasFluxo, TheDayCardsRecordAbsencesAndHolidaysThatThePayRunDiscounts) {
  // A clerk with the absences', the holidays' and the pay slips' rights.
  estado = utilizador({64, 65, 69});
  ScriptedDialogs dialogos;
  frmMain &m = principal();
  RecordWindow *cartao = nullptr, *ferias = nullptr;
  CamposFalta campos;
  ASSERT_NO_FATAL_FAILURE(abreCartaoDeFaltas(m, cartao, campos));
  ASSERT_NO_FATAL_FAILURE(gravaQuatroHorasEUmDiaJustificado(cartao, campos, dialogos));
  ASSERT_NO_FATAL_FAILURE(gravaEEliminaSegundaFaltaDoDia(cartao, campos, dialogos));
  ASSERT_NO_FATAL_FAILURE(recusaDiasSemTipoOuJaMarcados(cartao, campos, dialogos));
  ASSERT_NO_FATAL_FAILURE(marcaCincoDiasDeFerias(m, cartao, ferias, dialogos));
  ASSERT_NO_FATAL_FAILURE(marcaFeriasAGrupo(ferias, dialogos));
  ASSERT_NO_FATAL_FAILURE(alteraFaltaSemGravar(cartao, campos));
  ASSERT_NO_FATAL_FAILURE(confirmaReciboDoMenu(m, dialogos));
  frmImpResumoFaltas *dialogo = nullptr;
  ASSERT_NO_FATAL_FAILURE(abreAnaliseDeAbsentismo(m, dialogo));
  ASSERT_NO_FATAL_FAILURE(imprimeAnaliseDeAbsentismo(dialogo));
  ASSERT_NO_FATAL_FAILURE(recusaAlteracoesDepoisDoRecibo(cartao, ferias, dialogos));
  ASSERT_NO_FATAL_FAILURE(bloqueiaMarcoProcessado(ferias, dialogos));
  EXPECT_EQ(dialogos.pending(), 0);
}

} // namespace

QV_INSTANTIATE_DB_TEST(FaltasFluxo);
