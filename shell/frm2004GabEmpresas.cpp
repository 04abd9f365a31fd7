#include "frm2004GabEmpresas.h"

#include "AnosEmpresa.h"
#include "ConstrutorFicha.h"
#include "MainSchema.h"
#include "RecordWindow.h"
#include "RegistoJanelas.h"
#include "RegrasEmpresas.h"
#include "SenhaSegurancaSocial.h"
#include "cls2004UserGab.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "platform/db/DbConnection.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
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

QTabWidget *pastas(const RecordWindow &w) {
  return w.Campo<QTabWidget>(QStringLiteral("SSTab1"));
}

// The card: the name above the tabs, "Ge&ral" and "F&iscal" of fields, and
// "A&nos" (the company's processing years) built by the window itself.
FichaDeclarada ficha() {
  using T = CampoFicha::Tipo;
  FichaDeclarada f;
  f.nomePastas = QStringLiteral("SSTab1");
  f.pastas = {kGeral, kFiscal, kAnos};
  f.paginasComScroll = true;
  const QString activa = QStringLiteral("frActiva"), frSenha = QStringLiteral("frSenha");
  f.quadros = {{activa, kGeral, 8, QString()}, {frSenha, kFiscal, 2, QString()}};
  f.texto(0, "NomeEmp", "Nome da empresa :");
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
    f.texto(n, col, leg, kGeral, r++, 0);
  r = 0;
  for (const auto &[n, col, leg] : {std::tuple{10, "WebEmp", " WEB "},
                                    {9, "EmailEmp", " E-Mail (To:)"},
                                    {29, "EmailBccEmp", " Cc:"},
                                    {25, "DirFilesEmp", " Ficheiros :"},
                                    {24, "DirImgEmp", " Imagens :"}})
    f.texto(n, col, leg, kGeral, r++, 1);
  CampoFicha &gestao = f.texto(kTxtBdGestao, "BdGestaoEmp", " Base de dados de Gestão", kGeral, r, 1);
  gestao.botao = QStringLiteral("btSelBd_2");
  gestao.botaoBaseDados = true;
  f.poe(T::Caixa, QStringLiteral("EcrFlag_0"), "", "", kGeral, 0, 0, 1, activa).oculto = true; // bound to no column
  f.poe(T::Caixa, QStringLiteral("EcrFlag_1"), "ActivaEmp", "Activa (Mostra na lista p/ selecção)", kGeral, 0, 0, 3,
        activa)
      .valorNovo = 1; // a new company is active
  f.poe(T::Lista, QStringLiteral("EcrList_0"), "TipoPagEmp", " Avença", kGeral, 1, 0, 1, activa).itens = {
      "Mensal", "Bimestral", "Trimestral", "Quadrimestral", "Semestral", "Anual"};
  f.poe(T::Valor, QStringLiteral("EcrValor_0"), "AvencaEmp", " Valor :", kGeral, 1, 1, 1, activa).maximo = 999999999.99;
  f.texto(7, "ObsEmp", " &Observações", kGeral, 2, 0, 3, activa);
  // F&iscal.
  f.poe(T::Titulo, QStringLiteral("lblFiscal"), "", " Informação Fiscal", kFiscal);
  f.texto(kTxtNIF, "NCtrEmp", " NIF", kFiscal, 1, 0);
  f.texto(kTxtNSS, "NSSEmp", "Nº.Seg. Social", kFiscal, 1, 1);
  f.poe(T::Caixa, QStringLiteral("chkSenha"), "", "Senha", kFiscal, 0, 0, 1, frSenha);
  f.poe(T::Senha, QStringLiteral("EcrSenha_0"), "", "", kFiscal, 0, 1, 1, frSenha);
  f.poe(T::Senha, QStringLiteral("EcrSenha_1"), "", "", kFiscal, 1, 1, 1, frSenha);
  f.texto(27, "CSRCEmp", " Conservatória", kFiscal, 3, 0);
  f.texto(28, "CSRCNumEmp", " Nº Registo C.R.C.", kFiscal, 3, 1);
  f.texto(19, "CodRepFinEmp", " Serviço de Finanças (código)", kFiscal, 4, 0);
  f.texto(18, "NomeRepFinEmp", " Serviço de Finanças", kFiscal, 4, 1);
  f.texto(12, "CAEEmp", " CAE", kFiscal, 5, 0);
  f.texto(15, "DescCAEEmp", " Descrição CAE", kFiscal, 5, 1);
  f.texto(17, "CTAEmp", " CTA", kFiscal, 6, 0);
  const struct {
    const char *coluna, *legenda;
    QStringList itens;
  } listas[] = {
      {"IvaEmp", " Regime de I.V.A.", {"Mensal", "Trimestral"}},
      {"TipoSujeitoEmp",
       " Tipo Sujeito Passivo",
       {"1 - Residente (Comercial/Industrial ou Agrícola)", "2 - Residente não Comercia ou Industrial ou Agrícola",
        "3 - Não Residente com Establ. Estável", "4 -  Não Residente sem  Establ. Estável"}},
      {"TipoRegimeEmp",
       " Regime de Tributação",
       {"1 - Geral", "2 - N/D", "3 - Isenção Definitiva", "4 - Isenção Temporária", "5 - Redução de Taxa",
        "6 - Simplificado", "7 - Transparência Fiscal", "8 - Grupos de Sociedades"}},
      {"TaxonomiaEmp", " Taxonomia", {"N/Defina", "Microentidades", "SNC Base e Norma Int. Contabilidade"}}};
  for (int i = 0; i < 4; ++i)
    f.poe(T::Lista, QStringLiteral("EcrList_%1").arg(i + 1), listas[i].coluna, listas[i].legenda, kFiscal, 7 + i, 0, 3)
        .itens = listas[i].itens;
  CampoFicha &taxa = f.poe(T::Valor, QStringLiteral("EcrValor_1"), "TaxaEmp", " Taxa", kFiscal, 11, 0);
  taxa.maximo = 100;
  taxa.sufixo = QStringLiteral(" %");
  f.poe(T::Inteiro, QStringLiteral("EcrValor_2"), "IdRUEmp", " ID GEP/RU ", kFiscal, 11, 1);
  f.poe(T::Titulo, QStringLiteral("lblTecnico"), "", "Técnico de Contas / Gerência", kFiscal, 12);
  f.texto(6, "GerenteEmp", " Gerente ", kFiscal, 13, 0);
  f.texto(16, "NIFGerenteEmp", " NIF ", kFiscal, 13, 1);
  f.texto(11, "TeleGerenteEmp", " Tel.", kFiscal, 14, 0);
  f.texto(13, "TecContasEmp", " TOC", kFiscal, 15, 0);
  f.texto(14, "CodTecEmp", " NIF", kFiscal, 15, 1);
  return f;
}

void preparaJanela(RecordWindow &w) {
  w.setObjectName(QString::fromLatin1(Classe));
  w.Pesquisa()->setMinimumWidth(160); // wide enough for a code typed or chosen
  new SenhaSegurancaSocial(w);
  new AnosEmpresa(w, pastas(w), kPastaAnos, ConstrutorFicha::Pagina(w.Ficha(), w.Config().ficha, kPastaAnos));
}

} // namespace

QString TextoSenhaDiferente() {
  return QStringLiteral("Verfique a senha da Segurança Social...");
}

QString TextoGravarAntes() {
  return QStringLiteral("Só pode executar esta operação após gravar os dados da empresa...");
}

RecordWindowConfig Configuracao() {
  registerMainSchema();
  RecordWindowConfig c;
  c.titulo = c.legenda = QString::fromUtf8(kTitulo);
  c.tituloFicha = QStringLiteral("Ficha de Empresa");
  c.tituloLista = QStringLiteral("LISTA DE EMPRESAS CLIENTES");
  c.alturaMinima = 7500;
  c.tabela = QStringLiteral("Empresas");
  c.colunaCodigo = QStringLiteral("CodEmp");
  c.colunaNome = QStringLiteral("NomeEmp");
  c.colunaPesquisa = QStringLiteral("NomeEmp"); // the search box lists the names
  c.colunaId = QStringLiteral("IdEmp");
  c.formVistas = 122;
  const auto col = [](const char *chave, const char *legenda, const char *descricao, int largura, const char *vazio) {
    return colunaGrelha(QString::fromLatin1(chave), QString::fromUtf8(legenda), largura, QString::fromUtf8(descricao),
                        QString(), QString::fromUtf8(vazio));
  };
  const auto oculta = [](GridColumn g) {
    g.visible = false;
    return g;
  };
  GridColumn activa = col("ActivaEmp", "Activa", "Activa", 1800, "N/D");
  activa.valueType = GridValueType::Boolean;
  activa.editKind = GridEditKind::CheckBox;
  c.colunasLista = {
      colunaGrelha(QStringLiteral("IdEmp")),
      col("CodEmp", "Empresa", "Código Interno da Empresa", 900, "(#Inválidos#)"),
      col("NomeEmp", "Nome da Empresa", "Nome Oficial da Empresa", 3000, "(s/ Nome)"),
      col("MoraEmp", "Morada", "Morada da Empresa", 2600, "(s/Morada)"),
      col("LocaEmp", "Localidade", "Localidade", 1800, "(s/ Localidade)"),
      col("CPostalEmp", "Código Postal", "Código Postal ", 1800, "(s/ Código Postal)"),
      col("GerenteEmp", "Gerente", "Nome do Gerente", 1800, "(s/ Gerente)"),
      oculta(col("TeleGerenteEmp", "Contacto do Gerente", "Contacto Telefónico do Gerente", 1400, "(s/Contacto)")),
      oculta(col("TeleEmp", "Telefone Empresa", "Nº Telefone da Empresa", 1400, "(s/Telefone)")),
      oculta(col("FaxEmp", "Fax da Empresa", "Nº Fax da Empresa", 1400, "(s/Fax)")),
      col("ObsEmp", "Observações", "Observações ", 1800, "(s/ Observações)"),
      activa};
  c.cabecalho1Lista = QStringLiteral("\rLISTAGEM DE EMPRESAS CLIENTES");
  c.cabecalho3Lista = QStringLiteral("Empresas");
  c.abreSempreNaLista = true;
  c.codigoSemEspacosFinais = true;
  c.escapeFocaFechar = false;
  c.fechoPerguntaComGravar = true;
  c.f5RefrescaLista = false;
  c.deleteNaJanela = true;
  c.moveSempreActivos = true;
  c.releAposGravar = true;
  c.aparaTextos = true;
  c.listasNoPrimeiroItem = true;
  c.arraysActivados << QStringLiteral("EcrList");
  c.arraysVigiados = QStringList{QStringLiteral("EcrNum")};
  c.ficha = ficha();
  // Companies are written by supervisors and by users who manage companies.
  c.exigeEscrita.cfgEmp = true;

  c.preparaJanela = preparaJanela;
  c.modoDefinido = [](RecordWindow &w, int modo) {
    // While a code is being given the card stays on its first tab.
    if (modo == 2 || modo == 4)
      pastas(w)->setCurrentIndex(0);
    for (int i = 1; i < pastas(w)->count(); ++i)
      pastas(w)->setTabEnabled(i, modo != 2 && modo != 4);
    const bool activo = w.Texto(0)->isEnabled();
    w.Campo<QCheckBox>(QStringLiteral("chkSenha"))->setEnabled(activo);
    w.Campo<QPushButton>(QStringLiteral("btSelBd_2"))->setEnabled(activo);
  };
  c.carregaFicha = [](RecordWindow &w, const QSqlRecord &) { SenhaSegurancaSocial::De(w)->Limpa(); };
  c.limpaFicha = [](RecordWindow &w, const QString &) { SenhaSegurancaSocial::De(w)->Limpa(); };
  // The years tab shows the company on the card: with its views when it is the tab shown.
  c.carregaDetalhe = [](RecordWindow &w) {
    if (AnosEmpresa *anos = AnosEmpresa::De(w))
      anos->MostraEmpresa();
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
      CV2004RotinasBase::Mensagem(TextoSenhaDiferente(), CV2004RotinasBase::TituloMensagem(), 4, 0, &w);
      return false;
    }
    return true;
  };
  // The password goes with the row only when "Senha" is ticked (empty: cleared).
  c.dadosFicha = [](RecordWindow &w, RegistoDados &r) {
    if (SenhaSegurancaSocial::De(w)->Marcada())
      r.extra.insert(QStringLiteral("SSDiretaEmp"), SenhaSegurancaSocial::De(w)->Cifrada(w.Texto(kTxtNSS)->text()));
  };
  c.regras = RegrasEmpresas::Regras;
  c.passosGravacao = {RegrasEmpresas::GravaSenhaEControlo};
  c.podeEliminar = RegrasEmpresas::SemAnos;
  c.comandosBarra = {
      {QStringLiteral("FICHA"), QStringLiteral("GERAL"), QStringLiteral("Geral"),
       [](RecordWindow &w) { pastas(w)->setCurrentIndex(0); }},
      {QStringLiteral("FICHA"), QStringLiteral("ANOS"), QStringLiteral("Anos Processamento"), [](RecordWindow &w) {
         if (pastas(w)->isTabEnabled(kPastaAnos))
           pastas(w)->setCurrentIndex(kPastaAnos);
       }}};
  return c;
}

RecordWindow *Cria(QWidget *pai) {
  return new RecordWindow(Configuracao(), pai);
}

void Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe), [](QWidget *pai) { return Cria(pai); });
}

} // namespace frm2004GabEmpresas
