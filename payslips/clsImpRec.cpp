/*
 * Builds the query behind a printed pay slip, picks its printer and writes the job to a PDF file.
 * ConstroiSQL turns the PedidoImpressao held in pedido_ into SQL text and a matching list of
 * values. GravaPdf gets the report from Relatorio, which must come before Impressora because the
 * model's printer is read from mapa_. The PDF is then written by the window set in JanelaPdf, or
 * directly when none is set; failures leave their text in mensagem_.
 */
#include "clsImpRec.h"

#include "RelatorioRecibos.h"

#include "platform/db/DbConnection.h"
#include "platform/report/ReportPdfWriter.h"

#include <QSqlQuery>

QString clsImpRec::NumeroPessoa(const QString &coluna) const {
  return cn_.dialect().leadingInteger(coluna);
}

// Text and values grow side by side: each ? added to the SQL needs its value appended to `valores`
// at the same point, or the later ones shift.
QString clsImpRec::ConstroiSQL(bool configuravel, bool semFerias, bool semSSIRS, QVariantList &valores) const {
  valores.clear();
  const PedidoImpressao &p = pedido_;
  // One number per slip and copy: slip 57 gives 571 for the original and 572 for the duplicate. It
  // stays distinct because OrdemRec is only 1 or 2.
  const QString ctr = QStringLiteral("BaseRec.NumRecibo * 10 + TmpImp.OrdemRec AS CTR");
  QString sql;
  if (configuravel) {
    sql = QStringLiteral(
              "SELECT %1, BaseRec.IdRecibo, TmpImp.OrdemRec AS NumeroVia, BaseRec.NumPeriodo AS NumeroPeriodo, "
              "Periodo.DescPeriodo AS NomePeriodo, Periodo.DtIniPeriodo AS DataInicioPeriodo, "
              "Periodo.DtFimPeriodo AS DataFimPeriodo, BaseRec.NumRecibo AS NumeroRecibo, "
              "BaseRec.Registo AS DataRecibo, BaseFunc.NumPessoa, BaseFunc.NomePessoa, "
              "BaseRec.VencHora AS VencHoraPessoa, BaseRec.VencBase AS VencBasePessoa, "
              "BaseFunc.CTRPessoa AS NCtrPessoa, BaseFunc.NumBenefPessoa AS NumSSocialPessoa, "
              "BaseLinhas.DescRemLinha AS DescricaoRemLinha, BaseLinhas.CodRemLinha AS CodigoRemLinha, "
              "BaseLinhas.ValSujIRS AS ValorRemLinhaSujIRS, BaseLinhas.ValSujSS AS ValorRemLinhaSujSS, "
              "BaseLinhas.TipoRemLinha AS TipoRemLinha, BaseLinhas.DiasRem AS DiasRemLinha, "
              "BaseLinhas.HorasRem AS HorasRemLinha, BaseLinhas.ValDiaRem AS ValorUnitarioRemLinha, "
              "BaseLinhas.ValorRem AS ValorTotalRemLinha, BaseResumo.TSujSS AS TotalSujeitoSS, "
              "BaseResumo.TSujIRS AS TotalSujeitoIRS, BaseResumo.TNaoSujSS AS TotalNaoSujeitoSS, "
              "BaseResumo.TNaoSujIRS AS TotalNaoSujeitoIRS, BaseResumo.TNaoSujNada AS TotalNaoSujeitoNada, "
              "BaseResumo.TAbonos AS TotalAbonos, BaseResumo.TDescontos AS DescontosOficiais, "
              "BaseResumo.TotalNaoOficial AS DescontosNaoOficiais, "
              "(BaseResumo.TotalNaoOficial + BaseResumo.TDescontos) AS DescontosTotais, "
              "(BaseResumo.TDescontos - BaseResumo.TotalSSPessoa - BaseResumo.TotalIRS) AS DescontosPorFaltas, "
              "BaseResumo.TotalIRS AS DescontosIRS, BaseResumo.TotalSSPessoa AS DescontosSSocial, "
              "BaseResumo.TxIrsPessoa AS TaxaIRS, BaseResumo.TxSSPessoa AS TaxaSSocial, "
              "(BaseResumo.TAbonos - BaseResumo.TDescontos + BaseResumo.TotalIVA) AS ValorIliquidoReceber, "
              "(BaseResumo.TAbonos - BaseResumo.TDescontos - BaseResumo.TotalNaoOficial + BaseResumo.TotalIVA) AS "
              "ValorReceber, BaseRec.ExternaPessoa AS Externo, BaseResumo.TotalIVA, BaseRec.TxIVAPessoa AS TaxaIVA, "
              "CategoriaProf.DescCategoria AS CategoriaProfissional, BaseFunc.IdPessoa AS NumInternoPessoa, "
              "BaseLinhas.IdLinhaRecibo AS NumInternoLinha, BaseRec.IdRecibo AS NumInternoRecibo, "
              "BaseFunc.VencBasePessoa AS VencBaseFicha, BaseFunc.VencHoraPessoa AS VencHoraFicha, CR.ImpDiaRem, "
              "CR.ImpHoraRem, CR.ImpVUnitRem, BaseRec.TipoRecibo, BaseLinhas.TipoDescontoLinha")
              .arg(ctr);
  } else {
    // The fixed layouts' columns, mostly under their table names, where the stored models above
    // get aliases. Renaming a column in either list breaks the layouts that read it by name.
    sql = QStringLiteral("SELECT %1, Periodo.DescPeriodo AS myPeriodo, TmpImp.OrdemRec, BaseRec.NumRecibo, "
                         "BaseRec.Registo, BaseFunc.NomePessoa, BaseFunc.CTRPessoa, BaseFunc.NumBenefPessoa, "
                         "BaseFunc.VencBasePessoa, BaseLinhas.DescRemLinha, BaseLinhas.DiasRem, BaseLinhas.HorasRem, "
                         "BaseLinhas.ValDiaRem, BaseLinhas.ValorRem, BaseResumo.TSujSS, BaseResumo.TSujIRS, "
                         "BaseResumo.TNaoSujSS, BaseResumo.TNaoSujIRS, BaseResumo.TNaoSujNada, BaseResumo.TAbonos, "
                         "BaseResumo.TDescontos, BaseResumo.TotalNaoOficial, BaseRec.CodPessoa, "
                         "CategoriaProf.DescCategoria, BaseLinhas.TipoRemLinha")
              .arg(ctr);
  }
  // The copies are rows of the job's own query: nothing is written anywhere.
  sql += QStringLiteral(" FROM Recibos AS BaseRec"
                        " CROSS JOIN (SELECT 1 AS OrdemRec UNION ALL SELECT 2 AS OrdemRec) AS TmpImp"
                        " LEFT JOIN ResumoRecibo AS BaseResumo ON BaseRec.IdRecibo = BaseResumo.IdRecibo"
                        " LEFT JOIN LinhasRecibos AS BaseLinhas ON BaseRec.IdRecibo = BaseLinhas.IdRecibo"
                        " LEFT JOIN Funcionario AS BaseFunc ON BaseRec.IdPessoa = BaseFunc.IdPessoa"
                        " LEFT JOIN CategoriaProf ON BaseFunc.IdCategoria = CategoriaProf.IdCategoria"
                        " LEFT JOIN Periodo ON BaseRec.NumPeriodo = Periodo.NumPeriodo");
  // Only the configurable column list reads CR (the ImpDiaRem, ImpHoraRem and ImpVUnitRem flags),
  // so the other query does without the join.
  if (configuravel)
    sql += QStringLiteral(" LEFT JOIN CodRemuneracoes AS CR ON BaseLinhas.CodRemRealLinha = CR.CodRem");

  QString ordem;
  // A single slip ignores the period, ranges, e-mail filter and sort choice; the copies and the
  // line filters further down still apply.
  if (p.FiltraID) {
    sql += QStringLiteral(" WHERE BaseRec.IdRecibo = ?");
    valores << p.Recibo;
    ordem = QStringLiteral("BaseRec.IdRecibo");
  } else {
    // The same expression serves for the range and for the order, so that 10 comes after 9 in
    // both, which a text comparison would not give.
    const QString numero = NumeroPessoa(QStringLiteral("BaseFunc.NumPessoa"));
    sql += p.Periodo == 0 ? QStringLiteral(" WHERE BaseRec.NumPeriodo > 0")
                          : QStringLiteral(" WHERE BaseRec.NumPeriodo = ?");
    // Period 0 put no ? in the text, so it must add no value.
    if (p.Periodo != 0)
      valores << p.Periodo;
    // %1 stands twice and a single arg() fills both places; the four values follow in the order of
    // their marks.
    sql += QStringLiteral(" AND BaseRec.NumRecibo >= ? AND BaseRec.NumRecibo <= ? AND %1 >= ? AND %1 <= ?").arg(numero);
    valores << p.RecInf << p.RecSup << p.NumInf << p.NumSup;
    if (p.NomeInf) {
      sql += QStringLiteral(" AND BaseFunc.NomePessoa >= ?");
      valores << *p.NomeInf;
    }
    if (p.NomeSup) {
      sql += QStringLiteral(" AND BaseFunc.NomePessoa <= ?");
      valores << *p.NomeSup;
    }
    // A null address and one made only of blanks both count as none.
    if (p.FiltraEmail)
      sql += QStringLiteral(" AND COALESCE(LENGTH(TRIM(BaseFunc.EMailPessoa)), 0) = 0");
    ordem = p.Ordem == 0   ? QStringLiteral("BaseRec.NumRecibo")
            : p.Ordem == 1 ? numero
                           : QStringLiteral("BaseFunc.NomePessoa");
    // Reverses the chosen key only; slips that tie on it still come by ascending IdRecibo, which
    // also keeps the rows of one slip together.
    if (p.Inversa)
      ordem += QStringLiteral(" DESC");
    ordem += QStringLiteral(", BaseRec.IdRecibo");
  }
  // Via::Ambas adds no condition, so each slip comes out twice, the original first.
  if (p.Copias == Via::Originais)
    sql += QStringLiteral(" AND TmpImp.OrdemRec = 1");
  else if (p.Copias == Via::Duplicados)
    sql += QStringLiteral(" AND TmpImp.OrdemRec = 2");
  // With both flags the list becomes 1, 2, 5. The numbers are fixed text, so they need no values.
  if (semFerias || semSSIRS) {
    QStringList tipos;
    if (semSSIRS)
      tipos << QStringLiteral("1") << QStringLiteral("2");
    if (semFerias)
      tipos << QStringLiteral("5");
    // A slip without lines has no line kind: it stays.
    sql += QStringLiteral(" AND (BaseLinhas.TipoDescontoLinha IS NULL OR BaseLinhas.TipoDescontoLinha NOT IN (%1))")
               .arg(tipos.join(QStringLiteral(", ")));
  }
  sql += QStringLiteral(" ORDER BY ") + ordem + QStringLiteral(", TmpImp.OrdemRec, ");
  // Puts kind 0 first and kind 3 second, then the rest in their own order: 1 gives 6, 2 gives 7
  // and 5 gives 10. Adding 5 keeps them clear of the 0 and 1 used for the first two.
  if (configuravel)
    sql += QStringLiteral("CASE BaseLinhas.TipoDescontoLinha WHEN 0 THEN 0 WHEN 3 THEN 1 ELSE "
                          "BaseLinhas.TipoDescontoLinha + 5 END, ");
  else
    sql += QStringLiteral("BaseLinhas.TipoRemLinha, ");
  // The line id comes last so that lines with the same code print in a fixed order.
  sql += QStringLiteral("BaseLinhas.CodRemLinha, BaseLinhas.IdLinhaRecibo");
  return sql;
}

// The default-printer setting wins over both choices. A chosen printer that is not installed gives
// the system's default and does not fall back to the model's.
QString clsImpRec::Impressora(const QString &escolhida, const QStringList &instaladas) const {
  if (ctx_.UsaImpressoraDefeito)
    return QString();
  if (!escolhida.trimmed().isEmpty())
    return instaladas.contains(escolhida.trimmed()) ? escolhida.trimmed() : QString();
  return mapa_.DeviceName(instaladas);
}

// One function shared by all jobs of the program, returned by reference so that the windows can
// assign it. It starts empty, which GravaPdf tests as "no window".
clsImpRec::EscritorPdf &clsImpRec::JanelaPdf() {
  static EscritorPdf f;
  return f;
}

bool clsImpRec::GravaPdf(const QString &modelo, const QString &ficheiro, const QString &impressora,
                         const QStringList &instaladas) {
  // A blank name writes nothing (no file named by blanks in the working folder).
  if (ficheiro.trimmed().isEmpty()) {
    mensagem_ = QStringLiteral("ExportPDF:Não foi indicado o nome do ficheiro PDF.");
    return false;
  }
  // Relatorio has already left the reason in mensagem_ when it gives null.
  const std::shared_ptr<RelatorioRecibos> r = Relatorio(modelo);
  if (!r)
    return false;
  // The pages are laid out for the printer the job is given.
  r->definition().printerName = Impressora(impressora, instaladas);
  const RelatorioRecibos &rec = *r;
  // The window runs the report itself, so only the rows are read here; a failed read or an empty
  // selection is reported before it opens.
  if (const EscritorPdf &janela = JanelaPdf()) {
    // The slips are read first, so that the window lays out only slips that are there.
    if (!r->Materializa()) {
      mensagem_ = QStringLiteral("Falha ao ler os recibos a imprimir: ") + rec.Erro();
      return false;
    }
    if (rec.Linhas() == 0) {
      mensagem_ = QStringLiteral("Relatório para exportação vazio.");
      return false;
    }
    QString m;
    if (!janela(r, ficheiro, m)) {
      mensagem_ = m;
      return false;
    }
    return true;
  }
  const ReportDocument doc = r->run();
  // Tested ahead of the empty check, so that a failed query is not reported as an empty report.
  if (!rec.Erro().isEmpty()) {
    mensagem_ = QStringLiteral("Falha ao ler os recibos a imprimir: ") + rec.Erro();
    return false;
  }
  // The row count is asked as well as the document, so pages laid out without any slip row are
  // refused too.
  if (doc.isEmpty() || rec.Linhas() == 0) {
    mensagem_ = QStringLiteral("Relatório para exportação vazio.");
    return false;
  }
  QString erro;
  if (!ReportPdfWriter::write(doc, ficheiro, &erro)) {
    mensagem_ = QStringLiteral("ExportPDF:") + erro;
    return false;
  }
  return true;
}
