#include "frmGestUsers.h"
#include "MainSchema.h"
#include "PermissoesEmpresa.h"
#include "RecordWindow.h"
#include "RegistoJanelas.h"
#include "RegrasUtilizadores.h"
#include "core/RotinasMensagem.h"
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

PermissoesEmpresa *area(const RecordWindow &w) {
  return w.findChild<PermissoesEmpresa *>(QStringLiteral("FrPermi"));
}
QCheckBox *flag(const RecordWindow &w, int i) {
  return w.findChild<QCheckBox *>(QStringLiteral("EcrFlag_%1").arg(i));
}

// What the card holds besides the name: the level string of the six boxes
// and, for a stored user, the ticked companies' permission strings.
void dadosFicha(RecordWindow &w, RegistoDados &r) {
  QString nivel;
  for (int i = 0; i < 6; ++i)
    nivel += flag(w, i)->isChecked() ? QLatin1Char('1') : QLatin1Char('0');
  r.extra.insert(QStringLiteral("Nivel"), nivel);
  if (r.novo)
    return;
  const PermissoesEmpresa *a = area(w);
  QVariantList permissoes;
  for (int e = 0; e < a->Entradas().size(); ++e)
    if (a->Marcada(e))
      permissoes << QVariantMap{{QStringLiteral("IdEmp"), a->Entradas().at(e).idEmp},
                                {QStringLiteral("Permissoes"), a->Entradas().at(e).permissoes},
                                {QStringLiteral("Empresa"), a->Lista()->item(e)->text()}};
  r.extra.insert(QStringLiteral("Permissoes"), permissoes);
}

