#pragma once
// The companies register's rules, as the store runs them: plain functions
// over a record (RegistoDados) and a connection, with no window. The record
// carries the columns of Empresas and, when the card's "Senha" is ticked, the
// ciphered Segurança Social Direta password in its extras ("SSDiretaEmp").
#include "RecordStore.h"

namespace RegrasEmpresas {

// Inside the save: the code given and free, the password within its column,
// and a tax number typed (or changed) with its check digit right.
bool Regras(DbConnection &cn, RegistoDados &r, QString &erro);
// After the row: the password (when given) and the stamps of the row.
bool GravaSenhaEControlo(DbConnection &cn, RegistoDados &r, QString &erro);
// True when the company of that code has no processing year; else the reason.
bool SemAnos(DbConnection &cn, const QString &codigo, QString &motivo);

// Portuguese tax number: nine digits whose last one is the mod-11 check digit.
bool NifValido(const QString &nif);
QString TextoCodigoVazio();
QString TextoEmpresaComAnos();

} // namespace RegrasEmpresas
