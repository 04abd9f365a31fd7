#include "app/frmMain.h"
#include "app/frmMainApoio.h"

#include "app/Qvt2004Principal.h"
#include "core/CV2004RotinasFormsBarra.h"
#include "core/ClsPlicTabelas.h"
#include "core/DialogosFicheiro.h"
#include "core/Sessao.h"
#include "dbupdate/frm2004TabManu.h"
#include "documents/clsPlicCfgBase.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "listings/frm2004ConfImp.h"
#include "listings/frm2004Directo.h"
#include "payroll/ConfigBase.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/AppSettings.h"
#include "platform/sys/DialogService.h"
#include "platform/sys/SecretBox.h"
#include "platform/widgets/AlturaGrelhas.h"
#include "platform/widgets/IconesTeclas.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"
#include "shell/Utilizadores.h"
#include "shell/cls2004UserGab.h"
#include "shell/clsMasterLog.h"
#include "shell/frm09GabIniAno.h"
#include "shell/frm2004GabAltSenha.h"
#include "shell/frm2004GabAnos.h"
#include "shell/frm2004GabCfgApp.h"
#include "shell/frm2004GabEmpresas.h"
#include "shell/frm2004GabInfoAno.h"
#include "shell/frm2004GabSelAno.h"
#include "shell/frm2004GabSelEmp.h"
#include "shell/frm2004GabSelUser.h"
#include "shell/frm2004Posto.h"
#include "shell/frmAbout.h"
#include "shell/frmAnoAbt.h"
#include "shell/frmGestUsers.h"
#include "shell/frmLogo.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QFile>
#include <QKeyEvent>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QPointer>
#include <QTimer>
#include <QToolBar>
#include <stdexcept>

// The main window's construction, the session it reads and its frame (position, background, leaving); its menus
// and adjustment, commands, listings and backup check are in the frmMain*.cpp beside it.

using namespace frmMainApoio;

namespace {

constexpr int TwipsPorPixel = 15;
const QString kAppSettings = QStringLiteral("QVT2000");
const QString kSeccaoSettings = QStringLiteral("Settings");

// The document management's settings that "Dados da Aplicação" shows, read
// from the document database while document management is on (their
// defaults otherwise; a load that fails says why and leaves the defaults).
frm2004GabCfgApp::DadosArquivo dadosArquivo() {
  clsPlicCfgBase cfg;
  if (ClsAppContexto::atual().PlicON() && !ClsPlicTabelas::global().BD().trimmed().isEmpty()) {
    cfg.setAdoConnection(ClsPlicTabelas::global().LigacaoDocumentos());
    cfg.setTPlic(&ClsPlicTabelas::global());
    cfg.LoadConfig();
  }
  frm2004GabCfgApp::DadosArquivo d;
  d.BDDocumentos = cfg.BDDocumentos;
  d.PastaTmp = cfg.PastaTmp;
  d.DiasPlic = QString::number(cfg.DiasPlic);
  d.CodigoPastas = cfg.CodigoPastas;
  d.CodigoSeparadores = cfg.CodigoSeparadores;
  d.CodigoClassificacao = cfg.CodigoClassificacao;
  d.Compactar = cfg.Compactar;
  d.Eliminar = cfg.Eliminar;
  d.Autorizacao = cfg.Autorizacao;
  return d;
}

} // namespace

