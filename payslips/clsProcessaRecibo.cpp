#include "clsProcessaRecibo.h"

#include "CalculoRecibo.h"
#include "DireitoRecibos.h"
#include "GeracaoRecibos.h"
#include "TiposRecibo.h"
#include "clsFinalRecibo.h"
#include "payroll/FiltroIds.h"
#include "payroll/Fracao.h"
#include "payroll/LeituraValores.h"
#include "payroll/PayrollContext.h"
#include "payroll/RetencaoIRS.h"
#include "platform/db/DbConnection.h"
#include "platform/db/InsercaoLotes.h"
#include "platform/db/LeituraDireta.h"
#include "platform/sys/EmParalelo.h"

#include <QHash>
#include <QMap>
#include <QSqlQuery>
#include <QVector>
#include <algorithm>
#include <cstdlib>
#include <optional>

using LeituraValores::decimal;
using LeituraValores::decimalDe;

using CalculoRecibo::Calculo;
using CalculoRecibo::Codigo;
using CalculoRecibo::Entrada;
using CalculoRecibo::Linha;
using CalculoRecibo::Processado;
using CalculoRecibo::Recibo;

namespace {

QString identifica(const QVariant &cod, const QVariant &nome) {
  return QStringLiteral("%1 - %2").arg(cod.toString().trimmed(), nome.toString().trimmed());
}

bool sim(const QVariant &v) {
  return v.toInt() == 1;
}

// A pay-code flag: set at 1, or at -1 (the yes of a file database).
bool marcado(const QVariant &v) {
  return std::abs(v.toInt()) == 1;
}

// The ids of the slips `filtro` selects (Recibos R), in order.
bool leIds(DbConnection &cn, const QString &filtro, const QVariantList &p, QList<int> &ids, QString &erro) {
  LeituraDireta q(cn, QStringLiteral("SELECT R.IdRecibo FROM Recibos R WHERE %1 ORDER BY R.IdRecibo").arg(filtro), p);
  while (q.next())
    ids << q.value(0).toInt();
  erro = q.erro();
  return q.ok();
}

// The slips of a step to process, in one statement whatever their number:
// those of `dos` (the slips of a range of ids that are not among them passed
// over).
bool leRecibos(DbConnection &cn, const FiltroIds &dos, QVector<Recibo> &recibos, QString &erro) {
  const QString filtro = dos.condicao(QStringLiteral("R.IdRecibo"));
  const QString sql = QStringLiteral(
      "SELECT R.IdRecibo, R.NumRecibo, R.CodPessoa, R.NomePessoa, R.DataIniPeriodo, R.IgnoraFaltas, R.VencBase, "
      "R.VencHora, R.DescontoHora, R.TaxaSSPessoa, R.TaxaSSEmpresa, "
      "CASE WHEN R.TabelaSS IN (SELECT IdSegSocial FROM SegSocial) THEN 1 END, R.TitulaIRS, R.FilhosIRS, "
      "R.IdTabIRS, R.CasRecibo, R.DefRecibo, R.PenRecibo, R.FARecibo, R.CDefRecibo, R.FilhosDefRecibo, "
      "R.TxAdicionalIRS, R.ValTxAdicionalIRS, R.ExternaPessoa, R.SujIvaPessoa, R.TxIVAPessoa, R.RetIRSPessoa, "
      "R.TxIRSPessoa, R.MinSSRecibo, R.MaxSSRecibo, R.SNSFBase, H.DiasDescontar, H.HorasDescontar, H.DiasFerias, "
      "CASE WHEN R.IdContrato IN (SELECT IdContrato FROM Contrato) THEN 1 END, R.R25IRSPessoa, R.R50IRSPessoa, "
      "R.SujMaxSSRecibo "
      "FROM Recibos R LEFT JOIN HorasRecibo H ON H.IdRecibo = R.IdRecibo WHERE %1 ORDER BY R.IdRecibo");
  LeituraDireta q(cn, sql.arg(filtro));
  if (!q.ok()) {
    erro = q.erro();
    return false;
  }
  QString textoInicio;
  QDate dataInicio;
  while (q.next()) {
    Recibo r;
    int i = 0;
    auto v = [&q, &i]() { return q.value(i++); };
    auto m = [&q, &i]() { return decimalDe(q, i++); };
    r.id = v().toInt();
    if (!dos.contem(r.id))
      continue;
    r.numero = v().toInt();
    const QVariant cod = v(), nome = v();
    r.funcionario = identifica(cod, nome);
    const QString inicio = v().toString().left(10);
    if (inicio != textoInicio) { // a period's slips share their start
      textoInicio = inicio;
      dataInicio = QDate::fromString(inicio, Qt::ISODate);
    }
    r.inicio = dataInicio;
    r.ignoraFaltas = sim(v());
    r.vencBase = m();
    r.vencHora = m();
    r.descontoHora = m();
    r.txSSPessoa = m();
    r.txSSEmpresa = m();
    r.temRegimeSS = !v().isNull();
    r.irs.funcionario = r.funcionario;
    r.irs.titulares = std::max(1, v().toInt());
    r.irs.dependentes = v().toInt();
    r.irs.idTabelaAntiga = v().toInt();
    r.irs.casado = sim(v());
    r.irs.deficiente = sim(v());
    r.irs.pensionista = sim(v());
    r.irs.fArmadas = sim(v());
    r.irs.conjugeDeficiente = sim(v());
    r.irs.dependentesDeficientes = v().toInt();
    r.opcaoIRS = v().toInt();
    r.taxaOpcaoIRS = m();
    r.externo = sim(v());
    r.sujeitoIVA = sim(v());
    r.txIVA = m();
    r.retemIRSExterno = sim(v());
    r.txIRSExterno = m();
    r.minSS = m();
    r.maxSS = m();
    r.referenciaArt99 = m();
    r.diasDescontar = m();
    r.horasDescontar = m();
    r.diasFerias = m();
    r.temContrato = !v().isNull();
    r.irsSobre25 = sim(v());
    r.irsSobre50 = sim(v());
    r.sujeitoMaximo = sim(v());
    recibos << r;
  }
  erro = q.erro();
  return q.ok();
}

// The discounted absences of the slips' periods by type, in one statement
// (the slips of `dos` as for leRecibos); the types of a slip in the order of
// their codes, the absences of no type last.
bool leAusencias(DbConnection &cn, const FiltroIds &dos, QVector<Recibo> &recibos, QString &erro) {
  const QString filtro = dos.condicao(QStringLiteral("R.IdRecibo"));
  const QString sql = QStringLiteral(
      "SELECT R.IdRecibo, T.IdTipoFalta, T.CodTipoFalta, T.DescTipoFalta, F.DuracaoFalta, F.NumHorasFalta, "
      "F.HoraDiaPessoa FROM Recibos R "
      "INNER JOIN Faltas F ON F.IdPessoa = R.IdPessoa AND F.DataFalta >= R.DataIniPeriodo AND "
      "F.DataFalta <= R.DataFimPeriodo "
      "LEFT JOIN TipoFalta T ON T.IdTipoFalta = F.IdTipoFalta "
      "WHERE %1 AND F.DescontaFalta = 1");
  LeituraDireta q(cn, sql.arg(filtro));
  if (!q.ok()) {
    erro = q.erro();
    return false;
  }
  QHash<int, qsizetype> indice;
  for (qsizetype i = 0; i < recibos.size(); ++i)
    indice.insert(recibos.at(i).id, i);
  // Of each slip, by type id (0: none).
  QHash<int, QMap<int, Recibo::Ausencia>> porTipo;
  while (q.next()) {
    const int id = q.value(0).toInt();
    if (!indice.contains(id))
      continue;
    const QVariant tipo = q.value(1);
    Recibo::Ausencia &a = porTipo[id][tipo.isNull() ? 0 : tipo.toInt()];
    if (!tipo.isNull()) {
      a.codigo = q.value(2).toString().trimmed();
      a.descricao = q.value(3).toString().trimmed();
    }
    // A whole day recorded without hours counts the employee's hours a day.
    Money horas = decimalDe(q, 5);
    if (q.value(4).toInt() == 0 && horas.isZero())
      horas = decimalDe(q, 6);
    a.horas += horas;
  }
  if (!q.ok()) {
    erro = q.erro();
    return false;
  }
  for (auto it = porTipo.cbegin(); it != porTipo.cend(); ++it) {
    QVector<Recibo::Ausencia> &lista = recibos[indice.value(it.key())].ausencias;
    for (const Recibo::Ausencia &a : it.value())
      lista << a;
    std::stable_sort(lista.begin(), lista.end(), [](const Recibo::Ausencia &a, const Recibo::Ausencia &b) {
      return std::make_pair(a.codigo.isEmpty(), a.codigo) < std::make_pair(b.codigo.isEmpty(), b.codigo);
    });
  }
  return true;
}

// The pay codes, read once: the lines name theirs by id.
bool leCodigos(DbConnection &cn, QHash<int, Codigo> &codigos, QString &erro) {
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT IdCodRem, CodRem, DescCodRem, DescReciboRem, TipoCodRem, SIRS, "
                                  "LimIsentoIRSRem, IsentoGlobalIRSRem, SSEGS, LimIsentoSSRem, IsentoGlobalSSRem, "
                                  "SjProgRem, SjProgTxRem, SIVA, CREF, CALQS, RVB FROM CodRemuneracoes"))) {
    erro = cn.lastError();
    return false;
  }
  while (q.next()) {
    Codigo c;
    int i = 0;
    auto v = [&q, &i]() { return q.value(i++); };
    auto m = [&]() { return decimal(v()); };
    const int id = v().toInt();
    c.codigo = v().toString().trimmed();
    const QString desc = v().toString().trimmed(), descRecibo = v().toString().trimmed();
    c.descricao = descRecibo.isEmpty() ? desc : descRecibo;
    c.tipoCodigo = v().toInt();
    c.sirs = v().toInt();
    c.limIsentoIRS = m();
    c.isentoUnitarioIRS = sim(v());
    c.ssegs = v().toInt();
    c.limIsentoSS = m();
    c.isentoUnitarioSS = sim(v());
    c.progressivo = marcado(v());
    c.taxaProgressivo = m();
    c.siva = marcado(v());
    c.cref = marcado(v());
    c.quotaSindical = marcado(v());
    c.vencimentoBase = marcado(v());
    codigos.insert(id, c);
  }
  return true;
}

// An input line's pay code, by its id (none when the id is null or names no code).
void codigoDa(Entrada &e, const QHash<int, Codigo> &codigos, const QVariant &id) {
  const auto c = id.isNull() ? codigos.constEnd() : codigos.constFind(id.toInt());
  e.temCodigo = c != codigos.constEnd();
  if (e.temCodigo)
    static_cast<Codigo &>(e) = *c;
}

// The input lines of the slips read, found by the slips' ids rather than by
// joining the slips again: a period's slips, their ids packed close together,
// are read as the range of ids they span (the lines of other slips in it
// passed over), which a server reads along the lines' index of slips in one
// pass, whatever it knows yet of slips just written.
bool leEntradas(DbConnection &cn, const QHash<int, Codigo> &codigos, const QVector<Recibo> &recibos,
                QVector<Entrada> &entradas, QString &erro) {
  if (recibos.isEmpty())
    return true;
  QList<int> ids;
  ids.reserve(recibos.size());
  for (const Recibo &r : recibos)
    ids << r.id;
  const FiltroIds dosRecibos(ids);
  const QString sql = QStringLiteral(
      "SELECT L.IdRecibo, L.TipoRem, L.NumLinhaRem, L.VALBASE, L.QtDias, L.QtHoras, L.ValorUnit, L.ValorEfectivo, "
      "L.Coeficiente, L.IdCodRem FROM RemReciboRecl L WHERE %1 "
      "ORDER BY L.IdRecibo, L.TipoRem, L.NumLinhaRem, L.IdRemRecRecl");
  LeituraDireta q(cn, sql.arg(dosRecibos.condicao(QStringLiteral("L.IdRecibo"))));
  if (!q.ok()) {
    erro = q.erro();
    return false;
  }
  while (q.next()) {
    Entrada e;
    int i = 0;
    auto v = [&q, &i]() { return q.value(i++); };
    auto m = [&q, &i]() { return decimalDe(q, i++); };
    e.idRecibo = v().toInt();
    if (!dosRecibos.contem(e.idRecibo))
      continue;
    e.tipoRem = v().toInt();
    e.numLinha = v().toInt();
    e.valBase = v().toInt();
    e.qtDias = m();
    e.qtHoras = m();
    e.valorUnit = m();
    e.valorEfectivo = m();
    e.coeficiente = m();
    codigoDa(e, codigos, v());
    entradas << e;
  }
  erro = q.erro();
  return q.ok();
}

QVariant dv(Money m) {
  return GeracaoRecibos::valorLote(m);
}

// A computed line with the slip it belongs to.
struct LinhaDoRecibo {
  int idRecibo;
  const Linha &l;
};
using Lr = const LinhaDoRecibo &;

// A computed line as LinhasRecibos keeps it.
const ColunaLote<LinhaDoRecibo> colunasLinha[] = {
    {"IdRecibo", [](Lr r) -> QVariant { return r.idRecibo; }},
    {"NumLinha", [](Lr r) -> QVariant { return r.l.numLinha; }},
    {"CodRemLinha", [](Lr r) -> QVariant { return r.l.codigo; }},
    {"CodRemRealLinha",
     [](Lr r) -> QVariant { return r.l.codigoReal.isEmpty() ? QVariant() : QVariant(r.l.codigoReal); }},
    {"DescRemLinha", [](Lr r) -> QVariant { return r.l.descricao; }},
    {"TipoRemLinha", [](Lr r) -> QVariant { return r.l.tipoRem; }},
    {"TipoDescontoLinha", [](Lr r) -> QVariant { return r.l.tipoDesconto; }},
    {"SujSS", [](Lr r) -> QVariant { return r.l.sujSS; }},
    {"SujIVA", [](Lr r) -> QVariant { return r.l.sujIVA ? 1 : 0; }},
    {"Art99", [](Lr r) -> QVariant { return r.l.art99 ? 1 : 0; }},
    {"LCRef", [](Lr r) -> QVariant { return r.l.cartaoRefeicao ? 1 : 0; }},
    {"DiasRem", [](Lr r) -> QVariant { return dv(r.l.dias); }},
    {"HorasRem", [](Lr r) -> QVariant { return dv(r.l.horas); }},
    {"ValDiaRem", [](Lr r) -> QVariant { return dv(r.l.valorDia); }},
    {"ValorRem", [](Lr r) -> QVariant { return dv(r.l.valor); }},
    {"DescFaltasRem", [](Lr r) -> QVariant { return dv(r.l.descFaltas); }},
    {"ValSujIRS", [](Lr r) -> QVariant { return dv(r.l.sujIRS); }},
    {"ValIsentoIRS", [](Lr r) -> QVariant { return dv(r.l.isentoIRS); }},
    {"ValSujSS", [](Lr r) -> QVariant { return dv(r.l.sujSS_); }},
    {"ValIsentoSS", [](Lr r) -> QVariant { return dv(r.l.isentoSS); }},
    {"ValSujSSEmp", [](Lr r) -> QVariant { return dv(r.l.sujSSEmp); }},
    {"ValIsentoSSEmp", [](Lr r) -> QVariant { return dv(r.l.isentoSSEmp); }},
    {"TxSSPessoa", [](Lr r) -> QVariant { return dv(r.l.txSSPessoa); }},
    {"TxSSEmpresa", [](Lr r) -> QVariant { return dv(r.l.txSSEmpresa); }},
    {"ValSSPessoa", [](Lr r) -> QVariant { return dv(r.l.ssPessoa); }},
    {"ValSSEmpresa", [](Lr r) -> QVariant { return dv(r.l.ssEmpresa); }},
    {"ValIRS", [](Lr r) -> QVariant { return dv(r.l.valIRS); }},
    {"TRealHorasLinha", [](Lr r) -> QVariant { return dv(r.l.horas); }},
    {"TRealDiasLinha", [](Lr r) -> QVariant { return dv(r.l.dias); }},
    {"OkLinha", [](Lr) -> QVariant { return 1; }},
};

