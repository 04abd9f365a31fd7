#include "FichaFuncionario.h"

#include "platform/db/DbConnection.h"
#include "tables/RegistoEmUso.h"

#include <QHash>
#include <QSqlQuery>
#include <algorithm>

namespace FichaFuncionario {

namespace {

Money dinheiro(const Leitor &valor, const char *coluna) {
  return Money::fromVariant(valor(QString::fromLatin1(coluna)));
}

} // namespace

QString Legenda(const QString &coluna) {
  static const QHash<QString, QString> legendas{
      {QStringLiteral("numpessoa"), QStringLiteral("Número")},
      {QStringLiteral("nomepessoa"), QStringLiteral("Nome Completo")},
      {QStringLiteral("ctrpessoa"), QStringLiteral("Nº Contribuinte (NIF)")},
      {QStringLiteral("numbenefpessoa"), QStringLiteral("Nº Seg.Social (NISS)")},
      {QStringLiteral("nisssubstpessoa"), QStringLiteral("NISS do trabalhador substituído")},
      {QStringLiteral("nibcontabancopessoa"), QStringLiteral("NIB")},
      {QStringLiteral("nibcontarefpessoa"), QStringLiteral("NIB Cartão Refeição")},
      {QStringLiteral("ibancontapessoa"), QStringLiteral("IBAN")},
      {QStringLiteral("admissaopessoa"), QStringLiteral("Data Admissão")},
      {QStringLiteral("saidapessoa"), QStringLiteral("Data Saída")},
      {QStringLiteral("iniciocontratopessoa"), QStringLiteral("Início do Contrato")},
      {QStringLiteral("fimcontratopessoa"), QStringLiteral("Fim do Contrato")},
      {QStringLiteral("vencbasepessoa"), QStringLiteral("Vencimento Base")},
      {QStringLiteral("vencdiariopessoa"), QStringLiteral("Vencimento Diário")},
      {QStringLiteral("venchorapessoa"), QStringLiteral("Vencimento Hora")},
      {QStringLiteral("substurnopessoa"), QStringLiteral("Subsídio de Turno")},
      {QStringLiteral("valorrefeicaopessoa"), QStringLiteral("Subsídio de Refeição")},
      {QStringLiteral("valordiuturpessoa"), QStringLiteral("Valor Diuturnidade")},
      {QStringLiteral("valorajucustopais"), QStringLiteral("Ajudas de Custo no País")},
      {QStringLiteral("valorajucustoestrang"), QStringLiteral("Ajudas de Custo no Estrangeiro")},
      {QStringLiteral("taxasspessoa"), QStringLiteral("Taxa S.Social Trabalhador")},
      {QStringLiteral("taxassemprpessoa"), QStringLiteral("Taxa S.Social Entidade")},
      {QStringLiteral("idstatus"), QStringLiteral("Situação")},
  };
  return legendas.value(coluna.toLower(), coluna);
}

bool ValidaDadosIRS(int titulares, bool casado, int filhos, int filhosDeficientes, QString &erro) {
  if (titulares == 0)
    titulares = 1;
  if (titulares > 2 || titulares < 0) {
    erro = QStringLiteral("Nº de titulares é inválido. Valores permitidos: 1 ou 2");
    return false;
  }
  if (titulares != 1 && !casado) {
    erro = QStringLiteral("Nº de titulares é inválido. Valor permitido: 1 ");
    return false;
  }
  if (filhosDeficientes > filhos) {
    erro = QStringLiteral("Nº de dependentes deficientes não pode ser superior ao nº de dependentes... ");
    return false;
  }
  return true;
}

bool Verifica(const Leitor &valor, QString &erro) {
  erro.clear();
  return ValidaDadosIRS(
      valor(QStringLiteral("TitulaIRSPessoa")).toInt(), valor(QStringLiteral("CasPessoa")).toInt() != 0,
      valor(QStringLiteral("FilhosIRSPessoa")).toInt(), valor(QStringLiteral("FilhosDefPessoa")).toInt(), erro);
}

QStringList EmFalta(const Leitor &valor, int anoTrabalho) {
  if (valor(QStringLiteral("ExternaPessoa")).toInt() != 0)
    return {};
  const auto falta = [&](const char *c) { return valor(QString::fromLatin1(c)).toInt() <= 0; };
  QStringList l;
  if (falta("IdStatus"))
    l << QStringLiteral("Situação");
  if (falta("IdEstabelecimento"))
    l << QStringLiteral("Estabelecimento (Outros/RU)");
  if (falta("IdSegSocial"))
    l << QStringLiteral("Regime S.Social (Vencimento)");
  if (dinheiro(valor, "DiasMensaisFunc") <= Money())
    l << QStringLiteral("Dias Mensais (Vencimento)");
  if (anoTrabalho < 2023 && falta("IdTabIRS"))
    l << QStringLiteral("Tabela de I.R.S. (Vencimento)");
  // The list holds two sexes (stored 1 and 2); none chosen (0) is no fault.
  if (valor(QStringLiteral("SexoPessoa")).toInt() > 2)
    l << QStringLiteral("Sexo (Outros)");
  return l;
}

bool FichaCompleta(const Leitor &valor, int anoTrabalho) {
  return EmFalta(valor, anoTrabalho).isEmpty();
}

QString TextoIncompletoNovo() {
  return QStringLiteral("ATENÇÃO: FICHA VAI SER GRAVADA.\nNo entanto verifique Tabela de IRS, Regime SSocial,\n"
                        "Situação ou Nº de Dias Mensais.");
}

QString TextoIncompletoGravado() {
  return QStringLiteral("Verifique Tabela de IRS, Estabelecimento, Regime SSocial,\nSituação ou Nº de Dias Mensais.");
}

QString TituloIncompletoGravado() {
  return QStringLiteral("ERROS AO GRAVAR A FICHA DE FUNCIONÁRIO");
}

Vencimentos CalculaVencimentos(Money base, Money horasSemana, Money horasDia, int casas) {
  Vencimentos v;
  // 12 x B / (52 x H): the month's pay over its weeks' hours.
  const std::optional<Money> hora = (base * 12).divide(horasSemana * 52);
  if (hora)
    v.hora = hora->rounded(casas, Money::Rounding::HalfEven);
  v.diario = horasDia.multiply(v.hora).rounded(casas, Money::Rounding::HalfEven);
  return v;
}

Money HorasDia(Money horasSemana, Money diasSemana) {
  if (horasSemana <= Money() || diasSemana <= Money())
    return Money();
  return horasSemana.divide(diasSemana).value_or(Money());
}

QString TextoCodigoOcupado(const QString &codigo, const QString &nome) {
  return QStringLiteral("O número de funcionário %1 já está atribuído a %2. Escolha outro número.")
      .arg(codigo, nome.trimmed().isEmpty() ? QStringLiteral("outro funcionário") : nome.trimmed());
}

bool CodigoLivre(DbConnection &cn, const QString &codigo, const QVariant &idPessoa, QString &erro) {
  QSqlQuery q(cn.handle());
  const int id = idPessoa.isValid() && !idPessoa.isNull() ? idPessoa.toInt() : 0;
  if (!cn.query(q, QStringLiteral("SELECT NomePessoa FROM Funcionario WHERE NumPessoa = ? AND IdPessoa <> ?"),
                {codigo, id})) {
    erro = cn.lastError();
    return false;
  }
  if (q.next()) {
    erro = TextoCodigoOcupado(codigo, q.value(0).toString());
    return false;
  }
  return true;
}

bool Grava(DbConnection &cn, const QString &codigo, const QStringList &colunas, const QVariantList &valores,
           QVariant &id, QString &erro, bool *inesperada) {
  if (inesperada)
    *inesperada = false;
  QStringList nomes{QStringLiteral("NumPessoa")};
  QVariantList v{codigo};
  for (int i = 0; i < colunas.size() && i < valores.size(); ++i) {
    if (nomes.contains(colunas.at(i), Qt::CaseInsensitive) ||
        colunas.at(i).compare(QLatin1String("IdPessoa"), Qt::CaseInsensitive) == 0)
      continue;
    nomes << colunas.at(i);
    v << valores.at(i);
  }
  // The engines' words for a unique index refusing a row.
  const auto repetido = [&cn] {
    const QString e = cn.lastError().toLower();
    return e.contains(QLatin1String("unique")) || e.contains(QLatin1String("duplicate"));
  };
  if (!id.isValid() || id.isNull()) {
    QSqlQuery q(cn.handle());
    if (!cn.query(q,
                  QStringLiteral("INSERT INTO Funcionario (%1) VALUES (%2)")
                      .arg(nomes.join(QStringLiteral(", ")),
                           QStringList(nomes.size(), QStringLiteral("?")).join(QStringLiteral(", "))),
                  v)) {
      const bool doMotor = !repetido();
      erro = doMotor ? cn.lastError() : TextoCodigoOcupado(codigo, QString());
      if (inesperada)
        *inesperada = doMotor;
      return false;
    }
    if (q.numRowsAffected() != 1) {
      erro = QStringLiteral("Falha ao inserir novo registo.");
      return false;
    }
    // The new row's id, read back by its number inside the save's own transaction.
    QString numero = codigo;
    while (!numero.isEmpty() && numero.back().isSpace())
      numero.chop(1);
    QSqlQuery l(cn.handle());
    if (!cn.query(l, QStringLiteral("SELECT IdPessoa FROM Funcionario WHERE NumPessoa = ?"), {numero})) {
      erro = QStringLiteral("Falha ao pesquisar ID do Registo.\n(%1)").arg(cn.lastError());
      return false;
    }
    const int novo = l.next() ? l.value(0).toInt() : 0;
    if (novo == 0) {
      erro = QStringLiteral("Falha ao Obter ID do Registo actual");
      return false;
    }
    id = novo;
    return true;
  }
  QStringList pares;
  for (const QString &n : nomes)
    pares << n + QStringLiteral(" = ?");
  v << id;
  QSqlQuery q(cn.handle());
  if (!cn.query(q, QStringLiteral("UPDATE Funcionario SET %1 WHERE IdPessoa = ?").arg(pares.join(QStringLiteral(", "))),
                v)) {
    const bool doMotor = !repetido();
    erro = doMotor ? cn.lastError() : TextoCodigoOcupado(codigo, QString());
    if (inesperada)
      *inesperada = doMotor;
    return false;
  }
  if (const int n = q.numRowsAffected(); n != 1) {
    erro = QStringLiteral("Falha ao actualizar %1 registo(s).").arg(std::max(n, 0));
    return false;
  }
  return true;
}

QString ObsSegSocialStatus(DbConnection &cn, int idStatus) {
  if (idStatus <= 0)
    return QString();
  return cn.scalar(QStringLiteral("SELECT ObsSegSocial FROM Status WHERE IdStatus = ?"), {idStatus})
      .toString()
      .trimmed();
}

bool VerificaPesquisas(DbConnection &cn, const QList<Pesquisa> &pesquisas, QString &erro) {
  for (const Pesquisa &p : pesquisas) {
    const int id = p.id.toInt();
    if (id <= 0)
      continue;
    // The names are the card's declarations, never the user's.
    QSqlQuery q(cn.handle());
    if (!cn.query(q, QStringLiteral("SELECT 1 FROM %1 WHERE %2 = ?").arg(p.tabela, p.chave), {id})) {
      erro = cn.lastError();
      return false;
    }
    if (!q.next()) {
      erro = QStringLiteral("O valor escolhido em «%1» já não existe na tabela. Escolha outro valor.").arg(p.legenda);
      return false;
    }
  }
  return true;
}

QString TextoComRecibos() {
  return QStringLiteral("Existem recibos associados a este funcionário.\r\n Não pode Eliminar.");
}

bool PodeEliminar(DbConnection &cn, const QString &codigo, QString &motivo) {
  // The register's in-use notice alone, whatever refers to him.
  const auto referido = [](const QList<ReferenciaRegisto> &por) {
    return RegistoEmUso::Referido(QStringLiteral("Funcionario"), QStringLiteral("IdPessoa"),
                                  QStringLiteral("NumPessoa"), por, RegistoEmUso::TextoEmUso());
  };
  // His pay slips first, as the clerk is told of them; then whatever else still names him.
  static const RegistoEmUso::Verificacao recibos =
      referido({{QStringLiteral("Recibos"), QStringLiteral("IdPessoa")},
                {QStringLiteral("RecibosReclass"), QStringLiteral("IdPessoa")}});
  static const RegistoEmUso::Verificacao outros =
      referido({{QStringLiteral("Reclassificado"), QStringLiteral("IdPessoa")},
                {QStringLiteral("Faltas"), QStringLiteral("IdPessoa")},
                {QStringLiteral("Ferias"), QStringLiteral("IdPessoa")},
                {QStringLiteral("PlanoFerias"), QStringLiteral("IdPessoa")},
                {QStringLiteral("Movimento"), QStringLiteral("IdPessoa")},
                {QStringLiteral("Premio"), QStringLiteral("IdPessoa")},
                {QStringLiteral("Cadastro"), QStringLiteral("IdPessoa")}});
  if (!recibos(cn, codigo, motivo)) {
    // A failed read keeps the engine's text; rows found are told in the window's own words.
    if (motivo == RegistoEmUso::TextoEmUso())
      motivo = TextoComRecibos();
    return false;
  }
  return outros(cn, codigo, motivo);
}

bool EliminaDependentes(DbConnection &cn, const QString &codigo, QString &erro) {
  // His standing pay.
  for (const char *t : {"Remuneracoes", "Descontos"}) {
    const QString tabela = QString::fromLatin1(t);
    if (!cn.tableExists(tabela))
      continue;
    if (!cn.exec(QStringLiteral("DELETE FROM %1 WHERE IdPessoa IN (SELECT IdPessoa FROM Funcionario WHERE "
                                "NumPessoa = ?)")
                     .arg(tabela),
                 {codigo})) {
      erro = cn.lastError();
      return false;
    }
  }
  return true;
}

} // namespace FichaFuncionario
