#pragma once
// The days of the month calendar of holidays: the processing year's days as
// recorded (company-calendar days, an employee's holidays and absences, or
// his holiday-plan days), the marks and unmarks of a click in each use, how
// each day is drawn, and the saves of one employee's holidays, one
// employee's plan and the company calendar. Each save replaces the rows of
// every changed day in one transaction; a failing statement rolls the whole
// marking back. Nothing here shows a window.
#include "platform/sys/Money.h"
#include "platform/sys/Relogio.h"

#include <QDate>
#include <QString>
#include <QVector>
#include <functional>

class clsFalta;
class clsPeriodo;
class DbConnection;

class CalendarioFerias {
public:
  // The use: holidays (Ferias), holiday plan (PlanoFerias), company calendar (CalendarioEmpresa).
  enum Modo { Ferias = 0, Plano = 1, Empresa = 2 };
  enum class Cor { Varios, NovaParagem, Paragem, Falta, BloqFimSemana, BloqDia, FimSemana, Dia, Novas, Ferias, Fora };

  struct Dia {
    QDate data;
    int numFaltas = 0, numFerias = 0;
    bool alterado = false, paragem = false, novaParagem = false, fimSemana = false, bloqueado = false, todoDia = false;
    QString descricao, sigla;
  };
  struct Aspecto {
    QString legenda, dica;
    Cor cor = Cor::Dia;
  };
  // What "&Gravar" writes in holiday mode for every marked day.
  struct DadosFerias {
    bool todoDia = true;
    Money horas;
    int anoReferente = 0, anoProcessamento = 0;
  };

  // `relogio` gives the day the saves stamp in Registo and ControloData (it must outlive the calendar).
  CalendarioFerias(DbConnection &cn, clsPeriodo &periodo, clsFalta &pessoa, int modo, const Relogio &relogio);

  int Modo() const { return modo_; }
  bool ComPessoa() const;
  // Changes on locked days are allowed (plan mode, or a supervisor's choice).
  bool SemControlo = false;

  // The year's limits (the first period's start, the last period's end).
  QDate Inferior() const { return inferior_; }
  QDate Superior() const { return superior_; }
  bool LeLimites();
  // Reads the recorded days again; every unsaved mark is dropped.
  bool Carrega();
  int Contador() const { return contador_; }

  // The record of a date, appended when missing (locked as given).
  Dia &DiaDe(const QDate &d, bool bloqueado = false);
  const Dia *Procura(const QDate &d) const;
  // A click on the day: true when it changed.
  bool Clica(const QDate &d, bool bloqueado);
  // How a day is drawn; `numero` is the day number the cell shows.
  Aspecto AspectoDia(const Dia &d, const QString &numero) const;
  bool Alterado() const;
  // Days marked since the last load (the group saves write these).
  QVector<QDate> DiasMarcados() const;

  // The save of the use with an employee or of the company calendar; false
  // with Mensagem (and Titulo) when refused or failed: nothing written.
  bool Grava(const DadosFerias &f, const QString &utilizador, int anoTrabalho);
  QString Mensagem() const { return mensagem_; }
  QString Titulo() const { return titulo_; }
  // The kind of its message: 4 a stop; 1 the information of a plan text that could not be made.
  int TipoMensagem() const { return tipoMensagem_; }

private:
  bool gravaFerias(const DadosFerias &f, const QString &utilizador);
  bool gravaPlano(const QString &utilizador, int anoTrabalho);
  bool gravaCalendario(const QString &utilizador);
  bool gravaDias(const QString &titulo, const std::function<QString(const QVector<QDate> &alterados)> &escreve);
  QString substituiDias(const QString &tabela, const QString &coluna, const QVector<QDate> &alterados,
                        const std::function<bool(const QDate &)> &insere);
  bool recusa(const QString &texto, const QString &titulo);
  QString bloqueioNaGravacao(const QVector<QDate> &dias);

  DbConnection &cn_;
  clsPeriodo &periodo_;
  clsFalta &pessoa_;
  int modo_;
  const Relogio *relogio_;
  QDate inferior_, superior_;
  QVector<Dia> dias_;
  int contador_ = 0;
  QString mensagem_, titulo_;
  int tipoMensagem_ = 4;
};
