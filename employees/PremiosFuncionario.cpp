/*
 * Reads and saves the prize an employee has in a period, and lists the pay codes of his class. A
 * save runs inside one transaction as a chain of steps: the employee, the stored prize, the slips,
 * then the writing. Each step answers Feito to let the next one run, and the first other answer
 * ends the save. A refusal brings its own text in erro, while a failed statement mostly leaves
 * erro empty and Grava fills in the database's words. The two reading functions open no
 * transaction of their own.
 */
#include "PremiosFuncionario.h"

#include "PostosTrabalho.h"
#include "platform/db/DbConnection.h"
#include "platform/db/MomentoServidor.h"

#include <QSqlQuery>
#include <utility>

namespace PremiosFuncionario {

namespace {

QString texto(const char *s) {
  return QString::fromUtf8(s);
}

// The period exists, and the employee is on the staff with slips: his number for the messages.
Resultado confereFuncionario(DbConnection &cn, const Premio &p, QVariant &pessoa, QString &erro) {
  const QVariant periodo =
      cn.scalar(QStringLiteral("SELECT COUNT(*) FROM Periodo WHERE NumPeriodo = ?"), {p.numPeriodo});
  // COUNT(*) gives a row even when nothing matches, so an invalid value means the read failed,
  // while 0 means that the period does not exist.
  if (!periodo.isValid())
    return Resultado::Falhou;
  if (periodo.toInt() == 0) {
    erro = texto("Período não seleccionado.");
    return Resultado::Recusado;
  }
  // One prize per employee and period holds across workstations: the
  // employee's saves run one after another from here (PostosTrabalho), and the
  // prizes read below are those the one before committed.
  if (!PostosTrabalho::TomaFuncionario(cn, p.idPessoa))
    return Resultado::Falhou;
  // Employees no longer on the staff (processing mode "1") or without slips ("3") get no prize.
  QSqlQuery f;
  if (!cn.query(f,
                QStringLiteral("SELECT F.NumPessoa, S.ProcessaStatus FROM Funcionario AS F LEFT JOIN Status AS S ON "
                               "S.IdStatus = F.IdStatus WHERE F.IdPessoa = ?"),
                {p.idPessoa}))
    return Resultado::Falhou;
  const bool existe = f.next();
  // The LEFT JOIN keeps an employee whose IdStatus matches no Status row: his mode reads as empty
  // text and he is accepted.
  const QString modo = existe ? f.value(1).toString().trimmed() : QString();
  if (!existe || modo == QLatin1String("1") || modo == QLatin1String("3")) {
    erro = texto("Tem indicar um funcionário válido");
    return Resultado::Recusado;
  }
  pessoa = f.value(0);
  return Resultado::Feito;
}

// One prize per employee and period; a stored one changes only while open.
Resultado confereGuardado(DbConnection &cn, const Premio &p, const QVariant &pessoa, bool &guardado, QString &erro) {
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT IdPremio, EstadoRecibo FROM Premio WHERE IdPessoa = ? AND NumPeriodo = ?"),
                {p.idPessoa, p.numPeriodo}))
    return Resultado::Falhou;
  guardado = false;
  while (q.next()) {
    // A new prize has no id, so este is false for whatever row is found and the save is refused.
    // With stored rows 7 and 9 for the same employee and period, saving 7 is refused too, because
    // row 9 counts as another prize.
    const bool este = p.id.isValid() && !p.id.isNull() && q.value(0).toInt() == p.id.toInt();
    if (!este) {
      erro = texto("O funcionário %1 já tem um prémio neste período.").arg(pessoa.toString().trimmed());
      if (!p.id.isValid() || p.id.isNull())
        erro +=
            QLatin1Char('\n') + texto("Se a ficha não o mostrava, outro posto de trabalho gravou-o entretanto. A "
                                      "ficha fica como foi escrita: veja o prémio gravado antes de gravar de novo.");
      return Resultado::Recusado;
    }
    guardado = true;
    const int estado = q.value(1).toInt();
    // The state tested is the one stored now, not p.estadoRecibo, which may have been read before
    // another workstation processed the slip.
    if (estado != Aberto && estado != SemEstado) {
      erro = TextoBloqueado();
      return Resultado::Recusado;
    }
  }
  // The form holds an id but the loop met no row with it. Without this refusal escreve would take
  // the prize for a new one and insert it again under another id.
  if (p.id.isValid() && !p.id.isNull() && !guardado) {
    erro = texto("O prémio (ID = %1) já não existe: foi eliminado noutro posto.").arg(p.id.toString());
    return Resultado::Recusado;
  }
  return Resultado::Feito;
}

// No slip of the employee in the period processed or closed.
Resultado confereRecibos(DbConnection &cn, const Premio &p, QString &erro) {
  const QVariant recibos = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE IdPessoa = ? AND NumPeriodo "
                                                    "= ? AND TipoRecibo = 0 AND EstadoRecibo >= 1"),
                                     {p.idPessoa, p.numPeriodo});
  if (!recibos.isValid())
    return Resultado::Falhou;
  if (recibos.toInt() > 0) {
    erro = TextoBloqueado();
    return Resultado::Recusado;
  }
  return Resultado::Feito;
}

// The prize's row (inserted when new) and its lines written again, numbered from 1.
Resultado escreve(DbConnection &cn, const Contexto &ctx, Premio &p, bool guardado, QString &erro) {
  // The database server's day, so every workstation stamps the same one.
  const QString hoje = DiaServidorTexto(MomentoServidor(cn, *ctx.relogio));
  const QString utilizador = ctx.utilizador.left(10);
  // Past confereGuardado, guardado is false only for a prize without an id. For a stored prize the
  // header row is left as it is, so changes to tipoRecibo or estadoRecibo in p are not saved; only
  // the lines are replaced.
  if (!guardado) {
    const QVariant id = cn.insertReturningId(
        QStringLiteral("INSERT INTO Premio (NumPeriodo, IdPessoa, IdRecibo, TipoRecibo, EstadoRecibo, ControloData, "
                       "ControloUser, Registo) VALUES (?, ?, 0, ?, ?, ?, ?, ?)"),
        {p.numPeriodo, p.idPessoa, p.tipoRecibo, p.estadoRecibo, hoje, utilizador, hoje}, QStringLiteral("IdPremio"));
    if (!id.isValid() || id.isNull()) {
      // Setting erro here keeps Grava from replacing it with the bare database text.
      erro = TextoFalhaId() + QLatin1Char('\n') + cn.lastError();
      return Resultado::Falhou;
    }
    p.id = id;
  }
  if (!cn.exec(QStringLiteral("DELETE FROM PremioLin WHERE IdPremio = ?"), {p.id}))
    return Resultado::Falhou;
  int n = 0;
  for (const Linha &l : std::as_const(p.linhas)) {
    if (l.idRem <= 0)
      continue;
    if (!cn.exec(QStringLiteral("INSERT INTO PremioLin (IdPremio, NLinhaPR, IdRem, IdCC, IdCA, QuantidadePR, "
                                "VUnitarioPR, VDescontoPR, VAcertoPR, Processado, ControloData, ControloUser, Registo) "
                                "VALUES (?, ?, ?, ?, ?, ?, ?, 0, 0, 0, ?, ?, ?)"),
                 {p.id, ++n, l.idRem, l.idCC, l.idCA, l.quantidade.toVariant(), l.valorUnitario.toVariant(), hoje,
                  utilizador, hoje}))
      return Resultado::Falhou;
  }
  return Resultado::Feito;
}

} // namespace

Money Linha::valor() const {
  return quantidade.multiply(valorUnitario);
}

// Passes over the same blank lines that the save leaves out, so the total agrees with what is
// stored: 2 at 10 plus a blank line holding 1 at 5 gives 20.
Money Premio::total() const {
  Money t;
  for (const Linha &l : linhas)
    if (l.idRem > 0)
      t += l.valor();
  return t;
}

QString TextoFalhaId() {
  return texto("Falha ao Obter ID do Registo actual");
}

QString TextoBloqueado() {
  return texto("O prémio está num recibo processado ou encerrado: não pode ser alterado.");
}

