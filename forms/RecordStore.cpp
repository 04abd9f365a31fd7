/*
 * Saves and deletes one record of a configured table, with its lines, inside a single transaction.
 * Grava checks the right to write, brings the texts to their stored form, checks them against the
 * declared columns, and only then opens the transaction in which it compares the row with what was
 * read, applies the rules, writes the record and runs the extra steps. Elimina follows a like
 * path, repeating the in-use check that PodeEliminar makes beforehand. The result tells refusals,
 * unexpected row counts and failures apart, and the text for the user comes back in the error
 * argument.
 */
#include "RecordStore.h"

#include "CampoFicha.h"

#include <algorithm>

#include "core/RotinasSql.h"
#include "platform/db/DbConnection.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QSqlQuery>

namespace {

// A date column's text: "yyyy-MM-dd" with an optional time, or the day first
// ("dd-MM-yyyy", "dd/MM/yyyy"); anything else, or a day the calendar has not
// (2026-02-30), is no date.
bool dataValida(const QString &texto) {
  static const QRegularExpression iso(
      QStringLiteral(R"(^(\d{4})-(\d{1,2})-(\d{1,2})(?:[ T](\d{1,2}):(\d{2})(?::(\d{2})(?:\.\d+)?)?)?$)"));
  static const QRegularExpression dia(
      QStringLiteral(R"(^(\d{1,2})[-/](\d{1,2})[-/](\d{4})(?: (\d{1,2}):(\d{2})(?::(\d{2}))?)?$)"));
  const QString t = texto.trimmed();
  QRegularExpressionMatch m = iso.match(t);
  // `a` and `d` are the capture groups of year and day; the month is group 2 in both patterns.
  // "05/03/2026" fails the first pattern, matches the second, and with a = 3 and d = 1 is tested
  // as 2026, 3, 5.
  int a = 1, d = 3;
  if (!m.hasMatch()) {
    m = dia.match(t);
    if (!m.hasMatch())
      return false;
    a = 3;
    d = 1;
  }
  // A group that took no part gives 0, so "14:30" is tested as 14:30:00.
  const auto n = [&m](int i) { return m.captured(i).toInt(); };
  if (!QDate::isValid(n(a), n(2), n(d)))
    return false;
  return m.captured(4).isEmpty() || QTime::isValid(n(4), n(5), n(6));
}

// A null equals only another null; otherwise the same text is enough, so a number 5 and the text
// "5" raise no false conflict.
bool iguais(const QVariant &a, const QVariant &b) {
  if (a.isNull() || b.isNull())
    return a.isNull() == b.isNull();
  return a == b || a.toString() == b.toString();
}

QString mostrado(const QVariant &v) {
  if (v.isNull())
    return QStringLiteral("(vazio)");
  if (v.typeId() == QMetaType::QDateTime) {
    const QDateTime t = v.toDateTime();
    // Midnight is taken as a day without a time, and only the day is shown.
    return t.toString(t.time() == QTime(0, 0) ? QStringLiteral("dd-MM-yyyy") : QStringLiteral("dd-MM-yyyy HH:mm"));
  }
  if (v.typeId() == QMetaType::QDate)
    return v.toDate().toString(QStringLiteral("dd-MM-yyyy"));
  QString t = v.toString().trimmed();
  CV2004RotinasBase::RepoeApostrofe(t);
  return t;
}

} // namespace

// An unknown column gives an invalid variant, which callers see as null.
QVariant RegistoDados::valor(const QString &coluna) const {
  const qsizetype i = colunas.indexOf(coluna, Qt::CaseInsensitive);
  return i >= 0 ? valores.value(i) : QVariant();
}

// `colunas` and `valores` are parallel lists joined by index, so a new column must be added to
// both together.
void RegistoDados::poe(const QString &coluna, const QVariant &v) {
  const qsizetype i = colunas.indexOf(coluna, Qt::CaseInsensitive);
  if (i >= 0) {
    valores[i] = v;
    return;
  }
  colunas << coluna;
  valores << v;
}

bool RecordStore::podeEscrever() const {
  // With no requirement configured, writing is open to all.
  return m_cfg.exigeEscrita.vazia() || Direitos::cumpre(m_cfg.exigeEscrita, m_ctx.factos);
}

QString RecordStore::TextoSemDireito() {
  return Direitos::TextoSemPermissao();
}

QString RecordStore::TextoRegistoDesaparecido() {
  return QStringLiteral("O registo já não existe.");
}

QString RecordStore::TextoRegistoAlterado(const QStringList &alteracoes, const QString &quem) {
  // Both values go in by one arg call, which fills the places in a single pass: a "%2" inside the
  // record's own text is left as it is.
  return QStringLiteral("O registo foi alterado noutro posto de trabalho depois de ser lido%1:\n%2\n\nNada foi "
                        "gravado e a ficha mantém o que escreveu. Anule as alterações para ver o registo como está "
                        "agora e volte a fazê-las.")
      .arg(quem.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(quem), alteracoes.join(QLatin1Char('\n')));
}

const ColumnDef *RecordStore::Coluna(DatabaseKind catalogo, const QString &tabela, const QString &nome) {
  const TableDef *t = TabelasFicha::tabela(catalogo, tabela);
  // Null when either the table or the column is not in the catalogue; the value checks then have
  // no type or width to go by.
  return t ? t->column(nome) : nullptr;
}

const ColumnDef *RecordStore::Coluna(const QString &nome) const {
  return Coluna(m_cfg.catalogo, m_cfg.tabela, nome);
}

// Placeholders are filled by position, so `valores` must already hold the values of every "?" in
// `sql` before the condition's are added. The parentheses matter when the condition has an OR:
// without them, "x = ? AND a OR b" would also take rows with another key.
QString RecordStore::comCondicao(const QString &sql, QVariantList &valores) const {
  if (m_cfg.condicao.isEmpty())
    return sql;
  valores += m_cfg.valoresCondicao;
  return sql + QStringLiteral(" AND (") + m_cfg.condicao + QLatin1Char(')');
}

// False has two meanings: with `erro` empty no row was found, with a text in it the query failed.
bool RecordStore::Procura(const QString &codigo, QSqlRecord *linha, QString *erro) const {
  if (erro)
    erro->clear();
  if (codigo.isEmpty() && !m_cfg.procuraCodigoVazio)
    return false;
  const QString coluna = m_cfg.expressaoCodigo.isEmpty() ? m_cfg.colunaCodigo : m_cfg.expressaoCodigo;
  // Searched in the form Grava stores, or a code with an apostrophe would not match its own row.
  return procuraPor(coluna, CV2004RotinasBase::TextoGuardado(codigo), linha, erro, false, m_cfg.ordemProcura);
}

bool RecordStore::ProcuraId(const QVariant &id, QSqlRecord *linha, QString *erro) const {
  if (erro)
    erro->clear();
  if (m_cfg.colunaId.isEmpty() || id.isNull() || !id.isValid())
    return false;
  return procuraPor(m_cfg.colunaId, id, linha, erro);
}

// Takes the first row in `ordem`; `linha` may be null when only existence matters. With `trava`
// the row stays locked until the surrounding transaction ends, so it is of use only inside one.
bool RecordStore::procuraPor(const QString &coluna, const QVariant &valor, QSqlRecord *linha, QString *erro, bool trava,
                             const QString &ordem) const {
  QVariantList valores{valor};
  QString sql = comCondicao(QStringLiteral("SELECT * FROM ") + m_cfg.tabela + QStringLiteral(" WHERE ") + coluna +
                                QStringLiteral(" = ?"),
                            valores);
  // The order has to be added before the lock clause, which comes last in the statement.
  if (!ordem.isEmpty())
    sql += QStringLiteral(" ORDER BY ") + ordem;
  // SQLite's write transaction already holds the whole file.
  if (trava && !m_cn.dialect().isSQLite())
    sql += QStringLiteral(" FOR UPDATE");
  QSqlQuery q(m_cn.handle());
  if (!m_cn.query(q, sql, valores)) {
    if (erro)
      *erro = m_cn.lastError();
    return false;
  }
  if (!q.next())
    return false;
  if (linha)
    *linha = q.record();
  return true;
}

namespace {

// One value on its way to a column (`def`: the column's declaration, null
// when the catalogue has none): no NUL in a text (PostgreSQL refuses one and
// SQLite would keep it), a real day in a date column, a text within the
// column's width (cut there when `cortar`).
bool valorGravavel(const ColumnDef *def, const QString &coluna, QVariant &v, bool cortar, bool medir, QString &erro) {
  const bool texto = v.typeId() == QMetaType::QString;
  if (texto && v.toString().contains(QChar(0))) {
    erro = QStringLiteral("O campo \"%1\" contém um carácter nulo, que não pode ser gravado.").arg(coluna);
    return false;
  }
  // In a date column blank text passes, other text must be a real day, and values that are neither
  // text nor date are not tested.
  if (def && def->type == ColumnType::Date && !v.isNull()) {
    const bool valida = texto ? v.toString().trimmed().isEmpty() || dataValida(v.toString())
                        : v.typeId() == QMetaType::QDateTime ? v.toDateTime().isValid()
                        : v.typeId() == QMetaType::QDate     ? v.toDate().isValid()
                                                             : true;
    if (!valida) {
      erro = QStringLiteral("O campo \"%1\" tem uma data impossível: %2.").arg(coluna, v.toString());
      return false;
    }
  }
  // Only text values in text columns with a declared width are measured. For a width of 10, a text
  // of 12 is either cut to its first 10 characters or refused with both numbers in the message.
  if (!medir || !def || def->type != ColumnType::Text || def->size <= 0 || !texto)
    return true;
  const QString t = v.toString();
  if (t.size() <= def->size)
    return true;
  if (cortar) {
    v = t.left(def->size);
    return true;
  }
  erro = QStringLiteral("O campo \"%1\" tem %2 caracteres; o máximo é %3.").arg(coluna).arg(t.size()).arg(def->size);
  return false;
}

} // namespace

// Besides checking, this may shorten values in `r`, so it must run before anything reads them for
// the write. It stops at the first value refused.
bool RecordStore::VerificaTamanhos(RegistoDados &r, QString &erro) const {
  const auto cabe = [&](const QString &coluna, QVariant &v) {
    // A column in larguraNaEscrita skips only the measuring; the tests for NUL and for impossible
    // dates still apply to it.
    return valorGravavel(Coluna(coluna), coluna, v, m_cfg.cortarNaLargura.contains(coluna, Qt::CaseInsensitive),
                         !m_cfg.larguraNaEscrita.contains(coluna, Qt::CaseInsensitive), erro);
  };
  // The code is a plain string in the record, so it passes through a variant and is copied back in
  // case it was cut.
  QVariant codigo(r.codigo);
  if (!cabe(m_cfg.colunaCodigo, codigo))
    return false;
  r.codigo = codigo.toString();
  for (int i = 0; i < r.colunas.size(); ++i)
    if (!cabe(r.colunas.at(i), r.valores[i]))
      return false;
  // Every line a step writes: a blank line is written by none.
  for (const LinhasGrelha &l : std::as_const(r.linhas)) {
    for (int i = 0; i < l.Quantas(); ++i) {
      // Blank lines are skipped, so leftovers in their other cells cannot stop the save.
      if (l.Vazia(i))
        continue;
      const QVariantMap &valores = l.Linha(i).valores;
      for (auto c = valores.cbegin(); c != valores.cend(); ++c) {
        // The first catalogue that declares the column wins, the record's own being tried first.
        // With no table named this stays null and only the NUL test is left.
        const ColumnDef *def = nullptr;
        // The lines' table may be of another kind of database than the record's (a main database's
        // record with lines in the year's).
        for (DatabaseKind k : {m_cfg.catalogo, DatabaseKind::Main, DatabaseKind::CompanyYear, DatabaseKind::Documents})
          if (!def && !l.tabela.isEmpty())
            def = Coluna(k, l.tabela, c.key());
        // A copy is enough: line values are checked with cutting off, so a text too wide is
        // refused and never shortened.
        QVariant v = c.value();
        // A line's day not given (an empty date) is no impossible one.
        if ((v.typeId() == QMetaType::QDate && !v.toDate().isValid()) ||
            (v.typeId() == QMetaType::QDateTime && !v.toDateTime().isValid()))
          continue;
        if (!valorGravavel(def, c.key(), v, false, true, erro)) {
          erro = QStringLiteral("Linha %1: ").arg(i + 1) + erro;
          return false;
        }
      }
    }
  }
  return true;
}

