// The contract and working-time tables as a clerk holding their rights uses
// them, from the menu "&Tabelas" > "Empresa" of the real main window, on both
// engines. The contract types: one created with its Segurança Social
// modality and its staff-census and social-balance classifications, found by
// its code, changed, listed and previewed, refused deletion while an employee
// or a pay slip points to it and deleted once free. The professional
// situations, regimes and duration types: each created, found, refused
// deletion while in use and deleted. Without its right a guarded entry opens
// nothing.
#include "ContratosFluxo.h"
#include "LarguraDeclarada.h"
#include "PreviaTeste.h"
#include "TabelaFluxo.h"
#include "core/RotinasMensagem.h"
#include "platform/grid/GridFilterCondition.h"

#include "app/Aplicacao.h"
#include "core/ActualizacoesJanela.h"
#include "core/FormKitSchema.h"
#include "employees/EmployeesSchema.h"
#include "forms/RecordStore.h"
#include "forms/RecordWindow.h"
#include "forms/RecordWindowCampos.h"
#include "forms/RecordWindowTools.h"
#include "listings/ContextoImpressao.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/DialogService.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/cls2004UserGab.h"
#include "shell/tests/RegistoJanelaFixture.h"
#include "tables/ContratosSchema.h"
#include "tables/RegistoEmUso.h"
#include "tables/frmTabContratos.h"
#include "tables/frmTabHorario.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>

using namespace mainteste;

namespace {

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
  // Each look-up: its code in a box of the code's width, the description beside it.
  EXPECT_EQ(controlo<QComboBox>("EcrCombo_2")->width(), 750 / 15);
  EXPECT_EQ(controlo<QComboBox>("EcrCombo_1")->width(), 1250 / 15);
  // Each look-up stands alone under its band's title, no label at its left; the lists keep theirs.
  for (const char *quadro : {"FrModalidade", "FrCCusto"}) {
    const QList<QLabel *> rotulos = controlo<QGroupBox>(quadro)->findChildren<QLabel *>();
    EXPECT_TRUE(rotulos.isEmpty()) << quadro << ": "
                                   << (rotulos.isEmpty() ? "" : rotulos.first()->text().toStdString());
  }
  EXPECT_EQ(controlo<QGroupBox>("FrCompatibilidade")->findChildren<QLabel *>().size(), 2);
  escolhe("EcrCombo_2", QStringLiteral("AB"));
  escolhe("EcrCombo_1", QStringLiteral("FAB"));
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
  EXPECT_EQ(controlo<QComboBox>("EcrCombo_2")->currentText(), QStringLiteral("AB"));
  EXPECT_FALSE(controlo<QLineEdit>("EcrCombo_2_Desc")->text().isEmpty());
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
  for (const char *s : {"Tipo Contrato de Trabalho (QP-Tabela 13)", "Código", "SEMTERMO12", "Sem termo, tempo completo",
                        "Não Aplicável"})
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

// Each of the four windows as its description sets it: its least size, the
// saved views of its list and of its employees, the card's tabs, the side
// bar's card items and the list's grouping items, the record's information
// in its frame "Info", and the description of the list's code.
TEST_P(ContratosFluxo, EachWindowOpensAsItsDescriptionSetsIt) {
  // The card's tabs and the side bar's card items, each joined by "|".
  const struct {
    int indice;
    const char *entrada;
    int largura, altura, vistas, detalhes;
    const char *pastas, *ficha, *codigo, *descricaoCodigo;
  } casos[] = {
      {3, "Tipo de Contrato (Tab.13)", 9870, 6450, 1225, 1235, "Ge&ral|Funcionários", "GERAL:Geral|ANEXO:Funcionários",
       "CodContrato", "Código do Tipo de Contrato"},
      {6, "Situação Profissional (Tab.15)", 9660, 6990, 1218, 1228, "Funcionários", "ANEXO:Funcionários",
       "CodSituacaoProf", "Código da Situação Profissional"},
      {5, "Duração Tempo Trabalho (Tab.23)", 9660, 6990, 2929, 2939, "Funcionários", "ANEXO:Funcionários",
       "CodDurTempo", "Código de Duração do Tempo de Trabalho"},
      {4, "Regime Duração Trabalho (Tab.22)", 9660, 6990, 2229, 2239, "Funcionários", "ANEXO:Funcionários",
       "CodTipoFunc", "Código de Tipo de Funcionário"},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.entrada);
    abreDoMenu(c.indice, c.entrada);
    ASSERT_TRUE(tabela);
    abertaNoTamanho(c.largura, c.altura);
    const RecordWindowConfig &cfg = tabela->Config();
    EXPECT_EQ(cfg.larguraMinima, c.largura);
    EXPECT_EQ(cfg.alturaMinima, c.altura);
    EXPECT_EQ(cfg.formVistas, c.vistas);
    ASSERT_EQ(cfg.detalhes.size(), 1);
    EXPECT_EQ(cfg.detalhes.first().formVistas, c.detalhes);
    QStringList pastas;
    auto *tabs = controlo<QTabWidget>("EcrTab");
    for (int i = 0; i < tabs->count(); ++i)
      if (tabs->isTabVisible(i))
        pastas << tabs->tabText(i);
    EXPECT_EQ(pastas.join(QLatin1Char('|')), QString::fromUtf8(c.pastas));
    EXPECT_EQ(itens(*tabela, "FICHA"), QString::fromUtf8(c.ficha));
    EXPECT_EQ(itens(*tabela, "LISTA"), QStringLiteral("GRUPO:Grupos|ABRIR:Abrir Grupos|FECHAR:Fechar Grupos"));
    auto *info = controlo<QGroupBox>("FrInfo");
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->title(), QStringLiteral("Info"));
    EXPECT_EQ(tabela->Grelha()->column(QLatin1String(c.codigo)).description, QString::fromUtf8(c.descricaoCodigo));
    tabela = nullptr;
    janela.reset();
  }
}

