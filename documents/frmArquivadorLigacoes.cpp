// The archive window's links tab: the document's shortcuts and the records
// it is linked to, added and removed until the save.
#include "frmArquivadorInterno.h"

#include "frmSelAtalho.h"
#include "platform/db/DbConnection.h"

#include <QHash>
#include <algorithm>
#include <tuple>

namespace frmArquivador::Interno {

// The shortcuts of the document's links, by application, database and target,
// each with its number of links; the chosen node's (or the first shortcut's)
// records in the grid.
void mostraNoAtalho(Estado &e, QTreeWidgetItem *no) {
  QVector<QVariantMap> linhas;
  if (no) {
    e.chaveAtalho = no->data(0, Qt::UserRole).toString();
    if (e.chaveAtalho.startsWith(QLatin1String("A:"))) {
      const qint32 id = e.chaveAtalho.mid(2).toInt();
      for (const QVariantMap &l : std::as_const(e.ligacoesTodas))
        if (l.value(QStringLiteral("IdAtalho")).toInt() == id)
          linhas << l;
    }
  }
  e.ligacoes->Carrega(linhas);
}

void preparaAtalhos(Estado &e) {
  QTreeWidget *t = e.arvAtalhos;
  t->clear();
  struct Atalho {
    qint32 id = 0;
    int app = 0, tab = 0, n = 0;
    QString bd, desc;
  };
  QVector<Atalho> atalhos;
  for (const QVariantMap &l : std::as_const(e.ligacoesTodas)) {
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
  if (!escolher)
    escolher = primeiro;
  if (escolher)
    t->setCurrentItem(escolher);
  mostraNoAtalho(e, escolher);
}

namespace {

// What the save writes of the tab's links: those added, not removed since.
void sincronizaLigacoes(Estado &e) {
  e.novasLigacoes.clear();
  for (const QVariantMap &l : std::as_const(e.ligacoesTodas))
    if (l.value(QStringLiteral("IdLiga")).toInt() <= 0)
      e.novasLigacoes << Arquivador::Gravacao::Ligacao{l.value(QStringLiteral("IdAtalho")).toInt(),
                                                       l.value(QStringLiteral("IdRef")).toInt()};
}

} // namespace

void limpaLigacoes(Estado &e) {
  e.ligacoesTodas.clear();
  e.novasLigacoes.clear();
  e.ligacoesRemovidas.clear();
  e.chaveAtalho.clear();
  e.arvAtalhos->clear();
  e.ligacoes->Carrega({});
}

void carregaLigacoes(Estado &e) {
  e.ligacoesLidas = true;
  e.novasLigacoes.clear();
  e.ligacoesRemovidas.clear();
  e.ligacoesTodas.clear();
  const qint32 id = e.idActual();
  if (id > 0 && e.w.Ligacao()) {
    QSqlQuery q;
    QString erro;
    if (e.w.Ligacao()->query(q,
                             QStringLiteral("SELECT DISTINCT A.IdAtalho, A.DescAtalho, A.AppAtalho, A.TabAtalho, "
                                            "A.BDAtalho FROM PlicLiga L INNER JOIN PlicAtalho A ON A.IdAtalho = "
                                            "L.IdAtalho WHERE L.IdPlic = ? ORDER BY A.IdAtalho"),
                             {id})) {
      QList<QVariantList> atalhos;
      while (q.next())
        atalhos << QVariantList{q.value(0), q.value(1), q.value(2), q.value(3), q.value(4)};
      for (const QVariantList &a : atalhos) {
        QList<QVariantList> itens;
        if (!e.atalhos.MostraItens(a.at(4).toString().trimmed(), a.at(2).toInt(), a.at(3).toInt(), a.at(0).toInt(), id,
                                   itens)) {
          erro = e.atalhos.Mensagem();
          break;
        }
        for (const QVariantList &i : itens)
          e.ligacoesTodas << QVariantMap{{QStringLiteral("IdLiga"), i.value(0)},
                                         {QStringLiteral("IdAtalho"), a.at(0)},
                                         {QStringLiteral("Atalho"), a.at(1).toString().trimmed()},
                                         {QStringLiteral("AppAtalho"), a.at(2)},
                                         {QStringLiteral("TabAtalho"), a.at(3)},
                                         {QStringLiteral("BDAtalho"), a.at(4).toString().trimmed()},
                                         {QStringLiteral("IdRef"), i.value(1)},
                                         {QStringLiteral("Codigo"), i.value(2)},
                                         {QStringLiteral("Descritivo"), i.value(3)}};
      }
    } else {
      erro = e.w.Ligacao()->lastError();
    }
    if (!erro.isEmpty()) {
      // What was read stays shown.
      QString m = QStringLiteral("PREPARAR ATALHOS");
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    }
  }
  preparaAtalhos(e);
}

void acrescentaLigacao(Estado &e) {
  frmSelAtalho d(&e.w);
  d.AdoCn = e.w.Ligacao();
  d.KeyAtalho = e.chaveAtalho;
  d.exec();
  if (!d.Seleccionou || d.AtalhoID <= 0)
    return;
  if (!e.ligacoesLidas)
    carregaLigacoes(e);
  QSqlQuery q;
  if (!e.w.Ligacao()->query(q,
                            QStringLiteral("SELECT DescAtalho, AppAtalho, TabAtalho, BDAtalho FROM PlicAtalho WHERE "
                                           "IdAtalho = ?"),
                            {d.AtalhoID}) ||
      !q.next())
    return;
  const QString desc = q.value(0).toString().trimmed(), bd = q.value(3).toString().trimmed();
  const int app = q.value(1).toInt(), tab = q.value(2).toInt();
  // The code and description of the records chosen, as the target lists them.
  QHash<qint32, QPair<QVariant, QVariant>> registos;
  QList<QVariantList> candidatos;
  if (e.atalhos.MostraElementos(bd, app, tab, QString(), QString(), candidatos))
    for (const QVariantList &c : std::as_const(candidatos))
      registos.insert(c.value(0).toInt(), {c.value(1), c.value(2)});
  bool algum = false;
  for (const QString &t : d.Lista.split(QLatin1Char(';'), Qt::SkipEmptyParts)) {
    const qint32 idRef = t.trimmed().toInt();
    if (idRef < 1)
      continue;
    // A record the document is already linked to through this shortcut is not linked twice.
    if (std::any_of(e.ligacoesTodas.cbegin(), e.ligacoesTodas.cend(), [&](const QVariantMap &m) {
          return m.value(QStringLiteral("IdAtalho")).toInt() == d.AtalhoID &&
                 m.value(QStringLiteral("IdRef")).toInt() == idRef;
        }))
      continue;
    algum = true;
    const auto r = registos.value(idRef);
    e.ligacoesTodas << QVariantMap{{QStringLiteral("IdLiga"), -1},          {QStringLiteral("IdAtalho"), d.AtalhoID},
                                   {QStringLiteral("Atalho"), desc},        {QStringLiteral("AppAtalho"), app},
                                   {QStringLiteral("TabAtalho"), tab},      {QStringLiteral("BDAtalho"), bd},
                                   {QStringLiteral("IdRef"), idRef},        {QStringLiteral("Codigo"), r.first},
                                   {QStringLiteral("Descritivo"), r.second}};
  }
  // The tree chooses the shortcut picked.
  e.chaveAtalho = frmSelAtalho::ChaveAtalho(d.AtalhoID);
  sincronizaLigacoes(e);
  preparaAtalhos(e);
  if (algum)
    marcaAlterado(e);
}

void removeLigacao(Estado &e) {
  const int i = e.ligacoes->Actual();
  if (i < 0)
    return;
  const LinhaGrelha &l = e.ligacoes->Linha(i);
  const qint32 idLiga = l.inteiro(QStringLiteral("IdLiga"));
  const qint32 idAtalho = l.inteiro(QStringLiteral("IdAtalho")), idRef = l.inteiro(QStringLiteral("IdRef"));
  // The row itself: a stored link by its id, one added by its shortcut and record.
  const auto it = std::find_if(e.ligacoesTodas.begin(), e.ligacoesTodas.end(), [&](const QVariantMap &m) {
    const qint32 id = m.value(QStringLiteral("IdLiga")).toInt();
    return idLiga > 0 ? id == idLiga
                      : id <= 0 && m.value(QStringLiteral("IdAtalho")).toInt() == idAtalho &&
                            m.value(QStringLiteral("IdRef")).toInt() == idRef;
  });
  if (it == e.ligacoesTodas.end())
    return;
  e.ligacoesTodas.erase(it);
  if (idLiga > 0)
    e.ligacoesRemovidas << idLiga;
  sincronizaLigacoes(e);
  preparaAtalhos(e);
  marcaAlterado(e);
}

} // namespace frmArquivador::Interno
