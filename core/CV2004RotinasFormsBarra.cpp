/*
 * Fills a window's button bar with its icons and with the listings and charts its user may open,
 * and replaces markers in a grid's print headers. The icons, the chart opener and the switch for
 * charts are process-wide values handed out by reference, so whoever sets them does so for all
 * windows. Loading runs one query for listings and, when charts are wanted and available, a second
 * one for charts; the number of each row travels as the item's tag. A click on a chart item hands
 * that tag and the window to the opener.
 */
#include "CV2004RotinasFormsBarra.h"

#include "ArrumacaoJanela.h"
#include "RotinasMensagem.h"
#include "Sessao.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"

#include <QSqlQuery>

namespace CV2004RotinasForms {

namespace {

QString textoGuardado(const QString &t) {
  QString s = t;
  // Apostrophes become acute accents, so a user code D'A is looked up as D´A.
  s.replace(QLatin1Char('\''), QChar(0x00B4));
  return s;
}

ButtonBar *barraDaJanela(QWidget *janela) {
  return qobject_cast<ButtonBar *>(ArrumacaoJanela::Controlo(janela, QStringLiteral("BTBar")));
}

// The rows of a listing or chart table for this window and user: those for
// every user, and those granted to the user.
QString consulta(const QString &colunas, const QString &tabela, const QString &colForm, const QString &colTodos,
                 const QString &colNum, const QString &tabelaUser, QVariantList &params, qint32 numero,
                 const QString &utilizador) {
  // The order follows the two question marks: the window's number first, the user inside the
  // subquery second.
  params = {numero, utilizador};
  // Only the two values are bound; table and column names are joined into the text, so callers
  // must pass fixed names. The parentheses around the OR keep the window's condition on both
  // halves: without them a row granted to the user for another window would appear too.
  return QStringLiteral("SELECT ") + colunas + QStringLiteral(" FROM ") + tabela + QStringLiteral(" WHERE ") + colForm +
         QStringLiteral(" = ? AND ( ") + colTodos + QStringLiteral(" = 1 OR ") + colNum +
         QStringLiteral(" IN (SELECT ") + colNum + QStringLiteral(" FROM ") + tabelaUser +
         QStringLiteral(" WHERE CodUser = ?) ) ORDER BY ") + colNum;
}

// Ties a bar's chart items to the chart opener, once per bar: the tie is a
// child of the bar, found again by its name when the bar is loaded again.
const QString LigacaoGraficos = QStringLiteral("LigacaoGraficos");

void ligaGraficos(ButtonBar *barra, QWidget *janela) {
  // A second connection would open the chart twice for one click.
  if (barra->findChild<QObject *>(LigacaoGraficos, Qt::FindDirectChildrenOnly))
    return;
  auto *l = new QObject(barra);
  l->setObjectName(LigacaoGraficos);
  // The opener is looked up at the click, so it may be installed after the bar is loaded; until
  // then a click does nothing. The tie is the connection's context, so both end with the bar.
  QObject::connect(barra, &ButtonBar::itemClicked, l, [janela](const QString &grupo, const ButtonBarItem &item) {
    if (grupo == QLatin1String("VERGRAF") && item.tag > 0 && AbreGrafico())
      AbreGrafico()(janela, item.tag);
  });
}

void falha(const QString &descricao) {
  QString m = QStringLiteral("FALHA AO CARREGAR GRÁFICOS ");
  CV2004RotinasBase::MostraErro(m, 0, 0, descricao);
}

} // namespace

// The keys by which bar items name their icons. An icon kept in BarImgGlobal under a key that is
// not in this list does not reach a bar through ConfiguraButtonBar.
const QStringList &ChavesIcones() {
  static const QStringList k{QStringLiteral("CARTAO"), QStringLiteral("GRUPO"),  QStringLiteral("ABRIR"),
                             QStringLiteral("FECHAR"), QStringLiteral("VERCFG"), QStringLiteral("VERLST"),
                             QStringLiteral("LSTCFG"), QStringLiteral("VERCMD"), QStringLiteral("VERGRAF"),
                             QStringLiteral("GERAL"),  QStringLiteral("OUTROS"), QStringLiteral("ANEXO"),
                             QStringLiteral("DATA"),   QStringLiteral("SIMDOC"), QStringLiteral("NAODOC")};
  return k;
}

QHash<QString, QIcon> &BarImgGlobal() {
  static QHash<QString, QIcon> h;
  return h;
}

// Empty until an opener is stored through the reference, so it has to be tested before it is
// called.
std::function<void(QWidget *, int)> &AbreGrafico() {
  static std::function<void(QWidget *, int)> f;
  return f;
}

bool &GraficosDisponiveis() {
  static bool b = false;
  return b;
}

void ConfiguraButtonBar(QWidget *janela, ButtonBar *barra) {
  // A bar passed in takes precedence; otherwise the window's own BTBar is looked up, and having
  // neither is no error.
  ButtonBar *b = barra ? barra : barraDaJanela(janela);
  if (!b)
    return;
  const ButtonBar::Batch umaVez(b);
  for (const QString &chave : ChavesIcones()) {
    // Removing first lets a repeated call replace an icon, and leaves the bar without one for a
    // key the global table no longer holds.
    b->removeIcon(chave);
    const auto it = BarImgGlobal().constFind(chave);
    if (it != BarImgGlobal().constEnd())
      b->addIcon(chave, it.value());
  }
}

void CarregaListagensForm(QWidget *janela, qint32 numeroJanela, DbConnection &ligacao, bool comGraficos) {
  // Numbers start at 1; zero or less means a window with no listings of its own, and nothing is
  // reported.
  if (numeroJanela < 1)
    return;
  ButtonBar *barra = barraDaJanela(janela);
  if (!barra) {
    falha(QStringLiteral("A janela não tem barra de botões."));
    return;
  }
  const QString utilizador = textoGuardado(Sessao::atual().CodUtilizador.trimmed());

  {
    QVariantList params;
    const QString sql =
        consulta(QStringLiteral("NomeMenuListagem, NumListagem, TemListagem"), QStringLiteral("Listagens"),
                 QStringLiteral("FormListagem"), QStringLiteral("TodosListagem"), QStringLiteral("NumListagem"),
                 QStringLiteral("UserLista"), params, numeroJanela, utilizador);
    QSqlQuery q(ligacao.handle());
    if (!ligacao.query(q, sql, params)) {
      falha(ligacao.lastError());
      // A failure on the listings also skips the charts, whereas one on the charts leaves the
      // listings already added.
      return;
    }
    const ButtonBar::Batch umaVez(barra); // the group and its items drawn once
    int n = 0;
    while (q.next()) {
      // The group is created with the first row, so a window with no listings shows no empty
      // group.
      if (n == 0)
        barra->addGroup(QStringLiteral("CFGMAPA"), QStringLiteral("Listagens"));
      ++n;
      // 1 takes the VERCFG icon, 0 takes VERLST and other values VERCMD; a NULL converts to 0 and
      // so takes VERLST.
      const int tipo = q.value(QStringLiteral("TemListagem")).toInt();
      const QString icone =
          tipo == 1 ? QStringLiteral("VERCFG") : (tipo == 0 ? QStringLiteral("VERLST") : QStringLiteral("VERCMD"));
      // The item's key is its position in this result (CFG1, CFG2 and so on) and can change
      // between loads; the tag holds NumListagem, which identifies the listing.
      barra->addItem(QStringLiteral("CFGMAPA"), QStringLiteral("CFG") + QString::number(n),
                     q.value(QStringLiteral("NomeMenuListagem")).toString().trimmed(),
                     q.value(QStringLiteral("NumListagem")).toInt(), icone);
    }
  }

  // The switch is read at each load, so turning it on affects only bars loaded afterwards.
  if (!comGraficos || !GraficosDisponiveis())
    return;
  QVariantList params;
  const QString sql = consulta(QStringLiteral("MenuGraf, DescMenuGraf, NumGraf"), QStringLiteral("Graficos"),
                               QStringLiteral("FormGraf"), QStringLiteral("TodosGraf"), QStringLiteral("NumGraf"),
                               QStringLiteral("UserGraf"), params, numeroJanela, utilizador);
  QSqlQuery q(ligacao.handle());
  if (!ligacao.query(q, sql, params)) {
    falha(ligacao.lastError());
    return;
  }
  const ButtonBar::Batch umaVez(barra);
  int n = 0;
  while (q.next()) {
    if (n == 0)
      barra->addGroup(QStringLiteral("VERGRAF"), QStringLiteral("Graficos"));
    ++n;
    barra->addItem(QStringLiteral("VERGRAF"), QStringLiteral("GRF") + QString::number(n),
                   q.value(QStringLiteral("DescMenuGraf")).toString().trimmed(),
                   q.value(QStringLiteral("NumGraf")).toInt(), QStringLiteral("VERGRAF"));
  }
  // The click handler is tied only when there is at least one chart item to click.
  if (n > 0)
    ligaGraficos(barra, janela);
}

QString SubstituiMarcadores(const QString &texto, const QString &codigo, const QString &descricao,
                            const QString &outro) {
  if (texto.isEmpty())
    return texto;
  static const QString abre = QStringLiteral("«["), fecha = QStringLiteral("]»");
  QString s = texto;
  int desde = 0;
  for (;;) {
    const int i = s.indexOf(abre, desde);
    if (i < 0)
      break;
    const int f = s.indexOf(fecha, i + abre.size());
    // An opening mark without its closing one ends the search, and the rest of the text stays as
    // it is.
    if (f < 0)
      break;
    const QString nome = s.mid(i + abre.size(), f - i - abre.size()).toUpper();
    QString valor;
    if (nome == QStringLiteral("CODIGO") || nome == QStringLiteral("CÓDIGO"))
      valor = codigo;
    else if (nome == QStringLiteral("DESCRICAO") || nome == QStringLiteral("DESCRIÇÃO"))
      valor = descricao;
    else if (nome == QStringLiteral("OUTRO"))
      valor = outro;
    else
      valor = QStringLiteral("???");
    // The span covers both marks: in "A «[outro]»" i is 2 and f is 9, so 9 characters are
    // replaced.
    s.replace(i, f + fecha.size() - i, valor);
    // The search goes on after the inserted value: a value never brings back a
    // placeholder to replace, so the replacement always ends.
    desde = i + valor.size();
  }
  return s;
}

void PreencheCabecalhoImpressao(LayoutGrid *grelha, const QString &codigo, const QString &descricao,
                                const QString &outro) {
  if (!grelha)
    return;
  // The headers are rewritten in place, so their markers are gone after the first call; to fill in
  // other values, the caller must set the original texts again.
  auto &p = grelha->printSettings();
  p.header1 = SubstituiMarcadores(p.header1, codigo, descricao, outro);
  p.header3 = SubstituiMarcadores(p.header3, codigo, descricao, outro);
}

} // namespace CV2004RotinasForms
