#include "CensoSchema.h"

namespace CensoSchema {

void registerSchema() {}

} // namespace CensoSchema
