#include "frm2004Layout.h"

#include "TabelaVistas.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "core/cls2004ViewGrelha.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/DialogService.h"
#include "platform/widgets/cls2004Keyboard.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kTituloControlo = QStringLiteral("Controlo de Vistas");

// Selects the whole text whenever the box takes the focus.
class SelectAllEdit : public QLineEdit {
public:
  using QLineEdit::QLineEdit;

protected:
  void focusInEvent(QFocusEvent *e) override {
    QLineEdit::focusInEvent(e);
    QTimer::singleShot(0, this, &QLineEdit::selectAll);
  }
};
} // namespace

QString frm2004Layout::CodigoSistema() {
  return cls2004ViewGrelha::UtilizadorSistema().toUpper();
}

frm2004Layout::frm2004Layout(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frm2004Layout"));
  setWindowTitle(QStringLiteral(" Gestão de Vistas"));
  setModal(true);
  auto *caixa = new QVBoxLayout(this);
  auto *titulo = new QLabel(QStringLiteral("Gestão de Vistas da Grelha"), this);
  QFont f = titulo->font();
  f.setBold(true);
  titulo->setFont(f);
  caixa->addWidget(titulo);
  auto *moldura = new QGroupBox(QStringLiteral(" Nome da Vista "), this);
  auto *m = new QVBoxLayout(moldura);
  m->addWidget(new QLabel(QStringLiteral(" Nome da Vista"), moldura));
  txtVista = new SelectAllEdit(moldura);
  txtVista->setObjectName(QStringLiteral("txtVista"));
  txtVista->setMaxLength(20);
  m->addWidget(txtVista);
  chkDefault = new QCheckBox(QStringLiteral("Vista Principal"), moldura);
  chkDefault->setObjectName(QStringLiteral("chkDefault"));
  chkDefault->hide();
  m->addWidget(chkDefault);
  ChkVistaSYS = new QCheckBox(QStringLiteral("Passar a Vista do Sistema"), moldura);
  ChkVistaSYS->setObjectName(QStringLiteral("ChkVistaSYS"));
  ChkVistaSYS->hide();
  m->addWidget(ChkVistaSYS);
  caixa->addWidget(moldura);
  auto *botoes = new QHBoxLayout;
  const QString textos[4] = {QStringLiteral("&Actualizar"), QStringLiteral("&Eliminar"), QStringLiteral("&Nova"),
                             QStringLiteral("Cancelar")};
  for (int k = 0; k < 4; ++k) {
    botao[k] = new QPushButton(textos[k], this);
    botao[k]->setObjectName(QStringLiteral("botao_%1").arg(k));
    botao[k]->setAutoDefault(true);
    botoes->addWidget(botao[k]);
  }
  caixa->addLayout(botoes);
  connect(botao[0], &QPushButton::clicked, this, &frm2004Layout::actualizar);
  connect(botao[1], &QPushButton::clicked, this, &frm2004Layout::eliminar);
  connect(botao[2], &QPushButton::clicked, this, &frm2004Layout::nova);
  connect(botao[3], &QPushButton::clicked, this, &QDialog::reject);
  cls2004Keyboard::EnterComoTab(this);
}

frm2004Layout::~frm2004Layout() = default;

void frm2004Layout::setVistaSYS(bool on) {
  vistaSys_ = on;
  ChkVistaSYS->setChecked(false);
  ChkVistaSYS->setVisible(on);
}

bool frm2004Layout::VistaSYS() const {
  return vistaSys_;
}

void frm2004Layout::Carrega() {
  carregado_ = true;
  const QString utilizador = Sessao::atual().CodUtilizador.trimmed().toUpper();
  txtVista->setText(myObj ? myObj->currentText() : QString());
  idSeleccionado_ = myObj && myObj->currentIndex() >= 0 ? myObj->currentData().toInt() : 0;
  const int n = myObj ? myObj->count() : 0;
  if (n <= 1) {
    if (n == 0)
      botao[1]->setEnabled(false);
    if (idSeleccionado_ == 0)
      botao[0]->setEnabled(false);
    if (bFixa) {
      txtVista->setText(NomeVista);
      if (n == 1)
        botao[2]->setEnabled(false);
    }
  } else if (bFixa) {
    botao[2]->setEnabled(false);
  }
  if (bFixa) {
    txtVista->setReadOnly(true);
    txtVista->setEnabled(false);
    txtVista->setFocusPolicy(Qt::NoFocus);
  }
  if (LocalUser.trimmed().isEmpty())
    LocalUser = utilizador;

  const Sessao &s = Sessao::atual();
  QString erro;
  cn_ = DbConnection::open(AppStatus != 0 ? s.LigacaoPrincipal : s.LigacaoAno,
                           DbTimeouts{s.TempoLigacao, s.TempoComando}, &erro);
  if (cn_) {
    QString base;
    if (Dono)
      base = Dono->property("BaseDados").toString().trimmed();
    tabela_ = std::make_unique<TabelaVistas>(*cn_, base);
  }
  if (!cn_) {
    QString msg = QStringLiteral("FALHA AO ABRIR A TABELA DE VISTAS");
    CV2004RotinasBase::MostraErro(msg, 0, 0, erro);
  }
  // The main-view mark follows the logged-in user, whoever owns the views listed.
  chkDefault->setChecked(ligado() && tabela_->ePrincipal(idSeleccionado_, utilizador));
  chkDefault->setVisible(!bFixa && utilizador != CodigoSistema());
}

