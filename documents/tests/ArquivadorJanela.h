/*
 * Builds the data, opens the window and cleans up for the archive window's tests, which run once
 * per database engine. SetUp prepares the period, archive and master databases, then registers
 * process-wide state: the session, the card services and the global table names. The documents are
 * stored last, because they need the shortcut, the folder and the configured contents writer. A
 * test sets the opening fields it wants, calls abre, and then works the window through the row and
 * count helpers. TearDown deletes the window before it withdraws that shared state and drops the
 * two extra databases.
 */
#pragma once
// The archive window's fixture: an employee's documents in the document and archive databases,
// a shortcut to the employees, the window opened on the first employee, and the lookups of its
// list and card.
#include "core/Cls2001Criptar.h"
#include "core/ClsPlicTabelas.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasFicheiros.h"
#include "core/Sessao.h"
#include "documents/ClsPlicEditSys.h"
#include "documents/clsPlicCfgBase.h"
#include "documents/clsPlicPermiUsr.h"
#include "documents/frmArquivador.h"
#include "forms/GrelhaLinhas.h"
#include "forms/RecordWindow.h"
#include "forms/ServicosFicha.h"
#include "mail/ListasEmail.h"
#include "mail/MailSchema.h"
#include "mail/frm07ListaEnderecos.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/tests/SmtpStandIn.h"
#include "platform/testsupport/AspectoJanela.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "platform/widgets/ButtonBar.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QTreeView>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace arquivadorjanela {

// Looks a widget up by its object name. A missing one is recorded as a non-fatal failure and comes
// back null, so a test that must stop there needs its own ASSERT.
template <class T = QWidget> T *c(const QWidget &w, const char *nome) {
  T *x = w.findChild<T *>(QString::fromLatin1(nome));
  EXPECT_NE(x, nullptr) << nome;
  return x;
}

// Adds links with the button `botao` through the shortcut picker: its first
// shortcut, then the employee of row `linha` (by name: 0 ANA, 1 RUI).
inline void ligaPeloSeletor(QPushButton *botao, int linha) {
  // Queued before the click because the picker is modal: the click does not return while the
  // picker is open, and this runs inside its event loop. The row is captured by value.
  QTimer::singleShot(0, [linha] {
    QWidget *d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    auto *arvore = c<QTreeWidget>(*d, "ArvAtalhos");
    arvore->setCurrentItem(arvore->topLevelItem(0)->child(0)->child(0));
    // The same button serves both steps: here it accepts the shortcut and leads to the grid of
    // employees, below it accepts the chosen row.
    QTest::mouseClick(c<QPushButton>(*d, "OKButton"), Qt::LeftButton);
    auto *grelha = c<QTableWidget>(*d, "GridSel");
    // Sorted by the name column first, so that the row number means the same employee whatever
    // order the rows were read in.
    grelha->sortItems(1);
    grelha->selectRow(linha);
    QTest::mouseClick(c<QPushButton>(*d, "OKButton"), Qt::LeftButton);
  });
  botao->click();
}

