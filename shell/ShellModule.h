#pragma once
// The folder's registration in the schema catalogue: every table and step of
// the main database (users, companies, years), run once (the start-up and the test support call it; windows never do).
namespace ShellModule {
void registerSchema();
}
