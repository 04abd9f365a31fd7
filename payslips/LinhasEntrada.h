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
#include "platform/sys/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <array>
#include <functional>
#include <memory>

struct PayrollContext;
class clsPeriodo;
class clsDadosPessoa;
class clsProcessaDiasHoras;
class DbConnection;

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
  Money percentagem;                // its percentage
  std::array<int, 11> idRemExtra{}; // further codes of an additional slip
  bool ignoraFaltas = false;
  bool ignoraNaoOficiais = false;
  bool custos = false; // cost-centre reclassification mode
  // The slip's date (Registo of the generated lines) and the working date
  // (their ControloData); today when not given.
  QDate dataRecibo;
  QDate dataTrabalho;
};

// One input line as it is written to RemReciboRecl.
struct LinhaEntrada {
  int idRecibo = 0;
  int numRecibo = 0;
  QString codPessoa;
  int idCodRem = 0;
  int idPessoa = 0;
  short numLinhaRem = 0; // from 1 within the slip and the kind
  short tipoRem = 0;     // 0 remuneration line, 1 deduction line
  short valBase = 0;     // deduction line: the discount basis 0..4
  short valUnit = 0;
  short valRef = 0;
  Money qtDias; // deduction line: the percentage
  Money qtHoras;
  Money valorUnit;
  Money valorEfectivo;
  Money coeficiente;
  QString registo, controloUser, controloData;

  bool operator==(const LinhaEntrada &) const = default;
};

class LinhasEntrada {
public:
  explicit LinhasEntrada(const PayrollContext &ctx);
  ~LinhasEntrada();

  // Reads the period's sources for the employees (all when empty).
  bool carrega(const clsPeriodo &periodo, const QList<int> &idsPessoas);
  // One slip's lines as computed, before they are queued, and what the prize
  // line sets on the prizes; erroNum/erroMsg when the slip failed (ok false).
  struct Geradas {
    QList<LinhaEntrada> linhas;
    QList<bool> deDesconto;                       // for each line: a line of the standing deductions
    QList<std::pair<int, Money>> descontosPremio; // IdLinPR, VDescontoPR
    QList<std::pair<int, Money>> acertosPremio;   // IdLinPR, VAcertoPR
    struct Ligacao {
      int idRecibo, idPessoa, numPeriodo;
    };
    QList<Ligacao> premiosLigados;
    bool ok = false; // computed whole
    int erroNum = 0;
    QString erroMsg;
  };
  // Computes and queues one slip's lines; false with ErroNum/ErroMsg (the
  // message names the employee and the code) when a line cannot be valued.
  // A slip that fails queues nothing.
  bool gera(const ReciboEmGeracao &recibo, const clsDadosPessoa &pessoa, const clsProcessaDiasHoras &horas);
  // gera() in two steps: the lines computed from what carrega read, touching
  // nothing of this object (slips may be computed on several threads at
  // once), then queued in the order the slips are to be written; junta()
  // answers as gera() would have.
  bool calcula(const ReciboEmGeracao &recibo, const clsDadosPessoa &pessoa, const clsProcessaDiasHoras &horas,
               Geradas &out) const;
  bool junta(Geradas &&geradas);
  // Writes every queued line, in the order queued, and what the prize lines
  // set on the prizes; the queue is then empty. A line that cannot be
  // written is error 9 when it is a deduction line, 10 otherwise.
  bool grava();
  // After grava() failed: the IdRecibo of the slip whose line the database
  // refused; 0 when the failure was no line's own.
  int ReciboRecusado() const { return reciboRecusado_; }

  // The lines queued and not yet written, deduction lines of a slip before
  // its remuneration lines, slips in the order generated.
  const QList<LinhaEntrada> &linhas() const;

  int ErroNum() const { return erroNum_; }
  QString ErroMsg() const { return erroMsg_; }

  // Asked, with the failure's text (stage heading, what was read or written
  // and the database's reason), when a statement of the prizes fails: true
  // runs it again from a savepoint taken before it, false ends the call with
  // no message of its own. Unset (the default): the failure ends the call
  // with that text.
  using Repete = std::function<bool(const QString &falha)>;
  void setRepete(Repete r) { repete_ = std::move(r); }

private:
  struct Dados;
  bool premio(DbConnection &cn, const QString &sql, const QVariantList &p, const QString &falhaTexto);
  bool falha(int num, const QString &msg);
  bool gravaUmaAUma(DbConnection &cn, const Geradas &f);

  const PayrollContext &ctx_;
  std::unique_ptr<Dados> dados_;
  std::unique_ptr<Geradas> fila_; // the queue
  int erroNum_ = 0;
  QString erroMsg_;
  int reciboRecusado_ = 0;
  Repete repete_;
};
