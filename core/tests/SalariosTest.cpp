// Payroll labels, month names and day counts over week masks.
#include "core/RotinasSalarios.h"

#include <gtest/gtest.h>

namespace {
const QString NA = QStringLiteral("-------N/A---------");
}

TEST(SalariosRotulos, EachTableAnswersItsRowsAndItsFallbackOutside) {
  using namespace CV2004RotinasQvt;
  EXPECT_EQ(NomeRemuneracao(0), "Vencimento Base");
  EXPECT_EQ(NomeRemuneracao(6), "Isenção H.Trabalho");
  EXPECT_EQ(NomeRemuneracao(14), "Sub. Natal/Ferias - Ref.");
  EXPECT_EQ(NomeRemuneracao(15), NA);
  EXPECT_EQ(NomeRemuneracao(-1), NA);

  EXPECT_EQ(NomeBaseQuantidade(0), "---------x---------");
  EXPECT_EQ(NomeBaseQuantidade(1), "Dias Úteis Período");
  EXPECT_EQ(NomeBaseQuantidade(12), "Horas Mensais");
  EXPECT_EQ(NomeBaseQuantidade(13), NA);
  EXPECT_EQ(NomeBaseQuantidade(-1), NA);

  EXPECT_EQ(NomeModoQuantidade(3), "NºSub. de Refeição");
  EXPECT_EQ(NomeModoQuantidade(14), "NºAJ.C.Estrangeiro");
  EXPECT_EQ(NomeModoQuantidade(16), "Horas Mensais");
  EXPECT_EQ(NomeModoQuantidade(17), NA);
  EXPECT_EQ(NomeModoQuantidade(-1), NA);

  for (int modo = -1; modo <= 17; ++modo) {
    const bool horas = modo == 2 || modo == 7 || modo == 8 || modo == 10 || modo == 12 || modo == 16;
    EXPECT_EQ(ModoQuantidadeEmDias(modo), !horas) << modo;
    if (modo >= 0 && modo <= 16) { // the label says hours exactly when the mode is counted in hours
      EXPECT_EQ(NomeModoQuantidade(modo).contains(QStringLiteral("Horas")), horas) << modo;
    }
  }

  const QString ss = QStringLiteral("PCFNX012689RBESTDGHABMOI");
  for (int n = 0; n < 24; ++n)
    EXPECT_EQ(CodigoTipoSegSocial(n), QString(ss[n])) << n;
  EXPECT_EQ(CodigoTipoSegSocial(12), "B");
  EXPECT_EQ(CodigoTipoSegSocial(20), "B");
  EXPECT_EQ(CodigoTipoSegSocial(24), "?");
  EXPECT_EQ(CodigoTipoSegSocial(-1), "?");
}

TEST(SalariosRotulos, YearStatesAndMonthNames) {
  const char *estados[] = {"Aberto", "Pendente", "Encerrada", "Bloqueada"};
  for (int e = 0; e < 4; ++e)
    EXPECT_EQ(Qvt2004RotinasBase::NomeEstadoAno(e), QString::fromUtf8(estados[e]));
  EXPECT_EQ(Qvt2004RotinasBase::NomeEstadoAno(4), "");
  EXPECT_EQ(Qvt2004RotinasBase::NomeEstadoAno(-1), "");

  const char *meses[] = {"Janeiro", "Fevereiro", "Março",    "Abril",   "Maio",     "Junho",
                         "Julho",   "Agosto",    "Setembro", "Outubro", "Novembro", "Dezembro"};
  for (int m = 1; m <= 12; ++m) {
    EXPECT_EQ(Qvt2004RotinasBase::NomeMes(m), QString::fromUtf8(meses[m - 1]));
    EXPECT_EQ(CV2004RotinasBase::NomeDoMes(m), QString::fromUtf8(meses[m - 1]));
  }
  for (int m : {0, 13, -1}) {
    EXPECT_EQ(Qvt2004RotinasBase::NomeMes(m), "") << m;
    EXPECT_EQ(CV2004RotinasBase::NomeDoMes(m), "") << m;
  }
}

