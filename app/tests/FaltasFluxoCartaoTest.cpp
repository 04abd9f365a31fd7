// The absences and holidays cards of the real main window as a clerk works
// them, on both engines: the screen modes from the employee chosen to the
// day saved, the questions before leaving, the day checks, the schedule's
// hours proposed, the side bar's listings, the keys and captions, and a save
// another workstation overtook.
#include "FaltasFluxo.h"

#include <QTimeEdit>

using namespace mainteste;

namespace {

// Another workstation saves an absence of the same employee and day while the
// clerk's new card is open: the clerk's save is refused and says so, his card
// keeps what he typed, and the day keeps the one absence.
TEST_P(FaltasFluxo, ANewDaySavedMeanwhileAtAnotherWorkstationIsToldAndTheCardStaysAsTyped) {
  estado = utilizador({64, 65});
  ScriptedDialogs dialogos;
  frmMain &m = principal();
  RecordWindow *cartao = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(cartao, nullptr);
  novoDia(cartao, 1, QDate(2026, 3, 10));
  ASSERT_FALSE(HasFatalFailure());
  auto *tipo = no<QComboBox>(cartao, "EcrCombo_0");
  escolheLista(tipo, 2);
  exec("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta) VALUES (1, 1, "
       "'2026-03-10', 0, 8)");
  dialogos.acknowledge(
      QStringLiteral("Outro posto de trabalho gravou entretanto uma falta deste funcionário no dia 10-03-2026."));
  const int modo = cartao->Modo();
  cartao->Botao(0)->click();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(idDe(cartao), 0);
  EXPECT_EQ(cartao->Modo(), modo) << "still the new day typed";
  EXPECT_TRUE(cartao->Botao(0)->isEnabled()) << "saved again once the clerk has looked";
  EXPECT_EQ(tipo->currentData().toInt(), 2);
  EXPECT_EQ(no<QDateEdit>(cartao, "EcrData_0")->date(), QDate(2026, 3, 10));
  EXPECT_EQ(ligacao
                ->scalar(QStringLiteral("SELECT COUNT(*) FROM Faltas WHERE IdPessoa = 1 AND DataFalta = "
                                        "'2026-03-10'"))
                .toInt(),
            1);
}
// The shown columns of a grid among `chaves`, in the order the clerk sees them.
QStringList ordemMostrada(const LayoutGrid *g, const QStringList &chaves) {
  QStringList r;
  const QVector<GridColumn> colunas = g->columns();
  for (int p = 0; p < colunas.size(); ++p) {
    const int i = g->columnAtPosition(p);
    if (i >= 0 && i < colunas.size() && colunas.at(i).visible && chaves.contains(colunas.at(i).key))
      r << colunas.at(i).key;
  }
  return r;
}
const QStringList kDataETipo{QStringLiteral("NumPessoa"), QStringLiteral("CodTipoFalta"), QStringLiteral("DataFalta"),
                             QStringLiteral("DiaSem"), QStringLiteral("TodoDia")};

// The texts of a listing's parameters.
QStringList textos(const QVariantList &l) {
  QStringList t;
  for (const QVariant &v : l)
    t << v.toString();
  return t;
}

} // namespace

