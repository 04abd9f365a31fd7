#include "frmRHextras.h"

#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/JanelaPrincipal.h"
#include "forms/RegistoJanelas.h"
#include "frmDiarioMov.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridEditDelegate.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/IconesTeclas.h"
#include "platform/widgets/frm2004Barra.h"
#include "shell/Qvt2004PrincipalRotinas.h"
#include "shell/cls2004UserGab.h"

#include <QAction>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDateEdit>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QSqlQuery>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace {

const QString kTitulo = QStringLiteral("Registo de Horas Extras");
const QString kEmpresa = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
constexpr int kFixas = 4; // EDIT, IDP, CODP, NOMEP

int colunaCC(int dia) {
  return kFixas + 2 * (dia - 1);
}

} // namespace

QString frmRHextras::ChaveHoras(int dia) {
  return QStringLiteral("HE_D%1").arg(dia);
}

frmRHextras::frmRHextras(QWidget *parent) : QWidget(parent) {
  setObjectName(QString::fromLatin1(Classe));
  setWindowTitle(kTitulo);
  setAttribute(Qt::WA_DeleteOnClose);
  setMinimumSize(800, 450);
  auto *raiz = new QVBoxLayout(this);
  TBar = new QToolBar(this);
  TBar->setObjectName(QStringLiteral("TBar"));
  TBar->setToolButtonStyle(Qt::ToolButtonIconOnly);
  TBar->setIconSize(QSize(22, 22));
  const std::pair<const char *, const char *> teclas[] = {{"PROCURAR", "Registar Horas Extras"},
                                                          {"ANULAR", "Anular Alterações"},
                                                          {"GRAVAR", "Gravar Horas Extras"},
                                                          {"SAIR", "Sair"}};
  for (const auto &[chave, dica] : teclas) {
    const QString k = QString::fromLatin1(chave);
    QAction *a = TBar->addAction(IconesTeclas::Icone(k), QString::fromUtf8(dica));
    a->setObjectName(k);
    a->setToolTip(QString::fromUtf8(dica));
    m_teclas.insert(k, a);
  }
  raiz->setMenuBar(TBar);

  auto *frTopo = new QWidget(this);
  frTopo->setObjectName(QStringLiteral("frTopo"));
  auto *tl = new QVBoxLayout(frTopo);
  tl->setContentsMargins(0, 0, 0, 0);
  auto *lblTitulo = new QLabel(QStringLiteral(" Registo de Horas Extras por Centro de Custo"), frTopo);
  lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
  QFont f = lblTitulo->font();
  f.setBold(true);
  lblTitulo->setFont(f);
  tl->addWidget(lblTitulo);
  auto *topo = new QHBoxLayout;
  EcrCCusto = new QComboBox(frTopo);
  EcrCCusto->setObjectName(QStringLiteral("EcrCCusto"));
  EcrDataIni = new QDateEdit(frTopo);
  EcrDataIni->setObjectName(QStringLiteral("EcrDataIni"));
  EcrDataIni->setDisplayFormat(QStringLiteral("dd-MM-yyyy"));
  EcrDataIni->setCalendarPopup(true);
  OKButton = new QPushButton(QStringLiteral("Pesquisar "), frTopo);
  OKButton->setObjectName(QStringLiteral("OKButton"));
  btCancelar = new QPushButton(QStringLiteral("Anular"), frTopo);
  btCancelar->setObjectName(QStringLiteral("btCancelar"));
  btSave = new QPushButton(QStringLiteral("Gravar"), frTopo);
  btSave->setObjectName(QStringLiteral("btSave"));
  btExit = new QPushButton(QStringLiteral("Terminar"), frTopo);
  btExit->setObjectName(QStringLiteral("btExit"));
  auto *label1 = new QLabel(QStringLiteral(" C. Custo"), frTopo);
  label1->setObjectName(QStringLiteral("Label1"));
  topo->addWidget(label1);
  topo->addWidget(EcrCCusto);
  auto *label2 = new QLabel(QStringLiteral(" Dia"), frTopo);
  label2->setObjectName(QStringLiteral("Label2"));
  topo->addWidget(label2);
  topo->addWidget(EcrDataIni);
  topo->addWidget(OKButton);
  topo->addWidget(btCancelar);
  topo->addWidget(btSave);
  topo->addWidget(btExit);
  topo->addStretch();
  tl->addLayout(topo);

  // The adding of employees by hand.
  frFunc = new QWidget(frTopo);
  frFunc->setObjectName(QStringLiteral("frFunc"));
  auto *fl = new QHBoxLayout(frFunc);
  fl->setContentsMargins(0, 0, 0, 0);
  auto *label4 = new QLabel(QStringLiteral(" Adiccionar Trabalhador p/ Registo de Horas Extras"), frFunc);
  label4->setObjectName(QStringLiteral("Label4"));
  fl->addWidget(label4);
  ChkActivo = new QCheckBox(QStringLiteral("Activos"), frFunc);
  ChkActivo->setObjectName(QStringLiteral("ChkActivo"));
  ChkActivo->setChecked(true);
  fl->addWidget(ChkActivo);
  ComboFunc = new QComboBox(frFunc);
  ComboFunc->setObjectName(QStringLiteral("ComboFunc"));
  fl->addWidget(ComboFunc, 1);
  btAdd = new QPushButton(QStringLiteral("Acrescentar"), frFunc);
  btAdd->setObjectName(QStringLiteral("btAdd"));
  fl->addWidget(btAdd);
  tl->addWidget(frFunc);
  raiz->addWidget(frTopo);

  GridEX1 = new LayoutGrid(this);
  GridEX1->setObjectName(QStringLiteral("GridEX1"));
  raiz->addWidget(GridEX1, 1);
  GridEditDelegate::LineEntry e;
  e.canEdit = [this](int linha, int c) {
    if (m_modo == 0 || linha < 0 || linha >= m_registo.linhas().size() || c < kFixas || (c - kFixas) % 2 == 0 ||
        m_registo.linhas().at(linha).idPessoa <= 0)
      return false;
    return m_registo.linhas().at(linha).dias[size_t(c - kFixas) / 2].estado != HorasExtra::EstadoDia::Bloqueado;
  };
  e.editorName = [](int) { return QStringLiteral("EditHE"); };
  // Up and Down in the hours editor take the value as Enter does and go on
  // editing the same day on the line above or below.
  e.prepare = [this](QWidget *editor, int, int) { editor->installEventFilter(this); };
  e.next = [this](int linha, int c) {
    const int alvo = linha + m_passoVertical;
    return m_passoVertical != 0 && alvo >= 0 && alvo < GridEX1->rowCount() ? qMakePair(alvo, c) : qMakePair(-1, -1);
  };
  e.accept = [this](int linha, int c, const QVariant &v) { return aceitaHoras(linha, c, v); };
  e.cellStyle = [this](int linha, int c) {
    if (c < kFixas)
      return QString();
    const int dia = (c - kFixas) / 2;
    if ((c - kFixas) % 2 == 0)
      return QStringLiteral("EDIT");
    if (linha >= 0 && linha < m_registo.linhas().size() &&
        m_registo.linhas().at(linha).dias[size_t(dia)].estado == HorasExtra::EstadoDia::Bloqueado)
      return QStringLiteral("ERRO");
    return m_registo.paragem()[size_t(dia)] ? QStringLiteral("FS") : QString();
  };
  e.styles.insert(QStringLiteral("EDIT"), {QPalette::AlternateBase, std::nullopt});
  e.styles.insert(QStringLiteral("FS"), {QPalette::Mid, std::nullopt});
  e.styles.insert(QStringLiteral("ERRO"), {QPalette::Dark, QPalette::BrightText});
  GridEditDelegate::attach(GridEX1, std::move(e));

  connect(OKButton, &QPushButton::clicked, this, [this] { Pesquisar(); });
  connect(btAdd, &QPushButton::clicked, this, [this] { Acrescentar(); });
  connect(btSave, &QPushButton::clicked, this, [this] { Gravar(); });
  connect(btCancelar, &QPushButton::clicked, this, [this] { Anular(); });
  connect(btExit, &QPushButton::clicked, this, &QWidget::close);
  connect(ChkActivo, &QCheckBox::toggled, this, [this] { carregaFuncionarios(); });
  // The toolbar keys run what their buttons run, and follow them.
  const std::pair<const char *, QPushButton *> botoes[] = {
      {"PROCURAR", OKButton}, {"ANULAR", btCancelar}, {"GRAVAR", btSave}, {"SAIR", btExit}};
  for (const auto &[chave, b] : botoes) {
    QAction *a = m_teclas.value(QString::fromLatin1(chave));
    connect(a, &QAction::triggered, b, &QPushButton::click);
  }
  // Another cost centre: the lines shown belong to the one searched.
  connect(EcrCCusto, &QComboBox::currentIndexChanged, this, [this] {
    for (int r = GridEX1->rowCount() - 1; r >= 0; --r)
      GridEX1->removeRow(r);
  });
  GridEX1->tableView()->installEventFilter(this);
  EcrDataIni->installEventFilter(this);
  // Counted with the record windows (the main toolbar hidden while one is open).
  JanelaPrincipal::AcompanhaJanela(this, kTitulo, QStringLiteral("Abertura ..."));
  defineModo(0);
}

bool frmRHextras::eventFilter(QObject *o, QEvent *e) {
  if (e->type() != QEvent::KeyPress)
    return QWidget::eventFilter(o, e);
  auto *k = static_cast<QKeyEvent *>(e);
  if (o == EcrDataIni && (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter)) {
    focusNextChild();
    return true;
  }
  if ((k->key() == Qt::Key_Up || k->key() == Qt::Key_Down) && k->modifiers() == Qt::NoModifier &&
      o->objectName() == QLatin1String("EditHE")) {
    m_passoVertical = k->key() == Qt::Key_Up ? -1 : 1;
    QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(o, &enter);
    m_passoVertical = 0;
    return true;
  }
  if (o != GridEX1->tableView())
    return QWidget::eventFilter(o, e);
  if (k->key() == Qt::Key_Insert) {
    // Insert with Ctrl or Alt does nothing; Shift+Insert appends a line.
    if (k->modifiers() & (Qt::ControlModifier | Qt::AltModifier))
      return true;
    comandoLinha(k->modifiers() & Qt::ShiftModifier ? ComandoLinha::Acrescenta : ComandoLinha::Insere);
    return true;
  }
  if (k->key() == Qt::Key_Delete && k->modifiers() == Qt::NoModifier) {
    comandoLinha(ComandoLinha::Remove);
    return true;
  }
  return QWidget::eventFilter(o, e);
}

void frmRHextras::comandoLinha(ComandoLinha c) {
  if (GridEX1->rowCount() == 0)
    return;
  const int linha = GridEX1->currentRow();
  const QString coluna = GridEX1->currentColumnKey();
  int destino = linha;
  switch (c) {
  case ComandoLinha::Acrescenta:
    m_registo.acrescentaLinha();
    break;
  case ComandoLinha::Insere:
    if (linha < 0)
      return;
    if (linha == m_registo.linhas().size() - 1)
      destino = linha + 1;
    if (!m_registo.insereLinha(linha))
      return;
    break;
  case ComandoLinha::Remove:
    if (!m_registo.removeLinha(linha))
      return;
    break;
  }
  mostraLinhas();
  GridEX1->setCurrentRow(std::max(destino, 0));
  if (!coluna.isEmpty())
    GridEX1->setCurrentColumn(coluna);
}

QAction *frmRHextras::Tecla(const QString &chave) const {
  return m_teclas.value(chave);
}

void frmRHextras::defineModo(int modo) {
  m_modo = modo;
  OKButton->setEnabled(modo == 0);
  btSave->setEnabled(modo == 2);
  btCancelar->setEnabled(modo != 0);
  btExit->setEnabled(true);
  EcrCCusto->setEnabled(modo == 0);
  EcrDataIni->setEnabled(modo == 0);
  frFunc->setEnabled(modo != 0);
  btAdd->setEnabled(modo != 0);
  const std::pair<const char *, QPushButton *> botoes[] = {
      {"PROCURAR", OKButton}, {"ANULAR", btCancelar}, {"GRAVAR", btSave}, {"SAIR", btExit}};
  for (const auto &[chave, b] : botoes)
    m_teclas.value(QString::fromLatin1(chave))->setEnabled(b->isEnabled());
}

bool frmRHextras::Anular() {
  if (btSave->isEnabled() && !CV2004RotinasBase::Mensagem(textoIgnora(), kTitulo, 3, 0, this))
    return false;
  defineModo(0);
  EcrCCusto->setFocus();
  return true;
}

QString frmRHextras::textoIgnora() {
  return QStringLiteral("Ignora as alterações efectuadas?");
}

// The employees offered for adding by hand: the active ones only while "Activos" is ticked.
void frmRHextras::carregaFuncionarios() {
  ComboFunc->clear();
  DbConnection *cn = ligacao();
  if (!cn)
    return;
  const QString filtro = ChkActivo->isChecked() ? QStringLiteral(" WHERE F.IdStatus IN (SELECT IdStatus FROM Status "
                                                                 "WHERE RTRIM(ProcessaStatus) <> '1')")
                                                : QString();
  QSqlQuery q;
  if (cn->query(q, QStringLiteral("SELECT F.IdPessoa, F.NumPessoa, F.NomePessoa FROM Funcionario F%1 ORDER BY %2")
                       .arg(filtro, cn->dialect().castInteger(QStringLiteral("F.NumPessoa")))))
    while (q.next())
      ComboFunc->addItem(
          QStringLiteral("%1 - %2").arg(q.value(1).toString().trimmed(), q.value(2).toString().trimmed()),
          q.value(0).toInt());
  ComboFunc->setCurrentIndex(-1);
}

