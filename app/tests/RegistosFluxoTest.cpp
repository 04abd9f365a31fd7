// The users and companies registers from a supervisor's first log-in to a new
// user's working day, on both engines, driven as people would: the supervisor
// keeps the companies (created, refused when wrong, edited, listed, searched,
// previewed on paper, deleted) and creates a user with different rights in
// two companies; the user then logs in, sees only the menus of those rights
// in each company, is switched with the supervisor and changes the password.
#include "FerramentasRegisto.h"
#include "listings/tests/GridPrintFixture.h"

#include "app/frmMain.h"
#include "app/tests/MainTestApoio.h"
#include "app/tests/PreviaTeste.h"
#include "core/FormKitSchema.h"
#include "core/Segredos.h"
#include "forms/RecordWindow.h"
#include "forms/RecordWindowTools.h"
#include "forms/RegistoJanelas.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/Money.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/PermissoesEmpresa.h"
#include "shell/frm2004GabAltSenha.h"
#include "shell/frm2004GabEmpresas.h"
#include "shell/frm2004GabSelUser.h"
#include "shell/frmGestUsers.h"
#include "shell/frmLogin.h"
#include "shell/tests/RegistoJanelaFixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTreeView>
#include <memory>

namespace {

class RegistosFluxoTest : public RegistoJanelaBase {
protected:
  void SetUp() override {
    RegistoJanelaBase::SetUp();
    classesRegistadas << QString::fromLatin1(frm2004GabEmpresas::Classe) << QString::fromLatin1(frmGestUsers::Classe);
    if (!conn)
      return;
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, tabelaLayout(), &erro)) << erro.toStdString();
    sessao.DataTrabalho = QDate(2026, 3, 15);
    alfa = criaEmpresa(QStringLiteral("0001"), QStringLiteral("Alfa Têxteis, Lda"));
    beta = criaEmpresa(QStringLiteral("0002"), QStringLiteral("Beta Construções, SA"));
    // Each company's year, with the listing and screen tables the user menus read.
    for (int id : {alfa, beta}) {
      const QString base = criaAno(id, QStringLiteral("2026"), 0);
      auto y = DbConnection::open(testdb::connectionString(engine(), base));
      ASSERT_TRUE(y);
      mainteste::criaTabelasMenus(*y);
    }
    criaUtilizador(QStringLiteral("ADMIN"), QStringLiteral("Segredo-1"), QStringLiteral("111110"));
    impressao.AppEmpresa = QStringLiteral("Gabinete Exemplo, Lda");
    impressao.Ano = QStringLiteral("2026");
    ContextoImpressao::definir(&impressao);
    RecordWindowTools::atual() = RecordWindowTools::padrao();
    frm2004GabEmpresas::Regista();
    frmGestUsers::Regista();
    // The main window's own checks of a working day (backup age, log-off record, IRS tables) stay quiet.
    frmMain::servicos() = {};
    frmMain::servicos().infoBackup = [](const QString &) {
      return frmMain::InfoBackup{true, 0, QStringLiteral("Última cópia :2026-03-15"), QString()};
    };
    frmMain::servicos().registaSaida = [](QString &) { return true; };
    frmMain::servicos().verificaTabelasIRS = [](QWidget *) {};
  }
  void TearDown() override {
    fecha();
    principal.reset();
    frmMain::servicos() = {};
    RecordWindowTools::atual() = RecordWindowTools{};
    ContextoImpressao::definir(nullptr);
    RegistoJanelaBase::TearDown();
  }

  // --- The log-in, the switch-user and the change-password dialogs ----------

  template <typename T = QWidget> static T *campo(QWidget *w, const char *nome) {
    T *c = w->findChild<T *>(QString::fromLatin1(nome));
    EXPECT_NE(c, nullptr) << nome;
    return c;
  }
  static void tecla(QWidget *w, const char *nome, const QString &texto) {
    auto *e = campo<QLineEdit>(w, nome);
    e->setFocus();
    e->clear();
    QTest::keyClicks(e, texto);
  }
  // The log-in window: company, year 2026, code and password, "Entrar". Its
  // notices, when any, are scripted by the caller.
  std::unique_ptr<frmLogin> entra(int empresa, const QString &codigo, const QString &senha) {
    auto w = std::make_unique<frmLogin>();
    w->show();
    EXPECT_TRUE(espera([&] { return w->EstadoJanela() == frmLogin::Estado::Pronto; }));
    auto *emp = campo<QComboBox>(w.get(), "ComboEmp");
    emp->setCurrentIndex(emp->findData(empresa));
    auto *ano = campo<QComboBox>(w.get(), "ComboAno");
    ano->setCurrentIndex(ano->findText(QStringLiteral("2026"), Qt::MatchStartsWith));
    tecla(w.get(), "txtUsername", codigo);
    tecla(w.get(), "txtPassword", senha);
    QTest::mouseClick(campo<QPushButton>(w.get(), "cmdOK"), Qt::LeftButton);
    return w;
  }

  // Menus the main window shows the user of the session now.
  bool menuVisivel(const char *array, int indice) {
    if (!principal)
      principal = std::make_unique<frmMain>();
    principal->AjustaMenus(false);
    QAction *a = principal->item(QString::fromLatin1(array), indice);
    EXPECT_NE(a, nullptr) << array;
    return a && a->isVisible();
  }

  // --- A register window ----------------------------------------------------

  void abre(const char *classe) {
    fecha();
    abreDoRegisto(classe, {1100, 750});
  }
  void carrega(const char *chave) {
    QAction *a = janela->Tecla(QString::fromLatin1(chave));
    ASSERT_NE(a, nullptr) << chave;
    ASSERT_TRUE(a->isEnabled()) << chave;
    a->trigger();
    QApplication::processEvents();
  }
  // The toolbar keys are pressed through carrega, which checks that they are on.
  void novaFicha(const QString &codigo) {
    carrega("NOVO");
    codigoNovo(codigo);
  }
  void mostra(const QString &codigo) {
    if (!janela->FichaVisivel())
      carrega("FICHA");
    codigoExistente(codigo);
  }
  QStringList codigosDaLista(const QString &coluna) {
    QStringList r;
    for (int i = 0; i < janela->Grelha()->rowCount(); ++i)
      r << janela->Grelha()->value(i, coluna).toString().trimmed();
    return r;
  }
  QVariant empresa(const QString &codigo, const char *coluna) {
    return conn->scalar(QStringLiteral("SELECT ") + QString::fromLatin1(coluna) +
                            QStringLiteral(" FROM Empresas WHERE CodEmp = ?"),
                        {codigo});
  }
  int contagem(const char *tabela) {
    return conn->scalar(QStringLiteral("SELECT COUNT(*) FROM ") + QString::fromLatin1(tabela)).toInt();
  }
  QString textoDaPrevia() { return ::textoDaPrevia(janela); }

  // The users window: clicks a right's box (showing its tab first) and a company line.
  PermissoesEmpresa *area() { return controlo<PermissoesEmpresa>(QStringLiteral("FrPermi")); }
  void clica(QAbstractButton *b) { clicaEmPasta(QStringLiteral("EcrTabPermi"), b); }
  void linhaEmpresa(int idEmp, bool marcada) {
    QListWidget *l = area()->Lista();
    int i = -1;
    for (int n = 0; n < l->count(); ++n)
      if (l->item(n)->text().startsWith(
              empresa(idEmp == alfa ? QStringLiteral("0001") : QStringLiteral("0002"), "CodEmp").toString()))
        i = n;
    ASSERT_GE(i, 0);
    QTest::mouseClick(l->viewport(), Qt::LeftButton, {}, l->visualItemRect(l->item(i)).center());
    ASSERT_EQ(area()->Actual(), i);
    l->item(i)->setCheckState(marcada ? Qt::Checked : Qt::Unchecked);
  }

  void criaUtilizadorComDireitosPorEmpresa(int &idRita);
  void recusaCodigoRepetidoENomeLongo(ScriptedDialogs &dialogos, int idRita, int idAdmin);
  void entraPelaPrimeiraVezNaAlfa(ScriptedDialogs &dialogos);
  void trocaDeUtilizadorEMudaASenha();
  void entraNaBetaComANovaSenha(ScriptedDialogs &dialogos);
  void abreOsDoisDoMenu();
  void poeEmFrente(RecordWindow *w);
  QPointer<RecordWindow> deUtilizadores, deEmpresas;
  int alfa = 0, beta = 0;
  ContextoImpressao impressao;
  std::unique_ptr<frmMain> principal;
};