// The contract list: the two hidden keys, code and designation, the two
// classifications through the card's item texts, the holiday cost centre's
// code and designation, the stamps, and the modality's code and text offered
// hidden; a type without a cost centre shows its designation as not defined.
TEST_P(ContratosFluxo, TheContractListShowsItsColumnsInTheirPlaces) {
  exec("INSERT INTO CCusto (CodCCusto, DescCCusto) VALUES ('FAB', 'Fabrico')");
  exec("INSERT INTO Contrato (CodContrato, DescContrato, QPContrato, BSContrato, IdCCusto, IdTabCtr) "
       "VALUES ('TC', 'Termo certo', 2, 3, (SELECT IdCCusto FROM CCusto), "
       "(SELECT IdTabCtr FROM TabContratoCL WHERE CodTabCtr = 'E'))");
  abreDoMenu(3, "Tipo de Contrato (Tab.13)");
  const struct {
    const char *chave, *legenda;
    int largura;
    bool visivel;
    const char *descricao, *prefixo, *vazio;
  } colunas[] = {
      {"IdContrato", "", 0, false, "", "", nullptr},
      {"IdCCusto", "", 0, false, "", "", nullptr},
      {"CodContrato", "Código", 1000, true, "Código do Tipo de Contrato", "Código: ", nullptr},
      {"DescContrato", "Designação", 4600, true, "Designação do Tipo de Contrato", "Designação: ", "N/ Definida"},
      {"QPContrato", "Q.Pessoal", 1200, true, "Classificação p/ Q.Pessoal", "Q.Pessoal: ", "N/ Definido"},
      {"BSContrato", "B.Social", 1200, true, "Classificação p/ B.Social", "B.Social: ", "N/ Definido"},
      {"CodCCusto", "C.Custo", 1000, true, "Código do C.Custo Associado", "C.C.: ", nullptr},
      {"DescCCusto", "Designação do C.Custo", 4600, true, "Designação do C.Custo Associado",
       "Desc.CC: ", "N/ Definida"},
      {"Registo", "Registo", 950, true, "Data de Registo", "Registo: ", nullptr},
      {"ControloUser", "Utilizador", 950, false, "Utilizador que realizou a última alteração", "Utilizador: ", nullptr},
      {"ControloData", "Última Alteração", 1300, false, "Data da última alteração", "Última Alteração: ", nullptr},
      {"CodTabCtr", "CL.SS", 550, false, "Classificação Seg.Social", "CLSS: ", nullptr},
      {"DescTabCtr", "Descritivo CL.SS", 3000, false, "Descritivo da Classificação Seg.Social", "DE.SS: ", nullptr},
  };
  LayoutGrid *g = tabela->Grelha();
  for (int p = 0; p < int(std::size(colunas)); ++p) {
    const auto &e = colunas[p];
    SCOPED_TRACE(e.chave);
    const GridColumn c = g->column(g->columnAtPosition(p));
    EXPECT_EQ(c.key, QLatin1String(e.chave));
    if (p < 2)
      continue;
    EXPECT_EQ(c.caption, QString::fromUtf8(e.legenda));
    EXPECT_EQ(LarguraDeclarada(*tabela, c.key), e.largura);
    EXPECT_EQ(c.visible, e.visivel);
    EXPECT_EQ(c.description, QString::fromUtf8(e.descricao));
    EXPECT_EQ(c.groupPrefix, QString::fromUtf8(e.prefixo));
    if (e.vazio) {
      EXPECT_EQ(c.noValueText, QString::fromUtf8(e.vazio));
    }
    if (p < 8 || p > 10) { // the stamps keep their own alignment
      EXPECT_EQ(c.headerAlignment, GridAlignment::Left);
      EXPECT_EQ(c.textAlignment, GridAlignment::Left);
    }
  }
  EXPECT_EQ(lista(QStringLiteral("CodContrato")), (std::vector<std::string>{"0", "TC"}));
  EXPECT_EQ(lista(QStringLiteral("QPContrato")), (std::vector<std::string>{"0-Não Aplicável", "2-A Termo"}));
  EXPECT_EQ(lista(QStringLiteral("BSContrato")), (std::vector<std::string>{"0-N/Definido", "3-A Termo Certo"}));
  EXPECT_EQ(lista(QStringLiteral("CodCCusto")), (std::vector<std::string>{"", "FAB"}));
  EXPECT_EQ(lista(QStringLiteral("DescCCusto")), (std::vector<std::string>{"N/ Definida", "Fabrico"}));
  EXPECT_EQ(lista(QStringLiteral("CodTabCtr")), (std::vector<std::string>{"", "E"}));
  EXPECT_EQ(lista(QStringLiteral("DescTabCtr")), (std::vector<std::string>{"", "A termo certo, tempo completo"}));
}

