/*
 * Reads and writes one CfgMail row, found by its code, through the object's own fields. A load
 * remembers the code and fills the subject, text and HTML flag; a save takes those same fields,
 * counts the rows with that code and then updates or inserts. Both need a connection set
 * beforehand and return false with a message without one.
 */
#include "Cls08GetMail.h"

#include "platform/db/DbConnection.h"
#include "platform/db/MomentoServidor.h"

#include <QDate>
#include <QSqlQuery>

namespace {

// The templates' texts are kept with an apostrophe as "´", as the other
// programs sharing the table read and write them.
QString guardado(const QString &texto) {
  // One character replaces one, so lengths hold: "d'água" becomes "d´água". Searches convert the
  // code too, or one with an apostrophe would not match its stored row.
  QString t = texto;
  return t.replace(QLatin1Char('\''), QStringLiteral("´"));
}

} // namespace

bool Cls08GetMail::CarregarDefinicoes(const QString &codigo) {
  codigo_ = codigo;
  erro_ = false;
  existe_ = false;
  QSqlQuery q;
  if (!cn_ || !cn_->query(q, QStringLiteral("SELECT SubjectMail, MsgMail, HTMLMail FROM CfgMail WHERE CodMail = ?"),
                          {guardado(codigo)})) {
    erro_ = true;
    msgErro_ = cn_ ? cn_->lastError() : QStringLiteral("Sem ligação à base de dados.");
    return false;
  }
  // Not a database error, so erro_ stays false. The subject, text and HTML flag keep their earlier
  // values here; existe_ tells whether they belong to this code.
  if (!q.next()) {
    msgErro_ = QStringLiteral("Definição de email não existente.");
    return false;
  }
  subject_ = q.value(0).toString().trimmed();
  mensagem_ = q.value(1).toString().trimmed();
  html_ = q.value(2).toInt() == 1;
  existe_ = true;
  return true;
}

bool Cls08GetMail::GravarDefinicoes(const QString &utilizador, const Relogio &relogio) {
  erro_ = false;
  auto falha = [this](const QString &m) {
    erro_ = true;
    msgErro_ = m;
    return false;
  };
  if (!cn_)
    return falha(QStringLiteral("Sem ligação à base de dados."));
  const QString codigo = guardado(codigo_), mensagem = guardado(mensagem_.left(2500)),
                assunto = guardado(subject_.left(100)), user = guardado(utilizador);
  const QVariant n = cn_->scalar(QStringLiteral("SELECT COUNT(*) FROM CfgMail WHERE CodMail = ?"), {codigo});
  if (!n.isValid())
    return falha(cn_->lastError());
  const QString hoje = DiaServidorTexto(MomentoServidor(*cn_, relogio));
  bool ok;
  // An UPDATE by CodMail would overwrite all the duplicates at once, so nothing is written.
  if (n.toInt() >= 2)
    return falha(QStringLiteral("Definição de email com registo duplicado."));
  if (n.toInt() == 1)
    ok = cn_->exec(QStringLiteral("UPDATE CfgMail SET MsgMail = ?, SubjectMail = ?, HTMLMail = ?, ControloUser = ?, "
                                  "ControloData = ? WHERE CodMail = ?"),
                   {mensagem, assunto, html_ ? 1 : 0, user, hoje, codigo});
  else
    ok = cn_->exec(QStringLiteral("INSERT INTO CfgMail (CodMail, MsgMail, SubjectMail, HTMLMail, TipoMail, Registo, "
                                  "ControloData, ControloUser) VALUES (?, ?, ?, ?, 0, ?, ?, ?)"),
                   {codigo.left(20), mensagem, assunto, html_ ? 1 : 0, hoje, hoje, user});
  return ok ? true : falha(cn_->lastError());
}
