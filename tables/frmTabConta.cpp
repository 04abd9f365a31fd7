#include "frmTabConta.h"

#include "BancosSchema.h"
#include "core/Sessao.h"
#include "forms/RecordStore.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "frmTabEstrutura.h"

#include "platform/db/DbConnection.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QSqlQuery>

namespace frmTabConta {

namespace {

// The account's own uses, asked in this order, each refused with its own
// text: employees paid from it by transfer, slips paid from it, transfer
// batches paid from it. Any other row that holds the account (a meal-card
// account, a reclassified slip, an employee not paid by transfer) keeps it as
// it is, and the account may be deleted.
bool EmUso(DbConnection &cn, const QString &codigo, QString &motivo) {
  static const struct {
    const char *tabela, *ligacao, *texto;
  } usos[] = {{"Funcionario", "R.IdContaB = B.IdConta AND ABS(R.TransfBancoPessoa) = 1",
               "Existem funcionários c/ Pag. associado a esta conta."},
              {"Recibos", "R.IdContaB = B.IdConta", "Existem Recibos c/ Pag. associado a esta conta."},
              {"ExportMaster", "R.ContaExport = B.IdConta", "Existem Ficheiros c/ Pag. associado a esta conta."}};
  for (const auto &u : usos) {
    const QString tabela = QString::fromLatin1(u.tabela);
    if (!cn.tableExists(tabela))
      continue;
    QSqlQuery q;
    if (!cn.query(q,
                  QStringLiteral("SELECT CASE WHEN EXISTS (SELECT 1 FROM %1 AS R INNER JOIN Conta AS B ON %2 "
                                 "WHERE B.CodConta = ?) THEN 1 ELSE 0 END")
                      .arg(tabela, QString::fromLatin1(u.ligacao)),
                  {codigo}) ||
        !q.next()) {
      motivo = QStringLiteral("Falha ao Verificar autorização de eliminação.\r\n(") + cn.lastError() + QLatin1Char(')');
      return false;
    }
    if (q.value(0).toInt() != 0) {
      motivo = QString::fromUtf8(u.texto);
      return false;
    }
  }
  return true;
}

// A look-up's code in a read-only part of its own, `largura` twips wide, before the look-up.
void ParteDoCodigo(QComboBox *escolha, int largura) {
  auto *grelha = escolha ? qobject_cast<QGridLayout *>(escolha->parentWidget()->layout()) : nullptr;
  const int onde = grelha ? grelha->indexOf(escolha) : -1;
  if (onde < 0)
    return;
  int linha = 0, coluna = 0, linhas = 1, colunas = 1;
  grelha->getItemPosition(onde, &linha, &coluna, &linhas, &colunas);
  grelha->removeWidget(escolha);
  auto *junto = new QWidget(escolha->parentWidget());
  auto *fila = new QHBoxLayout(junto);
  fila->setContentsMargins(0, 0, 0, 0);
  fila->setSpacing(0);
  auto *codigo = new QLineEdit(junto);
  codigo->setObjectName(escolha->objectName() + QStringLiteral("_Codigo"));
  codigo->setReadOnly(true);
  codigo->setFocusPolicy(Qt::NoFocus);
  codigo->setFixedWidth(largura / 15);
  fila->addWidget(codigo);
  fila->addWidget(escolha, 1);
  grelha->addWidget(junto, linha, coluna, linhas, colunas);
  const auto mostra = [escolha, codigo] {
    codigo->setText(escolha->currentData(PesquisaCampo::PapelCodigo).toString().trimmed());
  };
  QObject::connect(escolha, &QComboBox::currentIndexChanged, codigo, mostra);
  mostra();
}

} // namespace

QStringList Ficheiros() {
  return {QStringLiteral("Standard PS2"), QStringLiteral("CGD - PS2"), QStringLiteral("BCP - PS2"),
          QStringLiteral("SEPA - txt")};
}

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia d;
  d.tabela = QStringLiteral("Conta");
  d.titulo = QStringLiteral("Contas Bancárias");
  d.tituloLista = QStringLiteral("Lista das Contas Bancárias");
  d.descricaoCodigo = QStringLiteral("Código da Conta");
  d.descricaoNome = QStringLiteral("Designação da Conta");
  d.semNome = QStringLiteral("N/ Definida");
  d.formVistas = 1215;
  d.direito = DireitoContas;
  d.ligacao = Sessao::atual().LigacaoAno;
  d.janelaPadrao = true;
  // The extra fields are the user screen stored under -1, as in every table window.
  d.ecraCamposExtra = -1;
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  // Enter anywhere moves on as Tab: on the list it opens no card, on a button it presses nothing.
  c.comp.enterAbreLinha = false;
  c.comp.enterEmTudo = true;
  // The code change looks the new code up among all the records: the card's own code, left in the box, is
  // refused as taken.
  c.comp.codigoProprioRecusado = true;
  c.textos.tipoRecusaEliminar = 1; // the in-use refusal is an information notice
  TabelaReferencia::FalhasContagem(c);
  c.tituloFicha = QStringLiteral("Ficha da Conta Bancária");
  // Escape in the employees' list hands the focus to the card's buttons.
  c.comp.escapeDetalheBotoes = true;
  c.larguraMinima = 9210;
  c.alturaMinima = 6765;
  c.colunaPesquisa = c.colunaNome;

  FichaDeclarada &f = c.ficha;
  const QString geral = d.pastaPrincipal;
  const QString nd = QStringLiteral("N/ Definido");
  // The bank, then NIB, IBAN and SWIFT on one row, then the file and the operation code; each box as wide
  // as the card gives it (twips).
  auto escolhaBanco = f.pesquisa(QStringLiteral("IdBancoConta"), QStringLiteral(" Banco"),
                                 PesquisaCampo{QStringLiteral("Banco"), QStringLiteral("IdBanco"),
                                               QStringLiteral("CodBanco"), QStringLiteral("DescBanco")},
                                 em(geral, 0, 0, 3))
                          .nome(QStringLiteral("EcrCombo_1"));
  const Controlo<QComboBox> bancoEscolhido = escolhaBanco;
  PesquisaCampo &banco = escolhaBanco.pesquisa();
  // The bank's code stands in a part of its own (1500 twips) before its designation.
  banco.texto = PesquisaCampo::Texto::SoDescricao;
  c.fichaFeita += [bancoEscolhido](RecordWindow &w) { ParteDoCodigo(bancoEscolhido.em(w), 1500); };
  banco
      .colunaNaLista(QStringLiteral("CodBanco"), QStringLiteral("Banco"), 1000, QStringLiteral("Código da Banco"),
                     QStringLiteral("Banco: "))
      .visible = false;
  banco
      .colunaNaLista(QStringLiteral("DescBanco"), QStringLiteral("Designação do banco"), 4600,
                     QStringLiteral("Designação da Banco"), QStringLiteral("Desig.Banco: "),
                     QStringLiteral("N/ Definida"))
      .visible = false;
  f.texto(QStringLiteral("NIBConta"), QStringLiteral(" NIB"), em(geral, 1))
      .nome(QStringLiteral("EcrTxt_3"))
      .larguraNaFicha(2775)
      .naLista(QStringLiteral("NIB"), 4600, QStringLiteral("NIB da Conta"), QStringLiteral("NIB: "), nd);
  f.texto(QStringLiteral("IBANConta"), QStringLiteral(" IBAN"), em(geral, 1, 1))
      .nome(QStringLiteral("EcrTxt_4"))
      .larguraNaFicha(2775)
      .naListaOculta(QStringLiteral("IBAN"), 1300, QStringLiteral("IBAN da Conta"), QStringLiteral("IBAN"));
  f.texto(QStringLiteral("SwiftConta"), QStringLiteral(" Cod. SWIFT"), em(geral, 1, 2))
      .nome(QStringLiteral("EcrTxt_5"))
      .larguraNaFicha(1515)
      .largura(8)
      .naListaOculta(QStringLiteral("SIC SWIFT"), 1300, QStringLiteral("SIC SWIFT da Conta"), QStringLiteral("SWIFT"));
  f.lista(QStringLiteral("TpFileConta"), QStringLiteral(" Ficheiro (PS2)"), Ficheiros(), em(geral, 2))
      .nome(QStringLiteral("EcrList_1"))
      .larguraNaFicha(2925)
      .valorNovo(0)
      .naListaOculta(QStringLiteral("Tipo Exportação"), 2000, QStringLiteral("Tipo Ficheiro para Trf.Bancárias"),
                     QStringLiteral("Exportação: "), nd);
  f.texto(QStringLiteral("CodMovConta"), QStringLiteral(" Codigo da  Operação "), em(geral, 2, 1))
      .nome(QStringLiteral("EcrTxt_2"))
      .larguraNaFicha(1185)
      .naLista(QStringLiteral("Cód.Mov."), 4600, QStringLiteral("Código Movimento para Ficheiro"),
               QStringLiteral("Cód.Mov: "), nd);
  c.colunaLista(QStringLiteral("ContaPOC"), QStringLiteral("ContaPOC"), 1500).visible = false;
  // The list: code, designation, NIB and operation code shown, then (hidden)
  // the file, the bank, the stamps (the creation date shown), IBAN and SWIFT.
  frmTabEstrutura::OrdemLista(c, {c.colunaId, c.colunaCodigo, c.colunaNome, QStringLiteral("NIBConta"),
                                  QStringLiteral("CodMovConta"), QStringLiteral("TpFileConta"),
                                  QStringLiteral("CodBanco"), QStringLiteral("DescBanco"), QStringLiteral("Registo"),
                                  QStringLiteral("ControloUser"), QStringLiteral("ControloData"),
                                  QStringLiteral("IBANConta"), QStringLiteral("SwiftConta")});
  // The card takes a code of ten characters (its column holds twenty).
  c.preparaJanela += [](RecordWindow &w) {
    if (QLineEdit *codigo = w.Codigo())
      codigo->setMaxLength(10);
  };

  c.ficha.pastas << QStringLiteral("Funcionários");
  // The employees paid from the account by transfer (a flag of -1 is not listed, though it holds the delete).
  DetalheFicha pagos = TabelaReferencia::Funcionarios(QStringLiteral("IdContaB"), 1216, QStringLiteral("Funcionários"));
  pagos.condicao += QStringLiteral(" AND F.TransfBancoPessoa = 1");
  c.detalhes << pagos;

  // NIB, IBAN, SWIFT and operation code are stored as typed: the transfers and
  // their files refuse an account whose numbers they cannot use.
  c.podeEliminar = EmUso;
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTabConta
