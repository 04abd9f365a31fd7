#pragma once
// The input lines of the slips being generated (RemReciboRecl): the
// non-official deductions from the employee's standing deductions, the
// standing pay lines or the codes of an additional slip, the pay-movement
// lines and, in cost-centre reclassification mode, the reclassified lines and
// the prize line; each valued by the line formula (clsCalculo).
//
// Set-based: carrega reads what the lines come from for a whole period and a
// set of employees in a fixed number of statements; gera computes one slip's
// lines in memory and queues them; grava writes the queue in batches. The
// single-slip path is the same three calls with one employee.
#include <QDate>
#include <QList>
#include <QString>
#include <array>
#include <memory>

struct PayrollContext;
class clsPeriodo;
class clsDadosPessoa;
class clsProcessaDiasHoras;

// What generation knows of the slip whose lines are being made.
struct ReciboEmGeracao {
  int idRecibo = 0;  // Recibos.IdRecibo of the new slip
  int numRecibo = 0; // its number
  int idPessoa = 0;
  QString codPessoa; // the employee number
  short numPeriodo = 0;
  QDate dataIni, dataFim;           // the period's first and last day
  short tipo = 0;                   // 0 normal, else additional
  short status = 0;                 // Status.ProcessaStatus of the employee (normal slips)
  int idRemBase = 0;                // the slip's base pay code
  double percentagem = 0;           // its percentage
  std::array<int, 11> idRemExtra{}; // further codes of an additional slip
  bool ignoraFaltas = false;
  bool ignoraNaoOficiais = false;
  bool custos = false; // cost-centre reclassification mode
};

class LinhasEntrada {
public:
  explicit LinhasEntrada(const PayrollContext &ctx);
  ~LinhasEntrada();

  // Reads the period's sources for the employees (all when empty).
  bool carrega(const clsPeriodo &periodo, const QList<int> &idsPessoas);
  // Computes and queues one slip's lines; false with ErroNum/ErroMsg (the
  // message names the employee and the code) when a line cannot be valued.
  bool gera(const ReciboEmGeracao &recibo, const clsDadosPessoa &pessoa, const clsProcessaDiasHoras &horas);
  // Writes every queued line, in the order queued.
  bool grava();

  int ErroNum() const { return erroNum_; }
  QString ErroMsg() const { return erroMsg_; }

private:
  const PayrollContext &ctx_;
  int erroNum_ = 0;
  QString erroMsg_;
};
