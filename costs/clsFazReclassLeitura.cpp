// What a production run reads: the period for the choice, and each employee's inputs in his own transaction.
#include "clsFazReclassProducao.h"

#include <cstdlib>

// The period of the run, open or closed.
bool clsFazReclass::Producao::carregaPeriodo() {
  clsPeriodo &periodo = periodoCarregado.emplace(*ctx.relogio);
  periodo.setAdoCn(&cn);
  if (!periodo.LoadPeriodo(numPeriodo) || periodo.Erro())
    return recusa(QStringLiteral("Falha ao carregar dados do Período %1.").arg(numPeriodo));
  ini = textoData(periodo.DataInicial());
  fim = textoData(periodo.DataFinal());
  return true;
}

// The pay codes, every one: a chosen code that does not exist refuses the run.
bool clsFazReclass::Producao::leCodigos() {
  {
    QSqlQuery q;
    if (!cn.query(q, QStringLiteral("SELECT IdCodRem, CodRem, Coeficiente, VALBASE, VALUNIT, VALREF, DivisorRem, "
                                    "ValorRem, FLAG1 FROM CodRemuneracoes")))
      return falhaLeitura();
    while (q.next()) {
      Codigo c;
      c.id = inteiro(q.value(0));
      c.cod = texto(q.value(1)).trimmed();
      c.coeficiente = decimal(q.value(2));
      c.base = inteiro(q.value(3));
      c.divisor = inteiro(q.value(4));
      c.factor = inteiro(q.value(5));
      c.divisorFixo = decimal(q.value(6));
      c.valor = decimal(q.value(7));
      c.naoEditaUnitario = std::abs(inteiro(q.value(8))) == 1;
      d.codigos.insert(c.id, c);
    }
  }
  // A base-salary code that is not found (none chosen, too) fails each employee in turn, with nothing to say.
  base = d.codigo(pedido.VBaseID);
  // An overtime code that is not found is told for each cost centre whose hours it would have paid.
  return true;
}

bool clsFazReclass::Producao::leCentros() {
  QStringList cols;
  for (int i = 1; i <= 10; ++i)
    cols << QStringLiteral("IdRemCC%1").arg(i);
  for (int i = 1; i <= 4; ++i)
    cols << QStringLiteral("IdRemCCF%1").arg(i);
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT IdCCusto, %1 FROM CCusto").arg(cols.join(QStringLiteral(", ")))))
    return falhaLeitura();
  while (q.next()) {
    CentroCusto c;
    for (int i = 0; i < 10; ++i)
      c.horas[size_t(i)] = inteiro(q.value(1 + i));
    for (int i = 0; i < 4; ++i)
      c.ferias[size_t(i)] = inteiro(q.value(11 + i));
    d.centros.insert(inteiro(q.value(0)), c);
  }
  return true;
}

// The employees' standing values of the codes the lines can take.
bool clsFazReclass::Producao::leFixas() {
  QSet<int> usados{pedido.VBaseID};
  for (int id : extras)
    usados.insert(id);
  for (const CentroCusto &c : std::as_const(d.centros)) {
    usados.unite(QSet<int>(c.horas.begin(), c.horas.end()));
    usados.unite(QSet<int>(c.ferias.begin(), c.ferias.end()));
  }
  usados.remove(0);
  for (const QString &lista : GeracaoRecibos::listasIds(usados.values())) {
    LeituraDireta q(cn,
                    QStringLiteral("SELECT IdPessoa, IdCodRem, ValorRem FROM Remuneracoes WHERE IdCodRem IN (%1)%2 "
                                   "ORDER BY IdRem")
                        .arg(lista, soPessoa ? QStringLiteral(" AND IdPessoa = ?") : QString()),
                    soPessoa ? QVariantList{soPessoa} : QVariantList{});
    while (q.next()) {
      const qint64 k = Dados::chave(inteiroDe(q, 0), inteiroDe(q, 1));
      if (!d.fixas.contains(k))
        d.fixas.insert(k, decimalDe(q, 2));
    }
    if (!q.ok())
      return falhaLeitura(q.erro());
  }
  return true;
}

bool clsFazReclass::Producao::leHorarios() {
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT IdHorario, DiaHDia, SeqHDia, IniHDia, FimHDia FROM HorarioDia")))
    return falhaLeitura();
  while (q.next())
    d.horarios[inteiro(q.value(0))][inteiro(q.value(1))]
        << LinhaHorario{inteiro(q.value(2)), texto(q.value(3)), texto(q.value(4))};
  return true;
}

bool clsFazReclass::Producao::leCalendario() {
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT sData FROM CalendarioEmpresa WHERE sData BETWEEN ? AND ?"), {ini, fim}))
    return falhaLeitura();
  while (q.next())
    d.calendario.insert(textoParaData(texto(q.value(0))));
  return true;
}

bool clsFazReclass::Producao::leTiposFalta() {
  QSqlQuery q;
  if (!cn.query(q, QStringLiteral("SELECT IdTipoFalta, IdCCusto FROM TipoFalta")))
    return falhaLeitura();
  while (q.next())
    d.centroTipoFalta.insert(inteiro(q.value(0)), inteiro(q.value(1)));
  return true;
}

bool clsFazReclass::Producao::leFaltas() {
  LeituraDireta q(cn,
                  QStringLiteral("SELECT IdPessoa, DataFalta, DuracaoFalta, NumHorasFalta, HoraDiaPessoa, HrIniFalta, "
                                 "DescontaFalta, IdTipoFalta FROM Faltas WHERE DataFalta BETWEEN ? AND ?%1 ORDER BY "
                                 "IdPessoa, DataFalta, IdFalta")
                      .arg(soPessoa ? QStringLiteral(" AND IdPessoa = ?") : QString()),
                  doPeriodo());
  while (q.next())
    d.faltas[inteiro(q.value(0))] << Ausencia{
        textoParaData(texto(q.value(1))), inteiro(q.value(2)) == 1, decimalDe(q, 3), decimalDe(q, 4), texto(q.value(5)),
        inteiro(q.value(6)) == 1,         inteiro(q.value(7))};
  return q.ok() || falhaLeitura(q.erro());
}

bool clsFazReclass::Producao::leFerias() {
  LeituraDireta q(cn,
                  QStringLiteral("SELECT IdPessoa, sData, DuracaoFeria, NumHorasFeria, HoraDiaPessoa, HrIniFeria FROM "
                                 "Ferias WHERE sData BETWEEN ? AND ?%1 ORDER BY IdPessoa, sData, IdFerias")
                      .arg(soPessoa ? QStringLiteral(" AND IdPessoa = ?") : QString()),
                  doPeriodo());
  while (q.next())
    d.ferias[inteiro(q.value(0))] << Ausencia{textoParaData(texto(q.value(1))),
                                              inteiro(q.value(2)) == 1,
                                              decimalDe(q, 3),
                                              decimalDe(q, 4),
                                              texto(q.value(5)),
                                              false,
                                              0};
  return q.ok() || falhaLeitura(q.erro());
}

// The work plans, counted: normal lines by employee, cost centre, part of the day and weekday, apart the days that
// give no worked hours; the lines of the days with a part-day absence or holiday.
//
// The lines are read as they are, each with its day, and counted here: the days
// out are the company calendar's and the whole-day absences and holidays already read. The normal lines of the days
// with a part-day one are kept as they are. Not counted by the server: a GROUP BY of the lines by weekday and day
// out takes it longer than sending the lines does. Each employee's lines are read joined with their days.
struct clsFazReclass::Producao::Planos {
  explicit Planos(Producao &p) : p(p), d(p.d) {}

  // An employee's day: out (a whole-day absence or holiday), with a part-day one, or both.
  enum : quint8 { DiaFora = 1, DiaParcial = 2 };
  struct Parcial {
    int idPessoa;
    qint64 dia;
    int idMov;
    LinhaPlano linha;
  };
  struct Grupo {
    int centro, parte, tipo, dia;
    bool fora;
    bool operator==(const Grupo &o) const = default;
    auto operator<=>(const Grupo &o) const = default;
  };
  struct Contagem {
    int linhas = 0;
  };
  // The period's days as the rows give them: the weekday and whether the company calendar keeps it.
  struct Dia {
    QDate data;
    int semana = 0;
    bool calendario = false;
  };

  void marcaDias();
  int diaDoTexto(LeituraDireta &q, int i);
  bool leLinhas();
  void conta(LeituraDireta &q, int idPessoa, int diaLido);
  void entrega();

  Producao &p;
  Dados &d;
  QHash<qint64, quint8> marcas;
  std::vector<Parcial> parciais;
  // Each employee's groups, a few: found by a look along them, the last employee's kept at hand (his lines mostly
  // come one after another).
  std::unordered_map<int, std::vector<std::pair<Grupo, Contagem>>> contagens;
  std::vector<std::pair<Grupo, Contagem>> *daPessoa = nullptr;
  int ultimaPessoa = 0;
  std::vector<Dia> dias;
  QHash<QByteArray, int> porTexto; // a day's place in dias, by its text as read
};

void clsFazReclass::Producao::Planos::marcaDias() {
  for (const auto *ausencias : {&d.faltas, &d.ferias})
    for (auto it = ausencias->cbegin(); it != ausencias->cend(); ++it)
      for (const Ausencia &a : it.value())
        if (a.dia.isValid())
          marcas[Dados::chave(it.key(), int(a.dia.toJulianDay()))] |= a.parcial ? DiaParcial : DiaFora;
}

int clsFazReclass::Producao::Planos::diaDoTexto(LeituraDireta &q, int i) {
  const QByteArrayView textoDia = q.bytesTexto(i);
  auto it = porTexto.constFind(QByteArray::fromRawData(textoDia.data(), textoDia.size()));
  if (it == porTexto.constEnd()) {
    const QByteArray chave = textoDia.toByteArray();
    const QDate data = textoParaData(texto(q.value(i)));
    dias.push_back(Dia{data, diaSemana(data), d.calendario.contains(data)});
    it = porTexto.insert(chave, int(dias.size() - 1));
  }
  return *it;
}

bool clsFazReclass::Producao::Planos::leLinhas() {
  LeituraDireta q(p.cn,
                  QStringLiteral("SELECT D.IdPessoa, M.IdCCusto, M.TodoDiaMov, M.TipoDiaMov, M.IdDiaMov, D.DtDiario "
                                 "FROM DiarioMov M CROSS JOIN Diario D WHERE M.IdDiario = D.IdDiario AND D.DtDiario "
                                 "BETWEEN ? AND ?%1 AND M.TipoDiaMov = 0")
                      .arg(p.soPessoa ? QStringLiteral(" AND D.IdPessoa = ?") : QString()),
                  p.doPeriodo());
  while (q.next())
    conta(q, inteiroDe(q, 0), diaDoTexto(q, 5));
  return q.ok() || p.falhaLeitura(q.erro());
}

// A line into its employee's group; a normal line of a day with a part-day absence or holiday kept as it is.
void clsFazReclass::Producao::Planos::conta(LeituraDireta &q, int idPessoa, int diaLido) {
  const int tipo = inteiroDe(q, 3);
  const Dia &dia = dias[size_t(diaLido)];
  const qint64 chaveDia = Dados::chave(idPessoa, int(dia.data.toJulianDay()));
  const quint8 marca = marcas.isEmpty() ? 0 : marcas.value(chaveDia);
  const bool fora = dia.calendario || (marca & DiaFora);
  const int centro = inteiroDe(q, 1);
  const short parte = short(inteiroDe(q, 2));
  if (!daPessoa || idPessoa != ultimaPessoa) {
    daPessoa = &contagens[idPessoa];
    ultimaPessoa = idPessoa;
  }
  const Grupo grupo{centro, parte, tipo, dia.semana, fora};
  auto g = std::find_if(daPessoa->begin(), daPessoa->end(), [&](const auto &x) { return x.first == grupo; });
  if (g == daPessoa->end())
    g = daPessoa->insert(g, {grupo, Contagem{}});
  Contagem &c = g->second;
  ++c.linhas;
  // Each line as it is, for the rows of the employee's work table.
  if (p.soPessoa)
    d.normais[idPessoa] << LinhaNormal{dia.data, centro, parte, fora};
  if (marca & DiaParcial)
    parciais.push_back(Parcial{idPessoa, dia.data.toJulianDay(), inteiroDe(q, 4), LinhaPlano{dia.data, centro, parte}});
}

// Each employee's groups in the order of cost centre, part of the day, kind, weekday and day out; the part-day
// lines by employee, day and line.
void clsFazReclass::Producao::Planos::entrega() {
  d.grupos.reserve(qsizetype(contagens.size()));
  for (auto &[idPessoa, grupos] : contagens) {
    std::sort(grupos.begin(), grupos.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    QList<GrupoPlano> normais;
    for (const auto &[g, c] : grupos)
      normais << GrupoPlano{g.centro, short(g.parte), g.dia, g.fora, c.linhas};
    if (!normais.isEmpty())
      d.grupos.insert(idPessoa, std::move(normais));
  }
  std::sort(parciais.begin(), parciais.end(), [](const Parcial &a, const Parcial &b) {
    return std::tie(a.idPessoa, a.dia, a.idMov) < std::tie(b.idPessoa, b.dia, b.idMov);
  });
  for (const Parcial &pc : parciais)
    d.parciais[pc.idPessoa] << pc.linha;
}

// Overtime by employee and cost centre, counted per movement: a first hour, a second hour above one hour, and the
// hours beyond two from three hours on.
bool clsFazReclass::Producao::leExtras() {
  LeituraDireta q(cn,
                  QStringLiteral("SELECT D.IdPessoa, M.IdCCusto, SUM(CASE WHEN M.DuracaoDiaMov > 0 THEN 1 ELSE 0 END) "
                                 "AS HE1, SUM(CASE WHEN M.DuracaoDiaMov > 1 THEN 1 ELSE 0 END) AS HE2, SUM(CASE WHEN "
                                 "M.DuracaoDiaMov >= 3 THEN M.DuracaoDiaMov - 2 ELSE 0 END) AS HE3 FROM Diario D "
                                 "INNER JOIN DiarioMov M ON D.IdDiario = M.IdDiario WHERE D.DtDiario BETWEEN ? AND ? "
                                 "AND M.TipoDiaMov = 1 GROUP BY D.IdPessoa, M.IdCCusto%1 ORDER BY D.IdPessoa, "
                                 "M.IdCCusto")
                      .arg(soPessoa ? QStringLiteral(" HAVING D.IdPessoa = ?") : QString()),
                  doPeriodo());
  while (q.next())
    d.extras[inteiroDe(q, 0)] << Extra{inteiroDe(q, 1), {decimalDe(q, 2), decimalDe(q, 3), decimalDe(q, 4)}};
  return q.ok() || falhaLeitura(q.erro());
}

bool clsFazReclass::Producao::lePlanos() {
  Planos planos(*this);
  planos.marcaDias();
  if (!planos.leLinhas())
    return false;
  planos.entrega();
  return true;
}
