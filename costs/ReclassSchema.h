#pragma once
// What the reclassified slips' windows read, declared into the company-year
// catalogue: the reclassified lines as the production writes them and the
// reference tables the slips look up (once per process).
namespace ReclassSchema {
void registerSchema();
} // namespace ReclassSchema
