#include "frmTabIRS.h"

#include "LinhasTabIRSFolha.h"
#include "RegrasTabelaIRS.h"
#include "TabelasIRSSchema.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "frmTabIRS2023.h"
#include "shell/Cls2004Ano.h"
#include "shell/RecordStore.h"
#include "shell/RecordWindow.h"
#include "shell/RegistoJanelas.h"
#include "shell/TabelaReferencia.h"
#include "shell/cls2004UserGab.h"

#include <QPushButton>

namespace frmTabIRS {

namespace {

constexpr int kDireitoTabelas = 35;
const QString kTitulo = QStringLiteral("Tabelas de IRS");

int anoDeTrabalho() {
  const int ano = Cls2004Ano::atual().Ano().toInt();
  return ano > 0 ? ano : Sessao::atual().DataTrabalho.year();
}

QVector<GridColumn> colunasLista() {
  QVector<GridColumn> r{colunaGrelha(QStringLiteral("IdTabIRS")),
                        colunaGrelha(QStringLiteral("CodTabIRS"), QStringLiteral("Código"), 950,
                                     QStringLiteral("Código da Tabela"), QStringLiteral("Código: ")),
                        colunaGrelha(QStringLiteral("DescTabIRS"), QStringLiteral("Designação"), 5350,
                                     QStringLiteral("Designação da Tabela de I.R.S."), QStringLiteral("Designação: "),
                                     QStringLiteral("Designação N/ Definida")),
                        colunaGrelha(QStringLiteral("NumTitulaIRS"), QStringLiteral("Titulares"), 1000,
                                     QStringLiteral("Número de Titulares"), QStringLiteral("Titulares: ")),
                        colunaGrelha(QStringLiteral("Registo"), QStringLiteral("Registo"), 950,
                                     QStringLiteral("Data de Registo"), QStringLiteral("Registo: ")),
                        colunaGrelha(QStringLiteral("ControloUser"), QStringLiteral("Utilizador"), 0),
                        colunaGrelha(QStringLiteral("ControloData"), QStringLiteral("Últ. Alteração"), 0)};
  for (int i = 0; i < r.size(); ++i)
    r[i].position = i;
  return r;
}

QVector<GridColumn> colunasLinhas() {
  QVector<GridColumn> r{colunaGrelha(QStringLiteral("IdLinhaTabIRS")), colunaGrelha(QStringLiteral("IdTabIRS"))};
  GridColumn limite = colunaGrelha(QStringLiteral("LimiteRemunIRS"), QStringLiteral("Valor (€)"), 1200,
                                   QStringLiteral("Limite para determinar Taxa"));
  r << limite;
  for (int k = 0; k <= 5; ++k)
    r << colunaGrelha(QStringLiteral("Dep%1IRS").arg(k),
                      k == 5 ? QStringLiteral("5 Dep.ou +") : QStringLiteral("%1 Dep.").arg(k), 900);
  for (int i = 0; i < r.size(); ++i) {
    r[i].position = i;
    if (i >= 2) {
      r[i].valueType = GridValueType::Number;
      r[i].format = QStringLiteral("#,##0.00");
      r[i].textAlignment = GridAlignment::Right;
    }
  }
  return r;
}

} // namespace

void ImportaFolha(RecordWindow &w) {
  const QString titulo = w.Config().titulo;
  if (!TabelaReferencia::PodeEscrever(w.Config())) {
    CV2004RotinasBase::Mensagem(RecordStore::TextoSemDireito(), titulo, 2, 0, &w);
    return;
  }
  if (w.Campo<QPushButton>(QStringLiteral("botao_0"))->isEnabled() || w.IdRegisto().toInt() <= 0) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Tem de Gravar o registo para poder importar dados"), titulo, 1, 0, &w);
    return;
  }
  QString nome, tituloFicheiro, filtro = QStringLiteral("Folhas de cálculo (*.xlsx;*.ods;*.csv)|*.xlsx;*.ods;*.csv");
  bool soLeitura = false;
  int indice = 1, opcoes = 0;
  if (!CV2004CommonDlg::DialogoAbrir(nome, tituloFicheiro, true, false, soLeitura, true, filtro, indice, QString(),
                                     QStringLiteral("Importar Linhas de Folha de Cálculo"), QStringLiteral("xlsx"), &w,
                                     opcoes))
    return;
  DbConnection *cn = w.Ligacao();
  if (!cn)
    return;
  QString erro;
  int n = 0;
  if (!LinhasTabIRSFolha::Importa(*cn, w.IdRegisto().toInt(), anoDeTrabalho(), nome, {},
                                  cls2004UserGab::atual().Codigo(), erro, &n)) {
    CV2004RotinasBase::Mensagem(erro, titulo, 4, 0, &w);
    return;
  }
  CV2004RotinasBase::Mensagem(QStringLiteral("Foram importadas %1 linhas.").arg(n), titulo, 1, 0, &w);
  w.RelerRegistoActual();
}

RecordWindowConfig Configuracao() {
  TabelasIRSSchema::registerSchema();
  DefinicaoTabelaReferencia d;
  d.tabela = QStringLiteral("TabelaIRS");
  d.colunaId = QStringLiteral("IdTabIRS");
  d.colunaCodigo = QStringLiteral("CodTabIRS");
  d.colunaNome = QStringLiteral("DescTabIRS");
  d.titulo = kTitulo;
  d.tituloLista = QStringLiteral("Lista das Tabelas de IRS");
  d.formVistas = 6016;
  d.direito = kDireitoTabelas;
  d.ligacao = Sessao::atual().LigacaoAno;
  d.pastaPrincipal = QStringLiteral("&Taxas");
  LinhasReferencia &l = d.linhas;
  l.legenda = QStringLiteral("Taxas de IRS");
  l.formVistas = 6018;
  l.sql = QStringLiteral("SELECT IdLinhaTabIRS, IdTabIRS, LimiteRemunIRS, Dep0IRS, Dep1IRS, Dep2IRS, Dep3IRS, "
                         "Dep4IRS, Dep5IRS FROM LinhasTabIRS");
  l.condicao = QStringLiteral("IdTabIRS = ?");
  l.colunaLigacao = QStringLiteral("IdTabIRS");
  // The lines the table reads: through Proc2018 when it is mapped (what the withholding reads too).
  l.valorLigacao = [](RecordWindow &w, const QSqlRecord &linha) -> QVariant {
    const int id = linha.value(QStringLiteral("IdTabIRS")).toInt();
    return w.Ligacao() ? LinhasTabIRSFolha::IdLinhas(*w.Ligacao(), id, anoDeTrabalho()) : id;
  };
  l.colunas = colunasLinhas();
  l.ordem = QStringLiteral("LimiteRemunIRS");
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  c.tituloFicha = QStringLiteral("Dados da Tabela de IRS");
  c.larguraMinima = 10545;
  c.alturaMinima = 7830;
  c.colunasLista = colunasLista();
  c.ficha.poe(CampoFicha::Tipo::Inteiro, QStringLiteral("EcrValor_1"), "NumTitulaIRS", "Titulares :", d.pastaPrincipal,
              0);
  c.podeEliminar = RegrasTabelaIRS::PodeEliminar;
  c.passosEliminacao = {[](DbConnection &cn, const QString &codigo, QString &erro) {
    return RegrasTabelaIRS::EliminaLinhas(cn, codigo, anoDeTrabalho(), erro);
  }};
  c.comandosBarra = {{QStringLiteral("FICHA"), QStringLiteral("FOLHA"),
                      QStringLiteral("Importar Linhas de Folha de Cálculo"), ImportaFolha},
                     {QStringLiteral("LISTA"), QStringLiteral("IMPORTAR"), QStringLiteral("Importar Tabelas de IRS"),
                      frmTabIRS2023::Importa}};
  return c;
}

void Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe),
                          [](QWidget *pai) -> QWidget * { return new RecordWindow(Configuracao(), pai); });
}

} // namespace frmTabIRS