TEST_P(RegistosFluxoTest, SupervisorKeepsTheCompaniesThroughTheirWindow) {
  ScriptedDialogs dialogos;
  auto login = entra(alfa, QStringLiteral("admin"), QStringLiteral("Segredo-1"));
  ASSERT_TRUE(login->ok());
  login.reset();
  ASSERT_TRUE(cls2004UserGab::atual().Supervisor());
  abre(frm2004GabEmpresas::Classe);
  ASSERT_FALSE(janela->FichaVisivel());
  EXPECT_EQ(codigosDaLista(QStringLiteral("CodEmp")), (QStringList{"0001", "0002"}));

  // A new company: saved with what was typed, its tax number as typed (the register checks no check digit).
  novaFicha(QStringLiteral("0003"));
  QTest::keyClicks(txt(0), QStringLiteral("Gama Transportes, Lda"));
  escreve(txt(1), QStringLiteral("Av. da Liberdade, 12"));
  escreve(txt(2), QStringLiteral("Braga"));
  escreve(txt(8), QStringLiteral("509442014"));
  const auto vistos = dialogos.shown().size();
  grava();
  EXPECT_EQ(dialogos.shown().size(), vistos);
  ASSERT_EQ(janela->Modo(), 3);
  EXPECT_EQ(contagem("Empresas"), 3);
  EXPECT_EQ(empresa(QStringLiteral("0003"), "NCtrEmp").toString(), QStringLiteral("509442014"));
  EXPECT_EQ(empresa(QStringLiteral("0003"), "LocaEmp").toString(), QStringLiteral("Braga"));

  // The code given to another company, and no code at all: refused, the stored rows as they were.
  QTest::mouseClick(controlo<QLabel>(QStringLiteral("lblCodigo")), Qt::LeftButton);
  ASSERT_TRUE(janela->MudarCodigo());
  escreve(janela->Codigo(), QStringLiteral("0001"));
  dialogos.acknowledge(QStringLiteral("afecto a outro registo"));
  carrega("GRAVAR");
  escreve(janela->Codigo(), QString());
  dialogos.acknowledge(frm2004GabEmpresas::TextoCodigoVazio());
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  // Cancel re-reads the record of the code in the box: the code is typed back first.
  escreve(janela->Codigo(), QStringLiteral("0003"));
  carrega("ANULAR");
  ASSERT_EQ(janela->Modo(), 3);
  EXPECT_EQ(empresa(QStringLiteral("0001"), "NomeEmp").toString(), QStringLiteral("Alfa Têxteis, Lda"));
  EXPECT_EQ(empresa(QStringLiteral("0003"), "NomeEmp").toString(), QStringLiteral("Gama Transportes, Lda"));

  // A password too long for its column: refused with the rest of the card.
  auto *pastas = controlo<QTabWidget>(QStringLiteral("SSTab1"));
  pastas->setCurrentIndex(1);
  escreve(txt(23), QStringLiteral("20123456789"));
  QTest::mouseClick(controlo<QCheckBox>(QStringLiteral("chkSenha")), Qt::LeftButton);
  QTest::keyClicks(controlo<QLineEdit>(QStringLiteral("EcrSenha_0")), QString(120, QLatin1Char('k')));
  QTest::keyClicks(controlo<QLineEdit>(QStringLiteral("EcrSenha_1")), QString(120, QLatin1Char('k')));
  dialogos.acknowledge(QStringLiteral("demasiado longa"));
  grava();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(empresa(QStringLiteral("0003"), "NSSEmp").toString(), QString()) << "nothing half-saved";
  carrega("ANULAR");

  // Edited: another address.
  pastas->setCurrentIndex(0);
  escreve(txt(1), QStringLiteral("Rua Nova, 7"));
  carrega("GRAVAR");
  EXPECT_EQ(empresa(QStringLiteral("0003"), "MoraEmp").toString(), QStringLiteral("Rua Nova, 7"));

  // The company card lists its years, and only its own.
  mostra(QStringLiteral("0001"));
  QTabBar *abas = pastas->tabBar();
  QTest::mouseClick(abas, Qt::LeftButton, {}, abas->tabRect(2).center());
  QApplication::processEvents();
  auto *anos = controlo<LayoutGrid>(QStringLiteral("GridEX1"));
  ASSERT_EQ(anos->rowCount(), 1);
  EXPECT_EQ(anos->value(0, QStringLiteral("AnoEmpCTB")).toString().trimmed(), QStringLiteral("2026"));
  EXPECT_EQ(anos->text(0, QStringLiteral("EstadoCTB")), QStringLiteral("Aberta"));
  mostra(QStringLiteral("0003"));
  EXPECT_EQ(anos->rowCount(), 0);

  // Searched by the search box, then listed and previewed on paper.
  auto *pesquisa = controlo<QComboBox>(QStringLiteral("DataPesquisa"));
  // (pasted: the test keyboard types ASCII only)
  pesquisa->setFocus();
  pesquisa->setEditText(QStringLiteral("Beta Construções, SA"));
  sai();
  EXPECT_EQ(janela->Codigo()->text(), QStringLiteral("0002"));
  EXPECT_EQ(txt(0)->text(), QStringLiteral("Beta Construções, SA"));
  carrega("LISTAR");
  ASSERT_FALSE(janela->FichaVisivel());
  EXPECT_EQ(codigosDaLista(QStringLiteral("CodEmp")), (QStringList{"0001", "0002", "0003"}));
  carrega("PREVIEW");
  const QString papel = textoDaPrevia();
  for (const char *s : {"LISTAGEM DE EMPRESAS CLIENTES", "Alfa Têxteis, Lda", "Beta Construções, SA",
                        "Gama Transportes, Lda", "Rua Nova, 7"})
    EXPECT_TRUE(papel.contains(QString::fromUtf8(s))) << s << " in " << papel.toStdString();

  // Deleted: a company with a processing year is refused, the new one goes.
  janela->Grelha()->setCurrentRow(0);
  dialogos.acknowledge(frm2004GabEmpresas::TextoEmpresaComAnos());
  carrega("ELIMINAR");
  EXPECT_EQ(contagem("Empresas"), 3);
  janela->Grelha()->setCurrentRow(2);
  ASSERT_EQ(janela->ValorColunaLista(QStringLiteral("CodEmp")), QStringLiteral("0003"));
  dialogos.answer(true, QStringLiteral("Confirma a eliminação deste registo?"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(empresa(QStringLiteral("0003"), "IdEmp").isValid());
  EXPECT_EQ(codigosDaLista(QStringLiteral("CodEmp")), (QStringList{"0001", "0002"}));
  EXPECT_EQ(contagem("AnosInfo"), 2);
}

TEST_P(RegistosFluxoTest, TheCompaniesListWithNoCompanyKeepsItsToolsAndPrintsButDeletesNothing) {
  ScriptedDialogs dialogos;
  auto login = entra(alfa, QStringLiteral("admin"), QStringLiteral("Segredo-1"));
  ASSERT_TRUE(login->ok());
  login.reset();
  ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM Empresas")));
  principal = std::make_unique<frmMain>();
  principal->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get()));
  principal->clicaMenu(QStringLiteral("mnuCFGGeral"), 19);
  QApplication::processEvents(); // the window shown and brought to the front, its list given the focus
  QPointer<RecordWindow> empresas;
  for (RecordWindow *r : principal->findChildren<RecordWindow *>())
    if (r->objectName() == QString::fromLatin1(frm2004GabEmpresas::Classe))
      empresas = r;
  ASSERT_NE(empresas, nullptr);
  ASSERT_FALSE(empresas->FichaVisivel());
  ASSERT_EQ(empresas->Grelha()->rowCount(), 0);
  const auto ligada = [&](const char *chave) {
    QAction *a = empresas->Tecla(QString::fromLatin1(chave));
    EXPECT_NE(a, nullptr) << chave;
    return a && a->isEnabled();
  };
  // With no company the grid tools, preview and print stay on; there is nothing to delete.
  for (const char *k : {"NOVO", "FICHA", "REFRESCAR", "COLUNAS", "AGRUPAR", "PROCURAR", "FILTRAR", "ORDENAR", "PREVIEW",
                        "IMPRIMIR", "LAYOUT"})
    EXPECT_TRUE(ligada(k)) << k;
  EXPECT_FALSE(ligada("ELIMINAR"));
  // The same after the card face was left for the list again. Turning to the card sets no focus: the focus
  // stays where it was, here in a box of the main window beside the register.
  QLineEdit fora(principal.get());
  fora.show();
  fora.setFocus();
  QApplication::processEvents();
  ASSERT_EQ(QApplication::focusWidget(), &fora);
  empresas->Tecla(QStringLiteral("FICHA"))->trigger();
  QApplication::processEvents();
  ASSERT_TRUE(empresas->FichaVisivel());
  EXPECT_EQ(QApplication::focusWidget(), &fora);
  empresas->Tecla(QStringLiteral("LISTAR"))->trigger();
  ASSERT_FALSE(empresas->FichaVisivel());
  for (const char *k : {"COLUNAS", "AGRUPAR", "PROCURAR", "ORDENAR", "PREVIEW", "IMPRIMIR"})
    EXPECT_TRUE(ligada(k)) << k;
  EXPECT_FALSE(ligada("ELIMINAR"));
  // The preview shows the empty list under its heading.
  empresas->Tecla(QStringLiteral("PREVIEW"))->trigger();
  EXPECT_TRUE(::textoDaPrevia(empresas).contains(QStringLiteral("LISTAGEM DE EMPRESAS CLIENTES")));
  EXPECT_EQ(dialogos.pending(), 0);
  empresas->close();
}

void RegistosFluxoTest::criaUtilizadorComDireitosPorEmpresa(int &idRita) {
  // A new user: code, name, active; the password is the code until the first log-in.
  carrega("NOVO");
  QTest::keyClicks(janela->Codigo(), QStringLiteral("rita"));
  sai();
  ASSERT_EQ(janela->Modo(), 6);
  QTest::keyClicks(txt(0), QStringLiteral("Rita Sousa"));
  clica(controlo<QCheckBox>(QStringLiteral("EcrFlag_1")));
  carrega("GRAVAR");
  ASSERT_EQ(janela->Modo(), 3);
  idRita = conn->scalar(QStringLiteral("SELECT IdUsr FROM Users WHERE CodUsr = 'RITA'")).toInt();
  ASSERT_GT(idRita, 0);

  // Different rights in each company: the employees menu in Alfa, the configuration menu in Beta.
  linhaEmpresa(alfa, true);
  clica(area()->Caixa(54));
  linhaEmpresa(beta, true);
  clica(area()->Caixa(0));
  clica(area()->Caixa(2));
  carrega("GRAVAR");
  EXPECT_EQ(contagem("UsersEmp"), 2);
}

void RegistosFluxoTest::recusaCodigoRepetidoENomeLongo(ScriptedDialogs &dialogos, int idRita, int idAdmin) {
  // A second user with the same code cannot be made by changing a code, nor one without a name cut short:
  // the name box takes no more than its column holds.
  QTest::mouseClick(controlo<QLabel>(QStringLiteral("lblCodigo")), Qt::LeftButton);
  ASSERT_TRUE(janela->MudarCodigo());
  escreve(janela->Codigo(), QStringLiteral("ADMIN"));
  dialogos.acknowledge(QStringLiteral("afecto a outro registo"));
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  escreve(janela->Codigo(), QString());
  dialogos.acknowledge(frmGestUsers::TextoCodigoVazio());
  carrega("GRAVAR");
  EXPECT_EQ(dialogos.pending(), 0);
  escreve(janela->Codigo(), QStringLiteral("RITA"));
  carrega("ANULAR");
  ASSERT_EQ(janela->Modo(), 3);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Users WHERE CodUsr = 'RITA'")).toInt(), 1);
  escreve(txt(0), QString(80, QLatin1Char('n')));
  EXPECT_EQ(txt(0)->text().size(), txt(0)->maxLength());
  carrega("ANULAR");
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT NomeUsr FROM Users WHERE IdUsr = ?"), {idRita}).toString().trimmed(),
            QStringLiteral("Rita Sousa"));

  // Deleting his own user is asked as any other delete; No keeps it.
  mostra(QStringLiteral("ADMIN"));
  dialogos.answer(false, QStringLiteral("Confirma a eliminação deste registo?"));
  carrega("ELIMINAR");
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Users WHERE IdUsr = ?"), {idAdmin}).toInt(), 1);
  fecha();
}