namespace frmMainApoio {

// A window that closes itself (its own "Fechar" key, an "OK" that hides it)
// takes its frame with it: the main window's area never keeps an empty frame.
// The frame's own close asks the window again, which a closed window accepts.
// The frame is held as a plain object and cast each time: a window closed
// with the main window is hidden while its frame is half destroyed (no longer
// a frame), and the cast then finds no frame instead of calling into one.
class FechoMoldura : public QObject {
public:
  explicit FechoMoldura(QMdiSubWindow *moldura) : QObject(moldura), m_moldura(moldura) {}
  bool eventFilter(QObject *objecto, QEvent *event) override {
    QMdiSubWindow *moldura = qobject_cast<QMdiSubWindow *>(m_moldura.data());
    if (event->type() == QEvent::HideToParent && moldura && objecto == moldura->widget() && moldura->isVisible())
      QTimer::singleShot(0, moldura, [m = m_moldura] {
        QMdiSubWindow *f = qobject_cast<QMdiSubWindow *>(m.data());
        if (f && f->isVisible() && (!f->widget() || !f->widget()->isVisibleTo(f)))
          f->close();
      });
    return false;
  }

private:
  QPointer<QObject> m_moldura;
};

QObject *fechoMoldura(QMdiSubWindow *moldura) {
  return new FechoMoldura(moldura);
}

// A window of the main window's area never shows smaller than what it holds:
// whenever its contents ask for more room (when it shows, when a part of it
// shows or grows), its frame grows to the least size its layout needs to show
// every part whole, and taller when a grid of it shows fewer than five of its
// rows, never past the room the area has, and never shrinks what the window
// or the user made larger. A maximised frame is left as it is. Record windows
// are sized so as well, over the card's own growth to its page.
class MedidaMoldura : public QObject {
public:
  explicit MedidaMoldura(QMdiSubWindow *moldura) : QObject(moldura), m_moldura(moldura) {}
  bool eventFilter(QObject *objecto, QEvent *event) override {
    if (event->type() == QEvent::LayoutRequest || event->type() == QEvent::Show) {
      QMdiSubWindow *moldura = qobject_cast<QMdiSubWindow *>(m_moldura.data());
      if (moldura && objecto == moldura->widget())
        ajustaMoldura(moldura);
    }
    return false;
  }

private:
  QPointer<QObject> m_moldura;
};

void ajustaMoldura(QMdiSubWindow *moldura) {
  QWidget *w = moldura ? moldura->widget() : nullptr;
  if (!w || !w->isVisible() || moldura->isMaximized() || moldura->isMinimized() || moldura->isShaded())
    return;
  QSize conteudo = w->minimumSizeHint().expandedTo(w->minimumSize());
  if (!conteudo.isValid())
    return;
  if (const int linhas = AlturaGrelhas::EmFalta(w); linhas > 0)
    conteudo.setHeight(qMax(conteudo.height(), w->height() + linhas));
  // A record window's width is its card's, which it takes as it opens; it
  // grows here in height (a wider frame after the card's lines were measured
  // to its grid would leave them short of the grid's rows).
  if (qobject_cast<RecordWindow *>(w))
    conteudo.setWidth(w->width());
  // What the frame adds around the window: its title bar and borders.
  const QSize borda = moldura->size() - w->size();
  QMdiArea *area = moldura->mdiArea();
  const QSize espaco = area ? area->viewport()->size() : QSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  const QSize alvo = (conteudo + borda).boundedTo(espaco).expandedTo(moldura->size());
  if (alvo == moldura->size())
    return;
  // It grows about its centre (a centred window stays centred), kept wholly
  // inside the area.
  const QSize antes = moldura->size();
  moldura->resize(alvo);
  QPoint p = moldura->pos() - QPoint((alvo.width() - antes.width()) / 2, (alvo.height() - antes.height()) / 2);
  p.setX(qMax(0, qMin(p.x(), espaco.width() - alvo.width())));
  p.setY(qMax(0, qMin(p.y(), espaco.height() - alvo.height())));
  if (p != moldura->pos())
    moldura->move(p);
}

QObject *medidaMoldura(QMdiSubWindow *moldura) {
  return new MedidaMoldura(moldura);
}

} // namespace frmMainApoio

frmMain::Servicos &frmMain::servicos() {
  static Servicos s;
  return s;
}

frmMain *frmMain::atual() {
  return qobject_cast<frmMain *>(JanelaPrincipal::atual());
}

