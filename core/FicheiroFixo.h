#pragma once
// One writer for every fixed-width file: each record is checked field by field
// against its declaration (RegistoFixo) and kept as a line; the file is written
// whole, under a temporary name renamed into place, and only when no record was
// refused. A header whose totals come after its lines reserves its line first
// and is written into it at the end; totals are the sums of the values as the
// lines wrote them (`soma`), so a file's total always equals its lines.
#include "RegistoFixo.h"
#include "platform/sys/CodePageText.h"

#include <QByteArray>
#include <QStringList>

#include <array>

namespace RegistoFixo {
// The numbers whose check digits a writer found sound last: the records of a file repeat the company's own, which
// are then checked once. Most recent first.
class NumerosVerificados {
public:
  bool conhece(Verifica v, QStringView numero);
  void junta(Verifica v, QStringView numero);

private:
  struct Numero {
    Verifica tipo = Verifica::Nada;
    qsizetype tamanho = 0;
    std::array<char16_t, 16> algarismos{};
  };
  std::array<Numero, 4> numeros_;
};
} // namespace RegistoFixo

class FicheiroFixo {
public:
  explicit FicheiroFixo(CodePageText::CodePage cp = CodePageText::CodePage::Windows1252,
                        CodePageText::LineEnd eol = CodePageText::LineEnd::CrLf);

  // Checks the record and keeps its line; false, with the message kept in
  // erros(), when a value does not fit its field. A refused record adds
  // nothing to the counts and sums.
  bool escreve(const RegistoFixo::Registo &r);
  // Keeps a line made by the caller, as it stands, for a record of that name: counted with the others, its values
  // in no sum; false, with the message kept in erros(), when the file's code page cannot hold it.
  bool escreveLinha(const QString &registo, const QString &titular, const QString &linha);
  // A line kept for a record written later (escreveEm); its index.
  int reserva();
  bool escreveEm(int linha, const RegistoFixo::Registo &r);

  // The record's line, or false with the message (nothing kept).
  static bool formata(const RegistoFixo::Registo &r, QString &linha, QString &erro);

  const QStringList &erros() const { return erros_; }
  bool temErros() const { return !erros_.isEmpty(); }
  // A refusal found by the caller (a missing company number, a count the
  // layout cannot hold): kept with the others, so the file is refused.
  void acrescentaErro(const QString &erro) { erros_ << erro; }

  // What a character the code page lacks does: it refuses its record (the default), or is written as "?"; "?" in
  // its place refuses still a record where one would not stay one character (outside the Basic Multilingual
  // Plane), so that the fields after it keep their places.
  enum class Alheios { Recusa, Substitui, SubstituiNoLugar };
  void alheios(Alheios a) { alheios_ = a; }

  int linhas() const { return int(linhas_.size()); }
  // The lines as texts (a reserved line not yet written is a null text), made when asked for: a list taken before
  // later records were written does not show them until asked for again.
  const QStringList &textoLinhas() const;
  // Records of that name written so far.
  int contagem(const QString &registo) const;
  // The sum of a cents field (or of a truncated whole-amount field) over the
  // records of that name, as written.
  Money soma(const QString &registo, const QString &campo) const;

  // The file's bytes in its code page, every line followed by the line end.
  QByteArray bytes() const;
  // Writes the file; refused (false, a Portuguese text, nothing written) while
  // any record was refused or a reserved line is still empty.
  bool grava(const QString &caminho, QString &erro) const;

private:
  bool guarda(int linha, const RegistoFixo::Registo &r);

  CodePageText::CodePage cp_;
  CodePageText::LineEnd eol_;
  // The lines in order. A line of plain ASCII and U+00A0..U+00FF is the same bytes in every code page the files
  // use: its characters are kept as those bytes, one line after another in `ascii_`. Any other line keeps its text and
  // its bytes in the code page, as checked when it was kept, in `outras_`. A reserved line has neither until it is
  // written.
  struct Linha {
    qsizetype inicio = 0;  // where its bytes start in ascii_, or its place in outras_
    qsizetype tamanho = 0; // a plain line's characters
    bool ascii = true;     // a line of characters that are their own bytes
    bool reservada = false;
  };
  struct Outra {
    QString texto;
    QByteArray bytes;
  };
  QList<Linha> linhas_;
  QByteArray ascii_;
  QList<Outra> outras_;
  mutable QStringList texto_;
  mutable bool textoEmDia_ = true;
  QStringList erros_;
  Alheios alheios_ = Alheios::Recusa;
  bool recusaAlheios(int substituidos, qsizetype caracteres, qsizetype bytes) const;
  RegistoFixo::NumerosVerificados verificados_;
  // By record name: its count, and the sums of its cents fields by field position. Few names in a file: they are
  // looked up in order, the last one used first.
  struct Somas {
    QString registo;
    QList<RegistoFixo::Campo> campos;
    QList<Money> valores;
    int contagem = 0;
  };
  QList<Somas> somas_;
  qsizetype ultimas_ = -1;
  Somas &somasDe(const QString &registo);
  const Somas *somasDe(const QString &registo) const;
};
