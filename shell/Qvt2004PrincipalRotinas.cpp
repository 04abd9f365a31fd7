/*
 * Loads workstation settings into the session, checks the connected databases, and finds out
 * whether an installation has its main database or must have one made. Stored settings pass
 * through numeroDefinicao into Sessao, and TemposLigacao reads the time-outs back for each
 * connection opened here, so they should be loaded before the first connection.
 * EstadoBasePrincipal classifies a connection string, and CriaBasePrincipal goes on only when the
 * answer is NaoExiste; both fill in a missing database name through comBase, so they look at the
 * same database. The update-warning receiver is shared by the whole process and is told by
 * VerificaVersaoBD and AvisaActualizacao.
 */
#include "Qvt2004PrincipalRotinas.h"

#include "BasesServidor.h"
#include "ClsAppContexto.h"
#include "MainSchema.h"
#include "Utilizadores.h"
#include "ValoresPosto.h"
#include "forms/RegistoJanelas.h"
#include "frmMudaData.h"

#include "core/ActualizacoesJanela.h"
#include "core/RotinasEsquema.h"
#include "core/RotinasGlobais.h"
#include "core/RotinasLigacao.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/sys/AppSettings.h"
#include "platform/sys/AtomicFile.h"
#include "platform/widgets/frm2004Barra.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

namespace Qvt2004Principal {

namespace {

// Returned by reference, so the same accessor both sets and reads the one receiver. It is empty
// until DefineAvisoActualizacao fills it, hence the test before each call.
std::function<void(bool)> &avisoActualizacao() {
  static std::function<void(bool)> aviso;
  return aviso;
}

// A stored number, or the default when the setting is absent or not a number.
int numeroDefinicao(const QString &seccao, const QString &chave, int omissao) {
  const QString texto = AppSettings::GetSetting(AplicacaoDefinicoes(), seccao, chave).trimmed();
  // Text such as "45s" or a number too large for int clears ok and gives the default. Negative
  // numbers and zero pass through, so callers deal with ranges themselves.
  bool ok = false;
  const int n = texto.toInt(&ok);
  return ok ? n : omissao;
}

// The database item of a string, "QuorventPrincipal" when it names none.
DbConnectionInfo comBase(DbConnectionInfo info) {
  if (info.database.isEmpty() && info.file.isEmpty())
    info.database = QStringLiteral("QuorventPrincipal");
  return info;
}

} // namespace

DbTimeouts TemposLigacao() {
  const Sessao &s = Sessao::atual();
  // Zero is treated differently in the two values: a connection time-out of 0 becomes 45, while a
  // command time-out of 0 is kept. Session values 0 and 0 give 45 and 0; -1 and -1 give 45 and 45.
  return DbTimeouts{s.TempoLigacao > 0 ? s.TempoLigacao : 45, s.TempoComando >= 0 ? s.TempoComando : 45};
}

void RegistaJanelasArranque() {
  RegistoJanelas::regista(QStringLiteral("frmMudaData"), [](QWidget *pai) { return new frmMudaData(pai); });
}

void DefineAvisoActualizacao(const std::function<void(bool)> &aviso) {
  // Replaces the earlier receiver; an empty function turns the notices off.
  avisoActualizacao() = aviso;
}

void AvisaActualizacao(bool precisa) {
  if (avisoActualizacao())
    avisoActualizacao()(precisa);
}

QString AplicacaoDefinicoes() {
  // Three is a minimum width: 4 gives "004", while 1234 would stay "1234".
  return QStringLiteral("APP_CV_%1").arg(ClsAppContexto::atual().AppID(), 3, 10, QLatin1Char('0'));
}

void LerDefinicoesEcra() {
  const QString app = AplicacaoDefinicoes();
  Sessao &s = Sessao::atual();
  // The default 0 makes an absent or unreadable marker count as "not 226", which leads to the
  // reset below.
  if (numeroDefinicao(QStringLiteral("NEW"), QStringLiteral("Ecra"), 0) == 226) {
    // Kept as stored: a number outside 1 to 17 shows no background picture.
    s.TemaFundo = numeroDefinicao(QStringLiteral("FUNDO"), QStringLiteral("Ecra"), 17);
    return;
  }
  s.TemaFundo = 17;
  // From the next call on, the marker sends control into the branch above, which leaves the stored
  // theme alone.
  AppSettings::SaveSetting(app, QStringLiteral("NEW"), QStringLiteral("Ecra"), QStringLiteral("226"));
  AppSettings::SaveSetting(app, QStringLiteral("FUNDO"), QStringLiteral("Ecra"), QStringLiteral("17"));
}

void LerTemposLigacao() {
  Sessao &s = Sessao::atual();
  s.TempoLigacao = numeroDefinicao(QStringLiteral("ADODB"), QStringLiteral("ConnectionTimeout"), 45);
  s.TempoComando = numeroDefinicao(QStringLiteral("ADODB"), QStringLiteral("CommandTimeout"), 45);
}

void LerDefinicoesLigacao() {
  LerTemposLigacao();
  Sessao &s = Sessao::atual();
  // Absent counts as 1, so direct printing is on unless another number is stored; 0 and 2 both
  // turn it off.
  s.ImpressaoDirecta = numeroDefinicao(QStringLiteral("PRINT"), QStringLiteral("DPrint"), 1) == 1;
}

int EscalaImagensListagens() {
  // A scale entered in this run is returned as it is, without the lower limit of 100 that applies
  // to the stored one: 80 entered gives 80, 80 stored gives 100.
  if (ValoresPosto::EscalaImagens > 0)
    return ValoresPosto::EscalaImagens;
  return qMax(100, numeroDefinicao(QStringLiteral("ESCALA"), QStringLiteral("E"), 100));
}

bool VerificaVersaoBD() {
  const Sessao &s = Sessao::atual();
  const bool comAno = ClsAppContexto::atual().AppLigacao();
  // Stays true when the connection cannot be opened, so an unreachable database is reported as
  // needing an update.
  bool precisa = true;
  // The database's recorded schema version against the program's: the
  // connection brought it up to date when it was opened, unless that failed.
  auto c = DbConnection::open(comAno ? s.LigacaoAno : s.LigacaoPrincipal, TemposLigacao());
  // A year whose Segurança Social centres lack their tax number takes the
  // 2013 income types on this connection; a failure is told and the start
  // goes on.
  if (c && comAno && c->tableExists(QStringLiteral("CRSS")) &&
      !c->columnExists(QStringLiteral("CRSS"), QStringLiteral("NifCRSS"))) {
    QString mensagem;
    if (!ActualizacoesJanela::Corre(ActualizacoesJanela::Qual::Rendimentos2013, *c, mensagem))
      CV2004RotinasBase::MostraErro(mensagem);
  }
  if (c)
    precisa = SchemaCatalogue::storedVersion(*c) <
              SchemaCatalogue::of(comAno ? DatabaseKind::CompanyYear : DatabaseKind::Main).version();
  // The connection is given up before the receiver runs, so the receiver is not called while this
  // routine still holds it.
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
  auto c = DbConnection::open(CV2004RotinasBase::LigacaoComBase(Sessao::atual().LigacaoPrincipal, bd), TemposLigacao(),
                              &erro);
  // Remembered here because c is released before the messages are chosen, and a failed open needs
  // a different message from an old-form archive.
  const bool abriu = c != nullptr;
  barra.Avanca(1);
  bool ok = false;
  QString texto;
  // Usable unless the archive table still holds the column of the older form
  // (a database without the table has no such column either).
  if (c) {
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
  // Reached on failure too, so a failed check also clears a true left by an earlier one.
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
  if (DbDialect(info.engine).databasesAreFiles()) {
    // The file is looked for before any open, so a missing one is answered as NaoExiste and not as
    // an open error.
    const QString ficheiro = info.sqliteFileFor();
    if (!QFileInfo::exists(ficheiro))
      return EstadoBase::NaoExiste;
  } else {
    // A server without the installation's database yet is a first start too:
    // it makes the database when the user may (or says what to run).
    switch (BasesServidor::EstadoBaseServidor(info, TemposLigacao(), erro)) {
    case BasesServidor::EstadoServidor::NaoExiste:
      return EstadoBase::NaoExiste;
    case BasesServidor::EstadoServidor::SemServidor:
      return EstadoBase::Inacessivel;
    case BasesServidor::EstadoServidor::Existe:
      break;
    }
    // Connecting without the database name lets an absent database be told apart from a server
    // that does not answer.
    DbConnectionInfo servidor = info;
    servidor.database.clear();
    auto c = DbConnection::open(servidor, TemposLigacao(), erro);
    if (!c)
      return EstadoBase::Inacessivel;
    if (!c->databaseExists(info.database))
      return EstadoBase::NaoExiste;
  }
  const bool emFicheiro = DbDialect(info.engine).databasesAreFiles();
  const QString nome = emFicheiro ? QDir::toNativeSeparators(info.sqliteFileFor()) : info.database;
  // Returns Ilegivel even when the caller passed no erro; only the text is lost then.
  auto ilegivel = [&](const QString &porque) {
    if (erro)
      *erro = QStringLiteral("Não é possível ler a base de dados principal %1.").arg(nome) + QChar(13) + porque;
    return EstadoBase::Ilegivel;
  };
  QString e;
  auto c = DbConnection::open(info, TemposLigacao(), &e);
  if (!c) {
    if (emFicheiro) // the file is there: it is damaged, not missing
      return ilegivel(e);
    if (erro)
      *erro = e;
    return EstadoBase::Inacessivel;
  }
  // A database left empty by an interrupted creation counts as missing; one
  // whose catalogue cannot be read is damaged, not empty.
  c->setLastError(QString());
  if (c->tableExists(SchemaCatalogue::schemaInfoTable().name))
    return EstadoBase::Existe;
  // A false from tableExists can mean "no such table" or "could not look". The error text was
  // cleared just before the question, so any text now comes from it; an older message left there
  // would make an empty database look damaged.
  return c->lastError().isEmpty() ? EstadoBase::NaoExiste : ilegivel(c->lastError());
}

QString PastaDadosEmFalta(const QString &ligacao) {
  DbConnectionInfo info;
  // A string that cannot be read also gives an empty answer, so empty does not prove that the
  // folder exists.
  if (!DbConnectionInfo::parse(ligacao, info) || !DbDialect(info.engine).databasesAreFiles())
    return {};
  const QFileInfo ficheiro(comBase(info).sqliteFileFor());
  return ficheiro.dir().exists() ? QString() : QDir::toNativeSeparators(ficheiro.absolutePath());
}

QString LigacaoPorOmissao() {
  // Qt only names this folder and does not create it; PastaDadosEmFalta tells whether it still has
  // to be made.
  const QString pasta = QStandardPaths::writableLocation(QStandardPaths::AppDataLocation);
  return QStringLiteral("Provider=SQLite;Data Source=%1;DATABASE=QuorventPrincipal")
      .arg(QDir::toNativeSeparators(pasta));
}

bool EscreveFicheiroInstalacao(const QString &ligacao, QString *erro) {
  const QString pasta = Sessao::atual().PastaPrograma();
  QString e;
  // mkpath also succeeds when the folder is already there, so a repeated call is fine.
  if (!QDir().mkpath(pasta)) {
    e = QStringLiteral("Não foi possível criar a pasta da instalação %1.").arg(QDir::toNativeSeparators(pasta));
  } else if (AtomicFile::write(QDir(pasta).filePath(QStringLiteral("InstCV.txt")),
                               (CV2004RotinasBase::SelaSenhaLigacao(ligacao) + QStringLiteral("\r\n")).toUtf8(), e)) {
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
  if (antes == EstadoBase::Inacessivel || antes == EstadoBase::Ilegivel)
    return falha(e);
  // The order of the conditions matters: CriaBaseServidor runs only for a server engine whose
  // state is NaoExiste, and only its failure ends the routine here.
  if (!DbDialect(info.engine).databasesAreFiles() &&
      BasesServidor::EstadoBaseServidor(info, TemposLigacao()) == BasesServidor::EstadoServidor::NaoExiste &&
      !BasesServidor::CriaBaseServidor(info, TemposLigacao(), &e))
    return falha(e);
  DbConnectionInfo servidor = info;
  servidor.database.clear();
  // NaoExiste also covers a database that is there but holds no schema, so its presence is asked
  // separately. An empty file left by an interrupted attempt gives existia true, and a new failure
  // then leaves that file in place.
  bool existia = false;
  if (DbDialect(info.engine).databasesAreFiles()) {
    existia = QFileInfo::exists(info.sqliteFileFor());
  } else if (auto c = DbConnection::open(servidor, TemposLigacao())) {
    existia = c->databaseExists(info.database);
  }

  bool ok = false;
  {
    auto c = DbConnection::open(info, TemposLigacao(), &e, true);
    if (!c)
      return falha(e);
    DbTransaction t(*c);
    const Relogio &relogio = *Sessao::atual().relogio;
    // The chain stops at the first failure, and commit comes last, so tables without a supervisor
    // are never committed.
    ok = t.isOpen() && SchemaCatalogue::of(DatabaseKind::Main).createDatabase(*c, &e, relogio) &&
         Utilizadores::CriaPrimeiroSupervisor(*c, codigo, senha, &e) && t.commit();
    // Opening the transaction and committing it do not fill e, so their reason is fetched from the
    // connection while it is still open.
    if (!ok && e.isEmpty())
      e = c->lastError();
  }
  if (ok)
    return true;
  // Leave nothing half made: the next start must find no database again.
  if (!existia) {
    DbConnection::fechaLivres(); // the attempt's handle lets go of the file or schema
    if (DbDialect(info.engine).databasesAreFiles()) {
      QFile::remove(info.sqliteFileFor());
    } else if (auto c = DbConnection::open(servidor, TemposLigacao())) {
      // The name goes into the SQL text itself, since an identifier cannot be a bound parameter; a
      // name that fails the check is not dropped.
      if (DbConnectionInfo::isValidDatabaseName(info.database))
        c->exec(QStringLiteral("DROP SCHEMA IF EXISTS %1 CASCADE").arg(info.database));
    }
  }
  // The clean-up above does not write to e, so the message still gives the reason the creation
  // failed.
  return falha(QStringLiteral("Não foi possível criar a base de dados principal: %1").arg(e));
}

} // namespace Qvt2004Principal
