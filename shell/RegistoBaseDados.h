#pragma once
// The registration of a year database: the year and the company id written in
// the configuration row (ConfigBase, IdConf 1) of the database, which the
// working-year check requires before anyone works in the year. Used by the
// processing-year window ("Registar Base Dados") and by the new-year assistant.
//
// A database belongs to one company: registering, for a company, a database
// that is registered to another one, or that another company's year names in
// AnosInfo, is refused.
#include <QString>

class DbConnection;

namespace RegistoBaseDados {

// Writes the pair into row 1 of ConfigBase on an open connection (updating
// the row, or inserting it with only IdConf and the pair). False with the
// reason in `erro` when the row does not end up holding exactly the pair.
bool EscreveRegisto(DbConnection &c, const QString &ano, qint64 empresa, QString &erro);

// Registers the database `base` (a name on the installation's server, as in
// AnosInfo.LigacaoCTB) for the year `ano` and the company `empresa`, on the
// connection string of the main database (Sessao::LigacaoPrincipal when
// empty). Answers with the text for the user in `mensagem`:
// "Base de Dados Registada com Sucesso." when done; otherwise "Não foi
// possível estabelecer a ligação à Base de Dados." (no such database, or it
// cannot be read), the refusal for another company's database, or "Falha ao
// Registar a Base de Dados". Nothing is written when it fails.
bool RegistaBaseDados(const QString &base, const QString &ano, qint64 empresa, QString &mensagem,
                      const QString &ligacaoPrincipal = QString());

// The highest pay-slip number in a year database (the working year's when the
// string is empty); 0 when there is none. False with the failure when the
// database cannot be opened or read: the card that shows it reports it.
bool UltimoReciboSistema(qint64 &numero, QString &erro, const QString &ligacaoAno = QString());

} // namespace RegistoBaseDados
