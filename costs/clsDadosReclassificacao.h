#pragma once
// Employee data and slip numbers of the reclassified pay slips. Slip numbers
// come from the one counter of the year database (ConfigBase.NumUltRecibo),
// shared with the normal slips.
#include "platform/sys/Acessores.h"
#include "platform/sys/Money.h"

#include <QString>

class DbConnection;

class clsDadosReclassificacao {
public:
  clsDadosReclassificacao() { LimpaDados(); }

  int NumeroRecibo() const { return numeroRecibo_; }
  QV_MEMBRO(int, NumRec, numRec_)
  QV_MEMBRO(QString, DescCat, descCat_)
  QV_MEMBRO(QString, CodCat, codCat_)
  QV_MEMBRO(int, IdCat, idCat_)
  QV_MEMBRO(Money, ValTxAdicionalIRS, valTxAdicionalIRS_)
  QV_MEMBRO(int, TxAdicionalIRS, txAdicionalIRS_)
  QV_MEMBRO(QString, DescTabIRS, descTabIRS_)
  QV_MEMBRO(int, TabIRS, tabIRS_)
  QV_MEMBRO(int, FilhosIRS, filhosIRS_)
  QV_MEMBRO(int, TitulaIRS, titulaIRS_)
  QV_MEMBRO(QString, DescTabSS, descTabSS_)
  QV_MEMBRO(Money, TxSSPessoa, txSSPessoa_)
  QV_MEMBRO(Money, TxSSEmp, txSSEmp_)
  QV_MEMBRO(int, IdCentroAnalitico, idCentroAnalitico_)
  QV_MEMBRO(int, TabSS, tabSS_)
  QV_MEMBRO(Money, DiaSem, diaSem_)
  QV_MEMBRO(Money, HorasSem, horasSem_)
  QV_MEMBRO(Money, HorasDia, horasDia_)
  QV_MEMBRO(QString, MsgErro, msgErro_)
  DbConnection *AdoCn() const { return cn_; }
  void setAdoCn(DbConnection *cn) { cn_ = cn; }

  void LimpaDados();
  // Loads the employee and proposes the next slip number without taking it.
  bool ObterNumeroRecibo(int idPessoa, int numPeriodo);
  // The next slip number, not saved. False when the counter cannot be read.
  bool GeraNovoNumRecibo();
  // Takes the next slip number inside the caller's transaction: no other
  // workstation can receive it. False with MsgErro when the row is missing or
  // the database fails (the counter is then unchanged).
  bool ObterGravarNumeroRecibo();

private:
  int numeroRecibo_ = 0;
  int numRec_ = 0;
  QString descCat_, codCat_;
  int idCat_ = 0;
  Money valTxAdicionalIRS_;
  int txAdicionalIRS_ = -1;
  QString descTabIRS_;
  int tabIRS_ = 0, filhosIRS_ = 0, titulaIRS_ = 0;
  QString descTabSS_;
  Money txSSPessoa_, txSSEmp_;
  int idCentroAnalitico_ = 0, tabSS_ = 0;
  Money diaSem_, horasSem_, horasDia_;
  QString msgErro_;
  DbConnection *cn_ = nullptr;
};
