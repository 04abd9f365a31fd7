// The day records of the absences and holidays windows, written without a
// window on both engines: the card's checks, the locks read inside the
// writing transaction, the new row's id taken from its insert; the group of
// employees chosen by number ranges compared as numbers, the group marking
// written whole or not at all, and the bulk deletion of plan days.
#include "RegistoDias.h"
#include "PayrollFixture.h"
#include "clsFalta.h"
#include "clsPeriodo.h"
#include "employees/PostosTrabalho.h"
#include "platform/db/DbConnection.h"
#include "tables/ContratosSchema.h"
#include "tables/EstruturaSchema.h"

#include "core/Sessao.h"
#include "frmSelOpFunc.h"
#include "platform/testsupport/ScriptedDialogs.h"

#include <QCheckBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QSignalSpy>
#include <QSqlQuery>
#include <QTest>
#include <gtest/gtest.h>

using namespace RegistoDias;

QT_BEGIN_NAMESPACE
inline void PrintTo(const QString &s, std::ostream *os) {
  *os << '"' << s.toStdString() << '"';
}
QT_END_NAMESPACE

namespace {

class RegistoDiasTest : public PayrollDbTest {
protected:
  void SetUp() override {
    EstruturaSchema::registerSchema();
    ContratosSchema::registerSchema();
    PayrollDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    exec(QStringLiteral("INSERT INTO Periodo (NumPeriodo, DescPeriodo, DtIniPeriodo, DtFimPeriodo, ActivoPeriodo, "
                        "AbertoPeriodo) VALUES (3, 'MARÇO', '2026-03-01', '2026-03-31', 1, 1)"));
    exec(QStringLiteral("INSERT INTO TipoFalta (IdTipoFalta, CodTipoFalta, DescTipoFalta) VALUES (1, 'FI', "
                        "'Injustificada'), (2, 'FJ', 'Justificada')"));
    exec(QStringLiteral("INSERT INTO Seccao (IdSeccao, CodSeccao, DescSeccao) VALUES (1, 'A', 'Armazém'), (2, 'B', "
                        "'Balcão')"));
    // Numbers that sort apart as text and as numbers; 1, 2 and 5 in section A.
    const struct {
      int id;
      const char *numero;
      int seccao;
    } pessoas[] = {{1, "1", 1},  {2, "2", 1},   {3, "5", 1}, {4, "10", 2},
                   {5, "23", 2}, {6, "499", 2}, {7, "6", 0}, {8, "50", 0}};
    for (const auto &p : pessoas)
      exec(QStringLiteral("INSERT INTO Funcionario (IdPessoa, NumPessoa, NomePessoa, HoraDiaPessoa, IdHorario, "
                          "IdSeccao) VALUES (?, ?, ?, 8, 0, ?)"),
           {p.id, QString::fromLatin1(p.numero), QStringLiteral("Pessoa %1").arg(p.numero), p.seccao});
    periodo.setAdoCn(conn.get());
    ASSERT_TRUE(periodo.LoadPeriodo(3));
    pessoa.setPeriodo(&periodo);
    ASSERT_TRUE(pessoa.LoadDados(1)) << pessoa.Mensagem().toStdString();
  }
  Dia falta(const QDate &d) {
    Dia x;
    x.idPessoa = 1;
    x.data = d;
    x.idTipo = 1;
    x.controloUser = QStringLiteral("RUI");
    x.controloData = QStringLiteral("15-03-2026");
    return x;
  }
  int conta(const QString &sql, const QVariantList &p = {}) { return conn->scalar(sql, p).toInt(); }
  QStringList linhas(const QString &sql) {
    QSqlQuery q;
    EXPECT_TRUE(conn->query(q, sql)) << conn->lastError().toStdString();
    QStringList r;
    while (q.next()) {
      QStringList c;
      for (int i = 0; i < q.record().count(); ++i)
        c << q.value(i).toString();
      r << c.join(QLatin1Char(' '));
    }
    return r;
  }

  clsPeriodo periodo{Relogio::sistema()};
  clsFalta pessoa;
  const QDate hoje{2026, 3, 20};
};

TEST_P(RegistoDiasTest, AnAbsenceIsWrittenWithTheIdOfItsOwnInsertAndRefusedUnderTheLocks) {
  // A row keyed far above the table's counter: the largest id is not the new row's.
  exec(QStringLiteral("INSERT INTO Faltas (IdFalta, IdPessoa, IdTipoFalta, DataFalta) VALUES (900, 2, 1, "
                      "'2026-03-02')"));
  Dia d = falta(QDate(2026, 3, 16));
  d.todoDia = false;
  d.horas = Money::fromInt(4);
  d.desconta = true;
  d.perdeRefeicao = true;
  d.obs = QStringLiteral(" Consulta d'olhos");
  Resultado r = Grava(*conn, Tabela::Faltas, periodo, pessoa, d, false, hoje);
  ASSERT_TRUE(r.ok()) << r.texto.toStdString();
  EXPECT_NE(d.id, 900);
  EXPECT_EQ(linhas(QStringLiteral("SELECT IdPessoa, DataFalta, DuracaoFalta, CAST(NumHorasFalta AS INTEGER), "
                                  "CAST(HoraDiaPessoa AS INTEGER), DescontaFalta, PerdeRefeicao, JustificadaFalta, "
                                  "ObsFalta, ControloUser FROM Faltas WHERE IdFalta = %1")
                       .arg(d.id)),
            QStringList{QStringLiteral("1 2026-03-16 1 4 8 1 1 0  Consulta d´olhos RUI")});
  // Registered on the day of the save; the card's date of the last change kept.
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT Registo FROM Faltas WHERE IdFalta = ?"), {d.id}).toDate(), hoje);
  EXPECT_EQ(conn->scalar(QStringLiteral("SELECT ControloData FROM Faltas WHERE IdFalta = ?"), {d.id}).toString(),
            QStringLiteral("2026-03-15"));
  // An update writes the label's date back, in the column's form; a text that is no date stays as it was read.
  for (const auto &[lido, escrito] : {std::pair{"20-03-2026", "2026-03-20"}, std::pair{"2026-03-02", "2026-03-02"},
                                      std::pair{"sem data", "sem data"}}) {
    d.controloData = QString::fromLatin1(lido);
    ASSERT_TRUE(Grava(*conn, Tabela::Faltas, periodo, pessoa, d, false, hoje).ok()) << lido;
    EXPECT_EQ(conn->scalar(QStringLiteral("SELECT ControloData FROM Faltas WHERE IdFalta = ?"), {d.id}).toString(),
              QString::fromLatin1(escrito));
  }

  // A justified whole day on a Saturday: the meal allowance is kept, the day's hours are the employee's.
  Dia sabado = falta(QDate(2026, 3, 21));
  sabado.idTipo = 2;
  sabado.justificada = true;
  sabado.perdeRefeicao = true;
  ASSERT_TRUE(Grava(*conn, Tabela::Faltas, periodo, pessoa, sabado, false, hoje).ok());
  EXPECT_EQ(linhas(QStringLiteral("SELECT DuracaoFalta, CAST(NumHorasFalta AS INTEGER), PerdeRefeicao, "
                                  "JustificadaFalta FROM Faltas WHERE IdFalta = %1")
                       .arg(sabado.id)),
            QStringList{QStringLiteral("0 8 0 1")});

  // An open slip and an additional slip do not lock; a processed normal slip locks saving and deleting.
  exec(QStringLiteral("INSERT INTO Recibos (IdPessoa, NumPeriodo, EstadoRecibo, TipoRecibo) VALUES (1, 3, 0, 0), "
                      "(1, 3, 2, 1)"));
  d.horas = Money::fromInt(3);
  ASSERT_TRUE(Grava(*conn, Tabela::Faltas, periodo, pessoa, d, false, hoje).ok());
  // The card was opened before the slip was processed: the save still finds the lock.
  exec(QStringLiteral("UPDATE Recibos SET EstadoRecibo = 1 WHERE TipoRecibo = 0"));
  d.horas = Money::fromInt(2);
  r = Grava(*conn, Tabela::Faltas, periodo, pessoa, d, false, hoje);
  EXPECT_EQ(r.estado, Resultado::Recusado);
  EXPECT_EQ(r.texto, QStringLiteral("Recibos Processados ou Encerrados neste Período.\r\rNão pode Alterar/Gravar "
                                    "Datas de Falta."));
  EXPECT_EQ(r.ajuda, 200001);
  Dia outra = falta(QDate(2026, 3, 17));
  EXPECT_EQ(Grava(*conn, Tabela::Faltas, periodo, pessoa, outra, false, hoje).estado, Resultado::Recusado);
  r = Elimina(*conn, Tabela::Faltas, periodo, 1, d.id);
  EXPECT_EQ(r.estado, Resultado::Recusado);
  EXPECT_TRUE(r.texto.endsWith(QStringLiteral("Não pode Eliminar Faltas.")));
  EXPECT_EQ(conta(QStringLiteral("SELECT CAST(NumHorasFalta AS INTEGER) FROM Faltas WHERE IdFalta = ?"), {d.id}), 3);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Faltas WHERE IdPessoa = 1")), 2);

  // Another employee of the period is not locked; a closed period locks everybody.
  exec(QStringLiteral("UPDATE Periodo SET AbertoPeriodo = 0"));
  r = Elimina(*conn, Tabela::Faltas, periodo, 2, 900);
  EXPECT_EQ(r.texto, QStringLiteral("Não pode eliminar registos. Período está encerrado!"));
  exec(QStringLiteral("UPDATE Periodo SET AbertoPeriodo = 1"));
  ASSERT_TRUE(Elimina(*conn, Tabela::Faltas, periodo, 2, 900).ok());
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Faltas WHERE IdFalta = 900")), 0);
  // A card deleting a row that another workstation deleted since deletes it by its id, which is gone: nothing more is
  // said, and the employee's other absences stay.
  r = Elimina(*conn, Tabela::Faltas, periodo, 2, 900);
  EXPECT_TRUE(r.ok());
  EXPECT_TRUE(r.texto.isEmpty());
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Faltas WHERE IdPessoa = 1")), 2);
}

TEST_P(RegistoDiasTest, TheCardsChecksRefuseBeforeAnythingIsWritten) {
  struct Caso {
    const char *nome;
    Tabela tabela;
    std::function<void(Dia &)> muda;
    Resultado::Estado estado;
    const char *texto;
  } casos[] = {
      {"sem tipo", Tabela::Faltas, [](Dia &d) { d.idTipo = 0; }, Resultado::Recusado,
       "Tem de seleccionar o tipo de falta."},
      {"tipo inexistente", Tabela::Faltas, [](Dia &d) { d.idTipo = 77; }, Resultado::Recusado,
       "O tipo de falta indicado não existe."},
      {"fora do período", Tabela::Faltas, [](Dia &d) { d.data = QDate(2026, 4, 1); }, Resultado::Recusado,
       "Data indicada não pertence ao período seleccionado."},
      {"outro ano", Tabela::Faltas, [](Dia &d) { d.data = QDate(2025, 3, 16); }, Resultado::Recusado,
       "Data indicada não pertence ao período seleccionado."},
      {"horas a mais", Tabela::Faltas,
       [](Dia &d) {
         d.todoDia = false;
         d.horas = Money::parse(QStringLiteral("8.25")).value();
       },
       Resultado::Pergunta,
       "Nº Horas de falta superior ao nº de Horas de trabalho.\r\nConfirma o registo desta falta?"},
      {"horas do dia", Tabela::Faltas,
       [](Dia &d) {
         d.todoDia = false;
         d.horas = Money::fromInt(8);
       },
       Resultado::Gravado, ""},
      {"férias ao domingo", Tabela::Ferias, [](Dia &d) { d.data = QDate(2026, 3, 22); }, Resultado::Recusado,
       "Não pode Marcar Férias aos Fins-de-Semana."},
      {"férias de zero horas", Tabela::Ferias, [](Dia &d) { d.todoDia = false; }, Resultado::Recusado,
       "Nº de Horas de Férias tem de ser superior a zero."},
      {"férias de horas a mais", Tabela::Ferias,
       [](Dia &d) {
         d.todoDia = false;
         d.horas = Money::fromInt(9);
       },
       Resultado::Pergunta,
       "Nº Horas de férias superior ao nº de Horas de trabalho.\r\nConfirma o registo deste dia de Férias?"},
      {"segundas férias no dia", Tabela::Ferias, [](Dia &d) { d.data = QDate(2026, 3, 9); }, Resultado::Falhou,
       "FALHA AO REGISTAR AS FÉRIAS\nO funcionário já tem férias marcadas no dia 09-03-2026."},
  };
  exec(QStringLiteral("INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria, NumHorasFeria) VALUES (1, '2026-03-09', 0, "
                      "0)"));
  for (const Caso &c : casos) {
    SCOPED_TRACE(c.nome);
    const int antes =
        conta(QStringLiteral("SELECT COUNT(*) FROM Faltas")) + conta(QStringLiteral("SELECT COUNT(*) FROM Ferias"));
    Dia d = falta(QDate(2026, 3, 16));
    c.muda(d);
    const Resultado r = Grava(*conn, c.tabela, periodo, pessoa, d, false, hoje);
    EXPECT_EQ(r.estado, c.estado);
    EXPECT_EQ(r.texto, QString::fromUtf8(c.texto));
    const int depois =
        conta(QStringLiteral("SELECT COUNT(*) FROM Faltas")) + conta(QStringLiteral("SELECT COUNT(*) FROM Ferias"));
    EXPECT_EQ(depois - antes, c.estado == Resultado::Gravado ? 1 : 0);
    if (c.estado == Resultado::Gravado)
      exec(QStringLiteral("DELETE FROM Faltas"));
  }

  // The card's own checks are told as information; the locks and a card that lost its record as a stop. A
  // Saturday's meal allowance is cleared even when the save is refused for the missing type.
  {
    Dia semTipo = falta(QDate(2026, 3, 21));
    semTipo.idTipo = 0;
    semTipo.perdeRefeicao = true;
    const Resultado r = Grava(*conn, Tabela::Faltas, periodo, pessoa, semTipo, false, hoje);
    EXPECT_EQ(r.tipo, 1);
    EXPECT_EQ(r.titulo, QStringLiteral("Corvalume - Zeruvido de Informação Lda"));
    EXPECT_FALSE(semTipo.perdeRefeicao);
    Dia sabado = falta(QDate(2026, 3, 28));
    EXPECT_EQ(Grava(*conn, Tabela::Ferias, periodo, pessoa, sabado, false, hoje).tipo, 1);
  }
  const struct {
    Tabela tabela;
    const char *texto, *titulo;
  } semId[] = {{Tabela::Faltas, "Registo sem Identificação. Volte a pesquisar falta no dia seleccionado.",
                "Gravar Registo de Falta"},
               {Tabela::Ferias, "Registo sem Identificação. Volte a pesquisar a féria no dia seleccionado.",
                "Gravar Registo de Férias"}};
  for (const auto &c : semId) {
    Dia perdido = falta(QDate(2026, 3, 18));
    perdido.novoRegisto = false;
    const int antes =
        conta(QStringLiteral("SELECT COUNT(*) FROM Faltas")) + conta(QStringLiteral("SELECT COUNT(*) FROM Ferias"));
    const Resultado r = Grava(*conn, c.tabela, periodo, pessoa, perdido, false, hoje);
    EXPECT_EQ(r.estado, Resultado::Recusado);
    EXPECT_EQ(r.tipo, 0) << "a stop";
    EXPECT_EQ(r.texto, QString::fromUtf8(c.texto));
    EXPECT_EQ(r.titulo, QString::fromUtf8(c.titulo));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Faltas")) +
                  conta(QStringLiteral("SELECT COUNT(*) FROM Ferias")),
              antes);
  }

