// The first update steps of a year database on both engines, through the
// update window: for each step a year in the layout before it (made here, with
// a few rows) is offered the step, comes by it to the declared tables and
// columns with its rows kept and the new values right, and a second run (the
// service button's) finds it done and changes no row. A step that fails half
// way leaves the database as it was; an older table that lacks the step's
// marker keeps its rows.
#include "dbupdate/PassosSerie1.h"
#include "dbupdate/frmActBD.h"

#include "DescricaoBase.h"
#include "core/Sessao.h"
#include "dbupdate/ListaPassos.h"
#include "dbupdate/MotorActualizacao.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/Relogio.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"

#include <QCheckBox>
#include <QLabel>
#include <QPushButton>
#include <QScopeGuard>
#include <QSqlQuery>
#include <QSqlRecord>
#include <functional>

namespace {

Money m(const char *t) {
  return *Money::parse(QString::fromLatin1(t));
}

struct Caso;

class PassosSerie1Test : public DbTest {
public:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*conn, &erro, testdb::relogio()))
        << erro.toStdString();
    Cls2004Ano::atual().setCasasDecimais(2);
  }
  void TearDown() override {
    Cls2004Ano::repor();
    ClsAppContexto::repor();
    DbTest::TearDown();
  }
  DbConnection &cn() { return *conn; }
  void ex(const QString &sql) { ASSERT_TRUE(conn->exec(sql)) << sql.toStdString() << conn->lastError().toStdString(); }
  void recusaAlteracoes(const QString &t) {
    if (conn->dialect().isSQLite())
      return ex(
          QStringLiteral("CREATE TRIGGER Recusa%1 BEFORE UPDATE ON %1 BEGIN SELECT RAISE(ABORT, 'x'); END").arg(t));
    ex(QStringLiteral(
           "CREATE FUNCTION Recusa%1() RETURNS trigger AS $$ BEGIN RAISE EXCEPTION 'x'; END $$ LANGUAGE plpgsql")
           .arg(t));
    ex(QStringLiteral("CREATE TRIGGER Recusa%1 BEFORE UPDATE ON %1 FOR EACH ROW EXECUTE FUNCTION Recusa%1()").arg(t));
  }
  QVariant v(const QString &sql) {
    QSqlQuery q;
    EXPECT_TRUE(conn->query(q, sql) && q.next()) << sql.toStdString() << conn->lastError().toStdString();
    return q.isValid() ? q.value(0) : QVariant();
  }
  QString t(const QString &sql) { return v(sql).toString(); }
  // A column's type as the engine keeps it: "smallint", "varchar(50)".
  QString tipo(const QString &tabela, const QString &coluna) {
    if (conn->dialect().isSQLite()) {
      QSqlQuery q;
      EXPECT_TRUE(conn->query(q, QStringLiteral("PRAGMA table_info(%1)").arg(tabela)));
      while (q.next())
        if (q.value(1).toString().compare(coluna, Qt::CaseInsensitive) == 0)
          return q.value(2).toString().toLower().remove(QLatin1Char(' '));
      return QString();
    }
    return t(QStringLiteral(
                 "SELECT CASE WHEN data_type = 'character varying' THEN 'varchar(' || "
                 "character_maximum_length || ')' ELSE data_type END FROM information_schema.columns "
                 "WHERE table_schema = current_schema() AND table_name = LOWER('%1') AND column_name = LOWER('%2')")
                 .arg(tabela, coluna));
  }
  Money dinheiro(const QString &sql) { return Money::fromVariant(v(sql)); }
  // A table's columns as the engine keeps them, in their order, in lower case.
  std::string colunas(const QString &tabela) {
    QStringList r = conn->columns(tabela);
    for (QString &c : r)
      c = c.toLower();
    return r.join(QLatin1Char(' ')).toStdString();
  }
  void semCodigoVazio(const QString &tabela, const QString &coluna, const QString &antes = {},
                      const QString &valores = {}, bool semNulo = false) {
    semTextoVazio(*conn, tabela, coluna, antes, valores, semNulo);
  }
  bool existe(const QString &objecto) {
    const int ponto = objecto.indexOf(QLatin1Char('.'));
    if (ponto < 0)
      return conn->tableExists(objecto);
    return conn->columnExists(objecto.left(ponto), objecto.mid(ponto + 1));
  }
  // Every row of the tables, as text, in a stable order.
  QStringList retrato(const QStringList &tabelas) {
    QStringList r;
    for (const QString &tabela : tabelas) {
      QSqlQuery q;
      EXPECT_TRUE(conn->query(q, QStringLiteral("SELECT * FROM %1").arg(tabela))) << conn->lastError().toStdString();
      QStringList linhas;
      while (q.next()) {
        QStringList l;
        for (int i = 0; i < q.record().count(); ++i)
          l << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        linhas << tabela + ": " + l.join(',');
      }
      linhas.sort();
      r << linhas;
    }
    return r;
  }
  void passaPeloPasso(const Caso &caso);
  // Ticks the step in the update window and runs it; false with the log
  // when it did not end as `sucesso` says.
  // A step that fails first tells it in its own error dialog, holding `propria`.
  QString corre(frmActBD &w, int passo, bool sucesso = true, const QString &propria = QString()) {
    QCheckBox *caixa = w.caixa(passo);
    if (!caixa || !caixa->isEnabled())
      return QStringLiteral("o passo %1 não foi oferecido: %2").arg(passo).arg(w.log());
    caixa->click();
    ScriptedDialogs dialogos;
    // The step's own notice first, whenever it ends well (found done too).
    for (const PassoActualizacao &p : PassosActualizacao::de(DatabaseKind::CompanyYear))
      if (p.indice == passo && sucesso && !p.concluido.isEmpty())
        dialogos.acknowledgeExactly(p.concluido);
    if (!sucesso)
      dialogos.answerError(false, propria);
    dialogos.acknowledge(sucesso ? QStringLiteral("Processo concluído com sucesso.")
                                 : QStringLiteral("Erros: Verifice os resultados do processo"));
    w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
    if (dialogos.pending() != 0)
      return QStringLiteral("a mensagem final não foi a esperada: %1").arg(w.log());
    return QString();
  }
};

struct Caso {
  int passo;
  QStringList antes;    // the older layout and its rows
  QStringList objectos; // tables and "Tabela.Coluna" the step must leave
  QStringList tabelas;  // whose rows a second run must leave as they are
  std::function<void(PassosSerie1Test &)> verifica;
};

// Steps 0 to 4: the slips' columns, the accounts, the transfers, the
// listings' users and the print models' code.
QList<Caso> casosDasPrimeirasTabelas() {
  return {
      {0,
       {"ALTER TABLE Recibos DROP COLUMN TipoRecibo", "ALTER TABLE Recibos DROP COLUMN IgnoraFaltas",
        "ALTER TABLE Recibos DROP COLUMN IgnoraDescontos", "ALTER TABLE Recibos DROP COLUMN ObsMapaSS",
        "ALTER TABLE Recibos DROP COLUMN DescricaoRecibo", "ALTER TABLE RecibosReclass DROP COLUMN TipoRecibo",
        "ALTER TABLE CodRemuneracoes DROP COLUMN Interno", "ALTER TABLE CodRemuneracoes DROP COLUMN DeclaracaoIRS",
        "INSERT INTO Funcionario (NumPessoa, NomePessoa, ObsSegSocialPessoa) VALUES ('1', 'Ana', '  d''Ávila ')",
        "INSERT INTO Periodo (NumPeriodo, DescPeriodo) VALUES (77, ' Março ')",
        "INSERT INTO Recibos (NumRecibo, IdPessoa, NumPeriodo) VALUES (10, 1, 77)",
        "INSERT INTO Recibos (NumRecibo, IdPessoa, NumPeriodo) VALUES (11, 99, 98)"},
       {"Recibos.TipoRecibo", "Recibos.ObsMapaSS", "Recibos.DescricaoRecibo", "RecibosReclass.TipoRecibo",
        "CodRemuneracoes.Interno", "CodRemuneracoes.DeclaracaoIRS"},
       {"Recibos", "CodRemuneracoes"},
       [](PassosSerie1Test &f) {
         EXPECT_EQ(f.t("SELECT ObsMapaSS FROM Recibos WHERE NumRecibo = 10"), QStringLiteral("d´Ávila"));
         EXPECT_EQ(f.t("SELECT DescricaoRecibo FROM Recibos WHERE NumRecibo = 10"), QStringLiteral("Março"));
         EXPECT_EQ(f.t("SELECT ObsMapaSS || '/' || DescricaoRecibo FROM Recibos WHERE NumRecibo = 11"), "/");
         EXPECT_EQ(f.v("SELECT COUNT(*) FROM Recibos WHERE TipoRecibo = 0 AND IgnoraFaltas = 0").toInt(), 2);
       }},
      {1,
       {"DROP TABLE Conta", "ALTER TABLE Recibos DROP COLUMN IdContaB", "ALTER TABLE Funcionario DROP COLUMN IdContaB",
        "INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('1', 'Ana')"},
       {"Conta", "Recibos.IdContaB", "Funcionario.IdContaB"},
       {"Funcionario"},
       [](PassosSerie1Test &f) {
         EXPECT_EQ(f.v("SELECT IdContaB FROM Funcionario").toInt(), 0);
         // The accounts as the step makes them, in its order: the later steps bring the rest.
         EXPECT_EQ(f.colunas(QStringLiteral("Conta")), "idconta codconta descconta nibconta idbancoconta contapoc "
                                                       "controlodata controlouser registo");
         f.semCodigoVazio(QStringLiteral("Conta"), QStringLiteral("CodConta"));
       }},
      {2,
       {"DROP TABLE ExportDetail", "DROP TABLE ExportMaster", "ALTER TABLE Recibos DROP COLUMN ExportRec",
        "INSERT INTO Recibos (NumRecibo, IdPessoa, NumPeriodo) VALUES (10, 1, 1)"},
       {"ExportMaster", "ExportDetail", "Recibos.ExportRec"},
       {"Recibos"},
       [](PassosSerie1Test &f) {
         EXPECT_EQ(f.v("SELECT ExportRec FROM Recibos").toInt(), 0);
         EXPECT_EQ(f.tipo(QStringLiteral("ExportMaster"), QStringLiteral("FuncExport")), "smallint");
         // The file type and the meal-card mark come with steps 22 and 60.
         for (const char *c : {"TpFileExport", "CRefExport"})
           EXPECT_FALSE(f.existe(QStringLiteral("ExportMaster.") + QLatin1String(c))) << c;
         // The lines as the step makes them: their IBAN columns come with the transfer window.
         EXPECT_EQ(f.colunas(QStringLiteral("ExportDetail")),
                   "numrecibo numexport idpessoa nibexport valorexport controlodata controlouser registo");
         f.semCodigoVazio(QStringLiteral("ExportMaster"), QStringLiteral("FileExport"), QStringLiteral("NumExport, "),
                          QStringLiteral("7, "));
       }},
      // A year that kept its transfers while it lacked the slips' mark keeps them.
      {2,
       {"ALTER TABLE Recibos DROP COLUMN ExportRec",
        "INSERT INTO Recibos (NumRecibo, IdPessoa, NumPeriodo) VALUES (10, 1, 1)",
        "INSERT INTO ExportMaster (NumExport, FileExport, TotalExport) VALUES (3, 'banco/ps2.txt', 812.5)",
        "INSERT INTO ExportDetail (NumExport, NumRecibo, IdPessoa, ValorExport) VALUES (3, 10, 1, 812.5)"},
       {"Recibos.ExportRec"},
       {"ExportMaster", "ExportDetail"},
       [](PassosSerie1Test &f) {
         EXPECT_EQ(f.t("SELECT FileExport FROM ExportMaster WHERE NumExport = 3"), QStringLiteral("banco/ps2.txt"));
         EXPECT_EQ(f.v("SELECT COUNT(*) FROM ExportDetail WHERE NumExport = 3 AND NumRecibo = 10").toInt(), 1);
         EXPECT_EQ(f.v("SELECT ExportRec FROM Recibos").toInt(), 0);
       }},
      {3,
       {"DROP TABLE UserLista", "ALTER TABLE Listagens DROP COLUMN TodosListagem",
        "ALTER TABLE Listagens DROP COLUMN TemListagem", "ALTER TABLE Listagens DROP COLUMN ConfListagem",
        "INSERT INTO Listagens (NumListagem, DescListagem) VALUES (5, 'Pessoal')"},
       {"UserLista", "Listagens.TodosListagem", "Listagens.TemListagem", "Listagens.ConfListagem"},
       {"Listagens"},
       [](PassosSerie1Test &f) {
         EXPECT_EQ(f.t("SELECT TodosListagem || '/' || TemListagem FROM Listagens WHERE NumListagem = 5"), "1/0");
         // The three come after the others, in this order.
         const QStringList todas = f.cn().columns(QStringLiteral("Listagens"));
         QStringList ultimas = todas.mid(todas.size() - 3);
         for (QString &c : ultimas)
           c = c.toLower();
         EXPECT_EQ(ultimas, (QStringList{"conflistagem", "todoslistagem", "temlistagem"}));
         // A listing written later: open to all and of no kind on the
         // embedded engine, no default on the server.
         f.ex(QStringLiteral("INSERT INTO Listagens (NumListagem, DescListagem) VALUES (6, 'Depois')"));
         EXPECT_EQ(f.t("SELECT COALESCE(CAST(TodosListagem AS VARCHAR(5)), '-') || '/' || "
                       "COALESCE(CAST(TemListagem AS VARCHAR(5)), '-') FROM Listagens WHERE NumListagem = 6"),
                   f.cn().dialect().isSQLite() ? "1/0" : "-/-");
       }},
      // A print-model table that lacks its code keeps its models, each given its key for code.
      {4,
       {"DROP INDEX ChkSeg_Modelos", "ALTER TABLE Modelos DROP COLUMN CodModelo", "DELETE FROM Modelos",
        "INSERT INTO Modelos (IdModelo, DescModelo, TipoModelo) VALUES (41, 'O modelo da casa', 3), "
        "(1234567890, 'O curto', 1)"},
       {"Modelos.CodModelo"},
       {"Modelos"},
       [](PassosSerie1Test &f) {
         EXPECT_EQ(f.v("SELECT COUNT(*) FROM Modelos WHERE (CodModelo = '41' AND DescModelo = 'O modelo da casa' AND "
                       "TipoModelo = 3) OR (CodModelo = '1234567890' AND DescModelo = 'O curto') OR CodModelo = "
                       "'ESPECIAL'")
                       .toInt(),
                   3);
         EXPECT_EQ(f.v("SELECT COUNT(*) FROM Modelos").toInt(), 4);
         EXPECT_FALSE(f.cn().exec(QStringLiteral("INSERT INTO Modelos (CodModelo) VALUES ('ESPECIAL')")));
         f.semCodigoVazio(QStringLiteral("Modelos"), QStringLiteral("CodModelo"), {}, {}, true);
       }},
      // The print models made anew: the printer comes with step 19.
      {4,
       {"DROP TABLE Modelos"},
       {"Modelos"},
       {},
       [](PassosSerie1Test &f) {
         EXPECT_EQ(f.v("SELECT COUNT(*) FROM Modelos WHERE CodModelo IN ('RECBASE', 'ESPECIAL')").toInt(), 2);
         EXPECT_EQ(f.colunas(QStringLiteral("Modelos")), "idmodelo codmodelo descmodelo mesqmodelo mdirmodelo "
                                                         "mtopmodelo minfmodelo tipomodelo confmodelo obsmodelo "
                                                         "flagsmodelo controlodata controlouser registo");
         f.semCodigoVazio(QStringLiteral("Modelos"), QStringLiteral("CodModelo"), {}, {}, true);
         bool chk = false;
         EXPECT_TRUE(MotorActualizacao::indiceExiste(f.cn(), QStringLiteral("ChkPrim_Modelos"), chk) && chk);
       }},
  };
}

// Steps 5 and 6: the register and the SS adjustment.
QList<Caso> casosDoCadastro() {
  return {
      // The register made anew: the employees there have no examination
      // date, and an entry written later gets 0 where it gives no figure.
      {5,
       {"DROP TABLE Cadastro", "ALTER TABLE Funcionario DROP COLUMN ExameMedicoPessoa",
        "INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('1', 'Ana')"},
       {"Cadastro", "Funcionario.ExameMedicoPessoa"},
       {"Funcionario", "Cadastro"},
       [](PassosSerie1Test &f) {
         EXPECT_TRUE(f.v("SELECT ExameMedicoPessoa FROM Funcionario").isNull());
         EXPECT_EQ(f.v("SELECT COUNT(*) FROM Cadastro").toInt(), 0);
         f.ex(QStringLiteral("INSERT INTO Cadastro (IdPessoa, DescCadastro, LimDataCadastro) VALUES (1, '', '')"));
         EXPECT_EQ(f.t("SELECT TipoCadastro || '/' || AnoCadastro || '/' || DescCadastro || '/' || "
                       "LimDataCadastro FROM Cadastro"),
                   "0/0//");
         EXPECT_EQ(f.v("SELECT COUNT(*) FROM Cadastro WHERE ValorCadastro = 0 AND NDiasCadastro = 0").toInt(), 1);
       }},
      // A register that already holds entries keeps them.
      {5,
       {"ALTER TABLE Funcionario DROP COLUMN ExameMedicoPessoa",
        "INSERT INTO Cadastro (IdPessoa, TipoCadastro, AnoCadastro, DescCadastro, ValorCadastro) VALUES (7, 1, "
        "2025, 'Louvor', 12.5)"},
       {"Funcionario.ExameMedicoPessoa"},
       {"Cadastro"},
       [](PassosSerie1Test &f) {
         EXPECT_EQ(f.t("SELECT IdPessoa || '/' || TipoCadastro || '/' || AnoCadastro || '/' || DescCadastro FROM "
                       "Cadastro"),
                   "7/1/2025/Louvor");
         EXPECT_EQ(f.dinheiro("SELECT ValorCadastro FROM Cadastro"), m("12.5"));
       }},
      {6,
       {"ALTER TABLE ResumoRecibo DROP COLUMN AcertoSS", "INSERT INTO ResumoRecibo (IdRecibo) VALUES (4)"},
       {"ResumoRecibo.AcertoSS"},
       {"ResumoRecibo"},
       [](PassosSerie1Test &f) {
         EXPECT_EQ(f.dinheiro("SELECT AcertoSS FROM ResumoRecibo"), Money());
         f.ex(QStringLiteral("INSERT INTO ResumoRecibo (IdRecibo) VALUES (5)"));
         EXPECT_EQ(f.dinheiro("SELECT AcertoSS FROM ResumoRecibo WHERE IdRecibo = 5"), Money());
       }},
  };
}

