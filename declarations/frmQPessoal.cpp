/*
 * Serves three census windows with one class, each described by a row of kConfigs: the staff chart
 * and two worker-pool windows. Regista makes a factory for each row; the constructor builds the
 * controls with the form hidden behind a cover, and Timer1 then starts PrepararDados, which checks
 * the tables, loads the company row and shows the form. Each company control carries its column's
 * name in the "coluna" property, by which it is loaded and saved. The command buttons combine
 * GuardarDados, CalcularDados and a listing or export. Once bloqueada_ is set, saving and
 * calculating do nothing.
 */
#include "frmQPessoal.h"

#include "BolsaTrabalhadores.h"
#include "CensoEmpresa.h"
#include "FicheiroQPessoal.h"
#include "ListagensCenso.h"
#include "core/ArrumacaoJanela.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/JanelaPrincipal.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "listings/ImpressaoGrelha.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/CaixaData.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"
#include "shell/cls2004UserGab.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMdiSubWindow>
#include <QProgressBar>
#include <QPushButton>
#include <QShortcut>
#include <QSqlQuery>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>
#include <algorithm>

namespace {

using Censo::Regras;

// Each row gives the class name, the title, the calculation rules, the five button captions and
// the text shown on the cover when QPessoal has no LPostalEmp column. A caption's position is its
// button's index, and LigarBotoes ties the actions to those indexes, so captions cannot be
// reordered alone. The first row is also the fallback of Configuracao.
const ConfigCenso kConfigs[] = {
    {"frmQPessoal",
     "Quadro de Pessoal 2008 (DGEEP Prg. Qp-Val. 1.03)",
     Regras::QuadroPessoal,
     {"Activar Listagem", "&Fechar", "Guardar e Calcular Mapa", "Guardar Dados", "Criar Ficheiro QP-DETEFP"},
     "TEM DE EXECUTAR A ROTINA DE ACTUALIZAÇÃO DE DADOS"},
    {"frmQPBolsa",
     "Quadro de Pessoal -> R.U. Anexo A) Bolsa de Trabalhadores",
     Regras::Bolsa2010,
     {"Activar Listagem", "&Fechar", "Guardar e Processar Dados", "Exportar RU - Anexo A)",
      "Exportar Bolsa de Trabalhadores"},
     "Tem de executar rotina de actualização de dados"},
    {"frmQPBolsa12",
     "QP em 2012-> R.U. Anexo A) Bolsa de Trabalhadores",
     Regras::Bolsa2012,
     {"Activar Listagem", "&Fechar", "Guardar e Processar Dados", "Exportar RU - Anexo A)",
      "Exportar Bolsa de Trabalhadores"},
     "Tem de executar rotina de actualização de dados"},
};

// The company boxes: the column each shows, its length and its caption (none
// for a box that stands beside another: the postal locality beside the postal
// code, the activity beside its CAE code).
struct Caixa {
  // Becomes the control's "coluna" property; the loaded row is searched by this name in upper
  // case, NomeEmp as NOMEEMP.
  const char *coluna;
  // The maximum number of characters of a text box; in kValores, the number of decimals.
  int comprimento;
  const char *legenda;
};
// Other methods use these positions as numbers: 0 is the name, 1 the address, 6 NCTREmp.
// CarregarSede locks boxes 1 to 10, which leaves the contact's boxes, 11 to 15, to the clerk. A
// new box in the middle would shift all of this.
const Caixa kCaixasQP[] = {{"NomeEmp", 60, " Empresa"},
                           {"MoradaEmp", 40, " Morada"},
                           {"LocaEmp", 20, " Localidade"},
                           {"TeleEmp", 9, " Telefone"},
                           {"FaxEmp", 9, " Fax"},
                           {"CpostalEmp", 8, " Cod. Postal"},
                           {"NCTREmp", 9, " NºCtr."},
                           {"ActividadeEmp", 50, nullptr},
                           {"CAEEmp", 5, " CAE :"},
                           {"EmailEmp", 60, " E-Mail:"},
                           {"LPostalEmp", 20, nullptr},
                           {"ContactoNomeEmp", 100, "Contacto"},
                           {"ContactoTel1Emp", 9, " Tel.1"},
                           {"ContactoTel2Emp", 9, " Tel. 2"},
                           {"ContactoFaxEmp", 9, "FAX"},
                           {"ContactoEmailEmp", 60, "Email"}};
// Nine boxes, 0 to 8, matching the limit of 8 in CarregarSede. NCTREmp must stay at 6, as in the
// list above, because PrepararDados locks boxes 0 and 6 by number in either kind of window.
const Caixa kCaixasBolsa[] = {
    {"NomeEmp", 60, " Empresa"},       {"MoradaEmp", 40, " Morada"},   {"LocaEmp", 20, " Localidade"},
    {"CpostalEmp", 8, " Cod. Postal"}, {"LPostalEmp", 20, nullptr},    {"EmailEmp", 60, " E-Mail:"},
    {"NCTREmp", 9, " NºCtr."},         {"ActividadeEmp", 50, nullptr}, {"CAEEmp", 5, " CAE :"}};
// Here the number means decimals and also chooses the treatment: 2 is money and gets a "Euro"
// caption, 1 is a percentage, 0 is the year, shown without thousands separators and saved as an
// integer.
const Caixa kValores[] = {{"CSocialEmp", 2, " Capital Social"},
                          {"PPrivemp", 1, "%Priv."},
                          {"PEstrEmp", 1, "%Estr."},
                          {"PPublEmp", 1, "%Púb."},
                          {"VolumeEmp", 2, " Volume Negócios"},
                          {"AnoEmp", 0, " Ano de Constituição"}};
// codigo is shown and saved, descricao is only shown, and chave is kept beside each item as a
// second key. Only the parish has a chave different from its code: CarregarSede looks it up by
// IdFreg, while QPessoal stores CodFreg.
struct Lista {
  const char *coluna, *legenda, *tabela, *codigo, *descricao, *chave;
};
// The parish must stay second, since the code refers to it as cvCombo[1].
const Lista kListas[] = {
    {"NatJEmp", " N.Jurídica", "NatJuridica", "CodNatJ", "DescNatJ", "CodNatJ"},
    {"CodFregEmp", " Freguesia", "Freguesia", "CodFreg", "DescFreg", "IdFreg"},
    {"AssP1Emp", " Associações Patronais onde está Inscrita:", "Associacao", "CodAsso", "DescAsso", "CodAsso"},
    {"AssP2Emp", "", "Associacao", "CodAsso", "DescAsso", "CodAsso"},
    {"AssP3Emp", "", "Associacao", "CodAsso", "DescAsso", "CodAsso"}};

const QColor kAmarelo(255, 255, 0);

// The captions contain accented letters in UTF-8, which fromLatin1 would garble.
QString S(const char *s) {
  return QString::fromUtf8(s);
}

// Text boxes and lists paint with Base, labels with Window, so both are set; a label shows its
// background only when the automatic fill is on.
void amarelo(QWidget *w) {
  QPalette p = w->palette();
  p.setColor(QPalette::Base, kAmarelo);
  p.setColor(QPalette::Window, kAmarelo);
  w->setPalette(p);
  w->setAutoFillBackground(true);
}

// A caption as the form has it, its leading blank too.
QLabel *legenda(const QString &texto, QWidget *pai) {
  return new QLabel(texto, pai);
}

} // namespace

