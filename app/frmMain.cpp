#include "app/frmMain.h"

#include "app/MenuTabela.h"
#include "app/Qvt2004Principal.h"
#include "shell/Cls2004Ano.h"
#include "shell/Cls2004Menus.h"
#include "shell/ClsAppContexto.h"
#include "shell/MenuArray.h"
#include "shell/RecordWindow.h"
#include "shell/RegistoJanelas.h"
#include "shell/cls2004UserGab.h"
#include "shell/cls2019Backup.h"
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

#include "core/RotinasLigacao.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "listings/frm2004ConfImp.h"
#include "payroll/TabelasIRS.h"
#include "payroll/frmImportarIRS.h"
#include "payroll/frmImportarIRS2S.h"
#include "payroll/frmTabIRS.h"
#include "payroll/frmTabIRS2023.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/AppSettings.h"
#include "platform/sys/DialogService.h"
#include "platform/sys/ProcessRunner.h"
#include "platform/widgets/frm2004Barra.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QPointer>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTimer>
#include <QToolBar>
#include <QUuid>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr int TwipsPorPixel = 15;
const QString kAppSettings = QStringLiteral("QVT2000");
const QString kSeccaoSettings = QStringLiteral("Settings");
const QString kTituloConfigMenus = QStringLiteral("Configuração de menus");

QString titulo() {
  return CV2004RotinasBase::TituloMensagem();
}

void aviso(QWidget *dono, const QString &texto, int tipo = 1, const QString &cap = QString()) {
  CV2004RotinasBase::Mensagem(texto, cap.isEmpty() ? titulo() : cap, tipo, 0, dono);
}

void mostraErro(const QString &texto, int numero = 0, const QString &descricao = QString()) {
  QString m = texto;
  CV2004RotinasBase::MostraErro(m, 0, numero, descricao);
}

// The number a text begins with (blanks before it skipped), rounded; 0 when
// it begins with none.
qint64 numeroInicial(const QString &texto) {
  static const QRegularExpression re(QStringLiteral("^\\s*([+-]?\\d+(?:[.,]\\d*)?)"));
  const auto m = re.match(texto);
  if (!m.hasMatch())
    return 0;
  QString n = m.captured(1);
  n.replace(QLatin1Char(','), QLatin1Char('.'));
  return qRound64(n.toDouble());
}

QString campo(const QSqlQuery &q, const char *nome) {
  const QSqlRecord r = q.record();
  for (int i = 0; i < r.count(); ++i)
    if (r.fieldName(i).compare(QLatin1String(nome), Qt::CaseInsensitive) == 0)
      return q.value(i).isNull() ? QString() : q.value(i).toString();
  return QString();
}

std::unique_ptr<DbConnection> abreLigacao(const QString &ligacao, QString *erro) {
  const Sessao &s = Sessao::atual();
  return DbConnection::open(ligacao, DbTimeouts{s.TempoLigacao, s.TempoComando}, erro);
}

QString chaveSistema() {
  return AppSettings::installationKey(QStringLiteral("UtilizadorSistema"), QStringLiteral("VIRI")).toUpper();
}
QString chaveServico() {
  return AppSettings::installationKey(QStringLiteral("UtilizadorServico"), QStringLiteral("ZAVAD")).toUpper();
}

// A window that closes itself (its own "Fechar" key, an "OK" that hides it)
// takes its frame with it: the main window's area never keeps an empty frame.
// The frame's own close asks the window again, which a closed window accepts.
class FechoMoldura : public QObject {
public:
  explicit FechoMoldura(QMdiSubWindow *moldura) : QObject(moldura), m_moldura(moldura) {}
  bool eventFilter(QObject *objecto, QEvent *event) override {
    if (event->type() == QEvent::HideToParent && m_moldura && objecto == m_moldura->widget() && m_moldura->isVisible())
      QTimer::singleShot(0, m_moldura, [m = m_moldura] {
        if (m && m->isVisible() && (!m->widget() || !m->widget()->isVisibleTo(m)))
          m->close();
      });
    return false;
  }

private:
  QPointer<QMdiSubWindow> m_moldura;
};

} // namespace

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
  registaSeFalta("frm2004GabCfgApp", [](QWidget *pai) { return new frm2004GabCfgApp(pai); });
  registaSeFalta("frm09GabIniAno", [](QWidget *pai) { return new frm09GabIniAno(pai); });
  registaSeFalta("frmAnoAbt", [](QWidget *pai) { return new frmAnoAbt(pai); });
  // The page set-up of the listings module: the main window is above it.
  registaSeFalta("frm2004ConfImp", [](QWidget *pai) { return new frm2004ConfImp(pai); });
  registaSeFalta("frm2004GabInfoAno", [](QWidget *pai) -> QWidget * { return frm2004GabInfoAno::Cria(pai); });
  registaSeFalta("frmAbout", [](QWidget *pai) {
    const frmMain *m = qobject_cast<frmMain *>(pai);
    return new frmAbout(m ? m->estado().AppTitulo : Sessao::atual().TituloAplicacao, pai);
  });
}
} // namespace

frmMain::frmMain(QWidget *parent) : JanelaPrincipal(parent) {
  registaJanelasDoModulo();
  setObjectName(QStringLiteral("frmMain"));
  m_mdi = new QMdiArea(this);
  m_mdi->setObjectName(QStringLiteral("mdiArea"));
  setCentralWidget(m_mdi);
  m_logo = new frmLogo(m_mdi->viewport());
  m_logo->lower();
  m_mdi->viewport()->installEventFilter(this);
  m_logo->installEventFilter(this);
  // 12000 by 8500 twips: below it the menus and the background panel no longer fit.
  setMinimumSize((12000 + TwipsPorPixel - 1) / TwipsPorPixel, (8500 + TwipsPorPixel - 1) / TwipsPorPixel);
  criaMenus();
  criaToolbar();
  criaBarraEstado();
  lePosicao();
  m_tag.clear();
  ReFazLogo();
}

frmMain::~frmMain() {
  for (const QString &f : std::as_const(m_ficheirosSenha))
    QFile::remove(f);
}

