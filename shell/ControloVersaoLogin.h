#pragma once
// The columns an older main database lacks and the log-in reads: the
// companies-and-years group (run each time the log-in window has its
// connection) and the users group (run when Users still lacks Ctrl1Usr).
// Each step probes its column first, so an up-to-date database is only probed.
#include <QString>

class DbConnection;

namespace ControloVersaoLogin {

// ActivaEmp, TaxonomiaAno, TaxonomiaEmp. False with the text for the
// window's message line ("Controlo Versão:" / "Controlo Taxonomia:" and the
// database's description); steps committed before a failure stay.
bool ActualizaEmpresasAnos(DbConnection &c, QString &mensagem);
// ActivoUsr, LivrePwdUsr, EmailUsr, ObsUsr, Ctrl1Usr (and the change-password
// mark) with the control value of every row, in one transaction. False after
// the error dialog "FALHA AO ACTUALIZAR UTILIZADORES".
bool ActualizaUtilizadores(DbConnection &c);

} // namespace ControloVersaoLogin
