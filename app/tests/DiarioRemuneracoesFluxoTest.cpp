// The month's pay movements as a clerk enters them, from the staff menu's
// "Diário de Remunerações", on both engines: movements of two employees added
// on the card (overtime hours at a unit value with a meal-allowance day
// removed and a cost centre, days of an allowance), one changed, one deleted,
// the list filtered and printed; the period's slips generated from the pay-run
// dialog of "Gerir R&ecibos" take them as earning lines; once a slip is
// processed from its card the journal's save refuses its employee's movements
// and still takes the other's.
#include "DiarioRemuneracoesFluxo.h"

namespace mainteste {

// The journal opened from the menu: its title and period.
void DiarioRemuneracoesFluxo::confirmaPeriodoOferecidoDeNovo() {
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Diário de Remunerações"));
  EXPECT_EQ(frmDiarioRem2006::Periodo(*tabela)->Numero(), kPeriodo);
  // F6 offers the period again; cancelled, nothing changes.
  fluxo::modal([&] { QTest::keyClick(tabela->Grelha()->tableView(), Qt::Key_F6); },
               [](QWidget *d) {
                 EXPECT_EQ(d->objectName(), QStringLiteral("frmSelPeriodo"));
                 d->findChild<QPushButton *>(QStringLiteral("botao_1"))->click();
               });
  EXPECT_EQ(frmDiarioRem2006::Periodo(*tabela)->Numero(), kPeriodo);
}

void DiarioRemuneracoesFluxo::escreveMovimentosDosDois(ScriptedDialogs &dialogos) {
  // Employee 1: 3 hours of overtime at 12.50 on the 10th, without that day's
  // meal allowance, charged to the warehouse; 2 hours more on the 11th.
  novo(1, QDate(2026, 3, 10), EmpresaTeste::CodHorasExtra, 1, 3, 12.5);
  EXPECT_TRUE(controlo<QCheckBox>("EcrFlag_2")->isChecked()) << "the code proposes Envia p/ Recibo";
  controlo<QCheckBox>("EcrFlag_1")->setChecked(true);
  escolhe("EcrCombo_1", conta(QStringLiteral("SELECT IdCCusto FROM CCusto WHERE CodCCusto = 'ARM'")));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento")), 1);
  novo(1, QDate(2026, 3, 11), EmpresaTeste::CodHorasExtra, 1, 2, 12.5);
  carrega("GRAVAR");
  // Employee 2: two days of the allowance at 40.00, and one day on the 12th to be deleted.
  novo(2, QDate(2026, 3, 5), EmpresaTeste::CodAjudasPais, 0, 0, 40);
  carrega("GRAVAR");
  novo(2, QDate(2026, 3, 6), EmpresaTeste::CodAjudasPais, 0, 0, 40);
  carrega("GRAVAR");
  novo(2, QDate(2026, 3, 12), EmpresaTeste::CodAjudasPais, 0, 0, 40);
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento")), 5);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento WHERE IdCCusto > 0")), 1) << "no centre taken over";
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento WHERE IdPessoa = 1 AND TpUniMov = 1 AND "
                                 "SRDelMov = 1 AND IdCCusto > 0 AND ProcMov = 1 AND DataMov = '2026-03-10'")),
            1);
}

void DiarioRemuneracoesFluxo::alteraUmDiaEApagaOutro(ScriptedDialogs &dialogos) {
  // The 11th becomes 1 hour; the 12th is deleted from the list.
  mostraLinha(idMov(1, "2026-03-11"));
  controlo<QDoubleSpinBox>("EcrValor_0")->setValue(1);
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(Money::fromVariant(ligacao->scalar(QStringLiteral("SELECT QtUniMov FROM Movimento WHERE IdMov = ?"),
                                               {idMov(1, "2026-03-11")}))
                .toString(2),
            QStringLiteral("1.00"));
  carrega("LISTAR");
  const int apagar = idMov(2, "2026-03-12");
  for (int r = 0; r < tabela->Grelha()->rowCount(); ++r)
    if (tabela->Grelha()->value(r, QStringLiteral("IdMov")).toInt() == apagar)
      tabela->Grelha()->setCurrentRow(r);
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento")), 4);
  ASSERT_EQ(tabela->Grelha()->rowCount(), 4);
}

void DiarioRemuneracoesFluxo::filtraEImprimeOsDoPrimeiro() {
  // Filtered on the employee's name, then the filter cleared.
  const QString nome1 =
      ligacao->scalar(QStringLiteral("SELECT NomePessoa FROM Funcionario WHERE IdPessoa = 1")).toString().trimmed();
  fluxo::modal([&] { carrega("FILTRAR"); },
               [&](QWidget *d) {
                 gridtools::pick(d, QStringLiteral("cbfield_0"), QStringLiteral("Nome"));
                 gridtools::pick(d, QStringLiteral("Operador_0"), QStringLiteral("Contem "));
                 auto *caixa = gridtools::child<QLineEdit>(d, QStringLiteral("txtValor_0"));
                 ASSERT_NE(caixa, nullptr);
                 caixa->setFocus();
                 caixa->clear();
                 gridtools::typeText(caixa, nome1);
                 gridtools::click(d, QStringLiteral("botao_0"));
               });
  ASSERT_EQ(tabela->Grelha()->rowCount(), 2);
  EXPECT_EQ(tabela->Grelha()->text(0, QStringLiteral("NomePessoa")).trimmed(), nome1);

  // The list on paper.
  carrega("PREVIEW");
  const QString papel = textoDaPrevia(tabela);
  for (const char *s : {"10-03-2026", "ARM", "11-03-2026"})
    EXPECT_TRUE(papel.contains(QString::fromUtf8(s))) << s << " in " << papel.toStdString();
  EXPECT_FALSE(papel.contains(QStringLiteral("05-03-2026"))) << "the other employee is filtered out";
  fluxo::modal([&] { carrega("FILTRAR"); }, [&](QWidget *d) { gridtools::click(d, QStringLiteral("botao_1")); });
  ASSERT_EQ(tabela->Grelha()->rowCount(), 4);
}

void DiarioRemuneracoesFluxo::geraRecibosComAlteracaoPorGravar(ScriptedDialogs &dialogos,
                                                               QPointer<RecordWindow> &recibos) {
  // A change of employee 1's unit value of the 10th typed on the card and left
  // unsaved while the pay run goes on in the slips window.
  mostraLinha(idMov(1, "2026-03-10"));
  ASSERT_TRUE(controlo<QDoubleSpinBox>("EcrValor_1")->isEnabled());
  controlo<QDoubleSpinBox>("EcrValor_1")->setValue(15);
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);

  // The period's slips generated from the pay-run dialog of "Gerir R&ecibos".
  recibos = fluxo::abreRecibos(*janela);
  ASSERT_NE(recibos, nullptr);
  ASSERT_TRUE(fluxo::geraRecibos(recibos, dialogos, kPeriodo, false));
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE TipoRecibo = 0")), 2);
}