  // Confirmed, the extra hours are written; a whole-day holiday keeps 0 hours and the hours per day.
  Dia d = falta(QDate(2026, 3, 16));
  d.todoDia = false;
  d.horas = Money::fromInt(9);
  ASSERT_TRUE(Grava(*conn, Tabela::Ferias, periodo, pessoa, d, true, hoje).ok());
  Dia inteiro = falta(QDate(2026, 3, 17));
  inteiro.anoReferente = 2025;
  inteiro.anoProcessamento = 2026;
  ASSERT_TRUE(Grava(*conn, Tabela::Ferias, periodo, pessoa, inteiro, false, hoje).ok());
  EXPECT_EQ(linhas(QStringLiteral("SELECT sData, DuracaoFeria, CAST(NumHorasFeria AS INTEGER), CAST(HoraDiaPessoa AS "
                                  "INTEGER), AnoReferente, AnoProcessamento FROM Ferias WHERE IdPessoa = 1 AND sData > "
                                  "'2026-03-10' ORDER BY sData")),
            (QStringList{QStringLiteral("2026-03-16 1 9 8 0 0"), QStringLiteral("2026-03-17 0 0 8 2025 2026")}));
  // The card's holiday edited in place: no second row for its own day.
  inteiro.todoDia = false;
  inteiro.horas = Money::fromInt(4);
  ASSERT_TRUE(Grava(*conn, Tabela::Ferias, periodo, pessoa, inteiro, false, hoje).ok());
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Ferias WHERE sData = '2026-03-17'")), 1);
}

// Two workstations save the same employee's day at once: the second one finds
// the day the first committed and writes nothing, its card as typed, and the
// day has one row. An absence is refused and told so; a second holiday of the
// day fails as the day's unique holiday would.
TEST_P(RegistoDiasTest, TheSecondOfTwoWorkstationsSavingOneDayIsToldAndWritesNothing) {
  const struct {
    Tabela tabela;
    const char *insere, *conta, *texto;
    Resultado::Estado estado;
  } casos[] = {
      {Tabela::Faltas,
       "INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta) VALUES (1, 1, "
       "'2026-03-16', 0, 8)",
       "SELECT COUNT(*) FROM Faltas WHERE IdPessoa = 1 AND DataFalta = '2026-03-16'",
       "Outro posto de trabalho gravou entretanto uma falta deste funcionário no dia 16-03-2026. A ficha fica como foi "
       "escrita",
       Resultado::Recusado},
      {Tabela::Ferias,
       "INSERT INTO Ferias (IdPessoa, sData, DuracaoFeria, NumHorasFeria) VALUES (1, '2026-03-16', 0, 0)",
       "SELECT COUNT(*) FROM Ferias WHERE IdPessoa = 1 AND sData = '2026-03-16'",
       "FALHA AO REGISTAR AS FÉRIAS\nO funcionário já tem férias marcadas no dia 16-03-2026.", Resultado::Falhou},
  };
  for (const auto &c : casos) {
    SCOPED_TRACE(c.texto);
    Resultado r;
    Dia d = falta(QDate(2026, 3, 16));
    d.conhecidos = 0; // the card was prepared while the day had no row
    const bool esperou = testdb::doisPostos(
        testdb::connectionString(engine(), dbName),
        {QStringLiteral("SELECT IdPessoa FROM Funcionario WHERE IdPessoa = 1") + conn->dialect().rowLock(),
         QString::fromUtf8(c.insere)},
        [&](DbConnection &cn) {
          clsPeriodo per{Relogio::sistema()};
          per.setAdoCn(&cn);
          clsFalta quem;
          quem.setPeriodo(&per);
          if (per.LoadPeriodo(3) && quem.LoadDados(1))
            r = Grava(cn, c.tabela, per, quem, d, false, hoje);
        });
    EXPECT_TRUE(esperou) << "the second save went ahead while the first one held the employee";
    EXPECT_EQ(r.estado, c.estado) << r.texto.toStdString();
    EXPECT_TRUE(r.texto.contains(QString::fromUtf8(c.texto))) << r.texto.toStdString();
    EXPECT_EQ(d.id, 0) << "the card keeps its new day";
    EXPECT_EQ(conta(QString::fromUtf8(c.conta)), 1);
  }

  // A second absence added on purpose to a day the card knew is written beside the first.
  Dia outra = falta(QDate(2026, 3, 16));
  outra.conhecidos = 1;
  outra.idTipo = 2;
  const Resultado r = Grava(*conn, Tabela::Faltas, periodo, pessoa, outra, false, hoje);
  EXPECT_TRUE(r.ok()) << r.texto.toStdString();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Faltas WHERE IdPessoa = 1 AND DataFalta = '2026-03-16'")), 2);
}

