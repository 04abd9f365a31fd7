#include "frm06EditForm.h"

#include "core/ArrumacaoJanela.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "core/SelEcra.h"
#include "core/Sessao.h"
#include "custom/ArquivoEcran.h"
#include "custom/frm06BaseCfg.h"
#include "forms/JanelaPrincipal.h"
#include "forms/RegistoJanelas.h"
#include "forms/ServicosFicha.h"
#include "platform/db/DbConnection.h"
#include "platform/widgets/IconesTeclas.h"
#include "platform/widgets/PainelPropriedades.h"
#include "platform/widgets/TelaDesenho.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QFileInfo>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHash>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QPushButton>
#include <QScopedValueRollback>
#include <QSpinBox>
#include <QSplitter>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>
#include <limits>

namespace {

const QString kEmpresa = QStringLiteral("Corvalume - Zeruvido de Informação Lda");

struct TipoEcra {
  const char *nome;
  int tipo;
  int numero; // the host's NumEcran (free screens: 10000 + the code)
  int largura, altura;
};
// The screen types, as ListaEcras lists them.
constexpr TipoEcra kTipos[] = {{"Escolher...", -1, 0, 6500, 4100},     {"Funcionarios", 0, 1, 10155, 4605},
                               {"Estabelecimentos", 0, 2, 7455, 3255}, {"Remunerações", 0, 3, 9615, 4545},
                               {"C.Custo", 0, 4, 8595, 3435},          {"Livre", 1, 0, 8000, 4500}};

// The toolbar keys that add a control, in their order on the bar, with the
// kind each adds and its size when new (twips).
struct TeclaControlo {
  const char *chave, *legenda, *tipo;
  int largura, altura;
};
constexpr TeclaControlo kTeclasControlo[] = {
    {"CHECKBOX", "Lógico", "FLAG", 1200, 315}, {"LABEL", "Etiqueta", "LBL", 1500, 315},
    {"TEXTBOX", "Texto", "TXT", 2500, 315},    {"LINHAS", "Texto/Linhas", "LIN", 3000, 1260},
    {"VALOR", "Numérico", "NUM", 900, 315},    {"COMBOBOX", "Lista", "LIST", 1500, 315},
    {"DATA", "Data", "DATA", 1200, 315},       {"COMBOCV", "Lista/Tabela", "COMBO", 4500, 315}};

// The bar between the design and the property panel never stands left of
// half its width, and the panel is never narrower than 2500 twips: dragged
// or resized, the bar goes back within those limits.
class DivisorDesenho : public QSplitter {
public:
  using QSplitter::QSplitter;
  void Limita() {
    if (count() != 2)
      return;
    const int w = width(), painel = ArrumacaoJanela::ParaPixeis(2500);
    int esquerda = sizes().at(0);
    if (esquerda < w / 2)
      esquerda = w / 2;
    else if (esquerda > w - painel)
      esquerda = w - painel;
    const int direita = std::max(painel, w - handleWidth() - esquerda);
    esquerda = std::max(0, w - handleWidth() - direita);
    if (sizes() != QList<int>{esquerda, direita})
      setSizes({esquerda, direita});
  }

protected:
  // Resized once laid out, the bar keeps its place and the property panel takes the change, within the limits.
  void resizeEvent(QResizeEvent *e) override {
    const QList<int> antes = sizes();
    QSplitter::resizeEvent(e);
    if (count() == 2 && e->oldSize().width() > 0 && antes.value(0) > 0)
      setSizes({antes.at(0), std::max(0, width() - handleWidth() - antes.at(0))});
    Limita();
  }
};

} // namespace

QSize frm06EditForm::TamanhoNovo(const QString &tipo) {
  for (const TeclaControlo &t : kTeclasControlo)
    if (tipo == QLatin1String(t.tipo))
      return QSize(t.largura, t.altura);
  return QSize(1500, 315);
}

frm06EditForm::frm06EditForm(QWidget *pai) : QWidget(pai) {
  setObjectName(QStringLiteral("frm06EditForm"));
  setWindowTitle(QStringLiteral("Editor de Ecrãs de Dados"));
  setAttribute(Qt::WA_DeleteOnClose);
  setMinimumSize(11500 / TelaDesenho::TwipsPorPixel, 8000 / TelaDesenho::TwipsPorPixel);
  abreLigacao();
  auto *raiz = new QVBoxLayout(this);
  criaBarra(raiz);
  criaCabecalho(raiz);
  criaDesenho(raiz);
  criaBotoes(raiz);
  ligaCabecalho();
  ligaBotoes();
  ligaDesenho();
  // Opened: nothing chosen, the header empty.
  EscolheTipo(0);
  LimparCabecalho();
  // Once the main window has placed it as it places every child.
  ArrumacaoJanela::AoPrimeiroMostrar(this, [this] { CentrarJanela(); });
}

// In the normal state the window takes its least size, 11500 by 8000 twips
// with its frame, or as much wider as its fields hold it, and its left and
// top are half of what the main window's area spares around it (whole
// twips, the half without remainder): at 11500 twips the least width's, at
// a wider one that width's, so that it stays within the area.
void frm06EditForm::CentrarJanela() {
  auto *sub = qobject_cast<QMdiSubWindow *>(parentWidget());
  QWidget *moldura = sub ? static_cast<QWidget *>(sub) : this;
  if (!ArrumacaoJanela::Normal(this))
    return;
  const QSize marco = sub ? (sub->size() - size()).expandedTo(QSize(0, 0)) : QSize(0, 0);
  const QSize minimo(ArrumacaoJanela::ParaPixeis(11500), ArrumacaoJanela::ParaPixeis(8000));
  setMinimumSize((minimo - marco).expandedTo(QSize(0, 0)));
  ArrumacaoJanela::PoeTamanhoExterior(this, 11500, 8000);
  QPointer<QWidget> area = sub && sub->mdiArea() ? sub->mdiArea()->viewport() : moldura->parentWidget();
  if (!area)
    return;
  const auto coloca = [moldura, area] {
    if (!area)
      return;
    const int t = TelaDesenho::TwipsPorPixel;
    const int esquerda = (area->width() * t - std::max(11500, moldura->width() * t)) / 2;
    const int topo = (area->height() * t - std::max(8000, moldura->height() * t)) / 2;
    moldura->move(ArrumacaoJanela::ParaPixeis(esquerda), ArrumacaoJanela::ParaPixeis(topo));
  };
  coloca();
  // Again once its fields are laid out, at the width they hold it.
  QTimer::singleShot(0, moldura, coloca);
}

