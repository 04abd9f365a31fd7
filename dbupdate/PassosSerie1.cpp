#include "PassosSerie1.h"

#include "MotorActualizacao.h"
#include "core/RotinasFormato.h"
#include "core/Sessao.h"
#include "payroll/Fracao.h"
#include "payslips/ModelosRecibo.h"
#include "platform/db/DbConnection.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"

#include <QMap>
#include <QSqlQuery>
#include <algorithm>
#include <initializer_list>
#include <utility>

namespace PassosSerie1 {

namespace {

QString s(const char *t) {
  return QString::fromUtf8(t);
}

// The probe's names of what a step adds (MotorActualizacao::Sondagem::falta).
QString nomeColuna(const QString &tabela, const QString &coluna) {
  return QStringLiteral("coluna %1.%2").arg(tabela, coluna);
}
bool faltou(const QStringList &faltava, const QString &nome) {
  return faltava.contains(nome, Qt::CaseInsensitive);
}
bool faltouColuna(const QStringList &faltava, const char *tabela, const char *coluna) {
  return faltou(faltava, nomeColuna(s(tabela), s(coluna)));
}
bool faltouTabela(const QStringList &faltava, const char *tabela) {
  return faltou(faltava, QStringLiteral("tabela %1").arg(s(tabela)));
}

// Where a step's fill is running, what the report names of its failure.
PassoActualizacao::FalhaMovimento *falhaDoPreenchimento = nullptr;

bool corre(DbConnection &c, const QString &sql, QString &erro, const QVariantList &valores = {}) {
  if (c.exec(sql, valores))
    return true;
  erro = c.lastError();
  if (falhaDoPreenchimento)
    *falhaDoPreenchimento = {3, sql};
  return false;
}

// The text rule of every text the program writes: "´" for "'".
QString semApostrofo(QString t) {
  return t.replace(QLatin1Char('\''), QStringLiteral("´"));
}

// Columns a step adds with the default it gives them itself, where their
// table's declaration gives another or none: the embedded engine's and the
// server's (an empty text for none).
struct Padrao {
  const char *tabela;
  const char *coluna;
  const char *embutido;
  const char *servidor;
};
// Each column the year lacks added with the given defaults; the bar moved
// after each one added when `avanca` says so.
bool comPadroes(DbConnection &c, std::initializer_list<Padrao> lista, const QStringList &faltava, QString &erro,
                bool avanca = false) {
  const SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  const DbDialect &d = c.dialect();
  for (const Padrao &p : lista) {
    if (!faltouColuna(faltava, p.tabela, p.coluna))
      continue;
    const TableDef *t = cat.table(s(p.tabela));
    const ColumnDef *declarada = t ? t->column(s(p.coluna)) : nullptr;
    if (!declarada) {
      erro = QStringLiteral("a coluna %1.%2 não está declarada").arg(s(p.tabela), s(p.coluna));
      return false;
    }
    ColumnDef col = *declarada;
    col.embeddedDefaultSql = s(p.embutido);
    col.defaultSql = s(p.servidor);
    if (!corre(c,
               QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                   .arg(d.quoteIdentifier(t->name), SchemaCatalogue::columnSql(col, d, false)),
               erro))
      return false;
    if (avanca)
      PassosActualizacao::barraAvanca();
  }
  return true;
}

SchemaStep ops() {
  return SchemaStep(0, QString());
}

// Moves the running step's bar `vezes` times (nothing without a window).
std::function<bool(DbConnection &, QString &)> avancaBarra(int vezes) {
  return [vezes](DbConnection &, QString &) {
    for (int i = 0; i < vezes; ++i)
      PassosActualizacao::barraAvanca();
    return true;
  };
}
// Takes the running step's bar at 0, so that the step alone moves it from
// then on (nothing without a window).
bool barraTomada(DbConnection &, QString &) {
  PassosActualizacao::barraValor(0);
  return true;
}
void colunas(SchemaStep &o, const char *tabela, std::initializer_list<const char *> cols) {
  for (const char *c : cols)
    o.addColumn(s(tabela), s(c));
}

// A new column's value on the rows that were there before the step (an SQL
// expression over the row), set only where the step added the column.
struct Inicial {
  const char *tabela;
  const char *coluna;
  const char *valor;
};

bool iniciais(DbConnection &c, const QList<Inicial> &lista, const QStringList &faltava, QString &erro) {
  // One statement per table, its added columns together, in the order given.
  // A column just added with its declared default already holds that value
  // on every row (on both engines), so it is not written again.
  const SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  QList<std::pair<QString, QStringList>> porTabela;
  for (const Inicial &i : lista) {
    if (!faltouColuna(faltava, i.tabela, i.coluna))
      continue;
    const TableDef *def = cat.table(s(i.tabela));
    const ColumnDef *col = def ? def->column(s(i.coluna)) : nullptr;
    if (col && (c.dialect().isSQLite() && !col->embeddedDefaultSql.isEmpty() ? col->embeddedDefaultSql
                                                                             : col->defaultSql) == s(i.valor))
      continue;
    const QString t = s(i.tabela);
    auto it = std::find_if(porTabela.begin(), porTabela.end(), [&](const auto &p) { return p.first == t; });
    if (it == porTabela.end()) {
      porTabela.append({t, {}});
      it = porTabela.end() - 1;
    }
    it->second << QStringLiteral("%1 = %2").arg(s(i.coluna), s(i.valor));
  }
  for (const auto &[t, sets] : porTabela)
    if (!corre(c, QStringLiteral("UPDATE %1 SET %2").arg(t, sets.join(QStringLiteral(", "))), erro))
      return false;
  return true;
}

PassoActualizacao passo(int indice, const char *legenda, SchemaStep o, QList<Inicial> lista = {},
                        PassoActualizacao::Movimento depois = {}) {
  PassoActualizacao p;
  p.indice = indice;
  p.legenda = s(legenda);
  p.separador = 0;
  p.grupo = PassosActualizacao::grupoEmpresa(indice);
  p.operacoes = std::move(o);
  p.falhaPreenche = std::make_shared<PassoActualizacao::FalhaMovimento>();
  p.preenche = [lista = std::move(lista), depois = std::move(depois),
                falha = p.falhaPreenche](DbConnection &c, const QStringList &faltava, QString &erro) {
    falhaDoPreenchimento = falha.get();
    const bool ok = iniciais(c, lista, faltava, erro) && (!depois || depois(c, faltava, erro));
    falhaDoPreenchimento = nullptr;
    return ok;
  };
  return p;
}

// New values of many rows of a table, found by their key (the first value
// of each row), a few hundred rows a statement; every value typed, so that
// both engines read the rows of values alike.
struct Coluna {
  const char *nome;
  ColumnType tipo;
  int tamanho;
};
bool actualizaLinhas(DbConnection &c, const char *tabela, const Coluna &chave, const QList<Coluna> &colunas,
                     const QList<QVariantList> &linhas, QString &erro) {
  const DbDialect &d = c.dialect();
  QStringList tipados{QStringLiteral("CAST(? AS %1)").arg(d.typeName(chave.tipo, chave.tamanho, 0))}, sets;
  for (qsizetype i = 0; i < colunas.size(); ++i) {
    const Coluna &col = colunas.at(i);
    tipados << QStringLiteral("CAST(? AS %1)").arg(d.typeName(col.tipo, col.tamanho, 0));
    sets << QStringLiteral("%1 = V.column%2").arg(s(col.nome)).arg(i + 2);
  }
  const QString linha = QLatin1Char('(') + tipados.join(QStringLiteral(", ")) + QLatin1Char(')');
  constexpr qsizetype porInstrucao = 400;
  for (qsizetype inicio = 0; inicio < linhas.size(); inicio += porInstrucao) {
    const qsizetype fim = std::min(linhas.size(), inicio + porInstrucao);
    QStringList lista;
    QVariantList valores;
    for (qsizetype k = inicio; k < fim; ++k) {
      lista << linha;
      valores << linhas.at(k);
    }
    if (!corre(c,
               QStringLiteral("UPDATE %1 SET %2 FROM (VALUES %3) AS V WHERE %1.%4 = V.column1")
                   .arg(s(tabela), sets.join(QStringLiteral(", ")), lista.join(QStringLiteral(", ")), s(chave.nome)),
               erro, valores))
      return false;
  }
  return true;
}

// Step 0's fields, table by table, each told in the window's progress line as
// it is added: the table's opening text, each field's text just before the
// field, and the table's fill text once its fields are there.
struct CampoTexto {
  const char *coluna;
  const char *texto;
};
struct TabelaTextos {
  const char *tabela;
  const char *abertura;
  QList<CampoTexto> campos;
  const char *preenchimento;
};
const QList<TabelaTextos> &evolucaoRecibos() {
  static const QList<TabelaTextos> l = {
      {"Recibos",
       "Actualizar Tabela de Recibo ...",
       {{"TipoRecibo", "Actualizar Tabela de Recibo [Tipo de Recibo]..."},
        {"IgnoraFaltas", "Actualizar Tabela de Recibo [Ignora Faltas]..."},
        {"IgnoraDescontos", "Actualizar Tabela de Recibo [Ignora Descontos Não Oficiais]..."},
        {"ObsMapaSS", "Actualizar Tabela de Recibo [Observações para Mapa da Segurança Social]..."},
        {"DescricaoRecibo", "Actualizar Tabela de Recibo [Descrição do Recibo]..."}},
       "Actualizar Tabela de Recibo [Actualizar Tipo de Recibo por Defeito como Normal, S/ Ignorar Faltas E Descontos "
       "Não Oficisia]..."},
      {"RecibosReclass",
       "Actualizar Tabela de Recibo Reclassificados ...",
       {{"TipoRecibo", "Actualizar Tabela de Recibo Reclassificados [Tipo de Recibo]..."},
        {"IgnoraFaltas", "Actualizar Tabela de Reclassificados [Ignora Faltas]..."},
        {"IgnoraDescontos", "Actualizar Tabela de Recibo Reclassificados [Ignora Descontos Não Oficiais]..."}},
       "Actualizar Tabela de Recibo Reclassificados [Actualizar Tipo de Recibo por Defeito como Normal, S/ Ignorar "
       "Faltas e S/ Descontos Não Oficisia]..."},
      {"CodRemuneracoes",
       "Actualizar Tabela de Código de Remunerações ...",
       {{"Interno", "Actualizar Tabela de Código de Remunerações [Interno/Externo]..."},
        {"DeclaracaoIRS", "Actualizar Tabela Código de Remunerações [Declaração de I.R.S.]..."}},
       "Actualizar Tabela Código de Remunerações [Interno por Defeito a Falso]..."}};
  return l;
}

// Step 0: the fields the year lacks added one by one, as declared (the flags
// default to 0), each after its text.
bool camposRecibos(DbConnection &c, const QStringList &faltava, QString &erro) {
  const SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  const DbDialect &d = c.dialect();
  for (const TabelaTextos &t : evolucaoRecibos()) {
    PassosActualizacao::mostraEvolucao(s(t.abertura));
    for (const CampoTexto &campo : t.campos) {
      PassosActualizacao::mostraEvolucao(s(campo.texto));
      if (!faltouColuna(faltava, t.tabela, campo.coluna))
        continue;
      const TableDef *def = cat.table(s(t.tabela));
      const ColumnDef *col = def ? def->column(s(campo.coluna)) : nullptr;
      if (!col) {
        erro = QStringLiteral("a coluna %1.%2 não está declarada").arg(s(t.tabela), s(campo.coluna));
        return false;
      }
      if (!corre(c,
                 QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                     .arg(d.quoteIdentifier(def->name), SchemaCatalogue::columnSql(*col, d, false)),
                 erro))
        return false;
    }
    PassosActualizacao::mostraEvolucao(s(t.preenchimento));
  }
  return true;
}

// A slip's observations (its employee's, as they stand now) and the
// description of its period, as the step writes them.
const char *const kObsRecibo = "REPLACE(TRIM(COALESCE((SELECT F.ObsSegSocialPessoa FROM Funcionario F WHERE F.IdPessoa "
                               "= Recibos.IdPessoa), '')), '''', '´')";
const char *const kDescRecibo = "REPLACE(TRIM(COALESCE((SELECT P.DescPeriodo FROM Periodo P WHERE P.NumPeriodo = "
                                "Recibos.NumPeriodo), '')), '''', '´')";
// What the slips' texts hold (ObsMapaSS, DescricaoRecibo).
constexpr int kTextoRecibo = 150;

bool textosRecibos(DbConnection &c, const QStringList &faltava, QString &erro) {
  const bool obs = faltouColuna(faltava, "Recibos", "ObsMapaSS");
  const bool desc = faltouColuna(faltava, "Recibos", "DescricaoRecibo");
  // The slips in the order of their numbers, each told as it is taken: a
  // slip whose texts its columns cannot hold ends the fill there, on either
  // engine, its own text the last one shown; otherwise the last slip's stays.
  QSqlQuery q;
  if (!c.query(q, QStringLiteral("SELECT NumRecibo, LENGTH(%1), LENGTH(%2) FROM Recibos ORDER BY NumRecibo")
                      .arg(s(kObsRecibo), s(kDescRecibo)))) {
    erro = c.lastError();
    return false;
  }
  while (q.next()) {
    const qint64 numero = q.value(0).toLongLong();
    PassosActualizacao::mostraEvolucao(QStringLiteral("Actualizar Recibo Nº. %1 ...").arg(numero));
    if ((obs && q.value(1).toInt() > kTextoRecibo) || (desc && q.value(2).toInt() > kTextoRecibo)) {
      erro = QStringLiteral("O recibo nº %1 tem observações ou descrição de mais de %2 caracteres.")
                 .arg(numero)
                 .arg(kTextoRecibo);
      return false;
    }
  }
  if (obs && !corre(c, QStringLiteral("UPDATE Recibos SET ObsMapaSS = %1").arg(s(kObsRecibo)), erro))
    return false;
  if (desc && !corre(c, QStringLiteral("UPDATE Recibos SET DescricaoRecibo = %1").arg(s(kDescRecibo)), erro))
    return false;
  return true;
}

// Step 4: a print-model table that was there without its code keeps its
// rows; the two integrated models are added beside them, dated the day of
// the run by the workstation's clock.
bool modelosPadrao(DbConnection &c, const QStringList &faltava, QString &erro) {
  const Relogio &relogio = *Sessao::atual().relogio;
  const QVariantList dias{relogio.hoje().toString(QStringLiteral("yyyy-MM-dd")),
                          relogio.hoje().toString(QStringLiteral("yyyy-MM-dd"))};
  // A table made just now holds the two models alone, dated by the database.
  if (faltouTabela(faltava, "Modelos"))
    return corre(c, s("UPDATE Modelos SET Registo = ?, ControloData = ?"), erro, dias);
  if (!faltouColuna(faltava, "Modelos", "CodModelo"))
    return true;
  for (const QString &sql : ModelosRecibo::InsereIntegrados(QStringLiteral("?")))
    if (!corre(c, sql, erro, dias))
      return false;
  return true;
}

// Step 7: the hours of whole-day absences and every employee's hourly and
// daily salary, once, when the step brought the monthly hours.
bool vencimentos(DbConnection &c, const QStringList &faltava, QString &erro) {
  if (!faltouColuna(faltava, "Funcionario", "HorasMesPessoa"))
    return true;
  if (!corre(c,
             s("UPDATE Faltas SET NumHorasFalta = (SELECT FU.HoraDiaPessoa FROM Funcionario FU WHERE FU.IdPessoa = "
               "Faltas.IdPessoa) WHERE DuracaoFalta = 0"),
             erro))
    return false;
  // The fills done, the bar goes; the recalculation shows its own count of employees.
  PassosActualizacao::barraMostra(false);
  struct Linha {
    qint64 id;
    Money base, semana, dia;
  };
  // The recalculation is undone by itself when the salaries cannot be read,
  // worked out or written: every employee keeps the salaries he had, and the
  // step, its columns and fills go on.
  const int decimais = Cls2004Ano::atual().CasasDecimais();
  DbTransaction recalculo(c);
  if (!recalculo.isOpen())
    return true;
  QList<Linha> linhas;
  {
    QSqlQuery q;
    if (!c.query(q, s("SELECT IdPessoa, VencBasePessoa, HorasSemanaPessoa, HoraDiaPessoa FROM Funcionario ORDER BY "
                      "IdPessoa"))) {
      recalculo.rollback();
      return true;
    }
    while (q.next())
      linhas.append({q.value(0).toLongLong(), Money::fromVariant(q.value(1)), Money::fromVariant(q.value(2)),
                     Money::fromVariant(q.value(3))});
  }
  if (!linhas.isEmpty()) {
    PassosActualizacao::barraValor(0);
    PassosActualizacao::barraMaximo(int(linhas.size()));
    PassosActualizacao::barraMostra(true);
  }
  QList<QVariantList> novos;
  for (const Linha &l : linhas) {
    Vencimentos v;
    if (!vencimentosDiaHora(l.base, l.semana, l.dia, decimais, v)) {
      recalculo.rollback();
      return true;
    }
    novos.append({l.id, v.dia.toVariant(), v.hora.toVariant()});
    PassosActualizacao::barraAvanca();
  }
  QString falha;
  if (!actualizaLinhas(c, "Funcionario", {"IdPessoa", ColumnType::Integer, 0},
                       {{"VencDiarioPessoa", ColumnType::Money, 0}, {"VencHoraPessoa", ColumnType::Money, 0}}, novos,
                       falha)) {
    recalculo.rollback();
    return true;
  }
  if (!linhas.isEmpty())
    PassosActualizacao::barraMostra(false);
  if (!recalculo.commit()) {
    erro = c.lastError();
    return false;
  }
  return true;
}

// Step 10: the holidays' and absences' indexes by employee and day made
// anew. A holiday and an absence are each one a day, under the unique
// indexes of their former names (two holidays or two absences of one
// employee on one day fail the step, which then leaves everything as it
// was). The obsolete predefined month is given up (nothing reads it).
bool feriasFaltasAntes(DbConnection &c, const QStringList &faltava, QString &erro) {
  if (!faltouColuna(faltava, "Ferias", "MesPreDefinido"))
    return true;
  for (const char *indice : {"Chk_Prim_Ferias", "Chk_Alt_Ferias", "Chk_Prim_Faltas", "Chk_Alt_Faltas"}) {
    bool existe = false;
    if (!MotorActualizacao::indiceExiste(c, s(indice), existe)) {
      erro = c.lastError();
      return false;
    }
    if (existe && !corre(c, QStringLiteral("DROP INDEX %1").arg(c.dialect().quoteIdentifier(s(indice))), erro))
      return false;
  }
  // The bar moves after each index made.
  for (const char *indice : {"CREATE UNIQUE INDEX Chk_Prim_Ferias ON Ferias (IdPessoa, sData)",
                             "CREATE UNIQUE INDEX Chk_Alt_Ferias ON Ferias (sData, IdPessoa)",
                             "CREATE UNIQUE INDEX Chk_Prim_Faltas ON Faltas (IdPessoa, DataFalta)",
                             "CREATE UNIQUE INDEX Chk_Alt_Faltas ON Faltas (DataFalta, IdPessoa)"}) {
    if (!corre(c, s(indice), erro))
      return false;
    PassosActualizacao::barraAvanca();
  }
  return corre(c, s("UPDATE Ferias SET MesPreDefinido = NULL"), erro);
}

// Step 10: each holiday day marked whole (its hours the employee's day) or
// part (its own hours), on the rows as the older layout kept them.
bool feriasFaltas(DbConnection &c, const QStringList &faltava, QString &erro) {
  if (!faltouColuna(faltava, "Ferias", "MesPreDefinido"))
    return true;
  // The bar moves after each fill, as after each index.
  for (const char *preenche :
       {"UPDATE Ferias SET DuracaoFeria = 1 WHERE NumHorasFeria > 0",
        "UPDATE Ferias SET NumHorasFeria = HoraDiaPessoa, DuracaoFeria = 0 WHERE NumHorasFeria = 0"}) {
    if (!corre(c, s(preenche), erro))
      return false;
    PassosActualizacao::barraAvanca();
  }
  return true;
}

// Step 11: each employee's abbreviated name, the first and last word of the
// full name, at most 30 characters.
bool nomesAbreviados(DbConnection &c, const QStringList &faltava, QString &erro) {
  if (!faltouColuna(faltava, "Funcionario", "NomeAbrevPessoa"))
    return true;
  QList<std::pair<qint64, QString>> nomes;
  {
    QSqlQuery q;
    if (!c.query(q, s("SELECT IdPessoa, NomePessoa FROM Funcionario ORDER BY IdPessoa"))) {
      erro = c.lastError();
      return false;
    }
    while (q.next())
      nomes.append({q.value(0).toLongLong(), q.value(1).toString().trimmed()});
  }
  // The bar back at 0, its length the employees', one more for each.
  PassosActualizacao::barraValor(0);
  if (!nomes.isEmpty())
    PassosActualizacao::barraMaximo(int(nomes.size()));
  QList<QVariantList> abreviados;
  for (const auto &[id, nome] : nomes) {
    // A missing name gives the empty text, not NULL.
    const QString abreviado = semApostrofo(CV2004RotinasBase::NomeCurto(nome).left(30));
    abreviados.append({id, abreviado.isNull() ? QStringLiteral("") : abreviado});
    PassosActualizacao::barraAvanca();
  }
  return actualizaLinhas(c, "Funcionario", {"IdPessoa", ColumnType::Integer, 0},
                         {{"NomeAbrevPessoa", ColumnType::Text, 30}}, abreviados, erro);
}

// Step 13's tables. The census contact and the workers under the agreement
// are step 20's, the year of the list a row came from step 43's.
SchemaStep tabelasCenso2002() {
  SchemaStep o = ops();
  o.addTableWithout(s("Associacao"), {s("AnoActAsso")})
      .addTable(s("Freguesia"))
      .addTableWithout(s("NatJuridica"), {s("AnoActNatJ")})
      .addTableWithout(s("QPessoal"), {s("ContactoNomeEmp"), s("ContactoTel1Emp"), s("ContactoTel2Emp"),
                                       s("ContactoFaxEmp"), s("ContactoEmailEmp")})
      .addTableWithout(s("QPessoal_Est"), {s("NTrabIRCT")})
      .addTable(s("QPessoal_Trab"));
  return o;
}

// Step 13: the establishments' postcodes split into the code and the postal
// locality, and the census company row from the company's identity.
bool quadroPessoal(DbConnection &c, const QStringList &faltava, QString &erro) {
  if (faltouColuna(faltava, "Estabelecimento", "LPostalEstabelecimento")) {
    if (!corre(c,
               s("UPDATE Estabelecimento SET LPostalEstabelecimento = SUBSTR(CPostEstabelecimento, 9), "
                 "CPostEstabelecimento = SUBSTR(CPostEstabelecimento, 1, 8)"),
               erro))
      return false;
  }
  if (!faltouTabela(faltava, "QPessoal"))
    return true;
  const ClsAppContexto &e = ClsAppContexto::atual();
  auto corta = [](const QString &t, int n) { return semApostrofo(t.left(n)); };
  const QString hoje = Sessao::atual().relogio->hoje().toString(QStringLiteral("yyyy-MM-dd"));
  return corre(c,
               s("INSERT INTO QPessoal (IdEmp, NomeEmp, MoradaEmp, LocaEmp, CpostalEmp, LPostalEmp, CAEEmp, NCTREmp, "
                 "ControloUser, Registo, ControloData) VALUES (1, ?, ?, ?, ?, ?, ?, ?, 'SYS', ?, ?)"),
               erro,
               {corta(e.AppEmpresa(), 60), corta(e.AppEmpMorada(), 40), corta(e.AppEmpLocal(), 20),
                corta(e.AppEmpCPostal(), 8), corta(e.AppEmpCPostal().trimmed().mid(8), 20), corta(e.AppEmpCAE(), 5),
                corta(CV2004RotinasBase::TiraEspacos(e.AppEmpNCtr()), 9), hoje, hoje});
}

// Carries the rows of a table over into its declared form (a key the older
// layout lacked, numbered by the engine in `ordem`), every column both forms
// share kept.
bool reconstroi(DbConnection &c, const QString &tabela, const QString &ordem, QString &erro) {
  const TableDef *t = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(tabela);
  QStringList antigas;
  if (!t || !MotorActualizacao::colunasDe(c, tabela, antigas)) {
    erro = t ? c.lastError() : QStringLiteral("a tabela %1 não está declarada").arg(tabela);
    return false;
  }
  const DbDialect &d = c.dialect();
  QStringList comuns;
  for (const ColumnDef &col : t->columns)
    if (col.type != ColumnType::Identity && antigas.contains(col.name, Qt::CaseInsensitive))
      comuns << d.quoteIdentifier(col.name);
  const QString copia = QStringLiteral("Tmp%1").arg(tabela);
  const QString lista = comuns.join(QStringLiteral(", "));
  if (!corre(
          c,
          QStringLiteral("CREATE TEMPORARY TABLE %1 AS SELECT %2 FROM %3").arg(copia, lista, d.quoteIdentifier(tabela)),
          erro) ||
      !corre(c, QStringLiteral("DROP TABLE %1").arg(d.quoteIdentifier(tabela)), erro))
    return false;
  for (const QString &sql : SchemaCatalogue::createStatements(*t, d))
    if (!corre(c, sql, erro))
      return false;
  return corre(c,
               QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM %3 ORDER BY %4")
                   .arg(d.quoteIdentifier(tabela), lista, copia, ordem),
               erro) &&
         corre(c, QStringLiteral("DROP TABLE %1").arg(copia), erro);
}

// Step 17: the participations get their numbered key, and each existing
// slip line its kind and real code, read from the line's code (and, for an
// absence, from the absence type whose description the line's holds).
bool informacaoRecibos(DbConnection &c, const QStringList &faltava, QString &erro) {
  if (faltouColuna(faltava, "FormacaoPessoa", "IdPartAccao") &&
      !reconstroi(c, QStringLiteral("FormacaoPessoa"), QStringLiteral("IdAccao, IdPessoa"), erro))
    return false;
  // Each line's kind by its code, in one pass (the codes' forms exclude one
  // another): income tax, Segurança Social, absence, the deduction codes
  // "Z...", holidays.
  if (faltouColuna(faltava, "LinhasRecibos", "TipoDescontoLinha") &&
      !corre(c,
             s("UPDATE LinhasRecibos SET TipoDescontoLinha = CASE WHEN CodRemLinha = 'I.R.S.' THEN 1 WHEN CodRemLinha "
               "= 'S.S.' THEN 2 WHEN CodRemLinha = 'F' THEN 3 WHEN CodRemLinha = 'FF' THEN 5 ELSE 4 END WHERE "
               "TipoRemLinha = 1 AND (CodRemLinha IN ('I.R.S.', 'S.S.', 'F', 'FF') OR CodRemLinha LIKE 'Z%')"),
             erro))
    return false;
  if (!faltouColuna(faltava, "LinhasRecibos", "CodRemRealLinha"))
    return true;
  // The real code: a deduction's without its "Z", a remuneration's its own.
  if (!corre(c,
             s("UPDATE LinhasRecibos SET CodRemRealLinha = CASE WHEN TipoRemLinha = 0 THEN CodRemLinha ELSE "
               "SUBSTR(CodRemLinha, 2, 8) END WHERE TipoRemLinha = 0 OR (TipoRemLinha = 1 AND CodRemLinha LIKE 'Z%')"),
             erro))
    return false;
  QList<std::pair<QString, QString>> faltas;
  {
    const QString leitura = s("SELECT CodTipoFalta, DescTipoFalta FROM TipoFalta ORDER BY IdTipoFalta");
    QSqlQuery q;
    if (!c.query(q, leitura)) {
      // The report names the read, as it names a failed update.
      erro = c.lastError();
      if (falhaDoPreenchimento)
        *falhaDoPreenchimento = {3, leitura};
      return false;
    }
    while (q.next())
      faltas.append({q.value(0).toString().trimmed(), q.value(1).toString().trimmed()});
  }
  // The bar, 25 long for the step's columns, grows by one per absence type and
  // moves once for each (the step takes it over from here).
  constexpr int kBarraPasso = 25;
  PassosActualizacao::barraMaximo(kBarraPasso + int(faltas.size()));
  // A line whose description holds several types' ends with the last one's.
  for (const auto &[codigo, descricao] : faltas) {
    if (!corre(c,
               s("UPDATE LinhasRecibos SET CodRemRealLinha = ? WHERE CodRemLinha = 'F' AND TipoRemLinha = 1 AND "
                 "LOWER(DescRemLinha) LIKE LOWER(?)"),
               erro, {semApostrofo(codigo), QStringLiteral("%") + semApostrofo(descricao) + QStringLiteral("%")}))
      return false;
    PassosActualizacao::barraAvanca();
  }
  return true;
}

// Step 12: the menu names an interrupted older run left only in its
// temporary column (the older step copied them there, dropped and made the
// menu name wider, and copied them back) come back into the menu name, made
// anew where that run had dropped it; the temporary column, emptied, is then
// dropped by the step's statements.
bool nomesMenu(DbConnection &c, const QStringList &faltava, QString &erro) {
  if (!faltouColuna(faltava, "Listagens", "TmpNome"))
    return true;
  QStringList cols;
  if (!MotorActualizacao::colunasDe(c, QStringLiteral("Listagens"), cols)) {
    erro = c.lastError();
    return false;
  }
  const DbDialect &d = c.dialect();
  if (!cols.contains(QStringLiteral("NomeMenuListagem"), Qt::CaseInsensitive)) {
    const TableDef *t = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("Listagens"));
    const ColumnDef *nome = t ? t->column(QStringLiteral("NomeMenuListagem")) : nullptr;
    if (!nome) {
      erro = QStringLiteral("a coluna Listagens.NomeMenuListagem não está declarada");
      return false;
    }
    if (!corre(c,
               QStringLiteral("ALTER TABLE Listagens ADD COLUMN %1").arg(SchemaCatalogue::columnSql(*nome, d, false)),
               erro))
      return false;
  }
  return corre(c,
               s("UPDATE Listagens SET NomeMenuListagem = TmpNome WHERE (NomeMenuListagem IS NULL OR "
                 "NomeMenuListagem = '') AND TmpNome IS NOT NULL"),
               erro) &&
         corre(c, s("UPDATE Listagens SET TmpNome = NULL"), erro);
}

} // namespace

