#include "frmMapaSS.h"
#include "platform/widgets/CaixaData.h"

#include "RostoSS.h"
#include "core/ArrumacaoJanela.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/JanelaPrincipal.h"
#include "forms/RegistoJanelas.h"
#include "listings/cls2023ListaVer.h"
#include "payroll/ConfigBase.h"
#include "platform/db/DbConnection.h"
#include "platform/report/Report.h"
#include "platform/report/ReportPrinter.h"
#include "platform/report/frm2004ArPreview.h"
#include "platform/sys/AppSettings.h"
#include "platform/sys/CodePageText.h"
#include "platform/widgets/IconesTeclas.h"
#include "platform/widgets/cls2004Keyboard.h"
#include "platform/widgets/frmVerFicheiro.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"
#include "shell/cls2004UserGab.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QTimer>
#include <QToolBar>
#include <QVBoxLayout>

namespace {

const QString Titulo = QStringLiteral("Criar Ficheiro p/ Segurança Social - v3.0.40 ");
const QString Aviso = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
const QString Exportacao = QStringLiteral("Exportação de Mapa");

struct Tipo {
  const char *item, *info;
};
const Tipo kTipos[] = {
    {"DR Global", "> Ficheiro com todas as remunerações"},
    {"DR Normal", "> Ficheiro que exclui os apoios COVID-19"},
    {"DR Autónoma", "> Ficheiro só com os apoios COVID-19"},
    {"Estorno-DR Global", "> Estorno do Ficheiro com todas as remunerações"},
    {"Estorno-DR Normal", "> Estorno do Ficheiro que exclui os apoios COVID-19"},
    {"storno-DR Autónoma", "> Estorno do Ficheiro só com os apoios COVID-19"},
};

const QString UltimoFicheiro = QStringLiteral("LAST-SS-FILE.txt");

bool anoEmEscudos() {
  return !Cls2004Ano::atual().Euros();
}

// A configured listing shown at once over the window's connection, where the
// period's work tables are; false when there is none of that number.
bool listagem(int numero, DbConnection *cn) {
  JanelaPrincipal *principal = JanelaPrincipal::atual();
  return principal && principal->ActivaListagemEm(numero, cn);
}

QString seccaoResponsavel() {
  return QStringLiteral("SM") + ClsAppContexto::atual().AppEmpNSS();
}

// The hourglass while the window works; the pointer back before any message.
struct Ampulheta {
  Ampulheta() { QApplication::setOverrideCursor(Qt::WaitCursor); }
  ~Ampulheta() { QApplication::restoreOverrideCursor(); }
  Ampulheta(const Ampulheta &) = delete;
  Ampulheta &operator=(const Ampulheta &) = delete;
};

} // namespace

frmMapaSS::frmMapaSS(QWidget *parent) : QWidget(parent) {
  setObjectName(QString::fromLatin1(Classe));
  setWindowTitle(Titulo);
  setAttribute(Qt::WA_DeleteOnClose);
  // Enter moves to the next field; Escape to "&Fechar".
  cls2004Keyboard::EnterComoTab(this);
  m_cn = LigacaoAno();
  auto *janela = new QVBoxLayout(this);
  TBar = CriaBarra(this, {{"PREVIEW", "Ver último ficheiro gerado"}, {"IMPRIMIR", "Imprimir"}});
  janela->addWidget(TBar);
  // The inner frame, centred below the toolbar whatever the window's size.
  FrForm = new QWidget(this);
  FrForm->setObjectName(QStringLiteral("FrForm"));
  FrForm->setSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed);
  janela->addWidget(FrForm, 1, Qt::AlignCenter);
  auto *raiz = new QVBoxLayout(FrForm);
  raiz->setContentsMargins(0, 0, 0, 0);
  auto *titulo = new QLabel(Titulo, this);
  titulo->setObjectName(QStringLiteral("lblTitulo"));
  raiz->addWidget(titulo);
  montaRegime(raiz);
  montaFicheiro(raiz);
  montaEscolha(raiz);
  montaTeclas(raiz);
  // Its design size: the inner frame and the toolbar with 240 twips each way, centred in the main window's area,
  // or maximised where the area is not larger.
  ArrumacaoJanela::AoPrimeiroMostrar(this, [this] { PosicionaNaArea(this, TBar, FrForm); });

  carregaEscolhas();
  EcrCombo[1]->setEnabled(false);
  liga();
  defineEstado();
}

// "Regime ": the period, the code range, the establishment and the preparation with its progress bars.
void frmMapaSS::montaRegime(QVBoxLayout *raiz) {
  auto *regime = new QGroupBox(QStringLiteral("Regime "), this);
  regime->setObjectName(QStringLiteral("Frame3"));
  auto *lr = new QGridLayout(regime);
  lr->addWidget(new QLabel(QStringLiteral("  Dados processar ficheiro"), regime), 0, 0, 1, 4);
  lr->addWidget(new QLabel(QStringLiteral(" Periodo :"), regime), 1, 0);
  for (int i = 0; i < 2; ++i) {
    EcrCombo[i] = new QComboBox(regime);
    EcrCombo[i]->setObjectName(QStringLiteral("EcrCombo_%1").arg(i));
  }
  lr->addWidget(EcrCombo[0], 1, 1, 1, 3);
  lr->addWidget(new QLabel(QStringLiteral(" Da Taxa :"), regime), 2, 0);
  ContaInf = new QLineEdit(QStringLiteral(" "), regime);
  ContaInf->setObjectName(QStringLiteral("ContaInf"));
  ContaSup = new QLineEdit(QStringLiteral("zzzzzzzzzz"), regime);
  ContaSup->setObjectName(QStringLiteral("ContaSup"));
  lr->addWidget(ContaInf, 2, 1);
  lr->addWidget(new QLabel(QStringLiteral("a"), regime), 2, 2);
  lr->addWidget(ContaSup, 2, 3);
  ChkEstab = new QCheckBox(QStringLiteral("Do Estabelecimento :"), regime);
  ChkEstab->setObjectName(QStringLiteral("ChkEstab"));
  lr->addWidget(ChkEstab, 3, 0);
  lr->addWidget(new QLabel(QStringLiteral(" Código :"), regime), 3, 1);
  lr->addWidget(EcrCombo[1], 3, 2, 1, 2);
  botao[3] = new QPushButton(QStringLiteral("Preparar Mapa e Ficheiro em Suporte Magnético (v2020)"), regime);
  lr->addWidget(botao[3], 4, 0, 1, 4);
  // The preparation's steps and the file's rows, shown only while it runs.
  BarraCria = new QProgressBar(regime);
  BarraCria->setObjectName(QStringLiteral("BarraCria"));
  BarraExport = new QProgressBar(regime);
  BarraExport->setObjectName(QStringLiteral("BarraExport"));
  for (QProgressBar *b : {BarraCria, BarraExport}) {
    b->setTextVisible(false);
    b->hide();
  }
  lr->addWidget(BarraCria, 5, 0, 1, 4);
  lr->addWidget(BarraExport, 6, 0, 1, 4);
  raiz->addWidget(regime);
}

// "Ficheiro DR": the declaration kind, the signatory and "GRAVAR FICHEIRO".
void frmMapaSS::montaFicheiro(QVBoxLayout *raiz) {
  auto *dr = new QGroupBox(QStringLiteral("Ficheiro DR"), this);
  dr->setObjectName(QStringLiteral("FrSM"));
  auto *ld = new QGridLayout(dr);
  TipoDR = new QComboBox(dr);
  TipoDR->setObjectName(QStringLiteral("TipoDR"));
  for (const Tipo &t : kTipos)
    TipoDR->addItem(QString::fromUtf8(t.item));
  lblInfo = new QLabel(QString::fromUtf8(kTipos[0].info), dr);
  lblInfo->setObjectName(QStringLiteral("lblInfo"));
  ld->addWidget(TipoDR, 0, 0, 1, 2);
  ld->addWidget(lblInfo, 0, 2, 1, 2);
  // The euro model is a choice only in a year kept in escudos.
  chkEuro = new QCheckBox(QStringLiteral("Modelo em EUROS"), dr);
  chkEuro->setObjectName(QStringLiteral("chkEuro"));
  chkEuro->setChecked(true);
  chkEuro->setVisible(anoEmEscudos());
  ld->addWidget(chkEuro, 5, 0, 1, 4);
  const char *responsavel[] = {" Resp.:", " Cargo:", " Telef.:"};
  const char *chaves[] = {"Resp", "Cargo", "Telef"};
  const int tamanhos[] = {50, 30, 15};
  for (int i = 0; i < 3; ++i) {
    EcrTxt[i] = new QLineEdit(dr);
    EcrTxt[i]->setObjectName(QStringLiteral("EcrTxt_%1").arg(i));
    EcrTxt[i]->setMaxLength(tamanhos[i]);
    EcrTxt[i]->setText(AppSettings::GetSetting(QStringLiteral("QVT2000"), seccaoResponsavel(),
                                               QString::fromLatin1(chaves[i]), QString()));
    ld->addWidget(new QLabel(QString::fromUtf8(responsavel[i]), dr), 1 + i, 0);
    ld->addWidget(EcrTxt[i], 1 + i, 1, 1, 3);
  }
  botao[4] = new QPushButton(QStringLiteral("GRAVAR FICHEIRO"), dr);
  ld->addWidget(botao[4], 4, 0, 1, 4);
  raiz->addWidget(dr);
}

// The document to show or print and its date of issue.
void frmMapaSS::montaEscolha(QVBoxLayout *raiz) {
  const Sessao &s = Sessao::atual();
  auto *escolha = new QGroupBox(this);
  escolha->setObjectName(QStringLiteral("FrEscolha"));
  auto *le = new QHBoxLayout(escolha);
  const char *mapas[] = {"Doc.para S.Social", "Doc.Pag. no Banco", "Mapa de Conferência"};
  for (int i = 0; i < 3; ++i) {
    OptMapa[i] = new QRadioButton(QString::fromUtf8(mapas[i]), escolha);
    OptMapa[i]->setObjectName(QStringLiteral("OptMapa_%1").arg(i));
    le->addWidget(OptMapa[i]);
  }
  OptMapa[0]->setChecked(true);
  le->addWidget(new QLabel(QStringLiteral(" Emitido em :"), escolha));
  DTPicker1 = new CaixaData(*s.relogio, escolha);
  DTPicker1->setDate(s.DataTrabalho);
  DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
  DTPicker1->setDisplayFormat(CaixaData::Formato());
  DTPicker1->setCalendarPopup(true);
  le->addWidget(DTPicker1);
  raiz->addWidget(escolha);
}

// "&Visualizar", "&Imprimir" and "&Fechar", and the names of all five buttons.
void frmMapaSS::montaTeclas(QVBoxLayout *raiz) {
  auto *teclas = new QHBoxLayout;
  teclas->addStretch(1);
  const char *botoes[] = {"&Visualizar", "&Imprimir", "&Fechar"};
  for (int i = 0; i < 3; ++i) {
    botao[i] = new QPushButton(QString::fromUtf8(botoes[i]), this);
    teclas->addWidget(botao[i]);
  }
  for (int i = 0; i < 5; ++i) {
    botao[i]->setObjectName(QStringLiteral("botao_%1").arg(i));
    botao[i]->setAutoDefault(false);
  }
  raiz->addLayout(teclas);
}

