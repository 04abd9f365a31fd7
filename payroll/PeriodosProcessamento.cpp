#include "PeriodosProcessamento.h"

#include "core/RotinasFormato.h"
#include "platform/db/DbConnection.h"

#include <QLocale>
#include <QSqlQuery>
#include <QVariant>

namespace PeriodosProcessamento {

namespace {

QVector<Linha> vazias() {
  QVector<Linha> v(12);
  for (int n = 1; n <= 12; ++n)
    v[n - 1].numero = n;
  return v;
}

bool leTabela(DbConnection &cn, const QDate &hoje, QVector<Linha> &linhas, QVector<bool> &lidas, QString &erro) {
  linhas = vazias();
  lidas = QVector<bool>(12, false);
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT NumPeriodo, DescPeriodo, DtIniPeriodo, DtFimPeriodo, ActivoPeriodo, "
                                  "AbertoPeriodo FROM Periodo WHERE NumPeriodo > 0 AND NumPeriodo < 13 "
                                  "ORDER BY NumPeriodo"))) {
    erro = cn.lastError();
    return false;
  }
  while (q.next()) {
    const int n = q.value(0).toInt();
    Linha &l = linhas[n - 1];
    l.numero = n;
    l.descricao = q.value(1).toString(); // as stored; the save trims it
    const QString ini = q.value(2).toString().trimmed(), fim = q.value(3).toString().trimmed();
    // An empty stored date reads as today.
    l.inicio = CV2004RotinasBase::TextoParaData(ini, hoje);
    l.fim = CV2004RotinasBase::TextoParaData(fim, hoje);
    // A stored -1 reads as ticked, as 1.
    l.activo = q.value(4).toInt() != 0;
    l.aberto = q.value(5).toInt() != 0;
    lidas[n - 1] = true;
  }
  return true;
}

bool insere(DbConnection &cn, const Linha &l) {
  return cn.exec(QStringLiteral("INSERT INTO Periodo (NumPeriodo, DescPeriodo, DtIniPeriodo, DtFimPeriodo, "
                                "ActivoPeriodo, AbertoPeriodo) VALUES (?, ?, ?, ?, ?, ?)"),
                 {l.numero, l.descricao.trimmed().left(50).replace(QLatin1Char('\''), QChar(0x00B4)),
                  l.inicio.toString(Qt::ISODate), l.fim.toString(Qt::ISODate), l.activo ? 1 : 0, l.aberto ? 1 : 0});
}

} // namespace

QString Nome(const Linha &l) {
  return l.descricao.trimmed().isEmpty() ? QString::number(l.numero)
                                         : QStringLiteral("%1 (%2)").arg(l.numero).arg(l.descricao.trimmed());
}

Linha Omissao(int numero, int ano) {
  Linha l;
  l.numero = numero;
  QString mes = QLocale().monthName(numero, QLocale::LongFormat);
  if (!mes.isEmpty())
    mes[0] = mes.at(0).toUpper();
  l.descricao = mes;
  l.inicio = QDate(ano, numero, 1);
  l.fim = l.inicio.addMonths(1).addDays(-1);
  return l;
}

bool Le(DbConnection &cn, int ano, const QDate &hoje, QVector<Linha> &linhas, QVector<int> *emFalta, QString &erro) {
  QVector<bool> lidas;
  if (!leTabela(cn, hoje, linhas, lidas, erro))
    return false;
  if (emFalta)
    emFalta->clear();
  for (int n = 1; n <= 12; ++n)
    if (!lidas[n - 1]) {
      linhas[n - 1] = Omissao(n, ano);
      if (emFalta)
        emFalta->append(n);
    }
  return true;
}

bool CriaEmFalta(DbConnection &cn, int ano, const QDate &hoje, QString &erro) {
  QVector<Linha> linhas;
  if (!Le(cn, ano, hoje, linhas, nullptr, erro))
    return false;
  return Grava(cn, linhas, linhas, erro);
}

bool Grava(DbConnection &cn, const QVector<Linha> &editadas, const QVector<Linha> &lidas, QString &erro) {
  DbTransaction t(cn);
  if (!t.isOpen()) {
    erro = cn.lastError();
    return false;
  }
  // The table as it stands, once held: a pay run of another workstation
  // holding a period's row makes this wait for it.
  if (!cn.exec(QStringLiteral("UPDATE Periodo SET AbertoPeriodo = AbertoPeriodo"))) {
    erro = cn.lastError();
    return false;
  }
  QVector<Linha> gravadas;
  QVector<bool> existentes;
  // Only the open marks are taken from it.
  if (!leTabela(cn, QDate(), gravadas, existentes, erro))
    return false;
  // A period the clerk did not open or close keeps the state it has now.
  QVector<Linha> linhas = editadas;
  for (Linha &l : linhas) {
    const int i = l.numero - 1;
    if (i >= 0 && i < lidas.size() && lidas.at(i).numero == l.numero && existentes.value(i) &&
        l.aberto == lidas.at(i).aberto)
      l.aberto = gravadas.at(i).aberto;
  }
  for (const Linha &l : std::as_const(linhas))
    if (!l.inicio.isValid() || !l.fim.isValid()) {
      erro = QStringLiteral("A data de %1 do período %2 não é uma data.")
                 .arg(l.inicio.isValid() ? QStringLiteral("fim") : QStringLiteral("início"), Nome(l));
      return false;
    }
  if (!cn.exec(QStringLiteral("DELETE FROM Periodo"))) {
    erro = cn.lastError();
    return false;
  }
  for (const Linha &l : std::as_const(linhas))
    if (!insere(cn, l)) {
      erro = cn.lastError();
      return false;
    }
  if (!t.commit()) {
    erro = cn.lastError();
    return false;
  }
  return true;
}

} // namespace PeriodosProcessamento
