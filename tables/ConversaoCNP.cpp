/*
 * Moves the Profissoes table from the CNP 94 codes to the CNP 2010 list in one transaction.
 * LeReferencia() reads the list and the old-to-new map from a folder, Verifica() refuses lists
 * that cannot be used, and Converte() writes the new professions, moves what pointed to each old
 * one and deletes it. The new rows must be in place first, because the references move to their
 * keys. PorConverter() counts the old codes still to replace and writes nothing;
 * Resultado::Texto() puts a run's figures into words.
 */
#include "ConversaoCNP.h"

#include "ListaOficial.h"
#include "ProfissoesSchema.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QSet>
#include <QSqlQuery>
#include <QVariant>

namespace ConversaoCNP {

namespace {

const QString kTabela = QStringLiteral("Profissoes");

// Gives 0 when the catalogue lacks the table or the column, and the callers take 0 as no limit.
// The table must therefore be declared beforehand for the widths to be kept.
int largura(const char *coluna) {
  const TableDef *t = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(kTabela);
  const ColumnDef *c = t ? t->column(QString::fromLatin1(coluna)) : nullptr;
  return c ? c->size : 0;
}

// A stamp's value as its column stores it: a date, or its ISO text.
QVariant data(const char *coluna, const QDate &dia) {
  // Both stamp columns go through here, so the INSERT and the UPDATE follow the catalogue whether
  // a stamp is declared as text or as a date; a column it lacks gets the date.
  const TableDef *t = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(kTabela);
  const ColumnDef *c = t ? t->column(QString::fromLatin1(coluna)) : nullptr;
  return c && c->type == ColumnType::Text ? QVariant(dia.toString(Qt::ISODate)) : QVariant(dia);
}

// A list's text as the column takes it: its first characters, as the list has them.
QString guardado(const QString &s, int max) {
  return max > 0 ? s.left(max) : s;
}

// Where a list is read into: the professions' columns, so that its widths are the table's.
ListaOficial::Destino destino(bool equivalencias) {
  ListaOficial::Destino d;
  d.tabela = kTabela;
  d.colunaCodigo = QStringLiteral("CodProfissao");
  // In the equivalences the second field is also a profession code, so it takes the width of
  // CodProfissao, and an old code may come more than once, one line for each new code.
  d.colunaNome = equivalencias ? QStringLiteral("CodProfissao") : QStringLiteral("DescProfissao");
  d.codigosRepetidos = equivalencias;
  return d;
}

bool leTexto(const QString &caminho, bool equivalencias, QVector<ListaOficial::Linha> &linhas, QString &erro) {
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) {
    erro = QStringLiteral("O ficheiro %1 não pode ser lido: %2").arg(caminho, f.errorString());
    return false;
  }
  if (ListaOficial::Le(f.readAll(), destino(equivalencias), linhas, erro))
    return true;
  // erro holds the reader's reason by now; the file's name goes in front, since two files are read
  // and the reason alone may not tell which.
  erro = QStringLiteral("%1: %2").arg(QFileInfo(caminho).fileName(), erro);
  return false;
}

// Codes for a message: the first twenty, and how many more.
QString codigos(const QStringList &l) {
  // With 23 codes the text ends in " e mais 3".
  const int mostrados = 20;
  QString s = l.mid(0, mostrados).join(QStringLiteral(", "));
  if (l.size() > mostrados)
    s += QStringLiteral(" e mais %1").arg(l.size() - mostrados);
  return s;
}

struct Linha {
  int id;
  QString codigo;
};

} // namespace

QString FicheiroMdb() {
  return QStringLiteral("BDQP2010.mdb");
}

QStringList FicheirosTexto() {
  return {QStringLiteral("Z_CNP2010.csv"), QStringLiteral("Z_EQ_94_2010.csv")};
}

bool LeReferencia(const QString &pasta, QList<Profissao> &cnp2010, QList<Equivalencia> &equivalencias, QString &erro,
                  bool *emFalta) {
  const QDir dir(pasta);
  // Cleared at the start and set only when no usable set of lists is found, so a caller can tell
  // missing lists from one that fails to read.
  if (emFalta)
    *emFalta = false;
  QVector<ListaOficial::Linha> profissoes, mapa;
  const QString mdb = dir.filePath(FicheiroMdb());
  const QStringList textos = FicheirosTexto();
  // The database file wins when it is there: the text files are not tried even if reading it
  // fails. Without it both text files are needed, and one alone counts as missing.
  if (QFileInfo(mdb).isFile()) {
    if (!ListaOficial::LeMdb(mdb, {QStringLiteral("Z_CNP2010"), QStringLiteral("CodP"), QStringLiteral("DescP"), {}},
                             destino(false), profissoes, erro) ||
        !ListaOficial::LeMdb(mdb, {QStringLiteral("Z_EQ_94_2010"), QStringLiteral("OldP"), QStringLiteral("CodP"), {}},
                             destino(true), mapa, erro))
      return false;
  } else if (QFileInfo(dir.filePath(textos.at(0))).isFile() && QFileInfo(dir.filePath(textos.at(1))).isFile()) {
    if (!leTexto(dir.filePath(textos.at(0)), false, profissoes, erro) ||
        !leTexto(dir.filePath(textos.at(1)), true, mapa, erro))
      return false;
  } else {
    if (emFalta)
      *emFalta = true;
    erro = QStringLiteral("Não se encontram as listas CNP 2010 na pasta do programa (%1): o ficheiro %2, ou os "
                          "ficheiros %3 e %4 (Codigo;Descricao).")
               .arg(QDir::toNativeSeparators(pasta), FicheiroMdb(), textos.at(0), textos.at(1));
    return false;
  }
  // The caller's lists are replaced only here, after both readings, so a failure leaves them as
  // they were.
  cnp2010.clear();
  equivalencias.clear();
  for (const ListaOficial::Linha &l : profissoes)
    cnp2010 << Profissao{l.codigo, l.nome};
  for (const ListaOficial::Linha &l : mapa)
    equivalencias << Equivalencia{l.codigo, l.nome};
  return true;
}

bool Verifica(const QList<Profissao> &cnp2010, const QList<Equivalencia> &equivalencias, QString &erro) {
  if (cnp2010.isEmpty()) {
    erro = QStringLiteral("A lista das profissões CNP 2010 está vazia.");
    return false;
  }
  if (equivalencias.isEmpty()) {
    erro = QStringLiteral("A lista das equivalências CNP 94 -> CNP 2010 está vazia.");
    return false;
  }
  const int max = largura("CodProfissao");
  QSet<QString> vistos;
  for (int i = 0; i < cnp2010.size(); ++i) {
    const QString codigo = cnp2010.at(i).codigo.trimmed();
    const QString onde = QStringLiteral("Profissão CNP 2010 nº %1: ").arg(i + 1);
    if (codigo.isEmpty()) {
      erro = onde + QStringLiteral("falta o código.");
      return false;
    }
    if (max > 0 && codigo.size() > max) {
      erro =
          onde +
          QStringLiteral("o código \"%1\" tem %2 caracteres; o máximo é %3.").arg(codigo).arg(codigo.size()).arg(max);
      return false;
    }
    if (vistos.contains(codigo)) {
      erro = onde + QStringLiteral("o código \"%1\" está repetido.").arg(codigo);
      return false;
    }
    vistos.insert(codigo);
  }
  // Only emptiness is refused here. A new code that the list lacks passes, and Converte() then
  // keeps the old profession, among semEquivalente, if the table lacks it too.
  for (int i = 0; i < equivalencias.size(); ++i)
    if (equivalencias.at(i).antigo.trimmed().isEmpty() || equivalencias.at(i).novo.trimmed().isEmpty()) {
      erro = QStringLiteral("Equivalência nº %1: falta o código CNP 94 ou o código CNP 2010.").arg(i + 1);
      return false;
    }
  return true;
}

QString Resultado::Texto() const {
  QStringList l;
  l << QStringLiteral("Profissões CNP 2010 inseridas: %1").arg(inseridas);
  if (existentes > 0)
    l << QStringLiteral("Profissões CNP 2010 já existentes, repostas da lista: %1").arg(existentes);
  l << QStringLiteral("Profissões CNP 94 substituídas: %1").arg(substituidas);
  for (const Movidas &m : movidas)
    l << QStringLiteral("%1 actualizados: %2").arg(m.descricao).arg(m.linhas);
  if (!mantidas.isEmpty())
    l << QStringLiteral("Profissões mantidas (criadas pelo utilizador): %1").arg(codigos(mantidas));
  if (!semEquivalente.isEmpty())
    l << QStringLiteral("Profissões CNP 94 mantidas (equivalente ausente da lista CNP 2010): %1")
             .arg(codigos(semEquivalente));
  return l.join(QLatin1Char('\n'));
}

