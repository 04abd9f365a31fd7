#include "frmDMR.h"

#include "DadosEmpresa.h"
#include "FicheiroDMR.h"
#include "MensalSchema.h"
#include "clsDMR.h"
#include "core/ActualizacoesJanela.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/JanelaPrincipal.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "payroll/RegistoDias.h"
#include "payroll/TiposRendimento.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/sys/AppSettings.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QTreeView>
#include <functional>
#include <memory>
#include <utility>

namespace frmDMR {

namespace {

const QString Titulo = QStringLiteral("DECLARAÇÃO MENSAL DE REMUNERAÇÕES (AT) v4(2023/01/01)");
const QString Aviso = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
const QString Declaracao = QStringLiteral("Declaração");
const QString Titulares = QStringLiteral("Titulares de Rendimentos");
const char *const QuadroResumo = "frResumo";
constexpr int TopicoAjuda = 10038;

// The controls the window's own code reaches.
struct Campos {
  Controlo<QLineEdit> nifEmpresa, nifToc, nifResp, repFin;
  Controlo<QDateEdit> periodo, facto;
  Controlo<QComboBox> tipo;
  Controlo<QCheckBox> processada;
  Controlo<QDoubleSpinBox> ano;                      // the working year, beside the declarant's data
  QVector<Controlo<QDoubleSpinBox>> totais;          // the five rows' TOTAL boxes
  QVector<QVector<Controlo<QDoubleSpinBox>>> grupos; // [row][group]
};

int ano() {
  return Cls2004Ano::atual().Ano().toInt();
}

QString semPontos(QString s) {
  return s.remove(QLatin1Char(' ')).remove(QLatin1Char('.'));
}

// The lines of the declaration on the card.
DetalheFicha linhasDeclaracao() {
  DetalheFicha d;
  d.nome = QStringLiteral("GridRend");
  d.pasta = Titulares;
  d.quadro = QStringLiteral("frEcrtab_1");
  d.legenda = QStringLiteral("RELAÇÃO DOS TITULARES DE RENDIMENTOS");
  d.tituloSemQuadro = true;
  // Only read: the clerk scrolls the lines whatever the card's mode, and each declaration shows them as
  // first laid out. PREVIEW, IMPRIMIR and REFRESCAR work on the list face only.
  d.soEmConsulta = false;
  d.colunasPorRegisto = true;
  d.imprimivel = false;
  d.nomeVistas = QStringLiteral("cbViewsREND");
  // Row headers marking the current line, and under the rows the navigator with its number and the count.
  d.cabecalhosLinhas = true;
  d.navegador = QStringLiteral("Linha:|de");
  d.sql = QStringLiteral("SELECT IdDMRLin, NIFLin AS NIF, VAnoALin AS RANOANT, RAnoALin AS NANOANT, VRendLin AS REND, "
                         "TRendLin AS TIPO, LRendLin AS LOCAL, RetRendLin AS RETENCAO, VSSRendLin AS DESCONTOS, "
                         "NIPCSSLin AS DESCNIPC, SindicatoLin AS QUOTAS, RetSTaxaLin AS TAXA99 FROM DMRLinha");
  d.condicao = QStringLiteral("IdDMR = ?");
  // By holder and income type (a holder's lines of one type by their year).
  d.ordem = QStringLiteral("NIF, TIPO, NANOANT, LOCAL");
  d.falhaLeitura = QStringLiteral("FALHA AO PREPARAR GRELHA DE TITULARES DE RENDIMENTOS");
  // Amounts in euros; a zero or negative amount is the format's single blank.
  const auto coluna = [](const char *chave, const char *legenda, int largura, bool quantia) {
    GridColumn c = colunaGrelha(QString::fromLatin1(chave), QString::fromUtf8(legenda), largura);
    if (quantia) {
      c.valueType = GridValueType::Money;
      c.format = QStringLiteral("#,##0.00 \" €\"; ; ");
      c.textAlignment = c.headerAlignment = GridAlignment::Right;
    }
    return c;
  };
  // The year of an earlier year's income, "0" on a line of the declared year.
  GridColumn ano = coluna("NANOANT", "02-Ano", 650, false);
  ano.valueType = GridValueType::Integer;
  ano.format = QStringLiteral("##0");
  ano.textAlignment = ano.headerAlignment = GridAlignment::Right;
  GridColumn nipc = coluna("DESCNIPC", "07-NIPC SS", 1200, false);
  nipc.key = QStringLiteral("DESC-nipc");
  d.colunas = {colunaGrelha(QStringLiteral("IdDMRLin")),
               coluna("NIF", "01-NIF", 1000, false),
               coluna("RANOANT", "02-R.Ant.", 1000, true),
               ano,
               coluna("REND", "03-Rendimentos", 1150, true),
               coluna("TIPO", "04-Tipo", 700, false),
               coluna("LOCAL", "05-Local", 700, false),
               coluna("RETENCAO", "06-Retido", 1150, true),
               coluna("DESCONTOS", "07-Valor SSocial", 1150, true),
               nipc,
               coluna("QUOTAS", "08-Quotizações", 1150, true),
               coluna("TAXA99", "09-Sobretaxa", 1150, true)};
  return d;
}

// Whether the user may write declarations: saving and deleting alike.
bool autorizado(RecordWindow &w) {
  if (w.Loja() && Direitos::cumpre(w.Config().exigeEscrita, w.Loja()->Contexto().factos))
    return true;
  CV2004RotinasBase::Mensagem(QStringLiteral("OPERAÇÃO NÃO AUTORIZADA"), Titulo, 4, 0, &w);
  return false;
}

// The card holds changes (or a new declaration) not yet saved.
bool porGravar(RecordWindow &w) {
  return w.DadosAlterados() || w.EmInsercao() || w.IdRegisto().toInt() <= 0;
}

// The month the period picker shows.
int mesPeriodo(const RecordWindow &w, const Campos &e) {
  const QDateEdit *d = e.periodo.em(w);
  return d && d->date().isValid() && d->date().year() == ano() ? d->date().month() : 1;
}

// The lines and totals of a declaration whose period a save changes are of the month it held: they go, in the
// save's transaction, and it is no longer processed (what the card holds is saved all the same).
bool limpaProcessamento(DbConnection &cn, RegistoDados &r, QString &erro, bool &limpou) {
  limpou = false;
  const int antes = r.lido.indexOf(QStringLiteral("NumPeriodo"));
  if (r.novo || antes < 0 || r.lido.value(antes).toInt() == r.valor(QStringLiteral("NumPeriodo")).toInt())
    return true;
  const QVariant processada = cn.scalar(QStringLiteral("SELECT CASE WHEN COALESCE(ProcDMR, 0) <> 0 OR EXISTS "
                                                       "(SELECT 1 FROM DMRLinha WHERE IdDMR = ?) THEN 1 ELSE 0 END "
                                                       "FROM DMR WHERE IdDMR = ?"),
                                        {r.id, r.id});
  if (!processada.isValid() && !cn.lastError().isEmpty()) {
    erro = cn.lastError();
    return false;
  }
  if (processada.toInt() == 0)
    return true;
  QStringList totais;
  for (const char *g : {"RS", "RI", "RNS"})
    for (int l = 1; l <= 5; ++l)
      totais << QStringLiteral("%1%2DMR = 0").arg(QLatin1String(g)).arg(l, 2, 10, QLatin1Char('0'));
  if (!cn.exec(QStringLiteral("UPDATE DMR SET ProcDMR = 0, %1 WHERE IdDMR = ?").arg(totais.join(QStringLiteral(", "))),
               {r.id}) ||
      !cn.exec(QStringLiteral("DELETE FROM DMRLinha WHERE IdDMR = ?"), {r.id})) {
    erro = cn.lastError();
    return false;
  }
  limpou = true;
  return true;
}

void poeMes(const RecordWindow &w, const Campos &e, int mes) {
  if (QDateEdit *d = e.periodo.em(w))
    d->setDate(QDate(ano(), mes >= 1 && mes <= 12 ? mes : 1, 1));
}

void processar(RecordWindow &w) {
  DbConnection *cn = w.Ligacao();
  if (!cn)
    return;
  if (porGravar(w)) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Tem de gravar os dados antes de processar a declaração."), Aviso, 1, 0,
                                &w);
    return;
  }
  const int id = w.IdRegisto().toInt();
  QSqlQuery q;
  if (!cn->query(q, QStringLiteral("SELECT ProcDMR, NumPeriodo FROM DMR WHERE IdDMR = ?"), {id}) || !q.next()) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Erros:") + cn->lastError(), Aviso, 1, 0, &w);
    return;
  }
  const bool processada = q.value(0).toInt() == 1;
  const int periodo = q.value(1).toInt();
  q.finish();
  const bool sim =
      processada
          ? CV2004RotinasBase::Mensagem(
                QStringLiteral("Declaração já está processada. Pretende repetir o processamento?"), Aviso, 5, 0, &w)
          : CV2004RotinasBase::Mensagem(QStringLiteral("Confirma o processamento da declaração?"), Aviso, 3, 0, &w);
  if (!sim)
    return;
  clsDMR::Contexto ctx;
  ctx.cn = cn;
  ctx.ano = ano();
  ctx.casasDecimais = Cls2004Ano::atual().CasasMoeda();
  // The lines are dated the day they are made (the working date is the clerk's, for the card's stamps).
  ctx.hoje = Sessao::atual().relogio->hoje();
  clsDMR dmr(ctx);
  DbTransaction t(*cn);
  const bool aberta = t.isOpen();
  const bool gerada = aberta && dmr.GerarDeclaracao(id, periodo);
  if (!gerada || !t.commit()) {
    t.rollback();
    // A run that ended without a reason (its own notice told why) shows "Erros:" alone.
    const QString motivo = dmr.Erro() ? dmr.Mensagem() : aberta && !gerada ? QString() : cn->lastError();
    CV2004RotinasBase::Mensagem(QStringLiteral("Erros:") + motivo, Aviso, 1, 0, &w);
    return;
  }
  w.PesquisaRegisto(true);
  CV2004RotinasBase::Mensagem(QStringLiteral("Processo concluido com sucesso"), Aviso, 1, 0, &w);
}

