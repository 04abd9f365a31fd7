#pragma once
// The choices of a Generate run, filled by the pay-run dialog when the user
// confirms and read by the run (ExecucaoRecibos). Touches no database.
#include "platform/sys/Relogio.h"

#include <QDate>
#include <QString>
#include <array>

class clsDadosGerarRecibos {
public:
  static constexpr int NumExtras = 11;

  // Made dated today, by the clock given (the system's unless a caller gives another).
  explicit clsDadosGerarRecibos(const Relogio &relogio = Relogio::sistema()) : DataRecibo(relogio.hoje()) {}

  // Further pay codes of an additional slip, 0 = none. An index outside
  // 0..10 throws std::out_of_range.
  int RemExtraID(int index) const;
  void setRemExtraID(int index, int idCodRem);

  int RemID = 0;      // base pay code of an additional slip
  QString DescRecibo; // description of an additional slip (trimmed)
  bool bIgnoraFaltas = false;
  bool bIgnoraDescontos = false;
  bool bDataReclassificacao = false; // each slip keeps its reclassified header's date
  QDate DataRecibo;                  // the slips' date (today's when made); none: the run's today (its context's clock)
  bool bSelData = false;             // one date for every slip
  short iTipoRecibo = 0;             // 0 normal slips, 1 additional slips
  QString sPessoaMax;
  QString sPessoaMin;
  bool bSelPessoa = false; // only the employees of the number range

  // Every member back to its empty value, DataRecibo to the given date.
  void LimpaDadosGerar(const QDate &dataRecibo);

private:
  std::array<int, NumExtras> remExtra_{};
};
