#pragma once
// "Editor de Listagens Configuráveis v3.1.01": the banded page designer. The
// opener sets the connection, the listing's number, name and kind, puts the
// listing's stored definition in the shared container and shows it modally;
// after it closes, `TemListagem` says whether the design and the listing's
// property record were written back into the shared container. The canvas
// shows the eleven bands under a ruler; the objects are those of the design
// model (ModeloDesenho), which writes exactly what the run-time report reads.
#include "ModeloDesenho.h"
#include "cls2004ListaProp.h"

#include <QColor>
#include <QDialog>
#include <QFont>
#include <QHash>
#include <functional>
#include <initializer_list>
#include <memory>

class DbConnection;
class QAction;
class QCheckBox;
class QComboBox;
class QHBoxLayout;
class QDateEdit;
class QDoubleSpinBox;
class QGraphicsScene;
class QGraphicsItem;
class QGraphicsItemGroup;
class QGraphicsView;
class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QMenu;
class QMenuBar;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QTabWidget;
class QToolBar;
class QFrame;

class frm2004ListaEditNew : public QDialog {
  Q_OBJECT
public:
  explicit frm2004ListaEditNew(QWidget *parent = nullptr);
  ~frm2004ListaEditNew() override;

  // The application's shared definition container: the opener puts a
  // listing's stored definition here and takes the design back from it.
  static DefinitionContainer &Partilhado();

  // --- Set by the opener before showing the window.
  DbConnection *AdoCn = nullptr;
  QString CadeiaLigacao;           // the year database the SQL test runs on
  ContextoSqlListagem ContextoSql; // the session's facts for the SQL's tokens
  int NumListagem = 0;
  QString NomeListagem;
  // A new listing's author line and author name: the company's name and the
  // name of the user logged in.
  QString EmpresaNome, UtilizadorNome;
  bool TemListagem = false;
  // The SQL command editor on the property record; true when confirmed.
  std::function<bool(cls2004ListaProp &, QWidget *)> EditorSql;
  // The test preview of the design written into the shared container
  // (unset: the listings' page-design preview).
  std::function<void(int numero, const DefinitionContainer &, QWidget *)> Previsao;

  // The font and colour dialogs (unset: the system's); true when confirmed.
  std::function<bool(QFont &, QWidget *)> EscolheLetra;
  std::function<bool(QColor &, QWidget *)> EscolheCor;

  // --- The design and its state (tests read them).
  ModeloDesenho &Modelo() { return m_modelo; }
  bool Alterado() const { return m_modelo.alterado; }
  QString FicheiroMapa() const { return m_ficheiro; }
  int ElementoActual() const { return m_actual; }
  QList<int> Seleccionados() const { return m_seleccao; }
  // The object that carries the single-selection mark (the first of an
  // extended selection); 0 while only the template is marked.
  int ElementoMarcado() const { return m_marcado; }
  // The objects of an extended selection (Ctrl+click, F4); 0 when the
  // selection is a single object.
  int NumSeleccionados() const { return m_estendida ? int(m_seleccao.size()) : 0; }
  cls2004ListaProp &PropListagem() { return m_prop; }
  QString ComandoSQL() const { return m_sql; }
  void setComandoSQL(const QString &sql) { m_sql = sql; }
  QStringList Campos() const { return m_campos; }
  // Whether the listing's design was read whole when the window opened: when
  // it was not, the window does not write back into the listing.
  bool DesenhoCarregado() const { return m_carregado; }
  QGraphicsView *Canvas() const { return m_vista; }
  // The ruler over the page: it keeps to the top of the view as the page scrolls.
  QGraphicsItemGroup *Regua() const { return m_regua; }
  QAction *Comando(const QString &chave) const { return m_comandos.value(chave); }

  // --- The commands (the menus, keys and buttons call these).
  void NovoMapa();
  int NovoCampo(int tipo);
  void SeleccionaObjecto(int n, bool juntar = false);
  // Drawn in front of all others, and the single selection.
  void TrazParaFrente(int n);
  void MostraSeccao(int banda);
  void AplicaSeccao();
  void AplicaPropriedades();
  // The picture-file dialog of the properties panel; true and the chosen path when a file was chosen.
  bool EscolheImagem(QString &ficheiro);
  void Elimina(bool pergunta);
  bool LoadDesenho();
  bool LoadDesenhoFicheiro();
  bool SaveDesenho();
  bool SaveDesenhoFicheiro(bool pedeNome);
  void SairGuardar();
  void GravarDesenho();
  void TestaSQL();
  void EditarSQL();
  void VisualizarMapa();
  void Propriedades();
  void MudaLetra();
  // An object dropped with its top-left corner at `cena` and the pointer at
  // `ponteiro` (scene pixels): into the band under the pointer, or left where
  // it was when the pointer is on no band or on another object.
  bool Larga(int n, const QPointF &cena, const QPointF &ponteiro);
  // The rectangle of an object on the canvas, in scene pixels.
  QRectF RectObjecto(int n) const;
  QRectF RectBanda(int banda) const;

  static constexpr int TwipsPorPixel = 15;