frmMain::Estado frmMain::estado() const {
  if (servicos().estado)
    return servicos().estado();
  // The session as the log-in left it.
  Estado e;
  const cls2004UserGab &u = cls2004UserGab::atual();
  const ClsAppContexto &c = ClsAppContexto::atual();
  const Cls2004Ano &a = Cls2004Ano::atual();
  e.Codigo = u.Codigo();
  e.nome = u.nome();
  e.UserID = u.UserID();
  e.Supervisor = u.Supervisor();
  e.CfgAno = u.CfgAno();
  e.CfgEmp = u.CfgEmp();
  e.Autoriza = [](int n) { return cls2004UserGab::atual().Autoriza(n); };
  e.AppLigacao = c.AppLigacao();
  e.Operacional = c.Operacional();
  e.EmpresaID = c.EmpresaID();
  e.AppEmpID = c.AppEmpID();
  e.AppTitulo = c.AppTitulo();
  e.AppVersao = c.AppVersao();
  e.AppEmpresa = c.AppEmpresa();
  e.AppEmpMorada = c.AppEmpMorada();
  e.AppEmpCPostal = c.AppEmpCPostal();
  e.AppEmpNCtr = c.AppEmpNCtr();
  e.Ano = a.Ano().isEmpty() ? Cls2004Ano::AnoConfiguracao() : a.Ano();
  e.PrecisaBackup = a.PrecisaBackup();
  e.Moeda = a.Moeda();
  e.GraficosActivos = Qvt2004Principal::GraficosActivos;
  e.FundoEcra = Sessao::atual().TemaFundo;
  if (servicos().configuracaoBackup)
    servicos().configuracaoBackup(e.BackupMaxDias, e.BackupControlo);
  return e;
}

Direitos::Factos frmMain::Estado::factos() const {
  Direitos::Factos f;
  f.supervisor = Supervisor;
  f.cfgEmp = CfgEmp;
  f.cfgAno = CfgAno;
  f.direitos = Autoriza;
  f.ligado = AppLigacao;
  f.operacional = Operacional;
  return f;
}

// ---------------------------------------------------------------- building

MenuArray *frmMain::criaArray(const QString &nome, QMenu *menu) {
  auto *arr = new MenuArray(nome, menu, this);
  m_arrays.insert(nome, arr);
  connect(arr, &MenuArray::clicado, this, [this, nome](int i) { clicaMenu(nome, i); });
  const MenuTabela::Array *def = MenuTabela::array(nome);
  if (!def) { // a user array: only its separator
    QAction *s = arr->carrega(QStringLiteral("-"));
    s->setVisible(false);
    return arr;
  }
  for (const MenuTabela::Entrada &d : def->itens) {
    while (arr->count() < d.indice)
      arr->carrega(QString());
    if (d.modo == Modo::Submenu) {
      const QString sub = QString::fromLatin1(d.alvo);
      auto *m = new QMenu(menu);
      m->setObjectName(sub + QStringLiteral("Menu"));
      arr->carregaSubmenu(QString::fromUtf8(d.caption), m);
      const MenuTabela::Array *filho = MenuTabela::array(sub);
      if (filho && filho->unicos)
        criaUnicos(*filho, m);
      else
        criaArray(sub, m);
    } else {
      arr->carrega(QString::fromUtf8(d.caption));
    }
  }
  return arr;
}

void frmMain::criaUnicos(const MenuTabela::Array &def, QMenu *menu) {
  for (const MenuTabela::Entrada &d : def.itens) {
    QAction *a = d.modo == Modo::Separador ? menu->addSeparator() : menu->addAction(QString::fromUtf8(d.caption));
    a->setObjectName(QString::fromLatin1(d.nome));
    if (d.modo == Modo::Separador)
      continue;
    m_singles.insert(a->objectName(), a);
    connect(a, &QAction::triggered, this, [this, e = &d] { executa(*e); });
  }
}

void frmMain::criaMenus() {
  for (const MenuTabela::Topo &t : MenuTabela::topos()) {
    QMenu *m = menuBar()->addMenu(QString::fromUtf8(t.caption));
    m->setObjectName(QString::fromLatin1(t.nome));
    m->menuAction()->setObjectName(QString::fromLatin1(t.nome));
    m_topos.insert(m->objectName(), m);
    const MenuTabela::Array *def = MenuTabela::array(QString::fromLatin1(t.array));
    if (def && def->unicos)
      criaUnicos(*def, m);
    else
      criaArray(QString::fromLatin1(t.array), m);
  }
  // Hidden until the menu adjustment finds a use for them.
  for (const MenuTabela::Array &a : MenuTabela::arrays())
    for (const MenuTabela::Entrada &e : a.itens)
      if (e.ocultoInicio)
        mostraItem(QString::fromLatin1(a.nome), e.indice, false);

  // Every window the menus, the toolbar and the commands open demands, when
  // it opens, what its entries demand.
  MenuTabela::declaraExigencias();

  m_menuJanela = menuTopo(QStringLiteral("mnuWindow"));
  connect(m_menuJanela, &QMenu::aboutToShow, this, &frmMain::listaJanelas);
}

void frmMain::criaToolbar() {
  m_tbar = addToolBar(QStringLiteral("TBar"));
  m_tbar->setObjectName(QStringLiteral("TBar"));
  m_tbar->setMovable(false);
  // The picture of each button, by its key.
  const QHash<QString, QStyle::StandardPixmap> icones = {{QStringLiteral("EMPRESA"), QStyle::SP_DirHomeIcon},
                                                         {QStringLiteral("ANO"), QStyle::SP_FileDialogDetailedView},
                                                         {QStringLiteral("PESSOA"), QStyle::SP_FileDialogContentsView},
                                                         {QStringLiteral("FALTAS"), QStyle::SP_MessageBoxWarning},
                                                         {QStringLiteral("FERIAS"), QStyle::SP_DialogYesButton},
                                                         {QStringLiteral("REM"), QStyle::SP_FileDialogListView},
                                                         {QStringLiteral("RECIBOS"), QStyle::SP_FileIcon},
                                                         {QStringLiteral("RECLASSIFICA"), QStyle::SP_BrowserReload},
                                                         {QStringLiteral("HELP"), QStyle::SP_DialogHelpButton},
                                                         {QStringLiteral("SAIR"), QStyle::SP_DialogCloseButton}};
  for (const MenuTabela::Entrada &b : MenuTabela::botoes()) {
    const QString chave = QString::fromLatin1(b.nome);
    QAction *a = nullptr;
    if (b.modo == Modo::Separador) {
      a = m_tbar->addSeparator();
    } else {
      const QString dica = QString::fromUtf8(b.caption);
      a = m_tbar->addAction(style()->standardIcon(icones.value(chave, QStyle::SP_CustomBase)), dica);
      a->setToolTip(dica);
      connect(a, &QAction::triggered, this, [this, chave] { clicaBotao(chave); });
    }
    a->setObjectName(chave);
    a->setData(chave);
    m_botoes.insert(chave, a);
  }
}

void frmMain::criaBarraEstado() {
  QStatusBar *barra = statusBar();
  barra->setObjectName(QStringLiteral("StatusBar1"));
  const struct {
    const char *chave, *texto, *dica;
    int esticar;
  } paineis[] = {{"DATA", "", "Data de Trabalho", 0},
                 {"MODULO", "Módulo", "", 1},
                 {"GRAF", "", "Uso de Gráficos", 0},
                 {"CAPS", "CAPS", "", 0},
                 {"NUM", "NUM", "", 0},
                 {"INS", "INS", "", 0},
                 {"OPERACAO", "Operação", "", 1}};
  for (const auto &p : paineis) {
    auto *l = new QLabel(QString::fromUtf8(p.texto), barra);
    l->setObjectName(QString::fromLatin1(p.chave));
    l->setToolTip(QString::fromUtf8(p.dica));
    l->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    barra->addPermanentWidget(l, p.esticar);
    m_paineis.insert(l->objectName(), l);
  }
}

