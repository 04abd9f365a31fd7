#include "frmMain.h"

#include "Cls2004Ano.h"
#include "Cls2004Menus.h"
#include "ClsAppContexto.h"
#include "MenuArray.h"
#include "Qvt2004Principal.h"
#include "RecordWindow.h"
#include "RegistoJanelas.h"
#include "cls2004UserGab.h"
#include "cls2019Backup.h"
#include "clsMasterLog.h"
#include "frm09GabIniAno.h"
#include "frm2004GabAltSenha.h"
#include "frm2004GabAnos.h"
#include "frm2004GabCfgApp.h"
#include "frm2004GabEmpresas.h"
#include "frm2004GabInfoAno.h"
#include "frm2004GabSelAno.h"
#include "frm2004GabSelEmp.h"
#include "frm2004GabSelUser.h"
#include "frm2004Posto.h"
#include "frmAbout.h"
#include "frmAnoAbt.h"
#include "frmGestUsers.h"
#include "frmLogo.h"

#include "core/RotinasLigacao.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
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
#include <QFileInfo>
#include <QLabel>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenuBar>
#include <QProgressBar>
#include <QRegularExpression>
#include <QSqlRecord>
#include <QStandardPaths>
#include <QStatusBar>
#include <QStyle>
#include <QTemporaryFile>
#include <QTimer>
#include <QToolBar>

namespace {

QPointer<frmMain> g_atual;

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

// Right that the euro conversion demands of the built-in user codes: it
// rewrites every stored amount, as a database update does.
constexpr int DireitoConversaoEuro = 12;

} // namespace

struct frmMain::DefItem {
  int indice;
  const char *caption;
  Modo modo = Modo::Nada;
  const char *alvo = nullptr; // class, submenu array or special command
  int listagem = 0;
  int direito = -1;
  bool supervisor = false;
};

// The menu tree: every array with its designed items. Items not listed in an
// array run the array's default (their tag, or nothing).
struct DefArray {
  const char *nome;
  bool tagPorOmissao;
  std::vector<frmMain::DefItem> itens;
};

#define SEP(i)                                                                                                         \
  { i, "-", frmMain::Modo::Separador }
#define FILHO(i, c, cls, d)                                                                                            \
  { i, c, frmMain::Modo::NovoFilho, cls, 0, d }
#define MODAL(i, c, cls, d)                                                                                            \
  { i, c, frmMain::Modo::NovoModal, cls, 0, d }
#define SUB(i, c, arr)                                                                                                 \
  { i, c, frmMain::Modo::Submenu, arr }
#define ESP(i, c, nome, d)                                                                                             \
  { i, c, frmMain::Modo::Especial, nome, 0, d }
#define LST(i, c, n)                                                                                                   \
  { i, c, frmMain::Modo::Listagem, nullptr, n }
#define TAG(i, c)                                                                                                      \
  { i, c, frmMain::Modo::Tag }

static const std::vector<DefArray> &arvore() {
  using Md = frmMain::Modo;
  static const std::vector<DefArray> a = {
      {"mnuGeralOp",
       false,
       {SEP(0),
        {1, "&Informação", Md::PartilhadoModal, "frm2004GabInfoAno"},
        SEP(2),
        {3, "&Data de Trabalho", Md::PartilhadoModal, "frmMudaData"},
        ESP(4, "&Ano de Trabalho", "ANO", -1),
        ESP(5, "&Empresa", "EMPRESA", -1),
        SEP(6),
        SUB(7, "&Utilizador", "mnuUtilizador"),
        ESP(8, "Enviar e-mail", "EMAIL", -1),
        SEP(9),
        SUB(10, "&Configurar", "mnuCFGGeral"),
        SUB(11, "&Operações Especiais", "mnuOpEspeciais"),
        SEP(12),
        ESP(13, "&Sair", "SAIR", -1)}},
      {"mnuCFGGeral",
       false,
       {SEP(0),
        FILHO(1, "Calen&dário da Empresa", "frmCalendario", 4),
        {2, "Períodos de Pro&cessamento", Md::NovoLivre, "frmPeriodo", 0, 5},
        {3, "&Integrações na Contabilidade", Md::NovoFilho, "FrmCfgCTB", 0, -1, true},
        {4, "Fund&o de Compensação", Md::NovoModal, "frmCfgFCT", 0, -1, true},
        SEP(5),
        FILHO(6, "L&istagens Personalizadas", "frm2004ListaGestor", 2),
        {7, "&Regras", Md::PartilhadoFilho, "frm06Regras", 0, -1, true},
        {8, "Ecrãs de &Trabalho", Md::PartilhadoFilho, "frm06EditForm", 0, -1, true},
        {9, "Listas e e-mails", Md::PartilhadoFilho, "frm07Email", 0, 86},
        SEP(10),
        FILHO(11, "Registar &Modelos de Recibos", "frm2004EditRegisto", 6),
        ESP(12, "&Editor de Modelos Recibos", "EDITPAGINA", 7),
        SEP(13),
        FILHO(14, "&Utilizadores", "frmGestUsers", 1),
        MODAL(15, "&Posto de Trabalho", "frm2004Posto", -1),
        MODAL(16, "Dados da &Aplicação", "frm2004GabCfgApp", 3),
        SEP(17),
        FILHO(18, "Anos de &Processamento", "frm2004GabAnos", -1),
        FILHO(19, "&Empresas", "frm2004GabEmpresas", -1),
        SEP(20),
        SUB(21, "&Consultas/Listagens", "mnuCFGGeralUsr")}},
      {"mnuOpEspeciais",
       false,
       {SEP(0),
        FILHO(1, "&Integrações na Contabilidade", "frmIntRecibos", 15),
        FILHO(2, "&Modelo 10 - Entrega 2014", "frmDeclMod10v13", 79),
        SEP(3),
        {4, "Editar &Recibos", Md::NovoLivre, "frmEditRecibo", 0, 13},
        MODAL(5, "Intervenção/Recalculos", "frmOpIntervencao", 78),
        MODAL(6, "Iniciar Ano de Processamento", "frm09GabIniAno", 16),
        MODAL(7, "Converter NISS de 9 para 11", "frmCvNISS", -1),
        SEP(8),
        FILHO(9, "&Utilizar Comandos SQL", "frm2004Directo", 9),
        ESP(10, "&Actualizar Base de Dados", "ACTBD", 12),
        SEP(11),
        ESP(12, "Importar Dados  (*.mdb)", "TABIMP", 10),
        ESP(13, "Exportar Dados  (*.mdb)", "TABEXP", 11),
        SEP(14),
        {15, "Ficheiro Seg. Social v2.5.37", Md::Nada},
        {16, "Anexo J - Anos anteriores a 2004", Md::NovoFilho, "frmDeclAnual", 0, -1, true},
        FILHO(17, "Modelo 10 (REF. 2005/2006)", "frmDeclMod10v8", -1),
        FILHO(18, "Modelo 10 (REF. 2007..2010)", "frmDeclMod10v9", -1),
        SEP(19),
        SUB(20, "Mapas &Especiais", "mnuOpEspUsr")}},
      {"mnuOpTabelas",
       true,
       {SEP(0), SUB(1, "Empresa", "mnuOpTabEmp"), SEP(2), SUB(3, "&Segurança Social", "mnuOpTabSegSocial"),
        SUB(4, "&Estado/IRS", "mnuOpTabEstado"), SUB(5, "Tabelas Oficiais", "mnuOpTabOficiais"), SEP(6),
        SUB(7, "Instituições", "mnuOpTabInst"), SUB(8, "Outras", "mnuOpTabOutras"), SEP(9),
        SUB(10, "Consultas/&Listagens", "mnuOpTabUsr"), SEP(11), TAG(12, "Livre")}},
      {"mnuOpTabEmp",
       true,
       {FILHO(0, "Situação dos Funcionários", "frmTabStatus", 19), SEP(1),
        FILHO(2, "Categoria Profissional (Tab.20)", "frmTabCatProf", 20),
        FILHO(3, "Tipo de Contrato (Tab.13)", "frmTabContrato", -1),
        FILHO(4, "Regime Duração Trabalho (Tab.22)", "frmTabRegDuracao", 22),
        FILHO(5, "Duração Tempo Trabalho (Tab.23)", "frmTabDurTempo", -1),
        FILHO(6, "Situação Profissional (Tab.15)", "frmTabSitProf", 23), SEP(7),
        FILHO(8, "Estabelecimentos", "frmTabEstabelecimento", 24),
        FILHO(9, "Locais de Trabalho", "frmTabLocalTrab", 25), FILHO(10, "Secções", "frmTabSeccao", 26),
        FILHO(11, "&Horários", "frmTabHorario", -1), SEP(12), FILHO(13, "Centros Analiticos", "frmTabCAnalitico", 27),
        FILHO(14, "Centros de Custo", "frmTabCCusto", 28), FILHO(15, "Classes de &Prémios", "frmTabClasseF", 85),
        SEP(16), FILHO(17, "Contas Bancárias", "frmTabConta", 29)}},
      {"mnuOpTabSegSocial",
       true,
       {FILHO(0, "Regimes &Contributivos", "frmTabSegSocial", 31),
        FILHO(1, "Tipos de &Remunerações", "frmTabLinhasSS", 32), SEP(2),
        FILHO(3, "Zeruvido de Protecção Social", "frmTabCRSS", 33)}},
      {"mnuOpTabEstado",
       true,
       {ESP(0, "Tabelas de IRS", "IRSANO", 35), ESP(1, "Tabelas IRS (antes de Julho 2023)", "IRSANTIGO", 35), SEP(2),
        FILHO(3, "Tipos de Rendimento", "frmTabRendimento", -1),
        FILHO(4, "Concelhos/Bairros Fiscais", "frmTabBairroFiscal", 36)}},
      {"mnuOpTabOficiais",
       true,
       {FILHO(0, "CAE", "frmTab06CAE", -1),
        FILHO(1, "Instr. de Reg. Colectiva de Trabalho (Tab. 17)", "frmTabIRCT", 38), SEP(2),
        FILHO(3, "Classificação Nacional de Profissões (Tab. 16)", "frmTabProfissoes", 39),
        FILHO(4, "Habilitações Académicas (Tab.14)", "frmTabHabilitacoes", 40)}},
      {"mnuOpTabInst",
       true,
       {FILHO(0, "Associações Patronais", "frmTab06Associacao", 50), FILHO(1, "Sindicatos", "frmTabSindicato", 51),
        FILHO(2, "Apólices de Seguro", "frmTabSeguradora", 52), SEP(3),
        FILHO(4, "Bancos/ Agências de Bancos", "frmTab06Banco", 53)}},
      {"mnuOpTabOutras",
       true,
       {FILHO(0, "Países (Tab. 02)", "frmTabPaises", 42), FILHO(1, "Freguesias", "frmTab06Freguesia", 43),
        FILHO(2, "Estado Civil", "frmTabEstadoCivil", 44), SEP(3),
        FILHO(4, "Grupos de Remuneraçoes", "frmTabClasseRem", 45), FILHO(5, "Tipo de Faltas", "frmTabTipoFaltas", 46),
        SEP(6), FILHO(7, "Natureza Jurídica", "frmTab06NatJuridica", 47),
        FILHO(8, "Arquivos de Identificação", "frmTabArqIdent", 48), FILHO(9, "Balanço Social", "frmBSocial2002", -1)}},
      {"mnuOpFunc",
       true,
       {SEP(0),
        FILHO(1, "&Remunerações", "frmFichaRem", 55),
        FILHO(2, "Fichas de &Funcionários", "frmFichaFunc", 57),
        SEP(3),
        FILHO(4, "&Plano de Férias", "frmFeriasPlano2006", 83),
        SEP(5),
        FILHO(6, "&Cadastro", "frmCadastro", 60),
        FILHO(7, "&Acções de Formação", "frmFormacao", 62),
        SEP(8),
        FILHO(9, "Marcação de F&altas", "frmFaltas2006", 64),
        FILHO(10, "Registo de Fér&ias", "frmFerias2006", 65),
        FILHO(11, "Diário de Remunerações", "frmDiarioRem2006", 82),
        SEP(12),
        SUB(13, "Movimentos", "mnuOpFuncMov"),
        SEP(14),
        FILHO(15, "Extrac&to de Funcionários", "frmImpExtractoFunc", 66),
        LST(16, "Resumo de &Faltas por Funcionário", 17000),
        SEP(17),
        SUB(18, "&Listagens/Consultas", "mnuOpFuncUsr"),
        SEP(19),
        TAG(20, "Livre")}},
      {"mnuOpFuncMov",
       false,
       {SEP(0), FILHO(1, "Plano de Trabalho", "frmDiarioMov", 81), FILHO(2, "Horas Extras", "frmRHextras", 80),
        FILHO(3, "&Prémios", "frmPremios", -1)}},
      {"mnuOpProcessamento",
       true,
       {SEP(0), FILHO(1, "Gerir R&ecibos", "frmRecibos", 69),
        FILHO(2, "Rec&lassificação de Recibos", "frmReclass2005", 70),
        FILHO(3, "Análise de Valores Recla&ssificados", "frmConsultaReclassificacoes", 71), SEP(4),
        MODAL(5, "Produzir Reclassificação", "frmFazReclass", 70), SEP(6),
        FILHO(7, "Fundo de Compensação do Trabalho", "frmFCTProc", 69), SEP(8),
        FILHO(9, "&Lista de Remunerações por  Recibo", "frmImpRemRecibos", 72),
        FILHO(10, "&Mapa Resumo do Processamento Mensal", "frmImpProc", 73), SEP(11),
        SUB(12, "Consultas/&Listagens", "mnuOpProcUsr"), SEP(13), TAG(14, "Livre")}},
      {"mnuOpMapas",
       true,
       {SEP(0),
        FILHO(1, "Mapa Mensal para &Segurança Social", "frmMapaSS", 75),
        FILHO(2, "Declaração Mensal de Remunerações", "frmDMR", -1),
        FILHO(3, "Mapa Mensal para as Seg&uradoras", "frmMapaSeguro", -1),
        SEP(4),
        SUB(5, "&Quadro de Pessoal", "mnuQPessoal"),
        LST(6, "Mapas do Se&guro", 12000),
        SEP(7),
        ESP(8, "Relatório Único", "RU", -1),
        SEP(9),
        FILHO(10, "&Mapa para Bancos, Contabilidade e IRS", "frmImpRem", -1),
        FILHO(11, "&Transferências Bancárias", "frmExportRecibos", 77),
        SEP(12),
        FILHO(13, "Cu&stos de Encargos e Remunerações (Contabilidade)", "frmImpMapaCusto", -1),
        FILHO(14, "Remunerações  em Recibos &Reclassificadas", "frmImpMapaReclass", -1),
        SEP(15),
        ESP(16, "Mapa Mensal de &Absentismo", "ABSENTISMO", -1),
        LST(17, "Mapa &Anual Férias", 16000),
        LST(18, "Férias e Faltas no& Período", 15000),
        SEP(19),
        SUB(20, "Consultas/&Listagens", "mnuOpMapasUsr"),
        SEP(21),
        TAG(22, "Livre")}},
      {"mnuQPessoal",
       false,
       {FILHO(0, "Anterior a 2010", "frmQPessoal", 76), FILHO(1, "RU - Anexo a) em 2010", "frmQPBolsa", 76),
        FILHO(2, "RU - Anexo a) em 2011", "frmQPBolsa12", 76)}},
  };
  return a;
}

// The user arrays: only a separator at index 0 as designed; every index hands its tag on.
static const char *const kArraysUtilizador[] = {"mnuOpTabUsr",   "mnuOpFuncUsr",   "mnuOpProcUsr",
                                                "mnuOpMapasUsr", "mnuOpListaUsr",  "mnuOpAnaUsr",
                                                "mnuOpBalUsr",   "mnuCFGGeralUsr", "mnuOpEspUsr"};

static const DefArray *defArray(const QString &nome) {
  for (const DefArray &d : arvore())
    if (nome == QLatin1String(d.nome))
      return &d;
  return nullptr;
}

static const frmMain::DefItem *defItem(const QString &array, int indice) {
  if (const DefArray *d = defArray(array))
    for (const frmMain::DefItem &i : d->itens)
      if (i.indice == indice)
        return &i;
  return nullptr;
}

frmMain::Servicos &frmMain::servicos() {
  static Servicos s;
  return s;
}

frmMain *frmMain::atual() {
  return g_atual.data();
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
  registaSeFalta("frm2004GabInfoAno", [](QWidget *pai) -> QWidget * { return frm2004GabInfoAno::Cria(pai); });
  registaSeFalta("frmAbout", [](QWidget *pai) {
    const frmMain *m = qobject_cast<frmMain *>(pai);
    return new frmAbout(m ? m->estado().AppTitulo : Sessao::atual().TituloAplicacao, pai);
  });
}
} // namespace

frmMain::frmMain(QWidget *parent) : QMainWindow(parent) {
  registaJanelasDoModulo();
  setObjectName(QStringLiteral("frmMain"));
  g_atual = this;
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
  if (g_atual == this)
    g_atual = nullptr;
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

// ---------------------------------------------------------------- building

MenuArray *frmMain::criaArray(const QString &nome, QMenu *menu) {
  auto *arr = new MenuArray(nome, menu, this);
  m_arrays.insert(nome, arr);
  connect(arr, &MenuArray::clicado, this, [this, nome](int i) { clicaMenu(nome, i); });
  const DefArray *def = defArray(nome);
  if (!def) { // a user array: only its separator
    QAction *s = arr->carrega(QStringLiteral("-"));
    s->setVisible(false);
    return arr;
  }
  for (const DefItem &d : def->itens) {
    while (arr->count() < d.indice)
      arr->carrega(QString());
    QAction *a = nullptr;
    if (d.modo == Modo::Submenu) {
      const QString sub = QString::fromLatin1(d.alvo);
      auto *m = new QMenu(menu);
      m->setObjectName(sub + QStringLiteral("Menu"));
      a = arr->carregaSubmenu(QString::fromUtf8(d.caption), m);
      if (sub == QLatin1String("mnuUtilizador")) {
        const struct {
          const char *nome, *caption;
        } itens[] = {{"mnuGeralSenha", "Alterar S&enha"},
                     {"mnuGeralSelUtilizador", "&Mudar Utilizador"},
                     {"mnuComfImp", "&Impressão"}};
        for (const auto &i : itens) {
          QAction *s = m->addAction(QString::fromUtf8(i.caption));
          s->setObjectName(QString::fromLatin1(i.nome));
          m_singles.insert(s->objectName(), s);
          connect(s, &QAction::triggered, this, [this, n = s->objectName()] { especial(n); });
        }
      } else {
        criaArray(sub, m);
      }
    } else {
      a = arr->carrega(QString::fromUtf8(d.caption));
    }
    if (d.alvo && (d.direito >= 0 || d.supervisor) &&
        (d.modo == Modo::NovoFilho || d.modo == Modo::NovoModal || d.modo == Modo::NovoLivre ||
         d.modo == Modo::PartilhadoFilho || d.modo == Modo::PartilhadoModal))
      RegistoJanelas::exige(QString::fromLatin1(d.alvo), {d.direito, d.supervisor});
    Q_UNUSED(a);
  }
  return arr;
}

void frmMain::criaMenus() {
  const struct {
    const char *nome, *caption, *array;
  } topos[] = {
      {"mnuGeral", "&Geral", "mnuGeralOp"},        {"mnuTabelas", "&Tabelas", "mnuOpTabelas"},
      {"mnuFunc", "&Funcionários", "mnuOpFunc"},   {"mnuProcessamento", "&Processamento", "mnuOpProcessamento"},
      {"mnuMapas", "&Mapas", "mnuOpMapas"},        {"mnuListagens", "&Listagens", "mnuOpListaUsr"},
      {"mnuAnalises", "&Análises", "mnuOpAnaUsr"}, {"mnuBalanco", "&Balanço Social", "mnuOpBalUsr"}};
  for (const auto &t : topos) {
    QMenu *m = menuBar()->addMenu(QString::fromUtf8(t.caption));
    m->setObjectName(QString::fromLatin1(t.nome));
    m->menuAction()->setObjectName(QString::fromLatin1(t.nome));
    m_topos.insert(m->objectName(), m);
    criaArray(QString::fromLatin1(t.array), m);
  }
  // Hidden until the menu adjustment finds a use for them.
  const struct {
    const char *array;
    int indice;
  } ocultos[] = {{"mnuOpFunc", 18},          {"mnuOpProcessamento", 12}, {"mnuOpMapas", 20}, {"mnuCFGGeral", 20},
                 {"mnuOpEspeciais", 19},     {"mnuOpTabelas", 9},        {"mnuOpFunc", 17},  {"mnuOpFunc", 19},
                 {"mnuOpProcessamento", 11}, {"mnuOpProcessamento", 13}, {"mnuOpMapas", 19}, {"mnuOpMapas", 21}};
  for (const auto &o : ocultos)
    mostraItem(QString::fromLatin1(o.array), o.indice, false);

  // Windows the menus reach through a command of their own rather than an item.
  const struct {
    const char *classe;
    int direito;
  } outras[] = {{"frmTabIRS_2024", 35}, {"frmTabIRS2S", 35},   {"frmTabIRS", 35},     {"frmActBD", 12},
                {"frmActBDMaster", 12}, {"frm2004TabImp", 10}, {"frm2004TabExp", 11}, {"Frm2004EditPagina", 7}};
  for (const auto &o : outras)
    RegistoJanelas::exige(QString::fromLatin1(o.classe), {o.direito, false});

  m_menuJanela = menuBar()->addMenu(QStringLiteral("&Janela"));
  m_menuJanela->setObjectName(QStringLiteral("mnuWindow"));
  m_topos.insert(m_menuJanela->objectName(), m_menuJanela);
  const struct {
    const char *nome, *caption;
    int modo;
  } janela[] = {{"mnuWindowCascade", "&Cascata", 0},
                {"mnuWindowTileHorizontal", "&Horizontal", 1},
                {"mnuWindowTileVertical", "&Vertical", 2}};
  for (const auto &j : janela) {
    QAction *a = m_menuJanela->addAction(QString::fromUtf8(j.caption));
    a->setObjectName(QString::fromLatin1(j.nome));
    m_singles.insert(a->objectName(), a);
    connect(a, &QAction::triggered, this, [this, modo = j.modo] { arrumaJanelas(modo); });
  }
  connect(m_menuJanela, &QMenu::aboutToShow, this, &frmMain::listaJanelas);

  QMenu *ajuda = menuBar()->addMenu(QStringLiteral("&Ajuda"));
  ajuda->setObjectName(QStringLiteral("mnuHelp"));
  m_topos.insert(ajuda->objectName(), ajuda);
  const struct {
    const char *nome, *caption;
    int topico;
  } itensAjuda[] = {{"mnuHelpIndice", "Conteúdos", 0},
                    {"mnuHelpRU", "&Relatório Único", 10070},
                    {"mnuHelpIntegrar", "&Integrações na Contabilidade", 10024},
                    {"mnuHelpAnexoJ", "&Modelo 10 - Anexo J", 10037},
                    {"mnuRetIrs99", "Ret. Extraordinária de IRS - Art. 99º", 10079}};
  for (const auto &i : itensAjuda) {
    QAction *a = ajuda->addAction(QString::fromUtf8(i.caption));
    a->setObjectName(QString::fromLatin1(i.nome));
    m_singles.insert(a->objectName(), a);
    connect(a, &QAction::triggered, this, [this, t = i.topico] { ajudaTopico(t); });
  }
  QAction *s1 = ajuda->addSeparator();
  s1->setObjectName(QStringLiteral("mnuHelp_s1"));
  QAction *acerca = ajuda->addAction(QStringLiteral("&Acerca de ..."));
  acerca->setObjectName(QStringLiteral("mnuHelpAbout"));
  m_singles.insert(acerca->objectName(), acerca);
  connect(acerca, &QAction::triggered, this, [this] { especial(QStringLiteral("mnuHelpAbout")); });
}

void frmMain::criaToolbar() {
  m_tbar = addToolBar(QStringLiteral("TBar"));
  m_tbar->setObjectName(QStringLiteral("TBar"));
  m_tbar->setMovable(false);
  const struct {
    const char *chave, *dica;
    QStyle::StandardPixmap icone;
  } botoes[] = {{"EMPRESA", "Empresas", QStyle::SP_DirHomeIcon},
                {"ANO", "Anos", QStyle::SP_FileDialogDetailedView},
                {"SP0", nullptr, QStyle::SP_CustomBase},
                {"PESSOA", "Funcionários", QStyle::SP_FileDialogContentsView},
                {"FALTAS", "Faltas de Funcionários", QStyle::SP_MessageBoxWarning},
                {"FERIAS", "Férias de Funcionários", QStyle::SP_DialogYesButton},
                {"SP1", nullptr, QStyle::SP_CustomBase},
                {"REM", "Códigos de Remuneração", QStyle::SP_FileDialogListView},
                {"SP2", nullptr, QStyle::SP_CustomBase},
                {"RECIBOS", "Consulta/Processa Recibos", QStyle::SP_FileIcon},
                {"RECLASSIFICA", "Reclassificação de Remunerações", QStyle::SP_BrowserReload},
                {"SP3", nullptr, QStyle::SP_CustomBase},
                {"HELP", "Ajuda", QStyle::SP_DialogHelpButton},
                {"SAIR", "Terminar Programa", QStyle::SP_DialogCloseButton}};
  for (const auto &b : botoes) {
    const QString chave = QString::fromLatin1(b.chave);
    QAction *a = nullptr;
    if (!b.dica) {
      a = m_tbar->addSeparator();
    } else {
      a = m_tbar->addAction(style()->standardIcon(b.icone), QString::fromUtf8(b.dica));
      a->setToolTip(QString::fromUtf8(b.dica));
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
  QMainWindow::changeEvent(event);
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
  return QMainWindow::eventFilter(objeto, event);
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
  const DefItem *d = defItem(nomeArray, indice);
  MenuArray *arr = array(nomeArray);
  const DefArray *def = defArray(nomeArray);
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

void frmMain::executa(const DefItem &d) {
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
    listagemMenu(d.listagem);
    break;
  case Modo::Especial:
    especial(alvo);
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
  } else if (nome == QLatin1String("mnuGeralSelUtilizador")) {
    abreJanela(QStringLiteral("frm2004GabSelUser"), Modo::PartilhadoModal);
  } else if (nome == QLatin1String("mnuComfImp")) {
    abreJanela(QStringLiteral("frm2004ConfImp"), Modo::PartilhadoModal);
  } else if (nome == QLatin1String("mnuHelpAbout")) {
    abreJanela(QStringLiteral("frmAbout"), Modo::PartilhadoModal);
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
  if (chave == QLatin1String("EMPRESA")) {
    especial(QStringLiteral("EMPRESA"));
  } else if (chave == QLatin1String("ANO")) {
    especial(QStringLiteral("ANO"));
  } else if (chave == QLatin1String("PESSOA")) {
    abreJanela(QStringLiteral("frmFichaFunc"), Modo::PartilhadoFilho);
  } else if (chave == QLatin1String("FALTAS")) {
    abreJanela(QStringLiteral("frmFaltas2006"), Modo::PartilhadoFilho);
  } else if (chave == QLatin1String("FERIAS")) {
    abreJanela(QStringLiteral("frmFerias2006"), Modo::PartilhadoFilho);
  } else if (chave == QLatin1String("REM")) {
    abreJanela(QStringLiteral("frmFichaRem"), Modo::PartilhadoFilho);
  } else if (chave == QLatin1String("RECIBOS")) {
    clicaMenu(QStringLiteral("mnuOpProcessamento"), 1);
  } else if (chave == QLatin1String("RECLASSIFICA")) {
    clicaMenu(QStringLiteral("mnuOpProcessamento"), 2);
  } else if (chave == QLatin1String("HELP")) {
    const Estado e = estado();
    const QString codigo = e.Codigo.toUpper();
    const bool servico = !codigo.isEmpty() && codigo == chaveServico();
    const bool dono = !codigo.isEmpty() && codigo == chaveSistema() && e.Moeda == 0;
    if (servico || dono) {
      // The built-in codes name who may be offered the conversion; the right
      // itself is still checked when the window opens.
      RegistoJanelas::exige(QStringLiteral("frmActEuro"), {DireitoConversaoEuro, false});
      abreJanela(QStringLiteral("frmActEuro"), Modo::PartilhadoLivre);
    } else {
      ajudaTopico(0);
    }
  } else if (chave == QLatin1String("SAIR")) {
    especial(QStringLiteral("SAIR"));
  }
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
  for (const char *nome : kArraysUtilizador)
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
  // machine can read: it goes in a file only this user can read, named after
  // the marker, and removed once the exporter has had time to read it.
  QString marcaSenha = QStringLiteral("[CV]");
  QString ficheiroSenha;
  if (!senha.isEmpty()) {
    QString pastaPrivada = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (pastaPrivada.isEmpty())
      pastaPrivada = QDir::tempPath();
    QTemporaryFile f(QDir(pastaPrivada).filePath(QStringLiteral("qv-ru-XXXXXX")));
    f.setAutoRemove(false);
    if (!f.open() || f.write(senha.toUtf8()) < 0) {
      mostraErro(QStringLiteral("FALHA AO ABRIR RU_Qvt.EXE"), 0, f.errorString());
      f.remove();
      return;
    }
    f.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    f.close();
    ficheiroSenha = f.fileName();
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
    QTimer::singleShot(120000, this, [this, ficheiroSenha] {
      QFile::remove(ficheiroSenha);
      m_ficheirosSenha.removeAll(ficheiroSenha);
    });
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
  auto A = [&e](int n) { return e.autoriza(n); };
  auto mostra = [this](const char *arr, int i, bool v) { mostraItem(QString::fromLatin1(arr), i, v); };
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

  // 4: what depends on a connected year.
  if (lig) {
    mostra("mnuGeralOp", 1, true);
    for (const char *m : {"mnuTabelas", "mnuFunc", "mnuProcessamento", "mnuMapas"})
      item(QString::fromLatin1(m))->setVisible(true);
    const struct {
      const char *arr;
      int i, direito;
    } porDireito[] = {{"mnuOpTabEmp", 0, 19},         {"mnuOpTabEmp", 2, 20},        {"mnuOpTabEmp", 4, 22},
                      {"mnuOpTabEmp", 6, 23},         {"mnuOpTabEmp", 8, 24},        {"mnuOpTabEmp", 9, 25},
                      {"mnuOpTabEmp", 10, 26},        {"mnuOpTabEmp", 13, 27},       {"mnuOpTabEmp", 14, 28},
                      {"mnuOpTabEmp", 15, 85},        {"mnuOpTabEmp", 17, 29},       {"mnuOpTabSegSocial", 0, 31},
                      {"mnuOpTabSegSocial", 1, 32},   {"mnuOpTabSegSocial", 3, 33},  {"mnuOpTabEstado", 0, 35},
                      {"mnuOpTabEstado", 4, 36},      {"mnuOpTabOficiais", 1, 38},   {"mnuOpTabOficiais", 3, 39},
                      {"mnuOpTabOficiais", 4, 40},    {"mnuOpTabInst", 0, 50},       {"mnuOpTabInst", 1, 51},
                      {"mnuOpTabInst", 2, 52},        {"mnuOpTabInst", 4, 53},       {"mnuOpTabOutras", 0, 42},
                      {"mnuOpTabOutras", 1, 43},      {"mnuOpTabOutras", 2, 44},     {"mnuOpTabOutras", 4, 45},
                      {"mnuOpTabOutras", 5, 46},      {"mnuOpTabOutras", 7, 47},     {"mnuOpTabOutras", 8, 48},
                      {"mnuOpFunc", 1, 55},           {"mnuOpFunc", 2, 57},          {"mnuOpFunc", 4, 83},
                      {"mnuOpFunc", 6, 60},           {"mnuOpFunc", 7, 62},          {"mnuOpFunc", 9, 64},
                      {"mnuOpFunc", 10, 65},          {"mnuOpFunc", 11, 82},         {"mnuOpFunc", 15, 66},
                      {"mnuOpFunc", 16, 67},          {"mnuOpFuncMov", 1, 81},       {"mnuOpFuncMov", 2, 80},
                      {"mnuOpProcessamento", 1, 69},  {"mnuOpProcessamento", 2, 70}, {"mnuOpProcessamento", 3, 71},
                      {"mnuOpProcessamento", 5, 70},  {"mnuOpProcessamento", 7, 69}, {"mnuOpProcessamento", 9, 72},
                      {"mnuOpProcessamento", 10, 73}, {"mnuOpMapas", 1, 75},         {"mnuOpMapas", 5, 76},
                      {"mnuOpMapas", 11, 77}};
    for (const auto &p : porDireito)
      mostra(p.arr, p.i, A(p.direito));
    mostra("mnuOpTabEstado", 1, A(35) && numeroInicial(e.Ano) == 2023);
    mostra("mnuOpFunc", 13, true);
    for (int i : {6, 10, 13, 14, 16, 17, 18})
      mostra("mnuOpMapas", i, true);
    mostraBotao("PESSOA", A(57));
    mostraBotao("FALTAS", A(64));
    mostraBotao("FERIAS", A(65));
    mostraBotao("REM", A(55));
    mostraBotao("RECIBOS", A(69));
    mostraBotao("RECLASSIFICA", A(70));
    for (const char *s : {"SP0", "SP1", "SP2"})
      mostraBotao(s, true);
  } else {
    mostra("mnuGeralOp", 1, false);
    for (const char *m : {"mnuTabelas", "mnuFunc", "mnuProcessamento", "mnuMapas"})
      item(QString::fromLatin1(m))->setVisible(false);
    mostra("mnuOpTabEmp", 0, true);
    mostra("mnuOpTabelas", 1, true);
    mostra("mnuOpFunc", 1, true);
    mostra("mnuOpProcessamento", 1, true);
    mostra("mnuOpMapas", 1, true);
    for (const char *b : {"SP0", "PESSOA", "FALTAS", "FERIAS", "SP1", "REM", "RECIBOS", "SP2", "RECLASSIFICA", "SP3"})
      mostraBotao(b, false);
  }

  // 5: configuration and special operations.
  const bool sup = e.Supervisor;
  mostra("mnuCFGGeral", 1, A(4) && lig);
  mostra("mnuCFGGeral", 2, A(5) && lig);
  mostra("mnuCFGGeral", 3, sup && lig);
  mostra("mnuCFGGeral", 4, sup && lig);
  mostra("mnuCFGGeral", 6, A(2));
  mostra("mnuCFGGeral", 7, sup && lig);
  mostra("mnuCFGGeral", 8, sup && lig);
  mostra("mnuCFGGeral", 9, A(86) && lig);
  mostra("mnuCFGGeral", 11, A(6) && lig);
  mostra("mnuCFGGeral", 12, A(7));
  mostra("mnuCFGGeral", 14, A(1));
  mostra("mnuCFGGeral", 16, A(3));
  mostra("mnuOpEspeciais", 1, A(15) && lig);
  mostra("mnuOpEspeciais", 2, A(79) && lig);
  mostra("mnuOpEspeciais", 4, A(13) && lig);
  mostra("mnuOpEspeciais", 5, A(78) && lig);
  mostra("mnuOpEspeciais", 6, A(16) && !lig);
  mostra("mnuOpEspeciais", 9, A(9));
  mostra("mnuOpEspeciais", 10, A(12));
  mostra("mnuOpEspeciais", 12, A(10));
  mostra("mnuOpEspeciais", 13, A(11));
  mostra("mnuOpEspeciais", 15, sup && lig);
  mostra("mnuOpEspeciais", 16, sup && lig);

  // 6: company and year.
  mostra("mnuGeralOp", 5, true);
  mostraBotao("EMPRESA", e.CfgEmp);
  mostra("mnuCFGGeral", 19, e.CfgEmp);
  mostra("mnuGeralOp", 4, e.Operacional);
  mostraBotao("ANO", e.Operacional && e.CfgAno);
  mostra("mnuCFGGeral", 18, e.Operacional && e.CfgAno);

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
