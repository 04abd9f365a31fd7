#include "TransferenciasBancarias.h"

#include "platform/db/DbConnection.h"
#include "platform/db/InsercaoLotes.h"
#include "platform/db/LeituraDireta.h"

#include <QSqlQuery>
#include <iterator>
#include <limits>
#include <utility>

namespace TransferenciasBancarias {

namespace {

const QString kAbortada = QStringLiteral("\rTransferência foi abortada.");

QString texto(const QSqlQuery &q, int i) {
  return q.value(i).toString().trimmed();
}

Money quantia(const QSqlQuery &q, int i) {
  return q.isNull(i) ? Money() : Money::fromVariant(q.value(i));
}

// The same of a row read forward: the value as the connection gives it, made
// without a QVariant where the library's own is at hand.
QString texto(LeituraDireta &r, int i) {
  return QString::fromUtf8(r.bytesTexto(i)).trimmed();
}

Money quantia(const LeituraDireta &r, int i) {
  Money m;
  if (r.quantia(i, m))
    return m;
  const QVariant v = r.value(i);
  return v.isNull() ? Money() : Money::fromVariant(v);
}

int inteiro(const LeituraDireta &r, int i) {
  qint64 n = 0;
  return r.inteiro(i, n) ? int(n) : r.value(i).toInt();
}

bool soAlgarismos(const QString &s) {
  if (s.isEmpty())
    return false;
  for (QChar c : s)
    if (!c.isDigit())
      return false;
  return true;
}

// -1, 0 or 1, as numbers when both are numbers.
int compara(const QString &a, const QString &b) {
  if (soAlgarismos(a) && soAlgarismos(b)) {
    QString na = a, nb = b;
    while (na.size() > 1 && na.startsWith(QLatin1Char('0')))
      na.remove(0, 1);
    while (nb.size() > 1 && nb.startsWith(QLatin1Char('0')))
      nb.remove(0, 1);
    if (na.size() != nb.size())
      return na.size() < nb.size() ? -1 : 1;
    return na.compare(nb);
  }
  return a.compare(b);
}

// The amount a slip pays, as an SQL expression on its summary S.
QString expressaoValor(bool refeicao) {
  return refeicao ? QStringLiteral("COALESCE(S.ValorCCRef, 0)")
                  : QStringLiteral("(COALESCE(S.TAbonos, 0) - COALESCE(S.TDescontos, 0) - "
                                   "COALESCE(S.TotalNaoOficial, 0) + COALESCE(S.TotalIVA, 0) - "
                                   "COALESCE(S.ValorCCRef, 0))");
}

bool falha(DbConnection &cn, QString &erro, const QString &onde) {
  erro = onde + QStringLiteral("\r") + cn.lastError();
  return false;
}

} // namespace

const QStringList &TiposPagamento() {
  static const QStringList l = {QStringLiteral("Salários"), QStringLiteral("Cartão Refeição")};
  return l;
}

const QStringList &TiposFicheiro() {
  static const QStringList l = {QStringLiteral("Standard PS2"), QStringLiteral("CGD - PS2"),
                                QStringLiteral("BCP - PS2")};
  return l;
}

QString SemDireito() {
  return QStringLiteral("Não tem permissão para utilizar esta opção.");
}

QString TextoEmUso() {
  return QStringLiteral("Recibos em Uso por outro utilizador");
}

int Compara(const QString &a, const QString &b) {
  return compara(a, b);
}

bool NoIntervalo(const QString &numero, const QString &de, const QString &ate) {
  const QString n = numero.trimmed(), a = de.trimmed(), b = ate.trimmed();
  return compara(n, a) >= 0 && compara(n, b) <= 0;
}

QString SqlImpressao(const Limites &l, const QList<int> &recibos, QVariantList &valores) {
  const bool refeicao = l.pagamento == CartaoRefeicao;
  const QString valor = expressaoValor(refeicao);
  QStringList marcas;
  valores.clear();
  valores << l.periodo << l.conta;
  for (int n : recibos) {
    marcas << QStringLiteral("?");
    valores << n;
  }
  if (marcas.isEmpty())
    marcas << QStringLiteral("NULL");
  return QStringLiteral("SELECT R.NumRecibo, R.Registo, P.NomePessoa, C.CodConta AS CodBanco, P.%1 AS NIBConta, "
                        "C.DescConta AS DescBanco, %2 AS TotalReceber, S.TAbonos, S.TDescontos, S.TotalNaoOficial, "
                        "R.IdPessoa FROM Recibos R INNER JOIN Funcionario P ON P.IdPessoa = R.IdPessoa "
                        "INNER JOIN ResumoRecibo S ON S.IdRecibo = R.IdRecibo "
                        "INNER JOIN Conta C ON C.IdConta = R.%3 "
                        "WHERE R.NumPeriodo = ? AND C.IdConta = ? AND R.NumRecibo IN (%4)")
      .arg(refeicao ? QStringLiteral("NIBContaRefPessoa") : QStringLiteral("NIBContaBancoPessoa"), valor,
           refeicao ? QStringLiteral("IdContaRef") : QStringLiteral("IdContaB"), marcas.join(QLatin1Char(',')));
}

namespace {

// The selection; with umaBasta it stops at the first slip taken (whether
// there is any is all the caller asks), reading a page of slips at a time so
// that a large period is not read whole for it. For registering, the texts
// only the list shows (the slip's date, the account's code and name) are left
// out.
bool le(DbConnection &cn, const Limites &l, int numeroMostrado, QList<Linha> &linhas, QString &erro,
        const QString &filtro, const QVariantList &valoresFiltro, bool umaBasta, bool paraRegisto = false,
        QString *consulta = nullptr, QString *erroBase = nullptr) {
  linhas.clear();
  const bool refeicao = l.pagamento == CartaoRefeicao;
  // The amounts are read as they are stored and computed here, exactly: an
  // engine's arithmetic on NUMERIC columns may go through binary fractions.
  // With a filter the list's amount is given as well, as a number the filter's
  // value compares with (without one the engine need not work it out a row);
  // the columns carry the list's names, so a filter on them selects by what
  // the list shows.
  const bool filtrada = !filtro.trimmed().isEmpty();
  const QString valor =
      filtrada ? QStringLiteral(", CAST(%1 AS NUMERIC) AS TotalReceber").arg(expressaoValor(refeicao)) : QString();
  constexpr int kPagina = 64;
  // On SQLite the statement is stepped as it is read, so the probe reads it
  // unsorted and stops at the first slip taken; elsewhere the result comes
  // whole, so it is asked a sorted page at a time.
  const bool paginas = umaBasta && !cn.dialect().isSQLite();
  QString sql =
      QStringLiteral("SELECT * FROM (SELECT P.NomePessoa, R.Registo, P.%1 AS NIBConta, S.TotalNaoOficial, S.TAbonos, "
                     "S.TDescontos, C.CodConta AS CodBanco, C.DescConta AS DescBanco, R.IdPessoa, R.NumRecibo, "
                     "S.TotalIVA, S.ValorCCRef, P.IBANContaPessoa, P.SwiftContaPessoa, P.NumPessoa%4 "
                     "FROM Recibos R INNER JOIN Funcionario P ON P.IdPessoa = R.IdPessoa "
                     "INNER JOIN ResumoRecibo S ON S.IdRecibo = R.IdRecibo "
                     "INNER JOIN Conta C ON C.IdConta = R.%2 "
                     "WHERE R.NumPeriodo = ? AND C.IdConta = ? AND R.Registo BETWEEN ? AND ? "
                     "AND R.NumRecibo BETWEEN ? AND ? AND R.EstadoRecibo > 0 AND R.%3 = ?%6) AS LISTA%5%7")
          .arg(refeicao ? QStringLiteral("NIBContaRefPessoa") : QStringLiteral("NIBContaBancoPessoa"),
               refeicao ? QStringLiteral("IdContaRef") : QStringLiteral("IdContaB"),
               refeicao ? QStringLiteral("ExportCRef") : QStringLiteral("ExportRec"), valor,
               filtrada ? QStringLiteral(" WHERE (") + filtro + QLatin1Char(')') : QString(),
               paginas ? QStringLiteral(" AND R.NumRecibo > ?") : QString(),
               umaBasta && !paginas ? QString() : QStringLiteral(" ORDER BY NumRecibo"));
  if (paginas)
    sql = cn.dialect().limit(sql, kPagina);
  int depois = std::numeric_limits<int>::min(); // the last slip of the page before
  for (;;) {
    QVariantList valores{
        l.periodo,   l.conta,       l.recibosDe.toString(Qt::ISODate), l.recibosAte.toString(Qt::ISODate), l.reciboDe,
        l.reciboAte, numeroMostrado};
    if (paginas)
      valores << depois;
    if (filtrada)
      valores += valoresFiltro;
    LeituraDireta q(cn, sql, valores);
    if (!q.ok()) {
      erro = QStringLiteral("Comando SQL inválido.\r") + q.erro();
      if (consulta)
        *consulta = sql;
      if (erroBase)
        *erroBase = q.erro();
      return false;
    }
    int lidas = 0;
    while (q.next()) {
      ++lidas;
      Linha r;
      r.nome = texto(q, 0);
      if (!paraRegisto)
        r.registo = texto(q, 1);
      r.nib = texto(q, 2);
      r.naoOficial = quantia(q, 3);
      r.abonos = quantia(q, 4);
      r.descontos = quantia(q, 5);
      if (!paraRegisto) {
        r.codBanco = texto(q, 6);
        r.descBanco = texto(q, 7);
      }
      r.idPessoa = inteiro(q, 8);
      r.numRecibo = inteiro(q, 9);
      const Money iva = quantia(q, 10), refeicaoValor = quantia(q, 11);
      r.iban = texto(q, 12);
      r.swift = texto(q, 13);
      r.numPessoa = texto(q, 14);
      r.valor = refeicao ? refeicaoValor : r.abonos - r.descontos - r.naoOficial + iva - refeicaoValor;
      depois = r.numRecibo;
      if (!r.valor.isNegative() && !r.valor.isZero() && NoIntervalo(r.numPessoa, l.funcionarioDe, l.funcionarioAte)) {
        linhas << std::move(r);
        if (umaBasta)
          return true;
      }
    }
    if (!q.ok()) {
      erro = QStringLiteral("Comando SQL inválido.\r") + q.erro();
      if (consulta)
        *consulta = sql;
      if (erroBase)
        *erroBase = q.erro();
      return false;
    }
    if (!paginas || lidas < kPagina)
      return true;
  }
}

} // namespace

bool Selecciona(DbConnection &cn, const Limites &l, int numeroMostrado, QList<Linha> &linhas, QString &erro,
                const QString &filtro, const QVariantList &valoresFiltro, QString *consulta, QString *erroBase) {
  return le(cn, l, numeroMostrado, linhas, erro, filtro, valoresFiltro, false, false, consulta, erroBase);
}

namespace {

// The slips' lines written to the transfer's detail, a batch at a time.
bool escreveDetalhe(DbConnection &cn, const QList<Linha> &linhas, int numero, const QString &hoje,
                    const QString &utilizador, QString &erro) {
  InsercaoLotes detalhe(cn, QStringLiteral("ExportDetail"),
                        {QStringLiteral("NumExport"), QStringLiteral("NumRecibo"), QStringLiteral("IdPessoa"),
                         QStringLiteral("NIBExport"), QStringLiteral("ValorExport"), QStringLiteral("TemIBANExport"),
                         QStringLiteral("IBANExport"), QStringLiteral("SwiftExport"), QStringLiteral("ControloData"),
                         QStringLiteral("Registo"), QStringLiteral("ControloUser")});
  // One list of values, its row's values put in the places of the row before's.
  QVariantList v{numero, 0, 0, QString(), QVariant(), 1, QString(), QString(), hoje, hoje, utilizador};
  for (const Linha &r : std::as_const(linhas)) {
    v[1] = r.numRecibo;
    v[2] = r.idPessoa;
    v[3] = r.nib;
    v[4] = r.valor.toVariant();
    v[6] = r.iban;
    v[7] = r.swift;
    if (!detalhe.adiciona(v)) {
      erro = QStringLiteral("Falha a registar a Detalhe da transf. do recibo de ") + r.nome + QStringLiteral("\r") +
             detalhe.erro() + kAbortada;
      return false;
    }
  }
  if (!detalhe.termina()) {
    erro = QStringLiteral("Falha a registar a Detalhe da transf.\r") + detalhe.erro() + kAbortada;
    return false;
  }
  return true;
}

// The slips marked with the transfer, in one statement from the lines just
// written: each slip is marked only while no transfer of the kind holds it,
// so a slip another workstation has just registered changes no row and the
// count tells which.
bool marcaRecibos(DbConnection &cn, const QList<Linha> &linhas, const QString &marca, int numero, QString &erro) {
  QSqlQuery u;
  if (!cn.query(u,
                QStringLiteral("UPDATE Recibos SET %1 = ? WHERE %1 = 0 AND NumRecibo IN "
                               "(SELECT NumRecibo FROM ExportDetail WHERE NumExport = ?)")
                    .arg(marca),
                {numero, numero}))
    return falha(cn, erro, QStringLiteral("Falha a registar a transf. no recibo de ") + linhas.at(0).nome + kAbortada);
  if (u.numRowsAffected() != linhas.size()) {
    // Which slip another transfer holds: the first not marked with this one.
    for (const Linha &r : std::as_const(linhas))
      if (cn.scalar(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE NumRecibo = ? AND %1 = ?").arg(marca),
                    {r.numRecibo, numero})
              .toInt() != 1) {
        erro = QStringLiteral("O recibo nº %1 de %2 já está noutra transferência.").arg(r.numRecibo).arg(r.nome) +
               kAbortada;
        return false;
      }
    erro = QStringLiteral("Falha a registar a transf. no recibo de ") + linhas.at(0).nome + kAbortada;
    return false;
  }
  return true;
}

// The transfer's own record: its limits, account, total and count.
bool escreveCabecalho(const Contexto &ctx, const Limites &l, int numero, const QString &nibConta, Money total,
                      int conta, QString &erro) {
  DbConnection &cn = *ctx.cn;
  const QString hoje = ctx.hoje.toString(Qt::ISODate);
  const QString codigo = l.codigo.trimmed().isEmpty() ? QStringLiteral("08") : l.codigo.trimmed();
  if (!cn.exec(QStringLiteral("INSERT INTO ExportMaster (NumExport, DescExport, DataExport, DataIniExport, "
                              "DataFimExport, InfFuncExport, SupFuncExport, InfRecExport, SupRecExport, PeriodoExport, "
                              "ContaExport, NIBExport, TotalExport, FuncExport, TpFileExport, CRefExport, "
                              "ControloData, Registo, ControloUser) "
                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
               {numero, codigo, l.data.toString(Qt::ISODate), l.recibosDe.toString(Qt::ISODate),
                l.recibosAte.toString(Qt::ISODate), l.funcionarioDe.trimmed(), l.funcionarioAte.trimmed(), l.reciboDe,
                l.reciboAte, l.periodo, l.conta, nibConta, total.toVariant(), conta, l.formato, l.pagamento, hoje, hoje,
                ctx.codUtilizador}))
    return falha(cn, erro, QStringLiteral("Falhou o registo da Transferência.") + kAbortada);
  return true;
}

} // namespace

bool Regista(const Contexto &ctx, const Limites &l, const Perguntas &p, int &numExport, QString &erro) {
  numExport = 0;
  erro.clear();
  if (l.periodo <= 0) {
    erro = QStringLiteral("Não seleccionou o Período de processamento!");
    return false;
  }
  if (l.conta <= 0) {
    erro = QStringLiteral("Não seleccionou a conta de origem!");
    return false;
  }
  DbConnection &cn = *ctx.cn;
  const QString nibConta =
      cn.scalar(QStringLiteral("SELECT NIBConta FROM Conta WHERE IdConta = ?"), {l.conta}).toString().trimmed();
  QList<Linha> linhas;
  // Whether there is anything to take, before the clerk is asked and a number drawn.
  if (!le(cn, l, 0, linhas, erro, QString(), {}, true))
    return false;
  if (linhas.isEmpty()) {
    erro = QStringLiteral("Não existem valores a transferir para os limites indicados.");
    return false;
  }
  if (nibConta.size() != 21) {
    erro = QStringLiteral("NIB da Conta de Transferência é Inválido.");
    return false;
  }
  if (!p.confirma || !p.confirma())
    return false;
  const int numero = p.numeroNovo ? p.numeroNovo() : 0;
  if (numero <= 0) {
    erro = QStringLiteral("Número Interno para transferência é Inválido.");
    return false;
  }

  DbTransaction tx(cn);
  if (!tx.isOpen())
    return falha(cn, erro, QStringLiteral("Falhou o registo da Transferência.") + kAbortada);
  // The slips are taken again inside the transaction: what another workstation
  // marked since the preview is no longer offered.
  if (!le(cn, l, 0, linhas, erro, QString(), {}, false, true))
    return false;
  if (linhas.isEmpty()) {
    erro = QStringLiteral("Não existem valores a transferir para os limites indicados.");
    return false;
  }
  const bool refeicao = l.pagamento == CartaoRefeicao;
  const QString marca = refeicao ? QStringLiteral("ExportCRef") : QStringLiteral("ExportRec");
  const QString hoje = ctx.hoje.toString(Qt::ISODate);
  Money total;
  // Two steps a slip, told a batch at a time: taken, then marked.
  constexpr int kLote = 500;
  const int passos = 2 * int(linhas.size());
  auto avanca = [&p, passos](int feitos) {
    if (p.progresso)
      p.progresso(feitos, passos);
  };
  avanca(0);
  for (int i = 0; i < linhas.size(); ++i) {
    Linha &r = linhas[i];
    // The numbers as the lines keep them, told by their length: the bank file tells the clerk of check digits.
    r.iban = r.iban.trimmed();
    r.nib = r.nib.trimmed();
    if (r.nib.size() != 21 && r.iban.size() != 25) {
      erro = r.nome + QStringLiteral(" com NIB e IBAN Incorrecto.") + kAbortada;
      return false;
    }
    total += r.valor;
    if ((i + 1) % kLote == 0 || i + 1 == linhas.size())
      avanca(i + 1);
  }
  if (!escreveDetalhe(cn, linhas, numero, hoje, ctx.codUtilizador, erro))
    return false;
  if (!marcaRecibos(cn, linhas, marca, numero, erro))
    return false;
  avanca(passos);
  if (!escreveCabecalho(ctx, l, numero, nibConta, total, int(linhas.size()), erro))
    return false;
  if (!tx.commit())
    return falha(cn, erro, QStringLiteral("Falhou o registo da Transferência.") + kAbortada);
  numExport = numero;
  return true;
}

bool Anula(const Contexto &ctx, int numExport, QString &erro, const Progresso &progresso, QString *erroBase) {
  erro.clear();
  if (erroBase)
    erroBase->clear();
  DbConnection &cn = *ctx.cn;
  const QString emUso = TextoEmUso();
  const auto emUsoFalha = [&] {
    if (erroBase)
      *erroBase = cn.lastError();
    return falha(cn, erro, emUso);
  };
  DbTransaction tx(cn);
  if (!tx.isOpen())
    return emUsoFalha();
  // By number: a transfer cancelled meanwhile elsewhere leaves nothing to delete or clear.
  const char *const passos[] = {
      "DELETE FROM ExportMaster WHERE NumExport = ?", "DELETE FROM ExportDetail WHERE NumExport = ?",
      "UPDATE Recibos SET ExportRec = 0 WHERE ExportRec = ?", "UPDATE Recibos SET ExportCRef = 0 WHERE ExportCRef = ?"};
  const int total = int(std::size(passos));
  if (progresso)
    progresso(0, total);
  for (int i = 0; i < total; ++i) {
    if (!cn.exec(QString::fromLatin1(passos[i]), {numExport}))
      return emUsoFalha();
    if (progresso)
      progresso(i + 1, total);
  }
  if (!tx.commit())
    return emUsoFalha();
  return true;
}

QDate DataTransferencia(const QString &texto, const QDate &hoje) {
  const QString t = texto.trimmed();
  if (t.isEmpty())
    return hoje;
  return t.size() > 4 && t.at(4) == QLatin1Char('-') ? QDate::fromString(t.left(10), Qt::ISODate)
                                                     : QDate::fromString(t.left(10), QStringLiteral("dd-MM-yyyy"));
}

bool LeCabecalho(DbConnection &cn, int numExport, Registada &t, QString &erro) {
  t = Registada();
  QSqlQuery q;
  if (!cn.query(q,
                QStringLiteral("SELECT DescExport, NIBExport, DataExport, ContaExport, TpFileExport, CRefExport, "
                               "TotalExport, FuncExport FROM ExportMaster WHERE NumExport = ?"),
                {numExport}))
    return falha(cn, erro, QStringLiteral("FALHA AO LER A TRANSFERÊNCIA"));
  if (!q.next()) {
    erro = QStringLiteral("Registo da Transferência não encontrado.");
    return false;
  }
  t.numero = numExport;
  t.codigo = texto(q, 0);
  if (t.codigo.isEmpty())
    t.codigo = QStringLiteral("08");
  t.nib = texto(q, 1);
  t.data = texto(q, 2);
  t.conta = q.value(3).toInt();
  t.formato = q.value(4).toInt();
  t.pagamento = q.value(5).toInt();
  t.total = quantia(q, 6);
  t.linhas = q.value(7).toInt();
  return true;
}

bool LeLinhas(DbConnection &cn, int numExport, const std::function<void(LeituraDireta &, Money valor)> &linha,
              QString &erro) {
  LeituraDireta d(
      cn,
      QStringLiteral("SELECT E.NumRecibo, E.IdPessoa, P.NomePessoa, P.CTRPessoa, E.NIBExport, E.IBANExport, "
                     "E.SwiftExport, E.ValorExport, P.NumPessoa FROM ExportDetail E "
                     "LEFT JOIN Funcionario P ON P.IdPessoa = E.IdPessoa "
                     "WHERE E.NumExport = ? ORDER BY E.NumRecibo"),
      {numExport});
  if (!d.ok()) {
    erro = QStringLiteral("FALHA AO LER A TRANSFERÊNCIA\r") + d.erro();
    return false;
  }
  while (d.next())
    linha(d, quantia(d, ColunaValor));
  if (!d.ok()) {
    erro = QStringLiteral("FALHA AO LER A TRANSFERÊNCIA\r") + d.erro();
    return false;
  }
  return true;
}

bool Le(DbConnection &cn, int numExport, Registada &t, QString &erro) {
  if (!LeCabecalho(cn, numExport, t, erro))
    return false;
  t.detalhe.reserve(qMax(0, t.linhas));
  return LeLinhas(
      cn, numExport,
      [&t](LeituraDireta &d, Money valor) {
        LinhaRegistada l;
        l.numRecibo = inteiro(d, ColunaRecibo);
        l.idPessoa = inteiro(d, ColunaPessoa);
        l.nome = texto(d, ColunaNome);
        l.nif = texto(d, ColunaNif);
        l.nib = texto(d, ColunaNib);
        l.iban = texto(d, ColunaIban);
        l.swift = texto(d, ColunaSwift);
        l.valor = valor;
        l.numero = texto(d, ColunaNumero);
        t.detalhe << std::move(l);
      },
      erro);
}

} // namespace TransferenciasBancarias
