#include "ExecucaoRecibos.h"

#include "DireitoRecibos.h"
#include "GeracaoRecibos.h"
#include "TiposRecibo.h"
#include "clsFinalRecibo.h"
#include "clsProcessaRecibo.h"
#include "payroll/LeituraValores.h"
#include "payroll/PayrollContext.h"
#include "payroll/clsPeriodo.h"
#include "platform/db/DbConnection.h"

#include <QHash>
#include <QSqlQuery>
#include <memory>

using namespace LeituraValores;
using GeracaoRecibos::Candidato;
using GeracaoRecibos::Lote;
using GeracaoRecibos::Pedido;

namespace {

// An employee-number range: whole numbers compared as numbers ("2" before
// "10"); a number or bound that is not one compares as text.
struct Intervalo {
  bool todos = true;
  bool numerico = true;
  qint64 minimo = 0, maximo = 0;
  QString de, ate;

  Intervalo() = default;
  Intervalo(const QString &d, const QString &a) : todos(false), de(d.trimmed()), ate(a.trimmed()) {
    bool x = false, y = false;
    minimo = de.toLongLong(&x);
    maximo = ate.toLongLong(&y);
    numerico = x && y;
  }
  bool contem(const QString &numero) const {
    if (todos)
      return true;
    const QString t = numero.trimmed();
    bool ok = false;
    const qint64 n = t.toLongLong(&ok);
    if (numerico && ok)
      return n >= minimo && n <= maximo;
    return t >= de && t <= ate;
  }
};

// A period as the run's connection holds it: the caller's object may carry only
// the number.
bool carregaPeriodo(DbConnection &cn, const clsPeriodo &dado, clsPeriodo &periodo, QString &erro) {
  periodo.setAdoCn(&cn);
  if (!periodo.LoadPeriodo(dado.Numero()) || periodo.Erro()) {
    erro = QStringLiteral("Falha ao carregar dados do Período %1.").arg(dado.Numero());
    return false;
  }
  return true;
}

// The start of a run: its transaction on the run's connection, the period
// held against other workstations and found open, and read on that connection
// (a date it does not store is the run's today).
struct Abertura {
  Abertura(DbConnection &c, const Relogio &relogio) : cn(c), tx(c), periodo(relogio) {}
  DbConnection &cn;
  DbTransaction tx;
  clsPeriodo periodo;
};

std::unique_ptr<Abertura> abre(const PayrollContext &ctx, const clsPeriodo &dado, const QString &oQue, QString &erro) {
  DbConnection *cn = ctx.AdoCn;
  if (!cn) {
    erro = QStringLiteral("Sem ligação à base de dados do ano.");
    return nullptr;
  }
  auto a = std::make_unique<Abertura>(*cn, *ctx.relogio);
  if (!a->tx.isOpen()) {
    erro = QStringLiteral("Não foi possível iniciar %1.\n").arg(oQue) + cn->lastError();
    return nullptr;
  }
  if (!clsFinalRecibo::ReservaPeriodo(*cn, short(dado.Numero()), erro) || !carregaPeriodo(*cn, dado, a->periodo, erro))
    return nullptr;
  return a;
}

// Writes the run's slips (and processes them when asked) and keeps them, or
// nothing.
ResultadoExecucao termina(Abertura &a, Lote &lote, std::vector<Candidato> &candidatos,
                          const ExecucaoRecibos::Progresso &progresso, const QString &oQue, clsProcessaRecibo *processa,
                          const Direitos::Factos &utilizador) {
  ResultadoExecucao r;
  // Slips processed before the run ends are written processed.
  if (processa)
    lote.setEstado(TiposRecibo::Processado);
  if (!lote.grava(progresso)) {
    r.mensagem = lote.ErroMsg();
    return r;
  }
  // The slips are written: their employees are not needed again. The
  // batch's slips still point at them: from here on the batch reports no
  // error, and only its ids, size and log are read.
  std::vector<Candidato>().swap(candidatos);
  if (processa && !processa->ProcessaGerados(utilizador, short(a.periodo.Numero()), lote.ids(), &r.processados)) {
    r.processados = 0;
    r.mensagem = processa->MsgErro();
    return r;
  }
  if (!a.tx.commit()) {
    r.mensagem = QStringLiteral("Falha ao concluir %1.\n").arg(oQue) + a.cn.lastError();
    return r;
  }
  r.ok = true;
  r.recibos = lote.tamanho();
  return r;
}

// What a slip being redone keeps of itself.
struct Existente {
  int idRecibo = 0, idPessoa = 0, numero = 0;
  QString codPessoa, nome;
  short tipo = 0;
  bool ignoraFaltas = false, ignoraDescontos = false;
  QString registo;
  int idRemUnica = 0;
  Money percRemUnica;
  QString descricao;
};

// A slip's stored day; none stored: today by the context's clock.
QDate diaDoRecibo(const PayrollContext &ctx, const QString &registo) {
  return registo.trimmed().isEmpty() ? ctx.Hoje() : textoParaData(registo);
}

// The new slips asked for: everyone whose status gives slips, within the
// range and, for normal slips, without one yet, numbered on; admission and
// leaving dates play no part. False with r as the answer when there are
// none or they cannot be read.
bool pedeNovos(const PayrollContext &ctx, const clsPeriodo &periodo, const clsDadosGerarRecibos &opcoes,
               const Intervalo &pessoas, const QDate &dataRecibo, std::vector<Candidato> &fichas, Lote &lote,
               ResultadoExecucao &r) {
  QString condicao;
  QVariantList parametros;
  if (opcoes.iTipoRecibo == 0) {
    condicao = QStringLiteral("NOT EXISTS (SELECT 1 FROM Recibos R WHERE R.IdPessoa = PESSOA.IdPessoa AND "
                              "R.NumPeriodo = ? AND R.TipoRecibo = 0)");
    parametros << short(periodo.Numero());
  }
  if (!GeracaoRecibos::LeCandidatos(ctx, condicao, parametros, fichas, r.mensagem))
    return false;
  std::vector<const Candidato *> escolhidas;
  for (const Candidato &f : fichas) {
    if (!f.temStatus || f.processaStatus == QLatin1String("1") || f.processaStatus == QLatin1String("3"))
      continue;
    if (!pessoas.contem(f.numeroPessoa))
      continue;
    escolhidas.push_back(&f);
  }
  if (escolhidas.empty()) {
    r.ok = r.vazio = true;
    r.mensagem = QStringLiteral("Não Existem Novos Recibos de Funcionários. \n");
    return false;
  }
  int numero = 0;
  if (!lote.numera(int(escolhidas.size()), numero)) {
    r.mensagem = lote.ErroMsg();
    return false;
  }
  for (const Candidato *f : escolhidas) {
    Pedido p;
    p.novo = true;
    p.numero = numero++;
    p.tipo = opcoes.iTipoRecibo;
    p.manterData = opcoes.bDataReclassificacao;
    p.data = dataRecibo;
    p.ignoraNaoOficiais = opcoes.bIgnoraDescontos;
    p.ignoraFaltas = opcoes.bIgnoraFaltas;
    if (p.tipo == 0) {
      p.status = short(inteiro(f->processaStatus));
      p.idRemBase = f->idCodRemStatus;
      p.percentagem = f->percComplemento;
    } else {
      p.texto = opcoes.DescRecibo;
      p.idRemBase = opcoes.RemID;
      for (int i = 0; i < clsDadosGerarRecibos::NumExtras; ++i)
        p.idRemExtra[size_t(i)] = opcoes.RemExtraID(i);
    }
    lote.adiciona(*f, p);
  }
  return true;
}

// Cost-centre mode: the period's reclassified headers without their slip,
// each under its own number. False with r as the answer when there are none
// or they cannot be read.
bool pedeReclassificados(const PayrollContext &ctx, DbConnection &cn, const clsPeriodo &periodo,
                         const clsDadosGerarRecibos &opcoes, const Intervalo &pessoas, const QDate &dataRecibo,
                         std::vector<Candidato> &fichas, Lote &lote, ResultadoExecucao &r) {
  const short numPeriodo = short(periodo.Numero());
  QSqlQuery q;
  if (!cn.query(q,
                QStringLiteral("SELECT IdPessoa, NumRecibo, Registo, TipoRecibo, NumPessoa FROM RecibosReclass "
                               "WHERE NumPeriodo = ? AND NumRecibo NOT IN (SELECT NumRecibo FROM Recibos WHERE "
                               "NumPeriodo = ?) ORDER BY NumRecibo"),
                {numPeriodo, numPeriodo})) {
    r.mensagem = QStringLiteral("Falha ao ler os recibos reclassificados: %1").arg(cn.lastError());
    return false;
  }
  struct Cabecalho {
    int idPessoa, numero;
    QString registo, numPessoa;
    short tipo;
  };
  QList<Cabecalho> cabecalhos;
  while (q.next()) {
    const QString num = texto(q.value(4));
    if (pessoas.contem(num))
      cabecalhos << Cabecalho{inteiro(q.value(0)), inteiro(q.value(1)), texto(q.value(2)), num,
                              short(inteiro(q.value(3)))};
  }
  q.finish();
  if (cabecalhos.isEmpty()) {
    r.ok = r.vazio = true;
    r.mensagem = QStringLiteral("Não Existem Novos Recibos de Funcionários. \n\nCom Reclassificações Definidas.");
    return false;
  }
  if (!GeracaoRecibos::LeCandidatos(
          ctx, QStringLiteral("PESSOA.IdPessoa IN (SELECT IdPessoa FROM RecibosReclass WHERE NumPeriodo = ?)"),
          {numPeriodo}, fichas, r.mensagem))
    return false;
  QHash<int, const Candidato *> porId;
  for (const Candidato &f : fichas)
    porId.insert(f.idPessoa, &f);
  for (const Cabecalho &c : std::as_const(cabecalhos)) {
    const Candidato *f = porId.value(c.idPessoa, nullptr);
    if (!f) {
      r.mensagem = QStringLiteral("Falha ao carregar dados do Funcionário");
      return false;
    }
    Pedido p;
    p.novo = false;
    p.numero = c.numero;
    p.tipo = c.tipo;
    p.manterData = opcoes.bDataReclassificacao;
    p.data = opcoes.bDataReclassificacao ? diaDoRecibo(ctx, c.registo) : dataRecibo;
    p.ignoraNaoOficiais = opcoes.bIgnoraDescontos;
    p.ignoraFaltas = opcoes.bIgnoraFaltas;
    p.custos = true;
    lote.adiciona(*f, p);
  }
  return true;
}

// The period's open and processed slips within the ranges asked for; closed
// slips are never touched. False when they cannot be read.
bool leExistentes(DbConnection &cn, short numPeriodo, const clsDadosRefazerRecibos &opcoes, const Intervalo &pessoas,
                  QList<Existente> &existentes, ResultadoExecucao &r) {
  QSqlQuery q;
  if (!cn.query(q,
                QStringLiteral("SELECT R.IdRecibo, R.IdPessoa, R.CodPessoa, R.NumRecibo, H.TipoRecibo, R.IgnoraFaltas, "
                               "R.IgnoraDescontos, R.Registo, R.IdRemUnica, R.PercRemUnica, R.DescricaoRecibo, "
                               "R.NomePessoa FROM Recibos R LEFT JOIN RecibosReclass H ON H.NumRecibo = R.NumRecibo "
                               "WHERE R.NumPeriodo = ? AND R.EstadoRecibo < 2 ORDER BY R.NumRecibo"),
                {numPeriodo})) {
    r.mensagem = QStringLiteral("Falha ao ler os recibos do período: %1").arg(cn.lastError());
    return false;
  }
  while (q.next()) {
    Existente e;
    e.idRecibo = inteiro(q.value(0));
    e.idPessoa = inteiro(q.value(1));
    e.codPessoa = texto(q.value(2));
    e.numero = inteiro(q.value(3));
    if (!pessoas.contem(e.codPessoa))
      continue;
    if (!opcoes.bRecibosAll && (e.numero < opcoes.nReciboMin || e.numero > opcoes.nReciboMax))
      continue;
    e.tipo = short(inteiro(q.value(4)));
    e.ignoraFaltas = inteiro(q.value(5)) == 1;
    e.ignoraDescontos = inteiro(q.value(6)) == 1;
    e.registo = texto(q.value(7));
    e.idRemUnica = inteiro(q.value(8));
    e.percRemUnica = decimal(q.value(9));
    e.descricao = texto(q.value(10));
    e.nome = texto(q.value(11));
    existentes << e;
  }
  return true;
}

// The engine's own text alone.
ResultadoExecucao falhaDoRecibo(ResultadoExecucao &r, const QString &msg) {
  r.mensagem = msg;
  return r;
}

// The slips of these ids away with their hours, lines and summaries, the
// headers of these numbers back to open, in a few statements. False with the
// failure's text in `erro`.
bool elimina(DbConnection &cn, const QList<int> &ids, const QList<int> &numeros, QString &erro) {
  const QString lista = GeracaoRecibos::listasIds(ids, int(ids.size())).value(0);
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("DELETE FROM Recibos WHERE IdRecibo IN (%1)").arg(lista))) {
    erro = QStringLiteral("Falha ao Eliminar a entrada na Tabela de Recibos.\n") + cn.lastError();
    return false;
  }
  if (q.numRowsAffected() != ids.size()) {
    erro = QStringLiteral("Falha ao Eliminar a entrada na Tabela de Recibos.");
    return false;
  }
  for (const char *tabela : {"HorasRecibo", "RemReciboRecl", "LinhasRecibos", "ResumoRecibo"})
    if (!cn.exec(QStringLiteral("DELETE FROM %1 WHERE IdRecibo IN (%2)").arg(QLatin1String(tabela), lista))) {
      erro = QStringLiteral("Falha ao Eliminar as linhas do Recibo.\n") + cn.lastError();
      return false;
    }
  if (!cn.exec(QStringLiteral("UPDATE RecibosReclass SET EstadoRecibo = 0 WHERE NumRecibo IN (%1)")
                   .arg(GeracaoRecibos::listasIds(numeros, int(numeros.size())).value(0)))) {
    erro = cn.lastError();
    return false;
  }
  return true;
}

