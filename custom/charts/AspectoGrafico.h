#pragma once
// A chart's look as this program keeps it (the column FileGraf and the .G0F
// files): a versioned text (JSON, "QVASPECTO" version 1). Looks kept by older
// programs are the bytes of their chart control and cannot be read: reading
// them says so and the chart keeps its default look.
#include <QByteArray>
#include <QString>

struct AspectoGrafico {
  int tema = 0;             // the chart theme, 0 light ... 7 (the Qt Charts theme numbers)
  bool legenda = true;      // the legend shown
  int posicaoLegenda = 2;   // 0 top, 1 bottom, 2 right, 3 left
  bool rotulos = false;     // the values written on the bars, points or slices
  bool animacao = false;    // drawn with animation
  bool tresD = true;        // bars drawn with depth (the "3D-xy" look)
  bool linhas = false;      // a graph drawn as lines instead of bars
  QString tituloX, tituloY; // the graph's axis titles

  static constexpr int Versao = 1;
  QByteArray Guarda() const;
  // False with the Portuguese reason (an older program's look, another kind
  // or version, damaged); `a` is then the default look.
  static bool Le(const QByteArray &bytes, AspectoGrafico &a, QString &erro);
  // The look the viewer keeps for chart `numero` in the program folder, for
  // the chart manager to take over: "graf_" and the number, ".tmp".
  static QString FicheiroUltimo(const QString &pasta, int numero);
  bool operator==(const AspectoGrafico &) const = default;
};
