// The absences and holidays windows' records: the card written as a day and
// saved or deleted through RegistoDias, the questions about a day, the
// calendars that mark many days at once and the listings run from the window.
#include "frmFaltas2006Estado.h"

#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/GrelhaDetalhe.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "frmMarcaDiasCal.h"
#include "frmMarcaFerias.h"
#include "frmSelPeriodo.h"
#include "platform/db/DbConnection.h"
#include "platform/grid/LayoutGrid.h"
#include "platform/widgets/CaixaHora.h"
#include "shell/ContextoSessao.h"
#include "shell/cls2004UserGab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QProgressBar>

namespace frmFaltas2006::janela {

namespace {

// The card as the day the engine checks and writes.
RegistoDias::Dia diaDaFicha(RecordWindow &w, const Estado &e) {
  RegistoDias::Dia d;
  d.id = w.EmInsercao() ? 0 : w.IdRegisto().toLongLong();
  d.idPessoa = e.falta.PessoaID();
  d.data = e.data.data(w);
  d.todoDia = e.duracao.valor(w).toInt() == 0;
  d.horas = e.horas.quantia(w);
  if (e.faltas()) {
    d.idTipo = int(e.tipo.id(w));
    d.desconta = e.flag[0].marcada(w);
    d.perdeRefeicao = e.flag[1].marcada(w);
    d.justificada = e.flag[2].marcada(w);
    d.idBalanco = int(e.balanco.id(w));
    d.obs = e.obs.em(w)->text();
    // The picker's time "hh:mm", or an empty text while its tick box is cleared.
    d.horaInicio = e.inicio ? e.inicio->texto() : e.hora.valor(w).toString().trimmed();
  } else {
    d.anoReferente = e.ano[0].valor(w).toInt();
    d.anoProcessamento = e.ano[1].valor(w).toInt();
  }
  d.novoRegisto = w.EmInsercao();
  const bool novo = d.id <= 0;
  if (novo && d.data == e.diaConhecido && d.idPessoa == e.pessoaConhecida)
    d.conhecidos = e.conhecidos;
  d.controloUser = novo ? cls2004UserGab::atual().Codigo() : e.controloUser.valor(w).toString();
  d.controloData =
      novo ? Sessao::atual().DataTrabalho.toString(QStringLiteral("dd-MM-yyyy")) : e.controloData.valor(w).toString();
  return d;
}

bool autorizado(RecordWindow &w, const Estado &e) {
  if (ContextoSessao::Registo().factos.Autoriza(e.def.direito))
    return true;
  CV2004RotinasBase::Mensagem(RegistoJanelas::TextoSemPermissao(), e.def.titulo, 4, 0, &w);
  return false;
}

void mostraResultado(RecordWindow &w, const RegistoDias::Resultado &r) {
  if (r.estado == RegistoDias::Resultado::Falhou) {
    QString texto = r.texto;
    CV2004RotinasBase::MostraErro(texto);
  } else if (!r.texto.isEmpty()) {
    const int tipo = r.tipo > 0 ? r.tipo : r.estado == RegistoDias::Resultado::Recusado ? 4 : 1;
    CV2004RotinasBase::Mensagem(r.texto, r.titulo, tipo, r.ajuda, &w);
  }
}

} // namespace

// The period list and the card's employee's days read again.
void recarrega(RecordWindow &w) {
  w.CarregaLista(false);
  if (w.FichaVisivel())
    w.CarregaDetalhe(0, false);
}

QString legendaMarcar(const Estado &e) {
  return e.faltas() ? QStringLiteral("Marcar Falta") : QStringLiteral("Marcar Férias");
}

// The employee's days in another table on the day: a question; false: "&Não".
// A day of the company calendar is asked about for an absence and refused for a holiday.
bool perguntasDoDia(RecordWindow &w, Estado &e, const QDate &d) {
  const QString marcar = legendaMarcar(e);
  const bool paragem = e.periodo.DiaParagem(d);
  if (!paragem && !e.periodo.MsgErro().isEmpty()) {
    // The calendar could not be read: said, and the day taken as not marked.
    QString texto = QStringLiteral("FALHA A PESQUISAR CALENDÁRIO");
    CV2004RotinasBase::MostraErro(texto, 0, 0, e.periodo.MsgErro().mid(texto.size()).remove(0, 2));
  }
  if (paragem) {
    if (!e.faltas()) {
      CV2004RotinasBase::Mensagem(QStringLiteral("Data indicada está como dia de paragem no calendário da empresa."),
                                  marcar, 2, 0, &w);
      return false;
    }
    if (!CV2004RotinasBase::Mensagem(
            QStringLiteral("Dia marcado com dia de paragem no calendário da empresa!\r\nPretende continuar?"), marcar,
            5, 0, &w))
      return false;
  }
  if (e.faltas() && e.falta.FeriasMarcadas(d) &&
      !CV2004RotinasBase::Mensagem(QStringLiteral("O funcionário tem férias marcadas no dia %1.\r\nPretende "
                                                  "continuar?")
                                       .arg(d.toString(QStringLiteral("dd-MM-yyyy"))),
                                   marcar, 5, 0, &w))
    return false;
  if (!e.faltas() && e.falta.FaltaMarcada(d) &&
      !CV2004RotinasBase::Mensagem(QStringLiteral("Tem faltas marcadas nesta data.\r\nPretende continuar?"), marcar, 5,
                                   0, &w))
    return false;
  return true;
}

bool grava(RecordWindow &w, Estado &e) {
  if (!w.FichaVisivel() || !w.Ligacao() || !autorizado(w, e))
    return false;
  carregaFuncionario(w, e);
  if (!e.falta.Activo()) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Funcionário não seleccionado."), RegistoDias::TituloValidacao(), 1, 0,
                                &w);
    e.pessoa.em(w)->setFocus();
    return false;
  }
  RegistoDias::Dia d = diaDaFicha(w, e);
  // Registo takes the day of the save, by the session's clock.
  const QDate hoje = Sessao::atual().relogio->hoje();
  RegistoDias::Resultado r = RegistoDias::Grava(*w.Ligacao(), e.def.tabela, e.periodo, e.falta, d, false, hoje);
  // A weekend day loses no meal allowance: the card's box follows what is written.
  if (e.faltas() && !d.perdeRefeicao && e.flag[1].marcada(w))
    e.flag[1].em(w)->setChecked(false);
  if (r.estado == RegistoDias::Resultado::Pergunta) {
    if (!CV2004RotinasBase::Mensagem(r.texto, r.titulo, 3, 0, &w))
      return false;
    r = RegistoDias::Grava(*w.Ligacao(), e.def.tabela, e.periodo, e.falta, d, true, hoje);
  }
  if (!r.ok()) {
    mostraResultado(w, r);
    return false;
  }
  e.focarData = true;
  mostraDia(w, d.id, true);
  e.poeInfo(QStringLiteral("Consulta"));
  e.mudaEcra(w, 1);
  return true;
}

