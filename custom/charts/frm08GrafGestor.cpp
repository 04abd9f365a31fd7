#include "frm08GrafGestor.h"

#include "DesenhoGrafico.h"
#include "RegistoGraficos.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasAreas.h"
#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "cv08PEApi.h"
#include "forms/ConstrutorFicha.h"
#include "forms/JanelaPrincipal.h"
#include "forms/RecordStore.h"
#include "forms/RecordWindow.h"
#include "forms/RecordWindowTextos.h"
#include "forms/RecordWindowTools.h"
#include "forms/RegistoJanelas.h"
#include "forms/TeclasBarra.h"
#include "frm08GrafAbre.h"
#include "frm08GrafImport.h"
#include "frm08GrafProp.h"
#include "frm08GrafSQL.h"
#include "listings/manager/frm2004ListaPack.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/ClsAppContexto.h"
#include "shell/ContextoSessao.h"
#include "shell/cls2004UserGab.h"

#include <QAction>
#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QFile>
#include <QFrame>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QSet>
#include <QSqlQuery>
#include <QTabBar>

namespace frm08GrafGestor {

namespace {

QString s(const char *t) {
  return QString::fromUtf8(t);
}

const QString Tabela = QStringLiteral("Graficos");
const QString Titulo = s("Gestão de Gráficos");
const QString GrupoPacks = QStringLiteral("IMPORTAR");
// What the list's menu, screen and type cells show without a value.
const QString SemValor = QStringLiteral("N/D");

// What the card keeps besides its declared fields: the chart's definition
// and the SQL box behind its gate.
class EstadoGestor : public QObject {
public:
  explicit EstadoGestor(QObject *pai) : QObject(pai) { setObjectName(Nome); }
  static inline const QString Nome = QStringLiteral("EstadoGestorGraficos");
  cls08GrafProp definicao;
  AspectoGrafico aspecto;
  QPlainTextEdit *sql = nullptr;
  QLineEdit *eixoX = nullptr, *eixoY = nullptr;
  QFrame *frEixos = nullptr;
  QPushButton *btEixos = nullptr;
  bool aPreencher = false;
  // The card's user list was read whole: without it a save would rewrite the
  // chart's grants from a list that is not theirs.
  bool utilizadoresLidos = true;
  // The chart whose list could not be read and was told so (told once while it stays on the card).
  int falhaAvisada = 0;
  // The card's samples: the graph (type 0) and the pie (type 1), drawn with
  // the card's look over the sample content.
  QChartView *pego[2] = {};
  cv08PEApi::Amostra barras, queijo;
};

EstadoGestor *estado(const RecordWindow &w) {
  return static_cast<EstadoGestor *>(w.findChild<QObject *>(EstadoGestor::Nome, Qt::FindDirectChildrenOnly));
}

struct Campos {
  Controlo<QLineEdit> nome, versao, nomeMenu;
  Controlo<QDateEdit> data;
  Controlo<QComboBox> tipo, menu, area;
  Controlo<QCheckBox> todos;
};

Campos &campos() {
  static Campos k;
  return k;
}

// The samples drawn again with the card's look.
void desenhaAmostras(EstadoGestor &e) {
  QChart *novos[2] = {DesenhoGrafico::Novo(e.barras.dados, 0, e.aspecto, e.barras.titulo, e.barras.subtitulo),
                      DesenhoGrafico::Novo(e.queijo.dados, 1, e.aspecto, e.queijo.titulo, e.queijo.subtitulo)};
  for (int i = 0; i < 2; ++i) {
    QChart *antigo = e.pego[i]->chart();
    e.pego[i]->setChart(novos[i]);
    delete antigo;
  }
}

// The sample of the chart type chosen: the graph for "3D-xy", the pie for
// "Queijo"; another position changes neither.
void mostraTipo(EstadoGestor &e, int tipo) {
  if (tipo != 0 && tipo != 1)
    return;
  e.pego[0]->setVisible(tipo == 0);
  e.pego[1]->setVisible(tipo == 1);
  // Axis titles belong to the graph.
  e.btEixos->setVisible(tipo == 0);
}

void poeEixos(EstadoGestor &e) {
  e.aPreencher = true;
  e.eixoX->setText(e.aspecto.tituloX);
  e.eixoY->setText(e.aspecto.tituloY);
  e.aPreencher = false;
}

QStringList entradas(void (*carrega)(QComboBox &)) {
  QComboBox c;
  carrega(c);
  QStringList r;
  for (int i = 0; i < c.count(); ++i)
    r << c.itemText(i);
  return r;
}

int numeroDe(const QString &texto) {
  bool ok = false;
  const int n = texto.trimmed().toInt(&ok);
  return ok ? n : 0;
}

void aviso(RecordWindow &w, const QString &texto, int tipo = 1) {
  CV2004RotinasBase::Mensagem(texto, Titulo, tipo, 0, &w);
}

// The card's user list: a line per user of the program, ticked for those
// the chart is granted to; the codes in line order beside it.
QListWidget *listaUtilizadores(const RecordWindow &w) {
  return w.findChild<QListWidget *>(QStringLiteral("ListUsers"));
}

QStringList utilizadoresDe(const RegistoDados &r) {
  return r.extra.value(QStringLiteral("utilizadores")).toStringList();
}

// The SQL run as the viewer runs it, with the parameters' defaults; false with the reason.
bool TestaSQL(const QString &sql, QString &erro) {
  const frm08GrafVer::Contexto ctx = frm08GrafAbre::Contexto();
  cls2022ListarFazSQL processador(ctx.sql);
  QString texto = sql;
  processador.SubstituirConfiguracoes(texto);
  ParametrosGrafico p;
  Cls2004ListaParSql semParametros;
  p.Constroi(texto, &semParametros, ctx.hoje);
  QString pronta;
  QVariantList valores;
  if (!p.ConstroiSQL(p.Defeitos(), pronta, valores, erro))
    return false;
  ExecucaoListagem execucao(ctx.cadeiaLigacao, ctx.tempos, DadosGrafico::Contexto(ctx.sql), s("Gráfico"));
  DadosGrafico d;
  return DadosGrafico::Carrega(execucao, pronta, valores, d, erro);
}

// The user list is open only while the chart is not for every user.
void acessosLivres(RecordWindow &w) {
  QCheckBox *todos = campos().todos.em(w);
  if (QListWidget *l = listaUtilizadores(w); l && todos) {
    l->setEnabled(todos->isEnabled() && !todos->isChecked());
  }
}

void modoDefinido(RecordWindow &w, EstadoFicha::Modo m) {
  acessosLivres(w);
  // The tab's header is closed on a blank card and while the number changes;
  // its page keeps what the fields and buttons were given.
  if (QTabWidget *abas = w.Pastas())
    abas->tabBar()->setEnabled(m != EstadoFicha::Modo::Insercao && m != EstadoFicha::Modo::MudaCodigo);
}

void preparaJanela(RecordWindow &w) {
  auto *e = new EstadoGestor(&w);
  if (QCheckBox *todos = campos().todos.em(w)) {
    QObject::connect(todos, &QCheckBox::toggled, &w, [&w] { acessosLivres(w); });
  }
  ButtonBar *barra = w.Barra();
  barra->addGroup(GrupoPacks, QStringLiteral("Importar/Exportar"));
  for (const auto &c : w.Config().comandosBarra)
    if (c.grupo == GrupoPacks)
      barra->addItem(c.grupo, c.chave, c.legenda);
  barra->setItemTip(QStringLiteral("FICHA"), QStringLiteral("SAVEMAPA"), s("Exportar para Ficheiro o gráfico"));
  // The card's one tab holds everything: under the chart's fields, the users
  // with their ticks and then the SQL with the axes and the buttons.
  QWidget *geral = ConstrutorFicha::Pagina(w.Ficha(), w.Config().ficha, 0);
  if (geral && !geral->layout())
    new QGridLayout(geral);
  auto *lg = geral ? qobject_cast<QGridLayout *>(geral->layout()) : nullptr;
  if (!lg)
    return;
  const int abaixo = lg->rowCount();
  auto *pu = new QWidget(geral);
  pu->setObjectName(QStringLiteral("frUtilizadores"));
  lg->addWidget(pu, abaixo, 0, 1, 4);
  auto *p = new QWidget(geral);
  p->setObjectName(QStringLiteral("frSQL"));
  lg->addWidget(p, abaixo + 1, 0, 1, 5);
  {
    new QGridLayout(pu);
    auto *lista = new QListWidget(pu);
    lista->setObjectName(QStringLiteral("ListUsers"));
    auto *rotulo = new QLabel(s("Utilizadores com acesso ao gráfico"), pu);
    rotulo->setBuddy(lista);
    if (auto *gu = qobject_cast<QGridLayout *>(pu->layout())) {
      gu->addWidget(rotulo, 0, 0);
      gu->addWidget(lista, 1, 0);
    }
    QObject::connect(lista, &QListWidget::itemChanged, &w, [&w, e] {
      if (!e->aPreencher && w.SeguirAlteracoes())
        w.MarcarFichaAlterada();
    });
  }
  auto *g = new QGridLayout(p);
  g->setContentsMargins(0, 0, 0, 0);
  e->sql = new QPlainTextEdit(p);
  e->sql->setObjectName(QStringLiteral("TxtCmd"));
  e->sql->setReadOnly(true);
  auto *editar = new QPushButton(s("Editar T-SQL"), p);
  editar->setObjectName(QStringLiteral("btEditarSQL"));
  g->addWidget(editar, 0, 0);
  g->addWidget(e->sql, 1, 0, 1, 4);
  // The graph's axis titles in their frame, which "Eixos" opens and closes.
  e->frEixos = new QFrame(p);
  e->frEixos->setObjectName(QStringLiteral("frEixos"));
  auto *ge = new QGridLayout(e->frEixos);
  ge->setContentsMargins(0, 0, 0, 0);
  e->eixoX = new QLineEdit(e->frEixos);
  e->eixoX->setObjectName(QStringLiteral("EcrXX"));
  e->eixoY = new QLineEdit(e->frEixos);
  e->eixoY->setObjectName(QStringLiteral("EcrYY"));
  auto *rx = new QLabel(QStringLiteral(" X :"), e->frEixos);
  rx->setBuddy(e->eixoX);
  auto *ry = new QLabel(QStringLiteral(" Y :"), e->frEixos);
  ry->setBuddy(e->eixoY);
  ge->addWidget(rx, 0, 0);
  ge->addWidget(e->eixoX, 0, 1);
  ge->addWidget(ry, 1, 0);
  ge->addWidget(e->eixoY, 1, 1);
  g->addWidget(e->frEixos, 2, 0, 2, 3);
  e->frEixos->hide();
  e->btEixos = new QPushButton(QStringLiteral("Eixos"), p);
  e->btEixos->setObjectName(QStringLiteral("btEixos"));
  g->addWidget(e->btEixos, 4, 0);
  QObject::connect(e->btEixos, &QPushButton::clicked, &w, [e] { e->frEixos->setVisible(e->frEixos->isHidden()); });
  // An axis title changes the sample at once and is kept with the look.
  for (QLineEdit *eixo : {e->eixoX, e->eixoY})
    QObject::connect(eixo, &QLineEdit::textChanged, &w, [&w, e] {
      if (!e->aPreencher && w.SeguirAlteracoes())
        w.MarcarFichaAlterada();
      e->aspecto.tituloX = e->eixoX->text();
      e->aspecto.tituloY = e->eixoY->text();
      if (!e->aPreencher)
        desenhaAmostras(*e);
    });
  auto *ultima = new QPushButton(s("Carregar última configuração"), p);
  ultima->setObjectName(QStringLiteral("btLoadCFG"));
  g->addWidget(ultima, 2, 3);
  QObject::connect(ultima, &QPushButton::clicked, &w, [&w] { CarregarUltimaConfiguracao(w); });
  for (int i = 0; i < 2; ++i) {
    e->pego[i] = new QChartView(new QChart, geral);
    e->pego[i]->setObjectName(i == 0 ? QStringLiteral("Pego1") : QStringLiteral("Pego2"));
    e->pego[i]->setMinimumSize(320, 220);
    e->pego[i]->hide();
    lg->addWidget(e->pego[i], 0, 4, abaixo + 1, 1);
  }
  QObject::connect(campos().tipo.em(w), &QComboBox::currentIndexChanged, &w, [e](int tipo) { mostraTipo(*e, tipo); });
  auto *propriedades = new QPushButton(QStringLiteral("Propriedades"), p);
  propriedades->setObjectName(QStringLiteral("btPropriedades"));
  g->addWidget(propriedades, 4, 2);
  QObject::connect(propriedades, &QPushButton::clicked, &w, [&w] { Propriedades(w); });
  QObject::connect(editar, &QPushButton::clicked, &w, [&w] { EditarSQL(w); });
}

void carregaFicha(RecordWindow &w, const QSqlRecord &linha) {
  EstadoGestor *e = estado(w);
  QString erro;
  e->definicao = cls08GrafProp();
  if (!e->definicao.LoadDadosGrafico(linha.value(QStringLiteral("ConfGraf")).toByteArray(), erro))
    aviso(w, s("Gráfico Nº %1: %2").arg(linha.value(QStringLiteral("NumGraf")).toInt()).arg(erro), 2);
  else if (e->definicao.Legado())
    aviso(w,
          s("Gráfico Nº %1: %2").arg(linha.value(QStringLiteral("NumGraf")).toInt()).arg(cls08GrafProp::TextoLegado()));
  // The default look first, the stored one over it.
  LimparConfiguracoes(w);
  QString aviso;
  const QByteArray look = linha.value(QStringLiteral("FileGraf")).toByteArray();
  AspectoGrafico guardado;
  if (AspectoGrafico::Le(look, guardado, aviso))
    e->aspecto = guardado;
  else if (!look.isEmpty())
    CV2004RotinasBase::Mensagem(aviso, Titulo, 1, 0, &w);
  e->aPreencher = true;
  e->sql->setPlainText(e->definicao.cmdSQL());
  // The card shows the definition's version and date, whatever the row's columns say.
  if (e->definicao.Numero() > 0) {
    const Campos &k = campos();
    k.versao.em(w)->setText(e->definicao.Versao());
    if (e->definicao.DATA().isValid())
      k.data.em(w)->setDate(e->definicao.DATA());
  }
  e->aPreencher = false;
  poeEixos(*e);
  desenhaAmostras(*e);
  mostraTipo(*e, linha.value(QStringLiteral("TipoGraf")).toInt());
  e->frEixos->hide();
  CarregarUtilizadores(w, linha.value(QStringLiteral("NumGraf")).toInt());
}

void limpaFicha(RecordWindow &w, const QString &) {
  EstadoGestor *e = estado(w);
  const ContextoRegisto ctx = ContextoSessao::Registo();
  // A new chart's author is the user by name, its copyright line the
  // installation's company.
  const ClsAppContexto &app = ClsAppContexto::atual();
  e->definicao = cls08GrafProp(
      {ctx.dataTrabalho, app.EmpresaNome(), cls2004UserGab::atual().nome(), app.AppID() > 0 ? int(app.AppID()) : 4});
  // A new chart is dated the working date.
  campos().data.em(w)->setDate(ctx.dataTrabalho);
  LimparConfiguracoes(w);
  mostraTipo(*e, 0);
  e->aPreencher = true;
  e->sql->clear();
  e->aPreencher = false;
  e->frEixos->hide();
  CarregarUtilizadores(w, 0);
}

void dadosFicha(RecordWindow &w, RegistoDados &r) {
  EstadoGestor *e = estado(w);
  const Campos &k = campos();
  cls08GrafProp &d = e->definicao;
  d.setNumero(numeroDe(r.codigo));
  d.setTitulo(k.nome.em(w)->text());
  d.setVersao(k.versao.em(w)->text());
  // The definition's date is the card's, as its version is, and the column
  // keeps it as "yyyy-MM-dd"; a box left empty gives the working date.
  const QDateEdit *caixa = k.data.em(w);
  const QDate data = caixa->date() != caixa->minimumDate() ? caixa->date() : ContextoSessao::Registo().dataTrabalho;
  d.setDATA(data);
  r.poe(QStringLiteral("DataGraf"), data.toString(Qt::ISODate));
  d.setTipoGrafico(qMax(0, k.tipo.em(w)->currentIndex()));
  d.setMenu(qMax(0, k.menu.em(w)->currentIndex()));
  d.setNomeMenu(k.nomeMenu.em(w)->text());
  d.setEcraDestino(qMax(0, k.area.em(w)->currentIndex()));
  d.setcmdSQL(e->sql->toPlainText());
  // Charts use no alerts: written cleared.
  d.setAlerta(false);
  d.setSQLAlerta(QString());
  d.setResultado(0);
  d.setOperacao(0);
  d.setTipoResultado(0);
  d.setMensagem(QString());
  r.poe(QStringLiteral("ConfGraf"), d.SaveDadosGrafico());
  r.poe(QStringLiteral("FileGraf"), e->aspecto.Guarda());
  const ContextoRegisto ctx = ContextoSessao::Registo();
  const QString dia = ctx.dataTrabalho.toString(QStringLiteral("yyyy-MM-dd"));
  r.poe(QStringLiteral("ControloData"), dia);
  r.poe(QStringLiteral("Registo"), dia);
  r.poe(QStringLiteral("ControloUser"), ctx.utilizador);
  r.extra.insert(QStringLiteral("sql"), d.cmdSQL());
  QStringList marcados;
  if (QListWidget *l = listaUtilizadores(w))
    for (int i = 0; i < l->count(); ++i)
      if (l->item(i)->checkState() == Qt::Checked)
        marcados << l->item(i)->data(Qt::UserRole).toString();
  r.extra.insert(QStringLiteral("utilizadores"), marcados);
  r.extra.insert(QStringLiteral("utilizadoresLidos"), e->utilizadoresLidos);
}

} // namespace

bool CarregarUtilizadores(RecordWindow &w, int numero) {
  QListWidget *lista = listaUtilizadores(w);
  EstadoGestor *e = estado(w);
  if (!lista || !e || !w.Ligacao())
    return false;
  e->aPreencher = true;
  const auto fim = qScopeGuard([e] { e->aPreencher = false; });
  lista->clear();
  e->utilizadoresLidos = false;
  // Told for a stored chart, whose grants the list shows, once while it is
  // shown again; a new card is for every user and its save needs no list.
  const auto falha = [&w, e, numero](const QString &erro) {
    if (numero > 0 && e->falhaAvisada != numero) {
      e->falhaAvisada = numero;
      aviso(w, s("FALHA AO PREPARAR A LISTA DE UTILIZADORES DO GRÁFICO\n%1").arg(erro), 2);
    }
    return false;
  };
  QSet<QString> concedidos;
  if (numero > 0) {
    QSqlQuery q =
        w.Ligacao()->query(QStringLiteral("SELECT U.CodUser FROM UserGraf AS U WHERE U.NumGraf = ?"), {numero});
    if (!q.isActive())
      return falha(w.Ligacao()->lastError());
    while (q.next())
      concedidos.insert(q.value(0).toString().trimmed());
  }
  // The users of the program, from its main database.
  QString erro;
  auto principal = DbConnection::open(Sessao::atual().LigacaoPrincipal, {}, &erro);
  if (!principal)
    return falha(erro);
  QSqlQuery u = principal->query(QStringLiteral("SELECT U.CodUsr FROM Users AS U ORDER BY U.CodUsr"));
  if (!u.isActive())
    return falha(principal->lastError());
  while (u.next()) {
    const QString codigo = u.value(0).toString().trimmed();
    auto *item = new QListWidgetItem(codigo, lista);
    item->setData(Qt::UserRole, codigo);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(concedidos.contains(codigo) ? Qt::Checked : Qt::Unchecked);
  }
  e->utilizadoresLidos = true;
  e->falhaAvisada = 0;
  return true;
}

QString SQL(RecordWindow &w) {
  return estado(w)->sql->toPlainText();
}

void PrepararDefinicao(RecordWindow &w) {
  EstadoGestor *e = estado(w);
  const Campos &k = campos();
  cls08GrafProp &d = e->definicao;
  d.setTitulo(k.nome.em(w)->text());
  d.setVersao(k.versao.em(w)->text());
  d.setNomeMenu(k.nomeMenu.em(w)->text());
  d.setEcraDestino(qMax(0, k.area.em(w)->currentIndex()));
  d.setMenu(qMax(0, k.menu.em(w)->currentIndex()));
  d.setTipoGrafico(qMax(0, k.tipo.em(w)->currentIndex()));
  d.setAlerta(false);
  d.setResultado(0);
  d.setTipoResultado(0);
  d.setOperacao(0);
  d.setSQLAlerta(QString());
  d.setMensagem(QString());
  d.setcmdSQL(e->sql->toPlainText());
}

bool EditarSQL(RecordWindow &w) {
  EstadoGestor *e = estado(w);
  PrepararDefinicao(w);
  if (!frm08GrafSQL::Edita(e->definicao, Sessao::atual().LigacaoAno, &w))
    return false;
  e->aPreencher = true;
  e->sql->setPlainText(e->definicao.cmdSQL());
  e->aPreencher = false;
  w.MarcarFichaAlterada();
  // The edited SQL tried at once; a failure is told and the edit stays, to
  // be mended or cancelled with the card.
  QString erro;
  if (!TestaSQL(e->definicao.cmdSQL(), erro)) {
    QString m = e->definicao.cmdSQL() + QLatin1Char('\r') + s("FALHA NO EXECUÇÃO DO COMANDO SQL");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
  }
  return true;
}

void Propriedades(RecordWindow &w) {
  EstadoGestor *e = estado(w);
  if (!w.FichaVisivel())
    return;
  PrepararDefinicao(w);
  frm08GrafProp dialogo(&e->definicao, &w);
  dialogo.exec();
  if (dialogo.bOk)
    w.MarcarFichaAlterada();
}

void VerGrafico(RecordWindow &w, bool editar) {
  // Editing opens only a stored chart on the card.
  if (editar && (!w.FichaVisivel() || w.EmInsercao()))
    return;
  // An empty list asks the loader for chart 0, which says it does not exist.
  const int numero = numeroDe(w.FichaVisivel() ? w.Codigo()->text() : w.ValorColunaLista(QStringLiteral("NumGraf")));
  frm08GrafAbre::Abre(&w, numero, editar);
}

void LimparConfiguracoes(RecordWindow &w) {
  EstadoGestor *e = estado(w);
  e->barras = cv08PEApi::ExemploBarras();
  e->queijo = cv08PEApi::ExemploQueijo();
  e->aspecto = AspectoGrafico();
  e->aspecto.tituloX = e->barras.tituloX;
  e->aspecto.tituloY = e->barras.tituloY;
  poeEixos(*e);
  desenhaAmostras(*e);
}

void CreateSimpleBarGraph(RecordWindow &w) {
  EstadoGestor *e = estado(w);
  e->barras = cv08PEApi::VendasMaterial();
  // The sample's axis titles are the graph's, as the default look's are.
  e->aspecto.tituloX = e->barras.tituloX;
  e->aspecto.tituloY = e->barras.tituloY;
  poeEixos(*e);
  desenhaAmostras(*e);
}

void CreateSimplePie(RecordWindow &w) {
  EstadoGestor *e = estado(w);
  e->queijo = cv08PEApi::VendasPorCidade();
  desenhaAmostras(*e);
}

bool CarregarUltimaConfiguracao(RecordWindow &w) {
  EstadoGestor *e = estado(w);
  const int numero = numeroDe(w.Codigo()->text());
  if (numero <= 0)
    return false;
  QFile f(AspectoGrafico::FicheiroUltimo(Sessao::atual().PastaPrograma(), numero));
  if (!f.exists())
    return false;
  if (!CV2004RotinasBase::Mensagem(s("Carregar última configuração do gráfico?"), s("Configurar Gráfico"), 3, 0, &w))
    return false;
  AspectoGrafico a;
  QString erro;
  if (!f.open(QIODevice::ReadOnly) || !AspectoGrafico::Le(f.readAll(), a, erro)) {
    aviso(w, erro.isEmpty() ? f.errorString() : erro, 2);
    return false;
  }
  e->aspecto = a;
  poeEixos(*e);
  desenhaAmostras(*e);
  w.MarcarFichaAlterada();
  return true;
}

void ConfigurarMenu(RecordWindow &w) {
  if (JanelaPrincipal *principal = JanelaPrincipal::atual())
    principal->AjustaMenus(false);
  aviso(w, s("Reconfiguração de Menu Principal Concluída"));
}

// The listing manager's pack dialogs, over the main window.
void AbrirPack(RecordWindow &w, bool exportar) {
  if (!w.Ligacao())
    return;
  frm2004ListaPack dialogo(*w.Ligacao(), exportar, w.window());
  dialogo.exec();
}

QChart *Amostra(RecordWindow &w, int tipo) {
  EstadoGestor *e = estado(w);
  return tipo == 0 || tipo == 1 ? e->pego[tipo]->chart() : nullptr;
}

bool ExportarGrafico(RecordWindow &w, const QString &caminho) {
  const int numero = numeroDe(w.FichaVisivel() ? w.Codigo()->text() : w.ValorColunaLista(QStringLiteral("NumGraf")));
  if (numero <= 0 || !w.Ligacao())
    return false;
  // Refused while the card can be saved: changed, renumbered or a new number.
  if (const QAction *gravar = w.Tecla(QStringLiteral("GRAVAR")); w.FichaVisivel() && gravar && gravar->isEnabled()) {
    CV2004RotinasBase::Mensagem(s("Não pode exportar listagem! Registo não está gravado."),
                                s("Corvalume - Zeruvido de Informação Lda"), 1, 0, &w);
    return false;
  }
  QString nome = caminho;
  if (nome.isEmpty()) {
    // The product letter and the number in five digits at least; the chosen
    // path comes back cut before its first ".GRF".
    nome = QStringLiteral("G%1").arg(numero, 5, 10, QLatin1Char('0'));
    if (!CV2004RotinasBase::DialogoExportarGRF(nome, &w))
      return false;
    nome += QStringLiteral(".GRF");
  }
  QString erro;
  if (RegistoGraficos::Exporta(*w.Ligacao(), numero, nome, erro))
    return true;
  aviso(w, erro, 2);
  return false;
}

bool ImportarGraficos(RecordWindow &w, const QStringList &ficheiros) {
  if (!w.Ligacao())
    return false;
  if (ficheiros.isEmpty()) {
    // The list is not read again when it closes: the clerk refreshes it.
    frm08GrafImport janela(w.window());
    janela.AdoCn = w.Ligacao();
    janela.exec();
    return true;
  }
  const QStringList &lista = ficheiros;
  const ContextoRegisto ctx = ContextoSessao::Registo();
  QString erro;
  int n = 0;
  const bool ok = RegistoGraficos::Importa(
      *w.Ligacao(), lista,
      [&w](int numero, const QString &titulo) {
        return CV2004RotinasBase::Mensagem(
            s("O gráfico Nº %1 (%2) já existe. Deseja substituí-lo pelo do ficheiro?").arg(numero).arg(titulo), Titulo,
            3, 0, &w);
      },
      ctx.utilizador, ctx.dataTrabalho, erro, &n);
  if (!ok) {
    aviso(w, erro, 2);
    return false;
  }
  // As after the import window, the list is not read again: the clerk refreshes it.
  aviso(w, s("Gráficos importados: %1.").arg(n));
  return true;
}

namespace {

// The "Geral" tab: the chart's name, version, date, type, menu and screen,
// and whether it is for every user; their columns in the list's order.
void declaraGeral(FichaDeclarada &f) {
  const QString geral = f.pastas.at(0);
  Campos &k = campos();
  k.nome = f.texto(QStringLiteral("DescGraf"), QStringLiteral("Nome :"), em(geral, 0, 0, 3))
               .nome(QStringLiteral("EcrTxt_0"))
               .naLista(QStringLiteral("Listagem"), 5000, s("Nome do gráfico"));
  k.versao = f.texto(QStringLiteral("VersaoGraf"), s(" Versão "), em(geral, 1, 1))
                 .nome(QStringLiteral("EcrTxt_1"))
                 .valorNovo(QStringLiteral("v1.0"));
  k.data =
      f.data(QStringLiteral("DataGraf"), QStringLiteral(" Data "), em(geral, 1, 0)).nome(QStringLiteral("EcrData_0"));
  k.tipo = f.lista(QStringLiteral("TipoGraf"), s("Tipo de Gráfico"),
                   {QStringLiteral("3D-xy"), QStringLiteral("Queijo")}, em(geral, 2, 0))
               .nome(QStringLiteral("EcrList_1"))
               .valorNovo(0)
               .naLista(QStringLiteral("Tipo"), 1200, s("Tipo de Gráfico"), QString(), SemValor);
  k.menu = f.lista(QStringLiteral("MenuGraf"), QStringLiteral(" Menu"), entradas(CV2004RotinasBase::CarregaMenus),
                   em(geral, 3, 0))
               .nome(QStringLiteral("EcrMenu"))
               .valorNovo(0)
               .naLista(QStringLiteral("No Menu"), 1200, s("Menu de Localização do Gráfico"), QString(), SemValor);
  k.nomeMenu = f.texto(QStringLiteral("DescMenuGraf"), QStringLiteral(" de Nome"), em(geral, 3, 1))
                   .nome(QStringLiteral("EcrTxt_3"))
                   .naLista(QStringLiteral("Nome do Menu"), 1800, QStringLiteral("Nome do Menu "));
  k.area = f.lista(QStringLiteral("FormGraf"), s(" Ecrã "), entradas(CV2004RotinasBase::CarregaAreas), em(geral, 4, 0))
               .nome(QStringLiteral("EcrForm"))
               .valorNovo(0)
               .naLista(s("No ECrã"), 1200, s("Ecrã de Localização do Gráfico"), QString(), SemValor);
  k.todos = f.caixa(QStringLiteral("TodosGraf"), QStringLiteral("Para Todos"), em(geral, 5, 0))
                .nome(QStringLiteral("EcrFlag_1"))
                .valorNovo(1);

  // The list's columns in their places: number, name, menu, screen, menu
  // name, type.
  const QStringList ordem = {QStringLiteral("DescGraf"), QStringLiteral("MenuGraf"), QStringLiteral("FormGraf"),
                             QStringLiteral("DescMenuGraf"), QStringLiteral("TipoGraf")};
  for (CampoFicha &campo : f.campos)
    if (campo.colunaLista && ordem.contains(campo.coluna))
      campo.colunaLista->position = int(ordem.indexOf(campo.coluna)) + 1;
}

// The access lines, written with the row in the save's transaction.
bool gravaAcessos(DbConnection &cn, const ContextoRegisto &, RegistoDados &r, QString &erro) {
  // A renumbered chart takes its grants along: none stay under its old
  // number for a later chart of that number to inherit.
  const int numero = numeroDe(r.codigo), antes = numeroDe(r.codigoAntes);
  if (!r.novo && antes > 0 && antes != numero && !RegistoGraficos::GravaUtilizadores(cn, antes, {}, erro))
    return false;
  // A chart for every user keeps no grants, whatever lines the card shows.
  const bool todos = r.valor(QStringLiteral("TodosGraf")).toInt() != 0;
  if (!todos && !r.extra.value(QStringLiteral("utilizadoresLidos"), true).toBool()) {
    erro = s("A lista de utilizadores do gráfico não foi lida: os acessos não podem ser gravados. Feche a "
             "ficha e abra-a de novo.");
    return false;
  }
  return RegistoGraficos::GravaUtilizadores(cn, numero, todos ? QStringList() : utilizadoresDe(r), erro);
}

// The list: its query, its columns and printing titles, a list that cannot be read read again until the user
// chooses to end; a stored chart on the card can be deleted while the list has no row (the delete then does
// nothing).
void configuraLista(RecordWindowConfig &c) {
  c.textos.falhaLista = s("FALHA AO CONSTRUIR A LISTA DE CAMPOS");
  c.comp.repeteListaFalhada = true;
  // The list reads the chart's fields only (not its definition and look); the three further ones come with the
  // rows under their own names, shown by a view or "Colunas" when asked.
  c.sqlLista = QStringLiteral(" SELECT NumGraf, DescGraf, MenuGraf,  FormGraf, DescMenuGraf, "
                              " TipoGraf, TodosGraf, VersaoGraf, DataGraf ") +
               QStringLiteral(" FROM ") + Tabela;
  c.codigoLista = colunaGrelha(QString(), s("Nº"), 900, s("NºGráfico"));
  for (const char *campo : {"TodosGraf", "VersaoGraf", "DataGraf"})
    c.colunasExtra << colunaGrelha(QString::fromLatin1(campo), QString::fromLatin1(campo));
  // The list's printing without a saved view of its own.
  c.cabecalho1Lista = s("\rLISTAGENS");
  c.cabecalho3Lista = s("ESPECIAIS");
  c.comp.eliminarFichaSemLinhas = true;
  c.botoesDefinidos += [](RecordWindow &w) {
    if (QAction *eliminar = w.Tecla(QStringLiteral("ELIMINAR")); eliminar && w.FichaVisivel())
      eliminar->setEnabled(w.Estado().modo() == EstadoFicha::Modo::Consulta);
  };
}

} // namespace

RecordWindowConfig Configuracao() {
  RecordWindowConfig c = RecordWindowConfig::De(Predefinicao::RegistoComPastas);
  c.catalogo = DatabaseKind::CompanyYear;
  c.titulo = c.legenda = Titulo;
  c.tituloFicha = s("Ficha de Configuração de Gráfico");
  c.tituloLista = s("Lista de Gráficos");
  // Its design height; the width has room on the card for the sample chart beside the fields.
  c.larguraMinima = 13200;
  c.alturaMinima = 7200;
  c.tabela = Tabela;
  c.colunaCodigo = QStringLiteral("NumGraf");
  c.colunaNome = QStringLiteral("DescGraf");
  c.ligacao = Sessao::atual().LigacaoAno;
  c.formVistas = 30030;
  c.colunaPesquisa = QStringLiteral("DescGraf");
  c.mudancaCodigo = MudancaCodigo::Supervisores;
  c.textoConfirmaEliminar = s("Confirma a Eliminação desta Listagem");
  c.tipoConfirmaEliminar = CV2004RotinasBase::PerguntaOkCancelarQuestao;
  c.textos.falhaGravar = s("FALHA AO GRAVAR NOVA LISTAGEM");
  configuraLista(c);
  // Deleting the last chart from the list opens a blank card for a new one.
  c.comp.novoListaVazia = true;
  // A stored chart's number typed on the card shows it and puts the list on its row, or on its first row when
  // the list does not hold it (a chart its filter leaves out).
  c.comp.codigoMoveLista = true;
  c.comp.codigoForaDaListaNoPrimeiro = true;
  // On the list face the grid's tools stay on with no chart, and "Eliminar"
  // comes on over a row with a number, else keeps what the card left it.
  c.comp.teclasListaVazia = true;
  c.comp.eliminarPelaColuna = QStringLiteral("NumGraf");
  // Its views box is on there too, saved views or none.
  c.comp.vistasListaActivas = true;
  // Its keys: F5 reads the list again; Escape on a card at rest goes to
  // "&Fechar"; Enter moves on, never opening the chart; the moves by key are
  // the list's, on the card they are the focused field's.
  c.comp.f5RefrescaLista = true;
  c.comp.escapeFocaFechar = true;
  c.comp.enterAbreLinha = false;
  c.comp.teclasMoveNaFicha = false;
  // F10 saves the card while "&Gravar" is on; Escape closes the window from
  // anywhere on the list face.
  c.comp.f10Grava = true;
  c.comp.escapeFechaNaLista = true;
  // Its help is the general one, whichever window was active before.
  c.comp.ajudaGeral = true;
  // Each time it comes back to the front on its list face, the list has the focus.
  c.comp.activacaoFocaGrelha = true;
  // Unsaved work is left only after OK under the stop sign.
  c.comp.perdaOkCancelar = true;
  // The toolbar's own texts where they differ from the frame's.
  c.preparaJanela += [](RecordWindow &w) { RecordWindowTextos::AplicaTextosBarra(w, TeclasBarra::DicasLista()); };
  c.exigeEscrita.supervisor = true;
  c.formataCodigo = [](const QString &t) {
    const int n = numeroDe(t);
    return n > 0 ? QString::number(n) : QString();
  };
  // A blank card opened from an empty list (or a row without a number) is numbered 0.
  c.comp.fichaSemLinhaNumeroZero = true;

  FichaDeclarada &f = c.ficha;
  f.pastas << QStringLiteral("Ge&ral");
  declaraGeral(f);

  c.preparaJanela += preparaJanela;
  c.modoDefinido += modoDefinido;
  c.carregaFicha += carregaFicha;
  c.limpaFicha += limpaFicha;
  c.dadosFicha += dadosFicha;
  c.passosGravacao << RecordStoreConfig::Regra(gravaAcessos);
  c.passosEliminacao << RecordStoreConfig::PassoEliminacao([](DbConnection &cn, const QString &codigo, QString &erro) {
    return RegistoGraficos::GravaUtilizadores(cn, numeroDe(codigo), {}, erro);
  });
  c.abreLinha = [](RecordWindow &w) { VerGrafico(w); };
  // "Grupos": a grouping chosen closes every group of the list, none opens
  // them all; the dialog is offered on an empty list too.
  c.accaoPropria = [antes = c.accaoPropria](RecordWindow &w, const QString &chave) {
    if (chave == QLatin1String("GRUPO") && !w.FichaVisivel() && w.Grelha()) {
      LayoutGrid &g = *w.Grelha();
      RecordWindowTools &f = RecordWindowTools::atual();
      if (f.agrupar && f.agrupar(g, &w)) {
        if (g.groups().isEmpty())
          g.expandAll();
        else
          g.collapseAll();
      }
      return true;
    }
    return antes && antes(w, chave);
  };
  c.legendaGrupoLista = QStringLiteral("Consulta");
  // The list's group: the groups' tools, no card view.
  c.itensLista = {QStringLiteral("GRUPO"), QStringLiteral("ABRIR"), QStringLiteral("FECHAR")};
  c.comandosBarra
      << RecordWindowConfig::ComandoBarra{QStringLiteral("FICHA"), QStringLiteral("NEWMAPA"), s("Importar Gráfico"),
                                          [](RecordWindow &w) { ImportarGraficos(w); }}
      << RecordWindowConfig::ComandoBarra{QStringLiteral("FICHA"), QStringLiteral("SAVEMAPA"), s("Exportar Gráfico"),
                                          [](RecordWindow &w) { ExportarGrafico(w); }}
      << RecordWindowConfig::ComandoBarra{QStringLiteral("FICHA"), QStringLiteral("EDITAR"), s("Editar Configurações"),
                                          [](RecordWindow &w) { VerGrafico(w, true); }}
      << RecordWindowConfig::ComandoBarra{QStringLiteral("FICHA"), QStringLiteral("REMOVE"), s("Limpar Configurações"),
                                          LimparConfiguracoes}
      << RecordWindowConfig::ComandoBarra{QStringLiteral("LISTA"), QStringLiteral("GRAFICO"),
                                          s("Visualizar/Editar Gráfico"), [](RecordWindow &w) { VerGrafico(w); }}
      << RecordWindowConfig::ComandoBarra{QStringLiteral("LISTA"), QStringLiteral("APLICAR"), s("Configurar Menu"),
                                          ConfigurarMenu}
      << RecordWindowConfig::ComandoBarra{GrupoPacks, QStringLiteral("PACK1"), s("Importar um Pack de Listagens"),
                                          [](RecordWindow &w) { AbrirPack(w, false); }}
      << RecordWindowConfig::ComandoBarra{GrupoPacks, QStringLiteral("PACK2"), s("Exportar Pack Listagens"),
                                          [](RecordWindow &w) { AbrirPack(w, true); }};
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frm08GrafGestor