// What the pickers, boxes, buttons and toolbar keys run.
void frmMapaSS::liga() {
  connect(TipoDR, &QComboBox::currentIndexChanged, this, [this](int i) {
    if (i >= 0 && i < int(std::size(kTipos)))
      lblInfo->setText(QString::fromUtf8(kTipos[i].info));
  });
  // The establishment is a choice only while the box is ticked, none until the clerk picks one; cleared, the
  // picker is emptied.
  connect(ChkEstab, &QCheckBox::toggled, this, [this](bool v) {
    const QSignalBlocker b(EcrCombo[1]);
    EcrCombo[1]->setEnabled(v);
    EcrCombo[1]->setCurrentIndex(-1);
    repoe();
  });
  // Entering a code box selects its whole text.
  for (QLineEdit *c : {ContaInf, ContaSup})
    c->installEventFilter(this);
  for (QComboBox *c : EcrCombo)
    connect(c, &QComboBox::currentIndexChanged, this, [this] { repoe(); });
  for (QLineEdit *c : {ContaInf, ContaSup})
    connect(c, &QLineEdit::textEdited, this, [this] { repoe(); });
  // A key typed in the issue date resets; a day picked from its calendar does not.
  DTPicker1->installEventFilter(this);
  connect(botao[3], &QPushButton::clicked, this, &frmMapaSS::PrepararMapa);
  connect(botao[4], &QPushButton::clicked, this, &frmMapaSS::GravarFicheiro);
  connect(botao[0], &QPushButton::clicked, this, &frmMapaSS::VisualizarMapa);
  connect(botao[1], &QPushButton::clicked, this, &frmMapaSS::ImprimirMapa);
  const auto fecha = [this] {
    (parentWidget() && parentWidget()->inherits("QMdiSubWindow") ? parentWidget() : static_cast<QWidget *>(this))
        ->close();
  };
  connect(botao[2], &QPushButton::clicked, this, fecha);
  connect(Tecla(QStringLiteral("SAIR")), &QAction::triggered, this, fecha);
  connect(Tecla(QStringLiteral("IMPRIMIR")), &QAction::triggered, this, &frmMapaSS::ImprimirMapa);
  connect(Tecla(QStringLiteral("PREVIEW")), &QAction::triggered, this, &frmMapaSS::VerUltimoFicheiro);
}

frmMapaSS::~frmMapaSS() = default;

QToolBar *frmMapaSS::CriaBarra(QWidget *dono, const QList<std::pair<const char *, const char *>> &teclas) {
  auto *barra = new QToolBar(dono);
  barra->setObjectName(QStringLiteral("TBar"));
  barra->setToolButtonStyle(Qt::ToolButtonIconOnly);
  const auto poe = [barra](const char *tecla, const char *dica) {
    const QString chave = QString::fromLatin1(tecla);
    QAction *a = barra->addAction(IconesTeclas::Icone(chave), QString::fromUtf8(dica));
    a->setObjectName(chave);
    a->setToolTip(QString::fromUtf8(dica));
  };
  for (const auto &[tecla, dica] : teclas)
    poe(tecla, dica);
  barra->addSeparator();
  poe("HELP", "Ajuda");
  barra->addSeparator();
  poe("SAIR", "Sair");
  return barra;
}

QAction *frmMapaSS::Tecla(const QString &chave) const {
  return TBar->findChild<QAction *>(chave);
}

bool frmMapaSS::EmEuros() const {
  return !anoEmEscudos() || chkEuro->isChecked();
}

bool frmMapaSS::VerFicheiro(const QString &caminho, QWidget *dono) {
  frmVerFicheiro visor(dono ? dono->window() : nullptr);
  return visor.VerEdicao(dono ? dono->window() : nullptr, caminho, QStringLiteral("Ficheiro:") + caminho);
}

void frmMapaSS::VerUltimoFicheiro() {
  const QString caminho = QDir(Sessao::atual().PastaPrograma()).filePath(UltimoFicheiro);
  // With no file yet the viewer opens on its name, empty.
  frmVerFicheiro visor(window());
  if (!visor.VerEdicao(window(), caminho, QStringLiteral("Ficheiro:") + caminho, true))
    CV2004RotinasBase::Mensagem(QStringLiteral("O aplicativo do Windows [NotePad] não encontrado."), Aviso, 1, 0, this);
}

void frmMapaSS::keyPressEvent(QKeyEvent *e) {
  if (e->key() == Qt::Key_Escape) {
    botao[2]->setFocus();
    e->accept();
    return;
  }
  QWidget::keyPressEvent(e);
}

void frmMapaSS::Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe), [](QWidget *pai) -> QWidget * { return new frmMapaSS(pai); });
}

std::unique_ptr<DbConnection> frmMapaSS::LigacaoAno() {
  const Sessao &s = Sessao::atual();
  QString erro;
  std::unique_ptr<DbConnection> cn =
      DbConnection::open(s.LigacaoAno, DbTimeouts{s.TempoLigacao, s.TempoComando}, &erro);
  if (!cn) {
    QString m = QStringLiteral("FALHA NA LIGAÇÃO À BASE DE DADOS");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
  }
  return cn;
}

void frmMapaSS::CarregaPeriodos(DbConnection &cn, QComboBox *lista) {
  QSqlQuery q;
  if (cn.query(q, QStringLiteral("SELECT NumPeriodo, DescPeriodo FROM Periodo WHERE NumPeriodo IN (SELECT NumPeriodo "
                                 "FROM Recibos WHERE NumPeriodo >= 0) ORDER BY NumPeriodo")))
    while (q.next())
      lista->addItem(QStringLiteral("%1 - %2").arg(q.value(0).toInt()).arg(q.value(1).toString().trimmed()),
                     q.value(0).toInt());
}

bool frmMapaSS::Recarrega(QComboBox *lista, const std::function<void(QComboBox *)> &enche) {
  const QSignalBlocker bloqueio(lista);
  const QVariant antes = lista->currentData();
  lista->clear();
  enche(lista);
  // None until the clerk picks one, nor in place of one that went.
  const int k = antes.isValid() ? lista->findData(antes) : -1;
  lista->setCurrentIndex(k);
  return antes.isValid() && k < 0;
}

void frmMapaSS::carregaEscolhas() {
  if (!m_cn)
    return;
  // A choice that went asks for a new preparation.
  DbConnection &cn = *m_cn;
  const bool estabEscolhido = EcrCombo[1]->currentIndex() >= 0;
  const bool periodoPerdido = Recarrega(EcrCombo[0], [&cn](QComboBox *c) { CarregaPeriodos(cn, c); });
  const bool estabPerdido = Recarrega(EcrCombo[1], [&cn](QComboBox *c) {
    QSqlQuery e;
    if (cn.query(e, QStringLiteral("SELECT CodEstabelecimento, DescEstabelecimento FROM "
                                   "Estabelecimento ORDER BY CodEstabelecimento")))
      while (e.next())
        c->addItem(QStringLiteral("%1 - %2").arg(e.value(0).toString().trimmed(), e.value(1).toString().trimmed()),
                   e.value(0).toString().trimmed());
  });
  const bool perdida = periodoPerdido || estabPerdido;
  // No establishment until the clerk picks one: none taken in place of one that went.
  if (!ChkEstab->isChecked() || !estabEscolhido || estabPerdido) {
    const QSignalBlocker b(EcrCombo[1]);
    EcrCombo[1]->setCurrentIndex(-1);
  }
  if (perdida)
    repoe();
}

void frmMapaSS::PosicionaNaArea(QWidget *janela, QWidget *barra, QWidget *quadro) {
  const int margem = 240 / ArrumacaoJanela::TwipsPorPixel;
  const QSize q = quadro->sizeHint();
  ArrumacaoJanela::PosicionaNaArea(janela, QSize(q.width() + margem, barra->sizeHint().height() + q.height() + margem),
                                   false);
}

bool frmMapaSS::eventFilter(QObject *o, QEvent *e) {
  if (o == DTPicker1 && e->type() == QEvent::KeyPress) {
    const int tecla = static_cast<QKeyEvent *>(e)->key();
    const bool navega = tecla == Qt::Key_Tab || tecla == Qt::Key_Backtab || tecla == Qt::Key_Return ||
                        tecla == Qt::Key_Enter || tecla == Qt::Key_Escape || tecla == Qt::Key_Shift ||
                        tecla == Qt::Key_Control || tecla == Qt::Key_Alt || tecla == Qt::Key_Meta;
    if (!navega)
      repoe();
  }
  if (e->type() == QEvent::FocusIn && (o == ContaInf || o == ContaSup)) {
    auto *c = static_cast<QLineEdit *>(o);
    QTimer::singleShot(0, c, [c] { c->selectAll(); });
  }
  return QWidget::eventFilter(o, e);
}

void frmMapaSS::changeEvent(QEvent *e) {
  QWidget::changeEvent(e);
  // Brought to the front: the periods and establishments as they are now.
  if (e->type() == QEvent::ActivationChange && JanelaPrincipal::EmFrente(this))
    carregaEscolhas();
}

