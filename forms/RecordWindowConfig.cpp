#include "RecordWindowConfig.h"

#include "RecordWindowCampos.h"

#include <QSet>

#include <algorithm>

namespace {

// What the year's table windows share: a new card's fixed lists on their first
// item and its look-ups on none; a code looked up without its trailing blanks,
// its leading ones kept, and the list put on the record a typed code found; a
// delete on the card leaves it blank with an empty code, one on the list the
// row before the deleted one current; a move on the card to a row without
// a code leaves the card as it was; a database out of reach opens no window.
void comoTabela(RecordWindowConfig &c) {
  c.comp.moveSemCodigoFica = true;
  c.comp.semLigacaoNaoAbre = true;
  c.comp.listasNoPrimeiroItem = true;
  c.comp.pesquisasVazias = true;
  c.comp.codigoSemEspacosFinais = true;
  c.comp.codigoMoveLista = true;
  c.comp.limpaAposEliminar = true;
  c.comp.eliminaParaAnterior = true;
}

// The reference tables' card: its detail list's tab takes the list's tools.
void comoTabelaComPastas(RecordWindowConfig &c) {
  comoTabela(c);
  c.comp.ferramentasNoDetalhe = true;
}

} // namespace

RecordWindowConfig RecordWindowConfig::De(Predefinicao p) {
  RecordWindowConfig c;
  switch (p) {
  case Predefinicao::Registo:
    break;
  case Predefinicao::RegistoComPastas:
    // Opens on its list, Escape and F5 left to the focused control, Delete
    // anywhere on the list, MOVE keys always on, lists never blank.
    c.comp.abreSempreNaLista = true;
    c.comp.escapeFocaFechar = false;
    c.comp.fechoPerguntaComGravar = true;
    c.comp.f5RefrescaLista = false;
    c.comp.deleteNaJanela = true;
    c.comp.moveSempreActivos = true;
    c.comp.listasNoPrimeiroItem = true;
    break;
  case Predefinicao::TabelaReferencia:
    c.catalogo = DatabaseKind::CompanyYear;
    c.comp.escapeFocaFechar = false;
    c.comp.fechoPerguntaComGravar = true;
    c.mudancaCodigo = MudancaCodigo::Supervisores;
    c.comp.repoeApostrofe = true;
    c.comp.abreSempreNaLista = true; // even an empty table: its list, with NOVO
    c.colunasFixasLista = 2;         // the hidden key and the code stay when the list scrolls sideways
    c.textoConfirmaEliminar = QStringLiteral("Confirma eliminação deste registo.");
    // The table windows' own texts, and nothing chosen stored as -1 (a list) and 0 (a look-up). A list's stored
    // -1 is told as an invalid value at each reading, as any other position no item has.
    c.textos.avisaValorInvalido = true;
    c.textos.avisaSemEscolha = true;
    c.textos.falhaGravar = QStringLiteral("FALHA AO GRAVAR FICHA DE DADOS");
    c.textos.falhaEliminar = QStringLiteral("FALHA INESPERADA AO ELIMINAR REGISTO");
    c.textos.falhaLer = QStringLiteral("FALHA INESPERADA AO PESQUISAR REGISTO");
    c.textos.falhaLista = QStringLiteral("FALHA AO PREPARAR LISTA DE DADOS");
    c.ficha.semEscolhaLista = -1;
    c.ficha.semEscolhaPesquisa = 0;
    comoTabelaComPastas(c);
    // Eliminar on a card a delete left blank, or on a list without rows, asks about a record of no key and
    // deletes nothing.
    c.comp.eliminaFichaLimpa = true;
    // Delete on the list is the card's "&Eliminar": nothing while the card last left that button off
    // (until the card first shows, the button as built, on).
    c.comp.deletePeloBotaoFicha = true;
    c.comp.deleteAntesDaFicha = true;
    c.comp.escapeDetalheBotoes = true;
    c.textos.tituloValorInvalido = QStringLiteral("Corvalume - Zeruvido de Informação Lda"); // the maker's name
    // Leaving unsaved changes: LISTAR, the list group and closing ask OK or
    // Cancel under a stop; the card's "L&ista" and F12 ask with "&Não" first.
    c.comp.perdaOkCancelar = true;
    c.comp.perdaBotaoNao = true;
    break;
  case Predefinicao::TabelaCodigos:
    // Opens on its list when the table has rows, else on a new card; Escape
    // on a clean card goes to "&Fechar"; a new card alone asks nothing on
    // closing; the grid tools in one drop-down key; the list group "Consulta".
    c.catalogo = DatabaseKind::CompanyYear;
    c.mudancaCodigo = MudancaCodigo::Supervisores;
    c.comp.repoeApostrofe = true;
    c.comp.ferramentasEmMenu = true;
    c.legendaGrupoLista = QStringLiteral("Consulta");
    c.legendaCodigo = QStringLiteral("Código :");
    c.itensLista = {QStringLiteral("CARTAO"), QStringLiteral("GRUPO")};
    c.textos.avisaValorInvalido = true;
    comoTabela(c);
    break;
  }
  return c;
}

GridColumn &RecordWindowConfig::colunaLista(const QString &chave, const QString &legenda, int largura,
                                            const QString &descricao, const QString &prefixo, const QString &semValor) {
  colunasExtra << colunaGrelha(chave, legenda, largura, descricao, prefixo, semValor);
  return colunasExtra.last();
}

GridColumn &RecordWindowConfig::colunaCalculada(const QString &chave, const QString &legenda, int largura,
                                                const QString &expressao) {
  GridColumn &c = colunaLista(chave, legenda, largura);
  // Kept in sqlSource until the query is made; the list reads it by its key.
  c.sqlSource = QLatin1Char('(') + expressao + QLatin1Char(')');
  return c;
}

PesquisaCampo &RecordWindowConfig::pesquisaNaLista(const QString &coluna, const PesquisaCampo &p) {
  pesquisasLista << PesquisaLista{coluna, p};
  return pesquisasLista.last().pesquisa;
}

namespace {

// The look-up's description in the list: TipoCampo gives its column this data field.
QString aliasPesquisa(const CampoFicha &c) {
  return c.coluna + QStringLiteral("_Desc");
}

bool calculada(const GridColumn &c) {
  return c.sqlSource.startsWith(QLatin1Char('('));
}

// Whether a look-up gives the list columns, of its own row or through the look-ups joined through it.
bool daLista(const PesquisaCampo &p) {
  if (!p.colunasLista.isEmpty())
    return true;
  for (const PesquisaLista &a : p.atraves)
    if (daLista(a.pesquisa))
      return true;
  return false;
}

// A field whose own list column shows its row's description or code through the join.
bool mostraPesquisa(const CampoFicha &c) {
  return c.colunaLista && c.tipo == CampoFicha::Tipo::Pesquisa &&
         c.pesquisa.naLista != PesquisaCampo::NaLista::Guardado;
}

// A look-up's list columns, then those of the look-ups joined through it.
void colunasDe(const PesquisaCampo &p, QVector<GridColumn> &r) {
  for (const ColunaPesquisa &c : p.colunasLista)
    r << c.grelha;
  for (const PesquisaLista &a : p.atraves)
    colunasDe(a.pesquisa, r);
}

// The joins of the derived query and what it reads through them: each
// look-up under an alias of its own (Lk0, Lk1 ...), joined to the row it
// hangs from by that row's column, a look-up joined through another after it.
struct Juncoes {
  QStringList lidas;
  QString texto;
  int n = 0;

  QString junta(const PesquisaCampo &p, const QString &de, const QString &coluna) {
    const QString alias = QStringLiteral("Lk%1").arg(n++);
    texto += QStringLiteral(" LEFT JOIN %1 AS %2 ON %2.%3 = %4.%5").arg(p.tabela, alias, p.chave, de, coluna);
    for (const ColunaPesquisa &c : p.colunasLista)
      lidas << (c.coluna.isEmpty()
                    ? QStringLiteral("%1.%2 || '-' || %1.%3 AS %4").arg(alias, p.codigo, p.descricao, c.grelha.key)
                    : QStringLiteral("%1.%2 AS %3").arg(alias, c.coluna, c.grelha.key));
    for (const PesquisaLista &a : p.atraves)
      if (daLista(a.pesquisa))
        junta(a.pesquisa, alias, a.coluna);
    return alias;
  }
};

// What is wrong with a look-up's list columns and the look-ups joined through
// it, over the row of table `de` (empty: nothing).
QString erroPesquisa(const SchemaCatalogue &cat, const PesquisaCampo &p, const TableDef *de, const QString &coluna) {
  if (!de || !de->column(coluna))
    return QStringLiteral("A lista junta pela coluna «%1», que a tabela «%2» não tem.")
        .arg(coluna, de ? de->name : QString());
  const TableDef *t = TabelasFicha::tabela(cat.kind(), p.tabela);
  if (!t)
    return QStringLiteral("A lista procura na tabela «%1», que não está declarada.").arg(p.tabela);
  QStringList usadas{p.chave};
  for (const ColunaPesquisa &c : p.colunasLista)
    usadas << (c.coluna.isEmpty() ? QStringList{p.codigo, p.descricao} : QStringList{c.coluna});
  for (const QString &col : usadas)
    if (col.isEmpty() || !t->column(col))
      return QStringLiteral("A lista lê a coluna «%1», que a tabela «%2» não tem.").arg(col, p.tabela);
  for (const PesquisaLista &a : p.atraves)
    if (const QString e = erroPesquisa(cat, a.pesquisa, t, a.coluna); !e.isEmpty())
      return e;
  return QString();
}

} // namespace

QVector<GridColumn> RecordWindowConfig::ColunasLista() const {
  QVector<GridColumn> r;
  if (!colunaId.isEmpty()) {
    GridColumn id = colunaIdLista.value_or(colunaGrelha(colunaId));
    id.key = id.dataField = colunaId;
    // A register whose list is sorted by its ids sorts them as numbers (2 before 10).
    if (colunaOrdemLista == colunaId)
      id.valueType = GridValueType::Integer;
    r << id;
  }
  for (const QString &oculta : colunasOcultasLista)
    r << colunaGrelha(oculta);
  if (!colunaCodigo.isEmpty() && !codigoDaLinha) {
    GridColumn k = codigoLista;
    k.key = k.dataField = colunaCodigo;
    r << k;
  }
  for (const CampoFicha &c : ficha.campos) {
    if (c.colunaLista) {
      GridColumn g = *c.colunaLista;
      TipoCampo::De(c.tipo).colunaLista(c, g);
      r << g;
    }
    if (c.tipo == CampoFicha::Tipo::Pesquisa)
      colunasDe(c.pesquisa, r);
  }
  for (const PesquisaLista &p : pesquisasLista)
    colunasDe(p.pesquisa, r);
  for (GridColumn g : colunasExtra) {
    // A column of the derived query; over a list query of the register's
    // own, the expression is what the column's filter tests.
    if (calculada(g) && sqlLista.isEmpty())
      g.sqlSource.clear();
    r << g;
  }
  return PosicoesPorOmissao(std::move(r));
}

QVector<GridColumn> PosicoesPorOmissao(QVector<GridColumn> colunas) {
  // The columns without a place of their own keep their order; each one with
  // a place then goes there, the lower places first, so that no two columns
  // share a place and the grid's moves give each the place stated.
  QVector<int> ordem, fixas;
  for (int i = 0; i < colunas.size(); ++i)
    (colunas[i].position < 0 ? ordem : fixas) << i;
  std::stable_sort(fixas.begin(), fixas.end(),
                   [&colunas](int a, int b) { return colunas[a].position < colunas[b].position; });
  int seguinte = 0; // two columns given one place: the first declared first
  for (int i : fixas) {
    const int p = std::min(std::max(colunas[i].position, seguinte), int(ordem.size()));
    ordem.insert(p, i);
    seguinte = p + 1;
  }
  for (int p = 0; p < ordem.size(); ++p)
    colunas[ordem[p]].position = p;
  return colunas;
}

