// Saved grid views per window, usage and user, with the shared views of the
// system user: listing them, taking one by key or by name, and applying a
// layout text to a grid by column key.
#include "FormKitBaseTeste.h"
#include "platform/sys/AppSettings.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QComboBox>
#include <gtest/gtest.h>

namespace {

class Vistas : public FormKitBase {
protected:
  void SetUp() override {
    FormKitBase::SetUp();
    if (IsSkipped())
      return;
    grelha.setColumns(colunasArtigos());
    vista.setIdForm(501);
    vista.setGrelha(&grelha);
    vista.setCombo(&combo);
    vista.setAdoCn(conn.get());
  }
  QStringList nomesCombo() const {
    QStringList r;
    for (int i = 0; i < combo.count(); ++i)
      r << combo.itemText(i);
    return r;
  }
  LayoutGrid grelha;
  QComboBox combo;
  cls2004ViewGrelha vista;
};

TEST_P(Vistas, NoViewDisablesTheBoxAndLeavesTheInstanceInactive) {
  gravaVista(502, 0, QStringLiteral("ANA"), QStringLiteral("Outra janela"), layoutCom(QStringLiteral("X")));
  gravaVista(501, 1, QStringLiteral("ANA"), QStringLiteral("Outro uso"), layoutCom(QStringLiteral("X")));
  gravaVista(501, 0, QStringLiteral("RUI"), QStringLiteral("Outro utilizador"), layoutCom(QStringLiteral("X")));
  combo.setEnabled(true);
  EXPECT_FALSE(vista.OpenLayoutForm());
  EXPECT_FALSE(combo.isEnabled());
  EXPECT_FALSE(vista.Activa());
  EXPECT_EQ(vista.LocalUser(), QStringLiteral("ANA"));
  EXPECT_TRUE(vista.SQLFiltro().isEmpty());
  // Storing a layout text makes it active.
  vista.setStringLayout(grelha.layoutString());
  EXPECT_TRUE(vista.Activa());
}

TEST_P(Vistas, MainViewFirstThenUserAndSystemViewsByKey) {
  const int s1 = gravaVista(501, 0, QStringLiteral("VIRI"), QStringLiteral("Sistema 1"), layoutCom("S1"));
  const int u = gravaVista(501, 0, QStringLiteral("ANA"), QStringLiteral("Minha"), layoutCom("U"));
  const int p = gravaVista(501, 0, QStringLiteral("ANA"), QStringLiteral("Vista Principal"), layoutCom("P"), 1);
  const int s2 = gravaVista(501, 0, QStringLiteral("VIRI"), QStringLiteral("Sistema 2"), layoutCom("S2"));
  gravaVista(501, 0, QStringLiteral("RUI"), QStringLiteral("Do Rui"), layoutCom("R"), 1);

  ASSERT_TRUE(vista.OpenLayoutForm());
  EXPECT_TRUE(vista.Activa());
  EXPECT_EQ(vista.IdLayout(), p);
  EXPECT_EQ(nomesCombo(), (QStringList{"Vista Principal", "Sistema 1", "Minha", "Sistema 2"}));
  EXPECT_EQ(combo.currentData().toInt(), p);
  EXPECT_TRUE(combo.isEnabled());
  // The grid is untouched until the window applies the text.
  EXPECT_EQ(grelha.column(QStringLiteral("NomeArt")).caption, QStringLiteral("NomeArt"));
  vista.ConfiguraGrelha();
  EXPECT_EQ(grelha.column(QStringLiteral("NomeArt")).caption, QStringLiteral("P"));

  // The user picks another view in the box.
  EXPECT_TRUE(vista.SetLayout(combo.itemData(3)));
  EXPECT_EQ(vista.IdLayout(), s2);
  vista.ConfiguraGrelha();
  EXPECT_EQ(grelha.column(QStringLiteral("NomeArt")).caption, QStringLiteral("S2"));
  (void)s1;
  (void)u;
}

TEST_P(Vistas, SystemUserIsASettingAndLocalUserReplacesTheLoggedInOne) {
  gravaVista(501, 0, QStringLiteral("ADMIN"), QStringLiteral("Partilhada"), layoutCom("A"));
  gravaVista(501, 0, QStringLiteral("EMAIL"), QStringLiteral("Do email"), layoutCom("E"));
  ASSERT_TRUE(AppSettings::setInstallationKey(QStringLiteral("UtilizadorSistema"), QStringLiteral("admin")));
  vista.setLocalUser(QStringLiteral("EMAIL"));
  EXPECT_TRUE(vista.OpenLayoutForm());
  EXPECT_EQ(nomesCombo(), (QStringList{"Partilhada", "Do email"}));
  // Setting the window number forgets the local user.
  vista.setIdForm(501);
  EXPECT_TRUE(vista.LocalUser().isEmpty());
  EXPECT_TRUE(vista.OpenLayoutForm());
  EXPECT_EQ(nomesCombo(), (QStringList{"Partilhada"}));
  AppSettings::setInstallationKey(QStringLiteral("UtilizadorSistema"), QStringLiteral("VIRI"));
  EXPECT_EQ(cls2004ViewGrelha::UtilizadorSistema(), QStringLiteral("VIRI"));
}

TEST_P(Vistas, DeletedKeyLeavesInactiveAndInactiveCannotTakeByKey) {
  const int a = gravaVista(501, 0, QStringLiteral("ANA"), QStringLiteral("A"), layoutCom("A"));
  EXPECT_FALSE(vista.SetLayout(a)); // never listed: inactive
  ASSERT_TRUE(vista.OpenLayoutForm());
  ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM Layout WHERE IdLayout = ?"), {a}));
  EXPECT_FALSE(vista.SetLayout(a));
  EXPECT_FALSE(vista.Activa());
  EXPECT_TRUE(vista.SQLFiltro().isEmpty());
}

TEST_P(Vistas, ActivateByNameFindsOwnAndSystemViewsOnly) {
  const int sis = gravaVista(501, 0, QStringLiteral("VIRI"), QStringLiteral("Geral"), layoutCom("G"));
  const int ana = gravaVista(501, 0, QStringLiteral("ANA"), QStringLiteral("Dela"), layoutCom("D"));
  gravaVista(501, 0, QStringLiteral("RUI"), QStringLiteral("Do Rui"), layoutCom("R"));

  // Before any local user only the system views can match.
  EXPECT_FALSE(vista.ActivarVista(QStringLiteral("Dela"), false));
  EXPECT_TRUE(vista.ActivarVista(QStringLiteral(" Geral "), false));
  EXPECT_EQ(vista.IdLayout(), sis);
  EXPECT_FALSE(combo.isEnabled());
  EXPECT_EQ(nomesCombo(), QStringList{"Geral"});

  vista.setLocalUser(QStringLiteral("ANA"));
  EXPECT_TRUE(vista.ActivarVista(QStringLiteral("Dela"), false));
  EXPECT_EQ(vista.IdLayout(), ana);
  EXPECT_TRUE(vista.Activa());
  EXPECT_FALSE(vista.ActivarVista(QStringLiteral("Do Rui"), false));
  EXPECT_FALSE(vista.Activa());
  EXPECT_EQ(nomesCombo(), QStringList{"Dela"}); // not special: the box stays
  EXPECT_FALSE(vista.ActivarVista(QStringLiteral("Do Rui"), true));
  EXPECT_EQ(combo.count(), 0);
  EXPECT_FALSE(combo.isEnabled());
}

TEST_P(Vistas, OldViewAppliesWhatStillMatchesAndNullTextIsEmpty) {
  // A view saved when the grid had a column it no longer has, and before it had Qtd.
  LayoutGrid antiga;
  QVector<GridColumn> cols = colunasArtigos();
  cols.removeLast();
  GridColumn velha;
  velha.key = velha.dataField = QStringLiteral("Desconto");
  cols << velha;
  antiga.setColumns(cols);
  antiga.setColumnWidth(QStringLiteral("NomeArt"), 4500);
  antiga.setColumnWidth(QStringLiteral("Desconto"), 999);
  GridColumn nome = antiga.column(QStringLiteral("NomeArt"));
  nome.format = QStringLiteral(">");
  nome.totalFormat.clear();
  antiga.setColumn(nome);
  antiga.addGroup(QStringLiteral("Familia"));
  gravaVista(501, 0, QStringLiteral("ANA"), QStringLiteral("Antiga"), antiga.layoutString());

  grelha.setColumnWidth(QStringLiteral("Qtd"), 1234);
  ASSERT_TRUE(vista.OpenLayoutForm());
  vista.ConfiguraGrelha();
  EXPECT_EQ(grelha.column(QStringLiteral("NomeArt")).width, 4500);
  EXPECT_EQ(grelha.column(QStringLiteral("NomeArt")).totalFormat, QStringLiteral(">"));
  EXPECT_EQ(grelha.column(QStringLiteral("Qtd")).width, 1234); // keeps its settings
  EXPECT_EQ(grelha.columnIndex(QStringLiteral("Desconto")), -1);
  ASSERT_EQ(grelha.groups().size(), 1);
  EXPECT_EQ(grelha.groups().first().key, QStringLiteral("Familia"));

  ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Layout SET TxtLayout = NULL")));
  ASSERT_TRUE(vista.OpenLayoutForm());
  EXPECT_TRUE(vista.Activa());
  EXPECT_TRUE(vista.StringLayout().isEmpty());
  vista.ConfiguraGrelha(); // a text that is no layout changes nothing
  EXPECT_EQ(grelha.column(QStringLiteral("NomeArt")).width, 4500);
}

TEST_P(Vistas, LayoutTextIsStoredAsUtf16LittleEndian) {
  const QString texto = QStringLiteral("{\"a\":\"Descrição ´\"}");
  const QByteArray b = cls2004ViewGrelha::TextoParaBytes(texto);
  ASSERT_EQ(b.size(), texto.size() * 2);
  EXPECT_EQ(b.at(0), '{');
  EXPECT_EQ(b.at(1), '\0');
  const int id = gravaVista(501, 0, QStringLiteral("ANA"), QStringLiteral("T"), texto);
  EXPECT_EQ(cls2004ViewGrelha::BytesParaTexto(
                conn->scalar(QStringLiteral("SELECT TxtLayout FROM Layout WHERE IdLayout = ?"), {id}).toByteArray()),
            texto);
  ASSERT_TRUE(vista.OpenLayoutForm());
  EXPECT_EQ(vista.StringLayout(), texto);
}

TEST_P(Vistas, OwnerNamesTheDatabaseOfTheViews) {
  // An owner with an empty BaseDados, or none, uses the connection's own table.
  QObject dono;
  dono.setProperty("BaseDados", QStringLiteral("  "));
  vista.setDono(&dono);
  gravaVista(501, 0, QStringLiteral("ANA"), QStringLiteral("Local"), layoutCom("L"));
  EXPECT_TRUE(vista.OpenLayoutForm());

  QString outra;
  auto principal = testdb::openFresh(engine(), &outra);
  ASSERT_TRUE(principal);
  ASSERT_TRUE(SchemaCatalogue::ensureTable(*principal, tabelaLayout()));
  ASSERT_TRUE(principal->exec(QStringLiteral("INSERT INTO Layout (IdForm, UsoLayout, CodUsr, DescLayout, TxtLayout) "
                                             "VALUES (501, 0, 'ANA', 'Da principal', ?)"),
                              {cls2004ViewGrelha::TextoParaBytes(layoutCom("M"))}));
  principal.reset();
  dono.setProperty("BaseDados", outra);
  ASSERT_TRUE(vista.OpenLayoutForm());
  EXPECT_EQ(nomesCombo(), QStringList{"Da principal"});

  // A name that is not a database name never reaches the SQL.
  dono.setProperty("BaseDados", QStringLiteral("x; DROP TABLE Layout"));
  EXPECT_TRUE(vista.OpenLayoutForm());
  EXPECT_EQ(nomesCombo(), QStringList{"Local"});
  testdb::dropDatabase(engine(), outra);
}

TEST_P(Vistas, PrintPageTakesPrinterMarginsCompanyAndDate) {
  auto &imp = cls2004ViewGrelha::Impressao();
  const auto antes = imp;
  imp.Empresa = QStringLiteral("Padaria Lda");
  imp.AppNome = QStringLiteral("Corvalume - Quorvent v2026.1.02");
  imp.TopMargin = 300;
  imp.LeftMargin = 400;
  imp.RightMargin = 500;
  imp.BottomMargin = 200;
  // A Letter sheet in landscape, its drawable area 340 twips short of its height.
  imp.PaginaImpressora = [](QSize &pagina, QSize &imprimivel) {
    pagina = QSize(15840, 12240);
    imprimivel = QSize(15500, 11900);
    return true;
  };
  vista.setConfImp(true);
  vista.setStringLayout(QStringLiteral("x"));
  const auto &p = grelha.printSettings();
  EXPECT_EQ(p.pageSetting, 1);
  EXPECT_EQ(p.pageHeight, 12240);
  EXPECT_EQ(p.pageWidth, 15840);
  EXPECT_EQ(p.marginTop, 1100);
  EXPECT_EQ(p.marginLeft, 400);
  EXPECT_EQ(p.marginRight, 500);
  EXPECT_EQ(p.marginBottom, 12240 - 11900 + 200 + 800);
  EXPECT_EQ(p.headerDistance, 300);
  EXPECT_EQ(p.footerDistance, p.marginBottom);
  EXPECT_EQ(p.header2, QStringLiteral("Padaria Lda"));
  EXPECT_EQ(p.footer1, QStringLiteral("Emitido : 15-03-2026"));
  EXPECT_EQ(p.footer2, imp.AppNome);

  // No printer to ask: the failure is told and the page keeps what it had.
  imp.PaginaImpressora = [](QSize &, QSize &) { return false; };
  grelha.printSettings().pageSetting = 0;
  {
    ScriptedDialogs dialogos;
    dialogos.answerError(false, QStringLiteral("FALHA AO CONFIGURAR PÁGINA DE IMPRESSÃO."));
    vista.setStringLayout(QStringLiteral("y"));
    EXPECT_EQ(dialogos.pending(), 0);
  }
  EXPECT_EQ(p.pageSetting, 1);
  EXPECT_EQ(p.pageHeight, 12240);
  EXPECT_TRUE(vista.Activa());
  imp = antes;
}

TEST_P(Vistas, MissingTableIsReportedByTheOperation) {
  ASSERT_TRUE(conn->exec(QStringLiteral("DROP TABLE Layout")));
  ScriptedDialogs dialogos;
  dialogos.answerError(false, QStringLiteral("FALHA AO CARREGAR CONFIGURAÇÃO DE VISTA"));
  EXPECT_FALSE(vista.OpenLayoutForm());
  dialogos.answerError(false, QStringLiteral("FALHA AO ACTIVAR VISTA"));
  EXPECT_FALSE(vista.ActivarVista(QStringLiteral("x"), false));
  vista.setActiva(true);
  dialogos.answerError(false, QStringLiteral("FALHA AO OBTER CONFIGURAÇÃO DA VISTA"));
  EXPECT_FALSE(vista.SetLayout(1));
  EXPECT_FALSE(vista.Activa());
  EXPECT_EQ(dialogos.errors().size(), 3);
}

QV_INSTANTIATE_DB_TEST(Vistas);

TEST(VistasEsquema, LayoutTableIsDeclaredForMainAndCompanyDatabases) {
  registerFormKitSchema();
  registerFormKitSchema();
  for (DatabaseKind k : {DatabaseKind::Main, DatabaseKind::CompanyYear}) {
    const TableDef *t = SchemaCatalogue::of(k).table(QStringLiteral("Layout"));
    ASSERT_TRUE(t);
    ASSERT_TRUE(t->column(QStringLiteral("TxtLayout")));
    EXPECT_EQ(t->column(QStringLiteral("TxtLayout"))->type, ColumnType::Blob);
    EXPECT_EQ(t->column(QStringLiteral("IdLayout"))->type, ColumnType::Identity);
  }
}

} // namespace
