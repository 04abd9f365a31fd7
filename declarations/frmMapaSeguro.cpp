/*
 * Lets the clerk write one month's remuneration file for an insurance policy with a single
 * command. The constructor opens the window's own year connection, builds the controls and ties
 * both the GRAVAR key and the large button to PrepararEGravar, which checks the choices, gathers
 * the rows, asks for a path and exports. carregaEscolhas fills the two lists, at construction and
 * again when the window is activated in front, and m_apolice carries the chosen policy's id across
 * those reloads. Without a connection the window still opens, but carregaEscolhas fills nothing
 * and the command returns false.
 */
#include "frmMapaSeguro.h"

#include "FicheiroSeguradora.h"
#include "core/ArrumacaoJanela.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/JanelaPrincipal.h"
#include "forms/RegistoJanelas.h"
#include "frmMapaSS.h"
#include "platform/db/DbConnection.h"
#include "platform/widgets/cls2004Keyboard.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSqlQuery>
#include <QStyle>
#include <QToolBar>
#include <QVBoxLayout>

#include <algorithm>

namespace {
const QString Titulo = QStringLiteral("Criar Ficheiro p/ Seguradora");
const QString Exportacao = QStringLiteral("Exportação de Mapa");
// The caption of the notice of a remuneration the file does not take.
const QString Empresa = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
// The policy's codes beside its id, the item's data.
constexpr int PapelSeguradora = Qt::UserRole + 1;
// These roles start above Qt::UserRole because that one already holds the policy's id, which
// currentData and findData read by default.
constexpr int PapelApolice = Qt::UserRole + 2;
} // namespace

frmMapaSeguro::frmMapaSeguro(QWidget *parent) : QWidget(parent) {
  setObjectName(QString::fromLatin1(Classe));
  setWindowTitle(Titulo);
  setAttribute(Qt::WA_DeleteOnClose);
  // Enter moves to the next field; Escape to "&Fechar".
  cls2004Keyboard::EnterComoTab(this);
  // May be null: carregaEscolhas and PrepararEGravar both test it before use.
  m_cn = frmMapaSS::LigacaoAno();
  auto *janela = new QVBoxLayout(this);
  // GRAVAR runs the command; IMPRIMIR and HELP have no action here.
  TBar = frmMapaSS::CriaBarra(this, {{"GRAVAR", "Ver último ficheiro gerado"}, {"IMPRIMIR", "Imprimir"}});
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
  auto *regime = new QGroupBox(QStringLiteral("Regime "), this);
  regime->setObjectName(QStringLiteral("Frame3"));
  auto *lr = new QGridLayout(regime);
  lr->addWidget(new QLabel(QStringLiteral("  Dados processar ficheiro"), regime), 0, 0, 1, 2);
  const char *legendas[] = {" Periodo :", " Apólice :"};
  // Row 0 holds the heading, so list i goes to row 1 + i: the period to row 1, the policy to row
  // 2.
  for (int i = 0; i < 2; ++i) {
    EcrCombo[i] = new QComboBox(regime);
    EcrCombo[i]->setObjectName(QStringLiteral("EcrCombo_%1").arg(i));
    lr->addWidget(new QLabel(QString::fromUtf8(legendas[i]), regime), 1 + i, 0);
    lr->addWidget(EcrCombo[i], 1 + i, 1);
  }
  botao[1] = new QPushButton(QStringLiteral("Preparar e Gravar Ficheiro em Suporte Magnético"), regime);
  lr->addWidget(botao[1], 3, 0, 1, 2);
  // The progress of the preparation and of the file, shown only while they run.
  BarraCria = new QProgressBar(regime);
  BarraCria->setObjectName(QStringLiteral("BarraCria"));
  BarraExport = new QProgressBar(regime);
  BarraExport->setObjectName(QStringLiteral("BarraExport"));
  for (QProgressBar *b : {BarraCria, BarraExport}) {
    b->setTextVisible(false);
    b->hide();
  }
  lr->addWidget(BarraCria, 4, 0, 1, 2);
  lr->addWidget(BarraExport, 5, 0, 1, 2);
  raiz->addWidget(regime);
  auto *teclas = new QHBoxLayout;
  // The window's picture, a decoration.
  auto *imagem = new QLabel(this);
  imagem->setObjectName(QStringLiteral("Image2"));
  imagem->setPixmap(style()->standardIcon(QStyle::SP_DriveFDIcon).pixmap(32, 32));
  teclas->addWidget(imagem);
  teclas->addStretch(1);
  botao[0] = new QPushButton(QStringLiteral("&Fechar"), this);
  teclas->addWidget(botao[0]);
  raiz->addLayout(teclas);
  for (int i = 0; i < 2; ++i) {
    botao[i]->setObjectName(QStringLiteral("botao_%1").arg(i));
    botao[i]->setAutoDefault(false);
  }
  carregaEscolhas();
  // The clerk's policy, by its id.
  connect(EcrCombo[1], &QComboBox::currentIndexChanged, this, [this](int i) {
    // An index of -1 carries no policy, so the remembered id stays as it was.
    if (i >= 0)
      m_apolice = EcrCombo[1]->itemData(i);
  });
  connect(botao[1], &QPushButton::clicked, this, &frmMapaSeguro::PrepararEGravar);
  // Inside the main window the parent is the QMdiSubWindow around this widget, so the close goes
  // to that frame; standing alone, the window closes itself.
  const auto fecha = [this] {
    (parentWidget() && parentWidget()->inherits("QMdiSubWindow") ? parentWidget() : static_cast<QWidget *>(this))
        ->close();
  };
  connect(botao[0], &QPushButton::clicked, this, fecha);
  connect(Tecla(QStringLiteral("SAIR")), &QAction::triggered, this, fecha);
  connect(Tecla(QStringLiteral("GRAVAR")), &QAction::triggered, this, &frmMapaSeguro::PrepararEGravar);
  ArrumacaoJanela::AoPrimeiroMostrar(this, [this] { frmMapaSS::PosicionaNaArea(this, TBar, FrForm); });
}

// Defined here, where DbConnection is a complete type, because the unique_ptr member needs that to
// delete it.
frmMapaSeguro::~frmMapaSeguro() = default;

void frmMapaSeguro::carregaEscolhas() {
  if (!m_cn)
    return;
  DbConnection &cn = *m_cn;
  frmMapaSS::Recarrega(EcrCombo[0], [&cn](QComboBox *c) { frmMapaSS::CarregaPeriodos(cn, c); });
  // The policies with their codes as they are now; the clerk's choice is kept by its id, whatever its codes
  // became. None until the clerk picks one; a policy gone leaves no choice, so the command asks for one and never
  // writes another policy's file.
  QComboBox *c = EcrCombo[1];
  // Needed because a combo box selects its first item when one is added to an empty list: the
  // signal would put that policy's id in m_apolice and lose the clerk's choice.
  const QSignalBlocker bloqueio(c);
  c->clear();
  QSqlQuery a;
  if (cn.query(a, QStringLiteral("SELECT IdSeguradora, DescSeguradora, CNSeguradora, APSeguradora FROM Seguradora "
                                 "ORDER BY CodSeguradora")))
    while (a.next()) {
      c->addItem(a.value(1).toString().trimmed(), a.value(0));
      c->setItemData(c->count() - 1, a.value(2).toString().trimmed(), PapelSeguradora);
      c->setItemData(c->count() - 1, a.value(3).toString().trimmed(), PapelApolice);
    }
  // With id 7 remembered and ids 3, 7 and 9 listed, index 1 is chosen; if 7 is gone, findData
  // gives -1. m_apolice is not cleared, so a policy that comes back is chosen again.
  c->setCurrentIndex(m_apolice.isValid() ? c->findData(m_apolice) : -1);
}

void frmMapaSeguro::changeEvent(QEvent *e) {
  QWidget::changeEvent(e);
  // ActivationChange is sent when a window gains activation and also when it loses it, hence the
  // second test.
  if (e->type() == QEvent::ActivationChange && JanelaPrincipal::EmFrente(this))
    carregaEscolhas();
}

QAction *frmMapaSeguro::Tecla(const QString &chave) const {
  return TBar->findChild<QAction *>(chave);
}

void frmMapaSeguro::keyPressEvent(QKeyEvent *e) {
  // Escape only moves the focus to Close; leaving takes a further key or click.
  if (e->key() == Qt::Key_Escape) {
    botao[0]->setFocus();
    e->accept();
    return;
  }
  QWidget::keyPressEvent(e);
}

void frmMapaSeguro::Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe),
                          [](QWidget *pai) -> QWidget * { return new frmMapaSeguro(pai); });
}

// Returns false at the first check that fails, and also, without a message, when there is no
// connection or the clerk cancels the save dialog.
bool frmMapaSeguro::PrepararEGravar() {
  if (!m_cn)
    return false;
  if (EcrCombo[0]->currentIndex() < 0) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Tem de indicar o período das remunerações"), Titulo, 4, 0, this);
    EcrCombo[1]->setFocus();
    return false;
  }
  if (EcrCombo[1]->currentIndex() < 0) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Tem de indicar a apólice do seguro."), Titulo, 4, 0, this);
    EcrCombo[1]->setFocus();
    return false;
  }
  const int escolhida = EcrCombo[1]->currentIndex();
  // The codes come from the chosen item, so they are those read at the last reload of the list.
  const FicheiroSeguradora::Apolice apolice{EcrCombo[1]->itemData(escolhida, PapelSeguradora).toString(),
                                            EcrCombo[1]->itemData(escolhida, PapelApolice).toString()};
  QString erro;
  if (!FicheiroSeguradora::verificaApolice(apolice, erro)) {
    CV2004RotinasBase::Mensagem(erro, Titulo, 4, 0, this);
    EcrCombo[1]->setFocus();
    return false;
  }
  // The chosen period and policy as the numbers the preparation takes: anything else ends the command.
  bool periodoLido = false, apoliceLida = false;
  const int periodo = EcrCombo[0]->currentData().toInt(&periodoLido);
  const int idSeguradora = EcrCombo[1]->currentData().toInt(&apoliceLida);
  if (!periodoLido || !apoliceLida) {
    erro = QLatin1String(FicheiroSeguradora::FalhaValores);
    CV2004RotinasBase::MostraErro(erro);
    return false;
  }
  // The chosen period carries no year, so the program's current year serves both the file name and
  // the export.
  const int ano = Cls2004Ano::atual().Ano().toInt();
  QList<FicheiroSeguradora::Linha> linhas;
  bool preparado = false;
  {
    // The hourglass and both bars while the rows are gathered.
    QApplication::setOverrideCursor(Qt::WaitCursor);
    // A range of 0 to 0 would turn the bar into Qt's moving busy indicator; 0 to 1 keeps it still.
    BarraCria->setRange(0, 1);
    for (QProgressBar *b : {BarraCria, BarraExport}) {
      b->setValue(0);
      b->show();
    }
    // The result is kept instead of returned at once, so that the bars and the cursor are put back
    // before any message: each override cursor needs its own restore.
    preparado = FicheiroSeguradora::prepara(*m_cn, periodo, idSeguradora, linhas, erro);
    BarraCria->hide();
    BarraExport->hide();
    QApplication::restoreOverrideCursor();
  }
  if (!preparado) {
    CV2004RotinasBase::MostraErro(erro);
    return false;
  }
  // Goes into the dialog as the proposed path and comes out as the one the clerk chose, which the
  // export and the viewer then use.
  QString caminho =
      QDir(Sessao::atual().PastaPrograma()).filePath(FicheiroSeguradora::nomeProposto(apolice, ano, periodo));
  QString tituloFicheiro, filtro = QStringLiteral("Formato Texto (*.EUR)| *.EUR");
  int indice = 1, opcoes = 0;
  if (!CV2004CommonDlg::DialogoGravar(caminho, tituloFicheiro, true, filtro, indice, QString(),
                                      QStringLiteral("Exportar para *.eur "), QStringLiteral("*.eur"), this, opcoes))
    return false;
  const ClsAppContexto &app = ClsAppContexto::atual();
  FicheiroSeguradora::Falha falha = FicheiroSeguradora::Falha::Nenhuma;
  // 120 rows give a range of 0 to 120, one step each; an empty list gives 0 to 1, since 0 to 0
  // would show the busy indicator.
  BarraExport->setRange(0, int(std::max<qsizetype>(linhas.size(), 1)));
  BarraExport->setValue(0);
  BarraExport->show();
  // One step of the export bar for every row read.
  const bool escrito =
      FicheiroSeguradora::exporta(linhas, {app.AppEmpNSS(), app.AppEmpNCtr(), app.AppEmpresa(), ano}, apolice, periodo,
                                  caminho, erro, &falha, [this](int lidas) { BarraExport->setValue(lidas); });
  BarraExport->hide();
  if (!escrito) {
    if (falha == FicheiroSeguradora::Falha::Gravacao) {
      // The file itself could not be written: the error dialog, which logs it, with its precise reason.
      QString m = QStringLiteral("Falha INESPERADA ao criar ficheiro de exportação.");
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    } else {
      // Falha::Classe takes the Empresa caption; the other refusals that are not Gravacao take
      // "Exportação de Mapa".
      CV2004RotinasBase::Mensagem(erro, falha == FicheiroSeguradora::Falha::Classe ? Empresa : Exportacao, 1, 0, this);
    }
    return false;
  }
  if (CV2004RotinasBase::Mensagem(QStringLiteral("Ficheiro criado com sucesso. Visualizar conteúdo do mesmo?"), Titulo,
                                  3, 0, this))
    frmMapaSS::VerFicheiro(caminho, this);
  // The result speaks of the file only: it is true whether or not the clerk looks at the content.
  return true;
}
