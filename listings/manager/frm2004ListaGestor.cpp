#include "frm2004ListaGestor.h"

#include "GestorListagens.h"
#include "core/DialogosFicheiro.h"
#include "core/RotinasAreas.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/ConstrutorFicha.h"
#include "forms/JanelaPrincipal.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TeclasBarra.h"
#include "frm2004ListaCmd.h"
#include "frm2004ListaEscSQL.h"
#include "frm2004ListaImport.h"
#include "frm2004ListaPack.h"
#include "listings/ModeloDesenho.h"
#include "listings/cls2004ListaProp.h"
#include "listings/cls2023ListaVer.h"
#include "listings/frm2004ListaEditNew.h"
#include "listings/frm2004ListaValidar.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/report/DefinitionContainer.h"
#include "platform/report/ReportControl.h"
#include "platform/sys/PrinterList.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/ClsAppContexto.h"
#include "shell/ContextoSessao.h"
#include "shell/cls2004UserGab.h"
#include "shell/clsControloLog.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QTabWidget>
#include <QVBoxLayout>

namespace frm2004ListaGestor {

namespace {

QString s(const char *t) {
  return QString::fromUtf8(t);
}

const QString Tabela = QStringLiteral("Listagens");
const QString Titulo = QStringLiteral("Gestão de Listagens");
const QString TextoPorDefeito = QStringLiteral("(Impressora por Defeito)");
const QString GrupoPacks = QStringLiteral("IMPORTAR");

// What the card keeps besides its declared fields: the listing's definition,
// the rights list, the printer and the main database's users.
class EstadoGestor : public QObject {
public:
  explicit EstadoGestor(QObject *pai) : QObject(pai) { setObjectName(Nome); }
  static inline const QString Nome = QStringLiteral("EstadoGestor");
  DefinitionContainer definicao;
  QListWidget *utilizadores = nullptr;
  QComboBox *impressora = nullptr;
  QCheckBox *alterarImpressora = nullptr;
  QCheckBox *qrCode = nullptr;
  // "Listagem Especial": shown and cleared with each card, stored nowhere.
  QCheckBox *especial = nullptr;
  bool aPreencher = false;
  // A cleared card leaves the alert fields open whatever the tick shows,
  // until the tick is clicked or a listing is shown.
  bool alertaAberto = false;
  // The audit operation of the next save: 1 (saved), 3 after an editor of
  // the SQL or of the page design, which stands for the save's own.
  int auditoria = 1;
};

EstadoGestor *estado(const RecordWindow &w) {
  return static_cast<EstadoGestor *>(w.findChild<QObject *>(EstadoGestor::Nome, Qt::FindDirectChildrenOnly));
}

struct Campos {
  Controlo<QLineEdit> nome, versao, grupo, subGrupo, nomeMenu;
  Controlo<QComboBox> menu, area, tipo, comparacao, accao;
  Controlo<QDateEdit> data;
  Controlo<QCheckBox> todos, alerta;
  Controlo<QPlainTextEdit> sqlAlerta, mensagem;
  Controlo<QSpinBox> resultado;
};

Campos &campos() {
  static Campos k;
  return k;
}

const QStringList &tipos() {
  static const QStringList t{QStringLiteral("Lista dados"), s("Desenho Página"), QStringLiteral("Comando Externo"),
                             QStringLiteral("Mapa Modo Texto")};
  return t;
}

// The entries of a list the common routines fill (menu groups, areas).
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

QWidget *pagina(RecordWindow &w, int n) {
  QWidget *p = ConstrutorFicha::Pagina(w.Ficha(), w.Config().ficha, n);
  if (p && !p->layout())
    new QGridLayout(p);
  return p;
}

void poeNaPagina(QWidget *p, QWidget *controlo, int colunas = 4) {
  auto *g = qobject_cast<QGridLayout *>(p->layout());
  if (g)
    g->addWidget(controlo, g->rowCount(), 0, 1, colunas);
  else
    p->layout()->addWidget(controlo);
}

// The ticked users of the rights list.
QStringList marcados(const EstadoGestor &e) {
  QStringList r;
  for (int i = 0; i < e.utilizadores->count(); ++i)
    if (e.utilizadores->item(i)->checkState() == Qt::Checked)
      r << e.utilizadores->item(i)->text();
  return r;
}

// The rights list: the active users of the main database, ticked for those granted the listing.
void carregaUtilizadores(RecordWindow &w, int numero) {
  EstadoGestor *e = estado(w);
  e->aPreencher = true;
  e->utilizadores->clear();
  QString erro;
  QStringList activos;
  if (auto principal = DbConnection::open(Sessao::atual().LigacaoPrincipal, {}, &erro))
    activos = GestorListagens::UtilizadoresActivos(*principal);
  const QStringList autorizados =
      numero > 0 && w.Ligacao() ? GestorListagens::Autorizados(*w.Ligacao(), numero) : QStringList();
  for (const QString &c : activos) {
    auto *item = new QListWidgetItem(c, e->utilizadores);
    item->setFlags(item->flags() | Qt::ItemIsUserCheckable);
    item->setCheckState(autorizados.contains(c) ? Qt::Checked : Qt::Unchecked);
  }
  e->utilizadores->setEnabled(!campos().todos.em(w)->isChecked());
  e->aPreencher = false;
}

void seleccionaImpressora(EstadoGestor &e, const QString &nome) {
  int escolha = 0;
  for (int i = 1; i < e.impressora->count() && !nome.trimmed().isEmpty(); ++i)
    if (e.impressora->itemText(i).toUpper() == nome.trimmed().toUpper()) {
      escolha = i;
      break;
    }
  e.impressora->setCurrentIndex(escolha);
}

void activaImpressora(EstadoGestor &e) {
  e.impressora->setEnabled(e.alterarImpressora->isChecked());
}

// The card's fields into a property record read from the definition.
void cartaoParaPropriedades(RecordWindow &w, cls2004ListaProp &p) {
  const Campos &k = campos();
  p.setTitulo(k.nome.em(w)->text());
  p.setVersao(k.versao.em(w)->text());
  p.setReferente(k.grupo.em(w)->text());
  p.setSubGrupo(k.subGrupo.em(w)->text());
  p.setNomeMenu(k.nomeMenu.em(w)->text());
  p.setEcraDestino(k.area.em(w)->currentIndex());
  p.setMenu(k.menu.em(w)->currentIndex());
  p.setAlerta(k.alerta.em(w)->isChecked());
  p.setSQLAlerta(k.sqlAlerta.em(w)->toPlainText());
  p.setMensagem(k.mensagem.em(w)->toPlainText());
  p.setResultado(k.resultado.em(w)->value());
  p.setTipoResultado(k.comparacao.em(w)->currentIndex());
  p.setOperacao(k.accao.em(w)->currentIndex());
  p.setTipoListagem(k.tipo.em(w)->currentIndex());
  p.setUsaQRCode(estado(w)->qrCode->isChecked());
}

cls2004ListaProp propriedades(RecordWindow &w) {
  cls2004ListaProp p;
  p.hoje = Sessao::atual().DataTrabalho;
  p.LoadDadosListagem(estado(w)->definicao);
  return p;
}

// A new listing's definition: a fresh property record and nothing else.
void novaDefinicao(RecordWindow &w) {
  EstadoGestor *e = estado(w);
  e->definicao.clear();
  cls2004ListaProp p;
  p.hoje = Sessao::atual().DataTrabalho;
  p.empresaNome = ClsAppContexto::atual().EmpresaNome();
  p.utilizadorNome = cls2004UserGab::atual().nome();
  p.Iniciar();
  p.setDATA(Sessao::atual().DataTrabalho);
  p.setVersao(QStringLiteral("1.01.01"));
  p.setNumero(0);
  p.setSenha(QString());
  p.setcmdSQL(QString());
  p.SaveDadosListagem(e->definicao, Tabela);
}

void preparaJanela(RecordWindow &w) {
  auto *e = new EstadoGestor(&w);
  const Campos &k = campos();
  ButtonBar *barra = w.Barra();
  barra->addGroup(GrupoPacks, QStringLiteral("Importar/Exportar"));
  for (const auto &c : w.Config().comandosBarra)
    if (c.grupo == GrupoPacks)
      barra->addItem(c.grupo, c.chave, c.legenda);
  barra->setItemTip(QStringLiteral("FICHA"), QStringLiteral("SAVEMAPA"),
                    QStringLiteral("Exportar para Ficheiro a Listagem"));
  // The toolbar keys' tips as this window words them.
  for (const TeclasBarra::Tecla &t : TeclasBarra::DicasLista())
    if (QAction *a = w.Tecla(QString::fromLatin1(t.chave)))
      a->setToolTip(QString::fromUtf8(t.dica));

  // The card's limits: a number of up to six digits, an alert message of 150 characters.
  w.Codigo()->setMaxLength(6);
  w.Codigo()->setValidator(new QIntValidator(0, 999999, w.Codigo()));
  k.resultado.em(w)->setRange(-999999, 999999);
  // A click on the tick brings the alert fields in line with it.
  QObject::connect(k.alerta.em(w), &QAbstractButton::pressed, e, [e] { e->alertaAberto = false; });
  // The printed list numbers its own pages.
  if (LayoutGrid *g = w.Grelha())
    g->setPageFooter(QStringLiteral("Pag. ") + ReportControl::PageToken + QLatin1Char('/') +
                     ReportControl::PageCountToken);

  QWidget *geral = pagina(w, 0);
  // The two flags and the two buttons share a row, so that the whole card fits its one tab.
  auto *botoes = new QWidget(geral);
  auto *lb = new QHBoxLayout(botoes);
  lb->setContentsMargins(0, 0, 0, 0);
  e->especial = new QCheckBox(QStringLiteral("Listagem Especial"), botoes);
  e->especial->setObjectName(QStringLiteral("EcrFlag_0"));
  lb->addWidget(e->especial);
  e->qrCode = new QCheckBox(QStringLiteral("QR Code"), botoes);
  e->qrCode->setObjectName(QStringLiteral("EcrFlag_3"));
  lb->addWidget(e->qrCode);
  auto *prop = new QPushButton(s("Prop. Avançadas"), botoes);
  prop->setObjectName(QStringLiteral("btPropAvancadas"));
  auto *editar = new QPushButton(QStringLiteral("Editar/Configurar"), botoes);
  editar->setObjectName(QStringLiteral("btEditar"));
  lb->addStretch(1);
  lb->addWidget(prop);
  lb->addWidget(editar);
  poeNaPagina(geral, botoes);
  QObject::connect(editar, &QPushButton::clicked, &w, [&w] { EditarListagem(w); });
  QObject::connect(prop, &QPushButton::clicked, &w, [&w] { PropriedadesAvancadas(w); });

  // The printer and the rights list sit on the one tab too.
  QWidget *direitos = geral;
  auto *linhaImpressora = new QWidget(direitos);
  auto *li = new QHBoxLayout(linhaImpressora);
  li->setContentsMargins(0, 0, 0, 0);
  e->alterarImpressora = new QCheckBox(QStringLiteral("Alterar Impressora por defeito"), linhaImpressora);
  e->alterarImpressora->setObjectName(QStringLiteral("chkImp"));
  e->impressora = new QComboBox(linhaImpressora);
  e->impressora->setObjectName(QStringLiteral("ListPrinter"));
  e->impressora->addItem(TextoPorDefeito);
  e->impressora->addItems(PrinterList::names());
  e->utilizadores = new QListWidget(direitos);
  e->utilizadores->setObjectName(QStringLiteral("ListUsers"));
  li->addWidget(e->alterarImpressora);
  li->addWidget(e->impressora, 1);
  poeNaPagina(direitos, linhaImpressora);
  poeNaPagina(direitos, e->utilizadores);
  activaImpressora(*e);
  QObject::connect(e->alterarImpressora, &QCheckBox::toggled, &w, [e] { activaImpressora(*e); });
  QObject::connect(e->utilizadores, &QListWidget::itemChanged, &w, [&w, e] {
    if (!e->aPreencher && w.SeguirAlteracoes())
      w.MarcarFichaAlterada();
  });
  // Choosing a printer marks the card; ticking "Alterar Impressora por defeito" alone does not.
  QObject::connect(e->impressora, &QComboBox::currentIndexChanged, &w, [&w, e] {
    if (!e->aPreencher && w.SeguirAlteracoes())
      w.MarcarFichaAlterada();
  });
  for (QCheckBox *caixa : {e->qrCode, e->especial})
    QObject::connect(caixa, &QCheckBox::toggled, &w, [&w, e] {
      if (!e->aPreencher && w.SeguirAlteracoes())
        w.MarcarFichaAlterada();
    });
  QObject::connect(k.todos.em(w), &QCheckBox::toggled, &w, [e](bool todos) { e->utilizadores->setEnabled(!todos); });
}

void carregaFicha(RecordWindow &w, const QSqlRecord &linha) {
  EstadoGestor *e = estado(w);
  e->alertaAberto = false;
  QString erro;
  auto def = DefinitionContainer::fromBlock(linha.value(QStringLiteral("ConfListagem")).toByteArray(), &erro);
  e->definicao = def ? *def : DefinitionContainer();
  // The kind the row holds goes into the property record.
  cls2004ListaProp p = propriedades(w);
  p.setTipoListagem(linha.value(QStringLiteral("TemListagem")).toInt());
  p.SaveDadosListagem(e->definicao, Tabela);
  e->aPreencher = true;
  // The version and the date on the card are the property record's, so a
  // row whose columns are blank still shows them.
  campos().versao.em(w)->setText(p.Versao());
  if (p.DATA().isValid())
    campos().data.em(w)->setDate(p.DATA());
  e->qrCode->setChecked(p.UsaQRCode());
  e->especial->setChecked(false);
  e->alterarImpressora->setChecked(false);
  seleccionaImpressora(*e, linha.value(QStringLiteral("ImpressoraListagem")).toString());
  e->aPreencher = false;
  carregaUtilizadores(w, linha.value(QStringLiteral("NumListagem")).toInt());
}

// A new card inherits nothing of the listing shown before it.
void limpaFicha(RecordWindow &w, const QString &) {
  EstadoGestor *e = estado(w);
  novaDefinicao(w);
  e->aPreencher = true;
  e->qrCode->setChecked(false);
  e->especial->setChecked(false);
  e->alterarImpressora->setChecked(false);
  e->impressora->setCurrentIndex(0);
  e->aPreencher = false;
  e->alertaAberto = true;
  carregaUtilizadores(w, 0);
}

void dadosFicha(RecordWindow &w, RegistoDados &r) {
  EstadoGestor *e = estado(w);
  cls2004ListaProp p = propriedades(w);
  cartaoParaPropriedades(w, p);
  p.setNumero(numeroDe(r.codigo));
  p.setDATA(campos().data.em(w)->date());
  p.SaveDadosListagem(e->definicao, Tabela);
  r.poe(QStringLiteral("ConfListagem"), e->definicao.toBlock());
  r.poe(QStringLiteral("PermiListagem"), QString());
  if (r.novo || e->alterarImpressora->isChecked())
    r.poe(QStringLiteral("ImpressoraListagem"),
          e->impressora->currentIndex() <= 0 ? QString() : e->impressora->currentText());
  const ContextoRegisto ctx = ContextoSessao::Registo();
  const QString dia = ctx.dataTrabalho.toString(QStringLiteral("yyyy-MM-dd"));
  r.poe(QStringLiteral("ControloData"), dia);
  r.poe(QStringLiteral("Registo"), dia);
  r.poe(QStringLiteral("ControloUser"), ctx.utilizador);
  r.extra.insert(QStringLiteral("autorizados"), marcados(*e));
  r.extra.insert(QStringLiteral("auditoria"), e->auditoria);
  r.extra.insert(QStringLiteral("nomeAuditoria"), campos().nome.em(w)->text());
  r.extra.insert(QStringLiteral("menuAuditoria"), campos().nomeMenu.em(w)->text());
  e->auditoria = 1;
}

} // namespace

DefinitionContainer &Definicao(RecordWindow &w) {
  return estado(w)->definicao;
}

void GuardaPropriedades(RecordWindow &w) {
  cls2004ListaProp p = propriedades(w);
  cartaoParaPropriedades(w, p);
  p.SaveDadosListagem(estado(w)->definicao, Tabela);
}

namespace {

// The SQL editor on a property record; true when confirmed.
// Its test page runs for whoever the manager lets edit (each run undone).
bool editaSql(cls2004ListaProp &p, QWidget *dono) {
  frm2004ListaEscSQL editor(&p, Sessao::atual().LigacaoAno, true, dono);
  editor.exec();
  return editor.bOk;
}

// The session's facts for the tokens of a listing's SQL.
ContextoSqlListagem contextoSql() {
  ContextoSqlListagem c;
  c.utilizador = ContextoSessao::Registo().utilizador;
  c.ligacaoPrincipal = Sessao::atual().LigacaoPrincipal;
  c.tempos = {Sessao::atual().TempoLigacao, Sessao::atual().TempoComando};
  c.relogio = Sessao::atual().relogio;
  return c;
}

// A data list's edited SQL run once, as the listing runs it (rolled back at
// its end): a fault is told now rather than when a user asks for the list.
void executaSql(const QString &sql) {
  QStringList colunas;
  QString erro, preparado;
  if (!TesteSqlListagem::Corre(Sessao::atual().LigacaoAno, contextoSql(), sql, colunas, erro, &preparado)) {
    // The query as far as its preparation got.
    QString m = preparado + QStringLiteral("\rFALHA NO EXECUÇÃO DO COMANDO SQL");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
  }
}

// The page designer on the listing's definition, through the shared
// container; what it writes back is saved with the listing.
void desenha(RecordWindow &w) {
  EstadoGestor *e = estado(w);
  frm2004ListaEditNew::Partilhado() = e->definicao;
  frm2004ListaEditNew d(&w);
  d.AdoCn = w.Ligacao();
  d.CadeiaLigacao = Sessao::atual().LigacaoAno;
  d.ContextoSql = contextoSql();
  d.NumListagem = numeroDe(w.Codigo()->text());
  d.NomeListagem = campos().nome.em(w)->text();
  d.EmpresaNome = ClsAppContexto::atual().EmpresaNome();
  d.UtilizadorNome = cls2004UserGab::atual().nome();
  d.TemListagem = !DesenhoListagem::le(e->definicao).objectos.isEmpty();
  d.EditorSql = editaSql;
  d.exec();
  if (!d.TemListagem)
    return;
  e->definicao = frm2004ListaEditNew::Partilhado();
  // The card takes what the designer stored with the design (its kind, the
  // listing's texts, menu, screen, date and QR codes), so the save that
  // follows keeps it instead of writing the card's former values over it.
  const cls2004ListaProp lida = propriedades(w);
  const Campos &k = campos();
  const auto posicao = [](QComboBox *c, int i) { c->setCurrentIndex(i >= 0 && i < c->count() ? i : -1); };
  k.tipo.em(w)->setCurrentIndex(1);
  posicao(k.menu.em(w), lida.Menu());
  posicao(k.area.em(w), lida.EcraDestino());
  k.nome.em(w)->setText(lida.Titulo());
  k.versao.em(w)->setText(lida.Versao());
  k.grupo.em(w)->setText(lida.Referente());
  k.subGrupo.em(w)->setText(lida.SubGrupo());
  k.nomeMenu.em(w)->setText(lida.NomeMenu());
  if (lida.DATA().isValid())
    k.data.em(w)->setDate(lida.DATA());
  e->qrCode->setChecked(lida.UsaQRCode());
  w.MarcarFichaAlterada();
  e->auditoria = 3;
  w.GravarFicha();
}

} // namespace

void EditarListagem(RecordWindow &w) {
  if (!w.FichaVisivel() || numeroDe(w.Codigo()->text()) <= 0)
    return;
  // A text-mode map is a file the user places in the program's folder.
  if (campos().tipo.em(w)->currentIndex() == 3) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Colocar Ficheiro [M") +
                                    QString::number(numeroDe(w.Codigo()->text())).rightJustified(7, QLatin1Char('0')) +
                                    s(".txt] na pasta da aplicação."),
                                s("Corvalume - Zeruvido de Informação Lda"), 1, 0, &w);
    return;
  }
  if (campos().tipo.em(w)->currentIndex() < 0)
    return;
  GuardaPropriedades(w);
  cls2004ListaProp p = propriedades(w);
  // An external command is kept on the card until it is saved; an edited SQL is saved at once.
  if (campos().tipo.em(w)->currentIndex() == 2) {
    frm2004ListaCmd editor(&p, &w);
    editor.exec();
    if (!editor.bOk)
      return;
    p.SaveDadosListagem(estado(w)->definicao, Tabela);
    w.MarcarFichaAlterada();
    return;
  }
  if (campos().tipo.em(w)->currentIndex() == 1) {
    // The designer starts from the card as it stands, its number and date included.
    p.setNumero(numeroDe(w.Codigo()->text()));
    p.setDATA(campos().data.em(w)->date());
    p.SaveDadosListagem(estado(w)->definicao, Tabela);
    desenha(w);
    return;
  }
  if (!editaSql(p, &w))
    return;
  p.SaveDadosListagem(estado(w)->definicao, Tabela);
  w.MarcarFichaAlterada();
  if (campos().tipo.em(w)->currentIndex() == 0)
    executaSql(p.cmdSQL());
  estado(w)->auditoria = 3;
  w.GravarFicha();
}

void PropriedadesAvancadas(RecordWindow &w) {
  if (!w.FichaVisivel())
    return;
  GuardaPropriedades(w);
  cls2004ListaProp p = propriedades(w);
  DefinitionContainer copia = estado(w)->definicao;
  frm2004ListaValidar dialogo(&w);
  dialogo.m_Grid = &copia;
  dialogo.m_Lista = &p;
  dialogo.exec();
  if (!dialogo.bOk)
    return;
  p.SaveDadosListagem(copia, Tabela);
  estado(w)->definicao = copia;
  w.MarcarFichaAlterada();
}

void VerListagem(RecordWindow &w) {
  // The list's current row, whichever face is shown; an empty list gives 0.
  const int numero = numeroDe(w.ValorColunaLista(QStringLiteral("NumListagem")));
  ContextoListagem ctx;
  ctx.utilizador = ContextoSessao::Registo().utilizador;
  ctx.ligacaoAno = Sessao::atual().LigacaoAno;
  ctx.tempos = {Sessao::atual().TempoLigacao, Sessao::atual().TempoComando};
  ctx.nomeUtilizador = cls2004UserGab::atual().nome();
  ctx.empresa = ClsAppContexto::atual().AppEmpresa();
  ctx.nifEmpresa = ClsAppContexto::atual().AppEmpNCtr();
  cls2023ListaVer entrada(ctx);
  Cls2004ListaParSql parametros;
  Cls2004ListaParSql *p = &parametros;
  // Not examined: what the viewer has to tell it tells itself.
  entrada.MostrarListagem(w.window(), numero, p, false, w.Ligacao());
}

bool ExportarListagem(RecordWindow &w, const QString &caminho) {
  if (w.Botao(0) && w.Botao(0)->isEnabled()) {
    CV2004RotinasBase::Mensagem(s("Não pode exportar listagem! Registo não está gravado."),
                                s("Corvalume - Zeruvido de Informação Lda"), 1, 0, &w);
    return false;
  }
  const int numero = numeroDe(w.Codigo()->text());
  if (!w.FichaVisivel())
    return false;
  QString nome = caminho;
  if (nome.isEmpty()) {
    nome = QStringLiteral("L") + QString::number(numero).rightJustified(5, QLatin1Char('0'));
    if (!CV2004RotinasBase::DialogoExportarCFS(nome, &w))
      return false;
    nome += GestorListagens::ExtensaoListagem;
  }
  // The file holds the listing's definition alone.
  GestorListagens::FicheiroListagem f;
  f.definicao = estado(w)->definicao;
  QString erro;
  if (GestorListagens::GravaFicheiro(nome, f, erro))
    return true;
  CV2004RotinasBase::Mensagem(erro, Titulo, 2, 0, &w);
  return false;
}

void ConfigurarMenu(RecordWindow &w) {
  if (JanelaPrincipal *principal = JanelaPrincipal::atual())
    principal->AjustaMenus(false);
  CV2004RotinasBase::Mensagem(s("Reconfiguração de Menu Principal Concluída"), Titulo, 1, 0, &w);
}

void AbrirPack(RecordWindow &w, bool exportar) {
  if (!w.Ligacao())
    return;
  frm2004ListaPack dialogo(*w.Ligacao(), exportar, w.window());
  dialogo.exec();
}

void AbrirImportarListagem(RecordWindow &w) {
  if (!w.Ligacao())
    return;
  // The list keeps its rows: REFRESCAR (F5) reads what the import wrote.
  frm2004ListaImport dialogo(*w.Ligacao(), w.window());
  dialogo.exec();
}

namespace {

// The card: its tabs and fields, and the list's columns in their usual order.
void declaraFicha(RecordWindowConfig &c) {
  FichaDeclarada &f = c.ficha;
  // One tab holds the whole card.
  f.pastas << QStringLiteral("Ge&ral");
  const QString geral = f.pastas.at(0);
  Campos &k = campos();
  k.nome = f.texto(QStringLiteral("DescListagem"), QStringLiteral("Nome :"), em(geral, 0, 0, 3))
               .nome(QStringLiteral("EcrTxt_0"))
               .naLista(QStringLiteral("Listagem"), 5000, QStringLiteral("Nome da Listagem"));
  k.versao =
      f.texto(QStringLiteral("VersaoListagem"), s(" Versão  "), em(geral, 1, 0)).nome(QStringLiteral("EcrTxt_1"));
  k.data = f.data(QStringLiteral("DataListagem"), QStringLiteral(" Data"), em(geral, 1, 1))
               .nome(QStringLiteral("EcrData_0"));
  k.grupo = f.texto(QStringLiteral("RefListagem"), QStringLiteral(" Grupo"), em(geral, 2, 0))
                .nome(QStringLiteral("EcrTxt_2"))
                .naLista(QStringLiteral("Assunto"), 2000, QStringLiteral("Assunto a que se refere"));
  k.subGrupo = f.texto(QStringLiteral("SubRefListagem"), QStringLiteral(" S.Grupo "), em(geral, 2, 1))
                   .nome(QStringLiteral("EcrTxt_3"))
                   .naLista(QStringLiteral("Sub-Assunto"), 2000, QStringLiteral("Sub-Assunto a que se refere"));
  // The list shows the menu group's caption for its stored position.
  k.menu = f.lista(QStringLiteral("MenuListagem"), QStringLiteral(" Menu"), entradas(CV2004RotinasBase::CarregaMenus),
                   em(geral, 3, 0))
               .nome(QStringLiteral("EcrMenu"))
               .semEscolha(-1)
               .naLista(QStringLiteral("No Menu"), 1200, s("Menu de Localização da Listagem"), QString(),
                        QStringLiteral("N/D"));
  k.nomeMenu = f.texto(QStringLiteral("NomeMenuListagem"), QStringLiteral(" de Nome"), em(geral, 3, 1))
                   .nome(QStringLiteral("EcrTxt_4"))
                   .naLista(QStringLiteral("Nome do Menu"), 1800, QStringLiteral("Nome do Menu "));
  k.area =
      f.lista(QStringLiteral("FormListagem"), s(" Ecrã "), entradas(CV2004RotinasBase::CarregaAreas), em(geral, 4, 0))
          .nome(QStringLiteral("EcrForm"))
          .semEscolha(-1);
  k.tipo = f.lista(QStringLiteral("TemListagem"), QStringLiteral("Tipo Listagem/Cmd"), tipos(), em(geral, 4, 1))
               .nome(QStringLiteral("Ecrlist_2"))
               .valorNovo(0);
  // "Mapa" is a check box, as "Alerta" is: ticked for a listing of any kind but the data grid.
  c.colunaLista(QStringLiteral("TemListagem"), QStringLiteral("Mapa"), 2000,
                QStringLiteral("Listagem Personalizada Associada"))
      .valueType = GridValueType::Boolean;
  k.todos = f.caixa(QStringLiteral("TodosListagem"), QStringLiteral("Para Todos"), em(geral, 5, 0))
                .nome(QStringLiteral("EcrFlag_1"))
                .valorNovo(1);
  k.alerta = f.caixa(QStringLiteral("AlertaListagem"), QStringLiteral("Utilizada como Alerta"), em(geral, 6, 0))
                 .nome(QStringLiteral("EcrFlag_2"))
                 .naLista(QStringLiteral("Alerta"), 2000, QStringLiteral("Listagem funciona como alerta"));
  f.quadro(QStringLiteral("Frsql"), geral, 7, QStringLiteral("Comando SQL"));
  const auto comAlerta = [](const RecordWindow &w) {
    const EstadoGestor *e = estado(w);
    return campos().alerta.em(w)->isChecked() || (e && e->alertaAberto);
  };
  k.sqlAlerta = f.notas(QStringLiteral("SQLListagem"), QStringLiteral(" Comando T-SQL se "),
                        noQuadro(QStringLiteral("Frsql"), 0, 0, 3))
                    .nome(QStringLiteral("EcrTxt_5"))
                    .activoSe(comAlerta);
  k.comparacao = f.lista(QStringLiteral("TipoResListagem"), QStringLiteral(" Resultado esperado "),
                         {QStringLiteral("Igual a"), QStringLiteral("Diferente de"), QStringLiteral("Maior do que "),
                          QStringLiteral("Maior ou Igual a"), QStringLiteral("Menor do que "),
                          QStringLiteral("Menor ou Igual a"), s("Sempre válida")},
                         noQuadro(QStringLiteral("Frsql"), 1, 0))
                     .nome(QStringLiteral("Ecrlist_0"))
                     .valorNovo(0)
                     .activoSe(comAlerta);
  // After the comparison, under its caption: no label of its own.
  k.resultado = f.inteiro(QStringLiteral("ResultListagem"), QStringLiteral(" Resultado esperado "),
                          noQuadro(QStringLiteral("Frsql"), 1, 1))
                    .nome(QStringLiteral("EcrValor_0"))
                    .semRotulo()
                    .activoSe(comAlerta);
  k.accao = f.lista(QStringLiteral("OperacaoListagem"), QStringLiteral(" Executa "),
                    {QStringLiteral("Mensagem"), QStringLiteral("Listagem")}, noQuadro(QStringLiteral("Frsql"), 2, 0))
                .nome(QStringLiteral("Ecrlist_1"))
                .valorNovo(0)
                .activoSe(comAlerta);
  k.mensagem =
      f.notas(QStringLiteral("MsgListagem"), QStringLiteral(" Mensagem "), noQuadro(QStringLiteral("Frsql"), 3, 0, 3))
          .nome(QStringLiteral("EcrTxt_6"))
          .largura(150)
          .activoSe(comAlerta);
  c.colunaLista(QStringLiteral("PermiListagem"), s("Versão"), 2000, s("Versão da Listagem"));
  c.colunaLista(QStringLiteral("SQLListagem"), QStringLiteral("SQL"), 2000, QStringLiteral("Commando SQL")).visible =
      false;
  // The list's columns in their usual order, whatever order the card declares its fields in.
  const QStringList ordem{QStringLiteral("NumListagem"),   QStringLiteral("DescListagem"),
                          QStringLiteral("MenuListagem"),  QStringLiteral("NomeMenuListagem"),
                          QStringLiteral("RefListagem"),   QStringLiteral("SubRefListagem"),
                          QStringLiteral("SQLListagem"),   QStringLiteral("TemListagem"),
                          QStringLiteral("PermiListagem"), QStringLiteral("AlertaListagem")};
  c.codigoLista.position = 0;
  for (CampoFicha &campo : f.campos)
    if (campo.colunaLista)
      campo.colunaLista->position = int(ordem.indexOf(campo.coluna));
  for (GridColumn &g : c.colunasExtra)
    g.position = int(ordem.indexOf(g.key));
}

// What the save and the delete write besides the row, in their transaction: the rights and the audit trail.
void ligaGravacao(RecordWindowConfig &c) {
  // The rights rows are written with the row, in the save's transaction.
  c.passosGravacao << RecordStoreConfig::Regra([](DbConnection &cn, RegistoDados &r, QString &erro) {
    // A renumbered listing takes its rights along: none stay under its
    // former number to grant a listing given that number later.
    const int antes = numeroDe(r.codigoAntes);
    if (!r.novo && antes > 0 && antes != numeroDe(r.codigo) &&
        !GestorListagens::GravaAutorizados(cn, antes, true, {}, erro))
      return false;
    return GestorListagens::GravaAutorizados(cn, numeroDe(r.codigo),
                                             r.valor(QStringLiteral("TodosListagem")).toInt() != 0,
                                             r.extra.value(QStringLiteral("autorizados")).toStringList(), erro);
  });
  // The save in the audit trail, in its transaction: the listing's number,
  // name and menu entry.
  c.passosGravacao << RecordStoreConfig::Regra([](DbConnection &cn, RegistoDados &r, QString &erro) {
    clsControloLog log;
    log.setAdoCn(&cn);
    if (log.LogListagem(qint16(r.extra.value(QStringLiteral("auditoria"), 1).toInt()), numeroDe(r.codigo),
                        r.extra.value(QStringLiteral("nomeAuditoria")).toString(),
                        r.extra.value(QStringLiteral("menuAuditoria")).toString()))
      return true;
    erro = log.Message();
    return false;
  });
  // The delete in the audit trail, in its transaction: the number, name and
  // menu entry of the row deleted (whatever the card shows meanwhile).
  c.passosEliminacao << RecordStoreConfig::PassoEliminacao([](DbConnection &cn, const QString &codigo, QString &erro) {
    const int numero = numeroDe(codigo);
    QSqlQuery q;
    if (!cn.query(q, QStringLiteral("SELECT DescListagem, NomeMenuListagem FROM Listagens WHERE NumListagem = ?"),
                  {numero})) {
      erro = cn.lastError();
      return false;
    }
    const bool existe = q.next();
    const QString nome = existe ? q.value(0).toString() : QString();
    const QString menu = existe ? q.value(1).toString() : QString();
    q.finish();
    clsControloLog log;
    log.setAdoCn(&cn);
    if (log.LogListagem(2, numero, nome, menu))
      return true;
    erro = log.Message();
    return false;
  });
}

// A double-click on the list and the side bar's commands.
void declaraBarra(RecordWindowConfig &c) {
  // A double-click on the list runs the listing of the row; Enter there moves
  // the focus on, as everywhere in the window.
  c.abreLinha = VerListagem;
  c.comp.enterAbreLinha = false;
  // The side bar: the card's file commands, the list's, and the packs in a group of their own
  // (added with its items when the window is made).
  c.legendaGrupoLista = QStringLiteral("Consulta");
  c.itensLista = {QStringLiteral("GRUPO"), QStringLiteral("ABRIR"), QStringLiteral("FECHAR")};
  c.comandosBarra << RecordWindowConfig::ComandoBarra{QStringLiteral("FICHA"), QStringLiteral("NEWMAPA"),
                                                      QStringLiteral("Importar Listagem"), AbrirImportarListagem}
                  << RecordWindowConfig::ComandoBarra{QStringLiteral("FICHA"), QStringLiteral("SAVEMAPA"),
                                                      QStringLiteral("Exportar Listagem"),
                                                      [](RecordWindow &w) { ExportarListagem(w); }}
                  << RecordWindowConfig::ComandoBarra{QStringLiteral("LISTA"), QStringLiteral("VERLISTAGEM"),
                                                      QStringLiteral("Visualizar Listagem"), VerListagem}
                  << RecordWindowConfig::ComandoBarra{QStringLiteral("LISTA"), QStringLiteral("APLICAR"),
                                                      QStringLiteral("Configurar Menu"), ConfigurarMenu}
                  << RecordWindowConfig::ComandoBarra{GrupoPacks, QStringLiteral("PACK1"),
                                                      QStringLiteral("Importar um Pack de Listagens"),
                                                      [](RecordWindow &w) { AbrirPack(w, false); }}
                  << RecordWindowConfig::ComandoBarra{GrupoPacks, QStringLiteral("PACK2"),
                                                      QStringLiteral("Exportar Pack Listagens"),
                                                      [](RecordWindow &w) { AbrirPack(w, true); }};
}

} // namespace

RecordWindowConfig Configuracao() {
  RecordWindowConfig c = RecordWindowConfig::De(Predefinicao::RegistoComPastas);
  c.catalogo = DatabaseKind::CompanyYear;
  c.titulo = c.legenda = Titulo;
  c.tituloFicha = QStringLiteral("LISTAGEM CONFIGURADA");
  c.tituloLista = QStringLiteral("LISTAGENS CONFIGURADAS");
  c.larguraMinima = 11100;
  c.alturaMinima = 7200;
  c.tabela = Tabela;
  c.colunaCodigo = QStringLiteral("NumListagem");
  c.colunaNome = QStringLiteral("DescListagem");
  c.ligacao = Sessao::atual().LigacaoAno;
  c.formVistas = 30000;
  c.colunaPesquisa = QStringLiteral("DescListagem");
  c.mudancaCodigo = MudancaCodigo::Supervisores;
  // The number's caption, with the hint that a click on it renumbers; a
  // renumbering left on the listing's own number is refused as a used one.
  c.legendaCodigo = QStringLiteral("Número:");
  c.dicaCodigo = QStringLiteral("Clique para alterar código");
  c.comp.codigoProprioRecusado = true;
  c.textoConfirmaEliminar = s("Confirma a Eliminação desta Listagem");
  c.textos.falhaGravar = QStringLiteral("FALHA AO GRAVAR NOVA LISTAGEM");
  c.textos.falhaLista = QStringLiteral("FALHA AO CONSTRUIR A LISTA DE CAMPOS");
  c.comp.repeteListaFalhada = true;
  // Escape on a card with nothing pending goes to "&Fechar"; F5 reads the
  // list again; the list's last listing deleted leaves a new card; letters
  // on the list look for nothing (its codes are numbers).
  c.comp.escapeFocaFechar = true;
  c.comp.f5RefrescaLista = true;
  c.comp.novoListaVazia = true;
  c.comp.letraProcuraCodigo = false;
  // A number typed on the card moves the list to it, so a delete from the
  // card shows the listing beside it.
  c.comp.codigoMoveLista = true;
  // The keys that move through the list do so on the list face only (the
  // toolbar's MOVE keys move from the card too); the questions before
  // unsaved changes are lost are OK or Cancel under a stop.
  c.comp.teclasMoveNaFicha = false;
  c.comp.perdaOkCancelar = true;
  c.exigeEscrita.direito = GestorListagens::DireitoGestao;
  // The card's texts are stored as typed, apostrophes included; the alert's
  // SQL is run as typed, its quotes being the command's own.
  c.comoEscritos << QStringLiteral("DescListagem") << QStringLiteral("VersaoListagem") << QStringLiteral("RefListagem")
                 << QStringLiteral("SubRefListagem") << QStringLiteral("NomeMenuListagem")
                 << QStringLiteral("SQLListagem") << QStringLiteral("MsgListagem");
  c.cabecalho1Lista = QStringLiteral("\rLISTAGENS");
  c.cabecalho3Lista = QStringLiteral("ESPECIAIS");
  c.codigoLista = colunaGrelha(QString(), s("Nº"), 900, s("NºListagem"));
  c.formataCodigo = [](const QString &t) {
    const int n = numeroDe(t);
    return n > 0 ? QString::number(n) : QString();
  };

  declaraFicha(c);

  c.preparaJanela += preparaJanela;
  c.carregaFicha += carregaFicha;
  c.limpaFicha += limpaFicha;
  c.dadosFicha += dadosFicha;
  ligaGravacao(c);
  declaraBarra(c);
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frm2004ListaGestor
