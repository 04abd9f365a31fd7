// The extra fields of a record window while no screen of its number is
// active: no field, nothing read or written, saves let through; on both
// engines, with and without the screens' table.
#include "custom/Cls06NovosCampos.h"
#include "custom/CustomSchema.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QPointer>
#include <QSqlQuery>
#include <climits>

namespace {

class NovosCampos : public DbTest {
protected:
  void criaEcran() {
    CustomSchema::registerSchema();
    const TableDef *t = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("Ecran"));
    ASSERT_NE(t, nullptr);
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*conn, *t, &erro)) << erro.toStdString();
  }
  void ecran(int numero, int activo) {
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, TabelaEcran) "
                                          "VALUES (?, 0, ?, 'Funcionario')"),
                           {numero, activo}))
        << conn->lastError().toStdString();
  }
  // Everything an inactive object answers, and that it touches no companion table.
  void inactivo(Cls06NovosCampos &o) {
    EXPECT_FALSE(o.Activos());
    EXPECT_FALSE(o.CamposActivos());
    EXPECT_FALSE(o.InfoEcra().DetalhesActivos);
    EXPECT_TRUE(o.InfoEcra().SQLDetalhes.isEmpty());
    EXPECT_TRUE(o.InfoEcra().TabCaption(0).isEmpty());
    o.IniciarDados();
    EXPECT_FALSE(o.ReadDados(7));
    EXPECT_TRUE(o.UpdateDados(7));
    EXPECT_FALSE(conn->tableExists(QStringLiteral("u_Funcionario")));
  }
};

// Without a connection nothing is told. A year without the screens' table is
// a failed load, told; a database where that table does not belong (the
// documents') simply has no screen.
TEST_P(NovosCampos, WithoutTheScreensTableOrAConnectionTheFieldsAreInactive) {
  ScriptedDialogs dialogos;
  int falhas = 0;
  {
    Cls06NovosCampos semLigacao;
    QObject::connect(&semLigacao, &Cls06NovosCampos::OnFalha, [&] { ++falhas; });
    EXPECT_FALSE(semLigacao.ConfigurarCamposNovos(1, QStringLiteral("Funcionario"), QStringLiteral("IdPessoa")));
    inactivo(semLigacao);
  }
  EXPECT_TRUE(dialogos.shown().isEmpty());
  for (const bool naBase : {false, true}) {
    SCOPED_TRACE(naBase ? "a year's database" : "the documents' database");
    if (naBase)
      dialogos.answerError(false, QStringLiteral("FALHA AO CARREGAR NOVOS CAMPOS"));
    Cls06NovosCampos o;
    QObject::connect(&o, &Cls06NovosCampos::OnFalha, [&] { ++falhas; });
    o.setAdoCn(conn.get());
    o.setEcranNaBase(naBase);
    EXPECT_FALSE(o.ConfigurarCamposNovos(1, QStringLiteral("Funcionario"), QStringLiteral("IdPessoa")));
    EXPECT_EQ(o.TabelaCampos(), QStringLiteral("u_Funcionario"));
    EXPECT_EQ(o.ChaveCampos(), QStringLiteral("IdPessoa"));
    inactivo(o);
    EXPECT_EQ(o.Falha(), naBase);
    EXPECT_EQ(dialogos.errors().size(), naBase ? 1 : 0);
    EXPECT_EQ(dialogos.pending(), 0);
  }
  EXPECT_EQ(falhas, 0);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_TRUE(dialogos.errors().at(0).errorDescription.contains(QStringLiteral("Ecran")));
}

// Screen 1 looked for among screens that are not it, or not active: inactive
// every time, and silent. An active screen without controls is found but
// has no field: nothing is read or written either.
TEST_P(NovosCampos, AScreenThatIsNotActiveLeavesTheFieldsInactive) {
  ScriptedDialogs dialogos;
  ASSERT_NO_FATAL_FAILURE(criaEcran());
  struct Caso {
    const char *nome;
    int numero, activo;
    bool encontrado;
  };
  const Caso casos[] = {{"no screen", 0, 0, false},
                        {"another screen", 2, 1, false},
                        {"inactive", 1, 0, false},
                        {"active, without controls", 1, 1, true}};
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM Ecran")));
    if (c.numero > 0) {
      ASSERT_NO_FATAL_FAILURE(ecran(c.numero, c.activo));
    }
    Cls06NovosCampos o;
    o.setAdoCn(conn.get());
    EXPECT_EQ(o.ConfigurarCamposNovos(1, QStringLiteral("Funcionario"), QStringLiteral("IdPessoa")), c.encontrado);
    if (c.encontrado) {
      EXPECT_TRUE(o.Activos());
      EXPECT_FALSE(o.CamposActivos());
      EXPECT_FALSE(o.ReadDados(7));
      EXPECT_TRUE(o.UpdateDados(7));
      EXPECT_FALSE(conn->tableExists(QStringLiteral("u_Funcionario")));
    } else {
      inactivo(o);
    }
  }
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

// An owner that keeps its screens in another database of the installation:
// the screen is read there; a name that is no database's is told, and the
// fields stay inactive.
TEST_P(NovosCampos, TheOwnersDatabaseHoldsTheScreen) {
  ScriptedDialogs dialogos;
  CustomSchema::registerSchema();
  QString outra;
  auto segunda = testdb::openFresh(engine(), &outra);
  ASSERT_TRUE(segunda);
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::ensureTable(
      *segunda, *SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("Ecran")), &erro))
      << erro.toStdString();
  ASSERT_TRUE(segunda->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, TabelaEcran) "
                                           "VALUES (1, 0, 1, 'Funcionario')")));
  segunda.reset();
  {
    Cls06NovosCampos o;
    o.setAdoCn(conn.get());
    o.setBaseDados(outra);
    EXPECT_TRUE(o.ConfigurarCamposNovos(1, QStringLiteral("Funcionario"), QStringLiteral("IdPessoa")));
    EXPECT_TRUE(o.Activos());
  }
  EXPECT_TRUE(dialogos.shown().isEmpty());
  dialogos.answerError(false, QStringLiteral("FALHA AO CARREGAR NOVOS CAMPOS"));
  Cls06NovosCampos o;
  o.setAdoCn(conn.get());
  o.setBaseDados(QStringLiteral("x; DROP TABLE Ecran"));
  EXPECT_FALSE(o.ConfigurarCamposNovos(1, QStringLiteral("Funcionario"), QStringLiteral("IdPessoa")));
  inactivo(o);
  EXPECT_EQ(dialogos.pending(), 0);
  testdb::dropDatabase(engine(), outra);
}

TEST_P(NovosCampos, AScreensTableThatCannotBeReadIsToldAndLeavesTheFieldsInactive) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE Ecran (Outra INTEGER)")));
  dialogos.answerError(false, QStringLiteral("FALHA AO CARREGAR NOVOS CAMPOS"));
  Cls06NovosCampos o;
  o.setAdoCn(conn.get());
  EXPECT_FALSE(o.ConfigurarCamposNovos(1, QStringLiteral("Funcionario"), QStringLiteral("IdPessoa")));
  inactivo(o);
  ASSERT_EQ(dialogos.errors().size(), 1);
  EXPECT_FALSE(dialogos.errors().first().errorDescription.isEmpty());
  EXPECT_EQ(dialogos.pending(), 0);
}

// A typed screen is looked up by its type and its number within the type (type × 10000 + number); the type's
// thousands are a 16-bit quantity, so a type beyond 3 either way is a failed load, told.
TEST_P(NovosCampos, ATypedScreenIsLookedUpByItsTypeAndItsNumber) {
  ScriptedDialogs dialogos;
  ASSERT_NO_FATAL_FAILURE(criaEcran());
  for (const auto &[numero, tipo] : {std::pair{10005, 1}, {5, 0}, {20006, 1}, {30005, 0}})
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, TabelaEcran) "
                                          "VALUES (?, ?, 1, 'Funcionario')"),
                           {numero, tipo}))
        << conn->lastError().toStdString();
  struct Caso {
    int numero, tipo;
    bool encontrado, falha;
  };
  const Caso casos[] = {{5, 1, true, false},  {5, 0, true, false}, {6, 2, false, false}, {5, 3, false, false},
                        {7, 1, false, false}, {5, 4, false, true}, {5, -4, false, true}};
  for (const Caso &k : casos) {
    SCOPED_TRACE(testing::Message() << "type " << k.tipo << ", number " << k.numero);
    if (k.falha)
      dialogos.answerError(false, QStringLiteral("FALHA AO CARREGAR NOVOS CAMPOS"));
    Cls06NovosCampos o;
    o.setAdoCn(conn.get());
    EXPECT_EQ(
        o.ConfigurarEcrasNovos(k.numero, qint16(k.tipo), QStringLiteral("Funcionario"), QStringLiteral("IdPessoa")),
        k.encontrado);
    EXPECT_EQ(o.Activos(), k.encontrado);
    EXPECT_EQ(o.Falha(), k.falha);
    EXPECT_EQ(o.TabelaCampos(), QStringLiteral("u_Funcionario"));
    EXPECT_EQ(dialogos.pending(), 0);
  }
  ASSERT_EQ(dialogos.errors().size(), 2);
  EXPECT_TRUE(dialogos.errors().at(0).errorDescription.contains(QStringLiteral("tipo de ecrã 4")));
}

// Two value controls bound to one column could not both be stored (one write would lose the other's
// value): the screen is refused at load, told naming the column, and its fields stay inactive. A label
// may show a box's column.
TEST_P(NovosCampos, AScreenBindingOneColumnToTwoControlsIsToldAndLeavesTheFieldsInactive) {
  ScriptedDialogs dialogos;
  ASSERT_NO_FATAL_FAILURE(criaEcran());
  for (const char *segundo : {"TXT", "LBL"}) {
    SCOPED_TRACE(segundo);
    ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM Ecran")));
    Cls06EFObjCampo d;
    for (const char *tipo : {"TXT", segundo}) {
      CampoEcra c;
      c.Objecto = QString::fromLatin1(tipo);
      c.Coluna = QStringLiteral("Nota");
      d.campos << c;
    }
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, TabelaEcran, "
                                          "ObjEcran) VALUES (1, 0, 1, 'Funcionario', ?)"),
                           {d.Guarda()}));
    const bool recusado = QLatin1String(segundo) == QLatin1String("TXT");
    if (recusado)
      dialogos.answerError(false, QStringLiteral("FALHA AO CARREGAR NOVOS CAMPOS"));
    Cls06NovosCampos o;
    o.setAdoCn(conn.get());
    EXPECT_EQ(o.ConfigurarCamposNovos(1, QStringLiteral("Funcionario"), QStringLiteral("IdPessoa")), !recusado);
    EXPECT_EQ(o.CamposActivos(), !recusado);
    EXPECT_EQ(o.Falha(), recusado);
    if (recusado) {
      inactivo(o);
      ASSERT_EQ(dialogos.errors().size(), 1);
      EXPECT_EQ(dialogos.errors().first().errorDescription,
                QStringLiteral("A coluna Nota está ligada a mais de um controlo."));
    }
    EXPECT_EQ(dialogos.pending(), 0);
  }
}

// The read selects every bound control the card builds, a label's column among them, and a screen bound
// to no column reads the whole row: a companion table (or a label's column) that is not there fails the
// first read, told once, and the fields are off from then on, so that a save writes nothing and goes on.
TEST_P(NovosCampos, TheReadSelectsTheBoundLabelsAndAScreenBoundToNoColumnReadsTheWholeRow) {
  ScriptedDialogs dialogos;
  ASSERT_NO_FATAL_FAILURE(criaEcran());
  struct Caso {
    const char *nome;
    const char *rotulo, *caixa; // the columns of a label and of a text box ("": unbound)
    const char *tabela;         // the companion table made; none: nullptr
    bool lida;                  // the read answers a row
    bool falha;                 // the read fails, told
  };
  const Caso casos[] = {
      {"display only, no companion table", "", "", nullptr, false, true},
      {"display only, the companion row there", "", "", "CREATE TABLE u_Funcionario (IdPessoa INTEGER)", true, false},
      {"a bound label whose column is missing", "Titulo", "Nota",
       "CREATE TABLE u_Funcionario (IdPessoa INTEGER, Nota VARCHAR(20))", false, true},
      {"a bound label and a box over their columns", "Titulo", "Nota",
       "CREATE TABLE u_Funcionario (IdPessoa INTEGER, Titulo VARCHAR(20), Nota VARCHAR(20))", true, false},
  };
  for (const Caso &k : casos) {
    SCOPED_TRACE(k.nome);
    ASSERT_TRUE(conn->exec(QStringLiteral("DELETE FROM Ecran")));
    if (conn->tableExists(QStringLiteral("u_Funcionario"))) {
      ASSERT_TRUE(conn->exec(QStringLiteral("DROP TABLE u_Funcionario")));
    }
    if (k.tabela) {
      ASSERT_TRUE(conn->exec(QString::fromLatin1(k.tabela))) << conn->lastError().toStdString();
      ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO u_Funcionario (IdPessoa) VALUES (7)")));
    }
    Cls06EFObjCampo d;
    for (const char *tipo : {"LBL", "TXT"}) {
      CampoEcra c;
      c.Objecto = QString::fromLatin1(tipo);
      c.Coluna = QString::fromLatin1(c.Objecto == QLatin1String("LBL") ? k.rotulo : k.caixa);
      c.texto = QStringLiteral("Observação");
      d.campos << c;
    }
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, TabelaEcran, "
                                          "ObjEcran) VALUES (1, 0, 1, 'Funcionario', ?)"),
                           {d.Guarda()}));
    Cls06NovosCampos o;
    o.setAdoCn(conn.get());
    QStringList falhas;
    QObject::connect(&o, &Cls06NovosCampos::OnFalha, [&](const QString &t) { falhas << t; });
    ASSERT_TRUE(o.ConfigurarCamposNovos(1, QStringLiteral("Funcionario"), QStringLiteral("IdPessoa")));
    ASSERT_TRUE(o.CamposActivos());
    EXPECT_EQ(o.ReadDados(7), k.lida);
    EXPECT_EQ(o.Activos(), !k.falha);
    if (k.falha) {
      ASSERT_EQ(falhas.size(), 1);
      EXPECT_TRUE(falhas.first().startsWith(QStringLiteral("FALHA AO LER CAMPOS EXTRA:")))
          << falhas.first().toStdString();
      EXPECT_EQ(o.Mensagem(), falhas.first());
      EXPECT_FALSE(o.ReadDados(7));
      EXPECT_EQ(falhas.size(), 1) << "told once";
      ASSERT_TRUE(conn->begin());
      EXPECT_TRUE(o.UpdateDados(7)) << "the fields off, a save writes nothing";
      ASSERT_TRUE(conn->commit());
    } else {
      EXPECT_TRUE(falhas.isEmpty()) << falhas.join(QLatin1Char('\n')).toStdString();
      if (k.caixa[0] == 0) {
        // Only the key is written: the key to itself, or a row of the key alone.
        ASSERT_TRUE(conn->begin());
        EXPECT_TRUE(o.UpdateDados(7));
        EXPECT_TRUE(o.UpdateDados(8));
        ASSERT_TRUE(conn->commit());
        EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM u_Funcionario")).toInt(), 2);
      }
    }
    if (!k.tabela) {
      EXPECT_FALSE(conn->tableExists(QStringLiteral("u_Funcionario")));
    }
  }
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

