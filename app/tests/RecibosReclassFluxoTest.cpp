// The reclassified slips of a period as a clerk holding the right edits them,
// from "Rec&lassificação de Recibos" of the real main window, on both engines:
// the period picker with its counts, the period's slips listed, a slip opened
// on the card with Enter, a line typed in the grid (the pay code and the cost
// centre chosen in their cell lists, the days typed) and saved with its header
// in one go; a line whose value has the opposite sign of its days is refused
// naming it, and nothing is written; a processed slip is refused naming it.
#include "RecibosReclassFluxo.h"
#include "core/RotinasMensagem.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>

using namespace mainteste;
using namespace mainteste::recibosreclass;

namespace mainteste::recibosreclass {

void RecibosReclassFluxo::abreORecibo42DaLista(RecordWindow *w, LayoutGrid *&g) {
  // The list: the period's two slips.
  LayoutGrid *lista = w->Grelha();
  ASSERT_EQ(lista->rowCount(), 2);
  EXPECT_EQ(lista->value(0, QStringLiteral("NumRecibo")).toInt(), 42);
  EXPECT_EQ(lista->text(1, QStringLiteral("EstadoRecibo")), QStringLiteral("Processado"));
  EXPECT_EQ(lista->text(1, QStringLiteral("TipoRecibo")), QStringLiteral("Extra"));

  // Enter on the first row opens slip 42 on the card with its line.
  lista->setCurrentRow(0);
  lista->tableView()->setFocus();
  QTest::keyClick(lista->tableView(), Qt::Key_Return);
  ASSERT_TRUE(w->FichaVisivel());
  EXPECT_EQ(w->Codigo()->text(), QStringLiteral("1"));
  EXPECT_EQ(w->TextoOperacao(), QStringLiteral("Consulta Ficha"));
  g = w->Detalhe(0)->Grelha();
  ASSERT_GE(g->rowCount(), 12);
  EXPECT_EQ(texto(g, 0, frmReclass2005::Codigo), QStringLiteral("VB"));
  EXPECT_EQ(texto(g, 0, frmReclass2005::CodCC), QStringLiteral("C07"));
  EXPECT_EQ(texto(g, 0, frmReclass2005::Registo), QStringLiteral("02-03-2026"));
}

void RecibosReclassFluxo::escreveEGravaSegundaLinha(ScriptedDialogs &dialogos, RecordWindow *w, LayoutGrid *g) {
  // A second line typed in the first blank row: code, cost centre, analytic centre, days.
  escolhe(g, 1, frmReclass2005::Codigo, QStringLiteral("VB"));
  EXPECT_EQ(texto(g, 1, frmReclass2005::Remuneracao), texto(g, 0, frmReclass2005::Remuneracao));
  EXPECT_EQ(w->TextoOperacao(), QStringLiteral("Alterar Ficha"));
  escolhe(g, 1, frmReclass2005::DescCC, QStringLiteral("Armazém"));
  EXPECT_EQ(texto(g, 1, frmReclass2005::CodCC), QStringLiteral("C08"));
  escolhe(g, 1, frmReclass2005::CodCat, QStringLiteral("A3"));
  escreveCelula(g, 1, frmReclass2005::Unitario, QStringLiteral("12,5"));
  escreveCelula(g, 1, frmReclass2005::Dias, QStringLiteral("2"));
  const Money horasDia =
      Money::fromVariant(ligacao->scalar(QStringLiteral("SELECT HoraDiaPessoa FROM Funcionario WHERE IdPessoa = 1")));
  EXPECT_EQ(Money::fromVariant(g->value(1, Chave(frmReclass2005::Horas))), Money::fromInt(2).multiply(horasDia));
  EXPECT_EQ(Money::fromVariant(g->value(1, Chave(frmReclass2005::Global))), Money::fromInt(25));

  // Saved: the header and both lines, stamped by the clerk.
  QTest::mouseClick(w->Botao(0), Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(w->TextoOperacao(), QStringLiteral("Consulta Ficha"));
  EXPECT_EQ(linhas(), (QStringList{QStringLiteral("VB cc7 ca0 10.00d 80.00h 50.00 500.00 n42 ANA"),
                                   QStringLiteral("VB cc8 ca3 2.00d %1h 12.50 25.00 n42 RUI")
                                       .arg(Money::fromInt(2).multiply(horasDia).toString(2))}));
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT NumUltRecibo FROM ConfigBase WHERE IdConf = 1")).toInt(), 57);
}

void RecibosReclassFluxo::recusaValorNegativoEApagaLinha(ScriptedDialogs &dialogos, RecordWindow *w, LayoutGrid *g) {
  // A negative value against positive days: refused naming the line, nothing written.
  const QStringList antes = linhas();
  ASSERT_EQ(texto(g, 1, frmReclass2005::Codigo), QStringLiteral("VB"));
  escreveCelula(g, 1, frmReclass2005::Global, QStringLiteral("-25"));
  dialogos.acknowledgeExactly(QStringLiteral("Valores Inválidos na Linha nº 2.\r\nVerifique a situação!"),
                              QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 2);
  QTest::mouseClick(w->Botao(0), Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(g->currentRow(), 1);
  EXPECT_EQ(linhas(), antes);

  // The Delete key takes the line out; saved, the slip keeps its first line only.
  g->setCurrentRow(1);
  g->tableView()->setFocus();
  QTest::keyClick(g->tableView(), Qt::Key_Delete);
  EXPECT_TRUE(texto(g, 1, frmReclass2005::Codigo).isEmpty());
  QTest::mouseClick(w->Botao(0), Qt::LeftButton);
  EXPECT_EQ(linhas(), QStringList{antes.first()});
}

void RecibosReclassFluxo::criaReciboAdicional(ScriptedDialogs &dialogos, RecordWindow *w, LayoutGrid *g) {
  // An additional slip of employee 1 from the side bar: confirmed, numbered 58, saved beside slip 42.
  dialogos.answer(true, QStringLiteral("Confirma a Criação de um Recibo Addicional"));
  const ButtonBarItem *adicional = w->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("ADDRECIBO"));
  ASSERT_NE(adicional, nullptr);
  EXPECT_EQ(adicional->caption, QStringLiteral("Adiccionar Novo Recibo"));
  EXPECT_EQ(adicional->tip, QStringLiteral("Adiccionar um Recibo para este Funcionário"));
  ASSERT_NE(w->Barra()->item(QStringLiteral("LISTA"), QStringLiteral("MUDA")), nullptr);
  EXPECT_EQ(w->Barra()->item(QStringLiteral("LISTA"), QStringLiteral("MUDA"))->tip,
            QStringLiteral("Mudar o Funcionário no recibo"));
  // The side bar holds no line commands of its own: Insert and Delete are the grid's.
  EXPECT_EQ(w->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("INSERELIN")), nullptr);
  emit w->Barra()->itemClicked(QStringLiteral("FICHA"), *adicional);
  EXPECT_EQ(w->Modo(), int(EstadoFicha::Modo::NovoComCodigo));
  EXPECT_EQ(w->findChild<QSpinBox *>(QStringLiteral("EcrRecibo"))->value(), 58);
  EXPECT_TRUE(texto(g, 0, frmReclass2005::Codigo).isEmpty());
  escolhe(g, 0, frmReclass2005::Codigo, QStringLiteral("VB"));
  escreveCelula(g, 0, frmReclass2005::Global, QStringLiteral("30"));
  QTest::mouseClick(w->Botao(0), Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass WHERE IdPessoa = 1 AND NumPeriodo = 3"))
                .toInt(),
            2);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT NumUltRecibo FROM ConfigBase WHERE IdConf = 1")).toInt(), 58);
}

void RecibosReclassFluxo::criaReciboNovo(ScriptedDialogs &dialogos, RecordWindow *w, LayoutGrid *g) {
  // A new slip: Novo, employee 3 typed in the code box, a line, Gravar: numbered from the counter.
  QTest::mouseClick(w->Botao(3), Qt::LeftButton);
  EXPECT_EQ(w->TextoOperacao(), QStringLiteral("Inserir Ficha"));
  w->Codigo()->setFocus();
  fluxo::escreve(w->Codigo(), QStringLiteral("3"), true);
  EXPECT_EQ(w->Modo(), int(EstadoFicha::Modo::NovoComCodigo));
  EXPECT_EQ(w->findChild<QSpinBox *>(QStringLiteral("EcrRecibo"))->value(), 59);
  escolhe(g, 0, frmReclass2005::Codigo, QStringLiteral("VB"));
  escolhe(g, 0, frmReclass2005::CodCC, QStringLiteral("C07"));
  escreveCelula(g, 0, frmReclass2005::Global, QStringLiteral("100"));
  QTest::mouseClick(w->Botao(0), Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT NumUltRecibo FROM ConfigBase WHERE IdConf = 1")).toInt(), 59);
  EXPECT_EQ(ligacao
                ->scalar(QStringLiteral("SELECT COUNT(*) FROM Reclassificado R JOIN RecibosReclass H ON "
                                        "H.IdReciboReclass = R.IdReciboReclass WHERE H.NumRecibo = 59 AND "
                                        "H.IdPessoa = 3 AND R.NumRecibo = 59 AND R.VTotalRecl = 100"))
                .toInt(),
            1);
  EXPECT_EQ(w->TextoOperacao(), QStringLiteral("Consulta Ficha"));
}

void RecibosReclassFluxo::recusaLinhasDoEncerrado(RecordWindow *w, LayoutGrid *g) {
  // The slip of employee 2, closed: its lines cannot be typed in.
  exec("UPDATE RecibosReclass SET EstadoRecibo = 2 WHERE NumRecibo = 43");
  w->Codigo()->setFocus();
  fluxo::escreve(w->Codigo(), QStringLiteral("2"), true);
  EXPECT_EQ(w->TextoOperacao(), QStringLiteral("Consulta Ficha"));
  g->setCurrentRow(0);
  g->setCurrentColumn(Chave(frmReclass2005::Codigo));
  g->tableView()->setFocus();
  QTest::keyClick(g->tableView(), Qt::Key_Return);
  EXPECT_EQ(QApplication::focusWidget(), g->tableView());
}

} // namespace mainteste::recibosreclass

namespace {

// The slip's employee is picked from a list of the employees the pay run
// processes beside the code box: his number goes to the code box and the
// card opens as for a number typed there; the list follows the slip shown.
TEST_P(RecibosReclassFluxo, TheSlipsEmployeeIsPickedFromTheEmployeesThePayRunProcesses) {
  ScriptedDialogs dialogos;
  const int saiu = ligacao
                       ->insertReturningId(QStringLiteral("INSERT INTO Status (CodStatus, DescStatus, ProcessaStatus) "
                                                          "VALUES ('SAIU', 'Saiu', '1')"),
                                           {}, QStringLiteral("IdStatus"))
                       .toInt();
  ASSERT_GT(saiu, 0);
  ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE Funcionario SET IdStatus = ? WHERE IdPessoa = 40"), {saiu}));
  const QString numero40 =
      ligacao->scalar(QStringLiteral("SELECT NumPessoa FROM Funcionario WHERE IdPessoa = 40")).toString().trimmed();
  RecordWindow *w = abre();
  ASSERT_NE(w, nullptr);
  QTest::mouseClick(w->Botao(3), Qt::LeftButton);
  ASSERT_TRUE(w->FichaVisivel());
  auto *lista = w->findChild<QComboBox *>(QStringLiteral("EcrFuncionario"));
  ASSERT_NE(lista, nullptr);
  EXPECT_TRUE(lista->isVisibleTo(w));
  EXPECT_EQ(lista->findData(QStringLiteral("3")), 2) << "by number";
  EXPECT_LT(lista->findData(numero40), 0) << "an employee off the staff is not offered";
  lista->setFocus();
  QTest::keyClicks(lista, QStringLiteral("3"));
  QApplication::processEvents();
  EXPECT_EQ(w->Codigo()->text().trimmed(), QStringLiteral("3"));
  EXPECT_EQ(w->Modo(), int(EstadoFicha::Modo::NovoComCodigo));
  EXPECT_EQ(w->findChild<QSpinBox *>(QStringLiteral("EcrRecibo"))->value(), 58);
  // Employee 2's slip, his number typed: the list shows him.
  w->Codigo()->setFocus();
  fluxo::escreve(w->Codigo(), QStringLiteral("2"), true);
  EXPECT_EQ(w->TextoOperacao(), QStringLiteral("Consulta Ficha"));
  EXPECT_EQ(lista->currentData().toString(), QStringLiteral("2"));
  EXPECT_EQ(lista->isEnabled(), w->Codigo()->isEnabled());
}

// Employee 1 has two slips in the period: each opens with its own lines, from
// the list and from the card's navigation, and stays on the card when saved
// or cancelled.
TEST_P(RecibosReclassFluxo, EachSlipOfAnEmployeeWithTwoOpensWithItsOwnLines) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO RecibosReclass (NumRecibo, IdPessoa, NumPessoa, NomePessoa, NumPeriodo, EstadoRecibo, "
       "TipoRecibo) VALUES (44, 1, '1', 'X', 3, 0, 1)");
  const int id44 = idDoRecibo(44), id43 = idDoRecibo(43);
  ASSERT_TRUE(ligacao->exec(
      QStringLiteral("INSERT INTO Reclassificado (IdReciboReclass, IdPessoa, CodPessoa, NumRecibo, NumPeriodo, "
                     "IdCodRem, CodRem, IdCCusto, IdCategoria, VTotalRecl) VALUES (?, 1, '1', 44, 3, ?, 'VB', 8, 0, "
                     "200)"),
      {id44, vb}));
  const std::string slip42 = QStringLiteral("id%1 C07 500.00").arg(idRecibo).toStdString();
  const std::string slip44 = QStringLiteral("id%1 C08 200.00").arg(id44).toStdString();
  RecordWindow *w = abre();
  ASSERT_NE(w, nullptr);
  LayoutGrid *lista = w->Grelha();
  ASSERT_EQ(lista->rowCount(), 3);

