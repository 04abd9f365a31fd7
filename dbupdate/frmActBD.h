#pragma once
// "Actualização da Base de Dados": the update window of the connected
// company-year database (frmActBD) or, with no year connected, of the main
// database (frmActBDMaster). It lists the update steps, marks from the
// database's own catalogue which ones are still needed, lets the user tick
// needed steps of one group and runs the ticked ones in index order, each in
// a transaction of its own. The year's window writes what each did to the log
// and stops at the first step that fails (the steps that committed before it
// stay done); the main database's window keeps no log: each step tells its
// own outcome and the ticked ones after a failed one still run.
#include "MotorActualizacao.h"

#include <QDialog>
#include <QMap>
#include <functional>
#include <memory>

class DbConnection;
struct DbTimeouts;
class cls08AltBD;
class clsActualizaBD;
class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

class frmActBD : public QDialog {
  Q_OBJECT
public:
  explicit frmActBD(DatabaseKind kind, QWidget *parent = nullptr);
  ~frmActBD() override;

  // Registers both windows with the window registry.
  static void Regista();

  // The connection to use instead of opening one (tests, a caller's own).
  DbConnection *AdoCn = nullptr;

  // Probes every step: needed ones enabled and unticked, done ones disabled
  // and ticked; one whose probe failed counts as needed.
  void AvaliarActualizacoes();
  // What "Actualiza" runs: the ticked steps in index order; true when all committed.
  bool Actualiza();
  // "SU": every step offered again.
  void Controlo_Click();

  // The staff-census reference lists: "Imp./Actualizar Tabelas para  QP2003"
  // (once step 20 is done) and "Act. Tabelas QP2006" (once the year has the
  // 2006 columns). They read their lists from this folder (the program's).
  QString PastaReferencias;
  void ImportarTabelasQP2003();
  void ActualizarTabelasQP2006();

  QCheckBox *caixa(int indice) const { return m_caixas.value(indice); }
  // Whether the window holds a connection of its own open (from its opening to its closing).
  bool ligacaoPropria() const { return m_cn != nullptr; }
  // The connection the window works on now: the caller's, or its own as last (re)opened.
  DbConnection *ligacaoActual() const { return AdoCn ? AdoCn : m_cn.get(); }
  // The shared update object that runs the views', listings', charts' and
  // e-mail lists' steps on a connection of its own, opened for each step on
  // the connection string of the window's database.
  cls08AltBD &objecto() const { return *obAct; }
  QString log() const;

  // Neither opens when the window's database cannot be opened.
  int exec() override;
  void setVisible(bool visivel) override;
  // Closing: the main window's count of open windows, its toolbar and its background panel.
  void done(int r) override;

private:
  // The window's connection, opened at its first use; null when it cannot be
  // opened, with the reason in `porque` (told in a notice when not asked).
  DbConnection *ligacao(QString *porque = nullptr);
  // The main database's printer, company and listing-form steps, and the
  // year's printer step, close the window's own connection and open it again
  // with these time-outs (a caller's connection is used as it stands); null,
  // with the reason, when it cannot be opened, the connection there kept.
  DbConnection *reabre(const DbTimeouts &tempos, QString &porque);
  bool podeAbrir();
  bool actualizaAno(DbConnection &primeira);
  MotorActualizacao::Resultado correDeclaracao(DbConnection &cn, int indice);
  bool actualizaPrincipal(DbConnection &cn);
  // Runs one step with the progress bar showing its statements.
  MotorActualizacao::Resultado corre(DbConnection &cn, const PassoActualizacao &p);
  void criaCaixas(QVBoxLayout *l, bool empresa);
  void criaTeclas(QVBoxLayout *l, bool empresa);
  void escreveLinha(const QString &l);
  void escreve(const QString &t);
  void selecao();
  void mostraEmCurso(QCheckBox *c, bool emCurso);
  // An older step's own report of its failure, as it happens.
  void falhaPropria(const PassoActualizacao &p, const MotorActualizacao::Resultado &r);
  const SchemaCatalogue &catalogo() const { return SchemaCatalogue::of(m_kind); }

  DatabaseKind m_kind;
  QLabel *lblTitulo;
  QLabel *lblTexto;
  // The running step's caption, shown in its box's place while it runs.
  QLabel *lblAct = nullptr;
  QTabWidget *Separadores = nullptr;
  QPlainTextEdit *InfoTexto;
  QProgressBar *Barra;
  QPushButton *cmdActualiza;
  QPushButton *cmdSair;
  QPushButton *Controlo;
  QPushButton *ImptabQp2003 = nullptr;
  QPushButton *ImptabQp2006 = nullptr;
  QMap<int, QCheckBox *> m_caixas;
  std::unique_ptr<DbConnection> m_cn;
  std::unique_ptr<cls08AltBD> obAct;
  // The update class's instance of the last run of step 57 or 58.
  std::unique_ptr<clsActualizaBD> m_declaracao;
  // The reason the object's last error event gave.
  QString m_erroObjecto;
  // The object's events: the year's window writes them to its log, the main
  // database's shows its bar and an error in a notice over the main window.
  void escutaObjecto();
  // Runs the object's step of that index with its caption; true when it committed.
  bool correObjecto(const PassoActualizacao &p);
  bool m_mostrada = false; // shown and evaluated once
  // Counted among the main window's open windows while shown.
  bool m_contada = false;
  void descontaJanela();
};
