#include "cls2004ControloAnos.h"

#include "Cls2004Ano.h"
#include "ClsAppContexto.h"
#include "ContextoImpressaoSessao.h"
#include "cls2004GabSettings.h"
#include "cls2004UserGab.h"
#include "core/ClsPlicTabelas.h"
#include "core/RotinasFormato.h"
#include "core/RotinasLigacao.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "payroll/ConfigBase.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"

#include <QComboBox>
#include <QSqlRecord>

namespace {

// Validating a year loads the payroll configuration of its database (ler);
// the configuration mode (no year) reads nothing. Printing follows the year.
void carregaConfiguracao(bool ler) {
  ConfigBase &cfg = ConfigBase::daSessao();
  const Cls2004Ano &ano = Cls2004Ano::atual();
  cfg.setAno(ano.Ano().toInt());
  cfg.setCasasDecimais(ano.CasasDecimais());
  cfg.setQtDecimais(ano.ValoresDecimais());
  const Sessao &s = Sessao::atual();
  cfg.setAdoConnection(s.LigacaoAno);
  cfg.setTempos(DbTimeouts{s.TempoLigacao, s.TempoComando});
  // The application settings are read first, with or without a year: the
  // main window takes the backup limits from them.
  // With document management on, the document database named there prefixes
  // the document tables from now on.
  cls2004GabSettings d;
  if (d.ReadSettings(QStringLiteral("QVT")))
    cfg.setBackup(d.BackupMaxDias(), d.BackupControlo());
  if (d.UsePlic() && !d.BDPlic().isEmpty())
    ClsPlicTabelas::global().setBD(d.BDPlic());
  // A year without built-in legal values keeps the stored ones without a notice.
  if (!cfg.LoadConfig(ler) && !cfg.ErroMostrado())
    CV2004RotinasBase::Mensagem(cfg.MsgErro(), CV2004RotinasBase::TituloMensagem(), 2);
  PreencheContextoImpressao();
}
std::function<void(const QString &)> &anoListagens() {
  static std::function<void(const QString &)> f;
  return f;
}

QString texto(const QSqlQuery &q, const char *coluna) {
  const int i = q.record().indexOf(QLatin1String(coluna));
  return i < 0 ? QString() : q.value(i).toString().trimmed();
}

qint32 numero(const QSqlQuery &q, const char *coluna) {
  return qint32(CV2004RotinasBase::ValorDeTexto(texto(q, coluna)).toDouble());
}

QDate dataDoAno(const QString &t, const QString &ano) {
  return CV2004RotinasBase::TextoParaData(t, QDate(ano.toInt(), 1, 1));
}

} // namespace

void cls2004ControloAnos::DefineAnoListagens(const std::function<void(const QString &)> &f) {
  anoListagens() = f;
}

QString cls2004ControloAnos::NomeEstadoAno(int estado) {
  switch (estado) {
  case 0:
    return QStringLiteral("Aberto");
  case 1:
    return QStringLiteral("Pendente");
  case 2:
    return QStringLiteral("Encerrada");
  case 3:
    return QStringLiteral("Bloqueada");
  default:
    return QString();
  }
}

bool cls2004ControloAnos::InicializarCombo() {
  if (!m_AdoCn || !m_ComboAno || !m_Ano) {
    m_MsgErro = QStringLiteral("FALHA AO CARREGAR DADOS DO ANO DE TRABALHO.");
    return false;
  }
  const QString preselect = m_Ano->Ano();
  m_ComboAno->clear();
  m_ComboAno->addItem(EntradaConfiguracao());
  m_anos.clear();
  if (m_EmpresaID == 0)
    m_EmpresaID = -1;
  const QString sql = QStringLiteral(
      "SELECT AnoEmpCtb, MoedaCTB, LigacaoCTB, EstadoCTB, FormatoMoedaCTB, FormatoValoresCTB, 0 AS Taxonomia, "
      "0 AS NormaFiscal, AnoAnterior, DataInicial, DataFinal, DataRegisto, FormatoPercentagem FROM AnosInfo "
      "WHERE IdEmpCTB = ? ORDER BY AnoEmpCtb DESC");
  QSqlQuery q;
  if (!m_AdoCn->query(q, sql, {m_EmpresaID})) {
    m_MsgErro = QStringLiteral("FALHA AO CARREGAR DADOS DO ANO DE TRABALHO.");
    return false;
  }
  int escolhido = 0;
  while (q.next()) {
    RegistoAno r;
    r.ano = texto(q, "AnoEmpCtb");
    r.base = texto(q, "LigacaoCTB");
    r.estado = qint16(numero(q, "EstadoCTB"));
    r.moeda = qint16(numero(q, "MoedaCTB"));
    r.formatoMoeda = texto(q, "FormatoMoedaCTB");
    r.formatoValores = texto(q, "FormatoValoresCTB");
    r.formatoPercentagem = texto(q, "FormatoPercentagem");
    r.anoAnterior = texto(q, "AnoAnterior");
    r.dataInicial = dataDoAno(texto(q, "DataInicial"), r.ano);
    r.dataFinal = dataDoAno(texto(q, "DataFinal"), r.ano);
    r.dataRegisto = dataDoAno(texto(q, "DataRegisto"), r.ano);
    if (r.ano == preselect)
      escolhido = m_ComboAno->count();
    m_anos << r;
    m_ComboAno->addItem(r.ano + QStringLiteral(" (") + NomeEstadoAno(r.estado) + QStringLiteral(") "));
  }
  m_ComboAno->setCurrentIndex(escolhido);
  return true;
}

bool cls2004ControloAnos::AnoValidoOutros() {
  ClsAppContexto &ctx = ClsAppContexto::atual();
  Sessao &s = Sessao::atual();
  const cls2004UserGab &user = cls2004UserGab::atual();
  Cls2004Ano &ano = Cls2004Ano::atual();
  ctx.setAppLigacao(false);
  m_MsgErro.clear();
  const int k = m_ComboAno ? m_ComboAno->currentIndex() : -1;
  if (k == 0) {
    if (anoListagens())
      anoListagens()(QStringLiteral("-xx-"));
    ano.setAno(Cls2004Ano::AnoConfiguracao());
    const bool pode =
        user.Supervisor() || (ctx.Operacional() && user.CfgAno()) || (!ctx.Operacional() && user.CfgEmp());
    if (!pode) {
      m_MsgErro = QStringLiteral("UTILIZADOR SEM AUTORIZAÇÃO.") + QChar(13) +
                  QStringLiteral("Não Tem Acesso ao Modo de Configuracao.");
      return false;
    }
    s.LigacaoAno = s.LigacaoPrincipal;
    carregaConfiguracao(false);
    return true;
  }
  if (k < 1 || k > m_anos.size()) {
    m_MsgErro = QStringLiteral("Falha não esperada ao Validar o Ano Trabalho.");
    return false;
  }
  const RegistoAno &r = m_anos.at(k - 1);
  // A refused year keeps the chosen year's values and its connection string:
  // the window that asked puts back the year in use.
  auto recusa = [&](const QString &msg) {
    m_MsgErro = msg;
    return false;
  };
  ano.setEstado(r.estado);
  ano.setAno(r.ano);
  ano.setMoeda(r.moeda);
  ano.setFormatoMoeda(r.formatoMoeda);
  ano.setFormatoValores(r.formatoValores);
  ano.setDataInferior(r.dataInicial);
  ano.setDataSuperior(r.dataFinal);
  ano.setDataRegisto(r.dataRegisto);
  ano.setBDAnoAnterior(r.anoAnterior);
  ano.setFormatoPercentagem(r.formatoPercentagem);
  ano.setMovimento(false);
  ano.setAbertura(false);
  ano.setPlanoSNC(false);
  ano.setTaxonomiaReference(r.taxonomia);
  ano.setNormaFiscal(r.normaFiscal);
  ano.AjustaUser(user);
  const QString ligacaoAno =
      CV2004RotinasBase::DecifraSenhaLigacao(CV2004RotinasBase::LigacaoComBase(s.LigacaoPrincipal, r.base));
  s.LigacaoAno = ligacaoAno;
  // A missing database must not be made by the check itself: only an
  // existing one opens.
  if (r.base.isEmpty() || !CV2004RotinasBase::TestaLigacao(ligacaoAno))
    return recusa(QStringLiteral("BASE DE DADOS: Não encontrada ou a Ligação não está operacional."));
  // A database that cannot be read counts as not registered.
  bool registada = false;
  auto c = DbConnection::open(ligacaoAno, DbTimeouts{s.TempoLigacao, s.TempoComando});
  {
    QSqlQuery q;
    if (c &&
        c->query(q,
                 QStringLiteral("SELECT IdConf FROM ConfigBase WHERE IdConf = 1 AND FormatoBasePrecoUnitario = ? "
                                "AND FormatoBaseQuantidade = ?"),
                 {r.ano, QString::number(m_EmpresaID)}) &&
        q.next()) {
      registada = true;
      q.finish();
      ano.LoadValoresAno(*c);
    }
  }
  if (!registada)
    return recusa(QStringLiteral("BASE DE DADOS: Não está registada."));
  if (!ano.PodeEntrar())
    return recusa(QStringLiteral("UTILIZADOR SEM AUTORIZAÇÃO.") + QChar(13) +
                  QStringLiteral("Não tem permissão para aceder aos dados deste ano."));
  // A year the checks let in comes up to the program's version before its
  // configuration is read; one they refuse is left as it was.
  QString erroEsquema;
  if (!SchemaCatalogue::of(DatabaseKind::CompanyYear).upgrade(*c, &erroEsquema, *s.relogio))
    return recusa(erroEsquema);
  c.reset();
  // The session's year changes: no handle of the one it leaves stays idle.
  DbConnection::fechaLivres();
  s.LigacaoAno = ligacaoAno;
  if (anoListagens())
    anoListagens()(r.ano);
  carregaConfiguracao(true);
  ctx.setOperacional(true);
  ctx.setAppLigacao(true);
  return true;
}

