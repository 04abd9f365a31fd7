#pragma once
// The statements of a text of users' SQL, read as the server reads them:
// quoted texts ('' doubled, E'' with backslash escapes), dollar quotes
// ($$...$$, $tag$...$tag$), quoted names (""), line comments and nested
// block comments. A ";" outside them ends a statement;
// so do the edges of a listing's command blocks ("#[", "]#") when asked.
#include <QString>
#include <QStringList>

namespace SqlInstrucoes {

// The statements of the text, each trimmed, leaving out those that are only
// blanks and comments.
QStringList divide(const QString &sql, bool blocosListagem = false);

// What a statement does to its transaction or to whom it runs as, in
// capitals ("COMMIT", "BEGIN", "SAVEPOINT", "SET ROLE", "CALL", "DO"...):
// such a statement cannot run inside a listing's road. Empty for any other.
QString controlaTransaccao(const QString &instrucao);

} // namespace SqlInstrucoes
