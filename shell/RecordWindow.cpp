/*
 * Builds and runs a record window with two faces, a card for one record and a grid listing the
 * table, shaped by a configuration and its hooks. Toolbar and card buttons lead to Accao, while
 * keys and focus changes arrive through eventFilter. The grid's current row supplies a code,
 * PesquisaRegisto reads that record into the card, and GravarFicha sends the fields back through
 * RecordStore and reloads the grid. DefineModo and the change flags decide what is enabled.
 * m_SeguirAlteracoes must be false while code fills the fields, or loading would count as editing.
 */
#include "RecordWindow.h"

#include "ConstrutorFicha.h"
#include "GrelhaDetalhe.h"
#include "JanelaPrincipal.h"
#include "RecordStore.h"
#include "RecordWindowTools.h"
#include "core/Qvt2004ConfigurarGeral.h"
#include "core/RotinasMensagem.h"
#include "core/RotinasSql.h"
#include "core/Sessao.h"
#include "core/cls2004ViewGrelha.h"
#include "frm2004SelBD.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "platform/widgets/IconesTeclas.h"
#include "platform/widgets/cls2004Keyboard.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHash>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

namespace {

// Divisor that turns the configured minimum sizes into pixels: 9000 gives 600.
constexpr int kTwips = 15;

// The main window counts its open record windows in its Tag; its toolbar is
// hidden while any is open and comes back when the last one closes.
void contaJanela(int delta) {
  JanelaPrincipal *m = JanelaPrincipal::atual();
  if (!m)
    return;
  // An empty or non-numeric Tag reads as 0. With a Tag of "2", closing one window leaves "1" and
  // the toolbar hidden; closing the next brings it back.
  const int n = m->Tag().toInt();
  if (delta < 0 && n == 1)
    m->setToolbarVisible(true);
  else if (delta > 0)
    m->setToolbarVisible(false);
  // Held at zero, so that an extra decrement cannot make the count negative and upset later
  // openings.
  m->setTag(QString::number(std::max(0, n + delta)));
}

// Name of the dynamic property that ties a control to its column. carregaFichaDe and DadosFicha
// skip controls without it, leaving them to the hooks.
const char *const kTag = "Tag";

// Toolbar keys in the order of the bar, with their tool tips.
struct TeclaBarra {
  const char *chave;
  const char *dica;
};
// chave serves as the action's object name, which Tecla looks up, and as the command given to
// Accao. A key renamed here must be renamed in both uses.
const TeclaBarra kTeclas[] = {
    {"GRAVAR", "Gravar"},
    {"ANULAR", "Anular"},
    {"NOVO", "Novo"},
    {"ELIMINAR", "Eliminar"},
    {"FICHA", "Ficha"},
    {"LISTAR", "Lista"},
    {"REFRESCAR", "Actualizar Dados"},
    {"COLUNAS", "Colunas/Vista"},
    {"AGRUPAR", "Grupos (Sim/Não)"},
    {"PROCURAR", "Procurar"},
    {"FILTRAR", "Filtrar"},
    {"ORDENAR", "Ordenar"},
    {"PREVIEW", "Pré-Visualizar Impressão"},
    {"IMPRIMIR", "Imprimir"},
    {"COMBO", "Vistas Definidas"},
    {"LAYOUT", "Guardar Vista"},
    {"MOVETOP", "Primeiro Registo"},
    {"MOVEPREV", "Registo Anterior"},
    {"MOVENEXT", "Registo Seguinte"},
    {"MOVEBOTTOM", "Último Registo"},
    {"HELP", "Ajuda"},
    {"SAIR", "Fechar"},
};
// These keys can move into the drop-down menu, and ActivaBotoesGrelha switches them as a group.
const char *const kFerramentas[] = {"COLUNAS", "AGRUPAR", "PROCURAR", "FILTRAR", "ORDENAR"};
const char *legendaMenu(const QString &chave) {
  if (chave == QLatin1String("COLUNAS"))
    return "Colunas/Vista";
  if (chave == QLatin1String("AGRUPAR"))
    return "Grupos (Sim/Não)";
  if (chave == QLatin1String("PROCURAR"))
    return "Procurar";
  if (chave == QLatin1String("ORDENAR"))
    return "Ordenar";
  // FILTRAR ends here, as would a key without a test above.
  return "Filtrar";
}
const char *const kMove[] = {"MOVETOP", "MOVEPREV", "MOVENEXT", "MOVEBOTTOM"};

// Index n of a control named "<array>_<n>"; -1 for another name.
int indiceEm(const QString &nome, const QString &array) {
  if (!nome.startsWith(array + QLatin1Char('_'), Qt::CaseInsensitive))
    return -1;
  bool ok = false;
  // For the array "EcrTxt", "EcrTxt_3" gives 3 and "EcrTxt_x" gives -1. The array name and the
  // underscore are skipped before the number is read.
  const int n = nome.mid(array.size() + 1).toInt(&ok);
  return ok ? n : -1;
}

QVariant valorCampo(QWidget *c) {
  if (auto *e = qobject_cast<QLineEdit *>(c))
    return e->text();
  if (auto *e = qobject_cast<QPlainTextEdit *>(c))
    return e->toPlainText();
  if (auto *e = qobject_cast<QCheckBox *>(c))
    return e->isChecked() ? 1 : 0;
  if (auto *e = qobject_cast<QDateEdit *>(c))
    return e->date().isValid() ? QVariant(CV2004RotinasBase::DataISO(e->date())) : QVariant();
  if (auto *e = qobject_cast<QDoubleSpinBox *>(c))
    return QString::number(e->value(), 'f', e->decimals()); // exact decimal text for NUMERIC columns
  if (auto *e = qobject_cast<QSpinBox *>(c))
    return e->value();
  // An item's data wins over its caption, so a list can show a description and store a key.
  if (auto *e = qobject_cast<QComboBox *>(c))
    return e->currentData().isValid() ? e->currentData() : QVariant(e->currentText());
  return {};
}

// The counterpart of valorCampo. QDateEdit ignores an invalid date, so a null is shown as the
// minimum date instead of leaving the previous one there. Date texts are cut to ten characters:
// "2004-03-15T10:20:00" is read as "2004-03-15".
void poeCampo(QWidget *c, const QVariant &v) {
  if (auto *e = qobject_cast<QLineEdit *>(c))
    e->setText(v.toString());
  else if (auto *e = qobject_cast<QPlainTextEdit *>(c))
    e->setPlainText(v.toString());
  else if (auto *e = qobject_cast<QCheckBox *>(c))
    e->setChecked(v.toInt() != 0);
  else if (auto *e = qobject_cast<QDateEdit *>(c))
    e->setDate(v.isNull() ? e->minimumDate() : QDate::fromString(v.toString().left(10), Qt::ISODate));
  else if (auto *e = qobject_cast<QDoubleSpinBox *>(c))
    e->setValue(v.toString().toDouble());
  else if (auto *e = qobject_cast<QSpinBox *>(c))
    e->setValue(v.toInt());
  else if (auto *e = qobject_cast<QComboBox *>(c)) {
    // The value is sought among the items' data first and then among their captions. If neither
    // has it, the index becomes -1.
    const int i = e->findData(v);
    e->setCurrentIndex(i >= 0 ? i : e->findText(v.toString()));
  }
}

} // namespace

QString RecordWindow::TextoAlteracaoLista() {
  return QStringLiteral("Alteração de dados não estão gravadas.\rDeseja Continuar ?");
}
QString RecordWindow::TextoAlteracaoF12() {
  return QStringLiteral("Alterações de dados não estão gravadas. \rDeseja Continuar ?");
}
QString RecordWindow::TextoConfirmaSaida() {
  return QStringLiteral("Alterações de dados não estão gravadas. \rConfirma a saída ?");
}

// --- Construction -------------------------------------------------------------

