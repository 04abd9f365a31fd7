#include "app/Qvt2004Principal.h"

#include "app/frmMain.h"
#include "shell/ClsAppContexto.h"
#include "shell/Frm2004Entrada.h"
#include "shell/frm2004ODBC.h"
#include "shell/frmLogin.h"
#include "shell/frmLogo.h"
#include "shell/frmPrimeiroArranque.h"

#include "core/CV2004RotinasFormsBarra.h"
#include "core/RotinasEsquema.h"
#include "core/RotinasGlobais.h"
#include "core/RotinasLigacao.h"
#include "core/RotinasMensagem.h"
#include "core/Segredos.h"
#include "core/Sessao.h"
#include "custom/charts/cls08GrafValida.h"
#include "documents/DigitalizacaoSane.h"
#include "models/frm07OCX.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/report/frm2004ArPreview.h"
#include "platform/sys/AppSettings.h"
#include "platform/sys/DialogService.h"
#include "platform/widgets/frm2004Barra.h"

#include <QDir>
#include <QEventLoop>
#include <QLabel>
#include <QPointer>

namespace Qvt2004Principal {

QString CodigoAplicacao;
bool GraficosActivos = false;
qint16 PassagensArranque = 0;
bool ModoGrupo = false;

namespace {

std::vector<std::function<void()>> &passosAposLogin() {
  static std::vector<std::function<void()>> passos;
  return passos;
}

// Steps after a successful log-in (the routine's steps 7 to 15).
void aposLogin(Janelas &janelas) {
  Sessao &s = Sessao::atual();
  ClsAppContexto &ctx = ClsAppContexto::atual();
  if (ctx.AppTitulo().isEmpty())
    ctx.DefineTitulos();
  Qvt2004RotinasBase::IniciarNomesTabelas();
  VerificaVersaoBD();
  // The installation owner's identity, as the application settings stored it.
  if (auto c = DbConnection::open(s.LigacaoPrincipal, TemposLigacao())) {
    ctx.LerConfig(*c);
    // Passwords an older version kept under the legacy cipher are sealed now,
    // once, in a database whose columns hold them sealed (its schema current:
    // the update window brings an older one up); until then they still read,
    // so a failure here loses nothing.
    QString erro;
    if (SchemaCatalogue::storedVersion(*c) >= SchemaCatalogue::of(DatabaseKind::Main).version() &&
        !Segredos::SelaSegredosAntigos(*c, &erro)) {
      QString m = QStringLiteral("FALHA AO SELAR AS SENHAS GUARDADAS");
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    }
  }
  ctx.setPlicON(false);
  for (const auto &passo : passosAposLogin())
    passo();
  LerDefinicoesLigacao();
  QString fonte, servidor, base, utilizador, senha;
  CV2004RotinasBase::PartesLigacao(s.LigacaoPrincipal, fonte, servidor, base, utilizador, senha);
  ctx.setBaseDados(base);
  CV2004RotinasBase::AjustaTimeoutLigacao();
  janelas.ActivaPrincipal(true);
  janelas.AjustaMenus();
}

// The main connection string of this pass when the installation has none yet
// or its database does not exist: the first start makes it. False when the
// user gave up.
bool preparaBasePrincipal(Janelas &janelas) {
  Sessao &s = Sessao::atual();
  const bool semFicheiro = s.LigacaoPrincipal.trimmed().isEmpty();
  const QString ligacao = semFicheiro ? LigacaoPorOmissao() : s.LigacaoPrincipal;
  const QString antes = s.LigacaoPrincipal;
  QString erro;
  const EstadoBase estado = EstadoBasePrincipal(ligacao, &erro);
  if (estado == EstadoBase::Ilegivel) {
    // Offering the first start here could write over the office's data.
    CV2004RotinasBase::Mensagem(erro, CV2004RotinasBase::TituloMensagem(), 4);
    return false;
  }
  if (estado == EstadoBase::NaoExiste) {
    // A data folder that is not there (a network share not connected) must
    // not silently become a new, empty installation.
    const QString pasta = PastaDadosEmFalta(ligacao);
    if (!semFicheiro && !pasta.isEmpty() &&
        !CV2004RotinasBase::Mensagem(
            QStringLiteral("A pasta de dados %1 indicada na instalação não existe (uma pasta de rede que não está "
                           "ligada?).")
                    .arg(pasta) +
                QChar(13) + QStringLiteral("Criar nela uma instalação nova, vazia?"),
            CV2004RotinasBase::TituloMensagem(), 5))
      return false;
    if (!janelas.PrimeiroArranque(ligacao)) {
      // The first-start window may have pointed the installation at a server
      // instead: the preparation starts again from there.
      if (s.LigacaoPrincipal != antes && !s.LigacaoPrincipal.trimmed().isEmpty())
        return preparaBasePrincipal(janelas);
      return false;
    }
  }
  if (semFicheiro) {
    // The installation file names the database from now on; when it cannot be
    // written the database is still used for this run.
    if (!EscreveFicheiroInstalacao(ligacao, &erro))
      CV2004RotinasBase::Mensagem(erro, CV2004RotinasBase::TituloMensagem(), 2);
    s.LigacaoPrincipal = ligacao;
  }
  // An older main database is left as it is: the background panel's warning
  // follows, and the update window brings it up. One a later program has
  // changed is refused before the log-in writes to it. A database that does
  // not open is the log-in's to report.
  auto c = DbConnection::open(s.LigacaoPrincipal, TemposLigacao());
  if (!c)
    return true;
  QString recusa = SchemaCatalogue::of(DatabaseKind::Main).newerThanProgram(*c);
  if (recusa.isEmpty())
    return true;
  CV2004RotinasBase::MostraErro(recusa, 0, 0, QString());
  return false;
}

// The preparation and the log-in of one pass. When they fail because the main
// database cannot be reached, the connection window is offered (engine,
// server, user, password), and the pass goes on with what the user saved.
bool entra(Janelas &janelas) {
  Sessao &s = Sessao::atual();
  for (;;) {
    if (preparaBasePrincipal(janelas) && janelas.Login())
      return true;
    QString erro;
    if (s.LigacaoPrincipal.trimmed().isEmpty() ||
        EstadoBasePrincipal(s.LigacaoPrincipal, &erro) != EstadoBase::Inacessivel)
      return false;
    QString nova = s.LigacaoPrincipal;
    if (!janelas.ConfiguraLigacao(nova, erro) || nova == s.LigacaoPrincipal)
      return false;
    s.LigacaoPrincipal = nova;
  }
}

// The program's own windows, shown modally over the main window.
class JanelasPrograma : public Janelas {
public:
  ~JanelasPrograma() override {
    if (m_principal) {
      // The loop is over: the main window closes for good.
      m_principal->setFecharDeVez(true);
      m_principal->close();
      delete m_principal.data();
    }
    DefineAvisoActualizacao({});
  }
  bool VerificaComponentes() override {
    QList<frm07OCX::Componente> c = frm07OCX::ComponentesPrograma();
    c << frm07OCX::Componente{QStringLiteral("Digitalização"), [] { return DigitalizacaoSane::Indisponivel(); }};
    return frm07OCX::Verifica(false, nullptr, c);
  }
  // Whether a chart can be drawn on this workstation, asked once.
  bool GraficosON() override { return cls08GrafValida::GraficosON(); }
  void CriaJanelaPrincipal() override {
    m_principal = new frmMain();
    DefineAvisoActualizacao([this](bool precisa) {
      if (!m_principal)
        return;
      if (precisa)
        m_principal->Logo()->MarcarErro();
      else
        m_principal->Logo()->EscondeErro();
    });
    m_principal->show();
  }
  void ActivaPrincipal(bool activa) override {
    if (m_principal)
      m_principal->setActiva(activa);
  }
  void ReFazLogo() override {
    if (m_principal)
      m_principal->ReFazLogo();
  }
  bool EscolheEntrada(QString &ligacao) override {
    Frm2004Entrada f(m_principal);
    if (m_principal)
      if (const QLabel *fundo = m_principal->Logo()->fundo(Sessao::atual().TemaFundo))
        f.setImagemFundo(fundo->pixmap());
    f.exec();
    ligacao = Frm2004Entrada::myOBDC();
    return !f.bSaida();
  }
  bool PrimeiroArranque(const QString &ligacao) override {
    frmPrimeiroArranque f(ligacao, m_principal);
    f.exec();
    return f.bOk();
  }
  bool Login() override {
    frmLogin f(m_principal);
    f.exec();
    return f.ok();
  }
  bool ConfiguraLigacao(QString &ligacao, const QString &erro) override {
    return frm2004ODBC::Configura(ligacao, erro, m_principal);
  }
  void AjustaMenus() override {
    if (m_principal)
      m_principal->AjustaMenus(false);
  }
  void EsperaSaida() override {
    if (!m_principal)
      return;
    // The program lives in the main window's events until the user leaves it;
    // then this loop returns and the start routine's loop goes on.
    QEventLoop espera;
    QObject::connect(m_principal.data(), &frmMain::saiu, &espera, &QEventLoop::quit);
    QObject::connect(m_principal.data(), &QObject::destroyed, &espera, &QEventLoop::quit);
    espera.exec();
  }
  bool ProgramaTerminado() override { return m_principal && m_principal->Terminado(); }

private:
  QPointer<frmMain> m_principal;
};

} // namespace

Janelas::~Janelas() = default;

int Arranque() {
  JanelasPrograma janelas;
  return Arranque(janelas);
}

void Repor() {
  CodigoAplicacao.clear();
  GraficosActivos = false;
  PassagensArranque = 0;
  ModoGrupo = false;
}

void RegistaAposLogin(const std::function<void()> &passo) {
  passosAposLogin().push_back(passo);
}
void LimpaAposLogin() {
  passosAposLogin().clear();
}
int Arranque(Janelas &janelas) {
  Sessao &s = Sessao::atual();
  ClsAppContexto &ctx = ClsAppContexto::atual();
  for (;;) {
    // 1-3: identity, help files and the background theme, on every pass.
    CodigoAplicacao = QStringLiteral("QVT");
    Qvt09Rotinas::DefinePaisMoeda();
    ctx.setAppID(4);
    ctx.setAppCod(CodigoAplicacao);
    ModoGrupo = false;
    s.PastaInstalacao = AppSettings::installationFolder();
    QDir().mkpath(s.PastaInstalacao);
    s.AjudaAplicacao = QDir(s.PastaPrograma()).filePath(QStringLiteral("CVQvtHelp.chm"));
    s.AjudaGeral = QDir(s.PastaPrograma()).filePath(QStringLiteral("CVGeralHelp.chm"));
    DialogService::setCurrentHelpFile(s.AjudaAplicacao);
    frm2004ArPreview::setProgramHelpFile(s.AjudaAplicacao);
    LerDefinicoesEcra();
    // The log-in opens connections before the steps after it: give it the
    // workstation's time-outs from the start.
    LerDefinicoesLigacao();

    if (PassagensArranque == 0) {
      if (!janelas.VerificaComponentes())
        return 1;
      GraficosActivos = janelas.GraficosON();
      // The record windows' side bars offer charts only when they can be drawn.
      CV2004RotinasForms::GraficosDisponiveis() = GraficosActivos;
      janelas.CriaJanelaPrincipal();
    }

    s.LigacaoPrincipal.clear();
    for (;;) {
      janelas.ActivaPrincipal(false);
      if (CV2004RotinasBase::LerFicheiroInstalacao(QStringLiteral("GRUPO"), QString()).isEmpty()) {
        if (PassagensArranque > 0)
          return 0;
      } else {
        janelas.ReFazLogo();
        QString escolhida = s.LigacaoPrincipal;
        const bool escolheu = janelas.EscolheEntrada(escolhida);
        s.LigacaoPrincipal = escolhida;
        if (!escolheu)
          return 0;
        ModoGrupo = true;
      }
      ++PassagensArranque;
      bool daInstalacao = false;
      if (s.LigacaoPrincipal.isEmpty()) {
        const QString ficheiro = CV2004RotinasBase::LerFicheiroInstalacao(QStringLiteral("OBDC"), QString());
        daInstalacao = !ficheiro.trimmed().isEmpty();
        if (daInstalacao)
          s.LigacaoPrincipal = ficheiro;
      }
      s.LigacaoPrincipal = CV2004RotinasBase::DecifraSenhaLigacao(s.LigacaoPrincipal);
      s.MotorSQL = cls2004MotorSQL();
      if (entra(janelas)) {
        // The installation file proved right: a password it still keeps plain
        // or under the legacy cipher is sealed in it now. A file that does not
        // lead to a log-in is left as it was; a folder that cannot be written
        // keeps the old form, which still reads.
        if (daInstalacao)
          CV2004RotinasBase::SelaFicheiroInstalacao(QStringLiteral("OBDC"));
        break;
      }
      if (!ModoGrupo)
        return 0;
      // A failed log-in from the group file offers the list again.
    }

    aposLogin(janelas);
    janelas.EsperaSaida();
    if (janelas.ProgramaTerminado())
      return 0;
    // The user left the main window: the next pass, in this same loop.
  }
}

} // namespace Qvt2004Principal
