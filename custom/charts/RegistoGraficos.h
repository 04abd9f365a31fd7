#pragma once
// The charts' rows: the loader's read with the user's right, the manager's
// save and delete (the row and its grants in one transaction), the exchange
// files (.GRF with its .G0F) and their import (one transaction), and the SQL
// editor's gate.
#include "AspectoGrafico.h"
#include "cls08GrafProp.h"
#include "platform/db/DbConnection.h"

#include <QDate>
#include <QStringList>
#include <functional>

namespace RegistoGraficos {

struct Linha {
  cls08GrafProp def;        // the definition (ConfGraf)
  QByteArray aspecto;       // FileGraf as stored
  int formGraf = 0;         // application area 0 to 7
  bool todos = false;       // TodosGraf: every user may see it
  QStringList utilizadores; // UserGraf: the users granted
  QString falhaDefinicao;   // why ConfGraf could not be read (empty: it was)
};

enum class Acesso { Permitido, NaoExiste, Recusado, Falha };

// The loader's read: the chart by number and whether `utilizador` may see it
// (TodosGraf 1, or a UserGraf row of its code). The message of a refusal is
// the loader's ("Gráfico Nº n não existe no sistema.", "...: não autorização
// para o visualizar.").
Acesso Abre(DbConnection &cn, int numero, const QString &utilizador, Linha &linha, QString &erro);
// The manager's read, with no right check.
bool Le(DbConnection &cn, int numero, Linha &linha, QString &erro);
bool Existe(DbConnection &cn, int numero);
// The numbers and titles of the charts (by number).
QList<std::pair<int, QString>> Lista(DbConnection &cn);

// Saves the chart's row and rewrites its grants in one transaction, stamped
// with `utilizador` and `hoje`. A new chart whose number exists is refused.
bool Grava(DbConnection &cn, const Linha &linha, bool novo, const QString &utilizador, const QDate &hoje,
           QString &erro);
bool Elimina(DbConnection &cn, int numero, QString &erro);
// The grants of a chart rewritten (inside the caller's transaction when one is open).
bool GravaUtilizadores(DbConnection &cn, int numero, const QStringList &utilizadores, QString &erro);

// Writes `ficheiro` (.GRF) and its .G0F beside it, each through a temporary
// name and a rename.
bool Exporta(DbConnection &cn, int numero, const QString &ficheiro, QString &erro);
// Reads each .GRF (with its .G0F) in turn and stores its chart on its own
// (GravaImportado); a number that exists is replaced only when `substitui`
// says so (the grants of its number kept; a new one has none). A
// bad file or a failed write: its message, the charts stored before it kept
// (counted in `importados`).
bool Importa(DbConnection &cn, const QStringList &ficheiros, const std::function<bool(int, const QString &)> &substitui,
             const QString &utilizador, const QDate &hoje, QString &erro, int *importados = nullptr);
// One .GRF read with its .G0F. Ilegivel: the .GRF cannot be read or is no
// chart file; Desconhecido: a chart file of another version, or whose
// definition is damaged; SemAspecto: the definition was read but its .G0F is
// missing or cannot be read. The number is not checked (0 or below stays).
enum class Leitura { Lido, Ilegivel, Desconhecido, SemAspecto };
Leitura LeFicheiro(const QString &ficheiro, Linha &linha, QString &erro);
// The charts read stored in one transaction: a number that exists is replaced
// with its grants kept; a new one has none (UserGraf is not touched).
bool GravaImportados(DbConnection &cn, const QList<Linha> &linhas, const QString &utilizador, const QDate &hoje,
                     QString &erro);
// One chart read stored in a transaction of its own, as GravaImportados does it.
bool GravaImportado(DbConnection &cn, const Linha &linha, const QString &utilizador, const QDate &hoje, QString &erro);
// The .G0F beside a .GRF.
QString FicheiroAspecto(const QString &grf);

// The SQL editor's gate: a chart with a password, or one whose author did not
// allow free editing, asks for the chart's password, checked by the chart, three
// times at most.
class PortaoSQL {
public:
  enum class Estado { Edicao, Bloqueado, Fechado };
  Estado Abre(const cls08GrafProp &def);
  Estado Confirma(const cls08GrafProp &def, const QString &senha, QString &erro);
  Estado estado() const { return m_estado; }

private:
  Estado m_estado = Estado::Fechado;
  int m_tentativas = 0;
};

} // namespace RegistoGraficos
