#include "cls08AltBD.h"

#include "ListaPassos.h"
#include "ListagensAntigas.h"
#include "MotorActualizacao.h"
#include "PassosSerie2.h"
#include "core/RotinasMensagem.h"
#include "platform/db/DbConnection.h"

namespace {

QString s(const char *t) {
  return QString::fromUtf8(t);
}

// Whether the table has the column; a probe that cannot be made counts as a missing column.
bool temColuna(DbConnection &cn, const char *tabela, const char *coluna) {
  QStringList colunas;
  if (!MotorActualizacao::colunasDe(cn, s(tabela), colunas))
    return false;
  return colunas.contains(s(coluna), Qt::CaseInsensitive);
}

// The accounting items by which the accounts are grouped. A code names one
// item: an empty code is a code like any other, so two items cannot share it.
TableDef tabelaContaItem() {
  TableDef t;
  t.name = s("ContaItem");
  t.identity(s("IdItem"))
      .col(s("CodItem"), ColumnType::Text, 10, s("''"), true)
      .col(s("DescItem"), ColumnType::Text, 50)
      .col(s("ObsItem"), ColumnType::Text, 500)
      .control()
      .index(s("ChaveSegContaItem"), {s("CodItem")}, true);
  return t;
}

// Gives every row the value in those of the columns the step brought; a
// column that was there keeps what it holds.
PassoActualizacao::Movimento preencheNovas(const QString &tabela, const QStringList &colunas, int valor) {
  return [=](DbConnection &c, const QStringList &faltava, QString &erro) {
    for (const QString &coluna : colunas) {
      if (!faltava.contains(QStringLiteral("coluna %1.%2").arg(tabela, coluna)))
        continue;
      if (!c.exec(QStringLiteral("UPDATE %1 SET %2 = %3").arg(tabela, coluna).arg(valor))) {
        erro = c.lastError();
        return false;
      }
    }
    return true;
  };
}

const char *const kItensConta[] = {"IdQ1Conta", "IdQ2Conta", "IdQ3Conta", "IdQ4Conta"};

} // namespace

cls08AltBD::cls08AltBD(DatabaseKind kind) : kind_(kind) {}
cls08AltBD::~cls08AltBD() = default;

int cls08AltBD::TempoConn() {
  if (tempoConn_ < 120)
    tempoConn_ = 120;
  return tempoConn_;
}

const SchemaCatalogue &cls08AltBD::catalogoItens() {
  static const SchemaCatalogue cat = [] {
    SchemaCatalogue c = SchemaCatalogue::of(DatabaseKind::CompanyYear);
    c.declare(tabelaContaItem());
    // The item each account belongs to, one per grouping level; 0 for none.
    TableDef t;
    for (const char *coluna : kItensConta)
      t.col(s(coluna), ColumnType::Integer, 0, s("0"));
    c.extend(s("Conta"), t.columns);
    return c;
  }();
  return cat;
}

const SchemaCatalogue &cls08AltBD::catalogoUtilizadores() {
  static const SchemaCatalogue cat = [] {
    SchemaCatalogue c = SchemaCatalogue::of(DatabaseKind::Main);
    // The columns as this step brings them: notes 500 wide, both flags on by default.
    if (const TableDef *u = c.table(s("Users"))) {
      TableDef t = *u;
      for (ColumnDef &col : t.columns)
        if (col.name == QLatin1String("ObsUsr"))
          col.size = 500;
        else if (col.name == QLatin1String("ActivoUsr") || col.name == QLatin1String("LivrePwdUsr")) {
          col.defaultSql = s("1");
          col.embeddedDefaultSql.clear();
        }
      c.add(t);
    }
    return c;
  }();
  return cat;
}

PassoActualizacao cls08AltBD::utilizadores() {
  PassoActualizacao p;
  p.legenda = s("Dados de Utilizadores");
  p.operacoes = SchemaStep(0, QString());
  for (const char *c : {"ActivoUsr", "LivrePwdUsr", "EmailUsr", "ObsUsr"})
    p.operacoes.addColumn(s("Users"), s(c));
  p.tabelaMarca = s("Users");
  p.colunaMarca = s("EmailUsr");
  // Both flags on for every user where the step brought them; flags already
  // there keep what the users' window set.
  p.preenche = preencheNovas(s("Users"), {s("ActivoUsr"), s("LivrePwdUsr")}, 1);
  return p;
}

PassoActualizacao cls08AltBD::itensMaster() {
  PassoActualizacao p;
  p.legenda = s("Itens de Contas");
  // Items of an earlier form are completed in place, or rebuilt with their
  // rows when they lack their key: never dropped with what they hold.
  p.operacoes = SchemaStep(0, QString());
  PassosSerie2::tabela(p.operacoes, catalogoItens(), s("ContaItem")).addIndex(s("ContaItem"), s("ChaveSegContaItem"));
  p.tabelaMarca = s("ContaItem");
  p.colunaMarca = s("IdItem");
  p.antes = [](DbConnection &c, const QStringList &, QString &erro) {
    return PassosSerie2::reconstroi(c, tabelaContaItem(), erro);
  };
  return p;
}

