#include "frmTabIRS.h"

#include "LinhasTabIRSFolha.h"
#include "RegrasTabelaIRS.h"
#include "TabelasIRSSchema.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "frmImportaFolha.h"
#include "frmImportarIRS.h"
#include "frmTabIRS2023.h"
#include "platform/grid/LayoutGrid.h"
#include "shell/Cls2004Ano.h"
#include "shell/ConstrutorFicha.h"
#include "shell/GrelhaDetalhe.h"
#include "shell/RecordStore.h"
#include "shell/RecordWindow.h"
#include "shell/RegistoJanelas.h"
#include "shell/TabelaReferencia.h"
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

QVector<GridColumn> colunasLista() {
  QVector<GridColumn> r{
      colunaGrelha(QStringLiteral("IdTabIRS")),
      colunaGrelha(QStringLiteral("CodTabIRS"), QStringLiteral("Código"), 950,
                   QStringLiteral("Código de Identificação da Tabela de I.R.S."), QStringLiteral("Código : ")),
      colunaGrelha(QStringLiteral("DescTabIRS"), QStringLiteral("Nome"), 5350,
                   QStringLiteral("Designação da Tabela de I.R.S."), QStringLiteral("Designação da Tabela de I.R.S.: "),
                   QStringLiteral("Designação N/ Definida")),
      colunaGrelha(QStringLiteral("NumTitulaIRS"), QStringLiteral("Titulares"), 700,
                   QStringLiteral("Número de Titulares da Tabela de I.R.S."),
                   QStringLiteral("Número de Titulares da Tabela de I.R.S.: "),
                   QStringLiteral("Número de Titulares N/ Definida")),
      colunaGrelha(QStringLiteral("Registo"), QStringLiteral("Registo"), 950, QStringLiteral("Data de Registo"),
                   QStringLiteral("Registo: ")),
      colunaGrelha(QStringLiteral("ControloUser"), QStringLiteral("Utilizador"), 750,
                   QStringLiteral("Utilizador que realizou a última alteração"), QStringLiteral("Utilizador: ")),
      colunaGrelha(QStringLiteral("ControloData"), QStringLiteral("Últ. Alteração"), 1100,
                   QStringLiteral("Data da última alteração"), QStringLiteral("Última Alteração: "))};
  r[1].textAlignment = r[2].textAlignment = r[5].textAlignment = GridAlignment::Left;
  r[3].textAlignment = GridAlignment::Right;
  r[3].valueType = GridValueType::Number;
  r[3].format = QStringLiteral("##; ; ");
  r[4].textAlignment = r[6].textAlignment = GridAlignment::Centre;
  r[5].visible = r[6].visible = false;
  for (int i = 0; i < r.size(); ++i)
    r[i].position = i;
  return r;
}

