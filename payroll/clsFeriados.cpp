#include "clsFeriados.h"

#include "LeituraValores.h"
#include "PayrollContext.h"
#include "clsPeriodo.h"
#include "core/RotinasMensagem.h"
#include "core/RotinasSql.h"
#include "platform/db/DbConnection.h"
#include "platform/db/MomentoServidor.h"

clsFeriados::clsFeriados(const PayrollContext &ctx) : ctx_(&ctx), cn_(ctx.AdoCn) {}

QDate clsFeriados::CalculaDiaPascoa(int ano) {
  // Day-of-year form of the Gregorian computus; "/" and "%" truncate toward
  // zero as the steps require.
  const int y = ano;
  const int a = y / 100;
  const int b = ((y % 4 == 0 && y % 100 != 0) || y % 400 == 0) ? 1 : 0;
  // Day of the year of the year's first Sunday.
  const int w = 7 - ((y + y / 4 - a + a / 4 - b - 1) % 7);
  const int g = y % 19;
  const int limite = g > 10 ? 26 : 25;
  const int c = (a - a / 4 - (a - (a - 17) / 25) / 3 - 8) % 30;
  const int epacta = (11 * g - c) % 30;
  // Day of the year of the paschal full moon.
  int m = 103 + b - epacta;
  if (epacta > 23)
    m += epacta >= limite ? 30 : 29;
  // The first Sunday after it, never the full moon's day itself.
  const int d = m + 7 - ((m - w) % 7);
  if (d > 90 + b)
    return QDate(y, 4, 1).addDays(d - 91 - b);
  return QDate(y, 3, 1).addDays(d - 60 - b);
}

QList<FeriadoNacional> clsFeriados::ListaFeriados(int ano) {
  const QDate pascoa = CalculaDiaPascoa(ano);
  // Corpo de Deus, 5 de Outubro, 1 de Novembro and 1 de Dezembro were suspended
  // from 2013 to 2015 (Lei 23/2012) and restored from 2016 (Lei 8/2016).
  const bool suspensos = ano >= 2013 && ano <= 2015;
  QList<FeriadoNacional> l;
  auto junta = [&l](const QDate &d, const char *sigla, const char *desc) {
    l.append({d, QString::fromUtf8(sigla), QString::fromUtf8(desc)});
  };
  junta(QDate(ano, 1, 1), "A", "Dia de Ano Novo");
  junta(pascoa, "P", "Páscoa");
  junta(pascoa.addDays(-2), "S", "Sexta-Feira Santa");
  junta(pascoa.addDays(-47), "C", "Carnaval");
  if (!suspensos)
    junta(pascoa.addDays(60), "S", "Corpo de Deus");
  junta(QDate(ano, 4, 25), "L", "Dia da Liberdade");
  junta(QDate(ano, 5, 1), "T", "Dia do Trabalhador");
  junta(QDate(ano, 6, 10), "F", "Dia de Portugal e das Comunidades");
  junta(QDate(ano, 8, 15), "S", "Assunção de Nª Senhora");
  if (!suspensos) {
    junta(QDate(ano, 10, 5), "R", "Proclamação da República");
    junta(QDate(ano, 11, 1), "S", "Dia de Todos os Santos");
    junta(QDate(ano, 12, 1), "I", "Restauração da Independência");
  }
  junta(QDate(ano, 12, 8), "S", "Imaculada Conceição");
  junta(QDate(ano, 12, 25), "N", "Dia de Natal");
  return l;
}

bool clsFeriados::GravaFeriados() {
  // A failure is shown here, under its own title; Mensagem and Erro are the owner's.
  auto mostra = [](const QString &razao) {
    QString titulo = QStringLiteral("FALHA AO REGISTAR FERIADOS/PARAGENS");
    CV2004RotinasBase::MostraErro(titulo, 0, 0, razao);
    return false;
  };
  if (!cn_)
    return mostra(QStringLiteral("Sem ligação à base de dados do ano."));
  DbTransaction tr(*cn_);
  clsPeriodo periodo(*ctx_->relogio);
  periodo.setAdoCn(cn_);
  const bool temPeriodos = cn_->scalar(QStringLiteral("SELECT COUNT(*) FROM Periodo")).toInt() > 0;
  if (!temPeriodos || !periodo.LoadLimites() || !periodo.LimiteDataInferior().isValid() ||
      !periodo.LimiteDataSuperior().isValid() || periodo.LimiteDataInferior() > periodo.LimiteDataSuperior()) {
    // Without the span of the processing year the trimming would delete the
    // year's own rows: nothing is touched.
    return mostra(QStringLiteral("Os períodos de processamento do ano não estão definidos."));
  }
  const QDate inferior = periodo.LimiteDataInferior();
  const QDate superior = periodo.LimiteDataSuperior();
  // The rows' texts as stored ("'" kept as "´"), and the day they are stamped
  // with the database server's, as every workstation stamps.
  const QString utilizador = CV2004RotinasBase::TextoGuardado(ctx_->CodUtilizador).left(10);
  const QString hoje = DiaServidorTexto(MomentoServidor(*cn_, *ctx_->relogio));

  auto falha = [this, &tr, &mostra]() {
    const QString razao = cn_->lastError();
    tr.rollback();
    return mostra(razao);
  };
  using LeituraValores::textoData;
  if (!cn_->exec(QStringLiteral("DELETE FROM CalendarioEmpresa WHERE sData < ? OR sData > ?"),
                 {textoData(inferior), textoData(superior)}))
    return falha();
  for (int ano = inferior.year(); ano <= superior.year(); ++ano) {
    for (const FeriadoNacional &f : ListaFeriados(ano)) {
      if (f.dia < inferior || f.dia > superior)
        continue;
      const QString dia = textoData(f.dia);
      if (!cn_->exec(QStringLiteral("DELETE FROM CalendarioEmpresa WHERE sData = ?"), {dia}))
        return falha();
      if (!cn_->exec(QStringLiteral("INSERT INTO CalendarioEmpresa (sData, TipoData, DescData, SiglaData, Registo, "
                                    "ControloData, ControloUser) VALUES (?, 1, ?, ?, ?, ?, ?)"),
                     {dia, CV2004RotinasBase::TextoGuardado(f.descricao).left(50),
                      CV2004RotinasBase::TextoGuardado(f.sigla).left(1), hoje, hoje, utilizador}))
        return falha();
    }
  }
  if (!tr.commit())
    return falha();
  return true;
}
