#pragma once
// "Editor de Ecrãs de Dados" (frm06EditForm): the screen designer. A screen
// type is chosen (the extra fields of the employee, establishment, pay-code
// or cost-centre card, or a free screen by its code), its header filled, and
// its controls drawn on the designers' one canvas in twips, each edited in
// the one property panel. What is saved is the definition the record windows
// build (Cls06EFObjCampo), in Ecran, in one transaction; a free screen can be
// tried at once. The menu entry that opens the window holds the supervisor's
// right; the window asks none of its own.
#include "custom/Cls06EFObjCampo.h"

#include <QEvent>
#include <QFocusEvent>
#include <QHash>
#include <QLineEdit>
#include <QList>
#include <QSize>
#include <QWidget>
#include <memory>

class DbConnection;
class PainelPropriedades;
class QAction;
class QCheckBox;
class QComboBox;
class QLabel;
class QPushButton;
class QSpinBox;
class QSplitter;
class QTabWidget;
class QVBoxLayout;
class TelaDesenho;

class frm06EditForm : public QWidget {
  Q_OBJECT

public:
  explicit frm06EditForm(QWidget *pai = nullptr);
  ~frm06EditForm() override;
  static void Regista();
  // Opened again by its command after a closing: the year's database is
  // reached afresh; false, with the reason, when it cannot be.
  bool Reabre(QString &porque);

  // The screen types of ListaEcras: 0 "Escolher...", 1 to 4 the host cards, 5 "Livre".
  void EscolheTipo(int posicao);
  // Loads the screen of the chosen type (a free one by RecCodigo); a screen
  // not yet stored starts empty at the type's size.
  bool CarregarEcran();
  // The search button: a free screen by its code, or picked from those stored when the code is 0.
  bool PesquisaEcra();
  // The design size from the two size boxes, as they stand.
  void AplicaDimensao();
  // The designer's state, which decides what may be touched: -1 nothing
  // chosen, 0 the extra fields of a record window, 1 a screen open for
  // editing, 2 a free screen's number being chosen.
  void ModoEdicao(int estado);
  // Cancels the editing (btCancel): the working copy dropped, the type list
  // back at "Escolher..."; the type applied stays the window's until EXECUTA.
  void AnularEdicao();
  int Estado() const { return m_estado; }
  // Adds a control of the kind ("LBL", "TXT", "LIN", "NUM", "DATA", "FLAG",
  // "LIST", "COMBO") in the given twips; answers its number (1 up).
  int AdicionaControlo(const QString &tipo, const QRect &twips);
  void EliminaControlo();
  // Sets a property of the current control by its key (as the panel does).
  void MudaPropriedade(const QString &chave, const QVariant &valor);
  bool GravarEcran();
  void TestarEcra();
  bool Exportar(const QString &caminho);
  bool Importar(const QString &caminho);
  // EXPORT and IMPORT: the file asked for ("*.CFE"), then as above.
  void ExportarFicheiro();
  void ImportarFicheiro();
  // A toolbar key by its name (GRAVAR, IMPORT, TEXTBOX ...).
  QAction *Tecla(const QString &chave) const { return m_teclas.value(chave); }
  // The size of a new control of the kind, in twips.
  static QSize TamanhoNovo(const QString &tipo);

  const Cls06EFObjCampo &Definicao() const { return m_def; }
  // The code frame a new free screen starts with: the captions "Código" and
  // "Descrição" (ETQ 0 and 1), the code box and the description box.
  static QVector<CampoEcra> CamposCodigo();
  // The columns of a definition the designer takes for its kind of screen: the
  // code frame's only on a free screen, one code, one description and two
  // captions (numbered 0 and 1 in their order); a column of no kind the
  // designer draws is passed over; the rest as they stand.
  static QVector<CampoEcra> CamposDoTipo(const QVector<CampoEcra> &campos, bool livre);
  int TipoEcran() const;
  int NumEcran() const;
  TelaDesenho *Tela() const { return m_tela; }
  PainelPropriedades *Painel() const { return m_painel; }
  // The controls of the screen by name (ListaCampos): choosing one makes it current.
  QComboBox *ListaCampos() const { return m_listaCampos; }
  // The caption of the screen's first tab (Text1).
  QLineEdit *TextoPasta() const { return m_text1; }
  // A control's name in ListaCampos: its column's, else its kind's array and index ("ECRTXT(01)").
  static QString NomeObjecto(const CampoEcra &c);
  QComboBox *ListaEcras() const { return m_tipos; }
  // The bar between the design and the property panel (Risco).
  QSplitter *Divisor() const { return m_divisor; }
  // The design's tabs: 0 the screen's card, 1 the detail list's settings (shown once a type is chosen).
  QTabWidget *Pastas() const { return m_pastas; }

protected:
  // Counted among the main window's open windows while shown, its toolbar hidden meanwhile.
  void showEvent(QShowEvent *e) override;
  // A header text box selects its whole text however the focus comes to it (a click too); the first tab's
  // caption box, once left, has its caret back at the start of its text.
  bool eventFilter(QObject *obj, QEvent *e) override {
    if (obj == m_text1) {
      if (e->type() == QEvent::FocusOut && static_cast<QFocusEvent *>(e)->reason() != Qt::PopupFocusReason)
        m_text1->setCursorPosition(0);
    } else if (auto *t = qobject_cast<QLineEdit *>(obj); t && e->type() == QEvent::FocusIn)
      QMetaObject::invokeMethod(t, &QLineEdit::selectAll, Qt::QueuedConnection);
    return QWidget::eventFilter(obj, e);
  }
  void closeEvent(QCloseEvent *e) override;

private:
  // The window's parts, built in this order: the toolbar, the header, the
  // design with its panel, the buttons; then their connections.
  void abreLigacao();
  bool ligaAno(QString &erro);
  void CentrarJanela();
  void criaBarra(QVBoxLayout *raiz);
  void criaCabecalho(QVBoxLayout *raiz);
  void criaDesenho(QVBoxLayout *raiz);
  void criaBotoes(QVBoxLayout *raiz);
  void ligaCabecalho();
  void ligaBotoes();
  void ligaDesenho();
  void leCabecalho();
  void LimparCabecalho();
  void poeCabecalho();
  void poeDesenho();
  void desenhaControlos();
  void mostraPropriedades();
  void listaCampos();
  // A change of the design: "Gravar" and "Anular" open (not while a screen is being read).
  // "Gravar" too unless told (a screen file read waits for a change of the design).
  void marcaAlteracao(bool gravar = true);
  static QString comExtensao(const QString &nome);

  std::unique_ptr<DbConnection> m_cn;
  Cls06EFObjCampo m_def;
  bool m_carregado = false;    // the screen shown was read from Ecran
  bool m_quadroCodigo = false; // the code frame's fixed boxes shown: a free screen was read or started
  bool m_recusado = false;     // the last load refused: a number of another type, or a definition not read
  QComboBox *m_tipos = nullptr;
  QSpinBox *m_codigo = nullptr;
  QCheckBox *m_activo = nullptr;
  QLineEdit *m_txt[10] = {};
  QSpinBox *m_num[3] = {};
  QComboBox *m_menu = nullptr;
  QCheckBox *m_detalhes = nullptr;
  QPushButton *m_dim = nullptr;
  QPushButton *m_pesquisa = nullptr, *m_gravar = nullptr, *m_anular = nullptr, *m_testar = nullptr;
  QLabel *m_lblRegra = nullptr;
  QList<QAction *> m_teclasDesenho;   // the stacking, the delete, the control kinds and the T-SQL keys
  QHash<QString, QAction *> m_teclas; // every toolbar key by its name
  int m_estado = -1;
  int m_posicao = 0;   // the entry of ListaEcras last applied by EXECUTA: the window's screen type
  bool m_aPor = false; // the header is being filled from the definition
  TelaDesenho *m_tela = nullptr;
  PainelPropriedades *m_painel = nullptr;
  QComboBox *m_listaCampos = nullptr;
  bool m_ocupado = false; // the designer itself is filling ListaCampos
  QLineEdit *m_text1 = nullptr;
  QTabWidget *m_pastas = nullptr;
  QWidget *m_paginaLista = nullptr;
  QSplitter *m_divisor = nullptr;
  bool m_contada = false;
  bool m_fechada = false; // closed since shown: an opening again starts afresh
};