// A screen of every kind with a value over u_Funcionario: saved inside the
// caller's transaction, read back as typed; an update the second time; a
// value of the wrong kind refused naming the field.
class ValoresCampos : public NovosCampos {
protected:
  void SetUp() override {
    NovosCampos::SetUp();
    if (!conn)
      return;
    ASSERT_NO_FATAL_FAILURE(criaEcran());
    ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE u_Funcionario (IdPessoa INTEGER, Nota VARCHAR(20), "
                                          "Valor NUMERIC(19,4), Inicio VARCHAR(10), Activo SMALLINT, "
                                          "Tamanho INTEGER, Centro INTEGER)")));
    ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE Cli (Id INTEGER, Nome VARCHAR(20))")));
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Cli VALUES (1, 'Lisboa'), (2, 'Porto'), (3, 'Faro')")));
    Cls06EFObjCampo d;
    d.Caption[0] = QStringLiteral("Outros Campos");
    auto campo = [&](const char *k, const char *coluna, const char *texto) -> CampoEcra & {
      CampoEcra c;
      c.Objecto = QString::fromLatin1(k);
      c.Coluna = QString::fromLatin1(coluna);
      c.texto = QString::fromUtf8(texto);
      c.Largura = 1200;
      c.Altura = 300;
      c.Topo = 400 * int(d.campos.size());
      d.campos << c;
      return d.campos.last();
    };
    campo("LBL", "", "Dados extra");
    campo("TXT", "Nota", "Nota").MaxLength = 20;
    campo("NUM", "Valor", "Valor");
    campo("DATA", "Inicio", "Início").CheckBox = true;
    campo("FLAG", "Activo", "Activo");
    campo("LIST", "Tamanho", "Tamanho").Lista = QStringLiteral("Pequeno;1;Grande;2;");
    CampoEcra &combo = campo("COMBO", "Centro", "Centro");
    combo.SQLTable = QStringLiteral("Cli");
    combo.BoundField = QStringLiteral("Id");
    combo.ListFieldBox1 = QStringLiteral("Nome");
    combo.SqlWHERE = QStringLiteral("Id < 3");
    campo("TXT", "", "Contagem").FieldSQL = QStringLiteral("SELECT COUNT(*) FROM Cli WHERE Id <= ![I]");
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO Ecran (NumEcran, TipoEcran, ActivoEcran, TabelaEcran, "
                                          "ObjEcran) VALUES (1, 0, 1, 'Funcionario', ?)"),
                           {d.Guarda()}))
        << conn->lastError().toStdString();
  }
  int linhas() { return conn->scalar(QStringLiteral("SELECT COUNT(*) FROM u_Funcionario")).toInt(); }
  // The unbound control's query replaced.
  void consulta(const QString &sql) {
    Cls06EFObjCampo d;
    QString erro;
    ASSERT_TRUE(Cls06EFObjCampo::Le(conn->scalar(QStringLiteral("SELECT ObjEcran FROM Ecran")).toByteArray(), d, erro))
        << erro.toStdString();
    d.campos[7].FieldSQL = sql;
    ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Ecran SET ObjEcran = ?"), {d.Guarda()}));
  }
};

// An unbound control's query runs on the window's own connection: it sees what only that connection sees (a
// temporary table made on it), and a statement that writes is run there as the designer stored it, the text box
// emptied (no row). The id reaches the query as its number, whatever the text around it; only "![I]" and
// "![i]" stand for it, any other marker stays as written (here making the query fail, told).
TEST_P(ValoresCampos, AnUnboundControlsQueryRunsOnTheHostsConnection) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TEMPORARY TABLE SoNestaLigacao (Id INTEGER, Nome VARCHAR(20))")))
      << conn->lastError().toStdString();
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO SoNestaLigacao (Id, Nome) VALUES (2, 'Da ligacao')")));
  struct Caso {
    const char *sql;
    QString valor;
    int apagados;       // rows of Cli the query left named 'Apagado'
    bool falha = false; // the query fails, told with the query as it ran
  };
  const QString nome2 = conn->scalar(QStringLiteral("SELECT Nome FROM Cli WHERE Id = 2")).toString();
  ASSERT_FALSE(nome2.isEmpty());
  const Caso casos[] = {{"SELECT Nome FROM SoNestaLigacao WHERE Id = ![I]", QStringLiteral("Da ligacao"), 0},
                        {"SELECT Nome FROM Cli WHERE Id = ![I] AND Nome <> '![I]'", nome2, 0},
                        {"SELECT COUNT(*) FROM Cli WHERE Id = ![i] OR Nome <> ![C]", QString(), 0, true},
                        {"SELECT COUNT(*) FROM Cli WHERE Id = ![I] OR Nome <> ![u]", QString(), 0, true},
                        {"UPDATE Cli SET Nome = 'Apagado' WHERE Id <= ![I]", QString(), 2}};
  for (const Caso &k : casos) {
    SCOPED_TRACE(k.sql);
    ASSERT_NO_FATAL_FAILURE(consulta(QString::fromLatin1(k.sql)));
    Cls06NovosCampos o;
    o.setAdoCn(conn.get());
    ASSERT_TRUE(o.ConfigurarCamposNovos(1, QStringLiteral("Funcionario"), QStringLiteral("IdPessoa")));
    if (k.falha)
      dialogos.answerError(false,
                           QStringLiteral("CAMPOS SQL:") + QString::fromLatin1(k.sql)
                                                               .replace(QStringLiteral("![i]"), QStringLiteral("2"))
                                                               .replace(QStringLiteral("![I]"), QStringLiteral("2")));
    o.ReadDados(2);
    EXPECT_EQ(o.Valor(7).toString(), k.valor);
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Cli WHERE Nome = 'Apagado'")).toInt(), k.apagados);
    EXPECT_EQ(dialogos.pending(), 0);
  }
  EXPECT_EQ(dialogos.errors().size(), 2);
}

// An unbound fixed list takes its query's answer as the position of the item to choose: the item's own number
// becomes its value, -1 chooses none; an answer that is no position of the list (one it lacks, no row) it
// refuses, keeping the reset's first item.
TEST_P(ValoresCampos, AnUnboundListTakesItsQuerysAnswerAsTheItemsPosition) {
  ScriptedDialogs dialogos;
  struct Caso {
    const char *sql;
    QVariant valor;
  };
  for (const Caso &k : {Caso{"SELECT 0", QVariant(5)}, Caso{"SELECT COUNT(*) FROM Cli WHERE Id < ![I]", QVariant(9)},
                        Caso{"SELECT -1", QVariant()}, Caso{"SELECT 2", QVariant(5)},
                        Caso{"SELECT Nome FROM Cli WHERE Id = 0", QVariant(5)}}) {
    SCOPED_TRACE(k.sql);
    Cls06EFObjCampo d;
    QString erro;
    ASSERT_TRUE(Cls06EFObjCampo::Le(conn->scalar(QStringLiteral("SELECT ObjEcran FROM Ecran")).toByteArray(), d, erro))
        << erro.toStdString();
    d.campos[7].Objecto = QStringLiteral("LIST");
    d.campos[7].Lista = QStringLiteral("Pequeno;5;Grande;9;");
    d.campos[7].FieldSQL = QString::fromLatin1(k.sql);
    ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Ecran SET ObjEcran = ?"), {d.Guarda()}));
    Cls06NovosCampos o;
    o.setAdoCn(conn.get());
    ASSERT_TRUE(o.ConfigurarCamposNovos(1, QStringLiteral("Funcionario"), QStringLiteral("IdPessoa")));
    o.ReadDados(2);
    EXPECT_EQ(o.Valor(7).isNull(), k.valor.isNull());
    if (!k.valor.isNull()) {
      EXPECT_EQ(o.Valor(7).toInt(), k.valor.toInt());
    }
  }
  EXPECT_EQ(dialogos.pending(), 0);
}

// An unbound date takes its query's answer when it is a date; an answer that is none (no row, an empty or
// another text) it refuses, keeping what the reset gave it: the working date, or none with a check box.
TEST_P(ValoresCampos, AnUnboundDateTakesItsQuerysAnswerWhenItIsADateElseKeepsItsReset) {
  ScriptedDialogs dialogos;
  const QDate hoje(2024, 6, 30);
  struct Caso {
    const char *sql;
    bool caixa;
    QDate data;
    bool falha = false; // the query fails, told
  };
  const Caso casos[] = {{"SELECT Nome FROM Cli WHERE Id = ![I] + 10", false, hoje},
                        {"SELECT Nome FROM Cli WHERE Id = ![I] + 10", true, QDate()},
                        {"SELECT Nome FROM Cli WHERE Id = ![I]", false, hoje},
                        {"SELECT '2024-03-15'", false, QDate(2024, 3, 15)},
                        {"SELECT '15-03-2024'", true, QDate(2024, 3, 15)},
                        {"SELECT Nada FROM TabelaQueNaoHa WHERE Id = ![I] OR Id = ![i]", false, hoje, true}};
  for (const Caso &k : casos) {
    SCOPED_TRACE(testing::Message() << k.sql << (k.caixa ? ", with a check box" : ""));
    Cls06EFObjCampo d;
    QString erro;
    ASSERT_TRUE(Cls06EFObjCampo::Le(conn->scalar(QStringLiteral("SELECT ObjEcran FROM Ecran")).toByteArray(), d, erro))
        << erro.toStdString();
    d.campos[7].Objecto = QStringLiteral("DATA");
    d.campos[7].CheckBox = k.caixa;
    d.campos[7].FieldSQL = QString::fromLatin1(k.sql);
    ASSERT_TRUE(conn->exec(QStringLiteral("UPDATE Ecran SET ObjEcran = ?"), {d.Guarda()}));
    Cls06NovosCampos o;
    o.setAdoCn(conn.get());
    o.setDataTrabalho(hoje);
    ASSERT_TRUE(o.ConfigurarCamposNovos(1, QStringLiteral("Funcionario"), QStringLiteral("IdPessoa")));
    if (k.falha)
      dialogos.answerError(false, QStringLiteral("CAMPOS SQL:SELECT Nada FROM TabelaQueNaoHa WHERE Id = 2 OR Id = 2"));
    o.ReadDados(2);
    EXPECT_EQ(o.Valor(7).toDate(), k.data);
    EXPECT_EQ(dialogos.pending(), 0);
  }
  EXPECT_EQ(dialogos.errors().size(), 1);
}