// Each slip away with its hours, its lines and its summary, its header back
// to open: what deleting one slip does, for all of them at once. False with
// r's message when a slip has not its one hours row or a statement fails.
// The bar and the label are left on the slip that fails.
bool eliminaExistentes(DbConnection &cn, const QList<Existente> &existentes,
                       const ExecucaoRecibos::Progresso &progresso, ResultadoExecucao &r) {
  QList<int> ids, numeros;
  for (const Existente &e : existentes) {
    ids << e.idRecibo;
    numeros << e.numero;
  }
  QSqlQuery q;
  QHash<int, int> horas;
  for (const QString &lista : GeracaoRecibos::listasIds(ids)) {
    if (!cn.query(q, QStringLiteral("SELECT IdRecibo, COUNT(*) FROM HorasRecibo WHERE IdRecibo IN (%1) GROUP BY "
                                    "IdRecibo")
                         .arg(lista))) {
      r.mensagem = QStringLiteral("Falha ao Eliminar a entrada na Tabela de Horas de Recibos.\n") + cn.lastError();
      return false;
    }
    while (q.next())
      horas.insert(inteiro(q.value(0)), inteiro(q.value(1)));
  }
  q.finish();
  for (qsizetype i = 0; i < existentes.size(); ++i)
    if (const Existente &e = existentes[i]; horas.value(e.idRecibo) != 1) {
      if (progresso)
        progresso(int(i + 1), int(existentes.size()), e.codPessoa);
      falhaDoRecibo(r, QStringLiteral("Falha ao Eliminar a entrada na Tabela de Horas de Recibos."));
      return false;
    }
  // A statement the database refuses is told by the database's reason. The
  // slips go many a statement, each batch in a savepoint: one that fails is
  // undone and its slips deleted again one at a time, and the first that
  // fails is the slip the bar and the label stand on.
  constexpr qsizetype porInstrucao = 2000;
  for (qsizetype inicio = 0; inicio < existentes.size(); inicio += porInstrucao) {
    const qsizetype fim = std::min(existentes.size(), inicio + porInstrucao);
    DbTransaction ponto(cn);
    if (!ponto.isOpen()) {
      r.mensagem = QStringLiteral("Falha ao Eliminar a entrada na Tabela de Recibos.\n") + cn.lastError();
      return false;
    }
    if (elimina(cn, ids.mid(inicio, fim - inicio), numeros.mid(inicio, fim - inicio), r.mensagem)) {
      if (!ponto.commit()) {
        r.mensagem = QStringLiteral("Falha ao Eliminar a entrada na Tabela de Recibos.\n") + cn.lastError();
        return false;
      }
      continue;
    }
    ponto.rollback();
    for (qsizetype i = inicio; i < fim; ++i)
      if (QString motivo; !elimina(cn, {ids.at(i)}, {numeros.at(i)}, motivo)) {
        if (progresso)
          progresso(int(i + 1), int(existentes.size()), existentes.at(i).codPessoa);
        r.mensagem = motivo;
        return false;
      }
    return false;
  }
  return true;
}

} // namespace

ExecucaoRecibos::ExecucaoRecibos(const PayrollContext &ctx) : ctx_(ctx) {}

QDate ExecucaoRecibos::diaOuHoje(const QString &registo) const {
  return diaDoRecibo(ctx_, registo);
}
ExecucaoRecibos::~ExecucaoRecibos() = default;

void ExecucaoRecibos::setProgresso(Progresso p) {
  progresso_ = std::move(p);
}

ResultadoExecucao ExecucaoRecibos::gerar(const Direitos::Factos &utilizador, const clsPeriodo &periodoDado,
                                         const clsDadosGerarRecibos &opcoes, bool custos) {
  ResultadoExecucao r;
  if (!DireitoRecibos::Verifica(utilizador, r.mensagem))
    return r;
  const QDate dataRecibo = opcoes.DataRecibo.isValid() ? opcoes.DataRecibo : ctx_.Hoje();
  const auto a = abre(ctx_, periodoDado, QStringLiteral("a geração de recibos"), r.mensagem);
  if (!a)
    return r;
  const clsPeriodo &periodo = a->periodo;
  const Intervalo pessoas = opcoes.bSelPessoa ? Intervalo(opcoes.sPessoaMin, opcoes.sPessoaMax) : Intervalo();
  std::vector<Candidato> fichas;
  Lote lote(ctx_, periodo, dataTrabalho_);
  lote.setRepete(repete_);
  const bool pedidos = custos ? pedeReclassificados(ctx_, a->cn, periodo, opcoes, pessoas, dataRecibo, fichas, lote, r)
                              : pedeNovos(ctx_, periodo, opcoes, pessoas, dataRecibo, fichas, lote, r);
  if (!pedidos)
    return r;
  // The bar shows at 0 of the count before the first slip is written.
  if (progresso_)
    progresso_(0, lote.tamanho(), QString());
  return termina(*a, lote, fichas, progresso_, QStringLiteral("a geração de recibos"), processa_, utilizador);
}