void RegistosFluxoTest::entraPelaPrimeiraVezNaAlfa(ScriptedDialogs &dialogos) {
  // Rita's first log-in in Alfa, with her code as password: only her menus.
  auto login = entra(alfa, QStringLiteral("rita"), QStringLiteral("rita"));
  ASSERT_TRUE(login->ok());
  login.reset();
  EXPECT_EQ(cls2004UserGab::atual().Codigo(), QStringLiteral("RITA"));
  EXPECT_FALSE(cls2004UserGab::atual().Supervisor());
  EXPECT_TRUE(menuVisivel("mnuOpFunc", 2)) << "employees' items in Alfa";
  EXPECT_FALSE(menuVisivel("mnuCFGGeral", 1)) << "no configuration in Alfa";
  EXPECT_FALSE(menuVisivel("mnuCFGGeral", 3)) << "supervisors' items";
  // She cannot open the users register either.
  RegistoJanelas::exige(QString::fromLatin1(frmGestUsers::Classe), RegistoJanelas::Exigencia{1, false});
  dialogos.acknowledge(RegistoJanelas::TextoSemPermissao());
  EXPECT_EQ(RegistoJanelas::abre(QString::fromLatin1(frmGestUsers::Classe), nullptr), nullptr);
  RegistoJanelas::exige(QString::fromLatin1(frmGestUsers::Classe), RegistoJanelas::Exigencia{});
}

