#pragma once
// What printing reads of the working context beyond the session: the current
// company's name, the working year and its currency, the current user's code
// and print margins, the program's current printer and the grid-print SQL.
// Log-in and the company and year choice fill it; the page setup dialog
// changes the margins and the printer; tests install their own with definir().
#include <QPageLayout>
#include <QPageSize>
#include <QSize>
#include <QString>
#include <QVariantList>
#include <functional>

class ContextoImpressao {
public:
  static ContextoImpressao &atual();
  // Installs c as the current context (nullptr returns to the program's own).
  static void definir(ContextoImpressao *c);

  QString AppEmpresa; // the current company's name
  QString Ano;        // the working year
  QString NomeMoeda;  // "Euros" or "Escudos"
  QString Codigo;     // the logged-in user's code, upper case
  // The working year's money format, "#,##0.00" when the year gives none.
  QString FormatoMoeda = QStringLiteral("#,##0.00");

  // The current user's print margins in twips, 560, 560, 560 and 0 until the
  // user stores others.
  double LeftMargin = 560;
  double RightMargin = 560;
  double TopMargin = 560;
  double BottomMargin = 0;

  // The workstation option "Utiliza a Impressora por defeito": reports keep
  // the system's default printer.
  bool ImpressoraPorDefeito = false;
  // The program's current printer (device name); empty: the system's default.
  QString ImpressoraActual;
  // The printer reports use: the current one, else the system's default.
  QString Impressora() const;
  // The current printer's paper and orientation as its set-up dialog left
  // them; an invalid paper is the printer's own.
  QPageSize Papel;
  QPageLayout::Orientation Orientacao = QPageLayout::Portrait;
  // The current printer's sheet and its drawable area, in twips; false when
  // there is no printer to ask.
  bool InfoPagina(QSize &pagina, QSize &imprimivel) const;

  // The SQL of the grid being printed: a complete SELECT without ORDER BY,
  // set by the window just before it creates the grid printing report.
  QString SqlGrelha;
  // The values of the "?" of SqlGrelha, in order (the grid's filters are bound, never inlined).
  QVariantList SqlGrelhaParametros;
  // The connection string of the database SqlGrelha reads; empty: the
  // session's year database. A register of the main database prints from there.
  QString SqlGrelhaLigacao;

  // Writes the four margins to the user's row of Users in the main database
  // (the session's connection string). A failure shows
  // "FALHA AO ACTUALIZAR UTILIZADORES" and answers false. Before the write the
  // margins are handed to MargensGravadas: the logged-in user's own, and they
  // stay his for the session when the write fails.
  bool SaveConfigUsr();
  static std::function<void(const ContextoImpressao &)> &MargensGravadas();
};
