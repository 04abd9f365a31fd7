#pragma once
// The file system and the printers as the windows see them: the open and save
// dialogs (behind a hook that tests answer), the definition-file dialogs, a
// picture fitted into its frame, the printer list and the icons of a window's
// toolbar. The routines without a screen are in RotinasFicheiros.h.
#include "RotinasFicheiros.h"

#include <QHash>
#include <QIcon>
#include <QString>
#include <functional>

class QFileDialog;
class QLabel;
class QListWidget;
class QToolBar;
class QWidget;

namespace CV2004CommonDlg {

// What the dialog is asked for. The filter is the caller's text with every
// "|" and ":" turned into a NUL and two NULs at the end: description and
// pattern alternate.
struct PedidoFicheiro {
  bool gravar = false;
  QString nomeFicheiro;   // in: initial name or folder; out: the chosen path
  QString tituloFicheiro; // out: the chosen file's name without folder
  QString filtro;
  int indiceFiltro = 1; // counted from 1; out: the pair the user had chosen
  QString pastaInicial;
  QString titulo;
  QString extensaoDefeito;
  QWidget *dono = nullptr;
  int opcoes = 0; // out: the options the dialog returned
};

// Shows the request and answers true when the user chose a file. The program
// uses QFileDialog; tests install their own answerer. An empty function
// returns to QFileDialog.
using DialogoFicheiro = std::function<bool(PedidoFicheiro &)>;
void definirDialogoFicheiro(DialogoFicheiro dialogo);

// How the request becomes a QFileDialog (filters, modes, folder, suffix).
void PreparaDialogo(QFileDialog &dialogo, const PedidoFicheiro &pedido);

bool DialogoAbrir(QString &nomeFicheiro, QString &tituloFicheiro, bool ficheiroTemDeExistir, bool selecaoMultipla,
                  bool &soLeitura, bool escondeSoLeitura, QString &filtro, int &indiceFiltro,
                  const QString &pastaInicial, const QString &titulo, const QString &extensaoDefeito, QWidget *dono,
                  int &opcoes);
bool DialogoGravar(QString &nomeFicheiro, QString &tituloFicheiro, bool confirmaSubstituir, QString &filtro,
                   int &indiceFiltro, const QString &pastaInicial, const QString &titulo,
                   const QString &extensaoDefeito, QWidget *dono, int &opcoes);

void AjustaImagemLabel(QWidget *moldura, QLabel *imagem);

} // namespace CV2004CommonDlg

namespace CV2004RotinasBase {

// Definition-file dialogs. True when the chosen path holds the extension
// (".CFS", ".GRF", in any letter case, anywhere in it); the path comes back
// cut just before its first occurrence.
bool DialogoImportarCFS(QString &caminho, QWidget *dono = nullptr);
bool DialogoExportarCFS(QString &caminho, QWidget *dono = nullptr);
bool DialogoExportarGRF(QString &caminho, QWidget *dono = nullptr);

void CarregaImpressoras(QListWidget *lista);
QString ImpressoraValida(const QString &nome);

// The main window's icons by key, which toolbars take their images from.
QHash<QString, QIcon> &ListaImgGlobal();
void ConfiguraBotoesBarra(QToolBar *barra);

} // namespace CV2004RotinasBase
