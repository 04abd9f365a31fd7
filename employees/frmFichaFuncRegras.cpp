// The employee card's rules: what a change of a field does to the others, which fields are enabled and shown,
// and the card's completeness picture.
#include "frmFichaFuncEstado.h"

#include "FichaFuncionario.h"
#include "RotinasFicha.h"
#include "core/RotinasMensagem.h"
#include "core/Sessao.h"
#include "forms/RecordWindow.h"
#include "payroll/RetencaoIRS.h"
#include "payroll/TabelasIRS.h"
#include "platform/db/DbConnection.h"
#include "shell/Cls2004Ano.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QStyle>
#include <algorithm>
#include <memory>
#include <utility>

namespace frmFichaFunc {

namespace {

// The daily and hourly pay follow the base salary, the weekly hours and the
// hours a day: a change of one of those recomputes them, and so does leaving
// one (SaidasVencimento), over pays typed by the clerk.
// The hours a day the week's hours and days give, where they give any.
void poeHorasDia(RecordWindow &w, const Campos &k, Money horasSemana, Money diasSemana) {
  const Money porDia = FichaFuncionario::HorasDia(horasSemana, diasSemana);
  if (porDia > Money())
    k.horasDia.poeQuantia(w, porDia);
}

void calculaVencimentos(RecordWindow &w, const Campos &k) {
  const int casas = Cls2004Ano::atual().CasasMoeda();
  const FichaFuncionario::Vencimentos v = FichaFuncionario::CalculaVencimentos(
      k.vencBase.quantia(w), k.horasSemana.quantia(w), k.horasDia.quantia(w), casas);
  k.vencDiario.poeQuantia(w, v.diario);
  k.vencHora.poeQuantia(w, v.hora);
}

// The rate box is typed only for a fixed or an additional rate.
bool comTaxaIRS(const RecordWindow &w, const Campos &k) {
  const QComboBox *opcao = k.opcaoIRS.em(w);
  return opcao && (opcao->currentIndex() == 1 || opcao->currentIndex() == 2);
}

int idEscolhido(const QComboBox *c) {
  return c && c->currentIndex() >= 0 ? c->currentData().toInt() : 0;
}

// The contract type's official letter: empty for a type without one, or none chosen.
QString letraContrato(DbConnection *cn, const QComboBox *contrato) {
  const int id = idEscolhido(contrato);
  if (!cn || id <= 0)
    return {};
  return cn
      ->scalar(QStringLiteral("SELECT T.CodTabCtr FROM Contrato AS C LEFT JOIN TabContratoCL AS T ON T.IdTabCtr = "
                              "C.IdTabCtr WHERE C.IdContrato = ?"),
               {id})
      .toString()
      .trimmed();
}

QString codigoMotivo(DbConnection *cn, const QComboBox *motivo) {
  const int id = idEscolhido(motivo);
  if (!cn || id <= 0)
    return {};
  return cn->scalar(QStringLiteral("SELECT CodTabMot FROM TabMotivoCL WHERE IdTabMot = ?"), {id}).toString().trimmed();
}

// What the contract type's letter allows (a reason; the share, days and hours
// worked) and what the reason's code allows (the NISS of the worker replaced).
bool comMotivo(const QString &letra, const QString &) {
  return RotinasFicha::ContratoExigeMotivo(letra);
}
bool comNISS(const QString &letra, const QString &motivo) {
  return comMotivo(letra, motivo) && RotinasFicha::MotivoExigeNISS(motivo);
}
bool comPercentagem(const QString &letra, const QString &) {
  return RotinasFicha::ContratoComPercentagem(letra);
}
bool comDias(const QString &letra, const QString &) {
  return RotinasFicha::ContratoComDias(letra);
}
bool comHoras(const QString &letra, const QString &) {
  return RotinasFicha::ContratoComHoras(letra);
}

} // namespace

// The contract type's letter and the reason's code, read when a record is put
// on the card, the card is emptied and the clerk changes either: the fields'
// conditions read them.
void leContrato(RecordWindow &w, const Campos &k, Estado &e) {
  e.letraContrato = letraContrato(w.Ligacao(), k.contrato.em(w));
  e.codigoMotivo = codigoMotivo(w.Ligacao(), k.motivo.em(w));
}

// From 2023 the note under the fiscal data names the withholding table that
// fits them (the tables from July 2023), as the pay run would choose it.
void mostraTabelaIRS(RecordWindow &w, const Campos &k, int ano) {
  QLabel *info = k.infoTaxa.em(w);
  DbConnection *cn = w.Ligacao();
  if (!info || !cn || ano < 2023)
    return;
  const auto marcado = [&w](const Controlo<QCheckBox> &c) { return c.em(w) && c.em(w)->isChecked(); };
  const auto numero = [&w](const Controlo<QSpinBox> &c) { return c.em(w) ? c.em(w)->value() : 0; };
  SituacaoIRS s;
  s.casado = marcado(k.casado);
  s.titulares = numero(k.titulares);
  s.dependentes = numero(k.dependentes);
  s.deficiente = marcado(k.deficiente);
  s.pensionista = marcado(k.pensionista);
  s.fArmadas = marcado(k.fArmadas);
  QString descricao, erro;
  if (!TabelasIRS::DescricaoTabelaIRS(*cn, ano, Sessao::atual().DataTrabalho, s, descricao, erro)) {
    // The tables that cannot be read are the error dialog's, not the note's.
    const qsizetype quebra = erro.indexOf(QLatin1Char('\n'));
    QString m = erro.left(quebra);
    CV2004RotinasBase::MostraErro(m, 0, 0, quebra < 0 ? QString() : erro.mid(quebra + 1));
    return;
  }
  info->setText(descricao);
}

// The branches offered are those of the chosen bank (none without a bank);
// the branch chosen stays while the new list has it.
namespace {

// The salary boxes as the clerk leaves them: the weekly hours and the days per
// week give the hours per day again unless both hold what they held when last
// entered (0 before that), and each of the four gives the pays again.
class SaidasVencimento : public QObject {
public:
  SaidasVencimento(RecordWindow &w, const Campos &k) : QObject(&w), m_w(w), m_k(k) {
    for (const Controlo<QDoubleSpinBox> *c : {&k.vencBase, &k.horasDia, &k.horasSemana, &k.diasSemana})
      if (QDoubleSpinBox *b = c->em(w))
        b->installEventFilter(this);
  }

protected:
  bool eventFilter(QObject *o, QEvent *e) override {
    // Not a box any more (the window closing), or the focus gone with the window: no rule.
    if ((e->type() != QEvent::FocusIn && e->type() != QEvent::FocusOut) || !qobject_cast<QDoubleSpinBox *>(o) ||
        static_cast<QFocusEvent *>(e)->reason() == Qt::ActiveWindowFocusReason ||
        static_cast<QFocusEvent *>(e)->reason() == Qt::PopupFocusReason)
      return false;
    const bool horas = o == m_k.horasSemana.em(m_w), dias = o == m_k.diasSemana.em(m_w);
    if (e->type() == QEvent::FocusIn) {
      if (horas)
        m_horasFoco = m_k.horasSemana.quantia(m_w);
      if (dias)
        m_diasFoco = m_k.diasSemana.quantia(m_w);
    } else if (e->type() == QEvent::FocusOut) {
      const Money h = m_k.horasSemana.quantia(m_w), d = m_k.diasSemana.quantia(m_w);
      if ((horas || dias) && !(h == m_horasFoco && d == m_diasFoco))
        poeHorasDia(m_w, m_k, h, d);
      calculaVencimentos(m_w, m_k);
    }
    return false;
  }

private:
  RecordWindow &m_w;
  const Campos m_k;
  Money m_horasFoco, m_diasFoco;
};

} // namespace

void ligaSaidasVencimento(RecordWindow &w, const Campos &k) {
  new SaidasVencimento(w, k);
}

void balcoesDoBanco(RecordWindow &w, const Campos &k, const QVariant &idAgencia) {
  QComboBox *agencia = k.agencia.em(w);
  DbConnection *cn = w.Ligacao();
  if (!agencia || !cn)
    return;
  const QSignalBlocker b(agencia);
  ConstrutorFicha::CarregaPesquisa(agencia, w.Config().ficha.campos.at(k.agencia.indice).pesquisa, cn,
                                   QStringLiteral("IdBanco = ?"), {idEscolhido(k.banco.em(w))});
  agencia->setCurrentIndex(idAgencia.isValid() && !idAgencia.isNull() ? agencia->findData(idAgencia) : -1);
}

namespace {

// The education level gives the course.
QVariant cursoDoNivel(const RecordWindow &w, const Campos &k) {
  DbConnection *cn = w.Ligacao();
  if (!cn)
    return {};
  const int id = idEscolhido(k.habil.em(w));
  return id > 0 ? cn->scalar(QStringLiteral("SELECT CursoHablLiter FROM HabilLiterarias WHERE IdHablLiter = ?"), {id})
                      .toString()
                      .trimmed()
                : QString();
}

} // namespace

// The description of the row a look-up holds (empty without one), as its table has it.
QString descricaoEscolhida(RecordWindow &w, const Controlo<QComboBox> &c) {
  DbConnection *cn = w.Ligacao();
  const int id = idEscolhido(c.em(w));
  if (!cn || id <= 0)
    return QString();
  const PesquisaCampo &p = w.Config().ficha.campos.at(c.indice).pesquisa;
  return cn->scalar(QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ?").arg(p.descricao, p.tabela, p.chave), {id})
      .toString()
      .trimmed();
}

namespace {

// A situation chosen gives its Segurança Social observation to an employee
// who has none of his own; one typed stays (none: no value).
QVariant obsSegSocialDaSituacao(const RecordWindow &w, const Campos &k) {
  QLineEdit *obs = k.obsSS.em(w);
  DbConnection *cn = w.Ligacao();
  const int id = idEscolhido(k.status.em(w));
  if (!obs || !cn || id <= 0 || !obs->text().trimmed().isEmpty())
    return {};
  return FichaFuncionario::ObsSegSocialStatus(*cn, id);
}

} // namespace

// The card's completeness picture: whether the record as it stands is ready
// for the pay computations (what the save stores in ValidaPessoa).
void mostraEstado(RecordWindow &w, const Estado &e) {
  if (!e.imgEstado)
    return;
  RegistoDados r = w.DadosFicha();
  completaRegisto(w.Config(), e, r);
  const bool completa = FichaFuncionario::FichaCompleta([&r](const QString &coluna) { return r.valor(coluna); }, e.ano);
  const QStyle *estilo = QApplication::style();
  if (estilo)
    e.imgEstado->setPixmap(
        estilo->standardIcon(completa ? QStyle::SP_DialogApplyButton : QStyle::SP_MessageBoxWarning).pixmap(16, 16));
  e.imgEstado->setToolTip(completa ? QStringLiteral("Ficha Pronta") : QStringLiteral("Ficha Incompleta"));
  e.imgEstado->setProperty("completa", completa);
}

namespace {

// What a change of a field does to the others, declared on the field: the
// pays follow the salary and the hours, the regime gives its rates, an IRS
// option of no rate empties the rate, the contract type and reason empty what
// they do not allow, no transfer no company account, the bank gives its
// branches, the fiscal situation the withholding table's note; each rule
// leaves the card's completeness picture as the change left the card. The
// education level gives the course, the situation its observation, and no VAT
// or IRS withheld no rate.
// Which fields are enabled and shown: the IRS rate for an option with a rate,
// what the contract type and reason allow, the external worker's fields (and
// so his frame) in place of the IRS option, rate and table, the company
// account for a bank transfer.
void declaraCondicoes(FichaDeclarada &f, const Campos &k, const std::shared_ptr<Estado> &e) {
  const auto activo = [&f](int i, std::function<bool(const RecordWindow &)> condicao) {
    if (i >= 0)
      Declaracao<QWidget>(f, i).activoSe(std::move(condicao));
  };
  const auto visivel = [&f](int i, std::function<bool(const RecordWindow &)> condicao) {
    if (i >= 0)
      Declaracao<QWidget>(f, i).visivelSe(std::move(condicao));
  };
  if (k.opcaoIRS.valido())
    activo(k.taxaIRS.indice, [k](const RecordWindow &w) { return comTaxaIRS(w, k); });
  if (k.contrato.valido()) {
    // Enabled by the letter and code as the card's hooks read them; the
    // clerk's change of the type or the reason, a new card and an employee
    // shown empty what they do not allow (read from the card as it stands
    // then), the shown card not marked changed by it.
    const auto permitido = [&f, k, e](int i, bool (*permite)(const QString &, const QString &), QVariant vazio) {
      if (i < 0)
        return;
      Declaracao<QWidget>(f, i)
          .activoSe([e, permite](const RecordWindow &) { return permite(e->letraContrato, e->codigoMotivo); })
          .calculadoDe(
              [k, permite, vazio](const RecordWindow &w) {
                const QString letra = letraContrato(w.Ligacao(), k.contrato.em(w));
                const QString motivo = comMotivo(letra, {}) ? codigoMotivo(w.Ligacao(), k.motivo.em(w)) : QString();
                return permite(letra, motivo) ? QVariant() : vazio;
              },
              k.contrato, k.motivo)
          .calculadoAo(CalculoPesquisa::AoLimpar | CalculoPesquisa::AoMostrar);
    };
    permitido(k.motivo.indice, comMotivo, QVariant(QMetaType::fromType<int>()));
    permitido(k.percTrabalho.indice, comPercentagem, 0);
    permitido(k.diasTrabalho.indice, comDias, 0);
    permitido(k.horasTrabalho.indice, comHoras, 0);
    permitido(k.nissSubst.indice, comNISS, QString());
  }
  if (k.externo.valido()) {
    // Ticked shows the external worker's fields, unticked the IRS ones; a grey
    // (third-state) box shows neither.
    const auto externo = [c = k.externo](const RecordWindow &w) { return c.valor(w).toInt() == 1; };
    const auto interno = [c = k.externo](const RecordWindow &w) { return c.valor(w).toInt() == 0; };
    for (int i : k.doExterno)
      visivel(i, externo);
    for (int i : {k.opcaoIRS.indice, k.taxaIRS.indice, k.tabIRS.indice})
      visivel(i, interno);
  }
  if (k.transferencia.valido())
    visivel(k.contaB.indice, Marcada(k.transferencia));
}

} // namespace

void declaraComportamento(FichaDeclarada &f, const Campos &k, const std::shared_ptr<Estado> &e) {
  using W = RecordWindow;
  const auto aoMudar = [&f, &e](std::initializer_list<int> origens, const std::function<void(W &)> &regra) {
    for (int i : origens)
      if (i >= 0)
        Declaracao<QWidget>(f, i).aoMudar([regra, e](W &w) {
          regra(w);
          mostraEstado(w, *e);
        });
  };
  aoMudar({k.horasSemana.indice, k.diasSemana.indice}, [k](W &w) {
    poeHorasDia(w, k, k.horasSemana.quantia(w), k.diasSemana.quantia(w));
    calculaVencimentos(w, k);
  });
  aoMudar({k.vencBase.indice, k.horasDia.indice}, [k](W &w) { calculaVencimentos(w, k); });
  // The regime gives the worker's and the employer's rates whenever it is left, changed or not (none: 0 and 0),
  // over rates typed by hand; its change shows whether the card is complete.
  aoMudar({k.regime.indice}, [](W &) {});
  // Beside the regime, its description (empty without one), as the card shows a record and at each change.
  if (k.regime.valido() && k.descSS.valido())
    Declaracao<QLabel>(f, k.descSS.indice)
        .calculadoDe(k.regime, QStringLiteral("DescSegSocial"),
                     CalculoPesquisa{CalculoPesquisa::AoMudar | CalculoPesquisa::AoMostrar, QStringLiteral(" ")});
  if (k.regime.valido())
    for (const auto &[taxa, coluna] :
         {std::pair{k.taxaSS, "TxFuncSegSocial"}, std::pair{k.taxaSSEmp, "TxEmpresaSegSocial"}})
      if (taxa.valido())
        Declaracao<QDoubleSpinBox>(f, taxa.indice)
            .calculadoDe(k.regime, QString::fromLatin1(coluna),
                         CalculoPesquisa{CalculoPesquisa::AoMudar | CalculoPesquisa::AoSair, QStringLiteral("0")});
  aoMudar({k.contrato.indice, k.motivo.indice}, [k, e](W &w) { leContrato(w, k, *e); });
  aoMudar({k.casado.indice, k.deficiente.indice, k.pensionista.indice, k.fArmadas.indice, k.titulares.indice,
           k.dependentes.indice},
          [k, ano = e->ano](W &w) { mostraTabelaIRS(w, k, ano); });
  aoMudar({k.banco.indice}, [k, e](W &w) {
    QComboBox *agencia = k.agencia.em(w);
    balcoesDoBanco(w, k, agencia && agencia->currentIndex() >= 0 ? agencia->currentData() : QVariant());
    // A branch the new bank has not is none, not the branch read.
    if (agencia && agencia->currentIndex() < 0)
      e->pesquisasLidas.remove(w.Config().ficha.campos.at(k.agencia.indice).coluna.toLower());
  });
  declaraCondicoes(f, k, e);
  if (k.curso.valido() && k.habil.valido())
    // ... and again whenever the level is left, changed or not, over a course typed by hand (no level: none).
    Declaracao<QLineEdit>(f, k.curso.indice)
        .calculadoDe([k](const W &w) { return cursoDoNivel(w, k); }, k.habil)
        .calculadoDe(k.habil, QStringLiteral("CursoHablLiter"),
                     CalculoPesquisa{CalculoPesquisa::AoSair, QStringLiteral(" ")});
  // An empty Segurança Social observation takes the status's whenever the status is left, changed or not.
  if (k.obsSS.valido() && k.status.valido())
    Declaracao<QLineEdit>(f, k.obsSS.indice)
        .calculadoDe([k](const W &w) { return obsSegSocialDaSituacao(w, k); }, k.status)
        .calculadoAo(CalculoPesquisa::AoMostrar | CalculoPesquisa::AoSair);
  // Nothing withheld: unticking the box empties what it allowed (ticking it leaves them), and so does an
  // employee shown unticked.
  const auto semMarca = [](Controlo<QCheckBox> caixa, QVariant vazio) {
    return [caixa, vazio](const W &w) { return caixa.em(w) && !caixa.marcada(w) ? vazio : QVariant(); };
  };
  // An IRS option of no rate (chosen by the clerk, a new card's or a shown employee's) empties the rate; no
  // bank transfer, no company account. A shown card is not marked changed by it.
  if (k.taxaIRS.valido() && k.opcaoIRS.valido())
    Declaracao<QDoubleSpinBox>(f, k.taxaIRS.indice)
        .calculadoDe([k](const W &w) { return comTaxaIRS(w, k) ? QVariant() : QVariant(0); }, k.opcaoIRS)
        .calculadoAo(CalculoPesquisa::AoLimpar | CalculoPesquisa::AoMostrar);
  if (k.contaB.valido() && k.transferencia.valido())
    Declaracao<QComboBox>(f, k.contaB.indice)
        .calculadoDe(semMarca(k.transferencia, QVariant(QMetaType::fromType<int>())), k.transferencia)
        .calculadoAo(CalculoPesquisa::AoLimpar | CalculoPesquisa::AoMostrar);
  if (k.taxaIVA.valido() && k.sujeitoIVA.valido())
    Declaracao<QDoubleSpinBox>(f, k.taxaIVA.indice)
        .calculadoDe(semMarca(k.sujeitoIVA, 0), k.sujeitoIVA)
        .calculadoAo(CalculoPesquisa::AoMostrar);
  if (k.retencaoIRS.valido()) {
    if (k.taxaIRSExterno.valido())
      Declaracao<QDoubleSpinBox>(f, k.taxaIRSExterno.indice)
          .calculadoDe(semMarca(k.retencaoIRS, 0), k.retencaoIRS)
          .calculadoAo(CalculoPesquisa::AoMostrar);
    for (const Controlo<QCheckBox> &parte : {k.sobre50, k.sobre25})
      if (parte.valido())
        Declaracao<QCheckBox>(f, parte.indice)
            .calculadoDe(semMarca(k.retencaoIRS, 0), k.retencaoIRS)
            .calculadoAo(CalculoPesquisa::AoMostrar);
  }
}

} // namespace frmFichaFunc
