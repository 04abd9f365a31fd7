// The contract and working-time tables as a clerk holding their rights uses
// them, from the menu "&Tabelas" > "Empresa" of the real main window, on both
// engines. The contract types: one created with its Segurança Social
// modality and its staff-census and social-balance classifications, found by
// its code, changed, listed and previewed, refused deletion while an employee
// or a pay slip points to it and deleted once free. The professional
// situations, regimes and duration types: each created, found, refused
// deletion while in use and deleted. Without its right no entry opens.
#include "PreviaTeste.h"
#include "TabelaFluxo.h"

#include "core/FormKitSchema.h"
#include "employees/EmployeesSchema.h"
#include "forms/RecordWindow.h"
#include "forms/RecordWindowTools.h"
#include "listings/ContextoImpressao.h"
#include "platform/grid/LayoutGrid.h"
#include "shell/cls2004UserGab.h"
#include "shell/tests/RegistoJanelaFixture.h"
#include "tables/ContratosSchema.h"
#include "tables/RegistoEmUso.h"
#include "tables/frmTabContratos.h"
#include "tables/frmTabHorario.h"

#include <QAction>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QTabWidget>
#include <QTimeEdit>

using namespace mainteste;

namespace {

class ContratosFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    if (!montar(GetParam()))
      return;
    EmployeesSchema::registerSchema();
    ContratosSchema::registerSchema();
    const SchemaCatalogue &ano = SchemaCatalogue::of(DatabaseKind::CompanyYear);
    for (const char *t : {"TabContratoCL", "TabMotivoCL", "CCusto", "Contrato", "SituacaoProf", "TipoFuncionario",
                          "TipoDurTempo", "Horario", "HorarioDia", "Funcionario", "Status"}) {
      QString erro;
      ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, *ano.table(QLatin1String(t)), &erro)) << erro.toStdString();
    }
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*ligacao, tabelaLayout(), &erro)) << erro.toStdString();
    if (!ligacao->tableExists(QStringLiteral("Recibos")))
      exec("CREATE TABLE Recibos (IdRecibo INTEGER, IdContrato INTEGER, IdSituacaoProf INTEGER, IdTipoFunc INTEGER)");
    registadas << QString::fromLatin1(frmTabContrato::Classe) << QString::fromLatin1(frmTabSitProf::Classe)
               << QString::fromLatin1(frmTabDurTempo::Classe) << QString::fromLatin1(frmTabRegDuracao::Classe)
               << QString::fromLatin1(frmTabHorario::Classe);
    frmTabContrato::Regista();
    frmTabSitProf::Regista();
    frmTabDurTempo::Regista();
    frmTabRegDuracao::Regista();
    frmTabHorario::Regista();
    estado = utilizador({frmTabContrato::Direito, frmTabSitProf::Direito, frmTabDurTempo::Direito});
    cls2004UserGab::atual().setCodigo(QStringLiteral("RUI"));
    RecordWindowTools::atual() = RecordWindowTools::padrao();
    impressao.AppEmpresa = QStringLiteral("Padaria Central, Lda.");
    impressao.Ano = QStringLiteral("2026");
    ContextoImpressao::definir(&impressao);
    exec("INSERT INTO Status (CodStatus, DescStatus) VALUES ('AC', 'Activo')");
  }
  void exec(const char *sql, const QVariantList &v = {}) {
    ASSERT_TRUE(ligacao->exec(QString::fromUtf8(sql), v)) << ligacao->lastError().toStdString();
  }
  QVariant valor(const QString &sql, const QVariantList &v = {}) { return ligacao->scalar(sql, v); }
  int contagem(const QString &tabela) { return valor(QStringLiteral("SELECT COUNT(*) FROM ") + tabela).toInt(); }

  // The main window shown, and the entry `indice` of "Empresa" opened.
  void abreDoMenu(int indice, const char *legenda) { TabelaFluxo::abreDoMenu("mnuOpTabEmp", indice, legenda); }
  QLineEdit *designacao() { return controlo<QLineEdit>("EcrTxt_0"); }
  // A new record under that code, with its designation, saved.
  void novo(const QString &codigo, const QString &nome) {
    carrega("NOVO");
    QTest::keyClicks(tabela->Codigo(), codigo);
    saiCaixa();
    ASSERT_EQ(tabela->Modo(), 6);
    QTest::keyClicks(designacao(), nome);
  }
  void escolhe(const char *nome, const QString &texto) {
    auto *l = controlo<QComboBox>(nome);
    const int i = l->findText(texto, Qt::MatchStartsWith);
    ASSERT_GE(i, 0) << texto.toStdString();
    l->setCurrentIndex(i);
    QApplication::processEvents();
  }
  std::vector<std::string> lista(const QString &coluna) {
    std::vector<std::string> r;
    for (int i = 0; i < tabela->Grelha()->rowCount(); ++i)
      r.push_back(tabela->Grelha()->text(i, coluna).toStdString());
    return r;
  }
  QString textoDaPrevia() {
    const QString texto = ::textoDaPrevia(tabela);
    tabela->window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(tabela->window()));
    return texto;
  }
};

QVariant idContrato(DbConnection &c, const char *codigo) {
  return c.scalar(QStringLiteral("SELECT IdContrato FROM Contrato WHERE CodContrato = ?"), {QLatin1String(codigo)});
}

TEST_P(ContratosFluxo, AClerkKeepsTheContractTypesFromTheMenu) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO CCusto (CodCCusto, DescCCusto) VALUES ('FAB', 'Fabrico')");
  abreDoMenu(3, "Tipo de Contrato (Tab.13)");
  EXPECT_EQ(tabela->windowTitle(), QStringLiteral("Tipo Contrato de Trabalho (QP-Tabela 13)"));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_0")->text(), QStringLiteral("Lista de Contratos de Trabalho"));
  EXPECT_EQ(controlo<QLabel>("LblTitulo_1")->text(), QStringLiteral("Ficha do Contrato de Trabalho"));
  // The list opens with the standard row.
  ASSERT_FALSE(tabela->FichaVisivel());
  EXPECT_EQ(lista(QStringLiteral("CodContrato")), std::vector<std::string>{"0"});
  EXPECT_EQ(lista(QStringLiteral("DescContrato")), std::vector<std::string>{"Não Aplicável"});
  EXPECT_EQ(lista(QStringLiteral("QPContrato")), std::vector<std::string>{"0-Não Aplicável"});

  // Created with its modality, holiday cost centre and classifications.
  novo(QStringLiteral("SEMTERMO123"), QStringLiteral("Sem termo, tempo completo"));
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("SEMTERMO12")) << "ten characters at most";
  escolhe("EcrCombo_2", QStringLiteral("AB - "));
  escolhe("EcrCombo_1", QStringLiteral("FAB - "));
  escolhe("EcrList_1", QStringLiteral("1-S/ Termo"));
  escolhe("EcrList_2", QStringLiteral("1-Permanente"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  const QString sel = QStringLiteral("SELECT %1 FROM Contrato WHERE CodContrato = 'SEMTERMO12'");
  EXPECT_EQ(valor(sel.arg(QStringLiteral("IdTabCtr"))),
            valor(QStringLiteral("SELECT IdTabCtr FROM TabContratoCL WHERE CodTabCtr = 'AB'")));
  EXPECT_EQ(valor(sel.arg(QStringLiteral("IdCCusto"))), valor(QStringLiteral("SELECT IdCCusto FROM CCusto")));
  EXPECT_EQ(valor(sel.arg(QStringLiteral("QPContrato"))).toInt(), 1);
  EXPECT_EQ(valor(sel.arg(QStringLiteral("BSContrato"))).toInt(), 1);
  EXPECT_EQ(valor(sel.arg(QStringLiteral("ControloUser"))).toString(), QStringLiteral("RUI"));

  // Found by its code and changed: the staff-census classification of 2005 on.
  exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdContrato, IdStatus) VALUES ('7', 'Rui Costa', ?, "
       "(SELECT IdStatus FROM Status))",
       {idContrato(*ligacao, "SEMTERMO12")});
  mostra(QStringLiteral("SEMTERMO12"));
  EXPECT_EQ(designacao()->text(), QStringLiteral("Sem termo, tempo completo"));
  EXPECT_TRUE(controlo<QComboBox>("EcrCombo_2")->currentText().startsWith(QStringLiteral("AB - ")));
  EXPECT_EQ(controlo<QComboBox>("EcrList_1")->currentText(), QStringLiteral("1-S/ Termo (Permanente)"));
  escolhe("EcrList_1", QStringLiteral("8-"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(valor(sel.arg(QStringLiteral("QPContrato"))).toInt(), 8);
  // Its employees on their own tab.
  auto *pastas = controlo<QTabWidget>("EcrTab");
  ASSERT_EQ(pastas->count(), 2);
  EXPECT_EQ(pastas->tabText(0), QStringLiteral("Ge&ral"));
  EXPECT_EQ(pastas->tabText(1), QStringLiteral("Funcionários"));
  auto *funcionarios = controlo<LayoutGrid>("GridEX1");
  pastas->setCurrentIndex(1);
  QApplication::processEvents();
  ASSERT_EQ(funcionarios->rowCount(), 1);
  EXPECT_EQ(funcionarios->text(0, QStringLiteral("NomePessoa")), QStringLiteral("Rui Costa"));

  // In use by the employee: refused, with the reason.
  dialogos.acknowledgeExactly(RegistoEmUso::TextoEmUso(), QString(), 1);
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(idContrato(*ligacao, "SEMTERMO12").isValid());
  EXPECT_EQ(dialogos.messages().last().kind, 1); // an information notice
  // Then only by an old pay slip: still refused.
  exec("UPDATE Funcionario SET IdContrato = 0");
  exec("INSERT INTO Recibos (IdContrato) VALUES (?)", {idContrato(*ligacao, "SEMTERMO12")});
  dialogos.acknowledgeExactly(RegistoEmUso::TextoEmUso(), QString(), 1);
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(idContrato(*ligacao, "SEMTERMO12").isValid());

  // Listed and previewed.
  carrega("LISTAR");
  carrega("REFRESCAR");
  EXPECT_EQ(lista(QStringLiteral("CodContrato")), (std::vector<std::string>{"0", "SEMTERMO12"}));
  EXPECT_EQ(lista(QStringLiteral("QPContrato")),
            (std::vector<std::string>{"0-Não Aplicável", "8-Situação Residual (Ano>=2005)"}));
  carrega("PREVIEW");
  const QString papel = textoDaPrevia();
  for (const char *s : {"Código", "SEMTERMO12", "Sem termo, tempo completo", "Não Aplicável"})
    EXPECT_TRUE(papel.contains(QString::fromUtf8(s))) << s << " in " << papel.toStdString();

  // Free once the slip is gone: deleted after the question.
  exec("DELETE FROM Recibos");
  mostra(QStringLiteral("SEMTERMO12"));
  dialogos.answer(true, QStringLiteral("Confirma"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(idContrato(*ligacao, "SEMTERMO12").isValid());
  EXPECT_EQ(contagem(QStringLiteral("Funcionario")), 1);
}

// The three plain tables, each from its own entry.
struct Plana {
  int indice;
  const char *entrada, *titulo, *tabela, *coluna, *codigo;
  int largura; // of the code box: the column's
  const char *existente;
};

TEST_P(ContratosFluxo, AClerkKeepsTheSituationsRegimesAndDurationTypes) {
  const Plana casos[] = {
      {6, "Situação Profissional (Tab.15)", "Situação Profissional", "SituacaoProf", "IdSituacaoProf",
       "CodSituacaoProf", 10, nullptr},
      {4, "Regime Duração Trabalho (Tab.22)", "Regime de Duração do Trabalho (QP-Tabela 22)", "TipoFuncionario",
       "IdTipoFunc", "CodTipoFunc", 10, "0"},
      {5, "Duração Tempo Trabalho (Tab.23)", "Duração do Tempo de Trabalho (QP-Tabela 23)", "TipoDurTempo",
       "IdDurTempo", "CodDurTempo", 2, "11"},
  };
  for (const Plana &p : casos) {
    SCOPED_TRACE(p.tabela);
    ScriptedDialogs dialogos;
    abreDoMenu(p.indice, p.entrada);
    EXPECT_EQ(tabela->windowTitle(), QString::fromUtf8(p.titulo));
    EXPECT_EQ(tabela->Codigo()->maxLength(), p.largura);
    const QString nomeTabela = QLatin1String(p.tabela), id = QLatin1String(p.coluna), cod = QLatin1String(p.codigo);
    const int antes = contagem(nomeTabela);
    if (p.existente)
      mostra(QLatin1String(p.existente));
    novo(QStringLiteral("99"), QStringLiteral("Nova linha"));
    carrega("GRAVAR");
    ASSERT_EQ(tabela->Modo(), 3);
    ASSERT_EQ(contagem(nomeTabela), antes + 1);
    const QVariant novo = valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '99'").arg(id, nomeTabela, cod));
    exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, %1) VALUES ('8', 'Ana', ?)")
             .arg(id)
             .toUtf8()
             .constData(),
         {novo});
    mostra(QStringLiteral("99"));
    EXPECT_EQ(controlo<LayoutGrid>("GridEX1")->rowCount(), 1);
    dialogos.acknowledgeExactly(RegistoEmUso::TextoEmUso(), QString(), 1);
    carrega("ELIMINAR");
    EXPECT_EQ(contagem(nomeTabela), antes + 1);
    exec("DELETE FROM Funcionario");
    dialogos.answer(true, QStringLiteral("Confirma"));
    carrega("ELIMINAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(contagem(nomeTabela), antes);
  }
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
  dialogos.acknowledge(QStringLiteral("termina antes de começar"));
  linha(1, "18:00", "17:00");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(tabela->Modo(), 3) << "the day lines leave the card as it was";
  auto *grelha = controlo<LayoutGrid>("GridLinha");
  ASSERT_EQ(grelha->rowCount(), 2);
  EXPECT_EQ(valor(QStringLiteral("SELECT SeqHDia FROM HorarioDia WHERE IniHDia = '08:00'")).toInt(), 1);
  EXPECT_EQ(valor(QStringLiteral("SELECT SeqHDia FROM HorarioDia WHERE IniHDia = '14:00'")).toInt(), 2);
  for (const char *coluna : {"ControloData", "Registo"})
    EXPECT_EQ(
        valor(QStringLiteral("SELECT %1 FROM HorarioDia WHERE IniHDia = '08:00'").arg(QLatin1String(coluna))).toDate(),
        testdb::relogio().hoje())
        << coluna;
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

TEST_P(ContratosFluxo, WithoutItsRightNoEntryOpens) {
  ScriptedDialogs dialogos;
  estado = utilizador({frmTabContrato::Direito + 10});
  frmMain &m = cria();
  m.AjustaMenus(false);
  for (int indice : {3, 4, 5, 6, 11}) {
    QAction *entrada = m.item(QStringLiteral("mnuOpTabEmp"), indice);
    ASSERT_NE(entrada, nullptr);
    EXPECT_FALSE(entrada->isVisible()) << indice;
    dialogos.acknowledge(RegistoJanelas::TextoSemPermissao());
    entrada->trigger();
    EXPECT_EQ(dialogos.pending(), 0) << indice;
  }
  EXPECT_EQ(m.findChild<RecordWindow *>(), nullptr);
}

// A contract type deleted from another workstation while its card was
// edited: the table windows' stop, titled as the save; the card keeps what
// was typed and nothing comes back.
TEST_P(ContratosFluxo, ASaveOfATypeDeletedElsewhereIsTheTableWindowsStop) {
  ScriptedDialogs dialogos;
  abreDoMenu(3, "Tipo de Contrato (Tab.13)");
  mostra(QStringLiteral("0"));
  gravaApagadoNoutroPosto("EcrTxt_0", QStringLiteral("Sem contrato"), "Contrato",
                          QStringLiteral("Registo não encontrado ao actualizar."));
}

QV_INSTANTIATE_DB_TEST(ContratosFluxo);

} // namespace
