#pragma once
// The parameter panel of the listing windows (frame `frFiltro`): one caption
// and input per distinct parameter of a listing's SQL, two to a row, filled
// with the defaults (and the caller's values). The previews and the grid
// viewers embed it: load it with the SQL text and the caller's parameter
// list, check it with valida(), then take sqlResolvido(), descricao() and
// valoresEtiquetas(). The entries keep what the user typed between runs.
#include "FiltroParametros.h"

#include <QFrame>
#include <QPointer>
#include <functional>

class CaixaData;
class DbConnection;
class QComboBox;
class QLabel;
class QLineEdit;
class QGridLayout;
class QToolButton;
class Relogio;

class frm2004ListaFiltro : public QFrame {
  Q_OBJECT
public:
  struct Opcoes {
    // Defaults "P:n"/"X:n" take the caller's parameters (the test window
    // shows them as written).
    bool resolveReferencias = true;
    // F6 in a number box copies its value to or from the row's other box.
    bool f6Numeros = true;
    // F6 copies between a row's boxes and F11 opens a text's picker (the
    // stand-alone preview's panel takes neither key).
    bool teclasF6F11 = true;
    // The older viewers' panel: dates, texts, numbers and lists only (a
    // picked text and an amount show their caption and keep their default),
    // no pickers, no F6 or F11, nothing selected on entering a box.
    bool reduzido = false;
    QString formatoNumero = QStringLiteral("##0");
    QString formatoMoeda = QStringLiteral("#,##0.00"); // the working year's money format ("M")
    QDate hoje;                                        // the caller's day ("today" of the defaults)
    QDate pmcData;                                     // "PMC" dates; invalid: today
    // A list parameter whose text holds no option (no ";") ends the building
    // of the panel there, its label and empty list shown (the stand-alone
    // preview's load, which tells it); otherwise it offers the one option "ERRO".
    bool listaSemOpcoesPara = false;
    // The load ended before the placeholders: none is read, the text is
    // collected whole and no "no parameters" notice shows.
    bool semProcura = false;
    // How the entries' values are collected (the stand-alone preview's own rules).
    FiltroParametros::Regras regras = FiltroParametros::Regras::Desenho;
  };

  // `relogio` is the window's (the session's), outliving the panel: its date
  // boxes stand on its day where the caller gives no "today".
  explicit frm2004ListaFiltro(const Relogio &relogio, QWidget *parent = nullptr);

  // Builds the entries; a text without parameters shows `lblMsg`. The reason
  // the building ended early (Opcoes::listaSemOpcoesPara), or empty.
  QString carrega(const QString &sql, const Cls2004ListaParSql *parametros, const Opcoes &opcoes);
  void carrega(const QString &sql, const Cls2004ListaParSql *parametros = nullptr) {
    carrega(sql, parametros, Opcoes());
  }
  // The picker's connection (kinds "1"-"9").
  void setLigacao(DbConnection *ligacao) { m_ligacao = ligacao; }
  // The picker itself: digit, current text -> chosen text. By default the
  // entity picker of the "<#TABn#>" definition, on the connection.
  std::function<QString(int digito, const QString &actual)> escolhe;

  const FiltroParametros &filtro() const { return m_filtro; }
  bool semParametros() const { return m_filtro.parametros().isEmpty(); }

  // The first Portuguese message that forbids a run, or empty.
  QString valida() const;
  // The SQL with the entries' values (an ErroListagem when valida() refuses).
  QString sqlResolvido() const { return recolhe().sql; }
  // "label[value] " for each label: the selection as the report shows it.
  QString descricao() const { return recolhe().descricao; }
  QList<ValorFiltro> valoresEtiquetas() const { return recolhe().valores; }
  FiltroParametros::Recolha recolhe() const;

  // What each parameter (from 1) holds now, and its controls (tests drive them).
  QList<ValorParametro> valores() const;
  QLabel *etiqueta(int n) const;
  QWidget *entrada(int n) const;
  QToolButton *botao(int n) const;
  QLabel *lblMsg() const { return m_lblMsg; }

  // Runs the picker of text entry n (the button and F11).
  void abrePicker(int n);

signals:
  // An entry changed (a viewer that runs at once listens to it).
  void alterado();

protected:
  bool eventFilter(QObject *o, QEvent *e) override;

private:
  struct Linha {
    QLabel *etiqueta = nullptr;
    CaixaData *data = nullptr;
    QLineEdit *texto = nullptr;
    QLineEdit *numero = nullptr;
    QComboBox *lista = nullptr;
    QToolButton *botao = nullptr;
    QString dataInexistente; // a default that names no day, until the box is edited
    ValorParametro defeito;  // the value of a parameter shown without a box
  };
  void limpa();
  void copiaVizinho(int n, bool numeros);

  FiltroParametros m_filtro;
  Opcoes m_opcoes;
  QList<Linha> m_linhas;
  QGridLayout *m_grelha;
  QLabel *m_lblMsg;
  DbConnection *m_ligacao = nullptr;
  const Relogio *m_relogio;
};
