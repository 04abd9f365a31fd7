// The journal's movement: the card read as a movement, checked and written
// through MovimentosDiario inside the frame's save, and deleted.
#include "frmDiarioRem2006Estado.h"

#include "core/RotinasMensagem.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "payroll/clsFalta.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "shell/ContextoSessao.h"

#include <QComboBox>
#include <QScopeGuard>
#include <QTabWidget>
#include <QTreeView>

namespace frmDiarioRem2006::janela {

namespace {

// The help topic the processed-slip lock names.
constexpr int AjudaRecibos = 200001;

MovimentosDiario::Contexto contexto(const ContextoRegisto &r, const Estado &e) {
  const clsPeriodo &p = e.periodo;
  MovimentosDiario::Contexto c;
  c.ecraAntigo = e.antigo;
  c.utilizador = r.utilizador;
  c.autorizado = r.factos.Autoriza(MovimentosDiario::Direito);
  c.dataTrabalho = r.dataTrabalho;
  c.relogio = r.relogio;
  c.numPeriodo = p.Numero();
  return c;
}

// The card's record as a movement: the employee by the number in the code
// box, and for a day the employee's hours on that weekday (the older screen
// writes 0: a day counts as one unit whatever its quantity). The older
// screen's date is typed as "dd-MM-yyyy".
MovimentosDiario::Movimento movimentoDe(DbConnection &cn, const Estado &e, const RegistoDados &r) {
  const clsPeriodo &periodo = e.periodo;
  MovimentosDiario::Movimento m;
  m.id = r.novo ? QVariant() : r.id;
  m.idPessoa =
      cn.scalar(QStringLiteral("SELECT IdPessoa FROM Funcionario WHERE NumPessoa = ?"), {r.codigo.trimmed()}).toInt();
  m.idCodRem = r.valor(QStringLiteral("IdCodRem")).toInt();
  m.data = e.antigo ? MovimentosDiario::DataDoTexto(r.texto(QStringLiteral("DataMov")))
                    : dataDe(r.valor(QStringLiteral("DataMov")));
  m.obs = r.texto(QStringLiteral("ObsMov"));
  m.idCCusto = r.valor(QStringLiteral("IdCCusto")).toInt();
  m.idCAnalitico = r.valor(QStringLiteral("IdCAnalitico")).toInt();
  m.adicionaRefeicao = r.valor(QStringLiteral("SRAddMov")).toInt() != 0;
  m.retiraRefeicao = r.valor(QStringLiteral("SRDelMov")).toInt() != 0;
  m.enviaRecibo = r.valor(QStringLiteral("ProcMov")).toInt() != 0;
  m.unidade = r.valor(QStringLiteral("TpUniMov")).toInt();
  m.quantidade = Money::fromVariant(r.valor(QStringLiteral("QtUniMov")));
  m.valorUnitario = Money::fromVariant(r.valor(QStringLiteral("ValUniMov")));
  m.hora = r.texto(QStringLiteral("HoraMov")).trimmed();
  // The older screen writes the registration date its card shows.
  if (e.antigo)
    m.registo = r.extra.value(QStringLiteral("Registo")).toDate();
  if (m.unidade == MovimentosDiario::Dia && e.antigo) {
    m.quantidade = Money();
  } else if (m.unidade == MovimentosDiario::Dia && m.idPessoa > 0 && m.data.isValid()) {
    clsPeriodo p = periodo;
    p.setAdoCn(&cn);
    clsFalta f;
    f.setPeriodo(&p);
    m.quantidade = f.LoadDados(m.idPessoa) ? f.HorasNaData(m.data) : Money();
  }
  return m;
}

// The window's period lets movements be deleted; otherwise the clerk is told why.
bool periodoPermiteEliminar(RecordWindow &w, const Estado &e) {
  const clsPeriodo &p = e.periodo;
  const QString motivo =
      MovimentosDiario::TextoPeriodoRecusado(QStringLiteral("eliminar"), p.Numero() >= 1, p.Activo(), !p.Encerrado());
  if (motivo.isEmpty())
    return true;
  CV2004RotinasBase::Mensagem(motivo, QStringLiteral("Eliminar Movimento"), 1, 0, &w);
  return false;
}

} // namespace

// "&Eliminar": the card's movement, or the period list's current row. The
// journal tells a period where nothing may be deleted first; the slip lock is
// told before the question (the delete reads it again in its transaction).
// Then the employee's list and the period list are read again and the card
// shows what his list gives it; the older screen puts its card on the
// employee's first remaining day.
void elimina(RecordWindow &w, Estado &e) {
  if (!w.Ligacao())
    return;
  const bool ficha = w.FichaVisivel();
  // The employee stays while the routine runs (the journal's picker), whichever way it ends.
  QComboBox *pessoa = e.antigo ? nullptr : e.pessoa.em(w);
  if (pessoa)
    pessoa->setEnabled(false);
  const auto repoe = qScopeGuard([pessoa] {
    if (pessoa)
      pessoa->setEnabled(true);
  });
  if (!e.antigo && !periodoPermiteEliminar(w, e))
    return;
  const int id =
      ficha ? (w.EmInsercao() ? 0 : w.IdRegisto().toInt()) : w.ValorColunaLista(QStringLiteral("IdMov")).toInt();
  const qint64 idPessoa =
      ficha ? (e.antigo ? e.pessoa.id(w) : e.carregado) : w.ValorColunaLista(QStringLiteral("IdPessoa")).toLongLong();
  if (id <= 0)
    return;
  // After a refusal or a Cancel the older screen puts the focus back (or, on an empty list, shows the card).
  const auto recusado = [&w, &e, ficha] {
    if (!e.antigo)
      return;
    if (ficha)
      e.pessoa.em(w)->setFocus(Qt::OtherFocusReason);
    else if (w.Grelha()->rowCount() == 0)
      w.MudaEcra();
    else
      w.Grelha()->tableView()->setFocus();
  };
  bool processado = false;
  QString lido;
  if (MovimentosDiario::ReciboProcessado(*w.Ligacao(), int(idPessoa), e.periodo.Numero(), processado, lido, e.antigo) &&
      processado) {
    CV2004RotinasBase::Mensagem(MovimentosDiario::TextoReciboProcessadoApagar(), titulo(), 4, 0, &w);
    recusado();
    return;
  }
  // The older screen asks under its own caption, with OK and Cancel under the exclamation sign.
  const QString legenda = QStringLiteral("Eliminar Movimento");
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Confirma a eliminação deste registo?"),
                                   e.antigo ? titulo() : legenda,
                                   e.antigo ? CV2004RotinasBase::PerguntaOkCancelarAviso : 5, 0, &w)) {
    recusado();
    if (!e.antigo && !ficha)
      w.Grelha()->tableView()->setFocus();
    return;
  }
  QString erro;
  const auto r = MovimentosDiario::Elimina(*w.Ligacao(), contexto(ContextoSessao::Registo(), e), id, erro);
  if (r == MovimentosDiario::Resultado::Falhou) {
    QString texto = QStringLiteral("FALHA AO ELIMINAR MOVIMENTO") + QLatin1Char('\n') + erro;
    CV2004RotinasBase::MostraErro(texto);
    recusado();
    return;
  }
  if (r == MovimentosDiario::Resultado::Recusado) {
    const bool recibo = erro == MovimentosDiario::TextoReciboProcessadoApagar();
    CV2004RotinasBase::Mensagem(erro, recibo ? titulo() : legenda, recibo ? 4 : 1, 0, &w);
    recusado();
    return;
  }
  if (e.antigo) {
    w.CarregaLista(false);
    posicionaLista(w, e.pessoa.id(w));
    if (!ficha) {
      w.Grelha()->tableView()->setFocus();
      return;
    }
    // The card on the employee's first remaining day (his list's current row), else on an empty day.
    if (QTabWidget *p = w.Pastas())
      p->setCurrentIndex(0);
    w.CarregaDetalhe(0, false);
    GrelhaDetalhe *g = w.Detalhe(0);
    LayoutGrid *l = g ? g->Grelha() : nullptr;
    const int linha = l && l->rowCount() > 0 ? std::max(0, l->currentRow()) : -1;
    poeDia(w, e,
           linha < 0 ? QString()
                     : dataDe(l->value(linha, QStringLiteral("DataMov"))).toString(QStringLiteral("dd-MM-yyyy")));
    releChave(w, e, false);
    return;
  }
  w.CarregaDetalhe(0, false);
  w.CarregaLista(false);
  if (ficha)
    mostraDaListaDoFuncionario(w, e);
  else
    w.Grelha()->tableView()->setFocus();
}