  // From the list: Enter on each row of employee 1 opens that row's slip.
  const auto abreNaFicha = [&](int numero) {
    if (w->FichaVisivel())
      QTest::mouseClick(w->Botao(5), Qt::LeftButton);
    ASSERT_FALSE(w->FichaVisivel());
    const int r = linhaDoRecibo(w, numero);
    ASSERT_GE(r, 0);
    lista->setCurrentRow(r);
    lista->tableView()->setFocus();
    QTest::keyClick(lista->tableView(), Qt::Key_Return);
    ASSERT_TRUE(w->FichaVisivel());
    EXPECT_EQ(w->Codigo()->text(), QStringLiteral("1"));
  };
  for (const auto &[numero, esperado] : {std::pair{44, slip44}, std::pair{42, slip42}}) {
    abreNaFicha(numero);
    EXPECT_EQ(cartao(w), esperado) << numero;
  }

  // The card's navigation: every step shows the first slip of the employee of the list's new row.
  QHash<int, std::string> esperados{
      {idRecibo, slip42}, {id44, slip42}, {id43, QStringLiteral("id%1 ").arg(id43).toStdString()}};
  w->Tecla(QStringLiteral("MOVETOP"))->trigger();
  EXPECT_EQ(lista->currentRow(), 0);
  for (int passo = 0; passo < 3; ++passo) {
    const int id = lista->value(lista->currentRow(), QStringLiteral("IdReciboReclass")).toInt();
    EXPECT_EQ(cartao(w), esperados.value(id)) << "row " << lista->currentRow();
    w->Tecla(QStringLiteral("MOVENEXT"))->trigger();
  }
  w->Tecla(QStringLiteral("MOVEBOTTOM"))->trigger();
  for (int passo = 0; passo < 2; ++passo) {
    w->Tecla(QStringLiteral("MOVEPREV"))->trigger();
    const int id = lista->value(lista->currentRow(), QStringLiteral("IdReciboReclass")).toInt();
    EXPECT_EQ(cartao(w), esperados.value(id)) << "row " << lista->currentRow();
  }