// The match is exact, upper and lower case included; an unknown class gets the staff chart's row,
// so the caller receives a valid reference in either case.
const ConfigCenso &frmQPessoal::Configuracao(const QString &classe) {
  for (const ConfigCenso &c : kConfigs)
    if (classe == QLatin1String(c.classe))
      return c;
  return kConfigs[0];
}

void frmQPessoal::Regista() {
  // The factory keeps a reference to the row, not a copy. That holds because kConfigs has static
  // storage and outlives the registered lambdas.
  for (const ConfigCenso &c : kConfigs)
    RegistoJanelas::regista(QString::fromLatin1(c.classe), [&c](QWidget *pai) -> QWidget * {
      // The window's own connection to the year database. Out of reach, the
      // opening ends: told with the reason, and no window shows.
      const Sessao &s = Sessao::atual();
      QString erro;
      std::unique_ptr<DbConnection> cn =
          DbConnection::open(s.LigacaoAno, DbTimeouts{s.TempoLigacao, s.TempoComando}, &erro);
      if (!cn) {
        QString m = QStringLiteral("FALHA AO TENTAR CARREGAR NOVO ECRÃ");
        CV2004RotinasBase::MostraErro(m, 0, 0, erro);
        return nullptr;
      }
      return new frmQPessoal(c, std::move(cn), pai);
    });
}

// Builds the window without loading the company's data. The work waits for Timer1, which can fire
// only once control is back in the event loop, so the window can be shown with its cover before
// the slow part begins.
frmQPessoal::frmQPessoal(const ConfigCenso &cfg, std::unique_ptr<DbConnection> cn, QWidget *parent)
    : QWidget(parent), cfg_(cfg), cn_(std::move(cn)) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  setObjectName(QString::fromLatin1(cfg.classe));
  setAttribute(Qt::WA_DeleteOnClose);
  pastaPrograma = Sessao::atual().PastaPrograma();
  MontarEcra();
  // Placed once the main window has taken it among its child windows, its
  // toolbar hidden for it.
  ArrumacaoJanela::AoPrimeiroMostrar(this, [this] { AjustarTamanho(); });
  // Must come after MontarEcra: vigia reaches only the widgets that exist when it runs.
  vigia(this);
  // Counted with the main window's other child windows: its toolbar hidden while one is open.
  JanelaPrincipal::AcompanhaJanela(this, S(cfg.titulo), QString());
  botao[0]->setEnabled(true);
  // The file name ExportarBolsaTrabalhadores proposes; after a save it becomes the name the clerk
  // chose.
  if (bolsa())
    nomeCsv_ = BolsaTrabalhadores::nomeFicheiro(ClsAppContexto::atual().AppEmpNCtr());
  Timer1 = new QTimer(this);
  Timer1->setSingleShot(true);
  Timer1->setInterval(500);
  connect(Timer1, &QTimer::timeout, this, &frmQPessoal::PrepararDados);
  Timer1->start();
  QApplication::restoreOverrideCursor();
}

frmQPessoal::~frmQPessoal() = default;

// The order matters: the toolbar comes first because LigarBotoes looks up its SAIR action, and
// MontarBotoes needs the lower row that the reference and listing areas have already entered.
// Creation order also sets the default tab order.
void frmQPessoal::MontarEcra() {
  setWindowTitle(S(cfg_.titulo));
  auto *raiz = new QVBoxLayout(this);
  MontarBarra(raiz);
  MontarTitulo(raiz);

  FrForm = new QFrame(this);
  FrForm->setObjectName(QStringLiteral("FrForm"));
  FrForm->setVisible(false);
  auto *g = new QGridLayout(FrForm);
  const int linha = MontarEmpresa(g);
  // Below the company block: the reference area (or the progress area at its
  // place) over the listings area, and the buttons' column beside them.
  auto *baixo = new QHBoxLayout;
  auto *esquerda = new QGridLayout;
  MontarReferencia(esquerda);
  MontarExecucao(esquerda);

  frImp = new QFrame(FrForm);
  frImp->setObjectName(QStringLiteral("frImp"));
  auto *li = new QHBoxLayout(frImp);
  ComboListagens = new QComboBox(frImp);
  ComboListagens->setObjectName(QStringLiteral("ComboListagens"));
  li->addWidget(ComboListagens, 1);
  esquerda->addWidget(frImp, 1, 0);
  baixo->addLayout(esquerda, 1);
  g->addLayout(baixo, linha, 0, 1, 4);
  raiz->addWidget(FrForm, 1);

  MontarBotoes(raiz, baixo);
  LigarBotoes();

  // The natural size: the window with its data form shown, as it stands once
  // the data are prepared, the cover and Close's place under it put away.
  FrForm->setVisible(true);
  // Layouts leave hidden widgets out of their size hint. The form is therefore shown and the cover
  // hidden just for the measurement, and both are then put back for the opening.
  frTapa->setVisible(false);
  lugarFecharCapa->setVisible(false);
  natural_ = sizeHint();
  FrForm->setVisible(false);
  frTapa->setVisible(true);
  lugarFecharCapa->setVisible(true);
}

void frmQPessoal::AjustarTamanho() {
  // Centred at its natural size when that size, its frame with it, is
  // smaller than the main window's area both ways; maximised otherwise.
  ArrumacaoJanela::PosicionaNaArea(this, natural_, false, true);
}

// The toolbar: preview, print, help and leave.
void frmQPessoal::MontarBarra(QVBoxLayout *raiz) {
  TBar = new QToolBar(this);
  TBar->setObjectName(QStringLiteral("TBar"));
  // The first text of each pair becomes the action's object name, by which the connections below
  // and LigarBotoes find it.
  const std::pair<const char *, const char *> teclas[] = {
      {"PREVIEW", "Pré-Visualizar Impressão"}, {"IMPRIMIR", "Imprimir"}, {"HELP", "Ajuda"}, {"SAIR", "Sair"}};
  for (const auto &[chave, texto] : teclas) {
    QAction *a = TBar->addAction(S(texto));
    a->setObjectName(QString::fromLatin1(chave));
  }
  // Each key's picture from the program's image list.
  CV2004RotinasBase::ConfiguraBotoesBarra(TBar);
  connect(TBar->findChild<QAction *>(QStringLiteral("PREVIEW")), &QAction::triggered, this,
          &frmQPessoal::AbrirListagemQP);
  connect(TBar->findChild<QAction *>(QStringLiteral("HELP")), &QAction::triggered, this, [this] {
    QString ficheiro;
    CV2004RotinasBase::MostraAjuda(this, 0, ficheiro);
  });
  connect(TBar->findChild<QAction *>(QStringLiteral("SAIR")), &QAction::triggered, this, [this] {
    // Inside the main window it is the surrounding QMdiSubWindow that must close; otherwise the
    // window closes itself.
    if (auto *s = qobject_cast<QMdiSubWindow *>(parentWidget()))
      s->close();
    else
      close();
  });
  raiz->addWidget(TBar);
}

