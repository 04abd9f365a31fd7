// The trade unions and insurance policies windows as a clerk holding their
// right uses them, from the menu "&Tabelas" > "Instituições" of the real main
// window, on both engines: a record created with its address, telephones and
// contacts (a policy with its insurer code and number cut at the insurers'
// file's widths), found by its code with its employees, changed, listed and
// previewed on paper, refused deletion while an employee refers to it and
// deleted once free. Without the right the entry opens nothing.
#include "PreviaTeste.h"
#include "TabelaFluxo.h"

#include "employees/EmployeesSchema.h"
#include "tables/InstituicoesSchema.h"
#include "tables/RegistoEmUso.h"
#include "tables/TablesSchema.h"
#include "tables/frmTabSeguradora.h"
#include "tables/frmTabSindicato.h"

#include <QAction>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>

using namespace mainteste;

namespace {

// What differs between the two windows of the family.
struct Janela {
  const char *classe;
  void (*regista)();
  int direito;
  int entrada; // of the menu "Instituições"
  const char *legenda, *titulo, *tituloLista, *tituloFicha;
  const char *tabela; // every column is named after it
  const char *descricaoRegisto;
};

const Janela kSindicatos{frmTabSindicato::Classe,
                         frmTabSindicato::Regista,
                         frmTabSindicato::DireitoSindicatos,
                         1,
                         "Sindicatos",
                         "Sindicatos",
                         "Lista dos Sindicatos",
                         "Ficha do Sindicato",
                         "Sindicato",
                         "Data de Registo do Estabelecimento"};
const Janela kSeguradoras{frmTabSeguradora::Classe,
                          frmTabSeguradora::Regista,
                          frmTabSeguradora::DireitoSeguradoras,
                          2,
                          "Apólices de Seguro",
                          "Seguradoras",
                          "Lista das Apólices de Seguro",
                          "Ficha de dados da Apólice de Seguro",
                          "Seguradora",
                          "Data de Registo da Seguradora"};

class InstituicoesFluxo : public TabelaFluxo {
protected:
  void prepara(const Janela &j) {
    janela = &j;
    TablesSchema::registerSchema();
    EmployeesSchema::registerSchema();
    InstituicoesSchema::registerSchema();
    if (!monta({"Sindicato", "Seguradora", "Funcionario", "Status"}, j.classe, j.regista, {j.direito}))
      return;
    exec("INSERT INTO Status (CodStatus, DescStatus) VALUES ('AC', 'Activo')");
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO %1 (Cod%1, Desc%1) VALUES ('SIND1', 'Norte')").arg(t())));
    ASSERT_TRUE(ligacao->exec(
        QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, IdStatus, Id%1) VALUES ('7', 'Rui Costa', "
                       "(SELECT IdStatus FROM Status), (SELECT Id%1 FROM %1 WHERE Cod%1 = 'SIND1'))")
            .arg(t())));
  }
  QString t() const { return QString::fromLatin1(janela->tabela); }
  QString c(const char *prefixo) const { return QString::fromLatin1(prefixo) + t(); }
  QVariant valor(const QString &codigo, const QString &coluna) {
    return ligacao->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE Cod%2 = ?").arg(coluna, t()), {codigo});
  }
  int contagem() { return ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + t()).toInt(); }
  void abreDoMenu() { TabelaFluxo::abreDoMenu("mnuOpTabInst", janela->entrada, janela->legenda); }
  QLineEdit *caixa(const char *nome) { return controlo<QLineEdit>(nome); }
  LayoutGrid *funcionarios() { return controlo<LayoutGrid>("GridEX1"); }
  std::vector<std::string> lista(const QString &coluna) {
    return TabelaFluxo::coluna(tabela->Grelha(), coluna.toLatin1().constData());
  }
  void naLista(const QString &codigo) {
    for (int i = 0; i < tabela->Grelha()->rowCount(); ++i)
      if (tabela->Grelha()->text(i, c("Cod")) == codigo)
        tabela->Grelha()->setCurrentRow(i);
    ASSERT_EQ(tabela->ValorColunaLista(c("Cod")).trimmed(), codigo);
  }
  QString textoDaPrevia() {
    const QString texto = ::textoDaPrevia(tabela);
    tabela->window()->activateWindow();
    EXPECT_TRUE(QTest::qWaitForWindowActive(tabela->window()));
    return texto;
  }

  // The list's columns, their captions, widths and order, and its one row.
  void confirmaColunasDaLista() {
    // The list: code, designation, address, telephones, fax and creation date, in that order.
    ASSERT_FALSE(tabela->FichaVisivel());
    LayoutGrid *g = tabela->Grelha();
    const struct {
      QString coluna;
      const char *legenda;
      int largura;
    } colunas[] = {{c("Cod"), "Código", 800},
                   {c("Desc"), "Designação", 2000},
                   {c("Mora"), "Morada", 3200},
                   {c("Loca"), "Localidade", 2000},
                   {c("CPost"), "Código Postal", 2000},
                   {c("Tele1"), "Telefone 1", 1500},
                   {c("Tele2"), "Telefone 2", 1500},
                   {c("Fax"), "Fax", 1500},
                   {QStringLiteral("Registo"), "Registo", 0}};
    int antes = -1;
    for (const auto &k : colunas) {
      const GridColumn &col = g->column(k.coluna);
      EXPECT_TRUE(col.visible) << k.legenda;
      EXPECT_EQ(col.caption, QString::fromUtf8(k.legenda));
      if (k.largura) { // a date column is widened to its dates
        EXPECT_EQ(col.width, k.largura) << k.legenda;
      }
      const int aqui = g->columnPosition(k.coluna);
      EXPECT_GT(aqui, antes) << k.legenda;
      antes = aqui;
    }
    EXPECT_EQ(g->column(QStringLiteral("Registo")).description, QString::fromUtf8(janela->descricaoRegisto));
    EXPECT_EQ(g->column(c("Desc")).noValueText, QStringLiteral("Designação N/ Definida"));
    for (const QString &k : {c("Id"), QStringLiteral("ControloUser"), QStringLiteral("ControloData")})
      EXPECT_FALSE(g->column(k).visible) << k.toStdString();
    EXPECT_EQ(lista(c("Cod")), std::vector<std::string>{"SIND1"});
  }

  // The card found by its code, its employee on the second tab.
  void mostraOFuncionarioNaSegundaPasta() {
    // Found by its code: the general data and its employee on the second tab.
    mostra(QStringLiteral("SIND1"));
    auto *pastas = controlo<QTabWidget>("EcrTab");
    ASSERT_EQ(pastas->count(), 2);
    EXPECT_EQ(pastas->tabText(0), QStringLiteral("Ge&ral"));
    EXPECT_EQ(pastas->tabText(1), QStringLiteral("Funcionários"));
    EXPECT_EQ(funcionarios()->rowCount(), 0) << "read when its tab is shown";
    pastas->setCurrentIndex(1);
    QApplication::processEvents();
    ASSERT_EQ(funcionarios()->rowCount(), 1);
    EXPECT_EQ(funcionarios()->text(0, QStringLiteral("NomePessoa")), QStringLiteral("Rui Costa"));
  }

  // A new card, every box written, saved and read back.
  void criaComTodasAsCaixas() {
    // Created: every box of the card reaches its column; an apostrophe is stored as "´" and shown back.
    auto *pastas = controlo<QTabWidget>("EcrTab");
    carrega("NOVO");
    QTest::keyClicks(tabela->Codigo(), QStringLiteral("LISBOA0001X"));
    EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("LISBOA0001"));
    saiCaixa();
    ASSERT_EQ(tabela->Modo(), 6);
    pastas->setCurrentIndex(1);
    QApplication::processEvents();
    EXPECT_EQ(funcionarios()->rowCount(), 0) << "a new card lists no employee";
    pastas->setCurrentIndex(0);
    const struct {
      const char *caixa;
      const char *prefixo;
      QString texto;
    } campos[] = {{"EcrTxt_0", "Desc", QStringLiteral("Sul d'Ouro")},
                  {"EcrTxt_11", "Mora", QStringLiteral("Rua Augusta, 10")},
                  {"EcrTxt_2", "Loca", QStringLiteral("Lisboa")},
                  {"EcrTxt_3", "CPost", QStringLiteral("1100-048 Lisboa")},
                  {"EcrTxt_9", "Tele1", QStringLiteral("213 000 000")},
                  {"EcrTxt_4", "Tele2", QStringLiteral("913 000 000")},
                  {"EcrTxt_5", "Fax", QStringLiteral("213 000 001")},
                  {"EcrTxt_6", "Contacto", QStringLiteral("Dra. Ana Lopes, secretaria-geral da direccao")},
                  {"EcrTxt_7", "EMail", QStringLiteral("geral@exemplo.pt")},
                  {"EcrTxt_8", "WWW", QStringLiteral("www.exemplo.pt")},
                  {"EcrTxt_10", "Obs", QStringLiteral("Quotas pagas ao mes")}};
    for (const auto &k : campos) // the notes a box of several lines
      escreveCaixa(controlo<QWidget>(k.caixa), k.texto);
    if (janela == &kSeguradoras) {
      QTest::keyClicks(caixa("EcrTxt_12"), QStringLiteral("S123X"));
      EXPECT_EQ(caixa("EcrTxt_12")->text(), QStringLiteral("S123"));
      QTest::keyClicks(caixa("EcrTxt_13"), QStringLiteral("AP-2026-000000000123456"));
      EXPECT_EQ(caixa("EcrTxt_13")->text(), QStringLiteral("AP-2026-000000000123"));
    }
    carrega("GRAVAR");
    ASSERT_EQ(tabela->Modo(), 3);
    const QString novo = QStringLiteral("LISBOA0001");
    for (const auto &k : campos) {
      QString esperado = k.texto;
      EXPECT_EQ(valor(novo, c(k.prefixo)).toString(), esperado.replace(QLatin1Char('\''), QStringLiteral("´")))
          << k.prefixo;
    }
    if (janela == &kSeguradoras) {
      EXPECT_EQ(valor(novo, QStringLiteral("CNSeguradora")).toString(), QStringLiteral("S123"));
      EXPECT_EQ(valor(novo, QStringLiteral("APSeguradora")).toString(), QStringLiteral("AP-2026-000000000123"));
    }
    EXPECT_EQ(valor(novo, QStringLiteral("ControloUser")).toString(), QStringLiteral("RUI"));
    EXPECT_TRUE(valor(novo, QStringLiteral("Registo")).isValid());
    EXPECT_FALSE(valor(novo, QStringLiteral("Registo")).isNull());
    mostra(novo);
    EXPECT_EQ(caixa("EcrTxt_0")->text(), QStringLiteral("Sul d'Ouro"));
  }

  // A change saved, the card's employees printed, its deletion refused.
  void alteraImprimeERecusaEliminar(ScriptedDialogs &dialogos) {
    // Changed.
    mostra(QStringLiteral("SIND1"));
    escreveCaixa(caixa("EcrTxt_2"), QStringLiteral("Porto"));
    carrega("GRAVAR");
    ASSERT_EQ(tabela->Modo(), 3);
    EXPECT_EQ(valor(QStringLiteral("SIND1"), c("Loca")).toString(), QStringLiteral("Porto"));
    EXPECT_EQ(valor(QStringLiteral("SIND1"), c("Desc")).toString(), QStringLiteral("Norte"));

    // Its employees printed from the card, under its code and designation.
    auto *pastas = controlo<QTabWidget>("EcrTab");
    pastas->setCurrentIndex(1);
    carrega("PREVIEW");
    QString papel = textoDaPrevia();
    for (const char *s : {"Rui Costa", "Activo", "SIND1", "Norte"})
      EXPECT_TRUE(papel.contains(QString::fromUtf8(s))) << s << " in " << papel.toStdString();

    // In use: refused, nothing asked.
    dialogos.acknowledge(RegistoEmUso::TextoEmUso());
    carrega("ELIMINAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(contagem(), 2);
  }

  // The list read again and previewed; deleted from the list and from the card.
  void listaEEliminaQuandoLivre(ScriptedDialogs &dialogos) {
    const QString novo = QStringLiteral("LISBOA0001");
    // Listed and previewed.
    carrega("LISTAR");
    ASSERT_FALSE(tabela->FichaVisivel());
    carrega("REFRESCAR");
    EXPECT_EQ(lista(c("Cod")), (std::vector<std::string>{"LISBOA0001", "SIND1"}));
    EXPECT_EQ(lista(c("Loca")), (std::vector<std::string>{"Lisboa", "Porto"}));
    carrega("PREVIEW");
    QString papel = textoDaPrevia();
    for (const char *s : {janela->titulo, "Código", "Morada", "Rua Augusta, 10", "SIND1", "LISBOA0001"})
      EXPECT_TRUE(papel.contains(QString::fromUtf8(s))) << s << " in " << papel.toStdString();

    // Deleted from the list: refused while in use, gone once free after the question.
    naLista(QStringLiteral("SIND1"));
    dialogos.acknowledge(RegistoEmUso::TextoEmUso());
    carrega("ELIMINAR");
    naLista(novo);
    dialogos.answer(true, QStringLiteral("Confirma"));
    carrega("ELIMINAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(lista(c("Cod")), std::vector<std::string>{"SIND1"});
    EXPECT_FALSE(valor(novo, c("Id")).isValid());
    // Once its employee has left it, it goes too, from its card; the employee stays.
    ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE Funcionario SET %1 = 0").arg(c("Id"))));
    mostra(QStringLiteral("SIND1"));
    EXPECT_EQ(funcionarios()->rowCount(), 0);
    dialogos.answer(true, QStringLiteral("Confirma"));
    carrega("ELIMINAR");
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(contagem(), 0);
    EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM Funcionario")).toInt(), 1);
  }

  // The whole round of a clerk: create, find, change, list, print, delete.
  void percorre() {
    ScriptedDialogs dialogos;
    abreDoMenu();
    abertaNoTamanho(10590, 7200);
    EXPECT_EQ(tabela->windowTitle(), QString::fromUtf8(janela->titulo));
    EXPECT_EQ(controlo<QLabel>("LblTitulo_0")->text(), QString::fromUtf8(janela->tituloLista));
    EXPECT_EQ(controlo<QLabel>("LblTitulo_1")->text(), QString::fromUtf8(janela->tituloFicha));

    ASSERT_NO_FATAL_FAILURE(confirmaColunasDaLista());
    ASSERT_NO_FATAL_FAILURE(mostraOFuncionarioNaSegundaPasta());
    ASSERT_NO_FATAL_FAILURE(criaComTodasAsCaixas());
    ASSERT_NO_FATAL_FAILURE(alteraImprimeERecusaEliminar(dialogos));
    ASSERT_NO_FATAL_FAILURE(listaEEliminaQuandoLivre(dialogos));
  }

  // A clerk without the window's right: the entry hidden, and reached all the same it opens nothing.
  void semDireito() {
    ScriptedDialogs dialogos;
    // The institutions' menu shown, for the employers' associations.
    estado = utilizador({49, 50});
    frmMain &m = cria();
    m.AjustaMenus(false);
    QAction *entrada = m.item(QStringLiteral("mnuOpTabInst"), janela->entrada);
    ASSERT_NE(entrada, nullptr);
    EXPECT_FALSE(entrada->isVisible());
    dialogos.acknowledge(RegistoJanelas::TextoSemPermissao());
    entrada->trigger();
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_EQ(m.findChild<RecordWindow *>(), nullptr);
  }

  const Janela *janela = nullptr;
};

TEST_P(InstituicoesFluxo, AClerkKeepsTheUnionsFromTheMenu) {
  prepara(kSindicatos);
  percorre();
}

TEST_P(InstituicoesFluxo, AClerkKeepsTheInsurancePoliciesFromTheMenu) {
  prepara(kSeguradoras);
  percorre();
}

// The side bar's groups and the keys' tips, as the institution windows name them.
TEST_P(InstituicoesFluxo, TheSideBarAndTheKeysAreTheInstitutionWindows) {
  prepara(kSeguradoras);
  abreDoMenu();
  EXPECT_EQ(itensDoGrupo("FICHA"), (std::vector<std::string>{"GERAL", "ANEXO"}));
  EXPECT_EQ(itensDoGrupo("LISTA"), (std::vector<std::string>{"GRUPO", "ABRIR", "FECHAR"}));
  EXPECT_EQ(tabela->Tecla(QStringLiteral("PREVIEW"))->toolTip(), QStringLiteral("Pré-Visualizar Lista"));
  EXPECT_EQ(tabela->RotuloCodigo()->toolTip(), QStringLiteral("Clique para alterar código"));
}

// Eliminar on the card a delete left blank, and the Delete key of a list
// without rows, ask "Confirma eliminação deste registo." and delete nothing.
TEST_P(InstituicoesFluxo, ABlankCardOrAnEmptyListAsksAndDeletesNothing) {
  prepara(kSindicatos);
  ScriptedDialogs dialogos;
  exec("INSERT INTO Sindicato (CodSindicato, DescSindicato) VALUES ('SIND2', 'Sul')");
  abreDoMenu();
  mostra(QStringLiteral("SIND2"));
  const QString confirma = QStringLiteral("Confirma eliminação deste registo.");
  dialogos.answer(true, confirma);
  carrega("ELIMINAR");
  ASSERT_EQ(contagem(), 1);
  ASSERT_TRUE(tabela->Codigo()->text().isEmpty());
  dialogos.answer(true, confirma);
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.messages().constLast().kind, 3);
  EXPECT_EQ(contagem(), 1) << "nothing deleted";
  EXPECT_TRUE(tabela->Codigo()->hasFocus());
  exec("DELETE FROM Funcionario");
  exec("DELETE FROM Sindicato");
  carrega("LISTAR");
  carrega("REFRESCAR");
  ASSERT_EQ(tabela->Grelha()->rowCount(), 0);
  dialogos.answer(false, confirma);
  QTest::keyClick(tabela->Grelha()->tableView(), Qt::Key_Delete);
  QApplication::processEvents();
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(InstituicoesFluxo, WithoutTheRightNeitherWindowOpens) {
  prepara(kSindicatos);
  registadas << QString::fromLatin1(frmTabSeguradora::Classe);
  frmTabSeguradora::Regista();
  for (const Janela *j : {&kSindicatos, &kSeguradoras}) {
    SCOPED_TRACE(j->classe);
    janela = j;
    semDireito();
  }
}

// A record stored without its last user (written by another program) is
// shown whole, its designation and the rest of the card read, with nothing
// reported.
TEST_P(InstituicoesFluxo, ARecordWithoutALastUserIsShownWhole) {
  prepara(kSindicatos);
  ScriptedDialogs dialogos;
  ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE Sindicato SET ControloUser = NULL, MoraSindicato = 'Rua A'")));
  abreDoMenu();
  mostra(QStringLiteral("SIND1"));
  EXPECT_EQ(caixa("EcrTxt_0")->text(), QStringLiteral("Norte"));
  EXPECT_EQ(caixa("EcrTxt_11")->text(), QStringLiteral("Rua A"));
  EXPECT_TRUE(dialogos.errors().isEmpty());
  EXPECT_EQ(dialogos.pending(), 0);
}

// A year database out of reach when a window opens: the opening fails with
// its reason and no window shows.
TEST_P(InstituicoesFluxo, AYearDatabaseOutOfReachOpensNoWindow) {
  for (const Janela *j : {&kSindicatos, &kSeguradoras}) {
    SCOPED_TRACE(j->classe);
    prepara(*j);
    ScriptedDialogs dialogos;
    frmMain &m = cria();
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    m.AjustaMenus(false);
    const QString ano = sessao.LigacaoAno;
    sessao.LigacaoAno = QStringLiteral("Provider=Nenhum;DATABASE=inexistente");
    dialogos.answerError(false, QStringLiteral("FALHA AO TENTAR CARREGAR NOVO ECRÃ"));
    m.item(QStringLiteral("mnuOpTabInst"), j->entrada)->trigger();
    QApplication::processEvents();
    sessao.LigacaoAno = ano;
    EXPECT_EQ(dialogos.pending(), 0);
    ASSERT_EQ(dialogos.errors().size(), 1);
    EXPECT_FALSE(dialogos.errors().constFirst().errorDescription.isEmpty()) << "the reason told";
    EXPECT_EQ(m.findChild<RecordWindow *>(), nullptr);
  }
}

QV_INSTANTIATE_DB_TEST(InstituicoesFluxo);

} // namespace