namespace {

// The window's period allows no deletion: the reason (empty when it does).
QString periodoSemEliminar(const clsPeriodo &p) {
  if (p.Numero() <= 0)
    return QStringLiteral("Não pode eliminar registos. Período não seleccionado!");
  if (!p.Activo())
    return QStringLiteral("Não pode eliminar registos. Período não está activo!");
  if (p.Encerrado())
    return QStringLiteral("Não pode eliminar registos. Período está encerrado!");
  return QString();
}

void eliminaDia(RecordWindow &w, Estado &e) {
  const QString titulo = e.faltas() ? QStringLiteral("Eliminar Falta") : QStringLiteral("Eliminar Férias");
  const QString periodo = periodoSemEliminar(e.periodo);
  if (!periodo.isEmpty()) {
    CV2004RotinasBase::Mensagem(periodo, titulo, 1, 0, &w);
    return;
  }
  const bool ficha = w.FichaVisivel();
  const qint64 id =
      ficha ? (w.EmInsercao() ? 0 : w.IdRegisto().toLongLong()) : w.ValorColunaLista(e.def.colunaId).toLongLong();
  if (id <= 0)
    return;
  const int pessoa = ficha ? e.falta.PessoaID() : w.ValorColunaLista(QStringLiteral("IdPessoa")).toInt();
  // The slips as they stand now; the deletion reads them again as it writes.
  bool falhou = false;
  const QString bloqueio = RegistoDias::Bloqueio(*w.Ligacao(), e.def.tabela, e.periodo.Numero(), pessoa, true, &falhou);
  if (falhou) {
    QString texto = QStringLiteral("FALHA AO ELIMINAR O REGISTO\n") + w.Ligacao()->lastError();
    CV2004RotinasBase::MostraErro(texto);
    return;
  }
  if (!bloqueio.isEmpty()) {
    CV2004RotinasBase::Mensagem(bloqueio, e.def.titulo, 4, 0, &w);
    return;
  }
  if (!CV2004RotinasBase::Mensagem(QStringLiteral("Confirma a eliminação deste registo?"),
                                   e.faltas() ? QStringLiteral("Eliminar Faltas") : QStringLiteral("Eliminar Férias"),
                                   3, 0, &w))
    return;
  const RegistoDias::Resultado r = RegistoDias::Elimina(*w.Ligacao(), e.def.tabela, e.periodo, pessoa, id);
  if (!r.ok()) {
    mostraResultado(w, r);
    return;
  }
  // The employee's days read again (the card then shows the first of them
  // left, or is emptied on its day), and the period list after them.
  if (ficha)
    w.CarregaDetalhe(0, false);
  w.CarregaLista(false);
  if (!ficha)
    w.Grelha()->setFocus();
}

} // namespace

