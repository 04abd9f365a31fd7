#pragma once
// Where the bracket lines of an older IRS table are in the spreadsheet the
// user chose: the sheet, the first row, the column of each value and the end
// text of the control column. "Importar Dados" checks that the sheet can be
// read (the dialog stays open when it cannot); the caller then reads and
// writes the lines with these options.
#include "LinhasTabIRSFolha.h"

#include <QDialog>
#include <array>

class QComboBox;
class QLineEdit;
class QPushButton;
class QSpinBox;

class frmImportaFolha : public QDialog {
public:
  explicit frmImportaFolha(const QString &ficheiro, QWidget *pai = nullptr);

  // True when the sheet was found and the user confirmed.
  bool Resposta() const { return m_resposta; }
  LinhasTabIRSFolha::Opcoes Opcoes() const;

  // "Importar Dados": the sheet is read to check it is there.
  void Importar();

protected:
  bool eventFilter(QObject *o, QEvent *e) override;

private:
  QString m_ficheiro;
  bool m_resposta = false;
  QLineEdit *m_txtFolha;
  QSpinBox *m_Linha;
  std::array<QSpinBox *, 8> m_Coluna{};
  QLineEdit *m_txtValor;
  QComboBox *m_Decimal;
  QPushButton *m_OKButton;
  QPushButton *m_CancelButton;
};
