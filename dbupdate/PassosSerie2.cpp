#include "PassosSerie2.h"
#include "PassosSerie2Interno.h"

#include "MotorActualizacao.h"
#include "declarations/AnualSchema.h"
#include "declarations/MensalSchema.h"
#include "payroll/TiposRendimento.h"
#include "platform/db/DbConnection.h"
#include "tables/ContratosSchema.h"

#include <QDate>
#include <QSqlQuery>

namespace PassosSerie2 {

using namespace interno;

namespace interno {

QString s(const char *t) {
  return QString::fromUtf8(t);
}

const SchemaCatalogue &catalogo() {
  return SchemaCatalogue::of(DatabaseKind::CompanyYear);
}

PassoActualizacao passo(int indice, const char *legenda, const char *tabelaMarca, const char *colunaMarca) {
  PassoActualizacao p;
  p.indice = indice;
  p.legenda = s(legenda);
  // Tabs A2 (19 to 33), A3 (34 to 49) and A4 (50 on), from 0.
  p.separador = indice < 34 ? 1 : (indice < 50 ? 2 : 3);
  p.grupo = PassosActualizacao::grupoEmpresa(indice);
  p.tabelaMarca = s(tabelaMarca);
  p.colunaMarca = s(colunaMarca);
  return p;
}

SchemaStep &colunas(SchemaStep &o, const char *tabela, std::initializer_list<const char *> nomes) {
  for (const char *c : nomes)
    o.addColumn(s(tabela), s(c));
  return o;
}

SchemaStep &numeradas(SchemaStep &o, const char *tabela, const char *modelo, int de, int ate) {
  for (int i = de; i <= ate; ++i)
    o.addColumn(s(tabela), s(modelo).arg(i));
  return o;
}

// Moves the running step's bar `vezes` times (nothing without a window);
// `toma`: first sets it at 0, so that the step alone moves it from then on.
std::function<bool(DbConnection &, QString &)> avancaBarra(int vezes, bool toma) {
  return [vezes, toma](DbConnection &, QString &) {
    if (toma)
      PassosActualizacao::barraValor(0);
    for (int i = 0; i < vezes; ++i)
      PassosActualizacao::barraAvanca();
    return true;
  };
}

std::function<bool(DbConnection &, QString &)> diz(const std::function<void()> &feito, int vezes) {
  return [feito, vezes](DbConnection &, QString &) {
    for (int i = 0; i < vezes; ++i)
      feito();
    return true;
  };
}

} // namespace interno

namespace {

bool executa(DbConnection &c, const QString &sql, QString &erro) {
  if (c.exec(sql))
    return true;
  erro = c.lastError();
  return false;
}

bool corre(DbConnection &c, const QStringList &sqls, QString &erro) {
  for (const QString &sql : sqls)
    if (!executa(c, sql, erro))
      return false;
  return true;
}

// What a step moves besides its statements. The tables it makes that the
// database holds in an earlier form without their key are rebuilt with their
// rows first; `antes` (on the layout before the step) and `depois` (on its
// new columns) run only while the step's marker is missing, so that a value
// recoded from what it was is recoded once; `extra` (reference rows the
// statements of `depois` may read) before `depois`, on every run.
// The table as the step makes it: without the columns (and the indexes over
// them) or the indexes a later step brings.
TableDef semAsDeDepois(const TableDef &t, const QStringList &sem) {
  TableDef r = t;
  r.columns.removeIf([&](const ColumnDef &c) { return sem.contains(c.name, Qt::CaseInsensitive); });
  r.indexes.removeIf([&](const IndexDef &i) {
    if (sem.contains(i.name, Qt::CaseInsensitive))
      return true;
    for (const QString &n : i.columns)
      if (sem.contains(n, Qt::CaseInsensitive))
        return true;
    return false;
  });
  return r;
}

QStringList semDoPasso(const PassoActualizacao &p, const QString &tabela) {
  for (const SchemaOperation &op : p.operacoes.operations())
    if (op.kind == SchemaOperation::Kind::AddTable && op.table.compare(tabela, Qt::CaseInsensitive) == 0)
      return op.without;
  return {};
}

} // namespace

namespace interno {

void movimenta(PassoActualizacao &p, const QStringList &reconstruir, const QStringList &antes,
               const QStringList &depois, const Dados &extra, bool soOsQueCabem) {
  auto falta = std::make_shared<bool>(false);
  const QString tabelaMarca = p.tabelaMarca, colunaMarca = p.colunaMarca;
  QHash<QString, QStringList> sem;
  for (const QString &n : reconstruir)
    sem.insert(n, semDoPasso(p, n));
  // A statement that fails while a table is made anew is the structure's phase, and the report shows it; one of
  // `depois`, the data phase's.
  if (!p.falhaPreenche)
    p.falhaPreenche = std::make_shared<PassoActualizacao::FalhaMovimento>();
  const auto falha = p.falhaPreenche;
  p.antes = [=](DbConnection &c, const QStringList &, QString &erro) {
    QStringList cols;
    if (!MotorActualizacao::colunasDe(c, tabelaMarca, cols)) {
      erro = c.lastError();
      return false;
    }
    *falta = !cols.contains(colunaMarca, Qt::CaseInsensitive);
    for (const QString &n : reconstruir) {
      const TableDef *t = catalogo().table(n);
      if (!t) {
        erro = QStringLiteral("o passo refere a tabela %1, que o programa não declara").arg(n);
        return false;
      }
      // A later step's column that the earlier table already holds comes over with its values.
      QStringList semAqui = sem.value(n), tem;
      if (!semAqui.isEmpty()) {
        if (!MotorActualizacao::colunasDe(c, t->name, tem)) {
          erro = c.lastError();
          return false;
        }
        semAqui.removeIf([&](const QString &x) { return tem.contains(x, Qt::CaseInsensitive); });
      }
      QString falhada;
      if (!reconstroi(c, semAsDeDepois(*t, semAqui), erro, soOsQueCabem, &falhada)) {
        if (!falhada.isEmpty())
          *falha = {1, falhada};
        return false;
      }
    }
    return !*falta || corre(c, antes, erro);
  };
  p.dados = [=](DbConnection &c, QString &erro) {
    if (extra && !extra(c, erro))
      return false;
    if (!*falta)
      return true;
    for (const QString &sql : depois)
      if (!executa(c, sql, erro)) {
        *falha = {3, sql};
        return false;
      }
    return true;
  };
}

// The 2013 income types of the monthly declaration, by their code: the ones
// the table lacks are added, stamped with the day and the clerk given, the
// ones there are kept as they are; then the centres' tax number.
Dados tiposRendimento2013(const QString &utilizador, const QDate &dia,
                          const std::shared_ptr<PassoActualizacao::FalhaMovimento> &falha,
                          const std::function<void()> &feito) {
  const QString data = dia.toString(QStringLiteral("yyyy-MM-dd"));
  const QString quem = utilizador.left(10);
  return [data, quem, falha, feito](DbConnection &c, QString &erro) {
    const auto falhou = [&](int fase, const QString &sql) {
      erro = c.lastError();
      if (falha)
        *falha = {fase, sql};
      return false;
    };
    const QString procura = QStringLiteral("SELECT COUNT(*) FROM TipoRendimento WHERE CodRend = ?");
    for (const MensalSchema::TipoRendimento2013 &t : MensalSchema::TiposRendimento2013()) {
      const QVariant n = c.scalar(procura, {s(t.codigo)});
      if (!n.isValid())
        return falhou(2, procura);
      if (n.toInt() > 0)
        continue;
      const QString insere = TiposRendimento::InstrucaoInsere(s(t.codigo), s(t.descricao), s(t.notas), data, quem);
      if (!c.exec(insere))
        return falhou(2, insere);
    }
    if (feito)
      feito();
    return true;
  };
}

// The income type of a pay code by its kind: dependent work, then the meal
// allowance, the end of contract and the travel allowances, a later rule
// overriding an earlier one.
QStringList recodificaRendimentos() {
  auto id = [](const char *codigo) {
    return QStringLiteral("(SELECT MIN(IdRend) FROM TipoRendimento WHERE CodRend = '%1')").arg(s(codigo));
  };
  return {
      QStringLiteral("UPDATE CodRemuneracoes SET AnoRRem = 0, IdTR1Rem = COALESCE(%1, 0), IdTR2Rem = 0").arg(id("A")),
      QStringLiteral("UPDATE CodRemuneracoes SET IdTR2Rem = COALESCE(%1, 0) WHERE ABS(COALESCE(SR, 0)) = 1")
          .arg(id("A21")),
      QStringLiteral("UPDATE CodRemuneracoes SET IdTR2Rem = COALESCE(%1, 0) WHERE ABS(COALESCE(IND, 0)) = 1")
          .arg(id("A20")),
      QStringLiteral("UPDATE CodRemuneracoes SET IdTR2Rem = COALESCE(%1, 0) WHERE ABS(COALESCE(AJCE, 0)) = 1 OR "
                     "ABS(COALESCE(AJCP, 0)) = 1")
          .arg(id("A22"))};
}

} // namespace interno

namespace {

// Columns a step gives up (gone from the program's tables): their values
// are let go before the step's statements drop them.
Movimento abandona(const char *tabela, std::initializer_list<const char *> nomes) {
  QStringList cols;
  for (const char *n : nomes)
    cols << s(n);
  const QString t = s(tabela);
  return [t, cols](DbConnection &c, const QStringList &, QString &erro) {
    QStringList tem;
    if (!MotorActualizacao::colunasDe(c, t, tem)) {
      erro = c.lastError();
      return false;
    }
    for (const QString &col : cols)
      if (tem.contains(col, Qt::CaseInsensitive) &&
          !executa(c, QStringLiteral("UPDATE %1 SET %2 = NULL").arg(t, col), erro))
        return false;
    return true;
  };
}

// The employee's end-of-contract warning and special date under their new names: while a former column
// is there (an older layout, or an older run interrupted after it added the new ones) the new column is made
// as declared, takes the former value where it has none, in the declared type, and the former column,
// emptied, is dropped by the step's statements; one that fails is named in `falha`, as the data phase's.
bool novosNomesFuncionario(DbConnection &c, QString &erro, PassoActualizacao::FalhaMovimento &falha) {
  const auto executa = [&falha](DbConnection &cn, const QString &sql, QString &e) {
    return PassosSerie2::executa(cn, sql, e) || (falha = {3, sql}, false);
  };
  const TableDef *t = catalogo().table(QStringLiteral("Funcionario"));
  QStringList tem;
  if (!t || !MotorActualizacao::colunasDe(c, QStringLiteral("Funcionario"), tem)) {
    erro = t ? c.lastError() : QStringLiteral("a tabela Funcionario não está declarada");
    return false;
  }
  const DbDialect &d = c.dialect();
  const std::pair<const char *, const char *> pares[] = {{"AvisaFimContratoPessoa", "AvisoFimContratoPessoa"},
                                                         {"DataEspecialPessoa", "DatEspecialPessoa"}};
  for (const auto &[antiga, nova] : pares) {
    if (!tem.contains(s(antiga), Qt::CaseInsensitive))
      continue;
    const ColumnDef *col = t->column(s(nova));
    if (!col) {
      erro = QStringLiteral("a coluna Funcionario.%1 não está declarada").arg(s(nova));
      return false;
    }
    // Made now, it holds its default on every row: every row takes the
    // former value; made by an interrupted run, the rows it did not fill.
    const bool feita = !tem.contains(col->name, Qt::CaseInsensitive);
    if (feita &&
        !executa(
            c, QStringLiteral("ALTER TABLE Funcionario ADD COLUMN %1").arg(SchemaCatalogue::columnSql(*col, d, false)),
            erro))
      return false;
    // A text is assigned as it is, so that one too long for the declared
    // width is refused rather than cut.
    const QString valor = col->type == ColumnType::Text
                              ? d.quoteIdentifier(s(antiga))
                              : QStringLiteral("CAST(%1 AS %2)")
                                    .arg(d.quoteIdentifier(s(antiga)), d.typeName(col->type, col->size, col->scale));
    if (!executa(c,
                 QStringLiteral("UPDATE Funcionario SET %1 = %2%3")
                     .arg(d.quoteIdentifier(col->name), valor,
                          feita ? QString() : QStringLiteral(" WHERE %1 IS NULL").arg(d.quoteIdentifier(col->name))),
                 erro) ||
        !executa(c, QStringLiteral("UPDATE Funcionario SET %1 = NULL").arg(d.quoteIdentifier(s(antiga))), erro))
      return false;
  }
  return true;
}

// The views of the schedules' hours, made anew (one may be there without the
// other).
QStringList vistasHorario() {
  return QStringList{s("DROP VIEW IF EXISTS HorarioPer"), s("DROP VIEW IF EXISTS HorarioRes")} +
         ContratosSchema::vistasHorario();
}

// Step 33's unique index of one work plan per employee and day: plans that
// break it are named before anything changes.
bool planosRepetidos(DbConnection &c, const QStringList &, QString &erro) {
  bool existe = false;
  if (!MotorActualizacao::tabelaExiste(c, QStringLiteral("Diario"), existe)) {
    erro = c.lastError();
    return false;
  }
  if (!existe)
    return true;
  QSqlQuery q;
  if (!c.query(q,
               QStringLiteral("SELECT IdPessoa, DtDiario FROM Diario GROUP BY IdPessoa, DtDiario HAVING COUNT(*) > 1 "
                              "ORDER BY IdPessoa, DtDiario"))) {
    erro = c.lastError();
    return false;
  }
  if (!q.next())
    return true;
  erro = QStringLiteral("HÁ PLANOS DE TRABALHO REPETIDOS: O FUNCIONÁRIO %1 TEM MAIS DO QUE UM NO DIA %2. CORRIJA-OS E "
                        "ACTUALIZE DE NOVO.")
             .arg(q.value(0).toString(), q.value(1).toString());
  return false;
}

} // namespace

namespace interno {

// Columns a step adds with no value on the rows already there (their default
// is for the rows made after it): where the step made the column, its rows
// are emptied after the statements; a column the year had keeps its values.
void semValor(PassoActualizacao &p, std::initializer_list<std::pair<const char *, const char *>> colunas) {
  QList<std::pair<QString, QString>> lista;
  for (const auto &[t, c] : colunas)
    lista.append({s(t), s(c)});
  auto feitas = std::make_shared<QList<std::pair<QString, QString>>>();
  const Movimento antes = p.antes;
  p.antes = [antes, lista, feitas](DbConnection &c, const QStringList &faltava, QString &erro) {
    if (antes && !antes(c, faltava, erro))
      return false;
    feitas->clear();
    for (const auto &[tabela, coluna] : lista) {
      QStringList tem;
      if (!MotorActualizacao::colunasDe(c, tabela, tem)) {
        erro = c.lastError();
        return false;
      }
      if (!tem.contains(coluna, Qt::CaseInsensitive))
        feitas->append({tabela, coluna});
    }
    return true;
  };
  const Dados dados = p.dados;
  p.dados = [dados, feitas](DbConnection &c, QString &erro) {
    if (dados && !dados(c, erro))
      return false;
    for (const auto &[tabela, coluna] : *feitas)
      if (!executa(c, QStringLiteral("UPDATE %1 SET %2 = NULL").arg(tabela, coluna), erro))
        return false;
    return true;
  };
}

// A column the step makes with no default of its own (a year made new has
// the declared one): the rows written after the step leave it empty.
void semPredefinido(PassoActualizacao &p, const char *tabela, const char *coluna) {
  const QString t = s(tabela), n = s(coluna);
  const Movimento antes = p.antes;
  p.antes = [antes, t, n](DbConnection &c, const QStringList &faltava, QString &erro) {
    if (antes && !antes(c, faltava, erro))
      return false;
    const TableDef *def = catalogo().table(t);
    const ColumnDef *col = def ? def->column(n) : nullptr;
    if (!col) {
      erro = QStringLiteral("a coluna %1.%2 não está declarada").arg(t, n);
      return false;
    }
    QStringList tem;
    if (!MotorActualizacao::colunasDe(c, t, tem)) {
      erro = c.lastError();
      return false;
    }
    if (tem.contains(n, Qt::CaseInsensitive))
      return true;
    ColumnDef nova = *col;
    nova.defaultSql.clear();
    const DbDialect &d = c.dialect();
    return executa(c,
                   QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                       .arg(d.quoteIdentifier(t), SchemaCatalogue::columnSql(nova, d, false)),
                   erro);
  };
}

} // namespace interno

namespace {

// The screens' and rules' steps show a bar of 5 and move it five times: once
// where the earlier table would be dropped (it is kept, or there is none),
// then for the table, its defaults and its two indexes once the statements
// that make them ran.
void barraDeCinco(PassoActualizacao &p) {
  p.barra = 5;
  const Movimento antes = p.antes;
  p.antes = [antes](DbConnection &c, const QStringList &faltava, QString &erro) {
    if (antes && !antes(c, faltava, erro))
      return false;
    PassosActualizacao::barraAvanca();
    return true;
  };
  const Dados dados = p.dados;
  p.dados = [dados](DbConnection &c, QString &erro) {
    if (dados && !dados(c, erro))
      return false;
    for (int i = 0; i < 4; ++i)
      PassosActualizacao::barraAvanca();
    return true;
  };
}

} // namespace

PassoActualizacao carimbado(const PassoActualizacao &p, const QString &utilizador, const QDate &dia,
                            const std::function<void()> &feito) {
  if (p.indice != 57)
    return p;
  PassoActualizacao q = p;
  if (feito) {
    // Told piece by piece: the pay codes' columns, the types' table, the
    // centres' columns, then their defaults, which come declared with them.
    SchemaStep ops(q.operacoes.version(), q.operacoes.description());
    QList<SchemaOperation> resto = q.operacoes.operations();
    for (const char *tabela : {"CodRemuneracoes", "TipoRendimento", "CRSS"}) {
      for (const SchemaOperation &op : std::as_const(resto))
        if (op.table.compare(s(tabela), Qt::CaseInsensitive) == 0)
          ops.add(op);
      resto.removeIf([&](const SchemaOperation &op) { return op.table.compare(s(tabela), Qt::CaseInsensitive) == 0; });
      ops.code(diz(feito, 1));
    }
    for (const SchemaOperation &op : std::as_const(resto))
      ops.add(op);
    ops.code(diz(feito, 1));
    q.operacoes = ops;
  }
  // Its own record of a failing statement, apart from the step as declared.
  q.falhaPreenche = std::make_shared<PassoActualizacao::FalhaMovimento>();
  movimenta(q, {s("TipoRendimento")}, {}, recodificaRendimentos(),
            tiposRendimento2013(utilizador, dia, q.falhaPreenche, feito));
  // After the pay codes' types, the Segurança Social centres without a tax
  // number get the institute's, whenever the update runs (also on a year
  // whose pay codes were recoded); the updates told once all are done.
  q.dados = [dados = q.dados, falha = q.falhaPreenche, feito](DbConnection &c, QString &erro) {
    if (!dados(c, erro))
      return false;
    const QString nif = s("UPDATE CRSS SET NifCRSS = '500715505' WHERE NifCRSS IS NULL OR NifCRSS = ''");
    if (!c.exec(nif)) {
      erro = c.lastError();
      *falha = {3, nif};
      return false;
    }
    if (feito)
      feito();
    return true;
  };
  return q;
}

PassoActualizacao paraEmpresa(const PassoActualizacao &p, const QString &numeroSS) {
  if (p.indice != 21)
    return p;
  PassoActualizacao q = p;
  const auto antes = p.dados;
  // The program's text rule ("´" for "'"); a company without a number gives
  // every centre an empty one.
  const QString numero = QString(numeroSS).replace(QLatin1Char('\''), QStringLiteral("´"));
  if (!q.falhaPreenche)
    q.falhaPreenche = std::make_shared<PassoActualizacao::FalhaMovimento>();
  q.dados = [antes, numero, falha = q.falhaPreenche](DbConnection &c, QString &erro) {
    if (antes && !antes(c, erro))
      return false;
    const QString sql = QStringLiteral("UPDATE CRSS SET NumCRSS = ? WHERE NumCRSS IS NULL");
    if (c.exec(sql, {numero})) {
      PassosActualizacao::barraAvanca();
      return true;
    }
    *falha = {3, sql};
    erro = c.lastError();
    return false;
  };
  return q;
}

void reconstroiAntes(PassoActualizacao &p, const QStringList &tabelas) {
  movimenta(p, tabelas);
}

SchemaStep &tabela(SchemaStep &ops, const SchemaCatalogue &cat, const QString &nome) {
  ops.addTable(nome);
  if (const TableDef *t = cat.table(nome))
    for (const ColumnDef &c : t->columns)
      if (c.type != ColumnType::Identity)
        ops.addColumn(t->name, c.name);
  return ops;
}

SchemaStep &tabelaSem(SchemaStep &ops, const SchemaCatalogue &cat, const QString &nome, const QStringList &sem) {
  ops.addTableWithout(nome, sem);
  if (const TableDef *t = cat.table(nome))
    for (const ColumnDef &c : t->columns)
      if (c.type != ColumnType::Identity && !sem.contains(c.name, Qt::CaseInsensitive))
        ops.addColumn(t->name, c.name);
  return ops;
}

PassoActualizacao tabelasDMR(const std::function<void()> &feito) {
  // Tables of an earlier form are completed in place, or rebuilt with their
  // rows when they lack their key: never dropped.
  const SchemaCatalogue &cat = catalogo();
  SchemaStep ops(0, QString());
  // Told, where there is someone to tell, once each piece of work is done: each table, the defaults (which come
  // with the declarations' table), the code index and the lines' key (which comes with its table).
  const auto conta = [&ops, feito](int vezes) {
    if (feito)
      ops.code(diz(feito, vezes));
  };
  tabela(ops, cat, s("DMR"));
  conta(1);
  tabela(ops, cat, s("DMRLinha"));
  conta(2);
  // A table rebuilt with its rows, or found in an earlier form, gets its code index.
  ops.data(MensalSchema::indiceCodigoDMR(true));
  conta(2);
  PassoActualizacao p;
  p.indice = 5;
  p.legenda = s("Gerar Ficheiro Mensal de Remunerações");
  p.tabelaMarca = s("DMR");
  p.colunaMarca = s("IdDMR");
  p.operacoes = std::move(ops);
  reconstroiAntes(p, {s("DMR"), s("DMRLinha")});
  return p;
}

namespace {

// The second tab's older steps (19 to 27, the first group).
void passosA2(const SchemaCatalogue &cat, QList<PassoActualizacao> &r) {
  // Steps 19 to 27 move their bars at points of their own: once for the drops they do not make (not 19 and
  // 20), once for each column (19: for its pair; 20, 25 and 26: for each group) added, for each table made,
  // for each default, index and fill, whether a statement or the column's declared default does it.
  {
    // Its bar taken at 0, before its first column, so that both move it once.
    PassoActualizacao p = passo(19, "Gestão de Impressoras (v5.1.30)", "Modelos", "ImpressoraModelo");
    p.operacoes
        .code([](DbConnection &, QString &) {
          PassosActualizacao::barraValor(0);
          return true;
        })
        .addColumn(s("Listagens"), s("ImpressoraListagem"))
        .addColumn(s("Modelos"), s("ImpressoraModelo"))
        .code(avancaBarra(1));
    r << p;
  }
  {
    // The activity codes' table of 2003 (without step 43's year of the list), the census contact, and the
    // end-of-contract warning and special date under their new names, values kept; the bar taken at 0 first.
    PassoActualizacao p = passo(20, "Quadro Pessoal 2003 (v6.1.1)", "TabCAE", "IdCAE");
    tabelaSem(p.operacoes.code(avancaBarra(0, true)), cat, s("TabCAE"), {s("AnoActCAE")}).code(avancaBarra(1));
    colunas(p.operacoes, "QPessoal",
            {"ContactoNomeEmp", "ContactoTel1Emp", "ContactoTel2Emp", "ContactoFaxEmp", "ContactoEmailEmp"});
    p.operacoes.code(avancaBarra(1))
        .addColumn(s("QPessoal_Est"), s("NTrabIRCT"))
        .code(avancaBarra(3))
        .addColumn(s("Funcionario"), s("AvisoFimContratoPessoa"))
        .addColumn(s("Funcionario"), s("DatEspecialPessoa"))
        .dropColumn(s("Funcionario"), s("AvisaFimContratoPessoa"))
        .dropColumn(s("Funcionario"), s("DataEspecialPessoa"))
        .code(avancaBarra(1));
    p.apagaNosDados = true;
    // An earlier table is rebuilt with its codes, but a text too long for its column (the 2003 lists bring
    // the official codes back): no earlier table stops the step.
    movimenta(p, {s("TabCAE")}, {}, {}, {}, true);
    const Movimento reconstroiCAE = p.antes;
    p.antes = [reconstroiCAE, falha = p.falhaPreenche](DbConnection &c, const QStringList &faltava, QString &erro) {
      return reconstroiCAE(c, faltava, erro) && novosNomesFuncionario(c, erro, *falha);
    };
    r << p;
  }
  {
    // The third move comes with the centres' numbers (paraEmpresa).
    PassoActualizacao p = passo(21, "Nº SS por CRSS (v6.1.1)", "CRSS", "NumCRSS");
    p.operacoes.code(avancaBarra(1)).addColumn(s("CRSS"), s("NumCRSS")).code(avancaBarra(1));
    r << p;
  }
  {
    PassoActualizacao p = passo(22, "Ficheiros Texto de Transferências 6.1.5)", "Conta", "TpFileConta");
    p.operacoes.code(avancaBarra(1))
        .addColumn(s("Conta"), s("TpFileConta"))
        .code(avancaBarra(1))
        .addColumn(s("Conta"), s("CodMovConta"))
        .code(avancaBarra(1))
        .addColumn(s("ExportMaster"), s("TpFileExport"))
        .code(avancaBarra(5));
    r << p;
  }
  {
    // The holiday control starts from the employee's holiday days of the year.
    PassoActualizacao p = passo(23, "Controlo de Férias", "Funcionario", "CtrDiasFAnoPessoa");
    p.operacoes.code(avancaBarra(1))
        .addColumn(s("Funcionario"), s("CtrDiasFAnoPessoa"))
        .code(avancaBarra(1))
        .addColumn(s("Funcionario"), s("CtrDiasFAntPessoa"))
        .code(avancaBarra(2));
    movimenta(p, {}, {}, {s("UPDATE Funcionario SET CtrDiasFAnoPessoa = DiasFeriasFunc, CtrDiasFAntPessoa = 0")});
    const Dados preenche = p.dados;
    p.dados = [preenche](DbConnection &c, QString &erro) {
      if (preenche && !preenche(c, erro))
        return false;
      PassosActualizacao::barraAvanca();
      return true;
    };
    r << p;
  }
  {
    // The tables of the oldest file version: the declaration windows add the later versions' columns as they open.
    PassoActualizacao p = passo(24, "Anexo J (Versão 6.2.4)", "DAnual", "IdDA");
    p.operacoes.code(avancaBarra(1));
    for (const char *t : {"DAnual", "DAAnexoJ", "DAAnexoJDT"})
      tabelaSem(p.operacoes, cat, s(t), AnualSchema::ColunasPosteriores(s(t))).code(avancaBarra(1));
    p.operacoes.code(avancaBarra(3));
    movimenta(p, {s("DAnual"), s("DAAnexoJ"), s("DAAnexoJDT")});
    r << p;
  }
  {
    PassoActualizacao p = passo(25, "Diario de Remunerações (Versão 6.2.8)", "CodRemuneracoes", "ProcMovCodRem");
    colunas(p.operacoes.code(avancaBarra(1)), "CodRemuneracoes", {"MovCodRem", "ProcMovCodRem"});
    // The movement's start hour is step 37's.
    tabelaSem(p.operacoes.code(avancaBarra(1)), cat, s("Movimento"), {s("HoraMov")}).code(avancaBarra(5));
    movimenta(p, {s("Movimento")});
    r << p;
  }
  {
    PassoActualizacao p = passo(26, "Plano de Férias (v7.1.2)", "Funcionario", "PlFeriasPessoa");
    colunas(p.operacoes.code(avancaBarra(1)), "Funcionario", {"SujMaxSSPessoa", "PlFeriasPessoa"});
    tabela(p.operacoes.code(avancaBarra(1)), cat, s("PlanoFerias")).code(avancaBarra(5));
    movimenta(p, {s("PlanoFerias")});
    r << p;
  }
  {
    PassoActualizacao p = passo(27, "Fotos (v7.1.3)", "Funcionario", "FotoPessoa");
    p.operacoes.code(avancaBarra(1))
        .addColumn(s("Funcionario"), s("FotoPessoa"))
        .code(avancaBarra(1))
        .data(s("UPDATE Funcionario SET FotoPessoa = '' WHERE FotoPessoa IS NULL"))
        .code(avancaBarra(1));
    r << p;
  }
  // Each shows its statements on a bar of its own length.
  for (PassoActualizacao &p : r)
    if (p.indice >= 19 && p.indice <= 27)
      p.barra = p.indice == 19 ? 16 : (p.indice == 21 ? 7 : 10);
}

// Sets to 0 those of a table's columns the step brought, in one statement: a
// column the year held already keeps its values.
void zeraAsTrazidas(PassoActualizacao &p, const char *tabela, const QStringList &colunas) {
  if (!p.falhaPreenche)
    p.falhaPreenche = std::make_shared<PassoActualizacao::FalhaMovimento>();
  const QString t = s(tabela);
  p.preenche = [preenche = p.preenche, falha = p.falhaPreenche, t, colunas](DbConnection &c, const QStringList &faltava,
                                                                            QString &erro) {
    if (preenche && !preenche(c, faltava, erro))
      return false;
    QStringList zeros;
    for (const QString &col : colunas)
      if (faltava.contains(QStringLiteral("coluna %1.%2").arg(t, col), Qt::CaseInsensitive))
        zeros << col + QStringLiteral(" = 0");
    if (zeros.isEmpty())
      return true;
    const QString sql = QStringLiteral("UPDATE %1 SET %2").arg(t, zeros.join(QStringLiteral(", ")));
    if (executa(c, sql, erro))
      return true;
    *falha = {3, sql};
    return false;
  };
}

// Moves the bar `vezes` times once the step's fills ran (or found nothing to do).
void barraDepoisDosDados(PassoActualizacao &p, int vezes) {
  p.dados = [dados = p.dados, vezes](DbConnection &c, QString &erro) {
    return (!dados || dados(c, erro)) && avancaBarra(vezes)(c, erro);
  };
}

// The second tab's newer steps (28 to 33), and the third's first ones: their bars at points of their own, once
// for the drops they do not make, then for each column group, table, default, index, view and fill.
void passosA2Novos(const SchemaCatalogue &cat, QList<PassoActualizacao> &r) {
  {
    PassoActualizacao p = passo(28, "Configuração de Listagens v3", "Listagens", "FormListagem");
    colunas(p.operacoes.code(avancaBarra(1, true)), "Listagens", {"FormListagem"}).code(avancaBarra(1));
    colunas(p.operacoes, "Funcionario", {"ObsMtFuncionario"}).code(avancaBarra(2));
    zeraAsTrazidas(p, "Listagens", {s("FormListagem")});
    barraDepoisDosDados(p, 1);
    r << p;
  }
  {
    PassoActualizacao p = passo(29, "+ Informação em Funcionários v7.2.13", "Funcionario", "ST1Pessoa");
    numeradas(p.operacoes.code(avancaBarra(1, true)), "Funcionario", "Obs%1Pessoa", 1, 6).code(avancaBarra(1));
    numeradas(p.operacoes, "Funcionario", "Dt%1Pessoa", 1, 6).code(avancaBarra(1));
    numeradas(p.operacoes, "Funcionario", "ST%1Pessoa", 1, 6).code(avancaBarra(2));
    zeraAsTrazidas(p, "Funcionario",
                   {s("ST1Pessoa"), s("ST2Pessoa"), s("ST3Pessoa"), s("ST4Pessoa"), s("ST5Pessoa"), s("ST6Pessoa")});
    barraDepoisDosDados(p, 1);
    r << p;
  }
  {
    // The employee's history and notes made wider keep their texts; the
    // slips' hours records give up their former whole-month mark (also
    // needed while it is there).
    PassoActualizacao p = passo(30, "Controlo em faltas Mensais v7.2.18", "HorasRecibo", "HorasFaltaMesCompleto");
    p.operacoes.code(avancaBarra(1, true))
        .widenColumn(s("Funcionario"), s("HistorialPessoa"))
        .widenColumn(s("Funcionario"), s("ObsGeralPessoa"));
    colunas(p.operacoes, "HorasRecibo", {"HorasFaltaMesCompleto", "DiasFaltaMesCompleto"}).code(avancaBarra(1));
    p.operacoes.dropColumn(s("HorasRecibo"), s("FaltouMesCompleto"));
    zeraAsTrazidas(p, "HorasRecibo", {s("HorasFaltaMesCompleto"), s("DiasFaltaMesCompleto")});
    barraDepoisDosDados(p, 1);
    p.antes = abandona("HorasRecibo", {"FaltouMesCompleto"});
    r << p;
  }
  {
    // The views of the schedules' hours are step 33's: the day lines come
    // without them (a new table brings its standard views, which go again).
    PassoActualizacao p = passo(31, "Horários de Trabalho 8.1.5", "Horario", "IdHorario");
    tabela(p.operacoes.code(avancaBarra(1, true)), cat, s("Horario")).code(avancaBarra(1));
    tabela(p.operacoes, cat, s("HorarioDia")).code(avancaBarra(3));
    movimenta(p, {s("Horario"), s("HorarioDia")}, {},
              {s("DROP VIEW IF EXISTS HorarioPer"), s("DROP VIEW IF EXISTS HorarioRes")});
    r << p;
  }
  {
    // Cost centres already there are active; a leftover day-places table,
    // which nothing reads, goes. The plans come without their indexes, which
    // are step 33's, but for the one that keeps a plan per employee and day.
    PassoActualizacao p = passo(32, "Planos de Trabalho 8.1.6", "Faltas", "IdDiaMov");
    tabelaSem(p.operacoes.code(avancaBarra(1, true)), cat, s("Diario"), {s("ChkPrim_Diario")}).code(avancaBarra(1));
    tabelaSem(p.operacoes, cat, s("DiarioMov"), {s("ChkPrim_DiarioMov")}).code(avancaBarra(1));
    // The cost centres' columns before the absences', holidays' and employee's; the six defaults after them.
    numeradas(p.operacoes, "CCusto", "IdRemCC%1", 1, 5);
    p.operacoes.addColumn(s("CCusto"), s("ActivoCCusto")).code(avancaBarra(1));
    colunas(p.operacoes, "Faltas", {"HrIniFalta", "IdDiaMov"}).code(avancaBarra(1));
    colunas(p.operacoes, "Ferias", {"HrIniFeria", "IdDiaMov"}).code(avancaBarra(1));
    colunas(p.operacoes, "Funcionario", {"IdCCusto", "IdHorario"}).code(avancaBarra(7));
    movimenta(p, {s("Diario"), s("DiarioMov")}, {s("DROP TABLE IF EXISTS DiarioLocal")},
              {s("UPDATE CCusto SET ActivoCCusto = 1")});
    barraDepoisDosDados(p, 4);
    r << p;
  }
  {
    // The work plans' indexes, as declared (the unique one refuses a second
    // plan of one employee and day).
    PassoActualizacao p = passo(33, "Indices Planos de Trabalho 8.1.12", "HorarioPer", "SemDia");
    // The bar: three moves for the plans' indexes and key, two for their lines', then one for each view.
    p.operacoes.code(avancaBarra(1, true));
    for (const char *t : {"Diario", "DiarioMov"})
      if (const TableDef *d = cat.table(s(t))) {
        for (const IndexDef &i : d->indexes)
          p.operacoes.addIndex(d->name, i.name);
        p.operacoes.code(avancaBarra(qstrcmp(t, "Diario") == 0 ? 3 : 2));
      }
    movimenta(p, {}, {}, vistasHorario());
    // A view that cannot be made is told as a change of the structure, as
    // its indexes are.
    p.dados = [vistas = p.dados, falha = p.falhaPreenche](DbConnection &c, QString &erro) {
      if (vistas(c, erro))
        return true;
      if (!falha->instrucao.isEmpty())
        falha->fase = 2;
      return false;
    };
    barraDepoisDosDados(p, 2);
    const Movimento marca = p.antes;
    p.antes = [marca](DbConnection &c, const QStringList &faltava, QString &erro) {
      return planosRepetidos(c, faltava, erro) && marca(c, faltava, erro);
    };
    r << p;
  }
}

// The third tab's first steps (34 to 43, less 39 and 40).
void passosA3(const SchemaCatalogue &cat, QList<PassoActualizacao> &r) {
  {
    PassoActualizacao p = passo(34, "Custos de Faltas Pagas", "TipoFalta", "IdCCusto");
    colunas(p.operacoes.code(avancaBarra(1, true)), "TipoFalta", {"IdCCusto"}).code(avancaBarra(1));
    colunas(p.operacoes, "Funcionario", {"MinHEPessoa"}).code(avancaBarra(5));
    r << p;
  }
  {
    PassoActualizacao p = passo(35, "Controlo de Custos 8.1.18", "Contrato", "IdCCusto");
    p.operacoes.code(avancaBarra(1, true)).addColumn(s("Contrato"), s("IdCCusto")).code(avancaBarra(3));
    r << p;
  }
  {
    PassoActualizacao p = passo(36, "Linhas de Remuneração 8.1.24", "CodRemuneracoes", "ImpDiaRem");
    colunas(p.operacoes.code(avancaBarra(1, true)), "CodRemuneracoes", {"ImpDiaRem", "ImpHoraRem", "ImpVUnitRem"})
        .code(avancaBarra(3));
    r << p;
  }
  {
    PassoActualizacao p = passo(37, "Hora de início da remuneração 8.1.27", "Movimento", "HoraMov");
    p.operacoes.code(avancaBarra(1, true)).addColumn(s("Movimento"), s("HoraMov")).code(avancaBarra(1));
    // Offered on a year without the movements too: its run fails and says why.
    p.sondaFalhadaPrecisa = true;
    r << p;
  }
  {
    PassoActualizacao p = passo(38, "Faltas que descontam em férias 8.1.30", "TipoFalta", "DTipoFalta");
    p.operacoes.code(avancaBarra(1, true)).addColumn(s("TipoFalta"), s("DTipoFalta")).code(avancaBarra(3));
    r << p;
  }
  {
    PassoActualizacao p = passo(41, "Campos adiccionais em tabelas", "Ecran", "IdEcran");
    tabela(p.operacoes, cat, s("Ecran"));
    movimenta(p, {s("Ecran")});
    barraDeCinco(p);
    r << p;
  }
  {
    PassoActualizacao p = passo(42, "Controlo de tabelas / Regras", "Regra", "SNRegra");
    tabela(p.operacoes, cat, s("Regra"));
    movimenta(p, {s("Regra")});
    barraDeCinco(p);
    r << p;
  }
  {
    // The year of the list each reference row was last updated from; the bar moved after each column but the
    // last, then for each default and each fill.
    PassoActualizacao p = passo(43, "Q.Pessoal 2006", "Profissoes", "AnoActProfissao");
    p.barra = 20;
    p.operacoes.code(avancaBarra(1, true));
    const std::pair<const char *, const char *> anos[] = {
        {"Profissoes", "AnoActProfissao"},      {"NatJuridica", "AnoActNatJ"}, {"Associacao", "AnoActAsso"},
        {"HabilLiterarias", "AnoActHablLiter"}, {"Paises", "AnoActPais"},      {"TabCAE", "AnoActCAE"}};
    for (const auto &[t, c] : anos)
      p.operacoes.addColumn(s(t), s(c)).code(avancaBarra(qstrcmp(t, "TabCAE") == 0 ? 12 : 1));
    r << p;
  }
}

// The third tab's steps from the e-mail definitions on (44 to 49, less 48).
void passosA3Seguintes(const SchemaCatalogue &cat, QList<PassoActualizacao> &r) {
  {
    PassoActualizacao p = passo(44, "Envio de emails", "CfgMail", "IdMail");
    p.barra = 5;
    // The bar once for the drop it does not make, then for the table, its two defaults and its two indexes,
    // which come with it.
    // The code's unique index comes once the rows are there: an earlier table that took a code twice keeps
    // every definition, the later rows of a repeated code renamed "code#id" (within the 20 characters).
    tabelaSem(p.operacoes.code(avancaBarra(1)), cat, s("CfgMail"), {s("ChavePrimCfgMail")})
        .addIndex(s("CfgMail"), s("ChavePrimCfgMail"))
        .code(avancaBarra(4));
    movimenta(p, {s("CfgMail")});
    const Movimento reconstroiMail = p.antes;
    p.antes = [reconstroiMail, falha = p.falhaPreenche](DbConnection &c, const QStringList &faltava, QString &erro) {
      if (!reconstroiMail(c, faltava, erro))
        return false;
      bool existe = false;
      if (!MotorActualizacao::tabelaExiste(c, s("CfgMail"), existe)) {
        erro = c.lastError();
        return false;
      }
      const QString renomeia = s("UPDATE CfgMail SET CodMail = SUBSTR(CodMail, 1, 12) || '#' || CAST(IdMail AS "
                                 "VARCHAR(7)) WHERE EXISTS (SELECT 1 FROM CfgMail AS o WHERE o.CodMail = "
                                 "CfgMail.CodMail AND o.IdMail < CfgMail.IdMail)");
      if (existe && !c.exec(renomeia)) {
        erro = c.lastError();
        *falha = {1, renomeia};
        return false;
      }
      return true;
    };
    r << p;
  }
  {
    PassoActualizacao p = passo(45, "Definições de prémios", "Funcionario", "IdClasseF");
    p.barra = 20;
    // The bar once for the drops it does not make and per table, then for the class's default, the tables'
    // four indexes and the employees' 0 once the column is there.
    tabela(p.operacoes.code(avancaBarra(1)), cat, s("ClasseF")).code(avancaBarra(1));
    tabela(p.operacoes, cat, s("ClasseFLin")).code(avancaBarra(1));
    p.operacoes.addColumn(s("Funcionario"), s("IdClasseF")).code(avancaBarra(6));
    movimenta(p, {s("ClasseF"), s("ClasseFLin")});
    r << p;
  }
  {
    PassoActualizacao p = passo(46, "Registar valores dos prémios", "Premio", "IdPremio");
    p.barra = 20;
    // The bar once for the drops it does not make and per table, then for the two tables' defaults and their
    // four indexes.
    tabela(p.operacoes.code(avancaBarra(1)), cat, s("Premio")).code(avancaBarra(1));
    // The lines' mark of a closed slip comes with step 47.
    tabelaSem(p.operacoes, cat, s("PremioLin"), {s("Processado")}).code(avancaBarra(7));
    movimenta(p, {s("Premio"), s("PremioLin")});
    r << p;
  }
  {
    PassoActualizacao p = passo(47, "Fechar Recibos com prémios", "Reclassificado", "Premio");
    p.barra = 20;
    // The bar once for the drops it does not make and per column, then for the two defaults and the two
    // marks' 0.
    p.operacoes.code(avancaBarra(1))
        .addColumn(s("Reclassificado"), s("Premio"))
        .code(avancaBarra(1))
        .addColumn(s("PremioLin"), s("Processado"))
        .code(avancaBarra(5));
    // Offered on a year without the prizes' lines too: its run fails on the lines' column and says so.
    p.sondaFalhadaPrecisa = true;
    r << p;
  }
  {
    PassoActualizacao p = passo(49, "Novos Calculos e Férias", "CCusto", "IdRemCCF1");
    p.barra = 20;
    // The bar once for the drops it does not make, once for the five columns, then for their defaults and
    // their 0.
    numeradas(p.operacoes.code(avancaBarra(1)), "CCusto", "IdRemCCF%1", 1, 5).code(avancaBarra(3));
    r << p;
  }
}

} // namespace

QList<PassoActualizacao> passos() {
  const SchemaCatalogue &cat = catalogo();
  QList<PassoActualizacao> r;
  passosA2(cat, r);
  passosA2Novos(cat, r);
  passosA3(cat, r);
  passosA3Seguintes(cat, r);
  passosA4(cat, r);
  passosA4Seguintes(cat, r);
  return r;
}

} // namespace PassosSerie2
