#pragma once
// What the arrangement routines of the record windows share: a window's
// controls found by name without regard to case (an element n of a control
// array is named "<name>_<n>"), their places and sizes in twips (15 to a
// pixel), the window's outer and client sizes and its public members
// myWidth/myHeight (properties of the window object).
//
// Every read answers nothing for a missing control; every write reports
// whether it could be applied, so that each step of an arrangement stands
// alone.
#include <QSize>
#include <QString>
#include <functional>
#include <optional>

class QWidget;
class QFrame;

namespace ArrumacaoJanela {

constexpr int TwipsPorPixel = 15;

int ParaPixeis(int twips);
QWidget *Controlo(QWidget *janela, const QString &nome);
QWidget *Controlo(QWidget *janela, const QString &nome, int indice);

std::optional<int> Esquerda(const QWidget *c);
std::optional<int> Topo(const QWidget *c);
std::optional<int> Largura(const QWidget *c);
std::optional<int> Altura(const QWidget *c);
bool PoeEsquerda(QWidget *c, std::optional<int> twips);
bool PoeTopo(QWidget *c, std::optional<int> twips);
// A negative size is not applied.
bool PoeLargura(QWidget *c, std::optional<int> twips);
bool PoeAltura(QWidget *c, std::optional<int> twips);
// c takes the place (left, top, width, height) of outro.
bool TomaLugar(QWidget *c, const QWidget *outro);

// Border style of a frame: 0 without a border, 1 with one; nothing when c is not a frame.
std::optional<int> Borda(const QWidget *c);
bool TiraBorda(QWidget *c);

int LarguraCliente(const QWidget *janela);
int AlturaCliente(const QWidget *janela);
int LarguraExterior(const QWidget *janela);
int AlturaExterior(const QWidget *janela);
// Sets the outer size (the window itself, or its MDI sub-window).
void PoeTamanhoExterior(QWidget *janela, int largura, int altura);
bool Minimizada(const QWidget *janela);
// A child window's first placing in the main window's area: shown normal at
// `tamanho` (its frame added), centred, when the area is wider and taller than
// that; maximised otherwise, or when asked. With pelaMoldura the size the area
// must hold is the window's outer one, its frame added.
void PosicionaNaArea(QWidget *janela, const QSize &tamanho, bool maximiza, bool pelaMoldura = false);
// Runs f once, on the event loop's next turn after the window is first shown:
// once the main window has placed the new child as it places every one.
void AoPrimeiroMostrar(QWidget *janela, std::function<void()> f);
bool Normal(const QWidget *janela);

std::optional<int> Membro(const QWidget *janela, const char *nome);
void PoeMembro(QWidget *janela, const char *nome, int valor);

// Minimum size: width and height on their own, or both at once (conjunto).
void TamanhoMinimo(QWidget *janela, bool conjunto);
// The side bar's frame and the data frame (frDados: the data frame to use).
void MolduraComum(QWidget *janela, QWidget *frDados, bool comFrGrid, QWidget *segundaPagina = nullptr);

} // namespace ArrumacaoJanela
