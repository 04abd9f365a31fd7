#include "frmTabLinhasSS.h"

#include "SegSocialSchema.h"
#include "SegurancaSocial.h"
#include "core/Sessao.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "frmTabClasseRem.h"
#include "frmTabelaAno.h"
#include "platform/widgets/ButtonBar.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QTabWidget>
#include <QVBoxLayout>

namespace frmTabLinhasSS {

// The 24 options that stand for the class on the card: a part of the window,
// kept as it is made.
class OpcoesClasse : public QButtonGroup {
  Q_OBJECT
public:
  using QButtonGroup::QButtonGroup;
};

namespace {

const QString kClasse = QStringLiteral("TipoLinhaSS");
// The stored class a card showed when it is none of the 24 (kept as it was on a save).
const char *const kClasseLida = "classeLida";

QButtonGroup *opcoes(const RecordWindow &w) {
  return w.Parte<OpcoesClasse>();
}

// The options show the class the hidden list holds: exactly one, or none for
// a stored number that is no class.
void mostraClasse(RecordWindow &w, int classe) {
  QButtonGroup *g = opcoes(w);
  if (!g)
    return;
  const QSignalBlocker calado(g);
  if (QAbstractButton *b = g->button(classe)) {
    b->setChecked(true);
    return;
  }
  g->setExclusive(false);
  for (QAbstractButton *b : g->buttons())
    b->setChecked(false);
  g->setExclusive(true);
}

// The 24 options on the inner tabs "Em Vigor" and "Fora de Uso", in the frame
// of the hidden list that loads and saves the class.
void constroiOpcoes(RecordWindow &w, Controlo<QComboBox> classe) {
  QComboBox *lista = classe.em(w);
  // The frame "FrClasse" is the one the hidden list sits in.
  QWidget *quadro = lista ? lista->parentWidget() : nullptr;
  auto *grelha = quadro ? qobject_cast<QGridLayout *>(quadro->layout()) : nullptr;
  if (!lista || !grelha)
    return;
  auto *interior = new QTabWidget(quadro);
  interior->setObjectName(QStringLiteral("SSTab1"));
  QVBoxLayout *paginas[2];
  const char *titulos[2] = {"Em Vigor", "Fora de Uso"};
  for (int i = 0; i < 2; ++i) {
    auto *p = new QWidget;
    p->setObjectName(QStringLiteral("frEcrTabTab_%1").arg(i));
    // The 17 classes in force one under the other, close together: the card
    // reads whole at 1 024 x 768.
    paginas[i] = new QVBoxLayout(p);
    paginas[i]->setSpacing(0);
    paginas[i]->setContentsMargins(6, 0, 6, 0);
    interior->addTab(p, QString::fromUtf8(titulos[i]));
  }
  auto *grupo = new OpcoesClasse(&w);
  grupo->setObjectName(QStringLiteral("optSS"));
  const QStringList classes = SegurancaSocial::ClassesDeclaracao();
  for (int n = 0; n < classes.size(); ++n) {
    const int pagina = SegurancaSocial::ClasseEmVigor(n) ? 0 : 1;
    auto *b = new QRadioButton(classes.at(n), interior->widget(pagina));
    b->setObjectName(QStringLiteral("optSS_%1").arg(n));
    grupo->addButton(b, n);
    paginas[pagina]->addWidget(b);
  }
  paginas[0]->addWidget(new QLabel(QStringLiteral("(*) obriga a nº dias > 0"), interior->widget(0)));
  for (QVBoxLayout *p : paginas)
    p->addStretch(1);
  interior->setCurrentIndex(0);
  grelha->addWidget(interior, grelha->rowCount(), 0, 1, 4);
  // A choice goes to the hidden list, whose change the card follows as any field's.
  RecordWindow *janela = &w;
  QObject::connect(grupo, &QButtonGroup::idClicked, lista, [lista](int n) { lista->setCurrentIndex(n); });
  QObject::connect(lista, &QComboBox::currentIndexChanged, &w, [janela](int n) { mostraClasse(*janela, n); });
  mostraClasse(w, lista->currentIndex());
}

// The side bar's card item of the pay codes' tab, captioned like it: it shows the tab while no new record is on
// the card and the tab can be chosen.
void poeItemRemuneracoes(RecordWindow &w) {
  QTabWidget *pastas = w.Pastas();
  ButtonBar *barra = w.Barra();
  if (!pastas || !barra)
    return;
  const QString pasta = QStringLiteral("Remunerações");
  int indice = -1;
  for (int i = 0; i < pastas->count() && indice < 0; ++i)
    if (pastas->tabText(i) == pasta)
      indice = i;
  if (indice < 0)
    return;
  const QString grupo = w.Config().grupoFicha;
  barra->addItem(grupo, QStringLiteral("ANEXO"), pasta);
  RecordWindow *janela = &w;
  QObject::connect(
      barra, &ButtonBar::itemClicked, &w, [janela, pastas, indice, grupo](const QString &g, const ButtonBarItem &item) {
        if (g != grupo || item.key != QLatin1String("ANEXO") || !pastas->isTabEnabled(indice) || janela->EmInsercao())
          return;
        pastas->setCurrentIndex(indice);
        pastas->setFocus();
      });
}

} // namespace

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia d;
  d.tabela = QStringLiteral("LinhasMapaSS");
  d.colunaId = QStringLiteral("IdTipoLinhaSS");
  d.colunaCodigo = QStringLiteral("NumLinhaSS");
  d.colunaNome = QStringLiteral("DescLinhaSS");
  d.titulo = QStringLiteral("Classificação de Remunerações - S.Social");
  d.tituloLista = QStringLiteral("Lista de Tipos de Remuneraçôes");
  d.descricaoCodigo = QStringLiteral("Código do Tipo de Remuneração p/  S.Social");
  d.descricaoNome = QStringLiteral("Designação do Tipo de Remuneração");
  d.formVistas = 18102;
  d.semNome.clear();
  d.carimbosAbreviados = true;
  d.direito = DireitoClasses;
  d.ligacao = Sessao::atual().LigacaoAno;
  d.janelaPadrao = true;
  // A blank card's two dates in the system's short date form, and the band that tells it from a stored record.
  d.carimbosNovoDataSistema = d.rotuloInfoReg = true;
  // The extra fields are the user screen stored under -1, as in every table window.
  d.ecraCamposExtra = -1;
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  c.tituloFicha = QStringLiteral("Ficha de Tipo de Remuneração");
  c.larguraMinima = 9995;
  c.alturaMinima = 7355;
  c.codigoLista.width = 900;
  c.codigoLista.groupPrefix = QStringLiteral("Código:");
  GridColumn &nome = TabelaReferencia::Designacao(c);
  nome.caption = QStringLiteral("Designação ");
  nome.width = 3000;