void DiarioRemuneracoesFluxo::confirmaLinhasDosRecibos(RecordWindow *recibos) {
  // Each employee's slip on its card: the movements as one earning line per
  // code. Employee 2's allowance: the two days left at 40.00 each (the deleted
  // one gone). Employee 1's overtime: 3 + 1 hours, valued by the code's own
  // rule at 125 % of his hourly pay (4 439.01 x 12 / (52 x 40) x 1.25 =
  // 32.0121), so 4 x 32.0121; his meal allowance takes the 22 working days of
  // March less the day his movement removed, at 6.00.
  frmRecibos::PainelRecibos *slip = fluxo::mostraRecibo(recibos, numRecibo(2));
  ASSERT_NE(slip, nullptr);
  EXPECT_EQ(fluxo::linhaDoRecibo(slip, QStringLiteral("AJCP")), "2.00d 0.00h x 0.00 = 80.00");
  EXPECT_EQ(fluxo::linhaDoRecibo(slip, QStringLiteral("SR")), "22.00d 0.00h x 6.00 = 132.00");
  slip = fluxo::mostraRecibo(recibos, numRecibo(1));
  ASSERT_NE(slip, nullptr);
  EXPECT_EQ(fluxo::linhaDoRecibo(slip, QStringLiteral("HE")), "0.00d 4.00h x 32.01 = 128.05");
  EXPECT_EQ(fluxo::linhaDoRecibo(slip, QStringLiteral("SR")), "21.00d 0.00h x 6.00 = 126.00");
  EXPECT_EQ(fluxo::linhaDoRecibo(slip, QStringLiteral("AJCP")), "sem linha de AJCP");
  QSqlQuery h;
  ASSERT_TRUE(ligacao->query(h,
                             QStringLiteral("SELECT H.DiasSubRefeicao, H.DiasPeriodoUtil FROM HorasRecibo H JOIN "
                                            "Recibos R ON R.IdRecibo = H.IdRecibo WHERE R.IdPessoa = ? AND "
                                            "R.TipoRecibo = 0"),
                             {1}));
  ASSERT_TRUE(h.next());
  EXPECT_EQ(h.value(0).toInt(), 21) << "the meal-allowance days netted";
  EXPECT_EQ(h.value(1).toInt(), 22);
}

void DiarioRemuneracoesFluxo::processaReciboDoPrimeiro(ScriptedDialogs &dialogos, RecordWindow *recibos) {
  // Employee 1's slip processed from its card.
  fluxo::processaReciboDaFicha(recibos);
  EXPECT_EQ(fluxo::controlo<QLabel>(recibos, QStringLiteral("lblEstadoRecibo"))->text(), QStringLiteral("Processado"));
  ASSERT_EQ(conta(QStringLiteral("SELECT EstadoRecibo FROM Recibos WHERE IdPessoa = 1 AND TipoRecibo = 0")), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT EstadoRecibo FROM Recibos WHERE IdPessoa = 2 AND TipoRecibo = 0")), 0);
  EXPECT_EQ(dialogos.pending(), 0);
}

void DiarioRemuneracoesFluxo::recusaAlteracaoDoProcessado(ScriptedDialogs &dialogos) {
  // Back in the journal, the save of the change left on employee 1's card is refused by the save itself.
  fluxo::activa(tabela);
  dialogos.acknowledgeExactly(MovimentosDiario::TextoReciboProcessado(), QStringLiteral("Diário de Remunerações"), 4);
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(Money::fromVariant(ligacao->scalar(QStringLiteral("SELECT ValUniMov FROM Movimento WHERE IdMov = ?"),
                                               {idMov(1, "2026-03-10")}))
                .toString(2),
            QStringLiteral("12.50"))
      << "nothing written";
  carrega("ANULAR");
}

void DiarioRemuneracoesFluxo::gravaSoOsDoReciboAberto(ScriptedDialogs &dialogos) {
  // Shown again, his movements open read-only.
  dialogos.acknowledge(QStringLiteral("Funcionário com recibos processados."));
  mostraLinha(idMov(1, "2026-03-10"));
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(controlo<QDoubleSpinBox>("EcrValor_1")->isEnabled()) << "shown, not opened for change";
  EXPECT_FALSE(tabela->Tecla(QStringLiteral("GRAVAR"))->isEnabled());
  // Nor can a new one of his be typed.
  EXPECT_FALSE(tabela->Tecla(QStringLiteral("NOVO"))->isEnabled());
  EXPECT_FALSE(controlo<QPushButton>("btNova")->isEnabled());
  EXPECT_FALSE(controlo<QDateEdit>("EcrData_0")->isEnabled());
  // Employee 2's, whose slip is still open, are taken.
  mostraLinha(idMov(2, "2026-03-05"));
  controlo<QDoubleSpinBox>("EcrValor_1")->setValue(45);
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(Money::fromVariant(ligacao->scalar(QStringLiteral("SELECT ValUniMov FROM Movimento WHERE IdMov = ?"),
                                               {idMov(2, "2026-03-05")}))
                .toString(2),
            QStringLiteral("45.00"));
}

namespace {

TEST_P(DiarioRemuneracoesFluxo, MovementsEnteredInTheJournalGoIntoTheSlipsUntilTheSlipIsProcessed) {
  ScriptedDialogs dialogos;
  abre();
  if (HasFatalFailure())
    return;
  confirmaPeriodoOferecidoDeNovo();
  ASSERT_NO_FATAL_FAILURE(escreveMovimentosDosDois(dialogos));
  ASSERT_NO_FATAL_FAILURE(alteraUmDiaEApagaOutro(dialogos));
  ASSERT_NO_FATAL_FAILURE(filtraEImprimeOsDoPrimeiro());
  QPointer<RecordWindow> recibos;
  ASSERT_NO_FATAL_FAILURE(geraRecibosComAlteracaoPorGravar(dialogos, recibos));
  ASSERT_NO_FATAL_FAILURE(confirmaLinhasDosRecibos(recibos));
  ASSERT_NO_FATAL_FAILURE(processaReciboDoPrimeiro(dialogos, recibos));
  recusaAlteracaoDoProcessado(dialogos);
  gravaSoOsDoReciboAberto(dialogos);
}

// The card's states as the clerk walks them: the employee confirmed, the
// date confirmed (inside the period, both ends included), a new movement on
// the date of a stored one, a date changed, and what each state leaves on.
TEST_P(DiarioRemuneracoesFluxo, TheCardOpensItsFieldsOnlyForAConfirmedEmployeeAndDate) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE CodRemuneracoes SET ProcMovCodRem = 0 WHERE IdCodRem = ?"),
                            {e.idCodigo[EmpresaTeste::CodAjudasPais]}));
  abre();
  if (HasFatalFailure())
    return;
  carrega("NOVO");
  ASSERT_TRUE(tabela->FichaVisivel());
  QTest::qWait(20);
  auto *pessoa = controlo<QComboBox>("EcrCodigo");
  auto *data = controlo<QDateEdit>("EcrData_0");
  auto *verData = controlo<QLineEdit>("VerData");
  auto *valor = controlo<QDoubleSpinBox>("EcrValor_1");
  auto *nova = controlo<QPushButton>("btNova");
  const auto ligado = [&](const char *tecla) { return tabela->Tecla(QString::fromLatin1(tecla))->isEnabled(); };
  // Opened: only the employee to choose; the date shows as text.
  EXPECT_EQ(info(), QStringLiteral("-x-"));
  EXPECT_TRUE(pessoa->isEnabled());
  EXPECT_TRUE(controlo<QPushButton>("btSel_0")->isEnabled());
  EXPECT_FALSE(controlo<QPushButton>("btSel_1")->isEnabled());
  EXPECT_TRUE(verData->isVisible());
  EXPECT_FALSE(data->isVisible());
  EXPECT_FALSE(valor->isEnabled());
  for (const char *k : {"GRAVAR", "NOVO", "ELIMINAR", "ANULAR"})
    EXPECT_FALSE(ligado(k)) << k;
  EXPECT_TRUE(controlo<QPushButton>("btImp")->isVisible()) << "the extract on the card";

  // No employee chosen: told, nothing changes.
  dialogos.acknowledge(QStringLiteral("Funcionário não seleccionado."));
  clica("btSel_0");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(controlo<QPushButton>("btSel_1")->isEnabled());

  // Employee 2 confirmed, no movements: the date opens, the fields stay closed.
  confirmaFuncionario(2);
  EXPECT_TRUE(data->isVisible() && data->isEnabled());
  EXPECT_FALSE(valor->isEnabled());
  EXPECT_FALSE(ligado("NOVO"));
  EXPECT_EQ(controlo<QCheckBox>("EcrRecibo")->checkState(), Qt::Unchecked);

  // A day outside the period is refused and the date goes back to its first day.
  data->setDate(QDate(2026, 4, 1));
  dialogos.answer(false, QStringLiteral("Data indicada não pertence ao período seleccionado."));
  clica("btSel_1");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(data->date(), QDate(2026, 3, 1));
  EXPECT_FALSE(valor->isEnabled());
  data->setDate(QDate(2026, 2, 28));
  dialogos.answer(false, QStringLiteral("Data indicada não pertence ao período seleccionado."));
  clica("btSel_1");
  EXPECT_EQ(dialogos.pending(), 0);

  // The period's last day: a new movement, its fields open, the employee and the date closed.
  data->setDate(QDate(2026, 3, 31));
  clica("btSel_1");
  EXPECT_EQ(info(), QStringLiteral("NOVA"));
  EXPECT_TRUE(valor->isEnabled());
  EXPECT_FALSE(pessoa->isEnabled());
  EXPECT_FALSE(data->isVisible());
  EXPECT_EQ(verData->text(), QStringLiteral("31-03-2026"));
  EXPECT_TRUE(ligado("GRAVAR") && ligado("ANULAR"));
  EXPECT_FALSE(ligado("NOVO") || ligado("ELIMINAR") || nova->isEnabled());
  // The pay code proposes its "Envia p/ Recibo", either way.
  escolhe("EcrCombo_0", e.idCodigo[EmpresaTeste::CodHorasExtra]);
  EXPECT_TRUE(controlo<QCheckBox>("EcrFlag_2")->isChecked());
  escolhe("EcrCombo_0", e.idCodigo[EmpresaTeste::CodAjudasPais]);
  EXPECT_FALSE(controlo<QCheckBox>("EcrFlag_2")->isChecked());
  valor->setValue(40);
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  const int id = idMov(2, "2026-03-31");
  ASSERT_GT(id, 0);
  // Saved: shown, the employee open again, another movement on its date offered.
  EXPECT_EQ(info(), QStringLiteral("Consulta"));
  EXPECT_TRUE(pessoa->isEnabled());
  EXPECT_TRUE(ligado("NOVO") && ligado("ELIMINAR") && nova->isEnabled());
  EXPECT_FALSE(ligado("GRAVAR"));

  // "Movimento na Mesma data": a new one on the 31st; "&Anular" goes back to the stored one.
  clica("btNova");
  EXPECT_EQ(info(), QStringLiteral("NOVA"));
  EXPECT_TRUE(tabela->EmInsercao());
  EXPECT_EQ(data->date(), QDate(2026, 3, 31));
  EXPECT_TRUE(valor->isEnabled());
  carrega("ANULAR");
  EXPECT_EQ(tabela->IdRegisto().toInt(), id);
  EXPECT_EQ(info(), QStringLiteral("Consulta"));

  // Another date typed: only "&Anular" left until it is confirmed.
  data->setDate(QDate(2026, 3, 20));
  QApplication::processEvents();
  EXPECT_TRUE(tabela->EmInsercao());
  EXPECT_TRUE(ligado("ANULAR"));
  EXPECT_FALSE(ligado("GRAVAR") || ligado("NOVO") || ligado("ELIMINAR"));
  EXPECT_FALSE(pessoa->isEnabled());
  EXPECT_FALSE(valor->isEnabled());
  // Back on the stored movement's day: confirmed, it opens for change.
  data->setDate(QDate(2026, 3, 31));
  clica("btSel_1");
  EXPECT_EQ(info(), QStringLiteral("EDIÇÃO"));
  EXPECT_EQ(tabela->IdRegisto().toInt(), id);
  EXPECT_TRUE(valor->isEnabled());
  EXPECT_EQ(valor->value(), 40.0);
  // A change: saved or dropped, the employee and the date stay closed.
  valor->setValue(41);
  QApplication::processEvents();
  EXPECT_FALSE(pessoa->isEnabled());
  EXPECT_TRUE(ligado("GRAVAR") && nova->isEnabled());
  carrega("ANULAR");
  EXPECT_EQ(valor->value(), 40.0);
  EXPECT_TRUE(pessoa->isEnabled());
  EXPECT_EQ(dialogos.pending(), 0);
}

