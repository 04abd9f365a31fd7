#include "frmFCTProc.h"

#include "clsFCT.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/JanelaPrincipal.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"

#include <QAction>
#include <QDoubleSpinBox>
#include <QGridLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>

namespace frmFCTProc {

namespace {

const QString Titulo = QStringLiteral("Processar Fundo de Compensação do Trabalho");
const QString Aviso = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
const QString Processamento = QStringLiteral("Detalhes do Processamento");

clsFCT::Contexto contexto(RecordWindow &w) {
  return {w.Ligacao(), w.Loja() ? w.Loja()->Contexto().utilizador : Sessao::atual().CodUtilizador,
          Sessao::atual().DataTrabalho};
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
  const auto quantia = [](const char *chave, const char *legenda, const char *descricao) {
    GridColumn c =
        colunaGrelha(QString::fromLatin1(chave), QString::fromUtf8(legenda), 900, QString::fromUtf8(descricao));
    c.valueType = GridValueType::Money;
    c.format = QStringLiteral("#,##0.00");
    c.textAlignment = GridAlignment::Right;
    c.headerAlignment = GridAlignment::Centre;
    return c;
  };
  d.colunas = {
      colunaGrelha(QStringLiteral("IdFCTDet")),
      colunaGrelha(QStringLiteral("IdFCT")),
      colunaGrelha(QStringLiteral("IdRecibo")),
      colunaGrelha(QStringLiteral("NumRecibo"), QStringLiteral("NºRecibo"), 850, QStringLiteral("Nº do Recibo")),
      quantia("valFCTME", "valor FCT/ME", "Valor p/ FCT/ME"),
      quantia("valFGCT", "valor FGCT", "Valor p/ FGCT"),
      colunaGrelha(QStringLiteral("NumPessoa"), QStringLiteral("Nº"), 850, QStringLiteral("Nº do Funcionário"),
                   QStringLiteral("NºFunc.: ")),
      colunaGrelha(QStringLiteral("NomePessoa"), QStringLiteral("Nome Funcionário"), 3000,
                   QStringLiteral("Nome do Funcionário"), QStringLiteral("Nome Func.: ")),
      colunaGrelha(QStringLiteral("ContaFCTPessoa"), QStringLiteral("Conta FCT"), 1500,
                   QStringLiteral("Conta FCT do Funcionário"), QStringLiteral("Conta FCT: "))};
  return d;
}

void processar(RecordWindow &w) {
  if (!w.Ligacao())
    return;
  const int periodo = w.Codigo()->text().trimmed().toInt();
  if (periodo <= 0 || w.IdRegisto().toInt() <= 0) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Tem de seleccionar o período de processamento"), Aviso, 1, 0, &w);
    return;
  }
  if (!RegistoJanelas::factos().Autoriza(Direito)) {
    CV2004RotinasBase::Mensagem(QStringLiteral("OPERAÇÃO NÃO AUTORIZADA"), Aviso, 4, 0, &w);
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
  w.PesquisaRegisto(true);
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
// number (the card's, or the list row's).
void listarMapa(RecordWindow &w) {
  const QString periodo = w.FichaVisivel() ? QString::number(w.Codigo()->text().trimmed().toInt())
                                           : w.ValorColunaLista(QStringLiteral("Periodo")).trimmed();
  JanelaPrincipal *principal = JanelaPrincipal::atual();
  if (principal && principal->ActivaListagem(ListagemMapa, {periodo}))
    return;
  CV2004RotinasBase::Mensagem(QStringLiteral("Mapa/Listagem Nº %1 não existe no sistema.").arg(ListagemMapa), Titulo, 4,
                              0, &w);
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
  c.comp.abreSempreNaLista = true;
  c.cabecalho1Lista = QStringLiteral("\r");
  c.cabecalho3Lista = QStringLiteral("ANÁLISE DE PEDIDOS");
  c.sqlLista = QStringLiteral("SELECT * FROM (SELECT M.IdFCT, M.IdFCTCfg, M.Periodo, P.DescPeriodo, M.TotalFCTME, "
                              "M.TotalFGCT, M.ControloData, M.ControloUser FROM FCT_Master M INNER JOIN Periodo P ON "
                              "M.Periodo = P.NumPeriodo) AS LISTA");
  c.codigoLista = colunaGrelha(QString(), QStringLiteral("Período"), 850, QStringLiteral("Nº do Período"));
  c.colunasExtra << colunaGrelha(QStringLiteral("IdFCTCfg"))
                 << colunaGrelha(QStringLiteral("DescPeriodo"), QStringLiteral("Designação"), 4000,
                                 QStringLiteral("Designação do Período"), QStringLiteral("Designação: "),
                                 QStringLiteral("N/D"))
                 << colunaGrelha(QStringLiteral("ControloData"), QStringLiteral("Dt.Alteração"), 1200,
                                 QStringLiteral("Data da última alteração"), QStringLiteral("Dt.Alteração:"),
                                 QStringLiteral("N/D"))
                 << colunaGrelha(QStringLiteral("ControloUser"), QStringLiteral("Utilizador"), 1200,
                                 QStringLiteral("Utilizador da última alteração"), QStringLiteral("Ut.Alteração:"),
                                 QStringLiteral("N/D"));
  FichaDeclarada &f = c.ficha;
  f.pastas = {Processamento};
  const auto total = [&f](const char *coluna, const char *legenda, int linha, const char *lista, const char *fundo) {
    f.valor(QString::fromLatin1(coluna), QString::fromUtf8(legenda), 2, em(Processamento, linha, 0, 2))
        .nome(QStringLiteral("EcrValor_%1").arg(linha))
        .soLeitura()
        .naLista(QString::fromUtf8(lista), 900, QString::fromUtf8(lista), QString::fromUtf8(fundo) + QLatin1Char(':'),
                 QString::fromUtf8(fundo));
  };
  total("TotalFCTME", " Acumulados FCT/ME", 0, "Total FCT/ME", "FCT/ME");
  total("TotalFGCT", " Acumulados FGCT", 1, "Total FGCT", "FGCT");
  c.detalhes << recibos();
  c.preparaJanela += [](RecordWindow &w) {
    // The periods are never typed, saved or deleted here: those keys are hidden.
    for (const char *k : {"GRAVAR", "ANULAR", "NOVO", "ELIMINAR"})
      if (QAction *a = w.Tecla(QString::fromLatin1(k)))
        a->setVisible(false);
    static const std::pair<const char *, const char *> dicas[] = {
        {"REFRESCAR", "Refrescar"},    {"COLUNAS", "Colunas"},   {"AGRUPAR", "Grupos Sim/Não"},
        {"PREVIEW", "Pré-Visualizar"}, {"MOVETOP", "Primeiro"},  {"MOVEPREV", "Anterior"},
        {"MOVENEXT", "Seguinte"},      {"MOVEBOTTOM", "Último"}, {"SAIR", "Sair"}};
    for (const auto &[k, dica] : dicas)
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