frmRHextras::~frmRHextras() = default;

void frmRHextras::Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe), [](QWidget *pai) -> QWidget * { return new frmRHextras(pai); });
}

void frmRHextras::setVisible(bool visivel) {
  if (visivel && !m_preparado) {
    m_preparado = true;
    prepara();
  }
  QWidget::setVisible(visivel);
}

void frmRHextras::aviso(const QString &texto, int tipo) {
  CV2004RotinasBase::Mensagem(texto, tipo == 4 ? kTitulo : kEmpresa, tipo, 0, this);
}

DbConnection *frmRHextras::ligacao() {
  return frmDiarioMov::Ligacao(this, AdoCn, m_cn, kTitulo);
}

void frmRHextras::prepara() {
  EcrDataIni->setDate(Sessao::atual().DataTrabalho.isValid() ? Sessao::atual().DataTrabalho
                                                             : Sessao::atual().relogio->hoje());
  DbConnection *cn = ligacao();
  if (!cn)
    return;
  QSqlQuery q;
  if (cn->query(q, QStringLiteral("SELECT IdCCusto, CodCCusto FROM CCusto WHERE ActivoCCusto = 1 ORDER BY CodCCusto")))
    while (q.next())
      EcrCCusto->addItem(q.value(1).toString().trimmed(), q.value(0).toInt());
  EcrCCusto->setCurrentIndex(-1);
  carregaFuncionarios();
  defineModo(0);
}

void frmRHextras::mostraLinhas() {
  QVector<GridColumn> cols;
  QStringList campos;
  auto coluna = [&](const QString &chave, const QString &legenda, int largura, const QString &dica) {
    GridColumn g;
    g.key = g.dataField = chave;
    g.caption = legenda;
    g.description = dica;
    g.width = largura;
    g.visible = largura > 0;
    cols << g;
    campos << chave;
    return &cols.last();
  };
  coluna(QStringLiteral("EDIT"), QStringLiteral("E"), 400, QStringLiteral("Linha Editada "))->editKind =
      GridEditKind::CheckBox;
  coluna(QStringLiteral("IDP"), QStringLiteral("IDP"), 0, QString());
  coluna(QStringLiteral("CODP"), QStringLiteral("Nº"), 600, QStringLiteral("Código do Funcionário"));
  coluna(QStringLiteral("NOMEP"), QStringLiteral("Nome"), 2500, QStringLiteral("Nome do Funcionário"));
  const QLocale l;
  for (int d = 1; d <= HorasExtra::DiasRegisto; ++d) {
    const QDate dia = m_registo.inicio().addDays(d - 1);
    GridColumn *cc = coluna(QStringLiteral("CC_D%1").arg(d), l.toString(dia, QStringLiteral("ddd")).toUpper(), 600,
                            QStringLiteral("Centro de Custo associado no Dia %1").arg(d));
    cc->textAlignment = cc->headerAlignment = GridAlignment::Centre;
    GridColumn *he = coluna(ChaveHoras(d), l.toString(dia, QStringLiteral("dd MMM")), 650,
                            QStringLiteral("Nº de Horas Extras no Dia %1").arg(d));
    he->editKind = GridEditKind::TextBox;
    he->textAlignment = GridAlignment::Right;
    he->headerAlignment = GridAlignment::Centre;
  }
  GridEX1->setColumns(cols);
  GridEX1->setFrozenColumns(kFixas);
  GridEX1->setIdleFetch(false);
  GridEX1->setUnbound(campos);
  for (const HorasExtra::Linha &li : m_registo.linhas()) {
    // A blank line holds nothing, not an employee of id 0.
    QVariantList v{li.editada, li.idPessoa > 0 ? QVariant(li.idPessoa) : QVariant(), li.numero, li.nome};
    for (const HorasExtra::Dia &d : li.dias) {
      v << d.codigo;
      v << (d.temHoras || d.estado == HorasExtra::EstadoDia::Alterado ? QVariant(d.horas.toString(2)) : QVariant());
    }
    GridEX1->appendRow(v);
  }
}

bool frmRHextras::Pesquisar() {
  if (EcrCCusto->currentIndex() < 0) {
    aviso(QStringLiteral("Tem de Indicar o centro de Custo."));
    EcrCCusto->setFocus();
    return false;
  }
  if (m_modo == 2 && !CV2004RotinasBase::Mensagem(QStringLiteral("Alterações de dados não estão gravadas.\nDeseja "
                                                                 "Continuar ?"),
                                                  kTitulo, 3, 0, this))
    return false;
  DbConnection *cn = ligacao();
  if (!cn)
    return false;
  defineModo(1);
  frm2004Barra barra(this);
  barra.setObjectName(QStringLiteral("frm2004Barra"));
  // Shown over the window without taking the keyboard from it.
  barra.setAttribute(Qt::WA_ShowWithoutActivating);
  barra.setTitulo(QStringLiteral("Pesquisa de Dados..."));
  barra.show();
  barra.setTitulo(QStringLiteral("Verificar dias de Paragem..."));
  barra.setMaximo(2);
  QString erro;
  const bool ok = m_registo.pesquisa(*cn, EcrCCusto->currentData().toInt(), EcrDataIni->date(), erro,
                                     [&barra] { barra.Avanca(1); });
  barra.close();
  window()->activateWindow();
  if (!m_registo.falhaParagem().isEmpty()) {
    QString m = QStringLiteral("FALHA AO PESQUISAR DIAS DE PARAGEM");
    CV2004RotinasBase::MostraErro(m, 0, 0, m_registo.falhaParagem());
  }
  if (!ok) {
    defineModo(0);
    QString m = erro;
    CV2004RotinasBase::MostraErro(m);
    return false;
  }
  mostraLinhas();
  return true;
}

bool frmRHextras::Acrescentar() {
  DbConnection *cn = ligacao();
  if (!cn || m_modo == 0)
    return false;
  if (ComboFunc->currentIndex() < 0) {
    aviso(QStringLiteral("Funcionário não seleccionado ou código inválido."));
    return false;
  }
  QString erro;
  if (!m_registo.acrescenta(*cn, ComboFunc->currentData().toInt(), erro)) {
    aviso(erro);
    ComboFunc->setFocus();
    return false;
  }
  mostraLinhas();
  ComboFunc->setFocus();
  return true;
}

bool frmRHextras::aceitaHoras(int linha, int coluna, const QVariant &valor) {
  const int dia = (coluna - kFixas) / 2;
  const QString texto = valor.toString().trimmed();
  const std::optional<Money> horas = texto.isEmpty() ? std::optional<Money>(Money()) : Money::parse(texto);
  QString erro;
  if (!horas) {
    aviso(QStringLiteral("O número de horas não é válido."));
    return false;
  }
  if (!m_registo.defineHoras(linha, dia, *horas, erro)) {
    aviso(erro);
    return false;
  }
  const HorasExtra::Linha &l = m_registo.linhas().at(linha);
  GridDataModel *m = GridEX1->dataModel();
  m->setData(m->index(linha, 0), l.editada, Qt::EditRole);
  m->setData(m->index(linha, colunaCC(dia + 1)), l.dias[size_t(dia)].codigo, Qt::EditRole);
  if (l.editada && !btSave->isEnabled())
    defineModo(2);
  return true;
}

bool frmRHextras::Gravar() {
  if (!RegistoJanelas::factos().Autoriza(Direito)) {
    CV2004RotinasBase::Mensagem(QStringLiteral("OPERAÇÃO NÃO AUTORIZADA"), kTitulo, 4, 0, this);
    return false;
  }
  DbConnection *cn = ligacao();
  if (!cn)
    return false;
  QString erro;
  bool inesperada = false;
  if (!m_registo.grava(*cn, cls2004UserGab::atual().Codigo(), erro, &inesperada, *Sessao::atual().relogio)) {
    if (inesperada) {
      QString m = QStringLiteral("FALHA INESPERADA AO GRAVAR HORAS EXTRAS.");
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    } else {
      aviso(erro);
    }
    return false;
  }
  defineModo(0);
  EcrCCusto->setFocus();
  return true;
}

void frmRHextras::closeEvent(QCloseEvent *e) {
  if (btSave->isEnabled() && !CV2004RotinasBase::Mensagem(textoIgnora(), kTitulo, 3, 0, this)) {
    e->ignore();
    return;
  }
  // Left without saving: the changes are dropped, and not asked about again.
  defineModo(0);
  QWidget::closeEvent(e);
}