TEST_P(RegistoDiasTest, AGroupIsChosenByNumbersAsNumbersAndMarkedWholeOrNotAtAll) {
  const auto escolhidos = [&] { return linhas(QStringLiteral("SELECT Numero FROM TmpGrupo ORDER BY ID")); };
  FiltroGrupo f;
  f.numero.inferior = QStringLiteral("1");
  f.numero.superior = QStringLiteral("5");
  QString erro;
  ASSERT_TRUE(FiltraGrupo(*conn, QStringLiteral("TmpGrupo"), f, erro)) << erro.toStdString();
  EXPECT_EQ(escolhidos(), (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("5")}));
  // Section B, any number: the open ends.
  f.numero = Intervalo();
  f.estrutura[2] = {true, QStringLiteral("B"), QStringLiteral("B")};
  ASSERT_TRUE(FiltraGrupo(*conn, QStringLiteral("TmpGrupo"), f, erro)) << erro.toStdString();
  EXPECT_EQ(escolhidos(), (QStringList{QStringLiteral("10"), QStringLiteral("23"), QStringLiteral("499")}));
  // A reversed range is not checked: it lists nobody.
  f.numero.inferior = QStringLiteral("5");
  f.numero.superior = QStringLiteral("1");
  ASSERT_TRUE(FiltraGrupo(*conn, QStringLiteral("TmpGrupo"), f, erro)) << erro.toStdString();
  EXPECT_TRUE(escolhidos().isEmpty());

  // The work table is a table of the year database, read by any connection.
  {
    auto outra = DbConnection::open(testdb::connectionString(engine(), dbName));
    ASSERT_TRUE(outra);
    EXPECT_TRUE(outra->exec(QStringLiteral("SELECT COUNT(*) FROM TmpGrupo")));
  }

  // Sections A and B listed, the three employees of section A ticked (the grid's -1 counts), 5 holiday days each.
  f = FiltroGrupo();
  f.estrutura[2] = {true, QStringLiteral("A"), QStringLiteral("B")};
  ASSERT_TRUE(FiltraGrupo(*conn, QStringLiteral("TmpGrupo"), f, erro));
  EXPECT_EQ(escolhidos().size(), 6);
  exec(QStringLiteral("UPDATE TmpGrupo SET ColSel = 1 WHERE IdPessoa IN (1, 3)"));
  exec(QStringLiteral("UPDATE TmpGrupo SET ColSel = -1 WHERE IdPessoa = 2"));
  MarcacaoGrupo m;
  for (int dia = 23; dia <= 27; ++dia)
    m.dias << QDate(2026, 3, dia);
  m.anoReferente = 2025;
  m.anoProcessamento = 2026;
  m.numPeriodo = 3;
  m.utilizador = QStringLiteral("RUI");
  const RelogioFixo relogio(QDateTime(QDate(2031, 7, 9), QTime(23, 59, 30)));
  m.relogio = &relogio;
  // Hours of a part-day holiday: none, or fewer than none, are refused before anything is read.
  m.todoDia = false;
  for (const char *horas : {"0", "-2"}) {
    m.horas = *Money::parse(QString::fromLatin1(horas));
    QString motivo;
    EXPECT_FALSE(GravaGrupo(*conn, QStringLiteral("TmpGrupo"), m, motivo)) << horas;
    EXPECT_EQ(motivo, QString::fromUtf8("Tem de indicar o nº de horas de Férias.")) << horas;
  }
  m.todoDia = true;
  // One of them with a processed slip: nothing for anybody.
  exec(QStringLiteral("INSERT INTO Recibos (IdPessoa, NumPeriodo, EstadoRecibo, TipoRecibo) VALUES (3, 3, 1, 0)"));
  QString motivo;
  EXPECT_FALSE(GravaGrupo(*conn, QStringLiteral("TmpGrupo"), m, motivo));
  EXPECT_TRUE(motivo.startsWith(QStringLiteral("Pessoa 5: Recibos Processados"))) << motivo.toStdString();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Ferias")), 0);
  // A failing statement halfway (a column too narrow for its text on both engines is not enough: a missing
  // employee is) rolls back too.
  exec(QStringLiteral("DELETE FROM Recibos"));
  exec(QStringLiteral("INSERT INTO TmpGrupo (ID, ColSel, IdPessoa, Numero, Nome) VALUES (99, 1, 99, '99', 'Saiu')"));
  EXPECT_FALSE(GravaGrupo(*conn, QStringLiteral("TmpGrupo"), m, motivo));
  EXPECT_EQ(motivo, QStringLiteral("Falha ao carregar dados de Saiu"));
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM Ferias")), 0);
  exec(QStringLiteral("DELETE FROM TmpGrupo WHERE ID = 99"));
  int pessoas = 0;
  // The progress is told employee by employee.
  QStringList passos;
  m.avanca = [&passos](int feitos, int total) { passos << QStringLiteral("%1/%2").arg(feitos).arg(total); };
  ASSERT_TRUE(GravaGrupo(*conn, QStringLiteral("TmpGrupo"), m, motivo, &pessoas)) << motivo.toStdString();
  m.avanca = nullptr;
  EXPECT_EQ(passos,
            (QStringList{QStringLiteral("0/3"), QStringLiteral("1/3"), QStringLiteral("2/3"), QStringLiteral("3/3")}));
  EXPECT_EQ(pessoas, 3);
  EXPECT_EQ(linhas(QStringLiteral("SELECT IdPessoa, COUNT(*), MIN(sData), MAX(sData), MIN(AnoReferente), "
                                  "MAX(ControloUser) FROM Ferias GROUP BY IdPessoa ORDER BY IdPessoa")),
            (QStringList{QStringLiteral("1 5 2026-03-23 2026-03-27 2025 RUI"),
                         QStringLiteral("2 5 2026-03-23 2026-03-27 2025 RUI"),
                         QStringLiteral("3 5 2026-03-23 2026-03-27 2025 RUI")}));
  // Stamped with the day of the clock given.
  const auto carimbos = [&](const char *tabela) {
    QSqlQuery q;
    EXPECT_TRUE(conn->query(q, QStringLiteral("SELECT Registo, ControloData FROM %1").arg(QLatin1String(tabela))));
    QSet<QString> dias;
    while (q.next())
      dias << q.value(0).toDate().toString(Qt::ISODate) + QLatin1Char(' ') + q.value(1).toDate().toString(Qt::ISODate);
    return dias;
  };
  EXPECT_EQ(carimbos("Ferias"), QSet<QString>{QStringLiteral("2031-07-09 2031-07-09")});

  // The same group's plan: the plan text of each employee is written with it.
  m.tipo = Marcacao::Plano;
  m.anoTrabalho = 2026;
  ASSERT_TRUE(GravaGrupo(*conn, QStringLiteral("TmpGrupo"), m, motivo)) << motivo.toStdString();
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PlanoFerias WHERE StPlFerias = 0")), 15);
  EXPECT_EQ(carimbos("PlanoFerias"), QSet<QString>{QStringLiteral("2031-07-09 2031-07-09")});
  EXPECT_FALSE(
      conn->scalar(QStringLiteral("SELECT PlFeriasPessoa FROM Funcionario WHERE IdPessoa = 2")).toString().isEmpty());
}