MenuArray *frmMain::array(const QString &nome) const {
  return m_arrays.value(nome);
}

QAction *frmMain::item(const QString &nome, int indice) const {
  if (indice < 0) {
    if (QAction *a = m_singles.value(nome))
      return a;
    if (QMenu *m = m_topos.value(nome))
      return m->menuAction();
    return nullptr;
  }
  MenuArray *a = array(nome);
  return a ? a->item(indice) : nullptr;
}

QAction *frmMain::botao(const QString &chave) const {
  return m_botoes.value(chave);
}

QMenu *frmMain::menuTopo(const QString &nome) const {
  return m_topos.value(nome);
}

QLabel *frmMain::Painel(const QString &chave) const {
  return m_paineis.value(chave);
}

void frmMain::mostraItem(const QString &nomeArray, int indice, bool visivel) {
  if (QAction *a = item(nomeArray, indice))
    a->setVisible(visivel);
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
    const QRect g = geometry();
    AppSettings::SaveSetting(kAppSettings, kSeccaoSettings, QStringLiteral("MainLeft"),
                             QString::number(g.x() * TwipsPorPixel));
    AppSettings::SaveSetting(kAppSettings, kSeccaoSettings, QStringLiteral("MainTop"),
                             QString::number(g.y() * TwipsPorPixel));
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
        chave.compare(QLatin1String("Password"), Qt::CaseInsensitive) == 0)
      i = i.left(igual + 1);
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
  d.utilizador = e.Codigo.isEmpty() ? QString() : e.Codigo + QStringLiteral(" - ") + e.nome;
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
  }
  return JanelaPrincipal::eventFilter(objeto, event);
}

// ---------------------------------------------------------------- commands

QWidget *frmMain::abreJanela(const QString &classe, Modo modo, const std::function<void(QWidget *)> &antes,
                             const QString &textoFalha) {
  const bool partilhada =
      modo == Modo::PartilhadoFilho || modo == Modo::PartilhadoModal || modo == Modo::PartilhadoLivre;
  QWidget *w = partilhada ? m_partilhadas.value(classe).data() : nullptr;
  if (w && !RegistoJanelas::permitido(classe)) {
    aviso(this, RegistoJanelas::TextoSemPermissao(), 4);
    return nullptr;
  }
  const bool nova = !w;
  try {
    if (nova) {
      w = RegistoJanelas::abre(classe, this);
      if (!w)
        return nullptr;
      if (partilhada)
        m_partilhadas.insert(classe, w);
    }
    if (antes)
      antes(w);
    switch (modo) {
    case Modo::NovoFilho:
    case Modo::PartilhadoFilho: {
      if (nova) {
        w->setAttribute(Qt::WA_DeleteOnClose, !partilhada);
        QMdiSubWindow *sub = m_mdi->addSubWindow(w);
        sub->setAttribute(Qt::WA_DeleteOnClose, !partilhada);
        w->installEventFilter(new FechoMoldura(sub));
      }
      QMdiSubWindow *sub = qobject_cast<QMdiSubWindow *>(w->parentWidget());
      if (sub) {
        sub->show();
        m_mdi->setActiveSubWindow(sub);
      }
      w->show();
      break;
    }
    case Modo::NovoModal:
    case Modo::PartilhadoModal:
      if (auto *d = qobject_cast<QDialog *>(w)) {
        d->exec();
      } else {
        w->setWindowFlag(Qt::Window, true);
        w->setWindowModality(Qt::ApplicationModal);
        w->show();
      }
      if (modo == Modo::NovoModal && !w->isVisible()) {
        w->deleteLater();
        return nullptr;
      }
      break;
    case Modo::NovoLivre:
    case Modo::PartilhadoLivre:
      w->setWindowFlag(Qt::Window, true);
      if (nova)
        w->setAttribute(Qt::WA_DeleteOnClose, !partilhada);
      w->show();
      w->raise();
      w->activateWindow();
      break;
    default:
      break;
    }
  } catch (const std::exception &ex) {
    mostraErro(textoFalha.isEmpty() ? QStringLiteral("FALHA AO TENTAR CARREGAR NOVO ECRÃ") : textoFalha, 0,
               QString::fromUtf8(ex.what()));
    return nullptr;
  }
  return w;
}

void frmMain::clicaMenu(const QString &nomeArray, int indice) {
  const MenuTabela::Entrada *d = MenuTabela::entrada(nomeArray, indice);
  MenuArray *arr = array(nomeArray);
  const MenuTabela::Array *def = MenuTabela::array(nomeArray);
  if (!d || d->modo == Modo::Tag) {
    // User arrays and the working menus hand the item's tag on; the other arrays do nothing.
    if ((!def || def->tagPorOmissao) && arr && arr->item(indice)) {
      QString tag = MenuArray::Tag(arr->item(indice));
      ExecutarOpcaoMenu(tag);
    }
    return;
  }
  executa(*d);
}

void frmMain::executa(const MenuTabela::Entrada &d) {
  const QString alvo = QString::fromLatin1(d.alvo ? d.alvo : "");
  switch (d.modo) {
  case Modo::NovoFilho:
  case Modo::NovoModal:
  case Modo::NovoLivre:
  case Modo::PartilhadoFilho:
  case Modo::PartilhadoModal:
  case Modo::PartilhadoLivre:
    abreJanela(alvo, d.modo);
    break;
  case Modo::Listagem:
    listagemMenu(d.numero);
    break;
  case Modo::Especial:
    especial(alvo);
    break;
  case Modo::Ajuda:
    ajudaTopico(d.numero);
    break;
  default:
    break;
  }
}

void frmMain::listagemMenu(int numero) {
  if (!ActivaListagem(numero))
    aviso(this, QStringLiteral("TEM ACTIVAR/IMPORTAR A LISTAGEM Nº ") + QString::number(numero));
}