// Below the declared fields: the permission area, its companies read once.
void preparaJanela(RecordWindow &w) {
  w.Codigo()->setValidator(new CodigoMaiusculas(w.Codigo()));
  w.Pesquisa()->setMinimumWidth(160); // wide enough for a code typed or chosen
  auto *permissoes = new PermissoesEmpresa(w.Ficha());
  permissoes->seguirAlteracoes = [&w] { return w.SeguirAlteracoes(); };
  permissoes->marcarAlterada = [&w] { w.MarcarFichaAlterada(); };
  QObject::connect(w.findChild<QCheckBox *>(QStringLiteral("chkTudo")), &QCheckBox::clicked, permissoes,
                   [&w, permissoes](bool marcado) {
                     permissoes->TodasAsPermissoes();
                     for (int i = 0; marcado && i < 6; ++i)
                       flag(w, i)->setChecked(true);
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

void mostraPermissoes(RecordWindow &w, int idUsr) {
  PermissoesEmpresa *a = area(w);
  a->ActivaPermissoes(idUsr > 0);
  if (DbConnection *cn = w.Ligacao()) {
    QString erro;
    if (!a->CarregaPermissoes(*cn, idUsr, &erro)) {
      QString m = QStringLiteral("FALHA A LER AS PERMISSÕES");
      CV2004RotinasBase::MostraErro(m, 0, 0, erro);
    }
  }
  QCheckBox *t = w.findChild<QCheckBox *>(QStringLiteral("chkTudo"));
  const QSignalBlocker b(t);
  t->setChecked(false);
}

// A supervisor's card shows the four flags the log-in grants him ticked.
void carregaFicha(RecordWindow &w, const QSqlRecord &linha) {
  const QString nivel = RegrasUtilizadores::NivelGuardado(linha.value(QStringLiteral("NivelUsr")).toString(),
                                                          linha.value(QStringLiteral("CodUsr")).toString());
  const bool supervisor = nivel.at(0) == QLatin1Char('1');
  for (int i = 0; i < 6; ++i)
    flag(w, i)->setChecked(nivel.at(i) == QLatin1Char('1') || (supervisor && i >= 1 && i <= 4));
  mostraPermissoes(w, linha.value(QStringLiteral("IdUsr")).toInt());
}

// The card: the name, the six flags in two rows and "Todas as Permissões".
FichaDeclarada ficha() {
  FichaDeclarada f;
  f.texto(0, "NomeUsr", "Nome", QString(), 0, 0, 5);
  for (int i = 0; i < 6; ++i)
    f.poe(CampoFicha::Tipo::Caixa, QStringLiteral("EcrFlag_%1").arg(i), "", "", QString(), 1 + i / 3, i % 3).legenda =
        LegendaFlag(i);
  f.poe(CampoFicha::Tipo::Caixa, QStringLiteral("chkTudo"), "", "Todas as Permissões", QString(), 3);
  return f;
}

} // namespace

QString LegendaFlag(int i) {
  return RegrasUtilizadores::LegendaFlag(i);
}

QString TextoCodigoVazio() {
  return QStringLiteral("O código não pode ficar vazio.");
}

QString TextoSoSupervisor() {
  return RegrasUtilizadores::TextoSoSupervisor();
}

RecordWindowConfig Configuracao() {
  registerMainSchema();
  RecordWindowConfig c;
  c.titulo = kTitulo;
  c.legenda = kTitulo;
  c.tituloFicha = QStringLiteral("FICHA DE ") + kTitulo;
  c.tituloLista = QStringLiteral("LISTA DE ") + kTitulo;
  c.tabela = QStringLiteral("Users");
  c.colunaCodigo = QStringLiteral("CodUsr");
  c.colunaNome = QStringLiteral("NomeUsr");
  c.colunaId = QStringLiteral("IdUsr");
  c.formVistas = 1;
  // The password hash stays out of the list (its columns can be shown by the user).
  c.sqlLista = QStringLiteral("SELECT IdUsr, CodUsr, NomeUsr, NivelUsr, NumUsr FROM Users");
  c.colunasLista = {colunaGrelha(QStringLiteral("IdUsr")),
                    colunaGrelha(QStringLiteral("CodUsr"), QStringLiteral("Código"), 1000,
                                 QStringLiteral("Código do Utilizador"), QStringLiteral("Código: ")),
                    colunaGrelha(QStringLiteral("NomeUsr"), QStringLiteral("Nome do Utilizador"), 4600,
                                 QStringLiteral("Designação da Conta"), QStringLiteral("Designação: "),
                                 QStringLiteral("N/ Definida")),
                    colunaGrelha(QStringLiteral("NivelUsr")), colunaGrelha(QStringLiteral("NumUsr"))};
  c.cabecalho1Lista = QStringLiteral("\r") + kTitulo;
  c.cabecalho3Lista = QStringLiteral("TABELAS");
  c.repeteListaFalhada = true;
  c.ferramentasEmMenu = true;
  c.legendaGrupoLista = QStringLiteral("Consulta");
  c.itensLista = {QStringLiteral("CARTAO"), QStringLiteral("GRUPO")};
  c.comandosBarra = {{QStringLiteral("FICHA"), QStringLiteral("GERAL"), QStringLiteral("Alterar Código"),
                      [](RecordWindow &w) {
                        if (w.IdRegisto().toInt() >= 1)
                          w.ClickCodigo();
                      }},
                     {QStringLiteral("LISTA"), QStringLiteral("VISUALIZAR"), QStringLiteral("Listagem"), {}}};
  // After a save the row is read back by its code: the card then shows the
  // user as stored and the permission area opens for a new one.
  c.releAposGravar = true;
  c.aparaTextos = true;
  c.ficha = ficha();
  c.preparaJanela = preparaJanela;
  c.carregaFicha = carregaFicha;
  c.limpaFicha = [](RecordWindow &w, const QString &) { mostraPermissoes(w, 0); };
  c.textoCodigoVazio = TextoCodigoVazio();
  c.dadosFicha = dadosFicha;
  c.regras = RegrasUtilizadores::Regras;
  c.gravaRegisto = RegrasUtilizadores::Grava;
  c.podeEliminar = RegrasUtilizadores::PodeEliminar;
  c.passosEliminacao = {RegrasUtilizadores::EliminaPermissoes};
  return c;
}

void Regista() {
  RegistoJanelas::regista(QString::fromLatin1(Classe),
                          [](QWidget *pai) -> QWidget * { return new RecordWindow(Configuracao(), pai); });
}

} // namespace frmGestUsers
