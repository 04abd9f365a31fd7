// The listing's SQL tried from the designer, on both engines: an empty SQL
// without a year database fails aloud; an SQL that fails is told with the SQL
// as prepared, a commit is refused before anything runs and the database is
// left as it was; a cancelled editor changes nothing.
#include "DesenhadorJanela.h"

using namespace desenhador;

namespace {

// Trying an empty SQL with no year database says so, as any failing SQL does.
TEST_P(Desenhador, AnEmptySqlWithoutAYearDatabaseFailsTheTestAloud) {
  ScriptedDialogs dialogos;
  auto d = abre(false);
  d->CadeiaLigacao.clear();
  dialogos.answerError(false);
  d->TestaSQL();
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_EQ(dialogos.errors().first().text, s("\rFALHA NO EXECUÇÃO DO COMANDO SQL"));
  EXPECT_TRUE(d->Campos().isEmpty());
}

TEST_P(Desenhador, AnSqlThatFailsIsToldAndACommitIsRefusedWithTheDatabaseUnchanged) {
  ScriptedDialogs dialogos;
  auto d = abre(false);
  QTest::mouseClick(w<QPushButton>(d.get(), "cmdSQL"), Qt::LeftButton);
  ASSERT_EQ(d->Campos().size(), 5);
  for (const char *sql :
       {"SELECT Nada FROM NaoExiste", "#[DELETE FROM Vendas ]# #[COMMIT ]# SELECT Nome FROM Vendas"}) {
    d->EditorSql = [sql](cls2004ListaProp &p, QWidget *) {
      p.setcmdSQL(s(sql));
      return true;
    };
    dialogos.answerError(false, s("FALHA NO EXECUÇÃO DO COMANDO SQL"));
    QTest::mouseClick(w<QPushButton>(d.get(), "cmdSQL"), Qt::LeftButton);
    EXPECT_TRUE(d->Campos().isEmpty()) << sql;
    EXPECT_EQ(w<QComboBox>(d.get(), "ListCampo")->count(), 0) << sql;
    EXPECT_EQ(d->ComandoSQL(), s(sql));
  }
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM Vendas")).toInt(), 4);
  // The message shows the SQL as prepared: the filter placeholder with its
  // default, the command block cut off.
  d->EditorSql = [](cls2004ListaProp &p, QWidget *) {
    p.setcmdSQL(s("#[UPDATE Vendas SET Nome = Nome WHERE 1 = 0 ]# SELECT Nome FROM Vendas "
                  "WHERE [!T!Nome:=:Nome{P:1}] AND Nada = 1"));
    return true;
  };
  dialogos.answerError(false, s("FALHA NO EXECUÇÃO DO COMANDO SQL"));
  QTest::mouseClick(w<QPushButton>(d.get(), "cmdSQL"), Qt::LeftButton);
  ASSERT_FALSE(dialogos.shown().isEmpty());
  const QString mostrado = dialogos.shown().last().text;
  EXPECT_TRUE(mostrado.endsWith(s("\rFALHA NO EXECUÇÃO DO COMANDO SQL"))) << mostrado.toStdString();
  EXPECT_TRUE(mostrado.contains(s("FROM Vendas WHERE"))) << mostrado.toStdString();
  EXPECT_FALSE(mostrado.contains(s("[!"))) << mostrado.toStdString();
  EXPECT_FALSE(mostrado.contains(s("#["))) << mostrado.toStdString();
  EXPECT_EQ(conn->scalar(s("SELECT COUNT(*) FROM Vendas")).toInt(), 4);
  // A cancelled editor changes nothing.
  d->EditorSql = [](cls2004ListaProp &p, QWidget *) {
    p.setcmdSQL(s("SELECT 1"));
    return false;
  };
  QTest::mouseClick(w<QPushButton>(d.get(), "cmdSQL"), Qt::LeftButton);
  EXPECT_NE(d->ComandoSQL(), s("SELECT 1"));
  d->Modelo().alterado = false;
  d->close();
  EXPECT_EQ(dialogos.pending(), 0);
}

} // namespace