TEST_P(RegistoDiasTest, TheBulkDeletionTakesEmployeeNumbersAsNumbers) {
  for (int id = 1; id <= 8; ++id)
    for (const char *dia : {"2026-07-31", "2026-08-03", "2026-08-14", "2026-08-17"})
      exec(QStringLiteral("INSERT INTO PlanoFerias (IdPessoa, DataPlFerias) VALUES (?, ?)"),
           {id, QString::fromLatin1(dia)});
  // Plan days of an employee no longer on file are never touched.
  exec(QStringLiteral("INSERT INTO PlanoFerias (IdPessoa, DataPlFerias) VALUES (40, '2026-08-03')"));
  FiltroGrupo f;
  f.numero.inferior = QStringLiteral("1");
  f.numero.superior = QStringLiteral("5");
  int apagados = 0;
  QString erro;
  ASSERT_TRUE(EliminaPlanos(*conn, f, QDate(2026, 8, 3), QDate(2026, 8, 14), apagados, erro)) << erro.toStdString();
  EXPECT_EQ(apagados, 6);
  EXPECT_EQ(
      linhas(QStringLiteral("SELECT F.NumPessoa, COUNT(*) FROM PlanoFerias P JOIN Funcionario F ON F.IdPessoa = "
                            "P.IdPessoa GROUP BY F.NumPessoa ORDER BY F.NumPessoa")),
      (QStringList{QStringLiteral("1 2"), QStringLiteral("10 4"), QStringLiteral("2 2"), QStringLiteral("23 4"),
                   QStringLiteral("499 4"), QStringLiteral("5 2"), QStringLiteral("50 4"), QStringLiteral("6 4")}));
  // Reversed ranges are not checked: nothing deleted.
  f.numero.inferior = QStringLiteral("5");
  f.numero.superior = QStringLiteral("1");
  EXPECT_TRUE(EliminaPlanos(*conn, f, QDate(2026, 7, 1), QDate(2026, 8, 31), apagados, erro)) << erro.toStdString();
  EXPECT_EQ(apagados, 0);
  f = FiltroGrupo();
  EXPECT_TRUE(EliminaPlanos(*conn, f, QDate(2026, 8, 31), QDate(2026, 7, 1), apagados, erro)) << erro.toStdString();
  EXPECT_EQ(apagados, 0);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PlanoFerias")), 27);
  // Section A ticked: employees without a section are not deleted whatever the numbers.
  f.estrutura[2] = {true, QString(), QStringLiteral("ZZZZZ")};
  ASSERT_TRUE(EliminaPlanos(*conn, f, QDate(2026, 7, 31), QDate(2026, 8, 17), apagados, erro));
  EXPECT_EQ(apagados, 6 * 4 - 6);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PlanoFerias")), 9);
}

// The range dialog of the bulk deletion, typed into as a clerk does: its
// defaults, the deletion reported with its count, and an operation it does
// not know left inert.
TEST_P(RegistoDiasTest, TheRangeDialogDeletesThePlanDaysOfTheRangesTyped) {
  Sessao sessao;
  sessao.DataTrabalho = QDate(2026, 8, 3);
  Sessao::definir(&sessao);
  for (int id = 1; id <= 8; ++id)
    exec(QStringLiteral("INSERT INTO PlanoFerias (IdPessoa, DataPlFerias) VALUES (?, '2026-08-03'), (?, "
                        "'2026-08-04'), (?, '2026-08-20')"),
         {id, id, id});
  ScriptedDialogs dialogos;
  frmSelOpFunc d;
  d.AdoCn = conn.get();
  d.Operacao = frmSelOpFunc::EliminarPlanos;
  QSignalSpy sucesso(&d, &frmSelOpFunc::OnSucesso);
  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Eliminar Planos de Férias"));
  EXPECT_EQ(d.EcrSup[3]->text(), QStringLiteral("zzzzz"));
  EXPECT_FALSE(d.EcrInf[3]->isEnabled());
  EXPECT_EQ(d.DataInf->date(), QDate(2026, 8, 3));
  d.EcrFlag[2]->click();
  EXPECT_TRUE(d.EcrInf[3]->isEnabled());
  d.EcrFlag[2]->click();
  // Numbers 1 to 5, typed with Enter moving on; 3 to 4 August.
  d.EcrInf[0]->setFocus();
  QTest::keyClicks(d.EcrInf[0], QStringLiteral("1"));
  QTest::keyClick(d.EcrInf[0], Qt::Key_Return);
  EXPECT_TRUE(d.EcrSup[0]->hasFocus());
  QTest::keyClicks(d.EcrSup[0], QStringLiteral("5"));
  d.DataSup->setDate(QDate(2026, 8, 4));
  dialogos.acknowledge(QStringLiteral("Operação executada com sucesso.\r\nForam eliminados 6 registo(s)."));
  d.OkButton->click();
  EXPECT_EQ(sucesso.count(), 1);
  EXPECT_TRUE(d.OkResult);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PlanoFerias")), 24 - 6);

  // A reversed range is not checked: nothing deleted, success told as for no row.
  frmSelOpFunc r;
  r.AdoCn = conn.get();
  r.Operacao = frmSelOpFunc::EliminarPlanos;
  r.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&r));
  r.EcrInf[0]->setText(QStringLiteral("50"));
  r.EcrSup[0]->setText(QStringLiteral("6"));
  dialogos.acknowledge(QStringLiteral("Operação executada com sucesso."));
  r.OkButton->click();
  EXPECT_TRUE(r.OkResult);
  EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PlanoFerias")), 18);

  frmSelOpFunc outra;
  outra.AdoCn = conn.get();
  outra.Operacao = 7;
  outra.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&outra));
  EXPECT_EQ(outra.lblTitulo->text(), QStringLiteral("Operação não definida"));
  EXPECT_FALSE(outra.OkButton->isEnabled());
  EXPECT_FALSE(outra.frFiltro->isEnabled());
  EXPECT_EQ(dialogos.pending(), 0);
  Sessao::definir(nullptr);
}

