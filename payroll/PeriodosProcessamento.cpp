#include "PeriodosProcessamento.h"

#include "core/RotinasFormato.h"
#include "platform/db/DbConnection.h"

#include <QLocale>
#include <QSqlQuery>
#include <QVariant>

namespace PeriodosProcessamento {

namespace {

QString dia(const QDate &d) {
  return d.toString(QStringLiteral("dd-MM-yyyy"));
}

QVector<Linha> vazias() {
  QVector<Linha> v(12);
  for (int n = 1; n <= 12; ++n)
    v[n - 1].numero = n;
  return v;
}

bool leTabela(DbConnection &cn, QVector<Linha> &linhas, QVector<bool> &lidas, QString &erro) {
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
    l.descricao = q.value(1).toString().trimmed();
    const QString ini = q.value(2).toString().trimmed(), fim = q.value(3).toString().trimmed();
    // An empty date is none.
    l.inicio = CV2004RotinasBase::TextoParaData(ini, QDate());
    l.fim = CV2004RotinasBase::TextoParaData(fim, QDate());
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

bool Le(DbConnection &cn, int ano, QVector<Linha> &linhas, QVector<int> *emFalta, QString &erro) {
  QVector<bool> lidas;
  if (!leTabela(cn, linhas, lidas, erro))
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

bool CriaEmFalta(DbConnection &cn, int ano, const QVector<int> &emFalta, QString &erro) {
  DbTransaction t(cn);
  if (!t.isOpen()) {
    erro = cn.lastError();
    return false;
  }
  for (int n : emFalta) {
    // Another workstation may have written it meanwhile: it is kept.
    if (cn.scalar(QStringLiteral("SELECT COUNT(*) FROM Periodo WHERE NumPeriodo = ?"), {n}).toInt() > 0)
      continue;
    if (!insere(cn, Omissao(n, ano))) {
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

QString Verifica(const QVector<Linha> &linhas, const Limites &limites) {
  const QDate anoIni(limites.ano, 1, 1), anoFim(limites.ano, 12, 31);
  const bool declarado =
      limites.inferior.isValid() && limites.superior.isValid() && limites.inferior < limites.superior;
  const QDate inf = declarado ? std::min(anoIni, limites.inferior) : anoIni;
  const QDate sup = declarado ? std::max(anoFim, limites.superior) : anoFim;
  for (const Linha &l : linhas) {
    if (!l.inicio.isValid())
      return QStringLiteral("Período %1: indique a data de início.").arg(Nome(l));
    if (!l.fim.isValid())
      return QStringLiteral("Período %1: indique a data de fim.").arg(Nome(l));
    if (l.fim < l.inicio)
      return QStringLiteral("Período %1: a data de fim (%2) é anterior à data de início (%3).")
          .arg(Nome(l), dia(l.fim), dia(l.inicio));
    if (l.inicio < inf || l.fim > sup)
      return QStringLiteral("Período %1: as datas têm de estar dentro do ano de trabalho (de %2 a %3).")
          .arg(Nome(l), dia(inf), dia(sup));
  }
  for (int i = 0; i < linhas.size(); ++i)
    for (int j = i + 1; j < linhas.size(); ++j) {
      const Linha &a = linhas.at(i), &b = linhas.at(j);
      if (a.inicio <= b.fim && b.inicio <= a.fim)
        return QStringLiteral("Período %1: as datas (%2 a %3) sobrepõem-se às do período %4 (%5 a %6).")
            .arg(Nome(b), dia(b.inicio), dia(b.fim), Nome(a), dia(a.inicio), dia(a.fim));
    }
  return QString();
}

QVector<int> Reabertos(const QVector<Linha> &linhas, const QVector<Linha> &gravadas) {
  QVector<int> r;
  for (const Linha &l : linhas)
    for (const Linha &g : gravadas)
      if (g.numero == l.numero && !g.aberto && l.aberto)
        r << l.numero;
  return r;
}

QString RecusaReabertura(const QVector<Linha> &linhas, int numero) {
  const Linha *reaberto = nullptr;
  for (const Linha &l : linhas)
    if (l.numero == numero)
      reaberto = &l;
  for (const Linha &l : linhas)
    if (reaberto && l.numero > numero && !l.aberto)
      return QStringLiteral("O período %1 não pode ser reaberto: o período %2, posterior, está encerrado.")
          .arg(Nome(*reaberto), Nome(l));
  return QString();
}

bool Grava(DbConnection &cn, const QVector<Linha> &editadas, const QVector<Linha> &lidas, const Limites &limites,
           QString &erro) {
  erro = Verifica(editadas, limites);
  if (!erro.isEmpty())
    return false;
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
  if (!leTabela(cn, gravadas, existentes, erro))
    return false;
  // A period the clerk did not open or close keeps the state it has now: one
  // closed or reopened by another workstation since the window read it is
  // not set back by a save of other changes.
  QVector<Linha> linhas = editadas;
  for (Linha &l : linhas) {
    const int i = l.numero - 1;
    if (i >= 0 && i < lidas.size() && lidas.at(i).numero == l.numero && existentes.value(i) &&
        l.aberto == lidas.at(i).aberto)
      l.aberto = gravadas.at(i).aberto;
  }
  const QVector<int> reabertos = Reabertos(linhas, gravadas);
  for (int n : reabertos) {
    erro = RecusaReabertura(linhas, n);
    if (!erro.isEmpty())
      return false;
  }
  // A period reopened here is reopened as the pay run reopens it: its closed
  // slips are processed again and their Segurança Social rounding, kept when
  // the period was closed, is cleared, so a later close computes it anew.
  for (int n : reabertos) {
    if (cn.scalar(QStringLiteral("SELECT COUNT(*) FROM Recibos WHERE NumPeriodo = ? AND EstadoRecibo = 2"), {n})
            .toInt() == 0)
      continue;
    if (!cn.exec(QStringLiteral("UPDATE ResumoRecibo SET AcertoSS = 0 WHERE IdRecibo IN "
                                "(SELECT IdRecibo FROM Recibos WHERE NumPeriodo = ?)"),
                 {n}) ||
        !cn.exec(QStringLiteral("UPDATE RecibosReclass SET EstadoRecibo = 1 WHERE NumRecibo IN "
                                "(SELECT NumRecibo FROM Recibos WHERE NumPeriodo = ? AND EstadoRecibo = 2)"),
                 {n}) ||
        !cn.exec(QStringLiteral("UPDATE Recibos SET EstadoRecibo = 1 WHERE NumPeriodo = ? AND EstadoRecibo = 2"),
                 {n})) {
      erro = cn.lastError();
      return false;
    }
  }
  if (!cn.exec(QStringLiteral("DELETE FROM Periodo WHERE NumPeriodo < 1 OR NumPeriodo > 12"))) {
    erro = cn.lastError();
    return false;
  }
  for (const Linha &l : linhas) {
    bool ok;
    if (existentes.value(l.numero - 1))
      ok = cn.exec(QStringLiteral("UPDATE Periodo SET DescPeriodo = ?, DtIniPeriodo = ?, DtFimPeriodo = ?, "
                                  "ActivoPeriodo = ?, AbertoPeriodo = ? WHERE NumPeriodo = ?"),
                   {l.descricao.trimmed().left(50).replace(QLatin1Char('\''), QChar(0x00B4)),
                    l.inicio.toString(Qt::ISODate), l.fim.toString(Qt::ISODate), l.activo ? 1 : 0, l.aberto ? 1 : 0,
                    l.numero});
    else
      ok = insere(cn, l);
    if (!ok) {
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

} // namespace PeriodosProcessamento
