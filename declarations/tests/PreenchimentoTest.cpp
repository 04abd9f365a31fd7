// The filling table the statutory files share: a field given only when its condition holds, names in UTF-8, and
// a table given the layout's own names filling the same fields.
#include "declarations/Preenchimento.h"

#include <gtest/gtest.h>

namespace {

using RegistoFixo::Campo;
using RegistoFixo::Definicao;
using RegistoFixo::Registo;

struct Dados {
  QString numero;
  QDate data;
  bool comData = false;
};

const Definicao &definicao() {
  static const Definicao d(QStringLiteral("T"), 18,
                           {Campo::texto(QStringLiteral("Número"), 1, 10),
                            Campo::data(QStringLiteral("Data"), 11, 8, QStringLiteral("yyyyMMdd")).opcional()});
  return d;
}

const Preenchimento<Dados> &tabela() {
  static const Preenchimento<Dados> p{
      campo<Dados>("Número", dado(&Dados::numero)),
      campoSe<Dados>(
          "Data", [](const Dados &d) { return d.comData; }, dado(&Dados::data)),
  };
  return p;
}

TEST(PreenchimentoTest, AFieldIsGivenOnlyWhenItsConditionHoldsAndNamesAreReadAsUtf8) {
  const Preenchimento<Dados> propria = naDefinicao(tabela(), definicao());
  for (const Preenchimento<Dados> *t : {&tabela(), &propria})
    for (const bool comData : {false, true}) {
      Registo r(definicao());
      preenche(r, Dados{QStringLiteral("A1"), QDate(2026, 1, 31), comData}, *t);
      EXPECT_TRUE(r.desconhecidos().isEmpty()) << r.desconhecidos().join(QLatin1Char(' ')).toStdString();
      EXPECT_EQ(r.valor(0).toString(), QStringLiteral("A1"));
      EXPECT_EQ(r.valor(1).isNull(), !comData) << comData;
    }
}

} // namespace