void frmMapaSS::repoe() {
  if (!m_preparado)
    return;
  m_preparado = false;
  BarraCria->hide();
  BarraExport->hide();
  defineEstado();
}

void frmMapaSS::defineEstado() {
  for (int i : {0, 1, 4})
    botao[i]->setEnabled(m_preparado);
  botao[3]->setEnabled(!m_preparado);
  TipoDR->setEnabled(m_preparado);
  for (QRadioButton *o : OptMapa)
    o->setEnabled(m_preparado);
  // The declaration file's choices and the document's wait for a preparation.
  for (const char *quadro : {"FrSM", "FrEscolha"})
    if (auto *q = findChild<QGroupBox *>(QLatin1String(quadro)))
      q->setEnabled(m_preparado);
}

FicheiroSS::Empresa frmMapaSS::empresa() const {
  const ClsAppContexto &app = ClsAppContexto::atual();
  // The currency as the window shows it when the file is written.
  const FicheiroSS::Moeda moeda = !anoEmEscudos()        ? FicheiroSS::Moeda::Euros
                                  : chkEuro->isChecked() ? FicheiroSS::Moeda::EscudosEmEuros
                                                         : FicheiroSS::Moeda::Escudos;
  return {app.AppEmpNSS(), app.AppEmpNCtr(), app.AppEmpresa(), Cls2004Ano::atual().Ano().toInt(), moeda};
}

void frmMapaSS::PrepararMapa() {
  if (!m_cn)
    return;
  if (EcrCombo[0]->currentIndex() < 0) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Tem de seleccionar o período."), Aviso, 1, 0, this);
    return;
  }
  // Ticked with none chosen would declare no establishment at all.
  if (ChkEstab->isChecked() && EcrCombo[1]->currentIndex() < 0) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Tem de seleccionar o estabelecimento."), Aviso, 1, 0, this);
    EcrCombo[1]->setFocus();
    return;
  }
  const int periodo = EcrCombo[0]->currentData().toInt();
  FicheiroSS::Filtro filtro;
  filtro.de = ContaInf->text();
  filtro.ate = ContaSup->text();
  if (ChkEstab->isChecked())
    filtro.codEstabelecimento = EcrCombo[1]->currentData().toString();
  QString erro;
  bool ok = false;
  {
    const Ampulheta a;
    BarraCria->setRange(0, 3);
    BarraCria->setValue(0);
    BarraExport->setRange(0, 1);
    BarraExport->setValue(0);
    BarraCria->show();
    BarraExport->show();
    BarraCria->repaint();
    ok = FicheiroSS::prepara(*m_cn, periodo, filtro, m_linhas, erro);
    BarraCria->setValue(1);
    // The work tables are made again, the file's totals with them: none until the file is written.
    ok = ok && FicheiroSS::guardaResumo(*m_cn, periodo, m_linhas, erro);
    m_totais.clear();
    BarraCria->setValue(2);
  }
  if (!ok) {
    BarraCria->hide();
    BarraExport->hide();
    QString m = QStringLiteral("Falha INESPERADA ao criar ficheiro de exportação.");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    return;
  }
  // The picker's code text: the period's number.
  m_textoPeriodo = EcrCombo[0]->currentText().section(QStringLiteral(" - "), 0, 0);
  // The default copy in the program folder. A refusal is told, and the copy of an earlier preparation goes with
  // it; the window is prepared all the same (another kind may be written, the documents shown).
  escreve(QDir(Sessao::atual().PastaPrograma()).filePath(UltimoFicheiro), true);
  BarraCria->hide();
  BarraExport->hide();
  m_preparado = true;
  defineEstado();
}