void frmMain::especial(const QString &nome) {
  const Estado e = estado();
  if (nome == QLatin1String("ANO")) {
    mudaAnoEmpresa(QStringLiteral("frm2004GabSelAno"));
  } else if (nome == QLatin1String("EMPRESA")) {
    mudaAnoEmpresa(QStringLiteral("frm2004GabSelEmp"));
  } else if (nome == QLatin1String("EMAIL")) {
    EnviarEmail();
  } else if (nome == QLatin1String("SAIR")) {
    close();
  } else if (nome == QLatin1String("RU")) {
    ExportarRelatorioUnico();
  } else if (nome == QLatin1String("EDITPAGINA")) {
    abreJanela(QStringLiteral("Frm2004EditPagina"), Modo::NovoLivre,
               [](QWidget *w) { w->setProperty("TipoDoc", QVariant::fromValue<qint16>(10)); });
  } else if (nome == QLatin1String("ACTBD")) {
    abreJanela(e.AppLigacao ? QStringLiteral("frmActBD") : QStringLiteral("frmActBDMaster"), Modo::NovoModal);
  } else if (nome == QLatin1String("TABIMP")) {
    dialogoImportacao(QStringLiteral("frm2004TabImp"));
  } else if (nome == QLatin1String("TABEXP")) {
    dialogoImportacao(QStringLiteral("frm2004TabExp"));
  } else if (nome == QLatin1String("IRSANO")) {
    tabelasIRSAno();
  } else if (nome == QLatin1String("IRSANTIGO")) {
    if (Sessao::atual().PaisInstalacao != QLatin1String("AO"))
      abreJanela(QStringLiteral("frmTabIRS"), Modo::NovoFilho);
  } else if (nome == QLatin1String("ABSENTISMO")) {
    if (!ActivaListagem(19000))
      abreJanela(QStringLiteral("frmImpResumoFaltas"), Modo::NovoFilho);
  } else if (nome == QLatin1String("mnuGeralSenha")) {
    abreJanela(QStringLiteral("frm2004GabAltSenha"), Modo::NovoModal,
               [e](QWidget *w) { w->setWindowTitle(QStringLiteral("MODIFICAR SENHA DE ") + e.nome); });
  } else if (nome == QLatin1String("HELP")) {
    ajudaOuConversao(e);
  } else if (nome == QLatin1String("CASCATA")) {
    arrumaJanelas(0);
  } else if (nome == QLatin1String("HORIZONTAL")) {
    arrumaJanelas(1);
  } else if (nome == QLatin1String("VERTICAL")) {
    arrumaJanelas(2);
  }
}

void frmMain::mudaAnoEmpresa(const QString &classe) {
  if (m_tag.toInt() > 0) {
    aviso(this, QStringLiteral("Tem de fechar todas as janelas activas."));
    return;
  }
  QWidget *w = RegistoJanelas::abre(classe, this);
  if (!w)
    return;
  if (auto *d = qobject_cast<QDialog *>(w))
    d->exec();
  bool ok = w->property("bOk").toBool();
  if (auto *a = qobject_cast<frm2004GabSelAno *>(w))
    ok = a->bOk();
  else if (auto *e = qobject_cast<frm2004GabSelEmp *>(w))
    ok = e->bOk();
  delete w;
  if (ok)
    AjustaMenus(false);
}

void frmMain::ajudaTopico(int topico) {
  QString ficheiro;
  CV2004RotinasBase::MostraAjuda(this, topico, ficheiro);
}

void frmMain::dialogoImportacao(const QString &classe) {
  const QString antes = DialogService::currentHelpFile();
  DialogService::setCurrentHelpFile(QDir(Sessao::atual().PastaPrograma()).filePath(QStringLiteral("CVImpTab.chm")));
  abreJanela(classe, Modo::NovoModal);
  DialogService::setCurrentHelpFile(antes);
}

void frmMain::tabelasIRSAno() {
  if (Sessao::atual().PaisInstalacao == QLatin1String("AO"))
    return;
  const int ano = int(numeroInicial(estado().Ano));
  const QString classe = ano >= 2024   ? QStringLiteral("frmTabIRS_2024")
                         : ano == 2023 ? QStringLiteral("frmTabIRS2S")
                                       : QStringLiteral("frmTabIRS");
  abreJanela(classe, Modo::NovoFilho);
}

void frmMain::clicaBotao(const QString &chave) {
  // A key not in the table does nothing.
  if (const MenuTabela::Entrada *b = MenuTabela::botao(chave))
    executa(*b);
}

void frmMain::ajudaOuConversao(const Estado &e) {
  const QString codigo = e.Codigo.toUpper();
  const bool servico = !codigo.isEmpty() && codigo == chaveServico();
  const bool dono = !codigo.isEmpty() && codigo == chaveSistema() && e.Moeda == 0;
  // The built-in codes name who may be offered the conversion; the right
  // itself is checked when the window opens.
  if (servico || dono)
    abreJanela(QStringLiteral("frmActEuro"), Modo::PartilhadoLivre);
  else
    ajudaTopico(0);
}

void frmMain::arrumaJanelas(int modo) {
  if (modo == 0) {
    m_mdi->cascadeSubWindows();
    return;
  }
  QList<QMdiSubWindow *> janelas;
  for (QMdiSubWindow *s : m_mdi->subWindowList())
    if (s->isVisible() && !s->isMinimized())
      janelas.append(s);
  if (janelas.isEmpty())
    return;
  const QRect area = m_mdi->viewport()->rect();
  const int n = int(janelas.size());
  for (int i = 0; i < n; ++i) {
    QRect r;
    if (modo == 1) { // one above the other
      const int h = area.height() / n;
      r = QRect(0, i * h, area.width(), h);
    } else { // side by side
      const int w = area.width() / n;
      r = QRect(i * w, 0, w, area.height());
    }
    janelas[i]->showNormal();
    janelas[i]->setGeometry(r);
  }
}

void frmMain::listaJanelas() {
  for (QAction *a : std::as_const(m_listaJanelas))
    m_menuJanela->removeAction(a), a->deleteLater();
  m_listaJanelas.clear();
  const auto janelas = m_mdi->subWindowList();
  if (janelas.isEmpty())
    return;
  m_listaJanelas.append(m_menuJanela->addSeparator());
  int n = 1;
  for (QMdiSubWindow *s : janelas) {
    QAction *a = m_menuJanela->addAction(QStringLiteral("&%1 %2").arg(n++).arg(s->windowTitle()));
    a->setCheckable(true);
    a->setChecked(s == m_mdi->activeSubWindow());
    connect(a, &QAction::triggered, this, [this, p = QPointer<QMdiSubWindow>(s)] {
      if (p)
        m_mdi->setActiveSubWindow(p);
    });
    m_listaJanelas.append(a);
  }
}

// ---------------------------------------------------------------- user menus

namespace {
struct Destino {
  const char *array;
  int posicao;
};

// Menu groups of listings (0 to 13) and menu codes of screens (1 to 6).
bool destinoListagem(int grupo, Destino &d) {
  static const Destino t[] = {{"mnuOpListaUsr", 1}, {"mnuOpTabUsr", 1},    {"mnuOpFuncUsr", 1},
                              {"mnuOpProcUsr", 1},  {"mnuOpMapasUsr", 1},  {nullptr, 0},
                              {"mnuOpAnaUsr", 1},   {"mnuCFGGeralUsr", 1}, {"mnuOpEspUsr", 1},
                              {"mnuOpTabelas", 12}, {"mnuOpFunc", 20},     {"mnuOpProcessamento", 14},
                              {"mnuOpMapas", 22},   {"mnuOpBalUsr", 1}};
  if (grupo < 0 || grupo > 13 || !t[grupo].array)
    return false;
  d = t[grupo];
  return true;
}

bool destinoEcra(int codigo, Destino &d) {
  static const Destino t[] = {{"mnuOpTabUsr", 1}, {"mnuOpTabelas", 12}, {"mnuOpFuncUsr", 1},
                              {"mnuOpFunc", 20},  {"mnuOpProcUsr", 1},  {"mnuOpProcessamento", 14}};
  if (codigo < 1 || codigo > 6)
    return false;
  d = t[codigo - 1];
  return true;
}
} // namespace

void frmMain::IniciarMenusDinamicos() {
  Cls2004Menus m;
  for (const char *nome : MenuTabela::arraysUtilizador())
    if (MenuArray *a = array(QString::fromLatin1(nome)))
      m.IniciarSubMenu(*a);
  const Destino principais[] = {
      {"mnuOpTabelas", 12}, {"mnuOpFunc", 20}, {"mnuOpProcessamento", 14}, {"mnuOpMapas", 22}};
  for (const Destino &d : principais)
    if (MenuArray *a = array(QString::fromLatin1(d.array)))
      m.IniciarMenuPrincipal(*a, d.posicao);
}

void frmMain::CarregarMenusEcras() {
  if (!estado().AppLigacao)
    return;
  QString erro;
  auto cn = abreLigacao(Sessao::atual().LigacaoAno, &erro);
  if (!cn) {
    mostraErro(QStringLiteral("FALHA A CARREGAR LISTA DE ECRAS"), 0, erro);
    return;
  }
  QSqlQuery q(cn->handle());
  if (!cn->query(q, QStringLiteral("SELECT * FROM Ecran WHERE TipoEcran = 1 AND NumEcran > 0 AND ActivoEcran = 1 "
                                   "ORDER BY NumEcran"))) {
    mostraErro(QStringLiteral("FALHA A CARREGAR LISTA DE ECRAS"), 0, cn->lastError());
    return;
  }
  Cls2004Menus m;
  while (q.next()) {
    const int codigo = int(numeroInicial(campo(q, "MenuEcran")));
    const QString caption = campo(q, "NomeMenuEcran").trimmed();
    const qint64 numero = numeroInicial(campo(q, "NumEcran"));
    if (caption.isEmpty() || numero <= 0)
      continue;
    Destino d;
    if (!destinoEcra(codigo, d))
      continue;
    if (MenuArray *a = array(QString::fromLatin1(d.array)))
      m.AddUmSubMenu(*a, d.posicao, caption, QStringLiteral("E") + QString::number(numero), QStringLiteral("E"));
  }
}

void frmMain::CarregarMenusListagens() {
  const Estado e = estado();
  QString erro;
  // With no year connected the year's string is the main one: the main database's listings.
  auto cn = abreLigacao(Sessao::atual().LigacaoAno, &erro);
  if (!cn) {
    mostraErro(QStringLiteral("Actualiza a versão para Listagem Configuráveis"), 0, erro);
    return;
  }
  const bool soConcedidas = !e.Supervisor && e.autoriza(84);
  const QString sql = soConcedidas
                          ? QStringLiteral("SELECT * FROM Listagens WHERE "
                                           "NumListagem IN (SELECT NumListagem FROM UserLista WHERE CodUser = ?)")
                          : QStringLiteral("SELECT * FROM Listagens WHERE TodosListagem = 1 OR "
                                           "NumListagem IN (SELECT NumListagem FROM UserLista WHERE CodUser = ?)");
  QSqlQuery q(cn->handle());
  if (!cn->query(q, sql, {e.Codigo})) {
    mostraErro(QStringLiteral("Actualiza a versão para Listagem Configuráveis"), 0, cn->lastError());
    return;
  }
  Cls2004Menus m;
  while (q.next()) {
    const int grupo = int(numeroInicial(campo(q, "MenuListagem")));
    const QString caption = campo(q, "NomeMenuListagem").trimmed();
    const qint64 numero = numeroInicial(campo(q, "NumListagem"));
    if (caption.isEmpty() || numero <= 0)
      continue;
    Destino d;
    if (!destinoListagem(grupo, d))
      continue;
    if (MenuArray *a = array(QString::fromLatin1(d.array)))
      m.AddUmSubMenu(*a, d.posicao, caption, QStringLiteral("L") + QString::number(numero), QStringLiteral("L"));
  }
}

void frmMain::ExecutarOpcaoMenu(QString &tag) {
  const QString t = tag.trimmed();
  if (t.isEmpty())
    return;
  const qint64 numero = numeroInicial(t.mid(1));
  if (numero <= 0 || numero > std::numeric_limits<int>::max())
    return;
  const QChar tipo = t.at(0).toUpper();
  if (tipo == QLatin1Char('L')) {
    ActivaListagem(int(numero));
  } else if (tipo == QLatin1Char('E')) {
    int n = int(numero);
    AbrirEcraUtilizador(n);
  }
}

void frmMain::AbrirEcraUtilizador(int &numero) {
  abreJanela(
      QStringLiteral("frm06BaseCfg"), Modo::NovoFilho, [numero](QWidget *w) { w->setProperty("NumeroEcra", numero); },
      QStringLiteral("FALHA CARREGAR ECRÃ PERSONALIZADO"));
}

// ---------------------------------------------------------------- listings

bool frmMain::ActivaListagem(int numero) {
  QObject *parametros = nullptr;
  bool direto = false;
  return ActivaListagem(numero, parametros, direto, nullptr);
}

bool frmMain::ActivaListagem(int &numero, QObject *&parametros, bool &direto, DbConnection *ligacao) {
  QApplication::setOverrideCursor(Qt::WaitCursor);
  QString erro;
  auto cn = abreLigacao(Sessao::atual().LigacaoAno, &erro);
  QSqlQuery q;
  bool ok = false;
  if (cn) {
    q = QSqlQuery(cn->handle());
    ok = cn->query(q, QStringLiteral("SELECT * FROM Listagens WHERE NumListagem = ?"), {numero});
    if (!ok)
      erro = cn->lastError();
  }
  if (!ok) {
    QApplication::restoreOverrideCursor();
    mostraErro(QStringLiteral("Actualiza a versão para Listagem Configuráveis"), 0, erro);
    return false;
  }
  if (!q.next()) {
    QApplication::restoreOverrideCursor();
    return false;
  }
  const int tipo = int(numeroInicial(campo(q, "TemListagem")));
  const QString layout = campo(q, "ConfListagem").trimmed();
  const QString impressora = campo(q, "ImpressoraListagem").trimmed();
  q.finish();
  QApplication::restoreOverrideCursor();
  CallListagem(numero, tipo, layout, impressora, parametros, direto, ligacao);
  return true;
}

void frmMain::CallListagem(int numero, int tipo, const QString &layout, const QString &impressora, QObject *&parametros,
                           bool &direto, DbConnection *ligacao) {
  m_logo->CarregaDefinicao(layout);
  if (!servicos().abreListagem) {
    aviso(this, QStringLiteral("A visualização de listagens ainda não está disponível."));
    return;
  }
  PedidoListagem p;
  p.numero = numero;
  p.tipo = tipo == 0 ? 0 : tipo;
  p.layout = layout;
  p.impressora = impressora;
  p.parametros = parametros;
  p.direto = direto;
  p.ligacao = ligacao;
  p.pai = this;
  servicos().abreListagem(p);
  parametros = p.parametros;
}

bool frmMain::AbrirFicheiroListagem(QString &nome, QString &mensagem, QObject *&parametros, bool &direto,
                                    DbConnection *ligacao) {
  const QString caminho = QDir(QDir(Sessao::atual().PastaPrograma()).filePath(QStringLiteral("MapasInternos")))
                              .filePath(nome.trimmed() + QStringLiteral(".cfs"));
  if (!QFileInfo::exists(caminho)) {
    mensagem = QStringLiteral("Mapa [") + nome + QStringLiteral("] não existe...");
    return false;
  }
  int numero = 0, tipo = 0;
  QString layout;
  if (!servicos().leFicheiroListagem || !servicos().leFicheiroListagem(caminho, numero, tipo, layout)) {
    mensagem = QStringLiteral("Falha a carregar a listagem [") + nome + QStringLiteral("]...");
    return false;
  }
  CallListagem(numero, tipo == 0 ? 0 : 1, layout, QString(), parametros, direto, ligacao);
  return true;
}

// ---------------------------------------------------------------- alerts, mail, staff census

void frmMain::AlertasOnBegin(int &quantos) {
  if (!m_barra) {
    m_barra = new frm2004Barra(this);
    m_barra->setObjectName(QStringLiteral("frm2004Barra"));
  }
  m_barra->setTitulo(QStringLiteral("Verificar/Processar Alertas"));
  m_barra->setMaximo(quantos);
  m_barra->barra()->setValue(0);
  m_barra->show();
}

void frmMain::AlertasOnExecute() {
  if (!m_barra)
    return;
  m_barra->Avanca(1);
  m_barra->repaint();
}

void frmMain::AlertasOnStop() {
  if (m_barra) {
    m_barra->hide();
    m_barra->deleteLater();
    m_barra = nullptr;
  }
}

void frmMain::AlertasOnError(const QString &mensagem) {
  CV2004RotinasBase::Mensagem(mensagem, QStringLiteral("Processar/Verificar Alertas"), 4, 0, this);
}

void frmMain::EnviarEmail() {
  if (!servicos().enviarEmail) {
    aviso(this, RegistoJanelas::TextoIndisponivel());
    return;
  }
  servicos().enviarEmail(this);
}

void frmMain::ExportarRelatorioUnico() {
  const Estado e = estado();
  const Sessao &s = Sessao::atual();
  if (!e.AppLigacao) {
    aviso(this, QStringLiteral("Não Existe ano de trabalho seleccionado."));
    return;
  }
  auto partes = [](const QString &ligacao, QString &servidor, QString &base, QString &utilizador, QString &senha) {
    QString fonte;
    CV2004RotinasBase::PartesLigacao(ligacao, fonte, servidor, base, utilizador, senha);
    // Our own strings name the database and the user by their provider keys.
    DbConnectionInfo info;
    if (DbConnectionInfo::parse(ligacao, info)) {
      if (base.isEmpty())
        base = info.database;
      if (utilizador.isEmpty())
        utilizador = info.user;
      if (senha.isEmpty())
        senha = info.password;
    }
  };
  QString lixo1, lixo2, lixo3, basePrincipal;
  partes(s.LigacaoPrincipal, lixo1, basePrincipal, lixo2, lixo3);
  QString servidor, baseAno, utilizador, senha;
  partes(s.LigacaoAno, servidor, baseAno, utilizador, senha);

  const QDir pasta(s.PastaPrograma());
  QString programa = pasta.filePath(QStringLiteral("RU_Qvt"));
  if (!QFileInfo(programa).isExecutable())
    programa = pasta.filePath(QStringLiteral("RU_Qvt.exe"));

  // The password never goes on the command line, which every user of the
  // machine can read, nor into a file: the marker names a pipe only this user
  // can open, the password goes through it when the exporter opens it at its
  // start, and the pipe is removed then (or unread after two minutes).
  QString marcaSenha = QStringLiteral("[CV]");
  QString ficheiroSenha;
  if (!senha.isEmpty()) {
    QString pastaPrivada = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (pastaPrivada.isEmpty())
      pastaPrivada = QDir::tempPath();
    ficheiroSenha =
        QDir(pastaPrivada).filePath(QStringLiteral("qv-ru-") + QUuid::createUuid().toString(QUuid::Id128).left(12));
    if (::mkfifo(QFile::encodeName(ficheiroSenha).constData(), S_IRUSR | S_IWUSR) != 0) {
      mostraErro(QStringLiteral("FALHA AO ABRIR RU_Qvt.EXE"), 0, QString::fromLocal8Bit(std::strerror(errno)));
      return;
    }
    marcaSenha = QStringLiteral("[CVF]") + ficheiroSenha;
  }
  const QStringList argumentos = {QStringLiteral("v1.XML.RU"),
                                  servidor,
                                  baseAno,
                                  utilizador,
                                  marcaSenha,
                                  QString::number(s.TempoComando),
                                  basePrincipal,
                                  QString::number(e.AppEmpID),
                                  QStringLiteral("%1").arg(numeroInicial(e.Ano), 4, 10, QLatin1Char('0'))};
  ProcessRunner::Result r;
  if (QFileInfo::exists(programa))
    r = ProcessRunner::startDetached(programa, argumentos, pasta.path());
  else
    r.message = QStringLiteral("O programa %1 não existe.").arg(programa);
  if (!r.started) {
    if (!ficheiroSenha.isEmpty())
      QFile::remove(ficheiroSenha);
    mostraErro(QStringLiteral("FALHA AO ABRIR RU_Qvt.EXE"), 0, r.message);
    return;
  }
  if (!ficheiroSenha.isEmpty()) {
    m_ficheirosSenha.append(ficheiroSenha);
    // A pipe opens for writing only once its reader has it open: until then
    // the open fails at once and is tried again.
    auto *vez = new QTimer(this);
    vez->setInterval(20);
    QElapsedTimer desde;
    desde.start();
    connect(vez, &QTimer::timeout, this, [this, vez, desde, ficheiroSenha, dados = senha.toUtf8()] {
      const int fd = ::open(QFile::encodeName(ficheiroSenha).constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
      if (fd < 0 && desde.elapsed() < 120000)
        return;
      if (fd >= 0) {
        // Far below the pipe's capacity: one write takes it all.
        [[maybe_unused]] const ssize_t escritos = ::write(fd, dados.constData(), size_t(dados.size()));
        ::close(fd);
      }
      QFile::remove(ficheiroSenha);
      m_ficheirosSenha.removeAll(ficheiroSenha);
      vez->stop();
      vez->deleteLater();
    });
    vez->start();
  }
}

// ---------------------------------------------------------------- menu adjustment

namespace {
const char *const kMenusTrabalho[] = {"mnuTabelas",   "mnuFunc",     "mnuProcessamento", "mnuMapas",
                                      "mnuListagens", "mnuAnalises", "mnuBalanco"};
} // namespace

void frmMain::activaMenu(const char *nome, bool activo) {
  // The menu widget keeps the flag whatever the entry's visibility (a hidden
  // action also reads as disabled).
  if (QMenu *m = menuTopo(QString::fromLatin1(nome))) {
    m->setEnabled(activo);
    m->menuAction()->setEnabled(activo);
  }
}

bool frmMain::MenuActivo(const QString &nome) const {
  QMenu *m = menuTopo(nome);
  return m && m->isEnabled();
}

void frmMain::AjustaMenus(bool naoUsado) {
  Q_UNUSED(naoUsado);
  const Estado e = estado();
  const bool lig = e.AppLigacao;
  auto mostraBotao = [this](const char *chave, bool v) {
    if (QAction *b = botao(QString::fromLatin1(chave)))
      b->setVisible(v);
  };

  // 1-3: the work menus enabled, the user menus rebuilt, the work menus shown.
  for (const char *m : kMenusTrabalho)
    activaMenu(m, true);
  IniciarMenusDinamicos();
  CarregarMenusEcras();
  CarregarMenusListagens();
  for (const char *m : kMenusTrabalho)
    item(QString::fromLatin1(m))->setVisible(true);

  // 4-6: every entry and button of the menu table that depends on the user,
  // the connection, the company or the year.
  ajustaPelaTabela(e);
  for (const char *m : {"mnuTabelas", "mnuFunc", "mnuProcessamento", "mnuMapas"})
    item(QString::fromLatin1(m))->setVisible(lig);

  // 7: the toolbar separators follow the buttons around them.
  auto visivel = [this](const char *chave) { return botao(QString::fromLatin1(chave))->isVisible(); };
  mostraBotao("SP0", visivel("EMPRESA") || visivel("ANO"));
  mostraBotao("SP1", visivel("PESSOA") || visivel("FALTAS") || visivel("FERIAS") || visivel("REM"));
  mostraBotao("SP2", visivel("RECIBOS"));
  mostraBotao("SP3", visivel("RECLASSIFICA"));

  // 8: every menu and submenu tidied.
  configuraMenus(e);

  // 9 and 10: backup age, automatic updates and alerts.
  verificaBackup(e);
  actualizacoesEAlertas(e);

  // 11: the year label and the year's IRS tables.
  m_logo->setAno(e.Ano);
  if (servicos().verificaTabelasIRS)
    servicos().verificaTabelasIRS(this);
  else
    verificaTabelasIRS(e);
}

void frmMain::verificaTabelasIRS(const Estado &e) {
  const int ano = int(numeroInicial(e.Ano));
  if (!e.AppLigacao || ano <= 0)
    return;
  const QString titulo = QStringLiteral("VERIFICAÇÃO DE TABELAS DE IRS");
  QString erro;
  TabelasIRS::Verificacao v;
  auto cn = abreLigacao(Sessao::atual().LigacaoAno, &erro);
  if (!cn || !TabelasIRS::VerificaTabelasIRS(*cn, ano, Sessao::atual().DataTrabalho, v, erro)) {
    mostraErro(titulo, 0, erro);
    return;
  }
  if (v.atual)
    return;
  // The import window of the year's kind of tables, on this connection.
  if (v.modeloAntigo) {
    frmImportarIRS::Abre(*cn, this);
  } else {
    frmImportarIRS2S importacao(cn.get(), ano, QString(), this);
    importacao.exec();
  }
}

void frmMain::ajustaPelaTabela(const Estado &e) {
  const Direitos::Factos f = e.factos();
  const int ano = int(numeroInicial(e.Ano));
  for (const MenuTabela::Array &a : MenuTabela::arrays()) {
    if (a.unicos)
      continue;
    for (const MenuTabela::Entrada &d : a.itens)
      if (const auto v = MenuTabela::visivel(d, f, ano))
        mostraItem(QString::fromLatin1(a.nome), d.indice, *v);
  }
  for (const MenuTabela::Entrada &b : MenuTabela::botoes())
    if (const auto v = MenuTabela::visivel(b, f, ano))
      botao(QString::fromLatin1(b.nome))->setVisible(*v);
}

void frmMain::configuraMenus(const Estado &e) {
  const bool lig = e.AppLigacao;
  auto A = [&e](int n) { return e.autoriza(n); };
  auto arr = [this](const char *nome) { return array(QString::fromLatin1(nome)); };
  auto falhaParar = [this](const Cls2004Menus &m) { aviso(this, m.MsgErro(), 4, kTituloConfigMenus); };
  auto falhaInfo = [this](const Cls2004Menus &m) { aviso(this, m.MsgErro(), 1); };

  // A user submenu stays only when the user menus put an entry in it.
  auto subUtilizador = [&](QAction *pai, const char *nome, bool paradaInfo) {
    Cls2004Menus in;
    in.setTopoMenu(pai);
    in.setSubMenu(arr(nome));
    bool ok = in.ActivaSeparadores();
    if (ok) {
      pai->setVisible(true);
      ok = in.ConfigurarMenu();
    }
    if (!ok)
      paradaInfo ? falhaInfo(in) : falhaParar(in);
  };

  struct Linha {
    const char *entrada;
    int indiceEntrada; // -1: a menu-bar entry
    const char *submenu;
    int gate; // -1 none, -2 connected, otherwise a right (with connected for rows 7-9)
    bool precisaLigacao;
  };
  const Linha linhas[] = {
      {"mnuGeralOp", 10, "mnuCFGGeral", 0, false},   {"mnuGeralOp", 11, "mnuOpEspeciais", 8, false},
      {"mnuGeral", -1, "mnuGeralOp", -1, false},     {"mnuBalanco", -1, "mnuOpBalUsr", -2, false},
      {"mnuAnalises", -1, "mnuOpAnaUsr", -1, false}, {"mnuListagens", -1, "mnuOpListaUsr", -1, false},
      {"mnuMapas", -1, "mnuOpMapas", 74, true},      {"mnuProcessamento", -1, "mnuOpProcessamento", 68, true},
      {"mnuFunc", -1, "mnuOpFunc", 54, true},        {"mnuTabelas", -1, "mnuOpTabelas", -1, false}};
  for (const Linha &l : linhas) {
    QAction *entrada = item(QString::fromLatin1(l.entrada), l.indiceEntrada);
    Cls2004Menus fora;
    fora.setTopoMenu(entrada);
    fora.setSubMenu(arr(l.submenu));
    if (!fora.ActivaSeparadores()) {
      falhaParar(fora);
      continue;
    }
    const QString sub = QString::fromLatin1(l.submenu);
    if (l.gate >= 0) {
      entrada->setVisible(A(l.gate) && (!l.precisaLigacao || lig));
      if (!entrada->isVisible())
        continue;
    }
    if (sub == QLatin1String("mnuCFGGeral"))
      subUtilizador(item(QStringLiteral("mnuCFGGeral"), 21), "mnuCFGGeralUsr", true);
    else if (sub == QLatin1String("mnuOpEspeciais"))
      subUtilizador(item(QStringLiteral("mnuOpEspeciais"), 20), "mnuOpEspUsr", true);
    else if (sub == QLatin1String("mnuOpMapas"))
      subUtilizador(item(QStringLiteral("mnuOpMapas"), 20), "mnuOpMapasUsr", true);
    else if (sub == QLatin1String("mnuOpProcessamento"))
      subUtilizador(item(QStringLiteral("mnuOpProcessamento"), 12), "mnuOpProcUsr", true);
    else if (sub == QLatin1String("mnuOpFunc")) {
      Cls2004Menus in;
      in.setTopoMenu(item(QStringLiteral("mnuOpFunc"), 13));
      in.setSubMenu(arr("mnuOpFuncMov"));
      bool ok = in.ActivaSeparadores();
      if (ok && in.TopoMenu()->isVisible())
        ok = in.ConfigurarMenu();
      if (!ok)
        falhaParar(in);
      subUtilizador(item(QStringLiteral("mnuOpFunc"), 18), "mnuOpFuncUsr", true);
    } else if (sub == QLatin1String("mnuOpTabelas")) {
      const struct {
        int indice;
        const char *nome;
        int direito;
      } subs[] = {{1, "mnuOpTabEmp", 18},      {3, "mnuOpTabSegSocial", 30}, {4, "mnuOpTabEstado", 34},
                  {5, "mnuOpTabOficiais", 37}, {7, "mnuOpTabInst", 49},      {8, "mnuOpTabOutras", 41}};
      for (const auto &s : subs) {
        Cls2004Menus in;
        QAction *pai = item(QStringLiteral("mnuOpTabelas"), s.indice);
        in.setTopoMenu(pai);
        in.setSubMenu(arr(s.nome));
        if (lig && A(s.direito)) {
          if (s.indice == 4) {
            const bool angola = Sessao::atual().PaisInstalacao == QLatin1String("AO");
            MenuArray::setCaption(pai, angola ? QStringLiteral("Estado/IRT") : QStringLiteral("Estado/IRS"));
            MenuArray::setCaption(item(QStringLiteral("mnuOpTabEstado"), 0),
                                  angola ? QStringLiteral("Tabela de I.R.T.") : QStringLiteral("Tabelas de I.R.S."));
          }
          bool ok = in.ActivaSeparadores();
          if (ok) {
            pai->setVisible(true);
            ok = in.ConfigurarMenu();
          }
          if (!ok)
            falhaParar(in);
        } else {
          in.DesligaMenuTopo();
        }
      }
      subUtilizador(item(QStringLiteral("mnuOpTabelas"), 10), "mnuOpTabUsr", false);
    } else if (sub == QLatin1String("mnuOpBalUsr")) {
      entrada->setVisible(lig);
      if (!entrada->isVisible())
        continue;
    }
    if (!fora.ConfigurarMenu())
      falhaParar(fora);
  }
}

frmMain::InfoBackup frmMain::infoBackup(const QString &ligacao) const {
  if (servicos().infoBackup)
    return servicos().infoBackup(ligacao);
  cls2019Backup b;
  InfoBackup r;
  r.ok = b.GetInfoBackup(ligacao);
  r.dias = b.BackupDias();
  r.info = b.BackupInfo();
  r.mensagem = b.Mensagem();
  return r;
}

bool frmMain::infoAno(int tipoUso, const QString &pergunta) {
  if (servicos().infoAno)
    return servicos().infoAno(tipoUso, pergunta, this);
  // The year-information window with the message above the facts; its answer decides.
  std::unique_ptr<frm2004GabInfoAno> info(frm2004GabInfoAno::Cria(this));
  if (!info)
    return false; // the failure has been shown
  info->setTipoUso(tipoUso);
  info->setPerguntaUso(pergunta);
  info->exec();
  return info->Continua();
}

void frmMain::verificaBackup(const Estado &e) {
  const Sessao &s = Sessao::atual();
  bool bloqueia = false;
  auto textoPainel = [this](const InfoBackup &b) {
    Painel(QStringLiteral("MODULO"))
        ->setText(b.info + QStringLiteral(" (") + QString::number(b.dias) + QStringLiteral(" dias)"));
  };
  if (e.AppLigacao && e.PrecisaBackup) {
    {
      const InfoBackup b = infoBackup(s.LigacaoAno);
      if (!b.ok) {
        m_logo->MarcarErro(QStringLiteral("BACKUPS>") + b.mensagem);
      } else {
        textoPainel(b);
        if (b.dias > e.BackupMaxDias) {
          const QString aviso = QStringLiteral("Tem de efectuar cópia de segurança do ano seleccionado");
          if (e.BackupControlo) {
            infoAno(1, QStringLiteral("Copia de segurança excedeu o nº de dias definido..."));
            m_logo->MarcarErro(aviso);
            bloqueia = true;
          } else {
            const bool continua = infoAno(2, QStringLiteral("Deve efectuar uma cópia de segurança. Continua?"));
            if (!continua) {
              m_logo->MarcarErro(aviso);
              bloqueia = true;
            }
          }
        }
      }
    }
  } else if (e.AppLigacao) {
    m_logo->MarcarErro(QStringLiteral("Bloquedado / Encerrado"));
  } else {
    const InfoBackup b = infoBackup(s.LigacaoPrincipal);
    if (!b.ok) {
      m_logo->MarcarErro(QStringLiteral("BACKUPS>") + b.mensagem);
    } else {
      textoPainel(b);
      if (b.dias > e.BackupMaxDias)
        m_logo->MarcarErro(QStringLiteral("Tem de efectuar cópia de segurança da BD principal"));
    }
  }
  if (bloqueia)
    for (const char *m : kMenusTrabalho)
      activaMenu(m, false);
}

void frmMain::actualizacoesEAlertas(const Estado &e) {
  const Sessao &s = Sessao::atual();
  int uso = 0;
  if (e.AppLigacao) {
    QString msg;
    if (servicos().actualizacaoSS && !servicos().actualizacaoSS(s.LigacaoAno, s.TempoLigacao, msg))
      aviso(this, msg, 4);
    msg.clear();
    if (e.Ano >= QLatin1String("2023") && servicos().novasTabelasIRS &&
        !servicos().novasTabelasIRS(s.LigacaoAno, s.TempoLigacao, msg))
      aviso(this, msg, 4);
    uso = 2;
  }
  if (servicos().verificaAlertas) {
    QString msg;
    if (!servicos().verificaAlertas(*this, uso, e.Codigo, s.DataTrabalho, msg))
      aviso(this, msg, 1);
  }
}
