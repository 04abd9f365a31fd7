// Document management configured from the application settings, on the
// program's own wiring and both engines: the supervisor ticks it on and names
// the document database in "Dados da Aplicação"; the log-in's step makes that
// database the program's and connects the user to it; the employee window,
// opened from its menu entry, then shows its document keys, and the card of
// an employee with a document linked to him shows that he has documents
// while another's shows none. Turned off again,
// the next log-in leaves no document database and the keys hidden.
#include "app/Aplicacao.h"

#include "app/Qvt2004Principal.h"
#include "app/frmMain.h"
#include "app/tests/ArranqueRealFixture.h"
#include "app/tests/FluxoApoio.h"
#include "core/Cls2001Criptar.h"
#include "core/ClsPlicTabelas.h"
#include "core/RotinasLigacao.h"
#include "core/Sessao.h"
#include "documents/ClsPlicQvt.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/ClsAppContexto.h"
#include "shell/Utilizadores.h"
#include "shell/cls2004GabSettings.h"
#include "shell/cls2004UserGab.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <gtest/gtest.h>

namespace {

using namespace fluxo;

class DocumentosDefinicoesFluxo : public ArranqueComAnos {
protected:
  static void SetUpTestSuite() { fluxo::registaUmaVez(Aplicacao::registaModulos); }

  // The document database beside the installation's (a file of its folder, a
  // schema of its server), with its tables and the user known to it.
  QString baseDocumentos(const QString &codigo) {
    const QString nome = testdb::uniqueName(QStringLiteral("dcd")).toLower();
    basesCriadas << nome;
    const QString ligacao = CV2004RotinasBase::DecifraSenhaLigacao(
        CV2004RotinasBase::LigacaoComBase(Sessao::atual().LigacaoPrincipal, nome));
    ligacaoDocumentos = ligacao;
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
    return nome;
  }

  // "Dados da Aplicação" from its menu entry: document management ticked as
  // `liga` asks, the database box typed, saved.
  static void configura(frmMain &m, bool liga, const QString &bd) {
    modal([&] { m.clicaMenu(QStringLiteral("mnuCFGGeral"), 16); },
          [&](QWidget *w) {
            ASSERT_NE(w, nullptr);
            controlo<QTabWidget>(w, QStringLiteral("SSTabulador"))->setCurrentIndex(4);
            auto *gere = controlo<QCheckBox>(w, QStringLiteral("ChkGereDoc"));
            if (gere->isChecked() != liga)
              QTest::mouseClick(gere, Qt::LeftButton, {}, QPoint(6, gere->height() / 2));
            ASSERT_EQ(gere->isChecked(), liga);
            if (liga)
              escreve(controlo<QLineEdit>(w, QStringLiteral("NomeBD_0")), bd);
            QTest::mouseClick(controlo<QPushButton>(w, QStringLiteral("btGravar")), Qt::LeftButton);
            QTest::mouseClick(controlo<QPushButton>(w, QStringLiteral("btSair")), Qt::LeftButton);
          });
  }

  // "Dados da Aplicação" from its menu entry: what its document tab shows of
  // the document management's own settings (archive, authorisation, packing,
  // days and temporary folder), left without saving.
  static QString arquivoMostrado(frmMain &m) {
    QString visto;
    modal([&] { m.clicaMenu(QStringLiteral("mnuCFGGeral"), 16); },
          [&](QWidget *w) {
            ASSERT_NE(w, nullptr);
            controlo<QTabWidget>(w, QStringLiteral("SSTabulador"))->setCurrentIndex(4);
            visto = QStringLiteral("%1|%2|%3|%4|%5")
                        .arg(controlo<QLineEdit>(w, QStringLiteral("NomeBD_1"))->text())
                        .arg(controlo<QComboBox>(w, QStringLiteral("PermiDef"))->currentIndex())
                        .arg(controlo<QCheckBox>(w, QStringLiteral("EcrFlag_3"))->isChecked())
                        .arg(controlo<QSpinBox>(w, QStringLiteral("EcrDiasPlic"))->value())
                        .arg(controlo<QLineEdit>(w, QStringLiteral("PastaTmp"))->text());
            QTest::mouseClick(controlo<QPushButton>(w, QStringLiteral("btSair")), Qt::LeftButton);
          });
    return visto;
  }

  // The employee window from its menu entry: whether its list shows the
  // documents key (DOC+) and its card's side bar the documents item.
  static bool teclaDocumentos(frmMain &m) {
    QPointer<RecordWindow> f = abreRegisto(m, QStringLiteral("mnuOpFunc"), 2, QStringLiteral("Funcionario"));
    EXPECT_NE(f, nullptr);
    if (!f)
      return false;
    QAction *doc = f->Tecla(QStringLiteral("DOC+"));
    EXPECT_NE(doc, nullptr);
    const bool visivel = doc && doc->isVisible();
    const bool item = f->Barra() && f->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("TABDOC")) != nullptr;
    EXPECT_EQ(item, visivel);
    f->close();
    for (int i = 0; i < 300 && !f.isNull() && f->isVisible(); ++i)
      QTest::qWait(10);
    return visivel;
  }

  // The card of the employee of that number, from the window's menu entry:
  // whether it shows that he has documents (DOC+ and the side bar's SIMDOC)
  // or that he has none (DOC and NAODOC).
  static bool fichaComDocumentos(frmMain &m, const QString &numero) {
    // The window closed before is gone first, so that the menu opens a new one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QPointer<RecordWindow> f = abreRegisto(m, QStringLiteral("mnuOpFunc"), 2, QStringLiteral("Funcionario"));
    EXPECT_NE(f, nullptr);
    if (!f)
      return false;
    f->Tecla(QStringLiteral("FICHA"))->trigger();
    QApplication::processEvents();
    escreve(f->Codigo(), numero, true);
    QApplication::processEvents();
    EXPECT_EQ(f->Modo(), 3) << numero.toStdString();
    const bool mais = f->Tecla(QStringLiteral("DOC+"))->isVisible(), sem = f->Tecla(QStringLiteral("DOC"))->isVisible();
    EXPECT_NE(mais, sem) << numero.toStdString();
    const ButtonBarItem *item =
        f->Barra() ? f->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("TABDOC")) : nullptr;
    EXPECT_NE(item, nullptr);
    if (item) {
      EXPECT_EQ(item->iconKey, mais ? QStringLiteral("SIMDOC") : QStringLiteral("NAODOC")) << numero.toStdString();
    }
    f->close();
    for (int i = 0; i < 300 && !f.isNull(); ++i) {
      QTest::qWait(10);
      QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    return mais;
  }

  QString ligacaoDocumentos;
};

