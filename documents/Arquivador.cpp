/*
 * Lists, saves and deletes archived documents: a row in Plic, its links, attachments, versions and
 * grants, and the contents kept in the archive databases that the rows name in BD. The listing
 * functions turn one Escolha into SQL text with its values in placeholder order. Loja ties the
 * saving and deleting functions to a record store through a shared ContextoLoja. A save writes the
 * row first, which sets the id that the code, content, attachments, links and grants then use.
 * Most functions report failure by returning false with the reason in erro.
 */
#include "Arquivador.h"

#include "ClsPlicEditSys.h"
#include "clsPlicAtalhos.h"
#include "clsPlicPermiUsr.h"
#include "core/ClsPlicTabelas.h"
#include "forms/RecordStore.h"
#include "platform/db/DbConnection.h"
#include "platform/db/MomentoServidor.h"

#include <QDir>
#include <QFileInfo>

namespace Arquivador {

namespace {

// Opens the messages for failed attachment rows and tables; failures with the attachment's file
// carry their own text.
const QString kFalhaAnexos = QStringLiteral("Falha ao gravar anexos:");

// Year first, the form in which this code writes and compares dates in SQL. An invalid date gives
// an empty text.
QString dia(const QDate &d) {
  return d.toString(QStringLiteral("yyyy-MM-dd"));
}

// The reading right of a user who is no document manager, by the document's
// permission mode: 0 open, 3 its own grants, 1 its folder's, 2 its
// classification's (a folder or classification without a row, or open, lets everyone read).
QString condicaoLeitura(const QString &utilizador, QVariantList &valores) {
  // One value for each of the three placeholders below, added at the end of the list, so the
  // caller must join the text to its condition at the same point. In the grants RefPermi is 0 for
  // a document, 1 for a classification and 2 for a folder. A null folder counts as 0: with no
  // restricted folder row of that id, the document can be read by everyone.
  valores << utilizador << utilizador << utilizador;
  return QStringLiteral(
      "(PermiPlic = 0"
      " OR (PermiPlic = 3 AND IdPlic IN (SELECT IdRefPermi FROM PlicViewPermi WHERE CodUsr = ? AND RefPermi = 0 "
      "AND ReadPermi = 1))"
      " OR (PermiPlic = 1 AND (COALESCE(IdPasta, 0) NOT IN (SELECT IdPasta FROM PlicPasta WHERE "
      "COALESCE(PermiPasta, 1) <> 1) OR COALESCE(IdPasta, 0) IN (SELECT IdRefPermi FROM PlicViewPermi WHERE "
      "CodUsr = ? AND RefPermi = 2 AND ReadPermi = 1)))"
      " OR (PermiPlic = 2 AND (COALESCE(IdClass, 0) NOT IN (SELECT IdClass FROM PlicClass WHERE "
      "COALESCE(PermiClass, 1) <> 1) OR COALESCE(IdClass, 0) IN (SELECT IdRefPermi FROM PlicViewPermi WHERE "
      "CodUsr = ? AND RefPermi = 1 AND ReadPermi = 1))))");
}

// Gives false so that a failing step can set its message and leave in one return statement.
bool falha(QString &erro, const QString &texto) {
  erro = texto;
  return false;
}

// The table's name qualified for the given archive. An empty result means failure, with the reason
// in erro; callers must test for it before they put the name into SQL.
QString tabela(DbConnection &cn, const QString &base, const QString &nome, const QStringList &configuradas,
               QString &erro) {
  return ClsPlicTabelas::Qualifica(cn, base, nome, configuradas, &erro);
}

// What follows the last dot, without the dot: "a.tar.gz" gives "gz". A name with no dot, or ending
// in one, gives an empty text.
QString extensao(const QString &nome) {
  const qsizetype p = nome.lastIndexOf(QLatin1Char('.'));
  return p < 0 ? QString() : nome.mid(p + 1);
}

// Adds the type unless the name already ends in it, in whatever case: "Carta.PDF" with type "pdf"
// stays as it is, "Carta.doc" becomes "Carta.doc.pdf". A blank type leaves the name alone.
QString comTipo(const QString &nome, const QString &tipo) {
  const QString t = tipo.trimmed();
  if (t.isEmpty() || extensao(nome).compare(t, Qt::CaseInsensitive) == 0)
    return nome;
  return nome + QLatin1Char('.') + t;
}

} // namespace

// One object for the whole program, built at the first call and handed out by reference, so what a
// caller assigns to it is what later callers get.
Abridor &AbridorJanela() {
  static Abridor a;
  return a;
}

// Refers to the outer table by the name Plic, so it fits only a query that selects from Plic
// without an alias. EXISTS keeps one row per document however many links it has.
QString ExpressaoLigado() {
  return QStringLiteral("(CASE WHEN EXISTS (SELECT 1 FROM PlicLiga L WHERE L.IdPlic = Plic.IdPlic) THEN 1 ELSE 0 "
                        "END)");
}

// Ends at the table name, ready for a WHERE. The column names in the condition of CondicaoLista
// are unqualified and resolve against this single table.
QString SqlLista() {
  return QStringLiteral("SELECT IdPlic, CodPlic, DescPlic, TipoPlic, ObsPlic, StatusPlic, PesqPlic, ControloUser, "
                        "ControloData, Registo, DtPlic, AlertaPlic, MsgPlic, ") +
         ExpressaoLigado() + QStringLiteral(" AS ComAtalho, BD FROM Plic");
}

// Builds the WHERE text and its values side by side. The placeholders are positional, so each part
// must add its values in the same order as its text: links, reading right, dates, folder.
void CondicaoLista(const Escolha &e, QString &condicao, QVariantList &valores) {
  valores.clear();
  // Leaves out the documents with status -1, and makes sure the list of parts is not empty when it
  // is joined at the end.
  QStringList partes{QStringLiteral("StatusPlic <> -1")};
  // The documents linked through the shortcuts the window or its navigator names.
  QStringList ligados;
  QVariantList valoresLigados;
  // Link conditions are held apart with their values until the subquery that contains them is
  // written.
  const auto liga = [&](const QString &c, const QVariant &v) {
    ligados << c;
    valoresLigados << v;
  };
  // Navigating by shortcuts: the chosen node decides how narrow the list is. With no single
  // shortcut chosen (below 1), application and table limit the list only when they are 0 or more,
  // so a negative value means all of them and 0 is a real value.
  if (e.tipoNavegador == 2) {
    liga(QStringLiteral("A.BDAtalho = ?"), e.bdSel);
    if (e.atalhoSel < 1) {
      if (e.appSel >= 0)
        liga(QStringLiteral("A.AppAtalho = ?"), e.appSel);
      if (e.tabSel >= 0)
        liga(QStringLiteral("A.TabAtalho = ?"), e.tabSel);
    } else {
      // The id already fixes the application and the table, so neither is asked for again.
      liga(QStringLiteral("A.IdAtalho = ?"), e.atalhoSel);
    }
    // The host record stays the limit while navigating.
    if (e.usoAtalho)
      liga(QStringLiteral("Z.IdRef = ?"), e.donoId);
  } else if (e.usoAtalho || e.usoTabela) {
    // No shortcut navigation: the window's own context is the limit. A window on a record adds the
    // record's id, one on a table takes the links of all its records.
    liga(QStringLiteral("A.BDAtalho = ?"), e.bdAtalho);
    liga(QStringLiteral("A.AppAtalho = ?"), e.appAtalho);
    liga(QStringLiteral("A.TabAtalho = ?"), e.tabAtalho);
    if (e.usoAtalho)
      liga(QStringLiteral("Z.IdRef = ?"), e.donoId);
  } else if (e.usoLocal) {
    // A window limited to its database takes the links of every application and table in it.
    liga(QStringLiteral("A.BDAtalho = ?"), e.bdAtalho);
  }
  // A subquery and not a join, so that a document with several matching links is listed once. The
  // conditions are joined by AND inside it, so one and the same link must meet them all.
  if (!ligados.isEmpty()) {
    partes << QStringLiteral("IdPlic IN (SELECT Z.IdPlic FROM PlicLiga Z INNER JOIN PlicAtalho A ON A.IdAtalho = "
                             "Z.IdAtalho WHERE ") +
                  ligados.join(QStringLiteral(" AND ")) + QLatin1Char(')');
    valores += valoresLigados;
  }
  // Document managers read everything. The user's values go in here, after those of the links and
  // before the dates.
  if (!e.gestor)
    partes << condicaoLeitura(e.utilizador, valores);
  // Both end days are included.
  partes << QStringLiteral("DtPlic >= ?") << QStringLiteral("DtPlic <= ?");
  valores << dia(e.dataInicial) << dia(e.dataFinal);
  // Applies only while navigating by folders. Folder 0 selects the documents with no folder, null
  // included; separator 0 leaves the folder whole.
  if (e.filtraPasta && e.tipoNavegador == 1) {
    partes << QStringLiteral("COALESCE(IdPasta, 0) = ?");
    valores << e.pastaSel;
    if (e.separadorSel > 0) {
      partes << QStringLiteral("COALESCE(IdSP, 0) = ?");
      valores << e.separadorSel;
    }
  }
  condicao = partes.join(QStringLiteral(" AND "));
}

// Counts the documents of the period for each shortcut. For a window on a record it lists all
// shortcuts of that record's table, otherwise only those with at least one document.
bool LinhasAtalhos(DbConnection &cn, const Escolha &e, QVector<LinhaAtalho> &linhas, QString &erro) {
  linhas.clear();
  QString sql;
  QVariantList v;
  const QString periodo = QStringLiteral(" WHERE D.DtPlic >= ? AND D.DtPlic <= ?");
  if (e.usoAtalho) {
    // The counting sits in a subquery joined by LEFT JOIN, so a shortcut without documents still
    // comes out, with 0. Moving the period or the record into the outer WHERE would drop those
    // rows.
    sql = QStringLiteral("SELECT A.IdAtalho, A.BDAtalho, A.DescAtalho, A.AppAtalho, A.TabAtalho, "
                         "COALESCE(R.NPlic, 0) AS NPlic FROM PlicAtalho A LEFT JOIN (SELECT B.IdAtalho, COUNT(*) AS "
                         "NPlic FROM (SELECT DISTINCT IdPlic, IdAtalho, IdRef FROM PlicLiga) B INNER JOIN Plic D ON "
                         "B.IdPlic = D.IdPlic") +
          periodo +
          QStringLiteral(" AND B.IdRef = ? AND D.StatusPlic <> -1 GROUP BY B.IdAtalho) R ON A.IdAtalho = R.IdAtalho "
                         "WHERE A.BDAtalho = ? AND A.AppAtalho = ? AND A.TabAtalho = ? ORDER BY A.AppAtalho, "
                         "A.BDAtalho, A.TabAtalho, A.DescAtalho");
    // The dates and the record belong to the inner query, which comes first in the text, so their
    // values come first too.
    v << dia(e.dataInicial) << dia(e.dataFinal) << e.donoId << e.bdAtalho << e.appAtalho << e.tabAtalho;
  } else {
    // DISTINCT leaves the record out of the pair: a document linked through one shortcut to two
    // records counts once.
    sql = QStringLiteral("SELECT A.IdAtalho, A.BDAtalho, A.DescAtalho, A.AppAtalho, A.TabAtalho, COUNT(*) AS NPlic "
                         "FROM (SELECT DISTINCT IdPlic, IdAtalho FROM PlicLiga) B INNER JOIN PlicAtalho A ON "
                         "B.IdAtalho = A.IdAtalho INNER JOIN Plic D ON B.IdPlic = D.IdPlic") +
          periodo + QStringLiteral(" AND D.StatusPlic <> -1");
    v << dia(e.dataInicial) << dia(e.dataFinal);
    if (e.usoLocal || e.usoTabela) {
      sql += QStringLiteral(" AND A.BDAtalho = ?");
      v << e.bdAtalho;
    }
    // The limit to the whole database wins when both flags are set.
    if (!e.usoLocal && e.usoTabela) {
      sql += QStringLiteral(" AND A.AppAtalho = ? AND A.TabAtalho = ?");
      v << e.appAtalho << e.tabAtalho;
    }
    sql += QStringLiteral(" GROUP BY A.IdAtalho, A.BDAtalho, A.DescAtalho, A.AppAtalho, A.TabAtalho");
    // Within a single database the application leads the order; over several, the database does,
    // so that its shortcuts stay together.
    sql += e.usoLocal || e.usoTabela ? QStringLiteral(" ORDER BY A.AppAtalho, A.BDAtalho, A.TabAtalho, A.DescAtalho")
                                     : QStringLiteral(" ORDER BY A.BDAtalho, A.AppAtalho, A.TabAtalho, A.DescAtalho");
  }
  QSqlQuery q;
  if (!cn.query(q, sql, v))
    return falha(erro, cn.lastError());
  // Both statements select the same six columns in the same order, which these positions depend
  // on.
  while (q.next())
    linhas << LinhaAtalho{q.value(0).toInt(),
                          q.value(1).toString().trimmed(),
                          q.value(2).toString().trimmed(),
                          q.value(3).toInt(),
                          q.value(4).toInt(),
                          q.value(5).toInt()};
  return true;
}

// Counts documents for each pair of folder and separator, taking them from the window's links when
// it has a context and from the whole of Plic otherwise.
bool LinhasPastas(DbConnection &cn, const Escolha &e, QVector<LinhaPasta> &linhas, QString &erro) {
  linhas.clear();
  QString fonte;
  QVariantList v;
  if (e.usoAtalho || e.usoLocal || e.usoTabela) {
    // DISTINCT because a document reached through several shortcuts or records would otherwise be
    // counted once for each link.
    fonte = QStringLiteral("(SELECT DISTINCT D.IdPlic, D.IdPasta, D.IdSP FROM PlicLiga B INNER JOIN PlicAtalho A ON "
                           "B.IdAtalho = A.IdAtalho INNER JOIN Plic D ON B.IdPlic = D.IdPlic WHERE D.DtPlic >= ? AND "
                           "D.DtPlic <= ? AND D.StatusPlic <> -1 AND A.BDAtalho = ?");
    v << dia(e.dataInicial) << dia(e.dataFinal) << e.bdAtalho;
    // Application and table are left out only for a window limited to its database and not to a
    // record.
    if (!e.usoLocal || e.usoAtalho) {
      fonte += QStringLiteral(" AND A.AppAtalho = ? AND A.TabAtalho = ?");
      v << e.appAtalho << e.tabAtalho;
    }
    if (e.usoAtalho) {
      fonte += QStringLiteral(" AND B.IdRef = ?");
      v << e.donoId;
    }
    fonte += QLatin1Char(')');
  } else {
    fonte = QStringLiteral("(SELECT IdPlic, IdPasta, IdSP FROM Plic WHERE StatusPlic <> -1)");
  }
  // The outer joins keep documents whose folder is null or has no row; both fall into group 0,
  // named "S/Pasta". The descriptions are not grouped by, so MAX picks the one text each group
  // has.
  const QString sql =
      QStringLiteral(
          "SELECT COALESCE(P.IdPasta, 0) AS IDP, COALESCE(S.IdSP, 0) AS ISP, MAX(COALESCE(P.DescPasta, "
          "'S/Pasta')) AS InfoPasta, MAX(COALESCE(S.DescSP, '')) AS InfoSP, COUNT(M.IdPlic) AS Conta FROM ") +
      fonte +
      QStringLiteral(" M LEFT JOIN PlicPasta P ON M.IdPasta = P.IdPasta LEFT JOIN PlicSP S ON M.IdSP = S.IdSP GROUP "
                     "BY COALESCE(P.IdPasta, 0), COALESCE(S.IdSP, 0) ORDER BY COALESCE(P.IdPasta, 0), "
                     "COALESCE(S.IdSP, 0)");
  QSqlQuery q;
  if (!cn.query(q, sql, v))
    return falha(erro, cn.lastError());
  while (q.next())
    linhas << LinhaPasta{q.value(0).toInt(), q.value(1).toInt(), q.value(2).toString().trimmed(),
                         q.value(3).toString().trimmed(), q.value(4).toInt()};
  return true;
}

// Resolves the three content tables of each archive and drops the names: what matters is that each
// archive can be reached before a transaction starts. Blank names are passed over, and the first
// archive that fails ends the work with its reason in erro.
bool PreparaBases(DbConnection &cn, const QStringList &bases, const QStringList &configuradas, QString &erro) {
  for (const QString &b : bases) {
    if (b.trimmed().isEmpty())
      continue;
    for (const char *t : {"Documento", "Versao", "Anexo"})
      if (tabela(cn, b, QString::fromLatin1(t), configuradas, erro).isEmpty())
        return false;
  }
  return true;
}

// Gathers the archive names from the document, its attachments and its versions. Names differing
// only in case count as one, and a table that cannot be read adds none.
QStringList BasesDoDocumento(DbConnection &cn, qint32 idPlic) {
  QStringList bases;
  for (const char *t : {"Plic", "PlicAnexo", "PlicVersao"}) {
    QSqlQuery q;
    if (!cn.query(q, QStringLiteral("SELECT DISTINCT BD FROM %1 WHERE IdPlic = ?").arg(QString::fromLatin1(t)),
                  {idPlic}))
      continue;
    while (q.next()) {
      const QString b = q.value(0).toString().trimmed();
      if (!b.isEmpty() && !bases.contains(b, Qt::CaseInsensitive))
        bases << b;
    }
  }
  return bases;
}

// Inserts or updates the Plic row. Every insert passes through a provisional code, which
// GravaCodigo later replaces by the id.
bool GravaLinha(DbConnection &cn, RegistoDados &r, const QString &utilizador, const QDateTime &agora, QString &erro) {
  const QString hoje = dia(agora.date()), hora = agora.toString(QStringLiteral("HH:mm"));
  QStringList colunas;
  QVariantList valores;
  // Code and id never come from the form's columns: the code is added apart below, and the id is
  // read back after an insert.
  for (int i = 0; i < r.colunas.size(); ++i) {
    const QString c = r.colunas.at(i);
    if (c.compare(QLatin1String("CodPlic"), Qt::CaseInsensitive) == 0 ||
        c.compare(QLatin1String("IdPlic"), Qt::CaseInsensitive) == 0)
      continue;
    colunas << c;
    valores << r.valores.at(i);
  }
  if (r.novo) {
    // The code as the card holds it, trailing blanks cut; the code column holds numbers, so an empty code (a
    // new card's) is written and found again as 0.
    QString texto = r.codigo;
    // So "12 " is written as the number 12 and a blank code as 0, while "A1" stays text. The same
    // value serves the search further down, so both must be converted alike.
    while (texto.endsWith(QLatin1Char(' ')))
      texto.chop(1);
    bool numero = false;
    const qlonglong n = texto.toLongLong(&numero);
    const QVariant codigo = texto.isEmpty() ? QVariant(0) : numero ? QVariant(n) : QVariant(texto);
    QStringList todas{QStringLiteral("CodPlic")};
    // Registo, the day of entry, is written only here; an update leaves it as it was.
    todas << colunas << QStringLiteral("ControloUser") << QStringLiteral("ControloData") << QStringLiteral("Registo")
          << QStringLiteral("ControloHora");
    // In the order of the column names above: hoje stands twice, for ControloData and for Registo.
    QVariantList todos{codigo};
    todos << valores << utilizador << hoje << hoje << hora;
    QSqlQuery q;
    if (!cn.query(q,
                  QStringLiteral("INSERT INTO Plic (%1) VALUES (%2)")
                      .arg(todas.join(QStringLiteral(", ")),
                           QStringList(todas.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                  todos)) {
      // Marks a failure of the database itself, unlike the refusals below, which leave the mark
      // untouched.
      r.falhaInesperada = true;
      return falha(erro, QStringLiteral("Falha ao Inserir novo Registo.\n(%1)").arg(cn.lastError()));
    }
    if (q.numRowsAffected() != 1)
      return falha(erro, QStringLiteral("Falha ao Inserir novo Registo."));
    // The new row found again by the code it was inserted with.
    erro = QStringLiteral("Falha ao Obter ID do Registo actual");
    // erro already holds its message for the case that no row comes back, where the code just
    // returns false; it is cleared once the id is known.
    QSqlQuery id;
    if (!cn.query(id, QStringLiteral("SELECT IdPlic FROM Plic WHERE CodPlic = ?"), {codigo}))
      return falha(erro, QStringLiteral("Falha ao pesquisar ID do Registo.\n(%1)").arg(cn.lastError()));
    const qlonglong novo = id.next() ? id.value(0).toLongLong() : 0;
    if (novo <= 0)
      return false;
    erro.clear();
    // The later steps of the save take the document's id from here.
    r.id = novo;
  } else {
    QStringList sets;
    for (const QString &c : std::as_const(colunas))
      sets << c + QStringLiteral(" = ?");
    sets << QStringLiteral("ControloUser = ?") << QStringLiteral("ControloData = ?")
         << QStringLiteral("ControloHora = ?");
    QVariantList todos = valores;
    // The id comes last, for the WHERE.
    todos << utilizador << hoje << hora << r.id;
    QSqlQuery q;
    if (!cn.query(q, QStringLiteral("UPDATE Plic SET %1 WHERE IdPlic = ?").arg(sets.join(QStringLiteral(", "))),
                  todos)) {
      r.falhaInesperada = true;
      return falha(erro, cn.lastError());
    }
    // Exactly one row is expected: none means the document is gone, more than one that the id is
    // not unique. A driver that cannot tell the count gives -1, which passes both tests.
    const int n = q.numRowsAffected();
    if (n == 0)
      return falha(erro, QStringLiteral("Registo não encontrado ao actualizar."));
    if (n > 1)
      return falha(erro, QStringLiteral("Foram encontrados %1 registos para actualizar").arg(n));
  }
  return true;
}

// Must follow GravaLinha, which sets r.id. A new document stored under code 0 that received id 57
// ends with code 57.
bool GravaCodigo(DbConnection &cn, RegistoDados &r, QString &erro) {
  // No two documents share a code: the code each save gives (its id) must be nobody else's.
  const QVariant n = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM Plic WHERE CodPlic = ? AND IdPlic <> ?"),
                               {r.id, r.id.isValid() && !r.id.isNull() ? r.id : QVariant(0)});
  // Every saved document's code is its id.
  if (n.isValid() && n.toInt() > 0)
    return falha(erro, QStringLiteral("Novo código ja está afecto a outro registo."));
  if (!cn.exec(QStringLiteral("UPDATE Plic SET CodPlic = ? WHERE IdPlic = ?"), {r.id, r.id})) {
    r.falhaInesperada = true;
    return falha(erro, cn.lastError());
  }
  // Keeps the record in memory in step with the row just written.
  r.codigo = r.id.toString();
  return true;
}

// Stores the document's file in its archive and then notes in the Plic row where and how it lies
// there.
bool GravaConteudo(DbConnection &cn, ClsPlicEditSys &edit, qint32 idPlic, ConteudoFicha &c, const QString &bdPorOmissao,
                   QString &erro) {
  // Nothing to do unless the file was edited, brought from outside, or is to be stored with
  // another compression than it was read with.
  if (!c.comDocumento || !(c.editado || c.externo || c.zipadoLido != c.compactar))
    return true;
  // A document that already names an archive stays in it; the default serves those without one.
  if (c.bd.trimmed().isEmpty())
    c.bd = bdPorOmissao.trimmed();
  QByteArray dados;
  if (!c.editado && !c.externo) {
    // Only the compression changed: the stored bytes, unpacked, become the
    // card's work file, which is then stored again.
    if (!edit.GetDocumento(cn, ClsPlicEditSys::TipoDocumento, c.bd, idPlic, dados, true, c.zipadoLido))
      return falha(erro, edit.Mensagem());
    const QDir pasta(c.pasta.isEmpty() ? QDir::tempPath() : c.pasta);
    // The prefix, id and type form the name, so documents do not share a work file.
    c.ficheiro = pasta.filePath(ClsPlicEditSys::Prefixo(ClsPlicEditSys::TipoDocumento) + QString::number(idPlic) +
                                QLatin1Char('.') + c.tipo.trimmed());
    // From here the unpacked file takes the same path as an edited one: read again below and
    // stored with the new compression.
    if (!edit.WriteFicheiro(c.ficheiro, dados, false))
      return falha(erro, edit.Mensagem());
  } else if (c.ficheiro.isEmpty() || !QFileInfo::exists(c.ficheiro)) {
    return falha(erro, QStringLiteral("FALHA AO LER FICHEIRO: o ficheiro %1 já não existe.").arg(c.ficheiro));
  }
  // Only noted for later deletion: the file must still be there for the read that follows.
  if (c.eliminarOrigem)
    edit.AddToDelete(c.ficheiro);
  if (!edit.ReadFicheiro(c.ficheiro, dados))
    return falha(erro, edit.Mensagem());
  if (!edit.GravaConteudo(cn, ClsPlicEditSys::TipoDocumento, c.bd, idPlic, dados, c.compactar))
    return falha(erro, edit.Mensagem());
  // Written after the content, so that archive, type and compression in the row match the bytes
  // just stored; a later read needs the compression to unpack them.
  if (!cn.exec(QStringLiteral("UPDATE Plic SET BD = ?, TipoPlic = ?, ZipPlic = ?, FilePlic = 1 WHERE IdPlic = ?"),
               {c.bd, c.tipo, c.compactar ? 1 : 0, idPlic}))
    return falha(erro, cn.lastError());
  return true;
}

// Applies the attachment grid row by row, each by its action. The first failure ends the loop with
// the rows before it already written, so it must run inside a transaction that the caller can
// undo.
bool GravaAnexos(DbConnection &cn, ClsPlicEditSys &edit, qint32 idPlic, const QVector<LinhaAnexo> &linhas,
                 const QString &utilizador, const QDate &diaPosto, const QDateTime &servidor, QString &erro,
                 const std::function<void()> &avanca) {
  // The control date and time follow the server's clock, the day of entry the workstation's.
  const QString hoje = dia(servidor.date()), hora = HoraServidorTexto(servidor), registo = dia(diaPosto);
  for (const LinhaAnexo &l : linhas) {
    // Before the tests below, so that unchanged rows move the progress bar as well.
    if (avanca)
      avanca();
    // A row removed before it was ever stored has no id, so there is nothing to delete.
    if (l.accao == LinhaAnexo::Inalterado || (l.accao == LinhaAnexo::Eliminar && l.idAnexo < 1))
      continue;
    if (l.accao == LinhaAnexo::Eliminar) {
      // The contents in the archive the row names; without a name, the document database's own.
      QString t;
      const QString conteudos = tabela(cn, l.bd, QStringLiteral("Anexo"), {}, t);
      if (conteudos.isEmpty())
        return falha(erro, kFalhaAnexos + t);
      // The document's id in the first statement keeps a wrong attachment id from removing another
      // document's row; the content is keyed by the attachment alone.
      if (!cn.exec(QStringLiteral("DELETE FROM PlicAnexo WHERE IdAnexo = ? AND IdPlic = ?"), {l.idAnexo, idPlic}) ||
          !cn.exec(QStringLiteral("DELETE FROM %1 WHERE IdAnexo = ?").arg(conteudos), {l.idAnexo}))
        return falha(erro, kFalhaAnexos + cn.lastError());
      continue;
    }
    if (l.accao != LinhaAnexo::Novo && l.accao != LinhaAnexo::Notas)
      continue;
    qint32 id = l.idAnexo;
    // Without an id the row is inserted, even when only its notes were changed.
    if (id < 1) {
      const QVariant novo = cn.insertReturningId(
          QStringLiteral("INSERT INTO PlicAnexo (IdPlic, ObsAnexo, NomeAnexo, TipoObjAnexo, ZipObjAnexo, BD, "
                         "ControloUser, ControloData, ControloHora, Registo) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)"),
          {idPlic, l.obsAnexo, l.nomeAnexo, l.tipoObjAnexo, l.zipado ? 1 : 0, l.bd.trimmed(), utilizador, hoje, hora,
           registo},
          QStringLiteral("IdAnexo"));
      // No id back means the insert failed; the content further down could not be stored without
      // it.
      if (!novo.isValid() || novo.isNull())
        return falha(erro, kFalhaAnexos + cn.lastError());
      id = novo.toInt();
    } else {
      QSqlQuery q;
      if (!cn.query(q,
                    QStringLiteral("UPDATE PlicAnexo SET ObsAnexo = ?, NomeAnexo = ?, TipoObjAnexo = ?, ZipObjAnexo = "
                                   "?, BD = ?, ControloUser = ?, ControloData = ?, ControloHora = ? WHERE IdAnexo = ? "
                                   "AND IdPlic = ?"),
                    {l.obsAnexo, l.nomeAnexo, l.tipoObjAnexo, l.zipado ? 1 : 0, l.bd.trimmed(), utilizador, hoje, hora,
                     id, idPlic}))
        return falha(erro, kFalhaAnexos + cn.lastError());
      // The row may have been deleted by someone else since the grid was read.
      if (q.numRowsAffected() != 1)
        return falha(erro, kFalhaAnexos + QStringLiteral("o anexo %1 já não existe.").arg(id));
    }
    // A change of notes ends here; the stored content stays as it is.
    if (l.accao != LinhaAnexo::Novo)
      continue;
    if (l.ficheiro.isEmpty() || !QFileInfo::exists(l.ficheiro))
      return falha(erro, QStringLiteral("FALHA AO LER FICHEIRO: o ficheiro %1 já não existe.").arg(l.ficheiro));
    if (l.eliminar)
      edit.AddToDelete(l.ficheiro);
    QByteArray dados;
    // The content is keyed by the attachment's id, which is why the row had to be written first.
    if (!edit.ReadFicheiro(l.ficheiro, dados) ||
        !edit.GravaConteudo(cn, ClsPlicEditSys::TipoAnexo, l.bd, id, dados, l.zipado))
      return falha(erro, edit.Mensagem());
  }
  return true;
}

// Links a document to a record through a shortcut. Ids of 0 or below are refused before anything
// reaches the database, and the caller may ignore the result.
bool Liga(DbConnection &cn, qint32 idPlic, qint32 idAtalho, qint32 idRef) {
  if (idAtalho <= 0 || idRef <= 0)
    return false;
  // In a savepoint of its own: a refused row leaves the save's transaction as it was.
  DbTransaction t(cn);
  return t.isOpen() &&
         cn.exec(QStringLiteral("INSERT INTO PlicLiga (IdPlic, IdRef, IdAtalho) VALUES (?, ?, ?)"),
                 {idPlic, idRef, idAtalho}) &&
         t.commit();
}

namespace {
// The archive databases the document's rows of `tabela` name, each once.
bool BasesDe(DbConnection &cn, const char *tabela, qint32 idPlic, QStringList &bases, QString &erro) {
  // Adds to the list it is given. Unlike in BasesDoDocumento a failed query is an error: an
  // archive missed here would keep contents that no row names any more.
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT DISTINCT BD FROM %1 WHERE IdPlic = ?").arg(QString::fromLatin1(tabela)),
                {idPlic}))
    return falha(erro, QStringLiteral("ERRO:") + cn.lastError());
  while (q.next()) {
    const QString b = q.value(0).toString().trimmed();
    if (!b.isEmpty() && !bases.contains(b, Qt::CaseInsensitive))
      bases << b;
  }
  return true;
}
} // namespace

// Deletes a document with everything that hangs on it. Must run in a transaction, as a failure
// halfway leaves the earlier deletes done, and with the archives already made reachable.
bool EliminarArquivo(DbConnection &cn, qint32 idPlic, const clsPlicPermiUsr::Utilizador &quem, QString &erro) {
  QString bd;
  {
    // The archive's name is read now because the row that holds it is deleted further down.
    QSqlQuery q;
    if (!cn.query(q, QStringLiteral("SELECT BD FROM Plic WHERE IdPlic = ?"), {idPlic}))
      return falha(erro, QStringLiteral("ERRO:") + cn.lastError());
    if (!q.next())
      return falha(erro, QStringLiteral("Falha ao pesquisar arquivo do documento..."));
    bd = q.value(0).toString().trimmed();
  }
  QString motivo;
  // The right is checked before the first delete, while the document and its grants still exist.
  if (!clsPlicPermiUsr::Pode(cn, &ClsPlicTabelas::global(), quem, idPlic, clsPlicPermiUsr::Eliminar, motivo))
    return falha(erro, motivo);
  // Binds the document's id and nothing else, so each statement passed to it must have exactly one
  // placeholder.
  const auto exec = [&](const QString &sql) {
    return cn.exec(sql, {idPlic}) || falha(erro, QStringLiteral("ERRO:") + cn.lastError());
  };
  // The contents in the archive databases their rows name, read before the rows go.
  const auto conteudos = [&](const QStringList &bases, const char *t, const QString &sql) {
    // Runs one statement in each archive, with %1 replaced by the qualified table name, and stops
    // at the first that fails.
    for (const QString &b : bases) {
      QString motivo;
      const QString nome = tabela(cn, b, QString::fromLatin1(t), {}, motivo);
      if (nome.isEmpty())
        return falha(erro, QStringLiteral("ERRO:") + motivo);
      if (!exec(sql.arg(nome)))
        return false;
    }
    return true;
  };
  // Filled inside the chain below, which runs from left to right and stops at the first failure.
  // The order matters: the names are read and the contents deleted before the rows, and the
  // version contents are found through PlicVersao, which must still have its rows then.
  QStringList anexos, versoes;
  // A version's content is keyed by the version alone.
  return conteudos(bd.isEmpty() ? QStringList() : QStringList{bd}, "Documento",
                   QStringLiteral("DELETE FROM %1 WHERE IdPlic = ?")) &&
         exec(QStringLiteral("DELETE FROM Plic WHERE IdPlic = ?")) &&
         exec(QStringLiteral("DELETE FROM PlicLiga WHERE IdPlic = ?")) &&
         BasesDe(cn, "PlicAnexo", idPlic, anexos, erro) &&
         conteudos(anexos, "Anexo", QStringLiteral("DELETE FROM %1 WHERE IdPlic = ?")) &&
         exec(QStringLiteral("DELETE FROM PlicAnexo WHERE IdPlic = ?")) &&
         BasesDe(cn, "PlicVersao", idPlic, versoes, erro) &&
         conteudos(
             versoes, "Versao",
             QStringLiteral("DELETE FROM %1 WHERE IdVersao IN (SELECT IdVersao FROM PlicVersao WHERE IdPlic = ?)")) &&
         exec(QStringLiteral("DELETE FROM PlicVersao WHERE IdPlic = ?")) &&
         exec(QStringLiteral("DELETE FROM PlicPermi WHERE RefPermi = 0 AND IdRefPermi = ?"));
}