PassoActualizacao cls08AltBD::contaItem() {
  PassoActualizacao p;
  p.legenda = s("Itens das Contas");
  p.operacoes = SchemaStep(0, QString());
  for (const char *coluna : kItensConta)
    p.operacoes.addColumn(s("Conta"), s(coluna));
  p.tabelaMarca = s("Conta");
  p.colunaMarca = s("IdQ1Conta");
  // Every account there belongs to no item yet.
  p.preenche = preencheNovas(s("Conta"), {s("IdQ1Conta"), s("IdQ2Conta"), s("IdQ3Conta"), s("IdQ4Conta")}, 0);
  return p;
}

DbConnection *cls08AltBD::prepara(QString &erro) {
  AdoCn.reset();
  AdoCn = DbConnection::open(ConnectionString, DbTimeouts{TempoConn(), TempoConn()}, &erro);
  return AdoCn.get();
}

bool cls08AltBD::corre(const SchemaCatalogue &cat, const PassoActualizacao &p, const QString &designacao, int execucoes,
                       bool comMensagem, const QList<int> &posicoes) {
  QString erro;
  DbConnection *cn = prepara(erro);
  return correEm(cn, erro, cat, p, designacao, execucoes, comMensagem, {}, posicoes);
}

bool cls08AltBD::correEm(DbConnection *cn, const QString &erro, const SchemaCatalogue &cat, const PassoActualizacao &p,
                         const QString &designacao, int execucoes, bool comMensagem,
                         const std::function<void()> &anuncia, const QList<int> &posicoes) {
  if (OnBegin && !anuncia)
    OnBegin(12, designacao);
  auto falha = [&](MotorActualizacao::Fase fase, const QString &instrucao, const QString &motivo) {
    const QString info = MotorActualizacao::textoFase(fase, true) + instrucao;
    if (comMensagem)
      Mensagem = info;
    if (OnError)
      OnError(info, motivo);
    if (comMensagem)
      Mensagem += QStringLiteral("( ") + motivo + QLatin1Char(')');
    if (OnStop)
      OnStop(false);
    return false;
  };
  // A connection that cannot be opened fails the first statement of the structure.
  if (!cn)
    return falha(MotorActualizacao::Fase::Criar, QString(), erro);
  int executadas = 0;
  const auto executa = [this, &executadas](int n) {
    for (int i = 0; i < n && OnExecute; ++i, ++executadas)
      OnExecute();
  };
  PassoActualizacao passo = p;
  std::function<void()> avanca;
  qsizetype feitas = 0;
  if (!posicoes.isEmpty()) {
    // Before the transaction, then after each group of the step's
    // statements, as each operation is applied.
    executa(posicoes.first());
    passo.barraPorOperacao = true;
    avanca = [&] { executa(posicoes.value(++feitas)); };
  }
  const MotorActualizacao::Resultado r = MotorActualizacao::executa(*cn, cat, passo, avanca);
  if (!r.ok)
    return falha(r.fase, r.instrucao.isEmpty() ? p.legenda : r.instrucao, r.erro);
  if (anuncia)
    anuncia();
  // A step found done under its lock ran none of its groups: its events all the same.
  for (int n : posicoes)
    execucoes += n;
  executa(execucoes - executadas);
  if (OnStop)
    OnStop(true);
  return true;
}

const PassoActualizacao *cls08AltBD::passoDe(int indiceAno, int indicePrincipal) const {
  const int indice = kind_ == DatabaseKind::Main ? indicePrincipal : indiceAno;
  for (const PassoActualizacao &p : PassosActualizacao::de(kind_))
    if (p.indice == indice)
      return &p;
  return nullptr;
}

bool cls08AltBD::correPasso(int indiceAno, int indicePrincipal, const QString &designacao, const QList<int> &posicoes) {
  // The main database keeps no e-mail lists: nothing to do there.
  const PassoActualizacao *p = passoDe(indiceAno, indicePrincipal);
  return !p || corre(SchemaCatalogue::of(kind_), *p, designacao, 0, false, posicoes);
}

// Each step raises OnExecute once where its drops would have been, then after
// each group of its statements. The defaults come with the columns and tables
// that carry them, and each table's indexes with the table, so their events
// follow the last column or table added.
bool cls08AltBD::FazActLayout(const QString &designacao) {
  // The four columns; their defaults; the existing views' values (the defaults').
  return correPasso(39, 5, designacao, {1, 0, 0, 0, 3});
}

bool cls08AltBD::FazActCriarGraficos(const QString &designacao) {
  // Graficos; UserGraf; the defaults; the two unique indexes.
  return correPasso(48, 7, designacao, {1, 1, 4});
}

