#pragma once
// The parameters a listing's SQL asks the user for, before it runs: the
// placeholders "[!kind!field:op:label{default}]" read into one entry per
// distinct kind and label, the picker definitions "<#TABn#>", and the
// collection that turns the entered values into the SQL that runs (through
// the literal builders), the selection's one-line description and the values
// of the label references "{label}". The window half (frm2004ListaFiltro)
// holds the controls; this half knows no widget.
#include "Cls2004ListaParSql.h"
#include "cls2022ListarFazSQL.h"
#include "core/RotinasParametros.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVector>

// One distinct parameter: the first placeholder of its kind and label.
struct ParametroFiltro {
  QString tipo; // as written; compared in upper case
  QString etiqueta, defeito;
  QString tipoMaiusculo() const { return tipo.toUpper(); }
  bool eData() const { return tipoMaiusculo() == QLatin1String("D"); }
  bool eTexto() const;      // "T" and the picker digits "1"-"9"
  int digitoPicker() const; // 1-9 for a picker kind, else 0
  bool eNumero() const { return tipoMaiusculo() == QLatin1String("N") || tipoMaiusculo() == QLatin1String("M"); }
  bool eLista() const { return tipoMaiusculo() == QLatin1String("L"); }
  // A kind the panel gives an input to.
  bool temEntrada() const { return eData() || eTexto() || eNumero() || eLista(); }
};

// An item of an "L" parameter's list.
struct ItemLista {
  QString texto;
  int valor = 0;
};

// What the user entered for one parameter (the member of its kind).
struct ValorParametro {
  QDate data;    // "D"; an invalid date when the box holds a day that does not exist
  QString texto; // "T", "1"-"9"; the typed number of "N"/"M"
  int item = -1; // "L": the index of the selected item
};

// A label and the value its references "{label}" take.
struct ValorFiltro {
  QString etiqueta, valor;
};

// The e-mail and file-name texts a page-design listing's SQL carries.
struct TextosListagem {
  bool modoEmail = false;
  QString para, copia, copiaOculta, assunto, anexo, mensagem;
  QStringList camposRelatorio; // report fields whose values fill "$name$"
  QString modeloFicheiro;      // "<#FILE#>"
  bool temModeloFicheiro = false;
  // The tag whose closing tag stands before it: the reading stopped there.
  QString marcaTrocada;
  // Every reference "{label}" of the texts filled with the collection's
  // values; the texts themselves are untouched (each run starts from them).
  TextosListagem resolvidos(const QList<ValorFiltro> &valores) const;
};

class FiltroParametros {
public:
  // Reads the placeholders and picker definitions of the text. The scan stops
  // at the first "[!" that does not open a whole placeholder: what follows is
  // left to the SQL as written. Without `procura` no placeholder is read:
  // the text is collected whole.
  void Analisa(const QString &sql, bool procura = true);
  // Whether the text may run as a number parameter (an empty one may).
  static bool NumeroValido(const QString &texto);

  const QString &sql() const { return m_sql; }
  const QList<cls2022ListarFazSQL::Campo> &campos() const { return m_campos; }
  const QList<ParametroFiltro> &parametros() const { return m_parametros; }
  const QVector<CV2004RotinasBase::SeleccaoParametro> &seleccoes() const { return m_seleccoes; }
  bool temSeleccao(int digito) const;
  // 1-based number of the parameter placeholder k (0-based) belongs to.
  int IndiceParametro(int k) const;

  // The default a panel entry starts from: trimmed, and with `parametros`
  // given, a caller reference "P:n"/"X:n" resolved to the caller's value.
  static QString ValorInicial(const ParametroFiltro &p, const Cls2004ListaParSql *parametros);
  // The starting entry of parameter p: dates from "yyyy-MM-dd" or
  // "dd-MM-yyyy" (empty: today; "PMC": `pmc`), texts and numbers as written,
  // the first item of a list.
  static ValorParametro ValorDeDefeito(const ParametroFiltro &p, const Cls2004ListaParSql *parametros,
                                       const QDate &hoje, const QDate &pmc);
  // A date as a default or a caller writes it; an invalid date when the text
  // names a day that does not exist (31-02 is refused, never rolled over).
  static QDate DataDeTexto(const QString &texto, const QDate &hoje);

  // Item texts and values alternate, each followed by ";" (the last value may
  // end the text). A last text without its value is dropped; a failure gives
  // the one item "ERRO" of value 0.
  static QList<ItemLista> CarregaListaParametro(const QString &lista);
  const QList<ItemLista> &itens(int parametro) const; // 1-based; empty for other kinds

  // The first message that forbids the run (a date that does not exist, a
  // number that is not one), or empty. `valores` holds one entry per parameter.
  QString Valida(const QList<ValorParametro> &valores) const;

  struct Recolha {
    QString sql;       // the text with its placeholders replaced and its labels filled
    QString descricao; // "label[value] " for each label, in order
    QList<ValorFiltro> valores;
    // The same labels with a text's value as typed (its apostrophes kept):
    // what the listings' mail and file-name texts take.
    QList<ValorFiltro> valoresDigitados;
  };
  // The windows collect by two rules. The page-design and test windows put
  // a text into its label references as typed and describe a number as it
  // goes into the SQL; the stand-alone preview puts a text into its label
  // references with the apostrophe rule and describes a number in the
  // system's form.
  enum class Regras { Desenho, Isolada };
  // Throws ErroListagem when Valida() would refuse.
  Recolha Recolhe(const QList<ValorParametro> &valores, Regras regras = Regras::Desenho) const;

  // "<#FILE#>", "<#EMAIL#>" and "<#MSG#>" of a page-design listing's SQL.
  // Read in that order ("<#FILE#>" only with `ficheiro`); a tag closed
  // before it opens ends the reading there (TextosListagem::marcaTrocada).
  static TextosListagem LeTextos(const QString &sql, bool ficheiro = true);
  // The trimmed text between the first opening tag and the first closing
  // tag; false when either is missing or they stand the wrong way round.
  static bool ConteudoTag(const QString &sql, const QString &abre, const QString &fecha, QString &conteudo);
  // The first n of "<#TABn#>" whose closing tag stands before it (the
  // picker definitions are read up to it), or 0.
  static int TabTrocada(const QString &sql);

private:
  QString m_sql;
  QList<cls2022ListarFazSQL::Campo> m_campos;
  QList<int> m_indice; // parameter number of each placeholder
  QList<ParametroFiltro> m_parametros;
  QList<QList<ItemLista>> m_itens;
  QVector<CV2004RotinasBase::SeleccaoParametro> m_seleccoes;
};
