#pragma once
// The Quadro de Pessoal file for the labour authority: one fixed-width file of
// a CONTACTO record, an EMPRESA record, one ESTABELECIMENTO record per
// establishment, one ESTABELECIMENTO/IRCT record per establishment and
// agreement and one TRABALHADOR record per census worker, built from the
// census tables. Every field is checked as the records are built; each
// failed check is a message of the error list (QPessoal_Erros) and is written
// as its fill: the file is written whatever the list holds.
#include "CensoCalculo.h"
#include "core/FicheiroFixo.h"

#include <QDate>
#include <QList>
#include <QString>
#include <functional>

class DbConnection;

namespace FicheiroQPessoal {

// The record kinds' numbers in the error list.
enum Ficheiro { Empresa = 1, Estabelecimento = 2, Trabalhador = 3, Contacto = 4, EstabIRCT = 5 };

struct Erro {
  int ficheiro = 0;
  QString texto;
};

struct Contexto {
  QString nif;                         // the company's tax number (blanks are dropped)
  QString niss;                        // the company's Segurança Social number
  QString cae;                         // the company's CAE, for an establishment without its own
  int ano = 0;                         // the census year
  QString organizacao, titulo, versao; // who runs the program, its title and version
};

const RegistoFixo::Definicao &registoContacto();
const RegistoFixo::Definicao &registoEmpresa();
const RegistoFixo::Definicao &registoEstabelecimento();
const RegistoFixo::Definicao &registoIRCT();
const RegistoFixo::Definicao &registoTrabalhador();

// The company numbers the file cannot go without: empty when both are sound,
// otherwise the message that stops the run.
QString verificaEmpresa(const Contexto &ctx);

// Builds every record into f and every failed check into erros. False with
// paragem (a Portuguese message) when the run cannot go on: a company number
// that is not sound, or a part of the census with no rows (f and erros then
// hold the records and the errors of the parts before it).
// Progress, when given, hears of each of the five record kinds begun and of
// each record of the establishments, their agreements and the workers.
bool prepara(DbConnection &cn, const Contexto &ctx, FicheiroFixo &f, QList<Erro> &erros, QString &paragem,
             const Censo::Progresso &progresso = {});

// Replaces the error list with erros and, when carimba, stamps the census row
// with the run's outcome (the user's code, or "ERRO-SYS" when there were
// errors), in one transaction.
bool registaResultado(DbConnection &cn, const QList<Erro> &erros, const QString &utilizador, QString &erro,
                      bool carimba = true);

// The whole run: the company numbers (a number not sound stops it, the error
// list as it was); then the error list is emptied, the contact data read and
// the path asked (an empty one is a cancel, the list left empty), and the
// records are built and written, a failed check written as its fill and a
// record longer than its layout marked ":Erro Tamanho", each counted as an
// error. A part of the census with no rows stops the run with its message
// (Parado): the file keeps the records written before it, the list their
// errors, and the census row is not stamped. A run that reaches the end
// replaces the list with its errors and stamps the row with the user's code,
// or "ERRO-SYS" when there were errors (CriadoComErros, "FORAM DETECTADOS
// ..."). A line the file's code page cannot hold writes no file (ComErros).
// mensagem is what the user is told.
enum class Desfecho { Parado, ComErros, Cancelado, Criado, CriadoComErros, Falhou };
Desfecho cria(DbConnection &cn, const Contexto &ctx, const QString &utilizador,
              const std::function<QString()> &pedeCaminho, QString &mensagem, QList<Erro> *errosVistos = nullptr,
              const Censo::Progresso &progresso = {});

// The name the save dialog proposes: "<NIF>_<year>.txt".
QString nomeSugerido(const Contexto &ctx);

// The closing message of a run whose errors left no file, naming the first of them.
QString mensagemErros(const QList<Erro> &erros);

} // namespace FicheiroQPessoal
