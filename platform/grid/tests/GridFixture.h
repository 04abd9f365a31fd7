#pragma once
// A small staff list used by the grid tests: a coded department column with a
// value list, a section, a money column totalled by sum and a date.
#include "platform/grid/GridColumn.h"
#include "platform/sys/Money.h"

#include <QVariantList>
#include <QVector>

namespace gridfixture {

inline GridColumn col(const QString &key, GridValueType t, const QString &caption) {
  GridColumn c;
  c.key = key;
  c.dataField = key;
  c.caption = caption;
  c.valueType = t;
  return c;
}

inline QVector<GridColumn> columns() {
  GridColumn num = col(QStringLiteral("Num"), GridValueType::Integer, QStringLiteral("Número"));
  num.aggregate = GridAggregate::Count;
  GridColumn nome = col(QStringLiteral("Nome"), GridValueType::Text, QStringLiteral("Nome"));
  GridColumn dep = col(QStringLiteral("Dep"), GridValueType::Integer, QStringLiteral("Departamento"));
  dep.editKind = GridEditKind::DropDownList;
  dep.valueList.add(2, QStringLiteral("Produção"));
  dep.valueList.add(1, QStringLiteral("Administração"));
  GridColumn sec = col(QStringLiteral("Sec"), GridValueType::Text, QStringLiteral("Secção"));
  GridColumn valor = col(QStringLiteral("Valor"), GridValueType::Money, QStringLiteral("Valor"));
  valor.aggregate = GridAggregate::Sum;
  valor.format = QStringLiteral("#,##0.00");
  valor.textAlignment = GridAlignment::Right;
  GridColumn data = col(QStringLiteral("Data"), GridValueType::Date, QStringLiteral("Admissão"));
  return {num, nome, dep, sec, valor, data};
}

inline QStringList fields() {
  return {QStringLiteral("Num"), QStringLiteral("Nome"),  QStringLiteral("Dep"),
          QStringLiteral("Sec"), QStringLiteral("Valor"), QStringLiteral("Data")};
}

// Amounts whose sum a double would not keep exact.
inline QVector<QVariantList> rows() {
  return {
      {1, QStringLiteral("Ana"), 1, QStringLiteral("A"), QStringLiteral("0.1000"), QStringLiteral("2020-01-15")},
      {2, QStringLiteral("Bruno"), 2, QStringLiteral("A"), QStringLiteral("0.2000"), QStringLiteral("2019-03-01")},
      {3, QStringLiteral("Carla"), 1, QStringLiteral("B"), QStringLiteral("1234.5600"), QStringLiteral("2021-07-30")},
      {4, QStringLiteral("Duarte"), 2, QStringLiteral("B"), QStringLiteral("0.0700"), QStringLiteral("2018-11-11")},
      {5, QStringLiteral("Eva"), 1, QStringLiteral("A"), QStringLiteral("0.2000"), QStringLiteral("2022-02-02")},
      {6, QStringLiteral("Filipe"), 2, QStringLiteral("A"), QStringLiteral("-0.0300"), QStringLiteral("2017-05-05")},
  };
}

} // namespace gridfixture
