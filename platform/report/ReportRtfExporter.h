#pragma once
// Word-processor export (RTF): one paragraph per line of texts, each text on a
// tab stop at its place (left, centred or right as it is aligned), with its
// font; pages separated by page breaks.
#include "ReportDocument.h"

class ReportRtfExporter {
public:
  static QByteArray toBytes(const ReportDocument &doc, int fromPage = 1, int toPage = -1);
  static bool write(const ReportDocument &doc, const QString &path, QString *error = nullptr, int fromPage = 1,
                    int toPage = -1);
};
