#pragma once
// The folder's registration in the schema catalogue: the tables of the
// document and archive databases, run once (the start-up and the test support
// call it; windows never do).
namespace DocumentsModule {
void registerSchema();
}
