#include "RecibosSchema.h"

#include "platform/db/SchemaCatalogue.h"

namespace RecibosSchema {

namespace {

// The pay snapshot of a slip, as the line valuing reads it back.
TableDef recibos() {
  TableDef t;
  t.name = QStringLiteral("Recibos");
  t.identity(QStringLiteral("IdRecibo"));
  for (const char *m :
       {"VencBase", "VencDiario", "VencHora", "SbTurno", "SbRefeicao", "NumDiutur", "ValDiutur", "IHT", "AJCE", "AJCP",
        "DescontoHora", "SNSFBase", "DiasMes", "DiasSemana", "HorasMes", "HorasDia", "HorasSemana"})
    t.money(QString::fromLatin1(m));
  return t;
}

TableDef horasRecibo() {
  TableDef t;
  t.name = QStringLiteral("HorasRecibo");
  t.identity(QStringLiteral("IdHorasRecibo"))
      .col(QStringLiteral("IdRecibo"), ColumnType::Integer, 0, QStringLiteral("0"));
  for (const char *m :
       {"DiasPeriodo", "HorasPeriodo", "DiasFerias", "HorasFerias", "DiasSubRefeicao", "DiasPeriodoRelativo",
        "DiasPeriodoEfectivo", "DiasPeriodoUtil", "HorasPeriodoEfectivo", "HorasPeriodoUtil"})
    t.money(QString::fromLatin1(m));
  t.index(QStringLiteral("IX_HorasRecibo_Recibo"), {QStringLiteral("IdRecibo")});
  return t;
}

} // namespace

void declara(SchemaCatalogue &cat) {
  cat.declare(recibos());
  cat.declare(horasRecibo());
}

} // namespace RecibosSchema
