#include "BancosSchema.h"

#include "EstruturaSchema.h"
#include "platform/db/SchemaCatalogue.h"

namespace BancosSchema {

namespace {

const QString zero = QStringLiteral("0");

// Absence types: a paid absence's pay code (TemRemFalta 1, IdRemFalta); the
// social-balance characteristic and the two official classifications are
// positions in the window's fixed lists; the flags are 0 or 1; IdCCusto
// receives the hours of the paid absences of the type.
TableDef tipoFalta() {
  TableDef t;
  t.name = QStringLiteral("TipoFalta");
  t.identity(QStringLiteral("IdTipoFalta"))
      .col(QStringLiteral("CodTipoFalta"), ColumnType::Text, 10)
      .col(QStringLiteral("DescTipoFalta"), ColumnType::Text, 50)
      .col(QStringLiteral("TemRemFalta"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("IdRemFalta"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("BSTipoFalta"), ColumnType::SmallInt, 0, zero);
  for (const char *c : {"Cl1BSTipoFalta", "Cl2BSTipoFalta", "InfoAssTipoFalta", "DTipoFalta"})
    t.col(QString::fromLatin1(c), ColumnType::SmallInt, 0, zero);
  t.col(QStringLiteral("IdCCusto"), ColumnType::Integer, 0, zero)
      .control()
      .index(QStringLiteral("IX_TipoFalta_Cod"), {QStringLiteral("CodTipoFalta")}, true);
  return t;
}

// Remuneration groups into which pay codes are sorted (CodRemuneracoes.IdClasseRem).
TableDef classeRem() {
  TableDef t;
  t.name = QStringLiteral("ClasseRem");
  t.identity(QStringLiteral("IdClasseRem"))
      .col(QStringLiteral("CodClasseRem"), ColumnType::Text, 10)
      .col(QStringLiteral("DescClasseRem"), ColumnType::Text, 50)
      .col(QStringLiteral("TituClasseRem"), ColumnType::Text, 10)
      .col(QStringLiteral("ObsClasseRem"), ColumnType::Text, 250)
      .col(QStringLiteral("CTB1ClasseRem"), ColumnType::Text, 20)
      .col(QStringLiteral("CTB2ClasseRem"), ColumnType::Text, 20)
      // The stamps in the order the update step first made the table with;
      // the codes are kept apart by the window alone, with no index of their own.
      .control({QStringLiteral("Registo"), QStringLiteral("ControloData"), QStringLiteral("ControloUser")});
  return t;
}

// Prize classes: their code, designation and notes, the summary pay code of
// a slip's prize line and the rounding step of the prize total (whole
// currency units, 0 for none); the lines' pay code, unit value and notes.
// The prize tables' stamps, in the order those tables were first made with.
QStringList carimbosPremios() {
  return {QStringLiteral("ControloData"), QStringLiteral("ControloUser"), QStringLiteral("Registo")};
}

TableDef classeF() {
  TableDef t;
  t.name = QStringLiteral("ClasseF");
  t.identity(QStringLiteral("IdClasseF"))
      .col(QStringLiteral("CodClasseF"), ColumnType::Text, 10)
      .col(QStringLiteral("DescClasseF"), ColumnType::Text, 50)
      .col(QStringLiteral("ObsClasseF"), ColumnType::Text, 1000)
      .col(QStringLiteral("ArredClasseF"), ColumnType::Money)
      .col(QStringLiteral("IdRemResumo"), ColumnType::Integer)
      .control(carimbosPremios())
      // The reference window keeps the codes apart; the index lets two rows share one.
      .index(QStringLiteral("ChkPrim_ClasseF"), {QStringLiteral("CodClasseF")})
      .index(QStringLiteral("ChkOrdem_ClasseF"), {QStringLiteral("IdClasseF")});
  return t;
}

// The lines of a prize class: one pay code each; the line number is the
// index's second key, which nothing fills.
TableDef classeFLin() {
  TableDef t;
  t.name = QStringLiteral("ClasseFLin");
  t.identity(QStringLiteral("IdLinClF"))
      .col(QStringLiteral("IdClasseF"), ColumnType::Integer)
      .col(QStringLiteral("NLinhaCLF"), ColumnType::SmallInt)
      .col(QStringLiteral("IdRemCLF"), ColumnType::Integer)
      .col(QStringLiteral("NotasCLF"), ColumnType::Text, 50)
      .col(QStringLiteral("IdCCusto"), ColumnType::Integer)
      .col(QStringLiteral("PUnitCLF"), ColumnType::Money)
      .control(carimbosPremios())
      .index(QStringLiteral("ChkOrdem_ClasseFLin"), {QStringLiteral("IdClasseF"), QStringLiteral("NLinhaCLF")});
  return t;
}

// Banks (Funcionario.IdBanco, Conta.IdBancoConta); CTB1Banco and CTB2Banco
// name the bank in the accounting integrations.
TableDef banco() {
  TableDef t;
  t.name = QStringLiteral("Banco");
  t.identity(QStringLiteral("IdBanco"))
      .col(QStringLiteral("CodBanco"), ColumnType::Text, 10)
      .col(QStringLiteral("DescBanco"), ColumnType::Text, 100)
      .col(QStringLiteral("CTB1Banco"), ColumnType::Text, 20)
      .col(QStringLiteral("CTB2Banco"), ColumnType::Text, 20)
      .control()
      .index(QStringLiteral("IX_Banco_Cod"), {QStringLiteral("CodBanco")}, true);
  return t;
}

// The branches of a bank (Funcionario.IdAgenciaBanco): a code unique within
// its bank, kept with the bank's card.
TableDef agenciaBanco() {
  TableDef t;
  t.name = QStringLiteral("AgenciaBanco");
  t.identity(QStringLiteral("IdAgenciaBanco"))
      .col(QStringLiteral("IdBanco"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("CodAgenciaBanco"), ColumnType::Text, 10)
      .col(QStringLiteral("DescAgenciaBanco"), ColumnType::Text, 50)
      .col(QStringLiteral("CTB1AgenciaBanco"), ColumnType::Text, 20)
      .col(QStringLiteral("CTB2AgenciaBanco"), ColumnType::Text, 20)
      .control()
      .index(QStringLiteral("IX_AgenciaBanco_Cod"), {QStringLiteral("IdBanco"), QStringLiteral("CodAgenciaBanco")},
             true);
  return t;
}

// The company's bank accounts, from which employees are paid
// (Funcionario.IdContaB, IdContaRef; the slips' copies of them), with their
// stamps in the order the accounts were first made with and the columns the
// later steps add after them. TpFileConta is the position in the window's
// list of transfer-file formats.
TableDef conta() {
  TableDef t;
  t.name = QStringLiteral("Conta");
  t.identity(QStringLiteral("IdConta"))
      .col(QStringLiteral("CodConta"), ColumnType::Text, 20)
      .notEmpty()
      .col(QStringLiteral("DescConta"), ColumnType::Text, 50)
      .col(QStringLiteral("NIBConta"), ColumnType::Text, 30)
      .col(QStringLiteral("IdBancoConta"), ColumnType::Integer, 0, zero)
      .col(QStringLiteral("ContaPOC"), ColumnType::Text, 20)
      .control({QStringLiteral("ControloData"), QStringLiteral("ControloUser"), QStringLiteral("Registo")})
      .col(QStringLiteral("TpFileConta"), ColumnType::SmallInt, 0, zero)
      .col(QStringLiteral("CodMovConta"), ColumnType::Text, 10)
      .col(QStringLiteral("IBANConta"), ColumnType::Text, 30)
      .col(QStringLiteral("SwiftConta"), ColumnType::Text, 10)
      .index(QStringLiteral("IX_Conta_Cod"), {QStringLiteral("CodConta")}, true);
  return t;
}

} // namespace

void registerSchema() {
  // The cost centres the absence types look up.
  EstruturaSchema::registerSchema();
  SchemaCatalogue &cat = SchemaCatalogue::of(DatabaseKind::CompanyYear);
  cat.declare(tipoFalta());
  cat.declare(classeRem());
  cat.declare(classeF());
  cat.declare(classeFLin());
  cat.declare(banco());
  cat.declare(conta());
  cat.declare(agenciaBanco());
  SchemaStep passo(9, QStringLiteral("tipos de faltas, grupos de remunerações, classes de prémios, bancos e contas"));
  for (const char *c : {"Cl1BSTipoFalta", "Cl2BSTipoFalta", "InfoAssTipoFalta", "DTipoFalta", "IdCCusto", "Registo",
                        "ControloUser", "ControloData"})
    passo.addColumn(QStringLiteral("TipoFalta"), QString::fromLatin1(c));
  passo.addIndex(QStringLiteral("TipoFalta"), QStringLiteral("IX_TipoFalta_Cod"));
  passo.addTable(QStringLiteral("ClasseRem"));
  for (const char *c : {"CodClasseF", "ObsClasseF"})
    passo.addColumn(QStringLiteral("ClasseF"), QString::fromLatin1(c));
  passo.addIndex(QStringLiteral("ClasseF"), QStringLiteral("ChkPrim_ClasseF"));
  for (const char *c : {"NLinhaCLF", "IdCCusto", "PUnitCLF"})
    passo.addColumn(QStringLiteral("ClasseFLin"), QString::fromLatin1(c));
  passo.addTable(QStringLiteral("Banco")).addTable(QStringLiteral("Conta"));
  cat.addStep(passo);
  // A Banco made before its window kept no stamps; the branches come with it.
  SchemaStep agencias(10, QStringLiteral("bancos e as suas agências"));
  for (const char *c : {"CTB1Banco", "CTB2Banco", "Registo", "ControloUser", "ControloData"})
    agencias.addColumn(QStringLiteral("Banco"), QString::fromLatin1(c));
  agencias.addIndex(QStringLiteral("Banco"), QStringLiteral("IX_Banco_Cod"));
  agencias.addTable(QStringLiteral("AgenciaBanco"));
  for (const char *c : {"IdBanco", "CodAgenciaBanco", "DescAgenciaBanco", "CTB1AgenciaBanco", "CTB2AgenciaBanco",
                        "Registo", "ControloUser", "ControloData"})
    agencias.addColumn(QStringLiteral("AgenciaBanco"), QString::fromLatin1(c));
  agencias.addIndex(QStringLiteral("AgenciaBanco"), QStringLiteral("IX_AgenciaBanco_Cod"));
  cat.addStep(agencias);
  cat.addStep(cat.stampsStep(83, QStringLiteral("carimbos dos registos em texto de 10")));
  // The prize lines' row id and index as the year databases of the other
  // workstations name them; the lines keep their ids.
  SchemaStep linhas(84, QStringLiteral("linhas das classes de prémios: chave IdLinClF"));
  linhas.renameColumn(QStringLiteral("ClasseFLin"), QStringLiteral("IdClasseFLin"), QStringLiteral("IdLinClF"))
      .data(QStringLiteral("DROP INDEX IF EXISTS IX_ClasseFLin_Classe"))
      .addIndex(QStringLiteral("ClasseFLin"), QStringLiteral("ChkOrdem_ClasseFLin"));
  cat.addStep(linhas);
  // The prize classes with no default of their own on any column, and their
  // code's index no longer unique (the reference window keeps codes apart).
  SchemaStep classes(115, QStringLiteral("classes de prémios: colunas sem valor por omissão, índices do código"));
  for (const char *c : {"IdRemResumo", "ArredClasseF"})
    classes.redefineColumn(QStringLiteral("ClasseF"), QString::fromLatin1(c));
  for (const char *c : {"IdClasseF", "NLinhaCLF", "IdCCusto", "PUnitCLF", "IdRemCLF"})
    classes.redefineColumn(QStringLiteral("ClasseFLin"), QString::fromLatin1(c));
  classes.data(QStringLiteral("DROP INDEX IF EXISTS IX_ClasseF_Cod"))
      .addIndex(QStringLiteral("ClasseF"), QStringLiteral("ChkPrim_ClasseF"))
      .addIndex(QStringLiteral("ClasseF"), QStringLiteral("ChkOrdem_ClasseF"));
  cat.addStep(classes);
  // An account's code is a text or none, never the empty text: an empty code
  // kept from before is taken as none.
  cat.addStep(SchemaStep(121, QStringLiteral("código da conta nunca vazio"))
                  .redefineColumn(QStringLiteral("Conta"), QStringLiteral("CodConta")));
  // The remuneration groups' code with no unique index (their window keeps codes apart).
  cat.addStep(SchemaStep(138, QStringLiteral("grupos de remunerações sem índice único do código"))
                  .data(QStringLiteral("DROP INDEX IF EXISTS IX_ClasseRem_Cod")));
}

} // namespace BancosSchema
