#pragma once
// "CONFIGURAR DADOS DA APLICAÇÃO": the installation as a whole. It edits the
// installation-wide settings (cls2004GabSettings), the installation identity
// of the application context, in a single-company installation the company
// row '0000' of Empresas, and holds the account of the NIF lookup service.
// Opened modally over the main window, a new instance each time.
//
// The tabs "Instalação" and "Outros Dados" are a declared card of Empresas
// (one declaration per field, built by ConstrutorFicha); the row is read and
// written through the store every writer of Empresas shares (RegrasEmpresas).
#include "forms/CampoFicha.h"
#include "forms/RecordStore.h"

#include <QDialog>
#include <QString>
#include <QVector>
#include <memory>

class ButtonBar;
class DbConnection;
class QAction;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTextEdit;
class QToolBar;
class cls2004GabSettings;

class frm2004GabCfgApp : public QDialog {
  Q_OBJECT
public:
  static constexpr int NumTxtEcr = 27;

  // The document-archive values the window shows and never saves; the
  // document module gives them to the window that opens.
  struct DadosArquivo {
    QString BDDocumentos, PastaTmp, DiasPlic;
    bool CodigoPastas = false, CodigoSeparadores = false, CodigoClassificacao = false, Compactar = false,
         Eliminar = false;
    int Autorizacao = 0;
  };

  // definicoes: the program's settings object, edited in place. Without one the
  // window reads its own from the main database.
  explicit frm2004GabCfgApp(QWidget *parent = nullptr, cls2004GabSettings *definicoes = nullptr);
  ~frm2004GabCfgApp() override;

  void setDadosArquivo(const DadosArquivo &d) { m_arquivo = d; }

  int myWidth() const { return m_myWidth; }
  int myHeight() const { return m_myHeight; }

  // The company row '0000' of a single-company installation.
  void LerEmpresaInstalacao();
  bool GravarEmpresaInstalacao();

  void GravarConfiguracao();
  void EscolherBaseDados(int indice);
  void ArrumaJanela();

  cls2004GabSettings &Definicoes() const { return *m_def; }

protected:
  // Multi-company installation (the application context says).
  virtual bool Gabinete() const;
  void showEvent(QShowEvent *event) override;
  void changeEvent(QEvent *event) override;
  void closeEvent(QCloseEvent *event) override;
  bool eventFilter(QObject *objecto, QEvent *event) override;

private:
  // The controls of the declared card, and the box widths narrower than their columns.
  struct CamposEmpresa {
    Controlo<QLineEdit> TxtEcr[NumTxtEcr];
    Controlo<QSpinBox> EcrValor1, EcrValor2;
    Controlo<QDoubleSpinBox> EcrValor0;
    Controlo<QComboBox> EcrList[4];
    Controlo<QCheckBox> chkSenha;
    Controlo<QLineEdit> EcrSenha[2];
    Controlo<QComboBox> ListaPais;
    Controlo<QCheckBox> sqlserver, chkMSDE, chkGabinete, custos, analitica, orcamental;
    Controlo<QLineEdit> NomeBD2;
    QVector<QPair<Controlo<QLineEdit>, int>> larguras;
  };
  static void declaraInstalacao(FichaDeclarada &f, CamposEmpresa &k);
  static void declaraOutrosDados(FichaDeclarada &f, CamposEmpresa &k);

  void constroi();
  void constroiBarras();
  QTabWidget *constroiEmpresa(QWidget *ficha);
  void arrumaEmpresa();
  QWidget *constroiTab2();
  QWidget *constroiTab3();
  QWidget *constroiTab4();
  QWidget *constroiTab5();
  void seguirAlteracoes();
  void carregar();
  // The opening's steps, in their order.
  void ligarPrincipal();
  void prepararPaginas(bool gabinete);
  void carregarIdentidade(bool gabinete);
  void carregarDefinicoes();
  void carregarCorreioArquivo();
  void fechar();
  void marca();
  void mudaTab(int indice);
  void actualizaUnidades();
  void actualizaSenha();
  void precoCreditos();
  void verCreditos();
  void pedirReferencia();
  // The row as the card holds it, for the store.
  RegistoDados DadosEmpresa() const;

  // A declared control, and the column it shows (empty: none).
  template <class W> W *de(Controlo<W> c) const;
  template <class W> QString coluna(Controlo<W> c) const;
  QLineEdit *txt(int i) const;

  std::unique_ptr<cls2004GabSettings> m_proprias;
  cls2004GabSettings *m_def = nullptr;
  std::unique_ptr<DbConnection> m_cn;
  DadosArquivo m_arquivo;
  bool m_carregando = true;
  bool m_carregado = false;
  bool m_fechado = false;
  bool m_empresaEncontrada = false;
  int m_myWidth = 0, m_myHeight = 0;
  QString m_operacao;

  FichaDeclarada m_ficha;
  CamposEmpresa m_k;
  QVector<QWidget *> m_controlos;
  QString m_erroFicha; // a declaration the catalogue refuses: the row is never written
  RecordStoreConfig m_loja;

  QToolBar *TBar;
  QFrame *frBTBar, *FrDados;
  ButtonBar *BTBar;
  QLabel *lblTituloDados, *lblNomeEmp, *lblCTR, *lblNCre;
  QTabWidget *SSTabulador;
  QWidget *frTab[6] = {};
  QPushButton *btGravar, *btSair;

  QLineEdit *TxtDir[4] = {};
  QSpinBox *TxtSize0, *TxtSizeLog0, *TxtCre[2] = {}, *NumDiasBK;
  QCheckBox *chkTipo[2] = {}, *ChkValidade;

  QLineEdit *EmailTxt[5] = {};
  QCheckBox *chkEmailSSL;
  QCheckBox *chkEmailSenhaSimples;
  QGroupBox *FrCamposSal;
  QLineEdit *InfoTxt[6] = {}, *InfoData[6] = {}, *InfoFlag[6] = {};

  QCheckBox *ChkGereDoc, *EcrFlag[5] = {};
  QFrame *frGerePlic;
  QLineEdit *NomeBD[3] = {}, *PastaTmp;
  QPushButton *btSelBd[3] = {};
  QComboBox *PermiDef;
  QSpinBox *EcrDiasPlic;

  QLineEdit *TxtEcr26; // the NIF service key, of the settings
  QPushButton *btVerCreNIF, *btRefMB;
  QSpinBox *EcrNCre;
  QTextEdit *verRefMB;
};