// The rates show a zero as a blank cell; the limit shows it as zero.
QVector<GridColumn> colunasLinhas() {
  QVector<GridColumn> r{colunaGrelha(QStringLiteral("IdLinhaTabIRS")), colunaGrelha(QStringLiteral("IdTabIRS"))};
  r << colunaGrelha(QStringLiteral("LimiteRemunIRS"), QStringLiteral("Valor (€)"), 1200,
                    QStringLiteral("Limite para determinar Taxa"));
  for (int k = 0; k <= 5; ++k)
    r << colunaGrelha(QStringLiteral("Dep%1IRS").arg(k),
                      k == 5 ? QStringLiteral("5 Dep.ou +") : QStringLiteral("%1 Dep.").arg(k), 950,
                      QStringLiteral("Limite para determinar Taxa"));
  for (int i = 2; i < r.size(); ++i) {
    r[i].valueType = GridValueType::Number;
    r[i].format = i == 2 ? QStringLiteral("#,##0.00") : QStringLiteral("#,##0.00; ; ");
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
  user.visible = data.visible = registo.visible = false;
  r << user << data << registo;
  for (int i = 0; i < r.size(); ++i)
    r[i].position = i;
  return r;
}

// The card's tabs after the rates.
constexpr int kPastaSobretaxa = 1;
constexpr int kPastaFuncionarios = 2;

QTabWidget *pastas(const RecordWindow &w) {
  return w.Campo<QTabWidget>(QStringLiteral("EcrTab"));
}

GrelhaDetalhe *funcionarios(const RecordWindow &w) {
  return w.findChild<GrelhaDetalhe *>(QStringLiteral("ListaFuncionarios"));
}

QVector<GridColumn> colunasFuncionarios() {
  QVector<GridColumn> r{colunaGrelha(QStringLiteral("NumPessoa"), QStringLiteral("Nº"), 950,
                                     QStringLiteral("Número do Funcionário"), QStringLiteral("Nº: ")),
                        colunaGrelha(QStringLiteral("NomePessoa"), QStringLiteral("Nome do Funcionário"), 4000,
                                     QStringLiteral("Nome do Funcionário"), QStringLiteral("Nome: ")),
                        colunaGrelha(QStringLiteral("DescStatus"), QStringLiteral("Situação"), 1900,
                                     QStringLiteral("Situação do Funcionário"), QStringLiteral("Situação: ")),
                        colunaGrelha(QStringLiteral("CodStatus"), QStringLiteral("Cod.St."), 0,
                                     QStringLiteral("Código da Situação do Funcionário"),
                                     QStringLiteral("Cod.Situação: "))};
  r[0].textAlignment = GridAlignment::Centre;
  for (int i = 0; i < r.size(); ++i)
    r[i].position = i;
  return r;
}

// The employees whose table is the one on the card (none for a new card).
void carregaFuncionarios(RecordWindow &w, bool aplicaVista) {
  GrelhaDetalhe *g = funcionarios(w);
  if (!g || !w.Ligacao())
    return;
  w.setProperty("FuncionariosLidos", true);
  const QVariant id = w.IdRegisto();
  QString erro;
  QApplication::setOverrideCursor(Qt::WaitCursor);
  const bool ok = g->Carrega(QStringLiteral("SELECT NumPessoa, NomePessoa, CodStatus, DescStatus FROM Funcionario AS F "
                                            "LEFT JOIN Status AS S ON F.IdStatus = S.IdStatus"),
                             QStringLiteral("IdTabIRS = ?"), {id.isNull() ? -1 : id.toInt()}, aplicaVista, &erro);
  QApplication::restoreOverrideCursor();
  if (!ok) {
    QString m = QStringLiteral("FALHA AO PREPARAR LISTA DE DETALHES");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
  }
}

// The tab "Funcionários": its grid with its own saved views, read when the tab is shown.
void criaFuncionarios(RecordWindow &w, QWidget *pagina) {
  auto *v = new QVBoxLayout(pagina);
  auto *grelha = new LayoutGrid(pagina);
  grelha->setObjectName(QStringLiteral("GridEX1"));
  grelha->setColumns(colunasFuncionarios());
  grelha->setIdleFetch(false);
  v->addWidget(grelha);
  auto *vistas = new QComboBox(pagina);
  vistas->setObjectName(QStringLiteral("cbViewsLST"));
  vistas->setVisible(false);
  auto *g = new GrelhaDetalhe(grelha, vistas, 6017, &w);
  g->setObjectName(QStringLiteral("ListaFuncionarios"));
  g->titulo = w.Config().titulo;
  g->setLigacao(w.Ligacao(), w.Config().ligacao.isEmpty() ? Sessao::atual().LigacaoPrincipal : w.Config().ligacao);
  g->apresentacao = [](LayoutGrid &grelha) {
    grelha.setViewMode(GridViewMode::Table);
    grelha.clearGroups();
    grelha.clearSortKeys();
  };
  g->recarrega = [&w](bool aplicaVista) { carregaFuncionarios(w, aplicaVista); };
  g->AbreVistas();
  QObject::connect(pastas(w), &QTabWidget::currentChanged, &w, [&w](int i) {
    if (i == kPastaFuncionarios && !w.property("FuncionariosLidos").toBool())
      carregaFuncionarios(w, false);
  });
}

// The surtax bands of 2016 and 2017 beside the tables: texts only, no
// computation reads them. Row 4 is covered in 2017.
void criaSobretaxa(RecordWindow &w, QWidget *pagina, int ano) {
  auto *v = new QVBoxLayout(pagina);
  auto *quadro = new QGroupBox(pagina);
  quadro->setObjectName(QStringLiteral("frTaxas"));
  auto *g = new QGridLayout(quadro);
  g->addWidget(new QLabel(QStringLiteral("Remuneração mensal bruta (euros)"), quadro), 0, 0);
  g->addWidget(new QLabel(QStringLiteral("   Sobretaxa"), quadro), 0, 1);
  const char *const valores[] = {"Até 801", "Até 1683", "Até 801", "Até 801", "Até 801"};
  const char *const taxas[] = {"0 %", "1 %", "1.75 %", "3 %", "3,5 %"};
  for (int i = 0; i < 5; ++i) {
    auto *valor = new QLabel(QString::fromUtf8(valores[i]), quadro);
    valor->setObjectName(QStringLiteral("lblValor_%1").arg(i));
    auto *taxa = new QLabel(QString::fromUtf8(taxas[i]), quadro);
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
  pastas(w)->setTabVisible(kPastaSobretaxa, ano == 2016 || ano == 2017);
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
  const auto valor = [&w](int i) { return w.Campo<QLabel>(QStringLiteral("lblValor_%1").arg(i)); };
  const auto taxa = [&w](int i) { return w.Campo<QLabel>(QStringLiteral("lblTX_%1").arg(i)); };
  if (!valor(0))
    return;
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

void Imprime(RecordWindow &w, bool directo) {
  const QString chave = directo ? QStringLiteral("IMPRIMIR") : QStringLiteral("PREVIEW");
  if (!w.FichaVisivel()) {
    w.Lista()->Ferramenta(chave);
    return;
  }
  // On the card: the rates on their tab, the employees on any other.
  GrelhaDetalhe *g = pastas(w)->currentIndex() == 0 ? TabelaReferencia::Linhas(w) : funcionarios(w);
  if (!g)
    return;
  if (g == funcionarios(w) && !w.property("FuncionariosLidos").toBool())
    carregaFuncionarios(w, false);
  auto &p = g->Grelha()->printSettings();
  p.header1 = w.Codigo()->text().trimmed() + QStringLiteral(" -  ") + w.Texto(0)->text().trimmed();
  p.header3 = kTitulo;
  g->Ferramenta(chave);
}

namespace {

void botoesFicha(RecordWindow &w) {
  if (!w.FichaVisivel())
    return;
  for (const char *k : {"PREVIEW", "IMPRIMIR", "REFRESCAR"})
    if (QAction *a = w.Tecla(QString::fromLatin1(k)))
      a->setEnabled(w.Modo() == 3);
}

// REFRESCAR on the card reads again the rates or the employees, whichever tab shows.
bool refrescaFicha(RecordWindow &w, const QString &chave) {
  if (chave != QLatin1String("REFRESCAR") || !w.FichaVisivel())
    return false;
  if (pastas(w)->currentIndex() == 0)
    TabelaReferencia::CarregaLinhas(w, false);
  else
    carregaFuncionarios(w, false);
  return true;
}

} // namespace

void ImportaAnual(RecordWindow &w) {
  if (!w.Ligacao())
    return;
  frmImportarIRS::Abre(*w.Ligacao(), &w);
  w.CarregaLista(true);
}

void ImportaFolha(RecordWindow &w) {
  const QString titulo = w.Config().titulo;
  if (!TabelaReferencia::PodeEscrever(w.Config())) {
    CV2004RotinasBase::Mensagem(RecordStore::TextoSemDireito(), titulo, 2, 0, &w);
    return;
  }
  if (w.Campo<QPushButton>(QStringLiteral("botao_0"))->isEnabled() || w.IdRegisto().toInt() <= 0) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Tem de Gravar o registo para poder importar dados"),
                                CV2004RotinasBase::TituloMensagem(), 1, 0, &w);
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
  d.direito = DireitoTabelas;
  d.ligacao = Sessao::atual().LigacaoAno;
  d.pastaPrincipal = QStringLiteral("&Taxas");
  LinhasReferencia &l = d.linhas;
  l.legenda = QStringLiteral("Taxas de IRS");
  l.formVistas = 6018;
  l.sql = QStringLiteral("SELECT IdLinhaTabIRS, IdTabIRS, LimiteRemunIRS, Dep0IRS, Dep1IRS, Dep2IRS, Dep3IRS, "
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
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  c.tituloFicha = QStringLiteral("Dados da Tabela de IRS");
  c.larguraMinima = 10545;
  c.alturaMinima = 7830;
  c.colunasLista = colunasLista();
  c.cabecalho1Lista = kTitulo;
  c.ficha.poe(CampoFicha::Tipo::Inteiro, QStringLiteral("EcrValor_1"), "NumTitulaIRS", "Titulares :", d.pastaPrincipal,
              0);
  c.podeEliminar = RegrasTabelaIRS::PodeEliminar;
  c.passosEliminacao = {[](DbConnection &cn, const QString &codigo, QString &erro) {
    return RegrasTabelaIRS::EliminaLinhas(cn, codigo, AnoDeTrabalho(), erro);
  }};
  c.comandosBarra = {
      {QStringLiteral("FICHA"), QStringLiteral("FOLHA"), QStringLiteral("Importar Linhas de Folha de Cálculo"),
       ImportaFolha},
      {QStringLiteral("LISTA"), QStringLiteral("IMPORTAR"), QStringLiteral("Importar Tabelas de IRS"), ImportaAnual},
      {QStringLiteral("LISTA"), QStringLiteral("OFICIAIS"), QStringLiteral("Importar Tabelas Oficiais"),
       frmTabIRS2023::Importa}};
  c.ficha.pastas << QStringLiteral("SobreTaxa") << QStringLiteral("Funcionários");
  const int ano = AnoDeTrabalho();
  c.preparaJanela = TabelaReferencia::Encadeia(
      c.preparaJanela, std::function<void(RecordWindow &)>([ano](RecordWindow &w) {
        criaSobretaxa(w, ConstrutorFicha::Pagina(w.Ficha(), w.Config().ficha, kPastaSobretaxa), ano);
        criaFuncionarios(w, ConstrutorFicha::Pagina(w.Ficha(), w.Config().ficha, kPastaFuncionarios));
        // Ctrl with the right button on the rates' caption: the lines from a sheet.
        if (auto *quadro = w.Campo<QGroupBox>(QStringLiteral("FrHorDias")))
          quadro->installEventFilter(new GestoFolha(w));
      }));
  c.carregaFicha = TabelaReferencia::Encadeia(
      c.carregaFicha,
      std::function<void(RecordWindow &, const QSqlRecord &)>([ano](RecordWindow &w, const QSqlRecord &linha) {
        MostraSobretaxa(w, linha.value(QStringLiteral("IdTabIRS")).toInt(), ano);
        w.setProperty("FuncionariosLidos", false);
        if (pastas(w)->currentIndex() == kPastaFuncionarios)
          carregaFuncionarios(w, false);
      }));
  c.limpaFicha = TabelaReferencia::Encadeia(
      c.limpaFicha, std::function<void(RecordWindow &, const QString &)>([](RecordWindow &w, const QString &) {
        w.setProperty("FuncionariosLidos", false);
        if (pastas(w)->currentIndex() == kPastaFuncionarios)
          carregaFuncionarios(w, false);
      }));
  c.imprimeLista = Imprime;
  // The card prints and refreshes the grid on show while it holds no unsaved change.
  c.botoesDefinidos = TabelaReferencia::Encadeia(c.botoesDefinidos, std::function<void(RecordWindow &)>(botoesFicha));
  c.accaoPropria = refrescaFicha;
  return c;
}

void Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe),
                          [](QWidget *pai) -> QWidget * { return new RecordWindow(Configuracao(), pai); });
}

} // namespace frmTabIRS
