#pragma once
// What the files of the employee window share: the card's tabs, the controls
// the window's own rules follow, what it remembers between its hooks, and the
// steps one file hands another. The card's fields are declared in
// frmFichaFuncFicha.cpp, their rules in frmFichaFuncRegras.cpp, the save in
// frmFichaFuncGravacao.cpp, the list's IRS table column in
// frmFichaFuncTabelaIRS.cpp, the slips' tab in frmFichaFuncRecibos.cpp, the
// Segurança Social commands in frmFichaFuncSegSocial.cpp and the document
// keys in frmFichaFuncDocumentos.cpp; frmFichaFunc.cpp puts the window together.
#include "RegistoCadastro.h"
#include "forms/ConstrutorFicha.h"
#include "forms/RecordWindowConfig.h"

#include <QLabel>
#include <QPointer>
#include <QString>
#include <QVariantMap>
#include <memory>
#include <optional>

class cls06Regra;
class QCheckBox;
class QComboBox;
class QDoubleSpinBox;
class QLineEdit;
class QSpinBox;

namespace frmFichaFunc {

class DocumentosFicha;

QString titulo();

// The tabs of the card, in order.
inline const QString kGeral = QStringLiteral("Ge&ral");
inline const QString kOutros = QStringLiteral("&Outros");
inline const QString kRU = QStringLiteral("Outros/RU");
inline const QString kVencimento = QStringLiteral("Vencimento");
inline const QString kRemuneracoes = QStringLiteral("Remunerações");
inline const QString kContrato = QStringLiteral("Contrato/Tempo Trabalho");
inline const QString kNotas = QStringLiteral("Notas");
inline const QString kLivres = QStringLiteral("Outros");
inline const QString kRecibos = QStringLiteral("Recibos");
inline constexpr int kPastaVencimento = 3;
inline constexpr int kPastaRemuneracoes = 4;
inline constexpr int kPastaContrato = 5;
inline constexpr int kPastaNotas = 6;
inline constexpr int kPastaRecibos = 8;

struct Campos;
// What the window remembers between its hooks: the salary and category as
// read (a change of either asks for a register entry), the register entry
// given before the save, and the look-ups' ids as read.
struct Estado {
  Money vencimentoLido;
  int categoriaLida = 0;
  std::optional<RegistoCadastro::Entrada> entrada;
  // The rules refused the save: told once its transaction is rolled back.
  bool regrasRecusaram = false;
  QVariantMap pesquisasLidas;
  // The contract type's official letter and the reason's code of the card.
  QString letraContrato, codigoMotivo;
  int ano = 0;
  // Funcionario.DocIdPessoa is there (found or added as the window opened): the identity-document list is bound.
  bool TemDocIdPessoa = true;
  QPointer<QLabel> imgEstado;           // the card's completeness picture
  QPointer<cls06Regra> regras;          // the window's rules engine (no rule number: inactive)
  QPointer<DocumentosFicha> documentos; // the document keys and links
};

// The controls the window's own rules follow.
struct Campos {
  Controlo<QLineEdit> nome, curso, nissSubst, foto, obsSS;
  Controlo<QComboBox> status, categoria, regime, opcaoIRS, banco, reforma, agencia, contaB, habil, contrato, motivo,
      tabIRS;
  Controlo<QDoubleSpinBox> vencBase, vencDiario, vencHora, horasSemana, diasSemana, horasDia, taxaSS, taxaSSEmp,
      taxaIRS, taxaIRSExterno, taxaIVA, percTrabalho, diasTrabalho, horasTrabalho;
  Controlo<QCheckBox> externo, transferencia, retencaoIRS, sobre50, sobre25, sujeitoIVA;
  // The fiscal situation the withholding tables from 2023 are chosen by, and the note naming the table.
  Controlo<QCheckBox> casado, deficiente, pensionista, fArmadas;
  Controlo<QSpinBox> titulares, dependentes;
  Controlo<QLabel> infoTaxa;
  // The regime's description beside its look-up.
  Controlo<QLabel> descSS;
  // Who saved the employee last, and when (beside the code box).
  Controlo<QLabel> utilizador, actualizado;
  QVector<Controlo<QLineEdit>> notas; // Obs1Pessoa to Obs6Pessoa
  // The external worker's fields (his IRS and VAT withholding, notes), the box itself left out.
  QVector<int> doExterno;
};

// The card: its frames and fields for the working year, and the handles of the controls the rules follow.
void declaraFicha(FichaDeclarada &f, int ano);
Campos campos(const FichaDeclarada &f);

// The card's rules, declared on its fields.
void declaraComportamento(FichaDeclarada &f, const Campos &k, const std::shared_ptr<Estado> &e);
void leContrato(RecordWindow &w, const Campos &k, Estado &e);
void mostraTabelaIRS(RecordWindow &w, const Campos &k, int ano);
void balcoesDoBanco(RecordWindow &w, const Campos &k, const QVariant &idAgencia);
// The salary boxes' rules as the clerk leaves them (the card built).
void ligaSaidasVencimento(RecordWindow &w, const Campos &k);
QString descricaoEscolhida(RecordWindow &w, const Controlo<QComboBox> &c);
void mostraEstado(RecordWindow &w, const Estado &e);

// The save.
void completaRegisto(const RecordWindowConfig &c, const Estado &e, RegistoDados &r);
void ligaGravacao(RecordWindowConfig &c, const Campos &k, int ano, const std::shared_ptr<Estado> &estado);

// The IRS table of each employee, as the withholding chooses it on the working date.
void ligaTabelasIRS(RecordWindowConfig &c, int ano);

// The employee's pay columns, withheld from users who may not see pay.
bool colunaRemuneracao(const QString &coluna);

// The slips' tab and its bar.
DetalheFicha recibos(bool comValores);
void barraOperacoes(RecordWindow &w);

// The Segurança Social commands of the list.
void comunicaFuncionario(RecordWindow &w);
// frmFichaFuncCapa.cpp: the cover over the list while the card is built.
void ligaCapa(RecordWindowConfig &c);
void comunicaLista(RecordWindow &w);

} // namespace frmFichaFunc
