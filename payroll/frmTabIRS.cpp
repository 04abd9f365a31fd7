#include "frmTabIRS.h"

#include "LinhasTabIRSFolha.h"
#include "RegrasTabelaIRS.h"
#include "TabelasIRSSchema.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/ConstrutorFicha.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/JanelaPrincipal.h"
#include "forms/RecordStore.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "frmImportaFolha.h"
#include "frmImportarIRS.h"
#include "platform/grid/LayoutGrid.h"
#include "shell/Cls2004Ano.h"
#include "shell/cls2004UserGab.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>

namespace frmTabIRS {

int AnoDeTrabalho() {
  const int ano = Cls2004Ano::atual().Ano().toInt();
  return ano > 0 ? ano : Sessao::atual().DataTrabalho.year();
}

namespace {

const QString kTitulo = QStringLiteral("Tabelas de IRS");

// The list: code, name, holders and the layer's stamps under this window's captions.
void listaDeclarada(RecordWindowConfig &c) {
  c.codigoLista =
      colunaGrelha({}, QStringLiteral("Código"), 950, QStringLiteral("Código de Identificação da Tabela de I.R.S."),
                   QStringLiteral("Código : "));
  TabelaReferencia::Designacao(c) = colunaGrelha(
      QStringLiteral("DescTabIRS"), QStringLiteral("Nome"), 5350, QStringLiteral("Designação da Tabela de I.R.S."),
      QStringLiteral("Designação da Tabela de I.R.S.: "), QStringLiteral("Designação N/ Definida"));
  GridColumn titulares = colunaGrelha(QStringLiteral("NumTitulaIRS"), QStringLiteral("Titulares"), 700,
                                      QStringLiteral("Número de Titulares da Tabela de I.R.S."),
                                      QStringLiteral("Número de Titulares da Tabela de I.R.S.: "),
                                      QStringLiteral("Número de Titulares N/ Definida"));
  titulares.textAlignment = GridAlignment::Right;
  titulares.valueType = GridValueType::Number;
  titulares.format = QStringLiteral("##; ; ");
  c.colunasExtra.prepend(titulares);
  for (GridColumn &g : c.colunasExtra) {
    if (g.key == QLatin1String("ControloUser"))
      g.width = 750;
    if (g.key == QLatin1String("ControloData")) {
      g.caption = QStringLiteral("Últ. Alteração");
      g.width = 1100;
    }
    if (g.key != QLatin1String("ControloUser") && g.key != QLatin1String("NumTitulaIRS"))
      g.textAlignment = GridAlignment::Centre;
  }
}

// The limit in the working year's money format, shown even when zero; the
// rates in its value format, a zero (or a negative) as a blank cell.
QVector<GridColumn> colunasLinhas() {
  const Cls2004Ano &ano = Cls2004Ano::atual();
  const QString moeda = ano.FormatoMoedaMostrado();
  const QString taxa = (ano.FormatoValores().trimmed().isEmpty() ? QStringLiteral("#,##0.000") : ano.FormatoValores()) +
                       QStringLiteral("; ; ");
  QVector<GridColumn> r{colunaGrelha(QStringLiteral("IdLinhaTabIRS")), colunaGrelha(QStringLiteral("NumLinhaIRS"))};
  r << colunaGrelha(QStringLiteral("LimiteRemunIRS"), QStringLiteral("Valor (€)"), 1200,
                    QStringLiteral("Limite para determinar Taxa"));
  for (int k = 0; k <= 5; ++k)
    r << colunaGrelha(QStringLiteral("Dep%1IRS").arg(k),
                      k == 5 ? QStringLiteral("5 Dep.ou +") : QStringLiteral("%1 Dep.").arg(k), 950,
                      QStringLiteral("Limite para determinar Taxa"));
  for (int i = 2; i < r.size(); ++i) {
    r[i].valueType = GridValueType::Number;
    r[i].format = i == 2 ? moeda : taxa;
    r[i].textAlignment = GridAlignment::Right;
  }
  GridColumn user =
      colunaGrelha(QStringLiteral("ControloUser"), QStringLiteral("User"), 950,
                   QStringLiteral("Utilizador que realizou a última alteração"), QStringLiteral("Utilizador: "));
  GridColumn data = colunaGrelha(QStringLiteral("ControloData"), QStringLiteral("Últ. Alteração"), 1200,
                                 QStringLiteral("Data da última alteração"), QStringLiteral("Última Alteração: "));
  GridColumn registo = colunaGrelha(QStringLiteral("Registo"), QStringLiteral("Data da Criação do Registo"), 1200,
                                    QStringLiteral("Data da abertura do registo"), QStringLiteral("Abertura: "));
  user.textAlignment = GridAlignment::Left;
  data.textAlignment = registo.textAlignment = GridAlignment::Centre;
  // The stamps shown as stored.
  user.visible = data.visible = registo.visible = false;
  r << user << data << registo;
  return r;
}

// The card's tabs after the rates.
constexpr int kPastaSobretaxa = 1;

// The surtax bands of 2016 and 2017 beside the tables: texts only, no
// computation reads them. Row 4 is covered in 2017. The panel keeps its labels.
class Sobretaxa : public QGroupBox {
public:
  QLabel *valor[5] = {}, *taxa[5] = {};
  using QGroupBox::QGroupBox;
};

void criaSobretaxa(RecordWindow &w, QWidget *pagina, int ano) {
  auto *v = new QVBoxLayout(pagina);
  auto *quadro = new Sobretaxa(pagina);
  quadro->setObjectName(QStringLiteral("frTaxas"));
  auto *g = new QGridLayout(quadro);
  g->addWidget(new QLabel(QStringLiteral("Remuneração mensal bruta (euros)"), quadro), 0, 0);
  g->addWidget(new QLabel(QStringLiteral("   Sobretaxa"), quadro), 0, 1);
  const char *const valores[] = {"Até 801", "Até 1683", "Até 801", "Até 801", "Até 801"};
  const char *const taxas[] = {"0 %", "1 %", "1.75 %", "3 %", "3,5 %"};
  for (int i = 0; i < 5; ++i) {
    auto *valor = quadro->valor[i] = new QLabel(QString::fromUtf8(valores[i]), quadro);
    valor->setObjectName(QStringLiteral("lblValor_%1").arg(i));
    auto *taxa = quadro->taxa[i] = new QLabel(QString::fromUtf8(taxas[i]), quadro);
    taxa->setObjectName(QStringLiteral("lblTX_%1").arg(i));
    g->addWidget(valor, 2 * i + 2, 0);
    g->addWidget(taxa, 2 * i + 2, 1);
    auto *risco = new QFrame(quadro);
    risco->setFrameShape(QFrame::HLine);
    if (i == 3)
      risco->setObjectName(QStringLiteral("lblRisco"));
    if (i < 4)
      g->addWidget(risco, 2 * i + 3, 0, 1, 2);
  }
  // The cover over the last row, in the frame's own colour.
  auto *tapa = new QFrame(quadro);
  tapa->setObjectName(QStringLiteral("frTapa"));
  tapa->setAutoFillBackground(true);
  g->addWidget(tapa, 10, 0, 1, 2);
  tapa->setVisible(ano == 2017);
  g->setRowStretch(11, 1);
  v->addWidget(quadro);
  v->addStretch();
  w.Pastas()->setTabVisible(kPastaSobretaxa, ano == 2016 || ano == 2017);
}

// Ctrl alone with the right button on the caption "Taxas de IRS" starts the
// spreadsheet import; any other click there does nothing.
class GestoFolha : public QObject {
public:
  explicit GestoFolha(RecordWindow &w) : QObject(&w), m_janela(w) {}

protected:
  bool eventFilter(QObject *obj, QEvent *e) override {
    auto *quadro = qobject_cast<QGroupBox *>(obj);
    if (!quadro || e->type() != QEvent::MouseButtonPress)
      return false;
    auto *m = static_cast<QMouseEvent *>(e);
    if (m->button() != Qt::RightButton || m->modifiers() != Qt::ControlModifier ||
        m->position().y() >= quadro->contentsRect().top())
      return false;
    ImportaFolha(m_janela);
    return true;
  }

private:
  RecordWindow &m_janela;
};

} // namespace

void MostraSobretaxa(RecordWindow &w, int id, int ano) {
  static const char *const altos2016[] = {"Até 1.205,00", "Até 2.888,00", "Até 6.280,00", "Até 10.282,00",
                                          "Superior a 10.282,00"};
  static const char *const outros2016[] = {"Até 801,00", "Até 1.683,00", "Até 3.504,00", "Até 5.786,00",
                                           "Superior a 5.786,00"};
  static const char *const altos2017[] = {"Até 2.925,00", "Até 6.361,00", "Até 10.416,00", "Superior a 10.416,00"};
  static const char *const outros2017[] = {"Até 1.705,00", "Até 3.094,00", "Até 5.862,00", "Superior a 5.862,00"};
  static const char *const taxas2017[] = {"-", "1.75% (Jun)", "3.0% (Nov)", "3.5% (Nov)"};
  const bool alta = id == 7 || id == 10 || id == 14 || id == 17 || id == 20;
  const Sobretaxa *painel = w.Parte<Sobretaxa>();
  if (!painel)
    return;
  const auto valor = [painel](int i) { return painel->valor[i]; };
  const auto taxa = [painel](int i) { return painel->taxa[i]; };
  for (int i = 0; i < 5; ++i) {
    if (ano == 2016) {
      valor(i)->setText(QString::fromUtf8(alta ? altos2016[i] : outros2016[i]));
    } else if (ano == 2017) {
      // Row 4 lies under the cover: left as it was.
      if (i < 4) {
        valor(i)->setText(QString::fromUtf8(alta ? altos2017[i] : outros2017[i]));
        taxa(i)->setText(QString::fromUtf8(taxas2017[i]));
      }
    } else {
      valor(i)->clear();
    }
  }
}

void ImportaAnual(RecordWindow &w) {
  if (!w.Ligacao())
    return;
  // Modal over the main window, as from the check after log-in.
  frmImportarIRS::Abre(*w.Ligacao(), JanelaPrincipal::atual());
  w.CarregaLista(true);
}

void ImportaFolha(RecordWindow &w) {
  const QString titulo = w.Config().titulo;
  if (!TabelaReferencia::PodeEscrever(w.Config())) {
    CV2004RotinasBase::Mensagem(RecordStore::TextoSemDireito(), titulo, 2, 0, &w);
    return;
  }
  if (w.Botao(0)->isEnabled() || w.IdRegisto().toInt() <= 0) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Tem de Gravar o registo para poder importar dados"),
                                RecordWindow::TituloSoSupervisores(), 1, 0, &w); // under the maker's name
    return;
  }
  QString nome, tituloFicheiro, filtro = QStringLiteral("Folhas de cálculo (*.xlsx;*.ods;*.csv)|*.xlsx;*.ods;*.csv");
  bool soLeitura = false;
  int indice = 1, opcoesDialogo = 0;
  if (!CV2004CommonDlg::DialogoAbrir(nome, tituloFicheiro, true, false, soLeitura, true, filtro, indice, QString(),
                                     QStringLiteral("Importar Linhas de Folha de Cálculo"), QStringLiteral("xlsx"), &w,
                                     opcoesDialogo))
    return;
  // Where the lines are in the sheet; nothing is written while it is asked.
  LinhasTabIRSFolha::Opcoes opcoes;
  {
    frmImportaFolha dialogo(nome, &w);
    dialogo.exec();
    if (!dialogo.Resposta())
      return;
    opcoes = dialogo.Opcoes();
  }
  DbConnection *cn = w.Ligacao();
  if (!cn)
    return;
  QString erro;
  int n = 0;
  if (!LinhasTabIRSFolha::Importa(*cn, w.IdRegisto().toInt(), AnoDeTrabalho(), nome, opcoes,
                                  cls2004UserGab::atual().Codigo(), erro, &n, *Sessao::atual().relogio)) {
    CV2004RotinasBase::Mensagem(erro, titulo, 4, 0, &w);
    return;
  }
  // The card read again as when its code is typed: the focus in the designation.
  w.RelerRegistoActual();
  if (QWidget *designacao = w.ControloFicha(0))
    designacao->setFocus();
}

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia d;
  d.tabela = QStringLiteral("TabelaIRS");
  d.colunaId = QStringLiteral("IdTabIRS");
  d.colunaCodigo = QStringLiteral("CodTabIRS");
  d.colunaNome = QStringLiteral("DescTabIRS");
  d.titulo = kTitulo;
  d.tituloLista = QStringLiteral("Lista das Tabelas de IRS");
  d.formVistas = 6016;
  d.direito = DireitoTabelas;
  d.ligacao = Sessao::atual().LigacaoAno;
  d.pastaPrincipal = QStringLiteral("&Taxas");
  d.legendaGeral = QStringLiteral("Taxas");
  d.janelaPadrao = true;
  d.gruposSemLinhas = true;
  d.colunasSemSql = true;
  d.carimbosAcima = true;
  d.carimbosSemFoco = true; // the registration block's stamps are read, not visited
  // A new card dates its stamps in the system's short form, and the band across them marks it.
  d.carimbosNovoDataSistema = d.rotuloInfoReg = true;
  LinhasReferencia &l = d.linhas;
  l.legenda = QStringLiteral("Taxas de IRS");
  l.formVistas = 6018;
  l.sql = QStringLiteral("SELECT IdLinhaTabIRS, NumLinhaIRS, LimiteRemunIRS, Dep0IRS, Dep1IRS, Dep2IRS, Dep3IRS, "
                         "Dep4IRS, Dep5IRS, ControloUser, ControloData, Registo FROM LinhasTabIRS");
  l.condicao = QStringLiteral("IdTabIRS = ?");
  l.colunaLigacao = QStringLiteral("IdTabIRS");
  // The lines the table reads: through Proc2018 when it is mapped (what the withholding reads too).
  l.valorLigacao = [](RecordWindow &w, const QSqlRecord &linha) -> QVariant {
    const int id = linha.value(QStringLiteral("IdTabIRS")).toInt();
    return w.Ligacao() ? LinhasTabIRSFolha::IdLinhas(*w.Ligacao(), id, AnoDeTrabalho()) : id;
  };
  l.colunas = colunasLinhas();
  l.ordem = QStringLiteral("LimiteRemunIRS");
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
  // A save of a record already listed only moves the list to it; a new one reads the list again.
  c.comp.listaSoAposNovo = true;
  // Gravar on the blank card a delete left is an update of the key 0: "Registo não encontrado ao actualizar."
  c.comp.fichaLimpaGravaPelaChave = true;
  c.tituloFicha = QStringLiteral("Dados da Tabela de IRS");
  c.larguraMinima = 10545;
  c.alturaMinima = 7830;
  c.mudancaCodigo = MudancaCodigo::Ninguem; // the codes of these tables never change once saved
  listaDeclarada(c);
  c.cabecalho1Lista = kTitulo;
  // Above the tabs: the holders and the record's information, with the code and the designation.
  c.ficha.inteiro("NumTitulaIRS", "Titulares :", acima(1)).nome("EcrValor_1");
  // The table the delete takes is found by its key: one code may name several.
  // The rates' grid keeps its frame and caption "Taxas de IRS" on a tab that holds no field.
  for (DetalheFicha &f : c.detalhes)
    if (f.nome == QLatin1String("GridLinha"))
      f.sempreEmQuadro = true;
  c.podeEliminar = [](DbConnection &cn, const ContextoRegisto &ctx, const QString &codigo, QString &motivo) {
    return RegrasTabelaIRS::PodeEliminar(cn, ctx.idEliminar, codigo, motivo);
  };
  TabelaReferencia::TextosTabela(c);
  c.passosEliminacao = {[](DbConnection &cn, const ContextoRegisto &ctx, const QString &codigo, QString &erro) {
    return RegrasTabelaIRS::EliminaLinhas(cn, ctx.idEliminar, codigo, AnoDeTrabalho(), erro);
  }};
  // The lines from a sheet come only by the gesture on the rates' caption.
  c.comandosBarra = {
      {QStringLiteral("LISTA"), QStringLiteral("IMPORTAR"), QStringLiteral("Importar Tabelas de IRS"), ImportaAnual}};
  c.ficha.pastas << QStringLiteral("SobreTaxa") << QStringLiteral("Funcionários");
  // The employees whose table is the one on the card, read when their tab shows.
  DetalheFicha f = TabelaReferencia::Funcionarios(QStringLiteral("IdTabIRS"), 6017, QStringLiteral("Funcionários"));
  f.lerAoMostrar = true;
  c.detalhes << f;
  const int ano = AnoDeTrabalho();
  c.preparaJanela += [ano](RecordWindow &w) {
    criaSobretaxa(w, ConstrutorFicha::Pagina(w.Ficha(), w.Config().ficha, kPastaSobretaxa), ano);
    // Ctrl with the right button on the rates' caption: the lines from a sheet.
    if (GrelhaDetalhe *linhas = w.Detalhe(0))
      linhas->Grelha()->parentWidget()->installEventFilter(new GestoFolha(w));
  };
  c.carregaFicha += [ano](RecordWindow &w, const QSqlRecord &linha) {
    MostraSobretaxa(w, linha.value(QStringLiteral("IdTabIRS")).toInt(), ano);
  };
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTabIRS
