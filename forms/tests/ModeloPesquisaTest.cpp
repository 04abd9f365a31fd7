// The record window's search box reads every entry when it is first sized
// and whenever a text is looked up in it: each entry gives the text of the
// column shown and the code of its list row, taken from those two cells
// alone, so that a list of ten thousand rows and a hundred columns is not
// typed whole by the box (the rows stay untyped until they are painted,
// sorted or summed).
#include "forms/RecordWindowInterno.h"
#include "platform/grid/GridColumn.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/GridMemoryRowSource.h"

#include <QHash>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Rows kept by the window, counting the cells read of each field.
class FonteContada : public GridMemoryRowSource {
public:
  using GridMemoryRowSource::GridMemoryRowSource;
  QVariant value(int row, int field) const override {
    ++lidas[field];
    return GridMemoryRowSource::value(row, field);
  }
  mutable QHash<int, int> lidas;
};

GridColumn coluna(const QString &chave, GridValueType tipo) {
  GridColumn c;
  c.key = chave;
  c.valueType = tipo;
  return c;
}

TEST(ModeloPesquisa, EachEntryReadsItsTwoCellsAndTypesNoRow) {
  const QStringList campos{QStringLiteral("Codigo"), QStringLiteral("Nome"), QStringLiteral("Salario"),
                           QStringLiteral("Admissao"), QStringLiteral("Notas")};
  auto fonte = std::make_unique<FonteContada>(campos);
  FonteContada *contada = fonte.get();
  constexpr int kLinhas = 40;
  for (int r = 0; r < kLinhas; ++r)
    fonte->appendRow({QStringLiteral("F%1").arg(r, 3, 10, QLatin1Char('0')), QStringLiteral("Nome %1").arg(r), 1000 + r,
                      QStringLiteral("2026-01-%1").arg(1 + r % 28, 2, 10, QLatin1Char('0')), QStringLiteral("notas")});
  GridDataModel dados;
  dados.setColumns({coluna(campos.at(0), GridValueType::Text), coluna(campos.at(1), GridValueType::Text),
                    coluna(campos.at(2), GridValueType::Money), coluna(campos.at(3), GridValueType::Date),
                    coluna(campos.at(4), GridValueType::Text)});
  dados.setSource(std::move(fonte));
  RecordWindowInterno::ModeloPesquisa pesquisa;
  pesquisa.define(&dados, 1, 0);
  pesquisa.acrescenta(kLinhas);
  ASSERT_EQ(pesquisa.rowCount(), kLinhas);
  contada->lidas.clear();

  // The box sized and searched twice over: every entry asked for its text and its code.
  for (int vez = 0; vez < 2; ++vez)
    for (int r = 0; r < kLinhas; ++r) {
      const QModelIndex i = pesquisa.index(r);
      EXPECT_EQ(pesquisa.data(i, Qt::DisplayRole).toString(), QStringLiteral("Nome %1").arg(r));
      EXPECT_EQ(pesquisa.data(i, Qt::EditRole).toString(), QStringLiteral("Nome %1").arg(r));
      EXPECT_EQ(pesquisa.data(i, Qt::UserRole).toString(), QStringLiteral("F%1").arg(r, 3, 10, QLatin1Char('0')));
    }
  EXPECT_EQ(contada->lidas.value(2), 0) << "the salary cells were read";
  EXPECT_EQ(contada->lidas.value(3), 0) << "the admission cells were read";
  EXPECT_EQ(contada->lidas.value(4), 0) << "the notes cells were read";

  // A row the list has typed (painted) gives the same entry.
  EXPECT_TRUE(dados.typedValue(5, 2).isValid());
  EXPECT_EQ(pesquisa.data(pesquisa.index(5), Qt::DisplayRole).toString(), QStringLiteral("Nome 5"));
  EXPECT_FALSE(pesquisa.data(pesquisa.index(kLinhas), Qt::DisplayRole).isValid());
}

} // namespace
