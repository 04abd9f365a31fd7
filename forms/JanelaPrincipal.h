#pragma once
// What the windows below the main window need of it. The main window (frmMain,
// app/) sits at the top of the program, above every module; the record
// windows, the settings and the user change reach it through this face: the
// count of open record windows, the toolbar, the status-bar panels, the
// background panel, the menu adjustment and the listings by number.
#include <QMainWindow>
#include <QString>
#include <QVariantList>

class DbConnection;
class QLabel;
class frmLogo;

class JanelaPrincipal : public QMainWindow {
  Q_OBJECT
public:
  explicit JanelaPrincipal(QWidget *parent = nullptr);
  ~JanelaPrincipal() override;

  // The program's main window, or nullptr before it exists.
  static JanelaPrincipal *atual();
  // A child window that is not a record window follows the record windows'
  // conventions: counted in Tag from its first showing until it is destroyed
  // (the toolbar hidden meanwhile), and writing `modulo` and `operacao` into
  // the status panels "MODULO" and "OPERACAO" whenever it becomes active
  // (unless `paineis` is false: the panels keep what they show).
  static void AcompanhaJanela(QWidget *janela, const QString &modulo, const QString &operacao, bool paineis = true);
  // A window counted in Tag as the record windows are, from its opening to its
  // closing: `delta` 1 when it opens (the toolbar hidden), -1 when it closes
  // (the toolbar back when it was the last one).
  static void ContaJanela(int delta);
  // The window the clerk works in: active, and in front of the main window's
  // area when it sits there (every window of the area shares the main
  // window's activation, and the status panels name only the one in front).
  static bool EmFrente(const QWidget *janela);
  // The main window's area brought another window to the front: it is told
  // as a window that became active is.
  static void TrazidaParaFrente(QWidget *janela);

  // The number of record windows open inside the main window, as text.
  virtual QString Tag() const = 0;
  virtual void setTag(const QString &tag) = 0;
  virtual bool ToolbarVisible() const = 0;
  virtual void setToolbarVisible(bool visivel) = 0;
  // A status-bar panel by its key ("MODULO", "OPERACAO"...).
  virtual QLabel *Painel(const QString &chave) const = 0;
  virtual frmLogo *Logo() const = 0;
  // Fills the background panel again from the session (company, user, year).
  virtual void ReFazLogo() {}
  virtual void AjustaMenus(bool naoUsado = false) = 0;
  // Runs the configurable listing of that number; false when the listings table has none.
  virtual bool ActivaListagem(int numero) = 0;
  // The same with the caller's parameters 1, 2, ... (a record's code, its
  // description, the working date as "yyyy-MM-dd"...).
  virtual bool ActivaListagem(int numero, const QVariantList &parametros) {
    Q_UNUSED(parametros);
    return ActivaListagem(numero);
  }
  // The listing of that number shown at once over the caller's connection (and
  // the work tables it holds); false when the listings table has none.
  virtual bool ActivaListagemEm(int numero, DbConnection *ligacao) {
    Q_UNUSED(ligacao);
    return ActivaListagem(numero);
  }
  // The listing of that number with the caller's parameters over the
  // caller's connection (null: the year's own), telling nothing itself: false
  // with the reason in `motivo` (the listings table has none, it is not open
  // to this user, it cannot be read), for the caller to tell in its own box.
  virtual bool MostraListagem(int numero, const QVariantList &parametros, DbConnection *ligacao, QString &motivo) {
    Q_UNUSED(ligacao);
    Q_UNUSED(motivo);
    return ActivaListagem(numero, parametros);
  }
  // A new window of the user screen of that number, opened as the menus open it (a window of its own in the
  // main window's area); false where there is no main window to open it.
  virtual bool AbreEcraUtilizador(int numero) {
    Q_UNUSED(numero);
    return false;
  }
  // The listing of the program's internal map file `nome` over the caller's
  // connection; false with the reason in `mensagem`.
  virtual bool AbrirFicheiroListagem(const QString &nome, QString &mensagem, DbConnection *ligacao) {
    Q_UNUSED(ligacao);
    mensagem = QStringLiteral("Mapa [") + nome + QStringLiteral("] não existe...");
    return false;
  }
};
