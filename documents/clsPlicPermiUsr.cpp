/*
 * Lists, stores and decides the rights on documents, folders and classifications. LoadPermisoes
 * fills RSG and RSU for editing, and EscreverPermissoes turns those same lists back into rows. The
 * decision runs from Pode, which settles what needs no query, through PodeNoDocumento, which reads
 * the document's row, to UserCanDo, which sets the four right flags. The Pode... getters then
 * answer from those flags, so they mean something only after a check on the same object.
 */
#include "clsPlicPermiUsr.h"

#include "core/ClsPlicTabelas.h"
#include "core/RotinasMensagem.h"
#include "core/clsPlicUsr.h"
#include "platform/db/DbConnection.h"
#include "platform/db/MomentoServidor.h"
#include "platform/sys/Relogio.h"

namespace {
// Only exactly 1 grants.
bool um(const QVariant &v) {
  // A null becomes an empty text and so 0, which grants nothing; "1" and "1.0" grant, 2 and -1 do
  // not.
  return v.toString().trimmed().toDouble() == 1.0;
}
} // namespace

// Takes an int because the header only declares ClsPlicTabelas and cannot name its enumeration.
// Without an installed table object the global one answers.
QString clsPlicPermiUsr::nome(int tabela) const {
  const ClsPlicTabelas &t = m_tplic ? *m_tplic : ClsPlicTabelas::global();
  return t.Nome(*m_cn, static_cast<ClsPlicTabelas::Tabela>(tabela));
}

// The first half of the UNION gives the holders with a grant row on the object, the second every
// other holder with four zeros, matched by code. Both halves need the same three filter values, so
// they are bound twice. Rows are appended to `linhas`; LoadPermisoes empties the lists beforehand.
bool clsPlicPermiUsr::carrega(int tipo, qint32 id, bool grupos, QList<Linha> &linhas) {
  const QString permi = nome(ClsPlicTabelas::Permissoes);
  const QString tabela = nome(grupos ? ClsPlicTabelas::Grupo : ClsPlicTabelas::User);
  const QString idc = grupos ? QStringLiteral("IdGrupo") : QStringLiteral("IdUsr");
  const QString cod = grupos ? QStringLiteral("CodGrupo") : QStringLiteral("CodUsr");
  const QString sql =
      QStringLiteral(
          "SELECT H.%1, H.%2, M.ReadPermi, M.WritePermi, M.ClosePermi, M.AnexosPermi FROM %3 AS M "
          "INNER JOIN %4 AS H ON M.IdUG = H.%1 WHERE M.RefPermi = ? AND M.IdRefPermi = ? AND "
          "M.TipoPermi = ? UNION SELECT %1, %2, 0, 0, 0, 0 FROM %4 WHERE %2 NOT IN (SELECT H.%2 FROM %3 AS M "
          "INNER JOIN %4 AS H ON M.IdUG = H.%1 WHERE M.RefPermi = ? AND M.IdRefPermi = ? AND "
          "M.TipoPermi = ?) ORDER BY 2")
          .arg(idc, cod, permi, tabela);
  // Groups and users share the IdUG column, so TipoPermi (0 group, 1 user) is what keeps group 12
  // apart from user 12.
  const int holder = grupos ? 0 : 1;
  QSqlQuery q;
  if (!m_cn->query(q, sql, {tipo, id, holder, tipo, id, holder}))
    return false;
  while (q.next())
    linhas << Linha{q.value(0).toInt(), q.value(1).toString(), q.value(2).toInt(),
                    q.value(3).toInt(), q.value(4).toInt(),    q.value(5).toInt()};
  return true;
}

// The edited marks are cleared only when both lists have loaded. After a failure the lists may be
// empty or partly filled and must not be written back.
bool clsPlicPermiUsr::LoadPermisoes(int tipo, qint32 id) {
  RSG.clear();
  RSU.clear();
  if (!m_cn || !carrega(tipo, id, true, RSG) || !carrega(tipo, id, false, RSU)) {
    QString m = QStringLiteral("CARREGAR PERMISSÕES");
    CV2004RotinasBase::MostraErro(m, 0, 0, m_cn ? m_cn->lastError() : QString());
    return false;
  }
  m_editouG = m_editouU = false;
  return true;
}

