#pragma once
// The Segurança Social reference tables of the company year as their windows
// keep them: the contribution regimes (SegSocial) with their total rate, notes
// and accounting codes, the remuneration classes of the monthly declaration
// (LinhasMapaSS) and the social protection systems (CRSS); one row per code
// in each. Year databases made before get them in step 10.

namespace SegSocialSchema {

// Declares the three tables in the company-year catalogue, with the step that
// brings older year databases up to them. Safe to call more than once.
void registerSchema();

} // namespace SegSocialSchema