namespace mainteste {

void FaltasFluxo::correListagensDaBarra(const QList<int> &corridas, ScriptedDialogs &dialogos) {
  // Only the listings of the absences window's form, run with the list row's employee.
  const ButtonBarGroup *grupo = janelaFaltas->Barra()->group(QStringLiteral("CFGMAPA"));
  ASSERT_NE(grupo, nullptr);
  EXPECT_EQ(grupo->caption, QStringLiteral("Listagens"));
  ASSERT_EQ(grupo->items.size(), 1);
  EXPECT_EQ(grupo->items.at(0).caption, QStringLiteral("Faltas por Secção"));
  EXPECT_EQ(grupo->items.at(0).tag, 77);
  janelaFaltas->Grelha()->setCurrentRow(0);
  const QString numero = janelaFaltas->ValorColunaLista(QStringLiteral("NumPessoa"));
  ASSERT_FALSE(numero.isEmpty());
  EXPECT_EQ(
      textos(frmFaltas2006::ParametrosListagem(*janelaFaltas, true)),
      (QStringList{numero, janelaFaltas->ValorColunaLista(QStringLiteral("NomePessoa")), QStringLiteral("2026-03-01"),
                   QStringLiteral("2026-03-31"), QStringLiteral("2026-01-01"), QStringLiteral("2026-12-31")}));
  emit janelaFaltas->Barra()->itemClicked(QStringLiteral("CFGMAPA"), grupo->items.at(0));
  QApplication::processEvents();
  EXPECT_EQ(corridas, QList<int>{77});
  // The absence map of the side bar, not installed in this company.
  dialogos.acknowledge(QStringLiteral("TEM ACTIVAR/IMPORTAR LISTAGEM 20210"));
  const ButtonBarItem *mapa = janelaFaltas->Barra()->item(QStringLiteral("LISTA"), QStringLiteral("LISTAGEM"));
  ASSERT_NE(mapa, nullptr);
  EXPECT_EQ(mapa->caption, QStringLiteral("Listagem de Faltas"));
  emit janelaFaltas->Barra()->itemClicked(QStringLiteral("LISTA"), *mapa);
  QApplication::processEvents();
  EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Faltas de Funcionários"));
}

void FaltasFluxo::propoeHorarioDoDia(QDateEdit *&data) {
  // A whole day proposes the weekday's hours and its earliest start; an entry by hours starts from them.
  novoDia(janelaFaltas, 1);
  ASSERT_FALSE(HasFatalFailure());
  data = no<QDateEdit>(janelaFaltas, "EcrData_0");
  auto *horas = no<QDoubleSpinBox>(janelaFaltas, "EcrValor_0");
  auto *inicio = no<QLineEdit>(janelaFaltas, "EcrHora_0");
  auto *duracao = no<QComboBox>(janelaFaltas, "EcrOpt");
  const std::tuple<QDate, double, const char *> dias[] = {
      {QDate(2026, 3, 10), 8.0, "09:00"}, {QDate(2026, 3, 11), 3.5, "14:00"}, {QDate(2026, 3, 12), 8.0, ""}};
  for (const auto &[dia, h, ini] : dias) {
    // Another day: the checked one given up, the new one checked.
    tecla(janelaFaltas, "ANULAR");
    verificaDia(janelaFaltas, dia);
    EXPECT_EQ(no<QLabel>(janelaFaltas, "lblDiaSemana")->text(), dia.dayOfWeek() == 2   ? QStringLiteral("Ter")
                                                                : dia.dayOfWeek() == 3 ? QStringLiteral("Qua")
                                                                                       : QStringLiteral("Qui"));
    EXPECT_EQ(horas->value(), h) << dia.toString().toStdString();
    EXPECT_EQ(inicio->text(), QString::fromLatin1(ini)) << dia.toString().toStdString();
    // The picker in the text's place shows it: ticked at the schedule's start, cleared for none.
    EXPECT_EQ(no<QCheckBox>(janelaFaltas, "EcrHoraMarca")->isChecked(), *ini != 0) << dia.toString().toStdString();
    if (*ini) {
      EXPECT_EQ(no<QTimeEdit>(janelaFaltas, "EcrHoraInicio")->time(),
                QTime::fromString(QString::fromLatin1(ini), QStringLiteral("HH:mm")));
    }
  }
  tecla(janelaFaltas, "ANULAR");
  verificaDia(janelaFaltas, QDate(2026, 3, 10));
  // The duration is its two options in the list's place: "Nº Horas :" keeps
  // the proposed hours and makes them editable, "Todo Dia" proposes the
  // weekday's hours and start again.
  auto *todoDia = no<QRadioButton>(janelaFaltas, "EcrOpt_0");
  auto *porHoras = no<QRadioButton>(janelaFaltas, "EcrOpt_1");
  EXPECT_EQ(todoDia->text(), QStringLiteral("Todo Dia"));
  EXPECT_EQ(porHoras->text(), QStringLiteral("Nº Horas :"));
  EXPECT_TRUE(todoDia->isVisible() && todoDia->isEnabled() && todoDia->isChecked());
  EXPECT_FALSE(duracao->isVisible());
  EXPECT_FALSE(horas->isEnabled());
  QTest::mouseClick(porHoras, Qt::LeftButton);
  EXPECT_TRUE(porHoras->isChecked() && !todoDia->isChecked());
  EXPECT_EQ(duracao->currentIndex(), 1);
  EXPECT_TRUE(horas->isEnabled());
  EXPECT_EQ(horas->value(), 8.0);
  EXPECT_EQ(inicio->text(), QStringLiteral("09:00"));
  escreveCaixa(horas, QStringLiteral("2"));
  inicio->setText(QStringLiteral("11:00"));
  QTest::mouseClick(todoDia, Qt::LeftButton);
  EXPECT_EQ(horas->value(), 8.0);
  EXPECT_EQ(inicio->text(), QStringLiteral("09:00"));
  EXPECT_FALSE(horas->isEnabled());
  QTest::mouseClick(porHoras, Qt::LeftButton);
  data->setDate(QDate(2026, 3, 11));
  EXPECT_EQ(horas->value(), 8.0) << "hours typed or kept stay with an entry by hours";
  // On the card the listings take the card's employee.
  EXPECT_EQ(
      textos(frmFaltas2006::ParametrosListagem(*janelaFaltas, false).mid(0, 2)),
      (QStringList{
          ligacao->scalar(QStringLiteral("SELECT NumPessoa FROM Funcionario WHERE IdPessoa = 1")).toString().trimmed(),
          ligacao->scalar(QStringLiteral("SELECT NomePessoa FROM Funcionario WHERE IdPessoa = 1"))
              .toString()
              .trimmed()}));
}

void FaltasFluxo::verificaDiaForaDoPeriodoOuDeParagem(QDateEdit *data, ScriptedDialogs &dialogos) {
  // The day check beside the date: a day outside the period is refused and the date goes back to the period's
  // first day; a day of the company calendar is asked about ("&Não" keeps the card); a day with an absence
  // opens it.
  exec("INSERT INTO CalendarioEmpresa (sData, TipoData, DescData, SiglaData) VALUES ('2026-03-19', 2, 'Paragem', "
       "'P')");
  exec("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, HoraDiaPessoa, "
       "DescontaFalta, JustificadaFalta, PerdeRefeicao) VALUES (1, 2, '2026-03-17', 0, 8, 8, 0, 1, 0)");
  const qint64 dia17 =
      ligacao->scalar(QStringLiteral("SELECT IdFalta FROM Faltas WHERE IdPessoa = 1 AND DataFalta = '2026-03-17'"))
          .toLongLong();
  auto *verifica = no<QPushButton>(janelaFaltas, "btSel_1");
  tecla(janelaFaltas, "ANULAR");
  data->setDate(QDate(2026, 4, 2));
  dialogos.acknowledge(QStringLiteral("Data indicada não pertence ao período seleccionado."));
  verifica->click();
  EXPECT_EQ(data->date(), QDate(2026, 3, 1));
  EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Marcar Falta"));
  data->setDate(QDate(2026, 3, 19));
  dialogos.answer(false, QStringLiteral("Dia marcado com dia de paragem no calendário da empresa!"));
  verifica->click();
  EXPECT_EQ(data->date(), QDate(2026, 3, 19));
  EXPECT_EQ(idDe(janelaFaltas), 0);
  janelaFaltas->CarregaLista(false);
  data->setDate(QDate(2026, 3, 17));
  verifica->click();
  EXPECT_EQ(idDe(janelaFaltas), dia17);
  EXPECT_EQ(janelaFaltas->Modo(), int(EstadoFicha::Modo::Consulta));
  EXPECT_EQ(no<QLabel>(janelaFaltas, "lblInfo")->text(), QStringLiteral("EDIÇÃO"));
  EXPECT_EQ(no<QComboBox>(janelaFaltas, "EcrCombo_0")->currentData().toInt(), 2);
  tecla(janelaFaltas, "LISTAR");
}

void FaltasFluxo::escolheOutroPeriodoComF6(ScriptedDialogs &dialogos) {
  // F6 on the list: another period, the dates offered too.
  bool escolheu = false;
  QTimer::singleShot(0, janelaFaltas, [&] {
    auto *p = qobject_cast<frmSelPeriodo *>(QApplication::activeModalWidget());
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->frData->isVisible());
    for (int i = 0; i < p->GridEX1->rowCount(); ++i)
      if (p->GridEX1->value(i, QStringLiteral("NumPeriodo")).toInt() == 4)
        p->GridEX1->setCurrentRow(i);
    escolheu = true;
    p->botao[0]->click();
  });
  QTest::keyClick(janelaFaltas->Grelha()->tableView(), Qt::Key_F6);
  EXPECT_TRUE(escolheu);
  EXPECT_EQ(frmFaltas2006::Periodo(*janelaFaltas)->Numero(), 4);
  EXPECT_EQ(frmFaltas2006::ParametrosListagem(*janelaFaltas, false).value(2).toString(), QStringLiteral("2026-04-01"));
  // Its help topic.
  tecla(janelaFaltas, "HELP");
  ASSERT_EQ(dialogos.helps().size(), 1);
  EXPECT_EQ(dialogos.helps().at(0).helpId, 10041);
}

} // namespace mainteste

