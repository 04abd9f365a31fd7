// The employee card before its rules, declared once a process for each working
// year and installation country and copied at every opening of the window.
#include "core/Sessao.h"
#include "employees/frmFichaFuncEstado.h"

#include <QScopeGuard>

namespace {

using namespace frmFichaFunc;

// What a window takes from the declaration: the tabs, the frames, and each
// field's kind, name, column, caption, place and settings.
QStringList desenho(const FichaDeclarada &f) {
  QStringList l{f.pastas.join(u'|'), QString::number(f.paginasComScroll), f.nomePastas};
  for (const QuadroFicha &q : f.quadros)
    l << QStringLiteral("%1|%2|%3|%4").arg(q.nome, q.pasta, q.titulo).arg(q.linha);
  for (const CampoFicha &c : f.campos)
    l << QStringList{QString::number(int(c.tipo)),
                     c.nome,
                     c.coluna,
                     c.legenda,
                     c.lugar.pasta,
                     c.lugar.quadro,
                     QString::number(c.lugar.linha),
                     QString::number(c.lugar.par),
                     QString::number(c.lugar.colunas),
                     c.itens.join(u'|'),
                     c.consulta,
                     c.pesquisa.tabela,
                     c.pesquisa.descricao,
                     QString::number(c.casas),
                     QString::number(c.minimo),
                     QString::number(c.maximo),
                     c.sufixo,
                     QString::number(c.oculto),
                     QString::number(c.soLeitura),
                     QString::number(c.segueModo),
                     QString::number(c.vigiado),
                     c.valorNovo.toString(),
                     c.semEscolha.toString(),
                     QString::number(c.largura)}
             .join(u';');
  return l;
}

TEST(FichaDoAno, EachCopyIsTheCardDeclaredAfreshForItsYearAndCountry) {
  const QString pais = Sessao::atual().PaisInstalacao;
  const auto repoe = qScopeGuard([pais] { Sessao::atual().PaisInstalacao = pais; });
  QStringList vistos;
  for (const char *p : {"PT", "AO"})
    for (int ano : {2022, 2025, 2022}) {
      Sessao::atual().PaisInstalacao = QString::fromLatin1(p);
      FichaDeclarada fresca = RecordWindowConfig::De(Predefinicao::RegistoComPastas).ficha;
      fresca.paginasComScroll = true;
      fresca.pastas = {kGeral, kOutros, kRU, kVencimento, kRemuneracoes, kContrato, kNotas, kLivres, kRecibos};
      declaraFicha(fresca, ano);
      FichaDeclarada copia = fichaDoAno(ano);
      EXPECT_EQ(desenho(copia), desenho(fresca)) << p << " " << ano;
      // A copy changed by one window is not the next window's.
      copia.campos.first().legenda = QStringLiteral("mudada");
      EXPECT_EQ(desenho(fichaDoAno(ano)), desenho(fresca)) << p << " " << ano;
      vistos << desenho(fresca).join(u'\n');
    }
  // The years and the countries declare cards of their own.
  EXPECT_NE(vistos.at(0), vistos.at(1));
  EXPECT_NE(vistos.at(0), vistos.at(3));
}

} // namespace
