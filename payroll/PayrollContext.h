#pragma once
// What the payroll engine works with, handed to it by its caller: the
// company-year database, the company, the payroll configuration of the year
// (year, decimals, legal values), the default working week and hours, and the
// user. Engine classes keep a reference to the caller's context and read
// nothing global, so a run for a second company, or on a worker thread, works
// on a context of its own. Windows build one from the session
// (ContextoSessao::Payroll, in the shell's window library).
#include "ClsDefault.h"
#include "ConfigBase.h"

#include "platform/sys/Relogio.h"

#include <QDate>
#include <QString>

class DbConnection;

struct PayrollContext {
  // The company-year database, owned by the caller. Its dialect
  // (AdoCn->dialect()) is the dialect of the work: there is no second copy
  // that could disagree with it.
  DbConnection *AdoCn = nullptr;
  qint32 EmpresaID = 0;
  QString EmpresaCOD;
  // The working year, its decimals, the configuration row and the legal
  // values of the year.
  ConfigBase Configuracao;
  // The working week and hours by default.
  ClsDefault Omissao;
  // Who does the work, for the control columns.
  QString CodUtilizador;
  // The date of the work (stamped where a row records the day it was worked
  // on) and the clock (where it records a moment); the clock is the caller's
  // and outlives the context (the session's, by ContextoSessao, or the year
  // opener's); the system's stands only for a context made without a session (tests).
  QDate DataTrabalho;
  const Relogio *relogio = &Relogio::sistema();

  int Ano() const { return Configuracao.Ano(); }
  int QtDecimais() const { return Configuracao.QtDecimais(); }
  QDate Hoje() const { return relogio->hoje(); }
  QDateTime Agora() const { return relogio->agora(); }
  // The working date, or today when the caller gave none.
  QDate DiaTrabalho() const { return DataTrabalho.isValid() ? DataTrabalho : Hoje(); }
};
