#pragma once
// The employee card's small rules, as plain functions the card and its save
// call: the short name, which contract types take a reason, a share, hours
// and days, which reasons name the worker replaced, the Segurança Social
// regime's code and list position, the fixed lists of the social balance
// (Balanço Social) and of the identity document with the list columns that
// show them, the values already typed in a note box, and the parameters and
// check of a listing run for one employee.
#include <QDate>
#include <QRect>
#include <QSize>
#include <QString>
#include <QStringList>
#include <QVariantList>
#include <QVector>

class DbConnection;

namespace RotinasFicha {

// The short name of a full name, which is trimmed in place: the first word,
// a blank and the last word; a name of one word is itself.
QString NomeAbreviado(QString &nome);

// What a date box of the employee's card left blank stores in its date column: the blank box's text.
QString DataEmBranco();

// Contract types (letter codes, any case): those that need a reason, and
// those that take a share, hours and days worked (the three go together).
bool ContratoExigeMotivo(const QString &tipo);
bool ContratoComPercentagem(const QString &tipo);
bool ContratoComHoras(const QString &tipo);
bool ContratoComDias(const QString &tipo);
// Reasons of a contract (any case) that replace a worker, whose NISS the card then asks.
bool MotivoExigeNISS(const QString &motivo);

// The social-protection regime: the stored code (ReformaPessoa) 1, 2, 3 is
// list position 0, 1, 2; any other code is "Outras" (3). The save writes
// position 0, 1, 2 as 1, 2, 3 and anything else as 8.
int IndiceRegimeSS(int codigo);
int CodigoRegimeSS(int indice);

// The card's fixed lists that the list's columns show by position.
QStringList ListaQualificacao(); // BsQualificacaoPessoa
QStringList ListaHorarioBS();    // BsHorario
QStringList ListaSaidaBS();      // BsSaida
QStringList ListaPromocaoBS();   // BsPromocao
QStringList ListaRegimeSS();     // ReformaPessoa (stored as CodigoRegimeSS)
QStringList ListaDocId();        // DocIdPessoa
QStringList ListaTrabalho();     // TipoTWSPessoa as the list's column shows it

// A column of the employee list that shows a stored position by the entry of
// a fixed list (value i shows entry i), hidden until the user shows it.
struct ColunaValores {
  QString coluna; // Funcionario column, also the list column's key
  QString titulo;
  int largura = 1200; // twips
  QString descricao;
  QString prefixo;  // before the value in a group row
  QString semValor; // shown for no value
  QStringList entradas;
};
// The social-balance columns and the work-performance one, in that order:
// BSQualificacaoPessoa, BSHorario, BSSaida, BSPromocao, TipoTWSPessoa.
QVector<ColunaValores> ColunasBalancoSocial();
// The identity-document kind of the list's column DocIdPessoa.
QStringList ValoresDocId();

// The note boxes of the card whose typed values can be offered again
// (Obs1Pessoa to Obs6Pessoa).
bool ColunaNota(const QString &coluna);
// The distinct non-empty values stored in a note column, in order, as the box
// shows them ("´" back to "'"). False with the reason for a column that is no
// note box or a read that failed.
bool ValoresCampo(DbConnection &cn, const QString &coluna, QStringList &valores, QString &erro);

// A listing run for one employee: parameters 1 the code, 2 the name, 3 the
// 1st of January of the working date's year, 4 the last day of the working
// date's month, 5 and 6 the 1st of January and the 31st of December of the
// working year, dates as "yyyy-MM-dd".
QStringList ParametrosListagem(const QString &codigo, const QString &nome, const QDate &dataTrabalho, int anoTrabalho);
// Whether listing `numero` is configured behind the connection; a failed read
// is false with the reason in erro, a listing that is not there false with an
// empty erro (the caller then shows MensagemListagemNaoConfigurada).
bool ListagemConfigurada(DbConnection &cn, int numero, QString &erro);
QString MensagemListagemNaoConfigurada(int numero);

// The photo frame: where a picture of `imagem` pixels goes inside a frame of
// `moldura` pixels. A picture that fits the frame keeps its size; a larger
// one is shrunk, its proportions kept, to fit the frame less `margem` on each
// side. Either way it is centred. An empty picture gives an empty place.
QRect AreaFoto(const QSize &moldura, const QSize &imagem, int margem = 2);
// The file name the photo's file dialog proposes: the name in the photo box,
// or the application's code, "_", the employee's code and ".jpg".
QString NomeFotoProposto(const QString &foto, const QString &codigoAplicacao, const QString &codigoFuncionario);

} // namespace RotinasFicha