void RegistosFluxoTest::trocaDeUtilizadorEMudaASenha() {
  // The supervisor takes the workstation for a moment, and hands it back.
  {
    frm2004GabSelUser troca;
    troca.show();
    tecla(&troca, "Texto_0", QStringLiteral("ADMIN"));
    tecla(&troca, "Texto_1", QStringLiteral("Segredo-1"));
    QTest::mouseClick(campo<QPushButton>(&troca, "cmdOK"), Qt::LeftButton);
    ASSERT_TRUE(troca.Aceite());
    EXPECT_TRUE(cls2004UserGab::atual().Supervisor());
    EXPECT_TRUE(menuVisivel("mnuCFGGeral", 3));
    troca.show();
    tecla(&troca, "Texto_0", QStringLiteral("RITA"));
    tecla(&troca, "Texto_1", QStringLiteral("Rita"));
    QTest::mouseClick(campo<QPushButton>(&troca, "cmdOK"), Qt::LeftButton);
    ASSERT_TRUE(troca.Aceite());
    EXPECT_EQ(cls2004UserGab::atual().Codigo(), QStringLiteral("RITA"));
    EXPECT_FALSE(menuVisivel("mnuCFGGeral", 3));
  }

  // She changes her own password.
  {
    frm2004GabAltSenha muda;
    muda.show();
    tecla(&muda, "Texto_0", QStringLiteral("rita"));
    tecla(&muda, "Texto_1", QStringLiteral("Outra-27"));
    tecla(&muda, "Texto_2", QStringLiteral("Outra-27"));
    QTest::mouseClick(campo<QPushButton>(&muda, "cmdOK"), Qt::LeftButton);
    EXPECT_TRUE(muda.Alterada());
  }
}