RecordWindow::RecordWindow(RecordWindowConfig config, QWidget *parent) : QWidget(parent), m_cfg(std::move(config)) {
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  contaJanela(+1);
  // Remembers that this window is in the count, so that closeEvent and the destructor together
  // take it out once.
  m_contada = true;
  setAttribute(Qt::WA_DeleteOnClose);
  setMinimumSize(m_cfg.larguraMinima / kTwips, m_cfg.alturaMinima / kTwips);
  // No mode yet: the first DefineModo call then counts as a change and sets up the keys.
  m_Modo = -1;
  constroi();
  Qvt2004ConfigurarGeral::IniciarForm(this);
  setWindowTitle(m_cfg.legenda);
  m_TextoOperacao = QStringLiteral("Abertura ...");
  // MudaEcra enters the face that is not shown, so true here makes the call at the end of the
  // constructor open the list.
  m_FichaVisivel = true;

  const Sessao &s = Sessao::atual();
  QString erro;
  m_cn = DbConnection::open(m_cfg.ligacao.isEmpty() ? s.LigacaoPrincipal : m_cfg.ligacao,
                            DbTimeouts{s.TempoLigacao, s.TempoComando}, &erro);
  // A failed connection does not stop the construction. m_loja then stays null, and loading,
  // saving and deleting test for it or for m_cn before they work.
  if (!m_cn) {
    QString m = QStringLiteral("FALHA NA LIGAÇÃO À BASE DE DADOS");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
  }

  if (m_cn)
    m_loja = std::make_unique<RecordStore>(*m_cn, m_cfg);

  m_lista = new GrelhaDetalhe(m_GridDados, m_cbViews, m_cfg.formVistas, this);
  m_lista->titulo = m_cfg.titulo;
  m_lista->setLigacao(m_cn.get(), ligacaoLista());
  // Lets the list helper ask for a reload through the window, which also refreshes the search box
  // and the keys.
  m_lista->recarrega = [this](bool aplicaVista) { CarregaLista(aplicaVista); };
  // No saved view: sorted by code, ungrouped, with the register's page titles.
  m_lista->apresentacao = [this](LayoutGrid &g) {
    g.clearGroups();
    // A list query may leave the code column out, so the sort key is set only if the grid has that
    // column.
    if (!m_cfg.colunaCodigo.isEmpty() && g.columnIndex(m_cfg.colunaCodigo) >= 0)
      g.setSortKeys({GridLayout::Level{m_cfg.colunaCodigo, 1, 0}});
    if (!m_cfg.cabecalho1Lista.isEmpty() || !m_cfg.cabecalho3Lista.isEmpty()) {
      g.printSettings().header1 = m_cfg.cabecalho1Lista;
      g.printSettings().header3 = m_cfg.cabecalho3Lista;
    }
  };

  // The code box holds no more than its column.
  if (const ColumnDef *d = RecordStore::Coluna(m_cfg.catalogo, m_cfg.tabela, m_cfg.colunaCodigo);
      d && d->type == ColumnType::Text && d->size > 0)
    m_EcrCodigo->setMaxLength(d->size);
  // The controls must exist before the loop below looks up their buttons by name.
  if (!m_cfg.ficha.vazia())
    ConstrutorFicha::Constroi(m_FrFicha, m_cfg.ficha, m_cfg, m_cn.get());
  for (const CampoFicha &c : m_cfg.ficha.campos)
    if (c.botaoBaseDados && !c.botao.isEmpty())
      connect(findChild<QPushButton *>(c.botao), &QPushButton::clicked, this, [this, nome = c.nome] {
        // Into a watched box: the card becomes changed.
        auto *caixa = findChild<QLineEdit *>(nome);
        if (m_cn && caixa && caixa->isEnabled() && !caixa->isReadOnly())
          frm2004SelBD::EscolheParaCaixa(*m_cn, caixa, this);
      });
  // Runs before ligaCampos and vigia, so that controls added by the hook are followed for changes
  // and watched for keys like the others.
  if (m_cfg.preparaJanela)
    m_cfg.preparaJanela(*this);
  ligaCampos();
  vigia(this);
  cls2004Keyboard::EnterComoTab(this);

  // The views are opened before the first load, which asks for a view to be applied.
  m_lista->AbreVistas();
  CarregaLista(true);

  // Until the first activation the window neither takes the focus nor writes in the main window's
  // status panels.
  m_JanelaActivada = false;
  if (m_GridDados->rowCount() == 0 && !m_cfg.abreSempreNaLista)
    m_FichaVisivel = false; // an empty register opens on an empty card
  MudaEcra();
  QGuiApplication::restoreOverrideCursor();
  m_PrimeiraActivacao = true;
}

RecordWindow::~RecordWindow() {
  if (m_contada)
    contaJanela(-1); // a window destroyed without closing still leaves the count
}

void RecordWindow::constroi() {
  auto *principal = new QVBoxLayout(this);
  principal->setContentsMargins(0, 0, 0, 0);
  principal->setSpacing(0);

  m_TBar = new QToolBar(this);
  m_TBar->setObjectName(QStringLiteral("TBar"));
  // Pictures with the caption as tool tip: every key fits a 1 024-pixel window.
  m_TBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  m_TBar->setIconSize(QSize(22, 22));
  QMenu *menuFerramentas = nullptr;
  // Creates an action for each key in table order. The loop must run before anything calls Tecla,
  // which finds these actions by name.
  for (const TeclaBarra &t : kTeclas) {
    const QString chave = QString::fromLatin1(t.chave);
    // COMBO is a box and not a button: it has no triggered connection and does not pass through
    // Accao.
    if (chave == QLatin1String("COMBO")) {
      m_cbViews = new QComboBox(m_TBar);
      m_cbViews->setObjectName(QStringLiteral("cbViews"));
      m_cbViews->setMinimumWidth(180);
      m_cbViews->setToolTip(QString::fromUtf8(t.dica));
      QAction *a = m_TBar->addWidget(m_cbViews);
      a->setObjectName(chave);
      continue;
    }
    const bool ferramenta = std::any_of(std::begin(kFerramentas), std::end(kFerramentas),
                                        [&](const char *k) { return chave == QLatin1String(k); });
    if (ferramenta && m_cfg.ferramentasEmMenu) {
      // One drop-down key OPGRELHA holds the grid tools.
      if (!menuFerramentas) {
        auto *botao = new QToolButton(m_TBar);
        botao->setObjectName(QStringLiteral("OPGRELHA"));
        botao->setToolTip(QStringLiteral("Operações na Grelha"));
        botao->setText(QStringLiteral("Operações na Grelha"));
        botao->setPopupMode(QToolButton::InstantPopup);
        botao->setIcon(IconesTeclas::Icone(QStringLiteral("OPGRELHA")));
        botao->setToolButtonStyle(Qt::ToolButtonIconOnly);
        botao->setIconSize(m_TBar->iconSize());
        menuFerramentas = new QMenu(botao);
        botao->setMenu(menuFerramentas);
        m_TBar->addWidget(botao)->setObjectName(QStringLiteral("OPGRELHA"));
      }
    }
    // The toolbar is the parent even when the action goes into the menu, so Tecla still finds it
    // and enabling works the same way in both layouts.
    QAction *a = new QAction(ferramenta && m_cfg.ferramentasEmMenu ? QString::fromUtf8(legendaMenu(chave))
                                                                   : QString::fromUtf8(t.dica),
                             m_TBar);
    a->setObjectName(chave);
    a->setToolTip(QString::fromUtf8(t.dica));
    a->setIcon(IconesTeclas::Icone(chave));
    connect(a, &QAction::triggered, this, [this, chave] { Accao(chave); });
    if (!ferramenta || !m_cfg.ferramentasEmMenu)
      m_TBar->addAction(a);
  }
  if (menuFerramentas) {
    // The menu has its own order, with FILTRAR last, and reuses the actions made above, so menu
    // and toolbar share one enabled state.
    for (const char *k : {"COLUNAS", "AGRUPAR", "", "PROCURAR", "ORDENAR", "", "FILTRAR"}) {
      if (*k)
        menuFerramentas->addAction(Tecla(QString::fromLatin1(k)));
      else
        menuFerramentas->addSeparator();
    }
  }
  principal->addWidget(m_TBar);

  auto *corpo = new QHBoxLayout;
  corpo->setContentsMargins(0, 0, 0, 0);
  principal->addLayout(corpo, 1);

  m_frBTBar = new QFrame(this);
  m_frBTBar->setObjectName(QStringLiteral("frBTBar"));
  auto *lb = new QVBoxLayout(m_frBTBar);
  lb->setContentsMargins(0, 0, 0, 0);
  m_BTBar = new ButtonBar(m_frBTBar);
  m_BTBar->setObjectName(QStringLiteral("BTBar"));
  m_BTBar->addGroup(QStringLiteral("FICHA"), QStringLiteral("Ficha"));
  m_BTBar->addGroup(QStringLiteral("LISTA"), m_cfg.legendaGrupoLista);
  for (const QString &item : m_cfg.itensLista) {
    static const QHash<QString, QString> legendas{{QStringLiteral("CARTAO"), QStringLiteral("Cartão/Lista")},
                                                  {QStringLiteral("GRUPO"), QStringLiteral("Grupos")},
                                                  {QStringLiteral("ABRIR"), QStringLiteral("Abrir Grupos")},
                                                  {QStringLiteral("FECHAR"), QStringLiteral("Fechar Grupos")}};
    // A configured item without a caption in this table is left out of the bar.
    if (legendas.contains(item))
      m_BTBar->addItem(QStringLiteral("LISTA"), item, legendas.value(item));
  }
  // itemBarra recognises these commands by group and key together.
  for (const auto &c : m_cfg.comandosBarra)
    m_BTBar->addItem(c.grupo, c.chave, c.legenda);
  lb->addWidget(m_BTBar);
  m_frBTBar->setFixedWidth(150);
  connect(m_BTBar, &ButtonBar::groupClicked, this, &RecordWindow::grupoBarra);
  connect(m_BTBar, &ButtonBar::itemClicked, this, &RecordWindow::itemBarra);
  corpo->addWidget(m_frBTBar);

  auto *faces = new QWidget(this);
  auto *pilha = new QVBoxLayout(faces);
  pilha->setContentsMargins(0, 0, 0, 0);
  corpo->addWidget(faces, 1);

  // Card face.
  m_FrDados = new QFrame(faces);
  m_FrDados->setObjectName(QStringLiteral("FrDados"));
  auto *ld = new QVBoxLayout(m_FrDados);
  auto *titulo1 = new QLabel(m_cfg.tituloFicha, m_FrDados);
  titulo1->setObjectName(QStringLiteral("LblTitulo_1"));
  ld->addWidget(titulo1);
  auto *linhaCodigo = new QHBoxLayout;
  m_lblCodigo = new QLabel(QStringLiteral("Código"), m_FrDados);
  m_lblCodigo->setObjectName(QStringLiteral("lblCodigo"));
  m_EcrCodigo = new QLineEdit(m_FrDados);
  m_EcrCodigo->setObjectName(QStringLiteral("EcrCodigo"));
  m_EcrCodigo->setProperty(kTag, m_cfg.colunaCodigo);
  m_imgStatus = new QLabel(m_FrDados);
  m_imgStatus->setObjectName(QStringLiteral("imgStatus"));
  m_LblPesquisa = new QLabel(QStringLiteral("Pesquisa"), m_FrDados);
  m_LblPesquisa->setObjectName(QStringLiteral("LblPesquisa"));
  m_DataPesquisa = new QComboBox(m_FrDados);
  m_DataPesquisa->setObjectName(QStringLiteral("DataPesquisa"));
  m_DataPesquisa->setEditable(true);
  // Text typed for a search must not become an item, since the items stand for rows of the list.
  m_DataPesquisa->setInsertPolicy(QComboBox::NoInsert);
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
  const char *const legendas[] = {"&Gravar", "&Anular", "&Eliminar", "&Novo", "&Fechar", "L&ista"};
  const char *const accoes[] = {"GRAVAR", "ANULAR", "ELIMINAR", "NOVO", "SAIR", "LISTAR"};
  botoes->addStretch(1);
  // legendas and accoes are parallel, and the resulting index is used elsewhere: 0 to 3 must stay
  // Gravar, Anular, Eliminar and Novo, the order of the table in DefineModo. Index 4 is Fechar and
  // 5 is Lista.
  for (int i = 0; i < 6; ++i) {
    m_botao[i] = new QPushButton(QString::fromLatin1(legendas[i]), m_FrDados);
    m_botao[i]->setObjectName(QStringLiteral("botao_%1").arg(i));
    m_botao[i]->setAutoDefault(false);
    const QString chave = QString::fromLatin1(accoes[i]);
    connect(m_botao[i], &QPushButton::clicked, this, [this, chave] { Accao(chave); });
    botoes->addWidget(m_botao[i]);
  }
  ld->addLayout(botoes);
  pilha->addWidget(m_FrDados);

  // List face.
  m_FrGrid = new QFrame(faces);
  m_FrGrid->setObjectName(QStringLiteral("FrGrid"));
  auto *lg = new QVBoxLayout(m_FrGrid);
  auto *titulo0 = new QLabel(m_cfg.tituloLista, m_FrGrid);
  titulo0->setObjectName(QStringLiteral("LblTitulo_0"));
  auto *imgLista = new QLabel(m_FrGrid);
  imgLista->setObjectName(QStringLiteral("ImgLista"));
  auto *cab = new QHBoxLayout;
  cab->addWidget(imgLista);
  cab->addWidget(titulo0, 1);
  lg->addLayout(cab);
  m_GridDados = new LayoutGrid(m_FrGrid);
  m_GridDados->setObjectName(QStringLiteral("GridDados"));
  m_GridDados->setColumns(m_cfg.colunasLista);
  m_GridDados->setIdleFetch(false);
  lg->addWidget(m_GridDados, 1);
  pilha->addWidget(m_FrGrid);
  m_FrGrid->hide();
  // A double click opens the current row's card, as Enter does in the grid.
  connect(m_GridDados->tableView(), &QAbstractItemView::doubleClicked, this, [this] {
    if (!m_FichaVisivel)
      MudaEcra();
  });
}

