#include "frmTabCRSS.h"

#include "SegSocialSchema.h"
#include "SegurancaSocial.h"
#include "core/Sessao.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "frmTabelaAno.h"

#include <QLineEdit>

namespace frmTabCRSS {

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia d;
  d.tabela = QStringLiteral("CRSS");
  d.titulo = QStringLiteral("Sistema de Protecção Social");
  d.tituloLista = QStringLiteral("Lista dos Zeruvido de Protecção Social");
  d.descricaoCodigo = QStringLiteral("Código do C.R. Segurança Social");
  d.descricaoNome = QStringLiteral("Designação do C.R.Segurança Social");
  d.formVistas = 5575;
  d.direito = DireitoSistemas;
  d.ligacao = Sessao::atual().LigacaoAno;
  d.janelaPadrao = true;
  // A blank card's two dates in the system's short date form, and the band that tells it from a stored record.
  d.carimbosNovoDataSistema = d.rotuloInfoReg = true;
  // The first tab is the card itself: the card group offers "Geral" only beside extra fields.
  d.geralSoComCamposExtra = true;
  // The extra fields are the user screen stored under -1, as in every table window.
  d.ecraCamposExtra = -1;
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  c.larguraMinima = 9660;
  c.alturaMinima = 6990;

  // NumCRSS, CTB1CRSS and CTB2CRSS have no field: a save leaves them as they are.
  FichaDeclarada &f = c.ficha;
  const Controlo<QLineEdit> nif =
      f.texto(QStringLiteral("NifCRSS"), QStringLiteral(" NIF (para declaração mensal de remunerações )"),
              em(d.pastaPrincipal, 0))
          .nome(QStringLiteral("EcrTxt_1"));
  f.notas(QStringLiteral("ObsCRSS"), QStringLiteral(" Observações:"), em(d.pastaPrincipal, 1, 0, 3))
      .nome(QStringLiteral("EcrTxt_2"));
  // Offered by the list's column dialog only.
  for (const char *oculta : {"NifCRSS", "ObsCRSS", "NumCRSS", "CTB1CRSS", "CTB2CRSS"})
    c.colunaLista(QString::fromLatin1(oculta), QString::fromLatin1(oculta), 1200).visible = false;
  f.pastas << QStringLiteral("Funcionários");
  c.detalhes << TabelaReferencia::Funcionarios(c.colunaId, 5576, QStringLiteral("Funcionários"));
  frmTabelaAno::ComoTabelaDaSegSocial(c);
  c.preparaJanela += [nif](RecordWindow &w) {
    if (QLineEdit *caixa = nif.em(w))
      caixa->setMaxLength(LarguraNif);
  };
  c.podeEliminar = frmTabelaAno::EmUsoPelaChave(
      c, SegurancaSocial::EmUso(d.tabela, c.colunaId, c.colunaCodigo, SegurancaSocial::UsosSistema()),
      SegurancaSocial::Referencias(SegurancaSocial::UsosSistema()));
  // An in-use check that cannot be read fails the delete (the error dialog, logged), as any unexpected failure.
  c.emUsoFalhaComoErro = true;
  TabelaReferencia::TextosTabela(c);
  // A save reads the list again for a new record; an update leaves it as read.
  c.comp.listaSoAposNovo = true;
  // A confirmed delete runs under the hourglass; a code the list does not hold puts it on its first row.
  c.comp.ampulhetaAoEliminar = true;
  c.comp.codigoForaDaListaNoPrimeiro = true;
  TabelaReferencia::IdPeloCodigo(c);
  frmTabelaAno::EliminaLimpaPelaChave(c, SegurancaSocial::Referencias(SegurancaSocial::UsosSistema()));
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTabCRSS
