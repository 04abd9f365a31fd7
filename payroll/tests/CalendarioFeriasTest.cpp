// The month calendar's days on both engines, and its window: what is read and how each day is
// drawn, what a click may mark or unmark, and the saves of an employee's
// holidays, an employee's plan and the company calendar, each whole or not at
// all.
#include "CalendarioFerias.h"
#include "PayrollFixture.h"
#include "clsFalta.h"
#include "clsPeriodo.h"
#include "core/Sessao.h"
#include "frmMarcaFerias.h"
#include "platform/db/DbConnection.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "tables/PlanoFeriasSchema.h"

#include "payroll/ConfigBase.h"
#include <QCheckBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

#include <QScrollBar>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableWidget>
#include <QTest>
#include <gtest/gtest.h>
#include <tuple>

namespace {

using Cor = CalendarioFerias::Cor;

class CalendarioFeriasTest : public PayrollDbTest {
protected:
  void SetUp() override {
    PlanoFeriasSchema::registerSchema();
    PayrollDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    exec(QStringLiteral("INSERT INTO Periodo (NumPeriodo, DescPeriodo, DtIniPeriodo, DtFimPeriodo, ActivoPeriodo, "
                        "AbertoPeriodo) VALUES (3, 'MARÇO', '2026-03-01', '2026-03-31', 1, 1), (4, 'ABRIL', "
                        "'2026-04-01', '2026-04-30', 1, 1)"));
    exec(QStringLiteral("INSERT INTO Funcionario (IdPessoa, NumPessoa, NomePessoa, HoraDiaPessoa, IdHorario) VALUES "
                        "(1, '1', 'Ana', 8, 0), (2, '2', 'Rui', 8, 0)"));
    // The group's work table is numbered by the session's configuration.
    ligacaoSessao = ConfigBase::daSessao().AdoConnection();
    ConfigBase::daSessao().setAdoConnection(config.AdoConnection());
    periodo.setAdoCn(conn.get());
    ASSERT_TRUE(periodo.LoadPeriodo(3));
    pessoa.setPeriodo(&periodo);
    ASSERT_TRUE(pessoa.LoadDados(1)) << pessoa.Mensagem().toStdString();
  }
  void TearDown() override {
    ConfigBase::daSessao().setAdoConnection(ligacaoSessao);
    PayrollDbTest::TearDown();
  }
  QString ligacaoSessao;
  std::unique_ptr<CalendarioFerias> abre(int modo) {
    auto c = std::make_unique<CalendarioFerias>(*conn, periodo, pessoa, modo, relogio);
    EXPECT_TRUE(c->LeLimites());
    EXPECT_TRUE(c->Carrega()) << c->Mensagem().toStdString();
    return c;
  }
  QStringList linhas(const QString &sql) {
    QSqlQuery q;
    EXPECT_TRUE(conn->query(q, sql)) << conn->lastError().toStdString();
    QStringList r;
    while (q.next()) {
      QStringList c;
      for (int i = 0; i < q.record().count(); ++i)
        c << q.value(i).toString().trimmed();
      r << c.join(QLatin1Char(' '));
    }
    return r;
  }
  // The month calendar of the holidays for a group, on its group frame.
  std::unique_ptr<frmMarcaFerias> doGrupo() {
    ninguem.setPeriodo(&periodo);
    auto w = std::make_unique<frmMarcaFerias>(*conn, periodo, ninguem);
    if (!w->Iniciar())
      return nullptr;
    w->Botao[5]->click();
    return w;
  }
  clsPeriodo periodo{Relogio::sistema()};
  clsFalta pessoa, ninguem;
  // A day far from the machine's, so that a stamp by any other clock shows.
  RelogioFixo relogio{QDateTime(QDate(2031, 7, 9), QTime(10, 30))};
};

TEST_P(CalendarioFeriasTest, TheRecordedDaysAreReadAndDrawnAsTheyStand) {
  exec(QStringLiteral("INSERT INTO CalendarioEmpresa (sData, TipoData, DescData, SiglaData) VALUES ('2026-03-09', 1, "
                      "'Feriado Municipal de Teste', 'M'), ('2026-03-16', 1, '', ''), ('2026-03-02', 1, 'Ponte', "
                      "'P')"));
  // Two identical holiday rows on the 3rd count once; two of different kinds on the 4th are two.
  exec(
      QStringLiteral("INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria, NumHorasFeria) VALUES (1, '2026-03-03', 0, "
                     "0), (1, '2026-03-03', 0, 0), (1, '2026-03-04', 0, 0), (1, '2026-03-04', 1, 4), (1, "
                     "'2026-03-05', 1, 4), (1, '2026-03-10', 0, 0), (1, '2026-03-02', 0, 0), (2, '2026-03-12', 0, 0)"));
  exec(QStringLiteral("INSERT INTO Faltas (IdPessoa, DataFalta, DuracaoFalta, NumHorasFalta) VALUES (1, '2026-03-10', "
                      "0, 0), (1, '2026-03-11', 1, 3), (1, '2026-03-13', 0, 0), (1, '2026-03-13', 1, 2), (1, "
                      "'2026-05-04', 0, 0)"));
  auto c = abre(CalendarioFerias::Ferias);
  EXPECT_EQ(c->Inferior(), QDate(2026, 3, 1));
  EXPECT_EQ(c->Superior(), QDate(2026, 4, 30));
  const struct {
    int dia;
    const char *legenda, *dica;
    Cor cor;
  } casos[] = {
      {9, "M", "Feriado Municip...", Cor::Paragem},
      {16, "?", "N/ Definido", Cor::Paragem},
      {2, "? F", "Dia de Paragem com Ferias", Cor::Varios},
      {3, "F", "Férias de dia completo", Cor::Ferias},
      {4, "[F]", "Múltiplas Férias", Cor::Ferias},
      {5, "F*", "Férias em Horas", Cor::Ferias},
      {10, "10F/A", "Dia de Ferias com faltas", Cor::Varios},
      {11, "A*", "Falta em Horas", Cor::Falta},
      {13, "[A]", "Múltiplas Faltas", Cor::Falta},
      {12, "12", "", Cor::Dia},
      {14, "14", "", Cor::FimSemana},
  };
  for (const auto &k : casos) {
    const QDate d(2026, 3, k.dia);
    const CalendarioFerias::Aspecto a = c->AspectoDia(c->DiaDe(d), QString::number(k.dia));
    EXPECT_EQ(a.legenda, QString::fromUtf8(k.legenda)) << k.dia;
    EXPECT_EQ(a.dica, QString::fromUtf8(k.dica)) << k.dia;
    EXPECT_EQ(int(a.cor), int(k.cor)) << k.dia;
  }
  // Holidays counted: 2nd, 3rd (once), 4th (twice), 5th and 10th.
  EXPECT_EQ(c->Contador(), 6);
  // A locked day, weekend or not.
  CalendarioFerias::Dia sabado = c->DiaDe(QDate(2026, 4, 4), true);
  EXPECT_EQ(int(c->AspectoDia(sabado, QStringLiteral("4")).cor), int(Cor::BloqFimSemana));
  EXPECT_EQ(int(c->AspectoDia(c->DiaDe(QDate(2026, 4, 6), true), QStringLiteral("6")).cor), int(Cor::BloqDia));

  // The plan: every plan day whole; two rows on a day "[F]"; the company calendar counts its days.
  exec(QStringLiteral("INSERT INTO PlanoFerias (IdPessoa, DataPlFerias) VALUES (1, '2026-04-06'), (1, '2026-04-07'), "
                      "(1, '2026-04-07')"));
  auto p = abre(CalendarioFerias::Plano);
  EXPECT_TRUE(p->SemControlo);
  EXPECT_EQ(p->AspectoDia(p->DiaDe(QDate(2026, 4, 6)), {}).dica, QStringLiteral("Férias de dia completo"));
  EXPECT_EQ(p->AspectoDia(p->DiaDe(QDate(2026, 4, 7)), {}).legenda, QStringLiteral("[F]"));
  EXPECT_EQ(p->Contador(), 3);
  EXPECT_EQ(abre(CalendarioFerias::Empresa)->Contador(), 3);
}

TEST_P(CalendarioFeriasTest, AClickMarksOnlyWhatTheRulesAllow) {
  exec(QStringLiteral("INSERT INTO CalendarioEmpresa (sData, TipoData, DescData, SiglaData) VALUES ('2026-03-09', 1, "
                      "'Feriado', 'F')"));
  exec(QStringLiteral("INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria, NumHorasFeria) VALUES (1, '2026-03-04', 0, "
                      "0), (1, '2026-03-04', 1, 4), (1, '2026-03-10', 0, 0)"));
  exec(QStringLiteral("INSERT INTO Faltas (IdPessoa, DataFalta, DuracaoFalta, NumHorasFalta) VALUES (1, '2026-03-10', "
                      "0, 0), (1, '2026-03-11', 0, 0)"));
  auto c = abre(CalendarioFerias::Ferias);
  ASSERT_EQ(c->Contador(), 3);
  const struct {
    int dia;
    bool bloqueado, muda;
    int ferias, contador;
  } casos[] = {
      {7, false, false, 0, 3},  // Saturday
      {8, false, false, 0, 3},  // Sunday
      {9, false, false, 0, 3},  // company day
      {11, false, false, 0, 3}, // absence
      {12, true, false, 0, 3},  // locked
      {4, false, true, 0, 2},   // two holidays cleared by one click
      {10, false, true, 0, 1},  // holiday with an absence: the holiday goes
      {12, false, true, 1, 2},  // a free weekday
  };
  for (const auto &k : casos) {
    EXPECT_EQ(c->Clica(QDate(2026, 3, k.dia), k.bloqueado), k.muda) << k.dia;
    EXPECT_EQ(c->Procura(QDate(2026, 3, k.dia))->numFerias, k.ferias) << k.dia;
    EXPECT_EQ(c->Contador(), k.contador) << k.dia;
  }
  EXPECT_EQ(c->DiasMarcados(), QVector<QDate>{QDate(2026, 3, 12)});
  // A supervisor lifts the locks.
  c->SemControlo = true;
  EXPECT_TRUE(c->Clica(QDate(2026, 3, 13), true));

  // The company calendar: a weekend day becomes a company day; one read, unmarked and marked again stays as it was.
  auto e = abre(CalendarioFerias::Empresa);
  EXPECT_TRUE(e->Clica(QDate(2026, 3, 7), false));
  EXPECT_EQ(e->AspectoDia(*e->Procura(QDate(2026, 3, 7)), {}).dica, QStringLiteral("Nova Paragem/Feriado"));
  EXPECT_EQ(int(e->AspectoDia(*e->Procura(QDate(2026, 3, 7)), {}).cor), int(Cor::NovaParagem));
  EXPECT_TRUE(e->Clica(QDate(2026, 3, 9), false));
  EXPECT_TRUE(e->Clica(QDate(2026, 3, 9), false));
  EXPECT_EQ(e->Procura(QDate(2026, 3, 9))->sigla, QStringLiteral("F"));
  EXPECT_FALSE(e->Procura(QDate(2026, 3, 9))->novaParagem);
  EXPECT_FALSE(e->Clica(QDate(2026, 3, 20), true)) << "a locked day of the company calendar";
}

TEST_P(CalendarioFeriasTest, TheHolidaySaveReplacesTheChangedDaysWholeOrNotAtAll) {
  exec(QStringLiteral("INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria, NumHorasFeria) VALUES (1, '2026-03-04', 0, "
                      "0), (1, '2026-03-04', 1, 4), (2, '2026-03-16', 0, 0)"));
  auto c = abre(CalendarioFerias::Ferias);
  CalendarioFerias::DadosFerias f;
  f.anoReferente = 2025;
  f.anoProcessamento = 2026;
  // The day of two holidays unmarked and marked again is rewritten once; five days in all.
  ASSERT_TRUE(c->Clica(QDate(2026, 3, 4), false));
  ASSERT_TRUE(c->Clica(QDate(2026, 3, 4), false));
  for (int dia : {16, 17, 18, 19})
    ASSERT_TRUE(c->Clica(QDate(2026, 3, dia), false));
  // Hours: none, or more than the day's, are refused and nothing is written.
  f.todoDia = false;
  const struct {
    const char *horas, *mensagem;
  } recusas[] = {{"0", "Tem de indicar o nº de horas de Férias."},
                 {"-2", "Tem de indicar o nº de horas de Férias."},
                 {"8.01", "Nº de horas de Férias superior ao nº de Horas de trabalho diário."}};
  for (const auto &r : recusas) {
    f.horas = *Money::parse(QString::fromLatin1(r.horas));
    EXPECT_FALSE(c->Grava(f, QStringLiteral("RUI"), 2026));
    EXPECT_EQ(c->Mensagem(), QString::fromUtf8(r.mensagem));
    EXPECT_EQ(c->Titulo(), QStringLiteral("Registo de Férias"));
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Ferias")).toInt(), 3);
  }
  // April's slip is processed at another workstation after the load: a day of it stops the whole save.
  ASSERT_TRUE(c->Clica(QDate(2026, 4, 6), false));
  exec(QStringLiteral("INSERT INTO Recibos (IdPessoa, NumPeriodo, EstadoRecibo, TipoRecibo) VALUES (1, 4, 1, 0)"));
  f.horas = *Money::parse(QStringLiteral("2.345"));
  EXPECT_FALSE(c->Grava(f, QStringLiteral("RUI"), 2026));
  EXPECT_TRUE(c->Mensagem().contains(QStringLiteral("06-04-2026"))) << c->Mensagem().toStdString();
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Ferias")).toInt(), 3);
  // Reopened, the slip lets the same marks through (the 6th of April among them).
  exec(QStringLiteral("DELETE FROM Recibos"));
  ASSERT_TRUE(c->Grava(f, QStringLiteral("RUI"), 2026)) << c->Mensagem().toStdString();
  EXPECT_EQ(
      linhas(QStringLiteral("SELECT sData, DuracaoFeria, CAST(NumHorasFeria * 100 AS INTEGER), AnoReferente, "
                            "AnoProcessamento, CAST(HoraDiaPessoa AS INTEGER), ControloUser FROM Ferias WHERE "
                            "IdPessoa = 1 ORDER BY sData")),
      (QStringList{
          QStringLiteral("2026-03-04 1 235 2025 2026 8 RUI"), QStringLiteral("2026-03-16 1 235 2025 2026 8 RUI"),
          QStringLiteral("2026-03-17 1 235 2025 2026 8 RUI"), QStringLiteral("2026-03-18 1 235 2025 2026 8 RUI"),
          QStringLiteral("2026-03-19 1 235 2025 2026 8 RUI"), QStringLiteral("2026-04-06 1 235 2025 2026 8 RUI")}));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Ferias WHERE IdPessoa = 2")).toInt(), 1);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Ferias WHERE IdPessoa = 1 AND Registo IS NULL")).toInt(),
            0);
  // Hours equal to the day's are taken; a save with no change still succeeds.
  ASSERT_TRUE(c->Carrega());
  ASSERT_TRUE(c->Clica(QDate(2026, 3, 16), false));
  ASSERT_TRUE(c->Clica(QDate(2026, 3, 16), false));
  f.horas = Money::fromInt(8);
  EXPECT_TRUE(c->Grava(f, QStringLiteral("RUI"), 2026)) << c->Mensagem().toStdString();
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT CAST(NumHorasFeria AS INTEGER) FROM Ferias WHERE sData = "
                                        "'2026-03-16' AND IdPessoa = 1"))
                .toInt(),
            8);
  ASSERT_TRUE(c->Carrega());
  EXPECT_TRUE(c->Grava(f, QStringLiteral("RUI"), 2026));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Ferias")).toInt(), 7);
}

