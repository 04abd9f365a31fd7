#include "RecordWindowConfig.h"

#include "RecordWindowCampos.h"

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
    // The table windows' own texts, and nothing chosen stored as -1 (a list) and 0 (a look-up).
    c.textos.avisaValorInvalido = true;
    c.textos.falhaGravar = QStringLiteral("FALHA AO GRAVAR FICHA DE DADOS");
    c.textos.falhaEliminar = QStringLiteral("FALHA INESPERADA AO ELIMINAR REGISTO");
    c.textos.falhaLer = QStringLiteral("FALHA INESPERADA AO PESQUISAR REGISTO");
    c.ficha.semEscolhaLista = -1;
    c.ficha.semEscolhaPesquisa = 0;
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
    c.itensLista = {QStringLiteral("CARTAO"), QStringLiteral("GRUPO")};
    c.textos.avisaValorInvalido = true;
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

namespace {

// The look-up's description in the list: TipoCampo gives its column this data field.
QString aliasPesquisa(const CampoFicha &c) {
  return c.coluna + QStringLiteral("_Desc");
}

bool calculada(const GridColumn &c) {
  return c.sqlSource.startsWith(QLatin1Char('('));
}

} // namespace

QVector<GridColumn> RecordWindowConfig::ColunasLista() const {
  QVector<GridColumn> r;
  if (!colunaId.isEmpty())
    r << colunaGrelha(colunaId);
  if (!colunaCodigo.isEmpty()) {
    GridColumn k = codigoLista;
    k.key = k.dataField = colunaCodigo;
    r << k;
  }
  for (const CampoFicha &c : ficha.campos) {
    if (!c.colunaLista)
      continue;
    GridColumn g = *c.colunaLista;
    TipoCampo::De(c.tipo).colunaLista(c, g);
    r << g;
  }
  for (GridColumn g : colunasExtra) {
    // A column of the derived query; over a list query of the register's
    // own, the expression is what the column's filter tests.
    if (calculada(g) && sqlLista.isEmpty())
      g.sqlSource.clear();
    r << g;
  }
  for (int i = 0; i < r.size(); ++i)
    if (r[i].position < 0)
      r[i].position = i;
  return r;
}

QString RecordWindowConfig::SqlLista() const {
  if (!sqlLista.isEmpty())
    return sqlLista;
  QStringList extras;
  QString juncoes;
  int n = 0;
  for (const CampoFicha &c : ficha.campos) {
    if (!c.colunaLista || c.tipo != CampoFicha::Tipo::Pesquisa ||
        c.pesquisa.naLista == PesquisaCampo::NaLista::Guardado)
      continue;
    const QString alias = QStringLiteral("Lk%1").arg(n++);
    const QString mostrada =
        c.pesquisa.naLista == PesquisaCampo::NaLista::Codigo ? c.pesquisa.codigo : c.pesquisa.descricao;
    extras << QStringLiteral("%1.%2 AS %3").arg(alias, mostrada, aliasPesquisa(c));
    juncoes +=
        QStringLiteral(" LEFT JOIN %1 AS %2 ON %2.%3 = T.%4").arg(c.pesquisa.tabela, alias, c.pesquisa.chave, c.coluna);
  }
  for (const GridColumn &g : colunasExtra)
    if (calculada(g))
      extras << g.sqlSource + QStringLiteral(" AS ") + g.key;
  QString colunas = QStringLiteral("T.*");
  if (listaSoColunasMostradas) {
    QStringList lidas;
    for (const QString &col : {colunaId, colunaCodigo})
      if (!col.isEmpty())
        lidas << QStringLiteral("T.") + col;
    for (const CampoFicha &c : ficha.campos)
      if (c.colunaLista && !c.coluna.isEmpty() && !lidas.contains(QStringLiteral("T.") + c.coluna, Qt::CaseInsensitive))
        lidas << QStringLiteral("T.") + c.coluna;
    for (const GridColumn &g : colunasExtra)
      if (!calculada(g) && !lidas.contains(QStringLiteral("T.") + g.key, Qt::CaseInsensitive))
        lidas << QStringLiteral("T.") + g.key;
    colunas = lidas.join(QStringLiteral(", "));
  }
  if (extras.isEmpty() && !listaSoColunasMostradas)
    return QStringLiteral("SELECT * FROM ") + tabela;
  if (!extras.isEmpty())
    colunas += QStringLiteral(", ") + extras.join(QStringLiteral(", "));
  // Read through a derived table, so that the row condition and the column
  // filters name the list's columns without knowing the joins.
  return QStringLiteral("SELECT * FROM (SELECT %1 FROM %2 AS T%3) AS Lista").arg(colunas, tabela, juncoes);
}