ResultadoExecucao ExecucaoRecibos::refazer(const Direitos::Factos &utilizador, const clsPeriodo &periodoDado,
                                           const clsDadosRefazerRecibos &opcoes, bool custos) {
  ResultadoExecucao r;
  if (!DireitoRecibos::Verifica(utilizador, r.mensagem))
    return r;
  const QDate dataRecibo = opcoes.DataRecibo.isValid() ? opcoes.DataRecibo : ctx_.Hoje();
  const auto a = abre(ctx_, periodoDado, QStringLiteral("a reconstrução dos recibos"), r.mensagem);
  if (!a)
    return r;
  DbConnection &cn = a->cn;
  const clsPeriodo &periodo = a->periodo;
  const short numPeriodo = short(periodo.Numero());
  const Intervalo pessoas = opcoes.bPessoaAll ? Intervalo() : Intervalo(opcoes.sPessoaMin, opcoes.sPessoaMax);

  QList<Existente> existentes;
  if (!leExistentes(cn, numPeriodo, opcoes, pessoas, existentes, r))
    return r;
  if (existentes.isEmpty()) {
    r.ok = r.vazio = true;
    r.mensagem = QStringLiteral("Não Existem Recibos neste Período.");
    return r;
  }
  std::vector<Candidato> fichas;
  if (!GeracaoRecibos::LeCandidatos(
          ctx_,
          QStringLiteral("PESSOA.IdPessoa IN (SELECT IdPessoa FROM Recibos WHERE NumPeriodo = ? AND EstadoRecibo < 2)"),
          {numPeriodo}, fichas, r.mensagem))
    return r;
  QHash<int, const Candidato *> porId;
  for (const Candidato &f : fichas)
    porId.insert(f.idPessoa, &f);
  for (qsizetype i = 0; i < existentes.size(); ++i)
    if (const Existente &e = existentes[i]; !porId.contains(e.idPessoa)) {
      if (progresso_)
        progresso_(int(i + 1), int(existentes.size()), e.codPessoa);
      return falhaDoRecibo(r, QStringLiteral("Falha ao carregar dados do Funcionário"));
    }
  // The bar shows at 0 of the count before the first slip is deleted.
  if (progresso_)
    progresso_(0, int(existentes.size()), QString());
  if (!eliminaExistentes(cn, existentes, progresso_, r))
    return r;

  // Built again under the same number, with its type, codes, flags and
  // description, and the employee's status as it stands.
  Lote lote(ctx_, periodo, dataTrabalho_);
  lote.setRepete(repete_);
  for (const Existente &e : std::as_const(existentes)) {
    const Candidato *f = porId.value(e.idPessoa);
    Pedido p;
    p.novo = false;
    p.numero = e.numero;
    p.tipo = e.tipo;
    p.status = f->temStatus ? short(inteiro(f->processaStatus)) : short(0);
    p.idRemBase = e.idRemUnica;
    p.percentagem = e.percRemUnica;
    p.texto = e.tipo != 0 ? e.descricao : QString();
    p.manterData = !opcoes.bSelData;
    p.data = opcoes.bSelData ? dataRecibo : diaOuHoje(e.registo);
    p.ignoraFaltas = e.ignoraFaltas;
    p.ignoraNaoOficiais = e.ignoraDescontos;
    p.custos = custos;
    lote.adiciona(*f, p);
  }
  return termina(*a, lote, fichas, progresso_, QStringLiteral("a reconstrução dos recibos"), processa_, utilizador);
}