// A statement that fails halfway through a marking (the insert of its last
// day, refused by the database) rolls the whole marking back: the day
// unmarked keeps its holiday, no day is written, and the connection is left
// with no transaction open, so the same marks save once the refusal is gone.
TEST_P(CalendarioFeriasTest, AStatementThatFailsRollsTheWholeMarkingBack) {
  exec(QStringLiteral("INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria, NumHorasFeria) VALUES (1, '2026-03-04', 0, "
                      "0)"));
  const bool pg = conn->dialect().isPostgres();
  if (pg) {
    exec(QStringLiteral("CREATE FUNCTION recusa_dia() RETURNS trigger AS $$ BEGIN IF NEW.sData = '2026-03-06' THEN "
                        "RAISE EXCEPTION 'dia recusado'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql"));
    exec(
        QStringLiteral("CREATE TRIGGER recusa_dia BEFORE INSERT ON Ferias FOR EACH ROW EXECUTE FUNCTION recusa_dia()"));
  } else {
    exec(QStringLiteral("CREATE TRIGGER recusa_dia BEFORE INSERT ON Ferias WHEN NEW.sData = '2026-03-06' BEGIN SELECT "
                        "RAISE(ABORT, 'dia recusado'); END"));
  }
  auto c = abre(CalendarioFerias::Ferias);
  for (int dia : {4, 5, 6})
    ASSERT_TRUE(c->Clica(QDate(2026, 3, dia), false));
  CalendarioFerias::DadosFerias f;
  f.anoReferente = 2025;
  f.anoProcessamento = 2026;
  EXPECT_FALSE(c->Grava(f, QStringLiteral("RUI"), 2026));
  EXPECT_TRUE(c->Mensagem().contains(QStringLiteral("dia recusado"))) << c->Mensagem().toStdString();
  EXPECT_EQ(c->Titulo(), QStringLiteral("Registo de Férias"));
  EXPECT_EQ(linhas(QStringLiteral("SELECT sData FROM Ferias ORDER BY sData")), QStringList{"2026-03-04"});

  // The same refusal in a group's save, from the calendar's group frame: the error dialog, nothing for anybody.
  {
    ScriptedDialogs dialogos;
    auto grupo = doGrupo();
    ASSERT_NE(grupo, nullptr);
    frmMarcaFerias &w = *grupo;
    w.Botao[7]->click();
    ASSERT_EQ(w.GridTemp->rowCount(), 2);
    w.btSel[0]->click();
    w.Botao[6]->click();
    int g = 0, k = 0;
    for (int dia : {5, 6}) {
      ASSERT_TRUE(w.Celula(QDate(2026, 3, dia), &g, &k));
      w.CtrDay[g][k]->click();
    }
    w.Botao[0]->click();
    ASSERT_TRUE(w.Botao[8]->isVisibleTo(&w)) << "the confirmation view";
    // The confirmed selection is read-only: shown as it is, its ticks cannot be changed.
    const auto marcavel = [&w] {
      return w.GridTemp->isEnabled() && (w.GridTemp->item(0, 1)->flags() & Qt::ItemIsUserCheckable);
    };
    EXPECT_TRUE(w.GridTemp->isEnabled());
    EXPECT_FALSE(w.GridTemp->item(0, 1)->flags() & Qt::ItemIsUserCheckable);
    dialogos.answerError(false, QStringLiteral("FALHA GRAVE AO GRAVAR GRUPO DE FÉRIAS"));
    w.Botao[8]->click();
    EXPECT_EQ(dialogos.pending(), 0);
    ASSERT_EQ(dialogos.errors().size(), 1);
    EXPECT_TRUE(dialogos.errors().at(0).errorDescription.contains(QStringLiteral("dia recusado")));
    EXPECT_TRUE(w.frBase->isVisibleTo(&w)) << "back on the calendar";
    EXPECT_TRUE(marcavel());
    EXPECT_EQ(linhas(QStringLiteral("SELECT sData FROM Ferias ORDER BY sData")), QStringList{"2026-03-04"});
    // The group's table gone from under it: the check itself fails, and says so.
    exec(QStringLiteral("DROP TABLE ") + w.NomeTabelaGrupo());
    dialogos.answerError(false, QStringLiteral("FALHA AO VALIDAR GRUPO DE FÉRIAS"));
    w.Botao[0]->click();
    EXPECT_EQ(dialogos.pending(), 0);
    EXPECT_FALSE(w.Botao[8]->isVisibleTo(&w));
  }

  // The marks are kept; the refusal lifted, they save.
  exec(pg ? QStringLiteral("DROP TRIGGER recusa_dia ON Ferias") : QStringLiteral("DROP TRIGGER recusa_dia"));
  ASSERT_TRUE(c->Grava(f, QStringLiteral("RUI"), 2026)) << c->Mensagem().toStdString();
  EXPECT_EQ(linhas(QStringLiteral("SELECT sData FROM Ferias ORDER BY sData")),
            (QStringList{"2026-03-05", "2026-03-06"}));
}

// The group's work table that cannot be made (a temporary object of the
// connection holds its name, or the connection may write nothing) is told
// with the error dialog and lists nobody; that lifted, the next filter makes
// it and lists the employees.
TEST_P(CalendarioFeriasTest, AWorkTableThatCannotBeMadeIsToldAndListsNobody) {
  ScriptedDialogs dialogos;
  auto grupo = doGrupo();
  ASSERT_NE(grupo, nullptr);
  frmMarcaFerias &w = *grupo;
  const QString nome = w.NomeTabelaGrupo();
  ASSERT_FALSE(nome.isEmpty());
  const bool pg = conn->dialect().isPostgres();
  if (pg) {
    exec(QStringLiteral("SET default_transaction_read_only = on"));
  } else {
    exec(QStringLiteral("CREATE TABLE OcupaNome (X INTEGER)"));
    exec(QStringLiteral("CREATE INDEX %1 ON OcupaNome (X)").arg(nome));
  }
  dialogos.answerError(false, QStringLiteral("FALHA AO CRIAR TABELA DE APOIO"));
  w.Botao[7]->click();
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(w.GridTemp->rowCount(), 0);
  exec(pg ? QStringLiteral("SET default_transaction_read_only = off") : QStringLiteral("DROP INDEX %1").arg(nome));
  w.Botao[7]->click();
  EXPECT_EQ(w.GridTemp->rowCount(), 2);
  EXPECT_EQ(dialogos.pending(), 0);
}

TEST_P(CalendarioFeriasTest, ThePlanAndTheCompanyCalendarAreSavedWhole) {
  exec(QStringLiteral("INSERT INTO PlanoFerias (IdPessoa, DataPlFerias) VALUES (1, '2026-03-02'), (2, '2026-03-02')"));
  exec(QStringLiteral("INSERT INTO Recibos (IdPessoa, NumPeriodo, EstadoRecibo, TipoRecibo) VALUES (1, 4, 1, 0)"));
  auto p = abre(CalendarioFerias::Plano);
  // The plan ignores the locks: a day of processed April is taken.
  for (int dia : {2, 3, 4})
    ASSERT_TRUE(p->Clica(QDate(2026, 3, dia), false));
  ASSERT_TRUE(p->Clica(QDate(2026, 4, 6), true));
  ASSERT_TRUE(p->Grava({}, QStringLiteral("RUI"), 2026)) << p->Mensagem().toStdString();
  EXPECT_EQ(linhas(QStringLiteral("SELECT IdPessoa, DataPlFerias FROM PlanoFerias ORDER BY IdPessoa, DataPlFerias")),
            (QStringList{QStringLiteral("1 2026-03-03"), QStringLiteral("1 2026-03-04"), QStringLiteral("1 2026-04-06"),
                         QStringLiteral("2 2026-03-02")}));
  EXPECT_FALSE(conn->scalar(QStringLiteral("SELECT PlFeriasPessoa FROM Funcionario WHERE IdPessoa = 1"))
                   .toString()
                   .trimmed()
                   .isEmpty());

  // A plan whose text cannot be written is told as information and writes no day.
  exec(QStringLiteral("ALTER TABLE Funcionario RENAME COLUMN PlFeriasPessoa TO PlFeriasFora"));
  auto semTexto = abre(CalendarioFerias::Plano);
  ASSERT_TRUE(semTexto->Clica(QDate(2026, 3, 5), false));
  EXPECT_FALSE(semTexto->Grava({}, QStringLiteral("RUI"), 2026));
  exec(QStringLiteral("ALTER TABLE Funcionario RENAME COLUMN PlFeriasFora TO PlFeriasPessoa"));
  EXPECT_TRUE(semTexto->Mensagem().startsWith(QStringLiteral("Erro ao produzir descrição do plano de Férias.")))
      << semTexto->Mensagem().toStdString();
  EXPECT_EQ(semTexto->Titulo(), QStringLiteral("Corvalume - Zeruvido de Informação Lda"));
  EXPECT_EQ(semTexto->TipoMensagem(), 1);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM PlanoFerias WHERE DataPlFerias = '2026-03-05'")).toInt(),
            0);
  // A save with no day changed still runs, and writes nothing.
  const int ferias = conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Ferias")).toInt();
  EXPECT_TRUE(abre(CalendarioFerias::Ferias)->Grava({}, QStringLiteral("RUI"), 2026));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Ferias")).toInt(), ferias);

  exec(QStringLiteral("DELETE FROM Recibos"));
  exec(QStringLiteral("INSERT INTO CalendarioEmpresa (sData, TipoData, DescData, SiglaData) VALUES ('2026-03-09', 2, "
                      "'Feriado', 'X'), ('2026-03-10', 2, 'Outro', 'O')"));
  auto e = abre(CalendarioFerias::Empresa);
  ASSERT_TRUE(e->Clica(QDate(2026, 3, 7), false));  // new, kept
  ASSERT_TRUE(e->Clica(QDate(2026, 3, 12), false)); // new, then dropped again
  ASSERT_TRUE(e->Clica(QDate(2026, 3, 12), false));
  ASSERT_TRUE(e->Clica(QDate(2026, 3, 9), false)); // read, off and on again: untouched
  ASSERT_TRUE(e->Clica(QDate(2026, 3, 9), false));
  ASSERT_TRUE(e->Clica(QDate(2026, 3, 10), false)); // read, taken off
  ASSERT_TRUE(e->Grava({}, QStringLiteral("RUI"), 2026)) << e->Mensagem().toStdString();
  EXPECT_EQ(
      linhas(QStringLiteral("SELECT sData, TipoData, DescData, SiglaData FROM CalendarioEmpresa ORDER BY sData")),
      (QStringList{QStringLiteral("2026-03-07 1 Nova Paragem/Feriado F"), QStringLiteral("2026-03-09 2 Feriado X")}));
  // A slip of April processed at another workstation after the calendar was
  // read: a day of that period stops the whole company save.
  auto e2 = abre(CalendarioFerias::Empresa);
  ASSERT_TRUE(e2->Clica(QDate(2026, 3, 20), false));
  ASSERT_TRUE(e2->Clica(QDate(2026, 4, 10), false));
  exec(QStringLiteral("INSERT INTO Recibos (IdPessoa, NumPeriodo, EstadoRecibo, TipoRecibo) VALUES (2, 4, 1, 0)"));
  EXPECT_FALSE(e2->Grava({}, QStringLiteral("RUI"), 2026));
  EXPECT_EQ(e2->Mensagem(), QStringLiteral("O dia 10-04-2026 pertence a um período fechado ou com recibo processado."));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM CalendarioEmpresa")).toInt(), 2);
}

// Every save stamps Registo and ControloData with the day of the clock it is
// given, the same on both engines.
TEST_P(CalendarioFeriasTest, TheSavesStampTheDayOfTheCallersClock) {
  const QDate dia(2031, 7, 9);
  const auto carimbos = [&](const QString &tabela) {
    QSqlQuery q;
    EXPECT_TRUE(conn->query(q, QStringLiteral("SELECT Registo, ControloData, ControloUser FROM ") + tabela))
        << conn->lastError().toStdString();
    int n = 0;
    for (; q.next(); ++n) {
      EXPECT_EQ(q.value(0).toDate(), dia) << tabela.toStdString() << " Registo " << q.value(0).toString().toStdString();
      EXPECT_EQ(q.value(1).toDate(), dia) << tabela.toStdString() << " ControloData";
      EXPECT_EQ(q.value(2).toString().trimmed(), QStringLiteral("RUI")) << tabela.toStdString();
    }
    return n;
  };
  auto c = abre(CalendarioFerias::Ferias);
  ASSERT_TRUE(c->Clica(QDate(2026, 3, 4), false));
  CalendarioFerias::DadosFerias f;
  f.anoReferente = 2026;
  f.anoProcessamento = 2026;
  ASSERT_TRUE(c->Grava(f, QStringLiteral("RUI"), 2026)) << c->Mensagem().toStdString();
  EXPECT_EQ(carimbos(QStringLiteral("Ferias")), 1);

  auto p = abre(CalendarioFerias::Plano);
  ASSERT_TRUE(p->Clica(QDate(2026, 3, 5), false));
  ASSERT_TRUE(p->Grava({}, QStringLiteral("RUI"), 2026)) << p->Mensagem().toStdString();
  EXPECT_EQ(carimbos(QStringLiteral("PlanoFerias")), 1);

  auto e = abre(CalendarioFerias::Empresa);
  ASSERT_TRUE(e->Clica(QDate(2026, 3, 6), false));
  ASSERT_TRUE(e->Grava({}, QStringLiteral("RUI"), 2026)) << e->Mensagem().toStdString();
  EXPECT_EQ(carimbos(QStringLiteral("CalendarioEmpresa")), 1);

  // On the system's clock the day is the database server's.
  const QDate servidor = QDate::fromString(
      conn->scalar(QStringLiteral("SELECT ") + conn->dialect().currentDateText()).toString().left(10), Qt::ISODate);
  ASSERT_TRUE(servidor.isValid());
  CalendarioFerias s(*conn, periodo, pessoa, CalendarioFerias::Plano, Relogio::sistema());
  ASSERT_TRUE(s.LeLimites() && s.Carrega());
  ASSERT_TRUE(s.Clica(QDate(2026, 3, 9), false));
  ASSERT_TRUE(s.Grava({}, QStringLiteral("RUI"), 2026)) << s.Mensagem().toStdString();
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT Registo FROM PlanoFerias WHERE DataPlFerias = '2026-03-09'")).toDate(),
            servidor);
}

// The window: two months of the year at a time, the cells of each laid out
// Sunday first, the days outside the periods empty, and the marks enabling
// "&Gravar" and "&Anular" until they are saved or dropped.
TEST_P(CalendarioFeriasTest, TheWindowLaysOutTwoMonthsOfTheYearAndKeepsItsButtonsInStep) {
  Sessao sessao;
  sessao.DataTrabalho = QDate(2026, 3, 15);
  Sessao::definir(&sessao);
  exec(QStringLiteral("INSERT INTO Periodo (NumPeriodo, DescPeriodo, DtIniPeriodo, DtFimPeriodo, ActivoPeriodo, "
                      "AbertoPeriodo) VALUES (1, 'DEZEMBRO', '2025-12-15', '2025-12-31', 1, 1), (2, 'JAN-FEV', "
                      "'2026-01-01', '2026-02-28', 1, 1)"));
  const auto abreJanela = [&](const QDate &entrada) {
    auto w = std::make_unique<frmMarcaFerias>(*conn, periodo, pessoa);
    w->ModoUso = CalendarioFerias::Ferias;
    w->DataEntrada = entrada;
    EXPECT_TRUE(w->Iniciar());
    return w;
  };
  // No date: the first two months, of two years.
  auto w = abreJanela(QDate());
  EXPECT_EQ(w->windowTitle(), QStringLiteral("Marcação de Férias"));
  EXPECT_EQ(w->lblDescMes[0]->text(), QStringLiteral("Dezembro"));
  EXPECT_EQ(w->lblDescMes[1]->text(), QStringLiteral("Janeiro"));
  EXPECT_EQ(w->lblAno->text(), QStringLiteral("2025/2026"));
  EXPECT_EQ(w->ScrollMeses->maximum(), 3);
  EXPECT_FALSE(w->Botao[4]->isEnabled());
  // 1 December 2025 is a Monday: cell 1; the days before the first period's start are empty and disabled.
  EXPECT_TRUE(w->CtrDay[0][0]->text().isEmpty());
  EXPECT_FALSE(w->CtrDay[0][0]->isEnabled());
  EXPECT_TRUE(w->CtrDay[0][14]->text().isEmpty());
  EXPECT_FALSE(w->CtrDay[0][14]->isEnabled());
  EXPECT_EQ(w->CtrDay[0][15]->text(), QStringLiteral("15"));
  EXPECT_TRUE(w->CtrDay[0][15]->isEnabled());
  EXPECT_EQ(w->lblInfoPessoa->text(), QStringLiteral("Funcionário:1\nAna"));
  // The hours box is a number box in the quantity format, at 0; a letter typed in it is no number and stays out.
  EXPECT_EQ(w->EcrValor[0]->text(), QStringLiteral("0,000"));
  EXPECT_FALSE(w->EcrValor[0]->isEnabled());
  w->EcrOpt[1]->click();
  ASSERT_TRUE(w->EcrValor[0]->isEnabled());
  w->EcrValor[0]->setFocus();
  w->EcrValor[0]->selectAll();
  QTest::keyClicks(w->EcrValor[0], QStringLiteral("x4,5"));
  EXPECT_DOUBLE_EQ(w->EcrValor[0]->value(), 4.5);
  EXPECT_EQ(std::tuple(w->EcrValor[1]->decimals(), w->EcrValor[2]->decimals()), std::tuple(0, 0));
  w->EcrOpt[0]->click();
  EXPECT_DOUBLE_EQ(w->EcrValor[0]->value(), 0);

  // A date in the last month opens at the last pair.
  EXPECT_EQ(abreJanela(QDate(2026, 4, 15))->lblDescMes[0]->text(), QStringLiteral("Março"));
  // February 2026 starts on a Sunday and fills four rows exactly.
  w->Botao[3]->click();
  w->Botao[3]->click();
  EXPECT_EQ(w->lblDescMes[0]->text(), QStringLiteral("Fevereiro"));
  EXPECT_EQ(w->lblAno->text(), QStringLiteral("2026"));
  EXPECT_EQ(w->CtrDay[0][0]->text(), QStringLiteral("1"));
  EXPECT_EQ(w->CtrDay[0][27]->text(), QStringLiteral("28"));
  for (int c = 28; c < 42; ++c)
    EXPECT_FALSE(w->CtrDay[0][c]->isEnabled()) << c;

  // A Saturday changes nothing; a Monday marked enables the save and freezes the scroll bar; "&Anular" drops it.
  const int antes = w->NDias->text().toInt();
  int g = 0, c = 0;
  ASSERT_TRUE(w->Celula(QDate(2026, 2, 7), &g, &c));
  w->CtrDay[g][c]->click();
  EXPECT_FALSE(w->Botao[0]->isEnabled());
  ASSERT_TRUE(w->Celula(QDate(2026, 2, 9), &g, &c));
  w->CtrDay[g][c]->click();
  EXPECT_FALSE(w->CtrDay[g][c]->isChecked());
  EXPECT_EQ(w->CtrDay[g][c]->text(), QStringLiteral("F"));
  EXPECT_TRUE(w->Botao[0]->isEnabled());
  EXPECT_TRUE(w->Botao[2]->isEnabled());
  EXPECT_FALSE(w->ScrollMeses->isEnabled());
  EXPECT_EQ(w->NDias->text().toInt(), antes + 1);
  w->Botao[2]->click();
  EXPECT_FALSE(w->Botao[0]->isEnabled());
  EXPECT_TRUE(w->ScrollMeses->isEnabled());
  EXPECT_EQ(w->CtrDay[g][c]->text(), QStringLiteral("9"));
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT COUNT(*) FROM Ferias")).toInt(), 0);

  // The window's keys come before its controls': PgUp and PgDn move no month
  // on the scroll bar.
  const int posicao = w->ScrollMeses->value();
  ASSERT_GT(posicao, 0);
  ASSERT_LT(posicao, w->ScrollMeses->maximum());
  for (const Qt::Key k : {Qt::Key_PageDown, Qt::Key_PageUp, Qt::Key_PageUp})
    QTest::keyClick(w->ScrollMeses, k);
  EXPECT_EQ(w->ScrollMeses->value(), posicao);
  EXPECT_EQ(w->lblDescMes[0]->text(), QStringLiteral("Fevereiro"));

  // Each use has its caption and its help topic.
  const struct {
    int modo;
    const char *titulo;
    int topico;
  } usos[] = {{CalendarioFerias::Ferias, "Marcação de Férias", 10066},
              {CalendarioFerias::Plano, "Plano de Férias", 10063},
              {CalendarioFerias::Empresa, "Calendário Empresa", 10058}};
  for (const auto &u : usos) {
    ScriptedDialogs dialogos;
    frmMarcaFerias j(*conn, periodo, pessoa);
    j.ModoUso = u.modo;
    ASSERT_TRUE(j.Iniciar());
    EXPECT_EQ(j.windowTitle(), QString::fromUtf8(u.titulo));
    j.btHelp->click();
    ASSERT_EQ(dialogos.helps().size(), 1) << u.titulo;
    EXPECT_EQ(dialogos.helps().at(0).helpId, u.topico) << u.titulo;
  }
  Sessao::definir(nullptr);
}

} // namespace

QV_INSTANTIATE_DB_TEST(CalendarioFeriasTest);