// A stored classification no item of its list has: told as the record is
// shown, no item chosen, and a save that chooses none stores -1.
TEST_P(ContratosFluxo, AClassificationOutsideItsListIsToldAndSavedAsNoneChosen) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO Contrato (CodContrato, DescContrato, QPContrato, BSContrato) VALUES ('X', 'Antigo', 9, 5)");
  abreDoMenu(3, "Tipo de Contrato (Tab.13)");
  dialogos.acknowledgeExactly(QStringLiteral("Valor 9 no campo QPContrato é inválido!"),
                              QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
  dialogos.acknowledgeExactly(QStringLiteral("Valor 5 no campo BSContrato é inválido!"),
                              QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
  mostra(QStringLiteral("X"));
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(controlo<QComboBox>("EcrList_1")->currentIndex(), -1);
  EXPECT_EQ(controlo<QComboBox>("EcrList_2")->currentIndex(), -1);
  escreveCaixa(designacao(), QStringLiteral("Antigo termo"));
  // The -1 it stores is told as invalid whenever the record is shown again
  // (the save's own re-reading, then the card entered from the list), no item chosen.
  const auto contaMenosUm = [&dialogos] {
    for (const char *coluna : {"QPContrato", "BSContrato"})
      dialogos.acknowledgeExactly(QStringLiteral("Valor -1 no campo %1 é inválido!").arg(QLatin1String(coluna)),
                                  QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
  };
  contaMenosUm();
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(valor(QStringLiteral("SELECT QPContrato FROM Contrato WHERE CodContrato = 'X'")).toInt(), -1);
  EXPECT_EQ(valor(QStringLiteral("SELECT BSContrato FROM Contrato WHERE CodContrato = 'X'")).toInt(), -1);
  EXPECT_EQ(dialogos.pending(), 0);
  carrega("LISTAR");
  contaMenosUm();
  carrega("FICHA");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(controlo<QComboBox>("EcrList_1")->currentIndex(), -1);
  EXPECT_EQ(controlo<QComboBox>("EcrList_2")->currentIndex(), -1);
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

// The duration regimes and the professional situations stay hidden and shut
// without their rights; the contract types, the durations and the schedules
// are entries the rights leave alone.
TEST_P(ContratosFluxo, WithoutTheirRightsTheGuardedEntriesOpenNothing) {
  ScriptedDialogs dialogos;
  estado = utilizador({frmTabContrato::Direito + 10});
  frmMain &m = cria();
  m.AjustaMenus(false);
  for (int indice : {4, 6}) {
    QAction *entrada = m.item(QStringLiteral("mnuOpTabEmp"), indice);
    ASSERT_NE(entrada, nullptr);
    EXPECT_FALSE(entrada->isVisible()) << indice;
    dialogos.acknowledge(RegistoJanelas::TextoSemPermissao());
    entrada->trigger();
    EXPECT_EQ(dialogos.pending(), 0) << indice;
  }
  EXPECT_EQ(m.findChild<RecordWindow *>(), nullptr);
  for (int indice : {3, 5, 11})
    EXPECT_TRUE(m.item(QStringLiteral("mnuOpTabEmp"), indice)->isVisible()) << indice;
}

// The contract types, the duration types and the schedules are open to
// every user, and so are their saves: a clerk holding neither right 21 nor
// 22 keeps a record of each from its entry.
TEST_P(ContratosFluxo, EveryUserSavesTheContractTypesTheDurationsAndTheSchedules) {
  ScriptedDialogs dialogos;
  estado = utilizador({frmTabContrato::Direito + 10});
  const struct {
    int indice;
    const char *legenda, *tabela, *codigo;
  } casos[] = {{3, "Tipo de Contrato (Tab.13)", "Contrato", "CodContrato"},
               {5, "Duração Tempo Trabalho (Tab.23)", "TipoDurTempo", "CodDurTempo"},
               {11, "&Horários", "Horario", "CodHorario"}};
  for (const auto &c : casos) {
    SCOPED_TRACE(c.legenda);
    abreDoMenu(c.indice, c.legenda);
    ASSERT_TRUE(tabela);
    novo(QStringLiteral("T9"), QStringLiteral("Do balcao"));
    carrega("GRAVAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(tabela->Modo(), 3) << "saved";
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 'T9'")
                        .arg(QLatin1String(c.tabela), QLatin1String(c.codigo)))
                  .toInt(),
              1);
    tabela = nullptr;
    janela.reset();
  }
}

// The regimes' entry asks right 22: taken away while the window is open, a
// save writes nothing and says so.
TEST_P(ContratosFluxo, TheRegimesAndSituationsSaveNothingOnceTheirRightIsTakenAway) {
  const struct {
    int entrada, direito;
    const char *legenda, *tabela, *coluna;
  } janelas[] = {{4, frmTabRegDuracao::Direito, "Regime Duração Trabalho (Tab.22)", "TipoFuncionario", "CodTipoFunc"},
                 {6, frmTabSitProf::Direito, "Situação Profissional (Tab.15)", "SituacaoProf", "CodSituacaoProf"}};
  ScriptedDialogs dialogos;
  for (const auto &j : janelas) {
    SCOPED_TRACE(j.legenda);
    estado = utilizador({j.direito});
    abreDoMenu(j.entrada, j.legenda);
    ASSERT_TRUE(tabela);
    estado = utilizador({});
    novo(QStringLiteral("T9"), QStringLiteral("Do balcao"));
    dialogos.acknowledge(RecordStore::TextoSemDireito());
    carrega("GRAVAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(valor(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = 'T9'")
                        .arg(QLatin1String(j.tabela), QLatin1String(j.coluna)))
                  .toInt(),
              0);
  }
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

// Each activation of a table window makes the program's help file the one
// HELP opens, whatever file another window made current before.
TEST_P(ContratosFluxo, EachActivationMakesTheProgramsHelpTheOneHelpOpens) {
  sessao.AjudaAplicacao = QStringLiteral("programa.chm");
  abreDoMenu(3, "Tipo de Contrato (Tab.13)");
  auto *contratos = qobject_cast<QMdiSubWindow *>(tabela->parentWidget());
  ASSERT_NE(contratos, nullptr);
  DialogService::setCurrentHelpFile(QStringLiteral("geral.chm"));
  janela->item(QStringLiteral("mnuOpTabEmp"), 6)->trigger();
  QApplication::processEvents();
  ASSERT_NE(contratos->mdiArea()->activeSubWindow(), contratos);
  EXPECT_EQ(DialogService::currentHelpFile(), QStringLiteral("programa.chm")) << "a window opened";
  DialogService::setCurrentHelpFile(QStringLiteral("geral.chm"));
  contratos->mdiArea()->setActiveSubWindow(contratos);
  QApplication::processEvents();
  EXPECT_EQ(DialogService::currentHelpFile(), QStringLiteral("programa.chm")) << "a window activated again";
}

// Where each command leaves the focus: NOVO, GRAVAR and ANULAR on the code
// box; a code looked up on leaving the box, found or new, on the designation;
// a save that fails where it was.
TEST_P(ContratosFluxo, EachCommandLeavesTheFocusWhereTheClerkGoesOn) {
  ScriptedDialogs dialogos;
  abreDoMenu(3, "Tipo de Contrato (Tab.13)");
  const auto focada = [](QWidget *w) {
    QApplication::processEvents();
    return QApplication::focusWidget() == w;
  };
  carrega("NOVO");
  EXPECT_TRUE(focada(tabela->Codigo())) << "NOVO";
  QTest::keyClicks(tabela->Codigo(), QStringLiteral("F1"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 6);
  EXPECT_TRUE(focada(designacao())) << "a new code";
  QTest::keyClicks(designacao(), QStringLiteral("Focado"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_TRUE(focada(tabela->Codigo())) << "GRAVAR";
  escreveCaixa(designacao(), QStringLiteral("Mudado"));
  ASSERT_EQ(tabela->Modo(), 1);
  carrega("ANULAR");
  EXPECT_TRUE(focada(tabela->Codigo())) << "ANULAR";
  escreveCaixa(tabela->Codigo(), QStringLiteral("0"));
  saiCaixa();
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_TRUE(focada(designacao())) << "a stored code";
  // Saved after another workstation deleted the record: refused, the focus stays.
  escreveCaixa(designacao(), QStringLiteral("Sem contrato"));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM Contrato")));
  designacao()->setFocus();
  dialogos.acknowledgeExactly(QStringLiteral("Registo não encontrado ao actualizar."),
                              QStringLiteral("Gravar Ficha de dados"), 4);
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(tabela->Modo(), 1);
  EXPECT_TRUE(focada(designacao())) << "a failed save";
}

// A new contract type saved with its lists untouched: the staff-census and
// social-balance classifications stored as their first items (never -1, which
// the census file refuses), its look-ups as none.
TEST_P(ContratosFluxo, ANewTypesListsStartOnTheirFirstItemAndItsLookUpsOnNone) {
  ScriptedDialogs dialogos;
  abreDoMenu(3, "Tipo de Contrato (Tab.13)");
  novo(QStringLiteral("TERMO"), QStringLiteral("A termo"));
  EXPECT_EQ(controlo<QComboBox>("EcrList_1")->currentText(), QStringLiteral("0-Não Aplicável"));
  EXPECT_EQ(controlo<QComboBox>("EcrList_2")->currentText(), QStringLiteral("0-N/Definido"));
  EXPECT_EQ(controlo<QComboBox>("EcrCombo_2")->currentIndex(), -1);
  EXPECT_EQ(controlo<QComboBox>("EcrCombo_1")->currentIndex(), -1);
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  const QString sel = QStringLiteral("SELECT %1 FROM Contrato WHERE CodContrato = 'TERMO'");
  for (const char *c : {"QPContrato", "BSContrato", "IdTabCtr", "IdCCusto"})
    EXPECT_EQ(valor(sel.arg(QLatin1String(c))).toInt(), 0) << c;

  // So too a new schedule's kind.
  abreDoMenu(11, "&Horários");
  novo(QStringLiteral("SEM"), QStringLiteral("Semanal"));
  EXPECT_EQ(controlo<QComboBox>("EcrList_1")->currentText(), QStringLiteral("Semanal"));
  carrega("GRAVAR");
  ASSERT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(valor(QStringLiteral("SELECT TipoHorario FROM Horario WHERE CodHorario = 'SEM'")).toInt(), 0);
}

// The two table windows of this menu with their employees' list: the one of
// the contract types on a tab of its own, the situations' on the first tab.
// A move on the card to a list row without a code (one typed outside the
// window) leaves the card as it was, the record shown and nothing asked.
// (The situations' card has only the employees' tab, whose rows its moves walk.)
TEST_P(ContratosFluxo, AMoveOnTheCardToARowWithoutACodeLeavesTheCard) {
  for (const JanelaContrato &j : {kJanelasContrato[0]}) {
    SCOPED_TRACE(j.tabela);
    const QString t = QLatin1String(j.tabela), cod = QLatin1String(j.codigo), nome = QLatin1String(j.nome);
    exec(QStringLiteral("DELETE FROM %1").arg(t).toUtf8().constData());
    for (const char *c : {"A1", ""})
      exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, 'Registo')").arg(t, cod, nome).toUtf8().constData(),
           {QLatin1String(c)});
    ScriptedDialogs dialogos;
    abreDoMenu(j.indice, j.entrada);
    LayoutGrid *g = tabela->Grelha();
    ASSERT_EQ(g->rowCount(), 2);
    const bool semCodigoPrimeiro = g->text(0, cod).trimmed().isEmpty();
    mostra(QStringLiteral("A1"));
    ASSERT_EQ(tabela->Modo(), 3);
    carrega(semCodigoPrimeiro ? "MOVETOP" : "MOVEBOTTOM");
    EXPECT_EQ(tabela->Codigo()->text().trimmed(), QStringLiteral("A1"));
    EXPECT_EQ(designacao()->text(), QStringLiteral("Registo"));
    EXPECT_EQ(tabela->Modo(), 3) << "no blank card for a new record";
    EXPECT_TRUE(dialogos.shown().isEmpty());
  }
}

// A delete on the card leaves it blank with an empty code box, so that a
// second Eliminar deletes nothing; one on the list leaves the row before the
// deleted one current; a refused one gives the focus back where it was asked.
// A code typed in the code box puts the list on its record.
TEST_P(ContratosFluxo, ADeleteLeavesTheCardBlankOrTheListOnTheRowBefore) {
  for (const JanelaContrato &j : kJanelasContrato) {
    SCOPED_TRACE(j.tabela);
    const QString t = QLatin1String(j.tabela), cod = QLatin1String(j.codigo);
    exec(QStringLiteral("DELETE FROM %1").arg(t).toUtf8().constData());
    for (const char *c : {"A1", "A2", "A3", "A4", "A5"})
      exec(QStringLiteral("INSERT INTO %1 (%2, %3) VALUES (?, ?)")
               .arg(t, cod, QLatin1String(j.nome))
               .toUtf8()
               .constData(),
           {QLatin1String(c), QStringLiteral("Registo ") + QLatin1String(c)});
    ScriptedDialogs dialogos;
    abreDoMenu(j.indice, j.entrada);
    LayoutGrid *g = tabela->Grelha();
    ASSERT_EQ(g->rowCount(), 5);
    mostra(QStringLiteral("A4"));
    EXPECT_EQ(g->text(g->currentRow(), cod), QStringLiteral("A4")) << "the list follows the code typed";

    dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
    carrega("ELIMINAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(contagem(t), 4);
    EXPECT_TRUE(tabela->Codigo()->text().isEmpty());
    EXPECT_TRUE(designacao()->text().isEmpty());
    EXPECT_TRUE(tabela->Codigo()->hasFocus());
    // A second Eliminar asks about the blank card, and deletes nothing.
    dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
    tabela->Accao(QStringLiteral("ELIMINAR"));
    QApplication::processEvents();
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(contagem(t), 4);
    EXPECT_TRUE(tabela->Codigo()->text().isEmpty());
    EXPECT_TRUE(tabela->Codigo()->hasFocus());

    // On the list: the second row deleted leaves the first current, not the one that took its place.
    carrega("LISTAR");
    ASSERT_FALSE(tabela->FichaVisivel());
    ASSERT_EQ(g->rowCount(), 4);
    g->setCurrentRow(1);
    ASSERT_EQ(g->text(1, cod), QStringLiteral("A2"));
    dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
    carrega("ELIMINAR");
    EXPECT_EQ(contagem(t), 3);
    ASSERT_EQ(g->rowCount(), 3);
    EXPECT_EQ(g->currentRow(), 0);
    EXPECT_EQ(g->text(g->currentRow(), cod), QStringLiteral("A1"));
    g->setCurrentRow(1);
    ASSERT_EQ(g->text(1, cod), QStringLiteral("A3"));

    // Refused while an employee has it: the focus back on the list, or the code box.
    exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, %1) VALUES ('9', 'Rita', "
                        "(SELECT %1 FROM %2 WHERE %3 = 'A3'))")
             .arg(QLatin1String(j.id), t, cod)
             .toUtf8()
             .constData());
    g->tableView()->clearFocus();
    ASSERT_FALSE(g->tableView()->hasFocus());
    dialogos.acknowledgeExactly(RegistoEmUso::TextoEmUso(), QString(), 1);
    carrega("ELIMINAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_TRUE(g->tableView()->hasFocus());
    mostra(QStringLiteral("A3"));
    designacao()->setFocus();
    dialogos.acknowledgeExactly(RegistoEmUso::TextoEmUso(), QString(), 1);
    carrega("ELIMINAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_TRUE(tabela->Codigo()->hasFocus());
    EXPECT_EQ(contagem(t), 3);
    exec("DELETE FROM Funcionario");

    // The Delete key of a list without rows asks too, and deletes nothing.
    exec(QStringLiteral("DELETE FROM %1").arg(t).toUtf8().constData());
    carrega("LISTAR");
    carrega("REFRESCAR");
    ASSERT_EQ(g->rowCount(), 0);
    dialogos.answer(false, QStringLiteral("Confirma eliminação deste registo."));
    QTest::keyClick(g->tableView(), Qt::Key_Delete);
    QApplication::processEvents();
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_FALSE(tabela->FichaVisivel());
  }
}

// The code is looked up and kept with its leading blanks, less its trailing ones.
TEST_P(ContratosFluxo, ACodeKeepsItsLeadingBlanks) {
  for (const JanelaContrato &j : kJanelasContrato) {
    SCOPED_TRACE(j.tabela);
    ScriptedDialogs dialogos;
    abreDoMenu(j.indice, j.entrada);
    novo(QStringLiteral("  B7  "), QStringLiteral("Com brancos"));
    carrega("GRAVAR");
    ASSERT_EQ(tabela->Modo(), 3);
    EXPECT_EQ(valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = '  B7'")
                        .arg(QLatin1String(j.nome), QLatin1String(j.tabela), QLatin1String(j.codigo)))
                  .toString(),
              QStringLiteral("Com brancos"));
    mostra(QStringLiteral("  B7"));
    escreveCaixa(tabela->Codigo(), QStringLiteral("B7"));
    saiCaixa();
    EXPECT_EQ(tabela->Modo(), 6) << "B7 is another code";
  }
}

// A save stamps the clerk and the day (the clock's, not the working date) as
// "yyyy-MM-dd" text; a new record takes the day as its creation date too, an
// update keeps it. The card shows the stamps as stored.
TEST_P(ContratosFluxo, ASaveStampsTheClerkAndTheDayAndAnUpdateKeepsTheCreationDay) {
  RelogioFixo relogio(QDateTime(QDate(2031, 2, 28), QTime(9, 30)));
  sessao.relogio = &relogio;
  for (const JanelaContrato &j : kJanelasContrato) {
    SCOPED_TRACE(j.tabela);
    relogio.define(QDateTime(QDate(2031, 2, 28), QTime(9, 30)));
    ScriptedDialogs dialogos;
    abreDoMenu(j.indice, j.entrada);
    novo(QStringLiteral("S1"), QStringLiteral("Primeiro"));
    EXPECT_EQ(tabela->Codigo()->maxLength(), 10);
    EXPECT_EQ(designacao()->maxLength(), 50);
    carrega("GRAVAR");
    ASSERT_EQ(tabela->Modo(), 3);
    const auto carimbo = [&](const char *coluna) {
      return valor(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 'S1'")
                       .arg(QLatin1String(coluna), QLatin1String(j.tabela), QLatin1String(j.codigo)))
          .toString();
    };
    EXPECT_EQ(carimbo("Registo"), QStringLiteral("2031-02-28"));
    EXPECT_EQ(carimbo("ControloData"), QStringLiteral("2031-02-28"));
    EXPECT_EQ(carimbo("ControloUser"), QStringLiteral("RUI"));
    relogio.define(QDateTime(QDate(2031, 3, 1), QTime(9, 30)));
    escreveCaixa(designacao(), QStringLiteral("Alterado"));
    carrega("GRAVAR");
    ASSERT_EQ(tabela->Modo(), 3);
    EXPECT_EQ(carimbo("Registo"), QStringLiteral("2031-02-28"));
    EXPECT_EQ(carimbo("ControloData"), QStringLiteral("2031-03-01"));
    EXPECT_EQ(controlo<QLabel>("InfoTxt_0")->text(), QStringLiteral("2031-02-28"));
    EXPECT_EQ(controlo<QLabel>("InfoTxt_1")->text(), QStringLiteral("2031-03-01"));
    EXPECT_EQ(controlo<QLabel>("InfoTxt_2")->text(), QStringLiteral("RUI"));
    EXPECT_EQ(dialogos.pending(), 0);
  }
}

// Leaving unsaved changes: LISTAR and closing ask OK or Cancel under a stop;
// the card's "L&ista" and F12 ask with "&Não" first. Refused, the card stays.
TEST_P(ContratosFluxo, TheQuestionsBeforeUnsavedChangesAreLost) {
  const QString lista = QStringLiteral("Alteração de dados não estão gravadas.\rDeseja Continuar ?");
  for (const JanelaContrato &j : kJanelasContrato) {
    SCOPED_TRACE(j.tabela);
    ScriptedDialogs dialogos;
    abreDoMenu(j.indice, j.entrada);
    const QString titulo = tabela->windowTitle();
    novo(QStringLiteral("Q1"), QStringLiteral("Por gravar"));
    dialogos.acknowledgeExactly(lista, titulo, CV2004RotinasBase::PerguntaOkCancelar);
    carrega("LISTAR");
    // The side bar's list group asks the same; Cancel opens the card's group again.
    dialogos.acknowledgeExactly(lista, titulo, CV2004RotinasBase::PerguntaOkCancelar);
    QTest::mouseClick(tabela->Barra()->findChild<QWidget *>(ButtonBar::groupButtonName(QStringLiteral("LISTA"))),
                      Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_TRUE(tabela->FichaVisivel());
    EXPECT_EQ(tabela->Barra()->currentGroup(), QStringLiteral("FICHA"));
    dialogos.acknowledgeExactly(lista, titulo, 5);
    QTest::mouseClick(controlo<QPushButton>("botao_5"), Qt::LeftButton);
    QApplication::processEvents();
    dialogos.acknowledgeExactly(QStringLiteral("Alterações de dados não estão gravadas. \rDeseja Continuar ?"), titulo,
                                5);
    QTest::keyClick(designacao(), Qt::Key_F12);
    QApplication::processEvents();
    dialogos.acknowledgeExactly(RecordWindow::TextoConfirmaSaida(), titulo, CV2004RotinasBase::PerguntaOkCancelar);
    tabela->parentWidget()->close();
    QApplication::processEvents();
    EXPECT_EQ(dialogos.pending(), 0);
    ASSERT_TRUE(tabela);
    EXPECT_TRUE(tabela->FichaVisivel());
    EXPECT_EQ(designacao()->text(), QStringLiteral("Por gravar"));
    dialogos.answer(true, QStringLiteral("Confirma a saída"));
    tabela->parentWidget()->close();
    QApplication::processEvents();
  }
}

// A list narrowed by a filter shows the filter mark. On the card, the tab of
// the employees takes the list's tools: its filter (with its own mark), its
// views box shown, the MOVE keys walking its rows while the card stays.
TEST_P(ContratosFluxo, AFilteredListShowsItsMarkAndTheEmployeesTabTakesTheTools) {
  exec("INSERT INTO Contrato (CodContrato, DescContrato) VALUES ('A1', 'Primeiro')");
  exec("INSERT INTO Contrato (CodContrato, DescContrato) VALUES ('A2', 'Segundo')");
  for (const char *n : {"Ana", "Rui", "Eva"})
    exec("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdContrato, IdStatus) VALUES (?, ?, ?, "
         "(SELECT IdStatus FROM Status))",
         {QString::number(int(n[0])), QLatin1String(n), idContrato(*ligacao, "A1")});
  // The filter dialog answered as the clerk would: one column equal to a value, or none.
  QString coluna, valorFiltro;
  RecordWindowTools::atual().filtrar = [&](LayoutGrid &g, QWidget *) {
    g.clearFilterTexts();
    if (!coluna.isEmpty()) {
      GridFilterCondition c;
      c.op = GridFilterCondition::Equal;
      c.value = valorFiltro;
      g.setColumnFilterText(coluna, c.toText());
    }
    return true;
  };
  ScriptedDialogs dialogos;
  abreDoMenu(3, "Tipo de Contrato (Tab.13)");
  LayoutGrid *g = tabela->Grelha();
  ASSERT_EQ(g->rowCount(), 3);
  auto *marca = controlo<QWidget>("ImgFiltro");
  EXPECT_TRUE(marca->isHidden());
  coluna = QStringLiteral("CodContrato");
  valorFiltro = QStringLiteral("A2");
  carrega("FILTRAR");
  EXPECT_EQ(g->rowCount(), 1);
  EXPECT_FALSE(marca->isHidden()) << "a list that hides rows says so";
  coluna.clear();
  carrega("FILTRAR");
  EXPECT_EQ(g->rowCount(), 3);
  EXPECT_TRUE(marca->isHidden());

  mostra(QStringLiteral("A1"));
  auto *pastas = controlo<QTabWidget>("EcrTab");
  EXPECT_FALSE(tabela->Tecla(QStringLiteral("FILTRAR"))->isEnabled()) << "the first tab has no list";
  // The employees' views box stands on the bar from the card's opening, off until their tab shows.
  auto *vistasFuncionarios = controlo<QComboBox>("cbViewsLST");
  EXPECT_FALSE(vistasFuncionarios->isHidden());
  EXPECT_FALSE(vistasFuncionarios->isEnabled());
  EXPECT_TRUE(controlo<QComboBox>("cbViews")->isHidden());
  pastas->setCurrentIndex(1);
  QApplication::processEvents();
  auto *funcionarios = controlo<LayoutGrid>("GridEX1");
  ASSERT_EQ(funcionarios->rowCount(), 3);
  EXPECT_FALSE(vistasFuncionarios->isHidden());
  for (const char *k : {"FILTRAR", "PROCURAR", "LAYOUT", "MOVENEXT"})
    EXPECT_TRUE(tabela->Tecla(QString::fromLatin1(k))->isEnabled()) << k;
  auto *marcaDetalhe = controlo<QWidget>("ImgFiltroGridEX1");
  EXPECT_TRUE(marcaDetalhe->isHidden());
  coluna = QStringLiteral("NomePessoa");
  valorFiltro = QStringLiteral("Rui");
  carrega("FILTRAR");
  EXPECT_EQ(funcionarios->rowCount(), 1);
  EXPECT_EQ(funcionarios->text(0, QStringLiteral("NomePessoa")), QStringLiteral("Rui"));
  EXPECT_FALSE(marcaDetalhe->isHidden());
  EXPECT_EQ(g->rowCount(), 3) << "the list face keeps its rows";
  coluna.clear();
  carrega("FILTRAR");
  ASSERT_EQ(funcionarios->rowCount(), 3);
  EXPECT_TRUE(marcaDetalhe->isHidden());
  // The moves walk the employees; the card keeps its record.
  carrega("MOVETOP");
  EXPECT_EQ(funcionarios->currentRow(), 0);
  carrega("MOVENEXT");
  EXPECT_EQ(funcionarios->currentRow(), 1);
  carrega("MOVEBOTTOM");
  EXPECT_EQ(funcionarios->currentRow(), 2);
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("A1"));
  EXPECT_EQ(tabela->Modo(), 3);
  // Back on the first tab the moves walk the list of contract types again.
  pastas->setCurrentIndex(0);
  QApplication::processEvents();
  EXPECT_FALSE(tabela->Tecla(QStringLiteral("FILTRAR"))->isEnabled());
  carrega("MOVENEXT");
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("A2"));

  // The situations' list shows the mark too.
  abreDoMenu(6, "Situação Profissional (Tab.15)");
  exec("INSERT INTO SituacaoProf (CodSituacaoProf, DescSituacaoProf) VALUES ('S1', 'Uma'), ('S2', 'Outra')");
  carrega("REFRESCAR");
  ASSERT_EQ(tabela->Grelha()->rowCount(), 2);
  coluna = QStringLiteral("CodSituacaoProf");
  valorFiltro = QStringLiteral("S1");
  carrega("FILTRAR");
  EXPECT_EQ(tabela->Grelha()->rowCount(), 1);
  EXPECT_FALSE(controlo<QWidget>("ImgFiltro")->isHidden());

  // The schedules: the day lines share the first tab with its fields, so
  // there the filter is theirs and the moves go through the schedules; the
  // employees' tab of its own takes the moves as well.
  exec("INSERT INTO Horario (CodHorario, DescHorario) VALUES ('H1', 'Dia'), ('H2', 'Noite')");
  for (int dia : {1, 2, 3})
    exec("INSERT INTO HorarioDia (IdHorario, DiaHDia, TipoHDia, SeqHDia, IniHDia, FimHDia) VALUES "
         "((SELECT IdHorario FROM Horario WHERE CodHorario = 'H1'), ?, 1, 1, ?, '18:00')",
         {dia, dia == 2 ? QStringLiteral("14:00") : QStringLiteral("08:00")});
  exec("UPDATE Funcionario SET IdHorario = (SELECT IdHorario FROM Horario WHERE CodHorario = 'H2')");
  abreDoMenu(11, "&Horários");
  mostra(QStringLiteral("H1"));
  auto *linhas = controlo<LayoutGrid>("GridLinha");
  ASSERT_EQ(linhas->rowCount(), 3);
  ASSERT_TRUE(tabela->Tecla(QStringLiteral("FILTRAR"))->isEnabled());
  coluna = QStringLiteral("IniHDia");
  valorFiltro = QStringLiteral("14:00");
  carrega("FILTRAR");
  EXPECT_EQ(linhas->rowCount(), 1);
  EXPECT_FALSE(controlo<QWidget>("ImgFiltroGridLinha")->isHidden());
  carrega("MOVENEXT");
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("H2"));
  controlo<QTabWidget>("EcrTab")->setCurrentIndex(1);
  QApplication::processEvents();
  auto *doHorario = controlo<LayoutGrid>("GridEX1");
  ASSERT_EQ(doHorario->rowCount(), 3);
  EXPECT_FALSE(controlo<QComboBox>("cbViewsLST")->isHidden());
  carrega("MOVEBOTTOM");
  EXPECT_EQ(doHorario->currentRow(), 2);
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("H2"));
}

