#include "frmTabEstabelecimento.h"

#include "core/RotinasMensagem.h"
#include "forms/RecordWindow.h"
#include "frmTabEstrutura.h"
#include "platform/db/DbConnection.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFocusEvent>
#include <QLineEdit>
#include <QSqlQuery>

namespace frmTabEstabelecimento {

namespace {

// The parish's district and municipality on the card: "N/D" in both while
// the combo holds no parish (none chosen, or a stored id no parish has). A failure to read them is told and
// leaves the boxes not yet written as they were.
struct Freguesia {
  Controlo<QComboBox> combo;
  Controlo<QLineEdit> distrito, concelho;

  void pesquisa(RecordWindow &w) const {
    QLineEdit *d = distrito.em(w), *m = concelho.em(w);
    if (!d || !m)
      return;
    const qint64 id = combo.id(w);
    QSqlQuery q;
    if (id > 0 && w.Ligacao()) {
      if (!w.Ligacao()->query(q, QStringLiteral("SELECT DistritoFreg, ConcelhoFreg FROM Freguesia WHERE IdFreg = ?"),
                              {id})) {
        QString texto = QStringLiteral("FALHA AO PESQUISAR FREGUESIA");
        CV2004RotinasBase::MostraErro(texto, 0, 0, w.Ligacao()->lastError());
        return;
      }
      if (q.next()) {
        d->setText(q.value(0).toString().trimmed());
        m->setText(q.value(1).toString().trimmed());
        return;
      }
    }
    m->setText(QStringLiteral("N/D"));
    d->setText(QStringLiteral("N/D"));
  }
};

// Leaving the parish combo looks the parish up, whether or not it changed
// (not its list opening, nor another window taking the focus).
class SaidaFreguesia : public QObject {
public:
  SaidaFreguesia(RecordWindow &w, Freguesia f) : QObject(&w), m_w(w), m_f(f) {}

protected:
  bool eventFilter(QObject *obj, QEvent *e) override {
    if (e->type() == QEvent::FocusOut) {
      const Qt::FocusReason r = static_cast<QFocusEvent *>(e)->reason();
      auto *combo = qobject_cast<QComboBox *>(obj);
      QWidget *para = QApplication::focusWidget();
      const bool lista = combo && para && (para == combo->view() || combo->view()->isAncestorOf(para));
      if (r != Qt::PopupFocusReason && r != Qt::ActiveWindowFocusReason && !lista)
        m_f.pesquisa(m_w);
    }
    return QObject::eventFilter(obj, e);
  }

private:
  RecordWindow &m_w;
  Freguesia m_f;
};

} // namespace

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia d{.tabela = "Estabelecimento",
                              .titulo = "Estabelecimentos",
                              .tituloFicha = "Ficha de Estabelecimento",
                              .larguraMinima = 9450,
                              .alturaMinima = 6850,
                              .doRegisto = "do Estabelecimento",
                              .formVistas = 9000,
                              .direito = DireitoEstabelecimentos,
                              .vistasFuncionarios = 9001,
                              .referidoPor = {{"Funcionario", "IdEstabelecimento"}, {"Recibos", "IdEstabelecimento"}},
                              .descricaoRegisto = "Data de Registo do Estabelecimento"};
  RecordWindowConfig c = frmTabEstrutura::Configuracao(d);
  c.ecraCamposExtra = 2;
  c.codigoLista.width = 800;
  c.codigoLista.groupPrefix = QStringLiteral("Código : ");
  GridColumn &nome = TabelaReferencia::Designacao(c);
  nome.width = 2000;
  nome.noValueText = QStringLiteral("Designação N/ Definida");
  FichaDeclarada &f = c.ficha;
  const QString geral = TabelaReferencia::PastaGeral(), ss = "Q.Pessoal/S.Social";
  f.pastas.insert(1, ss);
  f.paginasComScroll = true; // the address, telephones and contacts fill more than the least height
  // A frame's rows of boxes: column, caption, control, box columns; list
  // column's caption, width, description, prefix and text of an empty cell.
  f.quadro("FrTab_0", geral, 0, "Morada",
           {{{"MoraEstabelecimento",
              "",
              "EcrTxt_18",
              3,
              {"Morada", 3200, "Morada do Estabelecimento", {}, "Morada N/ Definida"}}},
            {{"LocaEstabelecimento",
              "",
              "EcrTxt_2",
              3,
              {"Localidade", 2000, "Localidade do Estabelecimento", {}, "Localidade N/ Definida"}}},
            {{"CPostEstabelecimento",
              "",
              "EcrTxt_3",
              1,
              {"Código Postal", 2000, "Código Postal do Estabelecimento", {}, "Código Postal N/ Definido"}},
             {"LPostalEstabelecimento",
              "",
              "EcrTxt_12",
              1,
              {"Localidade do C.Postal", 2500, {}, {}, "Localidade do C.Postal N/ Definida"}}},
            {{"EMailContacto1Estab", " E-Mail", "EcrTxt_9", 3}}});
  f.quadro("FrTab_1", geral, 1, "Telefones :",
           {{{"Telefone1Estab",
              "Telefone 1 :",
              "EcrTxt_4",
              1,
              {"Telefone 1", 1500, "Telefone Geral", {}, "Telefone N/ Definida"}},
             {"Telefone2Estab",
              "Telefone 2 :",
              "EcrTxt_5",
              1,
              {"Telefone 2", 1500, "Outro Telefone", {}, "Telefone N/ Definida"}},
             {"FaxEstab", "Fax :", "EcrTxt_6", 1, {"Fax", 1500, "Fax do Estabelecimento", {}, "Fax N/ Definido"}}}});
  f.quadro("FrTab_2", geral, 2, " Contactos",
           {{{"Contacto1Estab", " Nome", "EcrTxt_7"}, {"Cargo1ContactoEstab", " Cargo", "EcrTxt_8"}},
            {{"Contacto2Estab", " Nome", "EcrTxt_10"}, {"Cargo2ContactoEstab", " Cargo", "EcrTxt_11"}}});
  const LugarQuadro fss = f.quadro("FrSS", ss, 0, " Segurânça Social");
  f.texto("NSSEstabelecimento", " Código do Estabelecimento ", fss(0)).nome("EcrTxt_17").largura(4);
  f.texto("ISSEstabelecimento", " Centro Regional  ", fss(1)).nome("EcrTxt_16");
  const LugarQuadro ru = f.quadro("FrRU", ss, 1, " Relatório Único / Quadro de Pessoal");
  f.inteiro("IdRUEstabelecimento", " ID R.Único", ru(0)).nome("EcrValor_1");
  // The parish, held by its id (hidden in the list); its district and
  // municipality when a record is shown and when the focus leaves it.
  PesquisaCampo freguesias{"Freguesia", "IdFreg", "CodFreg", "DescFreg"};
  freguesias.naLista = PesquisaCampo::NaLista::Guardado;
  Freguesia p;
  p.combo = f.pesquisa("IdFreg", " Freguesia", freguesias, ru(1, 0, 3)).nome("EcrCVCombo_2").naLista("", 0);
  p.distrito = f.texto("DistritoEstabelecimento", " Distrito :", ru(2)).nome("EcrTxt_13");
  p.concelho = f.texto("ConcelhoEstabelecimento", " Concelho :", ru(3)).nome("EcrTxt_14");
  c.carregaFicha += [p](RecordWindow &w, const QSqlRecord &) { p.pesquisa(w); };
  c.preparaJanela += [p](RecordWindow &w) {
    if (QComboBox *combo = p.combo.em(w))
      combo->installEventFilter(new SaidaFreguesia(w, p));
  };
  // The CAE is held as its code (a code not imported yet stays); none chosen is the empty code.
  const PesquisaCampo cae{"TabCAE", "CodCAE", "CodCAE", "DescCAE", {}, PesquisaCampo::NaLista::Guardado};
  f.pesquisa("CAEEstabelecimento", " CAE ", cae, ru(4))
      .nome("EcrCVCombo_1")
      .semEscolha("")
      .naLista("CAE", 1500, "CAE do Estabelecimento", "CAE do Estabelecimento: ", "CAE N/ Definido");
  f.texto("NCTREstabelecimento", " NIF", ru(4, 1)).nome("EcrTxt_15");
  frmTabEstrutura::OrdemLista(c, {"IdEstabelecimento", "IdFreg", "CodEstabelecimento", "DescEstabelecimento",
                                  "MoraEstabelecimento", "LocaEstabelecimento", "CPostEstabelecimento",
                                  "LPostalEstabelecimento", "Telefone1Estab", "Telefone2Estab", "FaxEstab",
                                  "CAEEstabelecimento", "Registo", "ControloUser", "ControloData"});
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTabEstabelecimento
