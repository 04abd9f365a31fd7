#pragma once
// Shared set-up of the main-window tests: a session of their own whose year
// and main connection strings name a test database holding the listing and
// screen tables, a scripted dialog service, and the main window's services
// pointed at the test's own state and log-off counter.
#include "app/frmMain.h"
#include "forms/RegistoJanelas.h"

#include "core/Sessao.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"

#include <QDialog>
#include <QSet>
#include <QTimer>
#include <gtest/gtest.h>
#include <memory>

namespace mainteste {

inline frmMain::Estado supervisor(bool ligado = true) {
  frmMain::Estado e;
  e.Codigo = QStringLiteral("ANA");
  e.nome = QStringLiteral("Ana Supervisora");
  e.UserID = 1;
  e.Supervisor = e.CfgAno = e.CfgEmp = true;
  e.AppLigacao = ligado;
  e.Operacional = ligado;
  e.Ano = ligado ? QStringLiteral("2026") : QStringLiteral(" -x- ");
  e.AppTitulo = QStringLiteral("Quorvent v2026.1.00");
  e.AppVersao = QStringLiteral("v2026.1.00");
  e.AppEmpresa = QStringLiteral("Padaria Central, Lda.");
  e.AppEmpMorada = QStringLiteral("Rua Direita, 10");
  e.AppEmpCPostal = QStringLiteral("3000-100 Coimbra");
  e.AppEmpNCtr = QStringLiteral("501234567");
  e.AppEmpID = 7;
  e.EmpresaID = 7;
  e.FundoEcra = 3;
  return e;
}

inline frmMain::Estado utilizador(const QSet<int> &direitos, bool ligado = true) {
  frmMain::Estado e = supervisor(ligado);
  e.Codigo = QStringLiteral("RUI");
  e.nome = QStringLiteral("Rui Operador");
  e.UserID = 2;
  e.Supervisor = e.CfgAno = e.CfgEmp = false;
  e.Autoriza = [direitos](int n) { return direitos.contains(n); };
  return e;
}

// Creates the listing and screen tables the user menus and the record
// windows' listing groups read: as the catalogue declares them when a module
// linked into the test registered them, otherwise with the columns those
// readers use.
inline void criaTabelasMenus(DbConnection &c) {
  const struct {
    const char *tabela, *sql;
  } tabelas[] = {
      {"Listagens", "CREATE TABLE Listagens (NumListagem INTEGER, NomeMenuListagem VARCHAR(50), MenuListagem "
                    "SMALLINT DEFAULT 0, TodosListagem SMALLINT DEFAULT 1, TemListagem SMALLINT DEFAULT 1, "
                    "ConfListagem TEXT, ImpressoraListagem VARCHAR(100), FormListagem INTEGER DEFAULT 0)"},
      {"UserLista", "CREATE TABLE UserLista (NumListagem INTEGER, CodUser VARCHAR(20))"},
      {"Graficos", "CREATE TABLE Graficos (NumGraf INTEGER, MenuGraf VARCHAR(50), DescMenuGraf VARCHAR(50), FormGraf "
                   "INTEGER DEFAULT 0, TodosGraf SMALLINT DEFAULT 1)"},
      {"UserGraf", "CREATE TABLE UserGraf (NumGraf INTEGER, CodUser VARCHAR(20))"},
      {"Ecran", "CREATE TABLE Ecran (NumEcran INTEGER, NomeMenuEcran VARCHAR(100), MenuEcran VARCHAR(10), TipoEcran "
                "INTEGER, ActivoEcran INTEGER)"},
  };
  for (const auto &t : tabelas) {
    const QString nome = QLatin1String(t.tabela);
    if (c.tableExists(nome))
      continue;
    const TableDef *declarada = SchemaCatalogue::of(DatabaseKind::Main).table(nome);
    if (!declarada)
      declarada = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(nome);
    if (declarada) {
      QString erro;
      ASSERT_TRUE(SchemaCatalogue::ensureTable(c, *declarada, &erro)) << erro.toStdString();
    } else {
      ASSERT_TRUE(c.exec(QLatin1String(t.sql))) << c.lastError().toStdString();
    }
  }
}

// A database of the kind made whole from its catalogue on a connection the
// fixture prepared: the menu tables made beforehand (criaTabelasMenus) give
// way to the catalogue's own when it declares them.
inline bool criaBaseDoCatalogo(DbConnection &c, DatabaseKind tipo, QString *erro) {
  const SchemaCatalogue &cat = SchemaCatalogue::of(tipo);
  for (const char *t : {"Listagens", "UserLista", "Graficos", "UserGraf", "Ecran"}) {
    const QString nome = QLatin1String(t);
    if (cat.table(nome) && c.tableExists(nome) && !c.exec(QStringLiteral("DROP TABLE ") + nome)) {
      if (erro)
        *erro = c.lastError();
      return false;
    }
  }
  return cat.createDatabase(c, erro, testdb::relogio());
}

// A stand-in window that records its class and closes itself when shown modally.
class JanelaTeste : public QDialog {
public:
  JanelaTeste(const QString &classe, QWidget *pai) : QDialog(pai) {
    setObjectName(classe);
    setWindowTitle(classe);
  }
  int exec() override {
    QTimer::singleShot(0, this, [this] { accept(); });
    return QDialog::exec();
  }
};

// The common fixture: the window itself is made by each test (after it has
// set the state it wants) through cria().
class Base {
public:
  // False when the test goes no further: the engine is not running (the
  // test is skipped, saying so) or its database did not open (a failure).
  // The caller returns at once: nothing after it may use the connection.
  [[nodiscard]] bool montar(DbEngine motor = DbEngine::SQLite) {
    Sessao::definir(&sessao);
    if (!testdb::available(motor)) {
      [&] { GTEST_SKIP() << "PostgreSQL not started (run through make test)"; }();
      return false;
    }
    ligacao = testdb::openFresh(motor, &base);
    if (!ligacao) {
      ADD_FAILURE() << "base de teste";
      return false;
    }
    criaTabelasMenus(*ligacao);
    sessao.LigacaoAno = testdb::connectionString(motor, base);
    sessao.LigacaoPrincipal = sessao.LigacaoAno;
    sessao.DataTrabalho = QDate(2026, 3, 15);
    motorUsado = motor;
    frmMain::servicos() = {};
    frmMain::servicos().estado = [this] { return estado; };
    frmMain::servicos().registaSaida = [this](QString &) {
      ++saidas;
      return true;
    };
    // The year's IRS tables are left alone but by the tests of their check.
    frmMain::servicos().verificaTabelasIRS = [](QWidget *) {};
    // A backup made today, unless a test says otherwise.
    frmMain::servicos().infoBackup = [](const QString &) {
      return frmMain::InfoBackup{true, 0, QStringLiteral("Última cópia :2026-03-15"), QString()};
    };
    verificadorDoEstado();
    return true;
  }
  void desmontar() {
    janela.reset();
    frmMain::servicos() = {};
    for (const QString &c : std::as_const(registadas))
      RegistoJanelas::remove(c);
    RegistoJanelas::defineVerificador({});
    ligacao.reset();
    if (!base.isEmpty())
      testdb::dropDatabase(motorUsado, base);
    Sessao::definir(nullptr);
  }
  frmMain &cria() {
    janela = std::make_unique<frmMain>();
    return *janela;
  }
  // Registers a stand-in for the class; abertas counts the windows made.
  void regista(const QString &classe) {
    registadas.append(classe);
    RegistoJanelas::regista(classe, [this, classe](QWidget *pai) {
      abertas.append(classe);
      return new JanelaTeste(classe, pai);
    });
  }
  // The verifier of RegistoJanelas follows the test's state.
  void verificadorDoEstado() {
    RegistoJanelas::defineVerificador([this] { return estado.factos(); });
  }

  Sessao sessao;
  std::unique_ptr<DbConnection> ligacao;
  QString base;
  DbEngine motorUsado = DbEngine::SQLite;
  frmMain::Estado estado = supervisor();
  std::unique_ptr<frmMain> janela;
  int saidas = 0;
  QStringList registadas, abertas;
};

} // namespace mainteste
