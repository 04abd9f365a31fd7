// The period lists and the day lists of the absences and holidays windows
// of the real main window, on both engines: each day once with its period,
// the filters, the grouping and order they open in and that their headings
// and keys change, and the headings they print under.
#include "FaltasFluxo.h"

using namespace mainteste;

namespace {

// The period list names each day's period once: a day of March also held by
// the overlapping period 13 is listed once, under the lowest-numbered period.
TEST_P(FaltasFluxo, ThePeriodListShowsEachDayOnceWithItsPeriod) {
  exec("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, HoraDiaPessoa, "
       "DescontaFalta, JustificadaFalta, PerdeRefeicao) VALUES (2, 1, '2026-03-02', 0, 8, 8, 1, 0, 0)");
  exec("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, HoraDiaPessoa, "
       "DescontaFalta, JustificadaFalta, PerdeRefeicao) VALUES (2, 1, '2026-03-20', 0, 8, 8, 1, 0, 0)");
  const QString marco =
      ligacao->scalar(QStringLiteral("SELECT DescPeriodo FROM Periodo WHERE NumPeriodo = 3")).toString();
  ScriptedDialogs dialogos;
  frmMain &m = principal();
  janelaFaltas = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(janelaFaltas, nullptr);
  ASSERT_EQ(frmFaltas2006::Periodo(*janelaFaltas)->Numero(), 3);
  LayoutGrid *g = janelaFaltas->Grelha();
  // Every absence of March once, employee 2's under period 3.
  EXPECT_EQ(g->rowCount(), ligacao
                               ->scalar(QStringLiteral("SELECT COUNT(*) FROM Faltas WHERE DataFalta >= '2026-03-01' "
                                                       "AND DataFalta <= '2026-03-31'"))
                               .toInt());
  QStringList linhas;
  for (int r = 0; r < g->rowCount(); ++r)
    if (g->value(r, QStringLiteral("IdPessoa")).toInt() == 2)
      linhas << QStringLiteral("%1 %2 %3")
                    .arg(g->value(r, QStringLiteral("DataFalta")).toDate().toString(Qt::ISODate),
                         g->value(r, QStringLiteral("NumPeriodo")).toString(),
                         g->value(r, QStringLiteral("DescPeriodo")).toString());
  linhas.sort();
  EXPECT_EQ(linhas.join(QLatin1Char('|')).toStdString(),
            (QStringList{QStringLiteral("2026-03-02 3 ") + marco, QStringLiteral("2026-03-20 3 ") + marco})
                .join(QLatin1Char('|'))
                .toStdString());
}

// The period list's filter on the day's own audit columns (the date it was
// registered and the user who changed it last) keeps the rows that match.
TEST_P(FaltasFluxo, ThePeriodListFiltersOnTheDaysRegisterDateAndUser) {
  exec("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, HoraDiaPessoa, "
       "DescontaFalta, JustificadaFalta, PerdeRefeicao, Registo, ControloUser, ControloData) VALUES (2, 1, "
       "'2026-03-02', 0, 8, 8, 1, 0, 0, '2026-03-05', 'ANA', '2026-03-05'), (2, 1, '2026-03-09', 0, 8, 8, 1, 0, 0, "
       "'2026-03-06', 'ANA', '2026-03-06'), (3, 1, '2026-03-10', 0, 8, 8, 1, 0, 0, '2026-03-05', 'RUI', "
       "'2026-03-07')");
  ScriptedDialogs dialogos;
  frmMain &m = principal();
  janelaFaltas = abreDias(m, 9, "Marcação de F&altas");
  ASSERT_NE(janelaFaltas, nullptr);
  LayoutGrid *g = janelaFaltas->Grelha();
  // The filter dialog's answer: the conditions it leaves on the list's columns.
  QVector<std::pair<const char *, GridFilterCondition>> condicoes;
  RecordWindowTools::atual().filtrar = [&condicoes](LayoutGrid &grelha, QWidget *) {
    grelha.clearFilterTexts();
    for (const auto &[coluna, cond] : condicoes)
      grelha.setColumnFilterText(QString::fromLatin1(coluna), cond.toText());
    return true;
  };
  const auto filtra = [&](QVector<std::pair<const char *, GridFilterCondition>> c) {
    condicoes = std::move(c);
    tecla(janelaFaltas, "FILTRAR");
    QStringList dias;
    for (int r = 0; r < g->rowCount(); ++r)
      dias << g->value(r, QStringLiteral("DataFalta")).toDate().toString(Qt::ISODate);
    dias.sort();
    return dias.join(QLatin1Char(' ')).toStdString();
  };
  // Each condition on its own row of the dialog, the rows joined with AND.
  const auto cond = [](int linha, int op, const char *valor) {
    return GridFilterCondition{linha, op, QString::fromLatin1(valor), QString(), -1};
  };
  EXPECT_EQ(filtra({{"Registo", cond(1, GridFilterCondition::Equal, "05-03-2026")}}), "2026-03-02 2026-03-10");
  EXPECT_EQ(filtra({{"ControloUser", cond(1, GridFilterCondition::Equal, "ANA")}}), "2026-03-02 2026-03-09");
  EXPECT_EQ(filtra({{"Registo", cond(1, GridFilterCondition::Equal, "05-03-2026")},
                    {"ControloUser", cond(2, GridFilterCondition::Equal, "ANA")}}),
            "2026-03-02");
  EXPECT_EQ(filtra({{"ControloData", cond(1, GridFilterCondition::GreaterOrEqual, "06-03-2026")},
                    {"ControloUser", cond(2, GridFilterCondition::Contains, "n")}}),
            "2026-03-09");
  EXPECT_EQ(dialogos.pending(), 0);
  RecordWindowTools::atual() = RecordWindowTools::padrao();
}

// Both period lists open, while no saved view gives their own, grouped by the
// employee's code with each group's days in date order, as a table with
// vertical rules and no totals row.
TEST_P(FaltasFluxo, TheAbsencesPeriodListOpensGroupedByEmployeeInDateOrder) {
  faltasDeMarco();
  listaAgrupada(9, "Marcação de F&altas", "DataFalta");
}

TEST_P(FaltasFluxo, TheHolidaysPeriodListOpensGroupedByEmployeeInDateOrder) {
  feriasDeMarco();
  listaAgrupada(10, "Registo de Fér&ias", "sData");
}

// A day whose employee is missing (gone from the file, or none) keeps its
// row in both period lists, once, ahead of the employees' groups; a day of
// another month is not listed.
TEST_P(FaltasFluxo, TheAbsencesPeriodListKeepsTheDaysOfAMissingEmployeeOnceAndFirst) {
  exec("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, HoraDiaPessoa, "
       "DescontaFalta, JustificadaFalta, PerdeRefeicao) VALUES (999, 1, '2026-03-10', 0, 8, 8, 1, 0, 0), (2, 1, "
       "'2026-03-03', 0, 8, 8, 1, 0, 0), (999, 1, '2026-03-04', 0, 8, 8, 1, 0, 0), (0, 1, '2026-03-06', 0, 8, 8, 1, "
       "0, 0), (999, 1, '2026-04-02', 0, 8, 8, 1, 0, 0), (3, 1, '2026-03-02', 0, 8, 8, 1, 0, 0)");
  semFuncionarioPrimeiro(9, "Marcação de F&altas", "Faltas", "DataFalta");
}

TEST_P(FaltasFluxo, TheHolidaysPeriodListKeepsTheDaysOfAMissingEmployeeOnceAndFirst) {
  exec("INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria, NumHorasFeria, HoraDiaPessoa) VALUES (999, '2026-03-10', "
       "0, 0, 8), (2, '2026-03-03', 0, 0, 8), (999, '2026-03-04', 0, 0, 8), (0, '2026-03-06', 0, 0, 8), (999, "
       "'2026-04-02', 0, 0, 8), (3, '2026-03-02', 0, 0, 8)");
  semFuncionarioPrimeiro(10, "Registo de Fér&ias", "Ferias", "sData");
}

TEST_P(FaltasFluxo, TheAbsencesPeriodListIsSortedAndGroupedFromItsHeadingsAndItsKeys) {
  faltasDeMarco();
  listaPelosCabecalhos(9, "Marcação de F&altas", "DataFalta");
}

TEST_P(FaltasFluxo, TheHolidaysPeriodListIsSortedAndGroupedFromItsHeadingsAndItsKeys) {
  feriasDeMarco();
  listaPelosCabecalhos(10, "Registo de Fér&ias", "sData");
}

// The holidays list titles its days, prints under its own headings and shows
// the hours to process (a whole day's the row's hours per
// day), its own hours, the hours per day and the processing columns hidden.
TEST_P(FaltasFluxo, TheHolidaysListShowsTheHoursToProcessUnderItsTitleAndHeadings) {
  estado = utilizador({64, 65});
  ScriptedDialogs dialogos;
  exec("INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria, NumHorasFeria, HoraDiaPessoa, AnoReferente, "
       "AnoProcessamento) VALUES (1, '2026-03-10', 0, 0, 8, 2025, 2026), (1, '2026-03-11', 1, 3.5, 8, 2025, 2026)");
  const QString desc =
      ligacao->scalar(QStringLiteral("SELECT DescPeriodo FROM Periodo WHERE NumPeriodo = 3")).toString().trimmed();
  // The days in the workstation's short date form.
  const QString dias = QLocale::system().toString(QDate(2026, 3, 1), QLocale::ShortFormat) + " a " +
                       QLocale::system().toString(QDate(2026, 3, 31), QLocale::ShortFormat);
  frmMain &m = principal();
  RecordWindow *ferias = abreDias(m, 10, "Registo de Fér&ias");
  ASSERT_NE(ferias, nullptr);
  EXPECT_EQ(no<QLabel>(ferias, "LblTitulo_0")->text(),
            QStringLiteral("Período seleccionado: ") + desc + QStringLiteral("\r\n Férias do Dia ") + dias);
  EXPECT_EQ(ferias->Grelha()->printSettings().header1, QStringLiteral("\rLista de Férias de Funcionários"));
  EXPECT_EQ(ferias->Grelha()->printSettings().header3, QStringLiteral("Férias"));
  // The card's two years stand in their frame.
  for (const char *ano : {"EcrValor_1", "EcrValor_2"}) {
    QWidget *q = no<QWidget>(ferias, ano);
    while (q && !qobject_cast<QGroupBox *>(q))
      q = q->parentWidget();
    ASSERT_NE(q, nullptr) << ano;
    EXPECT_EQ(static_cast<QGroupBox *>(q)->title(), QStringLiteral("+ Informação ")) << ano;
  }
  LayoutGrid *g = ferias->Grelha();
  const struct {
    const char *chave, *legenda;
    bool mostrada;
  } colunas[] = {{"NomePessoa", "Funcionário", false},
                 {"Pessoa", "Funcionário", false},
                 {"NumHorasFeria", "", false},
                 {"HorasFerias", "NºH.Férias", true},
                 {"AnoReferente", "Ref. Ano", true},
                 {"AnoProcessamento", "Proc.Ano", true},
                 {"HoraDiaPessoa", "Horas/Dia", false},
                 {"MesProcessamentoAuto", "MesProc.", false},
                 {"TipoProcessamento", "Tipo Proc.", false},
                 {"HrIniFeria", "Hr.Inicio", false}};
  for (const auto &k : colunas) {
    const QString chave = QString::fromLatin1(k.chave);
    ASSERT_GE(g->columnIndex(chave), 0) << k.chave;
    EXPECT_EQ(g->column(chave).caption, QString::fromUtf8(k.legenda)) << k.chave;
    EXPECT_EQ(g->column(chave).visible, k.mostrada) << k.chave;
  }
  g->fetchAll();
  QStringList horas;
  for (int r = 0; r < g->rowCount(); ++r)
    if (g->value(r, QStringLiteral("IdPessoa")).toInt() == 1 &&
        g->value(r, QStringLiteral("sData")).toString().startsWith(QLatin1String("2026-03")))
      horas << g->value(r, QStringLiteral("sData")).toString().left(10) + QLatin1Char(' ') +
                   QString::number(g->value(r, QStringLiteral("HorasFerias")).toDouble());
  horas.sort();
  EXPECT_EQ(horas, QStringList({QStringLiteral("2026-03-10 8"), QStringLiteral("2026-03-11 3.5")}));
}

// The employee's days under each card, as their list shows and prints them
// while no saved view gives its own: under the window's own heading (the
// centre only), with vertical rules, no totals, ungrouped, by date.
TEST_P(FaltasFluxo, TheAbsencesDayListPrintsUnderItsOwnHeading) {
  exec("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, HoraDiaPessoa, "
       "DescontaFalta, JustificadaFalta, PerdeRefeicao) VALUES (2, 1, '2026-03-12', 0, 8, 8, 1, 0, 0), (2, 1, "
       "'2026-03-11', 1, 2, 8, 1, 0, 0)");
  listaDeDiasImpressa(9, "Marcação de F&altas", "DataFalta", "FALTA DO FUNCIONÁRIO", "2026-03-11", true);
}

TEST_P(FaltasFluxo, TheHolidaysDayListPrintsUnderItsOwnHeading) {
  exec("INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria, NumHorasFeria, HoraDiaPessoa) VALUES (2, '2026-03-19', 0, "
       "0, 8), (2, '2026-03-18', 0, 0, 8)");
  listaDeDiasImpressa(10, "Registo de Fér&ias", "sData", "FÉRIAS DO FUNCIONÁRIO", "2026-03-18", false);
}

} // namespace
