// The record window's two faces, the card and the list: how each is built,
// which one is shown, how the window follows the list's row on a card shown
// over it, and the window's size for the card.
#include "RecordWindow.h"

#include "ConstrutorFicha.h"
#include "GrelhaDetalhe.h"
#include "JanelaPrincipal.h"
#include "RecordWindowInterno.h"
#include "core/ArrumacaoJanela.h"
#include "core/RotinasMensagem.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"

#include <QCollator>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

using namespace RecordWindowInterno;

void RecordWindow::constroiFaceFicha(QWidget *faces, QVBoxLayout *pilha) {
  m_FrDados = new QFrame(faces);
  m_FrDados->setObjectName(QStringLiteral("FrDados"));
  auto *ld = new QVBoxLayout(m_FrDados);
  auto *titulo1 = new QLabel(m_cfg.tituloFicha, m_FrDados);
  titulo1->setObjectName(QStringLiteral("LblTitulo_1"));
  m_LblTitulo[1] = titulo1;
  ld->addWidget(titulo1);
  auto *linhaCodigo = new QHBoxLayout;
  m_lblCodigo = new QLabel(m_cfg.legendaCodigo, m_FrDados);
  m_lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
  if (!m_cfg.dicaCodigo.isEmpty())
    m_lblCodigo->setToolTip(m_cfg.dicaCodigo);
  m_EcrCodigo = new QLineEdit(m_FrDados);
  m_EcrCodigo->setObjectName(QStringLiteral("EcrCodigo"));
  m_imgStatus = new QLabel(m_FrDados);
  m_imgStatus->setObjectName(QStringLiteral("imgStatus"));
  m_LblPesquisa = new QLabel(m_cfg.legendaPesquisa, m_FrDados);
  m_LblPesquisa->setObjectName(QStringLiteral("LblPesquisa"));
  m_DataPesquisa = new QComboBox(m_FrDados);
  m_DataPesquisa->setObjectName(QStringLiteral("DataPesquisa"));
  m_LblPesquisa->setBuddy(m_DataPesquisa);
  m_modeloPesquisa = new RecordWindowInterno::ModeloPesquisa(m_DataPesquisa);
  // A card left for after the list: its search box, hidden until then, is
  // made editable with it; it takes the list's rows as they come meanwhile.
  if (m_cfg.comp.fichaAposLista && m_cfg.comp.abreSempreNaLista)
    m_DataPesquisa->setModel(m_modeloPesquisa);
  else
    preparaPesquisa();
  connect(m_DataPesquisa, &QComboBox::activated, this, [this] {
    ValidaPesquisa();
    m_DataPesquisa->setFocus();
  });
  linhaCodigo->addWidget(m_lblCodigo);
  linhaCodigo->addWidget(m_EcrCodigo);
  linhaCodigo->addWidget(m_imgStatus);
  linhaCodigo->addStretch(1);
  linhaCodigo->addWidget(m_LblPesquisa);
  linhaCodigo->addWidget(m_DataPesquisa);
  ld->addLayout(linhaCodigo);
  m_FrFicha = new QFrame(m_FrDados);
  m_FrFicha->setObjectName(QStringLiteral("FrFicha"));
  ld->addWidget(m_FrFicha, 1);
  auto *botoes = new QHBoxLayout;
  if (m_cfg.comp.barraProgresso) {
    m_Barra = new QProgressBar(m_FrDados);
    m_Barra->setObjectName(QStringLiteral("Barra"));
    m_Barra->setTextVisible(false);
    m_Barra->hide();
    botoes->addWidget(m_Barra, 1);
  }
  const char *const accoes[] = {"GRAVAR", "ANULAR", "ELIMINAR", "NOVO", "SAIR", "LISTAR"};
  botoes->addStretch(1);
  for (int i = 0; i < 6; ++i) {
    m_botao[i] = new QPushButton(legendaBotao(i), m_FrDados);
    m_botao[i]->setObjectName(QStringLiteral("botao_%1").arg(i));
    m_botao[i]->setAutoDefault(false);
    const QString chave = QString::fromLatin1(accoes[i]);
    connect(m_botao[i], &QPushButton::clicked, this, [this, chave, i] {
      m_listaDoBotao = i == 5;
      Accao(chave);
      m_listaDoBotao = false;
    });
  }
  for (int i = 0; i < 6; ++i)
    botoes->addWidget(m_botao[m_cfg.ordemBotoes.size() == 6 ? m_cfg.ordemBotoes.at(i) : i]);
  ld->addLayout(botoes);
  pilha->addWidget(m_FrDados);
}

QString RecordWindow::legendaBotao(int i) const {
  static const char *const legendas[] = {"&Gravar", "&Anular", "&Eliminar", "&Novo", "&Fechar", "L&ista"};
  const QString dada = m_cfg.legendasBotoes.value(i);
  return dada.isEmpty() ? QString::fromLatin1(legendas[i]) : dada;
}

QScopeGuard<std::function<void()>> RecordWindow::mostraBarra(int maximo) {
  if (m_Barra) {
    m_Barra->setRange(0, maximo);
    m_Barra->setValue(0);
    m_Barra->show();
  }
  return qScopeGuard(std::function<void()>([this] {
    if (m_Barra)
      m_Barra->hide();
  }));
}

QScopeGuard<std::function<void()>> RecordWindow::barraDaGravacao() {
  auto guarda = mostraBarra(m_cfg.maximoBarraGravar ? m_cfg.maximoBarraGravar(*this) : 5);
  AvancaBarra();
  return guarda;
}

void RecordWindow::AvancaBarra(int passos) {
  if (!m_Barra || m_Barra->isHidden())
    return;
  for (int i = 0; i < passos; ++i) {
    m_Barra->setValue(m_Barra->value() + 1);
    // Painted at once: the work it follows does not return to the event loop.
    if (m_Barra->isVisible())
      m_Barra->repaint();
  }
}

void RecordWindow::preparaPesquisa() {
  if (m_DataPesquisa->isEditable())
    return;
  if (m_DataPesquisa->model() != m_modeloPesquisa) {
    m_DataPesquisa->setEditable(true);
    m_DataPesquisa->setInsertPolicy(QComboBox::NoInsert);
    m_DataPesquisa->setModel(m_modeloPesquisa);
    return;
  }
  // Made editable later: as the box built editable would stand, with no entry
  // chosen and no text (only the card face's search chooses or types one),
  // its line edit next to it in the focus chain.
  const QSignalBlocker b(m_DataPesquisa);
  m_DataPesquisa->setEditable(true);
  m_DataPesquisa->setInsertPolicy(QComboBox::NoInsert);
  m_DataPesquisa->setCurrentIndex(-1);
  m_DataPesquisa->setEditText(QString());
  QLineEdit *texto = m_DataPesquisa->lineEdit();
  QWidget *por = texto->focusProxy();
  texto->setFocusProxy(nullptr);
  QWidget::setTabOrder(m_DataPesquisa, texto);
  texto->setFocusProxy(por);
}

namespace {

// The list's picture: where the window edits its list in place, a switch.
QWidget *imagemLista(QWidget *pai, const RecordWindowConfig &cfg) {
  QWidget *w = nullptr;
  if (cfg.comp.edicaoNaLista) {
    auto *b = new QToolButton(pai);
    b->setCheckable(true);
    b->setAutoRaise(true);
    b->setIcon(b->style()->standardIcon(QStyle::SP_FileDialogDetailedView));
    w = b;
  } else {
    w = new QLabel(pai);
  }
  w->setObjectName(QStringLiteral("ImgLista"));
  return w;
}

// On, the cells of the table's own columns are edited in the list, each
// written to its row (found by the row's id) as it is left; off, the list
// is read-only again. A cell the table refuses is told and keeps its value.
void ligaEdicaoNaLista(QToolButton *b, LayoutGrid *grelha, const RecordWindowConfig &cfg,
                       const std::function<DbConnection *()> &ligacao) {
  const QString tabela = cfg.tabela, id = cfg.colunaId;
  QStringList campos;
  if (const TableDef *t = TabelasFicha::tabela(cfg.catalogo, tabela))
    for (const ColumnDef &c : t->columns)
      if (c.type != ColumnType::Identity && c.name.compare(id, Qt::CaseInsensitive) != 0)
        campos << c.name;
  QObject::connect(b, &QToolButton::toggled, grelha, [=](bool ligada) {
    GridDataModel *m = grelha->dataModel();
    QTreeView *v = grelha->tableView();
    if (!ligada) {
      m->setCellWriter({}, {});
      v->setEditTriggers(QAbstractItemView::NoEditTriggers);
      return;
    }
    m->setCellWriter(
        [m, ligacao, tabela, id](int linha, const QString &campo, const QVariant &valor) {
          DbConnection *cn = ligacao();
          const GridRowSource *f = m->source();
          if (!cn || !f || f->fieldIndex(id) < 0)
            return false;
          const DbDialect &d = cn->dialect();
          if (cn->exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE %3 = ?")
                           .arg(d.quoteIdentifier(tabela), d.quoteIdentifier(campo), d.quoteIdentifier(id)),
                       {valor, f->value(linha, f->fieldIndex(id))}))
            return true;
          QString m = QStringLiteral("FALHA AO GRAVAR OS DADOS");
          CV2004RotinasBase::MostraErro(m, 0, 0, cn->lastError());
          return false;
        },
        campos);
    v->setEditTriggers(QAbstractItemView::SelectedClicked | QAbstractItemView::EditKeyPressed);
  });
}

} // namespace

void RecordWindow::constroiFaceLista(QWidget *faces, QVBoxLayout *pilha) {
  m_FrGrid = new QFrame(faces);
  m_FrGrid->setObjectName(QStringLiteral("FrGrid"));
  auto *lg = new QVBoxLayout(m_FrGrid);
  auto *titulo0 = new QLabel(m_cfg.tituloLista, m_FrGrid);
  titulo0->setObjectName(QStringLiteral("LblTitulo_0"));
  m_LblTitulo[0] = titulo0;
  auto *cab = new QHBoxLayout;
  cab->addWidget(imagemLista(m_FrGrid, m_cfg));
  cab->addWidget(MarcaFiltro(m_FrGrid, QStringLiteral("ImgFiltro")));
  if (m_cfg.quadroTituloLista)
    cab->addWidget(m_cfg.quadroTituloLista(m_FrGrid));
  cab->addWidget(titulo0, 1);
  lg->addLayout(cab);
  m_GridDados = new LayoutGrid(m_FrGrid);
  m_GridDados->setObjectName(QStringLiteral("GridDados"));
  m_GridDados->setColumns(m_cfg.ColunasLista());
  if (auto *b = m_FrGrid->findChild<QToolButton *>(QStringLiteral("ImgLista")))
    ligaEdicaoNaLista(b, m_GridDados, m_cfg, [this] { return m_cn.get(); });
  lg->addWidget(m_GridDados, 1);
  pilha->addWidget(m_FrGrid);
  m_FrGrid->hide();
  connect(m_GridDados->tableView(), &QAbstractItemView::doubleClicked, this, [this] {
    if (!m_estado.naFicha())
      abreLinhaActual();
  });
  if (m_cfg.comp.releLinhaClicada)
    connect(m_GridDados->tableView(), &QAbstractItemView::clicked, this, [this] { releLinhaActual(); });
  if (m_cfg.comp.fichaSobreLista) {
    // One face: the list under the card (shown with it), the card's own list key gone.
    pilha->setStretchFactor(m_FrGrid, 1);
    m_botao[5]->hide();
    connect(m_GridDados, &LayoutGrid::currentRowChanged, this, &RecordWindow::linhaListaMudou);
  }
}

bool RecordWindow::listaActiva() const {
  return !m_estado.naFicha() || (m_cfg.comp.fichaSobreLista && !alteracoesPendentes());
}

// The card on the record of the list's current row: its own where several rows share a code.
void RecordWindow::pesquisaNaLinha() {
  m_SeguirAlteracoes = false;
  m_abreLinha = true;
  PesquisaRegisto(true);
  m_abreLinha = false;
}

void RecordWindow::mostraLinhaLista() {
  m_SeguirAlteracoes = false;
  {
    const QSignalBlocker b(m_EcrCodigo);
    m_EcrCodigo->setText(codigoLimpo(CodigoDaLinha()));
  }
  m_linhaFicha = m_GridDados->currentRow();
  if (m_linhaFicha < 0)
    MostraRegisto(nullptr, true, QString());
  else
    pesquisaNaLinha();
  ActivaBotoesGrelha();
}

void RecordWindow::linhaListaMudou(int linha) {
  if (m_frameMoveLista > 0 || !m_estado.naFicha() || linha == m_linhaFicha)
    return;
  if (alteracoesPendentes() && !perguntaPerdaAlteracoes(TextoAlteracaoLista())) {
    // The clerk keeps the card as typed: the list goes back to its row.
    const QSignalBlocker b(m_GridDados);
    m_GridDados->setCurrentRow(m_linhaFicha);
    return;
  }
  mostraLinhaLista();
}

// --- Faces -----------------------------------------------------------------------

void RecordWindow::MudaEcra() {
  // FichaVisivel says which face is shown: the other one is entered.
  if (m_cfg.comp.fichaSobreLista)
    irParaFicha();
  else if (m_estado.naFicha())
    irParaLista();
  else if (!m_cfg.podeAbrirFicha || m_cfg.podeAbrirFicha(*this))
    irParaFicha();
}

QGridLayout *RecordWindow::GrelhaPasta(int pasta) const {
  fichaPedida();
  QWidget *pagina = m_pastas ? m_pastas->widget(pasta) : nullptr;
  if (auto *area = qobject_cast<QScrollArea *>(pagina))
    pagina = area->widget();
  return pagina ? qobject_cast<QGridLayout *>(pagina->layout()) : nullptr;
}

void RecordWindow::irParaLista() {
  m_estado.paraLista();
  // A views box without a chosen saved view leaves the list's bar (comp.vistasListaPelaEscolha).
  m_vistasListaFora =
      m_cfg.comp.vistasListaPelaEscolha && m_cbViews && m_cbViews->findText(m_cbViews->currentText()) < 0;
  m_FrDados->hide();
  m_FrGrid->show();
  m_DataPesquisa->hide();
  m_LblPesquisa->hide();
  ActivaBotoesGrelha();
  m_BTBar->setCurrentGroup(m_cfg.grupoLista);
  if (m_JanelaActivada)
    m_GridDados->tableView()->setFocus();
}

void RecordWindow::avisaFalhasPesquisa(FalhasPesquisa falhas) {
  if (m_cfg.textos.tituloFalhaPesquisa.isEmpty())
    return;
  // As the controls' arrays are walked: by name, then number (EcrCVCombo_1 before EcrCVCombo_2).
  QCollator ordem;
  ordem.setNumericMode(true);
  std::stable_sort(falhas.begin(), falhas.end(),
                   [&ordem](const auto &a, const auto &b) { return ordem.compare(a.first, b.first) < 0; });
  const auto tabela = [this](const QString &nome) {
    for (const CampoFicha &c : m_cfg.ficha.campos)
      if (c.nome == nome)
        return c.pesquisa.tabela;
    return QString();
  };
  const QStringList &avisadas = m_cfg.textos.pesquisasAvisadas;
  for (const auto &f : falhas) {
    if (!avisadas.isEmpty() && !avisadas.contains(f.first))
      continue;
    const QString &titulo = m_cfg.textos.tituloFalhaPesquisa;
    CV2004RotinasBase::Mensagem(f.second, titulo.contains(QLatin1String("%1")) ? titulo.arg(tabela(f.first)) : titulo,
                                m_cfg.textos.tipoFalhaPesquisa, 0, JanelaPrincipal::atual());
  }
}

void RecordWindow::lePesquisas() {
  if (!m_pesquisasPorLer)
    return;
  m_pesquisasPorLer = false;
  FalhasPesquisa falhas;
  ConstrutorFicha::CarregaLinhas(m_cfg.ficha, m_controlos, m_cn.get(), &falhas);
  avisaFalhasPesquisa(falhas);
  m_cfg.pesquisasLidas(*this);
}

void RecordWindow::irParaFicha() {
  precisaFicha();
  lePesquisas();
  m_modoAplicado = -1;
  m_fichaVista = true;
  for (int i : {0, 1, 5})
    m_botao[i]->setText(legendaBotao(i));
  m_SeguirAlteracoes = false;
  m_estado.paraFicha();
  {
    QString codigo = codigoLimpo(CodigoDaLinha());
    if (codigo.isEmpty() && m_cfg.codigoEmFalta)
      codigo = m_cfg.codigoEmFalta(*this, false);
    if (codigo.isEmpty() && m_cfg.comp.fichaSemLinhaNumeroZero)
      codigo = QStringLiteral("0");
    const QSignalBlocker b(m_EcrCodigo);
    m_EcrCodigo->setText(codigo);
  }
  m_linhaFicha = m_GridDados->currentRow();
  pesquisaNaLinha();
  m_FrGrid->setVisible(m_cfg.comp.fichaSobreLista);
  m_FrDados->show();
  ActivaBotoesGrelha();
  m_DataPesquisa->setVisible(m_cfg.comp.pesquisaNaFicha);
  m_LblPesquisa->setVisible(m_cfg.comp.pesquisaNaFicha);
  m_BTBar->setCurrentGroup(m_cfg.grupoFicha);
  if (m_JanelaActivada && m_cfg.comp.fichaFoca) {
    QWidget *foco = m_EcrCodigo;
    if (m_cfg.comp.fichaFocaNome)
      for (const CampoFicha &c : m_cfg.ficha.campos)
        if (!m_cfg.colunaNome.isEmpty() && c.coluna.compare(m_cfg.colunaNome, Qt::CaseInsensitive) == 0)
          if (QWidget *w = m_controlos.value(c.indice); w && w->isEnabled())
            foco = w;
    foco->setFocus();
  }
  // Once laid out, the frame grows (within the main window) so that the card
  // shows whole instead of scrolling.
  QTimer::singleShot(0, this, &RecordWindow::cresceParaFicha);
}

void RecordWindow::CresceParaPagina() {
  m_cresceuFicha = false;
  cresceParaFicha();
}

void RecordWindow::cresceParaFicha() {
  if (m_cresceuFicha || !m_estado.naFicha() || !isVisible())
    return;
  m_cresceuFicha = true;
  // Every page of the card's tabs counts, not only the one in front: the pages
  // of one tab widget share its room, which the page in front shows.
  QSize falta(0, 0);
  const auto precisa = [](const QScrollArea *sa) {
    return sa->widget()->sizeHint().expandedTo(sa->widget()->minimumSizeHint());
  };
  for (const QScrollArea *sa : findChildren<QScrollArea *>()) {
    if (!sa->isVisible() || !sa->widget())
      continue;
    const QSize tem = sa->viewport()->size();
    falta = falta.expandedTo(precisa(sa) - tem);
    if (auto *pilha = qobject_cast<QStackedWidget *>(sa->parentWidget()))
      for (int i = 0; i < pilha->count(); ++i)
        if (auto *outra = qobject_cast<QScrollArea *>(pilha->widget(i)); outra && outra != sa && outra->widget())
          falta = falta.expandedTo(precisa(outra) - tem);
  }
  // The table windows' bar is narrower than the card it stands over: the
  // window takes the card's own least width, every caption whole.
  if (m_cfg.comp.barraTabela)
    falta.setWidth(qMax(falta.width(), minimumSizeHint().width() - width()));
  // A grid of lines on the card that shows fewer than five of them: the
  // window takes the height its lines need, up to the main window's room.
  for (const LayoutGrid *g : m_FrFicha->findChildren<LayoutGrid *>()) {
    if (!g->isVisible())
      continue;
    const QTreeView *v = g->tableView();
    const int altura = qMax(g->rowHeight(), v->sizeHintForRow(0) > 0 ? v->sizeHintForRow(0) : 1);
    if (v->viewport()->height() >= kLinhasMinimasGrelha * altura)
      continue;
    const int linhas = qMax(g->rowCount(), kLinhasMinimasGrelha);
    falta.setHeight(qMax(falta.height(), linhas * altura - v->viewport()->height()));
  }
  if (falta.width() <= 0 && falta.height() <= 0)
    return;
  QWidget *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
  QSize limite = moldura->size() + falta.expandedTo(QSize(0, 0));
  if (QWidget *area = moldura->parentWidget())
    limite = limite.boundedTo(area->size());
  if (moldura->isMaximized() || limite == moldura->size())
    return;
  moldura->resize(limite);
  if (QWidget *area = moldura->parentWidget())
    moldura->move(qMax(0, qMin(moldura->x(), area->width() - moldura->width())),
                  qMax(0, qMin(moldura->y(), area->height() - moldura->height())));
}

void RecordWindow::MostraLista() {
  if (!m_estado.naFicha())
    return;
  const bool comGravar = m_listaDasLinhas && m_cfg.comp.f12LinhasPerguntaComGravar && m_botao[0]->isEnabled();
  if ((fichaPendente() || comGravar) && !perguntaPerdaAlteracoes(TextoAlteracaoLista(), m_listaDoBotao))
    return;
  MudaEcra();
}

void RecordWindow::ListaDasLinhas() {
  m_listaDasLinhas = true;
  Accao(QStringLiteral("LISTAR"));
  m_listaDasLinhas = false;
}

namespace {
// The frame the main window draws round a window of its own: title and borders.
QSize molduraDe(const QWidget *janela) {
  if (const auto *sub = qobject_cast<const QMdiSubWindow *>(janela->parentWidget()))
    return (sub->size() - janela->size()).expandedTo(QSize(0, 0));
  return {0, 0};
}
// The register's height is the window's outer one, its title and borders
// included; its width is the window's own, the few pixels of the frame's sides
// left to the captions of the card.
QSize tamanhoRegisto(const QWidget *janela, const RecordWindowConfig &cfg) {
  return QSize(cfg.larguraMinima / kTwips, qMax(0, cfg.alturaMinima / kTwips - molduraDe(janela).height()));
}
} // namespace

// The size at which the window opens: the register's own, or its layout's
// when larger (every caption whole), and its toolbar's.
QSize RecordWindow::tamanhoNatural() const {
  QSize t = tamanhoRegisto(this, m_cfg).expandedTo(minimumSizeHint());
  // The toolbar whole: no key behind its overflow arrow.
  t.setWidth(qMax(t.width(), m_TBar->sizeHint().width()));
  return t;
}

void RecordWindow::ZoomEcra(bool maximiza) {
  // A window with nowhere to stand keeps its place.
  const QWidget *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
  if (!moldura->parentWidget())
    return;
  // Its least size is the register's outer one too, measured while its frame shows whole.
  if (!moldura->isMaximized())
    setMinimumSize(tamanhoRegisto(this, m_cfg));
  ArrumacaoJanela::PosicionaNaArea(this, tamanhoNatural(), maximiza, m_cfg.comp.maximizaPelaMoldura);
}
