#include "PassosSerie2.h"
#include "PassosSerie2Interno.h"

#include "MotorActualizacao.h"

namespace PassosSerie2::interno {

// The fourth tab (steps 50 to 55).
void passosA4(const SchemaCatalogue &cat, QList<PassoActualizacao> &r) {
  {
    PassoActualizacao p = passo(50, "Valor Mínimo Suj. S.Social", "Funcionario", "MinSSPessoa");
    p.barra = 20;
    p.operacoes.addColumn(s("Funcionario"), s("MinSSPessoa")).addColumn(s("Recibos"), s("MinSSRecibo"));
    r << p;
  }
  {
    // The meal allowance, the travel allowances and the seniority allowance
    // are exempt as a whole from Segurança Social and IRS.
    PassoActualizacao p = passo(51, "Código Contributivo 2011", "CodRemuneracoes", "NotasRem");
    p.barra = 20;
    colunas(p.operacoes, "CodRemuneracoes",
            {"NotasRem", "LimIsentoSSRem", "SjProgTxRem", "SjProgRem", "IsentoGlobalSSRem", "IsentoGlobalIRSRem"});
    movimenta(p, {}, {},
              {s("UPDATE CodRemuneracoes SET IsentoGlobalSSRem = 1, IsentoGlobalIRSRem = 1 WHERE COALESCE(SR, 0) = 1 "
                 "OR COALESCE(AJCP, 0) = 1 OR COALESCE(AJCE, 0) = 1 OR COALESCE(DIU, 0) = 1")});
    semValor(p, {{"CodRemuneracoes", "NotasRem"}});
    semPredefinido(p, "CodRemuneracoes", "NotasRem");
    r << p;
  }
  {
    PassoActualizacao p = passo(52, "Valor Máximo Suj. S.Social", "Funcionario", "MaxSSPessoa");
    p.barra = 20;
    p.operacoes.addColumn(s("Funcionario"), s("MaxSSPessoa")).addColumn(s("Recibos"), s("MaxSSRecibo"));
    r << p;
  }
  {
    // The 2011 census: the working-time types (the table's standard rows),
    // every employee of the full-time type and pensions' regime; the
    // qualification levels from 5 up one higher, the working-time
    // organisation's 2 and 3 swapped and the agreements' and categories'
    // catch-all codes renewed, once.
    PassoActualizacao p = passo(53, "Quadro de Pessoal 2011", "Funcionario", "IdDurTempo");
    p.barra = 20;
    tabela(p.operacoes, cat, s("TipoDurTempo"));
    colunas(p.operacoes, "Funcionario", {"ReformaPessoa", "AppIRCTPessoa", "IdDurTempo"});
    p.operacoes.addColumn(s("Paises"), s("CodQPPais")).addColumn(s("Estabelecimento"), s("IdRUEstabelecimento"));
    movimenta(
        p, {s("TipoDurTempo")},
        {s("UPDATE Funcionario SET BsQualificacaoPessoa = BsQualificacaoPessoa + 1 WHERE BsQualificacaoPessoa >= 5"),
         s("UPDATE Funcionario SET BsHorario = CASE BsHorario WHEN 2 THEN 3 WHEN 3 THEN 2 ELSE BsHorario END"),
         s("UPDATE IRC SET CodIRC = '94000' WHERE CodIRC = '90000' AND NOT EXISTS (SELECT 1 FROM IRC N WHERE "
           "N.CodIRC = '94000')"),
         s("UPDATE CategoriaProf SET CodIRCTCategoria = '99400' WHERE CodIRCTCategoria = '99000' AND NOT EXISTS "
           "(SELECT 1 FROM CategoriaProf N WHERE N.CodIRCTCategoria = '99400')")},
        {s("UPDATE Funcionario SET ReformaPessoa = 1, IdDurTempo = COALESCE((SELECT "
           "MIN(IdDurTempo) FROM TipoDurTempo WHERE CodDurTempo = '11'), 0)"),
         s("UPDATE Paises SET CodQPPais = 'PT' WHERE CodPais = '000' AND CodQPPais IS NULL"),
         s("UPDATE Paises SET CodQPPais = 'AO' WHERE CodPais = '204' AND CodQPPais IS NULL")});
    semValor(p, {{"Funcionario", "AppIRCTPessoa"}, {"Estabelecimento", "IdRUEstabelecimento"}});
    // The census work tables of the earlier lists, which nothing reads now.
    for (const char *t : {"TAB_QP13", "TAB_QP21", "TAB_QP23", "TAB_QP24"})
      p.operacoes.data(QStringLiteral("DROP TABLE IF EXISTS %1").arg(s(t)));
    r << p;
  }
  {
    PassoActualizacao p = passo(54, "IRS > Art. 99º do CIRS", "LinhasRecibos", "Art99");
    p.barra = 20;
    p.operacoes.addColumn(s("LinhasRecibos"), s("Art99")).addColumn(s("ResumoRecibo"), s("TotalEspIRS"));
    r << p;
  }
  {
    PassoActualizacao p = passo(55, "IRS > Art. 99º do CIRS - Valor Ref.", "Recibos", "SNSFBase");
    p.barra = 20;
    p.operacoes.addColumn(s("Recibos"), s("SNSFBase")).addColumn(s("Funcionario"), s("SNSFPessoa"));
    r << p;
  }
}

// The fourth tab's steps from the 2013 rules on (56 to 61).
void passosA4Seguintes(const SchemaCatalogue &cat, QList<PassoActualizacao> &r) {
  {
    PassoActualizacao p = passo(56, "IRS > Art. 187º - Lei n.º66-B/2012", "ResumoRecibo", "SobreTaxaIRS");
    p.barra = 20;
    colunas(p.operacoes, "ResumoRecibo", {"SobreTaxaIRS", "RemMinGarantida", "TotIRSSobreTaxa"});
    r << p;
  }
  {
    // The 2013 income types, each pay code's type by its kind (once), and
    // the Segurança Social centres' tax number.
    PassoActualizacao p = passo(57, "IRS > Art. 187º - Lei n.º66-B/2012 (2)", "CodRemuneracoes", "AnoRRem");
    p.barra = -1;
    tabela(p.operacoes, cat, s("TipoRendimento"));
    colunas(p.operacoes, "CodRemuneracoes", {"AnoRRem", "IdTR1Rem", "IdTR2Rem"});
    colunas(p.operacoes, "CRSS", {"NifCRSS", "ObsCRSS"});
    movimenta(p, {s("TipoRendimento")}, {}, recodificaRendimentos(), tiposRendimento2013());
    r << p;
  }
  {
    // The same tables as the automatic update of the monthly declaration makes.
    PassoActualizacao p = tabelasDMR();
    const PassoActualizacao ref = passo(58, "IRS > DMR (AT)", "DMR", "IdDMR");
    p.indice = ref.indice;
    p.legenda = ref.legenda;
    p.separador = ref.separador;
    p.grupo = ref.grupo;
    p.barra = -1;
    r << p;
  }
  {
    PassoActualizacao p = passo(59, "Folha Remunerações para as Seguradoras", "Seguradora", "APSeguradora");
    p.barra = 20;
    p.operacoes.addColumn(s("Seguradora"), s("CNSeguradora"))
        .addColumn(s("Seguradora"), s("APSeguradora"))
        .data(s("UPDATE Seguradora SET CNSeguradora = COALESCE(CNSeguradora, ''), APSeguradora = "
                "COALESCE(APSeguradora, '')"));
    r << p;
  }
  {
    PassoActualizacao p = passo(60, "Cartões Refeição", "CodRemuneracoes", "CREF");
    p.barra = 26;
    colunas(p.operacoes, "Funcionario", {"NIBContaRefPessoa", "IdContaRef"});
    colunas(p.operacoes, "Recibos", {"IdContaRef", "ExportCRef"});
    p.operacoes.addColumn(s("RecibosReclass"), s("IdContaRef"))
        .addColumn(s("ResumoRecibo"), s("ValorCCRef"))
        .addColumn(s("CodRemuneracoes"), s("CREF"))
        .addColumn(s("ExportMaster"), s("CRefExport"))
        .addColumn(s("LinhasRecibos"), s("LCRef"))
        .data(s("UPDATE Funcionario SET NIBContaRefPessoa = '' WHERE NIBContaRefPessoa IS NULL"));
    r << p;
  }
  {
    PassoActualizacao p = passo(61, "Fundo de Compensação", "Funcionario", "ExcluirFCTPessoa");
    p.barra = 26;
    for (const char *t : {"FCT_Cfg", "FCT_Master", "FCT_Detail"})
      tabela(p.operacoes, cat, s(t));
    colunas(p.operacoes, "Funcionario",
            {"IBANContaPessoa", "SwiftContaPessoa", "ContaFCTPessoa", "SaldoFCTPessoa", "ExcluirFCTPessoa"});
    colunas(p.operacoes, "Conta", {"IBANConta", "SwiftConta"});
    colunas(p.operacoes, "Recibos", {"vFGCT", "vFCTME"});
    p.operacoes.data(s("UPDATE Funcionario SET IBANContaPessoa = COALESCE(IBANContaPessoa, ''), SwiftContaPessoa = "
                       "COALESCE(SwiftContaPessoa, ''), ContaFCTPessoa = COALESCE(ContaFCTPessoa, '')"));
    movimenta(p, {s("FCT_Cfg"), s("FCT_Master"), s("FCT_Detail")});
    semValor(p, {{"Funcionario", "ExcluirFCTPessoa"}});
    r << p;
  }
}

} // namespace PassosSerie2::interno