void elimina(RecordWindow &w, Estado &e) {
  if (!w.Ligacao() || !autorizado(w, e))
    return;
  // The employee box stays out of reach while the deletion runs.
  QComboBox *pessoa = e.pessoa.em(w);
  const bool activa = pessoa && pessoa->isEnabled();
  if (pessoa)
    pessoa->setEnabled(false);
  eliminaDia(w, e);
  if (pessoa)
    pessoa->setEnabled(activa);
}

// The card needs a real period for absences: from a free range (or none) an active one is asked for first.
bool periodoParaFicha(RecordWindow &w, Estado &e) {
  if (!e.faltas() || e.periodo.Numero() > 0)
    return true;
  frmSelPeriodo d(&w);
  d.AdoCn = w.Ligacao();
  d.Periodo = &e.periodo;
  d.DatasOFF = true;
  d.Titulo = e.def.tituloPeriodo;
  d.exec();
  if (!d.OkResult)
    return false;
  // The list stays as it is: only the card's period changes.
  aplicaPeriodo(w, e);
  return e.periodo.Activo();
}

void calendarioFaltas(RecordWindow &w, Estado &e) {
  if (!autorizado(w, e))
    return;
  const QString titulo = QStringLiteral("Marcar Faltas no Calendário.");
  if (e.tipo.id(w) <= 0) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Tem de seleccionar o tipo de Falta."), titulo, 1, 0, &w);
    return;
  }
  carregaFuncionario(w, e);
  if (e.falta.PessoaID() < 1)
    return;
  const qint64 dias = e.periodo.DataInicial().daysTo(e.periodo.DataFinal());
  if (dias < 1 || dias > 45) {
    CV2004RotinasBase::Mensagem(QStringLiteral("Total de Dias do período não permite edição em modo calendário."),
                                e.def.titulo, 1, 0, &w);
    return;
  }
  QComboBox *tipo = e.tipo.em(w);
  const QString texto = tipo->currentText();
  e.falta.setFT_FaltaID(int(e.tipo.id(w)));
  e.falta.setFT_Cod(texto.section(QStringLiteral(" - "), 0, 0).trimmed());
  e.falta.setFT_Desig(texto.section(QStringLiteral(" - "), 1).trimmed());
  e.falta.setFT_Tipo(e.duracao.valor(w).toInt() == 0 ? 0 : 1);
  e.falta.setFT_NHoras(e.horas.quantia(w));
  e.falta.setFT_Desconta(e.flag[0].marcada(w));
  e.falta.setFT_PerdeSRF(e.flag[1].marcada(w));
  e.falta.setFT_Just(e.flag[2].marcada(w));
  e.falta.setFT_BsID(int(e.balanco.id(w)));
  e.falta.setFT_Obs(e.obs.em(w)->text().trimmed());
  frmMarcaDiasCal cal(*w.Ligacao(), e.periodo, e.falta, &w);
  cal.sNomeForm =
      QStringLiteral("Marcação de Faltas no Período %1 - %2").arg(e.periodo.Numero()).arg(e.periodo.DESCRICAO());
  cal.NomePessoa = QStringLiteral("%1 - %2").arg(e.falta.PessoaNum().trimmed(), e.falta.PessoaNome().trimmed());
  cal.barra = e.barra;
  cal.exec();
  if (cal.bOk)
    recarrega(w);
}

void calendarioFerias(RecordWindow &w, Estado &e, bool grupo) {
  if (!w.Ligacao() || !autorizado(w, e))
    return;
  if (grupo) {
    e.falta.Iniciar();
  } else {
    carregaFuncionario(w, e);
    if (!e.falta.Activo())
      return;
  }
  frmMarcaFerias cal(*w.Ligacao(), e.periodo, e.falta, &w);
  cal.ModoUso = CalendarioFerias::Ferias;
  cal.SemControlo = !grupo && e.ignora && e.ignora->isVisible() && e.ignora->isChecked();
  cal.DataEntrada = grupo ? e.periodo.LimiteDataInferior() : e.data.data(w);
  QObject::connect(&cal, &frmMarcaFerias::OnGravar, &w, [&w] { recarrega(w); });
  cal.exec();
  if (!grupo && w.FichaVisivel())
    carregaFuncionario(w, e);
}

void listagem(RecordWindow &w, int numero, bool mapa, const QVariantList &p) {
  auto e = estadoDe(w);
  if (!e)
    return;
  if (mapa)
    TabelaReferencia::ActivaListagem(numero, &w, e->def.titulo, e->def.semMapa, p);
  else
    TabelaReferencia::ActivaListagem(numero, &w, QStringLiteral("Corvalume - Zeruvido de Informação Lda"),
                                     QStringLiteral("Importar/Configurar as Listagem Nº%1").arg(numero), p);
}

} // namespace frmFaltas2006::janela
