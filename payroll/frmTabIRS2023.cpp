#include "frmTabIRS2023.h"

#include "ConfigBase.h"
#include "TabelasIRS.h"
#include "TabelasIRSSchema.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "frmImportarIRS2S.h"
#include "platform/db/DbConnection.h"
#include "shell/Cls2004Ano.h"
#include "shell/ConstrutorFicha.h"
#include "shell/RecordStore.h"
#include "shell/RecordWindow.h"
#include "shell/RegistoJanelas.h"
#include "shell/TabelaReferencia.h"
#include "shell/cls2004UserGab.h"

#include <QLineEdit>
#include <QPlainTextEdit>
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
  GridColumn c = coluna(chave, legenda, largura, descricao, prefixo, "N/D");
  c.valueType = GridValueType::Integer;
  c.valueList.add(0, QStringLiteral("Não"));
  c.valueList.add(1, QStringLiteral("Sim"));
  c.textAlignment = GridAlignment::Centre;
  return c;
}

QVector<GridColumn> colunasLista() {
  GridColumn casado = coluna("Casado", "Situação", 1800, "Casado/Não casado", "Situacao", "N/D");
  casado.valueType = GridValueType::Integer;
  casado.valueList.add(0, QStringLiteral("Não Casado"));
  casado.valueList.add(1, QStringLiteral("Casado"));
  casado.valueList.add(2, QStringLiteral("Não Casado/Casado "));
  casado.textAlignment = GridAlignment::Centre;
  GridColumn titulares = coluna("Titulares", "Titulares", 1000, "Número de Titulares", "Número de Titulares:", "N/D");
  titulares.textAlignment = GridAlignment::Centre;
  QVector<GridColumn> r{
      coluna("IdTab", "Ordem", 0, ""),
      coluna("NTab", "", 0, ""),
      coluna("CodTab", "Código", 950, "Identificação da Tabela de I.R.S.", "Código : "),
      coluna("DescTab", "Designação da Tabela IRS", 5350, "Designação da Tabela de I.R.S.",
             "Designação da Tabela de I.R.S.: ", "Designação N/ Definida"),
      casado,
      titulares,
      simNao("Dependentes", "Dependentes", 1100, "Dependentes (Sim/Não)", "Dependentes:"),
      simNao("Pensionista", "Pensionista", 800, "Pensionista (Sim/Não)", "Pensionista: "),
      simNao("Deficiente", "Deficiente", 800, "Deficiente (Sim/Não)", "Deficiente: "),
      simNao("FArmadas", "FArmadas", 800, "FArmadas (Sim/Não)", "FArmadas: "),
      coluna("Registo", "Registo", 950, "Data de Registo", "Registo: "),
      coluna("ControloUser", "Utilizador", 750, "Utilizador que realizou a última alteração", "Utilizador: "),
      coluna("ControloData", "Últ. Alteração", 1100, "Data da última alteração", "Última Alteração: ")};
  for (int i = 0; i < r.size(); ++i)
    r[i].position = i;
  r[11].visible = r[12].visible = false;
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
      coluna("ControloUser", "User", 0, "Utilizador que realizou a última alteração", "Utilizador: "),
      coluna("ControloData", "Últ. Alteração", 0, "Data da última alteração", "Última Alteração: "),
      coluna("Registo", "Data da Criação do Registo", 0, "Data da abertura do registo", "Abertura: ")};
  r[3].format = r[6].format = taxa;
  for (int i = 0; i < r.size(); ++i)
    r[i].position = i;
  return r;
}

// The bracket lines with the deduction as one text, in the engine's own
// number formatting.
QString sqlLinhas(DbEngine motor) {
  const bool pg = motor == DbEngine::PostgreSQL;
  const auto numero = [pg](const char *coluna, int decimais) {
    const QString c = QString::fromLatin1(coluna);
    return pg ? QStringLiteral("to_char(%1, 'FM999999999990.%2')").arg(c, QString(decimais, QLatin1Char('0')))
              : QStringLiteral("printf('%.%1f', %2)").arg(decimais).arg(c);
  };
  return QStringLiteral("SELECT L.IdTabLin, L.IdTab, L.RemMes, L.TxMM, CASE WHEN COALESCE(L.Factor, 0) = 0 THEN %1 "
                        "ELSE %2 || '% x ' || %3 || ' x ( ' || %4 || '  - R ) ' END AS FPAbate, L.PDependente, "
                        "L.TxMaxEf, L.Registo, L.ControloUser, L.ControloData FROM Proc2023 AS P "
                        "INNER JOIN IRSDetail AS L ON P.Id2 = L.IdTab")
      .arg(numero("COALESCE(L.PAbater, 0)", 2), numero("L.TxMM", 2), numero("L.Factor", 3), numero("L.Limite", 2));
}

FichaDeclarada &ficha(FichaDeclarada &f, const QString &taxas) {
  using T = CampoFicha::Tipo;
  const QString info = QStringLiteral("Informações Gerais");
  f.pastas << info;
  f.poe(T::Lista, QStringLiteral("EcrList_1"), "Casado", " Situação", taxas, 0).itens = {
      QStringLiteral("Não Casado"), QStringLiteral("Casado"), QStringLiteral("Não Casado/Casado ")};
  f.poe(T::Inteiro, QStringLiteral("EcrValor_1"), "Titulares", " Titulares", taxas, 0, 1);
  const char *flags[][2] = {
      {"Pensionista", "Pensionista"}, {"Deficiente", "Deficiente"}, {"FArmadas", "FA"}, {"Dependentes", "Dependentes"}};
  for (int i = 0; i < 4; ++i)
    f.poe(T::Caixa, QStringLiteral("EcrFlag_%1").arg(i + 1), flags[i][0], flags[i][1], taxas, 1, i);
  return f;
}

void preparaJanela(RecordWindow &w) {
  w.Codigo()->setMaxLength(10);
  if (DbConnection *cn = w.Ligacao())
    w.setProperty("SqlLinhas", sqlLinhas(cn->engine()));
  // The notes of the amounts the tables leave to the employer.
  if (QWidget *pagina = ConstrutorFicha::Pagina(w.Ficha(), w.Config().ficha, 1)) {
    QLayout *l = pagina->layout() ? pagina->layout() : new QVBoxLayout(pagina);
    const QString textos[] = {TextoInformacoes(), TextoIRSJovem(ConfigBase::instancia())};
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
  frmImportarIRS2S d(cn, anoDeTrabalho(), caminho, &w);
  d.exec();
  w.CarregaLista(true);
}

void Importa(RecordWindow &w) {
  const QString titulo = w.Config().titulo;
  if (!TabelaReferencia::PodeEscrever(w.Config())) {
    CV2004RotinasBase::Mensagem(RecordStore::TextoSemDireito(), titulo, 2, 0, &w);
    return;
  }
  DbConnection *cn = w.Ligacao();
  QString caminho;
  if (!cn || !escolheFicheiro(w, caminho))
    return;
  QString erro;
  int edicoes = 0;
  if (!TabelasIRS::ImportaFicheiro(*cn, caminho, anoDeTrabalho(), cls2004UserGab::atual().Codigo(), erro, &edicoes)) {
    CV2004RotinasBase::Mensagem(erro, titulo, 4, 0, &w);
    return;
  }
  CV2004RotinasBase::Mensagem(QStringLiteral("Tabelas de IRS importadas: %1 edição(ões).").arg(edicoes), titulo, 1, 0,
                              &w);
  w.CarregaLista(true);
}

RecordWindowConfig Configuracao(bool segundoSemestre2023) {
  TabelasIRSSchema::registerSchema();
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
  d.carimbos = false;
  d.pastaPrincipal = QStringLiteral("&Taxas");
  d.soConsulta = true;
  LinhasReferencia &l = d.linhas;
  l.legenda = QStringLiteral("Taxas de IRS");
  l.formVistas = 6118;
  // Replaced by the engine's own text when the window has its connection.
  l.sql = sqlLinhas(DbEngine::SQLite);
  l.condicao = QStringLiteral("P.Id1 = ?");
  l.colunaLigacao = QStringLiteral("NTab");
  l.colunas = colunasLinhas();
  l.ordem = QStringLiteral("RemMes");
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  c.tituloFicha = QStringLiteral("Tabela de IRS");
  c.larguraMinima = 10545;
  c.alturaMinima = 7830;
  c.colunasLista = colunasLista();
  ficha(c.ficha, d.pastaPrincipal);
  c.preparaJanela = TabelaReferencia::Encadeia(c.preparaJanela, std::function<void(RecordWindow &)>(preparaJanela));
  c.comandosBarra = {
      {QStringLiteral("LISTA"), QStringLiteral("IMPORTAR"), QStringLiteral("Importar Tabelas de IRS"), AbreImportacao}};
  return c;
}

void Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe2023),
                          [](QWidget *pai) -> QWidget * { return new RecordWindow(Configuracao(true), pai); });
  RegistoJanelas::regista(QString::fromLatin1(Classe),
                          [](QWidget *pai) -> QWidget * { return new RecordWindow(Configuracao(false), pai); });
}

} // namespace frmTabIRS2023
