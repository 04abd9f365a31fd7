#include "frmLogin.h"
#include "platform/widgets/CaixaData.h"

#include "Cls2004Ano.h"
#include "ClsAppContexto.h"
#include "Utilizadores.h"
#include "cls2004ControloAnos.h"
#include "cls2004UserGab.h"
#include "clsMasterLog.h"
#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "frm2004ODBC.h"
#include "frmLogo.h"
#include "platform/db/DbConnection.h"
#include "platform/widgets/cls2004Keyboard.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QDateEdit>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QResizeEvent>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QVBoxLayout>

namespace {
const QString kTitulo = QStringLiteral("Controlo de Acesso");

QDate dataDaCaixa(const QString &t) {
  return QDate(t.mid(6, 4).toInt(), t.mid(3, 2).toInt(), t.mid(0, 2).toInt());
}
} // namespace

frmLogin::frmLogin(QWidget *parent) : QDialog(parent) {
  setObjectName(QStringLiteral("frmLogin"));
  setWindowTitle(QStringLiteral("Entrada"));
  // Each log-in starts from a fresh context: nothing of the previous session's
  // company stays in it.
  ClsAppContexto::repor();
  ClsAppContexto::atual().setAppID(4);

  montaFundo(parent);

  lblTitulo = new QLabel(this);
  lblTitulo->setObjectName(QStringLiteral("lblTitulo"));
  lblAviso = new QLabel(this);
  lblAviso->setObjectName(QStringLiteral("lblAviso"));
  lblAviso->setWordWrap(true);

  const char *legendas[4] = {"&Utilizador :", "Senha :", "&Data :", "&Ano :"};
  for (int i = 0; i < 4; ++i) {
    lblLabels[i] = new QLabel(QString::fromUtf8(legendas[i]), this);
    lblLabels[i]->setObjectName(QStringLiteral("lblLabels_%1").arg(i));
  }
  lblEmp = new QLabel(QStringLiteral("&Empresa :"), this);
  lblEmp->setObjectName(QStringLiteral("lblEmp"));
  ComboEmp = new QComboBox(this);
  ComboEmp->setObjectName(QStringLiteral("ComboEmp"));
  txtUsername = new QLineEdit(this);
  txtUsername->setObjectName(QStringLiteral("txtUsername"));
  txtPassword = CaixaSenha(QStringLiteral("txtPassword"), this);
  txtData = new QLineEdit(this);
  txtData->setObjectName(QStringLiteral("txtData"));
  txtData->setInputMask(QStringLiteral("99-99-9999;_"));
  // Wide enough for the whole date: the layout would otherwise squeeze it.
  txtData->setMinimumWidth(txtData->fontMetrics().horizontalAdvance(QStringLiteral("00-00-00000")) + 16);
  DTPicker1 = new CaixaData(*Sessao::atual().relogio, this);
  DTPicker1->setObjectName(QStringLiteral("DTPicker1"));
  DTPicker1->setCalendarPopup(true);
  DTPicker1->setDisplayFormat(CaixaData::Formato());
  ComboAno = new QComboBox(this);
  ComboAno->setObjectName(QStringLiteral("ComboAno"));
  // Enter in the fields moves on to the next one and, from the year list, to
  // "Entrar"; there Enter presses it, so the log-in is done from the keyboard.
  cmdOK = Tecla(QStringLiteral("Entrar"), QStringLiteral("cmdOK"), true, this);
  cmdCancel = Tecla(QStringLiteral("Sair"), QStringLiteral("cmdCancel"), false, this);
  lbMensErro = new QLabel(this);
  lbMensErro->setObjectName(QStringLiteral("lbMensErro"));
  lbMensErro->setWordWrap(true);

  lblLabels[0]->setBuddy(txtUsername);
  lblLabels[1]->setBuddy(txtPassword);
  lblLabels[2]->setBuddy(txtData);
  lblLabels[3]->setBuddy(ComboAno);
  lblEmp->setBuddy(ComboEmp);

  auto *campos = new QGridLayout;
  campos->addWidget(lblEmp, 0, 0);
  campos->addWidget(ComboEmp, 0, 1, 1, 2);
  campos->addWidget(lblLabels[0], 1, 0);
  campos->addWidget(txtUsername, 1, 1, 1, 2);
  campos->addWidget(lblLabels[1], 2, 0);
  campos->addWidget(txtPassword, 2, 1, 1, 2);
  campos->addWidget(lblLabels[2], 3, 0);
  campos->addWidget(txtData, 3, 1);
  campos->addWidget(DTPicker1, 3, 2);
  campos->addWidget(lblLabels[3], 4, 0);
  campos->addWidget(ComboAno, 4, 1, 1, 2);
  auto *botoes = new QVBoxLayout;
  botoes->addWidget(cmdOK, 1);
  botoes->addSpacing(4);
  botoes->addWidget(cmdCancel, 1);
  auto *corpo = new QHBoxLayout;
  corpo->addLayout(campos, 1);
  corpo->addLayout(botoes);
  auto *cabeca = new QHBoxLayout;
  cabeca->addWidget(Image1);
  cabeca->addWidget(lblTitulo, 1);
  auto *tudo = new QVBoxLayout(this);
  tudo->addLayout(cabeca);
  tudo->addWidget(lbMensErro);
  tudo->addLayout(corpo);
  tudo->addWidget(lblAviso);

  Timer1 = new QTimer(this);
  Timer1->setObjectName(QStringLiteral("Timer1"));
  Timer1->setInterval(250);
  Timer1->setSingleShot(true);
  connect(Timer1, &QTimer::timeout, this, &frmLogin::arranque);
  connect(cmdOK, &QPushButton::clicked, this, &frmLogin::entrar);
  connect(cmdCancel, &QPushButton::clicked, this, &frmLogin::sair);
  connect(ComboEmp, &QComboBox::currentIndexChanged, this, &frmLogin::empresaMudou);
  // The date chosen in the calendar goes to the date box, which takes the focus back.
  const auto escolhida = [this](const QDate &d) {
    txtData->setText(d.toString(QStringLiteral("dd-MM-yyyy")));
    txtData->setFocus();
  };
  connect(DTPicker1->calendarWidget(), &QCalendarWidget::clicked, this, escolhida);
  connect(DTPicker1->calendarWidget(), &QCalendarWidget::activated, this, escolhida);
  DTPicker1->installEventFilter(this);
  connect(txtData, &QLineEdit::editingFinished, this, [this] { validaData(); });
  txtData->installEventFilter(this);
  txtUsername->installEventFilter(this);
  txtPassword->installEventFilter(this);
  cls2004Keyboard::EnterComoTab(this);

  defineEstado(Estado::Iniciando);
}

void frmLogin::montaFundo(QWidget *parent) {
  // The background is the main window's picture of the workstation's theme,
  // stretched over the whole window behind the fields.
  imgFundo = new QLabel(this);
  imgFundo->setObjectName(QStringLiteral("imgFundo"));
  imgFundo->setScaledContents(true);
  imgFundo->setAttribute(Qt::WA_TransparentForMouseEvents);
  if (parent)
    if (const auto *logo = parent->findChild<frmLogo *>())
      if (const QLabel *fundo = logo->fundo(Sessao::atual().TemaFundo))
        imgFundo->setPixmap(fundo->pixmap());
  imgFundo->lower();
  // A click on the logo brings the main window to the top left corner.
  Image1 = new QLabel(this);
  Image1->setObjectName(QStringLiteral("Image1"));
  Image1->setPixmap(style()->standardIcon(QStyle::SP_ComputerIcon).pixmap(32, 32));
  Image1->setCursor(Qt::PointingHandCursor);
  Image1->installEventFilter(this);
}

QLineEdit *frmLogin::CaixaSenha(const QString &nome, QWidget *pai) {
  auto *caixa = new QLineEdit(pai);
  caixa->setObjectName(nome);
  caixa->setEchoMode(QLineEdit::Password);
  return caixa;
}

QPushButton *frmLogin::Tecla(const QString &legenda, const QString &nome, bool autoDefault, QWidget *pai) {
  auto *tecla = new QPushButton(legenda, pai);
  tecla->setObjectName(nome);
  tecla->setAutoDefault(autoDefault);
  return tecla;
}

frmLogin::~frmLogin() {
  // Destroying the window takes the focus from the date box, which then
  // reports the end of its editing: by then this object is half gone, so the
  // box must no longer reach it.
  txtData->disconnect(this);
}

void frmLogin::showEvent(QShowEvent *event) {
  QDialog::showEvent(event);
  if (!m_arrancou) {
    m_arrancou = true;
    Timer1->start();
  }
}

void frmLogin::resizeEvent(QResizeEvent *event) {
  QDialog::resizeEvent(event);
  imgFundo->setGeometry(rect());
  imgFundo->lower();
}

bool frmLogin::eventFilter(QObject *obj, QEvent *event) {
  if (obj == Image1 && event->type() == QEvent::MouseButtonRelease) {
    if (parentWidget())
      parentWidget()->window()->move(0, 0);
    return true;
  }
  if (event->type() == QEvent::FocusIn && (obj == txtUsername || obj == txtPassword)) {
    QTimer::singleShot(0, static_cast<QLineEdit *>(obj), &QLineEdit::selectAll);
  } else if (obj == txtData && event->type() == QEvent::FocusIn) {
    QTimer::singleShot(0, txtData, [this] { txtData->setCursorPosition(0); });
  } else if (obj == txtData && event->type() == QEvent::FocusOut) {
    // A date whose mask is not filled in gets no editingFinished: it is checked as it leaves.
    if (txtData->hasAcceptableInput() || validaData())
      dataPerdeFoco();
  } else if (obj == DTPicker1 && event->type() == QEvent::FocusIn) {
    // The calendar opens on the date typed in the box.
    const QDate d = dataDaCaixa(txtData->text());
    if (d.isValid())
      DTPicker1->setDate(d);
  }
  return QDialog::eventFilter(obj, event);
}

void frmLogin::defineEstado(Estado e, const QString &mensagem) {
  m_estado = e;
  const bool pronto = e == Estado::Pronto;
  lbMensErro->setVisible(e == Estado::Erro);
  if (e == Estado::Erro)
    lbMensErro->setText(mensagem);
  for (QWidget *w :
       {static_cast<QWidget *>(txtUsername), static_cast<QWidget *>(txtPassword), static_cast<QWidget *>(txtData),
        static_cast<QWidget *>(DTPicker1), static_cast<QWidget *>(ComboAno), static_cast<QWidget *>(lblLabels[0]),
        static_cast<QWidget *>(lblLabels[1]), static_cast<QWidget *>(lblLabels[2]),
        static_cast<QWidget *>(lblLabels[3]), static_cast<QWidget *>(ComboEmp), static_cast<QWidget *>(lblEmp)})
    w->setVisible(pronto);
  cmdOK->setVisible(pronto);
  cmdOK->setEnabled(pronto);
  if (pronto)
    cmdOK->setText(QStringLiteral("&Entrar"));
  cmdCancel->setVisible(e != Estado::Iniciando);
}

void frmLogin::fecha(bool resultado) {
  m_ok = resultado;
  if (resultado)
    accept();
  else
    reject();
}

void frmLogin::sair() {
  fecha(false);
}

void frmLogin::arranque() {
  Timer1->stop();
  const ClsAppContexto &ctx = ClsAppContexto::atual();
  lblTitulo->setText(QStringLiteral("%1 - Versão %2.%3.%4")
                         .arg(ctx.AppTitulo().isEmpty() ? Sessao::atual().TituloAplicacao : ctx.AppTitulo())
                         .arg(ClsAppContexto::VersaoMaior)
                         .arg(ClsAppContexto::VersaoMenor)
                         .arg(ClsAppContexto::VersaoRevisao));
  lblAviso->setText(QStringLiteral("Programa protegido pela lei dos direitos de autor. Distribuído nos termos da "
                                   "licença GPL-3.0 ou posterior."));
  // The connection window opens the main database, inside this window against
  // its right edge; a failure stays there with its reason until the user confirms.
  {
    constexpr int twips = 15; // per pixel
    frm2004ODBC ligacao(this);
    const QPoint canto = mapToGlobal(QPoint(width(), height() / 3));
    ligacao.myLeft = canto.x() * twips;
    ligacao.myTop = canto.y() * twips;
    ligacao.exec();
    if (!ligacao.bOk()) {
      fecha(false);
      return;
    }
    m_cn = ligacao.AdoCn();
  }
  m_log = std::make_unique<clsMasterLog>();
  m_log->setAdoCn(m_cn.get());
  m_anos = std::make_unique<cls2004ControloAnos>();
  m_anos->setAdoCn(m_cn.get());
  m_anos->setAno(&Cls2004Ano::atual());
  m_anos->setUser(&cls2004UserGab::atual());
  m_anos->setComboAno(ComboAno);
  txtData->setText(Sessao::atual().relogio->hoje().toString(QStringLiteral("dd-MM-yyyy")));
  {
    const QSignalBlocker bloqueia(DTPicker1);
    DTPicker1->setDate(Sessao::atual().relogio->hoje());
  }
  preparaLigacao();
}

void frmLogin::preparaLigacao() {
  Sessao &s = Sessao::atual();
  // The engine kind comes from the provider of the main connection string.
  s.MotorSQL.Iniciar(m_cn->dialect().engineKind());
  ClsAppContexto::atual().setMotor(&s.MotorSQL);
  {
    const QSignalBlocker bloqueia(ComboEmp);
    ComboEmp->clear();
    QSqlQuery q;
    if (m_cn->query(q, QStringLiteral("SELECT IdEmp, CodEmp, NomeEmp FROM Empresas WHERE ActivaEmp = 1 ORDER BY "
                                      "CodEmp")))
      while (q.next())
        ComboEmp->addItem(q.value(1).toString().trimmed() + QStringLiteral("  ") + q.value(2).toString().trimmed(),
                          q.value(0).toInt());
    ComboEmp->setCurrentIndex(-1);
  }
  Cls2004Ano::atual().setAno(QStringLiteral("%1").arg(s.relogio->hoje().year(), 4, 10, QLatin1Char('0')));
  // The first company is offered at once, as the list's first row.
  if (ComboEmp->count() > 0)
    ComboEmp->setCurrentIndex(0);
  else
    m_anos->InicializarCombo();
  defineEstado(Estado::Pronto);
  ComboEmp->setFocus();
}

void frmLogin::empresaMudou() {
  if (!m_anos)
    return;
  m_anos->setEmpresaID(ComboEmp->currentIndex() < 0 ? 0 : ComboEmp->currentData().toInt());
  m_anos->InicializarCombo();
}

bool frmLogin::validaData() {
  // As shown: a part not filled in keeps its blanks.
  QString t = txtData->displayText();
  if (CV2004RotinasBase::ValidaData(t, Sessao::atual().relogio->hoje()))
    return true;
  // The wrong parts mended; the focus stays in the box.
  txtData->setText(t);
  QTimer::singleShot(0, txtData, [this] { txtData->setFocus(); });
  return false;
}

void frmLogin::dataPerdeFoco() {
  const QDate d = dataDaCaixa(txtData->text());
  if (!d.isValid())
    return;
  Sessao::atual().DataTrabalho = d;
  const QString ano = QString::number(d.year());
  for (int i = 1; i < ComboAno->count(); ++i) {
    if (ComboAno->itemText(i).left(4) == ano) {
      ComboAno->setCurrentIndex(i);
      return;
    }
  }
  ComboAno->setCurrentIndex(0);
}

bool frmLogin::verificaUtilizador(bool &erroInesperado) {
  const Utilizadores::Verificacao v = Utilizadores::VerificaUtilizador(*m_cn, txtUsername->text(), txtPassword->text());
  erroInesperado = v.resposta == Utilizadores::Verificacao::Falhou;
  const Utilizadores::Identidade &i = v.utilizador;
  cls2004UserGab &u = cls2004UserGab::atual();
  if (v.resposta == Utilizadores::Verificacao::Aceite) {
    Utilizadores::AssumeIdentidade(u, i);
  } else {
    // A refused user stays in the session as far as the check read him; with
    // the log-in refused none of it is used.
    if (v.codigoLido)
      u.setCodigo(i.codigo);
    if (!v.senhaCerta)
      return false;
    u.setnome(i.nome);
    if (v.nivelValido)
      u.RegistarPermissao(i.nivel);
    u.setUserID(v.nivelValido ? i.id : 0);
  }
  // The print margins, once the password proved right, whatever the answer.
  u.setBottomMargin(i.margemBaixo);
  u.setLeftMargin(i.margemEsquerda);
  u.setRightMargin(i.margemDireita);
  u.setTopMargin(i.margemTopo);
  return v.resposta == Utilizadores::Verificacao::Aceite;
}

void frmLogin::entrar() {
  m_ok = false;
  if (!m_cn || m_estado != Estado::Pronto)
    return;
  bool inesperado = false;
  const bool valido = verificaUtilizador(inesperado);
  if (inesperado) {
    defineEstado(Estado::Erro, QStringLiteral("Problemas de Acesso à tabela de utilizadores."));
    cmdCancel->setFocus();
    return;
  }
  if (!valido) {
    ++m_tentativas;
    if (m_tentativas >= 3) {
      CV2004RotinasBase::Mensagem(QStringLiteral("Esgotou o número de tentativas."), kTitulo, 1, 0, this);
      fecha(false);
      return;
    }
    defineEstado(Estado::Pronto);
    CV2004RotinasBase::Mensagem(QStringLiteral("Utilizador inválido!"), kTitulo, 4, 0, this);
    txtUsername->setFocus();
    return;
  }

  Sessao &s = Sessao::atual();
  const QDate d = dataDaCaixa(txtData->text());
  if (d.isValid())
    s.DataTrabalho = d;
  s.MesListagens = s.relogio->hoje().month();
  ClsAppContexto &ctx = ClsAppContexto::atual();
  if (!m_anos->EmpresaID() && ComboEmp->currentIndex() >= 0)
    m_anos->setEmpresaID(ComboEmp->currentData().toInt());
  ctx.setOperacional(m_anos->CarregaInfoEmpresa());
  if (!m_anos->AnoValido()) {
    CV2004RotinasBase::Mensagem(m_anos->MsgErro(), kTitulo, 1, 0, this);
    return;
  }
  ctx.setEmpresaID(m_anos->EmpresaID());
  cls2004UserGab &u = cls2004UserGab::atual();
  if (!u.LoadAutorizacoes(ctx.EmpresaID())) {
    CV2004RotinasBase::Mensagem(QStringLiteral("SEM AUTORIZAÇÃO DE ACCESSO"), kTitulo, 1, 0, this);
    return;
  }
  m_log->LogUserIN(u.UserID(), ctx.EmpresaID(), Cls2004Ano::atual().Ano());
  fecha(true);
}
