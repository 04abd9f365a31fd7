#pragma once
// The tables of the monthly declarations: DMR, Segurança Social and insurers' work tables, compensation funds.
namespace MensalSchema {
void registerSchema();
}
