// The delete of every company-table window (structure, contracts and working
// time, absence and prize classes, remuneration groups) on both
// engines, over the year database the whole program declares: a record is
// refused while any table of that database holds its key, under the key's
// own name or under the name the referring table gives it, and deleted once
// no row does. The referring tables are read from the catalogue, so a table
// that starts carrying a key is checked the day it is declared; only the
// record's own lines (deleted with it) and a column nothing fills are left out.
// The accounts are held by three uses of their own only (ContasFluxo).
#include "app/Aplicacao.h"
#include "app/tests/FluxoApoio.h"

#include "forms/RecordStore.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/TestDb.h"
#include "tables/RegistoEmUso.h"
#include "tables/frmTabCAnalitico.h"
#include "tables/frmTabCCusto.h"
#include "tables/frmTabClasseF.h"
#include "tables/frmTabClasseRem.h"
#include "tables/frmTabContratos.h"
#include "tables/frmTabEstabelecimento.h"
#include "tables/frmTabHorario.h"
#include "tables/frmTabLocalTrab.h"
#include "tables/frmTabSeccao.h"
#include "tables/frmTabTipoFaltas.h"

namespace {

struct Janela {
  RecordWindowConfig (*configuracao)();
  // Tables of the record's own lines, deleted with it, or whose column holding
  // the key nothing ever fills: no reference.
  QStringList semReferencia;
  // Columns that hold the record's key under another name.
  QList<ReferenciaRegisto> outrosNomes;
  // The window's own refusal for a use ("Table.Column"), in place of the general one.
  QHash<QString, QString> textosProprios = {};
  // The refusal is the general text alone, naming no use.
  bool semNomearUsos = false;
};

const QList<Janela> &janelas() {
  static const QList<Janela> j{
      {frmTabSeccao::Configuracao, {}, {}, {}, true},
      {frmTabLocalTrab::Configuracao, {}, {}, {}, true},
      {frmTabCAnalitico::Configuracao,
       {},
       {{QStringLiteral("Movimento"), QStringLiteral("IdCAnalitico")},
        {QStringLiteral("PremioLin"), QStringLiteral("IdCA")},
        {QStringLiteral("Reclassificado"), QStringLiteral("IdCategoria")}},
       {},
       true},
      {frmTabCCusto::Configuracao,
       {QStringLiteral("ClasseFLin")},
       {{QStringLiteral("PremioLin"), QStringLiteral("IdCC")}},
       {},
       true},
      {frmTabEstabelecimento::Configuracao, {}, {}, {}, true},
      {frmTabContrato::Configuracao, {}, {}, {}, true},
      {frmTabSitProf::Configuracao, {}, {}, {}, true},
      {frmTabDurTempo::Configuracao, {}, {}, {}, true},
      {frmTabRegDuracao::Configuracao, {}, {}, {}, true},
      {frmTabHorario::Configuracao, {QStringLiteral("HorarioDia")}, {}, {}, true},
      {frmTabTipoFaltas::Configuracao, {}, {}, {}, true},
      {frmTabClasseF::Configuracao, {QStringLiteral("ClasseFLin")}, {}, {}, true},
      {frmTabClasseRem::Configuracao, {}, {}, {}, true},
  };
  return j;
}

class TabelasEmUso : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    fluxo::registaUmaVez(Aplicacao::registaModulos);
    QString erro;
    ASSERT_TRUE(ano().createDatabase(*conn, &erro, testdb::relogio())) << erro.toStdString();
  }
  static const SchemaCatalogue &ano() { return SchemaCatalogue::of(DatabaseKind::CompanyYear); }
  void exec(const QString &sql, const QVariantList &v = {}) {
    ASSERT_TRUE(conn->exec(sql, v)) << conn->lastError().toStdString() << " in " << sql.toStdString();
  }
  // A row of the referring table holding the key, its other required columns filled.
  void linhaCom(const ReferenciaRegisto &r, const QVariant &id) {
    QStringList colunas{r.coluna};
    QVariantList valores{id};
    for (const ColumnDef &c : ano().table(r.tabela)->columns)
      if (c.notNull && c.defaultSql.isEmpty() && c.type != ColumnType::Identity &&
          c.name.compare(r.coluna, Qt::CaseInsensitive) != 0) {
        colunas << c.name;
        valores << (c.type == ColumnType::Text ? QVariant(QStringLiteral("X")) : QVariant(0));
      }
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
             .arg(r.tabela, colunas.join(QStringLiteral(", ")),
                  QStringList(colunas.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
         valores);
  }
  // Every column of the year database that holds a record of the window's table.
  static QList<ReferenciaRegisto> referencias(const RecordWindowConfig &c, const Janela &j) {
    QList<ReferenciaRegisto> r = j.outrosNomes;
    for (const QString &t : ano().tableNames())
      if (t.compare(c.tabela, Qt::CaseInsensitive) != 0 && !j.semReferencia.contains(t, Qt::CaseInsensitive) &&
          ano().table(t)->column(c.colunaId))
        r << ReferenciaRegisto{t, c.colunaId};
    return r;
  }
};

TEST_P(TabelasEmUso, ARecordStaysWhileAnyTableOfTheYearHoldsItsKey) {
  for (const Janela &j : janelas()) {
    const RecordWindowConfig c = j.configuracao();
    SCOPED_TRACE(c.tabela.toStdString());
    ASSERT_TRUE(c.podeEliminar);
    const QList<ReferenciaRegisto> por = referencias(c, j);
    EXPECT_FALSE(por.isEmpty()) << "nothing refers to it";
    for (const char *codigo : {"U", "L"})
      exec(QStringLiteral("INSERT INTO %1 (%2) VALUES (?)").arg(c.tabela, c.colunaCodigo), {QLatin1String(codigo)});
    const QVariant id =
        conn->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 'U'").arg(c.colunaId, c.tabela, c.colunaCodigo));
    ASSERT_TRUE(id.isValid());
    const ContextoRegisto contexto;
    for (const ReferenciaRegisto &r : por) {
      SCOPED_TRACE((r.tabela + QLatin1Char('.') + r.coluna).toStdString());
      linhaCom(r, id);
      QString motivo;
      EXPECT_FALSE(c.podeEliminar(*conn, contexto, QStringLiteral("U"), motivo));
      const QString proprio = j.textosProprios.value(r.tabela + QLatin1Char('.') + r.coluna);
      if (j.semNomearUsos)
        EXPECT_EQ(motivo, RegistoEmUso::TextoEmUso());
      else if (proprio.isEmpty())
        EXPECT_TRUE(motivo.startsWith(RegistoEmUso::TextoEmUso() + QStringLiteral("\rEm uso em: ")))
            << motivo.toStdString();
      else
        EXPECT_EQ(motivo, proprio);
      motivo.clear();
      EXPECT_TRUE(c.podeEliminar(*conn, contexto, QStringLiteral("L"), motivo)) << motivo.toStdString();
      exec(QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(r.tabela, r.coluna), {id});
    }
    QString motivo;
    EXPECT_TRUE(c.podeEliminar(*conn, contexto, QStringLiteral("U"), motivo)) << motivo.toStdString();
    exec(QStringLiteral("DELETE FROM ") + c.tabela);
  }
}

QV_INSTANTIATE_DB_TEST(TabelasEmUso);

} // namespace
