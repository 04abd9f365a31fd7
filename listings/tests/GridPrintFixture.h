#pragma once
// A staff table on the test database, a grid over it as a record window
// defines it, and the session and print context the grid printing report reads.
#include "ContextoImpressao.h"
#include "core/Sessao.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridLayout.h"
#include "platform/testsupport/TestDb.h"

#include <QProcess>

namespace gridprint {

// Rows: section "A" has 30 rows of 10,00, "B" 25 rows of 2,50, "C" 5 rows of
// 1,00, in a mixed insertion order; every seventh row is red.
inline void criaPessoal(DbConnection &c, int linhas = 60) {
  ASSERT_TRUE(c.exec(QStringLiteral("CREATE TABLE Pessoal (Id INTEGER PRIMARY KEY, Seccao VARCHAR(10), Nome "
                                    "VARCHAR(40), Valor NUMERIC(19,4), Tipo INTEGER, Activo INTEGER, VerCorLetra "
                                    "INTEGER)")))
      << c.lastError().toStdString();
  ASSERT_TRUE(c.begin());
  for (int i = 1; i <= linhas; ++i) {
    const int k = i % 12;
    const QString sec = k < 6 ? QStringLiteral("A") : (k < 11 ? QStringLiteral("B") : QStringLiteral("C"));
    const QString valor = sec == QLatin1String("A") ? "10" : (sec == QLatin1String("B") ? "2.5" : "1");
    ASSERT_TRUE(c.exec(QStringLiteral("INSERT INTO Pessoal (Id, Seccao, Nome, Valor, Tipo, Activo, VerCorLetra) "
                                      "VALUES (?, ?, ?, ?, ?, ?, ?)"),
                       {i, sec, QStringLiteral("Pessoa %1").arg(i, 3, 10, QLatin1Char('0')), valor, 1 + i % 2, i % 2,
                        i % 7 == 0 ? 1 : 0}))
        << c.lastError().toStdString();
  }
  ASSERT_TRUE(c.commit());
}

inline QVector<GridColumn> colunas() {
  GridColumn sec;
  sec.key = QStringLiteral("seccao");
  sec.dataField = QStringLiteral("Seccao");
  sec.caption = QStringLiteral("Secção");
  sec.groupPrefix = QStringLiteral("Secção: ");
  sec.width = 900;
  GridColumn nome;
  nome.key = QStringLiteral("nome");
  nome.dataField = QStringLiteral("Nome");
  nome.caption = QStringLiteral("Nome do Funcionário");
  nome.width = 3000;
  nome.aggregate = GridAggregate::Count;
  nome.totalFormat = QStringLiteral("0");
  GridColumn valor;
  valor.key = QStringLiteral("valor");
  valor.dataField = QStringLiteral("Valor");
  valor.caption = QStringLiteral("Vencimento");
  valor.valueType = GridValueType::Money;
  valor.format = QStringLiteral("#,##0.00");
  valor.textAlignment = GridAlignment::Right;
  valor.aggregate = GridAggregate::Sum;
  valor.width = 1500;
  GridColumn tipo;
  tipo.key = QStringLiteral("tipo");
  tipo.dataField = QStringLiteral("Tipo");
  tipo.caption = QStringLiteral("Vínculo");
  tipo.editKind = GridEditKind::DropDownList;
  tipo.valueList.add(1, QStringLiteral("Efectivo"));
  tipo.valueList.add(2, QStringLiteral("Contratado"));
  tipo.width = 1400;
  GridColumn activo;
  activo.key = QStringLiteral("activo");
  activo.dataField = QStringLiteral("Activo");
  activo.caption = QStringLiteral("Activo");
  activo.editKind = GridEditKind::CheckBox;
  activo.width = 700;
  return {sec, nome, valor, tipo, activo};
}

inline const QString SqlPessoal =
    QStringLiteral("SELECT Id, Seccao, Nome, Valor, Tipo, Activo, VerCorLetra\r\nFROM Pessoal\r\nWHERE Valor > 0");

// Print flags with these positions on.
inline QString flags(std::initializer_list<int> on) {
  QString f(40, QLatin1Char('0'));
  for (int n : on)
    f[n - 1] = QLatin1Char('1');
  return f;
}

// The session and print context of a test: the year database is the test's.
struct Contexto {
  Sessao sessao;
  ContextoImpressao impressao;
  Contexto(DbEngine engine, const QString &db) {
    sessao.LigacaoAno = testdb::connectionString(engine, db);
    sessao.LigacaoPrincipal = sessao.LigacaoAno;
    sessao.DataTrabalho = QDate(2026, 3, 15);
    Sessao::definir(&sessao);
    impressao.AppEmpresa = QStringLiteral("Casa Exemplo, Lda");
    impressao.Ano = QStringLiteral("2026");
    impressao.Codigo = QStringLiteral("ANA");
    impressao.LeftMargin = 567;
    impressao.RightMargin = 567;
    impressao.TopMargin = 567;
    impressao.BottomMargin = 567;
    ContextoImpressao::definir(&impressao);
  }
  ~Contexto() {
    ContextoImpressao::definir(nullptr);
    Sessao::definir(nullptr);
  }
};

// The text of a PDF, page by page (pdftotext -layout).
inline QStringList paginasPdf(const QString &path) {
  QProcess p;
  p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, QStringLiteral("-")});
  p.waitForFinished(60000);
  QString t = QString::fromUtf8(p.readAllStandardOutput());
  QStringList pages = t.split(QChar(0x0C));
  if (!pages.isEmpty() && pages.last().trimmed().isEmpty())
    pages.removeLast();
  return pages;
}

} // namespace gridprint
