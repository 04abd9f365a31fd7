// The archive window offscreen on both engines, driven as a clerk drives it:
// opened on an employee, it lists his documents; a document opened on the
// card gets new notes, an attachment and a link and is saved whole; moving
// away from unsaved edits asks first; the navigator walks to its folder; a
// version is made; another document is deleted with its contents in every
// archive; one is exported and one e-mailed to a local stand-in; a user
// without the right sees neither; the look holds at 1 024 x 768 in the list,
// the card and the navigator.
#include "core/Cls2001Criptar.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasFicheiros.h"
#include "core/Sessao.h"
#include "documents/ClsPlicEditSys.h"
#include "documents/ClsPlicTabelas.h"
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

namespace {

template <class T = QWidget> T *c(const QWidget &w, const char *nome) {
  T *x = w.findChild<T *>(QString::fromLatin1(nome));
  EXPECT_NE(x, nullptr) << nome;
  return x;
}

// Adds links with the button `botao` through the shortcut picker: its first
// shortcut, then the employee of row `linha` (by name: 0 ANA, 1 RUI).
void ligaPeloSeletor(QPushButton *botao, int linha) {
  QTimer::singleShot(0, [linha] {
    QWidget *d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    auto *arvore = c<QTreeWidget>(*d, "ArvAtalhos");
    arvore->setCurrentItem(arvore->topLevelItem(0)->child(0)->child(0));
    QTest::mouseClick(c<QPushButton>(*d, "OKButton"), Qt::LeftButton);
    auto *grelha = c<QTableWidget>(*d, "GridSel");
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
    if (!conn)
      return;
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::Documents).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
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
      for (const char *n : {"ANA", "RUI"})
        ASSERT_TRUE(m->exec("INSERT INTO Pessoa (IdEmp, IdPessoa, NumPessoa, NomePessoa) VALUES (1, 1, ?, ?)",
                            {QString::fromLatin1(n).left(1), QString::fromLatin1(n)}));
    }
    ClsPlicTabelas::global().setBD(dbName);
    sessao.LigacaoAno = sessao.LigacaoPrincipal = testdb::connectionString(engine(), dbName);
    sessao.DataTrabalho = QDate(2026, 12, 15);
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
    atalho = conn->insertReturningId("INSERT INTO PlicAtalho (DescAtalho, AppAtalho, TabAtalho, BDAtalho) VALUES "
                                     "('Funcionários', 3, 1, ?)",
                                     {master}, "IdAtalho")
                 .toInt();
    ASSERT_TRUE(conn->exec("INSERT INTO PlicPasta (CodPasta, DescPasta, PermiPasta) VALUES ('C', 'Contratos', 0)"));
    pasta = conn->scalar("SELECT MAX(IdPasta) FROM PlicPasta").toInt();
    ASSERT_TRUE(tmp.isValid());
    edit.setBDDocumentos(arquivo);
    edit.setDirTmp(tmp.path());
    contrato = documento("Contrato de trabalho", 1, pasta, 1, "contrato");
    recibo = documento("Recibo de Dezembro", 3, 0, 1, "recibo");
    documento("Do Rui", 0, 0, 2, "rui");
  }
  void TearDown() override {
    if (janela)
      delete janela.data();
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
    a.chaveCodigos = chaveCodigos;
    a.atalho1 = atalhoAbertura;
    a.livreDatas = livreDatas;
    janela = frmArquivador::Abre(a);
    EXPECT_NE(janela, nullptr);
    if (janela) {
      janela->resize(aspecto::LarguraEcra, aspecto::AlturaEcra - 60);
      QTest::qWait(30);
    }
    return janela;
  }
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
    ASSERT_GE(r, 0);
    g->setCurrentRow(r);
  }
  int conta(const QString &sql, const QVariantList &v = {}) { return conn->scalar(sql, v).toInt(); }
  int contaArquivo(const QString &tabela, qint32 idPlic) {
    const QString t = ClsPlicTabelas::Qualifica(*conn, arquivo, tabela, {});
    return conn->scalar(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE IdPlic = ?").arg(t), {idPlic}).toInt();
  }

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
  QPointer<RecordWindow> janela;
};

TEST_P(ArquivadorJanela, TheClerkWorksTheDocumentsOfAnEmployee) {
  ScriptedDialogs dialogos;
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  EXPECT_EQ(w->windowTitle(), "Arquivador de Documentos");
  // The employee's documents, the other employee's left out.
  EXPECT_EQ(listados(), (QSet<qint32>{contrato, recibo}));
  EXPECT_EQ(aspecto::verifica(w, "frmArquivador (lista)"), QStringList());
  // Opened on the employee, the shortcuts navigator shows by itself; its "Lista" gives the bar back.
  ASSERT_TRUE(c<QTreeWidget>(*w, "Navegador")->isVisible());
  c<QPushButton>(*w, "btClose_0")->click();

  // The contract on the card: new notes, then Page Down asks before they go.
  escolheLinha(contrato);
  w->MudaEcra();
  ASSERT_TRUE(w->FichaVisivel());
  EXPECT_EQ(w->IdRegisto().toInt(), contrato);
  auto *notas = c<QPlainTextEdit>(*w, "EcrTxt_2");
  notas->setFocus();
  QTest::keyClicks(notas, "Assinado em duplicado");
  EXPECT_TRUE(w->DadosAlterados());
  // Either way (Page Up as well), the card stays with its notes once the clerk says no.
  for (Qt::Key tecla : {Qt::Key_PageDown, Qt::Key_PageUp}) {
    dialogos.answer(false, "não estão gravadas");
    QTest::keyClick(w, tecla);
    EXPECT_EQ(dialogos.pending(), 0) << tecla;
    EXPECT_EQ(w->IdRegisto().toInt(), contrato);
    EXPECT_EQ(notas->toPlainText(), "Assinado em duplicado");
  }
  EXPECT_EQ(aspecto::verifica(w, "frmArquivador (ficha)"), QStringList());

  // An attachment from a file, through the load dialog.
  const QString anexo = tmp.filePath("recibo_assinado.pdf");
  {
    QFile f(anexo);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("anexo assinado");
  }
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
    p.nomeFicheiro = anexo;
    return true;
  });
  auto *pastas = c<QTabWidget>(*w, "EcrTab");
  pastas->setCurrentIndex(1);
  c<QRadioButton>(*w, "OptLista_1")->setChecked(true);
  QTimer::singleShot(0, [&] {
    QWidget *d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    QTest::mouseClick(c<QPushButton>(*d, "btFile_0"), Qt::LeftButton);
    QTest::mouseClick(c<QPushButton>(*d, "botao_0"), Qt::LeftButton);
  });
  c<QPushButton>(*w, "btFile_6")->click();
  // A link to the other employee, through the shortcut picker.
  pastas->setCurrentIndex(2);
  ligaPeloSeletor(c<QPushButton>(*w, "botao_6"), 1); // RUI
  QTest::mouseClick(w->Botao(0), Qt::LeftButton);
  EXPECT_EQ(w->Modo(), 3) << dialogos.shown().size();
  EXPECT_EQ(conn->scalar("SELECT ObsPlic FROM Plic WHERE IdPlic = ?", {contrato}).toString(), "Assinado em duplicado");
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicAnexo WHERE IdPlic = ? AND BD = ?", {contrato, arquivo}), 1);
  EXPECT_EQ(contaArquivo("Anexo", contrato), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga WHERE IdPlic = ? AND IdRef = 2", {contrato}), 1);

  // Not over unsaved changes: the navigator waits for them.
  auto *barra = w->Barra();
  ASSERT_NE(barra, nullptr);
  auto grupo = [&](const char *chave) {
    auto *b = barra->findChild<QWidget *>(ButtonBar::groupButtonName(QString::fromLatin1(chave)));
    ASSERT_NE(b, nullptr) << chave;
    QTest::mouseClick(b, Qt::LeftButton);
  };
  auto *navegador = c<QTreeWidget>(*w, "Navegador");
  QTest::keyClicks(notas, ".");
  dialogos.acknowledge("Dados estão por gravar. Não pode activar navegador");
  grupo("PASTA");
  EXPECT_FALSE(navegador->isVisible());
  EXPECT_EQ(dialogos.pending(), 0);
  dialogos.answer(true, "não estão gravadas");
  QTest::mouseClick(w->Botao(5), Qt::LeftButton); // "L&ista"
  ASSERT_FALSE(w->FichaVisivel());

  // The navigator on folders, from the bar's group: the contract's folder lists it.
  auto *rotulo = c<QLabel>(*w, "lblBtbar");
  auto *troca = c<QPushButton>(*w, "btClose_1");
  EXPECT_FALSE(rotulo->isVisible());
  grupo("PASTA");
  ASSERT_TRUE(navegador->isVisible());
  EXPECT_FALSE(barra->isVisible());
  EXPECT_EQ(rotulo->text(), "Pesquisa em Pastas");
  EXPECT_EQ(troca->text(), "Atalhos");
  QTreeWidgetItem *contratos = nullptr;
  for (int i = 0; i < navegador->topLevelItemCount(); ++i)
    if (navegador->topLevelItem(i)->text(0) == "Contratos")
      contratos = navegador->topLevelItem(i);
  ASSERT_NE(contratos, nullptr);
  navegador->setCurrentItem(contratos);
  emit navegador->itemClicked(contratos, 0);
  EXPECT_EQ(listados(), (QSet<qint32>{contrato}));
  auto *titulo = c<QLabel>(*w, "LblTitulo_0");
  EXPECT_TRUE(titulo->text().contains("Contratos de 17-08-2026 a 15-12-2026")) << titulo->text().toStdString();
  EXPECT_EQ(aspecto::verifica(w, "frmArquivador (navegador)"), QStringList());
  // F5 on the list reads it again, over the whole period and so titled, a document filed meanwhile with it.
  const qint32 meanwhile = documento("Chegado entretanto", 0, 0, 1, "novo");
  w->Grelha()->setFocus();
  QTest::keyClick(w->Grelha(), Qt::Key_F5);
  EXPECT_EQ(listados(), (QSet<qint32>{contrato, recibo, meanwhile}));
  EXPECT_TRUE(titulo->text().contains("Documentos de 17-08-2026 a 15-12-2026")) << titulo->text().toStdString();
  ASSERT_TRUE(conn->exec("DELETE FROM PlicLiga WHERE IdPlic = ?", {meanwhile}));
  emit navegador->itemClicked(contratos, 0);
  EXPECT_EQ(listados(), (QSet<qint32>{contrato}));
  // The small buttons collapse and expand the tree; refreshing keeps the folder's list.
  c<QPushButton>(*w, "btClose_4")->click();
  EXPECT_FALSE(contratos->isExpanded() && contratos->childCount() > 0);
  c<QPushButton>(*w, "btClose_2")->click();
  EXPECT_TRUE(navegador->topLevelItem(0)->isExpanded() || navegador->topLevelItem(0)->childCount() == 0);
  // The other tree and back: shortcuts, then folders again.
  troca->click();
  EXPECT_EQ(rotulo->text(), "Pesquisa em Atalhos");
  EXPECT_EQ(troca->text(), "Pastas");
  EXPECT_EQ(listados(), (QSet<qint32>{contrato, recibo}));
  troca->click();
  EXPECT_EQ(rotulo->text(), "Pesquisa em Pastas");
  // "Lista" brings the bar and the whole list back.
  c<QPushButton>(*w, "btClose_0")->click();
  EXPECT_FALSE(navegador->isVisible());
  EXPECT_FALSE(rotulo->isVisible());
  EXPECT_TRUE(barra->isVisible());
  EXPECT_EQ(listados(), (QSet<qint32>{contrato, recibo}));

  // A version of the contract.
  escolheLinha(contrato);
  w->MudaEcra();
  pastas->setCurrentIndex(0);
  QTimer::singleShot(0, [&] {
    QWidget *d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    c<QLineEdit>(*d, "EcrTxt0")->setText("Primeira versão");
    QTest::mouseClick(c<QPushButton>(*d, "botao0"), Qt::LeftButton);
  });
  c<QPushButton>(*w, "btFile_5")->click();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicVersao WHERE IdPlic = ?", {contrato}), 1);

  // Exported to a folder.
  const QString destino = tmp.filePath("exportado.txt");
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
    EXPECT_TRUE(p.gravar);
    EXPECT_EQ(p.nomeFicheiro, QStringLiteral("Doc%1.txt").arg(contrato, 8, 10, QLatin1Char('0')));
    p.nomeFicheiro = destino;
    return true;
  });
  c<QPushButton>(*w, "btFile_4")->click();
  QFile exportado(destino);
  ASSERT_TRUE(exportado.open(QIODevice::ReadOnly));
  EXPECT_EQ(exportado.readAll(), "contrato");

  // The receipt deleted from the list: its contents leave the archive.
  QTest::mouseClick(w->Botao(5), Qt::LeftButton);
  escolheLinha(recibo);
  ASSERT_FALSE(w->FichaVisivel());
  dialogos.answer(true, "Confirma");
  EXPECT_TRUE(w->EliminarFicha());

  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic WHERE IdPlic = ?", {recibo}), 0);
  EXPECT_EQ(contaArquivo("Documento", recibo), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga WHERE IdPlic = ?", {recibo}), 0);
  EXPECT_EQ(listados(), (QSet<qint32>{contrato}));
  EXPECT_EQ(dialogos.pending(), 0);
}

// The recipients come from the address picker on the year's address lists:
// given up there, nothing goes; confirmed, the document goes to them through
// the program's sender and the send is recorded in the year's database.
TEST_P(ArquivadorJanela, ADocumentIsEMailedToThePickedAddressesAndAUserWithoutTheRightSeesNeither) {
  MailSchema::registerSchema();
  for (const char *t : {"ListaMail", "DocumentoSign"}) {
    const TableDef *d = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QString::fromLatin1(t));
    ASSERT_NE(d, nullptr);
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, *d, &erro)) << erro.toStdString();
  }
  ASSERT_TRUE(conn->exec("CREATE TABLE Pessoal (Num INTEGER, Nome VARCHAR(40), Mail VARCHAR(60))"));
  ASSERT_TRUE(conn->exec("INSERT INTO Pessoal VALUES (1, 'Recursos Humanos', 'rh@exemplo.pt'), "
                         "(2, 'Contabilidade', 'contas@exemplo.pt')"));
  ListasEmail::Lista lista;
  lista.DescLista = QStringLiteral("Pessoal");
  lista.SQLLista = QStringLiteral("SELECT Nome AS TITULO, Mail AS EMail FROM Pessoal ORDER BY Num");
  QString erro;
  ASSERT_TRUE(ListasEmail::Grava(*conn, lista, QStringLiteral("ANA"), testdb::relogio(), erro)) << erro.toStdString();

  ScriptedDialogs dialogos;
  SmtpStandIn servidor;
  CV2004RotinasBase::definirContaEmail([&servidor] {
    CV2004RotinasBase::ContaEmail c;
    c.EmailSMTP = QStringLiteral("127.0.0.1:%1").arg(servidor.port());
    c.EmailNome = QStringLiteral("conta@exemplo.pt");
    c.EmailLogin = QStringLiteral("conta@exemplo.pt");
    c.EmailSenha = QStringLiteral("s3gredo");
    return c;
  });
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  escolheLinha(contrato);
  w->MudaEcra();
  // The picker as the clerk works it once it shows; `confirma` false: "Abandonar".
  bool viuEscolha = false;
  auto escolhe = [&](bool confirma) {
    QTimer::singleShot(0, [&, confirma] {
      auto *picker = qobject_cast<frm07ListaEnderecos *>(QApplication::activeModalWidget());
      for (int i = 0; i < 250 && !picker; ++i) {
        QTest::qWait(20);
        picker = qobject_cast<frm07ListaEnderecos *>(QApplication::activeModalWidget());
      }
      ASSERT_NE(picker, nullptr);
      viuEscolha = true;
      auto *listas = picker->findChild<QComboBox *>(QStringLiteral("Listas"));
      for (int i = 0; i < 250 && !listas->view()->isVisible(); ++i)
        QTest::qWait(20);
      listas->hidePopup();
      if (confirma) {
        listas->setCurrentIndex(0);
        QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("Command1")), Qt::LeftButton);
        auto *grid = picker->findChild<LayoutGrid *>(QStringLiteral("GridDados"));
        EXPECT_EQ(grid->rowCount(), 2);
        grid->setCurrentRow(0);
        QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("btEnviar_0")), Qt::LeftButton);
        grid->setCurrentRow(1);
        QTest::mouseClick(picker->findChild<QPushButton *>(QStringLiteral("btEnviar_1")), Qt::LeftButton);
      }
      QTest::mouseClick(picker->findChild<QPushButton *>(QString::fromLatin1(confirma ? "Botao_0" : "Botao_1")),
                        Qt::LeftButton);
    });
    c<QPushButton>(*w, "btFile_3")->click();
  };
  escolhe(false);
  EXPECT_TRUE(viuEscolha);
  EXPECT_TRUE(servidor.sessions().empty());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM DocumentoSign"), 0);

  viuEscolha = false;
  escolhe(true);
  EXPECT_TRUE(viuEscolha);
  CV2004RotinasBase::definirContaEmail(nullptr);
  const auto sessoes = servidor.sessions();
  ASSERT_EQ(sessoes.size(), 1u);
  EXPECT_EQ(sessoes[0].recipients, (QStringList{"<rh@exemplo.pt>", "<contas@exemplo.pt>"}));
  EXPECT_TRUE(sessoes[0].data.contains("ENVIAR Contrato de trabalho"));
  EXPECT_TRUE(sessoes[0].data.contains(QStringLiteral("Doc%1.txt").arg(contrato, 8, 10, QLatin1Char('0')).toUtf8()));
  // What was sent, under the document's kind and id.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM DocumentoSign WHERE IdDoc = ? AND Tipo = ? AND DocEmail = 1 AND ToEmail = "
                  "'rh@exemplo.pt'",
                  {contrato, frmArquivador::TipoEmail(ClsPlicEditSys::TipoDocumento)}),
            1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM DocumentoSign"), 1);
  EXPECT_EQ(dialogos.pending(), 0);
  delete janela.data();

  // RUI, no manager and without a grant: neither the contract (a closed folder's) nor the receipt (its own
  // grants) is his to see.
  Arquivador::Abertura a;
  a.usoAtalho = true;
  a.bdAtalho = master;
  a.appAtalho = 3;
  a.tabAtalho = 1;
  a.donoId = 1;
  a.utilizador = QStringLiteral("RUI");
  janela = frmArquivador::Abre(a);
  ASSERT_TRUE(janela);
  EXPECT_EQ(listados(), QSet<qint32>());
}

// The permission panel: the document's own grants are edited in mode
// "3-Personalizada" only and saved with the card; the folder's show read-only.
TEST_P(ArquivadorJanela, TheDocumentsOwnGrantsAreEditedInItsModeAndSavedWithTheCard) {
  ScriptedDialogs dialogos;
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  escolheLinha(recibo);
  w->MudaEcra();
  QTest::mouseClick(c<QPushButton>(*w, "btUser"), Qt::LeftButton);
  auto *abas = c<QTabWidget>(*w, "tabPermi");
  EXPECT_TRUE(abas->isVisible());
  abas->setCurrentIndex(1);
  auto *utilizadores = c<LayoutGrid>(*w, "GridUser");
  ASSERT_EQ(utilizadores->rowCount(), 2); // ANA and RUI, with no grant yet
  EXPECT_TRUE(utilizadores->isEnabled());
  auto *modo = c<QComboBox>(*w, "EcrList_1");
  EXPECT_EQ(modo->currentIndex(), 3);
  // RUI may read the receipt.
  GrelhaLinhas *g = nullptr;
  for (GrelhaLinhas *x : w->findChildren<GrelhaLinhas *>())
    if (x->Grelha() == utilizadores)
      g = x;
  ASSERT_NE(g, nullptr);
  int rui = -1;
  for (int i = 0; i < g->Quantas(); ++i)
    if (g->Linha(i).texto("Codigo") == "RUI")
      rui = i;
  ASSERT_GE(rui, 0);
  ASSERT_TRUE(g->Aceita(rui, "Ler", true));
  EXPECT_TRUE(w->DadosAlterados());
  QTest::mouseClick(w->Botao(0), Qt::LeftButton);
  EXPECT_EQ(w->Modo(), 3);
  const qint32 idRui = conn->scalar("SELECT IdUsr FROM Users WHERE CodUsr = 'RUI'").toInt();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicPermi WHERE RefPermi = 0 AND IdRefPermi = ? AND TipoPermi = 1 AND IdUG = ? "
                  "AND ReadPermi = 1",
                  {recibo, idRui}),
            1);
  // The contract follows its folder: the grids show the folder's rights, read-only.
  QTest::mouseClick(w->Botao(5), Qt::LeftButton);
  escolheLinha(contrato);
  w->MudaEcra();
  EXPECT_EQ(modo->currentIndex(), 1);
  EXPECT_FALSE(g->Linhas().abertas && utilizadores->isEnabled() && g->Editavel(0, "Ler"));
}

