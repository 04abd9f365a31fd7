#pragma once
// Closing: a processed slip (state 2), a whole period (AbertoPeriodo 0, with
// the Segurança Social rounding), and reopening a period.
#include <QString>

class DbConnection;
struct PayrollContext;
namespace Direitos {
struct Factos;
}

class clsFinalRecibo {
public:
  explicit clsFinalRecibo(const PayrollContext &ctx);
  QString MsgErro() const { return msgErro_; }

  // Cost-centre reclassification mode: closing a slip also passes its prize
  // lines into the reclassified values.
  bool ReciboCustos = false;

  // Each refused, changing nothing, when `utilizador` may not work the pay
  // slips (DireitoRecibos).
  bool EncerrarRecibo(const Direitos::Factos &utilizador, int idRecibo);
  bool EncerrarPeriodo(const Direitos::Factos &utilizador, short periodo);
  bool ReabrirPeriodo(const Direitos::Factos &utilizador, short periodo);

  // True when the period exists and is open; otherwise false with the message
  // that names it. Generation, processing and annulling ask it first.
  static bool PeriodoAberto(DbConnection &cn, short periodo, QString &erro);
  // Inside an open transaction: holds the period for it (a second
  // workstation's run of the same period waits until this one ends, or is
  // refused when the wait times out) and then checks that it is open. Every
  // run that writes slips of a period takes it first.
  static bool ReservaPeriodo(DbConnection &cn, short periodo, QString &erro);
  // The same hold without the check: a period that is closed, or has no row,
  // is not refused.
  static bool SeguraPeriodo(DbConnection &cn, short periodo, QString &erro);
  // One slip about to change: its period, number and state, the state read
  // once the period is held in the transaction open on cn. False with the
  // message when it does not exist or the period cannot be held.
  struct ReciboReservado {
    short periodo = 0;
    int numero = 0;
    int estado = 0;
  };
  static bool ReservaRecibo(DbConnection &cn, int idRecibo, ReciboReservado &r, QString &erro);

private:
  bool falha(const QString &m);
  bool passaPremios(DbConnection &cn, int idRecibo);

  const PayrollContext &ctx_;
  QString msgErro_;
};