int PorConverter(DbConnection &cn, QString &erro, const QList<Profissao> *cnp2010,
                 const QList<Equivalencia> *equivalencias) {
  // Without both lists the count goes by length alone: ten characters mark a CNP 94 code. With
  // them, a code counts only if its equivalent is in the list or the table. An error gives -1,
  // which keeps it apart from 0, nothing to convert.
  if (!cnp2010 || !equivalencias) {
    const QVariant n =
        cn.scalar(QStringLiteral("SELECT COUNT(*) FROM Profissoes WHERE LENGTH(TRIM(CodProfissao)) = 10"));
    if (!n.isValid()) {
      erro = cn.lastError();
      return -1;
    }
    return n.toInt();
  }
  QSet<QString> novos;
  for (const Profissao &p : *cnp2010)
    novos.insert(p.codigo.trimmed());
  QHash<QString, QString> equivalente;
  // The first equivalent wins, as in Converte(), so the two agree on a code with several.
  for (const Equivalencia &e : *equivalencias)
    if (!equivalente.contains(e.antigo.trimmed()))
      equivalente.insert(e.antigo.trimmed(), e.novo.trimmed());
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT CodProfissao FROM Profissoes"))) {
    erro = cn.lastError();
    return -1;
  }
  QStringList antigos;
  while (q.next()) {
    const QString codigo = q.value(0).toString().trimmed();
    if (codigo.size() == 10)
      antigos << codigo;
    else
      novos.insert(codigo); // a code of the table an old one may move to
  }
  // Counted after the whole table is read, since the row holding an equivalent may come after the
  // old code.
  int n = 0;
  for (const QString &codigo : antigos) {
    const auto e = equivalente.constFind(codigo);
    if (e != equivalente.constEnd() && novos.contains(*e))
      ++n;
  }
  return n;
}