void RegistosFluxoTest::entraNaBetaComANovaSenha(ScriptedDialogs &dialogos) {
  // In Beta, with the new password: the configuration, not the employees.
  principal.reset();
  dialogos.acknowledge(QStringLiteral("Utilizador inválido!"));
  auto login = entra(beta, QStringLiteral("RITA"), QStringLiteral("RITA"));
  EXPECT_FALSE(login->ok()) << "the old password no longer opens";
  tecla(login.get(), "txtPassword", QStringLiteral("OUTRA-27"));
  QTest::mouseClick(campo<QPushButton>(login.get(), "cmdOK"), Qt::LeftButton);
  ASSERT_TRUE(login->ok());
  login.reset();
  EXPECT_EQ(ClsAppContexto::atual().EmpresaID(), beta);
  EXPECT_FALSE(menuVisivel("mnuOpFunc", 2)) << "no employees' items in Beta";
  EXPECT_TRUE(menuVisivel("mnuCFGGeral", 1)) << "configuration in Beta";
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(RegistosFluxoTest, NewUserWorksOnlyWhereTheSupervisorAllowed) {
  ScriptedDialogs dialogos;
  auto login = entra(alfa, QStringLiteral("ADMIN"), QStringLiteral("Segredo-1"));
  ASSERT_TRUE(login->ok());
  login.reset();
  const int idAdmin = cls2004UserGab::atual().UserID();
  abre(frmGestUsers::Classe);

  int idRita = 0;
  ASSERT_NO_FATAL_FAILURE(criaUtilizadorComDireitosPorEmpresa(idRita));

  ASSERT_NO_FATAL_FAILURE(recusaCodigoRepetidoENomeLongo(dialogos, idRita, idAdmin));

  ASSERT_NO_FATAL_FAILURE(entraPelaPrimeiraVezNaAlfa(dialogos));

  ASSERT_NO_FATAL_FAILURE(trocaDeUtilizadorEMudaASenha());

  ASSERT_NO_FATAL_FAILURE(entraNaBetaComANovaSenha(dialogos));
}

// --- The two registers opened from the configuration menu -------------------

// Both registers opened from their menu entries in the main window, the users window first.
void RegistosFluxoTest::abreOsDoisDoMenu() {
  principal = std::make_unique<frmMain>();
  principal->show();
  ASSERT_TRUE(QTest::qWaitForWindowActive(principal.get()));
  const auto abreEntrada = [&](int entrada, const QString &titulo) -> RecordWindow * {
    principal->clicaMenu(QStringLiteral("mnuCFGGeral"), entrada);
    QApplication::processEvents();
    for (RecordWindow *r : principal->findChildren<RecordWindow *>())
      if (r->Config().titulo == titulo)
        return r;
    return nullptr;
  };
  deUtilizadores = abreEntrada(14, QStringLiteral("UTILIZADORES"));
  ASSERT_NE(deUtilizadores, nullptr);
  deEmpresas = abreEntrada(19, QString::fromUtf8("Gestão de Empresas"));
  ASSERT_NE(deEmpresas, nullptr);
}

// Brings a register to the front among the main window's children, as a click on it would.
void RegistosFluxoTest::poeEmFrente(RecordWindow *w) {
  auto *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
  ASSERT_NE(sub, nullptr);
  sub->mdiArea()->setActiveSubWindow(sub);
  QApplication::processEvents();
  ASSERT_EQ(sub->mdiArea()->activeSubWindow(), sub);
  janela = w;
}

// Enter moves on as Tab in either register wherever it is pressed on the card: on one of the card's buttons,
// and with Shift or Ctrl held in a box; the button does not act.
TEST_P(RegistosFluxoTest, EnterOnTheCardsButtonsOrWithShiftOrCtrlMovesOnInBothRegisters) {
  ScriptedDialogs dialogos;
  auto login = entra(alfa, QStringLiteral("admin"), QStringLiteral("Segredo-1"));
  ASSERT_TRUE(login->ok());
  login.reset();
  ASSERT_NO_FATAL_FAILURE(abreOsDoisDoMenu());
  for (RecordWindow *w : {deUtilizadores.data(), deEmpresas.data()}) {
    SCOPED_TRACE(w->Config().titulo.toStdString());
    ASSERT_NO_FATAL_FAILURE(poeEmFrente(w));
    if (!janela->FichaVisivel())
      carrega("FICHA");
    const QString codigo = w == deUtilizadores ? QStringLiteral("ADMIN") : QStringLiteral("0001");
    ASSERT_NO_FATAL_FAILURE(codigoExistente(codigo));
    const struct {
      QWidget *onde;
      Qt::KeyboardModifiers mods;
      const char *caso;
    } casos[] = {{txt(0), Qt::ShiftModifier, "Shift+Enter in the name box"},
                 {txt(0), Qt::ControlModifier, "Ctrl+Enter in the name box"},
                 {controlo<QPushButton>(QStringLiteral("botao_3")), Qt::NoModifier, "Enter on \"&Novo\""},
                 {controlo<QPushButton>(QStringLiteral("botao_2")), Qt::NoModifier, "Enter on \"&Eliminar\""}};
    for (const auto &c : casos) {
      c.onde->setFocus();
      QApplication::processEvents();
      ASSERT_EQ(QApplication::focusWidget(), c.onde) << c.caso;
      QTest::keyClick(c.onde, Qt::Key_Return, c.mods);
      QApplication::processEvents();
      EXPECT_NE(QApplication::focusWidget(), c.onde) << c.caso;
      EXPECT_EQ(janela->Modo(), 3) << c.caso;
      EXPECT_EQ(janela->Codigo()->text().trimmed(), codigo) << c.caso;
    }
  }
  EXPECT_EQ(dialogos.shown().size(), 0);
  EXPECT_EQ(contagem("Empresas"), 2);
  EXPECT_EQ(contagem("Users"), 1);
}

// Every time a register comes back to the front, not only the first: the users card puts the focus in its code
// box, the companies list in its grid.
TEST_P(RegistosFluxoTest, EachActivationFocusesTheUsersCodeBoxAndTheCompaniesList) {
  ScriptedDialogs dialogos;
  auto login = entra(alfa, QStringLiteral("admin"), QStringLiteral("Segredo-1"));
  ASSERT_TRUE(login->ok());
  login.reset();
  ASSERT_NO_FATAL_FAILURE(abreOsDoisDoMenu());
  ASSERT_NO_FATAL_FAILURE(poeEmFrente(deUtilizadores));
  carrega("FICHA");
  ASSERT_EQ(janela->Modo(), 3);
  for (int vez = 0; vez < 2; ++vez) {
    // The users card's name box and a key of the companies side bar hold the focus when each is left.
    txt(0)->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), txt(0));
    ASSERT_NO_FATAL_FAILURE(poeEmFrente(deEmpresas));
    ASSERT_FALSE(deEmpresas->FichaVisivel());
    QWidget *outro = nullptr; // a key of the side bar
    for (QWidget *c : deEmpresas->Barra()->findChildren<QWidget *>())
      if (!outro && c->isVisible() && c->isEnabled() && (c->focusPolicy() & Qt::TabFocus))
        outro = c;
    ASSERT_NE(outro, nullptr);
    outro->setFocus();
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), outro);
    ASSERT_NO_FATAL_FAILURE(poeEmFrente(deUtilizadores));
    EXPECT_EQ(QApplication::focusWidget(), deUtilizadores->Codigo()) << vez;
    ASSERT_NO_FATAL_FAILURE(poeEmFrente(deEmpresas));
    EXPECT_EQ(QApplication::focusWidget(), static_cast<QWidget *>(deEmpresas->Grelha()->tableView())) << vez;
    ASSERT_NO_FATAL_FAILURE(poeEmFrente(deUtilizadores));
  }
  EXPECT_EQ(dialogos.shown().size(), 0);
}

