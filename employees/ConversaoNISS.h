#pragma once
// The change of the employees' old nine-digit Segurança Social numbers into
// the eleven-digit NISS: "1" (a person), the nine digits and the NISS check
// digit (Identificadores::DigitoNiss). Funcionario.NumBenefPessoa keeps the
// number.
#include <QString>
#include <QVector>

class DbConnection;

namespace ConversaoNISS {

// The eleven-digit NISS of a nine-digit number (blanks dropped); empty when
// the text is not nine digits.
QString Converte(const QString &numero);

// An employee whose number has nine digits, and its new form.
struct Proposta {
  int idPessoa = 0;
  QString codigo, nome;
  QString actual; // as stored
  QString novo;
};
// Every employee with a nine-digit number, by code.
bool Propostas(DbConnection &cn, QVector<Proposta> &propostas, QString &erro);

// Writes the new numbers in one transaction. An employee whose number
// changed since it was read is left as it is (not counted). False with the
// reason when a write failed: then nothing is written.
bool Aplica(DbConnection &cn, const QVector<Proposta> &propostas, int &convertidos, QString &erro);

} // namespace ConversaoNISS
