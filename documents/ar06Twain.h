#pragma once
// The report of scanned pages ("Documento PDF"): one page per scanned image,
// in page order, the image filling the paper less 100 twips at 15 twips from
// its corner, its proportions kept, and over it, when shown, the label of
// notes or of user, date and time. The scanning window previews it and
// exports the same pages as the document's PDF; what is seen is what is filed.
#include <QDateTime>
#include <QImage>
#include <QSizeF>
#include <QString>
#include <QStringList>

class QPainter;

class ar06Twain {
public:
  static QString Titulo() { return QStringLiteral("Documento PDF"); }
  // The paper, in twips: the printer's, A4 until one is given.
  static QSizeF A4() { return {11906, 16838}; }
  QSizeF Papel() const { return m_papel; }
  void setPapel(const QSizeF &twips) { m_papel = twips.isValid() && !twips.isEmpty() ? twips : A4(); }

  // The pages, one image file each, page 1 first.
  void setPaginas(const QStringList &ficheiros) { m_paginas = ficheiros; }
  int NumPaginas() const { return int(m_paginas.size()); }
  // The label over every page: shown or not, and its text.
  void setInfo(bool visivel, const QString &texto) {
    m_infoVisivel = visivel;
    m_info = texto;
  }
  bool InfoVisivel() const { return m_infoVisivel; }
  QString Info() const { return m_info; }
  // The label's text for the window's two ticks: the notes, " / ", the user,
  // the date and the time with both; the notes alone; else user, date, time.
  static QString TextoInfo(bool utilizadorDataHora, bool notas, const QString &textoNotas, const QString &utilizador,
                           const QDateTime &quando);
  // The contents: "Pag." and the page's number, one entry a page.
  QStringList Indice() const;

  // Page i (from 0) at `escala` device units per twip; a null image when the
  // page or its file cannot be read.
  QImage Imagem(int i, double escala) const;
  // Every page into the PDF `ficheiro`; false with erro (nothing left behind).
  bool ExportaPdf(const QString &ficheiro, QString &erro) const;

private:
  bool desenha(QPainter &p, int i, double escala, QString &erro) const;

  QStringList m_paginas;
  QSizeF m_papel = A4();
  bool m_infoVisivel = false;
  QString m_info;
};
