// A production run: who it produces, its reading in one transaction, and each employee's header and lines written in
// a transaction of his own.
#include "clsFazReclassProducao.h"

#include "clsDadosReclassificacao.h"

#include "ReclassificacaoSchema.h"

#include "core/RotinasEsquema.h"
#include "core/RotinasSql.h"

namespace {

using Cab = const LinhaCabecalho &;
QVariant v(Money m) {
  return GeracaoRecibos::valorLote(m);
}

const ColunaLote<LinhaCabecalho> cabecalho[] = {
    {"NumRecibo", [](Cab l) -> QVariant { return l.p.numero; }},
    {"IdPessoa", [](Cab l) -> QVariant { return l.p.ficha->idPessoa; }},
    {"NumPessoa", [](Cab l) -> QVariant { return CV2004RotinasBase::TextoGuardado(l.p.ficha->pessoa.Numero()); }},
    {"NomePessoa", [](Cab l) -> QVariant { return CV2004RotinasBase::TextoGuardado(l.p.ficha->pessoa.nome()); }},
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
    {"ControloUser", [](Cab l) -> QVariant { return CV2004RotinasBase::TextoGuardado(l.user); }},
    {"ControloData", [](Cab l) -> QVariant { return l.hoje; }},
    {"IdContaB", [](Cab l) -> QVariant { return l.p.ficha->pessoa.ContaB(); }},
    {"TipoRecibo", [](Cab) -> QVariant { return 0; }},
};

// A line of Reclassificado as it is written, its texts with "´" for "'" as
// every text is stored. A code whose unit value may not be edited keeps only its total.
using Lin = const LinhaGravada &;
const ColunaLote<LinhaGravada> linhas[] = {
    {"IdReciboReclass", [](Lin g) -> QVariant { return g.p.idReciboReclass; }},
    {"IdPessoa", [](Lin g) -> QVariant { return g.p.ficha->idPessoa; }},
    {"CodPessoa", [](Lin g) -> QVariant { return CV2004RotinasBase::TextoGuardado(g.p.ficha->pessoa.Numero()); }},
    {"NumRecibo", [](Lin g) -> QVariant { return g.p.numero; }},
    {"DataRecibo", [](Lin g) -> QVariant { return g.hoje; }},
    {"NumPeriodo", [](Lin g) -> QVariant { return g.periodo; }},
    {"DataIniPer", [](Lin g) -> QVariant { return g.ini; }},
    {"DataFimPer", [](Lin g) -> QVariant { return g.fim; }},
    {"IdCodRem", [](Lin g) -> QVariant { return g.l.IdCodRem; }},
    {"CodRem", [](Lin g) -> QVariant { return CV2004RotinasBase::TextoGuardado(g.l.CodRem); }},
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
    {"ControloUser", [](Lin g) -> QVariant { return CV2004RotinasBase::TextoGuardado(g.user); }},
    {"ControloData", [](Lin g) -> QVariant { return g.hoje; }},
};

} // namespace

clsFazReclass::clsFazReclass(const PayrollContext &ctx) : ctx_(ctx), adoCn_(ctx.AdoCn) {}
clsFazReclass::~clsFazReclass() = default;

void clsFazReclass::setAdoCn(DbConnection *cn) {
  if (cn != adoCn_)
    producao_.reset();
  adoCn_ = cn;
}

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

// Who a run produces: within the range and, when asked, the analytic centre chosen (none chosen: those without one),
// still on the staff, and without a normal reclassified slip in the period (Gerar) or with exactly one open (Refazer).
bool escolhe(const PayrollContext &ctx, const clsFazReclass::Pedido &pedido, std::vector<Ficha> &fichas,
             std::vector<const Ficha *> &escolhidas, QString &erro) {
  const int numPeriodo = pedido.numPeriodo;
  QString condicao =
      pedido.bNovo ? QStringLiteral("NOT EXISTS (SELECT 1 FROM RecibosReclass R WHERE R.IdPessoa = PESSOA.IdPessoa "
                                    "AND R.NumPeriodo = ? AND R.TipoRecibo = 0)")
                   : QStringLiteral("(SELECT COUNT(*) FROM RecibosReclass R WHERE R.IdPessoa = PESSOA.IdPessoa AND "
                                    "R.NumPeriodo = ? AND R.TipoRecibo = 0 AND R.EstadoRecibo = 0) = 1");
  QVariantList parametros{numPeriodo};
  if (pedido.porCentroAnalitico) {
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

// The caller's context on the engine's connection, which every member of the run is given.
PayrollContext naLigacao(const PayrollContext &ctx, DbConnection &cn) {
  PayrollContext c = ctx;
  c.AdoCn = &cn;
  return c;
}

} // namespace

clsFazReclass::Producao::Producao(clsFazReclass &e, const Pedido &pedido, DbConnection &cn)
    : e(e), ctx(naLigacao(e.ctx_, cn)), pedido(pedido), cn(cn),
      numPeriodo(short(pedido.numPeriodo)), extras{pedido.HE1, pedido.HE2, pedido.HE3},
      colunasCab(std::begin(cabecalho), std::end(cabecalho)) {}

bool clsFazReclass::Producao::escolhe() {
  QString erro;
  return ::escolhe(ctx, pedido, fichas, escolhidas, erro) || recusa(erro);
}

// Whether the employee still wants producing, found again in his own transaction with the period held, so that two
// workstations never produce him twice: a new slip is refused when he has a normal one in the period, whatever its
// state; a redo when his is processed or closed. A redo's open header, the first found, is kept in `p`.
bool clsFazReclass::Producao::aindaPorFazer(int idPessoa, Produzido &p, bool &aberto, QString &recusa, QString &erro) {
  QSqlQuery q;
  if (!cn.query(q,
                QStringLiteral("SELECT IdReciboReclass, NumRecibo, EstadoRecibo FROM RecibosReclass WHERE IdPessoa = "
                               "? AND NumPeriodo = ? AND TipoRecibo = 0"),
                {idPessoa, int(numPeriodo)})) {
    erro = QStringLiteral("Falha verificar operação no Recibo. \r\n(%1)").arg(cn.lastError());
    return false;
  }
  bool existe = false, fechado = false;
  while (q.next()) {
    existe = true;
    if (inteiro(q.value(2)) > 0) {
      fechado = true;
    } else if (!aberto) {
      aberto = true;
      p.idReciboReclass = inteiro(q.value(0));
      p.numero = inteiro(q.value(1));
    }
  }
  if (pedido.bNovo && existe)
    recusa = QStringLiteral("Funcionário já tem reclassificação processada.");
  else if (!pedido.bNovo && fechado)
    recusa = QStringLiteral("Funcionário já tem o Recibo Processado/Encerrado.");
  return true;
}

// A new header, numbered from the slip counter inside the employee's transaction, then found again for its id.
bool clsFazReclass::Producao::gravaNovo(Produzido &p, QString &erro) {
  clsDadosReclassificacao numeros;
  numeros.setAdoCn(&cn);
  if (!numeros.ObterGravarNumeroRecibo()) {
    erro = numeros.MsgErro();
    return false;
  }
  p.numero = numeros.NumeroRecibo();
  QStringList nomes;
  for (const ColunaLote<LinhaCabecalho> &c : colunasCab)
    nomes << QLatin1String(c.nome);
  const QString sql = QStringLiteral("INSERT INTO RecibosReclass (%1) VALUES (%2)")
                          .arg(nomes.join(QStringLiteral(", ")),
                               QStringList(nomes.size(), QStringLiteral("?")).join(QStringLiteral(", ")));
  if (!cn.exec(sql, valoresLinha<LinhaCabecalho>(colunasCab, cabecalhoDe(p)))) {
    erro = falhaCabecalho();
    return false;
  }
  QSqlQuery q;
  if (!cn.query(q,
                QStringLiteral("SELECT NumRecibo, IdReciboReclass FROM RecibosReclass WHERE IdPessoa = ? AND "
                               "TipoRecibo = 0 AND NumPeriodo = ?"),
                {p.ficha->idPessoa, int(numPeriodo)})) {
    erro = falhaCabecalho();
    return false;
  }
  if (!q.next()) {
    erro = QStringLiteral("Recibo a alterar não encontrado.");
    return false;
  }
  p.numero = inteiro(q.value(0));
  p.idReciboReclass = inteiro(q.value(1));
  return true;
}

// A redo's header rewritten with the employee's current data, its old lines gone.
bool clsFazReclass::Producao::reescreve(const Produzido &p, QString &erro) {
  if (!cn.exec(QStringLiteral("DELETE FROM Reclassificado WHERE IdReciboReclass = ?"), {p.idReciboReclass})) {
    erro = falhaCabecalho();
    return false;
  }
  QStringList sets;
  for (const ColunaLote<LinhaCabecalho> &c : colunasCab)
    sets << QLatin1String(c.nome) + QStringLiteral(" = ?");
  const QString sql =
      QStringLiteral("UPDATE RecibosReclass SET %1 WHERE IdReciboReclass = ?").arg(sets.join(QStringLiteral(", ")));
  QVariantList vals = valoresLinha<LinhaCabecalho>(colunasCab, cabecalhoDe(p));
  vals << p.idReciboReclass;
  QSqlQuery q;
  if (!cn.query(q, sql, vals)) {
    erro = falhaCabecalho();
    return false;
  }
  if (q.numRowsAffected() != 1) {
    erro = QStringLiteral("Recibo Reclassificado não actualizado");
    return false;
  }
  return true;
}

// The employee's lines, in the order they were made.
bool clsFazReclass::Producao::gravaLinhas(const Produzido &p, QString &erro) {
  if (!insercao)
    insercao.emplace(cn, QStringLiteral("Reclassificado"), std::span<const ColunaLote<LinhaGravada>>(linhas),
                     InsercaoLotes::Envio::Continuo);
  bool ok = true;
  for (const LinhaReclassificacao &l : p.linhas)
    if (!(ok = insercao->adiciona(LinhaGravada{p, l, numPeriodo, ini, fim, user, hoje})))
      break;
  if (ok && insercao->termina())
    return true;
  erro = QStringLiteral("Prencher VB:") + insercao->erro();
  insercao.reset();
  return false;
}

// The work table: dropped (it need not be there: the drop's failure, in a savepoint of its own, is let go) and made
// again from its declaration.
bool clsFazReclass::Producao::preparaTabela(QString &erro) {
  const TableDef t = ReclassificacaoSchema::tabelaApoio();
  CV2004RotinasBase::ApagaTabela(t.name, cn);
  for (const QString &q : SchemaCatalogue::createStatements(t, cn.dialect()))
    if (!cn.exec(q)) {
      erro = QStringLiteral("Falha ao criar a tabela de apoio. \r\n( %1) ").arg(cn.lastError());
      return false;
    }
  return true;
}

namespace {

// The steps' texts, in their order.
const char *const kPassos[NumeroPassos] = {"Preparar Processamento",
                                           "Verificar Operação",
                                           "Processar Dados Funcionário",
                                           "Processar Dias/Horas",
                                           "Preparar Calculos",
                                           "Gerar Entrada de Recibo",
                                           "Prepara dados de afectação",
                                           "Distribuir Vencimento Base",
                                           "Distribuir por Centro de Custo",
                                           "Horas Extras por Centro de Custo",
                                           "Gravar linhas de reclassificação"};

} // namespace

// One employee's inputs read for him alone, in his transaction, and computed: a read that fails fails him at the step
// whose figures it holds, with the database's description: the days and hours; the hours by cost centre (the cost
// centres, which its checks need, with them); the pay codes ("Falha na pesquisa:", as the base-salary code's look-up
// says) and the employees' standing pay; the overtime ("Prencher HE:").
void clsFazReclass::Producao::leUm(const Ficha *f, Resultado &r) {
  r = Resultado{};
  d = Dados{};
  base = nullptr;
  soPessoa = f->idPessoa;
  clsProcessaDiasHoras h(ctx);
  h.setAdoCn(&cn);
  const auto falha = [&](int passo, const QString &erro, bool falhou = true, int numero = 0) {
    r.passo = passo;
    r.erro = erro;
    r.falhou = falhou;
    r.numero = numero;
  };
  // Each read in a savepoint: one that failed leaves his transaction usable for the steps before his failure.
  {
    DbTransaction leitura(cn);
    h.setPessoaID(f->idPessoa);
    if (!h.CarregaHorasDias(f->pessoa, periodo().DataInicial(), periodo().DataFinal()))
      return falha(PassoDiasHoras, h.MsgErro(), false);
    leitura.commit();
  }
  DbTransaction leitura(cn);
  if (!leHoras())
    return falha(PassoAfectacao, QStringLiteral("RESUMO POR CENTRO DE CUSTO:") + erroLeitura, true, 20);
  if (!leCodigos())
    return falha(PassoVencimentoBase, QStringLiteral("Falha na pesquisa:") + erroLeitura);
  if (!leFixas())
    return falha(PassoVencimentoBase, QStringLiteral("Prencher VB:") + erroLeitura);
  leitura.commit();
  // The overtime last, in a savepoint of its own: one that cannot be read fails him at its step, after the steps
  // before it have said what they have to say.
  QString erroExtras;
  {
    DbTransaction extras(cn);
    if (leExtras())
      extras.commit();
    else
      erroExtras = QStringLiteral("Prencher HE:") + erroLeitura;
  }
  for (const GrupoPlano &g : d.grupos.value(f->idPessoa))
    d.preparaHorario(f->pessoa.IDNaFicha(9), g.dia, g.parte);
  calculaUm(h, f, r);
  r.erroExtras = erroExtras;
}

// The employee the run did not choose, with his pay data; none with that id: false with nothing to say.
bool clsFazReclass::Producao::leAvulso(int idPessoa, QString &erro) {
  avulsa.clear();
  return GeracaoRecibos::LeFichas(ctx, QStringLiteral("PESSOA.IdPessoa = ?"), {idPessoa}, avulsa, erro) &&
         !avulsa.empty();
}

// An employee's run, step by step, inside his transaction, each step announced before it runs: the work table made, the
// period held and whether he still wants producing (a refusal is not grave), his data read, his inputs read and his
// figures worked out afresh, his header, his hours through the work table, then each computed step, where he fails if
// his computation failed there (with what it logged), and his lines.
bool clsFazReclass::Producao::passos(int idPessoa, Resultado &r, QString &m, bool &grave) {
  if (e.OnBegin)
    e.OnBegin(NumeroPassos);
  struct Fim {
    clsFazReclass &e;
    ~Fim() {
      if (e.OnStop)
        e.OnStop();
    }
  } fim{e};
  // A step announced; what its computation logged, and whether it failed there.
  const auto anuncia = [&](int n) {
    if (e.OnExecute)
      e.OnExecute(QString::fromUtf8(kPassos[n - 1]));
  };
  const auto conclui = [&](int n) {
    for (const auto &[p, dito] : r.ditos)
      if (p == n)
        e.mensagem(dito);
    return r.passo != n;
  };
  const auto passo = [&](int n) {
    anuncia(n);
    return conclui(n);
  };
  const auto falha = [&](const QString &erro) {
    m = erro;
    grave = true;
    return false;
  };
  // A step his computation failed at: why, and whether a statement failed there.
  const auto falhaCalculo = [&] {
    e.falhou_ = r.falhou;
    e.erro_ = r.numero;
    return falha(r.erro);
  };
  QString erro, recusa;
  anuncia(PassoPreparar);
  if (!preparaTabela(erro)) {
    e.falhou_ = true;
    e.erro_ = 1;
    return falha(erro);
  }
  passo(PassoVerificar);
  // The period held: the other windows that write its reclassified slips (the slip window, the close, the processing)
  // hold it, not the work table, and would otherwise write his beside or under this call.
  if (!clsFinalRecibo::SeguraPeriodo(cn, numPeriodo, erro))
    return falha(erro);
  // The server's day dates the slip and stamps its rows.
  hoje = cn.scalar(QStringLiteral("SELECT ") + cn.dialect().currentDateText()).toString().left(10);
  if (hoje.isEmpty())
    return falha(falhaCabecalho());
  Produzido p;
  bool aberto = false;
  if (!aindaPorFazer(idPessoa, p, aberto, recusa, erro)) {
    e.falhou_ = true;
    e.erro_ = 10;
    return falha(erro);
  }
  if (!recusa.isEmpty()) {
    m = recusa;
    return false;
  }
  passo(PassoDadosFuncionario);
  if (!leAvulso(idPessoa, erro))
    return falha(erro);
  const Ficha *f = &avulsa.front();
  p.ficha = f;
  if (e.OnMessage)
    e.mensagem(QStringLiteral("Processar:") + f->pessoa.Numero() + QStringLiteral("-") + f->pessoa.nome());
  anuncia(PassoDiasHoras);
  leUm(f, r);
  if (!conclui(PassoDiasHoras) || !passo(PassoCalculos))
    return falhaCalculo();
  passo(PassoCabecalho);
  if (!pedido.bNovo && !aberto)
    return falha(QStringLiteral("Recibo a alterar não encontrado."));
  if (!(pedido.bNovo ? gravaNovo(p, erro) : reescreve(p, erro)))
    return falha(erro);
  anuncia(PassoAfectacao);
  afecta(r);
  if (!conclui(PassoAfectacao))
    return falhaCalculo();
  for (const int n : {PassoVencimentoBase, PassoCentrosCusto, PassoHorasExtra})
    if (!passo(n))
      return falhaCalculo();
  passo(PassoGravarLinhas);
  p.linhas = std::move(r.linhas);
  if (!gravaLinhas(p, erro))
    return falha(erro);
  return true;
}

// The call's own request: each employee reads his inputs with it.
void clsFazReclass::Producao::mudaPedido(bool bNovo, int VBaseID, int FeriasID, const std::array<int, 3> &he) {
  pedido.bNovo = bNovo;
  pedido.VBaseID = VBaseID;
  pedido.FeriasID = FeriasID;
  pedido.HE1 = he[0];
  pedido.HE2 = he[1];
  pedido.HE3 = he[2];
  extras = he;
}

bool clsFazReclass::Prepara(const Pedido &pedido) {
  messagem_.clear();
  vazio_ = false;
  grave_ = falhou_ = false;
  erro_ = 0;
  selecionados_ = produzidos_ = 0;
  producao_.reset();
  const auto recusa = [this](const QString &m) {
    messagem_ = m;
    return false;
  };
  if (!adoCn_)
    return recusa(QStringLiteral("Sem ligação à base de dados do ano."));
  DbConnection &cn = *adoCn_;
  auto p = std::make_unique<Producao>(*this, pedido, cn);
  {
    DbTransaction tx(cn);
    if (!tx.isOpen())
      return recusa(QStringLiteral("Não foi possível iniciar a produção das reclassificações.\n") + cn.lastError());
    if (!p->carregaPeriodo() || !p->escolhe())
      return false;
    selecionados_ = int(p->escolhidas.size());
    if (p->escolhidas.empty()) {
      vazio_ = true;
      messagem_ = QStringLiteral("Não existe registos a processar no intervalo indicado.");
      return tx.commit() || recusa(cn.lastError());
    }
    // Each one is then produced in a transaction of his own, his data and inputs read there at his steps.
    if (!tx.commit())
      return recusa(cn.lastError());
  }
  p->user = ctx_.CodUtilizador.trimmed();
  p->resultados.assign(p->escolhidas.size(), Producao::Resultado{});
  producao_ = std::move(p);
  return true;
}

QList<int> clsFazReclass::Funcionarios() const {
  QList<int> r;
  if (producao_)
    for (const Ficha *f : producao_->escolhidas)
      r << f->idPessoa;
  return r;
}

// The prepared run, when the call is for its period; else a run for the caller's period.
clsFazReclass::Producao *clsFazReclass::producaoDaChamada(bool bNovo, int VBaseID, int FeriasID,
                                                          const std::array<int, 3> &he, QString &porque) {
  if (producao_ && (!pp_ || pp_->Numero() == producao_->numPeriodo))
    return producao_.get();
  if (!adoCn_) {
    porque = QStringLiteral("Sem ligação à base de dados do ano.");
    return nullptr;
  }
  if (!pp_ || pp_->Erro() || pp_->Numero() < 0) {
    porque = QStringLiteral("Período não carregado.");
    return nullptr;
  }
  Pedido pedido;
  pedido.numPeriodo = pp_->Numero();
  pedido.bNovo = bNovo;
  pedido.VBaseID = VBaseID;
  pedido.FeriasID = FeriasID;
  pedido.HE1 = he[0];
  pedido.HE2 = he[1];
  pedido.HE3 = he[2];
  auto p = std::make_unique<Producao>(*this, pedido, *adoCn_);
  p->periodoDado = pp_;
  p->ini = textoData(pp_->DataInicial());
  p->fim = textoData(pp_->DataFinal());
  p->user = ctx_.CodUtilizador.trimmed();
  vazio_ = false;
  selecionados_ = produzidos_ = 0;
  producao_ = std::move(p);
  return producao_.get();
}

bool clsFazReclass::Processa(int NumPessoa, bool bNovo, int VBaseID, int FeriasID, int HE1, int HE2, int HE3) {
  messagem_.clear();
  grave_ = falhou_ = false;
  erro_ = 0;
  pessoaID_ = NumPessoa;
  vencBaseID_ = VBaseID;
  const std::array<int, 3> he{HE1, HE2, HE3};
  QString porque;
  Producao *p = producaoDaChamada(bNovo, vencBaseID_, FeriasID, he, porque);
  if (!p) {
    // Without a connection the work table cannot be made; without a period, the check cannot be made.
    if (OnBegin)
      OnBegin(NumeroPassos);
    if (OnExecute)
      OnExecute(QString::fromUtf8(kPassos[PassoPreparar - 1]));
    QString erro;
    if (!adoCn_) {
      messagem_ = QStringLiteral("Falha ao criar a tabela de apoio. \r\n( %1) ").arg(porque);
      erro_ = 1;
    } else if (!Producao(*this, Pedido{}, *adoCn_).preparaTabela(erro)) {
      messagem_ = erro;
      erro_ = 1;
    } else {
      if (OnExecute)
        OnExecute(QString::fromUtf8(kPassos[PassoVerificar - 1]));
      messagem_ = QStringLiteral("Falha verificar operação no Recibo. \r\n(%1)").arg(porque);
      erro_ = 10;
    }
    falhou_ = grave_ = true;
    if (OnStop)
      OnStop();
    return false;
  }
  p->mudaPedido(bNovo, vencBaseID_, FeriasID, he);
  const auto it = std::find_if(p->escolhidas.begin(), p->escolhidas.end(),
                               [NumPessoa](const Ficha *f) { return f->idPessoa == NumPessoa; });
  const bool escolhido = it != p->escolhidas.end();
  Producao::Resultado avulso;
  Producao::Resultado &r = escolhido ? p->resultados[size_t(it - p->escolhidas.begin())] : avulso;
  if (!p->passos(NumPessoa, r, messagem_, grave_))
    return false;
  if (escolhido)
    ++produzidos_;
  return true;
}
