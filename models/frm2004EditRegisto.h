#pragma once
// The register of print models ("Registo de Modelos de Recibos"): the list of
// the company-year's models and the card of one, with its code, name, type,
// margins and printer; a model file made by the editor is imported into the
// card and saved with it, and a stored model is exported back to a file.
#include "ArmazemModelos.h"

#include <QWidget>
#include <functional>
#include <memory>
#include <optional>

class DbConnection;
class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTableWidget;

class frm2004EditRegisto : public QWidget {
  Q_OBJECT
public:
  explicit frm2004EditRegisto(QWidget *parent = nullptr);
  ~frm2004EditRegisto() override;

  static inline const QString Titulo = QStringLiteral("Registo de Modelos de Recibos");

  // The file dialogs (unset: the system's); tests answer them.
  std::function<bool(QString &, QWidget *)> PedeFicheiroImportar, PedeFicheiroExportar;

  // --- Commands -------------------------------------------------------------------
  bool Mostra(const QString &codigo);
  void Novo();
  bool Gravar();
  void Anular();
  bool Eliminar();
  bool Importar();
  bool Exportar();
  void Recarrega();

  // --- State (tests read it) -----------------------------------------------------
  const RegistoModelo &Ficha() const { return m_ficha; }
  bool Alterada() const { return m_alterada; }
  QTableWidget *Lista() const { return m_lista; }
  QString Erro() const { return m_erro; }

protected:
  void closeEvent(QCloseEvent *e) override;

private:
  void preenche(const RegistoModelo &r);
  void recolhe();
  void alterada();
  bool ligado();
  void aviso(const QString &texto, int tipo = 4);
  // Whether the card's unsaved edits may be left (asked when there are some).
  bool podeDeixar();

  std::unique_ptr<DbConnection> m_cn;
  RegistoModelo m_ficha;
  std::optional<RegistoModelo> m_lido; // the row as read, for the check of another workstation's change
  bool m_alterada = false, m_aPreencher = false;
  QString m_erro;

  QTableWidget *m_lista;
  QLineEdit *EcrCodigo, *EcrTxt_0;
  QComboBox *TipoDoc, *ListPrinter;
  QCheckBox *ChkImp;
  QSpinBox *EcrValor[4];
  QLabel *lblUser_0, *lblUser_1;
  QPushButton *botao[6], *ImportFile, *ExportFile;
};
