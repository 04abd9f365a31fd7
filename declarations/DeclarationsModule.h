#pragma once
// The folder's registration in the schema catalogue: every table and step of
// the declarations, run once (the start-up and the test support call it; windows never do).
namespace DeclarationsModule {
void registerSchema();
}
