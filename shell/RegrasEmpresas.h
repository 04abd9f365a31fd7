#pragma once
// The rules of a company row, as the store runs them for each writer of
// Empresas (the companies register, the installation company of the settings
// window): plain functions over a record (RegistoDados) and a connection,
// with no window. The record carries the columns of Empresas and, when the
// card's "Senha" is ticked, the ciphered Segurança Social Direta password in
// its extras ("SSDiretaEmp").
#include "forms/RecordStore.h"

namespace RegrasEmpresas {

// The store of Empresas as every writer of a company row sets it up (the
// companies register and the installation company of the settings window):
// table, code, name and identity columns, the rules of every row
// (RegrasLinha), the password and stamps after it and the delete's in-use
// check. Each writer adds its own demand of the user and its own rules.
void ConfiguraLoja(RecordStoreConfig &c);
// Inside every save: the code given and free, the password within its column.
bool RegrasLinha(DbConnection &cn, RegistoDados &r, QString &erro);
// The register's, where the tax number is typed: RegrasLinha, and a tax
// number typed (or changed) with its check digit right.
bool Regras(DbConnection &cn, RegistoDados &r, QString &erro);
// After the row: the password (when given) and the stamps of the row (the
// context's user and working date).
bool GravaSenhaEControlo(DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r, QString &erro);
// True when the company of that code has no processing year; else the reason.
bool SemAnos(DbConnection &cn, const QString &codigo, QString &motivo);

// The items of a list column of the row (IvaEmp, TipoSujeitoEmp,
// TipoRegimeEmp, TaxonomiaEmp), whose stored value is the item's position.
QStringList Itens(const QString &coluna);

// Portuguese tax number: nine digits, a valid kind of taxpayer, the last the mod-11 check digit.
bool NifValido(const QString &nif);
QString TextoCodigoVazio();
QString TextoEmpresaComAnos();

} // namespace RegrasEmpresas
