#pragma once
// The records of the fixed-width files the program hands to the tax
// authority, the Segurança Social, insurers, the labour ministry and banks.
// A record is declared once, beside the writer of its file, as a list of
// fields (start, width, kind); `FicheiroFixo` checks every value against its
// field and writes the record only when all of them fit. Nothing is cut, padded
// with "?" or written as today's date in place of an empty one: a value that
// does not fit refuses the record, naming the record, the holder and the field.
#include "platform/sys/Money.h"

#include <QByteArrayView>
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <optional>
#include <vector>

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

// What every record of a declaration shares, worked out once when it is declared: the writer starts each
// record from this line and writes only the fields a record gives values to.
struct Molde {
  // Every field inside the record, every constant of its field's width: each is written in its place.
  bool noLugar = true;
  // And the declaration sound (`defeito`, no two fields on one position): the record can start from `linha`.
  bool emLinha = true;
  QString linha;          // blanks, with the constants in their places (when emLinha)
  bool linhaAscii = true; // the line's constants are plain ASCII
  QList<int> variaveis;   // the fields that take a record's values (all but the constants), in order
  QList<int> somados;     // the fields the file sums (cents, truncated whole amounts), in order
  // By field: its place among `somados` (or -1), and a date's format where it is one of digits alone.
  enum class FormatoData : quint8 { Outro, AnoMesDia, AnoMes };
  struct Escrita {
    int soma = -1;
    FormatoData data = FormatoData::Outro;
  };
  QList<Escrita> escritas;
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
  const Molde &molde() const { return molde_; }

  // What is wrong with the declaration itself (overlapping fields, a field
  // past the record's end, a constant of the wrong width, two fields of one
  // name); empty when sound. Every declaration is checked by a test.
  QString defeito() const;

private:
  QString nome_;
  int comprimento_ = 0;
  QList<Campo> campos_;
  QHash<QString, int> indices_;
  Molde molde_;
};

// One field's value, kept in the type it was given in: a whole number, an
// amount, a text or a date is written straight from it; a value of any other
// type (or a null one of a type other than text) stays the QVariant it came as.
class Valor {
public:
  enum class Tipo : quint8 { Nulo, Inteiro, Quantia, Texto, Data, Variante };

  Valor() = default;
  // The variant's value in its own type, where it is one of those above.
  static Valor de(QVariant v);

  Tipo tipo() const { return tipo_; }
  qlonglong inteiro() const { return numero_; }
  Money quantia() const { return Money::fromRaw(numero_); }
  QDate data() const { return QDate::fromJulianDay(numero_); }
  const QString &texto() const { return texto_; }
  // The value as a QVariant: a whole number as a qlonglong, an amount as a Money.
  QVariant variante() const;

  void poe(qlonglong n) { numero(Tipo::Inteiro, n); }
  void poe(Money m) { numero(Tipo::Quantia, m.raw()); }
  void poe(const QDate &d) { numero(Tipo::Data, d.toJulianDay()); }
  void poe(const QString &s);
  void poe(QString &&s);
  void poe(QVariant v);
  // A text given as its UTF-8 (what QString::fromUtf8 makes of it, trimmed as QString::trimmed trims when asked),
  // made in the value's own text: a record filled again row after row keeps its buffer.
  void poeUtf8(QByteArrayView utf8, bool aparado = false);

private:
  void numero(Tipo t, qint64 n) {
    tipo_ = t;
    numero_ = n;
    if (!texto_.isNull())
      texto_ = QString();
    variante_.reset();
  }

  Tipo tipo_ = Tipo::Nulo;
  qint64 numero_ = 0; // a whole number, an amount's raw value, a date's day
  QString texto_;
  std::optional<QVariant> variante_;
};

// The values of one record, by field name. A value is a number (int, qlonglong),
// a `Money`, a `QDate` or a text; a null QVariant is an empty value.
class Registo {
public:
  explicit Registo(const Definicao &def);

  Registo &set(const QString &campo, QVariant valor);
  Registo &set(const QString &campo, Money valor);
  Registo &set(const QString &campo, const QDate &valor);
  Registo &set(const QString &campo, const QString &valor);
  Registo &set(const QString &campo, QString &&valor);
  Registo &set(const QString &campo, const char *valor);
  Registo &set(const QString &campo, qlonglong valor);
  Registo &set(const QString &campo, int valor) { return set(campo, qlonglong(valor)); }
  // A text from its UTF-8 bytes, as Valor::poeUtf8 takes it.
  Registo &setUtf8(const QString &campo, QByteArrayView utf8, bool aparado = false);

  // Who the record is about, for the messages ("Funcionário 12", "NIF 123456789").
  Registo &titular(const QString &t) {
    titular_ = t;
    campoTitular_ = -1;
    return *this;
  }
  // The same, taken from a field's value when a message needs it (`seVazio` when the value is empty): a record
  // filled again row after row makes no text for it.
  Registo &titularDe(const QString &campo, const QString &seVazio);

  const Definicao &definicao() const { return *def_; }
  // The field's value as a QVariant (a null one where none was set).
  QVariant valor(int i) const { return postos_.at(size_t(i)).valor.variante(); }
  const Valor &tipado(int i) const { return postos_[size_t(i)].valor; }
  QString titular() const;
  // Names set that the record does not declare (the writer refuses the record).
  const QStringList &desconhecidos() const { return desconhecidos_; }

private:
  // The index of the field of that name; -1, with the name kept, when the record has none.
  int lugar(const QString &campo);

  // A field's value, and the field set after it the last time (a record is filled in the same order every time:
  // that one is tried first, before the names' table).
  struct Posto {
    Valor valor;
    int seguinte = 0;
  };
  const Definicao *def_;
  std::vector<Posto> postos_;
  QString titular_;
  int campoTitular_ = -1; // the field titularDe() named, or -1
  QStringList desconhecidos_;
  int anterior_ = -1; // the field set last
  int primeiro_ = 0;  // the field set first after that one, when none was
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
