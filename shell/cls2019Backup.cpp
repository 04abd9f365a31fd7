#include "cls2019Backup.h"

#include "core/RotinasEsquema.h"
#include "core/RotinasLigacao.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"

#include <QDateTime>

bool cls2019Backup::GetInfoBackup(const QString &ligacao, const QDate &hoje) {
  m_Erro = 0;
  m_Mensagem.clear();
  m_DataBackupCreate = false;
  m_DataBackup = QDate(1900, 1, 1);

  QString base;
  CV2004RotinasBase::BaseDaLigacao(ligacao, base);
  const Sessao &s = Sessao::atual();
  QString erro;
  auto cn = DbConnection::open(ligacao, DbTimeouts{s.TempoLigacao, s.TempoComando}, &erro);
  if (!cn) {
    m_Erro = -2;
    m_Mensagem = QStringLiteral("ERRO: ") + erro;
    return false;
  }
  QString nome, data, dispositivo, localizacao;
  bool criada = false;
  const bool ok =
      CV2004RotinasBase::InfoServidorBackup(base.trimmed(), *cn, nome, data, dispositivo, localizacao, criada);
  if (!ok) {
    m_BackupDias = -1;
    m_BackupInfo = m_Mensagem = QStringLiteral("Falha ao obter informação de backup");
    m_Erro = -1;
    return false;
  }
  m_DataBackupCreate = criada;
  const QDate d = QDate::fromString(data.left(10), QStringLiteral("yyyy-MM-dd"));
  if (d.isValid())
    m_DataBackup = d;
  // Calendar days either way: a backup dated ahead of this computer's clock ages too.
  m_BackupDias = qint32(qAbs(m_DataBackup.daysTo(hoje)));
  m_BackupInfo = (criada ? QStringLiteral("Criada em :") : QStringLiteral("Última cópia :")) + data;
  return true;
}
