#pragma once
// The company-structure tables of the working year: work places, cost
// centres, analytic centres and establishments, with the official lists the
// establishments look up (CAE activity codes, parishes); the employee's work
// place is a column of the employees' table. Declared with one row per code;
// existing year databases get them through the numbered schema step, never
// from a window.

namespace EstruturaSchema {

// Declares the tables in the company-year catalogue. Safe to call more than once.
void registerSchema();

} // namespace EstruturaSchema
