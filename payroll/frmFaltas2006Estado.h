#pragma once
// What the files of the absences and holidays windows share: what differs
// between the two tables' windows (Definicao), the window's state (Estado,
// over the day card both day windows configure) and the steps one file hands
// another. The card's set-up and its own steps are in frmFaltas2006Ficha.cpp,
// the period list's rows and columns in frmFaltas2006Lista.cpp, the saving,
// the deleting and the calendars in frmFaltas2006Registo.cpp.
#include "RegistoDias.h"
#include "clsFalta.h"
#include "frmFaltas2006.h"
#include "frmFichaDia.h"

#include <memory>

class CaixaHora;
class QCheckBox;
class QDoubleSpinBox;
class QFrame;
class QLabel;
class QProgressBar;
class QSpinBox;
class QTimer;

namespace frmFaltas2006::janela {

using Tabela = RegistoDias::Tabela;

// What differs between the two tables' windows.
struct Definicao {
  Tabela tabela;
  const char *classe;
  QString titulo;      // caption, question and notice title
  QString tabelaSql;   // Faltas, Ferias
  QString colunaId;    // IdFalta, IdFerias
  QString colunaData;  // DataFalta, sData
  QString colunaDur;   // DuracaoFalta, DuracaoFeria
  QString colunaHoras; // NumHorasFalta, NumHorasFeria
  QString colunaHora;  // HrIniFalta, HrIniFeria
  int direito;
  int vistaLista, vistaDias;
  int noticia; // the notice's reference (frmNovidades)
  int listagemMapa;
  int formListagens;
  int ajuda;             // the window's help topic
  QString textoMapa;     // the card's map button
  QString semMapa;       // the notice of a missing map listing
  QString tituloPeriodo; // the card's periods-only dialog
};

const Definicao &definicao(Tabela t);

extern const QString PastaGeral;
extern const QString PastaOutros;

// What the window and its hooks share.
struct Estado : FichaDia {
  explicit Estado(Tabela t);
  const janela::Definicao &def; // the table's own (FichaDia::Definicao is the day card's)
  clsFalta falta;               // the card's employee (schedule, hours per day, slip lock)
  Controlo<QComboBox> duracao, tipo, balanco;
  Controlo<QDoubleSpinBox> horas;
  Controlo<QLineEdit> hora;
  Controlo<QCheckBox> flag[3];
  Controlo<QSpinBox> ano[2];
  Controlo<QLabel> controloUser, controloData;
  Controlo<QLineEdit> obs;
  Controlo<QDateEdit> registo; // EcrData_1: the day the record was written
  QCheckBox *aberto = nullptr, *activo = nullptr, *recibo = nullptr, *ignora = nullptr;
  QLabel *diaSemana = nullptr;
  // The start's time picker over the stored text `hora` (absences only).
  CaixaHora *inicio = nullptr;
  QFrame *status = nullptr; // "Aberto" and "Activo", at the right end of the card's title
  QPushButton *mapa = nullptr;
  // The window's progress bar `Barra`, hidden; the absence calendar shows its load and save on it.
  QProgressBar *barra = nullptr;
  QTimer *timerDet = nullptr;
  bool detalheActivo = false; // the day list settled: choosing one of its rows fills the card
  bool focarData = false;     // the date takes the focus once the day list is settled
  // The absences of the employee's day as the new card found them when it was
  // prepared: the save refuses a day another workstation added to or unmarked since.
  int conhecidos = -1;
  QDate diaConhecido;
  qint32 pessoaConhecida = 0;
  bool faltas() const { return def.tabela == Tabela::Faltas; }
};

std::shared_ptr<Estado> estadoDe(RecordWindow &w);
QString iso(const QDate &d);
int idDoNumero(RecordWindow &w, const QString &numero);
// The employee of the code box loaded in the employee day object (cleared
// for none); his slip lock of the period read afresh.
void carregaFuncionario(RecordWindow &w, Estado &e);
bool editavel(const Estado &e);
void poeTitulos(RecordWindow &w, Estado &e);
// The dates the lists read: the period's, or the free range.
void aplicaPeriodo(RecordWindow &w, Estado &e);

// The list face and the employee's days (frmFaltas2006Lista.cpp).
RecordWindowConfig configuracaoBase(const std::shared_ptr<Estado> &e);
void lista(RecordWindowConfig &c, const Definicao &def);
// A column centred, its heading too.
GridColumn &centrada(GridColumn &k);
void diasDoPeriodo(RecordWindowConfig &c, const std::shared_ptr<Estado> &e);

// The card (frmFaltas2006Ficha.cpp).
void ficha(RecordWindowConfig &c, const std::shared_ptr<Estado> &e);
void passosDaFicha(Estado &e);
void preparaJanela(RecordWindow &w, const std::shared_ptr<Estado> &e);
void ajustaDuracao(RecordWindow &w, Estado &e);
bool mostraDia(RecordWindow &w, qint64 id, bool releLista);
void diaEscolhido(RecordWindow &w, Estado &e);
void diasLidos(RecordWindow &w, Estado &e);

// Saving, deleting, the calendars and the listings (frmFaltas2006Registo.cpp).
bool grava(RecordWindow &w, Estado &e);
void elimina(RecordWindow &w, Estado &e);
bool perguntasDoDia(RecordWindow &w, Estado &e, const QDate &d);
QString legendaMarcar(const Estado &e);
bool periodoParaFicha(RecordWindow &w, Estado &e);
void calendarioFaltas(RecordWindow &w, Estado &e);
void calendarioFerias(RecordWindow &w, Estado &e, bool grupo);
void listagem(RecordWindow &w, int numero, bool mapa, const QVariantList &p);
void recarrega(RecordWindow &w);

} // namespace frmFaltas2006::janela
