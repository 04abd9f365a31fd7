#include "EliminacaoRecibos.h"

#include "DireitoRecibos.h"
#include "TiposRecibo.h"
#include "clsFinalRecibo.h"
#include "platform/db/DbConnection.h"

#include <QSqlQuery>
#include <utility>
#include <vector>

namespace EliminacaoRecibos {

namespace {

// Deletes the rows of one slip; false unless exactly one went when one is due.
bool apaga(DbConnection &cn, const QString &sql, const QVariant &chave, bool exactamenteUm, const QString &falha,
           QString &erro) {
  QSqlQuery q;
  if (!cn.query(q, sql, {chave})) {
    erro = falha + QLatin1Char('\n') + cn.lastError();
    return false;
  }
  if (exactamenteUm && q.numRowsAffected() != 1) {
    erro = falha;
    return false;
  }
  return true;
}

} // namespace

bool EliminarRecibo(DbConnection &cn, int idRecibo, int numRecibo, QString &erro) {
  erro.clear();
  if (!apaga(cn, QStringLiteral("DELETE FROM Recibos WHERE IdRecibo = ?"), idRecibo, true,
             QStringLiteral("Falha ao Eliminar a entrada na Tabela de Recibos."), erro))
    return false;
  if (!apaga(cn, QStringLiteral("DELETE FROM HorasRecibo WHERE IdRecibo = ?"), idRecibo, true,
             QStringLiteral("Falha ao Eliminar a entrada na Tabela de Horas de Recibos."), erro))
    return false;
  for (const char *tabela : {"RemReciboRecl", "LinhasRecibos", "ResumoRecibo"})
    if (!apaga(cn, QStringLiteral("DELETE FROM %1 WHERE IdRecibo = ?").arg(QLatin1String(tabela)), idRecibo, false,
               QStringLiteral("Falha ao Eliminar as linhas do Recibo."), erro))
      return false;
  if (!cn.exec(QStringLiteral("UPDATE RecibosReclass SET EstadoRecibo = 0 WHERE NumRecibo = ?"), {numRecibo})) {
    erro = cn.lastError();
    return false;
  }
  return true;
}

bool EliminarTodoRecibo(DbConnection &cn, int idRecibo, int numRecibo, QString &erro) {
  if (!EliminarRecibo(cn, idRecibo, numRecibo, erro))
    return false;
  return apaga(cn, QStringLiteral("DELETE FROM RecibosReclass WHERE NumRecibo = ?"), numRecibo, true,
               QStringLiteral("Falha ao Eliminar a entrada na Tabela de Recibos Reclassificados."), erro);
}

QString ResultadoIntervalo::mensagem() const {
  if (!erro.isEmpty())
    return erro;
  if (falhas.isEmpty())
    return QString();
  QStringList linhas{QStringLiteral("Falhou a eliminação de %1 recibo(s); os outros %2 recibo(s) do intervalo foram "
                                    "eliminados.")
                         .arg(falhas.size())
                         .arg(eliminados)};
  for (const Falha &f : falhas)
    linhas << QStringLiteral("Recibo Nº %1: %2").arg(f.numRecibo).arg(f.mensagem.trimmed());
  return linhas.join(QLatin1Char('\n'));
}

ResultadoIntervalo EliminarIntervalo(const Direitos::Factos &utilizador, DbConnection &cn, int de, int ate,
                                     const std::function<void(int, int)> &progresso) {
  ResultadoIntervalo r;
  if (!DireitoRecibos::Verifica(utilizador, r.erro))
    return r;
  const QString condicao = QStringLiteral(" FROM Recibos WHERE EstadoRecibo = ? AND NumRecibo >= ? AND NumRecibo <= ?");
  const QVariantList parametros{int(TiposRecibo::Aberto), de, ate};
  DbTransaction t(cn);
  if (!t.isOpen()) {
    r.erro = cn.lastError();
    return r;
  }
  // The periods first, in a fixed order, so that two workstations hold them
  // in the same order; the slips are read once they are held. A closed
  // period, or one without its row, is held as any other.
  std::vector<short> periodos;
  {
    QSqlQuery q;
    if (!cn.query(q, QStringLiteral("SELECT DISTINCT NumPeriodo") + condicao + QStringLiteral(" ORDER BY NumPeriodo"),
                  parametros)) {
      r.erro = cn.lastError();
      return r;
    }
    while (q.next())
      periodos.push_back(short(q.value(0).toInt()));
  }
  for (short p : periodos)
    if (!clsFinalRecibo::SeguraPeriodo(cn, p, r.erro))
      return r;
  std::vector<std::pair<int, int>> recibos;
  {
    QSqlQuery q;
    if (!cn.query(q, QStringLiteral("SELECT IdRecibo, NumRecibo") + condicao + QStringLiteral(" ORDER BY NumRecibo"),
                  parametros)) {
      r.erro = cn.lastError();
      return r;
    }
    while (q.next())
      recibos.emplace_back(q.value(0).toInt(), q.value(1).toInt());
  }
  r.seleccionados = int(recibos.size());
  // The bar shows at 0 before the first slip goes.
  if (progresso && r.seleccionados > 0)
    progresso(0, r.seleccionados);
  int feitos = 0;
  for (const auto &[id, numero] : recibos) {
    // Each slip in a savepoint: a slip that fails leaves nothing half done,
    // and the run goes on with the next; the slips deleted stay deleted.
    DbTransaction s(cn);
    QString erro;
    if (s.isOpen() && EliminarTodoRecibo(cn, id, numero, erro) && s.commit())
      ++r.eliminados;
    else {
      s.rollback();
      r.falhas << Falha{numero, erro.isEmpty() ? cn.lastError() : erro};
    }
    if (progresso)
      progresso(++feitos, r.seleccionados);
  }
  if (!t.commit()) {
    r.erro = cn.lastError();
    r.eliminados = 0;
  }
  return r;
}

} // namespace EliminacaoRecibos
