#pragma once
// A main database on either engine with the year tables of the payroll
// catalogue, for the year opening with the payroll's table copier, legal
// values and holidays.
#include "ClsAppContexto.h"
#include "MainSchema.h"
#include "cls09GabIniAno.h"
#include "cls2004UserGab.h"
#include "core/Sessao.h"
#include "payroll/PayrollSchema.h"
#include "payroll/ValoresLegais.h"
#include "payroll/clsFeriados.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"
#include "tables/cls2004Tabelas.h"

class AnoNovoBase : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      return;
    Sessao::definir(&sessao);
    sessao.LigacaoPrincipal = testdb::connectionString(engine(), dbName);
    registerMainSchema();
    PayrollSchema::registerSchema();
    // The situations and the personnel register, as their modules declare them.
    SchemaCatalogue &ano = SchemaCatalogue::of(DatabaseKind::CompanyYear);
    TableDef status;
    status.name = QStringLiteral("Status");
    status.identity(QStringLiteral("IdStatus"))
        .col(QStringLiteral("DescStatus"), ColumnType::Text, 50)
        .col(QStringLiteral("ProcessaStatus"), ColumnType::Text, 1, QStringLiteral("'0'"));
    ano.declare(status);
    TableDef cadastro;
    cadastro.name = QStringLiteral("Cadastro");
    cadastro.identity(QStringLiteral("IdCadastro"))
        .col(QStringLiteral("IdPessoa"), ColumnType::Integer)
        .col(QStringLiteral("Nota"), ColumnType::Text, 50);
    ano.declare(cadastro);
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::Main).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
  }
  void TearDown() override {
    for (const QString &b : bases)
      testdb::dropDatabase(engine(), b);
    Sessao::definir(nullptr);
    DbTest::TearDown();
  }

  // A fresh name for a year database that this test removes afterwards.
  QString novaBase() {
    const QString b = testdb::uniqueName(QStringLiteral("ano"));
    bases << b;
    return b;
  }
  std::unique_ptr<DbConnection> abre(const QString &base) {
    QString erro;
    auto c = DbConnection::open(testdb::connectionString(engine(), base), {}, &erro);
    EXPECT_TRUE(c) << erro.toStdString();
    return c;
  }
  // Opens an empty year for a company; true on success.
  bool abreAno(qint64 empresa, int ano, const QString &base, QString *erro = nullptr) {
    cls09GabIniAno a(testdb::relogio());
    a.setEmpresaUsoID(empresa);
    a.setNumAno(ano);
    a.setNomeBase(base);
    const bool ok = a.ExecutarAbertura();
    if (erro)
      *erro = a.MsgErro();
    return ok;
  }
  int linhasAnosInfo(const QString &base) {
    return conn->scalar(QStringLiteral("SELECT COUNT(*) FROM AnosInfo WHERE LigacaoCTB = ?"), {base}).toInt();
  }

  // The 2025 year of company 1 with two employees (one who left), periods,
  // pay slips, an absence and its configuration values.
  QString preparaAnoOrigem() {
    const QString origem = novaBase();
    QString erro;
    EXPECT_TRUE(abreAno(1, 2025, origem, &erro)) << erro.toStdString();
    auto c = abre(origem);
    EXPECT_TRUE(c->exec(QStringLiteral("INSERT INTO Status (IdStatus, DescStatus, ProcessaStatus) VALUES "
                                       "(1, 'Activo', '0'), (2, 'Já não pertence aos Quadros da Empresa', '1')")));
    EXPECT_TRUE(c->exec(QStringLiteral("INSERT INTO Funcionario (IdPessoa, IdStatus) VALUES (7, 1), (9, 2)")));
    EXPECT_TRUE(c->exec(QStringLiteral("INSERT INTO Cadastro (IdPessoa, Nota) VALUES (7, 'fica'), (9, 'sai')")));
    EXPECT_TRUE(c->exec(QStringLiteral(
        "INSERT INTO Periodo (NumPeriodo, DtIniPeriodo, DtFimPeriodo, ActivoPeriodo, AbertoPeriodo) VALUES "
        "(1, '2024-12-21', '2025-01-20', 0, 0), (2, '2025-01-21', '2025-02-20', 0, 0), "
        "(3, '2024-02-01', '2024-02-29', 0, 0)")));
    EXPECT_TRUE(c->exec(QStringLiteral("INSERT INTO Recibos (VencBase) VALUES (100)")));
    EXPECT_TRUE(c->exec(QStringLiteral("INSERT INTO Faltas (IdPessoa) VALUES (7)")));
    EXPECT_TRUE(
        c->exec(QStringLiteral("UPDATE ConfigBase SET NumUltRecibo = 41, RemBaseMinima = 870 WHERE IdConf = 1")));
    return origem;
  }

  // A table of a year whose rows all stand twice, in a table without the key:
  // copying it into another year (where the key stands) fails. repoeTabela
  // puts the table back as it was.
  void duplicaTabela(const QString &base, const QString &tabela) {
    auto c = abre(base);
    const TableDef *def = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(tabela);
    ASSERT_TRUE(def);
    TableDef semChave = *def;
    semChave.primaryKey.clear();
    semChave.indexes.clear();
    for (ColumnDef &col : semChave.columns)
      if (col.type == ColumnType::Identity)
        col.type = ColumnType::Integer;
    ASSERT_TRUE(c->exec(QStringLiteral("ALTER TABLE %1 RENAME TO %1_x").arg(tabela))) << c->lastError().toStdString();
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::ensureTable(*c, semChave, &erro)) << erro.toStdString();
    ASSERT_TRUE(c->exec(QStringLiteral("INSERT INTO %1 SELECT * FROM %1_x UNION ALL SELECT * FROM %1_x").arg(tabela)))
        << c->lastError().toStdString();
  }
  void repoeTabela(const QString &base, const QString &tabela) {
    auto c = abre(base);
    ASSERT_TRUE(c->exec(QStringLiteral("DROP TABLE %1").arg(tabela)));
    ASSERT_TRUE(c->exec(QStringLiteral("ALTER TABLE %1_x RENAME TO %1").arg(tabela))) << c->lastError().toStdString();
  }

  // An active company of the main database; its id.
  qint64 criaEmpresa(const QString &codigo, const QString &nome) {
    const QVariant id =
        conn->insertReturningId(QStringLiteral("INSERT INTO Empresas (CodEmp, NomeEmp, ActivaEmp) VALUES (?, ?, 1)"),
                                {codigo, nome}, QStringLiteral("IdEmp"));
    EXPECT_TRUE(id.isValid()) << conn->lastError().toStdString();
    return id.toLongLong();
  }

  Sessao sessao;
  QStringList bases;
};