// The card group of the side bar shows the card's tabs: "Geral" and the
// employees' tab where the card has both, the employees' alone where they
// fill the first tab.
// With a filter that leaves the list no row, a record typed on the card is consulted with "&Eliminar" and
// ELIMINAR on; the delete asks and removes it.
TEST_P(ContratosFluxo, ARecordConsultedOverAnEmptyListCanBeDeleted) {
  exec("INSERT INTO Contrato (CodContrato, DescContrato) VALUES ('A1', 'Primeiro')");
  exec("INSERT INTO Contrato (CodContrato, DescContrato) VALUES ('A2', 'Segundo')");
  RecordWindowTools::atual().filtrar = [](LayoutGrid &g, QWidget *) {
    GridFilterCondition c;
    c.op = GridFilterCondition::Equal;
    c.value = QStringLiteral("ZZ");
    g.clearFilterTexts();
    g.setColumnFilterText(QStringLiteral("CodContrato"), c.toText());
    return true;
  };
  ScriptedDialogs dialogos;
  abreDoMenu(3, "Tipo de Contrato (Tab.13)");
  carrega("FILTRAR");
  RecordWindowTools::atual() = RecordWindowTools::padrao();
  ASSERT_EQ(tabela->Grelha()->rowCount(), 0);
  mostra(QStringLiteral("A1"));
  EXPECT_TRUE(controlo<QPushButton>("botao_2")->isEnabled());
  EXPECT_EQ(controlo<QPushButton>("botao_2")->text(), QStringLiteral("&Eliminar"));
  EXPECT_TRUE(tabela->Tecla(QStringLiteral("ELIMINAR"))->isEnabled());
  dialogos.answer(true, QStringLiteral("Confirma eliminação deste registo."));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Contrato WHERE CodContrato = 'A1'")).toInt(), 0);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Contrato WHERE CodContrato = 'A2'")).toInt(), 1);
}