  // Slip 44 edited and saved: the card still shows slip 44, as stored; Anular re-reads the employee's first slip,
  // slip 44 kept as saved.
  abreNaFicha(44);
  ASSERT_EQ(cartao(w), slip44);
  LayoutGrid *g = w->Detalhe(0)->Grelha();
  escreveCelula(g, 0, frmReclass2005::Global, QStringLiteral("210"));
  QTest::mouseClick(w->Botao(0), Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(cartao(w), QStringLiteral("id%1 C08 210.00").arg(id44).toStdString());
  EXPECT_EQ(lista->value(lista->currentRow(), QStringLiteral("NumRecibo")).toInt(), 44);
  escreveCelula(g, 0, frmReclass2005::Global, QStringLiteral("220"));
  QTest::mouseClick(w->Botao(1), Qt::LeftButton);
  EXPECT_EQ(cartao(w), slip42);
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT VTotalRecl FROM Reclassificado WHERE IdReciboReclass = ?"), {id44})
                .toInt(),
            210);
  EXPECT_EQ(
      ligacao->scalar(QStringLiteral("SELECT VTotalRecl FROM Reclassificado WHERE IdReciboReclass = ?"), {idRecibo})
          .toInt(),
      500);

  // An additional slip saved: the card shows the new slip, not the employee's first.
  dialogos.answer(true, QStringLiteral("Confirma a Criação de um Recibo Addicional"));
  const ButtonBarItem *adicional = w->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("ADDRECIBO"));
  ASSERT_NE(adicional, nullptr);
  emit w->Barra()->itemClicked(QStringLiteral("FICHA"), *adicional);
  escolhe(g, 0, frmReclass2005::Codigo, QStringLiteral("VB"));
  escolhe(g, 0, frmReclass2005::CodCC, QStringLiteral("C07"));
  escreveCelula(g, 0, frmReclass2005::Global, QStringLiteral("30"));
  QTest::mouseClick(w->Botao(0), Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  const int id58 = idDoRecibo(58);
  ASSERT_GT(id58, 0);
  EXPECT_EQ(cartao(w), QStringLiteral("id%1 C07 30.00").arg(id58).toStdString());
  EXPECT_EQ(lista->value(lista->currentRow(), QStringLiteral("NumRecibo")).toInt(), 58);
}

// The list names each slip's category and pictures its state; the card's
// code, designation and cost-centre cells take the small text style while
// the slip is not closed.
TEST_P(RecibosReclassFluxo, TheListNamesCategoriesAndStatesAndTheCardStylesItsTextCells) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO CategoriaProf (IdCategoria, CodCategoria, DescCategoria) VALUES (4, 'C4', 'Serralheiro')");
  exec("UPDATE RecibosReclass SET IdCategoria = 4 WHERE NumRecibo = 42");
  exec("UPDATE RecibosReclass SET IdCategoria = NULL, EstadoRecibo = 2 WHERE NumRecibo = 43");
  exec("INSERT INTO RecibosReclass (NumRecibo, IdPessoa, NumPessoa, NomePessoa, NumPeriodo, EstadoRecibo, "
       "TipoRecibo, IdCategoria) VALUES (44, 3, '3', 'Z', 3, 1, 0, 0)");
  RecordWindow *w = abre();
  ASSERT_NE(w, nullptr);
  LayoutGrid *lista = w->Grelha();
  ASSERT_EQ(lista->rowCount(), 3);
  const auto categoria = [&](int numero) {
    return lista->text(linhaDoRecibo(w, numero), QStringLiteral("IdCategoria")).toStdString();
  };
  EXPECT_EQ(categoria(42), "Serralheiro");
  EXPECT_EQ(categoria(43), "N/ Definido");
  EXPECT_EQ(categoria(44), "N/ DEFINIDA");
  // A category added meanwhile shows at the next read of the list.
  exec("INSERT INTO CategoriaProf (IdCategoria, CodCategoria, DescCategoria) VALUES (5, 'C5', 'Soldador')");
  exec("UPDATE RecibosReclass SET IdCategoria = 5 WHERE NumRecibo = 44");
  w->Tecla(QStringLiteral("REFRESCAR"))->trigger();
  EXPECT_EQ(categoria(44), "Soldador");

  // Each state with its own picture.
  const auto imagem = [&](int numero) {
    GridDataModel *m = lista->dataModel();
    return m
        ->data(m->index(linhaDoRecibo(w, numero), lista->columnIndex(QStringLiteral("EstadoRecibo"))),
               Qt::DecorationRole)
        .value<QIcon>()
        .cacheKey();
  };
  for (int estado = 0; estado < 3; ++estado)
    EXPECT_FALSE(frmReclass2005::ImagemEstado(estado).isNull()) << estado;
  EXPECT_TRUE(frmReclass2005::ImagemEstado(3).isNull());
  EXPECT_EQ(imagem(42), frmReclass2005::ImagemEstado(0).cacheKey());
  EXPECT_EQ(imagem(44), frmReclass2005::ImagemEstado(1).cacheKey());
  EXPECT_EQ(imagem(43), frmReclass2005::ImagemEstado(2).cacheKey());
  EXPECT_NE(imagem(42), imagem(43));

  // The line cells: the text columns in the small style on the open slip 42, all alike on the closed 43.
  const auto fonte = [&](int numero, frmReclass2005::Coluna c) {
    if (w->FichaVisivel())
      QTest::mouseClick(w->Botao(5), Qt::LeftButton);
    lista->setCurrentRow(linhaDoRecibo(w, numero));
    lista->tableView()->setFocus();
    QTest::keyClick(lista->tableView(), Qt::Key_Return);
    LayoutGrid *g = w->Detalhe(0)->Grelha();
    QTreeView *v = g->tableView();
    QStyleOptionViewItem o;
    o.initFrom(v);
    const QModelIndex i = v->model()->index(0, g->columnIndex(Chave(c)));
    return v->itemDelegate()->sizeHint(o, i).height();
  };
  for (frmReclass2005::Coluna c :
       {frmReclass2005::Codigo, frmReclass2005::Remuneracao, frmReclass2005::CodCC, frmReclass2005::DescCC})
    EXPECT_LT(fonte(42, c), fonte(42, frmReclass2005::Dias)) << int(c);
  EXPECT_EQ(fonte(43, frmReclass2005::Codigo), fonte(43, frmReclass2005::Dias));
  EXPECT_EQ(dialogos.pending(), 0);
}

// A reclassified slip is not deleted here: the list's Delete key, as ELIMINAR, does nothing.
TEST_P(RecibosReclassFluxo, TheListsDeleteKeyDeletesNoSlip) {
  ScriptedDialogs dialogos;
  RecordWindow *w = abre();
  ASSERT_NE(w, nullptr);
  if (w->FichaVisivel())
    QTest::mouseClick(w->Botao(5), Qt::LeftButton);
  LayoutGrid *lista = w->Grelha();
  ASSERT_GT(lista->rowCount(), 0);
  const int recibos = ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass")).toInt();
  lista->setCurrentRow(0);
  lista->tableView()->setFocus();
  QTest::keyClick(lista->tableView(), Qt::Key_Delete);
  QApplication::processEvents();
  EXPECT_TRUE(dialogos.shown().isEmpty()) << dialogos.shown().constFirst().text.toStdString();
  EXPECT_EQ(ligacao->scalar(QStringLiteral("SELECT COUNT(*) FROM RecibosReclass")).toInt(), recibos);
}

// Leaving a slip whose lines changed asks OK or Cancel under a stop, titled by
// the window: LISTAR, the group LISTA, "L&ista", a move key, F12 (in its own
// words) and closing; Cancel keeps the card and its change. Escape, which loses nothing,
// goes to "&Fechar" while only the lines changed. The additional slip asks Yes or No.
TEST_P(RecibosReclassFluxo, LeavingAChangedSlipAsksOkOrCancelUnderAStop) {
  const QString kTituloReclass = QStringLiteral("Reclassificação de Recibos");
  ScriptedDialogs dialogos;
  RecordWindow *w = abre();
  ASSERT_NE(w, nullptr);
  LayoutGrid *g = nullptr;
  ASSERT_NO_FATAL_FAILURE(abreORecibo42DaLista(w, g));
  dialogos.answer(false, QStringLiteral("Confirma a Criação de um Recibo Addicional"));
  emit w->Barra()->itemClicked(QStringLiteral("FICHA"),
                               *w->Barra()->item(QStringLiteral("FICHA"), QStringLiteral("ADDRECIBO")));
  QApplication::processEvents();
  ASSERT_EQ(dialogos.messages().size(), 1);
  EXPECT_EQ(dialogos.messages().at(0).kind, 3);
  EXPECT_EQ(dialogos.messages().at(0).caption, kTituloReclass);
  escreveCelula(g, 0, frmReclass2005::Dias, QStringLiteral("9"));
  ASSERT_EQ(w->TextoOperacao(), QStringLiteral("Alterar Ficha"));
  // Escape after a change of the lines alone: the focus on "&Fechar", nothing asked.
  w->Botao(0)->setFocus();
  QTest::keyClick(w->Botao(0), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), w->Botao(4));
  const int pare = CV2004RotinasBase::PerguntaOkCancelar;
  const QString lista = RecordWindow::TextoAlteracaoLista();
  dialogos.acknowledgeExactly(lista, kTituloReclass, pare);
  w->Tecla(QStringLiteral("LISTAR"))->trigger();
  QApplication::processEvents();
  dialogos.acknowledgeExactly(lista, kTituloReclass, pare);
  emit w->Barra()->groupClicked(QStringLiteral("LISTA"));
  QApplication::processEvents();
  dialogos.acknowledgeExactly(lista, kTituloReclass, pare);
  QTest::mouseClick(w->Botao(5), Qt::LeftButton);
  QApplication::processEvents();
  // A move key asks the same before another slip replaces the changed one.
  dialogos.acknowledgeExactly(lista, kTituloReclass, pare);
  w->Tecla(QStringLiteral("MOVENEXT"))->trigger();
  QApplication::processEvents();
  EXPECT_EQ(w->findChild<QSpinBox *>(QStringLiteral("EcrRecibo"))->value(), 42);
  dialogos.acknowledgeExactly(RecordWindow::TextoAlteracaoF12(), kTituloReclass, pare);
  QTest::keyClick(w->Botao(0), Qt::Key_F12);
  QApplication::processEvents();
  dialogos.acknowledgeExactly(RecordWindow::TextoConfirmaSaida(), kTituloReclass, pare);
  EXPECT_FALSE(w->close());
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(dialogos.messages().size(), 7);
  EXPECT_TRUE(w->FichaVisivel());
  EXPECT_EQ(w->TextoOperacao(), QStringLiteral("Alterar Ficha"));
  // The slip's type changed too: Escape puts the focus on "&Gravar".
  auto *tipo = w->findChild<QComboBox *>(QStringLiteral("EcrTipo"));
  ASSERT_NE(tipo, nullptr);
  tipo->setCurrentIndex(1);
  QTest::keyClick(w->Botao(4), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_EQ(QApplication::focusWidget(), w->Botao(0));
  dialogos.answer(true, RecordWindow::TextoConfirmaSaida());
  w->close();
  QApplication::processEvents();
}

// "Alterar Funcionário" on the list: an open slip goes to the employee chosen,
// header and lines together; a processed slip, or one of a closed period, stays.
TEST_P(RecibosReclassFluxo, ASlipIsHandedToAnotherEmployeeFromTheList) {
  ScriptedDialogs dialogos;
  RecordWindow *w = abre();
  ASSERT_NE(w, nullptr);
  LayoutGrid *lista = w->Grelha();
  const ButtonBarItem *muda = w->Barra()->item(QStringLiteral("LISTA"), QStringLiteral("MUDA"));
  ASSERT_NE(muda, nullptr);
  EXPECT_EQ(muda->caption, QStringLiteral("Alterar Funcionário"));
  const auto mudar = [&](int numero, const std::function<void(QWidget *)> &condutor) {
    lista->setCurrentRow(linhaDoRecibo(w, numero));
    fluxo::modal([&] { emit w->Barra()->itemClicked(QStringLiteral("LISTA"), *muda); }, condutor);
  };
  const auto donos = [&](int numero) {
    QSqlQuery q;
    EXPECT_TRUE(ligacao->query(q,
                               QStringLiteral("SELECT H.IdPessoa, H.NumPessoa, R.IdPessoa, R.CodPessoa FROM "
                                              "RecibosReclass H LEFT JOIN Reclassificado R ON R.IdReciboReclass = "
                                              "H.IdReciboReclass WHERE H.NumRecibo = ?"),
                               {numero}));
    QStringList r;
    while (q.next())
      r << QStringLiteral("%1/%2 %3/%4")
               .arg(q.value(0).toInt())
               .arg(q.value(1).toString().trimmed())
               .arg(q.value(2).toInt())
               .arg(q.value(3).toString().trimmed());
    return r.join(QLatin1Char(';'));
  };
  const auto trocaPara = [](int idPessoa) {
    return [idPessoa](QWidget *m) {
      ASSERT_EQ(m->objectName(), "FrmAltFuncRec");
      auto *c = m->findChild<QComboBox *>(QStringLiteral("EcrCombo_1"));
      c->setCurrentIndex(c->findData(idPessoa));
      auto *ok = m->findChild<QPushButton *>(QStringLiteral("OKButton"));
      if (ok->isEnabled())
        QTest::mouseClick(ok, Qt::LeftButton);
      else
        QTest::mouseClick(m->findChild<QPushButton *>(QStringLiteral("CancelButton")), Qt::LeftButton);
    };
  };

  // Slip 42, made by the production and not yet official, goes to employee 5.
  const QString nome5 =
      ligacao->scalar(QStringLiteral("SELECT NomePessoa FROM Funcionario WHERE IdPessoa = 5")).toString().trimmed();
  const QString num5 =
      ligacao->scalar(QStringLiteral("SELECT NumPessoa FROM Funcionario WHERE IdPessoa = 5")).toString().trimmed();
  const QString de5 = QStringLiteral("5/%1 5/%1").arg(num5);
  mudar(42, [&](QWidget *m) {
    EXPECT_EQ(m->findChild<QLineEdit *>(QStringLiteral("txtNum"))->text(), QStringLiteral("1"));
    trocaPara(5)(m);
  });
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(donos(42).toStdString(), de5.toStdString());
  EXPECT_EQ(lista->value(lista->currentRow(), QStringLiteral("NumRecibo")).toInt(), 42);
  EXPECT_EQ(lista->value(lista->currentRow(), QStringLiteral("NomePessoa")).toString().trimmed(), nome5);

  // The processed slip 43: the dialog cannot change it.
  mudar(43, trocaPara(6));
  EXPECT_EQ(donos(43).toStdString(), "2/2 0/");

  // A closed period: refused with its message, nothing written.
  exec("UPDATE Periodo SET AbertoPeriodo = 0 WHERE NumPeriodo = 3");
  dialogos.acknowledge(QStringLiteral("está encerrado"));
  mudar(42, [&](QWidget *m) {
    trocaPara(6)(m);
    if (m->isVisible())
      QTest::mouseClick(m->findChild<QPushButton *>(QStringLiteral("CancelButton")), Qt::LeftButton);
  });
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(donos(42).toStdString(), de5.toStdString());

  // An empty list: the command does nothing.
  exec("DELETE FROM Reclassificado");
  exec("DELETE FROM RecibosReclass");
  w->CarregaLista(false);
  ASSERT_EQ(lista->rowCount(), 0);
  emit w->Barra()->itemClicked(QStringLiteral("LISTA"), *muda);
  EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
}

