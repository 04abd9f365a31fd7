/*
 * Generates or deletes one slip from the public members the caller has set. Generation loads the
 * employee, the period and the hours, takes a number if the slip is new, and hands one order to a
 * GeracaoRecibos::Lote that writes it; both deletions go through `elimina`. ReciboID and
 * ReciboNumero carry the result of a generation into a later deletion.
 */
#include "clsGerirRecibo.h"

#include "DireitoRecibos.h"
#include "EliminacaoRecibos.h"
#include "GeracaoRecibos.h"
#include "payroll/PayrollContext.h"
#include "payroll/clsPeriodo.h"
#include "payroll/clsProcessaDiasHoras.h"

// Starts on the context's connection; setAdoCn can replace it later. The context is held by
// reference and must outlive the engine.
clsGerirRecibo::clsGerirRecibo(const PayrollContext &ctx) : ctx_(ctx), cn_(ctx.AdoCn) {}
clsGerirRecibo::~clsGerirRecibo() = default;

bool clsGerirRecibo::falha(short num, const QString &msg) {
  Erro = true;
  ErroNum = num;
  ErroMsg = msg;
  return false;
}

bool clsGerirRecibo::GerarNovoRecibo(const Direitos::Factos &utilizador, int idPessoa, short periodo) {
  Erro = false;
  if (QString erro; !DireitoRecibos::Entrada(utilizador, cn_, erro))
    return falha(-1, erro);
  // The steps work on the engine's connection, whatever the context holds.
  PayrollContext ctx = ctx_;
  // Changed in a local copy, so the caller's context keeps its own connection.
  ctx.AdoCn = cn_;

  std::vector<GeracaoRecibos::Ficha> fichas;
  QString erro;
  if (!GeracaoRecibos::LeFichas(ctx, QStringLiteral("PESSOA.IdPessoa = ?"), {idPessoa}, fichas, erro) || fichas.empty())
    return falha(1001, QStringLiteral("Falha ao carregar dados do Funcionário"));
  const GeracaoRecibos::Ficha &f = fichas.front();
  clsPeriodo p(*ctx.relogio);
  p.setAdoCn(cn_);
  if (!p.LoadPeriodo(periodo) || p.Erro())
    return falha(1, QStringLiteral("Falha ao carregar dados do Período"));
  {
    // The days and hours are loaded before a number is taken.
    clsProcessaDiasHoras h(ctx);
    h.setAdoCn(cn_);
    if (!h.CarregaHorasDias(f.pessoa, p.DataInicial(), p.DataFinal()))
      return falha(1, QStringLiteral("Falha ao Carregar dados do Processamento de Faltas"));
  }
  // Reached only when all loads succeeded; PessoaID() and Periodo() keep their former values after
  // an earlier failure.
  ErroNum = 0;
  ErroMsg.clear();
  pessoaID_ = idPessoa;
  periodo_ = periodo;

  GeracaoRecibos::Lote lote(ctx, p, DataTrabalho);
  GeracaoRecibos::Pedido o;
  o.novo = ReciboNovo;
  // A slip on an existing header keeps the ReciboNumero given by the caller.
  if (ReciboNovo) {
    int n = 0;
    if (!lote.numera(1, n))
      return falha(short(lote.ErroNum()), lote.ErroMsg());
    ReciboNumero = n;
  }
  o.numero = ReciboNumero;
  o.tipo = ReciboTipo;
  o.status = ReciboStatus;
  o.idRemBase = ReciboIDRemBase;
  o.percentagem = ReciboPercentagem;
  o.idRemExtra = extras_;
  o.texto = ReciboTexto;
  o.manterData = ManterData;
  o.data = ReciboData.isValid() ? ReciboData : ctx_.Hoje();
  o.ignoraFaltas = IgnoraFaltas;
  o.ignoraNaoOficiais = IgnoraNaoOficiais;
  o.custos = ReciboCustos;
  lote.adiciona(f, o);
  if (!lote.grava())
    return falha(short(lote.ErroNum()), lote.ErroMsg());
  // The batch holds one slip, so its id is the first; -1 stands for none.
  ReciboID = lote.ids().value(0, -1);
  return true;
}

bool clsGerirRecibo::EliminarRecibo(const Direitos::Factos &utilizador) {
  return elimina(utilizador, &EliminacaoRecibos::EliminarRecibo);
}

bool clsGerirRecibo::EliminarTodoRecibo(const Direitos::Factos &utilizador) {
  return elimina(utilizador, &EliminacaoRecibos::EliminarTodoRecibo);
}

// The shared path of both deletions; `como` is the function that does the work, given the
// connection, slip id and slip number.
bool clsGerirRecibo::elimina(const Direitos::Factos &utilizador, bool (*como)(DbConnection &, int, int, QString &)) {
  Erro = false;
  if (QString erro; !DireitoRecibos::Entrada(utilizador, cn_, erro))
    return falha(-1, erro);
  // A deletion that fails says why and leaves the number of the last failure.
  QString erro;
  if (!como(*cn_, ReciboID, ReciboNumero, erro))
    return falha(ErroNum, erro);
  return true;
}
