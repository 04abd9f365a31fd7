#pragma once
// The Generate and Redo runs of a processing period: select what needs a
// slip, generate every slip, and keep all of them or none (one transaction on
// the run's own connection). Engine code: the pay-run dialog drives it and
// shows its result.
#include "LinhasEntrada.h"
#include "clsDadosGerarRecibos.h"
#include "clsDadosRefazerRecibos.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

struct PayrollContext;
class clsPeriodo;
class clsProcessaRecibo;
namespace Direitos {
struct Factos;
}

// What a run did.
struct ResultadoExecucao {
  bool ok = false;     // committed, or nothing to do
  bool vazio = false;  // the selection was empty: nothing written, mensagem holds the notice
  int recibos = 0;     // slips generated or redone
  int processados = 0; // of them, processed in the same run (setProcessamento)
  QString mensagem;    // the failure (the engine's own text) or the notice
};

class ExecucaoRecibos {
public:
  // ctx.AdoCn is the run's own connection; no transaction may be open on it.
  explicit ExecucaoRecibos(const PayrollContext &ctx);
  ~ExecucaoRecibos();

  // Called between slips (never inside a question): slips done, total, the
  // employee number being worked on.
  using Progresso = std::function<void(int feitos, int total, const QString &codPessoa)>;
  void setProgresso(Progresso p);
  // The working date the hours rows and the lines' control date carry
  // (today unless set).
  void setDataTrabalho(const QDate &d) { dataTrabalho_ = d; }
  // Processing right after generation: the slips a run makes are processed
  // by `p` before the run ends, in its transaction
  // (clsProcessaRecibo::ProcessaGerados); a slip that cannot be processed
  // keeps nothing of the run. Null (the default): the slips are left open.
  void setProcessamento(clsProcessaRecibo *p) { processa_ = p; }
  // Asked when a statement of the prizes fails: true runs it again, false
  // ends the run with no message of its own (LinhasEntrada::setRepete).
  // Unset (the default): the failure ends the run with its text.
  void setRepete(LinhasEntrada::Repete r) { repete_ = std::move(r); }

  // Both refused, writing nothing, when `utilizador` may not work the pay
  // slips (DireitoRecibos).
  ResultadoExecucao gerar(const Direitos::Factos &utilizador, const clsPeriodo &periodo,
                          const clsDadosGerarRecibos &opcoes, bool custos);
  ResultadoExecucao refazer(const Direitos::Factos &utilizador, const clsPeriodo &periodo,
                            const clsDadosRefazerRecibos &opcoes, bool custos);

private:
  QDate diaOuHoje(const QString &registo) const;
  const PayrollContext &ctx_;
  Progresso progresso_;
  QDate dataTrabalho_;
  clsProcessaRecibo *processa_ = nullptr;
  LinhasEntrada::Repete repete_;
};
