#pragma once
// The pay-slip engine for one slip: generates the slip of one employee in one
// period (its number, its header, the slip with the employee's pay snapshot,
// its hours row and its input lines), or deletes one slip. The Generate and
// Redo runs (ExecucaoRecibos) build their slips with the same code, many at
// once. Never opens, commits or rolls back a transaction: the caller's
// transaction on AdoCn keeps all or nothing.
#include "platform/sys/Money.h"

#include <QDate>
#include <QString>
#include <array>

class DbConnection;
struct PayrollContext;
namespace Direitos {
struct Factos;
}

class clsGerirRecibo {
public:
  explicit clsGerirRecibo(const PayrollContext &ctx);
  ~clsGerirRecibo();

  Money ReciboPercentagem; // the complement percentage, copied into Recibos.PercRemUnica
  int ReciboIDRemBase = 0; // the slip's base pay code (Recibos.IdRemUnica)
  // Further pay codes of an additional slip; an index outside 0..10 throws
  // std::out_of_range.
  int ReciboIDRemExtra(int index) const { return extras_.at(size_t(index)); }
  void setReciboIDRemExtra(int index, int id) { extras_.at(size_t(index)) = id; }
  short ReciboStatus = 0; // Status.ProcessaStatus of the employee (normal slips)
  QString ReciboTexto;    // description of an additional slip
  int ReciboID = -1;      // Recibos.IdRecibo: set by generation, given for a deletion
  bool ManterData = false;
  QString ErroMsg = QStringLiteral("Gestão de Recibos Não está Pronta a Funcionar.");
  short ErroNum = -1;
  bool Erro = true;
  bool IgnoraNaoOficiais = false;
  bool IgnoraFaltas = false;
  bool ReciboCustos = false;
  int ReciboNumero = -1; // allocated for a new slip, given for an existing header or a deletion
  bool ReciboNovo = true;
  short ReciboTipo = -1;
  QDate ReciboData; // none: today, by the context's clock
  // The working date of the hours row and the lines' control date (today
  // unless set).
  QDate DataTrabalho;

  short Periodo() const { return periodo_; }
  int PessoaID() const { return pessoaID_; }
  DbConnection *AdoCn() const { return cn_; }
  void setAdoCn(DbConnection *cn) { cn_ = cn; }

  // Generates the slip of employee idPessoa in period `periodo` as the members
  // describe it. False with Erro, ErroNum and ErroMsg (the failure's own
  // text). Each entry point is refused, changing nothing, when
  // `utilizador` may not work the pay slips (DireitoRecibos).
  bool GerarNovoRecibo(const Direitos::Factos &utilizador, int idPessoa, short periodo);
  // Deletes the slip ReciboID (number ReciboNumero) and sets its header back
  // to open.
  bool EliminarRecibo(const Direitos::Factos &utilizador);
  // Deletes the slip and its header.
  bool EliminarTodoRecibo(const Direitos::Factos &utilizador);

private:
  bool falha(short num, const QString &msg);
  bool elimina(const Direitos::Factos &utilizador, bool (*como)(DbConnection &, int, int, QString &));

  const PayrollContext &ctx_;
  DbConnection *cn_;
  std::array<int, 11> extras_{};
  short periodo_ = -1;
  int pessoaID_ = -1;
};
