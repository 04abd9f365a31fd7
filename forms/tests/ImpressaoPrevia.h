#pragma once
// What a record window's PREVIEW would show, caught in place of the viewer:
// the texts of every page the grid's printout makes. The viewer comes back
// when the catcher goes.
#include "forms/RecordWindowTools.h"
#include "listings/ImpressaoGrelha.h"
#include "listings/ar2004Mapas.h"

#include <QStringList>

class ImpressaoPrevia {
public:
  ImpressaoPrevia() {
    RecordWindowTools::atual().preVisualiza = [this](const LayoutGrid &lista, const QString &, const QVariantList &,
                                                     const QString &, QWidget *) {
      ar2004Mapas rpt(lista);
      rpt.LinhasEmMemoria(ImpressaoGrelha::LinhasDaGrelha(lista));
      for (const ReportPage &p : rpt.run().pages)
        textos << p.texts();
    };
  }
  ~ImpressaoPrevia() { RecordWindowTools::atual() = RecordWindowTools::padrao(); }
  ImpressaoPrevia(const ImpressaoPrevia &) = delete;
  ImpressaoPrevia &operator=(const ImpressaoPrevia &) = delete;

  QStringList textos;
};
