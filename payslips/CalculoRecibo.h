#pragma once
// One slip's computation in memory: the slip as generation snapshotted it,
// its input lines with their pay codes, and the lines and summary it becomes.
// Every figure is computed exactly and rounded once; nothing here reads or
// writes the database.
#include "TiposRecibo.h"

#include "payroll/RetencaoIRS.h"
#include "platform/sys/Money.h"

#include <QDate>
#include <QString>
#include <QVector>

struct PayrollContext;

namespace CalculoRecibo {

// The slip as generation snapshotted it, with its hours record and its
// Segurança Social regime.
struct Recibo {
  int id = 0, numero = 0;
  QString funcionario; // "12 - Ana Sousa"
  QDate inicio;
  bool ignoraFaltas = false;
  Money vencBase, vencHora, descontoHora;
  Money txSSPessoa, txSSEmpresa;
  bool temRegimeSS = false;
  bool temContrato = false; // the slip's contract type exists
  SituacaoIRS irs;
  int opcaoIRS = 0; // Funcionario.TemTxFixaIRSPessoa as the slip keeps it
  Money taxaOpcaoIRS;
  bool externo = false, sujeitoIVA = false, retemIRSExterno = false;
  // The external worker's withholding on a quarter or on half of the income.
  bool irsSobre25 = false, irsSobre50 = false;
  Money txIVA, txIRSExterno;
  Money minSS, maxSS, referenciaArt99;
  // The employee is marked subject to the company's maximum base.
  bool sujeitoMaximo = false;
  Money diasDescontar, horasDescontar, diasFerias;
  // The absences of the slip's period marked to be discounted, by type (an
  // empty code for those of no type), with their hours: the slip's days and
  // hours to discount are shared among the types in their proportion.
  struct Ausencia {
    QString codigo, descricao;
    Money horas;
  };
  QVector<Ausencia> ausencias;
};

// What a pay code says of its lines: IRS, Segurança Social and VAT.
struct Codigo {
  QString codigo, descricao;
  int tipoCodigo = 0; // 0 an earning, 1 an official deduction
  int sirs = 0, ssegs = 0;
  Money limIsentoIRS, limIsentoSS, taxaProgressivo;
  bool isentoUnitarioIRS = false, isentoUnitarioSS = false, progressivo = false;
  bool siva = false, cref = false, quotaSindical = false;
  bool vencimentoBase = false; // RVB: what the absences reduce first
};

// An input line with its pay code.
struct Entrada : Codigo {
  int idRecibo = 0;
  int tipoRem = 0, numLinha = 0, valBase = 0;
  bool temCodigo = false;
  Money qtDias, qtHoras, valorUnit, valorEfectivo, coeficiente;
};

// One row of LinhasRecibos.
struct Linha {
  int numLinha = 0;
  // codigoReal: the pay code behind the line, the absence type's code on an
  // absence line; none (NULL) on the IRS, SS and holiday lines and on the
  // absence line of absences of no type.
  QString codigo, codigoReal, descricao;
  int tipoRem = 0, tipoDesconto = TiposRecibo::LinhaNormal, sujSS = 0;
  bool sujIVA = false, art99 = false, cartaoRefeicao = false;
  Money dias, horas, valorDia, valor, descFaltas;
  Money sujIRS, isentoIRS, sujSS_, isentoSS, sujSSEmp, isentoSSEmp;
  Money txSSPessoa, txSSEmpresa, ssPessoa, ssEmpresa, valIRS;
};

// One row of ResumoRecibo.
struct Resumo {
  Money tSujSS, tNaoSujSS, tSujSSEmp, tNaoSujSSEmp, tSujIRS, tNaoSujIRS, tNaoSujNada;
  Money tAbonos, tDescontos, totalNaoOficial;
  Money txSSPessoa, txSSEmpresa, totalSSPessoa, totalSSEmpresa;
  Money txIRSPessoa, totalIRS, totalEspIRS, remMinGarantida;
  Money totalIVA, totalSujIVA, valorCCRef, isentoJovem;
};

struct Processado {
  int idRecibo = 0;
  QVector<Linha> linhas;
  Resumo resumo;
};

// The steps of a slip's computation, in their order: remunerations,
// absences, holidays, Segurança Social, IRS, VAT, the official and the other
// deductions.
struct Contas;

class Calculo {
public:
  Calculo(const PayrollContext &ctx, const RetencaoIRS &ret) : ctx_(ctx), ret_(ret) {}

  // False with erro naming the step; the caller adds the employee.
  bool processa(const Recibo &r, const QVector<const Entrada *> &entradas, Processado &out, QString &erro) const;

private:
  bool irs(const Recibo &r, Money ordinario, const QVector<Linha> &autonomas, const QVector<int> &kinds, Resumo &s,
           Contas &c, QString &erro) const;

  const PayrollContext &ctx_;
  const RetencaoIRS &ret_;
};

} // namespace CalculoRecibo
