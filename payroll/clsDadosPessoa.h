#pragma once
// The pay data of one employee as the payroll reads it: salaries and
// allowances, working days and hours, IRS and Segurança Social situation, bank
// accounts and classification ids. Loaded by employee id; read only.
#include "LeituraColunas.h"
#include "platform/sys/Acessores.h"
#include "platform/sys/Money.h"

#include <QList>
#include <QString>
#include <array>
#include <vector>

class DbConnection;
struct PayrollContext;

class clsDadosPessoa {
public:
  explicit clsDadosPessoa(const PayrollContext &ctx);

  int FilhosDeficientes() const { return filhosDeficientes_; }
  bool ConjugeDeficiente() const { return conjugeDeficiente_; }
  bool Deficiente() const { return deficiente_; }
  bool Casado() const { return casado_; }
  bool FArmadas() const { return fArmadas_; }
  bool Pensionista() const { return pensionista_; }
  // Classification ids 0..11 (category, contract, employee type, establishment,
  // section, profession, analytic centre, professional situation, own cost
  // centre, schedule, the contract's cost centre, premium class). An index
  // outside 0..11 throws std::out_of_range.
  int IDNaFicha(int indice) const { return idNaFicha_.at(size_t(indice)); }
  void setIDNaFicha(int indice, int v) { idNaFicha_.at(size_t(indice)) = v; }

  QV_MEMBRO(Money, DiasMes, diasMes_)
  QV_MEMBRO(Money, HorasMes, horasMes_)
  QV_MEMBRO(int, ContaB, contaB_)
  QV_MEMBRO(int, ContaCRef, contaCRef_)
  QV_MEMBRO(int, TabelaSS, tabelaSS_)
  QV_MEMBRO(int, CentroAnalitico, centroAnalitico_)
  QV_MEMBRO(QString, CODIGOSS, codigoSS_)
  QV_MEMBRO(QString, NomeTabSS, nomeTabSS_)
  QV_MEMBRO(QString, NomeTabIRS, nomeTabIRS_)
  QV_MEMBRO(int, NatalFerias, natalFerias_)
  QV_MEMBRO(Money, HorasDia, horasDia_)
  QV_MEMBRO(int, MarcaDiuturnidades, marcaDiuturnidades_)
  QV_MEMBRO(int, MarcaIHT, marcaIHT_)
  QV_MEMBRO(int, MarcaSubRefeicao, marcaSubRefeicao_)
  QV_MEMBRO(int, MarcaSubTurno, marcaSubTurno_)
  QV_MEMBRO(int, MarcaAJCPais, marcaAJCPais_)
  QV_MEMBRO(int, MarcaAJCEstrangeiro, marcaAJCEstrangeiro_)
  QV_MEMBRO(int, MarcaVencBase, marcaVencBase_)
  QV_MEMBRO(Money, ValTaxaFixaIRS, valTaxaFixaIRS_)
  QV_MEMBRO(int, TaxaFixaIRS, taxaFixaIRS_)
  QV_MEMBRO(int, TabelaIRS, tabelaIRS_)
  QV_MEMBRO(int, FilhosIRS, filhosIRS_)
  QV_MEMBRO(int, TitularesIRS, titularesIRS_)
  QV_MEMBRO(Money, TaxaSSEmpresa, taxaSSEmpresa_)
  QV_MEMBRO(Money, TAXASS, taxaSS_)
  QV_MEMBRO(Money, DescontoHora, descontoHora_)
  QV_MEMBRO(Money, AjCEstrangeiro, ajcEstrangeiro_)
  QV_MEMBRO(Money, AJCPais, ajcPais_)
  QV_MEMBRO(Money, DiaSemana, diaSemana_)
  QV_MEMBRO(Money, HorasSemana, horasSemana_)
  QV_MEMBRO(Money, IHT, iht_)
  QV_MEMBRO(Money, ValorDiuturnidade, valorDiuturnidade_)
  QV_MEMBRO(Money, NumDiuturnidades, numDiuturnidades_)
  QV_MEMBRO(Money, SubRefeicao, subRefeicao_)
  QV_MEMBRO(Money, SubTurno, subTurno_)
  QV_MEMBRO(Money, VencMinExtra, vencMinExtra_)
  QV_MEMBRO(Money, VencimentoHora, vencimentoHora_)
  QV_MEMBRO(Money, VencimentoDiario, vencimentoDiario_)
  QV_MEMBRO(Money, VencimentoBase, vencimentoBase_)
  // The reference value of the Christmas and holiday subsidies (SNSFPessoa;
  // 0 when the year database has no such column).
  QV_MEMBRO(Money, SubNatalFeriasRef, subNatalFeriasRef_)
  QV_MEMBRO(QString, nome, nome_)
  QV_MEMBRO(QString, Numero, numero_)
  QV_MEMBRO(int, myPessoa, myPessoa_)
  QV_MEMBRO(QString, MsgErro, msgErro_)
  DbConnection *AdoCn() const { return cn_; }
  void setAdoCn(DbConnection *cn) { cn_ = cn; }

  void LimpaDados();
  // True when the employee exists. False with MsgErro when it does not or
  // when the database fails; the object is then cleared.
  bool CarregaDadosPessoa(int idPessoa);
  // The pay data of many employees read with one statement, for a run: every
  // employee of the year database when idsPessoas is empty, otherwise those
  // ids (an id with no employee is left out). Each object is what
  // CarregaDadosPessoa would load for its id (myPessoa set, AdoCn that of
  // ctx), the list ordered by IdPessoa. False with erro, and the list empty,
  // when the database fails.
  // With `impressoes`, each keeps its row's fingerprint (Impressao).
  static bool CarregaDadosPessoas(const PayrollContext &ctx, const QList<int> &idsPessoas,
                                  std::vector<clsDadosPessoa> &pessoas, QString &erro, bool impressoes = false);
  // On PostgreSQL, a fingerprint of the row CarregaDadosPessoas read with
  // `impressoes` (every value as the server sent it, the joined tables'
  // included; never 0): a run that reads an employee twice tells a row
  // changed at another workstation between the two reads. 0 otherwise (and on
  // SQLite, where a run's transaction keeps every other writer out).
  quint64 Impressao() const { return impressao_; }
  // "12 - Ana Silva": how messages name the loaded employee.
  QString Identificacao() const;
  // Whether the loaded employee can be processed: a contract type and a
  // Segurança Social regime are required. False with MsgErro naming the employee.
  bool ValidaParaProcessamento();

private:
  // Fills the fields from the current row of a query of the employees (the
  // columns already resolved): a QSqlQuery or a LeituraDireta.
  template <class Linha> void leLinha(const Linha &q);
  // The first column the load reads that the result lacks; empty when none does.
  QString colunaEmFalta() const;

  int filhosDeficientes_ = 0;
  bool conjugeDeficiente_ = false;
  bool deficiente_ = false;
  bool casado_ = false;
  bool fArmadas_ = false;
  bool pensionista_ = false;
  std::array<int, 12> idNaFicha_{};
  Money diasMes_, horasMes_;
  int contaB_ = 0, contaCRef_ = 0, tabelaSS_ = 0, centroAnalitico_ = 0;
  QString codigoSS_, nomeTabSS_, nomeTabIRS_;
  int natalFerias_ = 0;
  Money horasDia_;
  int marcaDiuturnidades_ = 0, marcaIHT_ = 0, marcaSubRefeicao_ = 0, marcaSubTurno_ = 0, marcaAJCPais_ = 0,
      marcaAJCEstrangeiro_ = 0, marcaVencBase_ = 0;
  Money valTaxaFixaIRS_;
  int taxaFixaIRS_ = 0, tabelaIRS_ = 0, filhosIRS_ = 0, titularesIRS_ = 0;
  Money taxaSSEmpresa_, taxaSS_, descontoHora_, ajcEstrangeiro_, ajcPais_, diaSemana_, horasSemana_, iht_,
      valorDiuturnidade_, numDiuturnidades_, subRefeicao_, subTurno_, vencMinExtra_, vencimentoHora_, vencimentoDiario_,
      vencimentoBase_, subNatalFeriasRef_;
  QString nome_, numero_;
  int myPessoa_ = 0;
  quint64 impressao_ = 0;
  QString msgErro_;
  const PayrollContext *ctx_;
  DbConnection *cn_;
  // Where the columns of the employee's row are, found once for all the
  // employees a run loads.
  LeituraColunas colunas_;
};
