#include "GridFilterSql.h"

#include "GridFilterCondition.h"
#include "GridValues.h"

#include <QRegularExpression>

const QString GridFilterSql::MalformedMessage = QStringLiteral("Falha na Construção do Filtro da Coluna.");
const QString GridFilterSql::FailureMessage = QStringLiteral("FALHA AO CONSTRUIR FILTRO NA VISTA");

namespace {

bool isName(const QString &s) {
  static const QRegularExpression re(QStringLiteral("^[A-Za-z_\\x{00C0}-\\x{00FF}][A-Za-z0-9_ \\x{00C0}-\\x{00FF}]*$"));
  return re.match(s).hasMatch() && !s.endsWith(QLatin1Char(' '));
}

const GridColumn *definitionOf(const QVector<GridColumn> &defs, const QString &key) {
  for (const GridColumn &c : defs)
    if (c.key.compare(key, Qt::CaseInsensitive) == 0)
      return &c;
  return nullptr;
}

struct Slot {
  bool active = false;
  QString expression;
  GridFilterCondition cond;
  const GridColumn *column = nullptr;
};

// Stored texts never hold an apostrophe: the program writes "´" in its place,
// so a typed value is compared the same way.
QString storedText(const QString &v) {
  QString t = v;
  t.replace(QLatin1Char('\''), QChar(0x00B4));
  return t;
}

// The conditions of the layout's columns, each in its row of the filter (1
// to 4); notices for the columns that cannot filter; false at a row out of range.
bool readSlots(const GridLayout &layout, const QVector<GridColumn> &definitions, const DbDialect &dialect,
               Slot (&filterSlots)[4], QStringList &notices) {
  for (const GridColumn &lc : layout.columns) {
    GridFilterCondition c;
    const auto parsed = GridFilterCondition::parse(lc.filterText, c);
    if (parsed == GridFilterCondition::Parse::Empty)
      continue;
    if (parsed == GridFilterCondition::Parse::Malformed) {
      notices << GridFilterSql::MalformedMessage;
      continue;
    }
    if (c.row < 1 || c.row > 4)
      return false;
    // A column the window no longer defines (an old saved view) filters nothing.
    const GridColumn *def = definitionOf(definitions, lc.key);
    if (!def)
      continue;
    QString expr;
    if (!GridFilterSql::columnExpression(*def, dialect, expr)) {
      notices << QStringLiteral("A coluna «%1» não pode ser usada num filtro.").arg(def->caption);
      continue;
    }
    Slot &s = filterSlots[c.row - 1];
    s.active = true;
    s.expression = expr;
    s.cond = c;
    s.column = def;
  }
  return true;
}

enum class Step { Skip, Condition, Fail };

// The condition of one row of the filter over its column, with its parameters
// (nothing for a row without a value); a value the column cannot take fails
// with its message.
Step slotCondition(const Slot &s, const DbDialect &dialect, QString &cond, QVariantList &params, QString &error) {
  const GridColumn &col = *s.column;
  const QString value = s.cond.value.trimmed(), limit = s.cond.limit.trimmed();
  const QString &e = s.expression;
  // W(x): coded columns take list codes (whole numbers); the others the column's own type.
  auto bind = [&](const QString &text) -> bool {
    if (col.editKind == GridEditKind::DropDownList) {
      const auto v = GridValues::parseInput(text, GridValueType::Integer);
      if (!v)
        return false;
      params << *v;
      return true;
    }
    if (col.valueType == GridValueType::Text) {
      params << storedText(text);
      return true;
    }
    const auto v = GridValues::parseInput(text, col.valueType);
    if (!v)
      return false;
    params << GridValues::toSqlParameter(*v, col.valueType);
    return true;
  };
  auto badValue = [&](const QString &text) {
    const GridValueType t = col.editKind == GridEditKind::DropDownList ? GridValueType::Integer : col.valueType;
    error =
        QStringLiteral("O valor «%1» não é válido para a coluna «%2»: %3.")
            .arg(text, col.caption.trimmed().isEmpty() ? col.key : col.caption.trimmed(), GridValues::expectedText(t));
    return Step::Fail;
  };

  switch (s.cond.op) {
  case GridFilterCondition::InRange:
  case GridFilterCondition::OutsideRange: {
    if (value.isEmpty() && limit.isEmpty())
      return Step::Skip;
    const bool inside = s.cond.op == GridFilterCondition::InRange;
    if (!value.isEmpty()) {
      if (!bind(value))
        return badValue(value);
      cond = QStringLiteral("( ") + e + (inside ? QStringLiteral(" >= ? ") : QStringLiteral(" < ? "));
    }
    if (!limit.isEmpty()) {
      if (!bind(limit))
        return badValue(limit);
      cond += value.isEmpty() ? QStringLiteral(" ( ") : (inside ? QStringLiteral(" AND ") : QStringLiteral(" OR "));
      cond += QStringLiteral(" ") + e + (inside ? QStringLiteral(" <= ? ") : QStringLiteral(" > ? "));
    }
    cond += QStringLiteral(" ) ");
    break;
  }
  case GridFilterCondition::Equal:
  case GridFilterCondition::GreaterOrEqual:
  case GridFilterCondition::LessOrEqual:
  case GridFilterCondition::Greater:
  case GridFilterCondition::Less:
  case GridFilterCondition::Different: {
    if (value.isEmpty())
      return Step::Skip;
    static const char *signs[] = {" = ", " >= ", " <= ", " > ", " < ", " <> "};
    if (!bind(value))
      return badValue(value);
    cond =
        QStringLiteral(" ") + e + QLatin1String(signs[s.cond.op - GridFilterCondition::Equal]) + QStringLiteral("? ");
    break;
  }
  case GridFilterCondition::Contains:
  case GridFilterCondition::NotContains: {
    if (value.isEmpty())
      return Step::Skip;
    // Containment is read without regard to case on both engines; "%" and "_"
    // typed by the user keep their wildcard meaning.
    const bool no = s.cond.op == GridFilterCondition::NotContains;
    cond = QStringLiteral(" ") + dialect.caseInsensitiveLike(e, no) + QStringLiteral(" ? ");
    params << QVariant(QStringLiteral("%") + storedText(value) + QStringLiteral("%"));
    break;
  }
  default:
    return Step::Skip; // an operator the dialog does not have adds nothing
  }
  return Step::Condition;
}

} // namespace

bool GridFilterSql::columnExpression(const GridColumn &def, const DbDialect &dialect, QString &expression) {
  const QString source = def.sqlSource.trimmed();
  const QString field = def.dataField.trimmed();
  if (source == QLatin1String("-"))
    return false;
  if (source.startsWith(QLatin1Char('('))) {
    expression = source;
    return true;
  }
  if (!isName(field))
    return false;
  if (source.isEmpty()) {
    expression = dialect.quoteIdentifier(field);
    return true;
  }
  if (!isName(source) || source.contains(QLatin1Char(' ')))
    return false;
  expression = source + QLatin1Char('.') + dialect.quoteIdentifier(field);
  return true;
}

GridFilterSql::Result GridFilterSql::build(const QString &layoutText, const QVector<GridColumn> &definitions,
                                           const DbDialect &dialect) {
  Result r;
  if (layoutText.trimmed().isEmpty())
    return r;
  GridLayout layout;
  QString err;
  if (!GridLayout::fromJson(layoutText, layout, &err)) {
    r.ok = false;
    r.error = FailureMessage;
    return r;
  }
  return build(layout, definitions, dialect);
}

GridFilterSql::Result GridFilterSql::build(const GridLayout &layout, const QVector<GridColumn> &definitions,
                                           const DbDialect &dialect) {
  Result r;
  auto fail = [&r](const QString &message) {
    r.ok = false;
    r.where.clear();
    r.params.clear();
    r.error = message;
    return r;
  };

  Slot filterSlots[4];
  if (!readSlots(layout, definitions, dialect, filterSlots, r.notices))
    return fail(FailureMessage);

  QString joined;
  for (const Slot &s : filterSlots) {
    if (!s.active)
      continue;
    QString cond, error;
    QVariantList params;
    const Step step = slotCondition(s, dialect, cond, params, error);
    if (step == Step::Fail)
      return fail(error);
    if (step == Step::Skip)
      continue;
    if (joined.isEmpty())
      joined = cond;
    else
      joined += (s.cond.joinsWithOr() ? QStringLiteral(" OR ") : QStringLiteral(" AND ")) + cond;
    r.params << params;
  }
  if (!joined.trimmed().isEmpty())
    r.where = QStringLiteral(" ( ") + joined + QStringLiteral(" ) ");
  return r;
}