  FichaDeclarada &f = c.ficha;
  // The 17 classes in force stand one under the other: on a small screen the page scrolls.
  f.paginasComScroll = true;
  f.quadro(QStringLiteral("FrClasse"), d.pastaPrincipal, 0,
           QStringLiteral("Classificação para Declaração de Remunerações a entregar à Segurança Social"));
  // The class number, loaded and saved by the frame; the options stand for it on the card.
  auto classe =
      f.lista(kClasse, QString(), SegurancaSocial::ClassesDeclaracao(), noQuadro(QStringLiteral("FrClasse"), 0))
          .nome(QStringLiteral("EcrList_0"))
          .oculto()
          .valorNovo(0)
          .naLista(QStringLiteral("Classificação"), 1420, QStringLiteral("Classificação perante a S.Social"),
                   QStringLiteral("Classificação: "), QStringLiteral("N/D"));
  const Controlo<QComboBox> lista = classe.controlo();
  f.pastas << QStringLiteral("Remunerações");
  DetalheFicha remuneracoes = frmTabClasseRem::Remuneracoes(d.colunaId, 1103);
  // The pay codes' columns as this window describes them.
  for (GridColumn &g : remuneracoes.colunas) {
    if (g.key == QLatin1String("CodRem"))
      g.description = QStringLiteral("Códiog da Remuneração");
    else if (g.key == QLatin1String("SSEGS")) {
      g.description = QStringLiteral("Descontos para Seg.Social");
      g.headerAlignment = g.textAlignment = GridAlignment::Centre;
    } else if (g.key == QLatin1String("TipoCodRem")) {
      // Above zero a deduction, zero or below a remuneration.
      g.valueList = GridValueList();
      g.format = QStringLiteral("\"Desconto\";\"Abono\";\"Abono\"");
    }
  }
  c.detalhes << remuneracoes;
  frmTabelaAno::ComoTabelaDaSegSocial(c);

  c.preparaJanela += [lista](RecordWindow &w) {
    constroiOpcoes(w, lista);
    poeItemRemuneracoes(w);
    // No character above "9" is typed in the code.
    w.Codigo()->setValidator(
        new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[\\x{0000}-\\x{0039}]*")), w.Codigo()));
  };
  c.carregaFicha += [lista](RecordWindow &w, const QSqlRecord &linha) {
    QComboBox *l = lista.em(w);
    if (!l)
      return;
    const QVariant lido = linha.value(kClasse);
    // An empty class is the first; a number that is no class is kept as it was.
    if (lido.isNull() || lido.toString().trimmed().isEmpty())
      l->setCurrentIndex(0);
    w.setProperty(kClasseLida, l->currentIndex() < 0 ? lido : QVariant());
  };
  c.limpaFicha += [](RecordWindow &w, const QString &) { w.setProperty(kClasseLida, QVariant()); };
  c.modoDefinido += [lista](RecordWindow &w, EstadoFicha::Modo) {
    if (QButtonGroup *g = opcoes(w))
      for (QAbstractButton *b : g->buttons())
        b->setEnabled(lista.em(w) && lista.em(w)->isEnabled());
  };
  // A class none of the 24 is kept as it was, untold, with no option chosen
  // (a new card starts on the first class by its valorNovo).
  c.textos.avisaValorInvalido = false;
  c.comp.listasNoPrimeiroItem = false;
  c.dadosFicha += [lista](RecordWindow &w, RegistoDados &r) {
    const QVariant lida = w.property(kClasseLida);
    if (lista.em(w) && lista.em(w)->currentIndex() < 0 && lida.isValid())
      r.poe(kClasse, lida);
  };
  c.podeEliminar = frmTabelaAno::EmUsoPelaChave(
      c, SegurancaSocial::EmUso(d.tabela, d.colunaId, d.colunaCodigo, SegurancaSocial::UsosClasse()),
      SegurancaSocial::Referencias(SegurancaSocial::UsosClasse()));
  // An in-use check that cannot be read fails the delete (the error dialog, logged), as any unexpected failure.
  c.emUsoFalhaComoErro = true;
  TabelaReferencia::TextosTabela(c);
  // A save reads the list again for a new record; an update leaves it as read.
  c.comp.listaSoAposNovo = true;
  // A confirmed delete runs under the hourglass; a code the list does not hold puts it on its first row.
  c.comp.ampulhetaAoEliminar = true;
  c.comp.codigoForaDaListaNoPrimeiro = true;
  TabelaReferencia::IdPeloCodigo(c);
  frmTabelaAno::EliminaLimpaPelaChave(c, SegurancaSocial::Referencias(SegurancaSocial::UsosClasse()));
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTabLinhasSS

#include "frmTabLinhasSS.moc"
