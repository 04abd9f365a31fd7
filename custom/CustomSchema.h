#pragma once
// The definition tables of the user's own screens and charts: Ecran (user
// screens and extra fields), Graficos (charts) and UserGraf (the charts
// granted to users).

namespace CustomSchema {

// Declares the charts in the main and company-year catalogues and the user
// screens in the company-year catalogue. Safe to call more than once.
void registerSchema();

} // namespace CustomSchema
