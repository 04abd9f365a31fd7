/*
 * Saves one reclassified slip in three steps that share a single RegistoDados. Verifica reads the
 * database and puts what it finds, such as IdPessoa and the number of a stored slip, into the
 * record; PreparaCabecalho reads that back and adds the header columns; GravaLinhas needs both,
 * and also the header's id in r.id. The order is therefore fixed, with the header stored between
 * the last two. The lines travel inside the record as a grid that PoeLinhas fills and Linhas
 * reads. Each step stops at its first failure, returning false with the reason in erro, and leaves
 * the rollback to its caller.
 */
#include "ReciboReclass.h"

#include "clsDadosReclassificacao.h"
#include "core/RotinasSql.h"
#include "forms/RecordStore.h"
#include "payroll/LeituraValores.h"
#include "payslips/clsFinalRecibo.h"
#include "platform/db/DbConnection.h"

#include <QSqlQuery>
#include <QSqlRecord>

namespace ReciboReclass {

namespace {

using LeituraValores::decimal;
using LeituraValores::inteiro;

// PoeLinhas and Linhas must use this same key. With differing keys the slip would read as having
// no lines, and GravaLinhas would delete the stored ones and insert nothing.
const QString ChaveLinhas = QStringLiteral("LinhasReclassificadas");

// An invalid date gives a null string, so a missing date does not stop the save.
QString textoData(const QDate &d) {
  return d.isValid() ? d.toString(QStringLiteral("yyyy-MM-dd")) : QString();
}

// Takes a date, a date with time or text. Text is cut to its first ten characters, so "2024-03-05
// 10:30:00" gives 5 March 2024, while "05/03/2024" gives an invalid date, which textoData then
// turns into a null string.
QDate dataDe(const QVariant &v) {
  if (v.typeId() == QMetaType::QDate)
    return v.toDate();
  if (v.typeId() == QMetaType::QDateTime)
    return v.toDateTime().date();
  return QDate::fromString(v.toString().trimmed().left(10), QStringLiteral("yyyy-MM-dd"));
}

// Amounts are handed over as Money's own text, so no floating-point conversion takes place here.
QVariant dinheiro(Money m) {
  return m.toString();
}

int periodoDe(const RegistoDados &r) {
  return inteiro(r.valor(QStringLiteral("NumPeriodo")));
}

// Names the slip in error messages. A number of 0 or less reads "Novo recibo", as for a slip that
// has not yet drawn its number.
QString descricaoRecibo(const RegistoDados &r) {
  const int numero = inteiro(r.valor(QStringLiteral("NumRecibo")));
  return numero > 0 ? QStringLiteral("Recibo n.º %1").arg(numero) : QStringLiteral("Novo recibo");
}

} // namespace

// The result is the line's own numero, not its index, and Verifica takes 0 as a pass, so lines
// must be numbered from 1. If rows 2 and 5 are both wrong, 5 is returned.
int LinhaInvalida(const QVector<Linha> &linhas) {
  for (int i = int(linhas.size()) - 1; i >= 0; --i) {
    const Linha &l = linhas.at(i);
    if (l.idCodRem <= 0)
      continue;
    const Money zero;
    // Strict comparisons let zero days or hours go with either sign. A value of 100 with -1 days
    // fails, -100 with -8 hours passes, and 0 with -3 days passes.
    const bool invalida = (l.global > zero && (l.dias < zero || l.horas < zero)) ||
                          (l.global < zero && (l.dias > zero || l.horas > zero));
    if (invalida)
      return l.numero;
  }
  return 0;
}

QString TextoLinhaInvalida(int numero) {
  return QStringLiteral("Valores Inválidos na Linha nº %1.\r\nVerifique a situação!").arg(numero);
}

// Half-up rounding decides the last decimal: 1.3333 times 0.5 is 0.66665, which becomes 0.6667.
Money ValorLinha(Money unitario, Money quantidade) {
  return unitario.multiply(quantidade, Money::Rounding::HalfUp);
}

// The names of a line's values in the record's lines.
const QStringList CamposLinha{QStringLiteral("numero"), QStringLiteral("idCodRem"), QStringLiteral("codRem"),
                              QStringLiteral("valRef"), QStringLiteral("idCCusto"), QStringLiteral("idCentroAnalitico"),
                              QStringLiteral("dias"),   QStringLiteral("horas"),    QStringLiteral("unitario"),
                              QStringLiteral("global"), QStringLiteral("registo"),  QStringLiteral("utilizador"),
                              QStringLiteral("data")};

// The insert at the end replaces any grid already under the key, so calling this twice does not
// double the lines.
void PoeLinhas(RegistoDados &r, const QVector<Linha> &linhas) {
  LinhasGrelha l;
  l.colunas = CamposLinha;
  QVector<QVariantMap> valores;
  for (const Linha &x : linhas) {
    // Values are paired with CamposLinha by position, so both lists must keep the same order and
    // length. Swapping dias and horas here would store days as hours without any error.
    const QVariantList v{x.numero,
                         x.idCodRem,
                         x.codRem,
                         x.valRef,
                         x.idCCusto,
                         x.idCentroAnalitico,
                         QVariant::fromValue(x.dias),
                         QVariant::fromValue(x.horas),
                         QVariant::fromValue(x.unitario),
                         QVariant::fromValue(x.global),
                         x.registo,
                         x.utilizador,
                         x.data};
    QVariantMap m;
    for (int i = 0; i < CamposLinha.size(); ++i)
      m.insert(CamposLinha.at(i), v.at(i));
    valores << m;
  }
  l.Carrega(valores);
  r.linhas.insert(ChaveLinhas, l);
}

// Fields are fetched by name, so column order does not matter here. A record without the grid
// gives an empty vector.
QVector<Linha> Linhas(const RegistoDados &r) {
  QVector<Linha> linhas;
  const LinhasGrelha lidas = r.linhas.value(ChaveLinhas); // held: the loop reads a member of it
  for (const LinhaGrelha &l : lidas.Linhas()) {
    Linha x;
    x.numero = l.inteiro(QStringLiteral("numero"));
    x.idCodRem = l.inteiro(QStringLiteral("idCodRem"));
    x.codRem = l.texto(QStringLiteral("codRem"));
    x.valRef = l.inteiro(QStringLiteral("valRef"));
    x.idCCusto = l.inteiro(QStringLiteral("idCCusto"));
    x.idCentroAnalitico = l.inteiro(QStringLiteral("idCentroAnalitico"));
    x.dias = l.quantia(QStringLiteral("dias"));
    x.horas = l.quantia(QStringLiteral("horas"));
    x.unitario = l.quantia(QStringLiteral("unitario"));
    x.global = l.quantia(QStringLiteral("global"));
    x.registo = l.dia(QStringLiteral("registo"));
    x.utilizador = l.texto(QStringLiteral("utilizador"));
    x.data = l.dia(QStringLiteral("data"));
    linhas << x;
  }
  return linhas;
}

// The period is reserved before anything else is read, so the checks that follow are made while it
// is held. The function itself issues only SELECTs after that, but it does change r for the later
// steps.
bool Verifica(DbConnection &cn, const ContextoRegisto &, RegistoDados &r, QString &erro) {
  const int periodo = periodoDe(r);
  // The period held for this transaction: a close or a run of another
  // workstation waits, and a closed period is refused.
  if (!clsFinalRecibo::ReservaPeriodo(cn, short(periodo), erro))
    return false;
  if (!r.novo) {
    QSqlQuery q;
    if (!cn.query(q,
                  QStringLiteral("SELECT NumRecibo, EstadoRecibo, NumPeriodo FROM RecibosReclass "
                                 "WHERE IdReciboReclass = ?"),
                  {r.id})) {
      erro = cn.lastError();
      return false;
    }
    // Without this stop, GravaLinhas would insert lines under an id that no header has.
    if (!q.next()) {
      erro = QStringLiteral("O recibo reclassificado já não existe: foi eliminado noutro posto.");
      return false;
    }
    const int numero = inteiro(q.value(0)), estado = inteiro(q.value(1));
    // The stored number replaces whatever the record carried, because PreparaCabecalho draws a
    // number only for new slips and GravaLinhas copies this one onto each line.
    r.poe(QStringLiteral("NumRecibo"), numero);
    // A closed slip stays as it was closed; a processed one may still be corrected.
    if (estado == 2) {
      erro = QStringLiteral("O recibo n.º %1 está encerrado: as suas linhas não podem ser alteradas.").arg(numero);
      return false;
    }
  }
  // The employee, by his number, among those the pay run processes.
  const QString numPessoa = r.codigo.trimmed();
  if (numPessoa.isEmpty()) {
    erro = QStringLiteral("Tem de indicar o funcionário do recibo.");
    return false;
  }
  {
    QSqlQuery q;
    if (!cn.query(q,
                  QStringLiteral("SELECT F.IdPessoa, F.NomePessoa, S.ProcessaStatus, F.IdContaB FROM Funcionario F "
                                 "LEFT JOIN Status S ON S.IdStatus = F.IdStatus WHERE F.NumPessoa = ?"),
                  {numPessoa})) {
      erro = cn.lastError();
      return false;
    }
    if (!q.next()) {
      erro = QStringLiteral("O funcionário %1 não existe.").arg(numPessoa);
      return false;
    }
    // The LEFT JOIN keeps an employee who has no matching status row. ProcessaStatus is then null
    // and reads as empty text, which is accepted; only "1" and "3" refuse.
    const QString processa = q.value(2).toString().trimmed();
    if (processa == QLatin1String("1") || processa == QLatin1String("3")) {
      erro = QStringLiteral("O funcionário %1 está numa situação que não é processada.").arg(numPessoa);
      return false;
    }
    // The id is looked up again from the employee's number and overwrites any the record held, so
    // header and lines refer to the same person.
    r.poe(QStringLiteral("IdPessoa"), inteiro(q.value(0)));
    r.poe(QStringLiteral("NomePessoa"), q.value(1).toString().trimmed());
    r.poe(QStringLiteral("IdContaB"), inteiro(q.value(3)));
  }
  // The lines: a known remuneration code on each, and no opposite signs.
  const QVector<Linha> linhas = Linhas(r);
  // The sign check needs no database, so it runs before the query made for each line.
  if (const int n = LinhaInvalida(linhas)) {
    erro = descricaoRecibo(r) + QStringLiteral(": ") + TextoLinhaInvalida(n);
    return false;
  }
  for (const Linha &l : linhas) {
    // Rows without a pay code are passed over here, in LinhaInvalida and in GravaLinhas, so blank
    // grid rows neither block the save nor get stored.
    if (l.idCodRem <= 0)
      continue;
    const QVariant tipo =
        cn.scalar(QStringLiteral("SELECT TipoCodRem FROM CodRemuneracoes WHERE IdCodRem = ?"), {l.idCodRem});
    // A code found in the table is still refused when its TipoCodRem is null or other than 0, with
    // the same message as a missing one.
    if (!tipo.isValid() || tipo.isNull() || inteiro(tipo) != 0) {
      erro = QStringLiteral("%1, linha nº %2: o código de remuneração %3 não existe na tabela de remunerações.")
                 .arg(descricaoRecibo(r))
                 .arg(l.numero)
                 .arg(l.codRem);
      return false;
    }
  }
  return true;
}

// Only fills the record and does not write the header. It applies to stored slips too, so
// correcting an old slip replaces its hours, rates and IRS data with the employee's current ones.
bool PreparaCabecalho(DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r, QString &erro) {
  const int idPessoa = inteiro(r.valor(QStringLiteral("IdPessoa")));
  // The employee's parameters as they stand now.
  clsDadosReclassificacao dados;
  dados.setAdoCn(&cn);
  if (!dados.ObterNumeroRecibo(idPessoa, periodoDe(r))) {
    erro = dados.MsgErro();
    return false;
  }
  // Each pair is a header column and its value. The three dates taken from the record go back into
  // it as yyyy-MM-dd text, a form dataDe accepts when GravaLinhas reads them again.
  const std::pair<const char *, QVariant> colunas[] = {
      {"NumPessoa", r.codigo.trimmed()},
      {"DataIniPeriodo", textoData(dataDe(r.valor(QStringLiteral("DataIniPeriodo"))))},
      {"DataFimPeriodo", textoData(dataDe(r.valor(QStringLiteral("DataFimPeriodo"))))},
      {"HorasDia", dinheiro(dados.HorasDia())},
      {"HorasSemana", dinheiro(dados.HorasSem())},
      {"DiasSemana", dinheiro(dados.DiaSem())},
      {"TaxaSSPessoa", dinheiro(dados.TxSSPessoa())},
      {"TaxaSSEmpresa", dinheiro(dados.TxSSEmp())},
      {"TitulaIRS", dados.TitulaIRS()},
      {"FilhosIRS", dados.FilhosIRS()},
      {"TxAdicionalIRS", dados.TxAdicionalIRS()},
      {"ValTxAdicionalIRS", dinheiro(dados.ValTxAdicionalIRS())},
      {"IdTabIRS", dados.TabIRS()},
      {"IdSegSocial", dados.TabSS()},
      {"Registo", textoData(dataDe(r.valor(QStringLiteral("Registo"))))},
      {"ControloData", textoData(ctx.dataTrabalho)},
      {"TipoRecibo", inteiro(r.valor(QStringLiteral("TipoRecibo")))}};
  for (const auto &[coluna, valor] : colunas)
    r.poe(QString::fromLatin1(coluna), valor);
  // A stored slip keeps the user it was made by; the change date moves on.
  if (r.novo)
    r.poe(QStringLiteral("ControloUser"), ctx.utilizador);
  // The number is drawn last, once the employee's parameters have been obtained, so a failure
  // there never reaches the counter.
  if (r.novo) {
    // The number from the counter, inside this transaction: no other
    // workstation draws it, and a rollback gives it back.
    if (!dados.ObterGravarNumeroRecibo()) {
      // Without the configuration row there is no counter to number the slip from.
      erro = dados.MsgErro().isEmpty() ? QStringLiteral("Erro na Actualização do Número do Recibo.") : dados.MsgErro();
      return false;
    }
    r.poe(QStringLiteral("NumRecibo"), dados.NumeroRecibo());
    // Verifica refuses only state 2, so a slip created with 0 can still be corrected.
    r.poe(QStringLiteral("EstadoRecibo"), 0);
    r.poe(QStringLiteral("IdCategoria"), 0);
  }
  return true;
}

bool GravaLinhas(DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r, QString &erro) {
  const int idRecibo = inteiro(r.id);
  const int periodo = periodoDe(r);
  // Deleting first means that lines removed in the grid disappear and edited ones are not
  // duplicated. It also runs when the record has no lines, which empties the slip.
  if (!cn.exec(QStringLiteral("DELETE FROM Reclassificado WHERE IdReciboReclass = ? AND NumPeriodo = ?"),
               {idRecibo, periodo})) {
    erro = cn.lastError();
    return false;
  }
  const QString sql = QStringLiteral(
      "INSERT INTO Reclassificado (IdReciboReclass, IdPessoa, CodPessoa, NumRecibo, DataRecibo, IdCodRem, CodRem, "
      "ValRef, QtRef, IdCCusto, IdCategoria, NDiasRecl, NHorasRecl, VUniRecl, VTotalRecl, NumPeriodo, DataIniPer, "
      "DataFimPer, Coeficiente, ControloUser, ControloData, Registo) "
      "VALUES (?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?, ?, ?, ?, ?, ?, ?, 0, ?, ?, ?)");
  // These header values are read once and repeated on each line inserted.
  const QVariant idPessoa = inteiro(r.valor(QStringLiteral("IdPessoa")));
  const QVariant numero = inteiro(r.valor(QStringLiteral("NumRecibo")));
  const QString dataRecibo = textoData(dataDe(r.valor(QStringLiteral("Registo"))));
  const QString ini = textoData(dataDe(r.valor(QStringLiteral("DataIniPeriodo"))));
  const QString fim = textoData(dataDe(r.valor(QStringLiteral("DataFimPeriodo"))));
  for (const Linha &l : Linhas(r)) {
    if (l.idCodRem <= 0)
      continue;
    // A line typed now is stamped with the working date and the user.
    const QDate registo = l.registo.isValid() ? l.registo : ctx.dataTrabalho;
    // Dates and user already on a line are kept, so although every line is inserted anew, an old
    // one does not look as if it were typed today.
    const QDate data = l.data.isValid() ? l.data : ctx.dataTrabalho;
    const QString utilizador = l.utilizador.isEmpty() ? ctx.utilizador : l.utilizador;
    // The order must follow the INSERT: 22 columns but 20 values, since QtRef and Coeficiente are
    // fixed at 0 in the statement. The analytic centre is stored in the column IdCategoria.
    const QVariantList v{idRecibo,
                         idPessoa,
                         r.codigo.trimmed(),
                         numero,
                         dataRecibo,
                         l.idCodRem,
                         CV2004RotinasBase::TextoGuardado(l.codRem),
                         l.valRef,
                         l.idCCusto,
                         l.idCentroAnalitico,
                         dinheiro(l.dias),
                         dinheiro(l.horas),
                         dinheiro(l.unitario),
                         dinheiro(l.global),
                         periodo,
                         ini,
                         fim,
                         utilizador,
                         data,
                         registo};
    // By now the old lines are deleted and some new ones may be in, so the caller must roll back
    // on false. The message gives the grid row, which can differ from the count of lines inserted
    // when blank rows were skipped.
    if (!cn.exec(sql, v)) {
      erro = QStringLiteral("%1, linha nº %2: %3").arg(descricaoRecibo(r)).arg(l.numero).arg(cn.lastError());
      return false;
    }
  }
  return true;
}

} // namespace ReciboReclass
