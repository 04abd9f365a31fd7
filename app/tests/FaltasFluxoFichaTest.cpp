// The absences card as the clerk reaches and leaves it, on both engines: a
// stored whole day keeping its own start, the moves and grid tools on the
// employee's day list, the type focused on a day opened, Enter and Escape,
// the period asked for before the card over a free range, and the side bar's
// listings with their employee as the picker shows him.
#include "FaltasFluxo.h"

#include "core/CV2004RotinasFormsBarra.h"
#include "custom/charts/RegistoGraficos.h"
#include "listings/Cls2004ListaParSql.h"
#include "listings/cls2023ListaVer.h"

using namespace mainteste;

namespace {

// The texts of a listing's parameters.
QStringList textos(const QVariantList &l) {
  QStringList t;
  for (const QVariant &v : l)
    t << v.toString();
  return t;
}

// A stored whole day shows its own hours and start, not the schedule's, and
// keeps them through an edit and its save; the day check on it, and
// "Adicionar falta no mesmo dia", open it with the focus on its type.
TEST_P(FaltasFluxo, AStoredWholeDayKeepsItsOwnHoursAndStartAndOpensOnItsType) {
  ScriptedDialogs dialogos;
  const int um = ligacao
                     ->scalar(QStringLiteral("SELECT MIN(IdPessoa) FROM Funcionario WHERE IdPessoa > 1 AND IdPessoa "
                                             "NOT IN (SELECT IdPessoa FROM Faltas) AND IdPessoa NOT IN "
                                             "(SELECT IdPessoa FROM Ferias)"))
                     .toInt();
  ASSERT_GT(um, 1);
  // His Tuesdays: 8 hours from 09:00; the day stored: 6 hours from 10:30.
  exec("INSERT INTO HorarioDia (IdHorario, DiaHDia, TipoHDia, SeqHDia, IniHDia, FimHDia) VALUES (50, 3, 0, 1, "
       "'09:00', '13:00'), (50, 3, 0, 2, '14:00', '18:00')");
  ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE Funcionario SET IdHorario = 50 WHERE IdPessoa = ?"), {um}));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, "
                                           "NumHorasFalta, HrIniFalta, HoraDiaPessoa, DescontaFalta, "
                                           "JustificadaFalta, PerdeRefeicao, Registo) VALUES (?, 1, '2026-03-10', 0, "
                                           "6, '10:30', 8, 0, 0, 0, '2026-02-27'), (?, 2, '2026-03-12', 1, 2, "
                                           "'15:00', 8, 0, 0, 0, '2026-02-27')"),
                            {um, um}));
  frmMain &m = principal();
  janelaFaltas = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(janelaFaltas, nullptr);
  RecordWindow *w = janelaFaltas;
  tecla(w, "NOVO");
  ASSERT_TRUE(w->FichaVisivel());
  w->window()->activateWindow();
  escolhePessoa(w, um);
  auto *horas = no<QDoubleSpinBox>(w, "EcrValor_0");
  auto *inicio = no<QLineEdit>(w, "EcrHora_0");
  auto *tipo = no<QComboBox>(w, "EcrCombo_0");
  ASSERT_EQ(no<QDateEdit>(w, "EcrData_0")->date(), QDate(2026, 3, 10));
  EXPECT_EQ(horas->value(), 6.0);
  EXPECT_EQ(inicio->text(), QStringLiteral("10:30"));
  // The grid tools and the views box work on his day list.
  EXPECT_TRUE(no<QComboBox>(w, "cbViews_1")->isVisible());
  const bool agrupada = w->Grelha()->groupByBoxVisible();
  tecla(w, "AGRUPAR");
  EXPECT_TRUE(diasDe(w)->groupByBoxVisible());
  EXPECT_EQ(w->Grelha()->groupByBoxVisible(), agrupada);
  tecla(w, "AGRUPAR");
  EXPECT_FALSE(diasDe(w)->groupByBoxVisible());
  // The moves walk his day list, the card on each of his days; edited, they do nothing.
  auto *data = no<QDateEdit>(w, "EcrData_0");
  const int linhaLista = w->Grelha()->currentRow();
  tecla(w, "MOVENEXT");
  assenta();
  EXPECT_EQ(data->date(), QDate(2026, 3, 12));
  EXPECT_EQ(horas->value(), 2.0);
  tecla(w, "MOVETOP");
  assenta();
  EXPECT_EQ(data->date(), QDate(2026, 3, 10));
  EXPECT_EQ(w->Grelha()->currentRow(), linhaLista) << "the period list stays";
  EXPECT_EQ(horas->value(), 6.0) << "back from an entry by hours";
  EXPECT_EQ(inicio->text(), QStringLiteral("10:30"));
  // Edited and saved: what it held is written back.
  no<QCheckBox>(w, "EcrFlag_1")->click();
  EXPECT_EQ(horas->value(), 6.0);
  EXPECT_EQ(inicio->text(), QStringLiteral("10:30"));
  tecla(w, "MOVEBOTTOM");
  EXPECT_EQ(data->date(), QDate(2026, 3, 10)) << "nothing moves while a change is pending";
  EXPECT_TRUE(w->DadosAlterados());
  w->Botao(0)->click();
  assenta();
  QSqlQuery q;
  ASSERT_TRUE(ligacao->query(
      q,
      QStringLiteral("SELECT NumHorasFalta, HrIniFalta, PerdeRefeicao FROM Faltas WHERE IdPessoa = ? AND "
                     "DuracaoFalta = 0"),
      {um}));
  ASSERT_TRUE(q.next());
  // (A whole day is written with the schedule's hours of its weekday.)
  EXPECT_EQ(q.value(0).toDouble(), 8.0);
  EXPECT_EQ(q.value(1).toString().trimmed(), QStringLiteral("10:30"));
  EXPECT_EQ(q.value(2).toInt(), 1);
  EXPECT_FALSE(q.next());
  const auto focoNoTipo = [tipo] {
    QWidget *f = QApplication::focusWidget();
    return f == tipo || (f && tipo->isAncestorOf(f));
  };
  // The day check on the day shown, then a second absence on it: each time the type to choose.
  no<QDateEdit>(w, "EcrData_0")->setFocus();
  verificaDia(w, QDate());
  EXPECT_EQ(no<QLabel>(w, "lblInfo")->text(), QStringLiteral("EDIÇÃO"));
  EXPECT_TRUE(focoNoTipo()) << "after the day check";
  tecla(w, "ANULAR");
  ASSERT_FALSE(focoNoTipo());
  no<QPushButton>(w, "btNova")->click();
  EXPECT_EQ(no<QLabel>(w, "lblInfo")->text(), QStringLiteral("NOVA"));
  EXPECT_TRUE(focoNoTipo()) << "after \"Adicionar falta no mesmo dia\"";
  tecla(w, "ANULAR");
  EXPECT_EQ(dialogos.pending(), 0);
}

