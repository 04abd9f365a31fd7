#pragma once
// The daily work plan of one employee in one processing period: one entry per
// day of the period with the cost centre of the morning and of the afternoon
// (the same one for a whole day), each with its colour mark, and what the day
// is besides (a weekend or company stop day, an absence, a holiday, overtime).
// The plan is edited in memory and saved in one transaction: every changed day
// has its plan lines (DiarioMov.TipoDiaMov 0) replaced, under the day's single
// Diario row; the overtime lines of the day are never touched.
//
// A plan can be changed only while its period is active and open and the
// employee's normal slip of the period is not processed or closed; a locked
// plan can still have its colour marks changed, which is written at once.
#include "platform/sys/Relogio.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class DbConnection;

namespace PlanoTrabalho {

// Part of the day a cost centre goes to.
enum class Parte { TodoDia = 0, Manha = 1, Tarde = 2 };

// Colour marks of a plan line: "FL", "s/ FL", "FL ?".
enum Marca { MarcaNormal = 0, MarcaVermelha = 1, MarcaAzul = 2 };

// What a day is waiting for at the save.
enum class Estado { Inalterado = 0, Afectado = 1, Limpo = 3 };

struct Meio {
  int idCCusto = 0; // 0: none
  QString codigo;
  int marca = MarcaNormal;
};

struct Dia {
  QDate data;
  bool paragem = false; // Saturday, Sunday or a company stop day
  bool falta = false;
  bool ferias = false;
  bool comPlano = false;    // had plan lines when read
  bool horasExtra = false;  // has overtime lines
  QString codigoHorasExtra; // the cost centre of its overtime
  int idDiario = 0;         // its Diario row; 0 when none
  Meio manha, tarde;
  Estado estado = Estado::Inalterado;
  // The two halves stand in different cost centres.
  bool varios() const { return manha.idCCusto != tarde.idCCusto; }
};

// The period's lock state as read with the plan.
struct Bloqueio {
  bool activo = false;
  bool aberto = false;
  bool recibo = false; // the employee's normal slip of the period is processed or closed
  bool editavel() const { return activo && aberto && !recibo; }
};

// "Recibo já processado e/ou Período Encerrado/Não Activo." and "Operação não permitida."
QString TextoBloqueado();

class Plano {
public:
  // Reads the plan of the employee in the period; false with a Portuguese message.
  bool carrega(DbConnection &cn, int idPessoa, int numPeriodo, QString &erro);

  int idPessoa() const { return idPessoa_; }
  int numPeriodo() const { return numPeriodo_; }
  QDate inicio() const { return inicio_; }
  QDate fim() const { return fim_; }
  // The employee's own cost centre (proposed to the commands); 0 when none.
  int idCCustoFuncionario() const { return ccFuncionario_; }
  const Bloqueio &bloqueio() const { return bloqueio_; }
  const QList<Dia> &dias() const { return dias_; }
  // Days changed since the plan was read.
  bool alterado() const { return alterado_; }

  // The commands. Each refuses a locked plan (TextoBloqueado()) and a date
  // outside the period, and changes nothing then; false with erro.
  bool afecta(const QDate &dia, Parte parte, int idCCusto, const QString &codigo, int marca, QString &erro);
  bool limpa(const QDate &dia, QString &erro);
  // Fills the empty halves of every working day (not a stop day) of the period.
  bool completa(int idCCusto, const QString &codigo, int marca, QString &erro);
  bool limpaPeriodo(QString &erro);
  // The mark of every planned half of the working days (editable plans).
  bool modificaCores(int marca, QString &erro);
  // The morning's cost centre typed in place in the day grid.
  bool editaManha(const QDate &dia, int idCCusto, const QString &codigo, QString &erro);

  // Saves the changed days in one transaction; the lock is read again inside
  // it. On failure everything is rolled back and the plan stays as changed.
  // progresso, when given, is told each day of the period as it is reached.
  // New rows are stamped with the clock's day.
  bool grava(DbConnection &cn, const QString &utilizador, QString &erro,
             const std::function<void(int dia, int dias)> &progresso, const Relogio &relogio);
  // On a locked plan: every line of the employee in the period gets the mark
  // at once. False with erro ("FALHA AO ACTUALIZAR MARCAS DE COR") and, when
  // asked for, the database's words in causa.
  bool gravaMarcasBloqueado(DbConnection &cn, int marca, QString &erro, QString *causa = nullptr);

private:
  bool podeEditar(QString &erro) const;
  Dia *dia(const QDate &d, QString &erro);
  static bool leBloqueio(DbConnection &cn, int idPessoa, int numPeriodo, Bloqueio &b, QDate &inicio, QDate &fim,
                         QString &erro);

  int idPessoa_ = 0;
  int numPeriodo_ = 0;
  int ccFuncionario_ = 0;
  QDate inicio_, fim_;
  Bloqueio bloqueio_;
  QList<Dia> dias_;
  bool alterado_ = false;
};

} // namespace PlanoTrabalho