namespace {
// The windows of this module that the menus open: always there, so the main
// window registers them itself unless the program registered its own.
void registaJanelasDoModulo() {
  const auto registaSeFalta = [](const char *classe, RegistoJanelas::Fabrica f) {
    if (!RegistoJanelas::existe(QString::fromLatin1(classe)))
      RegistoJanelas::regista(QString::fromLatin1(classe), std::move(f));
  };
  registaSeFalta("frm2004GabSelAno", [](QWidget *pai) { return new frm2004GabSelAno(pai); });
  registaSeFalta("frm2004GabSelEmp", [](QWidget *pai) { return new frm2004GabSelEmp(pai); });
  registaSeFalta("frm2004Posto", [](QWidget *pai) { return new frm2004Posto(pai); });
  registaSeFalta("frm2004GabSelUser", [](QWidget *pai) { return new frm2004GabSelUser(pai); });
  registaSeFalta("frm2004GabAltSenha", [](QWidget *pai) { return new frm2004GabAltSenha(pai); });
  registaSeFalta("frm2004GabEmpresas", [](QWidget *pai) { return frm2004GabEmpresas::Cria(pai); });
  registaSeFalta("frm2004GabAnos", [](QWidget *pai) { return frm2004GabAnos::Cria(pai); });
  registaSeFalta("frmGestUsers",
                 [](QWidget *pai) -> QWidget * { return new RecordWindow(frmGestUsers::Configuracao(), pai); });
  registaSeFalta("frm2004GabCfgApp", [](QWidget *pai) {
    auto *w = new frm2004GabCfgApp(pai);
    w->setDadosArquivo(dadosArquivo());
    return w;
  });
  registaSeFalta("frm09GabIniAno", [](QWidget *pai) { return new frm09GabIniAno(pai); });
  registaSeFalta("frmAnoAbt", [](QWidget *pai) { return new frmAnoAbt(pai); });
  // The page set-up of the listings module: the main window is above it.
  registaSeFalta("frm2004ConfImp", [](QWidget *pai) { return new frm2004ConfImp(pai); });
  // The SQL console of the listings module: the user confirms with their own password.
  registaSeFalta("frm2004Directo", [](QWidget *pai) -> QWidget * {
    const Sessao &s = Sessao::atual();
    frm2004Directo::Contexto ctx;
    ctx.ligacao = s.LigacaoAno;
    ctx.tempos = DbTimeouts{s.TempoLigacao, s.TempoComando};
    ctx.autorizado = [] { return RegistoJanelas::factos().Autoriza(9); };
    if (RegistoJanelas::existe(QStringLiteral("frm2004TabManu")))
      ctx.manutencao = [](QWidget *dono, int tempo) {
        QWidget *w = RegistoJanelas::abre(QStringLiteral("frm2004TabManu"), dono);
        if (auto *d = qobject_cast<frm2004TabManu *>(w)) {
          d->ConnectionTimeConn = d->ConnectionTimeCmd = tempo;
          d->exec();
        }
        delete w;
      };
    ctx.confirmaSenha = [](const QString &senha) {
      const Sessao &s = Sessao::atual();
      auto c = DbConnection::open(s.LigacaoPrincipal, DbTimeouts{s.TempoLigacao, s.TempoComando});
      return c && Utilizadores::VerificaUtilizador(*c, cls2004UserGab::atual().Codigo(), senha).resposta ==
                      Utilizadores::Verificacao::Aceite;
    };
    auto *w = new frm2004Directo(ctx, pai);
    if (!w->ligado()) {
      const std::string erro = w->erro().toStdString();
      delete w;
      throw std::runtime_error(erro);
    }
    return w;
  });
  registaSeFalta("frm2004GabInfoAno", [](QWidget *pai) -> QWidget * { return frm2004GabInfoAno::Cria(pai); });
  registaSeFalta("frmAbout", [](QWidget *pai) {
    const frmMain *m = qobject_cast<frmMain *>(pai);
    return new frmAbout(m ? m->estado().AppTitulo : Sessao::atual().TituloAplicacao, pai);
  });
}
} // namespace

namespace {
// The pictures the main window keeps for the other windows: every toolbar key's
// for their toolbars, the fifteen of the side bars for their button bars.
void carregaListasImagens() {
  QHash<QString, QIcon> &teclas = CV2004RotinasBase::ListaImgGlobal();
  for (const QString &k : IconesTeclas::Chaves())
    teclas.insert(k, IconesTeclas::Icone(k));
  QHash<QString, QIcon> &barra = CV2004RotinasForms::BarImgGlobal();
  for (const QString &k : CV2004RotinasForms::ChavesIcones())
    barra.insert(k, IconesTeclas::Icone(k));
}
} // namespace

frmMain::frmMain(QWidget *parent) : JanelaPrincipal(parent) {
  registaJanelasDoModulo();
  setObjectName(QStringLiteral("frmMain"));
  m_mdi = new QMdiArea(this);
  m_mdi->setObjectName(QStringLiteral("mdiArea"));
  // The window brought to the front names itself in the status panels.
  connect(m_mdi, &QMdiArea::subWindowActivated, this, [](QMdiSubWindow *sub) {
    if (sub)
      JanelaPrincipal::TrazidaParaFrente(sub->widget());
  });
  setCentralWidget(m_mdi);
  m_logo = new frmLogo(m_mdi->viewport());
  m_logo->lower();
  m_mdi->viewport()->installEventFilter(this);
  m_logo->installEventFilter(this);
  carregaListasImagens();
  // The key presses of this window and its children set the keyboard panels.
  qApp->installEventFilter(this);
  // 12000 by 8500 twips: below it the menus and the background panel no longer fit.
  setMinimumSize((12000 + TwipsPorPixel - 1) / TwipsPorPixel, (8500 + TwipsPorPixel - 1) / TwipsPorPixel);
  criaMenus();
  criaToolbar();
  criaBarraEstado();
  lePosicao();
  m_tag.clear();
  ReFazLogo();
}

frmMain::~frmMain() = default;

frmMain::Estado frmMain::estado() const {
  if (servicos().estado)
    return servicos().estado();
  // The session as the log-in left it.
  const cls2004UserGab &u = cls2004UserGab::atual();
  const ClsAppContexto &c = ClsAppContexto::atual();
  const Cls2004Ano &a = Cls2004Ano::atual();
  Estado e{.Codigo = u.Codigo(),
           .nome = u.nome(),
           .UserID = u.UserID(),
           .Supervisor = u.Supervisor(),
           .CfgAno = u.CfgAno(),
           .CfgEmp = u.CfgEmp(),
           .Autoriza = [](int n) { return cls2004UserGab::atual().Autoriza(n); },
           .AppLigacao = c.AppLigacao(),
           .Operacional = c.Operacional(),
           .Ano = a.Ano(), // empty before the first log-in
           .PrecisaBackup = a.PrecisaBackup(),
           .Moeda = a.Moeda(),
           .EmpresaID = c.EmpresaID(),
           .AppEmpID = c.AppEmpID(),
           .AppTitulo = c.AppTitulo(),
           .AppVersao = c.AppVersao(),
           .AppEmpresa = c.AppEmpresa(),
           .AppEmpMorada = c.AppEmpMorada(),
           .AppEmpCPostal = c.AppEmpCPostal(),
           .AppEmpNCtr = c.AppEmpNCtr()};
  e.GraficosActivos = Qvt2004Principal::GraficosActivos;
  e.FundoEcra = Sessao::atual().TemaFundo;
  // The backup limits as the payroll configuration relays them from the settings.
  e.BackupMaxDias = ConfigBase::daSessao().BackupMaxDias();
  e.BackupControlo = ConfigBase::daSessao().BackupControlo();
  if (servicos().configuracaoBackup)
    servicos().configuracaoBackup(e.BackupMaxDias, e.BackupControlo);
  return e;
}

Direitos::Factos frmMain::Estado::factos() const {
  return Direitos::Factos{.supervisor = Supervisor,
                          .cfgEmp = CfgEmp,
                          .cfgAno = CfgAno,
                          .direitos = Autoriza,
                          .ligado = AppLigacao,
                          .operacional = Operacional};
}

// ---------------------------------------------------------------- frame

void frmMain::lePosicao() {
  auto le = [](const char *chave) {
    return AppSettings::GetSetting(kAppSettings, kSeccaoSettings, QString::fromLatin1(chave), QStringLiteral("1000"))
        .toInt();
  };
  auto leTam = [](const char *chave) {
    return AppSettings::GetSetting(kAppSettings, kSeccaoSettings, QString::fromLatin1(chave), QStringLiteral("6500"))
        .toInt();
  };
  const int x = le("MainLeft") / TwipsPorPixel, y = le("MainTop") / TwipsPorPixel;
  const int w = leTam("MainWidth") / TwipsPorPixel, h = leTam("MainHeight") / TwipsPorPixel;
  move(x, y);
  resize(qMax(w, minimumWidth()), qMax(h, minimumHeight()));
}

void frmMain::guardaPosicao() {
  if (!isMinimized()) {
    // The corner kept is the frame's, which is where move() puts it back at the next start;
    // the size kept is the client's, which is what resize() gives back.
    const QRect g = geometry();
    const QPoint canto = pos();
    AppSettings::SaveSetting(kAppSettings, kSeccaoSettings, QStringLiteral("MainLeft"),
                             QString::number(canto.x() * TwipsPorPixel));
    AppSettings::SaveSetting(kAppSettings, kSeccaoSettings, QStringLiteral("MainTop"),
                             QString::number(canto.y() * TwipsPorPixel));
    AppSettings::SaveSetting(kAppSettings, kSeccaoSettings, QStringLiteral("MainWidth"),
                             QString::number(g.width() * TwipsPorPixel));
    AppSettings::SaveSetting(kAppSettings, kSeccaoSettings, QStringLiteral("MainHeight"),
                             QString::number(g.height() * TwipsPorPixel));
  }
  AppSettings::SaveSetting(kAppSettings, kSeccaoSettings, QStringLiteral("ODBC"),
                           LigacaoSemSenha(Sessao::atual().LigacaoPrincipal));
}

QString frmMain::LigacaoSemSenha(const QString &ligacao) {
  // Every item that carries a password keeps its key and loses its value.
  QStringList itens = ligacao.split(QLatin1Char(';'));
  for (QString &i : itens) {
    const int igual = i.indexOf(QLatin1Char('='));
    if (igual < 0)
      continue;
    const QString chave = i.left(igual).trimmed();
    if (chave.compare(QLatin1String("PWD"), Qt::CaseInsensitive) == 0 ||
        chave.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0) {
      i = i.left(igual + 1);
    } else if (chave.compare(QLatin1String("SenhaListagens"), Qt::CaseInsensitive) == 0) {
      // The listings' login password, typed plain into the installation file,
      // is kept sealed as the other stored secrets (nothing written in the
      // clear when it cannot be sealed).
      const QString valor = i.mid(igual + 1).trimmed();
      if (!valor.isEmpty() && !SecretBox::isSealed(valor))
        i = i.left(igual + 1) + SecretBox::seal(valor);
    }
  }
  return itens.join(QLatin1Char(';'));
}

bool frmMain::ToolbarVisible() const {
  return !m_tbar->isHidden();
}

void frmMain::setToolbarVisible(bool visivel) {
  m_tbar->setHidden(!visivel);
}

void frmMain::setActiva(bool activa) {
  Q_UNUSED(activa);
  setToolbarVisible(!m_tbar->isHidden());
}

void frmMain::Activar() {
  const Estado e = estado();
  setWindowTitle(e.AppTitulo);
  DialogService::setCurrentHelpFile(Sessao::atual().AjudaAplicacao);
  Painel(QStringLiteral("DATA"))->setText(Sessao::atual().DataTrabalho.toString(QStringLiteral("dd-MM-yyyy")));
  Painel(QStringLiteral("GRAF"))->setText(e.GraficosActivos ? QStringLiteral("Graf=On") : QStringLiteral("Graf=Off"));
  if (m_tag.toInt() < 1 && m_tbar->isHidden())
    setToolbarVisible(true);
  ReFazLogo();
}

void frmMain::ReFazLogo() {
  const Estado e = estado();
  frmLogo::Identidade d;
  d.versao = e.AppVersao;
  d.contribuinte = e.AppEmpNCtr;
  d.cpostal = e.AppEmpCPostal;
  d.empresa = e.AppEmpresa;
  d.morada = e.AppEmpMorada;
  d.utilizador = e.Codigo + QStringLiteral(" - ") + e.nome;
  d.ano = e.Ano;
  m_logo->Preenche(d);
  m_logo->setFundoEcra(e.FundoEcra);
  m_logo->setGeometry(m_mdi->viewport()->rect());
  m_logo->lower();
}

bool frmMain::RegistaSaida() {
  if (!servicos().registaSaida)
    return clsMasterLog::RegistaSaida(); // shows its own failure
  QString erro;
  const bool ok = servicos().registaSaida(erro);
  if (!ok)
    mostraErro(QStringLiteral("LOGOFF USER"), 0, erro);
  return ok;
}

void frmMain::closeEvent(QCloseEvent *event) {
  if (m_fecharDeVez) {
    event->accept();
    return;
  }
  guardaPosicao();
  // The window serves every log-in: it stays, and the start loop goes on.
  event->ignore();
  RegistaSaida();
  // Logged out: the connections the session left idle close with it.
  DbConnection::fechaLivres();
  emit saiu();
}

void frmMain::changeEvent(QEvent *event) {
  JanelaPrincipal::changeEvent(event);
  if (event->type() == QEvent::ActivationChange && isActiveWindow())
    Activar();
}

bool frmMain::eventFilter(QObject *objeto, QEvent *event) {
  if (objeto == m_mdi->viewport() && event->type() == QEvent::Resize) {
    m_logo->setGeometry(m_mdi->viewport()->rect());
    m_logo->lower();
  } else if (objeto == m_logo && event->type() == QEvent::MouseButtonPress) {
    m_logo->lower();
  } else if (event->type() == QEvent::KeyPress && objeto->isWidgetType() &&
             static_cast<QWidget *>(objeto)->window() == this) {
    teclaPremida(static_cast<const QKeyEvent *>(event));
  }
  return JanelaPrincipal::eventFilter(objeto, event);
}

void frmMain::teclaPremida(const QKeyEvent *tecla) {
  // A press is offered to each widget up to the window, the filter seeing it
  // every time: it counts once.
  if (tecla == m_ultimaTecla && tecla->timestamp() == m_quandoUltimaTecla)
    return;
  m_ultimaTecla = tecla;
  m_quandoUltimaTecla = tecla->timestamp();
  // The keyboard's modifier state the event carries, as it was before this
  // key (Lock: caps lock, Mod2: num lock); a lock key turns its own over.
  // A window system that gives no such state reads as both off.
  const quint32 nativos = tecla->nativeModifiers();
  bool caps = nativos & 0x02, num = nativos & 0x10;
  if (tecla->key() == Qt::Key_CapsLock)
    caps = !caps;
  else if (tecla->key() == Qt::Key_NumLock)
    num = !num;
  else if (tecla->key() == Qt::Key_Insert && !tecla->isAutoRepeat())
    m_insercao = !m_insercao;
  // On: the panel's text shown plain; off: greyed.
  Painel(QStringLiteral("CAPS"))->setEnabled(caps);
  Painel(QStringLiteral("NUM"))->setEnabled(num);
  Painel(QStringLiteral("INS"))->setEnabled(m_insercao);
}
