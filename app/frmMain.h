#pragma once
// The main window: the program's only top-level window, a multiple-document
// frame whose menus and toolbar open every feature window. It is created once
// and serves every log-in; leaving it writes the log-off record and emits
// saiu(), from where the start loop goes on.
//
// The feature windows are not linked here: the menus open them by class name
// through RegistoJanelas. Menus, toolbar, the rights of each entry and of the
// windows they open all come from one table (MenuTabela). What the main window needs of the log-in, the working
// company and year and of later modules (backup facts, database updates,
// alerts, the listing viewers, mail) comes through frmMain::servicos(), which
// those modules fill at start-up and tests fill with their own stand-ins.
#include <QDate>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QVariant>
#include <functional>

#include "app/MenuTabela.h"
#include "forms/Direitos.h"
#include "forms/JanelaPrincipal.h"
#include "listings/Cls2004ListaParSql.h"

class Cls2004Menus;
class DbConnection;
class MenuArray;
class QAction;
class QKeyEvent;
class QLabel;
class QMdiArea;
class QMenu;
class QToolBar;
#include "platform/widgets/frm2004Barra.h"
class frmLogo;

class frmMain : public JanelaPrincipal {
  Q_OBJECT
public:
  // What the window reads of the session: the user, the application context
  // and the working year, taken afresh at every use.
  struct Estado {
    QString Codigo, nome;
    QVariant UserID;
    bool Supervisor = false, CfgAno = false, CfgEmp = false;
    std::function<bool(int)> Autoriza; // the user's own rights (supervisors pass regardless)
    bool AppLigacao = false, Operacional = false;
    QString Ano = QStringLiteral(" -x- ");
    bool PrecisaBackup = true; // year open or pending
    int Moeda = 1;             // 0 escudos, 1 euros
    qint64 EmpresaID = 0, AppEmpID = 0;
    QString AppTitulo, AppVersao, AppEmpresa, AppEmpMorada, AppEmpCPostal, AppEmpNCtr;
    int BackupMaxDias = 30;
    bool BackupControlo = true;
    bool GraficosActivos = false;
    int FundoEcra = 0;

    bool autoriza(int n) const { return Supervisor || (Autoriza && Autoriza(n)); }
    // What the rights of the menu table are decided on.
    Direitos::Factos factos() const;
  };

  struct InfoBackup {
    bool ok = false;
    int dias = -1;
    QString info, mensagem;
  };

  // The launcher's parameter object: the numbered parameters a caller's
  // reference holds. When the caller gives none, the launcher makes an empty
  // one, a child of the main window, and the caller's reference holds it.
  class ParametrosListagem : public QObject {
  public:
    using QObject::QObject;
    Cls2004ListaParSql lista;
  };

  // A listing to show: what the launcher hands the viewer module.
  struct PedidoListagem {
    int numero = 0;
    int tipo = 0; // 0 grid listing, otherwise page design
    QString layout, impressora;
    QObject *parametros = nullptr; // the viewer module creates an empty one when none
    bool direto = false;
    DbConnection *ligacao = nullptr;
    QWidget *pai = nullptr;
  };

  struct Servicos {
    // Unset: the user, application context and working year of the log-in.
    std::function<Estado()> estado;
    // Writes the log-off audit record; false with the reason. Unset: the audit writer of the log-in.
    std::function<bool(QString &erro)> registaSaida;
    // Age of the newest backup of the database of that connection string. Unset: cls2019Backup.
    std::function<InfoBackup(const QString &ligacao)> infoBackup;
    // The year-information window with a message: tipoUso 1 notice, 2 Yes/No; answers Continua.
    // Unset: the message as a notice or a question.
    std::function<bool(int tipoUso, const QString &pergunta, QWidget *dono)> infoAno;
    // Automatic updates of a connected year: false with the reason.
    std::function<bool(const QString &ligacao, int tempo, QString &mensagem)> actualizacaoSS;
    std::function<bool(const QString &ligacao, int tempo, QString &mensagem)> novasTabelasIRS;
    // The alert check (usage 0 main database, 2 main then year); false with the reason.
    std::function<bool(frmMain &dono, int uso, const QString &codigo, const QDate &data, QString &mensagem)>
        verificaAlertas;
    // The check that the year's IRS tables are current. Unset: the check of the working year's database.
    std::function<void(QWidget *dono)> verificaTabelasIRS;
    // Opens the viewer of a listing.
    std::function<void(PedidoListagem &pedido)> abreListagem;
    // Reads a listing definition file: number, kind and layout text.
    std::function<bool(const QString &caminho, int &numero, int &tipo, QString &layout)> leFicheiroListagem;
    // The backup limits of the payroll configuration (days, and whether an overdue backup blocks the menus).
    std::function<void(int &maxDias, bool &controlo)> configuracaoBackup;
    // The free e-mail command.
    std::function<void(QWidget *dono)> enviarEmail;
  };
  static Servicos &servicos();
  // The session as the window sees it now.
  Estado estado() const;