// Enter on the period list moves the focus on, the card staying shut; Escape
// on the card goes to "&Fechar" while nothing is pending (no employee yet, or
// his card empty), and to "&Gravar" on a new day the day check opened.
TEST_P(FaltasFluxo, EnterOnThePeriodListMovesOnAndEscapeOnTheCardFollowsWhatIsPending) {
  ScriptedDialogs dialogos;
  const int um = ligacao
                     ->scalar(QStringLiteral("SELECT MIN(IdPessoa) FROM Funcionario WHERE IdPessoa > 1 AND IdPessoa "
                                             "NOT IN (SELECT IdPessoa FROM Faltas) AND IdPessoa NOT IN "
                                             "(SELECT IdPessoa FROM Ferias)"))
                     .toInt();
  frmMain &m = principal();
  janelaFaltas = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(janelaFaltas, nullptr);
  RecordWindow *w = janelaFaltas;
  w->window()->activateWindow();
  ASSERT_GT(w->Grelha()->rowCount(), 0);
  QTreeView *lista = w->Grelha()->tableView();
  lista->setFocus();
  QTest::keyClick(lista, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FALSE(w->FichaVisivel()) << "Enter does not open the card";
  EXPECT_NE(QApplication::focusWidget(), lista) << "the focus moved on";

  tecla(w, "NOVO");
  ASSERT_TRUE(w->FichaVisivel());
  w->window()->activateWindow();
  QApplication::processEvents();
  const auto escape = [] {
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    return QApplication::focusWidget();
  };
  ASSERT_EQ(ecraDe(w), QStringLiteral("10000000010"));
  no<QComboBox>(w, "EcrCodigo")->setFocus();
  EXPECT_EQ(escape(), w->Botao(4)) << "no employee: nothing pending";
  escolhePessoa(w, um);
  EXPECT_EQ(no<QLabel>(w, "lblInfo")->text(), QStringLiteral("-x-"));
  no<QDateEdit>(w, "EcrData_0")->setFocus();
  EXPECT_EQ(escape(), w->Botao(4)) << "his card empty: nothing pending";
  verificaDia(w, QDate(2026, 3, 10));
  ASSERT_EQ(no<QLabel>(w, "lblInfo")->text(), QStringLiteral("NOVA"));
  EXPECT_EQ(escape(), w->Botao(0)) << "a new day: \"&Gravar\"";
  tecla(w, "ANULAR");
  // The picker taking the focus lets him go but still shows him: the listings take him as shown.
  no<QComboBox>(w, "EcrCodigo")->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(ecraDe(w), QStringLiteral("10000000010"));
  QSqlQuery q;
  ASSERT_TRUE(
      ligacao->query(q, QStringLiteral("SELECT NumPessoa, NomePessoa FROM Funcionario WHERE IdPessoa = ?"), {um}));
  ASSERT_TRUE(q.next());
  EXPECT_EQ(textos(frmFaltas2006::ParametrosListagem(*w, false)).mid(0, 2),
            (QStringList{q.value(0).toString().trimmed(), q.value(1).toString().trimmed()}));
  EXPECT_EQ(dialogos.pending(), 0);
}

// Over a free range of dates, every way to the card (a double click on the
// list, F12, the side bar's card group) first asks for a period alone; given
// up, the list stays; an active period chosen opens the card on it, the list
// left as it was.
TEST_P(FaltasFluxo, EveryWayToTheCardFromAFreeRangeAsksForAPeriodFirst) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, HoraDiaPessoa, "
       "DescontaFalta, JustificadaFalta, PerdeRefeicao) VALUES (1, 1, '2026-03-02', 0, 8, 8, 1, 0, 0), (1, 1, "
       "'2026-03-25', 0, 8, 8, 1, 0, 0)");
  frmMain &m = principal();
  janelaFaltas = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(janelaFaltas, nullptr);
  RecordWindow *w = janelaFaltas;
  w->window()->activateWindow();
  // The list over 1 to 15 March, chosen as free dates from the side bar's "Período".
  QTimer::singleShot(0, w, [] {
    auto *p = qobject_cast<frmSelPeriodo *>(QApplication::activeModalWidget());
    ASSERT_NE(p, nullptr);
    p->chkDatas->setChecked(true);
    p->EsqData->setDate(QDate(2026, 3, 1));
    p->DirData->setDate(QDate(2026, 3, 15));
    p->botao[0]->click();
  });
  {
    const ButtonBarItem *item = w->Barra()->item(QStringLiteral("LISTA"), QStringLiteral("DATA"));
    ASSERT_NE(item, nullptr);
    emit w->Barra()->itemClicked(QStringLiteral("LISTA"), *item);
  }
  ASSERT_LE(frmFaltas2006::Periodo(*w)->Numero(), 0);
  const int linhas = w->Grelha()->rowCount();
  ASSERT_GT(linhas, 0);
  // The dialog answered: given up, or period 3 chosen.
  int pedidos = 0;
  const auto responde = [&pedidos, w](bool escolhe) {
    QTimer::singleShot(0, w, [&pedidos, escolhe] {
      auto *p = qobject_cast<frmSelPeriodo *>(QApplication::activeModalWidget());
      ASSERT_NE(p, nullptr);
      ++pedidos;
      EXPECT_EQ(p->windowTitle(), QStringLiteral("Seleccionar Período para Faltas "));
      EXPECT_FALSE(p->frData->isVisible()) << "periods only";
      if (!escolhe) {
        p->botao[1]->click();
        return;
      }
      for (int i = 0; i < p->GridEX1->rowCount(); ++i)
        if (p->GridEX1->value(i, QStringLiteral("NumPeriodo")).toInt() == 3)
          p->GridEX1->setCurrentRow(i);
      p->botao[0]->click();
    });
  };
  QTreeView *lista = w->Grelha()->tableView();
  w->Grelha()->setCurrentRow(0);
  responde(false);
  emit lista->doubleClicked(lista->model()->index(0, 0));
  QApplication::processEvents();
  EXPECT_EQ(pedidos, 1) << "the double click";
  EXPECT_FALSE(w->FichaVisivel());
  responde(false);
  QTest::keyClick(lista, Qt::Key_F12);
  QApplication::processEvents();
  EXPECT_EQ(pedidos, 2) << "F12";
  EXPECT_FALSE(w->FichaVisivel());
  responde(true);
  emit w->Barra()->groupClicked(w->Config().grupoFicha);
  QApplication::processEvents();
  EXPECT_EQ(pedidos, 3) << "the side bar's card group";
  EXPECT_TRUE(w->FichaVisivel());
  EXPECT_EQ(frmFaltas2006::Periodo(*w)->Numero(), 3);
  EXPECT_EQ(w->Grelha()->rowCount(), linhas) << "the list is not read again";
  EXPECT_EQ(dialogos.pending(), 0);
}

