// The archive window's permission panel: the groups' and users' rights on
// the document, by its mode.
#include "frmArquivadorInterno.h"

#include "platform/widgets/IconesTeclas.h"

#include <QFrame>
#include <QGridLayout>
#include <QHash>
#include <QVBoxLayout>

namespace frmArquivador::Interno {

namespace {

GrelhaLinhas::Declaracao declaracaoPermissoes(const QString &titular) {
  GrelhaLinhas::Declaracao d;
  d.teclasLinha = false;
  d.marcas = false;
  // Closed to edits the rights are still read: the grid scrolls and moves.
  d.fechadaSoLeitura = true;
  d.colunas = {ColunaLinha::De(QStringLiteral("ID")).oculta(),
               ColunaLinha::De(QStringLiteral("Codigo"), titular, 1200)};
  // Each right under its initial.
  for (const char *c : {"Ler", "Editar", "Fechar", "Anexar"})
    d.colunas << ColunaLinha::De(QString::fromLatin1(c), QString(QLatin1Char(c[0])), 300)
                     .centrada()
                     .tipada(GridValueType::Boolean)
                     .editada(GridEditKind::CheckBox);
  return d;
}

QVector<QVariantMap> linhasPermissoes(const QList<clsPlicPermiUsr::Linha> &l) {
  QVector<QVariantMap> v;
  for (const clsPlicPermiUsr::Linha &x : l)
    v << QVariantMap{{QStringLiteral("ID"), x.ID},
                     {QStringLiteral("Codigo"), x.Codigo},
                     {QStringLiteral("Ler"), x.Ler == 1},
                     {QStringLiteral("Editar"), x.Editar == 1},
                     {QStringLiteral("Fechar"), x.Fechar == 1},
                     {QStringLiteral("Anexar"), x.Anexar == 1}};
  return v;
}

} // namespace

// The grids back into the permission object, as the save writes them.
void tomaPermissoes(Estado &e) {
  const auto toma = [](const GrelhaLinhas *g, QList<clsPlicPermiUsr::Linha> &l) {
    // A box the clerk left as it was shown keeps the value it was read with (a
    // right stored as 2 shows unticked and stays 2); a box he changed is 1 or 0.
    QHash<qint32, clsPlicPermiUsr::Linha> lidas;
    for (const clsPlicPermiUsr::Linha &x : l)
      lidas.insert(x.ID, x);
    l.clear();
    for (int i = 0; i < g->Quantas(); ++i) {
      const LinhaGrelha &x = g->Linha(i);
      const qint32 id = x.inteiro(QStringLiteral("ID"));
      const clsPlicPermiUsr::Linha antes = lidas.value(id);
      const auto direito = [&x](const char *coluna, int lido) {
        const bool marcado = x.valor(QString::fromLatin1(coluna)).toBool();
        return marcado == (lido == 1) ? lido : (marcado ? 1 : 0);
      };
      l << clsPlicPermiUsr::Linha{id,
                                  x.texto(QStringLiteral("Codigo")),
                                  direito("Ler", antes.Ler),
                                  direito("Editar", antes.Editar),
                                  direito("Fechar", antes.Fechar),
                                  direito("Anexar", antes.Anexar)};
    }
  };
  toma(e.grupos, e.permi.RSG);
  toma(e.utilizadores, e.permi.RSU);
}

// The rights that govern the document by its mode (codigo 0: the mode or the
// card; 1: the folder changed; 2: the classification changed; -1: none read,
// the card's rights changed), editable only in mode 3 by a user who may edit
// the document.
void aplicaModoPermissoes(Estado &e, int codigo) {
  const int modo = e.k.permissao.em(e.w)->currentIndex();
  const qint32 idPasta = qint32(e.k.pasta.id(e.w)), idClass = qint32(e.k.classificacao.id(e.w));
  const bool recarrega = codigo == 0 || (codigo == 1 && modo == 1) || (codigo == 2 && modo == 2);
  if (recarrega && modo >= 0 && modo <= 3 && e.w.Ligacao()) {
    e.permi.setAdoCn(e.w.Ligacao());
    const bool lidas = modo == 1   ? e.permi.LoadPermisoes(clsPlicPermiUsr::RefPasta, idPasta)
                       : modo == 2 ? e.permi.LoadPermisoes(clsPlicPermiUsr::RefClassificacao, idClass)
                                   : e.permi.LoadPermisoes(clsPlicPermiUsr::RefDocumento, e.idActual());
    if (lidas) {
      const bool seguir = e.w.SeguirAlteracoes();
      e.grupos->Carrega(linhasPermissoes(e.permi.RSG));
      e.utilizadores->Carrega(linhasPermissoes(e.permi.RSU));
      e.w.setSeguirAlteracoes(seguir);
    }
  }
  // The document's edit grant alone is not enough: the user's option to change documents is asked too.
  const bool editavel = modo == 3 && e.direitoEditar();
  e.grupos->Activa(editavel);
  e.utilizadores->Activa(editavel);
}

void mostraPermissoes(Estado &e, bool abre) {
  e.tabPermi->setVisible(abre);
  e.btUser->setIcon(IconesTeclas::Icone(abre ? QStringLiteral("MENOS") : QStringLiteral("MAIS")));
  e.btUser->setToolTip(abre ? QStringLiteral("Esconder autorizações") : QStringLiteral("Mostrar autorizações"));
}

void constroiPermissoes(Estado &e, QWidget *pagina, QGridLayout *g) {
  auto *frPermi = new QFrame(pagina);
  frPermi->setObjectName(QStringLiteral("frPermi"));
  auto *l = new QVBoxLayout(frPermi);
  l->setContentsMargins(0, 0, 0, 0);
  e.btUser = botao(frPermi, QStringLiteral("btUser"), QString());
  e.btUser->setFixedWidth(e.btUser->fontMetrics().horizontalAdvance(QStringLiteral("MM")) + 12);
  e.tabPermi = new QTabWidget(frPermi);
  e.tabPermi->setObjectName(QStringLiteral("tabPermi"));
  auto *pg = new QWidget;
  auto *pu = new QWidget;
  e.tabPermi->addTab(pg, QStringLiteral("Grupos"));
  e.tabPermi->addTab(pu, QStringLiteral("Utilizadores"));
  e.grupos = GrelhaLinhas::NaPagina(pg, QStringLiteral("GridGrupo"), declaracaoPermissoes(QStringLiteral("Grupo")), &e);
  e.utilizadores =
      GrelhaLinhas::NaPagina(pu, QStringLiteral("GridUser"), declaracaoPermissoes(QStringLiteral("Utilizador")), &e);
  for (GrelhaLinhas *x : {e.grupos, e.utilizadores})
    QObject::connect(x, &GrelhaLinhas::alteradas, &e, [&e] { marcaAlterado(e); });
  l->addWidget(e.btUser, 0, Qt::AlignLeft);
  l->addWidget(e.tabPermi);
  g->addWidget(frPermi, g->rowCount(), 0, 1, g->columnCount());
  mostraPermissoes(e, false);
  QObject::connect(e.btUser, &QPushButton::clicked, &e, [&e] { mostraPermissoes(e, e.tabPermi->isHidden()); });
  QObject::connect(e.k.permissao.em(e.w), qOverload<int>(&QComboBox::activated), &e,
                   [&e] { aplicaModoPermissoes(e, 0); });
  QObject::connect(e.k.pasta.em(e.w), qOverload<int>(&QComboBox::activated), &e, [&e] { aplicaModoPermissoes(e, 1); });
  QObject::connect(e.k.classificacao.em(e.w), qOverload<int>(&QComboBox::activated), &e,
                   [&e] { aplicaModoPermissoes(e, 2); });
}

} // namespace frmArquivador::Interno
