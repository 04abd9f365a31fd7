// A production run: who it produces, its steps in the run's one transaction, and the headers and lines it writes.
#include "clsFazReclassProducao.h"

namespace {

using Cab = const LinhaCabecalho &;
QVariant v(Money m) {
  return GeracaoRecibos::valorLote(m);
}

const ColunaLote<LinhaCabecalho> cabecalho[] = {
    {"NumRecibo", [](Cab l) -> QVariant { return l.p.numero; }},
    {"IdPessoa", [](Cab l) -> QVariant { return l.p.ficha->idPessoa; }},
    {"NumPessoa", [](Cab l) -> QVariant { return l.p.ficha->pessoa.Numero(); }},
    {"NomePessoa", [](Cab l) -> QVariant { return l.p.ficha->pessoa.nome(); }},
    {"NumPeriodo", [](Cab l) -> QVariant { return l.periodo; }},
    {"DataIniPeriodo", [](Cab l) -> QVariant { return l.ini; }},
    {"DataFimPeriodo", [](Cab l) -> QVariant { return l.fim; }},
    {"EstadoRecibo", [](Cab) -> QVariant { return 0; }},
    {"HorasDia", [](Cab l) -> QVariant { return v(l.p.ficha->pessoa.HorasDia()); }},
    {"HorasSemana", [](Cab l) -> QVariant { return v(l.p.ficha->pessoa.HorasSemana()); }},
    {"DiasSemana", [](Cab l) -> QVariant { return v(l.p.ficha->pessoa.DiaSemana()); }},
    {"TaxaSSPessoa", [](Cab l) -> QVariant { return v(l.p.ficha->pessoa.TAXASS()); }},
    {"TaxaSSEmpresa", [](Cab l) -> QVariant { return v(l.p.ficha->pessoa.TaxaSSEmpresa()); }},
    {"TitulaIRS", [](Cab l) -> QVariant { return l.p.ficha->pessoa.TitularesIRS(); }},
    {"FilhosIRS", [](Cab l) -> QVariant { return l.p.ficha->pessoa.FilhosIRS(); }},
    {"TxAdicionalIRS", [](Cab l) -> QVariant { return l.p.ficha->pessoa.TaxaFixaIRS(); }},
    {"ValTxAdicionalIRS", [](Cab l) -> QVariant { return v(l.p.ficha->pessoa.ValTaxaFixaIRS()); }},
    {"IdTabIRS", [](Cab l) -> QVariant { return l.p.ficha->pessoa.TabelaIRS(); }},
    {"IdSegSocial", [](Cab l) -> QVariant { return l.p.ficha->pessoa.TabelaSS(); }},
    {"IdCategoria", [](Cab l) -> QVariant { return l.p.ficha->pessoa.IDNaFicha(0); }},
    // The slip's date is the period's last day; the change date, the run's.
    {"Registo", [](Cab l) -> QVariant { return l.fim; }},
    {"ControloUser", [](Cab l) -> QVariant { return l.user; }},
    {"ControloData", [](Cab l) -> QVariant { return l.hoje; }},
    {"IdContaB", [](Cab l) -> QVariant { return l.p.ficha->pessoa.ContaB(); }},
    {"TipoRecibo", [](Cab) -> QVariant { return 0; }},
};

// A line of Reclassificado as it is written. A code whose unit value may not
// be edited keeps only its total.
struct LinhaGravada {
  const Produzido &p;
  const LinhaReclassificacao &l;
  short periodo;
  const QString &ini, &fim, &user, &hoje;
};
using Lin = const LinhaGravada &;
const ColunaLote<LinhaGravada> linhas[] = {
    {"IdReciboReclass", [](Lin g) -> QVariant { return g.p.idReciboReclass; }},
    {"IdPessoa", [](Lin g) -> QVariant { return g.p.ficha->idPessoa; }},
    {"CodPessoa", [](Lin g) -> QVariant { return g.p.ficha->pessoa.Numero(); }},
    {"NumRecibo", [](Lin g) -> QVariant { return g.p.numero; }},
    {"DataRecibo", [](Lin g) -> QVariant { return g.hoje; }},
    {"NumPeriodo", [](Lin g) -> QVariant { return g.periodo; }},
    {"DataIniPer", [](Lin g) -> QVariant { return g.ini; }},
    {"DataFimPer", [](Lin g) -> QVariant { return g.fim; }},
    {"IdCodRem", [](Lin g) -> QVariant { return g.l.IdCodRem; }},
    {"CodRem", [](Lin g) -> QVariant { return g.l.CodRem; }},
    {"ValRef", [](Lin) -> QVariant { return 0; }},
    {"QtRef", [](Lin) -> QVariant { return 0; }},
    {"IdCCusto", [](Lin g) -> QVariant { return g.l.IdCCusto; }},
    {"IdCategoria", [](Lin g) -> QVariant { return g.l.IdCategoria; }},
    {"NDiasRecl", [](Lin g) -> QVariant { return v(g.l.NotEditValUnit ? Money() : g.l.NDiasRecl); }},
    {"NHorasRecl", [](Lin g) -> QVariant { return v(g.l.NotEditValUnit ? Money() : g.l.NHorasRecl); }},
    {"VUniRecl", [](Lin g) -> QVariant { return v(g.l.NotEditValUnit ? Money() : g.l.VUniRecl); }},
    {"VTotalRecl", [](Lin g) -> QVariant { return v(g.l.VTotalRecl); }},
    {"Coeficiente", [](Lin g) -> QVariant { return v(g.l.Coeficiente); }},
    {"TaxaSSEmpresa", [](Lin g) -> QVariant { return v(g.p.ficha->pessoa.TaxaSSEmpresa()); }},
    {"ValSSEmpresa", [](Lin) -> QVariant { return 0; }},
    {"TaxaSSFunc", [](Lin g) -> QVariant { return v(g.p.ficha->pessoa.TAXASS()); }},
    {"ValSSFunc", [](Lin) -> QVariant { return 0; }},
    {"NegRem", [](Lin) -> QVariant { return 0; }},
    {"Registo", [](Lin g) -> QVariant { return g.hoje; }},
    {"ControloUser", [](Lin g) -> QVariant { return g.user; }},
    {"ControloData", [](Lin g) -> QVariant { return g.hoje; }},
};

} // namespace

