#pragma once
// An employee's holiday plan as one line of runs of consecutive days ("3 a 14
// ago, 22 dez"), built from the plan dates of PlanoFerias, stored in the
// employee's Funcionario.PlFeriasPessoa and returned. The holiday-plan windows
// call it inside their own transaction after writing the plan dates and roll
// back when it fails.
#include <QDate>
#include <QString>

class DbConnection;

class clsPlanoferias {
public:
  bool Erro() const { return erro_; }
  QString Mensagem() const { return mensagem_; }
  QString DESCRICAO() const { return descricao_; }
  void setDESCRICAO(const QString &v) { descricao_ = v; }
  qint32 PessoaID() const { return pessoaId_; }
  void setPessoaID(qint32 v) { pessoaId_ = v; }
  DbConnection *AdoCn() const { return cn_; }
  void setAdoCn(DbConnection *cn) { cn_ = cn; }
  // The day an empty plan date stands for: the caller's today.
  void setHoje(const QDate &d) { hoje_ = d; }

  // Builds, stores and returns the plan text of the employee; the working
  // year decides where the year is written. Empty with Erro on failure.
  QString Calcula(qint32 pessoa, int ano);

  // The text of one run of days from `primeiro` to `ultimo`.
  static QString TextoIntervalo(const QDate &primeiro, const QDate &ultimo, int ano);

private:
  bool erro_ = false;
  QString mensagem_;
  QString descricao_;
  qint32 pessoaId_ = 0;
  DbConnection *cn_ = nullptr;
  QDate hoje_;
};