TEST_P(ContratosFluxo, TheCardGroupsItemsShowTheirTabs) {
  exec("INSERT INTO Contrato (CodContrato, DescContrato) VALUES ('A1', 'Primeiro')");
  const struct {
    int indice;
    const char *entrada;
    QStringList itens;
  } casos[] = {{3, "Tipo de Contrato (Tab.13)", {QStringLiteral("GERAL"), QStringLiteral("ANEXO")}},
               {6, "Situação Profissional (Tab.15)", {QStringLiteral("ANEXO")}}};
  for (const auto &c : casos) {
    SCOPED_TRACE(c.entrada);
    ScriptedDialogs dialogos;
    abreDoMenu(c.indice, c.entrada);
    const ButtonBarGroup *ficha = tabela->Barra()->group(QStringLiteral("FICHA"));
    ASSERT_NE(ficha, nullptr);
    QStringList chaves;
    for (const ButtonBarItem &i : ficha->items)
      chaves << i.key;
    EXPECT_EQ(chaves, c.itens);
    const ButtonBarItem *anexo = tabela->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("ANEXO"));
    ASSERT_NE(anexo, nullptr);
    EXPECT_EQ(anexo->caption, QStringLiteral("Funcionários"));
  }
  ScriptedDialogs dialogos;
  abreDoMenu(3, "Tipo de Contrato (Tab.13)");
  mostra(QStringLiteral("A1"));
  auto *pastas = controlo<QTabWidget>("EcrTab");
  barra("ANEXO", "FICHA");
  EXPECT_EQ(pastas->currentIndex(), 1);
  barra("GERAL", "FICHA");
  EXPECT_EQ(pastas->currentIndex(), 0);
  // Not while a new record is on the card.
  carrega("NOVO");
  barra("ANEXO", "FICHA");
  EXPECT_EQ(pastas->currentIndex(), 0);
}