// The bound columns of the controls the owner built, under an alias, select the companion row in a query that
// joins it; removing destroys those controls (a look-up's second box with it) when they count or when forced,
// and from then on none counts: nothing read or written, the definition still found.
TEST_P(ValoresCampos, TheBuiltControlsColumnsJoinTheCompanionTableAndRemovingDestroysThem) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO u_Funcionario (IdPessoa, Nota, Tamanho) VALUES (2, 'Alta', 9)")));
  struct Caso {
    const char *nome;
    bool construcaoParada, forcar, destruidos;
  };
  const Caso casos[] = {{"built", false, false, true},
                        {"a build that stopped", true, false, false},
                        {"a build that stopped, forced", true, true, true}};
  for (const Caso &k : casos) {
    SCOPED_TRACE(k.nome);
    Cls06NovosCampos o;
    o.setAdoCn(conn.get());
    ASSERT_TRUE(o.ConfigurarCamposNovos(1, QStringLiteral("Funcionario"), QStringLiteral("IdPessoa")));
    EXPECT_TRUE(o.ListaFielsSQL(QStringLiteral("U")).isEmpty()) << "nothing built yet";
    QVector<QPointer<QObject>> controlos;
    for (int i = 0; i < o.InfoEcra().campos.size(); ++i) {
      auto *controlo = new QObject;
      QObject *segunda = o.InfoEcra().campos.at(i).Objecto == QLatin1String("COMBO") ? new QObject : nullptr;
      controlos << controlo;
      if (segunda)
        controlos << segunda;
      o.RegistaControlo(i, controlo, segunda);
    }
    const QString lista = o.ListaFielsSQL(QStringLiteral("U"));
    EXPECT_EQ(lista, QStringLiteral("U.Nota, U.Valor, U.Inicio, U.Activo, U.Tamanho, U.Centro"));
    QSqlQuery q;
    ASSERT_TRUE(conn->query(q, QStringLiteral("SELECT C.Nome, ") + lista +
                                   QStringLiteral(" FROM Cli C LEFT JOIN u_Funcionario U ON U.IdPessoa = C.Id "
                                                  "WHERE C.Id = 2")))
        << conn->lastError().toStdString();
    ASSERT_TRUE(q.next());
    EXPECT_EQ(q.value(1).toString(), QStringLiteral("Alta"));
    EXPECT_EQ(q.value(5).toInt(), 9);
    if (k.construcaoParada)
      o.FalhaAoConstruir();
    o.RemoverObjectos(k.forcar);
    ASSERT_EQ(controlos.size(), o.InfoEcra().campos.size() + 1);
    for (const QPointer<QObject> &c : std::as_const(controlos))
      EXPECT_EQ(c.isNull(), k.destruidos);
    for (const QPointer<QObject> &c : std::as_const(controlos))
      delete c.data();
    EXPECT_FALSE(o.CamposActivos());
    EXPECT_TRUE(o.Activos());
    EXPECT_FALSE(o.ReadDados(2));
    ASSERT_TRUE(conn->begin());
    EXPECT_TRUE(o.UpdateDados(7));
    ASSERT_TRUE(conn->commit());
    EXPECT_EQ(linhas(), 1) << "nothing written after the removal";
  }
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

TEST_P(ValoresCampos, ValuesAreSavedInTheHostsTransactionAndReadBackAsTyped) {
  ScriptedDialogs dialogos;
  Cls06NovosCampos o;
  o.setAdoCn(conn.get());
  o.setDataTrabalho(QDate(2031, 2, 28));
  ASSERT_TRUE(o.ConfigurarCamposNovos(1, QStringLiteral("Funcionario"), QStringLiteral("IdPessoa")));
  ASSERT_TRUE(o.CamposActivos());
  EXPECT_EQ(o.NomeTab(), QStringLiteral("Outros Campos"));
  QVector<Cls06NovosCampos::LinhaCombo> centros;
  QString erro;
  ASSERT_TRUE(o.LinhasCombo(o.InfoEcra().campos.at(6), centros, erro)) << erro.toStdString();
  ASSERT_EQ(centros.size(), 2);
  EXPECT_EQ(centros.first().coluna1, QStringLiteral("Lisboa"));
  EXPECT_FALSE(o.ReadDados(2)) << "no companion row yet";
  EXPECT_EQ(o.Valor(7).toInt(), 2) << "the unbound count of its query";
  EXPECT_FALSE(o.Valor(3).toDate().isValid()) << "a date that may be empty starts empty";
  for (int vez = 0; vez < 2; ++vez) {
    SCOPED_TRACE(vez);
    o.setValor(1, QStringLiteral("O'Neil"));
    o.setValor(2, 1234.56 + vez);
    o.setValor(3, QDate(2024, 3, 15));
    o.setValor(4, 1);
    o.setValor(5, 2);
    o.setValor(6, 2);
    ASSERT_TRUE(conn->begin());
    ASSERT_TRUE(o.UpdateDados(2)) << o.Mensagem().toStdString();
    ASSERT_TRUE(conn->commit());
    EXPECT_EQ(linhas(), 1);
    o.IniciarDados();
    ASSERT_TRUE(o.ReadDados(2));
    EXPECT_EQ(o.Valor(1).toString(), QStringLiteral("O'Neil"));
    EXPECT_DOUBLE_EQ(o.Valor(2).toDouble(), 1234.56 + vez);
    EXPECT_EQ(o.Valor(3).toDate(), QDate(2024, 3, 15));
    EXPECT_EQ(o.Valor(4).toInt(), 1);
    EXPECT_EQ(o.Valor(5).toInt(), 2);
    EXPECT_EQ(o.Valor(6).toInt(), 2);
  }
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT Nota FROM u_Funcionario")).toString(), QStringLiteral("O´Neil"));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT Inicio FROM u_Funcionario")).toString(), QStringLiteral("2024-03-15"));
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

// Rows written elsewhere: a stored date read as the program reads typed dates (a day beyond the month's end
// carried on, day first without the dash), an empty one as none (the date has a check box); an empty list
// column read as the number 0.
TEST_P(ValoresCampos, AStoredDateIsReadAsTypedDatesAreAndAnEmptyListColumnAsZero) {
  ScriptedDialogs dialogos;
  Cls06NovosCampos o;
  o.setAdoCn(conn.get());
  o.setDataTrabalho(QDate(2031, 2, 28));
  ASSERT_TRUE(o.ConfigurarCamposNovos(1, QStringLiteral("Funcionario"), QStringLiteral("IdPessoa")));
  const struct {
    int id;
    const char *inicio;
    QDate lida;
  } casos[] = {{2, "2024-02-30", QDate(2024, 3, 1)}, {3, "15-03-2024", QDate(2024, 3, 15)}, {4, "", QDate()}};
  for (const auto &c : casos) {
    SCOPED_TRACE(c.inicio);
    ASSERT_TRUE(conn->exec(QStringLiteral("INSERT INTO u_Funcionario (IdPessoa, Inicio) VALUES (?, ?)"),
                           {c.id, QString::fromLatin1(c.inicio)}));
    ASSERT_TRUE(o.ReadDados(c.id));
    EXPECT_EQ(o.Valor(3).toDate(), c.lida);
    for (const int k : {5, 6}) {
      EXPECT_TRUE(o.Valor(k).isValid()) << k;
      EXPECT_EQ(o.Valor(k).toInt(), 0) << k;
    }
  }
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

// Nothing chosen: a look-up list writes 0, a fixed list NULL.
TEST_P(ValoresCampos, NothingChosenWritesZeroForALookUpAndNullForAFixedList) {
  ScriptedDialogs dialogos;
  Cls06NovosCampos o;
  o.setAdoCn(conn.get());
  ASSERT_TRUE(o.ConfigurarCamposNovos(1, QStringLiteral("Funcionario"), QStringLiteral("IdPessoa")));
  o.IniciarDados();
  o.setValor(5, QVariant());
  o.setValor(6, QVariant());
  ASSERT_TRUE(conn->begin());
  ASSERT_TRUE(o.UpdateDados(2)) << o.Mensagem().toStdString();
  ASSERT_TRUE(conn->commit());
  const QVariant centro = conn->scalar(QStringLiteral("SELECT Centro FROM u_Funcionario WHERE IdPessoa = 2"));
  EXPECT_FALSE(centro.isNull());
  EXPECT_EQ(centro.toInt(), 0);
  EXPECT_TRUE(conn->scalar(QStringLiteral("SELECT Tamanho FROM u_Funcionario WHERE IdPessoa = 2")).isNull());
}

// A stored check-box value is read as its absolute value: -1 ticked, 0 and 1 as they are, another whole number
// (2, 5) kept as read, and the next save writes what was read (-1 as 1).
TEST_P(ValoresCampos, AStoredCheckBoxIsReadAsItsAbsoluteValueAndWrittenBackAsRead) {
  ScriptedDialogs dialogos;
  Cls06NovosCampos o;
  o.setAdoCn(conn.get());
  ASSERT_TRUE(o.ConfigurarCamposNovos(1, QStringLiteral("Funcionario"), QStringLiteral("IdPessoa")));
  const struct { int guardado, lido; } casos[] = {{-1, 1}, {0, 0}, {1, 1}, {2, 2}, {5, 5}};
  for (const auto &c : casos) {
    SCOPED_TRACE(c.guardado);
    const int id = 10 + c.guardado;
    ASSERT_TRUE(
        conn->exec(QStringLiteral("INSERT INTO u_Funcionario (IdPessoa, Activo) VALUES (?, ?)"), {id, c.guardado}));
    ASSERT_TRUE(o.ReadDados(id));
    EXPECT_EQ(o.Valor(4).toInt(), c.lido);
    ASSERT_TRUE(conn->begin());
    ASSERT_TRUE(o.UpdateDados(id)) << o.Mensagem().toStdString();
    ASSERT_TRUE(conn->commit());
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT Activo FROM u_Funcionario WHERE IdPessoa = ?"), {id}).toInt(),
              c.lido);
  }
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

// Each failure is told as a failed save of the fields, naming the field (or
// carrying the database's words), is raised once and switches the fields off: the next write writes nothing and
// answers true, until the owner switches them on again.
TEST_P(ValoresCampos, AValueOfTheWrongKindOrAFailedWriteIsRefusedNamingTheField) {
  ScriptedDialogs dialogos;
  Cls06NovosCampos o;
  o.setAdoCn(conn.get());
  QStringList falhas;
  QObject::connect(&o, &Cls06NovosCampos::OnFalha, [&](const QString &t) { falhas << t; });
  ASSERT_TRUE(o.ConfigurarCamposNovos(1, QStringLiteral("Funcionario"), QStringLiteral("IdPessoa")));
  struct Caso {
    const char *nome;
    int campo;
    QVariant valor;
    const char *mensagem;
  };
  const Caso casos[] = {
      {"a number that is text", 2, QStringLiteral("doze"),
       "FALHA AO GRAVAR CAMPOS EXTRA:O campo extra Valor (Valor) tem de ser um número."},
      {"a date that is none", 3, QStringLiteral("31-02-2024"),
       "FALHA AO GRAVAR CAMPOS EXTRA:O campo extra Início (Inicio) tem de ser uma data."},
      {"a text too long", 1, QString(21, QLatin1Char('x')),
       "FALHA AO GRAVAR CAMPOS EXTRA:O campo extra Nota (Nota) tem no máximo 20 caracteres."},
      {"a flag below 0", 4, -1, "FALHA AO GRAVAR CAMPOS EXTRA:O campo extra Activo (Activo) tem de ser 0 ou 1."},
      {"a look-up key that is text", 6, QStringLiteral("Lisboa"),
       "FALHA AO GRAVAR CAMPOS EXTRA:O campo extra Centro (Centro) tem de ser uma escolha da lista."},
  };
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    falhas.clear();
    o.setActivos(true);
    o.IniciarDados();
    o.setValor(c.campo, c.valor);
    EXPECT_FALSE(o.UpdateDados(5));
    EXPECT_EQ(o.Mensagem(), QString::fromUtf8(c.mensagem));
    EXPECT_FALSE(o.Activos());
    EXPECT_TRUE(o.Falha());
    EXPECT_TRUE(o.UpdateDados(5)) << "switched off, the next write does nothing";
    EXPECT_FALSE(o.ReadDados(5));
    EXPECT_EQ(falhas, QStringList{QString::fromUtf8(c.mensagem)}) << "told once";
  }
  EXPECT_EQ(linhas(), 0);
  o.setActivos(true);
  // A companion table without one of the columns: the write fails with the database's words.
  ASSERT_TRUE(conn->exec(QStringLiteral("DROP TABLE u_Funcionario")));
  ASSERT_TRUE(conn->exec(QStringLiteral("CREATE TABLE u_Funcionario (IdPessoa INTEGER, Nota VARCHAR(20))")));
  falhas.clear();
  o.IniciarDados();
  ASSERT_TRUE(conn->begin());
  EXPECT_FALSE(o.UpdateDados(5));
  conn->rollback();
  EXPECT_TRUE(o.Mensagem().startsWith(QStringLiteral("FALHA AO GRAVAR CAMPOS EXTRA:"))) << o.Mensagem().toStdString();
  EXPECT_FALSE(o.Activos());
  EXPECT_EQ(falhas, QStringList{o.Mensagem()});
  EXPECT_EQ(linhas(), 0);
  EXPECT_TRUE(dialogos.shown().isEmpty());
}

TEST(DefinicaoEcra, ABlockOfAnotherKindVersionOrDamagedIsRefusedAndAControlOutsideTheScreenIsTaken) {
  Cls06EFObjCampo d;
  d.FormLargura = 6000;
  d.FormAltura = 3000;
  CampoEcra c;
  c.Objecto = QStringLiteral("TXT");
  c.Coluna = QStringLiteral("Nota");
  c.Largura = 1000;
  c.Altura = 300;
  d.campos << c;
  Cls06EFObjCampo lida;
  QString erro;
  ASSERT_TRUE(Cls06EFObjCampo::Le(d.Guarda(), lida, erro)) << erro.toStdString();
  EXPECT_EQ(lida, d);
  EXPECT_TRUE(d.Verifica().isEmpty());
  // The rule number reads back as written, to either end of its 32 bits.
  for (const int regra : {INT_MIN, -1, INT_MAX}) {
    d.Regra = regra;
    ASSERT_TRUE(Cls06EFObjCampo::Le(d.Guarda(), lida, erro)) << regra << erro.toStdString();
    EXPECT_EQ(lida.Regra, regra);
  }
  d.Regra = 0;
  // A kind written in small letters or with blanks reads as its code.
  d.campos[0].Objecto = QStringLiteral(" txt ");
  ASSERT_TRUE(Cls06EFObjCampo::Le(d.Guarda(), lida, erro)) << erro.toStdString();
  EXPECT_EQ(lida.campos.value(0).Objecto, QStringLiteral("TXT"));
  EXPECT_TRUE(lida.campos.value(0).Editavel) << "editable unless the designer said otherwise";
  d.campos[0].Objecto = QStringLiteral("TXT");
  // A control beyond the screen's edges is taken as placed.
  for (const int esquerda : {5500, -200}) {
    d.campos[0].Esquerda = esquerda;
    EXPECT_TRUE(d.Verifica().isEmpty()) << esquerda;
  }
  d.campos[0].Esquerda = 0;
  d.campos[0].Coluna = QStringLiteral("Nota; DROP TABLE x");
  EXPECT_FALSE(d.Verifica().isEmpty());
  const QByteArray casos[] = {R"({"tipo":"Quorvent.Regras","versao":1})", R"({"tipo":"Quorvent.Ecra","versao":9})",
                              R"({"tipo":"Quorvent.Ecra","versao":1,"campos":[{"Topo":"alto"}]})", d.Guarda().left(40)};
  for (const QByteArray &b : casos) {
    EXPECT_FALSE(Cls06EFObjCampo::Le(b, lida, erro)) << b.toStdString();
    EXPECT_FALSE(erro.isEmpty());
  }
  CampoEcra l;
  l.Lista = QStringLiteral("A;1;B;2");
  EXPECT_EQ(l.Itens(), (QVector<QPair<QString, int>>{{"A", 1}, {"B", 2}}));
  l.Lista = QStringLiteral("A;1;B");
  EXPECT_EQ(l.Itens().size(), 1);
  l.Lista = QStringLiteral("A;x;");
  EXPECT_EQ(l.Itens(), (QVector<QPair<QString, int>>{{"A", 0}}));
  // Tab order by the stored positions; two controls of one position keep the
  // order in which the screen lists them.
  QVector<CampoEcra> ordem(4);
  const int posicoes[] = {5, 2, 2, 9};
  for (int i = 0; i < 4; ++i)
    ordem[i].TabIndex = posicoes[i];
  EXPECT_EQ(Cls06EFObjCampo::OrdemTabulacao(ordem), (QVector<int>{1, 2, 0, 3}));
}

QV_INSTANTIATE_DB_TEST(NovosCampos);
QV_INSTANTIATE_DB_TEST(ValoresCampos);

} // namespace
