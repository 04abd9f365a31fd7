#include "frmTabSegSocial.h"

#include "SegSocialSchema.h"
#include "SegurancaSocial.h"
#include "core/Sessao.h"
#include "forms/RecordStore.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "forms/TabelaReferencia.h"
#include "frmTabelaAno.h"
#include "shell/Cls2004Ano.h"

#include <QDoubleSpinBox>

namespace frmTabSegSocial {

namespace {

const QString kFuncionario = QStringLiteral("TxFuncSegSocial");
const QString kEmpresa = QStringLiteral("TxEmpresaSegSocial");
const QString kTotal = QStringLiteral("TxTotal");
// The rates as typed, the total their sum.
bool regraRegime(DbConnection &, RegistoDados &r, QString &erro) {
  if (!SegurancaSocial::VerificaTaxa(QStringLiteral("Taxa Funcionário"), r.valor(kFuncionario), erro) ||
      !SegurancaSocial::VerificaTaxa(QStringLiteral("Taxa Empresa"), r.valor(kEmpresa), erro))
    return false;
  const Money funcionario = Money::fromVariant(r.valor(kFuncionario));
  const Money empresa = Money::fromVariant(r.valor(kEmpresa));
  r.poe(kFuncionario, funcionario.toVariant());
  r.poe(kEmpresa, empresa.toVariant());
  r.poe(kTotal, (funcionario + empresa).toVariant());
  return true;
}

// After the row, on every save: every employee of the regime gets its rates.
bool passaTaxas(DbConnection &cn, RegistoDados &r, QString &erro) {
  const int id = r.id.toInt();
  return id <= 0 || SegurancaSocial::PassaTaxas(cn, id, erro);
}

} // namespace

RecordWindowConfig Configuracao() {
  DefinicaoTabelaReferencia d;
  d.tabela = QStringLiteral("SegSocial");
  d.titulo = QStringLiteral("Regimes Contributivos - S.Social");
  d.tituloLista = QStringLiteral("Lista de Regimes Contributivos");
  d.descricaoCodigo = QStringLiteral("Código da Segurança Social");
  d.descricaoNome = QStringLiteral("Descrição da Segurança Social");
  d.semNome = QStringLiteral("Descrição N/ Definida");
  d.formVistas = 3000;
  d.direito = DireitoRegimes;
  d.ligacao = Sessao::atual().LigacaoAno;
  d.janelaPadrao = true;
  // A blank card's two dates in the system's short date form, and the band that tells it from a stored record.
  d.carimbosNovoDataSistema = d.rotuloInfoReg = true;
  // The extra fields are the user screen stored under -1, as in every table window.
  d.ecraCamposExtra = -1;
  RecordWindowConfig c = TabelaReferencia::Configuracao(d);
  c.tituloFicha = QStringLiteral("Regime Contributivo");
  c.larguraMinima = 9495;
  c.alturaMinima = 6855;
  GridColumn &nome = TabelaReferencia::Designacao(c);
  nome.caption = QStringLiteral("Descrição");
  nome.width = 3500;
  nome.groupPrefix = QStringLiteral("Descrição: ");

  // Rates in the year's percentage format; a zero or negative one shows blank.
  const QString formatoAno = Cls2004Ano::atual().FormatoPercentagem().trimmed();
  const QString percentagem =
      (formatoAno.isEmpty() ? QStringLiteral("#,##0.00") : formatoAno) + QStringLiteral(";\" \";\" \"");
  FichaDeclarada &f = c.ficha;
  const QString geral = d.pastaPrincipal;
  f.quadro(QStringLiteral("FrTaxas"), geral, 0, QStringLiteral(" Taxas "));
  const auto taxa = [&](const QString &coluna, const char *legenda, int par, const char *nome) {
    return f.valor(coluna, QString::fromUtf8(legenda), 4, noQuadro(QStringLiteral("FrTaxas"), 0, par))
        .nome(QString::fromLatin1(nome))
        .limites(0, 999.9999);
  };
  // A rate shown in the list too, in the year's percentage format under a centred caption.
  const auto taxaNaLista = [&](const QString &coluna, const char *legenda, int par, const char *nome, int largura) {
    const QString titulo = QStringLiteral("Taxa ") + QString::fromUtf8(legenda);
    Declaracao<QDoubleSpinBox> d = taxa(coluna, legenda, par, nome);
    GridColumn &g = d.naLista(titulo, largura, titulo + QStringLiteral(" para Segurança Social"),
                              titulo + QStringLiteral(": "), QStringLiteral("Taxa N/ Definida"))
                        .colunaLista();
    g.format = percentagem;
    g.headerAlignment = GridAlignment::Centre;
    g.textAlignment = GridAlignment::Right;
    return d.controlo();
  };
  const Controlo<QDoubleSpinBox> funcionario = taxaNaLista(kFuncionario, "Funcionário", 0, "EcrValor_0", 1350);
  const Controlo<QDoubleSpinBox> empresa = taxaNaLista(kEmpresa, "Empresa", 1, "EcrValor_1", 1200);
  // Never typed: the sum of the two, exact, whenever a record is shown, a new card
  // emptied or either rate changed (and written with them).
  taxa(kTotal, "Total", 2, "EcrValor_2")
      .proprio()
      .activoSe([](const RecordWindow &) { return false; })
      .calculadoDe(
          [funcionario, empresa](const RecordWindow &w) {
            return QVariant((funcionario.quantia(w) + empresa.quantia(w)).toSql());
          },
          funcionario, empresa)
      .calculadoAo(CalculoPesquisa::AoMostrar | CalculoPesquisa::AoLimpar);
  f.notas(QStringLiteral("DescDetalhada"), QStringLiteral(" Descrição/Notas "), em(geral, 1, 0, 3))
      .nome(QStringLiteral("EcrTxt_1"));
  f.texto(QStringLiteral("CTB1SegSocial"), QStringLiteral(" Codigo de Integração na Contabilidade (Letra S)"),
          em(geral, 2, 0, 3))
      .nome(QStringLiteral("EcrTxt_2"));
  f.texto(QStringLiteral("CTB2SegSocial"), QStringLiteral(" Codigo de Integração na Contabilidade (Letra O)"),
          em(geral, 3, 0, 3))
      .nome(QStringLiteral("EcrTxt_3"));
  f.pastas << QStringLiteral("Funcionários");
  c.detalhes << TabelaReferencia::Funcionarios(c.colunaId, 3001, QStringLiteral("Funcionários"));

  // The total, the notes and the accounting letters: offered by the list's column dialog only.
  for (const char *oculta : {"TxTotal", "DescDetalhada", "CTB1SegSocial", "CTB2SegSocial"})
    c.colunaLista(QString::fromLatin1(oculta), QString::fromLatin1(oculta), 1200).visible = false;
  // The stamps as this list shows them: the creation date offered, the user as "User".
  for (GridColumn &col : c.colunasExtra) {
    if (col.key == QLatin1String("Registo"))
      col.visible = false;
    else if (col.key == QLatin1String("ControloUser"))
      col.caption = QStringLiteral("User");
  }

  frmTabelaAno::ComoTabelaDaSegSocial(c);
  c.regras = TabelaReferencia::Regras(c, regraRegime);
  c.passosGravacao << RecordStoreConfig::Regra(passaTaxas);
  c.podeEliminar = frmTabelaAno::EmUsoPelaChave(
      c, SegurancaSocial::EmUso(d.tabela, c.colunaId, c.colunaCodigo, SegurancaSocial::UsosRegime()),
      SegurancaSocial::Referencias(SegurancaSocial::UsosRegime()));
  // An in-use check that cannot be read fails the delete (the error dialog, logged), as any unexpected failure.
  c.emUsoFalhaComoErro = true;
  TabelaReferencia::TextosTabela(c);
  // A save reads the list again for a new record; an update leaves it as read.
  c.comp.listaSoAposNovo = true;
  // A confirmed delete runs under the hourglass; a code the list does not hold puts it on its first row.
  c.comp.ampulhetaAoEliminar = true;
  c.comp.codigoForaDaListaNoPrimeiro = true;
  TabelaReferencia::IdPeloCodigo(c);
  frmTabelaAno::EliminaLimpaPelaChave(c, SegurancaSocial::Referencias(SegurancaSocial::UsosRegime()));
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmTabSegSocial
