// The trade unions and insurance policies windows as a clerk holding their
// right uses them, from the menu "&Tabelas" > "Instituições" of the real main
// window, on both engines: a record created with its address, telephones and
// contacts (a policy with its insurer code and number cut at the insurers'
// file's widths), found by its code with its employees, changed, listed and
// previewed on paper, refused deletion while an employee refers to it and
// deleted once free. Without the right the entry opens nothing.
#include "PreviaTeste.h"
#include "TabelaFluxo.h"

#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "employees/EmployeesSchema.h"
#include "tables/InstituicoesSchema.h"
#include "tables/RegistoEmUso.h"
#include "tables/TablesSchema.h"
#include "tables/frmTabSeguradora.h"
#include "tables/frmTabSindicato.h"

#include <functional>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>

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
  // The card's general tab: the address frame on the left, the telephones' frame on its right with its three
  // boxes one below another, the contacts below both frames.
  void telefonesADireita(const Janela &j);
  // Help on activation and "Ajuda", and Escape's second run, in the window `j`.
  void ajudaEEscape(const Janela &j);
  // A move key or a pick in the search box over an edited card, in the window `j`.
  void moveSemPergunta(const Janela &j);
  std::vector<std::string> lista(const QString &coluna) {
    return TabelaFluxo::coluna(tabela->Grelha(), coluna.toLatin1().constData());
  }
  void naLista(const QString &codigo) {
    for (int i = 0; i < tabela->Grelha()->rowCount(); ++i)
      if (tabela->Grelha()->text(i, c("Cod")) == codigo)
        tabela->Grelha()->setCurrentRow(i);
    ASSERT_EQ(tabela->ValorColunaLista(c("Cod")).trimmed(), codigo);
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
    // Their long names, group prefixes and empty texts; the stamps' captions and alignments.
    const bool s = janela == &kSindicatos;
    const struct {
      QString coluna;
      QString descricao, prefixo, semValor;
    } nomes[] = {
        {c("Cod"), s ? "Código do Sindicato" : "Código da Seguradora", "Código : ", ""},
        {c("Desc"), s ? "Designação do Sindicato" : "Designação da Seguradora",
         "Designação: ", "Designação N/ Definida"},
        {c("Mora"), s ? "Morada do Sindicato" : "Morada da Seguradora", "Morada: ", "Morada N/ Definida"},
        {c("Loca"), "Localidade", "Localidade: ", "Localidade N/ Definida"},
        {c("CPost"), "Código Postal", "Código Postal: ", "Código Postal N/ Definido"},
        {c("Tele1"), "Telefone Geral", "Telefone 1: ", "Telefone N/ Definida"},
        {c("Tele2"), "Outro Telefone", "Telefone 2: ", "Telefone N/ Definida"},
        {c("Fax"), s ? "Fax do Sindicato" : "Fax da Seguradora", "Fax: ", "Fax N/ Definido"},
        {QStringLiteral("Registo"), QString::fromUtf8(janela->descricaoRegisto), "Registo: ", ""},
        {QStringLiteral("ControloUser"), "Utilizador que realizou a última alteração", "Utilizador: ", ""},
        {QStringLiteral("ControloData"), "Data da última alteração", "Última Alteração: ", ""},
    };
    for (const auto &k : nomes) {
      const GridColumn &col = g->column(k.coluna);
      EXPECT_EQ(col.description, k.descricao) << k.coluna.toStdString();
      EXPECT_EQ(col.groupPrefix, k.prefixo) << k.coluna.toStdString();
      EXPECT_EQ(col.noValueText, k.semValor) << k.coluna.toStdString();
    }
    const GridColumn &user = g->column(QStringLiteral("ControloUser")),
                     &ultima = g->column(QStringLiteral("ControloData"));
    EXPECT_EQ(user.caption, QStringLiteral("User"));
    EXPECT_EQ(user.width, 700);
    EXPECT_EQ(user.headerAlignment, GridAlignment::Centre);
    EXPECT_EQ(user.textAlignment, GridAlignment::Left);
    EXPECT_EQ(ultima.caption, QStringLiteral("Últ. Alteração"));
    EXPECT_EQ(ultima.width, 1100);
    // 950 twips, widened to its dates where this toolkit's font needs more.
    EXPECT_GE(g->column(QStringLiteral("Registo")).width, 950);
    EXPECT_EQ(g->column(QStringLiteral("Registo")).textAlignment, GridAlignment::Centre);
    for (const char *oculta : {"CNSeguradora", "APSeguradora", "CTB1Sindicato", "CTB2Sindicato"})
      if (g->columnIndex(QString::fromLatin1(oculta)) >= 0) {
        EXPECT_FALSE(g->column(QString::fromLatin1(oculta)).visible) << oculta;
      }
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
    // Both stamps the server's day, as a text of ten.
    const QString registo = valor(novo, QStringLiteral("Registo")).toString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d{4}-\\d\\d-\\d\\d$")).match(registo).hasMatch())
        << registo.toStdString();
    EXPECT_EQ(valor(novo, QStringLiteral("ControloData")).toString(), registo);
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

// The bar's keys and faces as the institution windows set them: the list's
// tools on the list, and on the card only while the employees' tab shows;
// the card's questions in their kinds; the stamps of a new card; the code
// label refused to a clerk who is not a supervisor.
TEST_P(InstituicoesFluxo, TheFacesQuestionsAndStampsAreTheInstitutionWindows) {
  prepara(kSeguradoras);
  ScriptedDialogs dialogos;
  abreDoMenu();
  QStringList barra;
  for (QAction *a : tabela->BarraTeclas()->actions()) {
    if (a->isSeparator()) {
      barra << QStringLiteral("|");
      continue;
    }
    QWidget *botao = tabela->BarraTeclas()->widgetForAction(a);
    const bool proprio = a->objectName() == QLatin1String("OPGRELHA") || a->objectName() == QLatin1String("COMBO");
    barra << a->objectName() + QLatin1Char('=') + (proprio ? botao->toolTip() : a->toolTip());
  }
  EXPECT_EQ(barra.join(QLatin1Char(' ')).toStdString(),
            "GRAVAR=Gravar ANULAR=Anular NOVO=Novo ELIMINAR=Eliminar FICHA=Ficha LISTAR=Lista | "
            "REFRESCAR=Refrescar PROCURAR=Procurar FILTRAR=Filtrar OPGRELHA=Configurar Lista | "
            "PREVIEW=Pré-Visualizar Lista IMPRIMIR=Imprimir Lista COMBO= cbViewsLST= LAYOUT=Guardar Vista | "
            "MOVETOP=Primeiro MOVEPREV=Anterior MOVENEXT=Seguinte MOVEBOTTOM=Último | "
            "HELP=Ajuda SAIR=Fechar");
  // "Configurar Lista" opens its menu from its arrow; a click on the key itself does nothing.
  auto *opgrelha = tabela->BarraTeclas()->findChild<QToolButton *>(QStringLiteral("OPGRELHA"));
  ASSERT_NE(opgrelha, nullptr);
  EXPECT_EQ(opgrelha->popupMode(), QToolButton::MenuButtonPopup);
  const char *ferramentas[] = {"REFRESCAR", "PREVIEW", "IMPRIMIR", "OPGRELHA", "PROCURAR", "FILTRAR", "LAYOUT"};
  const auto teclas = [&](bool activas, const char *onde) {
    for (const char *k : ferramentas)
      EXPECT_EQ(tabela->Tecla(QString::fromLatin1(k))->isEnabled(), activas) << k << " " << onde;
  };
  // The list: its tools, Novo and Eliminar on, Gravar and Anular off, FICHA shown and LISTAR not.
  ASSERT_FALSE(tabela->FichaVisivel());
  ASSERT_NO_FATAL_FAILURE(apresentacaoInicial("IdSeguradora", "CodSeguradora", QStringLiteral("Seguradoras")));
  teclas(true, "list");
  EXPECT_FALSE(tabela->Tecla(QStringLiteral("GRAVAR"))->isEnabled());
  EXPECT_FALSE(tabela->Tecla(QStringLiteral("ANULAR"))->isEnabled());
  EXPECT_TRUE(tabela->Tecla(QStringLiteral("NOVO"))->isEnabled());
  EXPECT_TRUE(tabela->Tecla(QStringLiteral("ELIMINAR"))->isEnabled());
  EXPECT_TRUE(tabela->Tecla(QStringLiteral("FICHA"))->isVisible());
  EXPECT_FALSE(tabela->Tecla(QStringLiteral("LISTAR"))->isVisible());
  // The card: the tools off on "Ge&ral", on while the employees' tab shows.
  mostra(QStringLiteral("SIND1"));
  teclas(false, "Ge&ral");
  auto *pastas = controlo<QTabWidget>("EcrTab");
  pastas->setCurrentIndex(1);
  QApplication::processEvents();
  teclas(true, "Funcionários");
  EXPECT_EQ(controlo<QLabel>("LblTituloDetalhes")->text(), QStringLiteral("Lista de Funcionários"));
  pastas->setCurrentIndex(0);
  QApplication::processEvents();
  exec("INSERT INTO Seguradora (CodSeguradora, DescSeguradora) VALUES ('SIND2', 'Sul')");
  carrega("LISTAR");
  carrega("REFRESCAR");
  mostra(QStringLiteral("SIND2"));
  // The questions: Eliminar Sim/Não; LISTAR, the side bar and closing OK or
  // Cancel under a stop; "L&ista" and F12 Sim/Não with Não first.
  ASSERT_NO_FATAL_FAILURE(perguntasDaFicha(dialogos, caixa("EcrTxt_0"), 3, CV2004RotinasBase::PerguntaOkCancelar, 5));
  carrega("ANULAR");
  ASSERT_EQ(tabela->Modo(), 3);
  // The code label: a clerk who is not a supervisor is told, the mode stays.
  dialogos.clear();
  dialogos.acknowledgeExactly(QStringLiteral("Operação reservada para supervisores."),
                              QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
  QTest::mouseClick(tabela->RotuloCodigo(), Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(tabela->Modo(), 3);
  // A new card's stamps: the working date twice, in the system's short date form, and the clerk.
  carrega("NOVO");
  const QString hoje = QLocale::system().toString(Sessao::atual().DataTrabalho, QLocale::ShortFormat);
  EXPECT_EQ(controlo<QLabel>("InfoTxt_0")->text(), hoje);
  EXPECT_EQ(controlo<QLabel>("InfoTxt_1")->text(), hoje);
  EXPECT_EQ(controlo<QLabel>("InfoTxt_2")->text(), QStringLiteral("RUI"));
  // A stored record's stamps as stored, trimmed.
  exec("UPDATE Seguradora SET Registo = '2024-01-05', ControloData = '2025-02-06 ', ControloUser = ' ANA'");
  mostra(QStringLiteral("SIND1"));
  EXPECT_EQ(controlo<QLabel>("InfoTxt_0")->text(), QStringLiteral("2024-01-05"));
  EXPECT_EQ(controlo<QLabel>("InfoTxt_1")->text(), QStringLiteral("2025-02-06"));
  EXPECT_EQ(controlo<QLabel>("InfoTxt_2")->text(), QStringLiteral("ANA"));
}

// The card of a union: the record's information above the tabs, on screen with the employees' tab too;
// the list's stamps as stored; a move that leaves the search box as it was; Enter moving on from every
// control, the notes box (which selects its text on focus) and a card's button included; a save with the
// code box empty refused, nothing written.
TEST_P(InstituicoesFluxo, TheCardsInformationKeysAndStampsAreTheInstitutionWindows) {
  prepara(kSindicatos);
  ScriptedDialogs dialogos;
  exec("INSERT INTO Sindicato (CodSindicato, DescSindicato) VALUES ('SIND2', 'Sul')");
  exec("UPDATE Sindicato SET Registo = '2024-01-05', ControloData = '2025-02-06'");
  abreDoMenu();
  EXPECT_EQ(lista(QStringLiteral("Registo")), (std::vector<std::string>{"2024-01-05", "2024-01-05"}));
  EXPECT_EQ(lista(QStringLiteral("ControloData")), (std::vector<std::string>{"2025-02-06", "2025-02-06"}));

  mostra(QStringLiteral("SIND1"));
  auto *pastas = controlo<QTabWidget>("EcrTab");
  auto *info = controlo<QWidget>("FrInfo");
  EXPECT_FALSE(pastas->isAncestorOf(info)) << "above the tabs";
  pastas->setCurrentIndex(1);
  QApplication::processEvents();
  EXPECT_TRUE(info->isVisible());
  pastas->setCurrentIndex(0);
  QApplication::processEvents();

  tabela->Pesquisa()->setEditText(QStringLiteral("Nor"));
  carrega("MOVENEXT");
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("SIND2"));
  EXPECT_EQ(tabela->Pesquisa()->currentText(), QStringLiteral("Nor"));

  tabela->activateWindow();
  auto *notas = controlo<QPlainTextEdit>("EcrTxt_10");
  escreveCaixa(notas, QStringLiteral("Quotas em dia"));
  caixa("EcrTxt_8")->setFocus();
  QApplication::processEvents();
  ASSERT_FALSE(notas->textCursor().hasSelection());
  notas->setFocus(Qt::TabFocusReason);
  QApplication::processEvents();
  EXPECT_EQ(notas->textCursor().selectedText(), QStringLiteral("Quotas em dia")) << "selected on focus";
  QTest::keyClick(notas, Qt::Key_Return, Qt::ShiftModifier);
  QApplication::processEvents();
  EXPECT_NE(QApplication::focusWidget(), notas) << "Enter moves on";
  EXPECT_EQ(notas->toPlainText(), QStringLiteral("Quotas em dia")) << "and types no line break";
  EXPECT_FALSE(notas->textCursor().hasSelection()) << "nothing selected once left";
  auto *fechar = controlo<QPushButton>("botao_4");
  fechar->setFocus();
  QApplication::processEvents();
  ASSERT_TRUE(fechar->hasFocus());
  QTest::keyClick(fechar, Qt::Key_Return);
  QApplication::processEvents();
  EXPECT_FALSE(fechar->hasFocus()) << "Enter on a card's button moves on";
  carrega("ANULAR");

  // A supervisor's code change with the box emptied: GRAVAR on the bar is refused, the record keeps its code.
  estado.Supervisor = true;
  QTest::mouseClick(tabela->RotuloCodigo(), Qt::LeftButton);
  ASSERT_TRUE(tabela->MudarCodigo());
  tabela->Codigo()->clear();
  escreveCaixa(caixa("EcrTxt_0"), QStringLiteral("Sem codigo"));
  dialogos.acknowledge(QStringLiteral("O código não pode ficar vazio."));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(QApplication::focusWidget(), tabela->Codigo());
  EXPECT_EQ(contagem(), 2);
  EXPECT_EQ(valor(QStringLiteral("SIND2"), c("Desc")).toString(), QStringLiteral("Sul"));
}

// Each activation of an institution window makes the program's help file the current one, whichever window
// set another in between, and "Ajuda" opens it at its first topic. Escape over a typed code runs the card's
// rule as the key goes down and again as its character arrives: a stored record's code reads it and nothing
// is then pending (the focus stays in the code box); for a code no record has, the second run finds the new
// card and puts the focus on "&Anular" ("&Gravar" is off).
void InstituicoesFluxo::ajudaEEscape(const Janela &j) {
  prepara(j);
  ScriptedDialogs dialogos;
  sessao.AjudaAplicacao = QStringLiteral("programa.chm");
  abreDoMenu();
  auto *sub = qobject_cast<QMdiSubWindow *>(tabela->parentWidget());
  ASSERT_NE(sub, nullptr);
  auto *outra = sub->mdiArea()->addSubWindow(new QWidget);
  outra->show();
  sub->mdiArea()->setActiveSubWindow(outra);
  QApplication::processEvents();
  DialogService::setCurrentHelpFile(QStringLiteral("geral.chm"));
  sub->mdiArea()->setActiveSubWindow(sub);
  QApplication::processEvents();
  EXPECT_EQ(DialogService::currentHelpFile(), QStringLiteral("programa.chm"));
  carrega("HELP");
  ASSERT_EQ(dialogos.helps().size(), 1);
  EXPECT_EQ(dialogos.helps().at(0).text, QStringLiteral("programa.chm"));
  EXPECT_EQ(dialogos.helps().at(0).helpId, 0);

  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO %1 (Cod%1, Desc%1) VALUES ('PT', 'Porto')").arg(t())));
  mostra(QStringLiteral("SIND1"));
  EXPECT_EQ(escapeSobreCodigo(QStringLiteral("PT")), "EcrCodigo");
  EXPECT_EQ(tabela->Modo(), 3);
  EXPECT_EQ(caixa("EcrTxt_0")->text(), QStringLiteral("Porto"));
  EXPECT_EQ(escapeSobreCodigo(QStringLiteral("ZZ")), "botao_1");
  EXPECT_EQ(tabela->Modo(), 4);
  EXPECT_EQ(tabela->Codigo()->text(), QStringLiteral("ZZ"));
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(InstituicoesFluxo, TheUnionsTakeTheProgramsHelpAndRunEscapeTwice) {
  ajudaEEscape(kSindicatos);
}

TEST_P(InstituicoesFluxo, ThePoliciesTakeTheProgramsHelpAndRunEscapeTwice) {
  ajudaEEscape(kSeguradoras);
}

// Leaving an edited card by Page Down, a move key of the bar or a designation picked in the search box shows
// the other record at once: the card's edits go without a question and nothing of them is written.
void InstituicoesFluxo::moveSemPergunta(const Janela &j) {
  prepara(j);
  ScriptedDialogs dialogos;
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO %1 (Cod%1, Desc%1) VALUES ('SIND2', 'Sul')").arg(t())));
  abreDoMenu();
  mostra(QStringLiteral("SIND1"));
  auto *nome = caixa("EcrTxt_0");
  const struct {
    const char *como;
    std::function<void()> sai;
    const char *codigo, *designacao;
  } casos[] = {
      {"Page Down", [nome] { QTest::keyClick(nome, Qt::Key_PageDown); }, "SIND2", "Sul"},
      {"MOVEPREV", [this] { carrega("MOVEPREV"); }, "SIND1", "Norte"},
      {"search box",
       [this] {
         escreveCaixa(tabela->Pesquisa(), QStringLiteral("Sul"));
         saiCaixa();
       },
       "SIND2", "Sul"},
  };
  for (const auto &caso : casos) {
    SCOPED_TRACE(caso.como);
    escreveCaixa(nome, QStringLiteral("Por gravar"));
    ASSERT_EQ(tabela->Modo(), 1);
    caso.sai();
    QApplication::processEvents();
    EXPECT_TRUE(dialogos.messages().isEmpty()) << "no question";
    EXPECT_EQ(tabela->Codigo()->text(), QString::fromLatin1(caso.codigo));
    EXPECT_EQ(nome->text(), QString::fromLatin1(caso.designacao));
    EXPECT_EQ(tabela->Modo(), 3);
  }
  EXPECT_EQ(valor(QStringLiteral("SIND1"), c("Desc")).toString(), QStringLiteral("Norte"));
  EXPECT_EQ(valor(QStringLiteral("SIND2"), c("Desc")).toString(), QStringLiteral("Sul"));
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(InstituicoesFluxo, TheUnionsMovesAndSearchBoxDropTheEditsUnasked) {
  moveSemPergunta(kSindicatos);
}

TEST_P(InstituicoesFluxo, ThePoliciesMovesAndSearchBoxDropTheEditsUnasked) {
  moveSemPergunta(kSeguradoras);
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
  EXPECT_EQ(tabela->Modo(), 3) << "a delete leaves the mode as it was";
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

// The card's general tab: the address frame on the left, the telephones' frame on its right with its three
// boxes one below another, the contacts below both frames.
void InstituicoesFluxo::telefonesADireita(const Janela &j) {
  prepara(j);
  abreDoMenu();
  mostra(QStringLiteral("SIND1"));
  auto *morada = controlo<QGroupBox>("FrTab_0");
  auto *telefone = controlo<QGroupBox>("FrTab_1");
  ASSERT_TRUE(morada && telefone);
  EXPECT_EQ(telefone->geometry().top(), morada->geometry().top());
  EXPECT_GT(telefone->geometry().left(), morada->geometry().right());
  QLineEdit *t1 = caixa("EcrTxt_9"), *t2 = caixa("EcrTxt_4"), *fax = caixa("EcrTxt_5");
  ASSERT_TRUE(t1 && t2 && fax);
  EXPECT_EQ(t1->parentWidget(), telefone);
  EXPECT_GT(t2->y(), t1->geometry().bottom());
  EXPECT_GT(fax->y(), t2->geometry().bottom());
  EXPECT_EQ(t2->x(), t1->x());
  QLineEdit *contacto = caixa("EcrTxt_6");
  ASSERT_NE(contacto, nullptr);
  const int abaixo = contacto->mapTo(morada->parentWidget(), QPoint(0, 0)).y();
  EXPECT_GT(abaixo, morada->geometry().bottom());
  EXPECT_GT(abaixo, telefone->geometry().bottom());
}

TEST_P(InstituicoesFluxo, TheUnionsTelephonesFrameStandsRightOfTheAddress) {
  telefonesADireita(kSindicatos);
}

TEST_P(InstituicoesFluxo, ThePoliciesTelephonesFrameStandsRightOfTheAddress) {
  telefonesADireita(kSeguradoras);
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

// Eliminar on the card a delete left blank goes on as the delete of the key 0, in both windows: refused while
// an employee holds that key, else asked and the row stored under it deleted.
TEST_P(InstituicoesFluxo, EliminarOnABlankCardDeletesTheKey0) {
  prepara(kSindicatos);
  if (HasFatalFailure())
    return;
  registadas << QString::fromLatin1(frmTabSeguradora::Classe);
  frmTabSeguradora::Regista();
  entraComo({kSindicatos.direito, kSeguradoras.direito});
  for (const Janela *j : {&kSindicatos, &kSeguradoras}) {
    SCOPED_TRACE(j->classe);
    janela = j;
    eliminarNaFichaLimpaEliminaAChave0(
        j->tabela, c("Id").toLatin1().constData(), c("Cod").toLatin1().constData(), c("Desc").toLatin1().constData(),
        QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, %1) VALUES ('9', 'Rita', 0)").arg(c("Id")),
        "Funcionario", [this] { abreDoMenu(); });
  }
}

QV_INSTANTIATE_DB_TEST(InstituicoesFluxo);

} // namespace