TEST_P(RecibosReclassFluxo, AClerkEditsASlipsLinesFromTheMenuAndSavesThemWhole) {
  ScriptedDialogs dialogos;
  // The picker opens once the window shows, on the period of the working date, with its counts.
  RecordWindow *w = abre([](frmPeriodoReclass *p) {
    const int r = p->GridEX1->currentRow();
    EXPECT_EQ(p->GridEX1->value(r, QStringLiteral("NumPeriodo")).toInt(), 3);
    EXPECT_EQ(p->GridEX1->value(r, QStringLiteral("TOTA")).toInt(), 2);
    EXPECT_EQ(p->GridEX1->value(r, QStringLiteral("ABERTO")).toInt(), 1);
    EXPECT_EQ(p->GridEX1->value(r, QStringLiteral("PROCESSADO")).toInt(), 1);
    EXPECT_EQ(p->GridEX1->text(0, QStringLiteral("TOTA")), QStringLiteral("S/ Recibos"));
  });
  ASSERT_NE(w, nullptr);
  EXPECT_EQ(frmReclass2005::Periodo(*w)->Numero(), 3);
  LayoutGrid *g = nullptr;
  ASSERT_NO_FATAL_FAILURE(abreORecibo42DaLista(w, g));
  escreveEGravaSegundaLinha(dialogos, w, g);
  ASSERT_NO_FATAL_FAILURE(recusaValorNegativoEApagaLinha(dialogos, w, g));
  ASSERT_NO_FATAL_FAILURE(criaReciboAdicional(dialogos, w, g));
  criaReciboNovo(dialogos, w, g);
  recusaLinhasDoEncerrado(w, g);
}

// Numbers typed over the ones a stored line holds, left by Tab or by Enter,
// are the line's and saved with the slip.
TEST_P(RecibosReclassFluxo, NumbersTypedOverAStoredLinesOnesByTabOrEnterAreSaved) {
  ScriptedDialogs dialogos;
  RecordWindow *w = abre();
  ASSERT_NE(w, nullptr);
  LayoutGrid *lista = w->Grelha();
  ASSERT_EQ(lista->rowCount(), 2);
  lista->setCurrentRow(0);
  lista->tableView()->setFocus();
  QTest::keyClick(lista->tableView(), Qt::Key_Return);
  ASSERT_TRUE(w->FichaVisivel());
  LayoutGrid *g = w->Detalhe(0)->Grelha();
  ASSERT_EQ(linhas().value(0), QStringLiteral("VB cc7 ca0 10.00d 80.00h 50.00 500.00 n42 ANA"));
  const struct {
    frmReclass2005::Coluna coluna;
    const char *mostra, *escreve;
    Qt::Key tecla;
  } casos[] = {{frmReclass2005::Unitario, "50", "55", Qt::Key_Tab},
               {frmReclass2005::Global, "550", "600", Qt::Key_Return}, // 10 days x 55
               {frmReclass2005::Global, "600", "610,5", Qt::Key_Tab}};
  for (const auto &c : casos) {
    SCOPED_TRACE(c.escreve);
    auto *t = qobject_cast<QLineEdit *>(editaCelula(g, 0, c.coluna));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->text(), QString::fromLatin1(c.mostra));
    t->selectAll();
    QTest::keyClicks(t, QString::fromLatin1(c.escreve));
    QTest::keyClick(t, c.tecla);
    QApplication::processEvents();
    if (QWidget *f = QApplication::focusWidget(); f && f != g->tableView())
      QTest::keyClick(f, Qt::Key_Escape); // the cell Tab or Enter opened next, left as it is
  }
  EXPECT_EQ(dialogos.pending(), 0);
  QTest::mouseClick(w->Botao(0), Qt::LeftButton);
  EXPECT_EQ(dialogos.pending(), 0);
  EXPECT_EQ(w->TextoOperacao(), QStringLiteral("Consulta Ficha"));
  EXPECT_TRUE(linhas().value(0).startsWith(QStringLiteral("VB cc7 ca0 10.00d 80.00h 55.00 610.50 ")))
      << linhas().value(0).toStdString();
}

// A pay code without a value of its own takes the employee's standing value
// of it (none gives 0); new hours on a line counted in days value it on the
// days it had, then turn into days.
TEST_P(RecibosReclassFluxo, ACodeWithoutItsOwnValueTakesTheEmployeesAndHoursBecomeDays) {
  ScriptedDialogs dialogos;
  const int af = empresa.idCodigo[EmpresaTeste::CodFalhas];
  ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE CodRemuneracoes SET ValorRem = 0 WHERE IdCodRem = ?"), {af}));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM Remuneracoes WHERE IdPessoa = 1 AND IdCodRem = ?"), {af}));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("INSERT INTO Remuneracoes (IdPessoa, IdCodRem, NumRef, QtRem, PercRem, "
                                           "TipoRem, ValorRem) VALUES (1, ?, 99, 1, 100, 0, 37.5)"),
                            {af}));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("DELETE FROM Remuneracoes WHERE IdPessoa = 1 AND IdCodRem = ?"),
                            {empresa.idCodigo[EmpresaTeste::CodAnosAnteriores]}));
  exec("UPDATE Funcionario SET IdCentroAnalitico = 3 WHERE IdPessoa = 1");
  RecordWindow *w = abre();
  ASSERT_NE(w, nullptr);
  w->Grelha()->setCurrentRow(0);
  w->Grelha()->tableView()->setFocus();
  QTest::keyClick(w->Grelha()->tableView(), Qt::Key_Return);
  ASSERT_TRUE(w->FichaVisivel());
  // The card shows the employee's analytic centre, not to be changed there.
  auto *analitico = w->findChild<QComboBox *>(QStringLiteral("EcrCombo_0"));
  ASSERT_NE(analitico, nullptr);
  EXPECT_EQ(analitico->currentData().toInt(), 3);
  EXPECT_FALSE(analitico->isEnabled());
  LayoutGrid *g = w->Detalhe(0)->Grelha();
  const auto quantia = [&](int linha, frmReclass2005::Coluna c) {
    return Money::fromVariant(g->value(linha, Chave(c)));
  };
  const Money horasDia =
      Money::fromVariant(ligacao->scalar(QStringLiteral("SELECT HoraDiaPessoa FROM Funcionario WHERE IdPessoa = 1")));
  ASSERT_FALSE(horasDia.isZero());

  escolhe(g, 1, frmReclass2005::Codigo, QStringLiteral("AF"));
  EXPECT_EQ(quantia(1, frmReclass2005::Unitario), Money::fromRaw(375000));
  escreveCelula(g, 1, frmReclass2005::Dias, QStringLiteral("2"));
  EXPECT_EQ(quantia(1, frmReclass2005::Horas), Money::fromInt(2).multiply(horasDia));
  EXPECT_EQ(quantia(1, frmReclass2005::Global), Money::fromInt(75));
  escreveCelula(g, 1, frmReclass2005::Horas,
                Money::fromInt(4).multiply(horasDia).toString(2).replace(QLatin1Char('.'), QLatin1Char(',')));
  EXPECT_EQ(quantia(1, frmReclass2005::Global), Money::fromInt(75)); // on the 2 days the line had
  EXPECT_EQ(quantia(1, frmReclass2005::Dias), Money::fromInt(4));
  // Another code keeps the line's days, hours and value, and brings its own unit value.
  escolhe(g, 1, frmReclass2005::Codigo, QStringLiteral("RAA"));
  EXPECT_TRUE(quantia(1, frmReclass2005::Unitario).isZero()); // no value, no standing line
  // The employee's standing lines that cannot be read: the failure is told.
  ASSERT_TRUE(ligacao->exec(QStringLiteral("ALTER TABLE Remuneracoes RENAME TO RemuneracoesFora")));
  dialogos.acknowledge();
  escolhe(g, 1, frmReclass2005::Codigo, QStringLiteral("AF"));
  ASSERT_TRUE(ligacao->exec(QStringLiteral("ALTER TABLE RemuneracoesFora RENAME TO Remuneracoes")));
  ASSERT_EQ(dialogos.messages().size(), 1);
  EXPECT_EQ(dialogos.messages().at(0).kind, 2);
  EXPECT_EQ(dialogos.pending(), 0);
  escolhe(g, 1, frmReclass2005::Codigo, QStringLiteral("RAA"));
  EXPECT_EQ(quantia(1, frmReclass2005::Dias), Money::fromInt(4));
  EXPECT_EQ(quantia(1, frmReclass2005::Global), Money::fromInt(75));

  // Insert on a line pushes it and those below down, a blank line in its place;
  // on the last line it adds one after it and goes there. The lines stay numbered.
  const int quantas = g->rowCount();
  g->setCurrentRow(0);
  g->tableView()->setFocus();
  QTest::keyClick(g->tableView(), Qt::Key_Insert);
  ASSERT_EQ(g->rowCount(), quantas + 1);
  EXPECT_EQ(g->currentRow(), 0);
  EXPECT_TRUE(texto(g, 0, frmReclass2005::Codigo).isEmpty());
  EXPECT_EQ(texto(g, 1, frmReclass2005::Codigo), QStringLiteral("VB"));
  EXPECT_EQ(texto(g, 2, frmReclass2005::Codigo), QStringLiteral("RAA"));
  g->setCurrentRow(g->rowCount() - 1);
  g->tableView()->setFocus();
  QTest::keyClick(g->tableView(), Qt::Key_Insert);
  ASSERT_EQ(g->rowCount(), quantas + 2);
  EXPECT_EQ(g->currentRow(), quantas + 1);
  for (int r = 0; r < g->rowCount(); ++r)
    EXPECT_EQ(g->value(r, Chave(frmReclass2005::Linha)).toInt(), r + 1) << r;
  // Delete moves the lines below up and leaves as many lines, the last blank.
  g->setCurrentRow(0);
  g->tableView()->setFocus();
  QTest::keyClick(g->tableView(), Qt::Key_Delete);
  EXPECT_EQ(g->rowCount(), quantas + 2);
  EXPECT_EQ(texto(g, 0, frmReclass2005::Codigo), QStringLiteral("VB"));
  EXPECT_TRUE(texto(g, g->rowCount() - 1, frmReclass2005::Codigo).isEmpty());
  // A click on a column's header keeps the lines in their order.
  QHeaderView *cabecalho = g->tableView()->header();
  const int seccao = g->columnIndex(Chave(frmReclass2005::Codigo));
  QTest::mouseClick(cabecalho->viewport(), Qt::LeftButton, {},
                    QPoint(cabecalho->sectionViewportPosition(seccao) + 5, cabecalho->height() / 2));
  EXPECT_EQ(texto(g, 0, frmReclass2005::Codigo), QStringLiteral("VB"));
  EXPECT_EQ(texto(g, 1, frmReclass2005::Codigo), QStringLiteral("RAA"));
  EXPECT_EQ(dialogos.pending(), 0);
}

// The card's panel shows the employee's base salary and hours as his file
// holds them, and the slip's state in words, in its picture and in the colour
// of the line grid: a closed slip's grid on the tooltip colour, an open one's
// on the window's again.
TEST_P(RecibosReclassFluxo, TheCardShowsTheEmployeesPayDataAndTheSlipsState) {
  ScriptedDialogs dialogos;
  exec("INSERT INTO RecibosReclass (NumRecibo, IdPessoa, NumPessoa, NomePessoa, NumPeriodo, EstadoRecibo, "
       "TipoRecibo) VALUES (44, 3, '3', 'Z', 3, 2, 0)");
  RecordWindow *w = abre();
  ASSERT_NE(w, nullptr);
  const auto abreRecibo = [&](int numero) {
    const int r = linhaDoRecibo(w, numero);
    ASSERT_GE(r, 0);
    if (w->FichaVisivel())
      w->MostraLista();
    w->Grelha()->setCurrentRow(r);
    w->Grelha()->tableView()->setFocus();
    QTest::keyClick(w->Grelha()->tableView(), Qt::Key_Return);
    ASSERT_TRUE(w->FichaVisivel());
  };
  const auto caixa = [&](const char *nome) {
    auto *b = w->findChild<QDoubleSpinBox *>(QString::fromLatin1(nome));
    return b ? Money::fromDouble(b->value()) : Money::fromInt(-1);
  };
  const auto estado = [&] { return w->findChild<QLabel *>(QStringLiteral("lblEstado"))->text(); };
  const auto fundo = [&] { return w->Detalhe(0)->Grelha()->tableView()->palette().color(QPalette::Base); };
  const auto alterno = [&] { return w->Detalhe(0)->Grelha()->tableView()->palette().color(QPalette::AlternateBase); };

  abreRecibo(44);
  EXPECT_EQ(estado(), QStringLiteral("Recibo Encerrado"));
  EXPECT_EQ(fundo(), QApplication::palette().color(QPalette::ToolTipBase));
  EXPECT_EQ(alterno(), QApplication::palette().color(QPalette::ToolTipBase)) << "both row colours";
  EXPECT_EQ(caixa("EcrValor_11"), Money::fromVariant(ligacao->scalar(
                                      QStringLiteral("SELECT VencBasePessoa FROM Funcionario WHERE IdPessoa = 3"))));
  EXPECT_EQ(caixa("EcrValor_4"), Money::fromVariant(ligacao->scalar(
                                     QStringLiteral("SELECT HoraDiaPessoa FROM Funcionario WHERE IdPessoa = 3"))));
  EXPECT_GT(caixa("EcrValor_9"), Money()); // the working days of March
  {
    // A table: the rows "Dias(s)" and "Horas(s)" under the columns " Dia" to "Período", each box under its column.
    auto *quadro = w->findChild<QGroupBox *>(QStringLiteral("FrPessoa"));
    ASSERT_NE(quadro, nullptr);
    auto *grelha = qobject_cast<QGridLayout *>(quadro->layout());
    ASSERT_NE(grelha, nullptr);
    QStringList tabela;
    for (int r = 0; r < 3; ++r) {
      QStringList linha;
      for (int c = 0; c < grelha->columnCount(); ++c) {
        const QLayoutItem *i = grelha->itemAtPosition(r, c);
        int linhaDe = 0, colunaDe = 0, linhas = 0, colunas = 0;
        if (i && i->widget())
          grelha->getItemPosition(grelha->indexOf(i->widget()), &linhaDe, &colunaDe, &linhas, &colunas);
        if (!i || !i->widget() || colunaDe != c)
          continue;
        const auto *l = qobject_cast<const QLabel *>(i->widget());
        linha << QStringLiteral("%1:%2").arg(c).arg(l ? l->text() : i->widget()->objectName());
      }
      tabela << linha.join(QLatin1Char(' '));
    }
    EXPECT_EQ(tabela, (QStringList{QStringLiteral("2: Dia 4: Semana 6: Mês 8:Férias 10:Faltas 12:Período"),
                                   QStringLiteral("0:Dias(s) 4:EcrValor_3 6:EcrValor_9 8:EcrValor_6 10:EcrValor_8 "
                                                  "12:EcrValor_7"),
                                   QStringLiteral("0:Horas(s) 2:EcrValor_4 4:EcrValor_5 6:EcrValor_10 8:EcrValor_12 "
                                                  "10:EcrValor_13")}));
  }
  abreRecibo(42);
  EXPECT_EQ(estado(), QStringLiteral("Recibo Aberto"));
  EXPECT_EQ(fundo(), QColor(255, 255, 191)) << "an open slip's lines on their odd rows' colour";
  EXPECT_EQ(alterno(), QColor(176, 215, 193));
  EXPECT_EQ(caixa("EcrValor_11"), Money::fromVariant(ligacao->scalar(
                                      QStringLiteral("SELECT VencBasePessoa FROM Funcionario WHERE IdPessoa = 1"))));
  EXPECT_EQ(dialogos.pending(), 0);
}

