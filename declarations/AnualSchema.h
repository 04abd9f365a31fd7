#pragma once
// The tables of the annual declaration of income and withholding, in its file versions.
namespace AnualSchema {
void registerSchema();
}
