#pragma once
// One bracket line of an official IRS withholding table, as the tables file
// gives it: the edition's dates, the table and its situation text, the line's
// upper limit of monthly remuneration and its rate and deductions. Amounts
// that the file leaves empty stay empty (std::nullopt), so that a table read
// back from the database compares equal to the file it came from.
#include "Fracao.h"
#include "platform/sys/Money.h"

#include <QDate>
#include <QString>
#include <optional>

struct LinhaTabelaIRS {
  QDate de;  // first day of the payments the edition applies to
  QDate ate; // last day; invalid while the edition is in force
  QString tabela;
  QString situacao;
  int linha = 0;
  std::optional<Money> limite; // empty on the last line ("superior a")
  Money taxa;                  // percent
  std::optional<Money> abaterFixo;
  // parcela = taxa x factor x (limiteFactor - R). The limit is the decimal
  // text the file gives; the tables store it as an amount (four decimals).
  std::optional<Money> factor;
  QString limiteFactor; // empty when the line has a fixed deduction
  std::optional<Money> porDependente;
  QString fonte;

  // Line of the file the row came from (1 = header); only for messages.
  int linhaFicheiro = 0;

  // The older model: a single rate on R, one table per number of dependants
  // (situation "... [modelo antigo: ...; dependentes=k]") or for every number.
  bool modeloAntigo() const { return situacao.contains(QStringLiteral("[modelo antigo")); }

  static bool mesmoDecimal(const QString &a, const QString &b) {
    if (a.isEmpty() || b.isEmpty())
      return a.isEmpty() == b.isEmpty();
    const auto x = Fracao::deTexto(a), y = Fracao::deTexto(b);
    return x && y && *x == *y;
  }

  bool operator==(const LinhaTabelaIRS &o) const {
    return de == o.de && ate == o.ate && tabela == o.tabela && situacao == o.situacao && linha == o.linha &&
           limite == o.limite && taxa == o.taxa && abaterFixo == o.abaterFixo && factor == o.factor &&
           mesmoDecimal(limiteFactor, o.limiteFactor) && porDependente == o.porDependente && fonte == o.fonte;
  }
};