bool cls08AltBD::FazActCriarListaEmial(const QString &designacao) {
  // ListaMail; its default; its index.
  return correPasso(62, -1, designacao, {1, 3});
}

bool cls08AltBD::FazActListagens(const QString &designacao) {
  QString erro;
  DbConnection *cn = prepara(erro);
  if (!cn) {
    QString m = QStringLiteral("FALHA AO PREPARAR ACTUALIZAÇÃO");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    return false;
  }
  // The listings tables the database holds, and the first of them still without the 2006 message column.
  bool algum = false;
  bool listagens = false;
  QString porFazer;
  for (const char *tabela : {"Listagens", "Mapas", "ListaMapas", "ListaCFG"}) {
    if (!temColuna(*cn, tabela, "NumListagem"))
      continue;
    algum = true;
    listagens = listagens || qstrcmp(tabela, "Listagens") == 0;
    if (porFazer.isEmpty() && !temColuna(*cn, tabela, "MsgListagem"))
      porFazer = s(tabela);
  }
  // No listings table: nothing to do, nothing to tell.
  if (!algum)
    return true;
  // Each table announced with its older listings' conversion, the last one's
  // stop being the step's own.
  const QList<ListagensAntigas::Anuncio> tabelas = ListagensAntigas::anuncios(*cn);
  const auto anuncia = [this, tabelas] {
    for (qsizetype i = 0; i < tabelas.size(); ++i) {
      const ListagensAntigas::Anuncio &t = tabelas.at(i);
      if (OnBegin)
        OnBegin(12, QStringLiteral("Actualizar tabela:") + t.tabela);
      for (int n = 0; n < 4 && OnExecute; ++n)
        OnExecute();
      if (OnStop)
        OnStop(true);
      if (t.antigas > 0 && OnBegin)
        OnBegin(t.antigas, QStringLiteral("Converter:") + t.tabela);
      for (int n = 0; n < t.antigas && OnExecute; ++n)
        OnExecute();
      if (OnStop)
        OnStop(true);
      if (i + 1 < tabelas.size() && OnStop)
        OnStop(true);
    }
  };
  if (listagens) {
    const PassoActualizacao *passo = passoDe(40, 6);
    if (porFazer.isEmpty() ||
        MotorActualizacao::sonda(*cn, SchemaCatalogue::of(kind_), *passo).estado != MotorActualizacao::Estado::Feito)
      return correEm(cn, erro, SchemaCatalogue::of(kind_), *passo, designacao, 0, false, anuncia);
  }
  // The older tables only (the listings table already of the 2006 form, or
  // missing): the listings step's conversion alone, marked by the first of
  // them it completes.
  PassoActualizacao p;
  p.indice = 40;
  p.legenda = designacao;
  p.tabelaMarca = porFazer;
  p.colunaMarca = s("MsgListagem");
  p.preenche = passoDe(40, 6)->preenche;
  p.falhaPreenche = passoDe(40, 6)->falhaPreenche;
  return correEm(cn, erro, SchemaCatalogue::of(kind_), p, designacao, 0, false, anuncia);
}

bool cls08AltBD::FazActUtilizadores(const QString &designacao) {
  // Where the drops would have been; after each column; after the defaults (with the last column).
  return corre(catalogoUtilizadores(), utilizadores(), designacao, 0, false, {1, 1, 1, 1, 2});
}

bool cls08AltBD::FazActItensMaster(const QString &designacao) {
  return corre(catalogoItens(), itensMaster(), designacao, 4, true);
}

bool cls08AltBD::FazActContaItem(const QString &designacao) {
  return corre(catalogoItens(), contaItem(), designacao, 7, true);
}

bool cls08AltBD::NecessitaActLayout(DbConnection &cn) {
  return !temColuna(cn, "Layout", "OffLayout");
}

bool cls08AltBD::NecessitaActListagens(DbConnection &cn) {
  return !temColuna(cn, "Listagens", "MsgListagem");
}

bool cls08AltBD::NecessitaActListaProd(DbConnection &cn) {
  return !temColuna(cn, "Mapas", "MsgListagem");
}

bool cls08AltBD::NecessitaActGraficos(DbConnection &cn) {
  return !temColuna(cn, "Graficos", "NumGraf");
}

bool cls08AltBD::NecessitaActListaEmail(DbConnection &cn) {
  return !temColuna(cn, "ListaMail", "CodLista");
}

bool cls08AltBD::NecessitaActDadosUsr(DbConnection &cn) {
  return !temColuna(cn, "Users", "EmailUsr");
}

bool cls08AltBD::NecessitaActItensMaster(DbConnection *cn) {
  QString erro;
  if (!cn && !(cn = prepara(erro)))
    return true;
  return !temColuna(*cn, "ContaItem", "IdItem");
}

bool cls08AltBD::NecessitaActContaItem(DbConnection *cn) {
  QString erro;
  if (!cn && !(cn = prepara(erro)))
    return true;
  return !temColuna(*cn, "Conta", "IdQ1Conta");
}