// In change-code mode the code box left with the card's own code is a code a record has: the notice, and the
// focus stays in the box, in either register.
TEST_P(RegistosFluxoTest, InChangeCodeModeTheCardsOwnCodeIsRefusedAsTaken) {
  ScriptedDialogs dialogos;
  auto login = entra(alfa, QStringLiteral("admin"), QStringLiteral("Segredo-1"));
  ASSERT_TRUE(login->ok());
  login.reset();
  ASSERT_NO_FATAL_FAILURE(abreOsDoisDoMenu());
  for (RecordWindow *w : {deUtilizadores.data(), deEmpresas.data()}) {
    SCOPED_TRACE(w->Config().titulo.toStdString());
    ASSERT_NO_FATAL_FAILURE(poeEmFrente(w));
    if (!janela->FichaVisivel())
      carrega("FICHA");
    const QString codigo = w == deUtilizadores ? QStringLiteral("ADMIN") : QStringLiteral("0001");
    ASSERT_NO_FATAL_FAILURE(codigoExistente(codigo));
    QTest::mouseClick(controlo<QLabel>(QStringLiteral("lblCodigo")), Qt::LeftButton);
    ASSERT_TRUE(janela->MudarCodigo());
    // Left as it was, and typed again as it was.
    for (bool reescrito : {false, true}) {
      janela->Codigo()->setFocus();
      QApplication::processEvents();
      if (reescrito)
        escreve(janela->Codigo(), codigo);
      dialogos.acknowledge(QStringLiteral("Novo código ja está afecto a outro registo."));
      sai();
      EXPECT_EQ(dialogos.pending(), 0) << reescrito;
      EXPECT_EQ(QApplication::focusWidget(), janela->Codigo()) << reescrito;
      EXPECT_EQ(janela->Modo(), 2) << reescrito;
    }
    carrega("ANULAR");
    EXPECT_EQ(janela->Modo(), 3);
  }
}

// A user saved stays on the card as typed: the store is not read back (a supervisor's four flags, which a
// stored supervisor shows ticked, stay as the clerk left them), and the new user's permissions can be given at
// once under his new id.
TEST_P(RegistosFluxoTest, AUsersSaveLeavesTheCardAsTyped) {
  ScriptedDialogs dialogos;
  auto login = entra(alfa, QStringLiteral("admin"), QStringLiteral("Segredo-1"));
  ASSERT_TRUE(login->ok());
  login.reset();
  ASSERT_NO_FATAL_FAILURE(abreOsDoisDoMenu());
  ASSERT_NO_FATAL_FAILURE(poeEmFrente(deUtilizadores));
  carrega("NOVO");
  QTest::keyClicks(janela->Codigo(), QStringLiteral("chefe"));
  sai();
  ASSERT_EQ(janela->Modo(), 6);
  QTest::keyClicks(txt(0), QStringLiteral("Chefe de Pessoal"));
  clica(controlo<QCheckBox>(QStringLiteral("EcrFlag_0")));
  carrega("GRAVAR");
  ASSERT_EQ(janela->Modo(), 3);
  const int id = conn->scalar(QStringLiteral("SELECT IdUsr FROM Users WHERE CodUsr = 'CHEFE'")).toInt();
  ASSERT_GT(id, 0);
  EXPECT_TRUE(controlo<QCheckBox>(QStringLiteral("EcrFlag_0"))->isChecked());
  for (int i = 1; i <= 4; ++i)
    EXPECT_FALSE(controlo<QCheckBox>(QStringLiteral("EcrFlag_%1").arg(i))->isChecked()) << i;
  EXPECT_EQ(janela->IdRegisto().toInt(), id);
  EXPECT_TRUE(area()->isEnabled());
  linhaEmpresa(alfa, true);
  clica(area()->Caixa(54));
  carrega("GRAVAR");
  EXPECT_EQ(
      conn->scalar(QStringLiteral("SELECT COUNT(*) FROM UsersEmp WHERE IdUsr = ? AND IdEmp = ?"), {id, alfa}).toInt(),
      1);
  EXPECT_EQ(dialogos.shown().size(), 0);
}

