// The Segurança Social monthly file as a clerk holding the maps' right writes
// it, from "Mapa Mensal para Segurança Social" of the real main window, on
// both engines: January prepared (the default copy written in the program
// folder), the file "DR Global" written where the clerk chose, its records of
// 118 characters with each group total the sum of its lines, and the cover
// sheet previewed with the file's totals; a reversal written without
// preparing again.
#include "TabelaFluxo.h"

#include "core/DialogosFicheiro.h"
#include "declarations/FicheiroSS.h"
#include "declarations/FicheiroSeguradora.h"
#include "declarations/frmMapaSS.h"
#include "declarations/frmMapaSeguro.h"
#include "platform/report/Report.h"
#include "platform/report/frm2004ArPreview.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"

#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPushButton>
#include <QTemporaryDir>

using namespace mainteste;

namespace {

class SegSocialFicheiroFluxo : public TabelaFluxo {
protected:
  void SetUp() override {
    monta({"Periodo", "Recibos", "ResumoRecibo", "HorasRecibo", "LinhasRecibos", "CodRemuneracoes", "LinhasMapaSS",
           "SegSocial", "Estabelecimento", "Funcionario", "TipoFalta", "Seguradora", "Profissoes"},
          frmMapaSS::Classe, frmMapaSS::Regista, {frmMapaSS::Direito, 74});
    registadas << QString::fromLatin1(frmMapaSeguro::Classe);
    frmMapaSeguro::Regista();
    if (HasFatalFailure())
      return;
    ASSERT_TRUE(programa.isValid());
    sessao.PastaInstalacao = programa.path();
    ClsAppContexto &app = ClsAppContexto::atual();
    app.setAppEmpNSS(QStringLiteral("20001234568"));
    app.setAppEmpNCtr(QStringLiteral("501234560"));
    app.setAppEmpresa(QStringLiteral("Padaria Conceição, Lda"));
    Cls2004Ano::atual().setAno(QStringLiteral("2026"));
    for (const char *t : {"Periodo", "CodRemuneracoes", "LinhasMapaSS", "SegSocial", "Estabelecimento"})
      ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t))));
    exec("INSERT INTO Periodo (NumPeriodo, DescPeriodo) VALUES (1, 'JANEIRO')");
    exec("INSERT INTO Periodo (NumPeriodo, DescPeriodo) VALUES (2, 'FEVEREIRO')");
    exec("INSERT INTO Estabelecimento (IdEstabelecimento, CodEstabelecimento, DescEstabelecimento, "
         "NSSEstabelecimento) VALUES (1, 'SEDE', 'Sede', '12')");
    exec("INSERT INTO SegSocial (IdSegSocial, CodSegSocial, DescSegSocial) VALUES (1, '000', 'Geral')");
    exec("INSERT INTO SegSocial (IdSegSocial, CodSegSocial, DescSegSocial) VALUES (2, '0110', 'MOE')");
    exec("INSERT INTO LinhasMapaSS (IdTipoLinhaSS, NumLinhaSS, TipoLinhaSS) VALUES (1, 'P', 0)");
    exec("INSERT INTO LinhasMapaSS (IdTipoLinhaSS, NumLinhaSS, TipoLinhaSS) VALUES (2, 'C', 1)");
    exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, IdTipoLinhaSS) VALUES ('VB', 'Venc', 1)");
    exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, IdTipoLinhaSS) VALUES ('COM', 'Comissão', 2)");
    // Ana on the general regime with a negative correction; Bruno on the other regime.
    const struct {
      int id;
      const char *nome, *niss;
      int regime;
      const char *txEmp;
    } pessoas[] = {{1, "Ana Conceição", "11234567892", 1, "23.75"}, {2, "Bruno Patrício", "12345678902", 2, "22.3"}};
    for (const auto &p : pessoas) {
      ASSERT_TRUE(ligacao->exec(
          QStringLiteral("INSERT INTO Funcionario (IdPessoa, NumPessoa, NomePessoa, NumBenefPessoa, DtNascPessoa, "
                         "IdEstabelecimento, DiasMensaisFunc) VALUES (?, ?, ?, ?, '1980-05-17', 1, 30)"),
          {p.id, QString::number(p.id), QString::fromUtf8(p.nome), QString::fromLatin1(p.niss)}));
      ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Recibos (IdRecibo, NumRecibo, IdPessoa, NumPeriodo, "
                                               "EstadoRecibo, TabelaSS, VencBase) VALUES (?, ?, ?, 1, 1, ?, 1000)"),
                                {p.id, p.id, p.id, p.regime}));
      ASSERT_TRUE(ligacao->exec(
          QStringLiteral("INSERT INTO ResumoRecibo (IdRecibo, TxSSPessoa, TxSSEmpresa) VALUES (?, 11, ?)"),
          {p.id, QString::fromLatin1(p.txEmp)}));
      ASSERT_TRUE(ligacao->exec(
          QStringLiteral("INSERT INTO HorasRecibo (IdRecibo, IdPessoa, DiasDescontar, AssidDia) VALUES (?, ?, 0, 1)"),
          {p.id, p.id}));
    }
    exec("INSERT INTO LinhasRecibos (IdRecibo, CodRemLinha, CodRemRealLinha, SujSS, ValSujSS, DiasRem) VALUES "
         "(1, 'VB', 'VB', 1, 1000, 30)");
    exec("INSERT INTO LinhasRecibos (IdRecibo, CodRemLinha, CodRemRealLinha, SujSS, ValSujSS, DiasRem) VALUES "
         "(1, 'COM', 'COM', 1, -40, 0)");
    exec("INSERT INTO LinhasRecibos (IdRecibo, CodRemLinha, CodRemRealLinha, SujSS, ValSujSS, DiasRem) VALUES "
         "(2, 'VB', 'VB', 1, 800, 30)");
  }
  void TearDown() override {
    CV2004CommonDlg::definirDialogoFicheiro(nullptr);
    TabelaFluxo::TearDown();
  }
  template <class W> W *abre(int indice, const char *legenda) {
    if (!janela) {
      frmMain &m = cria();
      m.resize(1024, 768);
      m.show();
      EXPECT_TRUE(QTest::qWaitForWindowActive(&m));
      m.AjustaMenus(false);
    }
    QAction *entrada = janela->item(QStringLiteral("mnuOpMapas"), indice);
    EXPECT_NE(entrada, nullptr);
    if (!entrada)
      return nullptr;
    EXPECT_EQ(entrada->text(), QString::fromUtf8(legenda));
    entrada->trigger();
    QApplication::processEvents();
    return janela->findChild<W *>();
  }
  static QList<QByteArray> registos(const QString &caminho) {
    QFile f(caminho);
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << caminho.toStdString();
    QList<QByteArray> l = f.readAll().split('\n');
    if (!l.isEmpty() && l.last().isEmpty())
      l.removeLast();
    return l;
  }
  QTemporaryDir programa;
};

TEST_P(SegSocialFicheiroFluxo, AClerkPreparesWritesAndPrintsTheFileOfAMonth) {
  ScriptedDialogs dialogos;
  frmMapaSS *w = abre<frmMapaSS>(1, "Mapa Mensal para &Segurança Social");
  ASSERT_NE(w, nullptr);
  // Only the periods with slips are offered; nothing but the preparation before it.
  ASSERT_EQ(w->EcrCombo[0]->count(), 1);
  EXPECT_EQ(w->EcrCombo[0]->currentText(), QStringLiteral("1 - JANEIRO"));
  EXPECT_FALSE(w->botao[4]->isEnabled());
  EXPECT_FALSE(w->TipoDR->isEnabled());
  // Escape goes to "&Fechar" and closes nothing.
  w->ContaSup->setFocus();
  QTest::keyClick(w->ContaSup, Qt::Key_Escape);
  EXPECT_EQ(QApplication::focusWidget(), w->botao[2]);
  EXPECT_TRUE(w->isVisible());
  QTest::mouseClick(w->botao[3], Qt::LeftButton);
  ASSERT_TRUE(w->Preparado());
  EXPECT_TRUE(w->botao[4]->isEnabled());
  EXPECT_FALSE(w->botao[3]->isEnabled());
  const QList<QByteArray> ultimo = registos(QDir(programa.path()).filePath(QStringLiteral("LAST-SS-FILE.txt")));
  ASSERT_EQ(ultimo.size(), 8); // R0, then R1 R2 R2 R3 and R1 R2 R3 of the two regimes

  // Written where the clerk chose, under the proposed name.
  QTemporaryDir pasta;
  QString proposto;
  CV2004CommonDlg::definirDialogoFicheiro([&](CV2004CommonDlg::PedidoFicheiro &p) {
    proposto = QFileInfo(p.nomeFicheiro).fileName();
    p.nomeFicheiro = pasta.filePath(proposto);
    return true;
  });
  dialogos.answer(false, QStringLiteral("Ficheiro criado com sucesso."));
  QTest::mouseClick(w->botao[4], Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(proposto, QStringLiteral("501234560202601.txt"));
  const QList<QByteArray> l = registos(pasta.filePath(proposto));
  ASSERT_EQ(l, ultimo);
  for (const QByteArray &r : l)
    EXPECT_EQ(r.size(), FicheiroSS::Comprimento + 1) << r.toStdString();
  EXPECT_EQ(l.at(1).mid(13, 4), QByteArray("0012"));
  EXPECT_EQ(l.at(2).mid(28, 13), QByteArray("ANA CONCEICAO"));
  EXPECT_EQ(l.at(3).right(12), QByteArray("C000004000-\r"));
  // The group's total is its lines as written: 1000 - 40.
  EXPECT_EQ(l.at(4).mid(28, 15), QByteArray("000000000960000"));

  // The cover sheet of the file's totals.
  ASSERT_EQ(w->Totais().size(), 2);
  QTest::mouseClick(w->botao[0], Qt::LeftButton);
  frm2004ArPreview *previa = nullptr;
  for (QWidget *t : QApplication::topLevelWidgets())
    if (auto *p = qobject_cast<frm2004ArPreview *>(t))
      previa = p;
  ASSERT_NE(previa, nullptr);
  previa->close();
  const std::shared_ptr<Report> rosto = w->CriaRosto();
  ASSERT_TRUE(rosto);
  const ReportDocument doc = rosto->run();
  EXPECT_GE(doc.pages.size(), 1);

  // A reversal of the ordinary rows, without preparing again.
  w->TipoDR->setCurrentIndex(4);
  dialogos.answer(false, QStringLiteral("Ficheiro criado com sucesso."));
  QTest::mouseClick(w->botao[4], Qt::LeftButton);
  const QList<QByteArray> estorno = registos(pasta.filePath(proposto));
  ASSERT_EQ(estorno.size(), 8);
  EXPECT_EQ(estorno.at(2).mid(105, 1) + estorno.at(2).right(2).left(1), QByteArray("--"));
  // A key typed in the code range asks for a new preparation.
  QTest::keyClick(w->ContaInf, Qt::Key_0);
  EXPECT_FALSE(w->Preparado());
  EXPECT_FALSE(w->botao[4]->isEnabled());
  EXPECT_TRUE(w->botao[3]->isEnabled());

  // The insurer's file of the policy, under the name of the insurer, the policy and the month.
  exec("INSERT INTO Seguradora (IdSeguradora, CodSeguradora, DescSeguradora, CNSeguradora, APSeguradora) VALUES "
       "(1, 'FID', 'Fidelidade', '12', 'AB-77')");
  exec("UPDATE Funcionario SET IdSeguradora = 1");
  frmMapaSeguro *s = abre<frmMapaSeguro>(3, "Mapa Mensal para as Seg&uradoras");
  ASSERT_NE(s, nullptr);
  ASSERT_EQ(s->EcrCombo[1]->count(), 1);
  dialogos.answer(false, QStringLiteral("Ficheiro criado com sucesso."));
  QTest::mouseClick(s->botao[1], Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(proposto, QStringLiteral("0012000000000000000AB-770126.EUR"));
  const QList<QByteArray> seguro = registos(pasta.filePath(proposto));
  ASSERT_EQ(seguro.size(), 8);
  for (const QByteArray &r : seguro)
    EXPECT_EQ(r.size(), FicheiroSeguradora::Comprimento + 1) << r.toStdString();
  EXPECT_EQ(seguro.at(3).mid(106, 12), QByteArray(" C000004000-"));
}

QV_INSTANTIATE_DB_TEST(SegSocialFicheiroFluxo);

} // namespace