// The year's database, for reading and saving the screens; a failure is told and the designer opens without it.
void frm06EditForm::abreLigacao() {
  QString erro;
  if (!ligaAno(erro)) {
    QString m = QStringLiteral("FALHA NA LIGAÇÃO À BASE DE DADOS");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
  }
}

bool frm06EditForm::ligaAno(QString &erro) {
  const Sessao &s = Sessao::atual();
  m_cn = DbConnection::open(s.LigacaoAno, DbTimeouts{s.TempoLigacao, s.TempoComando}, &erro);
  return m_cn != nullptr;
}

bool frm06EditForm::Reabre(QString &porque) {
  return m_cn || ligaAno(porque);
}

void frm06EditForm::criaBarra(QVBoxLayout *raiz) {
  // The toolbar, by its keys: save and cancel, the screen files, the screen
  // types and EXECUTA, the stacking, the delete and the eight kinds of
  // control a screen takes, help and closing.
  auto *barra = new QToolBar(this);
  barra->setObjectName(QStringLiteral("TBar"));
  const auto tecla = [this, barra](const char *chave, const char *legenda) {
    QAction *a = barra->addAction(QString::fromUtf8(legenda));
    a->setObjectName(QString::fromLatin1(chave));
    // A key the program has a picture for shows it, its caption the tip; the others show their caption.
    if (IconesTeclas::Chaves().contains(a->objectName()))
      a->setIcon(IconesTeclas::Icone(a->objectName()));
    m_teclas.insert(QString::fromLatin1(chave), a);
    return a;
  };
  connect(tecla("GRAVAR", "Gravar"), &QAction::triggered, this, &frm06EditForm::GravarEcran);
  connect(tecla("ANULAR", "Anular"), &QAction::triggered, this, &frm06EditForm::AnularEdicao);
  barra->addSeparator();
  connect(tecla("IMPORT", "Importar Ecrã"), &QAction::triggered, this, &frm06EditForm::ImportarFicheiro);
  connect(tecla("EXPORT", "Exportar Ecrã"), &QAction::triggered, this, &frm06EditForm::ExportarFicheiro);
  barra->addSeparator();
  m_tipos = new QComboBox(barra);
  m_tipos->setObjectName(QStringLiteral("ListaEcras"));
  for (const TipoEcra &t : kTipos)
    m_tipos->addItem(QString::fromUtf8(t.nome));
  barra->addWidget(m_tipos);
  // EXECUTA opens the chosen type again (a host card's screen read afresh).
  connect(tecla("EXECUTA", "Abrir"), &QAction::triggered, this, [this] { EscolheTipo(m_tipos->currentIndex()); });
  barra->addSeparator();
  // Restacking changes nothing the definition holds: the screen is not marked changed.
  QAction *frente = tecla("GOFRONT", "Trazer para a Frente");
  connect(frente, &QAction::triggered, this, [this] {
    if (const int id = m_tela->Principal(); id > 0) {
      m_tela->TrazParaFrente(id);
    }
  });
  QAction *tras = tecla("GOBACK", "Enviar para Trás");
  connect(tras, &QAction::triggered, this, [this] {
    if (const int id = m_tela->Principal(); id > 0) {
      m_tela->EnviaParaTras(id);
    }
  });
  barra->addSeparator();
  QAction *eliminar = tecla("ELIMINAR", "Eliminar Campo");
  connect(eliminar, &QAction::triggered, this, &frm06EditForm::EliminaControlo);
  m_teclasDesenho << frente << tras << eliminar;
  barra->addSeparator();
  for (const TeclaControlo &t : kTeclasControlo) {
    QAction *a = tecla(t.chave, t.legenda);
    const QString k = QString::fromLatin1(t.tipo);
    connect(a, &QAction::triggered, this, [this, k] { AdicionaControlo(k, QRect(QPoint(0, 0), TamanhoNovo(k))); });
    m_teclasDesenho << a;
  }
  barra->addSeparator();
  tecla("HELP", "Ajuda");
  connect(tecla("SAIR", "Fechar"), &QAction::triggered, this, &QWidget::close);
  raiz->addWidget(barra);
}

// The header: the screen's number and search, its table, titles, size and menu.
void frm06EditForm::criaCabecalho(QVBoxLayout *raiz) {
  auto *topo = new QWidget(this);
  topo->setObjectName(QStringLiteral("frTopo"));
  auto *g = new QGridLayout(topo);
  g->setContentsMargins(2, 2, 2, 2);
  m_codigo = new QSpinBox(topo);
  m_codigo->setObjectName(QStringLiteral("RecCodigo"));
  m_codigo->setRange(-999999999, 999999999);
  m_activo = new QCheckBox(QStringLiteral("Activo"), topo);
  m_activo->setObjectName(QStringLiteral("RecFlag_0"));
  const char *legendas[10] = {
      " Tabela",      " Col.ID", " Texto para Lista ", " Texto para Ficha", " Texto para Menu",
      " Título Ecrã", " Versão", " Etiqueta",          " Titulo Lista",     " Comando SQL para Lista de dados"};
  // Each box holds no more than its column of Ecran, or its slice of the
  // definition, takes: the version's column is 30 wide, the detail list's
  // command has no bound.
  const int largura[10] = {50, 50, 50, 50, 50, 50, 30, 50, 50, 0};
  for (int i = 0; i < 10; ++i) {
    m_txt[i] = new QLineEdit(topo);
    m_txt[i]->setObjectName(QStringLiteral("RecTxt_%1").arg(i));
    if (largura[i] > 0)
      m_txt[i]->setMaxLength(largura[i]);
  }
  const char *numeros[3] = {" Largura", " Altura", " Regra Nº"};
  for (int i = 0; i < 3; ++i) {
    m_num[i] = new QSpinBox(topo);
    m_num[i]->setObjectName(QStringLiteral("RecNum_%1").arg(i));
    // The width, the height and the rule number are any whole number the
    // definition holds (32 bits): a stored size shows and is saved back as it stands.
    m_num[i]->setRange(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
  }
  m_menu = new QComboBox(topo);
  m_menu->setObjectName(QStringLiteral("RecList"));
  for (const char *m :
       {"N/D", "Tabelas", "Tabelas(P)", "Funcionarios", "Funcionarios (P)", "Processamento", "Processamento (P)"})
    m_menu->addItem(QString::fromUtf8(m));
  m_detalhes = new QCheckBox(QStringLiteral("Tabulador Activo"), topo);
  m_detalhes->setObjectName(QStringLiteral("RecFlag_1"));
  auto *pesquisa = new QPushButton(QStringLiteral("..."), topo);
  pesquisa->setObjectName(QStringLiteral("btPesquisa"));
  m_pesquisa = pesquisa;
  int linha = 0, col = 0;
  QLabel *rotulo = nullptr;
  auto poe = [&](const QString &legenda, QWidget *w) {
    rotulo = new QLabel(legenda, topo);
    g->addWidget(rotulo, linha, col);
    g->addWidget(w, linha, col + 1);
    col += 2;
    if (col >= 8) {
      col = 0;
      ++linha;
    }
  };
  poe(QStringLiteral(" Nº Ecrã"), m_codigo);
  g->addWidget(pesquisa, linha, col++);
  g->addWidget(m_activo, linha, col++);
  poe(QString::fromUtf8(legendas[5]), m_txt[5]);
  for (int i : {0, 1, 2, 3})
    poe(QString::fromUtf8(legendas[i]), m_txt[i]);
  poe(QString::fromUtf8(numeros[0]), m_num[0]);
  poe(QString::fromUtf8(numeros[1]), m_num[1]);
  m_dim = new QPushButton(QStringLiteral("Aplicar"), topo);
  m_dim->setObjectName(QStringLiteral("btDim"));
  m_dim->setEnabled(false);
  g->addWidget(m_dim, linha, col++);
  poe(QStringLiteral(" Colocar no Menu"), m_menu);
  poe(QString::fromUtf8(legendas[4]), m_txt[4]);
  poe(QString::fromUtf8(legendas[6]), m_txt[6]);
  raiz->addWidget(topo);
  // The detail list's settings and the rule number: the second page of the design's tabs.
  m_paginaLista = new QWidget(this);
  m_paginaLista->setObjectName(QStringLiteral("PaginaLista"));
  auto *gl = new QGridLayout(m_paginaLista);
  gl->setContentsMargins(6, 6, 6, 6);
  for (int i : {7, 8, 9}) {
    m_txt[i]->setParent(m_paginaLista);
    gl->addWidget(new QLabel(QString::fromUtf8(legendas[i]), m_paginaLista), i - 7, 0);
    gl->addWidget(m_txt[i], i - 7, 1);
  }
  m_detalhes->setParent(m_paginaLista);
  gl->addWidget(m_detalhes, 3, 1);
  m_num[2]->setParent(m_paginaLista);
  m_lblRegra = new QLabel(QString::fromUtf8(numeros[2]), m_paginaLista);
  m_lblRegra->setObjectName(QStringLiteral("lblRegra"));
  gl->addWidget(m_lblRegra, 4, 0);
  gl->addWidget(m_num[2], 4, 1, Qt::AlignLeft);
  gl->setColumnStretch(1, 1);
  gl->setRowStretch(5, 1);
}

// The design's tabs on the left under the first tab's caption; the control list and the property panel on the right.
void frm06EditForm::criaDesenho(QVBoxLayout *raiz) {
  auto *divisor = new DivisorDesenho(this);
  divisor->setObjectName(QStringLiteral("Risco"));
  divisor->setChildrenCollapsible(false);
  m_divisor = divisor;
  auto *desenho = new QWidget(divisor);
  auto *vd = new QVBoxLayout(desenho);
  vd->setContentsMargins(0, 0, 0, 0);
  vd->setSpacing(0);
  // The caption of the screen's first tab, above the design as the tab would stand, as wide as its text.
  m_text1 = new QLineEdit(desenho);
  m_text1->setObjectName(QStringLiteral("Text1"));
  auto *linhaPasta = new QHBoxLayout;
  linhaPasta->addWidget(m_text1);
  linhaPasta->addStretch();
  vd->addLayout(linhaPasta);
  // The design's tabs: the screen's card (tab 0) and the detail list's settings (tab 1).
  m_pastas = new QTabWidget(desenho);
  m_pastas->setObjectName(QStringLiteral("Pastas"));
  m_tela = new TelaDesenho(m_pastas);
  m_tela->setObjectName(QStringLiteral("frEditor"));
  // Dragged by its frame; an arrow moves it with Ctrl, sizes it with Shift, by 15 twips (not a text box or list).
  m_tela->setArrastoPelaMoldura(30, QStringLiteral("LBL"));
  // A press on the empty page leaves the current control current.
  m_tela->setSeleccaoPorBanda(false);
  m_tela->setSetasComModificador(15, [this](int id) {
    const QString k = id >= 1 && id <= m_def.campos.size() ? m_def.campos.at(id - 1).Objecto.toUpper() : QString();
    return !k.isEmpty() && k != QLatin1String("TXT") && k != QLatin1String("LIST");
  });
  // The first tab's caption is Text1's, whenever it changes.
  m_pastas->addTab(m_tela, m_text1->text());
  m_pastas->addTab(m_paginaLista, QStringLiteral("Lista de dados"));
  m_pastas->setTabVisible(1, false);
  // A tab is chosen by a click: Tab passes from the first tab's caption straight to the page.
  m_pastas->setFocusPolicy(Qt::NoFocus);
  m_pastas->tabBar()->setFocusPolicy(Qt::NoFocus);
  vd->addWidget(m_pastas, 1);
  auto *lado = new QWidget(divisor);
  lado->setObjectName(QStringLiteral("frProp"));
  auto *vl = new QVBoxLayout(lado);
  vl->setContentsMargins(0, 0, 0, 0);
  m_listaCampos = new QComboBox(lado);
  m_listaCampos->setObjectName(QStringLiteral("ListaCampos"));
  vl->addWidget(m_listaCampos);
  m_painel = new PainelPropriedades(lado);
  m_painel->setObjectName(QStringLiteral("GridProp"));
  // Its rows under the grid's two columns, each edited as the grid's cell.
  m_painel->setColunas(QStringLiteral("Propriedade"), QStringLiteral("Valor"));
  m_painel->setEdicaoEmGrelha(true);
  vl->addWidget(m_painel, 1);
  lado->setMinimumWidth(ArrumacaoJanela::ParaPixeis(2500));
  divisor->setStretchFactor(0, 3);
  connect(divisor, &QSplitter::splitterMoved, divisor, &DivisorDesenho::Limita);
  raiz->addWidget(divisor, 1);
}

// The buttons under the design: save, cancel and try the screen.
void frm06EditForm::criaBotoes(QVBoxLayout *raiz) {
  auto *botoes = new QHBoxLayout;
  auto *gravar = new QPushButton(QStringLiteral("Gravar"), this);
  gravar->setObjectName(QStringLiteral("btSave"));
  auto *anular = new QPushButton(QStringLiteral("Cancelar"), this);
  anular->setObjectName(QStringLiteral("btCancel"));
  auto *testar = new QPushButton(QStringLiteral("Testar Ecrã"), this);
  m_gravar = gravar;
  m_anular = anular;
  m_testar = testar;
  testar->setObjectName(QStringLiteral("btTeste"));
  botoes->addStretch();
  botoes->addWidget(gravar);
  botoes->addWidget(anular);
  botoes->addWidget(testar);
  raiz->addLayout(botoes);
}

// The header's own keys: the screen type, the search and the size.
void frm06EditForm::ligaCabecalho() {
  for (QLineEdit *e : m_txt) // a type picked in the list waits for EXECUTA
    e->installEventFilter(this);
  connect(m_pesquisa, &QPushButton::clicked, this, &frm06EditForm::PesquisaEcra);
  // A size is applied when its box is left (at least 8000 by 4000) or by btDim as it stands.
  for (int i : {0, 1}) {
    connect(m_num[i], &QSpinBox::valueChanged, this, [this] {
      if (!m_aPor)
        m_dim->setEnabled(true);
    });
    // Every leaving of the box checks it, edited or not: a screen read or
    // imported with a size below the least is told and corrected too. Enter
    // in the box (the focus still in it) checks nothing.
    connect(m_num[i], &QSpinBox::editingFinished, this, [this, i] {
      if (m_aPor || !m_num[i]->isEnabled() || m_num[i]->hasFocus())
        return;
      const int minimo = i == 0 ? 8000 : 4000;
      if (m_num[i]->value() < minimo) {
        CV2004RotinasBase::Mensagem(i == 0 ? QStringLiteral("Largura do ecrã tem de ser >= 8000.")
                                           : QStringLiteral("Altura do ecrã tem de ser >= 4000."),
                                    kEmpresa, 1, 0, this);
        m_num[i]->setValue(minimo);
      }
      AplicaDimensao();
    });
  }
  // The header's fields mark nothing changed: only the controls' moves, sizes and edits do.
  connect(m_dim, &QPushButton::clicked, this, &frm06EditForm::AplicaDimensao);
}

// Nothing chosen: no code, the menu "N/D", the texts empty, the flags off, the sizes and the rule 0.
void frm06EditForm::LimparCabecalho() {
  const QScopedValueRollback<bool> g(m_aPor, true);
  m_codigo->setValue(0);
  m_menu->setCurrentIndex(0);
  for (QLineEdit *t : m_txt)
    t->clear();
  m_activo->setChecked(false);
  m_detalhes->setChecked(false);
  for (QSpinBox *n : m_num)
    n->setValue(0);
}

void frm06EditForm::marcaAlteracao(bool gravar) {
  if (m_aPor || (m_estado != 0 && m_estado != 1))
    return;
  m_teclas.value(QStringLiteral("GRAVAR"))->setEnabled(gravar);
  m_teclas.value(QStringLiteral("ANULAR"))->setEnabled(true);
}

// Save and cancel as their toolbar keys do; try the screen.
void frm06EditForm::ligaBotoes() {
  connect(m_gravar, &QPushButton::clicked, this, &frm06EditForm::GravarEcran);
  connect(m_anular, &QPushButton::clicked, this, &frm06EditForm::AnularEdicao);
  connect(m_testar, &QPushButton::clicked, this, &frm06EditForm::TestarEcra);
}

// The design, the property panel, the control list and the first tab's caption follow one another.
void frm06EditForm::ligaDesenho() {
  connect(m_tela, &TelaDesenho::SeleccaoMudou, this, [this] { mostraPropriedades(); });
  connect(m_tela, &TelaDesenho::GeometriaMudou, this, [this](const QList<int> &ids) {
    for (int id : ids)
      if (id >= 1 && id <= m_def.campos.size()) {
        const QRect r = m_tela->Geometria(id);
        CampoEcra &c = m_def.campos[id - 1];
        c.Esquerda = r.left();
        c.Topo = r.top();
        c.Largura = r.width();
        c.Altura = r.height();
      }
    mostraPropriedades();
    // A control dropped on a label has its place refreshed but the screen is not marked changed.
    if (!m_tela->Arrastou() || !m_tela->LargadoNoTipo())
      marcaAlteracao();
  });
  // Tab and Shift+Tab take the controls in their tab order, those that are tab stops, as the focus would.
  m_tela->setTabulacao([this](int actual, bool seguinte) {
    const QVector<int> ordem = Cls06EFObjCampo::OrdemTabulacao(m_def.campos);
    const int n = int(ordem.size());
    const int k = int(ordem.indexOf(actual - 1));
    for (int i = k < 0 ? (seguinte ? 0 : n - 1) : k + (seguinte ? 1 : -1); i >= 0 && i < n; i += seguinte ? 1 : -1)
      if (m_def.campos.at(ordem.at(i)).TabStop)
        return ordem.at(i) + 1;
    return 0;
  });
  // A double click on the page hides the selection frame; the control stays current.
  connect(m_tela, &TelaDesenho::DuploCliquePapel, m_tela, &TelaDesenho::EscondeMoldura);
  connect(m_painel, &PainelPropriedades::PropriedadeMudou, this, &frm06EditForm::MudaPropriedade);
  connect(m_listaCampos, &QComboBox::activated, this, [this](int i) {
    if (m_ocupado)
      return;
    const int id = m_listaCampos->itemData(i).toInt();
    if (id >= 1 && id <= m_def.campos.size())
      m_tela->Selecciona({id});
  });
  connect(m_text1, &QLineEdit::textChanged, this, [this](const QString &t) {
    m_pastas->setTabText(0, t);
    m_text1->setFixedWidth(m_text1->fontMetrics().horizontalAdvance(t + QLatin1Char('Z')) + 2 +
                           m_text1->textMargins().left() + m_text1->textMargins().right() + 8);
    if (!m_aPor)
      m_def.Caption[0] = t;
  });
  m_text1->installEventFilter(this);
}

frm06EditForm::~frm06EditForm() {
  if (m_contada)
    JanelaPrincipal::ContaJanela(-1);
}

void frm06EditForm::showEvent(QShowEvent *e) {
  QWidget::showEvent(e);
  if (!m_contada) {
    m_contada = true;
    JanelaPrincipal::ContaJanela(1);
  }
  // Opened again after a closing (its connection opened afresh by Reabre first): as at the first opening,
  // nothing chosen, the header empty, and placed where the first opening places it.
  if (m_fechada) {
    m_fechada = false;
    EscolheTipo(0);
    LimparCabecalho();
    QTimer::singleShot(0, this, [this] { CentrarJanela(); });
  }
}

void frm06EditForm::closeEvent(QCloseEvent *e) {
  QWidget::closeEvent(e);
  if (!e->isAccepted())
    return;
  // Closed, the design is dropped unsaved, the header emptied and the connection released.
  AnularEdicao();
  m_cn.reset();
  m_fechada = true;
  if (m_contada) {
    m_contada = false;
    JanelaPrincipal::ContaJanela(-1);
  }
}

void frm06EditForm::Regista() {
  RegistoJanelas::regista(QStringLiteral("frm06EditForm"), [](QWidget *pai) -> QWidget * {
    // The year's database out of reach: the opening fails, told with the reason, and no window shows.
    const Sessao &s = Sessao::atual();
    QString erro;
    if (!DbConnection::open(s.LigacaoAno, DbTimeouts{s.TempoLigacao, s.TempoComando}, &erro)) {
      QString m = QStringLiteral("FALHA AO TENTAR CARREGAR NOVO ECRÃ");
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
      return nullptr;
    }
    return new frm06EditForm(pai);
  });
  // Kept once closed, and opened again by the same command: its connection
  // afresh first, or the command tells why and shows nothing.
  RegistoJanelas::registaReabertura(QStringLiteral("frm06EditForm"), [](QWidget *w, QString &porque) {
    auto *d = qobject_cast<frm06EditForm *>(w);
    return !d || d->Reabre(porque);
  });
}

int frm06EditForm::TipoEcran() const {
  return kTipos[m_posicao].tipo;
}

int frm06EditForm::NumEcran() const {
  const TipoEcra &t = kTipos[m_posicao];
  return t.tipo == 1 ? ArquivoEcran::NumeroEcran(1, m_codigo->value()) : t.numero;
}

void frm06EditForm::EscolheTipo(int posicao) {
  if (m_tipos->currentIndex() != posicao)
    m_tipos->setCurrentIndex(posicao);
  // The type applied: the window's until the next EXECUTA, a cancel included.
  m_posicao = qBound(0, posicao, 5);
  const TipoEcra &t = kTipos[m_posicao];
  // A type chosen stays until the editing is cancelled, so no design is dropped by a pick in the list.
  m_tipos->setEnabled(t.tipo < 0);
  // The detail list's tab only once a type is chosen.
  m_pastas->setTabVisible(1, t.tipo >= 0);
  m_codigo->setEnabled(t.tipo == 1);
  for (int i : {0, 1, 2, 3, 4})
    m_txt[i]->setEnabled(t.tipo == 1);
  // A host card's row is read afresh below; otherwise the page takes the type's size and what lies on it stays
  // until a search or a cancel replaces it. The code frame is a free screen's alone.
  if (t.tipo == 0)
    m_def = Cls06EFObjCampo();
  if (t.tipo != 1)
    m_quadroCodigo = false;
  m_def.FormLargura = t.largura;
  m_def.FormAltura = t.altura;
  m_carregado = false;
  poeDesenho();
  ModoEdicao(t.tipo < 0 ? -1 : t.tipo == 0 ? 0 : 2);
  // Read, the design is as stored: "Gravar" waits for a change. A refused load changes no key.
  if (t.tipo == 0) {
    CarregarEcran();
    if (!m_recusado)
      m_teclas.value(QStringLiteral("GRAVAR"))->setEnabled(false);
  }
  // The size boxes show the type's design size: a host card's extra fields
  // keep it whatever the definition read holds, and are saved at it.
  const QScopedValueRollback<bool> g(m_aPor, true);
  m_num[0]->setValue(t.largura);
  m_num[1]->setValue(t.altura);
}

void frm06EditForm::AnularEdicao() {
  // The working copy is dropped: the design and the header empty, the
  // screen's code back to 0 (a later search offers the picker), the type
  // list back at "Escolher..." and free. The type applied stays, with its
  // detail list's tab and its page's size, until EXECUTA applies another.
  Cls06EFObjCampo vazio;
  vazio.FormLargura = m_def.FormLargura;
  vazio.FormAltura = m_def.FormAltura;
  m_def = vazio;
  m_carregado = false;
  desenhaControlos();
  mostraPropriedades();
  {
    const QScopedValueRollback<bool> g(m_aPor, true);
    m_text1->clear();
  }
  m_tipos->setCurrentIndex(0);
  m_tipos->setEnabled(true);
  LimparCabecalho();
  ModoEdicao(-1);
}

void frm06EditForm::ModoEdicao(int estado) {
  if (estado < -1 || estado > 2)
    return;
  m_estado = estado;
  const int tipo = TipoEcran();
  const bool livre = tipo == 1;
  const bool desenho = estado == 0 || estado == 1;
  m_codigo->setEnabled(estado == 2);
  m_pesquisa->setEnabled(estado == 2);
  m_activo->setEnabled(desenho);
  // The screen title opens in state 0 only for screen types 1 and 2, never on a host card's extra fields (type 0).
  m_txt[5]->setEnabled(estado == 2 || (estado == 0 && (tipo == 1 || tipo == 2)) || (estado == 1 && livre));
  // Choosing a number, the title is open but drawn in the window's colour, as the fields that take no typing.
  QPalette cores = QApplication::palette(m_txt[5]);
  if (estado == 2)
    cores.setColor(QPalette::Base, cores.color(QPalette::Window));
  m_txt[5]->setPalette(cores);
  for (int i : {0, 1, 2, 3, 4, 6})
    m_txt[i]->setEnabled(estado == 1);
  // The detail list's settings belong to the design: open with it.
  for (int i : {7, 8, 9})
    m_txt[i]->setEnabled(desenho);
  m_detalhes->setEnabled(desenho);
  for (QWidget *w : {static_cast<QWidget *>(m_num[0]), static_cast<QWidget *>(m_num[1]),
                     static_cast<QWidget *>(m_num[2]), static_cast<QWidget *>(m_menu)})
    w->setEnabled(estado == 1);
  if (estado == 0 || estado == 1) {
    m_lblRegra->setVisible(estado == 1);
    m_num[2]->setVisible(estado == 1);
  }
  m_dim->setEnabled(false);
  m_tela->setEnabled(desenho);
  // The first tab's caption and the design's tabs are the design area.
  m_text1->setEnabled(desenho);
  m_pastas->setEnabled(desenho);
  for (QAction *a : m_teclasDesenho)
    a->setEnabled(desenho);
  m_teclas.value(QStringLiteral("GRAVAR"))->setEnabled(desenho);
  for (const char *k : {"IMPORT", "EXPORT"})
    m_teclas.value(QString::fromLatin1(k))->setEnabled(desenho);
  m_teclas.value(QStringLiteral("ANULAR"))->setEnabled(estado != -1);
  m_gravar->setEnabled(desenho);
  m_anular->setEnabled(estado != -1);
  m_testar->setEnabled((estado == 1 && livre) || estado == 2);
}

bool frm06EditForm::CarregarEcran() {
  const TipoEcra &t = kTipos[m_posicao];
  m_recusado = false;
  if (t.tipo < 0 || !m_cn)
    return false;
  if (t.tipo == 1 && m_codigo->value() <= 0)
    return false;
  Cls06EFObjCampo def;
  int tipo = t.tipo;
  QString erro;
  m_carregado = ArquivoEcran::Le(*m_cn, NumEcran(), def, tipo, erro);
  // A row read gives its type (a failed query leaves the window's): of another type it is no screen of this
  // one, whatever its definition holds, and the design stays empty.
  m_recusado = !erro.isEmpty() || tipo != t.tipo;
  if (tipo != t.tipo) {
    m_carregado = false;
    CV2004RotinasBase::Mensagem(QStringLiteral("Tipo de Ecrã Inválido."), kEmpresa, 1, 0, this);
    m_def = Cls06EFObjCampo();
    m_def.FormLargura = t.largura;
    m_def.FormAltura = t.altura;
    poeDesenho();
    return false;
  }
  if (!erro.isEmpty()) {
    // Every load empties the page first: what lay on it is no part of the screen that could not be read.
    m_def.campos.clear();
    poeDesenho();
    QString m = QStringLiteral("FALHA AO CARREGAR ECRÃ");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    return false;
  }
  if (!m_carregado) {
    def = Cls06EFObjCampo();
    def.FormLargura = m_num[0]->value() > 0 ? m_num[0]->value() : t.largura;
    def.FormAltura = m_num[1]->value() > 0 ? m_num[1]->value() : t.altura;
    if (t.tipo == 1)
      def.campos = CamposCodigo();
    // A new screen's first tab is named after its type.
    def.Caption[0] = m_tipos->currentText();
  }
  def.campos = CamposDoTipo(def.campos, t.tipo == 1);
  m_def = def;
  m_quadroCodigo = t.tipo == 1;
  if (m_carregado) {
    poeCabecalho();
  } else {
    // A new screen keeps the header as the clerk left it, but for the first tab's caption.
    const QScopedValueRollback<bool> g(m_aPor, true);
    m_text1->setText(m_def.Caption[0]);
    poeDesenho();
  }
  // A new free screen's code frame was placed box by box: the last one placed is current.
  if (!m_carregado && !m_def.campos.isEmpty()) {
    m_tela->Selecciona({int(m_def.campos.size())});
    mostraPropriedades();
  }
  return m_carregado;
}

void frm06EditForm::AplicaDimensao() {
  m_def.FormLargura = m_num[0]->value();
  m_def.FormAltura = m_num[1]->value();
  m_tela->setPapel(QSize(m_def.FormLargura, m_def.FormAltura));
  m_dim->setEnabled(false);
}

bool frm06EditForm::PesquisaEcra() {
  if (TipoEcran() != 1)
    return CarregarEcran();
  if (m_codigo->value() < 0) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Nº do ecrã tem de ser superior ou igual a zero..."), kEmpresa, 1, 0,
                                this);
    return false;
  }
  if (m_codigo->value() == 0) {
    // No code: the screen is picked from those stored.
    SelEcra picker(window());
    picker.AdoCn = m_cn.get();
    picker.Tipo = qint16(TipoEcran());
    picker.exec();
    if (!picker.bSel || picker.EcraID <= 0)
      return false;
    m_codigo->setValue(picker.EcraID);
  }
  const bool lido = CarregarEcran();
  // Open for editing, whether the screen was stored or starts now.
  ModoEdicao(1);
  return lido;
}

