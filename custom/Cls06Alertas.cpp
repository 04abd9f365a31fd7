#include "Cls06Alertas.h"

#include "cls06Regra.h"

#include <QRegularExpression>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>

namespace {

// The listings of the user that are alerts: open to all or granted to him.
const QString kDoUtilizador = QStringLiteral(" WHERE AlertaListagem = 1 AND (TodosListagem = 1 OR NumListagem IN "
                                             "(SELECT NumListagem FROM UserLista WHERE CodUser = ?))");

// A stored number read as its text's number rounded to a whole one; empty 0.
qint64 inteiro(const QVariant &v) {
  bool ok = false;
  const double d = v.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
  return ok ? qint64(std::llround(d)) : 0;
}

// The connection string as it may be shown: no password (the login's nor the listings' login's).
QString semSenha(const QString &cadeia) {
  static const QRegularExpression senha(QStringLiteral("(^|;)\\s*(Password|PWD|SenhaListagens)\\s*=[^;]*"),
                                        QRegularExpression::CaseInsensitiveOption);
  QString t = cadeia;
  return t.remove(senha);
}

} // namespace

bool Cls06Alertas::Conta(DbConnection &cn, const QString &sql, qint64 &n, QString &erro) {
  QSqlQuery q;
  if (!cn.query(q, sql)) {
    erro = cn.lastError();
    return false;
  }
  // An update that sets a column to itself reports the rows it went over. A
  // statement that returns rows counts them: the embedded engine reports no
  // count for it, the server its rows.
  n = 0;
  if (q.isSelect())
    while (q.next())
      ++n;
  else
    n = q.numRowsAffected();
  return true;
}

bool Cls06Alertas::Verificar(int uso, const QString &utilizador, const QDate &dataRef) {
  m_data = dataRef;
  m_user = utilizador;
  m_alertas.clear();
  m_mensagem.clear();
  // Use 2 examines the main database, then the year's (the same one twice when the year is kept in the main one).
  const int de = uso == 2 ? 0 : uso, ate = uso == 2 ? 1 : uso;
  for (int p = de; p <= ate; ++p)
    if (!passo(p)) {
      Fechar();
      return false;
    }
  // The last pass's connection stays open while there are alerts to show.
  if (m_alertas.isEmpty())
    Fechar();
  return true;
}

bool Cls06Alertas::passo(int p) {
  const QString cadeia = p == 0 ? m_principal : m_ano;
  auto falha = [&](const QString &erro) {
    m_mensagem = QStringLiteral("Falha ao verificar alertas!\n- ") + semSenha(cadeia) + QStringLiteral(" -\n( ") +
                 erro + QStringLiteral(" )");
    return false;
  };
  QString erro;
  // Each pass on a connection of its own; the previous pass's is dropped.
  m_cn.reset();
  m_cn = DbConnection::open(cadeia, m_ctx.tempos, &erro);
  if (!m_cn)
    return falha(erro);
  DbConnection *cn = m_cn.get();
  // Counted as the records an update that changes nothing reports; it fails, and the check with it, where the
  // listings or their grants are missing.
  const QString &doUtilizador = kDoUtilizador;
  const QVariantList valores{m_user};
  QSqlQuery contagem;
  if (!cn->query(contagem, QStringLiteral("UPDATE Listagens SET AlertaListagem = AlertaListagem") + doUtilizador,
                 valores))
    return falha(cn->lastError());
  const int quantos = contagem.numRowsAffected();
  contagem.finish();
  if (quantos <= 0)
    return true;
  if (p != 0 && p != 1) {
    m_mensagem = QStringLiteral("Uso inválido dos alertas na base de dados.");
    emit OnError(m_mensagem);
    return true;
  }
  QSqlQuery q;
  if (!cn->query(q,
                 QStringLiteral("SELECT NumListagem, DescListagem, SQLListagem, TipoResListagem, "
                                "ResultListagem, MsgListagem, OperacaoListagem FROM Listagens") +
                     doUtilizador + QStringLiteral(" ORDER BY NumListagem"),
                 valores)) {
    m_mensagem =
        QStringLiteral("Falha ao carregar e verificar os alertas!\n( ") + cn->lastError() + QStringLiteral(" )");
    emit OnError(m_mensagem);
    return true;
  }
  QVector<QSqlRecord> linhas;
  while (q.next())
    linhas << q.record();
  q.finish();
  if (linhas.isEmpty()) {
    m_mensagem = QStringLiteral("Não existem alertas para mostar (Ref.01).");
    emit OnError(m_mensagem);
    return true;
  }
  int total = int(linhas.size());
  emit OnBegin(total);
  for (const QSqlRecord &r : std::as_const(linhas)) {
    emit OnExecute();
    Alerta a;
    a.numero = int(inteiro(r.value(0)));
    a.titulo = r.value(1).toString().trimmed();
    a.mensagem = r.value(5).toString().trimmed();
    a.tipo = int(inteiro(r.value(6)));
    a.uso = p;
    const int tipo = int(inteiro(r.value(3)));
    const qint64 referencia = inteiro(r.value(4));
    QString falhou;
    if (!Conta(*cn, r.value(2).toString().trimmed(), a.contagem, falhou)) {
      // A test that fails is raised, its message the failure's.
      a.tipo = 0;
      a.mensagem = QStringLiteral("Falha ao verificar o Alerta!\n( ") + falhou + QStringLiteral(" )");
      m_alertas << a;
      continue;
    }
    // A code outside the seven comparisons always raises the alert.
    if (tipo < 0 || tipo > 6 || cls06Regra::Compara(tipo, a.contagem, referencia))
      m_alertas << a;
  }
  emit OnStop();
  return true;
}