bool vencimentosDiaHora(Money base, Money horasSemana, Money horasDia, int decimais, Vencimentos &v) {
  v = {};
  if (horasSemana <= Money())
    return true;
  const Fracao hora = Fracao(base) * Fracao::deInteiro(12) / (Fracao(horasSemana) * Fracao::deInteiro(52));
  const std::optional<Money> h = hora.arredondado(decimais, Money::Rounding::HalfEven);
  if (!h)
    return false;
  const std::optional<Money> d = (Fracao(*h) * Fracao(horasDia)).arredondado(decimais, Money::Rounding::HalfEven);
  if (!d)
    return false;
  v.hora = *h;
  v.dia = *d;
  return true;
}

namespace {

// Step 3: the listings' users and their configurable columns.
PassoActualizacao passoListas() {
  SchemaStep o = ops().addTable(s("UserLista"));
  colunas(o, "Listagens", {"ConfListagem", "TodosListagem", "TemListagem"});
  // Open to every user and of no kind by default on the embedded engine, no
  // default on the server; the listings there open to all, without a layout
  // (a fill, after the step's statements). The step moves its own bar: once
  // for each column, for the users' table and its index, and for the fill.
  PassoActualizacao listas =
      passo(3, "Listagens Configuráveis", o, {}, [](DbConnection &c, const QStringList &faltava, QString &erro) {
        if (faltouTabela(faltava, "UserLista") && !avancaBarra(2)(c, erro))
          return false;
        QStringList sets;
        if (faltouColuna(faltava, "Listagens", "TodosListagem"))
          sets << QStringLiteral("TodosListagem = 1");
        if (faltouColuna(faltava, "Listagens", "TemListagem"))
          sets << QStringLiteral("TemListagem = 0");
        return (sets.isEmpty() ||
                corre(c, QStringLiteral("UPDATE Listagens SET ") + sets.join(QStringLiteral(", ")), erro)) &&
               avancaBarra(1)(c, erro);
      });
  listas.antes = [](DbConnection &c, const QStringList &faltava, QString &erro) {
    // The layout first, so that the three come in their order.
    return comPadroes(c,
                      {{"Listagens", "ConfListagem", "", ""},
                       {"Listagens", "TodosListagem", "1", ""},
                       {"Listagens", "TemListagem", "0", ""}},
                      faltava, erro, true);
  };
  return listas;
}

// Steps 0 to 10: the slip types to the holidays' day marks.
void passosIniciais(QList<PassoActualizacao> &r) {
  SchemaStep o = ops();
  colunas(o, "Recibos", {"TipoRecibo", "IgnoraFaltas", "IgnoraDescontos", "ObsMapaSS", "DescricaoRecibo"});
  colunas(o, "RecibosReclass", {"TipoRecibo", "IgnoraFaltas", "IgnoraDescontos"});
  colunas(o, "CodRemuneracoes", {"Interno", "DeclaracaoIRS"});
  r << passo(0, "Tipo de Recibos", o,
             {{"Recibos", "TipoRecibo", "0"},
              {"Recibos", "IgnoraFaltas", "0"},
              {"Recibos", "IgnoraDescontos", "0"},
              {"RecibosReclass", "TipoRecibo", "0"},
              {"RecibosReclass", "IgnoraFaltas", "0"},
              {"RecibosReclass", "IgnoraDescontos", "0"},
              {"CodRemuneracoes", "Interno", "0"},
              {"CodRemuneracoes", "DeclaracaoIRS", "0"}},
             textosRecibos);
  r.last().antes = camposRecibos;

  // The accounts' table without the columns steps 15, 22 and 61 bring. Its
  // bar moves 19 times of its 23: four where the earlier table and paying
  // accounts would be dropped (they are kept, or there are none), once for
  // the table and once for each of its eight columns (one statement makes
  // them), once for each paying account added, and once for each table whose
  // paying accounts are set to 0 (their declared default).
  o = ops()
          .addTableWithout(s("Conta"), {s("TpFileConta"), s("CodMovConta"), s("CTB1Conta"), s("CTB2Conta"),
                                        s("IBANConta"), s("SwiftConta")})
          .code(avancaBarra(9));
  for (const char *t : {"Funcionario", "Recibos", "RecibosReclass"})
    o.addColumn(s(t), s("IdContaB")).code(avancaBarra(1));
  PassoActualizacao conta =
      passo(1, "Conta de Pagamento", o,
            {{"Funcionario", "IdContaB", "0"}, {"Recibos", "IdContaB", "0"}, {"RecibosReclass", "IdContaB", "0"}},
            [](DbConnection &c, const QStringList &, QString &erro) { return avancaBarra(3)(c, erro); });
  conta.antes = [](DbConnection &c, const QStringList &, QString &erro) { return avancaBarra(4)(c, erro); };
  r << conta;

  // The transfers without the file type and the meal-card mark steps 22 and 60 bring.
  o = ops()
          .addTableWithout(s("ExportMaster"), {s("TpFileExport"), s("CRefExport")})
          .addTable(s("ExportDetail"))
          .addColumn(s("Recibos"), s("ExportRec"));
  r << passo(2, "Controlo de Exportações", o, {{"Recibos", "ExportRec", "0"}});

  r << passoListas();

  // The print models without the printer step 19 brings. The step moves its
  // bar itself, from 0: once for the table (an older one's code), once for
  // each of its two indexes and once for each of the two built-in models.
  // A table that had no code gives each of its models its key as text for
  // code (the keys are unique, and so are their texts) before the code is
  // closed to no value.
  SchemaOperation codigo;
  codigo.kind = SchemaOperation::Kind::AddColumn;
  codigo.table = s("Modelos");
  codigo.name = s("CodModelo");
  codigo.sql = s("UPDATE Modelos SET CodModelo = CAST(IdModelo AS VARCHAR(10))");
  o = ops()
          .code(barraTomada)
          .addTableWithout(s("Modelos"), {s("ImpressoraModelo")})
          .add(codigo)
          .code(avancaBarra(2))
          .addIndex(s("Modelos"), s("ChkSeg_Modelos"))
          .code(avancaBarra(1));
  r << passo(4, "Modelos de Recibos", o, {}, [](DbConnection &c, const QStringList &faltava, QString &erro) {
    return modelosPadrao(c, faltava, erro) && avancaBarra(2)(c, erro);
  });

  r << passo(5, "Cadastro Pessoal", ops().addTable(s("Cadastro")).addColumn(s("Funcionario"), s("ExameMedicoPessoa")));

  r << passo(6, "Acertos de S.Social", ops().addColumn(s("ResumoRecibo"), s("AcertoSS")),
             {{"ResumoRecibo", "AcertoSS", "0"}});

  o = ops();
  colunas(o, "Funcionario", {"HorasMesPessoa"});
  colunas(o, "Recibos", {"HorasMes", "DiasMes"});
  colunas(o, "RecibosReclass", {"HorasMes", "DiasMes", "Origem"});
  colunas(o, "HorasRecibo", {"HorasMesPessoa", "DiasMesPessoa"});
  colunas(o, "CodRemuneracoes", {"VALREF", "DivisorRem"});
  colunas(o, "RemReciboRecl", {"VALREF"});
  // The slips' hours records get their month's hours (0), not its days:
  // those stay unknown on the records made before.
  r << passo(
      7, "Vencimentos Dia/Hora", o,
      {{"Funcionario", "HorasMesPessoa", "0"},
       {"Recibos", "HorasMes", "0"},
       {"Recibos", "DiasMes", "(SELECT F.DiasMensaisFunc FROM Funcionario F WHERE F.IdPessoa = Recibos.IdPessoa)"},
       {"RecibosReclass", "HorasMes", "0"},
       {"RecibosReclass", "DiasMes",
        "(SELECT F.DiasMensaisFunc FROM Funcionario F WHERE F.IdPessoa = RecibosReclass.IdPessoa)"},
       {"RecibosReclass", "Origem", "0"},
       {"HorasRecibo", "HorasMesPessoa", "0"},
       {"HorasRecibo", "DiasMesPessoa", "NULL"},
       {"CodRemuneracoes", "VALREF", "0"},
       {"CodRemuneracoes", "DivisorRem", "0"},
       {"RemReciboRecl", "VALREF", "0"}},
      vencimentos);

  // The reclassified lines carry the mark as the lines kept for
  // reclassification do.
  r << passo(9, "Controlo V.Negativos",
             ops().addColumn(s("Reclassificado"), s("NegRem")).addColumn(s("RemReciboRecl"), s("NegRem")),
             {{"Reclassificado", "NegRem", "0"}, {"RemReciboRecl", "NegRem", "0"}});

  // Needed while the holidays keep their predefined month.
  PassoActualizacao ferias =
      passo(10, "Férias e Faltas", ops().dropColumn(s("Ferias"), s("MesPreDefinido")), {}, feriasFaltas);
  ferias.antes = feriasFaltasAntes;
  r << ferias;
}

// Step 15: the accounts integration.
PassoActualizacao passoIntegracao() {
  // The integration moves its bar itself, from 0: once for each table whose
  // accounts it adds (the sixteen first), once for each of its four tables,
  // four times for their defaults (the columns' declared ones) and once for
  // the fill.
  SchemaStep o = ops().code(barraTomada);
  const std::pair<const char *, const char *> contas[] = {{"AgenciaBanco", "AgenciaBanco"},
                                                          {"Conta", "Conta"},
                                                          {"LocalTrabalho", "LocalTrabalho"},
                                                          {"CCusto", "CCusto"},
                                                          {"CentroAnalitico", "CentroAnalitico"},
                                                          {"ClasseRem", "ClasseRem"},
                                                          {"Estabelecimento", "Estabelecimento"},
                                                          {"Profissoes", "Profissao"},
                                                          {"Seccao", "Seccao"},
                                                          {"SegSocial", "SegSocial"},
                                                          {"Sindicato", "Sindicato"},
                                                          {"CRSS", "CRSS"},
                                                          {"Banco", "Banco"}};
  for (const auto &[tabela, sufixo] : contas) {
    for (const char *n : {"CTB1", "CTB2"})
      o.addColumn(s(tabela), s(n) + s(sufixo));
    o.code(avancaBarra(1));
  }
  colunas(o, "CodRemuneracoes",
          {"GeralCtb1CodRem", "GeralCtb2CodRem", "AnaCtb1CodRem", "AnaCtb2CodRem", "OrcCtb1CodRem", "OrcCtb2CodRem"});
  o.code(avancaBarra(1));
  colunas(o, "Funcionario", {"CTB1Pessoa", "CTB2Pessoa", "CTB3Pessoa", "CTB4Pessoa"});
  o.code(avancaBarra(1));
  colunas(o, "Recibos", {"IntegradoRecibo"});
  o.code(avancaBarra(1));
  for (const char *t : {"IntINFO", "IntCTB", "IntERRO", "IntDef"})
    o.addTable(s(t)).code(avancaBarra(1));
  o.code(avancaBarra(4));
  PassoActualizacao integracao = passo(15, "Integrações na Contabilidade", o, {{"Recibos", "IntegradoRecibo", "0"}});
  integracao.tabelaMarca = s("IntDef");
  integracao.colunaMarca = s("GeralSSCustoInt");
  const PassoActualizacao::Movimento preencheIntegracao = integracao.preenche;
  integracao.preenche = [preencheIntegracao](DbConnection &c, const QStringList &faltava, QString &erro) {
    return preencheIntegracao(c, faltava, erro) && avancaBarra(1)(c, erro);
  };
  return integracao;
}

// Steps 11 to 18: the social balance to the external workers.
void passosSeguintes(QList<PassoActualizacao> &r) {
  SchemaStep o = ops();
  colunas(o, "Funcionario", {"BSQualificacaoPessoa", "ValidaPessoa", "NomeAbrevPessoa", "ContaPocProc", "ContaPocPag"});
  colunas(o, "Contrato", {"QPContrato", "BSContrato"});
  // The qualification and the completeness flag default to 0 where the step
  // adds them (the qualification 0 on every employee there).
  PassoActualizacao balanco = passo(11, "Dados p/ Balanço Social", o,
                                    {{"Funcionario", "ValidaPessoa",
                                      "CASE WHEN IdTabIRS = 0 OR IdSegSocial = 0 OR IdStatus = 0 OR SexoPessoa = 0 OR "
                                      "DiasMensaisFunc = 0 THEN 0 ELSE 1 END"},
                                     {"Contrato", "QPContrato", "0"},
                                     {"Contrato", "BSContrato", "0"}},
                                    nomesAbreviados);
  balanco.antes = [](DbConnection &c, const QStringList &faltava, QString &erro) {
    return comPadroes(c, {{"Funcionario", "BSQualificacaoPessoa", "0", "0"}, {"Funcionario", "ValidaPessoa", "0", "0"}},
                      faltava, erro);
  };
  r << balanco;

  // Also needed while an interrupted older run left its temporary column.
  // The classes' account columns are step 15's.
  o = ops().addTableWithout(s("ClasseRem"), {s("CTB1ClasseRem"), s("CTB2ClasseRem")});
  colunas(o, "CodRemuneracoes", {"RemParaSeguro", "IdClasseRem"});
  o.dropColumn(s("Listagens"), s("TmpNome")).widenColumn(s("Listagens"), s("NomeMenuListagem"));
  PassoActualizacao ajustes = passo(
      12, "Ajustes Gerais", o, {{"CodRemuneracoes", "RemParaSeguro", "1"}, {"CodRemuneracoes", "IdClasseRem", "0"}});
  ajustes.antes = nomesMenu;
  r << ajustes;

  o = tabelasCenso2002();
  colunas(o, "Estabelecimento", {"CAEEstabelecimento", "NSSEstabelecimento", "LPostalEstabelecimento", "IdFreg"});
  colunas(o, "CategoriaProf", {"CodIRCTCategoria"});
  r << passo(13, "Quadro Pessoal 2002", o, {{"Estabelecimento", "IdFreg", "0"}}, quadroPessoal);

  r << passo(14, "Acções de Formação",
             ops().addTable(s("Formacao")).addTable(s("FormacaoPessoa")).addColumn(s("FormacaoPessoa"), s("IdAccao")));

  r << passoIntegracao();

  o = ops();
  colunas(o, "TipoFalta", {"BSTipoFalta", "Cl1BSTipoFalta", "Cl2BSTipoFalta", "InfoAssTipoFalta"});
  colunas(o, "Paises", {"BSPais"});
  colunas(o, "HabilLiterarias", {"BSHabili"});
  colunas(o, "Funcionario", {"BSSaida", "BSHorario", "BSPromocao"});
  r << passo(16, "Balanço Social v2.0", o,
             {{"Funcionario", "BSHorario", "0"},
              {"Funcionario", "BSPromocao", "0"},
              {"Funcionario", "BSSaida", "0"},
              {"HabilLiterarias", "BSHabili", "0"},
              {"Paises", "BSPais", "0"},
              {"TipoFalta", "BSTipoFalta", "0"},
              {"TipoFalta", "Cl1BSTipoFalta", "0"},
              {"TipoFalta", "Cl2BSTipoFalta", "0"},
              {"TipoFalta", "InfoAssTipoFalta", "0"}});

  o = ops();
  const char *lugares[] = {"IdCategoria", "IdContrato",  "IdTipoFunc",        "IdEstabelecimento",
                           "IdSeccao",    "IdProfissao", "IdCentroAnalitico", "IdSituacaoProf"};
  QList<Inicial> zeros17;
  for (const char *c : lugares) {
    o.addColumn(s("Recibos"), s(c));
    zeros17.append({"Recibos", c, "0"});
  }
  colunas(o, "LinhasRecibos", {"TipoDescontoLinha", "TRealHorasLinha", "TRealDiasLinha", "CodRemRealLinha"});
  zeros17 << Inicial{"LinhasRecibos", "TipoDescontoLinha", "0"} << Inicial{"LinhasRecibos", "TRealHorasLinha", "0"}
          << Inicial{"LinhasRecibos", "TRealDiasLinha", "0"};
  // The participations' key is no column to add to a table with rows: its
  // marker has the table carried over into its declared form.
  PassoActualizacao informacao = passo(17, "Informação de Recibos (v5.1.22)", o, zeros17, informacaoRecibos);
  informacao.tabelaMarca = s("FormacaoPessoa");
  informacao.colunaMarca = s("IdPartAccao");
  r << informacao;

  o = ops();
  const char *externos[] = {"ExternaPessoa", "SujIvaPessoa", "RetIRSPessoa", "R25IRSPessoa",
                            "R50IRSPessoa",  "TxIVAPessoa",  "TxIRSPessoa",  "ObsExternaPessoa"};
  QList<Inicial> zeros18;
  for (const char *t : {"Funcionario", "Recibos"})
    for (const char *c : externos) {
      o.addColumn(s(t), s(c));
      if (qstrcmp(c, "ObsExternaPessoa") != 0)
        zeros18.append({t, c, "0"});
    }
  colunas(o, "ResumoRecibo", {"TotalIVA", "TotalSujIVA"});
  colunas(o, "LinhasRecibos", {"SujIVA"});
  colunas(o, "CodRemuneracoes", {"SIVA"});
  zeros18 << Inicial{"ResumoRecibo", "TotalIVA", "0"} << Inicial{"ResumoRecibo", "TotalSujIVA", "0"}
          << Inicial{"LinhasRecibos", "SujIVA", "0"} << Inicial{"CodRemuneracoes", "SIVA", "0"};
  r << passo(18, "Faltas/Férias (v5.1.26)", o, zeros18);
}

} // namespace

QList<PassoActualizacao> passos() {
  QList<PassoActualizacao> r;
  passosIniciais(r);
  passosSeguintes(r);
  // Each step's bar length; step 0 tells its progress under the bar alone.
  static const QMap<int, int> barras = {{0, -1},  {1, 23},  {2, 33},  {3, 7},   {4, 7},   {5, 10},
                                        {6, 7},   {7, 30},  {9, 4},   {10, 7},  {11, 10}, {12, 10},
                                        {13, 10}, {14, 10}, {15, 25}, {16, 25}, {17, 25}, {18, 25}};
  // The personnel register, the Segurança Social adjustment, the general
  // adjustments, the 2002 census and the training show theirs at 0 throughout.
  static const QList<int> paradas = {5, 6, 12, 13, 14};
  for (PassoActualizacao &p : r) {
    p.barra = barras.value(p.indice, p.barra);
    p.barraParada = paradas.contains(p.indice);
  }
  return r;
}

} // namespace PassosSerie1
