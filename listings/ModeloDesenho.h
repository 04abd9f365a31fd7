#pragma once
// What the page designer edits: the eleven bands with the page settings and
// the objects numbered from 1 in the order they were made (object 0 is the
// template new objects copy), each present or removed, drawn in the order of
// `ordem`. It writes itself into a listing's stored definition exactly as the
// run-time report reads it (DesenhoListagem) and is rebuilt from one whole or
// not at all. The design file (".CFS") is the definition in a file of its
// own kind and version.
#include "DesenhoListagem.h"
#include "cls2004ListaProp.h"
#include "cls2022ListarFazSQL.h"

#include <QStringList>
#include <functional>
#include <optional>

struct ElementoDesenho {
  enum Tipo { Simples, CodigoBarras, CodigoQR };
  ObjectoListagem o;
  Tipo tipo = Simples;
  bool presente = true;
  // 0 a label, 1 a picture, 2 a data field: from the picture flag and the field.
  int tipoObjecto() const { return o.temImagem ? 1 : (o.campo.trimmed().isEmpty() ? 0 : 2); }
};

class ModeloDesenho {
public:
  ModeloDesenho();

  static QString NomeBanda(int banda);
  // "Sair e Guardar Listagem", the file and the messages' title.
  static QString TituloMensagens() { return QStringLiteral("Corvalume - Editor Listagens v3.01.0001"); }

  // Bands 0-10 (DesenhoListagem::Banda), their page fields unused here.
  std::array<SeccaoListagem, 11> seccoes;
  int margemSup = 566, margemEsq = 566, margemInf = 566, orientacao = 0, larguraPagina = 11000;
  int seccaoActual = 1;

  ElementoDesenho base;             // object 0, the template
  QList<ElementoDesenho> elementos; // object n is elementos[n - 1]
  QList<int> ordem;                 // object numbers, back to front
  bool alterado = false;

  int ultimo() const { return int(elementos.size()); }
  ElementoDesenho &elemento(int n) { return n <= 0 ? base : elementos[n - 1]; }
  const ElementoDesenho &elemento(int n) const { return n <= 0 ? base : elementos[n - 1]; }

  // --- Adding and removing. A new object goes into the current band, copies
  // the template and is drawn in front; 0 with the message for a barcode
  // outside the detail band.
  int Adiciona(ElementoDesenho::Tipo tipo, QString &erro);
  void Mostra(int n, bool mostrar);
  // A copy of each object, plain, in the current band, each its own height
  // below its source; the numbers of the copies.
  QList<int> Duplica(const QList<int> &seleccao);
  // The object list's line of an object.
  QString TextoLista(int n, bool carregado, bool comBanda) const;

  // --- Moving and sizing. A drop that would put the object outside the
  // page (left or above its band, or past the page's width), or a negative
  // size, is refused with a message and changes nothing.
  bool Coloca(int n, int banda, int esquerda, int topo, QString &erro);
  bool Dimensiona(int n, int largura, int altura, QString &erro);
  void EnviaTras(int n);
  void TrazFrente(int n);
  int larguraBanda(int banda) const;
  // Shows or hides a band and its partner (band 10 - n: a header and its footer).
  void DefineVisivel(int banda, bool visivel);

  // --- Arranging the selection: the object selected last is the reference
  // the others take their place, size or colour from; closing the gaps puts
  // them edge to edge. Every command counts as a change.
  enum Alinhamento {
    Esquerda,
    Direita,
    Topo,
    Fundo,
    MesmaLargura,
    MesmaAltura,
    MesmoTamanho,
    MesmaCorFundo,
    MesmaCorTexto,
    EncostaH,
    EncostaV
  };
  void Alinha(Alinhamento a, const QList<int> &seleccao);
  // The current object or the whole selection.
  void Justifica(int alinhH, const QList<int> &seleccao);
  void AlinhaVertical(int alinhV, const QList<int> &seleccao);
  void DefineContorno(bool contorno, const QList<int> &seleccao);

  // --- Bands and page. A negative height or page size is refused.
  bool DefineAltura(int banda, int altura, QString &erro);
  bool DefinePagina(int largura, int sup, int esq, int inf, int orient, QString &erro);

  // --- Presets: 0 total, 1 page count, 2 page number, 3 page x of y; and
  // the standard page header and footer of a new design.
  void NovoCampoTotal(int preset);
  void NovoCabecalhoPadrao();
  // A special field of the company menu ("$" + key).
  int NovoCampoEspecial(const QString &chave, const QString &texto);

  // --- Writing and reading. The objects present are written in draw order
  // from E12; the picture of an image object goes into a file always, into a
  // listing only when it names no data field. `usaQr` says whether one was written.
  DesenhoListagem Desenho(bool ficheiro, bool *usaQr = nullptr) const;
  // The whole design from a definition, or nullopt with a Portuguese message
  // (a band outside 0-10, an orientation other than 0 or 1, a gap in the
  // object records, a negative size): nothing is half read.
  static std::optional<ModeloDesenho> Le(const DefinitionContainer &d, QString &erro);

private:
  void aplicaPreset(ElementoDesenho &e, int resumo, int tipo);
  // A change to each object of the selection; the template is set through the panel only.
  void aplica(const QList<int> &seleccao, const std::function<void(ObjectoListagem &)> &f);
};

namespace FicheiroDesenho {
// The kind written in a design file; the single-listing file and the grid
// layouts have their own.
inline const QString Tipo = QStringLiteral("qv-desenho-listagem");
inline constexpr int Versao = 1;
bool Grava(const QString &caminho, const DefinitionContainer &d, QString &erro);
std::optional<DefinitionContainer> Le(const QString &caminho, QString &erro);
// The file a name chosen without its ".CFS" stands for: the existing file of
// that name with the extension in any case, else the name with ".CFS".
QString Caminho(const QString &semExtensao);
} // namespace FicheiroDesenho

namespace TesteSqlListagem {
// Runs a listing's SQL once as a test: its own connection, in a transaction
// that is always rolled back, every command block run; a statement that would
// end the transaction (COMMIT, ROLLBACK, END, BEGIN...) is refused before
// anything runs. The result's column names, no row read.
// `preparado`, when given, receives the SQL as far as its preparation got.
bool Corre(const QString &cadeiaLigacao, const ContextoSqlListagem &ctx, const QString &sql, QStringList &colunas,
           QString &erro, QString *preparado = nullptr);
} // namespace TesteSqlListagem
