#pragma once
// The companies card's years tab: the processing years of the company on the
// card in a detail grid of its own (saved views of window number 222, whose
// box sits on the toolbar beside the list's while the tab is shown), a side
// bar for card view and grouping, the button that generates a year's
// database, and the rule that the toolbar's grid keys act on this grid while
// the tab is shown. Escape in the grid goes to "&Gravar" when it is on, else
// to "&Fechar".
#include "forms/CampoFicha.h"

#include <QObject>

class GrelhaDetalhe;
class QAction;
class QTabWidget;
class QWidget;
class RecordWindow;

class AnosEmpresa : public QObject {
  Q_OBJECT
public:
  // Builds the tab's page (page `indice` of pastas) of the window.
  // nif: the card's NIF box, handed to the new-year assistant.
  AnosEmpresa(RecordWindow &w, QTabWidget *pastas, int indice, QWidget *pagina, Controlo<QLineEdit> nif);
  // The years tab of a companies window (null in another window).
  static AnosEmpresa *De(const RecordWindow &w);

  GrelhaDetalhe *Anos() const { return m_anos; }
  bool Visivel() const;
  // Reads the company's years (the card's IdRegisto; none for a new card).
  void Carrega(bool aplicaVista);
  // The card shows another company: with the tab's views when it is the tab shown.
  void MostraEmpresa();
  // A toolbar key while the tab is shown: true when the tab took it.
  bool Accao(const QString &chave);
  // The toolbar follows the tab (the grid keys and the years views box).
  void Botoes();

  // Width of a card of the grid in card view, in twips, for a grid of that
  // width: two cards side by side.
  static int LarguraCartao(int larguraGrelha) { return (larguraGrelha - 500) / 2; }

protected:
  bool eventFilter(QObject *obj, QEvent *event) override;

private:
  void cartaoLista();
  // " Gerar BASE de DADOS ": the new-year assistant for the company on the card, once it is saved.
  void geraBaseDados();

  RecordWindow &m_janela;
  Controlo<QLineEdit> m_nif;
  QTabWidget *m_pastas;
  int m_indice;
  GrelhaDetalhe *m_anos = nullptr;
  QAction *m_accaoVistas = nullptr;
};
