/*
 * Replaces the stored input lines of a slip by those of an edit, and moves an open slip to another
 * employee. The saving path opens a transaction, has clsFinalRecibo reserve the slip, checks the
 * slip's state and then its lines, and starts deleting and inserting once all of that has passed.
 * The checking path runs the same private verifica, so both refuse for the same reasons. That
 * function also brings back the slip number and employee that are copied into the inserted rows.
 * Failures come back as false with the text in erro.
 */
#include "LinhasRecibo.h"

#include "TiposRecibo.h"
#include "clsFinalRecibo.h"
#include "platform/db/DbConnection.h"

#include <QHash>
#include <QSet>
#include <QSqlQuery>

namespace LinhasRecibo {
namespace {

struct Codigo {
  QString codigo;
  int tipo = -1;
};

// The pay codes the lines name, by id.
bool leCodigos(DbConnection &cn, const Gravacao &g, QHash<int, Codigo> &codigos, QString &erro) {
  // Both lists are gathered whatever the flags in g say, and the set makes a code named on several
  // lines cost one query.
  QSet<int> ids;
  for (const LinhaRemuneracao &l : g.rem)
    ids << l.idCodRem;
  for (const LinhaDesconto &l : g.desc)
    ids << l.idCodRem;
  for (int id : ids) {
    QSqlQuery q;
    if (!cn.query(q, QStringLiteral("SELECT CodRem, TipoCodRem FROM CodRemuneracoes WHERE IdCodRem = ?"), {id})) {
      erro = cn.lastError();
      return false;
    }
    // An id without a row is no failure here. It stays out of the map, and codigoValido then
    // refuses it in a message that can name the line.
    if (q.next())
      codigos.insert(id, Codigo{q.value(0).toString().trimmed(), q.value(1).toInt()});
  }
  return true;
}

QString textoRecibo(int numero) {
  return QStringLiteral("Recibo n.º %1").arg(numero);
}

// A code of the grid's kind, on no other line of it.
bool codigoValido(const QHash<int, Codigo> &codigos, QSet<int> &vistos, int id, const QString &texto, int tipo,
                  const QString &onde, QString &erro) {
  // The message names the code as the table has it; for an unknown id it falls back to the text
  // from the line, and to the id itself when that text is empty.
  const auto c = codigos.constFind(id);
  const QString nome = c != codigos.constEnd() ? c->codigo : texto;
  if (c == codigos.constEnd() || c->tipo != tipo) {
    erro = QStringLiteral("%1: o código %2 não pode ser usado %3.")
               .arg(onde, nome.isEmpty() ? QString::number(id) : nome,
                    tipo == 0 ? QStringLiteral("nas remunerações") : QStringLiteral("nos descontos"));
    return false;
  }
  if (vistos.contains(id)) {
    erro = QStringLiteral("%1: o código %2 já está noutra linha do recibo.").arg(onde, nome);
    return false;
  }
  // Recorded after both tests pass, in a set the caller keeps for one grid: with ids 7, 9, 7 the
  // third line finds 7 already in it and is refused.
  vistos << id;
  return true;
}

bool dentroDoLimite(Money v, const QString &onde, const QString &coluna, QString &erro) {
  if (v.abs() > LimiteColuna()) {
    erro = QStringLiteral("%1: o valor de \"%2\" excede o limite da coluna.").arg(onde, coluna);
    return false;
  }
  return true;
}

// An invalid date goes to the database as a null that still has the date type.
QVariant data(const QDate &d) {
  return d.isValid() ? QVariant(d) : QVariant(QMetaType(QMetaType::QDate));
}

} // namespace

Money LimiteColuna() {
  // Every amount a Money holds fits NUMERIC(19,4); its very ends are where a
  // sum or a conversion past the range was stopped, never a typed value.
  return Money::fromRaw(Money::MaxRaw - 1);
}

namespace {

// The period held, then the slip and every line of the kinds to rewrite
// checked; the slip's number and employee for the write.
bool verifica(DbConnection &cn, const Gravacao &g, clsFinalRecibo::ReciboReservado &rr, QVariant &idPessoa,
              QVariant &codPessoa, QString &erro) {
  // The reservation comes before any reading, since the number and state used from here on are the
  // ones it puts in rr.
  if (!clsFinalRecibo::ReservaRecibo(cn, g.idRecibo, rr, erro)) {
    // A period held by another workstation (or closed) is told with the slip.
    if (rr.numero > 0)
      erro = QStringLiteral("%1: %2").arg(textoRecibo(rr.numero), erro);
    return false;
  }
  const QString recibo = textoRecibo(rr.numero);
  if (rr.estado == TiposRecibo::Processado) {
    erro = QStringLiteral("%1 está processado: anule o processamento antes de alterar as linhas.").arg(recibo);
    return false;
  }
  if (rr.estado == TiposRecibo::Fechado) {
    erro = QStringLiteral("%1 está encerrado: as linhas não podem ser alteradas.").arg(recibo);
    return false;
  }
  {
    QSqlQuery q;
    if (!cn.query(q, QStringLiteral("SELECT IdPessoa, CodPessoa FROM Recibos WHERE IdRecibo = ?"), {g.idRecibo}) ||
        !q.next()) {
      erro = cn.lastError().isEmpty() ? QStringLiteral("%1 não existe.").arg(recibo) : cn.lastError();
      return false;
    }
    idPessoa = q.value(0);
    // Stored as every slip text is, an apostrophe as "´".
    codPessoa = q.value(1).toString().trimmed().replace(QLatin1Char('\''), QStringLiteral("´"));
  }
  QHash<int, Codigo> codigos;
  if (!leCodigos(cn, g, codigos, erro))
    return false;

  // Every line is checked before anything is written.
  if (g.remuneracoes) {
    QSet<int> vistos;
    for (const LinhaRemuneracao &l : g.rem) {
      const QString onde = QStringLiteral("%1, linha %2 das remunerações").arg(recibo).arg(l.linha);
      if (!codigoValido(codigos, vistos, l.idCodRem, l.codigo, 0, onde, erro))
        return false;
      // Each amount travels with its column heading so that the refusal can name the column; the
      // headings hold accented letters, hence the UTF-8 conversion.
      const std::pair<Money, const char *> valores[] = {{l.dias, "Dias"},
                                                        {l.horas, "Horas"},
                                                        {l.unitario, "Valor Unitário"},
                                                        {l.global, "Valor Global"},
                                                        {l.coeficiente, "%"}};
      for (const auto &[v, coluna] : valores)
        if (!dentroDoLimite(v, onde, QString::fromUtf8(coluna), erro))
          return false;
    }
  }
  if (g.descontos) {
    QSet<int> vistos;
    for (const LinhaDesconto &l : g.desc) {
      const QString onde = QStringLiteral("%1, linha %2 dos descontos").arg(recibo).arg(l.linha);
      if (!codigoValido(codigos, vistos, l.idCodRem, l.codigo, 1, onde, erro))
        return false;
      if (l.tipo < 0 || l.tipo > 4) {
        erro = QStringLiteral("%1: o tipo de desconto não é válido.").arg(onde);
        return false;
      }
      // Both ends are allowed: 0 and 100 pass, 100.01 does not. This range is the percentage's
      // whole check, so it is not passed to dentroDoLimite below.
      if (l.percentagem < Money() || l.percentagem > Money::fromInt(100)) {
        erro = QStringLiteral("%1: a percentagem tem de estar entre 0 e 100.").arg(onde);
        return false;
      }
      if (!dentroDoLimite(l.valor, onde, QStringLiteral("Valor Fixo"), erro) ||
          !dentroDoLimite(l.factor, onde, QStringLiteral("Factor"), erro))
        return false;
    }
  }

  return true;
}

} // namespace

bool Verifica(DbConnection &cn, const Gravacao &g, QString &erro) {
  erro.clear();
  // With neither kind marked there is nothing to check, and the slip is not even reserved.
  if (!g.remuneracoes && !g.descontos)
    return true;
  clsFinalRecibo::ReciboReservado rr;
  QVariant idPessoa, codPessoa;
  return verifica(cn, g, rr, idPessoa, codPessoa, erro);
}

bool Grava(DbConnection &cn, const Gravacao &g, int qtDecimais, int casasMoeda, int decimaisFactor, QString &erro) {
  erro.clear();
  if (!g.remuneracoes && !g.descontos)
    return true;
  // Opened before verifica, so that the reservation, the checks and the writes all fall inside one
  // transaction.
  DbTransaction t(cn);
  if (!t.isOpen()) {
    erro = cn.lastError();
    return false;
  }
  clsFinalRecibo::ReciboReservado rr;
  QVariant idPessoa, codPessoa;
  if (!verifica(cn, g, rr, idPessoa, codPessoa, erro))
    return false;
  const auto executa = [&](const char *sql, const QVariantList &valores) {
    if (cn.exec(QString::fromLatin1(sql), valores))
      return true;
    erro = cn.lastError();
    return false;
  };
  // Half goes to the even digit: with two decimals 1.005 becomes 1.00 and 1.015 becomes 1.02. The
  // range checks in verifica have seen the values before this rounding.
  const auto q = [&](Money v) { return v.rounded(qtDecimais, Money::Rounding::HalfEven).toVariant(); };
  const auto m = [&](Money v) { return v.rounded(casasMoeda, Money::Rounding::HalfEven).toVariant(); };
  if (g.remuneracoes) {
    // The old lines go first, and the kind in the condition spares the discounts. An empty list
    // with the flag set therefore leaves the slip with no remunerations.
    if (!executa("DELETE FROM RemReciboRecl WHERE IdRecibo = ? AND TipoRem = 0", {g.idRecibo}))
      return false;
    // Stored numbers come from this counter, not from l.linha, which serves the messages: filled
    // grid rows 1, 3 and 4 are stored as 1, 2 and 3.
    int n = 0;
    for (const LinhaRemuneracao &l : g.rem) {
      if (!executa("INSERT INTO RemReciboRecl (IdRecibo, NumRecibo, CodPessoa, IdCodRem, IdPessoa, "
                   "NumLinhaRem, TipoRem, VALBASE, VALUNIT, VALREF, QtDias, QTHoras, ValorUnit, "
                   "ValorEfectivo, Coeficiente, Registo, ControloUser, ControloData, NegRem) "
                   "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                   {g.idRecibo, rr.numero, codPessoa, l.idCodRem, idPessoa, ++n, l.tipo, l.valBase, l.valUnit, l.valRef,
                    q(l.dias), q(l.horas), m(l.unitario), m(l.global), q(l.coeficiente), data(l.registo),
                    l.utilizador.trimmed(), data(l.data), l.descontar ? 1 : 0}))
        return false;
    }
  }
  if (g.descontos) {
    if (!executa("DELETE FROM RemReciboRecl WHERE IdRecibo = ? AND TipoRem = 1", {g.idRecibo}))
      return false;
    int n = 0;
    for (const LinhaDesconto &l : g.desc) {
      // The markers are bound by position, so the values follow the column list with the constants
      // skipped: the kind is fixed at 1, and the listed columns a discount has no value for get 0.
      if (!executa("INSERT INTO RemReciboRecl (IdRecibo, NumRecibo, CodPessoa, IdCodRem, IdPessoa, "
                   "NumLinhaRem, TipoRem, VALBASE, VALUNIT, VALREF, QtDias, QTHoras, ValorUnit, "
                   "ValorEfectivo, Coeficiente, Registo, ControloUser, ControloData) "
                   "VALUES (?, ?, ?, ?, ?, ?, 1, ?, 0, 0, ?, 0, 0, ?, ?, ?, ?, ?)",
                   {g.idRecibo, rr.numero, codPessoa, l.idCodRem, idPessoa, ++n, l.tipo, q(l.percentagem), m(l.valor),
                    l.factor.rounded(decimaisFactor, Money::Rounding::HalfEven).toVariant(), data(l.registo),
                    l.utilizador.trimmed(), data(l.data)}))
        return false;
    }
  }
  if (!t.commit()) {
    erro = cn.lastError();
    return false;
  }
  return true;
}

bool TrocaFuncionario(DbConnection &cn, int numRecibo, int idPessoa, QString &erro,
                      const std::function<void(int)> &passo) {
  erro.clear();
  DbTransaction t(cn);
  if (!t.isOpen()) {
    erro = cn.lastError();
    return false;
  }
  // An official slip is found in Recibos and reserved by its id, which also fills rr with its
  // state. Without one, the number is looked for in RecibosReclass.
  const QVariant id = cn.scalar(QStringLiteral("SELECT IdRecibo FROM Recibos WHERE NumRecibo = ?"), {numRecibo});
  clsFinalRecibo::ReciboReservado rr;
  if (id.isValid()) {
    if (!clsFinalRecibo::ReservaRecibo(cn, id.toInt(), rr, erro))
      return false;
  } else {
    // A reclassified slip not yet made official has no pay slip: its header
    // gives the period and the state.
    const QVariant periodo =
        cn.scalar(QStringLiteral("SELECT NumPeriodo FROM RecibosReclass WHERE NumRecibo = ?"), {numRecibo});
    if (!periodo.isValid()) {
      erro = cn.lastError().isEmpty() ? QStringLiteral("O recibo n.º %1 não existe.").arg(numRecibo) : cn.lastError();
      return false;
    }
    if (!clsFinalRecibo::ReservaPeriodo(cn, short(periodo.toInt()), erro))
      return false;
    // Where several rows carry the number, the highest state speaks for them, so one row further
    // on is enough to stop the change.
    rr.estado =
        cn.scalar(QStringLiteral("SELECT MAX(EstadoRecibo) FROM RecibosReclass WHERE NumRecibo = ?"), {numRecibo})
            .toInt();
  }
  if (rr.estado != TiposRecibo::Aberto) {
    erro = QStringLiteral("O recibo n.º %1 não está aberto: não pode mudar de funcionário.").arg(numRecibo);
    return false;
  }
  QString codigo, nome;
  {
    QSqlQuery q;
    if (!cn.query(q, QStringLiteral("SELECT NumPessoa, NomePessoa FROM Funcionario WHERE IdPessoa = ?"), {idPessoa})) {
      erro = cn.lastError();
      return false;
    }
    if (!q.next()) {
      erro = QStringLiteral("O funcionário escolhido não existe.");
      return false;
    }
    // Texts are stored with "´" for an apostrophe, as everywhere in the slips.
    codigo = q.value(0).toString().trimmed().replace(QLatin1Char('\''), QStringLiteral("´"));
    nome = q.value(1).toString().trimmed().replace(QLatin1Char('\''), QStringLiteral("´"));
  }
  // The employee's id, code and name are repeated in these tables, so they change together. For a
  // slip that has no row in Recibos, that UPDATE matches nothing and the others do the work.
  const struct {
    const char *sql;
    QVariantList valores;
  } passos[] = {
      {"UPDATE RecibosReclass SET IdPessoa = ?, NumPessoa = ?, NomePessoa = ? WHERE NumRecibo = ?",
       {idPessoa, codigo, nome, numRecibo}},
      {"UPDATE Recibos SET IdPessoa = ?, CodPessoa = ?, NomePessoa = ? WHERE NumRecibo = ?",
       {idPessoa, codigo, nome, numRecibo}},
      {"UPDATE HorasRecibo SET IdPessoa = ? WHERE NumRecibo = ?", {idPessoa, numRecibo}},
      {"UPDATE Reclassificado SET IdPessoa = ?, CodPessoa = ? WHERE NumRecibo = ?", {idPessoa, codigo, numRecibo}},
      {"UPDATE RemReciboRecl SET IdPessoa = ?, CodPessoa = ? WHERE NumRecibo = ?", {idPessoa, codigo, numRecibo}}};
  int n = 0;
  for (const auto &p : passos) {
    // Told before the statement runs, so when a statement fails the last number heard is its own.
    if (passo)
      passo(++n);
    if (!cn.exec(QString::fromLatin1(p.sql), p.valores)) {
      erro = cn.lastError();
      return false;
    }
  }
  if (!t.commit()) {
    erro = cn.lastError();
    return false;
  }
  return true;
}

} // namespace LinhasRecibo
