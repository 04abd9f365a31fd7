// The calendars of the absences window and the holiday plan of the real main
// window, on both engines: the right the marking needs, the calendar worked
// from the keyboard and its day panel with the mouse, the period picker, and the plan marked for a section,
// deleted for a range and worked by its lists' keys.
#include "FaltasFluxo.h"
#include "ImagensBarra.h"

#include <QAction>
#include <QMenu>
#include <QProgressBar>
#include <QScopeGuard>
#include <QSet>
#include <QTime>

using namespace mainteste;

namespace {

// Marking on the calendar writes absences: a clerk without the right (64) is
// refused when he asks for the calendar, and nothing is written; with it, the
// calendar opens and saves his marks.
TEST_P(FaltasFluxo, TheCalendarMarksNothingForAClerkWithoutTheAbsencesRight) {
  ScriptedDialogs dialogos;
  frmMain &m = principal();
  ASSERT_TRUE(m.isActiveWindow());
  janelaFaltas = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(janelaFaltas, nullptr);
  novoDia(janelaFaltas, 1);
  ASSERT_FALSE(HasFatalFailure());
  escolheLista(no<QComboBox>(janelaFaltas, "EcrCombo_0"), 1);
  const int antes = ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Faltas")).toInt();

  estado = utilizador({65});
  bool abriu = false;
  QTimer::singleShot(0, janelaFaltas, [&] {
    if (auto *cal = qobject_cast<frmMarcaDiasCal *>(QApplication::activeModalWidget())) {
      abriu = true;
      cal->botao[1]->click();
    }
  });
  dialogos.acknowledge(QStringLiteral("Não tem permissão para utilizar esta opção."));
  botaoCalendario()->click();
  QApplication::processEvents();
  ASSERT_FALSE(abriu);
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_FALSE(dialogos.messages().isEmpty());
  EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Faltas de Funcionários"));
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Faltas")).toInt(), antes);

  estado = utilizador({64});
  const qsizetype vistas = dialogos.messages().size();
  noCalendario([&](frmMarcaDiasCal *cal) {
    clica(cal, QDate(2026, 3, 16));
    clica(cal, QDate(2026, 3, 17));
    ASSERT_TRUE(cal->botao[0]->isEnabled());
    cal->botao[0]->click();
    EXPECT_TRUE(cal->bOk);
  });
  EXPECT_EQ(dialogos.messages().size(), vistas) << "the save asks nothing";
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Faltas")).toInt(), antes + 2);
  EXPECT_EQ(faltas("2026-03-16", "2026-03-17"),
            (QStringList{QStringLiteral("2026-03-16 t1 d0 j0 s0 RUI"), QStringLiteral("2026-03-17 t1 d0 j0 s0 RUI")}));
}

// The day cells of March 2026 (1 March a Sunday) and April (1 April a
// Wednesday): 84 check boxes, each month's days from its first day's weekday
// in its own 42, captioned and coloured as the day record draws them; April's
// days, outside the period, disabled and no tab stop in the off-period colours;
// a click marks the day and leaves its box unticked, and in a period that
// cannot be changed only selects it. The window fits the screen of 1024 x 768.
TEST_P(FaltasFluxo, TheCalendarHas84DayCheckBoxesLaidOutByWeekday) {
  ScriptedDialogs dialogos;
  frmMain &m = principal();
  ASSERT_TRUE(m.isActiveWindow());
  janelaFaltas = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(janelaFaltas, nullptr);
  novoDia(janelaFaltas, 1);
  ASSERT_FALSE(HasFatalFailure());
  escolheLista(no<QComboBox>(janelaFaltas, "EcrCombo_0"), 1);
  noCalendario([&](frmMarcaDiasCal *cal) {
    EXPECT_LE(cal->frameGeometry().width(), 1024);
    EXPECT_LE(cal->frameGeometry().height(), 768);
    QSet<QCheckBox *> caixas;
    for (QCheckBox *c : cal->CtrDay0)
      caixas.insert(c);
    caixas.remove(nullptr);
    EXPECT_EQ(caixas.size(), 84);
    int dias = 0;
    for (QCheckBox *c : cal->findChildren<QCheckBox *>())
      dias += c->objectName().startsWith(QStringLiteral("CtrDay")) ? 1 : 0;
    EXPECT_EQ(dias, 84) << "two months: no third block";
    const QStringList semana{"Dom", "Seg", "Ter", "Qua", "Qui", "Sex", "Sab"};
    for (int d = 0; d < 7; ++d) {
      EXPECT_EQ(cal->CtrSem0[d]->text(), semana[d]);
      EXPECT_EQ(cal->CtrSem1[d]->text(), semana[d]);
    }
    EXPECT_EQ(cal->lblDescMes[0]->text(), QStringLiteral("Março"));
    EXPECT_EQ(cal->lblDescMes[1]->text(), QStringLiteral("Abril"));
    const MarcacaoFaltas &mf = cal->Marcacao();
    const QColor fora(224, 224, 224), foraLetra(255, 255, 255);
    for (int i = 0; i < 84; ++i) {
      QCheckBox *c = cal->CtrDay0[i];
      // March from cell 0, April from cell 42 + 3.
      const QDate d = i < 31 ? QDate(2026, 3, 1 + i) : i >= 45 && i < 75 ? QDate(2026, 4, i - 44) : QDate();
      SCOPED_TRACE(i);
      EXPECT_EQ(mf.Dia(i).data, d);
      EXPECT_FALSE(c->isChecked());
      if (i < 31) {
        EXPECT_EQ(c, cal->Celula(d));
        EXPECT_TRUE(c->isEnabled());
        EXPECT_EQ(c->focusPolicy(), Qt::StrongFocus);
        EXPECT_EQ(c->text(), mf.AspectoDia(i).legenda);
        EXPECT_EQ(c->toolTip(), mf.AspectoDia(i).dica);
        continue;
      }
      EXPECT_FALSE(c->isEnabled());
      EXPECT_EQ(c->focusPolicy(), Qt::NoFocus);
      EXPECT_EQ(c->text(), d.isValid() ? QString::number(d.day()) : QString());
      EXPECT_EQ(c->toolTip(), QString());
      EXPECT_EQ(c->palette().color(QPalette::Window), fora);
      EXPECT_EQ(c->palette().color(QPalette::WindowText), foraLetra);
    }
    // A plain Monday and Sunday of the period in their samples' colours, an April day in the off-period one.
    EXPECT_EQ(coresDoDia(cal, QDate(2026, 3, 16)), (QList<QColor>{QColor(255, 255, 255), QColor(255, 255, 255)}));
    EXPECT_EQ(coresDoDia(cal, QDate(2026, 3, 15)), (QList<QColor>{QColor(192, 192, 192), QColor(192, 192, 192)}));
    EXPECT_EQ(cal->CtrDay0[50]->grab().toImage().pixelColor(1, 1), fora);

    // A click marks the day and its box is left unticked, in a new absence's colours.
    QCheckBox *c = cal->Celula(QDate(2026, 3, 16));
    int toques = 0;
    QObject::connect(c, &QCheckBox::toggled, cal, [&] { ++toques; });
    clica(cal, QDate(2026, 3, 16));
    EXPECT_FALSE(c->isChecked());
    EXPECT_EQ(toques, 1) << "the tick the click put, taken off without a second toggle";
    EXPECT_TRUE(mf.Dia(mf.IndiceDia(QDate(2026, 3, 16))).marcado);
    EXPECT_EQ(c->text(), QStringLiteral("A"));
    EXPECT_EQ(c->toolTip(), QStringLiteral("Dia de Falta"));
    EXPECT_EQ(c->palette().color(QPalette::Window), QColor(255, 128, 0));
    EXPECT_EQ(c->palette().color(QPalette::WindowText), QColor(255, 255, 0));
    EXPECT_EQ(cal->DiaSeleccionado(), mf.IndiceDia(QDate(2026, 3, 16)));
    ASSERT_NO_FATAL_FAILURE(confereMoldura(cal, QDate(2026, 3, 16), QColor(255, 128, 0)));
    // Clicked again it is unmarked, still unticked.
    clica(cal, QDate(2026, 3, 16));
    EXPECT_FALSE(c->isChecked());
    EXPECT_FALSE(mf.Dia(mf.IndiceDia(QDate(2026, 3, 16))).marcado);
    EXPECT_EQ(c->text(), QStringLiteral("16"));

    // Closed meanwhile, the period cannot be changed: a click only selects the day, and leaves no tick either.
    clsPeriodo *periodo = frmFaltas2006::Periodo(*janelaFaltas);
    ASSERT_NE(periodo, nullptr);
    periodo->setEncerrado(true);
    const auto reabre = qScopeGuard([periodo] { periodo->setEncerrado(false); });
    clica(cal, QDate(2026, 3, 17));
    EXPECT_FALSE(cal->Celula(QDate(2026, 3, 17))->isChecked());
    EXPECT_FALSE(mf.Dia(mf.IndiceDia(QDate(2026, 3, 17))).marcado);
    EXPECT_EQ(cal->DiaSeleccionado(), mf.IndiceDia(QDate(2026, 3, 17)));
    EXPECT_EQ(cal->lblDia->text(), diaCurto(QDate(2026, 3, 17)));
  });
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(faltas("2026-03-01", "2026-03-31"), QStringList());
}

// Another workstation saves an absence on a day the clerk has marked since
// the calendar opened: "Gravar Alterações" is refused with the absence card's
// text naming the day, the calendar stays open with its marks, and nothing of
// the batch is written.
TEST_P(FaltasFluxo, TheCalendarRefusesADayAnotherWorkstationSavedMeanwhile) {
  ScriptedDialogs dialogos;
  frmMain &m = principal();
  ASSERT_TRUE(m.isActiveWindow());
  janelaFaltas = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(janelaFaltas, nullptr);
  novoDia(janelaFaltas, 1);
  ASSERT_FALSE(HasFatalFailure());
  escolheLista(no<QComboBox>(janelaFaltas, "EcrCombo_0"), 1);

  const QString texto = QStringLiteral("Outro posto de trabalho gravou entretanto uma falta deste funcionário no dia "
                                       "16-03-2026. A ficha fica como foi escrita: veja o que foi gravado antes de "
                                       "gravar de novo.");
  dialogos.acknowledge(texto);
  noCalendario([&](frmMarcaDiasCal *cal) {
    clica(cal, QDate(2026, 3, 16));
    clica(cal, QDate(2026, 3, 17));
    exec("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, HoraDiaPessoa, "
         "DescontaFalta, JustificadaFalta, PerdeRefeicao, ControloUser) VALUES (1, 2, '2026-03-16', 0, 8, 8, 1, 0, 1, "
         "'ANA')");
    cal->botao[0]->click();
    EXPECT_FALSE(cal->bOk);
    EXPECT_TRUE(cal->isVisible());
    EXPECT_TRUE(cal->Marcacao().Alterado());
    ASSERT_FALSE(dialogos.messages().isEmpty());
    EXPECT_EQ(dialogos.messages().last().text, texto);
    EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Marcação de Faltas - Calendário"));
  });
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(faltas("2026-03-16", "2026-03-17"), QStringList{QStringLiteral("2026-03-16 t2 d1 j0 s1 ANA")});
}

// The clerk unmarks on the calendar a day that held one absence when it
// opened, while another workstation adds a second one on its card: "Gravar
// Alterações" is refused with the card's text, and both absences stay.
TEST_P(FaltasFluxo, TheCalendarRefusesToUnmarkADayAnotherWorkstationAddedToMeanwhile) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, HoraDiaPessoa, "
       "DescontaFalta, JustificadaFalta, PerdeRefeicao, ControloUser) VALUES (1, 1, '2026-03-16', 1, 4, 8, 1, 0, 1, "
       "'RUI')");
  frmMain &m = principal();
  ASSERT_TRUE(m.isActiveWindow());
  janelaFaltas = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(janelaFaltas, nullptr);
  novoDia(janelaFaltas, 1, QDate(2026, 3, 17));
  ASSERT_FALSE(HasFatalFailure());
  escolheLista(no<QComboBox>(janelaFaltas, "EcrCombo_0"), 1);
  const QString texto = QStringLiteral("Outro posto de trabalho gravou entretanto uma falta deste funcionário no dia "
                                       "16-03-2026. A ficha fica como foi escrita: veja o que foi gravado antes de "
                                       "gravar de novo.");
  dialogos.acknowledge(texto);
  noCalendario([&](frmMarcaDiasCal *cal) {
    ASSERT_TRUE(cal->Marcacao().Dia(cal->Marcacao().IndiceDia(QDate(2026, 3, 16))).marcado);
    clica(cal, QDate(2026, 3, 16));
    ASSERT_FALSE(cal->Marcacao().Dia(cal->Marcacao().IndiceDia(QDate(2026, 3, 16))).marcado);
    exec("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, HoraDiaPessoa, "
         "DescontaFalta, JustificadaFalta, PerdeRefeicao, ControloUser) VALUES (1, 2, '2026-03-16', 1, 4, 8, 1, 0, 1, "
         "'ANA')");
    cal->botao[0]->click();
    EXPECT_FALSE(cal->bOk);
    EXPECT_TRUE(cal->isVisible());
    ASSERT_FALSE(dialogos.messages().isEmpty());
    EXPECT_EQ(dialogos.messages().last().text, texto);
  });
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(faltas("2026-03-16", "2026-03-16"),
            (QStringList{QStringLiteral("2026-03-16 t1 d1 j0 s1 RUI"), QStringLiteral("2026-03-16 t2 d1 j0 s1 ANA")}));
}

