#include "AnualSchema.h"

namespace AnualSchema {

void registerSchema() {}

} // namespace AnualSchema
