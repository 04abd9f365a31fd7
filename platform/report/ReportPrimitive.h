#pragma once
// One drawing command of a laid-out page, in twips from the page's top-left
// corner. Texts keep the value they show so that the spreadsheet export can
// write numbers as numbers.
#include <QColor>
#include <QFont>
#include <QImage>
#include <QLine>
#include <QRect>
#include <QString>
#include <QVariant>

class ReportPrimitive {
public:
  enum class Kind { Text, Line, Rect, Image };
  // Pages a drawing is kept on, settled once the page count is known.
  enum class PageCondition { Always, LastPage, NotLastPage };
  // How a picture meets its box: scaled whole keeping its shape, stretched to
  // the box, or at its own size from the box's top-left corner, cut at the box.
  enum class ImageSizing { Zoom, Stretch, Clip };

  Kind kind = Kind::Text;
  QRect rect; // Text: the clip and alignment box; Rect, Image: the box
  QLine line;
  QString text;
  QVariant value;
  QFont font;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
  bool wordWrap = false;
  int angle = 0;            // Text: tenths of a degree anticlockwise about the box's centre
  QColor color = Qt::black; // text, line or border colour; invalid: no border on a Rect
  QColor fill;              // Rect fill; invalid: none
  int penWidth = 15;
  QImage image;
  ImageSizing imageSizing = ImageSizing::Zoom;
  Qt::Alignment imageAlignment = Qt::AlignLeft | Qt::AlignTop; // a clipped or zoomed picture in its box
  bool checkBox = false; // a Rect drawn as a check box, ticked when `value` is true
  PageCondition pageCondition = PageCondition::Always;

  int band = -1; // which band instance it came from, numbered through the document
  QString section;
  QString control;
};
