#include "Qvt2004Principal.h"

#include "ClsAppContexto.h"
#include "Frm2004Entrada.h"
#include "MainSchema.h"
#include "RegistoJanelas.h"
#include "Utilizadores.h"
#include "frmLogin.h"
#include "frmLogo.h"
#include "frmMain.h"
#include "frmMudaData.h"
#include "frmPrimeiroArranque.h"

#include "core/RotinasEsquema.h"
#include "core/RotinasGlobais.h"
#include "core/RotinasLigacao.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/sys/AppSettings.h"
#include "platform/sys/AtomicFile.h"
#include "platform/widgets/DialogService.h"
#include "platform/widgets/frm2004Barra.h"

#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QStandardPaths>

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

std::function<void(bool)> &avisoActualizacao() {
  static std::function<void(bool)> aviso;
  return aviso;
}

// A stored number, or the default when the setting is absent or not a number.
int numeroDefinicao(const QString &seccao, const QString &chave, int omissao) {
  const QString texto = AppSettings::GetSetting(AplicacaoDefinicoes(), seccao, chave).trimmed();
  bool ok = false;
  const int n = texto.toInt(&ok);
  return ok ? n : omissao;
}

DbTimeouts tempos() {
  const Sessao &s = Sessao::atual();
  return DbTimeouts{s.TempoLigacao > 0 ? s.TempoLigacao : 45, s.TempoComando >= 0 ? s.TempoComando : 45};
}

// The database item of a string, "QuorventPrincipal" when it names none.
DbConnectionInfo comBase(DbConnectionInfo info) {
  if (info.database.isEmpty() && info.file.isEmpty())
    info.database = QStringLiteral("QuorventPrincipal");
  return info;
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
  if (auto c = DbConnection::open(s.LigacaoPrincipal, tempos()))
    ctx.LerConfig(*c);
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
  if (EstadoBasePrincipal(ligacao) == EstadoBase::NaoExiste) {
    if (!janelas.PrimeiroArranque(ligacao))
      return false;
  }
  if (semFicheiro) {
    // The installation file names the database from now on; when it cannot be
    // written the database is still used for this run.
    QString erro;
    if (!EscreveFicheiroInstalacao(ligacao, &erro))
      CV2004RotinasBase::Mensagem(erro, CV2004RotinasBase::TituloMensagem(), 2);
    s.LigacaoPrincipal = ligacao;
  }
  // The main database comes up to the program's version before the log-in
  // reads it; a database that does not open is the log-in's to report.
  QString erro;
  auto c = DbConnection::open(s.LigacaoPrincipal, tempos(), &erro);
  if (!c || SchemaCatalogue::of(DatabaseKind::Main).upgrade(*c, &erro))
    return true;
  CV2004RotinasBase::MostraErro(erro, 0, 0, QString());
  return false;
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
    bool modoOff = false;
    return CV2004RotinasBase::VerificaOCX(modoOff);
  }
  // The chart library is linked into the program: nothing to probe.
  bool GraficosON() override { return true; }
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

void RegistaJanelasArranque() {
  RegistoJanelas::regista(QStringLiteral("frmMudaData"), [](QWidget *pai) { return new frmMudaData(pai); });
}

void RegistaAposLogin(const std::function<void()> &passo) {
  passosAposLogin().push_back(passo);
}
void LimpaAposLogin() {
  passosAposLogin().clear();
}
void DefineAvisoActualizacao(const std::function<void(bool)> &aviso) {
  avisoActualizacao() = aviso;
}

QString AplicacaoDefinicoes() {
  return QStringLiteral("APP_CV_%1").arg(ClsAppContexto::atual().AppID(), 3, 10, QLatin1Char('0'));
}

void LerDefinicoesEcra() {
  const QString app = AplicacaoDefinicoes();
  Sessao &s = Sessao::atual();
  if (numeroDefinicao(QStringLiteral("NEW"), QStringLiteral("Ecra"), 0) == 226) {
    const int tema = numeroDefinicao(QStringLiteral("FUNDO"), QStringLiteral("Ecra"), 17);
    // Only themes 1 to 17 exist.
    s.TemaFundo = tema >= 1 && tema <= 17 ? tema : 17;
    return;
  }
  s.TemaFundo = 17;
  AppSettings::SaveSetting(app, QStringLiteral("NEW"), QStringLiteral("Ecra"), QStringLiteral("226"));
  AppSettings::SaveSetting(app, QStringLiteral("FUNDO"), QStringLiteral("Ecra"), QStringLiteral("17"));
}

void LerDefinicoesLigacao() {
  Sessao &s = Sessao::atual();
  s.TempoLigacao = numeroDefinicao(QStringLiteral("ADODB"), QStringLiteral("ConnectionTimeout"), 45);
  s.TempoComando = numeroDefinicao(QStringLiteral("ADODB"), QStringLiteral("CommandTimeout"), 45);
  s.ImpressaoDirecta = numeroDefinicao(QStringLiteral("PRINT"), QStringLiteral("DPrint"), 1) == 1;
}

int Arranque(Janelas &janelas) {
  Sessao &s = Sessao::atual();
  ClsAppContexto &ctx = ClsAppContexto::atual();
  for (;;) {
    // 1-3: identity, help files and the background theme, on every pass.
    CodigoAplicacao = QStringLiteral("QVT");
    Qvt09Rotinas::DefinePaisMoeda();
    ctx.setAppID(4);
    ModoGrupo = false;
    s.PastaInstalacao = AppSettings::installationFolder();
    QDir().mkpath(s.PastaInstalacao);
    s.AjudaAplicacao = QDir(s.PastaPrograma()).filePath(QStringLiteral("CVQvtHelp.chm"));
    s.AjudaGeral = QDir(s.PastaPrograma()).filePath(QStringLiteral("CVGeralHelp.chm"));
    DialogService::setCurrentHelpFile(s.AjudaAplicacao);
    LerDefinicoesEcra();
    // The log-in opens connections before the steps after it: give it the
    // workstation's time-outs from the start.
    LerDefinicoesLigacao();

    if (PassagensArranque == 0) {
      if (!janelas.VerificaComponentes())
        return 1;
      GraficosActivos = janelas.GraficosON();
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
      if (s.LigacaoPrincipal.isEmpty()) {
        const QString ficheiro = CV2004RotinasBase::LerFicheiroInstalacao(QStringLiteral("OBDC"), QString());
        if (!ficheiro.trimmed().isEmpty())
          s.LigacaoPrincipal = ficheiro;
      }
      s.LigacaoPrincipal = CV2004RotinasBase::DecifraSenhaLigacao(s.LigacaoPrincipal);
      s.MotorSQL = cls2004MotorSQL();
      if (preparaBasePrincipal(janelas) && janelas.Login())
        break;
      if (!ModoGrupo)
        return 0;
      // A failed log-in from the group file offers the list again.
    }

    aposLogin(janelas);
    janelas.EsperaSaida();
    // The user left the main window: the next pass, in this same loop.
  }
}

bool VerificaVersaoBD() {
  const Sessao &s = Sessao::atual();
  const bool comAno = ClsAppContexto::atual().AppLigacao();
  bool precisa = true;
  // The database's recorded schema version against the program's: the
  // connection brought it up to date when it was opened, unless that failed.
  auto c = DbConnection::open(comAno ? s.LigacaoAno : s.LigacaoPrincipal, tempos());
  if (c)
    precisa = SchemaCatalogue::storedVersion(*c) <
              SchemaCatalogue::of(comAno ? DatabaseKind::CompanyYear : DatabaseKind::Main).version();
  c.reset();
  if (avisoActualizacao())
    avisoActualizacao()(precisa);
  return precisa;
}

bool VerificaBDDocumentos(const QString &bd, const QString &tabelaArquivo, QWidget *dono) {
  ClsAppContexto &ctx = ClsAppContexto::atual();
  frm2004Barra barra(dono);
  barra.setTitulo(QStringLiteral("Verificar ligação à Gestão Documental..."));
  barra.setMaximo(3);
  barra.Avanca(1);
  QString erro;
  auto c = DbConnection::open(CV2004RotinasBase::LigacaoComBase(Sessao::atual().LigacaoPrincipal, bd), tempos(), &erro);
  const bool abriu = c != nullptr;
  barra.Avanca(1);
  bool ok = false;
  QString texto;
  if (c && c->tableExists(tabelaArquivo)) {
    ok = !c->columnExists(tabelaArquivo, QStringLiteral("ObjPlic"));
    if (!ok)
      texto = QStringLiteral("Base de dados tem de ser convertida...");
  }
  c.reset();
  barra.Avanca(1);
  barra.close();
  if (!abriu) {
    QString msg = QStringLiteral("FALHA AO VALIDAR ACESSO À GESTÃO DOCUMENTAL");
    CV2004RotinasBase::MostraErro(msg, 0, 0, erro);
  } else if (!texto.isEmpty()) {
    CV2004RotinasBase::Mensagem(texto, QStringLiteral("Validação de Gestão Documental"), 4, 12305, dono);
  }
  ctx.setPlicON(ok);
  return ok;
}

bool OCXQRCodeInstalado() {
  return true;
}

EstadoBase EstadoBasePrincipal(const QString &ligacao, QString *erro) {
  DbConnectionInfo info;
  if (!DbConnectionInfo::parse(ligacao, info, erro))
    return EstadoBase::Inacessivel;
  info = comBase(info);
  if (info.engine == DbEngine::SQLite) {
    const QString ficheiro = info.sqliteFileFor();
    if (!QFileInfo::exists(ficheiro))
      return EstadoBase::NaoExiste;
  } else {
    DbConnectionInfo servidor = info;
    servidor.database.clear();
    auto c = DbConnection::open(servidor, tempos(), erro);
    if (!c)
      return EstadoBase::Inacessivel;
    if (!c->databaseExists(info.database))
      return EstadoBase::NaoExiste;
  }
  auto c = DbConnection::open(info, tempos(), erro);
  if (!c)
    return EstadoBase::Inacessivel;
  // A database left empty by an interrupted creation counts as missing.
  return c->tableExists(SchemaCatalogue::schemaInfoTable().name) ? EstadoBase::Existe : EstadoBase::NaoExiste;
}

QString LigacaoPorOmissao() {
  const QString pasta = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  return QStringLiteral("Provider=SQLite;Data Source=%1;DATABASE=QuorventPrincipal")
      .arg(QDir::toNativeSeparators(pasta));
}

bool EscreveFicheiroInstalacao(const QString &ligacao, QString *erro) {
  const QString pasta = Sessao::atual().PastaPrograma();
  QString e;
  if (!QDir().mkpath(pasta)) {
    e = QStringLiteral("Não foi possível criar a pasta da instalação %1.").arg(QDir::toNativeSeparators(pasta));
  } else if (AtomicFile::write(QDir(pasta).filePath(QStringLiteral("InstCV.txt")),
                               (ligacao + QStringLiteral("\r\n")).toUtf8(), e)) {
    return true;
  }
  if (erro)
    *erro = e;
  return false;
}

bool CriaBasePrincipal(const QString &ligacao, const QString &codigo, const QString &senha, QString *erro) {
  auto falha = [&](const QString &m) {
    if (erro)
      *erro = m;
    return false;
  };
  DbConnectionInfo info;
  QString e;
  if (!DbConnectionInfo::parse(ligacao, info, &e))
    return falha(e);
  info = comBase(info);
  const EstadoBase antes = EstadoBasePrincipal(ligacao, &e);
  if (antes == EstadoBase::Existe)
    return falha(QStringLiteral("A base de dados principal %1 já existe.").arg(info.database));
  if (antes == EstadoBase::Inacessivel)
    return falha(e);
  DbConnectionInfo servidor = info;
  servidor.database.clear();
  bool existia = false;
  if (info.engine == DbEngine::SQLite) {
    existia = QFileInfo::exists(info.sqliteFileFor());
  } else if (auto c = DbConnection::open(servidor, tempos())) {
    existia = c->databaseExists(info.database);
  }

  bool ok = false;
  {
    auto c = DbConnection::open(info, tempos(), &e, true);
    if (!c)
      return falha(e);
    registerMainSchema();
    DbTransaction t(*c);
    ok = t.isOpen() && SchemaCatalogue::of(DatabaseKind::Main).createDatabase(*c, &e) &&
         Utilizadores::CriaPrimeiroSupervisor(*c, codigo, senha, &e) && t.commit();
    if (!ok && e.isEmpty())
      e = c->lastError();
  }
  if (ok)
    return true;
  // Leave nothing half made: the next start must find no database again.
  if (!existia) {
    if (info.engine == DbEngine::SQLite) {
      QFile::remove(info.sqliteFileFor());
    } else if (auto c = DbConnection::open(servidor, tempos())) {
      if (DbConnectionInfo::isValidDatabaseName(info.database))
        c->exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(info.database));
    }
  }
  return falha(QStringLiteral("Não foi possível criar a base de dados principal: %1").arg(e));
}

} // namespace Qvt2004Principal
