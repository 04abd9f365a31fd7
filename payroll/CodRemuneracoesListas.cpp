#include "CodRemuneracoesListas.h"

namespace CodRemuneracoesListas {

namespace {
const QString naoAplicavel = QStringLiteral("-------N/A---------");
QString de(const QStringList &l, int p) {
  return p >= 0 && p < l.size() ? l[p] : naoAplicavel;
}
} // namespace

QStringList ListaValorBase() {
  return {QStringLiteral("Vencimento Base"),
          QStringLiteral("Vencimento Diário"),
          QStringLiteral("Vencimento Hora"),
          QStringLiteral("Subsídio Turno"),
          QStringLiteral("Subsídio Refeição"),
          QStringLiteral("Diuturnidades"),
          QStringLiteral("Isenção H.Trabalho"),
          QStringLiteral("Aj.Custo no País"),
          QStringLiteral("Aj.Custo Estrangeiro"),
          QStringLiteral("Desconto Hora"),
          QStringLiteral("Valor Fixo"),
          QStringLiteral("Remun. Constantes"),
          QStringLiteral("Remun.Const.Diária"),
          QStringLiteral("Remun.Const.Hora"),
          QStringLiteral("Sub. Natal/Ferias - Ref.")};
}

QStringList ListaDivisor() {
  return {QStringLiteral("---------x---------"),
          QStringLiteral("Dias Úteis Período"),
          QStringLiteral("Dias Úteis a Pagar"),
          QStringLiteral("Dias Úteis Trabalhados"),
          QStringLiteral("Horas Úteis Período"),
          QStringLiteral("Horas Úteis a Pagar"),
          QStringLiteral("Horas Úteis Trabalhadas"),
          QStringLiteral("Horas Fixas"),
          QStringLiteral("Dias/Quantidade Fixa"),
          QStringLiteral("Dias Férias"),
          QStringLiteral("Horas de Férias"),
          QStringLiteral("Dias Mensais"),
          QStringLiteral("Horas Mensais")};
}

QStringList ListaQuantidade() {
  return {QStringLiteral("Totalidade/Quantidade"),
          QStringLiteral("Manual em Dias"),
          QStringLiteral("Manual em Horas"),
          QStringLiteral("NºSub. de Refeição"),
          QStringLiteral("Dias Úteis a Pagar"),
          QStringLiteral("Dias Úteis Trabalhados"),
          QStringLiteral("Dias Úteis Completos"),
          QStringLiteral("Horas Úteis a Pagar"),
          QStringLiteral("Horas Úteis Trabalhadas"),
          QStringLiteral("Dias de Férias"),
          QStringLiteral("Horas de Férias"),
          QStringLiteral("Dias Úteis Período"),
          QStringLiteral("Horas Úteis Período"),
          QStringLiteral("NºAJ.C.País"),
          QStringLiteral("NºAJ.C.Estrangeiro"),
          QStringLiteral("Dias Mensais"),
          QStringLiteral("Horas Mensais")};
}

QStringList ListaSujeicaoIRS() {
  return {QStringLiteral("Isenta"), QStringLiteral("Sujeita"), QStringLiteral("Sujeita - Ref. Venc.Base"),
          QStringLiteral("Sujeita - Art.99º-A CIRS"), QStringLiteral("Sujeita - 50% (Trab.Extra)")};
}

QStringList ListaSujeicaoSS() {
  return {QStringLiteral("Isenta"), QStringLiteral("Sujeita"), QStringLiteral("100%Trab+50%Empresa"),
          QStringLiteral("100%Trab+0%Empresa"), QStringLiteral("100%Trab+33%Empresa")};
}

QString NomeRemuneracao(int p) {
  return de(ListaValorBase(), p);
}
QString NomeBaseQuantidade(int p) {
  return de(ListaDivisor(), p);
}
QString NomeModoQuantidade(int p) {
  return de(ListaQuantidade(), p);
}

bool ModoQuantidadeEmDias(int p) {
  return !(p == 2 || p == 7 || p == 8 || p == 10 || p == 12 || p == 16);
}

QString CodigoTipoSegSocial(int p) {
  static const char *codigos[] = {"P", "C", "F", "N", "X", "0", "1", "2", "6", "8", "9", "R",
                                  "B", "E", "S", "T", "D", "G", "H", "A", "B", "M", "O", "I"};
  if (p < 0 || p > 23)
    return QStringLiteral("?");
  return QString::fromLatin1(codigos[p]);
}

int PosicaoValida(int valor, int tamanhoLista) {
  return valor >= 0 && valor < tamanhoLista ? valor : 0;
}

} // namespace CodRemuneracoesListas