// The day panel's observations are selected whole as the box is entered,
// however it is entered; the absences window's own progress bar, passed to the
// calendar, follows the grid's load ("&Anular Alterações" loads it again: the
// cells, each date laid out, each row read, each cell drawn) and "Gravar
// Alterações" (every day record of the grid, one by one), shown while they run
// and hidden after.
TEST_P(FaltasFluxo, TheCalendarSelectsTheObservationsAndShowsTheLoadAndTheSaveOnTheCallersBar) {
  ScriptedDialogs dialogos;
  frmMain &m = principal();
  ASSERT_TRUE(m.isActiveWindow());
  janelaFaltas = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(janelaFaltas, nullptr);
  novoDia(janelaFaltas, 1);
  ASSERT_FALSE(HasFatalFailure());
  escolheLista(no<QComboBox>(janelaFaltas, "EcrCombo_0"), 1);
  auto *barra = no<QProgressBar>(janelaFaltas, "Barra");
  ASSERT_NE(barra, nullptr);
  noCalendario([&](frmMarcaDiasCal *cal) {
    EXPECT_EQ(cal->barra, barra);
    EXPECT_TRUE(barra->isHidden()) << "hidden once the grid is loaded";
    EXPECT_EQ(cal->findChildren<QProgressBar *>().size(), 0) << "the calendar has no bar of its own";
    QList<int> passos;
    bool visivel = true;
    const QMetaObject::Connection liga = QObject::connect(barra, &QProgressBar::valueChanged, cal, [&](int v) {
      passos << v;
      visivel = visivel && barra->isVisible();
    });
    // Reloaded: every date of the two months laid out, the rows of the three
    // tables over the period's days, then the 84 cells drawn.
    const MarcacaoFaltas &mf = cal->Marcacao();
    int datas = 0;
    QDate ini, fim;
    for (int i = 0; i < mf.NumCelulas(); ++i) {
      datas += mf.Dia(i).data.isValid() ? 1 : 0;
      if (mf.Dia(i).noPeriodo) {
        ini = ini.isValid() ? qMin(ini, mf.Dia(i).data) : mf.Dia(i).data;
        fim = qMax(fim, mf.Dia(i).data);
      }
    }
    ASSERT_EQ(mf.NumCelulas(), 84);
    clica(cal, QDate(2026, 3, 16));
    cal->botao[2]->click();
    const QVariantList d{ini.toString(Qt::ISODate), fim.toString(Qt::ISODate)};
    int linhas = 0;
    for (const char *t : {"SELECT COUNT(*) FROM CalendarioEmpresa WHERE sData >= ? AND sData <= ?",
                          "SELECT COUNT(*) FROM Ferias WHERE IdPessoa = 1 AND sData >= ? AND sData <= ?",
                          "SELECT COUNT(*) FROM Faltas WHERE IdPessoa = 1 AND DataFalta >= ? AND DataFalta <= ?"})
      linhas += ligacao->scalar(QString::fromLatin1(t), d).toInt();
    EXPECT_EQ(barra->maximum(), 84 + linhas + 83);
    QList<int> carga;
    for (int i = 0; i <= datas + linhas + 84; ++i)
      carga << i;
    EXPECT_EQ(passos, carga) << "from 0, one step for each date, row and cell";
    EXPECT_TRUE(visivel) << "the bar is shown while the grid loads";
    EXPECT_TRUE(barra->isHidden());
    EXPECT_FALSE(cal->Marcacao().Dia(cal->Marcacao().IndiceDia(QDate(2026, 3, 16))).marcado);

    clica(cal, QDate(2026, 3, 16));
    cal->EcrTab->setCurrentIndex(1);
    cal->EcrTxt0->setFocus(Qt::MouseFocusReason);
    QTest::keyClicks(cal->EcrTxt0, QStringLiteral("consulta"));
    cal->EcrCombo1->setFocus(Qt::MouseFocusReason);
    const bool saiu = !cal->EcrTxt0->hasFocus();
    cal->EcrTxt0->setFocus(Qt::MouseFocusReason);
    // The box selects its text once the focus has settled in it.
    for (int i = 0; i < 200 && cal->EcrTxt0->selectedText().isEmpty(); ++i)
      QTest::qWait(10);
    ASSERT_TRUE(saiu) << "the focus left the box";
    EXPECT_EQ(cal->EcrTxt0->selectedText(), QStringLiteral("consulta"));

    passos.clear();
    visivel = true;
    cal->botao[0]->click();
    QObject::disconnect(liga);
    EXPECT_TRUE(cal->bOk);
    EXPECT_EQ(barra->maximum(), 84);
    QList<int> todos;
    for (int i = 0; i <= 84; ++i)
      todos << i;
    EXPECT_EQ(passos, todos) << "from 0, one step for each day record";
    EXPECT_TRUE(visivel) << "the bar is shown while the days are written";
    EXPECT_TRUE(barra->isHidden());
  });
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(faltas("2026-03-16", "2026-03-16"), QStringList{QStringLiteral("2026-03-16 t1 d0 j0 s0 RUI")});
}

