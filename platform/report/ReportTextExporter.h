#pragma once
// Plain text export: each line of texts laid out in columns of fixed width
// (one character for every 120 twips, the pitch of 12 characters to the inch),
// right-aligned and centred texts kept so; pages separated by a form feed.
#include "ReportDocument.h"

class ReportTextExporter {
public:
  static constexpr int TwipsPerChar = 120;
  static QByteArray toBytes(const ReportDocument &doc, int fromPage = 1, int toPage = -1);
  static bool write(const ReportDocument &doc, const QString &path, QString *error = nullptr, int fromPage = 1,
                    int toPage = -1);
};
