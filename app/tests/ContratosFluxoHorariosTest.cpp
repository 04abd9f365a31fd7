// The schedules from the menu "&Tabelas" > "Empresa" of the real main window,
// on both engines: a schedule kept with its day lines, its list and its
// day-line entry, a flag stored as two, its card's tabs, lists and moves, and
// the listings its side bar runs.
#include "ContratosFluxo.h"
#include "ImagensBarra.h"
#include "LarguraDeclarada.h"
#include "PreviaTeste.h"
#include "TabelaFluxo.h"
#include "core/RotinasMensagem.h"

#include "core/FormKitSchema.h"
#include "core/Sessao.h"
#include "employees/EmployeesSchema.h"
#include "forms/RecordWindow.h"
#include "forms/RecordWindowTools.h"
#include "listings/Cls2004ListaParSql.h"
#include "listings/ContextoImpressao.h"
#include "listings/cls2023ListaVer.h"
#include "platform/grid/GridGroupModel.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/cls2004UserGab.h"
#include "shell/tests/RegistoJanelaFixture.h"
#include "tables/ContratosSchema.h"
#include "tables/RegistoEmUso.h"
#include "tables/frmTabContratos.h"
#include "tables/frmTabHorario.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTimeEdit>

using namespace mainteste;

namespace {

// The caption of a grid's first group row, in whichever column it stands.
QString grupo(const LayoutGrid *g) {
  const GridGroupModel *m = g->groupModel();
  for (int c = 0; m->rowCount() > 0 && c < m->columnCount(); ++c)
    if (const QString t = m->data(m->index(0, c)).toString(); !t.isEmpty())
      return t;
  return QString();
}

// The schedules: a new one saved, then its day lines added from the row
// under their grid (a bad line refused with its reason) and stamped with the
// session clock's day, locked while the header has a pending change, and
// deleted with the schedule once no employee has it.
TEST_P(ContratosFluxo, AClerkKeepsTheSchedulesAndTheirDayLines) {
  sessao.relogio = &testdb::relogio();
  ScriptedDialogs dialogos;
  abreDoMenu(11, "&Horários");
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Horários de Trabalho"));
  novo(QStringLiteral("NORMAL"), QStringLiteral("Horario normal"));
  auto *adiciona = controlo<QPushButton>("btOp_1");
  EXPECT_FALSE(adiciona->isEnabled()) << "a new schedule gets its lines once saved";
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  const QVariant id = valor(QStringLiteral("SELECT IdHorario FROM Horario WHERE CodHorario = 'NORMAL'"));
  EXPECT_EQ(valor(QStringLiteral("SELECT ActivoHorario FROM Horario")).toInt(), 1);
  ASSERT_TRUE(adiciona->isEnabled());
  auto *dia = controlo<QComboBox>("EcrHorDia");
  auto *ini = controlo<QTimeEdit>("EcrHorIni");
  auto *fim = controlo<QTimeEdit>("EcrHorFim");
  const auto linha = [&](int d, const char *i, const char *f) {
    dia->setCurrentIndex(d);
    ini->setTime(QTime::fromString(QLatin1String(i), QStringLiteral("HH:mm")));
    fim->setTime(QTime::fromString(QLatin1String(f), QStringLiteral("HH:mm")));
    QTest::mouseClick(adiciona, Qt::LeftButton);
    QApplication::processEvents();
  };
  linha(1, "14:00", "18:00");
  linha(1, "08:00", "12:00");
  // A line ending before it starts is stored as typed, with its negative hours.
  linha(1, "18:00", "17:00");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(tabela->Modo(), 3) << "the day lines leave the card as it was";
  auto *grelha = controlo<LayoutGrid>("GridLinha");
  ASSERT_EQ(grelha->rowCount(), 3);
  ASSERT_NE(grelha->recordNavigator(), nullptr);
  EXPECT_TRUE(grelha->recordNavigator()->isVisibleTo(grelha));
  EXPECT_EQ(grelha->recordNavigator()->text(), QStringLiteral("Linha: 0 de 3"));
  ASSERT_TRUE(grelha->setCurrentRow(1));
  EXPECT_EQ(grelha->recordNavigator()->text(), QStringLiteral("Linha: 2 de 3"));
  EXPECT_DOUBLE_EQ(grelha->value(2, QStringLiteral("HorasPer")).toDouble(), -1);
  EXPECT_EQ(valor(QStringLiteral("SELECT SeqHDia FROM HorarioDia WHERE IniHDia = '18:00'")).toInt(), 3);
  exec("DELETE FROM HorarioDia WHERE IniHDia = '18:00'");
  EXPECT_EQ(valor(QStringLiteral("SELECT SeqHDia FROM HorarioDia WHERE IniHDia = '08:00'")).toInt(), 1);
  EXPECT_EQ(valor(QStringLiteral("SELECT SeqHDia FROM HorarioDia WHERE IniHDia = '14:00'")).toInt(), 2);
  for (const char *coluna : {"ControloData", "Registo"})
    EXPECT_EQ(
        valor(QStringLiteral("SELECT %1 FROM HorarioDia WHERE IniHDia = '08:00'").arg(QLatin1String(coluna))).toDate(),
        testdb::relogio().hoje())
        << coluna;
  // Grouped by a stamp, a group row shows the date as stored too.
  grelha->addGroup(QStringLiteral("Registo"));
  ASSERT_GE(grelha->groupModel()->rowCount(), 1);
  EXPECT_EQ(grupo(grelha),
            QStringLiteral("Registo: ") + testdb::relogio().hoje().toString(QStringLiteral("yyyy-MM-dd")));
  grelha->clearGroups();
  // Sorted by weekday, then sequence, each line with the hours of its period
  // (offered by the column dialog); a line brought in with a time of another
  // form counts no hours and keeps the others readable.
  linha(0, "09:00", "13:30");
  exec("INSERT INTO HorarioDia (IdHorario, DiaHDia, TipoHDia, SeqHDia, IniHDia, FimHDia) "
       "VALUES (?, 7, 1, 1, '8h', '12:00')",
       {id});
  linha(1, "12:30", "13:15");
  ASSERT_EQ(grelha->rowCount(), 5);
  EXPECT_EQ(TabelaFluxo::coluna(grelha, "DiaHDia"),
            (std::vector<std::string>{"Domingo", "Segunda", "Segunda", "Segunda", "Sábado"}));
  EXPECT_EQ(TabelaFluxo::coluna(grelha, "IniHDia"),
            (std::vector<std::string>{"09:00", "08:00", "12:30", "14:00", "8h"}));
  EXPECT_EQ(TabelaFluxo::coluna(grelha, "SeqHDia"), (std::vector<std::string>{"1", "1", "2", "3", "1"}));
  const double horas[] = {4.5, 4, 0.75, 4};
  for (int r = 0; r < 4; ++r)
    EXPECT_DOUBLE_EQ(grelha->value(r, QStringLiteral("HorasPer")).toDouble(), horas[r]) << r;
  EXPECT_TRUE(grelha->value(4, QStringLiteral("HorasPer")).isNull());
  EXPECT_FALSE(grelha->column(QStringLiteral("HorasPer")).visible);
  EXPECT_EQ(grelha->column(QStringLiteral("HorasPer")).caption, QStringLiteral("NºHoras"));
  exec("DELETE FROM HorarioDia WHERE DiaHDia <> 2 OR IniHDia = '12:30'");
  // A pending change of the header locks them.
  escreveCaixa(designacao(), QStringLiteral("Horario geral"));
  EXPECT_EQ(tabela->Modo(), 1);
  EXPECT_FALSE(adiciona->isEnabled());
  carrega("GRAVAR");
  EXPECT_TRUE(adiciona->isEnabled());
  // In use: refused; free: deleted with its lines.
  exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdHorario) VALUES ('7', 'Rui', ?)", {id});
  dialogos.acknowledge(RegistoEmUso::TextoEmUso());
  carrega("ELIMINAR");
  EXPECT_EQ(contagem(QStringLiteral("HorarioDia")), 2);
  exec("DELETE FROM Funcionario");
  dialogos.answer(true, QStringLiteral("Confirma"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(contagem(QStringLiteral("Horario")), 0);
  EXPECT_EQ(contagem(QStringLiteral("HorarioDia")), 0);
}

// The schedules' list: code, description, type, the two flags as stored and
// the stamps, all shown, the dates as stored; the card's notes take several
// lines; a day line without its weekday is refused under the program's title.
TEST_P(ContratosFluxo, TheSchedulesListAndDayLineEntryAreAsTheWindowSetsThem) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Horario (CodHorario, DescHorario, TipoHorario, ActivoHorario, ActHorario, Registo, ControloUser, "
       "ControloData) VALUES ('N', 'Normal', 0, 1, 0, '2026-03-02', 'ANA', '2026-04-05')");
  abreDoMenu(11, "&Horários");
  const struct {
    const char *chave, *legenda;
    int largura;
    const char *descricao, *texto;
  } colunas[] = {
      {"CodHorario", "Código", 900, "Codigo do Horário", "N"},
      {"DescHorario", "Descrição", 3000, "Descrição do Horário", "Normal"},
      {"TipoHorario", "Tipo", 1000, "Tipo de Horário", "Semanal"},
      {"ActivoHorario", "Activo", 650, "Horário Activo (S/N)", "1"},
      {"ActHorario", "Actualizado", 650, "Horário Actualizado (S/N)", "0"},
      {"Registo", "Registo", 950, "Data de Registo Obra", "2026-03-02"},
      {"ControloUser", "User", 950, "Utilizador que realizou a última alteração", "ANA"},
      {"ControloData", "Últ. Alteração", 1200, "Data da última alteração", "2026-04-05"},
  };
  LayoutGrid *g = tabela->Grelha();
  ASSERT_EQ(g->rowCount(), 1);
  for (int p = 0; p < int(std::size(colunas)); ++p) {
    const auto &e = colunas[p];
    SCOPED_TRACE(e.chave);
    const GridColumn c = g->column(g->columnAtPosition(p + 1));
    EXPECT_EQ(c.key, QLatin1String(e.chave));
    EXPECT_EQ(c.caption, QString::fromUtf8(e.legenda));
    EXPECT_EQ(LarguraDeclarada(*tabela, c.key), e.largura);
    EXPECT_TRUE(c.visible);
    EXPECT_EQ(c.description, QString::fromUtf8(e.descricao));
    EXPECT_EQ(g->text(0, QLatin1String(e.chave)), QString::fromUtf8(e.texto));
  }
  EXPECT_EQ(g->column(QStringLiteral("ActivoHorario")).noValueText, QStringLiteral("N/D"));
  // Grouped by a stamp, its group row shows the date as stored.
  g->addGroup(QStringLiteral("ControloData"));
  ASSERT_EQ(g->groupModel()->rowCount(), 1);
  EXPECT_EQ(grupo(g), g->column(QStringLiteral("ControloData")).groupPrefix + QStringLiteral("2026-04-05"));
  g->clearGroups();
  // The code and the description carry no prefix of their own: their group rows read as any such column's.
  const struct {
    const char *chave, *linha;
  } grupos[] = {{"CodHorario", "Código: N"}, {"DescHorario", "Descrição: Normal"}};
  for (const auto &e : grupos) {
    SCOPED_TRACE(e.chave);
    EXPECT_TRUE(g->column(QLatin1String(e.chave)).groupPrefix.isEmpty());
    g->addGroup(QLatin1String(e.chave));
    ASSERT_EQ(g->groupModel()->rowCount(), 1);
    EXPECT_EQ(grupo(g), QString::fromUtf8(e.linha));
    g->clearGroups();
  }
  mostra(QStringLiteral("N"));
  auto *notas = controlo<QPlainTextEdit>("EcrTxt_2");
  ASSERT_NE(notas, nullptr);
  QTest::keyClicks(notas, QStringLiteral("Turno da manha"));
  EXPECT_FALSE(controlo<LayoutGrid>("GridLinha")->isEnabled()) << "a pending change locks the day lines' frame";
  carrega("GRAVAR");
  EXPECT_TRUE(controlo<LayoutGrid>("GridLinha")->isEnabled());
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(valor(QStringLiteral("SELECT ObsHorario FROM Horario")).toString(), QStringLiteral("Turno da manha"));
  dialogos.acknowledgeExactly(QStringLiteral("Tem de seleccionar o dia da semana!"),
                              QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
  QTest::mouseClick(controlo<QPushButton>("btOp_1"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(QApplication::focusWidget(), controlo<QComboBox>("EcrHorDia"));
  EXPECT_EQ(contagem(QStringLiteral("HorarioDia")), 0);

  // Grouped by the weekday, the day lines still show it; the employees'
  // list grouped by a column hides that column while the grouping lasts.
  auto *linhas = controlo<LayoutGrid>("GridLinha");
  linhas->addGroup(QStringLiteral("DiaHDia"));
  emit linhas->levelsChanged(); // as the group-by box does
  EXPECT_TRUE(linhas->column(QStringLiteral("DiaHDia")).visible);
  auto *funcionarios = controlo<LayoutGrid>("GridEX1");
  ASSERT_NE(funcionarios, nullptr);
  ASSERT_TRUE(funcionarios->column(QStringLiteral("DescStatus")).visible);
  funcionarios->addGroup(QStringLiteral("DescStatus"));
  emit funcionarios->levelsChanged();
  EXPECT_FALSE(funcionarios->column(QStringLiteral("DescStatus")).visible);
  funcionarios->clearGroups();
  emit funcionarios->levelsChanged();
  EXPECT_TRUE(funcionarios->column(QStringLiteral("DescStatus")).visible);
}

// A flag stored without its sign shows ticked, one stored as 2 grey; a save
// of another field writes them back as 1 and 2, and a click takes the grey
// box to ticked, marking the card changed; from then on it only ticks and clears.
TEST_P(ContratosFluxo, AScheduleFlagStoredAsTwoShowsGreyAndIsKeptUntilTheClerkClicksIt) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Horario (CodHorario, DescHorario, TipoHorario, ActivoHorario, ActHorario) VALUES "
       "('N', 'Normal', 0, -1, 2)");
  abreDoMenu(11, "&Horários");
  mostra(QStringLiteral("N"));
  auto *activo = controlo<QCheckBox>("EcrFlag_2");
  auto *actualizado = controlo<QCheckBox>("EcrFlag_1");
  ASSERT_TRUE(activo && actualizado);
  EXPECT_EQ(activo->checkState(), Qt::Checked);
  EXPECT_EQ(actualizado->checkState(), Qt::PartiallyChecked);
  EXPECT_EQ(tabela->Modo(), 3) << "showing it changed nothing";
  escreveCaixa(designacao(), QStringLiteral("Normal de dia"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(valor(QStringLiteral("SELECT ActivoHorario FROM Horario")).toInt(), 1);
  EXPECT_EQ(valor(QStringLiteral("SELECT ActHorario FROM Horario")).toInt(), 2);
  EXPECT_EQ(actualizado->checkState(), Qt::PartiallyChecked) << "shown again as stored";
  actualizado->click();
  EXPECT_EQ(actualizado->checkState(), Qt::Checked);
  EXPECT_EQ(tabela->Modo(), 1) << "the click is a change";
  carrega("GRAVAR");
  EXPECT_EQ(valor(QStringLiteral("SELECT ActHorario FROM Horario")).toInt(), 1);
  actualizado->click();
  actualizado->click();
  EXPECT_EQ(actualizado->checkState(), Qt::Checked) << "no grey from a click";
  EXPECT_EQ(dialogos.pending(), 0);
}

// The schedules' card: "Ge&ral" with the day lines and "Funcionários", both
// on the side bar; the weekday list from Sunday and the one schedule kind;
// the weekday and the times leave the card as it was while a flag marks it
// changed; with the main tab current a move shows the next schedule, not the
// next day line.
TEST_P(ContratosFluxo, TheSchedulesCardKeepsItsTabsListsAndMovesAsTheWindowSetsThem) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Horario (CodHorario, DescHorario, TipoHorario, ActivoHorario, ActHorario) VALUES "
       "('A', 'Primeiro', 0, 1, 0), ('B', 'Segundo', 0, 1, 0)");
  const QVariant id = valor(QStringLiteral("SELECT IdHorario FROM Horario WHERE CodHorario = 'A'"));
  for (const char *h : {"08:00", "14:00"})
    exec("INSERT INTO HorarioDia (IdHorario, DiaHDia, TipoHDia, SeqHDia, IniHDia, FimHDia) VALUES (?, 2, 0, 1, ?, ?)",
         {id, QLatin1String(h), QLatin1String(h)});
  abreDoMenu(11, "&Horários");
  EXPECT_EQ(tabela->Config().larguraMinima, 10545);
  EXPECT_EQ(tabela->Config().alturaMinima, 7830);
  EXPECT_EQ(tabela->Config().formVistas, 4313);
  EXPECT_EQ(itens(*tabela, "FICHA"), QStringLiteral("GERAL:Geral|ANEXO:Funcionários"));
  mostra(QStringLiteral("A"));
  auto *pastas = controlo<QTabWidget>("EcrTab");
  QStringList visiveis;
  for (int i = 0; i < pastas->count(); ++i)
    if (pastas->isTabVisible(i))
      visiveis << pastas->tabText(i);
  EXPECT_EQ(visiveis, (QStringList{QStringLiteral("Ge&ral"), QStringLiteral("Funcionários")}));
  EXPECT_EQ(pastas->currentIndex(), 0);
  auto *dia = controlo<QComboBox>("EcrHorDia");
  QStringList dias;
  for (int i = 0; i < dia->count(); ++i)
    dias << dia->itemText(i);
  EXPECT_EQ(dias, (QStringList{QStringLiteral("Domingo"), QStringLiteral("Segunda"), QStringLiteral("Terça"),
                               QStringLiteral("Quarta"), QStringLiteral("Quinta"), QStringLiteral("Sexta"),
                               QStringLiteral("Sábado")}));
  EXPECT_EQ(controlo<QComboBox>("EcrList_1")->count(), 1);
  // The day lines in their frame to the right of the flags, the kind and the notes.
  auto *quadro = controlo<QGroupBox>("FrHorDias");
  ASSERT_NE(quadro, nullptr);
  EXPECT_EQ(quadro->title(), QStringLiteral(" Detalhes de Horário"));
  QWidget *pagina = pastas->widget(0);
  const QRect linhasDia(quadro->mapTo(pagina, QPoint(0, 0)), quadro->size());
  for (const char *nome : {"EcrFlag_2", "EcrFlag_1", "EcrList_1", "EcrTxt_2"}) {
    QWidget *w = controlo(nome);
    const QRect r(w->mapTo(pagina, QPoint(0, 0)), w->size());
    EXPECT_LE(r.right(), linhasDia.left()) << nome;
    EXPECT_LE(linhasDia.top(), r.top()) << nome;
  }
  auto *info = controlo<QGroupBox>("FrInfo");
  ASSERT_NE(info, nullptr);
  EXPECT_LT(linhasDia.bottom(), info->mapTo(pagina, QPoint(0, 0)).y()) << "the record's information stays under them";
  if (qEnvironmentVariableIsSet("QV_FOTO")) {
    EXPECT_TRUE(tabela->window()->grab().save(QStringLiteral("/tmp/h7/horario.png")));
  }
  dia->setCurrentIndex(3);
  controlo<QTimeEdit>("EcrHorIni")->setTime(QTime(9, 30));
  controlo<QTimeEdit>("EcrHorFim")->setTime(QTime(12, 0));
  QApplication::processEvents();
  EXPECT_EQ(tabela->Modo(), 3) << "the day-line entry marks nothing changed";
  auto *linhas = controlo<LayoutGrid>("GridLinha");
  EXPECT_EQ(linhas->rowCount(), 2);
  carrega("MOVENEXT");
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("B")) << "the move shows the next schedule";
  EXPECT_EQ(controlo<LayoutGrid>("GridLinha")->rowCount(), 0);
  QTest::mouseClick(controlo<QCheckBox>("EcrFlag_1"), Qt::LeftButton);
  QApplication::processEvents();
  EXPECT_EQ(tabela->Modo(), 1) << "a flag marks the card changed";
  EXPECT_EQ(dialogos.pending(), 0);
}

// The schedules' side bar: the listings of the schedules' window open to the
// user, in the group "Listagens", each run for the row chosen in the list or
// the record on the card; one withdrawn since is told by its reason.
TEST_P(ContratosFluxo, TheSchedulesListingsRunFromTheSideBar) {
  exec("DELETE FROM Listagens");
  exec("INSERT INTO Listagens (NumListagem, NomeMenuListagem, FormListagem, TodosListagem, TemListagem) VALUES "
       "(610, ' Horários e Funcionários ', 6, 1, 1), (620, 'Faltas por Secção', 4, 1, 1)");
  exec("INSERT INTO Horario (CodHorario, DescHorario) VALUES ('H1', 'Horario de dia')");
  exec("INSERT INTO Horario (CodHorario, DescHorario) VALUES ('H2', 'Horario de noite')");
  QList<int> corridas;
  frmMain::servicos().abreListagem = [&](frmMain::PedidoListagem &p) { corridas << p.numero; };
  ScriptedDialogs dialogos;
  abreDoMenu(11, "&Horários");
  const ButtonBarGroup *grupo = tabela->Barra()->group(QStringLiteral("CFGMAPA"));
  ASSERT_NE(grupo, nullptr);
  EXPECT_EQ(grupo->caption, QStringLiteral("Listagens"));
  ASSERT_EQ(grupo->items.size(), 1);
  const ButtonBarItem item = grupo->items.at(0);
  EXPECT_EQ(item.caption, QStringLiteral("Horários e Funcionários"));
  EXPECT_EQ(item.tag, 610);
  tabela->Grelha()->setCurrentRow(1);
  emit tabela->Barra()->itemClicked(QStringLiteral("CFGMAPA"), item);
  QApplication::processEvents();
  mostra(QStringLiteral("H1"));
  emit tabela->Barra()->itemClicked(QStringLiteral("CFGMAPA"), item);
  QApplication::processEvents();
  EXPECT_EQ(corridas, (QList<int>{610, 610}));
  EXPECT_TRUE(dialogos.messages().isEmpty());

  // What the listing is handed: the record's code and designation (the list's
  // current row, or the card), then the working date twice.
  frmMain::servicos().abreListagem = {};
  const QDate trabalhoAntes = Sessao::atual().DataTrabalho;
  Sessao::atual().DataTrabalho = QDate(2024, 3, 15);
  QList<QStringList> recebidos;
  const auto repoe = qScopeGuard([trabalhoAntes] {
    Sessao::atual().DataTrabalho = trabalhoAntes;
    cls2023ListaVer::servidores().pagina = {};
  });
  cls2023ListaVer::servidores().pagina = [&](PedidoServico &p, QString &) {
    QStringList r;
    for (int i = 1; i <= 4; ++i)
      r << (p.parametros ? p.parametros->LerParametro(i, QStringLiteral("?")).toString() : QStringLiteral("?"));
    recebidos << r;
    return true;
  };
  exec("UPDATE Horario SET CodHorario = ' H2 ', DescHorario = ' Horario de noite ' WHERE CodHorario = 'H2'");
  emit tabela->Barra()->itemClicked(QStringLiteral("CFGMAPA"), item); // on the card of H1
  carrega("LISTAR");
  carrega("REFRESCAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  for (int r = 0; r < tabela->Grelha()->rowCount(); ++r)
    if (tabela->Grelha()->value(r, QStringLiteral("CodHorario")).toString() == QLatin1String(" H2 "))
      tabela->Grelha()->setCurrentRow(r);
  emit tabela->Barra()->itemClicked(QStringLiteral("CFGMAPA"), item);
  // An empty list has no current row: empty texts.
  exec("DELETE FROM Horario");
  carrega("REFRESCAR");
  ASSERT_EQ(tabela->Grelha()->rowCount(), 0);
  emit tabela->Barra()->itemClicked(QStringLiteral("CFGMAPA"), item);
  QApplication::processEvents();
  EXPECT_TRUE(dialogos.messages().isEmpty());
  ASSERT_EQ(recebidos.size(), 3);
  EXPECT_EQ(recebidos[0], (QStringList{"H1", "Horario de dia", "2024-03-15", "2024-03-15"}));
  EXPECT_EQ(recebidos[1], (QStringList{"H2", "Horario de noite", "2024-03-15", "2024-03-15"}));
  EXPECT_EQ(recebidos[2], (QStringList{"", "", "2024-03-15", "2024-03-15"}));
  exec("DELETE FROM Listagens");
  dialogos.acknowledgeExactly(QStringLiteral("Mapa/Listagem Nº 610 não existe no sistema."),
                              QStringLiteral("Horários de Trabalho"), 4);
  emit tabela->Barra()->itemClicked(QStringLiteral("CFGMAPA"), item);
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_FALSE(dialogos.messages().isEmpty());
  EXPECT_EQ(dialogos.messages().last().owner.data(), janela.get()) << "told over the main window";
  EXPECT_EQ(corridas.size(), 2);
  frmMain::servicos().abreListagem = {};
}

// The schedules' side bar draws the main window's shared pictures: the card's
// tab items and the list's group keys on their own keys, and each listing on the picture of its kind
// (1 "VERCFG", 0 or empty "VERLST", any other "VERCMD").
TEST_P(ContratosFluxo, TheSchedulesSideBarShowsTheSharedPicturesAndEachListingsByItsKind) {
  exec("DELETE FROM Listagens");
  exec("INSERT INTO Listagens (NumListagem, NomeMenuListagem, FormListagem, TodosListagem, TemListagem) VALUES "
       "(610, 'Configurada', 6, 1, 1), (611, 'Simples', 6, 1, 0), (612, 'Comando', 6, 1, 2), "
       "(613, 'Sem tipo', 6, 1, NULL)");
  ScriptedDialogs dialogos;
  abreDoMenu(11, "&Horários");
  ButtonBar *barra = tabela->Barra();
  ASSERT_NE(barra, nullptr);
  using namespace imagensbarra;
  EXPECT_EQ(Linhas(ImagensDaBarra(*barra, {"FICHA", "LISTA", "CFGMAPA"})),
            Linhas({"FICHA/GERAL GERAL shared", "FICHA/ANEXO ANEXO shared", "LISTA/GRUPO GRUPO shared",
                    "LISTA/ABRIR ABRIR shared", "LISTA/FECHAR FECHAR shared", "CFGMAPA/CFG1 VERCFG shared",
                    "CFGMAPA/CFG2 VERLST shared", "CFGMAPA/CFG3 VERCMD shared", "CFGMAPA/CFG4 VERLST shared"}));
  EXPECT_TRUE(dialogos.messages().isEmpty());
}

} // namespace