void exportar(RecordWindow &w, const std::shared_ptr<Campos> &e) {
  DbConnection *cn = w.Ligacao();
  if (!cn)
    return;
  if (porGravar(w)) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Tem de Gravar a declaração antes de exportar."), Aviso, 1, 0, &w);
    return;
  }
  QCheckBox *processada = e->processada.em(w);
  if (!processada || !processada->isChecked()) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Tem de processar a declaração antes de exportar."), Aviso, 1, 0, &w);
    return;
  }
  const QString nif = ClsAppContexto::atual().AppEmpNCtr();
  const int mes = mesPeriodo(w, *e);
  QString caminho = FicheiroDMR::nomeProposto(nif, ano(), mes), tituloFicheiro;
  QString filtro = QStringLiteral("Formato texto (*.txt)| *.txt");
  int indice = 1, opcoes = 0;
  if (!CV2004CommonDlg::DialogoGravar(caminho, tituloFicheiro, true, filtro, indice, QString(),
                                      QStringLiteral("Exportar para *.txt "), QStringLiteral("*.txt"), &w, opcoes))
    return;
  const FicheiroDMR::Dados dados{nif, ano(), Sessao::atual().DataTrabalho};
  QString erro;
  if (!FicheiroDMR::exporta(*cn, w.Codigo()->text().trimmed(), dados, caminho, erro)) {
    CV2004RotinasBase::Mensagem(erro, Aviso, 1, 0, &w);
    return;
  }
  CV2004RotinasBase::Mensagem(QStringLiteral("Exportação da versão 4 da DMR efectuada com sucesso"), Aviso, 1, 0, &w);
}