// A pay code or designation that is not listed is refused, and the line is stamped all the same (its user and
// date; a stored line keeps its creation date). An empty cost-centre or analytic-centre text is taken as typed:
// the cell shows it empty and the line keeps the centre it had.
TEST_P(RecibosReclassFluxo, ARefusedCodeStillStampsTheLineAndAnEmptyCentreKeepsItsCentre) {
  ScriptedDialogs dialogos;
  RecordWindow *w = abre();
  ASSERT_NE(w, nullptr);
  abreNaFicha(w, 42);
  ASSERT_FALSE(HasFatalFailure());
  LayoutGrid *g = w->Detalhe(0)->Grelha();
  ASSERT_EQ(texto(g, 0, frmReclass2005::Utilizador), QStringLiteral("ANA"));
  const auto digita = [](QWidget *e, const QString &t) {
    auto *b = qobject_cast<QComboBox *>(e);
    ASSERT_NE(b, nullptr);
    b->setEditText(t);
    QTest::keyClick(b, Qt::Key_Return);
    QApplication::processEvents();
  };
  for (const auto &[coluna, mensagem] : {std::pair{frmReclass2005::Codigo, "Código Inválido."},
                                         std::pair{frmReclass2005::Remuneracao, "Registo Inválido."}}) {
    exec("UPDATE Reclassificado SET ControloUser = 'ANA'");
    w->Tecla(QStringLiteral("ANULAR"))->trigger();
    abreNaFicha(w, 42);
    ASSERT_FALSE(HasFatalFailure());
    ASSERT_EQ(texto(g, 0, frmReclass2005::Utilizador), QStringLiteral("ANA"));
    dialogos.acknowledgeExactly(QString::fromUtf8(mensagem), QStringLiteral("Reclassificação de Recibos"));
    digita(editaCelula(g, 0, coluna), QStringLiteral("ZZ"));
    EXPECT_EQ(dialogos.pending(), 0) << mensagem;
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QApplication::processEvents();
    EXPECT_EQ(texto(g, 0, frmReclass2005::Codigo), QStringLiteral("VB")) << mensagem;
    EXPECT_EQ(texto(g, 0, frmReclass2005::Utilizador), QStringLiteral("RUI")) << mensagem;
    EXPECT_EQ(texto(g, 0, frmReclass2005::Data), QStringLiteral("15-03-2026")) << mensagem;
    EXPECT_EQ(texto(g, 0, frmReclass2005::Registo), QStringLiteral("02-03-2026")) << mensagem;
  }
  w->Tecla(QStringLiteral("ANULAR"))->trigger();
  abreNaFicha(w, 42);
  ASSERT_FALSE(HasFatalFailure());
  ASSERT_EQ(texto(g, 0, frmReclass2005::CodCC), QStringLiteral("C07"));
  digita(editaCelula(g, 0, frmReclass2005::CodCC), QString());
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  QApplication::processEvents();
  EXPECT_TRUE(texto(g, 0, frmReclass2005::CodCC).isEmpty());
  EXPECT_EQ(g->value(0, Chave(frmReclass2005::IdCC)).toInt(), 7);
  // A centre or a number changed does not stamp the line: only a pay code's check does.
  const QString data = texto(g, 0, frmReclass2005::Data);
  escreveCelula(g, 0, frmReclass2005::Dias, QStringLiteral("9"));
  EXPECT_EQ(texto(g, 0, frmReclass2005::Utilizador), QStringLiteral("ANA"));
  EXPECT_EQ(texto(g, 0, frmReclass2005::Data), data);
}

// Enter in a line's editors goes on to the cell that comes next for the value
// taken (the designation after an empty code, the cost centre after a code,
// the hours after a day count of 0, the value when the code fixes its unit
// value, the next line's code after the value); a code or designation that
// is not in its list is refused with its message and its editor stays open.
// An empty analytic-centre cell opens on the employee's centre of the header.
TEST_P(RecibosReclassFluxo, EnterLeadsAlongTheLineAndAChoiceNotListedIsRefused) {
  ScriptedDialogs dialogos;
  exec("UPDATE Funcionario SET IdCentroAnalitico = 3 WHERE IdPessoa = 1");
  RecordWindow *w = abre();
  ASSERT_NE(w, nullptr);
  abreNaFicha(w, 42);
  ASSERT_FALSE(HasFatalFailure());
  LayoutGrid *g = w->Detalhe(0)->Grelha();
  // The editor holding the focus, by its name, and what it shows.
  const auto editor = [] {
    for (QWidget *f = QApplication::focusWidget(); f; f = f->parentWidget())
      if (f->objectName().startsWith(QLatin1String("Edit")))
        return f;
    return static_cast<QWidget *>(nullptr);
  };
  const auto mostra = [](QWidget *e) {
    if (auto *b = qobject_cast<QComboBox *>(e))
      return b->currentText();
    auto *t = qobject_cast<QLineEdit *>(e);
    return t ? t->text() : QString();
  };
  const auto digita = [](QWidget *e, const QString &t) {
    if (auto *b = qobject_cast<QComboBox *>(e)) {
      b->setEditText(t);
      QTest::keyClick(b, Qt::Key_Return);
    } else if (auto *l = qobject_cast<QLineEdit *>(e)) {
      l->selectAll();
      QTest::keyClicks(l, t);
      QTest::keyClick(l, Qt::Key_Return);
    }
    QApplication::processEvents();
  };
  ASSERT_NE(editaCelula(g, 1, frmReclass2005::Codigo), nullptr);
  const struct {
    const char *editor, *mostra, *digita, *mensagem, *seguinte;
  } passos[] = {
      {"EditCodRem", "", "ZZ", "Código Inválido.", "EditCodRem"},
      {"EditCodRem", "ZZ", "", nullptr, "EditDescRem"},
      {"EditDescRem", "", "Nada disto", "Registo Inválido.", "EditDescRem"},
      {"EditDescRem", "Nada disto", "", nullptr, "EditCodRem"},
      {"EditCodRem", "", "VB", nullptr, "EditCC"},
      {"EditCC", "", "C99", "Código Inválido.", "EditCC"},
      {"EditCC", "C99", "", nullptr, "EditDescCC"},
      {"EditDescCC", "", "armazém", nullptr, "EditCat"}, // letter case aside
      {"EditCat", "A3", "B9", "Registo Inválido.", "EditCat"},
      {"EditCat", "B9", "A3", nullptr, "EditDias"},
      {"EditDias", "", "0", nullptr, "EditHoras"},
      {"EditHoras", "", "", nullptr, "EditUnit"},
      {"EditUnit", nullptr, "10", nullptr, "EditGlobal"}, // the code's unit value, typed over
      {"EditGlobal", "", "", nullptr, "EditCodRem"},
  };
  for (const auto &p : passos) {
    SCOPED_TRACE(p.digita);
    QWidget *e = editor();
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->objectName(), QLatin1String(p.editor));
    if (p.mostra) {
      EXPECT_EQ(mostra(e), QString::fromUtf8(p.mostra));
    }
    if (p.mensagem)
      dialogos.acknowledgeExactly(QString::fromUtf8(p.mensagem), QStringLiteral("Reclassificação de Recibos"));
    digita(e, QString::fromUtf8(p.digita));
    EXPECT_EQ(dialogos.pending(), 0);
    QWidget *seguinte = editor();
    ASSERT_NE(seguinte, nullptr);
    EXPECT_EQ(seguinte->objectName(), QLatin1String(p.seguinte));
  }
  // The line took what was chosen and went on to the next line's code.
  EXPECT_EQ(g->currentRow(), 2);
  EXPECT_EQ(texto(g, 1, frmReclass2005::Codigo), QStringLiteral("VB"));
  EXPECT_EQ(texto(g, 1, frmReclass2005::CodCC), QStringLiteral("C08"));
  EXPECT_EQ(g->value(1, Chave(frmReclass2005::IdCat)).toInt(), 3);
  QTest::keyClick(editor(), Qt::Key_Escape);
  // The value of the last line: a new line after it, on its code.
  const int quantas = g->rowCount();
  const int ultima = quantas - 1;
  escolhe(g, ultima, frmReclass2005::Codigo, QStringLiteral("VB"));
  QTest::keyClick(editor(), Qt::Key_Escape);
  digita(editaCelula(g, ultima, frmReclass2005::Global), QStringLiteral("5"));
  EXPECT_EQ(g->rowCount(), quantas + 1);
  EXPECT_EQ(g->currentRow(), quantas);
  ASSERT_NE(editor(), nullptr);
  EXPECT_EQ(editor()->objectName(), QStringLiteral("EditCodRem"));
  QTest::keyClick(editor(), Qt::Key_Escape);

  // A code whose unit value is fixed: the days lead past it to the value.
  ASSERT_TRUE(ligacao->exec(QStringLiteral("UPDATE CodRemuneracoes SET FLAG1 = 1 WHERE IdCodRem = ?"), {vb}));
  w->Tecla(QStringLiteral("ANULAR"))->trigger();
  abreNaFicha(w, 42);
  ASSERT_FALSE(HasFatalFailure());
  digita(editaCelula(g, 0, frmReclass2005::Dias), QStringLiteral("10"));
  ASSERT_NE(editor(), nullptr);
  EXPECT_EQ(editor()->objectName(), QStringLiteral("EditGlobal"));
  QTest::keyClick(editor(), Qt::Key_Escape);
}

