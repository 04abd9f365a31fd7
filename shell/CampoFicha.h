#pragma once
// A record window's card declared as data: each field with its control's
// name, the column it shows, its caption, its kind, where it sits (above the
// tabs, or on a tab's page, alone or inside a frame, on a row and in the left
// or right pair of columns), its value list or look-up, and its "..." button.
// The frame builds the controls from it; the width of every text box and the
// size check of its save come from the table's catalogue entry, not from the
// register.
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

struct CampoFicha {
  enum class Tipo {
    Texto,   // QLineEdit (EcrTxt_n)
    Senha,   // QLineEdit shown as a password, bound to no column
    Lista,   // QComboBox of the value list; the stored value is the item's position
    Caixa,   // QCheckBox; its caption is the box's own text
    Valor,   // QDoubleSpinBox with `casas` decimals
    Inteiro, // QSpinBox
    Data,    // QDateEdit with a calendar
    Titulo,  // a bold caption over the page's whole width
  };
  QString nome;    // object name (EcrTxt_3, EcrList_0, chkSenha ...)
  QString coluna;  // the column it shows (its Tag); empty: bound to none
  QString legenda; // caption at its left (a check box: its text)
  Tipo tipo = Tipo::Texto;
  QString pasta;     // caption of the tab that holds it; empty: above the tabs (a card without tabs: its body)
  QString quadro;    // object name of the frame on the page that holds it; empty: the page
  int linha = 0;     // row of the page's (or frame's) grid
  int par = 0;       // pair of grid columns (label, box): 0 the left one, 1 the next ...
  int colunas = 1;   // grid columns the box spans
  QStringList itens; // value list of a Lista
  // A look-up: the SQL whose rows give (value, caption) of a Lista, read when the card is built.
  QString consulta;
  int casas = 2; // decimals of a Valor
  double maximo = 999999999.0;
  QString sufixo; // after a value (" %")
  QString botao;  // object name of a "..." button at the box's right
  // The button chooses a database of the main connection's server into the box.
  bool botaoBaseDados = false;
  bool oculto = false;
  // The value of a new record's card (a list: the value of the item).
  QVariant valorNovo;
};

// A frame (QGroupBox) on a tab's page, placed on a row of the page's grid over
// its whole width; its fields use its own grid.
struct QuadroFicha {
  QString nome;
  QString pasta;
  int linha = 0;
  QString titulo;
};

struct FichaDeclarada {
  QVector<CampoFicha> campos;
  QVector<QuadroFicha> quadros;
  QString nomePastas;            // object name of the tab widget
  QStringList pastas;            // captions of the tabs, in order
  bool paginasComScroll = false; // a page scrolls when the window is smaller than its fields

  bool vazia() const { return campos.isEmpty(); }

  // Declares a field (a texto, a lista ...) and returns it for its further settings.
  CampoFicha &poe(CampoFicha::Tipo tipo, const QString &nome, const char *coluna, const char *legenda,
                  const QString &pasta = QString(), int linha = 0, int par = 0, int colunas = 1,
                  const QString &quadro = QString()) {
    CampoFicha c;
    c.tipo = tipo;
    c.nome = nome;
    c.coluna = QString::fromLatin1(coluna);
    c.legenda = QString::fromUtf8(legenda);
    c.pasta = pasta;
    c.linha = linha;
    c.par = par;
    c.colunas = colunas;
    c.quadro = quadro;
    campos << c;
    return campos.last();
  }
  // A text box EcrTxt_n.
  CampoFicha &texto(int n, const char *coluna, const char *legenda, const QString &pasta = QString(), int linha = 0,
                    int par = 0, int colunas = 1, const QString &quadro = QString()) {
    return poe(CampoFicha::Tipo::Texto, QStringLiteral("EcrTxt_%1").arg(n), coluna, legenda, pasta, linha, par, colunas,
               quadro);
  }
};