namespace {

// The absences window's own parts as a clerk meets them: the notice and the
// period dialog at the opening, the card proposing the schedule's hours and
// start for a whole day, the configured listings of the side bar (the
// window's form only) with the card's or the list row's employee and the
// period, the map listing not installed told in the window's words, and F6
// choosing another period.
TEST_P(FaltasFluxo, TheAbsencesWindowProposesTheScheduleAndRunsItsListings) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO HorarioDia (IdHorario, DiaHDia, TipoHDia, SeqHDia, IniHDia, FimHDia) VALUES (50, 3, 0, 1, "
       "'09:00', '13:00'), (50, 3, 0, 2, '14:00', '18:00'), (50, 4, 0, 1, '14:00', '17:30')");
  exec("UPDATE Funcionario SET IdHorario = 50 WHERE IdPessoa = 1");
  exec("DELETE FROM Listagens");
  exec("INSERT INTO Listagens (NumListagem, NomeMenuListagem, FormListagem, TodosListagem, TemListagem) VALUES "
       "(77, 'Faltas por Secção', 4, 1, 1), (78, 'Férias por Secção', 5, 1, 1)");
  QList<int> corridas;
  frmMain::servicos().abreListagem = [&](frmMain::PedidoListagem &p) { corridas << p.numero; };
  frmMain &m = principal();
  janelaFaltas = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(janelaFaltas, nullptr);

  ASSERT_NO_FATAL_FAILURE(correListagensDaBarra(corridas, dialogos));
  QDateEdit *data = nullptr;
  ASSERT_NO_FATAL_FAILURE(propoeHorarioDoDia(data));
  ASSERT_NO_FATAL_FAILURE(verificaDiaForaDoPeriodoOuDeParagem(data, dialogos));
  ASSERT_NO_FATAL_FAILURE(escolheOutroPeriodoComF6(dialogos));
  frmMain::servicos().abreListagem = nullptr;
  EXPECT_EQ(dialogos.pending(), 0);
}

