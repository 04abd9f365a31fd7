#pragma once
// The window of a free user screen (frm06BaseCfg): the record window of the
// office's own screen, a record-window declaration built at run time from the
// screen's definition in Ecran (its table and key, the code and name
// controls, one card field per data control, the free rule it runs), not a
// second window engine. The main window creates it and names the screen by
// its NumeroEcra; the window then reads the definition and builds the record
// window inside itself.
#include "custom/Cls06EFObjCampo.h"
#include "forms/RecordWindowConfig.h"

#include <QPointer>
#include <QWidget>

class RecordWindow;

class frm06BaseCfg : public QWidget {
  Q_OBJECT

public:
  explicit frm06BaseCfg(QWidget *pai = nullptr);

  // Reads screen `numero` (Ecran.NumEcran) and builds its window over the
  // table and columns the definition names, whether the year holds them or
  // not (its list and keys then fail as they run); a definition that cannot
  // be read is told and opens the window with its opening texts; false with
  // the reason told to the user.
  bool setNumeroEcra(int numero);
  int NumeroEcra() const { return m_numero; }
  RecordWindow *Janela() const;

  // The declaration of a screen: false with erro when the definition cannot
  // run (names that are not plain names, no code control). Every control of
  // a kind the screen builds is declared, whatever its column: a table or a
  // column the year lacks fails as the window reads or saves.
  static bool Configuracao(const Cls06EFObjCampo &def, int numero, RecordWindowConfig &c, QString &erro);
  static void Regista();

protected:
  bool event(QEvent *e) override;

private:
  int m_numero = 0;
  QPointer<RecordWindow> m_janela;
};