// The side bar's configured listings come alone: a chart of the absences'
// form, with charts on, adds no charts group.
TEST_P(FaltasFluxo, TheSideBarHoldsTheListingsGroupWithoutCharts) {
  ScriptedDialogs dialogos;
  const bool graficosAntes = CV2004RotinasForms::GraficosDisponiveis();
  CV2004RotinasForms::GraficosDisponiveis() = true;
  const auto repoe = qScopeGuard([graficosAntes] { CV2004RotinasForms::GraficosDisponiveis() = graficosAntes; });
  RegistoGraficos::Linha l;
  l.def.setNumero(41);
  l.def.setTitulo(QStringLiteral("Faltas por Mês"));
  l.def.setNomeMenu(QStringLiteral("Faltas por Mês"));
  l.def.setcmdSQL(QStringLiteral("SELECT 'Todos' AS Grupo, COUNT(*) AS Faltas FROM Faltas"));
  l.formGraf = 4;
  l.todos = true;
  QString erro;
  ASSERT_TRUE(RegistoGraficos::Grava(*ligacao, l, true, QStringLiteral("SUP"), sessao.DataTrabalho, erro))
      << erro.toStdString();
  exec("DELETE FROM Listagens");
  exec("INSERT INTO Listagens (NumListagem, NomeMenuListagem, FormListagem, TodosListagem, TemListagem) VALUES "
       "(77, 'Faltas por Secção', 4, 1, 1)");
  frmMain &m = principal();
  janelaFaltas = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(janelaFaltas, nullptr);
  EXPECT_NE(janelaFaltas->Barra()->group(QStringLiteral("CFGMAPA")), nullptr);
  EXPECT_EQ(janelaFaltas->Barra()->group(QStringLiteral("VERGRAF")), nullptr);
  EXPECT_EQ(dialogos.pending(), 0);
}

