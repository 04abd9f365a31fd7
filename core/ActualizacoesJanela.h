#pragma once
// The automatic updates that a window runs as it opens, on its own connection,
// before it reads anything: the Segurança Social web-service columns and
// tables (the employee window and the contract types), the employee's
// identity-document column (the employee window) and the monthly
// remuneration declaration tables (the declaration window), the annual
// declaration's later columns (its windows). The update code
// sits above the windows that run it, so the start installs it here; a window
// of a program that installed none opens as it is.
#include <QString>
#include <functional>

class DbConnection;
class QWidget;

namespace ActualizacoesJanela {

// Rendimentos2013: the 2013 income types, the pay codes' types and the
// Segurança Social centres' tax number, which the start-up check runs on its
// own connection while a year's centres lack that number. DocIdPessoa: the
// employee's identity-document kind (Funcionario.DocIdPessoa, 0 on every row),
// which the employee window makes sure of as it opens. TabelasDeclaracaoAnual:
// the later file versions' columns of the annual declaration's tables, in
// groups, which its windows add as they open (an update in groups).
enum class Qual { ServicosWebSS, TabelasDMR, Rendimentos2013, DocIdPessoa, TabelasDeclaracaoAnual };

// True when the update is done or was not due; on failure `mensagem` says why
// (the database is as it was, and the next opening tries again).
using Actualizacao = std::function<bool(DbConnection &cn, QString &mensagem)>;

// Installing none (nullptr) takes out an update in groups of `qual` too.
void Instala(Qual qual, Actualizacao a);
// Runs the installed update of `qual` on `cn`; true when none is installed.
bool Corre(Qual qual, DbConnection &cn, QString &mensagem);
// The same, a failure shown to the user in a stop notice under `titulo`; the
// window goes on opening.
bool CorreAvisando(Qual qual, DbConnection &cn, const QString &titulo, QWidget *dono);

// An update in groups: each group that fails is told to `falha` on its own,
// with its message and the engine's error, and the next groups still run.
// `grupos`: how many of the groups, from the first, the caller runs (-1 all).
using FalhaGrupo = std::function<void(const QString &mensagem, const QString &erro)>;
using ActualizacaoEmGrupos = std::function<void(DbConnection &cn, int grupos, const FalhaGrupo &falha)>;
void InstalaEmGrupos(Qual qual, ActualizacaoEmGrupos a);
// Runs the installed update in groups of `qual` on `cn`, its first `grupos`
// groups (-1 all); nothing when none is installed.
void CorreEmGrupos(Qual qual, DbConnection &cn, const FalhaGrupo &falha, int grupos = -1);

} // namespace ActualizacoesJanela
