#include "clsMasterLog.h"

#include "Cls2004Ano.h"
#include "ClsAppContexto.h"
#include "cls2004UserGab.h"
#include "core/RotinasEsquema.h"
#include "core/RotinasMensagem.h"
#include "core/RotinasSql.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"

#include <QDateTime>

TableDef clsMasterLog::Tabela() {
  TableDef t;
  t.name = QStringLiteral("InfoBase");
  t.identity(QStringLiteral("IdST"))
      .col(QStringLiteral("DataST"), ColumnType::Text, 10)
      .col(QStringLiteral("UserST"), ColumnType::Text, 10)
      .col(QStringLiteral("HoraST"), ColumnType::Text, 10)
      .col(QStringLiteral("LocalST"), ColumnType::SmallInt)
      .col(QStringLiteral("IdRefST"), ColumnType::Integer)
      .col(QStringLiteral("DescST"), ColumnType::Text, 50)
      .col(QStringLiteral("EstadoST"), ColumnType::SmallInt)
      .col(QStringLiteral("ValorST"), ColumnType::Money)
      .col(QStringLiteral("ObsST"), ColumnType::Text, 250);
  return t;
}

namespace {

// Creates the audit table, or adds the columns an older one lacks.
bool criaTabela(DbConnection &c, QString &erro) {
  return SchemaCatalogue::ensureTable(c, clsMasterLog::Tabela(), &erro);
}

bool tentaEscrever(DbConnection &c, qint16 local, qint32 idRef, qint16 estado, const QString &desc,
                   const QString &valor, const QString &obs, bool &status, QString &message) {
  // "yyyy-MM-dd" and "HH:mm": on a file database the moment of the session's
  // clock, on a database server the server's own clock.
  QVariantList p;
  QString momento = QStringLiteral("?, ?");
  if (c.dialect().databasesAreFiles()) {
    const QDateTime agora = Sessao::atual().relogio->agora();
    p << agora.toString(QStringLiteral("yyyy-MM-dd")) << agora.toString(QStringLiteral("HH:mm"));
  } else {
    momento = c.dialect().currentDateText() + QStringLiteral(", to_char(LOCALTIMESTAMP, 'HH24:MI')");
  }
  // Texts as the system's literals keep them: each "'" stored as "´".
  p << CV2004RotinasBase::TextoGuardado(cls2004UserGab::atual().Codigo()) << local << idRef << estado
    << CV2004RotinasBase::TextoGuardado(desc) << valor << CV2004RotinasBase::TextoGuardado(obs);
  const QString sql = QStringLiteral("INSERT INTO InfoBase (DataST, HoraST, UserST, LocalST, IdRefST, EstadoST, "
                                     "DescST, ValorST, ObsST) VALUES (%1, ?, ?, ?, ?, ?, CAST(? AS NUMERIC(19,4)), ?)")
                          .arg(momento);
  QSqlQuery q;
  DbTransaction tx(c);
  if (!c.query(q, sql, p))
    return false;
  if (q.numRowsAffected() != 1) {
    status = false;
    message = QStringLiteral("Falha ao inserir registo(002).");
    return true;
  }
  tx.commit();
  return true;
}

} // namespace

bool clsMasterLog::Escreve(DbConnection *c, qint16 local, qint32 idRef, qint16 estado, const QString &desc,
                           const QString &valor, const QString &obs, bool &status, QString &message) {
  status = true;
  if (!c || !c->handle().isOpen()) {
    status = false;
    message = QStringLiteral("Ligação à Base dados não estabelecida(001).");
    return false;
  }
  if (tentaEscrever(*c, local, idRef, estado, desc, valor, obs, status, message))
    return status;
  if (!CV2004RotinasBase::ExisteCampo(QStringLiteral("UserST"), QStringLiteral("InfoBase"), *c)) {
    QString e;
    if (!criaTabela(*c, e)) {
      status = false;
      message = QStringLiteral("INFO(001):") + e;
      return false;
    }
  }
  status = true;
  if (tentaEscrever(*c, local, idRef, estado, desc, valor, obs, status, message))
    return status;
  status = false;
  message = QStringLiteral("INFO(001):") + c->lastError();
  return false;
}

bool clsMasterLog::LogListagem(qint16 Operacao, qint32 Numero, const QString &Notas, const QString &Observacoes) {
  return Escreve(m_AdoCn, 1, Numero, Operacao, Notas, QString::number(CV2004RotinasBase::TipoTabelaListagens()),
                 Observacoes, m_status, m_Message);
}

bool clsMasterLog::LogUserIN(qint32 UserID, qint32 EmpID, const QString &AnoWork) {
  return Escreve(m_AdoCn, 2, UserID, 20, AnoWork, QString::number(EmpID), QStringLiteral("IN"), m_status, m_Message);
}

bool clsMasterLog::LogUserOUT(qint32 UserID, qint32 EmpID, const QString &AnoWork) {
  return Escreve(m_AdoCn, 2, UserID, 21, AnoWork, QString::number(EmpID), QStringLiteral("OUT"), m_status, m_Message);
}

bool clsMasterLog::RegistaSaida() {
  const Sessao &s = Sessao::atual();
  QString erro;
  auto c = DbConnection::open(s.LigacaoPrincipal, DbTimeouts{s.TempoLigacao, s.TempoComando}, &erro);
  if (!c) {
    QString msg = QStringLiteral("LOGOFF USER");
    CV2004RotinasBase::MostraErro(msg, 0, 0, erro);
    return false;
  }
  clsMasterLog log;
  log.setAdoCn(c.get());
  return log.LogUserOUT(cls2004UserGab::atual().UserID(), ClsAppContexto::atual().EmpresaID(),
                        Cls2004Ano::atual().Ano());
}