// Steps 7 to 10: the month's hours, the reclassified lines' mark and the
// holidays.
QList<Caso> casosDasHorasAsFerias() {
  return {
      {7,
       {"ALTER TABLE Funcionario DROP COLUMN HorasMesPessoa", "ALTER TABLE Recibos DROP COLUMN HorasMes",
        "ALTER TABLE Recibos DROP COLUMN DiasMes", "ALTER TABLE RecibosReclass DROP COLUMN Origem",
        "ALTER TABLE CodRemuneracoes DROP COLUMN DivisorRem", "ALTER TABLE HorasRecibo DROP COLUMN HorasMesPessoa",
        "ALTER TABLE HorasRecibo DROP COLUMN DiasMesPessoa", "INSERT INTO HorasRecibo (IdRecibo) VALUES (10)",
        "INSERT INTO Funcionario (NumPessoa, NomePessoa, VencBasePessoa, HorasSemanaPessoa, HoraDiaPessoa, "
        "DiasMensaisFunc, VencHoraPessoa) VALUES ('1', 'Ana', 1000, 40, 8, 22, 9)",
        "INSERT INTO Funcionario (NumPessoa, NomePessoa, VencBasePessoa, HorasSemanaPessoa, HoraDiaPessoa, "
        "VencHoraPessoa) VALUES ('2', 'Rui', 800, 0, 8, 9)",
        "INSERT INTO Recibos (NumRecibo, IdPessoa, NumPeriodo) VALUES (10, 1, 1)",
        "INSERT INTO Recibos (NumRecibo, IdPessoa, NumPeriodo) VALUES (11, 99, 1)",
        "INSERT INTO Faltas (IdPessoa, DataFalta, DuracaoFalta, NumHorasFalta) VALUES (1, '2026-03-02', 0, 0)",
        "INSERT INTO Faltas (IdPessoa, DataFalta, DuracaoFalta, NumHorasFalta) VALUES (1, '2026-03-03', 1, 2.5)"},
       {"Funcionario.HorasMesPessoa", "Recibos.HorasMes", "Recibos.DiasMes", "RecibosReclass.Origem",
        "CodRemuneracoes.DivisorRem", "HorasRecibo.DiasMesPessoa"},
       {"Funcionario", "Recibos", "Faltas", "HorasRecibo"},
       [](PassosSerie1Test &f) {
         EXPECT_EQ(f.dinheiro("SELECT VencHoraPessoa FROM Funcionario WHERE NumPessoa = '1'"), m("5.77"));
         EXPECT_EQ(f.dinheiro("SELECT VencDiarioPessoa FROM Funcionario WHERE NumPessoa = '1'"), m("46.16"));
         EXPECT_EQ(f.dinheiro("SELECT VencHoraPessoa + VencDiarioPessoa FROM Funcionario WHERE NumPessoa = '2'"),
                   Money());
         EXPECT_EQ(f.dinheiro("SELECT DiasMes FROM Recibos WHERE NumRecibo = 10"), m("22"));
         EXPECT_TRUE(f.v("SELECT DiasMes FROM Recibos WHERE NumRecibo = 11").isNull());
         EXPECT_EQ(f.dinheiro("SELECT NumHorasFalta FROM Faltas WHERE DataFalta = '2026-03-02'"), m("8"));
         EXPECT_EQ(f.dinheiro("SELECT NumHorasFalta FROM Faltas WHERE DataFalta = '2026-03-03'"), m("2.5"));
         // The slips' hours records get their month's hours, not its days.
         EXPECT_EQ(f.t("SELECT CAST(HorasMesPessoa AS INTEGER) || '/' || COALESCE(CAST(DiasMesPessoa AS INTEGER), "
                       "-1) FROM HorasRecibo"),
                   "0/-1");
       }},
      // An older year whose reclassified lines lack the mark too.
      {9,
       {"ALTER TABLE RemReciboRecl DROP COLUMN NegRem", "INSERT INTO RemReciboRecl (NumRecibo) VALUES (3)",
        "ALTER TABLE Reclassificado DROP COLUMN NegRem", "INSERT INTO Reclassificado (IdReciboReclass) VALUES (3)"},
       {"RemReciboRecl.NegRem", "Reclassificado.NegRem"},
       {"RemReciboRecl", "Reclassificado"},
       [](PassosSerie1Test &f) {
         EXPECT_EQ(f.v("SELECT NegRem FROM RemReciboRecl").toInt(), 0);
         EXPECT_EQ(f.v("SELECT COUNT(*) FROM Reclassificado WHERE NegRem = 0").toInt(), 1);
       }},
      // The older holidays still keep their predefined month and the unique
      // indexes of their former names.
      {10,
       {"ALTER TABLE Ferias ADD COLUMN MesPreDefinido SMALLINT", "DROP INDEX IX_Ferias_Pessoa",
        "CREATE UNIQUE INDEX Chk_Prim_Faltas ON Faltas (IdPessoa, DataFalta)",
        "INSERT INTO Ferias (IdPessoa, sData, NumHorasFeria, HoraDiaPessoa, DuracaoFeria, MesPreDefinido) VALUES "
        "(1, '2026-08-03', 0, 8, 1, 8)",
        "INSERT INTO Ferias (IdPessoa, sData, NumHorasFeria, HoraDiaPessoa, DuracaoFeria, MesPreDefinido) VALUES "
        "(1, '2026-08-04', 4, 8, 0, 8)",
        "INSERT INTO Ferias (IdPessoa, sData, NumHorasFeria, HoraDiaPessoa, DuracaoFeria) VALUES "
        "(1, '2026-08-05', NULL, 8, 0)"},
       {"Ferias"},
       {"Ferias"},
       [](PassosSerie1Test &f) {
         EXPECT_FALSE(f.existe(QStringLiteral("Ferias.MesPreDefinido")));
         // The step makes the four unique indexes, and no other.
         bool ix = true, chk = true;
         EXPECT_TRUE(MotorActualizacao::indiceExiste(f.cn(), QStringLiteral("IX_Ferias_Pessoa"), ix) && !ix);
         for (const char *indice : {"Chk_Prim_Ferias", "Chk_Alt_Ferias", "Chk_Prim_Faltas", "Chk_Alt_Faltas"})
           EXPECT_TRUE(MotorActualizacao::indiceExiste(f.cn(), QString::fromLatin1(indice), chk) && chk) << indice;
         auto dia = [&](const char *d) {
           return f.t(QStringLiteral("SELECT CAST(NumHorasFeria AS INTEGER) || '/' || DuracaoFeria FROM Ferias WHERE "
                                     "sData = '%1'")
                          .arg(QLatin1String(d)));
         };
         EXPECT_EQ(dia("2026-08-03"), "8/0"); // whole day: the employee's day
         EXPECT_EQ(dia("2026-08-04"), "4/1"); // part of the day, whatever it held before
         EXPECT_TRUE(f.v("SELECT NumHorasFeria FROM Ferias WHERE sData = '2026-08-05'").isNull());
         // One holiday and one absence a day.
         EXPECT_FALSE(f.cn().exec(QStringLiteral("INSERT INTO Ferias (IdPessoa, sData) VALUES (1, '2026-08-03')")));
         f.ex(QStringLiteral("INSERT INTO Faltas (IdPessoa, DataFalta) VALUES (1, '2026-03-02')"));
         EXPECT_FALSE(f.cn().exec(QStringLiteral("INSERT INTO Faltas (IdPessoa, DataFalta) VALUES (1, '2026-03-02')")));
       }},
  };
}

