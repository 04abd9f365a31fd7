#include "frmTabRendimento.h"

#include "TiposRendimento.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "shell/Cls2004Ano.h"
#include "shell/RecordWindow.h"
#include "shell/RegistoJanelas.h"
#include "shell/TabelaReferencia.h"

#include <QLineEdit>

namespace frmTabRendimento {

namespace {

QVector<GridColumn> colunasLista() {
  const QString nd = QStringLiteral("N/D");
  QVector<GridColumn> r{
      colunaGrelha(QStringLiteral("IdRend")),
      colunaGrelha(QStringLiteral("CodRend"), QStringLiteral("Código"), 1000,
                   QStringLiteral("Código do Tipo de Rendimento"), QStringLiteral("Código: ")),
      colunaGrelha(QStringLiteral("DescRend"), QStringLiteral("Designação"), 4600,
                   QStringLiteral("Designação do Tipo de Rendimento"), QStringLiteral("Designação: "), nd),
      colunaGrelha(QStringLiteral("ObsRend"), QStringLiteral("Obsevações"), 5500,
                   QStringLiteral("Observações do Tipo de Rendimento"), QStringLiteral("Designação: "), nd),
      colunaGrelha(QStringLiteral("VerRend"), QStringLiteral("Versão"), 500,
                   QStringLiteral("Versão do Tipo de rendimento"), QStringLiteral("Versão: "), nd),
      colunaGrelha(QStringLiteral("Registo"), QStringLiteral("Registo"), 950, QStringLiteral("Data de Registo"),
                   QStringLiteral("Registo: ")),
      colunaGrelha(QStringLiteral("ControloUser"), QStringLiteral("Utilizador"), 950,
                   QStringLiteral("Utilizador que realizou a última alteração"), QStringLiteral("Utilizador: ")),
      colunaGrelha(QStringLiteral("ControloData"), QStringLiteral("Última Alteração"), 1300,
                   QStringLiteral("Data da última alteração"), QStringLiteral("Última Alteração: "))};
  for (int i = 0; i < r.size(); ++i)
    r[i].position = i;
  // Shown by default: the code, the notes and the creation date.
  for (int i : {2, 4, 6, 7})
    r[i].visible = false;
  r[5].valueType = r[7].valueType = GridValueType::Date;
  return r;
}

int anoDeTrabalho() {
  const int ano = Cls2004Ano::atual().Ano().toInt();
  return ano > 0 ? ano : Sessao::atual().DataTrabalho.year();
}

// Before the list is read: the income types of Portaria 15-A/2014 in 2014 and
// the year's own income type A82, when missing. A failure is told and the
// window opens without them.
void preparaJanela(RecordWindow &w) {
  w.setObjectName(QString::fromLatin1(Classe));
  if (auto *versao = w.Campo<QLineEdit>(QStringLiteral("VerTxt_1")))
    versao->setReadOnly(true);
  if (DbConnection *cn = w.Ligacao()) {
    QString erro;
    if (!TiposRendimento::Portaria15A2014(*cn, anoDeTrabalho(), erro))
      CV2004RotinasBase::Mensagem(erro, QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 2, 0, &w);
    erro.clear();
    if (!TiposRendimento::CriaTipoRendimentoA82(*cn, anoDeTrabalho(), erro))
      CV2004RotinasBase::MostraErro(erro);
  }
}

} // namespace

RecordWindowConfig Configuracao() {
  TiposRendimento::registerSchema();
  DefinicaoTabelaReferencia d;
  d.tabela = QStringLiteral("TipoRendimento");
  d.colunaId = QStringLiteral("IdRend");
  d.colunaCodigo = QStringLiteral("CodRend");
  d.colunaNome = QStringLiteral("DescRend");
  d.titulo = QStringLiteral("Tipos de Rendimento");
  d.tituloLista = QStringLiteral("Lista Tipos de Rendimento");
  d.formVistas = 5675;
  d.direito = DireitoTabelas;
  d.ligacao = Sessao::atual().LigacaoAno;
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  c.larguraMinima = 9660;
  c.alturaMinima = 6990;
  c.colunasLista = colunasLista();
  const QString geral = TabelaReferencia::PastaGeral();
  c.ficha.texto(2, "ObsRend", " Observações:", geral, 0, 0, 3);
  // The version of the official list the row was read from: shown, never written.
  c.ficha.poe(CampoFicha::Tipo::Texto, QStringLiteral("VerTxt_1"), "", "Versão :", geral, 1);
  c.preparaJanela = TabelaReferencia::Encadeia(c.preparaJanela, std::function<void(RecordWindow &)>(preparaJanela));
  c.carregaFicha = TabelaReferencia::Encadeia(
      c.carregaFicha, std::function<void(RecordWindow &, const QSqlRecord &)>([](RecordWindow &w, const QSqlRecord &l) {
        w.Campo<QLineEdit>(QStringLiteral("VerTxt_1"))->setText(l.value(QStringLiteral("VerRend")).toString());
      }));
  c.limpaFicha = TabelaReferencia::Encadeia(
      c.limpaFicha, std::function<void(RecordWindow &, const QString &)>([](RecordWindow &w, const QString &) {
        w.Campo<QLineEdit>(QStringLiteral("VerTxt_1"))->clear();
      }));
  c.podeEliminar = TiposRendimento::PodeEliminar;
  return c;
}

RecordWindow *Cria(QWidget *pai) {
  return new RecordWindow(Configuracao(), pai);
}

void Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe), [](QWidget *pai) -> QWidget * { return Cria(pai); });
}

} // namespace frmTabRendimento
