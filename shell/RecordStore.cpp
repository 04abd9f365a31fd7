/*
 * Reads, saves and deletes one record of the configured table, building the SQL from configured
 * names and an optional row condition. Lookups by code and by id meet in procuraPor. Grava checks
 * the right to write, normalises and measures the texts, then runs the rules, the row write and
 * the extra steps inside one transaction; Elimina does the same with the in-use check, its steps
 * and the delete. Both report Recusado for a right or rule not met and Falhou when a write or the
 * transaction fails.
 */
#include "RecordStore.h"

#include "RegistoJanelas.h"
#include "core/RotinasSql.h"
#include "platform/db/DbConnection.h"

#include <QSqlQuery>

QVariant RegistoDados::valor(const QString &coluna) const {
  // colunas and valores are parallel lists: one index joins a name to its value. An unknown column
  // gives an invalid QVariant.
  const qsizetype i = colunas.indexOf(coluna, Qt::CaseInsensitive);
  return i >= 0 ? valores.value(i) : QVariant();
}

void RegistoDados::poe(const QString &coluna, const QVariant &v) {
  const qsizetype i = colunas.indexOf(coluna, Qt::CaseInsensitive);
  if (i >= 0) {
    valores[i] = v;
    return;
  }
  // Both lists must grow together, or names would pair with the wrong values.
  colunas << coluna;
  valores << v;
}

bool RecordStore::podeEscrever() const {
  // With no requirement configured everybody may write; otherwise the facts in the context must
  // meet it.
  return m_cfg.exigeEscrita.vazia() || Direitos::cumpre(m_cfg.exigeEscrita, m_ctx.factos);
}

QString RecordStore::TextoSemDireito() {
  return RegistoJanelas::TextoSemPermissao();
}

QString RecordStore::TextoRegistoDesaparecido() {
  return QStringLiteral("O registo já não existe.");
}

const ColumnDef *RecordStore::Coluna(DatabaseKind catalogo, const QString &tabela, const QString &nome) {
  const TableDef *t = SchemaCatalogue::of(catalogo).table(tabela);
  // Null means that the table or the column is not in the catalogue.
  return t ? t->column(nome) : nullptr;
}

const ColumnDef *RecordStore::Coluna(const QString &nome) const {
  return Coluna(m_cfg.catalogo, m_cfg.tabela, nome);
}

QString RecordStore::comCondicao(const QString &sql, QVariantList &valores) const {
  if (m_cfg.condicao.isEmpty())
    return sql;
  // The condition's placeholders come after those already in sql, so its values go to the end of
  // the list: ["A1"] with a condition bound to 2 becomes ["A1", 2]. The parentheses keep an OR
  // inside the condition from widening the WHERE.
  valores += m_cfg.valoresCondicao;
  return sql + QStringLiteral(" AND (") + m_cfg.condicao + QLatin1Char(')');
}

bool RecordStore::Procura(const QString &codigo, QSqlRecord *linha, QString *erro) const {
  if (erro)
    erro->clear();
  if (codigo.isEmpty())
    return false;
  const QString coluna = m_cfg.expressaoCodigo.isEmpty() ? m_cfg.colunaCodigo : m_cfg.expressaoCodigo;
  return procuraPor(coluna, CV2004RotinasBase::TextoGuardado(codigo), linha, erro);
}

bool RecordStore::ProcuraId(const QVariant &id, QSqlRecord *linha, QString *erro) const {
  if (erro)
    erro->clear();
  // A record not yet saved has no id. It counts as not found, with erro left empty.
  if (m_cfg.colunaId.isEmpty() || id.isNull() || !id.isValid())
    return false;
  return procuraPor(m_cfg.colunaId, id, linha, erro);
}

// False means either no row or a failed query; only the second fills erro, which Procura and
// ProcuraId clear beforehand. linha is written only when a row is found.
bool RecordStore::procuraPor(const QString &coluna, const QVariant &valor, QSqlRecord *linha, QString *erro) const {
  QVariantList valores{valor};
  const QString sql = comCondicao(QStringLiteral("SELECT * FROM ") + m_cfg.tabela + QStringLiteral(" WHERE ") + coluna +
                                      QStringLiteral(" = ?"),
                                  valores);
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

bool RecordStore::VerificaTamanhos(RegistoDados &r, QString &erro) const {
  // Values that cannot be measured pass: unknown columns, other types, no declared size. With a
  // size of 5, a text of 7 characters is cut to its first 5 if the column is in cortarNaLargura
  // and refused otherwise. v is a reference, so the cut reaches the record.
  const auto cabe = [&](const QString &coluna, QVariant &v) {
    const ColumnDef *def = Coluna(coluna);
    if (!def || def->type != ColumnType::Text || def->size <= 0 || v.typeId() != QMetaType::QString)
      return true;
    const QString t = v.toString();
    if (t.size() <= def->size)
      return true;
    if (m_cfg.cortarNaLargura.contains(coluna, Qt::CaseInsensitive)) {
      v = t.left(def->size);
      return true;
    }
    erro = QStringLiteral("O campo \"%1\" tem %2 caracteres; o máximo é %3.").arg(coluna).arg(t.size()).arg(def->size);
    return false;
  };
  QVariant codigo(r.codigo);
  if (!cabe(m_cfg.colunaCodigo, codigo))
    return false;
  r.codigo = codigo.toString();
  for (int i = 0; i < r.colunas.size(); ++i)
    if (!cabe(r.colunas.at(i), r.valores[i]))
      return false;
  return true;
}

bool RecordStore::gravaColunas(RegistoDados &r, QString &erro) const {
  // The code goes first and a repeated name is skipped, ignoring case, so the SQL names no column
  // twice. Names and values are added in step to match the placeholders.
  QStringList colunas{m_cfg.colunaCodigo};
  QVariantList valores{r.codigo};
  for (int i = 0; i < r.colunas.size(); ++i) {
    if (colunas.contains(r.colunas.at(i), Qt::CaseInsensitive))
      continue;
    colunas << r.colunas.at(i);
    valores << r.valores.at(i);
  }
  if (r.novo) {
    const QString sql = QStringLiteral("INSERT INTO ") + m_cfg.tabela + QStringLiteral(" (") +
                        colunas.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") +
                        QStringList(colunas.size(), QStringLiteral("?")).join(QStringLiteral(", ")) +
                        QStringLiteral(")");
    if (m_cfg.colunaId.isEmpty()) {
      if (m_cn.exec(sql, valores))
        return true;
      erro = m_cn.lastError();
      return false;
    }
    const QVariant id = m_cn.insertReturningId(sql, valores, m_cfg.colunaId);
    if (!id.isValid() || id.isNull()) {
      erro = m_cn.lastError();
      return false;
    }
    r.id = id;
    return true;
  }
  QStringList sets;
  for (const QString &c : colunas)
    sets << c + QStringLiteral(" = ?");
  QString sql = QStringLiteral("UPDATE ") + m_cfg.tabela + QStringLiteral(" SET ") + sets.join(QStringLiteral(", ")) +
                QStringLiteral(" WHERE ");
  // The id still finds the row when the code itself is being changed. Without an id the row is
  // sought by codigoAntes, since r.codigo may already hold the new code.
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
    return false;
  }
  // A driver that cannot count the rows reports -1, which is not taken for a missing record.
  if (q.numRowsAffected() == 0) {
    // Deleted meanwhile by another window or workstation: nothing was saved.
    erro = TextoRegistoDesaparecido();
    return false;
  }
  return true;
}

RecordStore::Resultado RecordStore::Grava(RegistoDados &r, QString &erro) const {
  erro.clear();
  if (!podeEscrever()) {
    erro = TextoSemDireito();
    return Resultado::Recusado;
  }
  // The apostrophe rule, once for every text the record carries.
  r.codigo = CV2004RotinasBase::TextoGuardado(r.codigo);
  for (QVariant &v : r.valores)
    if (v.typeId() == QMetaType::QString)
      v = CV2004RotinasBase::TextoGuardado(v.toString());
  // Measured after TextoGuardado, so the length checked is that of the text to be written.
  if (!VerificaTamanhos(r, erro))
    return Resultado::Recusado;
  const QVariant idAntes = r.id;
  Resultado res = Resultado::Falhou;
  {
    DbTransaction t(m_cn);
    if (!t.isOpen()) {
      erro = m_cn.lastError();
    } else if (m_cfg.regras && !m_cfg.regras(m_cn, m_ctx, r, erro)) {
      res = Resultado::Recusado;
    } else {
      bool ok = m_cfg.gravaRegisto ? m_cfg.gravaRegisto(m_cn, m_ctx, r, erro) : gravaColunas(r, erro);
      // The steps run in list order and the first false stops the rest, so commit is reached only
      // when the row and its steps all succeeded.
      for (int i = 0; ok && i < m_cfg.passosGravacao.size(); ++i)
        ok = m_cfg.passosGravacao.at(i)(m_cn, m_ctx, r, erro);
      if (ok && !t.commit())
        erro = m_cn.lastError();
      else if (ok)
        res = Resultado::Feito;
    }
  }
  if (res != Resultado::Feito)
    r.id = idAntes; // no id of a rolled back row
  return res;
}

RecordStore::Resultado RecordStore::PodeEliminar(const QString &codigo, QString &motivo) const {
  motivo.clear();
  if (!podeEscrever()) {
    motivo = TextoSemDireito();
    return Resultado::Recusado;
  }
  // Runs outside a transaction and deletes nothing: Feito here only means that the delete may be
  // tried.
  if (m_cfg.podeEliminar && !m_cfg.podeEliminar(m_cn, m_ctx, CV2004RotinasBase::TextoGuardado(codigo), motivo)) {
    if (motivo.isEmpty())
      motivo = QStringLiteral("O registo está em uso e não pode ser eliminado.");
    return Resultado::Recusado;
  }
  return Resultado::Feito;
}

RecordStore::Resultado RecordStore::Elimina(const QString &codigo, QString &erro, const QVariant &id) const {
  const QString guardado = CV2004RotinasBase::TextoGuardado(codigo);
  if (!podeEscrever()) {
    erro = TextoSemDireito();
    return Resultado::Recusado;
  }
  DbTransaction t(m_cn);
  if (!t.isOpen()) {
    erro = m_cn.lastError();
    return Resultado::Falhou;
  }
  // The in-use check runs again inside the transaction: a use registered
  // meanwhile from another workstation still stops the delete.
  if (m_cfg.podeEliminar && !m_cfg.podeEliminar(m_cn, m_ctx, guardado, erro)) {
    if (erro.isEmpty())
      erro = QStringLiteral("O registo está em uso e não pode ser eliminado.");
    return Resultado::Recusado;
  }
  // These steps run while the row still exists. A false returns before commit.
  for (const auto &passo : m_cfg.passosEliminacao)
    if (!passo(m_cn, m_ctx, guardado, erro))
      return Resultado::Falhou;
  // The id selects the row only when the table has an id column and the caller passed a value;
  // otherwise the normalised code does.
  const bool porId = !m_cfg.colunaId.isEmpty() && id.isValid() && !id.isNull();
  QVariantList valores{porId ? id : QVariant(guardado)};
  const QString sql = comCondicao(QStringLiteral("DELETE FROM ") + m_cfg.tabela + QStringLiteral(" WHERE ") +
                                      (porId ? m_cfg.colunaId : m_cfg.colunaCodigo) + QStringLiteral(" = ?"),
                                  valores);
  if (!m_cn.exec(sql, valores) || !t.commit()) {
    erro = m_cn.lastError();
    return Resultado::Falhou;
  }
  return Resultado::Feito;
}
