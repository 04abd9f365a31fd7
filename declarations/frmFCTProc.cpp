#include "frmFCTProc.h"

#include "clsFCT.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/JanelaPrincipal.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TeclasBarra.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "shell/Cls2004Ano.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace frmFCTProc {

namespace {

const QString Titulo = QStringLiteral("Processar Fundo de Compensação do Trabalho");
const QString Aviso = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
const QString Processamento = QStringLiteral("Detalhes do Processamento");
// The period of the record on the card (0 while none is shown): what
// "Processar" and the card's "Mapa FCT" work on.
const char *const PeriodoMostrado = "periodoMostrado";

clsFCT::Contexto contexto(RecordWindow &w) {
  return {w.Ligacao(), w.Loja() ? w.Loja()->Contexto().utilizador : Sessao::atual().CodUtilizador,
          Sessao::atual().relogio, Sessao::atual().relogio == &Relogio::sistema()};
}

// The working year's money format and its decimals.
QString formatoMoeda() {
  return Cls2004Ano::atual().FormatoMoedaMostrado();
}
int casasMoeda() {
  return Cls2004Ano::atual().CasasMoeda();
}

int periodoMostrado(const RecordWindow &w) {
  return w.property(PeriodoMostrado).toInt();
}

DetalheFicha recibos() {
  DetalheFicha d;
  d.nome = QStringLiteral("GridEX2");
  d.pasta = Processamento;
  d.nomeVistas = QStringLiteral("cbViewsDetalhes");
  d.formVistas = 1891;
  d.sql = QStringLiteral("SELECT D.IdFCTDet, D.IdFCT, R.IdRecibo, F.NumPessoa, F.NomePessoa, F.ContaFCTPessoa, "
                         "R.NumRecibo, COALESCE(R.vFCTME, -1) AS valFCTME, COALESCE(R.vFGCT, -1) AS valFGCT "
                         "FROM FCT_Detail D LEFT JOIN Recibos R ON D.IdRecibo = R.IdRecibo "
                         "LEFT JOIN Funcionario F ON R.IdPessoa = F.IdPessoa");
  d.condicao = QStringLiteral("D.IdFCT = ?");
  d.ordem = QStringLiteral("NumRecibo");
  d.falhaLeitura = QStringLiteral("FALHA AO PREPARAR GRELHA DE RECIBOS DO FUNDO DE COMPENSAÇÃO");
  // The two values are computed columns: a filter on them tests their expression (a name given in the select
  // list cannot stand in WHERE on PostgreSQL), held as a number so that SQLite compares it with the value
  // typed as one.
  const QString moeda = formatoMoeda();
  const auto quantia = [&moeda](const char *chave, const char *legenda, const char *descricao, const char *prefixo,
                                const char *semValor, const char *expressao) {
    GridColumn c = colunaGrelha(QString::fromLatin1(chave), QString::fromUtf8(legenda), 900,
                                QString::fromUtf8(descricao), QString::fromUtf8(prefixo), QString::fromUtf8(semValor));
    c.sqlSource = QString::fromLatin1(expressao);
    c.valueType = GridValueType::Money;
    c.format = moeda;
    c.textAlignment = GridAlignment::Right;
    c.headerAlignment = GridAlignment::Centre;
    return c;
  };
  const auto centrada = [](GridColumn c) {
    c.headerAlignment = c.textAlignment = GridAlignment::Centre;
    return c;
  };
  const QString nd = QStringLiteral("N/D");
  d.colunas = {
      colunaGrelha(QStringLiteral("IdFCTDet")),
      colunaGrelha(QStringLiteral("IdFCT")),
      colunaGrelha(QStringLiteral("IdRecibo")),
      centrada(colunaGrelha(QStringLiteral("NumRecibo"), QStringLiteral("NºRecibo"), 850,
                            QStringLiteral("Nº do Recibo"), QString(), nd)),
      quantia("valFCTME", "valor FCT/ME", "Valor p/ FCT/ME", "FCT/ME:", "FCT/ME",
              "(CAST(COALESCE(R.vFCTME, -1) AS NUMERIC))"),
      quantia("valFGCT", "valor FGCT", "Valor p/ FGCT", "FGCT", "FGCT", "(CAST(COALESCE(R.vFGCT, -1) AS NUMERIC))"),
      centrada(colunaGrelha(QStringLiteral("NumPessoa"), QStringLiteral("Nº"), 850, QStringLiteral("Nº do Funcionário"),
                            QStringLiteral("NºFunc.: "), nd)),
      colunaGrelha(QStringLiteral("NomePessoa"), QStringLiteral("Nome Funcionário"), 3000,
                   QStringLiteral("Nome do Funcionário"), QStringLiteral("Nome Func.: "), nd),
      colunaGrelha(QStringLiteral("ContaFCTPessoa"), QStringLiteral("Conta FCT"), 1500,
                   QStringLiteral("Conta FCT do Funcionário"), QStringLiteral("Conta FCT: "), nd)};
  // Its printing carries blank titles, never the card's code and designation.
  d.cabecalho1 = QStringLiteral("\r ");
  d.cabecalho3 = QStringLiteral(" ");
  return d;
}

void processar(RecordWindow &w) {
  if (!w.Ligacao())
    return;
  // The period whose lines the page shows, whatever the code box holds.
  const int periodo = periodoMostrado(w);
  if (periodo <= 0 || w.IdRegisto().toInt() <= 0) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Tem de seleccionar o período de processamento"), Aviso, 1, 0, &w);
    return;
  }
  clsFCT fundos(contexto(w));
  if (fundos.PeriodoProcessado(periodo) &&
      !CV2004RotinasBase::Mensagem(QStringLiteral("Voltar a processar este período?"), Aviso, 3, 0, &w))
    return;
  if (!fundos.ProcessarFCT(periodo)) {
    CV2004RotinasBase::Mensagem(fundos.Mensagem(), Aviso, 4, 0, &w);
    return;
  }
  // Only the lines are read again: the header's totals are the list row's and
  // stay as they were until the list is read again.
  w.CarregaDetalhe(0, true);
}

// The processing page's "Processar", beside the period's totals.
void poeBotaoProcessar(RecordWindow &w) {
  QGridLayout *grelha = w.GrelhaPasta(0);
  if (!grelha)
    return;
  auto *bt = new QPushButton(QStringLiteral("Processar"), grelha->parentWidget());
  bt->setObjectName(QString::fromLatin1(BotaoProcessar));
  bt->setAutoDefault(false);
  RecordWindow *janela = &w;
  QObject::connect(bt, &QPushButton::clicked, &w, [janela] { processar(*janela); });
  grelha->addWidget(bt, 0, grelha->columnCount(), 2, 1);
}

// "Mapa FCT": the company's listing of the funds for a period, given its
// number (the card's, or the list row's), over the window's connection. A
// listing that cannot be shown is told once, in the listing's own words.
void listarMapa(RecordWindow &w) {
  const QString periodo =
      w.FichaVisivel() ? QString::number(periodoMostrado(w)) : w.ValorColunaLista(QStringLiteral("Periodo")).trimmed();
  JanelaPrincipal *principal = JanelaPrincipal::atual();
  QString motivo = QStringLiteral("Mapa/Listagem Nº %1 não existe no sistema.").arg(ListagemMapa);
  if (principal && principal->MostraListagem(ListagemMapa, {periodo}, w.Ligacao(), motivo))
    return;
  CV2004RotinasBase::Mensagem(motivo, Titulo, 4, 0, &w);
}

// The card's header: " Período", its number (never typed: the card shows the
// list's periods) and, after a "-", its designation; no search box.
void poeCabecalho(RecordWindow &w) {
  w.RotuloCodigo()->setText(QStringLiteral(" Período"));
  QLineEdit *codigo = w.Codigo();
  codigo->setReadOnly(true);
  QBoxLayout *linha = nullptr;
  for (QBoxLayout *l : codigo->parentWidget()->findChildren<QBoxLayout *>())
    if (l->indexOf(codigo) >= 0)
      linha = l;
  if (!linha)
    return;
  auto *traco = new QLabel(QStringLiteral("-"), codigo->parentWidget());
  traco->setObjectName(QStringLiteral("Label1_3"));
  auto *designacao = new QLineEdit(codigo->parentWidget());
  designacao->setObjectName(QStringLiteral("EcrTxt_1"));
  designacao->setReadOnly(true);
  designacao->setFocusPolicy(Qt::NoFocus);
  const int i = linha->indexOf(codigo);
  linha->insertWidget(i + 1, traco);
  linha->insertWidget(i + 2, designacao, 1);
}

void mostraPeriodo(RecordWindow &w, const QVariant &periodo) {
  w.setProperty(PeriodoMostrado, periodo.toInt());
  auto *designacao = w.findChild<QLineEdit *>(QStringLiteral("EcrTxt_1"));
  if (!designacao)
    return;
  QString texto;
  if (periodo.toInt() > 0 && w.Ligacao())
    texto = w.Ligacao()
                ->scalar(QStringLiteral("SELECT DescPeriodo FROM Periodo WHERE NumPeriodo = ?"), {periodo.toInt()})
                .toString()
                .trimmed();
  designacao->setText(texto);
}

// The list's columns in its order: the two keys, the period, its designation,
// the totals and the stamps.
void colunasLista(RecordWindowConfig &c) {
  c.codigoLista = colunaGrelha(QString(), QStringLiteral("Período"), 850, QStringLiteral("Nº do Período"));
  c.codigoLista.headerAlignment = GridAlignment::Centre;
  // The totals and the stamps: headers at the right, values centred.
  const auto aDireita = [](GridColumn g) {
    g.headerAlignment = GridAlignment::Right;
    g.textAlignment = GridAlignment::Centre;
    return g;
  };
  const QString moeda = formatoMoeda();
  const auto totalLista = [&moeda, aDireita](const char *coluna, const char *legenda, const char *fundo) {
    GridColumn g =
        aDireita(colunaGrelha(QString::fromLatin1(coluna), QString::fromUtf8(legenda), 900, QString::fromUtf8(legenda),
                              QString::fromUtf8(fundo) + QLatin1Char(':'), QString::fromUtf8(fundo)));
    g.valueType = GridValueType::Money;
    g.format = moeda;
    return g;
  };
  c.colunasOcultasLista << QStringLiteral("IdFCTCfg");
  c.colunasExtra << colunaGrelha(QStringLiteral("DescPeriodo"), QStringLiteral("Designação"), 4000,
                                 QStringLiteral("Designação do Período"), QStringLiteral("Designação: "),
                                 QStringLiteral("N/D"))
                 << totalLista("TotalFCTME", "Total FCT/ME", "FCT/ME") << totalLista("TotalFGCT", "Total FGCT", "FGCT")
                 << aDireita(colunaGrelha(QStringLiteral("ControloData"), QStringLiteral("Dt.Alteração"), 1200,
                                          QStringLiteral("Data da última alteração"), QStringLiteral("Dt.Alteração:"),
                                          QStringLiteral("N/D")))
                 << aDireita(colunaGrelha(QStringLiteral("ControloUser"), QStringLiteral("Utilizador"), 1200,
                                          QStringLiteral("Utilizador da última alteração"),
                                          QStringLiteral("Ut.Alteração:"), QStringLiteral("N/D")));
}

} // namespace

RecordWindowConfig Configuracao() {
  RecordWindowConfig c = RecordWindowConfig::De(Predefinicao::Registo);
  c.catalogo = DatabaseKind::CompanyYear;
  c.ligacao = Sessao::atual().LigacaoAno;
  c.tabela = QStringLiteral("FCT_Master");
  c.colunaId = QStringLiteral("IdFCT");
  c.colunaCodigo = QStringLiteral("Periodo");
  c.condicao = QStringLiteral("IdFCTCfg IN (SELECT MIN(IdFCTCfg) FROM FCT_Cfg)");
  c.titulo = c.legenda = Titulo;
  c.tituloLista = Titulo;
  c.tituloFicha = Processamento;
  c.formVistas = 1890;
  c.larguraMinima = 11600;
  c.alturaMinima = 7200;
  c.comp.abreSempreNaLista = true;
  // Escape closes the window from either face; F5 re-reads the face shown (on the card, the period's lines).
  c.comp.escapeFecha = true;
  c.comp.f5RefrescaDetalhe = true;
  c.comp.pesquisaNaFicha = false;
  // On the processing page the grid tools, its views box and the MOVE keys act on the lines.
  c.comp.ferramentasNoDetalhe = true;
  c.comp.moveNoDetalheEmQuadro = true;
  c.comp.vistasListaOcultasNaFicha = true;
  // Each activation makes the program's help file the current one.
  c.comp.ajudaPrograma = true;
  c.cabecalho1Lista = QStringLiteral("\r");
  c.cabecalho3Lista = QStringLiteral("ANÁLISE DE PEDIDOS");
  c.sqlLista = QStringLiteral("SELECT * FROM (SELECT M.IdFCT, M.IdFCTCfg, M.Periodo, P.DescPeriodo, M.TotalFCTME, "
                              "M.TotalFGCT, M.ControloData, M.ControloUser FROM FCT_Master M INNER JOIN Periodo P ON "
                              "M.Periodo = P.NumPeriodo) AS LISTA");
  colunasLista(c);
  const QString moeda = formatoMoeda();
  FichaDeclarada &f = c.ficha;
  f.pastas = {Processamento};
  // The totals in the working year's money format.
  const int casas = casasMoeda();
  const auto total = [&f, casas](const char *coluna, const char *legenda, int linha) {
    return Controlo<QDoubleSpinBox>(
        f.valor(QString::fromLatin1(coluna), QString::fromUtf8(legenda), casas, em(Processamento, linha, 0, 2))
            .nome(QStringLiteral("EcrValor_%1").arg(linha))
            .soLeitura());
  };
  const Controlo<QDoubleSpinBox> totais[] = {total("TotalFCTME", " Acumulados do Período - FCT/ME", 0),
                                             total("TotalFGCT", " Acumulados do Período - FGCT", 1)};
  c.detalhes << recibos();
  c.carregaFicha += [totais](RecordWindow &w, const QSqlRecord &linha) {
    mostraPeriodo(w, linha.value(QStringLiteral("Periodo")));
    // The header's totals are the list row's, as read with the list (a run since shows after REFRESCAR).
    const LayoutGrid *lista = w.Grelha();
    const int r = lista ? lista->currentRow() : -1;
    if (r < 0 || lista->value(r, QStringLiteral("Periodo")).toString().trimmed() !=
                     linha.value(QStringLiteral("Periodo")).toString().trimmed())
      return;
    const char *colunas[] = {"TotalFCTME", "TotalFGCT"};
    for (int i = 0; i < 2; ++i)
      totais[i].poeQuantia(w, Money::fromVariant(lista->value(r, QString::fromLatin1(colunas[i]))));
  };
  c.limpaFicha += [](RecordWindow &w, const QString &) { mostraPeriodo(w, 0); };
  c.preparaJanela += [moeda](RecordWindow &w) {
    // The periods are never typed, saved or deleted here, and the faces change by the side bar and F12: those
    // keys are hidden.
    for (const char *k : {"GRAVAR", "ANULAR", "NOVO", "ELIMINAR", "FICHA", "LISTAR"})
      if (QAction *a = w.Tecla(QString::fromLatin1(k)))
        a->setVisible(false);
    for (const auto &[k, dica] : TeclasBarra::DicasCurtas())
      if (QAction *a = w.Tecla(QString::fromLatin1(k)))
        a->setToolTip(QString::fromUtf8(dica));
    // While no saved view is in force: two frozen columns and all grid lines on both grids, the totals row on
    // the list only.
    const auto poeDefeitos = [](GrelhaDetalhe *g, int totais) {
      if (!g)
        return;
      g->apresentacao = [antes = g->apresentacao, totais](LayoutGrid &l) {
        if (antes)
          antes(l);
        l.setGridLines(GridLines::All);
        l.setFrozenColumns(2);
        l.setTotalsRow(totais);
      };
    };
    poeDefeitos(w.Lista(), 2);
    poeDefeitos(w.Detalhe(0), 0);
    poeBotaoProcessar(w);
    poeCabecalho(w);
    if (moeda.contains(QLatin1Char(',')))
      for (int i = 0; i < 2; ++i)
        if (auto *caixa = w.findChild<QDoubleSpinBox *>(QStringLiteral("EcrValor_%1").arg(i)))
          caixa->setGroupSeparatorShown(true);
    if (w.Ligacao())
      clsFCT(contexto(w)).IniciarFCT();
    w.CarregaLista(false);
  };
  // The periods are made by the funds, never typed, saved or deleted here.
  c.accaoPropria = [](RecordWindow &, const QString &chave) {
    return chave == QLatin1String("GRAVAR") || chave == QLatin1String("ELIMINAR") || chave == QLatin1String("NOVO");
  };
  c.grupoLista = QStringLiteral("PEDIDOS");
  c.legendaGrupoLista = QStringLiteral("Períodos");
  c.grupoFicha = QStringLiteral("DETALHES");
  c.legendaGrupoFicha = QStringLiteral("Processamento");
  c.grupoGrelha = QStringLiteral("GRELHA");
  c.legendaGrupoGrelha = QStringLiteral("Grelha");
  c.listaPrimeiro = true;
  // "Processar" leads from the list to the processing page, "Períodos" back.
  const auto alterna = [](RecordWindow &w) { w.MudaEcra(); };
  c.comandosBarra << RecordWindowConfig::ComandoBarra{c.grupoLista, QString::fromLatin1(ChaveProcessar),
                                                      QStringLiteral("Processar"), alterna}
                  << RecordWindowConfig::ComandoBarra{c.grupoLista, QStringLiteral("LISTAR1"),
                                                      QStringLiteral("Mapa FCT"), listarMapa}
                  << RecordWindowConfig::ComandoBarra{c.grupoFicha, QStringLiteral("LISTA"), QStringLiteral("Períodos"),
                                                      alterna}
                  << RecordWindowConfig::ComandoBarra{c.grupoFicha, QStringLiteral("LISTAR2"),
                                                      QStringLiteral("Mapa FCT"), listarMapa};
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmFCTProc
