#include "cls2004ControloAnos.h"

#include "Cls2004Ano.h"
#include "ClsAppContexto.h"
#include "ContextoImpressaoSessao.h"
#include "cls2004UserGab.h"
#include "core/RotinasEsquema.h"
#include "core/RotinasFormato.h"
#include "core/RotinasLigacao.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "payroll/ConfigBase.h"
#include "platform/db/DbConnection.h"

#include <QComboBox>
#include <QSqlRecord>

namespace {

// Validating a year loads the payroll configuration of its database (ler);
// the configuration mode (no year) reads nothing. Printing follows the year.
void carregaConfiguracao(bool ler) {
  ConfigBase &cfg = ConfigBase::instancia();
  const Cls2004Ano &ano = Cls2004Ano::atual();
  cfg.setAno(ano.Ano().toInt());
  cfg.setCasasDecimais(ano.CasasDecimais());
  cfg.setQtDecimais(ano.ValoresDecimais());
  const Sessao &s = Sessao::atual();
  cfg.setAdoConnection(s.LigacaoAno);
  cfg.setTempos(DbTimeouts{s.TempoLigacao, s.TempoComando});
  if (!cfg.LoadConfig(ler))
    CV2004RotinasBase::Mensagem(cfg.MsgErro(), CV2004RotinasBase::TituloMensagem(), 2);
  else if (ler && !cfg.ValoresLegaisDefinidos())
    CV2004RotinasBase::Mensagem(cfg.AvisoValoresLegais(), CV2004RotinasBase::TituloMensagem(), 2);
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
  if (t.isEmpty())
    return QDate(ano.toInt(), 1, 1);
  return CV2004RotinasBase::TextoParaData(t);
}

// One group of columns of Empresas that the company load reads, and the
// upgrade that adds it to an older table.
struct Etapa {
  QStringList ler;
  QList<QPair<QString, QString>> acrescenta; // column, SQL type
  QStringList apaga;                         // older definitions removed first
  QString actualiza;                         // fills the new columns
  QString mensagem;
};

QList<Etapa> etapas() {
  const QString t50 = QStringLiteral("VARCHAR(50)");
  return {
      {{QStringLiteral("ConsEmp"), QStringLiteral("CapSocEmp"), QStringLiteral("SubNomeEmp")},
       {{QStringLiteral("ConsEmp"), t50}, {QStringLiteral("CapSocEmp"), t50}, {QStringLiteral("SubNomeEmp"), t50}},
       {},
       {},
       QStringLiteral("FALHA AO AJUSTAR TABELA DE EMPRESAS")},
      {{QStringLiteral("NIFGerenteEmp"), QStringLiteral("CodTecEmp")},
       {{QStringLiteral("NIFGerenteEmp"), QStringLiteral("VARCHAR(11)")},
        {QStringLiteral("CTAEmp"), QStringLiteral("VARCHAR(10)")},
        {QStringLiteral("NomeRepFinEmp"), t50},
        {QStringLiteral("CodRepFinEmp"), QStringLiteral("VARCHAR(10)")},
        {QStringLiteral("TaxaEmp"), QStringLiteral("NUMERIC(19,4)")},
        {QStringLiteral("TipoRegimeEmp"), QStringLiteral("SMALLINT")},
        {QStringLiteral("TipoSujeitoEmp"), QStringLiteral("SMALLINT")},
        {QStringLiteral("CodTecEmp"), QStringLiteral("VARCHAR(10)")}},
       {},
       {},
       QStringLiteral("FALHA AO AJUSTAR TABELA DE EMPRESAS")},
      {{QStringLiteral("DirImgEmp"), QStringLiteral("DirFilesEmp")},
       {{QStringLiteral("DirFilesEmp"), t50}, {QStringLiteral("DirImgEmp"), t50}},
       {},
       {},
       QStringLiteral("FALHA AO FICHEIROS/IMAGENS EM TABELA DE EMPRESAS")},
      {{QStringLiteral("BdGestaoEmp")},
       {{QStringLiteral("BdGestaoEmp"), t50}},
       {},
       {},
       QStringLiteral("FALHA AO DEFINIR BDGESTAO NA TABELA DE EMPRESAS")},
      {{QStringLiteral("CSRCEmp"), QStringLiteral("CSRCNumEmp")},
       {{QStringLiteral("CSRCEmp"), t50}, {QStringLiteral("CSRCNumEmp"), t50}},
       {},
       {},
       QStringLiteral("FALHA AO CRIAR SAFT NA TABELA DE EMPRESAS")},
      {{QStringLiteral("EmailBccEmp"), QStringLiteral("EmailEmp")},
       {{QStringLiteral("EmailSMTPEmp"), t50},
        {QStringLiteral("EmailContaEmp"), t50},
        {QStringLiteral("EmailUserEmp"), QStringLiteral("VARCHAR(100)")},
        {QStringLiteral("EmailSenhaEmp"), QStringLiteral("VARCHAR(100)")},
        {QStringLiteral("EmailBccEmp"), QStringLiteral("VARCHAR(100)")},
        {QStringLiteral("EmailValidarEmp"), QStringLiteral("INTEGER")},
        {QStringLiteral("EmailEmp"), t50}},
       {QStringLiteral("EmailSMTPEmp"), QStringLiteral("EmailContaEmp"), QStringLiteral("EmailUserEmp"),
        QStringLiteral("EmailSenhaEmp"), QStringLiteral("EmailValidarEmp"), QStringLiteral("EmailBCCEmp")},
       {},
       QStringLiteral("FALHA AO CRIAR INFORMAÇÃO DE EMAIL NA TABELA DE EMPRESAS")},
      {{QStringLiteral("IdRUEmp")},
       {{QStringLiteral("IdRUEmp"), QStringLiteral("INTEGER")}},
       {},
       {},
       QStringLiteral("FALHA AO CRIAR INFORMAÇÃO «RU» NA TABELA DE EMPRESAS")},
      {{QStringLiteral("TaxonomiaEmp"), QStringLiteral("NormaFiscalEmp")},
       {{QStringLiteral("TaxonomiaEmp"), QStringLiteral("SMALLINT DEFAULT 0")},
        {QStringLiteral("NormaFiscalEmp"), QStringLiteral("SMALLINT DEFAULT 0")}},
       {},
       QStringLiteral("UPDATE Empresas SET TaxonomiaEmp = 0, NormaFiscalEmp = 0"),
       QStringLiteral("FALHA AO CRIAR INFORMAÇÃO TAXONOMIA NA TABELA DE EMPRESAS")},
      {{QStringLiteral("SSDiretaEmp")},
       {{QStringLiteral("SSDiretaEmp"), t50}},
       {},
       QStringLiteral("UPDATE Empresas SET SSDiretaEmp = ''"),
       QStringLiteral("FALHA AO CRIAR INFORMAÇÃO SENHA SS DIRETA")},
  };
}

// Runs one upgrade in one transaction; only the missing columns are added,
// so a table that has part of a group is completed instead of refused.
bool actualizaEtapa(DbConnection &c, const Etapa &e, QString &erro) {
  DbTransaction tx(c);
  const QStringList tem = c.columns(QStringLiteral("Empresas"));
  auto existe = [&](const QString &n) {
    for (const QString &h : tem)
      if (h.compare(n, Qt::CaseInsensitive) == 0)
        return true;
    return false;
  };
  bool refaz = false;
  for (const QString &a : e.apaga) {
    if (existe(a)) {
      if (!c.exec(QStringLiteral("ALTER TABLE Empresas DROP COLUMN %1").arg(a))) {
        erro = c.lastError();
        return false;
      }
      refaz = true;
    }
  }
  for (const auto &col : e.acrescenta) {
    if (existe(col.first) && !(refaz && e.apaga.contains(col.first, Qt::CaseInsensitive)))
      continue;
    if (!c.exec(QStringLiteral("ALTER TABLE Empresas ADD COLUMN %1 %2").arg(col.first, col.second))) {
      erro = c.lastError();
      return false;
    }
  }
  if (!e.actualiza.isEmpty() && !c.exec(e.actualiza)) {
    erro = c.lastError();
    return false;
  }
  if (!tx.commit()) {
    erro = c.lastError();
    return false;
  }
  return true;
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

bool cls2004ControloAnos::actualizaAnosInfo() {
  DbConnection &c = *m_AdoCn;
  DbTransaction tx(c);
  if (!c.columnExists(QStringLiteral("AnosInfo"), QStringLiteral("AnoAnterior"))) {
    for (const char *col :
         {"AnoAnterior VARCHAR(100)", "DataInicial VARCHAR(10)", "DataRegisto VARCHAR(10)", "DataFinal VARCHAR(10)"})
      if (!c.exec(QStringLiteral("ALTER TABLE AnosInfo ADD COLUMN ") + QLatin1String(col)))
        return false;
  }
  if (!c.columnExists(QStringLiteral("AnosInfo"), QStringLiteral("FormatoPercentagem"))) {
    if (!c.exec(QStringLiteral("ALTER TABLE AnosInfo ADD COLUMN FormatoPercentagem VARCHAR(20)")) ||
        !c.exec(QStringLiteral("UPDATE AnosInfo SET FormatoPercentagem = '#0.00'")))
      return false;
  }
  return tx.commit();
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
  // An older AnosInfo lacks the date and percentage columns: they are added first.
  if ((!m_AdoCn->columnExists(QStringLiteral("AnosInfo"), QStringLiteral("AnoAnterior")) ||
       !m_AdoCn->columnExists(QStringLiteral("AnosInfo"), QStringLiteral("FormatoPercentagem"))) &&
      !actualizaAnosInfo()) {
    m_MsgErro = QStringLiteral("FALHA AO ACTUALIZAR CAMPOS NO ANO DE TRABALHO.");
    return false;
  }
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
  // A refused year leaves the working year and its connection as they were.
  const Cls2004Ano antes = ano;
  auto recusa = [&](const QString &msg) {
    m_MsgErro = msg;
    ano = antes;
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
  // A missing database must not be made by the check itself: only an
  // existing one opens.
  if (r.base.isEmpty() || !CV2004RotinasBase::TestaLigacao(ligacaoAno))
    return recusa(QStringLiteral("BASE DE DADOS: Não encontrada ou a Ligação não está operacional."));
  // A database that cannot be read (damaged, or a table missing) is not the
  // same as one registered to another year: say which it is.
  bool registada = false;
  QString falhaLeitura;
  {
    QString erroAbertura;
    auto c = DbConnection::open(ligacaoAno, DbTimeouts{s.TempoLigacao, s.TempoComando}, &erroAbertura);
    QSqlQuery q;
    if (!c)
      falhaLeitura = erroAbertura;
    else if (!c->query(q,
                       QStringLiteral("SELECT IdConf FROM ConfigBase WHERE IdConf = 1 AND FormatoBasePrecoUnitario = ? "
                                      "AND FormatoBaseQuantidade = ?"),
                       {r.ano, QString::number(m_EmpresaID)}))
      falhaLeitura = c->lastError();
    else if (q.next()) {
      registada = true;
      q.finish();
      ano.LoadValoresAno(*c);
    }
  }
  if (!falhaLeitura.isEmpty())
    return recusa(QStringLiteral("BASE DE DADOS: Não foi possível ler a Base de Dados %1.").arg(r.base) + QChar(13) +
                  falhaLeitura);
  if (!registada)
    return recusa(QStringLiteral("BASE DE DADOS: Não está registada."));
  if (!ano.PodeEntrar())
    return recusa(QStringLiteral("UTILIZADOR SEM AUTORIZAÇÃO.") + QChar(13) +
                  QStringLiteral("Não tem permissão para aceder aos dados deste ano."));
  s.LigacaoAno = ligacaoAno;
  if (anoListagens())
    anoListagens()(r.ano);
  carregaConfiguracao(true);
  ctx.setOperacional(true);
  ctx.setAppLigacao(true);
  return true;
}

bool cls2004ControloAnos::carregaEmpresa(bool &repetir) {
  repetir = false;
  DbConnection &c = *m_AdoCn;
  ClsAppContexto &ctx = ClsAppContexto::atual();
  const QList<Etapa> lista = etapas();
  // Groups missing from an older table are added before the read.
  const QStringList tem = c.columns(QStringLiteral("Empresas"));
  if (tem.isEmpty()) {
    QString msg = QStringLiteral("FALHA NÃO CONTROLADA NA TABELA DE EMPRESAS");
    CV2004RotinasBase::MostraErro(msg, 0, 0, c.lastError());
    return false;
  }
  for (const Etapa &e : lista) {
    bool falta = false;
    for (const QString &col : e.ler)
      falta = falta || !tem.contains(col, Qt::CaseInsensitive);
    if (!falta)
      continue;
    QString erro;
    if (!actualizaEtapa(c, e, erro)) {
      QString msg = e.mensagem;
      CV2004RotinasBase::MostraErro(msg, 0, 0, erro);
      return false;
    }
    repetir = true;
    return false;
  }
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

bool cls2004ControloAnos::CarregaInfoEmpresa() {
  if (!m_AdoCn)
    return false;
  // One upgrade per missing group at most, then the read.
  for (int tentativa = 0; tentativa <= 10; ++tentativa) {
    bool repetir = false;
    const bool ok = carregaEmpresa(repetir);
    if (!repetir)
      return ok;
  }
  QString msg = QStringLiteral("FALHA AO AJUSTAR TABELA DE EMPRESAS");
  CV2004RotinasBase::MostraErro(msg, 0, 0, m_AdoCn->lastError());
  return false;
}

bool cls2004ControloAnos::ControloVersao() {
  if (!m_AdoCn)
    return false;
  const QList<Etapa> lista = etapas();
  for (int i = 0; i < 2; ++i) {
    bool falta = false;
    for (const QString &col : lista.at(i).ler)
      falta = falta || !m_AdoCn->columnExists(QStringLiteral("Empresas"), col);
    QString erro;
    if (falta && !actualizaEtapa(*m_AdoCn, lista.at(i), erro)) {
      QString msg = QStringLiteral("FALHA AO AJUSTAR TABELA DE EMPRESAS");
      CV2004RotinasBase::MostraErro(msg, 0, 0, erro);
      return false;
    }
  }
  return true;
}