bool Converte(DbConnection &cn, const QList<Profissao> &cnp2010, const QList<Equivalencia> &equivalencias,
              const QString &utilizador, Resultado &r, QString &erro, const Relogio &relogio, bool doServidor) {
  // Counts are raised as the run goes, so after a failure r may hold figures of work that was not
  // committed.
  r = Resultado{};
  if (!Verifica(cnp2010, equivalencias, erro))
    return false;
  // The first equivalent of each old code.
  QHash<QString, QString> equivalente;
  for (const Equivalencia &e : equivalencias)
    if (!equivalente.contains(e.antigo.trimmed()))
      equivalente.insert(e.antigo.trimmed(), e.novo.trimmed());

  DbTransaction t(cn);
  if (!t.isOpen()) {
    erro = cn.lastError();
    return false;
  }
  // Reads cn.lastError(), so it must be called right after the statement that failed, before any
  // other use of the connection; it returns false so that the caller can return it.
  const auto falha = [&](const QString &onde) {
    erro = onde + QLatin1Char('\n') + cn.lastError();
    return false;
  };

  // The professions as they stand before the run.
  QList<Linha> antes;
  // Code to key, for finding where references go. Where several rows share a trimmed code the
  // first one read is kept; the inserts below add the new keys.
  QHash<QString, int> porCodigo;
  {
    QSqlQuery q;
    if (!cn.query(q, QStringLiteral("SELECT IdProfissao, CodProfissao FROM Profissoes ORDER BY CodProfissao")))
      return falha(QStringLiteral("FALHA AO LER AS PROFISSÕES"));
    while (q.next()) {
      const Linha l{q.value(0).toInt(), q.value(1).toString().trimmed()};
      antes << l;
      if (!porCodigo.contains(l.codigo))
        porCodigo.insert(l.codigo, l.id);
    }
  }

  // The CNP 2010 professions: those the table lacks are added.
  QDate hoje = relogio.hoje();
  if (doServidor) {
    // The first 10 characters are the yyyy-MM-dd part of the server's date; if they do not parse,
    // the day of relogio stays.
    const QDate servidor = QDate::fromString(
        cn.scalar(QStringLiteral("SELECT ") + cn.dialect().currentDateText()).toString().left(10), Qt::ISODate);
    if (servidor.isValid())
      hoje = servidor;
  }
  const int largGrupo = largura("GrupoProfissao"), largDesc = largura("DescProfissao");
  const QString insere = QStringLiteral("INSERT INTO Profissoes (CodProfissao, GrupoProfissao, DescProfissao, "
                                        "ControloUser, ControloData, Registo) VALUES (?, ?, ?, ?, ?, ?)");
  // A CNP 2010 code the table holds already is taken over by the list: its
  // texts, user and days the list's, its identity (and what points to it) kept.
  const QString reescreve = QStringLiteral("UPDATE Profissoes SET GrupoProfissao = ?, DescProfissao = ?, ControloUser "
                                           "= ?, ControloData = ?, Registo = ?, AnoActProfissao = 0 WHERE "
                                           "IdProfissao = ?");
  QSet<QString> novos;
  for (const Profissao &p : cnp2010) {
    const QString codigo = p.codigo.trimmed();
    novos.insert(codigo);
    if (porCodigo.contains(codigo)) {
      QSqlQuery q;
      if (!cn.query(q, reescreve,
                    {guardado(p.descricao, largGrupo), guardado(p.descricao, largDesc), utilizador,
                     data("ControloData", hoje), data("Registo", hoje), porCodigo.value(codigo)}))
        return falha(QStringLiteral("FALHA AO ACTUALIZAR A PROFISSÃO %1").arg(codigo));
      ++r.existentes;
      continue;
    }
    const QVariant id = cn.insertReturningId(insere,
                                             {codigo, guardado(p.descricao, largGrupo), guardado(p.descricao, largDesc),
                                              utilizador, data("ControloData", hoje), data("Registo", hoje)},
                                             QStringLiteral("IdProfissao"));
    if (!id.isValid())
      return falha(QStringLiteral("FALHA AO INSERIR A PROFISSÃO %1").arg(codigo));
    // Without this an old code whose equivalent was just added would find no key below and be
    // kept.
    porCodigo.insert(codigo, id.toInt());
    ++r.inseridas;
  }

  // Each old profession with an equivalent: what points to it moves to the
  // new one, then it goes.
  QList<Classificacoes::Referencia> referencias;
  // Tables this database lacks are left out, as an UPDATE on them would fail the run. referencias
  // and r.movidas grow together, so one index serves both in the loop below.
  for (const Classificacoes::Referencia &ref : ProfissoesSchema::ReferenciasProfissao())
    if (cn.tableExists(ref.tabela)) {
      referencias << ref;
      r.movidas << Resultado::Movidas{ref.tabela, ref.descricao, 0};
    }
  for (const Linha &l : antes) {
    if (novos.contains(l.codigo))
      continue; // a CNP 2010 profession, rewritten above
    const auto e = equivalente.constFind(l.codigo);
    if (e == equivalente.constEnd()) {
      r.mantidas << l.codigo;
      continue;
    }
    // 0 stands for a code that neither the table nor the list has; the old row is then kept,
    // because deleting it would leave its references pointing nowhere.
    const int destino = porCodigo.value(*e, 0);
    if (destino == 0) {
      r.semEquivalente << l.codigo;
      continue;
    }
    for (int i = 0; i < referencias.size(); ++i) {
      const Classificacoes::Referencia &ref = referencias.at(i);
      QSqlQuery q;
      if (!cn.query(q, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %2 = ?").arg(ref.tabela, ref.coluna),
                    {destino, l.id}))
        return falha(QStringLiteral("FALHA AO ACTUALIZAR %1 DA PROFISSÃO %2").arg(ref.tabela, l.codigo));
      // numRowsAffected() is -1 when the driver cannot tell, and qMax keeps that from lowering the
      // count.
      r.movidas[i].linhas += qMax(0, q.numRowsAffected());
    }
    QSqlQuery q;
    // Deleted only after the listed references have moved, so none of them is left holding a key
    // that is gone.
    if (!cn.query(q, QStringLiteral("DELETE FROM Profissoes WHERE IdProfissao = ?"), {l.id}))
      return falha(QStringLiteral("FALHA AO ELIMINAR A PROFISSÃO %1").arg(l.codigo));
    ++r.substituidas;
  }
  if (!t.commit())
    return falha(QStringLiteral("FALHA AO CONCLUIR A CONVERSÃO"));
  return true;
}

} // namespace ConversaoCNP
