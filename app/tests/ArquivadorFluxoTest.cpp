// The archive from the menu as a clerk reaches it, on the program's own
// wiring and both engines: document management configured in "Dados da
// Aplicação", the employee window opened from its menu entry, its documents
// key opens the archive on the employee; a new document filed there is
// linked to him; opened again, the archive lists it, and the document opens
// on the card; its notes are saved, a version, an attachment and a link to
// another employee are made, the navigator walks to its folder, it is
// exported and e-mailed to a local stand-in (the send recorded in the year),
// another is deleted with its contents, and once the clerk no longer manages
// the archive he neither sees nor opens a document reserved to others.
#include "app/Aplicacao.h"

#include "app/Qvt2004Principal.h"
#include "app/frmMain.h"
#include "app/tests/ArranqueRealFixture.h"
#include "app/tests/FluxoApoio.h"
#include "app/tests/ImagensBarra.h"
#include "core/Cls2001Criptar.h"
#include "core/ClsPlicTabelas.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasLigacao.h"
#include "core/Sessao.h"
#include "documents/ClsPlicEditSys.h"
#include "documents/ClsPlicQvt.h"
#include "documents/DigitalizacaoSane.h"
#include "documents/clsPlicGere.h"
#include "documents/frmArquivador.h"
#include "documents/frmVerDocPDF.h"
#include "documents/tests/SaneTeste.h"
#include "mail/ListasEmail.h"
#include "mail/frm07ListaEnderecos.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/tests/SmtpStandIn.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/ClsAppContexto.h"
#include "shell/Utilizadores.h"
#include "shell/cls2004GabSettings.h"
#include "shell/cls2004UserGab.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QToolBar>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace {

using namespace fluxo;

// The archive window open in the main window's area.
RecordWindow *arquivador() {
  for (QWidget *t : QApplication::topLevelWidgets())
    for (RecordWindow *r : t->findChildren<RecordWindow *>())
      if (r->objectName() == QLatin1String("frmArquivador"))
        return r;
  return nullptr;
}

class ArquivadorFluxo : public ArranqueComAnos {
protected:
  static void SetUpTestSuite() { fluxo::registaUmaVez(Aplicacao::registaModulos); }

  // The document database beside the installation's, its tables made and the user known to it.
  QString baseDocumentos(const QString &codigo) {
    const QString nome = testdb::uniqueName(QStringLiteral("dca")).toLower();
    basesCriadas << nome;
    const QString ligacao = CV2004RotinasBase::DecifraSenhaLigacao(
        CV2004RotinasBase::LigacaoComBase(Sessao::atual().LigacaoPrincipal, nome));
    QString erro;
    auto c = DbConnection::open(ligacao, {}, &erro, true);
    EXPECT_TRUE(c) << erro.toStdString();
    if (!c)
      return {};
    EXPECT_TRUE(SchemaCatalogue::of(DatabaseKind::Documents).createDatabase(*c, &erro, *Sessao::atual().relogio))
        << erro.toStdString();
    const QString cod = codigo.toUpper();
    Cls2001Criptar p;
    p.DoEncrypta(QStringLiteral("1111"), cod);
    Cls2001Criptar n;
    n.DoEncrypta(QStringLiteral("010"), cod);
    EXPECT_TRUE(
        c->exec(QStringLiteral("INSERT INTO Users (CodUsr, NomeUsr, NumUsr, NivelUsr, Permissoes, CtrlUsr) "
                               "VALUES (?, ?, ?, ?, ?, ?)"),
                {cod, cod, Utilizadores::CifraCodigo(cod), n.texto(), QStringLiteral("1111"), p.CodigoSeguranca()}))
        << c->lastError().toStdString();
    EXPECT_TRUE(c->exec(QStringLiteral("INSERT INTO PlicAtalho (DescAtalho, AppAtalho, TabAtalho, BDAtalho) VALUES "
                                       "('Funcionários', 3, 1, ?)"),
                        {ClsAppContexto::atual().BaseDados()}));
    return nome;
  }

  static void configura(frmMain &m, const QString &bd) {
    modal([&] { m.clicaMenu(QStringLiteral("mnuCFGGeral"), 16); },
          [&](QWidget *w) {
            ASSERT_NE(w, nullptr);
            controlo<QTabWidget>(w, QStringLiteral("SSTabulador"))->setCurrentIndex(4);
            auto *gere = controlo<QCheckBox>(w, QStringLiteral("ChkGereDoc"));
            if (!gere->isChecked())
              QTest::mouseClick(gere, Qt::LeftButton, {}, QPoint(6, gere->height() / 2));
            escreve(controlo<QLineEdit>(w, QStringLiteral("NomeBD_0")), bd);
            QTest::mouseClick(controlo<QPushButton>(w, QStringLiteral("btGravar")), Qt::LeftButton);
            QTest::mouseClick(controlo<QPushButton>(w, QStringLiteral("btSair")), Qt::LeftButton);
          });
  }

  // The installation's company with its year entered, its document database
  // made and configured, and the clerk managing the archive with every
  // document option.
  void preparaArquivo(frmMain &m, ScriptedDialogs &dialogos, QString &docs) {
    const QString ano = testdb::uniqueName(QStringLiteral("dca"));
    basesCriadas << ano;
    dialogos.acknowledge(QStringLiteral("Operação foi concluída com sucesso."));
    empresaComAno(m, ano);
    if (::testing::Test::HasFatalFailure())
      return;
    entra(m, QStringLiteral("PAD1"), QStringLiteral("2026"));
    docs = baseDocumentos(cls2004UserGab::atual().Codigo());
    ASSERT_FALSE(docs.isEmpty());
    cls2004UserGab::atual().setGerirDoc(true);
    configura(m, docs);
    ASSERT_TRUE(Aplicacao::LigaGestaoDocumental());
    // The clerk holds the document options: new documents, changes, deletes.
    cls2004UserGab::atual().setPropriedadesPlic(QString(40, QLatin1Char('1')));
  }
};

// The clerk's walk through the documents of his employee, step by step: the
// document database, the employee window and its documents key, the archive
// window, the contract filed for him, the other document beside it and the
// employee it is linked to.
struct DocumentosDoFuncionario {
  DocumentosDoFuncionario(frmMain &m, ScriptedDialogs &dialogos, const QString &docs)
      : m(m), dialogos(dialogos), docs(docs) {}

  frmMain &m;
  ScriptedDialogs &dialogos;
  const QString docs;
  std::unique_ptr<DbConnection> d;
  QPointer<RecordWindow> f, a;
  QAction *doc = nullptr;
  qint32 id = 0, outro = 0, ana = 0;
  ClsPlicEditSys conteudos;

  int contaDocs(const QString &sql, const QVariantList &v) { return d->scalar(sql, v).toInt(); }

  void arquivaUmDocumentoNovo() {
    {
      auto a = DbConnection::open(Sessao::atual().LigacaoAno);
      ASSERT_TRUE(a);
      ASSERT_TRUE(a->exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('7', 'Rui Costa')")));
    }
    f = abreRegisto(m, QStringLiteral("mnuOpFunc"), 2, QStringLiteral("Funcionario"));
    ASSERT_NE(f, nullptr);
    doc = f->Tecla(QStringLiteral("DOC+"));
    ASSERT_TRUE(doc && doc->isVisible());
    doc->trigger();
    a = arquivador();
    ASSERT_NE(a, nullptr) << "the archive did not open";
    EXPECT_NE(qobject_cast<QMdiSubWindow *>(a->parentWidget()), nullptr);
    EXPECT_EQ(a->Grelha()->rowCount(), 0);
    // The employee has no document yet: the list's keys are on all the same, Eliminar by the clerk's right.
    for (const char *chave :
         {"NOVO", "ELIMINAR", "REFRESCAR", "OPGRELHA", "PROCURAR", "FILTRAR", "PREVIEW", "IMPRIMIR", "LAYOUT"}) {
      QAction *tecla = a->Tecla(QString::fromLatin1(chave));
      ASSERT_NE(tecla, nullptr) << chave;
      EXPECT_TRUE(tecla->isEnabled()) << chave;
    }
    // The toolbar shows only the key to the other face: FICHA on the list, LISTAR on the card.
    const auto faces = [&] {
      return QString::number(a->Tecla(QStringLiteral("FICHA"))->isVisible()) +
             QString::number(a->Tecla(QStringLiteral("LISTAR"))->isVisible());
    };
    EXPECT_EQ(faces(), QStringLiteral("10"));
    // Each item of the side bar's card and list groups shows a picture of its own key: the main window's
    // shared one, or the archive's own for the keys the shared ones leave out (no detail list here, so no
    // "Associados").
    ASSERT_NE(a->Barra(), nullptr);
    EXPECT_EQ(imagensbarra::Linhas(imagensbarra::ImagensDaBarra(*a->Barra(), {"FICHA", "LISTA"})),
              imagensbarra::Linhas({"FICHA/GERAL GERAL shared", "FICHA/DOCVERSAO DOCVERSAO own",
                                    "FICHA/DOCANEXO DOCANEXO own", "FICHA/DOCATALHO DOCATALHO own",
                                    "LISTA/DATA DATA shared", "LISTA/GRUPO GRUPO shared", "LISTA/ABRIR ABRIR shared",
                                    "LISTA/FECHAR FECHAR shared", "LISTA/VERDOC VERDOC own"}));
    // The shortcuts navigator shows by itself, the employees' shortcut chosen.
    auto *navegador = controlo<QTreeWidget>(a, QStringLiteral("Navegador"));
    ASSERT_TRUE(espera([&] { return navegador->isVisible(); }));
    ASSERT_NE(navegador->currentItem(), nullptr);
    EXPECT_TRUE(navegador->currentItem()->text(0).startsWith(QStringLiteral("Funcionários")));
    // A new document for the employee, saved: it has no number before its save.
    a->Tecla(QStringLiteral("NOVO"))->trigger();
    ASSERT_TRUE(a->EmInsercao());
    EXPECT_EQ(a->Codigo()->text(), QString());
    EXPECT_EQ(faces(), QStringLiteral("01"));
    // The links tab's three buttons are pictures.
    for (const char *nome : {"botao_6", "botao_7", "botao_8"}) {
      auto *b = controlo<QPushButton>(a, QString::fromLatin1(nome));
      EXPECT_TRUE(b->text().isEmpty() && !b->icon().isNull()) << nome;
    }
    // So is the permission panel's button; "Adicionar" shows the attachments' picture beside its caption.
    EXPECT_TRUE(controlo<QPushButton>(a, QStringLiteral("btUser"))->text().isEmpty());
    EXPECT_FALSE(controlo<QPushButton>(a, QStringLiteral("btUser"))->icon().isNull());
    EXPECT_FALSE(controlo<QPushButton>(a, QStringLiteral("btFile_6"))->icon().isNull());
    auto *descricao = controlo<QLineEdit>(a, QStringLiteral("EcrTxt_0"));
    descricao->setFocus();
    QTest::keyClicks(descricao, QStringLiteral("Contrato de trabalho"));
    EXPECT_TRUE(a->DadosAlterados());
    ASSERT_TRUE(a->Botao(0)->isEnabled());
    ASSERT_TRUE(a->Botao(0)->isVisible());
    QTest::mouseClick(a->Botao(0), Qt::LeftButton);
    ASSERT_EQ(a->Modo(), 3);
    id = a->IdRegisto().toInt();
    qobject_cast<QMdiSubWindow *>(a->parentWidget())->close();
    ASSERT_TRUE(espera([&] { return a.isNull(); }));
  }

  void reabreNoFuncionario() {
    // The employee window closed and opened again: its document key still opens the archive on him.
    qobject_cast<QMdiSubWindow *>(f->parentWidget())->close();
    ASSERT_TRUE(espera([&] { return f.isNull(); }));
    f = abreRegisto(m, QStringLiteral("mnuOpFunc"), 2, QStringLiteral("Funcionario"));
    ASSERT_NE(f, nullptr);
    doc = f->Tecla(QStringLiteral("DOC+"));
    // An archive that cannot open is told as such.
    {
      const Arquivador::Abridor instalado = Arquivador::AbridorJanela();
      Arquivador::AbridorJanela() = [](const Arquivador::Abertura &, QWidget *) { return false; };
      dialogos.answerError(false, QStringLiteral("FALHA OA CARREGAR LISTA DE DOCUMENTOS"));
      doc->trigger();
      Arquivador::AbridorJanela() = instalado;
      EXPECT_EQ(dialogos.pending(), 0);
      EXPECT_EQ(arquivador(), nullptr);
    }
    // Opened again on the employee: the document is his.
    doc->trigger();
    a = arquivador();
    ASSERT_NE(a, nullptr);
    a->Grelha()->fetchAll();
    ASSERT_EQ(a->Grelha()->rowCount(), 1);
    EXPECT_EQ(a->ValorColunaLista(QStringLiteral("IdPlic")).toInt(), id);
    a->MudaEcra();
    EXPECT_EQ(controlo<QLineEdit>(a, QStringLiteral("EcrTxt_0"))->text(), QStringLiteral("Contrato de trabalho"));
    qobject_cast<QMdiSubWindow *>(a->parentWidget())->close();
    espera([&] { return a.isNull(); });
  }

  void guardaConteudosEOutroDocumento() {
    // The document with stored contents (as a loaded file leaves it), a second one beside it.
    d = DbConnection::open(CV2004RotinasBase::DecifraSenhaLigacao(
        CV2004RotinasBase::LigacaoComBase(Sessao::atual().LigacaoPrincipal, docs)));
    ASSERT_TRUE(d);
    ASSERT_TRUE(conteudos.GravaConteudo(*d, ClsPlicEditSys::TipoDocumento, docs, id, "contrato assinado", false))
        << conteudos.Mensagem().toStdString();
    ASSERT_TRUE(
        d->exec(QStringLiteral("UPDATE Plic SET FilePlic = 1, TipoPlic = 'txt', BD = ? WHERE IdPlic = ?"), {docs, id}));
    outro = d->insertReturningId(QStringLiteral("INSERT INTO Plic (DescPlic, DtPlic, TipoPlic, BD, FilePlic) VALUES "
                                                "('Recibo', ?, 'txt', ?, 1)"),
                                 {Sessao::atual().DataTrabalho, docs}, "IdPlic")
                .toInt();
    ASSERT_TRUE(d->exec(QStringLiteral("UPDATE Plic SET CodPlic = IdPlic WHERE IdPlic = ?"), {outro}));
    ASSERT_TRUE(d->exec(QStringLiteral("INSERT INTO PlicLiga (IdPlic, IdRef, IdAtalho) SELECT ?, IdRef, IdAtalho "
                                       "FROM PlicLiga WHERE IdPlic = ?"),
                        {outro, id}));
    ASSERT_TRUE(conteudos.GravaConteudo(*d, ClsPlicEditSys::TipoDocumento, docs, outro, "recibo", false));
    // The contract in a folder; another employee in the main database's registry, to be linked.
    ASSERT_TRUE(d->exec(QStringLiteral("INSERT INTO PlicPasta (CodPasta, DescPasta, PermiPasta) VALUES ('C', "
                                       "'Contratos', 0)")));
    ASSERT_TRUE(d->exec(
        QStringLiteral("UPDATE Plic SET IdPasta = (SELECT MAX(IdPasta) FROM PlicPasta) WHERE IdPlic = ?"), {id}));
    {
      auto principal = DbConnection::open(Sessao::atual().LigacaoPrincipal);
      ASSERT_TRUE(principal);
      ana = principal
                ->insertReturningId(QStringLiteral("INSERT INTO Pessoa (IdEmp, IdPessoa, NumPessoa, NomePessoa) "
                                                   "VALUES (?, 99, '8', 'Ana Lopes')"),
                                    {ClsAppContexto::atual().AppEmpID()}, QStringLiteral("IdFuncionario"))
                .toInt();
      ASSERT_GT(ana, 0) << principal->lastError().toStdString();
    }
  }

  void gravaNotasEUmaVersao() {
    // The archive again: notes saved on the card, the document exported and e-mailed, the other deleted.
    doc->trigger();
    a = arquivador();
    ASSERT_NE(a, nullptr);
    a->Grelha()->fetchAll();
    ASSERT_EQ(a->Grelha()->rowCount(), 2);
    const int linha =
        a->Grelha()->findRow(QStringLiteral("IdPlic"), [this](const QVariant &v) { return v.toInt() == id; });
    ASSERT_GE(linha, 0);
    a->Grelha()->setCurrentRow(linha);
    a->MudaEcra();
    auto *notas = controlo<QPlainTextEdit>(a, QStringLiteral("EcrTxt_2"));
    notas->setFocus();
    QTest::keyClicks(notas, QStringLiteral("Assinado"));
    QTest::mouseClick(a->Botao(0), Qt::LeftButton);
    ASSERT_EQ(a->Modo(), 3);
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT ObsPlic FROM Plic WHERE IdPlic = ?"), {id}).toString(),
              QStringLiteral("Assinado"));

    // A version of the stored contents, with its notes.
    modal([&] { controlo<QPushButton>(a, QStringLiteral("btFile_5"))->click(); },
          [&](QWidget *w) {
            ASSERT_NE(w, nullptr);
            escreve(controlo<QLineEdit>(w, QStringLiteral("EcrTxt0")), QStringLiteral("Antes de assinar"));
            QTest::mouseClick(controlo<QPushButton>(w, QStringLiteral("botao0")), Qt::LeftButton);
          });
    EXPECT_EQ(contaDocs(QStringLiteral("SELECT COUNT(*) FROM PlicVersao WHERE IdPlic = ? AND ObsVersao = 'Antes de "
                                       "assinar' AND NumVersao = 1"),
                        {id}),
              1);
  }

