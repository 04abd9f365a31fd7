#pragma once
// The holiday plan of the company year: one row of PlanoFerias per employee
// and planned holiday day ("yyyy-MM-dd"). Year databases made before get it in
// step 10.

namespace PlanoFeriasSchema {

// Declares the table in the company-year catalogue, with the step that brings
// older year databases up to it. Safe to call more than once.
void registerSchema();

} // namespace PlanoFeriasSchema
