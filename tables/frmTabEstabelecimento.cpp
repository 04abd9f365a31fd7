#include "frmTabEstabelecimento.h"

#include "frmTabEstrutura.h"
#include "platform/db/DbConnection.h"
#include "shell/RecordWindow.h"
#include "shell/RegistoJanelas.h"
#include "shell/TabelaReferencia.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSqlQuery>

namespace frmTabEstabelecimento {

RecordWindowConfig Configuracao() {
  frmTabEstrutura::Janela j;
  j.tabela = QStringLiteral("Estabelecimento");
  j.colunaId = QStringLiteral("IdEstabelecimento");
  j.colunaCodigo = QStringLiteral("CodEstabelecimento");
  j.colunaNome = QStringLiteral("DescEstabelecimento");
  j.titulo = QStringLiteral("Estabelecimentos");
  j.tituloFicha = QStringLiteral("Ficha de Estabelecimento");
  j.tituloLista = QStringLiteral("Lista de Estabelecimentos");
  j.descricaoCodigo = QStringLiteral("Código do Estabelecimento");
  j.descricaoNome = QStringLiteral("Designação do Estabelecimento");
  j.vistasLista = 9000;
  j.vistasDetalhe = 9001;
  j.direito = DireitoEstabelecimentos;
  j.largura = 9450;
  j.altura = 6850;
  j.referidoPor = {{QStringLiteral("Funcionario"), QStringLiteral("IdEstabelecimento")},
                   {QStringLiteral("Recibos"), QStringLiteral("IdEstabelecimento")}};
  j.comGeral = true;
  RecordWindowConfig c = frmTabEstrutura::Configuracao(j);

  const QString geral = TabelaReferencia::PastaGeral();
  const QString social = QStringLiteral("Q.Pessoal/S.Social");
  FichaDeclarada &f = c.ficha;
  f.pastas.insert(1, social);
  // The address, telephones and contacts fill more than the window's least height: the page scrolls.
  f.paginasComScroll = true;
  f.quadro(QStringLiteral("FrTab_0"), geral, 0, QStringLiteral("Morada"));
  const QString morada = QStringLiteral("FrTab_0");
  f.texto("MoraEstabelecimento", QString(), noQuadro(morada, 0, 0, 3))
      .nome("EcrTxt_18")
      .naLista("Morada", 3000, "Morada do Estabelecimento", "Morada: ");
  f.texto("LocaEstabelecimento", QString(), noQuadro(morada, 1, 0, 3))
      .nome("EcrTxt_2")
      .naLista("Localidade", 1500, "Localidade do Estabelecimento", "Localidade: ");
  f.texto("CPostEstabelecimento", QString(), noQuadro(morada, 2, 0))
      .nome("EcrTxt_3")
      .naLista("Cód.Postal", 900, "Código Postal", "Cód.Postal: ");
  f.texto("LPostalEstabelecimento", QString(), noQuadro(morada, 2, 1))
      .nome("EcrTxt_12")
      .naLista("Loc.Postal", 1500, "Localidade Postal", "Loc.Postal: ");
  f.texto("EMailContacto1Estab", " E-Mail", noQuadro(morada, 3, 0, 3)).nome("EcrTxt_9");
  f.quadro(QStringLiteral("FrTab_1"), geral, 1, QStringLiteral("Telefones :"));
  f.texto("Telefone1Estab", "Telefone 1 :", noQuadro(QStringLiteral("FrTab_1"), 0, 0))
      .nome("EcrTxt_4")
      .naLista("Telefone", 1000, "Telefone 1", "Telefone: ");
  f.texto("Telefone2Estab", "Telefone 2 :", noQuadro(QStringLiteral("FrTab_1"), 0, 1))
      .nome("EcrTxt_5")
      .naLista("Telefone 2", 1000, "Telefone 2", "Telefone 2: ");
  f.texto("FaxEstab", "Fax :", noQuadro(QStringLiteral("FrTab_1"), 0, 2))
      .nome("EcrTxt_6")
      .naLista("Fax", 1000, "Fax", "Fax: ");
  f.quadro(QStringLiteral("FrTab_2"), geral, 2, QStringLiteral(" Contactos"));
  f.texto("Contacto1Estab", " Nome", noQuadro(QStringLiteral("FrTab_2"), 0, 0)).nome("EcrTxt_7");
  f.texto("Cargo1ContactoEstab", " Cargo", noQuadro(QStringLiteral("FrTab_2"), 0, 1)).nome("EcrTxt_8");
  f.texto("Contacto2Estab", " Nome", noQuadro(QStringLiteral("FrTab_2"), 1, 0)).nome("EcrTxt_10");
  f.texto("Cargo2ContactoEstab", " Cargo", noQuadro(QStringLiteral("FrTab_2"), 1, 1)).nome("EcrTxt_11");

  f.quadro(QStringLiteral("FrSS"), social, 0, QStringLiteral(" Segurânça Social"));
  const Controlo<QLineEdit> nss =
      f.texto("NSSEstabelecimento", " Código do Estabelecimento ", noQuadro(QStringLiteral("FrSS"), 0))
          .nome("EcrTxt_17");
  f.texto("ISSEstabelecimento", " Centro Regional  ", noQuadro(QStringLiteral("FrSS"), 1)).nome("EcrTxt_16");
  f.quadro(QStringLiteral("FrRU"), social, 1, QStringLiteral(" Relatório Único / Quadro de Pessoal"));
  f.inteiro("IdRUEstabelecimento", " ID R.Único", noQuadro(QStringLiteral("FrRU"), 0)).nome("EcrValor_1");
  const Controlo<QComboBox> freguesia =
      f.lista("IdFreg", " Freguesia", {QString()}, noQuadro(QStringLiteral("FrRU"), 1, 0, 3))
          .consulta("SELECT IdFreg, CodFreg || ' - ' || DescFreg FROM Freguesia ORDER BY CodFreg")
          .nome("EcrCVCombo_2");
  const Controlo<QLineEdit> distrito =
      f.texto("DistritoEstabelecimento", " Distrito :", noQuadro(QStringLiteral("FrRU"), 2)).nome("EcrTxt_13");
  const Controlo<QLineEdit> concelho =
      f.texto("ConcelhoEstabelecimento", " Concelho :", noQuadro(QStringLiteral("FrRU"), 3)).nome("EcrTxt_14");
  f.lista("CAEEstabelecimento", " CAE ", {QString()}, noQuadro(QStringLiteral("FrRU"), 4, 0))
      .consulta("SELECT CodCAE, CodCAE || ' - ' || DescCAE FROM TabCAE ORDER BY CodCAE")
      .nome("EcrCVCombo_1");
  f.texto("NCTREstabelecimento", " NIF", noQuadro(QStringLiteral("FrRU"), 4, 1)).nome("EcrTxt_15");

  c.colunaLista(QStringLiteral("CAEEstabelecimento"), QStringLiteral("CAE"), 700,
                QStringLiteral("CAE do Estabelecimento"), QStringLiteral("CAE: "));
  // The Segurança Social code is four characters on the card, nine in the table.
  c.preparaJanela += [nss](RecordWindow &w) {
    if (QLineEdit *e = nss.em(w))
      e->setMaxLength(4);
  };
  // A parish chosen by the user gives its district and municipality; a
  // stored establishment is shown with its own (the hook runs only on the
  // user's changes, never while a record is put on the card).
  c.campoAlterado += [freguesia, distrito, concelho](RecordWindow &w, QWidget *campo) {
    QComboBox *l = freguesia.em(w);
    if (!l || campo != l || !w.Ligacao())
      return;
    const int id = l->currentData().toInt();
    if (id <= 0)
      return;
    QSqlQuery q;
    if (!w.Ligacao()->query(q, QStringLiteral("SELECT DistritoFreg, ConcelhoFreg FROM Freguesia WHERE IdFreg = ?"),
                            {id}) ||
        !q.next())
      return;
    distrito.em(w)->setText(q.value(0).toString().trimmed());
    concelho.em(w)->setText(q.value(1).toString().trimmed());
  };
  frmTabEstrutura::ZeroSemEscolha(c, {QStringLiteral("IdFreg"), QStringLiteral("IdRUEstabelecimento")});
  // No CAE chosen: the empty code (not none, nor a number in the text column).
  c.dadosFicha += [](RecordWindow &, RegistoDados &r) {
    const QVariant cae = r.valor(QStringLiteral("CAEEstabelecimento"));
    if (cae.isNull() || cae.typeId() == QMetaType::Int)
      r.poe(QStringLiteral("CAEEstabelecimento"), QStringLiteral(""));
  };
  return c;
}

void Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe),
                          [](QWidget *pai) -> QWidget * { return RecordWindow::Cria(Configuracao(), pai); });
}

} // namespace frmTabEstabelecimento
