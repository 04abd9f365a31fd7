// What the program does before its start routine runs: the catalogues of
// the databases it creates, the services and windows every module hands to
// the shell, and the steps that follow each log-in. main() calls it once; the
// end-to-end tests call it so that they run the program as it is wired.
#include "Aplicacao.h"

#include "app/MenuTabela.h"
#include "app/Qvt2004Principal.h"
#include "app/frmMain.h"
#include "core/ActualizacoesJanela.h"
#include "core/ClsPlicTabelas.h"
#include "core/CoreModule.h"
#include "core/RotinasFicheiros.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "costs/CostsModule.h"
#include "costs/frmConsultaReclassificacoes.h"
#include "costs/frmFazReclass.h"
#include "costs/frmImpMapaReclass.h"
#include "costs/frmPeriodoReclass.h"
#include "costs/frmReclass2005.h"
#include "custom/CustomModule.h"
#include "custom/charts/frm08GrafGestor.h"
#include "custom/frm06BaseCfg.h"
#include "custom/frm06EditForm.h"
#include "custom/frm06Regras.h"
#include "dbupdate/clsActualizaBD.h"
#include "dbupdate/frm2004TabManu.h"
#include "dbupdate/frmActBD.h"
#include "dbupdate/frmActEuro.h"
#include "dbupdate/frmTransferenciaTabelas.h"
#include "declarations/DeclarationsModule.h"
#include "declarations/frmBSocial2002.h"
#include "declarations/frmCfgFCT.h"
#include "declarations/frmDMR.h"
#include "declarations/frmDeclMod10v13.h"
#include "declarations/frmFCTProc.h"
#include "declarations/frmMapaSS.h"
#include "declarations/frmMapaSeguro.h"
#include "declarations/frmQPessoal.h"
#include "documents/DocumentsModule.h"
#include "documents/clsPlicCfgBase.h"
#include "documents/clsPlicPermiUsr.h"
#include "documents/frmArqTwain.h"
#include "documents/frmArquivador.h"
#include "documents/frmVerDocPDF.h"
#include "employees/EmployeesModule.h"
#include "employees/frmCadastro.h"
#include "employees/frmCvNISS.h"
#include "employees/frmDiarioMov.h"
#include "employees/frmDiarioRem2006.h"
#include "employees/frmFichaFunc.h"
#include "employees/frmFormacao.h"
#include "employees/frmPremios.h"
#include "employees/frmRHextras.h"
#include "forms/JanelaPrincipal.h"
#include "listings/ContextoImpressao.h"
#include "listings/ListingsModule.h"
#include "listings/cls2004ListaProp.h"
#include "listings/frm06VerListagem.h"
#include "listings/frm07Export.h"
#include "listings/frm2004ListaModPrev.h"
#include "listings/frm2004ListaPreview.h"
#include "listings/manager/GestorListagens.h"
#include "listings/manager/frm2004ListaGestor.h"
#include "mail/MailModule.h"
#include "mail/frm07Email.h"
#include "mail/frm07ListaEnderecos.h"
#include "models/JanelasModelos.h"
#include "payroll/ClsDefault.h"
#include "payroll/ConfigBase.h"
#include "payroll/PayrollModule.h"
#include "payroll/RegistoDias.h"
#include "payroll/frmCalendario.h"
#include "payroll/frmFaltas2006.h"
#include "payroll/frmFeriasPlano2006.h"
#include "payroll/frmFichaRem.h"
#include "payroll/frmImpResumoFaltas.h"
#include "payroll/frmPeriodo.h"
#include "payroll/frmTabIRS.h"
#include "payroll/frmTabIRS2023.h"
#include "payroll/frmTabRendimento.h"
#include "payslips/ModelosRecibo.h"
#include "payslips/PayslipsModule.h"
#include "payslips/frmDelRecibos.h"
#include "payslips/frmEditRecibo.h"
#include "payslips/frmExportRecibos.h"
#include "payslips/frmGeraRecibos.h"
#include "payslips/frmImpExtractoFunc.h"
#include "payslips/frmImpPS2.h"
#include "payslips/frmImpProc.h"
#include "payslips/frmImpRemRecibos.h"
#include "payslips/frmOpIntervencao.h"
#include "payslips/frmRecibos.h"
#include "platform/sys/AppSettings.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"
#include "shell/ContextoImpressaoSessao.h"
#include "shell/ContextoSessao.h"
#include "shell/Qvt2004PrincipalRotinas.h"
#include "shell/ShellModule.h"
#include "shell/Utilizadores.h"
#include "shell/ValoresPosto.h"
#include "shell/cls2004GabSettings.h"
#include "shell/cls2004UserGab.h"
#include "tables/TablesModule.h"
#include "tables/frmTab06Associacao.h"
#include "tables/frmTab06Banco.h"
#include "tables/frmTab06CAE.h"
#include "tables/frmTab06Freguesia.h"
#include "tables/frmTab06NatJuridica.h"
#include "tables/frmTabArqIdent.h"
#include "tables/frmTabBairroFiscal.h"
#include "tables/frmTabCAnalitico.h"
#include "tables/frmTabCCusto.h"
#include "tables/frmTabCRSS.h"
#include "tables/frmTabCatProf.h"
#include "tables/frmTabClasseF.h"
#include "tables/frmTabClasseRem.h"
#include "tables/frmTabConta.h"
#include "tables/frmTabContratos.h"
#include "tables/frmTabEstabelecimento.h"
#include "tables/frmTabEstadoCivil.h"
#include "tables/frmTabHabilitacoes.h"
#include "tables/frmTabHorario.h"
#include "tables/frmTabIRCT.h"
#include "tables/frmTabLinhasSS.h"
#include "tables/frmTabLocalTrab.h"
#include "tables/frmTabPaises.h"
#include "tables/frmTabProfissoes.h"
#include "tables/frmTabSeccao.h"
#include "tables/frmTabSegSocial.h"
#include "tables/frmTabSeguradora.h"
#include "tables/frmTabSindicato.h"
#include "tables/frmTabStatus.h"
#include "tables/frmTabTipoFaltas.h"

namespace Aplicacao {

CV2004RotinasBase::ContaEmail ContaEmailDasDefinicoes() {
  cls2004GabSettings d;
  if (!d.ReadSettings(QStringLiteral("QVT")))
    return {};
  CV2004RotinasBase::ContaEmail c;
  c.EmailSMTP = d.EmailSMTP();
  c.EmailNome = d.EmailConta();
  c.EmailLogin = d.EmailUser();
  c.EmailSenha = d.EmailSenha();
  c.EmailSSL = d.EmailSSL();
  c.EmailSenhaSimples = d.EmailSenhaSimples();
  c.EmailBCC = d.EmailBCC();
  return c;
}

void registaJanelas() {
  // The grid viewers count among the main window's child windows.
  frm06VerListagem::aoAbrir() = [](QWidget *w) {
    JanelaPrincipal::AcompanhaJanela(w, QStringLiteral("Listagens"), QStringLiteral("Abertura ..."));
  };
  // The listings' preview windows count among the main window's open windows;
  // the last counted window to close gives the main toolbar back.
  frm2004ListaModPrev::ContaJanelas() = [](int delta) {
    JanelaPrincipal *m = JanelaPrincipal::atual();
    if (delta < 0)
      JanelaPrincipal::ContaJanela(delta);
    else if (m)
      m->setTag(QString::number(m->Tag().toInt() + delta));
  };
  // Windows that menu commands open by class name, and what each demands of
  // the user whatever road opens it.
  Qvt2004Principal::RegistaJanelasArranque();
  frmTabRendimento::Regista();
  frmQPessoal::Regista();
  frmBSocial2002::Regista();
  frmFichaRem::Regista();
  frm06Regras::Regista();
  frm06BaseCfg::Regista();
  frm06EditForm::Regista();
  frmTabIRS2023::Regista();
  frmTabIRS::Regista();
  frmTabSeccao::Regista();
  frmTabStatus::Regista();
  frmTabLocalTrab::Regista();
  frmTabCAnalitico::Regista();
  frmTabCCusto::Regista();
  frm07Email::Regista();
  frmTabEstabelecimento::Regista();
  frmTabTipoFaltas::Regista();
  frmTabClasseRem::Regista();
  frmTabClasseF::Regista();
  frmTabConta::Regista();
  frmTabContrato::Regista();
  frmTabSitProf::Regista();
  frmTabDurTempo::Regista();
  frmTabRegDuracao::Regista();
  frmTabHorario::Regista();
  frmTabProfissoes::Regista();
  frmTabHabilitacoes::Regista();
  frmTabPaises::Regista();
  frmTab06CAE::Regista();
  frmTab06NatJuridica::Regista();
  frmTab06Banco::Regista();
  frm2004ListaGestor::Regista();
  frm08GrafGestor::Regista();
  frmTabCatProf::Regista();
  JanelasModelos::Regista();
  frmTabIRCT::Regista();
  frmTabSegSocial::Regista();
  frmTabLinhasSS::Regista();
  frmTabCRSS::Regista();
  frmTabSindicato::Regista();
  frmTabSeguradora::Regista();
  frmTab06Associacao::Regista();
  frmTabBairroFiscal::Regista();
  frmTabArqIdent::Regista();
  frmTabEstadoCivil::Regista();
  frmTab06Freguesia::Regista();
  frmGeraRecibos::Regista();
  frmFaltas2006::Regista();
  frmFerias2006::Regista();
  frmFeriasPlano2006::Regista();
  frmImpResumoFaltas::Regista();
  frmDelRecibos::Regista();
  frmOpIntervencao::Regista();
  frmRecibos::Regista();
  frmEditRecibo::Regista();
  frmFazReclass::Regista();
  frmCadastro::Regista();
  frmCvNISS::Regista();
  frmActBD::Regista();
  frmActEuro::Regista();
  frmTransferenciaTabelas::Regista();
  frm2004TabManu::Regista();
  frmDiarioMov::Regista();
  frmExportRecibos::Regista();
  frmImpProc::Regista();
  frmImpRem::Regista();
  frmImpExtractoFunc::Regista();
  frmImpPS2::Regista();
  frmImpRemRecibos::Regista();
  frmDiarioRem2006::Regista();
  frmPremios::Regista();
  frmFormacao::Regista();
  frmRHextras::Regista();
  frmFichaFunc::Regista();
  frmPeriodo::Regista();
  frmCalendario::Regista();
  frmReclass2005::Regista();
  frmPeriodoReclass::Regista();
  frmConsultaReclassificacoes::Regista();
  frmImpMapaReclass::Regista();
  frmDMR::Regista();
  frmCfgFCT::Regista();
  frmFCTProc::Regista();
  frmMapaSS::Regista();
  frmMapaSeguro::Regista();
  frmDeclMod10v13::Regista();
  MenuTabela::declaraExigencias();
}

bool LigaGestaoDocumental() {
  ClsAppContexto &ctx = ClsAppContexto::atual();
  ClsPlicTabelas &tabelas = ClsPlicTabelas::global();
  cls2004GabSettings d;
  // The document database's name is given with document management on; off, the name there stays.
  const bool usa = d.ReadSettings(QStringLiteral("QVT")) && d.UsePlic();
  const QString bd = usa ? d.BDPlic().trimmed() : QString();
  if (usa)
    tabelas.setBD(bd);
  tabelas.setBasePrincipal(ctx.BaseDados());
  ctx.setPlicON(false);
  cls2004UserGab &u = cls2004UserGab::atual();
  if (bd.isEmpty() || !ctx.GerirDoc() || !u.GerirDoc())
    return false;
  if (!Qvt2004Principal::VerificaBDDocumentos(bd, tabelas.NomeSimples(ClsPlicTabelas::Arquivo)))
    return false;
  const Sessao &s = Sessao::atual();
  ctx.setPlicON(u.ConnectarUser(s.LigacaoAno.trimmed().isEmpty() ? s.LigacaoPrincipal : s.LigacaoAno, bd));
  return ctx.PlicON();
}

// The contexts of a listing run: the session of the moment.
frm2004ListaPreview::Contextos contextosListagem() {
  frm2004ListaPreview::Contextos c;
  const Sessao &s = Sessao::atual();
  const ClsAppContexto &app = ClsAppContexto::atual();
  const QString ano =
      QString::number(ConfigBase::daSessao().Ano() > 0 ? ConfigBase::daSessao().Ano() : s.DataTrabalho.year());
  c.sql.utilizador = cls2004UserGab::atual().Codigo();
  c.sql.ligacaoPrincipal = s.LigacaoPrincipal;
  c.sql.tempos = {s.TempoLigacao, s.TempoComando};
  // "#ANO#" is the working year; with the configuration entry chosen instead
  // of a year it reads "-xx-" and the earlier years' databases stay unnamed.
  if (Cls2004Ano::atual().Ano().trimmed() == Cls2004Ano::AnoConfiguracao().trimmed()) {
    c.sql.anoTrabalho = Cls2004Ano::atual().Ano();
    c.sql.anoActual = QStringLiteral("-xx-");
  } else {
    c.sql.anoTrabalho = c.sql.anoActual = ano;
  }
  c.sql.empresaId = app.EmpresaID();
  c.sql.formatoMoeda = Cls2004Ano::atual().FormatoMoedaMostrado();
  c.sql.relogio = s.relogio;
  c.sql.dataTrabalho = s.DataTrabalho;
  // "#MES#": the month of the log-in.
  c.sql.mesActual = s.MesListagens;
  c.sql.numSeqMapa = [] { return ConfigBase::daSessao().NumSeqMapa(); };
  // "[[CTB]]": the accounting database linked to the working year; "[[PLIC]]":
  // the document-management database of the installation's settings.
  c.sql.bdCtb = Cls2004Ano::atual().BDAnoAnterior().trimmed();
  if (cls2004GabSettings d; d.ReadSettings(QStringLiteral("QVT")))
    c.sql.bdPlic = d.BDPlic().trimmed();
  c.relatorio.ano = ano;
  c.formatoMoeda = Cls2004Ano::atual().FormatoMoedaMostrado();
  c.relatorio.utilizador = cls2004UserGab::atual().Codigo();
  c.relatorio.nomeUtilizador = cls2004UserGab::atual().nome();
  c.relatorio.tituloAplicacao = app.AppTitulo();
  c.relatorio.empresa = app.AppEmpresa();
  c.relatorio.morada = app.AppEmpMorada();
  c.relatorio.telefone = app.AppEmpTelefone();
  c.relatorio.localidade = app.AppEmpLocal();
  c.relatorio.codigoPostal = app.AppEmpCPostal();
  c.relatorio.nif = app.AppEmpNCtr();
  c.relatorio.niss = app.AppEmpNSS();
  c.relatorio.capital = app.AppEmpCapitalSocial();
  c.relatorio.conservatoria = app.AppEmpConservatoria();
  c.relatorio.subNome = app.AppEmpObs();
  c.relatorio.pastaImagens = app.EmpresaPathImagens();
  c.relatorio.hoje = s.relogio->hoje();
  c.relatorio.relogio = s.relogio;
  c.relatorio.margemTopo = int(cls2004UserGab::atual().TopMargin());
  c.relatorio.margemEsquerda = int(cls2004UserGab::atual().LeftMargin());
  c.relatorio.margemInferior = int(cls2004UserGab::atual().BottomMargin());
  c.relatorio.escalaEcra = Qvt2004Principal::EscalaImagensListagens();
  // The format codes of the fields: the working year's money and value
  // formats, the configured percentage format and the currency sign.
  c.relatorio.formatos.VendasFormato = Cls2004Ano::atual().FormatoMoedaMostrado();
  if (!Cls2004Ano::atual().FormatoValores().trimmed().isEmpty())
    c.relatorio.formatos.PesoFormato = Cls2004Ano::atual().FormatoValores();
  c.relatorio.formatos.QuantidadeFormato = ConfigBase::daSessao().QuantidadeFormato();
  c.relatorio.formatos.PercentagemFormato = ConfigBase::daSessao().PercentagemFormato();
  c.relatorio.formatos.SimboloMoeda = app.LicencaMoedaSigla();
  c.emailUtilizador = cls2004UserGab::atual().email();
  c.tempoComando = s.TempoComando;
  // The workstation's "Utiliza a Impressora por defeito".
  c.impressoraPadrao = s.ImpressaoDirecta;
  return c;
}

void instalaActualizacoesJanela() {
  ActualizacoesJanela::Instala(ActualizacoesJanela::Qual::ServicosWebSS, [](DbConnection &cn, QString &mensagem) {
    clsActualizaBD a;
    const bool ok = a.FazWebServicesSS(cn);
    mensagem = a.Mensagem;
    return ok;
  });
  ActualizacoesJanela::Instala(ActualizacoesJanela::Qual::DocIdPessoa, [](DbConnection &cn, QString &mensagem) {
    clsActualizaBD a;
    const bool ok = a.FazDocIdPessoa(cn);
    mensagem = a.Mensagem;
    return ok;
  });
  ActualizacoesJanela::Instala(ActualizacoesJanela::Qual::TabelasDMR, [](DbConnection &cn, QString &mensagem) {
    clsActualizaBD a;
    const bool ok = a.FazActDMR2013(cn);
    mensagem = a.Mensagem;
    return ok;
  });
  ActualizacoesJanela::Instala(ActualizacoesJanela::Qual::Rendimentos2013, [](DbConnection &cn, QString &mensagem) {
    clsActualizaBD a;
    a.Utilizador = Sessao::atual().CodUtilizador;
    // The day of the database's server, as the types' stamps take it.
    a.Dia = RegistoDias::DiaCarimbo(cn, *Sessao::atual().relogio);
    const bool ok = a.FazActFile2013(cn);
    mensagem = a.Mensagem;
    return ok;
  });
  ActualizacoesJanela::InstalaEmGrupos(ActualizacoesJanela::Qual::TabelasDeclaracaoAnual,
                                       [](DbConnection &cn, int grupos, const ActualizacoesJanela::FalhaGrupo &falha) {
                                         clsActualizaBD::ActualizarTabelasDeclaracao(cn, falha, grupos);
                                       });
}

void instalaEnviarEmail() {
  frmMain::servicos().enviarEmail = [](QWidget *dono) {
    // The recipients chosen in the year's address lists (the picker the
    // export window opens); given up, nothing is sent and nothing said.
    Cls07Email mail;
    const auto &escolhe = frm07Export::EscolheEnderecos();
    if (!escolhe || !escolhe(mail, dono))
      return;
    mail.setTipoMail(ValoresPosto::RotaEmail);
    mail.setMapiProfile(QString());
    mail.setMapiSenha(QString());
    if (!mail.EnviarDocumentoMail(QStringLiteral("ENVIAR"), QStringLiteral("Enviar Mail"), QString(), QString(), -1,
                                  -1) &&
        !mail.UserCancel())
      CV2004RotinasBase::Mensagem(mail.Mensagem(), CV2004RotinasBase::TituloMensagem(), 1, 0, dono);
  };
}

void instalaFicheiroListagem() {
  frmMain::servicos().leFicheiroListagem = [](const QString &caminho, int &numero, int &tipo, QString &layout) {
    QString erro;
    std::optional<GestorListagens::FicheiroListagem> f = GestorListagens::LeFicheiro(caminho, erro);
    if (!f)
      return false;
    // The listing's properties from its definition (an older record is
    // rewritten in the current form), and the definition read back.
    cls2004ListaProp p;
    p.relogio = Sessao::atual().relogio;
    if (!p.LoadDadosListagem(f->definicao))
      return false;
    numero = p.Numero();
    tipo = p.TipoListagem();
    layout = QString::fromUtf8(f->definicao.toBlock());
    return true;
  };
}

void registaModulos() {
  // The catalogues from which new databases are made: each folder's tables
  // and steps, once, in the folders' order.
  ShellModule::registerSchema();
  TablesModule::registerSchema();
  EmployeesModule::registerSchema();
  PayrollModule::registerSchema();
  CoreModule::registerSchema();
  ListingsModule::registerSchema();
  CustomModule::registerSchema();
  MailModule::registerSchema();
  PayslipsModule::registerSchema();
  CostsModule::registerSchema();
  DeclarationsModule::registerSchema();
  DocumentsModule::registerSchema();

  registaJanelas();
  // The automatic updates of the year database, at each menu adjustment.
  frmMain::servicos().actualizacaoSS = [](const QString &ligacao, int tempo, QString &mensagem) {
    clsActualizaBD a;
    a.ConnectionString = ligacao;
    a.setTempoConn(tempo);
    const bool ok = a.FazActualizacaoSS(nullptr);
    mensagem = a.Mensagem;
    return ok;
  };
  instalaActualizacoesJanela();
  // The IRS tables of July 2023, for a working year from 2023 (the menu adjustment asks only then).
  frmMain::servicos().novasTabelasIRS = [](const QString &ligacao, int tempo, QString &mensagem) {
    clsActualizaBD a;
    a.ConnectionString = ligacao;
    a.setTempoConn(tempo);
    const int ano =
        ConfigBase::daSessao().Ano() > 0 ? ConfigBase::daSessao().Ano() : Sessao::atual().DataTrabalho.year();
    const bool ok = a.FazNovasTabelasIRS(nullptr, ano);
    mensagem = a.Mensagem;
    return ok;
  };
  // The record windows read the session through the shell's services.
  ContextoSessao::InstalaServicosFicha();

  // Page-design listings open in the preview, go to a file or print, with the
  // session of the moment.
  frm2004ListaPreview::Instala(contextosListagem);
  // Data-grid listings open in their viewer.
  frm06VerListagem::Instala([] { return contextosListagem().sql; });
  frm06Regras::InstalaNasListagens();
  // The archived documents open in the PDF viewer.
  VisualizadorPdf::Instala();
  // The employee window's document keys open the archive window.
  frmArquivador::Instala();
  DigitalizacaoPdf::Instala();
  // Wherever a document's content is read, written or deleted, the rights
  // checked are the logged-in user's.
  clsPlicPermiUsr::Sessao() = [] {
    const cls2004UserGab &u = cls2004UserGab::atual();
    return clsPlicPermiUsr::Utilizador{u.Codigo(), Utilizadores::ChaveCodigos(), u.GestorPlic(),
                                       [](int n) { return cls2004UserGab::atual().PropPlic(n); }};
  };
  // The document settings' margins are the logged-in user's print margins.
  clsPlicCfgBase::Margens() = {[](clsPlicCfgBase::Margem m) {
                                 const cls2004UserGab &u = cls2004UserGab::atual();
                                 return m == clsPlicCfgBase::Esquerda  ? u.LeftMargin()
                                        : m == clsPlicCfgBase::Cima    ? u.TopMargin()
                                        : m == clsPlicCfgBase::Direita ? u.RightMargin()
                                                                       : u.BottomMargin();
                               },
                               [](clsPlicCfgBase::Margem m, float v) {
                                 cls2004UserGab &u = cls2004UserGab::atual();
                                 if (m == clsPlicCfgBase::Esquerda)
                                   u.setLeftMargin(v);
                                 else if (m == clsPlicCfgBase::Cima)
                                   u.setTopMargin(v);
                                 else if (m == clsPlicCfgBase::Direita)
                                   u.setRightMargin(v);
                                 else
                                   u.setBottomMargin(v);
                               }};
  // The margins the page set-up saves are the logged-in user's from then on.
  ContextoImpressao::MargensGravadas() = GuardaMargensDoUtilizador;
  frm06VerListagem::dataTrabalho() = [] { return Sessao::atual().DataTrabalho; };
  // Every preview's export menu opens the export window.
  frm07Export::Instala();
  // Its recipients come from the address lists of the year, on the listings' road.
  frm07Export::EscolheEnderecos() = [](Cls07Email &mail, QWidget *dono) {
    QString erro;
    if (frm07ListaEnderecos::Escolhe(mail, Sessao::atual().LigacaoAno, contextosListagem().sql, dono, erro))
      return true;
    if (!erro.isEmpty())
      CV2004RotinasBase::Mensagem(QStringLiteral("Enviar Mail:") + erro,
                                  QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 4, 0, dono);
    return false;
  };

  instalaEnviarEmail();
  // A listing kept as a definition file of the program folder's internal maps.
  instalaFicheiroListagem();

  // Mail goes out through the account of the installation's settings (or of
  // the first company that has one), read as each message is sent, so that
  // settings saved a moment ago are the ones used.
  CV2004RotinasBase::definirContaEmail(ContaEmailDasDefinicoes);
  // The address lists' commands run on the listings' road of the session.
  frm07Email::Instala([] { return frm07Email::Estrada{Sessao::atual().LigacaoAno, contextosListagem().sql}; });

  // After every log-in: the work-week defaults of the payroll and the
  // document management the settings configure.
  Qvt2004Principal::RegistaAposLogin([] {
    ClsDefault::daSessao().aplicaArranque();
    LigaGestaoDocumental();
    PreencheContextoImpressao();
  });
}

} // namespace Aplicacao