// Reads the attachment grid of the record into plain rows for GravaAnexos.
QVector<LinhaAnexo> Anexos(const RegistoDados &r) {
  QVector<LinhaAnexo> v;
  const auto i = r.linhas.constFind(QString::fromLatin1(LinhasAnexos));
  // A record without that grid gives an empty list, the same as a grid with no rows.
  if (i == r.linhas.cend())
    return v;
  for (const LinhaGrelha &x : i->Linhas()) {
    LinhaAnexo l;
    l.idAnexo = x.valor(QStringLiteral("IdAnexo")).toInt();
    l.accao = x.inteiro(QStringLiteral("Accao"));
    l.obsAnexo = x.valor(QStringLiteral("ObsAnexo")).toString();
    l.nomeAnexo = x.valor(QStringLiteral("NomeAnexo")).toString();
    l.tipoObjAnexo = x.valor(QStringLiteral("TipoObjAnexo")).toString();
    l.ficheiro = x.texto(QStringLiteral("Ficheiro"));
    l.zipado = x.inteiro(QStringLiteral("Zipado")) != 0;
    l.eliminar = x.inteiro(QStringLiteral("Eliminar")) != 0;
    l.bd = x.texto(QStringLiteral("BD"));
    v << l;
  }
  return v;
}

namespace {
// A context without a user code stands for the user of the session.
clsPlicPermiUsr::Utilizador quemNaLoja(const ContextoLoja &c) {
  return c.quem.codigo.trimmed().isEmpty() ? clsPlicPermiUsr::UtilizadorSessao() : c.quem;
}
} // namespace

// Sets up the record store for documents. The functions share ownership of the context and read it
// when they run, so the caller fills in its gravacao before each save. The save steps run on the
// same record and rely on the id that gravaRegisto has set.
RecordStoreConfig Loja(std::shared_ptr<ContextoLoja> c) {
  RecordStoreConfig s;
  s.tabela = QStringLiteral("Plic");
  s.colunaCodigo = QStringLiteral("CodPlic");
  s.colunaNome = QStringLiteral("DescPlic");
  s.colunaId = QStringLiteral("IdPlic");
  s.catalogo = DatabaseKind::Documents;
  s.comoEscritos << QStringLiteral("Ficheiro") << QStringLiteral("BD");
  s.regras = [c](DbConnection &cn, RegistoDados &r, QString &erro) {
    // The window's own right is asked first, when one is given; without it this test passes.
    if (c->direitoGravar && !c->direitoGravar(r.novo, r.id.toInt())) {
      erro = TextoSemPermissao();
      return false;
    }
    // A stored document changes only for a user with its edit right.
    return r.novo || clsPlicPermiUsr::Pode(cn, &ClsPlicTabelas::global(), quemNaLoja(*c), r.id.toInt(),
                                           clsPlicPermiUsr::Editar, erro);
  };
  // The card's progress bar: a step once the transaction is open, one after the row, one after the extra
  // fields, one for each attachment row and one after the grants.
  const auto avanca = [c] {
    if (c->avanca)
      c->avanca();
  };
  // The date and time written to the row come from MomentoServidor, read on the same connection.
  s.gravaRegisto = [avanca](DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r, QString &erro) {
    avanca();
    if (!GravaLinha(cn, r, ctx.utilizador, MomentoServidor(cn, *ctx.relogio), erro))
      return false;
    avanca();
    return true;
  };
  // The code, once the row, its extra fields and the rules are written and passed.
  s.passosGravacao << RecordStoreConfig::Regra(
      [](DbConnection &cn, RegistoDados &r, QString &erro) { return GravaCodigo(cn, r, erro); });
  // The bar moves even when there is no editor and the content step is skipped.
  s.passosGravacao << RecordStoreConfig::Regra([c, avanca](DbConnection &cn, RegistoDados &r, QString &erro) {
    avanca();
    return !c->edit || GravaConteudo(cn, *c->edit, r.id.toInt(), c->gravacao.conteudo, c->bdDocumentos, erro);
  });
  s.passosGravacao << RecordStoreConfig::Regra(
      [c](DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r, QString &erro) {
        // Attachments are written only if their grid was read and then changed; otherwise the
        // stored ones stay untouched.
        const Gravacao &g = c->gravacao;
        if (!c->edit || !g.anexosLidos || !g.anexosAlterados)
          return true;
        return GravaAnexos(cn, *c->edit, r.id.toInt(), Anexos(r), ctx.utilizador, ctx.relogio->hoje(),
                           MomentoServidor(cn, *ctx.relogio), erro, c->avanca);
      });
  // A new document's links: the host record's and those added on its tab;
  // one that cannot be written is skipped.
  s.passosGravacao << RecordStoreConfig::Regra([c](DbConnection &cn, RegistoDados &r, QString &) {
    const Gravacao &g = c->gravacao;
    const qint32 id = r.id.toInt();
    // Links of a stored document are not part of its save.
    if (!r.novo)
      return true;
    if (g.ligaNovo) {
      // The host record's link is written whatever shortcut is chosen.
      DbTransaction t(cn);
      // Written out here because Liga would refuse a shortcut or record of 0. If the insert is
      // refused, t is left without commit and the save goes on.
      if (t.isOpen() && cn.exec(QStringLiteral("INSERT INTO PlicLiga (IdPlic, IdRef, IdAtalho) VALUES (?, ?, ?)"),
                                {id, g.donoId, g.atalho}))
        t.commit();
      // The second link goes through Liga, so a missing shortcut or record just means no link.
      if (g.atalho2 > 0 && g.outroId > 0)
        Liga(cn, id, g.atalho2, g.outroId);
    }
    for (const Gravacao::Ligacao &l : g.novasLigacoes)
      Liga(cn, id, l.idAtalho, l.idRef);
    return true;
  });
  s.passosGravacao << RecordStoreConfig::Regra([c, avanca](DbConnection &cn, RegistoDados &r, QString &erro) {
    if (!c->permi) {
      avanca();
      return true;
    }
    // The grants must go through the save's own connection, so that they are kept or undone
    // together with the document.
    c->permi->setAdoCn(&cn);
    // The flag is true in mode 3, the one in which condicaoLeitura looks at the document's own
    // grants.
    if (c->permi->EscreverPermissoes(clsPlicPermiUsr::RefDocumento, c->gravacao.modoPermissao == 3, r.id.toInt())) {
      avanca();
      return true;
    }
    erro = c->permi->Mensagem;
    return false;
  });
  // Outside the transaction (the check before the question) the archives are
  // made reachable; inside it they already are.
  s.podeEliminar = [c](DbConnection &cn, const QString &codigo, QString &erro) {
    // The code can be read as the id because GravaCodigo makes them equal on every save.
    const qint32 id = codigo.toInt();
    if (c->direitoEliminar && !c->direitoEliminar(id)) {
      erro = TextoSemPermissao();
      return false;
    }
    // The archive databases the document's rows name, attached before the delete's transaction.
    return PreparaBases(cn, BasesDoDocumento(cn, id), {}, erro);
  };
  // EliminarArquivo checks the user's delete right itself, so it holds here whatever was answered
  // before the question.
  s.passosEliminacao << RecordStoreConfig::PassoEliminacao([c](DbConnection &cn, const QString &codigo, QString &erro) {
    return EliminarArquivo(cn, codigo.toInt(), quemNaLoja(*c), erro);
  });
  return s;
}

