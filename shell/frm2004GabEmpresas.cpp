#include "frm2004GabEmpresas.h"

#include "JanelaPrincipal.h"
#include "MainSchema.h"
#include "RecordWindow.h"
#include "RecordWindowTools.h"
#include "RegistoJanelas.h"
#include "cls2004UserGab.h"
#include "core/RotinasLigacao.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "core/cls2004Criptar.h"
#include "core/cls2004ViewGrelha.h"
#include "frm2004SelBD.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDialog>
#include <QDoubleSpinBox>
#include <QEventLoop>
#include <QGridLayout>
#include <QGroupBox>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPalette>
#include <QPointer>
#include <QPushButton>
#include <QScrollArea>
#include <QSpinBox>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <QVBoxLayout>

namespace frm2004GabEmpresas {

namespace {

bool semAnos(DbConnection &cn, const QString &codigo, QString &motivo);

const char *const kTabela = "Empresas";
const char *const kTitulo = "Gestão de Empresas";

// Columns of the text boxes EcrTxt_n, in the order of the array.
const char *const kTextos[] = {"NomeEmp",     "MoraEmp",        "LocaEmp", "CPostalEmp",    "TeleEmp",
                               "FaxEmp",      "GerenteEmp",     "ObsEmp",  "NCtrEmp",       "EmailEmp",
                               "WebEmp",      "TeleGerenteEmp", "CAEEmp",  "TecContasEmp",  "CodTecEmp",
                               "DescCAEEmp",  "NIFGerenteEmp",  "CTAEmp",  "NomeRepFinEmp", "CodRepFinEmp",
                               "SubNomeEmp",  "CapSocEmp",      "ConsEmp", "NSSEmp",        "DirImgEmp",
                               "DirFilesEmp", "BdGestaoEmp",    "CSRCEmp", "CSRCNumEmp",    "EmailBccEmp"};
constexpr int kNumTextos = int(sizeof(kTextos) / sizeof(kTextos[0]));
const char *const kListas[] = {"TipoPagEmp", "IvaEmp", "TipoSujeitoEmp", "TipoRegimeEmp", "TaxonomiaEmp"};
constexpr int kTxtNIF = 8;
constexpr int kTxtNSS = 23;
constexpr int kTxtBdGestao = 26;

QStringList itensLista(int i) {
  switch (i) {
  case 0:
    return {"Mensal", "Bimestral", "Trimestral", "Quadrimestral", "Semestral", "Anual"};
  case 1:
    return {"Mensal", "Trimestral"};
  case 2:
    return {"1 - Residente (Comercial/Industrial ou Agrícola)", "2 - Residente não Comercia ou Industrial ou Agrícola",
            "3 - Não Residente com Establ. Estável", "4 -  Não Residente sem  Establ. Estável"};
  case 3:
    return {"1 - Geral",           "2 - N/D",          "3 - Isenção Definitiva",   "4 - Isenção Temporária",
            "5 - Redução de Taxa", "6 - Simplificado", "7 - Transparência Fiscal", "8 - Grupos de Sociedades"};
  default:
    return {"N/Defina", "Microentidades", "SNC Base e Norma Int. Contabilidade"};
  }
}

// Caption of each text box on the card.
QString legendaTexto(int i) {
  static const char *const l[] = {"Nome da empresa :",
                                  " Morada",
                                  " Localidade ",
                                  " C. Postal ",
                                  " Telefone ",
                                  " Fax",
                                  " Gerente ",
                                  " &Observações",
                                  " NIF",
                                  " E-Mail (To:)",
                                  " WEB ",
                                  " Tel.",
                                  " CAE",
                                  " TOC",
                                  " NIF",
                                  " Descrição CAE",
                                  " NIF ",
                                  " CTA",
                                  " Serviço de Finanças",
                                  " Serviço de Finanças (código)",
                                  " Sub-Nome",
                                  " Cap.Social",
                                  " Reg.Cons.",
                                  "Nº.Seg. Social",
                                  " Imagens :",
                                  " Ficheiros :",
                                  " Base de dados de Gestão",
                                  " Conservatória",
                                  " Nº Registo C.R.C.",
                                  " Cc:"};
  return QString::fromUtf8(l[i]);
}

const ColumnDef *colunaEmpresas(const QString &nome) {
  registerMainSchema();
  const TableDef *t = SchemaCatalogue::of(DatabaseKind::Main).table(QString::fromLatin1(kTabela));
  if (!t)
    return nullptr;
  for (const ColumnDef &c : t->columns)
    if (c.name.compare(nome, Qt::CaseInsensitive) == 0)
      return &c;
  return nullptr;
}

GridColumn coluna(const char *chave, const char *legenda, const char *descricao, int largura, bool visivel,
                  GridValueType tipo = GridValueType::Text) {
  GridColumn c;
  c.key = c.dataField = QString::fromLatin1(chave);
  c.caption = QString::fromUtf8(legenda);
  c.description = QString::fromUtf8(descricao);
  c.width = largura;
  c.visible = visivel;
  c.valueType = tipo;
  if (tipo == GridValueType::Boolean)
    c.editKind = GridEditKind::CheckBox;
  return c;
}

template <class T> T *campo(const RecordWindow &w, const QString &nome) {
  return w.findChild<T *>(nome);
}
QLineEdit *texto(const RecordWindow &w, int i) {
  return campo<QLineEdit>(w, QStringLiteral("EcrTxt_%1").arg(i));
}
QLineEdit *senha(const RecordWindow &w, int i) {
  return campo<QLineEdit>(w, QStringLiteral("EcrSenha_%1").arg(i));
}
QCheckBox *chkSenha(const RecordWindow &w) {
  return campo<QCheckBox>(w, QStringLiteral("chkSenha"));
}

// Both password boxes red while their texts differ.
void coresSenha(RecordWindow &w) {
  const bool iguais = senha(w, 0)->text() == senha(w, 1)->text();
  for (int i = 0; i < 2; ++i) {
    QLineEdit *e = senha(w, i);
    QPalette p = e->palette();
    p.setColor(QPalette::Text, iguais ? w.palette().color(QPalette::WindowText) : QColor(Qt::red));
    e->setPalette(p);
  }
}

// Unticks "Senha" and empties both boxes: a stored password is never put back on the card.
void limpaSenha(RecordWindow &w) {
  const bool antes = w.SeguirAlteracoes();
  w.setSeguirAlteracoes(false);
  chkSenha(w)->setChecked(false);
  for (int i = 0; i < 2; ++i) {
    senha(w, i)->clear();
    senha(w, i)->setEnabled(false);
  }
  coresSenha(w);
  w.setSeguirAlteracoes(antes);
}

qint64 idEmpresa(const RecordWindow &w) {
  const QVariant id = w.IdRegisto();
  return id.isValid() && !id.isNull() ? id.toLongLong() : 0;
}

// The columns of the years grid, with the value lists of the state and the currency.
QVector<GridColumn> colunasAnos() {
  const QString invalidos = QStringLiteral("(#Inválidos#)");
  GridColumn moeda = coluna("MoedaCTB", "Moeda", "", 1200, true, GridValueType::Integer);
  moeda.editKind = GridEditKind::DropDownList;
  moeda.noValueText = QStringLiteral("S/Tipo");
  moeda.valueList.add(0, QStringLiteral("Escudos"));
  moeda.valueList.add(1, QStringLiteral("Euros"));
  GridColumn estado = coluna("EstadoCTB", "Estado", "Estado da Contabilidade", 1200, true, GridValueType::Integer);
  estado.editKind = GridEditKind::DropDownList;
  estado.noValueText = QStringLiteral("S/Tipo");
  estado.valueList.add(0, QStringLiteral("Aberta"));
  estado.valueList.add(1, QStringLiteral("Pendente"));
  estado.valueList.add(2, QStringLiteral("Encerrada"));
  estado.valueList.add(3, QStringLiteral("Bloqueada"));
  QVector<GridColumn> r{coluna("IdAnoCTB", "", "", 0, false),
                        coluna("TipoLigCTB", "", "", 0, false),
                        coluna("IdEmpCTB", "", "", 0, false),
                        coluna("AnoEmpCTB", "ANO", "Ano Contabilístico", 900, true),
                        moeda,
                        estado,
                        coluna("FormatoMoedaCTB", "Formato Moeda", "Formato p/ Moeda", 1500, true),
                        coluna("FormatoValoresCTB", "Formato Valores", "Formato p/ Outros Valores", 1500, true),
                        coluna("LigacaoCTB", "Base de Dados", "", 4000, true),
                        coluna("ControloUser", "Utilizador", "Utilizador que Alterou/Criou", 900, true),
                        coluna("ControloData", "Alterado", "Data da Última Alteração", 900, true, GridValueType::Date),
                        coluna("Registo", "Criado", "Data da Criação", 900, true, GridValueType::Date)};
  for (int i = 0; i < r.size(); ++i) {
    r[i].position = i;
    if (i >= 3 && r[i].noValueText.isEmpty())
      r[i].noValueText = invalidos;
  }
  return r;
}

const char *const kTeclasGrelhaAnos[] = {"REFRESCAR", "COLUNAS", "AGRUPAR",  "PROCURAR",
                                         "ORDENAR",   "PREVIEW", "IMPRIMIR", "LAYOUT"};

// What the window keeps of its years tab: the grid, its saved views (window
// number 222, apart from the list's) and their box on the toolbar. It also
// watches the years grid's keys.
class EstadoAnos : public QObject {
public:
  explicit EstadoAnos(RecordWindow &w) : QObject(&w), janela(w) { setObjectName(QStringLiteral("EstadoAnos")); }

