#pragma once
// The folder's registration in the schema catalogue: every table and step of
// the extra fields and rules of the record windows, run once (the start-up and the test support call it; windows never
// do).
namespace CustomModule {
void registerSchema();
}
