#include "GeracaoRecibos.h"

#include "LinhasEntrada.h"
#include "payroll/LeituraValores.h"
#include "payroll/PayrollContext.h"
#include "payroll/clsPeriodo.h"
#include "payroll/clsProcessaDiasHoras.h"
#include "platform/db/DbConnection.h"
#include "platform/db/InsercaoLotes.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

using namespace LeituraValores;

namespace GeracaoRecibos {

namespace {

// The columns of Recibos copied from the employee's row (Funcionario) by the
// transfer: slip column, employee column.
struct Copia {
  const char *recibo, *funcionario;
};

const Copia copias[] = {
    {"VencBase", "VencBasePessoa"},
    {"VencDiario", "VencDiarioPessoa"},
    {"VencHora", "VencHoraPessoa"},
    {"SbTurno", "SubsTurnoPessoa"},
    {"SbRefeicao", "ValorRefeicaoPessoa"},
    {"NumDiutur", "NumDiuturPessoa"},
    {"ValDiutur", "ValorDiuturPessoa"},
    {"IHT", "IHTPessoa"},
    {"AJCP", "ValorAjuCustoPais"},
    {"AJCE", "ValorAjuCustoEstrang"},
    {"DescontoHora", "DescontoHoraPessoa"},
    {"MarcaVB", "MarcaRegVB"},
    {"MarcaAJCE", "MarcaRegAJCE"},
    {"MarcaAJCP", "MarcaRegAJCP"},
    {"MarcaSR", "MarcaRegSR"},
    {"MarcaST", "MarcaRegST"},
    {"MarcaDIU", "MarcaRegDIU"},
    {"MarcaIHT", "MarcaRegIHT"},
    {"NatalFerias", "NatalFeriasPessoa"},
    {"ObsMapaSS", "ObsSegSocialPessoa"},
    {"IdCategoria", "IdCategoria"},
    {"IdContrato", "IdContrato"},
    {"IdTipoFunc", "IdTipoFunc"},
    {"IdEstabelecimento", "IdEstabelecimento"},
    {"IdSeccao", "IdSeccao"},
    {"IdProfissao", "IdProfissao"},
    {"IdCentroAnalitico", "IdCentroAnalitico"},
    {"IdSituacaoProf", "IdSituacaoProf"},
    {"DiasMes", "DiasMensaisFunc"},
    {"ExternaPessoa", "ExternaPessoa"},
    {"SujIvaPessoa", "SujIvaPessoa"},
    {"TxIVAPessoa", "TxIVAPessoa"},
    {"RetIRSPessoa", "RetIRSPessoa"},
    {"TxIRSPessoa", "TxIRSPessoa"},
    {"R25IRSPessoa", "R25IRSPessoa"},
    {"R50IRSPessoa", "R50IRSPessoa"},
    {"MinSSRecibo", "MinSSPessoa"},
    {"MaxSSRecibo", "MaxSSPessoa"},
    {"SNSFBase", "SNSFPessoa"},
};
constexpr int NumCopias = int(std::size(copias));

Money arredonda(Money m, int decimais) {
  return m.rounded(decimais, Money::Rounding::HalfEven);
}

QString tx(const char *s) {
  return QString::fromLatin1(s);
}

// The header columns, in the order of the insert; from 2023 the IRS situation.
QStringList colunasCabecalho(bool desde2023) {
  QStringList c{QStringLiteral("NumRecibo"),      QStringLiteral("IdPessoa"),       QStringLiteral("NumPessoa"),
                QStringLiteral("NomePessoa"),     QStringLiteral("NumPeriodo"),     QStringLiteral("DataIniPeriodo"),
                QStringLiteral("DataFimPeriodo"), QStringLiteral("EstadoRecibo"),   QStringLiteral("HorasDia"),
                QStringLiteral("HorasSemana"),    QStringLiteral("HorasMes"),       QStringLiteral("DiasSemana"),
                QStringLiteral("TaxaSSPessoa"),   QStringLiteral("TaxaSSEmpresa"),  QStringLiteral("TitulaIRS"),
                QStringLiteral("FilhosIRS"),      QStringLiteral("TxAdicionalIRS"), QStringLiteral("ValTxAdicionalIRS"),
                QStringLiteral("IdTabIRS"),       QStringLiteral("IdSegSocial"),    QStringLiteral("IdCategoria"),
                QStringLiteral("TipoRecibo"),     QStringLiteral("IgnoraFaltas"),   QStringLiteral("IgnoraDescontos"),
                QStringLiteral("IdContaB"),       QStringLiteral("IdContaRef"),     QStringLiteral("Registo"),
                QStringLiteral("ControloUser"),   QStringLiteral("ControloData"),   QStringLiteral("Origem")};
  if (desde2023)
    c << QStringLiteral("CasRecibo") << QStringLiteral("DefRecibo") << QStringLiteral("PenRecibo")
      << QStringLiteral("FARecibo") << QStringLiteral("CDefRecibo") << QStringLiteral("FilhosDefRecibo");
  return c;
}

QStringList colunasRecibo(bool desde2023) {
  QStringList c{QStringLiteral("NumRecibo"),      QStringLiteral("IdPessoa"),    QStringLiteral("CodPessoa"),
                QStringLiteral("NomePessoa"),     QStringLiteral("NumPeriodo"),  QStringLiteral("DataIniPeriodo"),
                QStringLiteral("DataFimPeriodo"), QStringLiteral("EstadoRecibo")};
  for (int i = 0; i < 19; ++i) // the pay and the marks
    c << tx(copias[i].recibo);
  c << QStringLiteral("HorasDia") << QStringLiteral("HorasSemana") << QStringLiteral("HorasMes")
    << QStringLiteral("DiasSemana") << QStringLiteral("TaxaSSPessoa") << QStringLiteral("TaxaSSEmpresa")
    << QStringLiteral("TitulaIRS") << QStringLiteral("FilhosIRS") << QStringLiteral("TxAdicionalIRS")
    << QStringLiteral("ValTxAdicionalIRS") << QStringLiteral("TabelaIRS") << QStringLiteral("IdTabIRS")
    << QStringLiteral("TabelaSS") << QStringLiteral("CodTabSS") << QStringLiteral("NomeTabSS")
    << QStringLiteral("Registo") << QStringLiteral("ControloUser") << QStringLiteral("ControloData")
    << tx(copias[19].recibo) << QStringLiteral("DescricaoRecibo") << QStringLiteral("TipoRecibo")
    << QStringLiteral("IgnoraFaltas") << QStringLiteral("IgnoraDescontos") << QStringLiteral("IdContaB")
    << QStringLiteral("IdContaRef") << QStringLiteral("IdRemUnica") << QStringLiteral("PercRemUnica");
  for (int i = 20; i < NumCopias; ++i)
    c << tx(copias[i].recibo);
  if (desde2023)
    c << QStringLiteral("PenRecibo") << QStringLiteral("CasRecibo") << QStringLiteral("DefRecibo")
      << QStringLiteral("FARecibo") << QStringLiteral("CDefRecibo") << QStringLiteral("FilhosDefRecibo");
  return c;
}

const QStringList &colunasHoras() {
  static const QStringList c{QStringLiteral("IdRecibo"),
                             QStringLiteral("IdPessoa"),
                             QStringLiteral("NumRecibo"),
                             QStringLiteral("PeriodoIni"),
                             QStringLiteral("PeriodoFim"),
                             QStringLiteral("DiasPeriodo"),
                             QStringLiteral("HorasPeriodo"),
                             QStringLiteral("DiasPeriodoUtil"),
                             QStringLiteral("HorasPeriodoUtil"),
                             QStringLiteral("HorasDiaPessoa"),
                             QStringLiteral("DiasSemanaPessoa"),
                             QStringLiteral("HorasSemanaPessoa"),
                             QStringLiteral("DiasPeriodoEfectivo"),
                             QStringLiteral("HorasPeriodoEfectivo"),
                             QStringLiteral("DiasPeriodoRelativo"),
                             QStringLiteral("HorasPeriodoRelativo"),
                             QStringLiteral("DiasFaltaJust"),
                             QStringLiteral("HorasFaltaJust"),
                             QStringLiteral("DiasFaltaInjust"),
                             QStringLiteral("HorasFaltaInjust"),
                             QStringLiteral("DiasDescontar"),
                             QStringLiteral("HorasDescontar"),
                             QStringLiteral("DiasSubRefeicao"),
                             QStringLiteral("AssidDia"),
                             QStringLiteral("AssidHora"),
                             QStringLiteral("DiasProcessa"),
                             QStringLiteral("HorasProcessa"),
                             QStringLiteral("DiasFerias"),
                             QStringLiteral("HorasFerias"),
                             QStringLiteral("DiasFaltaMesCompleto"),
                             QStringLiteral("HorasFaltaMesCompleto"),
                             QStringLiteral("TotalDiasFInj"),
                             QStringLiteral("TotalHorasFInj"),
                             QStringLiteral("DescontaDiasEntradaSaida"),
                             QStringLiteral("DescontaHorasEntradaSaida"),
                             QStringLiteral("Registo"),
                             QStringLiteral("ControloUser"),
                             QStringLiteral("ControloData")};
  return c;
}

int flag(bool b) {
  return b ? 1 : 0;
}

} // namespace

QVariant valorLote(Money m) {
  if (m.raw() % Money::Unit == 0)
    return QVariant(qlonglong(m.raw() / Money::Unit));
  return m.toVariant();
}

QStringList listasIds(QList<int> ids, int porPedaco) {
  std::sort(ids.begin(), ids.end());
  ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
  QStringList listas;
  QStringList atual;
  for (int id : std::as_const(ids)) {
    atual << QString::number(id);
    if (atual.size() >= porPedaco) {
      listas << atual.join(QLatin1Char(','));
      atual.clear();
    }
  }
  if (!atual.isEmpty())
    listas << atual.join(QLatin1Char(','));
  return listas;
}

bool Ficha::numero(qint64 &n) const {
  bool ok = false;
  n = pessoa.Numero().trimmed().toLongLong(&ok);
  return ok;
}

bool Ficha::noPeriodo(const QDate &inicio, const QDate &fim) const {
  if (!admissao.isEmpty() && textoParaData(admissao) > fim)
    return false;
  if (!saida.isEmpty() && textoParaData(saida) < inicio)
    return false;
  return true;
}

bool LeFichas(const PayrollContext &ctx, const QString &condicao, const QVariantList &parametros,
              std::vector<Ficha> &fichas, QString &erro) {
  fichas.clear();
  DbConnection *cn = ctx.AdoCn;
  if (!cn) {
    erro = QStringLiteral("Sem ligação à base de dados do ano.");
    return false;
  }
  // Who: the employees the condition selects, with their status and dates.
  QSqlQuery q;
  if (!cn->query(q,
                 QStringLiteral("SELECT PESSOA.IdPessoa, ST.IdStatus, ST.ProcessaStatus, ST.IdCodRem, "
                                "ST.PercComplemento, PESSOA.AdmissaoPessoa, PESSOA.SaidaPessoa FROM Funcionario AS "
                                "PESSOA LEFT JOIN Status AS ST ON ST.IdStatus = PESSOA.IdStatus") +
                     (condicao.isEmpty() ? QString() : QStringLiteral(" WHERE ") + condicao),
                 parametros)) {
    erro = QStringLiteral("Falha ao ler os dados dos funcionários: %1").arg(cn->lastError());
    return false;
  }
  QHash<int, size_t> porId;
  QList<int> ids;
  while (q.next()) {
    Ficha &f = fichas.emplace_back(ctx);
    f.idPessoa = inteiro(q.value(0));
    f.temStatus = !q.value(1).isNull();
    f.processaStatus = texto(q.value(2));
    f.idCodRemStatus = inteiro(q.value(3));
    f.percComplemento = decimal(q.value(4));
    f.admissao = texto(q.value(5));
    f.saida = texto(q.value(6));
    porId.insert(f.idPessoa, fichas.size() - 1);
    ids << f.idPessoa;
  }
  q.finish();
  if (fichas.empty())
    return true;
  // Their pay data, with one more statement.
  std::vector<clsDadosPessoa> pessoas;
  if (!clsDadosPessoa::CarregaDadosPessoas(ctx, condicao.isEmpty() ? QList<int>() : ids, pessoas, erro))
    return false;
  for (clsDadosPessoa &p : pessoas) {
    const auto it = porId.constFind(p.myPessoa());
    if (it != porId.constEnd())
      fichas[*it].pessoa = std::move(p);
  }
  for (Ficha &f : fichas)
    f.numerico = f.numero(f.chave);
  // Employee-number order, the numbers compared as numbers; numbers that are
  // not whole numbers after them, in text order.
  const auto antes = [](const Ficha &a, const Ficha &b) {
    if (a.numerico != b.numerico)
      return a.numerico;
    if (a.numerico && a.chave != b.chave)
      return a.chave < b.chave;
    if (!a.numerico) {
      const int t = QString::compare(a.pessoa.Numero(), b.pessoa.Numero());
      if (t != 0)
        return t < 0;
    }
    return a.idPessoa < b.idPessoa;
  };
  if (std::is_sorted(fichas.cbegin(), fichas.cend(), antes))
    return true;
  // Sorted by position, each ficha (a whole employee's pay data) moved once.
  std::vector<size_t> ordem(fichas.size());
  for (size_t i = 0; i < ordem.size(); ++i)
    ordem[i] = i;
  std::stable_sort(ordem.begin(), ordem.end(), [&](size_t a, size_t b) { return antes(fichas[a], fichas[b]); });
  std::vector<Ficha> ordenadas;
  ordenadas.reserve(fichas.size());
  for (const size_t i : ordem)
    ordenadas.push_back(std::move(fichas[i]));
  fichas = std::move(ordenadas);
  return true;
}

Lote::Lote(const PayrollContext &ctx, const clsPeriodo &periodo, const QDate &dataTrabalho)
    : ctx_(ctx), periodo_(periodo), dataTrabalho_(dataTrabalho.isValid() ? dataTrabalho : QDate::currentDate()) {}
Lote::~Lote() = default;

bool Lote::falha(int num, const QString &msg, const Ficha *ficha, const QString &passo) {
  erroNum_ = num;
  erroMsg_ = msg;
  if (ficha)
    erroMsg_ += QStringLiteral("\nFuncionário: %1").arg(ficha->quem());
  if (!passo.isEmpty())
    erroMsg_ += QStringLiteral("\nPasso: %1").arg(passo);
  return false;
}

void Lote::adiciona(const Ficha &ficha, const Pedido &pedido) {
  recibos_.push_back(Recibo{&ficha, pedido, 0});
}

QList<int> Lote::ids() const {
  QList<int> v;
  v.reserve(qsizetype(recibos_.size()));
  for (const Recibo &r : recibos_)
    v << r.idRecibo;
  return v;
}

bool Lote::numera(int quantos, int &primeiro) {
  erroNum_ = 0;
  erroMsg_.clear();
  DbConnection &cn = *ctx_.AdoCn;
  const QString passo = QStringLiteral("numeração dos recibos");
  ConfigBase cfg = ctx_.Configuracao;
  const int ultimo = cfg.LeUltimoRecibo(cn);
  if (ultimo < 0)
    return falha(3, QStringLiteral("Falha na pesquisa do Número do Último Recibo.\n") + cfg.MsgErro(), nullptr, passo);
  primeiro = ultimo + 1;
  if (quantos <= 0)
    return true;
  const int fim = ultimo + quantos;
  if (!cfg.SaveLastRec(fim, periodo_.Numero(), periodo_.DataInicial(), periodo_.DataFinal(), cn))
    return falha(2, QStringLiteral("Falha na Actualização do Número do Último Recibo.\n") + cfg.MsgErro(), nullptr,
                 passo);
  // A number some header or slip already holds (given by another feature that
  // numbers slips) stops the run.
  const QVariant dup = cn.scalar(QStringLiteral("SELECT MIN(NumRecibo) FROM (SELECT NumRecibo FROM RecibosReclass "
                                                "WHERE NumRecibo BETWEEN ? AND ? UNION ALL SELECT NumRecibo FROM "
                                                "Recibos WHERE NumRecibo BETWEEN ? AND ?) d"),
                                 {primeiro, fim, primeiro, fim});
  if (!dup.isValid())
    return falha(3, QStringLiteral("Falha na pesquisa do Número do Último Recibo.\n") + cn.lastError(), nullptr, passo);
  if (!dup.isNull())
    return falha(400,
                 QStringLiteral("Nº DE RECIBO EM DUPLICADO. Verifique número do último Recibo. (Recibo Nº %1)")
                     .arg(inteiro(dup)),
                 nullptr, passo);
  return true;
}

bool Lote::grava(const Progresso &progresso) {
  erroNum_ = 0;
  erroMsg_.clear();
  if (!ctx_.AdoCn)
    return falha(-1, QStringLiteral("Sem ligação à base de dados do ano."), nullptr, QString());
  if (recibos_.empty())
    return true;
  return gravaCabecalhos() && gravaRecibos() && leIds() && gravaHorasELinhas(progresso);
}

// The header rows: inserted for new slips, rewritten for existing headers.
bool Lote::gravaCabecalhos() {
  DbConnection &cn = *ctx_.AdoCn;
  const bool desde2023 = ctx_.Ano() >= 2023;
  const QStringList colunas = colunasCabecalho(desde2023);
  // Sent as they come: nothing else uses the connection until termina().
  InsercaoLotes ins(cn, QStringLiteral("RecibosReclass"), colunas, InsercaoLotes::Envio::Continuo);
  std::vector<std::pair<const Recibo *, QVariantList>> existentes; // headers rewritten
  const QString ini = textoData(periodo_.DataInicial()), fim = textoData(periodo_.DataFinal());
  const QString user = ctx_.CodUtilizador.trimmed();
  QDate diaTexto;
  QString data;
  for (const Recibo &r : recibos_) {
    const clsDadosPessoa &p = r.ficha->pessoa;
    const Pedido &o = r.pedido;
    const QDate dia = o.data.isValid() ? o.data : dataTrabalho_;
    if (dia != diaTexto) { // the slips of a run mostly share their date
      diaTexto = dia;
      data = textoData(dia);
    }
    const QString nome = o.novo ? p.nome().left(50) : p.nome();
    QVariantList v{o.numero,
                   r.ficha->idPessoa,
                   p.Numero(),
                   nome,
                   periodo_.Numero(),
                   ini,
                   fim,
                   0,
                   valorLote(p.HorasDia()),
                   valorLote(p.HorasSemana()),
                   valorLote(p.HorasMes()),
                   valorLote(p.DiaSemana()),
                   valorLote(p.TAXASS()),
                   valorLote(p.TaxaSSEmpresa()),
                   p.TitularesIRS(),
                   p.FilhosIRS(),
                   p.TaxaFixaIRS(),
                   valorLote(p.ValTaxaFixaIRS()),
                   p.TabelaIRS(),
                   p.TabelaSS(),
                   p.CentroAnalitico(),
                   int(o.tipo),
                   flag(o.ignoraFaltas),
                   flag(o.ignoraNaoOficiais),
                   p.ContaB(),
                   p.ContaCRef(),
                   data,
                   user,
                   data,
                   o.custos ? 0 : -1};
    if (desde2023)
      v << flag(p.Casado()) << flag(p.Deficiente()) << flag(p.Pensionista()) << flag(p.FArmadas())
        << flag(p.ConjugeDeficiente()) << p.FilhosDeficientes();
    if (o.novo) {
      if (!ins.adiciona(v))
        return falha(4, QStringLiteral("Falha ao Inserir Registo de Recibo em Recibos Reclassificados.\n") + ins.erro(),
                     r.ficha, QStringLiteral("cabeçalho do recibo %1").arg(o.numero));
      continue;
    }
    existentes.emplace_back(&r, std::move(v));
  }
  if (!ins.termina())
    return falha(4, QStringLiteral("Falha ao Inserir Registo de Recibo em Recibos Reclassificados.\n") + ins.erro(),
                 nullptr, QStringLiteral("cabeçalhos dos recibos"));
  return existentes.empty() || reescreveCabecalhos(colunas, existentes);
}

// Existing headers rewritten, found by their number alone, many in one
// statement: each must change exactly one row.
bool Lote::reescreveCabecalhos(const QStringList &colunas,
                               const std::vector<std::pair<const Recibo *, QVariantList>> &existentes) {
  DbConnection &cn = *ctx_.AdoCn;
  // Every value typed, so that both engines read the rows of values alike.
  QStringList tipos;
  for (qsizetype i = 0; i < colunas.size(); ++i) {
    const QString &c = colunas.at(i);
    if (i == 2 || i == 3 || i == 5 || i == 6 || (i >= 26 && i <= 28))
      tipos << QStringLiteral("CAST(? AS VARCHAR(100))");
    else if ((i >= 8 && i <= 13) || c == QLatin1String("ValTxAdicionalIRS"))
      tipos << QStringLiteral("CAST(? AS NUMERIC(19,4))");
    else
      tipos << QStringLiteral("CAST(? AS INTEGER)");
  }
  const QString linha = QLatin1Char('(') + tipos.join(QStringLiteral(", ")) + QLatin1Char(')');
  QStringList sets;
  for (qsizetype i = 1; i < colunas.size(); ++i)
    sets << QStringLiteral("%1 = V.column%2").arg(colunas.at(i)).arg(i + 1);
  const size_t porInstrucao = 400;
  for (size_t inicio = 0; inicio < existentes.size(); inicio += porInstrucao) {
    const size_t fim = std::min(existentes.size(), inicio + porInstrucao);
    QStringList linhas;
    QVariantList valores;
    QList<int> numeros;
    for (size_t k = inicio; k < fim; ++k) {
      linhas << linha;
      valores << existentes[k].second;
      numeros << existentes[k].first->pedido.numero;
    }
    QSqlQuery q;
    const bool ok = cn.query(q,
                             QStringLiteral("UPDATE RecibosReclass SET ") + sets.join(QStringLiteral(", ")) +
                                 QStringLiteral(" FROM (VALUES ") + linhas.join(QStringLiteral(", ")) +
                                 QStringLiteral(") AS V WHERE RecibosReclass.NumRecibo = V.column1"),
                             valores);
    if (ok && q.numRowsAffected() == int(fim - inicio))
      continue;
    const QString erro = ok ? QString() : QStringLiteral("\n") + cn.lastError();
    // Which header is missing, or there twice.
    QHash<int, int> contagem;
    if (ok) {
      for (const QString &lista : listasIds(numeros)) {
        if (!cn.query(q, QStringLiteral("SELECT NumRecibo, COUNT(*) FROM RecibosReclass WHERE NumRecibo IN (%1) "
                                        "GROUP BY NumRecibo")
                             .arg(lista)))
          break;
        while (q.next())
          contagem.insert(inteiro(q.value(0)), inteiro(q.value(1)));
      }
    }
    const Recibo *quem = existentes[inicio].first;
    for (size_t k = inicio; ok && k < fim; ++k)
      if (contagem.value(existentes[k].first->pedido.numero) != 1) {
        quem = existentes[k].first;
        break;
      }
    return falha(4, QStringLiteral("Falha Actualizar Registo de Recibo em Recibos Reclassificados.") + erro,
                 quem->ficha, QStringLiteral("cabeçalho do recibo %1").arg(quem->pedido.numero));
  }
  return true;
}

// The slips proper: the header with the employee's pay snapshot.
bool Lote::gravaRecibos() {
  DbConnection &cn = *ctx_.AdoCn;
  // A number already in Recibos, in any period, is never given again.
  QList<int> numeros;
  numeros.reserve(qsizetype(recibos_.size()));
  for (const Recibo &r : recibos_)
    numeros << r.pedido.numero;
  auto deQuem = [this](int numero) -> const Ficha * {
    for (const Recibo &r : recibos_)
      if (r.pedido.numero == numero)
        return r.ficha;
    return nullptr;
  };
  // A whole run in few statements: each transfer joins the employees' table.
  const int porInstrucao = 10000;
  for (const QString &lista : listasIds(numeros, porInstrucao)) {
    const QVariant existe =
        cn.scalar(QStringLiteral("SELECT MIN(NumRecibo) FROM Recibos WHERE NumRecibo IN (%1)").arg(lista));
    if (existe.isValid() && !existe.isNull()) {
      const int n = inteiro(existe);
      return falha(5, QStringLiteral("Falha ao Transferir Dados de Reclassificado para Recibos. (Recibo Nº %1)").arg(n),
                   deQuem(n), QStringLiteral("transferência para Recibos"));
    }
  }
  // The slips that share their description, base code and percentage are
  // copied from their headers and their employees' rows by one statement.
  struct Grupo {
    QString descricao;
    int idRem = 0;
    Money perc;
    QList<int> numeros;
  };
  std::vector<Grupo> grupos;
  QHash<QString, size_t> indice;
  for (const Recibo &r : recibos_) {
    const Pedido &o = r.pedido;
    Grupo g{(o.tipo != 0 ? o.texto : periodo_.DESCRICAO().trimmed()).left(100),
            o.idRemBase,
            Money::fromDouble(o.percentagem),
            {}};
    const QString chave = g.descricao + QChar(0x1f) + QString::number(g.idRem) + QChar(0x1f) + g.perc.toSql();
    auto it = indice.constFind(chave);
    if (it == indice.constEnd()) {
      it = indice.insert(chave, grupos.size());
      grupos.push_back(std::move(g));
    }
    grupos[*it].numeros << o.numero;
  }
  const bool desde2023 = ctx_.Ano() >= 2023;
  QStringList valores{QStringLiteral("REC.NumRecibo"),      QStringLiteral("REC.IdPessoa"),
                      QStringLiteral("REC.NumPessoa"),      QStringLiteral("REC.NomePessoa"),
                      QStringLiteral("REC.NumPeriodo"),     QStringLiteral("REC.DataIniPeriodo"),
                      QStringLiteral("REC.DataFimPeriodo"), QStringLiteral("REC.EstadoRecibo")};
  for (int i = 0; i < 19; ++i)
    valores << QStringLiteral("BASEP.") + tx(copias[i].funcionario);
  valores << QStringLiteral("REC.HorasDia") << QStringLiteral("REC.HorasSemana") << QStringLiteral("REC.HorasMes")
          << QStringLiteral("REC.DiasSemana") << QStringLiteral("REC.TaxaSSPessoa")
          << QStringLiteral("REC.TaxaSSEmpresa") << QStringLiteral("REC.TitulaIRS") << QStringLiteral("REC.FilhosIRS")
          << QStringLiteral("REC.TxAdicionalIRS") << QStringLiteral("REC.ValTxAdicionalIRS")
          << QStringLiteral("IRS.DescTabIRS") << QStringLiteral("REC.IdTabIRS") << QStringLiteral("REC.IdSegSocial")
          << QStringLiteral("SEGS.CodSegSocial") << QStringLiteral("SEGS.DescSegSocial")
          << QStringLiteral("REC.Registo") << QStringLiteral("REC.ControloUser") << QStringLiteral("REC.ControloData")
          << QStringLiteral("BASEP.") + tx(copias[19].funcionario) << QStringLiteral("CAST(? AS VARCHAR(100))")
          << QStringLiteral("REC.TipoRecibo") << QStringLiteral("REC.IgnoraFaltas")
          << QStringLiteral("REC.IgnoraDescontos") << QStringLiteral("REC.IdContaB") << QStringLiteral("REC.IdContaRef")
          << QStringLiteral("CAST(? AS INTEGER)") << QStringLiteral("CAST(? AS NUMERIC(19,4))");
  for (int i = 20; i < NumCopias; ++i)
    valores << QStringLiteral("BASEP.") + tx(copias[i].funcionario);
  if (desde2023)
    valores << QStringLiteral("REC.PenRecibo") << QStringLiteral("REC.CasRecibo") << QStringLiteral("REC.DefRecibo")
            << QStringLiteral("REC.FARecibo") << QStringLiteral("REC.CDefRecibo")
            << QStringLiteral("REC.FilhosDefRecibo");
  const QString transferencia =
      QStringLiteral("INSERT INTO Recibos (") + colunasRecibo(desde2023).join(QStringLiteral(", ")) +
      QStringLiteral(") SELECT ") + valores.join(QStringLiteral(", ")) +
      QStringLiteral(" FROM RecibosReclass REC LEFT JOIN Funcionario BASEP ON BASEP.IdPessoa = REC.IdPessoa "
                     "LEFT JOIN TabelaIRS IRS ON IRS.IdTabIRS = REC.IdTabIRS "
                     "LEFT JOIN SegSocial SEGS ON SEGS.IdSegSocial = REC.IdSegSocial "
                     "WHERE REC.NumPeriodo = ? AND REC.NumRecibo IN (%1) AND REC.NumRecibo NOT IN "
                     "(SELECT NumRecibo FROM Recibos)");
  for (const Grupo &g : grupos) {
    for (const QString &lista : listasIds(g.numeros, porInstrucao)) {
      const int quantos = int(lista.count(QLatin1Char(',')) + 1);
      QSqlQuery q;
      if (!cn.query(q, transferencia.arg(lista), {g.descricao, g.idRem, g.perc.toVariant(), periodo_.Numero()}) ||
          q.numRowsAffected() != quantos)
        return falha(5,
                     QStringLiteral("Falha ao Transferir Dados de Reclassificado para Recibos.") +
                         (cn.lastError().isEmpty() ? QString() : QStringLiteral("\n") + cn.lastError()),
                     quantos == 1 ? deQuem(g.numeros.value(0)) : nullptr, QStringLiteral("transferência para Recibos"));
    }
  }
  return true;
}

// The ids the database gave the new slips.
bool Lote::leIds() {
  DbConnection &cn = *ctx_.AdoCn;
  QList<int> numeros;
  for (const Recibo &r : recibos_)
    numeros << r.pedido.numero;
  QHash<int, int> idPorNumero;
  idPorNumero.reserve(numeros.size());
  QSqlQuery q;
  auto le = [&](const QString &onde, const QVariantList &parametros) {
    if (!cn.query(q, QStringLiteral("SELECT NumRecibo, IdRecibo FROM Recibos WHERE NumPeriodo = ? AND ") + onde,
                  QVariantList{periodo_.Numero()} + parametros))
      return falha(7, QStringLiteral("Falha ao Procurar o ID do Recibo.\n") + cn.lastError(), nullptr,
                   QStringLiteral("identificação dos recibos"));
    while (q.next())
      idPorNumero.insert(inteiro(q.value(0)), inteiro(q.value(1)));
    return true;
  };
  // New slips have consecutive numbers: one range, one statement. Numbers far
  // apart go as lists; slips of the range that are not the run's are left out
  // by the lookup below.
  const auto [menor, maior] = std::minmax_element(numeros.cbegin(), numeros.cend());
  if (qint64(*maior) - *menor < 4 * qint64(numeros.size())) {
    if (!le(QStringLiteral("NumRecibo BETWEEN ? AND ?"), {*menor, *maior}))
      return false;
  } else {
    for (const QString &lista : listasIds(numeros))
      if (!le(QStringLiteral("NumRecibo IN (%1)").arg(lista), {}))
        return false;
  }
  q.finish();
  for (Recibo &r : recibos_) {
    r.idRecibo = idPorNumero.value(r.pedido.numero, 0);
    if (r.idRecibo <= 0)
      return falha(7, QStringLiteral("Falha ao Procurar o ID do Recibo."), r.ficha,
                   QStringLiteral("identificação do recibo %1").arg(r.pedido.numero));
  }
  return true;
}

// Each slip's hours row and input lines, from the period's figures of its
// employee, computed in memory and written in batches.
bool Lote::gravaHorasELinhas(const Progresso &progresso) {
  DbConnection &cn = *ctx_.AdoCn;
  const QDate ini = periodo_.DataInicial(), fim = periodo_.DataFinal();
  clsProcessaDiasHoras horas(ctx_);
  horas.setAdoCn(&cn);
  // A run reads the period's days once for all its employees; one slip reads
  // its employee's as the windows do.
  if (recibos_.size() > 1 && !horas.CarregaDadosPeriodo(ini, fim))
    return falha(1, QStringLiteral("Falha ao Carregar dados do Processamento de Faltas"), nullptr,
                 QStringLiteral("dias e horas do período"));
  QList<int> pessoas;
  for (const Recibo &r : recibos_)
    pessoas << r.ficha->idPessoa;
  LinhasEntrada linhas(ctx_);
  if (!linhas.carrega(periodo_, pessoas))
    return falha(10, linhas.ErroMsg(), nullptr, QStringLiteral("leitura das linhas de entrada"));

  InsercaoLotes ins(cn, QStringLiteral("HorasRecibo"), colunasHoras());
  const int q = ctx_.QtDecimais();
  auto n = [q](Money m) { return valorLote(arredonda(m, q)); };
  auto ni = [&n](int i) { return n(Money::fromInt(i)); };
  const QString dIni = textoData(ini), dFim = textoData(fim), trabalho = textoData(dataTrabalho_);
  const QString user = ctx_.CodUtilizador.trimmed();
  const int total = int(recibos_.size());
  int feitos = 0;
  for (const Recibo &r : recibos_) {
    const Ficha &f = *r.ficha;
    const Pedido &o = r.pedido;
    if (progresso)
      progresso(feitos + 1, total, f.pessoa.Numero());
    if (!horas.CarregaHorasDias(f.pessoa, ini, fim))
      return falha(1, QStringLiteral("Falha ao Carregar dados do Processamento de Faltas"), &f,
                   QStringLiteral("dias e horas do recibo %1").arg(o.numero));
    const clsDadosPessoa &p = f.pessoa;
    const QVariantList v{r.idRecibo,
                         f.idPessoa,
                         o.numero,
                         dIni,
                         dFim,
                         ni(horas.DiasPeriodo()),
                         n(horas.HorasPeriodo()),
                         ni(horas.DiasUteisPeriodo()),
                         n(horas.HorasUteisPeriodo()),
                         n(p.HorasDia()),
                         n(p.DiaSemana()),
                         n(p.HorasSemana()),
                         n(horas.DiasUteisSemfaltas()),
                         n(horas.HorasUteisSemfaltas()),
                         ni(horas.DiasUteisCompletos()),
                         n(Money()),
                         n(horas.DiasFaltasJust()),
                         n(horas.HorasFaltasJust()),
                         n(horas.DiasFaltasInJust()),
                         n(horas.HorasFaltasInJust()),
                         n(horas.DIASDESCONTAR()),
                         n(horas.HorasDescontar()),
                         ni(horas.DiasSubRefeicao()),
                         n(horas.Assiduidade()),
                         n(horas.Assiduidade()),
                         ni(horas.DiasFaltasNaoDescontadas()),
                         n(horas.HorasFaltasNaoDescontadas()),
                         n(horas.DiasFerias()),
                         n(horas.HorasFerias()),
                         n(horas.DiasFaltasMesCompleto()),
                         n(horas.HorasFaltasMesCompleto()),
                         n(Money()),
                         n(Money()),
                         n(Money()),
                         n(Money()),
                         trabalho,
                         user,
                         trabalho};
    if (!ins.adiciona(v))
      return falha(8, QStringLiteral("Falha ao Inserir Registo de Horas no Recibo.\n") + ins.erro(), &f,
                   QStringLiteral("registo de horas do recibo %1").arg(o.numero));

    ReciboEmGeracao g;
    g.idRecibo = r.idRecibo;
    g.numRecibo = o.numero;
    g.idPessoa = f.idPessoa;
    g.codPessoa = p.Numero();
    g.numPeriodo = short(periodo_.Numero());
    g.dataIni = ini;
    g.dataFim = fim;
    g.tipo = o.tipo;
    g.status = o.status;
    g.idRemBase = o.idRemBase;
    g.percentagem = o.percentagem;
    g.idRemExtra = o.idRemExtra;
    g.ignoraFaltas = o.ignoraFaltas;
    g.ignoraNaoOficiais = o.ignoraNaoOficiais;
    g.custos = o.custos;
    g.dataRecibo = o.data.isValid() ? o.data : dataTrabalho_;
    g.dataTrabalho = dataTrabalho_;
    if (!linhas.gera(g, p, horas))
      return falha(linhas.ErroNum() > 0 ? linhas.ErroNum() : 9, linhas.ErroMsg(), &f,
                   QStringLiteral("linhas de entrada do recibo %1").arg(o.numero));
    ++feitos;
  }
  if (!ins.termina())
    return falha(8, QStringLiteral("Falha ao Inserir Registo de Horas no Recibo.\n") + ins.erro(), nullptr,
                 QStringLiteral("registos de horas"));
  if (!linhas.grava())
    return falha(linhas.ErroNum() > 0 ? linhas.ErroNum() : 10, linhas.ErroMsg(), nullptr,
                 QStringLiteral("gravação das linhas de entrada"));
  return true;
}

} // namespace GeracaoRecibos
