// The insurer's monthly file as a clerk holding the maps' right writes it, from "Mapa Mensal para as
// Seg&uradoras" of the real main window, on both engines: the policy chosen is kept by its id whatever becomes of
// its codes, a policy the file cannot name is refused before the save dialog, and a file that is refused or cannot
// be written is told as such.
#include "FluxoApoio.h"
#include "TabelaFluxo.h"

#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "declarations/FicheiroSS.h"
#include "declarations/FicheiroSeguradora.h"
#include "declarations/frmMapaSS.h"
#include "declarations/frmMapaSeguro.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"

#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QTemporaryDir>

using namespace mainteste;

namespace {

const QString kTitulo = QStringLiteral("Criar Ficheiro p/ Seguradora");

class SeguradoraFicheiroFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    if (!monta({"Periodo", "Recibos", "ResumoRecibo", "HorasRecibo", "LinhasRecibos", "CodRemuneracoes", "LinhasMapaSS",
                "SegSocial", "Estabelecimento", "Funcionario", "TipoFalta", "Seguradora", "Profissoes", "Listagens"},
               frmMapaSeguro::Classe, frmMapaSeguro::Regista, {frmMapaSS::Direito, 74}))
      return;
    registadas << QString::fromLatin1(frmMapaSS::Classe);
    frmMapaSS::Regista();
    if (HasFatalFailure())
      return;
    ASSERT_TRUE(programa.isValid() && pasta.isValid());
    sessao.PastaInstalacao = programa.path();
    ClsAppContexto &app = ClsAppContexto::atual();
    app.setAppEmpNSS(QStringLiteral("20001234568"));
    app.setAppEmpNCtr(QStringLiteral("501234560"));
    app.setAppEmpresa(QStringLiteral("Padaria Conceição, Lda"));
    Cls2004Ano::atual().setAno(QStringLiteral("2026"));
    Cls2004Ano::atual().setMoeda(1);
    for (const char *t : {"Periodo", "CodRemuneracoes", "LinhasMapaSS", "SegSocial", "Estabelecimento"})
      ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t))));
    exec("INSERT INTO Periodo (NumPeriodo, DescPeriodo) VALUES (1, 'JANEIRO')");
    exec("INSERT INTO Estabelecimento (IdEstabelecimento, CodEstabelecimento, DescEstabelecimento, "
         "NSSEstabelecimento) VALUES (1, 'SEDE', 'Sede', '12')");
    exec("INSERT INTO SegSocial (IdSegSocial, CodSegSocial, DescSegSocial) VALUES (1, '000', 'Geral')");
    exec("INSERT INTO LinhasMapaSS (IdTipoLinhaSS, NumLinhaSS, TipoLinhaSS) VALUES (1, 'P', 0)");
    exec("INSERT INTO LinhasMapaSS (IdTipoLinhaSS, NumLinhaSS, TipoLinhaSS) VALUES (2, 'C', 1)");
    exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, IdTipoLinhaSS) VALUES ('VB', 'Venc', 1)");
    exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, IdTipoLinhaSS) VALUES ('COM', 'Comissão', 2)");
    exec("INSERT INTO Funcionario (IdPessoa, NumPessoa, NomePessoa, NumBenefPessoa, DtNascPessoa, "
         "IdEstabelecimento, DiasMensaisFunc) VALUES (1, '1', 'Ana Conceição', '11234567892', '1980-05-17', 1, 30)");
    exec("INSERT INTO Recibos (IdRecibo, NumRecibo, IdPessoa, NumPeriodo, EstadoRecibo, TabelaSS, VencBase) VALUES "
         "(1, 1, 1, 1, 1, 1, 1000)");
    exec("INSERT INTO ResumoRecibo (IdRecibo, TxSSPessoa, TxSSEmpresa) VALUES (1, 11, 23.75)");
    exec("INSERT INTO HorasRecibo (IdRecibo, IdPessoa, DiasDescontar, AssidDia) VALUES (1, 1, 0, 1)");
    exec("INSERT INTO LinhasRecibos (IdRecibo, CodRemLinha, CodRemRealLinha, SujSS, ValSujSS, DiasRem) VALUES "
         "(1, 'VB', 'VB', 1, 1000, 30)");
    exec("INSERT INTO LinhasRecibos (IdRecibo, CodRemLinha, CodRemRealLinha, SujSS, ValSujSS, DiasRem) VALUES "
         "(1, 'COM', 'COM', 1, 40, 0)");
    // The save dialog answers with the proposed name in the test's folder (or under `subpasta`).
    CV2004CommonDlg::definirDialogoFicheiro([this](CV2004CommonDlg::PedidoFicheiro &p) {
      ++pedidos;
      proposto = QFileInfo(p.nomeFicheiro).fileName();
      p.nomeFicheiro = pasta.filePath(subpasta + proposto);
      return true;
    });
  }
  void TearDown() override {
    CV2004CommonDlg::definirDialogoFicheiro(nullptr);
    TabelaFluxo::TearDown();
  }
  void politica(int id, const char *cod, const char *desc, const char *seguradora, const char *apolice) {
    ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Seguradora (IdSeguradora, CodSeguradora, DescSeguradora, "
                                             "CNSeguradora, APSeguradora) VALUES (?, ?, ?, ?, ?)"),
                              {id, QString::fromLatin1(cod), QString::fromLatin1(desc), QString::fromLatin1(seguradora),
                               QString::fromLatin1(apolice)}))
        << ligacao->lastError().toStdString();
  }
  // The insurers' window from the maps menu.
  frmMapaSeguro *abre() {
    if (!janela) {
      frmMain &m = cria();
      m.resize(1024, 768);
      m.show();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&m));
      m.AjustaMenus(false);
    }
    QAction *entrada = janela->item(QStringLiteral("mnuOpMapas"), 3);
    EXPECT_NE(entrada, nullptr);
    if (!entrada)
      return nullptr;
    EXPECT_EQ(entrada->text(), QStringLiteral("Mapa Mensal para as Seg&uradoras"));
    entrada->trigger();
    QApplication::processEvents();
    frmMapaSeguro *s = janela->findChild<frmMapaSeguro *>();
    // A new window chooses nothing; the clerk picks the period.
    if (s) {
      EXPECT_EQ(s->EcrCombo[0]->currentIndex(), -1);
      EXPECT_EQ(s->EcrCombo[1]->currentIndex(), -1);
      if (s->EcrCombo[0]->count() > 0) {
        s->EcrCombo[0]->setFocus();
        QTest::keyClick(s->EcrCombo[0], Qt::Key_Down);
      }
    }
    return s;
  }
  // The clerk goes to the Segurança Social window and comes back: the insurers' window reads its pickers again.
  void volta(frmMapaSeguro *s) {
    auto *sub = qobject_cast<QMdiSubWindow *>(s->parentWidget());
    ASSERT_NE(sub, nullptr);
    if (!outra) {
      QAction *ss = janela->item(QStringLiteral("mnuOpMapas"), 1);
      ASSERT_NE(ss, nullptr);
      ss->trigger();
      QApplication::processEvents();
      outra = qobject_cast<QMdiSubWindow *>(janela->findChild<frmMapaSS *>()->parentWidget());
      ASSERT_NE(outra, nullptr);
    }
    sub->mdiArea()->setActiveSubWindow(outra);
    QApplication::processEvents();
    sub->mdiArea()->setActiveSubWindow(sub);
    QApplication::processEvents();
  }
  // The clerk picks the policy shown as `texto` with the keyboard.
  static void escolhe(frmMapaSeguro *s, const QString &texto) {
    QComboBox *c = s->EcrCombo[1];
    c->setFocus();
    QTest::keyClick(c, Qt::Key_Home);
    for (int i = 0; i < c->count() && c->currentText() != texto; ++i)
      QTest::keyClick(c, Qt::Key_Down);
    EXPECT_EQ(c->currentText(), texto);
  }
  static QByteArray lido(const QString &caminho) {
    QFile f(caminho);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
  }

  QTemporaryDir programa, pasta;
  QString proposto, subpasta;
  int pedidos = 0;
  QMdiSubWindow *outra = nullptr;
};

