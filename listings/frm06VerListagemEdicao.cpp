/*
 * Writes an edited grid cell back to the table the listing reads, then runs the cell rules and
 * redraws the row. GravaCelula comes first: it maps the grid's field to a table column through
 * ColunaDaTabela, finds the record by the key ChaveTabela gives and commits one UPDATE.
 * RegrasAposCelula follows on a timer, once the grid has taken the edit, in a transaction of its
 * own, so a refusal by the rules does not undo the edit. ReleLinha then reads the record again.
 * They share the query and aliases of the last load, so the listing must have run before.
 */
#include "frm06VerListagem.h"
#include "frm06VerListagemComum.h"
#include "platform/widgets/CaixaData.h"

#include "FerramentasRegisto.h"
#include "ImpressaoGrelha.h"
#include "core/RotinasFicheiros.h"
#include "core/Sessao.h"
#include "core/cls2004ViewGrelha.h"
#include "core/frm07MudaData.h"
#include "frm2004ListaFiltro.h"
#include "frm2004ListaSobre.h"
#include "frm99EnviaEmail.h"
#include "frmEnviaEmail.h"
#include "frmExportCSV.h"
#include "platform/db/DbDialect.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridSqlRowSource.h"
#include "platform/grid/GridValues.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/report/DefinitionContainer.h"
#include "platform/sys/DialogService.h"
#include "platform/widgets/cls2004Keyboard.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFileInfo>
#include <QFontMetrics>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QScopedValueRollback>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <cmath>

using namespace frm06VerListagemInterno;

// ------------------------------------------------------------------- edits

QString frm06VerListagem::ColunaDaTabela(const QString &tabela, const QString &campo) const {
  // Gives the name as the table spells it, whatever the case of the field, or an empty string when
  // the table has no such column; GravaCelula refuses the edit on empty.
  const QStringList colunasTabela = m_cn->columns(tabela);
  const auto daTabela = [&](const QString &nome) {
    for (const QString &c : colunasTabela)
      if (c.compare(nome, Qt::CaseInsensitive) == 0)
        return c;
    return QString();
  };
  // Its alias's plain column, or itself.
  QString e = ComandoGrelha::ExpressaoAlias(m_alias, campo);
  // A plain column may come wrapped and qualified: "(t.Nome)" loses its parentheses here and its
  // "t." below, which leaves "Nome".
  if (e.startsWith(QLatin1Char('(')) && e.endsWith(QLatin1Char(')')))
    e = e.mid(1, e.size() - 2).trimmed();
  if (const qsizetype p = e.lastIndexOf(QLatin1Char('.')); p >= 0)
    e = e.mid(p + 1);
  // What is left must be a bare name. "t.Valor * 2" leaves "Valor * 2", which ehNome rejects, so
  // the field's own name is looked up instead.
  return daTabela(ehNome(e) ? e : campo);
}

// The primary key's columns in the table's own spelling. The list is empty when the table declares
// no key or the catalogue query fails; an entry is empty when the catalogue names a column that
// columns() does not list.
QStringList frm06VerListagem::ChaveTabela(const QString &tabela) const {
  const QStringList colunasTabela = m_cn->columns(tabela);
  const auto daTabela = [&](const QString &nome) {
    for (const QString &c : colunasTabela)
      if (c.compare(nome, Qt::CaseInsensitive) == 0)
        return c;
    return QString();
  };
  QStringList chave;
  if (m_cn->dialect().isPostgres()) {
    // to_regclass gives null for a table it cannot find, so the query returns no rows instead of
    // failing.
    QSqlQuery q;
    if (m_cn->query(q,
                    QStringLiteral("SELECT a.attname FROM pg_index i JOIN pg_attribute a ON a.attrelid = i.indrelid "
                                   "AND a.attnum = ANY(i.indkey) WHERE i.indrelid = to_regclass(?) AND i.indisprimary"),
                    {tabela.toLower()}))
      while (q.next())
        chave << daTabela(q.value(0).toString());
  } else {
    QSqlQuery q;
    // In SQLite pk is the column's place in the key, counted from 1, and 0 for a column outside
    // it.
    if (m_cn->query(q, QStringLiteral("SELECT name, pk FROM pragma_table_info(?) WHERE pk > 0 ORDER BY pk"), {tabela}))
      while (q.next())
        chave << daTabela(q.value(0).toString());
  }
  return chave;
}

// The value goes in as typed and comes out as stored: FonteEditavel keeps and shows what is left
// in it. On false nothing has been recorded there, and erro holds the text for the user.
bool frm06VerListagem::GravaCelula(int linhaDados, const QString &campo, QVariant &valor, QString &erro) {
  QVariant &v = valor;
  // The older viewer stores the date as the cell holds it.
  if (m_variante == Variante::Principal && campo.left(7).compare(QLatin1String("EDT_DT_"), Qt::CaseInsensitive) == 0) {
    const QString t = valor.toString().trimmed();
    if (t.isEmpty()) {
      // An emptied date is stored as null, not as an empty text.
      v = QVariant();
    } else {
      const QDate d = ComandoGrelha::DataEstrita(t);
      if (!d.isValid()) {
        erro = QStringLiteral("A data %1 não é válida.").arg(t);
        return false;
      }
      v = d.toString(QStringLiteral("yyyy-MM-dd"));
    }
  } else if (campo.left(7).compare(QLatin1String("EDT_CK_"), Qt::CaseInsensitive) == 0) {
    // Any number but zero counts as ticked: -1 is stored as 1, and a text that is no number as 0.
    v = valor.toInt() != 0 ? 1 : 0;
  }
  // The listing's rows are all read first: on SQLite the road's reading
  // would keep this write from being committed.
  m_grelha->fetchAll();
  const QString tabela = ComandoGrelha::TabelaBase(m_sqlGrelha);
  if (tabela.isEmpty() || !m_cn->tableExists(tabela)) {
    erro = QStringLiteral("A coluna %1 não pode ser alterada: a listagem não lê uma tabela.").arg(campo);
    return false;
  }
  const auto colunaDe = [&](const QString &f) { return ColunaDaTabela(tabela, f); };
  const QString coluna = colunaDe(campo);
  if (coluna.isEmpty()) {
    erro = QStringLiteral("A coluna %1 não é uma coluna da tabela %2.").arg(campo, tabela);
    return false;
  }
  // The table's key, which the listing must show.
  const QStringList chave = ChaveTabela(tabela);
  const QStringList campos = m_grelha->dataModel()->source()->fieldNames();
  QStringList condicoes;
  // The new value goes first because SET holds the first placeholder; the key values follow in the
  // order of their conditions. With a key of Ano and Numero the list is the value, the year, the
  // number.
  QVariantList valores{v};
  for (const QString &k : chave) {
    int f = -1;
    for (int i = 0; i < campos.size() && f < 0; ++i)
      if (colunaDe(campos.at(i)).compare(k, Qt::CaseInsensitive) == 0)
        f = i;
    // One missing part of a composite key refuses the whole edit: with the rest alone, the UPDATE
    // could reach other records.
    if (k.isEmpty() || f < 0) {
      erro = QStringLiteral("A coluna %1 não pode ser alterada: a listagem não mostra a chave da tabela %2.")
                 .arg(campo, tabela);
      return false;
    }
    condicoes << k + QStringLiteral(" = ?");
    // An edit of a key column still finds its record: FonteEditavel records the new value only
    // after this method succeeds, so the source gives the old one here.
    valores << m_grelha->dataModel()->source()->value(linhaDados, f);
  }
  if (condicoes.isEmpty()) {
    erro = QStringLiteral("A coluna %1 não pode ser alterada: a tabela %2 não tem chave.").arg(campo, tabela);
    return false;
  }
  if (!m_cn->begin()) {
    erro = m_cn->lastError();
    return false;
  }
  QSqlQuery q;
  // Exactly one row must change. Zero means that the record is gone, and a greater count is rolled
  // back with the rest.
  const bool ok =
      m_cn->query(q, QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3").arg(tabela, coluna, condicoes.join(" AND ")),
                  valores) &&
      q.numRowsAffected() == 1;
  if (!ok) {
    erro = q.numRowsAffected() == 0 ? QStringLiteral("O registo já não existe na tabela %1.").arg(tabela)
                                    : m_cn->lastError();
    m_cn->rollback();
    return false;
  }
  return m_cn->commit() || (erro = m_cn->lastError(), false);
}

// Runs after GravaCelula has committed. True means that there are no active rules or that they
// accepted the record.
bool frm06VerListagem::RegrasAposCelula(int linhaDados) {
  if (!m_regras || !m_regras->Activa())
    return true;
  m_grelha->fetchAll(); // the road's reading ends before the rules write
  GridRowSource *fonte = m_grelha->dataModel()->source();
  const QStringList campos = fonte->fieldNames();
  const auto valor = [&](const QString &nome) {
    for (int i = 0; i < campos.size(); ++i)
      if (campos.at(i).compare(nome, Qt::CaseInsensitive) == 0)
        return fonte->value(linhaDados, i);
    return QVariant();
  };
  // A column the listing does not have yields a null value, hence id 0 or an empty code.
  const qint64 id = valor(m_tags.campoIdRegra).toLongLong();
  const QString codigo = valor(m_tags.campoCodRegra).toString().trimmed();
  const QString titulo = QStringLiteral("Execução de Regras");
  // A failure outside the rules' own answer: the common error dialog, the error its detail.
  const auto falha = [this](const QString &erro) {
    DialogService::current().error({QStringLiteral("ACTUALIZAÇÃO DE REGISTO"), 0, 0, erro, this});
  };
  if (!m_cn->begin()) {
    falha(m_cn->lastError());
    return false;
  }
  const RegrasCelula::Resposta r = m_regras->Valida(id, codigo, m_ctx.utilizador);
  // Only a refusal marked as an error undoes what the rules wrote. A plain refusal goes on to the
  // commit, shows its messages below and still returns false.
  if (!r.aceite && r.erro) {
    m_cn->rollback();
    mensagem(r.mensagem, 4, titulo);
    return false;
  }
  if (!m_cn->commit()) {
    const QString erro = m_cn->lastError();
    m_cn->rollback();
    falha(erro);
    return false;
  }
  if (!r.aceite)
    for (const auto &m : r.mensagens)
      mensagem(m.first, 1, m.second);
  // What the rules wrote shows: the record read again, its row redrawn.
  QString erro;
  if (!ReleLinha(linhaDados, erro))
    falha(erro);
  return r.aceite;
}

// False comes only from a query that failed. When the record cannot be identified (no table, no
// key, a key column not shown) the row stays as it is and the answer is true.
bool frm06VerListagem::ReleLinha(int linhaDados, QString &erro) {
  GridRowSource *fonte = m_grelha->dataModel()->source();
  const QString tabela = ComandoGrelha::TabelaBase(m_sqlGrelha);
  if (!fonte || tabela.isEmpty() || !m_cn->tableExists(tabela))
    return true;
  // The record by its table's key, named in the query as the grid's
  // columns name themselves in a view's filter.
  const QStringList campos = fonte->fieldNames();
  QStringList condicoes;
  // The values of the view's filter, already in m_query, come before those of the key.
  QVariantList valores = m_valoresImpressao;
  for (const QString &k : ChaveTabela(tabela)) {
    int f = -1;
    for (int i = 0; i < campos.size() && f < 0; ++i)
      if (ColunaDaTabela(tabela, campos.at(i)).compare(k, Qt::CaseInsensitive) == 0)
        f = i;
    if (f < 0)
      return true;
    // A WHERE clause cannot rely on a SELECT alias, so the expression behind it is used: for "t.Id
    // AS IdDocumento" the condition is "t.Id = ?".
    const QString expressao = ComandoGrelha::ExpressaoAlias(m_alias, campos.at(f));
    condicoes << (expressao.isEmpty() ? campos.at(f) : expressao) + QStringLiteral(" = ?");
    valores << fonte->value(linhaDados, f);
  }
  if (condicoes.isEmpty())
    return true;
  ExecucaoListagem::Linhas lidas;
  const QString q =
      ComandoGrelha::JuntaCondicao(m_query, QLatin1Char(' ') + condicoes.join(" AND ") + QLatin1Char(' '));
  if (!CorreNaEstrada(q, valores, lidas, erro))
    return false;
  // A record the rules took out of the listing keeps the row as it was.
  if (lidas.valores.size() != 1)
    return true;
  // Values are matched to the grid by column name, not by position; of two columns with the same
  // name the last one stays.
  QVariantMap porCampo;
  for (int i = 0; i < lidas.colunas.size(); ++i)
    porCampo.insert(lidas.colunas.at(i), lidas.valores.first().value(i));
  m_grelha->dataModel()->refreshRow(linhaDados, porCampo);
  return true;
}
