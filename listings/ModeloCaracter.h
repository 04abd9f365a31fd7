#pragma once
// Character-mode print templates: a text file of "KEY=value" lines naming a
// query, the file or printer that receives plain text, the printer's reset
// codes and the layout of a sheet of labels or the cash-closing report. This
// reads a template, scans the query's placeholders into parameters, builds the
// query with the typed values bound, and writes the two outputs as bytes in
// the Windows code page.
#include "platform/sys/Money.h"

#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <functional>

namespace ModeloCaracter {

struct Definicoes {
  QString SQL, NOME, PRINTER, CMD;
  int TIPO = 0, LIN = 4, LARG = 40, PAG = 2, MAX = 6, ESQ = 0, INT = 0, FIM = 0, TOP = 0;
  QByteArray reset;       // the decoded reset codes, sent before everything
  bool falhou = false;    // the template could not be read whole
  bool resetErro = false; // a reset code had no character: the reset is "ERRO"
};

// The defaults, then the lines of the file `nome` + ".txt" in `pasta`. A
// missing file, a read error or a number out of range stops the reading and
// sets `falhou`; what was read before stays.
Definicoes LerModelo(const QString &pasta, const QString &nome);
// Applies one line; false when a number is out of range (the reading stops).
bool LerLinhaModelo(Definicoes &d, const QString &linha);
// The bytes of a "RESET" value: groups of up to three characters at 1, 5,
// 9...; a code above 0 is a byte, any other group replaces what was decoded
// by itself. A code above 255 sets *erro and gives "ERRO".
QByteArray DescodificaReset(const QString &valor, bool *erro = nullptr);

struct Marcador {
  QString tipo, campo, oper, etiqueta, valor;
  int ini = 0, fim = 0; // 1-based positions of its "[" and closing "]"
  int parametro = 0;    // number of its distinct parameter, from 1
};
struct Parametro {
  QString tipo, etiqueta, defeito; // trimmed
  QVariant valor;                  // QDate for "D", QString for "T", Money (as text) for "N"
};
struct Parametros {
  QList<Marcador> marcadores;
  QList<Parametro> lista;
};
// The placeholders "[!t!field:op:label{default}]" of the query in order; the
// scan ends at the first malformed one. Placeholders of the same type and
// label share one parameter, whose value starts as its default (a date
// without one: `hoje`, the caller's today).
Parametros CriaParametros(const QString &sql, const QDate &hoje);

// The query with every placeholder made "field op ?" and the parameters'
// values bound in order; each placeholder's `valor` takes its value as shown.
struct Consulta {
  QString sql;
  QVariantList valores;
};
Consulta MontaSQL(const QString &sql, Parametros &p);

// The rows a print reads: column names and values.
struct Linhas {
  QStringList campos;
  QList<QVariantList> valores;
};

// The label sheet appended to `saida` (after the reset). False with the
// reason when a row cannot be made; what was written stays in `saida`.
bool Etiquetas(const Definicoes &d, const Linhas &linhas, int copias, QByteArray &saida, QString *erro);
// The cash-closing report appended to `saida`. `moeda` formats a money value.
bool FechoCaixa(const Definicoes &d, const Linhas &linhas, const QString &empresa, const QList<Marcador> &marcadores,
                const std::function<QString(Money)> &moeda, QByteArray &saida, QString *erro);

// Where "PRINTER" sends the output: a printer of the print system when the
// value names one of `impressoras`, otherwise the file at the value's path
// (a relative one from `pasta`). Empty with the reason when it names no file.
struct Destino {
  QString impressora; // set: the bytes go to this printer
  QString ficheiro;   // set: the bytes go to this file
};
Destino DestinoSaida(const QString &printer, const QString &pasta, const QStringList &impressoras, QString *erro);

} // namespace ModeloCaracter
