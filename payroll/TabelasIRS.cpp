/*
 * Moves IRS withholding tables between flat lines (LinhaTabelaIRS) and the year database, and
 * answers which edition applies and which table an employee gets. Carrega filters the lines by
 * year, deletes the stored rows of the chosen editions and then writes them, the newer model to
 * IRSMaster, Proc2023 and IRSDetail, the older one to TabelaIRS and LinhasTabIRS; Le rebuilds
 * lines from both layouts. The start date of an edition, as ISO text, is the key that deletion,
 * grouping and checks share, so its format must stay the same in all of them. The employee
 * functions leave the choice of the table to RetencaoIRS.
 */
#include "TabelasIRS.h"

#include "LeituraValores.h"
#include "RetencaoIRS.h"
#include "SituacaoTabelaIRS.h"
#include "TabelasIRSFicheiro.h"
#include "platform/db/DbConnection.h"

#include <QFileInfo>
#include <QHash>
#include <QMap>
#include <QSet>
#include <QSqlRecord>
#include <algorithm>
#include <tuple>

namespace TabelasIRS {

namespace {

// ISO text such as "2023-07-01" is what the SQL comparisons on DataIniTab match, character by
// character. An invalid date gives a null string.
QString texto(const QDate &d) {
  return d.isValid() ? d.toString(Qt::ISODate) : QString();
}
// An edition with no end is stored as NULL, not as empty text; Le reads it back as an invalid
// date, which emVigorNoAno takes as still in force.
QVariant dataOuNulo(const QDate &d) {
  return d.isValid() ? QVariant(texto(d)) : QVariant();
}
// Keeps "no value" apart from an amount of zero: the first goes in as NULL, the second as a
// number.
QVariant valorOuNulo(const std::optional<Money> &m) {
  return m ? m->toVariant() : QVariant();
}
std::optional<Money> valorLido(const QVariant &v) {
  if (v.isNull())
    return std::nullopt;
  return Money::fromVariant(v);
}

// Multi-row INSERTs of up to 200 rows with bound values: a few statements for
// a whole file instead of one per line.
bool insereLote(DbConnection &c, const QString &tabela, const QStringList &colunas, const QList<QVariantList> &linhas,
                QString &erro) {
  // One group of marks per row, "(?,?,?)" for three columns. Values are bound by position alone,
  // so each row must hold its values in the order of colunas and in the same number.
  const QString marcas =
      QStringLiteral("(") + QStringList(colunas.size(), QStringLiteral("?")).join(QLatin1Char(',')) + QLatin1Char(')');
  // The bound values of a statement are this number times the columns: 14 columns give 2800.
  // Raising it, or adding columns, moves closer to the engine's limit on parameters.
  constexpr int kLote = 200;
  for (int i = 0; i < linhas.size(); i += kLote) {
    // The last batch takes what is left: 450 rows go as 200, 200 and 50. With no rows the loop
    // never runs and the result is true.
    const int n = int(qMin<qsizetype>(kLote, linhas.size() - i));
    QVariantList valores;
    valores.reserve(n * colunas.size());
    for (int j = 0; j < n; ++j)
      valores += linhas.at(i + j);
    const QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES ").arg(tabela, colunas.join(QLatin1Char(','))) +
                        QStringList(n, marcas).join(QLatin1Char(','));
    // Batches already sent stay written when a later one fails; undoing them is left to the
    // transaction of Carrega.
    if (!c.exec(sql, valores)) {
      erro = c.lastError();
      return false;
    }
  }
  return true;
}

// Compares years, not days: an edition from 2023-07-01 to 2023-12-31 is in force in 2023 and not
// in 2024, and two editions that share a year both pass. Year 0 lets every line through.
bool emVigorNoAno(const LinhaTabelaIRS &l, int ano) {
  return ano == 0 || (l.de.year() <= ano && (!l.ate.isValid() || l.ate.year() >= ano));
}

// The edition of a stored row: its start, or for rows written before the
// tables kept their dates, the edition date the tables file left in Registo.
const QString kEdicao = QStringLiteral("COALESCE(DataIniTab, Registo)");

// The pointers lead into the list given to agrupa, so that list must outlive the tables and stay
// unchanged. A table is created when its first line arrives, so linhas is never empty and first()
// can be used on it.
struct Tabela {
  QString chave;
  QList<const LinhaTabelaIRS *> linhas; // by line number
};

// Tables of the lines, in the order of the file; lines by number.
QList<Tabela> agrupa(const QList<LinhaTabelaIRS> &linhas, bool antigo) {
  QList<Tabela> tabelas;
  // Position of each table in tabelas by its key, so lookups are quick while the list itself keeps
  // the order of first appearance.
  QHash<QString, int> onde;
  for (const LinhaTabelaIRS &l : linhas) {
    // Carrega calls this once for each model; a line skipped in one call is taken in the other.
    if (l.modeloAntigo() != antigo)
      continue;
    int k = -1;
    // In the older model the number of dependants is taken out of the situation, so the lines for
    // each number fall into the same table. In the newer model the whole situation tells tables
    // apart.
    const QString sit = antigo ? SituacaoTabelaIRS::baseAntiga(l.situacao, &k) : l.situacao;
    // The start date is part of the key: the same table in two editions makes two tables.
    const QString chave = texto(l.de) + QLatin1Char('|') + l.tabela + QLatin1Char('|') + sit;
    auto it = onde.constFind(chave);
    if (it == onde.cend()) {
      it = onde.insert(chave, int(tabelas.size()));
      tabelas << Tabela{chave, {}};
    }
    // Reached by position, since adding to tabelas may move its elements in memory.
    tabelas[it.value()].linhas << &l;
  }
  // The sort is stable because older tables can have several lines with one number, one for each
  // number of dependants; those keep the order of the file.
  for (Tabela &t : tabelas)
    std::stable_sort(t.linhas.begin(), t.linhas.end(),
                     [](const LinhaTabelaIRS *a, const LinhaTabelaIRS *b) { return a->linha < b->linha; });
  return tabelas;
}

// Rows of TabelaIRS stay: escreveModeloAntigo needs them to find the keys to keep. Their lines go,
// and are written again from the file.
bool apagaEdicao(DbConnection &c, const QString &edicao, QString &erro) {
  const QVariantList p{edicao};
  // Details go first, then the mapping, then the masters: each subquery finds its rows through
  // tables deleted later. In the reverse order the details would no longer be found and would stay
  // behind.
  const bool ok =
      c.exec(QStringLiteral("DELETE FROM IRSDetail WHERE IdTab IN (SELECT P.Id2 FROM Proc2023 AS P "
                            "INNER JOIN IRSMaster AS M ON M.NTab = P.Id1 WHERE COALESCE(M.DataIniTab, M.Registo) = ?)"),
             p) &&
      c.exec(QStringLiteral("DELETE FROM Proc2023 WHERE Id1 IN (SELECT NTab FROM IRSMaster WHERE %1 = ?)").arg(kEdicao),
             p) &&
      c.exec(QStringLiteral("DELETE FROM IRSMaster WHERE %1 = ?").arg(kEdicao), p) &&
      c.exec(QStringLiteral("DELETE FROM LinhasTabIRS WHERE IdTabIRS IN (SELECT IdTabIRS FROM TabelaIRS WHERE "
                            "DataIniTab = ?)"),
             p);
  // The chain stops at the first statement that fails, so the last error is that statement's.
  if (!ok)
    erro = c.lastError();
  return ok;
}

// Each table gets a row in IRSMaster and a bracket set of its own in IRSDetail, tied by a pair in
// Proc2023. All rows are built in memory first, so an unknown situation is found before the first
// INSERT here.
bool escreveModeloNovo(DbConnection &c, const QList<Tabela> &tabelas, const QString &utilizador, QString &erro) {
  if (tabelas.isEmpty())
    return true;
  // New table numbers and bracket sets after every one in use.
  int nTab = c.scalar(QStringLiteral("SELECT COALESCE(MAX(NTab), 0) FROM IRSMaster")).toInt();
  // Both tables are asked because a set number may stand in one and not in the other. With 40 in
  // IRSDetail and 42 in Proc2023 the first new set is 43, as the counters go up before they are
  // used.
  int conjunto = qMax(c.scalar(QStringLiteral("SELECT COALESCE(MAX(IdTab), 0) FROM IRSDetail")).toInt(),
                      c.scalar(QStringLiteral("SELECT COALESCE(MAX(Id2), 0) FROM Proc2023")).toInt());
  QList<QVariantList> mestres, detalhes, mapa;
  for (const Tabela &t : tabelas) {
    // Table code, situation and start are in the grouping key, so any line gives the same ones.
    // The end date is not in it: the one stored is that of the line with the lowest number.
    const LinhaTabelaIRS &l0 = *t.linhas.first();
    // Editions starting before 2024 are read with the second argument true. A text that gives no
    // situation refuses the whole load, as Carrega then leaves without committing.
    const auto s = SituacaoTabelaIRS::deTexto(l0.situacao, l0.de.year() < 2024);
    if (!s) {
      erro = QStringLiteral("Situação desconhecida na tabela %1: %2").arg(l0.tabela, l0.situacao);
      return false;
    }
    const QString edicao = texto(l0.de);
    ++nTab;
    ++conjunto;
    // The order is that of the IRSMaster column list below. The start date goes in three times, as
    // Registo, ControloData and DataIniTab.
    mestres << QVariantList{l0.tabela,      l0.situacao,    nTab,          s->Casado,         s->Titulares,
                            s->Dependentes, s->Pensionista, s->Deficiente, s->FArmadas,       edicao,
                            edicao,         utilizador,     edicao,        dataOuNulo(l0.ate)};
    mapa << QVariantList{nTab, conjunto};
    for (const LinhaTabelaIRS *l : t.linhas) {
      const bool factor = l->factor.has_value();
      // A line without a limit gets the LimiteSuperior amount and one without a factor gets 0; Le
      // relies on both to tell such lines when it reads them back. PAbater, by contrast, is NULL
      // when the line has no fixed amount.
      detalhes << QVariantList{conjunto,
                               (l->limite ? *l->limite : LimiteSuperior()).toVariant(),
                               l->taxa.toVariant(),
                               valorOuNulo(l->abaterFixo),
                               (factor ? *l->factor : Money()).toVariant(),
                               l->limiteFactor.isEmpty() ? QVariant()
                                                         : Money::parse(l->limiteFactor).value_or(Money()).toVariant(),
                               valorOuNulo(l->porDependente),
                               Money().toVariant(),
                               l->linha,
                               l->fonte,
                               edicao,
                               edicao,
                               utilizador};
    }
  }
  return insereLote(c, QStringLiteral("IRSMaster"),
                    {QStringLiteral("CodTab"), QStringLiteral("DescTab"), QStringLiteral("NTab"),
                     QStringLiteral("Casado"), QStringLiteral("Titulares"), QStringLiteral("Dependentes"),
                     QStringLiteral("Pensionista"), QStringLiteral("Deficiente"), QStringLiteral("FArmadas"),
                     QStringLiteral("Registo"), QStringLiteral("ControloData"), QStringLiteral("ControloUser"),
                     QStringLiteral("DataIniTab"), QStringLiteral("DataFimTab")},
                    mestres, erro) &&
         insereLote(c, QStringLiteral("Proc2023"), {QStringLiteral("Id1"), QStringLiteral("Id2")}, mapa, erro) &&
         insereLote(c, QStringLiteral("IRSDetail"),
                    {QStringLiteral("IdTab"), QStringLiteral("RemMes"), QStringLiteral("TxMM"),
                     QStringLiteral("PAbater"), QStringLiteral("Factor"), QStringLiteral("Limite"),
                     QStringLiteral("PDependente"), QStringLiteral("TxMaxEf"), QStringLiteral("NumLinha"),
                     QStringLiteral("Fonte"), QStringLiteral("Registo"), QStringLiteral("ControloData"),
                     QStringLiteral("ControloUser")},
                    detalhes, erro);
}

// The older tables keep their key when an edition is loaded again: employee
// records name their table by it.
bool escreveModeloAntigo(DbConnection &c, const QList<Tabela> &tabelas, const QString &utilizador, QString &erro) {
  // Starts with the stored tables of the editions being loaded. Each one the file has is taken out
  // as it is written, so what remains at the end is what the file no longer has.
  QMap<QString, QHash<QString, int>> existentes; // edition -> code -> key
  QSet<QString> edicoes;
  // Many tables share an edition; the set makes it one query per edition.
  for (const Tabela &t : tabelas)
    edicoes.insert(texto(t.linhas.first()->de));
  for (const QString &e : edicoes) {
    QSqlQuery q;
    if (!c.query(q, QStringLiteral("SELECT IdTabIRS, CodTabIRS FROM TabelaIRS WHERE DataIniTab = ?"), {e})) {
      erro = c.lastError();
      return false;
    }
    while (q.next())
      existentes[e].insert(q.value(1).toString(), q.value(0).toInt());
  }
  QList<QVariantList> linhas;
  for (const Tabela &t : tabelas) {
    const LinhaTabelaIRS &l0 = *t.linhas.first();
    int k = -1;
    const QString base = SituacaoTabelaIRS::baseAntiga(l0.situacao, &k);
    const QString codigo = SituacaoTabelaIRS::codigoAntigo(l0.tabela, base);
    const QString edicao = texto(l0.de);
    const int titulares = SituacaoTabelaIRS::titularesAntigo(base);
    // take gives 0 for a code that is not there, and that selects the INSERT further down. It also
    // removes the code, which keeps this table out of the final deletion.
    int id = existentes[edicao].take(codigo);
    const QVariantList valores{codigo, base, titulares, edicao, edicao, utilizador, edicao, dataOuNulo(l0.ate)};
    if (id > 0) {
      QVariantList p = valores;
      p << id;
      if (!c.exec(QStringLiteral("UPDATE TabelaIRS SET CodTabIRS = ?, DescTabIRS = ?, NumTitulaIRS = ?, Registo = ?, "
                                 "ControloData = ?, ControloUser = ?, DataIniTab = ?, DataFimTab = ? "
                                 "WHERE IdTabIRS = ?"),
                  p)) {
        erro = c.lastError();
        return false;
      }
    } else {
      id = c.insertReturningId(QStringLiteral("INSERT INTO TabelaIRS (CodTabIRS, DescTabIRS, NumTitulaIRS, Registo, "
                                              "ControloData, ControloUser, DataIniTab, DataFimTab) "
                                              "VALUES (?, ?, ?, ?, ?, ?, ?, ?)"),
                               valores, QStringLiteral("IdTabIRS"))
               .toInt();
      // A failed insert leaves no usable key, and the lines below cannot be written without one.
      if (id <= 0) {
        erro = c.lastError();
        return false;
      }
    }
    // The lines of the table: the rate of each number of dependants from the
    // table of that number, or the one rate for all.
    QMap<int, QVector<Money>> taxas;
    // The line that supplies the limit and the source of each stored row: the one for 0
    // dependants, or the one that names no number. Its keys decide which rows are written.
    QMap<int, const LinhaTabelaIRS *> porLinha;
    for (const LinhaTabelaIRS *l : t.linhas) {
      int dep = -1;
      SituacaoTabelaIRS::baseAntiga(l->situacao, &dep);
      QVector<Money> &v = taxas[l->linha];
      // Six places, for Dep0IRS to Dep5IRS. Later lines of the same number find the rates set
      // before them still in place.
      v.resize(6);
      // A situation with no number of dependants gives its rate to all six places. Otherwise the
      // rate goes to the place of its number, with anything above 5 sharing the last: 2 goes to
      // Dep2IRS, 7 to Dep5IRS.
      if (dep < 0)
        v.fill(l->taxa);
      else
        v[qMin(dep, 5)] = l->taxa;
      if (dep <= 0)
        porLinha[l->linha] = l;
    }
    for (auto it = porLinha.cbegin(); it != porLinha.cend(); ++it) {
      const LinhaTabelaIRS &l = *it.value();
      QVariantList v{id, titulares, l.linha, (l.limite ? *l.limite : LimiteSuperior()).toVariant()};
      // Exactly six rates are added here, because every number in porLinha also has its six places
      // in taxas; the columns after them depend on that count.
      for (const Money &m : taxas.value(it.key()))
        v << m.toVariant();
      v << l.fonte << edicao << edicao << utilizador;
      linhas << v;
    }
  }
  // Tables of a reloaded edition that the file no longer has go, unless an
  // employee record still names them.
  const bool temFuncionarios = c.tableExists(QStringLiteral("Funcionario"));
  for (auto it = existentes.cbegin(); it != existentes.cend(); ++it)
    for (auto t = it.value().cbegin(); t != it.value().cend(); ++t) {
      // The count is asked for tables about to go, and skipped in a database without a Funcionario
      // table.
      if (temFuncionarios &&
          c.scalar(QStringLiteral("SELECT COUNT(*) FROM Funcionario WHERE IdTabIRS = ?"), {t.value()}).toInt() > 0) {
        // Deleting it would leave those employees with a key that leads nowhere, so the load is
        // refused as a whole.
        erro = QStringLiteral("A tabela de IRS %1 da edição de %2 está atribuída a funcionários e não existe no "
                              "ficheiro.")
                   .arg(t.key(), it.key());
        return false;
      }
      // The lines of this table were already deleted by apagaEdicao, so its own row is all that is
      // left.
      if (!c.exec(QStringLiteral("DELETE FROM TabelaIRS WHERE IdTabIRS = ?"), {t.value()})) {
        erro = c.lastError();
        return false;
      }
    }
  // Written last, since each row carries the key its table was given or kept above.
  return insereLote(c, QStringLiteral("LinhasTabIRS"),
                    {QStringLiteral("IdTabIRS"), QStringLiteral("NumTitulaIRS"), QStringLiteral("NumLinhaIRS"),
                     QStringLiteral("LimiteRemunIRS"), QStringLiteral("Dep0IRS"), QStringLiteral("Dep1IRS"),
                     QStringLiteral("Dep2IRS"), QStringLiteral("Dep3IRS"), QStringLiteral("Dep4IRS"),
                     QStringLiteral("Dep5IRS"), QStringLiteral("Fonte"), QStringLiteral("Registo"),
                     QStringLiteral("ControloData"), QStringLiteral("ControloUser")},
                    linhas, erro);
}

// Joins the starts found in both layouts. An edition found in either one counts as held, and
// Carrega then skips all its lines.
bool edicoesGuardadas(DbConnection &c, QSet<QString> &edicoes, QString &erro) {
  for (const QString &sql : {QStringLiteral("SELECT DISTINCT %1 FROM IRSMaster").arg(kEdicao),
                             QStringLiteral("SELECT DISTINCT DataIniTab FROM TabelaIRS")}) {
    QSqlQuery q;
    if (!c.query(q, sql)) {
      erro = c.lastError();
      return false;
    }
    while (q.next())
      edicoes.insert(q.value(0).toString());
  }
  return true;
}

} // namespace

// Le takes this amount or more as "no limit". A higher value here would turn last lines already
// stored into lines with an ordinary limit.
Money LimiteSuperior() {
  return Money::fromRaw(9999999999900);
}

bool Carrega(DbConnection &c, const QList<LinhaTabelaIRS> &todas, const Opcoes &opcoes, QString &erro, int *edicoes) {
  // The argument may be erro itself: the new text is complete before it is assigned, so the detail
  // is not lost.
  const auto falha = [&erro](const QString &e) {
    erro = QStringLiteral("FALHA AO CARREGAR AS TABELAS DE IRS") + QLatin1Char('\n') + e;
    return false;
  };
  // Stays empty unless the option asks for missing editions; the filter below then excludes
  // nothing on its account.
  QSet<QString> guardadas;
  if (opcoes.soEdicoesEmFalta && !edicoesGuardadas(c, guardadas, erro))
    return falha(erro);
  QList<LinhaTabelaIRS> linhas;
  QStringList escolhidas;
  for (const LinhaTabelaIRS &l : todas) {
    if (!emVigorNoAno(l, opcoes.ano) || guardadas.contains(texto(l.de)))
      continue;
    linhas << l;
    if (!escolhidas.contains(texto(l.de)))
      escolhidas << texto(l.de);
  }
  // Set before anything is written, so after a failure it holds the editions that were tried, not
  // those stored.
  if (edicoes)
    *edicoes = int(escolhidas.size());
  // Nothing to load is a success, as when the database already holds every edition of the year.
  // ImportaFicheiro refuses a file without the year before it gets here.
  if (linhas.isEmpty())
    return true;
  // Ten characters is also the width to which the yearly import holds ControloUser.
  const QString utilizador = opcoes.utilizador.left(10);
  // Deletions and inserts share this transaction: each failure below returns before the commit,
  // and the old tables remain.
  DbTransaction tr(c);
  if (!tr.isOpen())
    return falha(c.lastError());
  // All chosen editions are cleared before the first write; the newer model has no update and
  // would otherwise be stored twice.
  for (const QString &e : escolhidas)
    if (!apagaEdicao(c, e, erro))
      return falha(erro);
  // The grouped tables point into linhas, which must not change from here on.
  if (!escreveModeloNovo(c, agrupa(linhas, false), utilizador, erro) ||
      !escreveModeloAntigo(c, agrupa(linhas, true), utilizador, erro))
    return falha(erro);
  if (!tr.commit())
    return falha(c.lastError());
  return true;
}

bool CarregaReferencia(DbConnection &c, int ano, QString &erro) {
  QList<LinhaTabelaIRS> linhas;
  if (!TabelasIRSFicheiro::LeReferencia(linhas, erro))
    return false;
  Opcoes o;
  o.ano = ano;
  o.soEdicoesEmFalta = true;
  return Carrega(c, linhas, o, erro);
}

// The message shows the file name without its folder, or a general wording for the shipped tables.
QString SemTabelasDoAno(const QString &caminho, int ano) {
  return QStringLiteral("O ficheiro %1 não tem tabelas de IRS do ano %2.")
      .arg(caminho.isEmpty() ? QStringLiteral("de tabelas") : QFileInfo(caminho).fileName())
      .arg(ano);
}

bool TemTabelasDoAno(const QList<LinhaTabelaIRS> &linhas, int ano) {
  return std::any_of(linhas.cbegin(), linhas.cend(), [ano](const LinhaTabelaIRS &l) { return emVigorNoAno(l, ano); });
}

bool ImportaFicheiro(DbConnection &c, const QString &caminho, int ano, const QString &utilizador, QString &erro,
                     int *edicoes) {
  // Set first, so that an import refused for its file or its year reports 0 editions.
  if (edicoes)
    *edicoes = 0;
  QList<LinhaTabelaIRS> linhas;
  if (!(caminho.isEmpty() ? TabelasIRSFicheiro::LeReferencia(linhas, erro)
                          : TabelasIRSFicheiro::LeFicheiro(caminho, linhas, erro)))
    return false;
  // A file of other years imports nothing: saying so, not "0 editions".
  if (!TemTabelasDoAno(linhas, ano)) {
    erro = SemTabelasDoAno(caminho, ano);
    return false;
  }
  Opcoes o;
  o.ano = ano;
  // An empty name keeps the default user of Opcoes.
  if (!utilizador.isEmpty())
    o.utilizador = utilizador;
  return Carrega(c, linhas, o, erro, edicoes);
}

// Compares start, table, situation and line number in that order; lines equal in all four keep
// their places.
void Ordena(QList<LinhaTabelaIRS> &linhas) {
  std::stable_sort(linhas.begin(), linhas.end(), [](const LinhaTabelaIRS &a, const LinhaTabelaIRS &b) {
    return std::tie(a.de, a.tabela, a.situacao, a.linha) < std::tie(b.de, b.tabela, b.situacao, b.linha);
  });
}

// The reverse of Carrega for both layouts. The list is emptied first and filled as rows arrive, so
// after a failed second query it still holds the newer tables: the result must be checked before
// it is used.
bool Le(DbConnection &c, QList<LinhaTabelaIRS> &linhas, QString &erro) {
  linhas.clear();
  const auto data = [](const QVariant &v) { return QDate::fromString(v.toString(), Qt::ISODate); };
  const auto limite = [](const QVariant &v) -> std::optional<Money> {
    const Money m = Money::fromVariant(v);
    if (m >= LimiteSuperior())
      return std::nullopt;
    return m;
  };
  QSqlQuery q;
  if (!c.query(q, QStringLiteral("SELECT M.CodTab, M.DescTab, %1 AS Ini, M.DataFimTab, L.NumLinha, L.RemMes, "
                                 "L.TxMM, L.PAbater, L.Factor, L.Limite, L.PDependente, L.Fonte "
                                 "FROM IRSMaster AS M INNER JOIN Proc2023 AS P ON P.Id1 = M.NTab "
                                 "INNER JOIN IRSDetail AS L ON L.IdTab = P.Id2")
                      .arg(QStringLiteral("COALESCE(M.DataIniTab, M.Registo)")))) {
    erro = c.lastError();
    return false;
  }
  while (q.next()) {
    LinhaTabelaIRS l;
    l.tabela = q.value(0).toString();
    l.situacao = q.value(1).toString();
    l.de = data(q.value(2));
    l.ate = data(q.value(3));
    l.linha = q.value(4).toInt();
    l.limite = limite(q.value(5));
    l.taxa = Money::fromVariant(q.value(6));
    const Money factor = Money::fromVariant(q.value(8));
    // A factor above zero marks a line that deducts by formula, and its limit is read too; a
    // stored 0 means a fixed amount to deduct. Thus a line gets one of the two, never both.
    if (factor > Money()) {
      l.factor = factor;
      l.limiteFactor = q.value(9).toString();
    } else {
      l.abaterFixo = Money::fromVariant(q.value(7));
    }
    l.porDependente = valorLido(q.value(10));
    l.fonte = q.value(11).toString();
    linhas << l;
  }
  if (!c.query(q, QStringLiteral("SELECT T.CodTabIRS, T.DescTabIRS, T.DataIniTab, T.DataFimTab, L.NumLinhaIRS, "
                                 "L.LimiteRemunIRS, L.Dep0IRS, L.Dep1IRS, L.Dep2IRS, L.Dep3IRS, L.Dep4IRS, L.Dep5IRS, "
                                 "L.Fonte FROM TabelaIRS AS T INNER JOIN LinhasTabIRS AS L ON L.IdTabIRS = T.IdTabIRS "
                                 "WHERE T.DataIniTab IS NOT NULL"))) {
    erro = c.lastError();
    return false;
  }
  while (q.next()) {
    LinhaTabelaIRS l;
    QString codigo = q.value(0).toString();
    // A stored code "X-1T" gives back table "X", the name without the suffix.
    if (codigo.endsWith(QStringLiteral("-1T")))
      codigo.chop(3);
    l.tabela = codigo;
    const QString base = q.value(1).toString();
    l.de = data(q.value(2));
    l.ate = data(q.value(3));
    l.linha = q.value(4).toInt();
    l.limite = limite(q.value(5));
    l.fonte = q.value(12).toString();
    // A table whose situation names its variant ("; casado unico titular")
    // has one rate for every number of dependants; the others one per number.
    const int abre = base.indexOf(QLatin1Char('['));
    // The semicolon counts when it comes after the bracket: "x [y; z]" gives one line, while "x;
    // y" and "x [y]" give six.
    if (abre >= 0 && base.indexOf(QLatin1Char(';'), abre) >= 0) {
      l.situacao = base;
      l.taxa = Money::fromVariant(q.value(6));
      linhas << l;
    } else {
      // One stored row becomes six lines that differ in situation and rate. Dep0IRS is at position
      // 6, so 3 dependants read position 9.
      for (int k = 0; k <= 5; ++k) {
        l.situacao = SituacaoTabelaIRS::textoAntigo(base, k);
        l.taxa = Money::fromVariant(q.value(6 + k));
        linhas << l;
      }
    }
  }
  // Neither query asks for an order, and the rows of the two layouts come one after the other.
  Ordena(linhas);
  return true;
}

namespace {

struct EdicaoFicheiro {
  QDate de, ate;
  bool antigo = false;
};

// The editions of the shipped file, read once: the check runs at every menu
// adjustment of the main window.
const QList<EdicaoFicheiro> &edicoesReferencia() {
  // Built on the first call and kept while the program runs, which also keeps references to its
  // elements valid. A file that cannot be read gives an empty list.
  static const QList<EdicaoFicheiro> edicoes = [] {
    QList<EdicaoFicheiro> r;
    QList<LinhaTabelaIRS> linhas;
    QString erro;
    if (!TabelasIRSFicheiro::LeReferencia(linhas, erro))
      return r;
    // Leaves one edition per start date, in ascending order; EdicaoEmVigor depends on that order.
    // For lines of the same start the last one gives the end and the model.
    QMap<QDate, EdicaoFicheiro> porData;
    for (const LinhaTabelaIRS &l : linhas)
      porData.insert(l.de, EdicaoFicheiro{l.de, l.ate, l.modeloAntigo()});
    return QList<EdicaoFicheiro>(porData.cbegin(), porData.cend());
  }();
  return edicoes;
}

} // namespace

QDate EdicaoEmVigor(int ano, const QDate &data, bool *modeloAntigo) {
  // A working date outside the working year stands for the year's end it is nearest to.
  QDate dia = data;
  if (!dia.isValid() || dia.year() < ano)
    dia = QDate(ano, 1, 1);
  else if (dia.year() > ano)
    dia = QDate(ano, 12, 31);
  const EdicaoFicheiro *escolhida = nullptr;
  for (const EdicaoFicheiro &e : edicoesReferencia()) { // by date
    // A line with nothing but its dates, so that the year test is the same one the load uses.
    LinhaTabelaIRS l;
    l.de = e.de;
    l.ate = e.ate;
    if (!emVigorNoAno(l, ano))
      continue;
    // The first edition of the year is taken even if it has not begun; later ones replace it once
    // begun. With starts on 1 January and 1 July, 10 August gives July and 5 March gives January.
    if (!escolhida || e.de <= dia)
      escolhida = &e;
  }
  if (modeloAntigo)
    *modeloAntigo = escolhida && escolhida->antigo;
  return escolhida ? escolhida->de : QDate();
}

// The return value says whether the check could be made; the verdict is in v.atual. It starts as
// true, so a year with no edition to look for, and outside the range below, raises no complaint.
bool VerificaTabelasIRS(DbConnection &c, int ano, const QDate &dataTrabalho, Verificacao &v, QString &erro) {
  v = Verificacao();
  v.edicao = EdicaoEmVigor(ano, dataTrabalho, &v.modeloAntigo);
  if (!v.edicao.isValid() && ano > 0 && ano < 2022) {
    // The years before the shipped tables: the older tables are the year's
    // when every one was last changed in that year (the yearly file's import
    // stamps them so).
    v.modeloAntigo = true;
    if (!c.tableExists(QStringLiteral("TabelaIRS"))) {
      v.atual = false;
      return true;
    }
    QSqlQuery q;
    // Counts the tables stamped in another year: in a 2019 database "2019-03-01" is not counted
    // and "2018-12-31" is. One such table is enough for the verdict to be false.
    if (!c.query(q, QStringLiteral("SELECT COUNT(*) FROM TabelaIRS WHERE SUBSTR(ControloData, 1, 4) <> ?"),
                 {QString::number(ano)}) ||
        !q.next()) {
      erro = c.lastError();
      return false;
    }
    v.atual = q.value(0).toInt() == 0;
    return true;
  }
  if (!v.edicao.isValid())
    return true;
  const QString tabela = v.modeloAntigo ? QStringLiteral("TabelaIRS") : QStringLiteral("IRSMaster");
  // A database made before the tables existed lacks them.
  if (!c.tableExists(tabela)) {
    v.atual = false;
    return true;
  }
  QSqlQuery q;
  // Both tables have the two columns of kEdicao, so one expression serves either. A single row of
  // the edition counts as having it.
  if (!c.query(q, QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 = ?").arg(tabela, kEdicao), {texto(v.edicao)}) ||
      !q.next()) {
    erro = c.lastError();
    return false;
  }
  v.atual = q.value(0).toInt() > 0;
  return true;
}

bool DescricaoTabelaIRS(DbConnection &c, int ano, const QDate &data, const SituacaoIRS &s, QString &descricao,
                        QString &erro) {
  RetencaoIRS r;
  // A failed read is the one case that returns false. Finding no table, or more than one, is an
  // answer for the user and goes into descricao.
  if (!r.Carrega(c, ano, erro))
    return false;
  int quantas = 0;
  const ResultadoRetencaoIRS t = r.TabelaDe(s, data, &quantas);
  if (!t.ok)
    descricao = QStringLiteral("Não existe tabela de IRS para este funcionário...");
  // Of the edition in force, more than one table fits the situation.
  else if (quantas > 1)
    descricao = QStringLiteral("Funcionário associado a mais que uma tabela, verifique situação...");
  else
    descricao = t.codTabela + QStringLiteral(" - ") + t.descTabela;
  return true;
}

// The order is a contract: SituacaoDosCampos takes the values by position, 0 to 8, and
// TabelasDosFuncionarios selects these names as they stand. A change here needs the same change
// there.
const QStringList &CamposSituacao() {
  static const QStringList campos{
      QStringLiteral("CasPessoa"),       QStringLiteral("TitulaIRSPessoa"), QStringLiteral("FilhosIRSPessoa"),
      QStringLiteral("FilhosDefPessoa"), QStringLiteral("DefPessoa"),       QStringLiteral("PenPessoa"),
      QStringLiteral("FAPessoa"),        QStringLiteral("CDefPessoa"),      QStringLiteral("IdTabIRS")};
  return campos;
}

SituacaoIRS SituacaoDosCampos(int ano, const std::function<QVariant(int)> &campo) {
  const auto inteiro = [&campo](int i) { return LeituraValores::inteiro(campo(i)); };
  SituacaoIRS s;
  s.titulares = LeituraValores::inteiroDecimal(campo(1));
  s.dependentes = LeituraValores::inteiroDecimal(campo(2));
  s.idTabelaAntiga = inteiro(8);
  // Before 2023 these stay at their defaults and the id of the older table carries the choice. A
  // flag is set by the value 1 alone; any other number leaves it off.
  if (ano >= 2023) {
    s.casado = inteiro(0) == 1;
    s.dependentesDeficientes = inteiro(3);
    s.deficiente = inteiro(4) == 1;
    s.pensionista = inteiro(5) == 1;
    s.fArmadas = inteiro(6) == 1;
    s.conjugeDeficiente = inteiro(7) == 1;
  }
  return s;
}

bool TabelasDosFuncionarios(DbConnection &c, int ano, const QDate &data, QHash<qint64, QString> &tabelas,
                            QString &erro) {
  tabelas.clear();
  RetencaoIRS r;
  // Without the tables every employee is still named, with no table.
  const bool lidas = r.Carrega(c, ano, erro);
  QSqlQuery q;
  if (!c.query(
          q, QStringLiteral("SELECT IdPessoa, %1 FROM Funcionario").arg(CamposSituacao().join(QStringLiteral(", "))))) {
    erro = c.lastError();
    return false;
  }
  while (q.next()) {
    // IdPessoa is column 0 of the query, so the fields of CamposSituacao start one position later.
    const SituacaoIRS s = SituacaoDosCampos(ano, [&q](int i) { return q.value(i + 1); });
    const ResultadoRetencaoIRS t = lidas ? r.TabelaDe(s, data) : ResultadoRetencaoIRS{};
    tabelas.insert(q.value(0).toLongLong(), t.ok ? t.descTabela : QString());
  }
  // False when the tables could not be read, even though the map then names every employee; erro
  // still has the message from that read.
  return lidas;
}

} // namespace TabelasIRS
