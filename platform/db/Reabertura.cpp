/*
 * Opens a second connection with the same details and the new time-outs, then exchanges its state
 * with the one the caller holds, so that pointers and references to that object stay good.
 */
#include "Reabertura.h"

#include "DbConnectionInterno.h"

#include <utility>

bool DbReabertura::reabre(DbConnection &cn, const DbTimeouts &tempos, QString *erro) {
  return DbProprio::reabre(cn, tempos, erro);
}

bool DbProprio::reabre(DbConnection &c, const DbTimeouts &t, QString *error) {
  if (c.depth_ != 0 || c.guarda_ || !c.attached_.isEmpty()) {
    if (error)
      *error = QStringLiteral("A LIGAÇÃO TEM TRABALHO EM CURSO E NÃO PODE SER REABERTA.");
    return false;
  }
  std::unique_ptr<DbConnection> nova = DbConnection::open(c.info_, t, error);
  if (!nova)
    return false;
  // Only after the new connection has opened, so a failed open leaves the holders their
  // statements. The list is emptied before its callbacks run, and they run while the old handle is
  // still here.
  for (auto &e : std::exchange(c.aoFechar_, {}))
    e.second();
  // The new handle here; the old one goes with `nova` (left idle or closed).
  std::swap(c.db_, nova->db_);
  std::swap(c.name_, nova->name_);
  std::swap(c.statements_, nova->statements_);
  std::swap(c.statementNumber_, nova->statementNumber_);
  std::swap(c.pgDiscarded_, nova->pgDiscarded_);
  std::swap(c.mantidas_, nova->mantidas_);
  std::swap(c.chaveLivre_, nova->chaveLivre_);
  std::swap(c.reutilizavel_, nova->reutilizavel_);
  std::swap(c.precisao_, nova->precisao_);
  std::swap(c.fio_, nova->fio_);
  std::swap(c.dispositivo_, nova->dispositivo_);
  std::swap(c.inode_, nova->inode_);
  c.lastError_.clear();
  return true;
}
