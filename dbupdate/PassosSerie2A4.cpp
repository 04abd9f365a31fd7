#include "PassosSerie2.h"
#include "PassosSerie2Interno.h"

#include "MotorActualizacao.h"

namespace PassosSerie2::interno {

// The fourth tab (steps 50 to 55).
void passosA4(const SchemaCatalogue &cat, QList<PassoActualizacao> &r) {
  {
    PassoActualizacao p = passo(50, "Valor Mínimo Suj. S.Social", "Funcionario", "MinSSPessoa");
    p.barra = 20;
    // The bar once for the drops it does not make, per column, per default and per column's 0 (so too
    // steps 52, 54 and 55).
    p.operacoes.code(avancaBarra(1))
        .addColumn(s("Funcionario"), s("MinSSPessoa"))
        .code(avancaBarra(1))
        .addColumn(s("Recibos"), s("MinSSRecibo"))
        .code(avancaBarra(5));
    r << p;
  }
  {
    // The meal allowance, the travel allowances and the seniority allowance
    // are exempt as a whole from Segurança Social and IRS.
    PassoActualizacao p = passo(51, "Código Contributivo 2011", "CodRemuneracoes", "NotasRem");
    p.barra = 20;
    // The bar once for the drops it does not make and per column, then for the defaults and the codes' 0;
    // not for the allowances' flags.
    p.operacoes.code(avancaBarra(1));
    for (const char *c :
         {"NotasRem", "LimIsentoSSRem", "SjProgTxRem", "SjProgRem", "IsentoGlobalSSRem", "IsentoGlobalIRSRem"})
      p.operacoes.addColumn(s("CodRemuneracoes"), s(c)).code(avancaBarra(1));
    p.operacoes.code(avancaBarra(2));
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
    p.operacoes.code(avancaBarra(1))
        .addColumn(s("Funcionario"), s("MaxSSPessoa"))
        .code(avancaBarra(1))
        .addColumn(s("Recibos"), s("MaxSSRecibo"))
        .code(avancaBarra(5));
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
    // The bar once for the drops it does not make, for the types' rows (which come with their table), for
    // the employees' type, the countries' code, the establishment's number, the employees' and the
    // establishments' defaults and, once the data moved, the employees' regime and type.
    tabela(p.operacoes.code(avancaBarra(1)), cat, s("TipoDurTempo")).code(avancaBarra(1));
    colunas(p.operacoes, "Funcionario", {"ReformaPessoa", "AppIRCTPessoa", "IdDurTempo"}).code(avancaBarra(1));
    p.operacoes.addColumn(s("Paises"), s("CodQPPais"))
        .code(avancaBarra(1))
        .addColumn(s("Estabelecimento"), s("IdRUEstabelecimento"))
        .code(avancaBarra(3));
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
    p.dados = [d = p.dados](DbConnection &c, QString &erro) { return d(c, erro) && avancaBarra(1)(c, erro); };
    semValor(p, {{"Funcionario", "AppIRCTPessoa"}, {"Estabelecimento", "IdRUEstabelecimento"}});
    // The census work tables of the earlier lists, which nothing reads now.
    for (const char *t : {"TAB_QP13", "TAB_QP21", "TAB_QP23", "TAB_QP24"})
      p.operacoes.data(QStringLiteral("DROP TABLE IF EXISTS %1").arg(s(t)));
    r << p;
  }
  {
    PassoActualizacao p = passo(54, "IRS > Art. 99º do CIRS", "LinhasRecibos", "Art99");
    p.barra = 20;
    p.operacoes.code(avancaBarra(1))
        .addColumn(s("LinhasRecibos"), s("Art99"))
        .code(avancaBarra(1))
        .addColumn(s("ResumoRecibo"), s("TotalEspIRS"))
        .code(avancaBarra(5));
    r << p;
  }
  {
    PassoActualizacao p = passo(55, "IRS > Art. 99º do CIRS - Valor Ref.", "Recibos", "SNSFBase");
    p.barra = 20;
    p.operacoes.code(avancaBarra(1))
        .addColumn(s("Recibos"), s("SNSFBase"))
        .code(avancaBarra(1))
        .addColumn(s("Funcionario"), s("SNSFPessoa"))
        .code(avancaBarra(5));
    r << p;
  }
}

// The fourth tab's steps from the 2013 rules on (56 to 61).
void passosA4Seguintes(const SchemaCatalogue &cat, QList<PassoActualizacao> &r) {
  {
    PassoActualizacao p = passo(56, "IRS > Art. 187º - Lei n.º66-B/2012", "ResumoRecibo", "SobreTaxaIRS");
    p.barra = 20;
    // The bar once for the drops it does not make and per column, then for their defaults and their 0.
    p.operacoes.code(avancaBarra(1));
    for (const char *c : {"SobreTaxaIRS", "TotIRSSobreTaxa", "RemMinGarantida"})
      p.operacoes.addColumn(s("ResumoRecibo"), s(c)).code(avancaBarra(1));
    p.operacoes.code(avancaBarra(2));
    r << p;
  }
  {
    // The 2013 income types, each pay code's type by its kind (once), and
    // the Segurança Social centres' tax number. The types' table comes
    // without its version (VerRend): the automatic update of the official
    // list adds it and rewrites the types from the list.
    PassoActualizacao p = passo(57, "IRS > Art. 187º - Lei n.º66-B/2012 (2)", "CodRemuneracoes", "AnoRRem");
    p.barra = -1;
    tabelaSem(p.operacoes, cat, s("TipoRendimento"), {s("VerRend")});
    colunas(p.operacoes, "CodRemuneracoes", {"AnoRRem", "IdTR1Rem", "IdTR2Rem"});
    colunas(p.operacoes, "CRSS", {"NifCRSS", "ObsCRSS"});
    // The types are stamped with the clerk who runs the step and the day he
    // gives (carimbado): the step as declared has neither, and refuses to run.
    movimenta(p, {s("TipoRendimento")}, {}, recodificaRendimentos(), [](DbConnection &, QString &erro) {
      erro = s("Os tipos de rendimento de 2013 são gravados com o utilizador e o dia de quem corre o passo.");
      return false;
    });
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
    p.operacoes.code(avancaBarra(1))
        .addColumn(s("Seguradora"), s("CNSeguradora"))
        .code(avancaBarra(1))
        .addColumn(s("Seguradora"), s("APSeguradora"))
        .data(s("UPDATE Seguradora SET CNSeguradora = COALESCE(CNSeguradora, ''), APSeguradora = "
                "COALESCE(APSeguradora, '')"))
        .code(avancaBarra(1));
    r << p;
  }
  {
    PassoActualizacao p = passo(60, "Cartões Refeição", "CodRemuneracoes", "CREF");
    p.barra = 26;
    // The bar once for the drops it does not make and per column (the slips' two together), then for the
    // seven defaults, the employees' account and the other six columns' 0.
    p.operacoes.code(avancaBarra(1))
        .addColumn(s("Funcionario"), s("NIBContaRefPessoa"))
        .code(avancaBarra(1))
        .addColumn(s("Funcionario"), s("IdContaRef"))
        .code(avancaBarra(1));
    colunas(p.operacoes, "Recibos", {"IdContaRef", "ExportCRef"}).code(avancaBarra(1));
    for (const auto &[t, c] : {std::pair{"RecibosReclass", "IdContaRef"}, std::pair{"ResumoRecibo", "ValorCCRef"},
                               std::pair{"CodRemuneracoes", "CREF"}, std::pair{"ExportMaster", "CRefExport"},
                               std::pair{"LinhasRecibos", "LCRef"}})
      p.operacoes.addColumn(s(t), s(c)).code(avancaBarra(1));
    p.operacoes.code(avancaBarra(7))
        .data(s("UPDATE Funcionario SET NIBContaRefPessoa = '' WHERE NIBContaRefPessoa IS NULL"))
        .code(avancaBarra(7));
    r << p;
  }
  {
    PassoActualizacao p = passo(61, "Fundo de Compensação", "Funcionario", "ExcluirFCTPessoa");
    p.barra = 26;
    // The bar once for the drops it does not make and per table's columns (not for the tables), then for
    // the tables' three indexes, the three sets of defaults, the employees' texts and the slips' 0.
    p.operacoes.code(avancaBarra(1));
    for (const char *t : {"FCT_Cfg", "FCT_Master", "FCT_Detail"})
      tabela(p.operacoes, cat, s(t));
    colunas(p.operacoes, "Funcionario",
            {"IBANContaPessoa", "SwiftContaPessoa", "ContaFCTPessoa", "SaldoFCTPessoa", "ExcluirFCTPessoa"})
        .code(avancaBarra(1));
    colunas(p.operacoes, "Conta", {"IBANConta", "SwiftConta"}).code(avancaBarra(1));
    colunas(p.operacoes, "Recibos", {"vFGCT", "vFCTME"}).code(avancaBarra(7));
    p.operacoes
        .data(s("UPDATE Funcionario SET IBANContaPessoa = COALESCE(IBANContaPessoa, ''), SwiftContaPessoa = "
                "COALESCE(SwiftContaPessoa, ''), ContaFCTPessoa = COALESCE(ContaFCTPessoa, '')"))
        .code(avancaBarra(2));
    movimenta(p, {s("FCT_Cfg"), s("FCT_Master"), s("FCT_Detail")});
    semValor(p, {{"Funcionario", "ExcluirFCTPessoa"}});
    r << p;
  }
}

} // namespace PassosSerie2::interno