// The company's declarant data for a new declaration: its tax office, its manager and its accountant.
void dadosEmpresa(RecordWindow &w, const Campos &e) {
  // The chosen company's row; with none chosen, the installation's own ("0000").
  const ClsAppContexto &app = ClsAppContexto::atual();
  const QString codigo = app.EmpresaID() != 0 ? app.EmpresaCOD() : QStringLiteral("0000");
  QStringList valores;
  QString erro;
  if (!DadosEmpresa::le(Sessao::atual().LigacaoPrincipal,
                        DbTimeouts{Sessao::atual().TempoLigacao, Sessao::atual().TempoComando}, codigo,
                        {QStringLiteral("CodRepFinEmp"), QStringLiteral("NifGerenteEmp"), QStringLiteral("CodTecEmp")},
                        valores, erro)) {
    QString m = QStringLiteral("FALHA AO LER INFORMAÇÃO DE EMPRESA");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
  }
  const Controlo<QLineEdit> *caixas[] = {&e.repFin, &e.nifResp, &e.nifToc};
  for (int i = 0; i < 3; ++i)
    if (QLineEdit *l = caixas[i]->em(w))
      l->setText(valores.value(i));
}

// On opening: the income types the declaration needs, in a year without any, and those of Portaria 15-A/2014 in
// its year; a failure is told and the window opens all the same.
void verificaTabelas(RecordWindow &w) {
  DbConnection *cn = w.Ligacao();
  if (!cn)
    return;
  // The declaration tables of a year made before them, while the declarations have no IdDMR (none holding rows is
  // ever dropped); else the income types, so the opening that makes the tables leaves the types to the next.
  QString erro;
  if (!cn->columnExists(QStringLiteral("DMR"), QStringLiteral("IdDMR")))
    ActualizacoesJanela::CorreAvisando(ActualizacoesJanela::Qual::TabelasDMR, *cn,
                                       QStringLiteral("Operação inoperacional"), &w);
  else if (!MensalSchema::preencheTiposRendimento(*cn, w.Loja() ? w.Loja()->Contexto().utilizador : QString(),
                                                  RegistoDias::DiaCarimbo(*cn, *Sessao::atual().relogio), erro))
    CV2004RotinasBase::Mensagem(erro, QStringLiteral("Operação inoperacional"), 4, 0, &w);
  erro.clear();
  if (!TiposRendimento::Portaria15A2014(*cn, ano(), Sessao::atual().CodUtilizador, erro, *Sessao::atual().relogio))
    CV2004RotinasBase::Mensagem(erro, QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 2, 0, &w);
}

