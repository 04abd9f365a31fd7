#pragma once
// "IMPRESSÃO EM MODO CARACTER": the rows of a character-mode template's query
// printed as plain text, as a sheet of labels or as the cash-closing report,
// to a file in the chosen folder or to a printer through the print system.
// The opener sets the template's name and a listing number before showing it.
#include "ModeloCaracter.h"
#include "platform/db/DbConnection.h"
#include "platform/sys/Relogio.h"

#include <QWidget>
#include <functional>

class QDateEdit;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QToolBar;
class QWidget;

class frm2004ImpEtiquetas : public QWidget {
  Q_OBJECT
public:
  // Sends a finished output file to a printer of the print system, as raw
  // bytes, with an argument list; the reason in *erro when it fails. Tests
  // put a stand-in in its place; an empty function goes back to the program's.
  using EnviaImpressora = std::function<bool(const QString &impressora, const QString &ficheiro, QString *erro)>;
  static void definirEnvio(EnviaImpressora envio);

  // What the window needs of the session; by default the session's.
  struct Contexto {
    QString ligacao; // the year database
    DbTimeouts tempos;
    QString pastaModelos; // where the templates are (the program folder)
    QString pastaSaida;   // where a template's relative output path starts
    QString empresa;      // the current company's name
    QString formatoMoeda = QStringLiteral("#,##0.00");
    QDate dataTrabalho;
    // Today when there is no working date: ContextoSessao gives the session's;
    // the system's stands only for a context made without a session (tests).
    const Relogio *relogio = &Relogio::sistema();
    QStringList impressoras; // the print system's printers
  };
  static Contexto ContextoSessao();

  frm2004ImpEtiquetas(const Contexto &ctx, int numero, const QString &nomeFile, QWidget *parent = nullptr);

  const ModeloCaracter::Definicoes &Modelo() const { return modelo_; }
  const ModeloCaracter::Parametros &Parametros() const { return parametros_; }
  // The input of parameter n (from 1), or null.
  QWidget *Entrada(int n) const { return entradas_.value(n - 1); }

  // The print command: labels or the cash-closing report. False when it failed.
  bool Imprime();
  void GuardaDataEmissao();

protected:
  void keyPressEvent(QKeyEvent *e) override;
  void resizeEvent(QResizeEvent *e) override;
  void changeEvent(QEvent *e) override;
  bool eventFilter(QObject *o, QEvent *e) override;

private:
  void CriaParametros();
  void leEntradas();

  Contexto ctx_;
  int numero_;
  QString nome_;
  ModeloCaracter::Definicoes modelo_;
  ModeloCaracter::Parametros parametros_;
  QList<QWidget *> entradas_;
  QToolBar *TBar;
  QLabel *lblTitulo, *lblMsg;
  QWidget *frFiltro;
  QDoubleSpinBox *NumCopias;
  QDateEdit *DtEmi;
  QPushButton *botao_[3];
};
