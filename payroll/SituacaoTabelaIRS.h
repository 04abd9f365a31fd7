#pragma once
// The taxpayer situation a withholding table applies to, as IRSMaster keeps
// it, read from the situation text of the official tables ("Trabalho
// dependente - nao casado com um ou mais dependentes - pessoa com
// deficiencia"); and the older tables' texts ("... [modelo antigo: taxa unica
// x R; dependentes=2]").
#include <QString>
#include <optional>

struct SituacaoTabelaIRS {
  int Casado = 0; // 0 not married, 1 married (holders in Titulares), 2 not married or married two holders
  int Titulares = 1;
  int Dependentes =
      0; // 2023 form: 0/1; later: tens digit not married, units digit married (0 without, 1 with, 2 either)
  int Pensionista = 0;
  int Deficiente = 0;
  int FArmadas = 0;

  // The situation of a table from July 2023. `formaAte2023` chooses the
  // dependants code of the 2023 edition. Nothing when the text names no
  // marital situation the tables know.
  static std::optional<SituacaoTabelaIRS> deTexto(const QString &texto, bool formaAte2023);

  // Older tables. The text without its "; dependentes=k" part, and k (0..5,
  // 5 for "5 ou mais"), or -1 when the table has one rate for every number of
  // dependants (the pension tables).
  static QString baseAntiga(const QString &texto, int *dependentes);
  // The text of the older table `base` for k dependants (k = -1: as is).
  static QString textoAntigo(const QString &base, int dependentes);
  // Code of an older table in its edition: the table number, with "-1T" for
  // the married single-holder variant that shares the number with another.
  static QString codigoAntigo(const QString &tabela, const QString &base);
  static int titularesAntigo(const QString &base);
};
