#pragma once
// The configurable listings: the listings table and the table of listings
// granted to users. Both live in the main database and in every company-year
// database; menus and button bars read the copy behind their connection.

namespace ListingsSchema {

// Declares Listagens and UserLista in the main and company-year catalogues.
// Safe to call more than once.
void registerSchema();

} // namespace ListingsSchema
