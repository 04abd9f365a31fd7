#include "cls2004GabViews.h"

#include "core/Sessao.h"
#include "platform/db/DbConnection.h"

cls2004GabViews::cls2004GabViews() = default;
cls2004GabViews::~cls2004GabViews() = default;

bool cls2004GabViews::OpenViews(const QString &ligacao) {
  m_cn.reset();
  const Sessao &s = Sessao::atual();
  QString erro;
  // Only an existing database: reaching it must never create one.
  m_cn = DbConnection::open(ligacao, DbTimeouts{s.TempoLigacao, s.TempoComando}, &erro);
  if (!m_cn) {
    m_MsgErro = QStringLiteral("(CTB) - Falha ao criar Ligação para VIEWS na Base de Dados.") + QChar(13) +
                QStringLiteral("(") + erro + QStringLiteral(")");
    return false;
  }
  return true;
}

bool cls2004GabViews::CriarViews(qint64 appId) {
  Q_UNUSED(appId);
  return true;
}
