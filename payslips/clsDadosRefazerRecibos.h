#pragma once
// The choices of a Redo run, filled by the pay-run dialog and read by the run
// (ExecucaoRecibos). Touches no database.
#include <QDate>
#include <QString>

class clsDadosRefazerRecibos {
public:
  QDate DataRecibo;      // the date of every redone slip when bSelData
  bool bSelData = false; // one date for all, else each slip keeps its own
  int nReciboMax = 0;
  int nReciboMin = 0;
  bool bRecibosAll = false; // every slip of the period, else the number range
  QString sPessoaMax;
  QString sPessoaMin;
  bool bPessoaAll = false; // every employee, else the employee-number range

  // Both ranges empty, DataRecibo to the given date.
  void LimpaDadosRefazer(const QDate &dataRecibo);
};
