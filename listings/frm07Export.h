#pragma once
// "Exportar": the pages a report preview shows written to a file (all, a
// range or the page in view), optionally packed into a ZIP archive and mailed
// with the company's account. Every preview's export menu opens it.
#include "mail/Cls07Email.h"
#include "platform/report/frm2004ArPreview.h"

#include <functional>

#include <QDialog>

class QCheckBox;
class QGroupBox;
class QProgressBar;
class QHBoxLayout;
class QLabel;
class QListWidget;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSpinBox;
class QVBoxLayout;

class frm07Export : public QDialog {
  Q_OBJECT
public:
  explicit frm07Export(const frm2004ArPreview::ExportRequest &pedido, QWidget *pai = nullptr);

  // Makes this window the export window of every preview.
  static void Instala();
  // The address book the recipients button opens on the message's lists: true
  // when the user confirmed them there (unset: the button does nothing).
  static std::function<bool(Cls07Email &, QWidget *)> &EscolheEnderecos();

  // The export kind's title, extension and save-dialog title and filter.
  struct Tipo {
    QString titulo, extensao, tituloDialogo, filtro;
  };
  static Tipo TipoDe(const QString &tipoExport);

  // Packs one file into an archive: written under a temporary name beside it
  // and put in place of an older archive only once complete.
  static bool ComprimeFicheiro(const QString &ficheiro, const QString &zip);
  // The frame " Destinatários do Email" of the export windows: the list of the
  // message's recipients, a box for one typed in, and the button that opens
  // the address book on the message (the list then shows what it left there).
  struct Destinatarios {
    QGroupBox *frame = nullptr;
    QListWidget *lista = nullptr;
    QPushButton *botao = nullptr;
  };
  static Destinatarios CriaDestinatarios(QWidget *dono, Cls07Email &mail);
  // The recipients list of a message's To, Cc and Bcc lists: "Para:", "Cc:"
  // or "Bcc:" and the separator before each address.
  static void MostraEnderecos(QListWidget *lista, const Cls07Email &mail, const QString &separador);
  // The addresses of one of the message's lists (0 To, 1 Cc, 2 Bcc), blanks left out.
  static QStringList Enderecos(const Cls07Email &mail, int tipo);
  // The "To" addresses: the list's and the one typed in the box.
  static QStringList Para(const Cls07Email &mail);
  // The bar shows the step's caption and how far it is.
  static void Passo(QProgressBar *barra, int percentagem, const QString &legenda);
  // The export windows' progress bar, hidden until a step shows it.
  static QProgressBar *CriaBarra(QWidget *dono);

  // The "Confirmar" / "Abandonar" row of the export windows.
  static QHBoxLayout *Botoes(QWidget *dono, QPushButton *&confirmar, QPushButton *&abandonar);

  bool ok = false;
  QString Ficheiro;      // the chosen path
  QString FicheiroAnexo; // the file written or its archive
  // The message's To, Cc and Bcc lists, which the address book edits.
  Cls07Email Mail;

  // "Confirmar": true when the file (and the mail) went out.
  bool ExportarDocumento();

  QLabel *lblTitulo = nullptr, *lblFile = nullptr;
  QRadioButton *optTodas = nullptr, *optDe = nullptr, *optActual = nullptr;
  QSpinBox *PagInf = nullptr, *PagSup = nullptr;
  QCheckBox *ChkZIP = nullptr, *chkMail = nullptr;
  QListWidget *ListAdress = nullptr;
  QPushButton *BtFile = nullptr, *Confirmar = nullptr, *Abandonar = nullptr, *btAdress = nullptr;
  // With a document: the switch between the recipients (0) and the attachments (1).
  QRadioButton *OptVer[2] = {};
  QGroupBox *frDestinatarios = nullptr, *frAnexos = nullptr;
  QListWidget *ListaAnexos = nullptr;
  QPushButton *BtGetFiles = nullptr;
  // The step of the export in hand, with its share done.
  QProgressBar *Barra = nullptr;

private:
  // The dialog's construction.
  void constroiPaginas(QVBoxLayout *l);
  void constroiCorreio(QVBoxLayout *l);
  void mostraFicheiro();
  void ligaBotoes();
  void actualiza();
  bool exporta();
  // The mail step: the message opens in the mail client; false, told, when it did not.
  bool EnviaAnexo();
  void passo(int percentagem, const QString &legenda);
  frm2004ArPreview::ExportRequest pedido_;
  Tipo tipo_;
};
