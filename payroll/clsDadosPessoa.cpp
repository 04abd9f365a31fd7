/*
 * Reads employees' pay data from the year database, one by id or many in one statement. Both loads
 * go the same way: consultaPessoas builds the statement, the column positions are resolved once on
 * the result, colunaEmFalta refuses a result that lacks a required column, and leLinha turns the
 * current row into fields. leLinha takes either kind of row, and the overloads of quantiaEm and
 * inteiroEm hide the difference. ValidaParaProcessamento and Identificacao work on the fields
 * already loaded, so they come after a load.
 */
#include "clsDadosPessoa.h"
#include "FiltroIds.h"

#include "LeituraValores.h"
#include "PayrollContext.h"
#include "platform/db/DbConnection.h"
#include "platform/db/LeituraDireta.h"

#include <QSqlQuery>
#include <algorithm>

using namespace LeituraValores;

namespace {
// The columns the load reads, in the order of their names below.
enum Coluna {
  // These values index both nomesColunas and the resolved positions, so a new column goes at the
  // same place in both lists. The order also carries meaning for colunaEmFalta: up to IdClasseF is
  // required in every year, PenPessoa to FilhosDefPessoa only from 2023, and what follows is never
  // checked.
  NumPessoa,
  NomePessoa,
  VencBasePessoa,
  VencDiarioPessoa,
  VencHoraPessoa,
  MinHEPessoa,
  SubsTurnoPessoa,
  ValorRefeicaoPessoa,
  NumDiuturPessoa,
  ValorDiuturPessoa,
  IHTPessoa,
  HorasSemanaPessoa,
  DiaSemanaPessoa,
  ValorAjuCustoPais,
  ValorAjuCustoEstrang,
  DescontoHoraPessoa,
  CodSegSocial,
  DescSegSocial,
  TxFuncSegSocial,
  TxEmpresaSegSocial,
  IdSegSocial,
  IdTabIRS,
  DescTabIRS,
  TemTxFixaIRSPessoa,
  ValTxFixaIRSPessoa,
  TitulaIRSPessoa,
  FilhosIRSPessoa,
  MarcaRegVB,
  MarcaRegAJCE,
  MarcaRegAJCP,
  MarcaRegST,
  MarcaRegSR,
  MarcaRegIHT,
  MarcaRegDIU,
  HoraDiaPessoa,
  NatalFeriasPessoa,
  IdCentroAnalitico,
  HorasMesPessoa,
  DiasMensaisFunc,
  IdContaB,
  IdContaRef,
  IdCategoria,
  IdContrato,
  IdTipoFunc,
  IdEstabelecimento,
  IdSeccao,
  IdProfissao,
  IdSituacaoProf,
  IdCCusto,
  IdHorario,
  CustoID,
  IdClasseF,
  PenPessoa,
  CasPessoa,
  DefPessoa,
  FAPessoa,
  CDefPessoa,
  FilhosDefPessoa,
  SNSFPessoa,
  IdPessoa
};

const QStringList &nomesColunas() {
  // Built once and shared by every object. The bulk load also uses it to choose which columns of
  // Funcionario to select, so a name missing here is not fetched there.
  static const QStringList nomes{QStringLiteral("NumPessoa"),
                                 QStringLiteral("NomePessoa"),
                                 QStringLiteral("VencBasePessoa"),
                                 QStringLiteral("VencDiarioPessoa"),
                                 QStringLiteral("VencHoraPessoa"),
                                 QStringLiteral("MinHEPessoa"),
                                 QStringLiteral("SubsTurnoPessoa"),
                                 QStringLiteral("ValorRefeicaoPessoa"),
                                 QStringLiteral("NumDiuturPessoa"),
                                 QStringLiteral("ValorDiuturPessoa"),
                                 QStringLiteral("IHTPessoa"),
                                 QStringLiteral("HorasSemanaPessoa"),
                                 QStringLiteral("DiaSemanaPessoa"),
                                 QStringLiteral("ValorAjuCustoPais"),
                                 QStringLiteral("ValorAjuCustoEstrang"),
                                 QStringLiteral("DescontoHoraPessoa"),
                                 QStringLiteral("CodSegSocial"),
                                 QStringLiteral("DescSegSocial"),
                                 QStringLiteral("TxFuncSegSocial"),
                                 QStringLiteral("TxEmpresaSegSocial"),
                                 QStringLiteral("IdSegSocial"),
                                 QStringLiteral("IdTabIRS"),
                                 QStringLiteral("DescTabIRS"),
                                 QStringLiteral("TemTxFixaIRSPessoa"),
                                 QStringLiteral("ValTxFixaIRSPessoa"),
                                 QStringLiteral("TitulaIRSPessoa"),
                                 QStringLiteral("FilhosIRSPessoa"),
                                 QStringLiteral("MarcaRegVB"),
                                 QStringLiteral("MarcaRegAJCE"),
                                 QStringLiteral("MarcaRegAJCP"),
                                 QStringLiteral("MarcaRegST"),
                                 QStringLiteral("MarcaRegSR"),
                                 QStringLiteral("MarcaRegIHT"),
                                 QStringLiteral("MarcaRegDIU"),
                                 QStringLiteral("HoraDiaPessoa"),
                                 QStringLiteral("NatalFeriasPessoa"),
                                 QStringLiteral("IdCentroAnalitico"),
                                 QStringLiteral("HorasMesPessoa"),
                                 QStringLiteral("DiasMensaisFunc"),
                                 QStringLiteral("IdContaB"),
                                 QStringLiteral("IdContaRef"),
                                 QStringLiteral("IdCategoria"),
                                 QStringLiteral("IdContrato"),
                                 QStringLiteral("IdTipoFunc"),
                                 QStringLiteral("IdEstabelecimento"),
                                 QStringLiteral("IdSeccao"),
                                 QStringLiteral("IdProfissao"),
                                 QStringLiteral("IdSituacaoProf"),
                                 QStringLiteral("IdCCusto"),
                                 QStringLiteral("IdHorario"),
                                 QStringLiteral("CustoID"),
                                 QStringLiteral("IdClasseF"),
                                 QStringLiteral("PenPessoa"),
                                 QStringLiteral("CasPessoa"),
                                 QStringLiteral("DefPessoa"),
                                 QStringLiteral("FAPessoa"),
                                 QStringLiteral("CDefPessoa"),
                                 QStringLiteral("FilhosDefPessoa"),
                                 QStringLiteral("SNSFPessoa"),
                                 QStringLiteral("IdPessoa")};
  return nomes;
}
} // namespace

// Keeps a pointer to the context, not a copy, so the context must outlive the object and every
// copy made of it. The connection starts as the context's and can be replaced with setAdoCn.
clsDadosPessoa::clsDadosPessoa(const PayrollContext &ctx) : ctx_(&ctx), cn_(ctx.AdoCn), colunas_(nomesColunas()) {}

// Resets by assigning a freshly built object, so a field added to the class later is cleared
// without being listed here. Only the id, connection, message and column positions survive.
void clsDadosPessoa::LimpaDados() {
  const int id = myPessoa_;
  // Saved because the new object would take the context's connection and lose one given through
  // setAdoCn.
  DbConnection *cn = cn_;
  const QString msg = msgErro_;
  LeituraColunas colunas = std::move(colunas_); // where the columns were found stays known
  *this = clsDadosPessoa(*ctx_);
  myPessoa_ = id;
  cn_ = cn;
  msgErro_ = msg;
  colunas_ = std::move(colunas);
}

QString clsDadosPessoa::Identificacao() const {
  // The id is used only when both number and name are empty, as before a load: "com o id 57". With
  // just one of them empty the separator still appears.
  if (numero_.isEmpty() && nome_.isEmpty())
    return QStringLiteral("com o id %1").arg(myPessoa_);
  return numero_ + QStringLiteral(" - ") + nome_;
}

namespace {
// The employee's row (`colunas` of it) with its IRS table, Segurança Social
// regime and the contract's cost centre; `filtro` restricts PESSOA.
QString consultaPessoas(const QString &filtro, const QString &colunas = QStringLiteral("PESSOA.*")) {
  // The joins are LEFT so that an employee with no IRS table, regime or contract still gives a
  // row, with nulls in the joined columns; CustoID becomes 0 instead. The filter is appended as it
  // stands, so it must begin with a space. The joined columns are always named here, since
  // `colunas` covers PESSOA alone.
  return QStringLiteral("SELECT ") + colunas +
         QStringLiteral(", IRS.DescTabIRS, SS.CodSegSocial, SS.DescSegSocial, SS.TxFuncSegSocial, "
                        "SS.TxEmpresaSegSocial, COALESCE(CC.IdCCusto, 0) AS CustoID "
                        "FROM Funcionario AS PESSOA "
                        "LEFT JOIN TabelaIRS AS IRS ON IRS.IdTabIRS = PESSOA.IdTabIRS "
                        "LEFT JOIN SegSocial AS SS ON PESSOA.IdSegSocial = SS.IdSegSocial "
                        "LEFT JOIN Contrato AS T ON PESSOA.IdContrato = T.IdContrato "
                        "LEFT JOIN CCusto AS CC ON T.IdCCusto = CC.IdCCusto") +
         filtro;
}
} // namespace

