#include "frmPeriodo.h"

#include "core/ArrumacaoJanela.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/GrelhaLinhas.h"
#include "forms/JanelaPrincipal.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "forms/TeclasBarra.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/Relogio.h"
#include "shell/Cls2004Ano.h"
#include "shell/Qvt2004PrincipalRotinas.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCloseEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

using namespace PeriodosProcessamento;

namespace {

const QString kTitulo = QString::fromUtf8(frmPeriodo::Titulo);

enum Coluna { Periodo, Designacao, Activo, Inicio, Fim, Aberto, NumLinha };
const char *const kChaves[] = {"Periodo", "Designacao", "Activo", "Inicio", "Fim", "Aberto", "NumLinha"};

QString chave(Coluna c) {
  return QString::fromLatin1(kChaves[c]);
}

ColunaLinha coluna(Coluna c, const char *legenda, int largura, GridValueType tipo, GridEditKind edicao) {
  ColunaLinha l = ColunaLinha::De(chave(c), QString::fromUtf8(legenda), largura).tipada(tipo).editada(edicao);
  if (tipo == GridValueType::Date) {
    l.formato = QStringLiteral("dd-MM-yyyy");
    l.alinhamento = GridAlignment::Centre;
  }
  return l;
}

// The twelve periods: Enter goes along a period's cells and on to the next
// period's designation; nothing adds or removes a period. An inactive period
// is drawn on the button face's colour, a closed one in red (the grid's
// bright text).
GrelhaLinhas::Declaracao declaracao(bool editavel) {
  const auto e = [editavel](GridEditKind k) { return editavel ? k : GridEditKind::None; };
  GrelhaLinhas::Declaracao d;
  d.colunas = {coluna(Periodo, "Período", 800, GridValueType::Integer, GridEditKind::None),
               coluna(Designacao, "Designação", 1800, GridValueType::Text, e(GridEditKind::TextBox)),
               coluna(Activo, "Activo", 700, GridValueType::Boolean, e(GridEditKind::CheckBox)),
               coluna(Inicio, "Início", 1250, GridValueType::Date, e(GridEditKind::Calendar)),
               coluna(Fim, "Fim", 1250, GridValueType::Date, e(GridEditKind::Calendar)),
               coluna(Aberto, "Aberto", 700, GridValueType::Boolean, e(GridEditKind::CheckBox)),
               coluna(NumLinha, "Nº Linha", 0, GridValueType::Integer, GridEditKind::None)};
  d.colunas[Designacao].tamanho = 40;
  d.colunas[Designacao].nomeEditor = QStringLiteral("EditDesignacao");
  d.chave = chave(Periodo);
  d.teclasLinha = false;
  d.marcas = false;
  d.enterNasCaixas = true;
  d.enterVoltaAoInicio = true; // after period 12's last cell, period 1's designation
  // A wrong day, month or year typed in a date takes today's, the box keeping the focus.
  d.datasComPartesDeHoje = true;
  d.ordemEnter = QStringList{chave(Designacao), chave(Activo), chave(Inicio), chave(Fim), chave(Aberto)};
  d.estilos.insert(QStringLiteral("NAO"), {QPalette::Button, std::nullopt});
  d.estilos.insert(QStringLiteral("FECHADO"), {QPalette::Base, QPalette::BrightText});
  d.estiloCelula = [](const GrelhaLinhas &g, int linha, const QString &) {
    const LinhaGrelha &l = g.Linha(linha);
    if (!l.valor(chave(Activo)).toBool())
      return QStringLiteral("NAO");
    return l.valor(chave(Aberto)).toBool() ? QString() : QStringLiteral("FECHADO");
  };
  return d;
}

} // namespace

frmPeriodo::frmPeriodo(QWidget *parent) : QWidget(parent) {
  setObjectName(QString::fromLatin1(Classe));
  setWindowTitle(kTitulo);
  JanelaPrincipal::AcompanhaJanela(this, kTitulo, QStringLiteral("Abertura ..."));
  auto *l = new QVBoxLayout(this);
  constroiBarra(l);
  lblTitulo = new QLabel(QStringLiteral("  Períodos de Processamento"), this);
  lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
  QFont negrito = lblTitulo->font();
  negrito.setBold(true);
  lblTitulo->setFont(negrito);
  l->addWidget(lblTitulo);
  GridEX1 = new LayoutGrid(this);
  GridEX1->setObjectName(QStringLiteral("GridEX1"));
  // A closed period's text.
  QPalette cores = GridEX1->tableView()->palette();
  cores.setColor(QPalette::BrightText, Qt::red);
  GridEX1->tableView()->setPalette(cores);
  GridEX1->setMinimumSize((800 + 1800 + 700 + 1250 + 1250 + 700) / 15 + 40, 13 * 22 + 4);
  l->addWidget(GridEX1, 1);
  auto *teclas = new QHBoxLayout;
  const auto tecla = [this](int i, const char *texto) {
    botao[i] = new QPushButton(QString::fromUtf8(texto), this);
    botao[i]->setObjectName(QStringLiteral("botao_%1").arg(i));
    botao[i]->setEnabled(false);
    return botao[i];
  };
  teclas->addWidget(tecla(0, "&Gravar"));
  teclas->addWidget(tecla(1, "&Anular"));
  teclas->addStretch();
  teclas->addWidget(tecla(4, "&Fechar"));
  botao[4]->setEnabled(true);
  l->addLayout(teclas);
  connect(botao[0], &QPushButton::clicked, this, &frmPeriodo::GravaPeriodos);
  connect(botao[1], &QPushButton::clicked, this, &frmPeriodo::AnulaAlteracoes);
  connect(botao[4], &QPushButton::clicked, this, &QWidget::close);
  connect(GridEX1->dataModel(), &QAbstractItemModel::dataChanged, this, [this] {
    if (m_carregado)
      MarcaAlterado();
  });
  abre();
  m_tamanhoDesenho = sizeHint().expandedTo(minimumSizeHint());
  ArrumacaoJanela::AoPrimeiroMostrar(this, [this] { PosicionaJanela(); });
}

frmPeriodo::~frmPeriodo() = default;

void frmPeriodo::PosicionaJanela() {
  QWidget *principal = parentWidget() ? parentWidget()->window() : nullptr;
  if (!principal)
    return;
  // The main window's area is its central widget's, the inside of a scrolled one.
  QWidget *area = principal;
  if (auto *m = qobject_cast<QMainWindow *>(principal); m && m->centralWidget()) {
    area = m->centralWidget();
    if (auto *s = qobject_cast<QAbstractScrollArea *>(area))
      area = s->viewport();
  }
  const QSize desenho = m_tamanhoDesenho;
  if (desenho.width() >= area->width() || desenho.height() >= area->height()) {
    showMaximized();
    return;
  }
  showNormal();
  resize(desenho);
  // The frame the desktop draws round the window is centred with it.
  const QSize fora = frameGeometry().size().expandedTo(desenho);
  move(area->mapToGlobal(QPoint((area->width() - fora.width()) / 2, (area->height() - fora.height()) / 2)));
}

