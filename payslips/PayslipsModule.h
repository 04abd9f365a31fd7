#pragma once
// The folder's registration in the schema catalogue: every table and step of
// the pay run and its slips, run once (the start-up and the test support call it; windows never do).
namespace PayslipsModule {
void registerSchema();
}
