#include "frmTabClasseRem.h"

#include "BancosSchema.h"
#include "RegistoEmUso.h"
#include "core/Sessao.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "frmTabEstrutura.h"
#include "frmTabPadrao.h"

#include <QSqlRecord>

namespace frmTabClasseRem {

DetalheFicha Remuneracoes(const QString &coluna, int formVistas) {
  DetalheFicha d;
  d.nome = QStringLiteral("GridEX1");
  d.pasta = QStringLiteral("Remunerações");
  d.quadro = QStringLiteral("FrDetalhes");
  d.legenda = QStringLiteral("Lista de Remunerações");
  d.nomeVistas = QStringLiteral("cbViewsLST");
  d.formVistas = formVistas;
  d.sql = QStringLiteral("SELECT CodRem, DescCodRem, SSEGS, TipoCodRem FROM CodRemuneracoes AS F");
  d.condicao = QStringLiteral("F.%1 = ?").arg(coluna);
  GridColumn codigo = colunaGrelha(QStringLiteral("CodRem"), QStringLiteral("Código"), 950,
                                   QStringLiteral("Códiog da Remuneração"), QStringLiteral("Código: "));
  codigo.headerAlignment = codigo.textAlignment = GridAlignment::Centre;
  GridColumn ss = colunaGrelha(QStringLiteral("SSEGS"), QStringLiteral("S.Social"), 1200,
                               QStringLiteral("Descontos para Seg.Social (S/N)"), QStringLiteral("Descontos: "));
  ss.valueType = GridValueType::Integer;
  const char *incidencias[] = {"Isenta", "Sujeita", "100%Trab+50%Emp", "100%Trab+0%Emp"};
  for (int i = 0; i < 4; ++i)
    ss.valueList.add(i, QString::fromLatin1(incidencias[i]));
  GridColumn tipo = colunaGrelha(QStringLiteral("TipoCodRem"), QStringLiteral("Tipo"), 1000,
                                 QStringLiteral("Remuneração ->Abono ou Desconto"), QStringLiteral("Tipo: "));
  tipo.valueType = GridValueType::Integer;
  tipo.valueList.add(0, QStringLiteral("Abono"));
  tipo.valueList.add(1, QStringLiteral("Desconto"));
  d.colunas = {codigo,
               colunaGrelha(QStringLiteral("DescCodRem"), QStringLiteral("Designação"), 3500,
                            QStringLiteral("Designação da Remuneração"), QStringLiteral("Designação: ")),
               ss, tipo};
  d.soEmConsulta = false;
  d.lerAoMostrar = true;
  d.falhaLeitura = QStringLiteral("FALHA AO PREPARAR LISTA DE DETALHES");
  return d;
}

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia d;
  d.tabela = QStringLiteral("ClasseRem");
  d.titulo = QStringLiteral("Grupos de Remunerações");
  d.tituloLista = QStringLiteral("Lista dos Grupos de Remunerações");
  d.descricaoCodigo = QStringLiteral("Código do Grupo de Remunerações");
  d.descricaoNome = QStringLiteral("Designaçao do Grupo de Remunerações");
  d.semNome = QStringLiteral("N/ Definida");
  d.formVistas = 8013;
  d.direito = DireitoGrupos;
  d.ligacao = Sessao::atual().LigacaoAno;
  d.janelaPadrao = true;
  // A new card's two dates in the system's short date form; the strip under the record's information tells a
  // new card from a stored record by its colours.
  d.carimbosNovoDataSistema = d.rotuloInfoReg = true;
  // The extra fields are the user screen stored under -1, as in every table window.
  d.ecraCamposExtra = -1;
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  // A stored position no item of a list has is told as that list is read, the fill going on after it.
  c.textos.avisaValorInvalidoAoLer = true;
  // A code found on the card that the list does not hold puts the list on its first row.
  c.comp.codigoForaDaListaNoPrimeiro = true;
  // Every Enter moves the focus on as Tab, on the list too, whatever control has it and with any modifier.
  c.comp.enterAbreLinha = false;
  c.comp.enterEmTudo = true;
  // The code change looks the new code up among all the records: the card's own code, left in the box, is
  // refused as taken.
  c.comp.codigoProprioRecusado = true;
  c.tituloFicha = QStringLiteral("Ficha do Grupo de Remunerações");
  c.larguraMinima = 9210;
  c.alturaMinima = 6765;
  c.colunaPesquisa = c.colunaNome;

  FichaDeclarada &f = c.ficha;
  f.texto(QStringLiteral("TituClasseRem"), QStringLiteral(" Abrev.:"), em(d.pastaPrincipal, 0))
      .nome(QStringLiteral("EcrTxt_3"))
      .naLista(QStringLiteral("Titulo"), 1000, QStringLiteral("Titulo do Grupo p/ Impressão"),
               QStringLiteral("Titulo: "));
  // Two lines high, thirty characters.
  f.notas(QStringLiteral("ObsClasseRem"), QStringLiteral(" Obs.:"), em(d.pastaPrincipal, 1, 0, 3))
      .nome(QStringLiteral("EcrTxt_2"))
      .largura(30)
      .naLista(QStringLiteral("Obs."), 4600, QStringLiteral("Obs. Sobre Grupo de Remunerações"),
               QStringLiteral("Obs: "), QStringLiteral("N/ Definido"));
  // The accounting integrations' accounts: offered by the list's column dialog, never on the card.
  for (const char *ctb : {"CTB1ClasseRem", "CTB2ClasseRem"})
    c.colunaLista(QString::fromLatin1(ctb), QString::fromLatin1(ctb), 1500).visible = false;
  // The list: code, title, designation, observations, then the stamps.
  frmTabEstrutura::OrdemLista(
      c, {c.colunaId, c.colunaCodigo, QStringLiteral("TituClasseRem"), c.colunaNome, QStringLiteral("ObsClasseRem")});
  f.pastas << QStringLiteral("Remunerações");
  c.detalhes << Remuneracoes(c.colunaId, 8014);
  // A card holding no stored group lists the pay codes of the group 0 (the card a delete left blank); a new
  // group being typed, none.
  DetalheFicha &remuneracoes = c.detalhes.last();
  remuneracoes.ligacaoNaNova = true;
  remuneracoes.valorLigacao = [id = c.colunaId](RecordWindow &w, const QSqlRecord &linha) -> QVariant {
    const QVariant v = linha.value(id);
    if (v.isValid() && !v.isNull())
      return v;
    return qint64(w.RegistoNovo() ? -1 : 0);
  };
  frmTabPadrao::ItemPasta(c, QStringLiteral("ANEXO"), QStringLiteral("Remunerações"));
  c.podeEliminar = RegistoEmUso::Referido(d.tabela, c.colunaId, c.colunaCodigo,
                                          {{QStringLiteral("CodRemuneracoes"), QStringLiteral("IdClasseRem")}});
  // An in-use check that cannot be read fails the delete (the error dialog, logged), as any unexpected failure.
  c.emUsoFalhaComoErro = true;
  TabelaReferencia::TextosTabela(c);
  // A save reads the list again for a new record; an update leaves it as read.
  c.comp.listaSoAposNovo = true;
  TabelaReferencia::IdPeloCodigo(c);
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTabClasseRem
