// The archive window's card tabs: the general tab's buttons, the versions
// and attachments grids, the links tab, and what their buttons do.
#include "frmArquivadorInterno.h"

#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/CaixaData.h"
#include "platform/widgets/IconesTeclas.h"

#include <QApplication>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStyle>
#include <QTreeView>
#include <QVBoxLayout>

namespace frmArquivador::Interno {

QPushButton *botao(QWidget *pai, const QString &nome, const QString &texto) {
  auto *b = new QPushButton(texto, pai);
  b->setObjectName(nome);
  b->setAutoDefault(false);
  return b;
}

namespace {

GrelhaLinhas::Declaracao declaracaoVersoes() {
  GrelhaLinhas::Declaracao d;
  d.tabela = QStringLiteral("PlicVersao");
  d.teclasLinha = false;
  d.marcas = false;
  d.colunas = {
      ColunaLinha::De(QStringLiteral("NumVersao"), QStringLiteral("Versão"), 1200,
                      QStringLiteral("Versão do Documento"))
          .centrada(),
      ColunaLinha::De(QStringLiteral("ObsVersao"), QStringLiteral("Notas"), 2500,
                      QStringLiteral("Notas sobre a Versão")),
      ColunaLinha::De(QStringLiteral("DtVersao"), QStringLiteral("Data"), 900, QStringLiteral("Data da Versão"))
          .centrada(),
      ColunaLinha::De(QStringLiteral("ControloHora"), QStringLiteral("Hora"), 750, QStringLiteral("Hora da Versão"))
          .centrada(),
      ColunaLinha::De(QStringLiteral("ControloUser"), QStringLiteral("Ut."), 900,
                      QStringLiteral("Utilizador que criou a Versão"))
          .centrada()};
  for (const char *o : {"IdVersao", "TipoObjVersao", "ZipObjVersao", "ControloData", "BD"})
    d.colunas << ColunaLinha::De(QString::fromLatin1(o)).oculta();
  return d;
}

GrelhaLinhas::Declaracao declaracaoAnexos() {
  GrelhaLinhas::Declaracao d;
  d.nome = QString::fromLatin1(Arquivador::LinhasAnexos);
  d.tabela = QStringLiteral("PlicAnexo");
  d.teclasLinha = false;
  for (const char *o : {"IdAnexo", "Ficheiro", "Eliminar"})
    d.colunas << ColunaLinha::De(QString::fromLatin1(o)).oculta();
  ColunaLinha zip =
      ColunaLinha::De(QStringLiteral("Zipado"), QStringLiteral("C"), 500, QStringLiteral("Documento comprimido (S/N)"))
          .centrada()
          .tipada(GridValueType::Boolean);
  ColunaLinha accao = ColunaLinha::De(QStringLiteral("Accao"), QStringLiteral("Acção"), 750, QStringLiteral("Acção"))
                          .centrada()
                          .tipada(GridValueType::Integer);
  // Only a picture shows: stored, new or changed (alike), marked for deletion.
  const QStyle *estilo = QApplication::style();
  const QIcon guardado = estilo->standardIcon(QStyle::SP_FileIcon);
  const QIcon pendente = estilo->standardIcon(QStyle::SP_DialogSaveButton);
  const QIcon eliminado = estilo->standardIcon(QStyle::SP_TrashIcon);
  accao.valores.add(0, QString(), guardado);
  accao.valores.add(1, QString(), pendente);
  accao.valores.add(2, QString(), eliminado);
  accao.valores.add(3, QString(), pendente);
  d.colunas << ColunaLinha::De(QStringLiteral("ObsAnexo"), QStringLiteral("Observações"), 2500,
                               QStringLiteral("Observações"))
            << ColunaLinha::De(QStringLiteral("NomeAnexo"), QStringLiteral("Mome para Ficheiro"), 2500,
                               QStringLiteral("Nome do Documento se exportado"))
            << zip << ColunaLinha::De(QStringLiteral("TipoObjAnexo")).oculta() << accao
            << ColunaLinha::De(QStringLiteral("BD")).oculta();
  return d;
}

GrelhaLinhas::Declaracao declaracaoLigacoes() {
  GrelhaLinhas::Declaracao d;
  d.teclasLinha = false;
  d.marcas = false;
  // The captions of the code and the description are the target's (mostraNoAtalho).
  d.colunas = {ColunaLinha::De(QStringLiteral("IdLiga")).oculta(), ColunaLinha::De(QStringLiteral("IdAtalho")).oculta(),
               ColunaLinha::De(QStringLiteral("IdRef")).oculta(),
               ColunaLinha::De(QStringLiteral("Codigo"), QStringLiteral("Codigo"), 1200),
               ColunaLinha::De(QStringLiteral("Descritivo"), QStringLiteral("Descritivo"), 3500)};
  return d;
}

// The document's buttons, the permission panel and the record information on the general tab.
void constroiPastaGeral(Estado &e) {
  RecordWindow &w = e.w;
  const FichaDeclarada &f = w.Config().ficha;
  if (QGridLayout *g = w.GrelhaPasta(kPastaGeral)) {
    auto *linha = new QHBoxLayout;
    const struct {
      int i;
      const char *texto;
    } botoes[] = {{0, "Carregar documento"}, {1, "Visualizar"}, {2, "Editar"},   {3, "E-mail"},
                  {4, "Exportar"},           {5, "Versão"},     {12, "Imprimir"}};
    for (const auto &b : botoes) {
      e.btFile[b.i] = botao(ConstrutorFicha::Pagina(w.Ficha(), f, kPastaGeral), QStringLiteral("btFile_%1").arg(b.i),
                            QString::fromUtf8(b.texto));
      linha->addWidget(e.btFile[b.i]);
    }
    linha->addStretch();
    g->addLayout(linha, g->rowCount(), 0, 1, g->columnCount());
    constroiPermissoes(e, ConstrutorFicha::Pagina(w.Ficha(), f, kPastaGeral), g);
    auto *info = new QFrame(ConstrutorFicha::Pagina(w.Ficha(), f, kPastaGeral));
    info->setObjectName(QStringLiteral("frInfoReg"));
    auto *li = new QGridLayout(info);
    li->setContentsMargins(0, 0, 0, 0);
    // The frame's background label, made first so that the others stand over it, across the whole frame.
    e.lblInfoReg = new QLabel(info);
    e.lblInfoReg->setObjectName(QStringLiteral("lblInfoReg"));
    e.lblInfoReg->setAutoFillBackground(true);
    li->addWidget(e.lblInfoReg, 0, 0, 1, 7);
    const char *rotulos[] = {"Registado :", "Actualizado :", "Utilizador :"};
    for (int i = 0; i < 3; ++i) {
      li->addWidget(new QLabel(QString::fromUtf8(rotulos[i]), info), 0, 2 * i);
      e.verReg[i] = new QLabel(info);
      e.verReg[i]->setObjectName(QStringLiteral("VerReg_%1").arg(i));
      // Each on a strip of its own, in the colours the band copies on a new document.
      e.verReg[i]->setBackgroundRole(QPalette::Base);
      e.verReg[i]->setForegroundRole(QPalette::Text);
      e.verReg[i]->setAutoFillBackground(true);
      li->addWidget(e.verReg[i], 0, 2 * i + 1);
    }
    li->setColumnStretch(6, 1);
    g->addWidget(info, g->rowCount(), 0, 1, g->columnCount());
  }
}

// The chosen list's headers in the colours of an active title, the other's in a button's.
void coresCabecalho(LayoutGrid *g, bool escolhida) {
  QHeaderView *h = g->tableView()->header();
  const QPalette base = QApplication::palette(h);
  QPalette p = h->palette();
  p.setColor(QPalette::Button,
             escolhida ? base.color(QPalette::Active, QPalette::Highlight) : base.color(QPalette::Button));
  p.setColor(QPalette::ButtonText,
             escolhida ? base.color(QPalette::Active, QPalette::HighlightedText) : base.color(QPalette::ButtonText));
  h->setPalette(p);
}

// Versions and attachments: two grids in one place, one shown.
void constroiPastaVersoes(Estado &e) {
  RecordWindow &w = e.w;
  const FichaDeclarada &f = w.Config().ficha;
  QWidget *pv = ConstrutorFicha::Pagina(w.Ficha(), f, kPastaVersoes);
  auto *lv = qobject_cast<QGridLayout *>(pv->layout());
  if (!lv) {
    lv = new QGridLayout(pv);
  }
  auto *escolha = new QHBoxLayout;
  e.opt[0] = new QRadioButton(QStringLiteral("Versões"), pv);
  e.opt[0]->setObjectName(QStringLiteral("OptLista_0"));
  e.opt[1] = new QRadioButton(QStringLiteral("Anexos"), pv);
  e.opt[1]->setObjectName(QStringLiteral("OptLista_1"));
  escolha->addWidget(e.opt[0]);
  escolha->addWidget(e.opt[1]);
  escolha->addStretch();
  lv->addLayout(escolha, lv->rowCount(), 0);
  e.versoes = GrelhaLinhas::NaPagina(pv, QStringLiteral("GridLista_0"), declaracaoVersoes(), &e);
  e.anexos = GrelhaLinhas::NaPagina(pv, QStringLiteral("GridLista_1"), declaracaoAnexos(), &e);
  // Read only (no column takes input) but open to the clerk's clicks: a row is chosen by the mouse or the keys.
  auto *bts = new QHBoxLayout;
  const struct {
    int i;
    const char *texto;
  } botoesLista[] = {{6, "Adicionar"}, {7, "Visualizar"}, {8, "Editar"},   {9, "E-mail"},
                     {10, "Exportar"}, {11, "Eliminar"},  {14, "Imprimir"}};
  for (const auto &b : botoesLista) {
    e.btFile[b.i] = botao(pv, QStringLiteral("btFile_%1").arg(b.i), QString::fromUtf8(b.texto));
    bts->addWidget(e.btFile[b.i]);
  }
  bts->addStretch();
  lv->addLayout(bts, lv->rowCount(), 0);
  const auto mostraLista = [&e] {
    const bool versoes = e.opt[0]->isChecked();
    e.versoes->Grelha()->setVisible(versoes);
    e.anexos->Grelha()->setVisible(!versoes);
    coresCabecalho(e.versoes->Grelha(), versoes);
    coresCabecalho(e.anexos->Grelha(), !versoes);
    e.btFile[6]->setIcon(IconesTeclas::Icone(versoes ? QStringLiteral("DOCVERSAO") : QStringLiteral("DOCANEXO")));
    e.btFile[6]->setToolTip(versoes ? QStringLiteral("Criar uma nova versão do documento")
                                    : QStringLiteral("Inserir um anexo ao documento"));
    // The list's own buttons follow the attach right while the document is open.
    const bool anexa = !e.k.fechado.marcada(e.w) && e.direitoAnexar();
    e.btFile[6]->setEnabled(anexa);
    e.btFile[11]->setEnabled(anexa);
    e.btFile[8]->setEnabled(anexa && !versoes);
  };
  QObject::connect(e.opt[0], &QRadioButton::toggled, &e, mostraLista);
  e.opt[1]->setChecked(true);
  botoesDocumento(e);
  mostraLista();
  QObject::connect(e.anexos->Grelha()->tableView(), &QAbstractItemView::doubleClicked, &e, [&e] { notasAnexo(e); });
}

// Links: the records the document is linked to, and the buttons that add and remove them.
void constroiPastaAtalhos(Estado &e) {
  RecordWindow &w = e.w;
  const FichaDeclarada &f = w.Config().ficha;
  QWidget *pl = ConstrutorFicha::Pagina(w.Ficha(), f, kPastaAtalhos);
  // The tree of the document's shortcuts beside the records of the one chosen.
  auto *corpo = new QWidget(pl);
  auto *cl = new QHBoxLayout(corpo);
  cl->setContentsMargins(0, 0, 0, 0);
  e.arvAtalhos = new QTreeWidget(corpo);
  e.arvAtalhos->setObjectName(QStringLiteral("ArvAtalhos"));
  e.arvAtalhos->setHeaderLabel(QStringLiteral("Atalhos"));
  e.arvAtalhos->setMinimumWidth(180);
  e.arvAtalhos->setMaximumWidth(260);
  cl->addWidget(e.arvAtalhos);
  auto *lado = new QWidget(corpo);
  auto *ll0 = new QVBoxLayout(lado);
  ll0->setContentsMargins(0, 0, 0, 0);
  cl->addWidget(lado, 1);
  e.ligacoes = GrelhaLinhas::NaPagina(lado, QStringLiteral("GridLigacoes"), declaracaoLigacoes(), &e);
  if (auto *pg = qobject_cast<QGridLayout *>(pl->layout())) {
    const int linha = pg->rowCount();
    for (int r = 0; r < linha; ++r)
      pg->setRowStretch(r, 0);
    pg->addWidget(corpo, linha, 0, 1, qMax(1, pg->columnCount()));
    pg->setRowStretch(linha, 1);
  } else if (auto *pb = qobject_cast<QBoxLayout *>(pl->layout())) {
    pb->addWidget(corpo, 1);
  } else {
    (new QVBoxLayout(pl))->addWidget(corpo, 1);
  }
  QObject::connect(e.arvAtalhos, &QTreeWidget::itemClicked, &e, [&e](QTreeWidgetItem *no) { mostraNoAtalho(e, no); });
  auto *bl = new QHBoxLayout;
  // Three picture buttons: add links, remove the selected one, fill the tree again.
  QPushButton *liga = botao(pl, QStringLiteral("botao_6"), QString());
  QPushButton *desliga = botao(pl, QStringLiteral("botao_7"), QString());
  QPushButton *refaz = botao(pl, QStringLiteral("botao_8"), QString());
  const QStyle *estilo = pl->style();
  liga->setIcon(estilo->standardIcon(QStyle::SP_FileLinkIcon));
  liga->setToolTip(QStringLiteral("Ligar"));
  desliga->setIcon(estilo->standardIcon(QStyle::SP_DialogDiscardButton));
  desliga->setToolTip(QStringLiteral("Remover"));
  refaz->setIcon(estilo->standardIcon(QStyle::SP_BrowserReload));
  refaz->setToolTip(QStringLiteral("Actualizar a lista de atalhos"));
  bl->addWidget(liga);
  bl->addWidget(desliga);
  bl->addWidget(refaz);
  for (int i = 0; i < 3; ++i) {
    static const char *const textos[] = {"+", "↻", "−"};
    static const char *const dicas[] = {"Expandir", "Actualizar", "Recolher"};
    QPushButton *b = botao(pl, QStringLiteral("btNav_%1").arg(i), QString::fromUtf8(textos[i]));
    b->setToolTip(QString::fromUtf8(dicas[i]));
    bl->addWidget(b);
    QObject::connect(b, &QPushButton::clicked, &e, [&e, i] {
      if (i == 0)
        e.arvAtalhos->expandAll();
      else if (i == 2)
        e.arvAtalhos->collapseAll();
      else
        preparaAtalhos(e);
    });
  }
  QObject::connect(refaz, &QPushButton::clicked, &e, [&e] { preparaAtalhos(e); });
  bl->addStretch();
  // Under the grid, whichever layout the page was given.
  if (auto *ll = qobject_cast<QGridLayout *>(pl->layout()))
    ll->addLayout(bl, ll->rowCount(), 0);
  else if (auto *cl = qobject_cast<QBoxLayout *>(pl->layout()))
    cl->addLayout(bl);
  else
    (new QVBoxLayout(pl))->addLayout(bl);
  QObject::connect(liga, &QPushButton::clicked, &e, [&e] { acrescentaLigacao(e); });
  QObject::connect(desliga, &QPushButton::clicked, &e, [&e] { removeLigacao(e); });
}

// What the tabs' buttons do, and the tabs' lists read when first shown.
void ligaBotoesPastas(Estado &e) {
  RecordWindow &w = e.w;
  const auto ligaBotao = [&e](int i, std::function<void()> f) {
    QObject::connect(e.btFile[i], &QPushButton::clicked, &e, std::move(f));
  };
  ligaBotao(0, [&e] { carregaDocumento(e); });
  ligaBotao(1, [&e] { abreDocumento(e, false, false); });
  ligaBotao(2, [&e] { abreDocumento(e, true, false); });
  ligaBotao(12, [&e] { abreDocumento(e, false, true); });
  ligaBotao(3, [&e] { enviaDocumento(e); });
  ligaBotao(4, [&e] { exportaDocumento(e); });
  ligaBotao(5, [&e] { novaVersao(e); });
  ligaBotao(6, [&e] {
    if (e.opt[0]->isChecked())
      novaVersao(e);
    else
      adicionaAnexo(e);
  });
  ligaBotao(7, [&e] { abreAnexoVersao(e, false, false); });
  ligaBotao(8, [&e] { abreAnexoVersao(e, true, false); });
  ligaBotao(14, [&e] { abreAnexoVersao(e, false, true); });
  ligaBotao(9, [&e] { enviaAnexoVersao(e); });
  ligaBotao(10, [&e] { exportaAnexoVersao(e); });
  ligaBotao(11, [&e] {
    if (e.opt[0]->isChecked())
      eliminaVersao(e);
    else
      removeAnexo(e);
  });
  // A tab's list is read when the tab shows and not yet for the card's document.
  if (QTabWidget *p = w.Pastas())
    QObject::connect(p, &QTabWidget::currentChanged, &e, [&e](int i) {
      if (i == e.indicePasta(kPastaVersoes) && !e.versoesLidas)
        carregaVersoesAnexos(e);
      else if (i == e.indicePasta(kPastaAtalhos) && !e.ligacoesLidas)
        carregaLigacoes(e);
    });
  QObject::connect(e.k.fechado.em(w), &QCheckBox::toggled, &e, [&e] { botoesDocumento(e); });
  QObject::connect(e.k.alerta.em(w), &QCheckBox::toggled, &e, [&e](bool v) {
    e.k.dataAlerta.em(e.w)->setEnabled(v);
    e.k.mensagem.em(e.w)->setEnabled(v);
  });
  // The clerk's untick leaves the alert without a date.
  QObject::connect(e.k.alerta.em(w), &QCheckBox::clicked, &e, [&e](bool v) {
    if (v)
      return;
    if (auto *data = qobject_cast<CaixaData *>(e.k.dataAlerta.em(e.w)))
      data->limpa();
    else
      e.k.dataAlerta.em(e.w)->setDate(e.k.dataAlerta.em(e.w)->minimumDate());
  });
}

} // namespace

void constroiPastas(Estado &e) {
  constroiPastaGeral(e);
  constroiPastaVersoes(e);
  constroiPastaAtalhos(e);
  ligaBotoesPastas(e);
}

// The card group's items: a tab of the card (with the versions' or the
// attachments' list chosen first), only while the tab can be used and the
// card holds a stored document.
void vaiPasta(RecordWindow &w, int pasta, int lista) {
  Estado *e = estado(w);
  QTabWidget *p = w.Pastas();
  if (!e || !p || !w.FichaVisivel() || w.EmInsercao() || !p->isEnabled() || e->indicePasta(pasta) < 0 ||
      !p->isTabEnabled(e->indicePasta(pasta)))
    return;
  if (lista >= 0 && e->opt[lista])
    e->opt[lista]->setChecked(true);
  p->setCurrentIndex(e->indicePasta(pasta));
  p->setFocus();
}

} // namespace frmArquivador::Interno