  RecordWindow &janela;
  cls2004ViewGrelha vista;
  LayoutGrid *grelha = nullptr;
  QTabWidget *pastas = nullptr;
  QComboBox *cbViewsDetalhes = nullptr;
  QAction *accaoDetalhes = nullptr;
  QStringList ocultasPorGrupo; // columns hidden because the grid is grouped by them

  bool anosVisiveis() const { return janela.FichaVisivel() && pastas && pastas->currentIndex() == 2; }

protected:
  // Escape in the years grid: to "&Gravar" while it is on, else to "&Fechar".
  bool eventFilter(QObject *obj, QEvent *event) override {
    if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent *>(event)->key() == Qt::Key_Escape) {
      auto *gravar = janela.findChild<QPushButton *>(QStringLiteral("botao_0"));
      auto *fechar = janela.findChild<QPushButton *>(QStringLiteral("botao_4"));
      if (gravar && gravar->isEnabled())
        gravar->setFocus();
      else if (fechar)
        fechar->setFocus();
      return true;
    }
    return QObject::eventFilter(obj, event);
  }
};

EstadoAnos *estadoAnos(const RecordWindow &w) {
  return dynamic_cast<EstadoAnos *>(w.findChild<QObject *>(QStringLiteral("EstadoAnos"), Qt::FindDirectChildrenOnly));
}

void aviso(RecordWindow &w, const QString &texto, int tipo) {
  CV2004RotinasBase::Mensagem(texto, w.Config().titulo, tipo, 0, &w);
}

// A column the years grid is grouped by is hidden (its group rows show it);
// it comes back when its group is removed.
void colunasAgrupadasAnos(EstadoAnos &e) {
  QStringList agrupadas;
  for (const auto &g : e.grelha->groups())
    agrupadas << g.key;
  for (const QString &k : agrupadas)
    if (!e.ocultasPorGrupo.contains(k, Qt::CaseInsensitive) && e.grelha->column(k).visible) {
      e.grelha->setColumnVisible(k, false);
      e.ocultasPorGrupo << k;
    }
  for (int i = int(e.ocultasPorGrupo.size()) - 1; i >= 0; --i)
    if (!agrupadas.contains(e.ocultasPorGrupo.at(i), Qt::CaseInsensitive)) {
      e.grelha->setColumnVisible(e.ocultasPorGrupo.at(i), true);
      e.ocultasPorGrupo.removeAt(i);
    }
}

QString sqlAnos() {
  return QStringLiteral("SELECT * FROM AnosInfo WHERE IdEmpCTB = ?");
}

// The years tab: the AnosInfo rows of the company on the card (id 0 for a new
// card). With aplicaVista a saved view in force is applied whole; without it
// the grid keeps the arrangement it had. No view: the default presentation.
void carregaAnos(RecordWindow &w, bool aplicaVista) {
  EstadoAnos *e = estadoAnos(w);
  if (!e || !w.Ligacao())
    return;
  LayoutGrid *grelha = e->grelha;
  QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  const QString antes = grelha->layoutString();
  grelha->setColumns(colunasAnos());
  e->ocultasPorGrupo.clear();
  QString erro;
  if (!grelha->setQuery(*w.Ligacao(), sqlAnos(), {idEmpresa(w)}, &erro)) {
    QGuiApplication::restoreOverrideCursor();
    QString m = QStringLiteral("FALHA AO LER OS ANOS DA EMPRESA");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    return;
  }
  grelha->fetchAll();
  if (e->vista.Activa()) {
    if (!aplicaVista)
      e->vista.setStringLayout(antes);
    e->vista.ConfiguraGrelha();
    colunasAgrupadasAnos(*e);
  } else {
    grelha->printSettings().header1 = QStringLiteral("\rLISTAGEM ANOS CONTABILISTICOS");
    grelha->printSettings().header3 = QStringLiteral("Anos");
    grelha->setViewMode(GridViewMode::Table);
    grelha->clearGroups();
    grelha->clearSortKeys();
    e->vista.setStringLayout(grelha->layoutString());
  }
  QGuiApplication::restoreOverrideCursor();
}

// The years views are listed into their box and the first one applied; the
// grid is then read for the company on the card.
void mostraAnos(RecordWindow &w, bool aplicaVista) {
  EstadoAnos *e = estadoAnos(w);
  if (!e)
    return;
  if (w.Ligacao())
    e->vista.OpenLayoutForm();
  carregaAnos(w, aplicaVista || !e->vista.Activa());
}

// Side item "Cartão/Lista" of the years tab: table view and card view.
void cartaoListaAnos(RecordWindow &w) {
  EstadoAnos *e = estadoAnos(w);
  LayoutGrid *g = e->grelha;
  if (g->viewMode() == GridViewMode::Cards) {
    const int id = e->cbViewsDetalhes->currentIndex() >= 0 ? e->cbViewsDetalhes->currentData().toInt() : 0;
    if (id > 0) {
      e->vista.SetLayout(id);
      carregaAnos(w, true);
    }
    g->setViewMode(GridViewMode::Table);
    g->setColumnVisible(QStringLiteral("AnoEmpCTB"), true);
    g->cardView()->setGridSize(QSize());
  } else {
    g->setViewMode(GridViewMode::Cards);
    g->setColumnVisible(QStringLiteral("AnoEmpCTB"), false); // the year titles each card
    // Two cards side by side.
    QListView *cartoes = g->cardView();
    const QAbstractItemModel *m = cartoes->model();
    const int altura = m && m->rowCount() > 0 ? cartoes->sizeHintForIndex(m->index(0, 0)).height() : 0;
    if (altura > 0)
      cartoes->setGridSize(QSize(LarguraCartaoAnos(g->width() * 15) / 15, altura + 8));
  }
}

// Side item "Grupos" of the years tab: the grouping dialog on the years grid.
void gruposAnos(RecordWindow &w) {
  EstadoAnos *e = estadoAnos(w);
  RecordWindowTools &f = RecordWindowTools::atual();
  if (!f.agrupar) {
    aviso(w, QStringLiteral("Esta opção ainda não está disponível."), 1);
    return;
  }
  if (f.agrupar(*e->grelha, &w)) {
    colunasAgrupadasAnos(*e);
    e->grelha->expandAll();
  }
}

// Printing the years grid: the page names the company of the list's current row.
void imprimeAnos(RecordWindow &w, bool directo) {
  EstadoAnos *e = estadoAnos(w);
  RecordWindowTools &f = RecordWindowTools::atual();
  if (!(directo ? bool(f.imprime) : bool(f.preVisualiza))) {
    aviso(w, QStringLiteral("Esta opção ainda não está disponível."), 1);
    return;
  }
  GridLayout::Print &p = e->grelha->printSettings();
  p.header3 = QStringLiteral("CLIENTES");
  p.header1 = QStringLiteral("\r") + w.ValorColunaLista(w.Config().colunaCodigo).trimmed() + QStringLiteral(" - ") +
              w.ValorColunaLista(w.Config().colunaNome).trimmed();
  const QVariantList valores{idEmpresa(w)};
  const QString ligacao = w.Config().ligacao.isEmpty() ? Sessao::atual().LigacaoPrincipal : w.Config().ligacao;
  if (directo) {
    QString erro;
    if (!f.imprime(*e->grelha, sqlAnos(), valores, ligacao, &erro) && !erro.isEmpty())
      aviso(w, erro, 2);
  } else {
    f.preVisualiza(*e->grelha, sqlAnos(), valores, ligacao, &w);
  }
}

// On the card face with the years tab shown the toolbar's grid keys act on the years grid.
bool accaoAnos(RecordWindow &w, const QString &chave) {
  EstadoAnos *e = estadoAnos(w);
  if (!e || !e->anosVisiveis())
    return false;
  RecordWindowTools &f = RecordWindowTools::atual();
  LayoutGrid &g = *e->grelha;
  const auto instalada = [&w](bool tem) {
    if (!tem)
      aviso(w, QStringLiteral("Esta opção ainda não está disponível."), 1);
    return tem;
  };
  if (chave == QLatin1String("REFRESCAR")) {
    carregaAnos(w, false);
  } else if (chave == QLatin1String("PREVIEW") || chave == QLatin1String("IMPRIMIR")) {
    imprimeAnos(w, chave == QLatin1String("IMPRIMIR"));
  } else if (chave == QLatin1String("COLUNAS")) {
    if (instalada(bool(f.colunas)))
      f.colunas(g, &w);
  } else if (chave == QLatin1String("PROCURAR")) {
    if (instalada(bool(f.procurar)))
      f.procurar(g, &w);
  } else if (chave == QLatin1String("ORDENAR")) {
    if (instalada(bool(f.ordenar)))
      f.ordenar(g, &w);
  } else if (chave == QLatin1String("AGRUPAR")) {
    g.setGroupByBoxVisible(!g.groupByBoxVisible());
    if (QAction *a = w.Tecla(chave)) {
      a->setCheckable(true);
      a->setChecked(g.groupByBoxVisible());
    }
  } else if (chave == QLatin1String("LAYOUT")) {
    if (instalada(bool(f.vistas)) && w.Ligacao())
      f.vistas(g, 222, *e->cbViewsDetalhes, *w.Ligacao(), &w);
  } else if (chave == QLatin1String("FILTRAR")) {
    // The years grid has no column filter.
  } else {
    return false;
  }
  return true;
}

// The toolbar on the card face follows the tab: the grid keys and the years
// views box serve the years tab only; the list face has its own views box.
void botoesAnos(RecordWindow &w) {
  EstadoAnos *e = estadoAnos(w);
  if (!e)
    return;
  const bool anos = e->anosVisiveis();
  if (w.FichaVisivel())
    for (const char *k : kTeclasGrelhaAnos)
      if (QAction *a = w.Tecla(QString::fromLatin1(k)))
        a->setEnabled(anos);
  if (QAction *a = w.Tecla(QStringLiteral("AGRUPAR")); a && a->isCheckable())
    a->setChecked(anos ? e->grelha->groupByBoxVisible() : w.Grelha()->groupByBoxVisible());
  // The two boxes share one place: once the years box was shown on the card it
  // stays there (disabled on the other tabs) until the list face is shown.
  if (anos)
    e->accaoDetalhes->setVisible(true);
  else if (!w.FichaVisivel())
    e->accaoDetalhes->setVisible(false);
  if (QAction *combo = w.Tecla(QStringLiteral("COMBO")))
    combo->setVisible(!e->accaoDetalhes->isVisible());
  e->cbViewsDetalhes->setEnabled(anos && e->cbViewsDetalhes->count() > 0);
}

// " Gerar BASE de DADOS ": the new-year assistant for the company on the card,
// once the company is saved.
void geraBaseDados(RecordWindow &w) {
  const qint64 id = idEmpresa(w);
  if (w.DadosAlterados() || w.CodigoAlterado() || w.MudarCodigo() || w.EmInsercao() || id <= 0) {
    aviso(w, TextoGravarAntes(), 1);
    return;
  }
  QWidget *pai =
      JanelaPrincipal::atual() ? static_cast<QWidget *>(JanelaPrincipal::atual()) : static_cast<QWidget *>(&w);
  QWidget *assistente = RegistoJanelas::abre(QString::fromLatin1(ClasseAssistenteAno), pai);
  if (!assistente)
    return; // the registry said why
  assistente->setProperty("EmpresaUsoID", id);
  assistente->setProperty("EmpresaCOD", w.Codigo()->text().trimmed());
  assistente->setProperty("EmpresaNIF", texto(w, kTxtNIF)->text().trimmed());
  if (auto *d = qobject_cast<QDialog *>(assistente)) {
    d->exec();
    delete d;
  } else {
    QPointer<QWidget> guarda(assistente);
    QEventLoop ciclo;
    assistente->setAttribute(Qt::WA_DeleteOnClose);
    assistente->setWindowModality(Qt::ApplicationModal);
    QObject::connect(assistente, &QObject::destroyed, &ciclo, &QEventLoop::quit);
    assistente->show();
    if (guarda)
      ciclo.exec();
  }
  // The assistant may have registered a year: the tab shows it.
  carregaAnos(w, false);
}

// The "..." button beside the management-database box: a database of the main connection's server.
void escolheBaseDados(RecordWindow &w) {
  DbConnection *cn = w.Ligacao();
  QLineEdit *alvo = texto(w, kTxtBdGestao);
  if (!cn || !alvo || !alvo->isEnabled())
    return;
  frm2004SelBD::EscolheParaCaixa(*cn, alvo, &w); // a watched box: the card becomes changed
}

// A tab's page scrolls when the window is smaller than its fields need, so
// that no field is ever squeezed under its height.
QWidget *paginaComScroll(QWidget *conteudo) {
  auto *area = new QScrollArea;
  area->setWidgetResizable(true);
  area->setFrameShape(QFrame::NoFrame);
  area->setWidget(conteudo);
  return area;
}

QLabel *titulo(const QString &texto) {
  auto *l = new QLabel(texto);
  QFont f = l->font();
  f.setBold(true);
  l->setFont(f);
  return l;
}

void preparaCartao(RecordWindow &w) {
  QWidget *ficha = w.Ficha();
  auto *raiz = new QVBoxLayout(ficha);
  raiz->setContentsMargins(0, 0, 0, 0);
  auto *cabeca = new QHBoxLayout;
  QLineEdit *txt[kNumTextos];
  for (int i = 0; i < kNumTextos; ++i) {
    txt[i] = new QLineEdit(ficha);
    txt[i]->setObjectName(QStringLiteral("EcrTxt_%1").arg(i));
    txt[i]->setProperty("Tag", QString::fromLatin1(kTextos[i]));
    if (const ColumnDef *c = colunaEmpresas(QString::fromLatin1(kTextos[i])); c && c->size > 0)
      txt[i]->setMaxLength(c->size);
  }
  cabeca->addWidget(new QLabel(legendaTexto(0), ficha));
  cabeca->addWidget(txt[0], 1);
  raiz->addLayout(cabeca);

  auto *pastas = new QTabWidget(ficha);
  pastas->setObjectName(QStringLiteral("SSTab1"));
  raiz->addWidget(pastas, 1);

  // A label and its box in the columns col, col + 1 of a grid.
  const auto linha = [&](QGridLayout *g, int r, int col, int i, int colunas = 1) {
    g->addWidget(new QLabel(legendaTexto(i)), r, col);
    g->addWidget(txt[i], r, col + 1, 1, colunas);
  };
  const auto grelhaCampos = [](QWidget *pagina) {
    auto *g = new QGridLayout(pagina);
    g->setColumnStretch(1, 1);
    g->setColumnStretch(3, 1);
    g->setColumnMinimumWidth(1, 150);
    g->setColumnMinimumWidth(3, 150);
    g->setHorizontalSpacing(8);
    return g;
  };

  // Tab "Ge&ral": identification on the left, contacts and folders on the right,
  // the state and fee of the company below both.
  auto *geral = new QWidget;
  auto *gg = grelhaCampos(geral);
  int r = 0;
  for (int i : {20, 1, 2, 3, 4, 5, 21, 22})
    linha(gg, r++, 0, i);
  r = 0;
  for (int i : {10, 9, 29, 25, 24})
    linha(gg, r++, 2, i);
  gg->addWidget(new QLabel(legendaTexto(kTxtBdGestao)), r, 2);
  auto *bdGestao = new QHBoxLayout;
  bdGestao->addWidget(txt[kTxtBdGestao], 1);
  auto *btSelBd = new QPushButton(QStringLiteral("..."), geral);
  btSelBd->setObjectName(QStringLiteral("btSelBd_2"));
  btSelBd->setProperty("Tag", QStringLiteral("26"));
  btSelBd->setFixedWidth(32);
  btSelBd->setAutoDefault(false);
  bdGestao->addWidget(btSelBd);
  gg->addLayout(bdGestao, r, 3);
  QObject::connect(btSelBd, &QPushButton::clicked, &w, [&w] { escolheBaseDados(w); });

  auto *frActiva = new QGroupBox(geral);
  frActiva->setObjectName(QStringLiteral("frActiva"));
  frActiva->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Minimum);
  auto *ga = new QGridLayout(frActiva);
  ga->setColumnStretch(1, 1);
  ga->setColumnStretch(3, 1);
  auto *flag0 = new QCheckBox(frActiva); // bound to no column
  flag0->setObjectName(QStringLiteral("EcrFlag_0"));
  flag0->setVisible(false);
  auto *activa = new QCheckBox(QStringLiteral("Activa (Mostra na lista p/ selecção)"), frActiva);
  activa->setObjectName(QStringLiteral("EcrFlag_1"));
  activa->setProperty("Tag", QStringLiteral("ActivaEmp"));
  ga->addWidget(activa, 0, 0, 1, 4);
  QComboBox *lista[5];
  for (int i = 0; i < 5; ++i) {
    lista[i] = new QComboBox(ficha);
    lista[i]->setObjectName(QStringLiteral("EcrList_%1").arg(i));
    lista[i]->setProperty("Tag", QString::fromLatin1(kListas[i]));
    lista[i]->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    lista[i]->setMinimumContentsLength(12);
    const QStringList itens = itensLista(i);
    for (int n = 0; n < itens.size(); ++n)
      lista[i]->addItem(itens.at(n), n); // the stored value is the item's position
  }
  ga->addWidget(new QLabel(QStringLiteral(" Avença")), 1, 0);
  ga->addWidget(lista[0], 1, 1);
  auto *avenca = new QDoubleSpinBox(frActiva);
  avenca->setObjectName(QStringLiteral("EcrValor_0"));
  avenca->setProperty("Tag", QStringLiteral("AvencaEmp"));
  avenca->setDecimals(2);
  avenca->setRange(0, 999999999.99);
  avenca->setAlignment(Qt::AlignRight);
  ga->addWidget(new QLabel(QStringLiteral(" Valor :")), 1, 2);
  ga->addWidget(avenca, 1, 3);
  auto *lblObs = new QLabel(legendaTexto(7));
  lblObs->setBuddy(txt[7]);
  ga->addWidget(lblObs, 2, 0);
  ga->addWidget(txt[7], 2, 1, 1, 3);
  gg->addWidget(frActiva, 8, 0, 1, 4);
  gg->setRowStretch(9, 1);
  pastas->addTab(paginaComScroll(geral), QStringLiteral("Ge&ral"));