// The absences card as its screen modes lead the clerk: the employee chosen
// in the picker shows his first day of the period ("Consulta"), a row of his
// day list shows its day, a change of date waits for the day check, a
// checked day opens ("NOVA"), the saved day shows again with the day list on
// it and the date focused; the picker taking the focus empties the card; an
// employee whose slip is processed is told so when he is chosen, and his
// days cannot change.
TEST_P(FaltasFluxo, TheCardFollowsItsScreenModesFromTheEmployeeChosenToTheDaySaved) {
  ScriptedDialogs dialogos;
  // The workstation's day, far from the working date: a new card and the save take it.
  RelogioFixo relogio{QDateTime(QDate(2031, 7, 9), QTime(10, 30))};
  Sessao::atual().relogio = &relogio;
  const auto repoe = qScopeGuard([] { Sessao::atual().relogio = &Relogio::sistema(); });
  // Two employees with no day of their own yet: the first gets two absences, the second a processed slip of March.
  const QString livres =
      QStringLiteral("SELECT MIN(IdPessoa) FROM Funcionario WHERE IdPessoa > ? AND IdPessoa NOT IN "
                     "(SELECT IdPessoa FROM Faltas) AND IdPessoa NOT IN (SELECT IdPessoa FROM Ferias)");
  const int um = ligacao->scalar(livres, {1}).toInt();
  const int outro = ligacao->scalar(livres, {um}).toInt();
  ASSERT_GT(outro, um);
  ASSERT_TRUE(
      ligacao->exec(QStringLiteral("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, "
                                   "NumHorasFalta, HoraDiaPessoa, DescontaFalta, JustificadaFalta, PerdeRefeicao, "
                                   "Registo) VALUES (?, 1, '2026-03-06', 0, 8, 8, 1, 0, 0, '2026-02-27'), (?, 2, "
                                   "'2026-03-09', 1, 3, 8, 0, 1, 0, '2026-02-28')"),
                    {um, um}));
  ASSERT_TRUE(ligacao->exec(
      QStringLiteral("INSERT INTO Recibos (IdPessoa, NumPeriodo, EstadoRecibo, TipoRecibo) VALUES (?, 3, 1, 0)"),
      {outro}));
  frmMain &m = principal();
  janelaFaltas = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(janelaFaltas, nullptr);
  RecordWindow *w = janelaFaltas;
  tecla(w, "NOVO");
  ASSERT_TRUE(w->FichaVisivel());
  w->window()->activateWindow();
  auto *pessoa = no<QComboBox>(w, "EcrCodigo");
  auto *data = no<QDateEdit>(w, "EcrData_0");
  auto *info = no<QLabel>(w, "lblInfo");
  EXPECT_EQ(ecraDe(w), QStringLiteral("10000000010")) << "opened with no employee";
  EXPECT_FALSE(w->Codigo()->isVisible()) << "the employee is chosen in the picker, not typed";
  dialogos.acknowledge(QStringLiteral("Funcionário não seleccionado."));
  no<QPushButton>(w, "btSel_0")->click();
  EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Registo de Faltas"));

  // The first: his two days below the card, the first one on it.
  escolhePessoa(w, um);
  ASSERT_EQ(diasDe(w)->rowCount(), 2);
  EXPECT_EQ(data->date(), QDate(2026, 3, 6));
  EXPECT_EQ(info->text(), QStringLiteral("Consulta"));
  EXPECT_EQ(ecraDe(w), QStringLiteral("11111001111")) << "a stored day shown";
  EXPECT_FALSE(no<QCheckBox>(w, "EcrRecibo")->isChecked());
  EXPECT_EQ(no<QDateEdit>(w, "EcrData_1")->date(), QDate(2026, 2, 27)) << "the day it was recorded";
  diasDe(w)->setCurrentRow(diasDe(w)->findRow(QStringLiteral("DataFalta"), [](const QVariant &v) {
    return v.toString().startsWith(QLatin1String("2026-03-09"));
  }));
  assenta();
  EXPECT_EQ(data->date(), QDate(2026, 3, 9));
  EXPECT_EQ(no<QComboBox>(w, "EcrCombo_0")->currentData().toInt(), 2);
  // Edited: only saving or cancelling; cancelled, the day list's day shows again.
  no<QCheckBox>(w, "EcrFlag_0")->click();
  EXPECT_EQ(ecraDe(w), QStringLiteral("00100110101"));
  tecla(w, "ANULAR");
  EXPECT_EQ(data->date(), QDate(2026, 3, 9));
  EXPECT_FALSE(no<QCheckBox>(w, "EcrFlag_0")->isChecked());
  EXPECT_EQ(ecraDe(w), QStringLiteral("11111001111"));

  // Another date: no longer the stored day, nothing to type until it is checked.
  data->setDate(QDate(2026, 3, 20));
  QApplication::processEvents();
  EXPECT_EQ(idDe(w), 0);
  EXPECT_EQ(ecraDe(w), QStringLiteral("01000010000")) << "waiting for the day check";
  verificaDia(w, QDate());
  EXPECT_EQ(info->text(), QStringLiteral("NOVA"));
  EXPECT_EQ(ecraDe(w), QStringLiteral("00100110100")) << "a checked day opened";
  EXPECT_FALSE(data->isVisible());
  EXPECT_TRUE(no<QLineEdit>(w, "VerData")->isVisible());
  EXPECT_EQ(no<QLineEdit>(w, "VerData")->text(), QStringLiteral("20-03-2026")) << "the closed date shows as text";
  EXPECT_EQ(no<QDateEdit>(w, "EcrData_1")->date(), QDate(2031, 7, 9));
  escolheLista(no<QComboBox>(w, "EcrCombo_0"), 1);
  w->Botao(0)->click();
  ASSERT_GT(idDe(w), 0);
  assenta();
  EXPECT_EQ(info->text(), QStringLiteral("Consulta"));
  ASSERT_EQ(diasDe(w)->rowCount(), 3);
  EXPECT_EQ(diasDe(w)->value(diasDe(w)->currentRow(), QStringLiteral("IdFalta")).toLongLong(), idDe(w))
      << "the day list settles on the saved day";
  EXPECT_EQ(QApplication::focusWidget(), data);
  EXPECT_EQ(
      ligacao->scalar(QStringLiteral("SELECT Registo FROM Faltas WHERE IdFalta = ?"), {idDe(w)}).toString().left(10),
      QStringLiteral("2031-07-09"));
  // A second absence on the day shown opens at once.
  no<QPushButton>(w, "btNova")->click();
  EXPECT_EQ(idDe(w), 0);
  EXPECT_EQ(data->date(), QDate(2026, 3, 20));
  EXPECT_EQ(info->text(), QStringLiteral("NOVA"));
  EXPECT_EQ(ecraDe(w), QStringLiteral("00100110110")) << "the period as the day shown left it";
  tecla(w, "ANULAR");

  // The picker taking the focus: the card and the day list emptied, the picker still showing him.
  const QString mostrado = pessoa->currentText();
  pessoa->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(diasDe(w)->rowCount(), 0);
  EXPECT_EQ(pessoa->currentText(), mostrado);
  EXPECT_EQ(ecraDe(w), QStringLiteral("10000000010"));

  // The other, whose slip of March is processed: told when he is chosen; his (empty) card takes nothing.
  dialogos.acknowledge(QStringLiteral("Funcionário com recibos processados.\nNão pode alterar registo de faltas."));
  escolhePessoa(w, outro);
  EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Marcação de Faltas"));
  EXPECT_EQ(info->text(), QStringLiteral("-x-"));
  EXPECT_TRUE(no<QCheckBox>(w, "EcrRecibo")->isChecked());
  EXPECT_TRUE(no<QCheckBox>(w, "EcrRecibo")->isEnabled());
  EXPECT_EQ(ecraDe(w), QStringLiteral("10010000010")) << "his date cannot change either";
  // The picker taking the focus again lets him go: "Com Recibo" greyed, nothing of his left on the card.
  w->Botao(4)->setFocus();
  pessoa->setFocus();
  QApplication::processEvents();
  EXPECT_FALSE(no<QCheckBox>(w, "EcrRecibo")->isChecked());
  EXPECT_FALSE(no<QCheckBox>(w, "EcrRecibo")->isEnabled());
  EXPECT_EQ(ecraDe(w), QStringLiteral("10000000010"));
  EXPECT_EQ(dialogos.pending(), 0);
}

// Leaving the card asks only when something would be lost: a day edited, or a
// new day the day check opened though nothing was typed yet; a stored day
// checked and opened unchanged ("EDIÇÃO", "&Gravar" on) asks nothing on the
// list, F12, the side bar's "Consulta" or on closing.
TEST_P(FaltasFluxo, TheCardAsksBeforeLeavingOnlyANewOrAnEditedDay) {
  ScriptedDialogs dialogos;
  const int um = ligacao
                     ->scalar(QStringLiteral("SELECT MIN(IdPessoa) FROM Funcionario WHERE IdPessoa > 1 AND IdPessoa "
                                             "NOT IN (SELECT IdPessoa FROM Faltas)"))
                     .toInt();
  ASSERT_GT(um, 1);
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, "
                                           "NumHorasFalta, HoraDiaPessoa, DescontaFalta, JustificadaFalta, "
                                           "PerdeRefeicao) VALUES (?, 1, '2026-03-06', 0, 8, 8, 1, 0, 0)"),
                            {um}));
  frmMain &m = principal();
  const auto consulta = [](RecordWindow *w) {
    emit w->Barra()->groupClicked(QStringLiteral("LISTA"));
    QApplication::processEvents();
  };
  const auto f12 = [](RecordWindow *w) {
    QWidget *f = QApplication::focusWidget();
    QTest::keyClick(f && w->isAncestorOf(f) ? f : w, Qt::Key_F12);
    QApplication::processEvents();
  };
  const auto aoCartao = [this](RecordWindow *w) {
    if (!w->FichaVisivel())
      tecla(w, "FICHA");
    ASSERT_TRUE(w->FichaVisivel());
  };

  // His stored day checked: open for change, nothing typed.
  janelaFaltas = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(janelaFaltas, nullptr);
  RecordWindow *w = janelaFaltas;
  tecla(w, "NOVO");
  w->window()->activateWindow();
  escolhePessoa(w, um);
  verificaDia(w, QDate(2026, 3, 6));
  ASSERT_EQ(no<QLabel>(w, "lblInfo")->text(), QStringLiteral("EDIÇÃO"));
  ASSERT_TRUE(w->Botao(0)->isEnabled());
  tecla(w, "LISTAR");
  EXPECT_FALSE(w->FichaVisivel());
  EXPECT_EQ(dialogos.messages().size(), 0);
  aoCartao(w);
  escolhePessoa(w, um);
  verificaDia(w, QDate(2026, 3, 6));
  ASSERT_EQ(no<QLabel>(w, "lblInfo")->text(), QStringLiteral("EDIÇÃO"));
  EXPECT_TRUE(w->close()) << "an unchanged day closes without a question";
  EXPECT_EQ(dialogos.messages().size(), 0);
  QApplication::processEvents();

  // A new day just opened: each way off the card asks once, and "Cancelar" keeps it.
  janelaFaltas = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(janelaFaltas, nullptr);
  w = janelaFaltas;
  novoDia(w, um, QDate(2026, 3, 20));
  ASSERT_FALSE(HasFatalFailure());
  dialogos.answer(false, QStringLiteral("Alteração de dados não estão gravadas.\rDeseja Continuar ?"));
  tecla(w, "LISTAR");
  dialogos.answer(false, QStringLiteral("Alteração de dados não estão gravadas.\rDeseja Continuar ?"));
  consulta(w);
  dialogos.answer(false, QStringLiteral("Alterações de dados não estão gravadas. \rDeseja Continuar ?"));
  f12(w);
  dialogos.answer(false, QStringLiteral("Confirma a saída ?"));
  EXPECT_FALSE(w->close());
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.messages().size(), 4) << "one question for each";
  for (const ScriptedDialogs::Shown &q : dialogos.messages()) {
    EXPECT_EQ(q.kind, CV2004RotinasBase::PerguntaOkCancelar) << q.text.toStdString();
    EXPECT_EQ(q.caption, QStringLiteral("Faltas de Funcionários"));
  }
  EXPECT_TRUE(w->FichaVisivel());
  EXPECT_EQ(no<QLabel>(w, "lblInfo")->text(), QStringLiteral("NOVA"));
  // "OK" leaves it.
  dialogos.answer(true, QStringLiteral("Deseja Continuar ?"));
  tecla(w, "LISTAR");
  EXPECT_FALSE(w->FichaVisivel());
  EXPECT_EQ(dialogos.messages().size(), 5);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Faltas WHERE IdPessoa = ?"), {um}).toInt(), 1);
}

// The holidays card's day check: a day of the company calendar is refused, a
// day of one of his absences is asked about; only a day let through opens.
TEST_P(FaltasFluxo, TheHolidaysDayCheckRefusesACompanyDayAndAsksAboutAnAbsence) {
  estado = utilizador({64, 65});
  ScriptedDialogs dialogos;
  exec("INSERT INTO CalendarioEmpresa (sData, TipoData, DescData, SiglaData) VALUES ('2026-03-19', 2, 'Paragem', "
       "'P')");
  exec("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, HoraDiaPessoa, "
       "DescontaFalta, JustificadaFalta, PerdeRefeicao) VALUES (1, 1, '2026-03-18', 0, 8, 8, 1, 0, 0)");
  frmMain &m = principal();
  RecordWindow *w = abreDias(m, 10, "Registo de Fér&ias");
  ASSERT_NE(w, nullptr);
  tecla(w, "NOVO");
  w->window()->activateWindow();
  EXPECT_EQ(ecraDe(w), QStringLiteral("10-0000001-")) << "no employee: no calendar either";
  escolhePessoa(w, 1);
  ASSERT_EQ(w->Modo(), int(EstadoFicha::Modo::NovoComCodigo)) << "no holiday of his in March";
  EXPECT_EQ(no<QLabel>(w, "lblInfo")->text(), QStringLiteral("-x-"));
  EXPECT_EQ(ecraDe(w), QStringLiteral("11-1000011-")) << "the holidays' calendar follows the employee";
  dialogos.acknowledge(QStringLiteral("Data indicada está como dia de paragem no calendário da empresa."));
  verificaDia(w, QDate(2026, 3, 19));
  EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Marcar Férias"));
  EXPECT_EQ(ecraDe(w), QStringLiteral("01-0001000-")) << "still waiting for a day";
  dialogos.answer(false, QStringLiteral("Tem faltas marcadas nesta data."));
  verificaDia(w, QDate(2026, 3, 18));
  EXPECT_FALSE(w->Botao(0)->isEnabled());
  dialogos.answer(true, QStringLiteral("Tem faltas marcadas nesta data."));
  verificaDia(w, QDate());
  EXPECT_EQ(no<QLabel>(w, "lblInfo")->text(), QStringLiteral("NOVA"));
  EXPECT_EQ(ecraDe(w), QStringLiteral("00-0011010-"));
  auto *horas = no<QDoubleSpinBox>(w, "EcrValor_0");
  EXPECT_EQ(horas->value(), 0.0) << "a whole holiday shows no hours";
  // The duration is chosen with its two options: "Nº Horas :" makes the hours
  // editable from 0, "Todo Dia" sets them back to 0.
  auto *todoDia = no<QRadioButton>(w, "EcrOpt_0");
  auto *porHoras = no<QRadioButton>(w, "EcrOpt_1");
  EXPECT_EQ(todoDia->text(), QStringLiteral("Todo Dia"));
  EXPECT_EQ(porHoras->text(), QStringLiteral("Nº Horas :"));
  EXPECT_TRUE(todoDia->isVisible() && todoDia->isEnabled() && todoDia->isChecked());
  EXPECT_FALSE(no<QComboBox>(w, "EcrOpt")->isVisible());
  EXPECT_FALSE(horas->isEnabled());
  QTest::mouseClick(porHoras, Qt::LeftButton);
  EXPECT_TRUE(porHoras->isChecked() && !todoDia->isChecked());
  ASSERT_TRUE(horas->isEnabled());
  EXPECT_EQ(horas->value(), 0.0);
  escreveCaixa(horas, QStringLiteral("4"));
  QTest::mouseClick(todoDia, Qt::LeftButton);
  EXPECT_EQ(horas->value(), 0.0);
  EXPECT_FALSE(horas->isEnabled());
  w->Botao(0)->click();
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Ferias WHERE IdPessoa = 1 AND sData = '2026-03-18'"))
                .toInt(),
            1);
  EXPECT_EQ(dialogos.pending(), 0);
}

} // namespace

namespace mainteste {

void FaltasFluxo::confirmaDicasEBarraLateral(RecordWindow *w) {
  // The toolbar's tips.
  const std::pair<const char *, const char *> dicas[] = {{"GRAVAR", "Gravar"},
                                                         {"REFRESCAR", "Refrescar"},
                                                         {"COLUNAS", "Colunas"},
                                                         {"AGRUPAR", "Grupos Sim/Não"},
                                                         {"PREVIEW", "Pré-Visualizar Impressão"},
                                                         {"LAYOUT", "Guardar Vista"},
                                                         {"MOVETOP", "Primeiro"},
                                                         {"MOVEPREV", "Anterior"},
                                                         {"MOVENEXT", "Seguinte"},
                                                         {"MOVEBOTTOM", "Último"},
                                                         {"HELP", "Ajuda"},
                                                         {"SAIR", "Fechar"}};
  for (const auto &[chave, dica] : dicas)
    EXPECT_EQ(w->Tecla(QString::fromLatin1(chave))->toolTip(), QString::fromUtf8(dica)) << chave;
  // The side bar's groups in their order.
  const auto itens = [w](const char *grupo) {
    QStringList r;
    if (const ButtonBarGroup *g = w->Barra()->group(QString::fromLatin1(grupo)))
      for (const ButtonBarItem &i : g->items)
        r << i.key;
    return r;
  };
  EXPECT_EQ(itens("FICHA"), (QStringList{"GERAL", "OUTROS", "CAL"}));
  EXPECT_EQ(itens("LISTA"), (QStringList{"DATA", "GRUPO", "ABRIR", "FECHAR", "LISTAGEM"}));
  // "Outros Dados" from the side bar: nothing while no employee is chosen, the tab once one is.
  {
    tecla(w, "NOVO");
    ASSERT_TRUE(w->FichaVisivel());
    w->window()->activateWindow();
    const ButtonBarItem *outros = w->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("OUTROS"));
    ASSERT_NE(outros, nullptr);
    emit w->Barra()->itemClicked(QStringLiteral("FICHA"), *outros);
    EXPECT_EQ(w->Pastas()->currentIndex(), 0);
    escolhePessoa(w, 2);
    emit w->Barra()->itemClicked(QStringLiteral("FICHA"), *outros);
    EXPECT_EQ(w->Pastas()->currentIndex(), 1);
    w->Pastas()->setCurrentIndex(0);
    tecla(w, "LISTAR");
    ASSERT_FALSE(w->FichaVisivel());
  }
}