QLineEdit *RecordWindow::Texto(int i) const {
  return findChild<QLineEdit *>(QStringLiteral("EcrTxt_%1").arg(i));
}

// Finds the card's controls by name among all descendants, so controls made by ConstrutorFicha or
// by a hook are included. With soActivados only the arrays that DefineModo enables and disables
// are returned; without it the merely watched ones are added.
QList<QWidget *> RecordWindow::CamposFicha(bool soActivados) const {
  QStringList arrays = m_cfg.arraysActivados;
  if (!soActivados)
    arrays += m_cfg.arraysVigiados;
  QList<QPair<QPair<int, int>, QWidget *>> achados;
  const auto filhos = findChildren<QWidget *>();
  for (QWidget *w : filhos) {
    for (int a = 0; a < arrays.size(); ++a) {
      const int n = indiceEm(w->objectName(), arrays.at(a));
      if (n >= 0) {
        achados.append({{a, n}, w});
        // One match is enough: a control must not be returned twice when two configured arrays
        // both fit its name.
        break;
      }
    }
  }
  // Sorted by array and then by number: with the arrays A and B the result is A_0, A_2, B_0.
  // DadosFicha depends on this order when two controls share a column.
  std::sort(achados.begin(), achados.end(), [](const auto &x, const auto &y) { return x.first < y.first; });
  QList<QWidget *> r;
  for (const auto &p : achados)
    r.append(p.second);
  return r;
}

void RecordWindow::ligaCampos() {
  connect(m_EcrCodigo, &QLineEdit::textChanged, this, [this] {
    if (m_SeguirAlteracoes)
      MarcarCodigoAlterado();
  });
  for (QWidget *c : CamposFicha(false)) {
    // While a record is being loaded the handler does nothing. Afterwards MarcarFichaAlterada acts
    // on the first change only, but the campoAlterado hook runs on every one.
    auto alterado = [this, c] {
      if (!m_SeguirAlteracoes)
        return;
      MarcarFichaAlterada();
      if (m_cfg.campoAlterado)
        m_cfg.campoAlterado(*this, c);
    };
    if (auto *e = qobject_cast<QLineEdit *>(c))
      connect(e, &QLineEdit::textChanged, this, alterado);
    else if (auto *e = qobject_cast<QPlainTextEdit *>(c))
      connect(e, &QPlainTextEdit::textChanged, this, alterado);
    else if (auto *e = qobject_cast<QAbstractButton *>(c))
      connect(e, &QAbstractButton::toggled, this, alterado);
    else if (auto *e = qobject_cast<QDateEdit *>(c))
      connect(e, &QDateEdit::dateChanged, this, alterado);
    else if (auto *e = qobject_cast<QDoubleSpinBox *>(c))
      connect(e, &QDoubleSpinBox::valueChanged, this, alterado);
    else if (auto *e = qobject_cast<QSpinBox *>(c))
      connect(e, &QSpinBox::valueChanged, this, alterado);
    else if (auto *e = qobject_cast<QComboBox *>(c)) {
      connect(e, &QComboBox::currentIndexChanged, this, alterado);
      // Typing in an editable box need not change its index, so the text is followed too. One
      // choice may then call the handler twice, which MarcarFichaAlterada tolerates and the hook
      // must as well.
      if (e->isEditable())
        connect(e, &QComboBox::editTextChanged, this, alterado);
    }
  }
}

// The window sees keys before its controls (and the focus of the code box,
// the search box and the text boxes): every descendant reports to it.
void RecordWindow::vigia(QObject *raiz) {
  // Only controls that exist at this moment are covered. One created later needs its own call to
  // be seen by eventFilter.
  raiz->installEventFilter(this);
  for (QObject *o : raiz->children())
    if (o->isWidgetType())
      vigia(o);
}

// --- Modes and keys enabled ----------------------------------------------------

QAction *RecordWindow::Tecla(const QString &chave) const {
  // Null before the toolbar exists and for a key without an action, such as CARTAO, so callers
  // test the result.
  return m_TBar ? m_TBar->findChild<QAction *>(chave) : nullptr;
}

// Modes: 1 card changed, 2 changing the code, 3 consulting, 4 new and still blank, 5 code being
// typed, 6 new with a typed code. The table gives the keys of each mode; in mode 6, for example,
// Gravar and Anular are on while Eliminar and Novo are off. Row 0 only makes the mode usable as an
// index.
void RecordWindow::DefineModo(int modo) {
  static const char *const nomes[] = {
      "", "Alterar Ficha", "Alterar Código", "Consulta Ficha", "Inserir Ficha", "Modificar Código", ""};
  // Setting the same mode again leaves the keys alone and only rewrites the status text. A caller
  // that needs them set again must first put m_Modo at -1.
  const bool muda = modo != m_Modo;
  m_Modo = modo;
  if (muda && modo >= 1 && modo <= 6) {
    // Gravar, Anular, Eliminar, Novo per mode; Sair is always on.
    static const bool teclas[7][4] = {{},
                                      {true, true, false, false},
                                      {true, true, false, false},
                                      {false, false, true, true},
                                      {false, true, false, false},
                                      {false, false, false, false},
                                      {true, true, false, false}};
    static const char *const chaves[] = {"GRAVAR", "ANULAR", "ELIMINAR", "NOVO"};
    for (int i = 0; i < 4; ++i) {
      if (QAction *a = Tecla(QString::fromLatin1(chaves[i])))
        a->setEnabled(teclas[modo][i]);
      m_botao[i]->setEnabled(teclas[modo][i]);
    }
    if (QAction *a = Tecla(QStringLiteral("SAIR")))
      a->setEnabled(true);
    m_botao[4]->setEnabled(true);
    // The code box is locked in mode 1, so the code cannot change together with the fields. Modes
    // 2 and 4 lock the fields until the code is settled; modes 3, 5 and 6 open them.
    switch (modo) {
    case 1:
      m_EcrCodigo->setEnabled(false);
      m_EcrCodigo->setFrame(false);
      break;
    case 2:
    case 4:
      ActivaCamposFicha(false);
      if (modo == 4) {
        m_EcrCodigo->setEnabled(true);
        m_EcrCodigo->setFrame(true);
      }
      break;
    case 3:
    case 6:
      ActivaCamposFicha(true);
      m_EcrCodigo->setEnabled(true);
      m_EcrCodigo->setFrame(true);
      break;
    case 5:
      ActivaCamposFicha(true);
      break;
    }
    m_imgStatus->setVisible(modo == 1 || modo == 2 || modo == 5);
    // Mode 6 has no text of its own and keeps the one of the mode before it.
    if (modo != 6)
      m_TextoOperacao = QString::fromUtf8(nomes[modo]);
    // The table turns Eliminar on for mode 3, but it must be off when the list has no rows.
    // ActivaBotoesGrelha makes that correction.
    if (modo == 3 && m_FichaVisivel)
      ActivaBotoesGrelha();
    // Called after the standard settings, so the hook can override them.
    if (m_cfg.modoDefinido)
      m_cfg.modoDefinido(*this, modo);
  }
  poeEstado(QStringLiteral("OPERACAO"), m_TextoOperacao);
}

void RecordWindow::ActivaCamposFicha(bool activo) {
  for (QWidget *c : CamposFicha(true))
    c->setEnabled(activo);
}

// Sets the keys that depend on the face shown and on the list having rows. On the card it leaves
// Gravar, Anular and Novo as DefineModo put them; on the list it sets those toolbar keys itself.
void RecordWindow::ActivaBotoesGrelha() {
  const bool linhas = m_GridDados->rowCount() > 0;
  auto poe = [this](const char *chave, bool on) {
    if (QAction *a = Tecla(QString::fromLatin1(chave)))
      a->setEnabled(on);
  };
  // moveSempreActivos only keeps the keys lit: MoveRegisto still does nothing on an empty list.
  const bool moves = linhas || m_cfg.moveSempreActivos;
  for (const char *k : kMove)
    poe(k, moves);
  if (m_FichaVisivel) {
    poe("LISTAR", true);
    poe("FICHA", false);
    poe("REFRESCAR", false);
    for (const char *k : kFerramentas)
      poe(k, false);
    poe("OPGRELHA", false);
    poe("PREVIEW", false);
    poe("IMPRIMIR", false);
    poe("LAYOUT", false);
    m_cbViews->setEnabled(false);
    // The toolbar key and the card's button for deleting change together, and only a record being
    // consulted can be deleted.
    poe("ELIMINAR", linhas && m_Modo == 3);
    m_botao[2]->setEnabled(linhas && m_Modo == 3);
  } else {
    poe("GRAVAR", false);
    poe("ANULAR", false);
    poe("LISTAR", false);
    poe("FICHA", true);
    poe("REFRESCAR", true);
    poe("NOVO", true);
    poe("ELIMINAR", linhas);
    for (const char *k : kFerramentas)
      poe(k, linhas);
    poe("OPGRELHA", linhas);
    poe("PREVIEW", linhas);
    poe("IMPRIMIR", linhas);
    poe("LAYOUT", linhas);
    m_cbViews->setEnabled(linhas && m_cbViews->count() > 0);
  }
  poe("HELP", true);
  poe("SAIR", true);
  if (m_cfg.botoesDefinidos)
    m_cfg.botoesDefinidos(*this);
}

// --- Faces -----------------------------------------------------------------------

void RecordWindow::MudaEcra() {
  // FichaVisivel says which face is shown: the other one is entered.
  if (m_FichaVisivel)
    irParaLista();
  else
    irParaFicha();
}

void RecordWindow::irParaLista() {
  // Must come before the hide: hiding the card takes the focus from its controls, and eventFilter
  // validates the code or the search only while this is true.
  m_FichaVisivel = false;
  m_FrDados->hide();
  m_FrGrid->show();
  m_DataPesquisa->hide();
  m_LblPesquisa->hide();
  ActivaBotoesGrelha();
  m_BTBar->setCurrentGroup(QStringLiteral("LISTA"));
  if (m_JanelaActivada)
    m_GridDados->tableView()->setFocus();
}

void RecordWindow::irParaFicha() {
  // The list face changed Gravar, Anular and Novo without DefineModo. With -1 the next call
  // applies the table again even if the mode is the one used before.
  m_Modo = -1;
  m_botao[0]->setText(QStringLiteral("&Gravar"));
  m_botao[1]->setText(QStringLiteral("&Anular"));
  m_botao[5]->setText(QStringLiteral("L&ista"));
  m_SeguirAlteracoes = false;
  m_FichaVisivel = true;
  {
    // The list's current row decides the record. With no row or an empty code, codigoEmFalta may
    // supply a code; its false argument marks this call apart from the one in ValidaSaidaCodigo.
    QString codigo = codigoLimpo(ValorColunaLista(m_cfg.colunaCodigo));
    if (codigo.isEmpty() && m_cfg.codigoEmFalta)
      codigo = m_cfg.codigoEmFalta(*this, false);
    const QSignalBlocker b(m_EcrCodigo);
    m_EcrCodigo->setText(codigo);
  }
  // Loads the record or prepares a blank one. Either path turns m_SeguirAlteracoes on again, which
  // was switched off above.
  PesquisaRegisto(true);
  m_FrGrid->hide();
  m_FrDados->show();
  ActivaBotoesGrelha();
  m_DataPesquisa->show();
  m_LblPesquisa->show();
  m_BTBar->setCurrentGroup(QStringLiteral("FICHA"));
  if (m_JanelaActivada)
    m_EcrCodigo->setFocus();
  // Once laid out, the frame grows (within the main window) so that the card
  // shows whole instead of scrolling.
  QTimer::singleShot(0, this, &RecordWindow::cresceParaFicha);
}

void RecordWindow::cresceParaFicha() {
  // Grows the window once in its life, so a size chosen by the user afterwards is kept. Until the
  // card is visible the attempt is left for a later visit.
  if (m_cresceuFicha || !m_FichaVisivel || !isVisible())
    return;
  m_cresceuFicha = true;
  // Keeps the largest shortage over the scroll areas, never below zero. Contents of 700x500 in a
  // viewport of 600x520 lack 100 in width and nothing in height, so a frame of 640x560 would grow
  // to 740x560.
  QSize falta(0, 0);
  for (const QScrollArea *sa : findChildren<QScrollArea *>())
    if (sa->isVisible() && sa->widget())
      falta = falta.expandedTo(sa->widget()->sizeHint().expandedTo(sa->widget()->minimumSizeHint()) -
                               sa->viewport()->size());
  if (falta.width() <= 0 && falta.height() <= 0)
    return;
  QWidget *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
  QSize limite = moldura->size() + falta.expandedTo(QSize(0, 0));
  if (QWidget *area = moldura->parentWidget())
    limite = limite.boundedTo(area->size());
  if (moldura->isMaximized() || limite == moldura->size())
    return;
  moldura->resize(limite);
  // Moves the grown frame back inside its area. In an area 1000 wide, a frame 740 wide at x = 300
  // goes to 260; the outer qMax keeps the left and top edges visible.
  if (QWidget *area = moldura->parentWidget())
    moldura->move(qMax(0, qMin(moldura->x(), area->width() - moldura->width())),
                  qMax(0, qMin(moldura->y(), area->height() - moldura->height())));
}

void RecordWindow::MostraLista() {
  if (!m_FichaVisivel)
    return;
  // The question comes before the change of face, so a refusal leaves the card and its edits as
  // they were.
  if ((m_DadosAlterados || m_CodigoAlterado || m_MudarCodigo) && !perguntaPerdaAlteracoes(TextoAlteracaoLista()))
    return;
  MudaEcra();
}

// --- Card ------------------------------------------------------------------------

QString RecordWindow::codigoLimpo(const QString &texto) const {
  QString s = texto;
  // For "  A1  " this branch gives "  A1" and the other gives "A1". Codes must pass through here
  // before they are compared, because formataCodigo may change them further.
  if (m_cfg.codigoSemEspacosFinais) {
    while (!s.isEmpty() && s.back().isSpace())
      s.chop(1);
  } else {
    s = s.trimmed();
  }
  return m_cfg.formataCodigo ? m_cfg.formataCodigo(s) : s;
}

// Looks up the code in the box and returns whether it exists. With mostra false the card is not
// touched, which lets ValidaSaidaCodigo test whether a new code is taken without losing what is on
// screen.
bool RecordWindow::PesquisaRegisto(bool mostra) {
  const QString codigo = codigoLimpo(m_EcrCodigo->text());
  QSqlRecord linha;
  QString erro;
  const bool achou = m_loja && m_loja->Procura(codigo, &linha, &erro);
  if (!erro.isEmpty()) {
    QString m = QStringLiteral("FALHA AO LER O REGISTO");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
  }
  if (mostra) {
    if (achou)
      MostraRegisto(&linha, false, QString());
    else {
      // The new card keeps what was typed apart from trailing spaces, without the formatting of
      // codigoLimpo.
      QString semFinais = m_EcrCodigo->text();
      while (!semFinais.isEmpty() && semFinais.back().isSpace())
        semFinais.chop(1);
      MostraRegisto(nullptr, true, semFinais);
    }
  }
  return achou;
}

void RecordWindow::MostraRegisto(const QSqlRecord *linha, bool vazio, const QString &codigo) {
  if (vazio || !linha) {
    PrepararNovoRegisto(codigo);
  } else {
    // MostraFicha
    carregaFichaDe(*linha);
    // The flags are cleared after the fields are filled and the mode is set, so the card ends up
    // as an unchanged stored record.
    DefineModo(3);
    m_DadosAlterados = m_CodigoAlterado = m_MudarCodigo = m_EmInsercao = false;
  }
  // Reference for later steps: the unchanged-code test, the code to delete and codigoAntes in a
  // save all start from it.
  m_CodigoMostrado = m_EcrCodigo->text();
}

void RecordWindow::carregaFichaDe(const QSqlRecord &linha) {
  m_SeguirAlteracoes = false;
  {
    const QSignalBlocker b(m_EcrCodigo);
    m_EcrCodigo->setText(linha.value(m_cfg.colunaCodigo).toString());
  }
  for (QWidget *c : CamposFicha(false)) {
    const QString coluna = c->property(kTag).toString();
    // A control with no column, or whose column the row lacks, keeps its content unless the hooks
    // below set it.
    if (coluna.isEmpty() || linha.indexOf(coluna) < 0)
      continue;
    const QVariant v = linha.value(coluna);
    poeCampo(c, m_cfg.aparaTextos && v.typeId() == QMetaType::QString ? QVariant(v.toString().trimmed()) : v);
    // A value none of its items has (null, edited by hand) shows the list's first item.
    if (auto *l = qobject_cast<QComboBox *>(c); l && m_cfg.listasNoPrimeiroItem && l->currentIndex() < 0)
      l->setCurrentIndex(0);
  }
  // Set before the hooks run, so they already see the id of the new record. It is also what lets a
  // later save find the row if the code changes.
  m_IdRegisto = m_cfg.colunaId.isEmpty() ? QVariant() : linha.value(m_cfg.colunaId);
  if (m_cfg.carregaFicha)
    m_cfg.carregaFicha(*this, linha);
  if (m_cfg.carregaDetalhe)
    m_cfg.carregaDetalhe(*this);
  m_SeguirAlteracoes = true;
}

void RecordWindow::limpaFichaCom(const QString &codigo) {
  m_SeguirAlteracoes = false;
  {
    const QSignalBlocker b(m_EcrCodigo);
    m_EcrCodigo->setText(codigo);
  }
  for (QWidget *c : CamposFicha(false)) {
    // Lists are reset by index, because a null value would be sought among the items. Other
    // controls take the null: empty text, an unticked box, the minimum date.
    if (auto *e = qobject_cast<QComboBox *>(c))
      e->setCurrentIndex(m_cfg.listasNoPrimeiroItem ? 0 : -1);
    else
      poeCampo(c, QVariant());
  }
  // The declared values of a new record.
  for (const CampoFicha &c : m_cfg.ficha.campos)
    if (c.valorNovo.isValid())
      if (QWidget *w = findChild<QWidget *>(c.nome))
        poeCampo(w, c.valorNovo);
  // No id may remain from the previous record, or the new card would still refer to that row.
  m_IdRegisto = QVariant();
  if (m_cfg.limpaFicha)
    m_cfg.limpaFicha(*this, codigo);
  if (m_cfg.carregaDetalhe)
    m_cfg.carregaDetalhe(*this);
  m_SeguirAlteracoes = true;
}

void RecordWindow::PrepararNovoRegisto(const QString &codigo) {
  limpaFichaCom(codigo);
  DefineModo(4);
  m_CodigoAlterado = m_DadosAlterados = m_MudarCodigo = false;
  // Stays true while the user fills the card, even when the mode becomes 1, so DadosFicha asks for
  // an INSERT.
  m_EmInsercao = true;
}

void RecordWindow::RelerRegistoActual() {
  m_SeguirAlteracoes = false;
  PesquisaRegisto(true);
}

void RecordWindow::MarcarFichaAlterada() {
  // Later changes return here, so the mode is set once for each series of edits. The flag goes
  // back to false when a record is loaded, prepared or saved.
  if (m_DadosAlterados)
    return;
  DefineModo(1);
  m_DadosAlterados = true;
  m_CodigoAlterado = false;
}

void RecordWindow::MarcarCodigoAlterado() {
  if (m_CodigoAlterado)
    return;
  // When the code is being changed on purpose, mode 2 stays, with Gravar on and the fields locked.
  // Otherwise the typed code is a search, and mode 5 keeps Gravar off until the focus leaves the
  // box.
  if (!m_MudarCodigo)
    DefineModo(5);
  m_CodigoAlterado = true;
}

void RecordWindow::ClickCodigo() {
  // A new record already has a free code box, and a changed card must be saved or cancelled before
  // its code can change.
  if (!m_FichaVisivel || m_EmInsercao || m_DadosAlterados)
    return;
  m_MudarCodigo = true;
  DefineModo(2);
}

// Decides what leaving the code box means; false tells the caller to bring the focus back. When
// the code is being changed, the new one must be filled in and free. Otherwise a typed code is
// looked up and its record replaces the card.
bool RecordWindow::ValidaSaidaCodigo() {
  const QString codigo = m_EcrCodigo->text().trimmed();
  if (m_MudarCodigo) {
    if (codigo.isEmpty())
      return false;
    // Compared after cleaning, so added spaces do not count as a new code. Without this test the
    // record would find itself and be reported as a duplicate.
    if (!m_CodigoAlterado || codigoLimpo(m_EcrCodigo->text()) == codigoLimpo(m_CodigoMostrado))
      return true;
    if (PesquisaRegisto(false)) {
      CV2004RotinasBase::Mensagem(QStringLiteral("Novo código ja está afecto a outro registo."),
                                  CV2004RotinasBase::TituloMensagem(), 1, 0, this);
      return false;
    }
    return true;
  }
  if (m_CodigoAlterado) {
    // An emptied box starts a new record, with a code from codigoEmFalta if that hook is set.
    if (codigo.isEmpty()) {
      PrepararNovoRegisto(m_cfg.codigoEmFalta ? m_cfg.codigoEmFalta(*this, true) : QString());
      return true;
    }
    m_SeguirAlteracoes = false;
    // For an unknown code PesquisaRegisto has already prepared a blank card in mode 4, where the
    // fields are locked. Mode 6 opens them and turns Gravar on.
    if (!PesquisaRegisto(true))
      DefineModo(6); // a new record keeping the typed code
    // Put off to the next turn of the event loop, because this usually runs while the focus is
    // still leaving the code box.
    if (QWidget *nome = findChild<QWidget *>(QStringLiteral("EcrTxt_0")))
      QTimer::singleShot(0, nome, [nome] { nome->setFocus(); });
  }
  return true;
}

// --- Save, cancel, new, delete -------------------------------------------------------

RegistoDados RecordWindow::DadosFicha() const {
  RegistoDados r;
  r.novo = m_EmInsercao;
  r.id = m_IdRegisto;
  r.codigo = codigoLimpo(m_EcrCodigo->text());
  // The code as loaded, which finds the row in an UPDATE when the table has no id.
  r.codigoAntes = codigoLimpo(m_CodigoMostrado);
  for (QWidget *c : CamposFicha(false)) {
    const QString coluna = c->property(kTag).toString();
    // The code travels in its own member. When two controls share a column, the first in
    // CamposFicha order gives the value.
    if (coluna.isEmpty() || coluna.compare(m_cfg.colunaCodigo, Qt::CaseInsensitive) == 0 ||
        r.colunas.contains(coluna, Qt::CaseInsensitive))
      continue;
    r.colunas << coluna;
    r.valores << valorCampo(c);
  }
  // Runs last, so the hook can replace collected values or add columns that have no control. The
  // cast is needed because the hook takes a window it may change.
  if (m_cfg.dadosFicha)
    m_cfg.dadosFicha(const_cast<RecordWindow &>(*this), r);
  return r;
}

bool RecordWindow::GravarFicha() {
  if (!m_FichaVisivel || !m_loja)
    return false;
  // An empty code (a code box emptied in change-code mode too) is refused with its reason.
  if (codigoLimpo(m_EcrCodigo->text()).isEmpty()) {
    aviso(m_cfg.textoCodigoVazio, 2);
    m_EcrCodigo->setFocus();
    return false;
  }
  if (m_cfg.operacaoPermitida && !m_cfg.operacaoPermitida(*this))
    return false;
  // Kept because m_EmInsercao is cleared further down, while aposGravar needs to know whether the
  // record was new.
  const bool novo = m_EmInsercao;
  // A new code typed in change-code mode is checked even when GRAVAR is
  // reached without leaving the code box, so that no two records share it.
  if (m_MudarCodigo && m_CodigoAlterado && !ValidaSaidaCodigo()) {
    m_EcrCodigo->setFocus();
    return false;
  }
  RegistoDados dados = DadosFicha();
  QString erro;
  const RecordStore::Resultado res = m_loja->Grava(dados, erro);
  if (res != RecordStore::Resultado::Feito) {
    // Nothing was written: the card keeps what the user typed, in its mode,
    // so that it can be corrected and saved again or cancelled.
    if (res == RecordStore::Resultado::Recusado)
      aviso(erro, 2);
    else {
      QString m = QStringLiteral("FALHA AO GRAVAR OS DADOS");
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    }
    return false;
  }
  // After an INSERT this is the id the store received, so a second save of the same card updates
  // that row.
  m_IdRegisto = dados.id;
  if (m_cfg.aposGravar)
    m_cfg.aposGravar(*this, novo);
  const QString codigo = codigoLimpo(m_EcrCodigo->text());
  m_CodigoMostrado = codigo;
  CarregaLista(false);
  // The reload may have moved the rows, so the saved record is found again by its cleaned code and
  // made current.
  for (int r = 0; r < m_GridDados->rowCount(); ++r)
    if (codigoLimpo(m_GridDados->value(r, m_cfg.colunaCodigo).toString()) == codigo) {
      m_GridDados->setCurrentRow(r);
      break;
    }
  // Shows the record as it was stored, including texts that the store cut or normalised or that a
  // rule changed.
  if (m_cfg.releAposGravar)
    RelerRegistoActual();
  m_DadosAlterados = m_CodigoAlterado = m_MudarCodigo = m_EmInsercao = false;
  // Must come before the focus: mode 1 had disabled the code box, and a disabled control cannot
  // take it.
  DefineModo(3);
  m_EcrCodigo->setFocus();
  return true;
}

void RecordWindow::AnularAlteracoes() {
  if (!m_FichaVisivel)
    return;
  RelerRegistoActual();
  m_EcrCodigo->setFocus();
}

// Asks nothing about unsaved edits. On the card the NOVO key is on only in mode 3, when nothing is
// pending.
void RecordWindow::NovoRegisto() {
  if (!m_FichaVisivel)
    MudaEcra();
  MostraRegisto(nullptr, true, QString());
  m_EcrCodigo->setFocus();
}

bool RecordWindow::EliminarFicha() {
  if (!m_loja || m_GridDados->rowCount() == 0)
    return false;
  QString codigo;
  QString seguinte;
  if (m_FichaVisivel) {
    if (m_EmInsercao)
      return false; // nothing stored to delete
    codigo = codigoLimpo(m_CodigoMostrado);
    // The card then shows the row before the current one (or the second row).
    const int r = m_GridDados->currentRow();
    const int outra = r > 0 ? r - 1 : 1;
    // The neighbour's code is kept and not its row number, since the list is reloaded after the
    // delete. From row 3 it is row 2, from row 0 it is row 1; with a single row seguinte stays
    // empty and the card ends blank.
    if (m_GridDados->rowCount() > 1 && outra >= 0 && outra < m_GridDados->rowCount())
      seguinte = m_GridDados->value(outra, m_cfg.colunaCodigo).toString();
  } else {
    codigo = codigoLimpo(ValorColunaLista(m_cfg.colunaCodigo));
  }
  if (codigo.isEmpty())
    return false;
  QString motivo;
  // Asked before the confirmation, so the user is not made to confirm a delete that would be
  // refused. Elimina checks again when it runs.
  if (m_loja->PodeEliminar(codigo, motivo) != RecordStore::Resultado::Feito) {
    aviso(motivo, 2);
    return false;
  }
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Confirma a eliminação deste registo?"), m_cfg.titulo, 3, 0, this))
    return false;
  QString erro;
  const RecordStore::Resultado res = m_loja->Elimina(codigo, erro);
  if (res == RecordStore::Resultado::Recusado) {
    aviso(erro, 2);
    return false;
  }
  if (res == RecordStore::Resultado::Falhou) {
    QString m = QStringLiteral("FALHA AO ELIMINAR OS DADOS");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    return false;
  }
  // Read before CarregaLista, which may change the current row.
  const int posicao = m_GridDados->currentRow();
  CarregaLista(false);
  // With this option the card goes on to a blank record instead of the neighbour; on the list the
  // row above the deleted one becomes current.
  if (m_cfg.novoAposEliminar) {
    if (m_FichaVisivel || m_GridDados->rowCount() == 0)
      NovoRegisto();
    else
      m_GridDados->setCurrentRow(std::max(posicao - 1, 0));
  } else if (m_FichaVisivel) {
    m_SeguirAlteracoes = false;
    {
      const QSignalBlocker b(m_EcrCodigo);
      m_EcrCodigo->setText(codigoLimpo(seguinte));
    }
    PesquisaRegisto(true);
    for (int r = 0; !seguinte.isEmpty() && r < m_GridDados->rowCount(); ++r)
      if (m_GridDados->value(r, m_cfg.colunaCodigo).toString() == seguinte)
        m_GridDados->setCurrentRow(r);
  } else if (m_GridDados->rowCount() > 0) {
    // The same position now holds the following record. If the last of five rows was deleted,
    // position 4 is limited to 3.
    m_GridDados->setCurrentRow(std::min(std::max(posicao, 0), m_GridDados->rowCount() - 1));
  }
  ActivaBotoesGrelha();
  return true;
}

// posicao is 0 first, 1 previous, 2 next; other values go to the last row. The grid moves first,
// and on the card the new current row then supplies the code to load.
void RecordWindow::MoveRegisto(int posicao) {
  if (m_GridDados->rowCount() == 0)
    return;
  m_DataPesquisa->setEditText(QString());
  switch (posicao) {
  case 0:
    m_GridDados->moveFirst();
    break;
  case 1:
    m_GridDados->movePrevious();
    break;
  case 2:
    m_GridDados->moveNext();
    break;
  default:
    m_GridDados->moveLast();
  }
  m_SeguirAlteracoes = false;
  if (m_FichaVisivel) {
    {
      const QSignalBlocker b(m_EcrCodigo);
      m_EcrCodigo->setText(codigoLimpo(ValorColunaLista(m_cfg.colunaCodigo)));
    }
    PesquisaRegisto(true);
    ActivaBotoesGrelha();
  }
}

// --- List ----------------------------------------------------------------------------

QString RecordWindow::ValorColunaLista(const QString &coluna) const {
  const int r = m_GridDados->currentRow();
  // An empty text stands both for no current row and for a column the grid lacks, so callers need
  // only test for empty.
  if (r < 0 || m_GridDados->columnIndex(coluna) < 0)
    return {};
  return m_GridDados->value(r, coluna).toString();
}

bool RecordWindow::CarregaLista(bool aplicaVista) {
  if (!m_cn)
    return false;
  const QString sql = m_cfg.sqlLista.isEmpty() ? QStringLiteral("SELECT * FROM ") + m_cfg.tabela : m_cfg.sqlLista;
  for (;;) {
    // The wait cursor is set and restored on each attempt, so the error message below appears with
    // the normal one.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    QString erro;
    const bool lida = m_lista->Carrega(sql, m_cfg.condicao, m_cfg.valoresCondicao, aplicaVista, &erro);
    QGuiApplication::restoreOverrideCursor();
    if (lida)
      break;
    // Read again until it works, unless the user chooses to end.
    QString m = QStringLiteral("FALHA A LISTAR ") + m_cfg.titulo.toUpper();
    // With repeteListaFalhada the loop goes on until a read works or MostraErro returns true.
    // Without it the first failure ends the load, and the search box and keys stay as they were.
    const bool termina = CV2004RotinasBase::MostraErro(m, m_cfg.repeteListaFalhada ? 1 : 0, 0, erro);
    if (!m_cfg.repeteListaFalhada || termina)
      return false;
  }
  // The search box takes its items from the grid's rows, so it must follow each successful load.
  preenchePesquisa();
  if (m_GridDados->rowCount() > 0 && m_GridDados->currentRow() < 0)
    m_GridDados->setCurrentRow(0);
  ActivaBotoesGrelha();
  return true;
}

