#pragma once
// The fixture of the company-year update steps 19 to 61: a new year made on
// the engine under test, and what takes a step's work away again so that the
// step can be run on the layout before it.
#include "dbupdate/ListaPassos.h"
#include "dbupdate/MotorActualizacao.h"
#include "dbupdate/PassoActualizacao.h"
#include "dbupdate/PassosSerie2.h"
#include "dbupdate/clsActualizaBD.h"
#include "dbupdate/frmActBD.h"

#include "DescricaoBase.h"
#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"
#include "platform/testsupport/ScriptedDialogs.h"
#include "platform/testsupport/TestDb.h"
#include "shell/Cls2004Ano.h"
#include "shell/ClsAppContexto.h"

#include <QCheckBox>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QSqlQuery>
#include <QSqlRecord>

inline const SchemaCatalogue &catalogoAno() {
  return SchemaCatalogue::of(DatabaseKind::CompanyYear);
}

class PassosSerie2Test : public DbTest {
protected:
  void SetUp() override {
    DbTest::SetUp();
    if (!conn)
      GTEST_SKIP() << "engine not available";
    QString erro;
    ASSERT_TRUE(catalogoAno().createDatabase(*conn, &erro, testdb::relogio())) << erro.toStdString();
  }
  void exec(const QString &sql) {
    ASSERT_TRUE(conn->exec(sql)) << sql.toStdString() << " " << conn->lastError().toStdString();
  }
  QString valor(const QString &sql) {
    const QVariant v = conn->scalar(sql);
    EXPECT_TRUE(v.isValid()) << sql.toStdString() << " " << conn->lastError().toStdString();
    return v.isNull() ? QStringLiteral("NULL") : v.toString();
  }
  bool temColuna(const QString &t, const QString &c) { return conn->columnExists(t, c); }

  // Takes away what a step adds, as the year stood before it: its indexes,
  // its columns (with the indexes over them), its tables; a renamed column
  // gets its former name back.
  void antesDe(const PassoActualizacao &p) {
    const DbDialect &d = conn->dialect();
    // The views of the schedules' hours: step 33's, and read from the day
    // lines that step 31 makes.
    if (p.indice == 31 || p.indice == 33)
      for (const char *v : {"HorarioPer", "HorarioRes"})
        exec(QStringLiteral("DROP VIEW IF EXISTS %1").arg(QLatin1String(v)));
    QStringList tabelas;
    for (const SchemaOperation &op : p.operacoes.operations())
      if (op.kind == SchemaOperation::Kind::AddTable)
        tabelas << op.table.toLower();
    const auto ops = p.operacoes.operations();
    for (auto it = ops.crbegin(); it != ops.crend(); ++it) {
      const SchemaOperation &op = *it;
      if (op.kind == SchemaOperation::Kind::Data || op.kind == SchemaOperation::Kind::Code)
        continue;
      const TableDef *t = catalogoAno().table(op.table);
      ASSERT_TRUE(t) << op.table.toStdString();
      switch (op.kind) {
      case SchemaOperation::Kind::AddIndex:
        exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(d.quoteIdentifier(op.name)));
        break;
      case SchemaOperation::Kind::AddColumn:
        if (tabelas.contains(op.table.toLower()) || !conn->columnExists(t->name, op.name))
          break;
        for (const IndexDef &i : t->indexes)
          if (i.columns.contains(op.name, Qt::CaseInsensitive))
            exec(QStringLiteral("DROP INDEX IF EXISTS %1").arg(d.quoteIdentifier(i.name)));
        exec(QStringLiteral("ALTER TABLE %1 DROP COLUMN %2")
                 .arg(d.quoteIdentifier(t->name), d.quoteIdentifier(op.name)));
        break;
      case SchemaOperation::Kind::DropColumn:
        // A column a step gives up comes back in the type the older layouts
        // had (a step's leftover of an interrupted run, such as the menu
        // names' temporary column, is no older layout's).
        if (const QString tipo = tipoAntigo(op.table, op.name);
            !tipo.isEmpty() && !conn->columnExists(t->name, op.name))
          exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2 %3")
                   .arg(d.quoteIdentifier(t->name), d.quoteIdentifier(op.name), tipo));
        break;
      case SchemaOperation::Kind::RenameColumn:
        if (!conn->columnExists(t->name, op.from)) {
          ColumnDef antiga = *t->column(op.name);
          antiga.name = op.from;
          exec(QStringLiteral("ALTER TABLE %1 ADD COLUMN %2")
                   .arg(d.quoteIdentifier(t->name), SchemaCatalogue::columnSql(antiga, d, false)));
        }
        break;
      case SchemaOperation::Kind::AddTable:
        exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(d.quoteIdentifier(t->name)));
        break;
      default:
        break;
      }
    }
  }
  static QString tipoAntigo(const QString &tabela, const QString &coluna) {
    static const QMap<QString, QString> tipos = {
        {QStringLiteral("ferias.mespredefinido"), QStringLiteral("SMALLINT")},
        {QStringLiteral("funcionario.avisafimcontratopessoa"), QStringLiteral("SMALLINT")},
        {QStringLiteral("funcionario.dataespecialpessoa"), QStringLiteral("VARCHAR(20)")},
        {QStringLiteral("horasrecibo.faltoumescompleto"), QStringLiteral("SMALLINT")}};
    return tipos.value((tabela + QLatin1Char('.') + coluna).toLower());
  }
  // A table in an earlier form: the declared columns but its key (and those
  // named after "-"), holding one row whose first text is 'g1'.
  void formaAnterior(const QString &pedido) {
    QStringList partes = pedido.split(QLatin1Char('-'));
    const TableDef *t = catalogoAno().table(partes.takeFirst());
    ASSERT_TRUE(t) << pedido.toStdString();
    const DbDialect &d = conn->dialect();
    exec(QStringLiteral("DROP TABLE IF EXISTS %1").arg(d.quoteIdentifier(t->name)));
    QStringList cols;
    QString texto;
    for (const ColumnDef &c : t->columns) {
      if (c.type == ColumnType::Identity || partes.contains(c.name, Qt::CaseInsensitive))
        continue;
      cols << SchemaCatalogue::columnSql(c, d, false);
      if (texto.isEmpty() && c.type == ColumnType::Text)
        texto = c.name;
    }
    ASSERT_FALSE(texto.isEmpty()) << pedido.toStdString();
    exec(QStringLiteral("CREATE TABLE %1 (%2)").arg(d.quoteIdentifier(t->name), cols.join(QStringLiteral(", "))));
    exec(QStringLiteral("INSERT INTO %1 (%2) VALUES ('g1')").arg(d.quoteIdentifier(t->name), d.quoteIdentifier(texto)));
  }
  // The row of the earlier form, once the step gave the table its key.
  QString guardada(const QString &pedido) {
    const TableDef *t = catalogoAno().table(pedido.section(QLatin1Char('-'), 0, 0));
    QString chave, texto;
    for (const ColumnDef &c : t->columns) {
      if (c.type == ColumnType::Identity)
        chave = c.name;
      else if (texto.isEmpty() && c.type == ColumnType::Text)
        texto = c.name;
    }
    return valor(
        QStringLiteral("SELECT COUNT(*) FROM %1 WHERE %2 IS NOT NULL AND %3 = 'g1'").arg(t->name, chave, texto));
  }
  // Every row of every table, as text, in a stable order.
  QStringList retrato() {
    QStringList r;
    for (const QString &tabela : descreve(*conn).keys()) {
      QSqlQuery q;
      EXPECT_TRUE(conn->query(q, QStringLiteral("SELECT * FROM %1").arg(conn->dialect().quoteIdentifier(tabela))))
          << conn->lastError().toStdString();
      QStringList linhas;
      while (q.next()) {
        QStringList l;
        for (int i = 0; i < q.record().count(); ++i)
          l << (q.value(i).isNull() ? QStringLiteral("<null>") : q.value(i).toString());
        linhas << tabela + ": " + l.join(',');
      }
      linhas.sort();
      r << linhas;
    }
    return r;
  }
  // Ticks the step in the update window and runs it; empty when it ended with
  // the closing message `fim`, else what went wrong with the log.
  // Every run of step 43, a repeat among them, offers the 2006 lists, answered No.
  QString corre(frmActBD &w, int indice, const QString &fim = QStringLiteral("Processo concluído com sucesso.")) {
    QCheckBox *caixa = w.caixa(indice);
    if (!caixa || !caixa->isEnabled())
      return QStringLiteral("o passo %1 não foi oferecido: %2").arg(indice).arg(w.log());
    caixa->click();
    ScriptedDialogs dialogos;
    if (indice == 43)
      dialogos.answer(false, QStringLiteral("Actualizar dados QP. 2006?"));
    // An older step's own notice, whenever it ends well (found done too).
    if (const QString &aviso = passo(indice).concluido; !aviso.isEmpty() && fim.startsWith(QStringLiteral("Processo")))
      dialogos.acknowledgeExactly(aviso);
    dialogos.acknowledge(fim);
    w.findChild<QPushButton *>(QStringLiteral("botao_0"))->click();
    if (dialogos.pending() != 0)
      return QStringLiteral("a mensagem final não foi a esperada: %1").arg(w.log());
    return QString();
  }
  // The bar of one step run from the update window on the year as it stands: the lengths of its moves, by value,
  // while the step's caption shows over its box (the markers' probe after the run starts a bar of its own).
  struct Movimentos {
    QList<int> valores, maximos;
    QString falha;
  };
  Movimentos barraDe(int indice) {
    Movimentos m;
    frmActBD w(DatabaseKind::CompanyYear);
    w.AdoCn = conn.get();
    w.show();
    auto *barra = w.findChild<QProgressBar *>(QStringLiteral("Barra"));
    auto *lblAct = w.findChild<QLabel *>(QStringLiteral("lblAct"));
    if (!barra || !lblAct) {
      m.falha = QStringLiteral("a janela não tem barra");
      return m;
    }
    bool outro = false;
    QObject::connect(barra, &QProgressBar::valueChanged, &w, [&](int v) {
      if (v == 0 || outro || !lblAct->isVisible() || lblAct->text() != passo(indice).legenda)
        return;
      if (!m.valores.isEmpty() && v <= m.valores.last()) {
        outro = true;
        return;
      }
      m.valores << v;
      m.maximos << barra->maximum();
    });
    m.falha = corre(w, indice);
    if (barra->isVisible())
      m.falha += QStringLiteral(" a barra ficou à vista");
    return m;
  }
  // The step's bar moved one at a time from 1 to `vezes`, each move at `maximo`.
  void barraMove(int indice, int maximo, int vezes) {
    const Movimentos m = barraDe(indice);
    EXPECT_TRUE(m.falha.isEmpty()) << m.falha.toStdString();
    QList<int> esperados;
    for (int i = 1; i <= vezes; ++i)
      esperados << i;
    EXPECT_EQ(m.valores, esperados);
    EXPECT_EQ(m.maximos, QList<int>(vezes, maximo));
  }
  QList<int> necessarios() {
    QList<int> n;
    for (const PassoActualizacao &p : PassosActualizacao::de(DatabaseKind::CompanyYear)) {
      const auto s = MotorActualizacao::sonda(*conn, catalogoAno(), p);
      EXPECT_NE(s.estado, MotorActualizacao::Estado::Falhou) << p.indice << " " << s.erro.toStdString();
      if (s.estado == MotorActualizacao::Estado::Necessario)
        n << p.indice;
    }
    return n;
  }
  QMap<QString, QStringList> novoAno() {
    QString nome;
    auto nova = testdb::openFresh(engine(), &nome);
    EXPECT_TRUE(nova);
    if (!nova)
      return {};
    QString erro;
    EXPECT_TRUE(catalogoAno().createDatabase(*nova, &erro, testdb::relogio())) << erro.toStdString();
    auto r = descreve(*nova);
    nova.reset();
    testdb::dropDatabase(engine(), nome);
    r.remove(QStringLiteral("infoesquema"));
    return r;
  }
  QMap<QString, QStringList> agora() {
    auto r = descreve(*conn);
    r.remove(QStringLiteral("infoesquema"));
    return r;
  }
};