class ArquivadorJanela : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    // Without a connection nothing is prepared; the database names stay empty and TearDown then
    // drops nothing.
    if (!conn)
      return;
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::Documents).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    // Both names are set before either database is created, so TearDown knows them even when an
    // assertion below ends SetUp half-way.
    arquivo = testdb::uniqueName(QStringLiteral("arq")).toLower();
    master = testdb::uniqueName(QStringLiteral("mst")).toLower();
    {
      auto a = DbConnection::open(testdb::connectionString(engine(), arquivo), {}, &erro, true);
      ASSERT_TRUE(a) << erro.toStdString();
      ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::Documents).createDatabase(*a, &erro, testdb::relogio()));
      auto m = DbConnection::open(testdb::connectionString(engine(), master), {}, &erro, true);
      ASSERT_TRUE(m) << erro.toStdString();
      TableDef p;
      p.name = QStringLiteral("Pessoa");
      p.identity(QStringLiteral("IdFuncionario"))
          .col(QStringLiteral("IdEmp"), ColumnType::Integer)
          .col(QStringLiteral("IdPessoa"), ColumnType::Integer)
          .col(QStringLiteral("NumPessoa"), ColumnType::Text, 20)
          .col(QStringLiteral("NomePessoa"), ColumnType::Text, 150);
      ASSERT_TRUE(SchemaCatalogue::ensureTable(*m, p, &erro)) << erro.toStdString();
      // The order matters: the documents refer to the employees as 1 (ANA) and 2 (RUI). The number
      // is the name's first letter, which gives the "A - ANA" that abre passes as the owner.
      for (const char *n : {"ANA", "RUI"})
        ASSERT_TRUE(m->exec("INSERT INTO Pessoa (IdEmp, IdPessoa, NumPessoa, NomePessoa) VALUES (1, 1, ?, ?)",
                            {QString::fromLatin1(n).left(1), QString::fromLatin1(n)}));
    }
    ClsPlicTabelas::global().setBD(dbName);
    sessao.LigacaoAno = sessao.LigacaoPrincipal = testdb::connectionString(engine(), dbName);
    // The list's period ends on this day and by default starts 120 days before, on 2026-08-17, so
    // documents dated 2026-12-01 fall inside it. The card context below repeats the same date.
    sessao.DataTrabalho = QDate(2026, 12, 15);
    // Only the address is registered, so TearDown must withdraw it before this fixture is
    // destroyed.
    Sessao::definir(&sessao);
    ServicosFicha::Servicos s;
    s.contexto = [] {
      ContextoRegisto c;
      c.utilizador = QStringLiteral("ANA");
      c.relogio = &testdb::relogio();
      c.dataTrabalho = QDate(2026, 12, 15);
      return c;
    };
    s.utilizador = [] { return QStringLiteral("ANA"); };
    ServicosFicha::instala(s);
    clsPlicCfgBase cfg;
    cfg.setAdoConnection(sessao.LigacaoAno);
    cfg.setTPlic(&ClsPlicTabelas::global());
    cfg.BDDocumentos = arquivo;
    cfg.SaveConfig();
    ASSERT_TRUE(conn->exec("INSERT INTO Users (CodUsr) VALUES ('ANA'), ('RUI')"));
    // Application 3, table 1 and the master database must match what abre passes, since these
    // values tie the opening to this shortcut.
    atalho = conn->insertReturningId("INSERT INTO PlicAtalho (DescAtalho, AppAtalho, TabAtalho, BDAtalho) VALUES "
                                     "('Funcionários', 3, 1, ?)",
                                     {master}, "IdAtalho")
                 .toInt();
    ASSERT_TRUE(conn->exec("INSERT INTO PlicPasta (CodPasta, DescPasta, PermiPasta) VALUES ('C', 'Contratos', 0)"));
    // The folder just inserted has the highest id, even if the new schema already holds folders.
    pasta = conn->scalar("SELECT MAX(IdPasta) FROM PlicPasta").toInt();
    ASSERT_TRUE(tmp.isValid());
    // The writer needs the archive's name and the work directory before the first call of
    // documento.
    edit.setBDDocumentos(arquivo);
    edit.setDirTmp(tmp.path());
    contrato = documento("Contrato de trabalho", 1, pasta, 1, "contrato");
    recibo = documento("Recibo de Dezembro", 3, 0, 1, "recibo");
    // Belongs to the other employee, so a list opened for ANA that shows it has lost its owner
    // filter.
    documento("Do Rui", 0, 0, 2, "rui");
  }
  void TearDown() override {
    // The pointer is already null when the test closed the window itself. Otherwise the window
    // goes first, while the session and services it uses still exist.
    if (janela)
      delete janela.data();
    // A test's file dialog hook may capture its local variables, so it must not outlive the test.
    CV2004CommonDlg::definirDialogoFicheiro({});
    ServicosFicha::instala({});
    Sessao::definir(nullptr);
    ClsPlicTabelas::global().setBD(QString());
    DbTest::TearDown();
    for (const QString &b : {arquivo, master})
      if (!b.isEmpty())
        testdb::dropDatabase(engine(), b);
  }

  // A stored document of the period, its contents in the archive, linked to an employee.
  qint32 documento(const char *desc, int modo, qint32 idPasta, qint32 empregado, const char *bytes) {
    const qint32 id = conn->insertReturningId("INSERT INTO Plic (DescPlic, PermiPlic, IdPasta, DtPlic, TipoPlic, BD, "
                                              "FilePlic) VALUES (?, ?, ?, '2026-12-01', 'txt', ?, 1)",
                                              {QString::fromUtf8(desc), modo, idPasta, arquivo}, "IdPlic")
                          .toInt();
    // The code can only be set once the id is generated. Tests rely on the two being equal when
    // they type an id into the code box. Checks here are EXPECT because ASSERT cannot be used in a
    // function that returns a value.
    EXPECT_TRUE(conn->exec("UPDATE Plic SET CodPlic = IdPlic WHERE IdPlic = ?", {id}));
    EXPECT_TRUE(conn->exec("INSERT INTO PlicLiga (IdPlic, IdRef, IdAtalho) VALUES (?, ?, ?)", {id, empregado, atalho}));
    ClsPlicTabelas::Qualifica(*conn, arquivo, "Documento", {});
    EXPECT_TRUE(edit.GravaConteudo(*conn, ClsPlicEditSys::TipoDocumento, arquivo, id, bytes, false))
        << edit.Mensagem().toStdString();
    return id;
  }

  // opcoes: the document-management options the user holds (every one by default).
  RecordWindow *abre(
      bool gestor, std::function<bool(int)> opcoes = [](int) { return true; }) {
    Arquivador::Abertura a;
    a.opcaoPlic = std::move(opcoes);
    a.usoAtalho = true;
    a.bdAtalho = master;
    a.appAtalho = 3;
    a.tabAtalho = 1;
    a.donoId = 1;
    a.donoAtalho = QStringLiteral("A - ANA");
    a.utilizador = QStringLiteral("ANA");
    a.gestorPlic = gestor;
    // This and the next two settings come from fixture fields, so a test must change them before
    // it calls abre.
    a.chaveCodigos = chaveCodigos;
    a.atalho1 = atalhoAbertura;
    a.livreDatas = livreDatas;
    janela = frmArquivador::Abre(a);
    EXPECT_NE(janela, nullptr);
    if (janela) {
      janela->resize(aspecto::LarguraEcra, aspecto::AlturaEcra - 60);
      // Lets the event loop handle the showing and resizing. The navigator may appear later still,
      // so tests that need it wait for it separately.
      QTest::qWait(30);
    }
    return janela;
  }
  // Reads the ids by making each row current in turn, so the list is left on its last row and a
  // test must choose its row again afterwards. A set is returned: order and repeated rows do not
  // show.
  QSet<qint32> listados() const {
    QSet<qint32> s;
    LayoutGrid *g = janela->Grelha();
    g->fetchAll();
    for (int i = 0; i < g->rowCount(); ++i) {
      g->setCurrentRow(i);
      s << janela->ValorColunaLista(QStringLiteral("IdPlic")).toInt();
    }
    return s;
  }
  void escolheLinha(qint32 id) {
    LayoutGrid *g = janela->Grelha();
    const int r = g->findRow(QStringLiteral("IdPlic"), [id](const QVariant &v) { return v.toInt() == id; });
    // A document not listed fails here, but the assertion leaves only this helper; the calling
    // test goes on with the row unchanged.
    ASSERT_GE(r, 0);
    g->setCurrentRow(r);
  }
  int conta(const QString &sql, const QVariantList &v = {}) { return conn->scalar(sql, v).toInt(); }
  int contaArquivo(const QString &tabela, qint32 idPlic) {
    // A table name cannot be a bound parameter, so the qualified name is put into the text and
    // only the id is bound.
    const QString t = ClsPlicTabelas::Qualifica(*conn, arquivo, tabela, {});
    return conn->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IdPlic = ?").arg(t), {idPlic}).toInt();
  }

  // An employee's documents worked by the clerk, step by step.
  void confirmaListaDoFuncionario(RecordWindow *w);
  // The notes box is a reference to a pointer, so this step can hand the widget on to the later
  // steps that take it by value.
  void escreveNotasDoContrato(ScriptedDialogs &dialogos, RecordWindow *w, QPlainTextEdit *&notas);
  void juntaAnexoELigacaoEGrava(ScriptedDialogs &dialogos, RecordWindow *w, QTabWidget *&pastas);
  void navegadorEsperaPelaGravacao(ScriptedDialogs &dialogos, RecordWindow *w, QPlainTextEdit *notas, ButtonBar *barra,
                                   QTreeWidget *navegador);
  void percorreNavegadorDePastas(RecordWindow *w, ButtonBar *barra, QTreeWidget *navegador);
  void criaVersaoDoContrato(RecordWindow *w, QTabWidget *pastas);
  void exportaContrato(RecordWindow *w);
  void abreEExportaVersao(RecordWindow *w, QTabWidget *pastas, const QStringList &abertos);
  void eliminaRecibo(ScriptedDialogs &dialogos, RecordWindow *w);

  // The user's document options and what they let him do, step by step.
  RecordWindow *abreCom(QString opcoes);
  void leitorNemAlteraNemElimina(ScriptedDialogs &dialogos, const QString &semPermissao);
  void alteraSemEliminar(ScriptedDialogs &dialogos, const QString &semPermissao);
  void criaSemAlterar(ScriptedDialogs &dialogos);
  void gestorCriaEElimina(ScriptedDialogs &dialogos);

  Sessao sessao;
  ClsPlicEditSys edit;
  // The key word of the stored user codes the window is opened with (none: grants are not looked up).
  QString chaveCodigos;
  // The shortcut the opener names, preselected by the navigator's first fill (none by default).
  qint32 atalhoAbertura = 0;
  // The opening asks for no lower date limit.
  bool livreDatas = false;
  QString arquivo, master;
  QTemporaryDir tmp;
  qint32 atalho = 0, pasta = 0, contrato = 0, recibo = 0;
  // Becomes null by itself when the window is deleted, which is how tests see that closing really
  // destroyed it.
  QPointer<RecordWindow> janela;
};

} // namespace arquivadorjanela
