#include "MensalSchema.h"

namespace MensalSchema {

void registerSchema() {}

} // namespace MensalSchema
