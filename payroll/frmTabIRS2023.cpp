#include "frmTabIRS2023.h"

#include "ConfigBase.h"
#include "TabelasIRSSchema.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/ConstrutorFicha.h"
#include "forms/JanelaPrincipal.h"
#include "forms/RecordStore.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "frmImportarIRS2S.h"
#include "platform/db/DbConnection.h"
#include "shell/Cls2004Ano.h"

#include <QAction>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace frmTabIRS2023 {

namespace {

constexpr int kDireitoTabelas = 35;
const QString kTitulo = QStringLiteral("Tabelas de IRS");

GridColumn coluna(const char *chave, const char *legenda, int largura, const char *descricao, const char *prefixo = "",
                  const char *semValor = "") {
  GridColumn c = colunaGrelha(QString::fromLatin1(chave), QString::fromUtf8(legenda), largura,
                              QString::fromUtf8(descricao), QString::fromUtf8(prefixo), QString::fromUtf8(semValor));
  c.headerAlignment = GridAlignment::Centre;
  return c;
}

GridColumn simNao(const char *chave, const char *legenda, int largura, const char *descricao, const char *prefixo) {
  // A positive value shows "Sim", zero and a negative one "Não".
  GridColumn c = coluna(chave, legenda, largura, descricao, prefixo, "N/D");
  c.valueType = GridValueType::Integer;
  c.format = QStringLiteral("\"Sim\";\"Não\";\"Não\"");
  c.textAlignment = GridAlignment::Centre;
  return c;
}

// The list after the code and the designation: the table's situation and its stamps.
QVector<GridColumn> colunasLista() {
  GridColumn casado = coluna("Casado", "Situação", 1800, "Casado/Não casado", "Situacao", "N/D");
  casado.valueType = GridValueType::Integer;
  casado.valueList.add(0, QStringLiteral("Não casado"));
  casado.valueList.add(1, QStringLiteral("Casado"));
  casado.valueList.add(2, QStringLiteral("Não Casado/Casado"));
  casado.textAlignment = GridAlignment::Centre;
  GridColumn titulares = coluna("Titulares", "Titulares", 1000, "Número de Titulares", "Número de Titulares:", "N/D");
  titulares.textAlignment = GridAlignment::Centre;
  // The number of holders, blank when zero or negative.
  titulares.valueType = GridValueType::Integer;
  titulares.format = QStringLiteral("##; ; ");
  QVector<GridColumn> r{coluna("NTab", "", 0, ""),
                        casado,
                        titulares,
                        simNao("Dependentes", "Dependentes", 1100, "Dependentes (Sim/Não)", "Dependentes:"),
                        simNao("Pensionista", "Pensionista", 800, "Pensionista (Sim/Não)", "Pensionista: "),
                        simNao("Deficiente", "Deficiente", 800, "Deficiente (Sim/Não)", "Deficiente: "),
                        simNao("FArmadas", "FArmadas", 800, "FArmadas (Sim/Não)", "FArmadas: ")};
  return r;
}

// The bracket lines: the limit, the marginal rate, the deduction (a fixed
// amount, or a factor of the rate and a limit), the amount per dependant and
// the effective rate.
QVector<GridColumn> colunasLinhas() {
  // Amounts in the working year's money format; rates in its percentage
  // format, blank when zero or negative.
  const Cls2004Ano &ano = Cls2004Ano::atual();
  const QString moeda = ano.FormatoMoeda().isEmpty() ? QStringLiteral("#,##0.00") : ano.FormatoMoeda();
  const QString taxa =
      (ano.FormatoPercentagem().trimmed().isEmpty() ? QStringLiteral("#0.00") : ano.FormatoPercentagem()) +
      QStringLiteral(";\" \";\" \"");
  const auto valor = [&moeda](const char *chave, const char *legenda, int largura, const char *descricao) {
    GridColumn c = coluna(chave, legenda, largura, descricao);
    c.valueType = GridValueType::Number;
    c.textAlignment = GridAlignment::Right;
    c.format = moeda;
    return c;
  };
  // The deduction: the fixed amount, or the formula of the rate, the factor
  // and the limit.
  GridColumn parcela = coluna("FPAbate", "Parcela Abater(€)", 2500, "Limite para determinar Taxa");
  parcela.textAlignment = GridAlignment::Centre;
  QVector<GridColumn> r{
      coluna("IdTabLin", "", 0, ""),
      coluna("IdTab", "", 0, ""),
      valor("RemMes", "Valor (€)", 1200, "Limite para determinar Taxa"),
      valor("TxMM", "Tx.Marg.Max.", 1200, "Taxa Marginal Máxima"),
      parcela,
      valor("PDependente", "P.Depend. (€)", 1200, "Parcela a abater por dependentes"),
      valor("TxMaxEf", "Tx.Max.Efectiva", 1200, "Taxa Máxima Efetiva no escalão"),
      coluna("ControloUser", "User", 950, "Utilizador que realizou a última alteração", "Utilizador: "),
      coluna("ControloData", "Últ. Alteração", 1200, "Data da última alteração", "Última Alteração: "),
      coluna("Registo", "Data da Criação do Registo", 1200, "Data da abertura do registo", "Abertura: ")};
  r[3].format = r[6].format = taxa;
  r[7].visible = r[8].visible = r[9].visible = false;
  // The stamps shown as the tables file wrote them.
  r[8].textAlignment = r[9].textAlignment = GridAlignment::Centre;
  return r;
}

// The bracket lines with the deduction as one text: each number right-aligned
// in a fixed width with a point before its decimals ("  55.50", "1.350").
QString sqlLinhas(DbEngine motor) {
  const bool pg = motor == DbEngine::PostgreSQL;
  const auto str = [pg](const QString &v, int largura, int decimais) {
    if (pg) {
      const QString t = QStringLiteral("to_char(%1, 'FM9999999990.%2')").arg(v, QString(decimais, QLatin1Char('0')));
      return QStringLiteral("lpad(%1, greatest(%2, length(%1)))").arg(t).arg(largura);
    }
    return QStringLiteral("CASE WHEN %3 IS NOT NULL THEN printf('%%1.%2f', %3) END").arg(largura).arg(decimais).arg(v);
  };
  return QStringLiteral("SELECT L.IdTabLin, L.IdTab, L.RemMes, L.TxMM, CASE WHEN L.Factor = 0 THEN %1 "
                        "ELSE %2 || '% x ' || %3 || ' x ( ' || %4 || '  - R ) ' END AS FPAbate, L.PDependente, "
                        "L.TxMaxEf, L.Registo, L.ControloUser, L.ControloData FROM Proc2023 AS P "
                        "INNER JOIN IRSDetail AS L ON P.Id2 = L.IdTab")
      .arg(str(QStringLiteral("L.PAbater"), 7, 2), str(QStringLiteral("L.TxMM"), 5, 2),
           str(QStringLiteral("L.Factor"), 5, 3), str(QStringLiteral("L.Limite"), 8, 2));
}

// Nothing is inserted, changed or deleted here: the card's fields take
// typing as any card's do, but the keys and buttons that would write stay off.
void teclasDeEscrita(RecordWindow &w) {
  for (const char *k : {"GRAVAR", "NOVO", "ELIMINAR"})
    if (QAction *a = w.Tecla(QString::fromLatin1(k)))
      a->setEnabled(false);
  for (int i : {0, 2, 3})
    if (QPushButton *b = w.Botao(i))
      b->setEnabled(false);
}

void semEscrita(RecordWindowConfig &c) {
  c.modoDefinido += [](RecordWindow &w, EstadoFicha::Modo) { teclasDeEscrita(w); };
  c.botoesDefinidos += teclasDeEscrita;
  // The list's Insert key still opens a blank card (that saves nothing); its
  // Delete key, the card's "&Eliminar", deletes a row (with the tables right
  // and its question) until a card has left that button off.
  c.accaoPropria = [](RecordWindow &w, const QString &chave) {
    return chave == QLatin1String("GRAVAR") ||
           ((chave == QLatin1String("NOVO") || chave == QLatin1String("ELIMINAR")) && w.FichaVisivel());
  };
  c.operacaoPermitida = [](RecordWindow &) { return false; };
}

void ficha(FichaDeclarada &f, const QString &taxas) {
  f.pastas << QStringLiteral("Informações Gerais");
  f.lista("Casado", " Situação",
          {QStringLiteral("Não Casado"), QStringLiteral("Casado"), QStringLiteral("Não Casado/Casado ")}, em(taxas, 0))
      .nome("EcrList_1");
  f.inteiro("Titulares", " Titulares", em(taxas, 0, 1)).nome("EcrValor_1");
  const char *flags[][2] = {
      {"Pensionista", "Pensionista"}, {"Deficiente", "Deficiente"}, {"FArmadas", "FA"}, {"Dependentes", "Dependentes"}};
  // A blank card starts with the four boxes ticked.
  for (int i = 0; i < 4; ++i)
    f.caixa(flags[i][0], flags[i][1], em(taxas, 1, i)).nome(QStringLiteral("EcrFlag_%1").arg(i + 1)).valorNovo(1);
}

void preparaJanela(RecordWindow &w) {
  w.Codigo()->setMaxLength(10);
  // The notes of the amounts the tables leave to the employer.
  if (QWidget *pagina = ConstrutorFicha::Pagina(w.Ficha(), w.Config().ficha, 1)) {
    QLayout *l = pagina->layout() ? pagina->layout() : new QVBoxLayout(pagina);
    const QString textos[] = {TextoInformacoes(), TextoIRSJovem(ConfigBase::daSessao())};
    const char *nomes[] = {"Info", "Info2"};
    for (int i = 0; i < 2; ++i) {
      auto *nota = new QPlainTextEdit(textos[i], pagina);
      nota->setObjectName(QString::fromLatin1(nomes[i]));
      nota->setReadOnly(true);
      l->addWidget(nota);
    }
  }
}

} // namespace

QString TextoInformacoes() {
  return QStringList{QStringLiteral(" Pensionistas com dependentes (valores a abater):"),
                     QStringLiteral("      - N/casado, Casado 2 Titulares   -> 21,43 por dependente "),
                     QStringLiteral("      - Casado 1 titular               -> 42,86 por dependente "),
                     QStringLiteral(" "),
                     QStringLiteral(" Dependentes deficientes (>= 60% incapacidade)"),
                     QStringLiteral("      - N/casado, Casado 1 titular     -> 84,82 por dependente"),
                     QStringLiteral("      - Casado 2 Titulares             -> 42,41 por dependente"),
                     QStringLiteral(" Casado 1 titular: "),
                     QStringLiteral("      - Cônjuge deficiente (>= 60% de incapacidade) -> 135,71 "),
                     QStringLiteral(" "),
                     QStringLiteral(" Titulares de crédito à habitação, a redução da taxa marginal máxima "),
                     QStringLiteral(" deve ser de dois pontos percentuais, mantendo-se inalterada a parcela "),
                     QStringLiteral(" a abater e, se aplicável, a parcela adicional a abater por dependente "),
                     QStringLiteral(" "),
                     QStringLiteral(" Se o nº de dependentes >= 3 tem uma redução de um ponto percentual "),
                     QStringLiteral(" na taxa marginal máxima ")}
      .join(QStringLiteral("\r\n"));
}

QString TextoIRSJovem(const ConfigBase &c) {
  QStringList r{QStringLiteral("IRS Jovem (% e V.Isento Máximo)")};
  for (int n = 1; n <= 5; ++n)
    r << QStringLiteral("    %1º Ano -> ").arg(n) +
             CV2004RotinasBase::FormataNumero(c.TaxaIsentoJovem(n), QStringLiteral("#0")) + QStringLiteral("% - ") +
             CV2004RotinasBase::FormataNumero(c.MaxMensalIsentoJovem(n), QStringLiteral("#,##0.00")) +
             QStringLiteral("€/Mês");
  return r.join(QStringLiteral("\r\n"));
}

namespace {

// The shipped tables, or a file the user chooses; empty `caminho` with false:
// the user gave up.
bool escolheFicheiro(RecordWindow &w, QString &caminho) {
  caminho.clear();
  if (CV2004RotinasBase::Mensagem(QStringLiteral("Carregar as tabelas oficiais fornecidas com o programa?\n"
                                                 "(Não: escolher um ficheiro de tabelas.)"),
                                  w.Config().titulo, 3, 0, &w))
    return true;
  QString nome, tituloFicheiro, filtro = QStringLiteral("Tabelas de IRS (*.csv)|*.csv");
  bool soLeitura = false;
  int indice = 1, opcoes = 0;
  if (!CV2004CommonDlg::DialogoAbrir(nome, tituloFicheiro, true, false, soLeitura, true, filtro, indice, QString(),
                                     QStringLiteral("Importar Tabelas de IRS"), QStringLiteral("csv"), &w, opcoes))
    return false;
  caminho = nome;
  return true;
}

int anoDeTrabalho() {
  const int ano = Cls2004Ano::atual().Ano().toInt();
  return ano > 0 ? ano : Sessao::atual().DataTrabalho.year();
}

} // namespace

void AbreImportacao(RecordWindow &w) {
  if (!TabelaReferencia::PodeEscrever(w.Config())) {
    CV2004RotinasBase::Mensagem(RecordStore::TextoSemDireito(), w.Config().titulo, 2, 0, &w);
    return;
  }
  DbConnection *cn = w.Ligacao();
  QString caminho;
  if (!cn || !escolheFicheiro(w, caminho))
    return;
  // Shown modally over the main window, as at start-up.
  QWidget *dono = JanelaPrincipal::atual();
  frmImportarIRS2S d(cn, anoDeTrabalho(), caminho, dono ? dono : &w);
  d.exec();
  w.CarregaLista(true);
}

RecordWindowConfig Configuracao(bool segundoSemestre2023) {
  DefinicaoTabelaReferencia d;
  d.tabela = QStringLiteral("IRSMaster");
  d.colunaId = QStringLiteral("IdTab");
  d.colunaCodigo = QStringLiteral("CodTab");
  d.colunaNome = QStringLiteral("DescTab");
  d.titulo = kTitulo;
  d.tituloLista = segundoSemestre2023 ? QStringLiteral("Tabelas de IRS 2º Semestre 2023") : kTitulo;
  d.formVistas = 6116;
  d.direito = kDireitoTabelas;
  d.ligacao = Sessao::atual().LigacaoAno;
  d.pastaPrincipal = QStringLiteral("&Taxas");
  d.legendaGeral = QStringLiteral("Taxas");
  d.janelaPadrao = true;
  d.gruposSemLinhas = true;
  d.carimbosSemFoco = true; // the registration block's stamps are read, not visited
  // A new card dates its stamps in the system's short form, and the band across them marks it.
  d.carimbosNovoDataSistema = d.rotuloInfoReg = true;
  d.colunasSemSql = true;
  LinhasReferencia &l = d.linhas;
  l.legenda = QStringLiteral("Taxas de IRS");
  l.formVistas = 6118;
  l.sqlDoMotor = sqlLinhas;
  l.imprimivel = false; // the card of these tables prints nothing
  l.condicao = QStringLiteral("P.Id1 = ?");
  l.colunaLigacao = QStringLiteral("NTab");
  l.colunas = colunasLinhas();
  l.ordem = QStringLiteral("RemMes");
  // The extra fields are the user screen stored under -1, as in every table window.
  d.ecraCamposExtra = -1;
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  // Another record chosen by the move keys or the search drops the card's
  // pending changes without a question.
  c.comp.movePerguntaPerda = c.comp.pesquisaPerguntaPerda = false;
  // Enter anywhere moves the focus on: the card's buttons, with Shift or Ctrl held, too.
  c.comp.enterEmTudo = true;
  // A confirmed delete runs under the hourglass.
  c.comp.ampulhetaAoEliminar = true;
  // A list position stored as nothing chosen is told as any other no item has.
  c.textos.avisaSemEscolha = true;
  semEscrita(c);
  c.tituloFicha = QStringLiteral("Tabela de IRS");
  c.larguraMinima = 10545;
  c.alturaMinima = 7830;
  c.codigoLista = coluna("CodTab", "Código", 950, "Identificação da Tabela de I.R.S.", "Código : ");
  TabelaReferencia::Designacao(c) =
      coluna("DescTab", "Designação da Tabela IRS", 5350, "Designação da Tabela de I.R.S.",
             "Designação da Tabela de I.R.S.: ", "Designação N/ Definida");
  c.codigoLista.headerAlignment = TabelaReferencia::Designacao(c).headerAlignment = GridAlignment::Left;
  TabelaReferencia::Designacao(c).wrapLines = 6;
  // A designation of up to 120 characters: shortened where the card has not the room, whole in its tip.
  c.ficha.campos[0].encurta = true;
  // The stamps (the registration block and the list's last columns) under this list's own captions.
  QVector<GridColumn> carimbos = c.colunasExtra;
  for (GridColumn &g : carimbos) {
    if (g.key == QLatin1String("ControloUser"))
      g.width = 750;
    if (g.key == QLatin1String("ControloData")) {
      g.caption = QStringLiteral("Últ. Alteração");
      g.width = 1100;
    }
  }
  c.colunasExtra = colunasLista() << carimbos;
  c.mudancaCodigo = MudancaCodigo::Ninguem;     // the codes of the official tables never change
  c.colunaOrdemLista = QStringLiteral("IdTab"); // the tables in the order of their file
  c.colunaIdLista = colunaGrelha(QStringLiteral("IdTab"), QStringLiteral("Ordem"), 500);
  c.colunaIdLista->visible = false;
  ficha(c.ficha, d.pastaPrincipal);
  c.preparaJanela += preparaJanela;
  c.comandosBarra = {
      {QStringLiteral("LISTA"), QStringLiteral("IMPORTAR"), QStringLiteral("Importar Tabelas de IRS"), AbreImportacao}};
  return c;
}

void Regista() {
  RegistaJanela(Classe2023, [] { return Configuracao(true); });
  RegistaJanela(Classe, [] { return Configuracao(false); });
}

} // namespace frmTabIRS2023