clsFazReclass::clsFazReclass(const PayrollContext &ctx) : ctx_(ctx) {}
clsFazReclass::~clsFazReclass() = default;

void clsFazReclass::mensagem(const QString &m) {
  if (OnMessage)
    OnMessage(m);
}

bool clsFazReclass::DiferencaHoras(const QString &fim, const QString &inicio, Money &horas) {
  bool a = false, b = false;
  const int f = minutos(fim, a), i = minutos(inicio, b);
  if (!a || !b) {
    horas = Money();
    return false;
  }
  horas = doisDecimais(Money::fromInt(f - i).divide(60).value_or(Money()));
  return true;
}

namespace {

// Who a run produces: within the range and the analytic centre, still on the
// staff, and without a normal reclassified slip in the period (Gerar) or with
// exactly one open (Refazer).
bool escolhe(const PayrollContext &ctx, const clsFazReclass::Pedido &pedido, std::vector<Ficha> &fichas,
             std::vector<const Ficha *> &escolhidas, QString &erro) {
  const int numPeriodo = pedido.numPeriodo;
  QString condicao =
      pedido.bNovo ? QStringLiteral("NOT EXISTS (SELECT 1 FROM RecibosReclass R WHERE R.IdPessoa = PESSOA.IdPessoa "
                                    "AND R.NumPeriodo = ? AND R.TipoRecibo = 0)")
                   : QStringLiteral("(SELECT COUNT(*) FROM RecibosReclass R WHERE R.IdPessoa = PESSOA.IdPessoa AND "
                                    "R.NumPeriodo = ? AND R.TipoRecibo = 0 AND R.EstadoRecibo = 0) = 1 AND NOT "
                                    "EXISTS (SELECT 1 FROM RecibosReclass R WHERE R.IdPessoa = PESSOA.IdPessoa AND "
                                    "R.NumPeriodo = ? AND R.TipoRecibo = 0 AND R.EstadoRecibo > 0)");
  QVariantList parametros{numPeriodo};
  if (!pedido.bNovo)
    parametros << numPeriodo;
  if (pedido.idCentroAnalitico > 0) {
    condicao += QStringLiteral(" AND PESSOA.IdCentroAnalitico = ?");
    parametros << pedido.idCentroAnalitico;
  }
  fichas.clear();
  escolhidas.clear();
  if (!GeracaoRecibos::LeFichas(ctx, condicao, parametros, fichas, erro))
    return false;
  for (const Ficha &f : fichas) {
    if (!f.temStatus || f.processaStatus == QLatin1String("1"))
      continue;
    if (!f.numerico || f.chave < pedido.funcInf || f.chave > pedido.funcSup)
      continue;
    escolhidas.push_back(&f);
  }
  return true;
}

} // namespace