// The panel's grids show the rights that govern the document: in mode 1 its
// folder's, following a folder chosen by hand but not a classification; in
// mode 3 its own, open to edits only for a user who may change documents.
TEST_P(ArquivadorJanela, ThePermissionGridsFollowTheGoverningChoiceAndTheRightToChangeDocuments) {
  ScriptedDialogs dialogos;
  const qint32 idRui = conn->scalar("SELECT IdUsr FROM Users WHERE CodUsr = 'RUI'").toInt();
  ASSERT_TRUE(conn->exec("INSERT INTO PlicPasta (CodPasta, DescPasta, PermiPasta) VALUES ('R', 'Recibos', 0)"));
  const qint32 recibos = conn->scalar("SELECT MAX(IdPasta) FROM PlicPasta").toInt();
  ASSERT_TRUE(conn->exec("INSERT INTO PlicClass (CodClass, DescClass, PermiClass) VALUES ('S', 'Salários', 0)"));
  const qint32 salarios = conn->scalar("SELECT MAX(IdClass) FROM PlicClass").toInt();
  // RUI reads the receipts' folder and writes in the salaries' classification.
  ASSERT_TRUE(
      conn->exec("INSERT INTO PlicPermi (RefPermi, IdRefPermi, TipoPermi, IdUG, ReadPermi) VALUES (2, ?, 1, ?, 1)",
                 {recibos, idRui}));
  ASSERT_TRUE(
      conn->exec("INSERT INTO PlicPermi (RefPermi, IdRefPermi, TipoPermi, IdUG, WritePermi) VALUES (1, ?, 1, ?, 1)",
                 {salarios, idRui}));
  const auto grelha = [](RecordWindow &w) -> GrelhaLinhas * {
    for (GrelhaLinhas *x : w.findChildren<GrelhaLinhas *>())
      if (x->Grelha() && x->Grelha()->objectName() == QLatin1String("GridUser"))
        return x;
    return nullptr;
  };
  const auto deRui = [](GrelhaLinhas &g, const char *coluna) {
    for (int i = 0; i < g.Quantas(); ++i)
      if (g.Linha(i).texto("Codigo") == "RUI")
        return g.Linha(i).valor(QString::fromLatin1(coluna)).toBool();
    ADD_FAILURE() << "RUI is not in the grid";
    return false;
  };
  const auto escolhe = [](QComboBox *combo, const QVariant &id) {
    const int i = combo->findData(id);
    ASSERT_GE(i, 0);
    combo->setCurrentIndex(i);
    emit combo->activated(i);
  };
  {
    RecordWindow *w = abre(true);
    ASSERT_TRUE(w && w->Ligacao());
    escolheLinha(contrato);
    w->MudaEcra();
    auto *botaoPainel = c<QPushButton>(*w, "btUser");
    auto *abas = c<QTabWidget>(*w, "tabPermi");
    QTest::mouseClick(botaoPainel, Qt::LeftButton);
    EXPECT_TRUE(abas->isVisible());
    GrelhaLinhas *g = grelha(*w);
    ASSERT_NE(g, nullptr);
    ASSERT_EQ(c<QComboBox>(*w, "EcrList_1")->currentIndex(), 1);
    EXPECT_FALSE(deRui(*g, "Ler"));
    escolhe(c<QComboBox>(*w, "EcrCombo_1"), recibos);
    EXPECT_TRUE(deRui(*g, "Ler")) << "the chosen folder's rights";
    EXPECT_TRUE(w->DadosAlterados());
    escolhe(c<QComboBox>(*w, "EcrCombo_3"), salarios);
    EXPECT_TRUE(deRui(*g, "Ler")) << "a classification does not govern a mode-1 document";
    EXPECT_FALSE(deRui(*g, "Editar"));
    EXPECT_TRUE(g->Grelha()->testAttribute(Qt::WA_Disabled)) << "a folder's rights are not edited on the card";
    // The second click closes the panel again.
    QTest::mouseClick(botaoPainel, Qt::LeftButton);
    EXPECT_FALSE(abas->isVisible());
  }
  // The receipt has rights of its own: a manager without the option to change documents only sees them.
  for (const bool muda : {false, true}) {
    SCOPED_TRACE(muda ? "may change documents" : "may not change documents");
    if (janela)
      delete janela.data();
    RecordWindow *w = abre(true, [muda](int n) { return n != 35 || muda; });
    ASSERT_TRUE(w && w->Ligacao());
    escolheLinha(recibo);
    w->MudaEcra();
    ASSERT_EQ(c<QComboBox>(*w, "EcrList_1")->currentIndex(), 3);
    GrelhaLinhas *g = grelha(*w);
    ASSERT_NE(g, nullptr);
    ASSERT_GT(g->Quantas(), 0);
    EXPECT_EQ(!g->Grelha()->testAttribute(Qt::WA_Disabled), muda);
  }
  // A new document personalised by default: its grants are the creator's to give, without the option to change.
  {
    clsPlicCfgBase cfg;
    cfg.setAdoConnection(sessao.LigacaoAno);
    cfg.setTPlic(&ClsPlicTabelas::global());
    cfg.LoadConfig();
    cfg.Autorizacao = 3;
    cfg.SaveConfig();
  }
  delete janela.data();
  RecordWindow *w = abre(true, [](int n) { return n == 34; });
  ASSERT_TRUE(w && w->Ligacao());
  w->NovoRegisto();
  ASSERT_TRUE(w->EmInsercao());
  QTest::keyClicks(c<QLineEdit>(*w, "EcrTxt_0"), "Novo");
  ASSERT_EQ(w->Modo(), 1);
  EXPECT_EQ(c<QComboBox>(*w, "EcrList_1")->currentIndex(), 3);
  GrelhaLinhas *g = grelha(*w);
  ASSERT_NE(g, nullptr);
  EXPECT_FALSE(g->Grelha()->testAttribute(Qt::WA_Disabled));
}