using Pr = const Processado &;
// A slip's summary as ResumoRecibo keeps it. DescSS repeats the employee's
// contribution; AcertoSS is the period close's; no surtax is withheld on this
// pay.
const ColunaLote<Processado> colunasResumo[] = {
    {"IdRecibo", [](Pr p) -> QVariant { return p.idRecibo; }},
    {"TSujSS", [](Pr p) -> QVariant { return dv(p.resumo.tSujSS); }},
    {"TNaoSujSS", [](Pr p) -> QVariant { return dv(p.resumo.tNaoSujSS); }},
    {"TSujSSEmp", [](Pr p) -> QVariant { return dv(p.resumo.tSujSSEmp); }},
    {"TNaoSujSSEmp", [](Pr p) -> QVariant { return dv(p.resumo.tNaoSujSSEmp); }},
    {"TSujIRS", [](Pr p) -> QVariant { return dv(p.resumo.tSujIRS); }},
    {"TNaoSujIRS", [](Pr p) -> QVariant { return dv(p.resumo.tNaoSujIRS); }},
    {"TNaoSujNada", [](Pr p) -> QVariant { return dv(p.resumo.tNaoSujNada); }},
    {"TAbonos", [](Pr p) -> QVariant { return dv(p.resumo.tAbonos); }},
    {"TDescontos", [](Pr p) -> QVariant { return dv(p.resumo.tDescontos); }},
    {"TotalNaoOficial", [](Pr p) -> QVariant { return dv(p.resumo.totalNaoOficial); }},
    {"TxSSPessoa", [](Pr p) -> QVariant { return dv(p.resumo.txSSPessoa); }},
    {"TxSSEmpresa", [](Pr p) -> QVariant { return dv(p.resumo.txSSEmpresa); }},
    {"DescSS", [](Pr p) -> QVariant { return dv(p.resumo.totalSSPessoa); }},
    {"TotalSSPessoa", [](Pr p) -> QVariant { return dv(p.resumo.totalSSPessoa); }},
    {"TotalSSEmpresa", [](Pr p) -> QVariant { return dv(p.resumo.totalSSEmpresa); }},
    {"AcertoSS", [](Pr) -> QVariant { return dv(Money()); }},
    {"TxIRSPessoa", [](Pr p) -> QVariant { return dv(p.resumo.txIRSPessoa); }},
    {"TotalIRS", [](Pr p) -> QVariant { return dv(p.resumo.totalIRS); }},
    {"TotalEspIRS", [](Pr p) -> QVariant { return dv(p.resumo.totalEspIRS); }},
    {"SobreTaxaIRS", [](Pr) -> QVariant { return dv(Money()); }},
    {"TotIRSSobreTaxa", [](Pr) -> QVariant { return dv(Money()); }},
    {"RemMinGarantida", [](Pr p) -> QVariant { return dv(p.resumo.remMinGarantida); }},
    {"TotalIVA", [](Pr p) -> QVariant { return dv(p.resumo.totalIVA); }},
    {"TotalSujIVA", [](Pr p) -> QVariant { return dv(p.resumo.totalSujIVA); }},
    {"ValorCCRef", [](Pr p) -> QVariant { return dv(p.resumo.valorCCRef); }},
    {"TIsentoJovem", [](Pr p) -> QVariant { return dv(p.resumo.isentoJovem); }},
};

// A slip's computed lines added to the batch.
bool gravaLinhas(InsercaoLinhas<LinhaDoRecibo> &linhas, const Processado &p, QString &erro) {
  for (const Linha &l : p.linhas) {
    if (!linhas.adiciona(LinhaDoRecibo{p.idRecibo, l})) {
      erro = linhas.erro();
      return false;
    }
  }
  return true;
}

// The slips' summaries, in one batch, sent while the next are written out.
bool gravaResumos(DbConnection &cn, const QVector<Processado> &feitos, QString &erro) {
  InsercaoLinhas<Processado> resumos(cn, QStringLiteral("ResumoRecibo"), colunasResumo, InsercaoLotes::Envio::Continuo);
  for (const Processado &p : feitos) {
    if (!resumos.adiciona(p)) {
      erro = resumos.erro();
      return false;
    }
  }
  if (!resumos.termina()) {
    erro = resumos.erro();
    return false;
  }
  return true;
}

} // namespace

clsProcessaRecibo::clsProcessaRecibo(const PayrollContext &ctx) : ctx_(ctx) {}
clsProcessaRecibo::~clsProcessaRecibo() = default;

bool clsProcessaRecibo::falha(const QString &m) {
  msgErro_ = m;
  return false;
}

// One step of slips (`ids`, in order) read, computed shared among the
// processors (a slip's computation reads only it, its lines and the tables),
// and its computed lines and summaries written. A computation failure is the
// first failing slip's, as in one pass, but a database failure writing an
// earlier step's rows is reported before a later step's computation failure.
bool clsProcessaRecibo::processaPasso(const QList<int> &ids, const QHash<int, Codigo> &codigos) {
  DbConnection &cn = *ctx_.AdoCn;
  const FiltroIds dos(ids);
  QVector<Recibo> recibos;
  QVector<Entrada> entradas;
  QString erro;
  if (!leRecibos(cn, dos, recibos, erro) || !leAusencias(cn, dos, recibos, erro) ||
      !leEntradas(cn, codigos, recibos, entradas, erro))
    return falha(QStringLiteral("Falha ao ler os recibos a processar: %1").arg(erro));
  if (recibos.size() != ids.size())
    return falha(QStringLiteral("Falha ao ler os recibos a processar: %1 de %2 recibos lidos.")
                     .arg(recibos.size())
                     .arg(ids.size()));
  QHash<int, QVector<const Entrada *>> porRecibo;
  for (const Entrada &e : std::as_const(entradas))
    porRecibo[e.idRecibo] << &e;
  const Calculo calculo(ctx_, *irs_);
  const int total = int(recibos.size());
  QVector<Processado> feitos(total);
  std::vector<QString> erros(static_cast<size_t>(total));
  std::vector<char> calculados(static_cast<size_t>(total), 0);
  const QHash<int, QVector<const Entrada *>> &linhasDe = porRecibo;
  Processado *saida = feitos.data();
  EmParalelo::executa(total, [&](int inicio, int fim) {
    for (int i = inicio; i < fim; ++i) {
      const Recibo &r = recibos.at(i);
      calculados[size_t(i)] = calculo.processa(r, linhasDe.value(r.id), saida[i], erros[size_t(i)]) ? 1 : 0;
    }
  });
  for (int i = 0; i < total; ++i)
    if (!calculados[size_t(i)])
      return falha(QStringLiteral("Recibo %1 do funcionário %2: %3.")
                       .arg(recibos.at(i).numero)
                       .arg(recibos.at(i).funcionario, erros[size_t(i)]));
  {
    InsercaoLinhas<LinhaDoRecibo> linhas(cn, QStringLiteral("LinhasRecibos"), colunasLinha,
                                         InsercaoLotes::Envio::Continuo);
    for (int i = 0; i < total; ++i) {
      if (!gravaLinhas(linhas, feitos.at(i), erro))
        return falha(QStringLiteral("Falha ao gravar as linhas e os resumos dos recibos: %1").arg(erro));
      saida[i].linhas = QVector<Linha>(); // written: the summary is what is left to write
    }
    if (!linhas.termina())
      return falha(QStringLiteral("Falha ao gravar as linhas e os resumos dos recibos: %1").arg(linhas.erro()));
  }
  if (!gravaResumos(cn, feitos, erro))
    return falha(QStringLiteral("Falha ao gravar as linhas e os resumos dos recibos: %1").arg(erro));
  return true;
}

// The one computation of both entry points: the open slips that `filtro`
// selects (Recibos R), their ids read with one statement, then read, computed
// in memory and written a step of slips at a time (each table's rows in the
// order of the slips' ids), in one transaction.
bool clsProcessaRecibo::processa(short periodo, const QString &filtro, const QVariantList &p, const QString &perdido,
                                 int *processados, const QList<int> *gerados) {
  msgErro_.clear();
  if (processados)
    *processados = 0;
  if (!ctx_.AdoCn)
    return falha(QStringLiteral("Sem ligação à base de dados do ano."));
  DbConnection &cn = *ctx_.AdoCn;
  // The open slips as they stand before the period is held: when another
  // workstation processes them while this run waits for the period, the run
  // says so rather than ending with none processed and no word. Slips just
  // generated in the caller's transaction are held already.
  const int antes =
      gerados ? 0 : cn.scalar(QStringLiteral("SELECT COUNT(*) FROM Recibos R WHERE ") + filtro, p).toInt();
  DbTransaction t(cn);
  if (!t.isOpen())
    return falha(cn.lastError());
  // Held against a second workstation until this run ends.
  QString erro;
  if (!gerados && !clsFinalRecibo::ReservaPeriodo(cn, periodo, erro))
    return falha(erro);
  QList<int> ids;
  QHash<int, Codigo> codigos;
  if (!leIds(cn, filtro, p, ids, erro) || !leCodigos(cn, codigos, erro))
    return falha(QStringLiteral("Falha ao ler os recibos a processar: %1").arg(erro));
  if (gerados) {
    // Exactly the slips generated.
    QList<int> esperados = *gerados;
    std::sort(esperados.begin(), esperados.end());
    if (ids != esperados)
      return falha(QStringLiteral("Falha ao ler os recibos a processar: os recibos gerados não são os que foram "
                                  "gravados (%1 gerados, %2 gravados).")
                       .arg(esperados.size())
                       .arg(ids.size()));
  }
  if (ids.isEmpty()) {
    if (antes > 0)
      return falha(perdido);
    return true;
  }
  if (!irs_) {
    irs_ = std::make_unique<RetencaoIRS>();
    if (!irs_->Carrega(cn, ctx_.Ano(), erro)) {
      irs_.reset();
      return falha(QStringLiteral("Falha ao ler as tabelas de IRS: %1").arg(erro));
    }
  }
  // Lines a failed or interrupted earlier attempt may have left.
  const QString dosRecibos = QStringLiteral("IdRecibo IN (SELECT R.IdRecibo FROM Recibos R WHERE %1)").arg(filtro);
  if (!cn.exec(QStringLiteral("DELETE FROM LinhasRecibos WHERE ") + dosRecibos, p))
    return falha(QStringLiteral("Falha da Actualização das Linhas de Recibo. %1").arg(cn.lastError()));
  if (!cn.exec(QStringLiteral("DELETE FROM ResumoRecibo WHERE ") + dosRecibos, p))
    return falha(QStringLiteral("Falha da Actualização da Tabela de Resumos. %1").arg(cn.lastError()));
  const qsizetype porPasso = GeracaoRecibos::recibosPorPasso();
  for (qsizetype passo = 0; passo < ids.size(); passo += porPasso)
    if (!processaPasso(ids.mid(passo, porPasso), codigos))
      return false;
  // Both rows of a slip and its prizes carry its state; the header and the
  // prizes first, while the slips still read as open. Slips just generated
  // were written processed: only their prizes are left.
  if (!gerados && !cn.exec(QStringLiteral("UPDATE RecibosReclass SET EstadoRecibo = 1 WHERE NumRecibo IN "
                                          "(SELECT R.NumRecibo FROM Recibos R WHERE %1)")
                               .arg(filtro),
                           p))
    return falha(QStringLiteral("Falha na Actualização do Estado do Recibo. %1").arg(cn.lastError()));
  // Only where a prize is linked to a slip within their ids (read in order):
  // SQLite would otherwise look every slip up in the prizes' index, whether
  // the period has prizes or not.
  const QVariant premio = cn.scalar(QStringLiteral("SELECT MIN(IdRecibo) FROM Premio WHERE IdRecibo BETWEEN ? AND ?"),
                                    {ids.first(), ids.last()});
  if (!premio.isValid())
    return falha(QStringLiteral("Falha na Actualização do Estado do Recibo. %1").arg(cn.lastError()));
  if ((!premio.isNull() && !cn.exec(QStringLiteral("UPDATE Premio SET EstadoRecibo = 1 WHERE ") + dosRecibos, p)) ||
      (!gerados && !cn.exec(QStringLiteral("UPDATE Recibos AS R SET EstadoRecibo = 1 WHERE ") + filtro, p)))
    return falha(QStringLiteral("Falha na Actualização do Estado do Recibo. %1").arg(cn.lastError()));
  if (!t.commit())
    return falha(cn.lastError());
  if (processados)
    *processados = int(ids.size());
  return true;
}

bool clsProcessaRecibo::ProcessaReciboRecl(const Direitos::Factos &utilizador, int idRecibo) {
  if (!DireitoRecibos::Entrada(utilizador, ctx_.AdoCn, msgErro_))
    return false;
  QSqlQuery q;
  if (!ctx_.AdoCn->query(
          q, QStringLiteral("SELECT NumPeriodo, EstadoRecibo, NumRecibo FROM Recibos WHERE IdRecibo = ?"), {idRecibo}))
    return falha(ctx_.AdoCn->lastError());
  if (!q.next())
    return falha(QStringLiteral("O recibo não existe."));
  const short periodo = short(q.value(0).toInt());
  if (q.value(1).toInt() != TiposRecibo::Aberto)
    return falha(QStringLiteral("O recibo %1 não está aberto: já foi processado.").arg(q.value(2).toInt()));
  const int numero = q.value(2).toInt();
  q.finish();
  int n = 0;
  if (!processa(periodo, QStringLiteral("R.IdRecibo = ? AND R.EstadoRecibo = 0"), {idRecibo},
                QStringLiteral("O recibo %1 foi processado entretanto noutro posto de trabalho.").arg(numero), &n))
    return false;
  // Another workstation may have processed it between the two readings.
  if (n == 0)
    return falha(QStringLiteral("O recibo %1 não está aberto: já foi processado.").arg(numero));
  return true;
}

bool clsProcessaRecibo::ProcessaPeriodo(const Direitos::Factos &utilizador, short periodo, int *processados) {
  msgErro_.clear();
  if (processados)
    *processados = 0;
  if (!DireitoRecibos::Verifica(utilizador, msgErro_))
    return false;
  return processa(
      periodo, QStringLiteral("R.NumPeriodo = ? AND R.EstadoRecibo = 0"), {periodo},
      QStringLiteral("Os recibos do período %1 foram processados entretanto noutro posto de trabalho.").arg(periodo),
      processados);
}

bool clsProcessaRecibo::ProcessaGerados(const Direitos::Factos &utilizador, short periodo, const QList<int> &ids,
                                        int *processados) {
  msgErro_.clear();
  if (processados)
    *processados = 0;
  if (!DireitoRecibos::Verifica(utilizador, msgErro_))
    return false;
  if (ids.isEmpty())
    return true;
  // New slips take ids above every slip already there: the range holds them
  // and, among the period's processed slips, nothing else (checked as they
  // are read).
  const auto [menor, maior] = std::minmax_element(ids.cbegin(), ids.cend());
  return processa(periodo, QStringLiteral("R.IdRecibo BETWEEN ? AND ? AND R.NumPeriodo = ? AND R.EstadoRecibo = 1"),
                  {*menor, *maior, periodo}, QString(), processados, &ids);
}

bool clsProcessaRecibo::AnulaReciboProcessado(const Direitos::Factos &utilizador, int idRecibo) {
  if (!DireitoRecibos::Entrada(utilizador, ctx_.AdoCn, msgErro_))
    return false;
  DbConnection &cn = *ctx_.AdoCn;
  DbTransaction t(cn);
  if (!t.isOpen())
    return falha(cn.lastError());
  QString erro;
  clsFinalRecibo::ReciboReservado rr;
  if (!clsFinalRecibo::ReservaRecibo(cn, idRecibo, rr, erro))
    return falha(erro);
  const short periodo = rr.periodo;
  const int numero = rr.numero;
  if (rr.estado == TiposRecibo::Fechado)
    return falha(QStringLiteral("O recibo %1 está fechado: o processamento não pode ser anulado.").arg(numero));
  // Its prizes back as they were before closing passed them on.
  if (!cn.exec(QStringLiteral("DELETE FROM Reclassificado WHERE Premio = 1 AND NumPeriodo = ? AND NumRecibo = ?"),
               {periodo, numero}) ||
      !cn.exec(QStringLiteral("UPDATE PremioLin SET Processado = 0 WHERE IdPremio IN "
                              "(SELECT IdPremio FROM Premio WHERE IdRecibo = ?)"),
               {idRecibo}) ||
      !cn.exec(QStringLiteral("UPDATE Premio SET EstadoRecibo = 0 WHERE IdRecibo = ?"), {idRecibo}))
    return falha(QStringLiteral("Falha da Actualização das Linhas de Recibo."));
  if (!cn.exec(QStringLiteral("DELETE FROM LinhasRecibos WHERE IdRecibo = ?"), {idRecibo}))
    return falha(QStringLiteral("Falha da Actualização das Linhas de Recibo."));
  if (!cn.exec(QStringLiteral("DELETE FROM ResumoRecibo WHERE IdRecibo = ?"), {idRecibo}))
    return falha(QStringLiteral("Falha da Actualização da Tabela de Resumos."));
  if (!cn.exec(QStringLiteral("UPDATE Recibos SET EstadoRecibo = 0 WHERE IdRecibo = ?"), {idRecibo}) ||
      !cn.exec(QStringLiteral("UPDATE RecibosReclass SET EstadoRecibo = 0 WHERE NumRecibo = ?"), {numero}))
    return falha(QStringLiteral("Falha na Actualização do Estado do Recibo."));
  if (!t.commit())
    return falha(cn.lastError());
  return true;
}
