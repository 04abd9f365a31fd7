#pragma once
// The production's own parts, shared by its files: what a run reads (clsFazReclassLeitura.cpp), how each
// employee is computed (clsFazReclassCalculo.cpp), and the run's steps, its selection and its writing
// (clsFazReclassProducao.cpp). Included by those files only.
#include "clsFazReclass.h"

#include "payroll/Fracao.h"
#include "payroll/LeituraValores.h"
#include "payroll/PayrollContext.h"
#include "payroll/clsCalculo.h"
#include "payroll/clsDadosPessoa.h"
#include "payroll/clsPeriodo.h"
#include "payroll/clsProcessaDiasHoras.h"
#include "payslips/GeracaoRecibos.h"
#include "payslips/clsFinalRecibo.h"
#include "platform/db/DbConnection.h"
#include "platform/db/InsercaoLotes.h"
#include "platform/db/LeituraDireta.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <algorithm>
#include <array>
#include <map>
#include <memory>
#include <optional>
#include <tuple>
#include <unordered_map>
#include <vector>

using namespace LeituraValores;
using GeracaoRecibos::Ficha;

namespace ProducaoReclass {

// A pay code as the lines take it.
struct Codigo {
  int id = 0;
  QString cod;
  Money coeficiente, divisorFixo, valor;
  int base = 0, divisor = 0, factor = 0;
  bool naoEditaUnitario = false; // FLAG1: the unit value may not be edited
};

// A cost centre's pay codes: for its worked hours and for its holiday hours.
struct CentroCusto {
  std::array<int, 10> horas{};
  std::array<int, 4> ferias{};
};

// A line of a schedule's day: its part of the day and its times.
struct LinhaHorario {
  int seq = 0;
  QString ini, fim;
};

// An absence or a holiday of the period.
struct Ausencia {
  QDate dia;
  bool parcial = false; // part of the day
  Money horas;          // of a part-day one
  Money horasDia;       // the daily hours kept with it
  QString inicio;       // "HH:MM" of a part-day one, may be empty
  bool descontada = false;
  int idTipo = 0;
};

// The normal work-plan lines of an employee on one cost centre, part of the
// day and weekday, counted; `fora` when their days are company calendar
// days or days of a whole-day absence or holiday.
struct GrupoPlano {
  int idCCusto = 0;
  short parte = 0; // 0 whole day, 1 or 2 that part of the schedule
  int dia = 0;     // weekday, 1 Sunday to 7 Saturday
  bool fora = false;
  int linhas = 0;
};

// A normal line of a work-plan day that has a part-day absence or holiday.
struct LinhaPlano {
  QDate dia;
  int idCCusto = 0;
  short parte = 0;
};

// An employee's overtime on one cost centre: first hours, second hours and
// the hours beyond two.
struct Extra {
  int idCCusto = 0;
  std::array<Money, 3> horas;
};

// A normal work-plan line of the employee: its day, cost centre and part of the day, and whether the day gives no
// worked hours (a company calendar day, a day of a whole-day absence or holiday).
struct LinhaNormal {
  QDate dia;
  int idCCusto = 0;
  short parte = 0;
  bool fora = false;
};

// A row of the work table: kind, cost centre, hours and reference days (none set: `semDiasRef`), the day, the part
// of the day of a work-plan line and the employee's schedule for those.
struct Linha {
  short tipo = 0;
  int idCCusto = 0;
  Money horas;
  int nDiasRef = 0;
  QDate dia;
  short periodo = 0;
  int idHorario = 0;
  bool semDiasRef = false;
};

// Hours by kind and cost centre.
struct HoraCentroCusto {
  short Tipo = 0;
  int IdCCusto = 0;
  Money Horas;
  Money NDiasRef;
};

// A line of the reclassified slip.
struct LinhaReclassificacao {
  int IdCodRem = 0;
  QString CodRem;
  int IdCCusto = 0;
  int IdCategoria = 0;
  Money NDiasRecl, NHorasRecl, VUniRecl, VTotalRecl, Coeficiente;
  bool NotEditValUnit = false;
};

// An employee produced: who, under which header, and the lines.
struct Produzido {
  const Ficha *ficha = nullptr;
  int idReciboReclass = 0; // of an existing header (redo); set after the insert for a new one
  int numero = 0;
  std::vector<LinhaReclassificacao> linhas;
};

// The steps of an employee's run, in their order, numbered from 1.
enum Passo {
  PassoPreparar = 1,
  PassoVerificar,
  PassoDadosFuncionario,
  PassoDiasHoras,
  PassoCalculos,
  PassoCabecalho,
  PassoAfectacao,
  PassoVencimentoBase,
  PassoCentrosCusto,
  PassoHorasExtra,
  PassoGravarLinhas,
  NumeroPassos = PassoGravarLinhas
};

inline int minutos(const QString &t, bool &ok) {
  const QString s = t.trimmed();
  ok = s.size() == 5 && s.at(2) == QLatin1Char(':');
  if (!ok)
    return 0;
  bool a = false, b = false;
  const int h = s.left(2).toInt(&a), m = s.mid(3, 2).toInt(&b);
  ok = a && b;
  return h * 60 + m;
}

// The weekday numbering of the schedules: 1 Sunday to 7 Saturday.
inline int diaSemana(const QDate &d) {
  return d.dayOfWeek() % 7 + 1;
}

inline Money doisDecimais(Money m) {
  return m.rounded(2, Money::Rounding::HalfUp);
}

// The header of a reclassified slip as it is written.
struct LinhaCabecalho {
  const Produzido &p;
  short periodo;
  const QString &ini, &fim, &user, &hoje;
};

// A line of Reclassificado as it is written.
struct LinhaGravada {
  const Produzido &p;
  const LinhaReclassificacao &l;
  short periodo;
  const QString &ini, &fim, &user, &hoje;
};

} // namespace ProducaoReclass

using namespace ProducaoReclass;

// Everything the run reads, once for all its employees.
struct clsFazReclass::Dados {
  QHash<int, Codigo> codigos;
  QHash<qint64, Money> fixas; // the employee's standing value of a code, by (employee, code)
  QHash<int, CentroCusto> centros;
  QHash<int, QHash<int, QList<LinhaHorario>>> horarios; // by schedule, then weekday
  QSet<QDate> calendario;
  QHash<int, QList<Ausencia>> faltas, ferias;
  QHash<int, int> centroTipoFalta;
  QHash<int, QList<GrupoPlano>> grupos;
  QHash<int, QList<LinhaPlano>> parciais;
  QHash<int, QList<LinhaNormal>> normais; // every normal line of the employee read on his own
  QHash<int, QList<Extra>> extras;

  static qint64 chave(int idPessoa, int idCodRem) { return (qint64(idPessoa) << 32) | quint32(idCodRem); }
  const Codigo *codigo(int id) const {
    const auto it = codigos.constFind(id);
    return it == codigos.constEnd() ? nullptr : &*it;
  }
  // The schedule's hours of a weekday, or of one part of it: the sum of its
  // lines' end minus start; no lines, no hours. Each schedule, weekday and
  // part the employees' work plans ask is summed once for the run, before the
  // employees are computed (on several threads, which only read the sums).
  std::unordered_map<quint64, std::pair<bool, Money>> horasDia;
  static quint64 chaveHorario(int idHorario, int dia, int parte) {
    return (quint64(quint32(idHorario)) << 32) | (quint64(quint16(dia)) << 16) | quint16(parte);
  }
  void preparaHorario(int idHorario, int dia, int parte) {
    const quint64 k = chaveHorario(idHorario, dia, parte);
    if (horasDia.count(k) == 0) {
      Money h;
      const bool algum = somaHorario(idHorario, dia, parte, h);
      horasDia.emplace(k, std::pair{algum, h});
    }
  }
  bool horasHorario(int idHorario, int dia, int parte, Money &horas) const {
    const auto it = horasDia.find(chaveHorario(idHorario, dia, parte));
    if (it == horasDia.end())
      return somaHorario(idHorario, dia, parte, horas);
    horas = it->second.second;
    return it->second.first;
  }
  bool somaHorario(int idHorario, int dia, int parte, Money &horas) const {
    const QList<LinhaHorario> ls = horarios.value(idHorario).value(dia);
    int total = 0;
    bool algum = false;
    for (const LinhaHorario &l : ls) {
      if (parte > 0 && l.seq != parte)
        continue;
      bool a = false, b = false;
      const int f = minutos(l.fim, a), i = minutos(l.ini, b);
      if (a && b)
        total += f - i;
      algum = true;
    }
    horas = Money::fromInt(total).divide(60).value_or(Money());
    return algum;
  }
};

// One run of the production, step by step: the selection, in one transaction that only reads;
// then each employee taken through the steps of his run in a transaction of his own, one after another in their order,
// his data and inputs read and his figures worked out there. An employee refused or failed is logged, and the run goes
// on with the next.
struct clsFazReclass::Producao {
  Producao(clsFazReclass &e, const Pedido &pedido, DbConnection &cn);

