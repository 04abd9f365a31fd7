#pragma once
// What the files of the pay movements journal share: the window's state
// (Estado, over the day card the absences window configures too) and the steps
// one file hands another. The card's fields and its part in the day card's
// flow are in frmDiarioRem2006Ficha.cpp, the lists' rows and columns in
// frmDiarioRem2006Lista.cpp, the movement written, checked and deleted in
// frmDiarioRem2006Movimento.cpp, the older screen's own card in
// frmDiarioRem2006Antigo.cpp.
#include "MovimentosDiario.h"
#include "frmDiarioRem2006.h"
#include "payroll/frmFichaDia.h"

#include <memory>
#include <optional>

class GrelhaDetalhe;
class LayoutGrid;
class QCheckBox;
class QDoubleSpinBox;
class QLabel;
struct ContextoRegisto;

namespace frmDiarioRem2006::janela {

extern const QString PastaMovimento;
extern const QString PastaOutros;

QString titulo();

// What the window and its store's hooks share: the period on show.
struct Estado : FichaDia {
  bool antigo = false; // the older screen
  Controlo<QComboBox> codigo;
  Controlo<QCheckBox> envia, adiciona, retira;
  Controlo<QDoubleSpinBox> quantidade;
  Controlo<QLineEdit> notas;
  Controlo<QComboBox> ccusto, analitico;
  Controlo<QComboBox> unidade;
  Controlo<QLineEdit> hora;
  Controlo<QCheckBox> comRecibo, aberto, activo;
  Controlo<QLabel> controloUser, controloData;
  int avisado = 0; // the employee last told his movements are locked
  // The employee's list follows the card only once it was read and put on the card's movement.
  bool detalhesActivos = false;
  // The card's own flow (not the older screen's; the rest in FichaDia): the employee confirmed in the
  // picker, then the date.
  QPushButton *extracto = nullptr;
  int carregado = 0;    // the confirmed employee
  bool editado = false; // a field of the movement other than its date changed since the card was read or emptied
  QDate dataFixa;       // the card's date as the window last set or read it
  // The older screen's card: its employee and day typed and checked on
  // leaving them, its state (EstadoEcran, -1: the next applies whole).
  int estadoAntigo = -1;
  bool chaveAlterada = false; // the employee or the day changed since the card was set
  int chaveDe = 0;            // which: 0 the employee, 1 the day
  QString diaTexto;           // the day typed, kept when the card is emptied for a new movement
  bool aValidar = false;
  QPushButton *botaoPeriodo = nullptr; // botao_7 beside botao_6 ("Calendário"): nothing to run here
  // A save refused by its checks, told in its own box once the save's transaction is over.
  struct Recusa {
    QString texto, titulo;
    int tipo = 1, ajuda = 0;
  };
  std::optional<Recusa> recusa;
};

std::shared_ptr<Estado> estadoDe(RecordWindow &w);
QDate dataDe(const QVariant &v);
int idPessoaDe(RecordWindow &w);
void poeTitulos(RecordWindow &w, const Estado &e);
void executaListagem(RecordWindow &w, int numero);
// The list's current row to its first (0), previous (1), next (2) or last (3) row.
void moveLista(LayoutGrid &l, int posicao);

// The lists (frmDiarioRem2006Lista.cpp).
RecordWindowConfig configuracaoBase(const std::shared_ptr<Estado> &e);
void movimentosDoFuncionario(RecordWindowConfig &c, const std::shared_ptr<Estado> &e);
void posicionaLista(RecordWindow &w, qint64 idPessoa);

// The card (frmDiarioRem2006Ficha.cpp).
void ficha(RecordWindowConfig &c, const std::shared_ptr<Estado> &e);
void passosDaFicha(Estado &e);
void preparaFluxo(RecordWindow &w, const std::shared_ptr<Estado> &e);
void rotulosDoDia(RecordWindow &w, Estado &e);
void opcoesDoCartao(RecordWindow &w, Estado &e);
void mostraHora(RecordWindow &w, const Estado &e);
bool editavel(RecordWindow &w, const Estado &e, int &idPessoa, bool *comRecibo = nullptr);
void horaDoHorario(RecordWindow &w, const Estado &e);
void poeDiaDaSemana(RecordWindow &w, const Estado &e);
void poeEstadoFicha(RecordWindow &w, const Estado &e, bool comRecibo);
bool mostraMovimento(RecordWindow &w, int id);
void mostraDaListaDoFuncionario(RecordWindow &w, Estado &e);
void carregaCodigos(RecordWindow &w, const Estado &e);
bool periodoParaFicha(RecordWindow &w, Estado &e);

// The movement (frmDiarioRem2006Movimento.cpp).
void elimina(RecordWindow &w, Estado &e);
void regrasDoMovimento(RecordWindowConfig &c, const std::shared_ptr<Estado> &e);

// The older screen (frmDiarioRem2006Antigo.cpp).
void acertaSubRefeicao(RecordWindow &w, Estado &e);
void marcaChaveAlterada(RecordWindow &w, Estado &e, int n);
void poeDia(RecordWindow &w, Estado &e, const QString &texto);
void releChave(RecordWindow &w, Estado &e, bool chaveNova);
void moveAntigo(RecordWindow &w, Estado &e, int posicao);
void preparaChaveAntiga(RecordWindow &w, const std::shared_ptr<Estado> &e);
void modoAntigo(RecordWindow &w, Estado &e, EstadoFicha::Modo m);
void botoesAntigos(RecordWindow &w, Estado &e);
void ecraAntigo(RecordWindowConfig &c, const std::shared_ptr<Estado> &e);

} // namespace frmDiarioRem2006::janela