// The dialog left at its defaults takes every employee's plan days of the
// working date (and never those of an employee no longer on file); a range
// that takes nothing still reports success and tells the opener; a failed
// statement is told as an error, the dialog open with its ranges; an unknown
// operation runs nothing even when "&Executar" is pressed.
TEST_P(RegistoDiasTest, TheRangeDialogsDefaultsEmptyRunsFailuresAndUnknownOperation) {
  Sessao sessao;
  sessao.DataTrabalho = QDate(2026, 8, 3);
  Sessao::definir(&sessao);
  const auto fim = qScopeGuard([] { Sessao::definir(nullptr); });
  for (int id : {1, 4, 8, 40})
    exec(QStringLiteral("INSERT INTO PlanoFerias (IdPessoa, DataPlFerias) VALUES (?, '2026-08-03'), (?, "
                        "'2026-08-04')"),
         {id, id});
  ScriptedDialogs dialogos;
  const auto abre = [&](frmSelOpFunc &d, int operacao) {
    d.AdoCn = conn.get();
    d.Operacao = qint16(operacao);
    d.show();
    return QTest::qWaitForWindowExposed(&d);
  };
  {
    frmSelOpFunc d;
    QSignalSpy sucesso(&d, &frmSelOpFunc::OnSucesso);
    ASSERT_TRUE(abre(d, frmSelOpFunc::EliminarPlanos));
    dialogos.acknowledgeExactly(QStringLiteral("Operação executada com sucesso.\r\nForam eliminados 3 registo(s)."),
                                QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1);
    d.OkButton->click();
    EXPECT_EQ(sucesso.count(), 1);
    EXPECT_EQ(
        linhas(QStringLiteral("SELECT IdPessoa, DataPlFerias FROM PlanoFerias ORDER BY IdPessoa, "
                              "DataPlFerias")),
        (QStringList{QStringLiteral("1 2026-08-04"), QStringLiteral("4 2026-08-04"), QStringLiteral("8 2026-08-04"),
                     QStringLiteral("40 2026-08-03"), QStringLiteral("40 2026-08-04")}));
  }
  {
    frmSelOpFunc d;
    QSignalSpy sucesso(&d, &frmSelOpFunc::OnSucesso);
    ASSERT_TRUE(abre(d, frmSelOpFunc::EliminarPlanos));
    dialogos.acknowledgeExactly(QStringLiteral("Operação executada com sucesso."));
    d.OkButton->click();
    EXPECT_EQ(sucesso.count(), 1);
    EXPECT_TRUE(d.OkResult);
    EXPECT_FALSE(d.isVisible());
  }
  {
    exec(QStringLiteral("ALTER TABLE PlanoFerias RENAME TO PlanoFeriasFora"));
    frmSelOpFunc d;
    QSignalSpy sucesso(&d, &frmSelOpFunc::OnSucesso);
    ASSERT_TRUE(abre(d, frmSelOpFunc::EliminarPlanos));
    d.EcrInf[0]->setText(QStringLiteral("4"));
    dialogos.answerError(false, QStringLiteral("FALHA AO ELIMINAR PLANO FÉRIAS"));
    d.OkButton->click();
    exec(QStringLiteral("ALTER TABLE PlanoFeriasFora RENAME TO PlanoFerias"));
    EXPECT_EQ(sucesso.count(), 0);
    EXPECT_FALSE(d.OkResult);
    EXPECT_TRUE(d.isVisible());
    EXPECT_EQ(d.EcrInf[0]->text(), QStringLiteral("4"));
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PlanoFerias")), 5);
  }
  {
    frmSelOpFunc d;
    ASSERT_TRUE(abre(d, 2));
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Operação não definida"));
    EXPECT_FALSE(d.frDatas->isEnabled());
    d.OkButton->setEnabled(true);
    dialogos.acknowledgeExactly(QStringLiteral("Rotina não implementada."));
    d.OkButton->click();
    EXPECT_EQ(conta(QStringLiteral("SELECT COUNT(*) FROM PlanoFerias")), 5);
  }
  EXPECT_EQ(dialogos.pending(), 0);
}

} // namespace

QV_INSTANTIATE_DB_TEST(RegistoDiasTest);