// The period list's columns (the audit ones among them, hidden but offered), its title and headings.
void FaltasFluxo::confirmaColunasETituloDaLista(RecordWindow *w) {
  struct Coluna {
    const char *chave;
    bool mostrada;
  };
  for (const Coluna &k : {Coluna{"HrIniFalta", false}, Coluna{"CodBalancoSocial", false}, Coluna{"ObsFalta", false},
                          Coluna{"Registo", true}, Coluna{"ControloUser", false}, Coluna{"ControloData", false}}) {
    const QString chave = QString::fromLatin1(k.chave);
    ASSERT_GE(w->Grelha()->columnIndex(chave), 0) << k.chave;
    EXPECT_EQ(w->Grelha()->column(chave).visible, k.mostrada) << k.chave;
  }
  EXPECT_EQ(w->Grelha()->column(QStringLiteral("Registo")).format, QStringLiteral("dd-MM-yyyy"));
  // The code, the absence type, then the date and its weekday.
  EXPECT_EQ(ordemMostrada(w->Grelha(), kDataETipo),
            (QStringList{QStringLiteral("NumPessoa"), QStringLiteral("CodTipoFalta"), QStringLiteral("DataFalta"),
                         QStringLiteral("DiaSem"), QStringLiteral("TodoDia")}));
  // The hours take the grid's own default width.
  EXPECT_EQ(w->Grelha()->column(QStringLiteral("NumHorasFalta")).width, GridColumn{}.width);
  // The list's title: the period over its days; its default print headings.
  {
    EXPECT_EQ(no<QLabel>(w, "LblTitulo_0")->text(),
              QStringLiteral("Período seleccionado: ") +
                  ligacao->scalar(QStringLiteral("SELECT DescPeriodo FROM Periodo WHERE NumPeriodo = 3"))
                      .toString()
                      .trimmed() +
                  QStringLiteral("\r\n Faltas do Dia ") +
                  QLocale::system().toString(QDate(2026, 3, 1), QLocale::ShortFormat) + QStringLiteral(" a ") +
                  QLocale::system().toString(QDate(2026, 3, 31), QLocale::ShortFormat));
    EXPECT_EQ(w->Grelha()->printSettings().header1, QStringLiteral("\rLista de Faltas de Funcionários"));
    EXPECT_EQ(w->Grelha()->printSettings().header3, QStringLiteral("FALTAS DE FUNCIONÁRIOS"));
  }
}

// A new day of employee 1 on 10 March: the card's captions and the period's status on its title.
void FaltasFluxo::confirmaLegendasEEstadoDoCartao(RecordWindow *w) {
  novoDia(w, 1, QDate(2026, 3, 10));
  // The day list: the date and its weekday before the absence type.
  EXPECT_EQ(ordemMostrada(diasDe(w), kDataETipo),
            (QStringList{QStringLiteral("DataFalta"), QStringLiteral("DiaSem"), QStringLiteral("CodTipoFalta"),
                         QStringLiteral("TodoDia")}));
  ASSERT_FALSE(HasFatalFailure());
  // The card's captions, each beside its field.
  {
    const std::pair<const char *, const char *> legendas[] = {
        {"EcrData_0", " Data Falta "},  {"EcrData_1", " Registo "},
        {"EcrCombo_0", " Tipo "},       {"EcrHora_0", "Inicio"},
        {"EcrTxt_0", " Observações :"}, {"EcrCombo_1", "Classificação Balanço Social :"}};
    for (const auto &[nome, legenda] : legendas) {
      QWidget *campo = no<QWidget>(w, nome);
      QString texto;
      for (const QLabel *l : w->findChildren<QLabel *>())
        if (l->buddy() == campo)
          texto = l->text();
      EXPECT_EQ(texto, QString::fromUtf8(legenda)) << nome;
    }
  }
  // The period's status stands at the right end of the card's title, centred on it.
  auto *titulo = no<QLabel>(w, "LblTitulo_1");
  auto *status = no<QFrame>(w, "frStatus");
  ASSERT_TRUE(status->isVisible());
  const QRect t = titulo->geometry(), f = status->geometry();
  EXPECT_LE(f.right(), t.right());
  EXPECT_GT(f.left(), t.left() + t.width() / 2);
  EXPECT_LE(std::abs(f.center().y() - t.center().y()), 1);
  EXPECT_TRUE(no<QCheckBox>(w, "EcrAberto")->isChecked());
  EXPECT_TRUE(no<QCheckBox>(w, "EcrActivo")->isChecked());
}