// Writes the card's own columns, as an insert for a new record or an update for one already
// stored. It neither commits nor rolls back: the caller's transaction does.
RecordStore::Resultado RecordStore::gravaColunas(RegistoDados &r, QString &erro) const {
  QStringList colunas{m_cfg.colunaCodigo};
  QVariantList valores{r.codigo};
  for (int i = 0; i < r.colunas.size(); ++i) {
    // The code column is already first in the list, so r.codigo wins over a value for it among the
    // columns, and a name repeated in another case is written once.
    if (colunas.contains(r.colunas.at(i), Qt::CaseInsensitive))
      continue;
    colunas << r.colunas.at(i);
    valores << r.valores.at(i);
  }
  if (r.novo) {
    // One marker for each column: three columns give "VALUES (?, ?, ?)", in the same order as
    // `valores`.
    const QString sql = QStringLiteral("INSERT INTO ") + m_cfg.tabela + QStringLiteral(" (") +
                        colunas.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                        QStringList(colunas.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                        QStringLiteral(")");
    // A table without an id column has nothing to read back, and r.id stays as it was.
    if (m_cfg.colunaId.isEmpty()) {
      if (m_cn.exec(sql, valores))
        return Resultado::Feito;
      erro = m_cn.lastError();
      r.falhaInesperada = true;
      return Resultado::Falhou;
    }
    if (m_cfg.idPeloCodigo.lido)
      return insereLendoId(r, sql, valores, erro);
    const QVariant id = m_cn.insertReturningId(sql, valores, m_cfg.colunaId);
    if (!id.isValid() || id.isNull()) {
      erro = m_cn.lastError();
      // No engine error: the statement ran and wrote no row.
      if (erro.isEmpty() && !m_cfg.textosContagem.insercao.isEmpty()) {
        erro = m_cfg.textosContagem.insercao;
        return Resultado::Contagem;
      }
      // An error text means the engine failed, which is unexpected; without one, no row came of
      // the insert.
      r.falhaInesperada = !erro.isEmpty();
      return Resultado::Falhou;
    }
    r.id = id;
    return Resultado::Feito;
  }
  QStringList sets;
  for (const QString &c : colunas)
    sets << c + QStringLiteral(" = ?");
  QString sql = QStringLiteral("UPDATE ") + m_cfg.tabela + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                QStringLiteral(" WHERE ");
  // The id finds the row even when the code was edited. Without it the search uses codigoAntes,
  // since r.codigo already holds the new code. In both cases the key's value follows those of the
  // SET part, as its marker does.
  if (!m_cfg.colunaId.isEmpty() && r.id.isValid() && !r.id.isNull()) {
    sql += m_cfg.colunaId + QStringLiteral(" = ?");
    valores << r.id;
  } else {
    valores << CV2004RotinasBase::TextoGuardado(r.codigoAntes);
    sql = comCondicao(sql + m_cfg.colunaCodigo + QStringLiteral(" = ?"), valores);
  }
  QSqlQuery q(m_cn.handle());
  if (!m_cn.query(q, sql, valores)) {
    erro = m_cn.lastError();
    r.falhaInesperada = true;
    return Resultado::Falhou;
  }
  const int n = q.numRowsAffected();
  const RecordStoreConfig::TextosContagem &t = m_cfg.textosContagem;
  // The count may be -1 when the driver cannot tell, so at least 0 is shown. A text without "%1"
  // is used as it is, because arg would only warn about it.
  const auto comNumero = [n](const QString &texto) {
    return texto.contains(QLatin1String("%1")) ? texto.arg(std::max(n, 0)) : texto;
  };
  if (n <= 0) {
    // Deleted meanwhile by another window or workstation: nothing was saved.
    erro = t.nenhumActualizado.isEmpty() ? TextoRegistoDesaparecido() : comNumero(t.nenhumActualizado);
    return t.nenhumActualizado.isEmpty() ? Resultado::Falhou : Resultado::Contagem;
  }
  // Several rows updated are an error only when a text is configured for that; otherwise the save
  // goes on.
  if (n > 1 && !t.variosActualizados.isEmpty()) {
    erro = comNumero(t.variosActualizados); // rolled back with the transaction
    return Resultado::Contagem;
  }
  return Resultado::Feito;
}

// The insert, then the new row's id looked up by its code on the same
// connection, so inside the save's transaction.
RecordStore::Resultado RecordStore::insereLendoId(RegistoDados &r, const QString &sql, const QVariantList &valores,
                                                  QString &erro) const {
  QSqlQuery q(m_cn.handle());
  if (!m_cn.query(q, sql, valores)) {
    erro = m_cn.lastError();
    r.falhaInesperada = true;
    return Resultado::Falhou;
  }
  // Exactly one row must have gone in, or the code would not lead to a single new id.
  if (q.numRowsAffected() != 1) {
    erro = m_cfg.textosContagem.insercao.isEmpty() ? TextoRegistoDesaparecido() : m_cfg.textosContagem.insercao;
    return Resultado::Contagem;
  }
  // The first value is the code, because gravaColunas puts the code column first. The list then
  // grows with the condition's values.
  QVariantList chave{valores.value(0)};
  const QString procura =
      comCondicao(QStringLiteral("SELECT ") + m_cfg.colunaId + QStringLiteral(" FROM ") + m_cfg.tabela +
                      QStringLiteral(" WHERE ") + m_cfg.colunaCodigo + QStringLiteral(" = ?"),
                  chave);
  QSqlQuery l(m_cn.handle());
  if (!m_cn.query(l, procura, chave)) {
    const QString texto = m_cfg.idPeloCodigo.falhaLeitura;
    erro = texto.contains(QLatin1String("%1")) ? texto.arg(m_cn.lastError()) : texto;
    return Resultado::Contagem;
  }
  const QVariant id = l.next() ? l.value(0) : QVariant();
  // No row, a null or an id of zero or less all count as not found. The insert has run by then,
  // and the result keeps Grava from committing it.
  if (id.isNull() || id.toLongLong() <= 0) {
    erro = m_cfg.idPeloCodigo.semLinha;
    return Resultado::Contagem;
  }
  r.id = id;
  return Resultado::Feito;
}

// The steps depend on their order: texts take their stored form before being measured, so the
// width tested is that of what is written, and nothing touches the transaction until the values
// have passed. `r` is changed along the way and keeps its converted texts even when the save
// fails.
RecordStore::Resultado RecordStore::Grava(RegistoDados &r, QString &erro) const {
  erro.clear();
  if (!podeEscrever()) {
    erro = m_cfg.textoSemDireito.isEmpty() ? TextoSemDireito() : m_cfg.textoSemDireito;
    return Resultado::Recusado;
  }
  // The apostrophe rule, once for every text the record carries: the card's
  // and its lines', so the steps that write the lines store them so too.
  const auto guardado = [this](const QString &coluna, const QVariant &v) {
    // Values without an apostrophe, those that are not text and the columns in comoEscritos are
    // left as they stand.
    return v.typeId() == QMetaType::QString && v.toString().contains(QLatin1Char('\'')) &&
           !m_cfg.comoEscritos.contains(coluna, Qt::CaseInsensitive);
  };
  r.codigo = CV2004RotinasBase::TextoGuardado(r.codigo);
  for (int i = 0; i < r.valores.size(); ++i)
    if (guardado(r.colunas.value(i), r.valores.at(i)))
      r.valores[i] = CV2004RotinasBase::TextoGuardado(r.valores.at(i).toString());
  for (LinhasGrelha &l : r.linhas)
    for (int i = 0; i < l.Quantas(); ++i) {
      const QVariantMap valores = l.Linha(i).valores; // a copy: Poe changes the line
      for (auto c = valores.cbegin(); c != valores.cend(); ++c)
        if (guardado(c.key(), c.value()))
          l.Poe(i, c.key(), CV2004RotinasBase::TextoGuardado(c.value().toString()));
    }
  // Takes out all white space, not only at the ends: "12 34 5" becomes "12345".
  for (const QString &coluna : std::as_const(m_cfg.semEspacos)) {
    const qsizetype i = r.colunas.indexOf(coluna, Qt::CaseInsensitive);
    if (i >= 0 && r.valores.at(i).typeId() == QMetaType::QString)
      r.valores[i] = r.valores.at(i).toString().remove(QRegularExpression(QStringLiteral("\\s")));
  }
  if (!VerificaTamanhos(r, erro)) {
    // The same finding is reported either as an unexpected failure or as a refusal with an
    // optional heading above the detail.
    if (m_cfg.tamanhoComoFalha) {
      r.falhaInesperada = true;
      return Resultado::Falhou;
    }
    if (!m_cfg.falhaTamanho.isEmpty())
      erro = m_cfg.falhaTamanho + QLatin1Char('\n') + erro;
    return Resultado::Recusado;
  }
  // Kept because the write may put a new id in `r` before a later step or the commit fails.
  const QVariant idAntes = r.id;
  Resultado res = Resultado::Falhou;
  r.falhaInesperada = false;
  {
    DbTransaction t(m_cn);
    if (!t.isOpen()) {
      erro = m_cn.lastError();
      r.falhaInesperada = true;
    } else if (const Resultado lido = confereLido(r, erro); lido != Resultado::Feito) {
      // A conflict with another save is a normal refusal; only a failed read is marked as
      // unexpected.
      res = lido;
      r.falhaInesperada = lido == Resultado::Falhou;
    } else if (m_cfg.regras && !m_cfg.regras(m_cn, m_ctx, r, erro)) {
      // The rules run after the comparison and before any write, so they judge a row that is
      // locked and unchanged since it was read.
      res = Resultado::Recusado;
    } else {
      // Cleared so that only this call's gravaRegisto can set it. That function returning false
      // gives Contagem if it set semLinha and Falhou if not.
      r.semLinha = false;
      const Resultado escrita = m_cfg.gravaRegisto ? (m_cfg.gravaRegisto(m_cn, m_ctx, r, erro) ? Resultado::Feito
                                                      : r.semLinha                             ? Resultado::Contagem
                                                                                               : Resultado::Falhou)
                                                   : gravaColunas(r, erro);
      bool ok = escrita == Resultado::Feito;
      // The steps run after the record is written, so for a new one they can use the id in `r`.
      // The first to fail stops the rest, and `res` keeps its starting value, Falhou.
      for (int i = 0; ok && i < m_cfg.passosGravacao.size(); ++i)
        ok = m_cfg.passosGravacao.at(i)(m_cn, m_ctx, r, erro);
      // Only a commit that worked turns the result into Feito.
      if (ok && !t.commit()) {
        erro = m_cn.lastError();
        r.falhaInesperada = true;
      } else if (ok)
        res = Resultado::Feito;
      else if (escrita == Resultado::Contagem)
        res = Resultado::Contagem;
    }
  }
  if (res != Resultado::Feito)
    r.id = idAntes; // no id of a rolled back row
  return res;
}

// The row read again under lock inside the save's transaction, so that no
// other save slips in between the comparison and the write. Compared are the
// columns the save writes: a change elsewhere in the row is no conflict.
RecordStore::Resultado RecordStore::confereLido(const RegistoDados &r, QString &erro) const {
  // A new record has no earlier row, and an empty `lido` means there is nothing to compare with.
  if (r.novo || r.lido.isEmpty())
    return Resultado::Feito;
  QSqlRecord agora;
  QString falha;
  // Chosen by the same test as in gravaColunas, so the row compared is found by the same key as
  // the row written.
  const bool porId = !m_cfg.colunaId.isEmpty() && r.id.isValid() && !r.id.isNull();
  const bool achou =
      porId ? procuraPor(m_cfg.colunaId, r.id, &agora, &falha, true)
            : procuraPor(m_cfg.colunaCodigo, CV2004RotinasBase::TextoGuardado(r.codigoAntes), &agora, &falha, true);
  // Tested before `achou`, because a failed query also gives false and would pass for a missing
  // row.
  if (!falha.isEmpty()) {
    erro = falha;
    return Resultado::Falhou;
  }
  if (!achou)
    return Resultado::Feito; // gone meanwhile: the write says so
  QStringList colunas{m_cfg.colunaCodigo};
  colunas += r.colunas;
  colunas.removeDuplicates();
  QStringList alteracoes;
  for (const QString &c : std::as_const(colunas)) {
    // Columns missing from either row are skipped. With "100" read and "120" there now, the line
    // added says that "100" passou a "120".
    if (r.lido.indexOf(c) < 0 || agora.indexOf(c) < 0 || iguais(r.lido.value(c), agora.value(c)))
      continue;
    // Captions are looked up by the column's name in lower case; without one the column's own name
    // is shown.
    const QString legenda = r.legendas.value(c.toLower()).trimmed();
    const QString nome = legenda.isEmpty() ? c : legenda;
    alteracoes << QStringLiteral("- %1: \"%2\" passou a \"%3\"")
                      .arg(nome, mostrado(r.lido.value(c)), mostrado(agora.value(c)));
  }
  if (alteracoes.isEmpty())
    return Resultado::Feito;
  // The control columns name who saved it, when the table keeps them.
  QString quem;
  // Either index is -1 when the table lacks the column. The day is added only after a name, so the
  // message never has a date alone.
  const int u = agora.indexOf(QStringLiteral("ControloUser")), d = agora.indexOf(QStringLiteral("ControloData"));
  if (u >= 0 && !agora.value(u).toString().trimmed().isEmpty()) {
    quem = QStringLiteral("por %1").arg(agora.value(u).toString().trimmed());
    if (d >= 0 && !agora.value(d).isNull())
      quem += QStringLiteral(" em ") + mostrado(agora.value(d));
  }
  erro = TextoRegistoAlterado(alteracoes, quem);
  return Resultado::Recusado;
}

// Asks without deleting, so the window can refuse early. The answer may be out of date by the time
// of the delete, which is why Elimina asks again.
RecordStore::Resultado RecordStore::PodeEliminar(const QString &codigo, QString &motivo) const {
  motivo.clear();
  if (!podeEscrever()) {
    motivo = m_cfg.textoSemDireito.isEmpty() ? TextoSemDireito() : m_cfg.textoSemDireito;
    return Resultado::Recusado;
  }
  // An error left by an earlier statement would otherwise make recusaEmUso take a plain refusal
  // for a failure.
  m_cn.setLastError(QString());
  if (m_cfg.podeEliminar && !m_cfg.podeEliminar(m_cn, m_ctx, CV2004RotinasBase::TextoGuardado(codigo), motivo)) {
    // Anything but Recusado means the check itself failed, and `motivo` then has the check's own
    // text or the engine's.
    if (const Resultado r = recusaEmUso(motivo); r != Resultado::Recusado)
      return r;
    if (motivo.isEmpty())
      motivo = QStringLiteral("O registo está em uso e não pode ser eliminado.");
    return Resultado::Recusado;
  }
  return Resultado::Feito;
}

// An in-use check that said no: a refusal, or (when the register says so) a failure when the engine's error was
// left on the connection.
RecordStore::Resultado RecordStore::recusaEmUso(QString &motivo) const {
  // Relies on the caller having emptied the connection's last error before the check ran.
  if (!m_cfg.emUsoFalhaComoErro || m_cn.lastError().isEmpty())
    return Resultado::Recusado;
  if (motivo.isEmpty())
    motivo = m_cn.lastError();
  return Resultado::Falhou;
}

// Each return before the commit leaves the record undeleted. `passoFalhou`, when given, lets the
// caller tell a failed preparatory step from a failure of the delete itself.
RecordStore::Resultado RecordStore::Elimina(const QString &codigo, QString &erro, const QVariant &id,
                                            bool *passoFalhou) const {
  if (passoFalhou)
    *passoFalhou = false;
  const QString guardado = CV2004RotinasBase::TextoGuardado(codigo);
  if (!podeEscrever()) {
    erro = m_cfg.textoSemDireito.isEmpty() ? TextoSemDireito() : m_cfg.textoSemDireito;
    return Resultado::Recusado;
  }
  DbTransaction t(m_cn);
  if (!t.isOpen()) {
    erro = m_cn.lastError();
    return Resultado::Falhou;
  }
  // The in-use check runs again inside the transaction: a use registered
  // meanwhile from another workstation still stops the delete.
  m_cn.setLastError(QString());
  if (m_cfg.podeEliminar && !m_cfg.podeEliminar(m_cn, m_ctx, guardado, erro)) {
    if (const Resultado r = recusaEmUso(erro); r != Resultado::Recusado)
      return r;
    if (erro.isEmpty())
      erro = QStringLiteral("O registo está em uso e não pode ser eliminado.");
    return Resultado::Recusado;
  }
  // These steps run before the record goes, so they can still read it and clear what refers to it.
  // The first failure ends the delete.
  for (const auto &passo : m_cfg.passosEliminacao)
    if (!passo(m_cn, m_ctx, guardado, erro)) {
      if (passoFalhou)
        *passoFalhou = true;
      return Resultado::Falhou;
    }
  // Without an id column or a usable id, the row is found by its code in the stored form; the
  // configured condition applies either way.
  const bool porId = !m_cfg.colunaId.isEmpty() && id.isValid() && !id.isNull();
  QVariantList valores{porId ? id : QVariant(guardado)};
  const QString sql = comCondicao(QStringLiteral("DELETE FROM ") + m_cfg.tabela + QStringLiteral(" WHERE ") +
                                      (porId ? m_cfg.colunaId : m_cfg.colunaCodigo) + QStringLiteral(" = ?"),
                                  valores);
  // The commit is tried only once the delete has run, and a failure of either is reported from the
  // connection's last error.
  if (!m_cn.exec(sql, valores) || !t.commit()) {
    erro = m_cn.lastError();
    return Resultado::Falhou;
  }
  return Resultado::Feito;
}
