#include "frmFichaFuncLinhas.h"

#include "FichaFuncionario.h"
#include "core/RotinasMensagem.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridEditDelegate.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/CampoFicha.h"
#include "shell/Direitos.h"
#include "shell/RecordWindow.h"
#include "shell/RegistoJanelas.h"

#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

using LinhasFixas::Grelha;
using LinhasFixas::Linha;
using Fr = frmFichaFuncLinhas;

const char *const kChaves[] = {"LinhasRem", "LinhasDesc"};
const char *const kAlteradas[] = {"LinhasRemAlteradas", "LinhasDescAlteradas"};
const QString kFormatoValor = QStringLiteral("#,##0.00");
const QString kGrupoBarra = QStringLiteral("REMUNER");

QString chave(int coluna) {
  return QString::number(coluna);
}

QStringList campos(int n) {
  QStringList l;
  for (int i = 1; i <= n; ++i)
    l << chave(i);
  return l;
}

GridColumn oculta(int coluna, const char *legenda, GridValueType tipo = GridValueType::Text) {
  GridColumn g = colunaGrelha(chave(coluna), QString::fromUtf8(legenda), 500);
  g.visible = false;
  g.valueType = tipo;
  return g;
}

GridColumn mostrada(int coluna, const char *legenda, int largura, GridValueType tipo = GridValueType::Text,
                    GridEditKind edicao = GridEditKind::TextBox) {
  GridColumn g = colunaGrelha(chave(coluna), QString::fromUtf8(legenda), largura);
  g.valueType = tipo;
  g.editKind = edicao;
  if (tipo == GridValueType::Money) {
    g.format = kFormatoValor;
    g.textAlignment = GridAlignment::Right;
    g.headerAlignment = GridAlignment::Centre;
  }
  return g;
}

GridColumn data(int coluna, const char *legenda) {
  GridColumn g = oculta(coluna, legenda, GridValueType::Date);
  g.format = QStringLiteral("dd-MM-yyyy");
  return g;
}

QVector<GridColumn> colunas(Grelha g) {
  QVector<GridColumn> c;
  if (g == Grelha::Remuneracoes) {
    c = {oculta(Fr::RId, "ID", GridValueType::Integer),
         mostrada(Fr::RCodigo, "Código", 900, GridValueType::Text, GridEditKind::Combo),
         mostrada(Fr::RDesignacao, "Designação", 3600, GridValueType::Text, GridEditKind::None),
         mostrada(Fr::RQuantidade, "Quantidade", 1000, GridValueType::Money),
         mostrada(Fr::RPercentagem, "Percentagem", 1000, GridValueType::Money),
         mostrada(Fr::RValor, "Valor", 1100, GridValueType::Money),
         data(Fr::RRegisto, "Registo"),
         oculta(Fr::RUtilizador, "Utilizador"),
         data(Fr::RData, "Última Alt."),
         oculta(Fr::REst, "EST", GridValueType::Integer),
         oculta(Fr::RAlt, "ALT", GridValueType::Integer),
         oculta(Fr::RLinha, "Linha", GridValueType::Integer)};
  } else {
    c = {oculta(Fr::DId, "ID", GridValueType::Integer),
         mostrada(Fr::DCodigo, "Código", 900, GridValueType::Text, GridEditKind::Combo),
         mostrada(Fr::DDesignacao, "Designação", 3000, GridValueType::Text, GridEditKind::None),
         oculta(Fr::DQuantidade, "Quantidade", GridValueType::Integer),
         mostrada(Fr::DTipo, "Tipo", 1900, GridValueType::Text, GridEditKind::DropDownList),
         mostrada(Fr::DPercentagem, "Percentagem", 1000, GridValueType::Money),
         mostrada(Fr::DValor, "Valor Fixo", 1100, GridValueType::Money),
         data(Fr::DRegisto, "Registo"),
         oculta(Fr::DUtilizador, "Utilizador"),
         data(Fr::DData, "Última Alt."),
         oculta(Fr::DEst, "EST", GridValueType::Integer),
         oculta(Fr::DAlt, "ALT", GridValueType::Integer),
         oculta(Fr::DLinha, "Linha", GridValueType::Integer)};
    for (const QString &t : LinhasFixas::TiposDesconto())
      c[Fr::DTipo - 1].valueList.add(t, t);
  }
  for (int i = 0; i < c.size(); ++i)
    c[i].position = i;
  return c;
}

// Where each part of a line sits in its grid.
struct Posicoes {
  int id, codigo, designacao, quantidade, percentagem, valor, registo, utilizador, data, est, alt, linha, colunas;
};
const Posicoes &posicoes(Grelha g) {
  static const Posicoes rem{Fr::RId,    Fr::RCodigo,  Fr::RDesignacao, Fr::RQuantidade, Fr::RPercentagem,
                            Fr::RValor, Fr::RRegisto, Fr::RUtilizador, Fr::RData,       Fr::REst,
                            Fr::RAlt,   Fr::RLinha,   Fr::RColunas};
  static const Posicoes desc{Fr::DId,    Fr::DCodigo,  Fr::DDesignacao, Fr::DQuantidade, Fr::DPercentagem,
                             Fr::DValor, Fr::DRegisto, Fr::DUtilizador, Fr::DData,       Fr::DEst,
                             Fr::DAlt,   Fr::DLinha,   Fr::DColunas};
  return g == Grelha::Remuneracoes ? rem : desc;
}

// An amount as the grid keeps it: nothing for zero, shown blank.
QVariant quantia(Money m) {
  return m.isZero() ? QVariant() : QVariant::fromValue(m);
}

Money deQuantia(const QVariant &v) {
  if (v.metaType() == QMetaType::fromType<Money>())
    return v.value<Money>();
  return v.isNull() ? Money() : Money::fromVariant(v);
}

QVariant dia(const QDate &d) {
  return d.isValid() ? QVariant(d) : QVariant();
}

QDate deDia(const QVariant &v) {
  if (v.isNull())
    return {};
  if (v.metaType() == QMetaType::fromType<QDate>())
    return v.toDate();
  if (v.metaType() == QMetaType::fromType<QDateTime>())
    return v.toDateTime().date();
  return QDate::fromString(v.toString().left(10), Qt::ISODate);
}

QVariantList paraLinha(Grelha g, const Linha &l) {
  const Posicoes &p = posicoes(g);
  QVariantList v(p.colunas);
  v[p.id - 1] = l.idCodRem > 0 ? QVariant(l.idCodRem) : QVariant();
  v[p.codigo - 1] = l.codigo;
  v[p.designacao - 1] = l.designacao;
  if (g == Grelha::Remuneracoes) {
    v[p.quantidade - 1] = quantia(l.quantidade);
  } else {
    v[p.quantidade - 1] = l.tipoDesconto;
    const QStringList tipos = LinhasFixas::TiposDesconto();
    v[Fr::DTipo - 1] = l.idCodRem > 0 || l.tipoDesconto != 0 ? tipos.value(l.tipoDesconto) : QString();
  }
  v[p.percentagem - 1] = quantia(l.percentagem);
  v[p.valor - 1] = quantia(l.valor);
  v[p.registo - 1] = dia(l.registo);
  v[p.utilizador - 1] = l.utilizador;
  v[p.data - 1] = dia(l.ultimaAlteracao);
  v[p.est - 1] = l.lida ? 1 : 0;
  v[p.alt - 1] = l.alterada ? 1 : 0;
  v[p.linha - 1] = l.linha;
  return v;
}

QVariantMap paraMapa(const Linha &l) {
  return {{QStringLiteral("id"), l.idCodRem},
          {QStringLiteral("codigo"), l.codigo},
          {QStringLiteral("designacao"), l.designacao},
          {QStringLiteral("quantidade"), l.quantidade.toString()},
          {QStringLiteral("tipo"), l.tipoDesconto},
          {QStringLiteral("percentagem"), l.percentagem.toString()},
          {QStringLiteral("valor"), l.valor.toString()},
          {QStringLiteral("registo"), l.registo},
          {QStringLiteral("utilizador"), l.utilizador},
          {QStringLiteral("alteracao"), l.ultimaAlteracao},
          {QStringLiteral("lida"), l.lida},
          {QStringLiteral("alterada"), l.alterada},
          {QStringLiteral("linha"), l.linha}};
}

Linha deMapa(const QVariantMap &m) {
  Linha l;
  l.idCodRem = m.value(QStringLiteral("id")).toInt();
  l.codigo = m.value(QStringLiteral("codigo")).toString();
  l.designacao = m.value(QStringLiteral("designacao")).toString();
  l.quantidade = Money::fromVariant(m.value(QStringLiteral("quantidade")));
  l.tipoDesconto = m.value(QStringLiteral("tipo")).toInt();
  l.percentagem = Money::fromVariant(m.value(QStringLiteral("percentagem")));
  l.valor = Money::fromVariant(m.value(QStringLiteral("valor")));
  l.registo = m.value(QStringLiteral("registo")).toDate();
  l.utilizador = m.value(QStringLiteral("utilizador")).toString();
  l.ultimaAlteracao = m.value(QStringLiteral("alteracao")).toDate();
  l.lida = m.value(QStringLiteral("lida")).toBool();
  l.alterada = m.value(QStringLiteral("alterada")).toBool();
  l.linha = m.value(QStringLiteral("linha")).toInt();
  return l;
}

// The kind of a deduction a text names: its position in the list; -1 for none.
int tipoDe(const QString &texto) {
  const QStringList tipos = LinhasFixas::TiposDesconto();
  for (int i = 0; i < tipos.size(); ++i)
    if (tipos.at(i).compare(texto, Qt::CaseInsensitive) == 0)
      return i;
  return -1;
}

// The side bar's line commands.
const QString kInsere = QStringLiteral("INSERTLIN");
const QString kRemove = QStringLiteral("REMOVELIN");

} // namespace

QString frmFichaFuncLinhas::TextoCodigoInexistente(const QString &codigo) {
  return QStringLiteral("O código %1 não existe na tabela de remunerações.").arg(codigo);
}

frmFichaFuncLinhas::frmFichaFuncLinhas(RecordWindow &w, QWidget *pagina, bool comValores) : QWidget(pagina), m_w(w) {
  setObjectName(QStringLiteral("FrLinhasFixas"));
  if (pagina) {
    QLayout *l = pagina->layout();
    if (!l)
      l = new QVBoxLayout(pagina);
    l->addWidget(this);
  }
  auto *raiz = new QVBoxLayout(this);
  const char *const titulos[] = {" Remunerações Mensais Fixas", " Descontos Fixos não Sujeitos a Descontos Oficiais "};
  const char *const nomes[] = {"GridEX1", "GridEX2"};
  for (const Grelha qual : {Grelha::Remuneracoes, Grelha::Descontos}) {
    const int i = indice(qual);
    auto *quadro = new QGroupBox(QString::fromUtf8(titulos[i]), this);
    auto *v = new QVBoxLayout(quadro);
    auto *g = new LayoutGrid(quadro);
    g->setObjectName(QString::fromLatin1(nomes[i]));
    g->setColumns(colunas(qual));
    g->setIdleFetch(false);
    g->setUnbound(campos(posicoes(qual).colunas));
    m_grelha[i] = g;

    const auto coluna = [g](int c) { return g->dataModel()->column(c).key.toInt(); };
    const bool rem = qual == Grelha::Remuneracoes;
    GridEditDelegate::LineEntry e;
    e.canEdit = [coluna, rem](int, int c) {
      const int k = coluna(c);
      return rem ? k == RCodigo || k == RQuantidade || k == RPercentagem || k == RValor
                 : k == DCodigo || k == DTipo || k == DPercentagem || k == DValor;
    };
    e.picker = [this, coluna, qual](int c) -> std::optional<QStringList> {
      if (coluna(c) != posicoes(qual).codigo)
        return std::nullopt;
      QStringList itens;
      for (const LinhasFixas::CodigoPagamento &p : m_codigos[indice(qual)])
        itens << p.codigo;
      return itens;
    };
    e.editorName = [coluna, rem](int c) {
      static const QHash<int, QString> nomesRem{{RCodigo, QStringLiteral("EditCod")},
                                                {RQuantidade, QStringLiteral("EditQuantidade")},
                                                {RPercentagem, QStringLiteral("EditPercentagem")},
                                                {RValor, QStringLiteral("EditValor")}};
      static const QHash<int, QString> nomesDesc{{DCodigo, QStringLiteral("EditCodDesc")},
                                                 {DTipo, QStringLiteral("EditTipoQt")},
                                                 {DPercentagem, QStringLiteral("EditPercDesc")},
                                                 {DValor, QStringLiteral("EditValorDesconto")}};
      return (rem ? nomesRem : nomesDesc).value(coluna(c));
    };
    e.accept = [this, coluna, qual](int linha, int c, const QVariant &valor) {
      return AceitaValor(qual, linha, coluna(c), valor);
    };
    // Enter leads along the line, and from its value to the next line's code.
    e.next = [this, g, qual](int linha, int) {
      const int k = m_proxima;
      m_proxima = -1;
      if (k == posicoes(qual).codigo && linha + 1 >= g->dataModel()->rowCount())
        return qMakePair(linha, -1);
      return qMakePair(k == posicoes(qual).codigo ? linha + 1 : linha,
                       k > 0 ? g->dataModel()->columnIndex(chave(k)) : -1);
    };
    e.rowStyle = [this, qual](int linha) { return EstiloLinha(qual, linha); };
    if (!rem)
      e.cellStyle = [coluna](int, int c) {
        const int k = coluna(c);
        return k == DTipo || k == DPercentagem || k == DValor ? QStringLiteral("COLUNASFIXAS") : QString();
      };
    e.styles.insert(QStringLiteral("INSERTLIN"), {QPalette::Midlight, QPalette::ButtonText});
    e.styles.insert(QStringLiteral("UPDATELIN"), {QPalette::ToolTipBase, QPalette::ToolTipText});
    e.styles.insert(QStringLiteral("COLUNASFIXAS"), {QPalette::Midlight, std::nullopt});
    e.insertLine = [this, qual] { InsereLinha(qual); };
    e.removeLine = [this, qual] { RemoveLinha(qual); };
    e.toList = [this] { m_w.Accao(QStringLiteral("LISTAR")); };
    e.focused = [this, qual] {
      m_activa = indice(qual);
      escreveEstadoLinha(qual);
    };
    GridEditDelegate::attach(g, std::move(e));
    connect(g, &LayoutGrid::currentRowChanged, this, [this, qual] { escreveEstadoLinha(qual); });
    v->addWidget(g);
    raiz->addWidget(quadro);
  }
  m_lblDetalhes = new QLabel(this);
  m_lblDetalhes->setObjectName(QStringLiteral("lblDetalhes"));
  raiz->addWidget(m_lblDetalhes);
  // Neither grid is the target of the line commands once the tab changes.
  if (QTabWidget *p = m_w.Pastas())
    connect(p, &QTabWidget::currentChanged, this, [this] {
      m_activa = -1;
      m_lblDetalhes->clear();
    });
  if (ButtonBar *barra = m_w.Barra(); barra && comValores) {
    barra->addGroup(kGrupoBarra, QStringLiteral("Remunerações"));
    barra->addItem(kGrupoBarra, kInsere, QStringLiteral("Insere Linha"));
    barra->addItem(kGrupoBarra, kRemove, QStringLiteral("Elimina Linha"));
    connect(barra, &ButtonBar::itemClicked, this, [this](const QString &grupo, const ButtonBarItem &item) {
      if (grupo == kGrupoBarra)
        comandoLinha(item.key);
    });
  }
}

void frmFichaFuncLinhas::aviso(const QString &texto, int tipo) const {
  CV2004RotinasBase::Mensagem(texto, m_w.Config().titulo, tipo, 0, &m_w);
}

QVariant frmFichaFuncLinhas::Celula(Grelha g, int linha, int coluna) const {
  const LayoutGrid *t = m_grelha[indice(g)];
  if (linha < 0 || linha >= t->dataModel()->rowCount())
    return QVariant();
  return t->dataModel()->typedValue(linha, t->dataModel()->columnIndex(chave(coluna)));
}

void frmFichaFuncLinhas::poe(Grelha g, int linha, int coluna, const QVariant &v) {
  GridDataModel *m = m_grelha[indice(g)]->dataModel();
  m->setData(m->index(linha, m->columnIndex(chave(coluna))), v, Qt::EditRole);
}

QVector<Linha> frmFichaFuncLinhas::Linhas(Grelha g) const {
  const Posicoes &p = posicoes(g);
  QVector<Linha> linhas;
  for (int r = 0; r < m_grelha[indice(g)]->dataModel()->rowCount(); ++r) {
    Linha l;
    l.idCodRem = Celula(g, r, p.id).toInt();
    l.codigo = Celula(g, r, p.codigo).toString();
    l.designacao = Celula(g, r, p.designacao).toString();
    if (g == Grelha::Remuneracoes)
      l.quantidade = deQuantia(Celula(g, r, p.quantidade));
    else
      l.tipoDesconto = Celula(g, r, p.quantidade).toInt();
    l.percentagem = deQuantia(Celula(g, r, p.percentagem));
    l.valor = deQuantia(Celula(g, r, p.valor));
    l.registo = deDia(Celula(g, r, p.registo));
    l.utilizador = Celula(g, r, p.utilizador).toString();
    l.ultimaAlteracao = deDia(Celula(g, r, p.data));
    l.lida = Celula(g, r, p.est).toInt() == 1;
    l.alterada = Celula(g, r, p.alt).toInt() == 1;
    l.linha = Celula(g, r, p.linha).toInt();
    linhas << l;
  }
  return linhas;
}

void frmFichaFuncLinhas::mostra(Grelha g, const QVector<Linha> &linhas) {
  LayoutGrid *t = m_grelha[indice(g)];
  t->setUnbound(campos(posicoes(g).colunas));
  for (const Linha &l : linhas)
    t->appendRow(paraLinha(g, l));
}

void frmFichaFuncLinhas::Carrega(int idPessoa) {
  DbConnection *cn = m_w.Ligacao();
  for (Grelha g : {Grelha::Remuneracoes, Grelha::Descontos}) {
    const int i = indice(g);
    QString erro;
    if (cn && !m_codigosLidos)
      LinhasFixas::CodigosPagamento(*cn, g, m_codigos[i], erro);
    QVector<Linha> linhas;
    m_alterada[i] = false;
    if (cn && idPessoa > 0 && !LinhasFixas::Carrega(*cn, g, idPessoa, linhas, erro))
      aviso(erro, 4);
    mostra(g, linhas);
  }
  m_codigosLidos = cn != nullptr;
  m_lblDetalhes->clear();
}

void frmFichaFuncLinhas::Activa(bool activo) {
  for (LayoutGrid *g : m_grelha)
    g->setEnabled(activo);
}

std::optional<Grelha> frmFichaFuncLinhas::GrelhaActiva() const {
  if (m_activa < 0)
    return std::nullopt;
  return m_activa == 0 ? Grelha::Remuneracoes : Grelha::Descontos;
}

void frmFichaFuncLinhas::comandoLinha(const QString &chave) {
  if (chave != kInsere && chave != kRemove)
    return;
  if (!Direitos::cumpre(Direitos::Exigencia{FichaFuncionario::DireitoManutencao}, RegistoJanelas::factos())) {
    aviso(QStringLiteral("OPERAÇÃO NÃO AUTORIZADA"), 4);
    return;
  }
  const std::optional<Grelha> g = GrelhaActiva();
  if (!g)
    return;
  if (chave == kInsere)
    InsereLinha(*g);
  else
    RemoveLinha(*g);
}

QString frmFichaFuncLinhas::EstiloLinha(Grelha g, int linha) const {
  const Posicoes &p = posicoes(g);
  if (Celula(g, linha, p.codigo).toString().trimmed().isEmpty() || Celula(g, linha, p.alt).toInt() != 1)
    return QStringLiteral("Default");
  return Celula(g, linha, p.est).toInt() == 1 ? QStringLiteral("UPDATELIN") : QStringLiteral("INSERTLIN");
}

void frmFichaFuncLinhas::escreveEstadoLinha(Grelha g) {
  const LayoutGrid *t = m_grelha[indice(g)];
  const int linha = t->dataRow(t->currentRow());
  const Posicoes &p = posicoes(g);
  if (linha < 0 || Celula(g, linha, p.codigo).toString().trimmed().isEmpty()) {
    m_lblDetalhes->clear();
    return;
  }
  const auto texto = [&](int c) {
    const QVariant v = Celula(g, linha, c);
    return v.metaType() == QMetaType::fromType<QDate>() ? v.toDate().toString(QStringLiteral("dd-MM-yyyy"))
                                                        : v.toString().trimmed();
  };
  m_lblDetalhes->setText(QStringLiteral("%1Registo : %2 [%3, %4]")
                             .arg(g == Grelha::Descontos ? QStringLiteral("Desconto - ") : QString(), texto(p.registo),
                                  texto(p.utilizador), texto(p.data)));
}

void frmFichaFuncLinhas::alterada(Grelha g) {
  m_alterada[indice(g)] = true;
  m_w.MarcarFichaAlterada();
  m_grelha[indice(g)]->tableView()->viewport()->update();
}

bool frmFichaFuncLinhas::AceitaValor(Grelha g, int linha, int coluna, const QVariant &valor) {
  const Posicoes &p = posicoes(g);
  if (linha < 0 || linha >= m_grelha[indice(g)]->dataModel()->rowCount())
    return false;
  const QString texto = valor.toString().trimmed();
  if (coluna == p.codigo) {
    if (texto.isEmpty()) {
      poe(g, linha, p.id, QVariant());
      poe(g, linha, p.codigo, QString());
      poe(g, linha, p.designacao, QString());
    } else {
      const LinhasFixas::CodigoPagamento *achado = nullptr;
      for (const LinhasFixas::CodigoPagamento &c : m_codigos[indice(g)])
        if (c.codigo.trimmed().compare(texto, Qt::CaseInsensitive) == 0)
          achado = &c;
      if (!achado) {
        aviso(TextoCodigoInexistente(texto), 1);
        return false;
      }
      poe(g, linha, p.id, achado->id);
      poe(g, linha, p.codigo, achado->codigo);
      poe(g, linha, p.designacao, achado->designacao);
      // A deduction starts as a fixed value.
      if (g == Grelha::Descontos && Celula(g, linha, DTipo).toString().isEmpty()) {
        poe(g, linha, DQuantidade, 0);
        poe(g, linha, DTipo, LinhasFixas::TiposDesconto().value(0));
      }
    }
    m_proxima = texto.isEmpty() ? -1 : g == Grelha::Remuneracoes ? int(RQuantidade) : int(DTipo);
  } else if (g == Grelha::Descontos && coluna == DTipo) {
    const int tipo = tipoDe(texto);
    if (tipo < 0) {
      aviso(QStringLiteral("O tipo de desconto %1 não existe.").arg(texto), 1);
      return false;
    }
    poe(g, linha, DQuantidade, tipo);
    poe(g, linha, DTipo, LinhasFixas::TiposDesconto().value(tipo));
    m_proxima = DPercentagem;
  } else if (coluna == p.quantidade || coluna == p.percentagem || coluna == p.valor) {
    const std::optional<Money> m = texto.isEmpty() ? std::optional<Money>(Money()) : Money::parse(texto);
    if (!m) {
      aviso(QStringLiteral("O valor %1 não é um número.").arg(texto), 1);
      return false;
    }
    poe(g, linha, coluna, quantia(*m));
    m_proxima = coluna == p.valor ? p.codigo : coluna == p.quantidade ? p.percentagem : p.valor;
  } else {
    return false;
  }
  poe(g, linha, p.alt, 1);
  alterada(g);
  escreveEstadoLinha(g);
  return true;
}

void frmFichaFuncLinhas::InsereLinha(Grelha g) {
  LayoutGrid *t = m_grelha[indice(g)];
  if (!t->isEnabled())
    return;
  QVector<Linha> linhas = Linhas(g);
  const int actual = t->dataRow(t->currentRow());
  const int nova = LinhasFixas::InsereLinha(linhas, actual < 0 ? int(linhas.size()) : actual);
  mostra(g, linhas);
  t->setCurrentColumn(chave(posicoes(g).codigo));
  t->setCurrentRow(nova);
  t->tableView()->setFocus();
}

void frmFichaFuncLinhas::RemoveLinha(Grelha g) {
  LayoutGrid *t = m_grelha[indice(g)];
  if (!t->isEnabled())
    return;
  const int actual = t->dataRow(t->currentRow());
  if (actual < 0 || actual >= t->dataModel()->rowCount())
    return;
  QVector<Linha> linhas = Linhas(g);
  // The line whose number its row holds.
  const bool tinhaCodigo = LinhasFixas::RemoveLinha(linhas, Celula(g, actual, posicoes(g).linha).toInt());
  mostra(g, linhas);
  if (!linhas.isEmpty())
    t->setCurrentRow(qMin(actual, int(linhas.size()) - 1));
  if (tinhaCodigo)
    alterada(g);
}

void frmFichaFuncLinhas::DadosFicha(RegistoDados &r) const {
  for (Grelha g : {Grelha::Remuneracoes, Grelha::Descontos}) {
    const int i = indice(g);
    QVariantList l;
    for (const Linha &linha : Linhas(g))
      l << paraMapa(linha);
    r.extra.insert(QString::fromLatin1(kChaves[i]), l);
    r.extra.insert(QString::fromLatin1(kAlteradas[i]), m_alterada[i]);
  }
}

RecordStoreConfig::Regra frmFichaFuncLinhas::PassoGravacao() {
  return [](DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r, QString &erro) {
    const LinhasFixas::Carimbo carimbo{ctx.utilizador, ctx.dataTrabalho};
    for (int i = 0; i < 2; ++i) {
      QVector<Linha> linhas;
      for (const QVariant &v : r.extra.value(QString::fromLatin1(kChaves[i])).toList())
        linhas << deMapa(v.toMap());
      const bool alterada = r.extra.value(QString::fromLatin1(kAlteradas[i])).toBool();
      const bool ok = i == 0 ? LinhasFixas::GravarRemuneracoesFixas(cn, r.id.toInt(), linhas, alterada, carimbo, erro)
                             : LinhasFixas::GravarDescontosFixos(cn, r.id.toInt(), linhas, alterada, carimbo, erro);
      if (!ok)
        return false;
    }
    return true;
  };
}