  bool recusa(const QString &m) {
    e.messagem_ = m;
    return false;
  }
  // A read that failed: the database's description of it.
  bool falhaLeitura(const QString &porque = QString()) {
    erroLeitura = porque.isNull() ? cn.lastError() : porque;
    return false;
  }
  // A statement of the slip's header that failed.
  QString falhaCabecalho() const { return QStringLiteral("ACTUALIZAR RECIBO:") + cn.lastError(); }

  bool escolhe();
  bool carregaPeriodo();
  bool leCodigos();
  // The rest of the inputs, for the whole period at once: those of the hours by cost centre, then those of the pay.
  bool leHoras() {
    return leCentros() && leHorarios() && leCalendario() && leTiposFalta() && leFaltas() && leFerias() && lePlanos();
  }
  // The period's first and last days, and the employee being read on his own.
  QVariantList doPeriodo() const {
    QVariantList v{ini, fim};
    if (soPessoa)
      v << soPessoa;
    return v;
  }
  void mudaPedido(bool bNovo, int VBaseID, int FeriasID, const std::array<int, 3> &he);
  // Who writes.
  QString user;

  clsFazReclass &e;
  // The caller's context on the engine's connection.
  const PayrollContext ctx;
  Pedido pedido;
  DbConnection &cn;
  // The employee whose inputs are being read.
  int soPessoa = 0;
  QString erroLeitura;
  const short numPeriodo;
  // Loaded once the period is held (carregaPeriodo), or the caller's (PP).
  std::optional<clsPeriodo> periodoCarregado;
  const clsPeriodo *periodoDado = nullptr;
  const clsPeriodo &periodo() const { return periodoDado ? *periodoDado : *periodoCarregado; }
  std::array<int, 3> extras;
  std::vector<Ficha> fichas;
  std::vector<const Ficha *> escolhidas;
  std::vector<Ficha> avulsa;
  Dados d;
  const Codigo *base = nullptr;
  QString ini, fim;
  // An employee computed: the step of his run that failed (0 none) and why, and what each step logged.
  struct Resultado {
    bool ok = false;
    int passo = 0;
    QString erro;
    // A statement that failed at that step, and the step's number for it (0 when none).
    bool falhou = false;
    int numero = 0;
    std::vector<std::pair<int, QString>> ditos;
    std::vector<LinhaReclassificacao> linhas;
    // His computation, kept from his reading to the step that writes the work table and reads its summary; why his
    // overtime could not be read, told at its step.
    std::shared_ptr<Calculo> calculo;
    QString erroExtras;
  };
  std::vector<Resultado> resultados;
  // An employee's run, inside the caller's transaction: true when his slip was written; else why, and whether what
  // was written must be undone. `f` and `r` are his of the run's choice; an employee it did not choose (`f` null) is
  // read for himself at his steps.
  bool passos(int idPessoa, Resultado &r, QString &m, bool &grave);
  // The work table dropped and made again on the connection, inside the caller's transaction.
  bool preparaTabela(QString &erro);

private:
  struct Planos;
  bool leCentros();
  bool leFixas();
  bool leHorarios();
  bool leCalendario();
  bool leTiposFalta();
  bool leFaltas();
  bool leFerias();
  bool lePlanos();
  bool leExtras();
  void calculaUm(clsProcessaDiasHoras &h, const Ficha *f, Resultado &r);
  // His hours by cost centre at their step: the rows into the work table, their summary read from it and checked,
  // then the pay spread by that summary.
  void afecta(Resultado &r);
  bool gravaApoio(int idPessoa, const std::vector<Linha> &rows);
  // One employee's own reading and computation, in his transaction.
  void leUm(const Ficha *f, Resultado &r);
  // The employee's data, read at his step "Processar Dados Funcionário" (into `avulsa`).
  bool leAvulso(int idPessoa, QString &erro);
  bool aindaPorFazer(int idPessoa, Produzido &p, bool &aberto, QString &recusa, QString &erro);
  bool gravaNovo(Produzido &p, QString &erro);
  bool reescreve(const Produzido &p, QString &erro);
  bool gravaLinhas(const Produzido &p, QString &erro);
  // The header of a produced slip as it is written.
  LinhaCabecalho cabecalhoDe(const Produzido &p) const { return LinhaCabecalho{p, numPeriodo, ini, fim, user, hoje}; }

  const std::vector<ColunaLote<LinhaCabecalho>> colunasCab;
  // The lines' writing, kept from one employee to the next; made again after a failed write.
  std::optional<InsercaoLinhas<LinhaGravada>> insercao;
  // The server's day of the employee's transaction, which dates his slip and stamps its rows.
  QString hoje;
};