bool frm2004Layout::ligado() {
  return cn_ && tabela_ && !tabela_->nome().isEmpty();
}

bool frm2004Layout::GravaVista(bool bNova) {
  if (!ligado() || !myGrelha)
    return false;
  if (myObj && !myObj->isEnabled())
    myObj->setEnabled(true);
  TabelaVistas::Registo r;
  r.IdForm = myIdForm_;
  r.TxtLayout = myGrelha->layoutString();
  r.DescLayout = txtVista->text();
  r.CodUsr = ChkVistaSYS->isChecked() ? CodigoSistema() : LocalUser.trimmed();
  r.UsoLayout = Uso;
  r.PrivLayout = chkDefault->isChecked() ? 1 : 0;
  if (bNova) {
    const int id = tabela_->insere(r);
    if (id <= 0) {
      QString msg = QStringLiteral("FALHA AO GRAVAR A VISTA");
      CV2004RotinasBase::MostraErro(msg, 0, 0, tabela_->ultimoErro());
      return false;
    }
    idSeleccionado_ = id;
    return true;
  }
  return tabela_->actualiza(idSeleccionado_, ChkVistaSYS->isChecked() ? QString() : LocalUser.trimmed(), r);
}

void frm2004Layout::CarregaVistas() {
  if (!myObj || !ligado())
    return;
  const auto vistas = tabela_->lista(myIdForm_, Uso, LocalUser.trimmed(), CodigoSistema());
  if (vistas.isEmpty()) {
    // Emptied in the window's sight: its change handler hears the selection go.
    myObj->clear();
    myObj->setEnabled(false);
    myObj->setEditText(QString());
    return;
  }
  myObj->blockSignals(true);
  myObj->clear();
  for (const auto &v : vistas)
    myObj->addItem(v.DescLayout, v.IdLayout);
  myObj->setCurrentIndex(-1);
  myObj->blockSignals(false);
  myObj->setEnabled(true);
  myObj->setCurrentIndex(0);
}

bool frm2004Layout::nomeVazio() {
  if (!txtVista->text().trimmed().isEmpty())
    return false;
  CV2004RotinasBase::Mensagem(QStringLiteral("Designação da vista não preenchida..."),
                              QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 4, 0, nullptr);
  txtVista->setFocus(Qt::OtherFocusReason);
  return true;
}

void frm2004Layout::nova() {
  if (nomeVazio())
    return;
  if (GravaVista(true)) {
    CarregaVistas();
    if (myObj) {
      const int e = myObj->findText(txtVista->text(), Qt::MatchExactly);
      if (e >= 0)
        myObj->setCurrentIndex(e);
    }
  }
  accept();
}

void frm2004Layout::actualizar() {
  if (idSeleccionado_ <= 0) {
    accept();
    return;
  }
  if (nomeVazio())
    return;
  if (!GravaVista(false)) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Não Pode Actualizar! Vista do Sistema."), kTituloControlo, 1, 0, this);
    accept();
    return;
  }
  CarregaVistas();
  if (myObj) {
    const int e = myObj->findData(idSeleccionado_);
    if (e >= 0)
      myObj->setCurrentIndex(e);
  }
  accept();
}

void frm2004Layout::eliminar() {
  const int n = ligado() ? tabela_->elimina(idSeleccionado_, LocalUser.trimmed()) : -1;
  if (n != 1) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Não Pode Eliminar! Vista do Sistema."), kTituloControlo, 1, 0, this);
    accept();
    return;
  }
  CarregaVistas();
  accept();
}

void frm2004Layout::done(int r) {
  LocalUser.clear();
  AppStatus = 0;
  tabela_.reset();
  cn_.reset();
  QDialog::done(r);
}

void frm2004Layout::showEvent(QShowEvent *event) {
  if (!carregado_)
    Carrega();
  QDialog::showEvent(event);
  DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
}

void frm2004Layout::changeEvent(QEvent *event) {
  QDialog::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    DialogService::setCurrentHelpFile(Sessao::atual().AjudaGeral);
}
