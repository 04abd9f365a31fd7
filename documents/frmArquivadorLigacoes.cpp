// The archive window's links tab: the document's shortcuts and the records
// it is linked to, added and removed at once (a new document's with its first save).
#include "frmArquivadorInterno.h"

#include "frmSelAtalho.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"

#include <QHash>
#include <algorithm>
#include <tuple>

namespace frmArquivador::Interno {

namespace {

// A document not yet stored keeps the links added on its tab until its first
// save gives it its id; a stored one writes and removes them at once.
bool documentoNovo(const Estado &e) {
  return e.w.EmInsercao() || e.idActual() <= 0;
}

void mostraErroAtalhos(const QString &erro) {
  QString m = QStringLiteral("PREPARAR ATALHOS");
  CV2004RotinasBase::MostraErro(m, 0, 0, erro);
}

struct Atalho {
  qint32 id = 0;
  int app = 0, tab = 0, n = 0;
  QString bd, desc;
};

// The shortcuts of the stored document's links, in the tree's order, each
// with its number of link rows; false with the reason (the rows read so far kept).
bool atalhosGuardados(Estado &e, QVector<Atalho> &atalhos, QString &erro) {
  QSqlQuery q;
  if (!e.w.Ligacao()->query(q,
                            QStringLiteral(" SELECT B.IdPlic, A.IdAtalho, A.BDAtalho, A.DescAtalho, A.AppAtalho, "
                                           "A.TabAtalho, Count(IdLiga) as NPlic  FROM PlicLiga AS B  INNER JOIN "
                                           "PlicAtalho AS A ON B.IdAtalho = A.IdAtalho  GROUP BY B.IdPlic, "
                                           "A.IdAtalho, A.BDAtalho, A.DescAtalho, A.AppAtalho, A.TabAtalho  HAVING "
                                           "B.IdPlic  = ? ORDER BY A.AppAtalho, A.BDAtalho, A.TabAtalho, "
                                           "A.DescAtalho  "),
                            {e.idActual()})) {
    erro = e.w.Ligacao()->lastError();
    return false;
  }
  while (q.next())
    atalhos << Atalho{q.value(1).toInt(),
                      q.value(4).toInt(),
                      q.value(5).toInt(),
                      q.value(6).toInt(),
                      q.value(2).toString().trimmed(),
                      q.value(3).toString().trimmed()};
  return true;
}

// The shortcuts of the links a new document will get, counted as the rows its save writes.
QVector<Atalho> atalhosPendentes(const Estado &e) {
  QVector<Atalho> atalhos;
  for (const QVariantMap &l : std::as_const(e.ligacoesPendentes)) {
    const qint32 id = l.value(QStringLiteral("IdAtalho")).toInt();
    auto it = std::find_if(atalhos.begin(), atalhos.end(), [id](const Atalho &a) { return a.id == id; });
    if (it == atalhos.end())
      atalhos << Atalho{id,
                        l.value(QStringLiteral("AppAtalho")).toInt(),
                        l.value(QStringLiteral("TabAtalho")).toInt(),
                        1,
                        l.value(QStringLiteral("BDAtalho")).toString().trimmed(),
                        l.value(QStringLiteral("Atalho")).toString().trimmed()};
    else
      ++it->n;
  }
  std::stable_sort(atalhos.begin(), atalhos.end(), [](const Atalho &a, const Atalho &b) {
    return std::tie(a.app, a.bd, a.tab, a.desc) < std::tie(b.app, b.bd, b.tab, b.desc);
  });
  return atalhos;
}

// What the save writes of a new document's links.
void sincronizaLigacoes(Estado &e) {
  e.novasLigacoes.clear();
  for (const QVariantMap &l : std::as_const(e.ligacoesPendentes))
    e.novasLigacoes << Arquivador::Gravacao::Ligacao{l.value(QStringLiteral("IdAtalho")).toInt(),
                                                     l.value(QStringLiteral("IdRef")).toInt()};
}

} // namespace

// The chosen node's key kept; a shortcut's node shows the records linked to
// the document through it, any other node an empty grid; a failure to read
// them is told.
void mostraNoAtalho(Estado &e, QTreeWidgetItem *no) {
  QVector<QVariantMap> linhas;
  if (no) {
    e.chaveAtalho = no->data(0, Qt::UserRole).toString();
    if (e.chaveAtalho.startsWith(QLatin1Char('A'))) {
      const qint32 id = e.chaveAtalho.mid(2).toInt();
      if (documentoNovo(e)) {
        for (const QVariantMap &l : std::as_const(e.ligacoesPendentes))
          if (l.value(QStringLiteral("IdAtalho")).toInt() == id)
            linhas << l;
      } else {
        const QString tag = no->data(0, Qt::UserRole + 1).toString();
        QList<QVariantList> itens;
        const bool ok = e.atalhos.MostraItens(tag.mid(6).trimmed(), tag.left(2).toInt(), tag.mid(3, 2).toInt(), id,
                                              e.idActual(), itens);
        for (const QVariantList &i : std::as_const(itens))
          linhas << QVariantMap{{QStringLiteral("IdLiga"), i.value(0)},
                                {QStringLiteral("IdAtalho"), id},
                                {QStringLiteral("IdRef"), i.value(1)},
                                {QStringLiteral("Codigo"), i.value(2)},
                                {QStringLiteral("Descritivo"), i.value(3)}};
        if (!ok)
          mostraErroAtalhos(e.atalhos.Mensagem());
        // The target's names for its code and description.
        const QStringList titulos = e.atalhos.Titulos();
        LayoutGrid *g = e.ligacoes->Grelha();
        for (int c = 2; ok && c < 4 && c < titulos.size(); ++c) {
          GridColumn coluna = g->column(c == 2 ? QStringLiteral("Codigo") : QStringLiteral("Descritivo"));
          coluna.caption = titulos.at(c);
          g->setColumn(coluna);
        }
      }
    }
  }
  e.ligacoes->Carrega(linhas);
  // The description takes the grid's width but for the code's and a margin (twips, 15 a pixel).
  LayoutGrid *g = e.ligacoes->Grelha();
  g->setColumnWidth(QStringLiteral("Descritivo"), qMax(0, g->width() * 15 - 1700));
}

// The document's shortcuts by application, database and target, each with
// its number of links; the node last chosen (or the first shortcut) selected
// with its records in the grid.
void preparaAtalhos(Estado &e) {
  e.ligacoesLidas = true;
  QTreeWidget *t = e.arvAtalhos;
  t->clear();
  QVector<Atalho> atalhos;
  QString erro;
  bool lidos = true;
  if (documentoNovo(e))
    atalhos = atalhosPendentes(e);
  else if (e.w.Ligacao())
    lidos = atalhosGuardados(e, atalhos, erro);
  QTreeWidgetItem *app = nullptr, *alvo = nullptr, *escolher = nullptr, *primeiro = nullptr;
  QString chaveApp, chaveAlvo;
  for (const Atalho &a : std::as_const(atalhos)) {
    const QString tag =
        QStringLiteral("%1:%2:%3").arg(a.app, 2, 10, QLatin1Char('0')).arg(a.tab, 2, 10, QLatin1Char('0')).arg(a.bd);
    const QString c = QStringLiteral("P:%1:%2").arg(a.app, 2, 10, QLatin1Char('0')).arg(a.bd);
    if (c != chaveApp) {
      chaveApp = c;
      chaveAlvo.clear();
      app = new QTreeWidgetItem(t, {a.bd.isEmpty() ? e.atalhos.AbreviaturaApp(a.app)
                                                   : a.bd + QLatin1Char('.') + e.atalhos.AbreviaturaApp(a.app)});
      app->setData(0, Qt::UserRole, c);
      app->setIcon(0, imagem(*t, 3));
    }
    const QString ca = QStringLiteral("T:%1:%2").arg(a.app * 1000 + a.tab, 8, 10, QLatin1Char('0')).arg(a.bd);
    if (ca != chaveAlvo) {
      chaveAlvo = ca;
      alvo = new QTreeWidgetItem(app, {e.atalhos.DescritivoTab(a.app, a.tab)});
      alvo->setData(0, Qt::UserRole, ca);
      alvo->setIcon(0, imagem(*t, 4));
    }
    auto *no = new QTreeWidgetItem(alvo, {a.desc + QStringLiteral("(%1)").arg(a.n)});
    const QString chave = frmSelAtalho::ChaveAtalho(a.id);
    no->setData(0, Qt::UserRole, chave);
    no->setData(0, Qt::UserRole + 1, tag);
    no->setIcon(0, imagem(*t, 5, 6));
    if (!primeiro)
      primeiro = no;
    if (chave == e.chaveAtalho)
      escolher = no;
  }
  t->expandAll();
  if (!lidos) {
    // The nodes added so far stay.
    mostraErroAtalhos(erro);
    return;
  }
  if (!escolher)
    escolher = primeiro;
  if (!escolher) {
    e.ligacoes->Carrega({});
    return;
  }
  t->setCurrentItem(escolher);
  mostraNoAtalho(e, escolher);
}

void limpaLigacoes(Estado &e) {
  e.ligacoesPendentes.clear();
  e.novasLigacoes.clear();
  e.chaveAtalho.clear();
  e.arvAtalhos->clear();
  e.ligacoes->Carrega({});
}

void carregaLigacoes(Estado &e) {
  preparaAtalhos(e);
}

// Links the document to the records chosen in the picker, through the
// shortcut chosen there; a record already linked through it gets a second link.
void acrescentaLigacao(Estado &e) {
  frmSelAtalho d(&e.w);
  d.AdoCn = e.w.Ligacao();
  d.KeyAtalho = e.chaveAtalho;
  d.exec();
  if (!d.Seleccionou || !e.w.Ligacao())
    return;
  e.chaveAtalho = d.KeyAtalho;
  QVector<qint32> registos;
  for (const QString &t : d.Lista.split(QLatin1Char(';'), Qt::SkipEmptyParts))
    if (const qint32 idRef = t.trimmed().toInt(); idRef >= 1)
      registos << idRef;
  if (!documentoNovo(e)) {
    // Each one at once; one the database refuses is skipped.
    for (qint32 idRef : std::as_const(registos))
      e.w.Ligacao()->exec(QStringLiteral("INSERT INTO PlicLiga ( IdPlic, IdREf, IdAtalho )  VALUES (?, ?, ?)"),
                          {e.idActual(), idRef, d.AtalhoID});
    preparaAtalhos(e);
    return;
  }
  QSqlQuery q;
  if (!registos.isEmpty() &&
      e.w.Ligacao()->query(q,
                           QStringLiteral("SELECT DescAtalho, AppAtalho, TabAtalho, BDAtalho FROM PlicAtalho WHERE "
                                          "IdAtalho = ?"),
                           {d.AtalhoID}) &&
      q.next()) {
    const QString desc = q.value(0).toString().trimmed(), bd = q.value(3).toString().trimmed();
    const int app = q.value(1).toInt(), tab = q.value(2).toInt();
    // The code and description of the records chosen, as the target lists them.
    QHash<qint32, QPair<QVariant, QVariant>> nomes;
    QList<QVariantList> candidatos;
    if (e.atalhos.MostraElementos(bd, app, tab, QString(), QString(), candidatos))
      for (const QVariantList &c : std::as_const(candidatos))
        nomes.insert(c.value(0).toInt(), {c.value(1), c.value(2)});
    for (qint32 idRef : std::as_const(registos)) {
      const auto r = nomes.value(idRef);
      e.ligacoesPendentes << QVariantMap{
          {QStringLiteral("IdLiga"), 0},           {QStringLiteral("IdAtalho"), d.AtalhoID},
          {QStringLiteral("Atalho"), desc},        {QStringLiteral("AppAtalho"), app},
          {QStringLiteral("TabAtalho"), tab},      {QStringLiteral("BDAtalho"), bd},
          {QStringLiteral("IdRef"), idRef},        {QStringLiteral("Codigo"), r.first},
          {QStringLiteral("Descritivo"), r.second}};
    }
    sincronizaLigacoes(e);
    marcaAlterado(e);
  }
  preparaAtalhos(e);
}

// Removes the link of the grid's current row, without a question: a stored
// one from the database at once, a new document's from those its save writes.
void removeLigacao(Estado &e) {
  const int i = e.ligacoes->Actual();
  if (i < 0)
    return;
  const LinhaGrelha &l = e.ligacoes->Linha(i);
  const qint32 idLiga = l.inteiro(QStringLiteral("IdLiga"));
  if (!documentoNovo(e)) {
    if (idLiga <= 0)
      return;
    if (!e.atalhos.RemoverLigacao(idLiga)) {
      mostraErroAtalhos(e.atalhos.Mensagem());
      return;
    }
    preparaAtalhos(e);
    return;
  }
  const qint32 idAtalho = l.inteiro(QStringLiteral("IdAtalho")), idRef = l.inteiro(QStringLiteral("IdRef"));
  const auto it = std::find_if(e.ligacoesPendentes.begin(), e.ligacoesPendentes.end(), [&](const QVariantMap &m) {
    return m.value(QStringLiteral("IdAtalho")).toInt() == idAtalho && m.value(QStringLiteral("IdRef")).toInt() == idRef;
  });
  if (it == e.ligacoesPendentes.end())
    return;
  e.ligacoesPendentes.erase(it);
  sincronizaLigacoes(e);
  preparaAtalhos(e);
  marcaAlterado(e);
}

} // namespace frmArquivador::Interno
