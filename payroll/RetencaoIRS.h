#pragma once
// The monthly IRS withholding of a pay: the table that fits the employee's
// situation in the edition in force for the month the pay refers to, its
// bracket line for the remuneration, and the formula
//   W = R x rate - parcela - dependants x per-dependant amount
// never negative and truncated to the euro below (CIRS art. 99.º-E n.º 1); the
// older tables give W = R x rate of the employee's number of dependants,
// truncated to the euro.
//
// The tables are read once (Carrega, a fixed handful of statements) into an
// index kept in memory, so that a pay run asks the database nothing per
// employee. A situation without a table is a failure that names the employee,
// never a withholding of zero.
#include "Fracao.h"
#include "platform/sys/Money.h"

#include <QDate>
#include <QHash>
#include <QString>
#include <QVector>

class DbConnection;
class clsDadosPessoa;

// What the withholding needs of the employee.
struct SituacaoIRS {
  QString funcionario; // how messages name the employee ("12 - Ana Sousa")
  bool casado = false;
  int titulares = 1;
  int dependentes = 0;
  int dependentesDeficientes = 0; // of the dependants, those with a disability of 60 % or more
  bool deficiente = false;
  bool pensionista = false;
  bool fArmadas = false;
  bool conjugeDeficiente = false;
  int idTabelaAntiga = 0; // Funcionario.IdTabIRS: the older table of the employee

  static SituacaoIRS de(const clsDadosPessoa &p);
};

struct ResultadoRetencaoIRS {
  bool ok = false;
  Money valor; // the withholding, whole euros
  Money bruto; // the same before the cut to the euro (never negative), to four decimals
  QString erro;
  QString codTabela, descTabela; // the table used
  int linha = 0;                 // its bracket line (1 = lowest)
};

class RetencaoIRS {
public:
  // Reads every edition of the year database's tables. `ano` is the working
  // year (the older tables' line mapping depends on it).
  bool Carrega(DbConnection &c, int ano, QString &erro);
  // The tables without their bracket lines, enough for TabelaDe (the same
  // choice of table as after Carrega); Calcula then refuses.
  bool CarregaCabecalhos(DbConnection &c, QString &erro);

  // The withholding on the monthly remuneration R of a pay of month `mes`;
  // `casas` are the working year's decimal places, to which a factor line's
  // deduction is rounded.
  ResultadoRetencaoIRS Calcula(const SituacaoIRS &s, Money remuneracao, const QDate &mes, int casas = 2) const;

  // The table the withholding of a pay of month `mes` would use (ok, codTabela
  // and descTabela), or the reason why there is none.
  // `quantas`, when given, receives how many tables of the edition in force fit the situation.
  ResultadoRetencaoIRS TabelaDe(const SituacaoIRS &s, const QDate &mes, int *quantas = nullptr) const;

  int NumTabelas() const { return int(tabelas_.size()); }

private:
  struct Linha {
    Money limite, taxa;
    Money abater, factor, porDependente;
    Money limiteFactor;
    bool temPorDependente = false;
    Money taxas[6]; // older tables: rate by number of dependants
  };
  struct Tabela {
    bool antiga = false;
    int id = 0, nTab = 0;
    QString cod, desc;
    int casado = 0, titulares = 0, dependentes = 0, pensionista = 0, deficiente = 0, fArmadas = 0;
    QDate ini, fim;
    QVector<Linha> linhas; // by limit
  };
  struct Edicao {
    QDate ini;
    QVector<int> tabelas; // indexes into tabelas_, in the order of choice
  };

  bool carrega(DbConnection &c, int ano, bool comLinhas, QString &erro);
  // carrega's steps: the lines of today's tables, the older tables' lines
  // (through the working year's mapping), the editions in their order.
  bool carregaLinhas(DbConnection &c, const QHash<int, QVector<int>> &porNTab, QString &erro);
  bool carregaLinhasAntigas(DbConnection &c, int ano, const QHash<int, int> &antigaPorId, QString &erro);
  void ordenaEdicoes();
  const Edicao *edicaoDoMes(const QDate &inicio, const QDate &fim) const;
  // `quantas`, when given, receives how many tables of the edition fit the situation.
  int escolheTabela(const Edicao &e, const SituacaoIRS &s, const QDate &inicio, const QDate &fim, QString &erro,
                    int *quantas = nullptr) const;
  int tabelaDoMes(const SituacaoIRS &s, const QDate &mes, QString &erro, int *quantas = nullptr) const;
  ResultadoRetencaoIRS aplica(const Tabela &t, const SituacaoIRS &s, Money r, int casas) const;

  QVector<Tabela> tabelas_;
  QVector<Edicao> edicoes_;          // latest first
  QHash<int, QString> codigoAntigo_; // TabelaIRS key -> code, every edition
  bool soCabecalhos_ = false;        // read by CarregaCabecalhos
};