  // Tab "F&iscal".
  auto *fiscal = new QWidget;
  auto *gf = grelhaCampos(fiscal);
  gf->addWidget(titulo(QStringLiteral(" Informação Fiscal")), 0, 0, 1, 4);
  r = 1;
  linha(gf, r, 0, kTxtNIF);
  linha(gf, r++, 2, kTxtNSS);
  auto *frSenha = new QGroupBox(fiscal);
  frSenha->setObjectName(QStringLiteral("frSenha"));
  auto *hs = new QHBoxLayout(frSenha);
  auto *chk = new QCheckBox(QStringLiteral("Senha"), frSenha);
  chk->setObjectName(QStringLiteral("chkSenha"));
  hs->addWidget(chk);
  for (int i = 0; i < 2; ++i) {
    auto *e = new QLineEdit(frSenha);
    e->setObjectName(QStringLiteral("EcrSenha_%1").arg(i));
    e->setEchoMode(QLineEdit::Password);
    e->setEnabled(false);
    hs->addWidget(e, 1);
    QObject::connect(e, &QLineEdit::textChanged, &w, [&w] {
      if (w.SeguirAlteracoes())
        w.MarcarFichaAlterada();
      coresSenha(w);
    });
  }
  QObject::connect(chk, &QCheckBox::toggled, &w, [&w](bool on) {
    for (int i = 0; i < 2; ++i)
      senha(w, i)->setEnabled(on);
  });
  gf->addWidget(frSenha, r++, 0, 1, 4);
  linha(gf, r, 0, 27);
  linha(gf, r++, 2, 28);
  linha(gf, r, 0, 19);
  linha(gf, r++, 2, 18);
  linha(gf, r, 0, 12);
  linha(gf, r++, 2, 15);
  linha(gf, r++, 0, 17);
  const char *const legendasListas[] = {" Regime de I.V.A.", " Tipo Sujeito Passivo", " Regime de Tributação",
                                        " Taxonomia"};
  for (int i = 1; i < 5; ++i) {
    gf->addWidget(new QLabel(QString::fromUtf8(legendasListas[i - 1])), r, 0);
    gf->addWidget(lista[i], r++, 1, 1, 3);
  }
  auto *taxa = new QDoubleSpinBox(fiscal);
  taxa->setObjectName(QStringLiteral("EcrValor_1"));
  taxa->setProperty("Tag", QStringLiteral("TaxaEmp"));
  taxa->setDecimals(2);
  taxa->setRange(0, 100);
  taxa->setSuffix(QStringLiteral(" %"));
  taxa->setAlignment(Qt::AlignRight);
  auto *idRU = new QSpinBox(fiscal);
  idRU->setObjectName(QStringLiteral("EcrValor_2"));
  idRU->setProperty("Tag", QStringLiteral("IdRUEmp"));
  idRU->setRange(0, 999999999);
  idRU->setAlignment(Qt::AlignRight);
  gf->addWidget(new QLabel(QStringLiteral(" Taxa")), r, 0);
  gf->addWidget(taxa, r, 1);
  gf->addWidget(new QLabel(QStringLiteral(" ID GEP/RU ")), r, 2);
  gf->addWidget(idRU, r++, 3);
  gf->addWidget(titulo(QStringLiteral("Técnico de Contas / Gerência")), r++, 0, 1, 4);
  linha(gf, r, 0, 6);
  linha(gf, r++, 2, 16);
  linha(gf, r++, 0, 11);
  linha(gf, r, 0, 13);
  linha(gf, r++, 2, 14);
  gf->setRowStretch(r, 1);
  pastas->addTab(paginaComScroll(fiscal), QStringLiteral("F&iscal"));

  // Tab "A&nos": the company's processing years, read only, with a side bar of its own.
  auto *estado = new EstadoAnos(w);
  estado->pastas = pastas;
  auto *anos = new QWidget;
  auto *ha = new QHBoxLayout(anos);
  auto *barra = new ButtonBar(anos);
  barra->setObjectName(QStringLiteral("ButtonBar1"));
  barra->addGroup(QStringLiteral("DADOS"), QStringLiteral("Operações Grelha"));
  barra->addItem(QStringLiteral("DADOS"), QStringLiteral("LISTA"), QStringLiteral("Cartão/Lista"));
  barra->addItem(QStringLiteral("DADOS"), QStringLiteral("GRUPO"), QStringLiteral("Grupos"));
  barra->setFixedWidth(130);
  QObject::connect(barra, &ButtonBar::itemClicked, &w, [&w](const QString &, const ButtonBarItem &item) {
    if (item.key == QLatin1String("LISTA"))
      cartaoListaAnos(w);
    else if (item.key == QLatin1String("GRUPO"))
      gruposAnos(w);
  });
  ha->addWidget(barra);
  auto *va = new QVBoxLayout;
  auto *cabAnos = new QHBoxLayout;
  cabAnos->addWidget(titulo(QStringLiteral("ANOS DE PROCESSAMENTO")), 1);
  auto *gera = new QPushButton(QStringLiteral(" Gerar BASE de DADOS "), anos);
  gera->setObjectName(QStringLiteral("btGerarBD"));
  gera->setAutoDefault(false);
  QObject::connect(gera, &QPushButton::clicked, &w, [&w] { geraBaseDados(w); });
  cabAnos->addWidget(gera);
  va->addLayout(cabAnos);
  auto *grelha = new LayoutGrid(anos);
  grelha->setObjectName(QStringLiteral("GridEX1"));
  grelha->setColumns(colunasAnos());
  grelha->setIdleFetch(false);
  va->addWidget(grelha, 1);
  ha->addLayout(va, 1);
  pastas->addTab(anos, QStringLiteral("A&nos"));
  pastas->setCurrentIndex(0);
  estado->grelha = grelha;
  QObject::connect(grelha, &LayoutGrid::levelsChanged, estado, [estado] { colunasAgrupadasAnos(*estado); });

  // The years views: their own box on the toolbar, beside the list's, hidden until the tab is shown.
  estado->cbViewsDetalhes = new QComboBox(&w);
  estado->cbViewsDetalhes->setObjectName(QStringLiteral("cbViewsDetalhes"));
  estado->cbViewsDetalhes->setMinimumWidth(180);
  estado->cbViewsDetalhes->setToolTip(QStringLiteral("Vistas dos anos"));
  if (auto *tb = w.findChild<QToolBar *>(QStringLiteral("TBar"))) {
    estado->accaoDetalhes = tb->insertWidget(w.Tecla(QStringLiteral("COMBO")), estado->cbViewsDetalhes);
    estado->accaoDetalhes->setObjectName(QStringLiteral("COMBODETALHES"));
  } else {
    estado->accaoDetalhes = new QAction(&w);
  }
  estado->accaoDetalhes->setVisible(false);
  estado->vista.setIdForm(222);
  estado->vista.setGrelha(grelha);
  estado->vista.setCombo(estado->cbViewsDetalhes);
  estado->vista.setAdoCn(w.Ligacao());
  estado->vista.setLocalUser(Sessao::atual().CodUtilizador);
  QObject::connect(estado->cbViewsDetalhes, &QComboBox::activated, &w, [&w, estado](int i) {
    if (i < 0)
      return;
    estado->vista.SetLayout(estado->cbViewsDetalhes->itemData(i).toInt());
    if (estado->vista.Activa())
      carregaAnos(w, true);
  });

  // Entering the years tab lists its views and reads the company's years;
  // the tab's keys then follow.
  QObject::connect(pastas, &QTabWidget::currentChanged, &w, [&w, estado](int i) {
    if (i == 2 && w.FichaVisivel()) {
      // The window watches every key first: the years grid's Escape rule goes before it.
      for (QWidget *v :
           {static_cast<QWidget *>(estado->grelha->tableView()), static_cast<QWidget *>(estado->grelha->cardView())})
        if (v)
          v->installEventFilter(estado);
      mostraAnos(w, true);
    }
    w.ActivaBotoesGrelha();
  });
}

// The typed password ciphered under the Segurança Social number (blanks
// removed); empty text when the first box is empty.
QString senhaCifrada(const RecordWindow &w) {
  QString chave = texto(w, kTxtNSS)->text().trimmed();
  chave.remove(QLatin1Char(' '));
  if (senha(w, 0)->text().isEmpty())
    return QString();
  cls2004Criptar cripta;
  cripta.DoEncrypta(senha(w, 0)->text(), chave);
  return cripta.texto();
}

bool regrasEmpresa(RecordWindow &w, DbConnection &cn, bool novo, QString &erro) {
  QString codigo = w.Codigo()->text();
  while (!codigo.isEmpty() && codigo.back().isSpace())
    codigo.chop(1);
  codigo.replace(QLatin1Char('\''), QChar(0x00B4));
  if (codigo.trimmed().isEmpty()) {
    erro = TextoCodigoVazio();
    return false;
  }
  const qint64 id = novo ? 0 : idEmpresa(w);
  const QVariant outras =
      cn.scalar(QStringLiteral("SELECT COUNT(*) FROM Empresas WHERE CodEmp = ? AND IdEmp <> ?"), {codigo, id});
  if (!outras.isValid()) {
    erro = cn.lastError();
    return false;
  }
  if (outras.toInt() > 0) {
    erro = QStringLiteral("Já existe uma empresa com o código %1.").arg(codigo);
    return false;
  }
  // Every text must fit its column: nothing is cut short in silence.
  for (const QWidget *c : w.CamposFicha(false)) {
    const auto *e = qobject_cast<const QLineEdit *>(c);
    const QString col = c->property("Tag").toString();
    const ColumnDef *def = e && !col.isEmpty() ? colunaEmpresas(col) : nullptr;
    if (def && def->size > 0 && e->text().size() > def->size) {
      erro = QStringLiteral("O campo \"%1\" tem %2 caracteres; o máximo é %3.")
                 .arg(col)
                 .arg(e->text().size())
                 .arg(def->size);
      return false;
    }
  }
  if (codigo.size() > 4) {
    erro = QStringLiteral("O código da empresa tem no máximo 4 caracteres.");
    return false;
  }
  if (chkSenha(w)->isChecked()) {
    const ColumnDef *def = colunaEmpresas(QStringLiteral("SSDiretaEmp"));
    if (def && def->size > 0 && senhaCifrada(w).size() > def->size) {
      erro = QStringLiteral("A senha da Segurança Social é demasiado longa para ser guardada.");
      return false;
    }
  }
  // The tax number is checked when it is typed: a stored one the card did not
  // change keeps the company editable.
  const QString nif = texto(w, kTxtNIF)->text().trimmed();
  if (!nif.isEmpty() && !NifValido(nif)) {
    const QString guardado =
        novo ? QString()
             : cn.scalar(QStringLiteral("SELECT NCtrEmp FROM Empresas WHERE IdEmp = ?"), {id}).toString().trimmed();
    if (novo || guardado != nif) {
      erro = QStringLiteral("O NIF %1 não é válido (dígito de controlo errado).").arg(nif);
      return false;
    }
  }
  return true;
}

// After the row: the Segurança Social Direta password (only with "Senha"
// ticked) and the stamps of the row.
bool passoSenhaEControlo(RecordWindow &w, DbConnection &cn, bool novo, QString &erro) {
  const qint64 id = idEmpresa(w);
  if (id <= 0) {
    erro = QStringLiteral("IDENTIFICAÇÃO INTERNA IGUAL A ZERO");
    return false;
  }
  QStringList sets{QStringLiteral("ControloUser = ?"), QStringLiteral("ControloData = ?")};
  QString utilizador = cls2004UserGab::atual().Codigo();
  utilizador.replace(QLatin1Char('\''), QChar(0x00B4));
  const QDate hoje = Sessao::atual().DataTrabalho;
  QVariantList valores{utilizador, hoje};
  if (novo) {
    sets << QStringLiteral("Registo = ?");
    valores << hoje;
  }
  if (chkSenha(w)->isChecked()) {
    QString cifrada = senhaCifrada(w);
    sets << QStringLiteral("SSDiretaEmp = ?");
    valores << cifrada.replace(QLatin1Char('\''), QChar(0x00B4));
  }
  valores << id;
  if (!cn.exec(QStringLiteral("UPDATE Empresas SET ") + sets.join(QStringLiteral(", ")) +
                   QStringLiteral(" WHERE IdEmp = ?"),
               valores)) {
    erro = cn.lastError();
    return false;
  }
  return true;
}

// True when the company of that code has no processing year; else the reason.
bool semAnos(DbConnection &cn, const QString &codigo, QString &motivo) {
  const QVariant anos = cn.scalar(QStringLiteral("SELECT COUNT(*) FROM AnosInfo a INNER JOIN Empresas e ON "
                                                 "a.IdEmpCTB = e.IdEmp WHERE e.CodEmp = ?"),
                                  {codigo});
  if (!anos.isValid()) {
    motivo = QStringLiteral("Não foi possível verificar os anos de processamento da empresa.");
    return false;
  }
  if (anos.toInt() > 0) {
    motivo = TextoEmpresaComAnos();
    return false;
  }
  return true;
}

} // namespace

bool NifValido(const QString &nif) {
  if (nif.size() != 9)
    return false;
  int soma = 0;
  for (int i = 0; i < 9; ++i)
    if (!nif.at(i).isDigit() || nif.at(i).unicode() > '9')
      return false;
  for (int i = 0; i < 8; ++i)
    soma += nif.at(i).digitValue() * (9 - i);
  const int resto = soma % 11;
  const int digito = resto < 2 ? 0 : 11 - resto;
  return nif.at(8).digitValue() == digito;
}

QString TextoSenhaDiferente() {
  return QStringLiteral("Verfique a senha da Segurança Social...");
}

int LarguraCartaoAnos(int larguraGrelha) {
  return (larguraGrelha - 500) / 2;
}

QString TextoCodigoVazio() {
  return QStringLiteral("O código da empresa não pode ficar vazio.");
}

QString TextoGravarAntes() {
  return QStringLiteral("Só pode executar esta operação após gravar os dados da empresa...");
}

QString TextoEmpresaComAnos() {
  return QStringLiteral("EMPRESA COM ANOS DE PROCESSAMENTO DEFENIDOS.\rOPERAÇÃO NÃO AUTORIZADA.");
}

RecordWindowConfig Configuracao() {
  RecordWindowConfig c;
  c.titulo = QString::fromUtf8(kTitulo);
  c.legenda = QString::fromUtf8(kTitulo);
  c.tituloFicha = QStringLiteral("Ficha de Empresa");
  c.tituloLista = QStringLiteral("LISTA DE EMPRESAS CLIENTES");
  c.alturaMinima = 7500;
  c.tabela = QString::fromLatin1(kTabela);
  c.colunaCodigo = QStringLiteral("CodEmp");
  c.colunaNome = QStringLiteral("NomeEmp");
  c.colunaPesquisa = QStringLiteral("NomeEmp"); // the search box lists the names
  c.colunaId = QStringLiteral("IdEmp");
  c.formVistas = 122;
  const auto semValor = [](GridColumn col, const char *texto) {
    col.noValueText = QString::fromUtf8(texto);
    return col;
  };
  c.colunasLista = {
      coluna("IdEmp", "", "", 0, false),
      semValor(coluna("CodEmp", "Empresa", "Código Interno da Empresa", 900, true), "(#Inválidos#)"),
      semValor(coluna("NomeEmp", "Nome da Empresa", "Nome Oficial da Empresa", 3000, true), "(s/ Nome)"),
      semValor(coluna("MoraEmp", "Morada", "Morada da Empresa", 2600, true), "(s/Morada)"),
      semValor(coluna("LocaEmp", "Localidade", "Localidade", 1800, true), "(s/ Localidade)"),
      semValor(coluna("CPostalEmp", "Código Postal", "Código Postal ", 1800, true), "(s/ Código Postal)"),
      semValor(coluna("GerenteEmp", "Gerente", "Nome do Gerente", 1800, true), "(s/ Gerente)"),
      semValor(coluna("TeleGerenteEmp", "Contacto do Gerente", "Contacto Telefónico do Gerente", 1400, false),
               "(s/Contacto)"),
      semValor(coluna("TeleEmp", "Telefone Empresa", "Nº Telefone da Empresa", 1400, false), "(s/Telefone)"),
      semValor(coluna("FaxEmp", "Fax da Empresa", "Nº Fax da Empresa", 1400, false), "(s/Fax)"),
      semValor(coluna("ObsEmp", "Observações", "Observações ", 1800, true), "(s/ Observações)"),
      semValor(coluna("ActivaEmp", "Activa", "Activa", 1800, true, GridValueType::Boolean), "N/D")};
  c.abreSempreNaLista = true;
  c.codigoSemEspacosFinais = true;
  c.escapeFocaFechar = false;
  c.fechoPerguntaComGravar = true;
  c.f5RefrescaLista = false;
  c.deleteNaJanela = true;
  c.moveSempreActivos = true;
  c.releAposGravar = true;
  c.ferramentasEmMenu = false;
  c.arraysActivados << QStringLiteral("EcrList");
  c.arraysVigiados = QStringList{QStringLiteral("EcrNum")};

  c.preparaJanela = [](RecordWindow &w) {
    w.setObjectName(QString::fromLatin1(Classe));
    preparaCartao(w);
    w.Codigo()->setMaxLength(4);
    w.Pesquisa()->setMinimumWidth(160); // wide enough for a code typed or chosen
    // The list's page titles while no saved view gives its own.
    w.Grelha()->printSettings().header1 = QStringLiteral("\rLISTAGEM DE EMPRESAS CLIENTES");
    w.Grelha()->printSettings().header3 = QStringLiteral("Empresas");
  };
  c.modoDefinido = [](RecordWindow &w, int modo) {
    // While a code is being given the card stays on its first tab.
    auto *pastas = campo<QTabWidget>(w, QStringLiteral("SSTab1"));
    if (!pastas)
      return;
    if (modo == 2 || modo == 4)
      pastas->setCurrentIndex(0);
    for (int i = 1; i < pastas->count(); ++i)
      pastas->setTabEnabled(i, modo != 2 && modo != 4);
    const bool activo = texto(w, 0)->isEnabled();
    chkSenha(w)->setEnabled(activo);
    campo<QPushButton>(w, QStringLiteral("btSelBd_2"))->setEnabled(activo);
  };
  c.carregaFicha = [](RecordWindow &w, const QSqlRecord &) {
    // Lists without a stored position (null, hand-edited) show their first item.
    for (int i = 0; i < 5; ++i) {
      auto *l = campo<QComboBox>(w, QStringLiteral("EcrList_%1").arg(i));
      if (l->currentIndex() < 0)
        l->setCurrentIndex(0);
    }
    for (int i = 0; i < kNumTextos; ++i)
      texto(w, i)->setText(texto(w, i)->text().trimmed());
    limpaSenha(w);
  };
  c.limpaFicha = [](RecordWindow &w, const QString &) {
    for (int i = 0; i < 5; ++i)
      campo<QComboBox>(w, QStringLiteral("EcrList_%1").arg(i))->setCurrentIndex(0);
    campo<QCheckBox>(w, QStringLiteral("EcrFlag_1"))->setChecked(true); // a new company is active
    limpaSenha(w);
  };
  // The years tab shows the company on the card: with its views when it is the tab shown.
  c.carregaDetalhe = [](RecordWindow &w) {
    EstadoAnos *e = estadoAnos(w);
    if (e && e->anosVisiveis())
      mostraAnos(w, false);
    else
      carregaAnos(w, false);
  };
  c.botoesDefinidos = botoesAnos;
  c.accaoPropria = accaoAnos;
  c.operacaoPermitida = [](RecordWindow &w) {
    // A code erased in change-code mode is refused with its reason, not in silence.
    if (w.Codigo()->text().trimmed().isEmpty()) {
      aviso(w, TextoCodigoVazio(), 2);
      w.Codigo()->setFocus();
      return false;
    }
    if (chkSenha(w)->isChecked() && senha(w, 0)->text() != senha(w, 1)->text()) {
      CV2004RotinasBase::Mensagem(TextoSenhaDiferente(), CV2004RotinasBase::TituloMensagem(), 4, 0, &w);
      return false;
    }
    return true;
  };
  c.regras = regrasEmpresa;
  c.passosGravacao = {passoSenhaEControlo};
  c.podeEliminar = [](RecordWindow &, DbConnection &cn, const QString &codigo, QString &motivo) {
    return semAnos(cn, codigo, motivo);
  };
  // Checked again inside the delete's transaction: a year registered meanwhile
  // from another workstation still stops it.
  c.passosEliminacao = {
      [](RecordWindow &, DbConnection &cn, const QString &codigo, QString &erro) { return semAnos(cn, codigo, erro); }};
  c.comandosBarra = {
      {QStringLiteral("FICHA"), QStringLiteral("GERAL"), QStringLiteral("Geral"),
       [](RecordWindow &w) { campo<QTabWidget>(w, QStringLiteral("SSTab1"))->setCurrentIndex(0); }},
      {QStringLiteral("FICHA"), QStringLiteral("ANOS"), QStringLiteral("Anos Processamento"), [](RecordWindow &w) {
         auto *pastas = campo<QTabWidget>(w, QStringLiteral("SSTab1"));
         if (pastas->isTabEnabled(2))
           pastas->setCurrentIndex(2);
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
