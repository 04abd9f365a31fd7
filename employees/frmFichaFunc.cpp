#include "frmFichaFunc.h"

#include "FichaFuncionario.h"
#include "RotinasFicha.h"
#include "core/ActualizacoesJanela.h"
#include "core/CV2004RotinasFormsBarra.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "custom/Cls06NovosCampos.h"
#include "custom/cls06Regra.h"
#include "forms/ConstrutorFicha.h"
#include "forms/Direitos.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "forms/RecordWindowTools.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "frmFichaFuncDocumentos.h"
#include "frmFichaFuncEstado.h"
#include "frmFichaFuncFoto.h"
#include "frmFichaFuncLinhas.h"
#include "frmFichaFuncLista.h"
#include "frmFichaFuncValores.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/report/ReportControl.h"
#include "platform/widgets/ButtonBar.h"
#include "platform/widgets/IconesTeclas.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"
#include "shell/cls2004UserGab.h"

#include <QAction>
#include <QApplication>
#include <QBoxLayout>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSqlRecord>
#include <QStyle>
#include <QTabBar>
#include <QTabWidget>
#include <QToolBar>
#include <QTreeView>
#include <memory>

namespace frmFichaFunc {

QString titulo() {
  return QString::fromUtf8(Titulo);
}

namespace {

int anoDeTrabalho() {
  const int ano = Cls2004Ano::atual().Ano().toInt();
  return ano > 0 ? ano : Sessao::atual().DataTrabalho.year();
}

bool veRemuneracoes() {
  return Direitos::cumpre(Direitos::Exigencia{FichaFuncionario::DireitoRemuneracoes}, RegistoJanelas::factos());
}

// The company's images folder, where the photo's file name is found (the program folder when unset).
QString pastaImagens() {
  const QString p = ClsAppContexto::atual().EmpresaPathImagens().trimmed();
  return p.isEmpty() ? Sessao::atual().PastaPrograma() : p;
}

// The card group's items of the side bar: key, caption, description (its
// tip) and the tab each makes current.
// OTHER is the extra fields' tab (-1: found when the window is made, the item
// removed without one).
const struct ItemFicha {
  const char *chave, *legenda, *dica;
  int pasta;
} kItensFicha[] = {{"GERAL", "Geral", "Dados Gerais", 0},
                   {"OUTROS", "Outros Dados", "Outros Dados", 1},
                   {"SITPROF", "Q.Pessoal /B.Social", "Q.Pessoal e B.Social", 2},
                   {"VENC", "Vencimento", "Vencimento", kPastaVencimento},
                   {"HIST", "Historial", "Historial", kPastaContrato},
                   {"OBS", "Notas", "Notas, Foto e Férias", kPastaNotas},
                   {"OTHER", "Outros Campos", "", -1},
                   {"ANEXO", "Recibos", "", kPastaRecibos}};

// The tab of the screen's extra fields, -1 without one.
int pastaCamposExtra(const RecordWindow &w) {
  QTabWidget *p = w.Pastas();
  Cls06NovosCampos *campos = w.CamposExtra();
  if (!p || !campos || !campos->CamposActivos())
    return -1;
  return p->indexOf(p->findChild<QWidget *>(QStringLiteral("frCampos")));
}

// The detail tab (the slips', or the user screen's own list), after the extra fields' tab when there is one;
// -1 before the card is built.
int pastaRecibos(const RecordWindow &w) {
  QTabWidget *p = w.Pastas();
  // The page, or the scroll area that holds it, is the tab.
  int anexo = -1;
  for (QWidget *pagina = p ? ConstrutorFicha::Pagina(w.Ficha(), w.Config().ficha, kPastaRecibos) : nullptr;
       pagina && anexo < 0; pagina = pagina->parentWidget())
    anexo = p->indexOf(pagina);
  return anexo;
}

// The side bar's OTHER item takes the caption of the extra fields' tab, or goes without extra fields;
// ANEXO that of the detail tab.
void itemCamposExtra(RecordWindow &w) {
  ButtonBar *barra = w.Barra();
  if (!barra)
    return;
  if (const int anexo = pastaRecibos(w); anexo >= 0)
    barra->setItemCaption(QStringLiteral("FICHA"), QStringLiteral("ANEXO"), w.Pastas()->tabText(anexo));
  const int pasta = pastaCamposExtra(w);
  if (pasta < 0)
    barra->removeItem(QStringLiteral("FICHA"), QStringLiteral("OTHER"));
  else
    barra->setItemCaption(QStringLiteral("FICHA"), QStringLiteral("OTHER"), w.Pastas()->tabText(pasta));
}

// The pay tab holds the card's most fields. Its pay frame sets three pairs of
// columns and the register marks side by side, its boxes as wide as an amount
// of seven digits and its columns a little closer; the tab's frames and their
// rows sit close together, so that the external worker's frame, when shown,
// finds its room too.
void compactaVencimento(RecordWindow &w) {
  QWidget *pagina = ConstrutorFicha::Pagina(w.Ficha(), w.Config().ficha, kPastaVencimento);
  if (!pagina)
    return;
  // The card's window grows to this tab's size as its fields first set it,
  // before the frames sit closer (its frames keep that size until shown).
  pagina->sizeHint();
  if (auto *g = qobject_cast<QGridLayout *>(pagina->layout())) {
    g->setContentsMargins(2, 0, 2, 0);
    g->setVerticalSpacing(2);
  }
  for (QGroupBox *q : pagina->findChildren<QGroupBox *>())
    if (auto *g = qobject_cast<QGridLayout *>(q->layout())) {
      g->setVerticalSpacing(1);
      g->setContentsMargins(6, 1, 6, 1);
    }
  auto *pagamento = pagina->findChild<QGroupBox *>(QStringLiteral("FrVencimento"));
  ConstrutorFicha::ValoresCompactos(pagamento);
  if (auto *g = pagamento ? qobject_cast<QGridLayout *>(pagamento->layout()) : nullptr)
    g->setHorizontalSpacing(6);
  // The fiscal frames' long captions (the IRS option's, the withholdings') in little room.
  for (const char *nome : {"frIRS", "FrExterno"})
    if (auto *q = pagina->findChild<QGroupBox *>(QString::fromLatin1(nome)))
      if (auto *g = qobject_cast<QGridLayout *>(q->layout()))
        g->setHorizontalSpacing(4);
  if (QLabel *opcao = ConstrutorFicha::Legenda(pagina->findChild<QComboBox *>(QStringLiteral("EcrList_7"))))
    opcao->setWordWrap(true);
}

// Enter in the card's notes moves on to the next field, as in every other field: it types no line break.
class EnterNasNotas : public QObject {
public:
  using QObject::QObject;
  bool eventFilter(QObject *obj, QEvent *ev) override {
    auto *notas = qobject_cast<QPlainTextEdit *>(obj);
    if (!notas || ev->type() != QEvent::KeyPress)
      return false;
    const auto *k = static_cast<QKeyEvent *>(ev);
    if ((k->key() != Qt::Key_Return && k->key() != Qt::Key_Enter) ||
        (k->modifiers() & ~Qt::KeyboardModifiers(Qt::KeypadModifier)))
      return false;
    for (QWidget *n = notas->nextInFocusChain(); n && n != notas; n = n->nextInFocusChain())
      if ((n->focusPolicy() & Qt::TabFocus) && n->isVisible() && n->isEnabled() && !notas->isAncestorOf(n)) {
        n->setFocus(Qt::TabFocusReason);
        break;
      }
    return true;
  }
};

// The side bar's pay group (with the pay right): its header opens the pay
// tab, from the list through the card of the list's row; the group open is
// the pay group while the pay tab shows, the card's otherwise.
// Without the pay right the group reads "N/A", with no items, and does nothing.
void ligaGrupoRemuneracoes(RecordWindow &w, bool comValores) {
  ButtonBar *barra = w.Barra();
  if (barra && !comValores && !barra->group(QStringLiteral("REMUNER")))
    barra->addGroup(QStringLiteral("REMUNER"), QStringLiteral("N/A"), 0);
  if (!barra || !comValores || !barra->group(QStringLiteral("REMUNER")))
    return;
  barra->setGroupTip(QStringLiteral("REMUNER"), QStringLiteral("Remunerações e Descontos"));
}

// The side bar's pictures: its own, then those of the main window's shared
// list in their place; each item shows the picture of its key.
void iconesBarra(RecordWindow &w) {
  ButtonBar *barra = w.Barra();
  if (!barra)
    return;
  const ButtonBar::Batch umaVez(barra);
  // An item the design gives no tip shows none.
  barra->setCaptionTips(false);
  for (const char *k : {"CARTAO", "GRUPO", "ABRIR", "FECHAR", "GERAL", "OUTRO", "CTB_2000", "REMUNE", "HIST", "VENC",
                        "OBS", "REMDESC", "INSERTLIN", "REMOVELIN", "SITUACAO", "OTHER", "ANEXO", "WSSS1", "WSSS2"})
    barra->addIcon(QString::fromLatin1(k), IconesTeclas::Icone(QString::fromLatin1(k)));
  CV2004RotinasForms::ConfiguraButtonBar(&w, barra);
  static const char *const itens[][3] = {
      {"FICHA", "GERAL", "GERAL"}, {"FICHA", "OUTROS", "OUTRO"}, {"FICHA", "SITPROF", "SITUACAO"},
      {"FICHA", "VENC", "VENC"},   {"FICHA", "HIST", "HIST"},    {"FICHA", "OBS", "OBS"},
      {"FICHA", "OTHER", "OTHER"}, {"FICHA", "ANEXO", "ANEXO"},  {"FICHA", "TABDOC", "NAODOC"},
      {"LISTA", "GRUPO", "GRUPO"}, {"LISTA", "ABRIR", "ABRIR"},  {"LISTA", "FECHAR", "FECHAR"},
      {"LISTA", "WSSS", "WSSS1"},  {"LISTA", "WSSSL", "WSSS2"}};
  for (const auto &i : itens)
    barra->setItemIcon(QString::fromLatin1(i[0]), QString::fromLatin1(i[1]), QString::fromLatin1(i[2]));
}

// The pay group's header and the pay tab follow each other (the card built).
void ligaPastaRemuneracoes(RecordWindow &w, bool comValores) {
  ButtonBar *barra = w.Barra();
  QTabWidget *p = w.Pastas();
  if (!barra || !p || !comValores || !barra->group(QStringLiteral("REMUNER")))
    return;
  QObject::connect(barra, &ButtonBar::groupClicked, &w, [&w, p](const QString &grupo) {
    if (grupo != QLatin1String("REMUNER"))
      return;
    if (!w.FichaVisivel())
      w.MudaEcra();
    if (w.FichaVisivel() && p->isTabVisible(kPastaRemuneracoes) && p->isTabEnabled(kPastaRemuneracoes))
      p->setCurrentIndex(kPastaRemuneracoes);
    if (w.FichaVisivel())
      w.Barra()->setCurrentGroup(p->currentIndex() == kPastaRemuneracoes ? QStringLiteral("REMUNER")
                                                                         : QStringLiteral("FICHA"));
  });
  QObject::connect(p, &QTabWidget::currentChanged, &w, [&w](int pasta) {
    if (w.FichaVisivel())
      w.Barra()->setCurrentGroup(pasta == kPastaRemuneracoes ? QStringLiteral("REMUNER") : QStringLiteral("FICHA"));
  });
}

// What the list face needs of the window: its rules engine, the document
// keys and links, its listings, the side bar's tips and pay group.
void preparaJanela(RecordWindow &w, bool comValores, Estado *estado) {
  w.setObjectName(QString::fromLatin1(Classe));
  // The window is not shown yet: its side bar, given its documents' items,
  // listings, tips and line commands here, is drawn once at the end.
  const ButtonBar::Batch umaVez(w.Barra());
  estado->regras = new cls06Regra(&w);
  estado->regras->setAdoCn(w.Ligacao());
  // The window's free-rule number is 0: no rules are loaded and the engine stays inactive.
  estado->regras->LoadRegrasLivres(0);
  // The document keys, before Ajuda; the shortcuts show them while document management is on.
  if (QToolBar *teclas = w.BarraTeclas())
    for (const QString &chave : {QStringLiteral("DOC"), QStringLiteral("DOC+")}) {
      // Icon alone: the document keys show no tip.
      auto *a = new QAction(teclas);
      a->setObjectName(chave);
      a->setIcon(IconesTeclas::Icone(chave));
      a->setVisible(false);
      teclas->insertAction(w.Tecla(QStringLiteral("HELP")), a);
      QObject::connect(a, &QAction::triggered, &w, [&w] { anexarDocumentos(w); });
    }
  estado->documentos = new DocumentosFicha(w);
  estado->documentos->atalhos.ConfigInicial(DocumentosFicha::GestaoLigada(), cls2004UserGab::atual().GerirDoc(), 3, 1,
                                            QString(), ClsAppContexto::atual().BaseDados());
  if (DocumentosFicha::GestaoLigada() && !estado->documentos->plicQvt.VerificarLigacao())
    CV2004RotinasBase::Mensagem(estado->documentos->plicQvt.Mensagem(),
                                QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1, 0, &w);
  if (!w.FichaVisivel())
    estado->documentos->atalhos.MudaTipoEcra();
  // The listings attached to the employee window, as a side-bar group of their own.
  if (DbConnection *cn = w.Ligacao()) {
    CV2004RotinasForms::CarregaListagensForm(&w, NumFormListagem, *cn);
    if (ButtonBar *barra = w.Barra())
      QObject::connect(barra, &ButtonBar::itemClicked, &w, [&w](const QString &, const ButtonBarItem &item) {
        if (item.key.left(3).toUpper() == QLatin1String("CFG"))
          ExecutaListagem(w, item.tag);
      });
  }
  if (ButtonBar *barra = w.Barra())
    barra->setGroupTip(QStringLiteral("FICHA"), QStringLiteral("Ficha do Funcionário"));
  if (ButtonBar *barra = w.Barra())
    for (const ItemFicha &i : kItensFicha)
      if (*i.dica)
        barra->setItemTip(QStringLiteral("FICHA"), QString::fromLatin1(i.chave), QString::fromUtf8(i.dica));
  frmFichaFuncLinhas::GrupoBarra(w, comValores);
  ligaGrupoRemuneracoes(w, comValores);
  iconesBarra(w);
  if (QLabel *rotulo = w.RotuloCodigo())
    rotulo->setToolTip(QStringLiteral("Clique para alterar código"));
}

// What the card adds to the frame once built: the pay tabs shown with the pay
// right, the standing pay lines, the photo, the notes' values, the slips' bar,
// the card items of the side bar and the completeness picture.
void preparaFicha(RecordWindow &w, const Campos &k, bool comValores, Estado *estado) {
  const ButtonBar::Batch umaVez(w.Barra());
  QTabWidget *p = w.Pastas();
  if (p && !comValores) {
    p->setTabVisible(kPastaVencimento, false);
    p->setTabVisible(kPastaRemuneracoes, false);
  }
  compactaVencimento(w);
  // The regime's description beside its look-up takes two lines rather than widen the pay tab.
  if (QLabel *descricao = k.descSS.em(w))
    descricao->setWordWrap(true);
  ligaSaidasVencimento(w, k);
  itemCamposExtra(w);
  new frmFichaFuncLinhas(w, ConstrutorFicha::Pagina(w.Ficha(), w.Config().ficha, kPastaRemuneracoes), comValores);
  new frmFichaFuncFoto(w, k.foto.em(w), pastaImagens());
  QVector<QLineEdit *> notas;
  for (const Controlo<QLineEdit> &n : k.notas)
    notas << n.em(w);
  new frmFichaFuncValores(w, notas);
  barraOperacoes(w);
  ligaPastaRemuneracoes(w, comValores);
  auto *enter = new EnterNasNotas(&w);
  for (QPlainTextEdit *notas : w.Ficha()->findChildren<QPlainTextEdit *>())
    notas->installEventFilter(enter);
  // The completeness picture beside the code box, then who saved the employee last and when.
  if (QWidget *pai = w.Codigo()->parentWidget(); pai && pai->layout())
    for (int i = 0; i < pai->layout()->count(); ++i)
      if (QBoxLayout *linha = qobject_cast<QBoxLayout *>(pai->layout()->itemAt(i)->layout());
          linha && linha->indexOf(w.Codigo()) >= 0) {
        estado->imgEstado = new QLabel(pai);
        estado->imgEstado->setObjectName(QStringLiteral("imgEstado"));
        int onde = linha->indexOf(w.Codigo()) + 1;
        linha->insertWidget(onde++, estado->imgEstado);
        for (const Controlo<QLabel> &info : {k.utilizador, k.actualizado}) {
          QLabel *caixa = info.em(w);
          if (!caixa)
            continue;
          if (QLabel *rotulo = ConstrutorFicha::Legenda(caixa)) {
            linha->insertSpacing(onde++, 12);
            linha->insertWidget(onde++, rotulo);
          }
          caixa->setMaximumWidth(90);
          linha->insertWidget(onde++, caixa);
        }
        break;
      }
}

// A fixed list's position stored below zero is read without its sign.
void listasSemSinal(RecordWindow &w, const QSqlRecord &r) {
  for (const CampoFicha &f : w.Config().ficha.campos) {
    if (f.tipo != CampoFicha::Tipo::Lista || !f.consulta.isEmpty() || f.coluna.isEmpty())
      continue;
    bool numero = false;
    const int v = r.value(f.coluna).toInt(&numero);
    auto *lista = qobject_cast<QComboBox *>(w.ControloFicha(f.indice));
    if (numero && v < 0 && lista)
      lista->setCurrentIndex(-v < lista->count() ? -v : -1);
  }
}

// Makes sure Funcionario.DocIdPessoa is there on the window's connection: the update installed for it adds the
// column, default 0 and every row 0, when it is missing. True when it is there or was added.
bool CriaCampoDocId(DbConnection &cn) {
  QString mensagem;
  return ActualizacoesJanela::Corre(ActualizacoesJanela::Qual::DocIdPessoa, cn, mensagem);
}

// Without the identity document's column: its card list is shown but neither read nor saved, and the list
// reads 0 for every employee.
void semDocIdPessoa(RecordWindowConfig &c) {
  if (const Controlo<QComboBox> l = pega<QComboBox>(c.ficha, "EcrList_6"); l.valido())
    c.ficha.campos[l.indice].coluna.clear();
  for (GridColumn &g : c.colunasExtra)
    if (g.key == QLatin1String("DocIdPessoa"))
      g.sqlSource = QStringLiteral("(0)");
}

// The card's own behaviour: what a record read or a new card sets, the mode,
// the fields' rules.
void ligaFicha(RecordWindowConfig &c, const Campos &k, bool comValores, const std::shared_ptr<Estado> &estado) {
  // The identity document's kind, before the card and the list are declared to the frame.
  c.declaracaoNaLigacao += [estado](RecordWindow &w, RecordWindowConfig &cfg) {
    estado->TemDocIdPessoa = true;
    if (CriaCampoDocId(*w.Ligacao()))
      return;
    CV2004RotinasBase::Mensagem(QStringLiteral("Erro grave em funcionários. Contacte os serviços técnicos!"),
                                QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 4, 0, &w);
    estado->TemDocIdPessoa = false;
    semDocIdPessoa(cfg);
  };
  // The Segurança Social web-service columns and tables, in a year made before them, before the list and the
  // value lists read them.
  c.ligada += [](RecordWindow &w) {
    ActualizacoesJanela::CorreAvisando(ActualizacoesJanela::Qual::ServicosWebSS, *w.Ligacao(),
                                       QStringLiteral("Corvalume - Zeruvido de Informação Lda"), &w);
  };
  c.preparaJanela += [comValores, estado](RecordWindow &w) { preparaJanela(w, comValores, estado.get()); };
  c.fichaFeita += [k, comValores, estado](RecordWindow &w) { preparaFicha(w, k, comValores, estado.get()); };
  c.carregaFicha += [k, estado](RecordWindow &w, const QSqlRecord &r) {
    listasSemSinal(w, r);
    estado->vencimentoLido = Money::fromVariant(r.value(QStringLiteral("VencBasePessoa")));
    estado->categoriaLida = r.value(QStringLiteral("IdCategoria")).toInt();
    estado->pesquisasLidas.clear();
    for (const CampoFicha &f : w.Config().ficha.campos) {
      if (f.tipo != CampoFicha::Tipo::Pesquisa || f.coluna.isEmpty())
        continue;
      // A look-up a rule emptied as the employee was shown (no transfer's company account, a reason the
      // contract type allows not) holds what the card shows: none, not the key read.
      if (f.calculo && (f.calculoQuando & CalculoPesquisa::AoMostrar) && f.calculo(w).isValid())
        continue;
      estado->pesquisasLidas.insert(f.coluna.toLower(), r.value(f.coluna));
    }
    balcoesDoBanco(w, k, r.value(QStringLiteral("IdAgenciaBanco")));
    leContrato(w, k, *estado);
    // A regime code of no item of its own (0, 4, 5 ...) is one of "Outras", and saved as 8.
    const int regime = r.value(QStringLiteral("ReformaPessoa")).toInt();
    if (QComboBox *reforma = k.reforma.em(w); reforma && (regime < 1 || regime > 3))
      reforma->setCurrentIndex(reforma->findData(8));
    if (frmFichaFuncLinhas *l = w.Parte<frmFichaFuncLinhas>())
      l->Carrega(w.IdRegisto().toInt());
    mostraTabelaIRS(w, k, estado->ano);
    mostraEstado(w, *estado);
    if (DocumentosFicha *d = estado->documentos) {
      d->setIdPlicFicha(0);
      if (DocumentosFicha::GestaoLigada())
        d->setIdPlicFicha(d->plicQvt.ProcuraFuncionarioID(w.IdRegisto().toInt()));
      d->atalhos.MostraRegistoActual(d->IdPlicFicha(), ClsAppContexto::atual().BaseDados());
    }
  };
  c.limpaFicha += [k, estado](RecordWindow &w, const QString &) {
    estado->vencimentoLido = Money();
    estado->categoriaLida = 0;
    estado->pesquisasLidas.clear();
    balcoesDoBanco(w, k, QVariant());
    leContrato(w, k, *estado);
    if (frmFichaFuncLinhas *l = w.Parte<frmFichaFuncLinhas>())
      l->Carrega(0);
    mostraTabelaIRS(w, k, estado->ano);
    mostraEstado(w, *estado);
    // A blank card has a picture of its own, neither complete nor incomplete, until it is edited.
    if (QLabel *img = estado->imgEstado; img && QApplication::style()) {
      img->setPixmap(QApplication::style()->standardIcon(QStyle::SP_FileIcon).pixmap(16, 16));
      img->setToolTip(QString());
      img->setProperty("completa", QVariant());
    }
    if (estado->documentos)
      estado->documentos->setIdPlicFicha(0);
    if (estado->documentos)
      estado->documentos->atalhos.InicializaFichaDados();
  };
  // A blank card awaiting its code, and a code being changed, stand on the first tab, the tabs out of reach.
  c.modoDefinido += [](RecordWindow &w, EstadoFicha::Modo m) {
    QTabWidget *p = w.Pastas();
    if (!p || m == EstadoFicha::Modo::Nenhum)
      return;
    const bool fechadas = m == EstadoFicha::Modo::Insercao || m == EstadoFicha::Modo::MudaCodigo;
    if (fechadas)
      p->setCurrentIndex(0);
    p->tabBar()->setEnabled(!fechadas);
  };
  c.modoDefinido += [k](RecordWindow &w, EstadoFicha::Modo) {
    if (frmFichaFuncLinhas *l = w.Parte<frmFichaFuncLinhas>())
      l->Activa(k.nome.em(w) && k.nome.em(w)->isEnabled());
    if (frmFichaFuncFoto *foto = w.Parte<frmFichaFuncFoto>())
      foto->Activa(k.nome.em(w) && k.nome.em(w)->isEnabled());
  };
  // A look-up the clerk or a rule changed holds what the card shows: the key read no longer stands for it,
  // so that one a rule empties (no transfer's company account, the reason a contract type allows not) is
  // stored as none.
  c.campoAlterado += [estado](RecordWindow &w, QWidget *campo) {
    for (const CampoFicha &f : w.Config().ficha.campos)
      if (f.tipo == CampoFicha::Tipo::Pesquisa && w.ControloFicha(f.indice) == campo)
        estado->pesquisasLidas.remove(f.coluna.toLower());
  };
  // Every change shows whether the card is complete (the declared rules show it again after theirs).
  c.campoAlterado += [estado](RecordWindow &w, QWidget *) { mostraEstado(w, *estado); };
}

// The grid keys of the toolbar, on the list face and on the slips' tab of the card.
const char *const kFerramentasGrelha[] = {"REFRESCAR", "PREVIEW", "IMPRIMIR", "PROCURAR", "FILTRAR",
                                          "LAYOUT",    "COLUNAS", "AGRUPAR",  "ORDENAR"};

// The record actions without the right to keep employees: the window's own notice, and nothing else.
bool semManutencao(RecordWindow &w, const QString &chave) {
  if (chave != QLatin1String("GRAVAR") && chave != QLatin1String("NOVO") && chave != QLatin1String("ELIMINAR"))
    return false;
  if (Direitos::cumpre(Direitos::Exigencia{FichaFuncionario::DireitoManutencao}, RegistoJanelas::factos()))
    return false;
  CV2004RotinasBase::Mensagem(w.Config().textoSemDireito, titulo(), 1, 0, &w);
  return true;
}

// The keys the employee window answers in its own way: FICHA turns to the
// other face from either one, with no question (LISTAR asks); a delete on the
// card ends on a blank card for a new employee, one on the list in the deleted
// row's place with the list in focus.
bool accoesProprias(RecordWindow &w, const QString &chave) {
  if (semManutencao(w, chave))
    return true;
  if (chave == QLatin1String("FICHA") && w.FichaVisivel()) {
    w.MudaEcra();
    return true;
  }
  // The list's own tools stand enabled on the slips' tab too, where they do nothing.
  static const QStringList soNaLista{QStringLiteral("COLUNAS"), QStringLiteral("AGRUPAR"), QStringLiteral("PROCURAR"),
                                     QStringLiteral("FILTRAR"), QStringLiteral("ORDENAR"), QStringLiteral("LAYOUT")};
  if (w.FichaVisivel() && soNaLista.contains(chave))
    return true;
  if (chave != QLatin1String("ELIMINAR"))
    return false;
  const bool naFicha = w.FichaVisivel();
  if (!w.EliminarFicha())
    return true;
  if (naFicha)
    w.NovoRegisto();
  else if (!w.FichaVisivel())
    w.Grelha()->tableView()->setFocus();
  return true;
}

// The side bar's commands and the delete's check and steps.
void ligaComandos(RecordWindowConfig &c, bool comValores) {
  c.accaoPropria = accoesProprias;
  // FICHA turns the card to the list too; on the slips' tab, in every mode, every grid tool stands enabled.
  c.botoesDefinidos += [](RecordWindow &w) {
    // The list's grid tools, even with no employee listed (a report of no lines).
    if (!w.FichaVisivel()) {
      for (const char *chave : kFerramentasGrelha)
        if (QAction *a = w.Tecla(QString::fromLatin1(chave)))
          a->setEnabled(true);
      return;
    }
    if (QAction *a = w.Tecla(QStringLiteral("FICHA")))
      a->setEnabled(true);
    const QTabWidget *p = w.Pastas();
    const QAction *filtro = w.Tecla(QStringLiteral("FILTRAR"));
    const bool recibos = p && p->currentIndex() == pastaRecibos(w) && filtro && filtro->isEnabled();
    for (const char *chave : kFerramentasGrelha)
      if (QAction *a = w.Tecla(QString::fromLatin1(chave)))
        a->setEnabled(recibos);
  };
  // The list's group tools act on the browse list whichever face shows; a grouping applied leaves its groups
  // closed (open when it has none).
  c.comandosBarra << RecordWindowConfig::ComandoBarra{QStringLiteral("LISTA"), QStringLiteral("GRUPO"),
                                                      QStringLiteral("Grupos"),
                                                      [](RecordWindow &w) {
                                                        GrelhaDetalhe *lista = w.Lista();
                                                        if (!lista)
                                                          return;
                                                        if (!RecordWindowTools::atual().agrupar)
                                                          lista->Ferramenta(QStringLiteral("GRUPO"), nullptr);
                                                        else
                                                          lista->CriaGrupos(&w, false);
                                                      }}
                  << RecordWindowConfig::ComandoBarra{QStringLiteral("LISTA"), QStringLiteral("ABRIR"),
                                                      QStringLiteral("Abrir Grupos"),
                                                      [](RecordWindow &w) {
                                                        if (w.Grelha())
                                                          w.Grelha()->expandAll();
                                                      }}
                  << RecordWindowConfig::ComandoBarra{QStringLiteral("LISTA"), QStringLiteral("FECHAR"),
                                                      QStringLiteral("Fechar Grupos"), [](RecordWindow &w) {
                                                        if (w.Grelha())
                                                          w.Grelha()->collapseAll();
                                                      }};
  c.comandosBarra << RecordWindowConfig::ComandoBarra{QStringLiteral("LISTA"), QStringLiteral("WSSS"),
                                                      QStringLiteral("Comunicar Contrato - Seg. Social"),
                                                      comunicaFuncionario}
                  << RecordWindowConfig::ComandoBarra{QStringLiteral("LISTA"), QStringLiteral("WSSSL"),
                                                      QStringLiteral("Comunicar lista de contratos à Seg. Social"),
                                                      comunicaLista};
  c.podeEliminar = FichaFuncionario::PodeEliminar;
  c.passosEliminacao << RecordStoreConfig::PassoEliminacao(FichaFuncionario::EliminaDependentes);
  // The card group's items, as the bar has them: each makes its tab current
  // while that tab is there (the pay tab needs the pay right).
  for (const ItemFicha &i : kItensFicha) {
    const int dada = i.pasta;
    if (!comValores && dada == kPastaVencimento)
      continue;
    c.comandosBarra << RecordWindowConfig::ComandoBarra{
        QStringLiteral("FICHA"), QString::fromLatin1(i.chave), QString::fromUtf8(i.legenda), [dada](RecordWindow &w) {
          QTabWidget *p = w.Pastas();
          const int pasta = dada < 0 ? pastaCamposExtra(w) : dada == kPastaRecibos ? pastaRecibos(w) : dada;
          // A new employee has no slips to list nor extra fields stored yet.
          const bool doRegisto = dada == kPastaRecibos || dada < 0;
          if (!p || pasta < 0 || (doRegisto && w.EmInsercao()))
            return;
          if (w.FichaVisivel() && p->isTabVisible(pasta) && p->isTabEnabled(pasta)) {
            p->setCurrentIndex(pasta);
            if (doRegisto)
              p->setFocus();
          }
        }};
  }
  // Removed by the document shortcuts while document management is off.
  c.comandosBarra << RecordWindowConfig::ComandoBarra{QStringLiteral("FICHA"), QStringLiteral("TABDOC"),
                                                      QStringLiteral("Ligar Documento"), anexarDocumentos};
}

// The card's modes and the bar as the employee window has them.
void modosEBarra(RecordWindowConfig &c) {
  // The card's boxes in the colours of their state: enabled or locked.
  c.comp.coresPorEstado = true;
  // A shown employee can be deleted from the card while the list's view shows no row.
  c.comp.eliminarFichaSemLinhas = true;
  c.comp.eliminarTeclaFichaSemLinhas = true;
  c.comp.eliminaNaFichaSemLinhas = true;
  // No mode belongs to the list face: the record keys stay as the card's last mode left them.
  c.comp.accoesDaFichaNaLista = true;
  // The list's views box is on the bar only while the list shows, and on there, saved views or none; the
  // slips' views box beside it only while the card shows, on while the slips' tab shows.
  c.comp.vistasListaSoNaLista = true;
  c.comp.vistasListaActivas = true;
  c.comp.vistasDetalheNaBarra = true;
  c.comp.vistasDetalheActivas = true;
  // The printed list numbers its pages "Pag. n/m" at the right of the footer.
  c.rodapePaginas =
      QStringLiteral("Pag. ") + ReportControl::PageToken + QLatin1Char('/') + ReportControl::PageCountToken;
  // The bar's own tip for the column dialog.
  c.barraPropria = TeclasBarra::Todas({{"COLUNAS", "Colunas (Sim/Não)"}}, c.comp.separadoresBarra);
}

// The window's notices: a save failing at a step is a stop under the save's own title, the engine
// failing it the error dialog; a refused delete, a stop under the company's.
void avisos(RecordWindowConfig &c) {
  c.textos.tituloFalhaGravar = QStringLiteral("Gravar Ficha de dados");
  c.textos.falhaGravar = QStringLiteral("FALHA INESPERADA AO GRAVAR DADOS");
  c.textos.falhaLer = QStringLiteral("FALHA AO PESQUISAR REGISTO");
  c.textos.tituloRecusaEliminar = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
  c.textos.tipoRecusaEliminar = 4;
  // A contract combo (type or reason) whose rows cannot be read: its error as a stop under the company's title; the
  // card's other look-ups come up empty untold.
  c.textos.tituloFalhaPesquisa = QStringLiteral("Corvalume - Zeruvido de Informação Lda");
  c.textos.tipoFalhaPesquisa = 4;
  c.textos.pesquisasAvisadas = {QStringLiteral("EcrNewCombo_0"), QStringLiteral("EcrNewCombo_1")};
}

} // namespace

RecordWindowConfig Configuracao() {
  const int ano = anoDeTrabalho();
  const bool comValores = veRemuneracoes();
  RecordWindowConfig c = RecordWindowConfig::De(Predefinicao::RegistoComPastas);
  c.titulo = c.legenda = titulo();
  c.comp.escapeLimpaData = true;
  // In a code change the employee's own number counts as one in use.
  c.comp.codigoProprioRecusado = true;
  // On the card, Page Up, Page Down and Ctrl+Home/End reach the field; they walk the list only on the list face.
  c.comp.teclasMoveNaFicha = false;
  modosEBarra(c);
  c.tituloFicha = QStringLiteral("Ficha do Funcionário");
  c.tituloLista = QStringLiteral("Lista de Funcionários");
  c.tabela = QStringLiteral("Funcionario");
  c.colunaId = QStringLiteral("IdPessoa");
  c.colunaCodigo = QStringLiteral("NumPessoa");
  c.colunaNome = QStringLiteral("NomePessoa");
  c.catalogo = DatabaseKind::CompanyYear;
  c.ligacao = Sessao::atual().LigacaoAno;
  c.formVistas = 4000;
  // The extra fields of the window's screen (1). Without an active one the
  // card has no extra-fields tab, the side bar no OTHER item, and the detail
  // tab lists the pay slips.
  c.ecraCamposExtra = 1;
  // The extra fields' tab stands before the detail tab, the card's last; a change of one alone marks nothing.
  c.pastaCamposExtra = kPastaRecibos;
  c.camposExtraMarcamFicha = c.camposExtraRemovidosAoFechar = false; // its controls go with the window
  c.colunaPesquisa = QStringLiteral("NomePessoa");
  c.exigeEscrita.direito = FichaFuncionario::DireitoManutencao;
  c.textoSemDireito = QStringLiteral("OPERAÇÃO NÃO AUTORIZADA");
  c.larguraMinima = 14800; // the ten tabs side by side, their captions whole
  c.alturaMinima = 8400;
  c.textoCodigoVazio = QStringLiteral("O número do funcionário não pode ficar vazio.");
  c.legendaCodigo = QStringLiteral("Número");
  // The list's group of the side bar: its grid's groups, then the Segurança Social commands.
  c.legendaGrupoLista = QStringLiteral("Consulta");
  c.itensLista = {QStringLiteral("GRUPO"), QStringLiteral("ABRIR"), QStringLiteral("FECHAR")};
  avisos(c);
  // The delete's question is Sim or Não with "&Não" focused: a reflex Enter deletes nothing.
  c.tipoConfirmaEliminar = 5;
  // The printed list's page header while no saved view gives its own: left and right.
  c.cabecalho1Lista = QStringLiteral("\rLista da Funcionários");
  c.cabecalho3Lista = QStringLiteral("FUNCIONÁRIOS");
  c.comp.abreSempreNaLista = true;
  // The list shows first; the card is built once its first screen is on the screen.
  c.comp.fichaAposLista = true;
  // A list that cannot be read: the error alone, with the choice to end;
  // else the list is read again without the view's filter.
  c.textos.falhaLista = QString();
  c.comp.repeteListaSemFiltro = true;
  // "´" is stored for an apostrophe; only the six free notes show it as one (their declarations), the other boxes as
  // stored.
  c.comp.repoeApostrofe = false;
  // A new card holds no row in any look-up (nor does a card whose id is 0):
  // the clerk chooses each; the lists take their values of a new card.
  c.comp.listasNoPrimeiroItem = false;
  // Losing unsaved changes (LISTAR, "L&ista", F12, the list group, closing) is asked as a stop, OK or Cancel.
  c.comp.perdaOkCancelar = true;
  // Escape with nothing pending on the card: the focus on "&Fechar".
  c.comp.escapeFocaFechar = true;
  // Escape with nothing pending on the list face closes the window, whatever control has the focus.
  c.comp.escapeFechaNaLista = true;
  // Closing asks only for an edit, a typed code or a code change: a new card never edited closes unasked.
  c.comp.fechoPerguntaComGravar = false;
  // A typed code is looked up with its leading blanks, and the list is put on the employee it finds.
  c.comp.codigoSemEspacosFinais = true;
  c.comp.codigoMoveLista = true;
  // An employee the list does not hold (its view leaves him out) leaves the list on its first row.
  c.comp.codigoForaDaListaNoPrimeiro = true;
  // A delete that empties the list: a blank card for a new employee.
  c.comp.novoListaVazia = true;
  // On the slips' tab the grid tools stand enabled: printing and refreshing act
  // on the slips, the list's own tools do nothing, the MOVE keys walk the employees.
  c.comp.ferramentasNoDetalhe = true;
  c.comp.moveNosRegistos = true;
  c.ficha.paginasComScroll = true;

  FichaDeclarada &f = c.ficha;
  f.pastas = {kGeral, kOutros, kRU, kVencimento, kRemuneracoes, kContrato, kNotas, kLivres, kRecibos};
  declaraFicha(f, ano);
  // Who saved the employee last, and when; a new card: the clerk and the working date.
  TabelaReferencia::PainelInfo info;
  info.utilizador =
      f.rotulo(QString(), QStringLiteral("Utilizador :"), acima(1, 0)).nome(QStringLiteral("lblUser_0")).soVigiado();
  info.actualizado = f.rotulo(QString(), QStringLiteral("Última Alteração :"), acima(1, 1))
                         .nome(QStringLiteral("lblUser_1"))
                         .soVigiado();
  // The employee's creation date, on the card, stored as its box holds it: left blank, the blank box's text.
  f.data(QStringLiteral("Registo"), QStringLiteral("Registo"), acima(0, 3))
      .nome(QStringLiteral("EcrData_0"))
      .parcialVazia()
      .semData(RotinasFicha::DataEmBranco());
  c.carregaFicha += [info](RecordWindow &w, const QSqlRecord &r) { TabelaReferencia::MostraInfo(w, info, &r); };
  c.limpaFicha += [info](RecordWindow &w, const QString &) { TabelaReferencia::MostraInfo(w, info, nullptr); };
  // The contract tab sets three columns of fields side by side, the
  // Segurança Social frame three pairs: their look-ups take a short entry's
  // width, so that the tabs fit the screen.
  for (CampoFicha &campo : f.campos)
    if ((campo.tipo == CampoFicha::Tipo::Lista || campo.tipo == CampoFicha::Tipo::Pesquisa) &&
        (campo.lugar.pasta == kContrato || campo.lugar.quadro.startsWith(QLatin1String("FrOrganizacao")) ||
         campo.lugar.quadro == QLatin1String("FrSegSocial")))
      campo.largura = 8;
  const Campos k = campos(f);

  configuraLista(c, comValores);
  c.detalhes << recibos(comValores);
  auto estado = std::make_shared<Estado>();
  estado->ano = ano;
  declaraComportamento(f, k, estado);
  ligaFicha(c, k, comValores, estado);
  ligaGravacao(c, k, ano, estado);
  ligaComandos(c, comValores);
  ligaCapa(c);
  return c;
}

void ExecutaListagem(RecordWindow &w, int numero) {
  const QString titulo = QString::fromUtf8(Titulo);
  DbConnection *cn = w.Ligacao();
  if (!cn)
    return;
  QString erro;
  if (!RotinasFicha::ListagemConfigurada(*cn, numero, erro)) {
    if (erro.isEmpty()) {
      CV2004RotinasBase::Mensagem(RotinasFicha::MensagemListagemNaoConfigurada(numero), titulo, 1, 0, &w);
    } else {
      QString m = QStringLiteral("FALHA AO EXECUTAR A LISTAGEM");
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    }
    return;
  }
  TabelaReferencia::ActivaListagem(numero, &w, titulo, RotinasFicha::MensagemListagemNaoConfigurada(numero));
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmFichaFunc
