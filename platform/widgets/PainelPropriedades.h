#pragma once
// The designers' property panel: a list of named properties, each with an
// editor of its kind (text, whole number, number, yes/no, a list of values,
// a colour, a font, a file). The designer fills it for the element in hand;
// the panel says which property the user changed and to what, and says
// nothing when the designer itself sets a value.
#include <QColor>
#include <QFont>
#include <QHash>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QWidget>
#include <functional>

class QComboBox;
class QFormLayout;
class QLabel;
class QLineEdit;
class QPushButton;

class PainelPropriedades : public QWidget {
  Q_OBJECT
public:
  enum class Tipo { Texto, Inteiro, Decimal, Booleano, Lista, Cor, Letra, Ficheiro };

  struct Propriedade {
    QString chave;  // the designer's name for it (the editor's object name)
    QString rotulo; // the caption shown
    Tipo tipo = Tipo::Texto;
    QVariant valor;
    // Lista: the captions shown; the value is the index unless `valores` gives one per caption.
    QStringList opcoes;
    QVariantList valores;
    // Lista: a text may be typed besides the captions; the value is then the text.
    bool editavel = false;
    // Lista: the text the box shows while the value is none of its captions'.
    QString semEscolha;
    // Lista: a double click on the box takes the next entry as the value, the
    // first after the last (and after none).
    bool duploCliqueSegue = false;
    double minimo = -2147483647, maximo = 2147483647;
    int decimais = 2;
    QString dica; // the editor's tool-tip
    // The tab it is shown on (its caption); empty: above the tabs. Tabs come
    // in the order their first property is added.
    QString pasta;
    // The editor's object name where the designer's window names it otherwise; empty: the key.
    QString nome;
    // The titled frame it is shown in on its tab (the frame's caption); empty: none.
    QString grupo;
    // Ficheiro: the property's own chooser of the value behind the "..." button
    // (a long text edited in a window of its own); unset: the panel's file chooser.
    std::function<bool(QString &, QWidget *)> escolhe;
    // Ficheiro: the "..." button alone, without the path beside it; Cor: the
    // colour's swatch beside "...", without the colour's name.
    bool soBotao = false;
    // Letra: the object name of a "..." button that opens the font dialog, beside a sample label (the
    // editor) shown in the font and captioned with its name; empty: one button naming the font.
    QString botaoLetra;
    // Letra with botaoLetra: the sample names the font in the panel's own font, not in the font itself.
    bool soNomeLetra = false;

    static Propriedade de(const QString &chave, const QString &rotulo, Tipo tipo, const QVariant &valor) {
      Propriedade p;
      p.chave = chave;
      p.rotulo = rotulo;
      p.tipo = tipo;
      p.valor = valor;
      return p;
    }
  };

  explicit PainelPropriedades(QWidget *parent = nullptr);

  // Edited as a property grid's cells (off by default; set before the rows
  // are added): a number row applied when Enter is pressed or the row is
  // left, not at each step, and Escape before that bringing its value back;
  // a text row selecting its whole text however it gets the focus.
  void setEdicaoEmGrelha(bool sim) { m_emGrelha = sim; }
  // The captions of the two columns, shown above the rows (both empty: none).
  void setColunas(const QString &propriedade, const QString &valor);

  void Limpa();
  // False when the key is empty or already in the panel.
  bool Adiciona(const Propriedade &p);
  QStringList Chaves() const { return m_ordem; }
  bool Tem(const QString &chave) const { return m_props.contains(chave); }
  QVariant Valor(const QString &chave) const;
  // Sets the editor without a change signal; false when there is no such key.
  bool setValor(const QString &chave, const QVariant &v);
  void setActivo(const QString &chave, bool activo);
  QWidget *Editor(const QString &chave) const;
  // The tabs of the properties given one (SSTab1, its pages frEcrTab_0, _1 ...); hidden while there are none.
  class QTabWidget *Pastas() const {
    return m_pastas;
  }

  // The choosers of the colour, font and file editors (unset: the system's dialogs);
  // true when the user confirmed.
  std::function<bool(QColor &, QWidget *)> EscolheCor;
  std::function<bool(QFont &, QWidget *)> EscolheLetra;
  std::function<bool(QString &, QWidget *)> EscolheFicheiro;

signals:
  void PropriedadeMudou(const QString &chave, const QVariant &valor);

private:
  struct Entrada {
    Propriedade p;
    QWidget *editor = nullptr;
    QLabel *rotulo = nullptr;
    QLineEdit *caminho = nullptr; // the file editor's path
    QWidget *linha = nullptr;     // what its row shows, where more than the editor (the sample and its button)
  };
  // The steps of Adiciona.
  void criaEditor(const Propriedade &p, Entrada &e);
  QComboBox *caixaLista(const Propriedade &p);
  QPushButton *botaoEscolha(const QString &chave);
  QWidget *amostraLetra(const Propriedade &p, QLabel *&amostra);
  void escolheLetra(const QString &chave);
  void desfazComEscape(QLineEdit *caixa, const QString &chave);
  void numeroAoConfirmar(class QAbstractSpinBox *caixa, const QString &chave);
  QWidget *caixaFicheiro(const QString &chave, QLineEdit *&caminho);
  QFormLayout *formDe(const Propriedade &p);
  void mostra(Entrada &e);
  void muda(const QString &chave, const QVariant &v);

  QFormLayout *m_form;
  class QTabWidget *m_pastas;
  QHash<QString, QFormLayout *> m_formPasta;
  QHash<QString, QFormLayout *> m_formGrupo; // by tab and frame caption
  QString m_pastaMostrada;                   // the tab in front, kept when the panel is filled again
  QHash<QString, Entrada> m_props;
  QStringList m_ordem;
  bool m_aPreencher = false;
  bool m_emGrelha = false;
  bool m_colunas = false; // the first row of m_form holds the columns' captions
};