bool frmMapaSS::escreve(const QString &caminho, bool preparacao) {
  const int periodo = EcrCombo[0]->currentData().toInt();
  const FicheiroSS::Empresa e = empresa();
  m_nomeProposto = FicheiroSS::nomeProposto(e.nif, e.ano, periodo);
  QString erro, erroTotais;
  QStringList avisos;
  QList<FicheiroSS::Total> totais;
  FicheiroSS::Recusa recusa = FicheiroSS::Recusa::Nenhuma;
  bool gravado = false, totaisGuardados = true;
  {
    const Ampulheta a;
    // The rows read, one by one, on the bar shown while the file is written.
    const auto progresso = [this](int feitas, int total) {
      if (feitas == 0) {
        BarraExport->setRange(0, total);
        BarraExport->show();
      }
      BarraExport->setValue(feitas);
      BarraExport->repaint();
    };
    gravado = FicheiroSS::exporta(m_linhas, e, periodo, FicheiroSS::Tipo(TipoDR->currentIndex()), caminho, totais, erro,
                                  &recusa, &avisos, progresso);
    BarraExport->hide();
    if (gravado) {
      m_totais = totais;
      // The totals of the file as the listings of the period read them.
      totaisGuardados = FicheiroSS::guardaTotais(*m_cn, periodo, m_totais, erroTotais);
    } else {
      m_nomeProposto.clear();
      // A file refused past the company's numbers keeps the totals of the groups it closed (none when the file
      // could not be written). Refused on the company's numbers, the earlier totals stay.
      if (recusa != FicheiroSS::Recusa::Empresa) {
        m_totais = totais;
        totaisGuardados = FicheiroSS::guardaTotais(*m_cn, periodo, m_totais, erroTotais);
      }
      // The preparation's copy is the file of this period or none.
      if (preparacao)
        QFile::remove(caminho);
    }
  }
  if (!totaisGuardados) {
    QString m = QStringLiteral("Falha INESPERADA ao criar ficheiro de exportação.");
    CV2004RotinasBase::MostraErro(m, 0, 0, erroTotais);
  }
  if (!gravado && recusa == FicheiroSS::Recusa::Gravacao) {
    // The file itself could not be written: the error dialog, which logs it, with its precise reason.
    QString m = QStringLiteral("Falha INESPERADA ao criar ficheiro de exportação.");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
  } else if (!gravado) {
    CV2004RotinasBase::Mensagem(erro, recusa == FicheiroSS::Recusa::Classe ? Aviso : Exportacao, 1, 0, this);
  } else if (!avisos.isEmpty()) {
    CV2004RotinasBase::Mensagem(FicheiroSS::TextoAvisos(avisos), Aviso, 1, 0, this);
  }
  return gravado;
}

void frmMapaSS::GravarFicheiro() {
  if (!m_preparado)
    return;
  // The name the last run proposed, in the program folder: none after a run that did not write.
  QString caminho = QDir(Sessao::atual().PastaPrograma()).path() + QLatin1Char('/') + m_nomeProposto;
  QString tituloFicheiro, filtro = QStringLiteral("Formato Texto (*.txt)| *.txt");
  int indice = 1, opcoes = 0;
  if (!CV2004CommonDlg::DialogoGravar(caminho, tituloFicheiro, true, filtro, indice, QString(),
                                      QStringLiteral("Exportar para *.txt "), QStringLiteral("*.txt"), this, opcoes))
    return;
  if (!escreve(caminho, false))
    return;
  if (CV2004RotinasBase::Mensagem(QStringLiteral("Ficheiro criado com sucesso. Visualizar conteúdo do mesmo?"),
                                  QStringLiteral("Ficheiro Segurança Social"), 3, 0, this))
    VerFicheiro(caminho, this);
}

void frmMapaSS::guardaResponsavel() {
  const char *chaves[] = {"Resp", "Cargo", "Telef"};
  for (int i = 0; i < 3; ++i)
    AppSettings::SaveSetting(QStringLiteral("QVT2000"), seccaoResponsavel(), QString::fromLatin1(chaves[i]),
                             EcrTxt[i]->text());
}

std::shared_ptr<Report> frmMapaSS::CriaRosto() {
  if (!m_preparado)
    return nullptr;
  const ClsAppContexto &app = ClsAppContexto::atual();
  RostoSS::Dados d;
  d.empresa = app.AppEmpresa();
  d.morada = app.AppEmpMorada();
  d.codigoPostal = app.AppEmpCPostal();
  d.localidade = app.AppEmpLocal();
  d.telefone = app.AppEmpTelefone();
  d.actividade = app.AppEmpActividade();
  d.niss = app.AppEmpNSS();
  d.nif = app.AppEmpNCtr();
  d.ano = Cls2004Ano::atual().Ano().toInt();
  d.textoPeriodo = m_textoPeriodo;
  d.emissao = DTPicker1->date();
  d.responsavel = EcrTxt[0]->text();
  d.cargo = EcrTxt[1]->text();
  d.telefoneResponsavel = EcrTxt[2]->text();
  d.anoEmEscudos = anoEmEscudos();
  d.emEuros = EmEuros();
  // The configured rate format, the year's money format and the user's print margins.
  d.formatoPercentagem = ConfigBase::daSessao().PercentagemFormato();
  const QString moeda = Cls2004Ano::atual().FormatoMoeda().trimmed();
  if (!moeda.isEmpty())
    d.formatoPreco = moeda;
  const cls2004UserGab &u = cls2004UserGab::atual();
  d.margemEsquerda = qRound(u.LeftMargin());
  d.margemTopo = qRound(u.TopMargin());
  d.margemFundo = qRound(u.BottomMargin());
  // The rows the last file written left in the year database's work table, whichever window wrote it.
  return RostoSS::Cria(d, m_cn ? RostoSS::LinhasDoResumo(*m_cn) : QList<QVariantMap>());
}

void frmMapaSS::VisualizarMapa() {
  guardaResponsavel();
  const bool euros = !anoEmEscudos();
  DbConnection *cn = m_cn.get();
  if (OptMapa[1]->isChecked() || (OptMapa[2]->isChecked() && !euros)) {
    const int numero = OptMapa[1]->isChecked() ? (euros ? 95110 : 95101) : 95001;
    if (!listagem(numero, cn))
      CV2004RotinasBase::Mensagem(QStringLiteral("Tem de Configurar a Listagem Nº %1").arg(numero),
                                  CV2004RotinasBase::TituloMensagem(), 0, 0, this);
    return;
  }
  if (OptMapa[2]->isChecked()) {
    if (listagem(96010, cn))
      return;
    // The map file the program brings.
    JanelaPrincipal *principal = JanelaPrincipal::atual();
    QString mensagem = QStringLiteral("Mapa [S95] não existe...");
    if (!principal || !principal->AbrirFicheiroListagem(QStringLiteral("S95"), mensagem, cn))
      CV2004RotinasBase::Mensagem(mensagem, Aviso, 1, 0, this);
    return;
  }
  if (listagem(95210, cn))
    return;
  std::shared_ptr<Report> r = CriaRosto();
  if (!r)
    return;
  auto *w = new frm2004ArPreview;
  w->setAttribute(Qt::WA_DeleteOnClose);
  w->RunReport(r);
  w->show();
}

bool frmMapaSS::ImprimirListagem(int numero, bool mostraErro) {
  const Sessao &s = Sessao::atual();
  ContextoListagem ctx;
  ctx.utilizador = cls2004UserGab::atual().Codigo();
  ctx.ligacaoAno = s.LigacaoAno;
  ctx.tempos = {s.TempoLigacao, s.TempoComando};
  cls2023ListaVer entrada(ctx);
  Cls2004ListaParSql *parametros = nullptr;
  // Printed at once, over the window's connection: the period's work tables are of this connection only.
  if (entrada.MostrarListagem(this, numero, parametros, false, m_cn.get(), true))
    return true;
  if (mostraErro)
    CV2004RotinasBase::Mensagem(entrada.MsgErro(), Aviso, 1, 0, this);
  return false;
}

void frmMapaSS::ImprimirMapa() {
  guardaResponsavel();
  if (!OptMapa[0]->isChecked()) {
    ImprimirListagem(OptMapa[1]->isChecked() ? 95110 : 95010, true);
    return;
  }
  if (ImprimirListagem(95210, false))
    return;
  std::shared_ptr<Report> r = CriaRosto();
  if (!r)
    return;
  const ReportDocument doc = r->run();
  QPrinter printer(QPrinter::HighResolution);
  ReportPrinter::setUp(printer, doc);
  QString erro;
  if (!ReportPrinter::print(doc, printer, &erro)) {
    QString m = QStringLiteral("FALHA AO IMPRIMIR O MAPA");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
  }
}
