// The monthly absenteeism map of a period on both engines, against figures
// worked out by hand: the summary with its percentages of the possible hours,
// the rows per absence type (working days only, each absence once however
// many calendar rows its day has), and a period without possible hours,
// which shows no percentage rather than negated ones.
#include "AnaliseAbsentismo.h"
#include "PayrollFixture.h"
#include "clsAbsentismo.h"
#include "platform/report/Report.h"
#include "platform/report/ReportDocument.h"

#include <gtest/gtest.h>

using namespace AnaliseAbsentismo;

namespace {

class AnaliseAbsentismoTest : public PayrollDbTest {
protected:
  void SetUp() override {
    PayrollDbTest::SetUp();
    if (IsSkipped() || HasFatalFailure())
      return;
    exec(QStringLiteral("INSERT INTO Periodo (NumPeriodo, DescPeriodo, DtIniPeriodo, DtFimPeriodo, ActivoPeriodo, "
                        "AbertoPeriodo) VALUES (3, 'Março', '2026-03-01', '2026-03-31', 1, 1)"));
    exec(QStringLiteral("INSERT INTO TipoFalta (IdTipoFalta, CodTipoFalta, DescTipoFalta, BSTipoFalta) VALUES (1, "
                        "'FI', 'Injustificada', 0), (2, 'FJ', 'Justificada', 0), (3, 'FG', 'Greve', 2)"));
    // Two employees with normal slips; a third paid as an outside worker counts nowhere.
    exec(QStringLiteral("INSERT INTO Recibos (IdRecibo, IdPessoa, NumPeriodo, TipoRecibo, EstadoRecibo, ExternaPessoa) "
                        "VALUES (1, 1, 3, 0, 1, 0), (2, 2, 3, 0, 1, 0), (3, 3, 3, 0, 1, 1)"));
    exec(QStringLiteral("INSERT INTO HorasRecibo (IdRecibo, IdPessoa, HorasPeriodoUtil, DiasPeriodoUtil, "
                        "HorasPeriodoEfectivo, DiasPeriodoEfectivo, HorasFerias, DiasFerias) VALUES (1, 1, 176, 22, "
                        "160, 20, 8, 1), (2, 2, 176, 22, 170, 21, 0, 0), (3, 3, 176, 22, 176, 22, 0, 0)"));
    // 19 March a public holiday, entered twice in the company calendar.
    calendario(QStringLiteral("2026-03-19"), 1);
    calendario(QStringLiteral("2026-03-19"), 2);
    const struct {
      int pessoa, tipo;
      const char *dia;
      int duracao, horas, desconta;
    } faltas[] = {
        {1, 1, "2026-03-10", 1, 4, 1}, // 4 hours unjustified, discounted
        {1, 2, "2026-03-11", 0, 8, 0}, // a justified day
        {2, 3, "2026-03-12", 0, 8, 1}, // a strike day: ignored
        {2, 1, "2026-03-14", 0, 8, 1}, // a Saturday
        {1, 1, "2026-03-19", 1, 8, 1}, // the holiday
        {3, 1, "2026-03-16", 0, 8, 1}, // the outside worker
    };
    for (const auto &f : faltas)
      exec(QStringLiteral("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, "
                          "HoraDiaPessoa, DescontaFalta, JustificadaFalta) VALUES (?, ?, ?, ?, ?, 8, ?, 0)"),
           {f.pessoa, f.tipo, QString::fromLatin1(f.dia), f.duracao, f.horas, f.desconta});
  }
  // The text of every primitive of a control, page by page (an empty text draws none).
  static QStringList textos(const ReportDocument &doc, const char *controlo) {
    QStringList r;
    for (const ReportPage &p : doc.pages)
      for (const ReportPrimitive *x : p.ofControl(QString::fromLatin1(controlo)))
        r << x->text;
    return r;
  }
  ReportDocument mapa(const QString &formato = QStringLiteral("#,##0.00")) {
    clsAbsentismo a(ctx);
    a.setPeriodo(3);
    EXPECT_TRUE(a.CalcularResumo()) << a.Mensagem().toStdString();
    QList<LinhaTipo> linhas;
    QString erro;
    EXPECT_TRUE(Linhas(*conn, 3, QDate(2026, 3, 1), QDate(2026, 3, 31), linhas, erro)) << erro.toStdString();
    Parametros p;
    p.periodo = 3;
    p.descricaoPeriodo = QStringLiteral("Março");
    p.ano = 2026;
    p.formatoPercentagem = formato;
    p.dataEmissao = QStringLiteral("31-03-2026");
    p.margemEsquerda = 300;
    p.margemTopo = 400;
    p.margemBaixo = 500;
    return Cria(a, linhas, p)->run();
  }
};

TEST_P(AnaliseAbsentismoTest, TheMapShowsTheHandComputedFiguresOfThePeriod) {
  const ReportDocument doc = mapa();
  ASSERT_FALSE(doc.isEmpty());
  // Possible 352 less 8 ignored = 344; effective (160 - 8) + 170 = 322; working-day absences 4 + 8;
  // discounted 4; the Saturday and the holiday, unjustified and discounted, 16.
  const std::pair<const char *, const char *> resumo[] = {{"txtHorTrabalho", "344,00"},
                                                          {"txtHorEfectivas", "322,00"},
                                                          {"pEfectivas", "93,60%"},
                                                          {"TxtHorFaltasUteis", "12,00"},
                                                          {"pFaltasUteis", "3,49%"},
                                                          {"txtHorDescUteis", "4,00"},
                                                          {"pDescUteis", "1,16%"},
                                                          {"txtHorFerias", "8,00"},
                                                          {"pFerias", "2,33%"},
                                                          {"txtHorInjustFS", "16,00"},
                                                          {"pInjust", "4,65%"},
                                                          {"txtFuncionarios", "2"},
                                                          {"lblprincipal", "ABSENTISMO DE MARÇO de 2026"}};
  for (const auto &[controlo, texto] : resumo)
    EXPECT_EQ(textos(doc, controlo).value(0).toStdString(), texto) << controlo;
  EXPECT_EQ(textos(doc, "txtCodTipoFalta"), (QStringList{"FG", "FI", "FJ"}));
  // Zero hours print nothing: FG's working-day hours, FJ's discounted ones, FI's and FJ's ignored ones.
  EXPECT_EQ(textos(doc, "NHORAS"), (QStringList{"4,00", "8,00"}));
  EXPECT_EQ(textos(doc, "txtHORASD"), (QStringList{"4,00"}));
  EXPECT_EQ(textos(doc, "txtHORASI"), (QStringList{"8,00"}));
  EXPECT_EQ(textos(doc, "PercFaltas"), (QStringList{"-x-", "33,333", "66,667"}));
  EXPECT_EQ(textos(doc, "PercTrab"), (QStringList{"-x-", "1,163", "2,326"}));
  EXPECT_EQ(textos(doc, "totFaltas"), QStringList{"12,00"});
  EXPECT_EQ(textos(doc, "TotIgnora"), QStringList{"8,00"});
  // The page: portrait, the user's margins on the left, top and bottom, none on the right.
  EXPECT_EQ(doc.page.orientation, QPageLayout::Portrait);
  EXPECT_EQ(doc.page.margins, QMargins(300, 400, 0, 500));
}

// The row's shares are taken of its hours as printed: with a format of whole
// numbers 4.4 hours print 4, and 4 is the share of the 12.4 absence hours.
TEST_P(AnaliseAbsentismoTest, TheRowSharesUseTheHoursAsPrintedByTheYearsFormat) {
  exec(QStringLiteral("UPDATE Faltas SET NumHorasFalta = 4.4 WHERE DataFalta = '2026-03-10'"));
  ReportDocument doc = mapa(QStringLiteral("#0"));
  EXPECT_EQ(textos(doc, "NHORAS"), (QStringList{"4", "8"}));
  EXPECT_EQ(textos(doc, "PercFaltas"), (QStringList{"-x-", "32,258", "64,516"}));
  doc = mapa();
  EXPECT_EQ(textos(doc, "NHORAS"), (QStringList{"4,40", "8,00"}));
  EXPECT_EQ(textos(doc, "PercFaltas"), (QStringList{"-x-", "35,484", "64,516"}));
}

TEST_P(AnaliseAbsentismoTest, APeriodWithoutPossibleHoursShowsNoPercentage) {
  exec(QStringLiteral("UPDATE HorasRecibo SET HorasPeriodoUtil = 0"));
  const ReportDocument doc = mapa();
  EXPECT_EQ(textos(doc, "txtHorTrabalho"), QStringList{"0,00"});
  for (const char *p : {"pEfectivas", "pFaltasUteis", "pDescUteis", "pFerias", "pInjust"})
    EXPECT_EQ(textos(doc, p), QStringList()) << p;
  EXPECT_EQ(textos(doc, "PercTrab"), (QStringList{"-x-"}));
  EXPECT_EQ(textos(doc, "PercFaltas"), (QStringList{"-x-", "33,333", "66,667"}));
}

// The absence map: per employee of the number range (as numbers) and type,
// each absence once although the employee has two slips of the period, with
// the slips' meal-allowance days, processed hours and holiday days.
TEST_P(AnaliseAbsentismoTest, TheAbsenceMapCountsEachAbsenceOnceOnBothEngines) {
  exec(QStringLiteral("INSERT INTO Funcionario (IdPessoa, NumPessoa, NomePessoa) VALUES (1, '1', 'Zé'), (2, '10', "
                      "'Ana'), (3, '2', 'Abel')"));
  exec(QStringLiteral("UPDATE HorasRecibo SET DiasSubRefeicao = 20, HorasProcessa = 160, DiasFerias = 1 WHERE "
                      "IdRecibo = 1"));
  // An additional slip of employee 1 in the same period.
  exec(QStringLiteral("INSERT INTO Recibos (IdRecibo, IdPessoa, NumPeriodo, TipoRecibo, EstadoRecibo, ExternaPessoa) "
                      "VALUES (4, 1, 3, 1, 1, 0)"));
  exec(QStringLiteral("INSERT INTO HorasRecibo (IdRecibo, IdPessoa, HorasPeriodoUtil, DiasSubRefeicao) VALUES (4, 1, "
                      "0, 0)"));
  ParametrosMapa p;
  p.periodo = 3;
  p.de = QDate(2026, 3, 1);
  p.ate = QDate(2026, 3, 31);
  p.numeroInferior = QStringLiteral("1");
  p.numeroSuperior = QStringLiteral("5");
  p.descricaoPeriodo = QStringLiteral("Março");
  p.ano = 2026;
  p.formatoPercentagem = QStringLiteral("#,##0.00");
  p.margemEsquerda = 300;
  p.margemTopo = 400;
  p.margemBaixo = 500;
  QList<LinhaMapa> linhas;
  QString erro;
  ASSERT_TRUE(LinhasMapa(*conn, p, linhas, erro)) << erro.toStdString();
  const ReportDocument doc = CriaMapa(linhas, p)->run();
  EXPECT_EQ(textos(doc, "lblprincipal"), QStringList{"Mapa de Faltas referente ao Período MARÇO de 2026"});
  EXPECT_EQ(textos(doc, "txtNumPessoa"), (QStringList{"1", "2"}));
  EXPECT_EQ(textos(doc, "txtCodTipoFalta"), (QStringList{"FI", "FJ", "FI"}));
  EXPECT_EQ(textos(doc, "NHORAS"), (QStringList{"12,00", "8,00", "8,00"}));
  EXPECT_EQ(textos(doc, "TOTHORAS"), (QStringList{"20,00", "8,00"}));
  EXPECT_EQ(textos(doc, "REFEICAO"), (QStringList{"20,00", "0"}));
  EXPECT_EQ(textos(doc, "FERIAS"), (QStringList{"1,00", "0"}));
  EXPECT_EQ(doc.page.orientation, QPageLayout::Portrait);
  EXPECT_EQ(doc.page.margins, QMargins(300, 400, 0, 500)) << "the user's margins";
  // By name: Abel before Zé; "10" is no number between 1 and 5.
  p.ordemNumero = false;
  ASSERT_TRUE(LinhasMapa(*conn, p, linhas, erro));
  EXPECT_EQ(textos(CriaMapa(linhas, p)->run(), "txtNomePessoa"), (QStringList{"Abel", "Zé"}));
}

// An absence without a type is on the map with an empty code; an employee
// with absences but no slip hours of the period is not; limits that are no
// numbers read as 0.
TEST_P(AnaliseAbsentismoTest, TheAbsenceMapKeepsUntypedAbsencesAndLeavesOutEmployeesWithoutSlipHours) {
  exec(QStringLiteral("INSERT INTO Funcionario (IdPessoa, NumPessoa, NomePessoa) VALUES (1, '1', 'Zé'), (4, '4', "
                      "'Rui')"));
  exec(QStringLiteral("INSERT INTO Faltas (IdPessoa, IdTipoFalta, DataFalta, DuracaoFalta, NumHorasFalta, "
                      "HoraDiaPessoa, DescontaFalta, JustificadaFalta) VALUES (1, 0, '2026-03-12', 1, 2, 8, 0, 0), (4, "
                      "1, '2026-03-12', 0, 8, 8, 1, 0)"));
  ParametrosMapa p;
  p.periodo = 3;
  p.de = QDate(2026, 3, 1);
  p.ate = QDate(2026, 3, 31);
  p.numeroInferior = QStringLiteral("1");
  p.numeroSuperior = QStringLiteral("9");
  QList<LinhaMapa> linhas;
  QString erro;
  ASSERT_TRUE(LinhasMapa(*conn, p, linhas, erro)) << erro.toStdString();
  QStringList r;
  for (const LinhaMapa &l : linhas)
    r << QStringLiteral("%1 [%2] %3").arg(l.numero, l.codigo, l.horas.toString(2));
  r.sort();
  EXPECT_EQ(r,
            (QStringList{QStringLiteral("1 [FI] 12.00"), QStringLiteral("1 [FJ] 8.00"), QStringLiteral("1 [] 2.00")}));
  for (const auto &[de, ate] : {std::pair{"", "x"}, std::pair{"a", "b"}}) {
    p.numeroInferior = QString::fromLatin1(de);
    p.numeroSuperior = QString::fromLatin1(ate);
    ASSERT_TRUE(LinhasMapa(*conn, p, linhas, erro));
    EXPECT_TRUE(linhas.isEmpty()) << de << " a " << ate;
  }
}

} // namespace

QV_INSTANTIATE_DB_TEST(AnaliseAbsentismoTest);
