#pragma once
// Every day and hour figure of one employee in one date range (as a rule a
// processing period): calendar and working days and hours, absences by kind,
// holidays, days and hours to discount, complete working days, meal-allowance
// days and the attendance percentage. One call of CarregaHorasDias loads them.
// A run over many employees reads the range once for all of them (CarregaDadosPeriodo).
#include "clsProcessaHorasPessoa.h"
#include "platform/sys/Money.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <memory>
#include <optional>

class DbConnection;
class clsDadosPessoa;
class clsDadosEmpresa;
struct PayrollContext;

class clsProcessaDiasHoras {
public:
  explicit clsProcessaDiasHoras(const PayrollContext &ctx);
  ~clsProcessaDiasHoras();

  Money DiasMes() const { return diasMes_; }
  Money HorasIndicadasDescontar() const { return hp_ ? hp_->HorasIndicadasDescontar() : Money(); }
  bool FaltasComRem() const { return faltasComRem_; }
  void setFaltasComRem(bool v) { faltasComRem_ = v; }
  QString MsgErro() const { return msgErro_; }
  void setMsgErro(const QString &v) { msgErro_ = v; }
  Money Assiduidade() const { return assiduidade_; }
  void setAssiduidade(Money v) { assiduidade_ = v; }
  Money HorasFerias() const { return hp_ ? hp_->HorasFerias() : Money(); }
  Money DiasFerias() const { return hp_ ? hp_->DiasFerias() : Money(); }
  Money HorasFaltasMesCompleto() const { return horasFaltasMesCompleto_; }
  Money HorasFaltasNaoDescontadas() const { return hp_ ? hp_->HorasFaltasNaoDescontadas() : Money(); }
  Money HorasFaltasInJust() const { return hp_ ? hp_->HorasFaltasInJust() + hp_->HorasFaltasInJustFS() : Money(); }
  Money HorasFaltasJust() const { return hp_ ? hp_->HorasFaltasJust() : Money(); }
  Money DiasFaltasMesCompleto() const { return diasFaltasMesCompleto_; }
  int DiasFaltasNaoDescontadas() const { return hp_ ? hp_->DiasFaltasNaoDescontadas() : 0; }
  Money DiasFaltasInJust() const { return hp_ ? hp_->DiasFaltasInJust() + hp_->DiasFaltasInJustFS() : Money(); }
  Money DiasFaltasJust() const { return hp_ ? hp_->DiasFaltasJust() : Money(); }
  int DiasSubRefeicao() const { return diasSubRefeicao_; }
  Money HorasDescontar() const { return horasDescontar_; }
  Money DIASDESCONTAR() const { return diasDescontar_; }
  int DiasUteisCompletos() const { return diasUteisCompletos_; }
  Money HorasUteisSemfaltas() const { return horasUteisSemfaltas_; }
  Money DiasUteisSemfaltas() const { return diasUteisSemfaltas_; }
  const clsDadosPessoa *Pessoa() const { return pessoa_; }
  void setPessoa(const clsDadosPessoa *p) { pessoa_ = p; }
  Money HorasUteisPeriodo() const { return horasUteisPeriodo_; }
  int DiasUteisPeriodo() const { return diasUteisPeriodo_; }
  Money HorasPeriodo() const { return horasPeriodo_; }
  int DiasPeriodo() const { return diasPeriodo_; }
  Money HorasDia() const { return horasDia_; }
  QDate DataFinal() const { return dataFinal_; }
  void setDataFinal(const QDate &d) { dataFinal_ = d; }
  QDate DataInicial() const { return dataInicial_; }
  void setDataInicial(const QDate &d) { dataInicial_ = d; }
  int PessoaID() const { return pessoaID_; }
  void setPessoaID(int v) { pessoaID_ = v; }
  DbConnection *AdoCn() const { return cn_; }
  void setAdoCn(DbConnection *cn) { cn_ = cn; }

  // Loads every figure for the employee (already loaded) and the range.
  // False with MsgErro when the range is reversed or the data cannot be read.
  bool CarregaHorasDias(const clsDadosPessoa &pessoa, const QDate &inicio, const QDate &fim);
  // Reads once, for a run over many employees, what the range holds for all of
  // them: the company calendar, the absences, the holidays and the meal
  // movements. Every later CarregaHorasDias over the same range takes them from
  // memory instead of reading them for each employee; without it each call
  // reads them afresh, as a window working on one employee wants. False with
  // MsgErro when the database fails.
  bool CarregaDadosPeriodo(const QDate &inicio, const QDate &fim);
  // Takes what outro's CarregaDadosPeriodo read (shared, not copied), to
  // compute employees on another thread: from then on CarregaHorasDias works
  // from memory alone and refuses a range the period does not cover rather
  // than reading the database. False when outro read no period.
  bool PartilhaPeriodo(const clsProcessaDiasHoras &outro);

private:
  struct Periodo;
  struct Contas;
  // CarregaHorasDias's steps: the range asked for, the period's days and
  // hours, the absences' figures.
  bool confereIntervalo(const clsDadosPessoa &pessoa, const QDate &inicio, const QDate &fim);
  void diasDoPeriodo(const clsDadosEmpresa &empresa, const clsDadosPessoa &pessoa, Money &h, Contas &c);
  void faltasDoPeriodo(const clsDadosEmpresa &empresa, const clsDadosPessoa &pessoa, Money h, Contas &c);
  // Net meal-allowance days the employee's pay movements remove; a failure
  // is reported through ok.
  int AcertoSubRefeicao(const QDate &inicio, const QDate &fim, bool &ok);
  // The same for one employee or, with idPessoa empty, for every employee
  // with movements in the range.
  bool LeAcertos(const QDate &inicio, const QDate &fim, std::optional<int> idPessoa, QHash<int, int> &acertos);

  Money diasMes_;
  bool faltasComRem_ = false;
  QString msgErro_;
  Money assiduidade_, horasFaltasMesCompleto_, diasFaltasMesCompleto_;
  int diasSubRefeicao_ = 0;
  Money horasDescontar_, diasDescontar_;
  int diasUteisCompletos_ = 0;
  Money horasUteisSemfaltas_, diasUteisSemfaltas_;
  const clsDadosPessoa *pessoa_ = nullptr;
  Money horasUteisPeriodo_;
  int diasUteisPeriodo_ = 0;
  Money horasPeriodo_;
  int diasPeriodo_ = 0;
  Money horasDia_;
  QDate dataFinal_, dataInicial_;
  int pessoaID_ = 0;
  const PayrollContext *ctx_;
  DbConnection *cn_;
  std::unique_ptr<clsProcessaHorasPessoa> hp_;
  // What CarregaDadosPeriodo read for the run.
  std::shared_ptr<const Periodo> periodo_;
  bool soMemoria_ = false; // PartilhaPeriodo: never read the database
};
