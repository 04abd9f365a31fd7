#pragma once
// Text cipher of the user table: turns a text and a key word into a printable
// ciphertext and back, with a six-character checksum field behind the text,
// and gives a check code of the text. A ciphertext is read only by the
// variant that wrote it, under the same key word.
//
// The namespace CriptarComum below holds the machinery the three cipher
// classes (Cls2001Criptar, cls2004Criptar, cls0000Criptar) share: the
// generator, the keystream, the mirror swaps, the packing into the printable
// alphabet and the check code. Every value in it is part of the format of
// stored data: change none of them.
#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace CriptarComum {

// Character codes of a text in the single-byte code page (Windows-1252) and
// back; a character the code page cannot hold becomes "?".
QByteArray Codigos(const QString &texto);
QString Texto(const QByteArray &codigos);
// Removes leading and trailing spaces (only U+0020).
QString AparaEspacos(const QString &texto);
// The text of an error number of the two ciphers that report them (1 to 5).
QString MensagemErro(int erro);

// Deterministic pseudo-random generator. Each operation of a cipher owns one,
// restarted from the fixed seed, so nothing is shared between operations.
class Gerador {
public:
  // Sets the state from x alone and returns the first value.
  float Reinicia(float x);
  // Folds x into the current state.
  void Mistura(float x);
  // Next value in [0, 1), a multiple of 2^-24.
  float Proximo();

private:
  quint32 m_estado = 0;
};

// Seeds the generator with a key word (already trimmed and lower-cased).
void SemeiaChave(Gerador &g, const QByteArray &chave);
// Swap steps q3 (1 to 3) and q5 (1 to 5) of a key word. A key word of more than
// 128 characters may overflow the 16-bit products: std::overflow_error.
void PassosTroca(const QByteArray &chave, int &q3, int &q5);
// Combines every code with the generator's stream (undoes itself).
void Combina(QByteArray &t, Gerador &g);
// Mirror swap with step d (undoes itself; d = 1 reverses).
void Espelha(QByteArray &t, int passo);
// Packs codes six bits a character into codes 59 to 122, reversed.
QByteArray Empacota(const QByteArray &t);
// Undoes Empacota in place. False when a character below the alphabet stops
// it; the text is then left reversed but not unpacked.
bool Desempacota(QByteArray &t);
// Decimal text of n zero-padded on the left to at least `digitos` digits.
QString Preenche(qint64 n, int digitos);
// Check code of a checksum text: its last three characters, "-", six digits.
QString CodigoDeControlo(const QString &controlo);

// The nine-digit variants (cls2004Criptar, cls0000Criptar): the text framed
// between two copies of its checksum, swapped by the key word's steps.
// Enciphers `claro` (codes, already trimmed) under the key word; sets the checksum text.
QString CifraEnquadrada(const QByteArray &claro, const QByteArray &chave, QString &controlo);
// Deciphers and verifies; returns the error number (0, 2, 3 or 4). With
// `comChave` the text inside the frames must begin with the key word, which
// is cut off. On error `claro` is empty and the checksum text "000000000".
int DecifraEnquadrada(const QString &cifra, const QByteArray &chave, bool comChave, QByteArray &claro,
                      QString &controlo);

} // namespace CriptarComum

class Cls2001Criptar {
public:
  // The checksum text read as a number (0 when it is empty).
  qint64 CodigoInterno() const;
  QString CodigoSeguranca() const;
  QString Cripta() const { return m_texto; }
  // Empty while the error number is 0 or less, else the stored message.
  QString Erro() const { return m_erro <= 0 ? QString() : m_mensagem; }
  qint16 nErro() const { return m_erro; }
  QString texto() const { return m_texto; }
  bool Valido() const { return m_erro <= 0; }
  // A text of more than 4,103 characters may overflow the 32-bit checksum:
  // std::overflow_error, for the caller to handle.
  void DoDescrypta(const QString &texto, const QString &chave);
  void DoEncrypta(const QString &texto, const QString &chave);

private:
  void defineErro(qint16 numero);

  QString m_chave;
  QString m_texto;
  qint16 m_erro = 3;
  QString m_mensagem = QStringLiteral("Vazio");
  QString m_controlo;
};