// The day panel worked with the mouse: a right click shows the day and makes
// it the current cell, so that Space then marks that day and no other; the
// hours take a number only, shown in the year's value format, and the start a
// time of day, or none while its tick box is clear; "Gravar Alterações"
// writes both.
TEST_P(FaltasFluxo, TheDayPanelTakesTheRightClickedDayANumberOfHoursAndATimeOfDay) {
  ScriptedDialogs dialogos;
  frmMain &m = principal();
  ASSERT_TRUE(m.isActiveWindow());
  janelaFaltas = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(janelaFaltas, nullptr);
  novoDia(janelaFaltas, 1);
  ASSERT_FALSE(HasFatalFailure());
  escolheLista(no<QComboBox>(janelaFaltas, "EcrCombo_0"), 1);
  // The year writes values with three decimals.
  const Cls2004Ano ano = Cls2004Ano::atual();
  const auto repoe = qScopeGuard([&] { Cls2004Ano::atual() = ano; });
  Cls2004Ano::atual().setFormatoValores(QStringLiteral("#,##0.000:3"));
  noCalendario([&](frmMarcaDiasCal *cal) {
    const MarcacaoFaltas &mf = cal->Marcacao();
    const auto dia = [&](int d) { return mf.Dia(mf.IndiceDia(QDate(2026, 3, d))); };
    clica(cal, QDate(2026, 3, 16));
    ASSERT_TRUE(dia(16).marcado);
    clica(cal, QDate(2026, 3, 18), Qt::RightButton);
    EXPECT_FALSE(dia(18).marcado) << "a right click marks nothing";
    EXPECT_EQ(cal->lblDia->text(), diaCurto(QDate(2026, 3, 18)));
    QCheckBox *v = cal->Celula(QDate(2026, 3, 18));
    EXPECT_EQ(cal->focusWidget(), v);
    EXPECT_FALSE(v->isChecked());
    QTest::keyClick(cal->focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(dia(18).marcado) << "Space marks the day the panel shows";
    EXPECT_TRUE(dia(16).marcado) << "and not the one clicked before";
    ASSERT_TRUE(cal->frFalta->isVisible());

    // A number of hours: what is not a number is not taken.
    cal->EcrOpt[1]->click();
    QWidget *horas = cal->EcrValor0;
    ASSERT_TRUE(horas->isEnabled());
    horas->setFocus();
    QTest::keyClick(horas, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(horas, QStringLiteral("x2,5h"));
    // The start: a time of day, which the tick box gives.
    auto *marca = cal->findChild<QCheckBox *>(QStringLiteral("EcrHoraMarca"));
    ASSERT_NE(marca, nullptr) << "the start can be left empty";
    EXPECT_FALSE(marca->isChecked()) << "the day's schedule gives no start";
    QWidget *inicio = cal->EcrHora0;
    EXPECT_FALSE(inicio->isEnabled());
    marca->click();
    ASSERT_TRUE(inicio->isEnabled());
    // Typed in as the clerk does, from a click on its hour: "27:90" is no time of day, and the picker keeps one.
    QWidget *texto = inicio->findChild<QLineEdit *>();
    ASSERT_NE(texto, nullptr);
    QTest::mouseClick(texto, Qt::LeftButton, {}, QPoint(2, texto->height() / 2));
    QTest::keyClicks(inicio, QStringLiteral("2790"));
    EXPECT_TRUE(inicio->property("time").toTime().isValid()) << "a picker holds times of day only";
    QTest::keyClick(inicio, Qt::Key_Up);
    QTest::keyClicks(inicio, QStringLiteral("0930"));
    EXPECT_EQ(inicio->property("time").toTime(), QTime(9, 30));
    ASSERT_TRUE(cal->bt[0]->isEnabled());
    cal->bt[0]->click();
    EXPECT_EQ(dia(18).duracao, 1);
    EXPECT_EQ(dia(18).horas, Money::fromDouble(2.5));
    EXPECT_EQ(dia(18).horaInicio, QStringLiteral("09:30"));
    // Refilled from the day, in the year's value format.
    EXPECT_EQ(cal->EcrValor0->text(), QStringLiteral("2,500"));
    // The 16th's start cleared: no start.
    clica(cal, QDate(2026, 3, 16), Qt::RightButton);
    marca->click();
    marca->click();
    EXPECT_FALSE(marca->isChecked());
    cal->bt[0]->click();
    EXPECT_EQ(dia(16).horaInicio, QStringLiteral("00:00"));
    cal->botao[0]->click();
    EXPECT_TRUE(cal->bOk);
  });
  EXPECT_EQ(dialogos.pending(), 0);
  QSqlQuery q;
  ASSERT_TRUE(ligacao->query(q, QStringLiteral("SELECT DataFalta, DuracaoFalta, NumHorasFalta, HrIniFalta FROM Faltas "
                                               "WHERE IdPessoa = 1 AND DataFalta IN ('2026-03-16', '2026-03-18') "
                                               "ORDER BY DataFalta")));
  QStringList linhas;
  while (q.next())
    linhas << QStringLiteral("%1 %2 %3 [%4]")
                  .arg(q.value(0).toString(), q.value(1).toString(), Money::fromVariant(q.value(2)).toString(2),
                       q.value(3).toString());
  EXPECT_EQ(linhas, (QStringList{QStringLiteral("2026-03-16 0 8.00 []"), QStringLiteral("2026-03-18 1 2.50 [09:30]")}));
}

// The calendar worked from the keyboard: Enter and the arrows walk the focus
// from day to day, selecting each, Space marks and unmarks it; Esc goes first to "&Anular
// Alterações" while there are changes, and closes the window once there are
// none; "Valores por Defeito" makes "Marcar Todo o Período" available. A
// period longer than 45 days is not opened in the calendar.
TEST_P(FaltasFluxo, TheCalendarIsWorkedFromTheKeyboard) {
  ScriptedDialogs dialogos;
  frmMain &m = principal();
  ASSERT_TRUE(m.isActiveWindow());
  janelaFaltas = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(janelaFaltas, nullptr);
  novoDia(janelaFaltas, 1);
  ASSERT_FALSE(HasFatalFailure());
  escolheLista(no<QComboBox>(janelaFaltas, "EcrCombo_0"), 1);

  noCalendario([&](frmMarcaDiasCal *cal) {
    const MarcacaoFaltas &mf = cal->Marcacao();
    ASSERT_TRUE(activa(cal));
    cal->Celula(QDate(2026, 3, 15))->setFocus();
    EXPECT_EQ(cal->DiaSeleccionado(), mf.IndiceDia(QDate(2026, 3, 15)));
    QTest::keyClick(cal->focusWidget(), Qt::Key_Return);
    EXPECT_EQ(cal->focusWidget(), cal->Celula(QDate(2026, 3, 16))) << "Enter goes on as Tab does";
    EXPECT_EQ(cal->DiaSeleccionado(), mf.IndiceDia(QDate(2026, 3, 16)));
    QTest::keyClick(cal->focusWidget(), Qt::Key_Right);
    EXPECT_EQ(cal->DiaSeleccionado(), mf.IndiceDia(QDate(2026, 3, 17)));
    EXPECT_EQ(cal->lblDia->text(), diaCurto(QDate(2026, 3, 17)));
    QTest::keyClick(cal->focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(mf.Dia(mf.IndiceDia(QDate(2026, 3, 17))).marcado);
    EXPECT_EQ(cal->DiaSeleccionado(), mf.IndiceDia(QDate(2026, 3, 17))) << "the focus stays";
    EXPECT_EQ(cal->focusWidget(), cal->Celula(QDate(2026, 3, 17)));
    EXPECT_FALSE(cal->Celula(QDate(2026, 3, 17))->isChecked()) << "the box keeps no tick";
    QTest::keyClick(cal->focusWidget(), Qt::Key_Right);
    QTest::keyClick(cal->focusWidget(), Qt::Key_Space);
    EXPECT_TRUE(mf.Dia(mf.IndiceDia(QDate(2026, 3, 18))).marcado);
    QTest::keyClick(cal->focusWidget(), Qt::Key_Space);
    EXPECT_FALSE(mf.Dia(mf.IndiceDia(QDate(2026, 3, 18))).marcado) << "Space again unmarks";

    // A marked day selected: its defaults allow marking the whole period.
    QTest::keyClick(cal->focusWidget(), Qt::Key_Left);
    EXPECT_EQ(cal->DiaSeleccionado(), mf.IndiceDia(QDate(2026, 3, 17)));
    // Its hours as the program writes numbers.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d+,\\d\\d$")).match(cal->EcrValor0->text()).hasMatch())
        << cal->EcrValor0->text().toStdString();
    EXPECT_FALSE(cal->botao[3]->isEnabled());
    ASSERT_TRUE(cal->bt[2]->isVisible());
    cal->bt[2]->click();
    EXPECT_TRUE(cal->botao[3]->isEnabled());

    // Esc: first to "&Anular Alterações", which drops the changes; then it closes.
    ASSERT_TRUE(cal->botao[2]->isEnabled());
    QTest::keyClick(cal->Celula(QDate(2026, 3, 17)), Qt::Key_Escape);
    EXPECT_TRUE(cal->isVisible());
    EXPECT_EQ(cal->focusWidget(), cal->botao[2]);
    QTest::keyClick(cal->botao[2], Qt::Key_Space);
    EXPECT_FALSE(mf.Dia(mf.IndiceDia(QDate(2026, 3, 17))).marcado);
    EXPECT_FALSE(cal->botao[2]->isEnabled());
    QTest::keyClick(cal->focusWidget() ? cal->focusWidget() : cal, Qt::Key_Escape);
    EXPECT_FALSE(cal->isVisible());
    EXPECT_FALSE(cal->bOk);
  });
  EXPECT_EQ(faltas("2026-03-01", "2026-03-31"), QStringList());

  // 47 days from first to last: the calendar does not open.
  exec("UPDATE Periodo SET DtFimPeriodo = '2026-03-07' WHERE NumPeriodo = 13");
  escolhePeriodo(13);
  ASSERT_EQ(frmFaltas2006::Periodo(*janelaFaltas)->Numero(), 13);
  // His day of it (27 January, type 1) on the card once he is confirmed again.
  no<QPushButton>(janelaFaltas, "btSel_0")->click();
  assenta();
  ASSERT_TRUE(botaoCalendario()->isEnabled());
  dialogos.acknowledge(QStringLiteral("Total de Dias do período não permite edição em modo calendário."));
  bool abriu = false;
  QTimer::singleShot(0, janelaFaltas, [&] {
    if (auto *cal = qobject_cast<frmMarcaDiasCal *>(QApplication::activeModalWidget())) {
      abriu = true;
      cal->botao[1]->click();
    }
  });
  botaoCalendario()->click();
  EXPECT_FALSE(abriu);
  EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("Faltas de Funcionários"));
  // 46 days opens it.
  exec("UPDATE Periodo SET DtFimPeriodo = '2026-03-06' WHERE NumPeriodo = 13");
  escolhePeriodo(13);
  no<QPushButton>(janelaFaltas, "btSel_0")->click();
  assenta();
  noCalendario([&](frmMarcaDiasCal *cal) { EXPECT_TRUE(cal->isVisible()); });
  EXPECT_EQ(dialogos.pending(), 0);
}

// The period picker as the day-based windows use it: the caller's period
// selected, the dates following the row, the free range of "Do Dia", Esc
// never closing, and an empty list that cannot be accepted.
TEST_P(FaltasFluxo, ThePeriodPickerChoosesAPeriodOrAFreeRange) {
  clsPeriodo periodo{Relogio::sistema()};
  periodo.setAdoCn(ligacao.get());
  ASSERT_TRUE(periodo.LoadPeriodo(3));
  frmSelPeriodo f;
  f.AdoCn = ligacao.get();
  f.Periodo = &periodo;
  f.Titulo = QStringLiteral("Seleccionar Período ou Datas");
  f.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&f));
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Seleccionar Período ou Datas"));
  // The toolbar's keys show the shared pictures of their keys, with their tips.
  for (const char *chave : {"EXECUTA", "HELP", "SAIR"}) {
    const QAction *a = f.findChild<QAction *>(QString::fromLatin1(chave));
    ASSERT_NE(a, nullptr) << chave;
    EXPECT_FALSE(a->icon().isNull()) << chave;
  }
  EXPECT_TRUE(f.frData->isVisible());
  EXPECT_EQ(f.GridEX1->rowCount(), 13);
  EXPECT_EQ(f.GridEX1->value(f.GridEX1->currentRow(), QStringLiteral("NumPeriodo")).toInt(), 3);
  EXPECT_FALSE(f.EsqData->isEnabled());
  f.GridEX1->setCurrentRow(3);
  EXPECT_EQ(f.EsqData->date(), QDate(2026, 4, 1));
  EXPECT_EQ(f.DirData->date(), QDate(2026, 4, 30));
  f.chkDatas->click();
  EXPECT_TRUE(f.EsqData->isEnabled());
  EXPECT_EQ(f.EsqData->date(), QDate(2026, 1, 1));
  EXPECT_EQ(f.DirData->date(), QDate(2026, 12, 31));
  f.EsqData->setDate(QDate(2025, 3, 10));
  f.DirData->setDate(QDate(2025, 3, 20));
  QTest::keyClick(&f, Qt::Key_Escape);
  EXPECT_TRUE(f.isVisible());
  EXPECT_TRUE(f.botao[0]->hasFocus());
  f.botao[0]->click();
  EXPECT_TRUE(f.OkResult);
  EXPECT_EQ(periodo.Numero(), -1);
  EXPECT_EQ(periodo.DESCRICAO(), QStringLiteral("SELECCÇÃO DO UTILIZADOR"));
  EXPECT_FALSE(periodo.Activo());
  EXPECT_TRUE(periodo.Encerrado());
  EXPECT_EQ(periodo.DataInicial(), QDate(2025, 3, 10));
  EXPECT_EQ(periodo.DataFinal(), QDate(2025, 3, 20));

  // Unticked, OK loads the row's period; Cancel leaves the object alone.
  frmSelPeriodo g;
  g.AdoCn = ligacao.get();
  g.Periodo = &periodo;
  g.DatasOFF = true;
  g.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&g));
  EXPECT_FALSE(g.frData->isVisible());
  g.GridEX1->setCurrentRow(4);
  g.botao[0]->click();
  EXPECT_EQ(periodo.Numero(), 5);
  EXPECT_EQ(periodo.DataInicial(), QDate(2026, 5, 1));
  frmSelPeriodo h;
  h.AdoCn = ligacao.get();
  h.Periodo = &periodo;
  h.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&h));
  h.GridEX1->setCurrentRow(0);
  h.botao[1]->click();
  EXPECT_FALSE(h.OkResult);
  EXPECT_EQ(periodo.Numero(), 5);

  // Without periods, OK stays disabled.
  exec("DELETE FROM Periodo");
  frmSelPeriodo vazio;
  vazio.AdoCn = ligacao.get();
  vazio.Periodo = &periodo;
  vazio.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&vazio));
  EXPECT_FALSE(vazio.botao[0]->isEnabled());
}

} // namespace

namespace mainteste {

// Sections ARM (employees 2, 3 and 10) and BAL (the others), and employee 23's plan day alone.
void FaltasFluxo::preparaSeccoesDoPlano() {
  if (!ligacao->tableExists(QStringLiteral("Seccao")))
    exec("CREATE TABLE Seccao (IdSeccao INTEGER, CodSeccao VARCHAR(10), DescSeccao VARCHAR(60))");
  exec("DELETE FROM Seccao");
  exec("INSERT INTO Seccao (IdSeccao, CodSeccao, DescSeccao) VALUES (1, 'ARM', 'Armazém'), (2, 'BAL', 'Balcão')");
  exec("UPDATE Funcionario SET IdSeccao = 2");
  exec("UPDATE Funcionario SET IdSeccao = 1 WHERE IdPessoa IN (2, 3, 10)");
  exec("DELETE FROM PlanoFerias");
  // Employee 23's plan day, outside the range deleted at the end.
  exec("INSERT INTO PlanoFerias (IdPessoa, DataPlFerias) SELECT IdPessoa, '2026-04-14' FROM Funcionario WHERE "
       "NumPessoa = '23'");
}

void FaltasFluxo::marcaPlanoDaSeccaoArm(frmFeriasPlano2006 *plano, ScriptedDialogs &dialogos) {
  // "Plano Férias em Grupo": 13 to 15 April, saved for the section ARM.
  bool correu = false;
  QTimer::singleShot(0, plano, [&] {
    auto *cal = qobject_cast<frmMarcaFerias *>(QApplication::activeModalWidget());
    ASSERT_NE(cal, nullptr);
    correu = true;
    EXPECT_EQ(cal->windowTitle(), QStringLiteral("Plano de Férias"));
    EXPECT_EQ(cal->lblInfoPessoa->text(), QStringLiteral("Plano de Férias\nGrupo de Funcionários"));
    EXPECT_FALSE(cal->FrHoras->isVisible());
    ASSERT_TRUE(cal->Botao[5]->isVisible());
    for (int dia : {13, 14, 15}) {
      int g = 0, c = 0;
      ASSERT_TRUE(cal->Celula(QDate(2026, 4, dia), &g, &c));
      QTest::mouseClick(cal->CtrDay[g][c], Qt::LeftButton);
    }
    // "&Gravar" before any employee is listed asks for the list.
    dialogos.acknowledge(QStringLiteral("Tem de Indicar lista de funcionários"));
    cal->Botao[0]->click();
    ASSERT_TRUE(cal->frGrupo->isVisible());
    cal->EcrFlag[2]->click();
    cal->EcrInf[3]->setText(QStringLiteral("ARM"));
    cal->EcrSup[3]->setText(QStringLiteral("ARM"));
    cal->Botao[7]->click();
    EXPECT_EQ(cal->GridTemp->rowCount(), 3);
    cal->btSel[0]->click();
    cal->Botao[6]->click();
    cal->Botao[0]->click();
    ASSERT_TRUE(cal->Botao[8]->isVisible());
    EXPECT_FALSE(cal->frFiltro->isEnabled());
    dialogos.acknowledge(QStringLiteral("Processo concluído com sucesso."));
    cal->Botao[8]->click();
    if (cal->isVisible())
      cal->Botao[1]->click();
  });
  ASSERT_NE(plano->Tecla(QStringLiteral("ELIMINAR")), nullptr);
  // The side bar's "Plano Férias em Grupo".
  QAbstractButton *varios = nullptr;
  for (QAbstractButton *b : plano->BTBar->findChildren<QAbstractButton *>())
    if (b->text() == QStringLiteral("Plano Férias em Grupo"))
      varios = b;
  ASSERT_NE(varios, nullptr);
  varios->click();
  EXPECT_TRUE(correu);
  EXPECT_EQ(ligacao
                ->scalar(QStringLiteral("SELECT COUNT(*) FROM PlanoFerias P JOIN Funcionario F ON F.IdPessoa = "
                                        "P.IdPessoa WHERE F.IdSeccao = 1 AND P.DataPlFerias >= '2026-04-13' AND "
                                        "P.DataPlFerias <= '2026-04-15'"))
                .toInt(),
            9);
  EXPECT_EQ(plano->GridDados->rowCount(), 10);
}

void FaltasFluxo::eliminaDiaDoPlanoNaFicha(frmFeriasPlano2006 *plano, ScriptedDialogs &dialogos) {
  // The card of employee 2: one day deleted after the question.
  plano->Tecla(QStringLiteral("FICHA"))->trigger();
  ASSERT_TRUE(plano->ModoFicha());
  plano->EcrCodigo->setCurrentIndex(plano->EcrCodigo->findData(2));
  plano->btSelFunc->click();
  ASSERT_EQ(plano->GridEX1->rowCount(), 3);
  plano->GridEX1->setCurrentRow(0);
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  plano->botao[2]->click();
  EXPECT_EQ(plano->GridEX1->rowCount(), 2);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM PlanoFerias WHERE IdPessoa = 2")).toInt(), 2);
}

void FaltasFluxo::eliminaPlanosDosFuncionarios1A5(frmFeriasPlano2006 *plano, ScriptedDialogs &dialogos) {
  // Back in the list, "Eliminar" opens the bulk deletion: employees 1 to 5, the whole year.
  plano->Tecla(QStringLiteral("LISTAR"))->trigger();
  ASSERT_FALSE(plano->ModoFicha());
  bool apagou = false;
  QTimer::singleShot(0, plano, [&] {
    auto *d = qobject_cast<frmSelOpFunc *>(QApplication::activeModalWidget());
    ASSERT_NE(d, nullptr);
    apagou = true;
    d->EcrInf[0]->setText(QStringLiteral("1"));
    d->EcrSup[0]->setText(QStringLiteral("5"));
    d->DataInf->setDate(QDate(2026, 1, 1));
    d->DataSup->setDate(QDate(2026, 12, 31));
    dialogos.acknowledge(QStringLiteral("Operação executada com sucesso.\r\nForam eliminados 5 registo(s)."));
    d->OkButton->click();
    if (d->isVisible())
      d->CancelButton->click();
  });
  plano->Tecla(QStringLiteral("ELIMINAR"))->trigger();
  EXPECT_TRUE(apagou);
  EXPECT_EQ(ligacao
                ->scalar(QStringLiteral("SELECT COUNT(*) FROM PlanoFerias P JOIN Funcionario F ON F.IdPessoa = "
                                        "P.IdPessoa WHERE F.NumPessoa IN ('10', '23')"))
                .toInt(),
            4);
  EXPECT_EQ(plano->GridDados->rowCount(), 4);
}

void FaltasFluxo::recusaPlanoSemDireito(frmFeriasPlano2006 *plano, ScriptedDialogs &dialogos) {
  // The right withdrawn while the window is open: the calendar and the deletion are refused where they run.
  estado = utilizador({});
  for (const char *chave : {"ELIMINAR", "CALENDARIO"}) {
    bool abriu = false;
    QTimer::singleShot(0, plano, [&] {
      if (QWidget *w = QApplication::activeModalWidget()) {
        abriu = true;
        w->close();
      }
    });
    dialogos.acknowledge(QStringLiteral("Não tem permissão para utilizar esta opção."));
    plano->GridDados->setCurrentRow(0);
    plano->Tecla(QString::fromLatin1(chave))->trigger();
    EXPECT_FALSE(abriu) << chave;
    QApplication::processEvents();
  }
}

} // namespace mainteste

namespace {

// The holiday plan from "&Plano de Férias": three employees of a section
// chosen on the month calendar's group frame get three plan days in one
// save; the card deletes one day of one of them; the list's deletion takes
// the plans of employees 1 to 5 (as numbers: 10 and 23 keep theirs).
TEST_P(FaltasFluxo, TheHolidayPlanIsMarkedForASectionAndDeletedForARange) {
  estado = utilizador({83});
  ScriptedDialogs dialogos;
  ASSERT_NO_FATAL_FAILURE(preparaSeccoesDoPlano());
  frmMain &m = principal();
  QAction *entrada = m.item(QStringLiteral("mnuOpFunc"), 4);
  ASSERT_NE(entrada, nullptr);
  EXPECT_EQ(entrada->text(), QStringLiteral("&Plano de Férias"));
  entrada->trigger();
  QApplication::processEvents();
  auto *plano = m.findChild<frmFeriasPlano2006 *>();
  ASSERT_NE(plano, nullptr);
  EXPECT_FALSE(plano->ModoFicha());
  EXPECT_EQ(plano->GridDados->rowCount(), 1);
  ASSERT_NO_FATAL_FAILURE(marcaPlanoDaSeccaoArm(plano, dialogos));
  ASSERT_NO_FATAL_FAILURE(eliminaDiaDoPlanoNaFicha(plano, dialogos));
  ASSERT_NO_FATAL_FAILURE(eliminaPlanosDosFuncionarios1A5(plano, dialogos));
  ASSERT_NO_FATAL_FAILURE(recusaPlanoSemDireito(plano, dialogos));
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM PlanoFerias")).toInt(), 4);
  EXPECT_EQ(dialogos.pending(), 0);
}

// The holiday plan's side bar: the items of the shared keys show the main
// window's pictures of those keys; the window's own keys show none.
TEST_P(FaltasFluxo, TheHolidayPlansSideBarShowsTheSharedPictures) {
  estado = utilizador({83});
  ScriptedDialogs dialogos;
  ASSERT_NO_FATAL_FAILURE(preparaSeccoesDoPlano());
  frmMain &m = principal();
  QAction *entrada = m.item(QStringLiteral("mnuOpFunc"), 4);
  ASSERT_NE(entrada, nullptr);
  entrada->trigger();
  QApplication::processEvents();
  auto *plano = m.findChild<frmFeriasPlano2006 *>();
  ASSERT_NE(plano, nullptr);
  auto *barra = plano->findChild<ButtonBar *>(QStringLiteral("BTBar"));
  ASSERT_NE(barra, nullptr);
  using namespace imagensbarra;
  EXPECT_EQ(
      Linhas(ImagensDaBarra(*barra, {"FICHA", "LISTA"})),
      Linhas({"FICHA/CAL CAL", "FICHA/GRUPO GRUPO shared", "FICHA/ABRIR ABRIR shared", "FICHA/FECHAR FECHAR shared",
              "FICHA/MAPA1 MAPA1", "LISTA/VARIOS VARIOS", "LISTA/GRUPO GRUPO shared", "LISTA/ABRIR ABRIR shared",
              "LISTA/FECHAR FECHAR shared", "LISTA/MAPA2 MAPA2"}));
  // The grid operations' menu, its separators rows of 20 underscores.
  QAction *operacoes = plano->Tecla(QStringLiteral("OPGRELHA"));
  ASSERT_NE(operacoes, nullptr);
  ASSERT_NE(operacoes->menu(), nullptr);
  QStringList itens;
  for (QAction *a : operacoes->menu()->actions())
    itens << (a->isSeparator() ? QStringLiteral("<separador>") : a->text());
  const QString traco(20, QLatin1Char('_'));
  EXPECT_EQ(itens,
            (QStringList{QStringLiteral("Configurar Vista/Colunas"), QStringLiteral("Caixa Grupos (Sim/Não)"), traco,
                         QStringLiteral("Procurar"), QStringLiteral("Ordenar"), traco, QStringLiteral("Filtrar")}));
  EXPECT_EQ(dialogos.pending(), 0);
}

// Enter in the bulk deletion moves on from a tick box and from a button
// alike, deleting nothing: "Da Secção" ticked from the keyboard leads to its box.
void enterNaEliminacao(frmSelOpFunc *s) {
  s->EcrFlag[2]->setFocus();
  QTest::keyClick(s->EcrFlag[2], Qt::Key_Space);
  EXPECT_TRUE(s->EcrFlag[2]->isChecked());
  QTest::keyClick(s->EcrFlag[2], Qt::Key_Return);
  EXPECT_EQ(s->focusWidget(), s->EcrInf[3]);
  s->OkButton->setFocus();
  QTest::keyClick(s->OkButton, Qt::Key_Enter);
  EXPECT_EQ(s->focusWidget(), s->CancelButton);
  QTest::keyClick(s->CancelButton, Qt::Key_Return);
  EXPECT_TRUE(s->isVisible());
  EXPECT_FALSE(s->OkResult);
}

// The plan's two lists take the line keys: on the card Delete deletes the
// current day after the question and Insert opens the calendar for the
// employee; in the list Delete opens the bulk deletion, never deleting the row.
TEST_P(FaltasFluxo, ThePlanListsLineKeysDeleteADayOpenTheCalendarOrTheBulkDeletion) {
  estado = utilizador({83});
  ScriptedDialogs dialogos;
  exec("DELETE FROM PlanoFerias");
  exec("INSERT INTO PlanoFerias (IdPessoa, DataPlFerias) VALUES (2, '2026-04-13'), (2, '2026-04-14'), "
       "(2, '2026-04-15')");
  frmMain &m = principal();
  m.item(QStringLiteral("mnuOpFunc"), 4)->trigger();
  QApplication::processEvents();
  auto *plano = m.findChild<frmFeriasPlano2006 *>();
  ASSERT_NE(plano, nullptr);
  // 9400 x 7020 twips (or what its contents need), centred in the main
  // window's area, which has room for it.
  QApplication::processEvents();
  {
    auto *sub = qobject_cast<QMdiSubWindow *>(plano->parentWidget());
    ASSERT_NE(sub, nullptr);
    EXPECT_EQ(plano->size(), QSize(627, 468).expandedTo(plano->minimumSizeHint()));
    const QSize area = sub->mdiArea()->viewport()->size();
    ASSERT_GT(area.width(), plano->width());
    ASSERT_GT(area.height(), plano->height());
    EXPECT_FALSE(sub->isMaximized());
    EXPECT_NEAR(sub->x(), (area.width() - sub->width()) / 2, 1);
    EXPECT_NEAR(sub->y(), (area.height() - sub->height()) / 2, 1);
  }
  const auto modal = [&](const std::function<void(QWidget *)> &faz) {
    QTimer::singleShot(0, plano, [faz] { faz(QApplication::activeModalWidget()); });
  };

  // The list: Delete opens the bulk deletion, where Enter moves on.
  QString aberto;
  modal([&](QWidget *d) {
    aberto = d ? QString::fromLatin1(d->metaObject()->className()) : QString();
    if (auto *s = qobject_cast<frmSelOpFunc *>(d)) {
      enterNaEliminacao(s);
      s->CancelButton->click();
    }
  });
  plano->GridDados->setCurrentRow(0);
  QTest::keyClick(plano->GridDados->tableView(), Qt::Key_Delete);
  EXPECT_EQ(aberto, QStringLiteral("frmSelOpFunc"));
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM PlanoFerias")).toInt(), 3);

  // The card of employee 2: Delete asks, No keeps the day, Yes deletes it.
  plano->Tecla(QStringLiteral("FICHA"))->trigger();
  // Both grids centre the days' columns (the user's heading only).
  for (LayoutGrid *g : {plano->GridDados, plano->GridEX1}) {
    for (const char *k : {"DataPlFerias", "DiaPlano", "AnoPlano", "MesPlano", "Registo", "ControloData"}) {
      EXPECT_EQ(g->column(QString::fromLatin1(k)).headerAlignment, GridAlignment::Centre) << k;
      EXPECT_EQ(g->column(QString::fromLatin1(k)).textAlignment, GridAlignment::Centre) << k;
    }
    EXPECT_EQ(g->column(QStringLiteral("ControloUser")).headerAlignment, GridAlignment::Centre);
    EXPECT_NE(g->column(QStringLiteral("ControloUser")).textAlignment, GridAlignment::Centre);
  }
  // The holiday map not configured: told under the program's caption.
  {
    const ButtonBarItem *mapa = plano->BTBar->item(QStringLiteral("FICHA"), QStringLiteral("MAPA1"));
    ASSERT_NE(mapa, nullptr);
    dialogos.acknowledgeExactly(QStringLiteral("TEM DE ACTIVAR/IMPORTAR A LISTAGEM Nº16500"),
                                QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
    emit plano->BTBar->itemClicked(QStringLiteral("FICHA"), *mapa);
    EXPECT_EQ(dialogos.pending(), 0);
  }
  // None chosen yet: told so.
  plano->EcrCodigo->setCurrentIndex(-1);
  plano->EcrCodigo->setEditText(QString());
  dialogos.acknowledgeExactly(QStringLiteral("Funcionário não está seleccionado."),
                              QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
  plano->btSelFunc->click();
  EXPECT_EQ(plano->IdPessoaActual(), 0);
  plano->EcrCodigo->setCurrentIndex(plano->EcrCodigo->findData(2));
  plano->btSelFunc->click();
  ASSERT_EQ(plano->GridEX1->rowCount(), 3);
  QTreeView *dias = plano->GridEX1->tableView();
  // The window's keys come before the grid's: PgDn and PgUp move one day,
  // Ctrl+End and Ctrl+Home to the last and the first.
  plano->GridEX1->setCurrentRow(0);
  const std::pair<Qt::Key, int> passos[] = {
      {Qt::Key_PageDown, 1}, {Qt::Key_End, 2}, {Qt::Key_PageUp, 1}, {Qt::Key_Home, 0}};
  for (const auto &[tecla, linha] : passos) {
    QTest::keyClick(dias, tecla, tecla == Qt::Key_End || tecla == Qt::Key_Home ? Qt::ControlModifier : Qt::NoModifier);
    EXPECT_EQ(plano->GridEX1->currentRow(), linha) << tecla;
  }
  // Asked with Yes, No and Cancel under "PlanoFérias"; No and Cancel delete nothing.
  for (bool sim : {false, true}) {
    dialogos.answer(sim, QStringLiteral("Confirma a eliminação deste registo?"));
    plano->GridEX1->setCurrentRow(0);
    QTest::keyClick(dias, Qt::Key_Delete);
    EXPECT_EQ(dialogos.pending(), 0);
    ASSERT_FALSE(dialogos.messages().isEmpty());
    EXPECT_EQ(dialogos.messages().last().kind, CV2004RotinasBase::PerguntaSimNaoCancelar);
    EXPECT_EQ(dialogos.messages().last().caption, QStringLiteral("PlanoFérias"));
    EXPECT_EQ(plano->GridEX1->rowCount(), sim ? 2 : 3);
  }
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM PlanoFerias WHERE IdPessoa = 2")).toInt(), 2);

  // Insert opens the calendar on the employee's plan.
  aberto.clear();
  modal([&](QWidget *d) {
    aberto = d ? QString::fromLatin1(d->metaObject()->className()) : QString();
    if (d)
      d->close();
  });
  plano->GridEX1->setCurrentRow(0);
  QTest::keyClick(dias, Qt::Key_Insert);
  EXPECT_EQ(aberto, QStringLiteral("frmMarcaFerias"));
  EXPECT_EQ(dialogos.pending(), 0);
  plano->close();
  QApplication::processEvents();
}

} // namespace