// Steps 11 and 12: the short names and the pay classes.
QList<Caso> casosDosNomesEClasses() {
  return {
      {11,
       {"ALTER TABLE Funcionario DROP COLUMN ValidaPessoa", "ALTER TABLE Funcionario DROP COLUMN NomeAbrevPessoa",
        "ALTER TABLE Funcionario DROP COLUMN BsQualificacaoPessoa", "ALTER TABLE Contrato DROP COLUMN BSContrato",
        "INSERT INTO Funcionario (NumPessoa, NomePessoa, IdTabIRS, IdSegSocial, IdStatus, SexoPessoa, "
        "DiasMensaisFunc) VALUES ('1', ' Maria da Conceição d''Almeida Figueiredo-Vasconcelos ', 1, 1, 1, 1, 22)",
        "INSERT INTO Funcionario (NumPessoa, NomePessoa, IdTabIRS, IdSegSocial, IdStatus, SexoPessoa, "
        "DiasMensaisFunc) VALUES ('2', 'Rui', 0, 1, 1, 1, 22)",
        // A field left empty is no 0: the record stays complete.
        "INSERT INTO Funcionario (NumPessoa, NomePessoa, IdTabIRS, IdSegSocial, IdStatus, SexoPessoa, "
        "DiasMensaisFunc) VALUES ('3', 'Rita Sá d''Oliveira-Albuquerque-Mendonça', 1, 1, 1, NULL, 22)",
        // No name, or a blank one: the empty text.
        "INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('5', NULL), ('6', '   ')"},
       {"Funcionario.ValidaPessoa", "Funcionario.NomeAbrevPessoa", "Funcionario.BsQualificacaoPessoa",
        "Contrato.BSContrato"},
       {"Funcionario"},
       [](PassosSerie1Test &f) {
         EXPECT_EQ(f.t("SELECT NomeAbrevPessoa FROM Funcionario WHERE NumPessoa = '1'"),
                   QStringLiteral("Maria Figueiredo-Vasconcelos"));
         EXPECT_EQ(f.t("SELECT NomeAbrevPessoa FROM Funcionario WHERE NumPessoa = '2'"), QStringLiteral("Rui"));
         EXPECT_EQ(f.t("SELECT ValidaPessoa FROM Funcionario ORDER BY NumPessoa"), "1");
         EXPECT_EQ(f.t("SELECT ValidaPessoa FROM Funcionario WHERE NumPessoa = '2'"), "0");
         EXPECT_EQ(f.t("SELECT ValidaPessoa FROM Funcionario WHERE NumPessoa = '3'"), "1");
         EXPECT_EQ(f.t("SELECT NomeAbrevPessoa FROM Funcionario WHERE NumPessoa = '3'"),
                   QStringLiteral("Rita d´Oliveira-Albuquerque-Me"));
         EXPECT_EQ(
             f.v("SELECT COUNT(*) FROM Funcionario WHERE NumPessoa IN ('5', '6') AND NomeAbrevPessoa = ''").toInt(), 2);
         EXPECT_EQ(f.v("SELECT COUNT(*) FROM Funcionario WHERE BsQualificacaoPessoa = 0").toInt(), 5);
         // An employee written later starts unqualified and incomplete.
         f.ex(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa) VALUES ('4', 'Eva')"));
         EXPECT_EQ(f.t("SELECT BsQualificacaoPessoa || '/' || ValidaPessoa FROM Funcionario WHERE NumPessoa = '4'"),
                   "0/0");
       }},
      // The pay classes already there keep their rows; the menu names are
      // widened in place.
      {12,
       {"ALTER TABLE CodRemuneracoes DROP COLUMN RemParaSeguro",
        "INSERT INTO ClasseRem (CodClasseRem, DescClasseRem) VALUES ('A', 'Classe A')",
        "INSERT INTO CodRemuneracoes (CodRem, DescCodRem) VALUES ('VB', 'Vencimento')",
        "PG:ALTER TABLE Listagens ALTER COLUMN NomeMenuListagem TYPE VARCHAR(25)",
        "INSERT INTO Listagens (NumListagem, DescListagem, NomeMenuListagem) VALUES (5, 'Pessoal', 'Pessoal do mês')"},
       {"ClasseRem", "CodRemuneracoes.RemParaSeguro"},
       {"ClasseRem", "CodRemuneracoes", "Listagens"},
       [](PassosSerie1Test &f) {
         EXPECT_EQ(f.v("SELECT COUNT(*) FROM ClasseRem WHERE CodClasseRem = 'A'").toInt(), 1);
         EXPECT_EQ(f.v("SELECT COUNT(*) FROM CodRemuneracoes WHERE RemParaSeguro <> 1").toInt(), 0);
         EXPECT_EQ(f.t("SELECT NomeMenuListagem FROM Listagens WHERE NumListagem = 5"),
                   QStringLiteral("Pessoal do mês"));
         f.ex(QStringLiteral("UPDATE Listagens SET NomeMenuListagem = 'Pessoal e remunerações do mês corrente'"));
       }},
      // A year that never had the classes: the table made empty, the codes
      // there count for the insurance and have no class, one made later
      // does not count unless told.
      {12,
       {"DROP TABLE ClasseRem", "ALTER TABLE CodRemuneracoes DROP COLUMN RemParaSeguro",
        "ALTER TABLE CodRemuneracoes DROP COLUMN IdClasseRem",
        "INSERT INTO CodRemuneracoes (CodRem, DescCodRem) VALUES ('VB', 'Vencimento')",
        "INSERT INTO Listagens (NumListagem, DescListagem, NomeMenuListagem) VALUES (6, 'Q', NULL)"},
       {"ClasseRem", "CodRemuneracoes.RemParaSeguro", "CodRemuneracoes.IdClasseRem"},
       {"ClasseRem", "CodRemuneracoes", "Listagens"},
       [](PassosSerie1Test &f) {
         EXPECT_EQ(f.v("SELECT COUNT(*) FROM ClasseRem").toInt(), 0);
         EXPECT_EQ(f.t("SELECT RemParaSeguro || '/' || IdClasseRem FROM CodRemuneracoes WHERE CodRem = 'VB'"), "1/0");
         EXPECT_TRUE(f.v("SELECT NomeMenuListagem FROM Listagens WHERE NumListagem = 6").isNull());
         f.ex(QStringLiteral("INSERT INTO CodRemuneracoes (CodRem, DescCodRem) VALUES ('SA', 'Subsídio')"));
         EXPECT_EQ(f.t("SELECT RemParaSeguro || '/' || IdClasseRem FROM CodRemuneracoes WHERE CodRem = 'SA'"), "0/0");
         // The step makes no index but the key: one code twice is the group window's to refuse.
         f.ex(QStringLiteral("INSERT INTO ClasseRem (CodClasseRem, DescClasseRem, TituClasseRem, ObsClasseRem) VALUES "
                             "('A', '', '', ''), ('A', '', '', '')"));
       }},
  };
}

// Steps 13 to 15: the staff census, the training actions and the accounting
// codes.
QList<Caso> casosDoQuadroDePessoalAFormacao() {
  return {
      {13,
       {"DROP TABLE QPessoal", "DROP TABLE Associacao",
        "ALTER TABLE Estabelecimento DROP COLUMN LPostalEstabelecimento",
        "ALTER TABLE CategoriaProf DROP COLUMN CodIRCTCategoria",
        "PG:ALTER TABLE Estabelecimento ALTER COLUMN CPostEstabelecimento TYPE VARCHAR(30)",
        "INSERT INTO Estabelecimento (CodEstabelecimento, CPostEstabelecimento) VALUES ('1', '3000-100 Coimbra')"},
       {"QPessoal", "Associacao", "Estabelecimento.LPostalEstabelecimento", "CategoriaProf.CodIRCTCategoria"},
       {"Estabelecimento", "QPessoal"},
       [](PassosSerie1Test &f) {
         EXPECT_EQ(f.t("SELECT CPostEstabelecimento || '/' || LPostalEstabelecimento FROM Estabelecimento"),
                   QStringLiteral("3000-100/ Coimbra"));
         // The values are split; the column keeps the width the year gave it.
         if (!f.cn().dialect().isSQLite()) {
           EXPECT_EQ(f.tipo(QStringLiteral("Estabelecimento"), QStringLiteral("CPostEstabelecimento")),
                     QStringLiteral("varchar(30)"));
         }
         EXPECT_EQ(f.t("SELECT NomeEmp || '/' || CpostalEmp || '/' || LPostalEmp || '/' || NCTREmp FROM QPessoal"),
                   QStringLiteral("Padaria d´Oliveira/3000-100/ Coimbra/501234567"));
       }},
      // Both tables made, empty; a participant written later without his
      // figures gets 0 in each, and empty texts are taken.
      {14,
       {"DROP TABLE FormacaoPessoa", "DROP TABLE Formacao"},
       {"Formacao", "FormacaoPessoa.IdAccao"},
       {"Formacao", "FormacaoPessoa"},
       [](PassosSerie1Test &f) {
         EXPECT_EQ(f.v("SELECT COUNT(*) FROM Formacao").toInt() + f.v("SELECT COUNT(*) FROM FormacaoPessoa").toInt(),
                   0);
         f.ex(QStringLiteral("INSERT INTO FormacaoPessoa (ObsPartAccao, ControloUser) VALUES ('', '')"));
         EXPECT_EQ(f.t("SELECT IdAccao || '/' || IdPessoa || '/' || AprovPartAccao FROM FormacaoPessoa"), "0/0/0");
         EXPECT_EQ(f.v("SELECT COUNT(*) FROM FormacaoPessoa WHERE NHPartAccao = 0 AND NotaPartAccao = 0").toInt(), 1);
         f.ex(QStringLiteral("INSERT INTO Formacao (CodAccao, DescAccao) VALUES ('F1', '')"));
         EXPECT_EQ(f.t("SELECT TipoAccao || '/' || HigSegAccao FROM Formacao"), "0/0");
         EXPECT_EQ(f.v("SELECT COUNT(*) FROM Formacao WHERE DuracaoAccao = 0 AND CustoAccao = 0").toInt(), 1);
       }},
      // The actions already there keep their rows when the participants come.
      {14,
       {"DROP TABLE FormacaoPessoa", "INSERT INTO Formacao (CodAccao, DescAccao, CustoAccao) VALUES ('F1', 'Higiene', "
                                     "150.25)"},
       {"FormacaoPessoa.IdAccao"},
       {"Formacao"},
       [](PassosSerie1Test &f) {
         EXPECT_EQ(f.t("SELECT CodAccao || '/' || DescAccao FROM Formacao"), "F1/Higiene");
         EXPECT_EQ(f.dinheiro("SELECT CustoAccao FROM Formacao"), m("150.25"));
       }},
      // The integration's tables and the accounts of the bank accounts and work places too.
      {15,
       {"ALTER TABLE Banco DROP COLUMN CTB2Banco", "ALTER TABLE Funcionario DROP COLUMN CTB3Pessoa",
        "ALTER TABLE Recibos DROP COLUMN IntegradoRecibo", "DROP TABLE IntDef", "DROP TABLE IntCTB",
        "DROP TABLE IntINFO", "DROP TABLE IntERRO", "ALTER TABLE Conta DROP COLUMN CTB1Conta",
        "ALTER TABLE LocalTrabalho DROP COLUMN CTB2LocalTrabalho",
        "INSERT INTO Recibos (NumRecibo, IdPessoa, NumPeriodo) VALUES (10, 1, 1)"},
       {"Banco.CTB2Banco", "Funcionario.CTB3Pessoa", "Recibos.IntegradoRecibo", "IntDef", "IntDef.GeralSSCustoInt",
        "IntCTB", "IntINFO", "IntERRO", "Conta.CTB1Conta", "LocalTrabalho.CTB2LocalTrabalho"},
       {"Recibos"},
       [](PassosSerie1Test &f) {
         EXPECT_EQ(f.t("SELECT IntegradoRecibo FROM Recibos"), "0");
         // A slip made later is not integrated either.
         f.ex(QStringLiteral("INSERT INTO Recibos (NumRecibo, IdPessoa, NumPeriodo) VALUES (11, 1, 1)"));
         EXPECT_EQ(f.t("SELECT IntegradoRecibo FROM Recibos WHERE NumRecibo = 11"), "0");
         // The runs and their error lines take the numbers their writer gives, never the engine's.
         EXPECT_FALSE(f.cn().exec(QStringLiteral("INSERT INTO IntINFO (DescInt) VALUES ('x')")));
         EXPECT_FALSE(f.cn().exec(QStringLiteral("INSERT INTO IntERRO (IdIntegracao, DescErroInt) VALUES (1, 'x')")));
       }},
  };
}

// Steps 16 to 18: the social report's codes, the participations' key and
// the slip lines' kinds, and VAT.
QList<Caso> casosDosCodigosDoBalancoAoIVA() {
  return {
      // An employee's exit code already there is kept; the codes the step
      // brings start at 0, on the rows there and on those written later.
      {16,
       {"ALTER TABLE HabilLiterarias DROP COLUMN BSHabili", "ALTER TABLE Funcionario DROP COLUMN BSPromocao",
        "ALTER TABLE TipoFalta DROP COLUMN Cl1BSTipoFalta", "ALTER TABLE Paises DROP COLUMN BSPais",
        "INSERT INTO TipoFalta (CodTipoFalta, DescTipoFalta) VALUES ('Q99', 'Outra')",
        "INSERT INTO Paises (CodPais, DescPais) VALUES ('Q99', 'Outro')",
        "INSERT INTO Funcionario (NumPessoa, NomePessoa, BSSaida) VALUES ('1', 'Ana', 3)"},
       {"HabilLiterarias.BSHabili", "Funcionario.BSPromocao", "TipoFalta.Cl1BSTipoFalta", "Paises.BSPais"},
       {"Funcionario", "TipoFalta", "Paises", "HabilLiterarias"},
       [](PassosSerie1Test &f) {
         EXPECT_EQ(f.t("SELECT BSPromocao || '/' || BSSaida FROM Funcionario"), "0/3");
         EXPECT_EQ(f.v("SELECT Cl1BSTipoFalta FROM TipoFalta WHERE CodTipoFalta = 'Q99'").toString(), "0");
         EXPECT_EQ(f.v("SELECT BSPais FROM Paises WHERE CodPais = 'Q99'").toString(), "0");
         f.ex(QStringLiteral("INSERT INTO HabilLiterarias (CodHablLiter, CursoHablLiter) VALUES ('ZZ9', 'Outro')"));
         EXPECT_EQ(f.t("SELECT BSHabili FROM HabilLiterarias WHERE CodHablLiter = 'ZZ9'"), "0");
       }},
      // The participations of an older layout had no key of their own.
      {17,
       {"DROP TABLE FormacaoPessoa",
        "CREATE TABLE FormacaoPessoa (IdAccao INTEGER, IdPessoa INTEGER, ObsPartAccao VARCHAR(250), NHPartAccao "
        "NUMERIC(19,4), AprovPartAccao SMALLINT, NotaPartAccao NUMERIC(19,4))",
        "INSERT INTO FormacaoPessoa (IdAccao, IdPessoa, NHPartAccao) VALUES (2, 5, 7.5)",
        "INSERT INTO FormacaoPessoa (IdAccao, IdPessoa, NHPartAccao) VALUES (1, 4, 3)",
        "ALTER TABLE Recibos DROP COLUMN IdContrato", "ALTER TABLE Recibos DROP COLUMN IdSeccao",
        "ALTER TABLE LinhasRecibos DROP COLUMN TipoDescontoLinha",
        "ALTER TABLE LinhasRecibos DROP COLUMN CodRemRealLinha", "DELETE FROM TipoFalta",
        "INSERT INTO TipoFalta (CodTipoFalta, DescTipoFalta) VALUES ('DOE', 'Doença')",
        "INSERT INTO TipoFalta (CodTipoFalta, DescTipoFalta) VALUES ('DOEF', 'Doença de Filho')",
        "INSERT INTO Recibos (NumRecibo, IdPessoa, NumPeriodo) VALUES (10, 1, 1)",
        "INSERT INTO LinhasRecibos (IdRecibo, NumLinha, CodRemLinha, TipoRemLinha, DescRemLinha) VALUES "
        "(1, 1, 'VB', 0, 'Vencimento'), (1, 2, 'I.R.S.', 1, 'IRS'), (1, 3, 'S.S.', 1, 'SS'), "
        "(1, 4, 'F', 1, 'Faltas: doença de filho'), (1, 5, 'ZSIND12345', 1, 'Sindicato'), (1, 6, 'Z', 1, 'Z'), "
        "(1, 7, 'FF', 1, 'Férias'), (1, 8, 'F', 1, 'Outra'), "
        "(1, 9, 'F', 0, 'Doença paga')"},
       {"FormacaoPessoa.IdPartAccao", "Recibos.IdContrato", "Recibos.IdSeccao", "LinhasRecibos.TipoDescontoLinha",
        "LinhasRecibos.CodRemRealLinha"},
       {"FormacaoPessoa", "Recibos", "LinhasRecibos"},
       [](PassosSerie1Test &f) {
         EXPECT_EQ(f.t("SELECT IdPartAccao FROM FormacaoPessoa WHERE IdAccao = 1"), "1");
         EXPECT_EQ(f.t("SELECT IdPartAccao FROM FormacaoPessoa WHERE IdAccao = 2"), "2");
         EXPECT_EQ(f.dinheiro("SELECT NHPartAccao FROM FormacaoPessoa WHERE IdAccao = 2"), m("7.5"));
         EXPECT_EQ(f.t("SELECT IdContrato || '/' || IdSeccao FROM Recibos"), "0/0");
         QSqlQuery q;
         ASSERT_TRUE(f.cn().query(q, QStringLiteral("SELECT TipoDescontoLinha, COALESCE(CodRemRealLinha, '<null>') "
                                                    "FROM LinhasRecibos ORDER BY NumLinha")));
         QStringList linhas;
         while (q.next())
           linhas << q.value(0).toString() + ":" + q.value(1).toString();
         EXPECT_EQ(linhas, (QStringList{"0:VB", "1:<null>", "2:<null>", "3:DOEF", "4:SIND1234", "4:", "5:<null>",
                                        "3:<null>", "0:F"}));
         // The participations' key numbers new rows on.
         f.ex(QStringLiteral("INSERT INTO FormacaoPessoa (IdAccao, IdPessoa) VALUES (3, 6)"));
         EXPECT_EQ(f.t("SELECT IdPartAccao FROM FormacaoPessoa WHERE IdAccao = 3"), "3");
       }},
      {18,
       {"ALTER TABLE ResumoRecibo DROP COLUMN TotalSujIVA", "ALTER TABLE Recibos DROP COLUMN SujIvaPessoa",
        "ALTER TABLE Recibos DROP COLUMN ObsExternaPessoa", "ALTER TABLE LinhasRecibos DROP COLUMN SujIVA",
        "INSERT INTO ResumoRecibo (IdRecibo) VALUES (4)"},
       {"ResumoRecibo.TotalSujIVA", "Recibos.SujIvaPessoa", "LinhasRecibos.SujIVA"},
       {"ResumoRecibo"},
       [](PassosSerie1Test &f) {
         EXPECT_EQ(f.dinheiro("SELECT TotalSujIVA FROM ResumoRecibo"), Money());
         EXPECT_EQ(f.tipo(QStringLiteral("Recibos"), QStringLiteral("ObsExternaPessoa")), "varchar(50)");
       }},
  };
}

// The year in the layout before the step, offered the step in the update
// window: it comes by it to the step's tables and columns with its rows kept
// and the new values right, and a second run finds it done.
void PassosSerie1Test::passaPeloPasso(const Caso &caso) {
  // "PG:" marks what only PostgreSQL needs to have the older layout.
  for (const QString &sql : caso.antes)
    if (!sql.startsWith(QLatin1String("PG:"))) {
      ex(sql);
    } else if (!conn->dialect().isSQLite()) {
      ex(sql.mid(3));
    }
  for (const QString &o : caso.objectos)
    if (o.contains(QLatin1Char('.'))) {
      EXPECT_FALSE(existe(o)) << o.toStdString();
    }
  {
    frmActBD w(DatabaseKind::CompanyYear);
    w.AdoCn = conn.get();
    w.show();
    const QString falha = corre(w, caso.passo);
    EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
    EXPECT_FALSE(w.caixa(caso.passo)->isEnabled()) << w.log().toStdString();
    for (const QString &o : caso.objectos)
      EXPECT_TRUE(existe(o)) << o.toStdString();
    if (caso.verifica)
      caso.verifica(*this);
    // Offered again by the service button, the step finds itself done.
    const QStringList antes = retrato(caso.tabelas);
    w.Controlo_Click();
    const QString outra = corre(w, caso.passo);
    EXPECT_TRUE(outra.isEmpty()) << outra.toStdString();
    EXPECT_FALSE(w.log().contains(QStringLiteral("Já estava feito"))) << w.log().toStdString();
    EXPECT_EQ(retrato(caso.tabelas), antes);
  }
}

TEST_P(PassosSerie1Test, EachStepBringsItsOlderLayoutUpToDateWithItsDataAndASecondRunChangesNothing) {
  const QList<Caso> casos = casosDasPrimeirasTabelas() + casosDoCadastro() + casosDasHorasAsFerias() +
                            casosDosNomesEClasses() + casosDoQuadroDePessoalAFormacao() +
                            casosDosCodigosDoBalancoAoIVA();
  ClsAppContexto::atual().setAppEmpresa(QStringLiteral("Padaria d'Oliveira"));
  ClsAppContexto::atual().setAppEmpCPostal(QStringLiteral("3000-100 Coimbra"));
  ClsAppContexto::atual().setAppEmpNCtr(QStringLiteral("501 234 567"));
  for (const Caso &caso : casos) {
    SCOPED_TRACE("step " + std::to_string(caso.passo));
    QString base;
    auto ano = testdb::openFresh(engine(), &base);
    ASSERT_TRUE(ano);
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*ano, &erro, testdb::relogio()))
        << erro.toStdString();
    std::swap(conn, ano);
    passaPeloPasso(caso);
    std::swap(conn, ano);
    ano.reset();
    testdb::dropDatabase(engine(), base);
  }
}

// The general adjustments fail half way (the pay codes refuse the flag's
// fill): nothing of the step stays, the menu names among it.
TEST_P(PassosSerie1Test, AStepThatFailsHalfWayLeavesTheDatabaseAsItWas) {
  ex(QStringLiteral("DROP TABLE ClasseRem"));
  ex(QStringLiteral("ALTER TABLE CodRemuneracoes DROP COLUMN RemParaSeguro"));
  ex(QStringLiteral("INSERT INTO CodRemuneracoes (CodRem, DescCodRem) VALUES ('VB', 'Vencimento')"));
  recusaAlteracoes(QStringLiteral("CodRemuneracoes"));
  ex(QStringLiteral("INSERT INTO Listagens (NumListagem, DescListagem, NomeMenuListagem) VALUES (5, 'P', 'Menu')"));
  const QStringList antes = retrato({QStringLiteral("Listagens"), QStringLiteral("CodRemuneracoes")});
  frmActBD w(DatabaseKind::CompanyYear);
  w.AdoCn = conn.get();
  w.show();
  const QString falha = corre(w, 12, false, QStringLiteral("Problemas ao "));
  EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
  EXPECT_FALSE(w.log().contains(QStringLiteral("FICOU COMO ESTAVA"))) << w.log().toStdString();
  EXPECT_EQ(conn->transactionDepth(), 0) << "the window's connection is left without a transaction";
  EXPECT_FALSE(existe(QStringLiteral("ClasseRem")));
  EXPECT_FALSE(existe(QStringLiteral("CodRemuneracoes.RemParaSeguro")));
  EXPECT_FALSE(existe(QStringLiteral("Listagens.TmpNome")));
  EXPECT_EQ(retrato({QStringLiteral("Listagens"), QStringLiteral("CodRemuneracoes")}), antes);
  EXPECT_TRUE(w.caixa(12)->isEnabled());
}

// The configurable listings' step fails at its closing fill (the listings
// refuse every change): it tells so in its own notice, not the creation's
// dialog, and leaves the year as it was, the step offered again.
TEST_P(PassosSerie1Test, AListingsStepWhoseFillFailsTellsItInItsOwnNotice) {
  ex(QStringLiteral("ALTER TABLE Listagens DROP COLUMN TodosListagem"));
  ex(QStringLiteral("INSERT INTO Listagens (NumListagem, DescListagem) VALUES (5, 'P')"));
  recusaAlteracoes(QStringLiteral("Listagens"));
  const QStringList antes = retrato({QStringLiteral("Listagens")});
  frmActBD w(DatabaseKind::CompanyYear);
  w.AdoCn = conn.get();
  w.show();
  ASSERT_TRUE(w.caixa(3)->isEnabled()) << w.log().toStdString();
  w.caixa(3)->click();
  ScriptedDialogs dialogos;
  dialogos
      .acknowledgeExactly(QStringLiteral("Problemas ao modificar a estrutura das Tabelas."),
                          QStringLiteral("Actualizar Tabelas de Dados"), 1)
      .acknowledge(QStringLiteral("Erros: Verifice os resultados do processo\nPasso 3 «Listagens Configuráveis»"));
  w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
  EXPECT_EQ(dialogos.pending(), 0) << w.log().toStdString();
  EXPECT_TRUE(dialogos.errors().isEmpty());
  EXPECT_EQ(conn->transactionDepth(), 0);
  EXPECT_FALSE(existe(QStringLiteral("Listagens.TodosListagem")));
  EXPECT_EQ(retrato({QStringLiteral("Listagens")}), antes);
  EXPECT_TRUE(w.caixa(3)->isEnabled());
}

// A fill that fails is the data phase's, and the report names the statement
// that failed (here the slip lines' kinds, on lines without their code).
TEST_P(PassosSerie1Test, AFillThatFailsNamesItsStatement) {
  ex(QStringLiteral("ALTER TABLE LinhasRecibos DROP COLUMN TipoDescontoLinha"));
  ex(QStringLiteral("ALTER TABLE LinhasRecibos DROP COLUMN CodRemLinha"));
  const auto r = MotorActualizacao::executa(cn(), SchemaCatalogue::of(DatabaseKind::CompanyYear), passo(17));
  EXPECT_FALSE(r.ok);
  EXPECT_EQ(r.fase, MotorActualizacao::Fase::Actualizar);
  EXPECT_TRUE(r.instrucao.startsWith(QStringLiteral("UPDATE LinhasRecibos SET TipoDescontoLinha = CASE")))
      << r.instrucao.toStdString();
  EXPECT_EQ(conn->transactionDepth(), 0);
}

// Two holidays or two absences of one employee on one day fail the holiday
// step: nothing of it stays, the rows are kept and it is offered again.
TEST_P(PassosSerie1Test, HolidaysOrAbsencesTwiceOnOneDayStopTheHolidayStepAndItStaysOffered) {
  struct Caso {
    const char *nome;
    const char *repetido;
    int feriasPorConverter; // holiday rows of 0 hours left as they were
    int faltas;             // absences on the repeated day, kept
  } const casos[] = {
      {"two holidays",
       "INSERT INTO Ferias (IdPessoa, sData, NumHorasFeria, HoraDiaPessoa) VALUES (7, '2026-08-03', 0, 8)", 3, 0},
      {"two absences", "INSERT INTO Faltas (IdPessoa, DataFalta, DuracaoFalta) VALUES (7, '2026-08-04', 1)", 1, 2}};
  for (const Caso &caso : casos) {
    SCOPED_TRACE(caso.nome);
    QString base;
    auto ano = testdb::openFresh(engine(), &base);
    ASSERT_TRUE(ano);
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*ano, &erro, testdb::relogio()))
        << erro.toStdString();
    std::swap(conn, ano);
    ex(QStringLiteral("ALTER TABLE Ferias ADD COLUMN MesPreDefinido SMALLINT"));
    ex(QStringLiteral("INSERT INTO Ferias (IdPessoa, sData, NumHorasFeria, HoraDiaPessoa, MesPreDefinido) VALUES "
                      "(7, '2026-08-05', 0, 8, 8)"));
    for (int i = 0; i < 2; ++i)
      ex(QString::fromLatin1(caso.repetido));
    {
      frmActBD w(DatabaseKind::CompanyYear);
      w.AdoCn = conn.get();
      w.show();
      const QString falha = corre(w, 10, false, QStringLiteral("Problemas ao modificar a estrutura das Tabelas."));
      EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
      EXPECT_TRUE(w.caixa(10)->isEnabled());
      // Told in the step's own dialog alone: nothing of it in the log.
      EXPECT_FALSE(w.log().contains(QStringLiteral("Erro!"))) << w.log().toStdString();
      EXPECT_FALSE(w.log().contains(QStringLiteral("FICOU COMO ESTAVA"))) << w.log().toStdString();
    }
    EXPECT_TRUE(existe(QStringLiteral("Ferias.MesPreDefinido")));
    EXPECT_EQ(v(QStringLiteral("SELECT COUNT(*) FROM Ferias WHERE NumHorasFeria = 0")).toInt(),
              caso.feriasPorConverter);
    EXPECT_EQ(v(QStringLiteral("SELECT COUNT(*) FROM Faltas WHERE DataFalta = '2026-08-04'")).toInt(), caso.faltas);
    std::swap(conn, ano);
    ano.reset();
    testdb::dropDatabase(engine(), base);
  }
}

// A year made before, with the transfers' slip count a whole integer and the
// slip's external notes 255 wide, is brought to the steps' types by the
// schema's own update, its values kept.
TEST_P(PassosSerie1Test, AYearMadeBeforeGetsTheTransfersSlipCountAndTheSlipsExternalNotesInTheStepsTypes) {
  ex(QStringLiteral("ALTER TABLE ExportMaster DROP COLUMN FuncExport"));
  ex(QStringLiteral("ALTER TABLE ExportMaster ADD COLUMN FuncExport INTEGER DEFAULT 0"));
  ex(QStringLiteral("ALTER TABLE Recibos DROP COLUMN ObsExternaPessoa"));
  ex(QStringLiteral("ALTER TABLE Recibos ADD COLUMN ObsExternaPessoa VARCHAR(255)"));
  ex(QStringLiteral("INSERT INTO ExportMaster (NumExport, FuncExport) VALUES (3, 12)"));
  ex(QStringLiteral("INSERT INTO Recibos (NumRecibo, IdPessoa, NumPeriodo, ObsExternaPessoa) VALUES (10, 1, 1, "
                    "'Prestação de serviços')"));
  ASSERT_NE(tipo(QStringLiteral("ExportMaster"), QStringLiteral("FuncExport")), "smallint");
  ASSERT_TRUE(SchemaCatalogue::setStoredVersion(*conn, 112, testdb::relogio()));
  QString erro;
  ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).upgrade(*conn, &erro, testdb::relogio()))
      << erro.toStdString();
  EXPECT_EQ(tipo(QStringLiteral("ExportMaster"), QStringLiteral("FuncExport")), "smallint");
  EXPECT_EQ(tipo(QStringLiteral("Recibos"), QStringLiteral("ObsExternaPessoa")), "varchar(50)");
  EXPECT_EQ(v(QStringLiteral("SELECT FuncExport FROM ExportMaster")).toInt(), 12);
  EXPECT_EQ(t(QStringLiteral("SELECT ObsExternaPessoa FROM Recibos")), QStringLiteral("Prestação de serviços"));
}

// An employee's Segurança Social observations longer than a slip holds: the
// server refuses them and the slip-types step leaves the year as it was; the
// embedded engine keeps no widths and stores them whole.
TEST_P(PassosSerie1Test, ObservationsLongerThanTheSlipHoldsFailTheSlipTypesStepAtThatSlip) {
  ex(QStringLiteral("ALTER TABLE Recibos DROP COLUMN ObsMapaSS"));
  // An older employee table held longer observations.
  if (!conn->dialect().isSQLite())
    ex(QStringLiteral("ALTER TABLE Funcionario ALTER COLUMN ObsSegSocialPessoa TYPE VARCHAR(255)"));
  ex(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, ObsSegSocialPessoa) VALUES ('1', 'Ana', '%1')")
         .arg(QString(151, QLatin1Char('x'))));
  ex(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, ObsSegSocialPessoa) VALUES ('2', 'Rui', 'ok')"));
  const qint64 ana = v(QStringLiteral("SELECT IdPessoa FROM Funcionario WHERE NumPessoa = '1'")).toLongLong();
  const qint64 rui = v(QStringLiteral("SELECT IdPessoa FROM Funcionario WHERE NumPessoa = '2'")).toLongLong();
  ex(QStringLiteral("INSERT INTO Recibos (NumRecibo, IdPessoa, NumPeriodo) VALUES (10, %1, 1), (20, %2, 1)")
         .arg(ana)
         .arg(rui));
  frmActBD w(DatabaseKind::CompanyYear);
  w.AdoCn = conn.get();
  w.show();
  const QString falha = corre(w, 0, false, QStringLiteral("Falha a actualizar Base de dados."));
  EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
  EXPECT_FALSE(existe(QStringLiteral("Recibos.ObsMapaSS")));
  EXPECT_TRUE(w.caixa(0)->isEnabled());
  // The progress line names the slip whose observations the column cannot hold.
  auto *texto = w.findChild<QLabel *>(QStringLiteral("lblTexto"));
  ASSERT_TRUE(texto);
  EXPECT_EQ(texto->text(), QStringLiteral("Actualizar Recibo Nº. 10 ...")) << w.log().toStdString();
}

// The two built-in print models are dated the day of the run on the
// workstation's clock, not the database's.
TEST_P(PassosSerie1Test, ThePrintModelsStepDatesItsModelsByTheWorkstationsDay) {
  ex(QStringLiteral("DROP TABLE Modelos"));
  const RelogioFixo relogio(QDateTime(QDate(2026, 12, 31), QTime(23, 50, 0)));
  Sessao sessao;
  sessao.relogio = &relogio;
  Sessao::definir(&sessao);
  const auto repoe = qScopeGuard([] { Sessao::definir(nullptr); });
  frmActBD w(DatabaseKind::CompanyYear);
  w.AdoCn = conn.get();
  w.show();
  const QString falha = corre(w, 4);
  EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
  EXPECT_EQ(t(QStringLiteral("SELECT CodModelo || ' ' || Registo || ' ' || ControloData || ' ' || ControloUser FROM "
                             "Modelos ORDER BY CodModelo")),
            QStringLiteral("ESPECIAL 2026-12-31 2026-12-31 SYS"));
  EXPECT_EQ(v(QStringLiteral("SELECT COUNT(*) FROM Modelos WHERE Registo = '2026-12-31' AND ControloData = "
                             "'2026-12-31' AND ControloUser = 'SYS'"))
                .toInt(),
            2);
}

// A salary beyond what the computation holds, or salaries that cannot be
// read, undo the recalculation alone: every employee keeps his salaries, the
// step's columns and fills stay and it is done.
TEST_P(PassosSerie1Test, ASalaryBeyondTheLimitsUndoesOnlyTheRecalculation) {
  struct Caso {
    const char *nome;
    const char *rui;     // the second employee's base and weekly hours
    const char *estrago; // what keeps the salaries from being read
  } const casos[] = {
      {"a salary beyond the limits", "900000000000000, 0.0001", nullptr},
      {"the salaries cannot be read", "900, 40", "ALTER TABLE Funcionario DROP COLUMN HorasSemanaPessoa"}};
  for (const Caso &caso : casos) {
    SCOPED_TRACE(caso.nome);
    QString base;
    auto ano = testdb::openFresh(engine(), &base);
    ASSERT_TRUE(ano);
    QString erro;
    ASSERT_TRUE(SchemaCatalogue::of(DatabaseKind::CompanyYear).createDatabase(*ano, &erro, testdb::relogio()))
        << erro.toStdString();
    std::swap(conn, ano);
    ex(QStringLiteral("ALTER TABLE Funcionario DROP COLUMN HorasMesPessoa"));
    ex(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, VencBasePessoa, HorasSemanaPessoa, "
                      "HoraDiaPessoa, VencHoraPessoa, VencDiarioPessoa) VALUES ('1', 'Ana', 1000, 40, 8, 9, 70)"));
    ex(QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, VencBasePessoa, HorasSemanaPessoa, "
                      "HoraDiaPessoa, VencHoraPessoa, VencDiarioPessoa) VALUES ('2', 'Rui', %1, 8, 3, 24)")
           .arg(QLatin1String(caso.rui)));
    ex(QStringLiteral("INSERT INTO Faltas (IdPessoa, DataFalta, DuracaoFalta, NumHorasFalta) VALUES (1, '2026-03-02', "
                      "0, 0)"));
    if (caso.estrago)
      ex(QString::fromLatin1(caso.estrago));
    {
      frmActBD w(DatabaseKind::CompanyYear);
      w.AdoCn = conn.get();
      w.show();
      const QString falha = corre(w, 7);
      EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
      EXPECT_FALSE(w.caixa(7)->isEnabled());
    }
    EXPECT_EQ(t(QStringLiteral("SELECT CAST(VencHoraPessoa AS INTEGER) || '/' || CAST(VencDiarioPessoa AS INTEGER) "
                               "FROM Funcionario WHERE NumPessoa = '1'")),
              "9/70");
    EXPECT_EQ(t(QStringLiteral("SELECT CAST(VencHoraPessoa AS INTEGER) || '/' || CAST(VencDiarioPessoa AS INTEGER) "
                               "FROM Funcionario WHERE NumPessoa = '2'")),
              "3/24");
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT HorasMesPessoa FROM Funcionario WHERE NumPessoa = '1'")), Money());
    EXPECT_EQ(dinheiro(QStringLiteral("SELECT NumHorasFalta FROM Faltas")), m("8"));
    std::swap(conn, ano);
    ano.reset();
    testdb::dropDatabase(engine(), base);
  }
}

// An older run of the general adjustments that stopped after it had put the
// menu names in its temporary column (and dropped the menu name, or made it
// anew, empty): the step is offered again, the names come back, the
// temporary column goes, and the pay codes keep the insurance flags set
// since. Run again, it changes nothing.
TEST_P(PassosSerie1Test, AnOlderRunInterruptedAtItsTemporaryColumnGivesTheMenuNamesBack) {
  struct Caso {
    const char *nome;
    const char *interrupcao;
  } const casos[] = {{"menu name dropped", "ALTER TABLE Listagens DROP COLUMN NomeMenuListagem"},
                     {"menu name made anew", "UPDATE Listagens SET NomeMenuListagem = NULL"}};
  for (const Caso &caso : casos) {
    SCOPED_TRACE(caso.nome);
    ex(QStringLiteral("DELETE FROM Listagens"));
    ex(QStringLiteral("DELETE FROM CodRemuneracoes"));
    ex(QStringLiteral("INSERT INTO Listagens (NumListagem, DescListagem, NomeMenuListagem) VALUES (5, 'P', 'Pessoal do "
                      "mês'), (6, 'Q', NULL)"));
    ex(QStringLiteral(
        "INSERT INTO CodRemuneracoes (CodRem, DescCodRem, RemParaSeguro) VALUES ('VB', 'Vencimento', 0)"));
    ex(QStringLiteral("ALTER TABLE Listagens ADD COLUMN TmpNome VARCHAR(25)"));
    ex(QStringLiteral("UPDATE Listagens SET TmpNome = NomeMenuListagem"));
    ex(QString::fromLatin1(caso.interrupcao));
    frmActBD w(DatabaseKind::CompanyYear);
    w.AdoCn = conn.get();
    w.show();
    const QString falha = corre(w, 12);
    EXPECT_TRUE(falha.isEmpty()) << falha.toStdString();
    EXPECT_FALSE(existe(QStringLiteral("Listagens.TmpNome")));
    EXPECT_EQ(t(QStringLiteral("SELECT NomeMenuListagem FROM Listagens WHERE NumListagem = 5")),
              QStringLiteral("Pessoal do mês"));
    EXPECT_TRUE(v(QStringLiteral("SELECT NomeMenuListagem FROM Listagens WHERE NumListagem = 6")).isNull());
    EXPECT_EQ(v(QStringLiteral("SELECT RemParaSeguro FROM CodRemuneracoes")).toInt(), 0);
    // The name is as wide as declared again.
    ex(QStringLiteral("UPDATE Listagens SET NomeMenuListagem = 'Pessoal e remunerações do mês corrente'"));
    const QStringList antes = retrato({QStringLiteral("Listagens"), QStringLiteral("CodRemuneracoes")});
    w.Controlo_Click();
    const QString outra = corre(w, 12);
    EXPECT_TRUE(outra.isEmpty()) << outra.toStdString();
    EXPECT_FALSE(w.log().contains(QStringLiteral("Já estava feito"))) << w.log().toStdString();
    EXPECT_EQ(retrato({QStringLiteral("Listagens"), QStringLiteral("CodRemuneracoes")}), antes);
  }
}

// A step makes its tables without the columns a later step brings: the
// later step is offered after it, and brings them.
TEST_P(PassosSerie1Test, AStepMakesItsTablesWithoutTheColumnsALaterStepBrings) {
  struct Caso {
    int indice;
    const char *tabela;
    const char *coluna;
    int depois;
  };
  const Caso casos[] = {{12, "ClasseRem", "CTB1ClasseRem", 15}, {13, "QPessoal", "ContactoNomeEmp", 20},
                        {13, "QPessoal_Est", "NTrabIRCT", 20},  {13, "NatJuridica", "AnoActNatJ", 43},
                        {13, "Associacao", "AnoActAsso", 43},   {20, "TabCAE", "AnoActCAE", 43},
                        {25, "Movimento", "HoraMov", 37}};
  const SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  for (const Caso &c : casos) {
    SCOPED_TRACE(std::to_string(c.indice) + " " + c.tabela);
    const QString tabela = QString::fromLatin1(c.tabela), coluna = QString::fromLatin1(c.coluna);
    ex(QStringLiteral("DROP TABLE %1").arg(tabela));
    // A step offered by its marker alone runs while the marker is missing.
    const PassoActualizacao &primeiro = passo(c.indice);
    if (!primeiro.tabelaOferta.isEmpty() && existe(primeiro.tabelaOferta + QLatin1Char('.') + primeiro.colunaOferta))
      ex(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(primeiro.tabelaOferta, primeiro.colunaOferta));
    auto r = MotorActualizacao::executa(cn(), cat, primeiro);
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_TRUE(existe(tabela));
    EXPECT_FALSE(existe(tabela + QLatin1Char('.') + coluna));
    // A newer later step is offered while its marker is missing, as it is in a year the older step updates.
    const PassoActualizacao &depois = passo(c.depois);
    if (!depois.tabelaOferta.isEmpty() && existe(depois.tabelaOferta + QLatin1Char('.') + depois.colunaOferta))
      ex(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2").arg(depois.tabelaOferta, depois.colunaOferta));
    EXPECT_EQ(MotorActualizacao::sonda(cn(), cat, depois).estado, MotorActualizacao::Estado::Necessario);
    r = MotorActualizacao::executa(cn(), cat, passo(c.depois));
    ASSERT_TRUE(r.ok) << r.erro.toStdString();
    EXPECT_TRUE(existe(tabela + QLatin1Char('.') + coluna));
  }
}

QV_INSTANTIATE_DB_TEST(PassosSerie1Test);

} // namespace
