#pragma once
// Pages scanned through SANE into one PDF: the sources the library offers,
// one acquisition after another (each image kept as a file in the
// temporary folder and listed as a page, numbered 1 to n in page order),
// deleting a page (the rest renumbered), and the PDF of all pages. Failures
// give false with the Portuguese reason in Mensagem(); a page that fails
// half way is not added.
#include <QImage>
#include <QMap>
#include <QString>
#include <QStringList>

class ClsPlicEditSys;
class ar06Twain;

class DigitalizacaoSane {
public:
  // `pastaTmp`: where the page images and the PDF go; `etiqueta` tells this
  // window's files from another's; `apagar` lists the images for deletion.
  DigitalizacaoSane(const QString &pastaTmp, const QString &etiqueta, ClsPlicEditSys *apagar = nullptr);
  ~DigitalizacaoSane();
  DigitalizacaoSane(const DigitalizacaoSane &) = delete;
  DigitalizacaoSane &operator=(const DigitalizacaoSane &) = delete;

  QString Mensagem() const { return m_mensagem; }
  // Empty when the scanning library starts on this workstation; else why not.
  static QString Indisponivel();
  // The sources the library finds (their SANE names); false when it cannot start.
  bool LerOrigens(QStringList &origens);
  // Scans one image from `origem` (its options set first by name, as text:
  // "mode", "resolution" ...) and adds it as the next page. With
  // `variasPaginas` a source with a feeder gives every sheet it holds, each
  // the next page (a sheet that fails stops there, the pages before it kept);
  // a source without one gives one page.
  bool Adquirir(const QString &origem, const QMap<QString, QString> &opcoes = {}, bool variasPaginas = false);
  // A source's feeder that cannot be chosen is told in the error dialog and
  // the acquisition goes on with one page. For tests: a refusal put in place
  // of the library's answer when the feeder is chosen (empty: none).
  static QString &RecusaAlimentador();
  // Adds an image file as the next page.
  void AdicionaPagina(const QString &ficheiro);
  // Deletes page n (1-based); the pages after it move up one.
  bool EliminaPagina(int n);
  QStringList Paginas() const { return m_paginas; }
  int Contador() const { return m_contador; }
  // The PDF of every page (temporary folder, "PDF_", the tag, ".PDF"), with
  // `notas` over each page when not empty; false with "Não tem ficheiro
  // para exportar..." when there is no page.
  bool FazPdf(QString &ficheiro, const QString &notas = QString());
  // The same, the pages drawn as the report `relatorio` draws them (its pages
  // are this object's).
  bool FazPdf(QString &ficheiro, ar06Twain relatorio);

private:
  bool inicia();
  QString m_pastaTmp, m_etiqueta, m_mensagem;
  ClsPlicEditSys *m_apagar = nullptr;
  QStringList m_paginas;
  int m_contador = 0;
  bool m_iniciado = false;
};
