// The editor's elements and their list: made, shown or hidden, brought to the
// front or sent back, and the model on the page as it would be saved.
#include "Frm2004EditPagina.h"
#include "Frm2004EditPaginaInterno.h"

#include "core/RotinasMensagem.h"
#include "platform/widgets/TelaDesenho.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

using namespace Frm2004EditPaginaInterno;

// Holds the page's elements in the id-keyed map m_elementos, while the canvas m_tela keeps an item
// for each id and their order. A change goes to the map or the canvas and marks the model altered,
// and the list is then rebuilt from the map. Deleting only hides an element: its id goes into
// m_ocultos and Modelo leaves it out of what is saved. Id 0 stands for the Base element, which has
// a list entry but no canvas item.
QToolButton *Frm2004EditPagina::criaListaCampos(QSplitter *divisor) {
  // The element list with its buttons.
  m_frCampos = new QWidget(divisor);
  m_frCampos->setObjectName(QStringLiteral("frCampos"));
  auto *camposL = new QVBoxLayout(m_frCampos);
  camposL->setContentsMargins(0, 0, 0, 0);
  auto *cabCampos = new QHBoxLayout;
  cabCampos->addWidget(new QLabel(QStringLiteral("LISTA DE CAMPOS"), m_frCampos), 1);
  auto *fechaCampos = new QToolButton(m_frCampos);
  fechaCampos->setObjectName(QStringLiteral("btFechar_1"));
  fechaCampos->setText(QStringLiteral("X"));
  cabCampos->addWidget(fechaCampos);
  camposL->addLayout(cabCampos);
  m_lista = new QListWidget(m_frCampos);
  m_lista->setObjectName(QStringLiteral("ListObj"));
  // The list gives up its room to the property panel below it: a few rows
  // at least, more when the window is taller.
  m_lista->setMinimumHeight(3 * m_lista->fontMetrics().lineSpacing() + 2 * m_lista->frameWidth());
  camposL->addWidget(m_lista, 1);
  // Its buttons two by two.
  auto *botoesL = new QGridLayout;
  camposL->addLayout(botoesL);
  const std::pair<const char *, const char *> botoesLista[] = {{"btNovoCampo", "Novo Campo"},
                                                               {"btEliminaCampo", "Eliminar Campo"},
                                                               {"btFrente", "Trazer para a Frente"},
                                                               {"btTraz", "Enviar para Tráz"}};
  QPushButton *bl[4] = {};
  // The order of botoesLista fixes both place and action: entry 2, btFrente, lands in row 1,
  // column 0, and bl[2] is connected to TrazParaFrente below.
  for (int i = 0; i < 4; ++i) {
    bl[i] = new QPushButton(QString::fromUtf8(botoesLista[i].second), m_frCampos);
    bl[i]->setObjectName(QLatin1String(botoesLista[i].first));
    botoesL->addWidget(bl[i], i / 2, i % 2);
  }
  connect(bl[0], &QPushButton::clicked, this, [this] { NovoElemento(Especie::Etiqueta); });
  connect(bl[1], &QPushButton::clicked, this, &Frm2004EditPagina::EliminaCampo);
  connect(bl[2], &QPushButton::clicked, this, &Frm2004EditPagina::TrazParaFrente);
  connect(bl[3], &QPushButton::clicked, this, &Frm2004EditPagina::EnviaParaTras);
  return fechaCampos;
}

// Gives the Base element when m_actual is 0, and null when m_actual names an id the map lacks, so
// callers test the result.
cls2004EditElemento *Frm2004EditPagina::emMao() {
  return m_actual ? Elemento(m_actual) : &m_base;
}

// The pointer leads into the map, so writing through it changes the kept element; it must not
// outlive the entry, which carrega clears.
cls2004EditElemento *Frm2004EditPagina::Elemento(int id) {
  auto i = m_elementos.find(id);
  return i == m_elementos.end() ? nullptr : &i.value();
}

ModeloImpressao Frm2004EditPagina::Modelo() const {
  ModeloImpressao m = m_modelo;
  m.Elementos.clear();
  // The canvas order becomes the saved order: with Ids() giving 2, 1, 3 and 3 hidden, the model
  // holds 2 then 1, and carrega numbers them 1 and 2 when they are read back.
  for (int id : m_tela->Ids())
    if (m_elementos.contains(id) && !m_ocultos.contains(id))
      m.Elementos << m_elementos.value(id);
  return m;
}

void Frm2004EditPagina::preencheLista() {
  // Clearing and filling emit the list's own change signals, which must not pass for the user's
  // clicks and ticks.
  const QSignalBlocker b(m_lista);
  m_lista->clear();
  auto *base = new QListWidgetItem(m_textoBase, m_lista);
  base->setData(Qt::UserRole, 0);
  // Entry n is element n; each keeps the text it was last given.
  for (auto i = m_elementos.cbegin(); i != m_elementos.cend(); ++i) {
    const int id = i.key();
    const QString t = m_textos.contains(id) ? m_textos.value(id) : textoLido(i.value());
    auto *it = new QListWidgetItem(t, m_lista);
    it->setData(Qt::UserRole, id);
    it->setFlags(it->flags() | Qt::ItemIsUserCheckable);
    it->setCheckState(m_ocultos.contains(id) ? Qt::Unchecked : Qt::Checked);
  }
}

