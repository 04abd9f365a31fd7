/*
 * Fills a reference table from an official list in two passes inside one transaction. A descriptor
 * pairs the target table with its Access source; the file is read and checked through ListaOficial
 * before the transaction opens. ListaOficial::Grava then stores code and long text, and a second
 * pass derives the short column from that same text. The second pass finds its rows by code, so it
 * has to run after Grava has added the new ones.
 */
#include "ListasClassificacoes.h"

#include "ProfissoesSchema.h"
#include "platform/db/DbConnection.h"

#include <QFile>
#include <QFileInfo>

namespace ListasClassificacoes {

namespace {

Lista lista(const char *tabela, const char *codigo, const char *longa, const char *curta, const char *tabelaMdb) {
  Lista l;
  l.destino.tabela = QString::fromLatin1(tabela);
  l.destino.colunaCodigo = QString::fromLatin1(codigo);
  l.destino.colunaNome = QString::fromLatin1(longa);
  l.colunaCurta = QString::fromLatin1(curta);
  // No further fields: a list line is just code and description.
  l.origem = {QString::fromLatin1(tabelaMdb), QStringLiteral("Codigo"), QStringLiteral("Descritivo"), {}};
  return l;
}

bool le(const Lista &l, const QString &caminho, QVector<ListaOficial::Linha> &linhas, QString &erro) {
  // Lower-cased first, so "LISTA.MDB" is also read as an Access file.
  const QString sufixo = QFileInfo(caminho).suffix().toLower();
  if (sufixo == QLatin1String("mdb") || sufixo == QLatin1String("accdb"))
    return ListaOficial::LeMdb(caminho, l.origem, l.destino, linhas, erro);
  QFile f(caminho);
  if (!f.open(QIODevice::ReadOnly)) {
    erro = QStringLiteral("O ficheiro %1 não pode ser lido: %2").arg(caminho, f.errorString());
    return false;
  }
  return ListaOficial::Le(f.readAll(), l.destino, linhas, erro);
}

} // namespace

Lista Profissoes() {
  return lista("Profissoes", "CodProfissao", "DescProfissao", "GrupoProfissao", "Z_PROFISSOES");
}

Lista Habilitacoes() {
  return lista("HabilLiterarias", "CodHablLiter", "DescHablLiter", "CursoHablLiter", "Z_HABILLITERARIAS");
}

Lista Paises() {
  return lista("Paises", "CodPais", "DescPais", "", "Z_PAISES");
}

bool Importa(DbConnection &cn, const Lista &l, const QString &caminho, const ListaOficial::Carimbo &carimbo,
             ListaOficial::Resumo &resumo, QString &erro) {
  QVector<ListaOficial::Linha> linhas;
  if (!le(l, caminho, linhas, erro))
    return false;
  const TableDef *t = SchemaCatalogue::of(l.destino.catalogo).table(l.destino.tabela);
  // Null either when the list has no short column or when the catalogue lacks it; only the second
  // case is refused, before any write.
  const ColumnDef *curta = l.colunaCurta.isEmpty() || !t ? nullptr : t->column(l.colunaCurta);
  if (!l.colunaCurta.isEmpty() && !curta) {
    erro = QStringLiteral("A tabela %1 não está preparada para receber esta lista.").arg(l.destino.tabela);
    return false;
  }
  DbTransaction tr(cn);
  ListaOficial::Resumo r;
  if (!tr.isOpen() || !ListaOficial::Grava(cn, l.destino, linhas, carimbo, r, erro)) {
    // A transaction that did not open leaves no message of its own, so the connection's is used.
    if (erro.isEmpty())
      erro = cn.lastError();
    return false;
  }
  if (curta) {
    // Names checked against the catalogue; the values bound.
    const QString sql =
        QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?").arg(l.destino.tabela, curta->name, l.destino.colunaCodigo);
    // Overwrites the short text of existing rows too. With a column of 50, a 120-character
    // description gives its first 50, less any blank left at the cut.
    for (const ListaOficial::Linha &linha : linhas)
      if (!cn.exec(sql, {linha.nome.left(curta->size).trimmed(), linha.codigo})) {
        erro = QStringLiteral("FALHA AO IMPORTAR A LISTA PARA %1: %2").arg(l.destino.tabela, cn.lastError());
        return false;
      }
  }
  if (!tr.commit()) {
    erro = QStringLiteral("FALHA AO IMPORTAR A LISTA PARA %1: %2").arg(l.destino.tabela, cn.lastError());
    return false;
  }
  // Set only after the commit, so a failed import leaves the caller's counts untouched.
  resumo = r;
  return true;
}

} // namespace ListasClassificacoes
