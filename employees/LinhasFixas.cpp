/*
 * Loads, edits and saves an employee's fixed remunerations and fixed deductions with the same
 * code, a set of SQL texts per grid supplying the differences. Lines are read into a list, changed
 * in memory with their numbers kept at 1, 2, 3, and saved by validating the list, deleting the
 * employee's stored lines of that grid and inserting the list again. Because rows are rewritten,
 * each line carries its old stamps so that an unchanged one keeps them.
 */
#include "LinhasFixas.h"

#include "platform/db/DbConnection.h"

#include <QHash>
#include <QSqlQuery>

namespace LinhasFixas {

namespace {

// The statements of each grid; the table and column names are constants.
struct Tabela {
  const char *nomeGrelha; // in messages
  const char *falha;      // the save's failure text
  // Carrega reads the nine columns by position, so both grids must select them in the same order.
  // Column 3 alone differs in meaning: a quantity in one grid, the discount type in the other.
  const char *ler;
  const char *apagar;
  // Takes nine values in the order grava lists them. The row type is a constant in the text and
  // must match the one that ler and apagar filter on.
  const char *inserir;
};

// The left join keeps a line whose code is gone from CodRemuneracoes: it loads with an empty code
// and description, and Valida then refuses it by its id.
const Tabela remuneracoes{
    "das remunerações fixas", "Falhar ao gravar detalhes de remunerações.",
    "SELECT R.IdCodRem, C.CodRem, C.DescCodRem, R.QtRem, R.PercRem, R.ValorRem, R.Registo, R.ControloUser, "
    "R.ControloData FROM Remuneracoes R LEFT JOIN CodRemuneracoes C ON C.IdCodRem = R.IdCodRem "
    "WHERE R.IdPessoa = ? AND R.TipoRem = 0 ORDER BY R.NumLinhaRem, R.IdRem",
    "DELETE FROM Remuneracoes WHERE IdPessoa = ? AND TipoRem = 0",
    "INSERT INTO Remuneracoes (IdCodRem, IdPessoa, NumLinhaRem, TipoRem, QtRem, PercRem, ValorRem, Registo, "
    "ControloUser, ControloData) VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, ?)"};

const Tabela descontos{
    "dos descontos fixos", "Falhar ao gravar descontos não Oficiais.",
    "SELECT D.IdCodRem, C.CodRem, C.DescCodRem, D.QtDesconto, D.PercDesconto, D.ValorDesconto, D.Registo, "
    "D.ControloUser, D.ControloData FROM Descontos D LEFT JOIN CodRemuneracoes C ON C.IdCodRem = D.IdCodRem "
    "WHERE D.IdPessoa = ? AND D.Tipo = 1 ORDER BY D.NumLinha, D.IdDesconto",
    "DELETE FROM Descontos WHERE IdPessoa = ? AND Tipo = 1",
    "INSERT INTO Descontos (IdCodRem, IdPessoa, NumLinha, Tipo, QtDesconto, PercDesconto, ValorDesconto, Registo, "
    "ControloUser, ControloData) VALUES (?, ?, ?, 1, ?, ?, ?, ?, ?, ?)"};

const Tabela &tabela(Grelha g) {
  return g == Grelha::Remuneracoes ? remuneracoes : descontos;
}

void numera(QVector<Linha> &linhas) {
  for (int i = 0; i < linhas.size(); ++i)
    linhas[i].linha = i + 1;
}

// Accepts a stamp held as a date-time or as text; "2024-03-05 10:30:00" gives 5 March 2024 either
// way.
QDate data(const QVariant &v) {
  if (v.isNull())
    return {};
  if (v.canConvert<QDateTime>() && v.toDateTime().isValid())
    return v.toDateTime().date();
  return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

QVariant valorData(const QDate &d) {
  return d.isValid() ? QVariant(d) : QVariant();
}

bool grava(DbConnection &cn, Grelha g, int idPessoa, const QVector<Linha> &linhas, bool alterada,
           const Carimbo &carimbo, QString &erro) {
  erro.clear();
  // An unchanged grid is neither validated nor rewritten.
  if (!alterada)
    return true;
  const Tabela &t = tabela(g);
  QString porque;
  if (!Valida(cn, g, linhas, porque)) {
    erro = QString::fromUtf8(t.falha) + QStringLiteral("\n(") + porque + QLatin1Char(')');
    return false;
  }
  const QDate hoje = carimbo.hoje.isValid() ? carimbo.hoje : carimbo.relogio->hoje();
  DbTransaction tx(cn);
  bool ok = tx.isOpen() && cn.exec(QString::fromUtf8(t.apagar), {idPessoa});
  int numero = 0;
  for (const Linha &l : linhas) {
    if (!ok || l.idCodRem <= 0)
      continue;
    // A new line gets today in both dates and the current user. A loaded line that was changed
    // keeps registo but takes today and the user as its last change; an unchanged one keeps all
    // three. A loaded line without a valid registo gets today there.
    const bool nova = !l.lida;
    const bool carimba = nova || l.alterada;
    const QVariant quantidade = g == Grelha::Remuneracoes ? l.quantidade.toVariant() : QVariant(l.tipoDesconto);
    ok = cn.exec(QString::fromUtf8(t.inserir),
                 {l.idCodRem, idPessoa, ++numero, quantidade, l.percentagem.toVariant(), l.valor.toVariant(),
                  valorData(nova || !l.registo.isValid() ? hoje : l.registo),
                  carimba ? carimbo.utilizador : l.utilizador, valorData(carimba ? hoje : l.ultimaAlteracao)});
  }
  if (ok)
    ok = tx.commit();
  if (!ok) {
    // The error is taken before the rollback, while it still belongs to the step that failed.
    erro = QString::fromUtf8(t.falha) + QStringLiteral("\n(") + cn.lastError() + QLatin1Char(')');
    tx.rollback();
  }
  return ok;
}

} // namespace

bool CodigosPagamento(DbConnection &cn, Grelha g, QVector<CodigoPagamento> &codigos, QString &erro) {
  codigos.clear();
  erro.clear();
  QSqlQuery q(cn.handle());
  if (!cn.query(q,
                QStringLiteral("SELECT IdCodRem, CodRem, DescCodRem FROM CodRemuneracoes WHERE TipoCodRem = ? "
                               "ORDER BY CodRem, IdCodRem"),
                {g == Grelha::Remuneracoes ? 0 : 1})) {
    erro = cn.lastError();
    return false;
  }
  while (q.next())
    codigos << CodigoPagamento{q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed()};
  return true;
}

// The position in this list is the stored discount type, and Valida takes the list's size as its
// limit. Reordering the texts would change the meaning of stored lines.
QStringList TiposDesconto() {
  return {QStringLiteral("0 - Valor Fixo"), QStringLiteral("1 - % s/ Venc. Base"),
          QStringLiteral("2 - % s/ Valor Liquido"), QStringLiteral("3 - % s/ R.->Q.Sindical"),
          QStringLiteral("4 - V.Fixo->Q.Sindical")};
}

bool Carrega(DbConnection &cn, Grelha g, int idPessoa, QVector<Linha> &linhas, QString &erro) {
  linhas.clear();
  erro.clear();
  QSqlQuery q(cn.handle());
  if (!cn.query(q, QString::fromUtf8(tabela(g).ler), {idPessoa})) {
    erro = cn.lastError();
    return false;
  }
  while (q.next()) {
    Linha l;
    l.idCodRem = q.value(0).toInt();
    l.codigo = q.value(1).toString().trimmed();
    l.designacao = q.value(2).toString().trimmed();
    if (g == Grelha::Remuneracoes)
      l.quantidade = Money::fromVariant(q.value(3));
    else
      l.tipoDesconto = q.value(3).toInt();
    l.percentagem = Money::fromVariant(q.value(4));
    l.valor = Money::fromVariant(q.value(5));
    l.registo = data(q.value(6));
    l.utilizador = q.value(7).toString();
    l.ultimaAlteracao = data(q.value(8));
    l.lida = true;
    linhas << l;
  }
  numera(linhas);
  return true;
}

// antes counts from 0, and a position out of range appends. With three lines, antes 1 makes the
// new line number 2 and turns the old 2 and 3 into 3 and 4.
int InsereLinha(QVector<Linha> &linhas, int antes) {
  if (antes < 0 || antes > linhas.size())
    antes = int(linhas.size());
  linhas.insert(antes, Linha());
  numera(linhas);
  return antes;
}

// numero is the line's shown number, from 1. False means either that a blank line was removed or
// that no line has that number.
bool RemoveLinha(QVector<Linha> &linhas, int numero) {
  for (int i = 0; i < linhas.size(); ++i)
    if (linhas.at(i).linha == numero) {
      const bool tinhaCodigo = linhas.at(i).idCodRem > 0;
      linhas.removeAt(i);
      numera(linhas);
      return tinhaCodigo;
    }
  return false;
}

bool Valida(DbConnection &cn, Grelha g, const QVector<Linha> &linhas, QString &erro) {
  erro.clear();
  const QString grelha = QString::fromUtf8(tabela(g).nomeGrelha);
  // The codes that exist, read once.
  QHash<int, QString> existentes;
  QSqlQuery q(cn.handle());
  if (!cn.query(q, QStringLiteral("SELECT IdCodRem, CodRem FROM CodRemuneracoes"))) {
    erro = cn.lastError();
    return false;
  }
  while (q.next())
    existentes.insert(q.value(0).toInt(), q.value(1).toString().trimmed());
  for (int i = 0; i < linhas.size(); ++i) {
    const Linha &l = linhas.at(i);
    if (l.idCodRem <= 0)
      continue;
    // Blank lines are skipped but still counted, so the message gives the line's place in the grid
    // and not the number it would be stored under.
    const QString onde = QStringLiteral("Linha %1 %2: ").arg(i + 1).arg(grelha);
    auto falha = [&](const QString &porque) {
      erro = onde + porque;
      return false;
    };
    if (!existentes.contains(l.idCodRem))
      return falha(
          QStringLiteral("o código %1 não existe.").arg(l.codigo.isEmpty() ? QString::number(l.idCodRem) : l.codigo));
    if (g == Grelha::Remuneracoes && l.quantidade.isNegative())
      return falha(QStringLiteral("a quantidade não pode ser negativa."));
    if (l.percentagem.isNegative())
      return falha(QStringLiteral("a percentagem não pode ser negativa."));
    if (l.valor.isNegative())
      return falha(QStringLiteral("o valor não pode ser negativo."));
    if (g == Grelha::Descontos) {
      if (l.tipoDesconto < 0 || l.tipoDesconto >= TiposDesconto().size())
        return falha(QStringLiteral("o tipo de desconto %1 não existe.").arg(l.tipoDesconto));
      // Exactly 100 passes, and the limit holds for deductions only; a remuneration may go above
      // it.
      if (l.percentagem > Money::fromInt(100))
        return falha(QStringLiteral("a percentagem não pode passar de 100."));
    }
  }
  return true;
}

bool GravarRemuneracoesFixas(DbConnection &cn, int idPessoa, const QVector<Linha> &linhas, bool alterada,
                             const Carimbo &carimbo, QString &erro) {
  return grava(cn, Grelha::Remuneracoes, idPessoa, linhas, alterada, carimbo, erro);
}

bool GravarDescontosFixos(DbConnection &cn, int idPessoa, const QVector<Linha> &linhas, bool alterada,
                          const Carimbo &carimbo, QString &erro) {
  return grava(cn, Grelha::Descontos, idPessoa, linhas, alterada, carimbo, erro);
}

} // namespace LinhasFixas