// A link to a record removed meanwhile from its table: the save says so and writes nothing of the card.
TEST_P(ArquivadorJanela, ALinkToARecordThatNoLongerExistsIsRefusedAndNothingIsSaved) {
  ScriptedDialogs dialogos;
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  escolheLinha(contrato);
  w->MudaEcra();
  auto *notas = c<QPlainTextEdit>(*w, "EcrTxt_2");
  notas->setFocus();
  QTest::keyClicks(notas, "Nota que nao fica");
  c<QTabWidget>(*w, "EcrTab")->setCurrentIndex(2);
  ligaPeloSeletor(c<QPushButton>(*w, "botao_6"), 1); // RUI
  {
    QString erro;
    auto m = DbConnection::open(testdb::connectionString(engine(), master), {}, &erro);
    ASSERT_TRUE(m) << erro.toStdString();
    ASSERT_TRUE(m->exec("DELETE FROM Pessoa WHERE NomePessoa = 'RUI'"));
  }
  dialogos.acknowledge("já não existe");
  QTest::mouseClick(w->Botao(0), Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(w->DadosAlterados());
  EXPECT_EQ(conn->scalar("SELECT COALESCE(ObsPlic, '') FROM Plic WHERE IdPlic = ?", {contrato}).toString(), "");
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga WHERE IdPlic = ?", {contrato}), 1);
}

// "Editar" writes the contents to a work file of the window's own folder,
// writable; the save takes the file back only when it changed and the clerk
// says so; the window's files go when it closes.
TEST_P(ArquivadorJanela, AnEditedWorkFileIsTakenBackOnlyWhenTheClerkSaysSo) {
  ScriptedDialogs dialogos;
  QStringList abertos;
  frmArquivador::AmbienteFicheiros() = [&abertos](const QString &verbo, const QString &ficheiro) {
    EXPECT_EQ(verbo, "Open");
    abertos << ficheiro;
    return 42;
  };
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  escolheLinha(contrato);
  w->MudaEcra();
  const auto edita = [&](const QByteArray &novo) {
    c<QPushButton>(*w, "btFile_2")->click();
    ASSERT_FALSE(abertos.isEmpty());
    const QString f = abertos.last();
    EXPECT_FALSE(f.startsWith(tmp.path()));
    EXPECT_TRUE(QFileInfo(f).isWritable());
    QFile x(f);
    ASSERT_TRUE(x.open(QIODevice::ReadOnly));
    EXPECT_EQ(x.readAll(), "contrato");
    x.close();
    ASSERT_TRUE(x.open(QIODevice::WriteOnly | QIODevice::Truncate));
    x.write(novo);
  };
  QByteArray lido;
  const auto guardado = [&] {
    lido.clear();
    EXPECT_TRUE(edit.GetDocumento(*conn, ClsPlicEditSys::TipoDocumento, arquivo, contrato, lido, false, false));
    return lido;
  };
  edita("contrato riscado");
  dialogos.answer(false, "Deseja gravar o documento alterado");
  QTest::mouseClick(w->Botao(0), Qt::LeftButton);
  EXPECT_EQ(w->Modo(), 3);
  EXPECT_EQ(guardado(), "contrato");
  edita("contrato revisto");
  dialogos.answer(true, "Deseja gravar o documento alterado");
  QTest::mouseClick(w->Botao(0), Qt::LeftButton);
  EXPECT_EQ(w->Modo(), 3);
  EXPECT_EQ(guardado(), "contrato revisto");
  EXPECT_EQ(dialogos.pending(), 0);
  const QString pasta = QFileInfo(abertos.first()).absolutePath();
  delete janela.data();
  frmArquivador::AmbienteFicheiros() = nullptr;
  EXPECT_FALSE(QFileInfo::exists(abertos.first()));
  EXPECT_FALSE(QFileInfo::exists(pasta));
}

// Opened to file a new document: the card comes blank with the opener's folder and description, marked changed.
TEST_P(ArquivadorJanela, AnOpeningThatAsksForANewDocumentGivesABlankCardWithTheProposal) {
  ScriptedDialogs dialogos;
  Arquivador::Abertura a;
  a.usoAtalho = true;
  a.bdAtalho = master;
  a.appAtalho = 3;
  a.tabAtalho = 1;
  a.donoId = 1;
  a.gestorPlic = true;
  a.opcaoPlic = [](int) { return true; };
  a.openAuto = true;
  a.pastaId = pasta;
  a.descPlic = QStringLiteral("Declaração de IRS");
  janela = frmArquivador::Abre(a);
  ASSERT_TRUE(janela);
  ASSERT_TRUE(QTest::qWaitFor([&] { return janela->EmInsercao(); }, 3000));
  EXPECT_TRUE(janela->FichaVisivel());
  EXPECT_EQ(c<QLineEdit>(*janela, "EcrTxt_0")->text(), "Declaração de IRS");
  EXPECT_EQ(c<QComboBox>(*janela, "EcrCombo_1")->currentText().contains("Contratos"), true);
  EXPECT_EQ(c<QLineEdit>(*janela, "EcrTxt_6")->text(), arquivo);
  // Registered on the working date, not the system's, by the user at work.
  EXPECT_EQ(c<QLabel>(*janela, "VerReg_0")->text(), QStringLiteral("15-12-2026"));
  EXPECT_EQ(c<QLabel>(*janela, "VerReg_2")->text(), "ANA");
  EXPECT_TRUE(janela->DadosAlterados());
  // Saved, it is linked to the host record through the host's shortcut.
  QTest::mouseClick(janela->Botao(0), Qt::LeftButton);
  ASSERT_EQ(janela->Modo(), 3);
  const qint32 id = janela->IdRegisto().toInt();
  EXPECT_EQ(janela->Codigo()->text(), QString::number(id));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga WHERE IdPlic = ? AND IdRef = 1 AND IdAtalho = ?", {id, atalho}), 1);
}

// "Visualizar Documento" of the list's group shows the current row's stored
// document read only, in a work file of the window's own.
TEST_P(ArquivadorJanela, TheListsViewShowsTheCurrentRowsDocumentReadOnly) {
  ScriptedDialogs dialogos;
  QStringList abertos;
  QByteArray lido;
  bool soLeitura = false;
  frmArquivador::AmbienteFicheiros() = [&](const QString &verbo, const QString &ficheiro) {
    EXPECT_EQ(verbo, "Open");
    abertos << ficheiro;
    QFile f(ficheiro);
    if (f.open(QIODevice::ReadOnly))
      lido = f.readAll();
    soLeitura = !(QFileInfo(ficheiro).permissions() & QFileDevice::WriteOwner);
    return 42;
  };
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  escolheLinha(recibo);
  auto *item =
      w->Barra()->findChild<QWidget *>(ButtonBar::itemButtonName(QStringLiteral("LISTA"), QStringLiteral("VERDOC")));
  ASSERT_NE(item, nullptr);
  w->Barra()->setCurrentGroup(QStringLiteral("LISTA"));
  QTest::mouseClick(item, Qt::LeftButton);
  frmArquivador::AmbienteFicheiros() = nullptr;
  ASSERT_EQ(abertos.size(), 1);
  EXPECT_EQ(QFileInfo(abertos[0]).fileName(), QStringLiteral("TMP_DOC_%1.txt").arg(recibo));
  EXPECT_EQ(lido, "recibo");
  EXPECT_TRUE(soLeitura);
  EXPECT_FALSE(w->FichaVisivel());
  EXPECT_EQ(dialogos.pending(), 0);
}

// The user's document options gate the card: without the change right (35)
// a document's card takes no edit and its save is refused by the store; without
// the delete right (36) the delete is refused before its question; without
// the create right (34) Novo stays off; a new card is never deleted. The
// manager holding every option does all of it.
TEST_P(ArquivadorJanela, TheUsersOptionsGateChangingDeletingAndCreatingDocuments) {
  ScriptedDialogs dialogos;
  const QString semPermissao = QStringLiteral("Não tem permissão para esta operação");
  const auto abreCom = [&](QString opcoes) -> RecordWindow * {
    if (janela)
      delete janela.data();
    return abre(true, [opcoes](int n) { return n >= 1 && n <= opcoes.size() && opcoes.at(n - 1) == '1'; });
  };
  const auto opcoes = [](bool cria, bool altera, bool elimina) {
    QString o(40, QLatin1Char('0'));
    o[33] = QLatin1Char(cria ? '1' : '0');
    o[34] = QLatin1Char(altera ? '1' : '0');
    o[35] = QLatin1Char(elimina ? '1' : '0');
    return o;
  };
  const auto aberta = [&](RecordWindow *w, const char *tecla, int botao) {
    return w->Tecla(QString::fromLatin1(tecla))->isEnabled() || w->Botao(botao)->isEnabled();
  };

  // A reader: neither a change, nor a delete, nor a new document.
  RecordWindow *w = abreCom(opcoes(false, false, false));
  ASSERT_TRUE(w && w->Ligacao());
  EXPECT_FALSE(aberta(w, "NOVO", 3));
  EXPECT_FALSE(aberta(w, "ELIMINAR", 2));
  escolheLinha(contrato);
  w->MudaEcra();
  ASSERT_TRUE(w->FichaVisivel());
  EXPECT_EQ(w->Modo(), 3);
  EXPECT_FALSE(aberta(w, "NOVO", 3));
  EXPECT_FALSE(aberta(w, "ELIMINAR", 2));
  // Nor the document's contents: they are only viewed.
  const auto botoes = [&](std::initializer_list<int> indices) {
    QString abertos;
    for (int i : indices)
      if (QPushButton *b = c<QPushButton>(*w, QStringLiteral("btFile_%1").arg(i).toLatin1().constData()))
        abertos += b->isEnabled() ? QLatin1Char('1') : QLatin1Char('0');
    return abertos;
  };
  // Load, view, edit, version, add and remove an attachment.
  EXPECT_EQ(botoes({0, 1, 2, 5, 6, 11}), "010000");
  auto *desc = c<QLineEdit>(*w, "EcrTxt_0");
  desc->setFocus();
  QTest::keyClicks(desc, " alterado");
  EXPECT_FALSE(w->DadosAlterados());
  EXPECT_FALSE(aberta(w, "GRAVAR", 0));
  // Saved all the same (the save step itself), the store refuses it.
  desc->setText(QStringLiteral("Outro contrato"));
  w->MarcarFichaAlterada();
  dialogos.acknowledge(semPermissao);
  EXPECT_FALSE(w->GravarFicha());
  EXPECT_EQ(conn->scalar("SELECT DescPlic FROM Plic WHERE IdPlic = ?", {contrato}).toString().trimmed(),
            "Contrato de trabalho");
  // Deleted all the same: refused before the question, as a notice under the window's title.
  w->AnularAlteracoes();
  dialogos.acknowledgeExactly(semPermissao, QStringLiteral("Arquivador de Documentos"), 1);
  EXPECT_FALSE(w->EliminarFicha());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic WHERE IdPlic = ?", {contrato}), 1);
  EXPECT_EQ(dialogos.pending(), 0);

  // Change but no delete: the card is saved, the delete refused.
  w = abreCom(opcoes(false, true, false));
  ASSERT_TRUE(w && w->Ligacao());
  escolheLinha(contrato);
  w->MudaEcra();
  EXPECT_EQ(botoes({0, 1, 2, 5, 6, 11}), "111111");
  // The stored document is e-mailed and exported from the card as read, not after its first change.
  EXPECT_EQ(botoes({3, 4}), "11");
  desc = c<QLineEdit>(*w, "EcrTxt_0");
  desc->setFocus();
  QTest::keyClicks(desc, " assinado");
  EXPECT_TRUE(w->DadosAlterados());
  EXPECT_TRUE(aberta(w, "GRAVAR", 0));
  EXPECT_EQ(botoes({3, 4}), "00");
  // No version of a card with unsaved changes.
  if (QPushButton *versao = c<QPushButton>(*w, "btFile_5"); versao && versao->isEnabled()) {
    dialogos.acknowledge(QStringLiteral("Só pode criar nova versão depois de gravar o documento."));
    versao->click();
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicVersao WHERE IdPlic = ?", {contrato}), 0);
  }
  EXPECT_TRUE(w->GravarFicha());
  EXPECT_EQ(conn->scalar("SELECT DescPlic FROM Plic WHERE IdPlic = ?", {contrato}).toString().trimmed(),
            "Contrato de trabalho assinado");
  EXPECT_FALSE(aberta(w, "ELIMINAR", 2));
  dialogos.acknowledgeExactly(semPermissao, QStringLiteral("Arquivador de Documentos"), 1);
  EXPECT_FALSE(w->EliminarFicha());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic WHERE IdPlic = ?", {contrato}), 1);
  EXPECT_EQ(dialogos.pending(), 0);

  // Create alone: a new document is made and saved; nothing is deleted before it is.
  w = abreCom(opcoes(true, false, false));
  ASSERT_TRUE(w && w->Ligacao());
  EXPECT_TRUE(aberta(w, "NOVO", 3));
  // The create right changes no stored document.
  escolheLinha(contrato);
  w->MudaEcra();
  desc = c<QLineEdit>(*w, "EcrTxt_0");
  desc->setFocus();
  QTest::keyClicks(desc, " outra vez");
  EXPECT_FALSE(w->DadosAlterados());
  EXPECT_EQ(botoes({0, 2, 5, 6}), "0000");
  const int antes = conta("SELECT COUNT(*) FROM Plic");
  w->NovoRegisto();
  ASSERT_TRUE(w->EmInsercao());
  EXPECT_FALSE(aberta(w, "ELIMINAR", 2));
  EXPECT_FALSE(w->EliminarFicha());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic"), antes);
  // The first edit of the new card, as the opening's proposal makes it.
  w->MarcarFichaAlterada();
  // A new document of his own takes contents and attachments.
  EXPECT_EQ(botoes({0, 6}), "11");
  c<QLineEdit>(*w, "EcrTxt_0")->setText(QStringLiteral("Atestado"));
  EXPECT_TRUE(w->DadosAlterados());
  EXPECT_TRUE(aberta(w, "GRAVAR", 0));
  EXPECT_TRUE(w->GravarFicha());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic"), antes + 1);
  EXPECT_EQ(dialogos.pending(), 0);

  // The manager: a new document, and the receipt deleted.
  w = abreCom(QString(40, QLatin1Char('1')));
  ASSERT_TRUE(w && w->Ligacao());
  EXPECT_TRUE(aberta(w, "NOVO", 3));
  escolheLinha(recibo);
  EXPECT_TRUE(aberta(w, "ELIMINAR", 2));
  dialogos.answer(true, "Confirma");
  EXPECT_TRUE(w->EliminarFicha());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic WHERE IdPlic = ?", {recibo}), 0);
  EXPECT_EQ(dialogos.pending(), 0);
}

// Opened on an employee, the shortcuts navigator shows by itself with the
// host's shortcut chosen; a new document needs that navigator and a
// shortcut, and has no number until its save gives it its id.
TEST_P(ArquivadorJanela, ANewDocumentOfTheHostIsLinkedThroughTheShortcutChosenInTheNavigator) {
  ScriptedDialogs dialogos;
  const qint32 outroAtalho = conn->insertReturningId("INSERT INTO PlicAtalho (DescAtalho, AppAtalho, TabAtalho, "
                                                     "BDAtalho) VALUES ('Funcionários (RH)', 3, 1, ?)",
                                                     {master}, "IdAtalho")
                                 .toInt();
  // The opener names the second shortcut (it links none of the period's documents).
  atalhoAbertura = outroAtalho;
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  auto *navegador = c<QTreeWidget>(*w, "Navegador");
  ASSERT_TRUE(QTest::qWaitFor([&] { return navegador->isVisible(); }, 2000));
  EXPECT_EQ(c<QLabel>(*w, "lblBtbar")->text(), "Pesquisa em Atalhos");
  ASSERT_NE(navegador->currentItem(), nullptr);
  EXPECT_EQ(navegador->currentItem()->text(0), "Funcionários (RH)");
  EXPECT_EQ(listados(), QSet<qint32>());
  QAction *novo = w->Tecla(QStringLiteral("NOVO"));
  ASSERT_TRUE(novo && novo->isEnabled());

  // Without the navigator: asked, and no new document whatever the answer.
  c<QPushButton>(*w, "btClose_0")->click();
  ASSERT_FALSE(navegador->isVisible());
  dialogos.answer(false, "Quer activar a lista de atalhos.");
  novo->trigger();
  EXPECT_FALSE(w->EmInsercao());
  EXPECT_FALSE(navegador->isVisible());
  dialogos.answer(true, "Quer activar a lista de atalhos.");
  novo->trigger();
  EXPECT_FALSE(w->EmInsercao());
  EXPECT_TRUE(navegador->isVisible());
  // Filled again, the first shortcut is chosen: only the first fill takes the opener's.
  ASSERT_NE(navegador->currentItem(), nullptr);
  EXPECT_EQ(navegador->currentItem()->text(0), "Funcionários(2)");
  EXPECT_EQ(listados(), (QSet<qint32>{contrato, recibo}));
  EXPECT_EQ(dialogos.pending(), 0);

  // The target's node chosen, not a shortcut: told, and no new document.
  QTreeWidgetItem *alvo = navegador->topLevelItem(0);
  ASSERT_NE(alvo, nullptr);
  ASSERT_EQ(alvo->childCount(), 2);
  navegador->setCurrentItem(alvo);
  emit navegador->itemClicked(alvo, 0);
  dialogos.acknowledge("Tem de seleccionar o atalho para o novo documento.");
  novo->trigger();
  EXPECT_FALSE(w->EmInsercao());
  EXPECT_EQ(dialogos.pending(), 0);

  // The second shortcut chosen: the new card has no number, and its save links it through that one.
  QTreeWidgetItem *segundo = nullptr;
  for (int i = 0; i < alvo->childCount(); ++i)
    if (alvo->child(i)->text(0).startsWith("Funcionários (RH)"))
      segundo = alvo->child(i);
  ASSERT_NE(segundo, nullptr);
  // Chosen over a card being consulted, it reads the list behind the card, which stays.
  escolheLinha(contrato);
  w->MudaEcra();
  ASSERT_EQ(w->Modo(), 3);
  navegador->setCurrentItem(segundo);
  emit navegador->itemClicked(segundo, 0);
  EXPECT_TRUE(w->FichaVisivel());
  EXPECT_EQ(w->IdRegisto().toInt(), contrato);
  EXPECT_EQ(listados(), QSet<qint32>());
  w->MudaEcra();
  ASSERT_FALSE(w->FichaVisivel());
  novo->trigger();
  ASSERT_TRUE(w->EmInsercao());
  EXPECT_EQ(w->Codigo()->text(), "");
  auto *desc = c<QLineEdit>(*w, "EcrTxt_0");
  desc->setFocus();
  QTest::keyClicks(desc, "Atestado");
  EXPECT_TRUE(w->DadosAlterados());
  ASSERT_TRUE(w->GravarFicha());
  const qint32 id = w->IdRegisto().toInt();
  EXPECT_GT(id, 0);
  EXPECT_EQ(w->Codigo()->text(), QString::number(id));
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic WHERE IdPlic = ? AND CodPlic = ? AND DescPlic = 'Atestado'", {id, id}), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga WHERE IdPlic = ? AND IdRef = 1 AND IdAtalho = ?", {id, outroAtalho}),
            1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga WHERE IdPlic = ?", {id}), 1);
  EXPECT_EQ(dialogos.pending(), 0);
}

