// The company load into the application context and the company choice dialog.
#include "LoginTestFixture.h"

#include "Qvt2004PrincipalRotinas.h"
#include "cls2004ControloAnos.h"
#include "frm2004GabSelEmp.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QPushButton>

namespace {

// Wires one cls2004ControloAnos to the test's connection, a year combo and the current year and
// user objects, so a test drives the company and year load without a window.
class EmpresaDbTest : public LoginBase {
protected:
  void SetUp() override {
    LoginBase::SetUp();
    // Without a connection from the base set-up, combo stays null and controlo gets none of its
    // pointers.
    if (!conn)
      return;
    combo = std::make_unique<QComboBox>();
    controlo.setAdoCn(conn.get());
    // The year and user are the shared atual() objects, so what controlo changes in them can be
    // read back through atual() in the tests.
    controlo.setAno(&Cls2004Ano::atual());
    controlo.setUser(&cls2004UserGab::atual());
    controlo.setComboAno(combo.get());
  }
  // Declared before controlo, so it is destroyed after it and the raw pointer controlo holds does
  // not outlive the combo.
  std::unique_ptr<QComboBox> combo;
  cls2004ControloAnos controlo;
};

TEST_P(EmpresaDbTest, ACompanyOrTheInstallationRowIsLoadedIntoTheContext) {
  const int id = criaEmpresa(QStringLiteral("0001"), QStringLiteral("Alfa Lda"));
  // The values differ from Alfa's, so the assertions below can tell which of the two rows was
  // read.
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Empresas (CodEmp, NomeEmp, DirFilesEmp, EmailEmp, IdRUEmp, "
                                        "TaxonomiaEmp) VALUES ('0000', 'Gabinete', '/gab', 'gab@x.pt', 55, 2)")));
  ClsAppContexto &ctx = ClsAppContexto::atual();
  controlo.setEmpresaID(id);
  ASSERT_TRUE(controlo.CarregaInfoEmpresa());
  EXPECT_EQ(ctx.AppEmpID(), id);
  EXPECT_EQ(ctx.AppEmpresa(), QStringLiteral("Alfa Lda"));
  EXPECT_EQ(ctx.EmpresaCOD(), QStringLiteral("0001"));
  EXPECT_EQ(ctx.AppEmpNCtr(), QStringLiteral("500100200"));
  EXPECT_EQ(ctx.AppEmpPathFiles(), QStringLiteral("/dados/0001"));
  EXPECT_EQ(ctx.EmpresaPathFiles(), QStringLiteral("/dados/0001"));
  EXPECT_EQ(ctx.AppEmpIdRU(), 0); // null reads as 0
  // Both ids lead to the '0000' row. The order matters: Alfa must have been loaded first, as its
  // name and code are expected to survive, while AppEmpIdRU goes from 0 to 55.
  for (int instalacao : {0, -1}) {
    controlo.setEmpresaID(instalacao);
    ASSERT_TRUE(controlo.CarregaInfoEmpresa());
    EXPECT_EQ(ctx.AppEmpresa(), QStringLiteral("Alfa Lda")); // identity members stay
    EXPECT_EQ(ctx.EmpresaCOD(), QStringLiteral("0001"));
    EXPECT_EQ(ctx.AppEmpPathFiles(), QStringLiteral("/gab"));
    EXPECT_EQ(ctx.AppEmpEmailTO(), QStringLiteral("gab@x.pt"));
    EXPECT_EQ(ctx.AppEmpIdRU(), 55);
    EXPECT_EQ(ctx.AppEmpTaxonomia(), 2);
  }
  // An id with no row makes the load fail, and the 55 from the previous load stays in the context.
  controlo.setEmpresaID(999);
  EXPECT_FALSE(controlo.CarregaInfoEmpresa());
  EXPECT_EQ(ctx.AppEmpIdRU(), 55);
}

TEST_P(EmpresaDbTest, CompanyDialogCancelRefusalAndConfirm) {
  const int idA = criaEmpresa(QStringLiteral("0001"), QStringLiteral("Alfa Lda"));
  const int idB = criaEmpresa(QStringLiteral("0002"), QStringLiteral("Beta SA"));
  const int idC = criaEmpresa(QStringLiteral("0003"), QStringLiteral("Gama"));
  const int inactiva = criaEmpresa(QStringLiteral("0004"), QStringLiteral("Delta"), 0);
  // Delta gets a year too, so its absence from the dialog cannot be put down to having none.
  criaAno(inactiva, QStringLiteral("2026"), 0);
  criaAno(idA, QStringLiteral("2026"), 0);
  criaAno(idB, QStringLiteral("2026"), 0);
  criaAno(idC, QStringLiteral("2026"), 0);
  const int id = criaUtilizador(QStringLiteral("ANA"), QStringLiteral("pw"), QStringLiteral("01000"));
  // Permission 1 exists just in Alfa and 2 just in Beta, so Autoriza(1) and Autoriza(2) reveal
  // whose permissions are loaded; Gama has neither.
  daPermissoes(id, idA, {1});
  daPermissoes(id, idB, {2});
  cls2004UserGab &u = cls2004UserGab::atual();
  u.setCodigo(QStringLiteral("ANA"));
  u.setUserID(id);
  u.RegistarPermissao(QStringLiteral("01000"));
  // Working in Alfa, 2026.
  ClsAppContexto &ctx = ClsAppContexto::atual();
  Cls2004Ano::atual().setAno(QStringLiteral("2026"));
  controlo.setEmpresaID(idA);
  ctx.setOperacional(controlo.CarregaInfoEmpresa());
  ASSERT_TRUE(controlo.InicializarCombo());
  ASSERT_TRUE(controlo.AnoValido());
  // The context's company id is set apart from the one given to controlo; emUso checks this one.
  ctx.setEmpresaID(idA);
  ASSERT_TRUE(u.LoadAutorizacoes(idA));
  const QString ligacao = sessao.LigacaoAno;
  // Captures by reference, so each call reads the live state and compares it with the Alfa values,
  // ligacao being a copy taken beforehand.
  auto emUso = [&] {
    EXPECT_EQ(ctx.EmpresaID(), idA);
    EXPECT_EQ(ctx.AppEmpresa(), QStringLiteral("Alfa Lda"));
    EXPECT_EQ(sessao.LigacaoAno, ligacao);
    EXPECT_TRUE(ctx.Operacional());
    EXPECT_TRUE(u.Autoriza(1));
    EXPECT_FALSE(u.Autoriza(2));
    EXPECT_EQ(Cls2004Ano::atual().Ano(), QStringLiteral("2026"));
  };
  ScriptedDialogs dialogs;
  {
    frm2004GabSelEmp d;
    auto *emp = d.findChild<QComboBox *>(QStringLiteral("ComboEmp"));
    ASSERT_TRUE(emp);
    EXPECT_EQ(emp->currentData().toInt(), idA);
    EXPECT_EQ(emp->count(), 3);
    EXPECT_EQ(emp->findData(inactiva), -1) << "a company not active is not offered";
    QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("cmdCancel")), Qt::LeftButton);
    EXPECT_FALSE(d.bOk());
  }
  emUso();
  // Read before any confirmation, as it decides whether the last block must expect the database
  // version notice.
  const bool aviso = Qvt2004Principal::VerificaVersaoBD();
  {
    frm2004GabSelEmp d;
    auto *emp = d.findChild<QComboBox *>(QStringLiteral("ComboEmp"));
    auto *ano = d.findChild<QComboBox *>(QStringLiteral("ComboAno"));
    emp->setCurrentIndex(emp->findData(idC)); // no permission row there
    // One year was created for Gama, yet the list holds two entries; 2026 is at index 1.
    ASSERT_EQ(ano->count(), 2);
    ano->setCurrentIndex(1);
    // Queued before the click, because the message appears while the click is being handled.
    dialogs.acknowledge(QStringLiteral("UTILIZADOR SEM AUTORIZAÇÃO DE ACCESSO"));
    QTest::mouseClick(d.findChild<QPushButton *>(QStringLiteral("cmdOK")), Qt::LeftButton);
    EXPECT_FALSE(d.bOk());
    // The dialog stays on the refused try; its close box, as Cancel, puts the context back.
    EXPECT_EQ(ctx.EmpresaID(), idC);
    EXPECT_EQ(ctx.AppEmpresa(), QStringLiteral("Gama"));
    d.reject();
    EXPECT_FALSE(d.bOk());
    emUso();
  }
  {
    frm2004GabSelEmp d;
    auto *emp = d.findChild<QComboBox *>(QStringLiteral("ComboEmp"));
    auto *ano = d.findChild<QComboBox *>(QStringLiteral("ComboAno"));
    emp->setCurrentIndex(emp->findData(idB));
    // A double click on the year's entry in the open list confirms, as the button does.
    d.show();
    // The list must be open for its view to have laid out the rows that visualRect measures, in
    // viewport coordinates.
    ano->showPopup();
    if (aviso)
      dialogs.acknowledge(QStringLiteral("TEM DE ACTUALIZAR BASE DE DADOS"));
    QTest::mouseDClick(ano->view()->viewport(), Qt::LeftButton, {},
                       ano->view()->visualRect(ano->model()->index(1, 0)).center());
    EXPECT_EQ(ano->currentIndex(), 1);
    EXPECT_TRUE(d.bOk());
    EXPECT_FALSE(ano->view()->isVisible()) << "the list closes";
  }
  EXPECT_EQ(ctx.EmpresaID(), idB);
  EXPECT_EQ(ctx.AppEmpresa(), QStringLiteral("Beta SA"));
  EXPECT_TRUE(u.Autoriza(2));
  EXPECT_FALSE(u.Autoriza(1));
  EXPECT_NE(sessao.LigacaoAno, ligacao);
  // The string holds this one entry, with Beta's id, so the cancelled and refused tries do not
  // show in it.
  EXPECT_EQ(registosAcesso(), QStringLiteral("ANA|20|2026|%1|IN").arg(idB).toStdString());
  // Nothing left pending means each queued message did appear.
  EXPECT_EQ(dialogs.pending(), 0);
}

QV_INSTANTIATE_DB_TEST(EmpresaDbTest);

} // namespace
