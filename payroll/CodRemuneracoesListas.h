#pragma once
// The fixed lists of the pay-code table: value basis (VALBASE), divisor basis
// (VALUNIT), quantity basis (VALREF), IRS and Segurança Social subjection and
// the one-character codes of the Segurança Social declaration classes.
#include <QString>
#include <QStringList>

namespace CodRemuneracoesListas {

QStringList ListaValorBase();   // 15 entries
QStringList ListaDivisor();     // 13 entries
QStringList ListaQuantidade();  // 17 entries
QStringList ListaSujeicaoIRS(); // 5 entries
QStringList ListaSujeicaoSS();  // 5 entries

// The label of a position; "-------N/A---------" outside the list.
QString NomeRemuneracao(int posicao);
QString NomeBaseQuantidade(int posicao);
QString NomeModoQuantidade(int posicao);
// False for the hour-based quantity modes 2, 7, 8, 10, 12 and 16.
bool ModoQuantidadeEmDias(int posicao);
// The one-character code of a declaration class 0..23; "?" otherwise.
QString CodigoTipoSegSocial(int posicao);
// A stored list value past the end of its list reads as position 0.
int PosicaoValida(int valor, int tamanhoLista);

} // namespace CodRemuneracoesListas
