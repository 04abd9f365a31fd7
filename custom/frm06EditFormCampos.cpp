// The code frame a new free screen starts with, and the controls of a
// definition read into the design, as the screen's type takes them.
#include "frm06EditForm.h"

#include <QHash>
#include <QStringList>

QVector<CampoEcra> frm06EditForm::CamposCodigo() {
  QVector<CampoEcra> r;
  const auto campo = [&r](const char *tipo, int indice, const QString &texto, const QRect &twips) {
    CampoEcra c;
    c.Objecto = QString::fromLatin1(tipo);
    c.IndexObj = indice;
    c.texto = texto;
    c.Esquerda = twips.left();
    c.Topo = twips.top();
    c.Largura = twips.width();
    c.Altura = twips.height();
    c.TabIndex = int(r.size());
    r << c;
  };
  campo("ETQ", 0, QStringLiteral("Código"), QRect(120, 120, 1200, 255));
  campo("COD", 0, QString(), QRect(120, 390, 1200, 315));
  campo("ETQ", 1, QStringLiteral("Descrição"), QRect(1440, 120, 3600, 255));
  campo("DESC", 0, QString(), QRect(1440, 390, 3600, 315));
  return r;
}

QVector<CampoEcra> frm06EditForm::CamposDoTipo(const QVector<CampoEcra> &campos, bool livre) {
  QVector<CampoEcra> r;
  int etiquetas = 0;
  bool codigo = false, descricao = false;
  static const QStringList kinds{QStringLiteral("LBL"),  QStringLiteral("FLAG"),  QStringLiteral("NUM"),
                                 QStringLiteral("TXT"),  QStringLiteral("DATA"),  QStringLiteral("LIST"),
                                 QStringLiteral("LIN"),  QStringLiteral("COMBO"), QStringLiteral("COD"),
                                 QStringLiteral("DESC"), QStringLiteral("ETQ")};
  for (CampoEcra c : campos) {
    const QString &o = c.Objecto;
    // A column of a kind the designer has no control for is passed over; the rest still loads.
    if (!kinds.contains(o))
      continue;
    if (o == QLatin1String("COD") || o == QLatin1String("DESC") || o == QLatin1String("ETQ")) {
      // The code frame's controls are a free screen's, one code, one description and their two captions.
      if (!livre)
        continue;
      bool &visto = o == QLatin1String("COD") ? codigo : descricao;
      if (o == QLatin1String("ETQ")) {
        if (etiquetas > 1)
          continue;
        c.IndexObj = etiquetas++;
      } else if (visto) {
        continue;
      } else {
        // The code frame's one code box and one description box, each of index 0.
        visto = true;
        c.IndexObj = 0;
      }
    }
    r << c;
  }
  // Read into the design, the controls are numbered again: the tab order from 1
  // without gaps by the stored positions (equal ones in the screen's order),
  // each kind's index from 1 in reading order (the code frame's boxes have theirs above).
  const QVector<int> ordem = Cls06EFObjCampo::OrdemTabulacao(r);
  for (int k = 0; k < ordem.size(); ++k)
    r[ordem.at(k)].TabIndex = k + 1;
  QHash<QString, int> porTipo;
  for (CampoEcra &c : r)
    if (c.Objecto != QLatin1String("COD") && c.Objecto != QLatin1String("DESC") && c.Objecto != QLatin1String("ETQ"))
      c.IndexObj = ++porTipo[c.Objecto];
  return r;
}