// The movement's checks and its writing, inside the frame's save.
void regrasDoMovimento(RecordWindowConfig &c, const std::shared_ptr<Estado> &e) {
  c.regras = [e](DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r, QString &erro) {
    const MovimentosDiario::Movimento m = movimentoDe(cn, *e, r);
    if (m.idPessoa <= 0 && !r.codigo.trimmed().isEmpty()) {
      erro = QStringLiteral("Funcionário não foi encontrado (Funcionário %1).").arg(r.codigo.trimmed());
      return false;
    }
    const auto feito = MovimentosDiario::Verifica(cn, contexto(ctx, *e), m, erro);
    if (feito == MovimentosDiario::Resultado::Recusado) {
      // The slip lock in a stop box with its help topic; the older screen's other
      // refusals, and the journal's missing pay code, as information.
      if (erro == MovimentosDiario::TextoReciboProcessado() || erro == MovimentosDiario::TextoReciboProcessadoAntigo())
        e->recusa = Estado::Recusa{erro, titulo(), 4, AjudaRecibos};
      else if (erro == MovimentosDiario::TextoSemCodigo())
        e->recusa = Estado::Recusa{erro, QStringLiteral("Corvalume - Zeruvido de Informação Lda"), 1, 0};
      else if (e->antigo)
        e->recusa = Estado::Recusa{erro, titulo(), 1, 0};
      if (e->recusa)
        erro.clear();
    }
    return feito == MovimentosDiario::Resultado::Feito;
  };
  c.gravaRegisto = [e](DbConnection &cn, const ContextoRegisto &ctx, RegistoDados &r, QString &erro) {
    MovimentosDiario::Movimento m = movimentoDe(cn, *e, r);
    // A statement the database refused: the error dialog; one that wrote no row: its stop box.
    if (MovimentosDiario::Escreve(cn, contexto(ctx, *e), m, erro, e->antigo ? nullptr : &r.falhaInesperada) !=
        MovimentosDiario::Resultado::Feito)
      return false;
    r.id = m.id;
    return true;
  };
}

} // namespace frmDiarioRem2006::janela
