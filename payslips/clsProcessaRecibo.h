#pragma once
// Slip processing: values a generated slip's input lines into its computed
// lines (LinhasRecibos) with their IRS and Segurança Social parts, writes its
// summary (ResumoRecibo) and marks it processed; undoes that.
#include <QHash>
#include <QList>
#include <QString>
#include <QVariantList>
#include <memory>

struct PayrollContext;
class RetencaoIRS;
namespace CalculoRecibo {
struct Codigo;
}
namespace Direitos {
struct Factos;
}

class clsProcessaRecibo {
public:
  explicit clsProcessaRecibo(const PayrollContext &ctx);
  ~clsProcessaRecibo();
  QString MsgErro() const { return msgErro_; }

  // Each entry point is refused, changing nothing, when `utilizador` may not
  // work the pay slips (DireitoRecibos).

  // One open slip, in one transaction (a savepoint inside the caller's).
  bool ProcessaReciboRecl(const Direitos::Factos &utilizador, int idRecibo);
  // Every open slip of the period, read and written set-based, in one
  // transaction; *processados receives the count.
  bool ProcessaPeriodo(const Direitos::Factos &utilizador, short periodo, int *processados = nullptr);
  // The slips a generation run has just written in the caller's transaction,
  // which holds the period: `ids` the new slips, written processed
  // (GeracaoRecibos::Lote::setEstado). The computed lines, summaries and
  // states are those ProcessaPeriodo makes.
  bool ProcessaGerados(const Direitos::Factos &utilizador, short periodo, const QList<int> &ids,
                       int *processados = nullptr);
  // Back to open: computed lines, summary and prize marks undone.
  bool AnulaReciboProcessado(const Direitos::Factos &utilizador, int idRecibo);

private:
  // `perdido`: the message when every slip `filtro` selected before the
  // period was held has been processed by another workstation meanwhile;
  // `gerados`: the slips just generated, which the filter must select.
  bool processa(short periodo, const QString &filtro, const QVariantList &parametros, const QString &perdido,
                int *processados, const QList<int> *gerados = nullptr);
  bool processaPasso(const QList<int> &ids, const QHash<int, CalculoRecibo::Codigo> &codigos);
  bool falha(const QString &m);

  const PayrollContext &ctx_;
  QString msgErro_;
  // The IRS tables, read once by the first processing of this object.
  std::unique_ptr<RetencaoIRS> irs_;
};
