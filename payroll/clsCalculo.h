#pragma once
// The one calculation context through which every pay line is valued: the
// employee's pay amounts and working time, the period's day and hour figures,
// the line inputs taken from the pay code, and the line-value formula.
#include "Fracao.h"
#include "LeituraColunas.h"
#include "platform/sys/Acessores.h"
#include "platform/sys/Money.h"

#include <QString>

class DbConnection;
class clsDadosPessoa;
class clsProcessaDiasHoras;

class clsCalculo {
public:
  QV_MEMBRO(bool, UnidadeDias, unidadeDias_)
  QV_MEMBRO(bool, ReferenciaDias, referenciaDias_)
  QV_MEMBRO(Money, Coeficiente, coeficiente_)
  // The line's results are exact: each caller rounds what it keeps.
  QV_MEMBRO_REF(Fracao, ValorFinal, valorFinal_)
  QV_MEMBRO(bool, UnidadeHoras, unidadeHoras_)
  QV_MEMBRO(int, UnidadeFactor, unidadeFactor_)
  QV_MEMBRO(int, UnidadeDivisor, unidadeDivisor_)
  QV_MEMBRO(int, UnidadeBase, unidadeBase_)
  QV_MEMBRO(bool, ReferenciaHoras, referenciaHoras_)
  QV_MEMBRO_REF(Fracao, ValorUnitario, valorUnitario_)
  QV_MEMBRO(Money, DiasSemana, diasSemana_)
  QV_MEMBRO(Money, DiasMes, diasMes_)
  QV_MEMBRO(Money, HorasMes, horasMes_)
  QV_MEMBRO(Money, HorasSemana, horasSemana_)
  QV_MEMBRO(Money, HorasDia, horasDia_)
  QV_MEMBRO(Money, NumeroHoras, numeroHoras_)
  QV_MEMBRO(Money, NumeroDias, numeroDias_)
  QV_MEMBRO_REF(Fracao, Quantidade, quantidade_)
  QV_MEMBRO(Money, DivisorFixo, divisorFixo_)
  QV_MEMBRO(Money, ValorFixo, valorFixo_)
  QV_MEMBRO(Money, DiasAJCE, diasAJCE_)
  QV_MEMBRO(Money, DiasAJCP, diasAJCP_)
  QV_MEMBRO(Money, DiasUteisCompletos, diasUteisCompletos_)
  QV_MEMBRO(Money, DiasSubRefeicao, diasSubRefeicao_)
  QV_MEMBRO(Money, HorasMensais, horasMensais_)
  QV_MEMBRO(Money, DiasMensais, diasMensais_)
  QV_MEMBRO(Money, HorasFerias, horasFerias_)
  QV_MEMBRO(Money, DiasFerias, diasFerias_)
  QV_MEMBRO(Money, HorasUteisTrabalhadas, horasUteisTrabalhadas_)
  QV_MEMBRO(Money, HorasUteisPagar, horasUteisPagar_)
  QV_MEMBRO(Money, HorasUteisPeriodo, horasUteisPeriodo_)
  QV_MEMBRO(Money, DiasUteisTrabalhados, diasUteisTrabalhados_)
  QV_MEMBRO(Money, DiasUteisPagar, diasUteisPagar_)
  QV_MEMBRO(Money, DiasUteisPeriodo, diasUteisPeriodo_)
  QV_MEMBRO(Money, DescontoHora, descontoHora_)
  QV_MEMBRO(Money, AJCE, ajce_)
  QV_MEMBRO(Money, AJCP, ajcp_)
  QV_MEMBRO(Money, IHT, iht_)
  QV_MEMBRO(Money, DiuturnidadesValor, diuturnidadesValor_)
  QV_MEMBRO(Money, DiuturnidadesNumero, diuturnidadesNumero_)
  QV_MEMBRO(Money, SubsidioTurno, subsidioTurno_)
  QV_MEMBRO(Money, SubsidioRefeicao, subsidioRefeicao_)
  QV_MEMBRO(Money, VencimentoHora, vencimentoHora_)
  QV_MEMBRO(Money, VencimentoDiario, vencimentoDiario_)
  QV_MEMBRO(Money, VencimentoBase, vencimentoBase_)
  // Who the loaded figures belong to, for messages.
  QV_MEMBRO(QString, Origem, origem_)
  Money SubNatalFeriasRef() const { return subNatalFeriasRef_; }
  void setSubNatalFeriasRef(Money v) { subNatalFeriasRef_ = v; }

  bool CarregaGerarRecibo(const clsDadosPessoa &pessoa, const clsProcessaDiasHoras &horas);
  // True when both the slip row and its hours row were found. A database
  // failure also gives false, with MsgErro.
  bool CarregaProcessarRecibo(int idRecibo, DbConnection &cn);
  // Values one line. True when it was valued and its base value is above 0.
  // A division by zero, or a figure beyond what an amount holds, stops it:
  // false, ErroCalculo() true and MsgErro naming the employee and what failed.
  bool CalculaRemuneracao();
  bool ErroCalculo() const { return erroCalculo_; }
  QString MsgErro() const { return msgErro_; }

private:
  // The formula's steps: the base value, the divisor, the quantity.
  bool valorBase(const Fracao &constante, const Fracao &ihtValor, Fracao &B);
  bool horaConstante(const Fracao &constante, Fracao &H);
  bool divisor(Fracao &D);
  bool factor(Fracao &Q);
  bool emDiasDeTrabalho(Money horas, Fracao &Q);
  bool falhaDivisao(const QString &oQue);
  bool falhaFracao(const Fracao &f);
  static const QStringList &colunasRecibo();
  static const QStringList &colunasHorasRecibo();

  Money subNatalFeriasRef_;
  bool unidadeDias_ = false, referenciaDias_ = false;
  Money coeficiente_;
  Fracao valorFinal_, valorUnitario_, quantidade_;
  bool unidadeHoras_ = false;
  int unidadeFactor_ = 0, unidadeDivisor_ = 0, unidadeBase_ = 0;
  bool referenciaHoras_ = false;
  Money diasSemana_, diasMes_, horasMes_, horasSemana_, horasDia_, numeroHoras_, numeroDias_, divisorFixo_, valorFixo_,
      diasAJCE_, diasAJCP_, diasUteisCompletos_, diasSubRefeicao_, horasMensais_, diasMensais_, horasFerias_,
      diasFerias_, horasUteisTrabalhadas_, horasUteisPagar_, horasUteisPeriodo_, diasUteisTrabalhados_, diasUteisPagar_,
      diasUteisPeriodo_, descontoHora_, ajce_, ajcp_, iht_, diuturnidadesValor_, diuturnidadesNumero_, subsidioTurno_,
      subsidioRefeicao_, vencimentoHora_, vencimentoDiario_, vencimentoBase_;
  QString origem_;
  bool erroCalculo_ = false;
  QString msgErro_;
  // Where the slip's columns are, found once for all the slips processed.
  LeituraColunas recibo_{colunasRecibo()};
  LeituraColunas horasRecibo_{colunasHorasRecibo()};
};