// The summary's TOTAL boxes: the sum of each row's three groups.
void mostraTotais(RecordWindow &w, const Campos &e) {
  for (int r = 0; r < 5; ++r) {
    Money soma;
    for (const auto &g : e.grupos.at(r))
      soma += g.quantia(w);
    e.totais.at(r).poeQuantia(w, soma);
  }
}

// "Imprimir DMR": the company's listing of one declaration, given its code (the card's, or the list row's).
void listarDeclaracao(RecordWindow &w) {
  const QString codigo =
      w.FichaVisivel() ? w.Codigo()->text().trimmed() : w.ValorColunaLista(QStringLiteral("CodDMR")).trimmed();
  JanelaPrincipal *principal = JanelaPrincipal::atual();
  if (principal && principal->ActivaListagem(51300, {codigo}))
    return;
  CV2004RotinasBase::Mensagem(QStringLiteral("Tem de Activar/Importar a Listagem Nº51300"), Aviso, 1, 0, &w);
}

// The lines grid's look: bold dark red headers on orange, 285 twips high, the columns kept in their places.
void poeAspectoTitulares(RecordWindow &w) {
  auto *g = w.findChild<LayoutGrid *>(QStringLiteral("GridRend"));
  if (!g)
    return;
  QFont negrito = g->headerFont();
  negrito.setBold(true);
  g->setHeaderFont(negrito);
  g->setHeaderHeight(285 / 15);
  QHeaderView *titulos = g->tableView()->header();
  QPalette cores = titulos->palette();
  for (const QPalette::ColorRole fundo : {QPalette::Button, QPalette::Window})
    cores.setColor(fundo, QColor(255, 128, 64));
  for (const QPalette::ColorRole texto : {QPalette::ButtonText, QPalette::WindowText})
    cores.setColor(texto, QColor(128, 0, 0));
  titulos->setPalette(cores);
  g->tableView()->header()->setSectionsMovable(false);
}

// The summary's column captions, over its boxes.
void poeColunasResumo(RecordWindow &w) {
  auto *quadro = w.Ficha()->findChild<QWidget *>(QString::fromLatin1(QuadroResumo));
  auto *grelha = quadro ? qobject_cast<QGridLayout *>(quadro->layout()) : nullptr;
  if (!grelha)
    return;
  const char *legendas[] = {"Rend. Sujeito", "Rend. Isento", "Rend. não Sujeito", "TOTAL"};
  for (int g = 0; g < 4; ++g) {
    auto *l = new QLabel(QString::fromUtf8(legendas[g]), quadro);
    l->setObjectName(QStringLiteral("lblResumo_%1").arg(g));
    l->setAlignment(Qt::AlignCenter);
    grelha->addWidget(l, 0, 2 * g + 1);
  }
}

