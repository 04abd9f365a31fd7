// The designer's test window's own exports: straight to the file the user
// names, through its own save dialog.
#include "frm2004ListaModPrev.h"

#include "core/RotinasMensagem.h"
#include "platform/report/ReportPreviewWidget.h"
#include "platform/report/frm2004ArPreview.h"

#include <QFileDialog>
#include <QFileInfo>

frm2004ListaModPrev::DialogoExportacao frm2004ListaModPrev::DialogoTeste(const QString &tipo) {
  if (tipo == u"PDF")
    return {QStringLiteral("Export to PDF"), QStringLiteral("Portable Document Format (*.PDF)")};
  if (tipo == u"HTML")
    return {QStringLiteral("Export to HTML"), QStringLiteral("Hyper Text Mark-Up Language (*.HTM)")};
  if (tipo == u"RTF")
    return {QStringLiteral("Export to RTF"), QStringLiteral("Rich Text Format (*.RTF)")};
  if (tipo == u"EXCEL")
    return {QStringLiteral("Export to Excel"), QStringLiteral("Excel Format (*.xls)")};
  if (tipo == u"TXT" || tipo == u"TXT2")
    return {QStringLiteral("Exportar para TXT"), QStringLiteral("Ficheiro de Texto(*.txt)")};
  return {};
}

QString frm2004ListaModPrev::FicheiroHtml(const QString &escolhido) {
  // The pages go to the chosen folder, named after the chosen name less its first ".HTM".
  const QFileInfo f(escolhido);
  QString prefixo = f.fileName();
  const qsizetype p = prefixo.indexOf(QStringLiteral(".HTM"));
  if (p >= 0)
    prefixo.remove(p, 4);
  return f.path() + QLatin1Char('/') + prefixo + QStringLiteral(".html");
}

bool frm2004ListaModPrev::ExportaTeste(const QString &tipo) {
  const DialogoExportacao d = DialogoTeste(tipo);
  if (d.titulo.isEmpty())
    return false;
  QString ficheiro = escolheFicheiro()(m_janela, d.titulo, d.filtro);
  if (ficheiro.isEmpty())
    return false;
  if (tipo == u"HTML")
    ficheiro = FicheiroHtml(ficheiro);
  QString erro;
  if (m_janela->arv()->pageCount() < 1)
    return false; // nothing to write
  // The spreadsheet goes out in the older workbook format, as the export window writes it.
  if (!m_janela->arv()->exportTo(tipo == u"EXCEL" ? QStringLiteral("XLS") : tipo, ficheiro, &erro)) {
    QString m = QStringLiteral("FALHA NO PROCESSO DE EXPORTAÇÃO");
    CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    return false;
  }
  return true;
}

frm2004ListaModPrev::EscolheFicheiro &frm2004ListaModPrev::escolheFicheiro() {
  static EscolheFicheiro f = [](QWidget *dono, const QString &titulo, const QString &filtro) {
    return QFileDialog::getSaveFileName(dono, titulo, QString(), filtro);
  };
  return f;
}