// The fields' own Enter and Ctrl+Enter.
void FaltasFluxo::confirmaEnterDosCampos(RecordWindow *w) {
  auto *todoDia = no<QRadioButton>(w, "EcrOpt_0");
  auto *porHoras = no<QRadioButton>(w, "EcrOpt_1");
  auto *obs = no<QLineEdit>(w, "EcrTxt_0");
  QTabWidget *pastas = w->Pastas();
  // "Todo Dia": Enter goes to "&Gravar", Ctrl+Enter to the class on "Outros Dados".
  todoDia->setFocus();
  QTest::keyClick(todoDia, Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), w->Botao(0));
  todoDia->setFocus();
  QTest::keyClick(todoDia, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(pastas->currentIndex(), 1);
  EXPECT_EQ(QApplication::focusWidget(), no<QComboBox>(w, "EcrCombo_1"));
  // The observations: Enter inserts nothing and goes two fields on, Ctrl+Enter back to the type on "Geral".
  obs->setFocus();
  QTest::keyClicks(obs, QStringLiteral("Consulta"));
  QTest::keyClick(obs, Qt::Key_Return);
  EXPECT_NE(QApplication::focusWidget(), obs);
  EXPECT_EQ(obs->text(), QStringLiteral("Consulta"));
  obs->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(obs->selectedText(), QStringLiteral("Consulta")) << "taking the focus selects the whole text";
  QTest::keyClick(obs, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(pastas->currentIndex(), 0);
  EXPECT_EQ(QApplication::focusWidget(), no<QComboBox>(w, "EcrCombo_0"));
  // "Nº Horas :": Enter moves on; Ctrl+Enter does nothing.
  QTest::mouseClick(porHoras, Qt::LeftButton);
  porHoras->setFocus();
  QTest::keyClick(porHoras, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(QApplication::focusWidget(), porHoras);
  EXPECT_EQ(pastas->currentIndex(), 0);
  QTest::keyClick(porHoras, Qt::Key_Return);
  EXPECT_NE(QApplication::focusWidget(), porHoras);
  EXPECT_NE(QApplication::focusWidget(), w->Botao(0));
  EXPECT_TRUE(porHoras->isChecked()) << "Enter chooses nothing";
}

} // namespace mainteste

namespace {

// The card's details: the fields' own Enter and Ctrl+Enter, the period's
// status at the right end of the card's title, and the period list's columns
// (the audit ones among them, hidden but offered).
TEST_P(FaltasFluxo, TheCardsKeysStatusAndListColumnsAreThePeriodLists) {
  ScriptedDialogs dialogos;
  frmMain &m = principal();
  janelaFaltas = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(janelaFaltas, nullptr);
  RecordWindow *w = janelaFaltas;
  ASSERT_NO_FATAL_FAILURE(confirmaDicasEBarraLateral(w));
  ASSERT_NO_FATAL_FAILURE(confirmaColunasETituloDaLista(w));
  ASSERT_NO_FATAL_FAILURE(confirmaLegendasEEstadoDoCartao(w));
  ASSERT_NO_FATAL_FAILURE(confirmaEnterDosCampos(w));
}

// F11 on the absences' day list hands the picker back for another employee,
// but not while the card holds changes.
TEST_P(FaltasFluxo, F11OnTheAbsencesDayListLetsAnotherEmployeeBeChosen) {
  exec("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, HoraDiaPessoa, "
       "DescontaFalta, JustificadaFalta, PerdeRefeicao) VALUES (2, 1, '2026-03-12', 0, 8, 8, 1, 0, 0), (2, 1, "
       "'2026-03-11', 1, 2, 8, 1, 0, 0)");
  ScriptedDialogs dialogos;
  frmMain &m = principal();
  RecordWindow *w = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(w, nullptr);
  tecla(w, "NOVO");
  w->window()->activateWindow();
  escolhePessoa(w, 2);
  LayoutGrid *g = diasDe(w);
  ASSERT_EQ(g->rowCount(), 2);
  auto *pessoa = no<QComboBox>(w, "EcrCodigo");
  // An edit pending: F11 does nothing.
  no<QCheckBox>(w, "EcrFlag_2")->click();
  ASSERT_TRUE(w->DadosAlterados());
  g->tableView()->setFocus();
  QTest::keyClick(g->tableView(), Qt::Key_F11);
  EXPECT_FALSE(pessoa->hasFocus());
  EXPECT_EQ(g->rowCount(), 2);
  tecla(w, "ANULAR");
  assenta();
  ASSERT_FALSE(w->DadosAlterados());
  g->tableView()->setFocus();
  QTest::keyClick(g->tableView(), Qt::Key_F11);
  assenta();
  EXPECT_TRUE(pessoa->hasFocus());
  EXPECT_EQ(g->rowCount(), 0) << "the card emptied for another choice";
  EXPECT_EQ(dialogos.pending(), 0);
}

// The holidays card whose employee has a processed slip lets him go when the
// picker takes the focus again: "Com Recibo" greyed and unticked, the month
// calendar no longer offered, nothing of his left on the card.
TEST_P(FaltasFluxo, TheHolidaysCardLetsAProcessedEmployeeGoWhenThePickerTakesTheFocus) {
  estado = utilizador({64, 65});
  ScriptedDialogs dialogos;
  ASSERT_TRUE(ligacao->exec(
      QStringLiteral("INSERT INTO Recibos (IdPessoa, NumPeriodo, EstadoRecibo, TipoRecibo) VALUES (3, 3, 1, 0)")));
  frmMain &m = principal();
  RecordWindow *w = abreDias(m, 10, "Registo de Fér&ias");
  ASSERT_NE(w, nullptr);
  tecla(w, "NOVO");
  ASSERT_TRUE(w->FichaVisivel());
  w->window()->activateWindow();
  auto *pessoa = no<QComboBox>(w, "EcrCodigo");
  auto *recibo = no<QCheckBox>(w, "EcrRecibo");
  auto *calendario = no<QPushButton>(w, "botao_6");
  const QString semPessoa = ecraDe(w);
  EXPECT_FALSE(calendario->isEnabled()) << "opened with no employee";
  dialogos.acknowledge(QStringLiteral("Funcionário com recibos processados.\nNão pode alterar registo de Férias."));
  escolhePessoa(w, 3);
  EXPECT_TRUE(recibo->isChecked());
  EXPECT_TRUE(recibo->isEnabled());
  EXPECT_TRUE(calendario->isEnabled()) << "his days can be seen on the calendar";
  w->Botao(4)->setFocus();
  pessoa->setFocus();
  QApplication::processEvents();
  EXPECT_EQ(ecraDe(w), semPessoa);
  EXPECT_FALSE(recibo->isChecked());
  EXPECT_FALSE(recibo->isEnabled());
  EXPECT_FALSE(calendario->isEnabled());
  EXPECT_EQ(diasDe(w)->rowCount(), 0);
  EXPECT_EQ(dialogos.pending(), 0);
}

} // namespace
