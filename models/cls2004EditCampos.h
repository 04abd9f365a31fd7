#pragma once
// The built-in catalogue of the data fields a model type can show by number:
// for each row a column name, the caption of the editor's field list and the
// column's data type (2 small integer, 3 integer, 6 currency, 200 text). Row 0
// is the placeholder "------". Only the sales documents (type 0) have fields;
// every other type, the pay slips included, has the placeholder alone, so a
// field number stored in a pay-slip model names no column.
#include <QList>
#include <QString>

class cls2004EditCampos {
public:
  // The sales-document catalogue.
  cls2004EditCampos();

  // Type 0 rebuilds the sales-document catalogue; any other the placeholder alone.
  void LoadCampos(const int &tipo);
  // The number of the last row (0 when the placeholder is alone).
  int Numero() const { return int(m_linhas.size()) - 1; }
  // Empty beyond Numero.
  QString CampoDesc(int n) const;
  QString CampoNome(int n) const;
  // The type code in decimal digits; "0" beyond Numero.
  QString CampoTipo(int n) const;

private:
  struct Linha {
    QString nome, desc;
    short tipo = 0;
  };
  QList<Linha> m_linhas;
};