// An element named Logo reads Logo(Img) with a picture and Logo(Etq) with neither picture nor
// field; one with the field Total reads (Total), whatever its name.
QString Frm2004EditPagina::textoLido(const cls2004EditElemento &e) {
  if (e.TemImagem())
    return e.nome.trimmed() + QStringLiteral("(Img)");
  const QString campo = (e.campo >= 1 ? e.CampoNomeLido : e.CampoNome()).trimmed();
  if (campo.isEmpty())
    return e.nome.trimmed() + QStringLiteral("(Etq)");
  return QStringLiteral("(%1)").arg(campo);
}

// Does not rebuild the list, which EliminaElemento does after it; an id without a canvas item
// changes nothing, not even m_alterado.
void Frm2004EditPagina::MostraElemento(int id, bool visivel) {
  ItemTela *it = m_tela->Item(id);
  if (!it)
    return;
  it->setVisible(visivel);
  if (visivel)
    m_ocultos.remove(id);
  else {
    m_ocultos.insert(id);
    // A hidden element may not stay selected: hiding 5 while 2 and 5 are selected leaves 2.
    QList<int> s = m_tela->Seleccionados();
    if (s.removeAll(id) > 0)
      m_tela->Selecciona(s);
  }
  m_alterado = true;
}

int Frm2004EditPagina::NovoElemento(Especie especie) {
  // Hidden elements keep their ids, so a number is not given out twice until carrega restarts the
  // count.
  const int id = m_proximo++;
  const int corZona = 0xFFFFFF;
  cls2004EditElemento e = cls2004EditElemento::Novo(especie, m_base, id, corZona);
  // Where the base element lies, with its size, in the current zone.
  e.Posicao = m_zona;
  m_elementos.insert(id, e);
  // Its entry: the name and the kind it was made as.
  m_textos.insert(id, e.nome.trimmed() + (e.QRCode        ? QStringLiteral("(QR Code)")
                                          : e.CodBarras   ? QStringLiteral("(Cod.Barra)")
                                          : e.TemImagem() ? QStringLiteral("(Imagem)")
                                                          : QStringLiteral("(Etiqueta)")));
  m_tela->Adiciona(id, tipoDe(e.especie()), caixaNaTela(e), e.texto);
  m_alterado = true;
  preencheLista();
  // Selected last, once the map, the canvas and the list all know the id.
  m_tela->Selecciona({id});
  return id;
}

int Frm2004EditPagina::NovoEspecial(const QString &chave, const QString &texto) {
  const int id = NovoElemento(Especie::Etiqueta);
  cls2004EditElemento *e = Elemento(id);
  if (!e)
    return 0;
  // The key is kept as a "$" code: NC gives $NC and, below, a width of 2000 twips.
  e->TextoSQL = QLatin1Char('$') + chave;
  e->Especial = true;
  e->nome = e->texto = texto;
  const int largura = chave == QLatin1String("D") || chave == QLatin1String("U") ? 1000
                      : chave == QLatin1String("NC")                             ? 2000
                                                                                 : 5000;
  e->Largura = float(largura);
  // NovoElemento placed the box before the width was set, so it is worked out again.
  m_tela->setGeometria(id, caixaNaTela(*e));
  if (ItemTela *item = m_tela->Item(id))
    item->setTexto(texto);
  preencheLista();
  mostraPropriedades();
  return id;
}

void Frm2004EditPagina::EliminaElemento() {
  if (!m_actual || !m_elementos.contains(m_actual))
    return;
  MostraElemento(m_actual, false);
  preencheLista();
}

void Frm2004EditPagina::EliminaCampo() {
  const cls2004EditElemento *e = m_actual ? Elemento(m_actual) : nullptr;
  // With the Base in hand e is null and no question is asked; otherwise a false answer leaves the
  // element shown.
  if (!e || !CV2004RotinasBase::Mensagem(QStringLiteral("Eliminar o ") + e->texto, Titulo, 3, 0, this))
    return;
  EliminaElemento();
}

void Frm2004EditPagina::EnviaParaTras() {
  // The Base has no canvas item, so there is nothing to move while m_actual is 0.
  if (m_actual) {
    m_tela->EnviaParaTras(m_actual);
    m_alterado = true;
    preencheLista();
  }
}

void Frm2004EditPagina::TrazParaFrente() {
  if (m_actual) {
    m_tela->TrazParaFrente(m_actual);
    m_alterado = true;
    preencheLista();
    // Shown alone on the panel, its group given up.
    m_tela->Selecciona({m_actual});
  }
}
