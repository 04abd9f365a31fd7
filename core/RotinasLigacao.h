#pragma once
// Connection strings held as text ("key=value;" items) and the one-line files
// of the installation folder that hold them. The routines find an item by
// text search: a key's first occurrence anywhere in the string, letter case
// ignored; its value runs to the next ";" or to the end. They keep no state.
#include <QString>

class DbConnection;

namespace CV2004RotinasBase {

// The key word of the cipher that protects a password marked "[CV]" in the
// connection files. Built into the program as "qk"; the installation setting
// of the same name overrides it, and the tool that writes protected passwords
// must use the same value.
QString ChaveSenhaLigacao();
// A protected password deciphers to two digits, the password and two more
// characters; the leading number reduced by this modulus is the shift every
// character of the password was written with. Fixed: the writing tool uses it too.
constexpr int ModuloSenhaLigacao = 7;

// First line of the installation file chosen by the kind word ("OBDC" ->
// InstCV.txt, "BACKUP" -> BackupCV.txt, ..., letter case ignored), with
// ";PWD=" and the password appended when one is given, trimmed. Empty when
// the kind is unknown or the file is missing, empty or unreadable.
QString LerFicheiroInstalacao(const QString &tipo, const QString &senha);
// The string with a password marked "[CV]" made plain (to the end of the
// string: a protected password is the last item), or a sealed one ("[SB]",
// under the installation key) opened. Others come back unchanged.
QString DecifraSenhaLigacao(const QString &ligacao);
// The string with its password sealed under the installation key: a plain
// "PWD=" item or one marked "[CV]". The form the installation files keep.
QString SelaSenhaLigacao(const QString &ligacao);
// Seals the password of the first line of an installation file (kind word as
// for LerFicheiroInstalacao) when it is still plain or marked "[CV]": read
// once in the older form, kept sealed from then on. The other lines stay as
// they were. True when there was nothing to do; false with the reason when
// the file could not be written.
bool SelaFicheiroInstalacao(const QString &tipo, QString *erro = nullptr);
// The string with its "DATABASE=" ("DBQ=") item set to the name, added at the
// end when absent. Empty for an empty string.
QString LigacaoComBase(const QString &ligacao, const QString &base);
QString LigacaoComFicheiro(const QString &ligacao, const QString &ficheiro);
// Values of "Data Source=", "SERVER=", "DATABASE=", "UID=" and "PWD=" (empty when absent).
bool PartesLigacao(const QString &ligacao, QString &fonteDados, QString &servidor, QString &base, QString &utilizador,
                   QString &senha);
// User, database, server and password of an open connection. False when it
// carries none of them.
bool PartesLigacaoAdo(DbConnection &ligacao, QString &utilizador, QString &base, QString &servidor, QString &senha);
// The file of a file database: the "DBQ=" value, or the SQLite file that a
// string with "Data Source=" names. False (and empty) when there is none.
bool BaseDeFicheiro(const QString &ligacao, QString &ficheiro);
// The "DATABASE=" / "SERVER=" value; false (and empty) when the item is absent.
bool BaseDaLigacao(const QString &ligacao, QString &base);
bool ServidorDaLigacao(const QString &ligacao, QString &servidor);
// Writes the session's connection time-out (at least 60) into an existing
// "Connect Timeout=" item of LigacaoAno and of LigacaoPrincipal.
void AjustaTimeoutLigacao();
// True when the string opens (the connection is closed again at once).
bool TestaLigacao(const QString &ligacao);

} // namespace CV2004RotinasBase