  void anexaLigaEExporta() {
    QTemporaryDir pasta;
    // An attachment from a file, saved with the card, and a link to the other employee, written at once.
    const QString bilhete = pasta.filePath(QStringLiteral("bilhete.pdf"));
    {
      QFile b(bilhete);
      ASSERT_TRUE(b.open(QIODevice::WriteOnly));
      b.write("%PDF-1.4 bilhete");
    }
    CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
      p.nomeFicheiro = bilhete;
      return true;
    });
    auto *pastas = controlo<QTabWidget>(a, QStringLiteral("EcrTab"));
    pastas->setCurrentIndex(1);
    controlo<QRadioButton>(a, QStringLiteral("OptLista_1"))->setChecked(true);
    modal([&] { controlo<QPushButton>(a, QStringLiteral("btFile_6"))->click(); },
          [&](QWidget *w) {
            ASSERT_NE(w, nullptr);
            QTest::mouseClick(controlo<QPushButton>(w, QStringLiteral("btFile_0")), Qt::LeftButton);
            QTest::mouseClick(controlo<QPushButton>(w, QStringLiteral("botao_0")), Qt::LeftButton);
          });
    CV2004CommonDlg::definirDialogoFicheiro({});
    pastas->setCurrentIndex(2);
    modal([&] { controlo<QPushButton>(a, QStringLiteral("botao_6"))->click(); },
          [&](QWidget *w) {
            ASSERT_NE(w, nullptr);
            auto *arvore = controlo<QTreeWidget>(w, QStringLiteral("ArvAtalhos"));
            QTreeWidgetItem *no = arvore->topLevelItem(0);
            while (no && no->childCount() > 0)
              no = no->child(0);
            ASSERT_NE(no, nullptr);
            arvore->setCurrentItem(no);
            QTest::mouseClick(controlo<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
            auto *grelha = controlo<QTableWidget>(w, QStringLiteral("GridSel"));
            for (int r = 0; r < grelha->rowCount(); ++r)
              for (int k = 0; k < grelha->columnCount(); ++k)
                if (grelha->item(r, k) && grelha->item(r, k)->text() == QStringLiteral("Ana Lopes"))
                  grelha->selectRow(r);
            QTest::mouseClick(controlo<QPushButton>(w, QStringLiteral("OKButton")), Qt::LeftButton);
          });
    EXPECT_EQ(contaDocs(QStringLiteral("SELECT COUNT(*) FROM PlicLiga WHERE IdPlic = ? AND IdRef = ?"), {id, ana}), 1);
    QTest::mouseClick(a->Botao(0), Qt::LeftButton);
    ASSERT_EQ(a->Modo(), 3);
    EXPECT_EQ(
        contaDocs(QStringLiteral("SELECT COUNT(*) FROM PlicAnexo WHERE IdPlic = ? AND NomeAnexo = 'bilhete'"), {id}),
        1);
    EXPECT_EQ(contaDocs(QStringLiteral("SELECT COUNT(*) FROM Anexo WHERE IdPlic = ?"), {id}), 1);
    EXPECT_EQ(contaDocs(QStringLiteral("SELECT COUNT(*) FROM PlicLiga WHERE IdPlic = ? AND IdRef = ?"), {id, ana}), 1);

    const QString destino = pasta.filePath(QStringLiteral("contrato.txt"));
    CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
      p.nomeFicheiro = destino;
      return true;
    });
    controlo<QPushButton>(a, QStringLiteral("btFile_4"))->click();
    CV2004CommonDlg::definirDialogoFicheiro({});
    QFile exportado(destino);
    ASSERT_TRUE(exportado.open(QIODevice::ReadOnly));
    EXPECT_EQ(exportado.readAll(), "contrato assinado");
  }

  void enviaPorEmail() {
    // E-mailed to a local stand-in, to the address picked from a list of the year.
    {
      auto ano = DbConnection::open(Sessao::atual().LigacaoAno);
      ASSERT_TRUE(ano);
      ListasEmail::Lista lista;
      lista.DescLista = QStringLiteral("Funcionários");
      lista.SQLLista = QStringLiteral("SELECT NomePessoa AS TITULO, 'rh@exemplo.pt' AS EMail FROM Funcionario");
      QString erro;
      ASSERT_TRUE(ListasEmail::Grava(*ano, lista, cls2004UserGab::atual().Codigo(), *Sessao::atual().relogio, erro))
          << erro.toStdString();
    }
    // The desktop's mail client: a stand-in that writes each argument on a line.
    QTemporaryDir pasta;
    const QString programa = pasta.filePath(QStringLiteral("xdg-email")),
                  argumentos = pasta.filePath(QStringLiteral("args.txt"));
    {
      QFile f(programa);
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
      f.write(QStringLiteral("#!/bin/sh\nfor a in \"$@\"; do printf '%s\\n' \"$a\"; done > '%1'\n")
                  .arg(argumentos)
                  .toUtf8());
      f.close();
      f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    const QString programaAntes = Cls07Email::Programa();
    const auto repoe = qScopeGuard([&] { Cls07Email::Programa() = programaAntes; });
    Cls07Email::Programa() = programa;
    modal([&] { controlo<QPushButton>(a, QStringLiteral("btFile_3"))->click(); },
          [&](QWidget *w) {
            ASSERT_NE(qobject_cast<frm07ListaEnderecos *>(w), nullptr);
            // Its toolbar's keys show the main window's pictures; the grouping key, a check key, none.
            auto *tbar = controlo<QToolBar>(w, QStringLiteral("TBar"));
            for (const char *chave : {"SELECCIONAR", "ELIMINAR", "PROCURAR", "MOVETOP", "HELP", "SAIR"}) {
              auto *a = tbar->findChild<QAction *>(QString::fromLatin1(chave));
              ASSERT_NE(a, nullptr) << chave;
              EXPECT_FALSE(a->icon().isNull()) << chave;
              EXPECT_EQ(a->icon().cacheKey(),
                        CV2004RotinasBase::ListaImgGlobal().value(QString::fromLatin1(chave)).cacheKey())
                  << chave;
            }
            EXPECT_TRUE(tbar->findChild<QAction *>(QStringLiteral("AGRUPAR"))->icon().isNull());
            auto *listas = controlo<QComboBox>(w, QStringLiteral("Listas"));
            espera([&] { return listas->view()->isVisible(); });
            listas->hidePopup();
            listas->setCurrentIndex(0);
            QTest::mouseClick(controlo<QPushButton>(w, QStringLiteral("Command1")), Qt::LeftButton);
            auto *grid = controlo<LayoutGrid>(w, QStringLiteral("GridDados"));
            ASSERT_EQ(grid->rowCount(), 1);
            grid->setCurrentRow(0);
            QTest::mouseClick(controlo<QPushButton>(w, QStringLiteral("btEnviar_0")), Qt::LeftButton);
            QTest::mouseClick(controlo<QPushButton>(w, QStringLiteral("Botao_0")), Qt::LeftButton);
          });
    QFile f(argumentos);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QStringList recebidos = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    ASSERT_GE(recebidos.size(), 3);
    EXPECT_EQ(recebidos.mid(0, 3), (QStringList{"--utf8", "--to", "rh@exemplo.pt"}));
    EXPECT_TRUE(recebidos.contains(QStringLiteral("Documento em anexo")));
  }

  void navegaEEliminaOOutro() {
    // Back on the list, the navigator walks to the contract's folder, then gives the whole list back.
    QTest::mouseClick(a->Botao(5), Qt::LeftButton);
    ASSERT_FALSE(a->FichaVisivel());
    auto *navegador = controlo<QTreeWidget>(a, QStringLiteral("Navegador"));
    ASSERT_TRUE(espera([&] { return navegador->isVisible(); }));
    controlo<QPushButton>(a, QStringLiteral("btClose_1"))->click();
    EXPECT_EQ(controlo<QLabel>(a, QStringLiteral("lblBtbar"))->text(), QStringLiteral("Pesquisa em Pastas"));
    QTreeWidgetItem *contratos = nullptr;
    for (int i = 0; i < navegador->topLevelItemCount(); ++i)
      if (navegador->topLevelItem(i)->text(0) == QStringLiteral("Contratos"))
        contratos = navegador->topLevelItem(i);
    ASSERT_NE(contratos, nullptr);
    QTest::mouseClick(navegador->viewport(), Qt::LeftButton, {}, navegador->visualItemRect(contratos).center());
    a->Grelha()->fetchAll();
    ASSERT_EQ(a->Grelha()->rowCount(), 1);
    EXPECT_EQ(a->ValorColunaLista(QStringLiteral("IdPlic")).toInt(), id);
    controlo<QPushButton>(a, QStringLiteral("btClose_0"))->click();
    a->Grelha()->fetchAll();
    ASSERT_EQ(a->Grelha()->rowCount(), 2);

    // The other document deleted from the list: its row and contents go.
    const int outra =
        a->Grelha()->findRow(QStringLiteral("IdPlic"), [this](const QVariant &v) { return v.toInt() == outro; });
    ASSERT_GE(outra, 0);
    a->Grelha()->setCurrentRow(outra);
    dialogos.answer(true, QStringLiteral("Confirma"));
    EXPECT_TRUE(a->EliminarFicha());
    EXPECT_EQ(contaDocs(QStringLiteral("SELECT COUNT(*) FROM Plic WHERE IdPlic = ?"), {outro}), 0);
    EXPECT_EQ(contaDocs(QStringLiteral("SELECT COUNT(*) FROM Documento WHERE IdPlic = ?"), {outro}), 0);
    EXPECT_EQ(contaDocs(QStringLiteral("SELECT COUNT(*) FROM Documento WHERE IdPlic = ?"), {id}), 1);
    qobject_cast<QMdiSubWindow *>(a->parentWidget())->close();
    espera([&] { return a.isNull(); });
  }

  void reservadoFicaDeFora() {
    // A document reserved to its own grants (none for the clerk), once he no longer manages the archive.
    const qint32 reservado =
        d->insertReturningId(QStringLiteral("INSERT INTO Plic (DescPlic, DtPlic, TipoPlic, BD, FilePlic, PermiPlic) "
                                            "VALUES ('Reservado', ?, 'txt', ?, 1, 3)"),
                             {Sessao::atual().DataTrabalho, docs}, "IdPlic")
            .toInt();
    ASSERT_TRUE(d->exec(QStringLiteral("UPDATE Plic SET CodPlic = IdPlic WHERE IdPlic = ?"), {reservado}));
    ASSERT_TRUE(d->exec(QStringLiteral("INSERT INTO PlicLiga (IdPlic, IdRef, IdAtalho) SELECT ?, IdRef, IdAtalho "
                                       "FROM PlicLiga WHERE IdPlic = ? AND IdRef <> ?"),
                        {reservado, id, ana}));
    ASSERT_TRUE(conteudos.GravaConteudo(*d, ClsPlicEditSys::TipoDocumento, docs, reservado, "reservado", false));
    {
      const QString cod = cls2004UserGab::atual().Codigo().toUpper();
      Cls2001Criptar n;
      n.DoEncrypta(QStringLiteral("000"), cod);
      ASSERT_TRUE(d->exec(QStringLiteral("UPDATE Users SET NivelUsr = ? WHERE CodUsr = ?"), {n.texto(), cod}));
    }
    ASSERT_TRUE(Aplicacao::LigaGestaoDocumental());
    ASSERT_FALSE(cls2004UserGab::atual().GestorPlic());
    doc->trigger();
    a = arquivador();
    ASSERT_NE(a, nullptr);
    auto *navegador = controlo<QTreeWidget>(a, QStringLiteral("Navegador"));
    ASSERT_TRUE(espera([&] { return navegador->isVisible(); }));
    a->Grelha()->fetchAll();
    ASSERT_EQ(a->Grelha()->rowCount(), 1);
    EXPECT_EQ(a->ValorColunaLista(QStringLiteral("IdPlic")).toInt(), id);
    qobject_cast<QMdiSubWindow *>(a->parentWidget())->close();
    espera([&] { return a.isNull(); });
    f->close();
    EXPECT_EQ(dialogos.pending(), 0);
  }
};

// The scan's walk, step by step: the document database, the employee's key
// in the registry, the scan as read from its file, its connection, the
// employee window and its documents key, the archive window, and the reader
// of the stored contents.
struct DigitalizacaoDoFuncionario {
  DigitalizacaoDoFuncionario(frmMain &m, ScriptedDialogs &dialogos, QTemporaryDir &tmp, const QString &docs)
      : m(m), dialogos(dialogos), tmp(tmp), docs(docs) {}

  frmMain &m;
  ScriptedDialogs &dialogos;
  QTemporaryDir &tmp;
  const QString docs;
  qint32 idFuncionario = 0, id = 0;
  QByteArray digitalizado;
  std::unique_ptr<DbConnection> d;
  QPointer<RecordWindow> f, a;
  QAction *doc = nullptr;
  ClsPlicEditSys leitor;
  QByteArray lido;

  void procuraOFuncionario() {
    {
      auto a = DbConnection::open(Sessao::atual().LigacaoAno);
      ASSERT_TRUE(a);
      ASSERT_TRUE(a->exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('7', 'Rui Costa')")));
      ClsPlicQvt registo;
      registo.setAdoCn(a.get());
      registo.setMasterBD(ClsAppContexto::atual().BaseDados());
      registo.setEmpresaID(ClsAppContexto::atual().AppEmpID());
      ASSERT_TRUE(registo.VerificarLigacao()) << registo.Mensagem().toStdString();
      idFuncionario = registo.ProcuraFuncionarioID(
          a->scalar(QStringLiteral("SELECT IdPessoa FROM Funcionario WHERE NumPessoa = '7'")).toInt());
      ASSERT_GT(idFuncionario, 0) << registo.Mensagem().toStdString();
    }
  }

  void digitalizaEArquiva() {
    // Two pages scanned into one PDF, filed for him through the employees' shortcut.
    saneteste::backends("test\n");
    QString pdf;
    {
      DigitalizacaoSane s(tmp.path(), QStringLiteral("9"));
      ASSERT_TRUE(s.Adquirir(QStringLiteral("test:0"), {{QStringLiteral("resolution"), QStringLiteral("25")}}))
          << s.Mensagem().toStdString();
      ASSERT_TRUE(s.Adquirir(QStringLiteral("test:0"), {{QStringLiteral("resolution"), QStringLiteral("25")}}));
      ASSERT_TRUE(s.FazPdf(pdf));
    }
    {
      QFile p(pdf);
      ASSERT_TRUE(p.open(QIODevice::ReadOnly));
      digitalizado = p.readAll();
    }
    d = DbConnection::open(CV2004RotinasBase::DecifraSenhaLigacao(
        CV2004RotinasBase::LigacaoComBase(Sessao::atual().LigacaoPrincipal, docs)));
    ASSERT_TRUE(d);
    {
      clsPlicGere g;
      g.setAdoCn(d.get());
      g.Inicializa(docs, docs, d->scalar(QStringLiteral("SELECT MIN(IdAtalho) FROM PlicAtalho")).toInt(), 0, 0, 0,
                   tmp.path());
      ASSERT_TRUE(g.Inserir(idFuncionario, 0, QStringLiteral("Digitalização"), pdf, QStringLiteral("PDF"), true))
          << g.Mensagem().toStdString();
      id = g.IdDocumento();
    }
  }

  void abreAFichaDoFuncionario() {
    // His card, from the menu: he has documents.
    f = abreRegisto(m, QStringLiteral("mnuOpFunc"), 2, QStringLiteral("Funcionario"));
    ASSERT_NE(f, nullptr);
    f->Tecla(QStringLiteral("FICHA"))->trigger();
    QApplication::processEvents();
    escreve(f->Codigo(), QStringLiteral("7"), true);
    QApplication::processEvents();
    ASSERT_EQ(f->Modo(), 3);
    doc = f->Tecla(QStringLiteral("DOC+"));
    ASSERT_TRUE(doc && doc->isVisible());
    const ButtonBarItem *item =
        f->Barra() ? f->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("TABDOC")) : nullptr;
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->iconKey, QStringLiteral("SIMDOC"));
  }

  void vePaginasNoVisor() {
    // The archive lists it; the viewer shows its two pages.
    doc->trigger();
    a = arquivador();
    ASSERT_NE(a, nullptr);
    a->Grelha()->fetchAll();
    ASSERT_EQ(a->Grelha()->rowCount(), 1);
    EXPECT_EQ(a->ValorColunaLista(QStringLiteral("IdPlic")).toInt(), id);
    int paginas = 0;
    QTimer::singleShot(0, [&] {
      auto *v = qobject_cast<frmVerDocPDF *>(QApplication::activeModalWidget());
      ASSERT_NE(v, nullptr);
      paginas = v->Paginas();
      v->findChild<QAction *>(QStringLiteral("EXIT"))->trigger();
    });
    ClsPlicEditSys vista;
    vista.setDirTmp(tmp.path());
    ASSERT_TRUE(vista.MostraAnexoPDF(*d, id, docs, QStringLiteral("Digitalização"))) << vista.Mensagem().toStdString();
    EXPECT_EQ(paginas, 2);
  }

  void substituiNaFicha() {
    // Replaced on the card by another file: the contents change in place and no version is kept.
    a->MudaEcra();
    ASSERT_EQ(a->IdRegisto().toInt(), id);
    const QString novo = tmp.filePath(QStringLiteral("assinado.pdf"));
    {
      QFile n(novo);
      ASSERT_TRUE(n.open(QIODevice::WriteOnly));
      n.write("%PDF-1.4 assinado");
    }
    CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
      p.nomeFicheiro = novo;
      return true;
    });
    modal([&] { controlo<QPushButton>(a, QStringLiteral("btFile_0"))->click(); },
          [&](QWidget *w) {
            ASSERT_NE(w, nullptr);
            QTest::mouseClick(controlo<QPushButton>(w, QStringLiteral("btFile_0")), Qt::LeftButton);
            QTest::mouseClick(controlo<QPushButton>(w, QStringLiteral("botao_0")), Qt::LeftButton);
          });
    CV2004CommonDlg::definirDialogoFicheiro({});
    QTest::mouseClick(a->Botao(0), Qt::LeftButton);
    ASSERT_EQ(a->Modo(), 3);
    leitor.setDirTmp(tmp.path());
    ASSERT_TRUE(leitor.GetDocumento(*d, ClsPlicEditSys::TipoDocumento, docs, id, lido, false, false));
    EXPECT_EQ(lido, QByteArray("%PDF-1.4 assinado"));
    EXPECT_EQ(d->scalar(QStringLiteral("SELECT COUNT(*) FROM PlicVersao WHERE IdPlic = ?"), {id}).toInt(), 0);
    qobject_cast<QMdiSubWindow *>(a->parentWidget())->close();
    espera([&] { return a.isNull(); });
  }

  void reservaAosSeus() {
    // Reserved to its own grants (none for the clerk), once he no longer manages the archive.
    ASSERT_TRUE(d->exec(QStringLiteral("UPDATE Plic SET PermiPlic = 3 WHERE IdPlic = ?"), {id}));
    {
      const QString cod = cls2004UserGab::atual().Codigo().toUpper();
      Cls2001Criptar n;
      n.DoEncrypta(QStringLiteral("000"), cod);
      ASSERT_TRUE(d->exec(QStringLiteral("UPDATE Users SET NivelUsr = ? WHERE CodUsr = ?"), {n.texto(), cod}));
    }
    ASSERT_TRUE(Aplicacao::LigaGestaoDocumental());
    ASSERT_FALSE(cls2004UserGab::atual().GestorPlic());
    doc->trigger();
    a = arquivador();
    ASSERT_NE(a, nullptr);
    a->Grelha()->fetchAll();
    EXPECT_EQ(a->Grelha()->rowCount(), 0);
    qobject_cast<QMdiSubWindow *>(a->parentWidget())->close();
    espera([&] { return a.isNull(); });
    f->close();
    EXPECT_EQ(dialogos.pending(), 0);
  }
};

TEST_P(ArquivadorFluxo, FromTheEmployeesDocumentsKeyTheClerkWorksHisDocuments) {
  ScriptedDialogs dialogos;
  JanelasReais janelas;
  janelas.trabalho = [&](frmMain &m) {
    QString docs;
    ASSERT_NO_FATAL_FAILURE(preparaArquivo(m, dialogos, docs));
    DocumentosDoFuncionario p(m, dialogos, docs);
    ASSERT_NO_FATAL_FAILURE(p.arquivaUmDocumentoNovo());
    ASSERT_NO_FATAL_FAILURE(p.reabreNoFuncionario());
    ASSERT_NO_FATAL_FAILURE(p.guardaConteudosEOutroDocumento());
    ASSERT_NO_FATAL_FAILURE(p.gravaNotasEUmaVersao());
    ASSERT_NO_FATAL_FAILURE(p.anexaLigaEExporta());
    ASSERT_NO_FATAL_FAILURE(p.enviaPorEmail());
    ASSERT_NO_FATAL_FAILURE(p.navegaEEliminaOOutro());
    p.reservadoFicaDeFora();
  };
  EXPECT_EQ(Qvt2004Principal::Arranque(janelas), 0);
  ClsPlicTabelas::global().setBD(QString());
  ClsAppContexto::atual().setPlicON(false);
}

// A scan for an employee, from configuring to keeping it from others: the
// document database named in the settings from the menu; two pages scanned
// from SANE's test backend filed as a PDF linked to the employee (as the
// scan-and-file does); his card, from the menu, shows that he has documents;
// the archive from his documents key lists it; the viewer shows its two pages;
// a new file loaded on the card replaces it and the scan is kept as its
// version, both reading back byte for byte; once reserved to its own grants
// and the clerk no longer managing the archive, he neither sees nor opens it.
TEST_P(ArquivadorFluxo, AScanFiledForTheEmployeeIsSeenViewedReplacedAndKeptFromOthers) {
  QV_SANE_TESTE_FORA_DOS_SANITIZADORES();
  ScriptedDialogs dialogos;
  JanelasReais janelas;
  QTemporaryDir tmp;
  ASSERT_TRUE(tmp.isValid());
  janelas.trabalho = [&](frmMain &m) {
    QString docs;
    ASSERT_NO_FATAL_FAILURE(preparaArquivo(m, dialogos, docs));
    DigitalizacaoDoFuncionario p(m, dialogos, tmp, docs);
    ASSERT_NO_FATAL_FAILURE(p.procuraOFuncionario());
    ASSERT_NO_FATAL_FAILURE(p.digitalizaEArquiva());
    ASSERT_NO_FATAL_FAILURE(p.abreAFichaDoFuncionario());
    ASSERT_NO_FATAL_FAILURE(p.vePaginasNoVisor());
    ASSERT_NO_FATAL_FAILURE(p.substituiNaFicha());
    p.reservaAosSeus();
  };
  EXPECT_EQ(Qvt2004Principal::Arranque(janelas), 0);
  ClsPlicTabelas::global().setBD(QString());
  ClsAppContexto::atual().setPlicON(false);
}

QV_INSTANTIATE_DB_TEST(ArquivadorFluxo);

} // namespace