// The window's title and the cover shown while the data is prepared.
void frmQPessoal::MontarTitulo(QVBoxLayout *raiz) {
  const QString titulo = S(cfg_.titulo);
  lblTitulo = new QLabel(titulo, this);
  lblTitulo->setObjectName(cfg_.regras == Regras::QuadroPessoal ? QStringLiteral("Label3")
                                                                : QStringLiteral("LblTitulo"));
  QFont f = lblTitulo->font();
  f.setBold(true);
  lblTitulo->setFont(f);
  raiz->addWidget(lblTitulo);

  frTapa = new QFrame(this);
  frTapa->setObjectName(QStringLiteral("frTapa"));
  auto *lt = new QVBoxLayout(frTapa);
  // The same label later shows the reason when PrepararDados or CarregarDadosEmpresa blocks the
  // window.
  Label2 =
      new QLabel(QStringLiteral("PREPARAÇÃO DE DADOS PARA QUADRO DE PESSOAL ") + Cls2004Ano::atual().Ano(), frTapa);
  Label2->setObjectName(QStringLiteral("Label2"));
  Label2->setAlignment(Qt::AlignCenter);
  Label2->setWordWrap(true);
  lt->addWidget(Label2);
  raiz->addWidget(frTapa);
}

// The company block: its boxes, and on the staff chart its values and lists; returns the next free row.
int frmQPessoal::MontarEmpresa(QGridLayout *g) {
  const bool qp = cfg_.regras == Regras::QuadroPessoal;
  const Caixa *caixas = qp ? kCaixasQP : kCaixasBolsa;
  const int nCaixas = qp ? int(std::size(kCaixasQP)) : int(std::size(kCaixasBolsa));
  // The boxes are all created before any is placed. EcrTxt thus keeps the array's indexes, and a
  // neighbour further down the array already exists when its owner is laid out: on the staff chart
  // CpostalEmp is 5 and LPostalEmp is 10.
  for (int i = 0; i < nCaixas; ++i) {
    auto *e = new QLineEdit(FrForm);
    e->setObjectName(QStringLiteral("EcrTxt_%1").arg(i));
    e->setProperty("coluna", QString::fromLatin1(caixas[i].coluna));
    e->setMaxLength(caixas[i].comprimento);
    connect(e, &QLineEdit::textChanged, this, &frmQPessoal::MarcarAlteracao);
    EcrTxt << e;
  }
  // Finds a box by its column, null when the list has none. Both lists contain the two neighbours
  // asked for below.
  const auto caixa = [&](const char *coluna) {
    for (int i = 0; i < nCaixas; ++i)
      if (qstrcmp(caixas[i].coluna, coluna) == 0)
        return EcrTxt[i];
    return static_cast<QLineEdit *>(nullptr);
  };
  const std::pair<const char *, const char *> aoLado[] = {{"CpostalEmp", "LPostalEmp"}, {"CAEEmp", "ActividadeEmp"}};
  // The activity's description is long: the CAE code and it take a row of their own.
  const auto linhaInteira = [](const char *coluna) { return qstrcmp(coluna, "CAEEmp") == 0; };
  // n counts half rows: an even n goes to the left half (columns 0 and 1), an odd n to the right
  // half (columns 2 and 3), and linha moves on after the right one.
  int linha = 0, n = 0;
  for (int i = 0; i < nCaixas; ++i) {
    if (!caixas[i].legenda)
      continue;
    const bool inteira = linhaInteira(caixas[i].coluna);
    // A full-width cell cannot begin in the right half. On the staff chart NCTREmp takes the left
    // of row 3 and leaves n at 7; the CAE row therefore moves to row 4 with n at 8. It then counts
    // as two halves, so EmailEmp starts at row 5 with n at 10.
    if (inteira && n % 2) {
      ++linha;
      ++n;
    }
    const int col = (n % 2) * 2;
    g->addWidget(legenda(S(caixas[i].legenda), FrForm), linha, col);
    auto *celula = new QHBoxLayout;
    celula->addWidget(EcrTxt[i], 1);
    for (const auto &[dono, vizinho] : aoLado)
      if (qstrcmp(caixas[i].coluna, dono) == 0) {
        // The code box as wide as its code; its neighbour takes the rest.
        QLineEdit *e = EcrTxt[i];
        // Room for two digits more than the code may have, plus 12 pixels: the five-digit CAE code
        // gets a box seven zeros wide plus 12.
        e->setFixedWidth(e->fontMetrics().horizontalAdvance(QString(e->maxLength() + 2, QLatin1Char('0'))) + 12);
        celula->setStretch(0, 0);
        celula->addWidget(caixa(vizinho), 1);
      }
    g->addLayout(celula, linha, col + 1, 1, inteira ? 3 : 1);
    if (inteira)
      ++n;
    if (n++ % 2)
      ++linha;
  }
  // Closes a half-filled last row so that what follows starts on a free one.
  if (n % 2)
    ++linha;
  // In the other windows EcrValor and cvCombo stay empty, so the loops over them do nothing, and
  // the null labels make LerConcelhoDistrito return at once.
  if (qp)
    MontarValoresListas(g, linha);
  else
    lblDistrito = lblConcelho = nullptr;
  return linha;
}

// The staff chart's values, its lists and the district and municipality of the parish.
void frmQPessoal::MontarValoresListas(QGridLayout *g, int &linha) {
  for (int i = 0; i < int(std::size(kValores)); ++i) {
    auto *v = new QDoubleSpinBox(FrForm);
    v->setObjectName(QStringLiteral("EcrValor_%1").arg(i));
    v->setProperty("coluna", QString::fromLatin1(kValores[i].coluna));
    v->setDecimals(kValores[i].comprimento);
    v->setRange(0, 999999999999.0);
    v->setButtonSymbols(QAbstractSpinBox::NoButtons);
    // The money and the percentages grouped in thousands; the year is a plain number.
    v->setGroupSeparatorShown(kValores[i].comprimento > 0);
    // Fires for values set by code as well; MarcarAlteracao ignores those made while the company
    // row is loading.
    connect(v, &QDoubleSpinBox::valueChanged, this, &frmQPessoal::MarcarAlteracao);
    EcrValor << v;
    const int col = (i % 2) * 2;
    g->addWidget(legenda(S(kValores[i].legenda), FrForm), linha, col);
    // Two decimals are what marks a money value in kValores.
    if (kValores[i].comprimento == 2) {
      // A money box carries its currency's caption.
      auto *dinheiro = new QHBoxLayout;
      dinheiro->addWidget(v, 1);
      dinheiro->addWidget(legenda(QStringLiteral("Euro"), FrForm));
      g->addLayout(dinheiro, linha, col + 1);
    } else
      g->addWidget(v, linha, col + 1);
    if (i % 2)
      ++linha;
  }
  for (int i = 0; i < int(std::size(kListas)); ++i) {
    auto *c = new QComboBox(FrForm);
    c->setObjectName(QStringLiteral("cvCombo_%1").arg(i));
    c->setProperty("coluna", QString::fromLatin1(kListas[i].coluna));
    connect(c, &QComboBox::currentIndexChanged, this, &frmQPessoal::MarcarAlteracao);
    cvCombo << c;
    const int col = (i % 2) * 2;
    g->addWidget(legenda(S(kListas[i].legenda), FrForm), linha, col);
    g->addWidget(c, linha, col + 1);
    if (i % 2)
      ++linha;
  }
  // The five lists leave the last one alone in a left half, which does not advance the row inside
  // the loop; this does.
  ++linha;
  QFont negrito = cvCombo[1]->font();
  negrito.setBold(true);
  cvCombo[1]->setFont(negrito);
  lblDistrito = new QLabel(FrForm);
  lblDistrito->setObjectName(QStringLiteral("lblDistrito"));
  lblConcelho = new QLabel(FrForm);
  lblConcelho->setObjectName(QStringLiteral("lblConcelho"));
  g->addWidget(legenda(QStringLiteral(" Distrito"), FrForm), linha, 0);
  g->addWidget(lblDistrito, linha, 1);
  g->addWidget(legenda(QStringLiteral(" Concelho"), FrForm), linha, 2);
  g->addWidget(lblConcelho, linha, 3);
  ++linha;
}

// The reference area: period, date of issue, the calculation mark and the number of workers.
void frmQPessoal::MontarReferencia(QGridLayout *g) {
  FrRef = new QFrame(FrForm);
  FrRef->setObjectName(QStringLiteral("FrRef"));
  auto *r = new QGridLayout(FrRef);
  EcrCombo = new QComboBox(FrRef);
  EcrCombo->setObjectName(QStringLiteral("EcrCombo"));
  // Takes the session's clock, as the calculation does, and not the system's.
  DTEmi = new CaixaData(*Sessao::atual().relogio, FrRef);
  DTEmi->setObjectName(QStringLiteral("DTEmi"));
  DTEmi->setCalendarPopup(true);
  chkCalculos = new QCheckBox(QStringLiteral("Calculos Efectuados"), FrRef);
  chkCalculos->setObjectName(QStringLiteral("chkCalculos"));
  // A mark and not a choice: CarregarDadosEmpresa ticks it when the database says the calculations
  // were made.
  chkCalculos->setEnabled(false);
  EcrNTrab = new QLineEdit(FrRef);
  EcrNTrab->setObjectName(QStringLiteral("EcrNTrab"));
  EcrNTrab->setReadOnly(true);
  r->addWidget(legenda(QStringLiteral(" Período :"), FrRef), 0, 0);
  r->addWidget(EcrCombo, 0, 1);
  r->addWidget(legenda(QStringLiteral(" Emitido em :"), FrRef), 0, 2);
  r->addWidget(DTEmi, 0, 3);
  r->addWidget(chkCalculos, 1, 1);
  r->addWidget(legenda(QStringLiteral(" Nº Total de Trabalhadores : "), FrRef), 1, 2);
  r->addWidget(EcrNTrab, 1, 3);
  g->addWidget(FrRef, 0, 0);
}

// The progress area laid at the reference area's place while an operation runs.
void frmQPessoal::MontarExecucao(QGridLayout *g) {
  frExecute = new QFrame(FrForm);
  frExecute->setObjectName(QStringLiteral("frExecute"));
  frExecute->setVisible(false);
  auto *x = new QGridLayout(frExecute);
  lblOper = new QLabel(frExecute);
  lblOper->setObjectName(QStringLiteral("lblOper"));
  lblMsg = new QLabel(frExecute);
  lblMsg->setObjectName(QStringLiteral("lblMsg"));
  TarefaBar = new QProgressBar(frExecute);
  TarefaBar->setObjectName(QStringLiteral("TarefaBar"));
  Barra = new QProgressBar(frExecute);
  Barra->setObjectName(QStringLiteral("Barra"));
  lblEstab = new QLabel(frExecute);
  lblEstab->setObjectName(QStringLiteral("lblEstab"));
  lblIRCT = new QLabel(frExecute);
  lblIRCT->setObjectName(QStringLiteral("lblIRCT"));
  lblTrab = new QLabel(frExecute);
  lblTrab->setObjectName(QStringLiteral("lblTrab"));
  x->addWidget(lblOper, 0, 0, 1, 6);
  x->addWidget(legenda(QStringLiteral(" Tarefas a Executar :"), frExecute), 1, 0);
  x->addWidget(TarefaBar, 1, 1, 1, 5);
  x->addWidget(legenda(QStringLiteral(" Registos em Processamento :"), frExecute), 2, 0);
  x->addWidget(Barra, 2, 1, 1, 5);
  x->addWidget(lblMsg, 3, 0, 1, 6);
  x->addWidget(legenda(QStringLiteral(" Nº Estab.: "), frExecute), 4, 0);
  x->addWidget(lblEstab, 4, 1);
  x->addWidget(legenda(QStringLiteral(" Nº Estab/IRCT "), frExecute), 4, 2);
  x->addWidget(lblIRCT, 4, 3);
  x->addWidget(legenda(QStringLiteral(" Nº Trabalhadores "), frExecute), 4, 4);
  x->addWidget(lblTrab, 4, 5);
  // Shares cell 0, 0 with FrRef. CalcularDados hides FrRef and shows this area, and ReporEcra does
  // the reverse, so only one should be visible at a time.
  g->addWidget(frExecute, 0, 0);
}

// The five buttons in a column beside the reference and listings areas.
// Close belongs to the window, not to the form (it works while the form is
// off): it stands at the column's foot, its bottom level with the listings
// area's, or under the cover while the form is not shown.
void frmQPessoal::MontarBotoes(QVBoxLayout *raiz, QHBoxLayout *baixo) {
  auto *coluna = new QVBoxLayout;
  for (int i = 0; i < 5; ++i) {
    // As a child of the window, Close is neither hidden nor disabled along with FrForm. It enters
    // no layout, which is why poeFechar has to place it.
    auto *b = new QPushButton(S(cfg_.botoes[i]), i == 1 ? static_cast<QWidget *>(this) : FrForm);
    b->setObjectName(QStringLiteral("botao_%1").arg(i));
    b->setAutoDefault(false);
    botao << b;
    if (i != 1)
      coluna->addWidget(b);
  }
  coluna->addStretch();
  // An empty widget of Close's size that keeps room for it in the column; lugarFecharCapa does the
  // same under the cover.
  lugarFechar = new QWidget(FrForm);
  lugarFechar->setFixedSize(botao[1]->sizeHint());
  coluna->addWidget(lugarFechar);
  baixo->addLayout(coluna);
  lugarFecharCapa = new QWidget(this);
  lugarFecharCapa->setFixedSize(botao[1]->sizeHint());
  raiz->addWidget(lugarFecharCapa, 0, Qt::AlignRight);
  botao[0]->setEnabled(false);
}

// Close over its place: the column's foot while the form shows, else under the cover.
void frmQPessoal::poeFechar() {
  // Showing or hiding this place sends an event that brings eventFilter back here. The repetition
  // ends because setting a widget to the visibility it already has sends no event.
  lugarFecharCapa->setVisible(!FrForm->isVisible());
  QWidget *lugar = FrForm->isVisible() ? lugarFechar : lugarFecharCapa;
  // lugarFechar lies inside FrForm and has coordinates of its own, so its corner is translated to
  // the window's before the button is laid over it.
  botao[1]->setGeometry(QRect(lugar->mapTo(this, QPoint(0, 0)), lugar->size()));
  // FrForm is a sibling of Close and could otherwise cover it.
  botao[1]->raise();
}