QString clsDadosPessoa::colunaEmFalta() const {
  // The IRS situation is read from 2023 on; the subsidy reference is the program's own, read where it is.
  const int ultima = ctx_->Ano() >= 2023 ? FilhosDefPessoa : IdClasseF;
  // Stops at the first gap, in enum order. With PenPessoa absent, a 2022 context ends at IdClasseF
  // and returns empty, while a 2023 one returns "PenPessoa".
  for (int k = NumPessoa; k <= ultima; ++k)
    if (colunas_.posicao(k) < 0)
      return nomesColunas().at(k);
  return QString();
}

bool clsDadosPessoa::CarregaDadosPessoa(int idPessoa) {
  // The id is set before LimpaDados, which preserves it, and the message is cleared after, since
  // LimpaDados preserves that too. A failure further down therefore leaves an empty object that
  // still holds the requested id.
  myPessoa_ = idPessoa;
  LimpaDados();
  msgErro_.clear();
  if (!cn_) {
    msgErro_ = QStringLiteral("Sem ligação à base de dados do ano.");
    return false;
  }
  QSqlQuery q;
  if (!cn_->query(q, consultaPessoas(QStringLiteral(" WHERE PESSOA.IdPessoa = ?")), {idPessoa})) {
    msgErro_ =
        QStringLiteral("Falha ao ler os dados do funcionário com o id %1: %2").arg(idPessoa).arg(cn_->lastError());
    return false;
  }
  // Resolved and checked before the first row is fetched, so a missing column is reported as such
  // even when the id has no employee.
  colunas_.resolve(q);
  if (const QString falta = colunaEmFalta(); !falta.isEmpty()) {
    msgErro_ = QStringLiteral("Falha ao ler os dados do funcionário com o id %1: a coluna %2 não existe.")
                   .arg(idPessoa)
                   .arg(falta);
    return false;
  }
  if (!q.next()) {
    msgErro_ = QStringLiteral("Não existe o funcionário com o id %1.").arg(idPessoa);
    return false;
  }
  leLinha(q);
  return true;
}

bool clsDadosPessoa::CarregaDadosPessoas(const PayrollContext &ctx, const QList<int> &idsPessoas,
                                         std::vector<clsDadosPessoa> &pessoas, QString &erro, bool impressoes) {
  // Emptied first, so every early return below leaves the caller with no employees from a previous
  // call.
  pessoas.clear();
  erro.clear();
  DbConnection *cn = ctx.AdoCn;
  if (!cn) {
    erro = QStringLiteral("Sem ligação à base de dados do ano.");
    return false;
  }
  // The ids as numbers written here, from integers; a range may bring
  // others, passed over as they are read.
  const FiltroIds ids(idsPessoas);
  // With no ids given there is no WHERE at all and the whole table is read.
  const QString filtro =
      ids.todos() ? QString() : QStringLiteral(" WHERE ") + ids.condicao(QStringLiteral("PESSOA.IdPessoa"));
  // Of the employee's row only the columns read, of those the year database
  // has: a run reads every employee.
  QString colunas = QStringLiteral("PESSOA.*");
  // An empty listing is not treated as an error: the statement then falls back to PESSOA.* set
  // above.
  const QStringList existentes = cn->columns(QStringLiteral("Funcionario"));
  if (!existentes.isEmpty()) {
    QStringList lidas;
    // Walks the columns the table has, not the ones wanted, so a column this year lacks cannot
    // make the statement fail. colunaEmFalta decides afterwards whether its absence matters.
    for (const QString &nome : existentes)
      if (nomesColunas().contains(nome, Qt::CaseInsensitive))
        lidas << QStringLiteral("PESSOA.") + nome;
    colunas = lidas.join(QStringLiteral(", "));
  }
  // Reached only when the table listed its columns and none of them is one the load reads; the
  // statement would otherwise have an empty select list.
  if (colunas.isEmpty()) {
    erro = QStringLiteral("Falha ao ler os dados dos funcionários: %1").arg(cn->lastError());
    return false;
  }
  // Every employee of a run: the rows straight from the library.
  LeituraDireta q(*cn, consultaPessoas(filtro, colunas) + QStringLiteral(" ORDER BY PESSOA.IdPessoa"));
  if (!q.ok()) {
    erro = QStringLiteral("Falha ao ler os dados dos funcionários: %1").arg(q.erro());
    return false;
  }
  // An employee with no data whose column positions are resolved once. Each row starts as a copy
  // of it, so the names are not looked up again per employee.
  clsDadosPessoa modelo(ctx);
  modelo.colunas_.resolve(q);
  if (const QString falta = modelo.colunaEmFalta(); !falta.isEmpty()) {
    erro = QStringLiteral("Falha ao ler os dados dos funcionários: a coluna %1 não existe.").arg(falta);
    return false;
  }
  // Only a first allocation: 256 when the number of employees is not known beforehand, otherwise
  // one place per requested id. The vector still grows past it.
  pessoas.reserve(size_t(idsPessoas.isEmpty() ? 256 : idsPessoas.size()));
  while (q.next()) {
    // The id is read from the row because the condition may cover ids that were not asked for;
    // such a row is skipped before an object is made for it.
    const int id = inteiro(modelo.colunas_.valor(q, IdPessoa));
    if (!ids.contem(id))
      continue;
    pessoas.push_back(modelo);
    // The object is filled in place in the vector. This reference holds only until the next
    // push_back, which may move the elements.
    clsDadosPessoa &p = pessoas.back();
    p.myPessoa_ = id;
    p.leLinha(q);
    if (impressoes)
      p.impressao_ = q.impressaoPg();
  }
  // The loop also ends when reading breaks off, so the state is checked again here. The employees
  // read so far are dropped, as a partial list would look like a complete run.
  if (!q.ok()) {
    pessoas.clear();
    erro = QStringLiteral("Falha ao ler os dados dos funcionários: %1").arg(q.erro());
    return false;
  }
  return true;
}

namespace {

// The amounts and whole numbers of a row as the readers make them of its
// values; a direct read's taken from it without a QVariant where it gives
// them so (a number: the readers' own amount of it).
using LeitorQuantia = Money (*)(const QVariant &);
using LeitorInteiro = int (*)(const QVariant &);
QVariant valorEm(const QSqlQuery &q, int i) {
  // A position below 0 marks a column the result does not have. It reads as a null value, which is
  // how an absent SNSFPessoa passes through the readers.
  return i < 0 ? QVariant() : q.value(i);
}
QVariant valorEm(const LeituraDireta &q, int i) {
  return i < 0 ? QVariant() : q.value(i);
}
Money quantiaEm(const QSqlQuery &q, int i, LeitorQuantia leitor) {
  return leitor(valorEm(q, i));
}
Money quantiaEm(const LeituraDireta &q, int i, LeitorQuantia leitor) {
  // The direct number is tried first; text, null or a missing column goes to `leitor`. The choice
  // of reader therefore matters only for values that quantia does not deliver.
  Money m;
  if (i >= 0 && q.quantia(i, m))
    return m;
  return leitor(valorEm(q, i));
}
int inteiroEm(const QSqlQuery &q, int i, LeitorInteiro leitor) {
  return leitor(valorEm(q, i));
}
// A whole number as it is; an amount rounded as the readers round it.
int inteiroEm(const LeituraDireta &q, int i, LeitorInteiro leitor) {
  qint64 n = 0;
  if (i >= 0 && q.inteiro(i, n))
    return int(n);
  Money m;
  if (i >= 0 && q.quantia(i, m))
    return int(m.rounded(0, Money::Rounding::HalfEven).raw() / Money::Unit);
  return leitor(valorEm(q, i));
}

} // namespace

// Defined in this source file although declared in the header: being private, it is instantiated
// only by the two loads above, once for each row type. It needs colunas_ resolved and the query
// standing on a row.
template <class Linha> void clsDadosPessoa::leLinha(const Linha &q) {
  auto c = [this, &q](Coluna k) { return colunas_.valor(q, k); };
  // The local names cover the readers of the same name inside this function, which is why the
  // lambdas call those with their namespace.
  const auto decimal = [this, &q](Coluna k) { return quantiaEm(q, colunas_.posicao(k), LeituraValores::decimal); };
  const auto simples = [this, &q](Coluna k) { return quantiaEm(q, colunas_.posicao(k), LeituraValores::simples); };
  const auto inteiro = [this, &q](Coluna k) { return inteiroEm(q, colunas_.posicao(k), LeituraValores::inteiro); };
  const auto inteiroDecimal = [this, &q](Coluna k) {
    return inteiroEm(q, colunas_.posicao(k), LeituraValores::inteiroDecimal);
  };
  numero_ = texto(c(NumPessoa));
  nome_ = texto(c(NomePessoa));
  vencimentoBase_ = decimal(VencBasePessoa);
  vencimentoDiario_ = decimal(VencDiarioPessoa);
  vencimentoHora_ = decimal(VencHoraPessoa);
  vencMinExtra_ = decimal(MinHEPessoa);
  subTurno_ = decimal(SubsTurnoPessoa);
  subRefeicao_ = decimal(ValorRefeicaoPessoa);
  numDiuturnidades_ = decimal(NumDiuturPessoa);
  valorDiuturnidade_ = decimal(ValorDiuturPessoa);
  iht_ = decimal(IHTPessoa);
  horasSemana_ = decimal(HorasSemanaPessoa);
  diaSemana_ = decimal(DiaSemanaPessoa);
  ajcPais_ = decimal(ValorAjuCustoPais);
  ajcEstrangeiro_ = decimal(ValorAjuCustoEstrang);
  descontoHora_ = decimal(DescontoHoraPessoa);
  codigoSS_ = texto(c(CodSegSocial));
  nomeTabSS_ = texto(c(DescSegSocial));
  taxaSS_ = decimal(TxFuncSegSocial);
  taxaSSEmpresa_ = decimal(TxEmpresaSegSocial);
  tabelaSS_ = inteiro(IdSegSocial);
  tabelaIRS_ = inteiro(IdTabIRS);
  nomeTabIRS_ = texto(c(DescTabIRS));
  taxaFixaIRS_ = inteiro(TemTxFixaIRSPessoa);
  valTaxaFixaIRS_ = decimal(ValTxFixaIRSPessoa);
  titularesIRS_ = inteiroDecimal(TitulaIRSPessoa);
  filhosIRS_ = inteiroDecimal(FilhosIRSPessoa);
  marcaVencBase_ = inteiro(MarcaRegVB);
  marcaAJCEstrangeiro_ = inteiro(MarcaRegAJCE);
  marcaAJCPais_ = inteiro(MarcaRegAJCP);
  marcaSubTurno_ = inteiro(MarcaRegST);
  marcaSubRefeicao_ = inteiro(MarcaRegSR);
  marcaIHT_ = inteiro(MarcaRegIHT);
  marcaDiuturnidades_ = inteiro(MarcaRegDIU);
  horasDia_ = decimal(HoraDiaPessoa);
  natalFerias_ = inteiro(NatalFeriasPessoa);
  centroAnalitico_ = inteiro(IdCentroAnalitico);
  horasMes_ = simples(HorasMesPessoa);
  diasMes_ = simples(DiasMensaisFunc);
  subNatalFeriasRef_ = decimal(SNSFPessoa);
  contaB_ = inteiro(IdContaB);
  contaCRef_ = inteiro(IdContaRef);
  // An employee without a reference account uses account B for it: IdContaB 3 with IdContaRef 0
  // gives 3 in both. contaB_ must already be read at this point.
  if (contaCRef_ < 1)
    contaCRef_ = contaB_;
  // The order is the index callers pass to IDNaFicha, so it cannot be rearranged: 1 is the
  // contract checked by ValidaParaProcessamento, 8 the employee's own cost centre and 10 the
  // contract's.
  const Coluna ids[12] = {IdCategoria,       IdContrato,     IdTipoFunc, IdEstabelecimento, IdSeccao, IdProfissao,
                          IdCentroAnalitico, IdSituacaoProf, IdCCusto,   IdHorario,         CustoID,  IdClasseF};
  for (size_t i = 0; i < 12; ++i)
    idNaFicha_[i] = inteiro(ids[i]);
  // The same year limit as in colunaEmFalta, which has only checked these columns from 2023 on.
  // For earlier years the fields keep false and 0. A flag is true for exactly 1, so any other
  // number counts as no.
  if (ctx_->Ano() >= 2023) {
    pensionista_ = inteiro(PenPessoa) == 1;
    casado_ = inteiro(CasPessoa) == 1;
    deficiente_ = inteiro(DefPessoa) == 1;
    fArmadas_ = inteiro(FAPessoa) == 1;
    conjugeDeficiente_ = inteiro(CDefPessoa) == 1;
    filhosDeficientes_ = inteiro(FilhosDefPessoa);
  }
}

bool clsDadosPessoa::ValidaParaProcessamento() {
  if (idNaFicha_[1] <= 0) {
    msgErro_ = QStringLiteral("O funcionário %1 não tem tipo de contrato definido.").arg(Identificacao());
    return false;
  }
  // Both tests are needed: an id above 0 that matches no SegSocial row passes the first, but the
  // LEFT JOIN then leaves the code empty.
  if (tabelaSS_ <= 0 || codigoSS_.isEmpty()) {
    msgErro_ = QStringLiteral("O funcionário %1 não tem regime de Segurança Social definido.").arg(Identificacao());
    return false;
  }
  return true;
}
