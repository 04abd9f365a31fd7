/*
 * Turns a card's declarations into a checked whole and writes the texts its look-ups show.
 * Declaring only collects: a list column that matches no field is noted, not refused, and Completa
 * later reports it, names the unnamed controls and looks for missing columns and for clashes of
 * name or place. Tables are sought in the schema catalogue first and then among those recorded
 * through lida, so a table outside the catalogue has to be recorded before Completa runs, unless
 * the card is taken as declared.
 */
#include "CampoFicha.h"

#include <QHash>
#include <QSet>

#include <algorithm>

QString CampoFicha::array() const {
  // In the order of Tipo.
  static const char *const arrays[] = {"EcrTxt",   "EcrTxt", "EcrCombo", "EcrCombo",  "EcrFlag",
                                       "EcrValor", "EcrNum", "EcrData",  "LblTitulo", "EcrTxt"};
  return QString::fromLatin1(arrays[int(tipo)]);
}

QString TextoCombo(const QString &codigo, const QString &descricao, bool comCodigo, bool comDescricao) {
  QString texto;
  if (comCodigo && !codigo.trimmed().isEmpty())
    texto = QStringLiteral("(") + codigo.trimmed() + QStringLiteral(") ");
  // Added untrimmed: the final trim reaches only the ends, so blanks before the description stay
  // when a code precedes it. Code "1" with description "  Sul" gives "(1)   Sul".
  if (comDescricao && !descricao.trimmed().isEmpty())
    texto += descricao;
  return texto.trimmed();
}

// The setting in texto counts only when the look-up has a code column; without one the row is its
// description.
QString PesquisaCampo::TextoLinha(const QVariant &cod, const QVariant &desc) const {
  if (codigo.isEmpty())
    return desc.toString().trimmed();
  switch (texto) {
  case Texto::CodigoEntreParenteses:
    return TextoCombo(cod.toString(), desc.toString(), true);
  case Texto::SoDescricao:
    return TextoCombo(cod.toString(), desc.toString(), false);
  case Texto::CodigoTracoDescricao:
    break;
  }
  // Only this form goes blank when one part is null; the forms above show whichever part there is.
  // An empty code that is not null still gets its dash, "- Lisboa" once trimmed.
  if (cod.isNull() || desc.isNull())
    return QString();
  return (cod.toString() + QStringLiteral(" - ") + desc.toString()).trimmed();
}

GridColumn &PesquisaCampo::colunaNaLista(const QString &coluna, const QString &legenda, int largura,
                                         const QString &descricao, const QString &prefixo, const QString &semValor) {
  colunasLista << ColunaPesquisa{coluna, colunaGrelha(coluna, legenda, largura, descricao, prefixo, semValor)};
  // Points into the vector, which may move its elements on the next append; finish with the
  // reference before adding another column.
  return colunasLista.last().grelha;
}

GridColumn &PesquisaCampo::codigoDescricaoNaLista(const QString &chave, const QString &legenda, int largura,
                                                  const QString &descricao, const QString &prefixo,
                                                  const QString &semValor) {
  colunasLista << ColunaPesquisa{QString(), colunaGrelha(chave, legenda, largura, descricao, prefixo, semValor)};
  return colunasLista.last().grelha;
}

PesquisaCampo &PesquisaCampo::juntaAtraves(const QString &coluna, const PesquisaCampo &p) {
  atraves.push_back(PesquisaLista{coluna, p});
  // p was copied into atraves, so further columns must be declared on the returned look-up, not on
  // the caller's p. The next push_back may invalidate the reference.
  return atraves.back().pesquisa;
}

LugarQuadro FichaDeclarada::quadro(const QString &nome, const QString &pasta, int linha, const QString &tituloQuadro,
                                   std::initializer_list<std::initializer_list<CaixaTexto>> linhas) {
  const LugarQuadro lugar = quadro(nome, pasta, linha, tituloQuadro);
  int n = 0;
  for (const std::initializer_list<CaixaTexto> &caixas : linhas) {
    int par = 0;
    for (const CaixaTexto &t : caixas) {
      // Each box advances one pair whatever its span: a box over 2 columns at pair 0 takes grid
      // columns 0 to 2 and meets a box at pair 1, which starts at 2, so Completa refuses the row.
      // An empty name is left for Completa to number.
      auto caixa = texto(t.coluna, t.legenda, lugar(n, par++, t.colunas)).nome(t.nome);
      if (t.lista)
        caixa.naLista(*t.lista);
    }
    ++n;
  }
  return lugar;
}

void FichaDeclarada::naLista(std::initializer_list<ColunaDoCampo> colunas) {
  for (const ColunaDoCampo &l : colunas) {
    // The first field showing the column, in any case, receives the list column; a later field on
    // the same column gets none.
    const auto c = std::find_if(campos.begin(), campos.end(), [&l](const CampoFicha &c) {
      return !c.coluna.isEmpty() && c.coluna.compare(l.coluna, Qt::CaseInsensitive) == 0;
    });
    if (c == campos.end()) {
      listaSemCampo << l.coluna;
      continue;
    }
    // The handle's widget type plays no part here: naLista works through the field's index alone,
    // so this serves combo boxes and dates too.
    Declaracao<QLineEdit>(*this, c->indice)
        .naLista(ColunaNaLista{l.legenda, l.largura, l.descricao, l.semValor, l.prefixo});
  }
}

// The frame's own tab decides for a field inside one, since noQuadro leaves the field's pasta
// empty. An unknown frame gives an empty text, the same answer as a field above the tabs.
QString FichaDeclarada::pastaDe(const CampoFicha &c) const {
  if (c.lugar.quadro.isEmpty())
    return c.lugar.pasta;
  for (const QuadroFicha &q : quadros)
    if (q.nome == c.lugar.quadro)
      return q.pasta;
  return QString();
}

namespace TabelasFicha {

namespace {
QHash<QString, TableDef> &lidas() {
  static QHash<QString, TableDef> t;
  return t;
}
// The catalogue's number is part of the key, so tables of the same name in two databases stay
// apart; the name's case does not count.
QString chave(DatabaseKind catalogo, const QString &nome) {
  return QString::number(int(catalogo)) + QLatin1Char('.') + nome.toLower();
}
} // namespace

// The catalogue wins over a table recorded under the same name. A pointer to a recorded table
// leads into the hash, so it should not be kept across a call of lida, which may move or remove
// the entry.
const TableDef *tabela(DatabaseKind catalogo, const QString &nome) {
  if (const TableDef *t = SchemaCatalogue::of(catalogo).table(nome))
    return t;
  const auto i = lidas().constFind(chave(catalogo, nome));
  return i == lidas().constEnd() ? nullptr : &*i;
}

void lida(DatabaseKind catalogo, const TableDef &t) {
  if (t.columns.isEmpty())
    lidas().remove(chave(catalogo, t.name));
  else
    lidas().insert(chave(catalogo, t.name), t);
}

} // namespace TabelasFicha

namespace {

const TableDef *tabelaDe(DatabaseKind catalogo, const QString &nome) {
  return TabelasFicha::tabela(catalogo, nome);
}

// The grid columns a field takes on its row: caption and box, or the box
// alone (a check box, a field without caption), or the two pairs from its own
// (a title, as the card lays it out: the whole row from the first pair).
QPair<int, int> colunasOcupadas(const CampoFicha &c) {
  if (c.tipo == CampoFicha::Tipo::Titulo)
    return {2 * c.lugar.par, 4};
  const int inicio = 2 * c.lugar.par;
  return {inicio, inicio + c.lugar.colunas + 1};
}

} // namespace

// Stops at the first fault and leaves erro untouched on success. The steps depend on their order:
// given names are gathered before numbers are handed out, and the numbering precedes the later
// checks so that their messages can name the control. Names given before a failure remain, and a
// second call keeps them.
bool FichaDeclarada::Completa(DatabaseKind catalogo, const QString &tabela, QString &erro, bool comoDeclaradas) {
  const auto falha = [&erro](const CampoFicha &c, const QString &porque) {
    const QString quem = !c.nome.isEmpty() ? c.nome : !c.coluna.isEmpty() ? c.coluna : c.legenda.trimmed();
    erro = QStringLiteral("O campo «%1» %2").arg(quem, porque);
    return false;
  };
  if (!listaSemCampo.isEmpty()) {
    erro = QStringLiteral("A coluna «%1» da lista não é de nenhum campo da ficha.").arg(listaSemCampo.first());
    return false;
  }
  for (const auto &[pasta, condicao] : pastasCondicionadas)
    if (!pastas.contains(pasta)) {
      erro = QStringLiteral("A pasta «%1» não é da ficha.").arg(pasta);
      return false;
    }
  // A card over its table as declared checks its fields against no columns at all.
  const TableDef nenhuma;
  const TableDef *t = comoDeclaradas ? &nenhuma : tabelaDe(catalogo, tabela);
  if (!t) {
    erro = QStringLiteral("A tabela «%1» não está declarada.").arg(tabela);
    return false;
  }
  QSet<QString> nomes;
  // Names with a dot stay out of this check, and so may repeat. The others are compared in lower
  // case: EcrTxt_3 and ecrtxt_3 clash.
  for (const CampoFicha &c : campos)
    if (!c.nome.isEmpty() && !c.nome.contains(QLatin1Char('.'))) {
      if (nomes.contains(c.nome.toLower()))
        return falha(c, QStringLiteral("está declarado duas vezes."));
      nomes.insert(c.nome.toLower());
    }
  // Fields without a name take the next free index of their array (an index once taken stays taken, so
  // each array's search goes on from where its last one ended).
  QHash<QString, int> livre;
  for (CampoFicha &c : campos) {
    if (!c.nome.isEmpty())
      continue;
    const QString array = c.array();
    int &n = livre[array];
    // With EcrTxt_0 given by hand, the first unnamed text box becomes EcrTxt_1 and the next search
    // starts at 2.
    while (nomes.contains(QStringLiteral("%1_%2").arg(array).arg(n).toLower()))
      ++n;
    c.nome = QStringLiteral("%1_%2").arg(array).arg(n);
    nomes.insert(c.nome.toLower());
    ++n;
  }
  QSet<QString> colunas;
  for (const ColumnDef &d : t->columns)
    colunas.insert(d.name.toCaseFolded());
  QHash<QString, QVector<const CampoFicha *>> porLinha;
  QSet<QString> desenhadas;
  for (const CampoFicha &c : campos) {
    if (!comoDeclaradas && !c.coluna.isEmpty() && !colunas.contains(c.coluna.toCaseFolded()))
      return falha(c, QStringLiteral("mostra a coluna «%1», que a tabela «%2» não tem.").arg(c.coluna, tabela));
    if (c.tipo == CampoFicha::Tipo::Pesquisa) {
      const PesquisaCampo &p = c.pesquisa;
      const TableDef *pt = tabelaDe(catalogo, p.tabela);
      if (!pt)
        return falha(c, QStringLiteral("procura na tabela «%1», que não está declarada.").arg(p.tabela));
      // Empty names pass here; the test after the loop refuses a missing key or description, while
      // the code may be absent. This holds even with comoDeclaradas, or when the look-up has its
      // own query in linhas.
      for (const QString &col : {p.chave, p.codigo, p.descricao})
        if (!col.isEmpty() && !pt->column(col))
          return falha(c, QStringLiteral("procura a coluna «%1», que a tabela «%2» não tem.").arg(col, p.tabela));
      if (p.chave.isEmpty() || p.descricao.isEmpty())
        return falha(c, QStringLiteral("procura sem chave ou sem descrição."));
    }
    if (!c.lugar.quadro.isEmpty()) {
      bool existe = false;
      for (const QuadroFicha &q : quadros)
        existe = existe || q.nome == c.lugar.quadro;
      if (!existe)
        return falha(c, QStringLiteral("está no quadro «%1», que a ficha não tem.").arg(c.lugar.quadro));
    } else if (!c.lugar.pasta.isEmpty() && !pastas.contains(c.lugar.pasta)) {
      return falha(c, QStringLiteral("está na pasta «%1», que a ficha não tem.").arg(c.lugar.pasta));
    }
    // A hidden field has had its name, column and tab or frame checked, but takes up no place, so
    // it may share one with a visible field.
    if (c.oculto)
      continue;
    const QString lugar = QStringLiteral("%1|%2|%3").arg(c.lugar.pasta, c.lugar.quadro).arg(c.lugar.linha);
    // Fields in twips share their row's designed area, which takes the row's whole width; they may overlap.
    if (c.lugar.twips || desenhadas.contains(lugar)) {
      // A row is either all twips or all grid cells. On a mixed row, whichever field comes second
      // fails, in either order of declaration.
      for (const CampoFicha *o : porLinha.value(lugar))
        if (!o->lugar.twips || !c.lugar.twips)
          return falha(c, QStringLiteral("está no mesmo lugar que o campo «%1».").arg(o->nome));
      if (c.lugar.twips)
        desenhadas.insert(lugar);
      porLinha[lugar] << &c;
      continue;
    }
    const auto [inicio, fim] = colunasOcupadas(c);
    for (const CampoFicha *o : porLinha.value(lugar)) {
      const auto [oi, of] = colunasOcupadas(*o);
      // Ranges that only touch do not clash: {0, 2} and {2, 4} fit side by side, {0, 3} and {2, 4}
      // do not.
      if (inicio < of && oi < fim)
        return falha(c, QStringLiteral("está no mesmo lugar que o campo «%1».").arg(o->nome));
    }
    porLinha[lugar] << &c;
  }
  return true;
}