// The card leaves to the clerk what is his: choosing an employee in the
// picker's list waits for the button beside it; the hours of an entry by
// hours take more than a day's 24; F6 while "Mudar o Período" is disabled
// goes on to the field he is in (and opens the periods when it is enabled);
// the map passes the employee's code and name as the picker shows them.
TEST_P(FaltasFluxo, TheAbsencesCardLeavesThePickerF6TheHoursAndTheMapToTheClerk) {
  ScriptedDialogs dialogos;
  // Employee 5's code and name carry blanks at their inner ends, as the picker shows them.
  exec("UPDATE Funcionario SET NumPessoa = NumPessoa || '  ', NomePessoa = ' ' || NomePessoa WHERE IdPessoa = 5");
  exec("DELETE FROM Listagens");
  exec("INSERT INTO Listagens (NumListagem, NomeMenuListagem, FormListagem, TodosListagem, TemListagem) VALUES "
       "(20210, 'Mapa de Faltas', 99, 1, 1)");
  frmMain &m = principal();
  janelaFaltas = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(janelaFaltas, nullptr);
  RecordWindow *w = janelaFaltas;
  tecla(w, "NOVO");
  ASSERT_TRUE(w->FichaVisivel());
  w->window()->activateWindow();
  auto *pessoa = no<QComboBox>(w, "EcrCodigo");
  pessoa->setFocus();
  QApplication::processEvents();
  // Chosen in the list, not yet confirmed: the card still has no employee.
  const int um = pessoa->findData(1);
  ASSERT_GE(um, 0);
  pessoa->setCurrentIndex(um);
  emit pessoa->activated(um);
  assenta();
  EXPECT_EQ(ecraDe(w), QStringLiteral("10000000010")) << "no employee until the button confirms him";
  no<QPushButton>(w, "btSel_0")->click();
  assenta();
  EXPECT_NE(ecraDe(w), QStringLiteral("10000000010")) << "confirmed by the button";
  if (w->Modo() == int(EstadoFicha::Modo::Consulta))
    tecla(w, "NOVO");
  verificaDia(w, QDate(2026, 3, 10));
  ASSERT_EQ(no<QLabel>(w, "lblInfo")->text(), QStringLiteral("NOVA"));

  // An entry by hours over a whole day's 24.
  QTest::mouseClick(no<QRadioButton>(w, "EcrOpt_1"), Qt::LeftButton);
  auto *horas = no<QDoubleSpinBox>(w, "EcrValor_0");
  ASSERT_TRUE(horas->isEnabled());
  escreveCaixa(horas, QStringLiteral("30"));
  EXPECT_EQ(horas->value(), 30.0);

  // F6 with "Mudar o Período" disabled reaches the hours box; no period dialog opens.
  auto *mudaPeriodo = no<QPushButton>(w, "botao_7");
  ASSERT_FALSE(mudaPeriodo->isEnabled());
  int dialogosPeriodo = 0;
  const auto fechaPeriodo = [&dialogosPeriodo, w](int vezes) {
    QTimer::singleShot(50, w, [&dialogosPeriodo, vezes] {
      for (int i = 0; i < vezes; ++i)
        if (auto *p = qobject_cast<frmSelPeriodo *>(QApplication::activeModalWidget())) {
          ++dialogosPeriodo;
          p->botao[1]->click();
        }
    });
  };
  struct ContaF6 : QObject {
    int n = 0;
    bool eventFilter(QObject *, QEvent *ev) override {
      if (ev->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(ev)->key() == Qt::Key_F6)
        ++n;
      return false;
    }
  } conta;
  horas->setFocus();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), horas);
  horas->installEventFilter(&conta);
  fechaPeriodo(1);
  QTest::keyClick(horas, Qt::Key_F6);
  QTest::qWait(80);
  horas->removeEventFilter(&conta);
  EXPECT_EQ(conta.n, 1) << "the key went on to the focused field";
  EXPECT_EQ(dialogosPeriodo, 0);

  // The picker taking the focus empties the card; "Mudar o Período" enabled, F6 opens the periods.
  tecla(w, "ANULAR");
  pessoa->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(mudaPeriodo->isEnabled());
  fechaPeriodo(1);
  QTest::keyClick(pessoa, Qt::Key_F6);
  QTest::qWait(80);
  EXPECT_EQ(dialogosPeriodo, 1);

  // The map: employee 5 as the picker shows him, untrimmed, then the period.
  QList<QStringList> recebidos;
  frmMain::servicos().abreListagem = {};
  const auto repoe = qScopeGuard([] {
    cls2023ListaVer::servidores().pagina = {};
    cls2023ListaVer::servidores().grelha = {};
  });
  const auto recebe = [&recebidos](PedidoServico &p, QString &) {
    QStringList r;
    for (int i = 1; i <= 4; ++i)
      r << (p.parametros ? p.parametros->LerParametro(i, QStringLiteral("?")).toString() : QStringLiteral("?"));
    recebidos << r;
    return true;
  };
  cls2023ListaVer::servidores().pagina = recebe;
  cls2023ListaVer::servidores().grelha = recebe;
  escolheLista(pessoa, 5);
  QSqlQuery q;
  ASSERT_TRUE(ligacao->query(q, QStringLiteral("SELECT NumPessoa, NomePessoa FROM Funcionario WHERE IdPessoa = 5")));
  ASSERT_TRUE(q.next());
  ASSERT_TRUE(q.value(0).toString().endsWith(QLatin1String("  ")));
  no<QPushButton>(w, "btImp")->click();
  QApplication::processEvents();
  ASSERT_EQ(recebidos.size(), 1);
  EXPECT_EQ(recebidos.at(0), (QStringList{q.value(0).toString(), q.value(1).toString(), QStringLiteral("2026-03-01"),
                                          QStringLiteral("2026-03-31")}));
  EXPECT_EQ(dialogos.pending(), 0);
}

