#include "clsDadosPessoa.h"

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

clsDadosPessoa::clsDadosPessoa(const PayrollContext &ctx) : ctx_(&ctx), cn_(ctx.AdoCn), colunas_(nomesColunas()) {}

void clsDadosPessoa::LimpaDados() {
  const int id = myPessoa_;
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
  if (numero_.isEmpty() && nome_.isEmpty())
    return QStringLiteral("com o id %1").arg(myPessoa_);
  return numero_ + QStringLiteral(" - ") + nome_;
}

namespace {
// The employee's row (`colunas` of it) with its IRS table, Segurança Social
// regime and the contract's cost centre; `filtro` restricts PESSOA.
QString consultaPessoas(const QString &filtro, const QString &colunas = QStringLiteral("PESSOA.*")) {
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

bool clsDadosPessoa::CarregaDadosPessoa(int idPessoa) {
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
  colunas_.resolve(q);
  if (!q.next()) {
    msgErro_ = QStringLiteral("Não existe o funcionário com o id %1.").arg(idPessoa);
    return false;
  }
  leLinha(q);
  return true;
}

bool clsDadosPessoa::CarregaDadosPessoas(const PayrollContext &ctx, const QList<int> &idsPessoas,
                                         std::vector<clsDadosPessoa> &pessoas, QString &erro) {
  pessoas.clear();
  erro.clear();
  DbConnection *cn = ctx.AdoCn;
  if (!cn) {
    erro = QStringLiteral("Sem ligação à base de dados do ano.");
    return false;
  }
  // The ids as a list of numbers written here, from integers.
  QString filtro;
  if (!idsPessoas.isEmpty()) {
    QList<int> ids = idsPessoas;
    std::sort(ids.begin(), ids.end());
    ids.erase(std::unique(ids.begin(), ids.end()), ids.end());
    QStringList t;
    t.reserve(ids.size());
    for (int id : ids)
      t << QString::number(id);
    filtro = QStringLiteral(" WHERE PESSOA.IdPessoa IN (%1)").arg(t.join(QLatin1Char(',')));
  }
  // Of the employee's row only the columns read, of those the year database
  // has: a run reads every employee.
  QString colunas = QStringLiteral("PESSOA.*");
  const QStringList existentes = cn->columns(QStringLiteral("Funcionario"));
  if (!existentes.isEmpty()) {
    QStringList lidas;
    for (const QString &nome : existentes)
      if (nomesColunas().contains(nome, Qt::CaseInsensitive))
        lidas << QStringLiteral("PESSOA.") + nome;
    colunas = lidas.join(QStringLiteral(", "));
  }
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
  clsDadosPessoa modelo(ctx);
  modelo.colunas_.resolve(q);
  pessoas.reserve(size_t(idsPessoas.isEmpty() ? 256 : idsPessoas.size()));
  while (q.next()) {
    pessoas.push_back(modelo);
    clsDadosPessoa &p = pessoas.back();
    p.myPessoa_ = inteiro(p.colunas_.valor(q, IdPessoa));
    p.leLinha(q);
  }
  if (!q.ok()) {
    pessoas.clear();
    erro = QStringLiteral("Falha ao ler os dados dos funcionários: %1").arg(q.erro());
    return false;
  }
  return true;
}

template <class Linha> void clsDadosPessoa::leLinha(const Linha &q) {
  auto c = [this, &q](Coluna k) { return colunas_.valor(q, k); };
  numero_ = texto(c(NumPessoa));
  nome_ = texto(c(NomePessoa));
  vencimentoBase_ = decimal(c(VencBasePessoa));
  vencimentoDiario_ = decimal(c(VencDiarioPessoa));
  vencimentoHora_ = decimal(c(VencHoraPessoa));
  vencMinExtra_ = decimal(c(MinHEPessoa));
  subTurno_ = decimal(c(SubsTurnoPessoa));
  subRefeicao_ = decimal(c(ValorRefeicaoPessoa));
  numDiuturnidades_ = decimal(c(NumDiuturPessoa));
  valorDiuturnidade_ = decimal(c(ValorDiuturPessoa));
  iht_ = decimal(c(IHTPessoa));
  horasSemana_ = decimal(c(HorasSemanaPessoa));
  diaSemana_ = decimal(c(DiaSemanaPessoa));
  ajcPais_ = decimal(c(ValorAjuCustoPais));
  ajcEstrangeiro_ = decimal(c(ValorAjuCustoEstrang));
  descontoHora_ = decimal(c(DescontoHoraPessoa));
  codigoSS_ = texto(c(CodSegSocial));
  nomeTabSS_ = texto(c(DescSegSocial));
  taxaSS_ = decimal(c(TxFuncSegSocial));
  taxaSSEmpresa_ = decimal(c(TxEmpresaSegSocial));
  tabelaSS_ = inteiro(c(IdSegSocial));
  tabelaIRS_ = inteiro(c(IdTabIRS));
  nomeTabIRS_ = texto(c(DescTabIRS));
  taxaFixaIRS_ = inteiro(c(TemTxFixaIRSPessoa));
  valTaxaFixaIRS_ = decimal(c(ValTxFixaIRSPessoa));
  titularesIRS_ = inteiroDecimal(c(TitulaIRSPessoa));
  filhosIRS_ = inteiroDecimal(c(FilhosIRSPessoa));
  marcaVencBase_ = inteiro(c(MarcaRegVB));
  marcaAJCEstrangeiro_ = inteiro(c(MarcaRegAJCE));
  marcaAJCPais_ = inteiro(c(MarcaRegAJCP));
  marcaSubTurno_ = inteiro(c(MarcaRegST));
  marcaSubRefeicao_ = inteiro(c(MarcaRegSR));
  marcaIHT_ = inteiro(c(MarcaRegIHT));
  marcaDiuturnidades_ = inteiro(c(MarcaRegDIU));
  horasDia_ = decimal(c(HoraDiaPessoa));
  natalFerias_ = inteiro(c(NatalFeriasPessoa));
  centroAnalitico_ = inteiro(c(IdCentroAnalitico));
  horasMes_ = simples(c(HorasMesPessoa));
  diasMes_ = simples(c(DiasMensaisFunc));
  subNatalFeriasRef_ = decimal(c(SNSFPessoa));
  contaB_ = inteiro(c(IdContaB));
  contaCRef_ = inteiro(c(IdContaRef));
  if (contaCRef_ < 1)
    contaCRef_ = contaB_;
  const Coluna ids[12] = {IdCategoria,       IdContrato,     IdTipoFunc, IdEstabelecimento, IdSeccao, IdProfissao,
                          IdCentroAnalitico, IdSituacaoProf, IdCCusto,   IdHorario,         CustoID,  IdClasseF};
  for (size_t i = 0; i < 12; ++i)
    idNaFicha_[i] = inteiro(c(ids[i]));
  if (ctx_->Ano() >= 2023) {
    pensionista_ = inteiro(c(PenPessoa)) == 1;
    casado_ = inteiro(c(CasPessoa)) == 1;
    deficiente_ = inteiro(c(DefPessoa)) == 1;
    fArmadas_ = inteiro(c(FAPessoa)) == 1;
    conjugeDeficiente_ = inteiro(c(CDefPessoa)) == 1;
    filhosDeficientes_ = inteiro(c(FilhosDefPessoa));
  }
}

bool clsDadosPessoa::ValidaParaProcessamento() {
  if (idNaFicha_[1] <= 0) {
    msgErro_ = QStringLiteral("O funcionário %1 não tem tipo de contrato definido.").arg(Identificacao());
    return false;
  }
  if (tabelaSS_ <= 0 || codigoSS_.isEmpty()) {
    msgErro_ = QStringLiteral("O funcionário %1 não tem regime de Segurança Social definido.").arg(Identificacao());
    return false;
  }
  return true;
}