QString clsFazReclass::TextoProduzidoNoutroPosto(int periodo) {
  return QStringLiteral("As reclassificações do período %1 para estes funcionários foram produzidas noutro posto de "
                        "trabalho enquanto esta produção esperava a sua vez. Nada foi alterado.")
      .arg(periodo);
}

clsFazReclass::Producao::Producao(clsFazReclass &e, const Pedido &pedido)
    : e(e), ctx(e.ctx_), pedido(pedido), cn(*e.ctx_.AdoCn),
      numPeriodo(short(pedido.numPeriodo)), extras{pedido.HE1, pedido.HE2, pedido.HE3},
      colunasCab(std::begin(cabecalho), std::end(cabecalho)) {}

bool clsFazReclass::Producao::escolhe() {
  QString erro;
  return ::escolhe(ctx, pedido, fichas, escolhidas, erro) || recusa(erro);
}

// New headers, numbered from the slip counter in employee-number order, then found again for their ids.
bool clsFazReclass::Producao::gravaNovos() {
  GeracaoRecibos::Lote numeros(ctx, periodo(), ctx.Hoje());
  int primeiro = 0;
  if (!numeros.numera(int(produzidos.size()), primeiro))
    return falhaEscrita(QStringLiteral("os números dos recibos"), numeros.ErroMsg());
  for (Produzido &p : produzidos)
    p.numero = primeiro++;
  InsercaoLinhas<LinhaCabecalho> ins(cn, QStringLiteral("RecibosReclass"), colunasCab, InsercaoLotes::Envio::Continuo);
  for (const Produzido &p : produzidos)
    if (!ins.adiciona(cabecalhoDe(p)))
      return falhaEscrita(QStringLiteral("os cabeçalhos dos recibos reclassificados"), ins.erro());
  if (!ins.termina())
    return falhaEscrita(QStringLiteral("os cabeçalhos dos recibos reclassificados"), ins.erro());
  QHash<int, int> ids;
  ids.reserve(qsizetype(produzidos.size()));
  LeituraDireta q(cn,
                  QStringLiteral("SELECT NumRecibo, IdReciboReclass FROM RecibosReclass WHERE NumRecibo BETWEEN ? AND "
                                 "? AND NumPeriodo = ? AND TipoRecibo = 0"),
                  {produzidos.front().numero, produzidos.back().numero, int(numPeriodo)});
  while (q.next())
    ids.insert(inteiroDe(q, 0), inteiroDe(q, 1));
  if (!q.ok())
    return falhaEscrita(QStringLiteral("os cabeçalhos dos recibos reclassificados"), q.erro());
  for (Produzido &p : produzidos) {
    p.idReciboReclass = ids.value(p.numero);
    if (!p.idReciboReclass)
      return falhaEscrita(QStringLiteral("o cabeçalho do recibo %1").arg(p.numero),
                          QStringLiteral("Recibo a alterar não encontrado."));
  }
  return true;
}

// A redo's headers rewritten with the employee's current data, their old lines gone.
bool clsFazReclass::Producao::reescreveExistentes() {
  QList<int> idsCab;
  for (const Produzido &p : produzidos)
    idsCab << p.idReciboReclass;
  for (const QString &lista : GeracaoRecibos::listasIds(idsCab))
    if (!cn.exec(QStringLiteral("DELETE FROM Reclassificado WHERE IdReciboReclass IN (%1)").arg(lista)))
      return falhaEscrita(QStringLiteral("as linhas dos recibos reclassificados"), cn.lastError());
  QStringList sets;
  for (const ColunaLote<LinhaCabecalho> &c : colunasCab)
    sets << QLatin1String(c.nome) + QStringLiteral(" = ?");
  const QString sql =
      QStringLiteral("UPDATE RecibosReclass SET %1 WHERE IdReciboReclass = ?").arg(sets.join(QStringLiteral(", ")));
  for (const Produzido &p : produzidos) {
    QVariantList vals = valoresLinha<LinhaCabecalho>(colunasCab, cabecalhoDe(p));
    vals << p.idReciboReclass;
    QSqlQuery q;
    if (!cn.query(q, sql, vals) || q.numRowsAffected() != 1)
      return falhaEscrita(QStringLiteral("o cabeçalho do recibo %1").arg(p.numero),
                          QStringLiteral("Recibo Reclassificado não actualizado. ") + cn.lastError());
  }
  return true;
}

// The lines, in the order they were made.
bool clsFazReclass::Producao::gravaLinhas() {
  InsercaoLinhas<LinhaGravada> ins(cn, QStringLiteral("Reclassificado"),
                                   std::span<const ColunaLote<LinhaGravada>>(linhas), InsercaoLotes::Envio::Continuo);
  for (const Produzido &p : produzidos)
    for (const LinhaReclassificacao &l : p.linhas)
      if (!ins.adiciona(LinhaGravada{p, l, numPeriodo, ini, fim, user, hoje}))
        return falhaEscrita(QStringLiteral("as linhas dos recibos reclassificados"), ins.erro());
  return ins.termina() || falhaEscrita(QStringLiteral("as linhas dos recibos reclassificados"), ins.erro());
}

bool clsFazReclass::Processa(const Direitos::Factos &utilizador, const Pedido &pedido) {
  messagem_.clear();
  vazio_ = false;
  selecionados_ = produzidos_ = 0;
  struct Fim {
    clsFazReclass &e;
    ~Fim() {
      if (e.OnStop)
        e.OnStop();
    }
  } fimRun{*this};
  const auto recusa = [this](const QString &m) {
    messagem_ = m;
    return false;
  };
  if (!utilizador.Autoriza(Direito))
    return recusa(QStringLiteral("Não tem permissão para utilizar esta opção."));
  if (!ctx_.AdoCn)
    return recusa(QStringLiteral("Sem ligação à base de dados do ano."));
  DbConnection &cn = *ctx_.AdoCn;
  Producao p(*this, pedido);
  // Who is to produce before waiting for the period: when another workstation produced them meanwhile, the run
  // says so instead of finding nobody.
  if (!p.escolhe())
    return false;
  const bool haviaPorFazer = pedido.bNovo && !p.escolhidas.empty();
  if (OnEspera)
    OnEspera();
  DbTransaction tx(cn);
  if (!tx.isOpen())
    return recusa(QStringLiteral("Não foi possível iniciar a produção das reclassificações.\n") + cn.lastError());
  // The selection again, once the period is held and the chosen codes are found.
  if (!p.carregaPeriodo() || !p.leCodigos() || !p.escolhe())
    return false;
  selecionados_ = int(p.escolhidas.size());
  if (p.escolhidas.empty()) {
    vazio_ = true;
    messagem_ = haviaPorFazer ? TextoProduzidoNoutroPosto(p.numPeriodo)
                              : QStringLiteral("Não existe registos a processar no intervalo indicado.");
    return tx.commit() || recusa(cn.lastError());
  }
  if (!p.leEntradas())
    return false;
  // One that fails is logged and left out; what each one says is said afterwards, in their order.
  if (OnBegin)
    OnBegin(selecionados_);
  p.calcula();
  p.relata();
  produzidos_ = int(p.produzidos.size());
  if (p.produzidos.empty())
    return tx.commit() || recusa(cn.lastError());
  if (!p.gravaCabecalhos() || !p.gravaLinhas())
    return false;
  if (!tx.commit())
    return p.falhaEscrita(QStringLiteral("a produção"), cn.lastError());
  return true;
}