// What each button runs, and Escape as Close.
void frmQPessoal::LigarBotoes() {
  // Saves first, so that the listing reads the values now on the screen.
  connect(botao[0], &QPushButton::clicked, this, [this] {
    GuardarDados();
    AbrirListagemQP();
  });
  connect(botao[1], &QPushButton::clicked, TBar->findChild<QAction *>(QStringLiteral("SAIR")), &QAction::trigger);
  connect(botao[2], &QPushButton::clicked, this, [this] {
    GuardarDados();
    // ask works both ways: going in, true means an interactive run; coming out, it tells whether
    // the run was confirmed and did not fail.
    bool ask = true;
    CalcularDados(ask);
  });
  connect(botao[3], &QPushButton::clicked, this, [this] {
    // On the staff chart this button only saves. On the worker-pool windows it saves, calculates
    // without a question and starts the exporter only if the calculation succeeded.
    if (!bolsa()) {
      GuardarDados();
      return;
    }
    GuardarDados();
    bool ask = false;
    if (CalcularDados(ask))
      ExecutarExportadorRU();
  });
  connect(botao[4], &QPushButton::clicked, this, [this] {
    if (bolsa())
      GuardarDados();
    // False makes the run a step of the export: the staff chart then asks about creating the files
    // instead of calculating, and the pool windows ask nothing.
    bool ask = false;
    const bool feito = CalcularDados(ask);
    if (!bolsa()) {
      if (ask)
        CriarFicheirosQP();
    } else if (feito)
      ExportarBolsaTrabalhadores();
  });
  auto *esc = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  // Goes through the button's click, which does nothing while the button is disabled, so Escape
  // cannot close a worker-pool window during its calculation.
  connect(esc, &QShortcut::activated, botao[1], &QPushButton::click);
}

void frmQPessoal::mensagem(const QString &texto, int tipo) {
  CV2004RotinasBase::Mensagem(texto, windowTitle(), tipo, 0, this);
}

// First load, run once by Timer1. It either ends with the form shown in place of the cover, or
// leaves the cover up with the reason on it and bloqueada_ set.
void frmQPessoal::PrepararDados() {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  Timer1->stop();
  DTEmi->setDate(Sessao::atual().DataTrabalho);
  // Filled in the order of todas(), because AbrirListagemQP uses the list's index as a position in
  // it.
  if (ComboListagens->count() == 0)
    for (const ListagensCenso::Listagem &l : ListagensCenso::todas())
      ComboListagens->addItem(l.legenda);
  QString bloqueio;
  // The first test applies to the three windows, the second only to the pool ones.
  // CriarTabelaBolsa may put its own reason in bloqueio; the general text is used only when it
  // fails without one.
  if (!cn_->columnExists(QStringLiteral("QPessoal"), QStringLiteral("LPostalEmp")))
    bloqueio = S(cfg_.capaBloqueada);
  // A worker table without the worker pool's columns is laid out anew (its rows lost).
  else if (bolsa() && !cn_->columnExists(QStringLiteral("QPessoal_Trab"), QStringLiteral("horas_remun_Out")) &&
           !BolsaTrabalhadores::CriarTabelaBolsa(*cn_, bloqueio) && bloqueio.isEmpty())
    bloqueio = QStringLiteral("FALHA ALTERAR TABELA:");
  if (bloqueio.isEmpty()) {
    // Must come before the company row, because CarregarDadosEmpresa selects the stored period in
    // this list.
    CarregarPeriodos();
    CarregarDadosEmpresa();
    // CarregarDadosEmpresa may have just set it; the cover then stays, already showing the error.
    if (!bloqueada_) {
      // The name is the one of the company open in the program, put over whatever the row held and
      // written back by GravarDadosEmpresa below.
      EcrTxt[0]->setText(ClsAppContexto::atual().AppEmpresa());
      for (int i : {0, 6}) {
        EcrTxt[i]->setEnabled(false);
        EcrTxt[i]->setReadOnly(true);
        EcrTxt[i]->setFocusPolicy(Qt::NoFocus);
      }
      CarregarSede();
      GravarDadosEmpresa();
      botao[1]->setEnabled(true);
      botao[0]->setEnabled(true);
      FrForm->setVisible(true);
      FrForm->setEnabled(true);
      frTapa->setVisible(false);
    }
  } else {
    // Saving and calculating test this flag. Close still works, since it does not belong to the
    // disabled form.
    bloqueada_ = true;
    FrForm->setEnabled(false);
    Label2->setText(bloqueio);
  }
  ComboListagens->setCurrentIndex(0);
  QApplication::restoreOverrideCursor();
}

void frmQPessoal::CarregarPeriodos() {
  if (!cn_)
    return;
  // The periods with a slip of period 0 or more; the one chosen stays chosen.
  const QVariant escolhido = EcrCombo->currentData();
  const QSignalBlocker calado(EcrCombo);
  EcrCombo->clear();
  QSqlQuery q;
  if (cn_->query(q, QStringLiteral("SELECT NumPeriodo, DescPeriodo FROM Periodo WHERE NumPeriodo IN "
                                   "(SELECT R.NumPeriodo FROM Recibos R WHERE R.NumPeriodo >= 0) "
                                   "ORDER BY NumPeriodo")))
    while (q.next())
      EcrCombo->addItem(QStringLiteral("%1 - %2").arg(q.value(0).toInt()).arg(q.value(1).toString().trimmed()),
                        q.value(0).toInt());
  // When the choice is gone, or at the first load, the combo box's own selection of its first item
  // stands.
  const int k = escolhido.isValid() ? EcrCombo->findData(escolhido) : -1;
  if (k >= 0)
    EcrCombo->setCurrentIndex(k);
}

void frmQPessoal::changeEvent(QEvent *e) {
  // Each activation reads the periods again: slips made meanwhile bring theirs.
  if (e->type() == QEvent::ActivationChange && JanelaPrincipal::EmFrente(this))
    CarregarPeriodos();
  QWidget::changeEvent(e);
}

void frmQPessoal::closeEvent(QCloseEvent *e) {
  // The count of child windows and the toolbar follow the window's
  // destruction; the company panel behind it is filled again now.
  botao[1]->setFocus();
  QWidget::closeEvent(e);
  // Null when there is no main window.
  if (JanelaPrincipal *m = JanelaPrincipal::atual())
    m->ReFazLogo();
}

// Receives the events of each widget registered by vigia. It keeps Close over its place, selects a
// company box's text on focus and turns Enter into a move. The selection is queued because the
// mouse press that gives the focus would otherwise place the cursor and clear it.
bool frmQPessoal::eventFilter(QObject *o, QEvent *e) {
  const QEvent::Type t = e->type();
  if ((o == lugarFechar || o == lugarFecharCapa || o == FrForm) &&
      (t == QEvent::Move || t == QEvent::Resize || t == QEvent::Show || t == QEvent::Hide))
    poeFechar();
  // A company box that gets the focus selects its whole text.
  if (t == QEvent::FocusIn)
    if (auto *caixa = qobject_cast<QLineEdit *>(o); caixa && EcrTxt.contains(caixa))
      QTimer::singleShot(0, caixa, &QLineEdit::selectAll);
  // Enter moves on as Tab does, from any control, and never clicks a button.
  if (e->type() == QEvent::KeyPress) {
    const int k = static_cast<QKeyEvent *>(e)->key();
    auto *w = qobject_cast<QWidget *>(o);
    // Lists and calendars that drop down are windows of their own, so the last test leaves Enter
    // to them, where it picks the item.
    if ((k == Qt::Key_Return || k == Qt::Key_Enter) && w && isAncestorOf(w) && w->window() == window()) {
      focusNextChild();
      // Keeps the key from the control that had the focus; otherwise that control would also act
      // on Enter.
      return true;
    }
  }
  return QWidget::eventFilter(o, e);
}

// A filter sees only the events of the object it is installed on, so every child widget needs it,
// at any depth. Children that are not widgets, such as layouts, are passed over.
void frmQPessoal::vigia(QObject *raiz) {
  raiz->installEventFilter(this);
  for (QObject *o : raiz->children())
    if (o->isWidgetType())
      vigia(o);
}

// Fills the controls from the company's row, at the opening and after each calculation. On failure
// it blocks the window and returns with carregado_ still false, so later changes are not marked.
void frmQPessoal::CarregarDadosEmpresa() {
  alterado_ = false;
  // Filling the controls fires their change signals; while this is false MarcarAlteracao ignores
  // them. It turns true only when the load is complete.
  carregado_ = false;
  const ClsAppContexto &ctx = ClsAppContexto::atual();
  // The open company's details, handed to garanteLinha for the case where the row has still to be
  // made.
  const CensoEmpresa::Identidade id{ctx.AppEmpresa(),    ctx.AppEmpMorada(), ctx.AppEmpLocal(),
                                    ctx.AppEmpCPostal(), ctx.AppEmpCAE(),    ctx.AppEmpNCtr()};
  QString erro;
  QVariantMap linha;
  // One insert, checked: a row that cannot be made leaves the window closed to work.
  if (!CensoEmpresa::garanteLinha(*cn_, id, Sessao::atual().relogio->hoje(), erro) ||
      !CensoEmpresa::le(*cn_, linha, erro)) {
    bloqueada_ = true;
    FrForm->setEnabled(false);
    frTapa->setVisible(true);
    Label2->setText(erro);
    mensagem(erro, 4);
    return;
  }
  // The row's keys are in upper case. A column it does not have gives a null value, which leaves a
  // text box empty.
  auto valor = [&](const QVariant &c) { return linha.value(c.toString().toUpper()); };
  for (QLineEdit *e : EcrTxt) {
    e->clear();
    const QVariant v = valor(e->property("coluna"));
    e->setText(v.isNull() ? QString() : v.toString().trimmed());
  }
  for (QDoubleSpinBox *v : EcrValor) {
    v->setValue(0);
    v->setValue(Money::fromVariant(valor(v->property("coluna"))).toDouble());
  }
  for (int i = 0; i < cvCombo.size(); ++i) {
    QComboBox *c = cvCombo[i];
    // cvCombo and kListas run in step, as MontarValoresListas created one list for each row.
    const Lista &l = kListas[i];
    c->clear();
    // The blank item means no choice: its code reads as empty text and is saved so. It is also
    // where a stored code that no longer exists ends up.
    c->addItem(QString());
    QSqlQuery q;
    // Only names from kListas go into the text; table and column names cannot be bound as
    // parameters.
    if (cn_->query(q, QStringLiteral("SELECT %1, %2, %3 FROM %4 ORDER BY %1")
                          .arg(QLatin1String(l.codigo), QLatin1String(l.descricao), QLatin1String(l.chave),
                               QLatin1String(l.tabela))))
      while (q.next()) {
        c->addItem(QStringLiteral("%1 - %2").arg(q.value(0).toString().trimmed(), q.value(1).toString().trimmed()),
                   q.value(0).toString().trimmed());
        // The second key beside the code. For the parish it is IdFreg, by which CarregarSede finds
        // the head office's parish.
        c->setItemData(c->count() - 1, q.value(2).toString().trimmed(), Qt::UserRole + 1);
      }
    const int k = c->findData(valor(c->property("coluna")).toString().trimmed());
    c->setCurrentIndex(k < 0 ? 0 : k);
  }
  // Passing through a number drops empty decimals: a stored 12.00 is shown as 12.
  EcrNTrab->setText(QString::number(Money::fromVariant(linha.value(QStringLiteral("NPESSOASEMP"))).toDouble()));
  // A stored period that no longer has slips is not in the list, and the selection stays where it
  // was.
  const int k = EcrCombo->findData(linha.value(QStringLiteral("PERIODOEMP")).toInt());
  if (k >= 0)
    EcrCombo->setCurrentIndex(k);
  if (CensoEmpresa::calculosEfectuados(*cn_))
    chkCalculos->setChecked(true);
  carregado_ = true;
  if (!bolsa())
    botao[3]->setEnabled(false);
}

// Puts the head office's details over the loaded ones, locks those boxes and saves the result. It
// has to follow each CarregarDadosEmpresa, which refills the same boxes from the company's row. If
// the head office cannot be read, the error is shown and nothing is filled, locked or saved.
void frmQPessoal::CarregarSede() {
  CensoEmpresa::Sede sede;
  QString erro;
  if (!CensoEmpresa::leSede(*cn_, sede, erro)) {
    CV2004RotinasBase::MostraErro(erro);
    return;
  }
  const bool qp = !bolsa();
  if (sede.existe) {
    // Starts at 1 because box 0 holds the company's name, which does not come from the head
    // office. Columns are matched whatever their case.
    for (const auto &[coluna, texto] : sede.valores)
      for (int i = 1; i < EcrTxt.size() && i <= (qp ? 10 : 8); ++i)
        if (EcrTxt[i]->property("coluna").toString().compare(coluna, Qt::CaseInsensitive) == 0)
          EcrTxt[i]->setText(texto);
    if (qp) {
      // The head office gives the parish by its IdFreg, held in the item's second key. An id of 0
      // counts as none, and without a match the blank item is chosen.
      int k = -1;
      for (int i = 0; i < cvCombo[1]->count(); ++i)
        if (cvCombo[1]->itemData(i, Qt::UserRole + 1).toInt() == sede.idFreguesia && sede.idFreguesia != 0)
          k = i;
      cvCombo[1]->setCurrentIndex(k < 0 ? 0 : k);
    }
  } else {
    if (qp)
      cvCombo[1]->setCurrentIndex(0);
    EcrTxt[1]->setText(S(CensoEmpresa::kSemSede));
    CV2004RotinasBase::Mensagem(S(CensoEmpresa::kSemSede), QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1,
                                0, this);
  }
  // Yellow marks the boxes the clerk cannot change here.
  amarelo(EcrTxt[0]);
  for (int i = 1; i < EcrTxt.size() && i <= (qp ? 10 : 8); ++i) {
    EcrTxt[i]->setEnabled(false);
    amarelo(EcrTxt[i]);
  }
  if (!qp) {
    // The worker-pool windows show the company block only.
    for (QLineEdit *e : EcrTxt)
      e->setReadOnly(true);
  } else {
    cvCombo[1]->setEnabled(false);
    amarelo(cvCombo[1]);
    amarelo(lblConcelho);
    amarelo(lblDistrito);
    // Only now, since it works from the parish just chosen above.
    LerConcelhoDistrito();
  }
  GuardarDados();
}

