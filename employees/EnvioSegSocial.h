#pragma once
// Communicating employees' contracts to Segurança Social through the outside
// sender program: run for one employee at a time with an argument list (never
// a shell) and waited for. The program gets the parts of the year database's
// connection; the password reaches it through a named pipe only this user can
// open (CanalSenha), never on its command line. Its answer for an employee is
// the file "R<IdPessoa>.ok" in the answers folder: once it is there, the
// employee list is read again. No code here writes the employee's sending
// columns (EnvTWSPessoa, DataTWSPessoa): the program does.
//
// Arguments, in order: the operation (3: the contract's changes), the engine
// ("SQLite" or "PostgreSQL"), the server (host[:port][/database of the
// schemas]) or the folder of the database files, the database, the user, "[CVF]" and the pipe's path (or
// "[CV]" without a password), the employee's IdPessoa and the answers folder.
#include <QString>
#include <QVector>
#include <functional>

namespace EnvioSegSocial {

// Where the program's path is kept (AppSettings): application, section, key.
// Unset, it is the program folder's "EnvioCV" (or "EnvioCV.exe").
inline constexpr const char *AplicacaoDefinicao = "Quorvent";
inline constexpr const char *SeccaoDefinicao = "SegurancaSocial";
inline constexpr const char *ChaveDefinicao = "ProgramaEnvio";

struct Configuracao {
  QString programa;
  QString pastaRespostas;        // the program's folder + "/WSSS" unless set
  int esperaMs = 10 * 60 * 1000; // per employee; the program is stopped after it
};
// The configuration of a program folder and the path the setting holds (empty: unset).
Configuracao ConfiguracaoDe(const QString &pastaPrograma, const QString &programaDefinido);

// The answer file of an employee.
QString FicheiroResposta(const Configuracao &c, int idPessoa);

struct Resultado {
  bool executado = false;  // the program ran and ended by itself
  bool respondido = false; // the answer file is there after it ended
  int codigoSaida = -1;
  QString mensagem; // Portuguese, when it could not run or did not end
};

// Runs the program for one employee on the year database of `ligacao` and
// waits for it. An answer file left by an earlier run is removed first, so the
// answer is this run's.
Resultado EnviarFicheiroWSSS(const Configuracao &c, const QString &ligacao, int operacao, int idPessoa);

// The same for each employee of a list, in its order; `progresso` (when set)
// hears after each one how many are done. Stops at the first employee the
// program could not be run for (its result is the last one).
QVector<Resultado> EnviarLista(const Configuracao &c, const QString &ligacao, int operacao, const QVector<int> &ids,
                               const std::function<void(int feitos, int total)> &progresso = {});

} // namespace EnvioSegSocial
