#pragma once
// The one entry through which every window, side bar and menu asks for a
// configurable listing by its number. It reads the listing's row, allowed only
// when the listing is open to every user or granted to the current user, and
// serves it by its kind: the data-grid viewer (0), the page-design preview,
// output file or direct print (1), or the outside program (2). The windows
// that serve kinds 0 and 1 are installed in `servidores()` by the window
// layer; the engine runs the outside program itself, with an argument list.
#include "Cls2004ListaParSql.h"
#include "platform/db/DbConnection.h"

#include <QByteArray>
#include <QHash>
#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

struct ContextoListagem {
  QString utilizador; // the logged-in user's code: the right to the listing
  QString ligacaoAno; // the working year's connection string
  DbTimeouts tempos;
  // Whether the workstation prints on the default printer (the listing's own is ignored).
  bool impressoraPadrao = false;
  // What an outside program's command line may name: the user's name, the company's name and tax number.
  QString nomeUtilizador, empresa, nifEmpresa;
};

// What a serving window receives.
struct PedidoServico {
  int numero = 0;
  int tipo = 0;
  QByteArray layout; // the listing's stored definition (Listagens.ConfListagem)
  QString impressora;
  Cls2004ListaParSql *parametros = nullptr;
  bool imprimir = false, ver = false, modal = false, isolada = false, criarFicheiro = false, enviaEmail = false;
  QString ficheiro;
  // The data connection: the caller's, or the one the entry opened (shared
  // with the window, which keeps it while it shows the listing).
  DbConnection *ligacao = nullptr;
  std::shared_ptr<DbConnection> ligacaoPropria;
  QString cadeiaLigacao; // the connection string the listing's own run connection opens
  QObject *dono = nullptr;
  // The values of an outside program's context tokens ("{USER}", "{CONNECTION}" ...).
  QHash<QString, QString> tokensComando;
  // The window a server showed for the request: a modal one holds the call
  // until it is closed.
  QPointer<QObject> janela;
};

class cls2023ListaVer {
public:
  using Servidor = std::function<bool(PedidoServico &pedido, QString &erro)>;
  struct Servidores {
    Servidor grelha;           // kind 0
    Servidor pagina;           // kind 1: the preview
    Servidor ficheiro;         // kind 1 written to a file
    Servidor impressaoDirecta; // kind 0/1 printed at once
    Servidor comando;          // kind 2 (unset: the engine's own runner)
  };
  // The program's servers; every entry object starts with a copy.
  static Servidores &servidores();

  explicit cls2023ListaVer(ContextoListagem ctx);
  // This request's servers (a caller may serve a kind its own way).
  Servidores &Servidores_() { return m_servidores; }

  // True when the listing was served; otherwise MsgErro() says why. A null
  // `parametros` receives a new empty list, owned by this object.
  bool MostrarListagem(QObject *dono, int numero, Cls2004ListaParSql *&parametros, bool ver = false,
                       DbConnection *ligacao = nullptr, bool imprimir = false, const QString &impressora = QString(),
                       const QString &cadeiaLigacao = QString(), bool modal = false, bool isolada = false,
                       bool criarFicheiro = false, const QString &nomeFicheiro = QString(), bool enviaEmail = false);
  QString MsgErro() const { return m_msgErro; }
  // Off: a definition that cannot be read is left in MsgErro() for the
  // caller to report, without the entry's own error dialog.
  void setMostraFalhas(bool v) { m_mostraFalhas = v; }

  // The outside program of a kind-2 listing: its command line split into the
  // program and its arguments, "{P:1}" to "{P:6}" replaced inside the
  // arguments by the parameters and the context tokens by their values (in
  // one pass, so a value is never read as a token). A value never becomes
  // another argument, a program or a shell command.
  static QStringList ArgumentosComando(const QString &linha, const Cls2004ListaParSql *parametros,
                                       const QHash<QString, QString> &tokens = {});
  // The context tokens of a session: "{CONNECTION}" (the year's connection
  // string without its password), "{EMPRESA}", "{NIF}" (no blanks), "{USER}",
  // "{USERNAME}", "{SERVER}" and "{DATABASE}".
  static QHash<QString, QString> TokensComando(const ContextoListagem &ctx);
  static bool CorreComando(PedidoServico &pedido, QString &erro);

private:
  bool serve(PedidoServico &p);

  ContextoListagem m_ctx;
  Servidores m_servidores;
  QString m_msgErro;
  bool m_mostraFalhas = true;
  std::unique_ptr<Cls2004ListaParSql> m_parametros;
};