// Without a name the id serves, padded with zeros to eight digits: id 42 of type "pdf" gives
// "Doc00000042.pdf".
QString NomeDocumento(const QString &nomeFicheiro, qint32 idPlic, const QString &tipo) {
  const QString base = nomeFicheiro.trimmed().isEmpty()
                           ? QStringLiteral("Doc") + QStringLiteral("%1").arg(idPlic, 8, 10, QLatin1Char('0'))
                           : nomeFicheiro.trimmed();
  return base + QLatin1Char('.') + tipo.trimmed();
}

// The version has at least two digits: "Carta", version 3, type "pdf" gives "Cartav03.pdf".
QString NomeVersao(const QString &nomeFicheiro, qint32 idPlic, int numVersao, const QString &tipo) {
  const QString base = nomeFicheiro.trimmed().isEmpty()
                           ? QStringLiteral("Doc") + QStringLiteral("%1").arg(idPlic, 8, 10, QLatin1Char('0'))
                           : nomeFicheiro.trimmed();
  return comTipo(base + QStringLiteral("v%1").arg(numVersao, 2, 10, QLatin1Char('0')), tipo);
}

// Takes no account of the document's own name: id 42, version 3, type "pdf" gives
// "DOC00000042v03.pdf".
QString NomeVersaoExportada(qint32 idPlic, int numVersao, const QString &tipo) {
  return comTipo(
      QStringLiteral("DOC%1v%2").arg(idPlic, 8, 10, QLatin1Char('0')).arg(numVersao, 2, 10, QLatin1Char('0')), tipo);
}

// An attachment's name often carries its extension, which comTipo does not repeat: "foto.JPG" with
// type "jpg" stays as it is. A nameless attachment 7 of type "pdf" becomes "Anexo00000007.pdf".
QString NomeAnexo(const QString &nomeAnexo, qint32 idAnexo, const QString &tipo) {
  const QString base = nomeAnexo.trimmed().isEmpty()
                           ? QStringLiteral("Anexo") + QStringLiteral("%1").arg(idAnexo, 8, 10, QLatin1Char('0'))
                           : nomeAnexo.trimmed();
  return comTipo(base, tipo);
}

} // namespace Arquivador