// "Grupos" opens the group dialog on the companies list with no company and on the years grid of a company
// with no years.
TEST_P(RegistosFluxoTest, GruposOpensOnAnEmptyCompaniesListAndAnEmptyYearsGrid) {
  ScriptedDialogs dialogos;
  auto login = entra(alfa, QStringLiteral("admin"), QStringLiteral("Segredo-1"));
  ASSERT_TRUE(login->ok());
  login.reset();
  criaEmpresa(QStringLiteral("0003"), QStringLiteral("Gama, Lda"));
  QList<LayoutGrid *> dialogo;
  RecordWindowTools::atual().agrupar = [&](LayoutGrid &g, QWidget *) {
    dialogo << &g;
    return false;
  };
  ASSERT_NO_FATAL_FAILURE(abreOsDoisDoMenu());
  ASSERT_NO_FATAL_FAILURE(poeEmFrente(deEmpresas));
  mostra(QStringLiteral("0003"));
  auto *pastas = controlo<QTabWidget>(QStringLiteral("SSTab1"));
  QTest::mouseClick(pastas->tabBar(), Qt::LeftButton, {}, pastas->tabBar()->tabRect(2).center());
  QApplication::processEvents();
  auto *anos = controlo<LayoutGrid>(QStringLiteral("GridEX1"));
  ASSERT_EQ(anos->rowCount(), 0);
  auto *barraAnos = controlo<ButtonBar>(QStringLiteral("ButtonBar1"));
  auto *gruposAnos = barraAnos->findChild<QAbstractButton *>(
      ButtonBar::itemButtonName(QStringLiteral("DADOS"), QStringLiteral("GRUPO")));
  ASSERT_NE(gruposAnos, nullptr);
  QTest::mouseClick(gruposAnos, Qt::LeftButton);
  ASSERT_EQ(dialogo.size(), 1);
  EXPECT_EQ(dialogo.at(0), anos);

  ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM AnosInfo")));
  ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM Empresas")));
  carrega("LISTAR");
  carrega("REFRESCAR");
  ASSERT_EQ(janela->Grelha()->rowCount(), 0);
  auto *grupos = janela->Barra()->findChild<QAbstractButton *>(
      ButtonBar::itemButtonName(QStringLiteral("LISTA"), QStringLiteral("GRUPO")));
  ASSERT_NE(grupos, nullptr);
  QTest::mouseClick(grupos, Qt::LeftButton);
  ASSERT_EQ(dialogo.size(), 2);
  EXPECT_EQ(dialogo.at(1), janela->Grelha());
  EXPECT_EQ(dialogos.shown().size(), 0);
}

// The Segurança Social password is sealed trimmed: blanks around it are not part of it, and one of blanks only
// stores empty text.
TEST_P(RegistosFluxoTest, TheSegurancaSocialPasswordIsSealedTrimmedAndBlanksOnlyStoreNothing) {
  ScriptedDialogs dialogos;
  auto login = entra(alfa, QStringLiteral("admin"), QStringLiteral("Segredo-1"));
  ASSERT_TRUE(login->ok());
  login.reset();
  ASSERT_NO_FATAL_FAILURE(abreOsDoisDoMenu());
  ASSERT_NO_FATAL_FAILURE(poeEmFrente(deEmpresas));
  mostra(QStringLiteral("0001"));
  auto *pastas = controlo<QTabWidget>(QStringLiteral("SSTab1"));
  pastas->setCurrentIndex(1);
  escreve(txt(23), QStringLiteral("20123456789"));
  const struct {
    const char *escrita;
    const char *guardada;
  } casos[] = {{"  segredo  ", "segredo"}, {"   ", ""}, {" a b ", "a b"}};
  for (const auto &c : casos) {
    QTest::mouseClick(controlo<QCheckBox>(QStringLiteral("chkSenha")), Qt::LeftButton);
    for (const char *caixa : {"EcrSenha_0", "EcrSenha_1"})
      QTest::keyClicks(controlo<QLineEdit>(QString::fromLatin1(caixa)), QString::fromLatin1(c.escrita));
    carrega("GRAVAR");
    ASSERT_EQ(janela->Modo(), 3) << c.escrita;
    const QString guardada = empresa(QStringLiteral("0001"), "SSDiretaEmp").toString();
    if (*c.guardada)
      EXPECT_EQ(Segredos::Abre(guardada, QString()), QString::fromLatin1(c.guardada)) << c.escrita;
    else
      EXPECT_EQ(guardada, QString()) << c.escrita;
  }
  EXPECT_EQ(dialogos.shown().size(), 0);
}

// The fee and the rate take any amount the card's number boxes take: a stored rate above 100 % is
// shown and saved as it stands, and a rate and a fee typed are stored as typed.
TEST_P(RegistosFluxoTest, TheFeeAndTheRateKeepWhatIsStoredAndTyped) {
  ScriptedDialogs dialogos;
  auto login = entra(alfa, QStringLiteral("admin"), QStringLiteral("Segredo-1"));
  ASSERT_TRUE(login->ok());
  login.reset();
  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Empresas SET TaxaEmp = 150, AvencaEmp = 0 WHERE CodEmp = '0001'")));
  ASSERT_NO_FATAL_FAILURE(abreOsDoisDoMenu());
  ASSERT_NO_FATAL_FAILURE(poeEmFrente(deEmpresas));
  mostra(QStringLiteral("0001"));
  auto *taxa = controlo<QDoubleSpinBox>(QStringLiteral("EcrValor_1"));
  auto *avenca = controlo<QDoubleSpinBox>(QStringLiteral("EcrValor_0"));
  EXPECT_DOUBLE_EQ(taxa->value(), 150.0);
  escreve(txt(1), QStringLiteral("Rua Nova, 9"));
  carrega("GRAVAR");
  ASSERT_EQ(janela->Modo(), 3);
  EXPECT_EQ(Money::fromVariant(empresa(QStringLiteral("0001"), "TaxaEmp")).raw(), 1500000);
  escreve(taxa, QStringLiteral("120,5"));
  escreve(avenca, QStringLiteral("1500000,75"));
  carrega("GRAVAR");
  ASSERT_EQ(janela->Modo(), 3);
  EXPECT_EQ(Money::fromVariant(empresa(QStringLiteral("0001"), "TaxaEmp")).raw(), 1205000);
  EXPECT_EQ(Money::fromVariant(empresa(QStringLiteral("0001"), "AvencaEmp")).raw(), 15000007500);
  EXPECT_EQ(dialogos.shown().size(), 0);
}

QV_INSTANTIATE_DB_TEST(RegistosFluxoTest);

} // namespace
