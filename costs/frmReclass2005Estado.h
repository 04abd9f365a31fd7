#pragma once
// What the reclassified slip window keeps between cards and shares between
// its two sources: the window's state, the look-up lists of the line editors,
// and the line grid's editing, loading and registration label.
#include "ReciboReclass.h"
#include "forms/CampoFicha.h"
#include "forms/GrelhaLinhas.h"
#include "frmReclass2005.h"
#include "payroll/ConfigBase.h"
#include "payroll/clsCalculo.h"
#include "payroll/clsDadosPessoa.h"
#include "payroll/clsPeriodo.h"
#include "payroll/clsProcessaDiasHoras.h"
#include "platform/sys/Money.h"

#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QSpinBox>
#include <QTabWidget>
#include <memory>

class DbConnection;
class LayoutGrid;
class RecordWindow;
class frm2004Preview;

namespace frmReclass2005::detalhe {

const QString Titulo = QStringLiteral("Reclassificação de Recibos");
constexpr int NumColunas = 30;
constexpr int LinhasMinimas = 12;

struct CodigoRem {
  int id = 0;
  QString codigo, descricao;
  int valBase = 0, valUnit = 0, valRef = 0, flag1 = 0;
  Money coeficiente, divisor, valor;
};

struct Centro {
  int id = 0;
  QString codigo, descricao;
};

// What the window keeps between cards: its period, the look-up lists of the
// line editors, the employee's pay data and line formula, and the slip's state.
struct Estado {
  std::unique_ptr<clsPeriodo> periodo;
  QVector<CodigoRem> codigos;
  QVector<Centro> centros, analiticos;
  std::unique_ptr<PayrollContext> contexto;
  std::unique_ptr<clsDadosPessoa> pessoa;
  std::unique_ptr<clsProcessaDiasHoras> diasHoras;
  clsCalculo calculo;
  int estadoRecibo = 0;
  int idPessoa = 0;
  QPointer<RecordWindow> janela;
  // The window's print preview of its list or of the card's lines.
  QPointer<frm2004Preview> preVisualizacao;
  // The card's fields this window fills itself.
  Controlo<QSpinBox> numero;
  Controlo<QComboBox> tipo;
  Controlo<QDateEdit> registo;
  Controlo<QLabel> utilizador, alteracao; // the last change's user and day
  QDate registoMostrado;                  // the registration date on the card, kept by a slip stored without one
  Controlo<QLabel> estado;
  Controlo<QLabel> imagem; // the state's picture
  Controlo<QLabel> opcaoIRS;
  QVector<Controlo<QDoubleSpinBox>> painel; // the employee's pay data, in the order of Painel below
  Controlo<QDoubleSpinBox> diasSemana, horasDia, horasSemana, taxaSSPessoa, taxaSSEmpresa, valTxIRS;
  Controlo<QSpinBox> titulaIRS, filhosIRS;
  Controlo<QComboBox> categoria, segSocial, tabelaIRS, analitico;
  QPointer<QLabel> detalhes;            // the current line's registration, under the lines
  QPointer<QTabWidget> pastasCabecalho; // the header's tab strip, above the lines' own
};

enum Painel {
  VencimentoBase,
  DiasPeriodo,
  DiasFerias,
  DiasFaltas,
  DiasSemFaltas,
  HorasPeriodo,
  HorasFerias,
  HorasFaltas
};

// The card's line grid and the lines it shows.
LayoutGrid *grelha(const RecordWindow &w);
GrelhaLinhas *linhasDe(const RecordWindow &w);

inline Money quantia(const LinhaGrelha &l, Coluna c) {
  return l.quantia(Chave(c));
}

inline int inteiro(const LinhaGrelha &l, Coluna c) {
  return l.inteiro(Chave(c));
}

// An amount as a line keeps it: nothing for zero, shown blank.
inline QVariant numero(Money m) {
  return m.isZero() ? QVariant() : QVariant::fromValue(m);
}

// The lines: the registration label under them, the look-up lists, the
// lines as the save writes them, the detail list and the grid's declaration.
void criarRegistoLinha(RecordWindow &w, Estado &e);
void carregarTabelasLinhas(DbConnection &cn, Estado &e);
QVector<ReciboReclass::Linha> linhasDaFicha(const RecordWindow &w);
DetalheFicha linhas();
GrelhaLinhas::Declaracao declaracaoLinhas(const std::shared_ptr<Estado> &e);

} // namespace frmReclass2005::detalhe
