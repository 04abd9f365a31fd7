/*
 * Answers the employee card's questions from fixed code lists, positional text lists and short
 * calculations, keeping no state between calls. Contract types and reasons are matched through
 * umDe, while a stored number picks its text by position in a list. ValoresCampo and
 * ListagemConfigurada alone read the database, on the caller's connection, and report a failed
 * read through erro.
 */
#include "RotinasFicha.h"

#include "core/RotinasSql.h"
#include "platform/db/DbConnection.h"

#include <QSqlQuery>

namespace RotinasFicha {

namespace {

// The width of Funcionario.NomeAbrevPessoa: a longer short name would not fit.
constexpr int LarguraNomeAbreviado = 30;

// Trims and upper-cases the code first, so " fa " matches "FA"; the listed codes must therefore be
// written in capitals. Whole codes are compared, not prefixes: "BC" does not match "B".
bool umDe(const QString &codigo, std::initializer_list<const char *> codigos) {
  const QString c = codigo.trimmed().toUpper();
  for (const char *x : codigos)
    if (c == QLatin1String(x))
      return true;
  return false;
}

// One list serves share, hours and days, so the three answers cannot differ. It is not the list of
// types needing a reason: "B" is here but takes no reason, and "E" takes a reason but is not here.
bool contratoComTempo(const QString &tipo) {
  return umDe(tipo, {"N", "F", "B", "D", "BA", "BB", "R", "FA", "FB", "H", "HA", "HB", "P"});
}

// The literals hold accented letters in UTF-8; reading them as Latin-1 would split each one into
// two wrong characters.
QStringList lista(std::initializer_list<const char *> itens) {
  QStringList l;
  for (const char *i : itens)
    l << QString::fromUtf8(i);
  return l;
}

} // namespace

// Ten characters: two, two and four blanks parted by dashes. The text is not empty even after
// trimming, because the dashes remain.
QString DataEmBranco() {
  return QStringLiteral("  -  -    ");
}

QString NomeAbreviado(QString &nome) {
  // Trimming must come first: a leading blank would make the first word empty, and a trailing one
  // the last.
  nome = nome.trimmed();
  const qsizetype primeiro = nome.indexOf(QLatin1Char(' '));
  if (primeiro < 0)
    return nome.left(LarguraNomeAbreviado);
  const qsizetype ultimo = nome.lastIndexOf(QLatin1Char(' '));
  // "Um Dois Tres" gives "Um Tres". With two words both searches find the same blank and the name
  // comes back unchanged. The cut comes last, so a long surname may lose its end.
  return (nome.left(primeiro) + QLatin1Char(' ') + nome.mid(ultimo + 1)).left(LarguraNomeAbreviado);
}

bool ContratoExigeMotivo(const QString &tipo) {
  return umDe(tipo, {"E", "EA", "EB", "O", "F", "FA", "FB", "N", "G", "GA", "GB", "Q", "H", "HA", "HB", "P"});
}

bool ContratoComPercentagem(const QString &tipo) {
  return contratoComTempo(tipo);
}

bool ContratoComHoras(const QString &tipo) {
  return contratoComTempo(tipo);
}

bool ContratoComDias(const QString &tipo) {
  return contratoComTempo(tipo);
}

bool MotivoExigeNISS(const QString &motivo) {
  return umDe(motivo, {"STAT", "STLR", "STTC", "STAJ"});
}

int IndiceRegimeSS(int codigo) {
  return codigo >= 1 && codigo <= 3 ? codigo - 1 : 3;
}

// Not an exact inverse of IndiceRegimeSS: code 2 goes to position 1 and back to 2, but code 5 goes
// to position 3 and comes back as 8. A position of -1 also gives 8.
int CodigoRegimeSS(int indice) {
  return indice >= 0 && indice <= 2 ? indice + 1 : 8;
}

// The position is the stored value, so reordering or removing an entry changes what existing rows
// show. Here the digit in the text equals the position.
QStringList ListaQualificacao() {
  return lista({"0-N/Defenido", "1-Quadro Superior", "2-Quadro Médio",
                "3-Encarregado, Contra-mestre, Mestre ou Chefe Equipa", "4-Prof. Altamente Qualificado",
                "5-Prof. Qualificado", "6-Prof. Semi-qualificado (especializado)",
                "7-Prof. Não Qualificado (indiferenciado)", "8-Estagiário, Praticante ou Aprendiz", "9-N/Usado"});
}

// The digit in the text is one more than the position: a stored 0 shows "1-H.Trabalho Fixo". The
// last two entries differ only by a trailing blank, so trimming them would make them equal.
QStringList ListaHorarioBS() {
  return lista({"1-H.Trabalho Fixo", "2-H. Trabalho Flexível", "3-H. Trabalho Móvel", "4-H. Trabalho Turnos Fixos",
                "5-H. Trabalho Turnos Rotativos", "N/USO-Antes de qp2010 ", "N/USO-Antes de qp2010"});
}

QStringList ListaSaidaBS() {
  return lista({"N/Definida", "Iniciativa Trab.", "Mútuo Acordo", "Iniciativa Emp.", "Despedimento Colectivo",
                "Despedimento", "Reforma p/Invalidez", "Reforma Normal", "Reforma Antecipada", "Pré-Reforma",
                "Falecimento", "Fim Contrato Termo Certo", "Fim Contrato Termo Incerto",
                "Antecipação Fim Ctr.Termo Certo", "Antecipação Fim Ctr.Termo Incerto", "Impedimento Prolongado"});
}

QStringList ListaPromocaoBS() {
  return lista({"N/Definido", "Antiguidade", "Mérito", "Outras"});
}

QStringList ListaRegimeSS() {
  return lista({"Seg.Social", "C.G.Aposentações", "Bancários", "Outras"});
}

QStringList ListaDocId() {
  return lista({"Bilhete de Identidade", "Cartão de Cidadão", "Outro"});
}

QStringList ListaTrabalho() {
  return lista({"Presencial", "Teletrabalho Total", "Teletrabalho Parcial"});
}

// Each row follows the member order of ColunaValores, and swapping two of its texts would still
// compile. The text nd is for a missing value; a stored 0 still shows the list's first entry.
QVector<ColunaValores> ColunasBalancoSocial() {
  const QString nd = QStringLiteral("N/ Definido");
  return {
      {QStringLiteral("BSQualificacaoPessoa"), QStringLiteral("BS Qualificação"), 1200,
       QStringLiteral("Qualificação para Balanço Social"), QStringLiteral("Qualificação: "), nd, ListaQualificacao()},
      {QStringLiteral("BSHorario"), QStringLiteral("BS Horário"), 1200,
       QStringLiteral("Class. Horário para Balanço Social"), QStringLiteral("Horário: "), nd, ListaHorarioBS()},
      {QStringLiteral("BSSaida"), QStringLiteral("BS Saída"), 1200,
       QStringLiteral("Motivo da Saída para Balanço Social"), QStringLiteral("Saida: "), nd, ListaSaidaBS()},
      {QStringLiteral("BSPromocao"), QStringLiteral("BS Promocao"), 1200,
       QStringLiteral("Motivo da Promoção para Balanço Social"), QStringLiteral("Promoção: "), nd, ListaPromocaoBS()},
      {QStringLiteral("TipoTWSPessoa"), QStringLiteral("Trabalho"), 1000,
       QStringLiteral("Tipo de Prestação do Trabalho"), QStringLiteral("Trabalho: "), nd, ListaTrabalho()},
  };
}

QStringList ValoresDocId() {
  return ListaDocId();
}

// This list decides which names ValoresCampo may place in its statement, so adding a name here
// opens that column to it.
bool ColunaNota(const QString &coluna) {
  for (const char *c : {"Obs1Pessoa", "Obs2Pessoa", "Obs3Pessoa", "Obs4Pessoa", "Obs5Pessoa", "Obs6Pessoa"})
    if (coluna.compare(QLatin1String(c), Qt::CaseInsensitive) == 0)
      return true;
  return false;
}

bool ValoresCampo(DbConnection &cn, const QString &coluna, QStringList &valores, QString &erro) {
  valores.clear();
  erro.clear();
  // The column's name goes into the statement: only a note column of the card.
  if (!ColunaNota(coluna)) {
    erro = QStringLiteral("O campo %1 não tem lista de valores.").arg(coluna);
    return false;
  }
  QSqlQuery q(cn.handle());
  // A column name cannot be bound as a parameter, so it is put into the text; one arg call fills
  // both %1 marks.
  if (!cn.query(q, QStringLiteral("SELECT DISTINCT %1 FROM Funcionario WHERE %1 IS NOT NULL").arg(coluna))) {
    erro = cn.lastError();
    return false;
  }
  while (q.next()) {
    QString v = q.value(0).toString().trimmed();
    if (v.isEmpty())
      continue;
    CV2004RotinasBase::RepoeApostrofe(v);
    // DISTINCT compares the stored texts. After trimming and restoring the apostrophe two of them
    // can become equal, such as "abc" and " abc", so duplicates are dropped again here.
    if (!valores.contains(v))
      valores << v;
  }
  // Sorted here, so both engines give the same order whatever their collation.
  std::sort(valores.begin(), valores.end(),
            [](const QString &a, const QString &b) { return QString::localeAwareCompare(a, b) < 0; });
  return true;
}

// The position in the returned list is the parameter's number, so the order must stay. A working
// date in February of a leap year gives the 29th as parameter 4. An invalid working date leaves
// parameters 3 and 4 empty.
QStringList ParametrosListagem(const QString &codigo, const QString &nome, const QDate &dataTrabalho, int anoTrabalho) {
  const auto iso = [](const QDate &d) { return d.toString(QStringLiteral("yyyy-MM-dd")); };
  const QDate fimMes(dataTrabalho.year(), dataTrabalho.month(), dataTrabalho.daysInMonth());
  return {codigo,
          nome,
          iso(QDate(dataTrabalho.year(), 1, 1)),
          iso(fimMes),
          iso(QDate(anoTrabalho, 1, 1)),
          iso(QDate(anoTrabalho, 12, 31))};
}

bool ListagemConfigurada(DbConnection &cn, int numero, QString &erro) {
  erro.clear();
  QSqlQuery q(cn.handle());
  if (!cn.query(q, QStringLiteral("SELECT NumListagem FROM Listagens WHERE NumListagem = ?"), {numero})) {
    erro = cn.lastError();
    return false;
  }
  return q.next();
}

QString MensagemListagemNaoConfigurada(int numero) {
  return QStringLiteral("TEM ACTIVAR/IMPORTAR A LISTAGEM Nº ") + QString::number(numero);
}

QRect AreaFoto(const QSize &moldura, const QSize &imagem, int margem) {
  if (imagem.isEmpty() || moldura.isEmpty())
    return {};
  QSize s = imagem;
  // The margin plays no part in this test: a 99 x 79 picture in a 100 x 80 frame keeps its size.
  if (imagem.width() > moldura.width() || imagem.height() > moldura.height()) {
    // Shrunk by the larger of the two reductions, so the whole picture shows.
    const QSize livre(std::max(1, moldura.width() - 2 * margem), std::max(1, moldura.height() - 2 * margem));
    // With a 100 x 80 frame, margin 2 and a 200 x 100 picture, the free space is 96 x 76 and the
    // result 96 x 48, placed at (2, 16). The minimum of 1 above keeps the space positive when the
    // margins use up the frame.
    s = imagem.scaled(livre, Qt::KeepAspectRatio);
  }
  return QRect(QPoint((moldura.width() - s.width()) / 2, (moldura.height() - s.height()) / 2), s);
}

// A name already in the box wins, trimmed; otherwise codes "AP" and " 12 " give "AP_12.jpg".
QString NomeFotoProposto(const QString &foto, const QString &codigoAplicacao, const QString &codigoFuncionario) {
  const QString f = foto.trimmed();
  if (!f.isEmpty())
    return f;
  return codigoAplicacao.trimmed() + QLatin1Char('_') + codigoFuncionario.trimmed() + QStringLiteral(".jpg");
}

} // namespace RotinasFicha