// The card group's items open their tabs (only for a stored document), and
// "Alterar Período" of the list's group changes the list's period only when
// the dialog is confirmed with a first day not after the last.
TEST_P(ArquivadorJanela, TheCardGroupsItemsOpenTheirTabsAndThePeriodChangesOnlyWhenConfirmed) {
  ScriptedDialogs dialogos;
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  auto *navegador = c<QTreeWidget>(*w, "Navegador");
  ASSERT_TRUE(QTest::qWaitFor([&] { return navegador->isVisible(); }, 2000));
  c<QPushButton>(*w, "btClose_0")->click();
  ButtonBar *barra = w->Barra();
  ASSERT_NE(barra, nullptr);
  const auto item = [&](const QString &grupo, const char *chave) {
    auto *b = barra->findChild<QWidget *>(ButtonBar::itemButtonName(grupo, QString::fromLatin1(chave)));
    EXPECT_NE(b, nullptr) << chave;
    return b;
  };
  const auto carrega = [&](const QString &grupo, const char *chave) {
    QTest::mouseClick(barra->findChild<QWidget *>(ButtonBar::groupButtonName(grupo)), Qt::LeftButton);
    if (QWidget *b = item(grupo, chave))
      QTest::mouseClick(b, Qt::LeftButton);
  };
  const QString ficha = w->Config().grupoFicha, lista = w->Config().grupoLista;
  EXPECT_EQ(barra->findChild<QWidget *>(ButtonBar::itemButtonName(ficha, QStringLiteral("OUTROS"))), nullptr);
  EXPECT_EQ(barra->findChild<QWidget *>(ButtonBar::itemButtonName(ficha, QStringLiteral("ANEXO"))), nullptr);

  // The period: cancelled, inverted (refused, the dialog stays), then confirmed;
  // from the list group's item, and from the toolbar's key.
  struct Caso {
    QDate de, ate;
    bool confirma;
    QSet<qint32> listados;
    bool tecla = false;
  } casos[] = {
      {QDate(2026, 12, 5), QDate(2026, 12, 15), false, {contrato, recibo}},
      {QDate(2026, 12, 5), QDate(2026, 12, 15), true, {}},
      {QDate(2026, 11, 1), QDate(2026, 12, 1), true, {contrato, recibo}},
      {QDate(2026, 12, 2), QDate(2026, 12, 31), true, {}, true},
      {QDate(2026, 12, 1), QDate(2026, 12, 1), true, {contrato, recibo}, true},
  };
  for (const Caso &k : casos) {
    QTimer::singleShot(0, [&] {
      QWidget *d = QApplication::activeModalWidget();
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->windowTitle(), "Alteração de Datas ");
      EXPECT_EQ(aspecto::verifica(d, "frm07MudaData"), QStringList());
      auto *de = c<QDateEdit>(*d, "DataInferior");
      auto *ate = c<QDateEdit>(*d, "DataSuperior");
      // A first day after the last is refused and the dialog stays.
      de->setDate(k.ate.addDays(1));
      ate->setDate(k.ate);
      dialogos.acknowledge("Período Inválido.");
      QTest::mouseClick(c<QPushButton>(*d, "botao_0"), Qt::LeftButton);
      EXPECT_TRUE(d->isVisible());
      de->setDate(k.de);
      QTest::mouseClick(c<QPushButton>(*d, k.confirma ? "botao_0" : "botao_1"), Qt::LeftButton);
    });
    if (k.tecla) {
      QAction *data = w->Tecla(QStringLiteral("DATA"));
      ASSERT_NE(data, nullptr);
      EXPECT_EQ(data->toolTip(), "Alterar Período de dados");
      ASSERT_TRUE(data->isEnabled() && data->isVisible());
      data->trigger();
    } else {
      carrega(lista, "DATA");
    }
    EXPECT_EQ(listados(), k.listados);
    EXPECT_EQ(dialogos.pending(), 0);
  }

  // The toolbar's group keys close and open the list's group rows.
  LayoutGrid *g = w->Grelha();
  g->addGroup(QStringLiteral("TipoPlic"));
  g->expandAll();
  QTreeView *vista = g->tableView();
  ASSERT_GT(vista->model()->rowCount(), 0);
  const QModelIndex grupo = vista->model()->index(0, 0);
  ASSERT_TRUE(vista->model()->hasChildren(grupo));
  for (const auto &[chave, aberto] : {std::pair{"GCLOSE", false}, std::pair{"GOPEN", true}}) {
    QAction *a = w->Tecla(QString::fromLatin1(chave));
    ASSERT_NE(a, nullptr) << chave;
    a->trigger();
    EXPECT_EQ(vista->isExpanded(vista->model()->index(0, 0)), aberto) << chave;
  }
  g->clearGroups();

  // The card of the contract: each item its tab, the list of the versions' tab chosen first.
  escolheLinha(contrato);
  w->MudaEcra();
  ASSERT_TRUE(w->FichaVisivel());
  auto *pastas = c<QTabWidget>(*w, "EcrTab");
  auto *versoes = c<QRadioButton>(*w, "OptLista_0");
  auto *anexos = c<QRadioButton>(*w, "OptLista_1");
  carrega(ficha, "DOCANEXO");
  EXPECT_EQ(pastas->currentIndex(), 1);
  EXPECT_TRUE(anexos->isChecked());
  carrega(ficha, "GERAL");
  EXPECT_EQ(pastas->currentIndex(), 0);
  carrega(ficha, "DOCVERSAO");
  EXPECT_EQ(pastas->currentIndex(), 1);
  EXPECT_TRUE(versoes->isChecked());
  carrega(ficha, "DOCATALHO");
  EXPECT_EQ(pastas->currentIndex(), 2);
  // A new card: the items do nothing.
  w->NovoRegisto();
  ASSERT_TRUE(w->EmInsercao());
  const int antes = pastas->currentIndex();
  carrega(ficha, antes == 0 ? "DOCATALHO" : "GERAL");
  EXPECT_EQ(pastas->currentIndex(), antes);
}

