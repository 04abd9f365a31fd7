#include "RecordWindowConfig.h"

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
    switch (c.tipo) {
    case CampoFicha::Tipo::Pesquisa:
      g.dataField = aliasPesquisa(c); // the description, through the join
      break;
    case CampoFicha::Tipo::Lista:
      if (g.valueList.isEmpty())
        for (int i = 0; i < c.itens.size(); ++i)
          g.valueList.add(i, c.itens.at(i));
      g.valueType = GridValueType::Integer;
      g.editKind = GridEditKind::DropDownList;
      break;
    case CampoFicha::Tipo::Data:
      g.valueType = GridValueType::Date;
      break;
    case CampoFicha::Tipo::Valor:
      if (g.valueType == GridValueType::Text)
        g.valueType = GridValueType::Number;
      if (g.format.isEmpty())
        g.format = QStringLiteral("#,##0.") + QString(c.casas, QLatin1Char('0'));
      g.textAlignment = g.headerAlignment = GridAlignment::Right;
      break;
    case CampoFicha::Tipo::Inteiro:
      g.valueType = GridValueType::Integer;
      g.textAlignment = g.headerAlignment = GridAlignment::Right;
      break;
    case CampoFicha::Tipo::Caixa:
      g.valueType = GridValueType::Boolean;
      break;
    default:
      break;
    }
    r << g;
  }
  for (GridColumn g : colunasExtra) {
    if (calculada(g))
      g.sqlSource.clear(); // a column of the derived query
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
    if (!c.colunaLista || c.tipo != CampoFicha::Tipo::Pesquisa)
      continue;
    const QString alias = QStringLiteral("Lk%1").arg(n++);
    extras << QStringLiteral("%1.%2 AS %3").arg(alias, c.pesquisa.descricao, aliasPesquisa(c));
    juncoes +=
        QStringLiteral(" LEFT JOIN %1 AS %2 ON %2.%3 = T.%4").arg(c.pesquisa.tabela, alias, c.pesquisa.chave, c.coluna);
  }
  for (const GridColumn &g : colunasExtra)
    if (calculada(g))
      extras << g.sqlSource + QStringLiteral(" AS ") + g.key;
  if (extras.isEmpty())
    return QStringLiteral("SELECT * FROM ") + tabela;
  // Read through a derived table, so that the row condition and the column
  // filters name the list's columns without knowing the joins.
  return QStringLiteral("SELECT * FROM (SELECT T.*, %1 FROM %2 AS T%3) AS Lista")
      .arg(extras.join(QStringLiteral(", ")), tabela, juncoes);
}