void frm06EditForm::poeCabecalho() {
  const QScopedValueRollback<bool> g(m_aPor, true);
  m_activo->setChecked(m_def.EcraActivo);
  const QString textos[10] = {m_def.Tabela,         m_def.ChaveID,    m_def.TituloLista, m_def.TituloFicha,
                              m_def.NomeMenu,       m_def.FormNome,   m_def.FormVersao,  m_def.Caption[1],
                              m_def.TituloDetalhes, m_def.SQLDetalhes};
  for (int i = 0; i < 10; ++i)
    m_txt[i]->setText(textos[i]);
  m_text1->setText(m_def.Caption[0]);
  m_num[0]->setValue(m_def.FormLargura);
  m_num[1]->setValue(m_def.FormAltura);
  m_num[2]->setValue(m_def.Regra);
  // A menu number the list has no entry for leaves none chosen (and is kept as stored).
  m_menu->setCurrentIndex(m_def.Menu >= 0 && m_def.Menu < m_menu->count() ? m_def.Menu : -1);
  m_detalhes->setChecked(m_def.DetalhesActivos);
  m_dim->setEnabled(false);
  poeDesenho();
}

// The surface drawn from the definition, its first control current; the header is left alone.
void frm06EditForm::poeDesenho() {
  desenhaControlos();
  if (!m_def.campos.isEmpty())
    m_tela->Selecciona({1});
  mostraPropriedades();
}

// The page drawn again from the definition, no control current.
void frm06EditForm::desenhaControlos() {
  m_tela->Limpa();
  // A free screen is drawn at its own size; extra fields at their host's.
  const TipoEcra &tipo = kTipos[m_posicao];
  m_tela->setPapel(tipo.tipo == 1 ? QSize(m_def.FormLargura, m_def.FormAltura) : QSize(tipo.largura, tipo.altura));
  // An emptied free screen's page keeps the code frame's fixed boxes drawn, which no clearing takes away; they
  // are no part of the working copy.
  const QVector<CampoEcra> quadro =
      m_def.campos.isEmpty() && m_quadroCodigo && tipo.tipo == 1 ? CamposCodigo() : m_def.campos;
  for (int i = 0; i < quadro.size(); ++i) {
    const CampoEcra &c = quadro.at(i);
    m_tela->Adiciona(i + 1, c.Objecto, QRect(c.Esquerda, c.Topo, c.Largura, c.Altura),
                     c.Coluna.isEmpty() ? c.texto : c.Coluna);
  }
}

void frm06EditForm::leCabecalho() {
  m_def.EcraActivo = m_activo->isChecked();
  QString *textos[10] = {&m_def.Tabela,         &m_def.ChaveID,    &m_def.TituloLista, &m_def.TituloFicha,
                         &m_def.NomeMenu,       &m_def.FormNome,   &m_def.FormVersao,  &m_def.Caption[1],
                         &m_def.TituloDetalhes, &m_def.SQLDetalhes};
  for (int i = 0; i < 10; ++i)
    *textos[i] = m_txt[i]->text();
  m_def.FormLargura = m_num[0]->value();
  m_def.FormAltura = m_num[1]->value();
  m_def.Regra = m_num[2]->value();
  if (m_menu->currentIndex() >= 0)
    m_def.Menu = m_menu->currentIndex();
  m_def.DetalhesActivos = m_detalhes->isChecked();
  m_def.Caption[0] = m_text1->text();
}

int frm06EditForm::AdicionaControlo(const QString &tipo, const QRect &twips) {
  if (TipoEcran() < 0)
    return 0;
  CampoEcra c;
  c.Objecto = tipo;
  c.Esquerda = twips.left();
  c.Topo = twips.top();
  c.Largura = twips.width();
  c.Altura = twips.height();
  c.TabIndex = int(m_def.campos.size());
  // The next index of its kind, which names it until it is bound to a column.
  for (const CampoEcra &o : std::as_const(m_def.campos))
    if (o.Objecto == tipo)
      c.IndexObj = std::max(c.IndexObj, o.IndexObj);
  ++c.IndexObj;
  if (tipo == QLatin1String("LBL") || tipo == QLatin1String("FLAG"))
    c.texto = tipo == QLatin1String("LBL") ? QStringLiteral("Etiqueta") : QStringLiteral("Visto");
  m_def.campos << c;
  const int id = int(m_def.campos.size());
  m_tela->Adiciona(id, tipo, twips, c.texto);
  m_tela->Selecciona({id});
  marcaAlteracao();
  return id;
}

void frm06EditForm::EliminaControlo() {
  const int id = m_tela->Principal();
  if (id < 1 || id > m_def.campos.size()) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Nenhum campo está seleccionado."), kEmpresa, 1, 0, this);
    return;
  }
  // The code frame of a free screen is the screen's own: it is not deleted.
  const QString &o = m_def.campos.at(id - 1).Objecto;
  if (TipoEcran() == 1 && (o == QLatin1String("COD") || o == QLatin1String("DESC") || o == QLatin1String("ETQ"))) {
    CV2004RotinasBase::Mensagem(QStringLiteral("O código e a descrição fazem parte do ecrã e não se eliminam."),
                                kEmpresa, 1, 0, this);
    return;
  }
  // Asked with "Não" first.
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Confirma a eliminação deste campo?"), kEmpresa, 5, 0, this))
    return;
  // The others keep their stacking; none is current afterwards, so no row
  // of the one deleted can be edited, until the clerk takes another.
  QList<int> ordem;
  for (int outro : m_tela->Ids())
    if (outro != id)
      ordem << (outro > id ? outro - 1 : outro);
  m_def.campos.removeAt(id - 1);
  desenhaControlos();
  m_tela->setOrdem(ordem);
  mostraPropriedades();
  marcaAlteracao();
}

bool frm06EditForm::GravarEcran() {
  if (!m_cn || TipoEcran() < 0)
    return false;
  leCabecalho();
  // A definition that could not run is refused before anything is written.
  if (const QString recusa = m_def.Verifica(); !recusa.isEmpty()) {
    CV2004RotinasBase::Mensagem(recusa, QStringLiteral("Gravar Ecrã"), 4, 0, this);
    return false;
  }
  QString erro;
  // The number's row is replaced whole: of two saves of one number, the later stands. A write the database
  // refuses is rolled back whole and told by the error dialog, the design kept as it stands.
  if (!ArquivoEcran::Grava(*m_cn, TipoEcran(), NumEcran(), m_def, ServicosFicha::utilizador(), erro)) {
    QString m = QStringLiteral("FALHA AO GRAVAR ECRÃ");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    return false;
  }
  m_carregado = true;
  return true;
}

void frm06EditForm::TestarEcra() {
  if (TipoEcran() != 1) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Este tipo de ecrã não pode ser testado neste local"), kEmpresa, 1, 0,
                                this);
    return;
  }
  // A new window on the screen as last saved, of its own in the main window's area as the menus open it.
  if (JanelaPrincipal *principal = JanelaPrincipal::atual(); principal && principal->AbreEcraUtilizador(NumEcran()))
    return;
  auto *w = new frm06BaseCfg(parentWidget());
  if (!w->setNumeroEcra(NumEcran())) {
    delete w;
    return;
  }
  w->show();
}

bool frm06EditForm::Exportar(const QString &caminho) {
  if (TipoEcran() < 0 || (m_estado != 0 && m_estado != 1))
    return false;
  leCabecalho();
  QString erro;
  if (!ArquivoEcran::Exporta(caminho, TipoEcran(), NumEcran(), m_def, erro)) {
    CV2004RotinasBase::Mensagem(erro, QStringLiteral("Exportar Ecrã"), 4, 0, this);
    return false;
  }
  return true;
}

bool frm06EditForm::Importar(const QString &caminho) {
  // Into the screen being designed: its type, code and state stay, the file
  // gives the header and the controls (those of the code frame only to a free
  // screen). Ecran is written only by a save.
  if (TipoEcran() < 0 || (m_estado != 0 && m_estado != 1))
    return false;
  int tipo = 0, numero = 0;
  Cls06EFObjCampo def;
  QString erro;
  if (!ArquivoEcran::Importa(caminho, tipo, numero, def, erro)) {
    CV2004RotinasBase::Mensagem(erro, QStringLiteral("Importar Ecrã"), 4, 0, this);
    return false;
  }
  def.campos = CamposDoTipo(def.campos, TipoEcran() == 1);
  m_def = def;
  poeCabecalho();
  marcaAlteracao(false);
  return true;
}

void frm06EditForm::ExportarFicheiro() {
  QString nome, titulo, filtro = QStringLiteral("Formato CFS (*.CFE)| *.CFE");
  int indice = 1, opcoes = 0;
  if (CV2004CommonDlg::DialogoGravar(nome, titulo, true, filtro, indice, QString(),
                                     QStringLiteral("Exportar Ecrã para Ficheiro CFE "), QStringLiteral("*.CFE"), this,
                                     opcoes))
    Exportar(comExtensao(nome));
}

void frm06EditForm::ImportarFicheiro() {
  QString nome, titulo, filtro = QStringLiteral("Imagens (*.CFE)|*.CFE");
  int indice = 1, opcoes = 0;
  bool soLeitura = false;
  if (CV2004CommonDlg::DialogoAbrir(nome, titulo, true, false, soLeitura, true, filtro, indice, QString(),
                                    QStringLiteral("Ler Ficheiro de Configuração de Ecrã"), QStringLiteral("*.CFE"),
                                    this, opcoes))
    Importar(nome);
}

QString frm06EditForm::comExtensao(const QString &nome) {
  // A name typed without an extension gets ".CFE".
  return QFileInfo(nome).suffix().isEmpty() ? nome + QStringLiteral(".CFE") : nome;
}