// A model loaded as the document's contents is written to the new card's
// DOC_NEW_ work file and opened; as an attachment, to an ANX_NEW_ file named
// by the time of day. A model gone or without contents is told and nothing
// changes. A new attachment is not exported.
TEST_P(ArquivadorJanela, ModelsBecomeTheCardsContentsOrAnAttachmentAndABadModelIsTold) {
  ScriptedDialogs dialogos;
  QStringList abertos;
  frmArquivador::AmbienteFicheiros() = [&abertos](const QString &, const QString &ficheiro) {
    abertos << ficheiro;
    return 42;
  };
  const auto semAmbiente = qScopeGuard([] { frmArquivador::AmbienteFicheiros() = nullptr; });
  const qint32 bom = conn->insertReturningId("INSERT INTO PlicModelo (DescModelo, ObjModelo, TipoModelo) VALUES "
                                             "('Declaração', ?, ' docx ')",
                                             {QByteArray("modelo de declaracao")}, "IdModelo")
                         .toInt();
  const qint32 vazio = conn->insertReturningId("INSERT INTO PlicModelo (DescModelo, TipoModelo) VALUES ('Vazio', "
                                               "'docx')",
                                               {}, "IdModelo")
                           .toInt();
  const qint32 apagado = conn->insertReturningId("INSERT INTO PlicModelo (DescModelo, ObjModelo, TipoModelo) VALUES "
                                                 "('Apagado', ?, 'txt')",
                                                 {QByteArray("x")}, "IdModelo")
                             .toInt();
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  // Chooses model `id` in the load dialog that `botao` opens; `antes` runs once the list is read.
  const auto escolheModelo = [&](QPushButton *botao, qint32 id, std::function<void()> antes = {}) {
    QTimer::singleShot(0, [&, id, antes] {
      QWidget *d = QApplication::activeModalWidget();
      ASSERT_NE(d, nullptr);
      QTest::mouseClick(c<QPushButton>(*d, "btFile_1"), Qt::LeftButton);
      auto *modelos = c<QTableWidget>(*d, "GridEX1");
      for (int r = 0; r < modelos->rowCount(); ++r)
        if (modelos->item(r, 2) && modelos->item(r, 2)->text().toInt() == id)
          modelos->setCurrentCell(r, 0);
      if (antes)
        antes();
      QTest::mouseClick(c<QPushButton>(*d, "botao_0"), Qt::LeftButton);
    });
    botao->click();
  };
  w->NovoRegisto();
  ASSERT_TRUE(w->EmInsercao());
  // The blank card keeps to its first tab until the clerk's first edit: its description.
  EXPECT_FALSE(c<QPushButton>(*w, "btFile_0")->isEnabled());
  QTest::keyClicks(c<QLineEdit>(*w, "EcrTxt_0"), "Declaracao");
  ASSERT_EQ(w->Modo(), 1);
  // A version's or an attachment's e-mail and export only with a stored document on the card.
  const auto envioAnexos = [&] {
    return c<QPushButton>(*w, "btFile_9")->isEnabled() || c<QPushButton>(*w, "btFile_10")->isEnabled();
  };
  EXPECT_FALSE(envioAnexos());
  auto *carregar = c<QPushButton>(*w, "btFile_0");
  struct Caso {
    qint32 modelo;
    const char *aviso;
  } maus[] = {{vazio, "Modelo sem Documento Carregado"}, {apagado, "Modelo não encontrado na Base Dados"}};
  for (const Caso &k : maus) {
    dialogos.acknowledge(QString::fromUtf8(k.aviso));
    escolheModelo(carregar, k.modelo, [&, k] {
      if (k.modelo == apagado) {
        ASSERT_TRUE(conn->exec("DELETE FROM PlicModelo WHERE IdModelo = ?", {apagado}));
      }
    });
    EXPECT_EQ(dialogos.pending(), 0) << k.aviso;
    EXPECT_FALSE(c<QCheckBox>(*w, "VerFlag_2")->isChecked());
  }
  EXPECT_TRUE(abertos.isEmpty());
  escolheModelo(carregar, bom);
  ASSERT_EQ(abertos.size(), 1);
  EXPECT_EQ(QFileInfo(abertos.first()).fileName(), "DOC_NEW_0.docx");
  QFile doc(abertos.first());
  ASSERT_TRUE(doc.open(QIODevice::ReadOnly));
  EXPECT_EQ(doc.readAll(), "modelo de declaracao");
  EXPECT_EQ(c<QLineEdit>(*w, "VerTxt_1")->text(), "docx");
  EXPECT_TRUE(c<QCheckBox>(*w, "VerFlag_2")->isChecked());
  EXPECT_FALSE(envioAnexos()); // an edited model is not yet the stored document

  // On a stored document, the model as an attachment, opened for editing before the save.
  w->AnularAlteracoes();
  QTest::mouseClick(w->Botao(5), Qt::LeftButton);
  escolheLinha(contrato);
  w->MudaEcra();
  ASSERT_EQ(w->IdRegisto().toInt(), contrato);
  EXPECT_TRUE(envioAnexos());
  c<QTabWidget>(*w, "EcrTab")->setCurrentIndex(1);
  c<QRadioButton>(*w, "OptLista_1")->setChecked(true);
  escolheModelo(c<QPushButton>(*w, "btFile_6"), bom);
  ASSERT_EQ(abertos.size(), 2);
  const QString hora = testdb::relogio().agora().toString("HH_mm_ss");
  EXPECT_EQ(QFileInfo(abertos.last()).fileName(), QStringLiteral("ANX_NEW_%1_%2.docx").arg(contrato).arg(hora));
  // Not exported before it is saved: the card's first change closed the way out.
  auto *grelha = c<LayoutGrid>(*w, "GridLista_1");
  ASSERT_NE(grelha, nullptr);
  grelha->setCurrentRow(0);
  EXPECT_FALSE(envioAnexos());
  ASSERT_TRUE(w->GravarFicha());
  EXPECT_EQ(contaArquivo("Anexo", contrato), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicAnexo WHERE IdPlic = ? AND TipoObjAnexo = 'docx'", {contrato}), 1);
}

// A version is refused to a user without the attach right, over unsaved
// changes and on a card without stored contents; otherwise it is made, and
// deleted once confirmed.
TEST_P(ArquivadorJanela, AVersionIsRefusedWithoutTheRightOverUnsavedChangesOrWithoutContents) {
  ScriptedDialogs dialogos;
  chaveCodigos = QStringLiteral("chavecodigos");
  const auto cifra = [](const QString &texto, const QString &chave) {
    Cls2001Criptar c;
    c.DoEncrypta(texto, chave);
    return c.Cripta();
  };
  // ANA no longer manages the archive; on the receipt (its own grants) she may change but not attach.
  ASSERT_TRUE(conn->exec("UPDATE Users SET NumUsr = ?, NivelUsr = ?, Permissoes = '' WHERE CodUsr = 'ANA'",
                         {cifra("ANA", chaveCodigos), cifra("000", "ANA")}));
  {
    clsPlicPermiUsr p;
    p.setAdoCn(conn.get());
    p.setTPlic(&ClsPlicTabelas::global());
    p.setChaveCodigos(chaveCodigos);
    p.setUtilizador(QStringLiteral("ADMIN"));
    p.setRelogio(&testdb::relogio());
    ASSERT_TRUE(p.LoadPermisoes(clsPlicPermiUsr::RefDocumento, recibo)) << p.Mensagem.toStdString();
    for (auto &l : p.RSU)
      if (l.Codigo == QLatin1String("ANA"))
        l = {l.ID, l.Codigo, 1, 1, 0, 0};
    ASSERT_TRUE(p.EscreverPermissoes(clsPlicPermiUsr::RefDocumento, true, recibo)) << p.Mensagem.toStdString();
  }
  const qint32 aberto = documento("Declaração", 0, 0, 1, "declaracao");
  const qint32 vazio = conn->insertReturningId("INSERT INTO Plic (DescPlic, PermiPlic, IdPasta, DtPlic, TipoPlic, BD, "
                                               "FilePlic) VALUES ('Sem conteúdo', 0, 0, '2026-12-01', 'txt', ?, 0)",
                                               {arquivo}, "IdPlic")
                           .toInt();
  ASSERT_TRUE(conn->exec("UPDATE Plic SET CodPlic = IdPlic WHERE IdPlic = ?", {vazio}));
  ASSERT_TRUE(conn->exec("INSERT INTO PlicLiga (IdPlic, IdRef, IdAtalho) VALUES (?, 1, ?)", {vazio, atalho}));
  RecordWindow *w = abre(false);
  ASSERT_TRUE(w && w->Ligacao());
  ASSERT_TRUE(QTest::qWaitFor([&] { return c<QTreeWidget>(*w, "Navegador")->isVisible(); }, 2000));
  const auto abreFicha = [&](qint32 id) {
    if (w->FichaVisivel()) {
      w->AnularAlteracoes();
      QTest::mouseClick(w->Botao(5), Qt::LeftButton);
    }
    escolheLinha(id);
    w->MudaEcra();
    return w->FichaVisivel() && w->IdRegisto().toInt() == id;
  };
  auto *versao = c<QPushButton>(*w, "btFile_5");

  struct Caso {
    qint32 doc;
    bool altera;
    const char *aviso;
  } casos[] = {
      {recibo, false, "Não tem autorização para criar uma nova versão do documento."},
      {aberto, true, "Só pode criar nova versão depois de gravar o documento."},
      {vazio, false, "Só pode criar nova versão depois de indicar o documento."},
  };
  for (const Caso &k : casos) {
    ASSERT_TRUE(abreFicha(k.doc)) << k.aviso;
    if (k.altera) {
      auto *desc = c<QLineEdit>(*w, "EcrTxt_0");
      desc->setFocus();
      QTest::keyClicks(desc, " nova");
      ASSERT_TRUE(w->DadosAlterados());
    }
    // The routine refuses whatever the key's state (a card without contents has it off).
    versao->setEnabled(true);
    dialogos.acknowledge(QString::fromUtf8(k.aviso));
    versao->click();
    EXPECT_EQ(dialogos.pending(), 0) << k.aviso;
    EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicVersao WHERE IdPlic = ?", {k.doc}), 0) << k.aviso;
  }
  // Without the attach right, a version cannot be deleted either.
  ASSERT_TRUE(abreFicha(recibo));
  EXPECT_FALSE(c<QPushButton>(*w, "btFile_11")->isEnabled());

  // A saved card with contents: the version is made, then deleted once confirmed.
  ASSERT_TRUE(abreFicha(aberto));
  ASSERT_TRUE(versao->isEnabled());
  QTimer::singleShot(0, [&] {
    QWidget *d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    c<QLineEdit>(*d, "EcrTxt0")->setText("Antes de assinar");
    QTest::mouseClick(c<QPushButton>(*d, "botao0"), Qt::LeftButton);
  });
  versao->click();
  ASSERT_EQ(conta("SELECT COUNT(*) FROM PlicVersao WHERE IdPlic = ?", {aberto}), 1);
  c<QTabWidget>(*w, "EcrTab")->setCurrentIndex(1);
  c<QRadioButton>(*w, "OptLista_0")->setChecked(true);
  auto *grelha = c<LayoutGrid>(*w, "GridLista_0");
  ASSERT_NE(grelha, nullptr);
  grelha->setCurrentRow(0);
  auto *eliminar = c<QPushButton>(*w, "btFile_11");
  ASSERT_TRUE(eliminar->isEnabled());
  dialogos.answer(false, "Confirma a eliminação desta versão do documento?");
  eliminar->click();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicVersao WHERE IdPlic = ?", {aberto}), 1);
  dialogos.answer(true, "Confirma a eliminação desta versão do documento?");
  eliminar->click();
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicVersao WHERE IdPlic = ?", {aberto}), 0);
  EXPECT_EQ(dialogos.pending(), 0);
}

// A stored attachment opened for editing is written to its work file once:
// opened again, for editing or for viewing, it shows the clerk's changes,
// which the save then stores. One marked for deletion opens no more, and an
// empty versions list says so in its own words.
TEST_P(ArquivadorJanela, AnEditedAttachmentKeepsTheClerksChangesWhenOpenedAgain) {
  ScriptedDialogs dialogos;
  const qint32 anexo = conn->insertReturningId("INSERT INTO PlicAnexo (IdPlic, NomeAnexo, TipoObjAnexo, BD) VALUES "
                                               "(?, 'ficha', 'txt', ?)",
                                               {contrato, arquivo}, "IdAnexo")
                           .toInt();
  ASSERT_TRUE(edit.GravaConteudo(*conn, ClsPlicEditSys::TipoAnexo, arquivo, anexo, "anexo", false))
      << edit.Mensagem().toStdString();
  QStringList abertos;
  QByteArray lido;
  frmArquivador::AmbienteFicheiros() = [&](const QString &, const QString &ficheiro) {
    abertos << ficheiro;
    QFile f(ficheiro);
    lido = f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    return 42;
  };
  const auto semAmbiente = qScopeGuard([] { frmArquivador::AmbienteFicheiros() = nullptr; });
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  escolheLinha(contrato);
  w->MudaEcra();
  c<QTabWidget>(*w, "EcrTab")->setCurrentIndex(1);
  c<QRadioButton>(*w, "OptLista_1")->setChecked(true);
  auto *grelha = c<LayoutGrid>(*w, "GridLista_1");
  ASSERT_NE(grelha, nullptr);
  ASSERT_EQ(grelha->rowCount(), 1);
  grelha->setCurrentRow(0);
  auto *editar = c<QPushButton>(*w, "btFile_8");
  auto *ver = c<QPushButton>(*w, "btFile_7");
  editar->click();
  ASSERT_EQ(abertos.size(), 1);
  EXPECT_EQ(lido, "anexo");
  {
    QFile f(abertos.last());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write("anexo corrigido");
  }
  // Opened again: the file being edited, as the clerk left it.
  struct Caso {
    QPushButton *botao;
    const char *nome;
  };
  for (const Caso &k : {Caso{editar, "Editar"}, Caso{ver, "Visualizar"}}) {
    k.botao->click();
    ASSERT_EQ(abertos.size(), 2) << k.nome;
    EXPECT_EQ(abertos.last(), abertos.first()) << k.nome;
    EXPECT_EQ(lido, "anexo corrigido") << k.nome;
    abertos.removeLast();
  }
  ASSERT_TRUE(w->GravarFicha());
  QByteArray guardado;
  ASSERT_TRUE(edit.GetDocumento(*conn, ClsPlicEditSys::TipoAnexo, arquivo, anexo, guardado, false, false));
  EXPECT_EQ(guardado, "anexo corrigido");

  // Marked for deletion: neither viewed nor edited.
  grelha->setCurrentRow(0);
  c<QPushButton>(*w, "btFile_11")->click();
  abertos.clear();
  for (QPushButton *b : {ver, c<QPushButton>(*w, "btFile_14")}) {
    dialogos.acknowledge("Anexo marcado para eliminação.");
    b->click();
    EXPECT_EQ(dialogos.pending(), 0) << b->objectName().toStdString();
  }
  EXPECT_TRUE(abertos.isEmpty());
  // The versions list, empty: its own notice.
  c<QRadioButton>(*w, "OptLista_0")->setChecked(true);
  ASSERT_EQ(c<LayoutGrid>(*w, "GridLista_0")->rowCount(), 0);
  dialogos.acknowledge("Não existe nenhuma versão seleccionada.");
  ver->click();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(abertos.isEmpty());
}

// The attachments' pending actions as the clerk works the list: the notes
// dialog on a double click (cancelled it changes nothing), the remove button
// marking and unmarking, and the save writing only what the marks leave.
TEST_P(ArquivadorJanela, TheAttachmentsNotesAndRemoveMarksDecideWhatTheSaveWrites) {
  ScriptedDialogs dialogos;
  const qint32 guardado = conn->insertReturningId("INSERT INTO PlicAnexo (IdPlic, ObsAnexo, NomeAnexo, TipoObjAnexo, "
                                                  "BD) VALUES (?, 'Original', 'ficha', 'txt', ?)",
                                                  {contrato, arquivo}, "IdAnexo")
                              .toInt();
  ASSERT_TRUE(edit.GravaConteudo(*conn, ClsPlicEditSys::TipoAnexo, arquivo, guardado, "anexo", false))
      << edit.Mensagem().toStdString();
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  const auto anexos = [&]() -> GrelhaLinhas * {
    for (GrelhaLinhas *x : w->findChildren<GrelhaLinhas *>())
      if (x->Grelha()->objectName() == QLatin1String("GridLista_1"))
        return x;
    return nullptr;
  };
  const auto mostra = [&](qint32 id) {
    if (w->FichaVisivel())
      w->MudaEcra();
    escolheLinha(id);
    w->MudaEcra();
    c<QTabWidget>(*w, "EcrTab")->setCurrentIndex(1);
    c<QRadioButton>(*w, "OptLista_1")->setChecked(true);
  };
  auto *remove = c<QPushButton>(*w, "btFile_11");

  // A document without attachments: nothing to remove.
  mostra(recibo);
  ASSERT_EQ(anexos()->Quantas(), 0);
  dialogos.acknowledge("Não tem anexo selecionado para remover");
  remove->click();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_FALSE(w->DadosAlterados());

  mostra(contrato);
  GrelhaLinhas *g = anexos();
  ASSERT_NE(g, nullptr);
  ASSERT_EQ(g->Quantas(), 1);
  // Double clicks row `linha` and answers the notes dialog.
  const auto notas = [&](int linha, bool confirma, const QString &texto) {
    QTimer::singleShot(0, [&, confirma, texto] {
      QWidget *d = QApplication::activeModalWidget();
      ASSERT_NE(d, nullptr);
      EXPECT_EQ(d->windowTitle(), "Editar Notas");
      c<QLineEdit>(*d, "EcrTxt0")->setText(texto);
      c<QPushButton>(*d, confirma ? "botao0" : "botao1")->click();
    });
    QAbstractItemView *v = g->Grelha()->tableView();
    g->Grelha()->setCurrentRow(linha);
    QRect celula;
    for (int col = 0; col < v->model()->columnCount() && celula.isEmpty(); ++col)
      celula = v->visualRect(v->model()->index(linha, col));
    ASSERT_FALSE(celula.isEmpty());
    QTest::mouseClick(v->viewport(), Qt::LeftButton, {}, celula.center());
    QTest::mouseDClick(v->viewport(), Qt::LeftButton, {}, celula.center());
  };
  const auto accao = [&](int linha) { return g->Linha(linha).inteiro(QStringLiteral("Accao")); };
  notas(0, false, "Cancelado");
  EXPECT_EQ(accao(0), 0);
  EXPECT_EQ(g->Linha(0).texto(QStringLiteral("ObsAnexo")).trimmed(), "Original");
  EXPECT_FALSE(w->DadosAlterados());

  // A new attachment from a file, through the load dialog.
  const QString ficheiro = tmp.filePath("novo.txt");
  {
    QFile f(ficheiro);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("novo");
  }
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
    p.nomeFicheiro = ficheiro;
    return true;
  });
  QTimer::singleShot(0, [&] {
    QWidget *d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    QTest::mouseClick(c<QPushButton>(*d, "btFile_0"), Qt::LeftButton);
    QTest::mouseClick(c<QPushButton>(*d, "botao_0"), Qt::LeftButton);
  });
  c<QPushButton>(*w, "btFile_6")->click();
  ASSERT_EQ(g->Quantas(), 2);
  const int novo = g->Linha(0).inteiro(QStringLiteral("IdAnexo")) == -1 ? 0 : 1;
  const int velho = 1 - novo;
  ASSERT_EQ(accao(novo), 1);

  // Notes: a stored row becomes edited (3), a new one stays new (1), a marked one stays marked (2).
  notas(velho, true, "Revisto");
  EXPECT_EQ(accao(velho), 3);
  EXPECT_EQ(g->Linha(velho).texto(QStringLiteral("ObsAnexo")), "Revisto");
  notas(novo, true, "Do novo");
  EXPECT_EQ(accao(novo), 1);
  // Remove and take back: a stored row returns to 0 (its notes change is not saved), a new one to 1.
  struct Caso {
    int linha, marcada, desmarcada;
  };
  for (const Caso &k : {Caso{velho, 2, 0}, Caso{novo, 2, 1}}) {
    g->Grelha()->setCurrentRow(k.linha);
    remove->click();
    EXPECT_EQ(accao(k.linha), k.marcada) << k.linha;
    notas(k.linha, true, "Sobre a marca");
    EXPECT_EQ(accao(k.linha), k.marcada) << k.linha;
    g->Grelha()->setCurrentRow(k.linha);
    remove->click();
    EXPECT_EQ(accao(k.linha), k.desmarcada) << k.linha;
  }
  // The new one marked again: the save writes no row for it and leaves the stored one as it was.
  g->Grelha()->setCurrentRow(novo);
  remove->click();
  ASSERT_EQ(accao(novo), 2);
  ASSERT_TRUE(w->DadosAlterados());
  ASSERT_TRUE(w->GravarFicha());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicAnexo WHERE IdPlic = ?", {contrato}), 1);
  EXPECT_EQ(contaArquivo("Anexo", contrato), 1);
  EXPECT_EQ(conn->scalar("SELECT ObsAnexo FROM PlicAnexo WHERE IdAnexo = ?", {guardado}).toString().trimmed(),
            "Original");
  EXPECT_EQ(dialogos.pending(), 0);
}

