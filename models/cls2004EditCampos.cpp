#include "cls2004EditCampos.h"

namespace {

struct Fixa {
  const char *nome, *desc;
  short tipo;
};

// The columns of a sales document, rows 1 to 141 in their fixed order.
const Fixa kVendas[] = {
    {"NumViaDoc", "Nº da Via", 2},
    {"NumPagDoc", "Nº da Página", 2},
    {"NumTotPag", "Total de Páginas", 2},
    {"DescViaDoc", "Descrição da Via", 200},
    {"NumDocumento", "Nº do Documento", 3},
    {"TxtNumDocumento", "Nº do Documento (Texto)", 200},
    {"RefIntDocumento", "Referência Interna", 200},
    {"RefExtDocumento", "Referência Externa", 200},
    {"PrintDoc", "Documento Impresso", 2},
    {"DescPagDocumento", "Condições de Pagamento", 200},
    {"NDiasPagDocumento", "Dias de Pagamento", 2},
    {"NomeCliente", "Nome do Cliente", 200},
    {"MoradaCliente", "Morada do Cliente", 200},
    {"LocalidadeCliente", "Localidade do Cliente", 200},
    {"CPostalCliente", "Código Postal do Cliente", 200},
    {"NContribuinteCliente", "Nº Contribuinte do Cliente", 200},
    {"DataEmiDocumento", "Data de Emissão", 200},
    {"DataVencDocumento", "Data de Vencimento", 200},
    {"Localcarga", "Local de Carga", 200},
    {"DataCarga", "Data de Carga", 200},
    {"HoraCarga", "Hora de Carga", 200},
    {"LocalDescarga", "Local de Descarga", 200},
    {"DataDescarga", "Data de Descarga", 200},
    {"HoraDescarga", "Hora de Descarga", 200},
    {"MeioExpDocumento", "Meio de Expedição", 200},
    {"Facturado", "Estado do Documento", 2},
    {"ObsDoc", "Observações do Documento", 200},
    {"CodArmazem", "Código do Armazém", 200},
    {"DescArmazem", "Armazém", 200},
    {"CodVendedor", "Código do Vendedor", 3},
    {"NomeVendedor", "Nome do Vendedor", 200},
    {"CodEntidade", "Código do Cliente", 200},
    {"ObsEntidade", "Observações do Cliente", 200},
    {"IsentoIva", "Isenção de IVA", 2},
    {"ValDesc1", "Desconto 1", 6},
    {"ValDesc2", "Desconto 2", 6},
    {"PesoTotDoc", "Peso Total", 6},
    {"AreaTotDoc", "Área Total", 6},
    {"VolTotDoc", "Volume Total", 6},
    {"NVolumeDoc", "Nº de Volumes", 3},
    {"NumOrdLinha", "Nº da Linha", 3},
    {"RefProduto", "Referência do Produto", 200},
    {"DesProduto", "Descrição do Produto", 200},
    {"QuantLinhaDoc", "Quantidade", 6},
    {"UnidLinhaDoc", "Unidade", 200},
    {"FoiResLinhaDoc", "Reservado", 2},
    {"PVPLinhaDoc", "Preço", 6},
    {"IvaIncLinhaDoc", "IVA Incluído", 2},
    {"Desc1LinhaDoc", "Desconto 1 da Linha", 6},
    {"Desc2LinhaDoc", "Desconto 2 da Linha", 6},
    {"IVALinhaDoc", "Taxa de IVA da Linha", 6},
    {"LiquidoLinhaDoc", "Valor Líquido da Linha", 6},
    {"IliquidoLinhaDoc", "Valor Ilíquido da Linha", 6},
    {"TotIvaLinhaDoc", "Total de IVA da Linha", 6},
    {"TotDescLinhaDoc", "Total de Descontos da Linha", 6},
    {"QuantGastaLinhaDoc", "Quantidade Processada", 6},
    {"JaMovStockLinhaDoc", "--------", 2},
    {"NumElemLinhaDoc", "Nº de Elementos", 3},
    {"DescElemLinhaDoc", "Elementos", 200},
    {"DimXLinhaDoc", "Medida", 6},
    {"QtProcOrigem", "Quantidade Processada na Origem", 6},
    {"DescDocOrigem", "Documento de Origem", 200},
    {"ObsLinhaDoc", "Observações da Linha", 200},
    {"VolumeLinhaDoc", "Volume da Linha", 6},
    {"PesoUnidProduto", "Peso do Produto", 6},
    {"MarcaProduto", "Marca do Produto", 200},
    {"ModProduto", "Modelo do Produto", 200},
    {"DimYproduto", "", 6},
    {"DimZProduto", "", 6},
    {"Iva1", "Taxa de IVA 1", 6},
    {"IncIva1", "Incidência do IVA 1", 6},
    {"ValIva1", "Valor do IVA 1", 6},
    {"Iva2", "Taxa de IVA 2", 6},
    {"IncIva2", "Incidência do IVA 2", 6},
    {"ValIva2", "Valor do IVA 2", 6},
    {"Iva3", "Taxa de IVA 3", 6},
    {"IncIva3", "Incidência do IVA 3", 6},
    {"ValIva3", "Valor do IVA 3", 6},
    {"Iva4", "Taxa de IVA 4", 6},
    {"IncIva4", "Incidência do IVA 4", 6},
    {"ValIva4", "Valor do IVA 4", 6},
    {"TotIli", "Total Ilíquido", 6},
    {"TotLiq", "Total da Mercadoria", 6},
    {"TotDesc", "Total de Descontos", 6},
    {"TotIva", "Total de IVA", 6},
    {"TotDoc", "Total do Documento", 6},
    {"TotDocEuros", "Total em Euros", 6},
    {"IncIva1Md", "Incidência do IVA 1 (Moeda)", 6},
    {"ValIva1Md", "Valor do IVA 1 (Moeda)", 6},
    {"IncIva2Md", "Incidência do IVA 2 (Moeda)", 6},
    {"ValIva2Md", "Valor do IVA 2 (Moeda)", 6},
    {"IncIva3Md", "Incidência do IVA 3 (Moeda)", 6},
    {"ValIva3Md", "Valor do IVA 3 (Moeda)", 6},
    {"IncIva4Md", "Incidência do IVA 4 (Moeda)", 6},
    {"ValIva4Md", "Valor do IVA 4 (Moeda)", 6},
    {"TotIliMd", "Total Ilíquido (Moeda)", 6},
    {"TotLiqMd", "Total da Mercadoria (Moeda)", 6},
    {"TotDescMd", "Total de Descontos (Moeda)", 6},
    {"TotIvaMd", "Total de IVA (Moeda)", 6},
    {"TotDocMd", "Total do Documento (Moeda)", 6},
    {"PVPLinhaDocMd", "Preço (Moeda)", 6},
    {"LiquidoLinhaDocMd", "Valor Líquido da Linha (Moeda)", 6},
    {"IliquidoLinhaDocMd", "Valor Ilíquido da Linha (Moeda)", 6},
    {"TotIvaLinhaDocMd", "Total de IVA da Linha (Moeda)", 6},
    {"TotDescLinhaDocMd", "Total de Descontos da Linha (Moeda)", 6},
    {"CodMoeda", "Código da Moeda", 200},
    {"DescMoeda", "Moeda", 200},
    {"CambioDocumento", "Câmbio", 6},
    {"CodTipoDoc", "--------", 200},
    {"DesTipoDoc", "--------", 200},
    {"DescEmiDoc", "--------", 200},
    {"DescFimDoc", "--------", 200},
    {"TipoDoc", "--------", 2},
    {"CtrIdDocumento", "--------", 3},
    {"CCustoDocumento", "--------", 200},
    {"TipoDestDocumento", "--------", 2},
    {"TipoCalUniLinhaDoc", "--------", 2},
    {"DataFimDocumento", "--------", 200},
    {"TipoPvpDocumento", "--------", 2},
    {"TipoDescDocumento", "--------", 2},
    {"JaProcDoc", "--------", 2},
    {"PodeProcDoc", "--------", 2},
    {"ProcDoc", "--------", 2},
    {"NumOrdProc", "--------", 3},
    {"IdTipoDocProc", "--------", 3},
    {"NumLinhaDoc", "--------", 3},
    {"IdCor", "--------", 3},
    {"IdTamanho", "--------", 3},
    {"NumProduto", "--------", 3},
    {"ParcialProc", "--------", 2},
    {"ControloUser", "--------", 200},
    {"CustosAdicLinhaDoc", "--------", 6},
    {"ProcLinhaDoc", "--------", 2},
    {"StatusLinhaDoc", "--------", 2},
    {"PVPRefLinhaDoc", "--------", 6},
    {"DtLimiteEncLinhaDoc", "--------", 200},
    {"DtFimEncLinhaDoc", "--------", 200},
    {"DimYLinhaDoc", "--------", 2},
    {"DimZLinhaDoc", "--------", 2},
    {"LinProcOrigem", "--------", 3},
    {"CodProduto", "--------", 200},
};

} // namespace

cls2004EditCampos::cls2004EditCampos() {
  LoadCampos(0);
}

void cls2004EditCampos::LoadCampos(const int &tipo) {
  m_linhas.clear();
  m_linhas.reserve(151);
  m_linhas.append({QString(), QStringLiteral("------"), 0});
  if (tipo == 0)
    for (const Fixa &f : kVendas)
      m_linhas.append({QString::fromLatin1(f.nome), QString::fromUtf8(f.desc), f.tipo});
  m_linhas.squeeze();
}

QString cls2004EditCampos::CampoDesc(int n) const {
  return n >= 0 && n < m_linhas.size() ? m_linhas[n].desc : QString();
}

QString cls2004EditCampos::CampoNome(int n) const {
  return n >= 0 && n < m_linhas.size() ? m_linhas[n].nome : QString();
}

QString cls2004EditCampos::CampoTipo(int n) const {
  return QString::number(n >= 0 && n < m_linhas.size() ? m_linhas[n].tipo : 0);
}
