// The designer's control list and the property list of the control in hand:
// the rows each kind shows, and a row's edit reaching the control.
#include "frm06EditForm.h"

#include "custom/frm06EditTexto.h"
#include "platform/widgets/PainelPropriedades.h"
#include "platform/widgets/TelaDesenho.h"

#include <QComboBox>
#include <QFont>
#include <QHash>
#include <QScopedValueRollback>

namespace {

using P = PainelPropriedades;

// The names of the kinds, as the property list's first row shows them.
QString nomeTipo(const QString &k) {
  static const QHash<QString, QString> nomes{{QStringLiteral("LBL"), QStringLiteral("Etiqueta")},
                                             {QStringLiteral("ETQ"), QStringLiteral("Etiqueta")},
                                             {QStringLiteral("TXT"), QStringLiteral("Texto")},
                                             {QStringLiteral("LIN"), QStringLiteral("Texto/Linhas")},
                                             {QStringLiteral("NUM"), QStringLiteral("Numérico")},
                                             {QStringLiteral("DATA"), QStringLiteral("Data")},
                                             {QStringLiteral("FLAG"), QStringLiteral("Lógico")},
                                             {QStringLiteral("LIST"), QStringLiteral("Lista")},
                                             {QStringLiteral("COMBO"), QStringLiteral("Lista/Tabela")},
                                             {QStringLiteral("COD"), QStringLiteral("Código")},
                                             {QStringLiteral("DESC"), QStringLiteral("Descrição")}};
  return nomes.value(k, k);
}

} // namespace

QString frm06EditForm::NomeObjecto(const CampoEcra &c) {
  if (!c.Coluna.trimmed().isEmpty())
    return c.Coluna.trimmed();
  static const QHash<QString, QString> vectores{
      {QStringLiteral("LBL"), QStringLiteral("EcrLbl")},   {QStringLiteral("TXT"), QStringLiteral("EcrTxt")},
      {QStringLiteral("LIN"), QStringLiteral("EcrLin")},   {QStringLiteral("NUM"), QStringLiteral("EcrNum")},
      {QStringLiteral("DATA"), QStringLiteral("EcrData")}, {QStringLiteral("FLAG"), QStringLiteral("EcrFlag")},
      {QStringLiteral("LIST"), QStringLiteral("EcrList")}, {QStringLiteral("COMBO"), QStringLiteral("EcrCombo")},
      {QStringLiteral("COD"), QStringLiteral("EcrCod")},   {QStringLiteral("DESC"), QStringLiteral("EcrDesc")},
      {QStringLiteral("ETQ"), QStringLiteral("EcrEtq")}};
  return QStringLiteral("%1(%2)")
      .arg(vectores.value(c.Objecto, c.Objecto).toUpper())
      .arg(c.IndexObj, 2, 10, QLatin1Char('0'));
}

// One entry per control, its position (1 up) as the entry's data; the current control's entry chosen.
void frm06EditForm::listaCampos() {
  const QScopedValueRollback<bool> g(m_ocupado, true);
  m_listaCampos->clear();
  for (int i = 0; i < m_def.campos.size(); ++i)
    m_listaCampos->addItem(NomeObjecto(m_def.campos.at(i)), i + 1);
  m_listaCampos->setCurrentIndex(m_listaCampos->findData(m_tela->Principal()));
}

void frm06EditForm::mostraPropriedades() {
  listaCampos();
  m_painel->Limpa();
  const int id = m_tela->Principal();
  if (id < 1 || id > m_def.campos.size())
    return;
  const CampoEcra &c = m_def.campos.at(id - 1);
  const QString &o = c.Objecto;
  const auto e = [&o](std::initializer_list<const char *> tipos) {
    for (const char *t : tipos)
      if (o == QLatin1String(t))
        return true;
    return false;
  };
  auto p = [&](const char *chave, const char *rotulo, P::Tipo tipo, const QVariant &v) {
    m_painel->Adiciona(P::Propriedade::de(QString::fromLatin1(chave), QString::fromUtf8(rotulo), tipo, v));
  };
  // A yes/no row is the list "Não", "Sim"; its value the entry's index. The alignment, colour and
  // yes/no lists take their next entry on a double click.
  const auto simNao = [&](const char *chave, const char *rotulo, bool v) {
    P::Propriedade a =
        P::Propriedade::de(QString::fromLatin1(chave), QString::fromUtf8(rotulo), P::Tipo::Lista, v ? 1 : 0);
    a.opcoes = {QStringLiteral("Não"), QStringLiteral("Sim")};
    a.duploCliqueSegue = true;
    m_painel->Adiciona(a);
  };
  const bool conhecido = e({"LBL", "ETQ", "TXT", "NUM", "DATA", "FLAG", "LIST", "LIN", "COMBO", "COD", "DESC"});
  p("TIPO", "(Tipo)", P::Tipo::Texto, nomeTipo(o));
  m_painel->setActivo(QStringLiteral("TIPO"), false);
  if (conhecido) {
    if (e({"LBL", "ETQ", "TXT", "NUM", "FLAG", "COD", "DESC"})) {
      P::Propriedade a = P::Propriedade::de(QStringLiteral("ALINHAMENTO"), QStringLiteral("Alinhamento"),
                                            P::Tipo::Lista, qBound(0, c.Alignment, 2));
      a.opcoes = {QStringLiteral("0-Esquerda"), QStringLiteral("1-Direita"), QStringLiteral("2-Centrado")};
      a.duploCliqueSegue = true;
      m_painel->Adiciona(a);
    }
    if (e({"LBL", "ETQ", "FLAG"}))
      p("TEXTO", "Texto", P::Tipo::Texto, c.texto);
    QFont letra;
    if (!c.LetraName.isEmpty())
      letra.setFamily(c.LetraName);
    if (c.LetraSize > 0)
      letra.setPointSizeF(c.LetraSize);
    letra.setBold(c.LetraBold);
    letra.setItalic(c.LetraItalic);
    letra.setStrikeOut(c.LetraStrikethru);
    letra.setUnderline(c.LetraUnderline);
    // The font's name, and beside it the "..." button of the font dialog.
    P::Propriedade fonte =
        P::Propriedade::de(QStringLiteral("LETRA"), QStringLiteral("Tipo Letra"), P::Tipo::Letra, letra);
    fonte.botaoLetra = QStringLiteral("botao");
    fonte.soNomeLetra = true;
    m_painel->Adiciona(fonte);
    // The colours are the named system colours; any other shows "N/Definida".
    const auto cor = [&](const char *chave, const char *rotulo, quint32 valor) {
      P::Propriedade a =
          P::Propriedade::de(QString::fromLatin1(chave), QString::fromUtf8(rotulo), P::Tipo::Lista, qint64(valor));
      a.opcoes = NomesDasCores();
      a.valores = ValoresDasCores();
      a.semEscolha = NomeDaCor(valor);
      a.duploCliqueSegue = true;
      m_painel->Adiciona(a);
    };
    if (!e({"NUM", "DATA"}))
      cor("COR", "Cor da Letra", c.Cor);
    if (!e({"DATA"}))
      cor("CORFUNDO", "Cor do Fundo", c.CorFundo);
    if (e({"DATA"}))
      simNao("VISTO", "Visto", c.CheckBox);
    if (!e({"LBL", "ETQ"})) {
      p("CAMPO/COLUNA", "Campo/Coluna", P::Tipo::Texto, c.Coluna);
      simNao("PODE EDITAR", "Pode Editar", c.Editavel);
    }
    if (e({"TXT", "NUM", "LIN", "COD", "DESC"}))
      p("TAMANHO", "Tamanho", P::Tipo::Inteiro, c.MaxLength);
    if (e({"NUM", "DATA"}))
      p("FORMATO", "Formato", P::Tipo::Texto, c.Formato);
    if (e({"LIST"}))
      p("LISTA", "Lista", P::Tipo::Texto, c.Lista);
    if (e({"COMBO"})) {
      p("TABELA", "Tabela", P::Tipo::Texto, c.SQLTable);
      p("COLUNA 1", "Coluna 1", P::Tipo::Texto, c.ListFieldBox1);
      p("COLUNA 2", "Coluna 2", P::Tipo::Texto, c.ListFieldBox2);
      p("COLUNA ID", "Coluna ID", P::Tipo::Texto, c.BoundField);
      p("FILTRO", "Filtro", P::Tipo::Texto, c.SqlWHERE);
      p("LARG.COL.1", "Larg.Col.1", P::Tipo::Inteiro, c.WidthBox1);
    }
    if (e({"TXT", "NUM", "DATA", "FLAG", "LIST", "LIN"}))
      simNao("TABSTOP", "Tab Stop", c.TabStop);
  }
  p("ORDEM", "Ordem", P::Tipo::Inteiro, c.TabIndex);
  p("TOPO", "Topo", P::Tipo::Inteiro, c.Topo);
  p("ESQUERDA", "Esquerda", P::Tipo::Inteiro, c.Esquerda);
  p("LARGURA", "Largura", P::Tipo::Inteiro, c.Largura);
  p("ALTURA", "Altura", P::Tipo::Inteiro, c.Altura);
  auto sql = P::Propriedade::de(QStringLiteral("FIELDSQL"), QStringLiteral("T-SQL"), P::Tipo::Ficheiro, c.FieldSQL);
  sql.escolhe = [this](QString &texto, QWidget *) {
    frm06EditTexto editor(this);
    editor.VerEdicao(this, texto, false, true, QStringLiteral("T-SQL para obter valor"), 0);
    if (editor.Resposta())
      texto = editor.GetTextoEditado();
    return editor.Resposta();
  };
  m_painel->Adiciona(sql);
}

void frm06EditForm::MudaPropriedade(const QString &chave, const QVariant &valor) {
  const int id = m_tela->Principal();
  if (id < 1 || id > m_def.campos.size())
    return;
  CampoEcra &c = m_def.campos[id - 1];
  const QString k = chave.toUpper();
  const QString t = valor.toString();
  marcaAlteracao();
  if (k == QLatin1String("CAMPO/COLUNA")) {
    c.Coluna = t.trimmed();
    // Its entry in ListaCampos takes the new name.
    if (const int i = m_listaCampos->findData(id); i >= 0)
      m_listaCampos->setItemText(i, NomeObjecto(c));
  } else if (k == QLatin1String("TEXTO"))
    c.texto = t;
  else if (k == QLatin1String("ESQUERDA") || k == QLatin1String("TOPO") || k == QLatin1String("LARGURA") ||
           k == QLatin1String("ALTURA")) {
    int &alvo = k == QLatin1String("ESQUERDA")  ? c.Esquerda
                : k == QLatin1String("TOPO")    ? c.Topo
                : k == QLatin1String("LARGURA") ? c.Largura
                                                : c.Altura;
    alvo = valor.toInt();
    m_tela->setGeometria(id, QRect(c.Esquerda, c.Topo, c.Largura, c.Altura));
  } else if (k == QLatin1String("TAMANHO"))
    c.MaxLength = valor.toInt();
  else if (k == QLatin1String("FORMATO"))
    c.Formato = t;
  else if (k == QLatin1String("VISTO"))
    c.CheckBox = valor.toBool();
  else if (k == QLatin1String("LISTA"))
    c.Lista = t;
  else if (k == QLatin1String("TABELA"))
    c.SQLTable = t.trimmed();
  else if (k == QLatin1String("COLUNA 1"))
    c.ListFieldBox1 = t.trimmed();
  else if (k == QLatin1String("COLUNA 2"))
    c.ListFieldBox2 = t.trimmed();
  else if (k == QLatin1String("COLUNA ID"))
    c.BoundField = t.trimmed();
  else if (k == QLatin1String("FILTRO"))
    c.SqlWHERE = t;
  else if (k == QLatin1String("PODE EDITAR"))
    c.Editavel = valor.toBool();
  else if (k == QLatin1String("ALINHAMENTO"))
    c.Alignment = qBound(0, valor.toInt(), 2);
  else if (k == QLatin1String("TABSTOP"))
    c.TabStop = valor.toBool();
  else if (k == QLatin1String("ORDEM"))
    c.TabIndex = valor.toInt();
  else if (k == QLatin1String("LARG.COL.1"))
    c.WidthBox1 = valor.toInt();
  else if (k == QLatin1String("COR") && IndiceDaCor(NomeDaCor(quint32(valor.toLongLong()))) >= 0)
    c.Cor = quint32(valor.toLongLong());
  else if (k == QLatin1String("CORFUNDO") && IndiceDaCor(NomeDaCor(quint32(valor.toLongLong()))) >= 0)
    c.CorFundo = quint32(valor.toLongLong());
  else if (k == QLatin1String("LETRA") && valor.canConvert<QFont>()) {
    const QFont f = valor.value<QFont>();
    c.LetraName = f.family();
    c.LetraSize = f.pointSizeF() > 0 ? f.pointSizeF() : 0;
    c.LetraBold = f.bold();
    c.LetraItalic = f.italic();
    c.LetraStrikethru = f.strikeOut();
    c.LetraUnderline = f.underline();
  } else if (k == QLatin1String("FIELDSQL"))
    c.FieldSQL = t;
  if (ItemTela *item = m_tela->Item(id))
    item->setTexto(c.Coluna.isEmpty() ? c.texto : c.Coluna);
}
