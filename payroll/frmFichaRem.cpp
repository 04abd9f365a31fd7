#include "frmFichaRem.h"

#include "CodRemuneracoesListas.h"
#include "CodigosRemuneracao.h"
#include "ConfigBase.h"
#include "PayrollSchema.h"
#include "TiposRendimento.h"
#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "core/cls2004ViewGrelha.h"
#include "core/frm20Seltem.h"
#include "forms/ConstrutorFicha.h"
#include "forms/Direitos.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/Cls2004Ano.h"
#include "shell/cls2004UserGab.h"
#include "tables/BancosSchema.h"
#include "tables/SegSocialSchema.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QSqlRecord>
#include <QTabWidget>

namespace frmFichaRem {

namespace {

const QString kPropriedades = QStringLiteral("Propriedades");
const QString kProcessamento = QStringLiteral("Processamento");
const QString kOutros = QStringLiteral("Outros Dados");
const QString kFuncionarios = QStringLiteral("Funcionários");

// The boxes' decimals as the configuration's formats give them: the price
// format (the year's money format) and the percentage format.
int casasPreco() {
  return CV2004RotinasBase::NumeroDecimais(Cls2004Ano::atual().FormatoMoedaMostrado());
}

int casasPercentagem() {
  return CV2004RotinasBase::NumeroDecimais(ConfigBase::daSessao().PercentagemFormato());
}

int anoDeTrabalho() {
  const int ano = Cls2004Ano::atual().Ano().toInt();
  return ano > 0 ? ano : Sessao::atual().DataTrabalho.year();
}

QString titulo() {
  return QString::fromUtf8(Titulo);
}

// The controls the window's own behaviour follows.
struct Campos {
  Controlo<QLineEdit> nome, descRecibo;
  Controlo<QCheckBox> ferias, natal;
  Controlo<QComboBox> sujeicaoIRS;
  // The income types of the subject and of the exempt part.
  Controlo<QComboBox> rendimentoSujeito, rendimentoIsento;
};

// The exempt limit and its option are typed only for a code subject to the tax or contribution.
std::function<bool(const RecordWindow &)> sujeita(Controlo<QComboBox> lista) {
  return [lista](const RecordWindow &w) {
    const QComboBox *l = lista.em(w);
    return l && l->currentIndex() > 0;
  };
}

// Leaving the name with the slip's description empty gives the description the name.
void copiaNome(RecordWindow &w, const Campos &c) {
  QLineEdit *nome = c.nome.em(w);
  QLineEdit *recibo = c.descRecibo.em(w);
  // Only a name the clerk typed: passing through the box of a shown record changes nothing.
  if (nome && recibo && nome->isModified() && recibo->isEnabled() && recibo->text().trimmed().isEmpty() &&
      !nome->text().trimmed().isEmpty())
    recibo->setText(nome->text());
}

QString textoNaoAutorizado() {
  return QStringLiteral("OPERAÇÃO NÃO AUTORIZADA");
}

// Creating and saving pay codes need the right "Gerir Remunerações"; a delete asks no right of its own.
Direitos::Exigencia exigeGerir() {
  Direitos::Exigencia e;
  e.direito = CodigosRemuneracao::DireitoGerir;
  return e;
}

bool podeGerir() {
  return Direitos::cumpre(exigeGerir(), RegistoJanelas::factos());
}

// Every save of the store, whatever the road to it, needs the right; no
// field is checked before the write.
bool regraGravacao(DbConnection &, const ContextoRegisto &ctx, RegistoDados &, QString &erro) {
  if (Direitos::cumpre(exigeGerir(), ctx.factos))
    return true;
  erro = textoNaoAutorizado();
  return false;
}

// The employees whose standing remuneration or deduction lines carry the code,
// once each: number, name and situation in the grid's default columns, captioned
// by their names; the ids hidden; unsorted while no saved view sorts them.
DetalheFicha funcionarios() {
  DetalheFicha d = TabelaReferencia::Funcionarios(QStringLiteral("IdPessoa"), 8001, kFuncionarios);
  d.sql = QStringLiteral(
      "SELECT * FROM (SELECT F.NumPessoa, F.NomePessoa, S.DescStatus, F.IdPessoa, U.IdCodRem FROM "
      "(SELECT IdPessoa, IdCodRem FROM Remuneracoes UNION SELECT IdPessoa, IdCodRem FROM Descontos) AS U "
      "INNER JOIN Funcionario AS F ON U.IdPessoa = F.IdPessoa LEFT JOIN Status AS S ON F.IdStatus = S.IdStatus) AS D");
  d.condicao = QStringLiteral("D.IdCodRem = ?");
  d.colunas.clear();
  for (const char *nome : {"NumPessoa", "NomePessoa", "DescStatus"}) {
    GridColumn c;
    c.key = c.dataField = c.caption = QString::fromLatin1(nome);
    d.colunas << c;
  }
  d.colunas << colunaGrelha(QStringLiteral("IdPessoa")) << colunaGrelha(QStringLiteral("IdCodRem"));
  return d;
}

GridValueList rotulos(const QStringList &itens) {
  GridValueList l;
  for (int i = 0; i < itens.size(); ++i)
    l.add(i, itens.at(i));
  return l;
}

// Creating and saving pay codes needs the right "Gerir Remunerações"; without it the clerk is told so.
bool autorizado(RecordWindow &w) {
  if (podeGerir())
    return true;
  CV2004RotinasBase::Mensagem(textoNaoAutorizado(), titulo(), 1, 0, &w);
  return false;
}

} // namespace

bool DonoDoPrograma() {
  const QString codigo = cls2004UserGab::atual().Codigo().trimmed().toUpper();
  return RegistoJanelas::factos().supervisor && codigo == cls2004ViewGrelha::UtilizadorSistema();
}

void RemoveDeTodos(RecordWindow &w) {
  DbConnection *cn = w.Ligacao();
  if (!cn)
    return;
  // A blank card, or one waiting for its code, names no code: nothing is removed.
  const int id = w.FichaVisivel() && !w.EmInsercao() ? w.IdRegisto().toInt() : 0;
  if (!CV2004RotinasBase::Mensagem(CodigosRemuneracao::PerguntaRemocao(),
                                   QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 5, 0, &w))
    return;
  QString erro;
  if (!CodigosRemuneracao::RemoveDeTodos(*cn, id, erro)) {
    QString texto = QStringLiteral("Falha ao remover remuneração:") + erro;
    CV2004RotinasBase::MostraErro(texto);
    return;
  }
  for (int i = 0; i < w.Config().detalhes.size(); ++i)
    w.CarregaDetalhe(i, false);
}

namespace {

using EhDesconto = std::function<bool(const RecordWindow &)>;

// The table, its captions and texts, and how the card reads and keeps its lists.
RecordWindowConfig configuracaoBase() {
  using namespace CodRemuneracoesListas;
  DefinicaoTabelaReferencia d;
  d.tabela = QStringLiteral("CodRemuneracoes");
  d.colunaId = QStringLiteral("IdCodRem");
  d.colunaCodigo = QStringLiteral("CodRem");
  d.colunaNome = QStringLiteral("DescCodRem");
  d.titulo = titulo();
  d.tituloLista = QStringLiteral("Lista de Códigos de Remuneração");
  d.descricaoCodigo = QStringLiteral("Código da Remuneração");
  d.descricaoNome = QStringLiteral("Designação da Remuneração");
  d.semNome = QStringLiteral("(s/ Nome)");
  d.formVistas = 8000;
  d.direito = CodigosRemuneracao::DireitoGerir;
  d.ligacao = Sessao::atual().LigacaoAno;
  d.pastaPrincipal = kPropriedades;
  d.mudancaCodigo = MudancaCodigo::Todos;
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  // The store asks no right of its own: the save's rule asks "Gerir
  // Remunerações", and a delete none (the window's keys decide it).
  c.exigeEscrita = {};
  // An opening that fails (its database out of reach) is told as the window's own loading failure,
  // and the window stays as far as it got.
  c.comp.semLigacaoNaoAbre = false;
  // Delete on the list deletes as the toolbar's Eliminar does, whatever the card last left its button in.
  c.comp.deletePeloBotaoFicha = false;
  // A choice in the search combo and the record-moving keys show the other code at once: unsaved
  // edits on the card go without a question.
  c.comp.pesquisaPerguntaPerda = false;
  c.comp.movePerguntaPerda = false;
  // In the code-change mode a code any record holds is refused on leaving the box, the card's own too.
  c.comp.codigoProprioRecusado = true;
  c.textoFalhaLigacao = QStringLiteral("FALHA AO CARREGAR ESTE ECRÃ");
  // A code picker whose rows cannot be read is told under its table's name; the window opens.
  c.textos.tituloFalhaPesquisa = QStringLiteral("Tabela: %1");
  c.tituloFicha = QStringLiteral("Ficha de Código de Remuneração");
  // The card's "L&ista" and F12 ask OK or Cancel under a stop, as LISTAR does.
  c.comp.perdaBotaoNao = false;
  // The extra fields of the window's screen (3): without an active one there
  // is no "Outros Campos" item or tab, and the detail tab lists the employees.
  c.ecraCamposExtra = 3;
  c.localRegras = 2;
  c.larguraMinima = 11800;
  c.alturaMinima = 7950;
  c.textoConfirmaEliminar = QStringLiteral("Confirma eliminação deste registo.");
  c.textos.falhaGravar = QStringLiteral("FALHA INESPERADA AO GRAVAR DADOS");
  c.textoSemDireito = QStringLiteral("OPERAÇÃO NÃO AUTORIZADA");
  c.textos.tipoRecusaEliminar = 1; // the in-use refusal is an information notice
  c.textosContagem.insercao = QStringLiteral("Falha ao inserir novo registo.");
  c.textosContagem.nenhumActualizado = c.textosContagem.variosActualizados =
      QStringLiteral("Falha ao actualizar %1 registo(s).");
  c.textos.tituloFalhaContagem = QStringLiteral("Gravar Ficha de dados");
  // A delete on the card leaves it blank, with an empty code, in the mode it had.
  c.comp.limpaAposEliminar = true;
  // A card a delete left blank still asks, and deletes nothing.
  c.comp.eliminaFichaLimpa = true;
  // Once confirmed, a delete runs under the hourglass.
  c.comp.ampulhetaAoEliminar = true;
  c.codigoLista.width = 900;
  c.codigoLista.description = d.descricaoCodigo;
  c.codigoLista.noValueText = QStringLiteral("(#Inválidos#)");
  TabelaReferencia::Designacao(c).caption = QStringLiteral("Designaçao");
  TabelaReferencia::Designacao(c).width = 3000;
  c.colunaPesquisa = d.colunaNome;
  c.cabecalho1Lista = QStringLiteral("\rLISTAGEM DE ") + titulo().toUpper();
  c.cabecalho3Lista = titulo();
  c.ficha.paginasComScroll = true;
  // A stored position past the end of its list shows the first entry (and is saved so); a code picker
  // without a row, a new card's or one stored as 0 or NULL, shows none and is saved as 0.
  c.comp.listasNoPrimeiroItem = true;
  c.comp.pesquisasVazias = true;
  // Texts show as stored; after a save the list is only brought to the code, read again after an insert alone.
  c.comp.repoeApostrofe = false;
  c.comp.listaSoAposNovo = true;
  return c;
}

// The card's pages, the name's field and the code's type; what tells a deduction, whose pages differ.
EhDesconto declaraTipo(RecordWindowConfig &c, Campos &k) {
  using namespace CodRemuneracoesListas;
  FichaDeclarada &f = c.ficha;
  // Its lists keep their own reading: a position past the end shows the first entry. Links and list
  // positions are never stored empty: nothing chosen stores 0, "none" and the first entry for every reader.
  c.textos.avisaValorInvalido = false;
  f.semEscolhaLista = f.semEscolhaPesquisa = 0;
  f.pastas = {kPropriedades, kProcessamento, kOutros, kFuncionarios};
  k.nome = Controlo<QLineEdit>{0};
  for (int i = 0; i < f.campos.size(); ++i)
    if (f.campos.at(i).coluna == QLatin1String("DescCodRem"))
      k.nome = Controlo<QLineEdit>{i};
  const Controlo<QComboBox> tipo =
      f.lista(QStringLiteral("TipoCodRem"), QString(), {QStringLiteral("ABONO"), QStringLiteral("DESCONTO")},
              acima(0, 1))
          .nome(QStringLiteral("OptTipo"))
          .valorNovo(0)
          .naLista(QStringLiteral("Tipo"), 1500, QStringLiteral("Tipo Código (Remuneração/Desconto)"),
                   QStringLiteral("Tipo: "), QStringLiteral("N/ Definido"))
          .controlo();
  // A deduction has neither the characteristics and taxation nor the formula:
  // their tabs hide and the deductions' frame shows; a remuneration the other way round.
  const auto desconto = [tipo](const RecordWindow &w) {
    const QComboBox *l = tipo.em(w);
    return l && l->currentIndex() == 1;
  };
  const auto abono = [desconto](const RecordWindow &w) { return !desconto(w); };
  f.pastaVisivelSe(kPropriedades, abono);
  f.pastaVisivelSe(kProcessamento, abono);
  return desconto;
}

// Propriedades: characteristics, IRS, Segurança Social and the rest: the characteristics' flags.
void caracteristicas(FichaDeclarada &f, Campos &k) {
  using namespace CodRemuneracoesListas;
  const char *const caracteristicas[][2] = {
      {"RVB", "Vencimento Base"},
      {"SR", "Subsídio de Refeição"},
      {"AJCP", "Ajudas de Custo no País"},
      {"AJCE", "Ajudas de Custo no Estrangeiro"},
      {"R7", "Bónus e Outras Prestações"},
      {"IND", "Indemnização"},
      {"SF", "Subsídio de Férias"},
      {"SN", "Subsídio de Natal"},
      {"DIU", "Diuturnidades"},
      {"SB", "Subsídios"},
      {"RCC", "Carácter Constante"},
      {"RIHT", "Isenção de Horário de Trabalho"},
      {"COMI", "Comissões"},
      {"RFA", "Remuneração de Forças Armadas"},
      {"RDVR", "Remuneração referente a Diferenças de Vencimento ou Retroactivos"},
      {"HE", "Horas Extraordinárias"},
      {"RVBNSS", "Vencimento Base não Sujeito a Segurança Social"},
      {"RFPGCC", "Remuneração referente a Férias pagas e não gozadas por Cessação de Contato  (Despacho 129/SESS/91 "
                 "de 17/12)"},
      {"ST", "Subsídio de Turno"}};
  // The list shows the characteristics as the flags' short captions.
  const char *const naLista[][3] = {{"RVB", "V.Base", "Vencimento Base (S/N)"},
                                    {"SR", "Sub.Ref.", "Subsídio de Refeição (S/N)"},
                                    {"AJCP", "AJCP", "Ajuda de Custo no País (S/N)"},
                                    {"AJCE", "AJCE", "Ajuda de Custo no Estranjeiro (S/N)"},
                                    {"IND", "Indeminização", "Indeminização (S/N)"},
                                    {"SF", "Sub.Férias", "Subsídio de Férias (S/N)"},
                                    {"SN", "Sub.Natal", "Subsídio de Natal (S/N)"},
                                    {"ST", "Sub.Turno", "Subsídio de Turno(S/N)"},
                                    {"DIU", "Diuturnidade", "Diuturnidade (S/N)"},
                                    {"SB", "Subsídio", "Subsídio(S/N)"},
                                    {"RCC", "Permanente", "Caracter Permanente (S/N)"},
                                    {"RIHT", "IHT", "Isenção de Horario Trabalho(S/N)"},
                                    {"HE", "H.Extr.", "Horas Extraordinárias(S/N)"},
                                    {"COMI", "Comissão", "Comissão(S/N)"},
                                    {"RFA", "Forças Armadas", "Ref. Forças Armadas(S/N)"},
                                    {"RDVR", "Dif.Venc", "Dif.Vencimentos ou Retroactivos(S/N)"},
                                    {"RFPGCC", "F.Pagas", "Férias Pagas e Não Gozadas(S/N)"}};
  // Offered by the list's column dialog, not shown at first.
  const QStringList ocultas{QStringLiteral("COMI"), QStringLiteral("RFA"), QStringLiteral("RDVR"),
                            QStringLiteral("RFPGCC")};
  f.quadro(QStringLiteral("FrCaract"), kPropriedades, 0, QStringLiteral(" Característica da remuneração"));
  // Three columns; the two long captions take a row each under them.
  const QStringList longas{QStringLiteral("RDVR"), QStringLiteral("RFPGCC")};
  for (int i = 0, n = 0; i < int(std::size(caracteristicas)); ++i) {
    const int longa = int(longas.indexOf(QString::fromLatin1(caracteristicas[i][0])));
    const Lugar lugar = longa >= 0 ? noQuadro(QStringLiteral("FrCaract"), 6 + longa, 0, 5)
                                   : noQuadro(QStringLiteral("FrCaract"), n / 3, n % 3);
    if (longa < 0)
      ++n;
    auto flag = f.caixa(QString::fromLatin1(caracteristicas[i][0]), QString::fromUtf8(caracteristicas[i][1]), lugar)
                    .nome(QStringLiteral("EcrFlag1_%1").arg(i));
    if (qstrcmp(caracteristicas[i][0], "SF") == 0)
      k.ferias = flag.controlo();
    else if (qstrcmp(caracteristicas[i][0], "SN") == 0)
      k.natal = flag.controlo();
    for (const auto &l : naLista)
      if (qstrcmp(l[0], caracteristicas[i][0]) == 0)
        flag.naLista(QString::fromUtf8(l[1]), 600, QString::fromUtf8(l[2])).colunaLista().visible =
            !ocultas.contains(QString::fromLatin1(l[0]));
  }
}

// The IRS, Segurança Social and union dues frame.
void impostos(FichaDeclarada &f, Campos &k) {
  using namespace CodRemuneracoesListas;
  const QString irs = QStringLiteral("FrIRS");
  f.quadro(irs, kPropriedades, 1, QStringLiteral("IRS/Segurança Social/Quota Sindical "));
  const QStringList globalUnitario{QStringLiteral("Global"), QStringLiteral("Unitário")};
  // A subjection (IRS, Segurança Social): its list, and the exempt limit and
  // its option, typed only for a code subject to the tax or contribution.
  struct Sujeicao {
    const char *coluna, *legenda, *nome, *naLista, *descricao, *limite, *nomeLimite, *opcao, *nomeOpcao;
  };
  const auto sujeicao = [&](const Sujeicao &s, const QStringList &itens, int linha) {
    const Controlo<QComboBox> lista =
        f.lista(QString::fromLatin1(s.coluna), QString::fromUtf8(s.legenda), itens, noQuadro(irs, linha, 0))
            .nome(QString::fromLatin1(s.nome))
            .valorNovo(0)
            .naLista(QString::fromUtf8(s.naLista), 600, QString::fromUtf8(s.descricao))
            .controlo();
    Declaracao<QDoubleSpinBox> limite = f.valor(QString::fromLatin1(s.limite), QStringLiteral(" Limite Isento de "),
                                                casasPreco(), noQuadro(irs, linha, 1))
                                            .nome(QString::fromLatin1(s.nomeLimite))
                                            .activoSe(sujeita(lista));
    f.lista(QString::fromLatin1(s.opcao), QString(), globalUnitario, noQuadro(irs, linha, 2))
        .nome(QString::fromLatin1(s.nomeOpcao))
        .valorNovo(0)
        .activoSe(sujeita(lista));
    return limite;
  };
  sujeicao({"SIRS", " IRS", "EcrLista_3", "IRS", "Sujeita IRS(S/N)", "LimIsentoIRSRem", "EcrValor_0",
            "IsentoGlobalIRSRem", "EcrOptIRS"},
           ListaSujeicaoIRS(), 0)
      .naListaOculta(QStringLiteral("Limite Isento"), 1200, QStringLiteral("Limite Isento de IRS"));
  const PesquisaCampo rendimento{QStringLiteral("TipoRendimento"), QStringLiteral("IdRend"), QStringLiteral("CodRend"),
                                 QStringLiteral("DescRend")};
  k.rendimentoSujeito = f.pesquisa(QStringLiteral("IdTR1Rem"), QStringLiteral(" Tipo de Rendimento (Sujeito)"),
                                   rendimento, noQuadro(irs, 1, 0))
                            .nome(QStringLiteral("EcrCombo_2"))
                            .botao(QStringLiteral("pBT_0"))
                            .controlo();
  k.rendimentoIsento = f.pesquisa(QStringLiteral("IdTR2Rem"), QStringLiteral(" Tipo de Rendimento (Isenta)"),
                                  rendimento, noQuadro(irs, 2, 0))
                           .nome(QStringLiteral("EcrCombo_3"))
                           .botao(QStringLiteral("pBT_1"))
                           .controlo();
  QStringList anos;
  for (int n = 0; n <= 10; ++n)
    anos << QString::number(anoDeTrabalho() - n).rightJustified(4, QLatin1Char('0'));
  f.lista(QStringLiteral("AnoRRem"), QStringLiteral(" Ano do Rendimento"), anos, noQuadro(irs, 1, 1))
      .nome(QStringLiteral("EcrLista_5"))
      .valorNovo(0);
  sujeicao({"SSEGS", " S.Social", "EcrLista_4", "S.S.", "Sujeita a Descontos p/ Seg. Social(S/N)", "LimIsentoSSRem",
            "EcrValor_1", "IsentoGlobalSSRem", "EcrOptSS"},
           ListaSujeicaoSS(), 3);
  f.pesquisa(QStringLiteral("IdTipoLinhaSS"), QStringLiteral(" Class. p/ Ficheiro da S.Social"),
             PesquisaCampo{QStringLiteral("LinhasMapaSS"), QStringLiteral("IdTipoLinhaSS"),
                           QStringLiteral("NumLinhaSS"), QStringLiteral("DescLinhaSS")},
             noQuadro(irs, 4, 0))
      .nome(QStringLiteral("EcrCombo_0"))
      .naLista(QStringLiteral("Inf.S.Social"), 1200, QStringLiteral("Tipo Remuneração perante S.Social"),
               QStringLiteral("Rem.S.Social:"));
  f.caixa(QStringLiteral("SjProgRem"), QStringLiteral("Sujeita á aplicação do regime progessivo"), noQuadro(irs, 5, 0))
      .nome(QStringLiteral("EcrFlag2_0"));
  f.valor(QStringLiteral("SjProgTxRem"), QStringLiteral(" Taxa"), casasPercentagem(), noQuadro(irs, 4, 1))
      .nome(QStringLiteral("EcrValor2_6"))
      .limites(0, 100)
      .sufixo(QStringLiteral("%"));
  f.pesquisa(QStringLiteral("IdClasseRem"), QStringLiteral(" Grupo "),
             PesquisaCampo{QStringLiteral("ClasseRem"), QStringLiteral("IdClasseRem"), QStringLiteral("CodClasseRem"),
                           QStringLiteral("DescClasseRem")},
             noQuadro(irs, 2, 1))
      .nome(QStringLiteral("EcrCombo_1"));
  f.caixa(QStringLiteral("CALQS"), QStringLiteral("Conta para o cálculo da Quota Sindical"), noQuadro(irs, 5, 1, 3))
      .nome(QStringLiteral("EcrFlag2_1"))
      .naLista(QStringLiteral("SIND."), 600, QStringLiteral("Incluir em calculo Quota Sindicato(S/N)"))
      .colunaLista()
      .visible = false;
  f.caixa(QStringLiteral("RemParaSeguro"), QStringLiteral("Incluir no Ficheiro/Mapa do Seguro Acidentes de Trabalho"),
          noQuadro(irs, 7, 0, 3))
      .nome(QStringLiteral("EcrFlag2_2"))
      .naLista(QStringLiteral("Seguro"), 600, QStringLiteral("Incluir em Mapas do Seguro(S/N)"))
      .colunaLista()
      .visible = false;
  f.caixa(QStringLiteral("SIVA"), QStringLiteral("Sujeita a IVA (só p/ pessoal externo)"), noQuadro(irs, 6, 0))
      .nome(QStringLiteral("EcrFlag2_3"));
  f.caixa(QStringLiteral("CREF"), QStringLiteral("Pagamento por Conta Cartão Refeição"), noQuadro(irs, 6, 1, 3))
      .nome(QStringLiteral("EcrFlag2_4"));
}

// Processamento: the line-value formula, movements, reclassification, conditions.
void processamento(FichaDeclarada &f) {
  using namespace CodRemuneracoesListas;
  const QString calculo = QStringLiteral("FrCalculo");
  f.quadro(calculo, kProcessamento, 0, QStringLiteral("Cálculo da Remuneração"));
  auto base = f.lista(QStringLiteral("VALBASE"), QStringLiteral(" Valor Base para a Remuneração"), ListaValorBase(),
                      noQuadro(calculo, 0, 0))
                  .nome(QStringLiteral("EcrLista_0"))
                  .valorNovo(0)
                  .naLista(QStringLiteral("Valor Base"), 1500, QStringLiteral("Valor de Referência para a Remuneração"),
                           QStringLiteral("Valor Base: "), QStringLiteral("N/D"));
  base.colunaLista().valueList = rotulos(ListaValorBase());
  f.valor(QStringLiteral("ValorRem"), QStringLiteral(" Valor Remuneração"), casasPreco(), noQuadro(calculo, 0, 1))
      .nome(QStringLiteral("EcrValor1_1"))
      .limites(-999999999.0, 999999999.0);
  auto divisor = f.lista(QStringLiteral("VALUNIT"), QStringLiteral(" Cálculo do Valor Unitário (Dividir por)"),
                         ListaDivisor(), noQuadro(calculo, 1, 0))
                     .nome(QStringLiteral("EcrLista_1"))
                     .valorNovo(0)
                     .naLista(QStringLiteral("Valor Unitário"), 1500, QStringLiteral("Calculo do Valor Unitário"),
                              QStringLiteral("Valor Unitário: "), QStringLiteral("N/D"));
  divisor.colunaLista().valueList = rotulos(ListaDivisor());
  f.valor(QStringLiteral("DivisorRem"), QStringLiteral(" Divisor Fixo"), 2, noQuadro(calculo, 1, 1))
      .nome(QStringLiteral("EcrValor1_3"));
  auto quantidade = f.lista(QStringLiteral("VALREF"), QStringLiteral(" Unidade/Quantidade a Processar"),
                            ListaQuantidade(), noQuadro(calculo, 2, 0))
                        .nome(QStringLiteral("EcrLista_2"))
                        .valorNovo(0)
                        .naLista(QStringLiteral("Quantidade"), 1500, QStringLiteral("Quantidade a Atribuir"),
                                 QStringLiteral("Quantidade: "), QStringLiteral("N/D"));
  quantidade.colunaLista().valueList = rotulos(ListaQuantidade());
  f.valor(QStringLiteral("Coeficiente"), QStringLiteral(" Coeficiente "), casasPercentagem(), noQuadro(calculo, 2, 1))
      .nome(QStringLiteral("EcrValor1_0"))
      .sufixo(QStringLiteral(" % "));
  f.caixa(QStringLiteral("FLAG3"), QStringLiteral("Descontos Por Faltas ? Calcular"), noQuadro(calculo, 3, 0))
      .nome(QStringLiteral("EcrFlag3_5"))
      .naLista(QStringLiteral("Desc.Faltas"), 600, QStringLiteral("Faz Descontos por Faltas (S/N)"))
      .colunaLista()
      .visible = false;
  const QString mov = QStringLiteral("FrMov");
  f.quadro(mov, kProcessamento, 1, QStringLiteral(" Utilização em movimentos diários de remunerações"));
  f.caixa(QStringLiteral("MovCodRem"), QStringLiteral("Pode ser usada em Movimentos Diários"), noQuadro(mov, 0, 0))
      .nome(QStringLiteral("EcrFlag1_19"));
  f.caixa(QStringLiteral("ProcMovCodRem"), QStringLiteral("Sugere o seu envio para recibos no processamento"),
          noQuadro(mov, 0, 1))
      .nome(QStringLiteral("EcrFlag1_20"));
  f.caixa(QStringLiteral("SemLimite"), QStringLiteral(" Valor ilimitado (*)"), noQuadro(mov, 0, 2))
      .nome(QStringLiteral("EcrFlag1_21"));
  const QString reclass = QStringLiteral("FrReclass");
  f.quadro(reclass, kProcessamento, 2, QStringLiteral(" Configuração para Reclassificação de Custos"));
  f.caixa(QStringLiteral("FLAG1"), QStringLiteral("Não Edita Valores Unitários"), noQuadro(reclass, 0, 0))
      .nome(QStringLiteral("EcrFlag_0"));
  f.caixa(QStringLiteral("AjustaSFaltas"), QStringLiteral("Ajusta Valor se não Existem Faltas"),
          noQuadro(reclass, 0, 1))
      .nome(QStringLiteral("EcrFlag_1"));
  f.valor(QStringLiteral("FactorCTB"), QStringLiteral("Factor Contabilidade :"), 3, noQuadro(reclass, 0, 2))
      .nome(QStringLiteral("EcrValor1_2"));
  const QString condicoes = QStringLiteral("FrCondicoes");
  f.quadro(condicoes, kProcessamento, 3, QStringLiteral("Condições de Aplicação da Remuneração "));
  f.caixa(QStringLiteral("SemF"), QStringLiteral("Sem Faltas"), noQuadro(condicoes, 0, 0))
      .nome(QStringLiteral("EcrFlag3_0"));
  f.caixa(QStringLiteral("SemFInj"), QStringLiteral("Sem Faltas Injustificadas"), noQuadro(condicoes, 0, 1))
      .nome(QStringLiteral("EcrFlag3_1"));
  const char *const intervalos[][4] = {{"Assid", "Assiduidade", "AssidMin", "AssidMax"},
                                       {"NumDiasF", "Nº de Dias Falta", "NumDiasFMin", "NumDiasFMax"},
                                       {"NumHorasF", "Nº de Horas de Falta", "NumHorasFMin", "NumHorasFMax"}};
  for (int i = 0; i < 3; ++i) {
    f.caixa(QString::fromLatin1(intervalos[i][0]), QString::fromUtf8(intervalos[i][1]), noQuadro(condicoes, i + 1, 0))
        .nome(QStringLiteral("EcrFlag3_%1").arg(i + 2));
    f.valor(QString::fromLatin1(intervalos[i][2]), QStringLiteral(" >="), casasPercentagem(),
            noQuadro(condicoes, i + 1, 1))
        .nome(QStringLiteral("EcrValor2_%1").arg(2 * i));
    f.valor(QString::fromLatin1(intervalos[i][3]), QStringLiteral(" <="), casasPercentagem(),
            noQuadro(condicoes, i + 1, 2))
        .nome(QStringLiteral("EcrValor2_%1").arg(2 * i + 1));
  }
}

// Outros Dados: deductions, the slip's text, accounting, slip printing.
void outrosDados(RecordWindowConfig &c, Campos &k, const EhDesconto &desconto) {
  using namespace CodRemuneracoesListas;
  FichaDeclarada &f = c.ficha;
  const QString descontos = QStringLiteral("FrDescontos");
  f.quadro(descontos, kOutros, 0, QStringLiteral("Descontos "));
  f.caixa(QStringLiteral("Interno"), QStringLiteral("Desconto Interno/Acordado"), noQuadro(descontos, 0, 0))
      .nome(QStringLiteral("EcrFlag4_0"))
      .visivelSe(desconto);
  f.caixa(QStringLiteral("DeclaracaoIRS"),
          QStringLiteral("Incuir estes valores na Declaração de I.R.S. (Final do Ano)"), noQuadro(descontos, 0, 1))
      .nome(QStringLiteral("EcrFlag4_1"))
      .visivelSe(desconto);
  k.descRecibo =
      f.texto(QStringLiteral("DescReciboRem"), QStringLiteral(" Descrição para as Linhas do Recibo (agrupa por)"),
              em(kOutros, 1, 0, 3))
          .nome(QStringLiteral("EcrTxt_1"))
          .naLista(QStringLiteral("Designaçao p/Recibo"), 3000, QStringLiteral("Designação da Remuneração no Recibo"),
                   QString(), QStringLiteral("(s/ Nome)"));
  c.ficha.campos[k.descRecibo.indice].colunaLista->visible = false;
  for (int i = 0; i < f.campos.size(); ++i)
    if (f.campos.at(i).coluna == QLatin1String("SIRS"))
      k.sujeicaoIRS = Controlo<QComboBox>{i};
  const QString ctb = QStringLiteral("FrCTB");
  f.quadro(ctb, kOutros, 2, QStringLiteral(" LIGAÇÃO À CONTABILIDADE"));
  const char *const contas[][3] = {{"GeralCtb1CodRem", "GeralCtb2CodRem", " Geral"},
                                   {"AnaCtb1CodRem", "AnaCtb2CodRem", " Analitica"},
                                   {"OrcCtb1CodRem", "OrcCtb2CodRem", " Orçamental"}};
  for (int i = 0; i < 3; ++i) {
    f.texto(QString::fromLatin1(contas[i][0]), QString::fromUtf8(contas[i][2]) + QStringLiteral(" Débito (R)"),
            noQuadro(ctb, i, 0))
        .nome(QStringLiteral("EcrTxt_%1").arg(2 + 2 * i));
    f.texto(QString::fromLatin1(contas[i][1]), QStringLiteral(" Crédito (Q)"), noQuadro(ctb, i, 1))
        .nome(QStringLiteral("EcrTxt_%1").arg(3 + 2 * i));
  }
  const QString imp = QStringLiteral("frImp");
  f.quadro(imp, kOutros, 3, QStringLiteral(" Opções p/ Impressão em Recibos"));
  f.caixa(QStringLiteral("ImpDiaRem"), QStringLiteral("Esconder total de dias na linha do recibo"), noQuadro(imp, 0, 0))
      .nome(QStringLiteral("EcrFlag5_0"));
  f.caixa(QStringLiteral("ImpHoraRem"), QStringLiteral("Esconder total de horas na linha do recibo"),
          noQuadro(imp, 0, 1))
      .nome(QStringLiteral("EcrFlag5_1"));
  f.caixa(QStringLiteral("ImpVUnitRem"), QStringLiteral("Esconder valor unitário na linha do recibo"),
          noQuadro(imp, 1, 0))
      .nome(QStringLiteral("EcrFlag5_2"));
}

// The list's joined columns: the declaration class's one-character code.
void colunaCaracterSS(RecordWindowConfig &c) {
  using namespace CodRemuneracoesListas;
  GridColumn &caracter = c.colunaCalculada(
      QStringLiteral("TipoLinhaSS"), QStringLiteral("Caracter S.S."), 800,
      QStringLiteral("SELECT L.TipoLinhaSS FROM LinhasMapaSS AS L WHERE L.IdTipoLinhaSS = T.IdTipoLinhaSS"));
  caracter.description = QStringLiteral("Caracter para Ficheiro Seg.Social");
  caracter.groupPrefix = QStringLiteral("C.Seg.Social: ");
  caracter.noValueText = QStringLiteral("N/D");
  {
    QStringList codigos;
    for (int i = 0; i < 24; ++i)
      codigos << CodigoTipoSegSocial(i);
    caracter.valueList = rotulos(codigos);
  }
}

// The tab a card item of the side bar makes current: the three declared ones,
// the extra fields' (OTHER) and the employees' list (ANEXO); -1 when there is none.
int pastaDoItem(const QTabWidget &p, const QString &chave) {
  static const QStringList declaradas{QStringLiteral("GERAL"), QStringLiteral("PROCESSAMENTO"),
                                      QStringLiteral("OUTROS")};
  if (declaradas.contains(chave))
    return declaradas.indexOf(chave);
  for (int i = 0; i < p.count(); ++i) {
    const QWidget *pagina = p.widget(i);
    const bool campos = pagina && pagina->objectName() == QLatin1String("frCampos");
    if (chave == QLatin1String("OTHER") ? campos : (!campos && p.tabText(i) == kFuncionarios))
      return i;
  }
  return -1;
}

// Use by employees: the employees' list and the side bar's card items; the list's place among the details.
int usoFuncionarios(RecordWindowConfig &c) {
  const int detalheFuncionarios = int(c.detalhes.size());
  c.detalhes << funcionarios();
  // The card group's items make a tab current (none while a new card is unsaved), then the removal.
  const char *const itens[][2] = {{"GERAL", "Propriedades"},
                                  {"PROCESSAMENTO", "Processamento"},
                                  {"OUTROS", "Outros"},
                                  {"OTHER", "Outros Campos"},
                                  {"ANEXO", "Lista Anexa"}};
  for (const auto &item : itens) {
    const QString chave = QString::fromLatin1(item[0]);
    c.comandosBarra << RecordWindowConfig::ComandoBarra{
        QStringLiteral("FICHA"), chave, QString::fromUtf8(item[1]), [chave](RecordWindow &w) {
          QTabWidget *p = w.Pastas();
          const int i = p ? pastaDoItem(*p, chave) : -1;
          if (i < 0 || !w.FichaVisivel() || w.EmInsercao() || !p->isTabVisible(i) || !p->isTabEnabled(i))
            return;
          p->setCurrentIndex(i);
          p->setFocus();
        }};
  }
  // OTHER and ANEXO take their tabs' captions, or go when there is no such tab;
  // the kind's list shows the kind's picture beside its text.
  c.fichaFeita += [](RecordWindow &w) {
    if (auto *tipo = w.findChild<QComboBox *>(QStringLiteral("OptTipo")))
      for (int i = 0; i < tipo->count() && i < 2; ++i)
        tipo->setItemIcon(i, ImagemTipo(i));
    QTabWidget *p = w.Pastas();
    ButtonBar *barra = w.Barra();
    if (!p || !barra)
      return;
    for (const QString &chave : {QStringLiteral("OTHER"), QStringLiteral("ANEXO")}) {
      const int i = pastaDoItem(*p, chave);
      if (i < 0)
        barra->removeItem(QStringLiteral("FICHA"), chave);
      else
        barra->setItemCaption(QStringLiteral("FICHA"), chave, p->tabText(i));
    }
  };
  return detalheFuncionarios;
}

// Listings of a code: the individual card, employees vs pay code, the pay codes.
void consultas(RecordWindowConfig &c) {
  const struct {
    const char *chave, *legenda;
    int numero;
  } consultas[] = {{"FICHAREM", "Ficha Individual Remuneração", 20800},
                   {"FUNCREM", "Funcionários vs Remuneração", 20820},
                   {"LISTAREM", "Listagem Remunerações", 20840}};
  for (const auto &l : consultas)
    c.comandosBarra << RecordWindowConfig::ComandoBarra{
        QStringLiteral("OUTROS"), QString::fromLatin1(l.chave), QString::fromUtf8(l.legenda),
        [n = l.numero](RecordWindow &w) {
          // Parameter 1: the code on the card, or the list's current row's.
          const QString codigo = w.FichaVisivel() ? w.Codigo()->text() : w.ValorColunaLista(QStringLiteral("CodRem"));
          TabelaReferencia::ActivaListagem(n, &w, QStringLiteral("Corvalume - Zeruvido de Informação Lda"),
                                           QStringLiteral("Tem Configurar/Importar a Listagem Nº%1").arg(n), {codigo});
        }};
}

// F11 in an income-type picker and the button beside it: the income types by code and notes; the one
// chosen goes into the picker, as a choice in its list would.
void PesquisaTipoRendimento(RecordWindow &w, QComboBox *combo) {
  DbConnection *cn = w.Ligacao();
  if (!cn || !combo || !combo->isEnabled())
    return;
  frm20Seltem picker(&w);
  picker.PesquisaColuna = QStringLiteral("CodRend|ObsRend");
  picker.PesquisaDesign = QStringLiteral("Código|Notas");
  picker.EcranNome = QStringLiteral("Pesquisar tipo de rendimento...");
  picker.OrdemColuna = picker.SaidaColuna = QStringLiteral("CodRend");
  picker.SQLLista = QStringLiteral("SELECT CodRend, ObsRend FROM TipoRendimento ");
  picker.ListaColunas = QStringLiteral("<CodRend|Código|1200><ObsRend|Notas|5500>");
  picker.AdoCn = cn;
  picker.exec();
  if (!picker.bSelelecionou)
    return;
  // The code's first row, as the picker's own list names it.
  const QVariant id =
      cn->scalar(QStringLiteral("SELECT MIN(IdRend) FROM TipoRendimento WHERE CodRend = ?"), {picker.SaidaValor});
  const int i = id.isNull() ? -1 : combo->findData(id.toLongLong());
  if (i >= 0)
    combo->setCurrentIndex(i);
}

// An income-type picker's F11, and its button enabled with it.
class TeclasRendimento : public QObject {
public:
  TeclasRendimento(RecordWindow &w, QComboBox *combo, QPushButton *botao)
      : QObject(combo), w_(w), combo_(combo), botao_(botao) {
    combo->installEventFilter(this);
    if (botao) {
      // As small as the picker beside it: the card keeps its size.
      botao->setFixedSize(22, combo->sizeHint().height());
      botao->setEnabled(combo->isEnabled());
      QObject::connect(botao, &QPushButton::clicked, combo, [this] {
        PesquisaTipoRendimento(w_, combo_);
        combo_->setFocus();
      });
    }
  }

protected:
  bool eventFilter(QObject *o, QEvent *e) override {
    if (e->type() == QEvent::EnabledChange && botao_)
      botao_->setEnabled(combo_->isEnabled());
    if (e->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(e)->key() == Qt::Key_F11) {
      PesquisaTipoRendimento(w_, combo_);
      return true;
    }
    return QObject::eventFilter(o, e);
  }

private:
  RecordWindow &w_;
  QComboBox *combo_;
  QPushButton *botao_;
};

// Behaviour: the window prepared, the actions refused without the right, the record completed and the
// notice after a save.
void comportamento(RecordWindowConfig &c, const Campos &k, int detalheFuncionarios) {
  c.preparaJanela += [k, detalheFuncionarios](RecordWindow &w) {
    w.setObjectName(QString::fromLatin1(Classe));
    // Beside the list of the employees who carry the code, the removal from all of them.
    if (GrelhaDetalhe *detalhe = w.Detalhe(detalheFuncionarios))
      if (LayoutGrid *lista = detalhe->Grelha();
          auto *l = qobject_cast<QBoxLayout *>(lista->parentWidget()->layout())) {
        auto *remove =
            new QPushButton(QStringLiteral("Remover esta remuneração a todos os funcionários"), lista->parentWidget());
        remove->setObjectName(QStringLiteral("btDelRem"));
        l->addWidget(remove, 0, Qt::AlignLeft);
        remove->setVisible(DonoDoPrograma()); // only for the owner supervisor
        QObject::connect(remove, &QPushButton::clicked, &w, [&w] { RemoveDeTodos(w); });
      }
    // The listings' own group of the side bar, "Consultas", after the card's and the list's.
    if (ButtonBar *barra = w.Barra()) {
      // Between them: the list's group is taken out and put back after it.
      const ButtonBarGroup *lista = barra->group(QStringLiteral("LISTA"));
      const ButtonBarGroup depois = lista ? *lista : ButtonBarGroup{};
      const QString actual = barra->currentGroup();
      if (lista)
        barra->removeGroup(depois.key);
      barra->addGroup(QStringLiteral("OUTROS"), QStringLiteral("Consultas"));
      for (const auto &comando : w.Config().comandosBarra)
        if (comando.grupo == QLatin1String("OUTROS"))
          barra->addItem(comando.grupo, comando.chave, comando.legenda);
      if (!depois.key.isEmpty() && barra->addGroup(depois.key, depois.caption))
        for (const ButtonBarItem &i : depois.items)
          barra->addItem(depois.key, i.key, i.caption, i.tag, i.iconKey);
      barra->setCurrentGroup(actual);
    }
    // The tips of the flags that say more than their caption.
    const char *const dicas[][2] = {{"EcrFlag1_0", "Código de Vencimento Base"},
                                    {"EcrFlag4_0", "Conta para Conta Corrente (Sim/Não)"},
                                    {"EcrFlag4_1", "Desconto a ter em Conta para Declaração de I.R.S."}};
    for (const auto &d : dicas)
      if (QWidget *flag = w.findChild<QWidget *>(QString::fromLatin1(d[0])))
        flag->setToolTip(QString::fromUtf8(d[1]));
    // The slip-printing flags only act through a slip layout that reads them: the card says so.
    if (auto *imp = w.findChild<QGroupBox *>(QStringLiteral("frImp")))
      if (auto *grelha = qobject_cast<QGridLayout *>(imp->layout())) {
        auto *nota = new QLabel(QStringLiteral("Os vistos seguintes só tem efeito se o o modelo de impressão do "
                                               "recibo estiver configurado para os utilizar."),
                                imp);
        nota->setObjectName(QStringLiteral("lblNotaImp"));
        nota->setWordWrap(true);
        grelha->addWidget(nota, grelha->rowCount(), 0, 1, qMax(1, grelha->columnCount()));
      }
    if (QLineEdit *nome = k.nome.em(w))
      QObject::connect(nome, &QLineEdit::editingFinished, &w, [&w, k] { copiaNome(w, k); });
    for (const Controlo<QComboBox> &rendimento : {k.rendimentoSujeito, k.rendimentoIsento})
      if (QComboBox *combo = rendimento.em(w))
        new TeclasRendimento(w, combo, ConstrutorFicha::Botao(combo));
    if (DbConnection *cn = w.Ligacao()) {
      QString erro;
      // A year text that is no number counts as another year than 2014.
      if (!TiposRendimento::Portaria15A2014(*cn, Cls2004Ano::atual().Ano().toInt(), Sessao::atual().CodUtilizador, erro,
                                            *Sessao::atual().relogio))
        CV2004RotinasBase::Mensagem(erro, QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 2, 0, &w);
    }
  };
  c.accaoPropria = [](RecordWindow &w, const QString &chave) {
    return (chave == QLatin1String("NOVO") || chave == QLatin1String("GRAVAR")) && !autorizado(w);
  };
}

// The list's column of a key, wherever the card declared it; null when none.
GridColumn *colunaDaLista(RecordWindowConfig &c, const QString &chave) {
  if (c.colunaCodigo == chave)
    return &c.codigoLista;
  for (CampoFicha &f : c.ficha.campos)
    if (f.colunaLista && f.colunaLista->key == chave)
      return &*f.colunaLista;
  for (GridColumn &g : c.colunasExtra)
    if (g.key == chave)
      return &g;
  return nullptr;
}

// Every other column of the code, and the joined class and group, after the
// list's own columns (from place `posicao`), hidden, for a saved view to show.
void ocultasDaLista(RecordWindowConfig &c, int posicao) {
  for (const char *outra : {"NotasRem",
                            "ValorRem",
                            "DivisorRem",
                            "Coeficiente",
                            "SemF",
                            "SemFInj",
                            "Assid",
                            "AssidMin",
                            "AssidMax",
                            "NumDiasF",
                            "NumDiasFMin",
                            "NumDiasFMax",
                            "NumHorasF",
                            "NumHorasFMin",
                            "NumHorasFMax",
                            "FLAG1",
                            "AjustaSFaltas",
                            "FactorCTB",
                            "MovCodRem",
                            "ProcMovCodRem",
                            "SemLimite",
                            "IsentoGlobalIRSRem",
                            "IdTR1Rem",
                            "IdTR2Rem",
                            "AnoRRem",
                            "LimIsentoSSRem",
                            "IsentoGlobalSSRem",
                            "SjProgRem",
                            "SjProgTxRem",
                            "IdClasseRem",
                            "SIVA",
                            "CREF",
                            "RVBNSS",
                            "Interno",
                            "DeclaracaoIRS",
                            "ImpDiaRem",
                            "ImpHoraRem",
                            "ImpVUnitRem",
                            "GeralCtb1CodRem",
                            "GeralCtb2CodRem",
                            "AnaCtb1CodRem",
                            "AnaCtb2CodRem",
                            "OrcCtb1CodRem",
                            "OrcCtb2CodRem"})
    if (!colunaDaLista(c, QString::fromLatin1(outra)))
      c.colunasOcultasLista << QString::fromLatin1(outra);
  const char *const juntas[][3] = {
      {"NumLinhaSS", "LinhasMapaSS AS J WHERE J.IdTipoLinhaSS = T.IdTipoLinhaSS", "J.NumLinhaSS"},
      {"CodClasseRem", "ClasseRem AS J WHERE J.IdClasseRem = T.IdClasseRem", "J.CodClasseRem"},
      {"DescClasseRem", "ClasseRem AS J WHERE J.IdClasseRem = T.IdClasseRem", "J.DescClasseRem"}};
  for (const auto &j : juntas) {
    const QString chave = QString::fromLatin1(j[0]);
    if (colunaDaLista(c, chave))
      continue;
    GridColumn &g = c.colunaCalculada(
        chave, chave, 1200, QStringLiteral("SELECT %1 FROM %2").arg(QLatin1String(j[2]), QLatin1String(j[1])));
    g.visible = false;
    g.position = posicao++;
  }
}

// The browse list as the clerk first sees it: each column at its place with
// its caption, tip, width, empty text and group label; the declaration
// class's description is the look-up column of IdTipoLinhaSS.
void arrumaLista(RecordWindowConfig &c) {
  struct Coluna {
    const char *chave, *legenda, *dica;
    int largura;
    bool mostrada;
    const char *vazio, *grupo;
  };
  static const Coluna colunas[] = {
      {"TipoCodRem", "Tipo", "Tipo Código (Remuneração/Desconto)", 1500, true, "N/ Definido", "Tipo: "},
      {"CodRem", "Código", "Código da Remuneração", 900, true, "(#Inválidos#)", nullptr},
      {"DescCodRem", "Designaçao", "Designação da Remuneração", 3000, true, "(s/ Nome)", nullptr},
      {"DescReciboRem", "Designaçao p/Recibo", "Designação da Remuneração no Recibo", 3000, false, "(s/ Nome)",
       nullptr},
      {"SIRS", "IRS", "Sujeita IRS(S/N)", 600, true, "(s/ Nome)", nullptr},
      {"LimIsentoIRSRem", "Limite Isento", "Limite Isento de IRS", 1200, false, "(s/ Nome)", nullptr},
      {"SSEGS", "S.S.", "Sujeita a Descontos p/ Seg. Social(S/N)", 600, true, "(s/ Nome)", nullptr},
      {"RVB", "V.Base", "Vencimento Base (S/N)", 600, true, "(s/ Nome)", nullptr},
      {"SR", "Sub.Ref.", "Subsídio de Refeição (S/N)", 600, true, "(s/ Nome)", nullptr},
      {"AJCP", "AJCP", "Ajuda de Custo no País (S/N)", 600, true, "(s/ Nome)", nullptr},
      {"AJCE", "AJCE", "Ajuda de Custo no Estranjeiro (S/N)", 600, true, "(s/ Nome)", nullptr},
      {"R7", "", "", 600, false, "", nullptr},
      {"IND", "Indeminização", "Indeminização (S/N)", 600, true, "(s/ Nome)", nullptr},
      {"SF", "Sub.Férias", "Subsídio de Férias (S/N)", 600, true, "(s/ Nome)", nullptr},
      {"SN", "Sub.Natal", "Subsídio de Natal (S/N)", 600, true, "(s/ Nome)", nullptr},
      {"ST", "Sub.Turno", "Subsídio de Turno(S/N)", 600, true, "(s/ Nome)", nullptr},
      {"DIU", "Diuturnidade", "Diuturnidade (S/N)", 600, true, "(s/ Nome)", nullptr},
      {"SB", "Subsídio", "Subsídio(S/N)", 600, true, "(s/ Nome)", nullptr},
      {"RCC", "Permanente", "Caracter Permanente (S/N)", 600, true, "(s/ Nome)", nullptr},
      {"RIHT", "IHT", "Isenção de Horario Trabalho(S/N)", 600, true, "(s/ Nome)", nullptr},
      {"COMI", "Comissão", "Comissão(S/N)", 600, false, "(s/ Nome)", nullptr},
      {"RFA", "Forças Armadas", "Ref. Forças Armadas(S/N)", 600, false, "(s/ Nome)", nullptr},
      {"RDVR", "Dif.Venc", "Dif.Vencimentos ou Retroactivos(S/N)", 600, false, "(s/ Nome)", nullptr},
      {"HE", "H.Extr.", "Horas Extraordinárias(S/N)", 600, true, "(s/ Nome)", nullptr},
      {"RFPGCC", "F.Pagas", "Férias Pagas e Não Gozadas(S/N)", 600, false, "(s/ Nome)", nullptr},
      {"FLAG3", "Desc.Faltas", "Faz Descontos por Faltas (S/N)", 600, false, "(s/ Nome)", nullptr},
      {"CALQS", "SIND.", "Incluir em calculo Quota Sindicato(S/N)", 600, false, "(s/ Nome)", nullptr},
      {"RemParaSeguro", "Seguro", "Incluir em Mapas do Seguro(S/N)", 600, false, "(s/ Nome)", nullptr},
      {"VALBASE", "Valor Base", "Valor de Referência para a Remuneração", 1500, true, "N/D", "Valor Base: "},
      {"VALUNIT", "Valor Unitário", "Calculo do Valor Unitário", 1500, true, "N/D", "Valor Unitário: "},
      {"VALREF", "Quantidade", "Quantidade a Atribuir", 1500, true, "N/D", "Quantidade: "},
      {"IdTipoLinhaSS", "Inf.S.Social", "Tipo Remuneração perante S.Social", 1200, true, "", "Rem.S.Social:"},
      {"TipoLinhaSS", "Caracter S.S.", "Caracter para Ficheiro Seg.Social", 800, true, "N/D", "C.Seg.Social: "},
      {"ControloUser", "User", "Utilizador que realizou a última alteração", 950, true, "", "Utilizador: "},
      {"ControloData", "Últ. Alteração", "Data da última alteração", 1200, true, "", "Última Alteração: "},
      {"Registo", "Dt.Criação", "Data da criação", 1200, false, "", "Criação: "}};
  int posicao = 1; // the id comes first, hidden
  for (const Coluna &k : colunas) {
    const QString chave = QString::fromLatin1(k.chave);
    GridColumn *g = colunaDaLista(c, chave);
    if (!g) // a characteristic the list has only for saved views
      g = &c.colunaLista(chave, QString(), k.largura);
    g->caption = QString::fromUtf8(k.legenda);
    g->description = QString::fromUtf8(k.dica);
    g->width = k.largura;
    g->visible = k.mostrada;
    g->noValueText = QString::fromUtf8(k.vazio);
    if (k.grupo)
      g->groupPrefix = QString::fromUtf8(k.grupo);
    g->position = posicao++;
  }
  colunaDaLista(c, QStringLiteral("LimIsentoIRSRem"))->format = Cls2004Ano::atual().FormatoMoedaMostrado();
  ocultasDaLista(c, posicao);
}

} // namespace

QPixmap ImagemTipo(int tipo) {
  // A green disc with a plus for a remuneration, a red one with a minus for a deduction.
  QPixmap p(16, 16);
  p.fill(Qt::transparent);
  QPainter pintor(&p);
  pintor.setRenderHint(QPainter::Antialiasing);
  pintor.setPen(Qt::NoPen);
  pintor.setBrush(tipo == 1 ? QColor(192, 0, 0) : QColor(0, 128, 0));
  pintor.drawEllipse(1, 1, 14, 14);
  pintor.setPen(QPen(Qt::white, 2));
  pintor.drawLine(4, 8, 12, 8);
  if (tipo != 1)
    pintor.drawLine(8, 4, 8, 12);
  return p;
}

RecordWindowConfig Configuracao() {
  RecordWindowConfig c = configuracaoBase();
  Campos k;
  const EhDesconto desconto = declaraTipo(c, k);
  caracteristicas(c.ficha, k);
  impostos(c.ficha, k);
  processamento(c.ficha);
  outrosDados(c, k, desconto);
  colunaCaracterSS(c);
  const int detalheFuncionarios = usoFuncionarios(c);
  consultas(c);
  comportamento(c, k, detalheFuncionarios);
  arrumaLista(c);
  c.regras = TabelaReferencia::Regras(c, regraGravacao, true);
  c.podeEliminar = CodigosRemuneracao::PodeEliminar;
  // An option pair stored with neither of its values (a NULL is its first) shows neither chosen.
  QVector<QPair<int, QString>> opcoes;
  for (int i = 0; i < c.ficha.campos.size(); ++i)
    for (const char *coluna : {"TipoCodRem", "IsentoGlobalIRSRem", "IsentoGlobalSSRem"})
      if (c.ficha.campos.at(i).coluna == QLatin1String(coluna))
        opcoes << qMakePair(i, QString::fromLatin1(coluna));
  c.carregaFicha += [opcoes](RecordWindow &w, const QSqlRecord &linha) {
    for (const auto &[indice, coluna] : opcoes) {
      const QVariant v = linha.value(coluna);
      bool numero = false;
      const int n = v.toInt(&numero);
      if (v.isNull() || (numero && (n == 0 || n == 1)))
        continue;
      if (QComboBox *l = Controlo<QComboBox>{indice}.em(w))
        l->setCurrentIndex(-1);
    }
  };
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmFichaRem
