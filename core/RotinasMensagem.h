#pragma once
// Questions, notices and unexpected failures: every one reaches the user
// through these routines (and the dialog service behind them, which tests
// replace with a scripted answerer).
#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <QStringList>

class QWidget;

namespace CV2004RotinasBase {

// Kinds: 1 information, 2 warning, 3 question, 4 stop, 5 question answered No by default,
// 6 stop question answered OK (the default) or Cancel (PerguntaOkCancelar),
// 7 question (Yes, No) under the information sign,
// 8 question answered Yes, No or Cancel (PerguntaSimNaoCancelar),
// 9 question answered OK (the default) or Cancel under the exclamation sign (PerguntaOkCancelarAviso),
// 10 the same under the information sign (PerguntaOkCancelarInformacao),
// 11 the same under the question sign (PerguntaOkCancelarQuestao).
// True only when the user answered Yes (or OK).
inline constexpr int PerguntaOkCancelar = 6;
inline constexpr int PerguntaSimNaoCancelar = 8;
inline constexpr int PerguntaOkCancelarAviso = 9;
inline constexpr int PerguntaOkCancelarInformacao = 10;
inline constexpr int PerguntaOkCancelarQuestao = 11;
bool Mensagem(const QString &texto, const QString &titulo, int tipo, int ajuda = 0, QWidget *dono = nullptr,
              int tempoNao = -1, int tempoSim = -1);
// A question of kind 8 whose Cancel is told apart from its No.
enum class Resposta { Sim, Nao, Cancelar };
Resposta PerguntaTres(const QString &texto, const QString &titulo, QWidget *dono = nullptr);
// Shows the error dialog and appends the entry to the error log. Mode 1 offers
// "TERMINAR"; the result is true only when the user chose it.
bool MostraErro(QString &mensagem, int modo = 0, int numeroErro = 0, const QString &descricaoErro = QString());
// Opens the help at a topic; an empty file means the current help file, written back.
void MostraAjuda(QWidget *janela, int topico, QString &ficheiro);

// The standard message title: the caption of most notices.
QString TituloMensagem();

// Error log LOG_ERROS_CV.txt in the program folder.
QString FicheiroLogErros();
// One entry of the log, as bytes in the Windows code page: a line of eighty
// "x", the title, date and time run together (MM-dd-yyyyHH:mm:ss), "USER:"
// and the user, the message, "ERRO:" and the number, the description and an
// empty line, every line ended by CR LF.
QByteArray EntradaLogErros(const QDateTime &quando, const QString &titulo, const QString &utilizador,
                           const QString &mensagem, int numeroErro, const QString &descricaoErro);
// Appends an entry for now and the current session; false when the log could
// not be written (never raised: the log is best effort).
bool EscreveLogErros(const QString &mensagem, int numeroErro, const QString &descricaoErro);

// The start-up component check: the plug-ins the program loads at run time
// (the SQLite and PostgreSQL drivers) must load. ModoOFF only changed colours
// of the old check window and is kept for the callers. Shows a stop notice
// naming what is missing and answers false.
bool VerificaOCX(bool &ModoOFF, QWidget *dono = nullptr);
// The same check over the given Qt SQL drivers.
// The drivers of the list that do not load, without a notice.
QStringList ControladoresEmFalta(const QStringList &controladores);
bool VerificaComponentes(const QStringList &controladores, QWidget *dono = nullptr);

} // namespace CV2004RotinasBase
