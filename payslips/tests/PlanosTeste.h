#pragma once
// What the production of reclassified slips needs on top of a pay-run company
// (EmpresaTeste): cost centres (1 ADM, 2 PROD, whose worked hours carry the
// meal allowance, 3 FER, the contracts' holiday centre), two schedules (1: Monday
// to Friday 09:00-13:00 and 14:00-18:00; 2: the mornings only, for the
// part-time workers), a base-salary code valued per hour of the month
// (VBR), each employee's schedule and own cost centre, the daily hours kept
// with the holidays, and a work plan for every working day of the period:
// the whole day on the employee's own centre, or (one in three) the morning on
// ADM and the afternoon on PROD; one in four employees with an overtime
// movement on PROD on the first working day (1.5 to 4.5 hours).
#include "EmpresaTeste.h"

namespace PlanosTeste {

constexpr int kIdVBR = 100;

inline bool dividido(int i) {
  return i % 3 == 0;
}
inline Money horasExtra(int i) {
  return Money::fromRaw(15000 + int64_t(i % 4) * 10000);
}
inline bool temExtra(int i) {
  return i % 4 == 2;
}

// The working days of the company in the period.
inline QList<QDate> diasUteis(DbConnection &cn, const EmpresaTeste::Empresa &e) {
  QSet<QString> calendario;
  QSqlQuery q;
  if (cn.query(q, QStringLiteral("SELECT sData FROM CalendarioEmpresa")))
    while (q.next())
      calendario.insert(q.value(0).toString());
  QList<QDate> dias;
  for (QDate d = e.inicio; d <= e.fim; d = d.addDays(1))
    if (d.dayOfWeek() <= 5 && !calendario.contains(d.toString(Qt::ISODate)))
      dias << d;
  return dias;
}

// Fills the company on cn in one transaction; false with erro.
inline bool preenche(DbConnection &cn, const EmpresaTeste::Empresa &e, QString &erro) {
  using EmpresaTeste::detalhe::grava;
  DbTransaction tx(cn);
  const int sr = e.idCodigo[EmpresaTeste::CodRefeicao];
  bool ok = grava(cn, QStringLiteral("CCusto"),
                  {QStringLiteral("IdCCusto"), QStringLiteral("CodCCusto"), QStringLiteral("DescCCusto"),
                   QStringLiteral("ActivoCCusto"), QStringLiteral("IdRemCC1")},
                  {{1, QStringLiteral("ADM"), QStringLiteral("Administração"), 1, 0},
                   {2, QStringLiteral("PROD"), QStringLiteral("Produção"), 1, sr},
                   {3, QStringLiteral("FER"), QStringLiteral("Férias"), 1, 0}},
                  erro);
  QList<QVariantList> horario;
  for (int dia = 2; dia <= 6; ++dia) {
    horario << QVariantList{1, dia, 1, QStringLiteral("09:00"), QStringLiteral("13:00")}
            << QVariantList{1, dia, 2, QStringLiteral("14:00"), QStringLiteral("18:00")}
            << QVariantList{2, dia, 1, QStringLiteral("09:00"), QStringLiteral("13:00")};
  }
  ok = ok && grava(cn, QStringLiteral("HorarioDia"),
                   {QStringLiteral("IdHorario"), QStringLiteral("DiaHDia"), QStringLiteral("SeqHDia"),
                    QStringLiteral("IniHDia"), QStringLiteral("FimHDia")},
                   horario, erro);
  // Base salary over the useful hours of the period, per hour.
  ok = ok && grava(cn, QStringLiteral("CodRemuneracoes"),
                   {QStringLiteral("IdCodRem"), QStringLiteral("CodRem"), QStringLiteral("DescCodRem"),
                    QStringLiteral("TipoCodRem"), QStringLiteral("VALBASE"), QStringLiteral("VALUNIT"),
                    QStringLiteral("VALREF"), QStringLiteral("RVB"), QStringLiteral("Coeficiente")},
                   {{kIdVBR, QStringLiteral("VBR"), QStringLiteral("Vencimento base reclassificado"), 0, 0, 4, 7, 1,
                     Money::fromInt(100).toVariant()}},
                   erro);
  // The monthly hours left to the days of the period; the holidays keep the
  // employee's daily hours; contracts charge their holidays to FER.
  for (const char *sql :
       {"UPDATE Funcionario SET HorasMesPessoa = 0, IdHorario = CASE WHEN HoraDiaPessoa < 8 THEN 2 ELSE 1 END, "
        "IdCCusto = 1 + IdPessoa % 2",
        "UPDATE Ferias SET HoraDiaPessoa = (SELECT F.HoraDiaPessoa FROM Funcionario F WHERE F.IdPessoa = "
        "Ferias.IdPessoa) WHERE DuracaoFeria = 0",
        "UPDATE Contrato SET IdCCusto = 3"})
    ok = ok && cn.exec(QString::fromLatin1(sql));
  const QList<QDate> dias = diasUteis(cn, e);
  QList<QVariantList> diario, movs;
  int id = 0;
  for (int i = 1; i <= e.funcionarios; ++i) {
    const bool parcial = i % 40 == 5 || i % 40 == 25;
    for (const QDate &d : dias) {
      diario << QVariantList{++id, i, d.toString(Qt::ISODate)};
      if (dividido(i) && !parcial) {
        movs << QVariantList{id, 1, 1, 0, Money::fromInt(4).toVariant()}
             << QVariantList{id, 2, 2, 0, Money::fromInt(4).toVariant()};
      } else {
        movs << QVariantList{id, 1 + i % 2, 0, 0, Money::fromInt(parcial ? 4 : 8).toVariant()};
      }
      if (temExtra(i) && d == dias.first())
        movs << QVariantList{id, 2, 0, 1, horasExtra(i).toVariant()};
    }
  }
  ok = ok && grava(cn, QStringLiteral("Diario"),
                   {QStringLiteral("IdDiario"), QStringLiteral("IdPessoa"), QStringLiteral("DtDiario")}, diario, erro);
  ok = ok && grava(cn, QStringLiteral("DiarioMov"),
                   {QStringLiteral("IdDiario"), QStringLiteral("IdCCusto"), QStringLiteral("TodoDiaMov"),
                    QStringLiteral("TipoDiaMov"), QStringLiteral("DuracaoDiaMov")},
                   movs, erro);
  if (ok && cn.dialect().identityNeedsResetAfterCopy())
    for (const auto &[tabela, chave] : {std::pair{"Diario", "IdDiario"}, {"CCusto", "IdCCusto"}})
      ok = ok && cn.exec(QStringLiteral("SELECT setval(pg_get_serial_sequence(?, ?), (SELECT MAX(%1) FROM %2))")
                             .arg(QLatin1String(chave), QLatin1String(tabela)),
                         {QString::fromLatin1(tabela).toLower(), QString::fromLatin1(chave).toLower()});
  if (!ok || !tx.commit()) {
    if (erro.isEmpty())
      erro = cn.lastError();
    return false;
  }
  return true;
}

} // namespace PlanosTeste