// The declaration tab's two commands, under its summary.
void poeBotoes(RecordWindow &w, const std::shared_ptr<Campos> &e) {
  auto *pastas = w.Ficha()->findChild<QTabWidget *>(QStringLiteral("EcrTab"));
  QWidget *pagina = pastas ? pastas->widget(0) : nullptr;
  if (auto *area = qobject_cast<QScrollArea *>(pagina))
    pagina = area->widget();
  auto *grelha = pagina ? qobject_cast<QGridLayout *>(pagina->layout()) : nullptr;
  if (!grelha)
    return;
  auto *linha = new QHBoxLayout;
  RecordWindow *janela = &w;
  const struct {
    const char *nome, *legenda;
    std::function<void()> accao;
  } botoes[] = {{BotaoProcessar, "Preparar e Processar a Declaração", [janela] { processar(*janela); }},
                {BotaoExportar, "Exportar Declaração para Ficheiro", [janela, e] { exportar(*janela, e); }}};
  for (const auto &b : botoes) {
    auto *bt = new QPushButton(QString::fromUtf8(b.legenda), pagina);
    bt->setObjectName(QString::fromLatin1(b.nome));
    bt->setAutoDefault(false);
    QObject::connect(bt, &QPushButton::clicked, &w, b.accao);
    linha->addWidget(bt);
  }
  linha->addStretch(1);
  // Below the fields, before the page's closing stretch.
  const int fim = grelha->rowCount();
  grelha->setRowStretch(fim - 1, 0);
  grelha->addLayout(linha, fim, 0, 1, grelha->columnCount());
  grelha->setRowStretch(fim + 1, 1);
}

} // namespace