TEST(SalariosDias, DiaMarcadoReadsTheCharacterOfTheWeekdayModuloSeven) {
  using Qvt2004ConfigurarGeral::DiaMarcado;
  const QString semana = QStringLiteral("0111110");
  EXPECT_FALSE(DiaMarcado(0, semana));
  EXPECT_TRUE(DiaMarcado(1, semana));
  EXPECT_TRUE(DiaMarcado(5, semana));
  EXPECT_FALSE(DiaMarcado(6, semana));
  EXPECT_EQ(DiaMarcado(7, QStringLiteral("1000000")), DiaMarcado(0, QStringLiteral("1000000")));
  EXPECT_TRUE(DiaMarcado(7, QStringLiteral("1000000")));
  EXPECT_FALSE(DiaMarcado(4, QStringLiteral("01")));      // beyond the text
  EXPECT_TRUE(DiaMarcado(1, QStringLiteral("0200000")));  // any non-zero digit marks
  EXPECT_FALSE(DiaMarcado(1, QStringLiteral("0x00000"))); // a non-digit does not
  EXPECT_FALSE(DiaMarcado(1, QString()));
}

TEST(SalariosDias, WorkingDaysOfAPeriodCountTheMarkedWeekdays) {
  using CV2004RotinasQvt::DiasUteisPeriodo;
  const QDate seg(2024, 1, 1), dom(2024, 1, 7);
  QString mascara = QStringLiteral("0111110");
  EXPECT_EQ(DiasUteisPeriodo(seg, dom, mascara), 5);
  mascara = QStringLiteral("1111111");
  EXPECT_EQ(DiasUteisPeriodo(seg, dom, mascara), 7); // Saturdays and Sundays count when marked
  mascara = QString();
  EXPECT_EQ(DiasUteisPeriodo(seg, dom, mascara), 5);
  EXPECT_EQ(mascara, "0111110");
  mascara = QStringLiteral("   ");
  EXPECT_EQ(DiasUteisPeriodo(seg, seg, mascara), 1);
  EXPECT_EQ(mascara, "0111110");
  mascara = QStringLiteral("1000001");
  EXPECT_EQ(DiasUteisPeriodo(QDate(2024, 2, 1), QDate(2024, 2, 29), mascara), 8);
  EXPECT_EQ(DiasUteisPeriodo(dom, seg, mascara), 0);

  EXPECT_EQ(CV2004RotinasQvt::DiasPeriodo(seg, seg), 1);
  EXPECT_EQ(CV2004RotinasQvt::DiasPeriodo(seg, dom), 7);
  EXPECT_EQ(CV2004RotinasQvt::DiasPeriodo(QDate(2023, 12, 31), QDate(2024, 12, 31)), 367);
  EXPECT_EQ(CV2004RotinasQvt::DiasPeriodo(dom, seg), 0);
}

TEST(SalariosDias, DiaUtilNeverTakesAWeekendDay) {
  using Qvt2004Calendario::DiaUtil;
  const QDate sabado(2024, 1, 6), domingo(2024, 1, 7), terca(2024, 1, 2), segunda(2024, 1, 1);
  QString tudo = QStringLiteral("1111111");
  EXPECT_FALSE(DiaUtil(sabado, tudo));
  EXPECT_FALSE(DiaUtil(domingo, tudo));
  EXPECT_TRUE(DiaUtil(terca, tudo));
  QString segQuaSex = QStringLiteral("0101010");
  EXPECT_FALSE(DiaUtil(terca, segQuaSex));
  EXPECT_TRUE(DiaUtil(segunda, segQuaSex));

  QString vazia;
  EXPECT_TRUE(DiaUtil(segunda, vazia));
  EXPECT_EQ(vazia, "0111110");
  // The installation's own working week fills an empty mask.
  QString outra = QStringLiteral(" ");
  EXPECT_FALSE(DiaUtil(segunda, outra, QStringLiteral("0011110")));
  EXPECT_EQ(outra, "0011110");
}

TEST(SalariosDias, DaysOfTheMonth) {
  EXPECT_EQ(Qvt2004Calendario::DiasDoMes(QDate(2024, 2, 10)), 29);
  EXPECT_EQ(Qvt2004Calendario::DiasDoMes(QDate(2023, 2, 28)), 28);
  EXPECT_EQ(Qvt2004Calendario::DiasDoMes(QDate(2023, 12, 1)), 31);
  EXPECT_EQ(Qvt2004Calendario::DiasDoMes(QDate(2024, 4, 30)), 30);
}
