// The employee card's save: the checks and the register entry asked before it, what the card adds to the
// record, the steps inside its transaction and what follows its commit.
#include "frmFichaFuncEstado.h"

#include "FichaFuncionario.h"
#include "RotinasFicha.h"
#include "core/RotinasMensagem.h"
#include "custom/cls06Regra.h"
#include "forms/RecordWindow.h"
#include "forms/TabelaReferencia.h"
#include "frmFichaFuncDocumentos.h"
#include "frmFichaFuncLinhas.h"
#include "frmInsCadastro.h"
#include "platform/db/DbConnection.h"
#include "shell/cls2004UserGab.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLineEdit>
#include <memory>
#include <utility>

namespace frmFichaFunc {

namespace {

// The look-ups of the card, by column: table, key and caption.
QList<FichaFuncionario::Pesquisa> pesquisas(const RecordWindowConfig &c, const RegistoDados &r) {
  QList<FichaFuncionario::Pesquisa> l;
  for (const CampoFicha &f : c.ficha.campos)
    if (f.tipo == CampoFicha::Tipo::Pesquisa && f.gravado())
      l << FichaFuncionario::Pesquisa{f.pesquisa.tabela, f.pesquisa.chave, f.legenda.trimmed(), r.valor(f.coluna)};
  return l;
}

} // namespace

// What the card gives the store besides its fields: ids never stored empty
// (a look-up whose row is gone keeps the id read, so that the save refuses
// it naming the field), and a list with no item chosen -1, the sex 0 and the
// regime 8.
void completaRegisto(const RecordWindowConfig &c, const Estado &e, RegistoDados &r) {
  for (const CampoFicha &f : c.ficha.campos) {
    if (!f.gravado())
      continue;
    const QVariant v = r.valor(f.coluna);
    if (!v.isNull() && v.isValid())
      continue;
    if (f.tipo == CampoFicha::Tipo::Pesquisa)
      r.poe(f.coluna, e.pesquisasLidas.value(f.coluna.toLower(), 0).toInt() > 0
                          ? e.pesquisasLidas.value(f.coluna.toLower())
                          : QVariant(0));
    else if (f.tipo == CampoFicha::Tipo::Lista) {
      const auto coluna = [&f](const char *nome) {
        return f.coluna.compare(QLatin1String(nome), Qt::CaseInsensitive) == 0;
      };
      r.poe(f.coluna, coluna("ReformaPessoa") ? 8 : coluna("SexoPessoa") ? 0 : -1);
    }
  }
}

namespace {

// The store's rule, inside the save's transaction: the checks, the number no
// other employee holds, the look-ups, the free notes trimmed, the short name,
// the holders and the completeness mark; then the stamps.
// The number without its trailing blanks: its leading ones are part of it.
QString semBrancosFinais(QString codigo) {
  while (!codigo.isEmpty() && codigo.back().isSpace())
    codigo.chop(1);
  return codigo;
}

RecordStoreConfig::Regra regra(const RecordWindowConfig &cfg, int ano) {
  const RecordWindowConfig c = cfg;
  return [c, ano](DbConnection &cn, RegistoDados &r, QString &erro) {
    const FichaFuncionario::Leitor leitor = [&r](const QString &coluna) { return r.valor(coluna); };
    if (!FichaFuncionario::Verifica(leitor, erro))
      return false;
    if (!FichaFuncionario::CodigoLivre(cn, semBrancosFinais(r.codigo), r.novo ? QVariant() : r.id, erro))
      return false;
    if (!FichaFuncionario::VerificaPesquisas(cn, pesquisas(c, r), erro))
      return false;
    r.codigo = semBrancosFinais(r.codigo);
    // The six free notes are stored trimmed.
    for (int i = 1; i <= 6; ++i)
      if (const QString coluna = QStringLiteral("Obs%1Pessoa").arg(i); !r.valor(coluna).isNull())
        r.poe(coluna, r.texto(coluna).trimmed());
    if (r.texto(QStringLiteral("NomeAbrevPessoa")).trimmed().isEmpty()) {
      QString nome = r.texto(QStringLiteral("NomePessoa"));
      r.poe(QStringLiteral("NomeAbrevPessoa"), RotinasFicha::NomeAbreviado(nome).left(30));
    }
    // Holders 0 counts as one holder, and is stored so.
    if (r.valor(QStringLiteral("TitulaIRSPessoa")).toInt() == 0)
      r.poe(QStringLiteral("TitulaIRSPessoa"), 1);
    r.poe(QStringLiteral("ValidaPessoa"), FichaFuncionario::FichaCompleta(leitor, ano) ? 1 : 0);
    return true;
  };
}

// The messages a validation of the rules collected, each as an information under its own title.
void mensagensRegras(QWidget *w, const cls06Regra &regras) {
  for (int i = 1; i <= regras.NumeroMsg(); ++i)
    CV2004RotinasBase::Mensagem(regras.MsgErro(i), regras.MsgTitulo(i), 1, 0, w);
}

// After the commit: what the rules said before it, then their "Após Gravar"
// pass over the saved employee and what that says.
void regrasAposGravar(RecordWindow &w, cls06Regra *regras) {
  if (!regras || !regras->Activa())
    return;
  mensagensRegras(&w, *regras);
  regras->PrepararValidacao();
  if (!regras->ValidarRegras(cls06Regra::AposGravar, w.IdRegisto().toInt(), w.Codigo()->text(),
                             cls2004UserGab::atual().Codigo()) &&
      regras->OcorreuErro())
    CV2004RotinasBase::Mensagem(regras->Mensagem(), QStringLiteral("Execução de Regras"), 1, 0, &w);
  else
    mensagensRegras(&w, *regras);
}

// Before the save's transaction: the card's checks, and the register entry of
// a changed salary or category (an external worker has none), asked now so
// that no dialog waits inside the transaction.
bool antesDeGravar(RecordWindow &w, const Campos &k, Estado &e, int ano) {
  e.entrada.reset();
  RegistoDados r = w.DadosFicha();
  completaRegisto(w.Config(), e, r);
  const FichaFuncionario::Leitor leitor = [&r](const QString &coluna) { return r.valor(coluna); };
  // The notice of an incomplete new employee comes before the IRS checks'
  // refusal, and the register entry after it.
  if (w.EmInsercao() && !FichaFuncionario::FichaCompleta(leitor, ano))
    CV2004RotinasBase::Mensagem(FichaFuncionario::TextoIncompletoNovo(), titulo(), 1, 0, &w);
  QString erro;
  if (!FichaFuncionario::Verifica(leitor, erro)) {
    CV2004RotinasBase::Mensagem(erro, QStringLiteral("Gravar Ficha de dados"), 4, 0, &w);
    return false;
  }
  QCheckBox *externo = k.externo.em(w);
  QComboBox *categoria = k.categoria.em(w);
  const Money venc = k.vencBase.quantia(w);
  const int cat = categoria ? categoria->currentData().toInt() : 0;
  if ((venc != e.vencimentoLido || cat != e.categoriaLida) && !(externo && externo->isChecked())) {
    frmInsCadastro d(&w);
    d.Pessoa = w.EmInsercao() ? 0 : w.IdRegisto().toInt();
    d.NumFunc = w.Codigo()->text().trimmed();
    d.NomeFunc = k.nome.em(w) ? k.nome.em(w)->text() : QString();
    d.Categoria = descricaoEscolhida(w, k.categoria);
    d.VENCBASE = venc.toString();
    d.exec();
    if (d.Registado())
      e.entrada = d.Entrada();
  }
  return true;
}

} // namespace

// The save: the checks and the register entry asked before, what the card adds
// to the record, the steps inside its transaction, what follows its commit.
void ligaGravacao(RecordWindowConfig &c, const Campos &k, int ano, const std::shared_ptr<Estado> &estado) {
  c.operacaoPermitida = [k, estado, ano](RecordWindow &w) {
    if (estado->regras)
      estado->regras->PrepararValidacao();
    return antesDeGravar(w, k, *estado, ano);
  };
  c.dadosFicha += [estado](RecordWindow &w, RegistoDados &r) {
    completaRegisto(w.Config(), *estado, r);
    if (frmFichaFuncLinhas *l = w.Parte<frmFichaFuncLinhas>())
      l->DadosFicha(r);
  };
  // The stamps of the working date; the creation date is the card's own (Registo).
  c.regras = TabelaReferencia::Regras(c, regra(c, ano), true, false);
  // Inside the same transaction, after the row: the register entry asked before, the standing pay.
  c.passosGravacao << RecordStoreConfig::Regra([estado](DbConnection &cn, RegistoDados &r, QString &erro) {
    if (!estado->entrada)
      return true;
    RegistoCadastro::Entrada e = *estado->entrada;
    e.idPessoa = r.id.toInt();
    return RegistoCadastro::GravaEntrada(cn, e, erro);
  });
  c.passosGravacao << frmFichaFuncLinhas::PassoGravacao();
  // The window's rules, inside the transaction, when it has any.
  c.passosGravacao << RecordStoreConfig::Regra([estado](DbConnection &, RegistoDados &r, QString &erro) {
    cls06Regra *regras = estado->regras;
    if (!regras || !regras->Activa())
      return true;
    if (regras->ValidarRegras(r.novo ? cls06Regra::Inserir : cls06Regra::Actualizar, r.id.toInt(), r.codigo,
                              cls2004UserGab::atual().Codigo()))
      return true;
    // The rules tell the user why once the save is rolled back; the frame then shows nothing more.
    estado->regrasRecusaram = true;
    erro.clear();
    return false;
  });
  c.gravacaoRecusada += [estado](RecordWindow &) {
    cls06Regra *regras = estado->regras;
    if (!std::exchange(estado->regrasRecusaram, false) || !regras)
      return;
    auto *janela = qobject_cast<QWidget *>(regras->parent());
    const QString tituloRegras = QStringLiteral("Execução de Regras");
    if (regras->OcorreuErro())
      CV2004RotinasBase::Mensagem(regras->Mensagem(), tituloRegras, 1, 0, janela);
    else if (regras->NumeroMsg() > 0)
      mensagensRegras(janela, *regras);
    else
      CV2004RotinasBase::Mensagem(QStringLiteral("Regras definidas não cumpridas."), tituloRegras, 4, 0, janela);
  };
  // The employee's document link, while document management is on; its answer does not decide the save.
  c.passosGravacao << RecordStoreConfig::Regra([estado](DbConnection &, RegistoDados &r, QString &) {
    if (DocumentosFicha *d = estado->documentos) {
      d->setIdPlicFicha(0);
      if (DocumentosFicha::GestaoLigada())
        d->setIdPlicFicha(d->plicQvt.RegistaFuncionarioID(r.id.toInt()));
    }
    return true;
  });
  c.botoesDefinidos += [estado](RecordWindow &w) {
    if (estado->documentos && !w.FichaVisivel())
      estado->documentos->atalhos.MudaTipoEcra();
  };
  // The IRS table of each employee, as the withholding chooses it on the working date.
  ligaTabelasIRS(c, ano);
  c.aposGravar += [k, estado, ano](RecordWindow &w, bool novo) {
    // Only a committed save takes the new salary and category as read.
    estado->vencimentoLido = k.vencBase.quantia(w);
    estado->categoriaLida = k.categoria.em(w) ? k.categoria.em(w)->currentData().toInt() : 0;
    estado->entrada.reset();
    regrasAposGravar(w, estado->regras);
    // The save went through: a record still incomplete is told what it lacks, as a warning.
    if (!novo) {
      RegistoDados r = w.DadosFicha();
      completaRegisto(w.Config(), *estado, r);
      if (!FichaFuncionario::FichaCompleta([&r](const QString &coluna) { return r.valor(coluna); }, ano))
        CV2004RotinasBase::Mensagem(FichaFuncionario::TextoIncompletoGravado(),
                                    FichaFuncionario::TituloIncompletoGravado(), 4, 0, &w);
    }
  };
  // The row itself: a number taken meanwhile by another workstation is named as such.
  c.gravaRegisto = [](DbConnection &cn, RegistoDados &r, QString &erro) {
    QVariant id = r.novo ? QVariant() : r.id;
    if (!FichaFuncionario::Grava(cn, r.codigo, r.colunas, r.valores, id, erro, &r.falhaInesperada))
      return false;
    r.id = id;
    return true;
  };
}

} // namespace frmFichaFunc