namespace {

// The card's fields: the declarant's data, the period and kind, the date of the fact, and the locked summary.
void declaraCampos(FichaDeclarada &f, Campos &e) {
  // The declarant's data, two to a row, each beside its caption (a frame of their own, so that their
  // columns are not the summary's).
  const QString declarante = QStringLiteral("frDeclarante");
  f.quadro(declarante, Declaracao, 0, QString());
  e.nifToc =
      f.texto(QStringLiteral("NIFTocDMR"), QStringLiteral("NIF DO TÉCNICO DE CONTAS"), noQuadro(declarante, 0, 0))
          .nome(QStringLiteral("EcrTxt_1"));
  e.nifEmpresa = f.texto(QString(), QStringLiteral("Nº de Identificação Fiscal"), noQuadro(declarante, 0, 1))
                     .nome(QStringLiteral("EcrTxt_2"))
                     .proprio();
  e.nifResp = f.texto(QStringLiteral("NIFRespDMR"), QStringLiteral("NIF DO DECLARANTE OU RESP. LEGAL"),
                      noQuadro(declarante, 1, 0))
                  .nome(QStringLiteral("EcrTxt_3"));
  e.repFin = f.texto(QStringLiteral("RepFinDMR"), QStringLiteral("Serviço de  Finanças"), noQuadro(declarante, 1, 1))
                 .nome(QStringLiteral("EcrTxt_4"));
  // The period: a month of the working year, picked as "yyyy-MM"; the row keeps its month number.
  e.periodo = f.data(QString(), QStringLiteral("Período a que Respeita"), noQuadro(declarante, 2, 0))
                  .nome(QStringLiteral("EcrData_0"))
                  .sempreData();
  e.tipo = f.lista(QStringLiteral("TipoDMR"), QStringLiteral("TIPO DE DECLARAÇÃO"),
                   {QStringLiteral("1ºDeclaração"), QStringLiteral("Decl. Substituição")}, noQuadro(declarante, 2, 1))
               .nome(QStringLiteral("EcrList_0"))
               .valorNovo(0);
  // The working year, uncaptioned: a new card shows it; nothing of a declaration.
  e.ano = f.valor(QString(), QString(), 0, noQuadro(declarante, 3, 0))
              .nome(QStringLiteral("EcrValor_0"))
              .semRotulo()
              .limites(0, 9999);
  // The date of the fact under its whole caption, the article's mark beside it.
  const QString facto = QStringLiteral("frFacto");
  f.quadro(facto, Declaracao, 1,
           QStringLiteral("Data do facto que determinou a obrigação de declarar ou alterar os rendimentos já "
                          "declarados"));
  e.facto = f.data(QStringLiteral("DtAltDMR"), QString(), noQuadro(facto, 0, 0)).nome(QStringLiteral("EcrData_1"));
  f.caixa(QStringLiteral("FoiAltDMR"), QStringLiteral("Decl. Ap. nos termos da al. d), nº1, art. 119º do CIRS"),
          noQuadro(facto, 0, 1))
      .nome(QStringLiteral("EcrFlag_1"));
  // The summary "QUADRO RESUMO": a row per summary line under its name, a column per group and the TOTAL
  // under their captions (put over the columns when the window is made); all locked.
  f.quadro(QString::fromLatin1(QuadroResumo), Declaracao, 2, QStringLiteral("QUADRO RESUMO"));
  const char *linhas[] = {"Valor dos Rendimentos", "Retensão IRS", "Contribuições Obrigatórias",
                          "Quotizações Sindicais", "Retenção Sobretaxa"};
  const char *grupos[] = {"RS", "RI", "RNS"};
  e.grupos.resize(5);
  for (int r = 0; r < 5; ++r)
    for (int g = 0; g < 4; ++g) {
      auto d =
          f.valor(g < 3 ? QStringLiteral("%1%2DMR").arg(QLatin1String(grupos[g])).arg(r + 1, 2, 10, QLatin1Char('0'))
                        : QString(),
                  g == 0 ? QString::fromUtf8(linhas[r]) : QString(), 2,
                  noQuadro(QString::fromLatin1(QuadroResumo), r + 1, g))
              .nome(QStringLiteral("VerNum_%1").arg(4 * r + g))
              .limites(-999999999.0, 999999999.0);
      if (g < 3)
        e.grupos[r] << Controlo<QDoubleSpinBox>(d.soLeitura());
      else
        e.totais << Controlo<QDoubleSpinBox>(d.proprio());
    }
}

// The card's fields on the window: the period picker, the company's NIF, a new declaration's January, the
// month the save takes, the locked totals.
void ligaCampos(RecordWindowConfig &c, const std::shared_ptr<Campos> &e) {
  // The card's text, value and list boxes in the colours of their state; their captions stay as they are.
  c.comp.coresPorEstado = true;
  c.comp.coresNasLegendas = false;
  // A text past its column fails the save as the database's refusal does: the error dialog, logged. A new
  // declaration's key not read back is an information notice; a code change refuses any declaration's code,
  // the card's own typed again too.
  c.tamanhoComoFalha = true;
  c.textos.tipoFalhaContagem = 1;
  c.comp.codigoProprioRecusado = true;
  // The code is looked up and saved without its trailing blanks, its leading ones kept; a declaration found by
  // the code typed puts the list on its row.
  c.comp.codigoSemEspacosFinais = true;
  c.comp.codigoMoveLista = true;
  // The period picker takes only the months of the working year.
  c.preparaJanela += [e](RecordWindow &w) {
    verificaTabelas(w);
    // The declarant's boxes take 20 characters, more than their columns hold (the save refuses the longer).
    for (const Controlo<QLineEdit> &t : {e->nifToc, e->nifResp, e->repFin})
      if (QLineEdit *l = t.em(w))
        l->setMaxLength(20);
    poeBotoes(w, e);
    poeColunasResumo(w);
    poeAspectoTitulares(w);
    if (QDateEdit *d = e->periodo.em(w)) {
      d->setDateRange(QDate(ano(), 1, 1), QDate(ano(), 12, 1));
      d->setDisplayFormat(QStringLiteral("yyyy-MM"));
      d->setCalendarPopup(true);
    }
  };
  c.carregaFicha += [e](RecordWindow &w, const QSqlRecord &r) {
    poeMes(w, *e, r.value(QStringLiteral("NumPeriodo")).toInt());
    if (QLineEdit *l = e->nifEmpresa.em(w))
      l->setText(semPontos(ClsAppContexto::atual().AppEmpNCtr()));
    mostraTotais(w, *e);
  };
  c.limpaFicha += [e](RecordWindow &w, const QString &) {
    // A new declaration starts on January of the working year, its date of the fact on the 1st.
    poeMes(w, *e, 1);
    if (QDateEdit *d = e->facto.em(w))
      d->setDate(QDate(ano(), 1, 1));
    if (QDoubleSpinBox *a = e->ano.em(w))
      a->setValue(ano());
    if (QLineEdit *l = e->nifEmpresa.em(w))
      l->setText(ClsAppContexto::atual().AppEmpNCtr().remove(QLatin1Char(' ')));
    dadosEmpresa(w, *e);
    mostraTotais(w, *e);
  };
  c.dadosFicha += [e](RecordWindow &w, RegistoDados &d) {
    d.colunas << QStringLiteral("NumPeriodo");
    d.valores << mesPeriodo(w, *e);
  };
  // The totals and the company's NIF are the card's own, never typed.
  c.modoDefinido += [e](RecordWindow &w, EstadoFicha::Modo) {
    for (const auto &t : e->totais)
      if (QDoubleSpinBox *b = t.em(w))
        b->setEnabled(false);
    if (QLineEdit *l = e->nifEmpresa.em(w))
      l->setEnabled(false);
  };
}

// The declaration, then its lines, in the delete's transaction (the store's own delete of the row then finds
// it gone).
bool eliminaDeclaracao(DbConnection &cn, const ContextoRegisto &, const QString &codigo, QString &erro) {
  const QVariant id = cn.scalar(QStringLiteral("SELECT IdDMR FROM DMR WHERE CodDMR = ?"), {codigo});
  if (!id.isValid() && !cn.lastError().isEmpty()) {
    erro = cn.lastError();
    return false;
  }
  if (!id.isValid() || (cn.exec(QStringLiteral("DELETE FROM DMR WHERE IdDMR = ?"), {id}) &&
                        cn.exec(QStringLiteral("DELETE FROM DMRLinha WHERE IdDMR = ?"), {id})))
    return true;
  erro = cn.lastError();
  return false;
}

// Who changed it last, and when: a save stamps the working date, an update keeps the user loaded. A stored
// declaration's last change is shown in the system's short date form (an empty one as today's), the working
// date an update stamped as "dd-MM-yyyy".
void declaraCarimbos(RecordWindowConfig &c) {
  FichaDeclarada &f = c.ficha;
  TabelaReferencia::PainelInfo info;
  info.utilizador =
      f.rotulo(QString(), QStringLiteral("Utilizador :"), acima(1, 1)).nome(QStringLiteral("lblUser_0")).soVigiado();
  info.actualizado = f.rotulo(QString(), QStringLiteral("Última Alteração :"), acima(1, 2))
                         .nome(QStringLiteral("lblUser_1"))
                         .soVigiado();
  info.actualizadoDataSistema = true;
  c.regras = TabelaReferencia::Regras(c, {}, true, false, false);
  c.carregaFicha += [info](RecordWindow &w, const QSqlRecord &r) { TabelaReferencia::MostraInfo(w, info, &r); };
  c.limpaFicha += [info](RecordWindow &w, const QString &) { TabelaReferencia::MostraInfo(w, info, nullptr); };
  TabelaReferencia::DataTrabalhoAposActualizar(c, info);
}

} // namespace

RecordWindowConfig Configuracao() {
  RecordWindowConfig c = RecordWindowConfig::De(Predefinicao::Registo);
  c.catalogo = DatabaseKind::CompanyYear;
  c.ligacao = Sessao::atual().LigacaoAno;
  c.tabela = QStringLiteral("DMR");
  c.colunaId = QStringLiteral("IdDMR");
  c.colunaCodigo = QStringLiteral("CodDMR");
  c.colunaNome = QStringLiteral("DescDMR");
  c.exigeEscrita.supervisor = true;
  c.textoSemDireito = QStringLiteral("OPERAÇÃO NÃO AUTORIZADA");
  // The refused right stops a delete as it stops a save and the processing.
  c.textos.tipoRecusaEliminar = 4;
  // The last declaration deleted from the list opens a new one.
  c.comp.novoListaVazia = true;
  // A new declaration whose key cannot be read back is not saved.
  c.textosContagem.insercao =
      QStringLiteral("FALHA AO OBTER IDENTIFICAÇÃO INTERNA DO MAPA\r(Mapa não registado! Tente novamente.)");
  c.textos.tituloFalhaContagem = Aviso;
  c.titulo = c.legenda = Titulo;
  c.tituloLista = QStringLiteral("LISTA DE DECLARAÇÕES MENSAIS DE REMUNERAÇÕES");
  c.tituloFicha = QStringLiteral("DECLARAÇÃO MENSAL DE REMUNERAÇÕES");
  c.larguraMinima = 11850;
  c.alturaMinima = 7850;
  c.formVistas = 7069;
  c.cabecalho1Lista = QStringLiteral("\rDECLARAÇÕES DE REMUNERAÇÕES");
  c.cabecalho3Lista = QStringLiteral("DMR");
  // The grid tools in one drop-down; a clicked row read again; the questions before changes are lost with
  // OK and Cancel; on the list a letter goes to the first code from it, Escape and Enter close and open nothing.
  c.comp.ferramentasEmMenu = true;
  // On a list without rows the grid tools and the views stay off.
  c.comp.ferramentasSoComLinhas = true;
  c.comp.eliminarFichaSemLinhas = true;
  c.comp.releLinhaClicada = true;
  c.comp.perdaOkCancelar = true;
  c.tipoConfirmaEliminar = CV2004RotinasBase::PerguntaOkCancelarAviso; // a delete: OK or Cancel under the exclamation
  c.comp.letraCodigoAPartir = true;
  c.comp.escapeFechaLista = false;
  // A declaration chosen in the search box is shown with the focus on its code.
  c.comp.pesquisaFocaCodigo = true;
  // Escape on the card runs its rule once as the key goes down and again as its character arrives.
  c.comp.escapeDuasVezes = true;
  c.comp.enterAbreLinha = false;
  // Every Enter moves on as Tab (on the list, the buttons, the lines grid, with Shift or Ctrl too); the list's
  // views box is on while the list has rows, saved views or none.
  c.comp.enterEmTudo = c.comp.vistasListaComLinhas = true;
  c.legendaGrupoLista = QStringLiteral("Consulta");
  c.itensLista = {QStringLiteral("CARTAO"), QStringLiteral("GRUPO")};

  // The list: code, designation and the notes, hidden.
  c.codigoLista =
      colunaGrelha(QString(), QStringLiteral("Código"), 1000, QStringLiteral("Código"), QStringLiteral("Código:"));
  c.colunaLista(QStringLiteral("ObsDMR"), QStringLiteral("Obs."), 4600,
                QStringLiteral("Observações sobre a Declaração"), QStringLiteral("Obs: "), QStringLiteral("N/D"))
      .visible = false;
  FichaDeclarada &f = c.ficha;
  f.pastas = {Declaracao, Titulares};
  // The window grows to its card, within the screen.
  f.paginasComScroll = true;
  auto e = std::make_shared<Campos>();
  f.texto(QStringLiteral("DescDMR"), QStringLiteral(" Designação "), acima(0, 0, 3))
      .nome(QStringLiteral("EcrTxt_0"))
      .largura(50)
      .naLista(QStringLiteral("Designação"), 4600, QStringLiteral("Descrição da Declaração"),
               QStringLiteral("Descrição: "), QStringLiteral("N/D"));
  e->processada = f.caixa(QStringLiteral("ProcDMR"), QStringLiteral("Processada"), acima(1, 0))
                      .nome(QStringLiteral("EcrFlag_0"))
                      .soLeitura();
  declaraCarimbos(c);
  declaraCampos(f, *e);
  c.detalhes << linhasDeclaracao();
  // The help key opens the window's topic in the program's help.
  c.accaoPropria = [](RecordWindow &w, const QString &chave) {
    if (chave != QLatin1String("HELP"))
      return false;
    QString ficheiro;
    CV2004RotinasBase::MostraAjuda(&w, TopicoAjuda, ficheiro);
    return true;
  };

  ligaCampos(c, e);
  c.operacaoPermitida = [](RecordWindow &w) { return autorizado(w); };
  auto limpou = std::make_shared<bool>(false);
  c.passosGravacao << RecordStoreConfig::Regra(
      [limpou](DbConnection &cn, RegistoDados &r, QString &erro) { return limpaProcessamento(cn, r, erro, *limpou); });
  c.aposGravar += [limpou](RecordWindow &w, bool) {
    if (!std::exchange(*limpou, false))
      return;
    CV2004RotinasBase::Mensagem(QStringLiteral("O período da declaração mudou: as linhas e os totais do período "
                                               "anterior foram apagados. Processe a declaração de novo."),
                                Aviso, 1, 0, &w);
  };
  c.passosEliminacao << RecordStoreConfig::PassoEliminacao(eliminaDeclaracao);
  // "Alterar Código": the code label's click, on a stored declaration.
  c.comandosBarra
      << RecordWindowConfig::ComandoBarra{QStringLiteral("FICHA"), QStringLiteral("GERAL"),
                                          QStringLiteral("Alterar Código"),
                                          [](RecordWindow &w) {
                                            if (w.IdRegisto().toInt() > 0)
                                              w.ClickCodigo();
                                          }}
      << RecordWindowConfig::ComandoBarra{QStringLiteral("FICHA"), QStringLiteral("LISTAR2"),
                                          QStringLiteral("Imprimir DMR"), [](RecordWindow &w) { listarDeclaracao(w); }}
      << RecordWindowConfig::ComandoBarra{QStringLiteral("LISTA"), QStringLiteral("VISUALIZAR"),
                                          QStringLiteral("Listagem Declarações"),
                                          [](RecordWindow &w) {
                                            TabelaReferencia::ActivaListagem(
                                                51350, &w, Titulo,
                                                QStringLiteral("Tem de Importar/Configurar a Listagem nº 51350"));
                                          }}
      << RecordWindowConfig::ComandoBarra{QStringLiteral("LISTA"), QStringLiteral("LISTAR1"),
                                          QStringLiteral("Imprimir DMR"), [](RecordWindow &w) { listarDeclaracao(w); }};
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmDMR
