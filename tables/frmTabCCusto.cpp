#include "frmTabCCusto.h"

#include "forms/RecordWindow.h"
#include "forms/RecordWindowCampos.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "frmTabEstrutura.h"
#include "frmTabelaAno.h"

#include <QComboBox>
#include <QSqlRecord>

namespace frmTabCCusto {

namespace {

// Remuneration codes only (no discounts), by code; the first, empty, item names none (0).
const QString kRemuneracoes = QStringLiteral("SELECT IdCodRem, CodRem, DescCodRem FROM CodRemuneracoes "
                                             "WHERE TipoCodRem = 0 ORDER BY CodRem");

// The pay-code links: ten tied to the centre or allowed for it, three for holiday days.
QStringList ligacoesRemuneracao() {
  QStringList r;
  for (int i = 1; i <= 10; ++i)
    r << QStringLiteral("IdRemCC%1").arg(i);
  for (int i = 1; i <= 3; ++i)
    r << QStringLiteral("IdRemCCF%1").arg(i);
  return r;
}

// A slot whose stored link names no remuneration code of its list (a code
// deleted since, or a discount) is red; an empty slot or a code chosen is not.
void marca(QComboBox *b, bool invalido) {
  if (!b || b->property(PropriedadeInvalido).toBool() == invalido)
    return;
  b->setProperty(PropriedadeInvalido, invalido);
  b->setStyleSheet(invalido ? QStringLiteral("QComboBox { background-color: rgb(255, 0, 0); }") : QString());
}

// The rows that hold a cost centre's key: a centre they name stays.
QList<ReferenciaRegisto> referencias() {
  return {{QStringLiteral("Funcionario"), QStringLiteral("IdCCusto")},
          {QStringLiteral("Contrato"), QStringLiteral("IdCCusto")},
          {QStringLiteral("TipoFalta"), QStringLiteral("IdCCusto")},
          {QStringLiteral("Reclassificado"), QStringLiteral("IdCCusto")},
          {QStringLiteral("PremioLin"), QStringLiteral("IdCC")},
          {QStringLiteral("DiarioMov"), QStringLiteral("IdCCusto")},
          {QStringLiteral("Movimento"), QStringLiteral("IdCCusto")}};
}

} // namespace

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia j;
  j.janelaPadrao = true;
  j.rotuloInfoReg = true;
  j.tabela = QStringLiteral("CCusto");
  j.titulo = QStringLiteral("Centros de Custo");
  j.tituloFicha = QStringLiteral("Ficha do Centro de Custo");
  j.tituloLista = QStringLiteral("Lista dos Centros de Custo");
  j.descricaoCodigo = QStringLiteral("Código do Centro de Custo");
  j.descricaoNome = QStringLiteral("Designação do Centro de Custo");
  j.formVistas = 9208;
  j.vistasFuncionarios = 9209;
  j.ecraCamposExtra = 4;
  j.localRegras = 3;
  j.direito = DireitoCentrosCusto;
  j.carimbosAbreviados = true;
  j.larguraCodigo = 900;
  j.prefixoCodigo = QStringLiteral("Código : ");
  j.larguraNome = 3000;
  j.larguraMinima = 10590;
  j.alturaMinima = 7100;
  j.referidoPor = referencias();
  RecordWindowConfig c = frmTabEstrutura::Configuracao(j);
  // Escape in the employees' list hands the focus to the card's buttons.
  c.comp.escapeDetalheBotoes = true;
  // Each activation makes the program's help file the current one.
  c.comp.ajudaPrograma = true;
  frmTabEstrutura::TeclasDaEstrutura(c);
  c.pastaCamposExtra = 1; // the extra fields' tab after the card's, before the employees'

  const QString geral = TabelaReferencia::PastaGeral();
  FichaDeclarada &f = c.ficha;
  // Two columns: the flag, the work place, the observations and the holiday
  // links at the left; the ten links associated or allowed at the right.
  f.caixa("ActivoCCusto", "Activo", em(geral, 0)).nome("EcrFlag_1");
  // The work place and the observations each under its heading, unframed.
  f.quadro(QStringLiteral("FrLocal"), geral, 1, QStringLiteral(" Informação do Local de Trabalho "), 0, 2);
  f.quadros.last().semMoldura = true;
  f.lista("IdLocalTrabalho", QString(), {QString()}, noQuadro(QStringLiteral("FrLocal"), 0))
      .consulta("SELECT IdLocalTrabalho, CodLocalTrabalho, DescLocalTrabalho FROM LocalTrabalho "
                "ORDER BY CodLocalTrabalho")
      .codigoEDescricao(900)
      .nome("EcrCombo_1");
  f.quadro(QStringLiteral("FrObs"), geral, 2, QStringLiteral(" Observações "), 0, 2);
  f.quadros.last().semMoldura = true;
  f.notas(QStringLiteral("ObsCCusto"), QString(), noQuadro(QStringLiteral("FrObs"), 0)).nome("EcrTxt_2");
  const QStringList remuneracoes = ligacoesRemuneracao();
  QVector<Controlo<QComboBox>> vagas;
  f.quadro(QStringLiteral("FrRemCC"), geral, 0, QStringLiteral(" Remunerações Associadas e/ou Permitidas"), 2, 2, 4);
  for (int i = 0; i < 10; ++i)
    vagas << f.lista(remuneracoes.at(i), QString::number(i + 1), {QString()}, noQuadro(QStringLiteral("FrRemCC"), i))
                 .consulta(kRemuneracoes)
                 .codigoEDescricao(1200)
                 .nome(QStringLiteral("EcrCombo_%1").arg(i + 2));
  f.quadro(QStringLiteral("FrRemCCF"), geral, 3, QStringLiteral(" Remunerações associadas aos Dias de Férias"), 0, 2);
  for (int i = 0; i < 3; ++i)
    vagas << f.lista(remuneracoes.at(10 + i), QString::number(i + 1), {QString()},
                     noQuadro(QStringLiteral("FrRemCCF"), i))
                 .consulta(kRemuneracoes)
                 .codigoEDescricao(900)
                 .nome(QStringLiteral("EcrCombo_%1").arg(i + 12));

  // The list: the work place, whether the centre is active and the codes of
  // its pay codes (R.1 to R.7 shown, R.8 to R.10 and the holidays' RF.1 to
  // RF.3 offered by the column dialog); an empty link, or one to a code that
  // no longer exists, is an empty cell.
  GridColumn &local = c.colunaCalculada(QStringLiteral("DescLocalTrabalho"), QStringLiteral("Local"), 2000,
                                        QStringLiteral("SELECT L.DescLocalTrabalho FROM LocalTrabalho AS L "
                                                       "WHERE L.IdLocalTrabalho = T.IdLocalTrabalho"));
  local.description = QStringLiteral("Local");
  local.groupPrefix = QStringLiteral("Local: ");
  GridColumn &activo = c.colunaLista(QStringLiteral("ActivoCCusto"), QStringLiteral("Activo"), 600,
                                     QStringLiteral("Centro de Custo Activo"), QStringLiteral("Activo: "));
  activo.valueType = GridValueType::Boolean;
  activo.editKind = GridEditKind::CheckBox;
  activo.headerAlignment = activo.textAlignment = GridAlignment::Centre;
  QStringList ordem{QStringLiteral("IdCCusto"), QStringLiteral("CodCCusto"), QStringLiteral("DescCCusto"),
                    QStringLiteral("DescLocalTrabalho"), QStringLiteral("ActivoCCusto")};
  for (int i = 1; i <= 13; ++i) {
    const bool ferias = i > 10;
    const int n = ferias ? i - 10 : i;
    const QString legenda = (ferias ? QStringLiteral("RF.%1") : QStringLiteral("R.%1")).arg(n);
    GridColumn &r =
        c.colunaCalculada(QStringLiteral("REM%1").arg(i), legenda, 800,
                          QStringLiteral("SELECT R.CodRem FROM CodRemuneracoes AS R WHERE R.IdCodRem = T.%1")
                              .arg(remuneracoes.at(i - 1)));
    r.description =
        (ferias ? QStringLiteral("Remuneração Férias %1 - Associada") : QStringLiteral("Remuneração %1 - Associada"))
            .arg(n);
    r.groupPrefix = legenda + QStringLiteral(": ");
    r.visible = i <= 7;
    ordem << r.key;
    if (i == 7)
      ordem << QStringLiteral("Registo") << QStringLiteral("ControloUser") << QStringLiteral("ControloData");
  }
  frmTabEstrutura::OrdemLista(c, ordem);

  // The pay-code slots red while their stored link is not a remuneration code.
  c.carregaFicha += [vagas](RecordWindow &w, const QSqlRecord &) {
    for (const Controlo<QComboBox> &s : vagas)
      marca(s.em(w), MostraValorGuardado(s.em(w)));
  };
  c.limpaFicha += [vagas](RecordWindow &w, const QString &) {
    for (const Controlo<QComboBox> &s : vagas)
      marca(s.em(w), false);
  };
  c.campoAlterado += [vagas](RecordWindow &w, QWidget *campo) {
    for (const Controlo<QComboBox> &s : vagas)
      if (QComboBox *b = s.em(w); b && b == campo)
        marca(b, MostraValorGuardado(b));
  };
  TabelaReferencia::IdPeloCodigo(c);
  frmTabelaAno::EliminaLimpaPelaChave(c, j.referidoPor);
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTabCCusto
