#include "frm2004GabEmpresas.h"

#include "AnosEmpresa.h"
#include "MainSchema.h"
#include "RegrasEmpresas.h"
#include "SenhaSegurancaSocial.h"
#include "cls2004UserGab.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/ConstrutorFicha.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "forms/TeclasBarra.h"
#include "platform/db/DbConnection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <tuple>

namespace frm2004GabEmpresas {

namespace {

const char *const kTitulo = "Gestão de Empresas";
const QString kGeral = QStringLiteral("Ge&ral"), kFiscal = QStringLiteral("F&iscal"), kAnos = QStringLiteral("A&nos");
constexpr int kPastaAnos = 2;
constexpr int kTxtNIF = 8;
constexpr int kTxtNSS = 23;
constexpr int kTxtBdGestao = 26;

// The controls the window's own code reaches.
struct Campos {
  Controlo<QLineEdit> nome, nif, bdGestao, senha0, senha1;
  Controlo<QCheckBox> senha;
};

// The card: the name above the tabs, "Ge&ral" and "F&iscal" of fields, and
// "A&nos" (the company's processing years) built by the window itself.
Campos ficha(FichaDeclarada &f) {
  Campos k;
  f.nomePastas = QStringLiteral("SSTab1");
  f.pastas = {kGeral, kFiscal, kAnos};
  f.paginasComScroll = true;
  const QString activa = QStringLiteral("frActiva"), frSenha = QStringLiteral("frSenha");
  f.quadro(activa, kGeral, 8, QString());
  f.quadro(frSenha, kFiscal, 2, QString());
  k.nome = f.texto("NomeEmp", "Nome da empresa :", acima()).nome("EcrTxt_0");
  // Ge&ral: identification on the left, contacts and folders on the right,
  // the state and fee of the company below both.
  int r = 0;
  for (const auto &[n, col, leg] : {std::tuple{20, "SubNomeEmp", " Sub-Nome"},
                                    {1, "MoraEmp", " Morada"},
                                    {2, "LocaEmp", " Localidade "},
                                    {3, "CPostalEmp", " C. Postal "},
                                    {4, "TeleEmp", " Telefone "},
                                    {5, "FaxEmp", " Fax"},
                                    {21, "CapSocEmp", " Cap.Social"},
                                    {22, "ConsEmp", " Reg.Cons."}})
    f.texto(col, leg, em(kGeral, r++, 0)).nome(QStringLiteral("EcrTxt_%1").arg(n));
  r = 0;
  for (const auto &[n, col, leg] :
       {std::tuple{10, "WebEmp", " WEB "}, {9, "EmailEmp", " E-Mail (To:)"}, {29, "EmailBccEmp", " Cc:"}})
    f.texto(col, leg, em(kGeral, r++, 1)).nome(QStringLiteral("EcrTxt_%1").arg(n));
  // The company's folders under their heading.
  f.titulo(" Pastas para arquivo de informação", em(kGeral, r++, 1)).nome("lblPastas");
  for (const auto &[n, col, leg] : {std::tuple{25, "DirFilesEmp", " Ficheiros :"}, {24, "DirImgEmp", " Imagens :"}})
    f.texto(col, leg, em(kGeral, r++, 1)).nome(QStringLiteral("EcrTxt_%1").arg(n));
  k.bdGestao = f.texto("BdGestaoEmp", " Base de dados de Gestão", em(kGeral, r, 1))
                   .nome(QStringLiteral("EcrTxt_%1").arg(kTxtBdGestao))
                   .botao("btSelBd_2", true);
  f.caixa("", "", noQuadro(activa, 0)).nome("EcrFlag_0").oculto(); // bound to no column
  f.caixa("ActivaEmp", "Activa (Mostra na lista p/ selecção)", noQuadro(activa, 0, 0, 3))
      .nome("EcrFlag_1")
      .valorNovo(1); // a new company is active
  f.lista("TipoPagEmp", " Avença", {"Mensal", "Bimestral", "Trimestral", "Quadrimestral", "Semestral", "Anual"},
          noQuadro(activa, 1, 0))
      .nome("EcrList_0");
  f.valor("AvencaEmp", " Valor :", 2, noQuadro(activa, 1, 1)).nome("EcrValor_0");
  f.texto("ObsEmp", " &Observações", noQuadro(activa, 2, 0, 3)).nome("EcrTxt_7");
  // F&iscal.
  f.titulo(" Informação Fiscal", em(kFiscal, 0)).nome("lblFiscal");
  k.nif = f.texto("NCtrEmp", " NIF", em(kFiscal, 1, 0)).nome(QStringLiteral("EcrTxt_%1").arg(kTxtNIF));
  f.texto("NSSEmp", "Nº.Seg. Social", em(kFiscal, 1, 1)).nome(QStringLiteral("EcrTxt_%1").arg(kTxtNSS));
  // The password is looked after by SenhaSegurancaSocial, never by the card's load and save.
  k.senha = f.caixa("", "Senha", noQuadro(frSenha, 0, 0)).nome("chkSenha").proprio();
  k.senha0 = f.senha("EcrSenha_0", "", noQuadro(frSenha, 0, 1)).proprio();
  k.senha1 = f.senha("EcrSenha_1", "", noQuadro(frSenha, 1, 1)).proprio();
  for (const auto &[n, col, leg, linha, par] : {std::tuple{27, "CSRCEmp", " Conservatória", 3, 0},
                                                {28, "CSRCNumEmp", " Nº Registo C.R.C.", 3, 1},
                                                {19, "CodRepFinEmp", " Serviço de Finanças (código)", 4, 0},
                                                {18, "NomeRepFinEmp", " Serviço de Finanças", 4, 1},
                                                {12, "CAEEmp", " CAE", 5, 0},
                                                {15, "DescCAEEmp", " Descrição CAE", 5, 1},
                                                {17, "CTAEmp", " CTA", 6, 0}})
    f.texto(col, leg, em(kFiscal, linha, par)).nome(QStringLiteral("EcrTxt_%1").arg(n));
  const char *const listas[4][2] = {{"IvaEmp", " Regime de I.V.A."},
                                    {"TipoSujeitoEmp", " Tipo Sujeito Passivo"},
                                    {"TipoRegimeEmp", " Regime de Tributação"},
                                    {"TaxonomiaEmp", " Taxonomia"}};
  for (int i = 0; i < 4; ++i)
    f.lista(listas[i][0], listas[i][1], RegrasEmpresas::Itens(QLatin1String(listas[i][0])), em(kFiscal, 7 + i, 0, 3))
        .nome(QStringLiteral("EcrList_%1").arg(i + 1));
  f.valor("TaxaEmp", " Taxa", 2, em(kFiscal, 11, 0)).nome("EcrValor_1").sufixo(" %");
  f.inteiro("IdRUEmp", " ID GEP/RU ", em(kFiscal, 11, 1)).nome("EcrValor_2");
  f.titulo("Técnico de Contas / Gerência", em(kFiscal, 12)).nome("lblTecnico");
  for (const auto &[n, col, leg, linha, par] : {std::tuple{6, "GerenteEmp", " Gerente ", 13, 0},
                                                {16, "NIFGerenteEmp", " NIF ", 13, 1},
                                                {11, "TeleGerenteEmp", " Tel.", 14, 0},
                                                {13, "TecContasEmp", " TOC", 15, 0},
                                                {14, "CodTecEmp", " NIF", 15, 1}})
    f.texto(col, leg, em(kFiscal, linha, par)).nome(QStringLiteral("EcrTxt_%1").arg(n));
  return k;
}

} // namespace

QString TextoSenhaDiferente() {
  return QStringLiteral("Verfique a senha da Segurança Social...");
}

QString TextoGravarAntes() {
  return QStringLiteral("Só pode executar esta operação após gravar os dados da empresa...");
}

// How the register behaves: its keys, moves, questions and refusals.
static void comportamento(RecordWindowConfig &c) {
  c.comp.codigoSemEspacosFinais = true;
  // Leaving a changed card asks OK or Cancel under a stop.
  c.comp.perdaOkCancelar = true;
  c.comp.cartaoOcultaNome = true;
  c.comp.pesquisaPerguntaPerda = false;
  c.comp.cartoesPorLinha = 1;
  c.comp.cartaoListaVazia = true;
  // After a delete: on the card an empty card for a new company; on the list the row above the deleted one
  // (the first row for the first), an emptied list an empty card.
  c.comp.novoAposEliminar = true;
  // The list's own tips, none under the views box; its views box on, saved views or none.
  c.barraPropria = TeclasBarra::Todas(TeclasBarra::ComDicasLista({{"COMBO", ""}}), c.comp.separadoresBarra);
  c.comp.vistasListaActivas = true;
  // A move leaves the search box's text, and on the card passes over a row without a code.
  c.comp.moveLimpaPesquisa = false;
  c.comp.moveSemCodigoFica = true;
  // A letter on the list grid moves nothing.
  c.comp.letraProcuraCodigo = false;
  // A company with processing years is refused under a stop.
  c.textos.tipoRecusaEliminar = 4;
  // The list's grid tools, preview and print stay on with no company (Eliminar comes with the first).
  c.comp.ferramentasListaVazia = true;
  // Turning from the list to the card sets no focus.
  c.comp.fichaFoca = false;
  // Enter moves on from any control of the card, with Shift or Ctrl held too.
  c.comp.enterEmTudo = true;
  // Each time the window comes to the front, the list face gives its grid the focus.
  c.comp.activacaoFocaGrelha = true;
  // In change-code mode the company's own code, left as it was, is a code a company has.
  c.comp.codigoProprioRecusado = true;
}

RecordWindowConfig Configuracao() {
  RecordWindowConfig c = RecordWindowConfig::De(Predefinicao::RegistoComPastas);
  c.titulo = c.legenda = QString::fromUtf8(kTitulo);
  c.tituloFicha = QStringLiteral("Ficha de Empresa");
  c.tituloLista = QStringLiteral("LISTA DE EMPRESAS CLIENTES");
  c.alturaMinima = 7500;
  // The store every writer of Empresas shares; the tax number is typed here, and checked.
  RegrasEmpresas::ConfiguraLoja(c);
  c.regras = RegrasEmpresas::Regras;
  c.colunaPesquisa = QStringLiteral("NomeEmp"); // the search box lists the names
  c.formVistas = 122;
  comportamento(c);
  const Campos k = ficha(c.ficha);
  // The list: code, name, address, manager, notes and the active flag; phones offered.
  c.codigoLista = colunaGrelha({}, "Empresa", 900, "Código Interno da Empresa", {}, "(#Inválidos#)");
  const auto lista = [&c](const char *chave, const char *legenda, const char *descricao, int largura, const char *vazio,
                          bool visivel = true) {
    c.colunaLista(chave, legenda, largura, descricao, {}, vazio).visible = visivel;
  };
  lista("NomeEmp", "Nome da Empresa", "Nome Oficial da Empresa", 3000, "(s/ Nome)");
  lista("MoraEmp", "Morada", "Morada da Empresa", 2600, "(s/Morada)");
  lista("LocaEmp", "Localidade", "Localidade", 1800, "(s/ Localidade)");
  lista("CPostalEmp", "Código Postal", "Código Postal ", 1800, "(s/ Código Postal)");
  lista("GerenteEmp", "Gerente", "Nome do Gerente", 1800, "(s/ Gerente)");
  lista("TeleGerenteEmp", "Contacto do Gerente", "Contacto Telefónico do Gerente", 1400, "(s/Contacto)", false);
  lista("TeleEmp", "Telefone Empresa", "Nº Telefone da Empresa", 1400, "(s/Telefone)", false);
  lista("FaxEmp", "Fax da Empresa", "Nº Fax da Empresa", 1400, "(s/Fax)", false);
  lista("ObsEmp", "Observações", "Observações ", 1800, "(s/ Observações)");
  GridColumn &activa = c.colunaLista("ActivaEmp", "Activa", 1800, "Activa", {}, "N/D");
  activa.valueType = GridValueType::Boolean;
  activa.editKind = GridEditKind::CheckBox;
  c.cabecalho1Lista = QStringLiteral("\rLISTAGEM DE EMPRESAS CLIENTES");
  c.cabecalho3Lista = QStringLiteral("Empresas");
  // Companies are written by supervisors and by users who manage companies.
  c.exigeEscrita.cfgEmp = true;

  c.preparaJanela = [k](RecordWindow &w) {
    w.setObjectName(QString::fromLatin1(Classe));
    w.Pesquisa()->setMinimumWidth(160); // wide enough for a code typed or chosen
    w.Lista()->gruposSemLinhas = true;  // "Grupos" opens with no company too
    new SenhaSegurancaSocial(w, k.senha, k.senha0, k.senha1);
    new AnosEmpresa(w, w.Pastas(), kPastaAnos, ConstrutorFicha::Pagina(w.Ficha(), w.Config().ficha, kPastaAnos), k.nif);
  };
  c.modoDefinido = [k](RecordWindow &w, EstadoFicha::Modo modo) {
    using M = EstadoFicha::Modo;
    // While a code is being given the card stays on its first tab.
    const bool codigo = modo == M::MudaCodigo || modo == M::Insercao;
    if (codigo)
      w.Pastas()->setCurrentIndex(0);
    for (int i = 1; i < w.Pastas()->count(); ++i)
      w.Pastas()->setTabEnabled(i, !codigo);
    const bool activo = k.nome.em(w)->isEnabled();
    k.senha.em(w)->setEnabled(activo);
    ConstrutorFicha::Botao(k.bdGestao.em(w))->setEnabled(activo);
  };
  c.carregaFicha = [](RecordWindow &w, const QSqlRecord &) {
    SenhaSegurancaSocial::De(w)->Limpa();
    // The years tab shows the company on the card: with its views when it is the tab shown.
    AnosEmpresa::De(w)->MostraEmpresa();
  };
  c.limpaFicha = [](RecordWindow &w, const QString &) {
    SenhaSegurancaSocial::De(w)->Limpa();
    AnosEmpresa::De(w)->MostraEmpresa();
  };
  c.botoesDefinidos = [](RecordWindow &w) {
    if (AnosEmpresa *anos = AnosEmpresa::De(w))
      anos->Botoes();
  };
  c.accaoPropria = [](RecordWindow &w, const QString &chave) {
    AnosEmpresa *anos = AnosEmpresa::De(w);
    return anos && anos->Accao(chave);
  };
  c.textoCodigoVazio = TextoCodigoVazio();
  c.operacaoPermitida = [](RecordWindow &w) {
    if (SenhaSegurancaSocial::De(w)->Marcada() && !SenhaSegurancaSocial::De(w)->Iguais()) {
      CV2004RotinasBase::Mensagem(TextoSenhaDiferente(), QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 4, 0,
                                  &w);
      return false;
    }
    return true;
  };
  // The password goes with the row only when "Senha" is ticked (empty: cleared).
  c.dadosFicha = [](RecordWindow &w, RegistoDados &r) {
    if (SenhaSegurancaSocial::De(w)->Marcada())
      r.extra.insert(QStringLiteral("SSDiretaEmp"), SenhaSegurancaSocial::De(w)->Selada());
  };
  // The side bar's tabs, unless a new company is being inserted; the focus goes to the tabs.
  const auto mostraPasta = [](RecordWindow &w, int pasta) {
    if (w.EmInsercao() || !w.Pastas()->isTabEnabled(pasta))
      return;
    w.Pastas()->setCurrentIndex(pasta);
    w.Pastas()->tabBar()->setFocus();
  };
  c.comandosBarra = {{QStringLiteral("FICHA"), QStringLiteral("GERAL"), QStringLiteral("Geral"),
                      [mostraPasta](RecordWindow &w) { mostraPasta(w, 0); }},
                     {QStringLiteral("FICHA"), QStringLiteral("ANOS"), QStringLiteral("Anos Processamento"),
                      [mostraPasta](RecordWindow &w) { mostraPasta(w, kPastaAnos); }}};
  return c;
}

RecordWindow *Cria(QWidget *pai) {
  return RecordWindow::Cria(Configuracao(), pai);
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frm2004GabEmpresas
