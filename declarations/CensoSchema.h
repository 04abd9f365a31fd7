#pragma once
// The tables of the staff census and the social balance codes.
namespace CensoSchema {
void registerSchema();
}