void frmPeriodo::constroiBarra(QVBoxLayout *l) {
  auto *barra = new QToolBar(this);
  barra->setObjectName(QStringLiteral("Toolbar1"));
  barra->setToolButtonStyle(Qt::ToolButtonIconOnly);
  barra->setIconSize(QSize(22, 22));
  for (const TeclasBarra::Tecla &t : TeclasBarra::Escolha(
           {"GRAVAR", "ANULAR", "MOVETOP", "MOVEPREV", "MOVENEXT", "MOVEBOTTOM", "PREVIEW", "HELP", "SAIR"},
           {{"ANULAR", "Anular Alterações"}, {"PREVIEW", "Listagem de Períodos"}}))
    m_teclas.insert(QString::fromLatin1(t.chave), TeclasBarra::Acrescenta(barra, t));
  const auto liga = [this](const char *chave, auto f) {
    connect(Tecla(QString::fromLatin1(chave)), &QAction::triggered, this, f);
  };
  liga("GRAVAR", [this] { GravaPeriodos(); });
  liga("ANULAR", [this] { AnulaAlteracoes(); });
  liga("MOVETOP", [this] { MoveRegisto(0); });
  liga("MOVEPREV", [this] { MoveRegisto(1); });
  liga("MOVENEXT", [this] { MoveRegisto(2); });
  liga("MOVEBOTTOM", [this] { MoveRegisto(3); });
  liga("PREVIEW", [this] { ListagemPeriodos(); });
  liga("SAIR", [this] { close(); });
  for (const char *c : {"GRAVAR", "ANULAR"})
    Tecla(QString::fromLatin1(c))->setEnabled(false);
  l->setMenuBar(barra);
}

QAction *frmPeriodo::Tecla(const QString &chave) const {
  return m_teclas.value(chave);
}

void frmPeriodo::Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe), [](QWidget *pai) -> QWidget * { return new frmPeriodo(pai); });
}

bool frmPeriodo::abre() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  m_ano = Cls2004Ano::atual().Ano().trimmed().toInt();
  if (m_ano <= 0)
    m_ano = Sessao::atual().DataTrabalho.year();
  // Every user sees the periods; only a supervisor changes them.
  m_podeAlterar = RegistoJanelas::factos().supervisor;
  QString erro;
  m_cn = DbConnection::open(Sessao::atual().LigacaoAno, Qvt2004Principal::TemposLigacao(), &erro);
  QApplication::restoreOverrideCursor();
  if (!m_cn) {
    CV2004RotinasBase::Mensagem(erro, kTitulo, 4, 0, this);
    return false;
  }
  QVector<Linha> linhas;
  QVector<int> emFalta;
  if (!Le(*m_cn, m_ano, Sessao::atual().relogio->hoje(), linhas, &emFalta, erro)) {
    CV2004RotinasBase::MostraErro(erro);
    return false;
  }
  // The missing periods are written at once, whoever opened the window.
  if (!emFalta.isEmpty() && !CriaEmFalta(*m_cn, m_ano, Sessao::atual().relogio->hoje(), erro)) {
    QString texto = QStringLiteral("FALHA AO GRAVAR PERÍODOS");
    CV2004RotinasBase::MostraErro(texto, 0, 0, erro);
  }
  CarregaGrelha(true);
  return true;
}

void frmPeriodo::CarregaGrelha(bool primeira) {
  m_carregado = false;
  if (primeira) {
    GrelhaLinhas::Declaracao d = declaracao(m_podeAlterar);
    // The window sees the keys before the cell editors, which are not the grid.
    d.teclaDaJanela = [this](const QKeyEvent &e) { return TeclaDeMover(e.key()); };
    m_linhas = new GrelhaLinhas(GridEX1, std::move(d), true, this);
    // An empty date cell's box opens on the session's working date.
    m_linhas->carimbo = [] { return CarimboLinha{QString(), Sessao::atual().DataTrabalho}; };
    // The user does not resize the columns.
    GridEX1->tableView()->header()->setSectionResizeMode(QHeaderView::Fixed);
  }
  QVector<Linha> linhas;
  QString erro;
  if (m_cn && !Le(*m_cn, m_ano, Sessao::atual().relogio->hoje(), linhas, nullptr, erro))
    CV2004RotinasBase::MostraErro(erro);
  m_gravadas = linhas;
  QVector<QVariantMap> lidas;
  const auto data = [](const QDate &d) { return d.isValid() ? QVariant(d.toString(Qt::ISODate)) : QVariant(); };
  for (const Linha &l : std::as_const(linhas))
    lidas << QVariantMap{{chave(Periodo), l.numero},        {chave(Designacao), l.descricao},
                         {chave(Activo), l.activo ? 1 : 0}, {chave(Inicio), data(l.inicio)},
                         {chave(Fim), data(l.fim)},         {chave(Aberto), l.aberto ? 1 : 0},
                         {chave(NumLinha), l.numero}};
  m_linhas->Carrega(lidas);
  if (GridEX1->rowCount() > 0) {
    GridEX1->setCurrentRow(0);
    GridEX1->setCurrentColumn(chave(Designacao));
  }
  DefineEstado(2);
  m_carregado = true;
  m_alterado = false;
}

