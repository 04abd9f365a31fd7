#include "frmFichaFuncLinhas.h"

#include "core/RotinasMensagem.h"
#include "platform/db/DbConnection.h"
#include "shell/RecordWindow.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace {

using LinhasFixas::Linha;

// The grids' columns: code, designation, quantity (the deductions: their kind), percentage, value.
enum Coluna { Codigo, Designacao, Quantidade, Percentagem, Valor, NumColunas };

const char *const kChaves[] = {"LinhasRem", "LinhasDesc"};
const char *const kAlteradas[] = {"LinhasRemAlteradas", "LinhasDescAlteradas"};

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

QString numero(Money m) {
  return m == Money() ? QString() : m.toString(2);
}

} // namespace

QString frmFichaFuncLinhas::TextoCodigoInexistente(const QString &codigo) {
  return QStringLiteral("O código %1 não existe na tabela de remunerações.").arg(codigo);
}

frmFichaFuncLinhas::frmFichaFuncLinhas(RecordWindow &w, QWidget *pagina) : QWidget(pagina), m_w(w) {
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
  for (int g = 0; g < 2; ++g) {
    auto *quadro = new QGroupBox(QString::fromUtf8(titulos[g]), this);
    auto *v = new QVBoxLayout(quadro);
    auto *grelha = new QTableWidget(0, NumColunas, quadro);
    grelha->setObjectName(QString::fromLatin1(nomes[g]));
    grelha->setHorizontalHeaderLabels({QStringLiteral("Código"), QStringLiteral("Designação"),
                                       g == 0 ? QStringLiteral("Quantidade") : QStringLiteral("Tipo"),
                                       QStringLiteral("Percentagem"), QStringLiteral("Valor")});
    grelha->horizontalHeader()->setSectionResizeMode(Designacao, QHeaderView::Stretch);
    grelha->verticalHeader()->setVisible(false);
    grelha->setSelectionBehavior(QAbstractItemView::SelectRows);
    grelha->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grelha[g] = grelha;
    v->addWidget(grelha);
    auto *botoes = new QHBoxLayout;
    const LinhasFixas::Grelha qual = g == 0 ? LinhasFixas::Grelha::Remuneracoes : LinhasFixas::Grelha::Descontos;
    auto *insere = new QPushButton(QStringLiteral("Inserir Linha"), quadro);
    insere->setObjectName(QStringLiteral("INSERTLIN_%1").arg(g));
    auto *remove = new QPushButton(QStringLiteral("Remover Linha"), quadro);
    remove->setObjectName(QStringLiteral("REMOVELIN_%1").arg(g));
    m_botoes[2 * g] = insere;
    m_botoes[2 * g + 1] = remove;
    connect(insere, &QPushButton::clicked, this, [this, qual] { InsereLinha(qual); });
    connect(remove, &QPushButton::clicked, this, [this, qual] { RemoveLinha(qual); });
    botoes->addWidget(insere);
    botoes->addWidget(remove);
    botoes->addStretch();
    v->addLayout(botoes);
    raiz->addWidget(quadro);
    connect(grelha, &QTableWidget::cellChanged, this,
            [this, qual](int linha, int coluna) { celulaAlterada(qual, linha, coluna); });
  }
}

void frmFichaFuncLinhas::Carrega(int idPessoa) {
  DbConnection *cn = m_w.Ligacao();
  for (LinhasFixas::Grelha g : {LinhasFixas::Grelha::Remuneracoes, LinhasFixas::Grelha::Descontos}) {
    const int i = indice(g);
    QString erro;
    if (cn && !m_codigosLidos)
      LinhasFixas::CodigosPagamento(*cn, g, m_codigos[i], erro);
    m_linhas[i].clear();
    m_alterada[i] = false;
    if (cn && idPessoa > 0 && !LinhasFixas::Carrega(*cn, g, idPessoa, m_linhas[i], erro))
      CV2004RotinasBase::Mensagem(erro, m_w.Config().titulo, 4, 0, &m_w);
    mostra(g);
  }
  m_codigosLidos = cn != nullptr;
}

void frmFichaFuncLinhas::Activa(bool activo) {
  for (QTableWidget *g : m_grelha)
    g->setEnabled(activo);
  for (QPushButton *b : m_botoes)
    b->setEnabled(activo);
}

void frmFichaFuncLinhas::mostra(LinhasFixas::Grelha g) {
  const int i = indice(g);
  QTableWidget *t = m_grelha[i];
  m_aMostrar = true;
  t->setRowCount(int(m_linhas[i].size()));
  for (int r = 0; r < m_linhas[i].size(); ++r) {
    const Linha &l = m_linhas[i].at(r);
    const QStringList textos{l.codigo, l.designacao,
                             g == LinhasFixas::Grelha::Remuneracoes ? numero(l.quantidade)
                                                                    : QString::number(l.tipoDesconto),
                             numero(l.percentagem), numero(l.valor)};
    for (int c = 0; c < NumColunas; ++c) {
      auto *item = new QTableWidgetItem(textos.at(c));
      if (c == Designacao)
        item->setFlags(item->flags() & ~Qt::ItemIsEditable);
      if (c >= Quantidade)
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      t->setItem(r, c, item);
    }
  }
  m_aMostrar = false;
}

void frmFichaFuncLinhas::alterada(LinhasFixas::Grelha g) {
  m_alterada[indice(g)] = true;
  m_w.MarcarFichaAlterada();
}

void frmFichaFuncLinhas::celulaAlterada(LinhasFixas::Grelha g, int linha, int coluna) {
  const int i = indice(g);
  if (m_aMostrar || linha < 0 || linha >= m_linhas[i].size())
    return;
  Linha &l = m_linhas[i][linha];
  const QString texto =
      m_grelha[i]->item(linha, coluna) ? m_grelha[i]->item(linha, coluna)->text().trimmed() : QString();
  if (coluna == Codigo) {
    if (texto.isEmpty()) {
      l.idCodRem = 0;
      l.codigo.clear();
      l.designacao.clear();
    } else {
      const LinhasFixas::CodigoPagamento *achado = nullptr;
      for (const LinhasFixas::CodigoPagamento &c : m_codigos[i])
        if (c.codigo.trimmed().compare(texto, Qt::CaseInsensitive) == 0)
          achado = &c;
      if (!achado) {
        mostra(g);
        CV2004RotinasBase::Mensagem(TextoCodigoInexistente(texto), m_w.Config().titulo, 1, 0, &m_w);
        return;
      }
      l.idCodRem = achado->id;
      l.codigo = achado->codigo;
      l.designacao = achado->designacao;
    }
  } else if (coluna >= Quantidade) {
    const std::optional<Money> m = texto.isEmpty() ? std::optional<Money>(Money()) : Money::parse(texto);
    if (!m) {
      mostra(g);
      CV2004RotinasBase::Mensagem(QStringLiteral("O valor %1 não é um número.").arg(texto), m_w.Config().titulo, 1, 0,
                                  &m_w);
      return;
    }
    if (coluna == Quantidade && g == LinhasFixas::Grelha::Remuneracoes)
      l.quantidade = *m;
    else if (coluna == Quantidade)
      l.tipoDesconto = int(m->toDouble());
    else if (coluna == Percentagem)
      l.percentagem = *m;
    else
      l.valor = *m;
  }
  l.alterada = true;
  mostra(g);
  alterada(g);
}

void frmFichaFuncLinhas::InsereLinha(LinhasFixas::Grelha g) {
  const int i = indice(g);
  const int actual = m_grelha[i]->currentRow();
  const int nova = LinhasFixas::InsereLinha(m_linhas[i], actual < 0 ? int(m_linhas[i].size()) : actual);
  mostra(g);
  m_grelha[i]->setCurrentCell(nova, Codigo);
}

void frmFichaFuncLinhas::RemoveLinha(LinhasFixas::Grelha g) {
  const int i = indice(g);
  const int actual = m_grelha[i]->currentRow();
  if (actual < 0 || actual >= m_linhas[i].size())
    return;
  if (LinhasFixas::RemoveLinha(m_linhas[i], m_linhas[i].at(actual).linha))
    alterada(g);
  mostra(g);
}

void frmFichaFuncLinhas::DadosFicha(RegistoDados &r) const {
  for (int i = 0; i < 2; ++i) {
    QVariantList l;
    for (const Linha &linha : m_linhas[i])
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