// A delete whose document went meanwhile (another workstation) is told as the
// delete's own stop notice, and the list keeps its other documents.
TEST_P(ArquivadorJanela, ADeleteOfADocumentGoneMeanwhileIsToldUnderTheDeletesTitle) {
  ScriptedDialogs dialogos;
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  escolheLinha(recibo);
  ASSERT_TRUE(conn->exec("DELETE FROM Plic WHERE IdPlic = ?", {recibo}));
  dialogos.answer(true, "Confirma");
  dialogos.acknowledgeExactly(QStringLiteral("Falha ao pesquisar arquivo do documento..."),
                              QStringLiteral("Eliminação de Registos"), 4);
  EXPECT_FALSE(w->EliminarFicha());
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_TRUE(dialogos.errors().isEmpty());
  // Nothing else went with it.
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga WHERE IdPlic = ?", {recibo}), 1);
  EXPECT_EQ(contaArquivo("Documento", recibo), 1);
}

// The links tab: a tree of the document's shortcuts, by application and
// target, each with its number of links, and the records of the one chosen;
// a link removed, or added and removed again before the save, is not saved.
TEST_P(ArquivadorJanela, TheLinksTabShowsEachShortcutsRecordsAndSavesWhatItShows) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(conn->exec("INSERT INTO PlicLiga (IdPlic, IdRef, IdAtalho) VALUES (?, 2, ?)", {contrato, atalho}));
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  escolheLinha(contrato);
  w->MudaEcra();
  c<QTabWidget>(*w, "EcrTab")->setCurrentIndex(2);
  auto *arvore = c<QTreeWidget>(*w, "ArvAtalhos");
  auto *grelha = c<LayoutGrid>(*w, "GridLigacoes");
  ASSERT_TRUE(arvore && grelha);
  ASSERT_EQ(arvore->topLevelItemCount(), 1);
  QTreeWidgetItem *alvo = arvore->topLevelItem(0)->child(0);
  ASSERT_NE(alvo, nullptr);
  ASSERT_EQ(alvo->childCount(), 1);
  const auto no = [&] { return arvore->topLevelItem(0)->child(0)->child(0); };
  EXPECT_EQ(no()->text(0), "Funcionários(2)");
  EXPECT_EQ(arvore->currentItem(), no());
  EXPECT_EQ(grelha->rowCount(), 2);
  // The target's node shows no records; the shortcut's node its own.
  emit arvore->itemClicked(alvo, 0);
  EXPECT_EQ(grelha->rowCount(), 0);
  emit arvore->itemClicked(no(), 0);
  ASSERT_EQ(grelha->rowCount(), 2);
  EXPECT_EQ(aspecto::verifica(w, "frmArquivador (atalhos)"), QStringList());

  // Rui's stored link removed: the count follows.
  const int rui = grelha->findRow(QStringLiteral("IdRef"), [](const QVariant &v) { return v.toInt() == 2; });
  ASSERT_GE(rui, 0);
  grelha->setCurrentRow(rui);
  c<QPushButton>(*w, "botao_7")->click();
  EXPECT_EQ(no()->text(0), "Funcionários(1)");
  EXPECT_EQ(grelha->rowCount(), 1);
  // The picker cancelled: nothing linked, nothing to save.
  QTimer::singleShot(0, [&] {
    QWidget *d = QApplication::activeModalWidget();
    ASSERT_NE(d, nullptr);
    QTest::mouseClick(c<QPushButton>(*d, "CancelButton"), Qt::LeftButton);
  });
  const bool alterado = w->DadosAlterados();
  c<QPushButton>(*w, "botao_6")->click();
  EXPECT_EQ(no()->text(0), "Funcionários(1)");
  EXPECT_EQ(w->DadosAlterados(), alterado);
  // The record still linked, chosen again: no second link.
  ligaPeloSeletor(c<QPushButton>(*w, "botao_6"), 0);
  EXPECT_EQ(no()->text(0), "Funcionários(1)");
  EXPECT_EQ(grelha->rowCount(), 1);
  // Linked again through the picker, then removed again before the save.
  ligaPeloSeletor(c<QPushButton>(*w, "botao_6"), 1);
  EXPECT_EQ(no()->text(0), "Funcionários(2)");
  ASSERT_EQ(grelha->rowCount(), 2);
  const int novo = grelha->findRow(QStringLiteral("IdRef"), [](const QVariant &v) { return v.toInt() == 2; });
  ASSERT_GE(novo, 0);
  EXPECT_EQ(grelha->value(novo, QStringLiteral("Descritivo")).toString().trimmed(), "RUI");
  grelha->setCurrentRow(novo);
  c<QPushButton>(*w, "botao_7")->click();
  EXPECT_EQ(no()->text(0), "Funcionários(1)");
  ASSERT_TRUE(w->GravarFicha());
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga WHERE IdPlic = ?", {contrato}), 1);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM PlicLiga WHERE IdPlic = ? AND IdRef = 2", {contrato}), 0);
  EXPECT_EQ(dialogos.pending(), 0);
}

// The card as the clerk meets it: a stored mode that is no entry of its list
// is told and left unchosen, a stored -1 ticks its box; the code box is a
// search key (a code no document has keeps a blank card under it, a known one
// shows its document); a blank card keeps to its first tab until the first
// edit; Page Up walks the list from the card; Escape on the list closes.
TEST_P(ArquivadorJanela, TheCardIsFilledSearchedAndWalkedAsTheClerkTypes) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(conn->exec("UPDATE Plic SET PermiPlic = 7, AlertaPlic = -1 WHERE IdPlic = ?", {recibo}));
  ASSERT_TRUE(conn->exec("INSERT INTO PlicSP (CodSP, DescSP) VALUES ('A', 'Anexos')"));
  // The folders with their codes, the separators without, as the archive's settings say.
  {
    clsPlicCfgBase cfg;
    cfg.setAdoConnection(sessao.LigacaoAno);
    cfg.setTPlic(&ClsPlicTabelas::global());
    cfg.LoadConfig();
    cfg.CodigoPastas = true;
    cfg.CodigoSeparadores = false;
    cfg.SaveConfig();
  }
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  EXPECT_GE(c<QComboBox>(*w, "EcrCombo_1")->findText("C - Contratos"), 0);
  EXPECT_GE(c<QComboBox>(*w, "EcrCombo_2")->findText("Anexos"), 0);
  EXPECT_LT(c<QComboBox>(*w, "EcrCombo_2")->findText("A - Anexos"), 0);
  escolheLinha(recibo);
  dialogos.acknowledgeExactly("Valor 7 no campo PermiPlic é inválido!", "Corvalume - Zeruvido de Informação Lda", 1);
  w->MudaEcra();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(c<QComboBox>(*w, "EcrList_1")->currentIndex(), -1);
  EXPECT_TRUE(c<QCheckBox>(*w, "EcrFlag_2")->isChecked());
  EXPECT_EQ(w->Modo(), 3);
  // The navigator, shown for the employee, serves a card only while it is consulted.
  auto *navegador = c<QTreeWidget>(*w, "Navegador");
  ASSERT_TRUE(QTest::qWaitFor([&] { return navegador->isVisible(); }, 2000));
  EXPECT_TRUE(navegador->isEnabled());
  QTest::keyClicks(c<QLineEdit>(*w, "EcrTxt_4"), "x");
  ASSERT_EQ(w->Modo(), 1);
  EXPECT_FALSE(navegador->isEnabled());
  dialogos.acknowledge("Valor 7 no campo PermiPlic");
  w->AnularAlteracoes();
  EXPECT_TRUE(navegador->isEnabled());
  // Page Up: the document before it in the list (sorted by code), shown on the card.
  QTest::keyClick(c<QLineEdit>(*w, "EcrTxt_0"), Qt::Key_PageUp);
  EXPECT_EQ(w->IdRegisto().toInt(), contrato);
  EXPECT_EQ(w->Modo(), 3);

  // A blank card: the first tab alone until its first edit.
  auto *pastas = w->Pastas();
  pastas->setCurrentIndex(1);
  w->NovoRegisto();
  ASSERT_EQ(w->Modo(), 4);
  EXPECT_FALSE(navegador->isEnabled());
  EXPECT_EQ(pastas->currentIndex(), 0);
  EXPECT_FALSE(pastas->isEnabled());
  EXPECT_TRUE(c<QComboBox>(*w, "EcrCombo_1")->isEnabled());
  QTest::keyClicks(c<QLineEdit>(*w, "EcrTxt_0"), "x");
  EXPECT_EQ(w->Modo(), 1);
  EXPECT_TRUE(pastas->isEnabled());
  w->AnularAlteracoes();

  // A code no document has: a blank card that keeps it; cancelled, the card is read again by it.
  auto *codigo = w->Codigo();
  codigo->setFocus();
  codigo->selectAll();
  QTest::keyClicks(codigo, "9999");
  EXPECT_EQ(w->Modo(), 5);
  QTest::keyClick(codigo, Qt::Key_Tab);
  EXPECT_EQ(w->Modo(), 6);
  EXPECT_EQ(codigo->text(), "9999");
  EXPECT_TRUE(w->EmInsercao());
  w->AnularAlteracoes();
  EXPECT_EQ(w->Modo(), 4);
  // A code a document has: that document, and the list's current row with it.
  codigo->setFocus();
  codigo->selectAll();
  QTest::keyClicks(codigo, QString::number(recibo));
  dialogos.acknowledge("Valor 7 no campo PermiPlic");
  QTest::keyClick(codigo, Qt::Key_Tab);
  EXPECT_EQ(w->Modo(), 3);
  EXPECT_EQ(w->IdRegisto().toInt(), recibo);
  EXPECT_EQ(w->ValorColunaLista(QStringLiteral("IdPlic")).toInt(), recibo);
  // The clerk goes on in the description.
  QTest::qWait(10);
  EXPECT_EQ(QApplication::focusWidget(), c<QLineEdit>(*w, "EcrTxt_0"));

  // Escape on the list closes the window.
  QTest::keyClicks(c<QLineEdit>(*w, "EcrTxt_4"), "x");
  ASSERT_FALSE(navegador->isEnabled());
  w->MudaEcra();
  ASSERT_FALSE(w->FichaVisivel());
  EXPECT_TRUE(navegador->isEnabled());
  // The card's edits still pending, closing asks first.
  dialogos.answer(true, "Confirma a saída");
  w->Grelha()->setFocus();
  QTest::keyClick(w->Grelha(), Qt::Key_Escape);
  EXPECT_TRUE(QTest::qWaitFor([&] { return janela.isNull(); }, 1000));
  EXPECT_EQ(dialogos.pending(), 0);
}

// After a delete the list stands on the row above the deleted one (the
// first row deleted, on the row taking its place), and a card deleted is left
// empty, its code too, with nothing of the deleted document on it.
TEST_P(ArquivadorJanela, ADeleteLeavesTheListOnTheRowAboveAndTheCardEmpty) {
  ScriptedDialogs dialogos;
  const qint32 terceiro = documento("Terceiro", 0, 0, 1, "t");
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  escolheLinha(recibo);
  dialogos.answer(true, "Confirma");
  w->Grelha()->setFocus();
  QTest::keyClick(w->Grelha(), Qt::Key_Delete);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic WHERE IdPlic = ?", {recibo}), 0);
  EXPECT_EQ(w->ValorColunaLista(QStringLiteral("IdPlic")).toInt(), contrato);
  escolheLinha(contrato);
  dialogos.answer(true, "Confirma");
  QTest::keyClick(w->Grelha(), Qt::Key_Delete);
  EXPECT_EQ(w->ValorColunaLista(QStringLiteral("IdPlic")).toInt(), terceiro);
  // On the card.
  w->MudaEcra();
  ASSERT_EQ(w->IdRegisto().toInt(), terceiro);
  dialogos.answer(true, "Confirma");
  QTest::mouseClick(w->Botao(2), Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(conta("SELECT COUNT(*) FROM Plic WHERE IdPlic = ?", {terceiro}), 0);
  EXPECT_TRUE(w->FichaVisivel());
  EXPECT_EQ(w->Codigo()->text(), "");
  EXPECT_EQ(c<QLineEdit>(*w, "EcrTxt_0")->text(), "");
  EXPECT_FALSE(w->DadosAlterados());
}

// The list starts the configured number of days (120 by default) before the
// working date, that day included; an opening free of dates lists from 1900.
TEST_P(ArquivadorJanela, TheListsPeriodEndsOnTheWorkingDateAndStartsTheConfiguredDaysBefore) {
  ScriptedDialogs dialogos;
  const qint32 primeiroDia = documento("No primeiro dia", 0, 0, 1, "a");
  const qint32 vespera = documento("Na véspera", 0, 0, 1, "b");
  const qint32 antigo = documento("De 1950", 0, 0, 1, "c");
  const qint32 futuro = documento("Depois da data de trabalho", 0, 0, 1, "d");
  for (const auto &[id, dia] : {std::pair{primeiroDia, "2026-08-17"}, std::pair{vespera, "2026-08-16"},
                                std::pair{antigo, "1950-03-01"}, std::pair{futuro, "2026-12-16"}})
    ASSERT_TRUE(conn->exec("UPDATE Plic SET DtPlic = ? WHERE IdPlic = ?", {QString::fromLatin1(dia), id}));
  RecordWindow *w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  EXPECT_EQ(listados(), (QSet<qint32>{contrato, recibo, primeiroDia}));
  livreDatas = true;
  delete janela.data();
  w = abre(true);
  ASSERT_TRUE(w && w->Ligacao());
  EXPECT_EQ(listados(), (QSet<qint32>{contrato, recibo, primeiroDia, vespera, antigo}));
  EXPECT_TRUE(c<QLabel>(*w, "LblTitulo_0")->text().contains("Documentos de 01-01-1900 a 15-12-2026"));
}

QV_INSTANTIATE_DB_TEST(ArquivadorJanela);

} // namespace