QVector<Linha> frmPeriodo::Linhas() const {
  QVector<Linha> v;
  const GridDataModel *m = GridEX1->dataModel();
  const auto celula = [&](int r, Coluna c) { return m->typedValue(r, GridEX1->columnIndex(chave(c))); };
  for (int r = 0; r < m->rowCount(); ++r) {
    Linha l;
    l.numero = celula(r, Periodo).toInt();
    l.descricao = celula(r, Designacao).toString();
    l.activo = celula(r, Activo).toBool();
    l.inicio = celula(r, Inicio).toDate();
    l.fim = celula(r, Fim).toDate();
    l.aberto = celula(r, Aberto).toBool();
    v << l;
  }
  return v;
}

void frmPeriodo::DefineEstado(int estado) {
  if (estado != m_estado) {
    for (int i : {0, 1})
      botao[i]->setEnabled(estado == 1 && m_podeAlterar);
    for (const char *c : {"GRAVAR", "ANULAR"})
      Tecla(QString::fromLatin1(c))->setEnabled(estado == 1 && m_podeAlterar);
  }
  m_estado = estado;
}

void frmPeriodo::MarcaAlterado() {
  if (!m_alterado) {
    DefineEstado(1);
    m_alterado = true;
  }
}

bool frmPeriodo::GravaPeriodos() {
  if (!m_podeAlterar || !m_cn)
    return false;
  if (m_linhas)
    m_linhas->TomaEditor(); // the open cell editor hands its value to the grid
  QString erro;
  if (!Grava(*m_cn, Linhas(), m_gravadas, erro)) {
    QString texto = QStringLiteral("FALHA AO GRAVAR PERÍODOS");
    CV2004RotinasBase::MostraErro(texto, 0, 0, erro);
    return false;
  }
  CarregaGrelha(false);
  return true;
}

void frmPeriodo::AnulaAlteracoes() {
  CarregaGrelha(false);
}

void frmPeriodo::MoveRegisto(int onde) {
  switch (onde) {
  case 0:
    GridEX1->moveFirst();
    break;
  case 1:
    GridEX1->movePrevious();
    break;
  case 2:
    GridEX1->moveNext();
    break;
  default:
    GridEX1->moveLast();
  }
}

void frmPeriodo::ListagemPeriodos() {
  TabelaReferencia::ActivaListagem(NumListagemPeriodos, this, kTitulo,
                                   QStringLiteral("Tem de activar/importar a listagem nº %1").arg(NumListagemPeriodos));
}

bool frmPeriodo::TeclaDeMover(int tecla) {
  const int teclas[] = {Qt::Key_Home, Qt::Key_PageUp, Qt::Key_PageDown, Qt::Key_End};
  for (int i = 0; i < 4; ++i)
    if (tecla == teclas[i]) {
      MoveRegisto(i);
      return true;
    }
  return false;
}

void frmPeriodo::keyPressEvent(QKeyEvent *e) {
  // The grid itself keeps these keys (its editors hand them over, above).
  if (!GridEX1->isAncestorOf(QApplication::focusWidget()) && TeclaDeMover(e->key()))
    return;
  QWidget::keyPressEvent(e);
}

void frmPeriodo::closeEvent(QCloseEvent *e) {
  if (m_alterado &&
      !CV2004RotinasBase::Mensagem(QStringLiteral("Alterações de dados não estão gravadas. \rConfirma a saída ?"),
                                   kTitulo, CV2004RotinasBase::PerguntaOkCancelar, 0, this)) {
    e->ignore();
    return;
  }
  e->accept();
}
