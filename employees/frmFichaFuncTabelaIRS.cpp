// The employee list's IRS table column: each employee's withholding table, as the pay run chooses it on the
// working date, named as the list's rows come.
#include "frmFichaFuncEstado.h"

#include "core/Sessao.h"
#include "forms/RecordWindow.h"
#include "frmFichaFuncLista.h"
#include "payroll/RetencaoIRS.h"
#include "payroll/TabelasIRS.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridRowSource.h"
#include "platform/grid/LayoutGrid.h"

#include <QMap>
#include <QPointer>
#include <QSet>
#include <QSqlQuery>
#include <memory>
#include <utility>

namespace frmFichaFunc {

namespace {

// The list's IRS table column (its rows hold the employee's id): each
// employee is named as the list's rows bring him (the first screen names only
// its own), one read of the block's fiscal data, each situation's table chosen
// once; a row read again (after a save) is named again. Once the list is read
// whole its names are in the employees' order.
struct TabelasIRSLista : std::enable_shared_from_this<TabelasIRSLista> {
  RetencaoIRS retencao;
  bool lidas = false;
  int ano = 0;
  QDate data;
  QMap<qint64, QString> porId;
  QHash<QByteArray, QString> porSituacao; // each situation read (its fields), and its table
  QPointer<RecordWindow> janela;
  bool ordenada = false; // the list published in the employees' order
  bool aNomear = false;

  // Before each reading of the list: the tables and the working date read
  // again, the names made anew as the rows come.
  void prepara(RecordWindow &w, int anoTrabalho) {
    QString erro;
    retencao = RetencaoIRS();
    lidas = retencao.CarregaCabecalhos(*w.Ligacao(), erro); // the column names tables, it computes nothing
    ano = anoTrabalho;
    data = Sessao::atual().DataTrabalho;
    porId.clear();
    porSituacao.clear();
    ordenada = false;
    // One employee named at once: the column is a coded one from the start,
    // so that a view sorting or grouping by it takes its texts.
    QHash<qint64, QString> um;
    le(*w.Ligacao(), QString(), {}, um);
    GridValueList nomes;
    for (auto i = um.cbegin(); i != um.cend(); ++i) {
      porId.insert(i.key(), i.value());
      nomes.add(QVariant(i.key()), i.value());
    }
    if (!janela) {
      janela = &w;
      GridDataModel *dados = w.Grelha()->dataModel();
      // The connections hold the names while the list lives.
      const std::shared_ptr<TabelasIRSLista> eu = shared_from_this();
      QObject::connect(dados, &QAbstractItemModel::modelReset, w.Grelha(),
                       [eu, dados] { eu->nomeia(0, dados->rowCount() - 1, Leitura::Mostradas); });
      // Rows about to come are named before anything above the list sorts or shows them.
      QObject::connect(
          dados, &QAbstractItemModel::rowsAboutToBeInserted, w.Grelha(),
          [eu](const QModelIndex &, int primeira, int ultima) { eu->nomeia(primeira, ultima, Leitura::PorVir); });
      QObject::connect(dados, &QAbstractItemModel::rowsInserted, w.Grelha(), [eu] { eu->ordena(); });
      QObject::connect(
          dados, &QAbstractItemModel::dataChanged, w.Grelha(), [eu](const QModelIndex &de, const QModelIndex &ate) {
            // One row read again may hold another situation.
            if (!eu->aNomear)
              eu->nomeia(de.row(), ate.row(), de.row() == ate.row() ? Leitura::Relida : Leitura::Mostradas);
          });
    }
    publica(nomes);
  }

  // The tables of the employees of those ids (every employee's table of one
  // employee when the condition is empty), read from their fiscal data.
  void le(DbConnection &cn, const QString &condicao, const QVariantList &ids, QHash<qint64, QString> &nomes) {
    QSqlQuery q;
    const QString sql = QStringLiteral("SELECT IdPessoa, %1 FROM Funcionario")
                            .arg(TabelasIRS::CamposSituacao().join(QStringLiteral(", ")));
    if (!cn.query(q, condicao.isEmpty() ? sql + QStringLiteral(" ORDER BY IdPessoa LIMIT 1") : sql + condicao, ids))
      return;
    while (q.next()) {
      const SituacaoIRS sit = TabelasIRS::SituacaoDosCampos(ano, [&q](int i) { return q.value(i + 1); });
      const int chave[] = {sit.casado,        sit.titulares,   sit.dependentes, sit.dependentesDeficientes,
                           sit.deficiente,    sit.pensionista, sit.fArmadas,    sit.conjugeDeficiente,
                           sit.idTabelaAntiga};
      const QByteArray situacao(reinterpret_cast<const char *>(chave), sizeof chave);
      auto s = porSituacao.constFind(situacao);
      if (s == porSituacao.cend()) {
        const ResultadoRetencaoIRS t = lidas ? retencao.TabelaDe(sit, data) : ResultadoRetencaoIRS{};
        s = porSituacao.insert(situacao,
                               t.ok && !t.descTabela.isEmpty() ? t.descTabela : QString::fromUtf8(kSemTabelaIRS));
      }
      nomes.insert(q.value(0).toLongLong(), *s);
    }
  }

  // Rows shown, rows about to come (held by the source, not shown yet), a row read again.
  enum class Leitura { Mostradas, PorVir, Relida };
  // The rows first..last named: those not named yet, or the row read again.
  void nomeia(int primeira, int ultima, Leitura leitura) {
    if (!janela || !janela->Ligacao())
      return;
    LayoutGrid *g = janela->Grelha();
    GridDataModel *dados = g->dataModel();
    const GridRowSource *fonte = dados->source();
    const int coluna = dados->columnIndex(QStringLiteral("DescTabIRS"));
    const int campo = fonte ? fonte->fieldIndex(QStringLiteral("DescTabIRS")) : -1;
    if (coluna < 0 || campo < 0)
      return;
    QVariantList ids;
    QSet<qint64> vistos;
    for (int r = primeira; r <= ultima; ++r) {
      bool ok = false;
      const qint64 id = fonte->value(r, campo).toLongLong(&ok);
      if (ok && (leitura == Leitura::Relida || !porId.contains(id)) && !vistos.contains(id)) {
        vistos.insert(id);
        ids << id;
      }
    }
    // The ids written as numbers (read as whole numbers above): a statement
    // of a thousand parameters costs the engine more to parse than to run.
    QHash<qint64, QString> nomes;
    for (int i = 0; i < ids.size(); i += 1000) {
      QString lista;
      for (int k = i; k < ids.size() && k < i + 1000; ++k)
        lista += (k > i ? QStringLiteral(",") : QString()) + QString::number(ids.at(k).toLongLong());
      le(*janela->Ligacao(), QStringLiteral(" WHERE IdPessoa IN (%1)").arg(lista), {}, nomes);
    }
    QVector<GridValueList::Entry> novas;
    bool mudou = false;
    for (const QVariant &v : ids) {
      const qint64 id = v.toLongLong();
      const auto n = nomes.constFind(id);
      if (n == nomes.cend())
        continue; // gone from the table: no table
      const auto antes = porId.constFind(id);
      if (antes == porId.cend())
        novas.append(GridValueList::Entry{QVariant(id), *n, QIcon()});
      else if (*antes != *n)
        mudou = true;
      porId.insert(id, *n);
    }
    aNomear = true;
    if (mudou) { // a name changed: the list made again, in the employees' order
      publica(listaOrdenada());
      ordenada = !dados->canFetchMore(QModelIndex());
      novas.clear();
    }
    // The cells shown are told (rows about to come are not shown yet).
    if (!novas.isEmpty() || mudou)
      g->addColumnValues(QStringLiteral("DescTabIRS"), novas, primeira,
                         leitura == Leitura::PorVir ? primeira - 1 : ultima);
    aNomear = false;
    if (leitura != Leitura::PorVir)
      ordena();
  }
  // Read whole: the names in the employees' order (the same names, the cells unchanged).
  void ordena() {
    if (ordenada || !janela || janela->Grelha()->dataModel()->canFetchMore(QModelIndex()))
      return;
    ordenada = true;
    publica(listaOrdenada());
  }
  GridValueList listaOrdenada() const {
    GridValueList lista;
    for (auto i = porId.cbegin(); i != porId.cend(); ++i)
      lista.add(QVariant(i.key()), i.value());
    return lista;
  }
  void publica(const GridValueList &lista) {
    const bool antes = std::exchange(aNomear, true);
    janela->Grelha()->setColumnValueList(QStringLiteral("DescTabIRS"), lista);
    aNomear = antes;
  }
};

} // namespace

void ligaTabelasIRS(RecordWindowConfig &c, int ano) {
  auto irs = std::make_shared<TabelasIRSLista>();
  c.antesDaLista += [ano, irs](RecordWindow &w) {
    if (w.Ligacao() && w.Grelha())
      irs->prepara(w, ano);
  };
}

} // namespace frmFichaFunc
