#pragma once
// The absence marking of one employee over one processing period, day by
// day: the calendar of the period's months (six weeks of seven days a month,
// Sunday first; two months, or three when the period reaches a third), each
// cell with its company-calendar day, holiday and absence as loaded; marking
// and unmarking days with the absence described by the context's template,
// editing one day's absence, marking or unmarking the whole period; and the
// saving of every change into Faltas in one transaction.
//
// The marking window draws it; nothing reaches the database before Grava().
#include "platform/sys/Money.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <QVector>
#include <functional>

class clsFalta;
class clsPeriodo;
class DbConnection;

struct DiaMarcacao {
  bool noPeriodo = false;
  bool fimSemana = false;
  int numFaltas = 0;
  bool gravar = false;
  bool alterado = false;
  bool diaEmpresa = false;
  bool ferias = false;
  bool marcado = false;
  QString descEmpresa, siglaEmpresa;
  qint32 idFalta = 0;
  qint32 idTipoFalta = 0;
  qint32 idBalanco = 0;
  QString descTipo;
  Money horas;
  int perdeRefeicao = 0;
  int justificada = 0;
  int desconta = 0;
  int duracao = 0;
  QString horaInicio;
  QString obs;
  // The day's absences as loaded, one text a row (its id and every column the
  // calendar shows or writes back), in id order: what the save finds again.
  QStringList lidas;
  QDate data;
  QString dataTexto;
  int diaMes = 0; // the day of the month laid out in the cell (0: none)
};

class MarcacaoFaltas {
public:
  // The colour sample a cell is drawn with.
  enum class Cor { Dia, FimSemana, Falta, Nova, Ferias, Paragem, Varios, Fora };
  struct Aspecto {
    QString legenda, dica;
    Cor cor = Cor::Fora;
  };

  MarcacaoFaltas(DbConnection &cn, clsPeriodo &periodo, clsFalta &falta);

  // Lays out the months of the period and loads its company-calendar days,
  // the employee's holidays and absences; every unsaved change is dropped.
  // False with Mensagem when the database cannot be read.
  // The progress of the load: the maximum grows by `mais` and the value by
  // `passos` (the cells first, then one step for each date laid out and each row read).
  using Progresso = std::function<void(int mais, int passos)>;
  bool Carrega(const Progresso &progresso = {});

  int NumMeses() const { return meses_; }
  int NumCelulas() const { return 42 * meses_; }
  // The first day of the month of a block (0, 1 or 2).
  QDate Mes(int bloco) const { return primeiroMes_.addMonths(bloco); }
  const DiaMarcacao &Dia(int i) const { return dias_.at(i); }
  // The cell of a date of the period; -1 when none.
  int IndiceDia(const QDate &d) const;
  Aspecto AspectoDia(int i) const;

  // The period can be changed: active, open, and no processed or closed
  // normal slip of the employee.
  bool PodeEditar() const;
  bool Alterado() const { return alterado_; }

  // Toggles the mark of a day (a day with a holiday is not marked); false
  // when nothing changed.
  bool MarcaDia(int i);
  // The same by date; a date outside the period, or a period that cannot be
  // changed, is refused with Mensagem naming the day.
  bool MarcaData(const QDate &d);
  // Puts a day's absence as edited in the panel (type, class, flags, kind,
  // hours, start and observations of `valores`); false with Mensagem when no
  // absence type is given.
  bool RegistaFalta(int i, const DiaMarcacao &valores);
  // Every day of the period without a holiday marked with the template, or
  // every day unmarked.
  void MarcaPeriodo();
  void DesmarcaPeriodo();

  // Writes the changes in one transaction on the connection: the loaded
  // absences of each changed day deleted, the day's absence inserted when it
  // is marked. Refused, nothing written, with Mensagem naming the first
  // changed day, when the period can no longer be changed, and with the
  // absence card's text when a changed day (marked,
  // unmarked or edited) no longer holds the absences it was loaded with: one
  // was added, changed or taken away by another workstation since (the
  // employee is taken first, as the card's save takes him, and every changed
  // day read again inside the save); a failing statement rolls everything back.
  // `avanca` is told of each day record gone through, 1 to NumCelulas(), in index order.
  bool Grava(const QString &utilizador, const QDate &dataTrabalho, const std::function<void(int)> &avanca = {});

  QString Mensagem() const { return mensagem_; }

  static QString nomeMes(int mes);

private:
  void marcaComModelo(DiaMarcacao &d);
  bool carregaMarcacoes(const Progresso &progresso);
  bool confereDias();
  bool apagaLidas(const DiaMarcacao &d);

  DbConnection &cn_;
  clsPeriodo &periodo_;
  clsFalta &falta_;
  QVector<DiaMarcacao> dias_;
  QDate primeiroMes_;
  int meses_ = 2;
  bool alterado_ = false;
  QString mensagem_;
};
