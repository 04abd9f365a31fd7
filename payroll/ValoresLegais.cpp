/*
 * Keeps one row of legal values per year in a table built in memory and answers look-ups by year.
 * Each row is made by linha, which parses its amounts from text and spreads a shared set of bands
 * over the row. doAno searches the rows and, for a year past the end, hands out a relabelled copy
 * of the last one. The rows must stay in ascending order, since the first and last are taken as
 * the limits of the table.
 */
#include "ValoresLegais.h"

#include <QList>

namespace ValoresLegais {

namespace {

// The parse result is dereferenced unchecked, so pass only literals that are valid amounts.
Money m(const char *t) {
  return *Money::parse(QString::fromLatin1(t));
}

struct Bandas {
  const char *taxa[5];
  const char *factor[5];
};

// IRS Jovem (artigo 12.º-B do CIRS): none before 2020; three years in 2020 and
// 2021 (Lei 2/2020); five years from 2022 (Lei 12/2022); the 2023 and 2024
// budgets raised them (Leis 24-D/2022 e 82/2023); from 2025 ten years with a
// ceiling of 55 IAS (Lei 45-A/2024), grouped here in the five bands of the
// slip processing (100%, 75%, 50%, 25%).
const Bandas semBandas{{"0", "0", "0", "0", "0"}, {"0", "0", "0", "0", "0"}};
const Bandas bandas2020{{"30", "20", "10", "0", "0"}, {"7.5", "5", "2.5", "0", "0"}};
const Bandas bandas2022{{"30", "30", "20", "20", "10"}, {"7.5", "7.5", "5", "5", "2.5"}};
const Bandas bandas2023{{"50", "40", "30", "30", "20"}, {"12.5", "10", "7.5", "7.5", "5"}};
const Bandas bandas2024{{"100", "75", "50", "50", "25"}, {"40", "30", "20", "20", "10"}};
const Bandas bandas2025{{"100", "75", "50", "25", "0"}, {"55", "55", "55", "55", "0"}};

ValoresLegaisAno linha(int ano, const char *smn, const char *ias, const char *sobretaxa, const Bandas &b,
                       const char *fonte) {
  ValoresLegaisAno v;
  v.ano = v.anoValores = ano;
  v.salarioMinimo = m(smn);
  v.ias = m(ias);
  v.sobretaxaIRS = m(sobretaxa);
  // Bandas counts from 0 and the row from 1, so slot 0 of both arrays keeps its default.
  for (int i = 0; i < 5; ++i) {
    v.taxaIsentoJovem[size_t(i + 1)] = m(b.taxa[i]);
    v.factorIsentoJovem[size_t(i + 1)] = m(b.factor[i]);
  }
  v.fonte = QString::fromUtf8(fonte);
  return v;
}

const QList<ValoresLegaisAno> &tabela() {
  static const QList<ValoresLegaisAno> t = {
      linha(2013, "485", "419.22", "3.5", semBandas, "DL 143/2010; IAS congelado (Lei 66-B/2012)"),
      // 505 € from 1 October 2014 (DL 144/2014); 485 € until then.
      linha(2014, "505", "419.22", "3.5", semBandas, "DL 144/2014"),
      linha(2015, "505", "419.22", "3.5", semBandas, "DL 144/2014"),
      linha(2016, "530", "419.22", "3.5", semBandas, "DL 254-A/2015"),
      linha(2017, "557", "421.32", "0", semBandas, "DL 86-B/2016; Portaria 4/2017"),
      linha(2018, "580", "428.90", "0", semBandas, "DL 156/2017; Portaria 21/2018"),
      linha(2019, "600", "435.76", "0", semBandas, "DL 117/2018; Portaria 24/2019"),
      linha(2020, "635", "438.81", "0", bandas2020, "DL 167/2019; Portaria 27/2020"),
      linha(2021, "665", "438.81", "0", bandas2020, "DL 109-A/2020"),
      linha(2022, "705", "443.20", "0", bandas2022, "DL 109-B/2021; Portaria 294/2021"),
      linha(2023, "760", "480.43", "0", bandas2023, "DL 85-A/2022; Portaria 298/2022"),
      linha(2024, "820", "509.26", "0", bandas2024, "DL 107/2023; Portaria 421/2023"),
      linha(2025, "870", "522.50", "0", bandas2025, "DL 112/2024; Portaria 6-B/2025"),
      linha(2026, "920", "537.13", "0", bandas2025, "DL 139/2025; Portaria 480-A/2025/1"),
  };
  return t;
}

} // namespace

std::optional<ValoresLegaisAno> doAno(int ano) {
  for (const ValoresLegaisAno &v : tabela())
    if (v.ano == ano)
      return v;
  // Reached without a match, this means a year before the first row or a gap between rows; neither
  // borrows another year's values.
  if (ano <= ultimoAno())
    return std::nullopt;
  // anoValores is left alone so the caller can tell borrowed values: 2028 gives ano 2028 with
  // anoValores 2026.
  ValoresLegaisAno v = tabela().last();
  v.ano = ano;
  return v;
}

int primeiroAno() {
  return tabela().first().ano;
}
int ultimoAno() {
  return tabela().last().ano;
}

} // namespace ValoresLegais