// The card's days: an employee confirmed, again too, starts on the period's
// first day, whatever day the card showed; the picker entered by the clerk
// empties the card onto that day; a checked day holding two movements opens
// the first of them.
TEST_P(DiarioRemuneracoesFluxo, TheCardStartsOnThePeriodsFirstDayAndOpensADaysFirstMovement) {
  ScriptedDialogs dialogos;
  movimentos({{2, "2026-03-10"}, {2, "2026-03-10"}});
  const int primeiro =
      conta(QStringLiteral("SELECT MIN(IdMov) FROM Movimento WHERE IdPessoa = 2 AND DataMov = '2026-03-10'"));
  ASSERT_GT(primeiro, 0);
  abre();
  if (HasFatalFailure())
    return;
  carrega("NOVO");
  ASSERT_TRUE(tabela->FichaVisivel());
  auto *data = controlo<QDateEdit>("EcrData_0");
  const auto outroDia = [&] {
    data->setDate(QDate(2026, 3, 20));
    QApplication::processEvents();
    carrega("ANULAR");
    ASSERT_EQ(data->date(), QDate(2026, 3, 20)) << "the emptied card keeps its day";
    ASSERT_EQ(info(), QStringLiteral("-x-"));
  };
  confirmaFuncionario(1);
  EXPECT_EQ(data->date(), QDate(2026, 3, 1));
  outroDia();
  clica("btSel_0");
  EXPECT_EQ(data->date(), QDate(2026, 3, 1)) << "confirmed again";
  outroDia();
  controlo<QComboBox>("EcrCodigo")->setFocus(Qt::MouseFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(data->date(), QDate(2026, 3, 1)) << "the picker entered";
  EXPECT_TRUE(tabela->EmInsercao());

  // Employee 2: his first movement shown; another day typed, then the 10th checked.
  confirmaFuncionario(2);
  EXPECT_EQ(info(), QStringLiteral("Consulta"));
  data->setDate(QDate(2026, 3, 15));
  QApplication::processEvents();
  ASSERT_TRUE(tabela->EmInsercao());
  data->setDate(QDate(2026, 3, 10));
  clica("btSel_1");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(tabela->EmInsercao());
  EXPECT_EQ(tabela->IdRegisto().toInt(), primeiro);
  EXPECT_EQ(info(), QStringLiteral("EDIÇÃO"));
}

// A save refused by its checks is told in the box each refusal has: the
// missing pay code as information, the slip processed meanwhile (another
// workstation's run) as a stop with its help topic; nothing is written.
TEST_P(DiarioRemuneracoesFluxo, ASaveRefusedByItsChecksIsToldInItsOwnBox) {
  ScriptedDialogs dialogos;
  abre();
  ASSERT_FALSE(HasFatalFailure());
  carrega("NOVO");
  confirmaFuncionario(1);
  controlo<QDateEdit>("EcrData_0")->setDate(QDate(2026, 3, 12));
  QApplication::processEvents();
  clica("btSel_1");
  controlo<QDoubleSpinBox>("EcrValor_1")->setValue(10);
  gravaRecusado(dialogos, MovimentosDiario::TextoSemCodigo(), 1,
                QStringLiteral("Corvalume - Zeruvido de Informação Lda"));
  escolhe("EcrCombo_0", e.idCodigo[EmpresaTeste::CodAjudasPais]);
  // Notes past their column's 150 characters: the box takes them, and the
  // statement fails as the database refuses it; nothing stored.
  auto *notas = controlo<QLineEdit>("EcrTxt_0");
  QTest::keyClicks(notas, QString(151, QLatin1Char('n')));
  EXPECT_EQ(notas->text().size(), 151);
  dialogos.answerError(false, QStringLiteral("FALHA AO REGISTAR MOVIMENTO"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento")), 0);
  notas->clear();
  // Hours at a unit value whose product no amount holds, though each box takes its number.
  controlo<QComboBox>("EcrOpt")->setCurrentIndex(1);
  QApplication::processEvents();
  controlo<QDoubleSpinBox>("EcrValor_0")->setValue(99999999);
  controlo<QDoubleSpinBox>("EcrValor_1")->setValue(99999999);
  gravaRecusado(dialogos, MovimentosDiario::TextoValorExcessivo(), 2, QStringLiteral("Diário de Remunerações"));
  EXPECT_EQ(controlo<QDoubleSpinBox>("EcrValor_0")->value(), 99999999) << "the card as typed";
  controlo<QDoubleSpinBox>("EcrValor_0")->setValue(2);
  controlo<QDoubleSpinBox>("EcrValor_1")->setValue(10);
  processaRecibo(1);
  gravaRecusado(dialogos, MovimentosDiario::TextoReciboProcessado(), 4, QStringLiteral("Diário de Remunerações"),
                200001);
  EXPECT_EQ(tabela->Modo(), 1) << "the card keeps what was typed";
}

// "&Eliminar" on the card asks under "Eliminar Movimento" ("&Não" deletes
// nothing); a movement deleted, the employee's list and the period list are
// read again and the card stays, on what his list gives it: his remaining
// movement, or with none left the card emptied keeping him. From the list it
// deletes the list's current row, whatever the card showed last.
TEST_P(DiarioRemuneracoesFluxo, ADeleteOnTheCardLeavesTheCardOnWhatTheEmployeesListGivesIt) {
  ScriptedDialogs dialogos;
  movimentos({{1, "2026-03-05"}, {1, "2026-03-06"}, {2, "2026-03-07"}, {2, "2026-03-09"}});
  abre();
  ASSERT_FALSE(HasFatalFailure());
  mostraLinha(idMov(1, "2026-03-06"));
  ASSERT_FALSE(HasFatalFailure());
  const int fica = idMov(1, "2026-03-05");
  auto *lista = controlo<LayoutGrid>("GridEX1");
  auto *pessoa = controlo<QComboBox>("EcrCodigo");
  EXPECT_EQ(tabela->Botao(2)->text(), QStringLiteral("&Eliminar"));
  dialogos.answer(false, QStringLiteral("Confirma a eliminação deste registo?"));
  clica("botao_2");
  ASSERT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.messages().last().kind, 5) << "a question answered No by default";
  EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Eliminar Movimento"));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento")), 4);

  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  clica("botao_2");
  EXPECT_EQ(dialogos.pending(), 0) << "nothing more is asked";
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento WHERE IdPessoa = 1")), 1);
  ASSERT_TRUE(tabela->FichaVisivel()) << "the card stays";
  EXPECT_EQ(tabela->IdRegisto().toInt(), fica);
  EXPECT_EQ(info(), QStringLiteral("Consulta"));
  EXPECT_EQ(lista->rowCount(), 1);
  EXPECT_EQ(tabela->Grelha()->rowCount(), 3) << "the period list read again";
  EXPECT_TRUE(pessoa->isEnabled());
  EXPECT_EQ(pessoa->currentData().toInt(), 1);

  // His last movement: the card emptied, the employee kept, another date to choose.
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  clica("botao_2");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento WHERE IdPessoa = 1")), 0);
  ASSERT_TRUE(tabela->FichaVisivel());
  EXPECT_EQ(info(), QStringLiteral("-x-"));
  EXPECT_EQ(lista->rowCount(), 0);
  EXPECT_LE(tabela->IdRegisto().toInt(), 0);
  EXPECT_EQ(pessoa->currentData().toInt(), 1);
  EXPECT_EQ(tabela->Codigo()->text(), numero(1));
  EXPECT_TRUE(pessoa->isEnabled());
  EXPECT_TRUE(controlo<QDateEdit>("EcrData_0")->isEnabled()) << "a date of his to choose";
  EXPECT_EQ(tabela->Grelha()->rowCount(), 2);

  // From the list: the list's row, not the movement the card showed.
  mostraLinha(idMov(2, "2026-03-09"));
  ASSERT_FALSE(HasFatalFailure());
  carrega("LISTAR");
  const int apagar = idMov(2, "2026-03-07"), mostrado = idMov(2, "2026-03-09");
  naLista(apagar);
  ASSERT_FALSE(HasFatalFailure());
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento WHERE IdMov = ?"), {apagar}), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento WHERE IdMov = ?"), {mostrado}), 1);
  EXPECT_FALSE(tabela->FichaVisivel());
  EXPECT_EQ(tabela->Grelha()->rowCount(), 1);
  EXPECT_EQ(QApplication::focusWidget(), tabela->Grelha()->tableView());
}

