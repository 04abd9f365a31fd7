/*
 * Fills a database with a small payroll and holds the text of the transfer files expected from it.
 * preenche runs its inserts in one transaction, account first, then people, then slips with their
 * totals, because the later rows store ids returned by the earlier ones; Ids hands the main ones
 * to the caller. The lists at the end give the expected lines, ficheiro turns such a list into the
 * bytes of a file, and le reads a file from disk for comparison.
 */
#pragma once
// A small company for the bank transfer tests: one company account and three
// employees with a processed slip each in March (period 3), plus an open slip
// and a slip of no net pay that no transfer takes.
//
//   slip 101  "1"  Ana Conceição           net 650,00   meal card 100,00
//   slip 102  "2"  Bruno Lopes             net 1000,05  no meal card; his IBAN is refused, his NIB is sound
//   slip 103  "10" Carla Gonçalves ...     net 750,10   meal card 50,00 (a name longer than every field)
//   slip 104  "1"  open                    never taken
//   slip 105  "2"  net 0                   never taken
#include "platform/db/DbConnection.h"
#include "platform/sys/CodePageText.h"
#include "platform/sys/Money.h"

#include <QFile>
#include <QString>
#include <QStringList>
#include <QVariantList>

namespace TransferenciasTeste {

// The expected lines spell out these 21 digits after three zeros instead of using the constants,
// so a digit changed here must be changed there too.
inline const QString NibEmpresa = QStringLiteral("003500010000000000111");
inline const QString IbanEmpresa = QStringLiteral("PT50003500010000000000111");
inline const QString NibAna = QStringLiteral("003300004531234567815");
inline const QString NibBruno = QStringLiteral("000700001234567890160");
inline const QString NibCarla = QStringLiteral("001000009876543210903");
// Its 47 characters are cut to 36 in Standard, 26 in CGD and 20 in BCP, and stay whole in Escudo.
// A name of 20 characters or fewer would no longer exercise any cut.
inline const QString NomeCarla = QStringLiteral("Carla Gonçalves Ribeiro da Silva Mendes Antunes");

// Meaningful only after preenche returned true: on a failure midway some fields may already be set
// and the others still 0.
struct Ids {
  int conta = 0;
  int ana = 0, bruno = 0, carla = 0;
};

// The result of parse is dereferenced unchecked, so v must be an amount it accepts; the literals
// here use a point for the decimals, as in "1234.56".
inline QVariant m(const char *v) {
  return Money::parse(QString::fromLatin1(v))->toVariant();
}

// Returns false at the first statement that fails, with the database's message in erro; erro is
// left untouched on success.
inline bool preenche(DbConnection &cn, Ids &ids, QString &erro) {
  // Must run straight after the failing call, because the next statement on cn clears lastError().
  auto falha = [&] {
    erro = cn.lastError();
    return false;
  };
  DbTransaction tx(cn);
  if (!tx.isOpen())
    return falha();
  // Periods already there are removed, which leaves period 3, the one the slips below name, as the
  // only one.
  if (!cn.exec(QStringLiteral("DELETE FROM Periodo")) ||
      !cn.exec(QStringLiteral("INSERT INTO Periodo (NumPeriodo, DescPeriodo, DtIniPeriodo, DtFimPeriodo, "
                              "ActivoPeriodo, AbertoPeriodo) VALUES (3, 'MARÇO', '2026-03-01', '2026-03-31', 1, 1)")))
    return falha();
  // An existing row keeps its NumMapa. If the count itself fails, toInt() gives 0, the insert is
  // tried, and its failure is the one reported.
  if (!cn.scalar(QStringLiteral("SELECT COUNT(*) FROM ConfigBase WHERE IdConf = 1")).toInt() &&
      !cn.exec(QStringLiteral("INSERT INTO ConfigBase (IdConf, NumMapa) VALUES (1, 0)")))
    return falha();
  // CodMovConta is stored with blanks around it on purpose of the data: the expected lines show 08
  // with none.
  ids.conta = cn.insertReturningId(QStringLiteral("INSERT INTO Conta (CodConta, DescConta, NIBConta, TpFileConta, "
                                                  "CodMovConta, IBANConta, SwiftConta) VALUES (?, ?, ?, ?, ?, ?, ?)"),
                                   {QStringLiteral("BT1"), QStringLiteral("Banco Totta - ordenados"), NibEmpresa, 1,
                                    QStringLiteral(" 08 "), IbanEmpresa, QStringLiteral("TOTAPTPL")},
                                   QStringLiteral("IdConta"))
                  .toInt();
  // A failed insert gives an invalid QVariant, which toInt() turns into 0, so this test catches
  // it.
  if (ids.conta <= 0)
    return falha();
  struct Pessoa {
    // Points into the caller's Ids, so the loop below stores each new key there directly.
    int *id;
    const char *numero;
    QString nome, nib, iban, swift, nif;
  };
  // The tax numbers differ in form, and CGD shows the outcome: "123456789" appears as it is, "345
  // 678 901" without its blanks, and "PT 234567890" as nine zeros. The numbers are text: sorted as
  // such, "10" would come before "2", while the expected lines put Carla last.
  const Pessoa pessoas[] = {
      {&ids.ana, "1", QStringLiteral("Ana Conceição"), NibAna, QStringLiteral("PT50") + NibAna,
       QStringLiteral("CGDIPTPL"), QStringLiteral("123456789")},
      // The IBAN's check digits fail: the NIB pays him.
      {&ids.bruno, "2", QStringLiteral("Bruno Lopes"), NibBruno, QStringLiteral("PT51") + NibBruno, QString(),
       QStringLiteral("PT 234567890")},
      {&ids.carla, "10", NomeCarla, NibCarla, QStringLiteral("PT50") + NibCarla, QStringLiteral("BCOMPTPL"),
       QStringLiteral("345 678 901")},
  };
  for (const Pessoa &p : pessoas) {
    *p.id = cn.insertReturningId(
                  QStringLiteral("INSERT INTO Funcionario (NumPessoa, NomePessoa, NIBContaBancoPessoa, "
                                 "NIBContaRefPessoa, IBANContaPessoa, SwiftContaPessoa, CTRPessoa, IdContaB, "
                                 "IdContaRef) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?)"),
                  {QString::fromLatin1(p.numero), p.nome, p.nib, p.nib, p.iban, p.swift, p.nif, ids.conta, ids.conta},
                  QStringLiteral("IdPessoa"))
                .toInt();
    if (*p.id <= 0)
      return falha();
  }
  struct Recibo {
    // An estado of 0 marks the open slip; 1 and 2 both occur among the slips that are paid, 102
    // being the one with 2.
    int numero, idPessoa, estado;
    // The nets listed at the top equal abonos - descontos - naoOficial + iva - refeicao: 1000 -
    // 200 - 50 - 100 = 650 for slip 101, and 850.10 - 100 + 50 - 50 = 750.10 for slip 103.
    const char *abonos, *descontos, *naoOficial, *iva, *refeicao;
  };
  // The ids are copied by value here, so this table has to stay below the loop that fills them.
  const Recibo recibos[] = {
      {101, ids.ana, 1, "1000", "200", "50", "0", "100"},    {102, ids.bruno, 2, "1234.56", "234.51", "0", "0", "0"},
      {103, ids.carla, 1, "850.10", "100", "0", "50", "50"}, {104, ids.ana, 0, "900", "0", "0", "0", "10"},
      {105, ids.bruno, 1, "0", "0", "0", "0", "0"},
  };
  for (const Recibo &r : recibos) {
    const int id =
        cn.insertReturningId(QStringLiteral("INSERT INTO Recibos (NumRecibo, IdPessoa, NumPeriodo, "
                                            "EstadoRecibo, Registo, IdContaB, IdContaRef) "
                                            "VALUES (?, ?, 3, ?, '2026-03-31', ?, ?)"),
                             {r.numero, r.idPessoa, r.estado, ids.conta, ids.conta}, QStringLiteral("IdRecibo"))
            .toInt();
    // The id is tested first, so no totals are written for a slip that was not inserted.
    if (id <= 0 || !cn.exec(QStringLiteral("INSERT INTO ResumoRecibo (IdRecibo, TAbonos, TDescontos, TotalNaoOficial, "
                                           "TotalIVA, ValorCCRef) VALUES (?, ?, ?, ?, ?, ?)"),
                            {id, m(r.abonos), m(r.descontos), m(r.naoOficial), m(r.iva), m(r.refeicao)}))
      return falha();
  }
  if (!tx.commit())
    return falha();
  return true;
}

// Every line, the last included, ends in CR LF, and an empty list gives no bytes. Windows-1252
// keeps one byte per character, so Carla's 80-character Standard line stays 80 bytes; in UTF-8 its
// ç would make it 81.
inline QByteArray ficheiro(const QStringList &linhas) {
  QByteArray b;
  for (const QString &l : linhas)
    b += CodePageText::encode(l, CodePageText::CodePage::Windows1252) + "\r\n";
  return b;
}

// A file that cannot be opened gives the same empty array as an empty file. It is opened without
// QIODevice::Text, which would turn CR LF into LF and break a comparison with ficheiro.
inline QByteArray le(const QString &caminho) {
  QFile f(caminho);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The files of the three employees' net pay, as the layouts write them.
inline const QStringList Standard = {
    "PS2108000003500010000000000111EUR20260331                                       ",
    "PS22080000033000045312345678150000000065000 Ana Conceição                       ",
    "PS22080000007000012345678901600000000100005 Bruno Lopes                         ",
    "PS22080000010000098765432109030000000075010 Carla Gonçalves Ribeiro da Silva Men",
    "PS290800000000000000000000003000000024001500000000000000000000000000000000000000",
};
inline const QStringList CGD = {
    "PS2108000003500010000000000111EUR20260331000000000000000000000000000000000000000",
    "PS22080000033000045312345678150000000065000123456789Ana Conceição             00",
    "PS22080000007000012345678901600000000100005000000000Bruno Lopes               00",
    "PS22080000010000098765432109030000000075010345678901Carla Gonçalves Ribeiro da00",
    "PS290000000000000000000000003000000024001500000000000000000000000000000000000000",
};
inline const QStringList BCP = {
    "PS2108000003500010000000000111EUR20260331000000000000000000000000000000000000000",
    "PS22080000033000045312345678150000000065000Ana Conceição                      00",
    "PS22080000007000012345678901600000000100005Bruno Lopes                        00",
    "PS22080000010000098765432109030000000075010Carla Gonçalves Ribe               00",
    "PS290800000000000000000000003000000024001500000000000000000000000000000000000000",
};
// Their pay of 650, 1000,50 and 750,10 in whole escudos.
inline const QStringList Escudo = {
    "PS2108000003500010000000000111PTE20260331",
    "PS22080000033000045312345678150000000065000 Ana Conceição",
    "PS22080000007000012345678901600000000100000 Bruno Lopes",
    "PS22080000010000098765432109030000000075000 Carla Gonçalves Ribeiro da Silva Mendes Antunes",
    "PS2908000000000000000000000030000000240000000000000000000000000",
};

} // namespace TransferenciasTeste
