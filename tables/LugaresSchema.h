#pragma once
// The places an employee or an establishment points to: the tax offices
// (BairroFiscal, Funcionario.IdBairroFiscal), the identification archives
// (ZonasPais, Funcionario.IdZonaPais), the marital statuses (EstadoCivil,
// Funcionario.IdEstadoCivil) and the stamps of the parishes (Freguesia,
// Estabelecimento.IdFreg). One row per code; year databases made before
// them get them through the year's schema step, never from a window.

namespace LugaresSchema {

// Declares the tables in the company-year catalogue. Safe to call more than once.
void registerSchema();

} // namespace LugaresSchema