// The old rows of groups and users go first, then the lists are inserted. A failure after the
// delete leaves the object without its grants inside the caller's transaction, so the caller must
// roll back on false. The edited marks are not touched here.
bool clsPlicPermiUsr::EscreverPermissoes(int tipo, bool personalizada, qint32 id) {
  const QString permi = nome(ClsPlicTabelas::Permissoes);
  if (!m_cn->exec(QStringLiteral("DELETE FROM %1 WHERE IdRefPermi = ? AND RefPermi = ?").arg(permi), {id, tipo})) {
    Mensagem = m_cn->lastError();
    return false;
  }
  if (!personalizada)
    return true;
  const QString dia = DiaServidorTexto(MomentoServidor(*m_cn, m_relogio ? *m_relogio : Relogio::sistema()));
  QString utilizador = m_utilizador;
  utilizador.replace(QChar('\''), QChar(0x00B4));
  // The users' rows, then the groups', each holder kind one insert of all its rows.
  for (int holder : {1, 0}) {
    QString sql;
    QVariantList valores;
    for (const Linha &l : holder == 1 ? RSU : RSG) {
      // Signs are dropped because a ticked cell may hold -1 while UserCanDo accepts only 1: Ler =
      // -1 with the rest 0 is stored as ReadPermi 1. A holder with four zeros gets no row, and
      // carrega shows him with zeros again.
      const int r = qAbs(l.Ler), w = qAbs(l.Editar), c = qAbs(l.Fechar), a = qAbs(l.Anexar);
      if (r + w + c + a <= 0)
        continue;
      sql += sql.isEmpty()
                 ? QStringLiteral("INSERT INTO %1 (RefPermi, IdRefPermi, TipoPermi, IdUG, ReadPermi, WritePermi, "
                                  "ClosePermi, AnexosPermi, Registo, ControloData, ControloUser) VALUES ")
                       .arg(permi)
                 : QStringLiteral(", ");
      // The eight numbers go into the text as integers and only the two dates and the user are
      // bound, so ten rows take 30 parameters instead of 110.
      sql += QStringLiteral("(%1, %2, %3, %4, %5, %6, %7, %8, ?, ?, ?)")
                 .arg(tipo)
                 .arg(id)
                 .arg(holder)
                 .arg(l.ID)
                 .arg(r)
                 .arg(w)
                 .arg(c)
                 .arg(a);
      valores << dia << dia << utilizador;
    }
    // The text stays empty when no holder of this kind has a right, and then there is nothing to
    // insert.
    if (!sql.isEmpty() && !m_cn->exec(sql, valores)) {
      Mensagem = m_cn->lastError();
      return false;
    }
  }
  return true;
}

// True means the decision could be made, not that a right is held: the caller must still ask
// PodeLer, PodeEscrever, PodeFechar or PodeAnexar. The flags are cleared first, so a failure
// leaves every right denied.
bool clsPlicPermiUsr::UserCanDo(const QString &codigo, qint32 idPlic, qint32 idPasta, qint32 idClass, int modo) {
  setTodas(false);
  clsPlicUsr u;
  if (!m_cn || !u.GetDados(codigo, *m_cn, m_chave, m_tplic)) {
    Mensagem = u.Mensagem;
    return false;
  }
  if (u.GestorPlic() || modo == 0) {
    setTodas(true);
    return true;
  }
  const QString vista = nome(ClsPlicTabelas::ViewPermi);
  QString cod = codigo.toUpper();
  cod.replace(QChar('\''), QChar(0x00B4));
  QString sql;
  QVariantList p;
  const QString max = QStringLiteral("MAX(WritePermi) AS WP, MAX(ReadPermi) AS RP, MAX(ClosePermi) AS CP, "
                                     "MAX(AnexosPermi) AS AP");
  // Folder and classification work alike. The object's own PermiPasta or PermiClass, when exactly
  // 1, gives every right; otherwise the highest value among the user's rows counts, so ReadPermi 0
  // in one and 1 in another gives reading. The LEFT JOIN keeps the object's row when the user has
  // no grants, so its own flag is still seen.
  if (modo == 1 || modo == 2) {
    const bool pasta = modo == 1;
    sql = QStringLiteral("SELECT P.%1 AS Super, COALESCE(R.WP, 0), COALESCE(R.RP, 0), COALESCE(R.CP, 0), "
                         "COALESCE(R.AP, 0) FROM %2 AS P LEFT JOIN (SELECT IdRefPermi AS RefID, %3 FROM %4 WHERE "
                         "RefPermi = ? AND IdRefPermi = ? AND CodUsr = ? GROUP BY IdRefPermi) AS R ON P.%5 = R.RefID "
                         "WHERE P.%5 = ?")
              .arg(pasta ? QStringLiteral("PermiPasta") : QStringLiteral("PermiClass"),
                   nome(pasta ? ClsPlicTabelas::Pasta : ClsPlicTabelas::Class), max, vista,
                   pasta ? QStringLiteral("IdPasta") : QStringLiteral("IdClass"));
    const qint32 ref = pasta ? idPasta : idClass;
    p = {pasta ? int(RefPasta) : int(RefClassificacao), ref, cod, ref};
  } else if (modo == 3) {
    // With no GROUP BY this gives one row even when nothing matches; its nulls then count as
    // rights not held.
    sql = QStringLiteral("SELECT 0 AS Super, MAX(WritePermi), MAX(ReadPermi), MAX(ClosePermi), MAX(AnexosPermi) "
                         "FROM %1 WHERE RefPermi = 0 AND IdRefPermi = ? AND CodUsr = ?")
              .arg(vista);
    p = {idPlic, cod};
  } else {
    Mensagem = QStringLiteral("Modo de permissão inválido: %1").arg(modo);
    return false;
  }
  QSqlQuery q;
  if (!m_cn->query(q, sql, p)) {
    Mensagem = m_cn->lastError();
    return false;
  }
  if (q.next()) {
    // The columns come in the order write, read, close, attach, unlike the order of the flags
    // elsewhere. If no row came, the flags stay cleared.
    if (um(q.value(0))) {
      setTodas(true);
    } else {
      m_editar = um(q.value(1));
      m_ler = um(q.value(2));
      m_fechar = um(q.value(3));
      m_anexar = um(q.value(4));
    }
  }
  return true;
}

bool clsPlicPermiUsr::PodeNoDocumento(const QString &codigo, qint32 idPlic, Accao accao) {
  setTodas(false);
  QSqlQuery q;
  if (!m_cn || !m_cn->query(q,
                            QStringLiteral("SELECT PermiPlic, IdPasta, IdClass FROM %1 WHERE IdPlic = ?")
                                .arg(nome(ClsPlicTabelas::Arquivo)),
                            {idPlic})) {
    Mensagem = m_cn ? m_cn->lastError() : QString();
    return false;
  }
  if (!q.next()) {
    Mensagem = QStringLiteral("Documento/Anexo não encontrado");
    return false;
  }
  if (!UserCanDo(codigo, idPlic, q.value(1).toInt(), q.value(2).toInt(), q.value(0).toInt()))
    return false;
  // Closing and attaching also need the edit right, through PodeFechar and PodeAnexar. Deleting is
  // judged here by the edit right alone; option 36 is tested in Pode.
  const bool pode = accao == Ler                           ? PodeLer()
                    : accao == Editar || accao == Eliminar ? PodeEscrever()
                    : accao == Fechar                      ? PodeFechar()
                                                           : PodeAnexar();
  if (!pode)
    Mensagem = QStringLiteral("O utilizador %1 não tem permissão para %2 este documento.")
                   .arg(codigo.trimmed().toUpper(), accao == Ler        ? QStringLiteral("abrir")
                                                    : accao == Editar   ? QStringLiteral("alterar")
                                                    : accao == Eliminar ? QStringLiteral("eliminar")
                                                    : accao == Fechar   ? QStringLiteral("fechar")
                                                                        : QStringLiteral("anexar a"));
  return pode;
}

// The function lives in a static local, made on first use, and is returned by reference so that
// the same call installs and reads it.
std::function<clsPlicPermiUsr::Utilizador()> &clsPlicPermiUsr::Sessao() {
  static std::function<Utilizador()> s;
  return s;
}

bool clsPlicPermiUsr::Pode(DbConnection &cn, const ClsPlicTabelas *t, const Utilizador &quem, qint32 idPlic,
                           Accao accao, QString &motivo) {
  if (quem.codigo.trimmed().isEmpty())
    return true;
  // Comes before the manager's shortcut, so a manager without option 36 is refused a deletion too.
  // A user with no `opcao` function counts as not having the option.
  if (accao == Eliminar && !(quem.opcao && quem.opcao(36))) {
    motivo = QStringLiteral("Não tem permissão para esta operação");
    return false;
  }
  if (quem.gestor || quem.chave.isEmpty())
    return true;
  // A fresh object for each check keeps flags and messages of other checks out; its message is
  // copied to `motivo` before it goes.
  clsPlicPermiUsr p;
  p.setAdoCn(&cn);
  p.setTPlic(t);
  p.setChaveCodigos(quem.chave);
  const bool ok = p.PodeNoDocumento(quem.codigo, idPlic, accao);
  if (!ok)
    motivo = p.Mensagem;
  return ok;
}
