#include "RotinasSalarios.h"

#include <iterator>

namespace {

const QString NaoAplicavel = QStringLiteral("-------N/A---------");

template <std::size_t N> QString daTabela(const char *const (&tabela)[N], int n, const QString &outro) {
  if (n < 0 || n >= int(N))
    return outro;
  return QString::fromUtf8(tabela[n]);
}

const char *const Remuneracoes[] = {
    "Vencimento Base", "Vencimento Diário",  "Vencimento Hora",    "Subsídio Turno",       "Subsídio Refeição",
    "Diuturnidades",   "Isenção H.Trabalho", "Aj.Custo no País",   "Aj.Custo Estrangeiro", "Desconto Hora",
    "Valor Fixo",      "Remun. Constantes",  "Remun.Const.Diária", "Remun.Const.Hora",     "Sub. Natal/Ferias - Ref."};

const char *const BasesQuantidade[] = {
    "---------x---------",  "Dias Úteis Período",  "Dias Úteis a Pagar",      "Dias Úteis Trabalhados",
    "Horas Úteis Período",  "Horas Úteis a Pagar", "Horas Úteis Trabalhadas", "Horas Fixas",
    "Dias/Quantidade Fixa", "Dias Férias",         "Horas de Férias",         "Dias Mensais",
    "Horas Mensais"};

const char *const ModosQuantidade[] = {"Totalidade/Quantidade", "Manual em Dias",      "Manual em Horas",
                                       "NºSub. de Refeição",    "Dias Úteis a Pagar",  "Dias Úteis Trabalhados",
                                       "Dias Úteis Completos",  "Horas Úteis a Pagar", "Horas Úteis Trabalhadas",
                                       "Dias de Férias",        "Horas de Férias",     "Dias Úteis Período",
                                       "Horas Úteis Período",   "NºAJ.C.País",         "NºAJ.C.Estrangeiro",
                                       "Dias Mensais",          "Horas Mensais"};

const char *const TiposSegSocial[] = {"P", "C", "F", "N", "X", "0", "1", "2", "6", "8", "9", "R",
                                      "B", "E", "S", "T", "D", "G", "H", "A", "B", "M", "O", "I"};

const char *const EstadosAno[] = {"Aberto", "Pendente", "Encerrada", "Bloqueada"};

const char *const Meses[] = {"",      "Janeiro", "Fevereiro", "Março",   "Abril",    "Maio",    "Junho",
                             "Julho", "Agosto",  "Setembro",  "Outubro", "Novembro", "Dezembro"};

bool mascaraVazia(const QString &m) {
  return m.trimmed().isEmpty();
}

// Weekday number with Sunday 0.
int diaDaSemana(const QDate &d) {
  return d.dayOfWeek() % 7;
}

} // namespace

namespace CV2004RotinasQvt {

QString NomeRemuneracao(int valorBase) {
  return daTabela(Remuneracoes, valorBase, NaoAplicavel);
}

QString NomeBaseQuantidade(int valorUnitario) {
  return daTabela(BasesQuantidade, valorUnitario, NaoAplicavel);
}

QString NomeModoQuantidade(int modo) {
  return daTabela(ModosQuantidade, modo, NaoAplicavel);
}

bool ModoQuantidadeEmDias(int modo) {
  switch (modo) {
  case 2:
  case 7:
  case 8:
  case 10:
  case 12:
  case 16:
    return false;
  default:
    return true;
  }
}

QString CodigoTipoSegSocial(int tipo) {
  return daTabela(TiposSegSocial, tipo, QStringLiteral("?"));
}

int DiasUteisPeriodo(const QDate &inicio, const QDate &fim, QString &mascara) {
  if (mascaraVazia(mascara))
    mascara = QStringLiteral("0111110");
  if (!inicio.isValid() || !fim.isValid() || inicio > fim)
    return 0;
  // Whole weeks at once, the rest day by day: a pay run counts this for every
  // employee.
  const qint64 total = inicio.daysTo(fim) + 1;
  int porSemana = 0;
  for (int p = 0; p < 7; ++p)
    porSemana += Qvt2004ConfigurarGeral::DiaMarcado(p, mascara) ? 1 : 0;
  qint64 dias = (total / 7) * porSemana;
  int dia = diaDaSemana(inicio);
  for (int i = 0; i < int(total % 7); ++i, dia = (dia + 1) % 7)
    dias += Qvt2004ConfigurarGeral::DiaMarcado(dia, mascara) ? 1 : 0;
  return int(dias);
}

int DiasPeriodo(const QDate &inicio, const QDate &fim) {
  if (!inicio.isValid() || !fim.isValid() || inicio > fim)
    return 0;
  return int(inicio.daysTo(fim)) + 1;
}

} // namespace CV2004RotinasQvt

namespace Qvt2004RotinasBase {

QString NomeEstadoAno(int estado) {
  return daTabela(EstadosAno, estado, QString());
}

QString NomeMes(int mes) {
  return mes == 0 ? QString() : daTabela(Meses, mes, QString());
}

} // namespace Qvt2004RotinasBase

namespace CV2004RotinasBase {

QString NomeDoMes(int mes) {
  return Qvt2004RotinasBase::NomeMes(mes);
}

} // namespace CV2004RotinasBase

namespace Qvt2004ConfigurarGeral {

bool DiaMarcado(int diaSemana, const QString &mascara) {
  const int i = ((diaSemana % 7) + 7) % 7;
  if (i >= mascara.size())
    return false;
  const QChar c = mascara[i];
  return c >= QLatin1Char('1') && c <= QLatin1Char('9');
}

} // namespace Qvt2004ConfigurarGeral

namespace Qvt2004Calendario {

bool DiaUtil(const QDate &data, QString &mascara, const QString &semanaTrabalho) {
  if (mascaraVazia(mascara))
    mascara = semanaTrabalho;
  const int d = diaDaSemana(data);
  return Qvt2004ConfigurarGeral::DiaMarcado(d, mascara) && d != 0 && d != 6;
}

int DiasDoMes(const QDate &data) {
  return data.daysInMonth();
}

} // namespace Qvt2004Calendario