  explicit frmMain(QWidget *parent = nullptr);
  ~frmMain() override;

  static frmMain *atual();

  // Background panel, toolbar and activation.
  void ReFazLogo() override;
  bool ToolbarVisible() const override;
  void setToolbarVisible(bool visivel) override;
  void setActiva(bool activa);
  void Activar(); // what every activation of the window does
  bool RegistaSaida();

  // The number of record windows open inside the main window, as text.
  QString Tag() const override { return m_tag; }
  void setTag(const QString &tag) override { m_tag = tag; }

  // The window ends for good (the start loop is over): no log-off, no restart.
  void setFecharDeVez(bool deVez) { m_fecharDeVez = deVez; }
  // Ends the program as leaving it does, after every open window was asked to
  // close as its close box asks it (a card's unsaved changes among them): a
  // window that stays open keeps the program running. True when it ended.
  bool TerminaPrograma();
  // The program was ended by TerminaPrograma: the start loop ends with it.
  bool Terminado() const { return m_terminado; }

  // Menus.
  void AjustaMenus(bool naoUsado = false) override;
  void IniciarMenusDinamicos();
  void CarregarMenusEcras();
  void CarregarMenusListagens();
  void ExecutarOpcaoMenu(QString &tag);
  void AbrirEcraUtilizador(int &numero);
  bool AbreEcraUtilizador(int numero) override {
    AbrirEcraUtilizador(numero);
    return true;
  }
  MenuArray *array(const QString &nome) const;
  QAction *item(const QString &nome, int indice = -1) const;
  QAction *botao(const QString &chave) const;
  QMenu *menuTopo(const QString &nome) const;
  // Whether a menu-bar menu is enabled (an overdue backup disables the work menus).
  bool MenuActivo(const QString &nome) const;

  // Listing launcher.
  bool ActivaListagem(int &numero, QObject *&parametros, bool &direto, DbConnection *ligacao);
  bool ActivaListagem(int numero) override;
  bool ActivaListagem(int numero, const QVariantList &parametros) override;
  bool ActivaListagemEm(int numero, DbConnection *ligacao) override;
  bool MostraListagem(int numero, const QVariantList &parametros, DbConnection *ligacao, QString &motivo) override;
  bool AbrirFicheiroListagem(const QString &nome, QString &mensagem, DbConnection *ligacao) override;
  bool AbrirFicheiroListagem(QString &nome, QString &mensagem, QObject *&parametros, bool &direto,
                             DbConnection *ligacao);
  // The viewer of the listing's kind, opened; false with the reason in erro
  // when it cannot be, for the caller to report as its own failure.
  bool CallListagem(int numero, int tipo, const QString &layout, const QString &impressora, QObject *&parametros,
                    bool &direto, DbConnection *ligacao, QString &erro);

  // Alerts, mail and the staff-census export.
  void AlertasOnBegin(int &quantos);
  void AlertasOnExecute();
  void AlertasOnStop();
  void AlertasOnError(const QString &mensagem);
  // The alert check of the session's databases (use 0 main, 2 main then
  // year): the raised alerts in their window, the failed ones told. False
  // with the reason when a database could not be examined.
  bool VerificaAlertas(int uso, const QString &codigo, const QDate &data, QString &mensagem);
  frm2004Barra *BarraAlertas() const { return m_barra; }
  void EnviarEmail();
  void ExportarRelatorioUnico();

  // Commands, as the menus and the toolbar run them.
  void clicaMenu(const QString &array, int indice);
  void clicaBotao(const QString &chave);

  frmLogo *Logo() const override { return m_logo; }
  QMdiArea *Mdi() const { return m_mdi; }
  QLabel *Painel(const QString &chave) const override;
  QToolBar *TBar() const { return m_tbar; }

  // The connection string as stored under "ODBC": every password left out.
  static QString LigacaoSemSenha(const QString &ligacao);

signals:
  // The user left the main window (log-off): the start loop goes on.
  void saiu();

protected:
  void closeEvent(QCloseEvent *event) override;
  void changeEvent(QEvent *event) override;
  bool eventFilter(QObject *objeto, QEvent *event) override;

private:
  using Modo = MenuTabela::Modo;
  void criaMenus();
  MenuArray *criaArray(const QString &nome, QMenu *menu);
  void criaUnicos(const MenuTabela::Array &def, QMenu *menu);
  void criaToolbar();
  void criaBarraEstado();
  void lePosicao();
  void guardaPosicao();
  QWidget *abreJanela(const QString &classe, Modo modo, const std::function<void(QWidget *)> &antes = {},
                      const QString &textoFalha = QString());
  void executa(const MenuTabela::Entrada &entrada);
  void especial(const QString &nome);
  void listagemMenu(int numero);
  void mudaAnoEmpresa(const QString &classe);
  void ajudaTopico(int topico);
  void ajudaOuConversao(const Estado &e);
  void dialogoImportacao(const QString &classe);
  void tabelasIRSAno();
  void arrumaJanelas(int modo);
  void listaJanelas();

  // Adjustment steps.
  void mostraItem(const QString &array, int indice, bool visivel);
  void ajustaPelaTabela(const Estado &e);
  void activaMenu(const char *nome, bool activo);
  void activaMenusTrabalho(bool activos);
  void configuraMenus(const Estado &e);
  void arrumaSubmenu(QAction *pai, const MenuTabela::Submenu &submenu, const Direitos::Factos &factos, int ano);
  void falhaMenus(const Cls2004Menus &menus, bool informativa);
  // The year's IRS tables: the tables window opens when the database lacks
  // the edition in force on the working date.
  void verificaTabelasIRS(const Estado &e);
  void verificaBackup(const Estado &e);
  InfoBackup infoBackup(const QString &ligacao) const;
  bool infoAno(int tipoUso, const QString &pergunta);
  void actualizacoesEAlertas(const Estado &e);

  QMdiArea *m_mdi;
  frmLogo *m_logo;
  QToolBar *m_tbar;
  QHash<QString, MenuArray *> m_arrays;
  QHash<QString, QAction *> m_singles;
  QHash<QString, QMenu *> m_topos;
  QHash<QString, QAction *> m_botoes;
  QHash<QString, QLabel *> m_paineis;
  // The keyboard's lock and insert states in the "CAPS", "NUM" and "INS" panels.
  void teclaPremida(const QKeyEvent *tecla);
  const QEvent *m_ultimaTecla = nullptr;
  quint64 m_quandoUltimaTecla = 0;
  bool m_insercao = false;
  QHash<QString, QPointer<QWidget>> m_partilhadas;
  QPointer<frm2004Barra> m_barra;
  QMenu *m_menuJanela = nullptr;
  QList<QAction *> m_listaJanelas;
  QString m_tag;
  bool m_fecharDeVez = false;
  bool m_terminado = false;

private:
  // The parameters of the listing request being served (ActivaListagem with parameters).
  const QVariantList *m_parametrosListagem = nullptr;
  // The caller's parameter object, a new empty one in its place when none.
  Cls2004ListaParSql *parametrosDe(QObject *&parametros);
  // A parameter object the launcher made for a call that keeps no reference.
  void soltaParametros(QObject *parametros);
  // Where the request being served puts the reason it failed, telling nothing itself (MostraListagem).
  QString *m_motivoListagem = nullptr;
};