QString RecordWindowConfig::SqlLista() const {
  if (!sqlLista.isEmpty())
    return sqlLista;
  Juncoes j;
  for (const CampoFicha &c : ficha.campos) {
    if (c.tipo != CampoFicha::Tipo::Pesquisa || (!mostraPesquisa(c) && !daLista(c.pesquisa)))
      continue;
    const QString alias = j.junta(c.pesquisa, QStringLiteral("T"), c.coluna);
    if (mostraPesquisa(c))
      j.lidas << QStringLiteral("%1.%2 AS %3")
                     .arg(alias,
                          c.pesquisa.naLista == PesquisaCampo::NaLista::Codigo ? c.pesquisa.codigo
                                                                               : c.pesquisa.descricao,
                          aliasPesquisa(c));
  }
  for (const PesquisaLista &p : pesquisasLista)
    if (daLista(p.pesquisa))
      j.junta(p.pesquisa, QStringLiteral("T"), p.coluna);
  QStringList extras = j.lidas;
  for (const GridColumn &g : colunasExtra)
    if (calculada(g))
      extras << g.sqlSource + QStringLiteral(" AS ") + g.key;
  QString colunas = QStringLiteral("T.*");
  if (listaSoColunasMostradas) {
    QStringList lidas;
    for (const QString &col : colunasDaTabela())
      lidas << QStringLiteral("T.") + col;
    colunas = lidas.join(QStringLiteral(", "));
  }
  if (extras.isEmpty() && !listaSoColunasMostradas)
    return QStringLiteral("SELECT * FROM ") + tabela;
  if (!extras.isEmpty())
    colunas += QStringLiteral(", ") + extras.join(QStringLiteral(", "));
  // Read through a derived table, so that the row condition and the column
  // filters name the list's columns without knowing the joins.
  return QStringLiteral("SELECT * FROM (SELECT %1 FROM %2 AS T%3) AS Lista").arg(colunas, tabela, j.texto);
}

QStringList RecordWindowConfig::colunasDaTabela() const {
  QStringList lidas;
  const auto le = [&lidas](const QString &col) {
    if (!col.isEmpty() && !lidas.contains(col, Qt::CaseInsensitive))
      lidas << col;
  };
  le(colunaId);
  for (const QString &oculta : colunasOcultasLista)
    le(oculta);
  le(colunaCodigo);
  for (const CampoFicha &c : ficha.campos)
    if (c.colunaLista)
      le(c.coluna);
  for (const GridColumn &g : colunasExtra)
    if (!calculada(g))
      le(g.key);
  return lidas;
}

QString RecordWindowConfig::ErroLista() const {
  if (!sqlLista.isEmpty())
    return QString();
  const SchemaCatalogue &cat = SchemaCatalogue::of(catalogo);
  const TableDef *t = TabelasFicha::tabela(catalogo, tabela);
  for (const CampoFicha &c : ficha.campos)
    if (c.tipo == CampoFicha::Tipo::Pesquisa && daLista(c.pesquisa))
      if (const QString e = erroPesquisa(cat, c.pesquisa, t, c.coluna); !e.isEmpty())
        return e;
  for (const PesquisaLista &p : pesquisasLista)
    if (const QString e = erroPesquisa(cat, p.pesquisa, t, p.coluna); !e.isEmpty())
      return e;
  // The names the derived query reads, each once: the table's columns (all of
  // them, or those the list shows), the looked-up ones, the computed ones.
  QStringList nomes;
  if (listaSoColunasMostradas || !t)
    nomes = colunasDaTabela();
  else
    for (const ColumnDef &c : t->columns)
      nomes << c.name;
  for (const CampoFicha &c : ficha.campos)
    if (mostraPesquisa(c))
      nomes << aliasPesquisa(c);
  QVector<GridColumn> daPesquisa;
  for (const CampoFicha &c : ficha.campos)
    if (c.tipo == CampoFicha::Tipo::Pesquisa)
      colunasDe(c.pesquisa, daPesquisa);
  for (const PesquisaLista &p : pesquisasLista)
    colunasDe(p.pesquisa, daPesquisa);
  for (const GridColumn &g : daPesquisa)
    nomes << g.key;
  for (const GridColumn &g : colunasExtra)
    if (calculada(g))
      nomes << g.key;
  QSet<QString> vistos;
  for (const QString &n : nomes) {
    if (vistos.contains(n.toLower()))
      return QStringLiteral("A lista lê duas colunas com o nome «%1».").arg(n);
    vistos.insert(n.toLower());
  }
  return QString();
}
