#pragma once
// Building pay slips: each slip's header (RecibosReclass), the slip itself
// with the employee's pay snapshot (Recibos), its hours row (HorasRecibo) and
// its input lines (RemReciboRecl), computed in memory and written in batches.
//
// The Generate and Redo runs put a whole period's slips through one Lote; the
// single-slip engine (clsGerirRecibo) puts one slip through a Lote of its own.
// Both build every row with the same code, so a slip is the same whichever
// way it was made. Works inside the caller's transaction and never opens,
// commits or rolls back one.
#include "LinhasEntrada.h"
#include "payroll/clsDadosPessoa.h"
#include "platform/sys/Money.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <array>
#include <functional>
#include <memory>
#include <span>
#include <utility>
#include <vector>

struct PayrollContext;
class clsPeriodo;
class clsProcessaDiasHoras;

namespace GeracaoRecibos {

// A run's slips are read, computed and written this many at a time: the
// employees' pay data and the sources of their input lines, generation's
// hours rows and input lines, and processing's slips, their input lines,
// computed lines and summaries are held a step at a time.
int recibosPorPasso();
// While one lives, runs take `n` slips a step: the rows a run writes in many
// steps can be compared with those it writes in one.
class PassoDeRecibos {
public:
  explicit PassoDeRecibos(int n);
  ~PassoDeRecibos();
  PassoDeRecibos(const PassoDeRecibos &) = delete;
  PassoDeRecibos &operator=(const PassoDeRecibos &) = delete;

private:
  int anterior_;
};

// An employee as a run chooses him: his status, his number and name; not
// his pay data, which the run reads a step of slips at a time.
struct Candidato {
  int idPessoa = 0;
  QString numeroPessoa, nome; // as the pay data has them
  bool temStatus = false;
  QString processaStatus; // Status.ProcessaStatus, trimmed
  int idCodRemStatus = 0;
  Money percComplemento;
  bool numerico = false; // the employee number is a whole number,
  qint64 chave = 0;      // this one

  // "12 - Ana Silva" (clsDadosPessoa::Identificacao).
  QString quem() const;
  // The employee number read as a number, for ordering and ranges; false
  // when it is not a whole number.
  bool numero(qint64 &n) const;
};

// An employee as a slip takes him: the same, with his pay data.
struct Ficha : Candidato {
  explicit Ficha(const PayrollContext &ctx) : pessoa(ctx) {}
  clsDadosPessoa pessoa;
};

// Reads, with one statement, the employees whose row meets `condicao` (SQL
// over PESSOA, the employee's row, and ST, his status; bound parameters; empty
// for all), in employee-number order (numbers compared as numbers).
bool LeFichas(const PayrollContext &ctx, const QString &condicao, const QVariantList &parametros,
              std::vector<Ficha> &fichas, QString &erro);
// The same without their pay data.
bool LeCandidatos(const PayrollContext &ctx, const QString &condicao, const QVariantList &parametros,
                  std::vector<Candidato> &candidatos, QString &erro);

// What the caller asks of one slip.
struct Pedido {
  bool novo = true; // a new number and a new header; else the header `numero` is rewritten
  int numero = -1;  // the slip number (set by Lote::numera for new slips)
  short tipo = 0;   // 0 normal, else additional
  short status = 0; // Status.ProcessaStatus of the employee
  int idRemBase = 0;
  Money percentagem; // of the complement line (status 4), kept as Recibos.PercRemUnica
  std::array<int, 11> idRemExtra{};
  QString texto; // description of an additional slip
  bool manterData = false;
  QDate data; // the slip's registration date
  bool ignoraFaltas = false;
  bool ignoraNaoOficiais = false;
  bool custos = false; // cost-centre reclassification mode
};

class Lote {
public:
  // dataTrabalho: the working date (hours rows, lines' control date).
  Lote(const PayrollContext &ctx, const clsPeriodo &periodo, const QDate &dataTrabalho);
  ~Lote();

  // Gives `quantos` new slips the numbers that follow ConfigBase.NumUltRecibo
  // and stores the last of them there; fails (400) when a header already has
  // one of them. `primeiro` is the first number.
  bool numera(int quantos, int &primeiro);
  // Queues one slip; the ficha (or the candidate) must outlive grava(). Once
  // grava() has succeeded they may be let go of: the slips still point at
  // them, so from then on the batch reports no error (its messages name the
  // employee) and only ids() and tamanho() are read.
  void adiciona(const Ficha &ficha, const Pedido &pedido);
  // The same for an employee whose pay data grava() reads, a step of slips
  // at a time, and lets go of with the step.
  void adiciona(const Candidato &candidato, const Pedido &pedido);
  // The state the slips and their headers are written in: open (the
  // default), or processed when they are processed in the same transaction
  // before it ends (clsProcessaRecibo::ProcessaGerados).
  void setEstado(short estado) { estado_ = estado; }
  int tamanho() const { return int(recibos_.size()); }
  // Asked when a statement of the prizes fails (LinhasEntrada::setRepete).
  void setRepete(LinhasEntrada::Repete r) { repete_ = std::move(r); }

  // Called between slips with the slips done, the total and the employee number.
  using Progresso = std::function<void(int feitos, int total, const QString &codPessoa)>;
  // Writes every queued slip: the headers a step of slips at a time, the
  // slips of the whole run group by group (their ids in that order), then
  // the hours and lines a step at a time, many rows a statement. False with
  // ErroNum/ErroMsg, the failure's own text. A slip of its own that fails
  // is told to `progresso` as the one being worked on: a batched statement
  // the database refuses is undone back to a savepoint taken before it and
  // its slips written again one at a time, and the first that fails is the
  // one told (all written: the batch's failure stands as it was).
  bool grava(const Progresso &progresso = {});

  // The IdRecibo of each slip written, in the order queued.
  QList<int> ids() const;

  int ErroNum() const { return erroNum_; }
  QString ErroMsg() const { return erroMsg_; }

private:
  struct Recibo {
    const Candidato *quem;
    const clsDadosPessoa *pessoa; // the ficha's, or the step's while it is read
    Pedido pedido;
    int idRecibo = 0;
    bool doPasso = false;  // the pay data read with the step
    quint64 impressao = 0; // of the row first read for it (PostgreSQL; 0 on SQLite)
  };
  bool falha(int num, const QString &msg);
  // The slip at `i` fails: told to the progress as the one being worked on.
  bool falhaEm(size_t i, int num, const QString &msg);
  size_t indiceDe(const Recibo *r) const { return size_t(r - recibos_.data()); }
  bool lePasso(size_t inicio, size_t fim);
  void soltaPasso();
  bool gravaCabecalhos();
  bool reescreveCabecalhos(const QStringList &nomes, const QStringList &tipos,
                           const std::vector<std::pair<const Recibo *, QVariantList>> &existentes);
  bool reescreve(const QStringList &nomes, const QStringList &tipos,
                 std::span<const std::pair<const Recibo *, QVariantList>> existentes);
  bool gravaRecibos();
  bool leIds();
  bool gravaHorasELinhas(const Progresso &progresso);
  struct Calculado;
  bool gravaHorasDoPasso(std::vector<Calculado> &calculados, int passo, int fimPasso, const QStringList &colunas,
                         LinhasEntrada &linhas, const Progresso &progresso, int &feitos);

  const PayrollContext &ctx_;
  const clsPeriodo &periodo_;
  QDate dataTrabalho_;
  std::vector<Recibo> recibos_;
  // The pay data of the step's slips queued without it, ordered by IdPessoa,
  // and the slips it was read for.
  std::vector<clsDadosPessoa> passo_;
  size_t passoInicio_ = 0, passoFim_ = 0;
  short estado_ = 0;
  const Progresso *progresso_ = nullptr; // grava()'s, while it runs
  int erroNum_ = 0;
  QString erroMsg_;
  LinhasEntrada::Repete repete_;
};

// A figure of the hours row (HorasRecibo) that the period's days and hours
// give: its column and its value before rounding to the quantity decimals.
// Generation writes them with the slip's own columns; the recalculation of
// the year's hours rewrites them alone.
struct FiguraHoras {
  const char *coluna;
  Money (*valor)(const clsProcessaDiasHoras &);
};
std::span<const FiguraHoras> figurasHoras();

// An amount as the batched writes take it: bound as a number, not as text the
// engine parses again. A whole number as an integer, anything else of up to
// 15 digits as the nearest double (both engines store exactly the amount), a
// larger one as its text.
QVariant valorLote(Money m);

// The numbers as a list for an IN ( ... ) written by the program itself, in
// pieces of at most `porPedaco` numbers.
QStringList listasIds(QList<int> ids, int porPedaco = 2000);

} // namespace GeracaoRecibos
