#pragma once
// The users of the main database: password hashes, the ciphered fields of a
// user row, the control values of user and permission rows, and the few
// writes the log-in itself needs (the first supervisor, a new password).
#include "platform/sys/Senhas.h"
#include <QString>

class DbConnection;
class cls2004UserGab;

namespace Utilizadores {

// Permission numbers 0 to 87 of a permission string; a stored string is 500 long.
inline constexpr int NumPermissoes = 88;
inline constexpr int TamanhoPermissoes = 500;
// The caption of permission n (empty for the reserved number 3) and the tab of
// the permission area that shows its box (-1: none).
QString LegendaPermissao(int n);
int PastaPermissao(int n);

// The password hashes of the users (platform/sys/Senhas.h: the one check of a
// typed password, shared with every other gate).
using Senhas::EHashSenha;
using Senhas::HashSenha;
using Senhas::UsarLimitesMinimos;
using Senhas::VerificaSenha;

// Key word of the ciphered user code (NumUsr): an installation setting whose
// default is the word the program always used.
QString ChaveCodigos();
// NumUsr of a code (upper case, ciphered under ChaveCodigos()).
QString CifraCodigo(const QString &codigo);
// NivelUsr of a level-flag string, ciphered under the user's code.
QString CifraNivel(const QString &nivel, const QString &codigo);
// Ctrl1Usr: the check code of the user row's control text.
QString ControloUtilizador(const QString &codigo);

// ValidaUsr of a permission row (company e, user u, permission string p).
QString ControloPermissoes(int idEmp, int idUsr, const QString &permissoes);
// True when ValidaUsr belongs to exactly that company, user and string.
bool PermissoesValidas(int idEmp, int idUsr, const QString &permissoes, const QString &valida);

// The stored form of a user's password: the hash of the password trimmed and
// in capitals, so that letters' case never counts when it is checked.
QString HashSenhaUtilizador(const QString &senha);
// Inserts a user row as the users register makes one: code, name, level,
// password, ciphered code and active flag, every other column left to the
// table. The new id goes to *id.
bool CriaUtilizador(DbConnection &c, const QString &codigo, const QString &nome, const QString &nivel,
                    const QString &senha, int *id, QString *erro);
// The supervisor of a new main database, with the password the installer
// typed. Refused when the database already has users.
bool CriaPrimeiroSupervisor(DbConnection &c, const QString &codigo, const QString &senha, QString *erro);
// Writes (or replaces) the user's permission row of a company with its control value.
bool GravaPermissoes(DbConnection &c, int idUsr, int idEmp, const QString &permissoes, QString *erro);
// Stores a new password chosen by the user (trimmed).
bool AlteraSenha(DbConnection &c, int idUsr, const QString &novaSenha, QString *erro);

// A user whose code and password were proven, as the session takes it.
struct Identidade {
  int id = 0;
  QString codigo; // the row's key as the check read it, and the ciphers' key word
  QString nome, email;
  QString nivel; // the deciphered level flags
  float margemTopo = 0, margemBaixo = 0, margemEsquerda = 0, margemDireita = 0;
};

struct Verificacao {
  enum Resposta { Aceite, Recusado, Falhou };
  Resposta resposta = Recusado;
  QString erro;          // Falhou: the database's own words
  Identidade utilizador; // whole when Aceite; for a refusal, as far as the check read it
  // How far a refused check got, as the log-in leaves the user in the session:
  // the code read from the row's cipher (codigoLido); once the password proved
  // right, the name and margins (senhaCerta), and the id and level flags when
  // these decipher (nivelValido).
  bool codigoLido = false, senhaCerta = false, nivelValido = false;
};

// How the code and the password are read: the log-in trims both and puts the
// code in capitals; the change of user trims only the code and keeps it as typed.
enum class Regra { Entrada, Troca };
// The one check of a user code and password, for the log-in and for the
// change of user. The password is compared without regard to letters' case.
// Refused, with nothing read, for an empty code; refused for a code without a
// row, a row whose ciphered code or level flags do not decipher under the
// code, a wrong password and an inactive user. A password stored by an older
// version (ciphered, or a hash of it with its case) is checked by its old rule
// and, once the row proves whole and the password right, replaced by the hash
// of the present form. Failed only when the table cannot be read. Nothing of
// the session is read or changed: the caller decides what the user takes.
Verificacao VerificaUtilizador(DbConnection &c, const QString &codigo, const QString &senha,
                               Regra regra = Regra::Entrada);
// A password, as given, against the one a user row stores: its hash (letters'
// case not counting), or, on a row written before, a hash of the password with
// its own case or the old cipher under the user's code (case ignored); those
// two set *refazer: the row should take the present form. Adulterada: that
// cipher does not read back (the row was changed outside the program). The
// one check every gate makes, the log-in's above and the password change's.
enum class Senha { Certa, Errada, Adulterada };
Senha ConfereSenha(const QString &guardada, const QString &codigo, const QString &senha, bool *refazer = nullptr);
// The identity, level flags and e-mail address of a proven user (not the
// print margins, which each caller takes or leaves).
void AssumeIdentidade(cls2004UserGab &u, const Identidade &i);

} // namespace Utilizadores
