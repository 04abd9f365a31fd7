// The pay-slip card's editing rules: which cell of the input lines opens,
// how a typed code or value is taken and the line valued, which line may go,
// and the lines' state written on the card.
#include "frmRecibos.h"
#include "frmRecibosInterno.h"

#include "ImpressaoRecibos.h"

#include "EliminacaoRecibos.h"
#include "FrmAltFuncRec.h"
#include "TiposRecibo.h"
#include "clsFinalRecibo.h"
#include "clsProcessaRecibo.h"
#include "core/RotinasFormato.h"
#include "core/RotinasMensagem.h"
#include "core/RotinasSalarios.h"
#include "core/Sessao.h"
#include "forms/ConstrutorFicha.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "frmFechaPeriodo.h"
#include "frmGeraRecibos.h"
#include "payroll/ConfigBase.h"
#include "payroll/PayrollSchema.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/GridDataModel.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/ButtonBar.h"
#include "shell/ClsAppContexto.h"
#include "shell/ContextoSessao.h"
#include "shell/cls2004UserGab.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSizePolicy>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QStyle>
#include <QTabWidget>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

namespace frmRecibos {

using namespace Interno;

namespace {

// A typed amount: "," or "." as decimal point, nothing else after the number.
std::optional<Money> leValor(const QString &texto) {
  QString t = texto.trimmed();
  if (t.isEmpty())
    return Money();
  t.remove(QLatin1Char(' '));
  if (t.contains(QLatin1Char(',')))
    t = t.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
  const std::optional<Money> v = Money::parse(t);
  if (!v || v->abs() > LinhasRecibo::LimiteColuna())
    return std::nullopt;
  return v;
}

} // namespace

// --- Editing rules and checks -----------------------------------------------------

bool PainelRecibos::PodeEditarRemuneracao(int linha, int coluna) const {
  return podeEditarRemuneracao(Celula(GrelhaRemuneracoes(), linha, RIdLinha).toLongLong() > 0, coluna);
}

bool PainelRecibos::podeEditarRemuneracao(bool guardada, int coluna) const {
  if (m_idRecibo <= 0 || !m_flagEstado[0]->isChecked() || m_estado == TiposRecibo::Fechado)
    return false;
  if (coluna == RUnidade) // worked out from the code, never typed
    return false;
  // With cost-centre reclassification the slip's pay lines are those of its
  // reclassified slip: only the global value of a stored line may be set
  // here, anything else would leave the two slips disagreeing.
  if (!guardada)
    return !m_custos;
  // A stored line keeps the coefficient it was given.
  if (coluna == RCoeficiente)
    return false;
  return coluna == RGlobal || !m_custos;
}

bool PainelRecibos::PodeEditarDesconto(int linha, int coluna) const {
  return m_desc && linha >= 0 && linha < m_desc->Quantas() && podeEditarDesconto(m_desc->Linha(linha), coluna);
}

bool PainelRecibos::podeEditarDesconto(const LinhaGrelha &l, int coluna) const {
  if (m_idRecibo <= 0 || !m_flagEstado[0]->isChecked() || m_estado != TiposRecibo::Aberto)
    return false;
  const bool comCodigo = l.inteiro(chave(DId)) != 0;
  if (coluna > DDesignacao && !comCodigo)
    return false;
  const int tipo = l.inteiro(chave(DQuantidade));
  if (coluna == DPercentagem)
    return tipo >= 1 && tipo <= 3;
  if (coluna == DFactor || coluna == DValor)
    return tipo < 1 || tipo > 3;
  return true;
}

bool PainelRecibos::linhaComCodigoRepetido(const GrelhaLinhas &g, int colunaId, int linha, int id) {
  for (int r = 0; r < g.Quantas(); ++r)
    if (r != linha && g.Linha(r).inteiro(chave(colunaId)) == id)
      return true;
  return false;
}

namespace {
// A registration cell as the grid shows it: dates "dd-MM-yyyy", the rest trimmed.
QString textoRegisto(const QVariant &v) {
  if (v.metaType() == QMetaType::fromType<QDate>() || v.metaType() == QMetaType::fromType<QDateTime>())
    return v.toDate().toString(QStringLiteral("dd-MM-yyyy"));
  const QString t = v.toString().trimmed();
  const QDate d = QDate::fromString(t.left(10), Qt::ISODate);
  return d.isValid() ? d.toString(QStringLiteral("dd-MM-yyyy")) : t;
}
} // namespace

void PainelRecibos::EscreveEstadoLinha(const GrelhaLinhas *g) {
  if (!g || (g != m_rem && g != m_desc))
    return;
  const bool rem = g == m_rem;
  const int linha = g->Actual();
  if (linha < 0 || g->Linhas().Vazia(linha)) {
    m_lblDetalhes->clear();
    return;
  }
  const LinhaGrelha &l = g->Linha(linha);
  const auto cel = [&](int c) { return textoRegisto(l.valor(chave(c))); };
  // A stored line without a date shows two dashes in its place.
  const bool lida = l.valor(chave(rem ? int(REst) : int(DEst))).toInt() == 1;
  const auto data = [&](int c) {
    const QString t = cel(c);
    return t.isEmpty() && lida ? QStringLiteral("--") : t;
  };
  m_lblDetalhes->setText(
      rem ? QStringLiteral("Registo : %1 [%2, %3]").arg(data(RRegisto), cel(RUtilizador), data(RData))
          : QStringLiteral("Desconto - Registo : %1 [%2, %3]").arg(data(DRegisto), cel(DUtilizador), data(DData)));
}

void PainelRecibos::valorizaLinha(int linha, const CodigoLista &c) {
  m_calculo.setUnidadeBase(c.valBase);
  m_calculo.setUnidadeDivisor(c.valUnit);
  m_calculo.setUnidadeFactor(c.valRef);
  m_calculo.setValorFixo(c.valor);
  m_calculo.setCoeficiente(Money::fromInt(100));
  m_calculo.setQuantidade(Money::fromInt(1));
  m_calculo.setNumeroDias(c.divisor);
  m_calculo.setNumeroHoras(c.divisor);
  m_calculo.CalculaRemuneracao();
  const Fracao quantidade = m_calculo.Quantidade();
  const auto poe = [&](int coluna, const QVariant &v) { m_rem->Poe(linha, chave(coluna), v); };
  poe(RDesignacao, c.descricao);
  poe(RCodigo, c.codigo);
  poe(RIdCodigo, c.id);
  poe(RValBase, c.valBase);
  poe(RValUnit, c.valUnit);
  poe(RValRef, c.valRef);
  poe(RCoeficiente, QVariant::fromValue(c.coeficiente));
  poe(RUnitario, QVariant::fromValue(m_calculo.ValorUnitario().valor()));
  poe(RUnidade, CV2004RotinasQvt::NomeModoQuantidade(c.valRef));
  const bool horas = m_calculo.UnidadeHoras();
  poe(REditDias, horas ? 0 : 1);
  poe(REditHoras, horas ? 1 : 0);
  poe(RDias, QVariant::fromValue(horas ? Money() : quantidade.valor()));
  poe(RHoras, QVariant::fromValue(horas ? quantidade.valor() : Money()));
  const Money global = (m_calculo.ValorUnitario() * quantidade)
                           .arredonda(ConfigBase::daSessao().CasasDecimais(), Money::Rounding::HalfEven);
  poe(RGlobal, QVariant::fromValue(global));
}

void PainelRecibos::recalculaGlobal(int linha) {
  const LinhaGrelha &l = m_rem->Linha(linha);
  Money quantidade = l.quantia(chave(RDias));
  if (quantidade <= Money())
    quantidade = l.quantia(chave(RHoras));
  if (quantidade <= Money())
    quantidade = Money::fromInt(1);
  const Money global = quantidade.multiply(l.quantia(chave(RUnitario)));
  m_rem->Poe(linha, chave(RGlobal), QVariant::fromValue(global));
}

const PainelRecibos::CodigoLista *PainelRecibos::procuraCodigo(const QVector<CodigoLista> &lista, bool porCodigo,
                                                               const QString &texto) {
  for (const CodigoLista &c : lista)
    if ((porCodigo ? c.codigo : c.descricao).compare(texto, Qt::CaseInsensitive) == 0)
      return &c;
  return nullptr;
}

bool PainelRecibos::aceitaRemuneracao(GrelhaLinhas &g, int linha, int coluna, const QVariant &valor) {
  if (!PodeEditarRemuneracao(linha, coluna))
    return false;
  const auto cel = [&](int c) { return g.Linha(linha).valor(chave(c)); };
  const auto segue = [&](int c) { g.Segue(linha, chave(c)); };
  const bool guardada = cel(REst).toInt() == 1;
  const QString onde = QStringLiteral("Recibo n.º %1, linha %2 das remunerações").arg(m_numRecibo).arg(linha + 1);
  if (coluna == RDescontar) { // ticked in place: a change of pay like any other
    if (cel(RIdCodigo).toInt() <= 0)
      return false;
    if (m_estado == TiposRecibo::Processado && !AnulaProcessamento())
      return false;
    g.Poe(linha, chave(RDescontar), valor.toBool());
    return true;
  }
  if (coluna == RCodigo || coluna == RDesignacao) {
    const QString texto = valor.toString().trimmed();
    const QString antes = cel(coluna).toString().trimmed();
    // A code leads to the days; an empty one to the other identifying column.
    segue(texto.isEmpty() ? (coluna == RCodigo ? int(RDesignacao) : int(RCodigo)) : int(RDias));
    // A new line picked again is registered and valued again.
    if (texto == antes && (guardada || texto.isEmpty()))
      return true;
    if (texto.isEmpty()) {
      if (m_estado == TiposRecibo::Processado && !AnulaProcessamento())
        return false;
      for (int c = 1; c < RLinha; ++c)
        g.Poe(linha, chave(c), QVariant());
      return true;
    }
    const CodigoLista *achado = procuraCodigo(m_codRem, coluna == RCodigo, texto);
    if (!achado) {
      aviso(coluna == RCodigo ? QStringLiteral("Código Inválido.") : QStringLiteral("Registo Inválido."));
      return false;
    }
    const int antigo = cel(RIdCodigo).toInt();
    if (guardada && achado->id == antigo)
      return true;
    if (linhaComCodigoRepetido(g, RIdCodigo, linha, achado->id)) {
      aviso(guardada
                ? (coluna == RCodigo ? QStringLiteral("Código Inválido.") : QStringLiteral("Remuneração Inválida."))
                : QStringLiteral("Registo Inválido."));
      return false;
    }
    if (guardada && antigo > 0 &&
        !CV2004RotinasBase::Mensagem(QStringLiteral("Deseja alterar dados da Linha?"), m_titulo,
                                     CV2004RotinasBase::PerguntaOkCancelarQuestao, 0, &m_w))
      return true;
    if (m_estado == TiposRecibo::Processado && !AnulaProcessamento())
      return false;
    // A line new to the slip is registered on the day of its code; who and when stamp it.
    if (!guardada && g.carimbo)
      g.Poe(linha, chave(RRegisto), g.carimbo().data);
    valorizaLinha(linha, *achado);
    return true;
  }
  // Numbers: days, hours, unit value, global value, coefficient.
  const std::optional<Money> v = leValor(valor.toString());
  if (!v) {
    aviso(QStringLiteral("%1: o valor \"%2\" não é um número válido ou excede o limite da coluna.")
              .arg(onde, valor.toString().trimmed()));
    return false;
  }
  if (*v < Money() && coluna != RGlobal && coluna != RUnitario) {
    aviso(QStringLiteral("%1: o valor não pode ser negativo.").arg(onde));
    return false;
  }
  const Money antes = g.Linha(linha).quantia(chave(coluna));
  switch (coluna) {
  case RDias:
    segue(*v != antes && *v <= Money() ? int(RHoras) : int(RUnitario));
    break;
  case RHoras:
    segue(RUnitario);
    break;
  case RUnitario:
    segue(RGlobal);
    break;
  default: // the global value and the coefficient: the last column, "D"
    segue(RDescontar);
    break;
  }
  if (*v == antes)
    return true;
  // Every change of pay takes the slip back to open first.
  if (m_estado == TiposRecibo::Processado && !AnulaProcessamento())
    return false;
  g.Poe(linha, chave(coluna), QVariant::fromValue(*v));
  if (coluna == RDias || coluna == RHoras)
    recalculaGlobal(linha);
  return true;
}

bool PainelRecibos::aceitaDesconto(GrelhaLinhas &g, int linha, int coluna, const QVariant &valor) {
  if (!PodeEditarDesconto(linha, coluna))
    return false;
  const auto cel = [&](int c) { return g.Linha(linha).valor(chave(c)); };
  const auto poe = [&](int c, const QVariant &v) { g.Poe(linha, chave(c), v); };
  const bool guardada = cel(DEst).toInt() == 1;
  const QString onde = QStringLiteral("Recibo n.º %1, linha %2 dos descontos").arg(m_numRecibo).arg(linha + 1);
  if (coluna == DCodigo || coluna == DDesignacao) {
    const QString texto = valor.toString().trimmed();
    // A code leads to its kind; an empty one to the other identifying column.
    g.Segue(linha, chave(texto.isEmpty() ? (coluna == DCodigo ? int(DDesignacao) : int(DCodigo)) : int(DTipo)));
    if (texto == cel(coluna).toString().trimmed())
      return true;
    if (texto.isEmpty()) {
      for (int c = 1; c < DLinha; ++c)
        poe(c, QVariant());
      return true;
    }
    const CodigoLista *achado = procuraCodigo(m_codDesc, coluna == DCodigo, texto);
    if (!achado) {
      aviso(coluna == DCodigo ? QStringLiteral("Código Inválido.") : QStringLiteral("Registo Inválido."));
      return false;
    }
    const int antigo = cel(DId).toInt();
    if (achado->id == antigo)
      return true;
    if (linhaComCodigoRepetido(g, DId, linha, achado->id)) {
      aviso(guardada ? (coluna == DCodigo ? QStringLiteral("Código Inválido.") : QStringLiteral("Desconto Inválida."))
                     : QStringLiteral("Registo Inválido."));
      return false;
    }
    if (guardada && antigo > 0 &&
        !CV2004RotinasBase::Mensagem(QStringLiteral("Deseja alterar dados da Linha?"), m_titulo,
                                     CV2004RotinasBase::PerguntaOkCancelarQuestao, 0, &m_w))
      return true;
    if (!guardada && g.carimbo)
      poe(DRegisto, g.carimbo().data);
    poe(DId, achado->id);
    poe(DCodigo, achado->codigo);
    poe(DDesignacao, achado->descricao);
    return true;
  }
  if (coluna == DTipo) {
    int tipo = -1;
    for (int t = 0; t <= 4; ++t)
      if (DescricaoTipoDesconto(t) == valor.toString().trimmed())
        tipo = t;
    if (tipo < 0)
      return false;
    // A fixed value is entered with its factor; the other kinds by a percentage.
    g.Segue(linha, chave(tipo == 0 || tipo == 4 ? int(DFactor) : int(DPercentagem)));
    if (tipo == cel(DQuantidade).toInt() && !cel(DTipo).toString().isEmpty())
      return true;
    poe(DQuantidade, tipo);
    poe(DTipo, DescricaoTipoDesconto(tipo));
    if (tipo == 0 || tipo == 4) {
      poe(DPercentagem, QVariant::fromValue(Money()));
    } else {
      poe(DValor, QVariant::fromValue(Money()));
      poe(DFactor, QVariant::fromValue(Money()));
    }
    return true;
  }
  std::optional<Money> v = leValor(valor.toString());
  if (!v) {
    aviso(QStringLiteral("%1: o valor \"%2\" não é um número válido ou excede o limite da coluna.")
              .arg(onde, valor.toString().trimmed()));
    return false;
  }
  // The factor leads to the fixed value; the percentage and the fixed value
  // to the code of the next line.
  if (coluna == DFactor)
    g.Segue(linha, chave(DValor));
  else
    g.Segue(linha + 1, chave(DCodigo));
  const Money antes = g.Linha(linha).quantia(chave(coluna));
  if (*v == antes)
    return true;
  if (coluna == DPercentagem) {
    if (*v < Money()) {
      aviso(QStringLiteral("Valor Inválido."));
      return false;
    }
    if (*v > Money::fromInt(100))
      v = Money::fromInt(100);
  }
  poe(coluna, QVariant::fromValue(*v));
  return true;
}

// Delete: a pay line goes only where its code may be changed (a processed
// slip is annulled first), a discount line while the slip is open.
bool PainelRecibos::podeRemover(GrelhaLinhas &g, int linha) {
  const bool rem = &g == m_rem;
  if (m_idRecibo <= 0 || (!rem && !podeEditarDesconto(LinhaGrelha(), DCodigo)))
    return false;
  if (rem && !PodeEditarRemuneracao(linha, RCodigo))
    return false;
  const bool comCodigo = g.Linha(linha).inteiro(chave(rem ? int(RIdCodigo) : int(DId))) > 0;
  return !(comCodigo && rem && m_estado == TiposRecibo::Processado && !AnulaProcessamento());
}

} // namespace frmRecibos
