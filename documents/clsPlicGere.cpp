/*
 * Adds one disk file to the document archive in two steps that share their state through the
 * members. Inicializa keeps the databases, shortcuts, folder and temporary folder; Inserir keeps
 * the values of one file and runs GravarDocumento, then GravarLigacoes. The first step leaves the
 * new number in m_idPlic and the second links that number, so the order is fixed. A step that
 * fails returns false with its reason in m_mensagem.
 */
#include "clsPlicGere.h"

#include "ClsPlicEditSys.h"
#include "core/ClsPlicTabelas.h"
#include "platform/db/DbConnection.h"
#include "platform/db/MomentoServidor.h"
#include "platform/sys/Relogio.h"

namespace {
// The texts kept as the original kept them: an apostrophe as an acute accent.
QString semApostrofe(QString t) {
  // One character replaces one character, so a text already cut to its column's length stays
  // within it.
  return t.replace(QChar('\''), QChar(0x00B4));
}
} // namespace

// An empty result is the failure signal the callers test. m_cn is used without a check: Inserir
// tests it first, and a direct call of GravarDocumento needs it set.
QString clsPlicGere::qualifica(const QString &base, const QString &tabela, QString &erro) const {
  // Only a database the configuration names (the document database, a configured archive).
  const QStringList bases = ClsPlicTabelas::global().BasesConfiguradas(*m_cn, &erro);
  if (bases.isEmpty())
    return QString();
  return ClsPlicTabelas::Qualifica(*m_cn, base, tabela, bases, &erro);
}

void clsPlicGere::Inicializa(const QString &bdDoc, const QString &bdArq, qint32 atalho1, qint32 atalho2, qint32 pasta,
                             qint32 separador, const QString &pastaTemp) {
  m_bdDoc = bdDoc;
  m_bdArq = bdArq;
  m_atalho1 = atalho1;
  m_atalho2 = atalho2;
  m_pasta = pasta;
  m_separador = separador;
  m_pastaTemp = pastaTemp;
  m_mensagem.clear();
}

// IdDocumento() changes only once the insert has given a number, so it belongs to this file only
// after a true result.
bool clsPlicGere::Inserir(qint32 referencia, qint32 outro, const QString &descricao, const QString &ficheiro,
                          const QString &tipo, bool usaTransacao) {
  m_referencia = referencia;
  m_outro = outro;
  m_descricao = descricao;
  m_ficheiro = ficheiro;
  m_tipo = tipo;
  m_mensagem.clear();
  if (!m_cn) {
    m_mensagem = QStringLiteral("(ERRO) INSERIR DOC:sem ligação à base de dados");
    return false;
  }
  // The databases are made reachable before any transaction begins.
  QString erro;
  if (qualifica(m_bdDoc, QStringLiteral("Plic"), erro).isEmpty() ||
      qualifica(m_bdArq, QStringLiteral("Documento"), erro).isEmpty()) {
    m_mensagem = QStringLiteral("(ERRO) INSERIR DOC:") + erro;
    return false;
  }
  // Without a transaction of its own, undoing is up to the caller: with `referencia` 0 the
  // document and its contents are already written when GravarLigacoes refuses.
  if (!usaTransacao)
    return GravarDocumento() && GravarLigacoes();
  DbTransaction tr(*m_cn);
  if (!tr.isOpen()) {
    m_mensagem = QStringLiteral("(ERRO) INSERIR DOC:") + m_cn->lastError();
    return false;
  }
  // Leaving before the commit drops the row and the contents together; the step that failed has
  // already set the message.
  if (!GravarDocumento() || !GravarLigacoes())
    return false;
  if (!tr.commit()) {
    m_mensagem = QStringLiteral("(ERRO) INSERIR DOC:") + m_cn->lastError();
    return false;
  }
  return true;
}

bool clsPlicGere::GravarDocumento() {
  DbConnection &cn = *m_cn;
  auto falha = [&](const QString &erro) {
    m_mensagem = QStringLiteral("(ERRO) GRAVAR DOC:") + erro;
    return false;
  };
  QString erro;
  const QString plic = qualifica(m_bdDoc, QStringLiteral("Plic"), erro);
  const QString documento = qualifica(m_bdArq, QStringLiteral("Documento"), erro);
  if (plic.isEmpty() || documento.isEmpty())
    return falha(erro);
  ClsPlicEditSys sys;
  sys.setDirTmp(m_pastaTemp);
  QByteArray dados;
  // The file is read first: a file that cannot be read leaves no row behind.
  if (!sys.ReadFicheiro(m_ficheiro, dados)) {
    m_mensagem = sys.Mensagem();
    return false;
  }
  // One reading of the clock serves the date and time columns, so a document filed around midnight
  // cannot get the date of one day and the hour of the next.
  const QDateTime agora = MomentoServidor(cn, m_relogio ? *m_relogio : Relogio::sistema());
  const QString dia = DiaServidorTexto(agora);
  const QString desc = semApostrofe(m_descricao.left(50));
  // PesqPlic, ZipPlic, StatusPlic and FilePlic are literals, so the twelve values must follow the
  // order of the question marks, not simply that of the columns. BD records the archive database
  // the contents are written to.
  const QVariant id = cn.insertReturningId(
      QStringLiteral("INSERT INTO %1 (DescPlic, NomePlic, PesqPlic, ObsPlic, TipoPlic, IdPasta, IdSP, ZipPlic, "
                     "StatusPlic, DtPlic, ControloUser, ControloData, Registo, ControloHora, BD, FilePlic) VALUES "
                     "(?, ?, '', ?, ?, ?, ?, 0, 0, ?, ?, ?, ?, ?, ?, 1)")
          .arg(plic),
      {desc, desc, QStringLiteral("Entrada directa..."), semApostrofe(m_tipo), m_pasta, m_separador, dia,
       semApostrofe(m_utilizador), dia, dia, HoraServidorTexto(agora), m_bdArq},
      QStringLiteral("IdPlic"));
  if (!id.isValid()) {
    if (cn.lastError().isEmpty()) {
      m_mensagem = QStringLiteral("Falha ao obter ID para o documento...");
      return false;
    }
    return falha(cn.lastError());
  }
  m_idPlic = id.toInt();
  // CodPlic repeats the document's number, which is known only after the insert, hence a second
  // statement.
  if (!cn.exec(QStringLiteral("UPDATE %1 SET CodPlic = ? WHERE IdPlic = ?").arg(plic), {m_idPlic, m_idPlic}))
    return falha(cn.lastError());
  // Contents an earlier document left under this number are replaced, not added beside.
  if (!sys.escreveConteudo(cn, ClsPlicEditSys::TipoDocumento, documento, m_idPlic, dados, false, m_idPlic))
    return falha(cn.lastError());
  return true;
}

// Needs the m_idPlic left by GravarDocumento. The first link is compulsory, so a reference or
// shortcut of 0 or less is an error.
bool clsPlicGere::GravarLigacoes() {
  if (m_referencia <= 0) {
    m_mensagem = QStringLiteral("ID de referência tem o valor zero...");
    return false;
  }
  if (m_atalho1 <= 0) {
    m_mensagem = QStringLiteral("Registo sem atalho associado...");
    return false;
  }
  QString erro;
  const QString liga = qualifica(m_bdDoc, QStringLiteral("PlicLiga"), erro);
  if (liga.isEmpty()) {
    m_mensagem = QStringLiteral("(ERRO) GRAVAR DOC:") + erro;
    return false;
  }
  const QString sql = QStringLiteral("INSERT INTO %1 (IdPlic, IdRef, IdAtalho) VALUES (?, ?, ?)").arg(liga);
  // The second link is optional: with m_atalho2 = 5 and m_outro = 0 only one row is written and
  // the result is still true. A failed first insert stops before the second.
  if (!m_cn->exec(sql, {m_idPlic, m_referencia, m_atalho1}) ||
      (m_atalho2 > 0 && m_outro > 0 && !m_cn->exec(sql, {m_idPlic, m_outro, m_atalho2}))) {
    m_mensagem = QStringLiteral("(ERRO) GRAVAR DOC:") + m_cn->lastError();
    return false;
  }
  return true;
}
