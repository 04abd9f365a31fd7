#pragma once
// The tables of the document database (documents, versions, attachments,
// lines, models, shortcuts, links, settings) and those of an archive database
// (the contents). Both are databases of the documents' kind: a document
// database may keep its own contents, and an archive made from the catalogue
// has the content tables it needs.
namespace DocumentosSchema {
void registerSchema();
}