bool Procura(DbConnection &cn, int idPessoa, int numPeriodo, Premio &p, QString &erro) {
  erro.clear();
  QSqlQuery q;
  if (!cn.query(q,
                QStringLiteral("SELECT IdPremio, TipoRecibo, EstadoRecibo, IdRecibo FROM Premio WHERE IdPessoa = ? "
                               "AND NumPeriodo = ? ORDER BY IdPremio"),
                {idPessoa, numPeriodo})) {
    erro = cn.lastError();
    return false;
  }
  // No prize: erro stays empty, which is how the caller tells this from a failed read, and p is
  // left untouched.
  if (!q.next())
    return false;
  p = Premio();
  p.id = q.value(0).toInt();
  p.idPessoa = idPessoa;
  p.numPeriodo = numPeriodo;
  p.tipoRecibo = q.value(1).toInt();
  p.estadoRecibo = q.value(2).toInt();
  p.idRecibo = q.value(3).toInt();
  if (!cn.query(q,
                QStringLiteral("SELECT IdRem, IdCC, IdCA, QuantidadePR, VUnitarioPR FROM PremioLin WHERE IdPremio = ? "
                               "ORDER BY NLinhaPR, IdLinPR"),
                {p.id})) {
    // By now p already holds the header without its lines, so the caller must not use it after a
    // false.
    erro = cn.lastError();
    return false;
  }
  while (q.next())
    p.linhas << Linha{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toInt(), Money::fromVariant(q.value(3)),
                      Money::fromVariant(q.value(4))};
  return true;
}

// The inner joins drop an employee without a class, so true with an empty list is a normal answer.
bool CodigosDaClasse(DbConnection &cn, int idPessoa, QList<CodigoClasse> &codigos, QString &erro) {
  codigos.clear();
  QSqlQuery q;
  if (!cn.query(q,
                QStringLiteral("SELECT R.IdCodRem, R.CodRem, R.DescCodRem, L.PUnitCLF FROM Funcionario F JOIN ClasseF "
                               "C ON C.IdClasseF = F.IdClasseF JOIN ClasseFLin L ON L.IdClasseF = C.IdClasseF JOIN "
                               "CodRemuneracoes R ON R.IdCodRem = L.IdRemCLF WHERE F.IdPessoa = ? AND R.TipoCodRem = 0 "
                               "ORDER BY R.CodRem"),
                {idPessoa})) {
    erro = cn.lastError();
    return false;
  }
  while (q.next())
    codigos << CodigoClasse{q.value(0).toInt(), q.value(1).toString().trimmed(), q.value(2).toString().trimmed(),
                            Money::fromVariant(q.value(3))};
  return true;
}

Resultado Grava(DbConnection &cn, const Contexto &ctx, Premio &p, QString &erro) {
  erro.clear();
  const QVariant antes = p.id;
  // Each unsuccessful exit passes through here. escreve sets p.id before the lines are written; if
  // a line then fails, the new header is rolled back, and an id kept in p would make the next try
  // refused as a prize that no longer exists. The database's words are read here, while the
  // transaction object is still alive.
  const auto falha = [&](Resultado r) {
    p.id = antes;
    if (r == Resultado::Falhou && erro.isEmpty())
      erro = cn.lastError();
    return r;
  };
  DbTransaction t(cn);
  if (!t.isOpen())
    return falha(Resultado::Falhou);
  QVariant pessoa;
  bool guardado = false;
  // Must come first: it takes the employee's row, and the checks after it are reliable only while
  // that row is held.
  Resultado r = confereFuncionario(cn, p, pessoa, erro);
  if (r == Resultado::Feito)
    r = confereGuardado(cn, p, pessoa, guardado, erro);
  if (r == Resultado::Feito)
    r = confereRecibos(cn, p, erro);
  if (r == Resultado::Feito)
    r = escreve(cn, ctx, p, guardado, erro);
  if (r != Resultado::Feito)
    return falha(r);
  if (!t.commit())
    return falha(Resultado::Falhou);
  return Resultado::Feito;
}

} // namespace PremiosFuncionario