TEST_P(DocumentosDefinicoesFluxo, TheSupervisorConfiguresTheDocumentDatabaseAndTheEmployeeWindowShowsItsDocuments) {
  ScriptedDialogs dialogos;
  JanelasReais janelas;
  janelas.trabalho = [&](frmMain &m) {
    const QString ano = testdb::uniqueName(QStringLiteral("dca"));
    basesCriadas << ano;
    dialogos.acknowledge(QStringLiteral("Operação foi concluída com sucesso."));
    empresaComAno(m, ano);
    if (::testing::Test::HasFatalFailure())
      return;
    // Nothing configured: no document database, document management off.
    EXPECT_TRUE(ClsPlicTabelas::global().BD().isEmpty());
    EXPECT_FALSE(ClsAppContexto::atual().PlicON());
    const QString docs = baseDocumentos(cls2004UserGab::atual().Codigo());
    ASSERT_FALSE(docs.isEmpty());
    cls2004UserGab::atual().setGerirDoc(true);

    configura(m, true, docs);
    {
      cls2004GabSettings d;
      ASSERT_TRUE(d.ReadSettings(QStringLiteral("QVT")));
      EXPECT_TRUE(d.UsePlic());
      EXPECT_EQ(d.BDPlic(), docs);
    }
    // The next log-in's step.
    EXPECT_TRUE(Aplicacao::LigaGestaoDocumental());
    EXPECT_EQ(ClsPlicTabelas::global().BD(), docs);
    EXPECT_TRUE(ClsAppContexto::atual().PlicON());
    entra(m, QStringLiteral("PAD1"), QStringLiteral("2026"));
    ASSERT_TRUE(ClsAppContexto::atual().AppLigacao());
    EXPECT_TRUE(teclaDocumentos(m));

    // A contract filed for one employee, through the employees' shortcut of
    // the main database: his card shows it, another's does not.
    {
      auto ano = DbConnection::open(CV2004RotinasBase::DecifraSenhaLigacao(Sessao::atual().LigacaoAno));
      ASSERT_TRUE(ano);
      ASSERT_TRUE(ano->exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('1', 'Ana Sá')")));
      ASSERT_TRUE(
          ano->exec(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('2', 'Rui Costa')")));
      const int ana = ano->scalar(QStringLiteral("SELECT IdPessoa FROM Funcionario WHERE NumPessoa = '1'")).toInt();
      ClsPlicQvt registo;
      registo.setAdoCn(ano.get());
      registo.setMasterBD(ClsAppContexto::atual().BaseDados());
      registo.setEmpresaID(ClsAppContexto::atual().AppEmpID());
      ASSERT_TRUE(registo.VerificarLigacao()) << registo.Mensagem().toStdString();
      const qint32 idFuncionario = registo.ProcuraFuncionarioID(ana);
      ASSERT_GT(idFuncionario, 0) << registo.Mensagem().toStdString();
      auto d = DbConnection::open(ligacaoDocumentos);
      ASSERT_TRUE(d);
      const QVariant atalho = d->insertReturningId(
          QStringLiteral("INSERT INTO PlicAtalho (DescAtalho, AppAtalho, TabAtalho, BDAtalho) VALUES "
                         "('Funcionários', 3, 1, ?)"),
          {ClsAppContexto::atual().BaseDados()}, QStringLiteral("IdAtalho"));
      const QVariant doc =
          d->insertReturningId(QStringLiteral("INSERT INTO Plic (DescPlic, TipoPlic) VALUES ('Contrato', 'PDF')"), {},
                               QStringLiteral("IdPlic"));
      ASSERT_TRUE(atalho.isValid() && doc.isValid()) << d->lastError().toStdString();
      ASSERT_TRUE(d->exec(QStringLiteral("INSERT INTO PlicLiga (IdPlic, IdRef, IdAtalho) VALUES (?, ?, ?)"),
                          {doc, idFuncionario, atalho}));
    }
    EXPECT_TRUE(fichaComDocumentos(m, QStringLiteral("1")));
    EXPECT_FALSE(fichaComDocumentos(m, QStringLiteral("2")));

    // The document management's own settings, as its database keeps them, are
    // what the application's settings show; before any is kept, the defaults.
    EXPECT_EQ(arquivoMostrado(m), QStringLiteral("|0|0|120|"));
    {
      auto d = DbConnection::open(ligacaoDocumentos);
      ASSERT_TRUE(d);
      const char *const linhas[][2] = {
          {"BDPLC", "arq2026"}, {"PERMI", "2"}, {"ZIP", "1"}, {"DPLIC", "45"}, {"TMP", "docs_tmp"}};
      for (const auto &l : linhas)
        ASSERT_TRUE(d->exec(QStringLiteral("INSERT INTO ConfigParam (FieldCFG, ValueCFG) VALUES (?, ?)"),
                            {QString::fromLatin1(l[0]), QString::fromLatin1(l[1])}));
    }
    EXPECT_EQ(arquivoMostrado(m), QStringLiteral("arq2026|2|1|45|docs_tmp"));

    // Turned off: no document database connected, the window no keys; the name given stays.
    configura(m, false, docs);
    EXPECT_FALSE(Aplicacao::LigaGestaoDocumental());
    EXPECT_EQ(ClsPlicTabelas::global().BD(), docs);
    EXPECT_FALSE(ClsAppContexto::atual().PlicON());
    EXPECT_FALSE(teclaDocumentos(m));

    // On again, but the user may not use document management: off.
    configura(m, true, docs);
    cls2004UserGab::atual().setGerirDoc(false);
    EXPECT_FALSE(Aplicacao::LigaGestaoDocumental());
    EXPECT_EQ(ClsPlicTabelas::global().BD(), docs);
    EXPECT_FALSE(ClsAppContexto::atual().PlicON());
  };
  EXPECT_EQ(Qvt2004Principal::Arranque(janelas), 0);
  ClsPlicTabelas::global().setBD(QString());
  ClsAppContexto::atual().setPlicON(false);
}

QV_INSTANTIATE_DB_TEST(DocumentosDefinicoesFluxo);

} // namespace
