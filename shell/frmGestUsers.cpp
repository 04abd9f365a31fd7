#include "frmGestUsers.h"
#include "MainSchema.h"
#include "PermissoesEmpresa.h"
#include "RegrasUtilizadores.h"
#include "core/RotinasMensagem.h"
#include "forms/RecordWindow.h"
#include "forms/RegistoJanelas.h"
#include "platform/db/DbConnection.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QValidator>

namespace frmGestUsers {

namespace {

const QString kTitulo = QStringLiteral("UTILIZADORES");

// User codes are kept in capitals: the log-in looks a user up by the code in
// capitals, and codes differing only in case must not be two users.
class CodigoMaiusculas : public QValidator {
public:
  using QValidator::QValidator;
  State validate(QString &input, int &) const override {
    input = input.toUpper();
    return Acceptable;
  }
};

// The controls the window's own code reaches.
struct Campos {
  Controlo<QCheckBox> flags[6];
  Controlo<QCheckBox> tudo;
};

// What the card holds besides the name: the level string of the six boxes
// and, for a stored user, the ticked companies' permission strings.
void dadosFicha(RecordWindow &w, const Campos &k, RegistoDados &r) {
  QString nivel;
  for (const Controlo<QCheckBox> &f : k.flags)
    nivel += f.em(w)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
  r.extra.insert(QStringLiteral("Nivel"), nivel);
  if (r.novo)
    return;
  const PermissoesEmpresa *a = w.Parte<PermissoesEmpresa>();
  QVariantList permissoes;
  for (int e = 0; e < a->Entradas().size(); ++e)
    if (a->Marcada(e))
      permissoes << QVariantMap{{QStringLiteral("IdEmp"), a->Entradas().at(e).idEmp},
                                {QStringLiteral("Permissoes"), a->Entradas().at(e).permissoes},
                                {QStringLiteral("Empresa"), a->Lista()->item(e)->text()}};
  r.extra.insert(QStringLiteral("Permissoes"), permissoes);
}

// Below the declared fields: the permission area, its companies read once.
void preparaJanela(RecordWindow &w, const Campos &k) {
  w.Codigo()->setValidator(new CodigoMaiusculas(w.Codigo()));
  w.Pesquisa()->setMinimumWidth(160); // wide enough for a code typed or chosen
  auto *permissoes = new PermissoesEmpresa(w.Ficha());
  permissoes->seguirAlteracoes = [&w] { return w.SeguirAlteracoes(); };
  permissoes->marcarAlterada = [&w] { w.MarcarFichaAlterada(); };
  QObject::connect(k.tudo.em(w), &QCheckBox::clicked, permissoes, [&w, k, permissoes](bool marcado) {
    permissoes->TodasAsPermissoes(marcado);
    for (int i = 0; marcado && i < 6; ++i)
      k.flags[i].em(w)->setChecked(true);
  });
  static_cast<QBoxLayout *>(w.Ficha()->layout())->addWidget(permissoes, 1);
  if (DbConnection *cn = w.Ligacao()) {
    QString erro;
    if (!permissoes->CarregaEmpresas(*cn, &erro)) {
      QString m = QStringLiteral("FALHA A LISTAR EMPRESAS");
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    }
  }
}

void mostraPermissoes(RecordWindow &w, const Campos &k, int idUsr) {
  PermissoesEmpresa *a = w.Parte<PermissoesEmpresa>();
  a->ActivaPermissoes(idUsr > 0);
  if (DbConnection *cn = w.Ligacao()) {
    QString erro;
    if (!a->CarregaPermissoes(*cn, idUsr, &erro)) {
      QString m = QStringLiteral("FALHA A LER AS PERMISSÕES");
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    }
  }
  QCheckBox *t = k.tudo.em(w);
  const QSignalBlocker b(t);
  t->setChecked(false);
}

// A supervisor's card shows the four flags the log-in grants him ticked.
void carregaFicha(RecordWindow &w, const Campos &k, const QSqlRecord &linha) {
  const QString nivel = RegrasUtilizadores::NivelGuardado(linha.value(QStringLiteral("NivelUsr")).toString(),
                                                          linha.value(QStringLiteral("CodUsr")).toString());
  const bool supervisor = nivel.at(0) == QLatin1Char('1');
  for (int i = 0; i < 6; ++i)
    k.flags[i].em(w)->setChecked(nivel.at(i) == QLatin1Char('1') || (supervisor && i >= 1 && i <= 4));
  mostraPermissoes(w, k, linha.value(QStringLiteral("IdUsr")).toInt());
}

// The card: the name, the six flags in two rows and "Todas as Permissões".
Campos ficha(FichaDeclarada &f) {
  Campos k;
  f.texto("NomeUsr", "Nome", acima(0, 0, 5)).nome("EcrTxt_0");
  for (int i = 0; i < 6; ++i)
    k.flags[i] = f.caixa(QString(), LegendaFlag(i), acima(1 + i / 3, i % 3)).nome(QStringLiteral("EcrFlag_%1").arg(i));
  // Not a field of the record: it ticks every permission of the area below.
  k.tudo = f.caixa(QString(), "Todas as Permissões", acima(3)).nome("chkTudo").proprio();
  return k;
}

} // namespace

QString LegendaFlag(int i) {
  return RegrasUtilizadores::LegendaFlag(i);
}

QString TextoCodigoVazio() {
  return QStringLiteral("O código não pode ficar vazio.");
}

RecordWindowConfig Configuracao() {
  RecordWindowConfig c = RecordWindowConfig::De(Predefinicao::Registo);
  c.titulo = kTitulo;
  c.legenda = kTitulo;
  c.tituloFicha = QStringLiteral("FICHA DE ") + kTitulo;
  c.tituloLista = QStringLiteral("LISTA DE ") + kTitulo;
  c.tabela = QStringLiteral("Users");
  c.colunaCodigo = QStringLiteral("CodUsr");
  c.colunaNome = QStringLiteral("NomeUsr");
  // As wide as the card's three columns of permissions, their captions whole.
  c.larguraMinima = 13500;
  c.colunaId = QStringLiteral("IdUsr");
  c.formVistas = 1;
  const Campos k = ficha(c.ficha);
  // The password hash stays out of the list (its columns can be shown by the user).
  c.sqlLista = QStringLiteral("SELECT IdUsr, CodUsr, NomeUsr, NivelUsr, NumUsr FROM Users");
  c.codigoLista = colunaGrelha({}, "Código", 1000, "Código do Utilizador", "Código: ");
  c.colunaLista("NomeUsr", "Nome do Utilizador", 4600, "Designação da Conta", "Designação: ", "N/ Definida");
  c.colunaLista("NivelUsr", {}, 0);
  c.colunaLista("NumUsr", {}, 0);
  c.cabecalho1Lista = QStringLiteral("\r") + kTitulo;
  c.cabecalho3Lista = QStringLiteral("TABELAS");
  c.comp.repeteListaFalhada = true;
  // The list is read at load, on F5, after a filter and after a delete; a save leaves it as it was, and the
  // card as typed, its permission area open for the user now stored.
  c.comp.listaFicaAposGravar = true;
  c.comp.fichaComoEscritaAposGravar = true;
  // Enter moves on from any control of the card, with Shift or Ctrl held too.
  c.comp.enterEmTudo = true;
  // Each time the window comes to the front, the card's code box takes the focus.
  c.comp.activacaoFocaCodigo = true;
  // In change-code mode the user's own code, left as it was, is a code a user has.
  c.comp.codigoProprioRecusado = true;
  // The card's boxes take the colours of their state (not their captions); the list's grid tools, views box
  // and view manager come on with its first row.
  c.comp.coresPorEstado = true;
  c.comp.coresNasLegendas = false;
  c.comp.ferramentasSoComLinhas = true;
  c.comp.vistasListaComLinhas = true;
  // Leaving a changed card asks OK or Cancel under a stop, a delete OK or Cancel under the exclamation sign.
  c.comp.perdaOkCancelar = true;
  c.tipoConfirmaEliminar = CV2004RotinasBase::PerguntaOkCancelarAviso;
  c.comp.pesquisaFocaCodigo = true;
  c.comp.pesquisaPerguntaPerda = false;
  c.comp.pesquisaPosicionaLista = false;
  c.comp.cartoesPorLinha = 2;
  c.comp.ferramentasEmMenu = true;
  c.legendaGrupoLista = QStringLiteral("Consulta");
  c.itensLista = {QStringLiteral("CARTAO"), QStringLiteral("GRUPO")};
  c.comandosBarra = {{QStringLiteral("FICHA"), QStringLiteral("GERAL"), QStringLiteral("Alterar Código"),
                      [](RecordWindow &w) {
                        if (w.IdRegisto().toInt() >= 1)
                          w.ClickCodigo();
                      }},
                     {QStringLiteral("LISTA"), QStringLiteral("VISUALIZAR"), QStringLiteral("Listagem"), {}}};
  c.preparaJanela = [k](RecordWindow &w) { preparaJanela(w, k); };
  c.carregaFicha = [k](RecordWindow &w, const QSqlRecord &linha) { carregaFicha(w, k, linha); };
  c.limpaFicha = [k](RecordWindow &w, const QString &) { mostraPermissoes(w, k, 0); };
  c.textoCodigoVazio = TextoCodigoVazio();
  c.dadosFicha = [k](RecordWindow &w, RegistoDados &r) { dadosFicha(w, k, r); };
  c.regras = RegrasUtilizadores::Regras;
  c.gravaRegisto = RegrasUtilizadores::Grava;
  c.aposGravar = [](RecordWindow &w, bool) { w.Parte<PermissoesEmpresa>()->ActivaPermissoes(true); };
  c.podeEliminar = RegrasUtilizadores::PodeEliminar;
  c.passosEliminacao = {RegrasUtilizadores::EliminaPermissoes};
  return c;
}

void Regista() {
  RegistaJanela(Classe, Configuracao);
}

} // namespace frmGestUsers
