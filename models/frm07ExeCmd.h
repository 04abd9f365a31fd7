#pragma once
// " Execução de comandos externos": starts the outside program of a listing of
// kind 2. The launcher hands it the listing's stored definition, number and
// parameters and shows it without waiting; shortly after it shows, the window
// builds the program and its arguments (the context tokens and parameters
// each inside its own argument, never a shell), asks the user to confirm the
// program and arguments about to run, starts it without waiting for it and
// closes. A definition without a listing number runs nothing; a refusal or a
// program that cannot start leaves the window open with the reason and
// "Fechar" enabled.
#include <QHash>
#include <QWidget>

class Cls2004ListaParSql;
class QLabel;
class QPushButton;
class QTimer;
struct PedidoServico;

class frm07ExeCmd : public QWidget {
  Q_OBJECT
public:
  explicit frm07ExeCmd(QWidget *parent = nullptr);

  // The launcher's inputs, set before the window is shown.
  QByteArray Layout;
  int Numero = 0;
  Cls2004ListaParSql *Parametros = nullptr;
  // The values of the context tokens ("{USER}", "{CONNECTION}" without its password ...).
  QHash<QString, QString> Tokens;

  // The program and arguments started (empty until then).
  QStringList Executado() const { return m_executado; }
  QString Mensagem() const;

  // The listing entry's server of kind 2: the window made and shown for the request.
  static bool Serve(PedidoServico &pedido, QString &erro);

protected:
  void showEvent(QShowEvent *e) override;

private:
  void executa();
  void falha(const QString &texto);

  bool m_carregada = false;
  QString m_titulo;
  QStringList m_partes, m_executado;
  QLabel *lblTitulo, *Msg;
  QPushButton *CancelButton;
  QTimer *Timer1;
};
