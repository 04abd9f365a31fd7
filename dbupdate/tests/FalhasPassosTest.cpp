// Which statement and which phase a failing step names, where the database
// refuses a change of a table's structure (an event trigger, on
// PostgreSQL: SQLite has no hook that refuses a column's change, and
// widens no column at all): step 30's widening of the employee's texts is a
// column change of the structure's first phase; step 32 changes the cost
// centres before the absences, as its phase 1 has them.
#include "PassosSerie2Base.h"

namespace {

class FalhasPassosTest : public PassosSerie2Test {
protected:
  // Every ALTER TABLE on one of `tabelas` refused by the database.
  void recusaAlteracoes(const QStringList &tabelas) {
    // An event trigger sees the whole database, where other tests have schemas of their own: only this test's.
    const QString esquema = conn->scalar(QStringLiteral("SELECT current_schema()")).toString().toLower();
    QStringList condicoes;
    for (const QString &t : tabelas)
      condicoes << QStringLiteral("lower(object_identity) = '%1.%2'").arg(esquema, t.toLower());
    exec(QStringLiteral("CREATE FUNCTION recusa_alteracao() RETURNS event_trigger LANGUAGE plpgsql AS $$ BEGIN IF "
                        "EXISTS (SELECT 1 FROM pg_event_trigger_ddl_commands() WHERE %1) THEN RAISE EXCEPTION "
                        "'alteração recusada'; END IF; END $$")
             .arg(condicoes.join(QStringLiteral(" OR "))));
    exec(QStringLiteral("CREATE EVENT TRIGGER recusa_alteracao ON ddl_command_end WHEN TAG IN ('ALTER TABLE') "
                        "EXECUTE FUNCTION recusa_alteracao()"));
  }
  void retira() {
    exec(QStringLiteral("DROP EVENT TRIGGER recusa_alteracao"));
    exec(QStringLiteral("DROP FUNCTION recusa_alteracao()"));
  }
};

TEST_P(FalhasPassosTest, AFailingStepNamesItsFirstStatementRefusedWithItsPhase) {
  if (conn->dialect().isSQLite())
    GTEST_SKIP() << "SQLite has no hook that refuses a change of a table's structure";
  const struct {
    int passo;
    QStringList tabelas;
    const char *instrucao; // how the statement named begins
    MotorActualizacao::Fase fase;
  } casos[] = {
      {30,
       {QStringLiteral("Funcionario")},
       "ALTER TABLE Funcionario ALTER COLUMN HistorialPessoa",
       MotorActualizacao::Fase::Criar},
      {32,
       {QStringLiteral("CCusto"), QStringLiteral("Faltas")},
       "ALTER TABLE CCusto ADD",
       MotorActualizacao::Fase::Criar},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.passo);
    antesDe(passo(c.passo));
    recusaAlteracoes(c.tabelas);
    const auto r = MotorActualizacao::executa(*conn, catalogoAno(), passo(c.passo));
    retira();
    EXPECT_FALSE(r.ok);
    EXPECT_EQ(r.fase, c.fase);
    EXPECT_TRUE(r.instrucao.startsWith(QString::fromLatin1(c.instrucao), Qt::CaseInsensitive))
        << r.instrucao.toStdString();
    ASSERT_TRUE(MotorActualizacao::executa(*conn, catalogoAno(), passo(c.passo)).ok);
  }
}

QV_INSTANTIATE_DB_TEST(FalhasPassosTest);

} // namespace
