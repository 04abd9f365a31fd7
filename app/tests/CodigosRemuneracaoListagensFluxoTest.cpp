// The listings of a pay code from the side bar's "Consultas", opened from "&Funcionários" > "&Remunerações"
// of the real main window, on both engines: each is handed the code as its parameter 1.
#include "CodigosRemuneracaoFluxo.h"

using namespace mainteste;

namespace {

class CodigosRemuneracaoListagens : public CodigosRemuneracaoFluxo {};

// The individual card, the employees of the code and the codes' listing run with the code on the card,
// or, on the list, with the current row's.
TEST_P(CodigosRemuneracaoListagens, EachListingOfACodeIsHandedTheCodeOfTheCardOrOfTheListsRow) {
  ScriptedDialogs dialogos;
  abreDoMenu("mnuOpFunc", 1, "&Remunerações");
  frmMain::servicos().abreListagem = {};
  exec("INSERT INTO Listagens (NumListagem, NomeMenuListagem, MenuListagem, TodosListagem, TemListagem) VALUES "
       "(20800, 'Ficha', 5, 1, '0')");
  exec("INSERT INTO Listagens (NumListagem, NomeMenuListagem, MenuListagem, TodosListagem, TemListagem) VALUES "
       "(20820, 'Funcionarios', 5, 1, '1')");
  exec("INSERT INTO Listagens (NumListagem, NomeMenuListagem, MenuListagem, TodosListagem, TemListagem) VALUES "
       "(20840, 'Codigos', 5, 1, '1')");
  exec("INSERT INTO CodRemuneracoes (CodRem, DescCodRem, TipoCodRem) VALUES ('R20', 'Premio', 0)");
  QStringList recebidos;
  const auto repoe = qScopeGuard([] {
    cls2023ListaVer::servidores().pagina = {};
    cls2023ListaVer::servidores().grelha = {};
  });
  const auto recebe = [&](PedidoServico &p, QString &) {
    recebidos << QStringLiteral("%1:%2").arg(p.numero).arg(
        p.parametros ? p.parametros->LerParametro(1, QStringLiteral("?")).toString() : QStringLiteral("?"));
    return true;
  };
  cls2023ListaVer::servidores().pagina = recebe;
  cls2023ListaVer::servidores().grelha = recebe;
  mostra(QStringLiteral("R10"));
  for (const char *chave : {"FICHAREM", "FUNCREM", "LISTAREM"})
    TabelaFluxo::barra(chave, "OUTROS");
  EXPECT_EQ(recebidos, (QStringList{"20800:R10", "20820:R10", "20840:R10"}));
  recebidos.clear();
  carrega("LISTAR");
  carrega("REFRESCAR");
  ASSERT_FALSE(tabela->FichaVisivel());
  for (int r = 0; r < tabela->Grelha()->rowCount(); ++r)
    if (tabela->Grelha()->text(r, QStringLiteral("CodRem")) == QStringLiteral("R20"))
      tabela->Grelha()->setCurrentRow(r);
  TabelaFluxo::barra("FUNCREM", "OUTROS");
  EXPECT_EQ(recebidos, QStringList{QStringLiteral("20820:R20")});
  EXPECT_EQ(dialogos.pending(), 0);
}

QV_INSTANTIATE_DB_TEST(CodigosRemuneracaoListagens);

} // namespace
