// The archive window's list and navigator: the list's condition and title,
// the tree of folders or shortcuts beside it, the period and the list's view
// of a document.
#include "frmArquivadorInterno.h"

#include "forms/ServicosFicha.h"
#include "platform/sys/FormaData.h"
#include "platform/widgets/ButtonBar.h"
#include "platform/widgets/CaixaData.h"

#include <QDialog>
#include <QFrame>
#include <QHBoxLayout>
#include <QStyle>
#include <QVBoxLayout>

namespace frmArquivador::Interno {

// Turns the choice kept in e.escolha into the list's condition and title. It reads nothing from
// the database itself: each caller in the navigator's code changes the choice first, calls this,
// and then calls CarregaLista, so a change of the choice without this call would leave the list on
// the old condition.
void defineCondicao(RecordWindow &w, Estado &e) {
  QString condicao;
  QVariantList valores;
  Arquivador::CondicaoLista(e.escolha, condicao, valores);
  w.DefineCondicao(condicao, valores);
  const QString de = FormaData::texto(e.escolha.dataInicial);
  const QString a = FormaData::texto(e.escolha.dataFinal);
  QString prefixo;
  // A window opened on a table takes precedence over one opened on an application when both flags
  // are set, and a window with neither has an empty prefix.
  if (e.abertura.usoTabela)
    prefixo = e.atalhos.DescritivoTab(e.abertura.appAtalho, e.abertura.tabAtalho) + QStringLiteral(" : ");
  else if (e.abertura.usoLocal)
    prefixo = e.atalhos.AbreviaturaApp(e.abertura.appAtalho) + QStringLiteral(" : ");
  // Only a filtered folder choice puts the node's title in the caption, as in "Contratos / Lisboa
  // de ... a ...". A choice among shortcuts also filters the list but keeps the general
  // "Documentos de ... a ..." caption.
  const QString titulo = e.escolha.filtraPasta && e.escolha.tipoNavegador == 1
                             ? prefixo + e.tituloSel + QStringLiteral(" de ") + de + QStringLiteral(" a ") + a
                             : prefixo + QStringLiteral("Documentos de ") + de + QStringLiteral(" a ") + a;
  // The title frame is optional, and its QPointer turns null if the frame is destroyed, so both
  // are tested. Its second line always has the general caption, whatever node is chosen.
  if (e.dono && e.dono->quadro) {
    e.dono->quadro->setVisible(e.abertura.usoAtalho);
    e.dono->nome->setText(e.abertura.donoAtalho);
    e.dono->lista->setText(prefixo + QStringLiteral("Documentos de ") + de + QStringLiteral(" a ") + a);
  }
  w.DefineTitulos(titulo, QStringLiteral("Dados do Documento"));
}

// The trees' pictures, taken from the style's own.
QIcon imagem(const QWidget &w, int n, int seleccionada) {
  // The position in this table is the picture number the callers pass, so the order must not
  // change. Entry 0 only fills the place before picture 1, and both arguments must lie between 0
  // and 7.
  static const QStyle::StandardPixmap imagens[] = {QStyle::SP_CustomBase,
                                                   QStyle::SP_DirIcon,
                                                   QStyle::SP_FileIcon,
                                                   QStyle::SP_ComputerIcon,
                                                   QStyle::SP_FileDialogDetailedView,
                                                   QStyle::SP_FileLinkIcon,
                                                   QStyle::SP_DirLinkIcon,
                                                   QStyle::SP_FileDialogContentsView};
  QIcon i = w.style()->standardIcon(imagens[n]);
  // The second picture is added in the Selected mode at each size the style offers, so the view
  // swaps pictures by itself when the node is selected. With 0 the icon keeps only its ordinary
  // picture.
  if (seleccionada > 0) {
    const QIcon s = w.style()->standardIcon(imagens[seleccionada]);
    for (const QSize &t : s.availableSizes())
      i.addPixmap(s.pixmap(t), QIcon::Selected);
  }
  return i;
}

namespace {

// Builds the tree in one pass, opening a new application or target node when the key differs from
// the previous row's. The rows must therefore come grouped by application, database and target, or
// the same node would appear twice. The first letter of each key tells clicaNo the level: P for
// application, T for target, A for shortcut.
void preencheAtalhos(Estado &e) {
  QTreeWidget *t = e.navegador;
  // The tree is emptied before the read, so a failed read leaves it without a current node, and
  // abreNavegador then shows the unfiltered list.
  t->clear();
  QVector<Arquivador::LinhaAtalho> linhas;
  QString erro;
  if (!Arquivador::LinhasAtalhos(*e.w.Ligacao(), e.escolha, linhas, erro)) {
    QString m = QStringLiteral("FALHA AO PREENCHER NAVEGADOR COM ATALHOS");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    return;
  }
  const bool preseleciona = e.abertura.atalho1 > 0 && e.primeiroAtalhos;
  // A window opened on a record, an application or a table has no application level: app stays
  // null and the targets become top nodes.
  const bool host = e.abertura.usoAtalho || e.abertura.usoLocal || e.abertura.usoTabela;
  QTreeWidgetItem *app = nullptr, *alvo = nullptr, *escolher = nullptr;
  QString chaveApp, chaveAlvo;
  for (const Arquivador::LinhaAtalho &l : linhas) {
    // clicaNo cuts this tag by position: application 3, target 12 and database ARQ give
    // "03:12:ARQ", read back as left(2), mid(3, 2) and mid(6). The positions hold only while both
    // numbers have at most two digits.
    const QString tag = QStringLiteral("%1:%2:%3")
                            .arg(l.appAtalho, 2, 10, QLatin1Char('0'))
                            .arg(l.tabAtalho, 2, 10, QLatin1Char('0'))
                            .arg(l.bdAtalho);
    if (!host) {
      const QString c = QStringLiteral("P:%1:%2").arg(l.appAtalho, 2, 10, QLatin1Char('0')).arg(l.bdAtalho);
      if (c != chaveApp) {
        chaveApp = c;
        // Forgetting the target makes the first row of the new application open a target node
        // under it instead of hanging from the previous application's.
        chaveAlvo.clear();
        app = new QTreeWidgetItem(t, {l.bdAtalho.isEmpty()
                                          ? e.atalhos.AbreviaturaApp(l.appAtalho)
                                          : l.bdAtalho + QLatin1Char('.') + e.atalhos.AbreviaturaApp(l.appAtalho)});
        app->setData(0, Qt::UserRole, c);
        app->setData(0, Qt::UserRole + 1, tag);
        app->setIcon(0, imagem(*t, 3));
      }
    }
    // Application 3 with target 12 gives 3012, so the key is "T:00003012:" followed by the
    // database.
    const QString ca =
        QStringLiteral("T:%1:%2").arg(l.appAtalho * 1000 + l.tabAtalho, 8, 10, QLatin1Char('0')).arg(l.bdAtalho);
    if (ca != chaveAlvo) {
      chaveAlvo = ca;
      const QStringList texto{e.atalhos.DescritivoTab(l.appAtalho, l.tabAtalho)};
      alvo = app ? new QTreeWidgetItem(app, texto) : new QTreeWidgetItem(t, texto);
      alvo->setData(0, Qt::UserRole, ca);
      alvo->setData(0, Qt::UserRole + 1, tag);
      alvo->setIcon(0, imagem(*t, 4));
    }
    const QString texto = l.descAtalho + (l.nPlic > 0 ? QStringLiteral("(%1)").arg(l.nPlic) : QString());
    auto *no = new QTreeWidgetItem(alvo, {texto});
    no->setData(0, Qt::UserRole, QStringLiteral("A:%1").arg(l.idAtalho, 10, 10, QLatin1Char('0')));
    no->setData(0, Qt::UserRole + 1, tag);
    no->setIcon(0, imagem(*t, 5, 6));
    // The first shortcut is the default, and the opener's replaces it when found. With rows 5, 8
    // and 9 and atalho1 at 8, row 5 is taken first, row 8 replaces it and row 9 changes nothing.
    if (!escolher || (preseleciona && l.idAtalho == e.abertura.atalho1))
      escolher = no;
  }
  t->expandAll();
  // Cleared only after a successful read, so a failed first fill still leaves the opener's
  // shortcut to be preselected by the next one.
  e.primeiroAtalhos = false;
  // clicaNo reads the keys according to this value, so it must change together with the tree's
  // contents.
  e.escolha.tipoNavegador = 2;
  if (escolher)
    t->setCurrentItem(escolher);
}

// Builds folders with their separators beneath, also by comparing each row with the one before, so
// a folder's rows must be adjacent. Like the shortcuts' fill, it only marks the current node;
// abreNavegador applies the choice afterwards.
void preenchePastas(Estado &e) {
  QTreeWidget *t = e.navegador;
  t->clear();
  QVector<Arquivador::LinhaPasta> linhas;
  QString erro;
  if (!Arquivador::LinhasPastas(*e.w.Ligacao(), e.escolha, linhas, erro)) {
    QString m = QStringLiteral("FALHA AO PREENCHER NAVEGADOR");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    return;
  }
  QTreeWidgetItem *pasta = nullptr;
  qint32 anterior = -1;
  for (const Arquivador::LinhaPasta &l : linhas) {
    // The test for a null folder covers a first row whose id equals the starting value of -1.
    if (l.idPasta != anterior || !pasta) {
      anterior = l.idPasta;
      pasta = new QTreeWidgetItem(t, {l.infoPasta});
      pasta->setData(0, Qt::UserRole, QStringLiteral("P:%1").arg(l.idPasta, 10, 10, QLatin1Char('0')));
      pasta->setData(0, Qt::UserRole + 1, l.infoPasta);
      pasta->setIcon(0, imagem(*t, 1));
    }
    // A row without a separator id adds only its folder node.
    if (l.idSP > 0) {
      auto *s = new QTreeWidgetItem(pasta, {l.infoSP + QStringLiteral("( ") + QString::number(l.conta) + ')'});
      // Both ids are padded to ten digits so that they can be cut apart again: folder 12 and
      // separator 7 give "S:00000000120000000007", which clicaNo reads with mid(2, 10) and
      // right(10).
      s->setData(
          0, Qt::UserRole,
          QStringLiteral("S:%1%2").arg(l.idPasta, 10, 10, QLatin1Char('0')).arg(l.idSP, 10, 10, QLatin1Char('0')));
      s->setData(0, Qt::UserRole + 1, l.infoPasta + QStringLiteral(" / ") + l.infoSP);
      s->setIcon(0, imagem(*t, 2, 7));
    }
  }
  t->expandAll();
  e.escolha.tipoNavegador = 1;
  if (t->topLevelItemCount() > 0)
    t->setCurrentItem(t->topLevelItem(0));
}

// Translates a node into the list's filter and reads the list. It serves both the user's clicks
// and the node that abreNavegador finds selected after a fill.
void clicaNo(Estado &e, QTreeWidgetItem *no) {
  if (!no)
    return;
  const QString chave = no->data(0, Qt::UserRole).toString();
  const QString tag = no->data(0, Qt::UserRole + 1).toString();
  Arquivador::Escolha &s = e.escolha;
  if (s.tipoNavegador == 1) {
    e.tituloSel = tag;
    // A folder node chooses the folder with separator 0, while the -1 set by abreNavegador stands
    // for no choice made yet.
    if (chave.startsWith(QLatin1Char('P'))) {
      s.pastaSel = chave.mid(2).toInt();
      s.separadorSel = 0;
    } else {
      s.pastaSel = chave.mid(2, 10).toInt();
      s.separadorSel = chave.right(10).toInt();
    }
  } else if (s.tipoNavegador == 2) {
    s.appSel = tag.left(2).toInt();
    s.bdSel = tag.mid(6).trimmed();
    // Only a shortcut node gives an id above zero, which podeNovaFicha requires before a document
    // can be started in a window serving a record.
    if (chave.startsWith(QLatin1Char('A'))) {
      s.atalhoSel = chave.mid(2).toInt();
      s.tabSel = tag.mid(3, 2).toInt();
      e.tituloSel = e.atalhos.DescritivoTab(s.appSel, s.tabSel) + QLatin1Char('/') + no->text(0);
    } else if (chave.startsWith(QLatin1Char('T'))) {
      s.atalhoSel = -1;
      s.tabSel = tag.mid(3, 2).toInt();
      e.tituloSel = e.atalhos.DescritivoTab(s.appSel, s.tabSel);
    } else {
      // An application node's tag carries the target of the first row under it, so the target is
      // set to -1 here and not read from the tag.
      s.atalhoSel = -1;
      s.tabSel = -1;
      e.tituloSel = e.atalhos.AbreviaturaApp(s.appSel);
    }
  }
  // A choice of folder puts the list on the screen; a shortcut's reads the list behind the card.
  if (e.w.FichaVisivel() && s.tipoNavegador == 1)
    e.w.MostraLista();
  // The flag goes first because defineCondicao builds the condition and title from it, and the
  // condition must be in place before the list is read.
  s.filtraPasta = true;
  defineCondicao(e.w, e);
  e.w.CarregaLista(false);
}

} // namespace

// Opens the navigator on shortcuts or on folders (again, when forced, even
// while it shows); never over a card whose changes can be saved.
void abreNavegador(Estado &e, bool forcar, bool atalhos) {
  // An enabled save button is taken as the sign of unsaved changes. The bar is put back on the
  // card's group before the refusal is told, and neither the tree nor the choice is touched.
  if (e.w.FichaVisivel() && e.w.Botao(0) && e.w.Botao(0)->isEnabled()) {
    if (ButtonBar *b = e.w.Barra())
      b->setCurrentGroup(e.w.Config().grupoFicha);
    e.mensagem(QStringLiteral("Dados estão por gravar. Não pode activar navegador"));
    return;
  }
  // Without forcar a visible navigator is left as it is, even when the other kind of tree is asked
  // for.
  if (e.navegador->isVisible() && !forcar)
    return;
  // Both buttons stay disabled until the tree is filled and the list read, so neither can start
  // another fill in between.
  e.btLista->setEnabled(false);
  e.btTroca->setEnabled(false);
  e.btLista->setVisible(true);
  e.btTroca->setVisible(true);
  // The button names the tree it would switch to, not the one being shown.
  e.btTroca->setText(atalhos ? QStringLiteral("Pastas") : QStringLiteral("Atalhos"));
  e.btTroca->setIcon(imagem(*e.btTroca, atalhos ? 1 : 5));
  e.rotuloNavegador->setText(atalhos ? QStringLiteral("Pesquisa em Atalhos") : QStringLiteral("Pesquisa em Pastas"));
  e.rotuloNavegador->setVisible(true);
  if (ButtonBar *b = e.w.Barra())
    b->setVisible(false);
  Arquivador::Escolha &s = e.escolha;
  if (atalhos)
    preencheAtalhos(e);
  else
    preenchePastas(e);
  // The fills above still receive the previous choice. It is cleared after them and before
  // clicaNo, which sets only the fields of its own kind of tree; a folder chosen earlier would
  // otherwise remain beside a new shortcut.
  s.pastaSel = s.separadorSel = s.atalhoSel = -1;
  s.tabSel = s.appSel = -1;
  s.bdSel.clear();
  e.tituloSel = QStringLiteral("Lista de Documentos");
  e.navegador->setEnabled(true);
  e.navegador->setVisible(true);
  // Selecting a node from code does not emit itemClicked, so the choice is applied by hand. An
  // empty tree turns the filter off and lists the whole period.
  if (QTreeWidgetItem *no = e.navegador->currentItem()) {
    clicaNo(e, no);
  } else {
    s.filtraPasta = false;
    defineCondicao(e.w, e);
    e.w.CarregaLista(false);
  }
  e.btLista->setEnabled(true);
  e.btTroca->setEnabled(true);
}

namespace {

// Hides the navigator and brings the button bar back; the list is read
// again over the whole period.
void fechaNavegador(Estado &e) {
  if (!e.navegador->isVisible())
    return;
  e.navegador->setVisible(false);
  e.btLista->setVisible(false);
  e.btTroca->setVisible(false);
  e.rotuloNavegador->setVisible(false);
  if (ButtonBar *b = e.w.Barra())
    b->setVisible(true);
  e.escolha.filtraPasta = false;
  defineCondicao(e.w, e);
  e.w.CarregaLista(false);
}

} // namespace

// The list again; with the navigator shown, its tree filled anew first. On the card, its detail list while
// its tab is the one shown.
void refrescaDados(Estado &e) {
  if (e.w.FichaVisivel()) {
    // The tab's position depends on the extra fields' tab: the detail list is at index 3 without
    // it and at 4 with it.
    if (e.w.Detalhe(0) && e.w.Pastas() && e.w.Pastas()->currentIndex() == e.indicePasta(kPastaDetalhes))
      e.w.CarregaDetalhe(0, false);
    return;
  }
  if (e.navegador->isVisible()) {
    // Hiding the tree first lets the unforced call pass abreNavegador's visibility test. The
    // refill keeps the kind of tree but not the chosen node: the selection returns to the fill's
    // default.
    e.navegador->setVisible(false);
    abreNavegador(e, false, e.escolha.tipoNavegador == 2);
    return;
  }
  defineCondicao(e.w, e);
  e.w.CarregaLista(false);
}

namespace {

// Shows, read only, the stored document of the list's current row.
void verDocumentoLista(Estado &e) {
  // With no usable row the id converts to 0, and nothing is opened.
  const qint32 id = e.w.ValorColunaLista(QStringLiteral("IdPlic")).toInt();
  if (id <= 0 || !e.w.Ligacao())
    return;
  const QString base = e.w.ValorColunaLista(QStringLiteral("BD")).trimmed();
  QByteArray dados;
  if (!e.edit.GetDocumento(*e.w.Ligacao(), ClsPlicEditSys::TipoDocumento, base, id, dados, false, false))
    return;
  const QString ficheiro =
      caminhoTrabalho(e, QStringLiteral("TMP_DOC_"), id, e.w.ValorColunaLista(QStringLiteral("TipoPlic")));
  if (!e.edit.EditarDocumento(true, true, ficheiro, dados, false, true, true))
    e.mensagem(e.edit.Mensagem(), 4);
}

} // namespace

// "Alterar Período": the list's period, changed only when the dialog is confirmed.
void alteraPeriodo(Estado &e) {
  QDialog d(&e.w);
  d.setObjectName(QStringLiteral("frm07MudaData"));
  d.setWindowTitle(QStringLiteral("Alteração de Datas "));
  auto *raiz = new QVBoxLayout(&d);
  auto *datas = new QHBoxLayout;
  const Relogio &relogio = *ServicosFicha::contexto().relogio;
  auto *de = new CaixaData(relogio, &d);
  auto *ate = new CaixaData(relogio, &d);
  de->setObjectName(QStringLiteral("DataInferior"));
  ate->setObjectName(QStringLiteral("DataSuperior"));
  de->setDate(e.escolha.dataInicial);
  ate->setDate(e.escolha.dataFinal);
  datas->addWidget(new QLabel(QStringLiteral("De :"), &d));
  datas->addWidget(de);
  datas->addWidget(new QLabel(QStringLiteral("Até :"), &d));
  datas->addWidget(ate);
  raiz->addLayout(datas);
  auto *teclas = new QHBoxLayout;
  teclas->addStretch(1);
  auto *seleccionar = new QPushButton(QStringLiteral("Selecionar"), &d);
  auto *abandonar = new QPushButton(QStringLiteral("Abandonar"), &d);
  seleccionar->setObjectName(QStringLiteral("botao_0"));
  abandonar->setObjectName(QStringLiteral("botao_1"));
  teclas->addWidget(seleccionar);
  teclas->addWidget(abandonar);
  raiz->addLayout(teclas);
  QObject::connect(seleccionar, &QPushButton::clicked, &d, [&] {
    // Equal dates are accepted as a period of one day. An inverted period returns before accept,
    // so the dialog stays open with the dates typed.
    if (de->date() > ate->date()) {
      CV2004RotinasBase::Mensagem(QStringLiteral("Período Inválido."), d.windowTitle(), 2, 0, &d);
      return;
    }
    d.accept();
  });
  QObject::connect(abandonar, &QPushButton::clicked, &d, &QDialog::reject);
  if (d.exec() != QDialog::Accepted)
    return;
  e.escolha.dataInicial = de->date();
  e.escolha.dataFinal = ate->date();
  // With the card on screen this does not read the document list again; the new dates enter its
  // condition at the next defineCondicao.
  refrescaDados(e);
}

// A new document of a window serving one host record is linked through the
// shortcut chosen in the shortcuts navigator: without one, none is started.
bool podeNovaFicha(Estado &e) {
  if (!e.abertura.usoAtalho)
    return true;
  // The answer is false even when the user agrees to open the shortcuts, so the new document has
  // to be asked for again once a shortcut is selected.
  if (e.escolha.tipoNavegador != 2) {
    if (CV2004RotinasBase::Mensagem(QStringLiteral("Quer activar a lista de atalhos."), kCorvalume, 3, 0, &e.w))
      abreNavegador(e, true, true);
    return false;
  }
  // An application or target node leaves atalhoSel at -1, so choosing one of those is not enough.
  if (e.escolha.atalhoSel <= 0) {
    e.mensagem(QStringLiteral("Tem de seleccionar o atalho para o novo documento."));
    return false;
  }
  return true;
}

void constroiNavegador(Estado &e) {
  auto *coluna = e.w.findChild<QFrame *>(QStringLiteral("frBTBar"));
  if (!coluna)
    return;
  auto *l = qobject_cast<QBoxLayout *>(coluna->layout());
  if (!l) {
    l = new QVBoxLayout(coluna);
  }
  e.rotuloNavegador = new QLabel(QStringLiteral("Navegador"), coluna);
  e.rotuloNavegador->setObjectName(QStringLiteral("lblBtbar"));
  e.rotuloNavegador->setVisible(false);
  // The filter is Estado::eventFilter, which runs clicaRotulo when the mouse button is released
  // over the label.
  e.rotuloNavegador->installEventFilter(&e);
  e.navegador = new QTreeWidget(coluna);
  e.navegador->setObjectName(QStringLiteral("Navegador"));
  e.navegador->setHeaderHidden(true);
  e.navegador->setVisible(false);
  // Under the label: expand every node, refresh, collapse every node.
  auto *pequenos = new QHBoxLayout;
  QPushButton *expande = botao(coluna, QStringLiteral("btClose_2"), QString());
  QPushButton *refresca = botao(coluna, QStringLiteral("btClose_3"), QString());
  QPushButton *recolhe = botao(coluna, QStringLiteral("btClose_4"), QString());
  const QStyle *estilo = coluna->style();
  expande->setIcon(estilo->standardIcon(QStyle::SP_ArrowDown));
  expande->setToolTip(QStringLiteral("Expandir"));
  refresca->setIcon(estilo->standardIcon(QStyle::SP_BrowserReload));
  refresca->setToolTip(QStringLiteral("Refrescar"));
  recolhe->setIcon(estilo->standardIcon(QStyle::SP_ArrowUp));
  recolhe->setToolTip(QStringLiteral("Recolher"));
  // A third of the navigator's width each, the two at the foot half of it each.
  const int largura = e.w.Config().larguraBarra;
  // The bar's width is in twips, 15 to a pixel: 2700 gives 60 pixels to each of these three
  // buttons and 90 to each of the two at the foot.
  pequenos->setSpacing(0);
  for (QPushButton *b : {expande, refresca, recolhe})
    b->setFixedWidth(largura / 3 / 15);
  pequenos->addWidget(expande);
  pequenos->addStretch(1);
  pequenos->addWidget(refresca);
  pequenos->addStretch(1);
  pequenos->addWidget(recolhe);
  auto *linha = new QHBoxLayout;
  e.btLista = botao(coluna, QStringLiteral("btClose_0"), QStringLiteral("Lista"));
  e.btTroca = botao(coluna, QStringLiteral("btClose_1"), QStringLiteral("Atalhos"));
  e.btLista->setVisible(false);
  e.btTroca->setVisible(false);
  linha->setSpacing(0);
  for (QPushButton *b : {e.btLista, e.btTroca})
    b->setFixedWidth(largura / 2 / 15);
  linha->addWidget(e.btLista, 0, Qt::AlignBottom);
  linha->addWidget(e.btTroca, 0, Qt::AlignBottom);
  // The label and small buttons go above whatever the column already holds; the tree takes the
  // spare height and the last two buttons end up below it.
  l->insertWidget(0, e.rotuloNavegador);
  l->insertLayout(1, pequenos);
  l->addWidget(e.navegador, 1);
  l->addLayout(linha);
  // The state object is the context of these connections, so they end with it and the captured
  // reference is not used afterwards.
  QObject::connect(e.btLista, &QPushButton::clicked, &e, [&e] {
    if (ButtonBar *b = e.w.Barra())
      b->setCurrentGroup(e.w.FichaVisivel() ? e.w.Config().grupoFicha : e.w.Config().grupoLista);
    // Set before closing, because defineCondicao reads the choice there. With 0, podeNovaFicha
    // also asks for the shortcuts again.
    e.escolha.tipoNavegador = 0;
    fechaNavegador(e);
  });
  QObject::connect(e.btTroca, &QPushButton::clicked, &e,
                   [&e] { abreNavegador(e, true, e.escolha.tipoNavegador == 1); });
  // The label refills the kind of tree now shown, while the button above switches to the other
  // kind.
  e.clicaRotulo = [&e] { abreNavegador(e, true, e.escolha.tipoNavegador != 1); };
  QObject::connect(expande, &QPushButton::clicked, &e, [&e] { e.navegador->expandAll(); });
  QObject::connect(refresca, &QPushButton::clicked, &e, [&e] { refrescaDados(e); });
  QObject::connect(recolhe, &QPushButton::clicked, &e, [&e] { e.navegador->collapseAll(); });
  // The bar's groups that open the navigator, and the list's view of a document.
  if (ButtonBar *b = e.w.Barra()) {
    b->addItem(e.w.Config().grupoLista, QStringLiteral("VERDOC"), QStringLiteral("Visualizar Documento"));
    QObject::connect(b, &ButtonBar::itemClicked, &e, [&e](const QString &, const ButtonBarItem &item) {
      if (item.key == QLatin1String("VERDOC"))
        verDocumentoLista(e);
    });
    b->addGroup(QStringLiteral("PASTA"), QStringLiteral("Pastas"));
    b->addGroup(QStringLiteral("ATALHO"), QStringLiteral("Atalhos"));
    QObject::connect(b, &ButtonBar::groupClicked, &e, [&e](const QString &grupo) {
      if (grupo == QLatin1String("PASTA"))
        abreNavegador(e, false, false);
      else if (grupo == QLatin1String("ATALHO"))
        abreNavegador(e, false, true);
    });
  }
  // Only a real click arrives here; the selections made during a fill do not, which keeps the list
  // from being read twice.
  QObject::connect(e.navegador, &QTreeWidget::itemClicked, &e, [&e](QTreeWidgetItem *no) { clicaNo(e, no); });
}

} // namespace frmArquivador::Interno
