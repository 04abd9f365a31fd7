#pragma once
#include <QApplication>
#include <QDir>
#include <QWidget>
// A main database of the log-in on either engine, with companies, years
// (each a year database registered as the year register does it) and users
// made through the same tables the program uses.
#include "Cls2004Ano.h"
#include "ClsAppContexto.h"
#include "MainSchema.h"
#include "Utilizadores.h"
#include "cls2004UserGab.h"
#include "core/Sessao.h"
#include "payroll/PayrollSchema.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QTest>

// Saves a picture of a window into $QV_SCREENSHOTS when that names a folder
// (the SQLite run only: one picture per window).
inline void guardaImagem(QWidget *janela, const QString &nome, DbEngine motor) {
  const QString pasta = qEnvironmentVariable("QV_SCREENSHOTS");
  if (pasta.isEmpty() || !janela || motor != DbEngine::SQLite)
    return;
  QDir().mkpath(pasta);
  QApplication::processEvents();
  EXPECT_TRUE(janela->grab().save(QDir(pasta).filePath(nome)));
}

class LoginBase : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      return;
    Sessao::definir(&sessao);
    sessao.LigacaoPrincipal = testdb::connectionString(engine(), dbName);
    Utilizadores::UsarLimitesMinimos(true);
    registerMainSchema();
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::Main).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
  }
  void TearDown() override {
    for (const QString &b : anos)
      testdb::dropDatabase(engine(), b);
    Sessao::definir(nullptr);
    DbTest::TearDown();
  }

  int criaEmpresa(const QString &codigo, const QString &nome, int activa = 1) {
    const QVariant id = conn->insertReturningId(
        QStringLiteral("INSERT INTO Empresas (CodEmp, NomeEmp, NCtrEmp, MoraEmp, ActivaEmp, DirFilesEmp) VALUES (?, ?, "
                       "'500100200', 'Rua A', ?, ?)"),
        {codigo, nome, activa, QStringLiteral("/dados/") + codigo}, QStringLiteral("IdEmp"));
    EXPECT_TRUE(id.isValid()) << conn->lastError().toStdString();
    return id.toInt();
  }

  // A processing year of a company with its year database, registered to
  // registoEmp (the company itself unless told otherwise); base empty makes
  // a year whose database does not exist.
  QString criaAno(int idEmp, const QString &ano, int estado, bool criaBase = true, int registoEmp = -1, int moeda = 1) {
    const QString base = testdb::uniqueName(QStringLiteral("ano"));
    if (criaBase) {
      anos << base;
      QString erro;
      auto y = DbConnection::open(testdb::connectionString(engine(), base), {}, &erro, true);
      EXPECT_TRUE(y) << erro.toStdString();
      if (y) {
        // The year catalogue with the payroll's configuration row, which
        // validating the year loads.
        PayrollSchema::registerSchema();
        EXPECT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*y, &erro, testdb::relogio()))
            << erro.toStdString();
        EXPECT_TRUE(y->exec(QStringLiteral("INSERT INTO ConfigBase (IdConf, FormatoBasePrecoUnitario, "
                                           "FormatoBaseQuantidade) VALUES (1, ?, ?)"),
                            {ano, QString::number(registoEmp < 0 ? idEmp : registoEmp)}))
            << y->lastError().toStdString();
      }
    }
    EXPECT_TRUE(conn->exec(QStringLiteral("INSERT INTO AnosInfo (IdEmpCTB, AnoEmpCtb, MoedaCTB, EstadoCTB, "
                                          "FormatoMoedaCTB, FormatoValoresCTB, LigacaoCTB, FormatoPercentagem, "
                                          "DataInicial, DataFinal) VALUES (?, ?, ?, ?, '#,##0.00:2', '', ?, '#0.00', "
                                          "?, '')"),
                           {idEmp, ano, moeda, estado, base, ano + QStringLiteral("-01-01")}))
        << conn->lastError().toStdString();
    return base;
  }

  int criaUtilizador(const QString &codigo, const QString &senha, const QString &nivel) {
    int id = 0;
    QString erro;
    EXPECT_TRUE(Utilizadores::CriaUtilizador(*conn, codigo, QStringLiteral("Nome ") + codigo, nivel, senha, &id, &erro))
        << erro.toStdString();
    return id;
  }

  static QString permissoes(std::initializer_list<int> numeros) {
    QString p(500, QLatin1Char('0'));
    for (int n : numeros)
      p[n] = QLatin1Char('1');
    return p;
  }

  void daPermissoes(int idUsr, int idEmp, std::initializer_list<int> numeros) {
    QString erro;
    EXPECT_TRUE(Utilizadores::GravaPermissoes(*conn, idUsr, idEmp, permissoes(numeros), &erro)) << erro.toStdString();
  }

  // Audit rows of log-ins and log-offs, oldest first: "user|estado|desc|valor|obs", joined by ";".
  std::string registosAcesso() {
    QStringList out;
    if (!conn->columnExists(QStringLiteral("InfoBase"), QStringLiteral("UserST")))
      return std::string();
    QSqlQuery q;
    if (!conn->query(q, QStringLiteral("SELECT UserST, EstadoST, DescST, ValorST, ObsST FROM InfoBase WHERE LocalST = "
                                       "2 ORDER BY IdST")))
      return (QStringLiteral("#ERRO#") + conn->lastError()).toStdString();
    while (q.next())
      out << QStringLiteral("%1|%2|%3|%4|%5")
                 .arg(q.value(0).toString(), q.value(1).toString(), q.value(2).toString())
                 .arg(q.value(3).toDouble())
                 .arg(q.value(4).toString());
    return out.join(QLatin1Char(';')).toStdString();
  }

  template <typename F> static bool espera(F cond, int ms = 3000) {
    for (int i = 0; i < ms / 10 && !cond(); ++i)
      QTest::qWait(10);
    return cond();
  }

  Sessao sessao;
  QStringList anos;
};
