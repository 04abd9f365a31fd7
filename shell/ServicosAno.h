#pragma once
// What the opening of a year needs from the modules above the shell: copying
// one table between two year databases, the legal values of a year and the
// national holidays of the company calendar; and the working year's slip and
// legal values that the processing-year window edits. The shell cannot link those
// modules (they stand above it), so they hand their routines in at start,
// the way the pay-run and the tables modules register their windows.
//
// Until a routine is given, the operations that need it refuse with a message.
#include "platform/sys/Money.h"

#include <QString>
#include <functional>
#include <optional>

class DbConnection;

namespace ServicosAno {

struct ValoresAno {
  Money salarioMinimo; // retribuição mínima mensal garantida
  Money sobretaxaIRS;  // percentagem
};

// Adds every row of `tabela` of the origin to the same table of the
// destination, through the columns both have, identity values included. On
// failure false with the reason in `erro` and the destination as it was.
using CopiaTabela =
    std::function<bool(DbConnection &origem, DbConnection &destino, const QString &tabela, QString &erro)>;
// The values of a year, or nothing when the program holds none for it.
using ValoresLegais = std::function<std::optional<ValoresAno>(int ano)>;
// Trims the company calendar to the span of the processing periods and writes
// the national holidays of that span; false with the reason in `erro`.
using GravaFeriados = std::function<bool(DbConnection &ano, QString &erro)>;
// Loads into a new year database the official IRS withholding tables shipped
// with the program that it does not hold yet; false with the reason in `erro`.
using CarregaTabelasIRS = std::function<bool(DbConnection &ano, int numAno, QString &erro)>;

// The working year's slip and legal values that the processing-year window
// shows on the working year's card; they live in the payroll configuration.
struct ValoresRecibo {
  int UltimoRecibo = 0;
  QString ModeloRecibo;
  Money LimiteMaxSSocial, SalarioMinimo, SobreTaxaIRS, IAS;
};
// The values of the working year's configuration as loaded.
using LeValoresRecibo = std::function<ValoresRecibo()>;
// Sets the five editable values (IAS is shown only) and stores the working
// year's configuration row once; false with the reason in `erro` and the
// configuration as it was.
using GravaValoresRecibo = std::function<bool(const ValoresRecibo &valores, QString &erro)>;

void definirCopiaTabela(CopiaTabela f);
void definirValoresLegais(ValoresLegais f);
void definirGravaFeriados(GravaFeriados f);
void definirCarregaTabelasIRS(CarregaTabelasIRS f);
void definirValoresRecibo(LeValoresRecibo le, GravaValoresRecibo grava);
const CopiaTabela &copiaTabela();
const ValoresLegais &valoresLegais();
const GravaFeriados &gravaFeriados();
const CarregaTabelasIRS &carregaTabelasIRS();
const LeValoresRecibo &leValoresRecibo();
const GravaValoresRecibo &gravaValoresRecibo();

} // namespace ServicosAno
