#pragma once
// One pay code with the fields that valuing a line needs, and an employee's
// standing value for it.
#include "platform/sys/Acessores.h"
#include "platform/sys/Money.h"

#include <QString>

class DbConnection;

class ClsRemuneracao {
public:
  QV_MEMBRO(bool, ExisteNaFicha, existeNaFicha_)
  QV_MEMBRO(bool, Existe, existe_)
  QV_MEMBRO(bool, Falhou, falhou_)
  QV_MEMBRO(QString, Mensagem, mensagem_)
  QV_MEMBRO(int, Tipo, tipo_)
  QV_MEMBRO(int, ID, id_)
  QV_MEMBRO(QString, DESCRICAO, descricao_)
  QV_MEMBRO(QString, Codigo, codigo_)
  QV_MEMBRO(Money, ValorRemuneracao, valorRemuneracao_)
  QV_MEMBRO(int, NotEditValUnit, notEditValUnit_)
  QV_MEMBRO(Money, DivisorFixo, divisorFixo_)
  QV_MEMBRO(int, UnidadeFactor, unidadeFactor_)
  QV_MEMBRO(int, UnidadeDivisor, unidadeDivisor_)
  QV_MEMBRO(int, UnidadeBase, unidadeBase_)
  QV_MEMBRO(Money, Coeficiente, coeficiente_)
  DbConnection *AdoCn() const { return cn_; }
  void setAdoCn(DbConnection *cn) { cn_ = cn; }

  bool LoadInfoID(int idCodRem) { return LoadInfo(idCodRem, QString(), 1); }
  bool LoadInfoCod(const QString &codigo) { return LoadInfo(0, codigo, 0); }
  // Mode 1 by id, any other by code text. True when the code was found.
  bool LoadInfo(int idCodRem, const QString &codigo, int modo);
  // The employee's standing value for the loaded code; 0 when there is none.
  // A database failure is not caught here: it reaches the caller as a
  // std::runtime_error carrying the database's text (Falhou and Mensagem
  // speak of the loads only).
  Money ValorRemuneracaoNaFicha(int idPessoa);

private:
  bool existeNaFicha_ = false, existe_ = false, falhou_ = false;
  QString mensagem_;
  int tipo_ = 0, id_ = 0;
  QString descricao_, codigo_;
  Money valorRemuneracao_;
  int notEditValUnit_ = 0;
  Money divisorFixo_;
  int unidadeFactor_ = 0, unidadeDivisor_ = 0, unidadeBase_ = 0;
  Money coeficiente_;
  DbConnection *cn_ = nullptr;
};
