#pragma once
// The official classification tables kept by their own windows and loaded
// from the official lists: the CAE activity codes (beyond the code and
// designation the establishments look up: the mark of the codes in force,
// the long description, the year of the list that last refreshed a row and
// the record's stamps) and the legal natures. Existing year databases get
// them through the numbered schema step, never from a window.

namespace OficiaisSchema {

// Declares the tables in the company-year catalogue. Safe to call more than once.
void registerSchema();

} // namespace OficiaisSchema