// Days confirmed as the line has them, or as 0, recompute nothing: hours typed
// by hand and the value stay; other days bring their hours and value.
TEST_P(RecibosReclassFluxo, OnlyNewDaysOtherThanZeroRecomputeTheLine) {
  ScriptedDialogs dialogos;
  ASSERT_TRUE(
      ligacao->exec(QStringLiteral("UPDATE Reclassificado SET NHorasRecl = 77 WHERE IdReciboReclass = ?"), {idRecibo}));
  RecordWindow *w = abre();
  ASSERT_NE(w, nullptr);
  abreNaFicha(w, 42);
  ASSERT_FALSE(HasFatalFailure());
  LayoutGrid *g = w->Detalhe(0)->Grelha();
  const Money horasDia =
      Money::fromVariant(ligacao->scalar(QStringLiteral("SELECT HoraDiaPessoa FROM Funcionario WHERE IdPessoa = 1")));
  ASSERT_NE(horasDia, Money::fromInt(0));
  const auto quantia = [&](frmReclass2005::Coluna c) { return Money::fromVariant(g->value(0, Chave(c))); };
  const struct {
    const char *dias;
    Money horas, global;
  } casos[] = {{"10", Money::fromInt(77), Money::fromInt(500)},
               {"0", Money::fromInt(77), Money::fromInt(500)},
               {"3", Money::fromInt(3).multiply(horasDia), Money::fromInt(150)}};
  for (const auto &c : casos) {
    SCOPED_TRACE(c.dias);
    escreveCelula(g, 0, frmReclass2005::Dias, QString::fromLatin1(c.dias));
    EXPECT_EQ(quantia(frmReclass2005::Horas), c.horas);
    EXPECT_EQ(quantia(frmReclass2005::Global), c.global);
    if (QWidget *f = QApplication::focusWidget(); f && f != g->tableView())
      QTest::keyClick(f, Qt::Key_Escape);
  }
  EXPECT_EQ(dialogos.pending(), 0);
}

// Under the lines, the current line's registration; the list and the card's
// lines are previewed in the window's preview, titled as each; the card
// prints only through its preview.
TEST_P(RecibosReclassFluxo, TheCardShowsALinesRegistrationAndPreviewsItsLinesAsTheListIsPreviewed) {
  ScriptedDialogs dialogos;
  RecordWindow *w = abre();
  ASSERT_NE(w, nullptr);
  w->Tecla(QStringLiteral("PREVIEW"))->trigger();
  QWidget *p = previa();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->windowTitle(), QStringLiteral("Pré-Visualizar Lista de Recibos"));
  EXPECT_EQ(titulo(p, 0), QStringLiteral("Lista de Recibos"));
  EXPECT_EQ(titulo(p, 1), QString());
  p->close();
  w->window()->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(w->window()));

  abreNaFicha(w, 42);
  ASSERT_FALSE(HasFatalFailure());
  LayoutGrid *g = w->Detalhe(0)->Grelha();
  auto *registo = w->findChild<QLabel *>(QStringLiteral("lblDetalhes"));
  ASSERT_NE(registo, nullptr);
  g->setCurrentRow(0);
  EXPECT_EQ(registo->text(), QStringLiteral("Registo : 02-03-2026 [ANA, 02-03-2026]"));
  g->setCurrentRow(1);
  EXPECT_EQ(registo->text(), QString());
  escolhe(g, 1, frmReclass2005::Codigo, QStringLiteral("VB"));
  if (QWidget *f = QApplication::focusWidget(); f && f != g->tableView())
    QTest::keyClick(f, Qt::Key_Escape);
  g->setCurrentRow(1);
  const QString hoje = w->Loja()->Contexto().dataTrabalho.toString(QStringLiteral("dd-MM-yyyy"));
  EXPECT_EQ(registo->text(), QStringLiteral("Registo : %1 [RUI, %1]").arg(hoje));

  // On a changed card: PREVIEW on, IMPRIMIR off.
  EXPECT_EQ(w->TextoOperacao(), QStringLiteral("Alterar Ficha"));
  EXPECT_TRUE(w->Tecla(QStringLiteral("PREVIEW"))->isEnabled());
  EXPECT_FALSE(w->Tecla(QStringLiteral("IMPRIMIR"))->isEnabled());
  w->Tecla(QStringLiteral("PREVIEW"))->trigger();
  p = previa();
  ASSERT_NE(p, nullptr);
  EXPECT_EQ(p->windowTitle(), QStringLiteral("Pré-Visualizar Reclassificações"));
  EXPECT_EQ(titulo(p, 0), QStringLiteral("Reclassificações"));
  const QString nome =
      ligacao->scalar(QStringLiteral("SELECT NomePessoa FROM Funcionario WHERE IdPessoa = 1")).toString().trimmed();
  EXPECT_EQ(titulo(p, 1), QStringLiteral("Recibo Nº 42 do Funcionário 1 - %1").arg(nome));
  p->close();
  EXPECT_EQ(dialogos.pending(), 0);
}

} // namespace

QV_INSTANTIATE_DB_TEST(RecibosReclassFluxo);