// Shows the municipality and district of the chosen parish. An empty code, or one the lookup does
// not resolve, leaves both labels empty and sets the list back to its blank item.
void frmQPessoal::LerConcelhoDistrito() {
  if (!lblDistrito)
    return;
  lblDistrito->clear();
  lblConcelho->clear();
  const QString codigo = cvCombo[1]->currentData().toString();
  QString concelho, distrito;
  if (codigo.isEmpty() || !CensoEmpresa::concelhoDistrito(*cn_, codigo, concelho, distrito)) {
    cvCombo[1]->setCurrentIndex(0);
    return;
  }
  lblDistrito->setText(distrito);
  lblConcelho->setText(concelho);
}

// Writes the company's controls to its row in one call, each value paired with its "coluna" name.
// On the worker-pool windows only the nine text boxes exist, so only their columns are written. In
// a blocked window it returns false without a message.
bool frmQPessoal::GravarDadosEmpresa() {
  if (bloqueada_ || !cn_)
    return false;
  QList<QPair<QString, QVariant>> valores;
  for (QLineEdit *e : EcrTxt)
    valores.append({e->property("coluna").toString(), e->text()});
  // The year has no decimals and goes as an integer, 1998 as 1998; the amounts and percentages go
  // through Money, as they do when read.
  for (QDoubleSpinBox *v : EcrValor)
    valores.append({v->property("coluna").toString(),
                    v->decimals() == 0 ? QVariant(qlonglong(v->value())) : Money::fromDouble(v->value()).toVariant()});
  for (QComboBox *c : cvCombo)
    valores.append({c->property("coluna").toString(), c->currentData().toString().trimmed()});
  QString erro;
  if (!CensoEmpresa::grava(*cn_, valores, erro)) {
    CV2004RotinasBase::MostraErro(erro);
    return false;
  }
  return true;
}

void frmQPessoal::GuardarDados() {
  GravarDadosEmpresa();
  // Elsewhere botao[3] is an export button and has to stay enabled.
  if (!bolsa())
    botao[3]->setEnabled(false);
}

void frmQPessoal::MarcarAlteracao() {
  // Changes made while CarregarDadosEmpresa fills the controls are not the clerk's and are
  // ignored.
  if (!carregado_ || alterado_)
    return;
  alterado_ = true;
  if (!bolsa())
    botao[3]->setEnabled(true);
}

// Puts back what CalcularDados changed on the screen: the reference area returns in place of the
// progress area, and the staff chart gets its two hidden buttons back. The worker-pool buttons are
// enabled again by CalcularDados itself.
void frmQPessoal::ReporEcra() {
  FrForm->setEnabled(true);
  botao[1]->setVisible(true);
  frExecute->setVisible(false);
  FrRef->setVisible(true);
  if (!bolsa()) {
    botao[3]->setVisible(true);
    botao[2]->setFocus();
  }
}

// Confirms, calculates and reloads the screen. Returns true only when the calculation ran; ask
// comes back false after a refusal, a failure or a blocked window, so a caller may test either
// one.
bool frmQPessoal::CalcularDados(bool &ask) {
  if (bloqueada_) {
    ask = false;
    return false;
  }
  const bool qp = !bolsa();
  // Close is outside FrForm, so disabling the form does not stop it. The worker-pool windows
  // disable it with the other buttons, while the staff chart hides it below.
  if (!qp)
    for (QPushButton *b : botao)
      b->setEnabled(false);
  lblOper->setText(QStringLiteral("CALCULO DE DADOS PARA QUADRO DE PESSOAL"));
  FrForm->setEnabled(false);
  if (qp) {
    botao[1]->setVisible(false);
    botao[3]->setVisible(false);
  }
  for (QLabel *l : {lblEstab, lblIRCT, lblTrab, lblMsg})
    l->clear();
  FrRef->setVisible(false);
  frExecute->setVisible(true);
  TarefaBar->setValue(0);
  Barra->setValue(0);
  // Kept apart because ask is about to be overwritten with the clerk's answer.
  bool interactivo = ask;
  // The staff chart asks in both cases, with a question that fits the command; the worker-pool
  // windows ask only in an interactive run and otherwise go straight on.
  if (qp) {
    ask = CV2004RotinasBase::Mensagem(interactivo ? QStringLiteral("CONFIRMA A EXECUÇÃO DE CALCULOS")
                                                  : QStringLiteral("CONFIRMA A CRIAÇÃO DE FICHEIROS PARA DETEFP"),
                                      windowTitle(), 3, 0, this);
  } else if (ask)
    ask = CV2004RotinasBase::Mensagem(QStringLiteral("Confirma o processamento da Bolsa Trabalhadores"), windowTitle(),
                                      3, 0, this);
  else
    ask = true;
  auto fim = [&] {
    if (!qp) {
      for (QPushButton *b : botao)
        b->setEnabled(true);
      FrForm->setEnabled(true);
    }
  };
  if (!ask) {
    ReporEcra();
    fim();
    return false;
  }
  lblMsg->setText(QStringLiteral("...Calcular..."));
  // Drawn at once: the calculation keeps this thread busy, and an ordinary update would wait for
  // the event loop.
  lblMsg->repaint();
  Censo::Contexto ctx;
  ctx.periodo = EcrCombo->currentData().toInt();
  ctx.utilizador = cls2004UserGab::atual().Codigo();
  ctx.hoje = Sessao::atual().relogio->hoje();
  ctx.relogio = Sessao::atual().relogio;
  ctx.idRuEmpresa = ClsAppContexto::atual().AppEmpIdRU();
  Censo::Resultado res;
  QString erro;
  const bool ok = Censo::calcular(*cn_, ctx, cfg_.regras, res, erro, progresso());
  if (!ok) {
    CV2004RotinasBase::MostraErro(erro);
    ReporEcra();
    fim();
    // The staff chart's file button looks at ask, not at the returned value, so a failure has to
    // clear it too.
    ask = false;
    return false;
  }
  // Read again so that the screen shows the row as it stands after the calculation; CarregarSede
  // then restores the head office's details.
  CarregarDadosEmpresa();
  CarregarSede();
  lblMsg->setText(QStringLiteral("Calculos concluídos ..."));
  lblTrab->setText(QString::number(res.trabalhadores));
  lblEstab->setText(QString::number(res.estabelecimentos));
  lblIRCT->setText(QString::number(res.grupos));
  // In a run that is a step of an export the progress area stays up for the writing that follows.
  // On the staff chart the form also stays disabled until CriarFicheirosQP calls ReporEcra.
  if (interactivo) {
    mensagem(QStringLiteral("CALCULOS CONCLUÍDOS COM SUCESSO"));
    ReporEcra();
  }
  fim();
  return true;
}

// Gives the calculation and the file writer two callbacks, one for the tasks and one for the
// records of the current task. They hold this window's pointer, so they must not be kept beyond
// the call they are passed to.
Censo::Progresso frmQPessoal::progresso() {
  const auto poe = [](QProgressBar *b, int feitos, int maximo) {
    // A maximum of 0 would show the busy indicator, so it is raised to 1. QProgressBar ignores a
    // value outside its range, so 7 of 5 is shown as 5 instead of leaving the bar where it was.
    b->setMaximum(std::max(maximo, 1));
    b->setValue(std::min(feitos, b->maximum()));
  };
  return {[this, poe](int feitas, int maximo) { poe(TarefaBar, feitas, maximo); },
          [this, poe](int feitos, int maximo) { poe(Barra, feitos, maximo); }};
}

void frmQPessoal::CriarFicheirosQP() {
  lblOper->setText(QStringLiteral("CRIAR FICHEIROS DO Q.PESSOAL PARA DETEFP"));
  lblMsg->setText(QStringLiteral("...Escrever Ficheiros..."));
  lblMsg->repaint();
  const ClsAppContexto &app = ClsAppContexto::atual();
  FicheiroQPessoal::Contexto ctx;
  ctx.nif = app.AppEmpNCtr();
  ctx.niss = app.AppEmpNSS();
  ctx.cae = app.AppEmpCAE();
  ctx.ano = Cls2004Ano::atual().Ano().toInt();
  ctx.organizacao = app.EmpresaNome();
  ctx.titulo = app.AppTitulo();
  ctx.versao = QCoreApplication::applicationVersion();
  QString msg;
  // The writer calls the function for the destination when it needs it. The dialog takes the
  // suggested name in nome and leaves the chosen path there; an empty text means the clerk
  // cancelled.
  const auto desfecho = FicheiroQPessoal::cria(
      *cn_, ctx, cls2004UserGab::atual().Codigo(),
      [&] {
        QString nome = FicheiroQPessoal::nomeSugerido(ctx), titulo;
        QString filtro = QStringLiteral("Ficheiro Texto(*.txt)|*.txt");
        int indice = 1, opcoes = 0;
        if (!CV2004CommonDlg::DialogoGravar(nome, titulo, true, filtro, indice, QString(),
                                            QStringLiteral("Gravar Ficheiro do QP 2004"), QStringLiteral("txt"), this,
                                            opcoes))
          return QString();
        return nome;
      },
      msg, nullptr, progresso());
  // The run's outcomes, its stops and its errors included, are told under the information sign; only a failure of
  // the database or the disk under the stop sign.
  if (!msg.isEmpty())
    mensagem(msg, desfecho == FicheiroQPessoal::Desfecho::Falhou ? 4 : 1);
  // Whatever the outcome, this gives back the form and the Close button that the calculation
  // before it left disabled and hidden.
  ReporEcra();
}

void frmQPessoal::ExportarBolsaTrabalhadores() {
  QString caminho = QDir(pastaPrograma).filePath(nomeCsv_), titulo;
  QString filtro = QStringLiteral("Formato Texto (*.csv)| *.csv");
  int indice = 1, opcoes = 0;
  if (!CV2004CommonDlg::DialogoGravar(caminho, titulo, true, filtro, indice, QString(),
                                      QStringLiteral("Exportar para *.csv "), QStringLiteral("csv"), this, opcoes)) {
    nomeCsv_.clear();
    return;
  }
  // Only the name is kept: the next proposal joins it to the program folder, not to the folder
  // chosen now.
  nomeCsv_ = QFileInfo(caminho).fileName();
  lblOper->setText(QStringLiteral("CRIAR BOLSA DE TRABALHADORES PARA RU"));
  lblMsg->setText(QStringLiteral("...Escrever Ficheiros..."));
  // The two bars start again and stand still while the file is written.
  TarefaBar->setMaximum(5);
  TarefaBar->setValue(0);
  Barra->setMaximum(1);
  Barra->setValue(0);
  // The sign of the message depends on how this text begins or ends, so rewording those errors in
  // BolsaTrabalhadores changes the sign shown.
  QString erro;
  // A file written is told by nothing; a tax number of the wrong length and a census without workers are
  // information, a file that cannot be written a stop.
  if (!BolsaTrabalhadores::escreve(*cn_, cfg_.regras, ClsAppContexto::atual().AppEmpNCtr(), caminho, erro))
    mensagem(erro,
             erro.startsWith(QStringLiteral("Não existem")) || erro.endsWith(QStringLiteral("É INVÁLIDO.")) ? 1 : 4);
  // The progress area stays as the export left it, as after the exporter's start.
}

// Hands the exporter what it needs to start by itself: the folder, the connections to the year and
// main databases, the command's time limit, the company and the year. LigarBotoes calls it only
// after a successful calculation.
void frmQPessoal::ExecutarExportadorRU() {
  const ClsAppContexto &app = ClsAppContexto::atual();
  const Sessao &s = Sessao::atual();
  BolsaTrabalhadores::Arranque a;
  a.pasta = pastaPrograma;
  a.ligacaoAno = s.LigacaoAno;
  a.ligacaoPrincipal = s.LigacaoPrincipal;
  a.ligado = app.AppLigacao();
  a.tempoComando = s.TempoComando;
  a.idEmpresa = app.AppEmpID();
  a.ano = Cls2004Ano::atual().Ano().toInt();
  BolsaTrabalhadores::executaExportador(a, this, this, windowTitle());
}

// Previews the listing chosen in ComboListagens, whose index is a position in todas(); with
// nothing chosen it does nothing.
void frmQPessoal::AbrirListagemQP() {
  const int i = ComboListagens->currentIndex();
  const QVector<ListagensCenso::Listagem> &todas = ListagensCenso::todas();
  if (i < 0 || i >= todas.size())
    return;
  const ListagensCenso::Listagem &l = todas.at(i);
  const QString semListagem = QStringLiteral("TEM DE CONFIGURAR A LISTAGEM Nº %1").arg(l.numero);
  // A listing the company configured under the number runs in place of the program's own.
  if (cn_ && cn_->tableExists(QStringLiteral("Listagens")) &&
      cn_->scalar(QStringLiteral("SELECT COUNT(*) FROM Listagens WHERE NumListagem = ?"), {l.numero}).toInt() > 0) {
    TabelaReferencia::ActivaListagem(l.numero, this, windowTitle(), semListagem);
    return;
  }
  // A grid that is never shown: it only carries the columns, the order and the headings to the
  // preview. The window owns it as its parent.
  auto *grelha = new LayoutGrid(this);
  grelha->setObjectName(QStringLiteral("GrelhaListagem_%1").arg(l.numero));
  grelha->hide();
  grelha->setColumns(l.colunas);
  // Taken after setColumns, so that it already describes the listing's columns; it is a copy, and
  // the changes count only once applyLayout gives it back.
  GridLayout layout = grelha->layout();
  layout.sorts = {{l.ordem, 1}};
  layout.print.header1 = QStringLiteral("\r") + l.titulo;
  layout.print.header3 = windowTitle();
  grelha->applyLayout(layout);
  if (!ImpressaoGrelha::PreVisualiza(*grelha, l.sql, this, {}, Sessao::atual().LigacaoAno))
    mensagem(semListagem);
}