bool cls2004ControloAnos::CarregaInfoEmpresa() {
  if (!m_AdoCn)
    return false;
  DbConnection &c = *m_AdoCn;
  ClsAppContexto &ctx = ClsAppContexto::atual();
  const bool empresa = m_EmpresaID >= 1;
  QSqlQuery q;
  const bool ok = empresa ? c.query(q, QStringLiteral("SELECT * FROM Empresas WHERE IdEmp = ?"), {m_EmpresaID})
                          : c.query(q, QStringLiteral("SELECT * FROM Empresas WHERE CodEmp = '0000'"));
  if (!ok) {
    QString msg = QStringLiteral("FALHA NÃO CONTROLADA NA TABELA DE EMPRESAS");
    CV2004RotinasBase::MostraErro(msg, 0, 0, c.lastError());
    return false;
  }
  if (!q.next())
    return false;
  ctx.setAppEmpID(numero(q, "IdEmp"));
  if (empresa) {
    ctx.setAppEmpresa(texto(q, "NomeEmp"));
    ctx.setAppEmpNCtr(texto(q, "NCtrEmp"));
    ctx.setAppEmpMorada(texto(q, "MoraEmp"));
    ctx.setAppEmpCPostal(texto(q, "CPostalEmp"));
    ctx.setEmpresaCOD(texto(q, "CodEmp"));
    ctx.setAppEmpActividade(texto(q, "DescCAEEmp"));
    ctx.setAppEmpCAE(texto(q, "CAEEmp"));
    ctx.setAppEmpLocal(texto(q, "LocaEmp"));
    ctx.setAppEmpNSS(texto(q, "NSSEmp"));
    ctx.setAppEmpTelefone(texto(q, "TeleEmp"));
    ctx.setAppEmpConservatoria(texto(q, "ConsEmp"));
    ctx.setAppEmpCapitalSocial(texto(q, "CapSocEmp"));
    ctx.setAppEmpObs(texto(q, "SubNomeEmp"));
    ctx.setAppEmpNIFGerente(texto(q, "NIFGerenteEmp"));
    ctx.setAppEmpNIFTOC(texto(q, "CodTecEmp"));
  }
  ctx.setAppEmpPathImagens(texto(q, "DirImgEmp"));
  ctx.setEmpresaPathImagens(ctx.AppEmpPathImagens());
  ctx.setAppEmpPathFiles(texto(q, "DirFilesEmp"));
  ctx.setEmpresaPathFiles(ctx.AppEmpPathFiles());
  ctx.setAppEmpBdGestao(texto(q, "BdGestaoEmp"));
  ctx.setAppEmpCSRC(texto(q, "CSRCEmp"));
  ctx.setAppEmpCSRCNum(texto(q, "CSRCNumEmp"));
  ctx.setAppEmpEmailCC(texto(q, "EmailBccEmp"));
  ctx.setAppEmpEmailTO(texto(q, "EmailEmp"));
  ctx.setAppEmpIdRU(0);
  ctx.setAppEmpIdRU(numero(q, "IdRUEmp"));
  ctx.setAppEmpTaxonomia(qint16(numero(q, "TaxonomiaEmp")));
  ctx.setAppEmpNormaFiscal(qint16(numero(q, "NormaFiscalEmp")));
  ctx.setAppEmpNISSSenha(texto(q, "SSDiretaEmp"));
  return true;
}
