#pragma once
// The page design of a listing as plain values: its eleven bands (report
// header, page header, group headers 1-3, detail, group footers 3-1, page
// footer, report footer) with the page settings, and its report objects
// (labels, data fields, pictures, lines, special fields, barcodes, QR codes).
// It is kept in the listing's stored definition: bands as entries E1-E11,
// objects as E12 onward, each with its format style F<n>; every entry keeps
// its geometry in an 80-position dimensions record and its flags in a
// fixed-width flags record. The designer edits exactly what the report runs.
#include "platform/report/DefinitionContainer.h"

#include <QByteArray>
#include <QColor>
#include <QList>
#include <QString>
#include <array>

struct SeccaoListagem {
  // Page settings, the same in every band (twips; orientation 1 landscape).
  int topo = 0, esquerda = 0, largura = 0, inferior = 0, orientacao = 0;
  int altura = 0;
  QString campo; // group headers: the column whose change starts a group
  bool visivel = true, podeCrescer = false;
  double espColunas = 0; // the designer keeps a fraction; stored as a whole number
  int saltoPagina = 0;   // 0 none, 1 before, 2 after, 3 both
  bool colunas = false;
  int dirColunas = 0, saltoColuna = 0;
  bool manterJunto = false;
  int juntoCom = 0, repetir = 0;
  bool seguidos = false;
  int numColunas = 0;
  bool operator==(const SeccaoListagem &) const = default;
};

struct ObjectoListagem {
  QString nome, texto, campo, formato;
  int alinhH = 0, alinhV = 0;  // 0 left/top, 1 right/middle, 2 centre/bottom
  int seccao = 0;              // band 0-10
  bool seccaoInvalida = false; // the stored band lies outside 0-10 (the run refuses the design)
  int topo = 0, esquerda = 0, largura = 0, altura = 0;
  QString expressao; // "$" + special code, an SQL query, or a field's operation
  int totais = 0;
  bool bordas = false, transparente = true;
  // Flags record.
  bool ajustaImagem = false, temImagem = false;
  int tipo = 0, visivel = 0, rotacao = 0;
  bool extenso = false, especial = false;
  int totaisFuncao = 0; // 0 sum, 1 average, 2 count, 3 min, 4 max
  int totaisGrupo = 0;  // 0 none, 1-3 the group of GH1-GH3
  int totaisResumo = 0;
  int totaisTipo = 0; // 0 none, 1 grand total, 2 page total, 3 subtotal, 4 page count
  bool linha = false, codBarras = false;
  int barRotacao = 0, barType = 0;
  bool c128User = false, c39Ascii = false, checkDigit = false, matchFrame = false;
  int dimXMilesimas = 0, barHeightMilesimas = 0; // millimetres, in thousandths
  bool showDesc = false;
  int saltoPagina = 0;
  bool qrCode = false;
  int errorCorrectionLevel = 0; // 0 L, 1 M, 2 Q, 3 H
  // Format style.
  QColor cor = Qt::black, corFundo = Qt::white;
  QString letra = QStringLiteral("Arial");
  int tamanhoDezMilesimos = 80000; // points, in ten-thousandths (four decimal places)
  bool negrito = false, italico = false, sublinhado = false, riscado = false;
  int charset = 0;
  QByteArray imagem;
  bool operator==(const ObjectoListagem &) const = default;
};

class DesenhoListagem {
public:
  enum Banda { RH, PH, GH1, GH2, GH3, Detail, GF3, GF2, GF1, PF, RF };
  std::array<SeccaoListagem, 11> seccoes;
  QList<ObjectoListagem> objectos;

  // A design read from its entries; entries that are missing read as empty bands.
  static DesenhoListagem le(const DefinitionContainer &d);
  // Writes the bands and objects, replacing every entry and entry style the
  // container held (the listing's pictures and property texts stay).
  void escreve(DefinitionContainer &d) const;
  // The same page settings in every band.
  void definePagina(int topo, int esquerda, int largura, int inferior, int orientacao);

  // The records as stored (the designer's and the tests' checks).
  static QString dimensoes(int topo, int esquerda, int largura, int altura);
  static QString marcas(const ObjectoListagem &o);
  static QString marcas(const SeccaoListagem &s);

  bool operator==(const DesenhoListagem &) const = default;
};