// The holidays card: hours over a day's 24 typed on an entry by hours; over a free range of dates its title
// gives the two days in the workstation's short date form.
TEST_P(FaltasFluxo, TheHolidaysCardTakesLongHoursAndTitlesAFreeRangeInTheShortDateForm) {
  estado = utilizador({64, 65});
  ScriptedDialogs dialogos;
  frmMain &m = principal();
  RecordWindow *w = abreDias(m, 10, "Registo de Fér&ias");
  ASSERT_NE(w, nullptr);
  janelaFaltas = w;
  novoDia(w, 2, QDate(2026, 3, 10));
  ASSERT_FALSE(HasFatalFailure());
  QTest::mouseClick(no<QRadioButton>(w, "EcrOpt_1"), Qt::LeftButton);
  auto *horas = no<QDoubleSpinBox>(w, "EcrValor_0");
  ASSERT_TRUE(horas->isEnabled());
  escreveCaixa(horas, QStringLiteral("30"));
  EXPECT_EQ(horas->value(), 30.0);
  tecla(w, "ANULAR");
  tecla(w, "LISTAR");
  ASSERT_FALSE(w->FichaVisivel());

  QTimer::singleShot(0, w, [] {
    auto *p = qobject_cast<frmSelPeriodo *>(QApplication::activeModalWidget());
    ASSERT_NE(p, nullptr);
    p->chkDatas->setChecked(true);
    p->EsqData->setDate(QDate(2026, 3, 1));
    p->DirData->setDate(QDate(2026, 3, 15));
    p->botao[0]->click();
  });
  const ButtonBarItem *item = w->Barra()->item(QStringLiteral("LISTA"), QStringLiteral("DATA"));
  ASSERT_NE(item, nullptr);
  emit w->Barra()->itemClicked(QStringLiteral("LISTA"), *item);
  QApplication::processEvents();
  ASSERT_LE(frmFaltas2006::Periodo(*w)->Numero(), 0);
  emit w->Barra()->groupClicked(w->Config().grupoFicha);
  QApplication::processEvents();
  ASSERT_TRUE(w->FichaVisivel());
  const QLocale sistema = QLocale::system();
  EXPECT_EQ(no<QLabel>(w, "LblTitulo_1")->text(), QStringLiteral("Férias de %1 a %2")
                                                      .arg(sistema.toString(QDate(2026, 3, 1), QLocale::ShortFormat),
                                                           sistema.toString(QDate(2026, 3, 15), QLocale::ShortFormat)));
  EXPECT_EQ(dialogos.pending(), 0);
}

} // namespace
