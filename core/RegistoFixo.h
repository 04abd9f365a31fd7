#pragma once
// The records of the fixed-width files the program hands to the tax
// authority, the Segurança Social, insurers, the labour ministry and banks.
// A record is declared once, beside the writer of its file, as a list of
// fields (start, width, kind); `FicheiroFixo` checks every value against its
// field and writes the record only when all of them fit. Nothing is cut, padded
// with "?" or written as today's date in place of an empty one: a value that
// does not fit refuses the record, naming the record, the holder and the field.
#include "platform/sys/Money.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

namespace RegistoFixo {

enum class Tipo {
  Digitos,       // a whole number (or a text of digits), zero-filled on the left
  Centimos,      // an amount in cents, zero-filled, never negative
  CentimosSinal, // an amount in cents with its sign (see Campo::sinalPositivo)
  Texto,         // left-aligned, blank-filled, in the layout's character set
  Data,          // a date in the field's format (Campo::formatoData)
  Constante      // the field's own text (a record type, a filler of zeros)
};

// Which check digits a field's value must pass.
enum class Verifica { Nada, Nif, Niss, Nib, Iban };

struct Campo {
  QString nome;    // the field's name, as the messages give it
  int inicio = 1;  // the first position, from 1 as the layouts count them
  int largura = 1; // positions it takes
  Tipo tipo = Tipo::Texto;

  bool obrigatorio = true; // an empty value refuses the record (otherwise it is written as `vazio`)
  QString vazio;           // what an allowed empty value is written as (blanks or zeros to the width)
  QString textoConstante;  // Tipo::Constante: the text, exactly the field's width

  // Texto: the layout's character set. Upper case, without diacritics.
  bool maiusculas = false;
  bool semAcentos = false;
  // Texto: a longer text is cut to the width (names, addresses a layout gives
  // a fixed room); otherwise a longer text refuses the record.
  bool cortaTexto = false;
  // Digitos: right-aligned with blanks instead of zeros.
  bool brancosEsquerda = false;
  // Digitos: the value must have exactly the field's width in digits (a code
  // the layout takes whole, such as a tax office's four digits), never zero-filled.
  bool larguraExacta = false;
  // CentimosSinal: the sign's place and characters. In the first position, or
  // the last; a positive amount's character ('+', '0' or ' ').
  bool sinalNoFim = false;
  QChar sinalPositivo = QLatin1Char('+');
  QChar sinalNegativo = QLatin1Char('-');
  // Data: the date's format ("yyyyMMdd", "yyyyMM", "ddMMyyyy", ...).
  QString formatoData = QStringLiteral("yyyyMMdd");

  Verifica verifica = Verifica::Nada;

  // Centimos, CentimosSinal: fractions of a cent dropped (towards minus
  // infinity) instead of rounded half-up; Digitos: an amount's whole units,
  // its decimals dropped, where a fraction otherwise refuses the record. The
  // layouts that count in whole cents or euros of the stored amount.
  bool trunca = false;

  int fim() const { return inicio + largura - 1; }

  // Builders that keep the declarations short.
  static Campo digitos(const QString &nome, int inicio, int largura);
  static Campo centimos(const QString &nome, int inicio, int largura);
  static Campo centimosSinal(const QString &nome, int inicio, int largura);
  static Campo texto(const QString &nome, int inicio, int largura);
  static Campo data(const QString &nome, int inicio, int largura, const QString &formato);
  static Campo constante(const QString &nome, int inicio, const QString &texto);

  Campo &opcional(const QString &comoVazio = QString());
  Campo &maiusculo(bool semAcento = true);
  Campo &cortado();
  Campo &comBrancos();
  Campo &exacto();
  Campo &sinal(QChar positivo, QChar negativo, bool noFim = false);
  Campo &verificado(Verifica v);
  Campo &truncado();
};

// A record's layout: a name ("006", "R2", "Registo de Trabalhador"), its
// length and its fields. Positions no field covers are blanks.
class Definicao {
public:
  Definicao() = default;
  Definicao(const QString &nome, int comprimento, QList<Campo> campos);

  const QString &nome() const { return nome_; }
  int comprimento() const { return comprimento_; }
  const QList<Campo> &campos() const { return campos_; }
  // The field's index, -1 when the record has none of that name.
  int indice(const QString &campo) const { return indices_.value(campo, -1); }

  // What is wrong with the declaration itself (overlapping fields, a field
  // past the record's end, a constant of the wrong width, two fields of one
  // name); empty when sound. Every declaration is checked by a test.
  QString defeito() const;

private:
  QString nome_;
  int comprimento_ = 0;
  QList<Campo> campos_;
  QHash<QString, int> indices_;
};

// The values of one record, by field name. A value is a number (int, qlonglong),
// a `Money`, a `QDate` or a text; a null QVariant is an empty value.
class Registo {
public:
  explicit Registo(const Definicao &def) : def_(&def), valores_(def.campos().size()) {}

  Registo &set(const QString &campo, QVariant valor);
  Registo &set(const QString &campo, Money valor) { return set(campo, QVariant::fromValue(valor)); }
  Registo &set(const QString &campo, const QDate &valor) { return set(campo, QVariant(valor)); }
  Registo &set(const QString &campo, const QString &valor) { return set(campo, QVariant(valor)); }
  Registo &set(const QString &campo, const char *valor) { return set(campo, QVariant(QString::fromUtf8(valor))); }
  Registo &set(const QString &campo, qlonglong valor) { return set(campo, QVariant(valor)); }
  Registo &set(const QString &campo, int valor) { return set(campo, QVariant(qlonglong(valor))); }

  // Who the record is about, for the messages ("Funcionário 12", "NIF 123456789").
  Registo &titular(const QString &t) {
    titular_ = t;
    return *this;
  }

  const Definicao &definicao() const { return *def_; }
  const QVariant &valor(int i) const { return valores_.at(i); }
  const QString &titular() const { return titular_; }
  // Names set that the record does not declare (the writer refuses the record).
  const QStringList &desconhecidos() const { return desconhecidos_; }

private:
  const Definicao *def_;
  QList<QVariant> valores_;
  QString titular_;
  QStringList desconhecidos_;
  int proximo_ = 0; // the field after the one set last, tried first
};

// An amount as a cents field writes it: rounded half-up to the cent. Totals
// are summed from these, so that a total always equals its lines as written.
Money comoEscrito(Money valor);
// The same for the field: cut instead of rounded when the field truncates.
Money comoEscrito(const Campo &campo, Money valor);

// The text in the layouts' plain character set: upper case, diacritics dropped
// ("Conceição" -> "CONCEICAO"), "º"/"ª" as "O"/"A".
QString semAcentos(const QString &texto);

} // namespace RegistoFixo
