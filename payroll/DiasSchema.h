#pragma once
// The columns of the day records (absences, holidays, holiday plans) that the
// absences and holidays windows and the month calendar write, and the year
// database step that adds them to older databases.
class SchemaCatalogue;

namespace DiasSchema {
void declara(SchemaCatalogue &cat);
} // namespace DiasSchema