  // The long-text editor on the text (EcrTxt_2) or format (EcrTxt_1) box,
  // and the checker on the special-field box: a double click opens them.
  void EditaTexto(QLineEdit *caixa);
  void EditaComando();
  // The font dialog of the properties panel: the font the next apply gives
  // the current object.
  void EscolheLetraPainel();
  // The text justification of the current object or of the whole selection.
  void Justifica(int alinhH);

protected:
  bool eventFilter(QObject *o, QEvent *e) override;
  void keyPressEvent(QKeyEvent *e) override;
  void closeEvent(QCloseEvent *e) override;
  void reject() override;
  void resizeEvent(QResizeEvent *e) override;

private:
  void criaMenus();
  void criaBarra();
  void menuEmpresa();
  void criaPaineis();
  void criaPainelPagina(QHBoxLayout *linha);
  void separadorSeccao(QTabWidget *tabs);
  void separadorColunas(QTabWidget *tabs);
  void separadorGrupo(QTabWidget *tabs);
  void separadorPagina(QTabWidget *tabs);
  void separadorOutros(QTabWidget *tabs);
  void criaPainelCampos(QHBoxLayout *linha);
  void criaPainelPropriedades(QHBoxLayout *linha);
  void separadorGeral();
  void separadorDimensoes();
  void separadorFormato();
  void separadorAvancadas();
  void separadorBarras();
  QSpinBox *caixaNumero(const char *nome, int min, int max);
  QComboBox *listaFixa(const char *nome, std::initializer_list<const char *> itens);
  void desenha();
  void redesenha();
  // The object list: rebuilt whole, or the objects added since appended.
  void preencheLista(bool deNovo = false);
  void mostraPropriedades();
  void mostraListagem();
  void guardaPropriedades(bool usaQr, DefinitionContainer &alvo);
  void novaListagem();
  void tomaPropriedadesPartilhadas();
  bool carrega(const DefinitionContainer &d, bool ficheiro);
  void aviso(const QString &texto, int tipo = 1);
  void moveTeclado(int dx, int dy, int dl, int da);
  // The designer's own keys, seen before the control that has the focus;
  // true when the key was taken.
  bool teclaJanela(QKeyEvent *e);
  void alinha(ModeloDesenho::Alinhamento a);

  ModeloDesenho m_modelo;
  DefinitionContainer m_proprio; // the designer's own container
  cls2004ListaProp m_prop;
  QString m_sql, m_ficheiro, m_senha;
  QStringList m_campos;
  int m_actual = 0;
  QList<int> m_seleccao;
  int m_marcado = 0;
  bool m_estendida = false;
  bool m_carregado = true, m_saiu = false, m_abriuListagem = false, m_agendado = false;
  QHash<QString, QAction *> m_comandos;

  QMenuBar *m_menuBar = nullptr;
  QToolBar *Toolbar1;
  QLineEdit *NomeMapa;
  QLabel *Titulo;
  QGraphicsView *m_vista;
  QGraphicsScene *m_cena;
  QGraphicsItemGroup *m_regua = nullptr;
  // The test window's connection when the opener gave none.
  std::shared_ptr<DbConnection> m_ligacaoTeste;
  // The designer's connection, or one of its own on the year database.
  DbConnection *ligacao(QString &erro);
  void poeRegua();
  // Band panel.
  QFrame *frPag;
  QComboBox *ListSeccao, *SecListaCampos, *EcrMenu, *EcrForm, *SaltoPagina, *DirColunas, *NovaColuna, *JuntoCom,
      *Repetir;
  QCheckBox *chkColunas, *chkManterJunto, *chkSeguido;
  QDoubleSpinBox *EcrEspColunas; // twips, a fraction allowed
  QDoubleSpinBox *EcrColunas;    // a fraction allowed, rounded when applied
  QSpinBox *EcrAltura, *EcrLargPag, *EcrMargSup, *EcrMargEsq, *EcrMargInf, *EcrNum;
  QCheckBox *chkVisivel, *chkPodeCrescer, *chkAutoVer, *chkAutoVerDisable;
  QRadioButton *optImp[2];
  QLineEdit *EcrProp[4];
  QDateEdit *DtProp;
  // Field list.
  QFrame *frCampos;
  QListWidget *ListObj;
  // Field properties.
  QFrame *FrProp;
  QTabWidget *TabProp;
  QLineEdit *txtNome, *txtTexto, *txtFormato, *TxtSQL;
  QComboBox *ListCampo, *ListFuncao, *ListGrupo, *ListResumo, *ListTipoResumo, *ListBarType, *ListQR, *ListAlinh,
      *ListTipo, *ListVisivel, *ListVert, *ListRotBar, *ListLocal;
  QSpinBox *valor[4];        // left, top, width, height
  QDoubleSpinBox *Rotacao;   // degrees, a fraction allowed
  QDoubleSpinBox *medida[2]; // bar height and module width, millimetres
  QCheckBox *chkExtenso, *chkEspecial, *chkBordas, *chkNegrito, *chkImagem, *chkPag, *chkTransp, *chkLinha, *chkAjusta;
  QCheckBox *ecrFlag[5], *chkQR, *chkBar;
  QPushButton *btCor[2];
  QLabel *LblCor[2]; // background, text: the samples of the colours to apply
  void mostraCores();
  QColor m_cores[2]; // background, text
  QSpinBox *EcrTamanho;
  QPushButton *btPicture, *btLetra;
  QLabel *lblTipo, *LblLetra;
  QWidget *frAlinhamento, *frQRCode;
  QByteArray m_imagemEscolhida;
  QFont m_letra; // the panel's font
};
