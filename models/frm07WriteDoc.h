#pragma once
// "Pré-Visualização de Documentos": writes one document report to a PDF file.
// The caller sets the report (ObjRpt) and the file (FilePDF), shows the window
// modally and reads Resposta and Mensagem once the modal show returns. The
// window runs the report in its viewer shortly after it shows, exports the
// pages when they are ready and hides itself; it shows no message of its own.
#include <QDialog>
#include <memory>

class QTimer;
class Report;
class ReportPreviewWidget;

class frm07WriteDoc : public QDialog {
  Q_OBJECT
public:
  explicit frm07WriteDoc(QWidget *parent = nullptr);
  ~frm07WriteDoc() override;

  void setObjRpt(std::shared_ptr<Report> relatorio) { m_rpt = std::move(relatorio); }
  // The destination the caller names (may be blank: then Ficheiro gives the name).
  QString FilePDF;
  // The effective file name: FilePDF when it holds more than blanks, otherwise
  // the base name without "/" followed by ".PDF".
  QString Ficheiro() const;
  void setFicheiro(const QString &nome) { m_ficheiro = nome; }
  bool Resposta() const { return m_resposta; }
  QString Mensagem() const { return m_mensagem; }

  // Runs the report and gives it to the viewer.
  void RunReport();

  ReportPreviewWidget *Visor() const { return arv; }

protected:
  void showEvent(QShowEvent *e) override;
  void changeEvent(QEvent *e) override;

private:
  void carregado();
  void exporta();

  std::shared_ptr<Report> m_rpt;
  QString m_ficheiro, m_mensagem;
  bool m_resposta = true;
  bool m_carregada = false;
  ReportPreviewWidget *arv;
  QTimer *TimerAuto;
};