QV_INSTANTIATE_DB_TEST(ContratosFluxo);

} // namespace

// A year made before the Segurança Social web-service tables: opening the contract types from the menu brings
// them in (with their official lists) before the card reads its modalities, once; an update that fails is told
// in a stop notice under the program's title, and the window opens all the same.
TEST_P(ContratosFluxo, OpeningTheContractTypesBringsAnOlderYearTheWebServiceTables) {
  Aplicacao::instalaActualizacoesJanela();
  const auto repoe =
      qScopeGuard([] { ActualizacoesJanela::Instala(ActualizacoesJanela::Qual::ServicosWebSS, nullptr); });
  exec("DROP TABLE TabContratoCL");
  exec("DROP TABLE TabMotivoCL");
  for (const char *c : {"TipoTWSPessoa", "EnvTWSPessoa", "PercTWSPessoa", "DiasTWSPessoa", "HorasTWSPessoa", "IdTabMot",
                        "DataTWSPessoa", "NISSSubstPessoa"})
    exec(QStringLiteral("ALTER TABLE Funcionario DROP COLUMN %1").arg(QLatin1String(c)).toUtf8().constData());
  exec("ALTER TABLE Contrato DROP COLUMN IdTabCtr");
  {
    ScriptedDialogs dialogos;
    abreDoMenu(3, "Tipo de Contrato (Tab.13)");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(contagem(QStringLiteral("TabContratoCL")), 27);
    EXPECT_EQ(contagem(QStringLiteral("TabMotivoCL")), 18);
    EXPECT_TRUE(ligacao->columnExists(QStringLiteral("Funcionario"), QStringLiteral("EnvTWSPessoa")));
    // The modality list holds the classification the update brought, read
    // once the list is on the screen.
    QApplication::processEvents();
    QApplication::processEvents();
    EXPECT_GE(controlo<QComboBox>("EcrCombo_2")
                  ->findData(QStringLiteral("Muito curta duração"), PapelDescricao, Qt::MatchContains),
              0);
    tabela->parentWidget()->close();
    QApplication::processEvents();
  }
  // The check is the last step of the set-up: the card is there, its
  // modalities not read yet.
  int porLer = -1;
  ActualizacoesJanela::Instala(ActualizacoesJanela::Qual::ServicosWebSS, [&](DbConnection &, QString &m) {
    porLer = 0;
    for (QWidget *w : QApplication::allWidgets())
      if (auto *c = qobject_cast<QComboBox *>(w);
          c && c->objectName() == QLatin1String("EcrCombo_2") && c->count() == 0)
        ++porLer;
    m = QStringLiteral("DEFAULT: sem espaço");
    return false;
  });
  ScriptedDialogs dialogos;
  dialogos.acknowledgeExactly(QStringLiteral("DEFAULT: sem espaço"),
                              QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 4);
  abreDoMenu(3, "Tipo de Contrato (Tab.13)");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(porLer, 1);
  ASSERT_TRUE(tabela);
  QApplication::processEvents();
  QApplication::processEvents();
  EXPECT_GE(controlo<QComboBox>("EcrCombo_2")
                ->findData(QStringLiteral("Muito curta duração"), PapelDescricao, Qt::MatchContains),
            0);
  EXPECT_EQ(lista(QStringLiteral("CodContrato")), std::vector<std::string>{"0"});
}
