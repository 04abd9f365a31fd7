#include "ModelosRecibo.h"

#include "Cls07EditObj.h"

#include "platform/db/DbConnection.h"
#include "platform/db/SchemaCatalogue.h"

#include <QSqlQuery>

namespace ModelosRecibo {

namespace {

struct Elemento {
  int seccao;
  int topo, esquerda, largura, altura;
  const char *texto;   // a label's text
  const char *campo;   // the column a field prints
  const char *formato; // its mask
  int alinhamento = 0; // 0 left, 1 right, 2 centred
  bool negrito = false;
  double letra = 8;
  int visivel = 0;      // visibility condition
  const char *cmd = ""; // special element: a "$" code or an operator
  bool extenso = false;
  bool linha = false;
};

void zona(Cls07EditObj &o, int n, int topo, int esquerda, int largura, int altura, const QString &margemInf = {}) {
  o.AddColumn(n);
  o.setTexto(QStringLiteral("nome"), QStringLiteral("10"));
  o.setTexto(QStringLiteral("texto"), margemInf);
  o.setDimensoes(topo, esquerda, largura, altura);
  o.setAtributo(1, QString(60, QLatin1Char(' ')));
}

} // namespace

DefinitionContainer Definicao(int tipo) {
  DefinitionContainer d;
  Cls07EditObj o(&d);
  const int largura = 10772;
  const bool pagina = tipo == 2;
  zona(o, 1, 700, 700, largura, 2300, QStringLiteral("700"));
  zona(o, 2, 0, 0, largura, 240);
  zona(o, 3, 0, 0, largura, 1500);
  o.SetColumn(1);
  o.setAtributo(12, QStringLiteral("0")); // the SS and IRS lines are printed
  o.setAtributo(13, QStringLiteral("0")); // and so are the holiday lines
  const char *moeda = "#,##0.00";
  const QList<Elemento> elementos = {
      // Header zone: the company, the slip, the employee.
      {0, 0, 0, 6000, 300, "", "", "", 0, true, 12, 0, "$E"},
      {0, 300, 0, 6000, 220, "", "", "", 0, false, 8, 0, "$M"},
      {0, 520, 0, 6000, 220, "", "", "", 0, false, 8, 0, "$C"},
      {0, 740, 0, 6000, 220, "", "", "", 0, false, 8, 0, "$NC"},
      {0, 0, 6000, 3500, 300, "Recibo de Vencimento nº", "", "", 1, true, 11},
      {0, 0, 9600, 1172, 300, "", "NumeroRecibo", "", 1, true, 11},
      {0, 320, 6000, largura - 6000, 240, "", "NomePeriodo", "", 1, false, 9},
      {0, 560, 6000, largura - 6000, 220, "ORIGINAL", "", "", 1, false, 8, 3},
      {0, 560, 6000, largura - 6000, 220, "DUPLICADO", "", "", 1, false, 8, 4},
      {0, 1100, 0, largura, 15, "", "", "", 0, false, 8, 0, "", false, true},
      {0, 1150, 0, 900, 240, "Nome :", "", "", 0, true, 8},
      {0, 1150, 900, 4900, 240, "", "NomePessoa", "", 0, false, 8},
      {0, 1150, 6000, 500, 240, "Nº", "", "", 0, true, 8},
      {0, 1150, 6500, 1000, 240, "", "NumPessoa", "", 0, false, 8},
      {0, 1400, 0, 1400, 240, "Contribuinte :", "", "", 0, true, 8},
      {0, 1400, 1400, 1400, 240, "", "NCtrPessoa", "", 0, false, 8},
      {0, 1400, 2900, 1300, 240, "Seg. Social :", "", "", 0, true, 8},
      {0, 1400, 4200, 1500, 240, "", "NumSSocialPessoa", "", 0, false, 8},
      {0, 1400, 6000, 1300, 240, "Categoria :", "", "", 0, true, 8},
      {0, 1400, 7300, 3472, 240, "", "CategoriaProfissional", "", 0, false, 8},
      {0, 1650, 0, 1900, 240, "Vencimento Base :", "", "", 0, true, 8},
      {0, 1650, 1900, 1500, 240, "", "VencBasePessoa", moeda, 1, false, 8},
      {0, 2000, 0, 4000, 240, "Descrição", "", "", 0, true, 8},
      {0, 2000, 5000, 1300, 240, "V. Unitário", "", "", 1, true, 8},
      {0, 2000, 6400, 1200, 240, "Dias", "", "", 1, true, 8},
      {0, 2000, 7700, 1200, 240, "Horas", "", "", 1, true, 8},
      {0, 2000, 9000, 1772, 240, "Valor", "", "", 1, true, 8},
      {0, 2250, 0, largura, 15, "", "", "", 0, false, 8, 0, "", false, true},
      // Detail zone: one line of the slip.
      {1, 0, 100, 4800, 240, "", "DescricaoRemLinha", "", 0, false, 8},
      {1, 0, 5000, 1300, 240, "", "ValorUnitarioRemLinha", moeda, 1, false, 8, 7},
      {1, 0, 6400, 1200, 240, "", "DiasRemLinha", "#,##0.00", 1, false, 8, 5},
      {1, 0, 7700, 1200, 240, "", "HorasRemLinha", "#,##0.00", 1, false, 8, 6},
      {1, 0, 9000, 1772, 240, "", "ValorTotalRemLinha", moeda, 1, false, 8, 2},
      {1, 0, 9000, 1772, 240, "", "ValorTotalRemLinha", moeda, 1, false, 8, 1, "*-1"},
      {1, 0, 9000, 1772, 240, "", "ValorTotalRemLinha", moeda, 1, false, 8, 11},
      // Footer zone: the totals, the net amount and its words.
      {2, 60, 0, largura, 15, "", "", "", 0, false, 8, 0, "", false, true},
      {2, 120, 0, 1700, 220, "Total Abonos", "", "", 0, true, 7},
      {2, 340, 0, 1700, 240, "", "TotalAbonos", moeda, 1, false, 8},
      {2, 120, 1800, 1700, 220, "IRS", "", "", 0, true, 7},
      {2, 340, 1800, 1700, 240, "", "DescontosIRS", moeda, 1, false, 8},
      {2, 120, 3600, 1700, 220, "Segurança Social", "", "", 0, true, 7},
      {2, 340, 3600, 1700, 240, "", "DescontosSSocial", moeda, 1, false, 8},
      {2, 120, 5400, 1700, 220, "Outros Descontos", "", "", 0, true, 7},
      {2, 340, 5400, 1700, 240, "", "DescontosPorFaltas", moeda, 1, false, 8},
      {2, 120, 7200, 1700, 220, "Desc. Não Oficiais", "", "", 0, true, 7},
      {2, 340, 7200, 1700, 240, "", "DescontosNaoOficiais", moeda, 1, false, 8},
      {2, 120, 9000, 1772, 220, "A Receber", "", "", 1, true, 8},
      {2, 340, 9000, 1772, 240, "", "ValorReceber", moeda, 1, true, 9},
      {2, 640, 0, largura, 240, "", "ValorReceber", "", 0, false, 8, 0, "+0", true},
      {2, 1000, 0, 1200, 300, "Recebi :", "", "", 0, true, 11},
      {2, 1250, 1300, largura - 1300, 15, "", "", "", 0, false, 8, 0, "", false, true},
  };
  int n = 3;
  for (const Elemento &e : elementos) {
    o.AddColumn(++n);
    o.setTexto(QStringLiteral("nome"), QStringLiteral("Campo%1").arg(n));
    o.setTexto(QStringLiteral("texto"), QString::fromUtf8(e.texto));
    o.setTexto(QStringLiteral("CampoNome"), QString::fromLatin1(e.campo));
    o.setTexto(QStringLiteral("CampoID"), QStringLiteral("0"));
    o.setTexto(QStringLiteral("Formato"), QString::fromLatin1(e.formato));
    o.setTexto(QStringLiteral("cmdSQL"), QString::fromLatin1(e.cmd));
    o.setTexto(QStringLiteral("Seccao"), QString::number(e.seccao));
    o.setTexto(QStringLiteral("ViasVer"), QStringLiteral("0"));
    o.setTexto(QStringLiteral("AlignHorizontal"), QString::number(e.alinhamento));
    o.setTexto(QStringLiteral("AlignVertical"), QStringLiteral("1"));
    o.setTexto(QStringLiteral("TemBorders"), QStringLiteral("0"));
    o.setTexto(QStringLiteral("Transparente"), QStringLiteral("1"));
    o.setDimensoes(e.topo, e.esquerda, e.largura, e.altura);
    o.setAtributo(1, QStringLiteral("00") + QString::number(*e.campo ? 2 : 0));
    o.setAtributo(4, QStringLiteral("%1").arg(e.visivel, 3, 10, QLatin1Char('0')));
    o.setAtributo(7, QStringLiteral("0000"));
    o.setAtributo(11, e.extenso ? QStringLiteral("1") : QStringLiteral("0"));
    o.setAtributo(12, *e.cmd ? QStringLiteral("1") : QStringLiteral("0"));
    o.setAtributo(13, e.linha ? QStringLiteral("1") : QStringLiteral("0"));
    o.setEstilo(QStringLiteral("LetraName"), QStringLiteral("Arial"));
    o.setEstilo(QStringLiteral("LetraSize"), QString::number(e.letra, 'f', 4));
    o.setEstilo(QStringLiteral("LetraBold"), e.negrito ? QStringLiteral("1") : QStringLiteral("0"));
    o.setEstilo(QStringLiteral("Cor"), QStringLiteral("0"));
    o.setEstilo(QStringLiteral("CorFundo"), QStringLiteral("0"));
  }
  Q_UNUSED(pagina);
  return d;
}

namespace {

QString literal(const QString &t) {
  return QLatin1Char('\'') + QString(t).replace(QLatin1Char('\''), QStringLiteral("''")) + QLatin1Char('\'');
}

// The print models in the order the table was first made with; the printer,
// which came later, after the stamps. The model's block is kept as the text's two-byte codes.
TableDef modelos() {
  TableDef t;
  t.name = QStringLiteral("Modelos");
  t.identity(QStringLiteral("IdModelo"))
      .col(QStringLiteral("CodModelo"), ColumnType::Text, 10, QString(), true)
      .notEmpty()
      .col(QStringLiteral("DescModelo"), ColumnType::Text, 50)
      .col(QStringLiteral("MEsqModelo"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("MDirModelo"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("MTopModelo"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("MInfModelo"), ColumnType::SmallInt, 0, QStringLiteral("0"))
      .col(QStringLiteral("TipoModelo"), ColumnType::SmallInt)
      .col(QStringLiteral("ConfModelo"), ColumnType::Blob)
      .col(QStringLiteral("ObsModelo"), ColumnType::Text, 250)
      .col(QStringLiteral("FlagsModelo"), ColumnType::Text, 40)
      .control({QStringLiteral("ControloData"), QStringLiteral("ControloUser"), QStringLiteral("Registo")})
      .col(QStringLiteral("ImpressoraModelo"), ColumnType::Text, 100)
      .index(QStringLiteral("ChkPrim_Modelos"), {QStringLiteral("IdModelo")}, true)
      .index(QStringLiteral("ChkSeg_Modelos"), {QStringLiteral("CodModelo")}, true);
  // The kind has its default 0 on the file database only; every reader takes an empty kind as 0.
  for (ColumnDef &c : t.columns)
    if (c.name == QLatin1String("TipoModelo"))
      c.embeddedDefaultSql = QStringLiteral("0");
  // The application's two integrated models, first: dated the day the table is
  // made, by the system, with no margins, block or printer.
  for (const QString &sql : InsereIntegrados(QStringLiteral("CURRENT_DATE")))
    t.seed(sql);
  return t;
}

// Years that kept the block as its text in a text column: the column made
// binary and each block stored again as its two-byte character codes, the
// text whole. A column binary already is left as it is.
bool blocosEmDoisBytes(DbConnection &c, QString &erro) {
  const bool pg = c.dialect().isPostgres();
  const QString tipo =
      (pg ? c.scalar(QStringLiteral("SELECT data_type FROM information_schema.columns WHERE table_schema = "
                                    "current_schema() AND table_name = 'modelos' AND column_name = 'confmodelo'"))
          : c.scalar(QStringLiteral("SELECT type FROM pragma_table_info('Modelos') WHERE name = 'ConfModelo' "
                                    "COLLATE NOCASE")))
          .toString()
          .toLower();
  if (tipo.isEmpty() || tipo == QLatin1String("bytea") || tipo == QLatin1String("blob"))
    return true;
  QList<QPair<QVariant, QString>> blocos;
  QSqlQuery q;
  if (!c.query(q, QStringLiteral("SELECT IdModelo, ConfModelo FROM Modelos WHERE ConfModelo IS NOT NULL"))) {
    erro = c.lastError();
    return false;
  }
  while (q.next())
    blocos.append({q.value(0), q.value(1).toString()});
  q.finish();
  const TableDef *t = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("Modelos"));
  const ColumnDef *col = t ? t->column(QStringLiteral("ConfModelo")) : nullptr;
  QStringList sql;
  if (!col || !SchemaCatalogue::redefineStatements(c, *t, *col, sql, erro))
    return false;
  for (const QString &s : std::as_const(sql))
    if (!c.exec(s)) {
      erro = c.lastError();
      return false;
    }
  for (const auto &[id, texto] : std::as_const(blocos))
    if (!c.exec(QStringLiteral("UPDATE Modelos SET ConfModelo = ? WHERE IdModelo = ?"), {BlocoGuardado(texto), id})) {
      erro = c.lastError();
      return false;
    }
  return true;
}

// Models kept without a code (none, or an empty one): each given its
// key as text, cut to the code's width, or, where another model holds that code
// already, the key with a number after it, so that no two models share one.
bool codigosEmFalta(DbConnection &c, QString &erro) {
  if (!c.tableExists(QStringLiteral("Modelos")) ||
      !c.columnExists(QStringLiteral("Modelos"), QStringLiteral("CodModelo")))
    return true;
  QList<QVariant> ids;
  QSqlQuery q;
  if (!c.query(q, QStringLiteral("SELECT IdModelo FROM Modelos WHERE CodModelo IS NULL OR CodModelo = '' "
                                 "ORDER BY IdModelo"))) {
    erro = c.lastError();
    return false;
  }
  while (q.next())
    ids << q.value(0);
  q.finish();
  constexpr int largura = 10;
  for (const QVariant &id : std::as_const(ids)) {
    const QString chave = id.toString().left(largura);
    QString codigo = chave;
    for (int n = 1;; ++n) {
      const QVariant usado =
          c.scalar(QStringLiteral("SELECT COUNT(*) FROM Modelos WHERE UPPER(CodModelo) = ?"), {codigo.toUpper()});
      if (!usado.isValid()) {
        erro = c.lastError();
        return false;
      }
      if (usado.toInt() == 0)
        break;
      const QString sufixo = QStringLiteral("-%1").arg(n);
      codigo = chave.left(largura - sufixo.size()) + sufixo;
    }
    if (!c.exec(QStringLiteral("UPDATE Modelos SET CodModelo = ? WHERE IdModelo = ?"), {codigo, id})) {
      erro = c.lastError();
      return false;
    }
  }
  return true;
}

// Years whose code column took no value: each model without a code given one,
// and the column then closed to the empty value as a new year has it.
bool codigoObrigatorio(DbConnection &c, QString &erro) {
  if (!codigosEmFalta(c, erro))
    return false;
  if (!c.columnExists(QStringLiteral("Modelos"), QStringLiteral("CodModelo")))
    return true;
  const TableDef *t = SchemaCatalogue::of(DatabaseKind::CompanyYear).table(QStringLiteral("Modelos"));
  const ColumnDef *col = t ? t->column(QStringLiteral("CodModelo")) : nullptr;
  if (!col)
    return true;
  // The column as declared (SQLite makes the table anew with it); the server
  // is then told it takes no empty value.
  QStringList sql;
  if (!SchemaCatalogue::redefineStatements(c, *t, *col, sql, erro))
    return false;
  if (!c.dialect().isSQLite())
    sql << QStringLiteral("ALTER TABLE Modelos ALTER COLUMN CodModelo SET NOT NULL");
  for (const QString &s : std::as_const(sql))
    if (!c.exec(s)) {
      erro = c.lastError();
      return false;
    }
  return true;
}

} // namespace

QVariant BlocoGuardado(const QString &texto) {
  if (texto.isEmpty())
    return QVariant(QMetaType(QMetaType::QByteArray));
  QByteArray b;
  b.reserve(texto.size() * 2);
  for (const QChar ch : texto) {
    const char16_t u = ch.unicode();
    b.append(char(u & 0xFF)).append(char(u >> 8));
  }
  return b;
}

QString TextoDoBloco(const QVariant &guardado) {
  if (guardado.isNull())
    return QString();
  const QByteArray b = guardado.toByteArray();
  QString t;
  t.reserve(b.size() / 2);
  for (qsizetype i = 0; i + 1 < b.size(); i += 2)
    t.append(QChar(char16_t(uchar(b.at(i)) | (uchar(b.at(i + 1)) << 8))));
  return t.trimmed();
}

QStringList InsereIntegrados(const QString &dia) {
  struct Integrado {
    const char *codigo, *descricao;
  } const integrados[] = {{"RECBASE", "Recibo Standard da Aplicação"},
                          {"ESPECIAL", "Recibo c/ Previsão de Remunerações a Zero"}};
  QStringList r;
  for (const Integrado &p : integrados)
    r << QStringLiteral("INSERT INTO Modelos (CodModelo, DescModelo, TipoModelo, Registo, ControloData, "
                        "ControloUser) SELECT %1, %2, 0, %3, %3, 'SYS' WHERE NOT EXISTS "
                        "(SELECT 1 FROM Modelos WHERE CodModelo = %1)")
             .arg(literal(QString::fromLatin1(p.codigo)), literal(QString::fromUtf8(p.descricao)), dia);
  return r;
}

void registerSchema() {
  SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  cat.declare(modelos());
  cat.addStep(SchemaStep(10, QStringLiteral("modelos de impressão dos recibos")).addTable(QStringLiteral("Modelos")));
  // The first step made the table without the register's notes and the reserved flags.
  cat.addStep(SchemaStep(81, QStringLiteral("observações dos modelos de impressão"))
                  .addColumn(QStringLiteral("Modelos"), QStringLiteral("ObsModelo"))
                  .addColumn(QStringLiteral("Modelos"), QStringLiteral("FlagsModelo")));
  cat.addStep(cat.stampsStep(83, QStringLiteral("carimbos dos registos em texto de 10")));
  // Years made with codes of 20 and margins kept as texts: the code back to 10,
  // the margins small integers with their zero defaults, a blank margin none;
  // the kind without a default on the server.
  SchemaStep margens(84, QStringLiteral("códigos de 10 e margens numéricas dos modelos de impressão"));
  for (const char *m : {"MTopModelo", "MInfModelo", "MEsqModelo", "MDirModelo"})
    margens.data(
        QStringLiteral("UPDATE Modelos SET %1 = NULL WHERE TRIM(CAST(%1 AS VARCHAR(20))) = ''").arg(QLatin1String(m)));
  // A model without a code gets one before the column is made anew (SQLite) refusing none.
  margens.code(codigosEmFalta);
  margens.redefineColumn(QStringLiteral("Modelos"), QStringLiteral("CodModelo"));
  margens.redefineColumn(QStringLiteral("Modelos"), QStringLiteral("TipoModelo"));
  for (const char *m : {"MTopModelo", "MInfModelo", "MEsqModelo", "MDirModelo"})
    margens.redefineColumn(QStringLiteral("Modelos"), QString::fromLatin1(m));
  cat.addStep(margens);
  // The key's and the code's unique indexes under their own names; the code's index of earlier years goes.
  cat.addStep(SchemaStep(91, QStringLiteral("índices dos modelos de impressão com os seus nomes"))
                  .data(QStringLiteral("DROP INDEX IF EXISTS IX_Modelos_Cod"))
                  .addIndex(QStringLiteral("Modelos"), QStringLiteral("ChkPrim_Modelos"))
                  .addIndex(QStringLiteral("Modelos"), QStringLiteral("ChkSeg_Modelos")));
  cat.addStep(SchemaStep(121, QStringLiteral("código do modelo de impressão nunca vazio"))
                  .code(codigosEmFalta)
                  .redefineColumn(QStringLiteral("Modelos"), QStringLiteral("CodModelo")));
  cat.addStep(
      SchemaStep(124, QStringLiteral("definições dos modelos de impressão em binário")).code(blocosEmDoisBytes));
  // Years whose code column took no value, as the server kept it after the
  // steps above: every model given a code and the column closed to none.
  cat.addStep(SchemaStep(141, QStringLiteral("código do modelo de impressão obrigatório")).code(codigoObrigatorio));
}

} // namespace ModelosRecibo