// The policy the clerk chose stays chosen by its id when its codes are changed in another window, and the file
// takes the new codes (a "/" of the number made "_" in the proposed name, kept in the records). A policy deleted
// meanwhile leaves the picker without a choice, now and at each return: the command asks for one and writes no
// other policy's file.
TEST_P(SeguradoraFicheiroFluxo, TheClerksPolicyIsKeptByItsIdAndAPolicyGoneIsNeverSwappedForAnother) {
  ScriptedDialogs dialogos;
  politica(1, "FID", "Fidelidade", "12", "AB-77");
  politica(2, "OUT", "Outra", "9", "1");
  exec("UPDATE Funcionario SET IdSeguradora = 2");
  frmMapaSeguro *s = abre();
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->EcrCombo[1]->count(), 2);
  EXPECT_EQ(s->EcrCombo[1]->currentIndex(), -1);
  escolhe(s, QStringLiteral("Outra"));

  exec("UPDATE Seguradora SET CNSeguradora = '9', APSeguradora = '7/B', DescSeguradora = 'Outra seguradora' "
       "WHERE IdSeguradora = 2");
  volta(s);
  EXPECT_EQ(s->EcrCombo[1]->currentText(), QStringLiteral("Outra seguradora"));
  dialogos.answer(false, QStringLiteral("Ficheiro criado com sucesso."));
  QTest::mouseClick(s->botao[1], Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(proposto, QStringLiteral("9   7_B                 0126.EUR"));
  const QList<QByteArray> r = fluxo::registos(pasta.filePath(proposto));
  ASSERT_EQ(r.size(), 5);
  EXPECT_EQ(r.at(0).mid(18, 24), QByteArray("7/B                 9   "));

  exec("DELETE FROM Seguradora WHERE IdSeguradora = 2");
  volta(s);
  EXPECT_EQ(s->EcrCombo[1]->count(), 1);
  EXPECT_EQ(s->EcrCombo[1]->currentIndex(), -1);
  dialogos.acknowledgeExactly(QStringLiteral("Tem de indicar a apólice do seguro."), kTitulo, 4);
  pedidos = 0;
  QTest::mouseClick(s->botao[1], Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(pedidos, 0);
  EXPECT_EQ(QApplication::focusWidget(), s->EcrCombo[1]);
  volta(s);
  EXPECT_EQ(s->EcrCombo[1]->currentIndex(), -1);
  // Chosen again, it is written.
  escolhe(s, QStringLiteral("Fidelidade"));
  dialogos.answer(false, QStringLiteral("Ficheiro criado com sucesso."));
  QTest::mouseClick(s->botao[1], Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(proposto, QStringLiteral("12  AB-77               0126.EUR"));
}

// An insurer's code of more than 4 characters or a policy of more than 20 is cut to what the file takes, in the
// suggested name and in the records; a period whose slips are not all processed is written as they stand. After
// the period's notice the focus is on the policy picker.
TEST_P(SeguradoraFicheiroFluxo, LongCodesAreCutInTheSuggestedNameAndTheRecords) {
  ScriptedDialogs dialogos;
  politica(1, "A1", "Longa", "12345", "123456789012345678901");
  exec("UPDATE Funcionario SET IdSeguradora = 1");
  exec("UPDATE Recibos SET EstadoRecibo = 0");
  frmMapaSeguro *s = abre();
  ASSERT_NE(s, nullptr);
  escolhe(s, QStringLiteral("Longa"));
  dialogos.answer(false, QStringLiteral("Ficheiro criado com sucesso."));
  QTest::mouseClick(s->botao[1], Qt::LeftButton);
  ASSERT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(proposto, QStringLiteral("1234123456789012345678900126.EUR"));
  const QList<QByteArray> r = fluxo::registos(pasta.filePath(proposto));
  ASSERT_EQ(r.size(), 5);
  EXPECT_EQ(r.at(0).mid(18, 24), QByteArray("123456789012345678901234"));
  EXPECT_EQ(r.at(1).mid(98, 24), QByteArray("123456789012345678901234"));

  // No period left with slips.
  exec("DELETE FROM Recibos");
  volta(s);
  ASSERT_EQ(s->EcrCombo[0]->count(), 0);
  s->botao[0]->setFocus();
  pedidos = 0;
  dialogos.acknowledgeExactly(QStringLiteral("Tem de indicar o período das remunerações"), kTitulo, 4);
  QTest::mouseClick(s->botao[1], Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(pedidos, 0);
  EXPECT_EQ(QApplication::focusWidget(), s->EcrCombo[1]);
}

// A remuneration of a class the file does not take is told under the company's caption, and nothing is written.
// A file that cannot be written (its folder gone) reaches the error dialog, which logs it, with its reason. The
// file written holds the names as held, one byte a character.
TEST_P(SeguradoraFicheiroFluxo, ARefusedClassAndAFileNotWrittenAreToldAndTheNamesAreAsHeld) {
  ScriptedDialogs dialogos;
  politica(1, "FID", "Fidelidade", "12", "AB-77");
  exec("UPDATE Funcionario SET IdSeguradora = 1");
  exec("UPDATE LinhasMapaSS SET TipoLinhaSS = 12 WHERE IdTipoLinhaSS = 2");
  frmMapaSeguro *s = abre();
  ASSERT_NE(s, nullptr);
  escolhe(s, QStringLiteral("Fidelidade"));
  dialogos.acknowledgeExactly(FicheiroSS::textoClasseInvalida(QStringLiteral("Ana Conceição"), QStringLiteral("B")),
                              QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
  QTest::mouseClick(s->botao[1], Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(pedidos, 1);
  EXPECT_FALSE(QFile::exists(pasta.filePath(proposto)));

  exec("UPDATE LinhasMapaSS SET TipoLinhaSS = 1 WHERE IdTipoLinhaSS = 2");
  subpasta = QStringLiteral("sem/pasta/");
  dialogos.answerError(false, QStringLiteral("Falha INESPERADA ao criar ficheiro de exportação."));
  QTest::mouseClick(s->botao[1], Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_EQ(dialogos.errors().constLast().text, QStringLiteral("Falha INESPERADA ao criar ficheiro de exportação."));
  EXPECT_EQ(dialogos.errors().constLast().kind, 0);
  EXPECT_FALSE(dialogos.errors().constLast().errorDescription.isEmpty());
  EXPECT_TRUE(lido(CV2004RotinasBase::FicheiroLogErros()).contains("Falha INESPERADA ao criar ficheiro de exporta"));
  EXPECT_FALSE(QFile::exists(pasta.filePath(subpasta + proposto)));

  subpasta.clear();
  dialogos.answer(false, QStringLiteral("Ficheiro criado com sucesso."));
  QTest::mouseClick(s->botao[1], Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  const QList<QByteArray> r = fluxo::registos(pasta.filePath(proposto));
  ASSERT_EQ(r.size(), 5);
  for (const QByteArray &l : r)
    EXPECT_EQ(l.size(), FicheiroSeguradora::Comprimento + 1) << l.toStdString();
  EXPECT_EQ(r.at(1).mid(26, 66), QByteArray("Padaria Concei\xe7\xe3o, Lda").leftJustified(66, ' '));
  EXPECT_EQ(r.at(2).mid(28, 60), QByteArray("Ana Concei\xe7\xe3o").leftJustified(60, ' '));
}

// A new window stands centred at its design size, its pickers empty: the command then asks for the period. The
// progress bars are shown only while the rows are gathered and the file written; the window has its picture.
TEST_P(SeguradoraFicheiroFluxo, ANewWindowIsCentredChoosesNothingAndHidesItsProgressBars) {
  ScriptedDialogs dialogos;
  politica(1, "FID", "Fidelidade", "12", "AB-77");
  exec("UPDATE Funcionario SET IdSeguradora = 1");
  if (!janela) {
    frmMain &m = cria();
    m.resize(1024, 768);
    m.show();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&m));
    m.AjustaMenus(false);
  }
  janela->item(QStringLiteral("mnuOpMapas"), 3)->trigger();
  QApplication::processEvents();
  QTest::qWait(0);
  QApplication::processEvents();
  frmMapaSeguro *s = janela->findChild<frmMapaSeguro *>();
  ASSERT_NE(s, nullptr);
  auto *sub = qobject_cast<QMdiSubWindow *>(s->parentWidget());
  ASSERT_NE(sub, nullptr);
  const QRect area = sub->mdiArea()->viewport()->rect();
  EXPECT_FALSE(sub->isMaximized());
  EXPECT_LE(qAbs(sub->geometry().center().x() - area.center().x()), 1);
  EXPECT_LE(qAbs(sub->geometry().center().y() - area.center().y()), 1);
  ASSERT_NE(s->findChild<QLabel *>(QStringLiteral("Image2")), nullptr);
  for (const char *barra : {"BarraCria", "BarraExport"}) {
    auto *b = s->findChild<QProgressBar *>(QString::fromLatin1(barra));
    ASSERT_NE(b, nullptr) << barra;
    EXPECT_FALSE(b->isVisible()) << barra;
  }
  EXPECT_EQ(s->EcrCombo[0]->currentIndex(), -1);
  EXPECT_EQ(s->EcrCombo[1]->currentIndex(), -1);
  dialogos.acknowledgeExactly(QStringLiteral("Tem de indicar o período das remunerações"), kTitulo, 4);
  pedidos = 0;
  QTest::mouseClick(s->botao[1], Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(pedidos, 0);
  // Picked, the file is written, the export bar going a step a row read; the bars are hidden again by then.
  for (QComboBox *c : s->EcrCombo) {
    c->setFocus();
    QTest::keyClick(c, Qt::Key_Down);
  }
  QList<int> passos;
  QObject::connect(s->BarraExport, &QProgressBar::valueChanged, s, [&](int v) {
    if (s->BarraExport->isVisible())
      passos << v;
  });
  dialogos.answer(false, QStringLiteral("Ficheiro criado com sucesso."));
  QTest::mouseClick(s->botao[1], Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(pedidos, 1);
  const int linhas = s->BarraExport->maximum();
  EXPECT_GE(linhas, 2);
  QList<int> esperados;
  for (int i = 1; i <= linhas; ++i)
    esperados << i;
  EXPECT_EQ(passos, esperados);
  EXPECT_FALSE(s->BarraCria->isVisible());
  EXPECT_FALSE(s->BarraExport->isVisible());
}

QV_INSTANTIATE_DB_TEST(SeguradoraFicheiroFluxo);

} // namespace
