#pragma once
// The PostgreSQL server's numbers of the column types this layer reads and
// writes in its own forms (pg_type's fixed oids).
#include <QtGlobal>

namespace pgtipo {

enum : quint32 {
  Bool = 16,
  Int8 = 20,
  Int2 = 21,
  Int4 = 23,
  Text = 25,
  Float8 = 701,
  Bpchar = 1042,
  Varchar = 1043,
  Date = 1082,
  Timestamp = 1114,
  Numeric = 1700
};

} // namespace pgtipo