// A period where nothing may be deleted is told before anything is asked,
// under "Eliminar Movimento", and so is a processed slip's lock; the picker of
// the employee is left enabled.
TEST_P(DiarioRemuneracoesFluxo, ADeleteToldThePeriodOrTheLockAsksNothing) {
  ScriptedDialogs dialogos;
  movimentos({{1, "2026-03-05"}, {2, "2026-03-07"}});
  abre();
  ASSERT_FALSE(HasFatalFailure());
  struct Caso {
    const char *periodo;
    bool livre;
    const char *texto;
  };
  const Caso casos[] = {
      {"UPDATE Periodo SET ActivoPeriodo = 0 WHERE NumPeriodo = 3", false,
       "Não pode eliminar registos. Período não está activo!"},
      {"UPDATE Periodo SET ActivoPeriodo = 1, AbertoPeriodo = 0 WHERE NumPeriodo = 3", false,
       "Não pode eliminar registos. Período está encerrado!"},
      {"UPDATE Periodo SET AbertoPeriodo = 1 WHERE NumPeriodo = 3", true,
       "Não pode eliminar registos. Período não seleccionado!"},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.texto);
    exec(c.periodo);
    escolhePeriodoDeNovo(c.livre);
    ASSERT_EQ(tabela->Grelha()->rowCount(), 2);
    naLista(idMov(1, "2026-03-05"));
    dialogos.acknowledgeExactly(QString::fromUtf8(c.texto), QStringLiteral("Eliminar Movimento"), 1);
    carrega("ELIMINAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento")), 2);
    EXPECT_TRUE(controlo<QComboBox>("EcrCodigo")->isEnabled());
  }
  // March again, employee 1's slip processed: the lock, and no question.
  escolhePeriodoDeNovo(false);
  processaRecibo(1);
  naLista(idMov(1, "2026-03-05"));
  dialogos.acknowledgeExactly(MovimentosDiario::TextoReciboProcessadoApagar(), QStringLiteral("Diário de Remunerações"),
                              4);
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento")), 2);
}

// The questions that would lose the card's changes are stop questions with OK
// and Cancel under the journal's caption: "L&ista", F12 and closing; Cancel
// keeps the card and its change, OK goes on.
TEST_P(DiarioRemuneracoesFluxo, LeavingTheCardsChangesAsksWithOkAndCancel) {
  ScriptedDialogs dialogos;
  movimentos({{1, "2026-03-05"}});
  abre();
  ASSERT_FALSE(HasFatalFailure());
  mostraLinha(idMov(1, "2026-03-05"));
  ASSERT_FALSE(HasFatalFailure());
  auto *valor = controlo<QDoubleSpinBox>("EcrValor_1");
  valor->setValue(99);
  QApplication::processEvents();
  const std::pair<const char *, std::function<void()>> saidas[] = {
      {"Alteração de dados não estão gravadas.\rDeseja Continuar ?", [&] { clica("botao_5"); }},
      {"Alterações de dados não estão gravadas. \rDeseja Continuar ?",
       [&] { QTest::keyClick(controlo("EcrTxt_0"), Qt::Key_F12); }},
      {"Alterações de dados não estão gravadas. \rConfirma a saída ?", [&] { carrega("SAIR"); }},
  };
  for (const auto &[texto, sai] : saidas) {
    SCOPED_TRACE(texto);
    dialogos.answer(false, QString::fromUtf8(texto));
    sai();
    ASSERT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(dialogos.messages().last().kind, CV2004RotinasBase::PerguntaOkCancelar);
    EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Diário de Remunerações"));
    ASSERT_FALSE(tabela.isNull());
    EXPECT_TRUE(tabela->FichaVisivel());
    EXPECT_EQ(valor->value(), 99);
  }
  dialogos.answer(true, QStringLiteral("Deseja Continuar ?"));
  clica("botao_5");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(tabela->FichaVisivel());
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento WHERE ValUniMov > 5")), 0) << "nothing saved";
}

// Another period chosen on the card ("Mudar o Período", no free dates
// offered): the card stays, titled with it, and the employee is chosen again
// from the period's first day.
TEST_P(DiarioRemuneracoesFluxo, AnotherPeriodChosenOnTheCardStartsTheEmployeeChoiceAgain) {
  ScriptedDialogs dialogos;
  movimentos({{1, "2026-03-05"}});
  abre();
  ASSERT_FALSE(HasFatalFailure());
  mostraLinha(idMov(1, "2026-03-05"));
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(tabela->IdRegisto().toInt(), idMov(1, "2026-03-05"));
  bool escolheu = false;
  QTimer::singleShot(0, tabela, [&] {
    auto *p = qobject_cast<frmSelPeriodo *>(QApplication::activeModalWidget());
    ASSERT_NE(p, nullptr);
    EXPECT_FALSE(p->frData->isVisible()) << "no free dates on the card";
    for (int i = 0; i < p->GridEX1->rowCount(); ++i)
      if (p->GridEX1->value(i, QStringLiteral("NumPeriodo")).toInt() == 4)
        p->GridEX1->setCurrentRow(i);
    escolheu = true;
    p->botao[0]->click();
  });
  clica("botao_6");
  EXPECT_TRUE(escolheu);
  QTest::qWait(20);
  ASSERT_EQ(frmDiarioRem2006::Periodo(*tabela)->Numero(), 4);
  ASSERT_TRUE(tabela->FichaVisivel());
  EXPECT_TRUE(controlo<QLabel>("LblTitulo_1")->text().startsWith(QStringLiteral(" Período: 4 - ")))
      << controlo<QLabel>("LblTitulo_1")->text().toStdString();
  EXPECT_EQ(tabela->window()->focusWidget(), controlo("EcrCodigo"));
  EXPECT_EQ(tabela->IdRegisto().toInt(), 0) << "the employee's choice starts again";
  EXPECT_EQ(controlo<QDateEdit>("EcrData_0")->date(), QDate(2026, 4, 1));
  // F6 on the card offers the period exactly while "Mudar o Período" is on; a change pending turns it off.
  const auto f6 = [&] {
    bool abriu = false;
    QTimer::singleShot(0, tabela, [&] {
      if (auto *p = qobject_cast<frmSelPeriodo *>(QApplication::activeModalWidget())) {
        abriu = true;
        p->botao[1]->click();
      }
    });
    QTest::keyClick(controlo("EcrCombo_0"), Qt::Key_F6);
    QTest::qWait(0);
    return abriu;
  };
  confirmaFuncionario(1);
  ASSERT_TRUE(controlo<QPushButton>("botao_6")->isEnabled());
  EXPECT_TRUE(f6());
  controlo<QDateEdit>("EcrData_0")->setDate(QDate(2026, 4, 6));
  clica("btSel_1");
  escolhe("EcrCombo_0", e.idCodigo[EmpresaTeste::CodAjudasPais]);
  ASSERT_TRUE(tabela->DadosAlterados() || tabela->EmInsercao());
  EXPECT_EQ(f6(), controlo<QPushButton>("botao_6")->isEnabled());
  EXPECT_EQ(dialogos.pending(), 0);
}

// The card of one employee: his movements of the period listed under it (the
// other employee's left out), a row chosen there shown on the card, the
// card's status and weekday, "Com Recibo" once his slip is processed, and a
// new movement starting at his schedule's hour of that weekday.
TEST_P(DiarioRemuneracoesFluxo, TheCardListsTheEmployeesMovementsAndFollowsTheChosenRow) {
  ScriptedDialogs dialogos;
  // Employee 1's schedule: Tuesdays from 08:30 (the earlier of two spells), nothing on Saturdays.
  exec("INSERT INTO HorarioDia (IdHorario, DiaHDia, SeqHDia, TipoHDia, IniHDia, FimHDia) VALUES "
       "(77, 3, 1, 0, '14:00', '18:00')");
  exec("INSERT INTO HorarioDia (IdHorario, DiaHDia, SeqHDia, TipoHDia, IniHDia, FimHDia) VALUES "
       "(77, 3, 2, 0, '08:30', '12:30')");
  exec("UPDATE Funcionario SET IdHorario = 77 WHERE IdPessoa = 1");
  // His movements on the period's first and last day are listed, the next month's not.
  for (const char *dia : {"2026-03-01", "2026-03-31", "2026-04-01"})
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Movimento (IdPessoa, IdCodRem, DataMov, TpUniMov, QtUniMov, "
                                             "ValUniMov) VALUES (1, ?, ?, 0, 8, 40)"),
                              {e.idCodigo[EmpresaTeste::CodAjudasPais], QString::fromLatin1(dia)}))
        << ligacao->lastError().toStdString();
  abre();
  if (HasFatalFailure())
    return;
  novo(2, QDate(2026, 3, 5), EmpresaTeste::CodAjudasPais, 0, 0, 40);
  carrega("GRAVAR");
  novo(1, QDate(2026, 3, 10), EmpresaTeste::CodHorasExtra, 1, 3, 12.5);
  auto *info = tabela->findChild<QLabel *>(QStringLiteral("lblInfo"));
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info->text(), QStringLiteral("NOVA"));
  EXPECT_EQ(tabela->findChild<QLabel *>(QStringLiteral("lblWeekDay"))->text(), QStringLiteral("terça-feira"));
  EXPECT_EQ(controlo<QLineEdit>("EcrHora_0")->text(), QStringLiteral("08:30")) << "the schedule's start";
  // The unit shows as its two options, the start hour as a ticked time picker "HH:mm".
  EXPECT_FALSE(controlo("EcrOpt")->isVisible());
  EXPECT_EQ(controlo<QRadioButton>("EcrOpt_0")->text(), QStringLiteral("Dia"));
  EXPECT_EQ(controlo<QRadioButton>("EcrOpt_1")->text(), QStringLiteral("Nº Horas ="));
  EXPECT_TRUE(controlo<QRadioButton>("EcrOpt_1")->isChecked());
  EXPECT_TRUE(controlo<QCheckBox>("EcrHoraMarca")->isChecked());
  EXPECT_EQ(controlo<QTimeEdit>("EcrHoraInicio")->displayFormat(), QStringLiteral("HH:mm"));
  EXPECT_EQ(controlo<QTimeEdit>("EcrHoraInicio")->time(), QTime(8, 30));
  EXPECT_EQ(controlo<QCheckBox>("EcrRecibo")->checkState(), Qt::Unchecked);
  EXPECT_FALSE(controlo<QCheckBox>("EcrRecibo")->isEnabled());
  EXPECT_TRUE(controlo<QCheckBox>("EcrAberto")->isChecked());
  EXPECT_TRUE(controlo<QCheckBox>("EcrActivo")->isChecked());
  carrega("GRAVAR");
  novo(1, QDate(2026, 3, 14), EmpresaTeste::CodHorasExtra, 1, 2, 12.5);
  EXPECT_EQ(controlo<QLineEdit>("EcrHora_0")->text(), QString()) << "a day without a start";
  EXPECT_FALSE(controlo<QCheckBox>("EcrHoraMarca")->isChecked());
  EXPECT_FALSE(controlo("EcrHoraInicio")->isEnabled());
  // Ticked and set, the start hour is stored as "hh:mm".
  clica("EcrHoraMarca");
  controlo<QTimeEdit>("EcrHoraInicio")->setTime(QTime(9, 15));
  EXPECT_EQ(controlo<QLineEdit>("EcrHora_0")->text(), QStringLiteral("09:15"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento WHERE HoraMov = '08:30'")), 1);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Movimento WHERE HoraMov = '09:15'")), 1);

  // The card on the 14th lists both of employee 1's movements, on the one shown.
  mostraLinha(idMov(1, "2026-03-14"));
  EXPECT_EQ(info->text(), QStringLiteral("Consulta"));
  EXPECT_EQ(tabela->findChild<QLabel *>(QStringLiteral("lblWeekDay"))->text(), QStringLiteral("sábado"));
  LayoutGrid *lista = tabela->findChild<LayoutGrid *>(QStringLiteral("GridEX1"));
  ASSERT_NE(lista, nullptr);
  ASSERT_EQ(lista->rowCount(), 4);
  EXPECT_EQ(lista->value(lista->currentRow(), QStringLiteral("IdMov")).toInt(), idMov(1, "2026-03-14"));
  QStringList dias;
  for (int r = 0; r < lista->rowCount(); ++r)
    dias << lista->text(r, QStringLiteral("DataMov")) + QLatin1Char(' ') + lista->text(r, QStringLiteral("TpUniMov")) +
                QLatin1Char(' ') + Money::fromVariant(lista->value(r, QStringLiteral("QtUnidades"))).toString(2);
  EXPECT_EQ(dias, (QStringList{"01-03-2026 Dia 1.00", "10-03-2026 Hora(s) 3.00", "14-03-2026 Hora(s) 2.00",
                               "31-03-2026 Dia 1.00"}));
  // F11 in his list goes back to the employee, whose choice starts again; confirmed, his list is back.
  lista->tableView()->setFocus();
  QTest::keyClick(lista->tableView(), Qt::Key_F11);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), controlo<QComboBox>("EcrCodigo"));
  EXPECT_EQ(info->text(), QStringLiteral("-x-"));
  EXPECT_EQ(lista->rowCount(), 0);
  clica("btSel_0");
  ASSERT_EQ(lista->rowCount(), 4);
  EXPECT_EQ(tabela->IdRegisto().toInt(), idMov(1, "2026-03-01")) << "his first movement";
  lista->setCurrentRow(2);
  QApplication::processEvents();
  EXPECT_EQ(tabela->IdRegisto().toInt(), idMov(1, "2026-03-14"));
  // The card's moves walk his list, and stay while a change is pending.
  QWidget *notas = controlo<QLineEdit>("EcrTxt_0");
  QTest::keyClick(notas, Qt::Key_PageUp);
  EXPECT_EQ(tabela->IdRegisto().toInt(), idMov(1, "2026-03-10"));
  QTest::keyClick(notas, Qt::Key_PageDown);
  EXPECT_EQ(tabela->IdRegisto().toInt(), idMov(1, "2026-03-14"));
  QTest::keyClick(notas, Qt::Key_End, Qt::ControlModifier);
  EXPECT_EQ(tabela->IdRegisto().toInt(), idMov(1, "2026-03-31"));
  QTest::keyClick(notas, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(tabela->IdRegisto().toInt(), idMov(1, "2026-03-01"));
  QTest::keyClick(notas, Qt::Key_PageDown);
  controlo<QDoubleSpinBox>("EcrValor_1")->setValue(99);
  QApplication::processEvents();
  QTest::keyClick(notas, Qt::Key_Home, Qt::ControlModifier);
  EXPECT_EQ(tabela->IdRegisto().toInt(), idMov(1, "2026-03-10"));
  EXPECT_EQ(dialogos.pending(), 0);
  carrega("ANULAR");
  // The 10th chosen in the list is the card's.
  mostraLinha(idMov(1, "2026-03-14"));
  lista = tabela->findChild<LayoutGrid *>(QStringLiteral("GridEX1"));
  lista->setCurrentRow(1);
  QApplication::processEvents();
  EXPECT_EQ(tabela->IdRegisto().toInt(), idMov(1, "2026-03-10"));
  EXPECT_EQ(Money::fromVariant(controlo<QDoubleSpinBox>("EcrValor_0")->value()).toString(2), QStringLiteral("3.00"));
  EXPECT_EQ(controlo<QLineEdit>("EcrHora_0")->text(), QStringLiteral("08:30"));
  // A change of it leaves what the card says; only the date's confirmation says "EDIÇÃO".
  controlo<QDoubleSpinBox>("EcrValor_1")->setValue(13);
  QApplication::processEvents();
  EXPECT_EQ(info->text(), QStringLiteral("Consulta"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);

  // His slip processed: "Com Recibo" ticked on his card.
  exec("INSERT INTO Recibos (IdPessoa, NumPeriodo, TipoRecibo, EstadoRecibo, NumRecibo) VALUES (1, 3, 0, 1, 900)");
  dialogos.acknowledge(QStringLiteral("Funcionário com recibos processados."));
  mostraLinha(idMov(1, "2026-03-10"));
  EXPECT_EQ(controlo<QCheckBox>("EcrRecibo")->checkState(), Qt::Checked);
  mostraLinha(idMov(2, "2026-03-05"));
  EXPECT_EQ(controlo<QCheckBox>("EcrRecibo")->checkState(), Qt::Unchecked);
  lista = tabela->findChild<LayoutGrid *>(QStringLiteral("GridEX1"));
  ASSERT_EQ(lista->rowCount(), 1) << "only the card's employee";
}

// The side bar's listings: the movement listing and the extract by their
// numbers, the listings attached to the journal as a group of their own (in
// order of number, those of other windows left out), each given the period's
// days and the employee shown; a listing not installed is told.
TEST_P(DiarioRemuneracoesFluxo, TheListingsTakeThePeriodAndTheEmployeeShown) {
  ScriptedDialogs dialogos;
  const char *const listagens[][3] = {
      {"20950", "Mapa de Horas", "6"}, {"20900", "Mapa do Diário", "6"}, {"20800", "Outra Janela", "3"}};
  for (const auto &l : listagens)
    ASSERT_TRUE(
        ligacao->exec(QStringLiteral("INSERT INTO Listagens (NumListagem, NomeMenuListagem, FormListagem, "
                                     "TodosListagem, TemListagem) VALUES (?, ?, ?, 1, 1)"),
                      {QString::fromLatin1(l[0]).toInt(), QString::fromUtf8(l[1]), QString::fromLatin1(l[2]).toInt()}))
        << ligacao->lastError().toStdString();
  abre();
  if (HasFatalFailure())
    return;
  novo(2, QDate(2026, 3, 5), EmpresaTeste::CodAjudasPais, 0, 0, 40);
  carrega("GRAVAR");
  ASSERT_EQ(dialogos.pending(), 0);
  ButtonBar *barra = tabela->Barra();
  const ButtonBarGroup *grupo = barra->group(QStringLiteral("CFGMAPA"));
  ASSERT_NE(grupo, nullptr);
  EXPECT_EQ(grupo->caption, QStringLiteral("Listagens"));
  ASSERT_EQ(grupo->items.size(), 2);
  EXPECT_EQ(grupo->items[0].key, QStringLiteral("CFG1"));
  EXPECT_EQ(grupo->items[0].tag, 20900);
  EXPECT_EQ(grupo->items[1].key, QStringLiteral("CFG2"));
  EXPECT_EQ(grupo->items[1].caption, QStringLiteral("Mapa de Horas"));

  const QString nome2 =
      ligacao->scalar(QStringLiteral("SELECT NomePessoa FROM Funcionario WHERE IdPessoa = 2")).toString().trimmed();
  const int ano =
      Cls2004Ano::atual().Ano().toInt() > 0 ? Cls2004Ano::atual().Ano().toInt() : Sessao::atual().DataTrabalho.year();
  const QStringList anoEPeriodo{QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31"),
                                QStringLiteral("%1-01-01").arg(ano), QStringLiteral("%1-12-31").arg(ano)};
  const auto textos = [](const QVariantList &l) {
    QStringList t;
    for (const QVariant &v : l)
      t << v.toString();
    return t;
  };
  // On the card: its employee.
  EXPECT_EQ(textos(frmDiarioRem2006::ParametrosListagem(*tabela, 20900)),
            QStringList({numero(2), nome2}) + anoEPeriodo);
  EXPECT_EQ(textos(frmDiarioRem2006::ParametrosListagem(*tabela, frmDiarioRem2006::ExtractoMovimentos)),
            (QStringList{numero(2), numero(2), QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31")}));
  // "Outros Dados" and "Geral" of the card's group switch its tabs.
  const ButtonBarGroup *ficha = barra->group(QStringLiteral("FICHA"));
  ASSERT_NE(ficha, nullptr);
  const auto itemFicha = [&](const char *chave) {
    for (const ButtonBarItem &i : ficha->items)
      if (i.key == QLatin1String(chave))
        emit barra->itemClicked(QStringLiteral("FICHA"), i);
    QApplication::processEvents();
    return tabela->Pastas()->currentIndex();
  };
  EXPECT_EQ(itemFicha("OUTROS"), 1);
  EXPECT_EQ(itemFicha("GERAL"), 0);
  // On the list: the current row's employee; the movement listing takes every employee.
  carrega("LISTAR");
  ASSERT_EQ(tabela->Grelha()->rowCount(), 1);
  EXPECT_EQ(textos(frmDiarioRem2006::ParametrosListagem(*tabela, 20950)),
            QStringList({numero(2), nome2}) + anoEPeriodo);
  EXPECT_EQ(
      textos(frmDiarioRem2006::ParametrosListagem(*tabela, frmDiarioRem2006::ListagemMovimentos)),
      (QStringList{QString(), QStringLiteral("ZZZZ"), QStringLiteral("2026-03-01"), QStringLiteral("2026-03-31")}));

  // Not installed: told, under the journal's caption for its own listings.
  dialogos.acknowledge(QStringLiteral("TEM ACTIVAR/IMPORTAR LISTAGEM 20210"));
  const ButtonBarGroup *lista = barra->group(QStringLiteral("LISTA"));
  ASSERT_NE(lista, nullptr);
  EXPECT_EQ(lista->caption, QStringLiteral("Consulta"));
  const auto item = std::find_if(lista->items.begin(), lista->items.end(),
                                 [](const ButtonBarItem &i) { return i.key == QLatin1String("LISTAGEM"); });
  ASSERT_NE(item, lista->items.end());
  emit barra->itemClicked(QStringLiteral("LISTA"), *item);
  QApplication::processEvents();
  ASSERT_EQ(dialogos.messages().size(), 1);
  EXPECT_EQ(dialogos.messages().at(0).caption, QStringLiteral("Diário de Remunerações"));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM Listagens WHERE NumListagem = 20950")));
  dialogos.acknowledge(QStringLiteral("Importar/Configurar as Listagem Nº20950"));
  emit barra->itemClicked(QStringLiteral("CFGMAPA"), grupo->items[1]);
  QApplication::processEvents();
  ASSERT_EQ(dialogos.messages().size(), 2);
  EXPECT_EQ(dialogos.messages().at(1).caption, QStringLiteral("Corvalume - Zeruvido de Informação Lda"));
  EXPECT_EQ(dialogos.pending(), 0);
}

// The period list: every employee's movements of the days chosen, grouped by
// employee and in date order while no saved view is in force, under a title
// naming the period; a free range of days, both ends in, reads "Período não
// seleccionado".
TEST_P(DiarioRemuneracoesFluxo, ThePeriodListGroupsByEmployeeAndTakesAFreeRange) {
  ScriptedDialogs dialogos;
  for (const char *linha : {"1|2026-03-20", "2|2026-03-02", "1|2026-03-05", "2|2026-04-02"}) {
    const QStringList p = QString::fromLatin1(linha).split(QLatin1Char('|'));
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Movimento (IdPessoa, IdCodRem, DataMov, TpUniMov, QtUniMov, "
                                             "ValUniMov) VALUES (?, ?, ?, 0, 8, 40)"),
                              {p[0].toInt(), e.idCodigo[EmpresaTeste::CodAjudasPais], p[1]}))
        << ligacao->lastError().toStdString();
  }
  abre();
  if (HasFatalFailure())
    return;
  LayoutGrid *g = tabela->Grelha();
  ASSERT_EQ(g->rowCount(), 3);
  ASSERT_EQ(g->groups().size(), 1);
  EXPECT_EQ(g->groups().at(0).key, QStringLiteral("Pessoa"));
  ASSERT_EQ(g->sortKeys().size(), 1);
  EXPECT_EQ(g->sortKeys().at(0).key, QStringLiteral("DataMov"));
  const QString descricao = frmDiarioRem2006::Periodo(*tabela)->DESCRICAO();
  auto *titulo = tabela->findChild<QLabel *>(QStringLiteral("LblTitulo_0"));
  ASSERT_NE(titulo, nullptr);
  EXPECT_EQ(titulo->text(),
            QStringLiteral("Período seleccionado: %1\r\n Movimentos do Dia 01/03/26 a 31/03/26").arg(descricao));
  QStringList mostradas;
  for (const GridColumn &c : g->columns())
    if (c.visible)
      mostradas << c.caption;
  EXPECT_EQ(mostradas, (QStringList{"Código", "Data", "Rem.", "+SR", "-SR", "Tipo", "Qt.", "Valor Unit.", "C.Custo",
                                    "C.Analitico", "Registo"}));
  // Its normal size: 10 700 x 7 500 twips, centred in the main window.
  abertaNoTamanho(10700, 7500);
  // Escape on the list is no command: the window stays, nothing asked.
  {
    const QPointer<RecordWindow> aberta(tabela);
    tabela->Grelha()->tableView()->setFocus();
    QTest::keyClick(tabela->Grelha()->tableView(), Qt::Key_Escape);
    QApplication::processEvents();
    QTest::qWait(0);
    ASSERT_TRUE(aberta && aberta->isVisible());
    EXPECT_EQ(dialogos.pending(), 0);
  }
  // The toolbar's keys in their order, with the journal's own tips.
  QStringList teclas;
  for (QAction *a : tabela->findChild<QToolBar *>(QStringLiteral("TBar"))->actions())
    if (!a->isSeparator() && !a->objectName().isEmpty())
      teclas << a->objectName() + QLatin1Char('=') +
                    (a->objectName() == QLatin1String("COMBO") ? QString() : a->toolTip());
  EXPECT_EQ(teclas, (QStringList{"GRAVAR=Gravar",
                                 "ANULAR=Anular",
                                 "NOVO=Novo",
                                 "ELIMINAR=Eliminar",
                                 "FICHA=Ficha",
                                 "LISTAR=Lista",
                                 "REFRESCAR=Refrescar",
                                 "COLUNAS=Colunas",
                                 "AGRUPAR=Grupos Sim/Não",
                                 "PROCURAR=Procurar",
                                 "FILTRAR=Filtrar",
                                 "ORDENAR=Ordenar",
                                 "PREVIEW=Pré-Visualizar Impressão",
                                 "IMPRIMIR=Imprimir",
                                 "COMBO=",
                                 "LAYOUT=Guardar Vista",
                                 "MOVETOP=Primeiro",
                                 "MOVEPREV=Anterior",
                                 "MOVENEXT=Seguinte",
                                 "MOVEBOTTOM=Último",
                                 "HELP=Ajuda",
                                 "SAIR=Fechar"}));

  // A free range from the 2nd of March to the 2nd of April: both ends in.
  fluxo::modal([&] { QTest::keyClick(tabela->Grelha()->tableView(), Qt::Key_F6); },
               [](QWidget *d) {
                 fluxo::controlo<QCheckBox>(d, QStringLiteral("chkDatas"))->setChecked(true);
                 fluxo::controlo<QDateEdit>(d, QStringLiteral("EsqData"))->setDate(QDate(2026, 3, 2));
                 fluxo::controlo<QDateEdit>(d, QStringLiteral("DirData"))->setDate(QDate(2026, 4, 2));
                 d->findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
               });
  EXPECT_EQ(frmDiarioRem2006::Periodo(*tabela)->Numero(), -1);
  EXPECT_EQ(titulo->text(), QStringLiteral("Período não seleccionado\r\n Movimentos do Dia 02/03/26 a 02/04/26"));
  EXPECT_EQ(g->rowCount(), 4);
  EXPECT_EQ(dialogos.pending(), 0);
  // A list that cannot be read is told in the journal's words.
  exec("ALTER TABLE Movimento RENAME TO MovimentoFora");
  dialogos.answerError(false, QStringLiteral("FALHA AO CONSTRUIR LISTA DE DADOS"));
  carrega("REFRESCAR");
  EXPECT_EQ(dialogos.pending(), 0);
  exec("ALTER TABLE MovimentoFora RENAME TO Movimento");
}

// The period's list is painted before the card's look-ups are read (the
// employees' picker holds every employee): the first screen does not wait
// for them. Right after, and when the card is entered before the first
// screen was painted, the picker offers every employee and the pay codes
// only those marked for movements.
TEST_P(DiarioRemuneracoesFluxo, TheListIsPaintedBeforeTheCardReadsItsLookUps) {
  ScriptedDialogs dialogos;
  const int funcionarios = conta(QStringLiteral("SELECT COUNT(*) FROM Funcionario"));
  ASSERT_GE(funcionarios, 2);
  // At the list's first paint: how many employees the picker offers.
  struct PrimeiraPintura : QObject {
    int noPicker = -1;
    bool eventFilter(QObject *o, QEvent *ev) override {
      auto *v = ev->type() == QEvent::Paint ? qobject_cast<QWidget *>(o) : nullptr;
      auto *lista = v ? qobject_cast<QTreeView *>(v->parentWidget()) : nullptr;
      RecordWindow *w = nullptr;
      for (QWidget *p = lista; p && !w; p = p->parentWidget())
        w = qobject_cast<RecordWindow *>(p);
      if (w && noPicker < 0 && w->Grelha()->tableView() == lista)
        if (auto *c = w->findChild<QComboBox *>(QStringLiteral("EcrCodigo")))
          noPicker = c->count();
      return false;
    }
  } pintura;
  qApp->installEventFilter(&pintura);
  abre();
  qApp->removeEventFilter(&pintura);
  if (HasFatalFailure())
    return;
  EXPECT_EQ(pintura.noPicker, 0) << "the picker read before the list's first screen";
  const auto codigos = [](QComboBox *c) {
    QList<int> ids;
    for (int i = 0; i < c->count(); ++i)
      ids << c->itemData(i).toInt();
    std::sort(ids.begin(), ids.end());
    return ids;
  };
  // The pay codes marked for movements, earnings whose quantity the line brings.
  QList<int> doDiario;
  QSqlQuery q;
  ASSERT_TRUE(ligacao->query(q, QStringLiteral("SELECT IdCodRem FROM CodRemuneracoes WHERE MovCodRem = 1 AND "
                                               "TipoCodRem = 0 AND ValRef IN (0, 1, 2) ORDER BY IdCodRem")));
  while (q.next())
    doDiario << q.value(0).toInt();
  ASSERT_TRUE(doDiario.contains(e.idCodigo[EmpresaTeste::CodHorasExtra]));
  ASSERT_LT(doDiario.size(), conta(QStringLiteral("SELECT COUNT(*) FROM CodRemuneracoes")));
  EXPECT_EQ(controlo<QComboBox>("EcrCodigo")->count(), funcionarios);
  EXPECT_EQ(codigos(controlo<QComboBox>("EcrCombo_0")), doDiario);
  EXPECT_EQ(controlo<QComboBox>("EcrCombo_1")->count(), 1) << "the cost centre";

  // Opened and taken to a new card before any paint.
  std::unique_ptr<QWidget> janela(RegistoJanelas::abre(QString::fromLatin1(frmDiarioRem2006::Classe), nullptr));
  auto *w = qobject_cast<RecordWindow *>(janela.get());
  ASSERT_NE(w, nullptr);
  auto *picker = w->findChild<QComboBox *>(QStringLiteral("EcrCodigo"));
  ASSERT_NE(picker, nullptr);
  EXPECT_EQ(picker->count(), 0);
  w->Tecla(QStringLiteral("NOVO"))->trigger();
  ASSERT_TRUE(w->FichaVisivel());
  EXPECT_EQ(picker->count(), funcionarios);
  EXPECT_GE(picker->findData(2), 0);
  EXPECT_EQ(codigos(w->findChild<QComboBox *>(QStringLiteral("EcrCombo_0"))), doDiario);
  janela.reset();
  EXPECT_EQ(dialogos.pending(), 0);
}

QV_INSTANTIATE_DB_TEST(DiarioRemuneracoesFluxo);

} // namespace
} // namespace mainteste
