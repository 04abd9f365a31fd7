/*
 * Small conversions and checks for the declaration's file, and the copying of its rows and totals
 * into two temporary tables of the connection. The writer of the records takes its day digits,
 * class letters, class checks and refusal text from here. guardaResumo creates both tables but
 * fills only the first; guardaTotais later fills the second, so it needs an earlier guardaResumo
 * on the same connection.
 */
#include "FicheiroSS.h"
#include "FicheiroSSComum.h"

#include "LeituraLinhas.h"
#include "Preenchimento.h"
#include "core/Identificadores.h"
#include "core/RotinasFormato.h"
#include "platform/db/DbConnection.h"

#include <QSqlQuery>
#include <QStringBuilder>
#include <algorithm>
#include <map>
#include <tuple>
#include <unordered_map>
#include <vector>

using RegistoFixo::Campo;
using RegistoFixo::Definicao;
using RegistoFixo::Registo;
using RegistoFixo::Verifica;

namespace FicheiroSS {

// Relies on the order of Tipo: the three reversals are 3 to 5, so a kind added among the others
// would shift this limit.
bool estorno(Tipo t) {
  return int(t) > 2;
}

// Splits off the whole days, rounds the rest to one decimal with ties to even, then maps tenths
// 0-2 to nothing, 3-7 to a half and 8-10 to a whole day. So 12.25 has 2.5 tenths, taken as 2, and
// gives "120"; 12.75 has 7.5, taken as 8, and gives "130".
QString diasMeio(Money dias) {
  const int64_t raw = dias.raw();
  const int64_t n = raw / Money::Unit;
  const int64_t t =
      Money::fromRaw((raw - n * Money::Unit) * 10).rounded(0, Money::Rounding::HalfEven).raw() / Money::Unit;
  const int x2 = t <= 2 ? 0 : (t <= 7 ? 1 : 2); // the added fraction, in halves
  const int64_t v = n * 10 + x2 * 5;
  // Three digits hold up to 99.9 days; a larger or negative value keeps all its characters, since
  // rightJustified pads but does not cut here.
  if (v < 0 || v > 999)
    return QString::number(v).rightJustified(3, QLatin1Char('0'));
  const char16_t d[3] = {char16_t(u'0' + v / 100), char16_t(u'0' + v / 10 % 10), char16_t(u'0' + v % 10)};
  // The array has no terminator, hence the explicit length; the string copies it before it goes
  // out of scope.
  return QString(reinterpret_cast<const QChar *>(d), 3);
}

QString textoRecusas(const QStringList &erros) {
  // The first few, and how many more: a company of many employees lacking a number is told so in one screen.
  constexpr int Mostrados = 10;
  QString erro = QStringLiteral("O ficheiro não foi gravado:\n") + erros.mid(0, Mostrados).join(QLatin1Char('\n'));
  if (const qsizetype mais = erros.size() - Mostrados; mais > 0)
    erro += mais == 1 ? QStringLiteral("\ne mais 1 erro.") : QStringLiteral("\ne mais %1 erros.").arg(mais);
  return erro;
}

QString TextoAvisos(const QStringList &avisos) {
  return QStringLiteral("O ficheiro foi gravado, mas fica por declarar:\n%1").arg(avisos.join(QLatin1Char('\n')));
}

// The class is the index, so the table needs UltimaClasse + 1 entries in this order. Classes 12
// and 20 both give 'B', so a letter does not lead back to one class.
QChar letraClasse(int classe) {
  static const char tabela[] = {'P', 'C', 'F', 'N', 'X', '0', '1', '2', '6', '8', '9', 'R',
                                'B', 'E', 'S', 'T', 'D', 'G', 'H', 'A', 'B', 'M', 'O', 'I'};
  if (classe < 0 || classe >= int(sizeof(tabela)))
    return QLatin1Char('?');
  return QLatin1Char(tabela[classe]);
}

// For any other class diasDeclarados writes zero days, whatever the row holds.
bool classeComDias(int classe) {
  return classe == 0 || classe == 7 || classe == 23;
}

// Tests only for the six refused classes, not for the range of the number.
bool classeValida(int classe) {
  return !(classe == 5 || classe == 6 || classe == 9 || classe == 12 || classe == 13 || classe == 17);
}

// The period is padded to two digits: year 2005 and period 3 end the name in "200503.txt".
QString nomeProposto(const QString &nif, int ano, int periodo) {
  return QStringLiteral("%1%2%3.txt")
      .arg(Identificadores::SemEspacos(nif.trimmed()))
      .arg(ano)
      .arg(periodo, 2, 10, QLatin1Char('0'));
}

namespace {

// A work table of this connection, made empty: dropped by its temporary name, so that a shared table of the same
// name left in the year database by older versions is never touched.
bool criaTemporaria(DbConnection &cn, const QString &nome, const QString &colunas) {
  const DbDialect &d = cn.dialect();
  const QString apaga = QStringLiteral("DROP TABLE IF EXISTS %1.%2")
                            .arg(d.isPostgres() ? QStringLiteral("pg_temp") : QStringLiteral("temp"), nome);
  // Without the drop, a second call on the same connection would fail here because the table
  // already exists.
  return cn.exec(apaga) && cn.exec(QStringLiteral("CREATE TEMPORARY TABLE %1 (%2)").arg(nome, colunas));
}

} // namespace

bool guardaResumo(DbConnection &cn, int periodo, const QList<Linha> &linhas, QString &erro) {
  const DbDialect &d = cn.dialect();
  const QString t = d.typeName(ColumnType::Text, 100), m = d.typeName(ColumnType::Money),
                i = d.typeName(ColumnType::Integer);
  // The INSERT below names no columns, so this order must match its values one for one.
  const QString colunas =
      QStringLiteral("ESTABEE %1, CodTaxa %1, DescTaxa %1, IdLinhaRecibo %3, IdPessoa %3, NomePessoa %1, "
                     "DtNascPessoa %1, NumBenefPessoa %1, VencBase %2, TipoLinhaSS %3, TotalSujeito %2, "
                     "TaxaSSFunc %2, TaxaSSEmp %2, TotSSFunc %2, TotSSEmpresa %2, DiasRem %2, DiasMensaisFunc %2, "
                     "NDiasDescontar %2, Assiduidade %2, NumPeriodo %3, SujSS %3, DiasFaltas %2, Ctx %3, "
                     "DiasSujSS1 %2, DiasSujSS2 %2, DiasSujSS3 %2")
          .arg(t, m, i);
  DbTransaction tr(cn);
  bool ok = tr.isOpen() && criaTemporaria(cn, QStringLiteral("ResumoMapaSS"), colunas);
  for (qsizetype k = 0; ok && k < linhas.size(); ++k) {
    const Linha &l = linhas.at(k);
    // Rows that cannot be declared stay out of the table.
    if (!l.falta.isEmpty())
      continue;
    // The literals 0 and 1 fill IdLinhaRecibo and Ctx, which Linha does not carry.
    ok = cn.exec(QStringLiteral("INSERT INTO ResumoMapaSS VALUES (?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                                "?, ?, ?, ?, ?, 1, ?, ?, ?)"),
                 {l.estab,
                  l.codTaxa,
                  l.descTaxa,
                  l.idPessoa,
                  l.nome,
                  l.dtNasc,
                  l.niss,
                  l.vencBase.toVariant(),
                  l.classe,
                  l.totalSujeito.toVariant(),
                  l.taxaFunc.toVariant(),
                  l.taxaEmp.toVariant(),
                  l.totFunc.toVariant(),
                  l.totEmp.toVariant(),
                  l.diasRem.toVariant(),
                  l.diasMensais.toVariant(),
                  l.diasDescontar.toVariant(),
                  l.assiduidade.toVariant(),
                  periodo,
                  l.sujSS,
                  l.diasFaltas.toVariant(),
                  l.dias1.toVariant(),
                  l.dias2.toVariant(),
                  l.dias3.toVariant()});
  }
  // Left empty until guardaTotais runs.
  ok = ok && criaTemporaria(cn, QStringLiteral("ResumoNetSS"),
                            QStringLiteral("NumPeriodo %1, EstabEE %2, CodSS %2, TaxaSS %3, ValorRem %3, ValorCtr %3")
                                .arg(i, d.typeName(ColumnType::Text, 20), m));
  if (ok && tr.commit())
    return true;
  erro = cn.lastError();
  return false;
}

bool guardaTotais(DbConnection &cn, int periodo, const QList<Total> &totais, QString &erro) {
  DbTransaction tr(cn);
  // The unqualified name reaches the temporary table only once guardaResumo has created it.
  // Emptying it first lets totals be stored again without doubling, and an empty list leaves no
  // rows.
  bool ok = tr.isOpen() && cn.exec(QStringLiteral("DELETE FROM ResumoNetSS"));
  for (qsizetype k = 0; ok && k < totais.size(); ++k) {
    const Total &t = totais.at(k);
    ok = cn.exec(QStringLiteral("INSERT INTO ResumoNetSS (NumPeriodo, EstabEE, CodSS, TaxaSS, ValorRem, ValorCtr) "
                                "VALUES (?, ?, ?, ?, ?, ?)"),
                 {periodo, t.estab, t.codSS, t.taxa.toVariant(), t.valorRem.toVariant(), t.valorCtr.toVariant()});
  }
  if (ok && tr.commit())
    return true;
  erro = cn.lastError();
  return false;
}

} // namespace FicheiroSS