QString RecordWindow::SqlLista() const {
  return m_lista->Sql();
}

cls2004ViewGrelha *RecordWindow::Vista() const {
  return &m_lista->Vista();
}

void RecordWindow::preenchePesquisa() {
  const QString mostrada = m_cfg.colunaPesquisa.isEmpty() ? m_cfg.colunaCodigo : m_cfg.colunaPesquisa;
  // Emptying and refilling the box must not look like a choice by the user. Each item shows the
  // search column and carries the record's code as data.
  const QSignalBlocker b(m_DataPesquisa);
  const QString texto = m_DataPesquisa->currentText();
  m_DataPesquisa->clear();
  for (int r = 0; r < m_GridDados->rowCount(); ++r)
    m_DataPesquisa->addItem(m_GridDados->value(r, mostrada).toString(), m_GridDados->value(r, m_cfg.colunaCodigo));
  // Adding to an empty box selects its first item. This undoes the selection, and the text the
  // user had typed is put back after it.
  m_DataPesquisa->setCurrentIndex(-1);
  m_DataPesquisa->setEditText(texto);
  m_DataPesquisa->setEnabled(true);
}

void RecordWindow::ValidaPesquisa() {
  if (m_aValidar)
    return;
  // Loading a record or showing a message can move the focus and lead back here. The flag stops
  // that, and also keeps eventFilter from validating the code box meanwhile. It must be cleared on
  // every way out.
  m_aValidar = true;
  const QString texto = m_DataPesquisa->currentText();
  const int i = m_DataPesquisa->findText(texto, Qt::MatchExactly);
  if (i >= 0) {
    // PesquisaSeleccionada: the chosen record replaces the card, unsaved edits and all.
    m_SeguirAlteracoes = false;
    {
      const QSignalBlocker b(m_EcrCodigo);
      m_EcrCodigo->setText(m_DataPesquisa->itemData(i).toString());
    }
    PesquisaRegisto(true);
    // Keeps the grid on the same record as the card, so that the move keys continue from it.
    for (int r = 0; r < m_GridDados->rowCount(); ++r)
      if (m_GridDados->value(r, m_cfg.colunaCodigo).toString() == m_DataPesquisa->itemData(i).toString()) {
        m_GridDados->setCurrentRow(r);
        break;
      }
    ActivaBotoesGrelha();
  } else if (!texto.trimmed().isEmpty()) {
    aviso(QStringLiteral("Registo não encontrado."), 1);
    m_DataPesquisa->setEditText(QString());
  }
  m_aValidar = false;
}

QString RecordWindow::ligacaoLista() const {
  return m_cfg.ligacao.isEmpty() ? Sessao::atual().LigacaoPrincipal : m_cfg.ligacao;
}

void RecordWindow::imprime(bool directo) {
  // The hook replaces printing on both faces; the standard path prints the grid and so works only
  // on the list.
  if (m_cfg.imprimeLista) {
    m_cfg.imprimeLista(*this, directo);
    return;
  }
  if (!m_FichaVisivel)
    m_lista->Ferramenta(directo ? QStringLiteral("IMPRIMIR") : QStringLiteral("PREVIEW"));
}

// The size at which the window opens: the register's own minimum, or its
// layout's when larger (every caption whole), and its toolbar's.
QSize RecordWindow::tamanhoNatural() const {
  QSize t = QSize(m_cfg.larguraMinima / kTwips, m_cfg.alturaMinima / kTwips).expandedTo(minimumSizeHint());
  // The toolbar whole: no key behind its overflow arrow.
  t.setWidth(qMax(t.width(), m_TBar->sizeHint().width()));
  return t;
}

void RecordWindow::ZoomEcra(bool maximiza) {
  // Inside the main window the subwindow frame is what gets sized, not this widget. Standing
  // alone, the widget is its own frame.
  QWidget *moldura = qobject_cast<QMdiSubWindow *>(parentWidget()) ? parentWidget() : this;
  QWidget *area = moldura->parentWidget();
  if (auto *mdi = area ? qobject_cast<QMdiArea *>(area->parentWidget()) : nullptr)
    area = mdi->viewport();
  const QSize natural = tamanhoNatural();
  const int largura = natural.width(), altura = natural.height();
  // The area must be larger in both directions for a normal, centred window; otherwise it is
  // maximised. Without an area nothing changes.
  if (!maximiza && area && area->width() > largura && area->height() > altura) {
    moldura->showNormal();
    // Frame minus window is the size of the border and title. With a frame of 610x440, a window of
    // 600x400 and a natural size of 800x600, the frame becomes 810x640.
    moldura->resize(moldura->size() - size() + QSize(largura, altura));
    moldura->move((area->width() - moldura->width()) / 2, (area->height() - moldura->height()) / 2);
  } else if (area) {
    moldura->showMaximized();
  }
}

// --- Commands ------------------------------------------------------------------------

void RecordWindow::Accao(const QString &chave) {
  // A disabled key is refused here too, so the card's buttons and the side bar obey the same state
  // as the toolbar. Commands without an action pass.
  if (QAction *a = Tecla(chave); a && !a->isEnabled())
    return;
  // The hook comes before the standard commands; returning true means it has dealt with the key.
  if (m_cfg.accaoPropria && m_cfg.accaoPropria(*this, chave))
    return;
  if (chave == QLatin1String("GRAVAR"))
    GravarFicha();
  else if (chave == QLatin1String("ANULAR"))
    AnularAlteracoes();
  else if (chave == QLatin1String("NOVO"))
    NovoRegisto();
  else if (chave == QLatin1String("ELIMINAR"))
    EliminarFicha();
  else if (chave == QLatin1String("FICHA")) {
    if (!m_FichaVisivel)
      MudaEcra();
  } else if (chave == QLatin1String("LISTAR"))
    MostraLista();
  else if (chave == QLatin1String("REFRESCAR")) {
    if (!m_FichaVisivel)
      CarregaLista(false);
  } else if (chave == QLatin1String("SAIR"))
    close();
  else if (chave == QLatin1String("PREVIEW"))
    imprime(false);
  else if (chave == QLatin1String("IMPRIMIR"))
    imprime(true);
  else if (chave.startsWith(QLatin1String("MOVE"))) {
    static const QStringList moves{QStringLiteral("MOVETOP"), QStringLiteral("MOVEPREV"), QStringLiteral("MOVENEXT"),
                                   QStringLiteral("MOVEBOTTOM")};
    // The order of this list gives the position numbers MoveRegisto expects: MOVENEXT is at index
    // 2, the next row.
    MoveRegisto(int(moves.indexOf(chave)));
  } else if (m_FichaVisivel) {
    return; // the grid tools work on the list face
  } else if (chave == QLatin1String("CARTAO")) {
    if (m_GridDados->rowCount() > 0)
      m_lista->AlternaCartoes(m_cfg.colunaCodigo);
  } else {
    // The remaining keys are left to the list helper, with their action if there is one.
    m_lista->Ferramenta(chave, Tecla(chave));
  }
}

void RecordWindow::grupoBarra(const QString &grupo) {
  if (grupo == QLatin1String("FICHA")) {
    if (!m_FichaVisivel)
      MudaEcra();
    else
      m_BTBar->setCurrentGroup(QStringLiteral("FICHA"));
    return;
  }
  if (!m_FichaVisivel)
    return;
  // The bar first goes back to FICHA because the user may refuse to leave the card. If the change
  // is accepted, irParaLista selects LISTA.
  m_BTBar->setCurrentGroup(QStringLiteral("FICHA"));
  MostraLista();
}

void RecordWindow::itemBarra(const QString &grupo, const ButtonBarItem &item) {
  // Configured commands come first, so one with the group and key of a standard item takes its
  // place.
  for (const auto &c : m_cfg.comandosBarra)
    if (c.grupo == grupo && c.chave == item.key) {
      if (c.accao)
        c.accao(*this);
      return;
    }
  if (grupo == QLatin1String("LISTA"))
    Accao(item.key);
}

// --- Questions, closing, activation ----------------------------------------------------

bool RecordWindow::alteracoesPendentes() const {
  if (m_DadosAlterados || m_CodigoAlterado || m_MudarCodigo)
    return true;
  // Covers a new record whose code was typed but nothing else: in mode 6 the three flags are
  // false, yet Gravar is on.
  if (m_cfg.fechoPerguntaComGravar && m_FichaVisivel) {
    const QAction *g = Tecla(QStringLiteral("GRAVAR"));
    return g && g->isEnabled();
  }
  return false;
}

bool RecordWindow::perguntaPerdaAlteracoes(const QString &texto) {
  return CV2004RotinasBase::Mensagem(texto, m_cfg.titulo, 3, 0, this);
}

void RecordWindow::aviso(const QString &texto, int tipo) {
  CV2004RotinasBase::Mensagem(texto, m_cfg.titulo, tipo, 0, this);
}

void RecordWindow::poeEstado(const QString &painel, const QString &texto) {
  JanelaPrincipal *m = JanelaPrincipal::atual();
  // The panels belong to the main window, so a window not yet activated must not write in them.
  // activacao writes the texts again later.
  if (!m || !m_JanelaActivada)
    return;
  if (QLabel *l = m->Painel(painel))
    l->setText(texto);
}

void RecordWindow::closeEvent(QCloseEvent *event) {
  // Refusing stops the close before anything is released, so the window goes on working.
  if (alteracoesPendentes() && !perguntaPerdaAlteracoes(TextoConfirmaSaida())) {
    event->ignore();
    return;
  }
  if (m_contada) {
    contaJanela(-1);
    m_contada = false;
  }
  // Released from user to owner: the list lets go of the connection, then the store built on it is
  // destroyed, and the connection goes last.
  m_lista->setLigacao(nullptr, QString());
  m_loja.reset();
  m_cn.reset();
  event->accept();
}

void RecordWindow::showEvent(QShowEvent *event) {
  QWidget::showEvent(event);
  // Only the first showing sets the size, so one chosen by the user survives hiding and showing
  // again.
  if (!m_dimensionada) {
    // Placed once it sits in the main window (the opener adds it there before showing it).
    m_dimensionada = true;
    ZoomEcra(false);
  }
  // Waits until the showing is complete, and covers a window added to a main window that is
  // already active.
  QTimer::singleShot(0, this, [this] {
    if (isActiveWindow())
      activacao();
  });
}

void RecordWindow::changeEvent(QEvent *event) {
  QWidget::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    activacao();
}

void RecordWindow::activacao() {
  // The hook runs once, before m_JanelaActivada is set, so status texts it sends through poeEstado
  // are not shown the first time.
  if (m_PrimeiraActivacao) {
    m_PrimeiraActivacao = false;
    if (m_cfg.primeiraActivacao)
      m_cfg.primeiraActivacao(*this);
  }
  const bool primeira = !m_JanelaActivada;
  m_JanelaActivada = true;
  // Written on every activation, since another window may have used the panels in between.
  poeEstado(QStringLiteral("MODULO"), m_cfg.titulo);
  poeEstado(QStringLiteral("OPERACAO"), m_TextoOperacao);
  if (m_GridDados->rowCount() > 0 && m_GridDados->currentRow() < 0)
    m_GridDados->setCurrentRow(0);
  // Later activations leave the focus where the user had it.
  if (primeira) {
    if (m_FichaVisivel)
      m_EcrCodigo->setFocus();
    else
      m_GridDados->tableView()->setFocus();
  }
}

bool RecordWindow::eventFilter(QObject *obj, QEvent *event) {
  switch (event->type()) {
  case QEvent::KeyPress:
    // True consumes the key, so the control under it does not act on it as well.
    if (teclaJanela(obj, static_cast<QKeyEvent *>(event)))
      return true;
    break;
  case QEvent::FocusIn:
    // Selecting waits for the event loop, because the mouse click that gave the focus would
    // otherwise clear the selection.
    if (auto *e = qobject_cast<QLineEdit *>(obj);
        e && (e == m_EcrCodigo || indiceEm(e->objectName(), QStringLiteral("EcrTxt")) >= 0))
      QTimer::singleShot(0, e, [e] { e->selectAll(); });
    break;
  case QEvent::FocusOut: {
    auto *fe = static_cast<QFocusEvent *>(event);
    // Switching to another window or opening a menu is not leaving the field, so neither validates
    // it.
    if (fe->reason() == Qt::ActiveWindowFocusReason || fe->reason() == Qt::PopupFocusReason)
      break;
    if (obj == m_EcrCodigo) {
      m_EcrCodigo->deselect();
      // Skipped when the box was disabled by a change of mode, since the user did not leave it,
      // and while another validation is running.
      if (!m_aValidar && m_FichaVisivel && m_EcrCodigo->isEnabled()) {
        m_aValidar = true;
        const bool sai = ValidaSaidaCodigo();
        m_aValidar = false;
        // The focus cannot be taken back reliably while it is still moving, so it returns on the
        // next turn of the event loop.
        if (!sai)
          QTimer::singleShot(0, m_EcrCodigo, [this] { m_EcrCodigo->setFocus(); });
      }
    } else if (obj == m_DataPesquisa && m_FichaVisivel) {
      ValidaPesquisa();
    } else if (auto *e = qobject_cast<QLineEdit *>(obj)) {
      if (indiceEm(e->objectName(), QStringLiteral("EcrTxt")) >= 0)
        e->deselect();
    }
    break;
  }
  case QEvent::MouseButtonRelease:
    // A click on the code's label is how the user asks to change the code of a stored record.
    if (obj == m_lblCodigo)
      ClickCodigo();
    break;
  default:
    break;
  }
  return QWidget::eventFilter(obj, event);
}

// Returns true for a key it has dealt with. Keys of the list grid are tried first and those valid
// in the whole window after them, so Home without Ctrl moves to the first row in the grid but is
// left to a text box on the card.
bool RecordWindow::teclaJanela(QObject *obj, QKeyEvent *k) {
  auto *w = qobject_cast<QWidget *>(obj);
  const bool naGrelha = w && (w == m_GridDados || m_GridDados->isAncestorOf(w));
  // Other modifiers, such as the keypad's, are dropped so that Home and End on the numeric keypad
  // count as plain keys.
  const auto mods = k->modifiers() & (Qt::ControlModifier | Qt::ShiftModifier | Qt::AltModifier);
  // Keys of the list grid.
  if (naGrelha && !m_FichaVisivel) {
    switch (k->key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
      MudaEcra();
      return true;
    case Qt::Key_Escape:
      close();
      return true;
    case Qt::Key_Insert:
      NovoRegisto();
      return true;
    case Qt::Key_Delete:
      EliminarFicha();
      return true;
    case Qt::Key_Home:
      if (mods == Qt::NoModifier) {
        m_GridDados->moveFirst();
        return true;
      }
      break;
    case Qt::Key_End:
      if (mods == Qt::NoModifier) {
        m_GridDados->moveLast();
        return true;
      }
      break;
    default:
      // Qt's codes for A to Z equal the characters, so the key converts directly to a letter. The
      // first row whose code starts with it becomes current; the key is consumed even when no row
      // matches.
      if (m_cfg.letraProcuraCodigo && mods == Qt::NoModifier && k->key() >= Qt::Key_A && k->key() <= Qt::Key_Z) {
        const QChar letra = QChar(char16_t(k->key()));
        for (int r = 0; r < m_GridDados->rowCount(); ++r)
          if (m_GridDados->value(r, m_cfg.colunaCodigo).toString().startsWith(letra, Qt::CaseInsensitive)) {
            m_GridDados->setCurrentRow(r);
            break;
          }
        return true;
      }
    }
  }
  switch (k->key()) {
  case Qt::Key_Home:
  case Qt::Key_End:
    if (mods == Qt::ControlModifier) {
      // Positions 0 and 3 are the first and last rows in MoveRegisto, on either face.
      MoveRegisto(k->key() == Qt::Key_Home ? 0 : 3);
      return true;
    }
    return false;
  case Qt::Key_PageUp:
    MoveRegisto(1);
    return true;
  case Qt::Key_PageDown:
    MoveRegisto(2);
    return true;
  case Qt::Key_F5:
    if (m_cfg.f5RefrescaLista && !m_FichaVisivel) {
      CarregaLista(false);
      return true;
    }
    return false;
  case Qt::Key_F12:
    // The question is asked only when leaving the card; from the list F12 opens the card at once.
    if (m_FichaVisivel && (m_DadosAlterados || m_CodigoAlterado || m_MudarCodigo) &&
        !perguntaPerdaAlteracoes(TextoAlteracaoF12()))
      return true;
    MudaEcra();
    return true;
  case Qt::Key_Delete:
    // The grid has already handled Delete above, so this serves the rest of the window while the
    // list is showing.
    if (m_cfg.deleteNaJanela && !m_FichaVisivel) {
      EliminarFicha();
      return true;
    }
    return false;
  case Qt::Key_Escape:
    if (!m_FichaVisivel)
      return false;
    // Escape cancels a code being typed. A changed card is not discarded: the focus goes to
    // Gravar, so the user has to decide. A new, still blank card has Gravar off, and the focus
    // goes to Anular.
    if (!m_DadosAlterados && m_CodigoAlterado) {
      AnularAlteracoes();
    } else if (!m_DadosAlterados && !m_CodigoAlterado && !m_MudarCodigo && !m_EmInsercao) {
      // Nothing pending: the focus to "&Fechar", or the key left to the focused control.
      if (!m_cfg.escapeFocaFechar)
        return false;
      m_botao[4]->setFocus();
    } else if (m_CodigoAlterado) {
      AnularAlteracoes();
    } else if (m_botao[0]->isEnabled()) {
      m_botao[0]->setFocus();
    } else {
      m_botao[1]->setFocus();
    }
    return true;
  default:
    return false;
  }
}
